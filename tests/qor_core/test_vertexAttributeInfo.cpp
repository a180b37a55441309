// The vertex attribute record: defaults and copies, reflection paths, its file form in text and
// binary formats with the format and value-type names, and what reading leaves alone.
#include "object_test_support.h"
#include "xml_test_support.h"

#include "qor_api_graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using objectTest::RecordedObject;

// Takes the enumerations as plain ints so that a test can build values with no name, such as
// format 18 or type 11. The argument order matches expectFields, so the same six numbers can be
// passed to both.
qor::VertexAttributeInfo makeInfo(unsigned int location, int format, int type, unsigned int items,
                                  unsigned int offset, unsigned int size)
{
    return qor::VertexAttributeInfo(location, qor::VertexAttributeFormatEnum(format), qor::VariableTypeEnum(type),
                                    items, offset, size);
}

// The enumerations are compared as ints, so a mismatch prints numbers. The checks are non-fatal,
// so one call reports every field that differs.
void expectFields(const qor::VertexAttributeInfo& info, unsigned int location, int format, int type,
                  unsigned int items, unsigned int offset, unsigned int size)
{
    EXPECT_EQ(location, info.location);
    EXPECT_EQ(format, static_cast<int>(info.format));
    EXPECT_EQ(type, static_cast<int>(info.type));
    EXPECT_EQ(items, info.items);
    EXPECT_EQ(offset, info.offset);
    EXPECT_EQ(size, info.size);
}

// Returns the recorded calls as strings, one per property, for comparison with a literal list.
// `binary` selects numbers instead of names for the enumerations, and a non-zero `header` makes
// the record write only types and names, without values.
Calls writtenCalls(const qor::VertexAttributeInfo& info, bool_t binary, bool_t header = 0)
{
    objectTest::RecordingSerializer serializer(binary);
    bool_t flag = 0;
    EXPECT_TRUE(info.writeSerialized(&serializer, header, flag));
    return serializer.m_calls;
}

// Written with one format and read back into `target`.
bool roundTrip(const qor::VertexAttributeInfo& source, qor::VertexAttributeInfo& target, bool_t binary)
{
    objectTest::RecordingSerializer serializer(binary);
    bool_t flag = 0;
    if (!source.writeSerialized(&serializer, 0, flag)) return false;
    // Reads from the tree that the serializer has just recorded. Both sides need the same `binary`
    // setting, because it decides whether the enumerations are stored as names or as numbers.
    objectTest::ReplayDeserializer deserializer(serializer.m_root, binary);
    return target.readSerialized(&deserializer) != 0;
}

TEST(VertexAttributeInfo, DefaultsCopiesAndClear)
{
    qor::VertexAttributeInfo info;
    expectFields(info, 0, 0, 22, 1, 0, 12);
    EXPECT_STREQ("VertexAttributeInfo", info.getClassName().m_data);

    // Each value differs from its default and from the other five, so a field that is skipped or
    // swapped while copying shows up.
    const qor::VertexAttributeInfo six = makeInfo(3, 7, 16, 2, 24, 8);
    qor::VertexAttributeInfo copy(six);
    expectFields(copy, 3, 7, 16, 2, 24, 8);
    qor::VertexAttributeInfo assigned;
    // Comparing addresses checks that assignment returns the target itself and not a temporary.
    EXPECT_EQ(&assigned, &(assigned = six));
    expectFields(assigned, 3, 7, 16, 2, 24, 8);
    assigned.clear();
    expectFields(assigned, 0, 0, 22, 1, 0, 12);
}

TEST(VertexAttributeInfo, ReflectionPaths)
{
    qor::VertexAttributeInfo info = makeInfo(3, 7, 16, 2, 24, 8);
    // `m_field` is the address the path must lead to, or null if it must not resolve. The
    // enumerations ignore anything after the dot, so "type.a.b" still gives the type. The unsigned
    // fields accept a bare trailing dot, as in "items.", but not a further name, as in "items.x".
    const struct {
        const char* m_path;
        const void* m_field;
    } cases[] = {
        {"format", &info.format},   {"format.x", &info.format}, {"type", &info.type},
        {"type.a.b", &info.type},   {"location", &info.location}, {"items", &info.items},
        {"items.", &info.items},    {"items.x", nullptr},         {"offset", &info.offset},
        {"size", &info.size},       {"size.x", nullptr},          {"", nullptr},
        {"stride", nullptr},        {"Format", nullptr},
    };
    for (const auto& entry : cases) {
        qor::VariableReferenceAbstract* reference = info.getVariableReferenceByPath(qor::String(entry.m_path));
        if (entry.m_field == nullptr) {
            EXPECT_EQ(nullptr, reference) << entry.m_path;
            continue;
        }
        ASSERT_NE(nullptr, reference) << entry.m_path;
        // The enumerations are reached as 32-bit integers, the others as unsigned ones.
        const void* field = nullptr;
        // The two reference types are unrelated, so at most one cast succeeds. If neither does,
        // `field` stays null and the address check below fails.
        if (auto* integer = dynamic_cast<qor::VariableReference<int>*>(reference)) field = integer->m_variable;
        if (auto* count = dynamic_cast<qor::VariableReference<unsigned int>*>(reference)) field = count->m_variable;
        EXPECT_EQ(entry.m_field, field) << entry.m_path;
        const bool enumeration = entry.m_field == &info.format || entry.m_field == &info.type;
        EXPECT_EQ(enumeration ? qor::VARIABLE_TYPE_INT32 : qor::VARIABLE_TYPE_UINT32,
                  reference->getClassVariableTypeEnum())
            << entry.m_path;
        // The caller has to release a reference it obtained, so this comes after the last use.
        reference->release();
    }
}

TEST(VertexAttributeInfo, TextFormatsWriteFourPropertiesByName)
{
    const qor::VertexAttributeInfo defaults;
    EXPECT_EQ((Calls{"int16 format=POSITION @", "int16 type=VECTOR3_FLOAT @", "uint32 location=0 @",
                     "uint32 items=1 @"}),
              writtenCalls(defaults, 0));
    // The binary form keeps the same order and integer widths; only the two names turn into
    // numbers.
    EXPECT_EQ((Calls{"int16 format=0 @", "int16 type=22 @", "uint32 location=0 @", "uint32 items=1 @"}),
              writtenCalls(defaults, 1));
    EXPECT_EQ((Calls{"header int16 format", "header int16 type", "header uint32 location", "header uint32 items"}),
              writtenCalls(defaults, 1, 1));

    // Names of both maps; a value without a name is written as its number. Upper bits are lost.
    const struct {
        // The enumerations are written as int16: 0x10007 keeps its low 16 bits, which are 7, and
        // so gets the name TEXCOORD1, while -1 survives the narrowing and is still found as
        // CUSTOM.
        int m_format;
        int m_type;
        const char* m_formatText;
        const char* m_typeText;
    } cases[] = {
        {-1, 11, "CUSTOM", "11"},
        {17, 3, "BONE_TOTAL", "3"},
        {18, 33, "18", "MATRIX4x4_DOUBLE"},
        {0x10007, 72, "TEXCOORD1", "COLOR_RGBA_FLOAT"},
    };
    for (const auto& entry : cases) {
        const Calls calls = writtenCalls(makeInfo(0, entry.m_format, entry.m_type, 1, 0, 12), 0);
        // Fatal, because the next lines index into the list.
        ASSERT_EQ(4u, calls.size());
        EXPECT_EQ(std::string("int16 format=") + entry.m_formatText + " @", calls[0]);
        EXPECT_EQ(std::string("int16 type=") + entry.m_typeText + " @", calls[1]);
    }
}

// Adds nothing to its base; TEST_F takes the suite name from the fixture class.
class VertexAttributeInfoXml : public xmlTest::XmlRegistry {};

// In XML the four values are attributes of the record's element; offset and size stay out.
TEST_F(VertexAttributeInfoXml, WritesFourAttributesInOrderAndReadsThemBack)
{
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    // The element must be open before the record is written, since writeSerialized only adds
    // attributes to it and does not create one.
    ASSERT_TRUE(out.beginWriteObject("attribute", "VertexAttributeInfo"));
    bool_t flag = 0;
    ASSERT_TRUE(makeInfo(2, -1, 11, 3, 8, 4).writeSerialized(&out, 0, flag));
    out.endWriteObject();
    const std::string text = xmlTest::outputOf(out);
    EXPECT_EQ("<attribute class=\"VertexAttributeInfo\" format=\"CUSTOM\" type=\"11\" location=\"2\" items=\"3\" />",
              text);

    qor::XmlDeserializer in;
    ASSERT_TRUE(in.begin(text.data(), text.size()));
    bool_t found = 0;
    in.beginReadSingleObject("attribute", found);
    ASSERT_TRUE(found);
    // Offset and size start at 40 and 6, unlike the 8 and 4 of the written record, so the final
    // check proves that reading left them alone.
    qor::VertexAttributeInfo info = makeInfo(0, 0, 0, 0, 40, 6);
    ASSERT_TRUE(info.readSerialized(&in));
    in.endReadSingleObject();
    expectFields(info, 2, -1, 11, 3, 40, 6);
}

TEST(VertexAttributeInfo, ReadingBackKeepsOffsetAndSize)
{
    for (bool_t binary : {bool_t(0), bool_t(1)}) {
        // Types 11 and 3 have no name, so even the text pass stores them as digits and must parse
        // them back; 33 goes through its name.
        for (const auto& source : {makeInfo(4, -1, 11, 3, 0, 0), makeInfo(9, 8, 3, 2, 0, 0),
                                   makeInfo(1, 15, 33, 4, 0, 0)}) {
            qor::VertexAttributeInfo target = makeInfo(0, 0, 0, 0, 40, 6);
            ASSERT_TRUE(roundTrip(source, target, binary));
            expectFields(target, source.location, source.format, source.type, source.items, 40, 6);
        }
    }

    // Without "format" and "type" both read as 0, not the defaults; "location" and "items" keep.
    RecordedObject partial;
    // Only "items" is present, and the read still succeeds: items goes from 1 to 5, location stays
    // 7, but format 3 and type 22 both drop to 0.
    partial.m_values["items"] = "5";
    objectTest::ReplayDeserializer deserializer(partial, 0);
    qor::VertexAttributeInfo info = makeInfo(7, 3, 22, 1, 16, 12);
    ASSERT_TRUE(info.readSerialized(&deserializer));
    expectFields(info, 7, 0, 0, 5, 16, 12);
}

// The value-type names are case-sensitive and belong to value types only.
TEST(VertexAttributeInfo, TypeNamesAreReadExactly)
{
    // `m_type` is checked only when `m_named` is set; the zeros in the other rows are fillers.
    const struct {
        const char* m_text;
        bool m_named;
        int m_type;
    } cases[] = {
        {"MATRIX4x4_DOUBLE", true, 33}, {"INT32", true, 5},      {"RECT_DOUBLE", true, 59},
        {"MATRIX4X4_DOUBLE", false, 0}, {"vector3_float", false, 0}, {"STRING", false, 0},
        {"BOOL", false, 0},             {"", false, 0},
    };
    for (const auto& entry : cases) {
        RecordedObject text;
        text.m_values["format"] = "NORMAL";
        text.m_values["type"] = entry.m_text;
        objectTest::ReplayDeserializer deserializer(text, 0);
        qor::VertexAttributeInfo info;
        const bool_t read = info.readSerialized(&deserializer);
        if (entry.m_named) {
            EXPECT_TRUE(read) << entry.m_text;
            EXPECT_EQ(entry.m_type, static_cast<int>(info.type)) << entry.m_text;
        } else {
            // Neither a name nor a number: the read fails there and the type keeps its value.
            EXPECT_FALSE(read) << entry.m_text;
            EXPECT_EQ(22, static_cast<int>(info.type)) << entry.m_text;
        }
        // NORMAL is 1 and the default is 0, so this shows that the format was already stored when
        // the type failed.
        EXPECT_EQ(1, static_cast<int>(info.format)) << entry.m_text;
    }
}

TEST(VertexAttributeInfo, AFailedReadOrWriteStopsAtOnce)
{
    objectTest::RecordingSerializer serializer(1);
    serializer.m_failAt = 2;
    bool_t flag = 0;
    qor::VertexAttributeInfo info;
    EXPECT_FALSE(info.writeSerialized(&serializer, 0, flag));
    // The failing second call is itself recorded, so a count of 2 means nothing was attempted
    // after it.
    EXPECT_EQ(2u, serializer.m_calls.size());

    RecordedObject values;
    values.m_values = {{"format", "2"}, {"type", "9"}, {"location", "6"}, {"items", "4"}};
    objectTest::ReplayDeserializer failing(values, 1);
    failing.m_failAt = 3;
    qor::VertexAttributeInfo target = makeInfo(1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(target.readSerialized(&failing));
    // The third read, location, fails. Format 2 and type 9 are already stored and are not rolled
    // back, while location and items keep 1 instead of taking 6 and 4.
    expectFields(target, 1, 2, 9, 1, 1, 1);
}

} // namespace
