#include "qor_array.h"
#include "qor_string.h"
#include "qor_wrappedString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename Unit>
std::vector<long> elements(const qor::Array<Unit>& array)
{
    std::vector<long> out;
    for (unsigned long i = 0; i < array.getSize(); ++i)
        out.push_back(static_cast<long>(array.getData()[i]));
    return out;
}

} // namespace

TEST(WrappedString, Construction)
{
    const qor::WrappedString empty;
    EXPECT_EQ(nullptr, empty.m_data);
    EXPECT_EQ(0u, empty.m_length);
    EXPECT_TRUE(empty == "");

    const char* source = "abc";
    const qor::WrappedString whole(source, 0);
    EXPECT_EQ(3u, whole.m_length);
    qor::WrappedString assigned;
    assigned = "hello";
    EXPECT_EQ(5u, assigned.m_length);
    assigned = whole;
    EXPECT_EQ(source, assigned.m_data);

    qor::WrappedString bound;
    bound.bindData(source, 0);  // no NUL rule here
    EXPECT_EQ(0u, bound.m_length);

    const qor::String string("text");
    const qor::WrappedString view = string.getWrapped();
    EXPECT_EQ(string.m_data, view.m_data);
    EXPECT_EQ(4u, view.m_length);
    EXPECT_TRUE(qor::String(view) == "text");
}

TEST(WrappedString, ComparisonsOrderByLengthThenBytes)
{
    const char* abc = "abc";
    const qor::WrappedString ab(abc, 2);
    EXPECT_TRUE(ab == "ab");
    EXPECT_FALSE(ab == "abc");
    EXPECT_TRUE(ab != "abc");
    EXPECT_TRUE(ab < "abc");

    const qor::WrappedString b("b", 1);
    const qor::WrappedString aa("aa", 2);
    EXPECT_TRUE(b < aa);
    EXPECT_TRUE(b <= aa);
    EXPECT_TRUE(aa > b);
    EXPECT_TRUE(aa >= b);
    EXPECT_FALSE(b >= aa);
    EXPECT_TRUE(qor::WrappedString("ac", 2) > "ab");
    EXPECT_TRUE(qor::WrappedString("\xC3\xA9", 2) > "az");  // bytes compare unsigned

    // Text on the left swaps the operands.
    EXPECT_TRUE("aa" > b);
    EXPECT_TRUE("b" < aa);
    EXPECT_TRUE("ab" == ab);
    EXPECT_TRUE(u"ab" == ab);
    EXPECT_TRUE(L"ab" == ab);
    EXPECT_TRUE(u"\u00e9" == qor::WrappedString("\xC3\xA9", 2));
    EXPECT_TRUE(L"\u20ac" == qor::WrappedString("\xE2\x82\xAC", 3));
    EXPECT_TRUE(ab < u"abc");
    EXPECT_TRUE(L"zz" > ab);
    EXPECT_TRUE(L"a" < ab);
    EXPECT_TRUE(ab <= L"ab");
}

TEST(WrappedString, ConvertToUnicode)
{
    const char* list = "abc,def";
    qor::Array<wchar_t> wide;
    qor::WrappedString(list, 3).convertToUnicode32(wide);
    EXPECT_EQ((std::vector<long>{'a', 'b', 'c', 0}), elements(wide));

    const char emoji[] = "\xF0\x9F\x98\x80";
    qor::Array<char16_t> units;
    const char16* data16 = qor::WrappedString(emoji, 4).convertToUnicode16(units);
    EXPECT_EQ(units.getData(), data16);
    EXPECT_EQ((std::vector<long>{0xF600, 0}), elements(units));
    const char32* data32 = qor::WrappedString(emoji, 4).convertToUnicode32(wide);
    EXPECT_EQ(wide.getData(), data32);
    EXPECT_EQ((std::vector<long>{0x1F600, 0}), elements(wide));

    // The walk stops at a NUL inside the view.
    const char withNul[] = {'a', 0, 'b'};
    qor::WrappedString(withNul, 3).convertToUnicode32(wide);
    EXPECT_EQ((std::vector<long>{'a', 0}), elements(wide));

    qor::WrappedString().convertToUnicode16(units);
    EXPECT_EQ((std::vector<long>{0}), elements(units));
}

TEST(WrappedString, ConvertInvalidTextStaysInsideTheView)
{
    // A stray continuation byte, then a three-byte lead cut short by the end of the view: the
    // bytes after the view ("\x82\xAC") must not be read into the character.
    const char text[] = "\x80" "a\xE2\x82\xAC";
    qor::Array<wchar_t> wide;
    qor::WrappedString(text, 3).convertToUnicode32(wide);
    const std::vector<long> decoded = elements(wide);
    ASSERT_EQ(4u, decoded.size());
    EXPECT_EQ('a', decoded[1]);
    EXPECT_NE(0x20AC, decoded[2]);
    EXPECT_EQ(0, decoded[3]);

    qor::Array<char16_t> units;
    qor::WrappedString(text, 3).convertToUnicode16(units);
    EXPECT_EQ(4u, units.getSize());
}
