// The companion template of the classes whose levels chain their base level first, and the class
// identity operations (copy, clone, clear, names, class GUIDs, walks, the write frame) that such a
// class defines from its base class, interface and class GUID.
#ifndef QOR_CORE_BACKWARDS_RESERVED_H
#define QOR_CORE_BACKWARDS_RESERVED_H

#include "qor_api_core.h"
#include "qor_object.h"
#include "qor_serializedField.h"

namespace qor {

// Companion of a class whose levels chain their base level first (copy_Backwards and the like):
// each operation runs exactly the level of Owner, never that of a derived class, so that a wrapper
// extending the class chains it like a base class. Interface is the type copy_Backwards takes.
template <class Owner, class Interface>
class BackwardsReserved {
public:
    explicit BackwardsReserved(Owner* owner) : m_object(owner) {}
    virtual ~BackwardsReserved() {}

    virtual void init_This() { m_object->Owner::init_This(); }
    virtual void release_This() { m_object->Owner::release_This(); }
    virtual void copy_Backwards(const Interface* source)
    {
        m_object->Owner::copy_Backwards(dynamic_cast<const Owner*>(source));
    }
    virtual bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        return m_object->Owner::readSerialized_Backwards(deserializer);
    }
    virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag)
    {
        return m_object->Owner::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    }
    virtual void release() { delete this; }

    // The owner; not owned.
    Owner* m_object;

private:
    BackwardsReserved(const BackwardsReserved&) = delete;
    BackwardsReserved& operator=(const BackwardsReserved&) = delete;
};

// Declares a companion class; its own constructor checks the owner, so that the check reports the
// companion's signature.
#define QOR_DECLARE_BACKWARDS_RESERVED(Reserved, Owner, Interface) \
    class Owner; \
    class Reserved : public BackwardsReserved<Owner, Interface> { \
    public: \
        explicit Reserved(Owner* owner) : BackwardsReserved<Owner, Interface>(owner) \
        { \
            QOR_ASSERT(m_object != NULL); \
        } \
    };

// The IObject operations that every class of this family overrides; the rest come from its base.
#define QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    void clear() override; \
    const String& getClassName() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override; \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

// Defines those operations (all but readSerialized, whose clearing differs per class) from the
// class, its base class, the interface whose registered name it reports and its class GUID.
#define QOR_DEFINE_OBJECT_CLASS_IDENTITY(Class, Base, Interface, classGUID) \
    void Class::copyUnsafe(const IObject* source) \
    { \
        clear(); \
        copy_Backwards(dynamic_cast<const Class*>(source)); \
    } \
    IObject* Class::clone() const \
    { \
        Class* copied = new Class(); \
        copied->copyUnsafe(this); \
        return copied; \
    } \
    void Class::clear() \
    { \
        Class::release_This(); \
        Base::clear(); \
        Class::init_This(); \
    } \
    const String& Class::getClassName() const { return qor_getNameAssociatedToType<Interface>(nullptr); } \
    const guid_t& Class::getClassGUID() const { return classGUID; } \
    bool_t Class::findClassGUID(const guid_t& guid) const \
    { \
        return guid == classGUID ? 1 : Base::findClassGUID(guid); \
    } \
    IObject* Class::findInterfaceObjectByClassGUID(const guid_t& guid) const \
    { \
        if (guid == classGUID) return const_cast<Class*>(this); \
        return Base::findInterfaceObjectByClassGUID(guid); \
    } \
    void Class::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        Base::collectResourceGUIDReferences(recursive, references); \
    } \
    void Class::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        Base::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    void Class::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew); \
    } \
    bool_t Class::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    }

} // namespace qor

#endif
