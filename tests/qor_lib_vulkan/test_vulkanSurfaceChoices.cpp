// The device's choices over surface records, without a driver.
#include "qor_vulkanSurfaceChoices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the surface record that the tests below start from and then change one field at a time. A
// maxImages of 0 follows the Vulkan rule that the surface sets no upper limit on the image count.
VkSurfaceCapabilitiesKHR capabilities(uint32_t minImages, uint32_t maxImages)
{
    VkSurfaceCapabilitiesKHR caps = {};
    caps.minImageCount = minImages;
    caps.maxImageCount = maxImages;
    // Both halves at the maximum 32-bit value are Vulkan's mark for a surface whose size is set by
    // the swapchain, so the extent has to come from the window rectangle and the limits below.
    caps.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    // The two minimums differ so that a height of 20 is raised to 64 while the width keeps its own
    // limit; a mix-up of the axes would show.
    caps.minImageExtent = {1, 64};
    caps.maxImageExtent = {4096, 4096};
    caps.supportedTransforms = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    // Deliberately not among the supported transforms above, so a result of identity can't have
    // been copied from the current transform.
    caps.currentTransform = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    caps.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    return caps;
}

} // namespace

TEST(VulkanSurfaceChoices, SurfaceFormat)
{
    const VkColorSpaceKHR SRGB = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR, EXTENDED = VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT;
    const VkFormat UNDEFINED = VK_FORMAT_UNDEFINED, BGRA = VK_FORMAT_B8G8R8A8_UNORM, RGBA = VK_FORMAT_R8G8B8A8_UNORM,
                   BGRA_SRGB = VK_FORMAT_B8G8R8A8_SRGB, RGBA_SRGB = VK_FORMAT_R8G8B8A8_SRGB,
                   RGB10 = VK_FORMAT_A2B10G10R10_UNORM_PACK32;
    // Each row pairs the formats in reported order with the expected choice. Order matters:
    // several rows differ only in what stands first.
    const struct {
        std::vector<VkSurfaceFormatKHR> m_reported;
        VkSurfaceFormatKHR m_chosen;
    } cases[] = {
        // The plain 8-bit formats wherever they stand, the first of them when both are reported, with
        // their own colour space.
        {{{BGRA_SRGB, SRGB}, {BGRA, SRGB}}, {BGRA, SRGB}},
        {{{RGBA_SRGB, SRGB}, {BGRA_SRGB, SRGB}, {RGBA, EXTENDED}}, {RGBA, EXTENDED}},
        {{{RGBA, SRGB}, {BGRA, SRGB}}, {RGBA, SRGB}},
        // Without one, the first format whatever it is.
        {{{BGRA_SRGB, SRGB}, {RGB10, SRGB}}, {BGRA_SRGB, SRGB}},
        {{{RGB10, EXTENDED}}, {RGB10, EXTENDED}},
        {{{UNDEFINED, SRGB}, {BGRA_SRGB, SRGB}}, {UNDEFINED, SRGB}},
        // A lone UNDEFINED: the device's choice, with the reported colour space.
        {{{UNDEFINED, EXTENDED}}, {BGRA, EXTENDED}},
    };
    for (const auto& test : cases) {
        const VkSurfaceFormatKHR chosen =
            qor::chooseVulkanSurfaceFormat(test.m_reported.data(), uint32_t(test.m_reported.size()));
        // The message reads element 0, so every row needs at least one reported format.
        EXPECT_EQ(test.m_chosen.format, chosen.format) << "first reported " << test.m_reported[0].format;
        EXPECT_EQ(test.m_chosen.colorSpace, chosen.colorSpace) << "first reported " << test.m_reported[0].format;
    }
}

// A capture copies the framebuffer's bytes as they are: only four 8-bit channels can be read, and a
// 10-bit format (what a 30-bit screen offers) is refused rather than written as a wrong image.
TEST(VulkanSurfaceChoices, CapturedChannelOrder)
{
    const struct {
        VkFormat m_format;
        qor::PixelFormatEnum m_captured;
    } cases[] = {
        {VK_FORMAT_B8G8R8A8_UNORM, qor::PIXEL_FORMAT_BGRA_32},
        {VK_FORMAT_B8G8R8A8_SRGB, qor::PIXEL_FORMAT_BGRA_32},
        {VK_FORMAT_R8G8B8A8_UNORM, qor::PIXEL_FORMAT_RGBA_32},
        {VK_FORMAT_R8G8B8A8_SRGB, qor::PIXEL_FORMAT_RGBA_32},
        {VK_FORMAT_A2R10G10B10_UNORM_PACK32, qor::PIXEL_FORMAT_NONE},
        {VK_FORMAT_A2B10G10R10_UNORM_PACK32, qor::PIXEL_FORMAT_NONE},
        {VK_FORMAT_R5G6B5_UNORM_PACK16, qor::PIXEL_FORMAT_NONE},
        {VK_FORMAT_UNDEFINED, qor::PIXEL_FORMAT_NONE},
    };
    // The UNORM and SRGB variants of a format share their byte order, so both map to the same
    // captured order.
    for (const auto& each : cases)
        EXPECT_EQ(each.m_captured, qor::capturedVulkanPixelFormat(each.m_format)) << each.m_format;
}

TEST(VulkanSurfaceChoices, ExtentAndImageCount)
{
    VkSurfaceCapabilitiesKHR caps = capabilities(1, 0);
    // The 5000 by 20 rectangle breaks one limit on each axis: the width is cut to 4096 and the
    // height is raised to 64.
    const VkExtent2D clamped = qor::chooseVulkanSwapchainExtent(caps, qor::Rect<int>(0, 0, 5000, 20));
    EXPECT_EQ(4096u, clamped.width);
    EXPECT_EQ(64u, clamped.height);
    // A definite current extent wins over the rectangle: the width is 300, where clamping 5000
    // would have given 4096.
    caps.currentExtent = {300, 200};
    EXPECT_EQ(300u, qor::chooseVulkanSwapchainExtent(caps, qor::Rect<int>(0, 0, 5000, 20)).width);

    // Minimum, maximum, expected count. Two images are wanted: {1, 0} has no upper limit and gives
    // 2, {1, 1} is held to 1 by its maximum, {3, 3} stays at its minimum, and {2, 8} takes no
    // extra image although there is room.
    const uint32_t counts[][3] = {{1, 0, 2}, {3, 3, 3}, {1, 1, 1}, {2, 8, 2}};
    for (const auto& count : counts)
        EXPECT_EQ(count[2], qor::chooseVulkanSwapchainImageCount(capabilities(count[0], count[1])))
            << count[0] << "," << count[1];
}

TEST(VulkanSurfaceChoices, PresentModeTransformAndCompositeAlpha)
{
    const VkPresentModeKHR FIFO = VK_PRESENT_MODE_FIFO_KHR, IMMEDIATE = VK_PRESENT_MODE_IMMEDIATE_KHR,
                           MAILBOX = VK_PRESENT_MODE_MAILBOX_KHR;
    // With vertical sync only FIFO will do, so a lone MAILBOX is not found. Without it MAILBOX is
    // preferred to IMMEDIATE even when listed last, and FIFO is taken as the fallback when neither
    // is reported.
    const struct {
        std::vector<VkPresentModeKHR> m_modes;
        bool_t m_verticalSync;
        bool m_found;
        bool m_fallback;
        VkPresentModeKHR m_mode;
    } cases[] = {
        {{IMMEDIATE, FIFO}, 1, true, false, FIFO},   {{FIFO, IMMEDIATE, MAILBOX}, 0, true, false, MAILBOX},
        {{FIFO, IMMEDIATE}, 0, true, false, IMMEDIATE}, {{FIFO}, 0, true, true, FIFO},
        {{}, 0, false, true, FIFO},                  {{MAILBOX}, 1, false, false, FIFO},
    };
    for (const auto& test : cases) {
        const qor::VulkanPresentModeChoice choice =
            qor::chooseVulkanPresentMode(test.m_modes.data(), uint32_t(test.m_modes.size()), test.m_verticalSync);
        EXPECT_EQ(test.m_found, choice.m_found);
        // When no mode is found the other two fields are not compared, so their values in those
        // rows carry no meaning.
        if (!test.m_found) continue;
        EXPECT_EQ(test.m_fallback, choice.m_fallback);
        EXPECT_EQ(test.m_mode, choice.m_mode);
    }

    VkSurfaceCapabilitiesKHR caps = capabilities(2, 0);
    // Identity is chosen whenever it is supported, even though the surface currently reports a 90
    // degree rotation.
    EXPECT_EQ(VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR, qor::chooseVulkanSwapchainTransform(caps));
    // Without identity the choice moves to the rotation, here both the current transform and the
    // only supported one.
    caps.supportedTransforms = VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR;
    EXPECT_EQ(VK_SURFACE_TRANSFORM_ROTATE_90_BIT_KHR, qor::chooseVulkanSwapchainTransform(caps));
    caps.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    EXPECT_EQ(VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR, qor::chooseVulkanCompositeAlpha(caps));
    // With opaque missing and two modes left, post-multiplied comes before inherit.
    caps.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR | VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR;
    EXPECT_EQ(VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR, qor::chooseVulkanCompositeAlpha(caps));
    // An empty mask still yields a usable enum value, opaque, rather than zero.
    caps.supportedCompositeAlpha = 0;
    EXPECT_EQ(VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, qor::chooseVulkanCompositeAlpha(caps));
}

TEST(VulkanSurfaceChoices, MemoryPoolKeys)
{
    // Size and expected block: the smallest power of two strictly above the size. An exact power
    // therefore moves up, 256 to 512, and 0 gives 1. The last row's block, 0x80000000, still fits
    // in 32 bits.
    const uint64_t sizes[][2] = {{255, 256}, {256, 512}, {0, 1}, {300, 512}, {0x7FFFFFFF, 0x80000000}};
    for (const auto& size : sizes) EXPECT_EQ(size[1], qor::vulkanMemoryBlockSize(size[0])) << size[0];
    // 300 and 400 both round to 512, so they share a key; a different second argument or a size of
    // 600, which rounds to 1024, separates them.
    EXPECT_EQ(qor::vulkanMemoryBlockKey(300, 2), qor::vulkanMemoryBlockKey(400, 2));
    EXPECT_NE(qor::vulkanMemoryBlockKey(300, 2), qor::vulkanMemoryBlockKey(400, 3));
    EXPECT_NE(qor::vulkanMemoryBlockKey(300, 2), qor::vulkanMemoryBlockKey(600, 2));
    // The key holds the second argument in the upper 32 bits and the rounded block size in the
    // lower. The cast to 64 bits must come before the shift, since shifting a 32-bit int by 32 is
    // undefined.
    EXPECT_EQ((uint64_t(3) << 32) | 1024u, qor::vulkanMemoryBlockKey(600, 3));
}
