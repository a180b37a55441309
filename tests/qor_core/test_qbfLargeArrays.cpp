// Large arrays of records: the writer sizes its output once from the first items, and the bytes
// and reads stay what they are for any array.
#include "qbf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qbfTest::Bytes;

namespace {

struct Record {
    uint32_t id;
    std::string name;
};

std::vector<Record> makeRecords(uint32_t count)
{
    std::vector<Record> records;
    for (uint32_t i = 0; i < count; ++i) records.push_back({i * 2654435761u, "record-" + std::to_string(i)});
    return records;
}

unsigned long outputCapacity(const qor::QbfSerializer& serializer)
{
    return serializer.m_writer->getOutputData(0)->getAllocatedSize();
}

void writeSchema(qor::QbfSerializer& serializer)
{
    serializer.beginWriteHeader();
    serializer.writeHeaderVariable("records", qor::RAW_TYPE_MULTIPLE, qor::RAW_TYPE_STRUCTURE, "Record");
    serializer.beginWriteHeaderStructure("Record");
    serializer.writeHeaderVariable("id", qor::RAW_TYPE_UINT32, 0, "");
    serializer.writeHeaderVariable("name", qor::RAW_TYPE_STRING, 0, "");
    serializer.endWriteHeaderStructure();
    serializer.endWriteHeader();
}

void writeRecord(qor::ISerializer* serializer, uint32_t index, const Record& record)
{
    ASSERT_TRUE(serializer->beginWriteVariableItem(index));
    ASSERT_TRUE(serializer->writeSingleUInt32Variable("id", record.id, 0, 0, nullptr));
    ASSERT_TRUE(serializer->writeSingleStringVariable("name", record.name.c_str(), 0, nullptr));
    serializer->endWriteVariableItem();
}

// The payload of the records, with the output's capacity after each item when asked.
Bytes writeRecords(const std::vector<Record>& records, std::vector<unsigned long>* capacities)
{
    qor::QbfSerializer serializer;
    serializer.begin();
    writeSchema(serializer);
    serializer.beginWriteMultipleVariables("records", static_cast<uint32_t>(records.size()), qor::RAW_TYPE_STRUCTURE);
    for (uint32_t i = 0; i < records.size(); ++i) {
        writeRecord(&serializer, i, records[i]);
        if (capacities != nullptr) capacities->push_back(outputCapacity(serializer));
    }
    serializer.endWriteMultipleVariables();
    const Bytes bytes = qbfTest::outputOf(serializer);
    serializer.end();
    return bytes;
}

std::vector<Record> readRecords(const Bytes& payload)
{
    std::vector<Record> records;
    qor::QbfDeserializer deserializer;
    EXPECT_TRUE(deserializer.begin(payload.data(), payload.size()));
    bool_t found = 0;
    uint8_t itemType = 0;
    EXPECT_TRUE(deserializer.beginReadMultipleVariables("records", found, &itemType));
    if (!found) return records;
    for (uint32_t i = 0; i < deserializer.getLastCount(); ++i) {
        Record record{0, ""};
        qor::String name;
        EXPECT_TRUE(deserializer.beginReadSingleVariableItem(i, found));
        EXPECT_TRUE(deserializer.readSingleUInt32Variable("id", found, record.id, nullptr) && found);
        EXPECT_TRUE(deserializer.readSingleStringVariable("name", found, name, nullptr) && found);
        deserializer.endReadSingleVariableItem();
        record.name.assign(name.m_data, name.getLength());
        records.push_back(record);
    }
    deserializer.endReadMultipleVariables(itemType);
    deserializer.end();
    return records;
}

} // namespace

TEST(QbfLargeArrays, OutputIsSizedOnceFromTheFirstItemsAndAllMemoryIsReturned)
{
    const std::vector<Record> records = makeRecords(5000);
    const unsigned long before = qor_getProcessMemoryAmount();
    EXPECT_FALSE(writeRecords(records, nullptr).empty());
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);

    std::vector<unsigned long> capacities;
    const Bytes payload = writeRecords(records, &capacities);

    // From the sixteenth item on the block never changes, and it holds the whole payload.
    for (size_t i = 15; i < capacities.size(); ++i) ASSERT_EQ(capacities[15], capacities[i]) << i;
    EXPECT_GE(capacities.back(), payload.size());
    EXPECT_EQ(capacities.back() & (capacities.back() - 1), 0u);  // still a power of two

    const std::vector<Record> readBack = readRecords(payload);
    ASSERT_EQ(records.size(), readBack.size());
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].id, readBack[i].id) << i;
        ASSERT_EQ(records[i].name, readBack[i].name) << i;
    }
}

TEST(QbfLargeArrays, ArraysThatCannotBeSizedGrowAsBefore)
{
    // An announced count whose estimate is beyond belief, and an array whose items end early: the
    // output only grows to what it holds.
    qor::QbfSerializer serializer;
    serializer.begin();
    writeSchema(serializer);
    ASSERT_TRUE(serializer.beginWriteMultipleVariables("records", 0xFFFFFFF0u, qor::RAW_TYPE_STRUCTURE));
    const std::vector<Record> records = makeRecords(40);
    for (uint32_t i = 0; i < records.size(); ++i) writeRecord(&serializer, i, records[i]);
    serializer.endWriteMultipleVariables();
    EXPECT_LT(outputCapacity(serializer), 2 * serializer.getOutputSize());

    // The items of an array nested in an item are not the outer array's: a hundred thousand outer
    // items estimated from the inner sixteen would size the output far beyond what it holds.
    ASSERT_TRUE(serializer.beginWriteMultipleVariables("records", 100000, qor::RAW_TYPE_STRUCTURE));
    ASSERT_TRUE(serializer.beginWriteVariableItem(0));
    ASSERT_TRUE(serializer.beginWriteMultipleVariables("inner", 16, qor::RAW_TYPE_STRUCTURE));
    for (uint32_t i = 0; i < 16; ++i) writeRecord(&serializer, i, records[i]);
    serializer.endWriteMultipleVariables();
    serializer.endWriteVariableItem();
    EXPECT_LT(outputCapacity(serializer), 4 * serializer.getOutputSize());
    serializer.endWriteMultipleVariables();
    serializer.end();
}
