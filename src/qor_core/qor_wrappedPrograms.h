// The identity and levels of the classes that extend a core language class through its wrapper (the
// language and shader modules' programs, compilers and executors). Each such class derives from the
// wrapper and from its own interface, binds its core implementation in its constructor and owns a
// companion named after it; these macros spell out every member from the class name, so that every
// logged signature names the class itself.
#ifndef QOR_CORE_WRAPPED_PROGRAMS_H
#define QOR_CORE_WRAPPED_PROGRAMS_H

#include "qor_backwardsReserved.h"
#include "qor_parserWrappers.h"
#include "qor_serializedField.h"

#include <cstdint>

namespace qor {

QOR_SERIALIZED_KEY(typedProgramTypeKey, "type")

} // namespace qor

// Constructor and destructor: the wrapper binds its core implementation, then the companion is
// made and the class's level initialised; destruction undoes the class's part before the wrapper's.
#define QOR_DEFINE_WRAPPED_CLASS_LIFETIME(Class, member) \
    Class::Class() : m_##member##Reserved(nullptr) \
    { \
        initObjectInterface(); \
        m_##member##Reserved = new Class##Reserved(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        m_##member##Reserved->release(); \
    }

// ---- typed programs: a core program (name and content) under a type of an enumeration, written
// after the program level as the 8-bit "type" through the enumeration's name map.

#define QOR_DECLARE_TYPED_PROGRAM(Class, member, WrapperBase, Interface, TypeEnum) \
    class Class : public WrapperBase, public virtual Interface { \
    public: \
        Class(); \
        ~Class() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        TypeEnum getType() const override; \
        void setType(TypeEnum type) override; \
        Class##Reserved* get##Class##Reserved() const override; \
        \
        void init_This(); \
        void release_This() {} \
        void copy_Backwards(const Class* p_src); \
        /* Reads onto the current state; a missing "type" reads as 0. */ \
        bool_t readSerialized_Backwards(IDeserializer* deserializer); \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag); \
        \
        /* A TypeEnum value, stored unchecked; files keep its low byte. */ \
        uint32_t m_type; \
        Class##Reserved* m_##member##Reserved; \
        \
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

// A typed program with its companion, from a row of a module's program list: (class, companion
// member stem, wrapper base, interface, type enumeration, name map, class GUID).
#define QOR_DECLARE_WRAPPED_PROGRAM(Class, member, WrapperBase, Interface, TypeEnum, nameMap, classGUID) \
    QOR_DECLARE_BACKWARDS_RESERVED(Class##Reserved, Class, Interface) \
    QOR_DECLARE_TYPED_PROGRAM(Class, member, WrapperBase, Interface, TypeEnum)

#define QOR_DEFINE_TYPED_PROGRAM(Class, member, WrapperBase, Interface, TypeEnum, nameMap, classGUID) \
    QOR_DEFINE_WRAPPED_CLASS_LIFETIME(Class, member) \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY(Class, WrapperBase, Interface, classGUID) \
    bool_t Class::readSerialized(IDeserializer* deserializer) { return Class::readSerialized_Backwards(deserializer); } \
    void Class::init_This() { m_type = 0; } \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        WrapperBase::copy_Backwards(p_src); \
        m_type = p_src->m_type; \
    } \
    bool_t Class::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!WrapperBase::readSerialized_Backwards(deserializer)) return 0; \
        bool_t found = 0; \
        uint8_t type = 0; \
        if (!deserializer->readSingleUInt8Variable(typedProgramTypeKey(), found, type, nameMap)) return 0; \
        m_type = type; \
        return 1; \
    } \
    bool_t Class::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                            bool_t& headerFlag) \
    { \
        if (!WrapperBase::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0; \
        const uint8_t type = static_cast<uint8_t>(m_type & 0xFF); \
        if (headerPass) return serializer->writeHeaderSingleUInt8Variable(typedProgramTypeKey(), type, headerFlag); \
        if (propertyPass && !serializer->isBinaryFormat()) return 1; \
        return serializer->writeSingleUInt8Variable(typedProgramTypeKey(), type, 0, 0, nameMap); \
    } \
    TypeEnum Class::getType() const { return static_cast<TypeEnum>(m_type); } \
    void Class::setType(TypeEnum type) { m_type = static_cast<uint32_t>(type); } \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##member##Reserved; }

// ---- copying tools (compilers, executors): identity, lifetime and the wrapper's copy; reading and
// writing are the wrapper's (the core object's object level). EXTRA names further members.

#define QOR_DECLARE_WRAPPED_TOOL(Class, member, WrapperBase, Interface, OPERATIONS) \
    class Class : public WrapperBase, public virtual Interface { \
    public: \
        Class(); \
        ~Class() override; \
        \
        QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY() \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
        \
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const Class* p_src); \
        \
        QOR_WRAPPED_TOOL_MEMBERS_OF_##Class \
        Class##Reserved* m_##member##Reserved; \
        \
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

#define QOR_DEFINE_WRAPPED_TOOL(Class, member, WrapperBase, Interface, classGUID) \
    QOR_DEFINE_WRAPPED_CLASS_LIFETIME(Class, member) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY(Class, WrapperBase, Interface, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Class, WrapperBase) \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##member##Reserved; }

#endif
