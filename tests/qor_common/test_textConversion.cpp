/*
 * Checks the conversions between text and other forms: code points and UTF-8, doubles and decimal
 * text, and argument vectors and string arrays. Most tests walk a local table of cases, call one
 * conversion for each row and print the row's input when it fails. Output variables are often
 * filled with a marker first, so that a conversion that writes nothing can be told from one that
 * writes the expected value. The two number directions also meet: text written from a double is
 * parsed again and compared with the double.
 */
#include "qor_array.h"
#include "qor_string.h"
#include "qor_textConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace textConversionTests {

namespace {

// Copies by the stored length and not up to a terminator, so a wrong length shows up as a
// difference in the comparison.
std::string text(const qor::String& s)
{
    return std::string(s.m_data, s.getLength());
}

std::string characters(double value, unsigned int decimals)
{
    // The longest text among the cases has 13 characters, such as "-2.147484e+09", so 64 bytes
    // never cut a result here; truncation is tested separately with a smaller buffer.
    char buffer[64];
    qor_convertDoubleToCharacters(buffer, sizeof(buffer), value, decimals);
    return buffer;
}

} // namespace

TEST(TextConversion, Unicode32ToUTF8)
{
    // Four bytes are always compared: the ones a shorter sequence does not need must be zero. 0xE9
    // gives 0xC0 | 3 and 0x80 | 0x29, thus C3 A9 and two zeros. The surrogate 0xD800 is encoded
    // like any other three-byte value, while 0x110000, one past the last code point, gives four
    // zeros.
    struct Case {
        char32_t value;
        std::vector<int> bytes;
    } cases[] = {
        {0x41, {0x41, 0, 0, 0}},
        {0xE9, {0xC3, 0xA9, 0, 0}},
        {0x20AC, {0xE2, 0x82, 0xAC, 0}},
        {0xD800, {0xED, 0xA0, 0x80, 0}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0x110000, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The marker 0xEE proves that the zeros in the expected bytes were written by the
        // conversion.
        unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        qor_convertUnicode32ToUTF8(c.value, out);
        EXPECT_EQ(c.bytes, std::vector<int>(out, out + 4)) << std::hex << c.value;
    }
}

TEST(TextConversion, UTF8ToUnicode32)
{
    struct Case {
        const char* bytes;
        char32_t value;
    } cases[] = {
        {"A", 0x41}, {"\xC3\xA9", 0xE9}, {"\xE2\x82\xAC", 0x20AC}, {"\xF0\x9F\x98\x80", 0x1F600},
        {"\x80", 0x7777}, {"\xF8\x80\x80\x80", 0x7777},  // cannot start a character: untouched
    };
    for (const Case& c : cases) {
        // The marker equals the expected value of the two malformed rows, which therefore pass
        // only if the output is left alone.
        char32_t value = 0x7777;
        qor_convertUTF8ToUnicode32(reinterpret_cast<unsigned char*>(const_cast<char*>(c.bytes)), &value);
        EXPECT_EQ(c.value, value) << c.bytes;
    }
}

TEST(TextConversion, StringToDouble)
{
    // Parsing stops at the first character that does not fit, so "  -12.5e2xyz" reads as -12.5 *
    // 100. An exponent without digits ("7e", "7e+", "7e-x") is ignored. Blanks and a tab are
    // skipped in front, a newline is not, and a second sign ends the number before any digit,
    // which gives 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"  -12.5e2xyz", -1250.0}, {"2.5E-1", 0.25}, {"7e", 7.0},   {"7e+", 7.0},  {"7e-x", 7.0},
        {".5", 0.5},               {"abc", 0.0},     {"\t+3", 3.0}, {"42", 42.0},  {"1.5", 1.5},
        {"+-1", 0.0},              {"\n1", 0.0},     {"3E2", 300.0}, {"0.125", 0.125},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, qor_convertStringToDouble(c.text)) << c.text;

    // A lone sign gives negative zero. Since 0.0 == -0.0, the comparison alone would not notice
    // the sign, hence the signbit check.
    const double minusZero = qor_convertStringToDouble("-");
    EXPECT_EQ(0.0, minusZero);
    EXPECT_TRUE(std::signbit(minusZero));

    // The scale is built 1e50, then 1e8, then 10 at a time: written text reads back by these steps.
    const double scale308 = ((((((1.0 * 1e50) * 1e50) * 1e50) * 1e50) * 1e50) * 1e50) * 1e8;
    // The comparison is exact, so the parser's scale must come from the same multiplications in
    // the same order; another order could differ in the last bits.
    EXPECT_EQ(scale308, qor_convertStringToDouble("1e308"));
    EXPECT_EQ(1.0 / scale308, qor_convertStringToDouble("1e-308"));
    EXPECT_EQ(qor_convertStringToDouble("1e308"), qor_convertStringToDouble("1e400"));
}

TEST(TextConversion, StringToDoubleAppliesLongExponents)
{
    // Exponents past 308 are applied, not cut: 1e-310 is subnormal, 0.001e310 is finite.
    const double tiny = qor_convertStringToDouble("1e-310");
    // A positive result below the smallest normal double must be subnormal. The tolerance of
    // 1e-322 is about twenty steps of the subnormal range.
    EXPECT_GT(tiny, 0.0);
    EXPECT_LT(tiny, std::numeric_limits<double>::min());
    EXPECT_NEAR(1e-310, tiny, 1e-322);
    EXPECT_EQ(0.0, qor_convertStringToDouble("1e-400"));
    EXPECT_NEAR(1e307, qor_convertStringToDouble("0.001e310"), 1e294);
    EXPECT_NEAR(-1e307, qor_convertStringToDouble("-0.001e310"), 1e294);
    EXPECT_TRUE(std::isinf(qor_convertStringToDouble("5e400")));

    // Exponents of ten digits and more saturate: 4294967298 must not wrap to 2.
    EXPECT_EQ(qor_convertStringToDouble("1e308"), qor_convertStringToDouble("1e4294967298"));
    // Cut to 32 bits, this exponent would be -2 and the result 0.01 instead of 0.
    EXPECT_EQ(0.0, qor_convertStringToDouble("1e-4294967298"));
    EXPECT_EQ(0.0, qor_convertStringToDouble("1e-99999999999999999999"));
    // A zero mantissa must stay zero: multiplied by an infinite scale it would become NaN, which
    // fails this comparison.
    EXPECT_EQ(0.0, qor_convertStringToDouble("0e99999999999"));
}

TEST(TextConversion, DoubleToCharacters)
{
    // A whole value is written without decimals, yet 2.999 rounded to two decimals keeps them as
    // "3.00". With no decimals, ties go to the even number: 2.5 gives 2 and 3.5 gives 4. Plain
    // notation reaches up to 2147483647; from 2147483648 on, the text is exponential with six
    // decimals, whatever number was asked for.
    struct Case {
        double value;
        unsigned int decimals;
        const char* text;
    } cases[] = {
        {1.05, 2, "1.05"},   {2.999, 2, "3.00"},  {3.0, 2, "3"},      {-0.25, 2, "-0.25"},
        {0.0, 2, "0"},       {-0.0, 2, "0"},      {2.5, 0, "2"},      {3.5, 0, "4"},
        {2.6, 0, "3"},       {-2.5, 0, "-2"},     {-3.5, 0, "-4"},    {0.25, 1, "0.2"},
        {0.05, 1, "0.1"},    {0.95, 1, "1.0"},    {1.5, 9, "1.500000000"},
        {0.5, 12, "0.500000000"},  // at most 9 decimals
        {2147483647.0, 3, "2147483647"},
        {2147483646.75, 1, "2147483646.8"},
        {2147483648.0, 3, "2.147484e+09"},
        {-2147483648.5, 3, "-2.147484e+09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, characters(c.value, c.decimals)) << c.value << " with " << c.decimals;

    // Infinity and NaN ignore the number of decimals, and NaN loses its sign.
    EXPECT_EQ("inf", characters(std::numeric_limits<double>::infinity(), 2));
    EXPECT_EQ("-inf", characters(-std::numeric_limits<double>::infinity(), 0));
    EXPECT_EQ("nan", characters(std::numeric_limits<double>::quiet_NaN(), 2));
    EXPECT_EQ("nan", characters(-std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_EQ("1.797693e+308", characters(std::numeric_limits<double>::max(), 9));

    // The buffer's capacity is respected.
    char small[4] = {'x', 'x', 'x', 'x'};
    // A capacity of 4 leaves room for three characters and the terminator, so "1234.5" is cut to
    // "123".
    qor_convertDoubleToCharacters(small, sizeof(small), 1234.5, 1);
    EXPECT_STREQ("123", small);
}

TEST(TextConversion, DoubleToString)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.100000000"}, {1e10, "1.000000e+10"}, {-3e12, "-3.000000e+12"},
        {std::numeric_limits<double>::infinity(), "inf"}, {std::nan(""), "nan"}, {-7.0, "-7"},
    };
    for (const Case& c : cases) {
        // The old content shows that the conversion replaces the string and does not append to it.
        qor::String out("old");
        qor_convertDoubleToString(c.value, out);
        EXPECT_EQ(c.text, text(out)) << c.value;
    }
    qor::String out;
    qor_convertDoubleToStringPrec(3.14159, out, 3);
    EXPECT_EQ("3.142", text(out));

    // What is written reads back to the value, up to the last bits of the digit sum.
    for (double value : {0.5, -1.25, 1234.875, 0.001953125, 2147483646.5}) {
        // The values have at most nine decimals, so the text loses nothing: 0.001953125 is exactly
        // 2^-9.
        qor_convertDoubleToString(value, out);
        EXPECT_DOUBLE_EQ(value, qor_convertStringToDouble(out.m_data)) << text(out);
    }
}

TEST(TextConversion, ArrayOfStrings)
{
    qor::Array<qor::String> arguments;
    arguments.pushBack(qor::String("first"));
    char prog[] = "prog";
    char option[] = "--output";
    char file[] = "a.png";
    char* argv[] = {prog, option, file};
    // The array already holds one element, so three arguments make four: the conversion appends
    // and does not clear.
    qor_getArrayOfStrings(3, argv, arguments);
    ASSERT_EQ(4u, arguments.getSize());
    EXPECT_EQ("first", text(arguments.getData()[0]));
    EXPECT_EQ("prog", text(arguments.getData()[1]));
    EXPECT_EQ("a.png", text(arguments.getData()[3]));

    // The wide overload stores UTF-8: U+00E9 becomes the two bytes C3 A9.
    wchar_t wideName[] = L"caf\u00e9";
    wchar_t* wideArgv[] = {wideName};
    qor_getArrayOfStrings(1, wideArgv, arguments);
    ASSERT_EQ(5u, arguments.getSize());
    EXPECT_EQ("caf\xC3\xA9", text(arguments.getData()[4]));
}

} // namespace textConversionTests
