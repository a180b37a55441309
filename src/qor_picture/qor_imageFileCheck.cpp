#include "qor_imageFileCheck.h"

#include "qor_compression.h"
#include "qor_image.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace qor {

namespace {

// At most ratio bytes made of each byte behind them. Divides instead of multiplying, so no product
// can overflow.
bool_t isWithinRatio(uint64_t madeBytes, uint64_t backingBytes, uint64_t ratio)
{
    return madeBytes == 0 || (madeBytes - 1) / ratio < backingBytes;
}

} // namespace

bool_t isWithinExpansionLimit(uint64_t decodedBytes, uint64_t compressedBytes)
{
    return isWithinRatio(decodedBytes, compressedBytes, QOR_MAX_DECOMPRESS_RATIO);
}

bool_t isImageBacked(uint64_t imageBytes, uint64_t backingBytes)
{
    return isWithinRatio(imageBytes, backingBytes, QOR_MAX_IMAGE_BYTES_PER_BACKING_BYTE);
}

bool_t declarePicture(ImageFileDeclaration& declaration, uint32_t width, uint32_t height,
                      uint32_t decoderBytesPerPixel)
{
    declaration.width = width;
    declaration.height = height;
    declaration.decoderBytesPerPixel = decoderBytesPerPixel;
    // The image keeps at most 4 bytes per pixel in rows padded to 16 bytes.
    const uint64_t pixels = uint64_t(width) * height;
    return pixels != 0 && pixels * 4 + 16ull * height <= PICTURE_MAX_BYTE_SIZE &&
           pixels * decoderBytesPerPixel <= PICTURE_MAX_BYTE_SIZE;
}

namespace {

bool_t ownsGifFile(const ImageFileBytes& file)
{
    return file.startsWith("GIF8") && file.has(4, 2) && (file.m_bytes[4] == '7' || file.m_bytes[4] == '9') &&
           file.m_bytes[5] == 'a';
}
bool_t ownsPsdFile(const ImageFileBytes& file) { return file.startsWith("8BPS"); }
bool_t ownsPicFile(const ImageFileBytes& file)
{
    return file.startsWith("\x53\x80\xF6\x34") && file.has(88, 4) && std::memcmp(file.m_bytes + 88, "PICT", 4) == 0;
}
// The formats checked by their header alone (GIF, PSD, PIC): the decoder's size figures, held to
// the expansion limit (their pixels are run-length or LZW coded).
bool_t checkOtherImageFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    int width = 0, height = 0, channels = 0;
    const int length = static_cast<int>(file.m_size);
    if (!stbi_info_from_memory(file.m_bytes, length, &width, &height, &channels) || width <= 0 || height <= 0 ||
        channels <= 0)
        return 0;
    const uint32_t channelBytes = stbi_is_16_bit_from_memory(file.m_bytes, length) ? 2 : 1;
    return declarePicture(declaration, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                          static_cast<uint32_t>(channels) * channelBytes) &&
           isWithinExpansionLimit(uint64_t(declaration.width) * declaration.height * declaration.decoderBytesPerPixel,
                                  file.m_size);
}

bool_t checkPicFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    if (!checkOtherImageFile(file, declaration)) return 0;
    declaration.decoderChannels = 4;
    return 1;
}

struct ImageFileFormat {
    bool_t (*owns)(const ImageFileBytes& file);
    bool_t (*check)(const ImageFileBytes& file, ImageFileDeclaration& declaration);
};

// In the decoder's order of recognition: the first format whose test passes is the one it decodes.
const ImageFileFormat IMAGE_FILE_FORMATS[] = {
    {ownsPngFile, checkPngFile},        {ownsBmpFile, checkBmpFile},        {ownsGifFile, checkOtherImageFile},
    {ownsPsdFile, checkOtherImageFile}, {ownsPicFile, checkPicFile}, {ownsJpegFile, checkJpegFile},
    {ownsPnmFile, checkPnmFile}, {ownsHdrFile, checkHdrFile}, {ownsTgaFile, checkTgaFile},
};

} // namespace

bool_t checkImageFileBeforeDecoding(const unsigned char* bytes, size_t size, ImageFileDeclaration& declaration)
{
    declaration = ImageFileDeclaration();
    // The decoder takes a signed 32-bit length.
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return 0;
    const ImageFileBytes file = {bytes, size};
    for (const ImageFileFormat& format : IMAGE_FILE_FORMATS)
        if (format.owns(file)) return format.check(file, declaration);
    return 0;
}

} // namespace qor
