// qor::VulkanBuffer: one device-local VkBuffer with a memory block of its own from the device's pool,
// of a usage fixed at creation. It is never mapped: every write copies into a host-visible staging
// buffer and records the copy into the device's upload command buffer, which the next frame runs.
// Made by VulkanGraphicsDevice::createBuffer; held by the typed device buffers and the 2D command
// buffers. Its class GUID is the device's: it has none of its own.
#ifndef QOR_LIB_VULKAN_VULKAN_BUFFER_H
#define QOR_LIB_VULKAN_VULKAN_BUFFER_H

#include "qor_vulkanHandles.h"
#include "qor_vulkanObjectIdentity.h"
#include "qor_wrapper.h"

namespace qor {

class VulkanGraphicsDevice;

class VulkanBuffer : public WObject {
public:
    VulkanBuffer();
    ~VulkanBuffer() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

    // Releases the device buffer and its block; the buffer is empty afterwards.
    virtual void clearDeviceResources();
    // Exactly size bytes of undefined content; the old content is lost. Resizing to 0 empties the
    // buffer (Vulkan has no buffer of size 0).
    virtual bool_t resize(size_t size);
    // Copies size bytes of data to offset, as the GPU sees it from the device's next frame. A write
    // of 0 bytes records nothing and succeeds.
    virtual bool_t writeWithStagingBuffer(size_t offset, size_t size, void* data);

    // The device, with one reference, and the creation flags.
    void setCreation(VulkanGraphicsDevice* device, VkBufferUsageFlags usage, VkMemoryPropertyFlags memoryProperties);

    void init_This();
    void release_This();

    VkBuffer m_vkBuffer;
    VkDeviceMemory m_vkMemory;
    VkDeviceSize m_vkSize;
    VkBufferUsageFlags m_usageFlags;
    VkMemoryPropertyFlags m_memoryProperties;
    // Counted.
    VulkanGraphicsDevice* m_graphicsDevice;

private:
    void releaseDeviceResources();

    VulkanBuffer(const VulkanBuffer&) = delete;
    VulkanBuffer& operator=(const VulkanBuffer&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanBuffer, "VulkanBuffer")

#endif
