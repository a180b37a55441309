// Test doubles for the object model: serializers that record what an object writes and feed what
// it reads, and a minimal compression info.
#ifndef QOR_TEST_OBJECT_TEST_SUPPORT_H
#define QOR_TEST_OBJECT_TEST_SUPPORT_H

#include "qor_dataFormatInfo.h"
#include "qor_object.h"
#include "qor_serializer.h"

#include <string>
#include <type_traits>
#include <vector>

namespace objectTest {

// Result of an operation the double does not care about: zero, null, or a reference to a
// static default value.
template <typename T>
struct StubResult {
    static T get() { return T(); }
};
template <typename T>
struct StubResult<T&> {
    static T& get()
    {
        static typename std::remove_const<T>::type value;
        return value;
    }
};
template <>
struct StubResult<void> {
    static void get() {}
};

#define QOR_TEST_STUB_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return objectTest::StubResult<result>::get(); }

class StubSerializer : public qor::Object, public virtual qor::ISerializer {
public:
    QOR_ISERIALIZER_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class StubDeserializer : public qor::Object, public virtual qor::IDeserializer {
public:
    QOR_IDESERIALIZER_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Records every string and uint32 write as "call name=value" lines.
class RecordingSerializer : public StubSerializer {
public:
    explicit RecordingSerializer(bool_t binary) : m_binary(binary) {}

    bool_t isBinaryFormat() const override { return m_binary; }
    bool_t writeSingleStringVariable(const qor::String& name, const qor::String& value, bool_t isAttribute,
                                     qor::NameMappingCallback<qor::String>) override
    {
        m_calls.push_back(std::string("string ") + name.m_data + "=" + value.m_data + (isAttribute ? " @" : ""));
        return m_failAt != m_calls.size();
    }
    bool_t writeSingleUInt32Variable(const qor::String& name, const uint32_t& value, bool_t isHexadecimal,
                                     bool_t isAttribute, qor::NameMappingCallback<uint32_t>) override
    {
        m_calls.push_back(std::string("uint32 ") + name.m_data + "=" + std::to_string(value) +
                          (isHexadecimal ? " hex" : "") + (isAttribute ? " @" : ""));
        return m_failAt != m_calls.size();
    }
    bool_t writeHeaderSingleStringVariable(const qor::String& name, const qor::String&, bool_t& flag) override
    {
        m_calls.push_back(std::string("header string ") + name.m_data + (flag ? " flag" : ""));
        return 1;
    }
    bool_t writeHeaderSingleUInt32Variable(const qor::String& name, const uint32_t&, bool_t& flag) override
    {
        m_calls.push_back(std::string("header uint32 ") + name.m_data + (flag ? " flag" : ""));
        return 1;
    }

    bool_t m_binary;
    // 1-based index of the write that fails; 0: none.
    size_t m_failAt = 0;
    std::vector<std::string> m_calls;
};

// Answers "guid" and "version" reads from its fields.
class FeedingDeserializer : public StubDeserializer {
public:
    bool_t readSingleStringVariable(const qor::String& name, bool_t& found, qor::String& value,
                                    qor::NameMappingCallback<qor::String>) override
    {
        m_reads.push_back(name.m_data);
        found = 1;
        value = m_guidText;
        return m_stringResult;
    }
    bool_t readSingleUInt32Variable(const qor::String& name, bool_t& found, uint32_t& value,
                                    qor::NameMappingCallback<uint32_t>) override
    {
        m_reads.push_back(name.m_data);
        found = 1;
        value = m_version;
        return 1;
    }

    qor::String m_guidText;
    uint32_t m_version = 0;
    bool_t m_stringResult = 1;
    std::vector<std::string> m_reads;
};

class TestCompressionInfo : public qor::Object, public virtual qor::ICompressionInfo {
public:
    const qor::String& getFormatName() const override { return m_formatName; }
    void setFormatName(const qor::String& formatName) override { m_formatName = formatName; }
    qor::DataFormatInfoReserved* getDataFormatInfoReserved() const override { return nullptr; }
    uint64_t getDecompressSize() const override { return m_size; }
    void setDecompressSize(uint64_t size) override { m_size = size; }
    qor::CompressionInfoReserved* getCompressionInfoReserved() const override { return nullptr; }
    qor::IObject* clone() const override
    {
        TestCompressionInfo* copied = new TestCompressionInfo();
        copied->m_formatName = m_formatName;
        copied->m_size = m_size;
        return copied;
    }

    qor::String m_formatName;
    uint64_t m_size = 0;
};

} // namespace objectTest

#endif
