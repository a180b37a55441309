/*
 * Exercises the text box widget through a control that records the aspect variables written on it
 * and can be given the answers a layout would send back. Tests set up a text with cursor and
 * selection positions, call an editing, scrolling or update method, then compare the stored state
 * with the names and values written. The later tests cover numeric formatting, saving and loading,
 * copying, shared texts and access by path. Positions are byte offsets into UTF-8 text, so many
 * cases check that they stay on character starts and inside the text.
 */
#include "../qor_core/xml_test_support.h"
#include "qor_guiClock.h"
#include "qor_guiEnumerationNames.h"
#include "qor_numberBox.h"
#include "qor_textBox.h"
#include "text_box_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using qor::BorderTypeEnum;
using qor::TextBoxWidget2DBehaviorEnum;
// The tests reach into this control directly: m_writes and m_selections hold what was sent out,
// answer() plants a layout result, and forget() drops the recorded writes so that the next check
// sees only new ones.
typedef guiTest::AnsweringControl<qor::TextBoxWidget2D<float> > Box;

// Both scalar types are registered because the tests also save and reload a double text box.
class TextBoxes : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::TextBoxWidget2D<float> >();
        qor_addObjectAllocator<qor::TextBoxWidget2D<double> >();
    }
};

std::string textOf(const qor::TextBoxWidget2D<float>& box)
{
    const qor::String* text = box.getTextByRef();
    return text == nullptr ? std::string("<none>") : std::string(text->m_data, text->getLength());
}

guid_t guidOf(const char* text)
{
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// A box holding text with the cursor and both selection ends at the given places.
void place(Box& box, const char* text, uint32_t cursor, uint32_t start, uint32_t end)
{
    // The order matters: setText moves positions that do not fit the new text, so they are
    // assigned after it. forget() comes last to drop the writes setText made.
    box.setText(text);
    box.m_positions = qor::TextEditPositions{cursor, start, end};
    box.forget();
}

} // namespace

TEST_F(TextBoxes, DefaultsIdentityAndBlinkCompanion)
{
    qor::TextBoxWidget2D<float> box;
    EXPECT_STREQ("TextBoxWidget2D{float}", box.getClassName().m_data);
    EXPECT_EQ(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, box.getClassGUID());
    EXPECT_TRUE(box.findClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    EXPECT_STREQ("Liberation Sans", box.getTextFont().m_family.m_data);
    EXPECT_EQ(10.0f, box.getTextFont().m_size);
    EXPECT_EQ(qor::ColorRGBA<float>(0.6f, 0.7882353f, 0.9372549f, 1), box.getTextSelectionColor());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, box.getBackgroundType());
    EXPECT_EQ(0xFFFFFFFEu, box.getBackgroundSubImageID());
    EXPECT_EQ(BorderTypeEnum::NORMAL, box.getBorder());
    EXPECT_EQ(qor::VerticalPlacementEnum::CENTER, box.getVerticalPlacement());
    EXPECT_EQ(qor::EllipsisTypeEnum::RIGHT, box.getEllipsisType());
    EXPECT_STREQ("*", box.getPasswordDisplayCharacter().m_data);
    EXPECT_EQ(0xFFFFFFFFu, box.getMaxCharacters());
    EXPECT_EQ(-100.0, box.getMinRange());
    EXPECT_TRUE(box.hasHScroll() && box.hasVScroll() && box.hasMouseWheel() && box.isEditable());
    EXPECT_EQ(nullptr, box.getTextByRef());
    EXPECT_EQ(qor::Matrix3x3<float>(), box.getSolvedTransform());

    qor::TextBoxWidget2D<double> wide;
    EXPECT_STREQ("TextBoxWidget2D{double}", wide.getClassName().m_data);
    // Eight bytes is the size of a double, so the widget reports its own scalar type and not a
    // fixed one.
    EXPECT_EQ(8u, wide.getClassVariableTypeSize());

    Box recorded;
    qor::TextBoxWidget2DReserved<float>* companion = recorded.getTextBoxWidget2DReserved();
    // The companion gives access to the caret's time stamp and draw flag. Changing the draw flag
    // also writes "Cursor.Draw" on the control.
    companion->setCursorTime(42);
    EXPECT_EQ(42, companion->getCursorTime());
    companion->setDrawCursor(1);
    EXPECT_TRUE(companion->getDrawCursor());
    EXPECT_TRUE(recorded.last<bool_t>("Cursor.Draw"));
    recorded.forget();
    // With variables locked the draw flag still changes in the box, but nothing is written.
    recorded.m_variablesLocked = 1;
    companion->setDrawCursor(0);
    EXPECT_FALSE(companion->getDrawCursor());
    EXPECT_TRUE(recorded.m_writes.empty());
}

TEST_F(TextBoxes, SetterProtocol)
{
    Box box;
    // The difference lock skips an equal value only.
    box.m_differenceLocked = 1;
    box.setTextColor(box.getTextColor());
    // 0 is already the line counter's value, so the lock suppresses the write; the 1 that follows
    // differs and goes through.
    box.setLineCounter(0);
    EXPECT_TRUE(box.m_writes.empty());
    box.setLineCounter(1);
    EXPECT_EQ(std::vector<std::string>{"LineCounter"}, box.names());
    box.m_differenceLocked = 0;
    box.forget();
    // The same value 1 is set again. Without the difference lock an equal value is written too.
    box.setLineCounter(1);
    EXPECT_EQ(std::vector<std::string>{"LineCounter"}, box.names());
    // Locked variables: stored, not written; the border feature is still selected.
    box.forget();
    box.m_variablesLocked = 1;
    box.setEllipsisLength(7);
    // With "ThinBorder" reported missing, the selection falls back to "Feature:Normal". The box
    // still keeps THIN as its border, so the stored value and the selected feature can differ.
    box.m_missingAspects = {"ThinBorder"};
    box.setBorder(BorderTypeEnum::THIN);
    EXPECT_EQ(7u, box.getEllipsisLength());
    EXPECT_EQ(BorderTypeEnum::THIN, box.getBorder());
    EXPECT_TRUE(box.m_writes.empty());
    EXPECT_EQ(std::vector<std::string>{"Feature:Normal"}, box.m_selections);
    box.m_variablesLocked = 0;

    // What the setters write.
    box.forget();
    // One setter call spreads the font over seven variables, and the comparison fixes their order
    // as well as their names.
    box.setTextFont(qor::FontDescription("Mono", 12, 1, 0, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"Text.Font.Family", "Text.Font.Size", "Text.Font.Bold", "Text.Font.Italic",
                                        "Text.Font.Underline", "Text.Font.StrikeOut", "Text.Font.Raster"}),
              box.names());
    EXPECT_EQ(12.0f, box.last<float>("Text.Font.Size"));
    // Pattern types 3 and 7 show both background layers, so neither Hidden variable may be true.
    // IMAGE below hides the colour layer only.
    for (int type : {3, 7}) {
        box.setBackgroundType(static_cast<qor::DrawingPatternTypeEnum>(type));
        EXPECT_FALSE(box.last<bool_t>("Background.Color.Hidden"));
        EXPECT_FALSE(box.last<bool_t>("Background.Image.Hidden"));
    }
    box.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    EXPECT_TRUE(box.last<bool_t>("Background.Color.Hidden"));
    EXPECT_FALSE(box.last<bool_t>("Background.Image.Hidden"));
    // The aspect variable is the inverse of the setting: a bar switched off is written as Hidden =
    // 1, a bar switched on as Hidden = 0.
    box.setHScroll(0);
    EXPECT_TRUE(box.last<bool_t>("HScrollBar.Hidden"));
    box.setVScroll(1);
    EXPECT_FALSE(box.last<bool_t>("VScrollBar.Hidden"));
    box.setBehavior(TextBoxWidget2DBehaviorEnum::ELLIPSIS);
    EXPECT_EQ(3, box.last<int32_t>("PageType"));
    // Plain stores write nothing.
    box.forget();
    box.setMetricText("px");
    box.setMaxCharacters(3);
    box.setMouseWheel(0);
    EXPECT_TRUE(box.m_writes.empty());
}

TEST_F(TextBoxes, ScrollPositionsStayInRange)
{
    Box box;
    box.m_solvedRect.width = 200;
    box.m_maxTextWidth = 300;
    // The limit is the text width minus the visible width, 300 - 200 = 100, so 500 is cut to 100.
    // With 1 as second argument the scroll bar's value is written as well as the skip position.
    box.setHScrollPosition(500, 1);
    EXPECT_EQ(100u, box.getHScrollPosition());
    EXPECT_EQ((std::vector<std::string>{"HScrollBar.Value", "SkipPosition.X"}), box.names());
    EXPECT_EQ(100.0f, box.last<float>("HScrollBar.Value"));
    // Sums near 2^32 do not wrap past the test.
    box.setHScrollPosition(0xFFFFFFFFu, 0);
    EXPECT_EQ(100u, box.getHScrollPosition());
    // The text is now narrower than the box, 150 against 200. The limit must become 0 here and not
    // the wrapped result of an unsigned subtraction.
    box.m_maxTextWidth = 150;
    box.setHScrollPosition(500, 1);
    EXPECT_EQ(0u, box.getHScrollPosition());
    // A width the layout reports negative or not finite counts as none.
    box.m_maxTextWidth = 300;
    box.m_solvedRect.width = -1e30f;
    // With the width counted as 0 the limit is the full 300, so 290 passes unchanged.
    box.setHScrollPosition(290, 0);
    EXPECT_EQ(290u, box.getHScrollPosition());

    box.m_screenLines = 5;
    box.m_totalLines = 12;
    box.forget();
    // Vertically the limit counts lines: 12 - 5 = 7, so 10 becomes 7. The second argument 0 leaves
    // the scroll bar's value unwritten.
    box.setVScrollPosition(10, 0);
    EXPECT_EQ(7u, box.getVScrollPosition());
    EXPECT_EQ(std::vector<std::string>{"SkipPosition.Y"}, box.names());
    box.setVScrollPosition(0xFFFFFFFFu, 0);
    EXPECT_EQ(7u, box.getVScrollPosition());
    // 20 visible lines hold all 12, so there is nothing to scroll and the position falls to 0.
    box.m_screenLines = 20;
    box.setVScrollPosition(10, 0);
    EXPECT_EQ(0u, box.getVScrollPosition());
}

TEST_F(TextBoxes, SelectionEnds)
{
    Box box;
    // The cursor stands at byte 9. Setting the selection start to that same place also saves the
    // cursor's x position and line, here 33 and 2, as the coordinates of the selection start.
    place(box, "0123456789", 9, 0, 0);
    box.m_cursorTempXPositionInRelativeCoords = 33;
    box.m_cursorYPositionInLines = 2;
    box.setSelectionStartPositionInBytes(9);
    // The end now lies before the start. The box keeps 9 as its start, since that is where the
    // selection was begun, but writes the pair in ascending order: 2 as start and 9 as end.
    box.setSelectionEndPositionInBytes(2);
    EXPECT_EQ(9u, box.getSelectionStartPositionInBytes());
    EXPECT_EQ(2u, box.last<uint32_t>("Text.Selection.StartPositionInBytes"));
    EXPECT_EQ(9u, box.last<uint32_t>("Text.Selection.EndPositionInBytes"));
    EXPECT_EQ(33.0f, box.m_selectionStartXInRelativeCoords);
    EXPECT_EQ(2u, box.m_selectionStartYInLines);
    // Away from the cursor nothing is saved.
    box.m_cursorTempXPositionInRelativeCoords = 44;
    // Byte 3 is not where the cursor is, so the new 44 must not replace the saved 33.
    box.setSelectionStartPositionInBytes(3);
    EXPECT_EQ(33.0f, box.m_selectionStartXInRelativeCoords);
}

TEST_F(TextBoxes, TypingDeletingAndMoving)
{
    Box box;
    box.insertUnicode16Character(0xE9); // no text: nothing
    EXPECT_TRUE(box.m_writes.empty());

    place(box, "", 0, 0, 0);
    // U+00E9 takes two bytes in UTF-8 and U+20AC three, so the cursor goes to 2 and then to 5. It
    // advances by encoded bytes, not by characters.
    box.insertUnicode16Character(0xE9);
    EXPECT_EQ("\xC3\xA9", textOf(box));
    EXPECT_EQ(2u, box.getCursorPositionInBytes());
    EXPECT_EQ(2u, box.last<uint32_t>("Cursor.PositionInBytes"));
    EXPECT_TRUE(box.last<bool_t>("Cursor.Draw"));
    box.insertUnicode16Character(0x20AC);
    EXPECT_EQ(5u, box.getCursorPositionInBytes());

    // Typing over a selection made from its low end takes the coordinates saved there.
    for (bool fromLow : {true, false}) {
        // The first pass selects from 0 to 2 with the cursor at 2, the second from 2 back to 0
        // with the cursor at 0. Both replace "ab" with "x" and leave the cursor at 1.
        place(box, "ab", fromLow ? 2 : 0, fromLow ? 0 : 2, fromLow ? 2 : 0);
        box.m_selectionStartXInScreenCoords = 5;
        box.m_cursorXPositionInScreenCoords = 9;
        box.insertAsciiCharacter('x');
        EXPECT_EQ("x", textOf(box));
        EXPECT_EQ(1u, box.getCursorPositionInBytes());
        EXPECT_EQ(0u, box.getSelectionStartPositionInBytes());
        EXPECT_EQ(0u, box.getSelectionEndPositionInBytes());
        // After a selection made from the low end, the cursor was at the high end, so its x
        // position is taken from the saved start, 5. In the other direction the cursor already
        // stands at the low end and keeps 9.
        EXPECT_EQ(fromLow ? 5.0f : 9.0f, box.getCursorXPositionInScreenCoords());
        EXPECT_EQ(0u, box.last<uint32_t>("Text.Selection.EndPositionInBytes"));
    }

    place(box, "a\r\n", 3, 3, 3);
    // Argument 0 deletes backwards. "\r\n" goes as one character, so the cursor moves from 3 to 1
    // and no lone "\r" is left behind.
    box.deleteCharacter(0);
    EXPECT_EQ("a", textOf(box));
    EXPECT_EQ(1u, box.getCursorPositionInBytes());
    place(box, "\r\nb", 0, 0, 0);
    // Argument 1 deletes forwards, again taking "\r\n" as a unit. The cursor's byte position does
    // not change, so "Cursor.Draw" is the only variable written.
    box.deleteCharacter(1);
    EXPECT_EQ("b", textOf(box));
    EXPECT_EQ(std::vector<std::string>{"Cursor.Draw"}, box.names());
    place(box, "ab", 0, 0, 0);
    // Deleting backwards at the start of the text has nothing to remove and must not write
    // anything either.
    box.deleteCharacter(0);
    EXPECT_EQ("ab", textOf(box));
    EXPECT_TRUE(box.m_writes.empty());

    place(box, "\r\nx", 0, 0, 0);
    // One step crosses both bytes of "\r\n", from 0 to 2, and the next reaches the end at 3. A
    // further step does nothing, and stepping back from 3 gives 2.
    box.cursorPositionNextCharacter();
    EXPECT_EQ(2u, box.getCursorPositionInBytes());
    box.cursorPositionNextCharacter();
    box.forget();
    box.cursorPositionNextCharacter();
    EXPECT_TRUE(box.m_writes.empty());
    box.cursorPositionPrevCharacter();
    EXPECT_EQ(2u, box.getCursorPositionInBytes());

    place(box, "abcde", 5, 5, 5);
    // Without a selection the line is filled with spaces up to column 8: three of them after the
    // five letters. Selection variables are not written in this case.
    box.shiftTab(0);
    EXPECT_EQ((std::vector<std::string>{"Cursor.PositionInBytes", "Cursor.Draw"}), box.names());
    EXPECT_EQ("abcde   ", textOf(box));
    EXPECT_EQ(8u, box.last<uint32_t>("Cursor.PositionInBytes"));
    EXPECT_EQ(8u, box.getCursorXPositionInCharacters());
    place(box, "ab\ncd", 5, 0, 5);
    // With a selection over two lines, four spaces go in front of both. The cursor was at byte 5
    // behind both insertions, so it ends at 5 + 4 + 4 = 13.
    box.shiftTab(0);
    EXPECT_EQ("    ab\n    cd", textOf(box));
    EXPECT_EQ((std::vector<std::string>{"Cursor.PositionInBytes", "Text.Selection.StartPositionInBytes",
                                        "Text.Selection.EndPositionInBytes", "Cursor.Draw"}),
              box.names());
    EXPECT_EQ(13u, box.last<uint32_t>("Cursor.PositionInBytes"));
}

// The blink's stamps read the clock the screen engine reads the phase from, so a replay that installs
// a simulated clock sees the same caret however fast it runs.
TEST_F(TextBoxes, BlinkRestartsAreStampedByTheGuiClock)
{
    // The variable is static so that the lambda can read it without a capture; a lambda that
    // captures cannot be converted to a plain function pointer.
    static long now = 0;
    qor_gui_setClock([] { return now; });
    Box box;
    place(box, "ab", 0, 0, 0);
    // The simulated times are above 2^32, so a stamp cut to 32 bits would not compare equal.
    now = 7000000123L;
    box.cursorPositionNextCharacter();
    EXPECT_EQ(7000000123L, box.getTextBoxWidget2DReserved()->getCursorTime());
    guiTest::AnsweringControl<qor::NumberBoxWidget2D<float> > number;
    // The number box restarts its blink through the inherited companion when its value is set, so
    // it must use the same clock.
    now = 9000000456L;
    number.setValue(3);
    EXPECT_EQ(9000000456L, number.getTextBoxWidget2DReserved()->getCursorTime());
    // Passing null ends the simulated clock, which would otherwise stay installed for the tests
    // that run after this one. The next stamp must then be no earlier than the real time read just
    // before it.
    qor_gui_setClock(nullptr);
    const long before = qor_getCurrentTime();
    box.cursorPositionPrevCharacter();
    EXPECT_LE(before, box.getTextBoxWidget2DReserved()->getCursorTime());
}

TEST_F(TextBoxes, PositionsFollowATextThatShrankBehindTheBox)
{
    // The text is 12 bytes long: 11 characters, one of them taking two bytes. The positions set
    // below select it from start to end.
    qor::String* shared = new qor::String("h\xC3\xA9llo world");
    Box box;
    box.setTextByRef(shared);
    box.m_positions = qor::TextEditPositions{12, 0, 12};
    // The giver shortens its text to "h" + U+00E9: every position was past the end.
    *shared = "h\xC3\xA9";
    // The selection 0 to 12 is cut to the 3 bytes that remain, so the deletion removes the whole
    // text and does not reach beyond it.
    box.deleteCharacter(1);
    EXPECT_EQ("", textOf(box));
    EXPECT_EQ(0u, box.getCursorPositionInBytes());

    *shared = "h\xC3\xA9";
    box.m_positions = qor::TextEditPositions{2, 2, 2}; // inside the two-byte character
    // Byte 2 is the second byte of U+00E9, so the position moves back to 1, where that character
    // starts. Inserting at 2 would split it and leave invalid UTF-8.
    box.insertAsciiCharacter('x');
    EXPECT_EQ("hx\xC3\xA9", textOf(box));
    // A layout answer beyond the text is taken back to it.
    box.answer<uint32_t>("Temp.PointerOnCharInBytes", 99);
    box.answer<bool_t>("Temp.PointerFeedback", 1);
    // The text is now 4 bytes long: "h", "x" and the two-byte character. The answer 99 is
    // therefore cut to 4.
    box.updateCursorPosition();
    EXPECT_EQ(4u, box.getCursorPositionInBytes());
    // The box lets go of the shared string before the test releases its own reference to it.
    box.setTextByRef(nullptr);
    shared->release();
}

TEST_F(TextBoxes, TheLayoutsAnswersAreTakenOnce)
{
    Box box;
    place(box, "abcdef", 1, 1, 1);
    // This answer leaves the cursor at 1; cutting it to the text's length would have given 6. The
    // caret is still switched on.
    box.answer<uint32_t>("Temp.PointerOnCharInBytes", 0xFFFFFFFEu);
    box.answer<bool_t>("Temp.PointerFeedback", 1);
    box.updateCursorPosition();
    EXPECT_EQ(1u, box.getCursorPositionInBytes());
    EXPECT_TRUE(box.last<bool_t>("Cursor.Draw"));
    box.answer<uint32_t>("Temp.PointerOnCharInBytes", 4);
    box.answer<bool_t>("Temp.PointerFeedback", 1);
    box.updateCursorPosition();
    EXPECT_EQ(4u, box.getCursorPositionInBytes());
    // The cursor is moved by hand while the old answer 4 is still there. It stays at 2 because the
    // first update reset the feedback flag.
    box.m_positions.cursor = 2;
    box.updateCursorPosition(); // the answer was taken
    EXPECT_EQ(2u, box.getCursorPositionInBytes());

    box.m_scrollPosition.x = 10;
    box.m_cursorXPositionInRelativeCoords = 7;
    box.answer<bool_t>("Temp.CursorFeedback", 1);
    box.answer<float>("Temp.CursorXPositionInScreenCoords", 100);
    box.answer<float>("Temp.CursorYPositionInScreenCoords", 50);
    box.answer<float>("Temp.CursorXPositionInRelativeCoords", 30);
    box.answer<float>("Temp.CursorYPositionInRelativeCoords", 24);
    box.answer<uint32_t>("Temp.CursorYPositionInLines", 2);
    // The relative x is corrected by the scroll position: 30 + 10 = 40. With argument 1 it goes to
    // the temporary x only, and the lasting one keeps 7, while the y position and line are still
    // updated.
    box.gatherCursorPosition(1);
    EXPECT_EQ(7.0f, box.getCursorXPositionInRelativeCoords());
    EXPECT_EQ(40.0f, box.getCursorTempXPositionInRelativeCoords());
    EXPECT_EQ(24.0f, box.getCursorYPositionInRelativeCoords());
    EXPECT_EQ(2u, box.getCursorYPositionInLines());
    // With the flag at 0 the answers are ignored, so even argument 0 leaves the lasting x at 7.
    box.answer<bool_t>("Temp.CursorFeedback", 0);
    box.gatherCursorPosition(0);
    EXPECT_EQ(7.0f, box.getCursorXPositionInRelativeCoords());
    box.answer<bool_t>("Temp.CursorFeedback", 1);
    box.answer<float>("Temp.CursorXPositionInRelativeCoords", 30);
    // With the flag raised again and argument 0, the lasting x is updated too: 30 + 10 = 40.
    box.gatherCursorPosition(0);
    EXPECT_EQ(40.0f, box.getCursorXPositionInRelativeCoords());
    box.answer<float>("Temp.CursorXPositionInRelativeCoords", 60);
    box.gatherCursorPosition(0); // the first read reset the flag
    EXPECT_EQ(40.0f, box.getCursorXPositionInRelativeCoords());
    // An answer of another type counts as none.
    box.answer<bool_t>("Temp.CursorFeedback", 1);
    // The box works in float, so a double does not match. The waiting x answer of 60 is not
    // applied either, or the result would be 70.
    box.answer<double>("Temp.CursorYPositionInRelativeCoords", 99);
    box.gatherCursorPosition(0);
    EXPECT_EQ(40.0f, box.getCursorXPositionInRelativeCoords());
}

TEST_F(TextBoxes, FullAspectUpdate)
{
    Box box;
    box.setText("hi");
    box.forget();
    box.updateUnfoldedAspect();
    const std::vector<std::string> names = box.names();
    // Gives the index of the first write of a name, or the size of the list when the name was not
    // written. The assertion below uses this to make sure the selection end was written at all.
    auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_LT(at("Text.Selection.EndPositionInBytes"), static_cast<long>(names.size()));
    for (const char* name : {"Text.Color", "Text.Font.Raster", "Text.String", "Background.Color.Hidden",
                             "Background.Color", "Cursor.Color", "PageType", "LineCounter", "VScrollBar.Hidden",
                             "Cursor.PositionInBytes", "Cursor.Draw", "Text.Selection.EndPositionInBytes"})
        EXPECT_LT(at("PageIndex"), at(name)) << name;
    EXPECT_EQ("StringByRef", box.kindOf("Text.String"));
    EXPECT_NE(box.m_selections.end(), std::find(box.m_selections.begin(), box.m_selections.end(), "Feature:Normal"));

    // "PageType" by behaviour.
    const int32_t pageTypes[] = {0, 1, 0, 2, 2, 0, 3, 0, 0, 0, 0, 0, 0};
    for (int behavior = 0; behavior < 13; ++behavior) {
        box.setBehavior(static_cast<TextBoxWidget2DBehaviorEnum>(behavior));
        EXPECT_EQ(pageTypes[behavior], box.last<int32_t>("PageType")) << behavior;
    }
    // Returns to single-line behaviour, since the loop leaves the box at the last value it tried.
    box.setBehavior(TextBoxWidget2DBehaviorEnum::SINGLELINE);

    // Horizontal read-back: the position kept within the excess.
    box.answer("Temp.SolvedRect", qor::Rect<float>(0, 0, 200, 20));
    box.answer("Temp.SolvedTransform", qor::Matrix3x3<float>());
    box.answer<uint32_t>("Temp.MaxTextWidth", 500);
    box.answer<uint32_t>("Temp.ScreenLines", 5);
    box.answer<uint32_t>("Temp.TotalLines", 12);
    // Both positions start beyond their limits. Horizontally the excess is 500 - 200 = 300, so 400
    // becomes 300; vertically it is 12 - 5 = 7, so 10 becomes 7.
    box.m_scrollPosition = qor::Vector2<unsigned int>(400, 10);
    box.forget();
    box.updateTextBoxAspect();
    EXPECT_EQ(300.0f, box.last<float>("HScrollBar.Max"));
    EXPECT_EQ(300u, box.getHScrollPosition());
    EXPECT_EQ(300u, box.last<uint32_t>("SkipPosition.X"));
    EXPECT_TRUE(box.last<bool_t>("HScrollBar.Enabled"));
    EXPECT_EQ(7.0f, box.last<float>("VScrollBar.Max"));
    EXPECT_EQ(7u, box.getVScrollPosition());
    EXPECT_EQ(200.0f, box.getSolvedRect().width);

    // Nothing to scroll: position 0 whatever hScroll says; enabled written only with the bar on.
    box.answer<uint32_t>("Temp.MaxTextWidth", 150);
    box.setHScroll(0);
    box.forget();
    box.updateTextBoxAspect();
    EXPECT_EQ(0u, box.getHScrollPosition());
    EXPECT_EQ(0.0f, box.last<float>("HScrollBar.Value"));
    // kindOf() gives an empty string for a variable that was not written since forget().
    EXPECT_EQ("", box.kindOf("HScrollBar.Enabled"));

    // A solved rect of another type is no answer: the last layout results stay.
    box.answer("Temp.SolvedRect", qor::Rect<double>(0, 0, 10, 10));
    box.updateTextBoxAspect();
    EXPECT_EQ(200.0f, box.getSolvedRect().width);

    // Locked variables: only the border feature.
    box.forget();
    // The layout's answers are still in place, but with variables locked the update must not write
    // any scroll values.
    box.m_variablesLocked = 1;
    box.updateTextBoxAspect();
    EXPECT_TRUE(box.m_writes.empty());
    EXPECT_EQ(std::vector<std::string>{"Feature:Normal"}, box.m_selections);
}

TEST_F(TextBoxes, NumericFormatting)
{
    struct Case {
        const char* typed;
        double multiple;
        const char* metric;
        const char* shown;
    };
    // Values are rounded to a multiple: 1.3 / 0.5 = 2.6 becomes 3, giving 1.5. Exactly 2.5 goes
    // down to 2, 2.51 up to 3, and -2.7 towards zero to -2. The range cuts 250 to 100, and also
    // 1e300 / 1e-300, which overflows a double. Multiples of 0 or below leave 3.3 and 5 unrounded.
    // Words such as NONE and MAX stay as typed, and a metric text is added after a space.
    const Case cases[] = {
        {"2.5", 1, "", "2"},   {"2.51", 1, "", "3"},      {"-2.7", 1, "", "-2"},   {"250", 1, "", "100"},
        {"1.3", 0.5, "", "1.500000000"}, {"7", 1, "px", "7 px"}, {"NONE", 1, "", "NONE"}, {"MAX", 1, "", "MAX"},
        {"3.3", 0, "", "3.300000000"}, {"1e300", 1e-300, "", "100"}, {"5", -2, "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Box box;
        box.setBehavior(TextBoxWidget2DBehaviorEnum::NUMERIC);
        box.setMultiple(c.multiple);
        box.setMetricText(c.metric);
        box.setText(c.typed);
        EXPECT_EQ(c.shown, textOf(box));
        // Formatting can change the length of the text, so the cursor is checked against the shown
        // string and not the typed one.
        EXPECT_LE(box.getCursorPositionInBytes(), box.getTextByRef()->getLength());
    }
    // A text shorter than the cursor: the cursor at its end, the selection collapsed there.
    Box box;
    place(box, "abcdef", 5, 1, 5);
    // Cursor 5 and selection 1 to 5 do not fit two bytes, so the positions end up at 2, and the
    // caret is switched off.
    box.setText("ab");
    EXPECT_EQ(2u, box.getCursorPositionInBytes());
    EXPECT_EQ(2u, box.getSelectionStartPositionInBytes());
    EXPECT_FALSE(box.last<bool_t>("Cursor.Draw"));
    // ... and on a character start.
    place(box, "abcdef", 2, 2, 2);
    // The new text is one character of three bytes. Position 2 is within its length but inside the
    // character, so the cursor goes back to 0.
    box.setText("\xE2\x82\xAC");
    EXPECT_EQ(0u, box.getCursorPositionInBytes());
    // Taking the text away is passed on as a null string, so the aspect does not keep pointing at
    // the old one.
    box.setTextByRef(nullptr);
    EXPECT_EQ(nullptr, box.last<qor::String*>("Text.String"));
}

TEST_F(TextBoxes, FilesKeepTheThirtyKeys)
{
    qor::TextBoxWidget2D<float> box;
    // Most values set here differ from the defaults, so a key that is dropped on the way shows as
    // a default after loading.
    box.setText("caf\xC3\xA9");
    box.setTextColor(qor::ColorRGBA<float>(1, 0, 0, 1));
    box.setBackgroundImageGUID(guidOf("00000000-0000-0000-0000-00000000002a"));
    box.setBackgroundType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    box.setBorder(BorderTypeEnum::THIN);
    box.setBehavior(TextBoxWidget2DBehaviorEnum::MULTILINE);
    box.setVerticalPlacement(qor::VerticalPlacementEnum::BOTTOM);
    box.setEllipsisType(qor::EllipsisTypeEnum::LEFT_RIGHT);
    box.setIndentation(qor::TextIndentationEnum::JUSTIFIED);
    box.setMaxCharacters(12);
    box.setMultiple(0.25);
    box.setMetricText("mm");
    box.setEditable(0);
    box.setVScrollAutoHide(1);
    // Cursor and selection are set to show that they are not saved: the loaded box has them at 0.
    box.m_positions = qor::TextEditPositions{3, 1, 3};
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::TextBoxWidget2D<float>* read = projectTest::roundTrip<qor::TextBoxWidget2D<float> >(&box, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ("caf\xC3\xA9", textOf(*read));
        EXPECT_EQ(box.getTextColor(), read->getTextColor());
        EXPECT_EQ(box.getBackgroundImageGUID(), read->getBackgroundImageGUID());
        EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR_IMAGE, read->getBackgroundType());
        EXPECT_EQ(BorderTypeEnum::THIN, read->getBorder());
        EXPECT_EQ(TextBoxWidget2DBehaviorEnum::MULTILINE, read->getBehavior());
        EXPECT_EQ(qor::VerticalPlacementEnum::BOTTOM, read->getVerticalPlacement());
        EXPECT_EQ(qor::EllipsisTypeEnum::LEFT_RIGHT, read->getEllipsisType());
        EXPECT_EQ(qor::TextIndentationEnum::JUSTIFIED, read->getIndentation());
        EXPECT_EQ(12u, read->getMaxCharacters());
        EXPECT_EQ(0.25, read->getMultiple());
        EXPECT_STREQ("mm", read->getMetricText().m_data);
        EXPECT_FALSE(read->isEditable());
        EXPECT_TRUE(read->hasVScrollAutoHide());
        EXPECT_EQ(0u, read->getCursorPositionInBytes());
        EXPECT_EQ(0u, read->getSelectionEndPositionInBytes());
        read->release();
    }
    qor::TextBoxWidget2D<double> wide;
    wide.setText("w");
    // A short pass through the same formats for the double version, which is a separate
    // instantiation of the template.
    wide.setBehavior(TextBoxWidget2DBehaviorEnum::PIN);
    for (const char* format : projectTest::g_formats) {
        qor::TextBoxWidget2D<double>* read = projectTest::roundTrip<qor::TextBoxWidget2D<double> >(&wide, format);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(TextBoxWidget2DBehaviorEnum::PIN, read->getBehavior()) << format;
        read->release();
    }

    // Every key an element of the element pass, enumerations by name.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&box, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // Each search starts where the previous key was found, which also checks the order. It is
    // needed for "<text" too: searched from the beginning, it would match "<textColor".
    size_t last = 0;
    for (const char* key : {"<textColor", "<textFont", "<backgroundColor", "<backgroundImageID", "<backgroundType",
                            "<cursorColor", "<textSelectionColor", "<textSelectionOutOfFocusColor", "<border",
                            "<behavior", "<text", "<indentation", "<vPlacement", "<marginNewline",
                            "<marginMaxNewlines", "<ellipsisType", "<ellipsisLength", "<passwordDisplayCharacter",
                            "<maxCharacters", "<editable", "<minRange", "<maxRange", "<multiple", "<metricText",
                            "<hScroll", "<hScrollAutoHide", "<vScroll", "<vScrollAutoHide", "<lineCounter",
                            "<mouseWheel"}) {
        const size_t found = text.find(key, last);
        ASSERT_NE(std::string::npos, found) << key;
        last = found;
    }
    for (const char* name : {"> THIN <", "> MULTILINE <", "> BOTTOM <", "> LEFT_RIGHT <", "> JUSTIFIED <",
                             "> COLOR_IMAGE <"})
        EXPECT_NE(std::string::npos, text.find(name)) << name;
}

TEST_F(TextBoxes, AbsentKeysAndSharedTexts)
{
    // A file of the base widget only: enumerations read 0, other keys keep their defaults, no text.
    qor::Widget2D<float> plain;
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&plain, data, "xml", 0, ""));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const std::string from = "Widget2D{float}";
    // Renaming the class in the saved text makes the loader build a text box from a file that has
    // none of the text box's own keys.
    text.replace(text.find(from), from.size(), "TextBoxWidget2D{float}");
    qor::Array<unsigned char> edited;
    edited.resize(text.size(), 0, 0);
    // The array gets exactly the bytes of the text, without a terminator.
    memcpy(edited.getData(), text.data(), text.size());
    qor::IObject* object = qor_loadFromData(edited, "xml", "");
    auto* read = dynamic_cast<qor::TextBoxWidget2D<float>*>(object);
    ASSERT_NE(nullptr, read);
    // TOP, NONE and NONE are the enumerators with value 0. A newly built box has CENTER, NORMAL
    // and COLOR, so an absent enumeration key does not keep the constructor's value.
    EXPECT_EQ(qor::VerticalPlacementEnum::TOP, read->getVerticalPlacement());
    EXPECT_EQ(BorderTypeEnum::NONE, read->getBorder());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, read->getBackgroundType());
    EXPECT_EQ(0xFFFFFFFFu, read->getMaxCharacters());
    EXPECT_STREQ("*", read->getPasswordDisplayCharacter().m_data);
    EXPECT_EQ(nullptr, read->getTextByRef());
    object->release();

    // A text held by reference is shared by clones and is not stored.
    qor::String* shared = new qor::String("given");
    qor::TextBoxWidget2D<float> box;
    box.setTextByRef(shared);
    qor::IObject* cloned = box.clone();
    auto* clone = dynamic_cast<qor::TextBoxWidget2D<float>*>(cloned);
    // The pointers are equal, so the clone refers to the same string and did not copy its
    // characters.
    EXPECT_EQ(shared, clone->getTextByRef());
    EXPECT_TRUE(clone->m_textByReference);
    qor::TextBoxWidget2D<float>* stored = projectTest::roundTrip<qor::TextBoxWidget2D<float> >(&box, "json");
    ASSERT_NE(nullptr, stored);
    // The reference is left out of the file, so the loaded box has no text at all, not an empty
    // one.
    EXPECT_EQ(nullptr, stored->getTextByRef());
    stored->release();
    // An own text is copied.
    qor::TextBoxWidget2D<float> own;
    own.setText("mine");
    // The clone still refers to the shared string here. Copying from a box with its own text must
    // replace that reference with a separate string and clear the by-reference mark.
    clone->copyUnsafe(&own);
    EXPECT_NE(own.getTextByRef(), clone->getTextByRef());
    EXPECT_EQ("mine", textOf(*clone));
    EXPECT_FALSE(clone->m_textByReference);
    cloned->release();
    // The clone and the box both give up the shared string before the test's own reference is
    // released.
    box.setTextByRef(nullptr);
    shared->release();
}

TEST_F(TextBoxes, CopiesTakeOnlyATextBoxOfTheirScalar)
{
    qor::TextBoxWidget2D<float> box;
    box.setText("kept");
    qor::TextBoxWidget2D<double> other;
    qor::Widget2D<float> base;
    const std::string refused = "void qor::TextBoxWidget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The "
                                "object to copy from is not a TextBoxWidget2D{float} object, nothing is copied\n";
    // Both near misses are tried: the right class with the wrong scalar, and the right scalar in
    // the base class. The casts give the list a single element type.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&other), static_cast<qor::IObject*>(&base)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { box.copyUnsafe(source); }));
        EXPECT_EQ("kept", textOf(box));
    }
    // A null source ends the process on the assertion, so the call is made in a child process. Its
    // stdout is joined to stderr, the stream the pattern is matched against. Brackets are escaped
    // because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            box.getTextBoxWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::TextBoxWidget2D<T>::copy_Backwards\\(const qor::TextBoxWidget2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

TEST_F(TextBoxes, PathsStoredNamesAndResourceGUIDs)
{
    Box box;
    box.setText("abc");
    // "text" has no parts below it, so a longer path yields null, while the plain name yields a
    // reference the caller has to release.
    EXPECT_EQ(nullptr, box.getVariableReferenceByPath("text.x"));
    qor::VariableReferenceAbstract* text = box.getVariableReferenceByPath("text");
    ASSERT_NE(nullptr, text);
    text->release();
    // The reference points at the member itself: writing 0 through it makes the box not editable
    // without calling a setter.
    qor::VariableReferenceAbstract* editable = box.getVariableReferenceByPath("editable");
    ASSERT_NE(nullptr, editable);
    *dynamic_cast<qor::VariableReference<bool_t>*>(editable)->m_variable = 0;
    editable->release();
    EXPECT_FALSE(box.isEditable());

    // An int32_t of 2 stands for THIN. The path's part after "border" is ignored, and the recorded
    // feature shows that the border change also reaches the aspect.
    qor::VariableValue<int32_t> thin("", 2);
    EXPECT_TRUE(box.setVariableValueByPath("border.any", &thin));
    EXPECT_EQ(BorderTypeEnum::THIN, box.getBorder());
    EXPECT_EQ(std::vector<std::string>{"Feature:ThinBorder"}, box.m_selections);
    // The value has the wrong type for an enumeration, so it is not taken; accepting its 0 would
    // have changed the border to NONE.
    qor::VariableValue<uint8_t> byte("", 0);
    box.setVariableValueByPath("border", &byte);
    EXPECT_EQ(BorderTypeEnum::THIN, box.getBorder());
    // The range is held in double even in a float box, so a double value is what this path takes.
    qor::VariableValue<double> minimum("", -5);
    EXPECT_TRUE(box.setVariableValueByPath("minRange", &minimum));
    EXPECT_EQ(-5.0, box.getMinRange());
    qor::VariableValue<qor::String> metric("", "kg");
    EXPECT_TRUE(box.setVariableValueByPath("metricText", &metric));
    EXPECT_STREQ("kg", box.getMetricText().m_data);

    // Names have to match in full and in case: "Text.Font" is just the front part of stored names,
    // and "cursor.draw" differs from "Cursor.Draw" in case.
    for (const char* name : {"Temp.TotalLines", "PageIndex", "Cursor.Draw", "SkipPosition.Y"})
        EXPECT_TRUE(box.isAspectVariableAlreadyStored(name)) << name;
    for (const char* name : {"Text.Font", "text.string", "cursor.draw", ""})
        EXPECT_FALSE(box.isAspectVariableAlreadyStored(name)) << name;

    qor::HashMultiSet<qor::String, guid_t> references;
    // No background image has been set yet, so nothing may be listed under "Textures". Once one is
    // set, it is counted once.
    box.collectResourceGUIDReferences(1, references);
    EXPECT_EQ(0u, references.count("Textures"));
    const guid_t old = guidOf("00000000-0000-0000-0000-000000000001");
    const guid_t fresh = guidOf("00000000-0000-0000-0000-000000000002");
    box.setBackgroundImageGUID(old);
    box.collectResourceGUIDReferences(1, references);
    EXPECT_EQ(1u, references.count("Textures"));
    qor::HashMap<guid_t, guid_t> oldToNew;
    // The map goes from old to new identifier. The box's image is among its keys, so the
    // replacement changes it to the new one.
    oldToNew.pushBack(old, fresh, nullptr);
    box.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(fresh, box.getBackgroundImageGUID());
}
