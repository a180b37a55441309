// The Vulkan device's drawables and framebuffer records. qor::VulkanWindowDrawable is the target of
// an X11 window: its presentation surface, the surface format chosen for it, the window (counted)
// and the client rect of the last rebuild. qor::VulkanOffscreenDrawable carries only its wrapper's
// size; the device renders into window drawables only. qor::VulkanFramebufferImage is one image
// the device renders into, with its view and framebuffer.
#ifndef QOR_LIB_VULKAN_VULKAN_DRAWABLE_H
#define QOR_LIB_VULKAN_VULKAN_DRAWABLE_H

#include "qor_graphicsWrappers.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanObjectIdentity.h"

namespace qor {

class VulkanWindowDrawable : public WDeviceWindowDrawable {
public:
    VulkanWindowDrawable();
    ~VulkanWindowDrawable() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

    void init_This();
    // Has the device drop what it built on the surface, then destroys the surface; releases the window.
    void release_This();

    VkSurfaceKHR m_surface;
    VkSurfaceFormatKHR m_surfaceFormat;
    // Counted.
    IWindow* m_window;
    Rect<int> m_clientRect;

private:
    VulkanWindowDrawable(const VulkanWindowDrawable&) = delete;
    VulkanWindowDrawable& operator=(const VulkanWindowDrawable&) = delete;
};

class VulkanOffscreenDrawable : public WDeviceOffscreenDrawable {
public:
    VulkanOffscreenDrawable();
    ~VulkanOffscreenDrawable() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

private:
    VulkanOffscreenDrawable(const VulkanOffscreenDrawable&) = delete;
    VulkanOffscreenDrawable& operator=(const VulkanOffscreenDrawable&) = delete;
};

// The window drawable behind drawable when its class GUID says so, else null.
VulkanWindowDrawable* asVulkanWindowDrawable(IDeviceDrawable* drawable);

// One image the device renders into. An empty record has no m_device. Off-screen, it owns m_image
// and m_memory (taken from the driver directly); with a swapchain it only names the swapchain's
// image. The destructor frees what the record owns.
class VulkanFramebufferImage {
public:
    VulkanFramebufferImage();
    ~VulkanFramebufferImage();

    VkDevice m_device;
    VkImage m_image;
    VkDeviceMemory m_memory;
    VkImageView m_imageView;
    VkImage m_swapchainImage;
    VkFramebuffer m_framebuffer;
    VkCommandPool m_commandPool;
    VkCommandBuffer m_commandBuffer;

    // The colour image of the record: its own or the swapchain's.
    VkImage getColorImage() const { return m_image != VK_NULL_HANDLE ? m_image : m_swapchainImage; }

private:
    VulkanFramebufferImage(const VulkanFramebufferImage&) = delete;
    VulkanFramebufferImage& operator=(const VulkanFramebufferImage&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanWindowDrawable, "VulkanWindowDrawable")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanOffscreenDrawable, "VulkanOffscreenDrawable")

#endif
