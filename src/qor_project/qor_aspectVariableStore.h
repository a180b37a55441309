// The values that view items and view columns hand to the instance elements that show them, and the
// typed value objects that their setters and the instance elements' setters make.
//
// An aspect variable store is the part that items and columns share: an aspect template reference
// and a map of aspect variables by name. A value is stored only while the reference is bound to a
// dynamic template of the store's dimension that declares the name with the value's type; the map
// then keeps the latest store of each name last. The dimension (qor::InstanceDimension and its 2D
// and 3D forms) names the dynamic template and the instance element of the store's kind.
#ifndef QOR_PROJECT_ASPECT_VARIABLE_STORE_H
#define QOR_PROJECT_ASPECT_VARIABLE_STORE_H

#include "qor_api_project.h"
#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"
#include "qor_projectMembers.h"

#include <type_traits>

namespace qor {

// The value object of a typed setter's kind, named after the variable; null without a creator.
template <class Parameter>
IVariableValueAbstract* makeAspectVariableValue(const String& name, const Parameter& value, bool_t cloneObject)
{
    typedef typename std::decay<Parameter>::type Value;
    IVariableValue<Value>* made = qor_createObject<IVariableValue<Value> >();
    if (made == nullptr) return nullptr;
    made->setName(name);
    made->setValue(value);
    if (cloneObject) made->setCloneObject(1);
    return made;
}

constexpr bool sameSetterKindText(const char* a, const char* b)
{
    return *a == *b && (*a == '\0' || sameSetterKindText(a + 1, b + 1));
}

// Only the Object kind leaves a clone of its object at each destination.
constexpr bool isCloningSetterKind(const char* kind) { return sameSetterKindText(kind, "Object"); }

// One typed setter of Class (Prefix: "template <typename T>" or nothing): the value made and handed
// to the class's own virtual setAspectVariableValue, so that a derived class's store runs.
#define QOR_DEFINE_TYPED_ASPECT_SETTER(Prefix, Class, Kind, Value) \
    Prefix bool_t Class::setAspectVariableValue##Kind(const String& name, Value value) \
    { \
        return this->setAspectVariableValue(name, makeAspectVariableValue(name, value, isCloningSetterKind(#Kind))); \
    }

// The descriptor declared under name in a descriptor map, or null.
template <class Map>
IVariableDescriptorAbstract* findDescriptorIn(const Map* map, const String& name)
{
    if (map == nullptr) return nullptr;
    HashMapOfObjectsIterator<String> found = map->findConst(name);
    if (found == map->endConst()) return nullptr;
    return dynamic_cast<IVariableDescriptorAbstract*>(found->m_second);
}

// object as interface I when it answers I's class GUID, else null.
template <class I>
I* asClassOf(IObject* object)
{
    if (object == nullptr || !object->findClassGUID(I::getClassGUIDStatic())) return nullptr;
    return dynamic_cast<I*>(object);
}

// The values of a map of objects in insertion order as a new list (null without a map), for writing;
// a null value breaks the map's invariant (reported under function).
IListOfObjects* listOfMapValues(const IHashMapOfObjects<String>* map, const char* function);

class AspectVariableStore {
public:
    AspectVariableStore() : m_aspectVariables(nullptr) {}
    ~AspectVariableStore() { clearMember(m_aspectVariables); }

    // Stores value under name (Dimension's dynamic template must declare it with value's type) and
    // marks the map and top dirty. Takes over the caller's reference on value in every case.
    template <class Dimension>
    bool_t store(IObject* top, const String& name, IVariableValueAbstract* value);

    // Hands every stored value to instance (one reference each, under the value's own name); true
    // when every hand-over was taken. Entries without a value are skipped.
    template <class Instance>
    static bool_t passTo(const IHashMapOfObjects<String>* aspectVariables, Instance* instance);

    // Drops the map and resets the reference (no object, zero GUID, dirty).
    void release();
    // A clone of the source's map when it has one; the reference by assignment (GUID only).
    void copyFrom(const AspectVariableStore& source);

    IListOfObjects* listForWriting(const char* function) const { return listOfMapValues(m_aspectVariables, function); }
    // Replaces the map by the aspect variables of a list read from a file, keyed by the value's name
    // (the first of a name stays); entries that are no aspect variable or have no value are dropped.
    void takeReadList(IListOfObjects* list);

    // The template reference as a resource reference of category "Templates", and its renaming.
    void collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const;
    void replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew);

    // Variable name to IAspectVariable; one owner.
    IHashMapOfObjects<String>* m_aspectVariables;
    GUIDReference<ITemplate> m_aspectTemplate;

private:
    AspectVariableStore(const AspectVariableStore&) = delete;
    AspectVariableStore& operator=(const AspectVariableStore&) = delete;
};

template <class Dimension>
bool_t AspectVariableStore::store(IObject* top, const String& name, IVariableValueAbstract* value)
{
    if (value == nullptr) return 0;
    IObject* shown = m_aspectTemplate.isDirty() ? nullptr : m_aspectTemplate.getObject();
    const typename Dimension::DynamicTemplate* dynamicTemplate = nullptr;
    if (shown != nullptr && shown->findClassGUID(Dimension::dynamicTemplateClassGUID()))
        dynamicTemplate = dynamic_cast<const typename Dimension::DynamicTemplate*>(shown);
    IVariableDescriptorAbstract* descriptor =
        dynamicTemplate != nullptr ? findDescriptorIn(dynamicTemplate->getVariableDescriptors(), name) : nullptr;
    if (descriptor == nullptr || value->getClassVariableTypeEnum() != descriptor->getClassVariableTypeEnum()) {
        value->release();
        return 0;
    }
    IHashMapOfObjects<String>* map = getMutableMember(m_aspectVariables, 0);
    IAspectVariable* variable = map != nullptr ? qor_createObject<IAspectVariable>() : nullptr;
    if (variable == nullptr) {
        value->release();
        return 0;
    }
    variable->getMutableDescriptor().refObject(descriptor, name);
    if (!variable->setValue(value)) value->release();
    // The latest store of a name goes last.
    if (map->find(name) != map->end()) map->remove(name);
    map->pushBack(name, variable, nullptr);
    variable->release();
    map->setDirty(1);
    top->setDirty(1);
    return 1;
}

template <class Instance>
bool_t AspectVariableStore::passTo(const IHashMapOfObjects<String>* aspectVariables, Instance* instance)
{
    bool_t all = 1;
    for (HashMapOfObjectsIterator<String> entry = aspectVariables->beginConst(); entry != aspectVariables->endConst();
         ++entry) {
        IAspectVariable* variable = dynamic_cast<IAspectVariable*>(entry->m_second);
        IVariableValueAbstract* value = variable != nullptr ? variable->getValue() : nullptr;
        if (value == nullptr) continue;
        value->addRef();
        if (!instance->setAspectVariableValue(value->getName(), value)) all = 0;
    }
    return all;
}

} // namespace qor

#endif
