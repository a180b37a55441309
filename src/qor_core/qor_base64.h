// Base64 (RFC 4648 standard alphabet, '=' padding, no line breaks) and the XML and JSON escapes of
// text in files. Encoding and decoding are exact inverses on every text the writers produce.
#ifndef QOR_BASE64_H
#define QOR_BASE64_H

#include "qor_string.h"
#include "qor_types.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

// C buffers. The output is followed by a NUL and the sizes required count it; -1 on any failure
// (partial output may stay in the buffer).
int base64_encode(char* out, size_t outLen, const unsigned char* data, size_t dataLen);
int base64_decode(unsigned char* out, size_t outLen, const char* text);
// A new qor_malloc buffer (NUL-terminated), or null; the caller frees it with qor_free.
char* base64_enc_malloc(const unsigned char* data, size_t len);
unsigned char* base64_dec_malloc(const char* text);

// Base64 straight into a caller's buffer, without a terminator: the encoded length of `dataLen`
// bytes (false when it does not fit an int, as the C functions refuse it), then the characters.
inline bool qor_getBase64EncodedLength(size_t dataLen, size_t& encodedLength)
{
    const size_t groups = dataLen / 3 + (dataLen % 3 != 0 ? 1 : 0);
    if (groups > static_cast<size_t>(INT_MAX) / 4)
        return false;
    encodedLength = groups * 4;
    return true;
}
// Always inlined: the binary writers encode every short text through it.
__attribute__((always_inline)) inline void qor_encodeBase64Bytes(const unsigned char* data, size_t dataLen, char* out);
// Decodes `length` characters (up to the first NUL among them) into `out`, as
// qor_decodeStringBase64 would decode a string holding them; false, `out` unchanged, when they do
// not decode.
bool_t qor_decodeBase64Text(const char* text, size_t length, qor::String& out);

// `out` is left unchanged when the coding fails; the decoded text stops at the first NUL byte.
void qor_encodeStringBase64(const qor::String& in, qor::String& out);
void qor_decodeStringBase64(const qor::String& in, qor::String& out);

// `in` and `out` may be the same string. XML escapes exactly " & ' < >, JSON exactly
// backspace, tab, line feed, form feed, carriage return, " and backslash; anything else passes as it is.
void qor_encodeStringXmlSpecialCharacters(const qor::String& in, qor::String& out);
void qor_decodeStringXmlSpecialCharacters(const qor::String& in, qor::String& out);
void qor_encodeStringJsonSpecialCharacters(const qor::String& in, qor::String& out);
void qor_decodeStringJsonSpecialCharacters(const qor::String& in, qor::String& out);

// The Base64 alphabet, and its two characters for every 12-bit value: a group of three bytes is
// two lookups.
struct QorBase64Characters {
    char m_alphabet[65];
    char m_pairs[4096][2];
};
extern const QorBase64Characters qor_base64Characters;

__attribute__((always_inline)) inline void qor_encodeBase64Bytes(const unsigned char* data, size_t dataLen, char* out)
{
    const QorBase64Characters& characters = qor_base64Characters;
    char* cursor = out;
    size_t i = 0;
    // While four bytes are readable, a group is one load: its three bytes, most significant first.
    for (; i + 4 <= dataLen; i += 3) {
        uint32_t word;
        memcpy(&word, data + i, sizeof(word));
        const uint32_t group = __builtin_bswap32(word) >> 8;
        memcpy(cursor, characters.m_pairs[group >> 12], 2);
        memcpy(cursor + 2, characters.m_pairs[group & 0xFFF], 2);
        cursor += 4;
    }
    const size_t rest = dataLen - i;
    if (rest == 0)
        return;
    const uint32_t group = (static_cast<uint32_t>(data[i]) << 16) | (rest >= 2 ? static_cast<uint32_t>(data[i + 1]) << 8 : 0) |
                           (rest == 3 ? data[i + 2] : 0);
    memcpy(cursor, characters.m_pairs[group >> 12], 2);
    if (rest == 3) {
        memcpy(cursor + 2, characters.m_pairs[group & 0xFFF], 2);
        return;
    }
    cursor[2] = rest == 2 ? characters.m_alphabet[(group >> 6) & 0x3F] : '=';
    cursor[3] = '=';
}

#endif
