// Colour value types, the pixel-format descriptors of formats 0 to 127, and the fill of pixel
// memory with a colour.
#ifndef QOR_COLOR_H
#define QOR_COLOR_H

#include "qor_math.h"

// Every pixel format with its value; 92 has no name.
#define QOR_PIXEL_FORMATS(X) \
    X(INDEX_1, 0) \
    X(INDEX_2, 1) \
    X(INDEX_4, 2) \
    X(INDEX_8, 3) \
    X(INDEX_16, 4) \
    X(LUMINANCE_1, 5) \
    X(LUMINANCE_2, 6) \
    X(LUMINANCE_4, 7) \
    X(LUMINANCE_8, 8) \
    X(LUMINANCE_16, 9) \
    X(LUMINANCE_16_HALF_FLOAT, 10) \
    X(LUMINANCE_24, 11) \
    X(LUMINANCE_32, 12) \
    X(LUMINANCE_32_FLOAT, 13) \
    X(LUMINANCE_64_DOUBLE, 14) \
    X(ALPHA_1, 15) \
    X(ALPHA_2, 16) \
    X(ALPHA_4, 17) \
    X(ALPHA_8, 18) \
    X(ALPHA_16, 19) \
    X(ALPHA_16_HALF_FLOAT, 20) \
    X(ALPHA_24, 21) \
    X(ALPHA_32, 22) \
    X(ALPHA_32_FLOAT, 23) \
    X(ALPHA_64_DOUBLE, 24) \
    X(INDEX_ALPHA_2, 25) \
    X(INDEX_ALPHA_4, 26) \
    X(INDEX_ALPHA_8, 27) \
    X(INDEX_ALPHA_16, 28) \
    X(INDEX_ALPHA_32, 29) \
    X(ALPHA_INDEX_2, 30) \
    X(ALPHA_INDEX_4, 31) \
    X(ALPHA_INDEX_8, 32) \
    X(ALPHA_INDEX_16, 33) \
    X(ALPHA_INDEX_32, 34) \
    X(LUMINANCE_ALPHA_2, 35) \
    X(LUMINANCE_ALPHA_4, 36) \
    X(LUMINANCE_ALPHA_8, 37) \
    X(LUMINANCE_ALPHA_16, 38) \
    X(LUMINANCE_ALPHA_32, 39) \
    X(LUMINANCE_ALPHA_32_HALF_FLOAT, 40) \
    X(LUMINANCE_ALPHA_48, 41) \
    X(LUMINANCE_ALPHA_64, 42) \
    X(LUMINANCE_ALPHA_64_FLOAT, 43) \
    X(LUMINANCE_ALPHA_128_DOUBLE, 44) \
    X(ALPHA_LUMINANCE_2, 45) \
    X(ALPHA_LUMINANCE_4, 46) \
    X(ALPHA_LUMINANCE_8, 47) \
    X(ALPHA_LUMINANCE_16, 48) \
    X(ALPHA_LUMINANCE_32, 49) \
    X(ALPHA_LUMINANCE_32_HALF_FLOAT, 50) \
    X(ALPHA_LUMINANCE_48, 51) \
    X(ALPHA_LUMINANCE_64, 52) \
    X(ALPHA_LUMINANCE_64_FLOAT, 53) \
    X(ALPHA_LUMINANCE_128_DOUBLE, 54) \
    X(RGB_332_8, 55) \
    X(RGB_565_16, 56) \
    X(RGB_655_16, 57) \
    X(RGB_556_16, 58) \
    X(RGBA_5551_16, 59) \
    X(RGBA_4444_16, 60) \
    X(RGBX_5551_16, 61) \
    X(RGBX_4444_16, 62) \
    X(ARGB_1555_16, 63) \
    X(ARGB_4444_16, 64) \
    X(XRGB_1555_16, 65) \
    X(XRGB_4444_16, 66) \
    X(RGB_24, 67) \
    X(RGBA_32, 68) \
    X(RGBX_32, 69) \
    X(ARGB_32, 70) \
    X(XRGB_32, 71) \
    X(BGR_233_8, 72) \
    X(BGR_565_16, 73) \
    X(BGR_655_16, 74) \
    X(BGR_556_16, 75) \
    X(BGRA_5551_16, 76) \
    X(BGRA_4444_16, 77) \
    X(BGRX_5551_16, 78) \
    X(BGRX_4444_16, 79) \
    X(ABGR_1555_16, 80) \
    X(ABGR_4444_16, 81) \
    X(XBGR_1555_16, 82) \
    X(XBGR_4444_16, 83) \
    X(BGR_24, 84) \
    X(BGRA_32, 85) \
    X(BGRX_32, 86) \
    X(ABGR_32, 87) \
    X(XBGR_32, 88) \
    X(RGB_48, 89) \
    X(RGBA_64, 90) \
    X(RGBX_64, 91) \
    X(ARGB_64, 93) \
    X(XRGB_64, 94) \
    X(BGR_48, 95) \
    X(BGRA_64, 96) \
    X(BGRX_64, 97) \
    X(ABGR_64, 98) \
    X(XBGR_64, 99) \
    X(RGB_48_HALF_FLOAT, 100) \
    X(RGBA_64_HALF_FLOAT, 101) \
    X(RGBX_64_HALF_FLOAT, 102) \
    X(ARGB_64_HALF_FLOAT, 103) \
    X(XRGB_64_HALF_FLOAT, 104) \
    X(BGR_48_HALF_FLOAT, 105) \
    X(BGRA_64_HALF_FLOAT, 106) \
    X(BGRX_64_HALF_FLOAT, 107) \
    X(ABGR_64_HALF_FLOAT, 108) \
    X(XBGR_64_HALF_FLOAT, 109) \
    X(RGB_96_FLOAT, 110) \
    X(RGBA_128_FLOAT, 111) \
    X(RGBX_128_FLOAT, 112) \
    X(ARGB_128_FLOAT, 113) \
    X(XRGB_128_FLOAT, 114) \
    X(BGR_96_FLOAT, 115) \
    X(BGRA_128_FLOAT, 116) \
    X(BGRX_128_FLOAT, 117) \
    X(ABGR_128_FLOAT, 118) \
    X(XBGR_128_FLOAT, 119) \
    X(YUV_I420, 120) \
    X(YUV_YV12, 121) \
    X(YUV_NV12, 122) \
    X(YUV_NV21, 123) \
    X(YUV_I410, 124) \
    X(YUV_I411, 125) \
    X(YUV_I422, 126) \
    X(YUV_I444, 127) \
    X(XY_32_HALF_FLOAT, 128) \
    X(XY_64, 129) \
    X(XY_64_FLOAT, 130) \
    X(HSV_24, 131) \
    X(HSL_24, 132) \
    X(YRB_24, 133) \
    X(LAB_24, 134) \
    X(LUV_24, 135) \
    X(HSVX_32, 136) \
    X(HSLX_32, 137) \
    X(YRBX_32, 138) \
    X(LABX_32, 139) \
    X(LUVX_32, 140) \
    X(XYZW_32, 141) \
    X(CMYK_32, 142) \
    X(HSV_48, 143) \
    X(HSL_48, 144) \
    X(YRB_48, 145) \
    X(LAB_48, 146) \
    X(LUV_48, 147) \
    X(XYZ_48, 148) \
    X(HSVX_64, 149) \
    X(HSLX_64, 150) \
    X(YRBX_64, 151) \
    X(LABX_64, 152) \
    X(LUVX_64, 153) \
    X(XYZW_64, 154) \
    X(CMYK_64, 155) \
    X(HSV_48_HALF_FLOAT, 156) \
    X(HSL_48_HALF_FLOAT, 157) \
    X(YRB_48_HALF_FLOAT, 158) \
    X(LAB_48_HALF_FLOAT, 159) \
    X(LUV_48_HALF_FLOAT, 160) \
    X(XYZ_48_HALF_FLOAT, 161) \
    X(HSVX_64_HALF_FLOAT, 162) \
    X(HSLX_64_HALF_FLOAT, 163) \
    X(YRBX_64_HALF_FLOAT, 164) \
    X(LABX_64_HALF_FLOAT, 165) \
    X(LUVX_64_HALF_FLOAT, 166) \
    X(XYZW_64_HALF_FLOAT, 167) \
    X(CMYK_64_HALF_FLOAT, 168) \
    X(HSV_96_FLOAT, 169) \
    X(HSL_96_FLOAT, 170) \
    X(YRB_96_FLOAT, 171) \
    X(LAB_96_FLOAT, 172) \
    X(LUV_96_FLOAT, 173) \
    X(XYZ_96_FLOAT, 174) \
    X(CMYK_128_FLOAT, 175)

namespace qor {

// Colours over float or double channels, nominally 0 to 1 and never clamped. Unary minus keeps an
// unsigned channel unchanged, as for the vectors.
template <typename T> class ColorRGB {
public:
    using N = math_detail::Scalar<T>;

    T r;
    T g;
    T b;

    ColorRGB() : r(0), g(0), b(0) {}
    ColorRGB(T red, T green, T blue) : r(red), g(green), b(blue) {}
    ColorRGB(const ColorRGB& other) : r(other.r), g(other.g), b(other.b) {}
    ColorRGB& operator=(const ColorRGB& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { r = 0; g = 0; b = 0; }
    void copy_This(const ColorRGB& other) { r = other.r; g = other.g; b = other.b; }

    ColorRGB operator+(const ColorRGB& c) const { return ColorRGB((N(r) + c.r).v, (N(g) + c.g).v, (N(b) + c.b).v); }
    ColorRGB operator-(const ColorRGB& c) const { return ColorRGB((N(r) - c.r).v, (N(g) - c.g).v, (N(b) - c.b).v); }
    ColorRGB operator*(const ColorRGB& c) const { return ColorRGB((N(r) * c.r).v, (N(g) * c.g).v, (N(b) * c.b).v); }
    ColorRGB operator/(const ColorRGB& c) const { return ColorRGB((N(r) / c.r).v, (N(g) / c.g).v, (N(b) / c.b).v); }
    ColorRGB operator+(T s) const { return ColorRGB((N(r) + s).v, (N(g) + s).v, (N(b) + s).v); }
    ColorRGB operator-(T s) const { return ColorRGB((N(r) - s).v, (N(g) - s).v, (N(b) - s).v); }
    ColorRGB operator*(T s) const { return ColorRGB((N(r) * s).v, (N(g) * s).v, (N(b) * s).v); }
    ColorRGB operator/(T s) const { return ColorRGB((N(r) / s).v, (N(g) / s).v, (N(b) / s).v); }
    ColorRGB operator-() const { return ColorRGB((-N(r)).v, (-N(g)).v, (-N(b)).v); }
    ColorRGB operator+() const { return *this; }

    void operator+=(const ColorRGB& c) { *this = *this + c; }
    void operator-=(const ColorRGB& c) { *this = *this - c; }
    void operator*=(const ColorRGB& c) { *this = *this * c; }
    // A channel whose divisor is zero keeps its value.
    void operator/=(const ColorRGB& c) {
        if (c.r != 0) r = (N(r) / c.r).v;
        if (c.g != 0) g = (N(g) / c.g).v;
        if (c.b != 0) b = (N(b) / c.b).v;
    }
    void operator*=(T s) { *this = *this * s; }
    // Dividing by zero leaves the colour unchanged.
    void operator/=(T s) { if (s != 0) *this = *this / s; }

    bool_t operator==(const ColorRGB& c) const { return r == c.r && g == c.g && b == c.b; }
    bool_t operator!=(const ColorRGB& c) const { return !(*this == c); }
};

template <typename T> class ColorRGBA {
public:
    using N = math_detail::Scalar<T>;

    T r;
    T g;
    T b;
    T a;

    // Transparent black.
    ColorRGBA() : r(0), g(0), b(0), a(0) {}
    ColorRGBA(T red, T green, T blue, T alpha) : r(red), g(green), b(blue), a(alpha) {}
    ColorRGBA(const ColorRGBA& other) : r(other.r), g(other.g), b(other.b), a(other.a) {}
    ColorRGBA& operator=(const ColorRGBA& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { r = 0; g = 0; b = 0; a = 0; }
    void copy_This(const ColorRGBA& other) { r = other.r; g = other.g; b = other.b; a = other.a; }

    ColorRGBA operator+(const ColorRGBA& c) const { return ColorRGBA((N(r) + c.r).v, (N(g) + c.g).v, (N(b) + c.b).v, (N(a) + c.a).v); }
    ColorRGBA operator-(const ColorRGBA& c) const { return ColorRGBA((N(r) - c.r).v, (N(g) - c.g).v, (N(b) - c.b).v, (N(a) - c.a).v); }
    ColorRGBA operator*(const ColorRGBA& c) const { return ColorRGBA((N(r) * c.r).v, (N(g) * c.g).v, (N(b) * c.b).v, (N(a) * c.a).v); }
    ColorRGBA operator/(const ColorRGBA& c) const { return ColorRGBA((N(r) / c.r).v, (N(g) / c.g).v, (N(b) / c.b).v, (N(a) / c.a).v); }
    ColorRGBA operator+(T s) const { return ColorRGBA((N(r) + s).v, (N(g) + s).v, (N(b) + s).v, (N(a) + s).v); }
    ColorRGBA operator-(T s) const { return ColorRGBA((N(r) - s).v, (N(g) - s).v, (N(b) - s).v, (N(a) - s).v); }
    ColorRGBA operator*(T s) const { return ColorRGBA((N(r) * s).v, (N(g) * s).v, (N(b) * s).v, (N(a) * s).v); }
    ColorRGBA operator/(T s) const { return ColorRGBA((N(r) / s).v, (N(g) / s).v, (N(b) / s).v, (N(a) / s).v); }
    ColorRGBA operator-() const { return ColorRGBA((-N(r)).v, (-N(g)).v, (-N(b)).v, (-N(a)).v); }
    ColorRGBA operator+() const { return *this; }

    void operator+=(const ColorRGBA& c) { *this = *this + c; }
    void operator-=(const ColorRGBA& c) { *this = *this - c; }
    void operator*=(const ColorRGBA& c) { *this = *this * c; }
    // A channel whose divisor is zero keeps its value.
    void operator/=(const ColorRGBA& c) {
        if (c.r != 0) r = (N(r) / c.r).v;
        if (c.g != 0) g = (N(g) / c.g).v;
        if (c.b != 0) b = (N(b) / c.b).v;
        if (c.a != 0) a = (N(a) / c.a).v;
    }
    void operator*=(T s) { *this = *this * s; }
    // Dividing by zero leaves the colour unchanged.
    void operator/=(T s) { if (s != 0) *this = *this / s; }

    bool_t operator==(const ColorRGBA& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool_t operator!=(const ColorRGBA& c) const { return !(*this == c); }
};

// A colour at an offset along a gradient.
template <typename T> class ColorRGBAStop {
public:
    ColorRGBA<T> color;
    T offset;

    ColorRGBAStop() : color(), offset(0) {}
    ColorRGBAStop(const ColorRGBA<T>& stopColor, T stopOffset) : color(stopColor), offset(stopOffset) {}
    ColorRGBAStop(const ColorRGBAStop& other) : color(other.color), offset(other.offset) {}
    ColorRGBAStop& operator=(const ColorRGBAStop& other) { copy_This(other); return *this; }

    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void copy_This(const ColorRGBAStop& other) { color = other.color; offset = other.offset; }
};

// Channel order of a pixel or of a packed colour word.
enum ColorOrderEnum : unsigned int {
    COLOR_ORDER_NONE = 0,        // one channel (index, luminance or alpha)
    COLOR_ORDER_VALUE_ALPHA = 1, // index or luminance, then alpha
    COLOR_ORDER_ALPHA_VALUE = 2,
    COLOR_ORDER_RGB = 3,         // also Y, U, V of the planar formats
    COLOR_ORDER_BGR = 4,
    COLOR_ORDER_YVU = 7,
    COLOR_ORDER_RGBA = 8,        // also RGBX
    COLOR_ORDER_ARGB = 9,        // also XRGB
    COLOR_ORDER_BGRA = 10,       // also BGRX
    COLOR_ORDER_ABGR = 11,       // also XBGR
};

// Pixel formats of images, palettes and textures, held as a 32-bit value.
enum PixelFormatEnum : int {
    PIXEL_FORMAT_NONE = -1, // no format; as a palette format, no palette
#define QOR_PIXEL_FORMAT_ENUMERATOR(name, value) PIXEL_FORMAT_##name = value,
    QOR_PIXEL_FORMATS(QOR_PIXEL_FORMAT_ENUMERATOR)
#undef QOR_PIXEL_FORMAT_ENUMERATOR
};

// Layout of one pixel format. Channel slots: 0 red, luminance, index or Y; 1 green; 2 blue;
// 3 alpha or the X channel (which carries no data).
struct PixelFormatDescriptor {
    // Position of each channel's lowest bit in the pixel value (first channel of the name most significant).
    unsigned int shift[4];
    // Packed RGB/BGR formats: the bits in place; index, luminance and alpha integer formats: the
    // unshifted storage mask; otherwise (0xFF, 0, 0, 0) without meaning.
    unsigned int mask[4];
    unsigned int bits[4];
    // Planar formats: the average over all planes.
    unsigned int bitsPerPixel;
    // Of the first plane; 1 for formats under 8 bits (one pixel per byte).
    unsigned int bytesPerPixel;
    unsigned char channelCount;
    unsigned char planeCount;
    unsigned int planePitchDivisor[4];
    unsigned int planeHeightDivisor[4];
    unsigned char paletted;
    unsigned int format;
    // 0 one-bit, 1 unsigned integer, 2 32-bit float, 3 16-bit half float, 4 64-bit double.
    unsigned int channelType;
    // 0 index, 1 luminance, 2 alpha, 3 index with alpha, 4 luminance with alpha, 5 RGB, 7 YUV.
    unsigned int colorModel;
    unsigned int colorOrder;
};

} // namespace qor

// Fills the descriptor of formats 0 to 127; false for 92, the half-float RGB formats (100 to 109)
// and values above 127, with the defaults and `format` written all the same.
bool_t qor_getPixelFormatDescriptor(qor::PixelFormatEnum format, qor::PixelFormatDescriptor& descriptor);

// Fills width x height pixels, rows pitch bytes apart, with the colour converted to the format.
// Formats without a fill (index, alpha-only, two-channel, planar, undescribed) write nothing.
void qor_clearImageDataWithColorRGBA(unsigned int width, unsigned int height, unsigned int pitch, qor::PixelFormatEnum format,
                                     void* data, const qor::ColorRGBA<float>& color);

// The colour as one pixel of RGBA_32, ARGB_32, BGRA_32 or ABGR_32 (orders 8 to 11), bytes in the
// order of the name; 0 for any other order.
unsigned int qor_convertColorRGBAToUInt32(qor::ColorOrderEnum order, const qor::ColorRGBA<float>& color);
// Reads the word with the first channel of the order's name in its most significant byte;
// (0, 0, 0, 0) for an order outside 8 to 11. Not the inverse of the packing on little-endian targets.
qor::ColorRGBA<float> qor_convertUInt32ToColorRGBA(qor::ColorOrderEnum order, unsigned int value);

// ---- Registered names, type codes and the instances compiled in qor_color.cpp.

#define QOR_COLOR_DECLARE_INSTANCES(T, name)       \
    QOR_MATH_DECLARE_INSTANCE(ColorRGB, T)         \
    QOR_MATH_DECLARE_INSTANCE(ColorRGBA, T)        \
    QOR_MATH_DECLARE_INSTANCE(ColorRGBAStop, T)
QOR_MATH_REAL_SCALARS(QOR_COLOR_DECLARE_INSTANCES)
#undef QOR_COLOR_DECLARE_INSTANCES

QOR_MATH_DECLARE_TYPE_CODE(ColorRGB, float, VARIABLE_TYPE_COLOR_RGB_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(ColorRGB, double, VARIABLE_TYPE_COLOR_RGB_DOUBLE)
QOR_MATH_DECLARE_TYPE_CODE(ColorRGBA, float, VARIABLE_TYPE_COLOR_RGBA_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(ColorRGBA, double, VARIABLE_TYPE_COLOR_RGBA_DOUBLE)

#endif
