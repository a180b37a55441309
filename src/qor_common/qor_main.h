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
unsigned long qor_getNearestPowerOfTwo(unsigned long n, unsigned long* exponent);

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
