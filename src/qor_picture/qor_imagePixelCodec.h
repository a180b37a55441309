// The one pixel codec of the picture module: every pixel (or palette entry) is decoded from its
// layout into a working pixel, rescaled from the source's channel depths to the destination's, and
// encoded into the destination's layout. Everything that depends only on the two formats is settled
// once per call by PixelCodec::prepare; the pixel loop calls three functions chosen there.
#ifndef QOR_PICTURE_IMAGE_PIXEL_CODEC_H
#define QOR_PICTURE_IMAGE_PIXEL_CODEC_H

#include "qor_color.h"

#include <cstddef>
#include <cstdint>

namespace qor {

// Decoded channels of one pixel: integer slots at the source's (or destination's) depths, float
// slots, or one double standing for luminance.
struct WorkingPixel {
    uint32_t u[4];
    float f[4];
    double d;
};

// Where the channels of a format lie in one pixel.
struct PixelLayout;
typedef void (*PixelDecodeFunction)(const unsigned char* row, uint32_t x, const PixelLayout& layout,
                                    WorkingPixel& pixel);
typedef void (*PixelEncodeFunction)(unsigned char* row, uint32_t x, const PixelLayout& layout,
                                    const WorkingPixel& pixel);

struct PixelLayout {
    PixelFormatDescriptor descriptor;
    // Mask and shift of each slot in the pixel value (packed formats), or the element index of each
    // slot (wide and two-channel formats).
    uint32_t mask[4];
    uint32_t shift[4];
    uint32_t element[4];
    // Slots the format carries.
    bool present[4];
    PixelDecodeFunction decode;
    PixelEncodeFunction encode;
};

// What the conversion does with a pair of formats; the caller fills entries and checks sizes.
class PixelCodec {
public:
    // Which sources the caller reads: the image reads every layout of the conversion, the palette
    // neither one-bit, two-channel nor indexed entries.
    enum SourceSet { IMAGE_SOURCES, PALETTE_SOURCES };

    PixelCodec();

    // Settles the codec for source and destination (false when either has no descriptor). For an
    // indexed source, entryFormat, entries and entryBytes give the palette (entries null: no palette).
    bool prepare(PixelFormatEnum source, PixelFormatEnum destination, bool premultiplyAlpha, SourceSet sources,
                 PixelFormatEnum entryFormat = PIXEL_FORMAT_NONE, const unsigned char* entries = nullptr,
                 size_t entryBytes = 0);

    // Converts count pixels from the start of source row into the start of the destination row.
    void convertRow(const unsigned char* sourceRow, unsigned char* destinationRow, uint32_t count) const;

    // True when the pixels are written (a readable source and a written destination); a prepared
    // codec that writes nothing converts nothing.
    bool writes() const { return m_writes; }
    bool isIndexedSource() const { return m_indexed; }
    const PixelFormatDescriptor& sourceDescriptor() const { return m_source.descriptor; }
    const PixelFormatDescriptor& destinationDescriptor() const { return m_destination.descriptor; }

    // Bytes that count pixels of a row of the format take (one-bit rows start on a byte).
    static uint64_t rowBytes(const PixelFormatDescriptor& descriptor, uint32_t count);

private:
    typedef void (*TransformFunction)(const WorkingPixel& source, WorkingPixel& destination, const PixelCodec& codec);

    PixelLayout m_source;
    PixelLayout m_destination;
    // Palette entries of an indexed source.
    PixelLayout m_entry;
    const unsigned char* m_entries;
    size_t m_entryCount;
    bool m_indexed;
    bool m_writes;
    bool m_premultiply;
    WorkingPixel m_start;
    uint32_t m_sourceBits[4];
    uint32_t m_fill[4];
    float m_reciprocal[4];
    double m_reciprocal0;
    uint32_t m_maximum[4];
    TransformFunction m_transform;

    friend struct PixelTransforms;
};

// Formats that the conversion writes (luminance of whole bytes, float and double luminance, every
// described RGB and BGR layout).
bool qor_isPixelFormatConvertDestination(PixelFormatEnum format);

} // namespace qor

#endif
