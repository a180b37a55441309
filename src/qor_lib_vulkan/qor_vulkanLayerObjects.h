// What the Vulkan device makes for a 2D or 3D rendering layer, shared by qor::VulkanCommandBuffer2D
// and qor::VulkanCommandBuffer3D: the environment block and its device copy (at begin), and at end
// the secondary command buffer holding the whole layer with the descriptor pool of its sets. The
// steps of an end that both kinds take are here too: making the recording's objects and beginning
// the command buffer inside the render pass.
#ifndef QOR_LIB_VULKAN_VULKAN_LAYER_OBJECTS_H
#define QOR_LIB_VULKAN_VULKAN_LAYER_OBJECTS_H

#include "qor_graphicsWrappers.h"
#include "qor_vulkanHandles.h"

#include <cstdint>

namespace qor {

class VulkanGraphicsDevice;

class VulkanLayerObjects {
public:
    VulkanLayerObjects();
    virtual ~VulkanLayerObjects() {}

    // The begin's step: the "environment" block of the matrices and time (projectionMatrix,
    // worldViewMatrix, time) with its device copy, and the device's command pool.
    void openLayer(VulkanGraphicsDevice& device, const Matrix4x4<float>& projection,
                   const Matrix4x4<float>& worldView, float time);
    // Drops the environment block and its device copy.
    void releaseEnvironment();
    // Frees what the last end made: the secondary command buffer and the descriptor pool with its
    // sets (the pool is destroyed whole, never set by set).
    void releaseLayerRecording(VulkanGraphicsDevice& device);
    // The end's first step: the secondary command buffer, and for m_descriptorSetsCount sets the
    // zeroed set array and a pool with room for every binding of each; false after freeing them.
    bool createLayerRecording(VulkanGraphicsDevice& device);
    // Begins the command buffer inside the device's render pass, runnable more than once, with the
    // device's viewport and scissor (dynamic state is not inherited); false after freeing it.
    bool beginLayerRecording(VulkanGraphicsDevice& device);
    // Frees a recording stopped early: the layer is then never executed.
    void abandonLayerRecording(VulkanGraphicsDevice& device);

    // Counted.
    IUniformBuffer* m_environmentUniformBuffer;
    IDeviceUniformBuffer* m_deviceEnvironmentUniformBuffer;
    VkDescriptorPool m_descriptorPool;
    // Owned; m_descriptorSetsCount entries once ended.
    VkDescriptorSet* m_descriptorSets;
    // One per recorded command that takes a set.
    uint32_t m_descriptorSetsCount;
    // The device's; not owned.
    VkCommandPool m_commandPool;
    // The recorded layer; null until a complete end.
    VkCommandBuffer m_commandBuffer;

private:
    VulkanLayerObjects(const VulkanLayerObjects&) = delete;
    VulkanLayerObjects& operator=(const VulkanLayerObjects&) = delete;
};

// A descriptor pool of the device's set layout with room for sets sets, each with every binding
// written (three uniform blocks, the storage buffer, nine samplers); null on failure.
VkDescriptorPool createVulkanDescriptorPool(const VulkanGraphicsDevice& device, uint32_t sets);
// One set of the device's layout from the pool; null when the pool has none left.
VkDescriptorSet allocateVulkanDescriptorSet(const VulkanGraphicsDevice& device, VkDescriptorPool pool);

} // namespace qor

#endif
