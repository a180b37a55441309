// The material node base and the value nodes, the leaves of a material graph. A value node holds one
// parameter as a uniform control: a static value, or the ID of the uniform that supplies it.
#ifndef QOR_GRAPHICS_MATERIAL_NODES_H
#define QOR_GRAPHICS_MATERIAL_NODES_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_graphicsClassLevel.h"
#include "qor_classGUIDs.h"
#include "qor_valueControls.h"
#include "qor_wrapper.h"

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(MaterialNodeBackwardsReserved, MaterialNode, IMaterialNode, MaterialNodeReserved)

// The base of every node: an object with identity, GUID and serialization, nothing of its own.
class MaterialNode : public WObject, public virtual IMaterialNode {
public:
    MaterialNode();
    ~MaterialNode() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IMATERIAL_NODE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const MaterialNode* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    MaterialNodeBackwardsReserved* m_materialNodeReserved;

private:
    MaterialNode(const MaterialNode&) = delete;
    MaterialNode& operator=(const MaterialNode&) = delete;
};

// The value nodes: (class, value type, operation list, class GUID). Each default static value is the
// type's default (0.0, zeros, identity matrices), with the uniform ID unbound.
#define QOR_VALUE_MATERIAL_NODES(X) \
    X(ScalarMaterialNode, float, QOR_ISCALAR_MATERIAL_NODE_OPERATIONS, QOR_SCALAR_MATERIAL_NODE_CLASS_GUID) \
    X(Vector2MaterialNode, Vector2<float>, QOR_IVECTOR2_MATERIAL_NODE_OPERATIONS, \
      QOR_VECTOR2_MATERIAL_NODE_CLASS_GUID) \
    X(Vector3MaterialNode, Vector3<float>, QOR_IVECTOR3_MATERIAL_NODE_OPERATIONS, \
      QOR_VECTOR3_MATERIAL_NODE_CLASS_GUID) \
    X(Vector4MaterialNode, Vector4<float>, QOR_IVECTOR4_MATERIAL_NODE_OPERATIONS, \
      QOR_VECTOR4_MATERIAL_NODE_CLASS_GUID) \
    X(Matrix3x3MaterialNode, Matrix3x3<float>, QOR_IMATRIX3X3_MATERIAL_NODE_OPERATIONS, \
      QOR_MATRIX3X3_MATERIAL_NODE_CLASS_GUID) \
    X(Matrix4x4MaterialNode, Matrix4x4<float>, QOR_IMATRIX4X4_MATERIAL_NODE_OPERATIONS, \
      QOR_MATRIX4X4_MATERIAL_NODE_CLASS_GUID) \
    X(ColorRGBMaterialNode, ColorRGB<float>, QOR_ICOLOR_RGB_MATERIAL_NODE_OPERATIONS, \
      QOR_COLOR_RGB_MATERIAL_NODE_CLASS_GUID) \
    X(ColorRGBAMaterialNode, ColorRGBA<float>, QOR_ICOLOR_RGBA_MATERIAL_NODE_OPERATIONS, \
      QOR_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID)

#define QOR_DECLARE_VALUE_MATERIAL_NODE(Name, ValueType, OPERATIONS, classGUID) \
    QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Name, MaterialNode, OPERATIONS, UniformControl<ValueType> m_value;, \
                                     m_valueNodeReserved)
QOR_VALUE_MATERIAL_NODES(QOR_DECLARE_VALUE_MATERIAL_NODE)
#undef QOR_DECLARE_VALUE_MATERIAL_NODE

} // namespace qor

#endif
