/*
 * Checks the low-level text scanning that turns views, given as a pointer and a length, into
 * integers, floating-point values, tokens and quoted pieces. Integer conversion is driven by one
 * table that feeds the signed and unsigned converters alike, and the per-type parsers are checked
 * for how they narrow the result. The splitters are run through helpers that drain a cursor into a
 * vector and compare its size with the matching count function. The tests share no state beyond
 * the constant table, so they can run in any order.
 */
#include "qor_textScan.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

struct IntegerCase {
    const char* m_text;
    // Clamped to the signed range: 9223372036854775808 gives INT64_MAX, and one below the minimum
    // gives INT64_MIN.
    int64_t m_signed;
    // A minus sign wraps modulo 2^64, so -1 gives UINT64_MAX. A magnitude that does not fit in 64
    // bits gives UINT64_MAX with or without the sign.
    uint64_t m_unsigned;
    // Characters consumed, counting leading white space and the sign: four blanks and "-42" make
    // 7. It is 0 when no digit was found, and 1 for "0x" or "08", where only the zero counts.
    // Digits that overflow are still consumed.
    size_t m_used;
};

// The C23 base-0 rule, including the "0b" prefix glibc 2.36 lacks.
const IntegerCase INTEGER_CASES[] = {
    {"0x1F", 31, 31, 4},
    {"0b101", 5, 5, 5},
    {"0B11", 3, 3, 4},
    {"010", 8, 8, 3},
    {"08", 0, 0, 1},
    {"12abc", 12, 12, 2},
    {"abc", 0, 0, 0},
    {"", 0, 0, 0},
    {"  \t\n-42", -42, (uint64_t)-42, 7},
    {"+7", 7, 7, 2},
    {"-", 0, 0, 0},
    {"0x", 0, 0, 1},
    {"0xg", 0, 0, 1},
    {"0b2", 0, 0, 1},
    {"-0x10", -16, (uint64_t)-16, 5},
    {"-1", -1, UINT64_MAX, 2},
    {"9223372036854775807", INT64_MAX, 9223372036854775807ull, 19},
    {"9223372036854775808", INT64_MAX, 9223372036854775808ull, 19},
    {"-9223372036854775808", INT64_MIN, 9223372036854775808ull, 20},
    {"-9223372036854775809", INT64_MIN, 9223372036854775807ull, 20},
    {"18446744073709551615", INT64_MAX, UINT64_MAX, 20},
    {"18446744073709551616", INT64_MAX, UINT64_MAX, 20},
    {"-18446744073709551616", INT64_MIN, UINT64_MAX, 21},
    {"0xffffffffffffffff", INT64_MAX, UINT64_MAX, 18},
    {"0xFFFFFFFF", 4294967295ll, 4294967295ull, 10},
    {"\t1\t2", 1, 1, 2},
};

} // namespace

TEST(TextScan, BaseZeroIntegersFollowTheC23Rule)
{
    for (const IntegerCase& c : INTEGER_CASES) {
        SCOPED_TRACE(c.m_text);
        // No case consumes 99 characters, so a count the converter failed to write would be
        // noticed.
        size_t usedSigned = 99;
        size_t usedUnsigned = 99;
        EXPECT_EQ(c.m_signed, qor_convertTextToInt64(c.m_text, strlen(c.m_text), &usedSigned));
        EXPECT_EQ(c.m_unsigned, qor_convertTextToUInt64(c.m_text, strlen(c.m_text), &usedUnsigned));
        EXPECT_EQ(c.m_used, usedSigned);
        EXPECT_EQ(c.m_used, usedUnsigned);
        // The call with the text alone must agree with the one given an explicit length.
        EXPECT_EQ(c.m_signed, qor_convertTextToInt64(c.m_text));
    }
}

TEST(TextScan, ConvertersStopAtTheViewEnd)
{
    // No NUL after the view: the digits beyond it must not be read.
    const char text[] = {'1', '2', '3'};
    EXPECT_EQ(12, qor_convertTextToInt64(text, 2));
    EXPECT_EQ(0u, qor_convertTextToUInt64(text, 0));
    const char prefix[] = {'0', 'x', '5'};
    // The 5 lies just past the view. Reading it would give 5, while the two visible characters are
    // a zero and an unfinished prefix.
    EXPECT_EQ(0, qor_convertTextToInt64(prefix, 2));
}

TEST(TextScan, Int64PatternKeepsPrefixedBits)
{
    // The plain signed converter clamps this same text to INT64_MAX. The pattern form takes the 64
    // prefixed bits as they are, while decimal text, as in the fourth check, is still clamped.
    EXPECT_EQ(-1, qor_convertTextToInt64Pattern("0xffffffffffffffff", 18));
    EXPECT_EQ(INT64_MIN, qor_convertTextToInt64Pattern("0x8000000000000000", 18));
    EXPECT_EQ(-1, qor_convertTextToInt64Pattern("0b1111111111111111111111111111111111111111111111111111111111111111", 66));
    EXPECT_EQ(INT64_MAX, qor_convertTextToInt64Pattern("9223372036854775808", 19));
    EXPECT_EQ(-5, qor_convertTextToInt64Pattern("-5", 2));
}

TEST(TextScan, KindTableFormatsAndKeepsLowBits)
{
    struct FormatCase {
        std::string m_text;
        std::string m_expected;
    };
    // The kind is picked from the argument's type, which is why the literals below are cast. The
    // text is copied out before the local string is destroyed.
    auto format = [](auto value, bool_t hex) {
        qor::String out;
        qor::TextKind<decltype(value)>::format(value, hex, out);
        return std::string(out.m_data);
    };
    EXPECT_EQ("-1", format((int8_t)-1, 0));
    // Narrow values are widened to 32 bits and written in upper case, so an int8_t of -1 shows
    // eight digits. The 64-bit kinds use lower case.
    EXPECT_EQ("0xFFFFFFFF", format((int8_t)-1, 1));
    EXPECT_EQ("255", format((uint8_t)255, 0));
    EXPECT_EQ("0xff", format((uint64_t)255, 1));
    EXPECT_EQ("0xffffffffffffffff", format((int64_t)-1, 1));
    EXPECT_EQ("-9223372036854775808", format((int64_t)INT64_MIN, 0));
    EXPECT_EQ("18446744073709551615", format((uint64_t)UINT64_MAX, 0));

    // Narrow kinds keep the low bits instead of clamping: 200 - 256 = -56 and 300 - 256 = 44.
    EXPECT_EQ(-56, qor::TextKind<int8_t>::parse("200", 3));
    EXPECT_EQ(44, qor::TextKind<int8_t>::parse("300", 3));
    EXPECT_EQ(65535, qor::TextKind<uint16_t>::parse("-1", 2));
    EXPECT_EQ(4294967295u, qor::TextKind<uint32_t>::parse("-1", 2));
    EXPECT_EQ(-1, qor::TextKind<int32_t>::parse("0xFFFFFFFF", 10));
    EXPECT_EQ(-1, qor::TextKind<int64_t>::parse("0xffffffffffffffff", 18));
    EXPECT_EQ(16.0, qor::TextKind<double>::parse("0x10", 4));
    // The upper-case prefix is not taken as hexadecimal here, so only the zero counts. The words
    // nan and inf also read as 0.
    EXPECT_EQ(0.0, qor::TextKind<double>::parse("0X10", 4));
    EXPECT_EQ(1500.0, qor::TextKind<double>::parse("1.5e3", 5));
    EXPECT_EQ(-0.25, qor::TextKind<double>::parse("-.25", 4));
    EXPECT_EQ(0.0, qor::TextKind<double>::parse("nan", 3));
    EXPECT_EQ(0.0f, qor::TextKind<float>::parse("inf", 3));
}

namespace {

std::vector<std::string> tokensOf(const std::string& text, bool_t comma)
{
    std::vector<std::string> tokens;
    const char* cursor = text.data();
    const char* token;
    size_t length;
    // Each call moves the cursor past one token and returns false when none is left. The token
    // points into the text, so it is copied.
    while (qor_nextTextToken(cursor, text.data() + text.size(), comma, &token, &length))
        tokens.emplace_back(token, length);
    EXPECT_EQ(tokens.size(), qor_countTextTokens(text.data(), text.size(), comma));
    return tokens;
}

std::vector<std::string> quotedOf(const std::string& text, bool_t escapes)
{
    std::vector<std::string> pieces;
    const char* cursor = text.data();
    const char* piece;
    size_t length;
    while (qor_nextQuotedText(cursor, text.data() + text.size(), escapes, &piece, &length))
        pieces.emplace_back(piece, length);
    // Counting and scanning must agree on every input, including unclosed quotes.
    EXPECT_EQ(pieces.size(), qor_countQuotedTexts(text.data(), text.size(), escapes));
    return pieces;
}

} // namespace

TEST(TextScan, TokenSplitterSeparators)
{
    typedef std::vector<std::string> Tokens;
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((Tokens{"1", "2", "3"}), tokensOf("  1 2\r\n  3", 0));
    // A tab does not separate tokens; spaces, carriage returns and line feeds do.
    EXPECT_EQ((Tokens{"1\t2"}), tokensOf("1\t2", 0));
    EXPECT_EQ((Tokens{"1,", "2"}), tokensOf("1, 2", 0));
    // Neighbouring separators collapse, so no empty token appears between the commas or after a
    // trailing one.
    EXPECT_EQ((Tokens{"1", "2"}), tokensOf("1,,2", 1));
    EXPECT_EQ((Tokens{"1", "2"}), tokensOf("1, 2,", 1));
    EXPECT_EQ(Tokens{}, tokensOf(" \n\r ", 1));
    EXPECT_EQ(Tokens{}, tokensOf("", 0));
}

TEST(TextScan, QuotedScannerWithAndWithoutEscapes)
{
    typedef std::vector<std::string> Pieces;
    EXPECT_EQ((Pieces{"a", "b"}), quotedOf(" \"a\"\n  \"b\" ", 0));
    EXPECT_EQ((Pieces{"a", "b"}), quotedOf("\"a\"\"b\"", 0));
    EXPECT_EQ((Pieces{"a"}), quotedOf("\"a\" \"unclosed", 0));
    // Without escapes the backslash is ordinary text and the quote after it closes the piece.
    EXPECT_EQ((Pieces{"a\\"}), quotedOf("\"a\\\"", 0));
    EXPECT_EQ((Pieces{"a\\\"b"}), quotedOf("\"a\\\"b\"", 1));
    // An escaped quote outside a piece does not open one.
    EXPECT_EQ((Pieces{"x"}), quotedOf("\\\"skipped \"x\"", 1));
    // The second backslash is itself escaped, so the quote after it closes the piece. Escapes are
    // skipped over but left undecoded.
    EXPECT_EQ((Pieces{"a\\\\"}), quotedOf("\"a\\\\\"", 1));
    EXPECT_EQ(Pieces{}, quotedOf("\"", 1));
}

TEST(TextScan, TokenCopyHoldsLongTokensWhole)
{
    std::string longToken(100000, '7');
    qor::TextTokenCopy copy(longToken.data(), longToken.size());
    EXPECT_EQ(longToken.size(), strlen(copy.c_str()));
    // A shorter token replaces the long one, so the terminator has to move up to the new end.
    copy.assign("12", 2);
    EXPECT_STREQ("12", copy.c_str());
    copy.assign("", 0);
    EXPECT_STREQ("", copy.c_str());
}
