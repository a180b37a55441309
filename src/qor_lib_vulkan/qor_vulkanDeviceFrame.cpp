/*
 * Runs a frame on the Vulkan device and reads finished frames back. beginFrameRendering waits for
 * the last frame's fence, gets an image, records the pending uploads and opens the render pass;
 * endFrameRendering closes it, submits, presents and waits for the queue before freeing what the
 * frame used. m_renderingStarted pairs the two calls, and m_imageAcquired tells the second whether
 * there is a swapchain image to present. Captures copy the current image into a linear one that
 * the CPU can map, and offscreen frames use the same path to reach the window through Xlib.
 */
#include "qor_vulkanDevice.h"

#include "qor_api_image.h"
#include "qor_api_system.h"
#include "qor_vulkanDrawable.h"
#include "qor_vulkanSurfaceChoices.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Last: see qor_vulkanFunctions.h; it brings the X headers.
#include "qor_vulkanFunctions.h"

#include <X11/Xutil.h>

namespace qor {

namespace {

const char* const BEGIN_FRAME_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::beginFrameRendering(const qor::ColorRGBA<float>&, float)";
const char* const END_FRAME_SIGNATURE = "virtual void qor::VulkanGraphicsDevice::endFrameRendering(bool_t)";
const char* const CLEAR_COLOR_SIGNATURE = "virtual void qor::VulkanGraphicsDevice::clearColor(const qor::ColorRGBA<float>&)";
const char* const CLEAR_DEPTH_SIGNATURE = "virtual void qor::VulkanGraphicsDevice::clearDepth(float)";
const char* const CAPTURE_SIGNATURE = "virtual qor::IImage* qor::VulkanGraphicsDevice::captureFramebufferToImage(qor::IImage*)";
const char* const CAPTURE_VK_SIGNATURE =
    "VkImage_T* qor::VulkanGraphicsDevice::captureFramebufferToVkImage(uint32_t, uint32_t, VkDeviceMemory_T*&)";

const char* const OUT_OF_DATE = "SwapChain no longer compatible with window surface, recreate it";
const char* const RECREATE_FAILED = "Unable to recreate rendering surface to match window surface conditions";

void log(LogLevelEnum level, const char* levelName, const char* signature, const char* message)
{
    qor_printLog("unknown", 0, level, levelName, signature, "%s", message);
}
void warn(const char* signature, const char* message) { log(LOG_LEVEL_WARNING, "WARNING", signature, message); }
// The format must hold exactly one unsigned conversion. Vulkan's errors are negative, so they
// print as their 32-bit pattern: -4 with 0x%X appears as 0xFFFFFFFC.
void warnResult(const char* signature, const char* format, VkResult result)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, format, static_cast<unsigned int>(result));
}

// Changes the layout of a colour image's first mip level and layer. Both sides of the barrier are
// the transfer stage, so it orders copies against each other and does not wait for drawing in the
// same command buffer.
void imageBarrier(VkCommandBuffer commandBuffer, VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout,
                  VkAccessFlags srcAccess, VkAccessFlags dstAccess)
{
    VkImageMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = srcAccess;
    barrier.dstAccessMask = dstAccess;
    barrier.oldLayout = oldLayout;
    barrier.newLayout = newLayout;
    // Ignored on both sides means no change of queue family ownership, just the layout and access
    // change.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    qor_lib_vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0,
                                 nullptr, 0, nullptr, 1, &barrier);
}

// A mapped readback image and what frees it.
struct MappedCapture {
    VkDevice m_device = VK_NULL_HANDLE;
    VkImage m_image = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    uint8_t* m_pixels = nullptr;
    VkDeviceSize m_rowPitch = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;

    // Each handle is tested on its own, so a take that stopped halfway is cleaned up too. The
    // memory goes before the image bound to it, which Vulkan allows as long as the image is not
    // used again.
    ~MappedCapture()
    {
        if (m_mapped != nullptr) qor_lib_vkUnmapMemory(m_device, m_memory);
        if (m_memory != VK_NULL_HANDLE) qor_lib_vkFreeMemory(m_device, m_memory, nullptr);
        if (m_image != VK_NULL_HANDLE) qor_lib_vkDestroyImage(m_device, m_image, nullptr);
    }

    // The current framebuffer image at the drawable's size, read back and mapped: m_pixels is its
    // first row. False after the WARNING when no readback image could be made.
    bool take(VulkanGraphicsDevice& device, VulkanWindowDrawable* drawable, const char* signature)
    {
        m_device = device.m_device;
        // A negative size becomes 0 before the cast; -5 cast directly would be 4294967291.
        m_width = static_cast<uint32_t>(std::max(drawable->m_clientRect.width, 0));
        m_height = static_cast<uint32_t>(std::max(drawable->m_clientRect.height, 0));
        // Width and height go in by reference and may come back smaller, so from here on they are
        // the size really captured, not the window's.
        m_image = device.captureFramebufferToVkImage(m_width, m_height, m_memory);
        if (m_image == VK_NULL_HANDLE) {
            warn(signature, "Unable to capture framebuffer to vulkan image");
            return false;
        }
        VkImageSubresource subresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
        VkSubresourceLayout layout = {};
        // The driver chooses the row pitch of a linear image, and it may be more than width times
        // 4: 100 pixels need 400 bytes, but a row may take 512. Readers have to step by
        // m_rowPitch.
        qor_lib_vkGetImageSubresourceLayout(m_device, m_image, &subresource, &layout);
        // A failed map logs nothing; the image and memory are still freed by the destructor.
        if (qor_lib_vkMapMemory(m_device, m_memory, 0, VK_WHOLE_SIZE, 0, &m_mapped) != VK_SUCCESS) {
            m_mapped = nullptr;
            return false;
        }
        m_pixels = static_cast<uint8_t*>(m_mapped) + layout.offset;
        m_rowPitch = layout.rowPitch;
        return true;
    }

    // The start of the mapping. It is kept apart from m_pixels, which is moved on by the layout's
    // offset, and a non-null value tells the destructor to unmap.
    void* m_mapped = nullptr;
};

} // namespace

// Takes effect at the next beginFrameRendering, which uses the size alone for the render area and
// cuts it to the surface: 1920x1080 over a 1280x720 surface gives 1280x720.
void VulkanGraphicsDevice::setViewport(const Rect<int>& rect) { m_viewport = rect; }

void VulkanGraphicsDevice::setScissor(const Rect<int>& rect) { m_scissor = rect; }

// Checks the state of the call and records nothing; the colour a frame is cleared with is the one
// given to beginFrameRendering.
void VulkanGraphicsDevice::clearColor(const ColorRGBA<float>& color)
{
    if (!checkInitialized(CLEAR_COLOR_SIGNATURE)) return;
    if (!m_renderingStarted) warn(CLEAR_COLOR_SIGNATURE, "Unable to draw if the rendering is not started before");
}

// As with clearColor, the depth that counts is the one passed to beginFrameRendering.
void VulkanGraphicsDevice::clearDepth(float depth)
{
    if (!checkInitialized(CLEAR_DEPTH_SIGNATURE)) return;
    if (!m_renderingStarted) warn(CLEAR_DEPTH_SIGNATURE, "Unable to draw if the rendering is not started before");
}

// Gets the next swapchain image into m_currentImageIndex. An outdated swapchain is rebuilt and
// tried once more; a second failure of any sort ends the frame.
bool_t VulkanGraphicsDevice::acquireFrameImage(const char* signature)
{
    if (m_fpAcquireNextImageKHR == nullptr || m_swapchain == VK_NULL_HANDLE) {
        warn(signature, "The swapchain is not available, unable to acquire next image");
        return 0;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Blocks without a time limit. The call may return before the image is free to draw on,
        // and the semaphore signals that moment to the submission in endFrameRendering.
        // m_swapchain is read again on each attempt, so the retry uses what the rebuild left
        // there.
        const VkResult result = m_fpAcquireNextImageKHR(m_device, m_swapchain, UINT64_MAX, m_imageAcquiredSemaphore,
                                                        VK_NULL_HANDLE, &m_currentImageIndex);
        if (result == VK_SUCCESS) return 1;
        // Still presentable: the frame goes on and the next prepareForRendering rebuilds.
        if (result == VK_SUBOPTIMAL_KHR) {
            m_surfaceRebuildNeeded = 1;
            return 1;
        }
        // Out of date on attempt 0 goes on to the rebuild; on attempt 1 it is reported like any
        // other error.
        if (result != VK_ERROR_OUT_OF_DATE_KHR || attempt == 1) {
            warnResult(signature, "Unable to acquire next image with error: 0x%X", result);
            return 0;
        }
        log(LOG_LEVEL_DEBUG, "DEBUG", signature, OUT_OF_DATE);
        if (!resizeRenderingSurface()) {
            warn(signature, RECREATE_FAILED);
            return 0;
        }
    }
    // Not reached, as the second attempt returns on every path.
    return 0;
}

bool_t VulkanGraphicsDevice::beginFrameRendering(const ColorRGBA<float>& clearColor, float clearDepth)
{
    const char* const signature = BEGIN_FRAME_SIGNATURE;
    if (!checkInitialized(signature)) return 0;
    // A second begin would reset the command buffer that is still being recorded.
    if (m_renderingStarted) {
        warn(signature, "This function cannot be called if the rendering already started");
        return 0;
    }
    if (m_renderPass == VK_NULL_HANDLE || m_framebufferImages == nullptr || m_frameCommandBuffer == VK_NULL_HANDLE) {
        warn(signature, "The rendering surface is not ready, unable to begin the frame");
        return 0;
    }
    // The last submission of the frame's command buffer must have finished before it is reset
    // below.
    qor_lib_vkWaitForFences(m_device, 1, &m_frameFence, VK_TRUE, UINT64_MAX);
    // Cleared first, so a failed acquire cannot leave a mark from an earlier frame.
    m_imageAcquired = 0;
    if (m_offscreenRendering)
        m_currentImageIndex = 0;
    else {
        // Returning here leaves the fence signaled, so the wait of the next begin ends at once.
        // Were the fence reset earlier, no submission would signal it and that wait would never
        // end.
        if (!acquireFrameImage(signature)) return 0;
        m_imageAcquired = 1;
    }
    // Only now will a submission signal the fence again.
    qor_lib_vkResetFences(m_device, 1, &m_frameFence);
    qor_lib_vkResetCommandBuffer(m_frameCommandBuffer, VK_COMMAND_BUFFER_RESET_RELEASE_RESOURCES_BIT);
    VkCommandBufferBeginInfo begin = {};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    qor_lib_vkBeginCommandBuffer(m_frameCommandBuffer, &begin);
    // Uploads recorded since the last frame run first in this one. They have to come before the
    // render pass, since copies are not allowed inside it. Their command buffer and staging
    // buffers must live until the GPU is done, so endFrameRendering frees them.
    if (m_uploadCommandBuffer != VK_NULL_HANDLE) {
        qor_lib_vkEndCommandBuffer(m_uploadCommandBuffer);
        qor_lib_vkCmdExecuteCommands(m_frameCommandBuffer, 1, &m_uploadCommandBuffer);
        // The copies land before any vertex, index, uniform or texture read of the frame.
        VkMemoryBarrier barrier = {};
        barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_VERTEX_ATTRIBUTE_READ_BIT | VK_ACCESS_INDEX_READ_BIT |
                                VK_ACCESS_UNIFORM_READ_BIT | VK_ACCESS_SHADER_READ_BIT;
        qor_lib_vkCmdPipelineBarrier(m_frameCommandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                     VK_PIPELINE_STAGE_VERTEX_INPUT_BIT | VK_PIPELINE_STAGE_VERTEX_SHADER_BIT |
                                         VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                                     0, 1, &barrier, 0, nullptr, 0, nullptr);
    }
    // The caller's alpha is not used: both colour attachments are cleared to an opaque colour.
    const VkClearValue clearValues[3] = {
        {{{clearColor.r, clearColor.g, clearColor.b, 1.0f}}},
        {{{clearColor.r, clearColor.g, clearColor.b, 1.0f}}},
        {},
    };
    // VkClearValue is a union, so the depth goes into its own value through the depthStencil
    // member. The stencil is cleared to 0.
    VkClearValue depthStencil = {};
    depthStencil.depthStencil = {clearDepth, 0};
    VkClearValue values[3] = {clearValues[0], clearValues[1], depthStencil};
    // The area's offset stays 0, so the viewport's position has no part in it.
    VkRenderPassBeginInfo pass = {};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = m_renderPass;
    pass.framebuffer = m_framebufferImages[m_currentImageIndex].m_framebuffer;
    // Within what was built.
    pass.renderArea.extent = {std::min(static_cast<uint32_t>(std::max(m_viewport.width, 0)), m_surfaceExtent.width),
                              std::min(static_cast<uint32_t>(std::max(m_viewport.height, 0)), m_surfaceExtent.height)};
    // The values are matched to the attachments by index: two colours, then depth and stencil.
    pass.clearValueCount = 3;
    pass.pClearValues = values;
    // The layers are secondary command buffers with their own viewport and scissor.
    qor_lib_vkCmdBeginRenderPass(m_frameCommandBuffer, &pass, VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS);
    // Set last, so a begin that returned 0 needs no matching end.
    m_renderingStarted = 1;
    return 1;
}

// Frees the upload command buffer and the staging buffers its copies read from. The GPU must have
// finished with them, so call it only after waiting for the queue.
void VulkanGraphicsDevice::releaseUploads()
{
    // Without an upload command buffer the rest is left as it is, which also makes a second call
    // harmless.
    if (m_uploadCommandBuffer == VK_NULL_HANDLE) return;
    qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &m_uploadCommandBuffer);
    m_uploadCommandBuffer = VK_NULL_HANDLE;
    for (auto it = m_pendingStagingBuffers.begin(); it != m_pendingStagingBuffers.end(); ++it) {
        qor_lib_vkDestroyBuffer(m_device, it->m_first, nullptr);
        freeDeviceMemory(it->m_second);
    }
    // Emptied together with the command buffer, so the next upload starts a fresh set.
    m_pendingStagingBuffers.clear();
    m_uploadTargets.clear();
}

void VulkanGraphicsDevice::endFrameRendering(bool_t present)
{
    const char* const signature = END_FRAME_SIGNATURE;
    if (!checkInitialized(signature)) return;
    // An end without a begin changes nothing; pending uploads stay for the next frame.
    if (!m_renderingStarted) {
        warn(signature, "The rendering didn't started at all, unable to end");
        return;
    }
    qor_lib_vkCmdEndRenderPass(m_frameCommandBuffer);
    qor_lib_vkEndCommandBuffer(m_frameCommandBuffer);
    VkSubmitInfo submit = {};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &m_frameCommandBuffer;
    // Just the colour output waits for the acquired image, so vertex work may start before the
    // image is free.
    const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    // Without an acquired image there is no semaphore to wait for and nothing to present. The
    // fence is still signaled, as the next begin waits for it.
    if (m_offscreenRendering || !m_imageAcquired) {
        qor_lib_vkQueueSubmit(m_graphicsQueue, 1, &submit, m_frameFence);
    } else {
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &m_imageAcquiredSemaphore;
        submit.pWaitDstStageMask = &waitStage;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &m_renderingFinishedSemaphore;
        qor_lib_vkQueueSubmit(m_graphicsQueue, 1, &submit, m_frameFence);
        VkSemaphore presentWait = m_renderingFinishedSemaphore;
        // When presenting has its own queue, a second submission there runs the command buffer
        // kept with the image. The order is then: rendering signals finished, this submission
        // waits for it and signals ownership, and the present waits for that.
        if (m_separatePresentQueue) {
            // The copy keeps the counts and the wait stage, so only the pointers are replaced. It
            // gets no fence: m_frameFence belongs to the submission of the frame's own command
            // buffer.
            VkSubmitInfo transfer = submit;
            transfer.pWaitSemaphores = &m_renderingFinishedSemaphore;
            transfer.pCommandBuffers = &m_framebufferImages[m_currentImageIndex].m_commandBuffer;
            transfer.pSignalSemaphores = &m_imageOwnershipSemaphore;
            qor_lib_vkQueueSubmit(m_presentQueue, 1, &transfer, VK_NULL_HANDLE);
            presentWait = m_imageOwnershipSemaphore;
        }
        VkPresentInfoKHR presentInfo = {};
        presentInfo.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
        presentInfo.waitSemaphoreCount = 1;
        presentInfo.pWaitSemaphores = &presentWait;
        presentInfo.swapchainCount = 1;
        presentInfo.pSwapchains = &m_swapchain;
        presentInfo.pImageIndices = &m_currentImageIndex;
        const VkResult result =
            m_fpQueuePresentKHR(m_separatePresentQueue ? m_presentQueue : m_graphicsQueue, &presentInfo);
        // The image has gone back to the swapchain, whatever the result was.
        m_imageAcquired = 0;
        // The frame was still shown, so the rebuild can wait until the next frame is prepared.
        if (result == VK_SUBOPTIMAL_KHR) {
            m_surfaceRebuildNeeded = 1;
        } else if (result == VK_ERROR_OUT_OF_DATE_KHR) {
            log(LOG_LEVEL_DEBUG, "DEBUG", signature, OUT_OF_DATE);
            // The rebuild replaces objects the frame just submitted may still be using, so the
            // graphics queue is drained first.
            qor_lib_vkQueueWaitIdle(m_graphicsQueue);
            if (!resizeRenderingSurface()) warn(signature, RECREATE_FAILED);
        } else if (result != VK_SUCCESS) {
            warnResult(signature, "Unable to enqueue present with error: 0x%X", result);
        }
    }
    // The frame is finished on the graphics queue before this returns. Destroying retired objects,
    // the capture below and the freeing of uploads all rely on it, so they must stay after this
    // wait.
    qor_lib_vkQueueWaitIdle(m_graphicsQueue);
    m_renderingStarted = 0;
    destroyRetiredObjects();

    VulkanWindowDrawable* drawable = asVulkanWindowDrawable(m_drawable);
    // An offscreen frame has no swapchain to show it, so its image is read back and drawn into the
    // X window.
    if (m_offscreenRendering && drawable != nullptr && drawable->m_window != nullptr) {
        MappedCapture capture;
        if (capture.take(*this, drawable, signature)) {
            IWindow* window = drawable->m_window;
            Display* display = window->getDisplay();
            const int screen = window->getScreen();
            // The image is declared as wide as its row pitch, so Xlib steps through the rows
            // correctly. A pitch of 512 bytes makes it 128 pixels wide, while XPutImage below
            // draws just the captured width, say 100. The 0 at the end lets Xlib work out the
            // bytes per line from that width.
            XImage* image = XCreateImage(display, DefaultVisual(display, screen), PRESENTED_SCREEN_DEPTH, ZPixmap, 0,
                                         reinterpret_cast<char*>(capture.m_pixels),
                                         static_cast<unsigned int>(capture.m_rowPitch / 4), capture.m_height, 32, 0);
            if (image != nullptr) {
                const ::Window xWindow = static_cast<::Window>(window->getXWindow());
                GC gc = XCreateGC(display, xWindow, 0, nullptr);
                XPutImage(display, xWindow, gc, image, 0, 0, 0, 0, capture.m_width, capture.m_height);
                XFreeGC(display, gc);
                // The mapped memory is not Xlib's to free.
                image->data = nullptr;
                XDestroyImage(image);
            }
        }
    }
    // Comes after the wait for the queue, so no copy still reads the staging buffers.
    releaseUploads();
}

// Copies the current framebuffer image into a new linear image and waits for the copy. Width and
// height are the wanted size on entry and the captured size on return. On success the caller owns
// both the image and the memory; on failure both come back null.
VkImage VulkanGraphicsDevice::captureFramebufferToVkImage(uint32_t& width, uint32_t& height, VkDeviceMemory& memory)
{
    const char* const signature = CAPTURE_VK_SIGNATURE;
    memory = VK_NULL_HANDLE;
    // No framebuffers, or an index beyond them, gives null without a message.
    if (m_framebufferImages == nullptr || m_currentImageIndex >= m_framebufferImageCount) return VK_NULL_HANDLE;
    if (!m_offscreenRendering && !m_swapchainCanCapture) {
        warn(signature, "The swapchain images cannot be read back, unable to capture");
        return VK_NULL_HANDLE;
    }
    const VkImage source = m_framebufferImages[m_currentImageIndex].getColorImage();
    // The copied region must lie inside the source, so a window larger than the surface is cut to
    // it.
    width = std::min(width, m_surfaceExtent.width);
    height = std::min(height, m_surfaceExtent.height);
    if (width == 0 || height == 0) return VK_NULL_HANDLE;

    VkImageCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    // vkCmdCopyImage moves bytes without converting them, so the result keeps the source's channel
    // order whatever this format says. captureFramebufferToImage therefore names the pixels by the
    // surface's format.
    info.format = VK_FORMAT_R8G8B8A8_UNORM;
    info.extent = {width, height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    // Linear tiling lays the pixels out in rows, which lets the CPU read them through a mapping.
    info.tiling = VK_IMAGE_TILING_LINEAR;
    info.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    VkResult result = qor_lib_vkCreateImage(m_device, &info, nullptr, &image);
    if (result != VK_SUCCESS) {
        warnResult(signature, "vkCreateImage returned error: 0x%X", result);
        return VK_NULL_HANDLE;
    }
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    // Undoes what exists so far, so each failing step below can end with it. Resetting memory
    // matters: MappedCapture keeps it by reference and would free it a second time.
    auto fail = [&]() {
        if (fence != VK_NULL_HANDLE) qor_lib_vkDestroyFence(m_device, fence, nullptr);
        if (commandBuffer != VK_NULL_HANDLE) qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &commandBuffer);
        if (memory != VK_NULL_HANDLE) qor_lib_vkFreeMemory(m_device, memory, nullptr);
        qor_lib_vkDestroyImage(m_device, image, nullptr);
        memory = VK_NULL_HANDLE;
        return VK_NULL_HANDLE;
    };
    VkMemoryRequirements requirements = {};
    qor_lib_vkGetImageMemoryRequirements(m_device, image, &requirements);
    VkMemoryAllocateInfo allocate = {};
    allocate.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    allocate.allocationSize = requirements.size;
    // Host-visible memory can be mapped, coherent memory needs no invalidate before reading, and
    // cached memory makes the CPU's reads fast. A type with all three is required.
    if (!memoryTypeFromProperties(requirements.memoryTypeBits,
                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                                      VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                                  allocate.memoryTypeIndex)) {
        warn(signature, "Unable to get memory type from properties");
        return fail();
    }
    if ((result = qor_lib_vkAllocateMemory(m_device, &allocate, nullptr, &memory)) != VK_SUCCESS) {
        // Set back to null so that fail does not free an allocation that was never made.
        memory = VK_NULL_HANDLE;
        warnResult(signature, "vkAllocateMemory returned error: 0x%X", result);
        return fail();
    }
    if ((result = qor_lib_vkBindImageMemory(m_device, image, memory, 0)) != VK_SUCCESS) {
        warnResult(signature, "vkBindImageMemory returned error: 0x%X", result);
        return fail();
    }
    VkCommandBufferAllocateInfo bufferInfo = {};
    bufferInfo.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    bufferInfo.commandPool = m_commandPool;
    bufferInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    bufferInfo.commandBufferCount = 1;
    if ((result = qor_lib_vkAllocateCommandBuffers(m_device, &bufferInfo, &commandBuffer)) != VK_SUCCESS) {
        commandBuffer = VK_NULL_HANDLE;
        warnResult(signature, "vkAllocateCommandBuffers returned error: 0x%X", result);
        return fail();
    }
    VkCommandBufferBeginInfo begin = {};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    qor_lib_vkBeginCommandBuffer(commandBuffer, &begin);
    // Starting from the undefined layout drops the old contents, which is fine for an image about
    // to be overwritten.
    imageBarrier(commandBuffer, image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT);
    // The source is taken to be in the present layout, offscreen images included, and the last
    // barrier puts it back, so that later users find it unchanged.
    imageBarrier(commandBuffer, source, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_MEMORY_READ_BIT, VK_ACCESS_TRANSFER_READ_BIT);
    VkImageCopy region = {};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.extent = {width, height, 1};
    qor_lib_vkCmdCopyImage(commandBuffer, source, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, image,
                           VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // The CPU may read a mapped image in the general layout, not in the transfer one.
    imageBarrier(commandBuffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_MEMORY_READ_BIT);
    imageBarrier(commandBuffer, source, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_MEMORY_READ_BIT);
    qor_lib_vkEndCommandBuffer(commandBuffer);
    VkFenceCreateInfo fenceInfo = {};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    if ((result = qor_lib_vkCreateFence(m_device, &fenceInfo, nullptr, &fence)) != VK_SUCCESS) {
        fence = VK_NULL_HANDLE;
        warnResult(signature, "vkCreateFence returned error: 0x%X", result);
        return fail();
    }
    VkSubmitInfo submit = {};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer;
    if ((result = qor_lib_vkQueueSubmit(m_graphicsQueue, 1, &submit, fence)) != VK_SUCCESS) {
        warnResult(signature, "vkQueueSubmit returned error: 0x%X", result);
        return fail();
    }
    // After this wait the pixels are complete, and the command buffer may be freed because it no
    // longer runs.
    qor_lib_vkWaitForFences(m_device, 1, &fence, VK_TRUE, UINT64_MAX);
    qor_lib_vkDestroyFence(m_device, fence, nullptr);
    qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &commandBuffer);
    return image;
}

// Gives the last frame as an image. The result goes into the caller's image if there is one, and
// otherwise into a new one that the caller has to release.
IImage* VulkanGraphicsDevice::captureFramebufferToImage(IImage* image)
{
    const char* const signature = CAPTURE_SIGNATURE;
    VulkanWindowDrawable* drawable = asVulkanWindowDrawable(m_drawable);
    if (drawable == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "unsupported drawable:" QOR_ADDRESS_FORMAT ", unable to capture the framebuffer",
                     qor_logAddress(m_drawable));
        return nullptr;
    }
    // During a frame the current image is still being drawn, and its commands have not even been
    // submitted.
    if (m_renderingStarted) {
        warn(signature, "This operation cannot be performed during the rendering");
        return nullptr;
    }
    const VkFormat format = drawable->m_surfaceFormat.format;
    const PixelFormatEnum captured = capturedVulkanPixelFormat(format);
    // The bytes arrive in the surface's format, so one without a matching pixel format cannot be
    // read.
    if (captured == PIXEL_FORMAT_NONE) {
        qor_printWarning(signature, "unsupported surface format:%d, unable to capture the framebuffer",
                         static_cast<int>(format));
        return nullptr;
    }
    MappedCapture capture;
    if (!capture.take(*this, drawable, signature)) return nullptr;
    // Byte 3 of each 4-byte pixel is its alpha. With a row pitch of 512, the pixel in row 1,
    // column 2 has it at 512 + 8 + 3 = 523.
    uint8_t* pixels = capture.m_pixels;
    // The captured frame is opaque, as the window shows it: translucent fills leave the alpha
    // channel below 255.
    for (uint32_t row = 0; row < capture.m_height; ++row)
        for (uint32_t column = 0; column < capture.m_width; ++column) pixels[row * capture.m_rowPitch + column * 4 + 3] = 255;
    IImage* bound = qor_createObjectFromAssociatedName<IImage>();
    if (bound == nullptr) return nullptr;
    // The copy keeps the bytes in the surface's own channel order.
    bound->bindFixedSizeData(pixels, capture.m_width, capture.m_height, static_cast<unsigned int>(capture.m_rowPitch),
                             captured, ColorSpaceEnum(0), PixelFormatEnum(-1), 0);
    IImage* target = image;
    if (target == nullptr) {
        target = qor_createObjectFromAssociatedName<IImage>();
        if (target == nullptr) {
            // The wrapper is given up on this path too; the mapping behind it is freed when
            // capture goes out of scope.
            bound->release();
            return nullptr;
        }
        // A new target gets the captured size and 32-bit ABGR. An image passed in by the caller is
        // not initialized here.
        target->init(capture.m_width, capture.m_height, 0, PIXEL_FORMAT_ABGR_32, ColorSpaceEnum(0), PixelFormatEnum(-1),
                     0);
    }
    // Converts from the surface's channel order to the target's format. It has to happen while
    // capture is alive, because its destructor unmaps the pixels.
    bound->convert(0, target, 0, 0);
    bound->release();
    return target;
}

} // namespace qor
