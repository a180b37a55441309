// A material node level generated from its field table, for the texture-painting nodes (shader
// program, patterns). Each row is X(kind, type, member, accessor name, key, default); the rows are
// the declaration and the file order, every key an element of the second text pass. Kinds:
//   UINT32, FLAG ("has" getter), EXTEND (16-bit by name), VALUE (a record or control member),
//   STRING, INPUTS (node inputs by GUID and index), STOPS (colour stops: copied, never cleared or
//   written).
#ifndef QOR_GRAPHICS_MATERIAL_NODE_LEVEL_H
#define QOR_GRAPHICS_MATERIAL_NODE_LEVEL_H

#include "qor_graphicsClassLevel.h"
#include "qor_materialEnumerations.h"
#include "qor_materialFields.h"
#include "qor_materialNodes.h"

#define QOR_NODE_FIELD_MEMBER(kind, Type, member, Name, key, defaultValue) Type member;

#define QOR_DECLARE_MATERIAL_NODE_LEVEL(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Class, Base, OPERATIONS, FIELDS(QOR_NODE_FIELD_MEMBER), m_nodeLevelReserved)

// ---- definitions

#define QOR_NODE_INIT_UINT32(member, defaultValue) member = defaultValue;
#define QOR_NODE_INIT_FLAG(member, defaultValue) member = defaultValue;
#define QOR_NODE_INIT_EXTEND(member, defaultValue) member = defaultValue;
#define QOR_NODE_INIT_VALUE(member, defaultValue) member = defaultValue;
#define QOR_NODE_INIT_STRING(member, defaultValue) member.clear();
#define QOR_NODE_INIT_INPUTS(member, defaultValue) member.clear();
#define QOR_NODE_INIT_STOPS(member, defaultValue)
#define QOR_NODE_FIELD_INIT(kind, Type, member, Name, key, defaultValue) QOR_NODE_INIT_##kind(member, defaultValue)

#define QOR_NODE_COPY_DEFAULT(member) member = p_src->member;
#define QOR_NODE_COPY_UINT32 QOR_NODE_COPY_DEFAULT
#define QOR_NODE_COPY_FLAG QOR_NODE_COPY_DEFAULT
#define QOR_NODE_COPY_EXTEND QOR_NODE_COPY_DEFAULT
#define QOR_NODE_COPY_VALUE QOR_NODE_COPY_DEFAULT
#define QOR_NODE_COPY_STRING QOR_NODE_COPY_DEFAULT
#define QOR_NODE_COPY_INPUTS(member) material_inputs::assign(member, p_src->member);
// A copy (and so a clone, and a material's clone) draws like its source.
#define QOR_NODE_COPY_STOPS(member) member.copy(&p_src->member);
#define QOR_NODE_FIELD_COPY(kind, Type, member, Name, key, defaultValue) QOR_NODE_COPY_##kind(member)

#define QOR_NODE_WRITE_UINT32(member, fieldKey) \
    writeContentUInt32Field(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_NODE_WRITE_FLAG(member, fieldKey) \
    writeContentBooleanField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_NODE_WRITE_EXTEND(member, fieldKey) \
    writeContentEnumerationField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag, \
                                 &constantMapCallbackExtendEnum)
#define QOR_NODE_WRITE_VALUE(member, fieldKey) \
    writeMemberField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_NODE_WRITE_STRING(member, fieldKey) \
    writeContentStringField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_NODE_WRITE_INPUTS(member, fieldKey) \
    material_inputs::write(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_NODE_WRITE_BLOCK(kind, member, key) \
    { \
        static const String fieldKey(key); \
        if (!(QOR_NODE_WRITE_##kind(member, fieldKey))) return 0; \
    }
#define QOR_NODE_FIELD_WRITE(kind, Type, member, Name, key, defaultValue) QOR_NODE_STORED_##kind(QOR_NODE_WRITE_BLOCK, kind, member, key)

// Every kind but the stops is stored.
#define QOR_NODE_STORED_UINT32(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_FLAG(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_EXTEND(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_VALUE(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_STRING(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_INPUTS(BLOCK, kind, member, key) BLOCK(kind, member, key)
#define QOR_NODE_STORED_STOPS(BLOCK, kind, member, key)

#define QOR_NODE_READ_UINT32(member, fieldKey) deserializer->readSingleUInt32Variable(fieldKey, found, member, nullptr)
#define QOR_NODE_READ_FLAG(member, fieldKey) deserializer->readSingleBooleanVariable(fieldKey, found, member, nullptr)
#define QOR_NODE_READ_EXTEND(member, fieldKey) \
    readEnumerationField(deserializer, fieldKey, &constantMapCallbackExtendEnum, member)
#define QOR_NODE_READ_VALUE(member, fieldKey) readMemberField(deserializer, fieldKey, member)
#define QOR_NODE_READ_STRING(member, fieldKey) deserializer->readSingleStringVariable(fieldKey, found, member, nullptr)
#define QOR_NODE_READ_INPUTS(member, fieldKey) material_inputs::read(deserializer, fieldKey, member)
#define QOR_NODE_READ_BLOCK(kind, member, key) \
    { \
        static const String fieldKey(key); \
        bool_t found = 0; \
        if (!(QOR_NODE_READ_##kind(member, fieldKey))) return 0; \
        (void)found; \
    }
#define QOR_NODE_FIELD_READ(kind, Type, member, Name, key, defaultValue) QOR_NODE_STORED_##kind(QOR_NODE_READ_BLOCK, kind, member, key)

// Inputs whose GUIDs are remapped take the new GUID (dirty, input index kept).
#define QOR_NODE_REPLACE_INPUTS(member) material_inputs::replaceGUIDs(member, oldToNew);
#define QOR_NODE_FIELD_REPLACE(kind, Type, member, Name, key, defaultValue) QOR_NODE_REPLACE_##kind(member)
#define QOR_NODE_REPLACE_UINT32(member)
#define QOR_NODE_REPLACE_FLAG(member)
#define QOR_NODE_REPLACE_EXTEND(member)
#define QOR_NODE_REPLACE_VALUE(member)
#define QOR_NODE_REPLACE_STRING(member)
#define QOR_NODE_REPLACE_STOPS(member)

#define QOR_NODE_ACCESSORS_PAIR(Class, Type, member, getter, Name) \
    Type Class::getter() const { return member; } \
    void Class::set##Name(Type value) { member = value; }
#define QOR_NODE_ACCESSORS_UINT32(Class, Type, member, Name) QOR_NODE_ACCESSORS_PAIR(Class, Type, member, get##Name, Name)
#define QOR_NODE_ACCESSORS_EXTEND(Class, Type, member, Name) QOR_NODE_ACCESSORS_PAIR(Class, Type, member, get##Name, Name)
#define QOR_NODE_ACCESSORS_FLAG(Class, Type, member, Name) QOR_NODE_ACCESSORS_PAIR(Class, Type, member, has##Name, Name)
#define QOR_NODE_ACCESSORS_STRING(Class, Type, member, Name) \
    const Type& Class::get##Name() const { return member; } \
    void Class::set##Name(const Type& value) { member = value; }
#define QOR_NODE_ACCESSORS_REFERENCE(Class, Type, member, Name, assignment) \
    const Type& Class::get##Name() const { return member; } \
    Type& Class::getMutable##Name() { return member; } \
    void Class::set##Name(const Type& value) { assignment; }
#define QOR_NODE_ACCESSORS_VALUE(Class, Type, member, Name) \
    QOR_NODE_ACCESSORS_REFERENCE(Class, Type, member, Name, member = value)
#define QOR_NODE_ACCESSORS_INPUTS(Class, Type, member, Name) \
    QOR_NODE_ACCESSORS_REFERENCE(Class, Type, member, Name, material_inputs::assign(member, value))
// An array bound to outside data is shared, not copied.
#define QOR_NODE_ACCESSORS_STOPS(Class, Type, member, Name) \
    QOR_NODE_ACCESSORS_REFERENCE(Class, Type, member, Name, member.copy(&value))

// The level's operations; (Class, Base, operation list, class GUID, fields) as declared.
#define QOR_NODE_FIELD_RELEASE(kind, Type, member, Name, key, defaultValue)
#define QOR_DEFINE_MATERIAL_NODE_LEVEL(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DEFINE_GRAPHICS_CLASS_LEVEL(Class, Base, classGUID, m_nodeLevelReserved, FIELDS, QOR_NODE_FIELD)

// The accessors of a level's fields: FIELDS listed with the class, see QOR_NODE_FIELD_ACCESSORS_OF.
#define QOR_NODE_FIELD_ACCESSORS_OF(Class, kind, Type, member, Name) QOR_NODE_ACCESSORS_##kind(Class, Type, member, Name)

// Where the texture-painting nodes are placed: the fields the shader-program and pattern nodes share,
// in their shared order.
#define QOR_TEXTURE_PLACEMENT_FIELDS(X) \
    X(UINT32, uint32_t, m_texCoordIndex, TexCoordIndex, "texCoordIndex", VALUE_CONTROL_UNBOUND) \
    X(FLAG, bool_t, m_texCoordInPixels, TexCoordInPixels, "texCoordInPixels", 1) \
    X(VALUE, UniformControl<Rect<float> >, m_srcRect, SrcRect, "srcRect", \
      (UniformControl<Rect<float> >(Rect<float>(), VALUE_CONTROL_UNBOUND))) \
    X(FLAG, bool_t, m_useSrcRect, UseSrcRect, "useSrcRect", 0) \
    X(VALUE, UniformControl<Matrix3x3<float> >, m_transform, Transform, "transform", \
      (UniformControl<Matrix3x3<float> >(Matrix3x3<float>(), VALUE_CONTROL_UNBOUND))) \
    X(FLAG, bool_t, m_absoluteCoords, AbsoluteCoords, "absoluteCoords", 0) \
    X(EXTEND, ExtendEnum, m_extend, Extend, "extend", EXTEND_NONE)

#endif
