/*
 * Sets up and tears down the Vulkan device, and compiles shaders for it. initialize runs a fixed
 * chain: instance, physical device, queue families, logical device, layouts, frame objects and at
 * last the device's own buffer and texture, each step using handles that earlier ones stored in
 * members. A step that fails records its reason through refuseSetUp and ends the chain without
 * undoing anything. The teardown therefore has to cope with a device that is set up in part, so it
 * tests handles before destroying them and then resets the fields.
 */
#include "qor_vulkanDevice.h"

#include "qor_api_graphics.h"
#include "qor_api_system.h"
#include "qor_api_variableDescriptor.h"
#include "qor_api_variableValue.h"
#include "qor_countedReference.h"
#include "qor_math.h"
#include "qor_variableReference.h"
#include "qor_vulkanDrawable.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanMain.h"
#include "qor_vulkanResultNames.h"

#include <cstring>
#include <vector>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

const char* const INITIALIZE_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::initialize(qor::IWindow*, const qor::GraphicsDeviceSettings&)";
const char* const COMPILE_SIGNATURE =
    "VkShaderModule_T* qor::VulkanGraphicsDevice::compileShaderToSPIRV(qor::ShaderStageEnum, const qor::String&)";

const char* const NOT_INITIALIZED = "This graphics device has not been initialized yet";
const char* const LAYOUTS_NOT_CREATED = "Unable to create the descriptor set and pipeline layouts";
const char* const FRAME_OBJECTS_NOT_CREATED =
    "Unable to create the frame's fence, semaphores, command pools and pipeline cache";
// Marks a family that has not been found; 0 cannot serve, as it is a valid family index.
const uint32_t NO_QUEUE_FAMILY = 0xFFFFFFFFu;

// vkGetDeviceProcAddr as the instance gives it, fetched once per loaded loader: a loader unloaded by
// the module's shut-down and loaded again by a later start must not leave a stale address here.
PFN_vkGetDeviceProcAddr g_gdpa = nullptr;
void* g_gdpaLibrary = nullptr;

void warn(const char* signature, const char* message)
{
    // The message is an argument and not the format, because it may hold text built at run time.
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// The reason of a set-up step whose Vulkan call failed: the text (no full stop), then the call's
// result, "vkCreateDevice failed: VK_ERROR_DEVICE_LOST.".
String failedWith(const char* text, VkResult result)
{
    return String::newFormatted("%s: %s.", text, vulkanResultName(result).m_data);
}

// The two calls of a Vulkan enumeration: the count, then the filled array; the error of the call
// that failed, else VK_SUCCESS (a VK_INCOMPLETE fill keeps what it gave).
template <typename T, typename Enumerate>
VkResult enumerateVulkan(std::vector<T>& items, Enumerate&& enumerate)
{
    uint32_t count = 0;
    VkResult result = enumerate(&count, static_cast<T*>(nullptr));
    // Vulkan errors are negative and VK_INCOMPLETE is positive, so this test lets an incomplete
    // list pass.
    if (result < 0) return result;
    items.resize(count);
    // An empty list ends here, since a second call with a null array would just ask for the count
    // again.
    if (count == 0) return VK_SUCCESS;
    result = enumerate(&count, items.data());
    if (result < 0) return result;
    // The second call reports how many items it wrote. If 5 were announced and 4 written, the
    // unused fifth is cut off.
    items.resize(count);
    return VK_SUCCESS;
}

bool listsExtension(const std::vector<VkExtensionProperties>& extensions, const char* name)
{
    for (const VkExtensionProperties& extension : extensions)
        if (std::strcmp(extension.extensionName, name) == 0) return true;
    return false;
}

// The shader interface of every pipeline: bindings 0-2 uniform blocks (environment, transform,
// material), 3 the bone matrices, 4 the mask sampler, 5-12 the material's textures.
const VkDescriptorSetLayoutBinding DESCRIPTOR_BINDINGS[] = {
    {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {1, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {2, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {3, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT, nullptr},
    {4, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {5, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {6, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {7, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {8, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {9, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {10, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {11, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {12, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
};

// The shaders' PushConsts block: transformMatrix (vertex, 0..64), applyTransform (vertex, 64..68),
// useTextureMask (fragment, 68..72). The vertex block is one range: two ranges of one stage are
// invalid, and a vertex range must cover the whole vertex block.
const VkPushConstantRange PUSH_CONSTANT_RANGES[] = {
    {VK_SHADER_STAGE_FRAGMENT_BIT, 68, 4},
    {VK_SHADER_STAGE_VERTEX_BIT, 0, 68},
};

} // namespace

VulkanGraphicsDevice::VulkanGraphicsDevice() : m_viewport(0, 0, 0, 0), m_scissor(0, 0, 0, 0)
{
    // The memory properties and the entry points are cleared here and not in init_This. They keep
    // their old values after destroyVulkanObjects, until the next initialize fetches them again.
    std::memset(&m_memoryProperties, 0, sizeof(m_memoryProperties));
    m_fpGetPhysicalDeviceSurfaceSupportKHR = nullptr;
    m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR = nullptr;
    m_fpGetPhysicalDeviceSurfaceFormatsKHR = nullptr;
    m_fpGetPhysicalDeviceSurfacePresentModesKHR = nullptr;
    m_fpCreateSwapchainKHR = nullptr;
    m_fpDestroySwapchainKHR = nullptr;
    m_fpGetSwapchainImagesKHR = nullptr;
    m_fpAcquireNextImageKHR = nullptr;
    m_fpQueuePresentKHR = nullptr;
    initObjectInterface();
    VulkanGraphicsDevice::init_This();
}

VulkanGraphicsDevice::~VulkanGraphicsDevice() { VulkanGraphicsDevice::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanGraphicsDevice, WGraphicsDevice, QOR_VULKAN_GRAPHICS_DEVICE_CLASS_GUID)

void VulkanGraphicsDevice::init_This()
{
    // This overwrites handles and pointers without freeing anything, so their owners must have let
    // go before: release_This drops the counted objects and destroyVulkanObjects the Vulkan ones.
    m_settings = GraphicsDeviceSettings();
    m_initialized = 0;
    m_renderingStarted = 0;
    m_instance = VK_NULL_HANDLE;
    m_physicalDevice = VK_NULL_HANDLE;
    m_device = VK_NULL_HANDLE;
    m_queueFamilyCount = 0;
    m_queueFamilyProperties = nullptr;
    m_graphicsQueueFamilyIndex = 0;
    m_graphicsQueue = VK_NULL_HANDLE;
    m_presentQueueFamilyIndex = 0;
    m_presentQueue = VK_NULL_HANDLE;
    m_separatePresentQueue = 0;
    m_sampleRateShading = 0;
    m_vertexPipelineStoresAndAtomics = 0;
    m_environmentDescriptor = nullptr;
    m_transformDescriptor = nullptr;
    m_frameFence = VK_NULL_HANDLE;
    m_imageAcquiredSemaphore = VK_NULL_HANDLE;
    m_renderingFinishedSemaphore = VK_NULL_HANDLE;
    m_imageOwnershipSemaphore = VK_NULL_HANDLE;
    m_commandPool = VK_NULL_HANDLE;
    m_presentCommandPool = VK_NULL_HANDLE;
    m_frameCommandBuffer = VK_NULL_HANDLE;
    m_uploadCommandBuffer = VK_NULL_HANDLE;
    m_pipelineCache = VK_NULL_HANDLE;
    m_pipelineLayout = VK_NULL_HANDLE;
    m_descriptorSetLayout = VK_NULL_HANDLE;
    m_defaultTransformUniformBuffer = nullptr;
    m_shaderProgramCompiler = nullptr;
    m_swapchain = VK_NULL_HANDLE;
    m_swapchainCanCapture = 0;
    m_framebufferImages = nullptr;
    m_framebufferImageCount = 0;
    m_currentImageIndex = 0;
    m_renderPassFormat = VK_FORMAT_UNDEFINED;
    m_renderPass = VK_NULL_HANDLE;
    m_sampleCount = VK_SAMPLE_COUNT_4_BIT;
    m_msaaColorImage = VK_NULL_HANDLE;
    m_msaaColorMemory = VK_NULL_HANDLE;
    m_msaaColorImageView = VK_NULL_HANDLE;
    m_depthFormat = VK_FORMAT_UNDEFINED;
    m_depthImage = VK_NULL_HANDLE;
    std::memset(&m_depthMemoryAllocateInfo, 0, sizeof(m_depthMemoryAllocateInfo));
    m_depthMemory = VK_NULL_HANDLE;
    m_depthImageView = VK_NULL_HANDLE;
    m_sampler = VK_NULL_HANDLE;
    m_scissorIncrementPipeline = VK_NULL_HANDLE;
    m_scissorDecrementPipeline = VK_NULL_HANDLE;
    m_surfaceExtent = {0, 0};
    m_drawable = nullptr;
    m_offscreenRendering = 0;
    m_surfaceRebuildNeeded = 0;
    m_imageAcquired = 0;
    m_dummyTexture = nullptr;
    m_ownResourceReferences = 0;
    m_glyphsConversionStarted = 0;
    m_glyphsConversionFontDescription.clear();
    m_glyphsConversionFontFace = nullptr;
}

void VulkanGraphicsDevice::release_This()
{
    // A window drawable's release has this device drop what it built on the surface.
    countedSet(m_drawable, static_cast<IDeviceDrawable*>(nullptr));
    // The own resources take back the references they hold on the device as they go.
    for (; m_ownResourceReferences != 0; --m_ownResourceReferences) addRef();
    // The device's own resources are released while m_device still exists, because their memory
    // and handles belong to it.
    if (m_environmentDescriptor != nullptr) m_environmentDescriptor->release();
    if (m_transformDescriptor != nullptr) m_transformDescriptor->release();
    if (m_defaultTransformUniformBuffer != nullptr) m_defaultTransformUniformBuffer->release();
    m_environmentDescriptor = nullptr;
    m_transformDescriptor = nullptr;
    m_defaultTransformUniformBuffer = nullptr;
    if (m_dummyTexture != nullptr) m_dummyTexture->release();
    m_dummyTexture = nullptr;
    // Before the Vulkan objects: their destruction ends by resetting every field.
    if (m_shaderProgramCompiler != nullptr) m_shaderProgramCompiler->release();
    m_shaderProgramCompiler = nullptr;
    destroyVulkanObjects();
    releaseSystemFontFaces();
}

void VulkanGraphicsDevice::destroyVulkanObjects()
{
    // Everything in this block was made from the logical device. If the set-up stopped before
    // vkCreateDevice, the block is skipped and only the instance and the family table remain to be
    // freed.
    if (m_device != VK_NULL_HANDLE) {
        // Vulkan forbids destroying objects that a running command still uses, so the queues are
        // drained before the first destruction.
        qor_lib_vkDeviceWaitIdle(m_device);
        // The entry point is tested too, since fetchDeviceEntryPoints merely logs one that it
        // cannot find.
        if (m_swapchain != VK_NULL_HANDLE && m_fpDestroySwapchainKHR != nullptr)
            m_fpDestroySwapchainKHR(m_device, m_swapchain, nullptr);
        for (VkPipeline pipeline : {m_scissorIncrementPipeline, m_scissorDecrementPipeline})
            if (pipeline != VK_NULL_HANDLE) qor_lib_vkDestroyPipeline(m_device, pipeline, nullptr);
        if (m_renderPass != VK_NULL_HANDLE) qor_lib_vkDestroyRenderPass(m_device, m_renderPass, nullptr);
        destroyFramebufferImages();
        if (m_sampler != VK_NULL_HANDLE) qor_lib_vkDestroySampler(m_device, m_sampler, nullptr);
        destroyRenderTargets();
        releaseUploads();
        destroyRetiredObjects();
        if (m_pipelineCache != VK_NULL_HANDLE) qor_lib_vkDestroyPipelineCache(m_device, m_pipelineCache, nullptr);
        // Destroying a pool frees its command buffers.
        if (m_commandPool != VK_NULL_HANDLE) qor_lib_vkDestroyCommandPool(m_device, m_commandPool, nullptr);
        if (m_presentCommandPool != VK_NULL_HANDLE)
            qor_lib_vkDestroyCommandPool(m_device, m_presentCommandPool, nullptr);
        if (m_frameFence != VK_NULL_HANDLE) qor_lib_vkDestroyFence(m_device, m_frameFence, nullptr);
        for (VkSemaphore semaphore : {m_imageAcquiredSemaphore, m_renderingFinishedSemaphore, m_imageOwnershipSemaphore})
            if (semaphore != VK_NULL_HANDLE) qor_lib_vkDestroySemaphore(m_device, semaphore, nullptr);
        if (m_pipelineLayout != VK_NULL_HANDLE) qor_lib_vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
        if (m_descriptorSetLayout != VK_NULL_HANDLE)
            qor_lib_vkDestroyDescriptorSetLayout(m_device, m_descriptorSetLayout, nullptr);
        // The memory comes after the images and buffers placed in it, and before the device it was
        // allocated from.
        releaseMemoryPool();
        qor_lib_vkDestroyDevice(m_device, nullptr);
    }
    // An instance has to outlive the devices made from it, so it goes after the logical device.
    if (m_instance != VK_NULL_HANDLE) qor_lib_vkDestroyInstance(m_instance, nullptr);
    delete[] m_queueFamilyProperties;
    // With every handle null again, a second call finds nothing to destroy. m_failureReason is not
    // among the fields reset, so the reason for a failed set-up can still be read afterwards.
    init_This();
}

bool_t VulkanGraphicsDevice::checkInitialized(const char* signature) const
{
    // The warning carries the signature of the calling method, so the log names the call that came
    // too early.
    if (m_initialized) return 1;
    warn(signature, NOT_INITIALIZED);
    return 0;
}

VariableReferenceAbstract* VulkanGraphicsDevice::getVariableReferenceByPath(const String& path)
{
    // The reason can be read by path through the generic interface, without knowing this class.
    // Other paths go on to the wrapped device.
    if (path == "failureReason") return new VariableReference<String>(&m_failureReason);
    return WGraphicsDevice::getVariableReferenceByPath(path);
}

bool_t VulkanGraphicsDevice::refuseSetUp(const char* signature, const String& reason)
{
    warn(signature, reason.m_data);
    // The last refusal wins: a later, more exact reason replaces an earlier one. The result is
    // always 0, so a step can log, store and fail in a single return statement.
    m_failureReason = reason;
    return 0;
}

// ---- initialize

bool_t VulkanGraphicsDevice::createInstance(const char* signature)
{
    std::vector<VkExtensionProperties> available;
    const VkResult listed = enumerateVulkan(available, [](uint32_t* count, VkExtensionProperties* items) {
        return qor_lib_vkEnumerateInstanceExtensionProperties(nullptr, count, items);
    });
    if (listed != VK_SUCCESS)
        return refuseSetUp(signature, failedWith("vkEnumerateInstanceExtensionProperties failed", listed));
    // Both extensions are looked for before the instance is made, so the reason can name the one
    // that is absent, which the result of vkCreateInstance would not do.
    if (!listsExtension(available, VK_KHR_SURFACE_EXTENSION_NAME))
        return refuseSetUp(signature,
                           "vkEnumerateInstanceExtensionProperties failed to find the VK_KHR_surface extension.");
    if (!listsExtension(available, VK_KHR_XLIB_SURFACE_EXTENSION_NAME))
        return refuseSetUp(signature,
                           "vkEnumerateInstanceExtensionProperties failed to find the VK_KHR_xlib_surface extension.");
    const char* const extensions[] = {VK_KHR_SURFACE_EXTENSION_NAME, VK_KHR_XLIB_SURFACE_EXTENSION_NAME};
    VkApplicationInfo application = {};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "QvxVkGfxContext";
    application.pEngineName = "QvxVkGfxContext";
    application.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pApplicationInfo = &application;
    info.enabledExtensionCount = 2;
    info.ppEnabledExtensionNames = extensions;
    const VkResult result = qor_lib_vkCreateInstance(&info, nullptr, &m_instance);
    if (result == VK_SUCCESS) return 1;
    // After a failure the handle's content is not to be relied on. Null keeps destroyVulkanObjects
    // from destroying an instance that never existed.
    m_instance = VK_NULL_HANDLE;
    if (result == VK_ERROR_INCOMPATIBLE_DRIVER)
        return refuseSetUp(signature, "Cannot find a compatible Vulkan installable client driver (ICD).");
    if (result == VK_ERROR_EXTENSION_NOT_PRESENT)
        return refuseSetUp(signature,
                           "Cannot find a specified extension library. Make sure your layers path is set appropriately.");
    return refuseSetUp(signature, failedWith("vkCreateInstance failed", result));
}

bool_t VulkanGraphicsDevice::chooseQueueFamilies(IWindow* window, const char* signature)
{
    // Whether a family can present depends on the surface, so a temporary one is made for the
    // window just to ask. The family table and the surface support entry point must already be
    // there; initialize gets both before this call.
    VkXlibSurfaceCreateInfoKHR surfaceInfo = {};
    surfaceInfo.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
    surfaceInfo.dpy = window != nullptr ? window->getDisplay() : nullptr;
    surfaceInfo.window = window != nullptr ? static_cast<::Window>(window->getXWindow()) : 0;
    const char* const noSurface = "vkCreateXlibSurfaceKHR failed to create a surface for the window";
    // A null window ends here too, since it gives a null display above.
    if (surfaceInfo.dpy == nullptr) return refuseSetUp(signature, String::newFormatted("%s.", noSurface));
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    const VkResult created = qor_lib_vkCreateXlibSurfaceKHR(m_instance, &surfaceInfo, nullptr, &surface);
    if (created != VK_SUCCESS) return refuseSetUp(signature, failedWith(noSurface, created));
    // One flag for each family, filled while the surface exists. A query that fails counts as a
    // family that cannot present.
    std::vector<VkBool32> presents(m_queueFamilyCount, VK_FALSE);
    for (uint32_t family = 0; family < m_queueFamilyCount; ++family)
        if (m_fpGetPhysicalDeviceSurfaceSupportKHR(m_physicalDevice, family, surface, &presents[family]) != VK_SUCCESS)
            presents[family] = VK_FALSE;
    // The answers are in presents now, so the surface can go before the choice is made.
    qor_lib_vkDestroySurfaceKHR(m_instance, surface, nullptr);

    m_graphicsQueueFamilyIndex = NO_QUEUE_FAMILY;
    m_presentQueueFamilyIndex = NO_QUEUE_FAMILY;
    // One family that does both is preferred. Suppose family 0 has graphics only and family 2 has
    // graphics and presents: 0 is noted first, then 2 replaces it for both uses and the loop
    // stops.
    for (uint32_t family = 0; family < m_queueFamilyCount; ++family) {
        if ((m_queueFamilyProperties[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) continue;
        if (m_graphicsQueueFamilyIndex == NO_QUEUE_FAMILY) m_graphicsQueueFamilyIndex = family;
        if (presents[family] == VK_TRUE) {
            m_graphicsQueueFamilyIndex = family;
            m_presentQueueFamilyIndex = family;
            break;
        }
    }
    // No family does both, so the first one that presents is taken beside the first graphics
    // family. With graphics on 0 and presenting on 1, the result is 0 and 1, and the device works
    // with two queues.
    if (m_presentQueueFamilyIndex == NO_QUEUE_FAMILY)
        for (uint32_t family = 0; family < m_queueFamilyCount; ++family)
            if (presents[family] == VK_TRUE) {
                m_presentQueueFamilyIndex = family;
                break;
            }
    if (m_graphicsQueueFamilyIndex == NO_QUEUE_FAMILY || m_presentQueueFamilyIndex == NO_QUEUE_FAMILY) {
        refuseSetUp(signature,
                    "Could not find both graphics and present queues. Logical device initialization failure");
        // A window on a screen of another depth is one that no queue presents to (an 8-bit one):
        // that is the reason kept.
        reportUnpresentedScreenDepth(window, signature);
        return 0;
    }
    return 1;
}

bool_t VulkanGraphicsDevice::createLogicalDevice()
{
    // Both queue descriptions point to this value, so it has to stay in scope until vkCreateDevice
    // has returned.
    const float priority = 0.0f;
    VkDeviceQueueCreateInfo queues[2] = {};
    for (VkDeviceQueueCreateInfo& queue : queues) {
        queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
    }
    queues[0].queueFamilyIndex = m_graphicsQueueFamilyIndex;
    queues[1].queueFamilyIndex = m_presentQueueFamilyIndex;
    // Vulkan wants each family described once. Families 0 and 0 therefore pass one description
    // below, while 0 and 1 pass both.
    m_separatePresentQueue = m_graphicsQueueFamilyIndex != m_presentQueueFamilyIndex ? 1 : 0;

    // The material pipelines shade per sample and the 3D shaders read the bone matrices in the
    // vertex stage: both features where the device offers them.
    VkPhysicalDeviceFeatures offered = {};
    qor_lib_vkGetPhysicalDeviceFeatures(m_physicalDevice, &offered);
    VkPhysicalDeviceFeatures features = {};
    // Asking for a feature that the device does not offer makes vkCreateDevice fail, so the
    // offered values are copied and not simply set to true. The two members keep the outcome for
    // later use.
    features.sampleRateShading = offered.sampleRateShading;
    features.vertexPipelineStoresAndAtomics = offered.vertexPipelineStoresAndAtomics;
    m_sampleRateShading = offered.sampleRateShading == VK_TRUE ? 1 : 0;
    m_vertexPipelineStoresAndAtomics = offered.vertexPipelineStoresAndAtomics == VK_TRUE ? 1 : 0;

    const char* const extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
    VkDeviceCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = m_separatePresentQueue ? 2 : 1;
    info.pQueueCreateInfos = queues;
    info.enabledExtensionCount = 1;
    info.ppEnabledExtensionNames = extensions;
    info.pEnabledFeatures = &features;
    const VkResult result = qor_lib_vkCreateDevice(m_physicalDevice, &info, nullptr, &m_device);
    if (result != VK_SUCCESS) {
        // A null handle makes destroyVulkanObjects skip everything that belongs to a logical
        // device.
        m_device = VK_NULL_HANDLE;
        return refuseSetUp(INITIALIZE_SIGNATURE, failedWith("vkCreateDevice failed", result));
    }
    qor_lib_vkGetDeviceQueue(m_device, m_graphicsQueueFamilyIndex, 0, &m_graphicsQueue);
    // With a shared family m_presentQueue stays null, so m_separatePresentQueue has to be tested
    // before that queue is used.
    if (m_separatePresentQueue) qor_lib_vkGetDeviceQueue(m_device, m_presentQueueFamilyIndex, 0, &m_presentQueue);
    return 1;
}

void VulkanGraphicsDevice::fetchDeviceEntryPoints(const char* signature)
{
    // The handle of the loaded library is compared as well as the pointer: after a reload the old
    // address is not null but no longer belongs to the loader in use.
    if (g_gdpa == nullptr || g_gdpaLibrary != vulkanLibraryHandle()) {
        g_gdpa = reinterpret_cast<PFN_vkGetDeviceProcAddr>(qor_lib_vkGetInstanceProcAddr(m_instance, "vkGetDeviceProcAddr"));
        g_gdpaLibrary = vulkanLibraryHandle();
    }
    // The parameter takes the type of the member passed in, so each address is cast to the
    // matching function type without naming it.
    auto fetch = [&](const char* name, auto& pointer) {
        pointer = g_gdpa != nullptr ? reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(g_gdpa(m_device, name))
                                    : nullptr;
        // A missing function is logged and leaves a null member, but does not stop the set-up.
        if (pointer == nullptr)
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "vkGetDeviceProcAddr failed to find %s",
                         name);
    };
    fetch("vkCreateSwapchainKHR", m_fpCreateSwapchainKHR);
    fetch("vkDestroySwapchainKHR", m_fpDestroySwapchainKHR);
    fetch("vkGetSwapchainImagesKHR", m_fpGetSwapchainImagesKHR);
    fetch("vkAcquireNextImageKHR", m_fpAcquireNextImageKHR);
    fetch("vkQueuePresentKHR", m_fpQueuePresentKHR);
}

bool_t VulkanGraphicsDevice::createLayouts()
{
    VkDescriptorSetLayoutCreateInfo setInfo = {};
    setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    // The count follows the table, which has 13 entries. BINDINGS in VulkanDescriptorSetWriter is
    // a separate constant and must be changed along with it.
    setInfo.bindingCount = sizeof(DESCRIPTOR_BINDINGS) / sizeof(DESCRIPTOR_BINDINGS[0]);
    setInfo.pBindings = DESCRIPTOR_BINDINGS;
    VkResult result = qor_lib_vkCreateDescriptorSetLayout(m_device, &setInfo, nullptr, &m_descriptorSetLayout);
    if (result != VK_SUCCESS) {
        // The handle is nulled so that the teardown does not destroy a layout that was not made.
        m_descriptorSetLayout = VK_NULL_HANDLE;
        return refuseSetUp(INITIALIZE_SIGNATURE, failedWith(LAYOUTS_NOT_CREATED, result));
    }
    VkPipelineLayoutCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    info.setLayoutCount = 1;
    // The pipeline layout refers to the set layout, so the set layout has to be created first.
    info.pSetLayouts = &m_descriptorSetLayout;
    // The two ranges together cover bytes 0 to 72, which fits in the 128 bytes that every Vulkan
    // device must offer for push constants.
    info.pushConstantRangeCount = sizeof(PUSH_CONSTANT_RANGES) / sizeof(PUSH_CONSTANT_RANGES[0]);
    info.pPushConstantRanges = PUSH_CONSTANT_RANGES;
    result = qor_lib_vkCreatePipelineLayout(m_device, &info, nullptr, &m_pipelineLayout);
    if (result != VK_SUCCESS) {
        m_pipelineLayout = VK_NULL_HANDLE;
        return refuseSetUp(INITIALIZE_SIGNATURE, failedWith(LAYOUTS_NOT_CREATED, result));
    }
    return 1;
}

bool_t VulkanGraphicsDevice::createFrameObjects()
{
    // A call that failed leaves its handle null and refuses the set-up with its result.
    auto refuse = [this](VkResult result, auto& handle) {
        handle = VK_NULL_HANDLE;
        return refuseSetUp(INITIALIZE_SIGNATURE, failedWith(FRAME_OBJECTS_NOT_CREATED, result));
    };
    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // The fence starts signalled, so a wait on it before the first submission returns at once and
    // does not block for good.
    fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    VkResult result = qor_lib_vkCreateFence(m_device, &fenceInfo, nullptr, &m_frameFence);
    if (result != VK_SUCCESS) return refuse(result, m_frameFence);
    VkSemaphoreCreateInfo semaphoreInfo = {};
    semaphoreInfo.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    // The image's ownership moves to the present queue only when that queue is a separate one.
    VkSemaphore* const semaphores[] = {&m_imageAcquiredSemaphore, &m_renderingFinishedSemaphore,
                                       &m_imageOwnershipSemaphore};
    // The order of the array matters: the ownership semaphore is last, so a count of 2 leaves it
    // out and its handle stays null.
    for (size_t index = 0; index < (m_separatePresentQueue ? 3u : 2u); ++index) {
        result = qor_lib_vkCreateSemaphore(m_device, &semaphoreInfo, nullptr, semaphores[index]);
        if (result != VK_SUCCESS) return refuse(result, *semaphores[index]);
    }
    VkCommandPoolCreateInfo poolInfo = {};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    // The present pool is made before the reset flag is set in the shared poolInfo, so that flag
    // applies to the graphics pool alone. With a shared family this pool stays null.
    if (m_separatePresentQueue) {
        poolInfo.queueFamilyIndex = m_presentQueueFamilyIndex;
        result = qor_lib_vkCreateCommandPool(m_device, &poolInfo, nullptr, &m_presentCommandPool);
        if (result != VK_SUCCESS) return refuse(result, m_presentCommandPool);
    }
    // The frame resets its primary command buffer on its own.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = m_graphicsQueueFamilyIndex;
    result = qor_lib_vkCreateCommandPool(m_device, &poolInfo, nullptr, &m_commandPool);
    if (result != VK_SUCCESS) return refuse(result, m_commandPool);
    VkCommandBufferAllocateInfo bufferInfo = {};
    bufferInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    // The command buffer belongs to the graphics pool and is freed with it, which is why the
    // teardown has no call for it.
    bufferInfo.commandPool = m_commandPool;
    bufferInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    bufferInfo.commandBufferCount = 1;
    result = qor_lib_vkAllocateCommandBuffers(m_device, &bufferInfo, &m_frameCommandBuffer);
    if (result != VK_SUCCESS) return refuse(result, m_frameCommandBuffer);
    VkPipelineCacheCreateInfo cacheInfo = {};
    cacheInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO;
    // The cache starts empty, as no initial data is given.
    result = qor_lib_vkCreatePipelineCache(m_device, &cacheInfo, nullptr, &m_pipelineCache);
    if (result != VK_SUCCESS) return refuse(result, m_pipelineCache);
    return 1;
}

namespace {

IVariableDescriptorAbstract* matrixMember(const char* name)
{
    return qor_createVariableDescriptor<Matrix4x4<float> >(String(name), static_cast<DescriptorTypeEnum>(4), String(),
                                                            String(), String(), String(), Matrix4x4<float>());
}

IUniformBufferDescriptor* uniformBlockLayout(const char* name, const char* typeName,
                                             std::initializer_list<IVariableDescriptorAbstract*> members)
{
    IUniformBufferDescriptor* layout = qor_createObject<IUniformBufferDescriptor>();
    if (layout == nullptr) return nullptr;
    layout->setName(String(name));
    layout->setTypeName(String(typeName));
    // Members enter the block in the order of the list, so that order is part of the layout. A
    // descriptor that could not be made is left out.
    for (IVariableDescriptorAbstract* member : members)
        if (member != nullptr) layout->pushUniformDescriptor(member);
    return layout;
}

} // namespace

void VulkanGraphicsDevice::createUniformBlockLayouts()
{
    // A layout from an earlier set-up is released first, so running this again does not lose a
    // reference.
    if (m_environmentDescriptor != nullptr) m_environmentDescriptor->release();
    IVariableDescriptor<float>* time = qor_createVariableDescriptor<float>(
        String("time"), static_cast<DescriptorTypeEnum>(2), String(), String(), String(), String(), 0.0f);
    m_environmentDescriptor = uniformBlockLayout("environment", "EnvironmentUBO",
                                                 {matrixMember("projectionMatrix"), matrixMember("worldViewMatrix"), time});
    if (m_transformDescriptor != nullptr) m_transformDescriptor->release();
    // The order here, model matrix and then normal matrix, has to agree with positions 0 and 1
    // that createDefaultTransformBuffer fills.
    m_transformDescriptor =
        uniformBlockLayout("transform", "TransformUBO", {matrixMember("modelMatrix"), matrixMember("normalMatrix")});
}

void VulkanGraphicsDevice::createDefaultTransformBuffer()
{
    if (m_defaultTransformUniformBuffer != nullptr) m_defaultTransformUniformBuffer->release();
    // The member is nulled before the new buffer is attempted, so an early return below cannot
    // leave a pointer to the released one.
    m_defaultTransformUniformBuffer = nullptr;
    IUniformBuffer* buffer = qor_createObject<IUniformBuffer>();
    if (buffer == nullptr) return;
    buffer->setName(String("transform"));
    buffer->insertUniformValue(0, qor_createVariableValue<Matrix4x4<float> >(String("modelMatrix"), Matrix4x4<float>()));
    buffer->insertUniformValue(1, qor_createVariableValue<Matrix4x4<float> >(String("normalMatrix"), Matrix4x4<float>()));
    // This uses m_transformDescriptor, so createUniformBlockLayouts has to run before. The result
    // is what VulkanDescriptorSetWriter binds at 1 for a draw without a transform of its own.
    m_defaultTransformUniformBuffer = createDeviceUniformBufferFromUniformBuffer(buffer, m_transformDescriptor);
    // The generic buffer was needed only as the source of the device buffer, so this function
    // gives back its own reference.
    buffer->release();
}

bool_t VulkanGraphicsDevice::initialize(IWindow* window, const GraphicsDeviceSettings& settings)
{
    const char* const signature = INITIALIZE_SIGNATURE;
    // A reason left by an earlier attempt must not be read as the result of this one.
    m_failureReason.clear();
    if (!createInstance(signature)) return 0;

    std::vector<VkPhysicalDevice> physicalDevices;
    VkResult listed = enumerateVulkan(physicalDevices, [this](uint32_t* count, VkPhysicalDevice* items) {
        return qor_lib_vkEnumeratePhysicalDevices(m_instance, count, items);
    });
    if (listed != VK_SUCCESS) return refuseSetUp(signature, failedWith("vkEnumeratePhysicalDevices failed", listed));
    // An empty list is no error to enumerateVulkan, so it is tested apart, before the first
    // element is taken.
    if (physicalDevices.empty())
        return refuseSetUp(signature, "vkEnumeratePhysicalDevices reported zero accessible devices.");
    // The first device listed is used, without comparing it with others; if it does not fit, the
    // set-up fails.
    m_physicalDevice = physicalDevices[0];

    std::vector<VkExtensionProperties> deviceExtensions;
    listed = enumerateVulkan(deviceExtensions, [this](uint32_t* count, VkExtensionProperties* items) {
        return qor_lib_vkEnumerateDeviceExtensionProperties(m_physicalDevice, nullptr, count, items);
    });
    if (listed != VK_SUCCESS)
        return refuseSetUp(signature, failedWith("vkEnumerateDeviceExtensionProperties failed", listed));
    if (!listsExtension(deviceExtensions, VK_KHR_SWAPCHAIN_EXTENSION_NAME))
        return refuseSetUp(signature,
                           "vkEnumerateDeviceExtensionProperties failed to find the VK_KHR_swapchain extension.");

    // The first call gives just the count, which sizes the array that the second call fills.
    qor_lib_vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &m_queueFamilyCount, nullptr);
    if (m_queueFamilyCount == 0)
        return refuseSetUp(signature, "vkGetPhysicalDeviceQueueFamilyProperties reported zero queue families.");
    // An array from an earlier attempt would otherwise be lost; deleting null is harmless.
    delete[] m_queueFamilyProperties;
    m_queueFamilyProperties = new VkQueueFamilyProperties[m_queueFamilyCount];
    qor_lib_vkGetPhysicalDeviceQueueFamilyProperties(m_physicalDevice, &m_queueFamilyCount, m_queueFamilyProperties);

    struct InstanceEntryPoint {
        const char* m_name;
        PFN_vkVoidFunction* m_pointer;
    };
    // Each row pairs a function's name with the address of the member that receives it, so a
    // further function needs one more row. vkGetSwapchainImagesKHR is fetched here through the
    // instance and again by fetchDeviceEntryPoints, whose result stays.
    const InstanceEntryPoint instanceEntryPoints[] = {
        {"vkGetPhysicalDeviceSurfaceSupportKHR", reinterpret_cast<PFN_vkVoidFunction*>(&m_fpGetPhysicalDeviceSurfaceSupportKHR)},
        {"vkGetPhysicalDeviceSurfaceCapabilitiesKHR",
         reinterpret_cast<PFN_vkVoidFunction*>(&m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR)},
        {"vkGetPhysicalDeviceSurfaceFormatsKHR", reinterpret_cast<PFN_vkVoidFunction*>(&m_fpGetPhysicalDeviceSurfaceFormatsKHR)},
        {"vkGetPhysicalDeviceSurfacePresentModesKHR",
         reinterpret_cast<PFN_vkVoidFunction*>(&m_fpGetPhysicalDeviceSurfacePresentModesKHR)},
        {"vkGetSwapchainImagesKHR", reinterpret_cast<PFN_vkVoidFunction*>(&m_fpGetSwapchainImagesKHR)},
    };
    for (const InstanceEntryPoint& entryPoint : instanceEntryPoints) {
        *entryPoint.m_pointer = qor_lib_vkGetInstanceProcAddr(m_instance, entryPoint.m_name);
        // Here a missing function ends the set-up, unlike in fetchDeviceEntryPoints:
        // chooseQueueFamilies calls one of these next without testing it.
        if (*entryPoint.m_pointer == nullptr)
            return refuseSetUp(signature,
                               String::newFormatted("vkGetInstanceProcAddr failed to find %s", entryPoint.m_name));
    }

    if (!chooseQueueFamilies(window, signature)) return 0;
    // These three give their reasons themselves, each with the result of the call that failed.
    if (!createLogicalDevice()) return 0;
    // Needs the logical device just made, since these addresses are asked for by device.
    fetchDeviceEntryPoints(signature);
    qor_lib_vkGetPhysicalDeviceMemoryProperties(m_physicalDevice, &m_memoryProperties);
    m_settings = settings;
    if (!createLayouts() || !createFrameObjects()) return 0;
    // The default transform buffer made below is laid out by one of these descriptors, so they
    // come first.
    createUniformBlockLayouts();
    // The flag is set before the device's own buffer and texture are made, so that
    // checkInitialized passes for calls made on the way.
    m_initialized = 1;
    // Also a device without the default buffer is initialised: draws then bind none.
    makeOwnResources([this]() {
        createDefaultTransformBuffer();
        createDummyTexture();
    });
    return 1;
}

// ---- shader compilation

VkShaderModule VulkanGraphicsDevice::compileShaderToSPIRV(ShaderStageEnum stage, const String& source)
{
    if (m_shaderProgramCompiler == nullptr)
        m_shaderProgramCompiler = dynamic_cast<IShaderProgramCompiler*>(qor_createObjectFromName("ShadercCompiler"));
    // The compiler is made by its registered name on the first call and kept until release_This.
    // It is null if the name is not registered or gives an object of another kind.
    if (m_shaderProgramCompiler == NULL) qor_assertFailed(COMPILE_SIGNATURE, "m_shaderProgramCompiler != NULL");
    if (!m_shaderProgramCompiler->compile(String("shader"), String("main"), source, stage,
                                          static_cast<ShaderStageEnum>(0))) {
        // The compiler has already logged its own error text, so this line just adds where the
        // request came from.
        warn(COMPILE_SIGNATURE, "Unable to compile");
        return VK_NULL_HANDLE;
    }
    unsigned long codeSize = 0;
    VkShaderModuleCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // The code belongs to the compiler and lasts until its next compile, so the module is created
    // from it right away. The pointer is to 32-bit words but the size counts bytes: 250 words give
    // a codeSize of 1000.
    info.pCode = static_cast<const uint32_t*>(m_shaderProgramCompiler->getBuildBinary(&codeSize));
    info.codeSize = codeSize;
    VkShaderModule module = VK_NULL_HANDLE;
    if (qor_lib_vkCreateShaderModule(m_device, &info, nullptr, &module) != VK_SUCCESS) return VK_NULL_HANDLE;
    // The device keeps no record of the module, so destroying it is up to the caller. Null stands
    // for a failed compile as well as a failed creation.
    return module;
}

} // namespace qor
