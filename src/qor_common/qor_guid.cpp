/*
 * Converts 16-byte GUIDs to and from text, generates them, and wraps 32-bit and 64-bit xxHash. A
 * random GUID comes from hashing a noise buffer with the SHA-1 code at the end, a content GUID
 * from a 128-bit xxHash of the caller's data, and both then get the same version and variant
 * marks. SHA-1 state lives in the caller's context, which must pass through SHA1Init, then
 * SHA1Update as often as needed, then SHA1Final.
 */
#include "qor_guid.h"

#include "qor_main.h"
#include "qor_string.h"

#include <xxhash.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Serves both sscanf and snprintf, so reading and writing share one layout: 16 bytes in array
// order, two hex digits each, grouped 4-2-2-2-6. The hh modifier makes sscanf store single bytes,
// not whole ints.
#define QOR_GUID_TEXT_FORMAT \
    "%02hhx%02hhx%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx%02hhx%02hhx%02hhx%02hhx"

void guid_t::fromString(const char* text)
{
    if (text == NULL) {
        memset(m_bytes, 0, sizeof(m_bytes));
        return;
    }
    // A partial match assigns the bytes read so far and leaves the others as they were.
    unsigned char* b = m_bytes;
    sscanf(text, QOR_GUID_TEXT_FORMAT, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10],
           &b[11], &b[12], &b[13], &b[14], &b[15]);
}

void qor_formatGUID(const guid_t& guid, char* text)
{
    const unsigned char* b = guid.m_bytes;
    // The caller's buffer must hold QOR_GUID_TEXT_SIZE characters, since that is the bound given
    // here.
    snprintf(text, QOR_GUID_TEXT_SIZE, QOR_GUID_TEXT_FORMAT, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
             b[10], b[11], b[12], b[13], b[14], b[15]);
}

qor::String qor_getGUIDString(const guid_t& guid)
{
    char text[QOR_GUID_TEXT_SIZE];
    qor_formatGUID(guid, text);
    return qor::String(text, 0);
}

// Marks of a version 4 GUID of the RFC 4122 variant.
static void setRandomGUIDMarks(guid_t& guid)
{
    // Only the high bits change: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF.
    guid.m_bytes[6] = (unsigned char)((guid.m_bytes[6] & 0x0F) | 0x40);
    guid.m_bytes[8] = (unsigned char)((guid.m_bytes[8] & 0x3F) | 0x80);
}

void qor_generateGUID(guid_t& guid)
{
    // Each byte reseeds from the nanosecond clock, so the clock's jitter is the entropy; SHA-1 spreads it.
    unsigned char noise[128];
    for (unsigned int i = 0; i < sizeof(noise); ++i) {
        srand((unsigned int)qor_getCurrentTime());
        noise[i] = (unsigned char)(rand() % 256);
    }
    SHA1_CTX context;
    unsigned char digest[20];
    SHA1Init(&context);
    SHA1Update(&context, noise, sizeof(noise));
    SHA1Final(digest, &context);
    // Keeps the first 16 of the 20 digest bytes.
    memcpy(guid.m_bytes, digest, sizeof(guid.m_bytes));
    setRandomGUIDMarks(guid);
}

static void storeLittleEndian64(unsigned char* bytes, unsigned long long value)
{
    for (unsigned int i = 0; i < 8; ++i)
        bytes[i] = (unsigned char)(value >> (8 * i));
}

// Equal data gives an equal GUID. The marks overwrite six bits of the hash, so 122 of its 128 bits
// remain.
void qor_generateGUIDFromXXHash128(guid_t& guid, const void* data, unsigned long length)
{
    XXH128_hash_t hash = XXH3_128bits(data, (size_t)length);
    storeLittleEndian64(guid.m_bytes, hash.low64);
    storeLittleEndian64(guid.m_bytes + 8, hash.high64);
    setRandomGUIDMarks(guid);
}

unsigned int qor_xxHash32(const void* data, unsigned long length, unsigned int seed)
{
    return XXH32(data, (size_t)length, seed);
}

unsigned long qor_xxHash64(const void* data, unsigned long length, unsigned long seed)
{
    return XXH64(data, (size_t)length, seed);
}

// ---- SHA-1

static inline unsigned int rotateLeft(unsigned int value, unsigned int bits)
{
    // bits must be 1 to 31, because 0 would shift by the full 32-bit width, which is undefined.
    return (value << bits) | (value >> (32 - bits));
}

void SHA1Transform(unsigned int* state, const unsigned char* block)
{
    unsigned int w[80];
    // Words are read big-endian whatever the host order. The casts come before the shifts so that
    // a high byte is not shifted into the sign bit of an int.
    for (unsigned int i = 0; i < 16; ++i)
        w[i] = ((unsigned int)block[4 * i] << 24) | ((unsigned int)block[4 * i + 1] << 16) |
               ((unsigned int)block[4 * i + 2] << 8) | (unsigned int)block[4 * i + 3];
    for (unsigned int i = 16; i < 80; ++i)
        w[i] = rotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    unsigned int a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (unsigned int i = 0; i < 80; ++i) {
        unsigned int f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        unsigned int temp = rotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    // The schedule holds message material: do not leave it on the stack.
    volatile unsigned char* wipe = (volatile unsigned char*)w;
    // Writing through a volatile pointer keeps the compiler from dropping these stores to an array
    // that is about to die.
    for (unsigned int i = 0; i < sizeof(w); ++i)
        wipe[i] = 0;
}

void SHA1Init(SHA1_CTX* context)
{
    context->m_state[0] = 0x67452301u;
    context->m_state[1] = 0xEFCDAB89u;
    context->m_state[2] = 0x98BADCFEu;
    context->m_state[3] = 0x10325476u;
    context->m_state[4] = 0xC3D2E1F0u;
    context->m_count[0] = 0;
    context->m_count[1] = 0;
}

void SHA1Update(SHA1_CTX* context, const unsigned char* data, unsigned int length)
{
    unsigned int used = (context->m_count[0] >> 3) & 63;
    unsigned int lowBits = context->m_count[0] + (length << 3);
    // The message length in bits is split over two words, low word first; a sum smaller than
    // before means the low word wrapped.
    if (lowBits < context->m_count[0])
        context->m_count[1]++;
    context->m_count[0] = lowBits;
    // Adds back the top three bits that length << 3 pushed out.
    context->m_count[1] += length >> 29;

    unsigned int consumed = 0;
    // With 60 bytes buffered and 100 arriving, 4 complete the buffered block, 64 are hashed
    // straight from data and 32 stay buffered.
    if (used + length >= 64) {
        consumed = 64 - used;
        memcpy(context->m_buffer + used, data, consumed);
        SHA1Transform(context->m_state, context->m_buffer);
        for (; consumed + 63 < length; consumed += 64)
            SHA1Transform(context->m_state, data + consumed);
        used = 0;
    }
    if (length > consumed)
        memcpy(context->m_buffer + used, data + consumed, length - consumed);
}

void SHA1Final(unsigned char* digest, SHA1_CTX* context)
{
    unsigned char lengthBytes[8];
    // The length is saved before padding, because SHA1Update counts the padding too. The high word
    // goes first, big-endian.
    for (unsigned int i = 0; i < 8; ++i)
        lengthBytes[i] = (unsigned char)(context->m_count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));

    static const unsigned char padding[64] = {0x80};
    unsigned int used = (context->m_count[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes: 3 used bytes take 53, while
    // 60 take 60 and spill into another block. The result is 1 to 64, so the padding array
    // suffices.
    unsigned int padLength = (used < 56) ? (56 - used) : (120 - used);
    SHA1Update(context, padding, padLength);
    SHA1Update(context, lengthBytes, 8);

    for (unsigned int i = 0; i < 20; ++i)
        digest[i] = (unsigned char)(context->m_state[i >> 2] >> ((3 - (i & 3)) * 8));
    // Clears the chaining state and buffered message bytes, so the context needs SHA1Init before
    // reuse.
    memset(context, 0, sizeof(*context));
}
