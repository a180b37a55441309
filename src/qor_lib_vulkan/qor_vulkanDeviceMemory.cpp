/*
 * Hands out device memory from a pool and builds staging buffers, the upload command buffer and
 * deferred destruction on top of it. Blocks are grouped by a key made from size and memory type; a
 * returned block goes onto the free list of its key and is reused before Vulkan is asked for more.
 * Objects the GPU may still use are queued first, and their memory returns to the pool when the
 * queue is emptied. The queue must therefore be emptied before the pool is released, because
 * releasing forgets the keys that returning a block depends on.
 */
#include "qor_vulkanDevice.h"
#include "qor_vulkanSurfaceChoices.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

const char* const ALLOCATE_SIGNATURE =
    "VkDeviceMemory_T* qor::VulkanGraphicsDevice::allocateDeviceMemory(VkDeviceSize, uint32_t)";
const char* const FREE_SIGNATURE = "void qor::VulkanGraphicsDevice::freeDeviceMemory(VkDeviceMemory)";
const char* const RELEASE_SIGNATURE = "void qor::VulkanGraphicsDevice::release_This()";

} // namespace

// Walks the type bits from the lowest up and takes the first allowed type that has all required
// flags; extra flags do no harm. With typeBits 6 (binary 110), type 0 is passed over, and type 2
// is chosen if type 1 lacks a flag. On failure typeIndex is left unchanged.
bool_t VulkanGraphicsDevice::memoryTypeFromProperties(uint32_t typeBits, VkMemoryPropertyFlags requiredFlags,
                                                      uint32_t& typeIndex) const
{
    for (uint32_t index = 0; index < m_memoryProperties.memoryTypeCount && index < VK_MAX_MEMORY_TYPES;
         ++index, typeBits >>= 1) {
        if ((typeBits & 1) != 0 &&
            (m_memoryProperties.memoryTypes[index].propertyFlags & requiredFlags) == requiredFlags) {
            typeIndex = index;
            return 1;
        }
    }
    return 0;
}

// Returns a whole block, never a part of one, so callers bind at offset 0. Requests at or above
// the pool limit are refused, and both failure paths log and return VK_NULL_HANDLE.
VkDeviceMemory VulkanGraphicsDevice::allocateDeviceMemory(VkDeviceSize size, uint32_t typeIndex)
{
    if (size >= VULKAN_MEMORY_POOL_LIMIT) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", ALLOCATE_SIGNATURE,
                     "Memory block of %llu bytes is too large for the device memory pool",
                     static_cast<unsigned long long>(size));
        return VK_NULL_HANDLE;
    }
    const uint64_t key = vulkanMemoryBlockKey(size, typeIndex);
    auto freeBlocks = m_freeMemoryBlocks.find(key);
    // A list can exist and be empty, once its blocks have been handed out again. The block
    // returned last is reused first.
    if (freeBlocks != m_freeMemoryBlocks.end() && freeBlocks->m_second->getSize() != 0) {
        VkDeviceMemory block = freeBlocks->m_second->back();
        freeBlocks->m_second->popBack();
        return block;
    }
    VkMemoryAllocateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    // The size comes from vulkanMemoryBlockSize and not straight from the request, because the
    // block may later serve another request with the same key. Reuse relies on equal keys meaning
    // a block large enough for both.
    info.allocationSize = vulkanMemoryBlockSize(size);
    info.memoryTypeIndex = typeIndex;
    VkDeviceMemory block = VK_NULL_HANDLE;
    const VkResult result = qor_lib_vkAllocateMemory(m_device, &info, nullptr, &block);
    if (result != VK_SUCCESS) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", ALLOCATE_SIGNATURE,
                     "vkAllocateMemory returned error: 0x%X", static_cast<unsigned int>(result));
        return VK_NULL_HANDLE;
    }
    // The entry stays while the block sits on a free list, so a reused block needs no new
    // registration.
    m_memoryBlockKeys.pushBack(block, key, nullptr);
    return block;
}

// Does not call vkFreeMemory; the block is filed under its key for the next request. A null or
// unknown handle is logged and ignored. The GPU must be done with the block, since it can be
// handed out again at once.
void VulkanGraphicsDevice::freeDeviceMemory(VkDeviceMemory memory)
{
    auto known = m_memoryBlockKeys.find(memory);
    if (memory == VK_NULL_HANDLE || known == m_memoryBlockKeys.end()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", FREE_SIGNATURE,
                     "Memory block:" QOR_ADDRESS_FORMAT " was not allocated by the device memory pool",
                     qor_logAddress(memory));
        return;
    }
    // Receives the address of the stored list pointer when this is the first block returned for
    // its key.
    List<VkDeviceMemory>** freeBlocks = nullptr;
    auto existing = m_freeMemoryBlocks.find(known->m_second);
    if (existing != m_freeMemoryBlocks.end())
        existing->m_second->pushBack(memory);
    else if (m_freeMemoryBlocks.pushBack(known->m_second, new List<VkDeviceMemory>(), &freeBlocks))
        (*freeBlocks)->pushBack(memory);
}

// Frees the blocks on the free lists, so a block reaches vkFreeMemory here only after
// freeDeviceMemory has filed it.
void VulkanGraphicsDevice::releaseMemoryPool()
{
    for (auto it = m_freeMemoryBlocks.begin(); it != m_freeMemoryBlocks.end(); ++it) {
        if (it->m_second == NULL) qor_assertFailed(RELEASE_SIGNATURE, "itm->m_second != NULL");
        for (auto block = it->m_second->begin(); block != it->m_second->end(); ++block) {
            if (*block == NULL) qor_assertFailed(RELEASE_SIGNATURE, "vkDeviceMemory != NULL");
            qor_lib_vkFreeMemory(m_device, *block, nullptr);
        }
        delete it->m_second;
    }
    // Both maps are emptied together: the lists have been deleted and the remembered handles are
    // no longer valid.
    m_freeMemoryBlocks.clear();
    m_memoryBlockKeys.clear();
}

} // namespace qor

#include "qor_vulkanBuffer.h"

namespace qor {

namespace {

const char* const UPLOAD_SIGNATURE = "VkCommandBuffer_T* qor::VulkanGraphicsDevice::getUploadCommandBuffer(const char*)";

} // namespace

VulkanBuffer* VulkanGraphicsDevice::createBuffer(VkBufferUsageFlags usage, VkMemoryPropertyFlags memoryProperties)
{
    VulkanBuffer* buffer = new VulkanBuffer();
    buffer->setCreation(this, usage, memoryProperties);
    return buffer;
}

// Creates a transfer source buffer with its own pool block. The two handles may be used only when
// it returns 1; failures are logged under the caller's signature.
bool_t VulkanGraphicsDevice::createStagingBuffer(VkDeviceSize size, VkBuffer& buffer, VkDeviceMemory& memory,
                                                 const char* signature)
{
    // Cleared first, so that the cleanup on a failure path sees null for whatever has not been
    // created yet.
    buffer = VK_NULL_HANDLE;
    memory = VK_NULL_HANDLE;
    VkBufferCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = size;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    VkResult result = qor_lib_vkCreateBuffer(m_device, &info, nullptr, &buffer);
    if (result != VK_SUCCESS) {
        buffer = VK_NULL_HANDLE;
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "vkCreateBuffer failed with error:0x%X",
                     static_cast<unsigned int>(result));
        return 0;
    }
    VkMemoryRequirements requirements = {};
    qor_lib_vkGetBufferMemoryRequirements(m_device, buffer, &requirements);
    uint32_t type = 0;
    // Host-visible memory can be mapped for writing, and host-coherent memory needs no explicit
    // flush afterwards.
    if (!memoryTypeFromProperties(requirements.memoryTypeBits,
                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, type)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s",
                     "Unable to get memory type from properties");
        destroyStagingBuffer(buffer, memory);
        return 0;
    }
    memory = allocateDeviceMemory(requirements.size, type);
    // Binding is tried only if the allocation succeeded. A failed allocation has already been
    // logged by allocateDeviceMemory, so only a bind error is reported here.
    if (memory == VK_NULL_HANDLE || (result = qor_lib_vkBindBufferMemory(m_device, buffer, memory, 0)) != VK_SUCCESS) {
        if (memory != VK_NULL_HANDLE)
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "vkBindBufferMemory failed with error:0x%X", static_cast<unsigned int>(result));
        destroyStagingBuffer(buffer, memory);
        return 0;
    }
    return 1;
}

void VulkanGraphicsDevice::destroyStagingBuffer(VkBuffer buffer, VkDeviceMemory memory)
{
    // The buffer goes before its memory, so the pool cannot hand out a block that a live buffer is
    // still bound to.
    if (buffer != VK_NULL_HANDLE) qor_lib_vkDestroyBuffer(m_device, buffer, nullptr);
    if (memory != VK_NULL_HANDLE) freeDeviceMemory(memory);
}

VkCommandBuffer VulkanGraphicsDevice::getUploadCommandBuffer(const char* signature)
{
    // Uploads share one open command buffer. The checks below apply only when a new one has to be
    // started.
    if (m_uploadCommandBuffer != VK_NULL_HANDLE) return m_uploadCommandBuffer;
    if (m_renderingStarted) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s",
                     "This operation cannot be performed during the rendering");
        return VK_NULL_HANDLE;
    }
    VkCommandBufferAllocateInfo allocate = {};
    allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocate.commandPool = m_commandPool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    allocate.commandBufferCount = 1;
    VkResult result = qor_lib_vkAllocateCommandBuffers(m_device, &allocate, &m_uploadCommandBuffer);
    if (result == VK_SUCCESS) {
        // Executed before the render pass: an inheritance record without one.
        VkCommandBufferInheritanceInfo inheritance = {};
        inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        begin.pInheritanceInfo = &inheritance;
        result = qor_lib_vkBeginCommandBuffer(m_uploadCommandBuffer, &begin);
        if (result == VK_SUCCESS) return m_uploadCommandBuffer;
        qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &m_uploadCommandBuffer);
    }
    // Reset after either failure, so the next call starts over and does not return an unusable
    // handle.
    m_uploadCommandBuffer = VK_NULL_HANDLE;
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "vkAllocateCommandBuffers failed with error:0x%X",
                 static_cast<unsigned int>(result));
    return VK_NULL_HANDLE;
}

// Must be called before the copy into the target is recorded, with the upload command buffer open.
// The first upload to a buffer just enters it in m_uploadTargets; a second one finds the entry and
// records a barrier, so the two copies cannot run out of order.
void VulkanGraphicsDevice::recordUploadBarrier(VkBuffer target)
{
    if (m_uploadTargets.pushBack(target, 1, nullptr)) return;
    // The later copy into the buffer wins.
    VkMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    qor_lib_vkCmdPipelineBarrier(m_uploadCommandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                 0, 1, &barrier, 0, nullptr, 0, nullptr);
}

void VulkanGraphicsDevice::destroyAfterFrame(VkBuffer buffer, VkDeviceMemory poolMemory)
{
    if (buffer == VK_NULL_HANDLE && poolMemory == VK_NULL_HANDLE) return;
    // The fields are filled by position: buffer, image, view, pool memory, pipeline, sampler. The
    // other overloads use the same order and leave null what they do not own.
    m_retiredObjects.pushBack({buffer, VK_NULL_HANDLE, VK_NULL_HANDLE, poolMemory, VK_NULL_HANDLE, VK_NULL_HANDLE});
}

void VulkanGraphicsDevice::destroyAfterFrame(VkImage image, VkImageView view, VkDeviceMemory poolMemory)
{
    if (image == VK_NULL_HANDLE && view == VK_NULL_HANDLE && poolMemory == VK_NULL_HANDLE) return;
    m_retiredObjects.pushBack({VK_NULL_HANDLE, image, view, poolMemory, VK_NULL_HANDLE, VK_NULL_HANDLE});
}

void VulkanGraphicsDevice::destroyAfterFrame(VkPipeline pipeline, VkSampler sampler)
{
    if (pipeline == VK_NULL_HANDLE && sampler == VK_NULL_HANDLE) return;
    m_retiredObjects.pushBack({VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, pipeline, sampler});
}

// Call it only when the GPU has finished the work that used the queued objects. Null fields are
// skipped, so one loop serves all three kinds of entry.
void VulkanGraphicsDevice::destroyRetiredObjects()
{
    for (auto it = m_retiredObjects.begin(); it != m_retiredObjects.end(); ++it) {
        if (it->m_buffer != VK_NULL_HANDLE) qor_lib_vkDestroyBuffer(m_device, it->m_buffer, nullptr);
        // A view refers to its image and is destroyed first. The memory follows after both buffer
        // and image, as it returns to the pool for immediate reuse.
        if (it->m_view != VK_NULL_HANDLE) qor_lib_vkDestroyImageView(m_device, it->m_view, nullptr);
        if (it->m_image != VK_NULL_HANDLE) qor_lib_vkDestroyImage(m_device, it->m_image, nullptr);
        if (it->m_poolMemory != VK_NULL_HANDLE) freeDeviceMemory(it->m_poolMemory);
        if (it->m_pipeline != VK_NULL_HANDLE) qor_lib_vkDestroyPipeline(m_device, it->m_pipeline, nullptr);
        if (it->m_sampler != VK_NULL_HANDLE) qor_lib_vkDestroySampler(m_device, it->m_sampler, nullptr);
    }
    m_retiredObjects.clear();
}

} // namespace qor
