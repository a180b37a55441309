// Colour types, pixel-format descriptors and the colour fill of pixel memory.
#include "qor_color.h"

#include <cstring>

namespace qor {

// Out-of-class definition of getClassName for one colour template. The null pointer carries no
// object: the name comes from the type alone, through the specialisations defined at the end of
// the file. These definitions must stay ahead of the explicit instantiations there, which emit
// only members already defined at that point.
#define QOR_COLOR_DEFINE_GET_CLASS_NAME(Type) \
    template <typename T> const String& Type<T>::getClassName() const { return qor_getNameAssociatedToType<Type<T>>(nullptr); }
QOR_COLOR_DEFINE_GET_CLASS_NAME(ColorRGB)
QOR_COLOR_DEFINE_GET_CLASS_NAME(ColorRGBA)
QOR_COLOR_DEFINE_GET_CLASS_NAME(ColorRGBAStop)
#undef QOR_COLOR_DEFINE_GET_CLASS_NAME

} // namespace qor

namespace {

using qor::PixelFormatDescriptor;

// The numbers go out in the descriptor's channelType, so renumbering changes what callers read.
// The width alone does not identify a channel: 16 bits can be unsigned or half float, 32 bits
// unsigned or float.
enum ChannelType : unsigned char {
    CHANNEL_BIT = 0,
    CHANNEL_UNSIGNED = 1,
    CHANNEL_FLOAT = 2,
    CHANNEL_HALF_FLOAT = 3,
    CHANNEL_DOUBLE = 4,
};

// Goes out in the descriptor's colorModel under these exact numbers; 6 is not assigned here.
enum ColorModel : unsigned int {
    MODEL_INDEX = 0,
    MODEL_LUMINANCE = 1,
    MODEL_ALPHA = 2,
    MODEL_INDEX_ALPHA = 3,
    MODEL_LUMINANCE_ALPHA = 4,
    MODEL_RGB = 5,
    MODEL_YUV = 7,
};

struct ChannelWidth {
    unsigned char bits;
    ChannelType type;
};

// Channel widths of the index family (and of each channel of the index-alpha formats), in value order.
const ChannelWidth INDEX_WIDTHS[5] = {
    {1, CHANNEL_BIT}, {2, CHANNEL_UNSIGNED}, {4, CHANNEL_UNSIGNED}, {8, CHANNEL_UNSIGNED}, {16, CHANNEL_UNSIGNED}};
// Channel widths of the luminance and alpha families (and of each channel of the luminance-alpha formats).
const ChannelWidth LUMINANCE_WIDTHS[10] = {
    {1, CHANNEL_BIT},        {2, CHANNEL_UNSIGNED},  {4, CHANNEL_UNSIGNED}, {8, CHANNEL_UNSIGNED}, {16, CHANNEL_UNSIGNED},
    {16, CHANNEL_HALF_FLOAT}, {24, CHANNEL_UNSIGNED}, {32, CHANNEL_UNSIGNED}, {32, CHANNEL_FLOAT}, {64, CHANNEL_DOUBLE}};

// One value-and-alpha family of the two-channel formats.
struct TwoChannelFamily {
    // The family covers the formats first to first + count - 1, and the distance from first
    // indexes widths.
    unsigned int first;
    const ChannelWidth* widths;
    unsigned int count;
    ColorModel model;
    // Decides both which slot gets the shift and which colour order the descriptor reports.
    bool valueFirst;
};

// The ranges are disjoint and together cover 25 to 54: 25 to 29, 30 to 34, 35 to 44 and 45 to 54.
// A gap would make describeTwoChannel fall back to the first family and index its widths out of
// range.
const TwoChannelFamily TWO_CHANNEL_FAMILIES[4] = {
    {qor::PIXEL_FORMAT_INDEX_ALPHA_2, INDEX_WIDTHS, 5, MODEL_INDEX_ALPHA, true},
    {qor::PIXEL_FORMAT_ALPHA_INDEX_2, INDEX_WIDTHS, 5, MODEL_INDEX_ALPHA, false},
    {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_2, LUMINANCE_WIDTHS, 10, MODEL_LUMINANCE_ALPHA, true},
    {qor::PIXEL_FORMAT_ALPHA_LUMINANCE_2, LUMINANCE_WIDTHS, 10, MODEL_LUMINANCE_ALPHA, false},
};

// Packed RGB and BGR formats, values 55 to 88: shift and bits per slot (R, G, B, A/X).
struct PackedLayout {
    unsigned char shift[4];
    // 0 with a nonzero shift marks an X channel: its place is known, but it holds no data.
    unsigned char bits[4];
    unsigned char bitsPerPixel;
    // Counts A but not X, so a 32-bit layout can have 3 channels.
    unsigned char channelCount;
    unsigned char colorOrder;
};

// Indexed by the distance from PIXEL_FORMAT_RGB_332_8, so the rows must stay in the order of the
// format values, without gaps.
const PackedLayout PACKED_LAYOUTS[34] = {
    {{5, 2, 0, 0}, {3, 3, 2, 0}, 8, 3, 3},        // RGB_332_8
    {{11, 5, 0, 0}, {5, 6, 5, 0}, 16, 3, 3},      // RGB_565_16
    {{10, 5, 0, 0}, {6, 5, 5, 0}, 16, 3, 3},      // RGB_655_16
    {{11, 6, 0, 0}, {5, 5, 6, 0}, 16, 3, 3},      // RGB_556_16
    {{11, 6, 1, 0}, {5, 5, 5, 1}, 16, 4, 8},      // RGBA_5551_16
    {{12, 8, 4, 0}, {4, 4, 4, 4}, 16, 4, 8},      // RGBA_4444_16
    {{11, 6, 1, 0}, {5, 5, 5, 0}, 16, 3, 8},      // RGBX_5551_16
    {{12, 8, 4, 0}, {4, 4, 4, 0}, 16, 3, 8},      // RGBX_4444_16
    {{10, 5, 0, 15}, {5, 5, 5, 1}, 16, 4, 9},     // ARGB_1555_16
    {{8, 4, 0, 12}, {4, 4, 4, 4}, 16, 4, 9},      // ARGB_4444_16
    {{10, 5, 0, 15}, {5, 5, 5, 0}, 16, 3, 9},     // XRGB_1555_16
    {{8, 4, 0, 12}, {4, 4, 4, 0}, 16, 3, 9},      // XRGB_4444_16
    {{16, 8, 0, 0}, {8, 8, 8, 0}, 24, 3, 3},      // RGB_24
    {{24, 16, 8, 0}, {8, 8, 8, 8}, 32, 4, 8},     // RGBA_32
    {{24, 16, 8, 0}, {8, 8, 8, 0}, 32, 3, 8},     // RGBX_32
    {{16, 8, 0, 24}, {8, 8, 8, 8}, 32, 4, 9},     // ARGB_32
    {{16, 8, 0, 24}, {8, 8, 8, 0}, 32, 3, 9},     // XRGB_32
    {{0, 2, 5, 0}, {2, 3, 3, 0}, 8, 3, 4},        // BGR_233_8: blue in the top 3 bits, red in the low 2
    {{0, 5, 11, 0}, {5, 6, 5, 0}, 16, 3, 4},      // BGR_565_16
    {{0, 5, 10, 0}, {5, 5, 6, 0}, 16, 3, 4},      // BGR_655_16
    {{0, 6, 11, 0}, {6, 5, 5, 0}, 16, 3, 4},      // BGR_556_16
    {{1, 6, 11, 0}, {5, 5, 5, 1}, 16, 4, 10},     // BGRA_5551_16
    {{4, 8, 12, 0}, {4, 4, 4, 4}, 16, 4, 10},     // BGRA_4444_16
    {{1, 6, 11, 0}, {5, 5, 5, 0}, 16, 3, 10},     // BGRX_5551_16
    {{4, 8, 12, 0}, {4, 4, 4, 0}, 16, 3, 10},     // BGRX_4444_16
    {{0, 5, 10, 15}, {5, 5, 5, 1}, 16, 4, 11},    // ABGR_1555_16
    {{0, 4, 8, 12}, {4, 4, 4, 4}, 16, 4, 11},     // ABGR_4444_16
    {{0, 5, 10, 15}, {5, 5, 5, 0}, 16, 3, 11},    // XBGR_1555_16
    {{0, 4, 8, 12}, {4, 4, 4, 0}, 16, 3, 11},     // XBGR_4444_16
    {{0, 8, 16, 0}, {8, 8, 8, 0}, 24, 3, 4},      // BGR_24
    {{8, 16, 24, 0}, {8, 8, 8, 8}, 32, 4, 10},    // BGRA_32
    {{8, 16, 24, 0}, {8, 8, 8, 0}, 32, 3, 10},    // BGRX_32
    {{0, 8, 16, 24}, {8, 8, 8, 8}, 32, 4, 11},    // ABGR_32
    {{0, 8, 16, 24}, {8, 8, 8, 0}, 32, 3, 11},    // XBGR_32
};

// Wide RGB and BGR formats: the channel letters of the name, in the order of values 89 to 99
// (without 92) and of values 110 to 119.
struct WideLayout {
    // Most significant channel first; the length of the string also gives the pixel size, X
    // included.
    const char* letters;
    unsigned int colorOrder;
};

// Shared by the 16-bit integer and the 32-bit float formats, which differ only in channel width.
// RGBA, for instance, is 64 bits per pixel in one and 128 in the other.
const WideLayout WIDE_LAYOUTS[10] = {
    {"RGB", 3}, {"RGBA", 8}, {"RGBX", 8}, {"ARGB", 9}, {"XRGB", 9},
    {"BGR", 4}, {"BGRA", 10}, {"BGRX", 10}, {"ABGR", 11}, {"XBGR", 11},
};

struct PlanarLayout {
    unsigned char planeCount;
    // Plane pitch and height are the image's divided by these; 0 stands for a plane that does not
    // exist, so read no further than planeCount before dividing.
    unsigned char pitchDivisor[3];
    unsigned char heightDivisor[3];
    unsigned char bitsPerPixel;
    unsigned char colorOrder;
};

// Bits per pixel average all planes over the image. For I420 that is 8 + 8/4 + 8/4 = 12; for NV12
// the second plane has full pitch and half height, so 8 + 8/2 = 12; for I410 it is 8 + 8/16 + 8/16
// = 9.
const PlanarLayout PLANAR_LAYOUTS[8] = {
    {3, {1, 2, 2}, {1, 2, 2}, 12, 3}, // YUV_I420
    {3, {1, 2, 2}, {1, 2, 2}, 12, 7}, // YUV_YV12
    {2, {1, 1, 0}, {1, 2, 0}, 12, 3}, // YUV_NV12
    {2, {1, 1, 0}, {1, 2, 0}, 12, 7}, // YUV_NV21
    {3, {1, 4, 4}, {1, 4, 4}, 9, 3},  // YUV_I410
    {3, {1, 4, 4}, {1, 1, 1}, 12, 3}, // YUV_I411
    {3, {1, 2, 2}, {1, 1, 1}, 16, 3}, // YUV_I422
    {3, {1, 1, 1}, {1, 1, 1}, 24, 3}, // YUV_I444
};

// Unshifted storage mask of an integer channel.
unsigned int storageMask(unsigned int bits) {
    // Channels narrower than a byte get the whole byte: a 2-bit channel yields 0xFF, not 0x3.
    if (bits <= 8) return 0xFFu;
    if (bits <= 16) return 0xFFFFu;
    if (bits <= 24) return 0xFFFFFFu;
    return 0xFFFFFFFFu;
}

bool isIntegerChannel(ChannelType type) {
    return type == CHANNEL_BIT || type == CHANNEL_UNSIGNED;
}

// Rounds up, so a 1-bit or 4-bit format reports 1 byte per pixel although several pixels could fit
// in it.
unsigned int bytesForBits(unsigned int bits) {
    return (bits + 7) / 8;
}

// Gives every field a value, so each describe function sets only what differs. The same values are
// what a caller finds after a rejected format.
void setDefaults(PixelFormatDescriptor& d, unsigned int format) {
    for (unsigned int slot = 0; slot < 4; ++slot) {
        d.shift[slot] = 0;
        d.mask[slot] = 0;
        d.bits[slot] = 0;
        d.planePitchDivisor[slot] = 0;
        d.planeHeightDivisor[slot] = 0;
    }
    // An 8-bit channel in slot 0 is the starting point. Families that use other slots must clear
    // it first; the planar formats keep it as it is.
    d.mask[0] = 0xFF;
    d.bits[0] = 8;
    d.bitsPerPixel = 0;
    d.bytesPerPixel = 0;
    d.channelCount = 1;
    d.planeCount = 1;
    d.planePitchDivisor[0] = 1;
    d.planeHeightDivisor[0] = 1;
    d.paletted = 0;
    d.format = format;
    d.channelType = CHANNEL_UNSIGNED;
    d.colorModel = MODEL_LUMINANCE;
    d.colorOrder = qor::COLOR_ORDER_NONE;
}

// Takes the array by reference, so that only a four-slot field can be passed and the loop knows
// its length.
void clearSlots(unsigned int (&values)[4]) {
    for (unsigned int& value : values) value = 0;
}

// Index, luminance and alpha formats, values 0 to 24.
void describeSingleChannel(unsigned int format, PixelFormatDescriptor& d) {
    ColorModel model;
    ChannelWidth width;
    // The three families follow each other, 0 to 4, 5 to 14 and 15 to 24, so comparing with the
    // start of the next one is enough. Format 8 is luminance entry 3, an 8-bit unsigned channel.
    if (format < qor::PIXEL_FORMAT_LUMINANCE_1) {
        model = MODEL_INDEX;
        width = INDEX_WIDTHS[format];
    } else if (format < qor::PIXEL_FORMAT_ALPHA_1) {
        model = MODEL_LUMINANCE;
        width = LUMINANCE_WIDTHS[format - qor::PIXEL_FORMAT_LUMINANCE_1];
    } else {
        model = MODEL_ALPHA;
        width = LUMINANCE_WIDTHS[format - qor::PIXEL_FORMAT_ALPHA_1];
    }
    // Alpha always lives in slot 3, as in the RGBA formats; index and luminance values take slot
    // 0.
    const unsigned int slot = model == MODEL_ALPHA ? 3 : 0;
    // Without this, an alpha format would keep the default 8 bits in slot 0 beside its own
    // channel.
    clearSlots(d.bits);
    d.bits[slot] = width.bits;
    // Half-float, float and double formats skip this and keep the default mask of 0xFF in slot 0,
    // so their masks do not describe the channel.
    if (isIntegerChannel(width.type)) {
        clearSlots(d.mask);
        d.mask[slot] = storageMask(width.bits);
    }
    d.bitsPerPixel = width.bits;
    d.bytesPerPixel = bytesForBits(width.bits);
    d.channelCount = 1;
    // Index formats count as paletted at any width, luminance and alpha only at 2 and 4 bits;
    // 1-bit luminance does not.
    d.paletted = model == MODEL_INDEX || width.bits == 2 || width.bits == 4;
    d.channelType = width.type;
    d.colorModel = model;
    d.colorOrder = qor::COLOR_ORDER_NONE;
}

// Value-and-alpha formats, values 25 to 54.
void describeTwoChannel(unsigned int format, PixelFormatDescriptor& d) {
    const TwoChannelFamily* family = &TWO_CHANNEL_FAMILIES[0];
    for (const TwoChannelFamily& candidate : TWO_CHANNEL_FAMILIES) {
        if (format >= candidate.first && format < candidate.first + candidate.count) family = &candidate;
    }
    // Format 31 lies in the family starting at 30, entry 1: two 2-bit channels, hence 4 bits per
    // pixel, 1 byte, and alpha shifted by 2.
    const ChannelWidth width = family->widths[format - family->first];
    const unsigned int c = width.bits;
    clearSlots(d.bits);
    d.bits[0] = c;
    d.bits[3] = c;
    // Floating-point pairs keep both shifts at 0 and the default masks; their order can be read
    // from colorOrder only.
    if (isIntegerChannel(width.type)) {
        // The channel first in the name is the more significant one.
        d.shift[family->valueFirst ? 0 : 3] = c;
        clearSlots(d.mask);
        d.mask[0] = storageMask(c);
        d.mask[3] = storageMask(c);
    }
    d.bitsPerPixel = 2 * c;
    d.bytesPerPixel = bytesForBits(2 * c);
    d.channelCount = 2;
    d.paletted = c == 2 || c == 4;
    d.channelType = width.type;
    d.colorModel = family->model;
    d.colorOrder = family->valueFirst ? qor::COLOR_ORDER_VALUE_ALPHA : qor::COLOR_ORDER_ALPHA_VALUE;
}

void describePacked(unsigned int format, PixelFormatDescriptor& d) {
    const PackedLayout& layout = PACKED_LAYOUTS[format - qor::PIXEL_FORMAT_RGB_332_8];
    for (unsigned int slot = 0; slot < 4; ++slot) {
        d.shift[slot] = layout.shift[slot];
        d.bits[slot] = layout.bits[slot];
        // These masks are already shifted into place, unlike the unshifted ones of the one- and
        // two-channel formats. For red in RGB_565 it is ((1 << 5) - 1) << 11 = 0xF800. X channels
        // get mask 0.
        d.mask[slot] = layout.bits[slot] != 0 ? ((1u << layout.bits[slot]) - 1) << layout.shift[slot] : 0;
    }
    d.bitsPerPixel = layout.bitsPerPixel;
    d.bytesPerPixel = layout.bitsPerPixel / 8;
    d.channelCount = layout.channelCount;
    d.channelType = CHANNEL_UNSIGNED;
    d.colorModel = MODEL_RGB;
    d.colorOrder = layout.colorOrder;
}

unsigned int slotOfLetter(char letter) {
    switch (letter) {
    case 'R': return 0;
    case 'G': return 1;
    case 'B': return 2;
    default: return 3; // A or X
    }
}

// Wide formats: 16-bit integer channels for 89 to 99, 32-bit float channels for 110 to 119.
void describeWide(unsigned int format, PixelFormatDescriptor& d) {
    const bool isFloat = format >= qor::PIXEL_FORMAT_RGB_96_FLOAT;
    const unsigned int width = isFloat ? 32 : 16;
    // Value 92 is not a wide format, so the values after it move down by one: 93 gives 93 - 89 - 1
    // = 3, the ARGB row. The float range has no such gap.
    const unsigned int index = isFloat ? format - qor::PIXEL_FORMAT_RGB_96_FLOAT
                                       : format - qor::PIXEL_FORMAT_RGB_48 - (format > qor::PIXEL_FORMAT_RGBX_64 ? 1 : 0);
    const WideLayout& layout = WIDE_LAYOUTS[index];
    const unsigned int letterCount = static_cast<unsigned int>(std::strlen(layout.letters));
    clearSlots(d.bits);
    unsigned int channels = 0;
    for (unsigned int position = 0; position < letterCount; ++position) {
        const char letter = layout.letters[position];
        const unsigned int slot = slotOfLetter(letter);
        // The first letter is the most significant. In 16-bit RGBA, R gets 16 * 3 = 48 and A gets
        // 0. The shifts can exceed 31, so they are positions within the pixel and cannot be
        // applied to a 32-bit word.
        d.shift[slot] = width * (letterCount - 1 - position);
        // X keeps its shift but has no bits and is not counted, though it still takes space in
        // bitsPerPixel. RGBX at 16 bits has 64 bits and 3 channels.
        if (letter != 'X') {
            d.bits[slot] = width;
            ++channels;
        }
    }
    d.bitsPerPixel = width * letterCount;
    d.bytesPerPixel = d.bitsPerPixel / 8;
    d.channelCount = static_cast<unsigned char>(channels);
    d.channelType = isFloat ? CHANNEL_FLOAT : CHANNEL_UNSIGNED;
    d.colorModel = MODEL_RGB;
    d.colorOrder = layout.colorOrder;
}

void describePlanar(unsigned int format, PixelFormatDescriptor& d) {
    const PlanarLayout& layout = PLANAR_LAYOUTS[format - qor::PIXEL_FORMAT_YUV_I420];
    d.planeCount = layout.planeCount;
    // The fourth slot keeps the default divisor of 0, since no layout has more than three planes.
    for (unsigned int plane = 0; plane < 3; ++plane) {
        d.planePitchDivisor[plane] = layout.pitchDivisor[plane];
        d.planeHeightDivisor[plane] = layout.heightDivisor[plane];
    }
    d.bitsPerPixel = layout.bitsPerPixel;
    // The size of one 8-bit sample, not of a pixel spread over the planes; use bitsPerPixel for
    // the total.
    d.bytesPerPixel = 1;
    d.channelCount = 3;
    d.channelType = CHANNEL_UNSIGNED;
    d.colorModel = MODEL_YUV;
    d.colorOrder = layout.colorOrder;
}

} // namespace

// Returns 1 when the format is known. On 0 the descriptor still holds the defaults together with
// the rejected value in format, and bitsPerPixel is 0.
bool_t qor_getPixelFormatDescriptor(qor::PixelFormatEnum format, qor::PixelFormatDescriptor& descriptor) {
    const unsigned int value = static_cast<unsigned int>(format);
    setDefaults(descriptor, value);
    // Rejects values past the last format, the unused 92 and the half-float RGB range. The
    // describe functions index their tables without checking, so nothing outside their ranges may
    // pass here.
    if (value > qor::PIXEL_FORMAT_YUV_I444 || value == 92 ||
        (value >= qor::PIXEL_FORMAT_RGB_48_HALF_FLOAT && value <= qor::PIXEL_FORMAT_XBGR_64_HALF_FLOAT)) {
        return 0;
    }
    // Each test relies on the ones before it and on the families being in ascending value order; a
    // reordered test would send formats to the wrong table.
    if (value <= qor::PIXEL_FORMAT_ALPHA_64_DOUBLE) describeSingleChannel(value, descriptor);
    else if (value <= qor::PIXEL_FORMAT_ALPHA_LUMINANCE_128_DOUBLE) describeTwoChannel(value, descriptor);
    else if (value <= qor::PIXEL_FORMAT_XBGR_32) describePacked(value, descriptor);
    else if (value <= qor::PIXEL_FORMAT_XBGR_128_FLOAT) describeWide(value, descriptor);
    else describePlanar(value, descriptor);
    return 1;
}

// ==== Colour fill

namespace {

// A float channel as an n-bit integer: truncate(component * 65535) to 16 bits, then shifted to n
// bits; above 16 bits the low bits are filled so that 1.0 sets every bit. Nothing is clamped.
unsigned int channelValue(float component, unsigned int bits) {
    const float scaled = component * 65535.0f;
    // Out-of-range and NaN components are outside the contract; keep the conversion defined.
    long q = 0;
    // The float literal rounds to 2 to the power 63, the first value a 64-bit long cannot hold, so
    // the cast below only sees values that fit. NaN fails all three tests and leaves 0.
    if (scaled >= 9.2233720e18f) q = 9223372036854775807L;
    else if (scaled <= -9.2233720e18f) q = -9223372036854775807L - 1;
    else if (scaled == scaled) q = static_cast<long>(scaled);
    // buildPattern converts every slot before it looks at the format, so the 64 bits of a double
    // channel arrive here too; without the cap the shifts below would exceed the width of the
    // type.
    if (bits > 32) bits = 32;
    // At 8 bits, 1.0 becomes 65535 >> 8 = 255 and 0.5 becomes 32767 >> 8 = 127, truncated rather
    // than rounded. An empty slot of 0 bits shifts everything out and gives 0 for components from
    // 0 to 1.
    if (bits <= 16) return static_cast<unsigned int>(q) >> (16 - bits);
    // At 24 bits the fill is 0xFF: 1.0 gives 0xFFFF00 + 0xFF = 0xFFFFFF. When the low bits of the
    // 16-bit value are all zero, as in 0x0100, nothing is added, so 0.0 stays 0.
    const unsigned int fill = (1u << (bits - 16)) - 1;
    return (static_cast<unsigned int>(q) << (bits - 16)) + ((static_cast<unsigned long>(q) & fill) != 0 ? fill : 0);
}

// The bytes of one pixel; a run of `written` marks the bytes stored (an X channel of the wide
// formats keeps what memory held).
struct PixelPattern {
    // Sixteen bytes fit the largest pixel, four 32-bit floats.
    unsigned char bytes[16];
    bool written[16];
    unsigned int size;

    // Copies the value in the byte order of the machine and does not check bounds: offset + length
    // must stay within 16.
    void put(unsigned int offset, const void* value, unsigned int length) {
        std::memcpy(bytes + offset, value, length);
        for (unsigned int index = offset; index < offset + length; ++index) written[index] = true;
    }
};

// Shifts rather than copies, so the result is the same on any machine: 0x11223344 is stored as 11
// 22 33 44.
void putBigEndian(PixelPattern& pattern, unsigned int value, unsigned int byteCount) {
    for (unsigned int index = 0; index < byteCount; ++index) {
        const unsigned char byte = static_cast<unsigned char>(value >> (8 * (byteCount - 1 - index)));
        pattern.put(index, &byte, 1);
    }
}

float componentOfSlot(const qor::ColorRGBA<float>& color, unsigned int slot) {
    const float components[4] = {color.r, color.g, color.b, color.a};
    return components[slot];
}

// Returns false for formats that have no fill: index, alpha, two-channel, planar, half-float and
// luminance below 8 bits. The caller then leaves the image alone.
bool buildPattern(const PixelFormatDescriptor& d, const qor::ColorRGBA<float>& color, PixelPattern& pattern) {
    // Also resets every written flag; bytes that no put reaches afterwards are the ones the fill
    // preserves.
    std::memset(&pattern, 0, sizeof(pattern));
    pattern.size = d.bytesPerPixel;
    unsigned int values[4];
    for (unsigned int slot = 0; slot < 4; ++slot) values[slot] = channelValue(componentOfSlot(color, slot), d.bits[slot]);

    switch (d.format) {
    case qor::PIXEL_FORMAT_LUMINANCE_8:
    case qor::PIXEL_FORMAT_LUMINANCE_24:
        // Luminance is taken from the red component alone. The bytes go out least significant
        // first, whatever the machine's own order.
        for (unsigned int index = 0; index < pattern.size; ++index) {
            const unsigned char byte = static_cast<unsigned char>(values[0] >> (8 * index));
            pattern.put(index, &byte, 1);
        }
        return true;
    case qor::PIXEL_FORMAT_LUMINANCE_16: {
        const unsigned short value = static_cast<unsigned short>(values[0]);
        pattern.put(0, &value, 2);
        return true;
    }
    case qor::PIXEL_FORMAT_LUMINANCE_32:
        pattern.put(0, &values[0], 4);
        return true;
    case qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT:
        pattern.put(0, &color.r, 4);
        return true;
    case qor::PIXEL_FORMAT_LUMINANCE_64_DOUBLE: {
        const double value = color.r;
        pattern.put(0, &value, 8);
        return true;
    }
    default:
        break;
    }

    if (d.format >= qor::PIXEL_FORMAT_RGB_332_8 && d.format <= qor::PIXEL_FORMAT_XBGR_32) {
        if (d.bitsPerPixel == 24) {
            // Three bytes in the order of the name, the low 8 bits of each value.
            for (unsigned int slot = 0; slot < 3; ++slot) {
                const unsigned char byte = static_cast<unsigned char>(values[slot]);
                // The shift gives the byte position counted from the right. In RGB_24 red has
                // shift 16 and lands at 2 - 2 = 0; in BGR_24 it has shift 0 and lands at 2.
                pattern.put(2 - d.shift[slot] / 8, &byte, 1);
            }
            return true;
        }
        // An X channel (no bits) is written as zero bits.
        unsigned int word = 0;
        // For RGB_565 and the colour (1, 0.5, 0), the values are 31, 31 and 0, so the word is 31
        // << 11 | 31 << 5 = 0xFBE0.
        for (unsigned int slot = 0; slot < 4; ++slot) {
            if (d.bits[slot] != 0) word |= values[slot] << d.shift[slot];
        }
        // The 16-bit word is stored in the machine's byte order, while the 32-bit one has a fixed
        // order.
        if (d.bitsPerPixel == 8) {
            const unsigned char byte = static_cast<unsigned char>(word);
            pattern.put(0, &byte, 1);
        } else if (d.bitsPerPixel == 16) {
            const unsigned short value = static_cast<unsigned short>(word);
            pattern.put(0, &value, 2);
        } else {
            // Most significant byte first, so the bytes follow the name.
            putBigEndian(pattern, word, 4);
        }
        return true;
    }

    const bool wideInteger = d.format >= qor::PIXEL_FORMAT_RGB_48 && d.format <= qor::PIXEL_FORMAT_XBGR_64;
    const bool wideFloat = d.format >= qor::PIXEL_FORMAT_RGB_96_FLOAT && d.format <= qor::PIXEL_FORMAT_XBGR_128_FLOAT;
    if (wideInteger || wideFloat) {
        // One native channel per letter in the order of the name; an X channel is not touched.
        const unsigned int channelBits = wideFloat ? 32 : 16;
        const unsigned int channelBytes = channelBits / 8;
        const unsigned int letterCount = d.bitsPerPixel / channelBits;
        for (unsigned int slot = 0; slot < 4; ++slot) {
            // Skipping X leaves its written flags false, which later sends the row through the
            // byte-by-byte path.
            if (d.bits[slot] == 0) continue;
            // Turns the shift back into the letter's place in the name. In 16-bit ARGB, red has
            // shift 32, so its offset is (4 - 1 - 2) * 2 = 2, right after alpha.
            const unsigned int offset = (letterCount - 1 - d.shift[slot] / channelBits) * channelBytes;
            if (wideFloat) {
                const float component = componentOfSlot(color, slot);
                pattern.put(offset, &component, 4);
            } else {
                const unsigned short value = static_cast<unsigned short>(values[slot]);
                pattern.put(offset, &value, 2);
            }
        }
        return true;
    }
    return false;
}

// The size is a template argument so that each memcpy has a constant length, which compilers can
// turn into plain stores.
template <unsigned int SIZE> void fillRowWholePixels(unsigned char* row, unsigned int width, const unsigned char* pixel) {
    for (unsigned int x = 0; x < width; ++x) std::memcpy(row + x * SIZE, pixel, SIZE);
}

// wholePixel must be true only if every byte of the pattern is written; the fast paths would
// otherwise overwrite the X channel.
void fillRow(unsigned char* row, unsigned int width, const PixelPattern& pattern, bool wholePixel) {
    if (wholePixel) {
        switch (pattern.size) {
        case 1: std::memset(row, pattern.bytes[0], width); return;
        case 2: fillRowWholePixels<2>(row, width, pattern.bytes); return;
        case 3: fillRowWholePixels<3>(row, width, pattern.bytes); return;
        case 4: fillRowWholePixels<4>(row, width, pattern.bytes); return;
        case 6: fillRowWholePixels<6>(row, width, pattern.bytes); return;
        case 8: fillRowWholePixels<8>(row, width, pattern.bytes); return;
        case 12: fillRowWholePixels<12>(row, width, pattern.bytes); return;
        case 16: fillRowWholePixels<16>(row, width, pattern.bytes); return;
        default: break;
        }
    }
    // Serves pixels with preserved bytes, and would also handle a whole pixel of a size not listed
    // above.
    for (unsigned int x = 0; x < width; ++x) {
        unsigned char* pixel = row + static_cast<size_t>(x) * pattern.size;
        for (unsigned int index = 0; index < pattern.size; ++index) {
            if (pattern.written[index]) pixel[index] = pattern.bytes[index];
        }
    }
}

} // namespace

// Pitch is in bytes. Data must cover (height - 1) * pitch plus one row of pixels. With a pitch at
// least as long as the row, the padding is untouched: 10 pixels of RGB_24 at pitch 32 write 30
// bytes per row and leave 2. Formats without a descriptor or a pattern return silently, with
// nothing written.
void qor_clearImageDataWithColorRGBA(unsigned int width, unsigned int height, unsigned int pitch, qor::PixelFormatEnum format,
                                     void* data, const qor::ColorRGBA<float>& color) {
    qor::PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(format, descriptor)) return;
    if (width == 0 || height == 0) return;
    PixelPattern pattern;
    if (!buildPattern(descriptor, color, pattern)) return;
    // Worked out once for the image, since every pixel shares the same pattern.
    bool wholePixel = true;
    for (unsigned int index = 0; index < pattern.size; ++index) wholePixel = wholePixel && pattern.written[index];
    unsigned char* rows = static_cast<unsigned char*>(data);
    // The offset is computed as size_t, so a large image does not wrap at 32 bits.
    for (unsigned int y = 0; y < height; ++y) fillRow(rows + static_cast<size_t>(y) * pitch, width, pattern, wholePixel);
}

namespace {

// Guards the two tables below, which are indexed by the distance from COLOR_ORDER_RGBA and need
// the orders RGBA, ARGB, BGRA and ABGR to stay consecutive.
bool isPackedWordOrder(qor::ColorOrderEnum order) {
    return order >= qor::COLOR_ORDER_RGBA && order <= qor::COLOR_ORDER_ABGR;
}

} // namespace

// Fills the word as an image of one pixel, so the first byte in memory is the channel named first.
// Other orders give 0, which is also the result for a colour of all zeros.
unsigned int qor_convertColorRGBAToUInt32(qor::ColorOrderEnum order, const qor::ColorRGBA<float>& color) {
    static const qor::PixelFormatEnum FORMAT_OF_ORDER[4] = {qor::PIXEL_FORMAT_RGBA_32, qor::PIXEL_FORMAT_ARGB_32,
                                                            qor::PIXEL_FORMAT_BGRA_32, qor::PIXEL_FORMAT_ABGR_32};
    if (!isPackedWordOrder(order)) return 0;
    unsigned int word = 0;
    qor_clearImageDataWithColorRGBA(1, 1, 4, FORMAT_OF_ORDER[order - qor::COLOR_ORDER_RGBA], &word, color);
    return word;
}

// Works on the numeric value, from the top byte down. In ARGB order 0xFF800040 gives a = 1, r =
// 128/255, g = 0 and b = 64/255. Any other order returns a default-constructed colour.
qor::ColorRGBA<float> qor_convertUInt32ToColorRGBA(qor::ColorOrderEnum order, unsigned int value) {
    qor::ColorRGBA<float> color;
    if (!isPackedWordOrder(order)) return color;
    // Per order, the channel (0 r, 1 g, 2 b, 3 a) in bits 24-31, 16-23, 8-15 and 0-7.
    static const unsigned int CHANNEL_OF_BYTE[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 1, 0, 3}, {3, 2, 1, 0}};
    float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
    const unsigned int(&layout)[4] = CHANNEL_OF_BYTE[order - qor::COLOR_ORDER_RGBA];
    for (unsigned int byte = 0; byte < 4; ++byte) {
        *channels[layout[byte]] = static_cast<float>((value >> (24 - 8 * byte)) & 0xFFu) / 255.0f;
    }
    return color;
}

// ==== Name hooks and instances

#define QOR_COLOR_DEFINE_INSTANCE(Type, T, name)                                                     \
    template <> const qor::String& qor_getNameAssociatedToType<qor::Type<T>>(const qor::Type<T>*) { \
        static const qor::String outString(#Type "{" #name "}");                                     \
        return outString;                                                                            \
    }                                                                                                \
    template class qor::Type<T>;
// Each instance first specialises the name lookup, then instantiates the class. The order matters:
// getClassName calls that lookup, and a specialisation must be declared before its first use.
#define QOR_COLOR_DEFINE_INSTANCES(T, name)        \
    QOR_COLOR_DEFINE_INSTANCE(ColorRGB, T, name)  \
    QOR_COLOR_DEFINE_INSTANCE(ColorRGBA, T, name) \
    QOR_COLOR_DEFINE_INSTANCE(ColorRGBAStop, T, name)
// Expands the instances for each scalar the list supplies. A colour template over any other scalar
// gets neither its name nor its getClassName from here.
QOR_MATH_REAL_SCALARS(QOR_COLOR_DEFINE_INSTANCES)
