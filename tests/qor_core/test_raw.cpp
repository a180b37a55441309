// The raw format: exact payload bytes, positional round trips and hostile payloads.
#include "qor_raw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Comparing two of these checks length and content together, so an extra or lacking byte fails a
// layout test just as a wrong one does.
typedef std::vector<unsigned char> Bytes;

// Copies the payload out, because the serializer reports a size of 0 once it has ended; call it
// between begin() and end().
Bytes outputOf(const qor::RawSerializer& serializer)
{
    const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
    return Bytes(data, data + serializer.getOutputSize());
}

// A serializer begun on construction; the payload is taken before it ends.
struct RawWriting {
    RawWriting() { serializer.begin(); }
    Bytes bytes() const { return outputOf(serializer); }
    qor::RawSerializer serializer;
};

// Keeps its own copy of the bytes, since callers pass temporaries such as w.bytes() and the
// deserializer is begun on the copy's memory. The payload is declared first, so it is destroyed
// after the deserializer.
struct RawReading {
    explicit RawReading(const Bytes& bytes) : payload(bytes) { deserializer.begin(payload.data(), payload.size()); }
    Bytes payload;
    qor::RawDeserializer deserializer;
};

// Misuse is reported by return value: writing or ending before begin() and a second begin() while
// one is active are refused. After end() the same object can begin again.
TEST(RawSerializer, LifecycleAndIdentity)
{
    qor::RawSerializer serializer;
    EXPECT_EQ(0u, serializer.getOutputSize());
    EXPECT_EQ(nullptr, serializer.getOutputData());
    EXPECT_FALSE(serializer.end());
    EXPECT_FALSE(serializer.writeSingleInt32Variable("a", 1, 0, 0, nullptr));
    ASSERT_TRUE(serializer.begin());
    EXPECT_FALSE(serializer.begin());
    // begin() alone puts out no bytes, so the first value written lies at offset 0.
    EXPECT_EQ(0u, serializer.getOutputSize());
    EXPECT_TRUE(serializer.isBinaryFormat());
    EXPECT_FALSE(serializer.isHeaderDependant());
    EXPECT_EQ(qor::String("RawSerializer"), serializer.getClassName());
    EXPECT_EQ(100u, serializer.getClassVersion());
    EXPECT_TRUE(serializer.findClassGUID(QOR_SERIALIZER_RAW_CLASS_GUID));
    EXPECT_TRUE(serializer.end());
    EXPECT_EQ(0u, serializer.getOutputSize());
    EXPECT_TRUE(serializer.begin());

    qor::RawDeserializer deserializer;
    EXPECT_FALSE(deserializer.end());
    EXPECT_EQ(qor::String("RawDeserializer"), deserializer.getClassName());
    EXPECT_TRUE(deserializer.findClassGUID(QOR_DESERIALIZER_RAW_CLASS_GUID));
    bool_t found = 0;
    // 7 is a marker: a refused read must leave the caller's variable as it was.
    int32_t value = 7;
    EXPECT_FALSE(deserializer.readSingleInt32Variable("a", found, value, nullptr));
    EXPECT_EQ(7, value);
}

TEST(RawSerializer, ValueLayout)
{
    RawWriting w;
    qor::ISerializer* s = &w.serializer;
    // A bool_t of 2 goes out as 0x00 and one of 1 as 0x01. Reading differs:
    // BooleanByteAndFixedCountMismatch gets 1 from the byte 0x07.
    const bool_t two = 2, one = 1;
    ASSERT_TRUE(s->writeSingleBooleanVariable("b", two, 0, nullptr));
    ASSERT_TRUE(s->writeSingleBooleanVariable("b", one, 0, nullptr));
    // Numbers lie in little-endian order at their own width: -2 is 0xFFFE in 16 bits and becomes
    // FE FF.
    ASSERT_TRUE(s->writeSingleInt16Variable("i", int16_t(-2), 1, 1, nullptr));
    // The hexadecimal flag and a callback change nothing.
    auto callback = [](qor::String& text, int32_t& value, bool_t) -> bool_t {
        text = "x";
        value = 99;
        return 1;
    };
    ASSERT_TRUE(s->writeSingleInt32Variable("i", 0x01020304, 1, 1, callback));
    // A string is a count followed by Base64 text, and the count is that of the Base64 characters:
    // the empty string gives just 00 00, "abc" gives 00 04 and then YWJj.
    ASSERT_TRUE(s->writeSingleStringVariable("s", qor::String(""), 0, nullptr));
    ASSERT_TRUE(s->writeSingleStringVariable("s", qor::String("abc"), 0, nullptr));
    const Bytes expected = {0x00, 0x01, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00,
                            0x00, 0x04, 'Y',  'W',  'J',  'j'};
    EXPECT_EQ(expected, w.bytes());
}

// The first byte tells how many bytes the number needs beyond one, and the number follows with its
// highest byte first, unlike the values. 300 is 0x012C and becomes 01 01 2C; 70000 is 0x011170 and
// becomes 02 01 11 70.
TEST(RawSerializer, CountsInUInt32ExtForm)
{
    struct Case {
        uint32_t count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {255, {0x00, 0xFF}},
        {256, {0x01, 0x01, 0x00}},
        {300, {0x01, 0x01, 0x2C}},
        {65535, {0x01, 0xFF, 0xFF}},
        {65536, {0x02, 0x01, 0x00, 0x00}},
        {70000, {0x02, 0x01, 0x11, 0x70}},
        {16777216, {0x03, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        RawWriting w;
        ASSERT_TRUE(w.serializer.writeCount(c.count, qor::RAW_TYPE_INT32));
        EXPECT_EQ(c.bytes, w.bytes()) << c.count;
        // The reader gets the table's bytes rather than the writer's output, so a mistake shared
        // by both sides can't cancel out.
        RawReading r(c.bytes);
        ASSERT_TRUE(r.deserializer.readCount());
        EXPECT_EQ(c.count, r.deserializer.getLastCount());
    }
}

TEST(RawSerializer, ObjectsOptionalsAndBrackets)
{
    RawWriting w;
    qor::ISerializer* s = &w.serializer;
    bool_t flag = 0;
    ASSERT_TRUE(s->beginWriteHeader());
    // Structures can't be declared in this format, while the surrounding header calls succeed and
    // write nothing.
    EXPECT_FALSE(s->beginWriteHeaderStructure("X"));
    ASSERT_TRUE(s->writeHeaderSingleInt32Variable("x", 3, flag));
    s->endWriteHeader();
    ASSERT_TRUE(s->beginWriteVariable("v", 0));
    // The class name is stored as Base64 behind a two-byte little-endian length: "Object" has 6
    // bytes, which give 8 characters, hence 08 00. The variable name "o" isn't stored.
    ASSERT_TRUE(s->beginWriteObject("o", "Object"));
    s->endWriteObject();
    s->endWriteVariable();
    ASSERT_TRUE(s->writeNullReference());
    // Puts out the count 2 and nothing about the item type. The item brackets add no bytes, and
    // opening one item instead of two goes unnoticed.
    ASSERT_TRUE(s->beginWriteMultipleVariables("l", 2, qor::RAW_TYPE_OBJECT));
    ASSERT_TRUE(s->beginWriteVariableItem(0));
    s->endWriteVariableItem();
    s->endWriteMultipleVariables();
    const int32_t five = 5;
    // An optional is a flag byte, followed by the value when the pointer isn't null.
    // writeNullOptional() succeeds without a byte of its own: the expected payload ends with the
    // value 5.
    ASSERT_TRUE(s->writeOptionalSingleInt32Variable("o", nullptr, 0, 0, nullptr));
    ASSERT_TRUE(s->writeOptionalSingleInt32Variable("o", &five, 0, 0, nullptr));
    ASSERT_TRUE(s->writeNullOptional());
    const Bytes expected = {0x08, 0x00, 'T', '2', 'J', 'q', 'Z', 'W', 'N', '0', // "Object"
                            0x00, 0x00,                                         // null reference
                            0x00, 0x02,                                         // list count
                            0x00,                                               // absent optional
                            0x01, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(expected, w.bytes());

    RawReading r(w.bytes());
    qor::IDeserializer* d = &r.deserializer;
    bool_t found = 0;
    // Reading is positional, so the calls must follow the order of writing. The header and the
    // variable bracket left no bytes and have no counterpart here.
    ASSERT_TRUE(d->beginReadSingleObject("o", found));
    EXPECT_TRUE(found);
    EXPECT_EQ(qor::String("Object"), d->getLastClassName());
    // For a null reference the read itself succeeds; found, not the return value, tells it from an
    // object.
    ASSERT_TRUE(d->beginReadSingleObject("o", found));
    EXPECT_FALSE(found);
    EXPECT_EQ(qor::String(""), d->getLastClassName());
    // The payload holds no item type, so the marker 77 must survive the read.
    uint8_t itemType = 77;
    ASSERT_TRUE(d->beginReadMultipleVariables("l", found, &itemType));
    EXPECT_TRUE(found);
    EXPECT_EQ(2u, d->getLastCount());
    EXPECT_EQ(77, itemType);
    // An address that isn't null and is not dereferenced, so the check for nullptr proves that the
    // reader cleared the pointer.
    int32_t* value = reinterpret_cast<int32_t*>(1);
    ASSERT_TRUE(d->readOptionalSingleInt32Variable("o", found, &value, nullptr));
    EXPECT_EQ(nullptr, value);
    ASSERT_TRUE(d->readOptionalSingleInt32Variable("o", found, &value, nullptr));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(5, *value);
    // The reader allocated the value with new; the caller owns it.
    delete value;
    EXPECT_TRUE(r.deserializer.end());
    EXPECT_FALSE(r.deserializer.end());
}

// The same two zero bytes that beginReadSingleObject() reports as not found with an empty name
// count as found with the class name "NULL" when read as a list item.
TEST(RawSerializer, NullListEntryReadsAsNullClass)
{
    const Bytes bytes = {0x00, 0x00};
    RawReading r(bytes);
    bool_t found = 0;
    ASSERT_TRUE(r.deserializer.beginReadSingleObjectItem(0, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(qor::String("NULL"), r.deserializer.getLastClassName());
}

// The length field has two bytes and holds at most 65535, one less than the 65536 characters this
// name needs. The refusal comes before any output, so no stray length is left behind.
TEST(RawSerializer, ClassNameTooLongIsRefused)
{
    RawWriting w;
    qor::String longName;
    // The extra byte is for the terminating zero that is set below.
    longName.resize(49150 + 1);  // 49150 bytes give 65536 Base64 characters
    std::memset(longName.m_data, 'a', 49150);
    longName.m_data[49150] = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(w.serializer.beginWriteObject("o", longName));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("WARNING")) << log;
    EXPECT_EQ(0u, w.serializer.getOutputSize());
}

// Every kind written singly and as arrays reads back in the same order.
TEST(RawSerializer, RoundTripOfEveryKind)
{
    // The names are empty throughout, as position alone tells the values apart in this format.
    RawWriting w;
    qor::ISerializer* s = &w.serializer;
    const bool_t bools[3] = {1, 0, 1};
    const int8_t int8s[2] = {-128, 127};
    const uint64_t uint64s[2] = {0, 0xFFFFFFFFFFFFFFFFull};
    const double doubles[2] = {-0.0, 1.0e300};
    const qor::String strings[3] = {"", "a\nb", "\xC3\xA9t\xC3\xA9"};
    ASSERT_TRUE(s->writeSingleUInt8Variable("", uint8_t(200), 0, 0, nullptr));
    ASSERT_TRUE(s->writeSingleInt64Variable("", int64_t(-1), 1, 0, nullptr));
    ASSERT_TRUE(s->writeSingleFloatVariable("", 1.5f, 0, nullptr));
    ASSERT_TRUE(s->writeSingleStringVariable("", qor::String("hello world"), 0, nullptr));
    ASSERT_TRUE(s->writeMultipleBooleanVariables("", 3, bools, 0, nullptr));
    ASSERT_TRUE(s->writeMultipleInt8Variables("", 2, int8s, 6, 1, nullptr));
    ASSERT_TRUE(s->writeMultipleUInt64Variables("", 2, uint64s, 6, 0, nullptr));
    ASSERT_TRUE(s->writeMultipleDoubleVariables("", 2, doubles, 6, nullptr));
    ASSERT_TRUE(s->writeMultipleStringVariables("", 3, strings, 6, nullptr));
    // With a count of 0 the values pointer may be null.
    ASSERT_TRUE(s->writeMultipleInt32Variables("", 0, nullptr, 6, 0, nullptr));

    RawReading r(w.bytes());
    qor::IDeserializer* d = &r.deserializer;
    bool_t found = 0;
    uint8_t u8 = 0;
    int64_t i64 = 0;
    float f = 0;
    qor::String text;
    ASSERT_TRUE(d->readSingleUInt8Variable("", found, u8, nullptr));
    EXPECT_TRUE(found);
    ASSERT_TRUE(d->readSingleInt64Variable("", found, i64, nullptr));
    ASSERT_TRUE(d->readSingleFloatVariable("", found, f, nullptr));
    ASSERT_TRUE(d->readSingleStringVariable("", found, text, nullptr));
    EXPECT_EQ(200, u8);
    EXPECT_EQ(-1, i64);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(qor::String("hello world"), text);

    bool_t fixedBools[3] = {};
    // Fixed and growable arrays share one form in the payload, so what a writeMultiple call wrote
    // can be read by either kind of read.
    ASSERT_TRUE(d->readFixedMultipleBooleanVariables("", found, 3, fixedBools, nullptr));
    EXPECT_EQ(1, fixedBools[0]);
    EXPECT_EQ(0, fixedBools[1]);
    qor::Array<int8_t> readInt8s;
    ASSERT_TRUE(d->readMultipleInt8Variables("", found, readInt8s, nullptr));
    ASSERT_EQ(2u, readInt8s.getSize());
    EXPECT_EQ(-128, readInt8s[0]);
    EXPECT_EQ(127, readInt8s[1]);
    uint64_t fixedUInt64s[2] = {};
    ASSERT_TRUE(d->readFixedMultipleUInt64Variables("", found, 2, fixedUInt64s, nullptr));
    EXPECT_EQ(uint64s[1], fixedUInt64s[1]);
    qor::Array<double> readDoubles;
    ASSERT_TRUE(d->readMultipleDoubleVariables("", found, readDoubles, nullptr));
    ASSERT_EQ(2u, readDoubles.getSize());
    // -0.0 compares equal to 0.0, so the sign bit is tested by itself.
    EXPECT_TRUE(std::signbit(readDoubles[0]));
    EXPECT_EQ(1.0e300, readDoubles[1]);
    qor::Array<qor::String> readStrings;
    ASSERT_TRUE(d->readMultipleStringVariables("", found, readStrings, nullptr));
    ASSERT_EQ(3u, readStrings.getSize());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(strings[i], readStrings[i]) << i;
    // A growable array read from a count of 0 keeps its former content.
    qor::Array<int32_t> kept;
    kept.pushBack(42);
    // Reset so that the check below proves that a count of 0 still reports the array as found.
    found = 0;
    ASSERT_TRUE(d->readMultipleInt32Variables("", found, kept, nullptr));
    EXPECT_TRUE(found);
    ASSERT_EQ(1u, kept.getSize());
    EXPECT_EQ(42, kept[0]);
}

TEST(RawDeserializer, BooleanByteAndFixedCountMismatch)
{
    // A boolean byte, then the count 3 in its two-byte form, then three values.
    const Bytes bytes = {0x07, 0x00, 0x03, 1, 2, 3};
    RawReading r(bytes);
    bool_t found = 0;
    bool_t value = 0;
    ASSERT_TRUE(r.deserializer.readSingleBooleanVariable("", found, value, nullptr));
    EXPECT_EQ(1, value);
    // A fixed array of 4 refuses a record of 3 and stays untouched.
    uint8_t fixed[4] = {9, 9, 9, 9};
    found = 0;
    EXPECT_FALSE(r.deserializer.readFixedMultipleUInt8Variables("", found, 4, fixed, nullptr));
    EXPECT_FALSE(found);
    for (uint8_t entry : fixed)
        EXPECT_EQ(9, entry);
}

// Counts and lengths from the data never drive an allocation beyond the bytes present, and a
// payload cut anywhere fails the read without touching what was read before.
TEST(RawDeserializer, HostileCountsAndTruncation)
{
    // Announces 4294967295 entries with three bytes behind them; as int32 values they would take
    // about 17 GB.
    const Bytes hugeCount = {0x03, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    {
        RawReading r(hugeCount);
        qor::Array<int32_t> values;
        values.pushBack(5);
        bool_t found = 0;
        EXPECT_FALSE(r.deserializer.readMultipleInt32Variables("", found, values, nullptr));
        EXPECT_FALSE(found);
        ASSERT_EQ(1u, values.getSize());
        EXPECT_EQ(5, values[0]);
    }
    {
        RawReading r(hugeCount);
        qor::Array<qor::String> values;
        bool_t found = 0;
        EXPECT_FALSE(r.deserializer.readMultipleStringVariables("", found, values, nullptr));
        EXPECT_EQ(0u, values.getSize());
    }
    {
        RawReading r(hugeCount);
        qor::String text("old");
        bool_t found = 0;
        EXPECT_FALSE(r.deserializer.readSingleStringVariable("", found, text, nullptr));
    }
    {
        // A class name length of 65535 with two characters present.
        const Bytes longName = {0xFF, 0xFF, 'Q', 'Q'};
        RawReading r(longName);
        bool_t found = 0;
        EXPECT_FALSE(r.deserializer.beginReadSingleObject("", found));
    }
    // An array whose model refuses the size fails and stores nothing past its end.
    {
        const Bytes three = {0x00, 0x03, 1, 2, 3};
        RawReading r(three);
        // The array works on this two-byte block, which can't take the three entries of the
        // record; not even the first two may be stored.
        unsigned char block[2] = {7, 7};
        qor::Array<uint8_t> bound;
        bound.bindFixedSizeData(block, 2);
        bool_t found = 0;
        EXPECT_FALSE(r.deserializer.readMultipleUInt8Variables("", found, bound, nullptr));
        EXPECT_EQ(7, block[0]);
        EXPECT_EQ(7, block[1]);
    }

    // Every prefix of a real payload reads what it holds and fails after, without crashing.
    RawWriting w;
    const int32_t ints[3] = {1, 2, 3};
    const qor::String strings[2] = {"ab", "cde"};
    w.serializer.writeSingleInt32Variable("", 11, 0, 0, nullptr);
    w.serializer.beginWriteObject("", "Object");
    w.serializer.writeMultipleInt32Variables("", 3, ints, 0, 0, nullptr);
    w.serializer.writeMultipleStringVariables("", 2, strings, 0, nullptr);
    const Bytes full = w.bytes();
    // The last round takes the whole payload and is the one in which the four reads succeed
    // together.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        RawReading r(Bytes(full.begin(), full.begin() + cut));
        qor::IDeserializer* d = &r.deserializer;
        bool_t found = 0;
        int32_t first = 0;
        qor::Array<int32_t> readInts;
        qor::Array<qor::String> readStrings;
        // The reads stop at the first failure, so nothing is read from a position that a failed
        // read left behind.
        const bool_t all = d->readSingleInt32Variable("", found, first, nullptr) &&
                           d->beginReadSingleObject("", found) &&
                           d->readMultipleInt32Variables("", found, readInts, nullptr) &&
                           d->readMultipleStringVariables("", found, readStrings, nullptr);
        EXPECT_EQ(cut == full.size(), all) << cut;
        // The int32 fills the first four bytes, so from a cut of 4 on it must have been read,
        // whatever fails later.
        if (cut >= 4) {
            EXPECT_EQ(11, first) << cut;
        }
    }
}

} // namespace
