// qor::RawTypeEnum and the value-kind table from which every per-kind family of the serialization
// layer is generated (interfaces, base classes, byte streams, formats).
//
// The table is keyed by kind, never by C++ type: bool_t and uint8_t are the same type but not the
// same kind (a Boolean is written as 1 only when it equals 1 and read as 1 for any non-zero byte).
//
// Each row is M(X, word, type, code, width): the kind word used in operation names, the value type,
// the qor::RawTypeEnum code and the width in bytes of the fixed encoding (0: the variable-length
// String). X is passed through untouched, so that a row macro can itself feed an operation list.
// The rows are grouped only so that generators can pick the kinds an operation family has (the
// integer kinds take an is-hexadecimal flag, the byte streams have no String); QOR_KINDS gives all
// twelve in kind order.
#ifndef QOR_API_RAW_TYPE_H
#define QOR_API_RAW_TYPE_H

#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

// Kind code of a declared variable. Codes 10, 13, 14 and 16 to 252 are not used.
enum RawTypeEnum : uint8_t {
    RAW_TYPE_BOOLEAN = 1,
    RAW_TYPE_INT8 = 2,
    RAW_TYPE_UINT8 = 3,
    RAW_TYPE_INT16 = 4,
    RAW_TYPE_UINT16 = 5,
    RAW_TYPE_INT32 = 6,
    RAW_TYPE_UINT32 = 7,
    RAW_TYPE_INT64 = 8,
    RAW_TYPE_UINT64 = 9,
    RAW_TYPE_FLOAT = 11,
    RAW_TYPE_DOUBLE = 12,
    RAW_TYPE_STRING = 15,
    RAW_TYPE_MULTIPLE = 253,   // an array; the sub-type gives the kind of its items
    RAW_TYPE_STRUCTURE = 254,  // a record whose class is fixed by the declaration
    RAW_TYPE_OBJECT = 255,     // a polymorphic object; its class name travels with the data
};

// Converts between an enumeration value and its text: direction 0 value to text (writers),
// 1 text to value (readers). False, or no callback, makes the text formats use the number.
template <typename T>
using NameMappingCallback = bool_t (*)(String& text, T& value, bool_t textToValue);

} // namespace qor

#define QOR_KINDS_BOOLEAN(M, X) \
    M(X, Boolean, bool_t, qor::RAW_TYPE_BOOLEAN, 1)

#define QOR_KINDS_INTEGER(M, X) \
    M(X, Int8, int8_t, qor::RAW_TYPE_INT8, 1) \
    M(X, UInt8, uint8_t, qor::RAW_TYPE_UINT8, 1) \
    M(X, Int16, int16_t, qor::RAW_TYPE_INT16, 2) \
    M(X, UInt16, uint16_t, qor::RAW_TYPE_UINT16, 2) \
    M(X, Int32, int32_t, qor::RAW_TYPE_INT32, 4) \
    M(X, UInt32, uint32_t, qor::RAW_TYPE_UINT32, 4) \
    M(X, Int64, int64_t, qor::RAW_TYPE_INT64, 8) \
    M(X, UInt64, uint64_t, qor::RAW_TYPE_UINT64, 8)

#define QOR_KINDS_REAL(M, X) \
    M(X, Float, float, qor::RAW_TYPE_FLOAT, 4) \
    M(X, Double, double, qor::RAW_TYPE_DOUBLE, 8)

#define QOR_KINDS_STRING(M, X) \
    M(X, String, qor::String, qor::RAW_TYPE_STRING, 0)

// Int8 to Double: the kinds stored as their plain little-endian bytes.
#define QOR_KINDS_NUMBER(M, X) QOR_KINDS_INTEGER(M, X) QOR_KINDS_REAL(M, X)

// The eleven kinds of fixed width (all but String).
#define QOR_KINDS_FIXED_WIDTH(M, X) QOR_KINDS_BOOLEAN(M, X) QOR_KINDS_NUMBER(M, X)

// All twelve kinds, in kind order.
#define QOR_KINDS(M, X) QOR_KINDS_FIXED_WIDTH(M, X) QOR_KINDS_STRING(M, X)

// All twelve kinds in kind order, the integer kinds through MHEX (they carry an is-hexadecimal flag).
#define QOR_KINDS_SPLIT_HEXADECIMAL(M, MHEX, X) \
    QOR_KINDS_BOOLEAN(M, X) QOR_KINDS_INTEGER(MHEX, X) QOR_KINDS_REAL(M, X) QOR_KINDS_STRING(M, X)

namespace qor {

// Compile-time facts of one kind, from the table.
template <RawTypeEnum Code>
struct RawKind;

#define QOR_DEFINE_RAW_KIND(X, word, type, code, width) \
    template <> \
    struct RawKind<code> { \
        typedef type ValueType; \
        static constexpr size_t WIDTH = width; \
        static constexpr const char* WORD = #word; \
    };
QOR_KINDS(QOR_DEFINE_RAW_KIND, )
#undef QOR_DEFINE_RAW_KIND

// True for the codes of the twelve value kinds.
constexpr bool_t isRawValueKind(uint8_t code)
{
#define QOR_MATCH_RAW_KIND(X, word, type, kindCode, width) if (code == kindCode) return 1;
    QOR_KINDS(QOR_MATCH_RAW_KIND, )
#undef QOR_MATCH_RAW_KIND
    return 0;
}

// Width in bytes of a value kind's fixed encoding; 0 for String and for codes that are not value kinds.
constexpr size_t getRawKindWidth(uint8_t code)
{
#define QOR_MATCH_RAW_KIND_WIDTH(X, word, type, kindCode, width) if (code == kindCode) return width;
    QOR_KINDS(QOR_MATCH_RAW_KIND_WIDTH, )
#undef QOR_MATCH_RAW_KIND_WIDTH
    return 0;
}

} // namespace qor

#endif
