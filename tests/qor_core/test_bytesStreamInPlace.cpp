// The byte streams read and write a plain array's block in place; every other array gets its own
// operations called. Both paths must give the same bytes and the same reads.
#include "qor_bytesStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// An array that counts the appends and size queries made through its virtual operations.
class CountingArray : public qor::Array<unsigned char> {
public:
    void pushBackRange(const void* source, unsigned long count) override
    {
        ++m_appends;
        qor::Array<unsigned char>::pushBackRange(source, count);
    }
    unsigned long getSize() const override
    {
        ++m_sizeQueries;
        return qor::Array<unsigned char>::getSize();
    }

    unsigned int m_appends = 0;
    mutable unsigned int m_sizeQueries = 0;
};

// Values, extended integers, nested blocks and a filled space: enough to cross several growths
// of a power-of-two block.
void writeSample(qor::BytesStreamWriter& writer)
{
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_TRUE(writer.beginBlock());
        ASSERT_TRUE(writer.writeSingleUInt32(i * 2654435761u));
        ASSERT_TRUE(writer.writeSingleUInt32Ext(i * 977u));
        ASSERT_TRUE(writer.writeSingleDouble(i * 0.5));
        ASSERT_TRUE(writer.beginBlock());
        ASSERT_TRUE(writer.writeSingleBoolean(static_cast<bool_t>(i & 1)));
        unsigned char* space = writer.appendSpace(i % 7);
        ASSERT_NE(space, nullptr);
        memset(space, static_cast<int>('a' + i % 26), i % 7);
        writer.endBlock();
        ASSERT_TRUE(writer.writeBytes("xyz", i % 4));
        writer.endBlock();
    }
}

Bytes written(qor::Array<unsigned char>* output)
{
    qor::BytesStreamWriter writer;
    writer.setOutputData(output);
    writeSample(writer);
    EXPECT_EQ(writer.m_position, output->m_size);
    return Bytes(output->m_data, output->m_data + output->m_size);
}

TEST(BytesStreamInPlace, EveryArrayModelReceivesTheSameBytes)
{
    qor::Array<unsigned char> growOnly;
    growOnly.setAllocationModel(qor::Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                                qor::Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    growOnly.addRef();
    qor::Array<unsigned char> followSize;
    followSize.addRef();
    CountingArray counting;
    counting.setAllocationModel(qor::Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                                qor::Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    counting.addRef();

    const Bytes reference = written(&followSize);
    EXPECT_EQ(reference, written(&growOnly));
    EXPECT_EQ(reference, written(&counting));
    // The block grew through its own appends, and was grown only when outgrown.
    EXPECT_GE(growOnly.getAllocatedSize(), growOnly.getSize());
    EXPECT_EQ(growOnly.getAllocatedSize() & (growOnly.getAllocatedSize() - 1), 0u);
    // A derived array is never written behind its back: every value went through its append.
    EXPECT_GE(counting.m_appends, 200u * 6);
}

TEST(BytesStreamInPlace, ASpaceTheArrayCannotGiveIsRefused)
{
    unsigned char block[4] = {};
    qor::Array<unsigned char>* fixed = new qor::Array<unsigned char>();
    fixed->bindFixedSizeData(block, sizeof(block));
    qor::BytesStreamWriter writer;
    writer.setOutputData(fixed);
    fixed->release();
    testing::internal::CaptureStdout();
    EXPECT_EQ(writer.appendSpace(2), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Internal data cannot grow, cannot write 2 bytes"), std::string::npos) << output;
    EXPECT_EQ(writer.m_position, 0u);
    EXPECT_EQ(fixed->getSize(), sizeof(block));
}

TEST(BytesStreamInPlace, ADerivedInputIsAskedItsSizeAndReadsTheSame)
{
    Bytes bytes;
    {
        qor::Array<unsigned char> output;
        output.addRef();
        bytes = written(&output);
    }
    qor::Array<unsigned char> plain;
    plain.addRef();
    plain.pushBackRange(bytes.data(), bytes.size());
    CountingArray counting;
    counting.addRef();
    counting.pushBackRange(bytes.data(), bytes.size());

    std::vector<std::vector<uint64_t>> reads;
    for (qor::Array<unsigned char>* input : {static_cast<qor::Array<unsigned char>*>(&plain),
                                             static_cast<qor::Array<unsigned char>*>(&counting)}) {
        qor::BytesStreamReader reader;
        reader.setInputData(input);
        std::vector<uint64_t> values;
        ASSERT_TRUE(reader.beginGroupOfBlocks());
        while (reader.getRemainingSize() != 0)
            ASSERT_TRUE(reader.pushBlock(0));
        reader.endGroupOfBlocks();
        for (size_t i = 0; i < 200; ++i) {
            uint32_t id = 0, ext = 0;
            double real = 0;
            ASSERT_TRUE(reader.readFromBlockPosition(i));
            ASSERT_TRUE(reader.readSingleUInt32(id) && reader.readSingleUInt32Ext(ext) && reader.readSingleDouble(real));
            values.insert(values.end(), {id, ext, static_cast<uint64_t>(real * 2)});
        }
        reads.push_back(values);
    }
    EXPECT_EQ(reads[0], reads[1]);
    EXPECT_EQ(reads[0][3 * 199 + 1], 199u * 977u);
    EXPECT_GT(counting.m_sizeQueries, 0u);
}

} // namespace

TEST(BytesStreamInPlace, ReservingRoomKeepsTheBytesAndGrowsOnlyAPlainArray)
{
    qor::Array<unsigned char> plain;
    plain.setAllocationModel(qor::Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                             qor::Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    plain.addRef();
    CountingArray counting;
    counting.setAllocationModel(qor::Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                                qor::Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    counting.addRef();
    qor::Array<unsigned char> followSize;
    followSize.addRef();

    for (qor::Array<unsigned char>* output : {&plain, static_cast<qor::Array<unsigned char>*>(&counting), &followSize}) {
        qor::BytesStreamWriter writer;
        writer.setOutputData(output);
        ASSERT_TRUE(writer.beginBlock());
        ASSERT_TRUE(writer.writeSingleUInt32(7));
        const Bytes before(output->m_data, output->m_data + output->m_size);
        const unsigned long capacity = output->getAllocatedSize();
        writer.reserveOutput(capacity);  // already held: nothing to do
        EXPECT_EQ(capacity, output->getAllocatedSize());
        writer.reserveOutput(5000);
        EXPECT_EQ(before, Bytes(output->m_data, output->m_data + output->m_size));
        EXPECT_EQ(12u, writer.m_position);
        // Only a plain array that only grows gets the room, in the block its model gives.
        EXPECT_EQ(output == &plain ? 8192u : capacity, output->getAllocatedSize());
        writer.endBlock();
        EXPECT_EQ(4u, output->m_data[0]);
    }
    EXPECT_EQ(2u, counting.m_appends);  // the placeholder and the value only

    qor::BytesStreamWriter unbound;
    unbound.reserveOutput(100);
    EXPECT_EQ(nullptr, unbound.getOutputData(0));
}
