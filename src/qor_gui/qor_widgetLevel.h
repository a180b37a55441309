// What every widget level of the window and view widgets builds the same way: the property
// protocol of the skinned widgets, the set of aspect variable names a level writes itself, the
// companion, and the object frame (copy, clone, read, write, class identity) over a level's key
// table.
#ifndef QOR_GUI_WIDGET_LEVEL_H
#define QOR_GUI_WIDGET_LEVEL_H

#include "qor_copySource.h"
#include "qor_elementFields.h"
#include "qor_guiLevelFrame.h"
#include "qor_hashmap.h"
#include "qor_widget.h"

#include <initializer_list>

namespace qor {

// The widget as its top-level object, so that the overrides of a derived object are reached.
template <typename T>
IWidget2D<T>* topLevelWidget(const Widget2D<T>* widget)
{
    IWidget2D<T>* top = dynamic_cast<IWidget2D<T>*>(widget->getTLIObject());
    return top != nullptr ? top : const_cast<Widget2D<T>*>(widget);
}

// The property protocol of the skinned widgets: an equal value changes nothing while the aspect
// difference is locked; otherwise the value is stored and, unless the aspect variables are locked,
// write() puts it into the aspect.
template <class Target, class Value, class Write>
void applyAspectProperty(Target* target, Value& stored, const Value& value, Write&& write)
{
    if (target->isAspectDifferenceLocked() && stored == value) return;
    stored = value;
    if (!target->areAspectVariablesLocked()) write();
}

// The aspect variable names a widget level writes itself; the instance element keeps no copy of them.
// Built once by the level (a function-local static); exact, case-sensitive lookups.
class AspectNameSet {
public:
    AspectNameSet(std::initializer_list<const char*> first, std::initializer_list<const char*> second = {});
    void add(const String& name) { m_names.pushBack(name, 0, nullptr); }
    bool_t contains(const String& name) const { return m_names.findConst(name) != m_names.endConst(); }
    size_t size() const { return m_names.getSize(); }

private:
    HashMap<String, unsigned char> m_names;
};

// The companion of a widget or item level (an item's write level takes the flag for its child
// items: ExtraWriteArguments is then bool_t): the owner's levels, and a copy that ends the process
// on a null source under the owner's copy signature.
template <class Owner, class Interface, class Abstract, class... ExtraWriteArguments>
class WidgetLevelCompanion : public BackwardsReserved<Owner, Interface, Abstract, ExtraWriteArguments...> {
public:
    explicit WidgetLevelCompanion(Owner* owner)
        : BackwardsReserved<Owner, Interface, Abstract, ExtraWriteArguments...>(owner)
    {
    }
    void copy_Backwards(const Interface* source) override
    {
        if (source == nullptr) qor_assertFailed(GuiCopySignature<Owner>::text, "p_src != NULL");
        this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
    }
};

// What every level frame below defines: the shared GUI level frame (construction around the
// companion in member, copy through the one copy-source rule, clone, clear, the clearing read, the
// class identity with I##Class) with the copy signatures, and the read level after Base's, for a
// level Class<T> whose keys are listed by its member visitKeys(visit).
#define QOR_DEFINE_LEVEL_FRAME_AND_READ_OVER_T(Class, Base, classGUID, member) \
    QOR_DEFINE_GUI_COPY_SIGNATURES(Class) \
    QOR_DEFINE_GUI_LEVEL_FRAME(Class, Base, I##Class, classGUID, member) \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!Base::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return visitKeys(reader); \
    }

// The object frame of a widget level Class<T> over Base: the above, the write passes and the write
// level after Base's, and the GUID collection of Base.
#define QOR_DEFINE_WIDGET_LEVEL_OVER_T(Class, Base, classGUID, member) \
    QOR_DEFINE_LEVEL_FRAME_AND_READ_OVER_T(Class, Base, classGUID, member) \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag) \
    { \
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0; \
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag); \
        return visitKeys(writer); \
    } \
    template <typename T> \
    void Class<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        Base::collectGUIDsWhereAvailable(recursive, guids); \
    }

// The object frame of an item level Class<T> over a tree-node item Base (the list item): the
// above with the write level that takes the flag leaving out the child items (0 from the write
// passes), and the three GUID walks of Base.
#define QOR_DEFINE_ITEM_LEVEL_OVER_T(Class, Base, classGUID, member) \
    QOR_DEFINE_LEVEL_FRAME_AND_READ_OVER_T(Class, Base, classGUID, member) \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0); \
        }); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag, bool_t withoutNodes) \
    { \
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, withoutNodes)) \
            return 0; \
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag); \
        return visitKeys(writer); \
    } \
    template <typename T> \
    void Class<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        Base::collectResourceGUIDReferences(recursive, references); \
    } \
    template <typename T> \
    void Class<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        Base::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    template <typename T> \
    void Class<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew); \
    }

// The object operations of a level frame above, with its lifecycle levels and its key table.
#define QOR_DECLARE_LEVEL_OBJECT_OPERATIONS(Class) \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    void clear() override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    VariableTypeEnum getClassVariableTypeEnum() const override; \
    unsigned long getClassVariableTypeSize() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override; \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override; \
    void init_This(); \
    void release_This(); \
    void copy_Backwards(const Class<T>* p_src); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer); \
    \
private: \
    Class(const Class&) = delete; \
    Class& operator=(const Class&) = delete; \
    template <class Visit> \
    bool_t visitKeys(Visit& visit); \
    \
public:

// What a widget level declares for QOR_DEFINE_WIDGET_LEVEL_OVER_T, with its aspect hooks.
#define QOR_DECLARE_WIDGET_LEVEL(Class) \
    QOR_DECLARE_LEVEL_OBJECT_OPERATIONS(Class) \
    bool_t isAspectVariableAlreadyStored(const String& name) override; \
    void updateUnfoldedAspect() override; \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag);

// What an item level declares for QOR_DEFINE_ITEM_LEVEL_OVER_T.
#define QOR_DECLARE_ITEM_LEVEL(Class) \
    QOR_DECLARE_LEVEL_OBJECT_OPERATIONS(Class) \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag, bool_t withoutNodes);

} // namespace qor

#endif
