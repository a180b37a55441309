// BMP files before decoding. The decoder reads uncompressed rows only, past the end of a file as
// zeros, and takes the palette size from the pixel offset (a negative size from a small offset
// passes its test), then looks every index up in a palette array it never cleared: the header, the
// palette and every row must lie in the file and every index must name an entry it read.
#include "qor_imageFileCheck.h"

#include <climits>

namespace qor {

namespace {

const size_t BMP_FILE_HEADER_SIZE = 14;
const uint32_t BMP_MAX_DIMENSION = uint32_t(1) << 24; // the decoder's own limit

bool_t isKnownInfoHeaderSize(uint32_t size)
{
    return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

struct BmpLayout {
    int32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    uint32_t width = 0, height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
};

bool_t readBmpLayout(const ImageFileBytes& file, BmpLayout& layout)
{
    layout.pixelOffset = static_cast<int32_t>(file.le32(10));
    layout.infoSize = file.le32(14);
    if (!file.has(BMP_FILE_HEADER_SIZE, layout.infoSize)) return 0;
    uint32_t planes = 0;
    int64_t height = 0;
    if (layout.infoSize == 12) {
        layout.width = file.le16(18);
        height = file.le16(20);
        planes = file.le16(22);
        layout.bitsPerPixel = file.le16(24);
    } else {
        const int32_t width = static_cast<int32_t>(file.le32(18));
        if (width <= 0) return 0;
        layout.width = static_cast<uint32_t>(width);
        height = static_cast<int32_t>(file.le32(22)); // negative: rows stored top down
        if (height < 0) height = -height;
        planes = file.le16(26);
        layout.bitsPerPixel = file.le16(28);
        layout.compression = file.le32(30);
    }
    if (height == 0 || height > BMP_MAX_DIMENSION) return 0;
    layout.height = static_cast<uint32_t>(height);
    const uint32_t bits = layout.bitsPerPixel;
    // Only plain rows (0) and bit fields (3) are decoded; the decoder lets negative codes through.
    return planes == 1 && layout.pixelOffset > 0 && layout.width != 0 && layout.width <= BMP_MAX_DIMENSION &&
           (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
           (layout.compression == 0 || layout.compression == 3);
}

// Every index of every row below the palette size (rows are padded to 4 bytes).
bool_t areIndicesInPalette(const ImageFileBytes& file, const BmpLayout& layout, uint64_t rowStride, int paletteEntries)
{
    const uint32_t bits = layout.bitsPerPixel;
    if (paletteEntries >= (1 << bits)) return 1;
    const uint32_t perByte = 8 / bits;
    const unsigned int mask = (1u << bits) - 1;
    for (uint32_t row = 0; row < layout.height; ++row) {
        const unsigned char* pixels = file.m_bytes + layout.pixelOffset + row * rowStride;
        for (uint32_t pixel = 0; pixel < layout.width; ++pixel) {
            const unsigned int shift = 8 - bits * (pixel % perByte + 1);
            if (static_cast<int>((pixels[pixel / perByte] >> shift) & mask) >= paletteEntries) return 0;
        }
    }
    return 1;
}

} // namespace

bool_t ownsBmpFile(const ImageFileBytes& file)
{
    return file.has(0, 18) && file.m_bytes[0] == 'B' && file.m_bytes[1] == 'M' && isKnownInfoHeaderSize(file.le32(14));
}

bool_t checkBmpFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    BmpLayout layout;
    if (!readBmpLayout(file, layout)) return 0;
    const uint64_t rowStride = (uint64_t(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    const uint64_t lastRowBytes = (uint64_t(layout.width) * layout.bitsPerPixel + 7) / 8;
    if (!declarePicture(declaration, layout.width, layout.height, 4) ||
        !file.has(static_cast<uint64_t>(layout.pixelOffset), rowStride * (layout.height - 1) + lastRowBytes))
        return 0;
    if (layout.bitsPerPixel >= 16) return 1;

    // The decoder's palette size: what lies between the headers and the pixels (OS/2 headers
    // with its own arithmetic), entries of 3 or 4 bytes.
    const int offset = layout.pixelOffset;
    const int infoSize = static_cast<int>(layout.infoSize);
    const int entrySize = infoSize == 12 ? 3 : 4;
    const int paletteEntries = infoSize == 12 ? (offset - static_cast<int>(BMP_FILE_HEADER_SIZE) - 24) / 3
                                              : (offset - static_cast<int>(BMP_FILE_HEADER_SIZE) - infoSize) / 4;
    if (paletteEntries < 1 || paletteEntries > 256 ||
        !file.has(BMP_FILE_HEADER_SIZE + layout.infoSize, uint64_t(paletteEntries) * entrySize))
        return 0;
    return areIndicesInPalette(file, layout, rowStride, paletteEntries);
}

} // namespace qor
