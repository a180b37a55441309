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
    if (freeBlocks != m_freeMemoryBlocks.end() && freeBlocks->m_second->getSize() != 0) {
        VkDeviceMemory block = freeBlocks->m_second->back();
        freeBlocks->m_second->popBack();
        return block;
    }
    VkMemoryAllocateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    info.allocationSize = vulkanMemoryBlockSize(size);
    info.memoryTypeIndex = typeIndex;
    VkDeviceMemory block = VK_NULL_HANDLE;
    const VkResult result = qor_lib_vkAllocateMemory(m_device, &info, nullptr, &block);
    if (result != VK_SUCCESS) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", ALLOCATE_SIGNATURE,
                     "vkAllocateMemory returned error: 0x%X", static_cast<unsigned int>(result));
        return VK_NULL_HANDLE;
    }
    m_memoryBlockKeys.pushBack(block, key, nullptr);
    return block;
}

void VulkanGraphicsDevice::freeDeviceMemory(VkDeviceMemory memory)
{
    auto known = m_memoryBlockKeys.find(memory);
    if (memory == VK_NULL_HANDLE || known == m_memoryBlockKeys.end()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", FREE_SIGNATURE,
                     "Memory block:0x%p was not allocated by the device memory pool", static_cast<void*>(memory));
        return;
    }
    List<VkDeviceMemory>** freeBlocks = nullptr;
    auto existing = m_freeMemoryBlocks.find(known->m_second);
    if (existing != m_freeMemoryBlocks.end())
        existing->m_second->pushBack(memory);
    else if (m_freeMemoryBlocks.pushBack(known->m_second, new List<VkDeviceMemory>(), &freeBlocks))
        (*freeBlocks)->pushBack(memory);
}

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
    m_freeMemoryBlocks.clear();
    m_memoryBlockKeys.clear();
}

} // namespace qor
