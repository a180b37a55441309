/*
 * Gives the Vulkan device something to draw frames into for an X11 window and keeps the
 * size-dependent objects in step with it. createWindowDrawable makes the surface and picks its
 * format, setDrawableForRendering stores the drawable, and prepareForRendering compares the window
 * with the last build, calling resizeRenderingSurface when they differ. That rebuild follows the
 * dependencies: swapchain or offscreen image, multisampled colour and depth targets, render pass,
 * framebuffers, then the frame's command buffer and fence. The steps share their results through
 * device members such as m_swapchain, m_framebufferImages and m_renderPass, and a step that fails
 * ends the rebuild with 0.
 */
#include "qor_vulkanDevice.h"

#include "qor_api_system.h"
#include "qor_countedReference.h"
#include "qor_screenDepth.h"
#include "qor_systemObjects.h"
#include "qor_vulkanDrawable.h"
#include "qor_vulkanSurfaceChoices.h"

#include <vector>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// The signature is handed down to the helpers, so a message written in createTargetImage or
// buildSwapchain still names the entry point it was reached from.
const char* const CREATE_WINDOW_DRAWABLE_SIGNATURE =
    "virtual qor::IDeviceDrawable* qor::VulkanGraphicsDevice::createWindowDrawable(qor::IWindow*)";
const char* const PREPARE_SIGNATURE = "virtual bool_t qor::VulkanGraphicsDevice::prepareForRendering()";
const char* const RESIZE_SIGNATURE = "bool_t qor::VulkanGraphicsDevice::resizeRenderingSurface()";

// The message passes through a "%s" format, so a percent sign inside it is printed as it stands
// and not read as a conversion.
void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// The code is printed as its unsigned 32-bit pattern: VK_ERROR_OUT_OF_HOST_MEMORY, which is -1,
// appears as 0xFFFFFFFF.
void warnResult(const char* signature, const char* call, VkResult result)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s returned error: 0x%X", call,
                 static_cast<unsigned int>(result));
}

// The capability pairs the graphics context reads: bitmap text (7) and 3D drawing (10) offered,
// path-rendered text (8) and key 5 not.
const unsigned int CAPABILITIES[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0},
                                        {6, 1}, {7, 1}, {8, 0}, {9, 1}, {10, 1}};

// The drawable set for rendering as a window drawable, or null after the WARNING.
VulkanWindowDrawable* renderingWindowDrawable(IDeviceDrawable* drawable, const char* signature)
{
    // setDrawableForRendering stores a drawable without testing its type, so the type is settled
    // here at the time of use; a null result makes both callers give up with 0.
    VulkanWindowDrawable* window = asVulkanWindowDrawable(drawable);
    if (window == nullptr)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Drawable:" QOR_ADDRESS_FORMAT " is not a vulkan drawable, unable to update vulkan context",
                     qor_logAddress(drawable));
    else if (window->m_window == NULL)
        qor_assertFailed(signature, "vulkanWindowDrawable->m_window != NULL");
    return window;
}

} // namespace

// Refills the caller's map from the table. Entries from an earlier call are dropped first, then
// the row {8, 0} becomes key 8 with value 0.
void VulkanGraphicsDevice::getCapabilities(HashMap<unsigned int, unsigned int>& capabilities) const
{
    capabilities.clear();
    for (const auto& capability : CAPABILITIES) capabilities.pushBack(capability[0], capability[1], nullptr);
}

// The tests that need no object run before the allocation. From there on a failure releases the
// drawable, so the caller gets either a drawable with a surface and a chosen format, or null with
// the reason passed to refuseSetUp.
IDeviceDrawable* VulkanGraphicsDevice::createWindowDrawable(IWindow* window)
{
    const char* const signature = CREATE_WINDOW_DRAWABLE_SIGNATURE;
    // Cleared on entry so that a reason left by an earlier attempt cannot be taken for the outcome
    // of this one.
    m_failureReason.clear();
    if (window == nullptr) {
        refuseSetUp(signature, "window is NULL");
        return nullptr;
    }
    // Frames are drawn and read back in four 8-bit channels, which a screen of 24 bits offers: one of
    // 16 bits offers no format, one of 30 bits only 10-bit channels, which a capture would misread.
    if (reportUnpresentedScreenDepth(window, signature) != 0) return nullptr;
    VulkanWindowDrawable* drawable = new VulkanWindowDrawable();
    drawable->setDevice(this);
    // The drawable takes a counted reference, because windowRect and the rebuilds read the window
    // long after this call has returned.
    countedSet(drawable->m_window, window);
    VkXlibSurfaceCreateInfoKHR info = {};
    info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
    info.dpy = window->getDisplay();
    info.window = static_cast<::Window>(window->getXWindow());
    // The chain stops at the first true part: without an instance or an X display the create call
    // is not made. The three cases share one message.
    if (m_instance == VK_NULL_HANDLE || info.dpy == nullptr ||
        qor_lib_vkCreateXlibSurfaceKHR(m_instance, &info, nullptr, &drawable->m_surface) != VK_SUCCESS) {
        // The handle has no defined value after a failed create, so it is made null before
        // release() gives the drawable up.
        drawable->m_surface = VK_NULL_HANDLE;
        refuseSetUp(signature, "Unable to create vulkan surface");
        drawable->release();
        return nullptr;
    }
    uint32_t count = 0;
    std::vector<VkSurfaceFormatKHR> formats;
    // The usual two-call query: with a null array the call yields the count, and the second call
    // fills an array of that size.
    VkResult result = m_fpGetPhysicalDeviceSurfaceFormatsKHR(m_physicalDevice, drawable->m_surface, &count, nullptr);
    if (result == VK_SUCCESS && count != 0) {
        formats.resize(count);
        result = m_fpGetPhysicalDeviceSurfaceFormatsKHR(m_physicalDevice, drawable->m_surface, &count, formats.data());
    }
    // Vulkan errors are negative, so VK_INCOMPLETE, a positive code, passes: a shortened list
    // still holds usable formats. A count of 0 is refused because there would be nothing to choose
    // from.
    if (result < 0 || count == 0) {
        refuseSetUp(signature, "Unable to get formats from vulkan surface");
        drawable->release();
        return nullptr;
    }
    // prepareForRendering compares this format with m_renderPassFormat, so switching to a drawable
    // with another format brings a rebuild with a new render pass.
    drawable->m_surfaceFormat = chooseVulkanSurfaceFormat(formats.data(), count);
    return drawable;
}

// The size is stored through a cast to uint32_t, so it must not be negative: -1 would become
// 4294967295. The new drawable goes to the caller and is not kept by the device.
IDeviceDrawable* VulkanGraphicsDevice::createOffscreenDrawable(int32_t width, int32_t height, PixelFormatEnum format)
{
    VulkanOffscreenDrawable* drawable = new VulkanOffscreenDrawable();
    drawable->setDevice(this);
    drawable->setWidth(static_cast<uint32_t>(width));
    drawable->setHeight(static_cast<uint32_t>(height));
    return drawable;
}

// Builds nothing yet: the next prepareForRendering tests the drawable's type and rebuilds if its
// recorded size or format does not fit.
bool_t VulkanGraphicsDevice::setDrawableForRendering(IDeviceDrawable* drawable)
{
    // The new reference is taken before the old one goes: the same drawable may be set again.
    countedSet(m_drawable, drawable);
    return 1;
}

// Returns 0 when the window may be used and the refused depth otherwise, so the result serves as a
// yes or no. A depth of 0 is let through without being compared. A 16-bit screen gives 16 after
// refuseSetUp, and createWindowDrawable then returns null.
int VulkanGraphicsDevice::reportUnpresentedScreenDepth(IWindow* window, const char* signature)
{
    const int depth = getWindowScreenDepth(window);
    if (depth == 0 || depth == PRESENTED_SCREEN_DEPTH) return 0;
    refuseSetUp(signature,
                String::newFormatted("Screen depth:%d is not %d, unable to present", depth, PRESENTED_SCREEN_DEPTH));
    return depth;
}

// During a resize the size comes from the temporary client rect of the window's reserved object,
// if it has one. prepareForRendering and resizeRenderingSurface both ask here, so they judge the
// window by the same rule.
Rect<int> VulkanGraphicsDevice::windowRect(VulkanWindowDrawable* drawable) const
{
    IWindow* window = drawable->m_window;
    if (window->isResizing() && window->getWindowReserved() != nullptr)
        return window->getWindowReserved()->getTempClientRect();
    return window->getClientRect();
}

// Returns 1 when the surface objects fit the window, rebuilding them first if needed, and 0 when
// there is nothing to draw into. With m_clientRect at 800 x 600 and the window now 1024 x 600, the
// widths differ, so resizeRenderingSurface runs and m_clientRect takes the new rect.
bool_t VulkanGraphicsDevice::prepareForRendering()
{
    if (m_drawable == nullptr) {
        warn(PREPARE_SIGNATURE, "No drawable is set for rendering, unable to update vulkan context");
        return 0;
    }
    VulkanWindowDrawable* drawable = renderingWindowDrawable(m_drawable, PREPARE_SIGNATURE);
    if (drawable == nullptr) return 0;
    const Rect<int> rect = windowRect(drawable);
    // A minimised window has nothing to render into: no rebuild, no message every frame.
    if (rect.width <= 0 || rect.height <= 0) return 0;
    // Four things must hold to skip the rebuild: none was requested, the size is the same, the
    // render pass was made for this format, and the resize state equals that of the last build, as
    // it decides between swapchain and offscreen image. Position is not compared, so moving a
    // window rebuilds nothing.
    if (!m_surfaceRebuildNeeded && drawable->m_clientRect.width == rect.width &&
        drawable->m_clientRect.height == rect.height && drawable->m_surfaceFormat.format == m_renderPassFormat &&
        (drawable->m_window->isResizing() ? 1 : 0) == m_offscreenRendering)
        return 1;
    if (!resizeRenderingSurface()) {
        warn(PREPARE_SIGNATURE, "Unable to resize rendering surface");
        return 0;
    }
    // The window's own rect is kept, not the extent chosen for the swapchain. Where the two
    // differ, comparing with the extent would start a rebuild every frame.
    drawable->m_clientRect = rect;
    return 1;
}

// Views one mip level and one layer, for swapchain images as well as those from createTargetImage.
// On failure the view is made null, which is what cleanup such as destroyRenderTargets tests for.
bool_t VulkanGraphicsDevice::createColorView(VkImage image, VkFormat format, VkImageView& view, const char* signature)
{
    VkImageViewCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    info.image = image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = format;
    info.components = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_G, VK_COMPONENT_SWIZZLE_B, VK_COMPONENT_SWIZZLE_A};
    info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    const VkResult result = qor_lib_vkCreateImageView(m_device, &info, nullptr, &view);
    if (result == VK_SUCCESS) return 1;
    view = VK_NULL_HANDLE;
    warnResult(signature, "vkCreateImageView", result);
    return 0;
}

// Follows the order Vulkan asks for: image, memory requirements, allocation, binding, and then the
// view, which needs an image with memory bound. A failure part way frees nothing here: the handles
// made so far stay in the caller's references, where destroyRenderTargets finds those of the
// colour and depth targets.
bool_t VulkanGraphicsDevice::createTargetImage(VkFormat format, VkExtent2D extent, VkSampleCountFlagBits samples,
                                               VkImageUsageFlags usage, VkImageAspectFlags aspect, VkImage& image,
                                               VkDeviceMemory& memory, VkImageView* view, const char* signature,
                                               VkMemoryAllocateInfo* allocation)
{
    VkImageCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {extent.width, extent.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = samples;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkResult result = qor_lib_vkCreateImage(m_device, &info, nullptr, &image);
    if (result != VK_SUCCESS) {
        image = VK_NULL_HANDLE;
        warnResult(signature, "vkCreateImage", result);
        return 0;
    }
    VkMemoryRequirements requirements = {};
    qor_lib_vkGetImageMemoryRequirements(m_device, image, &requirements);
    VkMemoryAllocateInfo allocate = {};
    allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocate.allocationSize = requirements.size;
    // Bit i of memoryTypeBits is set when memory type i can hold this image: 0x5 allows types 0
    // and 2. The type picked must be allowed there and be device local as well.
    if (!memoryTypeFromProperties(requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT,
                                  allocate.memoryTypeIndex)) {
        warn(signature, "Unable to get memory type from properties");
        return 0;
    }
    // Copied out before the allocation is tried, so the caller has the size and type even if that
    // fails; resizeRenderingSurface keeps the depth image's request this way.
    if (allocation != nullptr) *allocation = allocate;
    result = qor_lib_vkAllocateMemory(m_device, &allocate, nullptr, &memory);
    if (result != VK_SUCCESS) {
        memory = VK_NULL_HANDLE;
        warnResult(signature, "vkAllocateMemory", result);
        return 0;
    }
    result = qor_lib_vkBindImageMemory(m_device, image, memory, 0);
    if (result != VK_SUCCESS) {
        warnResult(signature, "vkBindImageMemory", result);
        return 0;
    }
    if (view == nullptr) return 1;
    // Colour goes to the shared helper. The code below serves depth and stencil, whose view must
    // carry the aspect flags passed in by the caller.
    if (aspect == VK_IMAGE_ASPECT_COLOR_BIT) return createColorView(image, format, *view, signature);
    VkImageViewCreateInfo viewInfo = {};
    viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    viewInfo.image = image;
    viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
    viewInfo.format = format;
    viewInfo.subresourceRange = {aspect, 0, 1, 0, 1};
    result = qor_lib_vkCreateImageView(m_device, &viewInfo, nullptr, view);
    if (result == VK_SUCCESS) return 1;
    *view = VK_NULL_HANDLE;
    warnResult(signature, "vkCreateImageView", result);
    return 0;
}

// Pointer and count are reset together, so the framebuffer loop in resizeRenderingSurface cannot
// run over a deleted array. With no array the call has no effect, as delete[] on null does
// nothing.
void VulkanGraphicsDevice::destroyFramebufferImages()
{
    delete[] m_framebufferImages;
    m_framebufferImages = nullptr;
    m_framebufferImageCount = 0;
}

// Also clears up a target left half built by a failed createTargetImage: null handles are skipped,
// and the members end up null, so a second call does nothing.
void VulkanGraphicsDevice::destroyRenderTargets()
{
    auto destroyTarget = [this](VkImage& image, VkDeviceMemory& memory, VkImageView& view) {
        // The view goes before its image and the image before its memory, the reverse of the order
        // in which they were made.
        if (view != VK_NULL_HANDLE) qor_lib_vkDestroyImageView(m_device, view, nullptr);
        if (image != VK_NULL_HANDLE) qor_lib_vkDestroyImage(m_device, image, nullptr);
        if (memory != VK_NULL_HANDLE) qor_lib_vkFreeMemory(m_device, memory, nullptr);
        view = VK_NULL_HANDLE;
        image = VK_NULL_HANDLE;
        memory = VK_NULL_HANDLE;
    };
    destroyTarget(m_msaaColorImage, m_msaaColorMemory, m_msaaColorImageView);
    destroyTarget(m_depthImage, m_depthMemory, m_depthImageView);
}

// Waits for the device first, so that no submitted frame still uses what is destroyed. The
// multisampled and depth targets, the render pass and the fence stay. The zero rect written last
// differs from the size of a visible window, which forces a rebuild before this drawable is
// rendered to again.
void VulkanGraphicsDevice::releaseSurfaceObjects(VulkanWindowDrawable* drawable)
{
    if (m_device == VK_NULL_HANDLE) return;
    qor_lib_vkDeviceWaitIdle(m_device);
    destroyFramebufferImages();
    if (m_swapchain != VK_NULL_HANDLE && m_fpDestroySwapchainKHR != nullptr)
        m_fpDestroySwapchainKHR(m_device, m_swapchain, nullptr);
    m_swapchain = VK_NULL_HANDLE;
    // The next rebuild starts from nothing.
    drawable->m_clientRect = Rect<int>(0, 0, 0, 0);
}

// Stands in for buildSwapchain while the window is being resized: one image of the window's size,
// held in a record like those of swapchain images, so the framebuffer loop treats both cases
// alike.
bool_t VulkanGraphicsDevice::buildOffscreenImage(VulkanWindowDrawable* drawable, VkExtent2D extent,
                                                 const char* signature)
{
    if (m_swapchain != VK_NULL_HANDLE && m_fpDestroySwapchainKHR != nullptr)
        m_fpDestroySwapchainKHR(m_device, m_swapchain, nullptr);
    m_swapchain = VK_NULL_HANDLE;
    destroyFramebufferImages();
    m_framebufferImages = new VulkanFramebufferImage[1];
    m_framebufferImageCount = 1;
    VulkanFramebufferImage& record = m_framebufferImages[0];
    record.m_device = m_device;
    // One sample, because this image receives the resolved result of the multisampled target. The
    // transfer and sampled usages let its content be copied or read by a shader afterwards.
    return createTargetImage(drawable->m_surfaceFormat.format, extent, VK_SAMPLE_COUNT_1_BIT,
                             VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                 VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                             VK_IMAGE_ASPECT_COLOR_BIT, record.m_image, record.m_memory, &record.m_imageView, signature);
}

// Replaces the swapchain, then gives its images a record and a view each and, if presentation has
// a queue family of its own, a prerecorded command buffer. The tests come first, so a missing
// entry point or present mode leaves the old swapchain in place. The device must be idle on entry,
// as the old swapchain is destroyed here.
bool_t VulkanGraphicsDevice::buildSwapchain(VulkanWindowDrawable* drawable, const VkSurfaceCapabilitiesKHR& capabilities,
                                            const VkPresentModeKHR* modes, uint32_t modeCount, VkExtent2D extent,
                                            const char* signature)
{
    if (m_fpCreateSwapchainKHR == nullptr || m_fpDestroySwapchainKHR == nullptr || m_fpGetSwapchainImagesKHR == nullptr) {
        warn(signature, "The swapchain entry points are missing, unable to create the swapchain");
        return 0;
    }
    const VulkanPresentModeChoice presentMode = chooseVulkanPresentMode(modes, modeCount, m_settings.verticalSync);
    // Finding no mode ends the build, whereas a fallback is logged and the build goes on with the
    // mode chosen instead.
    if (!presentMode.m_found) {
        warn(signature, "Present mode specified is not supported.");
        return 0;
    }
    if (presentMode.m_fallback)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Present mode 0x%X is not supported. Fallback to VK_PRESENT_MODE_FIFO_KHR",
                     static_cast<unsigned int>(presentMode.m_missing));
    // Read back for captures where the surface allows it.
    m_swapchainCanCapture = (capabilities.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0 ? 1 : 0;
    VkSwapchainCreateInfoKHR info = {};
    info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    info.surface = drawable->m_surface;
    info.minImageCount = chooseVulkanSwapchainImageCount(capabilities);
    info.imageFormat = drawable->m_surfaceFormat.format;
    info.imageColorSpace = drawable->m_surfaceFormat.colorSpace;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    // The usage must be a subset of what the surface supports, so the transfer flag that captures
    // need is added only when the surface lists it.
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (m_swapchainCanCapture ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = chooseVulkanSwapchainTransform(capabilities);
    info.compositeAlpha = chooseVulkanCompositeAlpha(capabilities);
    info.presentMode = presentMode.m_mode;
    info.clipped = VK_TRUE;
    // Handing over the old swapchain retires it and lets the driver reuse its resources; on a
    // first build it is null, which Vulkan accepts. It must still be destroyed, which happens
    // below once the new one exists.
    info.oldSwapchain = m_swapchain;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    VkResult result = m_fpCreateSwapchainKHR(m_device, &info, nullptr, &swapchain);
    if (result != VK_SUCCESS) {
        warnResult(signature, "vkCreateSwapchainKHR", result);
        return 0;
    }
    if (m_swapchain != VK_NULL_HANDLE) m_fpDestroySwapchainKHR(m_device, m_swapchain, nullptr);
    m_swapchain = swapchain;

    uint32_t count = 0;
    std::vector<VkImage> images;
    // The number of images has to be asked for, because minImageCount is a lower bound: a request
    // for 2 may give 3.
    result = m_fpGetSwapchainImagesKHR(m_device, m_swapchain, &count, nullptr);
    if (result == VK_SUCCESS) {
        images.resize(count);
        result = m_fpGetSwapchainImagesKHR(m_device, m_swapchain, &count, images.data());
    }
    if (result < 0) {
        warnResult(signature, "vkGetSwapchainImagesKHR", result);
        return 0;
    }
    destroyFramebufferImages();
    m_framebufferImages = new VulkanFramebufferImage[count];
    m_framebufferImageCount = count;
    for (uint32_t index = 0; index < count; ++index) {
        VulkanFramebufferImage& record = m_framebufferImages[index];
        record.m_device = m_device;
        // These images belong to the swapchain and must not be destroyed singly. They go into
        // m_swapchainImage, whereas the offscreen build fills m_image and m_memory with objects of
        // its own.
        record.m_swapchainImage = images[index];
        if (!createColorView(images[index], drawable->m_surfaceFormat.format, record.m_imageView, signature)) return 0;
    }
    if (!m_separatePresentQueue) return 1;
    // The ownership transfer of each image to the presentation family, recorded once.
    for (uint32_t index = 0; index < count; ++index) {
        VulkanFramebufferImage& record = m_framebufferImages[index];
        VkCommandBufferAllocateInfo allocate = {};
        allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        allocate.commandPool = m_presentCommandPool;
        allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocate.commandBufferCount = 1;
        result = qor_lib_vkAllocateCommandBuffers(m_device, &allocate, &record.m_commandBuffer);
        if (result != VK_SUCCESS) {
            record.m_commandBuffer = VK_NULL_HANDLE;
            warnResult(signature, "vkAllocateCommandBuffers", result);
            return 0;
        }
        record.m_commandPool = m_presentCommandPool;
        VkCommandBufferBeginInfo begin = {};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        // The buffer is recorded once and submitted again for later frames, so a submission must
        // be permitted while an earlier one is still pending.
        begin.flags = VK_COMMAND_BUFFER_USAGE_SIMULTANEOUS_USE_BIT;
        result = qor_lib_vkBeginCommandBuffer(record.m_commandBuffer, &begin);
        if (result != VK_SUCCESS) {
            warnResult(signature, "vkBeginCommandBuffer", result);
            return 0;
        }
        VkImageMemoryBarrier barrier = {};
        barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
        // Equal layouts mean that the barrier changes no layout and just moves ownership between
        // the two families. The render pass already leaves the image ready for presentation.
        barrier.oldLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        barrier.srcQueueFamilyIndex = m_graphicsQueueFamilyIndex;
        barrier.dstQueueFamilyIndex = m_presentQueueFamilyIndex;
        barrier.image = record.m_swapchainImage;
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        qor_lib_vkCmdPipelineBarrier(record.m_commandBuffer, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT,
                                     VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
        result = qor_lib_vkEndCommandBuffer(record.m_commandBuffer);
        if (result != VK_SUCCESS) {
            warnResult(signature, "vkEndCommandBuffer", result);
            return 0;
        }
    }
    return 1;
}

// One subpass with three attachments: 0 is multisampled colour, 1 the single-sample image it
// resolves into, 2 depth and stencil. m_sampleCount and m_depthFormat must be set before the call,
// and the framebuffer views must come in the same order. On failure m_renderPass is null and no
// message is logged here.
bool_t VulkanGraphicsDevice::createRenderPass(VkFormat format)
{
    VkAttachmentDescription attachments[3] = {};
    attachments[0].format = format;
    attachments[0].samples = m_sampleCount;
    attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    // The multisampled pixels may be dropped at the end of the pass, because attachment 1 has
    // received their resolved result by then.
    attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[0].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachments[0].finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    // The other two start as copies and change just what differs, so an edit above reaches them
    // too: depth takes its clear on load from attachment 0.
    attachments[1] = attachments[0];
    attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
    // The resolve overwrites this image, so loading or clearing it first would be wasted work.
    attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[1].finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    attachments[2] = attachments[0];
    attachments[2].format = m_depthFormat;
    attachments[2].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachments[2].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
    const VkAttachmentReference color = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference resolve = {1, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference depth = {2, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &color;
    subpass.pResolveAttachments = &resolve;
    subpass.pDepthStencilAttachment = &depth;
    const VkSubpassDependency dependencies[2] = {
        {VK_SUBPASS_EXTERNAL, 0, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
         VK_ACCESS_MEMORY_READ_BIT, VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
         VK_DEPENDENCY_BY_REGION_BIT},
        {0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT,
         VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_MEMORY_READ_BIT,
         VK_DEPENDENCY_BY_REGION_BIT},
    };
    VkRenderPassCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 3;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    if (qor_lib_vkCreateRenderPass(m_device, &info, nullptr, &m_renderPass) == VK_SUCCESS) return 1;
    m_renderPass = VK_NULL_HANDLE;
    return 0;
}

// Rebuilds what depends on the window's size or format. A failure returns 0 without undoing the
// earlier steps; the next call destroys or replaces what they left.
bool_t VulkanGraphicsDevice::resizeRenderingSurface()
{
    const char* const signature = RESIZE_SIGNATURE;
    VulkanWindowDrawable* drawable = renderingWindowDrawable(m_drawable, signature);
    if (drawable == nullptr) return 0;
    // Recorded for the comparison in prepareForRendering, and it selects between the two image
    // builders below.
    m_offscreenRendering = drawable->m_window->isResizing() ? 1 : 0;
    const Rect<int> rect = windowRect(drawable);
    if (rect.width <= 0 || rect.height <= 0) return 0;
    // Submitted frames may still use the images, framebuffers and command buffer replaced below,
    // so the device must be idle first.
    qor_lib_vkDeviceWaitIdle(m_device);
    // Shared by the colour image, the depth image and the render pass, since the colour and depth
    // attachments of a subpass must agree in their sample count.
    m_sampleCount = VK_SAMPLE_COUNT_4_BIT;

    if (m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR == nullptr || m_fpGetPhysicalDeviceSurfacePresentModesKHR == nullptr)
        return 0;
    VkSurfaceCapabilitiesKHR capabilities = {};
    // Queried at each rebuild because the values, such as the current extent, change with the
    // window.
    VkResult result = m_fpGetPhysicalDeviceSurfaceCapabilitiesKHR(m_physicalDevice, drawable->m_surface, &capabilities);
    if (result != VK_SUCCESS) {
        warnResult(signature, "vkGetPhysicalDeviceSurfaceCapabilitiesKHR", result);
        return 0;
    }
    uint32_t modeCount = 0;
    std::vector<VkPresentModeKHR> modes;
    result = m_fpGetPhysicalDeviceSurfacePresentModesKHR(m_physicalDevice, drawable->m_surface, &modeCount, nullptr);
    if (result == VK_SUCCESS) {
        modes.resize(modeCount);
        result = m_fpGetPhysicalDeviceSurfacePresentModesKHR(m_physicalDevice, drawable->m_surface, &modeCount,
                                                             modes.data());
    }
    if (result < 0) {
        warnResult(signature, "vkGetPhysicalDeviceSurfacePresentModesKHR", result);
        return 0;
    }

    VkExtent2D extent = {static_cast<uint32_t>(rect.width), static_cast<uint32_t>(rect.height)};
    if (m_offscreenRendering) {
        if (!buildOffscreenImage(drawable, extent, signature)) return 0;
    } else {
        // The surface may restrict the size, so the result can differ from rect. The targets and
        // framebuffers below follow this extent and not the window's rect.
        extent = chooseVulkanSwapchainExtent(capabilities, rect);
        if (!buildSwapchain(drawable, capabilities, modes.data(), modeCount, extent, signature)) return 0;
    }
    m_surfaceExtent = extent;
    m_surfaceRebuildNeeded = 0;

    const VkFormat format = drawable->m_surfaceFormat.format;
    // The old targets must go first: the calls below write to the same members and would lose the
    // old handles.
    destroyRenderTargets();
    if (!createTargetImage(format, extent, m_sampleCount,
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_COLOR_BIT, m_msaaColorImage, m_msaaColorMemory, &m_msaaColorImageView,
                           signature))
        return 0;

    // The sampler does not depend on the surface, and recorded layers bind it with the white
    // texture: it is made once.
    VkSamplerCreateInfo samplerInfo = {};
    samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    samplerInfo.magFilter = VK_FILTER_LINEAR;
    samplerInfo.minFilter = VK_FILTER_LINEAR;
    samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    samplerInfo.maxAnisotropy = 1.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    if (m_sampler == VK_NULL_HANDLE && qor_lib_vkCreateSampler(m_device, &samplerInfo, nullptr, &m_sampler) != VK_SUCCESS)
        m_sampler = VK_NULL_HANDLE;

    // Set before createRenderPass, which reads it for attachment 2.
    m_depthFormat = VK_FORMAT_D24_UNORM_S8_UINT;
    if (!createTargetImage(m_depthFormat, extent, m_sampleCount,
                           VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, m_depthImage, m_depthMemory,
                           &m_depthImageView, signature, &m_depthMemoryAllocateInfo))
        return 0;

    // A change of size alone skips this block: from 800 x 600 to 1024 x 768 in one format the
    // render pass stays, since it holds formats and sample counts but no extent.
    if (format != m_renderPassFormat) {
        for (VkPipeline* pipeline : {&m_scissorIncrementPipeline, &m_scissorDecrementPipeline}) {
            if (*pipeline != VK_NULL_HANDLE) qor_lib_vkDestroyPipeline(m_device, *pipeline, nullptr);
            *pipeline = VK_NULL_HANDLE;
        }
        if (m_renderPass != VK_NULL_HANDLE) qor_lib_vkDestroyRenderPass(m_device, m_renderPass, nullptr);
        if (!createRenderPass(format)) return 0;
        // Recorded after success, so if createRenderPass fails the formats still differ and the
        // next rebuild with this format tries again.
        m_renderPassFormat = format;
        // The pipelines are made for a render pass: the materials' are rebuilt (a failed one draws
        // nothing until its next update).
        refreshMaterials();
    }
    createScissorLevelPipelines();

    for (uint32_t index = 0; index < m_framebufferImageCount; ++index) {
        VulkanFramebufferImage& record = m_framebufferImages[index];
        // The order matches the attachment numbers in createRenderPass. The multisampled and depth
        // views are shared by the framebuffers; the middle one belongs to the record.
        const VkImageView views[3] = {m_msaaColorImageView, record.m_imageView, m_depthImageView};
        VkFramebufferCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = m_renderPass;
        info.attachmentCount = 3;
        info.pAttachments = views;
        info.width = extent.width;
        info.height = extent.height;
        info.layers = 1;
        if (qor_lib_vkCreateFramebuffer(m_device, &info, nullptr, &record.m_framebuffer) != VK_SUCCESS)
            record.m_framebuffer = VK_NULL_HANDLE;
    }

    // A command buffer must not be pending when it is freed, which the wait at the start of the
    // rebuild has seen to.
    if (m_frameCommandBuffer != VK_NULL_HANDLE) qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &m_frameCommandBuffer);
    m_frameCommandBuffer = VK_NULL_HANDLE;
    VkCommandBufferAllocateInfo allocate = {};
    allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocate.commandPool = m_commandPool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    result = qor_lib_vkAllocateCommandBuffers(m_device, &allocate, &m_frameCommandBuffer);
    if (result != VK_SUCCESS) {
        m_frameCommandBuffer = VK_NULL_HANDLE;
        warnResult(signature, "vkAllocateCommandBuffers", result);
        return 0;
    }
    if (m_frameFence != VK_NULL_HANDLE) qor_lib_vkDestroyFence(m_device, m_frameFence, nullptr);
    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Signalled from the start, so that a wait on the fence before the first submission returns at
    // once and does not block.
    fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    result = qor_lib_vkCreateFence(m_device, &fenceInfo, nullptr, &m_frameFence);
    if (result != VK_SUCCESS) {
        m_frameFence = VK_NULL_HANDLE;
        warnResult(signature, "vkCreateFence", result);
        return 0;
    }
    qor_lib_vkDeviceWaitIdle(m_device);
    return 1;
}

} // namespace qor
