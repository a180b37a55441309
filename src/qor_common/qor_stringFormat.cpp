// printf-style formatting into qor::String (UTF-8 and wide formats) and the UTC time stamps.
#include "qor_string.h"

#include "qor_memory.h"
#include "qor_textConversion.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <sys/time.h>

// Turns printf-style formats with their arguments into String text, and the current UTC time into
// two fixed layouts. The variadic functions only start and end the argument list; the va_list
// forms do the formatting in a heap buffer and hand it to out in one assignment, and the forms
// that return a String run the same path on a local one. UTF-8 text is measured first and then
// written at its exact size, while wide text is tried in growing buffers. A format that fails
// leaves out unassigned.
int _vscprintf(char const* format, va_list args)
{
    va_list copy;
    // The measuring pass walks a copy, because vsnprintf uses up the list it is given and
    // newArgList still has to format from args afterwards.
    va_copy(copy, args);
    const int count = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return count < 0 ? -1 : count;
}

namespace qor {

void String::newArgList(String& out, const char* format, va_list args)
{
    const int count = _vscprintf(format, args);
    if (count < 0)
        return;
    const size_t capacity = static_cast<size_t>(count) + 1;
    char* buffer = new char[capacity]();
    va_list copy;
    va_copy(copy, args);
    vsnprintf(buffer, capacity, format, copy);
    va_end(copy);
    // The text is complete in its own buffer before out changes, so an argument may point into the
    // old text of out.
    out.assignUTF8String(buffer);
    delete[] buffer;
}

String String::newArgList(const char* format, va_list args)
{
    String out;
    newArgList(out, format, args);
    return out;
}

void String::newFormatted(String& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    newArgList(out, format, args);
    va_end(args);
}

String String::newFormatted(const char* format, ...)
{
    String out;
    va_list args;
    va_start(args, format);
    newArgList(out, format, args);
    va_end(args);
    return out;
}

void String::newArgList(String& out, const char32* format, va_list args)
{
    // vswprintf cannot measure: retry with a doubled buffer while the text does not fit.
    static const size_t INITIAL_CAPACITY = 1024;
    // Ten attempts go from 1024 up to 524288 elements. A negative count can also mean a character
    // that cannot be converted, and such a format runs through all the sizes before out is left as
    // it was.
    static const int MAX_ATTEMPTS = 10;
    size_t capacity = INITIAL_CAPACITY;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt, capacity *= 2) {
        char32* buffer = static_cast<char32*>(qor_malloc(capacity * sizeof(char32)));
        va_list copy;
        va_copy(copy, args);
        const int count = vswprintf(buffer, capacity, format, copy);
        va_end(copy);
        if (count >= 0)
            out.assignUnicode32String(buffer);
        qor_free(buffer);
        if (count >= 0)
            return;
    }
}

String String::newArgList(const char32* format, va_list args)
{
    String out;
    newArgList(out, format, args);
    return out;
}

void String::newFormatted(String& out, const char32* format, ...)
{
    va_list args;
    va_start(args, format);
    newArgList(out, format, args);
    va_end(args);
}

String String::newFormatted(const char32* format, ...)
{
    String out;
    va_list args;
    va_start(args, format);
    newArgList(out, format, args);
    va_end(args);
    return out;
}

} // namespace qor

namespace {

// Formats the current UTC time with the calendar fields and the hundredths of a second; a clock
// that cannot be split into fields gives the empty text.
void formatCurrentTime(qor::String& out, const char* format)
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    struct tm fields;
    char buffer[64] = {0};
    if (gmtime_r(&seconds, &fields) != nullptr) {
        // The format must take seven unsigned values in this order. tm_year counts from 1900 and
        // tm_mon from 0; microseconds divided by 10000 give 0 to 99, so 987654 prints as 98.
        snprintf(buffer, sizeof(buffer), format, static_cast<unsigned int>(fields.tm_year + 1900),
                 static_cast<unsigned int>(fields.tm_mon + 1), static_cast<unsigned int>(fields.tm_mday),
                 static_cast<unsigned int>(fields.tm_hour), static_cast<unsigned int>(fields.tm_min),
                 static_cast<unsigned int>(fields.tm_sec), static_cast<unsigned int>(now.tv_usec / 10000));
    }
    out.assignUTF8String(buffer);
}

} // namespace

void qor_getCurrentTimeString(qor::String& out)
{
    formatCurrentTime(out, "%04u-%02u-%02uT%02u:%02u:%02u.%02uZ");
}

void qor_getCurrentTimeStringDigest(qor::String& out)
{
    formatCurrentTime(out, "_%04u-%02u-%02u_%02u%02u%02u%02u");
}
