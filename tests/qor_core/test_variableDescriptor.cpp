/*
 * Checks variable descriptors, which hold a name, type, category, label, description, propagation
 * paths and a typed default value. The tests follow a descriptor from its class identity through
 * copying, cloning and clearing to serialization. For the last, a recording serializer logs each
 * call as a line of text, which is compared with the expected order, and a replaying deserializer
 * feeds that log back into a second descriptor. Several tests seed the target with other values
 * first, so that a field left alone can be told from one that was written.
 */
#include "qor_variableDescriptor.h"
#include "qor_variableValue.h"
#include "variable_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using variableTest::VariableRecordingSerializer;
using variableTest::VariableReplayDeserializer;

namespace {

// Copies the paths in list order, so that a vector comparison checks their order as well as their
// content.
std::vector<std::string> pathsOf(const qor::IVariableDescriptorAbstract& descriptor)
{
    std::vector<std::string> paths;
    const qor::List<qor::String>& list = descriptor.getPropagationPaths();
    for (auto it = list.beginConst(); it != list.endConst(); ++it) paths.push_back((*it).m_data);
    return paths;
}

// Creates a descriptor of T and checks that only its name and type code depend on T, while the
// class GUID is the same for every T.
template <typename T>
void expectDescriptorIdentity(const char* expectedName)
{
    qor::VariableDescriptor<T>* descriptor = new qor::VariableDescriptor<T>();
    EXPECT_STREQ(expectedName, descriptor->getClassName().m_data);
    EXPECT_EQ(QOR_VARIABLE_DESCRIPTOR_CLASS_GUID, descriptor->getClassGUID());
    EXPECT_EQ(qor::ValueTypeTraits<T>::CODE, descriptor->getClassVariableTypeEnum());
    EXPECT_STREQ("unknown", descriptor->getName().m_data);
    EXPECT_EQ(qor::DESCRIPTOR_TYPE_UNKNOWN, descriptor->getType());
    // The default is compared only where T() is a plain zero or null. With if constexpr the
    // comparison is not even compiled for the other types, which need not be comparable.
    if constexpr (std::is_arithmetic<T>::value || std::is_pointer<T>::value) {
        EXPECT_EQ(T(), descriptor->getDefault());
    }
    descriptor->release();
}

} // namespace

TEST(VariableDescriptorIdentity, EveryTypeHasItsExactNameAndOneClassGUID)
{
// Expanded once per row of the value type table. The kind filter drops rows that have no templated
// descriptor, and the adjacent literals join into one name, the suffix standing between the
// braces.
#define VARIABLE_DESCRIPTOR_TEST_IDENTITY(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, expectDescriptorIdentity<Type>("VariableDescriptor{" suffix "}");)
    // A templated type added to the table is tested here without further edits.
    QOR_VALUE_TYPES(VARIABLE_DESCRIPTOR_TEST_IDENTITY)
#undef VARIABLE_DESCRIPTOR_TEST_IDENTITY
    qor::VariableDescriptor<qor::Vector2<float>> vector;
    EXPECT_STREQ("VariableDescriptor{Vector2{float}}", vector.getClassName().m_data);
    qor::VariableDescriptorAbstract base;
    EXPECT_STREQ("VariableDescriptorAbstract", base.getClassName().m_data);
    EXPECT_EQ(qor::VARIABLE_TYPE_NONE, base.getClassVariableTypeEnum());
    EXPECT_FALSE(vector.findClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID));
    // The lookup by the base class GUID must answer the very same object, so the addresses are
    // compared.
    EXPECT_EQ(&vector, vector.findInterfaceObjectByClassGUID(QOR_VARIABLE_DESCRIPTOR_ABSTRACT_CLASS_GUID));
}

TEST(VariableDescriptorTypeNames, MapBothWaysAndLeaveMissesAlone)
{
    struct Case {
        const char* name;
        uint8_t value;
    } cases[] = {{"EXT_RECT", 7}, {"SUB_IMAGE_ID", 13}, {"UNKNOWN", 0}, {"COLOR", 10}};
    for (const Case& c : cases) {
        qor::String name(c.name);
        uint8_t value = 99;
        // The last argument sets the direction: 1 turns the name into a value, 0 turns the value
        // into a name.
        EXPECT_TRUE(qor::constantMapCallbackDescriptorTypeEnum(name, value, 1));
        EXPECT_EQ(c.value, value);
        qor::String back("x");
        EXPECT_TRUE(qor::constantMapCallbackDescriptorTypeEnum(back, value, 0));
        EXPECT_STREQ(c.name, back.m_data);
    }
    for (const char* miss : {"Bool", ""}) {
        qor::String name(miss);
        // Seeded so that a miss can be seen to leave the output as it was, besides returning
        // false.
        uint8_t value = 42;
        EXPECT_FALSE(qor::constantMapCallbackDescriptorTypeEnum(name, value, 1));
        EXPECT_EQ(42, value);
    }
    qor::String name("kept");
    // One above SUB_IMAGE_ID, 13, and without a name in the map.
    uint8_t value = 14;
    EXPECT_FALSE(qor::constantMapCallbackDescriptorTypeEnum(name, value, 0));
    EXPECT_STREQ("kept", name.m_data);
}

TEST(VariableDescriptorCopy, CopiesEveryFieldAndReplacesThePaths)
{
    qor::VariableDescriptor<qor::ColorRGBA<float>> source("fill", "Colours", "Fill", "The fill colour",
                                                          qor::ColorRGBA<float>(1, 0, 0, 1));
    source.setType(qor::DESCRIPTOR_TYPE_COLOR);
    source.pushBackPropagationPath("nodes[A*].fill");
    source.pushBackPropagationPath("nodes[B].fill");
    qor::VariableDescriptor<qor::ColorRGBA<float>> target;
    // The target starts with three paths and the source has two, so both a merge and a leftover
    // third path would show in the comparison below.
    for (const char* path : {"x", "y", "z"}) target.pushBackPropagationPath(path);
    target.copy(&source);
    EXPECT_STREQ("fill", target.getName().m_data);
    EXPECT_EQ(qor::DESCRIPTOR_TYPE_COLOR, target.getType());
    EXPECT_STREQ("Colours", target.getCategory().m_data);
    EXPECT_STREQ("Fill", target.getLabel().m_data);
    EXPECT_STREQ("The fill colour", target.getDescription().m_data);
    EXPECT_EQ(qor::ColorRGBA<float>(1, 0, 0, 1), target.getDefault());
    EXPECT_EQ((std::vector<std::string>{"nodes[A*].fill", "nodes[B].fill"}), pathsOf(target));
    // Copying counts as a change, so the target must be marked dirty.
    EXPECT_TRUE(target.isDirty());

    const guid_t sourceGUID = source.getGUID();
    qor::IObject* clone = source.clone();
    auto* typedClone = dynamic_cast<qor::VariableDescriptor<qor::ColorRGBA<float>>*>(clone);
    ASSERT_NE(nullptr, typedClone);
    // A clone keeps the GUID of its source, but its reserved part must be its own, as the check on
    // the pointers shows.
    EXPECT_EQ(sourceGUID, typedClone->getGUID());
    EXPECT_EQ(pathsOf(source), pathsOf(*typedClone));
    EXPECT_NE(source.getVariableDescriptorReserved(), typedClone->getVariableDescriptorReserved());
    clone->release();

    qor::VariableDescriptorAbstract plain;
    qor::IObject* plainClone = plain.clone();
    // Cloning the untyped base must not produce a typed descriptor.
    EXPECT_EQ(nullptr, dynamic_cast<qor::IVariableDescriptor<int>*>(plainClone));
    EXPECT_STREQ("VariableDescriptorAbstract", plainClone->getClassName().m_data);
    plainClone->release();
}

TEST(VariableDescriptorCopy, SelfCopyCrossTypeAndForeignSourcesChangeNothing)
{
    qor::VariableDescriptor<qor::String> descriptor;
    descriptor.setName("Text.String");
    descriptor.setDefault("hello");
    descriptor.pushBackPropagationPath("nodes[Caption].text");
    // Source and target are the same object here. An implementation that emptied its path list
    // before reading the source would lose the path, so the count must stay at 1.
    descriptor.copy(&descriptor);
    descriptor.copyUnsafe(&descriptor);
    EXPECT_STREQ("Text.String", descriptor.getName().m_data);
    EXPECT_STREQ("hello", descriptor.getDefault().m_data);
    EXPECT_EQ(1u, descriptor.getPropagationPaths().getSize());

    qor::VariableDescriptor<int> other;
    other.setName("Other");
    // A descriptor of another value type is ignored as a whole: not even the name, which both
    // have, is taken over. The same holds for the untyped base and for an object that is no
    // descriptor at all.
    descriptor.copy(&other);
    descriptor.copyUnsafe(&other);
    qor::VariableDescriptorAbstract plain;
    descriptor.copy(&plain);
    qor::VariableValue<qor::String> value;
    descriptor.copy(&value);
    EXPECT_STREQ("Text.String", descriptor.getName().m_data);
    EXPECT_STREQ("hello", descriptor.getDefault().m_data);

    // The two defaults differ greatly in size, sixteen doubles against one byte. Copying between
    // them without checking the type would read or write past the smaller one.
    qor::VariableDescriptor<qor::Matrix4x4<double>> large;
    qor::VariableDescriptor<signed char> small;
    small.copy(&large);
    large.copy(&small);
    EXPECT_EQ(qor::Matrix4x4<double>(), large.getDefault());
}

TEST(VariableDescriptorCopy, ReferenceDefaultsAreNeverCounted)
{
    // A new object starts with a count of 0, and the test keeps the only ownership. Setting the
    // default, cloning and clearing must all leave that count alone.
    qor::Object* object = new qor::Object();
    {
        qor::VariableDescriptor<qor::IObject*> descriptor;
        descriptor.setDefault(object);
        qor::IObject* clone = descriptor.clone();
        EXPECT_EQ(object, dynamic_cast<qor::VariableDescriptor<qor::IObject*>*>(clone)->getDefault());
        // Releasing the clone must not release the object it pointed to, since the descriptor and
        // the test still use it.
        clone->release();
        EXPECT_EQ(0u, object->getRefCount());
        descriptor.clear();
        EXPECT_EQ(nullptr, descriptor.getDefault());
    }
    EXPECT_EQ(0u, object->getRefCount());
    // Valid only because the descriptor's destruction did not release the object either.
    object->release();
}

TEST(VariableDescriptorClear, ResetsByKind)
{
    qor::VariableDescriptor<int> scalar;
    scalar.setDefault(9);
    // A value outside the named types, to show that clearing resets the type whatever it held.
    scalar.setType(qor::DescriptorTypeEnum(99));
    scalar.setCategory("c");
    scalar.pushBackPropagationPath("p");
    scalar.clear();
    EXPECT_EQ(0, scalar.getDefault());
    EXPECT_STREQ("unknown", scalar.getName().m_data);
    EXPECT_EQ(qor::DESCRIPTOR_TYPE_UNKNOWN, scalar.getType());
    EXPECT_STREQ("", scalar.getCategory().m_data);
    EXPECT_EQ(0u, scalar.getPropagationPaths().getSize());

    qor::VariableDescriptor<guid_t> guid;
    guid_t g;
    g.fromString("00112233-4455-6677-8899-aabbccddeeff");
    guid.setDefault(g);
    guid.clear();
    EXPECT_EQ(guid_t(), guid.getDefault());

    qor::VariableDescriptor<qor::String> text;
    text.setDefault("kept");
    // Unlike clear(), this leaves a string default in place and the name empty rather than
    // "unknown". The second call, on the base version, shows that releasing twice does no harm.
    text.release_This();
    text.VariableDescriptorAbstract::release_This();
    EXPECT_STREQ("kept", text.getDefault().m_data);
    EXPECT_STREQ("", text.getName().m_data);
}

TEST(VariableDescriptorSerialization, SweepsPlaceEachVariable)
{
    qor::VariableDescriptor<int> descriptor;
    descriptor.setName("n");
    descriptor.setType(qor::DESCRIPTOR_TYPE_SCALAR);
    descriptor.setDefault(4);
    descriptor.pushBackPropagationPath("a");
    // The recorder built with 0 plays a text format, the one with 1 a binary format. In text the
    // default is written ahead of the type, which goes by its name; in binary the type is the
    // number 2 and the default comes last.
    VariableRecordingSerializer text(0);
    bool_t flag = 0;
    ASSERT_TRUE(descriptor.writeSerialized(&text, 0, flag));
    EXPECT_EQ((std::vector<std::string>{"string guid= @", "uint32 version=100 @", "string name=n @",
                                        "string category= @", "string label= @", "int32 default=4 @",
                                        "uint8 type=SCALAR", "string description=",
                                        "string[] propagationPaths count=1 perLine=1 a"}),
              text.m_calls);

    VariableRecordingSerializer binary(1);
    ASSERT_TRUE(descriptor.writeSerialized(&binary, 0, flag));
    EXPECT_EQ((std::vector<std::string>{"string guid= @", "uint32 version=100 @", "string name=n @",
                                        "uint8 type=2", "string category= @", "string label= @",
                                        "string description=", "string[] propagationPaths count=1 perLine=1 a",
                                        "int32 default=4 @"}),
              binary.m_calls);

    // Read back through the text names; the paths are appended to the ones held.
    qor::VariableDescriptor<int> target;
    // Reading does not clear the list first, so a caller that wants only the stored paths has to
    // empty it beforehand.
    target.pushBackPropagationPath("held");
    // Replays the text log, so the type arrives as SCALAR and has to pass through the name map to
    // become a value again.
    VariableReplayDeserializer deserializer(text, 0);
    ASSERT_TRUE(target.readSerialized(&deserializer));
    EXPECT_EQ(qor::DESCRIPTOR_TYPE_SCALAR, target.getType());
    EXPECT_EQ(4, target.getDefault());
    EXPECT_EQ((std::vector<std::string>{"held", "a"}), pathsOf(target));

    // Reference kinds write no default; structures a nested one in the element sweep.
    qor::VariableDescriptor<qor::String*> stringReference;
    VariableRecordingSerializer referenceCalls(1);
    ASSERT_TRUE(stringReference.writeSerialized(&referenceCalls, 0, flag));
    // In the binary order the default would follow the paths, so paths as the last call prove that
    // none was written.
    EXPECT_EQ("string[] propagationPaths count=0 perLine=1", referenceCalls.m_calls.back());
    qor::VariableDescriptor<qor::Vector2<float>> vector;
    VariableRecordingSerializer vectorCalls(0);
    ASSERT_TRUE(vector.writeSerialized(&vectorCalls, 0, flag));
    // A structure default is written as a nested variable, and in text it closes the sweep.
    EXPECT_EQ("end variable", vectorCalls.m_calls.back());
    VariableRecordingSerializer header(0);
    qor::VariableDescriptor<qor::Rect<float>> rect;
    // With 1 as the second argument the last call only announces the default in a header, instead
    // of writing its contents.
    ASSERT_TRUE(rect.writeSerialized(&header, 1, flag));
    EXPECT_EQ("header variable default 254", header.m_calls.back());
}
