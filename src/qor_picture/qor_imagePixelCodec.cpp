/*
 * Converts rows of pixels from one format to another through a working pixel of four slots, the
 * first three for colour or repeated luminance and the last for alpha. prepare() looks up both
 * formats, picks a decoder, a transform and an encoder as function pointers, and works out the
 * depths, fill masks and scale factors they share. convertRow() then runs decode, transform and
 * encode for each pixel, so it depends on a successful prepare(). Indexed images take the same
 * path, with the palette treated as a row of pixels and the index as the position in it.
 */
#include "qor_imagePixelCodec.h"

#include <cstring>

namespace qor {

namespace {

// ---- channel arithmetic

// 2^n - 1 for n from 0 to 32.
uint32_t channelMaximum(uint32_t bits)
{
    // Depths of 32 and more share one maximum, which keeps the shift count below the 64 bits of
    // the operand.
    return bits >= 32 ? 0xFFFFFFFFu : static_cast<uint32_t>((1ull << bits) - 1);
}

// An integer channel of sourceBits as one of destinationBits: narrowing drops the low bits,
// widening repeats the fill mask when any of its bits is set (5 to 8 bits: 31 -> 255, 16 -> 128).
uint32_t rescaleChannel(uint32_t value, uint32_t sourceBits, uint32_t destinationBits, uint32_t fill)
{
    // The 64-bit shift keeps a drop of all 32 bits defined, as when the destination lacks the
    // channel. From 8 to 5 bits, 200 becomes 25.
    if (sourceBits >= destinationBits) return static_cast<uint32_t>(static_cast<uint64_t>(value) >> (sourceBits - destinationBits));
    uint64_t widened = static_cast<uint64_t>(value) << (destinationBits - sourceBits);
    // fill covers exactly the low bits that the shift left empty, so the addition cannot carry.
    // From 5 to 8 bits fill is 7: 31 gives 248 + 7 = 255, while 8 has none of its low three bits
    // set and stays at 64.
    if ((value & fill) != 0) widened += fill;
    return static_cast<uint32_t>(widened);
}

// A channel clamped to [0, 1] and scaled to maximum, truncated; NaN gives 0.
template <typename Real>
uint32_t quantizeChannel(Real value, uint32_t maximum)
{
    // Written as a negated comparison so that NaN, which fails every ordering test, leaves here
    // too.
    if (!(value > 0)) return 0;
    if (value > 1) value = 1;
    const Real scaled = value * static_cast<Real>(maximum);
    // As a float, the 32-bit maximum rounds up to 4294967296, so an input of 1 would scale to a
    // number that no longer fits 32 bits.
    if (!(scaled < static_cast<Real>(4294967296.0))) return maximum;
    const uint64_t truncated = static_cast<uint64_t>(scaled);
    // Float rounding can also lift a maximum of 25 to 31 bits by one; the comparison brings the
    // result back into range.
    return truncated > maximum ? maximum : static_cast<uint32_t>(truncated);
}

// Takes up to four bytes, lowest first, whatever the host's byte order or the address's alignment:
// 0x34, 0x12 reads as 0x1234.
uint32_t readLittleEndian(const unsigned char* bytes, uint32_t count)
{
    uint32_t value = 0;
    for (uint32_t index = 0; index < count; ++index) value |= static_cast<uint32_t>(bytes[index]) << (8 * index);
    return value;
}

// Stores the low count bytes of value; higher bits are dropped.
void writeLittleEndian(unsigned char* bytes, uint32_t count, uint32_t value)
{
    for (uint32_t index = 0; index < count; ++index) bytes[index] = static_cast<unsigned char>(value >> (8 * index));
}

// The first byte ends up highest: 0x12, 0x34, 0x56 reads as 0x123456.
uint32_t readBigEndian(const unsigned char* bytes, uint32_t count)
{
    uint32_t value = 0;
    for (uint32_t index = 0; index < count; ++index) value = (value << 8) | bytes[index];
    return value;
}

// The inverse of readBigEndian: with a count of 3 the shifts are 16, 8 and 0.
void writeBigEndian(unsigned char* bytes, uint32_t count, uint32_t value)
{
    for (uint32_t index = 0; index < count; ++index)
        bytes[index] = static_cast<unsigned char>(value >> (8 * (count - 1 - index)));
}

// 8- and 16-bit packed pixels are little-endian numbers, 24- and 32-bit ones big-endian.
uint32_t readPackedValue(const unsigned char* pixel, uint32_t bytes)
{
    return bytes <= 2 ? readLittleEndian(pixel, bytes) : readBigEndian(pixel, bytes);
}

// Must split at the same size as readPackedValue, or a pixel would not survive being written and
// read back.
void writePackedValue(unsigned char* pixel, uint32_t bytes, uint32_t value)
{
    if (bytes <= 2) writeLittleEndian(pixel, bytes, value);
    else writeBigEndian(pixel, bytes, value);
}

// The offset is computed as size_t so that a wide row does not overflow 32 bits. It needs
// whole-byte pixels, which is why decodeLuminanceBit finds its own position.
const unsigned char* pixelAt(const unsigned char* row, uint32_t x, const PixelLayout& layout)
{
    return row + static_cast<size_t>(x) * layout.descriptor.bytesPerPixel;
}

unsigned char* pixelAt(unsigned char* row, uint32_t x, const PixelLayout& layout)
{
    return row + static_cast<size_t>(x) * layout.descriptor.bytesPerPixel;
}

// Leaves slot 3 alone, so a source without alpha keeps the opaque start value set by prepare().
void setLuminance(WorkingPixel& pixel, uint32_t value)
{
    pixel.u[0] = value;
    pixel.u[1] = value;
    pixel.u[2] = value;
}

// ---- decoders: one per source layout

void decodeNothing(const unsigned char*, uint32_t, const PixelLayout&, WorkingPixel&) {}

void decodeLuminanceBit(const unsigned char* row, uint32_t x, const PixelLayout&, WorkingPixel& pixel)
{
    // The leftmost pixel is the highest bit of a byte: x = 10 reads byte 1 shifted right by 5. The
    // result is 0 or 1, and rescaleChannel turns 1 into 255 for an 8-bit destination.
    setLuminance(pixel, (row[x >> 3] >> (7 - (x & 7))) & 1u);
}

void decodeLuminanceInteger(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    setLuminance(pixel, readLittleEndian(pixelAt(row, x, layout), layout.descriptor.bytesPerPixel));
}

void decodeLuminanceFloat(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    // Copied with memcpy because a row address need not be aligned for a float. Slot 3 keeps its
    // start value of 1.
    float value;
    std::memcpy(&value, pixelAt(row, x, layout), sizeof(value));
    pixel.f[0] = value;
    pixel.f[1] = value;
    pixel.f[2] = value;
}

// Fills just the one double; the transforms from double supply the three colour slots and the
// alpha.
void decodeLuminanceDouble(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    std::memcpy(&pixel.d, pixelAt(row, x, layout), sizeof(pixel.d));
}

// Two-channel pixels of bytes or 16-bit words, luminance and alpha at their element positions.
template <uint32_t ElementBytes>
void decodeLuminanceAlpha(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    // element counts channels within the pixel, so it is multiplied by the channel size to give a
    // byte offset.
    const unsigned char* p = pixelAt(row, x, layout);
    setLuminance(pixel, readLittleEndian(p + layout.element[0] * ElementBytes, ElementBytes));
    pixel.u[3] = readLittleEndian(p + layout.element[3] * ElementBytes, ElementBytes);
}

void decodePacked(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    const uint32_t value = readPackedValue(pixelAt(row, x, layout), layout.descriptor.bytesPerPixel);
    // The mask sits at the channel's place in the packed number, so it is applied before the
    // shift. Slots the format lacks keep their start values, which is how alpha stays opaque.
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) pixel.u[slot] = (value & layout.mask[slot]) >> layout.shift[slot];
}

void decodeWords(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    // Each channel is a 16-bit little-endian word, found by its element position rather than by
    // slot order.
    const unsigned char* p = pixelAt(row, x, layout);
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) pixel.u[slot] = readLittleEndian(p + 2 * layout.element[slot], 2);
}

void decodeFloats(const unsigned char* row, uint32_t x, const PixelLayout& layout, WorkingPixel& pixel)
{
    const unsigned char* p = pixelAt(row, x, layout);
    // The bits are copied as they are, so values outside 0 to 1 and NaN reach the transform.
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) std::memcpy(&pixel.f[slot], p + 4 * layout.element[slot], sizeof(float));
}

// ---- encoders: one per destination layout

void encodeNothing(unsigned char*, uint32_t, const PixelLayout&, const WorkingPixel&) {}

void encodeLuminanceInteger(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    // Slot 0 alone is stored: a colour source is not mixed into a grey value here.
    writeLittleEndian(pixelAt(row, x, layout), layout.descriptor.bytesPerPixel, pixel.u[0]);
}

void encodeLuminanceFloat(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    std::memcpy(pixelAt(row, x, layout), &pixel.f[0], sizeof(float));
}

void encodeLuminanceDouble(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    std::memcpy(pixelAt(row, x, layout), &pixel.d, sizeof(double));
}

// Padding bits are written as 0.
void encodePacked(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    uint32_t value = 0;
    // The mask comes after the shift, so excess high bits of one channel cannot spill into its
    // neighbour.
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) value |= (pixel.u[slot] << layout.shift[slot]) & layout.mask[slot];
    writePackedValue(pixelAt(row, x, layout), layout.descriptor.bytesPerPixel, value);
}

// A padding word or float keeps its bytes.
void encodeWords(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    unsigned char* p = pixelAt(row, x, layout);
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) writeLittleEndian(p + 2 * layout.element[slot], 2, pixel.u[slot]);
}

void encodeFloats(unsigned char* row, uint32_t x, const PixelLayout& layout, const WorkingPixel& pixel)
{
    // Channels are stored in the host's float representation, matching decodeFloats.
    unsigned char* p = pixelAt(row, x, layout);
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (layout.present[slot]) std::memcpy(p + 4 * layout.element[slot], &pixel.f[slot], sizeof(float));
}

// ---- the layout table

bool isWholeByteLuminance(uint32_t format)
{
    return format == PIXEL_FORMAT_LUMINANCE_8 || format == PIXEL_FORMAT_LUMINANCE_16 ||
           format == PIXEL_FORMAT_LUMINANCE_24 || format == PIXEL_FORMAT_LUMINANCE_32;
}

// A range test, so it depends on the order of the enumerators: a format declared between these two
// is treated as a colour layout.
bool isRgbLayout(uint32_t format)
{
    return format >= PIXEL_FORMAT_RGB_332_8 && format <= PIXEL_FORMAT_XBGR_128_FLOAT;
}

// Fills layout from the descriptor: slot positions, and the decoder and encoder of the format
// (decodeNothing / encodeNothing where the conversion does not read or write it).
void describeLayout(const PixelFormatDescriptor& descriptor, PixelCodec::SourceSet sources, PixelLayout& layout)
{
    layout.descriptor = descriptor;
    // These defaults stay for formats that match no branch below. The decoder then leaves the
    // start values in place, and the encoder marks the format as one that cannot be written.
    layout.decode = &decodeNothing;
    layout.encode = &encodeNothing;
    const uint32_t format = descriptor.format;
    const uint32_t bitsPerPixel = descriptor.bitsPerPixel;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        layout.present[slot] = descriptor.bits[slot] != 0;
        layout.shift[slot] = descriptor.shift[slot];
        layout.mask[slot] = descriptor.mask[slot];
        layout.element[slot] = 0;
        // A slot without bits still needs a nonzero divisor, so it borrows the channel size of its
        // group, 32 or 16.
        const uint32_t width = descriptor.bits[slot] != 0 ? descriptor.bits[slot] : (format >= PIXEL_FORMAT_RGB_96_FLOAT ? 32 : 16);
        // Turns a bit shift into a position in memory, the highest shift coming first. In a 48-bit
        // pixel with 16-bit channels, shift 32 gives (48 - 32) / 16 - 1 = 0 and shift 0 gives 2.
        // The test keeps the unsigned subtraction from wrapping.
        if (bitsPerPixel >= width && descriptor.shift[slot] < bitsPerPixel)
            layout.element[slot] = (bitsPerPixel - descriptor.shift[slot]) / width - 1;
    }
    const bool imageSources = sources == PixelCodec::IMAGE_SOURCES;
    if (isWholeByteLuminance(format)) {
        layout.decode = &decodeLuminanceInteger;
        layout.encode = &encodeLuminanceInteger;
    } else if (format == PIXEL_FORMAT_LUMINANCE_32_FLOAT) {
        layout.decode = &decodeLuminanceFloat;
        layout.encode = &encodeLuminanceFloat;
    } else if (format == PIXEL_FORMAT_LUMINANCE_64_DOUBLE) {
        layout.decode = &decodeLuminanceDouble;
        layout.encode = &encodeLuminanceDouble;
    } else if (format == PIXEL_FORMAT_LUMINANCE_1) {
        // One-bit pixels are decoded for images but not for palette entries, and they get no
        // encoder.
        if (imageSources) layout.decode = &decodeLuminanceBit;
    } else if (format == PIXEL_FORMAT_LUMINANCE_ALPHA_16 || format == PIXEL_FORMAT_ALPHA_LUMINANCE_16 ||
               format == PIXEL_FORMAT_LUMINANCE_ALPHA_32 || format == PIXEL_FORMAT_ALPHA_LUMINANCE_32) {
        // The two-channel formats set their positions by hand, replacing the ones computed from
        // the shifts. They can be read from images but have no encoder.
        const bool luminanceFirst = format == PIXEL_FORMAT_LUMINANCE_ALPHA_16 || format == PIXEL_FORMAT_LUMINANCE_ALPHA_32;
        layout.element[0] = luminanceFirst ? 0 : 1;
        layout.element[3] = luminanceFirst ? 1 : 0;
        if (imageSources)
            layout.decode = descriptor.bytesPerPixel == 2 ? &decodeLuminanceAlpha<1> : &decodeLuminanceAlpha<2>;
    } else if (isRgbLayout(format)) {
        // The colour formats are split by enumerator order into packed numbers, 16-bit words and
        // floats, so the declaration order matters here as well.
        if (format <= PIXEL_FORMAT_XBGR_32) {
            layout.decode = &decodePacked;
            layout.encode = &encodePacked;
        } else if (format < PIXEL_FORMAT_RGB_96_FLOAT) {
            layout.decode = &decodeWords;
            layout.encode = &encodeWords;
        } else {
            layout.decode = &decodeFloats;
            layout.encode = &encodeFloats;
        }
    }
}

// The first three values index the transform table in prepare(), so their order must match its
// rows and columns. VALUE_HALF lies outside the table and has to be ruled out before the lookup.
enum ValueKind { VALUE_INTEGER, VALUE_FLOAT, VALUE_DOUBLE, VALUE_HALF };

ValueKind valueKind(const PixelFormatDescriptor& descriptor)
{
    switch (descriptor.channelType) {
    case 2: return VALUE_FLOAT;
    case 3: return VALUE_HALF;
    case 4: return VALUE_DOUBLE;
    default: return VALUE_INTEGER;
    }
}

// These are the 32-bit colour formats that premultiplication applies to; their alpha has the 0 to
// 255 range that integerToInteger divides by.
bool isPremultipliedDestination(uint32_t format)
{
    return format == PIXEL_FORMAT_RGBA_32 || format == PIXEL_FORMAT_ARGB_32 || format == PIXEL_FORMAT_BGRA_32 ||
           format == PIXEL_FORMAT_ABGR_32;
}

} // namespace

// ---- transforms: one per pair of value kinds

struct PixelTransforms {
    static void integerToInteger(const WorkingPixel& s, WorkingPixel& d, const PixelCodec& codec)
    {
        const PixelFormatDescriptor& destination = codec.m_destination.descriptor;
        for (uint32_t slot = 0; slot < 4; ++slot)
            d.u[slot] = rescaleChannel(s.u[slot], codec.m_sourceBits[slot], destination.bits[slot], codec.m_fill[slot]);
        // value x alpha / 255, rounded: an opaque texel keeps its value and a transparent one goes to
        // 0 (a shift by 8 would take every opaque channel one level down).
        if (codec.m_premultiply) {
            // Runs after the loop above because both factors must already be at destination depth.
            // Colour 200 with alpha 128 gives (25600 + 127) / 255 = 100.
            for (uint32_t slot = 0; slot < 3; ++slot) d.u[slot] = (d.u[slot] * d.u[3] + 127) / 255;
        }
    }
    static void integerToFloat(const WorkingPixel& s, WorkingPixel& d, const PixelCodec& codec)
    {
        // Multiplying by the stored reciprocal maps the full source range to about 0 to 1 without
        // a division per channel.
        for (uint32_t slot = 0; slot < 4; ++slot) d.f[slot] = static_cast<float>(s.u[slot]) * codec.m_reciprocal[slot];
    }
    static void integerToDouble(const WorkingPixel& s, WorkingPixel& d, const PixelCodec& codec)
    {
        // A double destination holds one value, so slot 0 alone is converted.
        d.d = static_cast<double>(s.u[0]) * codec.m_reciprocal0;
    }
    static void floatToInteger(const WorkingPixel& s, WorkingPixel& d, const PixelCodec& codec)
    {
        // A channel the destination lacks has maximum 0 and comes out as 0. With maximum 255, 0.5
        // scales to 127.5 and truncates to 127.
        for (uint32_t slot = 0; slot < 4; ++slot) d.u[slot] = quantizeChannel(s.f[slot], codec.m_maximum[slot]);
    }
    static void floatToFloat(const WorkingPixel& s, WorkingPixel& d, const PixelCodec&)
    {
        // No clamping here: values above 1 or below 0 survive between float formats.
        for (uint32_t slot = 0; slot < 4; ++slot) d.f[slot] = s.f[slot];
    }
    static void floatToDouble(const WorkingPixel& s, WorkingPixel& d, const PixelCodec&) { d.d = s.f[0]; }
    static void doubleToInteger(const WorkingPixel& s, WorkingPixel& d, const PixelCodec& codec)
    {
        // The single value is repeated as grey, and alpha is set to the destination's full value
        // because the source has none.
        for (uint32_t slot = 0; slot < 3; ++slot) d.u[slot] = quantizeChannel(s.d, codec.m_maximum[slot]);
        d.u[3] = codec.m_maximum[3];
    }
    static void doubleToFloat(const WorkingPixel& s, WorkingPixel& d, const PixelCodec&)
    {
        for (uint32_t slot = 0; slot < 3; ++slot) d.f[slot] = static_cast<float>(s.d);
        d.f[3] = 1.0f;
    }
    static void doubleToDouble(const WorkingPixel& s, WorkingPixel& d, const PixelCodec&) { d.d = s.d; }
};

// m_writes starts false, so convertRow() does nothing until prepare() has chosen the functions.
PixelCodec::PixelCodec()
    : m_entries(nullptr), m_entryCount(0), m_indexed(false), m_writes(false), m_premultiply(false), m_reciprocal0(0),
      m_transform(nullptr)
{
    std::memset(&m_start, 0, sizeof(m_start));
}

uint64_t PixelCodec::rowBytes(const PixelFormatDescriptor& descriptor, uint32_t count)
{
    // One-bit rows round up to whole bytes: 9 pixels take 2. Widening count first keeps the + 7
    // from wrapping.
    if (descriptor.format == PIXEL_FORMAT_LUMINANCE_1) return (static_cast<uint64_t>(count) + 7) / 8;
    return static_cast<uint64_t>(count) * descriptor.bytesPerPixel;
}

// Returns false when a format has no descriptor; convertRow() should follow a call that returned
// true. True does not promise output: for a pair it cannot convert, m_writes is false and rows are
// left untouched. The palette is kept by pointer, so entries must stay valid and unchanged while
// rows are converted.
bool PixelCodec::prepare(PixelFormatEnum source, PixelFormatEnum destination, bool premultiplyAlpha,
                         SourceSet sources, PixelFormatEnum entryFormat, const unsigned char* entries,
                         size_t entryBytes)
{
    PixelFormatDescriptor sourceDescriptor;
    PixelFormatDescriptor destinationDescriptor;
    if (!qor_getPixelFormatDescriptor(source, sourceDescriptor)) return false;
    if (!qor_getPixelFormatDescriptor(destination, destinationDescriptor)) return false;
    describeLayout(sourceDescriptor, sources, m_source);
    describeLayout(destinationDescriptor, sources, m_destination);

    // An indexed source reads its palette entries: their format stands for the source's from here on.
    const PixelFormatDescriptor* depths = &sourceDescriptor;
    // Indices are followed for image sources; a palette's own entries are not looked up a second
    // time.
    m_indexed = sources == IMAGE_SOURCES && (source == PIXEL_FORMAT_INDEX_8 || source == PIXEL_FORMAT_INDEX_16);
    if (m_indexed) {
        PixelFormatDescriptor entryDescriptor;
        if (!qor_getPixelFormatDescriptor(entryFormat, entryDescriptor)) return false;
        describeLayout(entryDescriptor, PALETTE_SOURCES, m_entry);
        m_entries = entries;
        // Counts whole entries, so trailing bytes that do not fill one are ignored: 10 bytes of
        // 4-byte entries give 2.
        m_entryCount = entryDescriptor.bytesPerPixel != 0 ? entryBytes / entryDescriptor.bytesPerPixel : 0;
        depths = &m_entry.descriptor;
    }

    // Depths of the source's slots and the start values: a source without alpha reads as opaque.
    std::memset(&m_start, 0, sizeof(m_start));
    for (uint32_t slot = 0; slot < 4; ++slot) m_sourceBits[slot] = depths->bits[slot];
    const uint32_t model = depths->colorModel;
    // In models 1 and 4 the decoders repeat one value over three slots, so slots 1 and 2 take the
    // depth of slot 0 for scaling. Model 1 also borrows it for the missing alpha.
    if (model == 1 || model == 4) {
        for (uint32_t slot = 1; slot < 3; ++slot) m_sourceBits[slot] = depths->bits[0];
        if (model == 1) m_sourceBits[3] = depths->bits[0];
    } else if (model == 5 && depths->bits[3] == 0) {
        m_sourceBits[3] = depths->bits[0];
    }
    // Opaque has to be expressed at the depth recorded for slot 3. An 8-bit source starts at 255,
    // which rescaleChannel widens to 65535 for a 16-bit alpha.
    if (model == 1 || (model == 5 && depths->bits[3] == 0)) m_start.u[3] = channelMaximum(depths->bits[0]);
    m_start.f[3] = 1.0f;

    for (uint32_t slot = 0; slot < 4; ++slot) {
        const uint32_t sourceBits = m_sourceBits[slot];
        const uint32_t destinationBits = destinationDescriptor.bits[slot];
        // One set bit for each bit gained: 5 to 8 bits gives 7. It is 0 when the depth stays or
        // shrinks, where rescaleChannel does not use it.
        m_fill[slot] = destinationBits > sourceBits ? static_cast<uint32_t>((1ull << (destinationBits - sourceBits)) - 1) : 0;
        m_reciprocal[slot] = 1.0f / static_cast<float>(channelMaximum(sourceBits));
        m_maximum[slot] = channelMaximum(destinationBits);
    }
    // Kept separately in double precision, since the float reciprocal would cost accuracy in a
    // double destination.
    m_reciprocal0 = 1.0 / static_cast<double>(channelMaximum(m_sourceBits[0]));

    // Taken from depths, not from the source format, so an indexed image is converted according to
    // its palette's values.
    const ValueKind from = valueKind(*depths);
    const ValueKind to = valueKind(destinationDescriptor);
    m_premultiply = premultiplyAlpha && from == VALUE_INTEGER && isPremultipliedDestination(destination);
    static const TransformFunction TRANSFORMS[3][3] = {
        {&PixelTransforms::integerToInteger, &PixelTransforms::integerToFloat, &PixelTransforms::integerToDouble},
        {&PixelTransforms::floatToInteger, &PixelTransforms::floatToFloat, &PixelTransforms::floatToDouble},
        {&PixelTransforms::doubleToInteger, &PixelTransforms::doubleToFloat, &PixelTransforms::doubleToDouble},
    };
    // This must be settled before the table lookup, as a half-float kind would index past its
    // three rows or columns.
    m_writes = from != VALUE_HALF && to != VALUE_HALF && m_destination.encode != &encodeNothing;
    m_transform = m_writes ? TRANSFORMS[from][to] : nullptr;
    return true;
}

void PixelCodec::convertRow(const unsigned char* sourceRow, unsigned char* destinationRow, uint32_t count) const
{
    if (!m_writes) return;
    const uint32_t indexBytes = m_source.descriptor.bytesPerPixel;
    for (uint32_t x = 0; x < count; ++x) {
        // Each pixel starts afresh, so slots its decoder does not fill hold opaque defaults rather
        // than the previous pixel's values.
        WorkingPixel pixel = m_start;
        if (m_indexed) {
            // An index past the palette's entries reads as the start values.
            const uint32_t index = readLittleEndian(sourceRow + static_cast<size_t>(x) * indexBytes, indexBytes);
            // The palette is decoded like a row, with the index as the x position.
            if (index < m_entryCount) m_entry.decode(m_entries, index, m_entry, pixel);
        } else {
            m_source.decode(sourceRow, x, m_source, pixel);
        }
        WorkingPixel converted;
        // The transform fills the members that the destination's encoder reads; both were chosen
        // from the same destination format.
        m_transform(pixel, converted, *this);
        m_destination.encode(destinationRow, x, m_destination, converted);
    }
}

bool qor_isPixelFormatConvertDestination(PixelFormatEnum format)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(format, descriptor)) return false;
    PixelLayout layout;
    // Uses the same layout choice as prepare(), so the two agree on which formats have an encoder.
    // The source set affects decoders alone and does not change the answer.
    describeLayout(descriptor, PixelCodec::IMAGE_SOURCES, layout);
    return layout.encode != &encodeNothing;
}

} // namespace qor
