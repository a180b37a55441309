// qor::VulkanGraphicsDevice: the GPU graphics device over the Vulkan loader and the shaderc library
// that the vulkan and lib_shaderc modules load at run time. This file holds the device object, its
// identity, its state and initialisation; the other operations live in the qor_vulkanDevice* files
// named by their groups. Every Vulkan call goes through the module's function table
// (qor_vulkanFunctions.h), except the presentation entry points that initialize fetches itself.
// Registered under "VulkanGraphicsDevice" by the module's start-up.
#ifndef QOR_LIB_VULKAN_VULKAN_DEVICE_H
#define QOR_LIB_VULKAN_VULKAN_DEVICE_H

#include "qor_api_shader.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_deviceRecords.h"
#include "qor_graphicsWrappers.h"
#include "qor_list.h"
#include "qor_log.h"
#include "qor_pair.h"
#include "qor_vulkanHandles.h"

namespace qor {

class VulkanGraphicsDevice : public WGraphicsDevice {
public:
    VulkanGraphicsDevice();
    ~VulkanGraphicsDevice() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

    // ---- set-up (qor_vulkanDevice.cpp)
    // Builds the instance, the first physical device's logical device and queues, the frame's
    // synchronisation objects and command buffer, the pipeline cache, the one descriptor-set and
    // pipeline layout and the two uniform-block layouts, for the window's X11 display.
    bool_t initialize(IWindow* window, const GraphicsDeviceSettings& settings) override;

    // ---- shader compilation (qor_shadercCompiler.cpp's client)
    // A new shader module of the GLSL source compiled as stage, owned by the caller; null when the
    // source does not compile or the module cannot be made.
    VkShaderModule compileShaderToSPIRV(ShaderStageEnum stage, const String& source);

    void init_This();
    void release_This();

    // Whether initialize succeeded; otherwise logs "This graphics device has not been initialized
    // yet" under signature.
    bool_t checkInitialized(const char* signature) const;

    GraphicsDeviceSettings m_settings;
    bool_t m_initialized;
    bool_t m_renderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    VkInstance m_instance;
    VkPhysicalDevice m_physicalDevice;
    VkDevice m_device;
    VkPhysicalDeviceMemoryProperties m_memoryProperties;
    uint32_t m_queueFamilyCount;
    VkQueueFamilyProperties* m_queueFamilyProperties;
    uint32_t m_graphicsQueueFamilyIndex;
    VkQueue m_graphicsQueue;
    uint32_t m_presentQueueFamilyIndex;
    VkQueue m_presentQueue;
    bool_t m_separatePresentQueue;
    // Features enabled on the logical device where the physical device offers them.
    bool_t m_sampleRateShading;
    bool_t m_vertexPipelineStoresAndAtomics;
    PFN_vkGetPhysicalDeviceSurfaceSupportKHR m_fpGetPhysicalDeviceSurfaceSupportKHR;
    PFN_vkGetPhysicalDeviceSurfaceCapabilitiesKHR m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR;
    PFN_vkGetPhysicalDeviceSurfaceFormatsKHR m_fpGetPhysicalDeviceSurfaceFormatsKHR;
    PFN_vkGetPhysicalDeviceSurfacePresentModesKHR m_fpGetPhysicalDeviceSurfacePresentModesKHR;
    PFN_vkCreateSwapchainKHR m_fpCreateSwapchainKHR;
    PFN_vkDestroySwapchainKHR m_fpDestroySwapchainKHR;
    PFN_vkGetSwapchainImagesKHR m_fpGetSwapchainImagesKHR;
    PFN_vkAcquireNextImageKHR m_fpAcquireNextImageKHR;
    PFN_vkQueuePresentKHR m_fpQueuePresentKHR;
    // Counted.
    IUniformBufferDescriptor* m_environmentDescriptor;
    IUniformBufferDescriptor* m_transformDescriptor;
    VkFence m_frameFence;
    VkSemaphore m_imageAcquiredSemaphore;
    VkSemaphore m_renderingFinishedSemaphore;
    VkSemaphore m_imageOwnershipSemaphore;
    VkCommandPool m_commandPool;
    VkCommandPool m_presentCommandPool;
    VkCommandBuffer m_frameCommandBuffer;
    VkCommandBuffer m_uploadCommandBuffer;
    VkPipelineCache m_pipelineCache;
    VkPipelineLayout m_pipelineLayout;
    VkDescriptorSetLayout m_descriptorSetLayout;
    // Counted: the "transform" buffer of two identity matrices, bound where a draw has none.
    IDeviceUniformBuffer* m_defaultTransformUniformBuffer;
    // Counted; made by the first compileShaderToSPIRV.
    IShaderProgramCompiler* m_shaderProgramCompiler;

private:
    bool_t createInstance(const char* signature);
    bool_t chooseQueueFamilies(IWindow* window, const char* signature);
    bool_t createLogicalDevice();
    void fetchDeviceEntryPoints(const char* signature);
    bool_t createLayouts();
    bool_t createFrameObjects();
    void createUniformBlockLayouts();
    void createDefaultTransformBuffer();
    // Waits for the GPU and destroys every Vulkan object the device made, in teardown order.
    void destroyVulkanObjects();

    VulkanGraphicsDevice(const VulkanGraphicsDevice&) = delete;
    VulkanGraphicsDevice& operator=(const VulkanGraphicsDevice&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanGraphicsDevice, "VulkanGraphicsDevice")

#endif
