// qor::String UTF-16/UTF-32 input and output, character walks, case, type names.
#include "qor_array.h"
#include "qor_string.h"
#include "test_stringSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using qor::Array;
using qor::String;

namespace {

// Collects the units up to and including the final 0, so expected lists must end in 0 as well. The
// data must be zero-terminated. Widening to long lets both overloads compare against the same kind
// of list.
std::vector<long> unitsOf(const char16* data) {
    std::vector<long> units;
    do {
        units.push_back(*data);
    } while (*data++ != 0);
    return units;
}

std::vector<long> unitsOf(const char32* data) {
    std::vector<long> units;
    do {
        units.push_back(*data);
    } while (*data++ != 0);
    return units;
}

} // namespace

// ---- encoding

struct EncodeCase {
    // Wide enough for 16-bit and 32-bit values and for the negative case.
    long value;
    const char* bytes;
};

TEST(StringUnicodeEncode, UTF16UnitsTakeOneToThreeBytesEach) {
    const EncodeCase cases[] = {
        {0x41, "A"},          {0x7F, "\x7F"},         {0x80, "\xC2\x80"},         {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"}, {0x20AC, "\xE2\x82\xAC"}, {0xFFFF, "\xEF\xBF\xBF"},
        // A surrogate gets its own three bytes.
        {0xD83D, "\xED\xA0\xBD"},
    };
    // The rows sit on the edges of the encoded lengths: 0x7F is the last value with one byte, 0x80
    // the first with two, 0x7FF the last with two and 0x800 the first with three.
    for (const EncodeCase& c : cases) {
        String s("x");
        s.pushBackUnicode16Character(static_cast<char16>(c.value));
        EXPECT_EQ(bytesOf(s), std::string("x") + c.bytes) << std::hex << c.value;
    }
}

TEST(StringUnicodeEncode, UTF32ValuesTakeUpToFourBytesAndAbove10FFFFNothing) {
    const EncodeCase cases[] = {
        {0x41, "A"}, {0xE9, "\xC3\xA9"}, {0x20AC, "\xE2\x82\xAC"}, {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}, {0x110000, ""}, {0x7FFFFFFF, ""},
        // Not a code point: the signed comparison gives one byte with the low eight bits.
        {-2, "\xFE"},
    };
    for (const EncodeCase& c : cases) {
        String s("x");
        s.pushBackUnicode32Character(static_cast<char32>(c.value));
        EXPECT_EQ(bytesOf(s), std::string("x") + c.bytes) << std::hex << c.value;
        // 2 stands for the "x" and the NUL. For 0x110000 nothing is added, so the size stays 2.
        EXPECT_EQ(s.m_size, 2 + strlen(c.bytes));
    }
}

TEST(StringUnicodeEncode, SurrogatePairsBecomeTwoThreeByteSequences) {
    // In UTF-16 this pair means 0x1F600, but each unit is encoded alone, giving six bytes instead
    // of the four-byte form.
    const char16 pair[] = {0xD83D, 0xDE00, 0};
    String s(pair);
    EXPECT_EQ(bytesOf(s), "\xED\xA0\xBD\xED\xB8\x80");
}

TEST(StringUnicodeEncode, StringsAndSubStrings) {
    const char16 text16[] = {0x00E9, 0x0041, 0};
    String fromUtf16(text16);
    EXPECT_EQ(bytesOf(fromUtf16), "\xC3\xA9" "A");
    EXPECT_EQ(fromUtf16.m_size, 4u);

    // The value above 0x10FFFF is dropped without a replacement character, and the walk goes on to
    // 0x42.
    const char32 text32[] = {0x41, 0x110000, 0x42, 0};
    String fromUtf32;
    fromUtf32.pushBackUnicode32String(text32);
    EXPECT_EQ(bytesOf(fromUtf32), "AB");

    // A sub-string takes exactly its count: a 0 unit becomes a NUL byte.
    const char16 withZero[] = {'a', 0, 'b'};
    String sub;
    sub.pushBackUnicode16SubString(withZero, 3);
    EXPECT_EQ(bytesOf(sub), std::string("a\0b", 3));
    const char32 withZero32[] = {'c', 0, 0x20AC};
    sub.pushBackUnicode32SubString(withZero32, 3);
    // The second call appends to the three bytes already there: 3 + 1 + 1 + 3 = 8.
    EXPECT_EQ(bytesOf(sub), std::string("a\0bc\0\xE2\x82\xAC", 8));

    String untouched("keep");
    untouched.pushBackUnicode16String(nullptr);
    untouched.pushBackUnicode32String(nullptr);
    // A null pointer adds nothing even when the count is not zero.
    untouched.pushBackUnicode16SubString(nullptr, 3);
    // The cast selects the UTF-16 overload of the operator.
    untouched += static_cast<const char16*>(nullptr);
    EXPECT_EQ(bytesOf(untouched), "keep");
}

TEST(StringUnicodeEncode, LongTextGrowsTheStringOnce) {
    std::u16string text(100, u'\x20AC'); // 300 bytes
    String s("ab");
    s.pushBackUnicode16String(text.c_str());
    // 2 bytes of "ab", 100 times 3 bytes and the NUL.
    EXPECT_EQ(s.m_size, 303u);
    // Twice the 303 bytes needed: the capacity follows from the final size of the whole text.
    EXPECT_EQ(s.m_allocatedSize, 606u);
}

TEST(StringUnicodeEncode, SizeZeroStringCountsAsEmpty) {
    const char16 empty16[] = {0};
    const char16 text16[] = {'h', 'i', 0};

    String s("abc");
    // After this even the NUL is no longer counted, unlike in a normal empty string, whose size is
    // 1.
    s.resize(0);
    s.pushBackUnicode16String(empty16); // returns at once: stays degenerate
    EXPECT_EQ(s.m_size, 0u);
    s.pushBackUnicode16SubString(text16, 0); // still writes the NUL
    EXPECT_EQ(s.m_size, 1u);
    EXPECT_EQ(s.m_data[0], 0);

    String t("abc");
    t.resize(0);
    t.pushBackUnicode16String(text16);
    EXPECT_EQ(bytesOf(t), "hi");
    EXPECT_EQ(t.m_size, 3u);
}

// ---- counting and positions

TEST(StringUnicodeCount, LineBreaksCountOnlyWhenNotSkipped) {
    String s("a\n\xC3\xA9");
    // Passing 1 leaves line breaks out of the count; the "\r\n" check below shows that a CR is
    // left out as well.
    EXPECT_EQ(s.getLengthInCharacters(1), 2u);
    EXPECT_EQ(s.getLengthInCharacters(0), 3u);
    EXPECT_EQ(String("\r\n").getLengthInCharacters(1), 0u);
    EXPECT_EQ(String().getLengthInCharacters(0), 0u);
    EXPECT_EQ(String("\xF0\x9F\x98\x80\xE2\x82\xAC").getLengthInCharacters(0), 2u);
    EXPECT_EQ(String("ab\0cd", 5).getLengthInCharacters(0), 2u); // ends at the first NUL
}

TEST(StringUnicodePosition, CharacterPositionsFromStartAndEnd) {
    // The accented letter fills bytes 0 and 1 and "a" is byte 2, so the length is 3.
    String s("\xC3\xA9" "a");
    struct Case {
        size_t count;
        bool_t fromEnd;
        size_t position;
    };
    // One character from the start ends at byte 2, and one from the end starts there too. Counts
    // beyond the two characters stop at the length, 3, or at 0.
    const Case cases[] = {{1, 0, 2}, {5, 0, 3}, {1, 1, 2}, {2, 1, 0}, {0, 1, 3}, {0, 0, 0}, {9, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(s.getCharacterPositionInBytes(c.count, c.fromEnd), c.position)
            << c.count << (c.fromEnd ? " from end" : "");
    }
    EXPECT_EQ(String().getCharacterPositionInBytes(0, 1), 0u);
    EXPECT_EQ(String().getCharacterPositionInBytes(3, 0), 0u);

    EXPECT_EQ(s.getPrevCharacterPositionInBytes(3), 2u);
    // Steps over both bytes of the accented letter instead of stopping between them.
    EXPECT_EQ(s.getPrevCharacterPositionInBytes(2), 0u);
    EXPECT_EQ(s.getPrevCharacterPositionInBytes(0), 0u);

    String four("a\xF0\x9F\x98\x80");
    // From the end at 5 the step goes back four bytes to the lead byte at 1.
    EXPECT_EQ(four.getPrevCharacterPositionInBytes(5), 1u);
    EXPECT_EQ(four.getCharacterPositionInBytes(1, 1), 1u);
}

// Broken UTF-8: every walk ends inside the text, counts and conversions agree, and stepping back
// always moves back.
class StringUnicodeInvalid : public testing::TestWithParam<std::string> {};

TEST_P(StringUnicodeInvalid, WalksEndAgreeAndMoveBack) {
    // The size is passed because one of the inputs has a NUL in the middle.
    String s(GetParam().c_str(), GetParam().size());
    size_t length = s.getLength();
    size_t characters = s.getLengthInCharacters(0);
    EXPECT_LE(characters, length);

    Array<char16_t> out16;
    Array<wchar_t> out32;
    s.convertToUnicode16(out16);
    s.convertToUnicode32(out32);
    // One element per character plus the final 0. Both widths give the same size because the
    // 16-bit form also uses a single unit for each character.
    EXPECT_EQ(out16.m_size, characters + 1);
    EXPECT_EQ(out32.m_size, characters + 1);
    EXPECT_EQ(out16.getData()[characters], 0);
    EXPECT_EQ(out32.getData()[characters], 0);

    // Runs two past the end, where the result must still fall before the length. The strict
    // comparison matters: a caller looping backward would never finish if a step could stay in
    // place.
    for (size_t position = 1; position <= length + 2; ++position) {
        EXPECT_LT(s.getPrevCharacterPositionInBytes(position), std::min(position, length))
            << "from " << position;
    }
    for (size_t count = 0; count <= length + 1; ++count) {
        EXPECT_LE(s.getCharacterPositionInBytes(count, 0), length);
        EXPECT_LE(s.getCharacterPositionInBytes(count, 1), length);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CutAndStrayBytes, StringUnicodeInvalid,
    testing::Values(std::string("\xC3"), std::string("a\xE2\x82"), std::string("\xF0\x9F\x98"),
                    std::string("\x80\x80\x80"), std::string("\xFF\xFE" "a"), std::string("\xE2\x82\0z", 4),
                    std::string("\xC3\xA9\xA9\xA9\xA9\xA9"), std::string("a\xF8\x88\x80\x80\x80"),
                    std::string("\xC3" "a\xE2" "b")));

TEST(StringUnicodeInvalidBytes, CutSequencesCountAsOneReplacementCharacter) {
    Array<wchar_t> out;
    String cut("a\xE2\x82");
    EXPECT_EQ(cut.getLengthInCharacters(0), 2u);
    cut.convertToUnicode32(out);
    // The lead byte asks for three bytes and only two are left; together they become one 0xFFFD,
    // not one each.
    EXPECT_EQ(unitsOf(out.getData()), (std::vector<long>{'a', 0xFFFD, 0}));

    String stray("\x80z");
    EXPECT_EQ(stray.getLengthInCharacters(0), 2u);
    stray.convertToUnicode32(out);
    // A continuation byte without a lead byte is replaced alone, and the "z" behind it survives.
    EXPECT_EQ(unitsOf(out.getData()), (std::vector<long>{0xFFFD, 'z', 0}));
    // Counting from the start stops on a byte that cannot start a character.
    EXPECT_EQ(stray.getCharacterPositionInBytes(1, 0), 0u);
    // The walk passes "a" and stays at byte 1, because 0xFF cannot start a character, although two
    // more characters were asked for.
    EXPECT_EQ(String("a\xFF" "b").getCharacterPositionInBytes(3, 0), 1u);
    // A sequence cut by an inner NUL stops at the NUL.
    EXPECT_EQ(String("\xE2\x82\0z", 4).getCharacterPositionInBytes(1, 0), 2u);
}

// ---- conversion to arrays

// The character walk as written out one character at a time: up to the first NUL or the end, the
// lead byte's table length, a sequence cut short by a NUL or the end keeping the bytes before it,
// and U+FFFD for a byte without a length or a cut sequence. The long walks over blocks of text
// must agree with it wherever the broken bytes fall.
std::vector<long> walkOneByOne(const std::string& text) {
    // Indexed by the top five bits of the lead byte: 0xE2 >> 3 is 28, which gives length 3.
    // Entries 16 to 23 are continuation bytes, and a 0 means that the byte cannot start a
    // character.
    static const int lengths[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                    0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 4, 0};
    // Indexed by the length, these keep the payload bits of the lead byte.
    static const unsigned char leadMasks[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::vector<long> values;
    size_t i = 0;
    while (i < text.size() && text[i] != 0) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lengths[lead >> 3];
        // Starting at 1 makes the walk advance even on a byte without a length, so the loop ends.
        size_t span = 1;
        while (length > 1 && span < size_t(length) && i + span < text.size() && text[i + span] != 0) ++span;
        long value = 0xFFFD;
        // Only the number of bytes is checked, not whether they are continuation bytes: 0xC3
        // followed by "a" counts as complete and gives (3 << 6) | 0x21 = 0xE1.
        if (length != 0 && span == size_t(length)) {
            value = lead & leadMasks[length];
            // Each further byte adds six bits. For E2 82 AC the value goes from 2 to 0x82 to
            // 0x20AC.
            for (size_t k = 1; k < span; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        values.push_back(value);
        i += span;
    }
    return values;
}

TEST(StringUnicodeConvert, LongWalksAgreeWithTheOneByOneWalkWhereverBrokenBytesFall) {
    // Mixes characters of one to four bytes and is longer than the largest offset below, so text
    // always remains behind the inserted bytes.
    std::string background;
    while (background.size() < 200) background += "plain ascii caf\xC3\xA9 \xE2\x82\xAC" "42 \xF0\x9F\x98\x80 line\n";
    // The empty entry covers undamaged text and, in the variant that ends at the offset, text that
    // is merely cut there.
    const std::string breaks[] = {std::string(),           std::string("\x80"),         std::string("\xFF"),
                                  std::string("\xF8\x88"),  std::string("\xC3" "a"),     std::string("\xE2\x82\0z", 4),
                                  std::string("\xC3\xA9\xA9"), std::string("\xED\xA0\xBD"), std::string("\xF0\x9F\x98")};
    // Both arrays are reused for all inputs, so a conversion must also shorten the result of a
    // longer earlier one.
    Array<char16_t> out16;
    Array<wchar_t> out32;
    for (const std::string& broken : breaks) {
        // The offset counts bytes and may itself split a character, so the inserted bytes also
        // land behind half a sequence.
        for (size_t offset = 0; offset <= 140; ++offset) {
            for (const bool atEnd : {false, true}) {
                // Broken bytes inside the text, or at its end where a sequence is cut by the end.
                std::string text = background.substr(0, offset) + broken;
                if (!atEnd) text += background.substr(offset);
                const std::vector<long> expected = walkOneByOne(text);
                const String s(text.c_str(), text.size());
                // Stopping at the first mismatch keeps the output readable: there are 9 * 141 * 2
                // = 2538 combinations.
                ASSERT_EQ(s.getLengthInCharacters(0), expected.size()) << "offset " << offset << ", end " << atEnd;
                std::vector<long> expected16;
                // The 16-bit form keeps the low 16 bits of a value, so 0x1F600 is expected as
                // 0xF600.
                for (long value : expected) expected16.push_back(value & 0xFFFF);
                expected16.push_back(0);
                std::vector<long> expected32 = expected;
                expected32.push_back(0);
                ASSERT_EQ(unitsOf(s.convertToUnicode16(out16)), expected16) << "offset " << offset << ", end " << atEnd;
                ASSERT_EQ(unitsOf(s.convertToUnicode32(out32)), expected32) << "offset " << offset << ", end " << atEnd;
                ASSERT_EQ(out32.m_size, expected.size() + 1);
            }
        }
    }
}

// An array bound to fixed-size data cannot grow: it takes as many characters as it holds, then 0.
TEST(StringUnicodeConvert, FixedSizeArrayTakesWhatItHolds) {
    const String s("abcdefghijklmnopqrstuvwxyz \xC3\xA9");
    char16_t block[5] = {9, 9, 9, 9, 9};
    Array<char16_t> fixed;
    // Only four of the five elements are bound; the fifth keeps its 9 and reveals a write past the
    // bound size.
    fixed.bindFixedSizeData(block, 4);
    // The returned pointer is the bound block itself, so the data was not moved elsewhere.
    EXPECT_EQ(s.convertToUnicode16(fixed), block);
    // Four elements hold three characters, because the last one is reserved for the 0.
    EXPECT_EQ(unitsOf(reinterpret_cast<const char16*>(block)), (std::vector<long>{'a', 'b', 'c', 0}));
    EXPECT_EQ(block[4], 9);

    Array<char16_t> empty;
    empty.bindFixedSizeData(block, 0);
    s.convertToUnicode16(empty);
    // With room for no element, not even the 0 is written, so the "a" of the conversion before is
    // still there.
    EXPECT_EQ(block[0], 'a');
}


TEST(StringUnicodeConvert, SixteenAndThirtyTwoBitArrays) {
    Array<char16_t> out16;
    Array<wchar_t> out32;

    String emoji("\xF0\x9F\x98\x80");
    // The value is cut to 16 bits instead of being split into a surrogate pair, so this character
    // does not survive the 16-bit form.
    EXPECT_EQ(unitsOf(emoji.convertToUnicode16(out16)), (std::vector<long>{0xF600, 0}));
    EXPECT_EQ(unitsOf(emoji.convertToUnicode32(out32)), (std::vector<long>{0x1F600, 0}));
    EXPECT_EQ(emoji.convertToUnicode16(out16), out16.getData());

    String mixed("a\n\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(unitsOf(mixed.convertToUnicode16(out16)), (std::vector<long>{'a', '\n', 0xE9, 0x20AC, 0}));
    EXPECT_EQ(unitsOf(mixed.convertToUnicode32(out32)), (std::vector<long>{'a', '\n', 0xE9, 0x20AC, 0}));

    String empty;
    EXPECT_EQ(unitsOf(empty.convertToUnicode16(out16)), (std::vector<long>{0}));
    EXPECT_EQ(out16.m_size, 1u);

    // Encoded surrogates decode back to their units.
    String surrogates("\xED\xA0\xBD\xED\xB8\x80");
    // Because each surrogate has its own three bytes, both units come back unchanged, unlike the
    // four-byte form above.
    EXPECT_EQ(unitsOf(surrogates.convertToUnicode16(out16)), (std::vector<long>{0xD83D, 0xDE00, 0}));
}

TEST(StringUnicodeConvert, RoundTripThroughBothWidths) {
    const char32 text32[] = {'Q', 0xE9, 0x20AC, 0x1F600, 0x10FFFF, '\n', 0};
    String s(text32);
    Array<wchar_t> out32;
    s.convertToUnicode32(out32);
    EXPECT_EQ(String(out32.getData()), s);

    // Stays at or below 0xFFFF, since larger values would lose their upper bits on the way back.
    const char16 text16[] = {'Q', 0xE9, 0x20AC, 0xFFFF, 0};
    String t(text16);
    Array<char16_t> out16;
    t.convertToUnicode16(out16);
    EXPECT_EQ(String(out16.getData()), t);
}

// ---- case

TEST(StringUnicodeCase, OnlyAsciiLettersChange) {
    String s("stra\xC3\x9F" "e 1-Z");
    s.convertToUpperCase();
    // The two bytes of the sharp s pass through unchanged, so the byte length cannot change
    // either.
    EXPECT_EQ(bytesOf(s), "STRA\xC3\x9F" "E 1-Z");
    s.convertToLowerCase();
    EXPECT_EQ(bytesOf(s), "stra\xC3\x9F" "e 1-z");
    // Eleven bytes plus the NUL.
    EXPECT_EQ(s.m_size, 12u);

    // A writable array is needed: both functions change the text in place and return the pointer
    // they were given.
    char text[] = "MiXed\xC3\x89";
    EXPECT_EQ(_strupr(text), text);
    EXPECT_STREQ(text, "MIXED\xC3\x89");
    EXPECT_STREQ(_strlwr(text), "mixed\xC3\x89");
}

// ---- type names and tags

TEST(StringTypeNames, BaseTypesHaveTheirFrameworkNames) {
    // The type comes from the template argument, so a null pointer is enough for the call.
    EXPECT_EQ(qor_getNameAssociatedToType<signed char>(nullptr), "int8");
    EXPECT_EQ(qor_getNameAssociatedToType<unsigned char>(nullptr), "uint8");
    EXPECT_EQ(qor_getNameAssociatedToType<short>(nullptr), "int16");
    EXPECT_EQ(qor_getNameAssociatedToType<unsigned short>(nullptr), "uint16");
    EXPECT_EQ(qor_getNameAssociatedToType<int>(nullptr), "int32");
    EXPECT_EQ(qor_getNameAssociatedToType<unsigned int>(nullptr), "uint32");
    // Expects long to be 64 bits wide, as on 64-bit Linux.
    EXPECT_EQ(qor_getNameAssociatedToType<long>(nullptr), "int64");
    EXPECT_EQ(qor_getNameAssociatedToType<unsigned long>(nullptr), "uint64");
    EXPECT_EQ(qor_getNameAssociatedToType<float>(nullptr), "float");
    EXPECT_EQ(qor_getNameAssociatedToType<double>(nullptr), "double");
    EXPECT_EQ(qor_getNameAssociatedToType<String>(nullptr), "String");
    EXPECT_EQ(qor_getNameAssociatedToType<guid_t>(nullptr), "guid");
    // Equal addresses show that the name is returned by reference to one lasting object, not built
    // anew for each call.
    EXPECT_EQ(&qor_getNameAssociatedToType<guid_t>(nullptr), &qor_getNameAssociatedToType<guid_t>(nullptr));

    // The tags are compared with plain numbers, so a change to either value fails here.
    EXPECT_EQ(qor_getVariableTypeEnum<String>(nullptr), 11);
    EXPECT_EQ(qor_getVariableTypeEnum<guid_t>(nullptr), 74);
}
