// Operation lists of the material interfaces: the material nodes (value, texture, operator and
// function nodes), the material stages, the material and the device-side material. Declared by the
// table of qor_api_graphics.h.
#ifndef QOR_API_GRAPHICS_MATERIALS_H
#define QOR_API_GRAPHICS_MATERIALS_H

#include "qor_api_graphicsTypes.h"

// The list holds only the companion, with no identifier: a material keeps its nodes in a map keyed
// by guid_t, so the key is found there.
#define QOR_IMATERIAL_NODE_OPERATIONS(X) X(qor::MaterialNodeReserved*, getMaterialNodeReserved, (), (), const)

// A value node: one uniform control of its value type.
#define QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, ValueType, Name) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::UniformControl<ValueType>, Value) \
    X(qor::Name##Reserved*, get##Name##Reserved, (), (), const)

// The name is pasted into both the companion's type and its getter: ScalarMaterialNode gives
// getScalarMaterialNodeReserved, returning a qor::ScalarMaterialNodeReserved pointer. It must
// therefore match an existing type exactly.
#define QOR_ISCALAR_MATERIAL_NODE_OPERATIONS(X) QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, float, ScalarMaterialNode)
// The value type becomes the argument of UniformControl. A type with a comma outside parentheses
// couldn't be passed here, as the preprocessor would split it in two.
#define QOR_IVECTOR2_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::Vector2<float>, Vector2MaterialNode)
#define QOR_IVECTOR3_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::Vector3<float>, Vector3MaterialNode)
#define QOR_IVECTOR4_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::Vector4<float>, Vector4MaterialNode)
// The whole matrix is one uniform control, so its nine elements are set together rather than row
// by row.
#define QOR_IMATRIX3X3_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::Matrix3x3<float>, Matrix3x3MaterialNode)
#define QOR_IMATRIX4X4_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::Matrix4x4<float>, Matrix4x4MaterialNode)
// Has three float components like a Vector3, but remains a kind of node of its own, with its own
// value type and companion, so the two can't be exchanged.
#define QOR_ICOLOR_RGB_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::ColorRGB<float>, ColorRGBMaterialNode)
#define QOR_ICOLOR_RGBA_MATERIAL_NODE_OPERATIONS(X) \
    QOR_VALUE_MATERIAL_NODE_OPERATIONS(X, qor::ColorRGBA<float>, ColorRGBAMaterialNode)

// The texture coordinates of a texture node: index, unit, and the source rect of type SrcRectType
// with its use flag.
#define QOR_TEXTURE_NODE_COORDINATE_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, TexCoordIndex) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasTexCoordInPixels, TexCoordInPixels)
// The rect type is a parameter because its source differs: pattern and shader nodes pass a uniform
// control, the image node an attribute control. The flag is separate from the rect, so a rect can
// stay set while it is not in use.
#define QOR_TEXTURE_NODE_SOURCE_RECT_OPERATIONS(X, SrcRectType) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, SrcRectType, SrcRect) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasUseSrcRect, UseSrcRect)
// The placement of a texture node: transform, coordinate space and extension beyond its edges.
#define QOR_TEXTURE_NODE_PLACEMENT_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::UniformControl<qor::Matrix3x3<float> >, Transform) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasAbsoluteCoords, AbsoluteCoords) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::ExtendEnum, Extend)

// Shared by the shader, operator and function nodes. The inputs are references by GUID, so a node
// copied under a new GUID needs the references to it updated as well.
#define QOR_NODE_INPUTS_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ObjectInputGUIDReference>, Inputs)

// Holds what linear and radial patterns have in common, above all the color stops; their own lists
// add only the geometry. The space in "> >" keeps the two brackets from being read as a shift by
// compilers older than C++11.
#define QOR_IPATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS(X) \
    QOR_TEXTURE_NODE_COORDINATE_OPERATIONS(X) \
    QOR_TEXTURE_NODE_SOURCE_RECT_OPERATIONS(X, qor::UniformControl<qor::Rect<float> >) \
    QOR_TEXTURE_NODE_PLACEMENT_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ColorRGBAStop<float> >, ColorStops) \
    X(qor::PatternTexture2DMaterialNodeReserved*, getPatternTexture2DMaterialNodeReserved, (), (), const)

// The end points are plain vectors, not uniform controls as the transform of a pattern is.
#define QOR_ILINEAR_PATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Vector2<float>, StartPoint) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Vector2<float>, EndPoint) \
    X(qor::LinearPatternTexture2DMaterialNodeReserved*, getLinearPatternTexture2DMaterialNodeReserved, (), (), const)

// The gradient runs between two circles instead of two points; a start circle of radius zero makes
// it begin at a single point.
#define QOR_IRADIAL_PATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Circle<float>, StartCircle) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Circle<float>, EndCircle) \
    X(qor::RadialPatternTexture2DMaterialNodeReserved*, getRadialPatternTexture2DMaterialNodeReserved, (), (), const)

// The texture comes from code and not from an image, so there is no image to take a size from and
// TextureSize has to be given. ShaderCode and MainFunction are separate strings: renaming the
// function in the code means changing both.
#define QOR_ISHADER_PROGRAM_TEXTURE2D_MATERIAL_NODE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<float>, TextureSize) \
    QOR_TEXTURE_NODE_COORDINATE_OPERATIONS(X) \
    QOR_TEXTURE_NODE_SOURCE_RECT_OPERATIONS(X, qor::UniformControl<qor::Rect<float> >) \
    QOR_TEXTURE_NODE_PLACEMENT_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, ShaderCode) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, MainFunction) \
    QOR_NODE_INPUTS_OPERATIONS(X) \
    X(qor::ShaderProgramTexture2DMaterialNodeReserved*, getShaderProgramTexture2DMaterialNodeReserved, (), (), const)

// The image node takes its source rect from the element's attribute slots, not from a uniform.
#define QOR_IIMAGE_TEXTURE2D_MATERIAL_NODE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::AttributeControl<qor::ObjectGUIDReference>, Texture) \
    QOR_TEXTURE_NODE_COORDINATE_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::AttributeControl<unsigned int>, SubImageID) \
    QOR_TEXTURE_NODE_SOURCE_RECT_OPERATIONS(X, qor::AttributeControl<qor::Rect<float> >) \
    QOR_TEXTURE_NODE_PLACEMENT_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::FilteringEnum, Filtering) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::SamplingEnum, Sampling) \
    X(qor::ImageTexture2DMaterialNodeReserved*, getImageTexture2DMaterialNodeReserved, (), (), const)

// The operation is chosen by an enum value, so the set of operators is fixed when the program is
// compiled.
#define QOR_IOPERATOR_MATERIAL_NODE_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::OperatorEnum, Operator) \
    QOR_NODE_INPUTS_OPERATIONS(X) \
    X(qor::OperatorMaterialNodeReserved*, getOperatorMaterialNodeReserved, (), (), const)

// Unlike the operator node, this one picks its function by a string, so the compiler can't catch a
// misspelt name.
#define QOR_IFUNCTION_MATERIAL_NODE_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, FunctionName) \
    QOR_NODE_INPUTS_OPERATIONS(X) \
    X(qor::FunctionMaterialNodeReserved*, getFunctionMaterialNodeReserved, (), (), const)

// ---- stages: each names the node that feeds it

#define QOR_STAGE_INPUT_OPERATIONS(X, Name) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ExpressionNodeReference<qor::IMaterialNode>, Name)

// The enabled flag is separate from the input, so a stage can be switched off and on again without
// losing its node.
#define QOR_IMATERIAL_STAGE_OPERATIONS(X) \
    QOR_STAGE_INPUT_OPERATIONS(X, Input) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEnabled, Enabled) \
    X(qor::MaterialStageReserved*, getMaterialStageReserved, (), (), const)

// Adds only its companion, as the base color and opacity stages do; the node that feeds it is the
// Input of the general stage list.
#define QOR_IDISPLACEMENT_MATERIAL_STAGE_OPERATIONS(X) \
    X(qor::DisplacementMaterialStageReserved*, getDisplacementMaterialStageReserved, (), (), const)
#define QOR_IBASE_COLOR_MATERIAL_STAGE_OPERATIONS(X) \
    X(qor::BaseColorMaterialStageReserved*, getBaseColorMaterialStageReserved, (), (), const)
#define QOR_IOPACITY_MATERIAL_STAGE_OPERATIONS(X) \
    X(qor::OpacityMaterialStageReserved*, getOpacityMaterialStageReserved, (), (), const)

// Shininess and Strength are plain floats, while the other properties are node references. These
// two therefore hold one value for the whole material and can't vary with a texture as Diffuse or
// Roughness can.
#define QOR_ILIGHTING_MATERIAL_STAGE_OPERATIONS(X) \
    QOR_STAGE_INPUT_OPERATIONS(X, Ambient) \
    QOR_STAGE_INPUT_OPERATIONS(X, Diffuse) \
    QOR_STAGE_INPUT_OPERATIONS(X, Specular) \
    QOR_STAGE_INPUT_OPERATIONS(X, Metallic) \
    QOR_STAGE_INPUT_OPERATIONS(X, Roughness) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, float, Shininess) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, float, Strength) \
    QOR_STAGE_INPUT_OPERATIONS(X, NormalMap) \
    QOR_STAGE_INPUT_OPERATIONS(X, HeightMap) \
    QOR_STAGE_INPUT_OPERATIONS(X, LightMap) \
    X(qor::LightingMaterialStageReserved*, getLightingMaterialStageReserved, (), (), const)

// The mask is a second node reference beside the general Input. The two flags are independent of
// each other, which allows four combinations.
#define QOR_IEMISSIVE_MATERIAL_STAGE_OPERATIONS(X) \
    QOR_STAGE_INPUT_OPERATIONS(X, Mask) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasFromEmission, FromEmission) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasRadiateLight, RadiateLight) \
    X(qor::EmissiveMaterialStageReserved*, getEmissiveMaterialStageReserved, (), (), const)

// ---- the material (after qor::IResource's) and its device-side form

// Two getMaterialNodesWithTextures, in two slots: the plain one after relocateMaterialNodes, the
// one with the reference flag before the companion.
#define QOR_IMATERIAL_OPERATIONS(X) \
    X(void, relocateMaterialNodes, (), (), ) \
    X(qor::IListOfObjects*, getMaterialNodesWithTextures, (), (), const) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IDisplacementMaterialStage, DisplacementStage) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IBaseColorMaterialStage, BaseColorStage) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::ILightingMaterialStage, LightingStage) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IOpacityMaterialStage, OpacityStage) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IEmissiveMaterialStage, EmissiveStage) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, float, DiscardAlphaThreshold) \
    X(qor::IHashMapOfObjects<guid_t>*, getNodes, (), (), const) \
    X(qor::IHashMapOfObjects<guid_t>*, getMutableNodes, (bool_t addRef), (addRef), ) \
    X(void, setNodesItems, (const qor::IHashMapOfObjects<guid_t>* nodes, bool_t clone), (nodes, clone), ) \
    X(void, clearNodes, (), (), ) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IVertexAttributesLayout, VertexAttributesLayout) \
    QOR_GRAPHICS_PART_OPERATIONS(X, qor::IUniformBufferDescriptor, UniformBufferDescriptor) \
    X(qor::IListOfObjects*, getMaterialNodesWithTextures, (bool_t addRef), (addRef), const) \
    X(qor::MaterialReserved*, getMaterialReserved, (), (), const)

// The device form keeps a link to the IMaterial it was made from as well as to its device. Both
// create and update in the device list take that material together with a map of objects.
#define QOR_IDEVICE_MATERIAL_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    QOR_GRAPHICS_SYSTEM_RESOURCE_OPERATIONS(X, qor::IMaterial) \
    X(qor::DeviceMaterialReserved*, getDeviceMaterialReserved, (), (), const)

#endif
