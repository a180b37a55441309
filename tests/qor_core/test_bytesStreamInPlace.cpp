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

namespace {

// The state a group leaves in a reader: position, group fields and the whole block table.
struct GroupState {
    uint64_t position, groupStart, groupBase, groupCount;
    bool_t groupClosed;
    Bytes table;
    bool operator==(const GroupState& other) const
    {
        return position == other.position && groupStart == other.groupStart && groupBase == other.groupBase &&
               groupCount == other.groupCount && groupClosed == other.groupClosed && table == other.table;
    }
};

GroupState stateOf(const qor::BytesStreamReader& reader)
{
    const qor::Array<unsigned char>* table = reader.m_blockTable;
    return {reader.m_position, reader.m_groupStart, reader.m_groupBase, reader.m_groupCount, reader.m_groupClosed,
            table != nullptr ? Bytes(table->m_data, table->m_data + table->m_size) : Bytes()};
}

// A reader over `input` whose outer group (two 1-byte blocks) is indexed and positioned on `start`;
// a nested group of ten blocks came and went, leaving the table room.
void openOuterGroup(qor::BytesStreamReader& reader, qor::Array<unsigned char>* input, uint64_t start)
{
    reader.setInputData(input);
    ASSERT_TRUE(reader.beginGroupOfBlocks());
    ASSERT_TRUE(reader.pushBlock(1));
    ASSERT_TRUE(reader.pushBlock(1));
    reader.endGroupOfBlocks();
    ASSERT_TRUE(reader.beginGroupOfBlocks());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(reader.pushBlock(1));
    reader.endGroupOfBlocks();
    ASSERT_TRUE(reader.popGroupOfBlocks());
    reader.m_position = start;
}

} // namespace

// The one-pass indexing of a group leaves exactly what the steps leave, and refuses (changing
// nothing) whatever the steps would have to report.
TEST(BytesStreamInPlace, AGroupIndexedInOnePassMatchesTheSteps)
{
    // From position 2: a uint32, a block of 3 bytes, a double, a block of 0 bytes.
    const Bytes data = {0xA0, 0xA1, 1, 2, 3, 4, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 9, 9, 9, 9, 9, 9, 9, 9,
                        0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<size_t> widths;
        size_t inputSize;
        bool indexed;
    };
    const Case cases[] = {
        {"every block in the input", {4, 0, 8, 0}, data.size(), true},
        {"no block", {}, data.size(), true},
        {"a fixed width past the end", {4, 0, 8, 0}, 20, false},
        {"a size field cut short", {4, 0, 8, 0}, 29, false},
        {"a block size past the end", {4, 0}, 16, false},
    };
    for (const Case& c : cases) {
        qor::Array<unsigned char> input;
        input.addRef();
        input.pushBackRange(data.data(), c.inputSize);

        qor::BytesStreamReader steps;
        openOuterGroup(steps, &input, 2);
        testing::internal::CaptureStdout();
        bool_t complete = steps.beginGroupOfBlocks();
        for (size_t width : c.widths) complete = complete && steps.pushBlock(width);
        steps.endGroupOfBlocks();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.indexed, complete != 0) << c.what;

        qor::BytesStreamReader onePass;
        openOuterGroup(onePass, &input, 2);
        const GroupState before = stateOf(onePass);
        const bool_t indexed = onePass.indexGroupInPlace(c.widths.size(), [&c](size_t i) { return c.widths[i]; });
        EXPECT_EQ(c.indexed, indexed != 0) << c.what;
        if (indexed) {
            EXPECT_TRUE(stateOf(steps) == stateOf(onePass)) << c.what;
            ASSERT_TRUE(onePass.popGroupOfBlocks());
            ASSERT_TRUE(steps.popGroupOfBlocks());
            EXPECT_TRUE(stateOf(steps) == stateOf(onePass)) << c.what;
        } else {
            EXPECT_TRUE(before == stateOf(onePass)) << c.what;
        }
    }
}

TEST(BytesStreamInPlace, OnePassIndexingGrowsTheTableAndLeavesOtherStatesToTheSteps)
{
    const Bytes data(64, 1);
    const auto width = [](size_t) { return size_t(2); };
    qor::Array<unsigned char> input;
    input.addRef();
    input.pushBackRange(data.data(), data.size());

    // No table yet, and a group still open: the steps create the table or report the open group.
    qor::BytesStreamReader reader;
    reader.setInputData(&input);
    EXPECT_FALSE(reader.indexGroupInPlace(2, width));
    ASSERT_TRUE(reader.beginGroupOfBlocks());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(reader.pushBlock(1));
    EXPECT_FALSE(reader.indexGroupInPlace(2, width));
    reader.endGroupOfBlocks();
    // Six entries in a block of eight: a group of four blocks and its count needs a block of
    // sixteen, as the steps would grow it.
    ASSERT_EQ(64u, reader.m_blockTable->getAllocatedSize());
    EXPECT_TRUE(reader.indexGroupInPlace(4, width));
    EXPECT_EQ(128u, reader.m_blockTable->getAllocatedSize());
    EXPECT_EQ(88u, reader.m_blockTable->getSize());

    // A derived input is always asked through its own operations.
    CountingArray counting;
    counting.addRef();
    counting.pushBackRange(data.data(), data.size());
    qor::BytesStreamReader derived;
    derived.setInputData(&counting);
    ASSERT_TRUE(derived.beginGroupOfBlocks());
    derived.endGroupOfBlocks();
    EXPECT_FALSE(derived.indexGroupInPlace(2, width));
}
