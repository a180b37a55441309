// The device resource handles: what a graphics device builds from a system resource (a texture, a
// uniform buffer, a material, a path, vertex, index or storage data) is kept in a handle holding
// the device that made it, for some kinds the system resource it was made from, and a few
// descriptive values. A device derives its own class from the interface's wrapper, whose
// implementation is one of these handles.
//
// Handles take copy, clone, clear, serialization and reflection from the object base: none of
// their fields is copied, cleared, written or reachable by a path, and the GUID walks visit
// neither the device nor the system resource.
#ifndef QOR_GRAPHICS_DEVICE_HANDLE_H
#define QOR_GRAPHICS_DEVICE_HANDLE_H

#include "qor_api_graphics.h"
#include "qor_classGUIDs.h"
#include "qor_countedReference.h"
#include "qor_deviceObjectLevel.h"
#include "qor_graphicsClassLevel.h"
#include "qor_ownedPart.h"
#include "qor_wrapper.h"

namespace qor {

// Fields of a handle level, listed as FIELDS(X, Class): X(Class, kind, member, accessor name, type,
// default). COUNTED fields hold one reference (getX(addRef) / setX), VALUE fields are plain stores,
// PART fields are made on first mutable use (getX / getMutableX(addRef) / clearX); OWN fields have
// accessors of their own.
#define QOR_HANDLE_MEMBER_COUNTED(member, Type, defaultValue) CountedReference<Type> member;
#define QOR_HANDLE_MEMBER_VALUE(member, Type, defaultValue) Type member;
#define QOR_HANDLE_MEMBER_PART(member, Type, defaultValue) OwnedPart<Type> member;
#define QOR_HANDLE_MEMBER_OWN(member, Type, defaultValue) Type member;
#define QOR_HANDLE_FIELD_MEMBER(Class, kind, member, Name, Type, defaultValue) \
    QOR_HANDLE_MEMBER_##kind(member, Type, defaultValue)

#define QOR_NO_HANDLE_FIELDS(X, Class)
#define QOR_HANDLE_DEVICE_FIELD(X, Class) X(Class, COUNTED, m_device, Device, IGraphicsDevice, )

// One handle level from its row: (class, base, operation list, class GUID, fields), a device-side
// object level with the fields as members.
#define QOR_DECLARE_DEVICE_HANDLE(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DECLARE_DEVICE_OBJECT_LEVEL(Class, Base, OPERATIONS, FIELDS(QOR_HANDLE_FIELD_MEMBER, Class))

// ---- definitions (in the handle's source file)

#define QOR_HANDLE_INIT_COUNTED(member, defaultValue)
#define QOR_HANDLE_INIT_VALUE(member, defaultValue) member = defaultValue;
#define QOR_HANDLE_INIT_PART(member, defaultValue)
#define QOR_HANDLE_INIT_OWN(member, defaultValue)
#define QOR_HANDLE_FIELD_INIT(Class, kind, member, Name, Type, defaultValue) QOR_HANDLE_INIT_##kind(member, defaultValue)

// Released references; the values stay as they are.
#define QOR_HANDLE_RELEASE_COUNTED(member) member.clear();
#define QOR_HANDLE_RELEASE_VALUE(member)
#define QOR_HANDLE_RELEASE_PART(member) member.clear();
#define QOR_HANDLE_RELEASE_OWN(member)
#define QOR_HANDLE_FIELD_RELEASE(Class, kind, member, Name, Type, defaultValue) QOR_HANDLE_RELEASE_##kind(member)

#define QOR_HANDLE_ACCESSORS_COUNTED(Class, member, Name, Type) \
    Type* Class::get##Name(bool_t addRef) const { return member.get(addRef); } \
    void Class::set##Name(Type* value) { member.set(value); }
#define QOR_HANDLE_ACCESSORS_VALUE(Class, member, Name, Type) \
    Type Class::get##Name() const { return member; } \
    void Class::set##Name(Type value) { member = value; }
#define QOR_HANDLE_ACCESSORS_PART(Class, member, Name, Type) \
    Type* Class::get##Name() const { return member.get(); } \
    Type* Class::getMutable##Name(bool_t addRef) { return member.getMutable(addRef); } \
    void Class::clear##Name() { member.clear(); }
#define QOR_HANDLE_ACCESSORS_OWN(Class, member, Name, Type)
#define QOR_HANDLE_FIELD_ACCESSORS(Class, kind, member, Name, Type, defaultValue) \
    QOR_HANDLE_ACCESSORS_##kind(Class, member, Name, Type)

#define QOR_DEFINE_DEVICE_HANDLE(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DEFINE_DEVICE_OBJECT_LEVEL(Class, Base, classGUID, bindLevelBase<Base>(this);) \
    void Class::init_This() { FIELDS(QOR_HANDLE_FIELD_INIT, Class) } \
    void Class::release_This() { FIELDS(QOR_HANDLE_FIELD_RELEASE, Class) } \
    FIELDS(QOR_HANDLE_FIELD_ACCESSORS, Class)

} // namespace qor

#endif
