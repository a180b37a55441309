/*
 * Turns CPU pixels into a sampled Vulkan image. The update method settles size and format, gives
 * up the previous image, then creates a new one with its memory and a staging buffer laid out with
 * the same row pitch. The source is converted into that buffer, and the copy and two layout
 * changes go into the device's upload command buffer before the view is made. Until that recording
 * starts, a failure destroys its objects on the spot; after it, they have to go through
 * clearDeviceResources, which leaves the timing to the device.
 */
#include "qor_vulkanImageTexture.h"

#include "qor_api_image.h"
#include "qor_color.h"
#include "qor_log.h"
#include "qor_vulkanDevice.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// A literal kept by hand: a change to update's parameters has to be repeated here.
const char* const UPDATE_SIGNATURE = "virtual bool_t qor::VulkanImageTexture2D::update(uint32_t, uint32_t, "
                                     "qor::PixelFormatEnum, size_t, qor::IImage*, uint32_t, uint32_t)";
const PixelFormatEnum FORMAT_FROM_IMAGE = PixelFormatEnum(-1);
// One mip level and one layer, shared by the barriers and the view; it has to agree with mipLevels
// and arrayLayers in update.
const VkImageSubresourceRange COLOR_RANGE = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};

// The format needs exactly one unsigned conversion. Vulkan's error codes are negative, so they
// print as their two's complement: -1 appears as 0xFFFFFFFF.
void warnResult(const char* format, VkResult result)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", UPDATE_SIGNATURE, format, static_cast<unsigned int>(result));
}

// The message goes through %s, so a percent sign in it is not taken for a conversion.
void warn(const char* message) { qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", UPDATE_SIGNATURE, "%s", message); }

// Records a barrier that makes toStage wait for fromStage and moves the image between the layouts
// in the same step. The from layout must be the image's real one at that point, or UNDEFINED when
// its contents may be lost.
void recordLayoutChange(VkCommandBuffer commandBuffer, VkImage image, VkImageLayout from, VkImageLayout to,
                        VkPipelineStageFlags fromStage, VkPipelineStageFlags toStage, VkAccessFlags fromAccess,
                        VkAccessFlags toAccess)
{
    VkImageMemoryBarrier barrier = {};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = fromAccess;
    barrier.dstAccessMask = toAccess;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    // One queue family: no ownership transfer.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = COLOR_RANGE;
    qor_lib_vkCmdPipelineBarrier(commandBuffer, fromStage, toStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

// Converts image from sourceOffset into the mapped staging rows (width x height, rowPitch bytes
// apart) at (x, y), clipped to them: the wrapper covers only what lies right of x and below y.
bool convertIntoStaging(IImage* image, size_t sourceOffset, void* mapped, uint32_t width, uint32_t height,
                        uint32_t rowPitch, uint32_t x, uint32_t y)
{
    // A region wholly outside the texture counts as success with nothing converted; it also keeps
    // the unsigned subtractions below from wrapping.
    if (x >= width || y >= height) return true;
    IImage* staging = qor_createObjectFromAssociatedName<IImage>();
    if (staging == nullptr) return false;
    // Four bytes per RGBA_32 pixel. With a pitch of 256 and (x, y) = (8, 4) the start is 4 * 256 +
    // 8 * 4 = 1056 bytes in; for a 64 x 32 texture the wrapper then covers 56 x 28 pixels. The
    // casts to size_t come before the products, so these are not cut to 32 bits.
    unsigned char* start = static_cast<unsigned char*>(mapped) + size_t(y) * rowPitch + size_t(x) * 4;
    // The pitch stays that of the full row although the width is reduced, so each wrapped row
    // begins in the same column x.
    staging->bindFixedSizeData(start, width - x, height - y, rowPitch, PIXEL_FORMAT_RGBA_32, ColorSpaceEnum(0),
                               FORMAT_FROM_IMAGE, 0);
    // The destination is (0, 0) because the wrapper already begins at (x, y); adding the offset
    // here would apply it twice.
    const bool converted = image->convert(sourceOffset, staging, 0, 0) != 0;
    staging->release();
    return converted;
}

} // namespace

VulkanImageTexture2D::VulkanImageTexture2D()
{
    initObjectInterface();
    // The handles must be null before the first update, which starts by handing the old ones to
    // the device.
    VulkanImageTexture2D::init_This();
}

VulkanImageTexture2D::~VulkanImageTexture2D() { VulkanImageTexture2D::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanImageTexture2D, WDeviceImageTexture2D, QOR_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)

void VulkanImageTexture2D::init_This()
{
    m_image = VK_NULL_HANDLE;
    m_imageLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    m_deviceMemory = VK_NULL_HANDLE;
    m_imageView = VK_NULL_HANDLE;
    m_rowPitch = 0;
}

void VulkanImageTexture2D::release_This()
{
    // The device's own deletion comes first; clearDeviceResources then hands over whatever handles
    // are still set.
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceImageTexture2D(dynamic_cast<IDeviceImageTexture2D*>(getTLIObject()));
    clearDeviceResources();
}

void VulkanImageTexture2D::clearDeviceResources()
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
    if (device == nullptr) return;
    // The upload of this frame or a recorded layer may still name them.
    device->destroyAfterFrame(m_image, m_imageView, m_deviceMemory);
    // Cleared so that a later update or the destructor cannot hand over the same handles again.
    // The row pitch and layout keep their old values, which mean nothing while m_image is null.
    m_imageView = VK_NULL_HANDLE;
    m_image = VK_NULL_HANDLE;
    m_deviceMemory = VK_NULL_HANDLE;
}

bool_t VulkanImageTexture2D::update(uint32_t width, uint32_t height, PixelFormatEnum format, size_t sourceOffset,
                                    IImage* image, uint32_t x, uint32_t y)
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
    if (device == nullptr) return 0;
    // Each missing value is taken from the image on its own: width 0 and height 64 with a 128 x
    // 128 image give 128 x 64. An image is required only if something is missing.
    if (width == 0 || height == 0 || format == FORMAT_FROM_IMAGE) {
        if (image == nullptr) {
            warn("Image is NULL. Unable to set values from image");
            return 0;
        }
        if (width == 0) width = image->getWidth();
        if (height == 0) height = image->getHeight();
        if (format == FORMAT_FROM_IMAGE) format = image->getFormat();
    }
    PixelFormatDescriptor descriptor;
    // The descriptor is not used further; the lookup only rejects unknown formats. Like the checks
    // above it runs before the old image is given up, so a refused call leaves the texture as it
    // was.
    if (!qor_getPixelFormatDescriptor(format, descriptor)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", UPDATE_SIGNATURE,
                     "Cannot get color descriptor from internal format:0x%X", static_cast<unsigned int>(format));
        return 0;
    }
    clearDeviceResources();
    const VkDevice vkDevice = device->m_device;

    VkImageCreateInfo imageInfo = {};
    imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    imageInfo.imageType = VK_IMAGE_TYPE_2D;
    imageInfo.format = VK_FORMAT_R8G8B8A8_UNORM;
    imageInfo.extent = {width, height, 1};
    imageInfo.mipLevels = 1;
    imageInfo.arrayLayers = 1;
    imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
    // Linear tiling is what allows the row pitch to be asked for with vkGetImageSubresourceLayout
    // below.
    imageInfo.tiling = VK_IMAGE_TILING_LINEAR;
    imageInfo.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_PREINITIALIZED;
    VkResult result = qor_lib_vkCreateImage(vkDevice, &imageInfo, nullptr, &m_image);
    if (result != VK_SUCCESS) {
        m_image = VK_NULL_HANDLE;
        warnResult("vkCreateImage failed with error:0x%X", result);
        return 0;
    }
    const VkImageSubresource subresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0};
    VkSubresourceLayout layout = {};
    qor_lib_vkGetImageSubresourceLayout(vkDevice, m_image, &subresource, &layout);
    // The driver chooses the pitch, which may be larger than width * 4, so row offsets must be
    // computed from it and not from the width.
    m_rowPitch = static_cast<uint32_t>(layout.rowPitch);
    setWidth(width);
    setHeight(height);
    setInternalFormat(format);
    // The layout the image will have once the recorded upload has run, not its layout at this
    // moment.
    m_imageLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;

    // Nothing of this call has reached a command buffer yet: what fails is destroyed at once.
    auto dropImage = [&]() {
        qor_lib_vkDestroyImage(vkDevice, m_image, nullptr);
        if (m_deviceMemory != VK_NULL_HANDLE) device->freeDeviceMemory(m_deviceMemory);
        m_image = VK_NULL_HANDLE;
        m_deviceMemory = VK_NULL_HANDLE;
        return bool_t(0);
    };
    VkMemoryRequirements requirements = {};
    qor_lib_vkGetImageMemoryRequirements(vkDevice, m_image, &requirements);
    // An index into the device's memory types, chosen among those whose bits are set in
    // memoryTypeBits.
    uint32_t type = 0;
    if (!device->memoryTypeFromProperties(requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, type))
        return dropImage();
    m_deviceMemory = device->allocateDeviceMemory(requirements.size, type);
    if (m_deviceMemory == VK_NULL_HANDLE) {
        warn("Cannot allocate device memory");
        return dropImage();
    }
    result = qor_lib_vkBindImageMemory(vkDevice, m_image, m_deviceMemory, 0);
    if (result != VK_SUCCESS) {
        warnResult("vkBindImageMemory failed with error:0x%X", result);
        return dropImage();
    }

    // Widened before multiplying: a pitch of 65536 times a height of 65536 is 2^32, which would
    // wrap to 0 in 32 bits.
    const VkDeviceSize stagingSize = VkDeviceSize(m_rowPitch) * height;
    VkBuffer staging = VK_NULL_HANDLE;
    VkDeviceMemory stagingMemory = VK_NULL_HANDLE;
    if (!device->createStagingBuffer(stagingSize, staging, stagingMemory, UPDATE_SIGNATURE)) return dropImage();
    auto dropStaging = [&]() {
        device->destroyStagingBuffer(staging, stagingMemory);
        return dropImage();
    };
    void* mapped = nullptr;
    result = qor_lib_vkMapMemory(vkDevice, stagingMemory, 0, VK_WHOLE_SIZE, 0, &mapped);
    if (result != VK_SUCCESS) {
        warnResult("vkMapMemory failed with error:0x%X", result);
        return dropStaging();
    }
    // A null image skips the conversion but not the upload, so the texture is still created.
    if (image != nullptr && !convertIntoStaging(image, sourceOffset, mapped, width, height, m_rowPitch, x, y)) {
        qor_lib_vkUnmapMemory(vkDevice, stagingMemory);
        warn("Unable to copy subimage data and to create new vulkan image");
        return dropStaging();
    }
    qor_lib_vkUnmapMemory(vkDevice, stagingMemory);

    const VkCommandBuffer upload = device->getUploadCommandBuffer(UPDATE_SIGNATURE);
    if (upload == VK_NULL_HANDLE) return dropStaging();
    // UNDEFINED lets the driver discard the old contents, which is fine because the copy covers
    // the full extent. It is also valid whatever the image's current layout.
    recordLayoutChange(upload, m_image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                       VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_ACCESS_TRANSFER_WRITE_BIT);
    VkBufferImageCopy region = {};
    // Counted in texels, not bytes: a pitch of 512 gives 128, so for a width of 100 the copy skips
    // the 28 texels of padding at the end of each row.
    region.bufferRowLength = m_rowPitch / 4;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {width, height, 1};
    qor_lib_vkCmdCopyBufferToImage(upload, staging, m_image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // Makes the copied texels visible to fragment shaders and holds their reads back until the
    // copy is done.
    recordLayoutChange(upload, m_image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                       VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                       VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT);
    // The copy is recorded: the staging buffer lives until the frame that runs it has finished.
    device->m_pendingStagingBuffers.pushBack(Pair<VkBuffer, VkDeviceMemory>(staging, stagingMemory));

    VkImageViewCreateInfo viewInfo = {};
    viewInfo.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    viewInfo.image = m_image;
    viewInfo.viewType = VK_IMAGE_VIEW_TYPE_2D;
    viewInfo.format = VK_FORMAT_R8G8B8A8_UNORM;
    viewInfo.components = {VK_COMPONENT_SWIZZLE_R, VK_COMPONENT_SWIZZLE_G, VK_COMPONENT_SWIZZLE_B,
                           VK_COMPONENT_SWIZZLE_A};
    viewInfo.subresourceRange = COLOR_RANGE;
    result = qor_lib_vkCreateImageView(vkDevice, &viewInfo, nullptr, &m_imageView);
    if (result != VK_SUCCESS) {
        m_imageView = VK_NULL_HANDLE;
        warnResult("vkCreateImageView failed with error:0x%X", result);
        // The recorded copy still names the image: it goes after the frame.
        clearDeviceResources();
        return 0;
    }
    return 1;
}

} // namespace qor
