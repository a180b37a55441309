// qor::WObject and the wrapper rules: own counting, binding once, the top-level object, the held
// object's lifetime, the fatal paths, and a class of another module derived from a wrapper.
#include "wrapper_test_support.h"

#include "qor_guid.h"

#include <string>
#include <vector>

using wrapperTest::WrapperRegistry;

namespace {

// ---- serializer doubles that record the variable names in call order

template <typename P>
void appendVariableName(std::string& text, P argument)
{
    if constexpr (std::is_same<P, const qor::String&>::value)
        if (text.find(' ') == std::string::npos) text += std::string(" ") + argument.m_data;
}

template <typename Function>
struct NamedCall;
template <typename R, typename... Parameters>
struct NamedCall<R(Parameters...)> {
    std::vector<std::string>& m_calls;
    const char* m_name;
    size_t m_failAt;

    R operator()(Parameters... arguments) const
    {
        std::string text = m_name;
        (appendVariableName<Parameters>(text, arguments), ...);
        m_calls.push_back(text);
        if constexpr (std::is_same<R, bool_t>::value) return m_failAt == m_calls.size() ? 0 : 1;
        else return wrapperTest::FakeResult<R>::make(m_name);
    }
};

// Records "operation variableName"; every operation succeeds except the m_failAt-th (1-based).
#define NAMED_RECORDING_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return NamedCall<result parameters>{m_calls, #name, m_failAt} arguments; }

class NamingSerializer : public qor::Object, public virtual qor::ISerializer {
public:
    QOR_ISERIALIZER_OPERATIONS(NAMED_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
    size_t m_failAt = 0;
};

class BinarySerializer : public NamingSerializer {
public:
    bool_t isBinaryFormat() const override { return 1; }
};

class TextSerializer : public NamingSerializer {
public:
    bool_t isBinaryFormat() const override { return 0; }
};

class NamingDeserializer : public qor::Object, public virtual qor::IDeserializer {
public:
    QOR_IDESERIALIZER_OPERATIONS(NAMED_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
    size_t m_failAt = 0;
};

// Only the variable writes and reads, in order.
std::vector<std::string> variableCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> variables;
    for (const std::string& call : calls)
        if (call.find("Variable") != std::string::npos) variables.push_back(call);
    return variables;
}

// ---- a class of another module that extends the core native format info (the shape of a JPEG
// format info: one field of its own, its own class GUID and name)

constexpr guid_t TEST_FORMAT_INFO_CLASS_GUID = qor::classGUIDText::parse("6f1c2a7e-3b5d-4c8e-9a01-2d3e4f5a6b7c");

class TestFormatInfo : public qor::WNativeFormatInfo {
public:
    TestFormatInfo() : m_quality(0)
    {
        initObjectInterface();
        init_This();
    }
    ~TestFormatInfo() override { TestFormatInfo::release_This(); }

    void init_This()
    {
        m_quality = 75;
        s_lifecycle.push_back("init");
    }
    void release_This() { s_lifecycle.push_back("release"); }
    void copy_Backwards(const TestFormatInfo* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        qor::WNativeFormatInfo::copy_Backwards(p_src);
        m_quality = p_src->m_quality;
    }
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer)
    {
        if (!qor::WNativeFormatInfo::readSerialized_Backwards(deserializer)) return 0;
        bool_t found = 0;
        return deserializer->readSingleUInt32Variable(qualityKey(), found, m_quality, nullptr);
    }
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        if (!qor::WNativeFormatInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
            return 0;
        if (headerPass) return serializer->writeHeaderSingleUInt32Variable(qualityKey(), m_quality, headerFlag);
        if (!serializer->isBinaryFormat() && !propertyPass) return 1;
        return serializer->writeSingleUInt32Variable(qualityKey(), m_quality, 0, 0, nullptr);
    }

    void clear() override
    {
        release_This();
        qor::WNativeFormatInfo::clear();
        init_This();
    }
    void copyUnsafe(const qor::IObject* source) override
    {
        clear();
        copy_Backwards(dynamic_cast<const TestFormatInfo*>(source));
    }
    qor::IObject* clone() const override
    {
        TestFormatInfo* copied = new TestFormatInfo();
        copied->copyUnsafe(this);
        return copied;
    }
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        clear();
        return readSerialized_Backwards(deserializer);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        if (serializer->isBinaryFormat()) return writeSerialized_Backwards(serializer, 0, headerPass, headerFlag);
        if (!writeSerialized_Backwards(serializer, 1, headerPass, headerFlag)) return 0;
        return writeSerialized_Backwards(serializer, 0, headerPass, headerFlag);
    }

    const qor::String& getClassName() const override
    {
        static const qor::String name("TestFormatInfo");
        return name;
    }
    unsigned int getClassVersion() const override { return 100; }
    const guid_t& getClassGUID() const override { return TEST_FORMAT_INFO_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == TEST_FORMAT_INFO_CLASS_GUID || qor::WNativeFormatInfo::findClassGUID(classGUID);
    }
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == TEST_FORMAT_INFO_CLASS_GUID) return const_cast<TestFormatInfo*>(this);
        return qor::WNativeFormatInfo::findInterfaceObjectByClassGUID(classGUID);
    }

    static const qor::String& qualityKey()
    {
        static const qor::String key("quality");
        return key;
    }

    uint32_t m_quality;
    static std::vector<std::string> s_lifecycle;
};

std::vector<std::string> TestFormatInfo::s_lifecycle;

// A wrapper that reports its destruction.
class ObservedWrapper : public qor::WObject {
public:
    explicit ObservedWrapper(bool* destroyed) : m_destroyed(destroyed) {}
    ~ObservedWrapper() override { *m_destroyed = true; }
    bool* m_destroyed;
};

class Wrapper : public WrapperRegistry {};

// ---- counting and binding

TEST_F(Wrapper, CountsItsOwnOwnersAndDeletesOnTheLastRelease)
{
    bool destroyed = false;
    ObservedWrapper* wrapper = new ObservedWrapper(&destroyed);
    EXPECT_EQ(wrapper->getRefCount(), 0u);
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    wrapper->initObjectInterface();
    qor::IObject* held = wrapper->m_interfaceObject;
    ASSERT_NE(held, nullptr);

    EXPECT_EQ(wrapper->addRef(), wrapper);
    wrapper->addRef();
    EXPECT_EQ(wrapper->getRefCount(), 2u);
    // The wrapper holds one reference of the held object, whatever its own count.
    EXPECT_EQ(held->getRefCount(), 0u);
    wrapper->release();
    wrapper->release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(wrapper->getRefCount(), 0u);
    wrapper->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(Wrapper, BindsOnceAndBecomesTheTopLevelObject)
{
    qor::WNativeFormatInfo* wrapper = new qor::WNativeFormatInfo();
    wrapper->initObjectInterface();
    qor::IObject* first = wrapper->m_interfaceObject;
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, first);
    // Every level's view is bound to the one held object.
    EXPECT_EQ(static_cast<qor::IObject*>(wrapper->m_interfaceNativeFormatInfo), first);
    EXPECT_EQ(static_cast<qor::IObject*>(wrapper->m_interfaceDataFormatInfo), first);
    EXPECT_EQ(first->getTLIObject(), static_cast<qor::IObject*>(wrapper));
    EXPECT_EQ(wrapper->getTLIObject(), static_cast<qor::IObject*>(wrapper));
    // A plain wrapper reports its implementation's identity; clone gives an implementation.
    EXPECT_STREQ(wrapper->getClassName().m_data, "NativeFormatInfo");
    EXPECT_EQ(wrapper->getClassGUID(), QOR_NATIVE_FORMAT_INFO_CLASS_GUID);
    qor::IObject* copied = wrapper->clone();
    EXPECT_NE(dynamic_cast<qor::NativeFormatInfo*>(copied), nullptr);
    EXPECT_EQ(dynamic_cast<qor::WObject*>(copied), nullptr);
    copied->release();
    wrapper->release();
}

TEST_F(Wrapper, CopyBetweenPlainWrappersReadsTheHeldObject)
{
    qor::WNativeFormatInfo* source = new qor::WNativeFormatInfo();
    source->initObjectInterface();
    source->setFilePath("textures/stone.png");
    qor::WNativeFormatInfo* target = new qor::WNativeFormatInfo();
    target->initObjectInterface();
    target->copy(source);
    EXPECT_STREQ(target->getFilePath().m_data, "textures/stone.png");
    target->release();
    source->release();
}

TEST_F(Wrapper, ForwardedOperationsReachTheImplementationLevels)
{
    qor::WLz4CompressionInfo* wrapper = new qor::WLz4CompressionInfo();
    wrapper->initObjectInterface();
    wrapper->setFormatName("lz4");
    wrapper->setDecompressSize(4096);
    wrapper->setAcceleration(3);
    qor::Lz4CompressionInfo* held = dynamic_cast<qor::Lz4CompressionInfo*>(wrapper->m_interfaceObject);
    ASSERT_NE(held, nullptr);
    EXPECT_STREQ(held->m_formatName.m_data, "lz4");
    EXPECT_EQ(held->m_decompressSize, 4096u);
    EXPECT_EQ(held->m_acceleration, 3u);
    EXPECT_STREQ(wrapper->getFormatName().m_data, "lz4");
    wrapper->release();
}

TEST_F(Wrapper, CopyBackwardsCopiesEveryImplementationLevel)
{
    qor::WZipCompressionInfo* source = new qor::WZipCompressionInfo();
    qor::WZipCompressionInfo* target = new qor::WZipCompressionInfo();
    source->initObjectInterface();
    target->initObjectInterface();
    source->setDeferredFile("nested.qbf");
    source->setFormatName("zip");
    source->setDecompressSize(77);
    source->setLevel(9);
    target->copy_Backwards(source);
    ASSERT_NE(target->getDeferredFile(), nullptr);
    EXPECT_STREQ(target->getDeferredFile()->m_data, "nested.qbf");
    EXPECT_STREQ(target->getFormatName().m_data, "zip");
    EXPECT_EQ(target->getDecompressSize(), 77u);
    EXPECT_EQ(target->getLevel(), 9u);
    // Two implementations stay two.
    EXPECT_NE(target->m_interfaceObject, source->m_interfaceObject);
    source->release();
    target->release();
}

TEST_F(Wrapper, StreamWrappersHoldTheirOwnVariant)
{
    qor::WInputStream* plain = new qor::WInputStream();
    plain->initObjectInterface();
    char buffer[4];
    EXPECT_EQ(plain->readBytes(buffer, sizeof(buffer)), 0u);
    EXPECT_FALSE(plain->isSeekAvailable());

    qor::WInputStreamFile* file = new qor::WInputStreamFile();
    file->initObjectInterface();
    EXPECT_STREQ(file->getClassName().m_data, "InputStreamFile");
    EXPECT_NE(dynamic_cast<qor::InputStreamFile*>(file->m_interfaceObject), nullptr);

    // A joined stream reads from the input it was given.
    qor::Array<unsigned char> bytes;
    bytes.pushBack('o');
    bytes.pushBack('k');
    qor::WInputStreamMemory* input = new qor::WInputStreamMemory();
    qor::WOutputStreamMemory* output = new qor::WOutputStreamMemory();
    input->initObjectInterface();
    output->initObjectInterface();
    qor::Array<unsigned char> written;
    ASSERT_TRUE(input->open(&bytes));
    ASSERT_TRUE(output->open(&written));
    qor::WIOStreamJoin* join = new qor::WIOStreamJoin();
    join->initObjectInterface();
    ASSERT_TRUE(join->setInputOutputStreams(input, output));
    EXPECT_EQ(join->getInputStream(), static_cast<qor::IInputStream*>(input));
    EXPECT_EQ(join->readBytes(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ok");
    EXPECT_EQ(join->writeBytes("x", 1), 1u);
    EXPECT_EQ(written.m_size, 1u);
    join->release();
    input->release();
    output->release();
    file->release();
    plain->release();
}

// ---- the held object's lifetime and its top-level object

TEST_F(Wrapper, AHeldObjectThatOutlivesItsWrapperNoLongerPointsAtIt)
{
    qor::WNativeFormatInfo* wrapper = new qor::WNativeFormatInfo();
    wrapper->initObjectInterface();
    qor::IObject* held = wrapper->m_interfaceObject;
    held->addRef();
    wrapper->release();
    EXPECT_EQ(held->getRefCount(), 0u);
    EXPECT_EQ(held->getTLIObject(), held);
    // Copies and lookups go through the top-level object: they must not reach the freed wrapper.
    qor::INativeFormatInfo* other = qor_createObject<qor::INativeFormatInfo>();
    other->setFormatName("png");
    held->copy(other);
    EXPECT_STREQ(dynamic_cast<qor::INativeFormatInfo*>(held)->getFormatName().m_data, "png");
    EXPECT_EQ(held->queryInterfaceObject(QOR_NATIVE_FORMAT_INFO_CLASS_GUID, nullptr), held);
    other->release();
    held->release();
}

TEST_F(Wrapper, TheInnermostObjectRecordsTheOutermostLiveWrapper)
{
    // An outer wrapper whose held object is itself a class derived from a wrapper.
    setCreator<qor::IObject, TestFormatInfo>();
    qor::WObject* outer = new qor::WObject();
    outer->initObjectInterface();
    TestFormatInfo* middle = dynamic_cast<TestFormatInfo*>(outer->m_interfaceObject);
    ASSERT_NE(middle, nullptr);
    qor::IObject* inner = middle->m_interfaceObject;
    EXPECT_EQ(outer->getTLIObject(), static_cast<qor::IObject*>(outer));
    EXPECT_EQ(inner->getTLIObject(), static_cast<qor::IObject*>(outer));
    EXPECT_EQ(outer->getClassName().m_data, std::string("TestFormatInfo"));

    middle->addRef();
    outer->release();
    // The outer wrapper is gone: the chain now ends at the derived class.
    EXPECT_EQ(inner->getTLIObject(), static_cast<qor::IObject*>(middle));
    EXPECT_EQ(middle->getTLIObject(), static_cast<qor::IObject*>(middle));
    middle->release();
}

// ---- a class derived from a wrapper

TEST_F(Wrapper, DerivedClassIsTheTopLevelAndAnswersForItself)
{
    TestFormatInfo* info = new TestFormatInfo();
    EXPECT_EQ(info->getTLIObject(), static_cast<qor::IObject*>(info));
    EXPECT_EQ(info->m_interfaceObject->getTLIObject(), static_cast<qor::IObject*>(info));
    EXPECT_EQ(info->m_quality, 75u);
    EXPECT_STREQ(info->getClassName().m_data, "TestFormatInfo");
    EXPECT_TRUE(info->findClassGUID(TEST_FORMAT_INFO_CLASS_GUID));
    EXPECT_TRUE(info->findClassGUID(QOR_NATIVE_FORMAT_INFO_CLASS_GUID));
    EXPECT_TRUE(info->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(info->findClassGUID(QOR_ZIP_COMPRESSION_INFO_CLASS_GUID));
    EXPECT_EQ(info->findInterfaceObjectByClassGUID(TEST_FORMAT_INFO_CLASS_GUID), static_cast<qor::IObject*>(info));
    EXPECT_EQ(info->findInterfaceObjectByClassGUID(QOR_NATIVE_FORMAT_INFO_CLASS_GUID), info->m_interfaceObject);
    // The implementation's lookups start at the derived class.
    EXPECT_EQ(info->queryInterfaceObject(TEST_FORMAT_INFO_CLASS_GUID, nullptr), static_cast<qor::IObject*>(info));
    info->release();
}

TEST_F(Wrapper, DerivedClassCopyCloneAndClearRunItsOwnLevel)
{
    TestFormatInfo* source = new TestFormatInfo();
    TestFormatInfo* target = new TestFormatInfo();
    source->m_quality = 90;
    source->setFormatName("jpeg");
    source->setFilePath("photo.jpg");

    // copy through the core object finds the derived class by the source's class GUID.
    target->m_interfaceObject->copy(source);
    EXPECT_EQ(target->m_quality, 90u);
    EXPECT_STREQ(target->getFormatName().m_data, "jpeg");
    EXPECT_STREQ(target->getFilePath().m_data, "photo.jpg");

    qor::IObject* copied = source->clone();
    TestFormatInfo* clone = dynamic_cast<TestFormatInfo*>(copied);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_quality, 90u);
    EXPECT_STREQ(clone->getFilePath().m_data, "photo.jpg");
    clone->release();

    TestFormatInfo::s_lifecycle.clear();
    target->clear();
    EXPECT_EQ(TestFormatInfo::s_lifecycle, (std::vector<std::string>{"release", "init"}));
    EXPECT_EQ(target->m_quality, 75u);
    EXPECT_STREQ(target->getFormatName().m_data, "");
    source->release();
    target->release();
}

TEST_F(Wrapper, DerivedClassSerializesTheLevelsInOrderBeforeItsOwn)
{
    TestFormatInfo* info = new TestFormatInfo();
    const std::vector<std::string> levels = {"writeSingleStringVariable guid",
                                             "writeSingleUInt32Variable version",
                                             "writeSingleStringVariable formatName",
                                             "writeSingleUInt8Variable accessType",
                                             "writeSingleStringVariable filePath",
                                             "writeSingleBooleanVariable readOnly"};
    BinarySerializer binary;
    bool_t flag = 0;
    ASSERT_TRUE(info->writeSerialized(&binary, 0, flag));
    std::vector<std::string> written = variableCalls(binary.m_calls);
    ASSERT_GE(written.size(), levels.size() + 1);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + levels.size()), levels);
    EXPECT_EQ(written.back(), "writeSingleUInt32Variable quality");

    // A text format takes two passes; the own variable goes with the plain values of the first.
    TextSerializer text;
    ASSERT_TRUE(info->writeSerialized(&text, 0, flag));
    written = variableCalls(text.m_calls);
    EXPECT_EQ(std::count(written.begin(), written.end(), "writeSingleUInt32Variable quality"), 1);
    EXPECT_EQ(written.front(), "writeSingleStringVariable guid");

    // The first failure stops the chain: nothing of the derived level is written.
    BinarySerializer failing;
    failing.m_failAt = 1;
    EXPECT_FALSE(info->writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls.size(), 1u);

    NamingDeserializer reader;
    ASSERT_TRUE(info->readSerialized(&reader));
    std::vector<std::string> read = variableCalls(reader.m_calls);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.front(), "readSingleStringVariable guid");
    EXPECT_EQ(read.back(), "readSingleUInt32Variable quality");
    NamingDeserializer failingReader;
    failingReader.m_failAt = 3;
    EXPECT_FALSE(info->readSerialized(&failingReader));
    EXPECT_EQ(failingReader.m_calls.size(), 3u);
    info->release();
}

// ---- fatal paths

TEST_F(Wrapper, FatalPathsLogTheirAssertionAndExitNonZero)
{
    WRAPPER_EXPECT_FATAL({ delete new qor::WObject(); },
                         "virtual qor::WObject::~WObject\\(\\): assert\\(m_interfaceObject != NULL\\)");
    WRAPPER_EXPECT_FATAL(
        {
            qor::WObject* wrapper = new qor::WObject();
            wrapper->initObjectInterface();
            wrapper->copy_This(nullptr);
        },
        "void qor::WObject::copy_This\\(const qor::WObject\\*\\): assert\\(p_src != NULL\\)");
    WRAPPER_EXPECT_FATAL(
        {
            qor::WZipCompressionInfo* wrapper = new qor::WZipCompressionInfo();
            wrapper->initObjectInterface();
            wrapper->copy_Backwards(nullptr);
        },
        "void qor::WZipCompressionInfo::copy_Backwards\\(const qor::WZipCompressionInfo\\*\\): "
        "assert\\(p_src != NULL\\)");
}

TEST_F(Wrapper, AnImplementationThatCannotBeCreatedIsFatal)
{
    struct Case {
        unsigned int m_position;
        void (*m_bind)();
        const char* m_pattern;
    };
    const Case cases[] = {
        {0, [] { qor::WObject().initObjectInterface(); },
         "void qor::WObject::initObjectInterface\\(\\): assert\\(m_interfaceObject != NULL\\)"},
        {2, [] { qor::WDataFormatInfo().initObjectInterface(); },
         "void qor::WDataFormatInfo::initObjectInterface\\(\\): assert\\(interfaceDataFormatInfo != NULL\\)"},
        {106, [] { qor::WIOStream().initObjectInterface(); },
         "void qor::WIOStream::initObjectInterface\\(\\): assert\\(interfaceIOStream != NULL\\)"},
        {113, [] { qor::WInputStreamMemory().initObjectInterface(); },
         "void qor::WInputStreamMemory::initObjectInterface\\(\\): assert\\(interfaceInputStreamMemory != NULL\\)"},
    };
    for (const Case& c : cases) {
        m_data->m_core->m_entries[c.m_position] = nullptr;
        WRAPPER_EXPECT_FATAL(c.m_bind(), c.m_pattern);
    }
}

} // namespace
