/*
 * Keeps a picture as one block of bytes with its pitch, format, colour space and optional palette,
 * and converts it to other pixel formats. An image gets its shape either from init, which sizes an
 * owned block, or from bindFixedSizeData, which points the same array at memory supplied by the
 * caller. Conversion checks that both buffers hold the rows involved, then goes through the planar
 * YUV routines or row by row through PixelCodec. A format change builds on both steps: the old
 * pixels move to a temporary image, this one is initialised again, and the temporary converts back
 * into it. The free size helpers give all these paths the same arithmetic for pitches, planes and
 * bounds.
 */
#include "qor_image.h"

#include "qor_constantNameMap.h"
#include "qor_imagePixelCodec.h"
#include "qor_log.h"
#include "qor_yuv.h"

#include <cstring>

namespace qor {

namespace {

// Literal texts handed to the warnings; nothing ties them to the declarations, so a changed
// signature has to be repeated here by hand.
const char* const IMAGE_CONVERT_SIGNATURE = "virtual bool_t qor::Image::convert(size_t, qor::IImage*, size_t, bool_t) const";
const char* const IMAGE_CHANGE_FORMAT_SIGNATURE =
    "virtual bool_t qor::Image::changeFormat(qor::PixelFormatEnum, qor::PixelFormatEnum)";

// Holds one reference on info: the new one first, so that setting the held object again keeps it.
void replaceCountedMember(IDataFormatInfo*& member, IDataFormatInfo* info)
{
    if (info != nullptr) info->addRef();
    if (member != nullptr) member->release();
    member = info;
}

// Gives the copying image an object of its own, which release_This later releases. Null stays
// null, so optional members need no test at the call.
template <class T>
T* cloneOf(T* object)
{
    if (object == nullptr) return nullptr;
    return dynamic_cast<T*>(object->clone());
}

bool isPackedRgb24(PixelFormatEnum format) { return format == PIXEL_FORMAT_RGB_24 || format == PIXEL_FORMAT_BGR_24; }

// A range test: it relies on the four 4:2:0 formats having consecutive values with nothing else
// between them. convertPlanar relies on the same order when it indexes its converter tables.
bool isYuv420(PixelFormatEnum format) { return format >= PIXEL_FORMAT_YUV_I420 && format <= PIXEL_FORMAT_YUV_NV21; }

// The planes of a YUV 4:2:0 image from byte offset: its own pitch for luma (and for the interleaved
// chroma), half of it for planar chroma.
struct YuvImagePlanes {
    // The pointers lead into the image's own block and own nothing, so they are valid only as long
    // as that block is neither resized nor released.
    unsigned char* y;
    unsigned char* u;
    unsigned char* v;
    int32_t strideY;
    int32_t strideChroma;
};

// Example: pitch 16 and height 8 give 128 luma bytes and chroma planes of 8 * 4 = 32 bytes. I420
// then has u at 128 and v at 160, YV12 has them the other way round, and NV12 has u at 128 and v
// at 129.
YuvImagePlanes planesOfYuvImage(unsigned char* data, uint32_t pitch, uint32_t height, PixelFormatEnum format)
{
    YuvImagePlanes planes;
    planes.y = data;
    // Widened before the multiplication, since pitch * height in 32 bits could wrap for a large
    // image and place chroma inside luma.
    unsigned char* chroma = data + static_cast<uint64_t>(pitch) * height;
    const uint64_t chromaPlane = static_cast<uint64_t>(pitch / 2) * (height / 2);
    planes.strideY = static_cast<int32_t>(pitch);
    // Interleaved chroma stores a U and a V byte for each pair of pixels, so its rows are as long
    // as the luma rows; a separate plane needs half.
    planes.strideChroma = static_cast<int32_t>(format == PIXEL_FORMAT_YUV_NV12 || format == PIXEL_FORMAT_YUV_NV21 ? pitch : pitch / 2);
    switch (format) {
    case PIXEL_FORMAT_YUV_I420: planes.u = chroma; planes.v = chroma + chromaPlane; break;
    case PIXEL_FORMAT_YUV_YV12: planes.v = chroma; planes.u = chroma + chromaPlane; break;
    case PIXEL_FORMAT_YUV_NV12: planes.u = chroma; planes.v = chroma + 1; break;
    // NV21 lands here: the same interleaving as NV12 with V first.
    default: planes.v = chroma; planes.u = chroma + 1; break;
    }
    return planes;
}

// The planar path of convert between RGB_24 / BGR_24 and the 4:2:0 layouts: explicit planes and
// strides of the YUV image, the picture of the source's size, refused (false) when the destination
// is smaller or either buffer does not hold what is read or written.
bool_t convertPlanar(const IImage& source, size_t srcOffset, IImage& destination, size_t dstOffset)
{
    const uint32_t width = source.getWidth();
    const uint32_t height = source.getHeight();
    // The planar routines are given only the source's size and no destination limit, so a smaller
    // destination is refused here instead of being clipped as on the row path of convert.
    if (destination.getWidth() < width || destination.getHeight() < height) {
        QOR_PICTURE_WARNING(IMAGE_CONVERT_SIGNATURE, "dstImage is smaller than the converted picture");
        return 0;
    }
    // The caller has established that one side is packed 24-bit and the other 4:2:0, so testing
    // the destination alone decides the direction. From here on the code speaks of packed and
    // planar, whichever of them is the source.
    const bool towardsYuv = isYuv420(destination.getFormat());
    const IImage& packed = towardsYuv ? source : destination;
    const IImage& planar = towardsYuv ? destination : source;
    const size_t packedOffset = towardsYuv ? srcOffset : dstOffset;
    const size_t planarOffset = towardsYuv ? dstOffset : srcOffset;
    PixelFormatDescriptor descriptor;
    qor_getPixelFormatDescriptor(planar.getFormat(), descriptor);
    // Uses the planar image's full height, not the picture's, because the chroma planes begin
    // after all of its luma rows.
    const uint64_t planarBytes = qor_getImagePlaneLayoutSize(planar.getHeight(), planar.getPitch(), descriptor);
    // The offset is compared with the size first, so that the subtraction after it cannot wrap.
    // Pitches above 0x7FFFFFFF are refused because the strides are narrowed to int32_t below. For
    // the packed side, a 4 x 2 picture with pitch 16 needs 16 + 4 * 3 = 28 bytes after its offset.
    if (!qor_imageCoversRows(packed.getSize(), packedOffset, height, packed.getPitch(), static_cast<uint64_t>(width) * 3) ||
        planarOffset > planar.getSize() || planarBytes > planar.getSize() - planarOffset || planar.getPitch() < width ||
        packed.getPitch() > 0x7FFFFFFFu || planar.getPitch() > 0x7FFFFFFFu) {
        QOR_PICTURE_WARNING(IMAGE_CONVERT_SIGNATURE, "Image data does not cover the converted picture");
        return 0;
    }
    const YuvImagePlanes planes = planesOfYuvImage(static_cast<unsigned char*>(planar.getData()) + planarOffset,
                                                   planar.getPitch(), planar.getHeight(), planar.getFormat());
    // Written to when the packed image is the destination, although the reference is const:
    // getData returns a plain void pointer either way.
    unsigned char* pixels = static_cast<unsigned char*>(packed.getData()) + packedOffset;
    const bool orderRGB = packed.getFormat() == PIXEL_FORMAT_RGB_24;
    // Distance from I420, 0 to 3, used as the index into the tables below. Their entries must stay
    // in the order of the enum: I420, YV12, NV12, NV21.
    const int layout = planar.getFormat() - PIXEL_FORMAT_YUV_I420;
    if (towardsYuv) {
        static void (*const CONVERTERS[])(const _rgb2yuv_parameter*) = {&rgb2yuv_yu12, &rgb2yuv_yv12, &rgb2yuv_nv12,
                                                                          &rgb2yuv_nv21};
        // Filled by position, so the order must match the structure. Here the packed pixels come
        // first and the planes after them; the opposite direction has the planes first.
        _rgb2yuv_parameter parameter = {width, height, pixels, 3, static_cast<int32_t>(packed.getPitch()), orderRGB,
                                        planes.y, planes.u, planes.v, 1, 1, 1, planes.strideY, planes.strideChroma, false};
        CONVERTERS[layout](&parameter);
    } else {
        static void (*const CONVERTERS[])(const _yuv2rgb_parameter*) = {&yuv2rgb_yu12, &yuv2rgb_yv12, &yuv2rgb_nv12,
                                                                          &yuv2rgb_nv21};
        _yuv2rgb_parameter parameter = {width, height, planes.y, planes.u, planes.v, 1, 1, 1, planes.strideY,
                                        planes.strideChroma, false, pixels, 3, static_cast<int32_t>(packed.getPitch()),
                                        orderRGB};
        CONVERTERS[layout](&parameter);
    }
    return 1;
}

} // namespace

// ---- sizes

uint64_t qor_getImageDefaultPitch(uint32_t width, const PixelFormatDescriptor& descriptor)
{
    // Rounds the row up to a multiple of 16 bytes. At 3 bytes per pixel, width 5 gives 15 and
    // becomes 16, width 6 gives 18 and becomes 32. The 64-bit result lets init notice a pitch that
    // does not fit its 32-bit field.
    return (static_cast<uint64_t>(width) * descriptor.bytesPerPixel + 15) & ~static_cast<uint64_t>(15);
}

// Adds up the planes, each with the height and pitch divided by its own divisors. With divisors 1,
// 2 and 2 for both, height 8 and pitch 16 give 128 + 32 + 32 = 192 bytes. The divisions truncate,
// so a height of 5 counts two rows in a halved plane.
uint64_t qor_getImagePlaneLayoutSize(uint32_t height, uint64_t pitch, const PixelFormatDescriptor& descriptor)
{
    uint64_t size = 0;
    // The second bound keeps the index inside the first four divisor entries whatever planeCount
    // holds.
    for (unsigned int plane = 0; plane < descriptor.planeCount && plane < 4; ++plane) {
        // A divisor of zero counts as 1, which avoids a division by zero and treats the plane as
        // full size.
        const uint64_t heightDivisor = descriptor.planeHeightDivisor[plane] != 0 ? descriptor.planeHeightDivisor[plane] : 1;
        const uint64_t pitchDivisor = descriptor.planePitchDivisor[plane] != 0 ? descriptor.planePitchDivisor[plane] : 1;
        size += (height / heightDivisor) * (pitch / pitchDivisor);
    }
    return size;
}

// The last row counts only with its used bytes, not its whole pitch, so a block that ends right
// after the final pixel is accepted. Three rows of 12 bytes at pitch 16 need 2 * 16 + 12 = 44
// bytes, not 48.
bool qor_imageCoversRows(uint64_t size, uint64_t offset, uint32_t rows, uint64_t pitch, uint64_t rowBytes)
{
    // Nothing is read in this case, so an offset equal to the size is still accepted.
    if (rows == 0 || rowBytes == 0) return offset <= size;
    const uint64_t last = offset + static_cast<uint64_t>(rows - 1) * pitch + rowBytes;
    // The first comparison rejects an end that has wrapped around below the offset.
    return last >= offset && last <= size;
}

void qor_clearImagePixels(IImage* image)
{
    if (image != nullptr && image->getData() != nullptr && image->getSize() != 0)
        std::memset(image->getData(), 0, image->getSize());
}

// Zeroes what lies outside the first rowBytes bytes of each row and leaves the pixels alone.
// Example: height 2, pitch 16, rowBytes 12 and size 40 clear bytes 12 to 15 and 28 to 31 in the
// loop, then 32 to 39 as the tail.
void qor_clearImageRowPadding(IImage* image, uint64_t rowBytes)
{
    if (image == nullptr || image->getData() == nullptr || image->getSize() == 0) return;
    unsigned char* data = static_cast<unsigned char*>(image->getData());
    const uint64_t size = image->getSize();
    const uint64_t pitch = image->getPitch();
    const uint32_t height = image->getHeight();
    // When the rows do not fit the block, there is no telling pixels from padding, so the whole
    // block is zeroed.
    if (height == 0 || rowBytes == 0 || !qor_imageCoversRows(size, 0, height, pitch, rowBytes)) {
        std::memset(data, 0, size);
        return;
    }
    if (pitch > rowBytes)
        for (uint64_t start = 0; start < static_cast<uint64_t>(height) * pitch; start += pitch) {
            // The last row may end before its full pitch. The coverage check above guarantees at
            // least rowBytes bytes in it, so the length computed next cannot go below zero; at
            // size 28 in the example it is 0.
            const uint64_t end = start + pitch < size ? start + pitch : size;
            std::memset(data + start + rowBytes, 0, end - start - rowBytes);
        }
    // Past the last row; rows closer than their length overlap and leave no padding between them.
    const uint64_t lastRowEnd = static_cast<uint64_t>(height - 1) * pitch + (pitch > rowBytes ? pitch : rowBytes);
    if (lastRowEnd < size) std::memset(data + lastRowEnd, 0, size - lastRowEnd);
}

// ---- names

bool_t constantMapCallbackPixelFormatEnum(String& name, int32_t& value, bool_t nameToValue)
{
    // Generated from the format list, so a format added there gets its name here without further
    // work. The table and the map are static and built once, on the first call.
    static const ConstantNameMap<int32_t>::Entry entries[] = {
#define QOR_PIXEL_FORMAT_NAME_ENTRY(formatName, formatValue) {#formatName, formatValue},
        QOR_PIXEL_FORMATS(QOR_PIXEL_FORMAT_NAME_ENTRY)
#undef QOR_PIXEL_FORMAT_NAME_ENTRY
    };
    static const ConstantNameMap<int32_t> map(entries);
    return map.convert(name, value, nameToValue);
}

// The table is written by hand, unlike the one for pixel formats: a new colour space needs an
// entry here before its name can be converted in either direction.
bool_t constantMapCallbackColorSpaceEnum(String& name, int32_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<int32_t>::Entry entries[] = {
        {"RGB", COLOR_SPACE_RGB},       {"BT_601", COLOR_SPACE_BT_601}, {"BT_601_FR", COLOR_SPACE_BT_601_FR},
        {"BT_709", COLOR_SPACE_BT_709}, {"BT_709_FR", COLOR_SPACE_BT_709_FR},
    };
    static const ConstantNameMap<int32_t> map(entries);
    return map.convert(name, value, nameToValue);
}

// ---- lifecycle

Image::Image()
    : m_width(0), m_height(0), m_pitch(0), m_format(PIXEL_FORMAT_LUMINANCE_8), m_colorSpace(COLOR_SPACE_RGB),
      m_palette(nullptr), m_colorDataFormatInfo(nullptr), m_alphaDataFormatInfo(nullptr), m_imageReserved(nullptr)
{
    // The base is set up before the companion is created, and the companion before init_This runs
    // at this level.
    WObject::initObjectInterface();
    m_imageReserved = new ImageBackwardsReserved(this);
    Image::init_This();
}

Image::~Image()
{
    // The members are let go first, while the companion still exists; the companion then goes
    // through its own release and not through delete.
    Image::release_This();
    m_imageReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Image, WObject, IImage, QOR_IMAGE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Image)

void Image::init_This()
{
    // Overwrites the pointers without releasing them, so it suits a fresh object or one that
    // release_This has already emptied. The pixel array is not touched here.
    m_width = 0;
    m_height = 0;
    m_pitch = 0;
    m_format = PIXEL_FORMAT_LUMINANCE_8;
    m_colorSpace = COLOR_SPACE_RGB;
    m_palette = nullptr;
    m_colorDataFormatInfo = nullptr;
    m_alphaDataFormatInfo = nullptr;
}

void Image::resetPixelMemory()
{
    // Bound memory is dropped, owned memory freed; either way the array is new and owned.
    m_data.clear();
}

void Image::release_This()
{
    if (m_palette != nullptr) m_palette->release();
    if (m_colorDataFormatInfo != nullptr) m_colorDataFormatInfo->release();
    if (m_alphaDataFormatInfo != nullptr) m_alphaDataFormatInfo->release();
    // Cleared so that a second call releases nothing twice. The width, height and pitch keep their
    // values although the pixels are dropped below.
    m_palette = nullptr;
    m_colorDataFormatInfo = nullptr;
    m_alphaDataFormatInfo = nullptr;
    resetPixelMemory();
}

void Image::copy_Backwards(const Image* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_width = p_src->m_width;
    m_height = p_src->m_height;
    m_pitch = p_src->m_pitch;
    m_format = p_src->m_format;
    m_colorSpace = p_src->m_colorSpace;
    // Any bound memory is let go before the copy, so the source's pixels are not written into a
    // buffer that belongs to someone else.
    resetPixelMemory();
    // A bound source shares its memory; an owned one is copied into a block of the next power of two.
    if (p_src->m_data.isFixedSizeDataBound() || (p_src->m_data.getData() != nullptr && p_src->m_data.getSize() > 0))
        m_data.copy(&p_src->m_data);
    // Clones instead of shared references: a later palette change in one image does not show in
    // the other.
    m_palette = cloneOf(p_src->m_palette);
    m_colorDataFormatInfo = cloneOf(p_src->m_colorDataFormatInfo);
    m_alphaDataFormatInfo = cloneOf(p_src->m_alphaDataFormatInfo);
}

// When this image is part of a larger object, calls should go through that object so that its
// overrides take effect. If it offers no image interface, this image stands for itself; the
// const_cast is needed because const methods such as convert ask for it too. Callers use the
// result without releasing it.
IImage* Image::getTopLevelImage() const
{
    IImage* topLevel = dynamic_cast<IImage*>(getTLIObject());
    return topLevel != nullptr ? topLevel : const_cast<Image*>(this);
}

// ---- shape

void Image::settlePalette(const PixelFormatDescriptor& descriptor, PixelFormatEnum paletteFormat, uint32_t paletteSize)
{
    // A format without indices has no use for a palette, so an old one is released here.
    if (!descriptor.paletted) {
        if (m_palette != nullptr) m_palette->release();
        m_palette = nullptr;
        return;
    }
    // No palette format means the present palette, or the lack of one, stays as it is. The limit
    // of 16 bits caps the default size below at 65536 entries.
    if (paletteFormat == PIXEL_FORMAT_NONE || descriptor.bitsPerPixel > 16) return;
    // Without a registered palette class the image stays without one; indexed reads then refuse.
    if (m_palette == nullptr) m_palette = qor_createObjectFromAssociatedName<IPalette>();
    if (m_palette == nullptr) return;
    // A size of zero asks for one entry per possible index, for example 256 for 8 bits. An
    // existing palette is initialised again in place, so pointers to it stay valid.
    m_palette->init(paletteSize != 0 ? paletteSize : (1u << descriptor.bitsPerPixel), paletteFormat);
}

// Every refusal comes before the first assignment, so an unknown format or an excessive size
// leaves the image as it was.
void Image::init(unsigned int width, unsigned int height, unsigned int pitch, PixelFormatEnum format,
                 ColorSpaceEnum colorSpace, PixelFormatEnum paletteFormat, unsigned int paletteSize)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(format, descriptor)) return;
    // A pitch of zero asks for the default, rounded up to 16 bytes; any other value is taken as
    // given.
    const uint64_t rowPitch = pitch != 0 ? pitch : qor_getImageDefaultPitch(width, descriptor);
    const uint64_t size = qor_getImagePlaneLayoutSize(height, rowPitch, descriptor);
    // Tested in 64 bits, before the cast below could cut the pitch down to a small, plausible
    // value.
    if (rowPitch > 0xFFFFFFFFull || size > PICTURE_MAX_BYTE_SIZE) {
        QOR_LOG_WARNING("Image of %u x %u pixels in format %d is too large", width, height, static_cast<int>(format));
        return;
    }
    m_format = format;
    settlePalette(descriptor, paletteFormat, paletteSize);
    m_width = width;
    m_height = height;
    m_colorSpace = colorSpace;
    m_pitch = static_cast<uint32_t>(rowPitch);
    // The array may give memory without defined content; changeFormat therefore clears the image
    // after calling init.
    resizePixelMemory(size);
}

// Bound memory has a fixed extent, so it is refused rather than replaced.
bool_t Image::resizePixelMemory(uint64_t size)
{
    if (m_data.isFixedSizeDataBound()) return 0;
    // The default model's next power of two strictly above the size would ask twice the memory of
    // a large image (2 GiB for an image of 1 GiB): the block is asked at the image's own size, and
    // the model stays what it was for every later resize.
    const unsigned int condition = m_data.getAllocCondition();
    // The step holds its kind in some of its bits, so it is masked before the comparison, and the
    // complete value is kept for restoring.
    const unsigned int step = m_data.getAllocStep();
    const bool powerOfTwo = (step & Array<unsigned char>::ALLOC_STEP_KIND_MASK) == Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO;
    if (powerOfTwo) m_data.setAllocationModel(condition, 0);
    const bool_t resized = m_data.resize(size, 0, 0);
    // Restored whether or not the resize worked, so a failure does not leave the array with the
    // temporary model.
    if (powerOfTwo) m_data.setAllocationModel(condition, step);
    return resized;
}

void Image::bindFixedSizeData(void* data, unsigned int width, unsigned int height, unsigned int pitch,
                              PixelFormatEnum format, ColorSpaceEnum colorSpace, PixelFormatEnum paletteFormat,
                              unsigned int paletteSize)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(format, descriptor)) return;
    // Assigned at once, since nothing after the format lookup can refuse. The pitch is stored as
    // given: a zero is not replaced by the default as it is in init.
    m_format = format;
    settlePalette(descriptor, paletteFormat, paletteSize);
    m_height = height;
    m_width = width;
    m_pitch = pitch;
    m_colorSpace = colorSpace;
    // Only the first plane's extent is recorded.
    m_data.bindFixedSizeData(data, static_cast<uint64_t>(height) * pitch);
}

void Image::setAllocationModel(unsigned int allocCondition, unsigned int allocStep)
{
    // Takes effect on later resizes. resizePixelMemory sets a power-of-two step aside for the
    // duration of its own call, then puts it back.
    m_data.setAllocationModel(allocCondition, allocStep);
}

unsigned int Image::getBitsPerPixel() const
{
    PixelFormatDescriptor descriptor;
    // An unknown format reports 0 bits, so callers that divide by the result must test it.
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return 0;
    return descriptor.bitsPerPixel;
}

void Image::clearColor(const ColorRGBA<float>& color)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return;
    // The clearing function receives no buffer size, so the extent has to be proved here. If the
    // block is too short, nothing is written and nothing is reported.
    if (!qor_imageCoversRows(m_data.getSize(), 0, m_height, m_pitch, PixelCodec::rowBytes(descriptor, m_width))) return;
    qor_clearImageDataWithColorRGBA(m_width, m_height, m_pitch, m_format, m_data.getData(), color);
}

// ---- accessors

unsigned int Image::getWidth() const { return m_width; }
unsigned int Image::getHeight() const { return m_height; }
unsigned int Image::getPitch() const { return m_pitch; }
PixelFormatEnum Image::getFormat() const { return m_format; }
ColorSpaceEnum Image::getColorSpace() const { return m_colorSpace; }
void* Image::getData() const { return m_data.getData(); }
// The bytes held by the array, which for formats with several planes is more than height times
// pitch after init.
unsigned long Image::getSize() const { return m_data.getSize(); }
IPalette* Image::getPalette() const { return m_palette; }
ImageReserved* Image::getImageReserved() const { return m_imageReserved; }

IDataFormatInfo* Image::getColorDataFormatInfo(bool_t addReference) const
{
    // With addReference the caller gets a reference of its own and must release it; without it the
    // pointer is only borrowed from the image.
    if (addReference && m_colorDataFormatInfo != nullptr) m_colorDataFormatInfo->addRef();
    return m_colorDataFormatInfo;
}

void Image::setColorDataFormatInfo(IDataFormatInfo* info) { replaceCountedMember(m_colorDataFormatInfo, info); }

IDataFormatInfo* Image::getAlphaDataFormatInfo(bool_t addReference) const
{
    if (addReference && m_alphaDataFormatInfo != nullptr) m_alphaDataFormatInfo->addRef();
    return m_alphaDataFormatInfo;
}

void Image::setAlphaDataFormatInfo(IDataFormatInfo* info) { replaceCountedMember(m_alphaDataFormatInfo, info); }

// ---- conversion

bool_t Image::convert(size_t srcOffset, IImage* dstImage, size_t dstOffset, bool_t premultiplyAlpha) const
{
    // Returns 1 when the conversion was done or there was nothing to do, and 0 when it was
    // refused.
    if (dstImage == nullptr) {
        QOR_PICTURE_WARNING(IMAGE_CONVERT_SIGNATURE, "dstImage is NULL");
        return 0;
    }
    const PixelFormatEnum dstFormat = dstImage->getFormat();
    PixelFormatDescriptor sourceDescriptor;
    PixelFormatDescriptor destinationDescriptor;
    if (!qor_getPixelFormatDescriptor(m_format, sourceDescriptor)) return 0;
    if (!qor_getPixelFormatDescriptor(dstFormat, destinationDescriptor)) return 0;

    // Only pairs of 24-bit RGB or BGR with a 4:2:0 layout, in either direction, take the planar
    // route; other pairs go on to the row codec, including YUV to YUV.
    if ((isPackedRgb24(m_format) && isYuv420(dstFormat)) || (isYuv420(m_format) && isPackedRgb24(dstFormat)))
        return convertPlanar(*getTopLevelImage(), srcOffset, *dstImage, dstOffset);

    PixelFormatEnum entryFormat = PIXEL_FORMAT_NONE;
    const unsigned char* entries = nullptr;
    size_t entryBytes = 0;
    // Colour model 0 marks an indexed source, whose pixels mean nothing without the palette
    // entries. For other sources the three entry values stay empty.
    if (sourceDescriptor.colorModel == 0) {
        if (m_palette == nullptr) {
            QOR_PICTURE_WARNING(IMAGE_CONVERT_SIGNATURE, "Indexed image without palette");
            return 0;
        }
        entryFormat = m_palette->getFormat();
        entries = static_cast<const unsigned char*>(m_palette->getData());
        entryBytes = m_palette->getSize();
    }
    PixelCodec codec;
    // Prepared before any pixel is touched, so a pair the codec refuses leaves the destination
    // unchanged.
    if (!codec.prepare(m_format, dstFormat, premultiplyAlpha != 0, PixelCodec::IMAGE_SOURCES, entryFormat, entries,
                       entryBytes))
        return 0;

    // Only the area common to both images is converted: 100 x 50 into 64 x 64 converts 64 x 50
    // pixels and leaves the remaining rows alone.
    const uint32_t width = m_width < dstImage->getWidth() ? m_width : dstImage->getWidth();
    const uint32_t height = m_height < dstImage->getHeight() ? m_height : dstImage->getHeight();
    // Tested before the buffers, so an empty image without memory still succeeds. A codec that
    // writes nothing also returns 1, which is why changeFormat checks the destination format
    // beforehand.
    if (width == 0 || height == 0 || !codec.writes()) return 1;
    const uint32_t dstPitch = dstImage->getPitch();
    // Each side is checked with its own offset, pitch and row length, because the row loop below
    // has no bounds of its own.
    if (!qor_imageCoversRows(m_data.getSize(), srcOffset, height, m_pitch, PixelCodec::rowBytes(sourceDescriptor, width)) ||
        !qor_imageCoversRows(dstImage->getSize(), dstOffset, height, dstPitch,
                             PixelCodec::rowBytes(destinationDescriptor, width))) {
        QOR_PICTURE_WARNING(IMAGE_CONVERT_SIGNATURE, "Image data does not cover the converted rows");
        return 0;
    }
    const unsigned char* sourceRow = m_data.getData() + srcOffset;
    unsigned char* destinationRow = static_cast<unsigned char*>(dstImage->getData()) + dstOffset;
    for (uint32_t row = 0; row < height; ++row) {
        codec.convertRow(sourceRow, destinationRow, width);
        // The two pointers advance by separate pitches, so the images may pad their rows
        // differently.
        sourceRow += m_pitch;
        destinationRow += dstPitch;
    }
    return 1;
}

bool_t Image::changeFormat(PixelFormatEnum format, PixelFormatEnum paletteFormat)
{
    // The new format may need another size, which bound memory cannot take.
    if (m_data.isFixedSizeDataBound()) return 0;
    // No pixel format means that only the palette's format may change; without a palette there is
    // nothing to do, and that counts as success.
    if (format == PIXEL_FORMAT_NONE) {
        if (paletteFormat != PIXEL_FORMAT_NONE && m_palette != nullptr) return m_palette->changeFormat(paletteFormat);
        return 1;
    }
    // Refused before anything moves: a format the conversion would leave unwritten loses the pixels.
    if (!qor_isPixelFormatConvertDestination(format)) {
        QOR_PICTURE_WARNING(IMAGE_CHANGE_FORMAT_SIGNATURE, "The conversion does not write the new format");
        return 0;
    }
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return 0;
    // Found here because convert would report it only after the pixels had already moved.
    if (descriptor.colorModel == 0 && m_palette == nullptr) {
        QOR_PICTURE_WARNING(IMAGE_CHANGE_FORMAT_SIGNATURE, "Indexed image without palette");
        return 0;
    }
    // Takes over the old shape, pixels and palette by direct assignment, so the pixels are not
    // copied. The two data format infos stay with this image.
    Image* temporary = new Image();
    temporary->m_width = m_width;
    temporary->m_height = m_height;
    temporary->m_pitch = m_pitch;
    temporary->m_format = m_format;
    temporary->m_colorSpace = m_colorSpace;
    temporary->m_palette = m_palette;
    // Swapping leaves this image with the temporary's empty array, ready for init to size.
    temporary->m_data.swap(m_data);
    // The palette's reference now belongs to the temporary. If it stayed here too, init could
    // release or reinitialise the palette while the old indices still need it, and it would be
    // released twice.
    m_palette = nullptr;
    // An indexed target gets as many entries as the old palette had; 0 lets settlePalette choose
    // the full range.
    const uint32_t paletteSize = temporary->m_palette != nullptr ? temporary->m_palette->getNumOfIndices() : 0;
    IImage* self = getTopLevelImage();
    // The pitch of 0 drops the old row length, which belonged to the old pixel size, and takes the
    // default for the new format.
    self->init(m_width, m_height, 0, format, m_colorSpace, paletteFormat == 0 ? PIXEL_FORMAT_NONE : paletteFormat,
               paletteSize);
    // Row padding, and other bytes the conversion does not write, are then zero instead of
    // leftovers from the allocation.
    qor_clearImagePixels(self);
    const bool_t converted = temporary->convert(0, self, 0, 0);
    // Frees the old pixels and the old palette whichever way the conversion ended, so it has to
    // come before the early return.
    temporary->release();
    if (!converted) return 0;
    if (paletteFormat != PIXEL_FORMAT_NONE && m_palette != nullptr) m_palette->changeFormat(paletteFormat);
    return 1;
}

} // namespace qor
