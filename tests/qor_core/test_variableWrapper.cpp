// The variable value and descriptor wrappers: forwarding of every typed instance (recording fakes
// generated from the operation lists), the core table entries and names of the 134 typed classes,
// binding, copying and serialization through the real core classes, a class derived from a
// variable wrapper, and the fatal paths.
#include "variable_test_support.h"
#include "qor_test_quoted.h"
#include "wrapper_test_support.h"

#include "qor_variableRegistration.h"
#include "qor_variableWrappers.h"

#include <cstring>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

namespace variableWrapperTests {

namespace {

// ---- helpers

template <typename T>
using ValueWrapper = qor::WVariableValue<T>;
template <typename T>
using DescriptorWrapper = qor::WVariableDescriptor<T>;

// Calls F::template run<T>() for each of the 67 value types, in code order.
template <typename F>
void forEachValueType(F& function)
{
// The template keyword is needed because run is a member of the dependent type F. The function
// object is passed by reference, so it can count its calls.
#define VARIABLE_WRAPPER_TEST_TYPE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, function.template run<Type>(suffix);)
    QOR_VALUE_TYPES(VARIABLE_WRAPPER_TEST_TYPE)
#undef VARIABLE_WRAPPER_TEST_TYPE
}

// A registry with the variable classes registered by name and in the core table.
class VariableWrapper : public wrapperTest::WrapperRegistry {
protected:
    // The base has to set up the registry first, since the registration writes into it.
    void SetUp() override
    {
        WrapperRegistry::SetUp();
        qor_registerVariableClasses();
    }

public:
    // The check structs below are not fixtures themselves, so they reach the base's setCreator
    // through this public member.
    template <class I, class T>
    void setCreatorFor()
    {
        setCreator<I, T>();
    }
};

// ---- forwarding, every type

template <typename T>
class RecordingValue : public qor::Object, public virtual qor::IVariableValue<T> {
public:
    // The operation lists expand to one recording override per operation, so an operation added to
    // a list is covered without a change here. m_calls is mutable because const operations record
    // too.
    QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    QOR_IVARIABLE_VALUE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
};

// The descriptor counterpart of RecordingValue, built from the descriptor lists in the same way.
template <typename T>
class RecordingDescriptor : public qor::Object, public virtual qor::IVariableDescriptor<T> {
public:
    QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    QOR_IVARIABLE_DESCRIPTOR_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
};

// Binds a wrapper to a recording fake for one value type, then checks each operation of both
// interface levels: the call goes to the wrapper and has to arrive at the fake.
struct ValueForwardingCheck {
    VariableWrapper* m_fixture;

    template <typename T>
    void run(const char* suffix)
    {
        SCOPED_TRACE(suffix);
        // The creator has to be in place before the wrapper is bound, because binding is what
        // creates the held object.
        m_fixture->setCreatorFor<qor::IVariableValue<T>, RecordingValue<T>>();
        ValueWrapper<T>* wrapper = new ValueWrapper<T>();
        wrapper->initObjectInterface();
        RecordingValue<T>* fake = dynamic_cast<RecordingValue<T>*>(wrapper->m_interfaceObject);
        // The checks below go through the fake, so a binding that produced some other class stops
        // this type here.
        ASSERT_NE(fake, nullptr);
        {
            // The name Level tells the checking macro which interface declares the operations of
            // this list; the second block changes it to the typed interface.
            typedef qor::IVariableValueAbstract Level;
            QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
        }
        {
            typedef qor::IVariableValue<T> Level;
            QOR_IVARIABLE_VALUE_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
        }
        // The wrapper's count is still zero, so this deletes it, and the wrapper gives up the fake
        // with it.
        wrapper->release();
    }
};

// The same check for descriptors, whose two levels are the abstract and the typed descriptor
// interface.
struct DescriptorForwardingCheck {
    VariableWrapper* m_fixture;

    template <typename T>
    void run(const char* suffix)
    {
        SCOPED_TRACE(suffix);
        m_fixture->setCreatorFor<qor::IVariableDescriptor<T>, RecordingDescriptor<T>>();
        DescriptorWrapper<T>* wrapper = new DescriptorWrapper<T>();
        wrapper->initObjectInterface();
        // The held pointer has the type of the root interface, so a dynamic cast is needed to
        // reach the recorder.
        RecordingDescriptor<T>* fake = dynamic_cast<RecordingDescriptor<T>*>(wrapper->m_interfaceObject);
        ASSERT_NE(fake, nullptr);
        {
            typedef qor::IVariableDescriptorAbstract Level;
            QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
        }
        {
            typedef qor::IVariableDescriptor<T> Level;
            QOR_IVARIABLE_DESCRIPTOR_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
        }
        wrapper->release();
    }
};

} // namespace

// setCreator of the base fixture, reachable from the checks above.
namespace {
// Adds nothing to the fixture; the separate class puts the forwarding tests into a suite of their
// own.
class VariableWrapperForwarding : public VariableWrapper {};
} // namespace

TEST_F(VariableWrapperForwarding, EveryValueWrapperForwardsEveryOperation)
{
    ValueForwardingCheck check{this};
    forEachValueType(check);
}

TEST_F(VariableWrapperForwarding, EveryDescriptorWrapperForwardsEveryOperation)
{
    DescriptorForwardingCheck check{this};
    forEachValueType(check);
}

// Pins the names and the order of the operation lists. The forwarding tests are generated from the
// same lists and would not notice an operation that was removed or moved.
TEST(VariableWrapperOperationLists, NamesAndOrderOfTheOwnOperations)
{
    std::vector<std::string> names;
// Turns an operation into its name as text and drops the other four parts.
#define VARIABLE_WRAPPER_TEST_NAME(result, name, parameters, arguments, qualifiers) names.push_back(#name);
    QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(VARIABLE_WRAPPER_TEST_NAME)
    EXPECT_EQ(names, (std::vector<std::string>{"createVariableReference", "copyValueToVariableReference",
                                               "getValueSize", "copyValueToData", "getName", "setName",
                                               "getVariableValueAbstractReserved"}));
    names.clear();
    {
        // The typed lists mention T in their parameters, so some T has to exist where they expand.
        // Only the names are used, so int will do, and maybe_unused silences the warning.
        [[maybe_unused]] typedef int T;
        QOR_IVARIABLE_VALUE_OPERATIONS(VARIABLE_WRAPPER_TEST_NAME)
    }
    EXPECT_EQ(names, (std::vector<std::string>{"getValue", "getMutableValue", "setValue", "isCloneObject",
                                               "setCloneObject", "getVariableValueReserved"}));
    names.clear();
    QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(VARIABLE_WRAPPER_TEST_NAME)
    EXPECT_EQ(names, (std::vector<std::string>{"getName", "setName", "getType", "setType", "getCategory",
                                               "setCategory", "getLabel", "setLabel", "getDescription",
                                               "setDescription", "getPropagationPaths", "pushBackPropagationPath",
                                               "clearPropagationPaths", "getVariableDescriptorAbstractReserved"}));
    names.clear();
    {
        [[maybe_unused]] typedef int T;
        QOR_IVARIABLE_DESCRIPTOR_OPERATIONS(VARIABLE_WRAPPER_TEST_NAME)
    }
    EXPECT_EQ(names, (std::vector<std::string>{"getDefault", "setDefault", "getVariableDescriptorReserved"}));
#undef VARIABLE_WRAPPER_TEST_NAME
}

namespace {

// ---- core table entries and names of the 134 typed classes

int g_calledEntry = -1;

// One instance exists for each table slot, so the function that gets called identifies the slot it
// was read from. It returns null, so no object is created.
template <unsigned int Entry>
qor::IObject* recordingCreator()
{
    g_calledEntry = static_cast<int>(Entry);
    return nullptr;
}

// The fold expression stores one recorder per index, from 0 up to the last entry of the sequence.
template <unsigned int... Entries>
void fillRecordingCreators(qor::ModuleFunctionTable* table, std::integer_sequence<unsigned int, Entries...>)
{
    ((table->m_entries[Entries] = &recordingCreator<Entries>), ...);
}

// The name parts in the order of the core table's runs, written out here: values from 146,
// descriptors from 213.
const char* const ENTRY_ORDER[67] = {
    "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64", "float", "double", "String",
    "Vector2{int32}", "Vector2{int64}", "Vector2{float}", "Vector3{float}", "Vector4{float}", "Vector2{double}",
    "Vector3{double}", "Vector4{double}", "Matrix3x3{float}", "Matrix3x3{double}", "Matrix4x4{float}",
    "Matrix4x4{double}", "RectSize{int32}", "RectSize{int64}", "RectSize{float}", "RectSize{double}",
    "Rect{int32}", "Rect{int64}", "Rect{float}", "Rect{double}", "BoxSize{float}", "BoxSize{double}",
    "Box{float}", "Box{double}", "ExtPositionX{float}", "ExtPositionX{double}", "ExtPositionY{float}",
    "ExtPositionY{double}", "ExtPositionZ{float}", "ExtPositionZ{double}", "ExtDimensionWidth{float}",
    "ExtDimensionWidth{double}", "ExtDimensionHeight{float}", "ExtDimensionHeight{double}",
    "ExtDimensionDepth{float}", "ExtDimensionDepth{double}", "ExtVector2{int32}", "ExtVector2{int64}",
    "ExtVector2{float}", "ExtVector3{float}", "ExtVector2{double}", "ExtVector3{double}", "ExtRect{int32}",
    "ExtRect{int64}", "ExtRect{float}", "ExtRect{double}", "ExtBox{float}", "ExtBox{double}",
    "ColorRGB{float}", "ColorRGB{double}", "ColorRGBA{float}", "ColorRGBA{double}", "guid", "String *",
    "Object *", "ObjectGUIDReference",
};

// Gives the position of a type within its run of the core table, or -1 if the name is not in the
// list. "float" has rank 8, although its type code is 9, so the two orders must not be mixed up.
int expectedRank(const char* suffix)
{
    for (int rank = 0; rank < 67; ++rank)
        if (std::string(ENTRY_ORDER[rank]) == suffix) return rank;
    return -1;
}

// Checks for one type that both creation functions read the right slot and that both interfaces
// have the right name. For "float" with rank 8 the slots are 146 + 8 = 154 and 213 + 8 = 221; the
// last rank, 66, gives 212 and 279.
struct EntryAndNameCheck {
    int m_checked = 0;

    template <typename T>
    void run(const char* suffix)
    {
        SCOPED_TRACE(suffix);
        int rank = expectedRank(suffix);
        // Stops on a type missing from the list above before the rank is used as an index.
        ASSERT_GE(rank, 0);
        // Reset before each call, so that the slot left by the previous call cannot pass for the
        // new one.
        g_calledEntry = -1;
        EXPECT_EQ(qor_createObject<qor::IVariableValue<T>>(), nullptr);
        EXPECT_EQ(g_calledEntry, 146 + rank);
        g_calledEntry = -1;
        EXPECT_EQ(qor_createObject<qor::IVariableDescriptor<T>>(), nullptr);
        EXPECT_EQ(g_calledEntry, 213 + rank);

        const qor::String& valueName = qor_getNameAssociatedToType<qor::IVariableValue<T>>(nullptr);
        // The addresses are compared: asking twice has to give the same String object and not an
        // equal copy.
        EXPECT_EQ(&valueName, &qor_getNameAssociatedToType<qor::IVariableValue<T>>(nullptr));
        EXPECT_STREQ(valueName.m_data, (std::string("VariableValue{") + ENTRY_ORDER[rank] + "}").c_str());
        EXPECT_STREQ(qor_getNameAssociatedToType<qor::IVariableDescriptor<T>>(nullptr).m_data,
                     (std::string("VariableDescriptor{") + ENTRY_ORDER[rank] + "}").c_str());
        // Reached only if the ASSERT above held, so the total of 67 shows that no type was skipped
        // or given up early.
        ++m_checked;
    }
};

} // namespace

TEST_F(VariableWrapper, EachCreationFunctionReadsItsOwnEntryAndHasItsName)
{
    // The table is shared, so the entries are replaced under its write lock.
    m_data->m_core->m_lock.writeLock();
    // The whole table is filled and not just the slots from 146 to 279, so a function that reads a
    // wrong slot reports its number and does not create something else.
    fillRecordingCreators(m_data->m_core, std::make_integer_sequence<unsigned int, qor::CORE_FUNCTION_TABLE_SIZE>());
    m_data->m_core->m_lock.unlock();
    EntryAndNameCheck check;
    forEachValueType(check);
    EXPECT_EQ(check.m_checked, 67);
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IVariableValueAbstract>(nullptr).m_data, "VariableValueAbstract");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IVariableDescriptorAbstract>(nullptr).m_data,
                 "VariableDescriptorAbstract");
}

namespace {

// Every created object reports the registered name of its row, which creates the same class again.
struct CreatedClassCheck {
    template <typename T>
    void run(const char* suffix)
    {
        SCOPED_TRACE(suffix);
        check<qor::IVariableValue<T>>();
        check<qor::IVariableDescriptor<T>>();
    }
    // Creates an object through the interface, then a second one from the class name the first
    // reports, and compares their classes.
    template <typename I>
    void check()
    {
        I* created = qor_createObject<I>();
        ASSERT_NE(created, nullptr);
        // Compares addresses: the class hands out the very String that is associated with the
        // interface, not a copy of its text.
        EXPECT_EQ(&created->getClassName(), &qor_getNameAssociatedToType<I>(nullptr));
        qor::IObject* byName = qor_createObjectFromName(created->getClassName());
        ASSERT_NE(byName, nullptr);
        EXPECT_NE(dynamic_cast<I*>(byName), nullptr);
        // typeid on a dereferenced polymorphic pointer gives the class of the object itself, so a
        // wrapper or a derived class in place of the expected one would differ.
        EXPECT_EQ(typeid(*byName), typeid(*created));
        // The two objects are independent and each is still at a count of zero, so each needs its
        // own release.
        byName->release();
        created->release();
    }
};

} // namespace

TEST_F(VariableWrapper, EveryCreatedClassRoundTripsThroughItsName)
{
    CreatedClassCheck check;
    forEachValueType(check);
}

// The warnings name the class in a form without braces, spaces or asterisks: "Object *" becomes
// ObjectPtr and each brace an underscore, so "VariableValue{Vector2{int32}}" ends in two
// underscores.
TEST(VariableWrapperCreation, WithoutApplicationDataEachFunctionWarnsWithItsToken)
{
    // This test has no fixture, so it clears the global application data itself and does not
    // depend on what ran before.
    qor_setApplicationData(nullptr);
    // The lambdas capture nothing and therefore convert to plain function pointers. The stated
    // return type turns the differing interface pointers into one common type.
    const std::pair<qor::IObject* (*)(), const char*> cases[] = {
        {[]() -> qor::IObject* { return qor_createObject<qor::IVariableValue<signed char>>(); },
         "VariableValue_int8_"},
        {[]() -> qor::IObject* { return qor_createObject<qor::IVariableDescriptor<qor::IObject*>>(); },
         "VariableDescriptor_ObjectPtr_"},
        {[]() -> qor::IObject* { return qor_createObject<qor::IVariableValue<qor::Vector2<int>>>(); },
         "VariableValue_Vector2_int32__"},
        {[]() -> qor::IObject* { return qor_createObject<qor::IVariableValue<qor::String*>>(); },
         "VariableValue_StringPtr_"},
        {[]() -> qor::IObject* { return qor_createObject<qor::IVariableDescriptor<qor::ObjectGUIDReference>>(); },
         "VariableDescriptor_ObjectGUIDReference_"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.first(), nullptr);
        // The whole output is compared, so a second message or a missing line end fails too.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("WARNING: Application data is NULL, cannot create object from name ") + c.second +
                      ". Return NULL\n");
    }
}

// ---- binding, identity and counting through the real core classes

TEST_F(VariableWrapper, ABoundValueWrapperReportsItsImplementation)
{
    ValueWrapper<float>* wrapper = new ValueWrapper<float>();
    // The constructor binds nothing; the held object exists only after initObjectInterface.
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    EXPECT_EQ(wrapper->getRefCount(), 0u);
    wrapper->initObjectInterface();
    qor::IObject* held = wrapper->m_interfaceObject;
    ASSERT_NE(held, nullptr);
    EXPECT_NE(dynamic_cast<qor::VariableValue<float>*>(held), nullptr);
    // While bound, the held object names the wrapper as its top level and not itself.
    EXPECT_EQ(held->getTLIObject(), static_cast<qor::IObject*>(wrapper));
    // Binding again keeps the object already held, so a repeated call neither leaks it nor loses
    // its value.
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, held);

    EXPECT_STREQ(wrapper->getClassName().m_data, "VariableValue{float}");
    EXPECT_EQ(wrapper->getClassVariableTypeEnum(), 9);
    EXPECT_EQ(wrapper->getClassVariableTypeSize(), 4u);
    // A lookup by class GUID gives the held implementation, not the wrapper that was asked.
    EXPECT_EQ(wrapper->findInterfaceObjectByClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID), held);

    wrapper->setName("speed");
    wrapper->setValue(2.5f);
    // Equal addresses show that the wrapper passes on a reference to the held object's name and
    // keeps no copy.
    EXPECT_EQ(&wrapper->getName(), &dynamic_cast<qor::VariableValue<float>*>(held)->m_name);
    // The mutable reference also leads into the held object, so getValue sees the change without a
    // call to setValue.
    wrapper->getMutableValue() = 3.5f;
    EXPECT_EQ(wrapper->getValue(), 3.5f);
    wrapper->setCloneObject(1);
    EXPECT_EQ(wrapper->isCloneObject(), 1);
    wrapper->setCloneObject(0);
    EXPECT_EQ(wrapper->isCloneObject(), 0);

    // A clone is an implementation, never a wrapper.
    qor::IObject* cloned = wrapper->clone();
    EXPECT_EQ(dynamic_cast<qor::WObject*>(cloned), nullptr);
    EXPECT_STREQ(cloned->getClassName().m_data, "VariableValue{float}");
    EXPECT_EQ(dynamic_cast<qor::IVariableValue<float>*>(cloned)->getValue(), 3.5f);
    EXPECT_STREQ(dynamic_cast<qor::IVariableValue<float>*>(cloned)->getName().m_data, "speed");
    cloned->release();

    // The wrapper counts its own owners; the held object keeps one.
    wrapper->addRef();
    wrapper->addRef();
    // Owners of the wrapper are counted on the wrapper alone, so the held object still reports 0.
    EXPECT_EQ(wrapper->getRefCount(), 2u);
    EXPECT_EQ(held->getRefCount(), 0u);
    // An extra owner of the held object watches the wrapper's end.
    held->addRef();
    wrapper->release();
    wrapper->release();
    EXPECT_EQ(held->getRefCount(), 1u);
    wrapper->release();
    EXPECT_EQ(held->getRefCount(), 0u);
    // The survivor is its own top level again and still copies and answers queries.
    EXPECT_EQ(held->getTLIObject(), held);
    qor::VariableValue<float> source;
    source.setValue(7.0f);
    // A copy on a held object goes to its top level. With the wrapper gone, that has to be the
    // object itself and not the deleted wrapper.
    held->copy(&source);
    EXPECT_EQ(dynamic_cast<qor::IVariableValue<float>*>(held)->getValue(), 7.0f);
    EXPECT_EQ(held->queryInterfaceObject(QOR_VARIABLE_VALUE_CLASS_GUID, nullptr), held);
    // The count is back at zero, so this release deletes the survivor.
    held->release();
}

TEST_F(VariableWrapper, ValueOperationsThroughTheWrapper)
{
    // The GUID reference gives a field reference on its GUID.
    ValueWrapper<qor::ObjectGUIDReference> guidReference;
    // A wrapper has to be bound before it is destroyed, because its destructor asserts that it
    // holds an object. This also holds for the wrappers on the stack.
    guidReference.initObjectInterface();
    qor::VariableReferenceAbstract* reference = guidReference.createVariableReference();
    ASSERT_NE(reference, nullptr);
    // 74 is the code of a GUID, not of the reference type that the wrapper holds.
    EXPECT_EQ(reference->getClassVariableTypeEnum(), 74);
    reference->release();

    // The held size, no more.
    ValueWrapper<qor::ExtRect<int>> rect;
    rect.initObjectInterface();
    unsigned char buffer[128];
    // The fill byte makes an overrun visible: the byte right after the copied value still has to
    // be 0xAB.
    std::memset(buffer, 0xAB, sizeof(buffer));
    unsigned long size = rect.getClassVariableTypeSize();
    // Keeps the read of buffer[size] below inside the buffer.
    ASSERT_LT(size, sizeof(buffer));
    EXPECT_EQ(rect.copyValueToData(buffer), size);
    EXPECT_EQ(std::memcmp(buffer, &rect.getValue(), size), 0);
    EXPECT_EQ(buffer[size], 0xAB);

    // A string pointer is copied as a pointer, without a reference.
    ValueWrapper<qor::String*> text;
    text.initObjectInterface();
    qor::String* string = new qor::String("held");
    text.setValue(string);
    EXPECT_EQ(text.getValue(), string);
    // Taken after setValue, so it already includes the count of the held value; the copy must
    // leave it as it is.
    unsigned int countBefore = string->m_refCount;
    qor::String* copied = nullptr;
    // The bytes copied are those of the pointer itself, so the destination is the address of a
    // pointer variable.
    EXPECT_EQ(text.copyValueToData(&copied), sizeof(qor::String*));
    EXPECT_EQ(copied, string);
    EXPECT_EQ(string->m_refCount, countBefore);
    // The test gives up its hold; the string lives on through the value until the wrapper is
    // destroyed.
    string->release();
}

// The abstract wrappers have no type to select a table slot, so they bind by class name. They
// offer the name and description members, but no value.
TEST_F(VariableWrapper, AbstractWrappersCreateByNameAndHoldNoValue)
{
    qor::WVariableValueAbstract* value = new qor::WVariableValueAbstract();
    value->initObjectInterface();
    qor::IObject* held = value->m_interfaceObject;
    EXPECT_STREQ(value->getClassName().m_data, "VariableValueAbstract");
    EXPECT_EQ(held->getTLIObject(), static_cast<qor::IObject*>(value));
    value->initObjectInterface();
    EXPECT_EQ(value->m_interfaceObject, held);
    EXPECT_EQ(value->createVariableReference(), nullptr);
    EXPECT_EQ(value->getValueSize(), 0u);
    // The marker shows that copyValueToData leaves its destination alone when it answers 0.
    unsigned char untouched = 0x5C;
    EXPECT_EQ(value->copyValueToData(&untouched), 0u);
    EXPECT_EQ(untouched, 0x5C);
    value->setName("n");
    EXPECT_STREQ(value->getName().m_data, "n");
    value->release();

    qor::WVariableDescriptorAbstract* descriptor = new qor::WVariableDescriptorAbstract();
    descriptor->initObjectInterface();
    EXPECT_STREQ(descriptor->getClassName().m_data, "VariableDescriptorAbstract");
    descriptor->setLabel("Label");
    // The path is kept as one entry although it contains a dot, so the list has size 1.
    descriptor->pushBackPropagationPath("a.b");
    EXPECT_STREQ(descriptor->getLabel().m_data, "Label");
    EXPECT_EQ(descriptor->getPropagationPaths().getSize(), 1u);
    descriptor->release();
}

TEST_F(VariableWrapper, DescriptorWrappersReportTheHeldDescriptor)
{
    DescriptorWrapper<qor::IObject*> objects;
    objects.initObjectInterface();
    DescriptorWrapper<qor::Vector2<int>> vectors;
    vectors.initObjectInterface();
    EXPECT_STREQ(objects.getClassName().m_data, "VariableDescriptor{Object *}");
    // The type code tells the two descriptors apart, 77 against 13, while the class GUID checked
    // below is the same for both.
    EXPECT_EQ(objects.getClassVariableTypeEnum(), 77);
    EXPECT_STREQ(vectors.getClassName().m_data, "VariableDescriptor{Vector2{int32}}");
    EXPECT_EQ(vectors.getClassVariableTypeEnum(), 13);
    EXPECT_EQ(objects.getClassGUID(), vectors.getClassGUID());
    EXPECT_EQ(objects.getClassVersion(), 100u);
    EXPECT_EQ(vectors.getClassVersion(), 100u);
    EXPECT_EQ(vectors.findInterfaceObjectByClassGUID(QOR_VARIABLE_DESCRIPTOR_CLASS_GUID), vectors.m_interfaceObject);

    // The pointer comes back; the pointee's count is untouched.
    qor::IObject* pointee = qor_createObject<qor::IObject>();
    // Unlike a value, a descriptor takes no count on its default object, so whoever sets the
    // default has to keep it alive for as long as it is used.
    objects.setDefault(pointee);
    EXPECT_EQ(objects.getDefault(), pointee);
    EXPECT_EQ(pointee->getRefCount(), 0u);
    // The count is still zero, so this deletes the object.
    pointee->release();
    // Having taken no count, the descriptor still has the old address, which is replaced here with
    // null.
    objects.setDefault(nullptr);

    vectors.setDefault(qor::Vector2<int>(3, 4));
    // getDefault returns a reference to the stored vector, so the next setDefault is visible
    // through it: (3, 4) turns into (5, 6).
    const qor::Vector2<int>& held = vectors.getDefault();
    vectors.setDefault(qor::Vector2<int>(5, 6));
    EXPECT_EQ(held, qor::Vector2<int>(5, 6));

    // As with values, cloning a wrapper gives a plain implementation with the same name.
    qor::IObject* cloned = vectors.clone();
    EXPECT_EQ(dynamic_cast<qor::WObject*>(cloned), nullptr);
    EXPECT_STREQ(cloned->getClassName().m_data, "VariableDescriptor{Vector2{int32}}");
    cloned->release();
}

// ---- lifecycle members

TEST_F(VariableWrapper, CopyBackwardsCopiesBetweenTwoImplementations)
{
    // Both wrappers need their held objects first, since the copy runs between those two objects.
    ValueWrapper<qor::String> source, target;
    source.initObjectInterface();
    target.initObjectInterface();
    source.setName("title");
    source.setValue(qor::String("text"));
    target.copy_Backwards(&source);
    EXPECT_STREQ(target.getName().m_data, "title");
    EXPECT_STREQ(target.getValue().m_data, "text");
    // The content is copied, while each wrapper keeps the object it was bound to; no count changes
    // on either side.
    EXPECT_NE(target.m_interfaceObject, source.m_interfaceObject);
    EXPECT_EQ(target.getRefCount(), 0u);
    EXPECT_EQ(source.getRefCount(), 0u);
    EXPECT_EQ(source.m_interfaceObject->getRefCount(), 0u);

    DescriptorWrapper<short> from, to;
    from.initObjectInterface();
    to.initObjectInterface();
    from.setName("depth");
    from.setCategory("layout");
    // The default belongs to the typed level, and the name and the category to the abstract one,
    // so the checks below show that the copy covers both.
    from.setDefault(-7);
    to.copy_Backwards(&from);
    EXPECT_STREQ(to.getName().m_data, "depth");
    EXPECT_STREQ(to.getCategory().m_data, "layout");
    EXPECT_EQ(to.getDefault(), -7);
    EXPECT_NE(to.m_interfaceObject, from.m_interfaceObject);
}

TEST_F(VariableWrapper, InitAndReleaseThisRunTheTypedLevelOnly)
{
    ValueWrapper<qor::IObject*> value;
    value.initObjectInterface();
    value.setName("kept");
    qor::IObject* pointee = qor_createObject<qor::IObject>();
    value.setValue(pointee);
    value.setCloneObject(1);
    EXPECT_EQ(pointee->getRefCount(), 1u);
    // Releases only what the typed level owns: the pointee's count goes from 1 to 0, but the
    // object itself stays, as a drop to zero does not delete it.
    value.release_This();
    EXPECT_EQ(pointee->getRefCount(), 0u);
    // Puts the value and the clone flag back to their start. The name belongs to the base level
    // and therefore stays "kept".
    value.init_This();
    EXPECT_EQ(value.getValue(), nullptr);
    EXPECT_EQ(value.isCloneObject(), 0);
    EXPECT_STREQ(value.getName().m_data, "kept");
    // The value no longer points at the object, so the test can delete it with a release at zero.
    pointee->release();
}

// Writing and reading go from the base levels to the typed level, so a failure on a base level has
// to keep the typed level from running.
TEST_F(VariableWrapper, SerializationRunsTheLevelsThroughTheCompanion)
{
    ValueWrapper<int> value;
    value.initObjectInterface();
    value.setName("count");
    value.setValue(41);
    variableTest::VariableRecordingSerializer writer(1);
    bool_t headerFlag = 0;
    EXPECT_EQ(value.writeSerialized_Backwards(&writer, 0, 0, headerFlag), 1);
    ASSERT_FALSE(writer.m_calls.empty());
    // The typed level's variable comes after the base levels.
    EXPECT_NE(writer.m_calls.back().find("value"), std::string::npos) << writer.m_calls.back();

    ValueWrapper<int> readBack;
    readBack.initObjectInterface();
    // Replays the tree recorded by the writer, so both directions have to agree on names and
    // order.
    objectTest::ReplayDeserializer reader(writer.m_root, 1);
    EXPECT_EQ(readBack.readSerialized_Backwards(&reader), 1);
    EXPECT_EQ(readBack.getValue(), 41);
    EXPECT_STREQ(readBack.getName().m_data, "count");

    // A failure on a base level stops before "value".
    objectTest::ReplayDeserializer failing(writer.m_root, 1);
    failing.m_failAt = 1;
    EXPECT_EQ(readBack.readSerialized_Backwards(&failing), 0);
    // m_reads holds the names that were asked for; "value" must not be among them once a base
    // level has failed.
    for (const std::string& read : failing.m_reads) EXPECT_NE(read, "value");

    DescriptorWrapper<float> descriptor;
    descriptor.initObjectInterface();
    // The recording of an int value is good enough here, since the reading stops before it reaches
    // anything specific to a descriptor.
    objectTest::ReplayDeserializer failingDescriptor(writer.m_root, 1);
    failingDescriptor.m_failAt = 1;
    EXPECT_EQ(descriptor.readSerialized_Backwards(&failingDescriptor), 0);
    for (const std::string& read : failingDescriptor.m_reads) EXPECT_NE(read, "default");
}

namespace {

// The text is parsed at compile time, so the GUID is ready before any object of the class can be
// created.
constexpr guid_t LABELLED_COUNT_CLASS_GUID = qor::classGUIDText::parse("5d0c9a6e-2f41-4b8e-9a37-c1d2e3f40516");

// The shape of a class of another module extending a variable value: one field and one class GUID
// of its own, its levels chained after the wrapper's.
class LabelledCount : public qor::WVariableValue<int> {
public:
    // Binding comes first: until then there is no held object for the inherited operations to work
    // on. After it the class sets up its own level.
    explicit LabelledCount(std::vector<std::string>* log) : m_unit(0), m_log(log)
    {
        initObjectInterface();
        init_This();
    }
    // Runs before the base destructor, so the own level is released while the held object still
    // exists.
    ~LabelledCount() override { release_This(); }

    // Clears this object, lets the wrapper copy the inherited levels, then copies the own field.
    // The source must be another LabelledCount: the result of the cast is used without a test, and
    // clear runs before anything is read.
    void copyUnsafe(const qor::IObject* source) override
    {
        m_log->push_back("copyUnsafe");
        clear();
        const LabelledCount* typed = dynamic_cast<const LabelledCount*>(source);
        copy_Backwards(typed);
        m_unit = typed->m_unit;
    }
    // Returns a complete LabelledCount and not a bare implementation as the plain wrapper does.
    // The clone shares the log, starts at a count of zero and belongs to the caller.
    qor::IObject* clone() const override
    {
        LabelledCount* copied = new LabelledCount(m_log);
        copied->copyUnsafe(this);
        return copied;
    }
    // The own level is released before the base is cleared and set up again after it, so it is not
    // in use while the base changes.
    void clear() override
    {
        release_This();
        qor::WVariableValue<int>::clear();
        init_This();
    }
    const guid_t& getClassGUID() const override { return LABELLED_COUNT_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == LABELLED_COUNT_CLASS_GUID ? 1 : qor::WVariableValue<int>::findClassGUID(classGUID);
    }
    // The own GUID gives this object, while others are left to the wrapper, which answers with the
    // object it holds. The const_cast is needed because a const lookup returns a non-const
    // pointer.
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == LABELLED_COUNT_CLASS_GUID) return const_cast<LabelledCount*>(this);
        return qor::WVariableValue<int>::findInterfaceObjectByClassGUID(classGUID);
    }

    // Not virtual, so it covers only this level; the constructor and clear have to call it
    // themselves.
    void init_This()
    {
        m_log->push_back("init_This");
        m_unit = 0;
    }
    void release_This() { m_log->push_back("release_This"); }

    int m_unit;
    // Not owned. The destructor still writes to the log, so the log has to outlive the objects,
    // which is why the test declares it first.
    std::vector<std::string>* m_log;
};

} // namespace

// Shows that a class built on a wrapper takes the wrapper's place as top level: the held object
// points to it, and copies started on the held object end up in its overrides.
TEST_F(VariableWrapper, AClassDerivedFromAVariableWrapperIsTheTopLevel)
{
    std::vector<std::string> log;
    LabelledCount* first = new LabelledCount(&log);
    LabelledCount* second = new LabelledCount(&log);
    EXPECT_EQ(first->m_interfaceObject->getTLIObject(), static_cast<qor::IObject*>(first));
    // Its own identity first, then the base's.
    EXPECT_EQ(first->findInterfaceObjectByClassGUID(LABELLED_COUNT_CLASS_GUID), static_cast<qor::IObject*>(first));
    // For the inherited class the answer is the held object, not the derived one.
    EXPECT_EQ(first->findInterfaceObjectByClassGUID(QOR_VARIABLE_VALUE_CLASS_GUID), first->m_interfaceObject);
    EXPECT_EQ(first->findClassGUID(QOR_OBJECT_CLASS_GUID), 1);
    first->setValue(12);
    first->setName("n");
    first->m_unit = 3;

    // copy through the core object reaches the derived class.
    log.clear();
    // The call goes from the held object to its top level and so into copyUnsafe, whose clear adds
    // the other two log entries. Had the copy stopped at the held object, m_unit would still be 0.
    second->m_interfaceObject->copy(first);
    EXPECT_EQ(log, (std::vector<std::string>{"copyUnsafe", "release_This", "init_This"}));
    EXPECT_EQ(second->getValue(), 12);
    EXPECT_STREQ(second->getName().m_data, "n");
    EXPECT_EQ(second->m_unit, 3);

    qor::IObject* cloned = first->clone();
    LabelledCount* typedClone = dynamic_cast<LabelledCount*>(cloned);
    ASSERT_NE(typedClone, nullptr);
    // The value comes from the wrapper's levels and the unit from the derived class, so both parts
    // of copyUnsafe are covered.
    EXPECT_EQ(typedClone->getValue(), 12);
    EXPECT_EQ(typedClone->m_unit, 3);
    cloned->release();

    // Creating, filling and releasing the clone wrote to the same log, so it is emptied before
    // clear is checked.
    log.clear();
    first->clear();
    EXPECT_EQ(log, (std::vector<std::string>{"release_This", "init_This"}));
    EXPECT_EQ(first->m_unit, 0);
    first->release();
    second->release();
}

// ---- fatal paths

namespace {

// Installs application data with no variable classes registered and sends its log to stdout. It
// replaces the current data for the whole process, so it belongs in a child process.
void useBareRegistry()
{
    qor::ApplicationData* bare = new qor::ApplicationData();
    bare->m_logFile = stdout;
    bare->m_logFileOpened = 1;
    qor_setApplicationData(bare);
}

// Plain function pointers remove the value type from the cases, so one array can hold them all.
// The spelling is the type as the compiler writes it in a function signature.
struct FatalTypeCase {
    void (*m_initValue)();
    void (*m_initDescriptor)();
    void (*m_copyValue)();
    void (*m_copyDescriptor)();
    const char* m_spelling;
};

// Builds the four failing calls for one type. None of the lambdas captures anything, which lets
// them convert to function pointers.
template <typename T>
FatalTypeCase fatalCase(const char* spelling)
{
    return FatalTypeCase{
        [] { ValueWrapper<T>().initObjectInterface(); },
        [] { DescriptorWrapper<T>().initObjectInterface(); },
        [] {
            // This one binds the wrapper first, so the calling test has to put the creators back.
            // The descriptor case below copies on an unbound wrapper, which reaches the same check
            // of the source.
            ValueWrapper<T> wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(nullptr);
        },
        [] { DescriptorWrapper<T>().copy_Backwards(nullptr); },
        spelling,
    };
}

} // namespace

// Each fatal message has to name the function and the value type, so that a log shows which of the
// many instances failed.
TEST_F(VariableWrapper, FatalPathsNameTheirTypeAndExitNonZero)
{
    const FatalTypeCase cases[] = {
        fatalCase<signed char>("signed char"),
        fatalCase<short>("short int"),
        fatalCase<unsigned short>("short unsigned int"),
        fatalCase<unsigned long>("long unsigned int"),
        fatalCase<qor::Rect<long>>("qor::Rect<long int>"),
        fatalCase<qor::String*>("qor::String*"),
        fatalCase<guid_t>("guid_t"),
        fatalCase<qor::ObjectGUIDReference>("qor::ObjectGUIDReference"),
    };
    // No creator: the creation gives null. Each type's text is checked in both families' binding and
    // in one family's copy (the two families alternate).
    for (unsigned int entry = 146; entry < 280; ++entry) m_data->m_core->m_entries[entry] = nullptr;
    // Eight types are run, with three fatal calls each: two bindings and one copy.
    for (size_t index = 0; index < sizeof(cases) / sizeof(cases[0]); ++index) {
        const FatalTypeCase& c = cases[index];
        // GCC adds this part to the signature of a template member. For short the text becomes "
        // [with T = short int]", which is why the cases carry their own spelling.
        std::string with = std::string(" [with T = ") + c.m_spelling + "]";
        // The table slot is null, so the creation gives no object and the assertion on the new
        // interface pointer fires.
        WRAPPER_EXPECT_FATAL(c.m_initValue(),
                             qorTest::regexQuoted("void qor::WVariableValue<T>::initObjectInterface()" + with +
                                            ": assert(interfaceVariableValue != NULL)"));
        WRAPPER_EXPECT_FATAL(c.m_initDescriptor(),
                             qorTest::regexQuoted("void qor::WVariableDescriptor<T>::initObjectInterface()" + with +
                                            ": assert(interfaceVariableDescriptor != NULL)"));
        // Even positions check the copy of the value family and odd ones that of the descriptor
        // family, four types each.
        if (index % 2 == 0) {
            // A bound wrapper checks the source too: the creators back in place in the child.
            WRAPPER_EXPECT_FATAL(
                {
                    qor_registerVariableClasses();
                    c.m_copyValue();
                },
                qorTest::regexQuoted("void qor::WVariableValue<T>::copy_Backwards(const qor::WVariableValue<T>*)" + with +
                               ": assert(p_src != NULL)"));
        } else {
            // Needs no creators: the source is checked before the missing held object matters.
            WRAPPER_EXPECT_FATAL(c.m_copyDescriptor(),
                                 qorTest::regexQuoted("void qor::WVariableDescriptor<T>::copy_Backwards(const "
                                                "qor::WVariableDescriptor<T>*)" +
                                                with + ": assert(p_src != NULL)"));
        }
    }
}

TEST_F(VariableWrapper, AbstractAndUnboundFatalPaths)
{
    // The temporary is not bound, but the assertion on the source ends the process before its
    // destructor could complain.
    WRAPPER_EXPECT_FATAL(qor::WVariableValueAbstract().copy_Backwards(nullptr),
                         qorTest::regexQuoted("void qor::WVariableValueAbstract::copy_Backwards(const "
                                        "qor::WVariableValueAbstract*): assert(p_src != NULL)"));
    WRAPPER_EXPECT_FATAL(qor::WVariableDescriptorAbstract().copy_Backwards(nullptr),
                         qorTest::regexQuoted("void qor::WVariableDescriptorAbstract::copy_Backwards(const "
                                        "qor::WVariableDescriptorAbstract*): assert(p_src != NULL)"));
    // Destroying a wrapper that was not bound is fatal, so a wrapper that is created must also be
    // bound before it goes away.
    WRAPPER_EXPECT_FATAL({ delete new ValueWrapper<float>(); },
                         qorTest::regexQuoted("virtual qor::WObject::~WObject(): assert(m_interfaceObject != NULL)"));
    // Nothing registered by name: a fresh registry without the variable classes (in the child only;
    // setting it ends the fixture's registry).
    WRAPPER_EXPECT_FATAL(
        {
            useBareRegistry();
            qor::WVariableValueAbstract().initObjectInterface();
        },
        qorTest::regexQuoted("void qor::WVariableValueAbstract::initObjectInterface(): "
                       "assert(interfaceVariableValueAbstract != NULL)"));
    // The descriptor counterpart: binding looks the class up by name, finds nothing in the bare
    // registry and stops at the assertion.
    WRAPPER_EXPECT_FATAL(
        {
            useBareRegistry();
            qor::WVariableDescriptorAbstract().initObjectInterface();
        },
        qorTest::regexQuoted("void qor::WVariableDescriptorAbstract::initObjectInterface(): "
                       "assert(interfaceVariableDescriptorAbstract != NULL)"));
}

} // namespace variableWrapperTests
