// Text scanning shared by the XML and JSON readers: the base-0 integer converter, the token
// splitter of the number lists, the quoted-string scanner of the string lists and a bounded
// NUL-terminated token copy. Every function works on a (pointer, length) view and never reads
// past its end, so views straight into a parsed document can be handed over as they are.
#ifndef QOR_CORE_TEXT_SCAN_H
#define QOR_CORE_TEXT_SCAN_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "qor_string.h"
#include "qor_textConversion.h"
#include "qor_types.h"

// ---------------------------------------------------------------------------------------------
// Base-0 integer text, C23 rules (glibc 2.36's strtol knows no "0b", hence our own):
// leading white space (blank, \t \n \v \f \r), an optional sign, then "0x"/"0X" + hexadecimal
// digits, "0b"/"0B" + binary digits, a leading 0 + octal digits, or decimal digits. Conversion
// stops at the first byte that does not continue the number; "0x" or "0b" without a digit after
// it reads as 0 and stops at the letter. No digits give 0 with nothing used.
// *p_used (optional) receives the number of bytes that formed the number (0 when none).

// strtoll: saturates at INT64_MIN / INT64_MAX.
int64_t qor_convertTextToInt64(const char* text, size_t length, size_t* p_used = nullptr);
// strtoull: saturates at UINT64_MAX; a "-" negates the magnitude modulo 2^64.
uint64_t qor_convertTextToUInt64(const char* text, size_t length, size_t* p_used = nullptr);
// For values written as a 64-bit pattern: a "0x"/"0b" text keeps its bit pattern
// (0xffffffffffffffff is -1, 0x8000000000000000 the smallest value); other text saturates as
// qor_convertTextToInt64 does.
int64_t qor_convertTextToInt64Pattern(const char* text, size_t length, size_t* p_used = nullptr);

// NUL-terminated conveniences.
int64_t qor_convertTextToInt64(const char* text);
uint64_t qor_convertTextToUInt64(const char* text);

// Floating-point text of the text formats: a text longer than two bytes that starts with a
// lower-case "0x" is an integer (base 0, signed) made floating; everything else goes to
// qor_convertStringToDouble. The text must be NUL-terminated at text[length].
double qor_convertTextToFloating(const char* text, size_t length);

// ---------------------------------------------------------------------------------------------
// Token splitting: tokens are runs of bytes between runs of separators. The separators are blank,
// LF and CR; with commaSeparates (JSON) the comma too, so empty fields between commas yield
// nothing. A tab is never a separator.
inline bool_t qor_isTextTokenSeparator(unsigned char c, bool_t commaSeparates)
{
    return c == ' ' || c == '\n' || c == '\r' || (commaSeparates && c == ',');
}

// Finds the next token at or after cursor (cursor <= end): true with [*p_token, + *p_length),
// cursor moved just past the token; false with cursor at end when only separators remain.
bool_t qor_nextTextToken(const char*& cursor, const char* end, bool_t commaSeparates,
                         const char** p_token, size_t* p_length);
// Number of tokens of the view.
uint32_t qor_countTextTokens(const char* text, size_t length, bool_t commaSeparates);

// ---------------------------------------------------------------------------------------------
// Quoted strings: a string opens at a double quote and closes at the next one; bytes outside
// quotes are skipped. Without escapes (XML) a quote cannot occur inside a string. With
// backslashEscapes (JSON) one scan carries an escape state: a backslash that is not itself
// escaped escapes the byte after it, inside and outside quotes alike. The text is returned with
// its escapes still encoded. A string whose closing quote is missing is not returned/counted.

// True with the next complete string's contents [*p_text, + *p_length) and cursor just past its
// closing quote; false with cursor at end when no complete string remains.
bool_t qor_nextQuotedText(const char*& cursor, const char* end, bool_t backslashEscapes,
                          const char** p_text, size_t* p_length);
uint32_t qor_countQuotedTexts(const char* text, size_t length, bool_t backslashEscapes);

namespace qor {

// A NUL-terminated copy of one token for conversions that need one: a fixed buffer holds every
// token the serializers write; a longer token is copied whole to the heap instead of being cut.
class TextTokenCopy {
public:
    enum { FIXED_CAPACITY = 64 };

    TextTokenCopy() : m_text(m_fixed), m_length(0), m_heap(nullptr) { m_fixed[0] = 0; }
    TextTokenCopy(const char* token, size_t length) : TextTokenCopy() { assign(token, length); }
    ~TextTokenCopy();

    void assign(const char* token, size_t length);
    const char* c_str() const { return m_text; }
    size_t length() const { return m_length; }

private:
    TextTokenCopy(const TextTokenCopy&) = delete;
    TextTokenCopy& operator=(const TextTokenCopy&) = delete;

    char m_fixed[FIXED_CAPACITY];
    char* m_text;
    size_t m_length;
    char* m_heap;
};


// ---------------------------------------------------------------------------------------------
// The value kinds' text forms shared by the text formats: per kind, the default text of a value
// (Booleans "TRUE"/"FALSE"; integers "%d"/"%u" on 32 bits for the 8- to 32-bit kinds, "%ld"/"%lu"
// for the 64-bit ones, or "0x%X" on the value widened to 32 bits and "0x%lx" when hexadecimal;
// floats and doubles with nine fraction digits) and the conversion of a token back. 8- to 32-bit
// kinds keep the low bits of the 64-bit conversion; Int64 keeps the bit pattern of a "0x"/"0b"
// text so that what the hexadecimal form writes reads back. Boolean text is format-specific and
// stays with each reader.
template <typename T>
struct TextKind;

#define QOR_TEXT_KIND_INTEGER(T, Wide, decimalFormat, hexFormat, convert) \
    template <> \
    struct TextKind<T> { \
        static void format(T value, bool_t hexadecimal, qor::String& out) \
        { \
            char buffer[32]; \
            snprintf(buffer, sizeof(buffer), hexadecimal ? hexFormat : decimalFormat, (Wide)value); \
            out = buffer; \
        } \
        /* Reads at most length bytes. */ \
        static T parse(const char* text, size_t length) { return (T)convert(text, length, nullptr); } \
    };

QOR_TEXT_KIND_INTEGER(int8_t, int32_t, "%d", "0x%X", qor_convertTextToInt64)
QOR_TEXT_KIND_INTEGER(uint8_t, uint32_t, "%u", "0x%X", qor_convertTextToUInt64)
QOR_TEXT_KIND_INTEGER(int16_t, int32_t, "%d", "0x%X", qor_convertTextToInt64)
QOR_TEXT_KIND_INTEGER(uint16_t, uint32_t, "%u", "0x%X", qor_convertTextToUInt64)
QOR_TEXT_KIND_INTEGER(int32_t, int32_t, "%d", "0x%X", qor_convertTextToInt64)
QOR_TEXT_KIND_INTEGER(uint32_t, uint32_t, "%u", "0x%X", qor_convertTextToUInt64)
QOR_TEXT_KIND_INTEGER(int64_t, long, "%ld", "0x%lx", qor_convertTextToInt64Pattern)
QOR_TEXT_KIND_INTEGER(uint64_t, unsigned long, "%lu", "0x%lx", qor_convertTextToUInt64)
#undef QOR_TEXT_KIND_INTEGER

template <>
struct TextKind<double> {
    static void format(double value, bool_t, qor::String& out) { qor_convertDoubleToString(value, out); }
    // text must be NUL-terminated at text[length].
    static double parse(const char* text, size_t length) { return qor_convertTextToFloating(text, length); }
};

template <>
struct TextKind<float> {
    static void format(float value, bool_t, qor::String& out) { qor_convertDoubleToString((double)value, out); }
    static float parse(const char* text, size_t length) { return (float)qor_convertTextToFloating(text, length); }
};

} // namespace qor

#endif
