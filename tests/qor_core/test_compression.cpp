/*
 * Checks that data compressed with zip or lz4 can be stored in an object, written, read back and
 * restored byte for byte. Data takes one path: qor_compressIntoObject fills a CompressedObject and
 * records the original size in its compression info, RecordingSerializer captures the writes,
 * ReplayDeserializer feeds them to a second object, and qor_decompressFromObject restores the
 * bytes. The fixture registers compressors and classes first, because both are looked up by name.
 * Other tests cover refusals: damaged data, oversized claims, a missing info and an unknown
 * format.
 */
#include "object_test_support.h"
#include "qor_compress.h"
#include "qor_compression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using objectTest::CurrentRegistry;
using objectTest::RecordingSerializer;
using objectTest::ReplayDeserializer;

namespace {

using Calls = std::vector<std::string>;

// Writes through the element pass unless headerPass is set. The flag is an output that the header
// pass sets to true; this helper drops it, so a test that checks it calls writeSerialized itself.
template <typename T>
bool_t writeObject(T* object, RecordingSerializer& serializer, bool_t headerPass = 0)
{
    bool_t flag = 0;
    return object->writeSerialized(&serializer, headerPass, flag);
}

// A registry with the built-in compressors and the compression classes registered by name.
class Compression : public CurrentRegistry {
protected:
    // The base fixture goes first, as it sets up the registry these calls add to. The callback
    // names must match the strings later given to setFormatName, or the compressor is not found;
    // the allocators let an object be created from its class name alone.
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        qor_addCompressDataCallback("lz4", qor_compressLZ4);
        qor_addDecompressDataCallback("lz4", qor_decompressLZ4);
        qor_addCompressDataCallback("zip", qor_compressZIP);
        qor_addDecompressDataCallback("zip", qor_decompressZIP);
        qor_addObjectAllocator<qor::CompressionInfo>();
        qor_addObjectAllocator<qor::Lz4CompressionInfo>();
        qor_addObjectAllocator<qor::ZipCompressionInfo>();
        qor_addObjectAllocator<qor::CompressedObject>();
    }

    // A payload that compresses well, like a serialized document.
    static std::string payload()
    {
        // i % 7 yields only seven distinct lines, repeated over 400 rows of 37 bytes, so the text
        // is 14800 bytes and full of long matches. The size check in the round-trip test, below a
        // quarter or 3700 bytes, relies on that repetition.
        std::string text;
        for (int i = 0; i < 400; ++i) text += "<fileObject guid=\"" + std::to_string(i % 7) + "\" version=\"100\"/>\n";
        return text;
    }
};

TEST(CompressionInfo, DefaultsAndClassChain)
{
    // A new object starts with reference count 0, which already stands for its creator, so the
    // single release at the end destroys it.
    qor::Lz4CompressionInfo* lz4 = new qor::Lz4CompressionInfo();
    qor::ZipCompressionInfo* zip = new qor::ZipCompressionInfo();
    EXPECT_EQ(lz4->getDecompressSize(), 0u);
    EXPECT_EQ(lz4->getAcceleration(), 0u);
    EXPECT_EQ(zip->getLevel(), 0u);
    EXPECT_EQ(zip->getFormatName().m_size, 1u);
    EXPECT_STREQ(lz4->getClassName().m_data, "Lz4CompressionInfo");
    EXPECT_STREQ(zip->getClassName().m_data, "ZipCompressionInfo");
    // A class answers to its own GUID and to those of its ancestors, here three levels up to
    // Object. Siblings stay apart: the Lz4 info denies the Zip GUID although both derive from
    // CompressionInfo.
    for (const guid_t& guid : {QOR_LZ4_COMPRESSION_INFO_CLASS_GUID, QOR_COMPRESSION_INFO_CLASS_GUID,
                               QOR_DATA_FORMAT_INFO_CLASS_GUID, QOR_OBJECT_CLASS_GUID})
        EXPECT_TRUE(lz4->findClassGUID(guid));
    EXPECT_FALSE(lz4->findClassGUID(QOR_ZIP_COMPRESSION_INFO_CLASS_GUID));
    EXPECT_FALSE(lz4->findClassGUID(QOR_NATIVE_FORMAT_INFO_CLASS_GUID));
    EXPECT_EQ(zip->findInterfaceObjectByClassGUID(QOR_COMPRESSION_INFO_CLASS_GUID), static_cast<qor::IObject*>(zip));
    EXPECT_EQ(zip->findInterfaceObjectByClassGUID(QOR_LZ4_COMPRESSION_INFO_CLASS_GUID), nullptr);
    lz4->release();
    zip->release();
}

TEST(CompressionInfo, Lz4SettingsRoundTripAsProperties)
{
    qor::Lz4CompressionInfo source;
    source.setFormatName("lz4");
    source.setAcceleration(7);
    source.setDecompressSize(1234);
    RecordingSerializer text(0);
    ASSERT_TRUE(writeObject(&source, text));
    // The first two calls are skipped because they are the guid and version, as the nested info in
    // the CompressedObject test shows. The inherited properties must come before the subclass's
    // own acceleration.
    EXPECT_EQ(Calls(text.m_calls.begin() + 2, text.m_calls.end()),
              (Calls{"string formatName=lz4 @", "uint64 decompressSize=1234 @", "uint32 acceleration=7 @"}));
    RecordingSerializer binary(1);
    ASSERT_TRUE(writeObject(&source, binary));
    for (RecordingSerializer* serializer : {&text, &binary}) {
        qor::Lz4CompressionInfo target;
        target.setAcceleration(99);
        ReplayDeserializer deserializer(serializer->m_root, serializer->m_binary);
        ASSERT_TRUE(target.readSerialized(&deserializer));
        EXPECT_STREQ(target.getFormatName().m_data, "lz4");
        EXPECT_EQ(target.getAcceleration(), 7u);
        EXPECT_EQ(target.getDecompressSize(), 1234u);
    }
    // readSerialized clears first: a stream without the keys gives the defaults.
    objectTest::RecordedObject empty;
    ReplayDeserializer deserializer(empty, 1);
    qor::ZipCompressionInfo zip;
    zip.setLevel(9);
    zip.setDecompressSize(5);
    ASSERT_TRUE(zip.readSerialized(&deserializer));
    EXPECT_EQ(zip.getLevel(), 0u);
    EXPECT_EQ(zip.getDecompressSize(), 0u);
}

TEST_F(Compression, CompressedObjectWritesItsVariablesInTheElementPass)
{
    qor::CompressedObject object;
    qor::ZipCompressionInfo* info = new qor::ZipCompressionInfo();
    info->setFormatName("zip");
    const std::string bytes = payload();
    // Compressing also stores the original byte count in info, which is why decompressSize shows
    // up in the recorded calls although the test does not set it.
    ASSERT_TRUE(qor_compressIntoObject(&object, info, bytes.data(), bytes.size()));
    EXPECT_EQ(info->getRefCount(), 1u);  // the object holds it; the test's own reference is the first owner
    const uint32_t count = static_cast<uint32_t>(object.getCompressedData().getSize());
    const std::string perLine = std::to_string(qor::getValuesPerLine(count));

    RecordingSerializer text(0);
    ASSERT_TRUE(writeObject(&object, text));
    EXPECT_EQ(Calls(text.m_calls.begin() + 2, text.m_calls.end()),
              (Calls{"begin compressionInfo:ZipCompressionInfo", "string guid= @", "uint32 version=100 @",
                     "string formatName=zip @", "uint64 decompressSize=" + std::to_string(bytes.size()) + " @",
                     "uint32 level=0 @", "end",
                     "uint8[] compressedData count=" + std::to_string(count) + " perLine=" + perLine}));

    RecordingSerializer header(1);
    bool_t flag = 0;
    ASSERT_TRUE(object.writeSerialized(&header, 1, flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(Calls(header.m_calls.begin() + 2, header.m_calls.end()),
              (Calls{"header structure ZipCompressionInfo", "header string guid flag", "header uint32 version flag",
                     "header string formatName flag", "header uint64 decompressSize flag", "header uint32 level flag",
                     "header end structure", "header variable compressionInfo 255", "header uint8[] compressedData flag"}));
    // Gives up the test's reference, 1 to 0. The object still owns the info and releases it when
    // it leaves scope.
    info->release();
}

TEST_F(Compression, ZipAndLz4PayloadsRoundTripThroughACompressedObject)
{
    const std::string bytes = payload();
    for (const char* format : {"zip", "lz4"}) {
        qor::CompressionInfo* info = std::string(format) == "zip"
                                         ? static_cast<qor::CompressionInfo*>(new qor::ZipCompressionInfo())
                                         : static_cast<qor::CompressionInfo*>(new qor::Lz4CompressionInfo());
        info->setFormatName(format);
        qor::CompressedObject* source = new qor::CompressedObject();
        ASSERT_TRUE(qor_compressIntoObject(source, info, bytes.data(), bytes.size())) << format;
        EXPECT_LT(source->getCompressedData().getSize(), bytes.size() / 4) << format;
        EXPECT_EQ(info->getDecompressSize(), bytes.size());
        // The source keeps the info alive after this release, which is what allows
        // info->getClassName() further down; the info goes away with source->release().
        info->release();

        for (bool_t binary : {0, 1}) {
            RecordingSerializer serializer(binary);
            ASSERT_TRUE(writeObject(source, serializer));
            qor::CompressedObject* target = new qor::CompressedObject();
            ReplayDeserializer deserializer(serializer.m_root, binary);
            // Reading has to create the info of the right subclass from its recorded class name,
            // so this step depends on the allocators registered in SetUp.
            ASSERT_TRUE(target->readSerialized(&deserializer)) << format;
            qor::ICompressionInfo* readInfo = target->getCompressionInfo(0);
            ASSERT_NE(readInfo, nullptr);
            EXPECT_STREQ(readInfo->getClassName().m_data, info->getClassName().m_data);
            EXPECT_STREQ(readInfo->getFormatName().m_data, format);
            EXPECT_EQ(readInfo->getRefCount(), 0u);  // owned by the compressed object alone

            qor::Array<unsigned char> restored;
            ASSERT_TRUE(qor_decompressFromObject(target, restored)) << format;
            ASSERT_EQ(restored.getSize(), bytes.size());
            EXPECT_EQ(std::memcmp(restored.getData(), bytes.data(), bytes.size()), 0) << format;
            target->release();
        }
        source->release();
    }
}

TEST_F(Compression, DamagedDataFailsWithTheWarning)
{
    const std::string bytes = payload();
    qor::ZipCompressionInfo* info = new qor::ZipCompressionInfo();
    info->setFormatName("zip");
    qor::CompressedObject object;
    ASSERT_TRUE(qor_compressIntoObject(&object, info, bytes.data(), bytes.size()));
    // info stays valid after this release because object holds it; the test goes on to change the
    // size through the same pointer.
    info->release();
    const std::string signature =
        "bool_t qor_decompressFromObject(const qor::ICompressedObject*, qor::Array<unsigned char>&): ";

    // Data that inflates to fewer bytes than announced.
    info->setDecompressSize(bytes.size() + 1);
    qor::Array<unsigned char> restored;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_decompressFromObject(&object, restored));
    EXPECT_EQ(objectTest::loggedLines(testing::internal::GetCapturedStdout()),
              signature + "The object cannot be deserialized from data in zip: unable to decompress data\n");
    EXPECT_EQ(restored.getSize(), 0u);

    // Bytes cut short.
    info->setDecompressSize(bytes.size());
    object.getMutableCompressedData().resize(object.getCompressedData().getSize() / 2, 0, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_decompressFromObject(&object, restored));
    EXPECT_EQ(objectTest::loggedLines(testing::internal::GetCapturedStdout()),
              signature + "The object cannot be deserialized from data in zip: unable to decompress data\n");
}

TEST_F(Compression, DecompressSizeIsBoundedBeforeAllocation)
{
    // Two limits apply: an absolute maximum and a ratio to the compressed size. One byte may claim
    // 4096 but not 4097, and zero bytes may claim nothing but zero. One above the maximum fails
    // even with plenty of compressed bytes. In the last row a product of compressed size and ratio
    // would wrap in 64 bits.
    const struct {
        uint64_t decompressSize;
        uint64_t compressedSize;
        bool_t allowed;
    } cases[] = {
        {0, 0, 1},
        {4096, 1, 1},
        {4097, 1, 0},
        {1, 0, 0},
        {QOR_MAX_DECOMPRESS_SIZE, QOR_MAX_DECOMPRESS_SIZE / QOR_MAX_DECOMPRESS_RATIO, 1},
        {QOR_MAX_DECOMPRESS_SIZE + 1, QOR_MAX_DECOMPRESS_SIZE, 0},
        {~uint64_t(0), ~uint64_t(0), 0},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(qor_isDecompressSizeAllowed(qor::String("lz4"), c.decompressSize, c.compressedSize), c.allowed)
            << c.decompressSize << " / " << c.compressedSize;
        // A refusal must log something and a permitted size must stay silent, hence the output is
        // empty exactly when allowed is set.
        EXPECT_EQ(testing::internal::GetCapturedStdout().empty(), c.allowed != 0);
    }

    // A stream whose "decompressSize" is far beyond its compressed bytes fails to read.
    qor::CompressedObject source;
    qor::Lz4CompressionInfo* info = new qor::Lz4CompressionInfo();
    info->setFormatName("lz4");
    const std::string bytes = payload();
    ASSERT_TRUE(qor_compressIntoObject(&source, info, bytes.data(), bytes.size()));
    // 2^40 is 1099511627776. The payload compresses to less than 3700 bytes, and 3700 times 4096
    // is about 15 million, so the ratio limit is exceeded by far. Writing accepts this size; the
    // read below refuses it.
    info->setDecompressSize(uint64_t(1) << 40);
    info->release();
    RecordingSerializer serializer(1);
    ASSERT_TRUE(writeObject(&source, serializer));
    qor::CompressedObject target;
    ReplayDeserializer deserializer(serializer.m_root, 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(target.readSerialized(&deserializer));
    EXPECT_EQ(objectTest::loggedLines(testing::internal::GetCapturedStdout()),
              "bool_t qor_isDecompressSizeAllowed(const qor::String&, uint64_t, uint64_t): The object cannot be "
              "deserialized from data in lz4: decompress size 1099511627776 is out of bounds for " +
                  std::to_string(source.getCompressedData().getSize()) + " compressed bytes\n");
}

TEST_F(Compression, NullInfoAndUnknownFormat)
{
    qor::CompressedObject object;
    object.getMutableCompressedData().pushBackRange("xyz", 3);
    RecordingSerializer serializer(1);
    ASSERT_TRUE(writeObject(&object, serializer));
    EXPECT_EQ(Calls(serializer.m_calls.begin() + 2, serializer.m_calls.end()),
              (Calls{"null", "uint8[] compressedData count=3 perLine=1"}));
    qor::CompressedObject target;
    ReplayDeserializer deserializer(serializer.m_root, 1);
    ASSERT_TRUE(target.readSerialized(&deserializer));
    EXPECT_EQ(target.getCompressionInfo(0), nullptr);
    EXPECT_EQ(target.getCompressedData().getSize(), 3u);
    qor::Array<unsigned char> restored;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_decompressFromObject(&target, restored));
    testing::internal::GetCapturedStdout();

    // An empty format name names no compressor: nothing is stored, the info stays detached.
    qor::ZipCompressionInfo* info = new qor::ZipCompressionInfo();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_compressIntoObject(&target, info, "abc", 3));
    EXPECT_NE(objectTest::loggedLines(testing::internal::GetCapturedStdout())
                  .find("qor_compressIntoObject(qor::ICompressedObject*, qor::ICompressionInfo*, const void*, size_t): "
                        "Unable to compress data with format: \n"),
              std::string::npos);
    // target came in with the three bytes read above, so size 0 shows that the failed compression
    // dropped the earlier data as well.
    EXPECT_EQ(target.getCompressedData().getSize(), 0u);
    EXPECT_EQ(target.getCompressionInfo(0), nullptr);
    info->release();
}

TEST_F(Compression, ClearCopyAndClone)
{
    qor::CompressedObject object;
    qor::Lz4CompressionInfo* info = new qor::Lz4CompressionInfo();
    info->setFormatName("lz4");
    info->setAcceleration(3);
    ASSERT_TRUE(qor_compressIntoObject(&object, info, "aaaaaaaaaaaaaaaa", 16));
    info->release();

    qor::CompressedObject* copy = dynamic_cast<qor::CompressedObject*>(object.clone());
    ASSERT_NE(copy, nullptr);
    auto* copiedInfo = dynamic_cast<qor::Lz4CompressionInfo*>(copy->getCompressionInfo(0));
    ASSERT_NE(copiedInfo, nullptr);
    // The copy is deep: its info and its buffer are separate from the original's but equal in
    // content, so changing one side leaves the other as it was.
    EXPECT_NE(copiedInfo, info);
    EXPECT_EQ(copiedInfo->getAcceleration(), 3u);
    EXPECT_EQ(copiedInfo->getDecompressSize(), 16u);
    EXPECT_NE(copy->getCompressedData().getData(), object.getCompressedData().getData());
    EXPECT_EQ(copy->getCompressedData().getSize(), object.getCompressedData().getSize());
    qor::Array<unsigned char> restored;
    ASSERT_TRUE(qor_decompressFromObject(copy, restored));
    copy->release();

    // object held the last reference to info, so the pointer must not be used past this call.
    object.clear();
    EXPECT_EQ(object.getCompressedData().getSize(), 0u);
    EXPECT_EQ(object.getCompressionInfo(0), nullptr);
}

TEST_F(Compression, ClassesAreCreatedByName)
{
    for (const char* name : {"CompressionInfo", "Lz4CompressionInfo", "ZipCompressionInfo", "CompressedObject"}) {
        // The string is all the factory gets, as when a stream names the class of a nested object;
        // it must match what getClassName reports.
        qor::IObject* object = qor_createObjectFromName(qor::String(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassName().m_data, name);
        object->release();
    }
}

// EXPECT_EXIT runs the block in a child process, so installing other application data does not
// touch this one. The log goes to stderr because that is the stream gtest matches the pattern
// against. Brackets and asterisks are escaped because the pattern is a regular expression.
TEST(CompressedObject, NullOwnerOfTheCompanionIsFatal)
{
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = new qor::ApplicationData();
            qor_setApplicationData(data);
            data->m_logFile = stderr;
            data->m_logFileOpened = 1;
            qor::CompressedObjectReserved reserved(nullptr);
        },
        objectTest::exitedWithFailure,
        "qor::CompressedObjectReserved::CompressedObjectReserved\\(qor::CompressedObject\\*\\): "
        "assert\\(m_object != NULL\\)");
}

} // namespace
