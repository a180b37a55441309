// Radiance HDR files before decoding. The decoder reads flat pixels with a block copy whose failure
// it ignores (a cut file leaves pixels as the allocator gave them), and in run-length scanlines
// takes a count of 0 past the end of the file as a literal of no bytes, forever. The scanlines are
// walked as the decoder walks them and must lie in the file, every count advancing.
#include "qor_imageFileCheck.h"

#include <stb/stb_image.h>

#include <cstring>

namespace qor {

namespace {

const uint32_t HDR_CHANNELS = 3;
const uint32_t HDR_PIXEL_BYTES = 4; // shared exponent RGBE
// Widths the decoder reads as flat pixels, whatever the scanline headers say.
bool_t isFlatWidth(uint32_t width) { return width < 8 || width >= 32768; }

// Past the end of the line that starts at `at` (its '\n'), or the end of the file.
size_t pastLine(const ImageFileBytes& file, size_t at)
{
    const void* end = at < file.m_size ? std::memchr(file.m_bytes + at, '\n', file.m_size - at) : nullptr;
    return end == nullptr ? file.m_size : static_cast<const unsigned char*>(end) - file.m_bytes + 1;
}

// The identification line, the header lines up to an empty one, the size line.
size_t pixelStart(const ImageFileBytes& file)
{
    size_t at = pastLine(file, 0);
    while (at < file.m_size && file.m_bytes[at] != '\n') at = pastLine(file, at);
    return pastLine(file, at < file.m_size ? at + 1 : at);
}

// One channel of a run-length scanline: runs (count above 128, one value) and literals.
bool_t skipScanlineChannel(const ImageFileBytes& file, uint64_t& at, uint32_t width)
{
    for (uint32_t filled = 0; filled < width;) {
        if (!file.has(at, 1)) return 0;
        uint32_t count = file.m_bytes[at++];
        const bool_t run = count > 128;
        if (run) count -= 128;
        if (count == 0 || count > width - filled || !file.has(at, run ? 1 : count)) return 0;
        at += run ? 1 : count;
        filled += count;
    }
    return 1;
}

} // namespace

bool_t ownsHdrFile(const ImageFileBytes& file)
{
    return file.startsWith("#?RADIANCE\n") || file.startsWith("#?RGBE\n");
}

bool_t checkHdrFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(file.m_bytes, static_cast<int>(file.m_size), &width, &height, &channels) || width <= 0 ||
        height <= 0 ||
        !declarePicture(declaration, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                        HDR_CHANNELS * (sizeof(float) + 1)))
        return 0;
    const uint64_t pixels = uint64_t(width) * height;
    uint64_t at = pixelStart(file);
    if (isFlatWidth(declaration.width)) return file.has(at, pixels * HDR_PIXEL_BYTES);
    for (uint32_t row = 0; row < declaration.height; ++row) {
        if (!file.has(at, 4)) return 0;
        const unsigned char* header = file.m_bytes + at;
        // A scanline without the run-length mark turns the rest of the picture, from its second
        // pixel on, into flat pixels.
        if (header[0] != 2 || header[1] != 2 || (header[2] & 0x80) != 0)
            return file.has(at + HDR_PIXEL_BYTES, (pixels - 1) * HDR_PIXEL_BYTES);
        if ((uint32_t(header[2]) << 8 | header[3]) != declaration.width) return 0;
        at += 4;
        for (uint32_t channel = 0; channel < HDR_PIXEL_BYTES; ++channel)
            if (!skipScanlineChannel(file, at, declaration.width)) return 0;
    }
    return 1;
}

} // namespace qor
