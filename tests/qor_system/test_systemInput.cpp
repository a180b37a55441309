// Key state, cursor and synthetic input on the X server (the X suite: the keyboard is server-wide).
#include "system_test_support.h"

namespace {

using systemTest::LogCapture;
using systemTest::recordedEvents;
using systemTest::recordedOf;
using systemTest::SystemX11;

// The log prints a section as a truth value: this one appears as FALSE, and the section 3 used
// further down as TRUE.
const qor::KeyboardSectionEnum MAIN_SECTION = static_cast<qor::KeyboardSectionEnum>(0);

TEST_F(SystemX11, KeyStateReadsEitherHandOfAModifier)
{
    // The first four have no keysym and must answer false without a key to look up; the last three
    // are Shift keys, which are up at this point.
    for (uint32_t key : {0u, 5u, 223u, 254u, 16u, 160u, 161u})
        EXPECT_FALSE(qor_system_isKeyDown(static_cast<qor::SystemKeyEnum>(key))) << key;

    KeyCode rightShift = XKeysymToKeycode(m_display, XK_Shift_R);
    ASSERT_NE(rightShift, 0);
    // The event goes to the server, and XSync waits until the server has handled it. Without the
    // wait, the key query could run before the press counts.
    XTestFakeKeyEvent(m_display, rightShift, True, CurrentTime);
    XSync(m_display, False);
    LogCapture log;
    // The key table gives SHIFT the left keysym 0xFFE1 only, so the right hand has to be tried as
    // well; the log line with 0xFFE2 below shows that second try. L_SHIFT must stay false, because
    // a one-sided key answers for its own side.
    EXPECT_TRUE(qor_system_isKeyDown(qor::SYSTEM_KEY_SHIFT));
    EXPECT_TRUE(qor_system_isKeyDownAsync(qor::SYSTEM_KEY_SHIFT));
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_L_SHIFT));
    EXPECT_TRUE(qor_system_isKeyDown(qor::SYSTEM_KEY_R_SHIFT));
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_CONTROL));
    EXPECT_TRUE(log.hasLine({"TRACE", "bool_t qor::extern_isKeyDown(SystemKeyEnum)", "XKeysymToKeycode keysym: 0xFFE2"}));
    // The keyboard is shared by the whole server, so a key left down would leak into later tests.
    XTestFakeKeyEvent(m_display, rightShift, False, CurrentTime);
    XSync(m_display, False);
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_SHIFT));

    // The mouse-button keys follow the pointer's buttons.
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(0), static_cast<qor::InputPressStateEnum>(1),
                                    static_cast<qor::InputPressStateEnum>(0));
    XSync(m_display, False);
    EXPECT_TRUE(qor_system_isKeyDown(qor::SYSTEM_KEY_M_BUTTON));
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_L_BUTTON));
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_R_BUTTON));
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(0), static_cast<qor::InputPressStateEnum>(2),
                                    static_cast<qor::InputPressStateEnum>(0));
    XSync(m_display, False);
    EXPECT_FALSE(qor_system_isKeyDown(qor::SYSTEM_KEY_M_BUTTON));
}

TEST_F(SystemX11, CharacterSynthesisAddsTheShiftItNeeds)
{
    qor::Window* window = startWindow(50, 50, 120, 100);
    pointAt(window, 10, 10);
    LogCapture log;
    EXPECT_TRUE(qor_system_simulateKeyState("A", 1, MAIN_SECTION, 0));
    EXPECT_TRUE(qor_system_simulateKeyState("A", 0, MAIN_SECTION, 0));
    // Two calls make three key-ups: Shift after the press, then A and Shift for the release. The
    // last expected event is a key-up, so the third one means the list is complete.
    ASSERT_TRUE(pumpUntil([] { return recordedOf({"KeyUp"}).size() == 3; }));
    // The first number is the character and the second the key. Each call brackets its own event
    // with Shift, so Shift goes down and up twice and is not held between press and release.
    EXPECT_EQ(recordedOf({"KeyDown", "KeyUp"}), (std::vector<std::string>{"KeyDown 0 16", "KeyDown 65 65", "KeyUp 0 16",
                                                                         "KeyDown 0 16", "KeyUp 65 65", "KeyUp 0 16"}));
    EXPECT_TRUE(log.hasLine({"DEBUG", "bool_t qor::extern_simulateKeyState(const String&, bool_t, KeyboardSectionEnum, bool_t)",
                             "keysym: 0x41, shiftRequired: TRUE, ctrlRequired: FALSE, altRequired: FALSE, "
                             "shiftCurrent: FALSE"}));
    EXPECT_TRUE(log.hasLine({"special: FALSE, keyString: A, keysym: 0x41"}));

    // A lower-case letter with the right Shift held: Shift up around the key, then down again.
    KeyCode rightShift = XKeysymToKeycode(m_display, XK_Shift_R);
    XTestFakeKeyEvent(m_display, rightShift, True, CurrentTime);
    pump();
    // Cleared after pumping, so that the real press of Shift is not counted with the synthetic
    // events.
    recordedEvents().clear();
    EXPECT_TRUE(qor_system_simulateKeyState("a", 1, MAIN_SECTION, 0));
    ASSERT_TRUE(pumpUntil([] { return recordedOf({"KeyDown"}).size() == 2; }));
    // The character 97 arrives with key 0 because the keysym of a lower-case letter has no entry
    // in the keysym table. The final Shift press restores what the user was holding.
    EXPECT_EQ(recordedOf({"KeyDown", "KeyUp"}), (std::vector<std::string>{"KeyUp 0 16", "KeyDown 97 0", "KeyDown 0 16"}));
    // The restored key has to be the right Shift, the one that was down; putting back the left one
    // would leave a key pressed that nobody holds.
    EXPECT_TRUE(qor_system_isKeyDown(qor::SYSTEM_KEY_R_SHIFT));
    qor_system_simulateKeyState("a", 0, MAIN_SECTION, 0);
    XTestFakeKeyEvent(m_display, rightShift, False, CurrentTime);
    pump();

    // Named keys: F5 presses the key of F5; mouse buttons and unknown names have no key.
    recordedEvents().clear();
    // The last argument makes the string a key name instead of a character. F5 is key 116 and
    // carries no character, hence "KeyDown 0 116".
    EXPECT_TRUE(qor_system_simulateKeyState("F5", 1, MAIN_SECTION, 1));
    EXPECT_TRUE(qor_system_simulateKeyState("F5", 0, MAIN_SECTION, 1));
    ASSERT_TRUE(pumpUntil([] { return !recordedOf({"KeyUp"}).empty(); }));
    EXPECT_EQ(recordedOf({"KeyDown"}), std::vector<std::string>{"KeyDown 0 116"});
    EXPECT_TRUE(log.hasLine({"special: TRUE, keyString: F5, keysym: 0xFFC2"}));
    // LButton is a known key without a keysym, NoSuchKey is no key, and "f5" shows that names are
    // matched by case.
    for (const char* name : {"LButton", "NoSuchKey", "f5"}) {
        EXPECT_FALSE(qor_system_simulateKeyState(name, 1, static_cast<qor::KeyboardSectionEnum>(3), 1)) << name;
        EXPECT_TRUE(log.hasLine({"WARNING", std::string("Unable to send input with {character: ") + name +
                                                ", keyPress: TRUE, section: TRUE, special: TRUE}"}))
            << name;
    }
    // Characters outside Latin-1's printable ranges.
    for (const char* text : {"\x01", "\xE2\x82\xAC", ""}) {
        EXPECT_FALSE(qor_system_simulateKeyState(text, 0, MAIN_SECTION, 0));
        EXPECT_TRUE(log.hasLine({"WARNING", "keyPress: FALSE, section: FALSE, special: FALSE}"}));
    }
    window->release();
    pump();
}

TEST_F(SystemX11, CursorAndPointerPosition)
{
    // Cursor 3 has shape 0 in the cursor table, which must count as a valid shape and not as a
    // failure. 25 lies past the table and falls back to the default shape.
    for (uint32_t cursor : {0u, 3u, 18u, 25u})
        EXPECT_TRUE(qor_system_setMouseCursor(static_cast<qor::SystemMouseCursorEnum>(cursor)));
    EXPECT_TRUE(qor_system_showCursor(0));
    // Ends with 1, so the cursor is not left hidden for whatever runs next.
    EXPECT_TRUE(qor_system_showCursor(1));

    EXPECT_TRUE(qor_system_setCursorPosition(qor::Vector2<int>(33, 44)));
    qor::Vector2<int> position(0, 0);
    EXPECT_TRUE(qor_system_getCursorPosition(position));
    EXPECT_EQ(position.x, 33);
    EXPECT_EQ(position.y, 44);
    // The flag 1 makes the movement absolute: the pointer goes from 33,44 to 70,80, where a
    // relative move would end at 103,124.
    EXPECT_TRUE(qor_system_simulateMouseMovement(qor::Vector2<int>(70, 80), 1));
    XSync(m_display, False);
    qor_system_getCursorPosition(position);
    EXPECT_EQ(position.x, 70);
    EXPECT_EQ(position.y, 80);
}

} // namespace
