/*
 * Checks that the byte stream writer and reader agree on exact byte layouts, and that input which
 * is too short or inconsistent makes a read fail without moving past the data. Writer tests
 * compare the produced bytes with literal ones; reader tests mostly start from literal bytes and
 * check both the value and the position. Blocks are written between beginBlock and endBlock behind
 * an 8-byte size. To read them in any order, a group is begun, each block is pushed, the group is
 * ended, and blocks are then selected by index; a nested group is popped to return to the one
 * around it. Expected failures run with standard output captured so that their messages can be
 * compared or kept quiet.
 */
#include "qor_bytesStream.h"

#include "../qor_common/test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// The log checks search for these signatures as text, so a renamed method or a changed parameter
// type has to be repeated here.
const char* const WRITE_BYTES_FUNCTION = "bool_t qor::BytesStreamWriter::writeBytes(const void*, size_t)";
const char* const READ_BYTES_FUNCTION = "bool_t qor::BytesStreamReader::readBytes(void*, size_t)";

// A writer bound to a fresh, empty array (the caller's reference is dropped at once, as the
// serializers do: the writer keeps the array alive).
class BoundWriter {
public:
    // Binding must come before release: the new array starts with the caller's reference, and
    // dropping that first would destroy the array before the writer holds its own.
    BoundWriter()
    {
        qor::Array<unsigned char>* data = new qor::Array<unsigned char>();
        m_writer.setOutputData(data);
        data->release();
    }

    // Returns a copy of whatever array the writer is bound to now, so the result stays valid
    // through later writes and follows a rebinding.
    Bytes bytes() const
    {
        const qor::Array<unsigned char>* data = m_writer.getOutputData(0);
        return Bytes(data->getData(), data->getData() + data->getSize());
    }

    qor::BytesStreamWriter m_writer;
};

// A reader over a copy of the given bytes.
class BoundReader {
public:
    // An empty input still binds an array, just one without bytes, so reads fail on the size and
    // not on missing data. The push is skipped because an empty vector may have a null data
    // pointer.
    explicit BoundReader(const Bytes& bytes)
    {
        qor::Array<unsigned char>* data = new qor::Array<unsigned char>();
        if (!bytes.empty())
            data->pushBackRange(bytes.data(), bytes.size());
        m_reader.setInputData(data);
        data->release();
    }

    qor::BytesStreamReader m_reader;
};

// Captures do not nest, so an action must not call this again. An ASSERT that fails in the action
// leaves only the action, and the message of a failed check lands in the captured text, although
// the failure itself still counts.
std::string captureOutput(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// ---- extended integers

struct UInt32ExtCase {
    uint32_t value;
    Bytes encoding;
};

// The first byte is the number of value bytes less one, and the value follows with its highest
// byte first, without leading zero bytes. 300 is 0x012C, so it becomes 01 01 2C, while 0 still
// takes one value byte.
TEST(BytesStreamExtendedIntegers, UInt32ExtEncodingTakesTwoToFiveBytesAndReadsBack)
{
    // The values sit on both sides of each change in length: 255 and 256, 65535 and 65536,
    // 0xFFFFFF and 0x1000000.
    const std::vector<UInt32ExtCase> cases = {
        {0, {0x00, 0x00}},
        {255, {0x00, 0xFF}},
        {256, {0x01, 0x01, 0x00}},
        {300, {0x01, 0x01, 0x2C}},
        {65535, {0x01, 0xFF, 0xFF}},
        {65536, {0x02, 0x01, 0x00, 0x00}},
        {0xABCDEF, {0x02, 0xAB, 0xCD, 0xEF}},
        {0xFFFFFF, {0x02, 0xFF, 0xFF, 0xFF}},
        {0x1000000, {0x03, 0x01, 0x00, 0x00, 0x00}},
        {0x12345678, {0x03, 0x12, 0x34, 0x56, 0x78}},
        {0xFFFFFFFF, {0x03, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const UInt32ExtCase& c : cases) {
        SCOPED_TRACE(c.value);
        BoundWriter writer;
        unsigned long headerSize = 0;
        // The returned size and the header size together must predict the whole encoding. For 300
        // they add up to 3.
        EXPECT_EQ(writer.m_writer.getSizeSingleUInt32Ext(c.value, &headerSize) + headerSize, c.encoding.size());
        ASSERT_TRUE(writer.m_writer.writeSingleUInt32Ext(c.value));
        EXPECT_EQ(writer.bytes(), c.encoding);
        EXPECT_EQ(writer.m_writer.m_position, c.encoding.size());

        // The reader gets the literal bytes and not the writer's output, so the same mistake made
        // on both sides cannot cancel out.
        BoundReader reader(c.encoding);
        uint32_t read = 0;
        ASSERT_TRUE(reader.m_reader.readSingleUInt32Ext(read));
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(reader.m_reader.m_position, c.encoding.size());
    }
}

TEST(BytesStreamExtendedIntegers, Int32ExtIsTheUnsignedPatternWithoutSignExtension)
{
    BoundWriter writer;
    // As an unsigned pattern -1 is 0xFFFFFFFF, so a small negative number takes the full five
    // bytes.
    ASSERT_TRUE(writer.m_writer.writeSingleInt32Ext(-1));
    EXPECT_EQ(writer.bytes(), (Bytes{0x03, 0xFF, 0xFF, 0xFF, 0xFF}));

    // A single value byte of 0x80 reads as 128 and not as -128. A negative result needs all four
    // value bytes, with the top bit set in the first.
    const std::vector<std::pair<Bytes, int32_t>> reads = {
        {{0x03, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0x00, 0x80}, 128},
        {{0x00, 0xFF}, 255},
        {{0x03, 0x80, 0x00, 0x00, 0x00}, INT32_MIN},
    };
    for (const auto& r : reads) {
        BoundReader reader(r.first);
        int32_t value = 0;
        ASSERT_TRUE(reader.m_reader.readSingleInt32Ext(value));
        EXPECT_EQ(value, r.second);
    }
}

TEST(BytesStreamExtendedIntegers, LongFormSkipsMarkedBytesAndKeepsTheLastFourValueBytes)
{
    // 81: bit 7 set, so 05 is read and discarded; then (0x81 & 0x7F) + 1 = 2 value bytes.
    BoundReader shortValue(Bytes{0x81, 0x05, 0x00, 0x07, 0xEE});
    uint32_t value = 0;
    ASSERT_TRUE(shortValue.m_reader.readSingleUInt32Ext(value));
    EXPECT_EQ(value, 7u);
    // One header byte, one skipped byte and two value bytes make 4. The trailing EE must stay
    // unread.
    EXPECT_EQ(shortValue.m_reader.m_position, 4u);

    // Skipped bytes run up to the first one with bit 7 clear; five value bytes push the first out.
    BoundReader longValue(Bytes{0x84, 0x90, 0xA0, 0x10, 0x01, 0x02, 0x03, 0x04, 0x05});
    ASSERT_TRUE(longValue.m_reader.readSingleUInt32Ext(value));
    // 0x84 announces five value bytes, 01 to 05, but only 32 bits are kept, so the 01 is shifted
    // out.
    EXPECT_EQ(value, 0x02030405u);
    // One header byte, three skipped bytes (90, A0 and 10) and five value bytes make 9.
    EXPECT_EQ(longValue.m_reader.m_position, 9u);
}

TEST(BytesStreamExtendedIntegers, EveryTruncationFailsWithoutOverReading)
{
    // One encoding for each path through the reader: the plain form, the form with a skipped byte,
    // and the form with several skipped bytes and more value bytes than fit.
    const std::vector<Bytes> encodings = {
        {0x03, 0x12, 0x34, 0x56, 0x78},
        {0x81, 0x05, 0x00, 0x07},
        {0x84, 0x90, 0xA0, 0x10, 0x01, 0x02, 0x03, 0x04, 0x05},
    };
    for (const Bytes& encoding : encodings) {
        // The loop stops short of the full size, so each pass lacks at least one byte that the
        // encoding needs.
        for (size_t length = 0; length < encoding.size(); ++length) {
            SCOPED_TRACE(length);
            // A heap block of exactly `length` bytes: AddressSanitizer catches any over-read.
            BoundReader reader(Bytes(encoding.begin(), encoding.begin() + length));
            uint32_t value = 0;
            captureOutput([&] { EXPECT_FALSE(reader.m_reader.readSingleUInt32Ext(value)); });
            // The position may have moved over bytes that were read before the failure, but it
            // must not pass the end.
            EXPECT_LE(reader.m_reader.m_position, length);
        }
    }
}

// ---- fixed-width values

TEST(BytesStreamFixedWidth, EveryKindIsItsLittleEndianBytesAndReadsBack)
{
    BoundWriter writer;
    qor::BytesStreamWriter& w = writer.m_writer;
    ASSERT_TRUE(w.writeSingleBoolean(1));
    // Only the value 1 is written as 1, so 2 goes out as 0. Reading is more lenient, as the marker
    // byte below shows.
    ASSERT_TRUE(w.writeSingleBoolean(2));
    ASSERT_TRUE(w.writeSingleInt8(-2));
    ASSERT_TRUE(w.writeSingleUInt8(200));
    ASSERT_TRUE(w.writeSingleInt16(-2));
    ASSERT_TRUE(w.writeSingleUInt16(258));
    ASSERT_TRUE(w.writeSingleInt32(-2));
    ASSERT_TRUE(w.writeSingleUInt32(0x01020304));
    ASSERT_TRUE(w.writeSingleInt64(-2));
    ASSERT_TRUE(w.writeSingleUInt64(0x0102030405060708ull));
    ASSERT_TRUE(w.writeSingleFloat(1.0f));
    ASSERT_TRUE(w.writeSingleDouble(-2.5));
    // The lowest byte comes first, unlike in the extended integers: 258 is 0x0102 and is stored as
    // 02 01. The double -2.5 has the pattern 0xC004000000000000, so its only non-zero bytes come
    // last.
    const Bytes expected = {
        0x01, 0x00,                                      // Boolean 1; 2 is not 1
        0xFE, 0xC8,                                      // Int8, UInt8
        0xFE, 0xFF, 0x02, 0x01,                          // Int16, UInt16 258
        0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,  // Int32, UInt32
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // Int64
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // UInt64
        0x00, 0x00, 0x80, 0x3F,                          // Float 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // Double -2.5
    };
    EXPECT_EQ(writer.bytes(), expected);

    // Read back from an odd offset too: values are copied, never read through cast pointers.
    Bytes shifted = {0x02};
    // The one byte in front moves all values along by one, so the wider ones no longer start at
    // multiples of their own size.
    shifted.insert(shifted.end(), expected.begin(), expected.end());
    BoundReader reader(shifted);
    qor::BytesStreamReader& r = reader.m_reader;
    // b2 starts at 1 and the others at 0, so each expected result differs from its starting value.
    bool_t marker = 0, b1 = 0, b2 = 1;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    // The && chain evaluates from left to right, which keeps the reads in the order of the writes.
    // A failed read stops its chain before later values are taken from the wrong offset.
    ASSERT_TRUE(r.readSingleBoolean(marker) && r.readSingleBoolean(b1) && r.readSingleBoolean(b2));
    ASSERT_TRUE(r.readSingleInt8(i8) && r.readSingleUInt8(u8) && r.readSingleInt16(i16) && r.readSingleUInt16(u16));
    ASSERT_TRUE(r.readSingleInt32(i32) && r.readSingleUInt32(u32) && r.readSingleInt64(i64) && r.readSingleUInt64(u64));
    ASSERT_TRUE(r.readSingleFloat(f) && r.readSingleDouble(d));
    EXPECT_EQ(marker, 1);  // any non-zero byte reads as 1
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 0);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 258);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(r.m_position, shifted.size());
}

TEST(BytesStreamFixedWidth, MultipleValuesAreReadAllOrNone)
{
    BoundWriter writer;
    const bool_t flags[] = {1, 2, 0, 1};
    const int32_t numbers[] = {1, -1, 0x7FFFFFFF};
    // The rule for a single Boolean holds for each element: the 2 in the flags is stored as 0.
    ASSERT_TRUE(writer.m_writer.writeMultipleBooleans(4, flags));
    ASSERT_TRUE(writer.m_writer.writeMultipleInt32(3, numbers));
    // A count of zero succeeds with a null pointer and adds no bytes.
    ASSERT_TRUE(writer.m_writer.writeMultipleDouble(0, nullptr));
    Bytes bytes = writer.bytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{1, 0, 0, 1}));
    // Four flags of one byte and three numbers of four bytes make 16.
    ASSERT_EQ(bytes.size(), 16u);

    BoundReader reader(bytes);
    bool_t readFlags[4] = {};
    int32_t readNumbers[3] = {};
    ASSERT_TRUE(reader.m_reader.readMultipleBooleans(4, readFlags));
    ASSERT_TRUE(reader.m_reader.readMultipleInt32(3, readNumbers));
    EXPECT_EQ(Bytes(readFlags, readFlags + 4), (Bytes{1, 0, 0, 1}));
    EXPECT_EQ(std::vector<int32_t>(readNumbers, readNumbers + 3), std::vector<int32_t>(numbers, numbers + 3));

    // Three Int32 with 11 bytes left: nothing is read and the position stays.
    bytes.pop_back();
    // With one byte removed, the flags are still complete and only the numbers come up short.
    BoundReader shortReader(bytes);
    ASSERT_TRUE(shortReader.m_reader.readMultipleBooleans(4, readFlags));
    int32_t untouched[3] = {5, 5, 5};
    captureOutput([&] { EXPECT_FALSE(shortReader.m_reader.readMultipleInt32(3, untouched)); });
    EXPECT_EQ(shortReader.m_reader.m_position, 4u);
    // The fives show that a failed read does not fill in the elements that would still have
    // fitted.
    EXPECT_EQ(untouched[0], 5);
}

// ---- readBytes bounds and log lines

TEST(BytesStreamReadBytes, ShortReadLogsTheSizeAndKeepsThePosition)
{
    BoundReader reader(Bytes{1, 2, 3, 4, 5, 6, 7});
    unsigned char buffer[8] = {};
    const std::string output = captureOutput([&] { EXPECT_FALSE(reader.m_reader.readBytes(buffer, 8)); });
    // The whole line is compared, including the size, which is that of the data (7) and not the
    // requested 8.
    EXPECT_EQ(output, "DEBUG: Unable to read bytes, current position is over internal data size: 7\n");
    EXPECT_EQ(reader.m_reader.m_position, 0u);
    // This succeeds only because the failed read left the position at 0. All seven bytes are still
    // available.
    ASSERT_TRUE(reader.m_reader.readBytes(buffer, 7));
    EXPECT_EQ(buffer[6], 7);
    EXPECT_TRUE(reader.m_reader.readBytes(buffer, 0));  // at the end, an empty read still succeeds
}

TEST(BytesStreamReadBytes, LengthsNearTheTopOfSizeTNeverWrapTheCheck)
{
    BoundReader reader(Bytes{1, 2, 3, 4});
    unsigned char buffer[4];
    // The position has to be non-zero for the next reads to mean anything. From position 2, adding
    // SIZE_MAX wraps to 1 and adding SIZE_MAX - 1 wraps to 0; both would look as if they fitted
    // into 4 bytes.
    ASSERT_TRUE(reader.m_reader.readBytes(buffer, 2));
    // Read from a volatile: the optimiser must not carry the constant into the copy the check guards.
    volatile size_t largest = SIZE_MAX;
    captureOutput([&] {
        EXPECT_FALSE(reader.m_reader.readBytes(buffer, largest));
        EXPECT_FALSE(reader.m_reader.readBytes(buffer, largest - 1));
        ASSERT_TRUE(reader.m_reader.beginGroupOfBlocks());
        // A pushed block size goes through the same kind of check, so it must not wrap either.
        EXPECT_FALSE(reader.m_reader.pushBlock(SIZE_MAX - 1));
    });
    EXPECT_EQ(reader.m_reader.m_position, 2u);
}

TEST(BytesStreamReadBytes, UnboundStreamsWarnWithTheirSignatures)
{
    qor::BytesStreamWriter writer;
    qor::BytesStreamReader reader;
    unsigned char byte = 1;
    // Writing nothing needs no bound array: it succeeds and prints nothing.
    EXPECT_EQ(captureOutput([&] { EXPECT_TRUE(writer.writeBytes(&byte, 0)); }), "");
    EXPECT_EQ(captureOutput([&] { EXPECT_FALSE(writer.writeBytes(&byte, 1)); }),
              "WARNING: Internal data is NULL, cannot write anything\n");
    EXPECT_EQ(captureOutput([&] { EXPECT_FALSE(reader.readBytes(&byte, 1)); }),
              "WARNING: Unable to read bytes, internal data is NULL\n");

    // The failures that follow are looked up in this log, with the function each came from,
    // whereas the checks above compare the text on standard output.
    runtime_test::LoggedRun log;
    EXPECT_FALSE(writer.writeSingleUInt32(7));
    EXPECT_FALSE(reader.readSingleUInt8(byte));
    BoundReader shortReader(Bytes{1});
    // Left unset on purpose: the read needs two bytes and finds one, and the value is not used
    // afterwards.
    uint16_t value;
    EXPECT_FALSE(shortReader.m_reader.readSingleUInt16(value));
    EXPECT_TRUE(log.hasWarning(WRITE_BYTES_FUNCTION, "Internal data is NULL, cannot write anything")) << log.logText();
    EXPECT_TRUE(log.hasWarning(READ_BYTES_FUNCTION, "Unable to read bytes, internal data is NULL")) << log.logText();
    // The short read is not logged as a warning, so hasWarning does not suit it. The line is
    // searched for as text, with the word that stands before the signature.
    EXPECT_NE(log.logText().find(std::string(" unknown ") + READ_BYTES_FUNCTION +
                                 ": Unable to read bytes, current position is over internal data size: 1\n"),
              std::string::npos)
        << log.logText();
}

// ---- writer blocks

TEST(BytesStreamWriterBlocks, SizeFieldCountsTheContentOnly)
{
    // The size field takes 8 bytes, lowest byte first, and is not counted in its own value: four
    // content bytes give 04 followed by seven zeros.
    BoundWriter single;
    ASSERT_TRUE(single.m_writer.beginBlock());
    ASSERT_TRUE(single.m_writer.writeSingleUInt32(7));
    single.m_writer.endBlock();
    EXPECT_EQ(single.bytes(), (Bytes{0x04, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0, 0}));

    BoundWriter nested;
    ASSERT_TRUE(nested.m_writer.beginBlock());
    ASSERT_TRUE(nested.m_writer.beginBlock());
    ASSERT_TRUE(nested.m_writer.writeSingleUInt8(0xAA));
    // Blocks close from the inside out. The inner one holds 1 byte; the outer one holds the inner
    // size field and that byte, 8 + 1 = 9.
    nested.m_writer.endBlock();
    nested.m_writer.endBlock();
    EXPECT_EQ(nested.bytes(), (Bytes{9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xAA}));
}

TEST(BytesStreamWriterBlocks, RebindingStartsWithNoOpenBlockAtPositionZero)
{
    BoundWriter writer;
    ASSERT_TRUE(writer.m_writer.beginBlock());
    ASSERT_TRUE(writer.m_writer.beginBlock());
    qor::Array<unsigned char>* fresh = new qor::Array<unsigned char>();
    // Two blocks are still open in the old array. Their records must go with it, or the endBlock
    // below would put a size into an array where no block was begun.
    writer.m_writer.setOutputData(fresh);
    fresh->release();
    EXPECT_EQ(writer.m_writer.m_position, 0u);
    ASSERT_TRUE(writer.m_writer.writeSingleUInt8(3));
    EXPECT_EQ(captureOutput([&] { writer.m_writer.endBlock(); }), "WARNING: No block is open, nothing to end\n");
    // bytes() reads the array bound now, so the single 3 shows that the ignored endBlock added
    // nothing to it.
    EXPECT_EQ(writer.bytes(), Bytes{3});
}

TEST(BytesStreamWriterBlocks, UnboundOrUnbalancedBlocksOnlyWarn)
{
    // A writer without an array gives the same warning from both block calls, but only beginBlock
    // has a result to report it with.
    qor::BytesStreamWriter unbound;
    EXPECT_EQ(captureOutput([&] { EXPECT_FALSE(unbound.beginBlock()); }),
              "WARNING: Internal data is NULL, cannot write anything\n");
    EXPECT_EQ(captureOutput([&] { unbound.endBlock(); }), "WARNING: Internal data is NULL, cannot write anything\n");

    // A writer cleared after opening a block (as a binary writer after clear) is unbound again.
    BoundWriter cleared;
    ASSERT_TRUE(cleared.m_writer.beginBlock());
    cleared.m_writer.clear();
    // The missing array is reported here and not an unbalanced block, so the binding is checked
    // before the open blocks.
    EXPECT_EQ(captureOutput([&] { cleared.m_writer.endBlock(); }),
              "WARNING: Internal data is NULL, cannot write anything\n");

    BoundWriter balanced;
    ASSERT_TRUE(balanced.m_writer.writeSingleUInt8(1));
    EXPECT_EQ(captureOutput([&] { balanced.m_writer.endBlock(); }), "WARNING: No block is open, nothing to end\n");
    // The extra endBlock must leave the bytes already written as they are.
    EXPECT_EQ(balanced.bytes(), Bytes{1});
}

TEST(BytesStreamWriterBlocks, AnArrayThatCannotGrowFailsTheWriteWithoutAdvancing)
{
    // Declared before the writer so that it outlives the array the writer keeps, which uses this
    // storage and not a block of its own.
    unsigned char storage[4] = {9, 9, 9, 9};
    qor::Array<unsigned char>* fixed = new qor::Array<unsigned char>();
    fixed->bindFixedSizeData(storage, sizeof(storage));
    qor::BytesStreamWriter writer;
    writer.setOutputData(fixed);
    fixed->release();
    captureOutput([&] {
        // Two bytes are fewer than the four in the storage, yet the write fails, because the
        // writer needs the array to grow and this one is bound to a fixed size.
        EXPECT_FALSE(writer.writeSingleUInt16(1));
        EXPECT_FALSE(writer.beginBlock());
    });
    // Neither failure may move the position, or a later write would leave a gap. The untouched 9
    // shows that nothing was stored before the failure was noticed.
    EXPECT_EQ(writer.m_position, 0u);
    EXPECT_EQ(storage[0], 9);
}

// ---- reader groups of blocks

TEST(BytesStreamReaderGroups, FieldsOfAGroupAreReadInAnyOrder)
{
    // Int32, Double and a size-prefixed string, as a structure's fields.
    BoundWriter writer;
    // The layout is the Int32 at 0, the Double at 4, the size field at 12, the text at 20 and one
    // further byte at 23.
    ASSERT_TRUE(writer.m_writer.writeSingleInt32(-5));
    ASSERT_TRUE(writer.m_writer.writeSingleDouble(0.25));
    ASSERT_TRUE(writer.m_writer.beginBlock());
    ASSERT_TRUE(writer.m_writer.writeBytes("abc", 3));
    writer.m_writer.endBlock();
    // The extra byte lets the position after the last block differ from the end of the data.
    ASSERT_TRUE(writer.m_writer.writeSingleUInt8(0x5A));

    BoundReader reader(writer.bytes());
    qor::BytesStreamReader& r = reader.m_reader;
    ASSERT_TRUE(r.beginGroupOfBlocks());
    ASSERT_TRUE(r.pushBlock(4));
    ASSERT_TRUE(r.pushBlock(8));
    // Size 0 means that the block carries its own size field. Fields of fixed width have none, so
    // their size must be given.
    ASSERT_TRUE(r.pushBlock(0));
    // Each push moves past its block: 4 + 8 + 8 + 3 = 23.
    EXPECT_EQ(r.m_position, 23u);
    r.endGroupOfBlocks();
    // Ending the group returns to where it began, and the blocks can then be selected by index.
    EXPECT_EQ(r.m_position, 0u);

    char text[4] = {};
    // The last field is read first, and going backwards must work as well as going forwards. The
    // array starts as zeros, so the three bytes read are terminated.
    ASSERT_TRUE(r.readFromBlockPosition(2));
    ASSERT_TRUE(r.readBytes(text, 3));
    EXPECT_STREQ(text, "abc");
    double d = 0;
    ASSERT_TRUE(r.readFromBlockPosition(1));
    ASSERT_TRUE(r.readSingleDouble(d));
    EXPECT_EQ(d, 0.25);
    int32_t i = 0;
    ASSERT_TRUE(r.readFromBlockPosition(0));
    ASSERT_TRUE(r.readSingleInt32(i));
    EXPECT_EQ(i, -5);
}

TEST(BytesStreamReaderGroups, PushBlockWithSizeZeroReadsTheSizeField)
{
    BoundReader reader(Bytes{3, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', 'C', 'D'});
    ASSERT_TRUE(reader.m_reader.beginGroupOfBlocks());
    ASSERT_TRUE(reader.m_reader.pushBlock(0));
    // The 8-byte field says 3, so the push ends at 8 + 3 = 11.
    EXPECT_EQ(reader.m_reader.m_position, 11u);  // at D
    reader.m_reader.endGroupOfBlocks();
    ASSERT_TRUE(reader.m_reader.readFromBlockPosition(0));
    // The recorded position is that of the content, behind the size field, so the caller can read
    // the data at once.
    EXPECT_EQ(reader.m_reader.m_position, 8u);  // at A
}

TEST(BytesStreamReaderGroups, NestedGroupPopsBackToTheEnclosingOne)
{
    // Outer group: two 2-byte fields; the second holds a nested group of two 1-byte fields.
    BoundReader reader(Bytes{0x11, 0x12, 0x21, 0x22});
    qor::BytesStreamReader& r = reader.m_reader;
    // Pushing only records where blocks start. The second field is therefore passed over as two
    // plain bytes before its inner group is known.
    ASSERT_TRUE(r.beginGroupOfBlocks());
    ASSERT_TRUE(r.pushBlock(2));
    ASSERT_TRUE(r.pushBlock(2));
    r.endGroupOfBlocks();

    ASSERT_TRUE(r.readFromBlockPosition(1));
    // The nested group starts at the current position, 2, so the outer field must be selected
    // first.
    ASSERT_TRUE(r.beginGroupOfBlocks());
    ASSERT_TRUE(r.pushBlock(1));
    ASSERT_TRUE(r.pushBlock(1));
    r.endGroupOfBlocks();
    uint8_t byte = 0;
    // Index 1 now belongs to the nested group and leads to the byte at 3. After the pop the same
    // index leads to the outer field at 2.
    ASSERT_TRUE(r.readFromBlockPosition(1));
    ASSERT_TRUE(r.readSingleUInt8(byte));
    EXPECT_EQ(byte, 0x22);
    ASSERT_TRUE(r.popGroupOfBlocks());

    EXPECT_EQ(r.m_groupBase, 0u);
    // The count takes in the two block positions and the entry added when the group was closed,
    // which makes 3.
    EXPECT_EQ(r.m_groupCount, 3u);
    ASSERT_TRUE(r.readFromBlockPosition(1));
    ASSERT_TRUE(r.readSingleUInt8(byte));
    EXPECT_EQ(byte, 0x21);
    ASSERT_TRUE(r.readFromBlockPosition(0));
    ASSERT_TRUE(r.readSingleUInt8(byte));
    EXPECT_EQ(byte, 0x11);
}

TEST(BytesStreamReaderGroups, HostileSizesIndicesAndUnbalancedCallsFailCleanly)
{
    // A block size field claiming more than the input holds.
    Bytes hostile = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2};
    // The size field holds the largest 64-bit value. Added to the 8 bytes already passed it would
    // wrap to 7, which looks like a position inside the data.
    BoundReader reader(hostile);
    qor::BytesStreamReader& r = reader.m_reader;
    captureOutput([&] {
        // Without a group none of the three calls has anything to work on, so each must report
        // failure.
        EXPECT_FALSE(r.pushBlock(1));  // no group yet
        EXPECT_FALSE(r.popGroupOfBlocks());
        EXPECT_FALSE(r.readFromBlockPosition(0));
    });
    ASSERT_TRUE(r.beginGroupOfBlocks());
    captureOutput([&] {
        EXPECT_FALSE(r.pushBlock(0));
        // One byte more than the ten available.
        EXPECT_FALSE(r.pushBlock(11));
        EXPECT_FALSE(r.beginGroupOfBlocks());  // the current group is still open
    });
    // Both failed pushes must leave the position at the start. That includes the first, which
    // needed the size field to learn that the block does not fit.
    EXPECT_EQ(r.m_position, 0u);
    // Exactly all ten bytes is still allowed, and this push is the only one that adds a block to
    // the group.
    ASSERT_TRUE(r.pushBlock(10));
    r.endGroupOfBlocks();
    captureOutput([&] {
        r.endGroupOfBlocks();  // already closed: no second count entry
        EXPECT_FALSE(r.readFromBlockPosition(1));
        EXPECT_FALSE(r.popGroupOfBlocks());  // the outermost group stays
    });
    // One block position and one closing entry, 8 bytes each. The failed pushes and the second
    // close have added nothing.
    EXPECT_EQ(r.m_blockTable->getSize(), 2 * sizeof(uint64_t));
    ASSERT_TRUE(r.readFromBlockPosition(0));
    EXPECT_EQ(r.m_position, 0u);
}

// A structure as the binary formats lay it out: an extended count, a block holding an Int32 and a
// nested block of text, then a Double; read back through a group of blocks.
Bytes writeStructure()
{
    BoundWriter writer;
    qor::BytesStreamWriter& w = writer.m_writer;
    // 70000 is 0x011170, so this takes a header and three value bytes, 4 in all. EXPECT is used
    // because a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(w.writeSingleUInt32Ext(70000));
    EXPECT_TRUE(w.beginBlock());
    EXPECT_TRUE(w.writeSingleInt32(-9));
    EXPECT_TRUE(w.beginBlock());
    EXPECT_TRUE(w.writeBytes("text", 4));
    // Closes the inner block, whose size is 4. The next call closes the outer one with 4 + 8 + 4 =
    // 16.
    w.endBlock();
    w.endBlock();
    EXPECT_TRUE(w.writeSingleDouble(3.5));
    return writer.bytes();
}

// Reads the layout of writeStructure and returns 1 only if each step succeeds and all four values
// match. It stops at the first failure, leaving any open group as it is, so a reader serves for
// one attempt.
bool_t readStructure(qor::BytesStreamReader& r)
{
    uint32_t count = 0;
    int32_t number = 0;
    double real = 0;
    char text[4] = {};
    // The group starts behind the count, at position 4. Block 0 brings its own size, while the
    // Double has no size field and is pushed as 8.
    if (!r.readSingleUInt32Ext(count) || !r.beginGroupOfBlocks() || !r.pushBlock(0) || !r.pushBlock(8))
        return 0;
    r.endGroupOfBlocks();
    // The Double is read before the block in front of it. After the Int32 the position stands at
    // the inner size field, which is where the nested group has to begin.
    if (!r.readFromBlockPosition(1) || !r.readSingleDouble(real) || !r.readFromBlockPosition(0) ||
        !r.readSingleInt32(number) || !r.beginGroupOfBlocks() || !r.pushBlock(0))
        return 0;
    r.endGroupOfBlocks();
    // Index 0 refers to the nested group here, until the pop brings back the outer one.
    if (!r.readFromBlockPosition(0) || !r.readBytes(text, 4) || !r.popGroupOfBlocks())
        return 0;
    return count == 70000 && number == -9 && real == 3.5 && memcmp(text, "text", 4) == 0;
}

TEST(BytesStreamReaderGroups, EveryPrefixOfAStructureFailsWithoutOverReading)
{
    const Bytes bytes = writeStructure();
    // The count, the outer size, the Int32, the inner size, the text and the Double, 36 bytes in
    // all.
    ASSERT_EQ(bytes.size(), 4u + 8 + 4 + 8 + 4 + 8);
    {
        // The complete structure has to read successfully first. Otherwise the failures expected
        // below would prove nothing about the missing bytes.
        BoundReader whole(bytes);
        EXPECT_TRUE(readStructure(whole.m_reader));
    }
    // Each prefix lacks at least the last byte of the Double, so even the longest, at 35 bytes,
    // fails when that block is pushed.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        BoundReader prefix(Bytes(bytes.begin(), bytes.begin() + length));
        captureOutput([&] { EXPECT_FALSE(readStructure(prefix.m_reader)); });
        // The bound is the length of the prefix and not that of the full structure, so the sizes
        // stored in the data must not carry the position past what is there.
        EXPECT_LE(prefix.m_reader.m_position, length);
    }
}

} // namespace
