// Conversions between values and text: code points, decimal numbers, process arguments,
// UTC time stamps and the measuring helper of printf-style formatting.
#ifndef QOR_TEXTCONVERSION_H
#define QOR_TEXTCONVERSION_H

#include "qor_types.h"

#include <cstdarg>

// Always writes four bytes: the UTF-8 form padded with zeros (a 4-byte form has no NUL);
// a value above 0x10FFFF gives four zeros.
void qor_convertUnicode32ToUTF8(char32_t value, unsigned char* out);

// Decodes the character whose lead byte is at `in` (the caller passes a complete sequence).
// A byte that cannot start a character leaves *out untouched.
void qor_convertUTF8ToUnicode32(unsigned char* in, char32_t* out);

// Reads a decimal number (blanks/tabs, sign, digits, fraction, exponent) from the start of the
// text and ignores the rest; no digits give 0. Paired with qor_convertDoubleToCharacters so that
// written text reads back to the same bits.
double qor_convertStringToDouble(const char* text);

// Decimal text with at most 9 decimals (trailing zeros kept, integral values without a point);
// magnitudes above 2147483647 use "%e". At most 22 bytes with the NUL; NaN gives "nan".
void qor_convertDoubleToCharacters(char* buffer, size_t capacity, double value, unsigned int decimals);

// As above with 9 decimals, or with the given decimals.
void qor_convertDoubleToString(double value, qor::String& out);
void qor_convertDoubleToStringPrec(double value, qor::String& out, unsigned int decimals);

// Appends one string per argument, the program name included; `out` is not cleared first.
void qor_getArrayOfStrings(int count, char** arguments, qor::Array<qor::String>& out);
void qor_getArrayOfStrings(int count, wchar_t** arguments, qor::Array<qor::String>& out);

// Current UTC time: "2024-05-17T09:03:07.42Z" for log lines, "_2024-05-17_09030742" for file names.
void qor_getCurrentTimeString(qor::String& out);
void qor_getCurrentTimeStringDigest(qor::String& out);

// Bytes that the formatting would produce without the NUL, or -1; `args` stays usable.
int _vscprintf(char const* format, va_list args);

#endif
