// Binary PGM and PPM files before decoding. The decoder reads the samples with one block copy and
// ignores its result, so a cut file leaves the rest of the picture as the allocator gave it: the
// header is read the way the decoder reads it, and the samples must follow it in full.
#include "qor_imageFileCheck.h"

namespace qor {

namespace {

const uint32_t PNM_MAX_DIMENSION = uint32_t(1) << 24; // the decoder's own limit
const uint32_t PNM_MAX_SAMPLE_VALUE = 65535;

// The decoder's reading: a current character, taken one byte ahead; past the end it is 0.
class PnmHeaderReader {
public:
    explicit PnmHeaderReader(const ImageFileBytes& file) : m_file(file), m_at(2) { next(); }

    // Blanks and comments (from '#' to the end of the line) before a number.
    void skipBlanks()
    {
        for (;;) {
            while (!atEnd() && isBlank(m_current)) next();
            if (atEnd() || m_current != '#') return;
            while (!atEnd() && m_current != '\n' && m_current != '\r') next();
        }
    }
    // False when the number passes limit (the decoder's arithmetic would overflow first).
    bool_t number(uint32_t limit, uint32_t& value)
    {
        value = 0;
        while (!atEnd() && m_current >= '0' && m_current <= '9') {
            value = value * 10 + static_cast<uint32_t>(m_current - '0');
            if (value > limit) return 0;
            next();
        }
        return 1;
    }
    // Where the samples begin: just past the character that ended the last number.
    size_t position() const { return m_at; }

private:
    static bool_t isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
    bool_t atEnd() const { return m_at >= m_file.m_size; }
    void next() { m_current = atEnd() ? '\0' : static_cast<char>(m_file.m_bytes[m_at++]); }

    const ImageFileBytes& m_file;
    size_t m_at;
    char m_current = '\0';
};

} // namespace

bool_t ownsPnmFile(const ImageFileBytes& file)
{
    return file.has(0, 2) && file.m_bytes[0] == 'P' && (file.m_bytes[1] == '5' || file.m_bytes[1] == '6');
}

bool_t checkPnmFile(const ImageFileBytes& file, ImageFileDeclaration& declaration)
{
    const uint32_t channels = file.m_bytes[1] == '6' ? 3 : 1;
    PnmHeaderReader header(file);
    uint32_t width = 0, height = 0, maxValue = 0;
    header.skipBlanks();
    if (!header.number(PNM_MAX_DIMENSION, width)) return 0;
    header.skipBlanks();
    if (!header.number(PNM_MAX_DIMENSION, height)) return 0;
    header.skipBlanks();
    if (!header.number(PNM_MAX_SAMPLE_VALUE, maxValue)) return 0;
    const uint32_t sampleBytes = maxValue > 255 ? 2 : 1;
    return declarePicture(declaration, width, height, channels * sampleBytes) &&
           file.has(header.position(), uint64_t(width) * height * channels * sampleBytes);
}

} // namespace qor
