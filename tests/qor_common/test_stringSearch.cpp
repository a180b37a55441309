/*
 * Checks the searching, splitting and parsing methods of qor::String: characters and substrings,
 * bracket contents, comma lists, number ranges, wildcard patterns, and character and line
 * positions. Nearly all tests run tables of inputs through one method and compare the result
 * together with its output parameters. Outputs are set to marker values first, because many
 * methods must leave them unchanged when nothing is found. Positions are byte offsets unless a
 * method counts characters, which matters for the multi-byte and broken UTF-8 inputs.
 */
#include "qor_list.h"
#include "qor_pair.h"
#include "qor_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stringSearchTests {

namespace {

std::string text(const qor::String& s)
{
    return std::string(s.m_data, s.getLength());
}

// Takes pointer and length, so the text needs no valid UTF-8 and its byte count is explicit.
qor::String bytes(const std::string& s)
{
    qor::String out;
    out.assignUTF8SubString(s.data(), s.size());
    return out;
}

// Larger than any position in the tables, so it cannot be mistaken for a real result.
const size_t UNTOUCHED = 12345;

} // namespace

TEST(StringSearch, SearchCharacter)
{
    struct Case {
        const char* text;
        char character;
        bool backward;
        bool skipBrackets;
        bool found;
        size_t position;
    } cases[] = {
        {"/abc", '/', true, false, true, 0},
        {"a", '/', true, false, false, UNTOUCHED},
        {"", 'a', false, false, false, UNTOUCHED},
        {"", 'a', true, false, false, UNTOUCHED},
        {"abcb", 'b', false, false, true, 1},
        {"abcb", 'b', true, false, true, 3},
        {"nodes[a..b].x", '.', false, true, true, 11},
        {"nodes[a..b].x", '.', false, false, true, 7},
        {"a.(b.c)", '.', true, true, true, 1},
        {"f(x)", '(', false, true, false, UNTOUCHED},
        {"f(x)", ')', false, true, true, 3},
        {"f(x)", '(', true, true, true, 1},
        {"{a]b", 'b', false, true, true, 3},  // any closing byte closes any opening byte
        {"[a", 'a', false, true, false, UNTOUCHED},
    };
    for (const Case& c : cases) {
        size_t found = UNTOUCHED;
        const qor::String s(c.text);
        // With bracket skipping, the dot at 7 in "nodes[a..b].x" is passed over and the one at 11
        // is found. The bracket that starts a skipped part is itself not compared, but the one
        // that ends it is: forward, "f(x)" finds ')' at 3 and not '('; backward it finds '(' at 1.
        // An unclosed "[a" hides the rest of the text.
        EXPECT_EQ(c.found, s.searchCharacter(c.character, c.backward, c.skipBrackets, found) != 0)
            << c.text << " " << c.character;
        EXPECT_EQ(c.position, found) << c.text << " " << c.character;
    }
}

TEST(StringSearch, SearchString)
{
    struct Case {
        const char* text;
        const char* sub;
        bool backward;
        bool found;
        size_t position;
    } cases[] = {
        {"ab", "ab", true, true, 0},      {"abcb", "b", false, true, 1}, {"abcb", "b", true, true, 3},
        {"ab", "abc", false, false, UNTOUCHED}, {"ab", "abc", true, false, UNTOUCHED},
        {"abc", "", false, true, 0},       {"abc", "", true, true, 3},    {"abab", "ab", true, true, 2},
        {"abc", "x", true, false, UNTOUCHED},
    };
    for (const Case& c : cases) {
        size_t found = UNTOUCHED;
        // An empty search text matches at once where the search starts: at 0 going forward and at
        // the length, 3 for "abc", going backward. A text longer than the string is not found and
        // leaves the position alone.
        EXPECT_EQ(c.found, qor::String(c.text).searchString(qor::String(c.sub), c.backward, found) != 0)
            << c.text << " / " << c.sub;
        EXPECT_EQ(c.position, found) << c.text << " / " << c.sub;
    }
}

TEST(StringSearch, SeparatedStrings)
{
    struct Case {
        const char* text;
        bool backward;
        bool found;
        const char* left;
        const char* right;
    } cases[] = {
        {"file.tar.gz", true, true, "file.tar", "gz"},
        {"file.tar.gz", false, true, "file", "tar.gz"},
        {"abc", false, false, "L", "R"},
        {"abc.", false, true, "abc", ""},
        {".abc", false, true, "", "abc"},
        {".abc", true, true, "", "abc"},  // a backward search reaches position 0
    };
    for (const Case& c : cases) {
        const qor::String s(c.text);
        qor::String left("L");
        qor::String right("R");
        // The separator belongs to neither side. When it is missing, both outputs keep their old
        // text; when it is at an edge, that side is written as empty.
        EXPECT_EQ(c.found, s.getSeparatedStrings('.', &left, &right, c.backward, 0) != 0) << c.text;
        EXPECT_EQ(c.left, text(left)) << c.text;
        EXPECT_EQ(c.right, text(right)) << c.text;

        qor::String left2("L");
        qor::String right2("R");
        // The overload with a string separator must give the same results as the one with a
        // character.
        EXPECT_EQ(c.found, s.getSeparatedStrings(qor::String("."), &left2, &right2, c.backward) != 0) << c.text;
        EXPECT_EQ(c.left, text(left2)) << c.text;
        EXPECT_EQ(c.right, text(right2)) << c.text;
    }

    qor::String left;
    qor::String right;
    // The last argument asks for a backward search, so the split is at the second "::" and both of
    // its bytes are dropped.
    EXPECT_TRUE(qor::String("a::b::c").getSeparatedStrings(qor::String("::"), &left, &right, 1));
    EXPECT_EQ("a::b", text(left));
    EXPECT_EQ("c", text(right));
    // Null outputs are allowed.
    EXPECT_TRUE(qor::String("a.b").getSeparatedStrings('.', nullptr, nullptr, 0, 0));
}

TEST(StringSearch, SeparatedStringLeftAndRight)
{
    qor::String right;
    // The final 1 turns on bracket skipping: the dot at byte 7 is inside the brackets, so the
    // split is at byte 10.
    EXPECT_EQ("nodes[a.b]", text(qor::String("nodes[a.b].enabled").getSeparatedStringLeft('.', &right, 0, 1)));
    EXPECT_EQ("enabled", text(right));

    qor::String left("untouched");
    // Without a separator the result is empty, not the whole text, and the left output is not
    // written.
    EXPECT_EQ("", text(qor::String("abc").getSeparatedStringRight('/', &left, 1, 0)));
    EXPECT_EQ("untouched", text(left));
    // A separator at position 0 counts as found, so the left output is now overwritten with an
    // empty string.
    EXPECT_EQ("abc", text(qor::String("/abc").getSeparatedStringRight('/', &left, 1, 0)));
    EXPECT_EQ("", text(left));
    EXPECT_EQ("", text(qor::String("abc").getSeparatedStringLeft('.', nullptr, 0, 0)));
}

TEST(StringSearch, LeftAndRightByCharacters)
{
    const qor::String s("h\xC3\xA9llo");  // hello with an e acute
    qor::String left;
    qor::String right;
    // The count is in characters, not bytes: the accented letter takes two bytes, so two
    // characters end at byte 3.
    s.getLeftAndRight(2, &left, &right, 0);
    EXPECT_EQ("h\xC3\xA9", text(left));
    EXPECT_EQ("llo", text(right));
    // A last argument of 1 counts from the end, so the right side receives the single character.
    s.getLeftAndRight(1, &left, &right, 1);
    EXPECT_EQ("h\xC3\xA9ll", text(left));
    EXPECT_EQ("o", text(right));
    // A count beyond the five characters is no error: the left side takes everything.
    s.getLeftAndRight(99, &left, &right, 0);
    EXPECT_EQ(text(s), text(left));
    EXPECT_EQ("", text(right));
}

TEST(StringSearch, Brackets)
{
    struct Case {
        const char* text;
        const char* content;
        unsigned int number;
    } cases[] = {
        {"x[]", "", 0},
        {"x[ab]", "ab", 0},
        {"a[b[c]d]", "b[c", 0},
        {"item[12]", "12", 12},
        {"item[12x]", "12x", 12},
        {"item[x]", "x", 0},
        {"item", "", 0},
        {"a[-1]", "-1", 4294967295u},
        {"a[ 7]", " 7", 7},
        {"a[7", "", 0},
    };
    for (const Case& c : cases) {
        const qor::String s(c.text);
        // The content runs from the first opening byte to the next closing byte without matching
        // nested pairs, so "a[b[c]d]" gives "b[c".
        EXPECT_EQ(c.content, text(s.parseBraketsString('[', ']'))) << c.text;
        // Reading skips a leading space and stops at the first non-digit: "12x" gives 12 and "x"
        // gives 0. "-1" wraps to 4294967295. Without a closing byte the result is 0, even for
        // "a[7".
        EXPECT_EQ(c.number, s.parseBraketsUInt32('[', ']')) << c.text;
    }
    // With the same byte for both, the opening byte itself satisfies the closing test.
    EXPECT_EQ(5u, qor::String("a|5").parseBraketsUInt32('|', '|'));
}

TEST(StringSearch, ParseCsvString)
{
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"bmp, jpg, png", {"bmp", "jpg", "png"}},
        {"a,,b,", {"a", "b"}},
        {"a,  b", {"a", " b"}},
        {",", {}},
        {"lz4", {"lz4"}},
        {"", {""}},
        {"a, b", {"a", "b"}},
        {" a,b", {" a", "b"}},
        {"a, ", {"a"}},
    };
    for (const Case& c : cases) {
        qor::List<qor::String> list;
        list.pushBack(qor::String("kept"));
        // Empty fields are dropped, except that an empty text yields one empty field. One space
        // after a separator is removed, so "a,  b" keeps the second one in " b", and a space at
        // the very start stays.
        qor::String(c.text).parseCsvString(',', list);
        std::vector<std::string> fields;
        for (qor::List<qor::String>::iterator it = list.begin(); it != list.end(); ++it)
            fields.push_back(text(*it));
        // front() and erase() below are undefined on an empty vector, so the test has to stop
        // here.
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ("kept", fields.front()) << "the list is not cleared";
        fields.erase(fields.begin());
        EXPECT_EQ(c.fields, fields) << c.text;
    }
}

TEST(StringSearch, ParseRangeUInt32)
{
    // Marks a side without a number. It differs from 0xFFFFFFFF, which a parsed "-1" produces.
    const unsigned int OPEN = 0xFFFFFFFE;
    struct Case {
        const char* text;
        unsigned int first;
        unsigned int last;
    } cases[] = {
        {"2..5", 2, 5}, {"3..", 3, OPEN}, {"..7", OPEN, 7}, {"4", 4, 4},
        {"", 0, 0},     {"..", OPEN, OPEN}, {"x", 0, 0},  {"-1..1", 0xFFFFFFFF, 1},
    };
    for (const Case& c : cases) {
        // A single number fills both ends, so "4" gives 4 and 4. Text that is no number reads as
        // 0, whereas a missing side gives the open marker.
        const qor::Pair<unsigned int, unsigned int> range = qor::String(c.text).parseRangeUInt32();
        EXPECT_EQ(c.first, range.m_first) << c.text;
        EXPECT_EQ(c.last, range.m_second) << c.text;
    }
}

TEST(StringSearch, ParseBraketsStringAndIndexRange)
{
    const unsigned int OPEN = 0xFFFFFFFE;
    const unsigned int KEPT = 77;
    struct Case {
        const char* text;
        const char* result;
        unsigned int first;
        unsigned int last;
    } cases[] = {
        {"nodes[TextHScrollBar]", "TextHScrollBar", OPEN, OPEN},
        {"nodes[Item*,2..5]", "Item*", 2, 5},
        {"nodes[Item*,3..]x", "Item*", 3, OPEN},
        {"node[x]", "", KEPT, KEPT},
        {"nodes", "", KEPT, KEPT},
        {"nodes[a,]", "a", KEPT, KEPT},
        {"nodes[a", "", OPEN, OPEN},
        {"nodes[]", "", OPEN, OPEN},
    };
    for (const Case& c : cases) {
        qor::Pair<unsigned int, unsigned int> range(KEPT, KEPT);
        // The range ends in one of three states. It is kept when the prefix or the opening bracket
        // is missing, or when nothing follows the comma. It is open at both ends when there is no
        // comma, even if the closing bracket is missing too. Otherwise it holds the parsed
        // numbers, as in "2..5".
        const qor::String result =
            qor::String(c.text).parseBraketsStringAndIndexRange(qor::String("nodes"), '[', ']', &range);
        EXPECT_EQ(c.result, text(result)) << c.text;
        EXPECT_EQ(c.first, range.m_first) << c.text;
        EXPECT_EQ(c.last, range.m_second) << c.text;
    }
    EXPECT_EQ("a", text(qor::String("nodes[a,1..2]").parseBraketsStringAndIndexRange(qor::String("nodes"), '[', ']',
                                                                                        nullptr)));
}


TEST(StringSearch, CompareTruncatedString)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"TextBoxAspect_Text1", "TextBoxAspect_Text*", true},
        {"abc", "a*c", true},
        {"abc", "*c", true},
        {"abc", "a*", true},
        {"abc", "*", true},
        {"abc", "a*b", false},
        {"abc", "*x*", false},
        {"a*b", "a*b", true},
        {"", "*", true},
        {"", "a*", false},
        {"abc", "ab*bc", false},  // pieces never overlap
        {"abXbc", "ab*bc", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ABC", false},
        {"a1b2c3", "a*b*c*", true},
        {"a1b2c3", "*b*c", false},
        {"xaxbx", "*a*b*", true},
        {"ab", "a**b", true},
        {"aab", "*ab", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, qor::String(c.name).compareTruncatedString(qor::String(c.pattern)) != 0)
            << c.name << " ~ " << c.pattern;
}

TEST(StringSearch, CharacterAndLinePositions)
{
    const qor::String ae("a\xC3\xA9");
    EXPECT_EQ(1u, ae.getNextCharacterPositionInBytes(0));
    EXPECT_EQ(3u, ae.getNextCharacterPositionInBytes(1));
    // A position at the end stays there, and one beyond the end, such as 50 below, is returned
    // unchanged.
    EXPECT_EQ(3u, ae.getNextCharacterPositionInBytes(3));
    EXPECT_EQ(50u, ae.getNextCharacterPositionInBytes(50));

    // For a CR LF pair the result is the position of the LF, 3; a lone CR or LF gives its own
    // position. Without a break the result is the length.
    EXPECT_EQ(3u, qor::String("ab\r\ncd").getLineEndInBytes(0));
    EXPECT_EQ(2u, qor::String("ab\rcd").getLineEndInBytes(0));
    EXPECT_EQ(4u, qor::String("abcd").getLineEndInBytes(0));
    EXPECT_EQ(2u, qor::String("ab\ncd").getLineEndInBytes(1));
    EXPECT_EQ(9u, qor::String("ab").getLineEndInBytes(9));

    // The literal is split because "d" would otherwise be read as another hex digit of the escape.
    const qor::String lines("ab\n\xC3\xA9" "d");
    // This is a distance, not a position: from byte 6 back to the line start at byte 3 lie two
    // characters, the accented letter and "d".
    EXPECT_EQ(2u, lines.getLineStartInCharacters(6));
    EXPECT_EQ(3u, lines.getLineStartInBytes(6));
    EXPECT_EQ(2u, lines.getLineStartInCharacters(2));
    EXPECT_EQ(0u, lines.getLineStartInBytes(2));
    EXPECT_EQ(0u, lines.getLineStartInCharacters(0));
    // Past the text: the walk starts from the end.
    EXPECT_EQ(3u, lines.getLineStartInBytes(100));
    EXPECT_EQ(2u, lines.getLineStartInCharacters(100));
}

TEST(StringSearch, LineWalksEndOnInvalidText)
{
    // Stray continuation bytes, an impossible lead byte and a sequence cut short by the end.
    const qor::String invalid = bytes(std::string("\x80\x80x\xFF\n\xBF\xE2\x82", 8));
    // The line feed is at byte 4, and the broken bytes before it must not stop the walk.
    EXPECT_EQ(4u, invalid.getLineEndInBytes(0));
    EXPECT_EQ(8u, invalid.getLineEndInBytes(5));
    EXPECT_EQ(5u, invalid.getLineStartInBytes(8));
    EXPECT_EQ(0u, invalid.getLineStartInBytes(4));
    // Only an upper bound is checked: from byte 8 back to the line start at 5 there are three
    // bytes, so there can be at most three characters.
    EXPECT_LE(invalid.getLineStartInCharacters(8), 3u);
    EXPECT_LE(invalid.getLineStartInCharacters(4), 4u);
    EXPECT_EQ(6u, invalid.getNextCharacterPositionInBytes(6));  // cut sequence: stays
    EXPECT_EQ(0u, invalid.getNextCharacterPositionInBytes(0));  // cannot start a character
}

} // namespace stringSearchTests
