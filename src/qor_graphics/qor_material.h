// qor::Material: a resource holding a graph of material nodes keyed by node GUID, up to five stages
// naming the nodes that feed them, a discard-alpha threshold, and optionally a vertex layout and a
// uniform buffer descriptor. References name nodes by GUID; relocation binds them to the nodes of
// the material's own map and lists its image-texture nodes. qor::DeviceMaterial is the handle in
// which a device keeps what it built of a material.
#ifndef QOR_GRAPHICS_MATERIAL_H
#define QOR_GRAPHICS_MATERIAL_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_deviceHandle.h"
#include "qor_ownedPart.h"
#include "qor_resourceWrappers.h"

namespace qor {

// The owned parts in file order: (interface, accessor name, key).
#define QOR_MATERIAL_STAGE_PARTS(X) \
    X(IDisplacementMaterialStage, DisplacementStage, "displacementStage") \
    X(IBaseColorMaterialStage, BaseColorStage, "baseColorStage") \
    X(ILightingMaterialStage, LightingStage, "lightingStage") \
    X(IOpacityMaterialStage, OpacityStage, "opacityStage") \
    X(IEmissiveMaterialStage, EmissiveStage, "emissiveStage")
#define QOR_MATERIAL_TRAILING_PARTS(X) \
    X(IVertexAttributesLayout, VertexAttributesLayout, "vertexAttributesLayout") \
    X(IUniformBufferDescriptor, UniformBufferDescriptor, "uniformBufferDescriptor")

QOR_DECLARE_BACKWARDS_RESERVED_OF(MaterialBackwardsReserved, Material, IMaterial, MaterialReserved)

class Material : public WResource, public virtual IMaterial {
public:
    Material();
    ~Material() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IMATERIAL_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Material* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Binds reference to the node of its GUID in nodeMap (GUID and input index kept) and, for operator
    // and function nodes, their inputs depth first. A node is descended into once, so cyclic graphs
    // and deep chains end; GUIDs missing from the map stay unbound without a message.
    static void relocateExpressionNodeObjects(IHashMapOfObjects<guid_t>* nodeMap, ObjectInputGUIDReference& reference);

#define QOR_MATERIAL_PART_MEMBER(Interface, Name, key) OwnedPart<Interface> m_##Name;
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_MEMBER)
    float m_discardAlphaThreshold;
    OwnedPart<IHashMapOfObjects<guid_t> > m_nodes;
    QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_MEMBER)
#undef QOR_MATERIAL_PART_MEMBER
    // Rebuilt by relocation only; never copied or written.
    OwnedPart<IListOfObjects> m_nodesWithTextures;
    MaterialBackwardsReserved* m_materialReserved;

private:
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;
};

// The device handle of a material: the device and the source material, which it keeps alive as long
// as the device's material lives.
#define QOR_DEVICE_MATERIAL_FIELDS(X, C) \
    QOR_HANDLE_DEVICE_FIELD(X, C) \
    X(C, COUNTED, m_systemResource, SystemResource, IMaterial, )
#define QOR_DEVICE_MATERIAL_HANDLE(X) \
    X(DeviceMaterial, WObject, QOR_IDEVICE_MATERIAL_OPERATIONS, QOR_DEVICE_MATERIAL_CLASS_GUID, \
      QOR_DEVICE_MATERIAL_FIELDS)
QOR_DEVICE_MATERIAL_HANDLE(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
