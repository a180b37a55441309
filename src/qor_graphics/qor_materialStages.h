// The stages of a material: each names, by node GUID, the node that feeds it and says whether it is
// enabled; the lighting stage names eight more nodes and carries two factors, the emissive stage a
// mask and two flags. A stage never owns a node: the material binds its references.
#ifndef QOR_GRAPHICS_MATERIAL_STAGES_H
#define QOR_GRAPHICS_MATERIAL_STAGES_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_graphicsClassLevel.h"
#include "qor_classGUIDs.h"
#include "qor_wrapper.h"

namespace qor {

typedef ExpressionNodeReference<IMaterialNode> MaterialNodeReference;

// Fields of a stage level, in declaration (and file) order: (kind, member, accessor name, key,
// default). REFERENCE fields start empty; FLAG fields are attributes of the first text pass, the
// others elements of the second.
#define QOR_MATERIAL_STAGE_FIELDS(X) \
    X(REFERENCE, m_input, Input, "input", ) \
    X(FLAG, m_enabled, Enabled, "enabled", 0)
#define QOR_NO_STAGE_FIELDS(X)
#define QOR_LIGHTING_STAGE_FIELDS(X) \
    X(REFERENCE, m_ambient, Ambient, "ambient", ) \
    X(REFERENCE, m_diffuse, Diffuse, "diffuse", ) \
    X(REFERENCE, m_specular, Specular, "specular", ) \
    X(REFERENCE, m_metallic, Metallic, "metallic", ) \
    X(REFERENCE, m_roughness, Roughness, "roughness", ) \
    X(FLOAT, m_shininess, Shininess, "shininess", 15.0f) \
    X(FLOAT, m_strength, Strength, "strength", 1.0f) \
    X(REFERENCE, m_normalMap, NormalMap, "normalMap", ) \
    X(REFERENCE, m_heightMap, HeightMap, "heightMap", ) \
    X(REFERENCE, m_lightMap, LightMap, "lightMap", )
#define QOR_EMISSIVE_STAGE_FIELDS(X) \
    X(REFERENCE, m_mask, Mask, "mask", ) \
    X(FLAG, m_fromEmission, FromEmission, "fromEmission", 0) \
    X(FLAG, m_radiateLight, RadiateLight, "radiateLight", 0)

#define QOR_STAGE_FIELD_TYPE_REFERENCE MaterialNodeReference
#define QOR_STAGE_FIELD_TYPE_FLAG bool_t
#define QOR_STAGE_FIELD_TYPE_FLOAT float
#define QOR_STAGE_FIELD_MEMBER(kind, member, Name, key, defaultValue) QOR_STAGE_FIELD_TYPE_##kind member;

// (class, base, operation list, class GUID, fields); the base stage comes first.
#define QOR_MATERIAL_STAGES(X) \
    X(DisplacementMaterialStage, MaterialStage, QOR_IDISPLACEMENT_MATERIAL_STAGE_OPERATIONS, \
      QOR_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID, QOR_NO_STAGE_FIELDS) \
    X(BaseColorMaterialStage, MaterialStage, QOR_IBASE_COLOR_MATERIAL_STAGE_OPERATIONS, \
      QOR_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID, QOR_NO_STAGE_FIELDS) \
    X(LightingMaterialStage, MaterialStage, QOR_ILIGHTING_MATERIAL_STAGE_OPERATIONS, \
      QOR_LIGHTING_MATERIAL_STAGE_CLASS_GUID, QOR_LIGHTING_STAGE_FIELDS) \
    X(OpacityMaterialStage, MaterialStage, QOR_IOPACITY_MATERIAL_STAGE_OPERATIONS, \
      QOR_OPACITY_MATERIAL_STAGE_CLASS_GUID, QOR_NO_STAGE_FIELDS) \
    X(EmissiveMaterialStage, MaterialStage, QOR_IEMISSIVE_MATERIAL_STAGE_OPERATIONS, \
      QOR_EMISSIVE_MATERIAL_STAGE_CLASS_GUID, QOR_EMISSIVE_STAGE_FIELDS)

#define QOR_DECLARE_MATERIAL_STAGE(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Class, Base, OPERATIONS, FIELDS(QOR_STAGE_FIELD_MEMBER), m_stageLevelReserved)

QOR_DECLARE_MATERIAL_STAGE(MaterialStage, WObject, QOR_IMATERIAL_STAGE_OPERATIONS, QOR_MATERIAL_STAGE_CLASS_GUID,
                           QOR_MATERIAL_STAGE_FIELDS)
QOR_MATERIAL_STAGES(QOR_DECLARE_MATERIAL_STAGE)

} // namespace qor

#endif
