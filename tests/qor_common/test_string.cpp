// qor::String storage, lifetime, assignment, appending, comparison; qor::StringCursor.
#include "qor_string.h"
#include "qor_wrappedString.h"
#include "test_stringSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

using qor::String;
using qor::StringCursor;

namespace {

void expectInline(const String& s) {
    EXPECT_EQ(s.m_data, s.m_inlineBuffer);
    EXPECT_EQ(s.m_allocatedSize, 64u);
}

} // namespace

TEST(StringStorage, EmptyStringLivesInlineWithSizeOne) {
    String s;
    expectInline(s);
    EXPECT_EQ(s.m_size, 1u);
    EXPECT_EQ(s.m_inlineBuffer[0], 0);
    EXPECT_EQ(s.m_refCount, 0u);
}

TEST(StringStorage, SixtyThreeBytesStayInlineAndTheNextMovesToA130ByteBlock) {
    String s;
    for (int i = 0; i < 63; ++i) {
        s.pushBackAsciiCharacter(static_cast<char>('a' + i % 26));
    }
    expectInline(s);
    EXPECT_EQ(s.m_size, 64u);
    std::string before = bytesOf(s);

    s.pushBackAsciiCharacter('!');
    EXPECT_NE(s.m_data, s.m_inlineBuffer);
    EXPECT_EQ(s.m_allocatedSize, 130u);
    EXPECT_EQ(s.m_size, 65u);
    EXPECT_EQ(bytesOf(s), before + "!");
    EXPECT_EQ(s.m_data[64], 0);
}

TEST(StringStorage, GrowthIsExactlyTwiceTheSizeThatNoLongerFits) {
    String s;
    std::vector<size_t> capacities{64};
    for (int i = 0; i < 600; ++i) {
        s.pushBackAsciiCharacter('x');
        if (s.m_allocatedSize != capacities.back()) {
            capacities.push_back(s.m_allocatedSize);
        }
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{64, 130, 262, 526, 1054}));
}

TEST(StringStorage, ResizeNeverShrinksAndClearReturnsToTheInlineBuffer) {
    String s(std::string(200, 'q'));
    EXPECT_EQ(s.m_allocatedSize, 402u);
    s.resize(3);
    EXPECT_EQ(s.m_size, 3u);
    EXPECT_EQ(s.m_allocatedSize, 402u);
    s.clear();
    expectInline(s);
    EXPECT_EQ(s.m_size, 1u);
    EXPECT_EQ(bytesOf(s), "");
}

TEST(StringConstruct, TextConstructorsTakeLengthZeroAsUpToTheTerminator) {
    EXPECT_EQ(bytesOf(String("abc", 0)), "abc");
    EXPECT_EQ(bytesOf(String("abcdef", 3)), "abc");
    EXPECT_EQ(String(static_cast<const char*>(nullptr), 0).m_size, 1u);
    EXPECT_EQ(String(static_cast<const char16*>(nullptr), 0).m_size, 1u);
    EXPECT_EQ(String(static_cast<const char32*>(nullptr), 0).m_size, 1u);
    EXPECT_EQ(bytesOf(String(std::string("ab\0cd", 5))), "ab");

    String withNul("a\0b", 3);
    EXPECT_EQ(withNul.m_size, 4u);
    EXPECT_EQ(bytesOf(withNul), std::string("a\0b", 3));
    EXPECT_TRUE(withNul > "a");
}

TEST(StringConstruct, ViewConstructorTakesExactlyTheViewedBytes) {
    EXPECT_EQ(bytesOf(String(qor::WrappedString("abcdef", 3))), "abc");
    qor::WrappedString withNul;
    withNul.bindData("a\0b", 3);
    EXPECT_EQ(bytesOf(String(withNul)), std::string("a\0b", 3));
    qor::WrappedString empty;
    EXPECT_EQ(String(empty).m_size, 1u);
    withNul.bindData("xyz", 0);
    EXPECT_EQ(String(withNul).m_size, 1u);
}

TEST(StringConstruct, CopyTakesEveryByteWhileAppendingAStringStopsAtItsNul) {
    String source("a\0b", 3);
    String copy(source);
    EXPECT_EQ(bytesOf(copy), std::string("a\0b", 3));
    String assigned;
    assigned = source;
    EXPECT_EQ(bytesOf(assigned), std::string("a\0b", 3));

    String appended("x");
    appended += source;
    EXPECT_EQ(bytesOf(appended), "xa");
}

TEST(StringConstruct, CopyOfADegenerateStringKeepsSizeZero) {
    String s("abc");
    s.resize(0);
    String copy(s);
    EXPECT_EQ(copy.m_size, 0u);
    EXPECT_EQ(copy.getLength(), 0u);
    EXPECT_EQ(copy.m_data[0], 0);

    // Its stale bytes are not text.
    String appended("x");
    appended += s;
    EXPECT_EQ(bytesOf(appended), "x");
}

TEST(StringLifetime, ReleaseDropsAnOwnerOrDeletesTheLastOne) {
    String* s = new String("heap text");
    EXPECT_EQ(s->addRef(), s);
    s->addRef();
    EXPECT_EQ(s->m_refCount, 2u);
    s->release();
    EXPECT_EQ(s->m_refCount, 1u);
    s->release();
    EXPECT_EQ(s->m_refCount, 0u);
    s->release(); // last owner: the sanitizer reports a leak if this does not delete
}

TEST(StringAssign, AssignmentFreesTheOldBlockAndTakesTwiceTheNewSize) {
    String s(std::string(200, 'a'));
    EXPECT_EQ(s.m_allocatedSize, 402u);
    s = String(std::string(100, 'b'));
    EXPECT_EQ(s.m_allocatedSize, 202u);
    EXPECT_EQ(bytesOf(s), std::string(100, 'b'));

    s = "short";
    expectInline(s);
    EXPECT_EQ(bytesOf(s), "short");
}

// Short texts land in the inline buffer whatever the source holds: a heap block with a short
// text (cut down after growing), the largest inline text, a degenerate string.
TEST(StringAssign, ShortTextsFromEverySourceLandInline) {
    String cut(std::string(100, 'c'));
    cut.resize(4);
    cut.m_data[3] = 0;
    String fullInline(std::string(63, 'f'));
    String degenerate("abc");
    degenerate.resize(0);
    const String* sources[] = {&cut, &fullInline, &degenerate};
    for (const String* source : sources) {
        String target("old");
        target = *source;
        expectInline(target);
        EXPECT_EQ(target.m_size, source->m_size);
        EXPECT_EQ(0, memcmp(target.m_data, source->m_data, source->m_size));
    }
}

TEST(StringAssign, SelfAssignmentAndAssigningOwnTextKeepTheText) {
    std::string longText(100, 'z');
    longText += "tail";
    String s(longText);
    String& alias = s;
    s = alias;
    EXPECT_EQ(bytesOf(s), longText);

    // A text inside the string's own heap block must survive the clear that starts the assignment.
    s = s.m_data + 100;
    EXPECT_EQ(bytesOf(s), "tail");
    String t(longText);
    t.assignUTF8SubString(t.m_data + 98, 3);
    EXPECT_EQ(bytesOf(t), "zzt");
}

TEST(StringAssign, AllFormsReplaceTheText) {
    const char16 text16[] = {0x00E9, 0x41, 0};
    const char32 text32[] = {0x1F600, 0};
    String s("old");
    s = text16;
    EXPECT_EQ(bytesOf(s), "\xC3\xA9" "A");
    s = text32;
    EXPECT_EQ(bytesOf(s), "\xF0\x9F\x98\x80");
    s.assignUnicode16SubString(text16, 1);
    EXPECT_EQ(bytesOf(s), "\xC3\xA9");
    s.assignUnicode32SubString(text32, 0);
    EXPECT_EQ(s.m_size, 1u);
    s.assignUTF8SubString("abcdef", 2);
    EXPECT_EQ(bytesOf(s), "ab");
    s = static_cast<const char*>(nullptr);
    EXPECT_EQ(s.m_size, 1u);
}

TEST(StringAppend, SelfAppendDoublesTheTextAlsoWhenItMovesToTheHeap) {
    String s(std::string(40, 'k') + "end");
    std::string before = bytesOf(s);
    s += s;
    EXPECT_EQ(s.m_allocatedSize, (2 * before.size() + 1) * 2);
    EXPECT_EQ(bytesOf(s), before + before);

    String h(std::string(100, 'h'));
    h.pushBackUTF8SubString(h.m_data, 100);
    EXPECT_EQ(bytesOf(h), std::string(200, 'h'));
}

TEST(StringAppend, NullAndEmptyTextsAppendNothing) {
    String s("ab");
    s.pushBackUTF8String(nullptr);
    s.pushBackUTF8String("");
    s.pushBackUTF8SubString(nullptr, 4);
    s.pushBackUTF8SubString("xyz", 0);
    EXPECT_EQ(s.m_size, 3u);
    s.pushBackUTF8SubString("x\0y", 3);
    EXPECT_EQ(bytesOf(s), std::string("abx\0y", 5));
    s.pushBackAsciiCharacter('\xFF');
    EXPECT_EQ(s.m_data[5], '\xFF');
}

TEST(StringAppend, ConcatenationLeavesTheOperandsUnchanged) {
    const char16 text16[] = {'1', '6', 0};
    const char32 text32[] = {'3', '2', 0};
    String a("a");
    String b("b");
    EXPECT_EQ(bytesOf(a + b), "ab");
    EXPECT_EQ(bytesOf(a + "c"), "ac");
    EXPECT_EQ(bytesOf(a + text16), "a16");
    EXPECT_EQ(bytesOf(a + text32), "a32");
    EXPECT_EQ(bytesOf("c" + a), "ca");
    EXPECT_EQ(bytesOf(text16 + a), "16a");
    EXPECT_EQ(bytesOf(text32 + a), "32a");
    EXPECT_EQ(bytesOf(a), "a");
    EXPECT_EQ(bytesOf(b), "b");
}

TEST(StringAppendDeathTest, AppendingToASizeZeroStringIsFatal) {
    EXPECT_EXIT(
        {
            logFullLinesToStderr();
            makeSizeZeroString().pushBackAsciiCharacter('x');
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "ERROR .* unknown void qor::String::pushBackAsciiCharacter\\(char\\): assert\\(m_size != 0\\)");
    EXPECT_EXIT(
        {
            logFullLinesToStderr();
            makeSizeZeroString().pushBackUTF8String("x");
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "unknown void qor::String::pushBackUTF8String\\(const char\\*\\): assert\\(m_size != 0\\)");
    EXPECT_EXIT(
        {
            logFullLinesToStderr();
            makeSizeZeroString().pushBackUTF8SubString("xy", 1);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "unknown void qor::String::pushBackUTF8SubString\\(const char\\*, size_t\\): assert\\(m_size != 0\\)");
}

TEST(StringAppend, EmptyAppendsToASizeZeroStringAreNotFatal) {
    String s = makeSizeZeroString();
    s.pushBackUTF8String("");
    s.pushBackUTF8SubString("x", 0);
    EXPECT_EQ(s.m_size, 0u);
}

// Expected order of left against right: -1 smaller, 0 equal, 1 greater.
struct OrderCase {
    const char* left;
    const char* right;
    int order;
};

class StringOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(StringOrder, EveryOperatorAndOperandKindAgrees) {
    const OrderCase& c = GetParam();
    String left(c.left);
    String right(c.right);
    std::u16string right16(c.right, c.right + strlen(c.right));
    std::wstring right32(c.right, c.right + strlen(c.right));

    auto check = [&](auto operand) {
        EXPECT_EQ(left == operand, c.order == 0);
        EXPECT_EQ(left != operand, c.order != 0);
        EXPECT_EQ(left < operand, c.order < 0);
        EXPECT_EQ(left <= operand, c.order <= 0);
        EXPECT_EQ(left > operand, c.order > 0);
        EXPECT_EQ(left >= operand, c.order >= 0);
    };
    check(right);
    check(c.right);
    check(right16.c_str());
    check(right32.c_str());

    // Text on the left: the mirrored result.
    auto checkMirrored = [&](auto operand) {
        EXPECT_EQ(operand == left, c.order == 0);
        EXPECT_EQ(operand != left, c.order != 0);
        EXPECT_EQ(operand < left, c.order > 0);
        EXPECT_EQ(operand <= left, c.order >= 0);
        EXPECT_EQ(operand > left, c.order < 0);
        EXPECT_EQ(operand >= left, c.order <= 0);
    };
    checkMirrored(c.right);
    checkMirrored(right16.c_str());
    checkMirrored(right32.c_str());
}

INSTANTIATE_TEST_SUITE_P(LengthFirstThenUnsignedBytes, StringOrder,
                         testing::Values(OrderCase{"b", "aa", -1}, OrderCase{"z", "aa", -1},
                                         OrderCase{"ab", "ac", -1}, OrderCase{"", "a", -1},
                                         OrderCase{"a", "a", 0}, OrderCase{"", "", 0},
                                         OrderCase{"\xC3\xA9", "az", 1}, OrderCase{"aa", "b", 1}));

TEST(StringOrderNull, NullTextComparesAsEmpty) {
    String empty;
    String a("a");
    EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
    EXPECT_TRUE(a > static_cast<const char*>(nullptr));
    EXPECT_TRUE(static_cast<const char*>(nullptr) < a);
}

TEST(StringOrderNull, LengthUsesSizeNotTheFirstNul) {
    EXPECT_TRUE(String("a\0b", 3) != String("a"));
    EXPECT_TRUE(String("a\0b", 3) > String("zz"));
    EXPECT_TRUE(String("a\0b", 3) < String("a\0c", 3));
}

// Three lines "ab", "cd", "ef".
class StringCursorLines : public testing::Test {
protected:
    const char* m_text = "ab\ncd\nef";
    StringCursor at(size_t offset) const {
        return StringCursor(0, 0, m_text, m_text + strlen(m_text), m_text + offset);
    }
};

TEST_F(StringCursorLines, GetLineGivesTheWholeLineOfTheCursor) {
    String line;
    at(4).getLine(line);
    EXPECT_EQ(bytesOf(line), "cd");
    at(0).getLine(line);
    EXPECT_EQ(bytesOf(line), "ab");
    at(7).getLine(line);
    EXPECT_EQ(bytesOf(line), "ef");
    // On a line feed the search starts after it: its own line, the feed and the next line.
    at(2).getLine(line);
    EXPECT_EQ(bytesOf(line), "ab\ncd");

    StringCursor none = at(4);
    none.clear();
    EXPECT_EQ(none.m_begin, m_text);
    EXPECT_EQ(none.m_position, nullptr);
    none.getLine(line);
    EXPECT_EQ(line.m_size, 1u);
}

TEST(StringCursor, GetLineKeepsCarriageReturns) {
    const char* text = "a\r\nb";
    String line;
    StringCursor(0, 0, text, text + 4, text).getLine(line);
    EXPECT_EQ(bytesOf(line), "a\r");
}

TEST(StringCursor, UnderlinedTokenMarksTheTokenUnderTheLine) {
    const char* text = "first\nx = foo(1;";
    const char* lineStart = text + 6;
    const char* end = text + strlen(text);
    StringCursor from(1, 0, text, end, lineStart);
    StringCursor at(1, 4, text, end, lineStart + 4);
    String out("stale");

    from.getUnderlinedToken(at, String("foo"), out);
    EXPECT_EQ(bytesOf(out), "    ^~~");
    from.getUnderlinedToken(at, String(), out);
    EXPECT_EQ(bytesOf(out), "    ^");
    // A cursor that is not before the token gives nothing.
    at.getUnderlinedToken(from, String("foo"), out);
    EXPECT_EQ(out.m_size, 1u);
    StringCursor().getUnderlinedToken(at, String("foo"), out);
    EXPECT_EQ(out.m_size, 1u);
}

TEST(StringCursor, ConstructorsSetTheFieldsInOrder) {
    const char* text = "abc";
    StringCursor c(3, 7, text, text + 3, text + 1);
    EXPECT_EQ(c.m_line, 3u);
    EXPECT_EQ(c.m_column, 7u);
    EXPECT_EQ(c.m_begin, text);
    EXPECT_EQ(c.m_end, text + 3);
    EXPECT_EQ(c.m_position, text + 1);
    StringCursor z;
    EXPECT_EQ(z.m_line, 0u);
    EXPECT_EQ(z.m_begin, nullptr);
    EXPECT_EQ(z.m_position, nullptr);
}
