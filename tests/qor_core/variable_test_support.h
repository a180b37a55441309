// Test doubles for variable values and descriptors: the recording serializer of the object tests,
// extended by the nested-variable, optional-text and multiple-text operations they use.
#ifndef QOR_TEST_VARIABLE_TEST_SUPPORT_H
#define QOR_TEST_VARIABLE_TEST_SUPPORT_H

#include "object_test_support.h"

#include <string>
#include <vector>

namespace variableTest {

// Instead of producing a document, each operation adds a readable line to m_calls and reports
// success. The value operations also store their data by name, in m_root or m_strings, where
// VariableReplayDeserializer looks it up.
class VariableRecordingSerializer : public objectTest::RecordingSerializer {
public:
    explicit VariableRecordingSerializer(bool_t binary) : RecordingSerializer(binary) {}

    bool_t beginWriteVariable(const qor::String& name, bool_t) override
    {
        m_calls.push_back(std::string("begin variable ") + name.m_data);
        return 1;
    }
    void endWriteVariable() override { m_calls.push_back("end variable"); }
    // Declarations are only logged. Nothing is stored for replay, so a header pass alone leaves no
    // values behind.
    bool_t writeHeaderOptionalSingleStringVariable(const qor::String& name, const qor::String*, bool_t&) override
    {
        m_calls.push_back(std::string("header optional string ") + name.m_data);
        return 1;
    }
    bool_t writeOptionalSingleStringVariable(const qor::String& name, const qor::String* value, bool_t isAttribute,
                                             qor::NameMappingCallback<qor::String>) override
    {
        // A value "x" for "title" written as an attribute gives "optional string title=x @"; a
        // null pointer gives "(null)".
        m_calls.push_back(std::string("optional string ") + name.m_data + "=" +
                          (value != nullptr ? value->m_data : "(null)") + (isAttribute ? " @" : ""));
        // Null is not stored, and that missing entry is what makes the replay report the value as
        // absent.
        if (value != nullptr) m_root.m_values[name.m_data] = value->m_data;
        return 1;
    }
    bool_t writeHeaderMultipleStringVariables(const qor::String& name, uint32_t count, const qor::String*,
                                              bool_t&) override
    {
        m_calls.push_back(std::string("header string[] ") + name.m_data + " count=" + std::to_string(count));
        return 1;
    }
    bool_t writeMultipleStringVariables(const qor::String& name, uint32_t count, const qor::String* values,
                                        uint32_t perLine, qor::NameMappingCallback<qor::String>) override
    {
        // Two texts x and y under "tags" with one per line give "string[] tags count=2 perLine=1 x
        // y".
        std::string line = std::string("string[] ") + name.m_data + " count=" + std::to_string(count) +
                           " perLine=" + std::to_string(perLine);
        for (uint32_t i = 0; i < count; ++i) line += std::string(" ") + values[i].m_data;
        m_calls.push_back(line);
        // Replaces an earlier array of the same name. An empty array still creates its entry, so
        // it replays as found with no values.
        m_strings[name.m_data].assign(values, values + count);
        return 1;
    }

    // Only the call names of one kind of line ("string name=..." -> "name").
    std::vector<std::string> callsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        // Matching lines are kept whole and in call order. The prefix should include its trailing
        // space: "string " does not match "string[] tags".
        for (const std::string& call : m_calls)
            if (call.compare(0, prefix.size(), prefix) == 0) lines.push_back(call);
        return lines;
    }

    std::map<std::string, std::vector<qor::String>> m_strings;
};

// Replays what a VariableRecordingSerializer kept, including optional and multiple texts.
class VariableReplayDeserializer : public objectTest::ReplayDeserializer {
public:
    // The source is held by reference and not copied, so it has to outlive this object.
    VariableReplayDeserializer(const VariableRecordingSerializer& source, bool_t binary)
        : ReplayDeserializer(source.m_root, binary), m_source(source)
    {
    }

    bool_t readOptionalSingleStringVariable(const qor::String& name, bool_t& found, qor::String** value,
                                            qor::NameMappingCallback<qor::String>) override
    {
        // Uses find because indexing would insert missing names and is not possible on a const
        // map.
        auto it = m_source.m_root.m_values.find(name.m_data);
        found = it != m_source.m_root.m_values.end();
        *value = found ? new qor::String(it->second.c_str()) : nullptr;
        return 1;
    }
    bool_t readMultipleStringVariables(const qor::String& name, bool_t& found, qor::Array<qor::String>& values,
                                       qor::NameMappingCallback<qor::String>) override
    {
        auto it = m_source.m_strings.find(name.m_data);
        found = it != m_source.m_strings.end();
        // Texts are appended, so values already in the array stay in front. A missing name leaves
        // the array unchanged and still counts as success.
        if (found)
            for (const qor::String& text : it->second) values.pushBack(text);
        return 1;
    }
    bool_t beginReadSingleVariable(const qor::String&, bool_t& found) override
    {
        // Nested variables are always reported as absent, without an error.
        found = 0;
        return 1;
    }

    const VariableRecordingSerializer& m_source;
};

} // namespace variableTest

#endif
