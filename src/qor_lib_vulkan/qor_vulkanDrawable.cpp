/*
 * Ties Vulkan surfaces, framebuffers and their helpers to the lifetime of the objects that hold
 * them. A window drawable reaches its device through the wrapper base and, on release, has it drop
 * whatever depends on the surface before the surface itself is destroyed. A framebuffer record
 * instead stores the raw device handle and frees its handles directly. The off-screen drawable
 * adds no resources of its own.
 */
#include "qor_vulkanDrawable.h"

#include "qor_countedReference.h"
#include "qor_vulkanDevice.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

VulkanWindowDrawable::VulkanWindowDrawable()
    : m_surface(VK_NULL_HANDLE), m_surfaceFormat{VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR},
      m_window(nullptr), m_clientRect(0, 0, 0, 0)
{
    initObjectInterface();
    VulkanWindowDrawable::init_This();
}

VulkanWindowDrawable::~VulkanWindowDrawable() { VulkanWindowDrawable::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanWindowDrawable, WDeviceWindowDrawable, QOR_VULKAN_WINDOW_DRAWABLE_CLASS_GUID)

void VulkanWindowDrawable::init_This() { m_window = nullptr; }

void VulkanWindowDrawable::release_This()
{
    if (m_surface != VK_NULL_HANDLE) {
        // The drawable holds its device, so the device still lives here.
        VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
        if (device != nullptr) {
            // Vulkan requires a swapchain to be destroyed before the surface it was created for,
            // so the device must let go first.
            device->releaseSurfaceObjects(this);
            if (device->m_instance != VK_NULL_HANDLE) qor_lib_vkDestroySurfaceKHR(device->m_instance, m_surface, nullptr);
        }
        m_surface = VK_NULL_HANDLE;
    }
    countedSet(m_window, static_cast<IWindow*>(nullptr));
}

VulkanOffscreenDrawable::VulkanOffscreenDrawable() { initObjectInterface(); }

VulkanOffscreenDrawable::~VulkanOffscreenDrawable() {}

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanOffscreenDrawable, WDeviceOffscreenDrawable,
                                  QOR_VULKAN_OFFSCREEN_DRAWABLE_CLASS_GUID)

VulkanWindowDrawable* asVulkanWindowDrawable(IDeviceDrawable* drawable)
{
    // The GUID must match exactly; an object reporting any other class GUID yields null, as does a
    // null drawable.
    if (drawable == nullptr || !(drawable->getClassGUID() == QOR_VULKAN_WINDOW_DRAWABLE_CLASS_GUID)) return nullptr;
    return dynamic_cast<VulkanWindowDrawable*>(drawable);
}

VulkanFramebufferImage::VulkanFramebufferImage()
    : m_device(VK_NULL_HANDLE), m_image(VK_NULL_HANDLE), m_memory(VK_NULL_HANDLE), m_imageView(VK_NULL_HANDLE),
      m_swapchainImage(VK_NULL_HANDLE), m_framebuffer(VK_NULL_HANDLE), m_commandPool(VK_NULL_HANDLE),
      m_commandBuffer(VK_NULL_HANDLE)
{
}

VulkanFramebufferImage::~VulkanFramebufferImage()
{
    // An unfilled record has no device and nothing to free.
    if (m_device == VK_NULL_HANDLE) return;
    // The command buffer returns to its pool, but the pool itself is not destroyed here, nor is
    // m_swapchainImage, which belongs to the swapchain. The GPU must have finished with these
    // objects by now.
    if (m_commandPool != VK_NULL_HANDLE && m_commandBuffer != VK_NULL_HANDLE)
        qor_lib_vkFreeCommandBuffers(m_device, m_commandPool, 1, &m_commandBuffer);
    if (m_framebuffer != VK_NULL_HANDLE) qor_lib_vkDestroyFramebuffer(m_device, m_framebuffer, nullptr);
    // The framebuffer refers to this view, so it is destroyed first, and the view goes before the
    // image it looks at.
    if (m_imageView != VK_NULL_HANDLE) qor_lib_vkDestroyImageView(m_device, m_imageView, nullptr);
    if (m_memory != VK_NULL_HANDLE) qor_lib_vkFreeMemory(m_device, m_memory, nullptr);
    if (m_image != VK_NULL_HANDLE) qor_lib_vkDestroyImage(m_device, m_image, nullptr);
}

} // namespace qor
