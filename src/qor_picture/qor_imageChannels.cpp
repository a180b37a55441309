// The channel operations of the image: extraction (getChannel), insertion (setChannel) and fill
// (setChannelValue), over one table of where each channel lies in a pixel.
#include "qor_image.h"
#include "qor_imagePixelCodec.h"

#include <cmath>
#include <cstring>

namespace qor {

namespace {

// Copies one channel between an image and a second image whose whole pixel is that channel, or
// fills the channel with one value. Each operation fetches the format descriptors, lets
// findChannelPlace turn the channel number into a ChannelPlace, checks that the pixel memory
// covers the rows and then walks them. A place is either a whole unit at a byte offset, copied
// directly, or a bit field of a packed number, which is read, changed and written back. An unknown
// format returns 0, while a channel that selects nothing returns 1 and leaves the pixels alone.
const char* const GET_CHANNEL_SIGNATURE = "virtual bool_t qor::Image::getChannel(qor::IImage*, uint32_t) const";
const char* const SET_CHANNEL_SIGNATURE = "virtual bool_t qor::Image::setChannel(const qor::IImage*, uint32_t)";

// As a unit, NONE means the layout lacks that channel. It shares its value with ANY_ORDER, but the
// two are tested on different fields.
constexpr int NONE = -1;
constexpr int ANY_ORDER = -1;

// A channel of channelBits in pixels of pixelBits: in a packed pixel by mask and shift (unit NONE
// everywhere), or as the unit of the table for channels 0 to 3. typed: only for integer or float
// channels.
struct ChannelRule {
    uint32_t channelBits;
    uint32_t pixelBits;
    int colorOrder;
    bool typed;
    bool packed;
    // Indexed by channel number and counted in units, not bytes: in the 48-bit BGR row channel 0
    // is unit 2, so it starts at byte 4.
    int unit[4];
};

// No two rows match the same widths and colour order, so their order does not affect the result. A
// new row must keep that true or be placed with care, because the search stops at the first match.
const ChannelRule CHANNEL_RULES[] = {
    {8, 8, ANY_ORDER, false, true, {NONE, NONE, NONE, NONE}},
    {8, 16, ANY_ORDER, false, true, {NONE, NONE, NONE, NONE}},
    {8, 32, ANY_ORDER, false, true, {NONE, NONE, NONE, NONE}},
    {8, 24, COLOR_ORDER_RGB, false, false, {0, 1, 2, NONE}},
    {8, 24, COLOR_ORDER_BGR, false, false, {2, 1, 0, NONE}},
    {16, 48, COLOR_ORDER_RGB, false, false, {0, 1, 2, NONE}},
    {16, 48, COLOR_ORDER_BGR, false, false, {2, 1, 0, NONE}},
    {16, 64, COLOR_ORDER_RGBA, false, false, {0, 1, 2, 3}},
    {16, 64, COLOR_ORDER_ARGB, false, false, {1, 2, 3, 0}},
    {16, 64, COLOR_ORDER_BGRA, false, false, {2, 1, 0, 3}},
    {16, 64, COLOR_ORDER_ABGR, false, false, {3, 2, 1, 0}},
    {16, 32, COLOR_ORDER_VALUE_ALPHA, false, false, {0, 1, NONE, NONE}},
    {16, 32, COLOR_ORDER_ALPHA_VALUE, false, false, {1, 0, NONE, NONE}},
    {32, 96, COLOR_ORDER_RGB, true, false, {0, 1, 2, NONE}},
    {32, 96, COLOR_ORDER_BGR, true, false, {2, 1, 0, NONE}},
    {32, 128, COLOR_ORDER_RGBA, true, false, {0, 1, 2, 3}},
    {32, 128, COLOR_ORDER_ARGB, true, false, {1, 2, 3, 0}},
    {32, 128, COLOR_ORDER_BGRA, true, false, {2, 1, 0, 3}},
    {32, 128, COLOR_ORDER_ABGR, true, false, {3, 2, 1, 0}},
    // 32-bit channels of the two-channel formats: the value in the second unit.
    {32, 64, COLOR_ORDER_VALUE_ALPHA, true, false, {1, 0, NONE, NONE}},
    {32, 64, COLOR_ORDER_ALPHA_VALUE, true, false, {0, 1, NONE, NONE}},
};

// Where one channel lies in a pixel, settled once per call.
struct ChannelPlace {
    // Decides which of the other fields are set: unitBytes and unitOffset when false, bigEndian,
    // fieldMask and shift when true. The other group stays uninitialised and must not be read.
    bool packed;
    uint32_t pixelBytes;
    uint32_t unitBytes;
    uint32_t unitOffset;
    // Packed pixels: the number's byte order and each slot's field (unshifted mask) and shift.
    bool bigEndian;
    uint32_t fieldMask[4];
    uint32_t shift[4];
};

// The place of channel for a channel of channelBits in pixels of the descriptor; false when the
// combination or the channel selects nothing. Planar formats select nothing.
bool findChannelPlace(uint32_t channelBits, const PixelFormatDescriptor& pixel, uint32_t channel, ChannelPlace& place)
{
    // The bound on channel also protects the four-entry arrays indexed by it, here and later in
    // slotValue and replaceSlot.
    if (channel > 3 || pixel.colorModel == 7) return false;
    const bool typed = pixel.channelType == 1 || pixel.channelType == 2;
    for (const ChannelRule& rule : CHANNEL_RULES) {
        // Widths must match exactly, since no conversion takes place: a 24-bit single-channel side
        // finds no row and the operation does nothing.
        if (rule.channelBits != channelBits || rule.pixelBits != pixel.bitsPerPixel) continue;
        if (rule.colorOrder != ANY_ORDER && rule.colorOrder != static_cast<int>(pixel.colorOrder)) continue;
        if (rule.typed && !typed) continue;
        place.pixelBytes = pixel.bitsPerPixel / 8;
        place.packed = rule.packed;
        if (!rule.packed) {
            // A matching row without this channel ends the search, as with channel 3 of a 24-bit
            // RGB pixel.
            if (rule.unit[channel] == NONE) return false;
            place.unitBytes = channelBits / 8;
            place.unitOffset = static_cast<uint32_t>(rule.unit[channel]) * place.unitBytes;
            return true;
        }
        // Packed RGB layouts give their masks in place; the other formats a field of their bits at
        // the slot's shift, two-channel pixels formed first channel first.
        const bool masksInPlace = pixel.colorModel == 5;
        // Four-byte pixels and two-channel pairs have their first byte as the most significant:
        // bytes 11 22 33 44 (hex) read as 0x11223344. Other two-byte pixels are little-endian, so
        // 11 22 reads as 0x2211.
        place.bigEndian = place.pixelBytes == 4 || (place.pixelBytes == 2 && pixel.channelCount == 2);
        for (uint32_t slot = 0; slot < 4; ++slot) {
            place.shift[slot] = pixel.shift[slot];
            // Both forms give a mask that starts at bit 0: a mask of 0xF800 with shift 11 becomes
            // 0x1F, and a field of 8 bits becomes 0xFF. The 64-bit 1 keeps a 32-bit field defined,
            // and a slot of 0 bits gets mask 0 and contributes nothing.
            place.fieldMask[slot] = masksInPlace ? pixel.mask[slot] >> pixel.shift[slot]
                                                 : static_cast<uint32_t>((1ull << pixel.bits[slot]) - 1);
        }
        return true;
    }
    return false;
}

// Copied with memcpy because pixel rows are plain bytes and a unit may start at an address that is
// not aligned for its type. The value stays in the machine's byte order.
template <typename Unit>
Unit loadUnit(const unsigned char* bytes)
{
    Unit value;
    std::memcpy(&value, bytes, sizeof(Unit));
    return value;
}

template <typename Unit>
void storeUnit(unsigned char* bytes, Unit value)
{
    std::memcpy(bytes, &value, sizeof(Unit));
}

// Builds the number by shifts, so the result does not depend on the machine's byte order. With two
// bytes and bigEndian set, index 0 is shifted by 8 and index 1 by 0.
uint32_t readPacked(const unsigned char* pixel, uint32_t bytes, bool bigEndian)
{
    uint32_t value = 0;
    for (uint32_t index = 0; index < bytes; ++index)
        value |= static_cast<uint32_t>(pixel[index]) << (8 * (bigEndian ? bytes - 1 - index : index));
    return value;
}

// Exact inverse of readPacked for the same width and order; both must change together or an
// untouched channel would move on rewriting.
void writePacked(unsigned char* pixel, uint32_t bytes, bool bigEndian, uint32_t value)
{
    for (uint32_t index = 0; index < bytes; ++index)
        pixel[index] = static_cast<unsigned char>(value >> (8 * (bigEndian ? bytes - 1 - index : index)));
}

// Returns the field as stored, not stretched to 8 bits: a 5-bit field yields at most 31.
uint32_t slotValue(uint32_t pixel, const ChannelPlace& place, uint32_t slot)
{
    return (pixel >> place.shift[slot]) & place.fieldMask[slot];
}

// The other slots of pixel kept, value placed at the channel's shift, cut to the pixel's width.
uint32_t replaceSlot(uint32_t pixel, const ChannelPlace& place, uint32_t channel, uint32_t value)
{
    // With 8-bit fields at shifts 24, 16, 8 and 0, putting 0xAA into channel 1 of 0x11223344 gives
    // 0x11AA3344. The pixel is rebuilt from its slots, so bits that belong to none of the four
    // fields come out as 0.
    uint32_t result = value << place.shift[channel];
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (slot != channel) result |= slotValue(pixel, place, slot) << place.shift[slot];
    // Four-byte pixels skip the cut because shifting a 32-bit 1 by 32 is undefined; for two bytes
    // the mask is 0xFFFF.
    return place.pixelBytes == 4 ? result : result & ((1u << (8 * place.pixelBytes)) - 1);
}

// The rows of an area of the two images, pitch apart.
struct RowWalk {
    // The side whose pixels are described by the ChannelPlace; it is read by extraction and
    // written by insertion and fill.
    unsigned char* image;
    uint64_t imagePitch;
    // The single-channel side, with its values next to each other in a row. It is null with pitch
    // 0 for a fill, so fill code must not touch it.
    unsigned char* other;
    uint64_t otherPitch;
    uint32_t width;
    uint32_t height;
};

template <typename Unit>
void extractUnits(const RowWalk& walk, const ChannelPlace& place)
{
    for (uint32_t y = 0; y < walk.height; ++y) {
        // The unit offset is added once per row; after that, steps of pixelBytes land on the same
        // channel. The 64-bit pitch keeps the row product from wrapping.
        const unsigned char* source = walk.image + y * walk.imagePitch + place.unitOffset;
        unsigned char* destination = walk.other + y * walk.otherPitch;
        for (uint32_t x = 0; x < walk.width; ++x)
            storeUnit<Unit>(destination + x * sizeof(Unit), loadUnit<Unit>(source + x * place.pixelBytes));
    }
}

template <typename Unit>
void insertUnits(const RowWalk& walk, const ChannelPlace& place)
{
    for (uint32_t y = 0; y < walk.height; ++y) {
        unsigned char* destination = walk.image + y * walk.imagePitch + place.unitOffset;
        const unsigned char* source = walk.other + y * walk.otherPitch;
        for (uint32_t x = 0; x < walk.width; ++x)
            storeUnit<Unit>(destination + x * place.pixelBytes, loadUnit<Unit>(source + x * sizeof(Unit)));
    }
}

template <typename Unit>
void fillUnits(const RowWalk& walk, const ChannelPlace& place, Unit value)
{
    for (uint32_t y = 0; y < walk.height; ++y) {
        unsigned char* row = walk.image + y * walk.imagePitch + place.unitOffset;
        for (uint32_t x = 0; x < walk.width; ++x) storeUnit<Unit>(row + x * place.pixelBytes, value);
    }
}

void extractPacked(const RowWalk& walk, const ChannelPlace& place, uint32_t channel)
{
    for (uint32_t y = 0; y < walk.height; ++y) {
        const unsigned char* source = walk.image + y * walk.imagePitch;
        unsigned char* destination = walk.other + y * walk.otherPitch;
        for (uint32_t x = 0; x < walk.width; ++x)
            destination[x] = static_cast<unsigned char>(
                slotValue(readPacked(source + x * place.pixelBytes, place.pixelBytes, place.bigEndian), place, channel));
    }
}

// Insertion (values from the other image's bytes) or fill (one value for every pixel).
void placePacked(const RowWalk& walk, const ChannelPlace& place, uint32_t channel, const unsigned char* fill)
{
    for (uint32_t y = 0; y < walk.height; ++y) {
        unsigned char* row = walk.image + y * walk.imagePitch;
        // A fill has no other image, so its row pointer is never formed.
        const unsigned char* source = fill != nullptr ? nullptr : walk.other + y * walk.otherPitch;
        for (uint32_t x = 0; x < walk.width; ++x) {
            unsigned char* pixel = row + x * place.pixelBytes;
            const uint32_t value = fill != nullptr ? *fill : source[x];
            // The pixel is read first because its channels share bytes, and writing the value
            // alone would destroy the neighbours.
            const uint32_t packed = readPacked(pixel, place.pixelBytes, place.bigEndian);
            writePacked(pixel, place.pixelBytes, place.bigEndian, replaceSlot(packed, place, channel, value));
        }
    }
}

// Unit widths of the position rules.
template <template <typename> class Operation, typename... Arguments>
void forUnitWidth(uint32_t unitBytes, Arguments&&... arguments)
{
    // The last branch takes every width other than 1 and 2; the table's unit rows use only 8, 16
    // and 32-bit channels, so it means 4 bytes.
    if (unitBytes == 1) Operation<uint8_t>::run(arguments...);
    else if (unitBytes == 2) Operation<uint16_t>::run(arguments...);
    else Operation<uint32_t>::run(arguments...);
}

// Wraps the function in a class template because a function template cannot be passed as the
// Operation parameter of forUnitWidth.
template <typename Unit>
struct ExtractUnits {
    static void run(const RowWalk& walk, const ChannelPlace& place) { extractUnits<Unit>(walk, place); }
};
template <typename Unit>
struct InsertUnits {
    static void run(const RowWalk& walk, const ChannelPlace& place) { insertUnits<Unit>(walk, place); }
};

// value x scale truncated toward zero; NaN and values beyond 64 bits give 0.
int64_t scaledFillValue(float value, double scale)
{
    const double scaled = static_cast<double>(value) * scale;
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // return. Without it the conversion below would be undefined for such values.
    if (!(scaled > -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) return 0;
    return static_cast<int64_t>(scaled);
}

// Both images hold the area's rows.
bool coversArea(const IImage& first, uint32_t firstPixelBytes, const IImage& second, uint32_t secondPixelBytes,
                uint32_t width, uint32_t height)
{
    // Each side is checked with its own pixel width, and the products are 64-bit, so a wide row of
    // 16-byte pixels cannot wrap to a small size.
    return qor_imageCoversRows(first.getSize(), 0, height, first.getPitch(), static_cast<uint64_t>(width) * firstPixelBytes) &&
           qor_imageCoversRows(second.getSize(), 0, height, second.getPitch(),
                               static_cast<uint64_t>(width) * secondPixelBytes);
}

} // namespace

// Copies the channel over the top-left area common to both images; pixels of dstImage outside it
// keep their contents. The destination's bits per pixel act as the channel width, so the caller
// selects it through the format of dstImage.
bool_t Image::getChannel(IImage* dstImage, uint32_t channel) const
{
    if (dstImage == nullptr) {
        QOR_PICTURE_WARNING(GET_CHANNEL_SIGNATURE, "%s", "dstImage is NULL");
        return 0;
    }
    PixelFormatDescriptor source;
    PixelFormatDescriptor destination;
    if (!qor_getPixelFormatDescriptor(m_format, source) ||
        !qor_getPixelFormatDescriptor(dstImage->getFormat(), destination))
        return 0;
    const uint32_t width = m_width < dstImage->getWidth() ? m_width : dstImage->getWidth();
    const uint32_t height = m_height < dstImage->getHeight() ? m_height : dstImage->getHeight();
    ChannelPlace place;
    if (width == 0 || height == 0 || !findChannelPlace(destination.bitsPerPixel, source, channel, place)) return 1;
    if (!coversArea(*this, place.pixelBytes, *dstImage, destination.bitsPerPixel / 8, width, height)) return 1;
    // The cast is needed because RowWalk serves both directions; the extraction functions only
    // read through this pointer.
    const RowWalk walk = {const_cast<unsigned char*>(m_data.getData()), m_pitch,
                          static_cast<unsigned char*>(dstImage->getData()), dstImage->getPitch(), width, height};
    if (place.packed) extractPacked(walk, place, channel);
    else forUnitWidth<ExtractUnits>(place.unitBytes, walk, place);
    return 1;
}

// Mirror of getChannel: the source's whole pixel is the channel value, and only the common
// top-left area of this image changes, with its other channels kept.
bool_t Image::setChannel(const IImage* srcImage, uint32_t channel)
{
    if (srcImage == nullptr) {
        QOR_PICTURE_WARNING(SET_CHANNEL_SIGNATURE, "%s", "srcImage is NULL");
        return 0;
    }
    PixelFormatDescriptor source;
    PixelFormatDescriptor destination;
    if (!qor_getPixelFormatDescriptor(srcImage->getFormat(), source) || !qor_getPixelFormatDescriptor(m_format, destination))
        return 0;
    const uint32_t width = m_width < srcImage->getWidth() ? m_width : srcImage->getWidth();
    const uint32_t height = m_height < srcImage->getHeight() ? m_height : srcImage->getHeight();
    ChannelPlace place;
    if (width == 0 || height == 0 || !findChannelPlace(source.bitsPerPixel, destination, channel, place)) return 1;
    if (!coversArea(*this, place.pixelBytes, *srcImage, source.bitsPerPixel / 8, width, height)) return 1;
    const RowWalk walk = {m_data.getData(), m_pitch, static_cast<unsigned char*>(srcImage->getData()),
                          srcImage->getPitch(), width, height};
    if (place.packed) placePacked(walk, place, channel, nullptr);
    else forUnitWidth<InsertUnits>(place.unitBytes, walk, place);
    return 1;
}

bool_t Image::setChannelValue(float value, uint32_t channel)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return 0;
    // The channel width of the fill follows the pixel's family.
    const uint32_t bits = descriptor.bitsPerPixel;
    // For example, 24-bit pixels are filled as 8-bit channels, 48-bit ones as 16-bit and 96-bit
    // ones as 32-bit.
    const uint32_t channelBits = bits <= 32 ? 8 : (bits <= 64 ? 16 : 32);
    ChannelPlace place;
    if (m_width == 0 || m_height == 0 || !findChannelPlace(channelBits, descriptor, channel, place)) return 1;
    if (!qor_imageCoversRows(m_data.getSize(), 0, m_height, m_pitch, static_cast<uint64_t>(m_width) * place.pixelBytes))
        return 1;
    const RowWalk walk = {m_data.getData(), m_pitch, nullptr, 0, m_width, m_height};
    if (place.packed) {
        // Truncates, so 0.5 gives 127 and 1.0 gives 255. Passing the address is what selects fill
        // mode in placePacked, even when the value is 0.
        const unsigned char q8 = static_cast<unsigned char>(scaledFillValue(value, 255.0));
        placePacked(walk, place, channel, &q8);
    } else if (place.unitBytes == 1) {
        fillUnits<uint8_t>(walk, place, static_cast<uint8_t>(scaledFillValue(value, 255.0)));
    } else if (place.unitBytes == 2) {
        fillUnits<uint16_t>(walk, place, static_cast<uint16_t>(scaledFillValue(value, 65535.0)));
    } else if (descriptor.channelType == 2) {
        // Float channels take the value's own bits, unscaled; memcpy moves them without a numeric
        // conversion.
        uint32_t bitsOfValue;
        std::memcpy(&bitsOfValue, &value, sizeof(bitsOfValue));
        fillUnits<uint32_t>(walk, place, bitsOfValue);
    } else {
        // The scale is applied in double, which holds 4294967295 exactly; in float it would round
        // up to 4294967296, and 1.0 would then become 0 in 32 bits.
        fillUnits<uint32_t>(walk, place, static_cast<uint32_t>(scaledFillValue(value, 4294967295.0)));
    }
    return 1;
}

} // namespace qor
