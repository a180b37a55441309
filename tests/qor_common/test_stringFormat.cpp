/*
 * Checks printf-style formatting into qor::String from narrow and wide format strings, and the
 * layout of two time stamps. Results are copied into std::string before they are compared. Outputs
 * passed by reference start with old text in most checks, which tells replacing from appending and
 * shows when a failed call leaves the text alone.
 */
#include "qor_string.h"
#include "qor_textConversion.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <regex>
#include <string>

namespace stringFormatTests {

namespace {

std::string text(const qor::String& s)
{
    // Passing the length keeps bytes behind an inner NUL in the comparison.
    return std::string(s.m_data, s.getLength());
}

// Measures, then formats with the same list: the measuring must not consume it.
std::string measureThenFormat(int* measured, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    *measured = _vscprintf(format, args);
    qor::String out;
    qor::String::newArgList(out, format, args);
    va_end(args);
    return text(out);
}

} // namespace

TEST(StringFormat, NewFormatted)
{
    EXPECT_EQ("42", text(qor::String::newFormatted("%d", 42)));
    EXPECT_EQ("", text(qor::String::newFormatted("%s", "")));
    EXPECT_EQ("x=1.50 y=-3 s=h\xC3\xA9", text(qor::String::newFormatted("x=%.2f y=%d s=%s", 1.5, -3, "h\xC3\xA9")));

    qor::String out("old");
    qor::String::newFormatted(out, "%s-%u", "a", 7u);
    EXPECT_EQ("a-7", text(out));

    // Longer than the inline buffer and than any fixed first guess.
    const std::string longText(5000, 'z');
    EXPECT_EQ("[" + longText + "]", text(qor::String::newFormatted("[%s]", longText.c_str())));

    int measured = 0;
    EXPECT_EQ("ab 12", measureThenFormat(&measured, "%s %d", "ab", 12));
    // The count for "ab 12" leaves out the terminating NUL.
    EXPECT_EQ(5, measured);
}

TEST(StringFormat, NewFormattedWide)
{
    EXPECT_EQ("42 abc", text(qor::String::newFormatted(L"%d %ls", 42, L"abc")));

    qor::String out("old");
    qor::String::newFormatted(out, L"");
    EXPECT_EQ("", text(out));

    // 3000 characters do not fit the first two buffers (1024, 2048) but fit the third.
    const std::wstring wide(3000, L'w');
    const qor::String formatted = qor::String::newFormatted(L"%ls", wide.c_str());
    EXPECT_EQ(std::string(3000, 'w'), text(formatted));

    // Beyond the last attempt (524288 characters) the output stays as it was.
    const std::wstring huge(600000, L'h');
    qor::String kept("kept");
    qor::String::newFormatted(kept, L"%ls", huge.c_str());
    EXPECT_EQ("kept", text(kept));
    // The returning overload has no earlier text to keep, so the same failure shows up as an empty
    // string.
    EXPECT_EQ("", text(qor::String::newFormatted(L"%ls", huge.c_str())));
}

TEST(StringFormat, TimeStamps)
{
    qor::String stamp;
    qor_getCurrentTimeString(stamp);
    const std::regex stampShape("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{2})Z$");
    std::smatch fields;
    const std::string stampText = text(stamp);
    // This must stop the test on a mismatch: the fields would stay empty and std::stoi throws on
    // empty text.
    ASSERT_TRUE(std::regex_match(stampText, fields, stampShape)) << stampText;
    // The lower bound needs a machine whose clock is set to 2024 or later.
    EXPECT_GE(std::stoi(fields[1]), 2024);
    EXPECT_GE(std::stoi(fields[2]), 1);
    EXPECT_LE(std::stoi(fields[2]), 12);
    EXPECT_GE(std::stoi(fields[3]), 1);
    EXPECT_LE(std::stoi(fields[3]), 31);
    EXPECT_LE(std::stoi(fields[4]), 23);
    EXPECT_LE(std::stoi(fields[5]), 59);
    // 60 is allowed because UTC can insert a leap second.
    EXPECT_LE(std::stoi(fields[6]), 60);

    qor::String digest;
    qor_getCurrentTimeStringDigest(digest);
    const std::string digestText = text(digest);
    EXPECT_TRUE(std::regex_match(digestText, std::regex("^_\\d{4}-\\d{2}-\\d{2}_\\d{8}$"))) << digestText;
}

} // namespace stringFormatTests
