// Process-level services of the common module: clock, sleeping, numeric facts, value-type hooks
// and the module's start-up.
#ifndef QOR_MAIN_H
#define QOR_MAIN_H

#include "qor_types.h"

namespace qor {

// Value-type tags of the reflection system. Codes 12 to 73 (vectors, matrices, geometry, colours)
// are numbered by the modules that own those types.
enum VariableTypeEnum : int {
    VARIABLE_TYPE_BOOL = 0,
    VARIABLE_TYPE_INT8 = 1,
    VARIABLE_TYPE_UINT8 = 2,
    VARIABLE_TYPE_INT16 = 3,
    VARIABLE_TYPE_UINT16 = 4,
    VARIABLE_TYPE_INT32 = 5,
    VARIABLE_TYPE_UINT32 = 6,
    VARIABLE_TYPE_INT64 = 7,
    VARIABLE_TYPE_UINT64 = 8,
    VARIABLE_TYPE_FLOAT = 9,
    VARIABLE_TYPE_DOUBLE = 10,
    VARIABLE_TYPE_STRING = 11,
    // Math types: per type, the instances uint32, int32, uint64, int64, float, double (vectors)
    // or float, double (matrices).
    VARIABLE_TYPE_VECTOR2_UINT32 = 12,
    VARIABLE_TYPE_VECTOR2_INT32 = 13,
    VARIABLE_TYPE_VECTOR2_UINT64 = 14,
    VARIABLE_TYPE_VECTOR2_INT64 = 15,
    VARIABLE_TYPE_VECTOR2_FLOAT = 16,
    VARIABLE_TYPE_VECTOR2_DOUBLE = 17,
    VARIABLE_TYPE_VECTOR3_UINT32 = 18,
    VARIABLE_TYPE_VECTOR3_INT32 = 19,
    VARIABLE_TYPE_VECTOR3_UINT64 = 20,
    VARIABLE_TYPE_VECTOR3_INT64 = 21,
    VARIABLE_TYPE_VECTOR3_FLOAT = 22,
    VARIABLE_TYPE_VECTOR3_DOUBLE = 23,
    VARIABLE_TYPE_VECTOR4_UINT32 = 24,
    VARIABLE_TYPE_VECTOR4_INT32 = 25,
    VARIABLE_TYPE_VECTOR4_UINT64 = 26,
    VARIABLE_TYPE_VECTOR4_INT64 = 27,
    VARIABLE_TYPE_VECTOR4_FLOAT = 28,
    VARIABLE_TYPE_VECTOR4_DOUBLE = 29,
    VARIABLE_TYPE_MATRIX3x3_FLOAT = 30,
    VARIABLE_TYPE_MATRIX3x3_DOUBLE = 31,
    VARIABLE_TYPE_MATRIX4x4_FLOAT = 32,
    VARIABLE_TYPE_MATRIX4x4_DOUBLE = 33,
    // Geometry types: anchored positions, dimensions and vectors, then sizes, rects, boxes and
    // their anchored forms.
    VARIABLE_TYPE_EXT_POSITION_X_FLOAT = 34,
    VARIABLE_TYPE_EXT_POSITION_X_DOUBLE = 35,
    VARIABLE_TYPE_EXT_POSITION_Y_FLOAT = 36,
    VARIABLE_TYPE_EXT_POSITION_Y_DOUBLE = 37,
    VARIABLE_TYPE_EXT_POSITION_Z_FLOAT = 38,
    VARIABLE_TYPE_EXT_POSITION_Z_DOUBLE = 39,
    VARIABLE_TYPE_EXT_DIMENSION_WIDTH_FLOAT = 40,
    VARIABLE_TYPE_EXT_DIMENSION_WIDTH_DOUBLE = 41,
    VARIABLE_TYPE_EXT_DIMENSION_HEIGHT_FLOAT = 42,
    VARIABLE_TYPE_EXT_DIMENSION_HEIGHT_DOUBLE = 43,
    VARIABLE_TYPE_EXT_DIMENSION_DEPTH_FLOAT = 44,
    VARIABLE_TYPE_EXT_DIMENSION_DEPTH_DOUBLE = 45,
    VARIABLE_TYPE_EXT_VECTOR2_INT32 = 46,
    VARIABLE_TYPE_EXT_VECTOR2_INT64 = 47,
    VARIABLE_TYPE_EXT_VECTOR2_FLOAT = 48,
    VARIABLE_TYPE_EXT_VECTOR2_DOUBLE = 49,
    VARIABLE_TYPE_EXT_VECTOR3_FLOAT = 50,
    VARIABLE_TYPE_EXT_VECTOR3_DOUBLE = 51,
    VARIABLE_TYPE_RECT_SIZE_INT32 = 52,
    VARIABLE_TYPE_RECT_SIZE_INT64 = 53,
    VARIABLE_TYPE_RECT_SIZE_FLOAT = 54,
    VARIABLE_TYPE_RECT_SIZE_DOUBLE = 55,
    VARIABLE_TYPE_RECT_INT32 = 56,
    VARIABLE_TYPE_RECT_INT64 = 57,
    VARIABLE_TYPE_RECT_FLOAT = 58,
    VARIABLE_TYPE_RECT_DOUBLE = 59,
    VARIABLE_TYPE_BOX_SIZE_FLOAT = 60,
    VARIABLE_TYPE_BOX_SIZE_DOUBLE = 61,
    VARIABLE_TYPE_BOX_FLOAT = 62,
    VARIABLE_TYPE_BOX_DOUBLE = 63,
    VARIABLE_TYPE_EXT_RECT_INT32 = 64,
    VARIABLE_TYPE_EXT_RECT_INT64 = 65,
    VARIABLE_TYPE_EXT_RECT_FLOAT = 66,
    VARIABLE_TYPE_EXT_RECT_DOUBLE = 67,
    VARIABLE_TYPE_EXT_BOX_FLOAT = 68,
    VARIABLE_TYPE_EXT_BOX_DOUBLE = 69,
    // Colours.
    VARIABLE_TYPE_COLOR_RGB_FLOAT = 70,
    VARIABLE_TYPE_COLOR_RGB_DOUBLE = 71,
    VARIABLE_TYPE_COLOR_RGBA_FLOAT = 72,
    VARIABLE_TYPE_COLOR_RGBA_DOUBLE = 73,
    VARIABLE_TYPE_GUID = 74,
    VARIABLE_TYPE_OBJECT_GUID_REFERENCE = 75,
    VARIABLE_TYPE_STRING_REFERENCE = 76,
    VARIABLE_TYPE_OBJECT_REFERENCE = 77,
    // Passed where the value type does not matter; also the tag of every non-value class.
    VARIABLE_TYPE_NONE = 78,
};

// Common module entry points, reached through ApplicationData::commonInitialize.
bool_t commonInitialize(ApplicationData* applicationData);
void commonDeinitialize();

// Application directory for a process directory (ending in "/"): its parent when the last
// folder is exactly "bin64", otherwise the process directory itself.
void getApplicationDirectoryFromProcessDirectory(const String& processDirectory, String& applicationDirectory);

// True when the last folder of the directory is exactly "bin64"; its parent (ending in "/") goes to parentDirectory.
bool_t isBin64Directory(const String& directory, String& parentDirectory);

} // namespace qor

// Monotonic clock in nanoseconds.
long qor_getCurrentTime();

// Sleeps for the given microseconds; a signal ends the sleep early.
void qor_sleep(unsigned int microseconds);

// Sleeps for the full duration in microseconds, resuming after signals.
void qor_sleepAccurate(unsigned int microseconds);

// The smallest power of two strictly greater than n (1 for n = 0); its exponent goes to exponent when given.
// Inline: the arrays' default model asks at every size change. n of 2^63 or more has no 64-bit
// answer and gets 2^63.
inline unsigned long qor_getNearestPowerOfTwo(unsigned long n, unsigned long* exponent)
{
    unsigned long power = n == 0 ? 0 : 64 - static_cast<unsigned long>(__builtin_clzl(n));
    if (power > 63)
        power = 63;
    if (exponent != NULL)
        *exponent = power;
    return 1UL << power;
}

// "name major.minor.patch" of the building compiler, in a static buffer rewritten on each call.
const char* qor_getCompilerInfo();

// 1 for little-endian byte order, 2 for big-endian.
unsigned int qor_getEndianness();

// Value-type tag of T; the pointer only selects the instance.
template <typename T> qor::VariableTypeEnum qor_getVariableTypeEnum(const T*);

#define QOR_DECLARE_SCALAR_VARIABLE_TYPE(T, code) \
    template <> inline qor::VariableTypeEnum qor_getVariableTypeEnum<T>(const T*) { return code; }

QOR_DECLARE_SCALAR_VARIABLE_TYPE(signed char, qor::VARIABLE_TYPE_INT8)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(unsigned char, qor::VARIABLE_TYPE_UINT8)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(short, qor::VARIABLE_TYPE_INT16)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(unsigned short, qor::VARIABLE_TYPE_UINT16)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(int, qor::VARIABLE_TYPE_INT32)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(unsigned int, qor::VARIABLE_TYPE_UINT32)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(long, qor::VARIABLE_TYPE_INT64)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(unsigned long, qor::VARIABLE_TYPE_UINT64)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(float, qor::VARIABLE_TYPE_FLOAT)
QOR_DECLARE_SCALAR_VARIABLE_TYPE(double, qor::VARIABLE_TYPE_DOUBLE)

#undef QOR_DECLARE_SCALAR_VARIABLE_TYPE

#endif
