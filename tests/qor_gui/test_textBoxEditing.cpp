/*
 * Exercises the text box editing functions on bare strings and position triples, with no widget
 * involved. Each test builds a qor::String and a TextEditPositions, lets the edit functions move,
 * clamp, delete or shift, then checks the bytes left over, the offsets that come back, or both.
 * Offsets count bytes and not characters, so the expected numbers follow from the UTF-8 length of
 * the text.
 */
#include "qor_textBoxEditing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qor::TextEditPositions;
namespace edit = qor::textEditing;

// Passing the length keeps zero bytes and invalid UTF-8 in the comparison, which a C string would
// cut at the first zero.
std::string bytesOf(const qor::String& text) { return std::string(text.m_data, text.getLength()); }

TextEditPositions at(uint32_t cursor, uint32_t start, uint32_t end) { return TextEditPositions{cursor, start, end}; }

} // namespace

TEST(TextBoxEditing, StepsGoByCharactersAndLineBreakPairs)
{
    // The units are 1, 2, 2 and 3 bytes long: a, an accented e, the CR LF pair and the euro sign.
    // Their ends are 1, 3, 5 and 8. Offset 4, between CR and LF, must not turn up in either
    // direction.
    const qor::String text(std::string("a\xC3\xA9\r\n\xE2\x82\xAC"));
    TextEditPositions p = at(0, 0, 0);
    std::string path;
    while (edit::moveNext(text, p)) path += std::to_string(p.cursor) + " ";
    EXPECT_EQ("1 3 5 8 ", path);
    path.clear();
    while (edit::movePrevious(text, p)) path += std::to_string(p.cursor) + " ";
    EXPECT_EQ("5 3 1 0 ", path);
}

TEST(TextBoxEditing, InvalidBytesAreWalkedOneByOneAndNeverPastTheEnd)
{
    // A stray continuation byte, a cut three-byte sequence at the end.
    const qor::String text(std::string("\x80x\xE2\x82"));
    TextEditPositions p = at(0, 0, 0);
    int steps = 0;
    while (edit::moveNext(text, p)) ++steps;
    EXPECT_EQ(4u, p.cursor);
    // Only the upper bound is fixed, so the cut sequence may be passed in one step or two.
    EXPECT_LE(steps, 4);
    while (edit::movePrevious(text, p)) ++steps;
    EXPECT_EQ(0u, p.cursor);

    qor::String deleted(std::string("\x80\x80z"));
    edit::deleteForward(deleted, at(0, 0, 0));
    EXPECT_EQ("\x80z", bytesOf(deleted));
    // Two bytes remain, so 2 is the end of the text; deleting the z moves the cursor to 1.
    TextEditPositions back = at(2, 2, 2);
    EXPECT_TRUE(edit::deleteBackward(deleted, back));
    EXPECT_EQ("\x80", bytesOf(deleted));
    EXPECT_EQ(1u, back.cursor);
}

TEST(TextBoxEditing, PositionsAreClampedToTheTextAndToCharacterStarts)
{
    const qor::String text(std::string("a\xE2\x82\xAC"));
    // Offsets 2 and 3 lie inside the euro sign, which starts at 1, so both fall back to 1. 99 is
    // beyond the end and becomes the length, 4.
    TextEditPositions p = at(2, 3, 99);
    edit::clampPositions(text, p);
    EXPECT_EQ(1u, p.cursor);
    EXPECT_EQ(1u, p.selectionStart);
    EXPECT_EQ(4u, p.selectionEnd);
}

TEST(TextBoxEditing, DeletionsTakeLineBreakPairsWhole)
{
    qor::String text(std::string("a\r\nb"));
    // Offset 3 is just after the LF. Both bytes of the pair go, so the cursor drops by two.
    TextEditPositions p = at(3, 3, 3);
    EXPECT_TRUE(edit::deleteBackward(text, p));
    EXPECT_EQ("ab", bytesOf(text));
    EXPECT_EQ(1u, p.cursor);

    qor::String forward(std::string("\r\nb"));
    edit::deleteForward(forward, at(0, 0, 0));
    EXPECT_EQ("b", bytesOf(forward));

    TextEditPositions start = at(0, 0, 0);
    EXPECT_FALSE(edit::deleteBackward(forward, start));
    EXPECT_EQ("b", bytesOf(forward));
}

TEST(TextBoxEditing, SelectionDeletionTellsFromWhichEndItWasMade)
{
    for (bool fromLow : {true, false}) {
        qor::String text("abcd");
        // Both triples select "bc", once with the start at the low end and once with it at the
        // high end. Either way everything collapses to offset 1.
        TextEditPositions p = fromLow ? at(3, 1, 3) : at(1, 3, 1);
        bool madeFromLow = false;
        EXPECT_TRUE(edit::deleteSelection(text, p, madeFromLow));
        EXPECT_EQ(fromLow, madeFromLow);
        EXPECT_EQ("ad", bytesOf(text));
        EXPECT_EQ(1u, p.cursor);
        EXPECT_EQ(1u, p.selectionStart);
        EXPECT_EQ(1u, p.selectionEnd);
        EXPECT_FALSE(edit::deleteSelection(text, p, madeFromLow));
    }
}

TEST(TextBoxEditing, TabWithoutSelection)
{
    // Tab stops lie at multiples of four columns.
    struct Case {
        const char* before;
        uint32_t cursor;
        bool unindent;
        const char* after;
        uint32_t cursorAfter;
    };
    const Case cases[] = {
        {"abcde", 5, false, "abcde   ", 8},      // column 5: three spaces
        {"abcdefgh", 8, false, "abcdefgh    ", 12}, // column 8: four
        {"", 0, false, "    ", 4},
        {"      x", 6, true, "    x", 4},         // back to column 4
        {" a x", 3, true, " ax", 2},             // stops at the a
        {"   x", 3, true, "x", 0},
        {"    x", 0, true, "    x", 0},          // column 0 removes nothing
        {"a\n  x", 2, true, "a\n  x", 2},        // nor on a later line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        qor::String text(c.before);
        TextEditPositions p = at(c.cursor, c.cursor, c.cursor);
        edit::shiftTab(text, p, c.unindent);
        EXPECT_EQ(c.after, bytesOf(text));
        EXPECT_EQ(c.cursorAfter, p.cursor);
    }
}

TEST(TextBoxEditing, TabOverSelectedLines)
{
    // Lines are shifted whole: with three lines touched, 8 bytes grow by 3 * 4 to 20 and a start
    // of 1 becomes 0. Unindenting takes at most four spaces a line, so 13 - 4 - 2 gives 7. The
    // cursor keeps to the low or high end it was on.
    struct Case {
        const char* before;
        TextEditPositions selection;
        bool unindent;
        const char* after;
        TextEditPositions result;
    };
    const Case cases[] = {
        // An empty line ends the walk; the selection ends on it.
        {"ab\n\ncd", at(6, 0, 6), false, "    ab\n\ncd", at(7, 0, 7)},
        // A selection ending at the start of a line leaves that line alone.
        {"ab\ncd", at(0, 3, 0), false, "    ab\ncd", at(0, 0, 6)},
        {"ab\ncd\nef", at(7, 1, 7), false, "    ab\n    cd\n    ef", at(20, 0, 20)},
        {"      ab\n  cd", at(0, 0, 13), true, "  ab\ncd", at(0, 0, 7)},
        // A line of "x" and CR counts two bytes; the CR of a CR LF end is left out of the selection.
        {"x\r\n  yz\r\n", at(0, 0, 6), true, "x\r\nyz\r\n", at(0, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        qor::String text(c.before);
        TextEditPositions p = c.selection;
        edit::shiftTab(text, p, c.unindent);
        EXPECT_EQ(c.after, bytesOf(text));
        EXPECT_EQ(c.result.cursor, p.cursor);
        EXPECT_EQ(c.result.selectionStart, p.selectionStart);
        EXPECT_EQ(c.result.selectionEnd, p.selectionEnd);
    }
}
