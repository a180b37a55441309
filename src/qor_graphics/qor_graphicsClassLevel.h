// The declaration and definition shared by the graphics classes generated from field tables (value
// nodes, texture levels, material stages, texture-painting nodes): one level over Base implementing
// I<Class>, its lifecycle levels, the members given and its companion. The helpers reach the level
// below: the wrapper at the root of a family (qor::WObject, qor::WResource), else the base level.
#ifndef QOR_GRAPHICS_CLASS_LEVEL_H
#define QOR_GRAPHICS_CLASS_LEVEL_H

#include "qor_backwardsReserved.h"
#include "qor_resourceWrappers.h"
#include "qor_wrapper.h"

#include <type_traits>

namespace qor {

// A root level makes the object its wrapper holds before its own level is set up.
template <class Base, class Level>
void bindLevelBase(Level* level)
{
    if constexpr (std::is_same<Base, WObject>::value || std::is_same<Base, WResource>::value)
        level->Base::initObjectInterface();
}

template <class Base, class Level, class Source>
void copyLevelBase(Level* level, const Source* source)
{
    if constexpr (std::is_same<Base, WObject>::value)
        level->WObject::copy_This(source);
    else
        level->Base::copy_Backwards(source);
}

template <class Base, class Level>
bool_t readLevelBase(Level* level, IDeserializer* deserializer)
{
    if constexpr (std::is_same<Base, WObject>::value)
        return level->WObject::readSerialized_This(deserializer);
    else
        return level->Base::readSerialized_Backwards(deserializer);
}

template <class Base, class Level>
bool_t writeLevelBase(Level* level, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                      bool_t& headerFlag)
{
    if constexpr (std::is_same<Base, WObject>::value)
        return level->WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
    else
        return level->Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
}

} // namespace qor

#define QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Class, Base, OPERATIONS, MEMBERS, reservedMember) \
    QOR_DECLARE_BACKWARDS_RESERVED_OF(Class##BackwardsReserved, Class, I##Class, Class##Reserved) \
    class Class : public Base, public virtual I##Class { \
    public: \
        Class(); \
        ~Class() override; \
\
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
\
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const Class* p_src); \
        bool_t readSerialized_Backwards(IDeserializer* deserializer); \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag); \
\
        MEMBERS \
        Class##BackwardsReserved* reservedMember; \
\
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

// The operations of a level declared above. FIELDS is its field table and STEP the prefix of the
// family's field macros STEP_INIT, STEP_RELEASE, STEP_COPY, STEP_READ, STEP_WRITE and STEP_REPLACE
// (the last re-targets GUID references). The resource and GUID walks are the base's.
#define QOR_DEFINE_GRAPHICS_CLASS_LEVEL(Class, Base, classGUID, reservedMember, FIELDS, STEP) \
    Class::Class() : reservedMember(nullptr) \
    { \
        bindLevelBase<Base>(this); \
        reservedMember = new Class##BackwardsReserved(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        reservedMember->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY(Class, Base, I##Class, classGUID) \
    QOR_DEFINE_OBJECT_WRITE_FRAME(Class) \
    QOR_DEFINE_OBJECT_CLEARING_READ(Class) \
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
        FIELDS(STEP##_REPLACE) \
    } \
    void Class::init_This() { FIELDS(STEP##_INIT) } \
    void Class::release_This() { FIELDS(STEP##_RELEASE) } \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        copyLevelBase<Base>(this, p_src); \
        FIELDS(STEP##_COPY) \
    } \
    bool_t Class::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!readLevelBase<Base>(this, deserializer)) return 0; \
        FIELDS(STEP##_READ) \
        return 1; \
    } \
    bool_t Class::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                            bool_t& headerFlag) \
    { \
        if (!writeLevelBase<Base>(this, serializer, propertyPass, headerPass, headerFlag)) return 0; \
        FIELDS(STEP##_WRITE) \
        return 1; \
    } \
    Class##Reserved* Class::get##Class##Reserved() const { return reservedMember; }

#endif
