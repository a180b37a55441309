// GUID generation, text form and the hashes behind it (SHA-1 for random GUIDs, xxHash for content GUIDs).
#ifndef QOR_GUID_H
#define QOR_GUID_H

#include "qor_types.h"

// Text form: 8-4-4-4-12 lower-case hexadecimal digits, byte 0 first; 36 characters plus the NUL.
static const unsigned int QOR_GUID_TEXT_SIZE = 37;

// Writes the text form of the GUID into text (QOR_GUID_TEXT_SIZE bytes, NUL-terminated).
void qor_formatGUID(const guid_t& guid, char* text);
qor::String qor_getGUIDString(const guid_t& guid);

// A random GUID with the version 4 and RFC 4122 variant marks.
void qor_generateGUID(guid_t& guid);
// The content GUID of the bytes: their XXH3 128-bit hash with the version 4 and variant marks.
void qor_generateGUIDFromXXHash128(guid_t& guid, const void* data, unsigned long length);

unsigned int qor_xxHash32(const void* data, unsigned long length, unsigned int seed);
unsigned long qor_xxHash64(const void* data, unsigned long length, unsigned long seed);

// SHA-1 message digest.
struct SHA1_CTX {
    unsigned int m_state[5];
    // Message length in bits, low word first.
    unsigned int m_count[2];
    // Bytes of the block not yet complete.
    unsigned char m_buffer[64];
};

void SHA1Init(SHA1_CTX* context);
void SHA1Update(SHA1_CTX* context, const unsigned char* data, unsigned int length);
// Writes the 20-byte digest and wipes the context.
void SHA1Final(unsigned char* digest, SHA1_CTX* context);
// Compresses one 64-byte block into the five state words; the block itself is left unchanged.
void SHA1Transform(unsigned int* state, const unsigned char* block);

#endif
