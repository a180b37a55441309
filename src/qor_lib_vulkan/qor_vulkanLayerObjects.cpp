/*
 * Holds the per-layer Vulkan state: the environment uniforms, a secondary command buffer and a
 * descriptor pool with its array of sets. The calls build on each other: openLayer supplies the
 * command pool and the environment, createLayerRecording allocates from that pool for the number
 * of sets counted by then, and beginLayerRecording opens the command buffer for draws. If creating
 * or beginning fails, the command buffer is null again, while the descriptor objects wait for
 * releaseLayerRecording.
 */
#include "qor_vulkanLayerObjects.h"

#include "qor_api_variableValue.h"
#include "qor_vulkanDevice.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// Nulling the pointer makes a second release do nothing.
template <typename T>
void releaseCounted(T*& object)
{
    if (object != nullptr) object->release();
    object = nullptr;
}

} // namespace

VulkanLayerObjects::VulkanLayerObjects()
    : m_environmentUniformBuffer(nullptr), m_deviceEnvironmentUniformBuffer(nullptr), m_descriptorPool(VK_NULL_HANDLE),
      m_descriptorSets(nullptr), m_descriptorSetsCount(0), m_commandPool(VK_NULL_HANDLE),
      m_commandBuffer(VK_NULL_HANDLE)
{
}

void VulkanLayerObjects::openLayer(VulkanGraphicsDevice& device, const Matrix4x4<float>& projection,
                                   const Matrix4x4<float>& worldView, float time)
{
    // Opening a layer again replaces its environment, so the previous buffers are released first.
    releaseEnvironment();
    // Borrowed from the device and never destroyed here; the command buffer must be freed to this
    // same pool.
    m_commandPool = device.m_commandPool;
    IUniformBuffer* block = qor_createObject<IUniformBuffer>();
    if (block == nullptr) return;
    block->setName(String("environment"));
    block->insertUniformValue(0, qor_createVariableValue<Matrix4x4<float> >(String("projectionMatrix"), projection));
    block->insertUniformValue(1, qor_createVariableValue<Matrix4x4<float> >(String("worldViewMatrix"), worldView));
    block->insertUniformValue(2, qor_createVariableValue<float>(String("time"), time));
    // Keeps the reference from creation, which releaseEnvironment gives back. If the block could
    // not be created, both environment pointers stay null.
    m_environmentUniformBuffer = block;
    m_deviceEnvironmentUniformBuffer =
        device.createDeviceUniformBufferFromUniformBuffer(block, device.m_environmentDescriptor);
}

void VulkanLayerObjects::releaseEnvironment()
{
    releaseCounted(m_environmentUniformBuffer);
    releaseCounted(m_deviceEnvironmentUniformBuffer);
}

void VulkanLayerObjects::releaseLayerRecording(VulkanGraphicsDevice& device)
{
    // Vulkan forbids freeing a command buffer that is still pending, and this frees at once, so
    // the caller must know the layer's last submission has finished.
    if (m_commandBuffer != VK_NULL_HANDLE && m_commandPool != VK_NULL_HANDLE)
        qor_lib_vkFreeCommandBuffers(device.m_device, m_commandPool, 1, &m_commandBuffer);
    m_commandBuffer = VK_NULL_HANDLE;
    // Destroying the pool returns every set allocated from it.
    if (m_descriptorPool != VK_NULL_HANDLE) qor_lib_vkDestroyDescriptorPool(device.m_device, m_descriptorPool, nullptr);
    m_descriptorPool = VK_NULL_HANDLE;
    delete[] m_descriptorSets;
    m_descriptorSets = nullptr;
}

bool VulkanLayerObjects::createLayerRecording(VulkanGraphicsDevice& device)
{
    VkCommandBufferAllocateInfo allocate = {};
    allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocate.commandPool = m_commandPool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_SECONDARY;
    allocate.commandBufferCount = 1;
    // Needs the pool set by openLayer; on failure the handle is nulled so that no later release
    // tries to free it.
    if (qor_lib_vkAllocateCommandBuffers(device.m_device, &allocate, &m_commandBuffer) != VK_SUCCESS) {
        m_commandBuffer = VK_NULL_HANDLE;
        return false;
    }
    // A layer without sets needs no pool, which could not be created with maxSets 0 anyway.
    if (m_descriptorSetsCount == 0) return true;
    delete[] m_descriptorSets;
    // The parentheses zero the array, so a set not yet allocated reads as a null handle.
    m_descriptorSets = new VkDescriptorSet[m_descriptorSetsCount]();
    m_descriptorPool = createVulkanDescriptorPool(device, m_descriptorSetsCount);
    if (m_descriptorPool != VK_NULL_HANDLE) return true;
    abandonLayerRecording(device);
    return false;
}

bool VulkanLayerObjects::beginLayerRecording(VulkanGraphicsDevice& device)
{
    VkCommandBufferInheritanceInfo inheritance = {};
    inheritance.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_INHERITANCE_INFO;
    // A secondary buffer that continues a render pass must name the pass and subpass it will run
    // in; it can then be executed only inside a compatible one.
    inheritance.renderPass = device.m_renderPass;
    inheritance.subpass = 0;
    VkCommandBufferBeginInfo begin = {};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    // Simultaneous use lets the same recording be submitted again while an earlier submission is
    // still pending.
    begin.flags = VK_COMMAND_BUFFER_USAGE_RENDER_PASS_CONTINUE_BIT | VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
    begin.pInheritanceInfo = &inheritance;
    if (qor_lib_vkBeginCommandBuffer(m_commandBuffer, &begin) != VK_SUCCESS) {
        abandonLayerRecording(device);
        return false;
    }
    // Secondary command buffers do not inherit dynamic state such as viewport and scissor from the
    // primary, so it is recorded before any draw.
    device.recordViewportAndScissor(m_commandBuffer);
    return true;
}

void VulkanLayerObjects::abandonLayerRecording(VulkanGraphicsDevice& device)
{
    if (m_commandBuffer != VK_NULL_HANDLE)
        qor_lib_vkFreeCommandBuffers(device.m_device, m_commandPool, 1, &m_commandBuffer);
    m_commandBuffer = VK_NULL_HANDLE;
}

VkDescriptorPool createVulkanDescriptorPool(const VulkanGraphicsDevice& device, uint32_t sets)
{
    // Room for 3 uniform buffers, 1 storage buffer and 9 image samplers per set: 5 sets reserve
    // 15, 5 and 45. These figures have to cover the device's descriptor set layout, and
    // poolSizeCount must match the number of rows.
    const VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 3 * sets},
                                          {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, sets},
                                          {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 9 * sets}};
    VkDescriptorPoolCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    // With no flag for freeing single sets, they are given back only by resetting or destroying
    // the whole pool.
    info.maxSets = sets;
    info.poolSizeCount = 3;
    info.pPoolSizes = sizes;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    if (sets == 0 || qor_lib_vkCreateDescriptorPool(device.m_device, &info, nullptr, &pool) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return pool;
}

// Takes one set with the device's shared layout. The result is null when allocation fails, for
// instance once the pool is used up, so callers must check it before writing descriptors.
VkDescriptorSet allocateVulkanDescriptorSet(const VulkanGraphicsDevice& device, VkDescriptorPool pool)
{
    VkDescriptorSetAllocateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    info.descriptorPool = pool;
    info.descriptorSetCount = 1;
    info.pSetLayouts = &device.m_descriptorSetLayout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    if (qor_lib_vkAllocateDescriptorSets(device.m_device, &info, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
    return set;
}

} // namespace qor
