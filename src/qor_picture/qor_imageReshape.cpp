// Reshaping of the image: mirroring into another image, flipping in place and resizing with the
// content kept.
#include "qor_image.h"
#include "qor_imagePixelCodec.h"

#include <cstring>

namespace qor {

namespace {

const char* const MIRROR_SIGNATURE = "virtual bool_t qor::Image::mirror(qor::IImage*, bool_t, bool_t) const";
const char* const STRETCH_SIGNATURE =
    "virtual bool_t qor::Image::stretch(qor::IImage*, qor::InterpolationEnum, qor::SubsamplingEnum) const";
const char* const CHANGE_VERSE_SIGNATURE = "virtual bool_t qor::Image::changeVerse(bool_t, bool_t)";
const char* const CHANGE_SIZE_SIGNATURE =
    "virtual bool_t qor::Image::changeSize(unsigned int, unsigned int, bool_t, qor::InterpolationEnum, "
    "qor::SubsamplingEnum)";

// Bytes of a pixel that mirror moves whole, or 0 for the formats it does not copy (under 8 bits,
// planar).
uint32_t mirroredPixelBytes(const PixelFormatDescriptor& descriptor)
{
    if (descriptor.colorModel == 7) return 0;
    switch (descriptor.bitsPerPixel) {
    case 8: case 16: case 24: case 32: case 48: case 64: case 96: case 128: return descriptor.bitsPerPixel / 8;
    default: return 0;
    }
}

// Pointers rather than 32-bit offsets, which could wrap: the compiler may then move several pixels
// at a time.
template <uint32_t Bytes>
void reverseRow(unsigned char* destination, const unsigned char* source, uint32_t width)
{
    const unsigned char* from = source + static_cast<uint64_t>(width) * Bytes;
    for (unsigned char* to = destination; from != source; to += Bytes) {
        from -= Bytes;
        std::memcpy(to, from, Bytes);
    }
}

typedef void (*ReverseRowFunction)(unsigned char*, const unsigned char*, uint32_t);

ReverseRowFunction reverseRowOf(uint32_t bytes)
{
    switch (bytes) {
    case 1: return &reverseRow<1>;
    case 2: return &reverseRow<2>;
    case 3: return &reverseRow<3>;
    case 4: return &reverseRow<4>;
    case 6: return &reverseRow<6>;
    case 8: return &reverseRow<8>;
    case 12: return &reverseRow<12>;
    default: return &reverseRow<16>;
    }
}

} // namespace

bool_t Image::mirror(IImage* dstImage, bool_t horizontal, bool_t vertical) const
{
    if (dstImage == nullptr) {
        QOR_PICTURE_WARNING(MIRROR_SIGNATURE, "dstImage is NULL");
        return 0;
    }
    PixelFormatDescriptor source;
    PixelFormatDescriptor destination;
    if (!qor_getPixelFormatDescriptor(m_format, source) || !qor_getPixelFormatDescriptor(dstImage->getFormat(), destination))
        return 0;
    const uint32_t pixelBytes = mirroredPixelBytes(source);
    if (pixelBytes == 0) return 1;
    // This image's row length written into rows of another pixel size would run past them.
    if (destination.bitsPerPixel != source.bitsPerPixel) {
        QOR_PICTURE_WARNING(MIRROR_SIGNATURE, "dstImage has another pixel size");
        return 0;
    }
    const uint32_t width = m_width < dstImage->getWidth() ? m_width : dstImage->getWidth();
    const uint32_t height = m_height < dstImage->getHeight() ? m_height : dstImage->getHeight();
    if (width == 0 || height == 0) return 1;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * pixelBytes;
    const uint32_t dstPitch = dstImage->getPitch();
    if (!qor_imageCoversRows(m_data.getSize(), 0, height, m_pitch, rowBytes) ||
        !qor_imageCoversRows(dstImage->getSize(), 0, height, dstPitch, rowBytes)) {
        QOR_PICTURE_WARNING(MIRROR_SIGNATURE, "Image data does not cover the mirrored rows");
        return 0;
    }
    const ReverseRowFunction reverse = reverseRowOf(pixelBytes);
    unsigned char* destinationData = static_cast<unsigned char*>(dstImage->getData());
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char* sourceRow = m_data.getData() + static_cast<uint64_t>(vertical ? height - 1 - y : y) * m_pitch;
        unsigned char* destinationRow = destinationData + static_cast<uint64_t>(y) * dstPitch;
        if (horizontal) reverse(destinationRow, sourceRow, width);
        else std::memmove(destinationRow, sourceRow, rowBytes);
    }
    return 1;
}

bool_t Image::stretch(IImage* dstImage, InterpolationEnum, SubsamplingEnum) const
{
    if (dstImage == nullptr) QOR_PICTURE_WARNING(STRETCH_SIGNATURE, "dstImage is NULL");
    return 0;
}

bool_t Image::changeVerse(bool_t horizontal, bool_t vertical)
{
    if (m_data.isFixedSizeDataBound()) return 0;
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return 0;
    const uint32_t pixelBytes = mirroredPixelBytes(descriptor);
    // Refused before the buffers move: a format mirror does not copy would lose the pixels.
    if (pixelBytes == 0) {
        QOR_PICTURE_WARNING(CHANGE_VERSE_SIGNATURE, "Unable to flip pixels of this format");
        return 0;
    }
    // So would rows that mirror refuses to read from the old block or write into the new one: rows
    // closer than their length (init takes a pitch shorter than a row), or a new block that could
    // not be made. Both are the ones mirror checks, asked before anything moves.
    const uint64_t rowBytes = static_cast<uint64_t>(m_width) * pixelBytes;
    const char* const uncovered = "Image data does not cover the flipped rows";
    if (!qor_imageCoversRows(m_data.getSize(), 0, m_height, m_pitch, rowBytes)) {
        QOR_PICTURE_WARNING(CHANGE_VERSE_SIGNATURE, uncovered);
        return 0;
    }
    Image* temporary = new Image();
    const PixelFormatEnum paletteFormat = m_palette != nullptr ? m_palette->getFormat() : PIXEL_FORMAT_NONE;
    const uint32_t paletteSize = m_palette != nullptr ? m_palette->getNumOfIndices() : 0;
    temporary->init(m_width, m_height, m_pitch, m_format, m_colorSpace, paletteFormat, paletteSize);
    if (!qor_imageCoversRows(temporary->m_data.getSize(), 0, m_height, m_pitch, rowBytes)) {
        temporary->release();
        QOR_PICTURE_WARNING(CHANGE_VERSE_SIGNATURE, uncovered);
        return 0;
    }
    temporary->m_data.swap(m_data);
    // The rows' padding, which mirror does not write, holds zero rather than the new block's bytes;
    // the rows themselves mirror writes whole.
    IImage* self = getTopLevelImage();
    qor_clearImageRowPadding(self, rowBytes);
    const bool_t mirrored = temporary->mirror(self, horizontal, vertical);
    temporary->release();
    return mirrored;
}

bool_t Image::changeSize(unsigned int width, unsigned int height, bool_t unscaled, InterpolationEnum, SubsamplingEnum)
{
    if (m_data.isFixedSizeDataBound()) return 0;
    // Scaled copies are not available, and formats the conversion does not write would lose their
    // pixels: both are refused before anything changes.
    if (!unscaled || !qor_isPixelFormatConvertDestination(m_format)) {
        QOR_PICTURE_WARNING(CHANGE_SIZE_SIGNATURE, unscaled ? "Unable to carry pixels of this format over" : "Unable to stretch the image");
        return 0;
    }
    PixelFormatDescriptor descriptor;
    qor_getPixelFormatDescriptor(m_format, descriptor);
    const uint64_t size = qor_getImagePlaneLayoutSize(height, qor_getImageDefaultPitch(width, descriptor), descriptor);
    if (size > PICTURE_MAX_BYTE_SIZE) {
        QOR_PICTURE_WARNING(CHANGE_SIZE_SIGNATURE, "Image size too large");
        return 0;
    }
    Image* temporary = new Image();
    temporary->m_width = m_width;
    temporary->m_height = m_height;
    temporary->m_pitch = m_pitch;
    temporary->m_format = m_format;
    temporary->m_data.swap(m_data);
    if (m_palette != nullptr) temporary->m_palette = dynamic_cast<IPalette*>(m_palette->clone());
    IImage* self = getTopLevelImage();
    self->init(width, height, 0, m_format, m_colorSpace, PIXEL_FORMAT_NONE, 0);
    // What is not carried over reads as zero.
    qor_clearImagePixels(self);
    const bool_t converted = temporary->convert(0, self, 0, 0);
    temporary->release();
    return converted;
}

} // namespace qor
