/*
 * Generates the material stages from the header's field lists. Each field kind, REFERENCE, FLAG or
 * FLOAT, has one macro per action, and a dispatcher pastes the kind onto the action's name to pick
 * it. The class-level macro receives the prefix QOR_STAGE_FIELD to reach these dispatchers and
 * build the methods of a stage. MaterialStage is defined first, then the stages derived from it,
 * and the accessors follow.
 */
#include "qor_materialStages.h"

#include "qor_materialFields.h"

namespace qor {

// Ignores defaultValue, which the field lists leave empty for references.
#define QOR_STAGE_FIELD_INIT_REFERENCE(member, defaultValue) member = MaterialNodeReference();
#define QOR_STAGE_FIELD_INIT_FLAG(member, defaultValue) member = defaultValue;
#define QOR_STAGE_FIELD_INIT_FLOAT(member, defaultValue) member = defaultValue;
// Example: the row for m_shininess has kind FLOAT and default 15.0f, so this becomes
// QOR_STAGE_FIELD_INIT_FLOAT(m_shininess, 15.0f) and then m_shininess = 15.0f;
#define QOR_STAGE_FIELD_INIT(kind, member, Name, key, defaultValue) QOR_STAGE_FIELD_INIT_##kind(member, defaultValue)

#define QOR_STAGE_FIELD_RELEASE_REFERENCE(member) member.clear();
// Empty on purpose, but it must exist: the dispatcher pastes whatever kind the row names, and a
// plain value has nothing to let go.
#define QOR_STAGE_FIELD_RELEASE_FLAG(member)
#define QOR_STAGE_FIELD_RELEASE_FLOAT(member)
#define QOR_STAGE_FIELD_RELEASE(kind, member, Name, key, defaultValue) QOR_STAGE_FIELD_RELEASE_##kind(member)

// References are assigned: GUID and input index, no object.
#define QOR_STAGE_FIELD_COPY(kind, member, Name, key, defaultValue) member = p_src->member;

// An expression without a semicolon, because the dispatcher places it inside an if. It relies on
// the enclosing method having serializer, propertyPass, headerPass and headerFlag in scope.
#define QOR_STAGE_FIELD_WRITE_REFERENCE(member, fieldKey) \
    writeNodeReferenceField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_STAGE_FIELD_WRITE_FLAG(member, fieldKey) \
    writeSingleBooleanField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
#define QOR_STAGE_FIELD_WRITE_FLOAT(member, fieldKey) \
    writeContentFloatField(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)
// The braces give each field its own fieldKey, built once on first use. A failed write returns 0
// from the enclosing method, so the fields after it are not written.
#define QOR_STAGE_FIELD_WRITE(kind, member, Name, key, defaultValue) \
    { \
        static const String fieldKey(key); \
        if (!QOR_STAGE_FIELD_WRITE_##kind(member, fieldKey)) return 0; \
    }

#define QOR_STAGE_FIELD_READ_REFERENCE(member, fieldKey) readNodeReferenceField(deserializer, fieldKey, member)
// found is the local declared by the block in QOR_STAGE_FIELD_READ.
#define QOR_STAGE_FIELD_READ_FLAG(member, fieldKey) \
    deserializer->readSingleBooleanVariable(fieldKey, found, member, nullptr)
#define QOR_STAGE_FIELD_READ_FLOAT(member, fieldKey) \
    deserializer->readSingleFloatVariable(fieldKey, found, member, nullptr)
// A failed read leaves the method at once; fields earlier in the list keep what was read.
#define QOR_STAGE_FIELD_READ(kind, member, Name, key, defaultValue) \
    { \
        static const String fieldKey(key); \
        /* The flag and float readers report the find; references read without it. */ \
        [[maybe_unused]] bool_t found = 0; \
        if (!QOR_STAGE_FIELD_READ_##kind(member, fieldKey)) return 0; \
    }

// Named references are re-pointed: new GUID, no object, dirty, input index kept.
#define QOR_STAGE_FIELD_REPLACE_REFERENCE(member) retarget(member, oldToNew);
#define QOR_STAGE_FIELD_REPLACE_FLAG(member)
#define QOR_STAGE_FIELD_REPLACE_FLOAT(member)
#define QOR_STAGE_FIELD_REPLACE(kind, member, Name, key, defaultValue) QOR_STAGE_FIELD_REPLACE_##kind(member)

#define QOR_STAGE_FIELD_ACCESSORS_REFERENCE(Class, member, Name) \
    const MaterialNodeReference& Class::get##Name() const { return member; } \
    MaterialNodeReference& Class::getMutable##Name() { return member; } \
    void Class::set##Name(const MaterialNodeReference& value) { member = value; }
// Defines the setter alone, since flag getters have names such as isEnabled or hasRadiateLight
// that cannot be formed from Name by one rule.
#define QOR_STAGE_FIELD_ACCESSORS_FLAG(Class, member, Name) void Class::set##Name(bool_t value) { member = value; }
#define QOR_STAGE_FIELD_ACCESSORS_FLOAT(Class, member, Name) \
    float Class::get##Name() const { return member; } \
    void Class::set##Name(float value) { member = value; }

namespace {
// Looks the GUID up once. With A mapped to B and B mapped to C, a reference to A ends at B, not C;
// a GUID that is not in the map leaves the reference unchanged.
void retarget(MaterialNodeReference& reference, HashMap<guid_t, guid_t>& oldToNew)
{
    // An unset reference stays unset, even if the map had an entry for the null GUID.
    if (isNullGUID(reference.getGUID())) return;
    auto found = oldToNew.find(reference.getGUID());
    // Passing no object drops the binding to the old node, so the reference has to be bound again
    // before use.
    if (found != oldToNew.end()) reference.refObject(nullptr, found->m_second);
}
} // namespace

// OPERATIONS is unused here. It is accepted so that one list row fits both this macro and the
// declaring one in the header.
#define QOR_DEFINE_MATERIAL_STAGE(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DEFINE_GRAPHICS_CLASS_LEVEL(Class, Base, classGUID, m_stageLevelReserved, FIELDS, QOR_STAGE_FIELD)

// MaterialStage derives from WObject and is not in QOR_MATERIAL_STAGES, so it needs its own line.
QOR_DEFINE_MATERIAL_STAGE(MaterialStage, WObject, QOR_IMATERIAL_STAGE_OPERATIONS, QOR_MATERIAL_STAGE_CLASS_GUID,
                          QOR_MATERIAL_STAGE_FIELDS)
QOR_MATERIAL_STAGES(QOR_DEFINE_MATERIAL_STAGE)

QOR_STAGE_FIELD_ACCESSORS_REFERENCE(MaterialStage, m_input, Input)
bool_t MaterialStage::isEnabled() const { return m_enabled; }
QOR_STAGE_FIELD_ACCESSORS_FLAG(MaterialStage, m_enabled, Enabled)
#define QOR_LIGHTING_ACCESSORS(kind, member, Name, key, defaultValue) \
    QOR_STAGE_FIELD_ACCESSORS_##kind(LightingMaterialStage, member, Name)
QOR_LIGHTING_STAGE_FIELDS(QOR_LIGHTING_ACCESSORS)
#undef QOR_LIGHTING_ACCESSORS
QOR_STAGE_FIELD_ACCESSORS_REFERENCE(EmissiveMaterialStage, m_mask, Mask)
bool_t EmissiveMaterialStage::hasFromEmission() const { return m_fromEmission; }
QOR_STAGE_FIELD_ACCESSORS_FLAG(EmissiveMaterialStage, m_fromEmission, FromEmission)
bool_t EmissiveMaterialStage::hasRadiateLight() const { return m_radiateLight; }
QOR_STAGE_FIELD_ACCESSORS_FLAG(EmissiveMaterialStage, m_radiateLight, RadiateLight)

} // namespace qor
