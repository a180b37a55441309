// The device's image textures and path buffers; the white texture that fills unused sampler bindings.
#include "qor_api_image.h"
#include "qor_color.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanImageTexture.h"

#include <cstdint>

namespace qor {

namespace {

// The string literals around the arguments are joined at compile time, so each signature is one
// constant with no run-time formatting. With "bool_t", "deleteDeviceImageTexture2D" and
// "qor::IDeviceImageTexture2D*" the result reads "virtual bool_t
// qor::VulkanGraphicsDevice::deleteDeviceImageTexture2D(qor::IDeviceImageTexture2D*)". The macro
// is undefined again after the last constant.
#define QOR_TEXTURE_SIGNATURE(result, name, parameters) \
    "virtual " result " qor::VulkanGraphicsDevice::" name "(" parameters ")"

const char* const SUB_IMAGE_SIGNATURE =
    QOR_TEXTURE_SIGNATURE("bool_t", "updateDeviceTexture2DSubImageFromSystemData",
                          "qor::IDeviceImageTexture2D*, const qor::Rect<int>&, int32_t, int32_t, qor::IImage*");
const char* const CREATE_FROM_IMAGE_SIGNATURE =
    QOR_TEXTURE_SIGNATURE("qor::IDeviceImageTexture2D*", "createDeviceImageTexture2DFromImage",
                          "int32_t, int32_t, qor::PixelFormatEnum, qor::IImage*");
const char* const UPDATE_FROM_RESOURCE_SIGNATURE = QOR_TEXTURE_SIGNATURE(
    "bool_t", "updateImageTexture2DFromSystemResource", "qor::IDeviceImageTexture2D*, qor::IImageTexture2D*");
const char* const CREATE_FROM_RESOURCE_SIGNATURE = QOR_TEXTURE_SIGNATURE(
    "qor::IDeviceImageTexture2D*", "createDeviceImageTexture2DFromSystemResource", "qor::IImageTexture2D*");
const char* const DELETE_TEXTURE_SIGNATURE =
    QOR_TEXTURE_SIGNATURE("bool_t", "deleteDeviceImageTexture2D", "qor::IDeviceImageTexture2D*");
const char* const UPDATE_PATH_SIGNATURE =
    QOR_TEXTURE_SIGNATURE("bool_t", "updateDevicePathBufferFromShape2D",
                          "qor::IDevicePathBuffer*, qor::Shape2D<float>*, const qor::Rect<float>&");
const char* const CREATE_PATH_SIGNATURE = QOR_TEXTURE_SIGNATURE(
    "qor::IDevicePathBuffer*", "createDevicePathBufferFromShape2D", "qor::Shape2D<float>*, const qor::Rect<float>&");
const char* const DELETE_PATH_SIGNATURE =
    QOR_TEXTURE_SIGNATURE("bool_t", "deleteDevicePathBuffer", "qor::IDevicePathBuffer*");
#undef QOR_TEXTURE_SIGNATURE

// These texts quote the parameter name of the methods that pass them, so renaming p_deviceTexture
// or p_pathBuffer means changing them too. The sub-image method names its parameter p_texture and
// therefore passes its own text.
const char* const TEXTURE_ASSERTION = "p_deviceTexture->findClassGUID(QOR_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)";
const char* const PATH_ASSERTION = "p_pathBuffer->findClassGUID(QOR_VULKAN_PATH_BUFFER_CLASS_GUID)";

// The message goes in as the argument of "%s", so a percent sign in it is printed as it stands.
// Warnings that need numbers call qor_printLog directly with their own format.
void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

} // namespace

// ---- image textures

IDeviceImageTexture2D* VulkanGraphicsDevice::createDeviceImageTexture2DFromImage(int32_t width, int32_t height,
                                                                                PixelFormatEnum format, IImage* image)
{
    const char* const signature = CREATE_FROM_IMAGE_SIGNATURE;
    if (!checkInitialized(signature)) return nullptr;
    // The sizes are cast to uint32_t further down, where -1 would become 4294967295, so negatives
    // must stop here. Zero passes this test and is left to update to accept or refuse.
    if (width < 0 || height < 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Texture size:%dx%d is negative. Unable to create device texture", width, height);
        return nullptr;
    }
    // Every texture of this device holds RGBA_32, whatever format says.
    (void)format;
    // The reference that comes with new passes to the caller on success. On failure it is given up
    // with release, so no half-made texture leaves this method.
    VulkanImageTexture2D* texture = new VulkanImageTexture2D();
    texture->setDevice(this);
    if (!texture->update(uint32_t(width), uint32_t(height), PIXEL_FORMAT_RGBA_32, 0, image, 0, 0)) {
        warn(signature, "Unable to update texture data");
        texture->release();
        return nullptr;
    }
    return texture;
}

// Builds an empty texture tied to this device and the resource, then lets the update method fill
// it, so creating and refreshing share one upload path, atlas included. The caller owns the
// returned reference; nullptr means nothing was kept.
IDeviceImageTexture2D* VulkanGraphicsDevice::createDeviceImageTexture2DFromSystemResource(IImageTexture2D* resource)
{
    const char* const signature = CREATE_FROM_RESOURCE_SIGNATURE;
    if (!checkInitialized(signature)) return nullptr;
    if (resource == nullptr) {
        warn(signature, "System resource is NULL. Unable to create device texture");
        return nullptr;
    }
    VulkanImageTexture2D* texture = new VulkanImageTexture2D();
    texture->setDevice(this);
    // The device and the resource are set before the update call, so an override in a derived
    // device already finds both in place.
    texture->setSystemResource(resource);
    // Through the interface: a derived device's update runs.
    if (!topLevelDevice()->updateImageTexture2DFromSystemResource(texture, resource)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

// Uploads the whole image first, then builds one separate texture for each atlas rect. The result
// reports only the whole image: a failure in the atlas part is logged, leaves the atlas empty and
// still returns 1.
bool_t VulkanGraphicsDevice::updateImageTexture2DFromSystemResource(IDeviceImageTexture2D* p_deviceTexture,
                                                                   IImageTexture2D* resource)
{
    const char* const signature = UPDATE_FROM_RESOURCE_SIGNATURE;
    if (!m_initialized) {
        warn(signature, "This graphics device has not been initialized yet. Unable to update device texture");
        return 0;
    }
    if (resource == nullptr) {
        warn(signature, "System resource is NULL. Unable to update device texture");
        return 0;
    }
    // The message for an uninitialized device is nullptr because m_initialized was already tested
    // above.
    VulkanImageTexture2D* texture = checkResource<VulkanImageTexture2D>(
        p_deviceTexture, signature, nullptr, "Device texture", "update", TEXTURE_ASSERTION);
    if (texture == nullptr) return 0;
    IImage* image = resource->getImageData();
    if (!texture->update(resource->getWidth(), resource->getHeight(), PIXEL_FORMAT_RGBA_32, 0, image, 0, 0)) {
        warn(signature, "Unable to update texture data");
        return 0;
    }
    const Array<Rect<int> >* rects = resource->getTextureAtlas();
    // A resource without atlas rects is finished once the whole image is uploaded.
    if (rects == nullptr || rects->getSize() == 0) return 1;
    // The loop below appends, so the old entries must go first. Updating twice with three rects
    // leaves three sub textures, not six.
    texture->clearTextureAtlas();
    for (unsigned long index = 0; index < rects->getSize(); ++index) {
        // Each sub texture is a texture of its own that receives its rect at position 0, 0. A rect
        // at x 32, y 0 of size 16x16 becomes a 16x16 upload read from column 32 of the shared
        // image.
        VulkanImageTexture2D* sub = new VulkanImageTexture2D();
        sub->setDevice(this);
        if (!topLevelDevice()->updateDeviceTexture2DSubImageFromSystemData(sub, (*rects)[index], 0, 0,
                                                                                       image)) {
            sub->release();
            // Drops the sub textures already added, so the atlas is either complete or empty. If
            // the third of five rects fails, the first two go as well, and no index can point at
            // the wrong rect.
            texture->clearTextureAtlas();
            warn(signature, "Unable to update texture atlas sub textures");
            // The whole texture is in place.
            return 1;
        }
        texture->getMutableTextureAtlas(0)->pushBack(sub);
        // Gives up the reference from new; from here on the atlas array's own reference has to
        // keep the sub texture alive.
        sub->release();
    }
    return 1;
}

// Copies the part of image that rect covers into the texture at dstX, dstY. The region is checked
// completely before anything is uploaded, so a rejected rect leaves the texture untouched.
bool_t VulkanGraphicsDevice::updateDeviceTexture2DSubImageFromSystemData(IDeviceImageTexture2D* p_texture,
                                                                        const Rect<int>& rect, int32_t dstX,
                                                                        int32_t dstY, IImage* image)
{
    const char* const signature = SUB_IMAGE_SIGNATURE;
    VulkanImageTexture2D* texture =
        checkResource<VulkanImageTexture2D>(p_texture, signature,
                                            "This graphics device has not been initialized yet. Unable to update "
                                            "device texture",
                                            "Device texture", "update",
                                            "p_texture->findClassGUID(QOR_VULKAN_IMAGE_TEXTURE_2D_CLASS_GUID)");
    if (texture == nullptr) return 0;
    if (image == nullptr) {
        warn(signature, "Subimage is NULL. Unable to update texture data");
        return 0;
    }
    // Atlas rects come from files: a rect starting left of or above the image would make the
    // unsigned source offset read outside it, and an empty one has nothing to copy.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || dstX < 0 || dstY < 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "src x:%d y:%d width:%d height:%d dst x:%d y:%d is not a valid region. Unable to update texture "
                     "data",
                     rect.x, rect.y, rect.width, rect.height, dstX, dstY);
        return 0;
    }
    // The sums are made in 64 bits because x 2147483647 plus width 1 would overflow an int; here
    // it gives 2147483648 and fails the comparison.
    const int64_t imageWidth = image->getWidth();
    const int64_t imageHeight = image->getHeight();
    // A rect may touch the right edge: in an image 64 wide, x 48 with width 16 gives 64 and
    // passes, while x 49 gives 65 and is refused.
    if (int64_t(rect.x) + rect.width > imageWidth) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "src x:%d + src width:%d is greater than subimage width:%d. Unable to update texture data", rect.x,
                     rect.width, int(imageWidth));
        return 0;
    }
    if (int64_t(rect.y) + rect.height > imageHeight) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "src y:%d + src height:%d is greater than subimage height:%d. Unable to update texture data",
                     rect.y, rect.height, int(imageHeight));
        return 0;
    }
    // The descriptor is that of the source image, since the offset counts bytes in its memory and
    // not in the RGBA_32 texture. At 32 bits per pixel and a pitch of 256, a rect at x 10, y 2
    // starts at 4 * 10 + 2 * 256 = 552.
    PixelFormatDescriptor descriptor;
    qor_getPixelFormatDescriptor(image->getFormat(), descriptor);
    // Below 8 bits per pixel the column part is 0: the copy starts at column 0 of the rect's row.
    const size_t sourceOffset = size_t(descriptor.bitsPerPixel / 8) * size_t(rect.x) + size_t(rect.y) * image->getPitch();
    if (!texture->update(uint32_t(rect.width), uint32_t(rect.height), PIXEL_FORMAT_RGBA_32, sourceOffset, image,
                         uint32_t(dstX), uint32_t(dstY))) {
        warn(signature, "Unable to update texture data with sub image");
        return 0;
    }
    return 1;
}

// Clears the texture's device resources but does not release the object itself, so the caller
// still holds its reference and must release it.
bool_t VulkanGraphicsDevice::deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture)
{
    VulkanImageTexture2D* texture = checkResource<VulkanImageTexture2D>(
        p_deviceTexture, DELETE_TEXTURE_SIGNATURE,
        "This graphics device has not been initialized yet. Unable to delete device textures", "Device texture",
        "delete", TEXTURE_ASSERTION);
    if (texture == nullptr) return 0;
    texture->clearDeviceResources();
    return 1;
}

// Can be called again: the previous texture is released first. The pointer is set to null at once,
// so an early return leaves null and not a pointer to a released object.
void VulkanGraphicsDevice::createDummyTexture()
{
    if (m_dummyTexture != nullptr) m_dummyTexture->release();
    m_dummyTexture = nullptr;
    IImage* white = qor_createObjectFromAssociatedName<IImage>();
    if (white == nullptr) return;
    // All four bytes are 255, so the pixel is opaque white whatever the byte order of the machine.
    uint32_t pixel = 0xFFFFFFFFu;
    white->bindFixedSizeData(&pixel, 1, 1, 4, PIXEL_FORMAT_RGBA_32, ColorSpaceEnum(0), PixelFormatEnum(-1), 0);
    // The device must already be initialized, or the create call returns nullptr. dynamic_cast
    // passes a null through, so a failed creation leaves m_dummyTexture null, and users of the
    // member must allow for that.
    m_dummyTexture = dynamic_cast<VulkanImageTexture2D*>(createDeviceImageTexture2DFromImage(1, 1, PIXEL_FORMAT_RGBA_32, white));
    white->release();
}

// ---- path buffers: accepted and checked, nothing kept

IDevicePathBuffer* VulkanGraphicsDevice::createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect)
{
    if (!checkInitialized(CREATE_PATH_SIGNATURE)) return nullptr;
    VulkanPathBuffer* pathBuffer = new VulkanPathBuffer();
    pathBuffer->setDevice(this);
    // This class's update ignores shape and rect, so a null shape is accepted here; an override in
    // a derived device receives both and may refuse them.
    if (!topLevelDevice()->updateDevicePathBufferFromShape2D(pathBuffer, shape, rect)) {
        pathBuffer->release();
        return nullptr;
    }
    return pathBuffer;
}

// Succeeds exactly when checkResource accepts the buffer; the comparison turns the pointer it
// returns into the bool_t result.
bool_t VulkanGraphicsDevice::updateDevicePathBufferFromShape2D(IDevicePathBuffer* pathBuffer, Shape2D<float>*,
                                                              const Rect<float>&)
{
    return checkResource<VulkanPathBuffer>(
               pathBuffer, UPDATE_PATH_SIGNATURE,
               "This graphics device has not been initialized yet. Unable to update device path buffer",
               "Device path buffer", "update", PATH_ASSERTION) != nullptr;
}

bool_t VulkanGraphicsDevice::deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer)
{
    VulkanPathBuffer* pathBuffer = checkResource<VulkanPathBuffer>(
        p_pathBuffer, DELETE_PATH_SIGNATURE,
        "This graphics device has not been initialized yet. Unable to delete device path buffer", "Device path buffer",
        "delete", PATH_ASSERTION);
    if (pathBuffer == nullptr) return 0;
    // As with textures, only the device resources are cleared, and the caller's reference to the
    // buffer remains.
    pathBuffer->clearDeviceResources();
    return 1;
}

} // namespace qor
