/*
 * Makes and fills the cairo image surface behind a texture and carries out the device's texture
 * operations on it. The create calls build a texture, attach it to the device and hand it to an
 * update call, which ends in CairoImageTexture2D::update; that looks up the surface format,
 * replaces the surface and converts the image into its memory. Atlas rects become sub textures
 * with surfaces of their own, filled through the sub-image update. The device must be set before
 * an update, since update refuses a texture without one. The surface, its stride and the stored
 * format belong together, and the sub-image update relies on all three.
 */
#include "qor_cairoTexture.h"

#include "qor_cairoDevice.h"
#include "qor_log.h"

#include <cstdint>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

namespace {

// One row ties a source pixel format to the surface cairo gets and to the layout in which its
// memory is written. Several sources may share a surface format, so the table cannot be read
// backwards to find the source.
struct CairoTextureFormatRow {
    // The lookup key; the first row that matches is taken.
    PixelFormatEnum m_source;
    cairo_format_t m_cairoFormat;
    // Must describe the memory layout of m_cairoFormat exactly, because the conversion writes
    // straight into the surface. Cairo's ARGB32 is a native-endian 32-bit word with alpha in the
    // top byte, so on a little-endian machine its bytes lie as B, G, R, A; RGB24 has the same
    // layout with the top byte unused.
    PixelFormatEnum m_staging;
};

// The name of a 32-bit staging format gives its byte order in memory.
const CairoTextureFormatRow CAIRO_TEXTURE_FORMATS[] = {
    {PIXEL_FORMAT_LUMINANCE_1, CAIRO_FORMAT_A1, PIXEL_FORMAT_LUMINANCE_1},
    {PIXEL_FORMAT_LUMINANCE_8, CAIRO_FORMAT_A8, PIXEL_FORMAT_LUMINANCE_8},
    {PIXEL_FORMAT_RGB_565_16, CAIRO_FORMAT_RGB16_565, PIXEL_FORMAT_RGB_565_16},
    {PIXEL_FORMAT_RGB_655_16, CAIRO_FORMAT_RGB16_565, PIXEL_FORMAT_RGB_565_16},
    {PIXEL_FORMAT_RGB_556_16, CAIRO_FORMAT_RGB16_565, PIXEL_FORMAT_RGB_565_16},
    {PIXEL_FORMAT_RGB_24, CAIRO_FORMAT_RGB24, PIXEL_FORMAT_BGRX_32},
    {PIXEL_FORMAT_BGR_24, CAIRO_FORMAT_RGB24, PIXEL_FORMAT_BGRX_32},
    {PIXEL_FORMAT_RGBA_32, CAIRO_FORMAT_ARGB32, PIXEL_FORMAT_BGRA_32},
    {PIXEL_FORMAT_ARGB_32, CAIRO_FORMAT_ARGB32, PIXEL_FORMAT_BGRA_32},
    {PIXEL_FORMAT_BGRA_32, CAIRO_FORMAT_ARGB32, PIXEL_FORMAT_BGRA_32},
    {PIXEL_FORMAT_ABGR_32, CAIRO_FORMAT_ARGB32, PIXEL_FORMAT_BGRA_32},
};

// Stands for a format not given: update replaces it with the image's own format before the table
// lookup.
const PixelFormatEnum FORMAT_FROM_IMAGE = PixelFormatEnum(-1);
// Names the parameter p_deviceTexture as it is spelled in the update and delete operations that
// pass this text; renaming that parameter means changing the text too.
const char* const TEXTURE_CLASS_ASSERTION = "p_deviceTexture->findClassGUID(QOR_CAIRO_IMAGE_TEXTURE_2D_CLASS_GUID)";

// An image bound to memory it does not own; null when no image class is registered.
IImage* bindImage(void* data, uint32_t width, uint32_t height, uint32_t pitch, PixelFormatEnum format)
{
    // The caller releases the result, and the memory must stay alive for as long as the bound
    // image is used.
    IImage* bound = qor_createObjectFromAssociatedName<IImage>();
    if (bound != nullptr) bound->bindFixedSizeData(data, width, height, pitch, format, ColorSpaceEnum(0), FORMAT_FROM_IMAGE, 0);
    return bound;
}

// Callers divide the result by 8 to get bytes per pixel, so 32 bits give a step of 4 bytes.
unsigned int bitsPerPixel(PixelFormatEnum format)
{
    PixelFormatDescriptor descriptor;
    qor_getPixelFormatDescriptor(format, descriptor);
    return descriptor.bitsPerPixel;
}

} // namespace

bool_t getCairoTextureFormat(PixelFormatEnum source, int& cairoFormat, PixelFormatEnum& staging)
{
    // A linear scan over a short table. For example PIXEL_FORMAT_RGB_655_16 gives
    // CAIRO_FORMAT_RGB16_565 with PIXEL_FORMAT_RGB_565_16 as staging, so the channels are repacked
    // during conversion. Without a match both outputs are left untouched and must not be read.
    for (const CairoTextureFormatRow& row : CAIRO_TEXTURE_FORMATS)
        if (row.m_source == source) {
            cairoFormat = row.m_cairoFormat;
            staging = row.m_staging;
            return 1;
        }
    return 0;
}

CairoImageTexture2D::CairoImageTexture2D() : m_surface(nullptr), m_stride(0)
{
    initObjectInterface();
    CairoImageTexture2D::init_This();
}

CairoImageTexture2D::~CairoImageTexture2D() { CairoImageTexture2D::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoImageTexture2D, WDeviceImageTexture2D, QOR_CAIRO_IMAGE_TEXTURE_2D_CLASS_GUID)

void CairoImageTexture2D::init_This()
{
    m_surface = nullptr;
    m_stride = 0;
}

// With a device set, the surface normally goes through the device's delete operation, which calls
// clearDeviceResources. The second, direct call covers a texture without a device and a device
// that refuses the request; after a successful delete it finds no surface and does nothing.
void CairoImageTexture2D::release_This()
{
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceImageTexture2D(this);
    clearDeviceResources();
}

void CairoImageTexture2D::clearDeviceResources()
{
    if (m_surface != nullptr) qor_lib_cairo_surface_destroy(m_surface);
    // Clearing the pointer makes a repeated call harmless and tells the sub-image update that it
    // has to make a surface first.
    m_surface = nullptr;
    m_stride = 0;
}

// Works in three stages: fill in missing arguments from the image, build and fill a new surface
// held in a local, then store it with its size and format. The early returns up to the format
// lookup leave the previous surface in place; later failures leave the texture without one.
bool_t CairoImageTexture2D::update(uint32_t width, uint32_t height, PixelFormatEnum format, IImage* image)
{
    if (getDevice(0) == nullptr) return 0;
    // The image is required here just for the missing values. With a size and a format given, a
    // null image is accepted and the new surface is left as cairo made it.
    if (width == 0 || height == 0 || format == FORMAT_FROM_IMAGE) {
        if (image == nullptr) {
            QOR_LOG_WARNING("Image is NULL. Unable to set values from image");
            return 0;
        }
        if (width == 0) width = image->getWidth();
        if (height == 0) height = image->getHeight();
        if (format == FORMAT_FROM_IMAGE) format = image->getFormat();
    }
    int cairoFormat;
    PixelFormatEnum staging;
    if (!getCairoTextureFormat(format, cairoFormat, staging)) {
        QOR_LOG_WARNING("internalFormat:0x%X is not supported, unable to update cairo image surface",
                        static_cast<unsigned int>(format));
        return 0;
    }
    // The old surface goes before the new one is made, so the two never take up memory together.
    clearDeviceResources();
    // Cairo answers a size it cannot hold with a surface in its error state: no surface either.
    cairo_surface_t* surface = nullptr;
    // Cairo takes the size as int. A width such as 3000000000 would turn negative in the cast, so
    // it skips the creation and ends in the warning below.
    if (width <= INT32_MAX && height <= INT32_MAX)
        surface = qor_lib_cairo_image_surface_create(cairo_format_t(cairoFormat), int(width), int(height));
    if (surface != nullptr && qor_lib_cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        qor_lib_cairo_surface_destroy(surface);
        surface = nullptr;
    }
    if (surface == nullptr) {
        QOR_LOG_WARNING("Unable to create new cairo image surface");
        return 0;
    }
    if (image != nullptr) {
        // The surface memory is wrapped as an image so that convert can write into it directly.
        // The pitch is the stride cairo uses for this format and width, which may exceed the pixel
        // bytes: an A8 row 5 pixels wide takes 8 bytes, as cairo aligns rows to 4.
        IImage* bound = bindImage(qor_lib_cairo_image_surface_get_data(surface), width, height,
                                  uint32_t(qor_lib_cairo_format_stride_for_width(cairo_format_t(cairoFormat), int(width))),
                                  staging);
        if (bound == nullptr || !image->convert(0, bound, 0, 1)) {
            QOR_LOG_WARNING("Unable to copy subimage data into cairo image surface");
            if (bound != nullptr) bound->release();
            // The new surface is not yet in m_surface, so clearDeviceResources would not find it;
            // it has to be destroyed here.
            qor_lib_cairo_surface_destroy(surface);
            return 0;
        }
        // Cairo must be told that its pixels were changed from outside, or it may go on using
        // cached copies of the old content.
        qor_lib_cairo_surface_mark_dirty(surface);
        bound->release();
    }
    m_surface = surface;
    setWidth(width);
    setHeight(height);
    // Keeps the source format, not the staging one; the sub-image update runs it through the table
    // again to find the layout of the surface memory.
    setInternalFormat(format);
    m_stride = qor_lib_cairo_image_surface_get_stride(surface);
    return 1;
}

// ---- the device's texture operations

IDeviceImageTexture2D* CairoGraphicsDevice::createDeviceImageTexture2DFromSystemResource(IImageTexture2D* texture)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (texture == nullptr) {
        QOR_LOG_WARNING("System resource is NULL. Unable to create device texture");
        return nullptr;
    }
    CairoImageTexture2D* deviceTexture = new CairoImageTexture2D();
    // Comes before the update, which needs the device both for the ownership check and inside
    // CairoImageTexture2D::update.
    deviceTexture->setDevice(getTopLevelDevice());
    deviceTexture->setSystemResource(texture);
    if (!updateImageTexture2DFromSystemResource(deviceTexture, texture)) {
        // Drops the reference made by new, so a failed creation leaves nothing behind; on success
        // that reference goes to the caller.
        deviceTexture->release();
        return nullptr;
    }
    return deviceTexture;
}

IDeviceImageTexture2D* CairoGraphicsDevice::createDeviceImageTexture2DFromImage(int32_t width, int32_t height,
                                                                               PixelFormatEnum format, IImage* image)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    // Checked before the casts to unsigned, where -1 would become 4294967295. Zero passes, since
    // update reads it as a request for the image's size.
    if (width < 0 || height < 0) {
        QOR_LOG_WARNING("Texture size:%dx%d is negative. Unable to create device texture", width, height);
        return nullptr;
    }
    CairoImageTexture2D* deviceTexture = new CairoImageTexture2D();
    deviceTexture->setDevice(getTopLevelDevice());
    if (!deviceTexture->update(uint32_t(width), uint32_t(height), format, image)) {
        QOR_LOG_WARNING("Unable to update texture data");
        deviceTexture->release();
        return nullptr;
    }
    return deviceTexture;
}

// Replaces the whole surface first and then rebuilds the atlas from the texture's rects. The
// result tells whether the whole texture was updated: a failing atlas rect empties the atlas but
// still gives 1. So a texture with a size and format but no image data succeeds and ends with an
// empty atlas if it has rects.
bool_t CairoGraphicsDevice::updateImageTexture2DFromSystemResource(IDeviceImageTexture2D* p_deviceTexture,
                                                                   IImageTexture2D* texture)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device texture");
        return 0;
    }
    if (texture == nullptr) {
        QOR_LOG_WARNING("System resource is NULL. Unable to update device texture");
        return 0;
    }
    CairoImageTexture2D* deviceTexture = ownCairoResource<CairoImageTexture2D>(
        p_deviceTexture, __PRETTY_FUNCTION__, "Device texture is NULL. Unable to update",
        "Device texture has been created by a different graphics device. Unable to update", TEXTURE_CLASS_ASSERTION);
    if (deviceTexture == nullptr) return 0;
    if (!deviceTexture->update(texture->getWidth(), texture->getHeight(), texture->getFormat(),
                               texture->getImageData())) {
        QOR_LOG_WARNING("Unable to update texture data");
        return 0;
    }
    const Array<Rect<int> >* rects = texture->getTextureAtlas();
    if (rects == nullptr || rects->getSize() == 0) return 1;
    deviceTexture->clearTextureAtlas();
    for (unsigned long index = 0; index < rects->getSize(); ++index) {
        CairoImageTexture2D* sub = new CairoImageTexture2D();
        sub->setDevice(getTopLevelDevice());
        // The sub texture has no surface yet, so this call makes one of the rect's size and copies
        // the rect's pixels to its origin. It is a copy: later changes to the whole texture do not
        // reach it.
        if (!updateDeviceTexture2DSubImageFromSystemData(sub, (*rects)[index], 0, 0, texture->getImageData())) {
            sub->release();
            deviceTexture->clearTextureAtlas();
            QOR_LOG_WARNING("Unable to update texture atlas sub textures");
            // The whole texture is in place.
            return 1;
        }
        deviceTexture->getMutableTextureAtlas(0)->pushBack(sub);
        // The atlas list keeps the sub texture from here on; this gives up the local reference
        // from new.
        sub->release();
    }
    return 1;
}

// Copies srcRect of the image to dstX, dstY of the texture, converting from the image's format to
// the surface's. The rect is checked against the image before a missing surface is made, and
// against the texture afterwards, because the texture's size may come from that very step.
bool_t CairoGraphicsDevice::updateDeviceTexture2DSubImageFromSystemData(IDeviceImageTexture2D* p_texture,
                                                                        const Rect<int>& srcRect, int32_t dstX,
                                                                        int32_t dstY, IImage* image)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update texture data");
        return 0;
    }
    CairoImageTexture2D* texture = ownCairoResource<CairoImageTexture2D>(
        p_texture, __PRETTY_FUNCTION__, "Device texture is NULL. Unable to update",
        "Device texture has been created by a different graphics device. Unable to update",
        "p_texture->findClassGUID(QOR_CAIRO_IMAGE_TEXTURE_2D_CLASS_GUID)");
    if (texture == nullptr) return 0;
    if (image == nullptr) {
        QOR_LOG_WARNING("Subimage is NULL. Unable to update device texture");
        return 0;
    }
    // Atlas rects come from files: a negative value is refused, and the sums cannot overflow in 64 bits.
    if (srcRect.x < 0 || srcRect.y < 0 || srcRect.width < 0 || srcRect.height < 0 || dstX < 0 || dstY < 0) {
        QOR_LOG_WARNING("src x:%d y:%d width:%d height:%d dst x:%d y:%d has a negative value. Unable to update device "
                        "texture",
                        srcRect.x, srcRect.y, srcRect.width, srcRect.height, dstX, dstY);
        return 0;
    }
    if (int64_t(srcRect.x) + srcRect.width > int64_t(image->getWidth())) {
        QOR_LOG_WARNING("src x:%d + src width:%d is greater than subimage width:%d. Unable to update device texture",
                        srcRect.x, srcRect.width, int(image->getWidth()));
        return 0;
    }
    if (int64_t(srcRect.y) + srcRect.height > int64_t(image->getHeight())) {
        QOR_LOG_WARNING("src y:%d + src height:%d is greater than subimage height:%d. Unable to update device "
                        "texture",
                        srcRect.y, srcRect.height, int(image->getHeight()));
        return 0;
    }
    // A surface made here is exactly as large as the rect, so a nonzero destination is then
    // refused: a rect 64 wide at dstX 1 needs 65 columns of 64. An empty rect fails here too, as
    // update gets a size of 0 and no image to take it from.
    if (texture->m_surface == nullptr &&
        !texture->update(uint32_t(srcRect.width), uint32_t(srcRect.height), image->getFormat(), nullptr)) {
        QOR_LOG_WARNING("Unable to update device texture");
        return 0;
    }
    if (int64_t(dstX) + srcRect.width > int64_t(texture->getWidth())) {
        QOR_LOG_WARNING("dst x:%d + src width:%d is greater than texture width:%d. Unable to update device texture",
                        dstX, srcRect.width, int(texture->getWidth()));
        return 0;
    }
    if (int64_t(dstY) + srcRect.height > int64_t(texture->getHeight())) {
        QOR_LOG_WARNING("dst y:%d + src height:%d is greater than texture height:%d. Unable to update device "
                        "texture",
                        dstY, srcRect.height, int(texture->getHeight()));
        return 0;
    }
    int cairoFormat;
    PixelFormatEnum staging;
    // Looks up the texture's stored format, which may differ from the format of the image being
    // copied in.
    if (!getCairoTextureFormat(texture->getInternalFormat(), cairoFormat, staging)) {
        QOR_LOG_WARNING("internalFormat:0x%X is not supported, unable to update cairo image surface",
                        static_cast<unsigned int>(texture->getInternalFormat()));
        return 0;
    }
    // Pending cairo drawing has to reach the memory before it is written directly; the matching
    // mark_dirty follows the conversion.
    qor_lib_cairo_surface_flush(texture->m_surface);
    // The bound image has the rect's size but the stride of the whole surface, so that each step
    // to the next row lands in the right surface row.
    IImage* bound = bindImage(qor_lib_cairo_image_surface_get_data(texture->m_surface), uint32_t(srcRect.width),
                              uint32_t(srcRect.height), uint32_t(texture->m_stride), staging);
    // A 1-bit format gives no byte offset for x (bits per pixel / 8 is 0).
    const size_t sourceOffset =
        size_t(bitsPerPixel(image->getFormat()) / 8) * size_t(srcRect.x) + size_t(srcRect.y) * image->getPitch();
    // With a stride of 400 and 4 bytes per pixel, dstX 5 and dstY 1 give 1 * 400 + 5 * 4 = 420.
    const size_t destinationOffset =
        size_t(dstY) * size_t(texture->m_stride) + size_t(dstX) * size_t(bitsPerPixel(staging) / 8);
    if (bound == nullptr || !image->convert(sourceOffset, bound, destinationOffset, 1)) {
        QOR_LOG_WARNING("Unable to copy subimage data. Unable to update device texture");
        if (bound != nullptr) bound->release();
        return 0;
    }
    qor_lib_cairo_surface_mark_dirty(texture->m_surface);
    bound->release();
    return 1;
}

// Frees the surface and not the texture object, which lives on until its references are released.
// The texture's own release_This comes through here as well.
bool_t CairoGraphicsDevice::deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to delete device texture");
        return 0;
    }
    CairoImageTexture2D* deviceTexture = ownCairoResource<CairoImageTexture2D>(
        p_deviceTexture, __PRETTY_FUNCTION__, "Device texture is NULL. Unable to delete",
        "Device texture has been created by a different graphics device. Unable to delete", TEXTURE_CLASS_ASSERTION);
    if (deviceTexture == nullptr) return 0;
    deviceTexture->clearDeviceResources();
    return 1;
}

} // namespace qor
