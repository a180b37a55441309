// Every wrapper operation reaches the same-named operation of its held object with the same
// arguments and hands back the same result. The fakes and the checks are generated from the
// interfaces' operation lists, so a swapped overload, a dropped const or a lost argument shows up.
#include "qor_resourceWrappers.h"
#include "wrapper_test_support.h"

#include <algorithm>

namespace {

#define NO_OPERATIONS(X)

// (interface name without I, then up to three levels of (declaring interface, its own operations),
// base level first).
#define FORWARDED_WRAPPERS(X) \
    X(DeferredFileObject, IDeferredFileObject, QOR_IDEFERRED_FILE_OBJECT_OPERATIONS, IObject, NO_OPERATIONS, \
      IObject, NO_OPERATIONS) \
    X(DataFormatInfo, IDataFormatInfo, QOR_IDATA_FORMAT_INFO_OPERATIONS, IObject, NO_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(NativeFormatInfo, IDataFormatInfo, QOR_IDATA_FORMAT_INFO_OPERATIONS, INativeFormatInfo, \
      QOR_INATIVE_FORMAT_INFO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(CompressionInfo, IDataFormatInfo, QOR_IDATA_FORMAT_INFO_OPERATIONS, ICompressionInfo, \
      QOR_ICOMPRESSION_INFO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(Lz4CompressionInfo, IDataFormatInfo, QOR_IDATA_FORMAT_INFO_OPERATIONS, ICompressionInfo, \
      QOR_ICOMPRESSION_INFO_OPERATIONS, ILz4CompressionInfo, QOR_ILZ4_COMPRESSION_INFO_OPERATIONS) \
    X(ZipCompressionInfo, IDataFormatInfo, QOR_IDATA_FORMAT_INFO_OPERATIONS, ICompressionInfo, \
      QOR_ICOMPRESSION_INFO_OPERATIONS, IZipCompressionInfo, QOR_IZIP_COMPRESSION_INFO_OPERATIONS) \
    X(CompressedObject, ICompressedObject, QOR_ICOMPRESSED_OBJECT_OPERATIONS, IObject, NO_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(FileStream, IFileStream, QOR_IFILE_STREAM_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(MemoryStream, IMemoryStream, QOR_IMEMORY_STREAM_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(InputStream, IInputStream, QOR_IINPUT_STREAM_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(OutputStream, IOutputStream, QOR_IOUTPUT_STREAM_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(IOStream, IIOStream, QOR_IIO_STREAM_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(InputStreamFile, IInputStream, QOR_IINPUT_STREAM_OPERATIONS, IInputStreamFile, \
      QOR_IINPUT_STREAM_FILE_OPERATIONS, IObject, NO_OPERATIONS) \
    X(OutputStreamFile, IOutputStream, QOR_IOUTPUT_STREAM_OPERATIONS, IOutputStreamFile, \
      QOR_IOUTPUT_STREAM_FILE_OPERATIONS, IObject, NO_OPERATIONS) \
    X(IOStreamFile, IIOStream, QOR_IIO_STREAM_OPERATIONS, IIOStreamFile, QOR_IIO_STREAM_FILE_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(InputStreamMemory, IInputStream, QOR_IINPUT_STREAM_OPERATIONS, IInputStreamMemory, \
      QOR_IINPUT_STREAM_MEMORY_OPERATIONS, IObject, NO_OPERATIONS) \
    X(OutputStreamMemory, IOutputStream, QOR_IOUTPUT_STREAM_OPERATIONS, IOutputStreamMemory, \
      QOR_IOUTPUT_STREAM_MEMORY_OPERATIONS, IObject, NO_OPERATIONS) \
    X(IOStreamMemory, IIOStream, QOR_IIO_STREAM_OPERATIONS, IIOStreamMemory, QOR_IIO_STREAM_MEMORY_OPERATIONS, \
      IObject, NO_OPERATIONS) \
    X(IOStreamJoin, IIOStream, QOR_IIO_STREAM_OPERATIONS, IIOStreamJoin, QOR_IIO_STREAM_JOIN_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(Resource, IResource, QOR_IRESOURCE_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS) \
    X(DynamicResource, IResource, QOR_IRESOURCE_OPERATIONS, IDynamicResource, QOR_IDYNAMIC_RESOURCE_OPERATIONS, \
      IObject, NO_OPERATIONS) \
    X(ResourcesCategory, IResourcesCategory, QOR_IRESOURCES_CATEGORY_OPERATIONS, IObject, NO_OPERATIONS, IObject, \
      NO_OPERATIONS) \
    X(ResourcesPack, IResourcesPack, QOR_IRESOURCES_PACK_OPERATIONS, IObject, NO_OPERATIONS, IObject, NO_OPERATIONS)

// A fake implementation of I<Name>: qor::Object for the object level, recording operations for the
// interface's own levels.
#define DECLARE_RECORDING_FAKE(Name, Level1, OPERATIONS1, Level2, OPERATIONS2, Level3, OPERATIONS3) \
    class Recording##Name : public qor::Object, public virtual qor::I##Name { \
    public: \
        OPERATIONS1(WRAPPER_TEST_RECORDING_OPERATION) \
        OPERATIONS2(WRAPPER_TEST_RECORDING_OPERATION) \
        OPERATIONS3(WRAPPER_TEST_RECORDING_OPERATION) \
        mutable std::vector<std::string> m_calls; \
    };
FORWARDED_WRAPPERS(DECLARE_RECORDING_FAKE)

class WrapperForwarding : public wrapperTest::WrapperRegistry {};

#define DEFINE_FORWARDING_TEST(Name, Level1, OPERATIONS1, Level2, OPERATIONS2, Level3, OPERATIONS3) \
    TEST_F(WrapperForwarding, W##Name) \
    { \
        setCreator<qor::I##Name, Recording##Name>(); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        wrapper->initObjectInterface(); \
        Recording##Name* fake = dynamic_cast<Recording##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(fake, nullptr); \
        { \
            [[maybe_unused]] typedef qor::Level1 Level; \
            OPERATIONS1(WRAPPER_TEST_CHECK_OPERATION) \
        } \
        { \
            [[maybe_unused]] typedef qor::Level2 Level; \
            OPERATIONS2(WRAPPER_TEST_CHECK_OPERATION) \
        } \
        { \
            [[maybe_unused]] typedef qor::Level3 Level; \
            OPERATIONS3(WRAPPER_TEST_CHECK_OPERATION) \
        } \
        wrapper->release(); \
    }
FORWARDED_WRAPPERS(DEFINE_FORWARDING_TEST)

// ---- qor::WObject's forwarders of the qor::IObject operations

class RecordingObject : public virtual qor::IObject {
public:
    QOR_IOBJECT_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
};

bool isCountingOperation(const std::string& name)
{
    return name == "getRefCount" || name == "addRef" || name == "release";
}

TEST_F(WrapperForwarding, WObjectForwardsEveryObjectOperationButCounting)
{
    setCreator<qor::IObject, RecordingObject>();
    qor::WObject* wrapper = new qor::WObject();
    wrapper->initObjectInterface();
    RecordingObject* fake = dynamic_cast<RecordingObject*>(wrapper->m_interfaceObject);
    ASSERT_NE(fake, nullptr);
    // Binding made the wrapper the fake's top-level object.
    ASSERT_EQ(fake->m_calls.size(), 1u);
    EXPECT_EQ(fake->m_calls[0], wrapperTest::describeCall<qor::IObject*>("setTLIObject", wrapper));

    typedef qor::IObject Level;
#define CHECK_FORWARDED_OBJECT_OPERATION(result, name, parameters, arguments, qualifiers) \
    if (!isCountingOperation(#name)) WRAPPER_TEST_CHECK_OPERATION(result, name, parameters, arguments, qualifiers)
    QOR_IOBJECT_OPERATIONS(CHECK_FORWARDED_OBJECT_OPERATION)
#undef CHECK_FORWARDED_OBJECT_OPERATION

    // The counting operations never reach the held object.
    fake->m_calls.clear();
    EXPECT_EQ(wrapper->addRef(), wrapper);
    EXPECT_EQ(wrapper->getRefCount(), 1u);
    wrapper->release();
    EXPECT_TRUE(fake->m_calls.empty());

    // The last release destroys the wrapper, which releases the fake exactly once (the fake's
    // release only records, so the test frees it).
    wrapper->release();
    EXPECT_EQ(std::count(fake->m_calls.begin(), fake->m_calls.end(), "release()"), 1);
    delete fake;
}

// ---- the operation lists against the published operation tables

#define OPERATION_NAME(result, name, parameters, arguments, qualifiers) #name,

std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

TEST(WrapperOperationLists, MatchTheInterfaceTables)
{
    struct Case {
        const char* m_interface;
        std::vector<std::string> m_listed;
        std::vector<std::string> m_expected;
    };
    const Case cases[] = {
        {"IDeferredFileObject", names({QOR_IDEFERRED_FILE_OBJECT_OPERATIONS(OPERATION_NAME)}),
         names({"getFilePath", "setFilePath", "isReadOnly", "setReadOnly", "getDeferredFileObjectReserved"})},
        {"IDataFormatInfo", names({QOR_IDATA_FORMAT_INFO_OPERATIONS(OPERATION_NAME)}),
         names({"getFormatName", "setFormatName", "getDataFormatInfoReserved"})},
        {"INativeFormatInfo", names({QOR_INATIVE_FORMAT_INFO_OPERATIONS(OPERATION_NAME)}),
         names({"getAccessType", "setAccessType", "getFilePath", "setFilePath", "isReadOnly", "setReadOnly",
                "getOriginalFile", "getMutableOriginalFile", "setOriginalFile", "getNativeFormatInfoReserved"})},
        {"ICompressionInfo", names({QOR_ICOMPRESSION_INFO_OPERATIONS(OPERATION_NAME)}),
         names({"getDecompressSize", "setDecompressSize", "getCompressionInfoReserved"})},
        {"ILz4CompressionInfo", names({QOR_ILZ4_COMPRESSION_INFO_OPERATIONS(OPERATION_NAME)}),
         names({"getAcceleration", "setAcceleration", "getLz4CompressionInfoReserved"})},
        {"IZipCompressionInfo", names({QOR_IZIP_COMPRESSION_INFO_OPERATIONS(OPERATION_NAME)}),
         names({"getLevel", "setLevel", "getZipCompressionInfoReserved"})},
        {"ICompressedObject", names({QOR_ICOMPRESSED_OBJECT_OPERATIONS(OPERATION_NAME)}),
         names({"getCompressedData", "getMutableCompressedData", "setCompressedData", "getCompressedObjectReserved"})},
        {"IInputStream", names({QOR_IINPUT_STREAM_OPERATIONS(OPERATION_NAME)}),
         names({"readBytes", "readString", "readLine", "seek", "isSeekAvailable", "getInputStreamReserved"})},
        {"IOutputStream", names({QOR_IOUTPUT_STREAM_OPERATIONS(OPERATION_NAME)}),
         names({"writeBytes", "writeString", "writeLine", "seek", "isSeekAvailable", "flush",
                "getOutputStreamReserved"})},
        {"IIOStream", names({QOR_IIO_STREAM_OPERATIONS(OPERATION_NAME)}),
         names({"readBytes", "readString", "readLine", "writeBytes", "writeString", "writeLine", "seek",
                "isSeekAvailable", "flush", "getInputStream", "getOutputStream", "getIOStreamReserved"})},
        // The file stream and the output file view also report write errors (hasError) with the
        // system's reason (getErrorNumber), and the output view's close says whether everything
        // written was stored.
        {"IFileStream", names({QOR_IFILE_STREAM_OPERATIONS(OPERATION_NAME)}),
         names({"open", "readBytes", "readString", "writeBytes", "writeString", "seek", "flush", "close", "getSize",
                "getAccess", "hasError", "getErrorNumber", "getFileStreamReserved"})},
        {"IMemoryStream", names({QOR_IMEMORY_STREAM_OPERATIONS(OPERATION_NAME)}),
         names({"open", "readBytes", "readString", "writeBytes", "writeString", "seek", "close", "getAccess",
                "getMemoryStreamReserved"})},
        {"IInputStreamFile", names({QOR_IINPUT_STREAM_FILE_OPERATIONS(OPERATION_NAME)}),
         names({"open", "getFileSize", "setFileStream", "getInputStreamFileReserved"})},
        {"IOutputStreamFile", names({QOR_IOUTPUT_STREAM_FILE_OPERATIONS(OPERATION_NAME)}),
         names({"open", "setFileStream", "hasError", "getErrorNumber", "close", "getOutputStreamFileReserved"})},
        {"IIOStreamFile", names({QOR_IIO_STREAM_FILE_OPERATIONS(OPERATION_NAME)}),
         names({"open", "setFileStream", "getIOStreamFileReserved"})},
        {"IInputStreamMemory", names({QOR_IINPUT_STREAM_MEMORY_OPERATIONS(OPERATION_NAME)}),
         names({"open", "setMemoryStream", "getInputStreamMemoryReserved"})},
        {"IOutputStreamMemory", names({QOR_IOUTPUT_STREAM_MEMORY_OPERATIONS(OPERATION_NAME)}),
         names({"open", "setMemoryStream", "getOutputStreamMemoryReserved"})},
        {"IIOStreamMemory", names({QOR_IIO_STREAM_MEMORY_OPERATIONS(OPERATION_NAME)}),
         names({"open", "setMemoryStream", "getIOStreamMemoryReserved"})},
        {"IIOStreamJoin", names({QOR_IIO_STREAM_JOIN_OPERATIONS(OPERATION_NAME)}),
         names({"setInputOutputStreams", "getIOStreamJoinReserved"})},
        {"IResource", names({QOR_IRESOURCE_OPERATIONS(OPERATION_NAME)}),
         names({"getName", "setName", "getLabel", "setLabel", "getGroupName", "setGroupName", "getGroupLabel",
                "setGroupLabel", "getReadme", "setReadme", "getContentDigest", "getMutableContentDigest",
                "setContentDigest", "getThumbnailResourceIDs", "getMutableThumbnailResourceIDs",
                "setThumbnailResourceIDs", "isContentDirty", "setDirtyContent", "getResourceReserved"})},
        {"IDynamicResource", names({QOR_IDYNAMIC_RESOURCE_OPERATIONS(OPERATION_NAME)}),
         names({"getResourceGUID", "setResourceGUID", "isReadOnly", "setReadOnly", "getPackedData",
                "getMutablePackedData", "setPackedData", "getUnpackedResource", "setUnpackedResource",
                "unpackResourceFromPackedData", "packResourceToPackedData", "getDynamicResourceReserved"})},
        {"IResourcesCategory", names({QOR_IRESOURCES_CATEGORY_OPERATIONS(OPERATION_NAME)}),
         names({"getName", "setName", "getResource", "getResourceByName", "getResources", "pushBackResource",
                "removeResource", "clearResources", "getResourcesCategoryReserved"})},
        {"IResourcesPack", names({QOR_IRESOURCES_PACK_OPERATIONS(OPERATION_NAME)}),
         names({"insertCategory", "removeCategory", "getCategory", "getCategories", "getMutableCategories",
                "clearCategories", "getGUIDToDigestMap", "getMutableGUIDToDigestMap", "setGUIDToDigestMap",
                "unfoldCollectedGUIDReferences", "updateResourceContentDigest", "mergeResourcesPack",
                "getResourcesPackReserved"})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.m_listed, c.m_expected) << c.m_interface;
}

} // namespace
