// The Vulkan device's 3D rendering layer: qor::VulkanCommandBuffer3D, with the layer objects every
// layer has (qor_vulkanLayerObjects.h: one descriptor set per draw here), and the draw records of 3D
// layers: qor::VulkanDraw3DCommand with the model matrix the submission pushes, and its one kind,
// qor::VulkanDraw3DVertexBufferCommand (ID 1), an indexed draw with its material, buffers and bones.
// The device's 3D operations are in qor_vulkanDevice3D.cpp.
#ifndef QOR_LIB_VULKAN_VULKAN_LAYER_3D_H
#define QOR_LIB_VULKAN_VULKAN_LAYER_3D_H

#include "qor_classGUIDs.h"
#include "qor_deviceDrawCommands.h"
#include "qor_graphicsWrappers.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanLayerObjects.h"
#include "qor_vulkanObjectIdentity.h"

namespace qor {
class VulkanDraw3DCommand;
class VulkanDraw3DVertexBufferCommand;
} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw3DCommand, "VulkanDraw3DCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw3DVertexBufferCommand, "VulkanDraw3DVertexBufferCommand")

namespace qor {

class VulkanCommandBuffer3D : public WDeviceCommandBuffer3D, public VulkanLayerObjects {
public:
    VulkanCommandBuffer3D();
    ~VulkanCommandBuffer3D() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

    // Frees what the device made for the layer (only with a device): the environment buffers, the
    // secondary command buffer and the descriptor pool with its sets. m_descriptorSetsCount counts
    // the vertex-buffer draws.
    void release_This();

private:
    VulkanCommandBuffer3D(const VulkanCommandBuffer3D&) = delete;
    VulkanCommandBuffer3D& operator=(const VulkanCommandBuffer3D&) = delete;
};

class VulkanDraw3DCommand : public DeviceDraw3DCommand {
public:
    VulkanDraw3DCommand() : m_hasTransformMatrix(0) {}

    static const guid_t& getClassGUIDStatic() { return QOR_VULKAN_DRAW_3D_COMMAND_CLASS_GUID; }
    const String& getClassName() const override;
    const guid_t& getClassGUID() const override { return getClassGUIDStatic(); }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == getClassGUIDStatic() || DeviceDraw3DCommand::findClassGUID(guid);
    }

    // Whether the submission pushes m_transformMatrix, the model matrix of the draw.
    uint8_t m_hasTransformMatrix;
    Matrix4x4<float> m_transformMatrix;
};

class VulkanDraw3DVertexBufferCommand : public VulkanDraw3DCommand {
public:
    VulkanDraw3DVertexBufferCommand();
    ~VulkanDraw3DVertexBufferCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return DEVICE_DRAW_3D_COMMAND_VERTEX_BUFFER; }

    // The getter adds a reference for the caller with addRef set; the setter takes the new
    // attribute's reference before dropping the old one.
    virtual IMaterialGraphicsAttribute* getMaterialGraphicsAttribute(bool_t addRef) const;
    virtual void setMaterialGraphicsAttribute(IMaterialGraphicsAttribute* attribute);
    // Counted references, taken the same way.
    void setBuffers(IDeviceVertexBuffer* vertexBuffer, IDeviceIndexBuffer* indexBuffer,
                    IDeviceStorageBuffer* storageBuffer);

    IMaterialGraphicsAttribute* m_materialGraphicsAttribute;
    IDeviceVertexBuffer* m_vertexBuffer;
    IDeviceIndexBuffer* m_indexBuffer;
    uint32_t m_firstIndex;
    uint32_t m_indexCount;
    IDeviceStorageBuffer* m_storageBuffer;

private:
    VulkanDraw3DVertexBufferCommand(const VulkanDraw3DVertexBufferCommand&) = delete;
    VulkanDraw3DVertexBufferCommand& operator=(const VulkanDraw3DVertexBufferCommand&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanCommandBuffer3D, "VulkanCommandBuffer3D")

#endif
