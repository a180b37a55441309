// Checks of an image file's bytes made before the decoder sees them. The decoder trusts what a file
// declares: it allocates the declared picture before reading it, looks colours up in palettes the
// file never filled, keeps rows a cut file never held and decodes scans through Huffman tables never
// defined. These checks compare each declaration with what the file holds, so that a damaged file is
// refused instead of becoming an image of undefined memory or an allocation far beyond its size.
#ifndef QOR_PICTURE_IMAGE_FILE_CHECK_H
#define QOR_PICTURE_IMAGE_FILE_CHECK_H

#include "qor_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qor {

// What a checked file declares: its picture size and the bytes per pixel of the decoder's widest
// pixel buffer (a 16-bit RGBA PNG decodes through 8, whatever the image keeps). decoderChannels is
// the channel count to ask the decoder for, 0 for the file's own: a PIC file is asked for the RGBA
// it decodes through, since asked for any other count the decoder converts the null buffer that
// pixels it cannot read leave it with, and reads address 0.
struct ImageFileDeclaration {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t decoderBytesPerPixel = 0;
    uint32_t decoderChannels = 0;
};

// True, with the declaration filled, when the decoder may be given the file: the format the
// decoder would take it for (found the way the decoder finds it) holds everything it declares.
// False for a damaged file and for one no decoder recognises.
bool_t checkImageFileBeforeDecoding(const unsigned char* bytes, size_t size, ImageFileDeclaration& declaration);

// The file bytes read with their bounds: a read outside them is the caller's to prevent with has().
struct ImageFileBytes {
    const unsigned char* m_bytes;
    size_t m_size;

    bool_t has(uint64_t offset, uint64_t count) const { return offset <= m_size && count <= m_size - offset; }
    bool_t startsWith(const char* magic) const
    {
        const size_t length = std::strlen(magic);
        return has(0, length) && std::memcmp(m_bytes, magic, length) == 0;
    }
    uint32_t le16(size_t at) const { return m_bytes[at] | m_bytes[at + 1] << 8; }
    uint32_t le32(size_t at) const { return le16(at) | le16(at + 2) << 16; }
    uint32_t be16(size_t at) const { return m_bytes[at] << 8 | m_bytes[at + 1]; }
    uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
};

// Fills the declaration; false when the image or the decoder's pixel buffer would pass the image
// size cap. Each format declares before it walks the data, so an oversized claim costs nothing.
bool_t declarePicture(ImageFileDeclaration& declaration, uint32_t width, uint32_t height,
                      uint32_t decoderBytesPerPixel);

// True when decodedBytes stays within what compressed data of compressedBytes can expand to (the
// ratio the compressed objects' documents are held to).
bool_t isWithinExpansionLimit(uint64_t decodedBytes, uint64_t compressedBytes);

// Bytes of an image a document may make for each byte behind them (its file, or the document):
// 4,096 pixels of 8-bit RGBA in rows without padding, the expansion compressed data is held to,
// counted in what is made, so that wider pixels and rows padded past their pixels count their own
// bytes.
constexpr uint64_t QOR_MAX_IMAGE_BYTES_PER_BACKING_BYTE = 4 * 4096;

// True when an image of imageBytes (every plane's rows at their pitch) can be made of backingBytes.
bool_t isImageBacked(uint64_t imageBytes, uint64_t backingBytes);

// One check per file family behind the entry point. owns<Family>File tells whether the decoder
// takes the bytes for that format (its own signature test); check<Family>File is given only bytes
// its family owns.
#define QOR_IMAGE_FILE_FAMILIES(X) X(Png) X(Bmp) X(Jpeg) X(Pnm) X(Hdr) X(Tga)
#define QOR_DECLARE_IMAGE_FILE_FAMILY(Family) \
    bool_t owns##Family##File(const ImageFileBytes& file); \
    bool_t check##Family##File(const ImageFileBytes& file, ImageFileDeclaration& declaration);
QOR_IMAGE_FILE_FAMILIES(QOR_DECLARE_IMAGE_FILE_FAMILY)
#undef QOR_DECLARE_IMAGE_FILE_FAMILY

} // namespace qor

#endif
