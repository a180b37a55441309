// qor::String insertion and deletion at byte positions.
#include "qor_string.h"
#include "test_stringSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>

using qor::String;

namespace {

// The text must stay NUL-terminated at m_size - 1 after every edit.
void expectText(const String& s, const std::string& expected) {
    EXPECT_EQ(bytesOf(s), expected);
    ASSERT_EQ(s.m_size, expected.size() + 1);
    EXPECT_EQ(s.m_data[s.m_size - 1], 0);
}

} // namespace

struct InsertCase {
    const char* text;
    size_t position;
    const char* expected;
};

TEST(StringEditInsert, AsciiCharacterAtEveryPlaceAndBeyond) {
    const InsertCase cases[] = {{"abc", 0, "xabc"}, {"abc", 1, "axbc"}, {"abc", 3, "abcx"},
                                {"abc", 4, "abc"},  {"", 0, "x"},       {"abc", SIZE_MAX, "abc"}};
    for (const InsertCase& c : cases) {
        String s(c.text);
        s.insertAsciiCharacter('x', c.position);
        expectText(s, c.expected);
    }
}

TEST(StringEditInsert, UnicodeCharactersInsertTheirEncoding) {
    String s("ab");
    s.insertUnicode16Character(0xE9, 1);
    expectText(s, "a\xC3\xA9" "b");
    s.insertUnicode16Character(0xD83D, 0);
    expectText(s, "\xED\xA0\xBD" "a\xC3\xA9" "b");

    String t("ab");
    t.insertUnicode32Character(0x1F600, 2);
    expectText(t, "ab\xF0\x9F\x98\x80");
    t.insertUnicode32Character(0x110000, 0);
    t.insertUnicode16Character(0x41, 9);
    t.insertUnicode32Character(0x41, 9);
    expectText(t, "ab\xF0\x9F\x98\x80");
}

TEST(StringEditInsert, InsertStringTakesEveryByteAndItsOwnTextAsItWas) {
    String s("ab");
    s.insertString(s, 1);
    expectText(s, "aabb");

    String withNul("x\0y", 3);
    String t("[]");
    t.insertString(withNul, 1);
    expectText(t, std::string("[x\0y]", 5));

    t.insertString(String(), 0);
    t.insertString(withNul, 6);
    expectText(t, std::string("[x\0y]", 5));
}

TEST(StringEditInsert, GrowingMovesTheTextToTheHeapIntact) {
    std::string text(60, 'm');
    String s(text);
    s.insertString(s, 30);
    expectText(s, text.substr(0, 30) + text + text.substr(30));
    EXPECT_EQ(s.m_allocatedSize, 242u);

    String t(std::string(63, 'n'));
    t.insertUnicode32Character(0x1F600, 10);
    expectText(t, std::string(10, 'n') + "\xF0\x9F\x98\x80" + std::string(53, 'n'));
    EXPECT_EQ(t.m_allocatedSize, 136u);
}

TEST(StringEditInsert, SizeZeroStringRefusesPositionsAboveZero) {
    String s = makeSizeZeroString();
    s.insertAsciiCharacter('x', 1);
    s.insertUnicode16Character('x', 1);
    s.insertUnicode32Character('x', 1);
    s.insertString(String("x"), 1);
    // Nothing to insert is not an error either.
    s.insertUnicode32Character(0x110000, 0);
    s.insertString(String(), 0);
    EXPECT_EQ(s.m_size, 0u);
}

TEST(StringEditInsertDeathTest, InsertingAtZeroIntoASizeZeroStringIsFatal) {
    const struct {
        void (*insert)(String& s);
        const char* signature;
    } cases[] = {
        {[](String& s) { s.insertAsciiCharacter('x', 0); }, "void qor::String::insertAsciiCharacter\\(char, size_t\\)"},
        {[](String& s) { s.insertUnicode16Character(u'x', 0); },
         "void qor::String::insertUnicode16Character\\(char16, size_t\\)"},
        {[](String& s) { s.insertUnicode32Character(L'x', 0); },
         "void qor::String::insertUnicode32Character\\(char32, size_t\\)"},
        {[](String& s) { s.insertString(String("x"), 0); },
         "void qor::String::insertString\\(const qor::String&, size_t\\)"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                logFullLinesToStderr();
                String s = makeSizeZeroString();
                c.insert(s);
            },
            testing::ExitedWithCode(EXIT_FAILURE), std::string("ERROR .* unknown ") + c.signature + ": assert\\(m_size != 0\\)");
    }
}

struct DeleteCase {
    std::string text;
    size_t position;
    std::string expected;
};

TEST(StringEditDelete, DeleteCharacterRemovesOneWholeCharacter) {
    const DeleteCase cases[] = {
        {"a\xC3\xA9" "b", 1, "ab"},
        {"a\xC3\xA9" "b", 2, "a\xC3\xA9" "b"}, // continuation byte
        {"a\xC3\xA9" "b", 4, "a\xC3\xA9" "b"}, // the length
        {"a\xC3\xA9" "b", SIZE_MAX, "a\xC3\xA9" "b"},
        {"\xF0\x9F\x98\x80z", 0, "z"},
        {"z\xF0\x9F\x98", 1, "z\xF0\x9F\x98"}, // cut short by the end of the text
        {"\xFF" "a", 0, "\xFF" "a"},
        {"", 0, ""},
        {"abc", 2, "ab"},
    };
    for (const DeleteCase& c : cases) {
        String s(c.text);
        s.deleteCharacter(c.position);
        expectText(s, c.expected);
    }
}

TEST(StringEditDelete, DeleteAsciiCharacterChecksTheByteAndThePosition) {
    String s("abc\xC3\xA9");
    EXPECT_FALSE(s.deleteAsciiCharacter('x', 1));
    EXPECT_FALSE(s.deleteAsciiCharacter('\xC3', 3));
    EXPECT_FALSE(s.deleteAsciiCharacter('\0', 5)); // the NUL at the length is not a character
    EXPECT_FALSE(s.deleteAsciiCharacter('a', 1000));
    expectText(s, "abc\xC3\xA9");
    EXPECT_TRUE(s.deleteAsciiCharacter('b', 1));
    expectText(s, "ac\xC3\xA9");

    String empty;
    EXPECT_FALSE(empty.deleteAsciiCharacter('\0', 0));
    String degenerate("abc");
    degenerate.resize(0);
    EXPECT_FALSE(degenerate.deleteAsciiCharacter('a', 0));
}

TEST(StringEditDelete, DeleteRangeRemovesOnlyRangesInsideTheText) {
    const struct {
        size_t position;
        size_t count;
        const char* expected;
    } cases[] = {
        {1, 2, "ad"},   {0, 4, ""},          {3, 1, "abc"},        {2, 3, "abcd"},       {4, 0, "abcd"},
        {4, 1, "abcd"}, {2, SIZE_MAX, "abcd"}, {SIZE_MAX, 2, "abcd"}, {5, 0, "abcd"},
    };
    for (const auto& c : cases) {
        String s("abcd");
        s.deleteRange(c.position, c.count);
        expectText(s, c.expected);
    }
}

TEST(StringEditDelete, DeletingKeepsTheBuffer) {
    String s(std::string(100, 'd'));
    char* block = s.m_data;
    s.deleteRange(0, 100);
    expectText(s, "");
    EXPECT_EQ(s.m_data, block);
    EXPECT_EQ(s.m_allocatedSize, 202u);

    String degenerate("abc");
    degenerate.resize(0);
    degenerate.deleteRange(0, 1);
    degenerate.deleteCharacter(0);
    EXPECT_EQ(degenerate.m_size, 0u);
}
