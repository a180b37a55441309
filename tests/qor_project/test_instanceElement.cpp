/*
 * Checks instance elements, which show a copy of a template's content and push named values into
 * it. A dynamic template maps names to paths; bind() attaches it to an instance, and unfold()
 * copies its content and applies the stored values. Setters check name and type against the bound
 * template, so binding comes first, while values set before unfolding wait in the instance's map.
 * Feedback runs the other way, from the copy to the caller. Later tests take this state through
 * clones, files, GUID replacement and clearing. Reference counts exclude the first owner: 0 means
 * one owner is left.
 */
#include "../qor_core/resource_test_support.h"
#include "instance_test_support.h"
#include "qor_instance.h"
#include "qor_itemCanvas2D.h"
#include "qor_multiAspect.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace instanceElementTests {

namespace {

using resourceTest::numberedGUID;
using Instance2D = qor::IInstanceElement2D<float>;
using Element2D = qor::IElement2D<float>;

// Given to name searches that should not narrow by index. The tests find "Caption" with it while
// its index is 0, 4, 5 or 6.
const uint32_t ANY_INDEX = 0xFFFFFFFE;

// Feature, state and action, in that order. The texts are copied, so a result stays usable after
// the instance changes or is released.
std::vector<std::string> selectionOf(const Instance2D* instance)
{
    return {instance->getSelectedAspectFeature().m_data, instance->getSelectedAspectState().m_data,
            instance->getSelectedAspectAction().m_data};
}

// Lists the keys in the map's own order, so comparing two results also checks the order in which
// values are applied. A missing map and an empty one both give an empty list; a test that must
// tell them apart looks at the pointer itself.
std::vector<std::string> keysOf(const qor::IHashMapOfObjects<qor::String>* map)
{
    std::vector<std::string> keys;
    if (map == nullptr) return keys;
    for (qor::HashMapOfObjectsIterator<qor::String> it = map->beginConst(); it != map->endConst(); ++it)
        keys.push_back(it->m_first.m_data);
    return keys;
}

// Gives a test its own dynamic template, so descriptors added or content replaced in one test do
// not show in the next.
class InstanceElements : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        // The template is made after the base set-up and released before the base tear-down, so
        // its whole life lies within that of the base fixture.
        StartedProject::SetUp();
        m_template = makeTemplate<qor::IDynamicTemplate2D<float> >();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when the template may not
        // have been made yet.
        if (m_template != nullptr) m_template->release();
        StartedProject::TearDown();
    }

    // Makes a descriptor whose type comes from T and which the caller owns. The order of the paths
    // counts: a setter pushes its value along all of them, while feedback reads the first one. An
    // empty list is allowed and gives a name that can be stored but reaches nothing.
    template <typename T>
    static qor::IVariableDescriptor<T>* descriptor(const char* name, std::initializer_list<const char*> paths)
    {
        qor::IVariableDescriptor<T>* made = qor_createObject<qor::IVariableDescriptor<T> >();
        made->setName(qor::String(name));
        for (const char* path : paths) made->pushBackPropagationPath(qor::String(path));
        return made;
    }

    // Consumes the caller's owner: the template takes its own on the push and the one from
    // descriptor() is dropped here. That is why descriptors can be made inside the argument list
    // without a leak.
    template <class Dynamic, class Descriptor>
    static void declare(Dynamic* dynamicTemplate, Descriptor* made)
    {
        EXPECT_TRUE(dynamicTemplate->pushBackVariableDescriptor(made));
        made->release();
    }

    // A child named name appended to parent, of parent's family; the parent holds the only owner.
    template <class Element>
    static Element* child(qor::IElement* parent, const char* name)
    {
        // The returned pointer is borrowed. It stays valid while the parent keeps the child, so
        // callers neither release it nor use it after the parent is gone.
        Element* made = qor_createObject<Element>();
        made->setName(qor::String(name));
        EXPECT_TRUE(parent->pushBack(made));
        made->release();
        return made;
    }

    // A dynamic template whose content "Content" holds "Caption" and "Label", and declares:
    // "Caption.Visible" (8-bit, the caption's visibility), "Caption.Index" (32-bit, the indexes of
    // both children), "PageIndex" (32-bit, the caption's shortcut index), "Temp.X" (float, the
    // x of the caption's crop rect), "Temp.Crop" (the crop rect), "Temp.Missing" (a rect whose
    // first path addresses nothing), "Temp.Name" (text, the caption's shortcut target name) and
    // "NoPaths" (double, no path).
    template <class Dynamic, class Element = typename std::conditional<
                                 std::is_same<Dynamic, qor::IDynamicTemplate>::value, qor::IElement, Element2D>::type>
    static Dynamic* makeTemplate()
    {
        // Element is the plain class for a plain template and the float 2D class for the others.
        // The double template of the refusal test is therefore built with float elements as well;
        // that test never unfolds it.
        Dynamic* made = qor_createObject<Dynamic>();
        Element* content = qor_createObject<Element>();
        content->setName(qor::String("Content"));
        child<Element>(content, "Caption");
        child<Element>(content, "Label");
        // The template holds its own owner of the content from here on, so the local one is
        // released once the content is set. The two children belong to the content in turn.
        made->setContent(content);
        content->release();
        declare(made, descriptor<unsigned char>("Caption.Visible", {"nodes[Caption].visible"}));
        declare(made, descriptor<unsigned int>("Caption.Index", {"nodes[Caption].index", "nodes[Label].index"}));
        declare(made, descriptor<unsigned int>("PageIndex", {"nodes[Caption].shortcutDepartureTargetIndex"}));
        declare(made, descriptor<float>("Temp.X", {"nodes[Caption].cropRect.x"}));
        declare(made, descriptor<qor::Rect<float> >("Temp.Crop", {"nodes[Caption].cropRect"}));
        // The second path is a good one on purpose. Feedback for this name still yields null,
        // which proves that reading stops at the first path and does not try the next.
        declare(made,
                descriptor<qor::Rect<float> >("Temp.Missing", {"nodes[Missing].cropRect", "nodes[Caption].cropRect"}));
        declare(made, descriptor<qor::String>("Temp.Name", {"nodes[Caption].shortcutDepartureTargetName"}));
        // With no path, a store can be checked on its own, without an effect on the unfolded copy.
        declare(made, descriptor<double>("NoPaths", {}));
        return made;
    }

    // Binds the reference as a container view does: the object with a cleared dirty flag.
    template <class Instance>
    static void bind(Instance* instance, qor::IObject* shown)
    {
        // The object alone is not enough: setters refuse while the dirty flag is set, even if the
        // right template is referenced. A new, copied or freshly read instance starts dirty, so it
        // goes through here before its setters can succeed.
        instance->getMutableReference().refObject(shown, numberedGUID(7));
        instance->getMutableReference().setDirty(0);
    }

    // Makes the instance's copy of the content, then has it updated from the stored values. The
    // instance should be bound before this, because names are looked up in the bound template. If
    // the content is not of class Element the cast gives null, which unfolds nothing.
    template <class Instance, class Element>
    static void unfold(Instance* instance, qor::ITemplate* shown)
    {
        instance->setUnfoldedAspect(dynamic_cast<Element*>(shown->getContent(0)));
        instance->updateUnfoldedAspect();
    }

    // A bound and unfolded 2D instance of m_template.
    Instance2D* unfoldedInstance()
    {
        // The caller owns the result and releases it. The template stays with the fixture, which
        // outlives the instance.
        Instance2D* instance = qor_createObject<Instance2D>();
        bind(instance, m_template);
        unfold<Instance2D, Element2D>(instance, m_template);
        return instance;
    }

    // Finds the caption in the instance's copy, not in the template. Something must be unfolded,
    // since the aspect is used without a null check. The pointer is borrowed and belongs to the
    // present copy, so fetch it again after a new unfolding.
    template <class Instance>
    static qor::IElement* caption(Instance* instance)
    {
        return instance->getUnfoldedAspect()->findByNameAndIndex(qor::String("Caption"), ANY_INDEX, 1);
    }

    // Returns a value with one owner, meant to be passed straight to a setter that takes it over.
    // The setters of the instance release it even when they refuse, so callers do not release it
    // themselves.
    static qor::IVariableValue<unsigned int>* uint32Value(const char* name, unsigned int content)
    {
        qor::IVariableValue<unsigned int>* made = qor_createObject<qor::IVariableValue<unsigned int> >();
        made->setName(qor::String(name));
        made->setValue(content);
        return made;
    }

    qor::IDynamicTemplate2D<float>* m_template = nullptr;
};

TEST_F(InstanceElements, EveryClassStartsEmptyAndClonesIntoItsOwnClass)
{
    // The float and double variants of a class share one GUID, so the rows tell them apart by
    // class name. The foreign column names a related instance class that must not be found.
    const struct {
        const char* name;
        qor::IObject* made;
        const guid_t* own;
        const guid_t* foreign;
    } classes[] = {
        {"InstanceElement", qor_createObject<qor::IInstanceElement>(), &QOR_INSTANCE_ELEMENT_CLASS_GUID,
         &QOR_INSTANCE_ELEMENT_2D_CLASS_GUID},
        {"InstanceElement2D{float}", qor_createObject<Instance2D>(), &QOR_INSTANCE_ELEMENT_2D_CLASS_GUID,
         &QOR_INSTANCE_ELEMENT_CLASS_GUID},
        {"InstanceElement2D{double}", qor_createObject<qor::IInstanceElement2D<double> >(),
         &QOR_INSTANCE_ELEMENT_2D_CLASS_GUID, &QOR_INSTANCE_ELEMENT_3D_CLASS_GUID},
        {"InstanceElement3D{float}", qor_createObject<qor::IInstanceElement3D<float> >(),
         &QOR_INSTANCE_ELEMENT_3D_CLASS_GUID, &QOR_INSTANCE_ELEMENT_CLASS_GUID},
        {"InstanceElement3D{double}", qor_createObject<qor::IInstanceElement3D<double> >(),
         &QOR_INSTANCE_ELEMENT_3D_CLASS_GUID, &QOR_INSTANCE_ELEMENT_2D_CLASS_GUID},
    };
    for (const auto& entry : classes) {
        SCOPED_TRACE(entry.name);
        ASSERT_NE(nullptr, entry.made);
        EXPECT_STREQ(entry.name, entry.made->getClassName().m_data);
        EXPECT_EQ(100u, entry.made->getClassVersion());
        EXPECT_EQ(*entry.own, entry.made->getClassGUID());
        EXPECT_TRUE(entry.made->findClassGUID(*entry.own));
        EXPECT_TRUE(entry.made->findClassGUID(QOR_ELEMENT_CLASS_GUID));
        // A 2D instance answers to the general element GUID but not to that of the plain instance
        // class. Code that looks for instances by GUID thus has to ask for the plain, 2D and 3D
        // classes separately.
        EXPECT_FALSE(entry.made->findClassGUID(*entry.foreign));
        qor::IObject* copy = entry.made->clone();
        EXPECT_STREQ(entry.name, copy->getClassName().m_data);
        copy->release();
        entry.made->release();
    }

    Instance2D* instance = qor_createObject<Instance2D>();
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(instance));
    EXPECT_EQ(nullptr, instance->getAspectVariables(1));
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(nullptr, instance->getInstanceElement2DReserved()->getLinkedItem(1));
    // A new reference is dirty although it names nothing and holds no object. This is the state in
    // which setters refuse.
    EXPECT_TRUE(instance->getReference().isDirty());
    EXPECT_EQ(guid_t(), instance->getReference().getGUID());
    EXPECT_EQ(nullptr, instance->getReference().getObject());

    // Advisory nesting counters: an unlock at 0 stays at 0.
    instance->unlockAspectVariables();
    EXPECT_FALSE(instance->areAspectVariablesLocked());
    // If the unlock above had gone below 0, two locks and one unlock would end at 0 and the
    // variables would look unlocked. Stopping at 0 makes the sum 1, so they are still locked.
    instance->lockAspectVariables();
    instance->lockAspectVariables();
    instance->unlockAspectVariables();
    EXPECT_TRUE(instance->areAspectVariablesLocked());
    // The counter goes 1, 0 and stays at 0 on the second unlock. It is separate from the one for
    // the variables, which is still at 1 here.
    instance->lockAspectDifference();
    instance->unlockAspectDifference();
    instance->unlockAspectDifference();
    EXPECT_FALSE(instance->isAspectDifferenceLocked());
    instance->release();
}

TEST_F(InstanceElements, SettersRefuseInOrderAndReleaseTheValue)
{
    qor::ITemplate2D<float>* plain = qor_createObject<qor::ITemplate2D<float> >();
    qor::IDynamicTemplate2D<float>* undeclared = qor_createObject<qor::IDynamicTemplate2D<float> >();
    qor::IDynamicTemplate2D<double>* otherScalar = makeTemplate<qor::IDynamicTemplate2D<double> >();
    // The rows follow the chain of conditions a setter needs: a clean reference, an object, a
    // dynamic template of the same scalar type, declared descriptors, a known name and a matching
    // type. The first row has the right template and name, so the dirty flag alone causes its
    // refusal. In the last row the name is declared for unsigned char while the value is an
    // unsigned int.
    const struct {
        const char* label;
        qor::IObject* shown;
        bool_t dirty;
        const char* name;
    } cases[] = {
        {"dirty reference", m_template, 1, "Caption.Index"},
        {"no template", nullptr, 0, "Caption.Index"},
        {"not a dynamic template", plain, 0, "Caption.Index"},
        {"other scalar type", otherScalar, 0, "Caption.Index"},
        {"no descriptor map", undeclared, 0, "Caption.Index"},
        {"unknown name", m_template, 0, "Caption.Width"},
        {"type mismatch", m_template, 0, "Caption.Visible"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        Instance2D* instance = qor_createObject<Instance2D>();
        instance->getMutableReference().refObject(entry.shown, numberedGUID(7));
        instance->getMutableReference().setDirty(entry.dirty);
        qor::IVariableValue<unsigned int>* value = uint32Value(entry.name, 3);
        // The extra owner keeps the value readable after the call. The count is 1 before it and 0
        // after it, which shows that a refusing setter released the owner it was handed. The empty
        // log shows that it refuses silently.
        value->addRef();
        EXPECT_EQ("", objectTest::logOf([&] { EXPECT_FALSE(instance->setAspectVariableValue(qor::String(entry.name), value)); }));
        EXPECT_EQ(0u, value->getRefCount());
        value->release();
        // The typed setter builds its own value and meets the same refusal, so the caller has
        // nothing to clean up.
        EXPECT_FALSE(instance->setAspectVariableValueUInt32(qor::String(entry.name), 3));
        // The map is created by the first value that is really stored; a refusal must not leave an
        // empty one behind.
        EXPECT_EQ(nullptr, instance->getAspectVariables(0));
        EXPECT_EQ(nullptr, instance->getFeedbackValue(qor::String("Temp.X"), 0));
        instance->release();
    }
    // No conversion: a float for a double descriptor; Bool and UInt8 both store type 2.
    Instance2D* instance = qor_createObject<Instance2D>();
    bind(instance, m_template);
    EXPECT_FALSE(instance->setAspectVariableValueFloat(qor::String("NoPaths"), 1.5f));
    EXPECT_TRUE(instance->setAspectVariableValueDouble(qor::String("NoPaths"), 1.5));
    EXPECT_TRUE(instance->setAspectVariableValueBool(qor::String("Caption.Visible"), 1));
    EXPECT_TRUE(instance->setAspectVariableValueUInt8(qor::String("Caption.Visible"), 0));
    // Three stores succeeded, yet there are two keys: the UInt8 store replaced the Bool one under
    // the same name.
    EXPECT_EQ((std::vector<std::string>{"NoPaths", "Caption.Visible"}), keysOf(instance->getAspectVariables(0)));
    instance->release();
    otherScalar->release();
    undeclared->release();
    plain->release();
}

TEST_F(InstanceElements, TypedSettersBuildTheValueClassOfTheirKind)
{
    // None of these descriptors has a path and nothing is unfolded, so the test sees just the type
    // check and the stored value class. The template argument of the descriptor must match the
    // kind of the setter exactly.
    declare(m_template, descriptor<qor::Vector2<long> >("Vector2Int64", {}));
    declare(m_template, descriptor<qor::Matrix3x3<double> >("Matrix3x3Double", {}));
    declare(m_template, descriptor<qor::ExtDimensionHeight<float> >("ExtDimensionHeightFloat", {}));
    declare(m_template, descriptor<qor::ExtRect<long> >("ExtRectInt64", {}));
    declare(m_template, descriptor<qor::ColorRGBA<double> >("ColorRGBADouble", {}));
    declare(m_template, descriptor<guid_t>("GUID", {}));
    declare(m_template, descriptor<qor::String*>("StringByRef", {}));
    declare(m_template, descriptor<qor::ObjectGUIDReference>("ObjectGUIDReference", {}));
    Instance2D* instance = qor_createObject<Instance2D>();
    bind(instance, m_template);
    // The test owns this string and releases it at the end, after the instance has dropped its
    // value.
    qor::String* shared = new qor::String("shared");
    EXPECT_TRUE(instance->setAspectVariableValueVector2Int64(qor::String("Vector2Int64"), qor::Vector2<long>(1, 2)));
    EXPECT_TRUE(instance->setAspectVariableValueMatrix3x3Double(qor::String("Matrix3x3Double"), qor::Matrix3x3<double>()));
    EXPECT_TRUE(instance->setAspectVariableValueExtDimensionHeightFloat(qor::String("ExtDimensionHeightFloat"),
                                                                        qor::ExtDimensionHeight<float>()));
    EXPECT_TRUE(instance->setAspectVariableValueExtRectInt64(qor::String("ExtRectInt64"), qor::ExtRect<long>()));
    EXPECT_TRUE(instance->setAspectVariableValueColorRGBADouble(qor::String("ColorRGBADouble"), qor::ColorRGBA<double>()));
    EXPECT_TRUE(instance->setAspectVariableValueGUID(qor::String("GUID"), numberedGUID(3)));
    EXPECT_TRUE(instance->setAspectVariableValueStringByRef(qor::String("StringByRef"), shared));
    EXPECT_TRUE(instance->setAspectVariableValueObjectGUIDReference(qor::String("ObjectGUIDReference"),
                                                                    qor::ObjectGUIDReference(nullptr, numberedGUID(4))));
    // A setter of another kind for the same name is refused.
    EXPECT_FALSE(instance->setAspectVariableValueVector2Int32(qor::String("Vector2Int64"), qor::Vector2<int>(1, 2)));

    // The numbers pin the type of each value class. A kind inserted into the enumeration ahead of
    // one of these would shift its number and fail here.
    const struct {
        const char* name;
        const char* valueClass;
        int type;
    } kinds[] = {
        {"Vector2Int64", "VariableValue{Vector2{int64}}", 15},
        {"Matrix3x3Double", "VariableValue{Matrix3x3{double}}", 31},
        {"ExtDimensionHeightFloat", "VariableValue{ExtDimensionHeight{float}}", 42},
        {"ExtRectInt64", "VariableValue{ExtRect{int64}}", 65},
        {"ColorRGBADouble", "VariableValue{ColorRGBA{double}}", 73},
        {"GUID", "VariableValue{guid}", 74},
        {"StringByRef", "VariableValue{String *}", 76},
        {"ObjectGUIDReference", "VariableValue{ObjectGUIDReference}", 75},
    };
    qor::IHashMapOfObjects<qor::String>* map = instance->getAspectVariables(0);
    ASSERT_EQ(8u, map->getSize());
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The map holds its items as general objects, so a cast is needed to reach the variable's
        // value and descriptor.
        qor::IAspectVariable* variable =
            dynamic_cast<qor::IAspectVariable*>(map->findConst(qor::String(kind.name))->m_second);
        ASSERT_NE(nullptr, variable);
        EXPECT_STREQ(kind.valueClass, variable->getValue()->getClassName().m_data);
        EXPECT_EQ(kind.type, static_cast<int>(variable->getValue()->getClassVariableTypeEnum()));
        // The value carries the variable's name as well as the map does. Reading from a file
        // depends on this, because there the keys are rebuilt from the names of the values.
        EXPECT_STREQ(kind.name, variable->getValue()->getName().m_data);
    }
    // The referenced string is shared, not copied; the caller keeps its own owner.
    qor::IAspectVariable* byRef =
        dynamic_cast<qor::IAspectVariable*>(map->findConst(qor::String("StringByRef"))->m_second);
    // The comparison is by pointer: two strings with equal text would not pass.
    EXPECT_EQ(shared, dynamic_cast<qor::IVariableValue<qor::String*>*>(byRef->getValue())->getValue());
    instance->release();
    shared->release();
}

TEST_F(InstanceElements, StoresReplaceByNameAndPushAlongEveryPath)
{
    Instance2D* instance = qor_createObject<Instance2D>();
    bind(instance, m_template);
    // Not unfolded: stored only.
    EXPECT_TRUE(instance->setAspectVariableValueUInt32(qor::String("Caption.Index"), 4));
    EXPECT_TRUE(instance->setAspectVariableValueBool(qor::String("Caption.Visible"), 0));
    qor::IHashMapOfObjects<qor::String>* map = instance->getAspectVariables(0);
    qor::IAspectVariable* first = dynamic_cast<qor::IAspectVariable*>(map->frontConst());
    // Held so that the variable can still be inspected after the next store has replaced it in the
    // map. "Caption.Index" was stored first, so it is at the front.
    first->addRef();
    EXPECT_TRUE(instance->setAspectVariableValueUInt32(qor::String("Caption.Index"), 5));
    // The second store moved the name to the end and dropped the first variable's owner.
    EXPECT_EQ((std::vector<std::string>{"Caption.Visible", "Caption.Index"}), keysOf(map));
    EXPECT_EQ(0u, first->getRefCount());
    first->release();
    qor::IAspectVariable* stored = dynamic_cast<qor::IAspectVariable*>(map->backConst());
    // The stored variable refers to the template's own descriptor object, not to a copy of it.
    EXPECT_EQ(m_template->getVariableDescriptors()->findConst(qor::String("Caption.Index"))->m_second,
              stored->getDescriptor().getObject());
    EXPECT_STREQ("Caption.Index", stored->getValue()->getName().m_data);

    // The next unfolding applies the stored values in the map's order.
    unfold<Instance2D, Element2D>(instance, m_template);
    qor::IElement* unfoldedCaption = caption(instance);
    ASSERT_NE(nullptr, unfoldedCaption);
    // The value 4 was replaced before unfolding, so the copy shows 5. The label shows it too,
    // because "Caption.Index" has a second path that leads there.
    EXPECT_EQ(5u, unfoldedCaption->getIndex());
    EXPECT_FALSE(unfoldedCaption->isVisible(1));
    qor::IElement* label = instance->getUnfoldedAspect()->findByNameAndIndex(qor::String("Label"), ANY_INDEX, 1);
    EXPECT_EQ(5u, label->getIndex());

    // While unfolded, a store reaches the copy at once; the template's content is untouched.
    EXPECT_TRUE(instance->setAspectVariableValueUInt32(qor::String("Caption.Index"), 9));
    EXPECT_EQ(9u, label->getIndex());
    // The label in the template still has its first index, 0, although the copy now shows 9. Other
    // instances of the same template are therefore not affected by a store.
    EXPECT_EQ(0u, m_template->getContent(0)->findByNameAndIndex(qor::String("Label"), ANY_INDEX, 1)->getIndex());
    // No path: stored, nothing pushed.
    EXPECT_TRUE(instance->setAspectVariableValueDouble(qor::String("NoPaths"), 2.5));
    // "Caption.Visible", "Caption.Index" and "NoPaths". The store of 9 replaced an entry and added
    // none.
    EXPECT_EQ(3u, map->getSize());

    // The object kinds differ only in the clone flag their value carries to the destinations.
    qor::IDynamicTemplate2D<float>* objects = qor_createObject<qor::IDynamicTemplate2D<float> >();
    // Both names are declared with the same descriptor type. Whether the object is cloned is
    // decided by the setter that is called, not by the descriptor.
    declare(objects, descriptor<qor::IObject*>("Shared", {}));
    declare(objects, descriptor<qor::IObject*>("Cloned", {}));
    Instance2D* holder = qor_createObject<Instance2D>();
    bind(holder, objects);
    qor::IObject* payload = qor_createObject<qor::IElement>();
    EXPECT_TRUE(holder->setAspectVariableValueObject(qor::String("Cloned"), payload));
    // Neither setter clones the payload on storing: the count rises from 0 to 2, one owner per
    // value. The flag takes effect later, when a value is passed on to its destinations.
    EXPECT_TRUE(holder->setAspectVariableValueObjectByRef(qor::String("Shared"), payload));
    // One owner more for each value.
    EXPECT_EQ(2u, payload->getRefCount());
    auto objectValue = [&](const char* name) {
        qor::IAspectVariable* variable = dynamic_cast<qor::IAspectVariable*>(
            holder->getAspectVariables(0)->findConst(qor::String(name))->m_second);
        return dynamic_cast<qor::IVariableValue<qor::IObject*>*>(variable->getValue());
    };
    EXPECT_TRUE(objectValue("Cloned")->isCloneObject());
    EXPECT_FALSE(objectValue("Shared")->isCloneObject());
    EXPECT_EQ(payload, objectValue("Shared")->getValue());
    holder->release();
    // Releasing the holder freed its map and both values, so the test's own owner is the last one.
    EXPECT_EQ(0u, payload->getRefCount());
    payload->release();
    objects->release();
    instance->release();
}

TEST_F(InstanceElements, UnfoldingClonesParentsMarksAndSelectsWithFallback)
{
    // A skin with the looks "Normal/Normal/Normal" and "Normal/Normal/MouseOn".
    qor::IMultiAspectElement2D<float>* skin = qor_createObject<qor::IMultiAspectElement2D<float> >();
    skin->setName(qor::String("Skin"));
    const char* actions[] = {"Normal", "MouseOn"};
    for (const char* action : actions) {
        Element2D* look = child<Element2D>(skin, action);
        qor::IElementAspect* aspect = qor_createObject<qor::IElementAspect>();
        aspect->setFeature(qor::String("Normal"));
        aspect->setState(qor::String("Normal"));
        aspect->setAction(qor::String(action));
        // The aspect names its look by GUID, while the skin keeps the look itself as a child.
        aspect->pushBackElementLayer(look->getGUID());
        EXPECT_TRUE(skin->pushBackAspect(aspect));
        aspect->release();
    }
    m_template->setContent(skin);
    // The skin is still used below. From here the template's owner alone keeps it alive, so the
    // template must not get other content before the test is done with the skin.
    skin->release();

    projectTest::PagedWidget* widget = new projectTest::PagedWidget();
    // Nothing unfolded: selections fail and store nothing.
    EXPECT_FALSE(widget->selectAspectFeature(qor::String("ThinBorder")));
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(widget));

    // Nothing is bound here. Selecting an aspect needs an unfolded copy but no template and no
    // descriptors.
    widget->setUnfoldedAspect(skin);
    EXPECT_TRUE(widget->selectAspectFeature(qor::String("Normal")));
    EXPECT_TRUE(widget->selectAspectAction(qor::String("MouseOn")));
    // The skin has no aspect with the state "Check". The call fails and the stored state remains
    // "Normal", so a refusal by the content leaves the selection as it was.
    EXPECT_FALSE(widget->selectAspectState(qor::String("Check")));
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "MouseOn"}), selectionOf(widget));
    qor::IMultiAspectElement2D<float>* clone =
        dynamic_cast<qor::IMultiAspectElement2D<float>*>(widget->getUnfoldedAspect());
    ASSERT_NE(nullptr, clone);
    // The widget works on a clone, which keeps selections and pushed values out of the content it
    // was made from.
    EXPECT_NE(skin, clone);
    EXPECT_TRUE(clone->isUnfoldedAspect());
    // Asked for with 1, the parent comes back with an owner for the caller, hence the release
    // below.
    qor::ITreeNodeListOfObjects* parent = clone->getParent(1);
    EXPECT_EQ(widget, dynamic_cast<projectTest::PagedWidget*>(parent));
    parent->release();
    // The link goes one way: the clone knows the widget as its parent, but it is not among the
    // widget's child nodes. Code that walks the nodes alone does not meet the unfolded copy.
    EXPECT_EQ(nullptr, widget->getNodes());

    // Unfolding anew selects the stored choice on the new clone.
    clone->addRef();
    widget->setUnfoldedAspect(skin);
    // The dropped clone, held elsewhere, no longer names the widget as its parent.
    EXPECT_EQ(nullptr, clone->getParent(1));
    EXPECT_EQ(0u, clone->getRefCount());
    clone->release();
    // The choice comes from the widget, which stored "MouseOn" earlier. A fresh clone of the skin
    // does not know it by itself.
    EXPECT_EQ("MouseOn", std::string(dynamic_cast<qor::IMultiAspectElement2D<float>*>(widget->getUnfoldedAspect())
                                         ->getSelectedAspectAction()
                                         .m_data));
    widget->release();
}

TEST_F(InstanceElements, AStoredSelectionMissingFromTheContentFallsBackOnTheCloneOnly)
{
    qor::IMultiAspectElement2D<float>* skin = qor_createObject<qor::IMultiAspectElement2D<float> >();
    // The aspects have no looks this time. Matching a selection needs just the three names, and
    // both aspects have the feature "Normal".
    const char* actions[] = {"Normal", "MouseOn"};
    for (const char* action : actions) {
        qor::IElementAspect* aspect = qor_createObject<qor::IElementAspect>();
        aspect->setFeature(qor::String("Normal"));
        aspect->setState(qor::String("Normal"));
        aspect->setAction(qor::String(action));
        EXPECT_TRUE(skin->pushBackAspect(aspect));
        aspect->release();
    }
    Instance2D* instance = qor_createObject<Instance2D>();
    // Selected on a plain content, which accepts every name.
    Element2D* plainContent = qor_createObject<Element2D>();
    // A detour to get a feature into the instance that the skin lacks: selecting "ThinBorder" on
    // the skin would be refused and not stored.
    instance->setUnfoldedAspect(plainContent);
    EXPECT_TRUE(instance->selectAspectFeature(qor::String("ThinBorder")));
    EXPECT_TRUE(instance->selectAspectAction(qor::String("MouseOn")));
    instance->setUnfoldedAspect(skin);
    qor::IMultiAspectElement2D<float>* clone =
        dynamic_cast<qor::IMultiAspectElement2D<float>*>(instance->getUnfoldedAspect());
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Normal", clone->getSelectedAspectFeature().m_data);
    EXPECT_STREQ("MouseOn", clone->getSelectedAspectAction().m_data);
    // The clone falls back to the feature "Normal" but keeps the action "MouseOn", which the skin
    // does have. The instance itself still stores "ThinBorder", so the wish is not lost by showing
    // content that cannot meet it.
    EXPECT_EQ((std::vector<std::string>{"ThinBorder", "Normal", "MouseOn"}), selectionOf(instance));
    // Null is a valid argument and removes the present copy.
    instance->setUnfoldedAspect(nullptr);
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    plainContent->release();
    skin->release();
    instance->release();
}

TEST_F(InstanceElements, SelectionsReachTheLinkedItemWhichKeepsItsOwnCount)
{
    Instance2D* instance = unfoldedInstance();
    projectTest::FakeViewItem2D<float>* item = new projectTest::FakeViewItem2D<float>();
    qor::InstanceElement2DReserved<float>* companion = instance->getInstanceElement2DReserved();
    // The instance side takes an owner of the item, raising the count from 0 to 1. Linking the
    // same item again must leave it at 1, or a single unlink could not free it.
    companion->setLinkedItem(item);
    EXPECT_EQ(1u, item->getRefCount());
    companion->setLinkedItem(item);
    EXPECT_EQ(1u, item->getRefCount());
    EXPECT_EQ(item, companion->getLinkedItem(0));
    EXPECT_EQ(1u, item->getRefCount());
    // With 1 the getter adds an owner that the caller has to release; with 0, as before, it lends
    // the pointer and the count stays.
    EXPECT_EQ(item, companion->getLinkedItem(1));
    EXPECT_EQ(2u, item->getRefCount());
    item->release();

    // A plain content accepts every name; the item's answer is the result.
    EXPECT_TRUE(instance->selectAspectFeature(qor::String("NoBorder")));
    // From here the item answers no. The call then returns false, but the selection has been
    // stored and sent all the same. This differs from a refusal by the unfolded content, after
    // which nothing is stored, so false alone does not mean that the selection is unchanged.
    item->m_answer = 0;
    EXPECT_FALSE(instance->selectAspectState(qor::String("Check")));
    EXPECT_FALSE(instance->selectAspectAction(qor::String("Click")));
    EXPECT_EQ((std::vector<std::string>{"feature=NoBorder", "state=Check", "action=Click"}), item->m_selections);
    EXPECT_EQ((std::vector<std::string>{"NoBorder", "Check", "Click"}), selectionOf(instance));

    // Neither copied nor kept by a copy.
    qor::IObject* copy = instance->clone();
    EXPECT_EQ(nullptr, dynamic_cast<Instance2D*>(copy)->getInstanceElement2DReserved()->getLinkedItem(0));
    copy->release();
    // Unlinking gives the owner back. The item is then linked once more, to check that releasing
    // the instance does so too.
    companion->setLinkedItem(nullptr);
    EXPECT_EQ(0u, item->getRefCount());
    companion->setLinkedItem(item);
    instance->release();
    EXPECT_EQ(0u, item->getRefCount());
    item->release();
}

TEST_F(InstanceElements, AnExclusiveActionSelectsOneSiblingAndResetsTheOthers)
{
    Element2D* parent = qor_createObject<Element2D>();
    std::vector<Instance2D*> siblings;
    // The three share one name, so the call cannot tell them apart by it. A sibling needs unfolded
    // content, since a selection fails without; a plain element will do because it accepts any
    // name.
    for (int i = 0; i < 3; ++i) {
        Instance2D* sibling = child<Instance2D>(parent, "Button");
        Element2D* content = qor_createObject<Element2D>();
        sibling->setUnfoldedAspect(content);
        content->release();
        siblings.push_back(sibling);
    }
    // A sibling that is no instance has no action to select and must be passed over without making
    // the call fail.
    child<Element2D>(parent, "Text");
    // The first name goes to the instance the call is made on, the second to the other instances
    // under the same parent.
    EXPECT_TRUE(siblings[1]->selectAspectActionExclusive(qor::String("Click"), qor::String("Normal")));
    EXPECT_STREQ("Normal", siblings[0]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Click", siblings[1]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Normal", siblings[2]->getSelectedAspectAction().m_data);
    // Walking the siblings goes through the parent. The count shows that no owner of it is left
    // over after the call.
    EXPECT_EQ(0u, parent->getRefCount());

    Instance2D* orphan = qor_createObject<Instance2D>();
    // Without a parent there are no siblings, and nothing is unfolded either, so the call fails.
    EXPECT_FALSE(orphan->selectAspectActionExclusive(qor::String("Click"), qor::String("Normal")));
    orphan->release();
    parent->release();
}

TEST_F(InstanceElements, NameSearchesEnterTheUnfoldedAspectByExactName)
{
    Instance2D* instance = unfoldedInstance();
    // The new name starts like the child's name added below. A pattern could thus match both,
    // which is what the next searches depend on.
    instance->getUnfoldedAspect()->setName(qor::String("TextBoxTemplateContent"));
    // Without a child list nothing is searched.
    EXPECT_EQ(nullptr, instance->findElementsByNameAndIndexRange(qor::String("*"), ANY_INDEX, ANY_INDEX, 1, nullptr));

    // This also gives the instance a child list, without which the searches below would return
    // null.
    child<Element2D>(instance, "TextBoxChild");
    qor::IListOfObjects* wildcard =
        instance->findElementsByNameAndIndexRange(qor::String("TextBox*"), ANY_INDEX, ANY_INDEX, 1, nullptr);
    ASSERT_NE(nullptr, wildcard);
    std::vector<std::string> names;
    forEachItemOf(wildcard, [&](qor::IObject* item) { names.push_back(dynamic_cast<qor::IElement*>(item)->getName().m_data); });
    // "TextBox*" fits "TextBoxTemplateContent" as well, yet the unfolded aspect is left out. The
    // root of the copy answers to its full name alone, so patterns meant for children do not pick
    // it up.
    EXPECT_EQ((std::vector<std::string>{"TextBoxChild"}), names);
    wildcard->release();

    // A search returns a new list that the caller must release, while the elements in it stay with
    // their owners.
    qor::IListOfObjects* exact = instance->findElementsByNameAndIndexRange(qor::String("TextBoxTemplateContent"),
                                                                          ANY_INDEX, ANY_INDEX, 1, nullptr);
    ASSERT_EQ(1u, exact->getSize());
    EXPECT_EQ(instance->getUnfoldedAspect(), exact->frontConst());
    exact->release();
    // Descendants of the unfolded aspect match by pattern, so node paths reach into it.
    qor::IListOfObjects* inside =
        instance->findElementsByNameAndIndexRange(qor::String("Cap*"), ANY_INDEX, ANY_INDEX, 1, nullptr);
    // The caption is a child of the unfolded aspect. The pattern reaches it although the aspect's
    // own name does not match.
    EXPECT_EQ(1u, inside->getSize());
    inside->release();
    instance->release();
}

TEST_F(InstanceElements, FeedbackReadsTheFirstPathAndResetsByType)
{
    Instance2D* instance = unfoldedInstance();
    Element2D* unfoldedCaption = dynamic_cast<Element2D*>(caption(instance));
    // Written straight into the copy, as a change at run time would be. No variable named "Temp.X"
    // is stored, so the 12.5 read below can come from nowhere but the element.
    unfoldedCaption->getMutableCropRect() = qor::Rect<float>(12.5f, 2, 30, 40);
    EXPECT_TRUE(instance->setAspectVariableValueString(qor::String("Temp.Name"), qor::String("Target")));

    // Both rounds read 12.5. The first leaves the field alone, and the second fetches the value
    // before resetting it. The third read, after the loop, is the one that finds 0.
    for (bool_t reset : {0, 1}) {
        SCOPED_TRACE(reset);
        qor::IVariableValueAbstract* read = instance->getFeedbackValue(qor::String("Temp.X"), reset);
        ASSERT_NE(nullptr, read);
        // The value comes in the descriptor's type and belongs to the caller. It has no name,
        // unlike a stored value, so a caller that wants to store it has to name it.
        EXPECT_EQ(12.5f, dynamic_cast<qor::IVariableValue<float>*>(read)->getValue());
        EXPECT_STREQ("", read->getName().m_data);
        read->release();
    }
    qor::IVariableValueAbstract* second = instance->getFeedbackValue(qor::String("Temp.X"), 0);
    EXPECT_EQ(0.0f, dynamic_cast<qor::IVariableValue<float>*>(second)->getValue());
    second->release();

    qor::IVariableValueAbstract* rect = instance->getFeedbackValue(qor::String("Temp.Crop"), 1);
    ASSERT_NE(nullptr, rect);
    // The earlier reset touched x alone, so the height is still 40. Resetting through "Temp.Crop"
    // then puts the whole rect back to its default.
    EXPECT_EQ(40.0f, dynamic_cast<qor::IVariableValue<qor::Rect<float> >*>(rect)->getValue().height);
    EXPECT_EQ(qor::Rect<float>(), unfoldedCaption->getCropRect());
    rect->release();

    qor::IVariableValueAbstract* text = instance->getFeedbackValue(qor::String("Temp.Name"), 1);
    EXPECT_STREQ("Target", dynamic_cast<qor::IVariableValue<qor::String>*>(text)->getValue().m_data);
    // A text resets to the empty string. The stored variable had put "Target" there, and the reset
    // acts on the element.
    EXPECT_STREQ("", unfoldedCaption->getShortcutDepartureTargetName().m_data);
    text->release();

    // No path, a first path addressing nothing, an undeclared name, no unfolded aspect.
    EXPECT_EQ(nullptr, instance->getFeedbackValue(qor::String("NoPaths"), 0));
    // The second path of this name would have found the caption's rect; it is not tried.
    EXPECT_EQ(nullptr, instance->getFeedbackValue(qor::String("Temp.Missing"), 0));
    EXPECT_EQ(nullptr, instance->getFeedbackValue(qor::String("Temp.Y"), 0));
    instance->setUnfoldedAspect(nullptr);
    EXPECT_EQ(nullptr, instance->getFeedbackValue(qor::String("Temp.X"), 0));
    instance->release();
}

TEST_F(InstanceElements, AWidgetKeepsItsOwnNamesOutOfTheMapAndPushesThemLast)
{
    projectTest::PagedWidget* widget = new projectTest::PagedWidget();
    bind(widget, m_template);
    // An older map entry of the name, as a file could carry it, is applied first.
    qor::IAspectVariable* older = qor_createObject<qor::IAspectVariable>();
    // The variable is put together by hand because the widget's setter would not store this name.
    // The descriptor reference carries both the object and the name.
    older->getMutableDescriptor().refObject(m_template->getVariableDescriptors()->findConst(qor::String("PageIndex"))->m_second,
                                            qor::String("PageIndex"));
    EXPECT_TRUE(older->setValue(uint32Value("PageIndex", 8)));
    // The widget has no map until its first store. This one holds the entry until "Caption.Index"
    // has created the real map.
    qor::IHashMapOfObjects<qor::String>* map = qor_createObject<qor::IHashMapOfObjects<qor::String> >();
    map->pushBack(qor::String("PageIndex"), older, nullptr);
    older->release();

    EXPECT_TRUE(widget->setAspectVariableValueUInt32(qor::String("Caption.Index"), 1));
    qor::IHashMapOfObjects<qor::String>* stored = widget->getAspectVariables(0);
    // The entry is now in both maps, each with its own owner, so the helper map can be released
    // while the variable lives on.
    stored->pushBack(qor::String("PageIndex"), map->frontConst(), nullptr);
    map->release();

    // Set directly, so nothing is pushed yet. On unfolding, the map's 8 is applied first and the
    // widget's own 6 after it, and 6 is what remains. In the opposite order the outdated entry
    // would win.
    widget->m_pageIndex = 6;
    unfold<Instance2D, Element2D>(widget, m_template);
    qor::IElement* unfoldedCaption = caption(widget);
    EXPECT_EQ(6u, unfoldedCaption->getShortcutDepartureTargetIndex());
    EXPECT_EQ(1u, unfoldedCaption->getIndex());

    // Through the wrapper the hook runs on the widget: pushed, not stored.
    EXPECT_TRUE(widget->setAspectVariableValueUInt32(qor::String("PageIndex"), 3));
    EXPECT_EQ(3u, unfoldedCaption->getShortcutDepartureTargetIndex());
    EXPECT_EQ((std::vector<std::string>{"Caption.Index", "PageIndex"}), keysOf(stored));
    qor::IAspectVariable* kept = dynamic_cast<qor::IAspectVariable*>(stored->backConst());
    // The old entry still holds 8 although the setter returned true and the caption shows 3. For a
    // name the widget handles itself, the map does not tell the current value.
    EXPECT_EQ(8u, dynamic_cast<qor::IVariableValue<unsigned int>*>(kept->getValue())->getValue());
    widget->release();
}

TEST_F(InstanceElements, CopiesKeepTheGUIDAndCloneTheVariablesWithoutBinding)
{
    Instance2D* source = unfoldedInstance();
    EXPECT_TRUE(source->setAspectVariableValueUInt32(qor::String("Caption.Index"), 4));
    EXPECT_TRUE(source->setAspectVariableValueBool(qor::String("Caption.Visible"), 0));
    EXPECT_TRUE(source->setAspectVariableValueDouble(qor::String("NoPaths"), 2.5));
    EXPECT_TRUE(source->selectAspectState(qor::String("Check")));

    Instance2D* copy = dynamic_cast<Instance2D*>(source->clone());
    // The clone knows which template it belongs to by GUID, but it holds no pointer to it and is
    // marked dirty. It has to be bound again before its setters or an unfolding can use the
    // template.
    EXPECT_EQ(numberedGUID(7), copy->getReference().getGUID());
    EXPECT_EQ(nullptr, copy->getReference().getObject());
    EXPECT_TRUE(copy->getReference().isDirty());
    // The unfolded copy is not cloned; the clone builds its own on its next unfolding.
    EXPECT_EQ(nullptr, copy->getUnfoldedAspect());
    EXPECT_EQ((std::vector<std::string>{"Normal", "Check", "Normal"}), selectionOf(copy));
    // The keys come in the same order, so the clone will apply its values in the same order as its
    // source.
    EXPECT_EQ(keysOf(source->getAspectVariables(0)), keysOf(copy->getAspectVariables(0)));
    qor::IAspectVariable* copied = dynamic_cast<qor::IAspectVariable*>(copy->getAspectVariables(0)->frontConst());
    qor::IAspectVariable* original = dynamic_cast<qor::IAspectVariable*>(source->getAspectVariables(0)->frontConst());
    EXPECT_NE(original, copied);
    // The values are cloned along with the variables, so a change to one instance's value does not
    // reach the other.
    EXPECT_NE(original->getValue(), copied->getValue());
    EXPECT_EQ(nullptr, copied->getDescriptor().getObject());
    // The copied descriptor reference keeps the name and drops the object. The name is what allows
    // the clone to find the descriptor in whichever template it is bound to next.
    EXPECT_STREQ("Caption.Index", copied->getDescriptor().getName().m_data);

    // Bound again by name on the next unfolding.
    bind(copy, m_template);
    unfold<Instance2D, Element2D>(copy, m_template);
    EXPECT_EQ(4u, caption(copy)->getIndex());
    EXPECT_FALSE(caption(copy)->isVisible(1));
    // It is still the same variable object: unfolding filled in its missing descriptor in place
    // instead of replacing the variable.
    EXPECT_NE(nullptr, copied->getDescriptor().getObject());

    // A plain 2D template governs nothing.
    qor::ITemplate2D<float>* plain = qor_createObject<qor::ITemplate2D<float> >();
    // Both templates share one content, so a difference in the result comes from the kind of
    // template and not from the elements. A plain template declares no names, so the copied value
    // 4 is not applied and the index stays 0.
    plain->setContent(m_template->getContent(0));
    Instance2D* underPlain = dynamic_cast<Instance2D*>(source->clone());
    bind(underPlain, plain);
    unfold<Instance2D, Element2D>(underPlain, plain);
    EXPECT_EQ(0u, caption(underPlain)->getIndex());
    underPlain->release();
    plain->release();

    // Without variables the copy has no map; the copy rule refuses other classes and scalar types.
    Instance2D* empty = qor_createObject<Instance2D>();
    qor::IObject* emptyCopy = empty->clone();
    EXPECT_EQ(nullptr, dynamic_cast<Instance2D*>(emptyCopy)->getAspectVariables(0));
    emptyCopy->release();
    Element2D* element = qor_createObject<Element2D>();
    qor::IInstanceElement2D<double>* otherScalar = qor_createObject<qor::IInstanceElement2D<double> >();
    qor::WInstanceElement2D<float>* wrapped = new qor::WInstanceElement2D<float>();
    wrapped->initObjectInterface();
    // Nothing is unfolded on the wrapper, so this selection fails and leaves its action at
    // "Normal".
    wrapped->selectAspectAction(qor::String("Ignored"));
    wrapped->getMutableReference().setGUID(numberedGUID(9));
    const std::string refused = "void qor::InstanceElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The "
                                "object to copy from is not a InstanceElement2D{float} object, nothing is copied\n";
    // The rows run in order on one target, and the GUID column is what its reference holds
    // afterwards. The first row brings in 7, the two refused rows must leave it there, and the
    // last one brings in 9.
    const struct {
        const char* label;
        qor::IObject* from;
        guid_t guid;
        std::string log;
    } cases[] = {
        {"same class", source, numberedGUID(7), ""},
        {"base class", element, numberedGUID(7), refused},
        {"other scalar type", otherScalar, numberedGUID(7), refused},
        {"self", empty, numberedGUID(7), ""},
        {"wrapped", wrapped, numberedGUID(9), ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Gives the target something to lose before it is copied onto itself. A copy that cleared
        // the target first would also empty its source, and the GUID 7 would be gone.
        if (entry.from == empty) entry.from->copyUnsafe(source);
        EXPECT_EQ(entry.log, objectTest::logOf([&] { empty->copyUnsafe(entry.from); }));
        EXPECT_EQ(entry.guid, empty->getReference().getGUID());
    }
    wrapped->release();
    otherScalar->release();
    element->release();
    empty->release();
    copy->release();
    source->release();
}

TEST_F(InstanceElements, PlainAnd3DInstancesRebindCopiedVariablesByName)
{
    qor::IDynamicTemplate* dynamic = makeTemplate<qor::IDynamicTemplate>();
    qor::IInstanceElement* source = qor_createObject<qor::IInstanceElement>();
    bind(source, dynamic);
    EXPECT_TRUE(source->setAspectVariableValueUInt32(qor::String("Caption.Index"), 6));
    qor::IInstanceElement* copy = dynamic_cast<qor::IInstanceElement*>(source->clone());
    bind(copy, dynamic);
    // The value was set on the source and its descriptor reference is unbound in the clone. It can
    // reach the caption only after being found again by name.
    unfold<qor::IInstanceElement, qor::IElement>(copy, dynamic);
    EXPECT_EQ(6u, caption(copy)->getIndex());
    // The plain class marks its clone as the 2D one does.
    EXPECT_TRUE(copy->getUnfoldedAspect()->isUnfoldedAspect());

    // A name the template no longer declares is skipped.
    qor::IDynamicTemplate* other = qor_createObject<qor::IDynamicTemplate>();
    // The same content under a template that declares nothing. The stranger still carries
    // "Caption.Index" with 6, but the name has no descriptor to give it a path.
    other->setContent(dynamic->getContent(0));
    qor::IInstanceElement* stranger = dynamic_cast<qor::IInstanceElement*>(source->clone());
    bind(stranger, other);
    unfold<qor::IInstanceElement, qor::IElement>(stranger, other);
    EXPECT_EQ(0u, caption(stranger)->getIndex());
    stranger->release();
    other->release();
    copy->release();
    source->release();
    dynamic->release();

    qor::IInstanceElement3D<float>* solid = qor_createObject<qor::IInstanceElement3D<float> >();
    qor::IDynamicTemplate3D<float>* dynamic3D = qor_createObject<qor::IDynamicTemplate3D<float> >();
    qor::IElement3D<float>* content = qor_createObject<qor::IElement3D<float> >();
    dynamic3D->setContent(content);
    // This path has no node part, so it addresses the content element itself and not one of its
    // children. The descriptor is for unsigned char, the type that the Bool setter stores.
    declare(dynamic3D, descriptor<unsigned char>("Hidden", {"hidden"}));
    bind(solid, dynamic3D);
    EXPECT_TRUE(solid->setAspectVariableValueBool(qor::String("Hidden"), 1));
    qor::IInstanceElement3D<float>* solidCopy = dynamic_cast<qor::IInstanceElement3D<float>*>(solid->clone());
    bind(solidCopy, dynamic3D);
    unfold<qor::IInstanceElement3D<float>, qor::IElement3D<float> >(solidCopy, dynamic3D);
    EXPECT_TRUE(solidCopy->getUnfoldedAspect()->isHidden(1));
    qor::ITreeNodeListOfObjects* parent = solidCopy->getUnfoldedAspect()->getParent(1);
    // As in the 2D class, the copy names the instance as its parent. The parent was fetched with
    // an owner, which the next statement gives back.
    EXPECT_EQ(solidCopy, dynamic_cast<qor::IInstanceElement3D<float>*>(parent));
    parent->release();
    solidCopy->release();
    solid->release();
    content->release();
    dynamic3D->release();
}

TEST_F(InstanceElements, FilesCarryTheReferenceSelectionAndVariablesInEveryFormat)
{
    Instance2D* source = unfoldedInstance();
    source->setName(qor::String("Button"));
    EXPECT_TRUE(source->setAspectVariableValueUInt32(qor::String("Caption.Index"), 4));
    EXPECT_TRUE(source->setAspectVariableValueString(qor::String("Temp.Name"), qor::String("Hello")));
    EXPECT_TRUE(source->selectAspectFeature(qor::String("ThinBorder")));

    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(source, data, qor::String("xml"), 0, qor::String("")));
    // The data is a block of bytes with a size of its own, so the length is passed on instead of
    // relying on a terminating zero.
    const std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    size_t previous = xml.find("<solvedRect");
    ASSERT_NE(std::string::npos, previous);
    // The search moves forward from the last position found: the instance's keys have to follow
    // the element's own data and keep this order. Moving one of them when writing fails here even
    // if reading still works.
    for (const char* key : {"<reference", "<selectedAspectFeature", "<selectedAspectState", "<selectedAspectAction",
                            "<aspectVariables"}) {
        const size_t at = xml.find(key);
        EXPECT_LT(previous, at) << key << "\n" << xml;
        previous = at;
    }
    EXPECT_NE(std::string::npos, xml.find("AspectVariable")) << xml;

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Instance2D* read = projectTest::roundTrip<Instance2D>(source, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Button", read->getName().m_data);
        // As with a clone, the file carries the GUID and not the template, so the instance read is
        // dirty and has nothing unfolded.
        EXPECT_EQ(numberedGUID(7), read->getReference().getGUID());
        EXPECT_TRUE(read->getReference().isDirty());
        EXPECT_EQ((std::vector<std::string>{"ThinBorder", "Normal", "Normal"}), selectionOf(read));
        EXPECT_EQ((std::vector<std::string>{"Caption.Index", "Temp.Name"}), keysOf(read->getAspectVariables(0)));
        EXPECT_EQ(nullptr, read->getUnfoldedAspect());
        // A container's part, played by the test: with the template bound, unfolding resolves the
        // names from the file and pushes 4 and "Hello" into a new copy.
        bind(read, m_template);
        unfold<Instance2D, Element2D>(read, m_template);
        EXPECT_EQ(4u, caption(read)->getIndex());
        EXPECT_STREQ("Hello", caption(read)->getShortcutDepartureTargetName().m_data);
        read->release();

        // No map reads back as none; an empty map as an empty one.
        Instance2D* bare = qor_createObject<Instance2D>();
        Instance2D* bareRead = projectTest::roundTrip<Instance2D>(bare, format);
        ASSERT_NE(nullptr, bareRead);
        EXPECT_EQ(nullptr, bareRead->getAspectVariables(0));
        EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(bareRead));
        bareRead->release();
        // Refused, because this instance is not bound yet. The value is released by the setter and
        // still no map exists.
        bare->setAspectVariableValue(qor::String("x"), uint32Value("x", 1));
        bind(bare, m_template);
        EXPECT_TRUE(bare->setAspectVariableValueUInt32(qor::String("Caption.Index"), 1));
        // An empty map arises here by storing one value and removing it again. Null and empty must
        // stay different after reading, which is why the pointer is checked before the size.
        dynamic_cast<qor::IHashMapOfObjects<qor::String>*>(bare->getAspectVariables(0))->remove(qor::String("Caption.Index"));
        bareRead = projectTest::roundTrip<Instance2D>(bare, format);
        ASSERT_NE(nullptr, bareRead);
        ASSERT_NE(nullptr, bareRead->getAspectVariables(0));
        EXPECT_EQ(0u, bareRead->getAspectVariables(0)->getSize());
        bareRead->release();
        bare->release();
    }
    projectTest::readEveryPrefix(source, "qbf");
    projectTest::readEveryPrefix(source, "raw");
    source->release();
}

TEST_F(InstanceElements, ReadsKeyTheMapByValueNamesAndSkipForeignItems)
{
    Instance2D* source = qor_createObject<Instance2D>();
    bind(source, m_template);
    EXPECT_TRUE(source->setAspectVariableValueUInt32(qor::String("Caption.Index"), 4));
    qor::IHashMapOfObjects<qor::String>* map = source->getAspectVariables(0);
    // A second variable whose value carries the same name, one without a value, and an element.
    qor::IAspectVariable* twin = dynamic_cast<qor::IAspectVariable*>(map->frontConst()->clone());
    map->pushBack(qor::String("Twin"), twin, nullptr);
    twin->release();
    // It has no value, and so no name from which a key could be rebuilt.
    qor::IAspectVariable* valueless = qor_createObject<qor::IAspectVariable>();
    map->pushBack(qor::String("Valueless"), valueless, nullptr);
    valueless->release();
    Element2D* stranger = qor_createObject<Element2D>();
    map->pushBack(qor::String("Stranger"), stranger, nullptr);
    stranger->release();
    // The map keeps the value's name, whatever the descriptor is called.
    dynamic_cast<qor::IAspectVariable*>(map->frontConst())->getValue()->setName(qor::String("Renamed"));

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(source, data, qor::String(format), 0, qor::String("")));
        qor::IObject* read = nullptr;
        const std::string log = objectTest::logOf([&] { read = qor_loadFromData(data, qor::String(format), qor::String("")); });
        // The element is reported and skipped. The variable without a value disappears without a
        // message, so this one line has to be the whole log.
        EXPECT_EQ("bool_t qor::InstanceElement2D<T>::readSerialized_Backwards(qor::IDeserializer*) [with T = float; "
                  "bool_t = unsigned char]: The item of class Element2D{float} in aspectVariables is not an aspect "
                  "variable, it is skipped\n",
                  log);
        Instance2D* instance = dynamic_cast<Instance2D*>(read);
        ASSERT_NE(nullptr, instance);
        // Four items went in and two come out. The first is keyed "Renamed" after its value, and
        // the twin becomes "Caption.Index" because its key "Twin" is not used. The variable
        // without a value and the element are gone.
        EXPECT_EQ((std::vector<std::string>{"Renamed", "Caption.Index"}), keysOf(instance->getAspectVariables(0)));
        read->release();
    }

    // A record without the instance keys: empty reference, "Normal" three times, no map.
    Element2D* element = qor_createObject<Element2D>();
    qor::Array<unsigned char> data;
    // Saves a plain element and then changes its class name in the text, which yields an instance
    // record that lacks the instance's keys.
    ASSERT_TRUE(qor_saveToData(element, data, qor::String("xml"), 0, qor::String("")));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    // The inserted "Instance" is 8 characters long, so the name just found now starts at at + 8.
    // Searching on from at + 20 begins behind that start; a step of 8 or less would find the same
    // name again and never end.
    for (size_t at = text.find("Element2D{float}"); at != std::string::npos; at = text.find("Element2D{float}", at + 20))
        text.replace(at, 0, "Instance");
    qor::Array<unsigned char> renamed;
    renamed.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    qor::IObject* read = qor_loadFromData(renamed, qor::String("xml"), qor::String(""));
    Instance2D* instance = dynamic_cast<Instance2D*>(read);
    ASSERT_NE(nullptr, instance) << text;
    // Absent keys are not an error: the object is still read, and the parts they would have filled
    // have the defaults of a new instance.
    EXPECT_EQ(guid_t(), instance->getReference().getGUID());
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(instance));
    EXPECT_EQ(nullptr, instance->getAspectVariables(0));
    read->release();
    element->release();
    source->release();
}

TEST_F(InstanceElements, GUIDWalksReportAndRetargetTheTemplate)
{
    Instance2D* instance = unfoldedInstance();
    // Shows how many references an element reports without being an instance. Comparing with it
    // keeps the test independent of that number: the instance adds exactly one, its template.
    Element2D* bare = qor_createObject<Element2D>();
    qor::HashMultiSet<qor::String, guid_t> elementLevel;
    bare->collectResourceGUIDReferences(1, elementLevel);
    qor::HashMultiSet<qor::String, guid_t> references;
    instance->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(elementLevel.getSize() + 1, references.getSize());
    EXPECT_EQ(1u, references.count(qor::String("Templates")));
    bare->release();

    qor::HashMap<guid_t, guid_t> unrelated;
    unrelated.pushBack(numberedGUID(1), numberedGUID(2), nullptr);
    // The map has no entry for 7, so neither the GUID nor the dirty flag may change. A needless
    // flag would block the setters until the next binding.
    instance->replaceGUIDsWhereAvailable(1, unrelated);
    EXPECT_EQ(numberedGUID(7), instance->getReference().getGUID());
    EXPECT_FALSE(instance->getReference().isDirty());

    qor::HashMap<guid_t, guid_t> renamed;
    renamed.pushBack(numberedGUID(7), numberedGUID(8), nullptr);
    instance->replaceGUIDsWhereAvailable(1, renamed);
    EXPECT_EQ(numberedGUID(8), instance->getReference().getGUID());
    // The new GUID makes the reference dirty, because the object it holds was bound under the old
    // one. The object itself is not dropped here; it stays until the reference is bound anew or
    // cleared.
    EXPECT_TRUE(instance->getReference().isDirty());
    EXPECT_EQ(m_template, instance->getReference().getObject());

    // An empty reference names no template, and the walk must not report an empty GUID as if it
    // were one.
    instance->getMutableReference().clear();
    qor::HashMultiSet<qor::String, guid_t> none;
    instance->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.count(qor::String("Templates")));

    // Clearing releases the unfolded aspect and the map; the defaults return.
    instance->clear();
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
    EXPECT_EQ(nullptr, instance->getAspectVariables(0));
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(instance));
    instance->release();
}

TEST_F(InstanceElements, ANullCopySourceIsFatal)
{
    qor::InstanceElement2D<float> made;
    // The statement runs in a child process, since the failed assertion ends the process. The
    // match looks at standard error alone, so dup2 first sends standard output there. The expected
    // text is a regular expression, hence the escaped brackets and asterisks.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            made.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
                "void qor::InstanceElement2D<T>::copy_Backwards\\(const qor::InstanceElement2D<T>\\*\\) \\[with T = "
                "float\\]: assert\\(p_src != NULL\\)");
}

} // namespace

} // namespace instanceElementTests
