// PNG files before decoding: every chunk within the file, the CRCs of the critical chunks, the
// header's colour type against its bit depth, the palette against the bit depth, the zlib stream
// inflated once (it must hold the declared rows and not much more) and, for palette images, every
// index against the palette (the decoder looks indices up in a palette array it never cleared).
#include "qor_imageFileCheck.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace qor {

namespace {

const unsigned char PNG_SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
const size_t PNG_MAX_DIMENSION = size_t(1) << 24; // the decoder's own limit
const size_t PNG_INFLATE_BLOCK = 65536;

constexpr uint32_t chunkType(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

// Critical chunks have an upper-case first letter (bit 5 of the first byte clear).
bool_t isCriticalChunk(uint32_t type) { return (type & (1u << 29)) == 0; }

// The passes of an image: one, or the seven of Adam7 interlacing (empty passes are skipped).
struct PngPass {
    uint32_t width, height;
};
int pngPasses(uint32_t width, uint32_t height, bool_t interlaced, PngPass (&passes)[7])
{
    if (!interlaced) {
        passes[0] = {width, height};
        return 1;
    }
    static const uint32_t X_ORIGIN[] = {0, 4, 0, 2, 0, 1, 0}, Y_ORIGIN[] = {0, 0, 4, 0, 2, 0, 1};
    static const uint32_t X_SPACING[] = {8, 8, 4, 4, 2, 2, 1}, Y_SPACING[] = {8, 8, 8, 4, 4, 2, 2};
    int count = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const auto samples = [](uint32_t size, uint32_t origin, uint32_t spacing) {
            return size > origin ? (size - origin + spacing - 1) / spacing : 0;
        };
        const uint32_t passWidth = samples(width, X_ORIGIN[pass], X_SPACING[pass]);
        const uint32_t passHeight = samples(height, Y_ORIGIN[pass], Y_SPACING[pass]);
        if (passWidth != 0 && passHeight != 0) passes[count++] = {passWidth, passHeight};
    }
    return count;
}

struct PngHeader {
    uint32_t width = 0, height = 0;
    uint32_t depth = 0, colorType = 0;
    bool_t interlaced = 0;
    uint32_t samplesPerPixel() const { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }
    uint64_t rowBytes(uint32_t passWidth) const { return (uint64_t(passWidth) * samplesPerPixel() * depth + 7) / 8; }
};

// The colour types and the bit depths each allows.
bool_t isValidPngHeader(const PngHeader& header)
{
    const uint32_t depth = header.depth;
    switch (header.colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return 0;
    }
}

// Follows the inflated rows of a palette image, undoes each row's filter and checks every index
// against the palette. Bytes past the last row are not looked at.
class PaletteIndexCheck {
public:
    PaletteIndexCheck(const PngHeader& header, uint32_t paletteEntries)
        : m_header(header), m_paletteEntries(paletteEntries), m_indicesPerByte(8 / header.depth),
          m_passCount(pngPasses(header.width, header.height, header.interlaced, m_passes))
    {
        // Per byte value: whether one of its indices is past the palette.
        for (unsigned int value = 0; value < 256; ++value)
            for (uint32_t index = 0; index < m_indicesPerByte; ++index)
                if (indexAt(static_cast<unsigned char>(value), index) >= paletteEntries) m_outside[value] = 1;
        startPass(0);
    }

    // False at a row with an unknown filter or an index past the palette.
    bool_t consume(const unsigned char* bytes, size_t count)
    {
        while (count > 0 && m_pass < m_passCount) {
            if (m_filter < 0) {
                m_filter = *bytes++;
                --count;
                if (m_filter > 4) return 0;
                continue;
            }
            const size_t taken = count < m_row.size() - m_filled ? count : m_row.size() - m_filled;
            std::memcpy(m_row.data() + m_filled, bytes, taken);
            m_filled += taken;
            bytes += taken;
            count -= taken;
            if (m_filled == m_row.size() && !finishRow()) return 0;
        }
        return 1;
    }

private:
    unsigned int indexAt(unsigned char value, uint32_t index) const
    {
        const uint32_t depth = m_header.depth;
        return (value >> (8 - depth * (index + 1))) & ((1u << depth) - 1);
    }

    void startPass(int pass)
    {
        m_pass = pass;
        m_rowInPass = 0;
        m_filter = -1;
        m_filled = 0;
        if (pass >= m_passCount) return;
        const size_t rowBytes = static_cast<size_t>(m_header.rowBytes(m_passes[pass].width));
        m_row.assign(rowBytes, 0);
        m_prior.assign(rowBytes, 0); // the row above the first is zero
    }

    // Filters work on bytes with a left neighbour one byte back (at most 8 bits per pixel here);
    // the first byte has a zero left neighbour.
    void unfilterRow()
    {
        unsigned char* row = m_row.data();
        const unsigned char* up = m_prior.data();
        const size_t size = m_row.size();
        switch (m_filter) {
        case 1:
            for (size_t at = 1; at < size; ++at) row[at] = static_cast<unsigned char>(row[at] + row[at - 1]);
            break;
        case 2:
            for (size_t at = 0; at < size; ++at) row[at] = static_cast<unsigned char>(row[at] + up[at]);
            break;
        case 3:
            row[0] = static_cast<unsigned char>(row[0] + up[0] / 2);
            for (size_t at = 1; at < size; ++at)
                row[at] = static_cast<unsigned char>(row[at] + (row[at - 1] + up[at]) / 2);
            break;
        case 4:
            row[0] = static_cast<unsigned char>(row[0] + up[0]);
            for (size_t at = 1; at < size; ++at) {
                const int left = row[at - 1], above = up[at], aboveLeft = up[at - 1];
                const int estimate = left + above - aboveLeft;
                const int toLeft = std::abs(estimate - left), toAbove = std::abs(estimate - above);
                const int toAboveLeft = std::abs(estimate - aboveLeft);
                const int predicted =
                    toLeft <= toAbove && toLeft <= toAboveLeft ? left : toAbove <= toAboveLeft ? above : aboveLeft;
                row[at] = static_cast<unsigned char>(row[at] + predicted);
            }
            break;
        default: break;
        }
    }

    bool_t finishRow()
    {
        unfilterRow();
        const uint32_t width = m_passes[m_pass].width;
        const uint32_t fullBytes = width / m_indicesPerByte;
        for (uint32_t at = 0; at < fullBytes; ++at)
            if (m_outside[m_row[at]]) return 0;
        for (uint32_t index = 0; index < width % m_indicesPerByte; ++index)
            if (indexAt(m_row[fullBytes], index) >= m_paletteEntries) return 0;
        m_row.swap(m_prior);
        m_filter = -1;
        m_filled = 0;
        if (++m_rowInPass == m_passes[m_pass].height) startPass(m_pass + 1);
        return 1;
    }

    const PngHeader m_header;
    const uint32_t m_paletteEntries;
    const uint32_t m_indicesPerByte;
    bool_t m_outside[256] = {};
    PngPass m_passes[7];
    const int m_passCount;
    int m_pass = 0;
    uint32_t m_rowInPass = 0;
    int m_filter = -1;
    size_t m_filled = 0;
    std::vector<unsigned char> m_row, m_prior;
};

struct PngChunks {
    PngHeader header;
    bool_t headerSeen = 0;
    bool_t transparency = 0;
    bool_t headerlessStream = 0; // the CgBI variant: raw deflate without the zlib wrapper
    uint32_t paletteEntries = 0;
    std::vector<ImageFileBytes> imageData;
    uint64_t imageDataBytes = 0;
};

// Walks the chunks up to IEND; false at a chunk that leaves the file, a bad CRC of a critical
// chunk, or a header or palette the decoder would misread.
bool_t readPngChunks(const ImageFileBytes& file, PngChunks& chunks)
{
    size_t at = sizeof(PNG_SIGNATURE);
    for (;;) {
        if (!file.has(at, 8)) return 0;
        const uint32_t length = file.be32(at);
        const uint32_t type = file.be32(at + 4);
        const size_t body = at + 8;
        if (!file.has(body, uint64_t(length) + 4)) return 0;
        if (isCriticalChunk(type) &&
            crc32(0, file.m_bytes + at + 4, length + 4) != file.be32(body + length))
            return 0;
        at = body + length + 4;
        if (type == chunkType("CgBI")) {
            chunks.headerlessStream = 1;
            continue;
        }
        if (type == chunkType("IHDR")) {
            if (chunks.headerSeen || length != 13) return 0;
            PngHeader& header = chunks.header;
            header.width = file.be32(body);
            header.height = file.be32(body + 4);
            header.depth = file.m_bytes[body + 8];
            header.colorType = file.m_bytes[body + 9];
            header.interlaced = file.m_bytes[body + 12];
            if (header.width == 0 || header.height == 0 || header.width > PNG_MAX_DIMENSION ||
                header.height > PNG_MAX_DIMENSION || !isValidPngHeader(header) || file.m_bytes[body + 10] != 0 ||
                file.m_bytes[body + 11] != 0 || file.m_bytes[body + 12] > 1)
                return 0;
            chunks.headerSeen = 1;
            continue;
        }
        if (!chunks.headerSeen) return 0;
        if (type == chunkType("IEND")) return 1;
        if (type == chunkType("PLTE")) {
            if (length % 3 != 0 || length > 256 * 3) return 0;
            chunks.paletteEntries = length / 3;
            // A palette image's indices of its bit depth reach every entry and no more.
            if (chunks.header.colorType == 3 &&
                (chunks.paletteEntries == 0 || chunks.paletteEntries > (1u << chunks.header.depth)))
                return 0;
        } else if (type == chunkType("tRNS")) {
            chunks.transparency = 1;
        } else if (type == chunkType("IDAT")) {
            chunks.imageData.push_back({file.m_bytes + body, length});
            chunks.imageDataBytes += length;
        } else if (isCriticalChunk(type)) {
            return 0;
        }
    }
}

// Inflates the image data once, in blocks, into the palette check when there is one. The stream
// must end and hold at least rawBytes; the decoder keeps bytes past the rows too, so they are
// allowed up to one more image and a block.
bool_t inflatePngData(const PngChunks& chunks, uint64_t rawBytes, PaletteIndexCheck* indices)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit2(&stream, chunks.headerlessStream ? -MAX_WBITS : MAX_WBITS) != Z_OK) return 0;
    std::vector<unsigned char> block(PNG_INFLATE_BLOCK);
    uint64_t inflated = 0;
    int status = Z_OK;
    bool_t sound = 1;
    for (size_t chunk = 0; sound && status != Z_STREAM_END && chunk < chunks.imageData.size(); ++chunk) {
        stream.next_in = const_cast<unsigned char*>(chunks.imageData[chunk].m_bytes);
        stream.avail_in = static_cast<uInt>(chunks.imageData[chunk].m_size);
        // A full block may have more behind it; otherwise this chunk is used up (Z_BUF_ERROR too).
        do {
            stream.next_out = block.data();
            stream.avail_out = static_cast<uInt>(block.size());
            status = inflate(&stream, Z_NO_FLUSH);
            const size_t produced = block.size() - stream.avail_out;
            inflated += produced;
            sound = (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) &&
                    inflated <= 2 * rawBytes + PNG_INFLATE_BLOCK &&
                    (indices == nullptr || indices->consume(block.data(), produced));
        } while (sound && status == Z_OK && stream.avail_out == 0);
    }
    inflateEnd(&stream);
    return sound && status == Z_STREAM_END && inflated >= rawBytes;
}

} // namespace

bool_t ownsPngFile(const ImageFileBytes& file)
{
    return file.has(0, sizeof(PNG_SIGNATURE)) && std::memcmp(file.m_bytes, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0;
}

bool_t checkPngFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    PngChunks chunks;
    if (!readPngChunks(file, chunks) || chunks.imageData.empty()) return 0;
    const PngHeader& header = chunks.header;
    const bool_t palette = header.colorType == 3;
    if (palette && chunks.paletteEntries == 0) return 0;

    PngPass passes[7];
    const int passCount = pngPasses(header.width, header.height, header.interlaced, passes);
    uint64_t rawBytes = 0;
    for (int pass = 0; pass < passCount; ++pass)
        rawBytes += (1 + header.rowBytes(passes[pass].width)) * passes[pass].height;
    // Palette images expand to RGB or RGBA; a transparent colour adds an alpha channel.
    const uint32_t channels = (palette ? 3 : header.samplesPerPixel()) + (chunks.transparency ? 1 : 0);
    const uint32_t channelBytes = header.depth == 16 ? 2 : 1;
    if (!declarePicture(declaration, header.width, header.height, (channels > 4 ? 4 : channels) * channelBytes) ||
        !isWithinExpansionLimit(rawBytes, chunks.imageDataBytes))
        return 0;

    // With an entry for every index of the bit depth no index can miss.
    if (!palette || chunks.paletteEntries == (1u << header.depth)) return inflatePngData(chunks, rawBytes, nullptr);
    PaletteIndexCheck indices(header, chunks.paletteEntries);
    return inflatePngData(chunks, rawBytes, &indices);
}

} // namespace qor
