// The choices the Vulkan device makes from what a surface reports, as pure functions over Vulkan's
// plain records: the drawable's format and how a capture reads it, the swapchain's extent, image
// count, present mode, transform and composite alpha, and the block size and key of the device-memory
// pool.
#ifndef QOR_LIB_VULKAN_VULKAN_SURFACE_CHOICES_H
#define QOR_LIB_VULKAN_VULKAN_SURFACE_CHOICES_H

#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_main.h"
#include "qor_vulkanHandles.h"

#include <cstdint>

namespace qor {

// The first reported B8G8R8A8_UNORM or R8G8B8A8_UNORM entry, so that colours are stored as the
// shaders write them, as the software path stores them (an _SRGB format would encode them once more).
// Without one, the first reported format; a lone VK_FORMAT_UNDEFINED leaves the choice to the device,
// which takes B8G8R8A8_UNORM with the reported colour space.
inline VkSurfaceFormatKHR chooseVulkanSurfaceFormat(const VkSurfaceFormatKHR* formats, uint32_t count)
{
    for (uint32_t index = 0; index < count; ++index)
        if (formats[index].format == VK_FORMAT_B8G8R8A8_UNORM || formats[index].format == VK_FORMAT_R8G8B8A8_UNORM)
            return formats[index];
    VkSurfaceFormatKHR chosen = formats[0];
    if (count == 1 && formats[0].format == VK_FORMAT_UNDEFINED) chosen.format = VK_FORMAT_B8G8R8A8_UNORM;
    return chosen;
}

// The channel order of a captured framebuffer, whose bytes are copied as they are: B, G, R, A or
// R, G, B, A. PIXEL_FORMAT_NONE for a format of other channels (10-bit ones), which would be misread.
inline PixelFormatEnum capturedVulkanPixelFormat(VkFormat format)
{
    switch (format) {
    case VK_FORMAT_B8G8R8A8_UNORM:
    case VK_FORMAT_B8G8R8A8_SRGB: return PIXEL_FORMAT_BGRA_32;
    case VK_FORMAT_R8G8B8A8_UNORM:
    case VK_FORMAT_R8G8B8A8_SRGB: return PIXEL_FORMAT_RGBA_32;
    default: return PIXEL_FORMAT_NONE;
    }
}

// The surface's current extent, or the window's size within the surface's limits when the surface
// leaves the size to the swapchain.
inline VkExtent2D chooseVulkanSwapchainExtent(const VkSurfaceCapabilitiesKHR& capabilities, const Rect<int>& window)
{
    if (capabilities.currentExtent.width != 0xFFFFFFFFu) return capabilities.currentExtent;
    auto clamp = [](uint32_t value, uint32_t low, uint32_t high) { return value < low ? low : value > high ? high : value; };
    return {clamp(static_cast<uint32_t>(window.width), capabilities.minImageExtent.width, capabilities.maxImageExtent.width),
            clamp(static_cast<uint32_t>(window.height), capabilities.minImageExtent.height,
                  capabilities.maxImageExtent.height)};
}

// At least two images, at most the surface's maximum (0: no maximum).
inline uint32_t chooseVulkanSwapchainImageCount(const VkSurfaceCapabilitiesKHR& capabilities)
{
    uint32_t count = capabilities.minImageCount < 2 ? 2 : capabilities.minImageCount;
    if (capabilities.maxImageCount != 0 && count > capabilities.maxImageCount) count = capabilities.maxImageCount;
    return count;
}

inline VkSurfaceTransformFlagBitsKHR chooseVulkanSwapchainTransform(const VkSurfaceCapabilitiesKHR& capabilities)
{
    if (capabilities.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
        return VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    return capabilities.currentTransform;
}

inline VkCompositeAlphaFlagBitsKHR chooseVulkanCompositeAlpha(const VkSurfaceCapabilitiesKHR& capabilities)
{
    for (VkCompositeAlphaFlagBitsKHR alpha :
         {VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
          VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR})
        if (capabilities.supportedCompositeAlpha & alpha) return alpha;
    return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

// What the present-mode choice found: the mode, whether it is the FIFO fallback of a vertical sync
// off (missing then names the mode looked for first), or none at all.
struct VulkanPresentModeChoice {
    bool m_found;
    bool m_fallback;
    VkPresentModeKHR m_mode;
    VkPresentModeKHR m_missing;
};

// Vertical sync: FIFO. Otherwise MAILBOX, else IMMEDIATE, else FIFO as a fallback.
inline VulkanPresentModeChoice chooseVulkanPresentMode(const VkPresentModeKHR* modes, uint32_t count,
                                                       bool_t verticalSync)
{
    auto offered = [&](VkPresentModeKHR mode) {
        for (uint32_t index = 0; index < count; ++index)
            if (modes[index] == mode) return true;
        return false;
    };
    if (verticalSync)
        return {offered(VK_PRESENT_MODE_FIFO_KHR), false, VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_FIFO_KHR};
    for (VkPresentModeKHR mode : {VK_PRESENT_MODE_MAILBOX_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR})
        if (offered(mode)) return {true, false, mode, mode};
    return {offered(VK_PRESENT_MODE_FIFO_KHR), true, VK_PRESENT_MODE_FIFO_KHR, VK_PRESENT_MODE_MAILBOX_KHR};
}

// ---- the device-memory pool

// The pool hands out powers of two strictly above the request (255 -> 256, 256 -> 512, 0 -> 1).
inline uint64_t vulkanMemoryBlockSize(uint64_t size) { return qor_getNearestPowerOfTwo(size, nullptr); }

// The memory type in the high 32 bits, the block size in the low 32.
inline uint64_t vulkanMemoryBlockKey(uint64_t size, uint32_t memoryType)
{
    return (static_cast<uint64_t>(memoryType) << 32) | (vulkanMemoryBlockSize(size) & 0xFFFFFFFFull);
}

// Requests the pool refuses: their block size does not fit the key.
constexpr uint64_t VULKAN_MEMORY_POOL_LIMIT = 0x80000000ull;

} // namespace qor

#endif
