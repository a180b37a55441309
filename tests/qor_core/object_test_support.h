// Test doubles for the object model: serializers that record what an object writes and feed what
// it reads, and a minimal compression info.
#ifndef QOR_TEST_OBJECT_TEST_SUPPORT_H
#define QOR_TEST_OBJECT_TEST_SUPPORT_H

#include "qor_dataFormatInfo.h"
#include "qor_object.h"
#include "qor_serializer.h"
#include "qor_applicationData.h"
#include "qor_coreMain.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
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

// What a RecordingSerializer kept of the values written, by name, one node per object variable.
struct RecordedObject {
    std::string m_className;
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<unsigned char>> m_bytes;
    std::map<std::string, std::shared_ptr<RecordedObject>> m_objects;
};

// Lower-case kind word of the call lines: "String" -> "string", "UInt32" -> "uint32".
inline std::string kindLine(const char* word)
{
    std::string line(word);
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return line;
}

inline std::string plainValueText(const qor::String& value) { return value.m_data; }
template <typename T>
std::string plainValueText(const T& value)
{
    return std::to_string(+value);
}

// Records every single-value write as "kind name=value [hex] [@]" lines (header declarations as
// "header kind name [flag]", objects as "begin name:Class" ... "end", byte arrays as
// "uint8[] name count=N perLine=P") and keeps the values by name in m_root, so that a
// ReplayDeserializer can read them back. A text format (binary 0) writes the name that a name
// callback gives, as the XML and JSON serializers do.
class RecordingSerializer : public StubSerializer {
public:
    explicit RecordingSerializer(bool_t binary) : m_binary(binary) { m_stack.push_back(&m_root); }

    bool_t isBinaryFormat() const override { return m_binary; }

#define OBJECT_TEST_RECORD_SINGLE(X, word, type, code, width) \
    bool_t writeSingle##word##Variable(const qor::String& name, const type& value, bool_t isAttribute, \
                                       qor::NameMappingCallback<type> callback) override \
    { \
        return recordSingle(#word, name, valueText(value, callback), 0, isAttribute); \
    }
#define OBJECT_TEST_RECORD_SINGLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t writeSingle##word##Variable(const qor::String& name, const type& value, bool_t isHexadecimal, \
                                       bool_t isAttribute, qor::NameMappingCallback<type> callback) override \
    { \
        return recordSingle(#word, name, valueText(value, callback), isHexadecimal, isAttribute); \
    }
#define OBJECT_TEST_RECORD_HEADER(X, word, type, code, width) \
    bool_t writeHeaderSingle##word##Variable(const qor::String& name, const type&, bool_t& flag) override \
    { \
        m_calls.push_back("header " + kindLine(#word) + " " + name.m_data + (flag ? " flag" : "")); \
        return 1; \
    }
    QOR_KINDS_SPLIT_HEXADECIMAL(OBJECT_TEST_RECORD_SINGLE, OBJECT_TEST_RECORD_SINGLE_HEXADECIMAL, )
    QOR_KINDS(OBJECT_TEST_RECORD_HEADER, )
#undef OBJECT_TEST_RECORD_SINGLE
#undef OBJECT_TEST_RECORD_SINGLE_HEXADECIMAL
#undef OBJECT_TEST_RECORD_HEADER

    bool_t writeHeaderMultipleUInt8Variables(const qor::String& name, uint32_t, const uint8_t*, bool_t& flag) override
    {
        m_calls.push_back(std::string("header uint8[] ") + name.m_data + (flag ? " flag" : ""));
        return 1;
    }
    bool_t writeMultipleUInt8Variables(const qor::String& name, uint32_t count, const uint8_t* values,
                                       uint32_t valuesPerLine, bool_t isHexadecimal,
                                       qor::NameMappingCallback<uint8_t>) override
    {
        m_calls.push_back(std::string("uint8[] ") + name.m_data + " count=" + std::to_string(count) +
                          " perLine=" + std::to_string(valuesPerLine) + (isHexadecimal ? " hex" : ""));
        m_stack.back()->m_bytes[name.m_data].assign(values, values + count);
        return m_failAt != m_calls.size();
    }
    bool_t beginWriteHeaderStructure(const qor::String& className) override
    {
        m_calls.push_back(std::string("header structure ") + className.m_data);
        return 1;
    }
    void endWriteHeaderStructure() override { m_calls.push_back("header end structure"); }
    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t, const qor::String&) override
    {
        m_calls.push_back(std::string("header variable ") + name.m_data + " " + std::to_string(rawType));
        return 1;
    }
    bool_t beginWriteObject(const qor::String& name, const qor::String& className) override
    {
        m_calls.push_back(std::string("begin ") + name.m_data + ":" + className.m_data);
        auto child = std::make_shared<RecordedObject>();
        child->m_className = className.m_data;
        m_stack.back()->m_objects[name.m_data] = child;
        m_stack.push_back(child.get());
        return m_failAt != m_calls.size();
    }
    void endWriteObject() override
    {
        m_calls.push_back("end");
        m_stack.pop_back();
    }
    bool_t writeNullReference() override
    {
        m_calls.push_back("null");
        return m_failAt != m_calls.size();
    }

    bool_t m_binary;
    // 1-based index of the call that fails (single, multiple, begin-object and null writes); 0: none.
    size_t m_failAt = 0;
    std::vector<std::string> m_calls;
    RecordedObject m_root;

private:
    template <typename T>
    std::string valueText(const T& value, qor::NameMappingCallback<T> callback)
    {
        if (!m_binary && callback != nullptr) {
            qor::String text;
            T copy = value;
            if (callback(text, copy, 0)) return text.m_data;
        }
        return plainValueText(value);
    }
    bool_t recordSingle(const char* word, const qor::String& name, const std::string& text, bool_t isHexadecimal,
                        bool_t isAttribute)
    {
        m_calls.push_back(kindLine(word) + " " + name.m_data + "=" + text + (isHexadecimal ? " hex" : "") +
                          (isAttribute ? " @" : ""));
        m_stack.back()->m_values[name.m_data] = text;
        return m_failAt != m_calls.size();
    }

    std::vector<RecordedObject*> m_stack;
};

// Reads back what a RecordingSerializer kept: a missing name gives found 0 and an untouched value;
// a text format (binary 0) offers texts to the name callback first, as the text deserializers do.
class ReplayDeserializer : public StubDeserializer {
public:
    ReplayDeserializer(const RecordedObject& root, bool_t binary) : m_binary(binary) { m_stack.push_back(&root); }

    bool_t isBinaryFormat() const override { return m_binary; }

#define OBJECT_TEST_REPLAY_SINGLE(X, word, type, code, width) \
    bool_t readSingle##word##Variable(const qor::String& name, bool_t& found, type& value, \
                                      qor::NameMappingCallback<type> callback) override \
    { \
        return replaySingle(name, found, value, callback); \
    }
    QOR_KINDS(OBJECT_TEST_REPLAY_SINGLE, )
#undef OBJECT_TEST_REPLAY_SINGLE

    bool_t readMultipleUInt8Variables(const qor::String& name, bool_t& found, qor::Array<uint8_t>& values,
                                      qor::NameMappingCallback<uint8_t>) override
    {
        m_reads.push_back(name.m_data);
        auto it = m_stack.back()->m_bytes.find(name.m_data);
        found = it != m_stack.back()->m_bytes.end();
        if (found) {
            values.clear();
            values.pushBackRange(it->second.data(), it->second.size());
        }
        return m_failAt != m_reads.size();
    }
    bool_t beginReadSingleObject(const qor::String& name, bool_t& found) override
    {
        m_reads.push_back(std::string("object ") + name.m_data);
        auto it = m_stack.back()->m_objects.find(name.m_data);
        found = it != m_stack.back()->m_objects.end();
        if (found) {
            m_lastClassName = it->second->m_className.c_str();
            m_stack.push_back(it->second.get());
        }
        return m_failAt != m_reads.size();
    }
    void endReadSingleObject() override { m_stack.pop_back(); }
    const qor::String& getLastClassName() const override { return m_lastClassName; }

    bool_t m_binary;
    // 1-based index of the read that fails; 0: none.
    size_t m_failAt = 0;
    std::vector<std::string> m_reads;

private:
    static bool_t parsePlain(const std::string& text, qor::String& value)
    {
        value = text.c_str();
        return 1;
    }
    template <typename T>
    static bool_t parsePlain(const std::string& text, T& value)
    {
        char* end = nullptr;
        long double number;
        if (std::is_floating_point<T>::value)
            number = std::strtold(text.c_str(), &end);
        else if (std::is_signed<T>::value)
            number = static_cast<long double>(std::strtoll(text.c_str(), &end, 0));
        else
            number = static_cast<long double>(std::strtoull(text.c_str(), &end, 0));
        if (end == text.c_str() || *end != 0) return 0;
        value = static_cast<T>(number);
        return 1;
    }
    template <typename T>
    bool_t replaySingle(const qor::String& name, bool_t& found, T& value, qor::NameMappingCallback<T> callback)
    {
        m_reads.push_back(name.m_data);
        if (m_failAt == m_reads.size()) return 0;
        auto it = m_stack.back()->m_values.find(name.m_data);
        found = it != m_stack.back()->m_values.end();
        if (!found) return 1;
        if (!m_binary && callback != nullptr) {
            qor::String text(it->second.c_str());
            T converted = value;
            if (callback(text, converted, 1)) {
                value = converted;
                return 1;
            }
        }
        return parsePlain(it->second, value);
    }

    std::vector<const RecordedObject*> m_stack;
    qor::String m_lastClassName;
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

// A fresh current registry per test, none left behind. Log lines go to standard output in the
// log-file form, which carries the function signature (see loggedLines).
class CurrentRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    qor::ApplicationData* m_data = nullptr;
};

// "signature: message" of each captured log line, without the ids and time stamp, and without the
// level unless it is kept ("LEVEL signature: message"). A short "LEVEL: message" line (console
// form) is kept as it is.
inline std::string loggedLines(const std::string& captured, bool keepLevel = false)
{
    std::string lines;
    size_t start = 0;
    while (start < captured.size()) {
        size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        std::string line = captured.substr(start, end - start);
        size_t source = line.find(" unknown ");
        if (source == std::string::npos)
            lines += line;
        else
            lines += (keepLevel ? line.substr(0, line.find(' ')) + " " : std::string()) + line.substr(source + 9);
        lines += "\n";
        start = end + 1;
    }
    return lines;
}

// "signature: message" lines logged while the callable runs.
template <typename Call>
std::string logOf(Call call)
{
    testing::internal::CaptureStdout();
    call();
    return loggedLines(testing::internal::GetCapturedStdout());
}

// A current registry with the core module started through its memoised start.
class StartedCore : public CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        ASSERT_TRUE(m_data->coreInitialize());
    }
};

// Death-test predicate: the process ended through exit with a failure status.
inline bool exitedWithFailure(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

} // namespace objectTest

#endif
