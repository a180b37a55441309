// The companion template of the classes whose levels chain their base level first, and the class
// identity operations (copy, clone, clear, names, class GUIDs, walks, the write frame) that such a
// class defines from its base class, interface and class GUID.
#ifndef QOR_CORE_BACKWARDS_RESERVED_H
#define QOR_CORE_BACKWARDS_RESERVED_H

#include <type_traits>

#include "qor_api_core.h"
#include "qor_copySource.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_serializedField.h"

namespace qor {

// The base of a companion that no interface header declares.
class NoReservedInterface {};

// Whether a declared companion keeps the owner pointer itself (a member m_object, set by its
// constructor from the owner) or leaves it to the implementation.
template <class Abstract, class = void>
struct KeepsOwnerPointer : std::false_type {};
template <class Abstract>
struct KeepsOwnerPointer<Abstract, std::void_t<decltype(std::declval<Abstract&>().m_object)>> : std::true_type {};

// The declared companion with the owner pointer: the declared one's own, or one beside it.
template <class Owner, class Abstract, bool keeps = KeepsOwnerPointer<Abstract>::value>
class CompanionBase : public Abstract {
protected:
    explicit CompanionBase(Owner* owner) : Abstract(owner) {}
};
template <class Owner, class Abstract>
class CompanionBase<Owner, Abstract, false> : public Abstract {
public:
    // The owner; not owned.
    Owner* m_object;

protected:
    explicit CompanionBase(Owner* owner) : m_object(owner) {}
};

// Companion of a class whose levels chain their base level first (copy_Backwards and the like):
// each operation runs exactly the level of Owner, never that of a derived class, so that a wrapper
// extending the class chains it like a base class. Interface is the type copy_Backwards takes.
// Abstract is the companion class that an interface header declares for the wrappers (a module
// built after the core implements it). This form has the lifecycle levels only (init, release,
// copy), for classes that serialize nothing of their own.
template <class Owner, class Interface, class Abstract = NoReservedInterface>
class LifecycleReserved : public CompanionBase<Owner, Abstract> {
public:
    explicit LifecycleReserved(Owner* owner) : CompanionBase<Owner, Abstract>(owner) {}
    virtual ~LifecycleReserved() {}

    virtual void init_This() { this->m_object->Owner::init_This(); }
    virtual void release_This() { this->m_object->Owner::release_This(); }
    virtual void copy_Backwards(const Interface* source) { copyLevel_Backwards(source, __PRETTY_FUNCTION__); }
    virtual void release() { delete this; }

protected:
    // copy_Backwards of the owner's level from the source resolved to Owner's class; a refusal is
    // logged under function.
    void copyLevel_Backwards(const Interface* source, const char* function)
    {
        Owner* owner = this->m_object;
        copyFromResolvedSource(static_cast<const Owner*>(owner), source, function,
                               [owner](const Owner* resolved) { owner->Owner::copy_Backwards(resolved); });
    }

private:
    LifecycleReserved(const LifecycleReserved&) = delete;
    LifecycleReserved& operator=(const LifecycleReserved&) = delete;
};

// The companion of a serialized class: the lifecycle levels and the owner's read and write levels.
// Abstract is the declared companion it implements (see LifecycleReserved). The write level of the
// tree-node classes (elements, view items) takes one more argument, the flag that writes the
// record without its child nodes: ExtraWriteArguments is then bool_t.
template <class Owner, class Interface, class Abstract = NoReservedInterface, class... ExtraWriteArguments>
class BackwardsReserved : public LifecycleReserved<Owner, Interface, Abstract> {
public:
    explicit BackwardsReserved(Owner* owner) : LifecycleReserved<Owner, Interface, Abstract>(owner) {}

    virtual bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        return this->m_object->Owner::readSerialized_Backwards(deserializer);
    }
    virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag, ExtraWriteArguments... extra)
    {
        return this->m_object->Owner::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                                extra...);
    }
};

// The companion of a tree-node class, with the five-argument write level.
template <class Owner, class Interface, class Abstract = NoReservedInterface>
using TreeNodeBackwardsReserved = BackwardsReserved<Owner, Interface, Abstract, bool_t>;

// Declares a companion class over Template (BackwardsReserved or LifecycleReserved) implementing the
// declared companion Abstract; its own constructor checks the owner and its own copy logs a refused
// source, so that both report the companion's signature.
#define QOR_DECLARE_COMPANION_OF(Template, Reserved, Owner, Interface, Abstract) \
    class Owner; \
    class Reserved : public Template<Owner, Interface, Abstract> { \
    public: \
        explicit Reserved(Owner* owner) : Template<Owner, Interface, Abstract>(owner) \
        { \
            QOR_ASSERT(m_object != NULL); \
        } \
        void copy_Backwards(const Interface* source) override \
        { \
            copyLevel_Backwards(source, __PRETTY_FUNCTION__); \
        } \
    };

#define QOR_DECLARE_BACKWARDS_RESERVED(Reserved, Owner, Interface) \
    QOR_DECLARE_COMPANION_OF(BackwardsReserved, Reserved, Owner, Interface, NoReservedInterface)

// The same for a companion implementing the abstract companion class an interface header declares.
#define QOR_DECLARE_BACKWARDS_RESERVED_OF(Reserved, Owner, Interface, Abstract) \
    QOR_DECLARE_COMPANION_OF(BackwardsReserved, Reserved, Owner, Interface, Abstract)

#define QOR_DECLARE_LIFECYCLE_RESERVED(Reserved, Owner, Interface) \
    QOR_DECLARE_COMPANION_OF(LifecycleReserved, Reserved, Owner, Interface, NoReservedInterface)

// The same for the companion of a class template over T: Owner<T> with interface Interface<T>.
#define QOR_DECLARE_TEMPLATE_BACKWARDS_RESERVED(Reserved, Owner, Interface) \
    template <typename T> \
    class Owner; \
    template <typename T> \
    class Reserved : public BackwardsReserved<Owner<T>, Interface<T>> { \
    public: \
        explicit Reserved(Owner<T>* owner) : BackwardsReserved<Owner<T>, Interface<T>>(owner) \
        { \
            QOR_ASSERT(this->m_object != NULL); \
        } \
        void copy_Backwards(const Interface<T>* source) override \
        { \
            this->copyLevel_Backwards(source, __PRETTY_FUNCTION__); \
        } \
    };

// Constructor and destructor of a class whose companion is m_<member>Reserved: the companion is made
// after the base and the class's level initialised; destruction releases the level, then the
// companion.
#define QOR_DEFINE_COMPANION_LIFETIME(Class, member) \
    Class::Class() : m_##member##Reserved(nullptr) \
    { \
        m_##member##Reserved = new Class##Reserved(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        m_##member##Reserved->release(); \
    }

// The IObject operations that every class of this family overrides; the rest come from its base.
// The lifecycle form leaves reading and writing to the base.
#define QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY() \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    void clear() override; \
    const String& getClassName() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

#define QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY() \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

// The parts below define those operations; a class whose walks, reading or copy differ takes the
// parts that fit and writes the rest. Each part has a form for a class template (the _IN form):
// Prefix is "template <typename T>" and Class the instance, such as ArcPath2DCommand<T>.

// copyUnsafe: the source resolved to Class (see copyFromResolvedSource), then the whole object
// cleared and copied level by level.
#define QOR_DEFINE_OBJECT_COPY_IN(Prefix, Class) \
    Prefix void Class::copyUnsafe(const IObject* source) \
    { \
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Class* resolved) { \
            clear(); \
            Class::copy_Backwards(resolved); \
        }); \
    }
#define QOR_DEFINE_OBJECT_COPY(Class) QOR_DEFINE_OBJECT_COPY_IN(, Class)

// clone and clear.
#define QOR_DEFINE_OBJECT_LIFECYCLE_IN(Prefix, Class, Base) \
    Prefix IObject* Class::clone() const \
    { \
        Class* copied = new Class(); \
        copied->copyUnsafe(this); \
        return copied; \
    } \
    Prefix void Class::clear() \
    { \
        Class::release_This(); \
        Base::clear(); \
        Class::init_This(); \
    }
#define QOR_DEFINE_OBJECT_LIFECYCLE(Class, Base) QOR_DEFINE_OBJECT_LIFECYCLE_IN(, Class, Base)

// The registered name of Interface, the class GUID and the lookups by class GUID. Compared with this
// class's constant, so that derived classes answer for this level too.
#define QOR_DEFINE_OBJECT_NAMES_IN(Prefix, Class, Base, Interface, classGUID) \
    Prefix const String& Class::getClassName() const { return qor_getNameAssociatedToType<Interface>(nullptr); } \
    Prefix const guid_t& Class::getClassGUID() const { return classGUID; } \
    Prefix bool_t Class::findClassGUID(const guid_t& guid) const \
    { \
        return guid == classGUID ? 1 : Base::findClassGUID(guid); \
    } \
    Prefix IObject* Class::findInterfaceObjectByClassGUID(const guid_t& guid) const \
    { \
        if (guid == classGUID) return const_cast<Class*>(this); \
        return Base::findInterfaceObjectByClassGUID(guid); \
    }
#define QOR_DEFINE_OBJECT_NAMES(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_NAMES_IN(, Class, Base, Interface, classGUID)

// copyUnsafe, clone, clear, names and class GUIDs.
#define QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(Prefix, Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_COPY_IN(Prefix, Class) \
    QOR_DEFINE_OBJECT_LIFECYCLE_IN(Prefix, Class, Base) \
    QOR_DEFINE_OBJECT_NAMES_IN(Prefix, Class, Base, Interface, classGUID)
#define QOR_DEFINE_OBJECT_COPY_IDENTITY(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(, Class, Base, Interface, classGUID)

// The GUID walks of a class holding no GUIDs of its own: those of its base.
#define QOR_DEFINE_OBJECT_WALKS_IN(Prefix, Class, Base) \
    Prefix void Class::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) \
        const \
    { \
        Base::collectResourceGUIDReferences(recursive, references); \
    } \
    Prefix void Class::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        Base::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    Prefix void Class::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew); \
    }
#define QOR_DEFINE_OBJECT_WALKS(Class, Base) QOR_DEFINE_OBJECT_WALKS_IN(, Class, Base)

// readSerialized of a class that reads into a cleared object.
#define QOR_DEFINE_OBJECT_CLEARING_READ_IN(Prefix, Class) \
    Prefix bool_t Class::readSerialized(IDeserializer* deserializer) \
    { \
        clear(); \
        return Class::readSerialized_Backwards(deserializer); \
    }
#define QOR_DEFINE_OBJECT_CLEARING_READ(Class) QOR_DEFINE_OBJECT_CLEARING_READ_IN(, Class)

// writeSerialized: the write passes over the class's own level chain.
#define QOR_DEFINE_OBJECT_WRITE_FRAME_IN(Prefix, Class) \
    Prefix bool_t Class::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    }
#define QOR_DEFINE_OBJECT_WRITE_FRAME(Class) QOR_DEFINE_OBJECT_WRITE_FRAME_IN(, Class)

// All those operations but readSerialized, whose clearing differs per class.
#define QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(Prefix, Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(Prefix, Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_WALKS_IN(Prefix, Class, Base) \
    QOR_DEFINE_OBJECT_WRITE_FRAME_IN(Prefix, Class)
#define QOR_DEFINE_OBJECT_CLASS_IDENTITY(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(, Class, Base, Interface, classGUID)

} // namespace qor

#endif
