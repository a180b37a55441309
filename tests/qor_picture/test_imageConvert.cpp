/*
 * Checks the conversion of pixels from one format to another, through convert into a second image
 * and through changeFormat in place. The main table converts one pixel per row and fixes the exact
 * bytes for scaling, clamping, channel order, alpha and padding. Other tests cover the widening of
 * 5-bit values, images of different sizes, one-bit rows, and requests that must be refused without
 * altering the image. Destinations are often filled with a known byte first, because convert can
 * return true without writing a pixel.
 */
#include "picture_test_support.h"

#include <cmath>
#include <limits>

using namespace pictureTest;
using qor::PixelFormatEnum;

namespace {

class ImageConvert : public PictureModule {};

// One pixel of the source converted into a one-pixel destination whose bytes start as fill.
struct ConvertCase {
    const char* name;
    PixelFormatEnum source;
    std::vector<unsigned char> sourceBytes;
    PixelFormatEnum destination;
    std::vector<unsigned char> expected;
    // Asks convert to multiply the colours by alpha; a source without alpha counts as opaque and
    // keeps its colours.
    bool premultiply;
    // With 0xAA here, a row can tell bytes left alone from bytes written as zero: the X word of
    // RGBX_64 is kept, the X byte of RGBX_32 becomes 0.
    unsigned char fill;
};

// The type argument fixes the width of a component, so the same list can describe bytes for
// 16-bit, float or double pixels.
template <typename T>
std::vector<unsigned char> values(std::initializer_list<T> list)
{
    return bytesOfValues(std::vector<T>(list));
}

TEST_F(ImageConvert, PixelTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Narrowing to integers drops the fraction: luminance 200 becomes 25 in 5 bits and 50 in 6,
    // and 25, 50, 25 pack into 0xCE59, stored as 59 CE. Float sources are clamped first, so 1.5
    // gives 255 and -0.2 gives 0, while 0.25 x 65535 becomes 16383. Going from 8 to 16 bits, 128
    // becomes 0x80FF, which is 33023. Premultiplying rounds to the nearest instead: 127 x 128 /
    // 255 = 63.75 becomes 64.
    const ConvertCase cases[] = {
        {"rgb24 to rgba32", qor::PIXEL_FORMAT_RGB_24, {10, 20, 30}, qor::PIXEL_FORMAT_RGBA_32, {10, 20, 30, 255}, false, 0},
        {"luminance 200 to 565", qor::PIXEL_FORMAT_LUMINANCE_8, {200}, qor::PIXEL_FORMAT_RGB_565_16, {0x59, 0xCE}, false, 0},
        {"565 to rgba32", qor::PIXEL_FORMAT_RGB_565_16, {0xE0, 0x07}, qor::PIXEL_FORMAT_RGBA_32, {0, 255, 0, 255}, false, 0},
        {"bgr565 opaque", qor::PIXEL_FORMAT_BGR_565_16, {0x00, 0x00}, qor::PIXEL_FORMAT_RGBA_32, {0, 0, 0, 255}, false, 0},
        {"5551 alpha bit", qor::PIXEL_FORMAT_RGBA_5551_16, {0x01, 0x00}, qor::PIXEL_FORMAT_RGBA_32, {0, 0, 0, 255}, false, 0},
        {"one bit", qor::PIXEL_FORMAT_LUMINANCE_1, {0x80}, qor::PIXEL_FORMAT_RGB_24, {255, 255, 255}, false, 0},
        {"bgr24 luminance is red", qor::PIXEL_FORMAT_BGR_24, {1, 2, 3}, qor::PIXEL_FORMAT_LUMINANCE_8, {3}, false, 0},
        {"float clamps", qor::PIXEL_FORMAT_RGBA_128_FLOAT, values<float>({1.5f, 0.5f, -0.2f, 1.0f}),
         qor::PIXEL_FORMAT_RGBA_32, {255, 127, 0, 255}, false, 0},
        {"nan is zero", qor::PIXEL_FORMAT_RGBA_128_FLOAT, values<float>({nan, nan, 1.0f, nan}), qor::PIXEL_FORMAT_RGBA_32,
         {0, 0, 255, 0}, false, 0},
        {"double luminance", qor::PIXEL_FORMAT_LUMINANCE_64_DOUBLE, values<double>({0.25}), qor::PIXEL_FORMAT_RGBA_64,
         values<uint16_t>({16383, 16383, 16383, 65535}), false, 0},
        {"32-bit maximum", qor::PIXEL_FORMAT_LUMINANCE_32, {255, 255, 255, 255}, qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT,
         values<float>({1.0f}), false, 0},
        {"premultiplied", qor::PIXEL_FORMAT_RGBA_32, {200, 100, 50, 128}, qor::PIXEL_FORMAT_BGRA_32, {25, 50, 100, 128},
         true, 0},
        {"not premultiplied", qor::PIXEL_FORMAT_RGBA_32, {200, 100, 50, 128}, qor::PIXEL_FORMAT_BGRA_32,
         {50, 100, 200, 128}, false, 0},
        {"opaque premultiplied", qor::PIXEL_FORMAT_RGB_24, {255, 1, 128}, qor::PIXEL_FORMAT_RGBA_32, {255, 1, 128, 255},
         true, 0},
        // value x alpha / 255 to the nearest, into each premultiplied layout: each row holds a channel that
        // truncation, rounding with + 128 or a shift by 8 would get wrong.
        {"premultiplied rounds up", qor::PIXEL_FORMAT_RGBA_32, {1, 2, 127, 128}, qor::PIXEL_FORMAT_BGRA_32,
         {64, 1, 1, 128}, true, 0},
        {"premultiplied rounds to the nearest", qor::PIXEL_FORMAT_RGBA_32, {254, 1, 200, 127},
         qor::PIXEL_FORMAT_RGBA_32, {127, 0, 100, 127}, true, 0},
        {"premultiplied by the least alpha", qor::PIXEL_FORMAT_RGBA_32, {127, 128, 255, 1}, qor::PIXEL_FORMAT_ARGB_32,
         {1, 0, 1, 1}, true, 0},
        {"premultiplied by the greatest alpha below opaque", qor::PIXEL_FORMAT_RGBA_32, {128, 129, 255, 254},
         qor::PIXEL_FORMAT_ABGR_32, {254, 254, 128, 127}, true, 0},
        {"8 to 16 bits", qor::PIXEL_FORMAT_LUMINANCE_8, {128}, qor::PIXEL_FORMAT_LUMINANCE_16, values<uint16_t>({33023}),
         false, 0},
        {"rgbx64 padding kept", qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_RGBX_64,
         {0xFF, 0x01, 0xFF, 0x02, 0xFF, 0x03, 0xAA, 0xAA}, false, 0xAA},
        {"rgbx32 padding zero", qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_RGBX_32, {1, 2, 3, 0}, false, 0xAA},
        {"rgb24 to float", qor::PIXEL_FORMAT_RGB_24, {255, 0, 51}, qor::PIXEL_FORMAT_RGBA_128_FLOAT,
         values<float>({1.0f, 0.0f, 51.0f * (1.0f / 255.0f), 1.0f}), false, 0},
        {"luminance alpha bytes", qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, {0x80, 0x40}, qor::PIXEL_FORMAT_RGBA_32,
         {0x80, 0x80, 0x80, 0x40}, false, 0},
        {"alpha luminance words", qor::PIXEL_FORMAT_ALPHA_LUMINANCE_32, {0x00, 0x40, 0x00, 0x80},
         qor::PIXEL_FORMAT_RGBA_32, {0x80, 0x80, 0x80, 0x40}, false, 0},
        {"argb32 order", qor::PIXEL_FORMAT_ARGB_32, {4, 1, 2, 3}, qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4}, false, 0},
        {"half float writes nothing", qor::PIXEL_FORMAT_LUMINANCE_16_HALF_FLOAT, {0, 0x3C}, qor::PIXEL_FORMAT_LUMINANCE_8,
         {0xAA}, false, 0xAA},
        {"unwritten destination", qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_ALPHA_8, {0xAA}, false, 0xAA},
    };
    for (const ConvertCase& c : cases) {
        qor::IImage* source = makeImageWithRow(1, c.source, c.sourceBytes);
        // One pixel is enough for the table, and the fill below runs over the full allocated row,
        // so expected bytes can include padding inside the pixel.
        qor::IImage* destination = makeImage(1, 1, c.destination);
        std::memset(destination->getData(), c.fill, destination->getSize());
        // The half-float source and the ALPHA_8 destination return true as well, although their
        // pixel stays at the fill value.
        EXPECT_TRUE(source->convert(0, destination, 0, c.premultiply)) << c.name;
        EXPECT_EQ(c.expected, bytesOf(destination, 0, c.expected.size())) << c.name;
        source->release();
        destination->release();
    }
}

// The three new low bits repeat the lowest bit of the 5-bit value: 17 is 10001 and becomes
// 10001111, or 143, while 16 is 10000 and becomes 10000000, or 128. Copying the high bits down
// instead would give 140 and 132.
TEST_F(ImageConvert, FiveToEightBitsRepeatsTheFill)
{
    const std::pair<unsigned int, unsigned char> cases[] = {{31, 255}, {17, 143}, {16, 128}, {1, 15}, {0, 0}};
    for (const auto& c : cases) {
        // Shifting by 11 places the value in the red field, which is the first byte of the RGB_24
        // result.
        const uint16_t word = static_cast<uint16_t>(c.first << 11);
        qor::IImage* source = makeImageWithRow(1, qor::PIXEL_FORMAT_RGB_565_16, values<uint16_t>({word}));
        qor::IImage* destination = makeImage(1, 1, qor::PIXEL_FORMAT_RGB_24);
        ASSERT_TRUE(source->convert(0, destination, 0, 0));
        EXPECT_EQ(c.second, bytesOf(destination, 0, 1)[0]) << c.first;
        source->release();
        destination->release();
    }
}

// Images of different sizes are converted over their common area, here 80 x 50 pixels, without
// scaling. The rest of the destination keeps its bytes.
TEST_F(ImageConvert, OverlapOnlyAndEachRowStartsOnAByte)
{
    qor::IImage* source = makeImage(100, 50, qor::PIXEL_FORMAT_LUMINANCE_8);
    std::memset(source->getData(), 1, source->getSize());
    qor::IImage* destination = makeImage(80, 60, qor::PIXEL_FORMAT_LUMINANCE_8);
    std::memset(destination->getData(), 9, destination->getSize());
    ASSERT_TRUE(source->convert(0, destination, 0, 0));
    const unsigned char* bytes = static_cast<const unsigned char*>(destination->getData());
    // The last pixel of the overlap is column 79 of row 49; the next byte, 50 x 80, opens the
    // first row that the source does not reach.
    EXPECT_EQ(1, bytes[49 * 80 + 79]);
    EXPECT_EQ(9, bytes[50 * 80]);
    source->release();
    destination->release();

    // Rows of 3 one-bit pixels: the second row starts with a fresh byte.
    qor::IImage* bits = makeImage(3, 2, qor::PIXEL_FORMAT_LUMINANCE_1);
    std::memset(bits->getData(), 0, bits->getSize());
    // 0x40 sets the second bit from the top, and pixels are read from the highest bit down, so row
    // 1 reads 0, 1, 0. Had the bits run on from row 0, its 3 pixels would have been taken from
    // elsewhere.
    static_cast<unsigned char*>(bits->getData())[bits->getPitch()] = 0x40;
    qor::IImage* grey = makeImage(3, 2, qor::PIXEL_FORMAT_LUMINANCE_8);
    ASSERT_TRUE(bits->convert(0, grey, 0, 0));
    EXPECT_EQ((std::vector<unsigned char>{0, 255, 0}), bytesOf(grey, grey->getPitch(), 3));
    bits->release();
    grey->release();
}

TEST_F(ImageConvert, RefusalsAndRoundTrip)
{
    qor::IImage* source = makeImageWithRow(2, qor::PIXEL_FORMAT_RGB_24, {1, 2, 3, 4, 5, 6});
    std::string log = logOf([&] { EXPECT_FALSE(source->convert(0, nullptr, 0, 0)); });
    EXPECT_EQ("virtual bool_t qor::Image::convert(size_t, qor::IImage*, size_t, bool_t) const: dstImage is NULL\n", log);
    // An offset past the buffer is refused rather than read.
    qor::IImage* destination = makeImage(2, 1, qor::PIXEL_FORMAT_RGBA_32);
    // An offset equal to the size is the first one outside the buffer. The captured log is dropped
    // because only the result matters here.
    logOf([&] { EXPECT_FALSE(source->convert(source->getSize(), destination, 0, 0)); });
    // Going to RGBA_32 and back must restore the colours exactly; the alpha gained on the way is
    // dropped again.
    ASSERT_TRUE(source->changeFormat(qor::PIXEL_FORMAT_RGBA_32, qor::PIXEL_FORMAT_NONE));
    // Two RGBA_32 pixels take 8 bytes, padded to a 16-byte row.
    EXPECT_EQ(16u, source->getPitch());
    ASSERT_TRUE(source->changeFormat(qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_NONE));
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4, 5, 6}), bytesOf(source, 0, 6));
    // Formats that the conversion does not write are refused before the pixels move.
    logOf([&] { EXPECT_FALSE(source->changeFormat(qor::PIXEL_FORMAT_INDEX_8, qor::PIXEL_FORMAT_RGB_24)); });
    logOf([&] { EXPECT_FALSE(source->changeFormat(static_cast<PixelFormatEnum>(92), qor::PIXEL_FORMAT_NONE)); });
    EXPECT_EQ(qor::PIXEL_FORMAT_RGB_24, source->getFormat());
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4, 5, 6}), bytesOf(source, 0, 6));
    // An indexed image without a palette refuses to convert.
    qor::IImage* indexed = makeImage(2, 1, qor::PIXEL_FORMAT_INDEX_8);
    // Index values have no colours of their own, so without a palette there is nothing to convert
    // and the call fails with a message.
    log = logOf([&] { EXPECT_FALSE(indexed->convert(0, destination, 0, 0)); });
    EXPECT_NE(std::string::npos, log.find("Indexed image without palette"));
    indexed->release();
    source->release();
    destination->release();
}

} // namespace
