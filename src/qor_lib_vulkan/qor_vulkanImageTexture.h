// qor::VulkanImageTexture2D: the Vulkan device's 2D image texture. One linear R8G8B8A8_UNORM image
// in device-local memory from the device's pool, with the view that descriptor sets bind; no sampler
// (materials own theirs). Every update builds a new image: the source is converted on the CPU
// straight into a mapped staging buffer, whose copy the device's upload command buffer records for
// the next frame. The device's texture operations (qor_vulkanDeviceTextures.cpp) build on update.
#ifndef QOR_LIB_VULKAN_VULKAN_IMAGE_TEXTURE_H
#define QOR_LIB_VULKAN_VULKAN_IMAGE_TEXTURE_H

#include "qor_graphicsWrappers.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanObjectIdentity.h"

namespace qor {

class VulkanImageTexture2D : public WDeviceImageTexture2D {
public:
    VulkanImageTexture2D();
    ~VulkanImageTexture2D() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()
    static const guid_t& getVulkanClassGUID() { return QOR_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID; }

    // Hands the view, the image and the memory to the device, which destroys them once no frame can
    // use them; the texture is empty afterwards. Nothing without a device.
    virtual void clearDeviceResources();
    // Replaces the image by one of width x height (0: the image's) holding image's pixels from byte
    // sourceOffset, converted to RGBA_32 and placed at (x, y); the region is clipped to the texture.
    // format is recorded as the internal format (-1: the image's). False after the WARNING; from the
    // image's creation on, a failure leaves the texture empty.
    virtual bool_t update(uint32_t width, uint32_t height, PixelFormatEnum format, size_t sourceOffset, IImage* image,
                          uint32_t x, uint32_t y);

    void init_This();
    void release_This();

    VkImage m_image;
    VkImageLayout m_imageLayout;
    VkDeviceMemory m_deviceMemory;
    VkImageView m_imageView;
    uint32_t m_rowPitch;

private:
    VulkanImageTexture2D(const VulkanImageTexture2D&) = delete;
    VulkanImageTexture2D& operator=(const VulkanImageTexture2D&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanImageTexture2D, "VulkanImageTexture2D")

#endif
