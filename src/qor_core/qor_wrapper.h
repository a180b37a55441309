// qor::WObject: the root of the interface wrappers, and the macros every wrapper class is built from.
//
// A wrapper creates its implementation in the owning module, holds exactly one reference to it and
// forwards every operation to it, except reference counting: the wrapper counts its own owners. A
// class of another module extends a core class by deriving from that class's wrapper.
//
// Building a wrapper of interface I<Name> (whose base interface is wrapped by Base):
//
//     class W<Name> : public Base, public virtual I<Name> {
//     public:
//         QOR_WRAPPER_CLASS_BODY(W<Name>, Base, <Name>, creation, QOR_I..._OPERATIONS)
//         QOR_WRAPPER_INIT_RELEASE(W<Name>, <Name>)      // lifecycle members, where the level has them
//         QOR_WRAPPER_SERIALIZABLE(W<Name>, <Name>)      // ... and for serialized implementations
//     };
//
// The forwarders come from the interface's operation list (see qor_api_object.h); the members are
// defined in the class body so that their logged signatures name the wrapper class itself.
#ifndef QOR_CORE_WRAPPER_H
#define QOR_CORE_WRAPPER_H

#include "qor_api_core.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_serializer.h"

// One forwarder of a wrapper level: the same operation on the level's typed view of the held
// object, with the same arguments, result returned unchanged.
#define QOR_DEFINE_WRAPPER_FORWARDER(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return wrappedInterface()->name arguments; }

// Constructor, destructor declaration (defined with QOR_DEFINE_WRAPPER_DESTRUCTOR in one .cpp, which
// anchors the class's virtual table), the forwarders of the level's own operations, the binding of
// the implementation and the level's typed view of it.
//   Wrapper:   the class being declared (W<Name>)
//   Base:      the wrapper of the base interface
//   Name:      the interface name without its leading I; gives I<Name>, interface<Name>,
//              m_interface<Name> and the companion getter get<Name>Reserved
//   creation:  an expression giving a new qor::I<Name>* owned by the caller, or null
//   OPERATIONS: the interface's own operation list
#define QOR_WRAPPER_CLASS_BODY(Wrapper, Base, Name, creation, OPERATIONS) \
    QOR_WRAPPER_CLASS_BODY_OF(Wrapper, Base, Name, qor::I##Name, creation, OPERATIONS)

// The same where the interface type is not qor::I<Name> itself but an instance of an interface
// template (Interface: qor::IVariableValue<T>, Name: VariableValue). Used in a class template, the
// members' logged signatures carry the "[with T = ...]" of the instance.
#define QOR_WRAPPER_CLASS_BODY_OF(Wrapper, Base, Name, Interface, creation, OPERATIONS) \
    Wrapper() : m_interface##Name(nullptr) {} \
    ~Wrapper() override; \
    \
    OPERATIONS(QOR_DEFINE_WRAPPER_FORWARDER) \
    \
    /* Creates and binds the implementation once; later calls change nothing. */ \
    void initObjectInterface() \
    { \
        if (m_interfaceObject != NULL) return; \
        Interface* interface##Name = creation; \
        QOR_ASSERT(interface##Name != NULL); \
        /* The implementation reports this wrapper (or the class derived from it) as its top level. */ \
        interface##Name->setTLIObject(this); \
        bindInterface(interface##Name); \
    } \
    \
    /* The held object as this level's interface; null while unbound. */ \
    Interface* m_interface##Name; \
    \
protected: \
    Interface* wrappedInterface() const { return m_interface##Name; } \
    /* Stores the object in this level's view and in every level below. */ \
    void bindInterface(Interface* object) \
    { \
        m_interface##Name = object; \
        Base::bindInterface(object); \
    } \
    \
private: \
    Wrapper(const Wrapper&) = delete; \
    Wrapper& operator=(const Wrapper&) = delete; \
    \
public:

#define QOR_DEFINE_WRAPPER_DESTRUCTOR(Wrapper) \
    Wrapper::~Wrapper() {}

// A wrapper of a module reached only by name, from a row (Name, Base, OPERATIONS, LEVELS) of a
// wrapper table: W<Name> over Base, creating the class registered under I<Name>'s associated name.
// Expanded inside namespace qor; the plain form's destructor is defined in one .cpp.
#define QOR_DECLARE_WRAPPER_CREATED_BY_NAME(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };

// The same over T, for I<Name><T>. A base that depends on T is not searched from the class body:
// the using-declaration brings in the m_interfaceObject that initObjectInterface tests.
#define QOR_DECLARE_TEMPLATE_WRAPPER_CREATED_BY_NAME(Name, Base, OPERATIONS, LEVELS) \
    template <typename T> \
    class W##Name : public Base, public virtual I##Name<T> { \
    public: \
        using Base::m_interfaceObject; \
        QOR_WRAPPER_CLASS_BODY_OF(W##Name, Base, Name, qor::I##Name<T>, \
                                  qor_createObjectFromAssociatedName<qor::I##Name<T> >(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    }; \
    template <typename T> \
    W##Name<T>::~W##Name() \
    { \
    }

// init_This / release_This of the level's companion: the implementation's own level.
#define QOR_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    void init_This() { m_interface##Name->get##Name##Reserved()->init_This(); } \
    void release_This() { m_interface##Name->get##Name##Reserved()->release_This(); }

// The copying set: the companion's copy_Backwards walks the implementation from qor::Object up to
// this level, base level first, so one call covers every level under a derived class.
#define QOR_WRAPPER_COPY(Wrapper, Name) \
    QOR_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    void copy_Backwards(const Wrapper* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        m_interface##Name->get##Name##Reserved()->copy_Backwards(p_src->m_interface##Name); \
    }

// The serializable set: the copying set and the read and write levels, walked the same way.
#define QOR_WRAPPER_SERIALIZABLE(Wrapper, Name) \
    QOR_WRAPPER_COPY(Wrapper, Name) \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return m_interface##Name->get##Name##Reserved()->readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag) \
    { \
        return m_interface##Name->get##Name##Reserved()->writeSerialized_Backwards(serializer, propertyPass, \
                                                                                 headerPass, headerFlag); \
    }

// A new implementation of the interface I made from I's registered name, owned by the caller: the
// creation of the wrappers whose implementations live in a module reached only by name. Null when
// nothing is registered under the name; a registered class that does not implement I is released
// with a WARNING, never used as the wrong type.
template <typename I>
I* qor_createObjectFromAssociatedName()
{
    const qor::String& name = qor_getNameAssociatedToType<I>(nullptr);
    qor::IObject* object = qor_createObjectFromName(name);
    if (object == nullptr) return nullptr;
    I* result = dynamic_cast<I*>(object);
    if (result == nullptr) {
        QOR_LOG_WARNING("The class registered as %s made a %s. Return NULL", name.m_data,
                        qor_getClassName(object).m_data);
        qor_releaseObject(object);
    }
    return result;
}

namespace qor {

class WObject : public virtual IObject {
public:
    // Creates nothing: the implementation is made by initObjectInterface.
    WObject();
    // Releases the held object; a wrapper must be bound when it is destroyed.
    ~WObject() override;

    // getRefCount, addRef and release count the wrapper's own owners; every other operation is
    // forwarded to the held object.
    QOR_IOBJECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Creates a qor::Object through the core creation table and binds it, once.
    void initObjectInterface();

    // The qor::Object level of the held object, through its companion.
    void init_This();
    void release_This();
    void copy_This(const WObject* p_src);
    bool_t readSerialized_This(IDeserializer* deserializer);
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& out);

    // The held object; one reference owned by the wrapper; null until initObjectInterface.
    IObject* m_interfaceObject;
    // Owners of the wrapper beyond the first.
    volatile unsigned int m_refCount;

protected:
    IObject* wrappedInterface() const { return m_interfaceObject; }
    void bindInterface(IObject* object) { m_interfaceObject = object; }

private:
    WObject(const WObject&) = delete;
    WObject& operator=(const WObject&) = delete;
};

} // namespace qor

#endif
