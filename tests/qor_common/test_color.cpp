// Colour types, the pixel-format table (checked against layouts derived from the format names)
// and the colour fill.
#include "qor_color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using qor::ColorRGB;
using qor::ColorRGBA;
using qor::ColorRGBAStop;
using qor::PixelFormatDescriptor;

namespace {

std::string text(const qor::String& value) {
    return std::string(value.getCharacter(0), value.getLength());
}

// The position of a name is the numeric value of its format, so inserting or removing one shifts
// the expectations of those after it. Entry 92 is null because that value has no descriptor.
const char* const FORMAT_NAMES[128] = {
    "INDEX_1", "INDEX_2", "INDEX_4", "INDEX_8",
    "INDEX_16", "LUMINANCE_1", "LUMINANCE_2", "LUMINANCE_4",
    "LUMINANCE_8", "LUMINANCE_16", "LUMINANCE_16_HALF_FLOAT", "LUMINANCE_24",
    "LUMINANCE_32", "LUMINANCE_32_FLOAT", "LUMINANCE_64_DOUBLE", "ALPHA_1",
    "ALPHA_2", "ALPHA_4", "ALPHA_8", "ALPHA_16",
    "ALPHA_16_HALF_FLOAT", "ALPHA_24", "ALPHA_32", "ALPHA_32_FLOAT",
    "ALPHA_64_DOUBLE", "INDEX_ALPHA_2", "INDEX_ALPHA_4", "INDEX_ALPHA_8",
    "INDEX_ALPHA_16", "INDEX_ALPHA_32", "ALPHA_INDEX_2", "ALPHA_INDEX_4",
    "ALPHA_INDEX_8", "ALPHA_INDEX_16", "ALPHA_INDEX_32", "LUMINANCE_ALPHA_2",
    "LUMINANCE_ALPHA_4", "LUMINANCE_ALPHA_8", "LUMINANCE_ALPHA_16", "LUMINANCE_ALPHA_32",
    "LUMINANCE_ALPHA_32_HALF_FLOAT", "LUMINANCE_ALPHA_48", "LUMINANCE_ALPHA_64", "LUMINANCE_ALPHA_64_FLOAT",
    "LUMINANCE_ALPHA_128_DOUBLE", "ALPHA_LUMINANCE_2", "ALPHA_LUMINANCE_4", "ALPHA_LUMINANCE_8",
    "ALPHA_LUMINANCE_16", "ALPHA_LUMINANCE_32", "ALPHA_LUMINANCE_32_HALF_FLOAT", "ALPHA_LUMINANCE_48",
    "ALPHA_LUMINANCE_64", "ALPHA_LUMINANCE_64_FLOAT", "ALPHA_LUMINANCE_128_DOUBLE", "RGB_332_8",
    "RGB_565_16", "RGB_655_16", "RGB_556_16", "RGBA_5551_16",
    "RGBA_4444_16", "RGBX_5551_16", "RGBX_4444_16", "ARGB_1555_16",
    "ARGB_4444_16", "XRGB_1555_16", "XRGB_4444_16", "RGB_24",
    "RGBA_32", "RGBX_32", "ARGB_32", "XRGB_32",
    "BGR_233_8", "BGR_565_16", "BGR_655_16", "BGR_556_16",
    "BGRA_5551_16", "BGRA_4444_16", "BGRX_5551_16", "BGRX_4444_16",
    "ABGR_1555_16", "ABGR_4444_16", "XBGR_1555_16", "XBGR_4444_16",
    "BGR_24", "BGRA_32", "BGRX_32", "ABGR_32",
    "XBGR_32", "RGB_48", "RGBA_64", "RGBX_64",
    nullptr, "ARGB_64", "XRGB_64", "BGR_48",
    "BGRA_64", "BGRX_64", "ABGR_64", "XBGR_64",
    "RGB_48_HALF_FLOAT", "RGBA_64_HALF_FLOAT", "RGBX_64_HALF_FLOAT", "ARGB_64_HALF_FLOAT",
    "XRGB_64_HALF_FLOAT", "BGR_48_HALF_FLOAT", "BGRA_64_HALF_FLOAT", "BGRX_64_HALF_FLOAT",
    "ABGR_64_HALF_FLOAT", "XBGR_64_HALF_FLOAT", "RGB_96_FLOAT", "RGBA_128_FLOAT",
    "RGBX_128_FLOAT", "ARGB_128_FLOAT", "XRGB_128_FLOAT", "BGR_96_FLOAT",
    "BGRA_128_FLOAT", "BGRX_128_FLOAT", "ABGR_128_FLOAT", "XBGR_128_FLOAT",
    "YUV_I420", "YUV_YV12", "YUV_NV12", "YUV_NV21",
    "YUV_I410", "YUV_I411", "YUV_I422", "YUV_I444",
};

struct Expected {
    PixelFormatDescriptor d;
};

// Turns a descriptor into one line of text, so a mismatch prints both sides field by field.
// Padding bytes stay out of the comparison, which matters because the test fills the actual
// descriptor with 0xA5 first.
std::string describe(const PixelFormatDescriptor& d) {
    std::ostringstream out;
    const auto list = [&](const char* name, const unsigned int* values) {
        out << name << "=" << values[0] << "," << values[1] << "," << values[2] << "," << values[3] << " ";
    };
    list("shift", d.shift);
    // The number base sticks to the stream, so it is switched back after the masks; otherwise the
    // bit counts would be printed in hex too.
    out << std::hex;
    list("mask", d.mask);
    out << std::dec;
    list("bits", d.bits);
    out << "bpp=" << d.bitsPerPixel << " bytes=" << d.bytesPerPixel << " channels=" << int(d.channelCount)
        << " planes=" << int(d.planeCount) << " ";
    list("pitchDiv", d.planePitchDivisor);
    list("heightDiv", d.planeHeightDivisor);
    out << "paletted=" << int(d.paletted) << " format=" << d.format << " type=" << d.channelType
        << " model=" << d.colorModel << " order=" << d.colorOrder;
    return out.str();
}

std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> tokens;
    std::string token;
    std::istringstream in(name);
    while (std::getline(in, token, '_')) tokens.push_back(token);
    return tokens;
}

bool has(const std::vector<std::string>& tokens, const char* word) {
    for (const std::string& token : tokens) {
        if (token == word) return true;
    }
    return false;
}

// Channel type from the name's suffix; one-bit integer channels have their own type.
unsigned int channelTypeOfName(const std::vector<std::string>& tokens, unsigned int bits) {
    // HALF has to be tested before FLOAT, because half-float names contain both words and would
    // otherwise be taken for plain floats.
    if (has(tokens, "HALF")) return 3;
    if (has(tokens, "FLOAT")) return 2;
    if (has(tokens, "DOUBLE")) return 4;
    return bits == 1 ? 0 : 1;
}

// Gives the mask of the whole-byte storage that holds a channel, not of the channel's own width: 4
// bits give 0xFF, 16 bits 0xFFFF, and widths above 24 the full 32-bit mask.
unsigned int storageMaskOf(unsigned int bits) {
    return bits <= 8 ? 0xFFu : bits <= 16 ? 0xFFFFu : bits <= 24 ? 0xFFFFFFu : 0xFFFFFFFFu;
}

// An X takes the same value as an A in the same place, so RGBA and RGBX both give 8. Unknown
// letters yield 99, which is none of the listed orders.
unsigned int orderOfLetters(const std::string& letters) {
    const char* const names[] = {"RGB", "BGR", "RGBA", "RGBX", "ARGB", "XRGB", "BGRA", "BGRX", "ABGR", "XBGR"};
    const unsigned int orders[] = {3, 4, 8, 8, 9, 9, 10, 10, 11, 11};
    for (int index = 0; index < 10; ++index) {
        if (letters == names[index]) return orders[index];
    }
    return 99;
}

unsigned int slotOfLetter(char letter) {
    return letter == 'R' ? 0 : letter == 'G' ? 1 : letter == 'B' ? 2 : 3;
}

// Writes the state that a refused format is expected to have, with zero bits per pixel and the
// requested number kept in format. expectedDescriptor starts from it and overrides parts, so
// whatever it leaves alone is still part of the expectation.
void defaults(PixelFormatDescriptor& d, unsigned int format) {
    std::memset(&d, 0, sizeof(d));
    d.mask[0] = 0xFF;
    d.bits[0] = 8;
    d.channelCount = 1;
    d.planeCount = 1;
    d.planePitchDivisor[0] = 1;
    d.planeHeightDivisor[0] = 1;
    d.format = format;
    d.channelType = 1;
    d.colorModel = 1;
}

// The descriptor as the name spells it out; false for the formats without a descriptor.
bool expectedDescriptor(unsigned int format, Expected& expected) {
    PixelFormatDescriptor& d = expected.d;
    defaults(d, format);
    if (FORMAT_NAMES[format] == nullptr) return false;
    const std::string name = FORMAT_NAMES[format];
    const std::vector<std::string> tokens = splitName(name);
    const auto isValueKind = [](const std::string& token) { return token == "INDEX" || token == "LUMINANCE" || token == "ALPHA"; };

    if (tokens[0] == "YUV") {
        // The bits per pixel follow from the divisors: a plane adds 8 / (pitch divisor * height
        // divisor). I420 gives 8 + 8/4 + 8/4 = 12, I410 gives 8 + 8/16 + 8/16 = 9, and NV12, whose
        // second plane keeps the full pitch at half height, gives 8 + 8/2 = 12.
        struct Planar { const char* name; unsigned char planes, pitch[3], height[3], bpp, order; };
        const Planar table[] = {{"I420", 3, {1, 2, 2}, {1, 2, 2}, 12, 3}, {"YV12", 3, {1, 2, 2}, {1, 2, 2}, 12, 7},
                                {"NV12", 2, {1, 1, 0}, {1, 2, 0}, 12, 3}, {"NV21", 2, {1, 1, 0}, {1, 2, 0}, 12, 7},
                                {"I410", 3, {1, 4, 4}, {1, 4, 4}, 9, 3},  {"I411", 3, {1, 4, 4}, {1, 1, 1}, 12, 3},
                                {"I422", 3, {1, 2, 2}, {1, 1, 1}, 16, 3}, {"I444", 3, {1, 1, 1}, {1, 1, 1}, 24, 3}};
        for (const Planar& planar : table) {
            if (tokens[1] != planar.name) continue;
            d.planeCount = planar.planes;
            for (int plane = 0; plane < 3; ++plane) {
                d.planePitchDivisor[plane] = planar.pitch[plane];
                d.planeHeightDivisor[plane] = planar.height[plane];
            }
            d.bitsPerPixel = planar.bpp;
            d.colorOrder = planar.order;
        }
        d.bytesPerPixel = 1;
        d.channelCount = 3;
        d.colorModel = 7;
        return true;
    }

    if (isValueKind(tokens[0])) {
        // A second kind word means two channels, which moves the number one token back: ALPHA_8
        // has its size at index 1, LUMINANCE_ALPHA_16 at index 2.
        const bool twoChannels = isValueKind(tokens[1]);
        const bool valueFirst = tokens[0] != "ALPHA";
        const std::string& value = valueFirst ? tokens[0] : tokens[1];
        const unsigned int number = static_cast<unsigned int>(std::stoul(tokens[twoChannels ? 2 : 1]));
        // The number in the name is the total, so two channels share it equally:
        // LUMINANCE_ALPHA_16 gives c = 8. The channel type depends on c, which makes
        // LUMINANCE_ALPHA_2 a pair of one-bit channels of type 0.
        const unsigned int c = twoChannels ? number / 2 : number;
        const unsigned int type = channelTypeOfName(tokens, c);
        const bool integer = type <= 1;
        for (unsigned int& bits : d.bits) bits = 0;
        // Float formats set no masks of their own, so mask[0] keeps the default 0xFF there even
        // when the channel is alpha in slot 3.
        if (integer) d.mask[0] = 0;
        if (twoChannels) {
            d.bits[0] = d.bits[3] = c;
            if (integer) {
                // The channel named first sits in the upper half. The masks stay unshifted, unlike
                // those of packed colours: LUMINANCE_ALPHA_16 gets shift[0] = 8 with mask[0] =
                // mask[3] = 0xFF.
                d.shift[valueFirst ? 0 : 3] = c;
                d.mask[0] = d.mask[3] = storageMaskOf(c);
            }
            d.channelCount = 2;
            d.paletted = c == 2 || c == 4;
            d.colorModel = value == "INDEX" ? 3 : 4;
            d.colorOrder = valueFirst ? 1 : 2;
        } else {
            const unsigned int slot = tokens[0] == "ALPHA" ? 3 : 0;
            d.bits[slot] = c;
            if (integer) d.mask[slot] = storageMaskOf(c);
            d.paletted = tokens[0] == "INDEX" || c == 2 || c == 4;
            d.colorModel = tokens[0] == "INDEX" ? 0 : tokens[0] == "LUMINANCE" ? 1 : 2;
        }
        d.bitsPerPixel = number;
        d.bytesPerPixel = (number + 7) / 8;
        d.channelType = type;
        return true;
    }

    const std::string letters = tokens[0];
    // Half-float colours leave here before a field is changed, so their expectation is exactly the
    // defaults.
    if (has(tokens, "HALF")) return false;
    for (unsigned int& bits : d.bits) bits = 0;
    d.colorModel = 5;
    d.colorOrder = orderOfLetters(letters);
    unsigned int channels = 0;
    for (char letter : letters) channels += letter != 'X';
    d.channelCount = static_cast<unsigned char>(channels);

    // Three tokens alone would not do, since RGBA_128_FLOAT has three as well. The lengths tell
    // them apart: 565 has one digit per letter of RGB, whereas 128 has three digits for four
    // letters and 96 has two for three.
    const bool packedDigits = tokens.size() == 3 && tokens[1].size() == letters.size();
    const unsigned int bpp = static_cast<unsigned int>(std::stoul(packedDigits ? tokens[2] : tokens[1]));
    d.bitsPerPixel = bpp;
    d.bytesPerPixel = bpp / 8;
    if (packedDigits || bpp <= 32) {
        // Packed: each letter's bits, the first letter most significant.
        std::string digits = packedDigits ? tokens[1] : std::string(letters.size(), '8');
        // Digits are matched to letters by position, so the name's own 233 would give blue 2 bits
        // and red 3. With 332 red gets 2 bits at shift 0, green 3 at shift 2 and blue 3 at shift
        // 5.
        if (name == "BGR_233_8") digits = "332"; // documented layout: blue in the top 3 bits, red in the low 2
        d.mask[0] = 0;
        unsigned int below = 0;
        // Walks from the last letter to the first, with below counting the bits already placed.
        // For RGB_565_16 blue gets shift 0 and mask 0x1F, green shift 5 and mask 0x7E0, red shift
        // 11 and mask 0xF800.
        for (size_t index = letters.size(); index-- > 0;) {
            const unsigned int bits = static_cast<unsigned int>(digits[index] - '0');
            const unsigned int slot = slotOfLetter(letters[index]);
            d.shift[slot] = below;
            // An X takes up room and has a shift, but no bits or mask: XRGB_1555_16 ends with
            // shift[3] = 15 and bits[3] = 0. The fill test relies on those zero bits to skip the
            // slot.
            if (letters[index] != 'X') {
                d.bits[slot] = bits;
                d.mask[slot] = ((1u << bits) - 1) << below;
            }
            below += bits;
        }
        return true;
    }
    // Wide: one w-bit channel per letter.
    const unsigned int w = bpp / static_cast<unsigned int>(letters.size());
    d.channelType = has(tokens, "FLOAT") ? 2 : 1;
    for (size_t index = 0; index < letters.size(); ++index) {
        const unsigned int slot = slotOfLetter(letters[index]);
        // Shifts count bits across the whole pixel and may exceed a machine word: RGBA_128_FLOAT
        // has w = 32, so red is at 96, green at 64, blue at 32 and alpha at 0.
        d.shift[slot] = w * static_cast<unsigned int>(letters.size() - 1 - index);
        if (letters[index] != 'X') d.bits[slot] = w;
    }
    return true;
}

} // namespace

// ---- Colour types

TEST(ColorTypes, NamesCodesAndDefaults) {
    EXPECT_EQ(text(ColorRGB<float>().getClassName()), "ColorRGB{float}");
    EXPECT_EQ(text(ColorRGB<double>().getClassName()), "ColorRGB{double}");
    EXPECT_EQ(text(ColorRGBA<float>().getClassName()), "ColorRGBA{float}");
    EXPECT_EQ(text(ColorRGBA<double>().getClassName()), "ColorRGBA{double}");
    EXPECT_EQ(text(ColorRGBAStop<float>().getClassName()), "ColorRGBAStop{float}");
    EXPECT_EQ(text(ColorRGBAStop<double>().getClassName()), "ColorRGBAStop{double}");
    // Compares addresses, so both ways of asking must lead to the same String object, not just to
    // equal text.
    EXPECT_EQ(&ColorRGBA<float>().getClassName(), &qor_getNameAssociatedToType<ColorRGBA<float>>(nullptr));
    EXPECT_EQ(qor_getVariableTypeEnum<ColorRGB<float>>(nullptr), 70);
    EXPECT_EQ(qor_getVariableTypeEnum<ColorRGB<double>>(nullptr), 71);
    EXPECT_EQ(qor_getVariableTypeEnum<ColorRGBA<float>>(nullptr), 72);
    EXPECT_EQ(qor_getVariableTypeEnum<ColorRGBA<double>>(nullptr), 73);
    EXPECT_EQ(ColorRGBAStop<float>().getClassVersion(), 100u);

    ColorRGBA<float> color(1, 2, 3, 4);
    EXPECT_TRUE(ColorRGBA<float>() == ColorRGBA<float>(0, 0, 0, 0));
    color.clear();
    EXPECT_TRUE(color == ColorRGBA<float>(0, 0, 0, 0));
    const ColorRGBAStop<double> stop(ColorRGBA<double>(0.1, 0.2, 0.3, 0.4), 0.5);
    ColorRGBAStop<double> copy;
    EXPECT_TRUE(copy.color == ColorRGBA<double>() && copy.offset == 0);
    copy = stop;
    EXPECT_TRUE(copy.color == stop.color);
    EXPECT_EQ(copy.offset, 0.5);
}

TEST(ColorTypes, ArithmeticIsNeverClampedAndDivisionRules) {
    const float inf = std::numeric_limits<float>::infinity();
    // The two forms of division differ on zero: the binary operator gives infinity, while the
    // assigning one leaves the colour as it was.
    EXPECT_TRUE(ColorRGBA<float>(1, 2, 3, 4) / 0.0f == ColorRGBA<float>(inf, inf, inf, inf));
    ColorRGBA<float> color(1, 2, 3, 4);
    color /= 0.0f;
    EXPECT_TRUE(color == ColorRGBA<float>(1, 2, 3, 4));
    ColorRGBA<float> channels(2, 4, 6, 8);
    // With a colour as divisor the zero rule applies to each channel separately: 2/2 = 1, 4 is
    // kept, 6/3 = 2, 8 is kept.
    channels /= ColorRGBA<float>(2, 0, 3, 0);
    EXPECT_TRUE(channels == ColorRGBA<float>(1, 4, 2, 8));
    EXPECT_TRUE(ColorRGBA<float>(1, 1, 1, 1) * 0.5f == ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f) + 1.0f == ColorRGBA<float>(1.5f, 1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(ColorRGB<double>(0.5, 0.75, 1) * ColorRGB<double>(4, 4, 4) == ColorRGB<double>(2, 3, 4));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ColorRGB<float> withNan(nan, 0, 0);
    // Equality has to work on values and not on bytes: a NaN differs from itself, and the zero and
    // minus zero compared below are equal although their bits differ.
    EXPECT_FALSE(withNan == withNan);
    EXPECT_TRUE(withNan != withNan);
    EXPECT_TRUE(ColorRGB<float>(0, 0, 0) == ColorRGB<float>(-0.0f, 0, 0));
    const ColorRGB<float> negated = -ColorRGB<float>(0, 1, 2);
    // Negating 0 must give minus zero, which 0 - x would not. Since == cannot tell the two zeros
    // apart, the sign bit is checked directly.
    EXPECT_TRUE(std::signbit(negated.r));
    EXPECT_TRUE(negated == ColorRGB<float>(0, -1, -2));
    // Unsigned channels keep their value under unary minus.
    EXPECT_TRUE(-ColorRGB<unsigned int>(5, 6, 7) == ColorRGB<unsigned int>(5, 6, 7));
}

// ---- Pixel-format descriptors

TEST(ColorPixelFormat, EveryFormatMatchesTheLayoutOfItsName) {
    for (unsigned int format = 0; format < 128; ++format) {
        Expected expected;
        const bool described = expectedDescriptor(format, expected);
        PixelFormatDescriptor actual;
        // The fill pattern exposes a field that the function leaves unwritten. This covers refused
        // formats too, whose contents are compared with the defaults below.
        std::memset(&actual, 0xA5, sizeof(actual));
        const bool_t result = qor_getPixelFormatDescriptor(static_cast<qor::PixelFormatEnum>(format), actual);
        EXPECT_EQ(result != 0, described) << format;
        EXPECT_EQ(describe(actual), describe(expected.d)) << (FORMAT_NAMES[format] ? FORMAT_NAMES[format] : "92");
    }
}

TEST(ColorPixelFormat, SpotChecksAndRefusedValues) {
    PixelFormatDescriptor d;
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_RGBA_32, d));
    // The literals here do not go through the name parser, so they also catch a mistake that the
    // parser shares with the table.
    EXPECT_EQ(d.mask[0], 0xFF000000u);
    EXPECT_EQ(d.mask[3], 0xFFu);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_RGB_565_16, d));
    EXPECT_EQ(d.mask[0], 0xF800u);
    EXPECT_EQ(d.mask[1], 0x7E0u);
    EXPECT_EQ(d.mask[2], 0x1Fu);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_BGR_655_16, d));
    EXPECT_EQ(d.mask[0], 0x1Fu);
    EXPECT_EQ(d.mask[1], 0x3E0u);
    EXPECT_EQ(d.mask[2], 0xFC00u);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_ABGR_4444_16, d));
    EXPECT_EQ(d.mask[3], 0xF000u);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_BGR_233_8, d));
    EXPECT_EQ(d.bits[0], 2u); // red in the low 2 bits, blue in the top 3
    EXPECT_EQ(d.shift[2], 5u);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, d));
    EXPECT_EQ(d.shift[0], 8u);
    EXPECT_EQ(d.mask[3], 0xFFu);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_ALPHA_32_FLOAT, d));
    EXPECT_EQ(d.bits[3], 32u);
    EXPECT_EQ(d.mask[0], 0xFFu);
    ASSERT_TRUE(qor_getPixelFormatDescriptor(qor::PIXEL_FORMAT_YUV_NV21, d));
    EXPECT_EQ(d.planeCount, 2);
    EXPECT_EQ(d.planeHeightDivisor[1], 2u);
    EXPECT_EQ(d.colorOrder, 7u);
    // 92 is the gap in the table, 100 and 109 are the ends of the half-float colours, and 128 is
    // the first value past the names. The descriptor is reused from above, so a refusal has to
    // overwrite what it held.
    for (int refused : {92, 100, 109, 128, 175, 200, -1}) {
        EXPECT_FALSE(qor_getPixelFormatDescriptor(static_cast<qor::PixelFormatEnum>(refused), d)) << refused;
        EXPECT_EQ(d.format, static_cast<unsigned int>(refused));
        EXPECT_EQ(d.bits[0], 8u);
        EXPECT_EQ(d.bitsPerPixel, 0u);
    }
}

// ---- Colour fill

namespace {

// Expected n-bit channel: truncate(c * 65535) to 16 bits, shifted down to n bits.
unsigned int expectedChannel(float component, unsigned int bits) {
    // Meant for components from 0 to 1 and for 1 to 16 bits: 0.5 gives 32767.5, truncated to
    // 32767, and 5 bits keep 32767 >> 11 = 15. More than 16 bits would make the shift count wrap
    // around.
    return static_cast<unsigned int>(static_cast<long>(component * 65535.0f)) >> (16 - bits);
}

std::vector<unsigned char> clear(qor::PixelFormatEnum format, const ColorRGBA<float>& color, unsigned int width = 1,
                                 unsigned int height = 1, unsigned int pitch = 16, unsigned char background = 0xEE) {
    // Eight bytes follow the last row and everything starts as background, so callers can see
    // which bytes the fill left alone. The default pitch of 16 has room for one pixel of four
    // floats; a wider area needs its own pitch.
    std::vector<unsigned char> memory(pitch * height + 8, background);
    qor_clearImageDataWithColorRGBA(width, height, pitch, format, memory.data(), color);
    return memory;
}

unsigned short native16(const std::vector<unsigned char>& memory, size_t offset = 0) {
    unsigned short value;
    std::memcpy(&value, memory.data() + offset, 2);
    return value;
}

} // namespace

TEST(ColorClear, ChannelsTruncateThrough16Bits) {
    // 0.25 gives 16383 in 16 bits and 16383 >> 8 = 63; 0.5 gives 32767 and then 127. Rounding
    // straight to 8 bits would give 64 and 128.
    EXPECT_EQ(clear(qor::PIXEL_FORMAT_LUMINANCE_8, ColorRGBA<float>(0.25f, 1, 1, 1))[0], 63);
    EXPECT_EQ(clear(qor::PIXEL_FORMAT_LUMINANCE_8, ColorRGBA<float>(0.5f, 0, 0, 0))[0], 127);
    EXPECT_EQ(clear(qor::PIXEL_FORMAT_LUMINANCE_8, ColorRGBA<float>(1, 0, 0, 0))[0], 255);
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_LUMINANCE_16, ColorRGBA<float>(0.5f, 0, 0, 0))), 32767);
    const auto l24 = clear(qor::PIXEL_FORMAT_LUMINANCE_24, ColorRGBA<float>(1, 0, 0, 0));
    EXPECT_EQ(std::vector<unsigned char>(l24.begin(), l24.begin() + 4), (std::vector<unsigned char>{255, 255, 255, 0xEE}));
    unsigned int l32;
    std::memcpy(&l32, clear(qor::PIXEL_FORMAT_LUMINANCE_32, ColorRGBA<float>(1, 0, 0, 0)).data(), 4);
    EXPECT_EQ(l32, 0xFFFFFFFFu);
    std::memcpy(&l32, clear(qor::PIXEL_FORMAT_LUMINANCE_32, ColorRGBA<float>(0.5f, 0, 0, 0)).data(), 4);
    EXPECT_EQ(l32, 0x7FFF0000u | 0xFFFFu); // the low bits fill when any of them is set in the 16-bit value
    float f;
    std::memcpy(&f, clear(qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, ColorRGBA<float>(0.3f, 0, 0, 0)).data(), 4);
    // Float formats store the component unchanged, without the trip through 16 bits. The double
    // below is that float widened, which is not the same as the literal 0.3.
    EXPECT_EQ(f, 0.3f);
    double d;
    std::memcpy(&d, clear(qor::PIXEL_FORMAT_LUMINANCE_64_DOUBLE, ColorRGBA<float>(0.3f, 0, 0, 0)).data(), 8);
    EXPECT_EQ(d, static_cast<double>(0.3f));
}

// Every 16-bit packed format against trunc(c * 65535) >> (16 - n) placed at the channel's shift.
TEST(ColorClear, PackedSixteenBitFormatsFollowTheirDescriptor) {
    const ColorRGBA<float> colors[] = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0.5f, 0.25f, 0.75f, 0.5f}, {0.1f, 0.9f, 0.33f, 1}};
    for (int format = qor::PIXEL_FORMAT_RGB_565_16; format <= qor::PIXEL_FORMAT_XBGR_4444_16; ++format) {
        // The range of enum values also holds RGB_24, the 32-bit formats and BGR_233_8, which are
        // not 16-bit words.
        if (format == qor::PIXEL_FORMAT_RGB_24 || (format >= qor::PIXEL_FORMAT_RGBA_32 && format <= qor::PIXEL_FORMAT_BGR_233_8)) continue;
        PixelFormatDescriptor d;
        ASSERT_TRUE(qor_getPixelFormatDescriptor(static_cast<qor::PixelFormatEnum>(format), d));
        for (const ColorRGBA<float>& color : colors) {
            const float components[4] = {color.r, color.g, color.b, color.a};
            unsigned int expected = 0;
            for (int slot = 0; slot < 4; ++slot) {
                // RGB_565 with 0.5, 0.25 and 0.75: red 15 << 11, green 15 << 5 and blue 23 make
                // 0x79F7. A slot without bits is skipped, so X bits are expected to be zero.
                if (d.bits[slot] != 0) expected |= expectedChannel(components[slot], d.bits[slot]) << d.shift[slot];
            }
            EXPECT_EQ(native16(clear(static_cast<qor::PixelFormatEnum>(format), color)), expected) << FORMAT_NAMES[format];
        }
    }
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_RGB_565_16, ColorRGBA<float>(1, 1, 1, 1))), 0xFFFF);
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_RGB_565_16, ColorRGBA<float>(1, 0, 0, 1))), 0xF800);
    // A single alpha bit needs a 16-bit value of at least 32768; 0.5 gives 32767, and 32767 >> 15
    // = 0.
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_ARGB_1555_16, ColorRGBA<float>(0, 0, 0, 0.5f))) & 0x8000, 0);
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_BGR_655_16, ColorRGBA<float>(1, 0, 0, 1))), 0x001F);
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_BGR_655_16, ColorRGBA<float>(0, 0, 1, 1))), 0xFC00);
    EXPECT_EQ(native16(clear(qor::PIXEL_FORMAT_RGBX_5551_16, ColorRGBA<float>(0, 0, 0, 1))), 0); // X bits are zero
    EXPECT_EQ(clear(qor::PIXEL_FORMAT_RGB_332_8, ColorRGBA<float>(1, 0, 0.5f, 0))[0], 0xE1);
    EXPECT_EQ(clear(qor::PIXEL_FORMAT_BGR_233_8, ColorRGBA<float>(1, 0, 0, 0))[0], 0x03);
}

TEST(ColorClear, RowsPitchAndByteOrderOfWideFormats) {
    // 3 x 2 RGBA_32 with pitch 16: the 4 bytes after each row stay untouched.
    const auto block = clear(qor::PIXEL_FORMAT_RGBA_32, ColorRGBA<float>(1, 0, 0, 0.5f), 3, 2, 16);
    for (int row = 0; row < 2; ++row) {
        for (int pixel = 0; pixel < 3; ++pixel) {
            const unsigned char* p = block.data() + row * 16 + pixel * 4;
            // The bytes lie in the order of the name, although the descriptor counts red as the
            // most significant: storing that word on a little-endian machine would put alpha
            // first.
            EXPECT_EQ(std::vector<unsigned char>(p, p + 4), (std::vector<unsigned char>{255, 0, 0, 127}));
        }
        for (int tail = 12; tail < 16; ++tail) EXPECT_EQ(block[row * 16 + tail], 0xEE);
    }
    const auto abgr = clear(qor::PIXEL_FORMAT_ABGR_32, ColorRGBA<float>(1, 0.5f, 0, 1), 1, 1, 4);
    EXPECT_EQ(std::vector<unsigned char>(abgr.begin(), abgr.begin() + 4), (std::vector<unsigned char>{255, 0, 127, 255}));
    // The X byte of a 32-bit pixel is written as 0, unlike the X channel of the 64-bit and float
    // formats below, which is left alone.
    const auto xrgb = clear(qor::PIXEL_FORMAT_XRGB_32, ColorRGBA<float>(1, 0.5f, 0.25f, 1), 1, 1, 4);
    EXPECT_EQ(std::vector<unsigned char>(xrgb.begin(), xrgb.begin() + 4), (std::vector<unsigned char>{0, 255, 127, 63}));
    const auto bgr = clear(qor::PIXEL_FORMAT_BGR_24, ColorRGBA<float>(1, 0.5f, 0.25f, 1), 2, 1, 6);
    EXPECT_EQ(std::vector<unsigned char>(bgr.begin(), bgr.begin() + 6), (std::vector<unsigned char>{63, 127, 255, 63, 127, 255}));

    // 64-bit: native 16-bit channels in the order of the name; the X channel keeps its bytes.
    const auto xrgb64 = clear(qor::PIXEL_FORMAT_XRGB_64, ColorRGBA<float>(1, 0.5f, 0, 1), 2, 1, 16);
    for (int pixel = 0; pixel < 2; ++pixel) {
        EXPECT_EQ(native16(xrgb64, pixel * 8 + 0), 0xEEEE);
        EXPECT_EQ(native16(xrgb64, pixel * 8 + 2), 0xFFFF);
        EXPECT_EQ(native16(xrgb64, pixel * 8 + 4), 0x7FFF);
        EXPECT_EQ(native16(xrgb64, pixel * 8 + 6), 0);
    }
    const auto argb64 = clear(qor::PIXEL_FORMAT_ARGB_64, ColorRGBA<float>(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(native16(argb64, 0), 0x3FFF);
    EXPECT_EQ(native16(argb64, 2), 0xFFFF);
    // 128-bit floats: the components in the order of the name; the X float keeps its bytes.
    const auto rgbx = clear(qor::PIXEL_FORMAT_RGBX_128_FLOAT, ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f));
    float floats[4];
    std::memcpy(floats, rgbx.data(), 16);
    EXPECT_EQ(floats[0], 0.1f);
    EXPECT_EQ(floats[2], 0.3f);
    EXPECT_EQ(rgbx[12], 0xEE);
    EXPECT_EQ(rgbx[15], 0xEE);
    const auto bgra = clear(qor::PIXEL_FORMAT_BGRA_128_FLOAT, ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f));
    std::memcpy(floats, bgra.data(), 16);
    EXPECT_EQ(floats[0], 0.3f);
    EXPECT_EQ(floats[3], 0.4f);
}

TEST(ColorClear, UnsupportedFormatsAndEmptyAreasWriteNothing) {
    // The element type is spelled out because the braces mix enum values and ints, which deduction
    // would reject. ALPHA_8 and LUMINANCE_4 do have descriptors, so having one does not mean that
    // the fill supports the format.
    for (int format : std::initializer_list<int>{qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, qor::PIXEL_FORMAT_INDEX_8, qor::PIXEL_FORMAT_YUV_I420,
                       qor::PIXEL_FORMAT_ALPHA_8, qor::PIXEL_FORMAT_LUMINANCE_4, qor::PIXEL_FORMAT_LUMINANCE_16_HALF_FLOAT, 92, 105, 200}) {
        const auto memory = clear(static_cast<qor::PixelFormatEnum>(format), ColorRGBA<float>(1, 1, 1, 1), 2, 2, 16);
        for (unsigned char byte : memory) ASSERT_EQ(byte, 0xEE) << format;
    }
    const auto empty = clear(qor::PIXEL_FORMAT_RGBA_32, ColorRGBA<float>(1, 1, 1, 1), 0, 2, 16);
    for (unsigned char byte : empty) ASSERT_EQ(byte, 0xEE);
}

TEST(ColorClear, PackingAndUnpackingWords) {
    const unsigned int word = qor_convertColorRGBAToUInt32(qor::COLOR_ORDER_RGBA, ColorRGBA<float>(1, 0, 0, 1));
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), (std::vector<unsigned char>{255, 0, 0, 255}));
    // Red comes first in memory and so is the lowest byte on a little-endian target: 0x7F for 0.5,
    // then 0x3F for 0.25, 0xFF for 1 and 0 for alpha.
    EXPECT_EQ(qor_convertColorRGBAToUInt32(qor::COLOR_ORDER_RGBA, ColorRGBA<float>(0.5f, 0.25f, 1, 0)), 0x00FF3F7Fu);

    // Unpacking goes by the value of the word: the first letter of the order is read from the top
    // byte, the others downwards, and the bytes are divided by 255. In BGRA order 0x11223344 means
    // blue 0x11, green 0x22, red 0x33 and alpha 0x44.
    EXPECT_TRUE(qor_convertUInt32ToColorRGBA(qor::COLOR_ORDER_RGBA, 0xFF0000FFu) == ColorRGBA<float>(1, 0, 0, 1));
    EXPECT_TRUE(qor_convertUInt32ToColorRGBA(qor::COLOR_ORDER_ARGB, 0x80FF0000u) == ColorRGBA<float>(1, 0, 0, 128 / 255.0f));
    EXPECT_TRUE(qor_convertUInt32ToColorRGBA(qor::COLOR_ORDER_BGRA, 0x11223344u) ==
                ColorRGBA<float>(0x33 / 255.0f, 0x22 / 255.0f, 0x11 / 255.0f, 0x44 / 255.0f));
    EXPECT_TRUE(qor_convertUInt32ToColorRGBA(qor::COLOR_ORDER_ABGR, 0x11223344u) ==
                ColorRGBA<float>(0x44 / 255.0f, 0x33 / 255.0f, 0x22 / 255.0f, 0x11 / 255.0f));
    // Not inverses of each other on a little-endian target: the channel order comes back reversed.
    const ColorRGBA<float> back = qor_convertUInt32ToColorRGBA(qor::COLOR_ORDER_RGBA, word);
    // This colour survives because 0xFF0000FF reads the same with its bytes reversed. The next
    // one, with alpha 0, packs to 0x000000FF, whose top byte gives red 0 and whose low byte gives
    // alpha 1.
    EXPECT_TRUE(back == ColorRGBA<float>(1, 0, 0, 1));
    const ColorRGBA<float> reversed = qor_convertUInt32ToColorRGBA(
        qor::COLOR_ORDER_RGBA, qor_convertColorRGBAToUInt32(qor::COLOR_ORDER_RGBA, ColorRGBA<float>(1, 0, 0, 0)));
    EXPECT_TRUE(reversed == ColorRGBA<float>(0, 0, 0, 1));

    // 3 is the order of the three-letter RGB formats and 12 lies just past 11, the highest order
    // expected above; both are refused with a word of 0 or a default colour.
    for (unsigned int order : {3u, 12u}) {
        EXPECT_EQ(qor_convertColorRGBAToUInt32(static_cast<qor::ColorOrderEnum>(order), ColorRGBA<float>(1, 1, 1, 1)), 0u);
        EXPECT_TRUE(qor_convertUInt32ToColorRGBA(static_cast<qor::ColorOrderEnum>(order), 0xFFFFFFFFu) == ColorRGBA<float>());
    }
}
