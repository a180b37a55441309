#include "qor_textConversion.h"

#include "qor_array.h"
#include "qor_string.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

void qor_convertUnicode32ToUTF8(char32_t value, unsigned char* out)
{
    out[0] = out[1] = out[2] = out[3] = 0;
    if (value < 0x80) {
        out[0] = static_cast<unsigned char>(value);
    } else if (value < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (value >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (value >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((value >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (value & 0x3F));
    } else if (value <= 0x10FFFF) {
        out[0] = static_cast<unsigned char>(0xF0 | (value >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((value >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((value >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (value & 0x3F));
    }
}

void qor_convertUTF8ToUnicode32(unsigned char* in, char32_t* out)
{
    const unsigned char lead = in[0];
    if (lead < 0x80)
        *out = lead;
    else if ((lead & 0xE0) == 0xC0)
        *out = (char32_t(lead & 0x1F) << 6) | (in[1] & 0x3F);
    else if ((lead & 0xF0) == 0xE0)
        *out = (char32_t(lead & 0x0F) << 12) | (char32_t(in[1] & 0x3F) << 6) | (in[2] & 0x3F);
    else if ((lead & 0xF8) == 0xF0)
        *out = (char32_t(lead & 0x07) << 18) | (char32_t(in[1] & 0x3F) << 12) | (char32_t(in[2] & 0x3F) << 6) |
               (in[3] & 0x3F);
}

namespace {

const unsigned int MAX_SCALED_EXPONENT = 308;

// Multiplies (or divides) by 10^exponent in the fixed order 1e50, 1e8, 10. Written numbers read
// back bit for bit only while this order and its rounding steps stay exactly as they are.
double scaleByPowerOfTen(double value, unsigned int exponent, bool divide)
{
    struct Step {
        unsigned int exponent;
        double factor;
    };
    static const Step steps[] = {{50, 1e50}, {8, 1e8}, {1, 10.0}};
    for (const Step& step : steps) {
        while (exponent >= step.exponent) {
            // Past the double range nothing changes any more: stop a huge exponent early.
            if (value == 0.0 || std::isinf(value))
                return value;
            value = divide ? value / step.factor : value * step.factor;
            exponent -= step.exponent;
        }
    }
    return value;
}

// The scale factor itself, for exponents up to 308 (always finite).
double powerOfTenScale(unsigned int exponent)
{
    return scaleByPowerOfTen(1.0, exponent, false);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double qor_convertStringToDouble(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;

    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    } else if (*p == '+') {
        ++p;
    }

    double value = 0.0;
    while (isDigit(*p))
        value = value * 10.0 + (*p++ - '0');
    if (*p == '.') {
        ++p;
        double divisor = 10.0;
        while (isDigit(*p)) {
            value = value + (*p++ - '0') / divisor;
            divisor = divisor * 10.0;
        }
    }

    if (*p != 'e' && *p != 'E')
        return sign * value;
    const char* exponentText = p + 1;
    bool negativeExponent = false;
    if ((*exponentText == '-' || *exponentText == '+') && isDigit(exponentText[1])) {
        negativeExponent = *exponentText == '-';
        ++exponentText;
    }
    if (!isDigit(*exponentText))
        return sign * value;

    // Saturates instead of wrapping: any exponent this large is past the double range anyway.
    unsigned int exponent = 0;
    for (; isDigit(*exponentText); ++exponentText) {
        const unsigned int digit = static_cast<unsigned int>(*exponentText - '0');
        exponent = exponent > (UINT32_MAX - digit) / 10 ? UINT32_MAX : exponent * 10 + digit;
    }

    const unsigned int cappedExponent = exponent < MAX_SCALED_EXPONENT ? exponent : MAX_SCALED_EXPONENT;
    const double scale = powerOfTenScale(cappedExponent);
    const double capped = negativeExponent ? value / scale : value * scale;
    if (exponent <= MAX_SCALED_EXPONENT)
        return sign * capped;

    // The rest of a longer exponent goes on in steps, so that 1e-310 reaches the subnormal range
    // and 0.001e310 gives 1e307. A value that the rest would overflow keeps the 308 scale, so
    // '1e400' reads as '1e308'.
    const double result = scaleByPowerOfTen(capped, exponent - MAX_SCALED_EXPONENT, negativeExponent);
    if (!negativeExponent && std::isinf(result))
        return sign * capped;
    return sign * result;
}

namespace {

const double pow10[10] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
const unsigned int MAX_DECIMALS = 9;

} // namespace

void qor_convertDoubleToCharacters(char* buffer, size_t capacity, double value, unsigned int decimals)
{
    if (buffer == nullptr || capacity == 0)
        return;
    if (value == 0.0) {
        snprintf(buffer, capacity, "0");
        return;
    }
    if (std::isnan(value)) {
        snprintf(buffer, capacity, "nan");
        return;
    }

    const bool negative = value < 0.0;
    const double magnitude = std::fabs(value);
    // Checked before any integer conversion: infinities and large values go through "%e".
    if (magnitude > 2147483647.0) {
        snprintf(buffer, capacity, "%e", value);
        return;
    }

    // Below 2^31 here, so the truncation fits; rounding up can add at most one.
    long long whole = static_cast<int>(magnitude);
    const char* sign = negative ? "-" : "";

    if (decimals == 0) {
        const double rest = magnitude - static_cast<double>(whole);
        if (rest > 0.5 || (rest == 0.5 && (whole & 1) != 0))
            ++whole;
        snprintf(buffer, capacity, "%s%lld", sign, whole);
        return;
    }

    const unsigned int digits = decimals < MAX_DECIMALS ? decimals : MAX_DECIMALS;
    const double scaled = (magnitude - static_cast<double>(whole)) * pow10[digits];
    unsigned int fraction = static_cast<unsigned int>(scaled);
    const double rest = scaled - static_cast<double>(fraction);
    // Halves round up from 0 and from odd fractions only.
    if (rest > 0.5 || (rest == 0.5 && (fraction == 0 || (fraction & 1) != 0)))
        ++fraction;
    if (fraction >= static_cast<unsigned int>(pow10[digits])) {
        fraction = 0;
        ++whole;
    }

    if (magnitude == static_cast<double>(static_cast<long long>(magnitude)))
        snprintf(buffer, capacity, "%s%lld", sign, whole);
    else
        snprintf(buffer, capacity, "%s%lld.%0*u", sign, whole, static_cast<int>(digits), fraction);
}

void qor_convertDoubleToString(double value, qor::String& out)
{
    qor_convertDoubleToStringPrec(value, out, 10);
}

void qor_convertDoubleToStringPrec(double value, qor::String& out, unsigned int decimals)
{
    char buffer[64];
    qor_convertDoubleToCharacters(buffer, sizeof(buffer), value, decimals);
    out.assignUTF8String(buffer);
}

void qor_getArrayOfStrings(int count, char** arguments, qor::Array<qor::String>& out)
{
    for (int i = 0; i < count; ++i)
        out.pushBack(qor::String(arguments[i], 0));
}

void qor_getArrayOfStrings(int count, wchar_t** arguments, qor::Array<qor::String>& out)
{
    for (int i = 0; i < count; ++i)
        out.pushBack(qor::String(static_cast<const char32*>(arguments[i]), 0));
}
