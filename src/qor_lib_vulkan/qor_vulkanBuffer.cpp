/*
 * Makes, refills and frees one Vulkan buffer and its memory. setCreation must come first, as
 * resize needs the device and the flags it stores; resize then makes the buffer, and
 * writeWithStagingBuffer fills it through the device's upload command buffer. m_vkSize ties these
 * together: it is 0 while no buffer exists, and writes are checked against it.
 */
#include "qor_vulkanBuffer.h"

#include "qor_vulkanDevice.h"

#include <cstring>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

const char* const WRITE_SIGNATURE = "virtual bool_t qor::VulkanBuffer::writeWithStagingBuffer(size_t, size_t, void*)";

} // namespace

// The device is nulled here and not in init_This, which clearDeviceResources also runs and which
// must not drop a counted reference.
VulkanBuffer::VulkanBuffer() : m_graphicsDevice(nullptr)
{
    initObjectInterface();
    VulkanBuffer::init_This();
}

VulkanBuffer::~VulkanBuffer() { VulkanBuffer::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanBuffer, WObject, QOR_VULKAN_GRAPHICS_DEVICE_CLASS_GUID)

void VulkanBuffer::init_This()
{
    m_vkBuffer = VK_NULL_HANDLE;
    m_vkMemory = VK_NULL_HANDLE;
    m_vkSize = 0;
    m_usageFlags = 0;
    m_memoryProperties = 0;
}

void VulkanBuffer::release_This()
{
    // The buffer and its memory go back through the device, so they are given up before the
    // reference to it.
    releaseDeviceResources();
    if (m_graphicsDevice != nullptr) m_graphicsDevice->release();
    m_graphicsDevice = nullptr;
}

void VulkanBuffer::setCreation(VulkanGraphicsDevice* device, VkBufferUsageFlags usage,
                               VkMemoryPropertyFlags memoryProperties)
{
    // The new reference is taken before the old one is dropped, so setting the same device again
    // cannot free it in between.
    if (device != nullptr) device->addRef();
    if (m_graphicsDevice != nullptr) m_graphicsDevice->release();
    m_graphicsDevice = device;
    m_usageFlags = usage;
    m_memoryProperties = memoryProperties;
}

void VulkanBuffer::releaseDeviceResources()
{
    if (m_graphicsDevice == nullptr) return;
    // A copy or a recorded draw of this frame may still name the buffer: it goes after the frame.
    m_graphicsDevice->destroyAfterFrame(m_vkBuffer, m_vkMemory);
    m_vkBuffer = VK_NULL_HANDLE;
    m_vkMemory = VK_NULL_HANDLE;
    m_vkSize = 0;
}

void VulkanBuffer::clearDeviceResources()
{
    releaseDeviceResources();
    // This also resets the usage and memory flags, so setCreation has to supply them again before
    // the next resize.
    init_This();
}

bool_t VulkanBuffer::resize(size_t size)
{
    if (m_graphicsDevice == nullptr) return 0;
    if (size == m_vkSize) return 1;
    releaseDeviceResources();
    if (size == 0) return 1;
    VulkanGraphicsDevice* device = m_graphicsDevice;
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = size;
    // The transfer bit is added to every usage, since writes arrive as a copy from a staging
    // buffer.
    info.usage = m_usageFlags | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    if (qor_lib_vkCreateBuffer(device->m_device, &info, nullptr, &m_vkBuffer) != VK_SUCCESS) {
        m_vkBuffer = VK_NULL_HANDLE;
        return 0;
    }
    VkMemoryRequirements requirements = {};
    qor_lib_vkGetBufferMemoryRequirements(device->m_device, m_vkBuffer, &requirements);
    uint32_t type = 0;
    if (device->memoryTypeFromProperties(requirements.memoryTypeBits, m_memoryProperties, type))
        m_vkMemory = device->allocateDeviceMemory(requirements.size, type);
    // This covers three failures: no fitting memory type, no memory, and a failed bind. The buffer
    // is destroyed at once, as no command can name it yet, and m_vkSize is still 0, so a retry
    // with the same size is not taken for done.
    if (m_vkMemory == VK_NULL_HANDLE ||
        qor_lib_vkBindBufferMemory(device->m_device, m_vkBuffer, m_vkMemory, 0) != VK_SUCCESS) {
        qor_lib_vkDestroyBuffer(device->m_device, m_vkBuffer, nullptr);
        if (m_vkMemory != VK_NULL_HANDLE) device->freeDeviceMemory(m_vkMemory);
        m_vkBuffer = VK_NULL_HANDLE;
        m_vkMemory = VK_NULL_HANDLE;
        return 0;
    }
    m_vkSize = size;
    return 1;
}

bool_t VulkanBuffer::writeWithStagingBuffer(size_t offset, size_t size, void* data)
{
    // The second comparison catches a sum that wraps. In a 64-byte buffer, offset 48 with size 32
    // gives 80 and is refused by the first; offset 16 with a size 8 short of the wrap gives 8,
    // which is below 16.
    if (data == nullptr || m_graphicsDevice == nullptr || offset + size > m_vkSize || offset + size < offset) return 0;
    if (size == 0) return 1;
    VkBuffer staging = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    if (!m_graphicsDevice->createStagingBuffer(size, staging, memory, WRITE_SIGNATURE)) return 0;
    void* mapped = nullptr;
    const VkResult result = qor_lib_vkMapMemory(m_graphicsDevice->m_device, memory, 0, VK_WHOLE_SIZE, 0, &mapped);
    if (result != VK_SUCCESS) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", WRITE_SIGNATURE, "vkMapMemory failed with error:0x%X",
                     static_cast<unsigned int>(result));
        m_graphicsDevice->destroyStagingBuffer(staging, memory);
        return 0;
    }
    std::memcpy(mapped, data, size);
    qor_lib_vkUnmapMemory(m_graphicsDevice->m_device, memory);
    VkCommandBuffer upload = m_graphicsDevice->getUploadCommandBuffer(WRITE_SIGNATURE);
    if (upload == VK_NULL_HANDLE) {
        m_graphicsDevice->destroyStagingBuffer(staging, memory);
        return 0;
    }
    m_graphicsDevice->recordUploadBarrier(m_vkBuffer);
    VkBufferCopy region = {0, offset, size};
    qor_lib_vkCmdCopyBuffer(upload, staging, m_vkBuffer, 1, &region);
    // The copy is only recorded so far, so the staging buffer must outlive this call: the device's
    // pending list takes it over. The failure paths above destroy it themselves.
    m_graphicsDevice->m_pendingStagingBuffers.pushBack(Pair<VkBuffer, VkDeviceMemory>(staging, memory));
    return 1;
}

} // namespace qor
