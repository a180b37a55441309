/*
 * Sends keys to fake text boxes through the engine's static key handler and, in the last test,
 * through the window's own key hooks. An accepted edit or cursor move locks the box and queues a
 * step on the fake graphics engine; a flush closes one layer, and the end of the chain updates the
 * selection and unlocks the box. The tests stop at chosen points of that chain and read the calls
 * the box recorded, the shared callback log and the queued barriers. Keys sent to a locked box
 * edit nothing, so a test either settles the box or takes a new one.
 */
#include "screen_engine_fakes.h"

#include <string>
#include <vector>

namespace screenEngineKeysTests {

using guiTest::CallbackLog;
using guiTest::FakeTextBox;
using guiTest::RecordingWidget;
using guiTest::SystemSpies;
using qor::ScreenGuiEngine;
using Behavior = qor::TextBoxWidget2DBehaviorEnum;

namespace {

// Logs the character before the key code: "KeyDown box 97 65" is the letter a typed with key 65.
void keyDown(qor::IWidget2D<float>* w, int character, int key)
{
    CallbackLog::add("KeyDown " + CallbackLog::nameOf(w) + " " + std::to_string(character) + " " + std::to_string(key));
}
void keyUp(qor::IWidget2D<float>* w, int, int key) { CallbackLog::add("KeyUp " + CallbackLog::nameOf(w) + " " + std::to_string(key)); }
void changedText(qor::IWidget2D<float>* w) { CallbackLog::add("ChangeText " + CallbackLog::nameOf(w)); }
void changedValue(qor::IWidget2D<float>* w) { CallbackLog::add("ChangeValue " + CallbackLog::nameOf(w)); }

class ScreenKeys : public guiTest::ScreenEngineFixture {
protected:
    // A focused, editable box holding text.
    FakeTextBox* box(Behavior behavior = Behavior::SINGLELINE, const char* text = "")
    {
        FakeTextBox* made = make<FakeTextBox>("box", behavior);
        // A box out of focus takes no typed key, so the focus has to be given here.
        made->m_outOfFocus = 0;
        made->m_text = text;
        return made;
    }
    void type(FakeTextBox* target, int character, int key = 0)
    {
        // Goes straight to the widget handler and sends no window event, so a test that needs
        // Shift sets m_keyStates itself.
        ScreenGuiEngine::widgetEventKeyDown(m_engine, target, character, key);
    }
    // Closes layers until the box's chain has ended.
    void settle(FakeTextBox* target)
    {
        // The bound of four layers ends the loop even if a chain never unlocks its box; the test
        // then fails on its next expectation instead of hanging.
        for (int layers = 0; layers < 4 && target->isLockedOnExternalEvents(); ++layers) m_graphics->flush();
    }
};

} // namespace

TEST_F(ScreenKeys, TypedCharactersPassTheBehaviourFilter)
{
    const struct {
        Behavior behavior;
        // An int, because a byte of a multi-byte character can arrive negative: 0xC3 is 195, which
        // as a signed char is 195 - 256 = -61.
        int character;
        bool accepted;
    } cases[] = {
        {Behavior::COLOR_RGB_HEX, 'g', false}, {Behavior::COLOR_RGB_HEX, 'F', true}, {Behavior::COLOR_RGB_HEX, '7', true},
        {Behavior::COLOR_RGB_HEX, 'f', false}, {Behavior::PIN, 'A', true},           {Behavior::COLOR_RGBA_REG, 'A', false},
        {Behavior::COLOR_RGB_REG, '5', true},  {Behavior::PASSWORD, ' ', false},     {Behavior::PASSWORD, 'x', true},
        {Behavior::SINGLELINE, ' ', true},     {Behavior::NUMERIC, 'q', true},
        // The lead byte of a multi-byte character is no character of its own.
        {Behavior::SINGLELINE, -61, false},
    };
    for (const auto& c : cases) {
        // Each case needs its own box, since an accepted key leaves the previous one locked.
        FakeTextBox* target = box(c.behavior);
        type(target, c.character);
        EXPECT_EQ(c.accepted, !target->m_calls.empty()) << static_cast<int>(c.behavior) << " " << c.character;
        // A refused character must not take the lock, because no chain would follow to release it.
        EXPECT_EQ(c.accepted, target->isLockedOnExternalEvents() != 0);
    }
}

TEST_F(ScreenKeys, TheCharacterLimitIgnoresLineBreaks)
{
    // The limit is compared with the characters already there: "abc" fills 3, while "a\r\nb"
    // counts as 2 and leaves room for one. An empty text takes a character even at limit 0, but
    // "a" at limit 0 does not.
    const struct {
        const char* text;
        uint32_t maximum;
        bool accepted;
    } cases[] = {{"abc", 3, false}, {"", 0, true}, {"a", 0, false}, {"a\r\nb", 3, true}, {"ab", 3, true}};
    for (const auto& c : cases) {
        FakeTextBox* target = box(Behavior::MULTILINE, c.text);
        target->m_maxCharacters = c.maximum;
        type(target, 'x');
        EXPECT_EQ(c.accepted, !target->m_calls.empty()) << c.text << " " << c.maximum;
    }
    // Not editable, no text, out of focus: nothing.
    FakeTextBox* readOnly = box();
    readOnly->m_editable = 0;
    FakeTextBox* empty = box();
    empty->m_hasText = 0;
    FakeTextBox* away = box();
    away->m_outOfFocus = 1;
    // Each of the three boxes fails exactly one precondition, so each condition is shown to block
    // the key by itself.
    for (FakeTextBox* target : {readOnly, empty, away}) {
        type(target, 'x');
        EXPECT_TRUE(target->m_calls.empty());
    }
}

TEST_F(ScreenKeys, ATypedCharacterRunsItsChainAndASecondKeyWaits)
{
    m_engine->setEventKeyDown(&keyDown);
    m_engine->setEventChangeText(&changedText);
    FakeTextBox* target = box();
    // The byte offset the fake reports for its cursor; the end of the chain collapses the
    // selection onto it, hence 1 and 1 below.
    target->m_cursorBytes = 1;
    type(target, 'a', 65);
    // The resize refreshes first.
    EXPECT_EQ((std::vector<std::string>{"Refresh", "ChangeText box", "Refresh", "KeyDown box 97 65"}), CallbackLog::lines());
    // The box is locked until the chain ends: the next key edits nothing but is still reported.
    type(target, 'b', 66);
    EXPECT_EQ((std::vector<std::string>{"insert 97", "updateUnfoldedAspect"}), target->m_calls);
    EXPECT_EQ("KeyDown box 98 66", CallbackLog::lines().back());
    // One flush is enough for a typed character, whereas a mouse press in a text box takes two.
    m_graphics->flush();
    EXPECT_FALSE(target->isLockedOnExternalEvents());
    EXPECT_EQ("gather 1", target->m_calls.back());
    EXPECT_EQ(1u, target->m_selectionStart);
    EXPECT_EQ(1u, target->m_selectionEnd);

    // Without a graphics engine to run the chain, the box is not left locked.
    m_graphics->m_acceptBarriers = 0;
    // The refused barrier means no later step could unlock the box, so the lock has to be given
    // back at once or the box would ignore the keys that follow.
    type(target, 'c', 67);
    EXPECT_FALSE(target->isLockedOnExternalEvents());
}

TEST_F(ScreenKeys, CursorKeysMoveTheSelectionEndOnlyWithShift)
{
    FakeTextBox* target = box(Behavior::SINGLELINE, "hello");
    target->m_selectionStart = target->m_selectionEnd = 3;
    target->m_cursorBytes = 2;
    type(target, 0, 37);
    m_engine->m_keyStates[16] = 1;  // Shift read when the layer closes
    settle(target);
    // With Shift the start stays at 3 and only the end follows the cursor to 2. Without it, after
    // the next key, both ends land on 2.
    EXPECT_EQ(3u, target->m_selectionStart);
    EXPECT_EQ(2u, target->m_selectionEnd);
    EXPECT_EQ("gather 0", target->m_calls[target->m_calls.size() - 1]);
    m_engine->m_keyStates[16] = 0;
    type(target, 0, 39);
    settle(target);
    EXPECT_EQ(2u, target->m_selectionStart);
    EXPECT_EQ(2u, target->m_selectionEnd);

    // Up and Down ask the text layout for the line above or below the cursor.
    target->m_cursorX = 12;
    target->m_cursorY = 30;
    type(target, 0, 38);
    type(target, 0, 40);  // locked: no second query
    // Two keys but one query, made for the first. Its x is the cursor's own x, and the value -1
    // stands for the line above.
    ASSERT_EQ(1u, m_graphics->m_pointerQueries.size());
    EXPECT_EQ(12.0f, m_graphics->m_pointerQueries[0].point.x);
    EXPECT_EQ(-1, m_graphics->m_pointerQueries[0].value);
    EXPECT_EQ(0, m_graphics->m_pointerQueries[0].flag);
    settle(target);
    EXPECT_NE(target->m_calls.end(), std::find(target->m_calls.begin(), target->m_calls.end(), "updateCursorPosition"));
}

TEST_F(ScreenKeys, ScrollToCursorKeepsAMarginOfAFifthOrOneHundred)
{
    // The margin is width / 5, at most 100. Width 300 gives 60: cursor 20 lies left of scroll 50,
    // and 20 - 60 stops at 0; cursor 400 lies right of 350, so 400 - 300 + 60 = 160. Width 800
    // gives 100, so 400 - 100 = 300. Cursor 100 is already in view.
    const struct {
        float width;
        float cursor;
        uint32_t scroll;
        std::string expected;
    } cases[] = {{300, 20, 50, "h 0"}, {300, 400, 50, "h 160"}, {800, 400, 500, "h 300"}, {300, 100, 50, ""}};
    for (const auto& c : cases) {
        FakeTextBox* target = box();
        target->m_solvedRect = qor::Rect<float>(0, 0, c.width, 20);
        target->m_cursorX = c.cursor;
        target->m_hScroll = c.scroll;
        type(target, 0, 37);
        // Scrolling is recorded before the cursor moves, so when no scroll is needed the first
        // call is the cursor's own "prev".
        const std::string first = target->m_calls[0];
        EXPECT_EQ(c.expected.empty() ? "prev" : c.expected, first) << c.width << " " << c.cursor;
    }
    // Lines: above the first visible line, or below the last one.
    FakeTextBox* lines = box(Behavior::MULTILINE);
    lines->m_screenLines = 5;
    lines->m_vScroll = 10;
    lines->m_cursorLine = 20;
    type(lines, 0, 37);
    EXPECT_EQ("v 16", lines->m_calls[0]);
}

TEST_F(ScreenKeys, EditingKeys)
{
    m_engine->setEventChangeText(&changedText);
    m_engine->setEventChangeValue(&changedValue);
    const struct {
        Behavior behavior;
        int key;
        std::vector<std::string> calls;
        std::vector<std::string> log;
        bool queued;
    } cases[] = {
        {Behavior::SINGLELINE, 8, {"back"}, {"ChangeText box", "Refresh"}, true},
        {Behavior::SINGLELINE, 46, {"delete"}, {"ChangeText box", "Refresh"}, true},
        {Behavior::MULTILINE, 9, {"indent"}, {"ChangeText box", "Refresh"}, true},
        {Behavior::NUMERIC, 9, {}, {}, false},
        {Behavior::MULTILINE, 13, {"ascii 10"}, {"ChangeText box", "ChangeValue box", "Refresh"}, true},
        {Behavior::NUMERIC, 13, {"string "}, {"ChangeText box", "ChangeValue box", "Refresh"}, false},
        {Behavior::SINGLELINE, 13, {}, {"ChangeValue box", "Refresh"}, false},
    };
    for (const auto& c : cases) {
        FakeTextBox* target = box(c.behavior, "abc");
        CallbackLog::lines().clear();
        // Drops the barriers of the case before, so that the queued check sees this key's alone.
        m_graphics->discard();
        // 46 is also the character code of a full stop, so the delete key is sent without a
        // character.
        type(target, c.key == 46 ? 0 : c.key, c.key);
        EXPECT_EQ(c.calls, target->m_calls) << c.key;
        EXPECT_EQ(c.log, CallbackLog::lines()) << c.key;
        EXPECT_EQ(c.queued, !m_graphics->m_barriers.empty()) << c.key;
        // The chain is not run in this test, so the lock is taken off by hand.
        target->setLockedOnExternalEvents(0);
    }
}

TEST_F(ScreenKeys, ControlCombinationsSelectCopyAndPaste)
{
    m_engine->setEventChangeText(&changedText);
    SystemSpies::keysDown() = {17, 65};
    FakeTextBox* target = box(Behavior::SINGLELINE, "hello");
    // Differs from both ends of the expected selection: a chain that collapsed it onto the cursor
    // would leave 2 and 2, not 0 and 5.
    target->m_cursorBytes = 2;
    // Control with a letter yields the letter's place in the alphabet as its character: 1 for A, 3
    // for C, 22 for V.
    type(target, 1, 65);
    EXPECT_EQ(0u, target->m_selectionStart);
    EXPECT_EQ(5u, target->m_selectionEnd);
    // The selection survives the chain.
    settle(target);
    EXPECT_EQ(0u, target->m_selectionStart);
    EXPECT_EQ(5u, target->m_selectionEnd);

    // Copy: a selection reaching past a text that shrank copies what is left.
    SystemSpies::keysDown() = {17, 67};
    target->m_text = "abc";
    // The start is past the end and past the text: 10 is cut to the length 3, and the range 1 to 3
    // of "abc" is "bc".
    target->m_selectionStart = 10;
    target->m_selectionEnd = 1;
    type(target, 3, 67);
    EXPECT_EQ(std::vector<std::string>{"bc"}, m_window->m_copied);
    FakeTextBox* pin = box(Behavior::PIN, "1234");
    pin->m_selectionEnd = 2;
    type(pin, 3, 67);
    // Still the one entry from before: nothing selected in a PIN box reaches the clipboard.
    EXPECT_EQ(1u, m_window->m_copied.size());

    // Paste: a failed clipboard read changes nothing; a read one is inserted within the limit.
    SystemSpies::keysDown() = {17, 86};
    CallbackLog::lines().clear();
    target->m_calls.clear();
    type(target, 22, 86);
    EXPECT_TRUE(target->m_calls.empty());
    EXPECT_TRUE(CallbackLog::lines().empty());
    m_window->m_clipboardFilled = true;
    m_window->m_clipboard = "xy";
    // The text "abc" and the pasted "xy" make 5 characters. At limit 4 the paste is refused whole,
    // not shortened, though the text callback still runs; at 5 it fits.
    target->m_maxCharacters = 4;
    type(target, 22, 86);
    EXPECT_TRUE(target->m_calls.empty());
    EXPECT_EQ(std::vector<std::string>{"ChangeText box"}, CallbackLog::lines());
    target->m_maxCharacters = 5;
    type(target, 22, 86);
    EXPECT_EQ("string xy", target->m_calls[0]);
    FakeTextBox* number = box(Behavior::NUMERIC, "");
    m_window->m_clipboard = "2.5";
    type(number, 22, 86);
    // A numeric box does not take the clipboard text as it stands but writes the number again with
    // nine decimals.
    EXPECT_EQ("string 2.500000000", number->m_calls[0]);
}

TEST_F(ScreenKeys, TheWindowOffersKeysToEveryAvailableWidget)
{
    m_engine->setEventKeyDown(&keyDown);
    m_engine->setEventKeyUp(&keyUp);
    RecordingWidget* plain = make<RecordingWidget>("plain");
    RecordingWidget* editing = make<RecordingWidget>("editing");
    RecordingWidget* disabled = make<RecordingWidget>("disabled");
    disabled->setEnabled(0);
    for (RecordingWidget* widget : {plain, editing, disabled}) draw(widget);
    frame();
    editing->getElementReserved()->setTempEditorMode(1);
    CallbackLog::lines().clear();
    // The state table is indexed by the low byte, 0x110 giving 0x10, while the callback gets the
    // full code, 272. The disabled widget and the one in editor mode report nothing.
    m_window->m_eventKeyDown(m_window, 0, 0x110);
    EXPECT_TRUE(m_engine->m_keyStates[0x10]);
    m_window->m_eventKeyUp(m_window, 0, 0x110);
    EXPECT_FALSE(m_engine->m_keyStates[0x10]);
    EXPECT_EQ((std::vector<std::string>{"KeyDown plain 0 272", "KeyUp plain 272"}), CallbackLog::lines());
}

} // namespace screenEngineKeysTests
