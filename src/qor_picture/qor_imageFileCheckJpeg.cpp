// JPEG files before decoding. The decoder keeps its Huffman and quantisation tables and its sample
// planes in memory it never cleared: a scan through a table no segment defined branches on that
// memory, and a component no scan fills is left as it was. It also decodes a cut scan as zeros, so
// a few hundred bytes can declare a picture of gigabytes. The segments are walked as the decoder
// walks them; every scan must name only defined tables, every component must be filled by a scan
// that reaches its last block (with restart intervals the decoder ends a scan quietly at the first
// interval not closed by a restart marker), and the declared picture must stay within the
// expansion limit over the file.
#include "qor_imageFileCheck.h"

#include <algorithm>
#include <cstring>

namespace qor {

namespace {

const int NO_MARKER = -1;
const int MARKER_START_OF_IMAGE = 0xD8;
const int MARKER_END_OF_IMAGE = 0xD9;
const int MARKER_START_OF_SCAN = 0xDA;
const int MARKER_NUMBER_OF_LINES = 0xDC;
const int MARKER_RESTART_INTERVAL = 0xDD;
const int MARKER_QUANTISATION_TABLES = 0xDB;
const int MARKER_HUFFMAN_TABLES = 0xC4;
const int MARKER_PROGRESSIVE_FRAME = 0xC2;
const int MAX_COMPONENTS = 4;
const int MAX_TABLES = 4;

bool_t isFrameMarker(int marker) { return marker == 0xC0 || marker == 0xC1 || marker == MARKER_PROGRESSIVE_FRAME; }
bool_t isRestartMarker(int marker) { return marker >= 0xD0 && marker <= 0xD7; }

struct JpegComponent {
    int id = -1;
    uint32_t horizontalSampling = 1, verticalSampling = 1;
    int quantisationTable = 0;
    bool_t filled = 0;
};

class JpegWalk {
public:
    explicit JpegWalk(const ImageFileBytes& file) : m_file(file) {}

    bool_t walk(ImageFileDeclaration& declaration);

private:
    // The decoder's marker reading: 0xFF, any fill bytes 0xFF, the code; anything else is none.
    int nextMarker()
    {
        if (!m_file.has(m_at, 1) || m_file.m_bytes[m_at] != 0xFF) {
            if (m_file.has(m_at, 1)) ++m_at;
            return NO_MARKER;
        }
        while (m_file.has(m_at, 1) && m_file.m_bytes[m_at] == 0xFF) ++m_at;
        return m_file.has(m_at, 1) ? m_file.m_bytes[m_at++] : NO_MARKER;
    }
    bool_t has(uint64_t count) const { return m_file.has(m_at, count); }
    uint32_t byte() { return m_file.m_bytes[m_at++]; }
    uint32_t be16()
    {
        const uint32_t value = m_file.be16(m_at);
        m_at += 2;
        return value;
    }

    bool_t readSegment(int marker);
    template <typename ReadTable>
    bool_t readTableSegment(ReadTable readTable);
    uint32_t readQuantisationTable();
    uint32_t readHuffmanTable();
    bool_t readFrame(int marker, ImageFileDeclaration& declaration);
    bool_t readScan();
    uint64_t scanUnits(int count, const JpegComponent* const* named) const;
    bool_t skipEntropyCodedData(uint64_t& restartMarkers);

    const ImageFileBytes& m_file;
    size_t m_at = 0;
    bool_t m_progressive = 0;
    uint32_t m_width = 0, m_height = 0;
    uint32_t m_restartInterval = 0;
    uint32_t m_maxHorizontalSampling = 1, m_maxVerticalSampling = 1;
    int m_componentCount = 0;
    JpegComponent m_components[MAX_COMPONENTS];
    bool_t m_quantisationDefined[MAX_TABLES] = {};
    bool_t m_huffmanDefined[2][MAX_TABLES] = {}; // [0] DC, [1] AC
};

// The segments the decoder takes outside a frame header and a scan; false for any other marker.
bool_t JpegWalk::readSegment(int marker)
{
    if (marker == MARKER_QUANTISATION_TABLES) return readTableSegment([this] { return readQuantisationTable(); });
    if (marker == MARKER_HUFFMAN_TABLES) return readTableSegment([this] { return readHuffmanTable(); });
    if (marker == MARKER_RESTART_INTERVAL) {
        if (!has(4) || be16() != 4) return 0;
        m_restartInterval = be16();
        return 1;
    }
    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE) {
        if (!has(2)) return 0;
        const uint32_t length = be16();
        if (length < 2 || !has(length - 2)) return 0;
        m_at += length - 2;
        return 1;
    }
    return 0;
}

// A segment of tables, each read by readTable (its length in bytes, or 0 when it is damaged); the
// tables must fill the segment exactly, as the decoder requires.
template <typename ReadTable>
bool_t JpegWalk::readTableSegment(ReadTable readTable)
{
    if (!has(2)) return 0;
    int remaining = static_cast<int>(be16()) - 2;
    while (remaining > 0) {
        const uint32_t length = readTable();
        if (length == 0) return 0;
        remaining -= static_cast<int>(length);
    }
    return remaining == 0;
}

uint32_t JpegWalk::readQuantisationTable()
{
    if (!has(1)) return 0;
    const uint32_t precisionAndTable = byte();
    const uint32_t entryBytes = (precisionAndTable >> 4) + 1;
    const uint32_t table = precisionAndTable & 15;
    if (entryBytes > 2 || table >= MAX_TABLES || !has(64 * entryBytes)) return 0;
    m_at += 64 * entryBytes;
    m_quantisationDefined[table] = 1;
    return 1 + 64 * entryBytes;
}

uint32_t JpegWalk::readHuffmanTable()
{
    if (!has(17)) return 0;
    const uint32_t classAndTable = byte();
    const uint32_t tableClass = classAndTable >> 4;
    const uint32_t table = classAndTable & 15;
    uint32_t codes = 0;
    for (int length = 0; length < 16; ++length) codes += byte();
    if (tableClass > 1 || table >= MAX_TABLES || codes > 256 || !has(codes)) return 0;
    m_at += codes;
    m_huffmanDefined[tableClass][table] = 1;
    return 17 + codes;
}

bool_t JpegWalk::readFrame(int marker, ImageFileDeclaration& declaration)
{
    if (!has(8)) return 0;
    const uint32_t length = be16();
    const uint32_t precision = byte();
    const uint32_t height = be16();
    const uint32_t width = be16();
    m_componentCount = static_cast<int>(byte());
    if (precision != 8 || height == 0 || width == 0 ||
        (m_componentCount != 1 && m_componentCount != 3 && m_componentCount != 4) ||
        length != 8 + 3u * m_componentCount || !has(3u * m_componentCount))
        return 0;
    for (int index = 0; index < m_componentCount; ++index) {
        JpegComponent& component = m_components[index];
        component.id = static_cast<int>(byte());
        const uint32_t sampling = byte();
        component.horizontalSampling = sampling >> 4;
        component.verticalSampling = sampling & 15;
        component.quantisationTable = static_cast<int>(byte());
        if (component.horizontalSampling == 0 || component.horizontalSampling > 4 || component.verticalSampling == 0 ||
            component.verticalSampling > 4 || component.quantisationTable >= MAX_TABLES)
            return 0;
        m_maxHorizontalSampling = std::max(m_maxHorizontalSampling, component.horizontalSampling);
        m_maxVerticalSampling = std::max(m_maxVerticalSampling, component.verticalSampling);
    }
    m_width = width;
    m_height = height;
    m_progressive = marker == MARKER_PROGRESSIVE_FRAME;
    // One or three channels come out; the decoder also keeps a plane per component (and, when
    // progressive, two bytes of coefficients per sample).
    const uint32_t channels = m_componentCount >= 3 ? 3 : 1;
    return declarePicture(declaration, width, height,
                          channels + static_cast<uint32_t>(m_componentCount) * (m_progressive ? 3 : 1)) &&
           isWithinExpansionLimit(uint64_t(width) * height * channels, m_file.m_size);
}

// A scan names defined tables for what it decodes: a sequential scan both kinds, a progressive
// first DC scan its DC tables, a progressive AC scan its AC tables (a DC refinement none). The
// components' quantisation tables must be defined by then. A component is filled by any sequential
// scan, or by the first DC scan of a progressive image (which clears its coefficients).
bool_t JpegWalk::readScan()
{
    if (!has(3)) return 0;
    const uint32_t length = be16();
    const int count = static_cast<int>(byte());
    if (count < 1 || count > m_componentCount || length != 6 + 2u * count || !has(2u * count + 3)) return 0;
    JpegComponent* named[MAX_COMPONENTS] = {};
    uint32_t tables[MAX_COMPONENTS] = {};
    for (int index = 0; index < count; ++index) {
        const int id = static_cast<int>(byte());
        tables[index] = byte();
        for (int component = 0; component < m_componentCount && named[index] == nullptr; ++component)
            if (m_components[component].id == id) named[index] = &m_components[component];
        if (named[index] == nullptr || (tables[index] >> 4) >= MAX_TABLES || (tables[index] & 15) >= MAX_TABLES)
            return 0;
    }
    const uint32_t spectralStart = byte();
    byte(); // spectral end
    const uint32_t approximationHigh = byte() >> 4;
    const bool_t usesDc = !m_progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool_t usesAc = !m_progressive || spectralStart > 0;
    for (int index = 0; index < count; ++index) {
        const bool_t dcDefined = m_huffmanDefined[0][tables[index] >> 4];
        const bool_t acDefined = m_huffmanDefined[1][tables[index] & 15];
        if ((usesDc && !dcDefined) || (usesAc && !acDefined) || !m_quantisationDefined[named[index]->quantisationTable])
            return 0;
    }
    uint64_t restartMarkers = 0;
    if (!skipEntropyCodedData(restartMarkers)) return 0;
    const bool_t complete =
        m_restartInterval == 0 || (restartMarkers + 1) * m_restartInterval >= scanUnits(count, named);
    for (int index = 0; index < count; ++index)
        if (usesDc && complete) named[index]->filled = 1;
    return 1;
}

// The units a scan codes: MCUs of the whole frame when it interleaves components, else the 8 x 8
// blocks of its one component's own extent.
uint64_t JpegWalk::scanUnits(int count, const JpegComponent* const* named) const
{
    const auto blocks = [](uint64_t samples, uint64_t perBlock) { return (samples + perBlock - 1) / perBlock; };
    if (count > 1)
        return blocks(m_width, 8 * m_maxHorizontalSampling) * blocks(m_height, 8 * m_maxVerticalSampling);
    const uint64_t width = blocks(uint64_t(m_width) * named[0]->horizontalSampling, m_maxHorizontalSampling);
    const uint64_t height = blocks(uint64_t(m_height) * named[0]->verticalSampling, m_maxVerticalSampling);
    return blocks(width, 8) * blocks(height, 8);
}

// To the next marker that is neither a stuffed zero nor a restart (the decoder stops there too),
// counting the restart markers on the way.
bool_t JpegWalk::skipEntropyCodedData(uint64_t& restartMarkers)
{
    while (m_file.has(m_at, 2)) {
        const void* mark = std::memchr(m_file.m_bytes + m_at, 0xFF, m_file.m_size - m_at - 1);
        if (mark == nullptr) return 0;
        m_at = static_cast<size_t>(static_cast<const unsigned char*>(mark) - m_file.m_bytes);
        const int code = m_file.m_bytes[m_at + 1];
        if (isRestartMarker(code))
            ++restartMarkers;
        else if (code != 0 && code != 0xFF)
            return 1;
        ++m_at;
    }
    return 0;
}

bool_t JpegWalk::walk(ImageFileDeclaration& declaration)
{
    if (nextMarker() != MARKER_START_OF_IMAGE) return 0;
    // Before the frame the decoder skips stray bytes between segments.
    int marker = nextMarker();
    while (!isFrameMarker(marker)) {
        if (!readSegment(marker)) return 0;
        do {
            if (!has(1)) return 0;
            marker = nextMarker();
        } while (marker == NO_MARKER);
    }
    if (!readFrame(marker, declaration)) return 0;
    for (marker = nextMarker(); marker != MARKER_END_OF_IMAGE; marker = nextMarker()) {
        if (marker == MARKER_START_OF_SCAN) {
            if (!readScan()) return 0;
        } else if (marker == MARKER_NUMBER_OF_LINES) {
            if (!has(4) || be16() != 4 || be16() != declaration.height) return 0;
        } else if (!readSegment(marker)) {
            return 0;
        }
    }
    for (int component = 0; component < m_componentCount; ++component)
        if (!m_components[component].filled) return 0;
    return 1;
}

} // namespace

bool_t ownsJpegFile(const ImageFileBytes& file)
{
    size_t at = 0;
    if (!file.has(at, 1) || file.m_bytes[at] != 0xFF) return 0;
    while (file.has(at, 1) && file.m_bytes[at] == 0xFF) ++at;
    return file.has(at, 1) && file.m_bytes[at] == MARKER_START_OF_IMAGE;
}

bool_t checkJpegFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    return JpegWalk(file).walk(declaration);
}

} // namespace qor
