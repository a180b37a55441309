#include "qor_base64.h"

#include "qor_memory.h"

#include <climits>
#include <cstring>
#include <typeinfo>

namespace {

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr QorBase64Characters makeBase64Characters()
{
    QorBase64Characters characters{};
    for (unsigned int i = 0; i < sizeof(BASE64_ALPHABET); ++i)
        characters.m_alphabet[i] = BASE64_ALPHABET[i];
    for (unsigned int i = 0; i < 4096; ++i) {
        characters.m_pairs[i][0] = BASE64_ALPHABET[i >> 6];
        characters.m_pairs[i][1] = BASE64_ALPHABET[i & 0x3F];
    }
    return characters;
}

const unsigned char BASE64_INVALID = 0xFF;

// Index of each byte in the alphabet, or BASE64_INVALID; a constant, so reads need no guard.
struct DecodingTable {
    unsigned char m_indices[256];

    constexpr DecodingTable() : m_indices()
    {
        for (unsigned int i = 0; i < 256; ++i)
            m_indices[i] = BASE64_INVALID;
        for (unsigned char i = 0; i < 64; ++i)
            m_indices[static_cast<unsigned char>(BASE64_ALPHABET[i])] = i;
    }
};
constexpr DecodingTable DECODING_TABLE;

// The part of a text that is decoded: with three or more trailing '=', only two count as padding
// and the rest is ignored. False for a text whose counted length is not a multiple of 4.
struct DecodingExtent {
    size_t counted;  // characters decoded
    size_t padding;  // '=' among them, 0 to 2
    size_t decodedSize;
};

bool getDecodingExtent(const char* text, size_t length, DecodingExtent& extent)
{
    size_t run = 0;
    while (run < length && text[length - 1 - run] == '=')
        ++run;
    extent.counted = run >= 3 ? length - run + 2 : length;
    extent.padding = run < 2 ? run : 2;
    if (extent.counted % 4 != 0 || extent.counted > static_cast<size_t>(INT_MAX) / 3 * 4)
        return false;
    extent.decodedSize = extent.counted / 4 * 3 - extent.padding;
    return true;
}

} // namespace

// Constant-initialised: usable by the static initialisers of other files.
constexpr QorBase64Characters qor_base64Characters = makeBase64Characters();

int base64_encode(char* out, size_t outLen, const unsigned char* data, size_t dataLen)
{
    size_t encodedLength;
    if (data == nullptr || out == nullptr || !qor_getBase64EncodedLength(dataLen, encodedLength) || outLen < encodedLength + 1)
        return -1;
    qor_encodeBase64Bytes(data, dataLen, out);
    out[encodedLength] = 0;
    return static_cast<int>(encodedLength);
}

namespace {

// Decodes the characters of `text` that `extent` counts (at least one group) into `out`, which
// takes the bytes and a NUL; -1 when they do not decode.
__attribute__((always_inline)) inline int decodeGroups(const char* text, const DecodingExtent& extent, unsigned char* out)
{
    const unsigned char* table = DECODING_TABLE.m_indices;
    const unsigned char* characters = reinterpret_cast<const unsigned char*>(text);
    unsigned char* cursor = out;
    // Every group but the last holds four alphabet characters; an invalid one has a high bit set.
    const size_t lastGroupStart = extent.counted - 4;
    for (size_t groupStart = 0; groupStart < lastGroupStart; groupStart += 4) {
        const unsigned int a = table[characters[groupStart]], b = table[characters[groupStart + 1]],
                           c = table[characters[groupStart + 2]], d = table[characters[groupStart + 3]];
        if (((a | b | c | d) & 0xC0u) != 0)
            return -1;
        const unsigned long group = (a << 18) | (b << 12) | (c << 6) | d;
        cursor[0] = static_cast<unsigned char>(group >> 16);
        cursor[1] = static_cast<unsigned char>(group >> 8);
        cursor[2] = static_cast<unsigned char>(group);
        cursor += 3;
    }
    // Padding may only close the last group: "x===" is never valid, "xx==" and "xxx=" are.
    unsigned long group = 0;
    for (size_t k = 0; k < 4; ++k) {
        const unsigned char c = characters[lastGroupStart + k];
        unsigned long sextet = 0;
        if (k >= 4 - extent.padding) {
            if (c != '=')
                return -1;
        } else {
            sextet = table[c];
            if (sextet == BASE64_INVALID)
                return -1;
        }
        group = (group << 6) | sextet;
    }
    const size_t byteCount = 3 - extent.padding;
    *cursor++ = static_cast<unsigned char>(group >> 16);
    if (byteCount >= 2)
        *cursor++ = static_cast<unsigned char>(group >> 8);
    if (byteCount == 3)
        *cursor++ = static_cast<unsigned char>(group);
    *cursor = 0;
    return static_cast<int>(extent.decodedSize);
}

// Decodes the `length` characters of `text` (no NUL among them); -1 when they do not decode or
// `outLen` cannot take the bytes and a NUL.
int decodeBase64(const char* text, size_t length, unsigned char* out, size_t outLen)
{
    if (length == 0) {
        if (outLen < 1)
            return -1;
        out[0] = 0;
        return 0;
    }
    DecodingExtent extent;
    if (!getDecodingExtent(text, length, extent) || outLen < extent.decodedSize + 1)
        return -1;
    return decodeGroups(text, extent, out);
}

// `out` as assignUTF8SubString leaves it. A text that fits the inline buffer of a plain string
// holding no heap block goes there without a call, as the string's own copy does.
// `decoded` has at least the inline buffer's size of readable bytes.
void assignDecodedText(qor::String& out, const unsigned char* decoded, size_t length)
{
    if (out.m_allocatedSize == qor::String::INLINE_BUFFER_SIZE && length < qor::String::INLINE_BUFFER_SIZE &&
        typeid(out) == typeid(qor::String)) {
        // The whole buffer: a fixed size needs no call.
        memcpy(out.m_inlineBuffer, decoded, qor::String::INLINE_BUFFER_SIZE);
        out.m_inlineBuffer[length] = 0;
        out.m_data = out.m_inlineBuffer;
        out.m_size = length + 1;
        return;
    }
    out.assignUTF8SubString(reinterpret_cast<const char*>(decoded), length);
}

// decodeBase64 into `out`, the decoded text ending at its first NUL; false, `out` unchanged, when
// the characters do not decode.
bool decodeBase64IntoString(const char* text, size_t length, qor::String& out)
{
    DecodingExtent extent = {0, 0, 0};
    if (length != 0 && !getDecodingExtent(text, length, extent))
        return false;
    // Short texts decode on the stack; the rest in one block of their exact size.
    unsigned char local[256];
    const size_t required = extent.decodedSize + 1;
    unsigned char* decoded = required <= sizeof(local) ? local : static_cast<unsigned char*>(qor_tryMalloc(required));
    if (decoded == nullptr)
        return false;
    if (length == 0)
        decoded[0] = 0;
    const int decodedSize = length == 0 ? 0 : decodeGroups(text, extent, decoded);
    if (decodedSize >= 0) {
        size_t kept = 0;
        while (kept < static_cast<size_t>(decodedSize) && decoded[kept] != 0)
            ++kept;
        assignDecodedText(out, decoded, kept);
    }
    if (decoded != local)
        qor_free(decoded);
    return decodedSize >= 0;
}

} // namespace

int base64_decode(unsigned char* out, size_t outLen, const char* text)
{
    if (text == nullptr || out == nullptr)
        return -1;
    return decodeBase64(text, strlen(text), out, outLen);
}

bool_t qor_decodeBase64Text(const char* text, size_t length, qor::String& out)
{
    // Characters that decode whole hold no NUL (it is no Base64 character); otherwise the text
    // ends at its first NUL, as a C string would.
    if (decodeBase64IntoString(text, length, out))
        return 1;
    const void* terminator = memchr(text, 0, length);
    if (terminator == nullptr)
        return 0;
    return decodeBase64IntoString(text, static_cast<size_t>(static_cast<const char*>(terminator) - text), out) ? 1 : 0;
}

char* base64_enc_malloc(const unsigned char* data, size_t len)
{
    size_t encodedLength;
    if (!qor_getBase64EncodedLength(len, encodedLength))
        return nullptr;
    char* out = static_cast<char*>(qor_tryMalloc(encodedLength + 1));
    if (out == nullptr)
        return nullptr;
    if (base64_encode(out, encodedLength + 1, data, len) < 0) {
        qor_free(out);
        return nullptr;
    }
    return out;
}

unsigned char* base64_dec_malloc(const char* text)
{
    // A text that cannot be decoded needs no buffer at all.
    DecodingExtent extent = {0, 0, 0};
    if (text != nullptr && text[0] != 0 && !getDecodingExtent(text, strlen(text), extent))
        return nullptr;
    unsigned char* out = static_cast<unsigned char*>(qor_tryMalloc(extent.decodedSize + 1));
    if (out == nullptr)
        return nullptr;
    if (base64_decode(out, extent.decodedSize + 1, text) < 0) {
        qor_free(out);
        return nullptr;
    }
    return out;
}

void qor_encodeStringBase64(const qor::String& in, qor::String& out)
{
    // Straight into the output's buffer, unless the output is the input.
    size_t encodedLength;
    if (&in != &out && qor_getBase64EncodedLength(in.getLength(), encodedLength)) {
        out.clear();
        out.resize(encodedLength + 1);
        base64_encode(out.m_data, encodedLength + 1, reinterpret_cast<const unsigned char*>(in.m_data), in.getLength());
        return;
    }
    char* encoded = base64_enc_malloc(reinterpret_cast<const unsigned char*>(in.m_data), in.getLength());
    if (encoded == nullptr)
        return;
    out = encoded;
    qor_free(encoded);
}

void qor_decodeStringBase64(const qor::String& in, qor::String& out)
{
    unsigned char* decoded = base64_dec_malloc(in.m_data);
    if (decoded == nullptr)
        return;
    out = reinterpret_cast<const char*>(decoded);
    qor_free(decoded);
}

namespace {

struct Escape {
    char character;
    const char* text;
};

// The XML decoder tries the entities in this order.
const Escape XML_ESCAPES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

const Escape JSON_ESCAPES[] = {
    {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"}, {'\r', "\\r"}, {'"', "\\\""}, {'\\', "\\\\"},
};

template <size_t N>
const Escape* findEscapeOfCharacter(const Escape (&escapes)[N], char c)
{
    for (const Escape& escape : escapes)
        if (escape.character == c)
            return &escape;
    return nullptr;
}

// The escape whose whole text starts at `text` and lies within `end`.
template <size_t N>
const Escape* findEscapeAt(const Escape (&escapes)[N], const char* text, const char* end)
{
    for (const Escape& escape : escapes) {
        const size_t length = strlen(escape.text);
        if (static_cast<size_t>(end - text) >= length && memcmp(text, escape.text, length) == 0)
            return &escape;
    }
    return nullptr;
}

// Copies runs of plain bytes in one append each. The input is copied first: `in` may be `out`.
template <size_t N>
void encodeEscapes(const Escape (&escapes)[N], const qor::String& in, qor::String& out)
{
    const qor::String source(in);
    out.clear();
    const char* text = source.m_data;
    const size_t length = source.getLength();
    size_t runStart = 0;
    for (size_t i = 0; i < length; ++i) {
        const Escape* escape = findEscapeOfCharacter(escapes, text[i]);
        if (escape == nullptr)
            continue;
        out.pushBackUTF8SubString(text + runStart, i - runStart);
        out.pushBackUTF8String(escape->text);
        runStart = i + 1;
    }
    out.pushBackUTF8SubString(text + runStart, length - runStart);
}

// `lead` starts every escape; an escape not recognised whole stays as plain text.
template <size_t N>
void decodeEscapes(const Escape (&escapes)[N], char lead, const qor::String& in, qor::String& out)
{
    const qor::String source(in);
    out.clear();
    const char* text = source.m_data;
    const char* end = text + source.getLength();
    const char* runStart = text;
    const char* cursor = text;
    while (cursor < end) {
        const Escape* escape = *cursor == lead ? findEscapeAt(escapes, cursor, end) : nullptr;
        if (escape == nullptr) {
            ++cursor;
            continue;
        }
        out.pushBackUTF8SubString(runStart, static_cast<size_t>(cursor - runStart));
        out.pushBackAsciiCharacter(escape->character);
        cursor += strlen(escape->text);
        runStart = cursor;
    }
    out.pushBackUTF8SubString(runStart, static_cast<size_t>(end - runStart));
}

} // namespace

void qor_encodeStringXmlSpecialCharacters(const qor::String& in, qor::String& out)
{
    encodeEscapes(XML_ESCAPES, in, out);
}

void qor_decodeStringXmlSpecialCharacters(const qor::String& in, qor::String& out)
{
    decodeEscapes(XML_ESCAPES, '&', in, out);
}

void qor_encodeStringJsonSpecialCharacters(const qor::String& in, qor::String& out)
{
    encodeEscapes(JSON_ESCAPES, in, out);
}

void qor_decodeStringJsonSpecialCharacters(const qor::String& in, qor::String& out)
{
    decodeEscapes(JSON_ESCAPES, '\\', in, out);
}
