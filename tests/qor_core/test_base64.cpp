/*
 * Checks Base64 coding through three interfaces, C buffers, qor::String and raw bytes coded in
 * place, and the XML and JSON escaping of strings. Fixed vectors pin the exact output, and the
 * in-place functions are then compared with the buffer and string versions, so a change to one
 * side alone shows up. Destinations start with marker content such as "unchanged", "kept" or 0xEE,
 * which tells a result that was written from one that was left alone. The escape tests go through
 * one helper that runs each transform both into a separate string and onto its own input.
 */
#include "qor_base64.h"

#include "qor_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The destination starts non-empty, so an encoder that wrote nothing would return "unchanged"
// instead of passing for an empty result. The input travels as a C string, so this helper suits
// only bytes without a NUL.
std::string encode(const std::string& bytes)
{
    qor::String out("unchanged");
    qor_encodeStringBase64(qor::String(bytes.c_str()), out);
    return out.m_data;
}

// ---- Base64

TEST(Base64, Rfc4648VectorsEncodeAndDecodeBack)
{
    // The vectors cover each remainder of the length divided by three: "foo" needs no padding,
    // "fo" one '=' and "f" two.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
        {"ab", "YWI="},    {"a", "YQ=="},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.first);
        EXPECT_EQ(encode(v.first), v.second);
        // The marker matters most for the empty vector, where decoding has to replace it with an
        // empty string.
        qor::String decoded("unchanged");
        qor_decodeStringBase64(qor::String(v.second.c_str()), decoded);
        EXPECT_STREQ(decoded.m_data, v.first.c_str());
    }
}

TEST(Base64, EveryByteValueRoundTripsThroughTheCBuffers)
{
    // 256 * 3 + 2 is 770 bytes. Since 7 is odd, i * 7 + 3 runs through all 256 byte values in each
    // 256 steps, and three such runs put each value at all three positions of a three-byte group.
    // The 2 extra bytes give the longest case a padded tail.
    std::vector<unsigned char> data(256 * 3 + 2);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(255), data.size()}) {
        SCOPED_TRACE(length);
        char* text = base64_enc_malloc(data.data(), length);
        ASSERT_NE(text, nullptr);
        // Each started group of three bytes gives four characters: length 1 gives 4, 255 gives 340
        // and 770 gives 1028.
        EXPECT_EQ(strlen(text), (length + 2) / 3 * 4);
        // One byte more than the data leaves room for the terminator, and the 0xEE filler proves
        // that the decoder wrote the zero checked at out[length].
        std::vector<unsigned char> out(length + 1, 0xEE);
        ASSERT_EQ(base64_decode(out.data(), out.size(), text), static_cast<int>(length));
        EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + length),
                  std::vector<unsigned char>(data.begin(), data.begin() + length));
        EXPECT_EQ(out[length], 0);
        // A zero length must still give a block, so a null result can stand for failure alone.
        unsigned char* copy = base64_dec_malloc(text);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(memcmp(copy, data.data(), length), 0);
        // Both blocks were allocated by the library and belong to the caller, who returns them
        // through qor_free.
        qor_free(copy);
        qor_free(text);
    }
}

TEST(Base64, MalformedTextFailsAndLeavesTheDestination)
{
    // The entries with four characters get past a check of the length alone, so they have to be
    // rejected for their content. 0x80 and 0xff are negative where plain char is signed, which a
    // lookup by character has to allow for.
    const char* const malformed[] = {
        "YQ=",    // length 3
        "Y===",   // only two '=' count, which leaves three characters
        "YW=j",   // padding inside
        "YW Jj",  // a space
        "YWJ\n",  // a line break
        "YW\x80j",
        "YWJ\xff",
        "=",      "==",     "====", "======",  // only padding, scanned without looking before the text
        "Y=Q=",   "YQ==YWJj",  // padding before the last group
        "YWJ*",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        // Sixteen bytes are ample for these texts, so -1 here comes from the text and not from the
        // buffer size.
        unsigned char out[16];
        EXPECT_EQ(base64_decode(out, sizeof(out), text), -1);
        EXPECT_EQ(base64_dec_malloc(text), nullptr);
        // A failed decode through the string interface has no return value to test; the surviving
        // "kept" is what shows it.
        qor::String destination("kept");
        qor_decodeStringBase64(qor::String(text), destination);
        EXPECT_STREQ(destination.m_data, "kept");
    }
}

TEST(Base64, ExtraPaddingCountsAsTwoAndEmbeddedNulEndsTheText)
{
    unsigned char out[8];
    // Five characters are accepted because the third '=' is dropped from the count: 5 - 1 leaves
    // the four of "YQ==", which hold one byte.
    ASSERT_EQ(base64_decode(out, sizeof(out), "YQ==="), 1);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(out[1], 0);

    // YQBi holds 61 00 62: the string keeps the bytes before the NUL.
    ASSERT_EQ(base64_decode(out, sizeof(out), "YQBi"), 3);
    EXPECT_EQ(out[2], 'b');
    qor::String text("kept");
    // The same text that gave three bytes above gives a string of one character, because the
    // string result ends at the decoded NUL.
    qor_decodeStringBase64(qor::String("YQBi"), text);
    EXPECT_STREQ(text.m_data, "a");
}

TEST(Base64, BufferSizesCountTheNulAndNullArgumentsFail)
{
    char text[5];
    const unsigned char abc[] = {'a', 'b', 'c'};
    // Three bytes become four characters plus the terminator, so a capacity of 4 is one short and
    // 5 just fits.
    EXPECT_EQ(base64_encode(text, 4, abc, 3), -1);
    EXPECT_EQ(base64_encode(text, 5, abc, 3), 4);
    EXPECT_STREQ(text, "YWJj");
    EXPECT_EQ(base64_encode(text, 5, nullptr, 3), -1);
    EXPECT_EQ(base64_encode(nullptr, 5, abc, 3), -1);
    // No input is a success with length 0, and the terminator is still written over the "YWJj"
    // left in the buffer.
    EXPECT_EQ(base64_encode(text, 5, abc, 0), 0);
    EXPECT_STREQ(text, "");

    unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // Decoding follows the same rule: three bytes and a terminator need 4, so 3 fails.
    EXPECT_EQ(base64_decode(out, 3, "YWJj"), -1);
    EXPECT_EQ(base64_decode(out, 4, "YWJj"), 3);
    // Even an empty text needs one byte for its terminator, which separates capacity 0 from
    // capacity 1.
    EXPECT_EQ(base64_decode(out, 0, ""), -1);
    EXPECT_EQ(base64_decode(out, 1, ""), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(base64_decode(nullptr, 4, "YWJj"), -1);
    EXPECT_EQ(base64_decode(out, 4, nullptr), -1);
}

TEST(Base64, SameStringAsInputAndOutput)
{
    // Encoding turns 12 characters into 16, so output written straight over the input would
    // destroy characters not yet read. The result must be complete before the shared string
    // changes.
    qor::String text("hello, world");
    qor_encodeStringBase64(text, text);
    EXPECT_STREQ(text.m_data, "aGVsbG8sIHdvcmxk");
    qor_decodeStringBase64(text, text);
    EXPECT_STREQ(text.m_data, "hello, world");
}

// ---- XML and JSON escapes

typedef void (*Transform)(const qor::String&, qor::String&);

// Returns the result of the separate-output run. The in-place run is compared with it by a
// non-fatal check, so a mismatch is reported with the text while the caller's own comparison still
// goes ahead. An output left untouched would come back as "stale".
std::string apply(Transform transform, const std::string& text)
{
    qor::String out("stale");
    transform(qor::String(text.c_str()), out);
    // The same string as input and output gives the same result.
    qor::String inPlace(text.c_str());
    transform(inPlace, inPlace);
    EXPECT_STREQ(inPlace.m_data, out.m_data) << text;
    return out.m_data;
}

// One row serves both directions: plain must encode to escaped, and escaped must decode to exactly
// plain again.
struct EscapeCase {
    std::string plain;
    std::string escaped;
};

TEST(SpecialCharacters, XmlEscapesExactlyFiveCharactersAndDecodesThemBack)
{
    // The rows place special characters at the end of the text and side by side, and the fourth
    // shows that UTF-8 bytes, slashes and a tab pass through unchanged.
    const std::vector<EscapeCase> cases = {
        {"<a href=\"x\">Tom & Jerry's</a>", "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;"},
        {"x&", "x&amp;"},
        {"\"'<>&", "&quot;&apos;&lt;&gt;&amp;"},
        {"plain \xc3\xa9t\xc3\xa9 /\\\t", "plain \xc3\xa9t\xc3\xa9 /\\\t"},
        {"", ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(apply(qor_encodeStringXmlSpecialCharacters, c.plain), c.escaped);
        EXPECT_EQ(apply(qor_decodeStringXmlSpecialCharacters, c.escaped), c.plain);
    }
}

TEST(SpecialCharacters, XmlLeavesIncompleteNumericAndUnknownEntities)
{
    // Each text must come back as it went in. An entity counts only with its semicolon and in
    // lower case, and in "a&&b" an unmatched ampersand must not swallow the one after it.
    for (const char* text : {"&amp", "x&lt", "&#38;", "&nbsp;", "&", "a&&b", "&AMP;"})
        EXPECT_EQ(apply(qor_decodeStringXmlSpecialCharacters, text), text);
    // "&amp;" yields an ampersand and scanning goes on behind it, so the "lt;" that follows is
    // plain text. A second pass would wrongly turn the result into '<'.
    EXPECT_EQ(apply(qor_decodeStringXmlSpecialCharacters, "&amp;lt;"), "&lt;");  // decoded once only
}

TEST(SpecialCharacters, JsonEscapesExactlySevenCharactersAndDecodesThemBack)
{
    // The seven are tab, newline, quote, backslash, backspace, form feed and carriage return.
    const std::vector<EscapeCase> cases = {
        {"a\tb\nc\"d\\e", "a\\tb\\nc\\\"d\\\\e"},
        {"\b\f\r", "\\b\\f\\r"},
        {"x\n", "x\\n"},
        {"\x0b/\x01\x1f \xc3\xa9", "\x0b/\x01\x1f \xc3\xa9"},  // other controls and the slash stay raw
        {"", ""},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(apply(qor_encodeStringJsonSpecialCharacters, c.plain), c.escaped);
        EXPECT_EQ(apply(qor_decodeStringJsonSpecialCharacters, c.escaped), c.plain);
    }
}

TEST(SpecialCharacters, JsonKeepsUnknownEscapesAndALoneFinalBackslash)
{
    // A final backslash has no character to pair with and is kept.
    EXPECT_EQ(apply(qor_decodeStringJsonSpecialCharacters, "a\\"), "a\\");
    EXPECT_EQ(apply(qor_decodeStringJsonSpecialCharacters, "\\/\\u0041\\x"), "\\/\\u0041\\x");
    // The input is two backslashes and an n. The first two characters form one escape, so the n
    // stays a letter and no newline appears.
    EXPECT_EQ(apply(qor_decodeStringJsonSpecialCharacters, "\\\\n"), "\\n");
    // An unknown escape keeps both its characters, and decoding resumes right after them, so the
    // following newline escape still works.
    EXPECT_EQ(apply(qor_decodeStringJsonSpecialCharacters, "\\q\\n"), "\\q\n");
}

// ---- coding in place

TEST(Base64, BytesEncodeAsTheCBuffersDo)
{
    // The first bytes reach the end of the alphabet: FB FF 00 splits into 62, 63, 60 and 0, which
    // is "+/8A". The loop then takes each length from 0 to 8, covering all three padding cases
    // several times.
    const unsigned char data[] = {0xFB, 0xFF, 0x00, 'a', 'b', 'c', 0x80, 0x7F};
    for (size_t length = 0; length <= sizeof(data); ++length) {
        char expected[16] = {};
        const int expectedLength = base64_encode(expected, sizeof(expected), data, length);
        // The starting 99 makes a length that was never stored visible.
        size_t encodedLength = 99;
        ASSERT_TRUE(qor_getBase64EncodedLength(length, encodedLength));
        EXPECT_EQ(static_cast<size_t>(expectedLength), encodedLength);
        char encoded[16];
        // '#' is outside the Base64 alphabet, so a character written past the encoded length would
        // show. Eight bytes encode to 12 characters, which keeps the checked index inside the 16.
        memset(encoded, '#', sizeof(encoded));
        qor_encodeBase64Bytes(data, length, encoded);
        EXPECT_EQ(std::string(expected), std::string(encoded, encodedLength)) << length;
        EXPECT_EQ('#', encoded[encodedLength]);  // no terminator written
    }
}

// A text decoded from its characters in place reads as the string holding them decodes.
TEST(Base64, TextDecodedInPlaceMatchesTheStringDecoder)
{
    // Both decoders must agree on failures as well as on results. "aGk====" is rejected, since
    // dropping two of its four '=' leaves five characters. "aABp" decodes to 68 00 69 and "AGk="
    // to 00 69, so NULs turn up inside and at the start of the result, and two texts carry a NUL
    // among their own characters.
    const std::vector<std::string> texts = {
        "",         "aGk=",         "aGk",           "aGk====",     "a*k=",  std::string("aGk=\0xyz", 8),
        "AGk=",     "aABp",         "x===",          "aGVsbG8gd29ybGQ=", std::string(400, 'Q'),
        std::string("\0aGk=", 5),
    };
    for (const std::string& text : texts) {
        qor::String held;
        // The string's size counts its terminator, hence the extra byte. Copying with memcpy also
        // brings over the bytes behind an embedded NUL, which building from a C string would drop.
        held.resize(text.size() + 1);
        memcpy(held.m_data, text.data(), text.size());
        held.m_data[text.size()] = 0;
        qor::String expected("unchanged");
        qor_decodeStringBase64(held, expected);
        qor::String decoded("unchanged");
        const bool_t result = qor_decodeBase64Text(text.data(), text.size(), decoded);
        EXPECT_EQ(std::string(expected.m_data, expected.getLength()), std::string(decoded.m_data, decoded.getLength()))
            << text;
        // The string decoder reports failure only by leaving its output alone, so the returned
        // flag is compared with that. None of the texts decodes to the marker word itself.
        EXPECT_EQ(result != 0, std::string(expected.m_data) != "unchanged") << text;
    }
}


// A string that counts the calls made through its own operations.
class CountingString : public qor::String {
public:
    void clear() override
    {
        ++m_calls;
        qor::String::clear();
    }
    void resize(size_t size) override
    {
        ++m_calls;
        qor::String::resize(size);
    }
    // Starts at zero for each object. Calls made while the base class is being constructed do not
    // reach these overrides, so the count covers only later use.
    unsigned int m_calls = 0;
};

// A decoded text leaves its string as an assignment of the decoded bytes does: the same text,
// size, block and counted memory, from an inline or a heap-held start, up to and across the
// inline buffer's size; a derived string gets its own operations called.
TEST(Base64, DecodedTextLeavesTheStringAsAnAssignmentWould)
{
    // With their terminators, 63 and 64 characters take 64 and 65 bytes, the two sides of the
    // boundary of interest. The last entry has a NUL in the middle.
    const std::vector<std::string> decodedTexts = {"", "item-12345", std::string(63, 'x'), std::string(64, 'y'),
                                                   std::string("ab\0cd", 5)};
    const std::vector<std::string> startTexts = {"", std::string(100, 's')};
    for (const std::string& decoded : decodedTexts) {
        size_t length = 0;
        ASSERT_TRUE(qor_getBase64EncodedLength(decoded.size(), length));
        std::string text(length, '#');
        // The text has exactly the encoded length, so the decoder is given its size and not a
        // terminator to look for.
        qor_encodeBase64Bytes(reinterpret_cast<const unsigned char*>(decoded.data()), decoded.size(), &text[0]);
        // Building from c_str() cuts at the first NUL, so "ab\0cd" is expected to decode to "ab".
        const std::string kept(decoded.c_str());
        for (const std::string& start : startTexts) {
            qor::String expected(start.c_str());
            // The counter covers the whole process, so it is read directly before and after the
            // one operation being measured. A string that gives memory back makes the unsigned
            // difference wrap, but both differences wrap alike and still compare equal.
            const unsigned long before = qor_getProcessMemoryAmount();
            expected.assignUTF8SubString(kept.data(), kept.size());
            const unsigned long expectedChange = qor_getProcessMemoryAmount() - before;

            qor::String out(start.c_str());
            const unsigned long outBefore = qor_getProcessMemoryAmount();
            ASSERT_TRUE(qor_decodeBase64Text(text.data(), text.size(), out));
            EXPECT_EQ(expectedChange, qor_getProcessMemoryAmount() - outBefore) << decoded.size() << " " << start.size();
            EXPECT_EQ(kept, std::string(out.m_data, out.getLength()));
            EXPECT_EQ(expected.m_size, out.m_size);
            EXPECT_EQ(expected.m_allocatedSize, out.m_allocatedSize);
            // The two strings have different addresses, so each pointer is compared with its own
            // inline buffer, and only the inline or heap answer has to match.
            EXPECT_EQ(expected.m_data == expected.m_inlineBuffer, out.m_data == out.m_inlineBuffer);
            EXPECT_EQ(0, out.m_data[out.getLength()]);
        }
        CountingString derived;
        ASSERT_TRUE(qor_decodeBase64Text(text.data(), text.size(), derived));
        EXPECT_EQ(kept, std::string(derived.m_data, derived.getLength()));
        // At least one override must have run. Writing directly into the members of a derived
        // string would leave the count at 0.
        EXPECT_GE(derived.m_calls, 1u);
    }
}

} // namespace

