// Checks shared by the tests of the element records: reflection paths, the calls a record makes
// when it writes (variables nested, index arrays as one line), and a replay that reads them back.
#ifndef QOR_TEST_PROJECT_RECORDS_TEST_SUPPORT_H
#define QOR_TEST_PROJECT_RECORDS_TEST_SUPPORT_H

#include "../qor_geometry/shape_test_support.h"
#include "object_test_support.h"
#include "qor_variableReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recordTest {

// The path reaches exactly field, as a reference of the field's own type.
template <class Record, typename T>
void expectPathTo(Record& record, const char* path, T* field)
{
    SCOPED_TRACE(path);
    qor::VariableReferenceAbstract* reference = record.getVariableReferenceByPath(path);
    ASSERT_NE(nullptr, reference);
    auto* typed = dynamic_cast<qor::VariableReference<T>*>(reference);
    EXPECT_EQ(field, typed != nullptr ? typed->m_variable : nullptr);
    reference->release();
}

template <class Record>
void expectNoPath(Record& record, std::initializer_list<const char*> paths)
{
    for (const char* path : paths) {
        qor::VariableReferenceAbstract* reference = record.getVariableReferenceByPath(path);
        EXPECT_EQ(nullptr, reference) << path;
        if (reference != nullptr) reference->release();
    }
}

// The recording serializer, with the calls of nested variables ("begin name" ... "end") and of
// uint32 index arrays ("uint32[] name count=N perLine=P").
class CallRecorder : public objectTest::RecordingSerializer {
public:
    explicit CallRecorder(bool_t binary) : RecordingSerializer(binary) {}

    bool_t beginWriteVariable(const qor::String& name, bool_t) override
    {
        return beginWriteObject(name, qor::String(""));
    }
    void endWriteVariable() override { endWriteObject(); }
    bool_t writeHeaderMultipleUInt32Variables(const qor::String& name, uint32_t count, const uint32_t*,
                                              bool_t& flag) override
    {
        m_calls.push_back("header uint32[] " + std::string(name.m_data) + " count=" + std::to_string(count) +
                          (flag ? " flag" : ""));
        return 1;
    }
    bool_t writeMultipleUInt32Variables(const qor::String& name, uint32_t count, const uint32_t*,
                                        uint32_t valuesPerLine, bool_t isHexadecimal,
                                        qor::NameMappingCallback<uint32_t>) override
    {
        m_calls.push_back("uint32[] " + std::string(name.m_data) + " count=" + std::to_string(count) +
                          " perLine=" + std::to_string(valuesPerLine) + (isHexadecimal ? " hex" : ""));
        return 1;
    }
};

// The calls outside nested variables and declared structures, in order; an opening call is kept.
inline std::vector<std::string> outsideNesting(const std::vector<std::string>& calls)
{
    std::vector<std::string> outside;
    int depth = 0;
    for (const std::string& call : calls) {
        if (call == "end" || call == "header end structure") {
            --depth;
            continue;
        }
        if (depth == 0) outside.push_back(call);
        if (call.compare(0, 6, "begin ") == 0 || call.compare(0, 17, "header structure ") == 0) ++depth;
    }
    return outside;
}

// The calls of a record's write (or header pass) outside nested variables and structures, in order.
template <class Record>
std::vector<std::string> topLevelCalls(const Record& record, bool_t binary, bool_t headerPass = 0)
{
    CallRecorder recorder(binary);
    bool_t headerFlag = 0;
    EXPECT_TRUE(const_cast<Record&>(record).writeSerialized(&recorder, headerPass, headerFlag));
    return outsideNesting(recorder.m_calls);
}

// Reads back what a CallRecorder kept, with nested variables.
class CallReplay : public objectTest::ReplayDeserializer {
public:
    CallReplay(const objectTest::RecordedObject& root, bool_t binary) : ReplayDeserializer(root, binary) {}

    bool_t beginReadSingleVariable(const qor::String& name, bool_t& found) override
    {
        return beginReadSingleObject(name, found);
    }
    void endReadSingleVariable() override { endReadSingleObject(); }
};

// The record written through the formats' holder and read back into a fresh record.
template <class Record>
Record roundTrip(const Record& record, const char* format)
{
    qor::Array<unsigned char> data = geometryTest::saveShape(record, format);
    geometryTest::ShapeHolder<Record>* holder = geometryTest::loadShape<Record>(data, format);
    Record read;
    EXPECT_NE(nullptr, holder) << format;
    if (holder != nullptr) {
        read = holder->m_shape;
        holder->release();
    }
    return read;
}

const char* const g_formats[] = {"raw", "qbf", "xml", "json"};

} // namespace recordTest

#endif
