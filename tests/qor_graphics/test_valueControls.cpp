// The material value controls: lifecycle by kind of static value, reflection on the id, the stored
// form (passes, nesting, header declarations) and reading back, for both templates.
#include "../qor_core/object_test_support.h"
#include "../qor_core/xml_test_support.h"
#include "qor_valueControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The recording double with nested variables ("begin name:" ... "end") and the structure name that
// a structure-typed declaration refers to.
class ControlSerializer : public objectTest::RecordingSerializer {
public:
    explicit ControlSerializer(bool_t binary) : RecordingSerializer(binary) {}
    bool_t beginWriteVariable(const qor::String& name, bool_t) override { return beginWriteObject(name, ""); }
    void endWriteVariable() override { endWriteObject(); }
    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t subType,
                               const qor::String& className) override
    {
        RecordingSerializer::writeHeaderVariable(name, rawType, subType, className);
        m_calls.back() += std::string(" ") + className.m_data;
        return 1;
    }
};

class ControlDeserializer : public objectTest::ReplayDeserializer {
public:
    ControlDeserializer(const objectTest::RecordedObject& root, bool_t binary) : ReplayDeserializer(root, binary) {}
    bool_t beginReadSingleVariable(const qor::String& name, bool_t& found) override
    {
        return beginReadSingleObject(name, found);
    }
    void endReadSingleVariable() override { endReadSingleObject(); }
};

template <typename Control>
Calls writtenCalls(const Control& control, bool_t binary, bool_t header = 0)
{
    ControlSerializer serializer(binary);
    bool_t flag = 0;
    EXPECT_TRUE(control.writeSerialized(&serializer, header, flag));
    return serializer.m_calls;
}

template <typename Source, typename Target>
bool replay(const Source& source, Target& target, bool_t binary)
{
    ControlSerializer serializer(binary);
    bool_t flag = 0;
    if (!source.writeSerialized(&serializer, 0, flag)) return false;
    ControlDeserializer deserializer(serializer.m_root, binary);
    return target.readSerialized(&deserializer) != 0;
}

// The control written inside an element of a real XML document, and that text read back.
template <typename Control>
std::string xmlOf(const Control& control)
{
    qor::XmlSerializer out;
    EXPECT_TRUE(out.begin());
    EXPECT_TRUE(out.beginWriteObject("c", ""));
    bool_t flag = 0;
    EXPECT_TRUE(control.writeSerialized(&out, 0, flag));
    out.endWriteObject();
    return xmlTest::outputOf(out);
}
template <typename Control>
bool readXml(const std::string& text, Control& control)
{
    qor::XmlDeserializer in;
    if (!in.begin(text.data(), text.size())) return false;
    bool_t found = 0;
    in.beginReadSingleObject("c", found);
    if (!found) return false;
    const bool read = control.readSerialized(&in) != 0;
    in.endReadSingleObject();
    return read;
}

// A counted object that tells when it is released for the last time.
class CountedObject : public qor::Object {};

} // namespace

TEST(ValueControls, DefaultsConstructionAndClearByKind)
{
    const qor::UniformControl<qor::Vector2<float> > vector;
    EXPECT_EQ(0.0f, vector.staticValue.x);
    EXPECT_EQ(0.0f, vector.staticValue.y);
    EXPECT_EQ(0xFFFFFFFEu, vector.uniformID);
    const qor::UniformControl<qor::Matrix3x3<float> > matrix;
    EXPECT_EQ(qor::Matrix3x3<float>(), matrix.staticValue);
    EXPECT_EQ(1.0f, matrix.staticValue.v[0]);
    EXPECT_EQ(0.0f, qor::UniformControl<float>().staticValue);  // value-initialised, copies read it

    // A scalar keeps its value through clear; a class value goes back to its default.
    qor::UniformControl<float> scalar(2.5f, 7);
    scalar.clear();
    EXPECT_EQ(2.5f, scalar.staticValue);
    EXPECT_EQ(0xFFFFFFFEu, scalar.uniformID);
    qor::UniformControl<qor::ColorRGBA<float> > colour(qor::ColorRGBA<float>(1, 0, 0, 1), 3);
    colour.clear();
    EXPECT_EQ(qor::ColorRGBA<float>(0, 0, 0, 0), colour.staticValue);
    EXPECT_EQ(0xFFFFFFFEu, colour.uniformID);

    // Ids 0 and 0xFFFFFFFF bind like any other; assignment chains copy the rightmost control.
    qor::AttributeControl<unsigned int> first(1, 0);
    qor::AttributeControl<unsigned int> second(2, 0xFFFFFFFFu);
    const qor::AttributeControl<unsigned int> third(3, 9);
    EXPECT_EQ(&first, &(first = second = third));
    EXPECT_EQ(3u, first.staticValue);
    EXPECT_EQ(9u, second.attributeSlot);

    // String* controls share the text they point at and never free it.
    qor::String text("shared");
    qor::AttributeControl<qor::String*> pointing(&text, 4);
    qor::AttributeControl<qor::String*> copy(pointing);
    EXPECT_EQ(&text, copy.staticValue);
    copy.clear();
    EXPECT_EQ(nullptr, copy.staticValue);
    EXPECT_EQ(&text, pointing.staticValue);
    EXPECT_STREQ("shared", text.m_data);

    // A String control owns its own bytes.
    qor::UniformControl<qor::String> owner(qor::String("old"), 1);
    qor::UniformControl<qor::String> ownCopy(owner);
    owner.staticValue = "new";
    EXPECT_STREQ("old", ownCopy.staticValue.m_data);
}

TEST(ValueControls, ReflectionReachesOnlyTheId)
{
    qor::UniformControl<float> uniform(1.5f, 2);
    for (const char* path : {"uniformID", "uniformID."}) {
        qor::VariableReferenceAbstract* reference = uniform.getVariableReferenceByPath(path);
        ASSERT_NE(nullptr, reference) << path;
        auto* id = dynamic_cast<qor::VariableReference<unsigned int>*>(reference);
        ASSERT_NE(nullptr, id) << path;
        EXPECT_EQ(&uniform.uniformID, id->m_variable);
        reference->release();
    }
    for (const char* path : {"UniformID", "uniformID[0]", "uniformID.x", "staticValue", "", "attributeSlot"})
        EXPECT_EQ(nullptr, uniform.getVariableReferenceByPath(path)) << path;

    qor::AttributeControl<unsigned int> slot(5, 6);
    qor::VariableReferenceAbstract* reference = slot.getVariableReferenceByPath("attributeSlot");
    ASSERT_NE(nullptr, reference);
    reference->release();
    EXPECT_EQ(nullptr, slot.getVariableReferenceByPath("uniformID"));
}

TEST(ValueControls, PassesAndDeclarations)
{
    const qor::UniformControl<float> scalar(2.5f, 0xFFFFFFFEu);
    // Binary: one step, the value then the id; text: both in the second step, as elements.
    EXPECT_EQ((Calls{"float staticValue=2.500000", "uint32 uniformID=4294967294"}), writtenCalls(scalar, 1));
    EXPECT_EQ((Calls{"float staticValue=2.500000", "uint32 uniformID=4294967294"}), writtenCalls(scalar, 0));
    EXPECT_EQ((Calls{"header float staticValue", "header uint32 uniformID"}), writtenCalls(scalar, 1, 1));

    const qor::AttributeControl<qor::Vector2<float> > vector(qor::Vector2<float>(1, 2), 3);
    EXPECT_EQ((Calls{"begin staticValue:", "float x=1.000000 @", "float y=2.000000 @", "end",
                     "uint32 attributeSlot=3"}),
              writtenCalls(vector, 1));
    // The header declares the value's structure under its registered name, then the variable as 254.
    EXPECT_EQ((Calls{"header structure Vector2{float}", "header float x", "header float y", "header end structure",
                     "header variable staticValue 254 Vector2{float}", "header uint32 attributeSlot"}),
              writtenCalls(vector, 1, 1));
    EXPECT_STREQ("AttributeControl{Vector2{float}}", vector.getClassName().m_data);
    EXPECT_STREQ("UniformControl{String *}", qor::UniformControl<qor::String*>().getClassName().m_data);
}

TEST(ValueControls, ReplayKeepsAbsentFieldsAndCrossesTemplates)
{
    for (bool_t binary : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const qor::UniformControl<qor::ExtRect<float> > source(qor::ExtRect<float>(), 12);
        qor::UniformControl<qor::ExtRect<float> > target;
        ASSERT_TRUE(replay(source, target, binary));
        EXPECT_EQ(12u, target.uniformID);
        qor::UniformControl<qor::Vector2<float> > vector(qor::Vector2<float>(1, 2), 0);
        qor::UniformControl<qor::Vector2<float> > vectorTarget;
        ASSERT_TRUE(replay(vector, vectorTarget, binary));
        EXPECT_EQ(2.0f, vectorTarget.staticValue.y);

        const qor::UniformControl<unsigned char> bytes(200, 4);
        qor::UniformControl<unsigned char> byteTarget;
        ASSERT_TRUE(replay(bytes, byteTarget, binary));
        EXPECT_EQ(200, byteTarget.staticValue);
        EXPECT_EQ(4u, byteTarget.uniformID);

        // The other template's output sets the value and keeps the id.
        qor::AttributeControl<unsigned char> other(1, 77);
        ASSERT_TRUE(replay(bytes, other, binary));
        EXPECT_EQ(200, other.staticValue);
        EXPECT_EQ(77u, other.attributeSlot);
    }
}

class ValueControlsXml : public xmlTest::XmlRegistry {};

TEST_F(ValueControlsXml, ElementsOnlyWithTheGUIDAsAnAttributeOfTheValue)
{
    guid_t guid;
    for (unsigned int index = 0; index < 16; ++index) guid.m_bytes[index] = static_cast<unsigned char>(index * 0x11);
    const qor::AttributeControl<qor::ObjectGUIDReference> texture(qor::ObjectGUIDReference(nullptr, guid),
                                                                  0xFFFFFFFEu);
    const std::string text = xmlOf(texture);
    EXPECT_EQ("<c>\n    <staticValue guidRef=\"00112233-4455-6677-8899-aabbccddeeff\" />\n"
              "    <attributeSlot> 4294967294 </attributeSlot>\n</c>",
              text);
    qor::AttributeControl<qor::ObjectGUIDReference> read;
    read.attributeSlot = 3;
    ASSERT_TRUE(readXml(text, read));
    EXPECT_EQ(guid, read.staticValue.getGUID());
    EXPECT_EQ(0xFFFFFFFEu, read.attributeSlot);

    // The all-zero GUID is stored as the empty text and reads back as zero.
    const qor::AttributeControl<qor::ObjectGUIDReference> empty;
    qor::AttributeControl<qor::ObjectGUIDReference> emptyRead(qor::ObjectGUIDReference(nullptr, guid), 1);
    ASSERT_TRUE(readXml(xmlOf(empty), emptyRead));
    EXPECT_EQ(guid_t(), emptyRead.staticValue.getGUID());

    // A missing value keeps the matrix's identity; a missing id keeps its own.
    qor::UniformControl<qor::Matrix3x3<float> > matrix;
    ASSERT_TRUE(readXml("<c><uniformID>8</uniformID></c>", matrix));
    EXPECT_EQ(qor::Matrix3x3<float>(), matrix.staticValue);
    EXPECT_EQ(8u, matrix.uniformID);
    qor::UniformControl<float> scalar(1.0f, 5);
    ASSERT_TRUE(readXml("<c><staticValue>4.5</staticValue></c>", scalar));
    EXPECT_EQ(4.5f, scalar.staticValue);
    EXPECT_EQ(5u, scalar.uniformID);
}

TEST_F(ValueControlsXml, StringReferenceReadsANewTextAndLeavesTheOldOne)
{
    qor::String stored("stored");
    const qor::UniformControl<qor::String*> source(&stored, 2);
    qor::String old("old");
    qor::UniformControl<qor::String*> target(&old, 0);
    ASSERT_TRUE(readXml(xmlOf(source), target));
    ASSERT_NE(nullptr, target.staticValue);
    EXPECT_NE(&old, target.staticValue);
    EXPECT_STREQ("stored", target.staticValue->m_data);
    EXPECT_STREQ("old", old.m_data);
    EXPECT_EQ(2u, target.uniformID);
    delete target.staticValue;  // the control never frees what a read allocates

    // A null pointer is stored as absent and reads back as null.
    const qor::UniformControl<qor::String*> none;
    qor::UniformControl<qor::String*> nulled(&old, 0);
    ASSERT_TRUE(readXml(xmlOf(none), nulled));
    EXPECT_EQ(nullptr, nulled.staticValue);
}

TEST_F(ValueControlsXml, GUIDReferenceCopiesDropTheObjectAndReadsReleaseIt)
{
    CountedObject* object = new CountedObject();  // the test owns it; the reference adds one
    guid_t guid = guid_t();
    guid.m_bytes[0] = 7;
    qor::AttributeControl<qor::ObjectGUIDReference> resolved;
    resolved.staticValue.refObject(object, guid);
    resolved.staticValue.setDirty(0);
    const unsigned int held = object->getRefCount();

    qor::AttributeControl<qor::ObjectGUIDReference> copy(resolved);
    EXPECT_EQ(nullptr, copy.staticValue.getObject());
    EXPECT_EQ(guid, copy.staticValue.getGUID());
    EXPECT_TRUE(copy.staticValue.isDirty());
    const qor::AttributeControl<qor::ObjectGUIDReference> constructed(resolved.staticValue, 1);
    EXPECT_EQ(nullptr, constructed.staticValue.getObject());
    EXPECT_EQ(held, object->getRefCount());

    // A present value releases the object even for the same GUID; an absent one keeps it.
    ASSERT_TRUE(readXml("<c><attributeSlot>1</attributeSlot></c>", resolved));
    EXPECT_EQ(object, resolved.staticValue.getObject());
    ASSERT_TRUE(readXml(xmlOf(copy), resolved));
    EXPECT_EQ(nullptr, resolved.staticValue.getObject());
    EXPECT_EQ(held - 1, object->getRefCount());
    object->release();
}
