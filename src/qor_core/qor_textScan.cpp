#include "qor_textScan.h"

#include <string.h>

#include "qor_memory.h"
#include "qor_textConversion.h"

namespace {

bool isCSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int digitValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// The common scan: sign, base and the magnitude (saturated at UINT64_MAX with overflow noted).
struct ScannedInteger {
    uint64_t m_magnitude = 0;
    bool m_negative = false;
    bool m_overflow = false;
    bool m_prefixed = false; // "0x" or "0b" followed by at least one digit
    size_t m_used = 0;       // bytes that formed the number, 0 when none
};

ScannedInteger scanInteger(const char* text, size_t length)
{
    ScannedInteger result;
    size_t i = 0;
    while (i < length && isCSpace((unsigned char)text[i])) ++i;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        result.m_negative = text[i] == '-';
        ++i;
    }
    unsigned int base = 10;
    if (i < length && text[i] == '0') {
        // A lone "0" is a number even when the prefix letter after it has no digit.
        result.m_used = i + 1;
        if (i + 1 < length && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
        } else if (i + 1 < length && (text[i + 1] == 'b' || text[i + 1] == 'B')) {
            base = 2;
        } else {
            base = 8;
        }
        if (base != 8) {
            if (i + 2 < length && digitValue((unsigned char)text[i + 2]) < (int)base) {
                i += 2;
                result.m_prefixed = true;
            } else {
                return result; // "0x"/"0b" without a digit: 0, stopping at the letter
            }
        } else {
            ++i;
        }
    }
    size_t digitsStart = i;
    while (i < length) {
        int d = digitValue((unsigned char)text[i]);
        if (d >= (int)base) break;
        if (!result.m_overflow) {
            if (result.m_magnitude > (UINT64_MAX - (uint64_t)d) / base) {
                result.m_overflow = true;
                result.m_magnitude = UINT64_MAX;
            } else {
                result.m_magnitude = result.m_magnitude * base + (uint64_t)d;
            }
        }
        ++i;
    }
    if (i > digitsStart) result.m_used = i;
    if (result.m_used == 0) result.m_negative = false;
    return result;
}

int64_t saturateSigned(const ScannedInteger& s)
{
    if (s.m_negative) {
        if (s.m_overflow || s.m_magnitude > (uint64_t)INT64_MAX + 1u) return INT64_MIN;
        return (int64_t)(0u - s.m_magnitude);
    }
    if (s.m_overflow || s.m_magnitude > (uint64_t)INT64_MAX) return INT64_MAX;
    return (int64_t)s.m_magnitude;
}

uint64_t wrapUnsigned(const ScannedInteger& s)
{
    if (s.m_overflow) return UINT64_MAX;
    return s.m_negative ? 0u - s.m_magnitude : s.m_magnitude;
}

} // namespace

int64_t qor_convertTextToInt64(const char* text, size_t length, size_t* p_used)
{
    ScannedInteger s = scanInteger(text, length);
    if (p_used) *p_used = s.m_used;
    return saturateSigned(s);
}

uint64_t qor_convertTextToUInt64(const char* text, size_t length, size_t* p_used)
{
    ScannedInteger s = scanInteger(text, length);
    if (p_used) *p_used = s.m_used;
    return wrapUnsigned(s);
}

int64_t qor_convertTextToInt64Pattern(const char* text, size_t length, size_t* p_used)
{
    ScannedInteger s = scanInteger(text, length);
    if (p_used) *p_used = s.m_used;
    return s.m_prefixed ? (int64_t)wrapUnsigned(s) : saturateSigned(s);
}

int64_t qor_convertTextToInt64(const char* text)
{
    return text ? qor_convertTextToInt64(text, strlen(text)) : 0;
}

uint64_t qor_convertTextToUInt64(const char* text)
{
    return text ? qor_convertTextToUInt64(text, strlen(text)) : 0;
}

double qor_convertTextToFloating(const char* text, size_t length)
{
    if (length > 2 && text[0] == '0' && text[1] == 'x') {
        return (double)qor_convertTextToInt64(text, length);
    }
    return qor_convertStringToDouble(text);
}

bool_t qor_nextTextToken(const char*& cursor, const char* end, bool_t commaSeparates,
                         const char** p_token, size_t* p_length)
{
    while (cursor < end && qor_isTextTokenSeparator((unsigned char)*cursor, commaSeparates)) ++cursor;
    if (cursor >= end) {
        cursor = end;
        return 0;
    }
    const char* start = cursor;
    while (cursor < end && !qor_isTextTokenSeparator((unsigned char)*cursor, commaSeparates)) ++cursor;
    *p_token = start;
    *p_length = (size_t)(cursor - start);
    return 1;
}

uint32_t qor_countTextTokens(const char* text, size_t length, bool_t commaSeparates)
{
    if (!text) return 0;
    const char* cursor = text;
    const char* end = text + length;
    const char* token;
    size_t tokenLength;
    uint32_t count = 0;
    while (qor_nextTextToken(cursor, end, commaSeparates, &token, &tokenLength)) ++count;
    return count;
}

bool_t qor_nextQuotedText(const char*& cursor, const char* end, bool_t backslashEscapes,
                          const char** p_text, size_t* p_length)
{
    bool escaped = false;
    const char* start = nullptr;
    while (cursor < end) {
        char c = *cursor++;
        if (escaped) {
            escaped = false;
        } else if (backslashEscapes && c == '\\') {
            escaped = true;
        } else if (c == '"') {
            if (!start) {
                start = cursor;
            } else {
                *p_text = start;
                *p_length = (size_t)(cursor - 1 - start);
                return 1;
            }
        }
    }
    cursor = end;
    return 0;
}

uint32_t qor_countQuotedTexts(const char* text, size_t length, bool_t backslashEscapes)
{
    if (!text) return 0;
    const char* cursor = text;
    const char* end = text + length;
    const char* piece;
    size_t pieceLength;
    uint32_t count = 0;
    while (qor_nextQuotedText(cursor, end, backslashEscapes, &piece, &pieceLength)) ++count;
    return count;
}

namespace qor {

TextTokenCopy::~TextTokenCopy()
{
    if (m_heap) qor_free(m_heap);
}

void TextTokenCopy::assign(const char* token, size_t length)
{
    if (length < FIXED_CAPACITY) {
        m_text = m_fixed;
    } else {
        if (m_heap) qor_free(m_heap);
        m_heap = (char*)qor_malloc((unsigned long)length + 1);
        m_text = m_heap;
    }
    if (length) memcpy(m_text, token, length);
    m_text[length] = 0;
    m_length = length;
}

} // namespace qor
