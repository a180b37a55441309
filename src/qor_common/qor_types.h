// Basic scalar types shared by every module of the framework.
#ifndef QOR_TYPES_H
#define QOR_TYPES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// Truth value returned by operations and held by flags: 1 success, 0 failure.
typedef unsigned char bool_t;

// UTF-16 code unit (unsigned 16-bit) and code point (the platform's signed 32-bit wide character).
typedef char16_t char16;
typedef wchar_t char32;

static_assert(sizeof(char32) == 4, "char32 must be a 32-bit wide character");

// 16-byte identifier; the all-zero value stands for no GUID.
struct guid_t {
    unsigned char m_bytes[16];

    // Sets the GUID from its text form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (null gives all zero).
    void fromString(const char* text);

    // Inline: class identities are compared on every step of the frame's walks.
    bool operator==(const guid_t& other) const { return std::memcmp(m_bytes, other.m_bytes, sizeof(m_bytes)) == 0; }
    bool operator!=(const guid_t& other) const { return !(*this == other); }
};

static_assert(sizeof(guid_t) == 16, "guid_t is 16 bytes and nothing else");

namespace qor {

enum LogLevelEnum : int {
    LOG_LEVEL_ERROR = 1,
    LOG_LEVEL_WARNING = 2,
    LOG_LEVEL_INFO = 3,
    LOG_LEVEL_DEBUG = 4,
    LOG_LEVEL_TRACE = 5,
};

class String;
class WrappedString;
class ApplicationData;
class RefCountedData;
template <typename T> class Array;
template <typename T> class List;
template <typename A, typename B> class Pair;
template <typename K, typename V> class HashMap;

} // namespace qor

#endif
