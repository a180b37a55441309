/*
 * Implements how the buffer classes own and give up their GPU storage. The holder forwards clears
 * and writes to its one counted VulkanBuffer, and a macro run over the kinds defines each class's
 * construction and teardown. Teardown asks the device to delete first, because that clears through
 * m_buffer, and drops the VulkanBuffer after it.
 */
#include "qor_vulkanDeviceBuffers.h"

#include "qor_countedReference.h"

namespace qor {

VulkanBufferHolder::~VulkanBufferHolder() { setBuffer(nullptr); }

void VulkanBufferHolder::clearDeviceResources()
{
    if (m_buffer != nullptr) m_buffer->clearDeviceResources();
}

bool_t VulkanBufferHolder::writeWithStagingBuffer(size_t offset, size_t size, void* data)
{
    return m_buffer != nullptr ? m_buffer->writeWithStagingBuffer(offset, size, data) : 0;
}

void VulkanBufferHolder::setBuffer(VulkanBuffer* buffer)
{
    // Null is a valid argument and just drops the old reference.
    if (m_buffer != nullptr) m_buffer->release();
    m_buffer = buffer;
}

// The destructor names its class in the release_This call, so exactly this class's version runs.
#define QOR_DEFINE_VULKAN_DEVICE_BUFFER(Kind, Name, classGUID, usage, word) \
    Vulkan##Kind::Vulkan##Kind() { initObjectInterface(); } \
    Vulkan##Kind::~Vulkan##Kind() { Vulkan##Kind::release_This(); } \
    QOR_DEFINE_VULKAN_OBJECT_IDENTITY(Vulkan##Kind, W##Name, classGUID) \
    void Vulkan##Kind::release_This() \
    { \
        IGraphicsDevice* device = getDevice(0); \
        if (device != nullptr) device->delete##Name(dynamic_cast<I##Name*>(getTLIObject())); \
        setBuffer(nullptr); \
    }
QOR_VULKAN_DEVICE_BUFFER_KINDS(QOR_DEFINE_VULKAN_DEVICE_BUFFER)
#undef QOR_DEFINE_VULKAN_DEVICE_BUFFER

uint32_t VulkanIndexBuffer::getNumOfIndices() { return static_cast<uint32_t>(getVkSize()) / 4; }

VulkanPathBuffer::VulkanPathBuffer() { initObjectInterface(); }

VulkanPathBuffer::~VulkanPathBuffer() { VulkanPathBuffer::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanPathBuffer, WDevicePathBuffer, QOR_VULKAN_PATH_BUFFER_CLASS_GUID)

void VulkanPathBuffer::release_This()
{
    // Without a device there is nobody to tell.
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDevicePathBuffer(this);
}

} // namespace qor
