/*
 * Manages the references held by a 3D layer and its draw records. A record shares ownership of its
 * material attribute and buffers: the setters go through setCounted, and the destructor drops the
 * references by setting null. The layer itself leaves its cleanup to the shared layer objects,
 * passing them the device.
 */
#include "qor_vulkanLayer3D.h"

#include "qor_vulkanDevice.h"

namespace qor {

namespace {

// Taking the new reference first matters when both are the same object: a count of 1 goes to 2 and
// back to 1, whereas releasing first could destroy it. Null is allowed on either side, and a null
// value empties the slot.
template <class Counted>
void setCounted(Counted*& slot, Counted* value)
{
    if (value != nullptr) value->addRef();
    if (slot != nullptr) slot->release();
    slot = value;
}

} // namespace

// ---- the layer

VulkanCommandBuffer3D::VulkanCommandBuffer3D() { initObjectInterface(); }

VulkanCommandBuffer3D::~VulkanCommandBuffer3D() { VulkanCommandBuffer3D::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanCommandBuffer3D, WDeviceCommandBuffer3D, QOR_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID)

void VulkanCommandBuffer3D::release_This()
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
    if (device == nullptr) return;
    // Both calls null what they free, so running this again before the destructor does is
    // harmless.
    releaseEnvironment();
    releaseLayerRecording(*device);
}

// ---- the draw records

const String& VulkanDraw3DCommand::getClassName() const
{
    return qor_getNameAssociatedToType<VulkanDraw3DCommand>(nullptr);
}

VulkanDraw3DVertexBufferCommand::VulkanDraw3DVertexBufferCommand()
    : m_materialGraphicsAttribute(nullptr), m_vertexBuffer(nullptr), m_indexBuffer(nullptr), m_firstIndex(0),
      m_indexCount(0), m_storageBuffer(nullptr)
{
}

VulkanDraw3DVertexBufferCommand::~VulkanDraw3DVertexBufferCommand()
{
    setMaterialGraphicsAttribute(nullptr);
    setBuffers(nullptr, nullptr, nullptr);
}

const String& VulkanDraw3DVertexBufferCommand::getClassName() const
{
    return qor_getNameAssociatedToType<VulkanDraw3DVertexBufferCommand>(nullptr);
}

IMaterialGraphicsAttribute* VulkanDraw3DVertexBufferCommand::getMaterialGraphicsAttribute(bool_t addRef) const
{
    // Without addRef the pointer is borrowed and lasts only as long as the record or another owner
    // holds it.
    if (m_materialGraphicsAttribute == nullptr || !addRef) return m_materialGraphicsAttribute;
    return dynamic_cast<IMaterialGraphicsAttribute*>(m_materialGraphicsAttribute->addRef());
}

void VulkanDraw3DVertexBufferCommand::setMaterialGraphicsAttribute(IMaterialGraphicsAttribute* attribute)
{
    setCounted(m_materialGraphicsAttribute, attribute);
}

void VulkanDraw3DVertexBufferCommand::setBuffers(IDeviceVertexBuffer* vertexBuffer, IDeviceIndexBuffer* indexBuffer,
                                                 IDeviceStorageBuffer* storageBuffer)
{
    setCounted(m_vertexBuffer, vertexBuffer);
    setCounted(m_indexBuffer, indexBuffer);
    setCounted(m_storageBuffer, storageBuffer);
}

} // namespace qor
