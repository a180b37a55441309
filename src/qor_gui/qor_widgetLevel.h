// What every widget level of the window and view widgets builds the same way: the property
// protocol of the skinned widgets, the set of aspect variable names a level writes itself, the
// companion, and the object frame (copy, clone, read, write, class identity) over a level's key
// table.
#ifndef QOR_GUI_WIDGET_LEVEL_H
#define QOR_GUI_WIDGET_LEVEL_H

#include "qor_copySource.h"
#include "qor_elementFields.h"
#include "qor_guiClassIdentity.h"
#include "qor_hashmap.h"
#include "qor_widget.h"

#include <initializer_list>
#include <type_traits>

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

// The companion of a widget level: the owner's levels, and a copy that ends the process on a null
// source under the owner's copy signature (Owner::copySignature()).
template <class Owner, class Interface, class Abstract>
class WidgetLevelCompanion : public BackwardsReserved<Owner, Interface, Abstract> {
public:
    explicit WidgetLevelCompanion(Owner* owner) : BackwardsReserved<Owner, Interface, Abstract>(owner) {}
    void copy_Backwards(const Interface* source) override
    {
        if (source == nullptr) qor_assertFailed(Owner::copySignature(), "p_src != NULL");
        this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
    }
};

// The signature of Class<T>::copy_Backwards, under which a null source ends the process.
#define QOR_WIDGET_COPY_SIGNATURE(Class, Scalar) \
    "void qor::" #Class "<T>::copy_Backwards(const qor::" #Class "<T>*) [with T = " #Scalar "]"

// The object frame of a widget level Class<T> over Base whose keys are listed by its member
// visitKeys(visit) and whose reset is its clear(): the copy signature, copyUnsafe through the
// copy-source rule, clone, the clearing read, the write passes, the read and write levels after
// Base's, the GUID collection of Base, and the class identity with I##Class.
#define QOR_DEFINE_WIDGET_LEVEL_OVER_T(Class, Base, classGUID) \
    template <typename T> \
    const char* Class<T>::copySignature() \
    { \
        return std::is_same<T, float>::value ? QOR_WIDGET_COPY_SIGNATURE(Class, float) \
                                             : QOR_WIDGET_COPY_SIGNATURE(Class, double); \
    } \
    template <typename T> \
    void Class<T>::copyUnsafe(const IObject* source) \
    { \
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Class<T>* resolved) { \
            Class<T>::clear(); \
            Class<T>::copy_Backwards(resolved); \
        }); \
    } \
    template <typename T> \
    IObject* Class<T>::clone() const \
    { \
        Class<T>* copied = new Class<T>(); \
        copied->Class<T>::clear(); \
        copied->Class<T>::copy_Backwards(this); \
        return copied; \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized(IDeserializer* deserializer) \
    { \
        Class<T>::clear(); \
        return Class<T>::readSerialized_Backwards(deserializer); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!Base::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return visitKeys(reader); \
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
    } \
    QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Class, Base, I##Class, classGUID)

// The object operations a widget level declares for QOR_DEFINE_WIDGET_LEVEL_OVER_T, with its GUID
// walks, its own aspect update hooks and its levels.
#define QOR_DECLARE_WIDGET_LEVEL(Class) \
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
    bool_t isAspectVariableAlreadyStored(const String& name) override; \
    void updateUnfoldedAspect() override; \
    void init_This(); \
    void release_This(); \
    void copy_Backwards(const Class<T>* p_src); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer); \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag); \
    static const char* copySignature(); \
    \
private: \
    Class(const Class&) = delete; \
    Class& operator=(const Class&) = delete; \
    template <class Visit> \
    bool_t visitKeys(Visit& visit); \
    \
public:

} // namespace qor

#endif
