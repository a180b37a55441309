/*
 * Checks SHA-1, xxHash and the GUID routines against fixed expected values and by repeating calls
 * with changed input. Digests and GUIDs are turned into lower-case hex text, so a failed
 * comparison prints something readable. GUIDs are often pre-filled with a known byte before a
 * call, which shows whether all sixteen bytes get written or some are left alone. SHA-1 needs its
 * calls in order: init, then the updates, then final, which also clears the context.
 */
#include "qor_guid.h"
#include "qor_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string toHex(const unsigned char* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        // The high half of the byte goes first, so 0xA9 becomes "a9".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string guidText(const guid_t& guid)
{
    // The conversion to std::string reads up to a terminator, so the buffer needs room for one
    // after the 36 characters.
    char text[QOR_GUID_TEXT_SIZE];
    qor_formatGUID(guid, text);
    return text;
}

guid_t filledGUID(unsigned char value)
{
    guid_t guid;
    memset(guid.m_bytes, value, sizeof(guid.m_bytes));
    return guid;
}

// Feeds the message in uneven pieces so that the block buffering is exercised.
std::string sha1Hex(const std::string& message, size_t pieceSize)
{
    SHA1_CTX context;
    SHA1Init(&context);
    // An empty message never enters the loop, so its digest comes from init and final alone. The
    // last piece is cut to what remains: 64 bytes in pieces of 7 make nine updates of 7 and one of
    // 1.
    for (size_t offset = 0; offset < message.size(); offset += pieceSize) {
        size_t length = std::min(pieceSize, message.size() - offset);
        SHA1Update(&context, (const unsigned char*)message.data() + offset, (unsigned int)length);
    }
    unsigned char digest[20];
    SHA1Final(digest, &context);
    return toHex(digest, sizeof(digest));
}

void expectGeneratedMarks(const guid_t& guid)
{
    std::string text = guidText(guid);
    // Counting the dashes at 8, 13 and 18, character 14 is the high digit of byte 6 and character
    // 19 that of byte 8. A 4 marks a version 4 GUID; 8, 9, a or b mean that the top two bits of
    // byte 8 are 10.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
}

} // namespace

TEST(SHA1, MatchesTheStandardVectorsWhateverThePieceSizes)
{
    struct Vector {
        std::string message;
        const char* digest;
    };
    const Vector vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
    };
    for (const Vector& vector : vectors) {
        std::string whole = sha1Hex(vector.message, vector.message.size() + 1);
        // 63, 64 and 65 lie around SHA-1's 64-byte block, so pieces end just before, on and just
        // after a block boundary.
        for (size_t pieceSize : {1, 7, 63, 64, 65, 1000}) {
            // Pieces of 1 and 7 bytes would cost the million-character message 1,000,000 and
            // 142,858 updates, so it is fed from 63 bytes upwards.
            if (vector.message.size() > 100000 && pieceSize < 63)
                continue;
            EXPECT_EQ(sha1Hex(vector.message, pieceSize), whole) << vector.message.size() << " / " << pieceSize;
        }
        EXPECT_EQ(whole, vector.digest) << vector.message.size();
    }
}

TEST(SHA1, LengthCrossingTheLastBlockBoundary)
{
    // Padding adds one marker byte and an eight-byte length. 55 + 9 = 64 still fits one block,
    // while 56 + 9 = 65 spills into a second.
    EXPECT_EQ(sha1Hex(std::string(55, 'a'), 100), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
    EXPECT_EQ(sha1Hex(std::string(56, 'a'), 100), "c2db330f6083854c99d4b5bfb6e8f29f201be699");
}

TEST(SHA1, FinalWipesTheContextAndTransformLeavesTheBlock)
{
    SHA1_CTX context;
    SHA1Init(&context);
    SHA1Update(&context, (const unsigned char*)"abc", 3);
    unsigned char digest[20];
    SHA1Final(digest, &context);
    SHA1_CTX zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(memcmp(&context, &zero, sizeof(context)), 0);

    unsigned char block[64];
    for (unsigned int i = 0; i < sizeof(block); ++i)
        block[i] = (unsigned char)(i * 7 + 3);
    unsigned char before[64];
    memcpy(before, block, sizeof(block));
    unsigned int state[5] = {1, 2, 3, 4, 5};
    SHA1Transform(state, block);
    EXPECT_EQ(memcmp(block, before, sizeof(block)), 0);
    EXPECT_NE(state[0], 1u);
}

TEST(XXHash, KnownValues)
{
    EXPECT_EQ(qor_xxHash32("", 0, 0), 0x02cc5d05u);
    EXPECT_EQ(qor_xxHash64("", 0, 0), 0xef46db3751d8e999ul);
    EXPECT_EQ(qor_xxHash32("abc", 3, 0), 0x32d153ffu);
    EXPECT_EQ(qor_xxHash64("abc", 3, 0), 0x44bc2cf5ad770999ul);
    // The seed takes part.
    EXPECT_NE(qor_xxHash32("abc", 3, 1), 0x32d153ffu);
    EXPECT_NE(qor_xxHash64("abc", 3, 1), 0x44bc2cf5ad770999ul);
}

TEST(GUIDFromXXHash128, ContentGUIDOfEmptyInputAndMarks)
{
    guid_t guid = filledGUID(0xAB);
    qor_generateGUIDFromXXHash128(guid, "", 0);
    EXPECT_EQ(guidText(guid), "7f498d46-24c3-4160-9898-4701d306aa99");

    const char content[] = "some resource content";
    guid_t first = filledGUID(0);
    guid_t second = filledGUID(0xFF);
    qor_generateGUIDFromXXHash128(first, content, sizeof(content));
    qor_generateGUIDFromXXHash128(second, content, sizeof(content));
    EXPECT_TRUE(first == second);
    expectGeneratedMarks(first);

    guid_t other;
    // sizeof(content) is 22 with the terminator. Hashing 21 bytes drops just that zero, and the
    // GUID must still change.
    qor_generateGUIDFromXXHash128(other, content, sizeof(content) - 1);
    EXPECT_TRUE(first != other);
}

TEST(GenerateGUID, CarriesTheMarksAndDiffers)
{
    guid_t zero = filledGUID(0);
    guid_t previous = zero;
    for (int i = 0; i < 8; ++i) {
        guid_t guid = zero;
        qor_generateGUID(guid);
        EXPECT_FALSE(guid == zero);
        EXPECT_FALSE(guid == previous);
        expectGeneratedMarks(guid);
        previous = guid;
    }
}

TEST(GUIDText, FormatsEveryByteInMemoryOrder)
{
    guid_t guid;
    for (unsigned int i = 0; i < 16; ++i)
        guid.m_bytes[i] = (unsigned char)(i * 0x11);
    EXPECT_EQ(guidText(guid), "00112233-4455-6677-8899-aabbccddeeff");
    qor::String text = qor_getGUIDString(guid);
    EXPECT_STREQ(text.m_data, "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(text.getLength(), 36u);
}

TEST(GUIDFromString, ParsesBothCasesAndRoundTrips)
{
    guid_t lower = filledGUID(0x5A);
    lower.fromString("00112233-4455-6677-8899-aabbccddeeff");
    for (unsigned int i = 0; i < 16; ++i)
        EXPECT_EQ(lower.m_bytes[i], (unsigned char)(i * 0x11)) << i;

    guid_t upper = filledGUID(0xA5);
    upper.fromString("00112233-4455-6677-8899-AABBCCDDEEFF");
    EXPECT_TRUE(upper == lower);
    EXPECT_EQ(guidText(upper), "00112233-4455-6677-8899-aabbccddeeff");

    // Whatever follows the 32nd digit is ignored.
    guid_t trailing = filledGUID(0);
    trailing.fromString("00112233-4455-6677-8899-aabbccddeeff}tail");
    EXPECT_TRUE(trailing == lower);
}

TEST(GUIDFromString, NullTextGivesZero)
{
    // Null text clears the GUID, whereas text that fails to parse leaves the unread bytes as they
    // were.
    guid_t guid = filledGUID(0x77);
    guid.fromString(nullptr);
    EXPECT_TRUE(guid == filledGUID(0));
}

TEST(GUIDFromString, StopsAtTheFirstMismatchKeepingTheRest)
{
    struct Case {
        const char* text;
        // Number of leading bytes stored before parsing stops. "0011zz33" gives 2, since 00 and 11
        // are stored before the z is met; the other fourteen keep the 0xEE fill.
        unsigned int bytesRead;
    };
    const Case cases[] = {
        {"", 0},
        {"{00112233-4455-6677-8899-aabbccddeeff}", 0},
        {"00112233-4455", 6},
        {"00112233-4455-", 6},
        {"00112233_4455-6677-8899-aabbccddeeff", 4},
        {"0011zz33-4455-6677-8899-aabbccddeeff", 2},
    };
    for (const Case& c : cases) {
        guid_t guid = filledGUID(0xEE);
        guid.fromString(c.text);
        for (unsigned int i = 0; i < 16; ++i) {
            unsigned char expected = i < c.bytesRead ? (unsigned char)(i * 0x11) : 0xEE;
            EXPECT_EQ(guid.m_bytes[i], expected) << c.text << " byte " << i;
        }
    }
}

TEST(GUIDEquality, ComparesAllSixteenBytes)
{
    guid_t a = filledGUID(3);
    guid_t b = filledGUID(3);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.m_bytes[15] = 4;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}
