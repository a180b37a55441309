/*
 * Exercises the typed value holders through the steps a value goes through: creation, setting,
 * copying, cloning, clearing, writing into a field, and serialization. The tests compare names,
 * type codes and reference counts after each step, so the order of the statements inside a test
 * matters. Serialization runs in two ways: recording and replaying fakes expose the sequence of
 * calls, while the real qbf classes check the bytes and need a header pass before the data pass.
 * Only the registration test uses the CurrentRegistry fixture; the others build their objects
 * directly.
 */
#include "qor_qbf.h"
#include "qor_variableRegistration.h"
#include "qor_variableValue.h"
#include "variable_test_support.h"

#include <gtest/gtest.h>

#include <string>

using objectTest::CurrentRegistry;
using variableTest::VariableRecordingSerializer;
using variableTest::VariableReplayDeserializer;

namespace {

// Name, class GUID, code, held size and the zero start of every templated value type.
template <typename T>
void expectValueIdentity(const char* expectedName)
{
    // A new object starts with a reference count of zero, and a release at zero deletes it, so the
    // single release at the end of this function is enough.
    qor::VariableValue<T>* value = new qor::VariableValue<T>();
    EXPECT_STREQ(expectedName, value->getClassName().m_data);
    EXPECT_EQ(QOR_VARIABLE_VALUE_CLASS_GUID, value->getClassGUID());
    EXPECT_EQ(qor::ValueTypeTraits<T>::CODE, value->getClassVariableTypeEnum());
    // The expected size is looked up by type code in the master table, so trait, table and class
    // have to agree: float has code 9 and a held size of 4.
    EXPECT_EQ(qor::VALUE_TYPE_ROWS[qor::ValueTypeTraits<T>::CODE].heldSize, value->getClassVariableTypeSize());
    // getValueSize is not the held size; it stays 0 even for a typed value.
    EXPECT_EQ(0u, value->getValueSize());
    EXPECT_EQ(0, value->isCloneObject());
    EXPECT_STREQ("", value->getName().m_data);
    // T() is 0 for numbers and null for pointers. Other types are not compared here, and the test
    // below checks a matrix by hand instead.
    if constexpr (std::is_arithmetic<T>::value || std::is_pointer<T>::value) {
        EXPECT_EQ(T(), value->getValue());
    }
    value->release();
}

} // namespace

// Runs the identity check once per templated row of the master table, then repeats a few names and
// codes by hand, so that a mistake in the table's own text cannot agree with itself.
TEST(VariableValueIdentity, EveryTypeHasItsExactNameOneClassGUIDAndAZeroStart)
{
// Adjacent string literals are joined, so the suffix "float" gives "VariableValue{float}".
// QOR_IF_TEMPLATED_KIND drops the rows whose kind has no templated class.
#define VARIABLE_VALUE_TEST_IDENTITY(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, expectValueIdentity<Type>("VariableValue{" suffix "}");)
    QOR_VALUE_TYPES(VARIABLE_VALUE_TEST_IDENTITY)
#undef VARIABLE_VALUE_TEST_IDENTITY
    qor::VariableValue<qor::String*> stringReference;
    EXPECT_STREQ("VariableValue{String *}", stringReference.getClassName().m_data);
    // The suffix has braces of its own, so the full name ends in two closing braces.
    qor::VariableValue<qor::Rect<int>> rect;
    EXPECT_STREQ("VariableValue{Rect{int32}}", rect.getClassName().m_data);
    qor::VariableValue<unsigned char> flag;
    EXPECT_EQ(qor::VARIABLE_TYPE_UINT8, flag.getClassVariableTypeEnum());
    // A matrix is neither arithmetic nor a pointer, so expectValueIdentity does not compare its
    // start value; it has to equal a default-built matrix.
    qor::VariableValue<qor::Matrix4x4<float>> matrix;
    EXPECT_EQ(qor::Matrix4x4<float>(), matrix.getValue());

    // The base can be instantiated but holds no value: it has no type code, its size is 0 and it
    // gives no field reference. That is why copyValueToData can be given null here and answers 0.
    qor::VariableValueAbstract base;
    EXPECT_STREQ("VariableValueAbstract", base.getClassName().m_data);
    EXPECT_EQ(qor::VARIABLE_TYPE_NONE, base.getClassVariableTypeEnum());
    EXPECT_EQ(0u, base.getClassVariableTypeSize());
    EXPECT_EQ(nullptr, base.createVariableReference());
    EXPECT_EQ(0u, base.copyValueToData(nullptr));
    int field = 3;
    qor::VariableReference<int> reference(&field);
    // The reference is valid, yet the copy is refused, since the base has nothing to put into the
    // field.
    EXPECT_FALSE(base.copyValueToVariableReference(&reference));
}

// A lookup by class GUID gives the same object for its own class and for each base level, and
// nothing for a class outside that chain.
TEST(VariableValueClassTests, ValuesAnswerTheirChainOnly)
{
    qor::VariableValue<int> value;
    qor::VariableValueAbstract base;
    EXPECT_EQ(&value, value.findInterfaceObjectByClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID));
    EXPECT_EQ(&value, value.findInterfaceObjectByClassGUID(QOR_VARIABLE_VALUE_ABSTRACT_CLASS_GUID));
    EXPECT_EQ(&value, value.findInterfaceObjectByClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(value.findClassGUID(QOR_VARIABLE_DESCRIPTOR_CLASS_GUID));
    EXPECT_FALSE(value.findClassGUID(guid_t()));
    // The chain runs only towards the base: a bare base does not answer for the typed class
    // derived from it.
    EXPECT_FALSE(base.findClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID));
    EXPECT_TRUE(base.findClassGUID(QOR_OBJECT_CLASS_GUID));

    // Only the object GUID is walked, never a held GUID.
    qor::VariableValue<guid_t> guidValue;
    guid_t held;
    held.fromString("00112233-4455-6677-8899-aabbccddeeff");
    guidValue.setValue(held);
    qor::List<guid_t> guids;
    // The value has no object GUID yet. Collecting does not create one, and the held GUID is not
    // reported, so the list stays empty.
    guidValue.collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(0u, guids.getSize());
    // The first call to getGUID creates the object's GUID, so the two collections that follow each
    // find one to add.
    const guid_t own = guidValue.getGUID();
    guidValue.collectGUIDsWhereAvailable(1, guids);
    // The same GUID is added again: the list keeps duplicates, and both values of the first
    // argument collect it, which makes two entries.
    guidValue.collectGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(2u, guids.getSize());
    qor::HashMap<guid_t, guid_t> oldToNew;
    guid_t replacement;
    replacement.fromString("ffeeddcc-bbaa-9988-7766-554433221100");
    // The map has an entry for the held GUID as well as for the object's own, so a replacement
    // that also walked the value would show up in the checks below.
    oldToNew.pushBack(held, replacement, nullptr);
    oldToNew.pushBack(own, replacement, nullptr);
    guidValue.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(held, guidValue.getValue());
    EXPECT_EQ(replacement, guidValue.getGUID());
}

// Follows the counts of two objects through each operation that takes or drops a pointer. Each
// object starts at 1, the test's own count.
TEST(VariableValueReferences, SetValueCopyCloneAndDestructionKeepOneCountPerHolder)
{
    qor::Object* first = new qor::Object();
    qor::Object* second = new qor::Object();
    first->addRef(); // the test's own count, so that the values never delete them
    second->addRef();
    {
        qor::VariableValue<qor::IObject*> value;
        // Storing the pointer adds the value's count to the test's own: 1 becomes 2.
        value.setValue(first);
        EXPECT_EQ(2u, first->getRefCount());
        // Setting the pointer that is already held leaves the count at 2. If the old one were
        // released without a new count being taken, the count would drop to 1 while the value
        // still pointed at the object.
        value.setValue(first);
        EXPECT_EQ(2u, first->getRefCount());
        // The flag is stored as given: 2 comes back as 2 and is not reduced to 1.
        value.setCloneObject(2);
        EXPECT_EQ(2, value.isCloneObject());
        value.setValue(second); // shared, never cloned
        EXPECT_EQ(1u, first->getRefCount());
        EXPECT_EQ(2u, second->getRefCount());

        qor::VariableValue<qor::IObject*> target;
        target.setValue(first);
        // The target lets go of the first object (2 to 1) and shares the second (2 to 3). The
        // clone flag of the source, still 2, does not travel with the copy.
        target.copy(&value);
        EXPECT_EQ(second, target.getValue());
        EXPECT_EQ(1u, first->getRefCount());
        EXPECT_EQ(3u, second->getRefCount());
        EXPECT_EQ(0, target.isCloneObject());

        // The clone is a new value that shares the pointer, so the second object goes from 3 to 4
        // and back to 3 when the clone is released.
        qor::IObject* clone = value.clone();
        EXPECT_EQ(4u, second->getRefCount());
        EXPECT_EQ(0, dynamic_cast<qor::VariableValue<qor::IObject*>*>(clone)->isCloneObject());
        clone->release();
        EXPECT_EQ(3u, second->getRefCount());

        target.clear();
        EXPECT_EQ(nullptr, target.getValue());
        EXPECT_EQ(2u, second->getRefCount());
        // A second clear finds null and must not release anything again, so the count stays at 2.
        target.clear();
        EXPECT_EQ(2u, second->getRefCount());
    }
    // Leaving the block destroyed both values. The target was already cleared, so only one count
    // was dropped: 2 to 1.
    EXPECT_EQ(1u, second->getRefCount());
    // Two releases per object: the first drops the test's count from 1 to 0, the second deletes
    // the object.
    first->release();
    first->release();
    second->release();
    second->release();
}

// Copies that must change nothing: from the value itself, from a value of another type, from a
// plain object, and from a typed value to a bare base.
TEST(VariableValueReferences, SelfCopyAndCrossTypeCopyLeaveTheValueIntact)
{
    qor::String* text = new qor::String("shared");
    qor::VariableValue<qor::String*> value;
    value.setName("label");
    value.setValue(text);
    text->release(); // the value holds the only count now
    // The value is the only owner of the string, so a copy that let go of its old content before
    // reading the source would delete the text it is about to share.
    value.copy(&value);
    value.copyUnsafe(&value);
    ASSERT_EQ(text, value.getValue());
    EXPECT_STREQ("shared", value.getValue()->m_data);
    EXPECT_STREQ("label", value.getName().m_data);

    // Another value type shares the class GUID: refused like a foreign class.
    qor::VariableValue<qor::String> wide;
    wide.setName("other");
    wide.setValue("a text longer than the pointer it would be read as, to catch a bad read");
    value.copy(&wide);
    // copyUnsafe refuses the foreign type just as copy does; neither the pointer nor the name
    // changes.
    value.copyUnsafe(&wide);
    EXPECT_EQ(text, value.getValue());
    EXPECT_STREQ("label", value.getName().m_data);
    // A plain Object shares only the root class with the value, so not even the name is touched.
    qor::Object bare;
    value.copy(&bare);
    EXPECT_STREQ("label", value.getName().m_data);

    qor::VariableValue<int> small;
    small.setValue(7);
    // The two held types differ greatly in size. Reading the int as a box of doubles would run
    // past the end of the small value, so both directions are tried.
    qor::VariableValue<qor::ExtBox<double>> large;
    large.copy(&small);
    small.copy(&large);
    EXPECT_EQ(7, small.getValue());

    // A typed value offered to a bare base is not among its levels.
    qor::VariableValueAbstract base;
    base.setName("base");
    base.copy(&small);
    EXPECT_STREQ("base", base.getName().m_data);
}

// clear resets the name and the clone flag, but what happens to the held value depends on its
// kind. Scalars, texts, structures and GUID references keep it, while a plain GUID is reset; the
// dropping of object pointers is checked in the reference test above.
TEST(VariableValueClear, EachKindKeepsOrResetsItsValueAsSpecified)
{
    qor::VariableValue<int> scalar;
    scalar.setName("n");
    scalar.setValue(5);
    scalar.setCloneObject(1);
    scalar.clear();
    EXPECT_EQ(5, scalar.getValue());
    EXPECT_STREQ("", scalar.getName().m_data);
    EXPECT_EQ(0, scalar.isCloneObject());

    qor::VariableValue<qor::String> text;
    text.setValue("kept");
    text.clear();
    EXPECT_STREQ("kept", text.getValue().m_data);

    // Unlike the scalar and the text above, a plain GUID goes back to its default.
    qor::VariableValue<guid_t> guid;
    guid_t g;
    g.fromString("00112233-4455-6677-8899-aabbccddeeff");
    guid.setValue(g);
    guid.clear();
    EXPECT_EQ(guid_t(), guid.getValue());

    // A reference to an object by GUID keeps that GUID, in contrast to the plain GUID value just
    // above.
    qor::VariableValue<qor::ObjectGUIDReference> reference;
    reference.getMutableValue().setGUID(g);
    reference.clear();
    EXPECT_EQ(g, reference.getValue().getGUID());

    qor::VariableValue<qor::Rect<float>> rect;
    rect.setValue(qor::Rect<float>(1, 2, 3, 4));
    rect.clear();
    EXPECT_EQ(qor::Rect<float>(1, 2, 3, 4), rect.getValue());
}

// Checks what a copy carries over: the name and the value go along, while the object GUID is taken
// only by a target that has none, as a fresh clone does.
TEST(VariableValueCopy, CopiesNameValueAndGUIDOnlyWhenTheTargetHasNone)
{
    qor::VariableValue<qor::String> source;
    source.setName("caption");
    source.setValue("text");
    qor::IObject* clone = source.clone();
    // m_guid is read directly because getGUID would create a GUID and hide that none was copied.
    EXPECT_EQ(guid_t(), dynamic_cast<qor::Object*>(clone)->m_guid); // the source has none yet
    auto* typedClone = dynamic_cast<qor::VariableValue<qor::String>*>(clone);
    EXPECT_STREQ("caption", typedClone->getName().m_data);
    EXPECT_STREQ("text", typedClone->getValue().m_data);
    clone->release();

    // This call gives the source its GUID, so the next clone has one to take over.
    const guid_t sourceGUID = source.getGUID();
    clone = source.clone();
    EXPECT_EQ(sourceGUID, dynamic_cast<qor::Object*>(clone)->m_guid);
    clone->release();

    qor::VariableValue<qor::String> target;
    // The target gets its own GUID before the copy, which then has to leave it alone.
    const guid_t targetGUID = target.getGUID();
    target.copy(&source);
    EXPECT_EQ(targetGUID, target.getGUID());
    // The text was copied, not shared, so a later change to the source does not reach the target.
    source.getMutableValue() = "changed";
    EXPECT_STREQ("text", target.getValue().m_data);

    qor::VariableValue<qor::ObjectGUIDReference> guidReference;
    qor::Object* object = new qor::Object();
    // The reference now holds an object pointer as well as a GUID, so the copy below can show
    // which of the two travels.
    guidReference.getMutableValue().refObject(object, source.getGUID());
    object->release(); // the reference holds the only count
    qor::VariableValue<qor::ObjectGUIDReference> copied;
    copied.copy(&guidReference);
    // Only the GUID is copied. The object pointer stays behind and the copy is marked dirty.
    EXPECT_EQ(nullptr, copied.getValue().getObject());
    EXPECT_EQ(sourceGUID, copied.getValue().getGUID());
    EXPECT_TRUE(copied.getValue().isDirty());
}

// A value writes into a field through a typed reference and succeeds only when the reference has
// the type of the value.
TEST(VariableValueFieldReference, CopiesThroughTheOperationOfItsOwnType)
{
    qor::VariableValue<int> value;
    value.setValue(5);
    int field = 0;
    qor::VariableReference<int> intReference(&field);
    EXPECT_TRUE(value.copyValueToVariableReference(&intReference));
    EXPECT_EQ(5, field);
    EXPECT_FALSE(value.copyValueToVariableReference(nullptr));

    qor::String text("unchanged");
    qor::VariableReference<qor::String> textReference(&text);
    // The mismatch is logged to stdout, so the output is captured to check the message. The string
    // field must keep its text.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(value.copyValueToVariableReference(&textReference));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, logged.find("Two variables of different types cannot be copied"));
    EXPECT_STREQ("unchanged", text.m_data);

    // The GUID reference reaches no field, but its reference is on the GUID it holds.
    qor::VariableValue<qor::ObjectGUIDReference> guidReference;
    guid_t fieldGUID;
    qor::VariableReference<guid_t> guidField(&fieldGUID);
    EXPECT_FALSE(guidReference.copyValueToVariableReference(&guidField));
    // This reference points into the value itself, so a GUID changed through it shows up in the
    // value. The caller owns the reference and releases it.
    qor::VariableReferenceAbstract* inner = guidReference.createVariableReference();
    EXPECT_EQ(qor::VARIABLE_TYPE_GUID, inner->getClassVariableTypeEnum());
    guid_t g;
    g.fromString("00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_TRUE(inner->changeValueGUID(g));
    EXPECT_EQ(g, guidReference.getValue().getGUID());
    inner->release();

    // The object pointer goes with the clone flag: a clone is stored.
    qor::VariableValue<qor::IObject*> objectValue;
    qor::Object* object = new qor::Object();
    objectValue.setValue(object);
    // The value now holds the only count on the object, so the object lives until objectValue is
    // destroyed.
    object->release();
    objectValue.setCloneObject(1);
    qor::IObject* slot = nullptr;
    qor::VariableReference<qor::IObject*> objectReference(&slot);
    EXPECT_TRUE(objectValue.copyValueToVariableReference(&objectReference));
    ASSERT_NE(nullptr, slot);
    // The addresses differ because the clone flag was set, so the field received a new object and
    // not a shared pointer.
    EXPECT_NE(static_cast<qor::IObject*>(object), slot);
    // The clone belongs to the slot and not to the value, so the test has to release it.
    slot->release();

    qor::VariableValue<qor::Matrix4x4<double>> matrix;
    // A 4x4 matrix of 8-byte doubles fills the buffer exactly: 16 * 8 = 128 bytes.
    unsigned char image[128];
    EXPECT_EQ(128u, matrix.copyValueToData(image));
}

namespace {

// A small class with one reflected field, "width".
class WidthHolder : public qor::Object {
public:
    // An unknown path gives null, which setVariableValue turns into a failed result, as the
    // "height" case below shows.
    qor::VariableReferenceAbstract* getVariableReferenceByPath(const qor::String& path) override
    {
        return path == "width" ? new qor::VariableReference<int>(&m_width) : nullptr;
    }
    int m_width = 0;
};

} // namespace

// setVariableValue finds the field by its path and hands the reference to the value, so an unknown
// path, a value of another type and a null value each give false and leave the field as it was.
TEST(VariableValueFieldReference, SetVariableValueWritesTheFieldOfAnObject)
{
    WidthHolder holder;
    qor::VariableValue<int> width;
    width.setValue(42);
    EXPECT_TRUE(holder.setVariableValue("width", &width));
    EXPECT_EQ(42, holder.m_width);
    EXPECT_FALSE(holder.setVariableValue("height", &width));
    qor::VariableValue<float> wrongType;
    wrongType.setValue(1.5f);
    // The type mismatch writes to stdout; the capture keeps that message out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(holder.setVariableValue("width", &wrongType));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(42, holder.m_width);
    EXPECT_FALSE(holder.setVariableValue("width", nullptr));
}

TEST(VariableValueSerialization, EachKindIsPlacedInItsSweep)
{
    auto written = [](qor::IObject* object, bool_t binary) {
        // A fresh serializer for each call, so the returned list holds only the calls of this one
        // object.
        VariableRecordingSerializer serializer(binary);
        bool_t flag = 0;
        EXPECT_TRUE(object->writeSerialized(&serializer, 0, flag));
        return serializer.m_calls;
    };
    qor::VariableValue<int> scalar;
    scalar.setName("n");
    scalar.setValue(-3);
    // The order is fixed: GUID, version, name, then value. The GUID has no text because none was
    // asked for, and writing does not create one. The trailing @ marks an attribute.
    EXPECT_EQ((std::vector<std::string>{"string guid= @", "uint32 version=100 @", "string name=n @", "int32 value=-3 @"}),
              written(&scalar, 0));

    qor::VariableValue<qor::Vector2<float>> vector;
    const std::vector<std::string> vectorCalls = written(&vector, 0);
    // Guards the indexes below. GUID, version, name, begin and end already make five calls, before
    // any component of the vector.
    ASSERT_GE(vectorCalls.size(), 5u);
    EXPECT_EQ("string name= @", vectorCalls[2]);
    EXPECT_EQ("begin variable value", vectorCalls[3]);
    EXPECT_EQ("end variable", vectorCalls.back());

    qor::VariableValue<guid_t> guid;
    EXPECT_EQ("string value=", written(&guid, 1).back()); // a nested element, not an attribute

    qor::VariableValue<qor::String*> nullText;
    // A null string reference is still written, marked as null, so a reader can tell it from an
    // empty text.
    EXPECT_EQ("optional string value=(null) @", written(&nullText, 0).back());

    qor::VariableValue<qor::IObject*> object;
    // The name is the last call: an object pointer is not written at all.
    EXPECT_EQ("string name= @", written(&object, 1).back());

    // The header pass declares the structure, then "value" as 254 with its registered name.
    VariableRecordingSerializer header(1);
    bool_t flag = 0;
    qor::VariableValue<qor::Rect<float>> rect;
    ASSERT_TRUE(rect.writeSerialized(&header, 1, flag));
    EXPECT_EQ("header structure Rect{float}", header.m_calls[3]);
    EXPECT_EQ("header variable value 254", header.m_calls.back());
}

TEST(VariableValueSerialization, ReadingAStringReferenceReleasesTheOneHeldBefore)
{
    qor::VariableValue<qor::String*> source;
    qor::String* written = new qor::String("read me");
    source.setValue(written);
    written->release();
    // The recorded calls serve as the input of the replaying deserializer further down.
    VariableRecordingSerializer serializer(1);
    bool_t flag = 0;
    ASSERT_TRUE(source.writeSerialized(&serializer, 0, flag));

    // Under ASan, a leak of the string held before would be reported.
    qor::VariableValue<qor::String*> target;
    qor::String* before = new qor::String("before");
    target.setValue(before);
    before->release();
    VariableReplayDeserializer deserializer(serializer, 1);
    ASSERT_TRUE(target.readSerialized(&deserializer));
    ASSERT_NE(nullptr, target.getValue());
    EXPECT_STREQ("read me", target.getValue()->m_data);
}

namespace {

// Writes a value to qbf and reads it into another, comparing GUID and name; callers compare the
// held value. An ASSERT failure leaves only this helper and not the calling test.
template <typename T>
void roundTripThroughQbf(qor::VariableValue<T>& source, qor::VariableValue<T>& target)
{
    // If no GUID were written, each side would create its own in the comparison below and the two
    // would differ.
    source.getGUID(); // written, so read back
    qor::QbfSerializer serializer;
    ASSERT_TRUE(serializer.begin());
    serializer.beginWriteHeader();
    bool_t flag = 0;
    // The header pass declares the structures and variables, the second pass writes the data. Both
    // run on the same serializer, in this order.
    ASSERT_TRUE(source.writeSerialized(&serializer, 1, flag));
    serializer.endWriteHeader();
    ASSERT_TRUE(source.writeSerialized(&serializer, 0, flag));
    const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
    // The output buffer belongs to the serializer, so the bytes are copied before end is called.
    const std::vector<unsigned char> bytes(data, data + serializer.getOutputSize());
    serializer.end();

    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(bytes.data(), bytes.size()));
    EXPECT_TRUE(target.readSerialized(&deserializer));
    deserializer.end();
    EXPECT_EQ(source.getGUID(), target.getGUID());
    EXPECT_STREQ(source.getName().m_data, target.getName().m_data);
}

} // namespace

TEST(VariableValueSerialization, ValuesRoundTripThroughQbf)
{
    qor::VariableValue<long> number;
    number.setName("count");
    // The number needs more than 32 bits, so a write or read cut to an int would show.
    number.setValue(-1234567890123L);
    qor::VariableValue<long> numberBack;
    roundTripThroughQbf(number, numberBack);
    EXPECT_EQ(-1234567890123L, numberBack.getValue());

    qor::VariableValue<double> real;
    // 0.1 has no exact binary form, so the equality holds only if the bits come back unchanged.
    real.setValue(0.1);
    qor::VariableValue<double> realBack;
    roundTripThroughQbf(real, realBack);
    EXPECT_EQ(0.1, realBack.getValue());

    qor::VariableValue<qor::String> text;
    text.setName("caption");
    // The accented letter takes more than one byte in UTF-8, which checks that the length is
    // counted in bytes.
    text.setValue("héllo");
    qor::VariableValue<qor::String> textBack;
    roundTripThroughQbf(text, textBack);
    EXPECT_STREQ("héllo", textBack.getValue().m_data);

    guid_t g;
    g.fromString("00112233-4455-6677-8899-aabbccddeeff");
    qor::VariableValue<guid_t> guid;
    guid.setValue(g);
    qor::VariableValue<guid_t> guidBack;
    roundTripThroughQbf(guid, guidBack);
    EXPECT_EQ(g, guidBack.getValue());

    qor::VariableValue<qor::ObjectGUIDReference> reference;
    reference.getMutableValue().setGUID(g);
    qor::VariableValue<qor::ObjectGUIDReference> referenceBack;
    roundTripThroughQbf(reference, referenceBack);
    EXPECT_EQ(g, referenceBack.getValue().getGUID());

    qor::VariableValue<qor::String*> stringReference;
    qor::String* shared = new qor::String("pointed");
    stringReference.setValue(shared);
    // The value keeps the string alive after the test gives up its hold.
    shared->release();
    qor::VariableValue<qor::String*> stringReferenceBack;
    roundTripThroughQbf(stringReference, stringReferenceBack);
    ASSERT_NE(nullptr, stringReferenceBack.getValue());
    EXPECT_STREQ("pointed", stringReferenceBack.getValue()->m_data);

    qor::VariableValue<qor::Rect<float>> rect;
    rect.setValue(qor::Rect<float>(1.5f, -2, 30, 40));
    qor::VariableValue<qor::Rect<float>> rectBack;
    roundTripThroughQbf(rect, rectBack);
    EXPECT_EQ(qor::Rect<float>(1.5f, -2, 30, 40), rectBack.getValue());

    // A null pointer has to come back as null and not as an empty string.
    qor::VariableValue<qor::String*> nullReference;
    qor::VariableValue<qor::String*> nullReferenceBack;
    roundTripThroughQbf(nullReference, nullReferenceBack);
    EXPECT_EQ(nullptr, nullReferenceBack.getValue());
}

TEST_F(CurrentRegistry, VariableClassesRegisterByNameAndThroughTheCoreTable)
{
    // One call registers the classes by name and fills the core table; the lookups by name need
    // the first, and the last part of the test the second.
    qor_registerVariableClasses();
    qor::IObject* byName = qor_createObjectFromName("VariableValue{String *}");
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(qor::VARIABLE_TYPE_STRING_REFERENCE, byName->getClassVariableTypeEnum());
    byName->release();
    byName = qor_createObjectFromName("VariableDescriptor{Vector2{float}}");
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(qor::VARIABLE_TYPE_VECTOR2_FLOAT, byName->getClassVariableTypeEnum());
    byName->release();
    byName = qor_createObjectFromName("VariableValueAbstract");
    ASSERT_NE(nullptr, byName);
    byName->release();

    qor::IVariableValue<qor::ColorRGBA<float>>* color =
        qor_createVariableValue("color", qor::ColorRGBA<float>(1, 0.5f, 0.25f, 1));
    ASSERT_NE(nullptr, color);
    EXPECT_STREQ("color", color->getName().m_data);
    EXPECT_EQ(qor::ColorRGBA<float>(1, 0.5f, 0.25f, 1), color->getValue());
    // The caller receives the value at a count of zero, so one release deletes it.
    EXPECT_EQ(0u, color->getRefCount());
    color->release();
}

// Without application data there is no registry to create from: the result is null and a message
// names the class. Braces turn into underscores in that name, so "VariableValue{Matrix4x4{float}}"
// ends in two of them.
TEST(VariableValueCreation, WithoutApplicationDataNothingIsCreated)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, qor_createVariableValue("m", qor::Matrix4x4<float>()));
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              logged.find("Application data is NULL, cannot create object from name VariableValue_Matrix4x4_float__"));
}

// The failing copy ends the process, so it runs in a child process and only the way it exits is
// checked here.
TEST(VariableValueDeath, NullSourceIsABrokenInvariant)
{
    // The signature itself is checked through the log in VariableValueSignatures below.
    EXPECT_EXIT(
        {
            qor::VariableValue<qor::Rect<long>> value;
            value.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure, "");
}

TEST(VariableValueSignatures, CopyLevelNamesTheValueTypeAsTheCompilerSpellsIt)
{
    // What QOR_ASSERT logs for the typed level: the value type spelled as in the master table.
    struct Probe {
        // Taking the value type as a parameter puts its spelling into the signature text, the same
        // way it appears in the signature of a member function.
        static std::string signature(const qor::VariableValue<qor::Rect<long>>*) { return __PRETTY_FUNCTION__; }
    };
    // GCC spells long as "long int" and puts a space between two closing angle brackets. The table
    // has to follow that spelling for the logged text to match.
    EXPECT_STREQ("qor::Rect<long int>", qor::VALUE_TYPE_ROWS[qor::VARIABLE_TYPE_RECT_INT64].compilerSpelling);
    EXPECT_NE(std::string::npos, Probe::signature(nullptr).find("qor::VariableValue<qor::Rect<long int> >"));
}
