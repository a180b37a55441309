// TGA files before decoding. The decoder allocates the declared picture first and copies plain rows
// only when the whole row is there (a cut file leaves the rest of the buffer as it was); run-length
// packets past the end decode as zeros. Colour map and pixels must lie in the file, with the same
// positions the decoder reads them from, and run-length data must cover every pixel.
#include "qor_imageFileCheck.h"

namespace qor {

namespace {

const size_t TGA_HEADER_SIZE = 18;

bool_t isTgaPixelSize(uint32_t bits) { return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// Channels the decoder makes of pixels (or colour-map entries) of this many bits.
uint32_t tgaChannels(uint32_t bits, bool_t grey)
{
    return bits == 8 ? 1 : bits == 16 && grey ? 2 : bits <= 16 ? 3 : bits / 8;
}

struct TgaHeader {
    uint32_t idLength, colorMapType, imageType;
    uint32_t colorMapStart, colorMapLength, colorMapBits;
    uint32_t width, height, bitsPerPixel;

    explicit TgaHeader(const ImageFileBytes& file)
        : idLength(file.m_bytes[0]), colorMapType(file.m_bytes[1]), imageType(file.m_bytes[2]),
          colorMapStart(file.le16(3)), colorMapLength(file.le16(5)), colorMapBits(file.m_bytes[7]),
          width(file.le16(12)), height(file.le16(14)), bitsPerPixel(file.m_bytes[16])
    {
    }
    bool_t indexed() const { return colorMapType == 1; }
    bool_t runLength() const { return imageType >= 8; }
};

// Run-length packets from `at` until they cover `pixels` pixels, each within the file.
bool_t runLengthCoversPixels(const ImageFileBytes& file, uint64_t at, uint64_t pixels, uint32_t pixelBytes)
{
    for (uint64_t covered = 0; covered < pixels;) {
        if (!file.has(at, 1)) return 0;
        const uint32_t packet = file.m_bytes[at++];
        const uint32_t count = 1 + (packet & 127);
        const uint64_t bytes = packet & 128 ? pixelBytes : uint64_t(count) * pixelBytes;
        if (!file.has(at, bytes)) return 0;
        at += bytes;
        covered += count;
    }
    return 1;
}

} // namespace

// The decoder's own test, taken last because so little of it is a signature.
bool_t ownsTgaFile(const ImageFileBytes& file)
{
    if (!file.has(0, TGA_HEADER_SIZE)) return 0;
    const TgaHeader header(file);
    if (header.colorMapType > 1 || header.width == 0 || header.height == 0 || !isTgaPixelSize(header.bitsPerPixel))
        return 0;
    if (header.indexed())
        return (header.imageType == 1 || header.imageType == 9) && isTgaPixelSize(header.colorMapBits) &&
               (header.bitsPerPixel == 8 || header.bitsPerPixel == 16);
    return header.imageType == 2 || header.imageType == 3 || header.imageType == 10 || header.imageType == 11;
}

bool_t checkTgaFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    const TgaHeader header(file);
    const bool_t grey = (header.imageType & 7) == 3;
    const uint32_t channels =
        header.indexed() ? tgaChannels(header.colorMapBits, 0) : tgaChannels(header.bitsPerPixel, grey);
    const uint64_t pixels = uint64_t(header.width) * header.height;
    if (!declarePicture(declaration, header.width, header.height, channels) ||
        (header.runLength() && !isWithinExpansionLimit(pixels * channels, file.m_size)))
        return 0;

    // The decoder skips the identification field, and for colour-mapped images the map's first
    // index as a byte count, then reads the map (15 and 16-bit entries as 2 bytes).
    uint64_t at = TGA_HEADER_SIZE + header.idLength;
    if (header.indexed()) {
        if (header.colorMapLength == 0) return 0;
        const uint32_t entryBytes = header.colorMapBits <= 16 && channels == 3 ? 2 : channels;
        at += header.colorMapStart;
        if (!file.has(at, uint64_t(header.colorMapLength) * entryBytes)) return 0;
        at += uint64_t(header.colorMapLength) * entryBytes;
    }
    const uint32_t pixelBytes = (header.bitsPerPixel + 7) / 8;
    if (header.runLength()) return runLengthCoversPixels(file, at, pixels, pixelBytes);
    return file.has(at, pixels * pixelBytes);
}

} // namespace qor
