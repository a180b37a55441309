/*
 * Checks how single channels are taken out of an image, put back, and filled with a constant. Each
 * table row builds one-pixel images from raw bytes, runs getChannel, setChannel or
 * setChannelValue, and compares the resulting bytes. A final test repeats extraction and insertion
 * over the described formats below 128 and covers null and undersized images. Channels are
 * numbered by colour and not by position in memory, and a true result does not mean that anything
 * was written, so the tests compare bytes as well.
 */
#include "picture_test_support.h"

#include <cmath>
#include <limits>

using namespace pictureTest;
using qor::PixelFormatEnum;

namespace {

class ImageChannels : public PictureModule {};

// These helpers turn component values into the bytes they occupy in memory, so that table rows for
// wide formats can be read as numbers.
std::vector<unsigned char> floats(std::initializer_list<float> values) { return bytesOfValues(std::vector<float>(values)); }
std::vector<unsigned char> words(std::initializer_list<uint16_t> values) { return bytesOfValues(std::vector<uint16_t>(values)); }

// One pixel's channel taken into a one-pixel image of the destination format.
TEST_F(ImageChannels, ExtractionTable)
{
    // Values are taken raw, without scaling: bytes 00 F8 form the word 0xF800, whose red field is
    // 31, and 31 is stored. Channel 0 of ARGB_32 is the second byte, 0x22, and channel 3 the
    // first, 0x11. A 16-bit value going into 8 bits keeps its low byte, 0x1234 giving 0x34. A
    // packed pixel without the requested channel yields a written 0, which is different from an
    // empty expectation.
    const struct {
        PixelFormatEnum source;
        std::vector<unsigned char> pixel;
        // The destination format sets the width of the unit taken: RGBX_64 gives up its fourth
        // word to LUMINANCE_16, and an RGB_24 destination receives nothing.
        PixelFormatEnum destination;
        uint32_t channel;
        std::vector<unsigned char> expected;  // empty: nothing written (destination stays 0xAA)
    } cases[] = {
        {qor::PIXEL_FORMAT_RGB_565_16, {0x00, 0xF8}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {31}},
        {qor::PIXEL_FORMAT_RGB_565_16, {0x00, 0xF8}, qor::PIXEL_FORMAT_LUMINANCE_8, 1, {0}},
        {qor::PIXEL_FORMAT_RGBA_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, 3, {0x44}},
        {qor::PIXEL_FORMAT_ARGB_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {0x22}},
        {qor::PIXEL_FORMAT_ARGB_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_ALPHA_8, 3, {0x11}},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {0x55}, qor::PIXEL_FORMAT_LUMINANCE_8, 1, {0}},
        {qor::PIXEL_FORMAT_RGBX_32, {1, 2, 3, 4}, qor::PIXEL_FORMAT_LUMINANCE_8, 3, {0}},
        {qor::PIXEL_FORMAT_RGBX_64, words({1, 2, 3, 0x4444}), qor::PIXEL_FORMAT_LUMINANCE_16, 3, words({0x4444})},
        {qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_LUMINANCE_8, 3, {}},
        {qor::PIXEL_FORMAT_BGR_24, {1, 2, 3}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {3}},
        {qor::PIXEL_FORMAT_LUMINANCE_16, {0x34, 0x12}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {0x34}},
        {qor::PIXEL_FORMAT_LUMINANCE_16, {0x34, 0x12}, qor::PIXEL_FORMAT_LUMINANCE_16, 0, {}},
        {qor::PIXEL_FORMAT_RGBA_128_FLOAT, floats({1, 2, 3.5f, 4}), qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, 2, floats({3.5f})},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_64_FLOAT, floats({1, 2}), qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, 0, floats({2})},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_64_FLOAT, floats({1, 2}), qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, 1, floats({1})},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_64_FLOAT, floats({1, 2}), qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, 3, {}},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_32, words({5, 6}), qor::PIXEL_FORMAT_LUMINANCE_16, 0, words({5})},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_32, words({5, 6}), qor::PIXEL_FORMAT_LUMINANCE_16, 1, words({6})},
        // Two-channel integer pixels are formed first channel first.
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, {0x80, 0x40}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {0x80}},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, {0x80, 0x40}, qor::PIXEL_FORMAT_LUMINANCE_8, 3, {0x40}},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_8, {0xA5}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {0x0A}},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_8, {0xA5}, qor::PIXEL_FORMAT_LUMINANCE_8, 3, {0x05}},
        {qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4}, qor::PIXEL_FORMAT_LUMINANCE_8, 4, {}},
        {qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4}, qor::PIXEL_FORMAT_RGB_24, 0, {}},
        {qor::PIXEL_FORMAT_LUMINANCE_1, {0xFF}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {}},
        {qor::PIXEL_FORMAT_YUV_I444, {1, 2, 3}, qor::PIXEL_FORMAT_LUMINANCE_8, 0, {}},
    };
    for (const auto& c : cases) {
        qor::IImage* source = makeImageWithRow(1, c.source, c.pixel);
        // 0xAA marks bytes that were not written, which tells a stored 0 apart from an untouched
        // pixel.
        qor::IImage* destination = makeImageWithRow(1, c.destination, std::vector<unsigned char>(16, 0xAA));
        // The call succeeds in the rows that expect no write as well, so the byte comparison below
        // carries the real check.
        EXPECT_TRUE(source->getChannel(destination, c.channel)) << c.source << "/" << c.channel;
        const std::vector<unsigned char> expected =
            c.expected.empty() ? std::vector<unsigned char>(4, 0xAA) : c.expected;
        EXPECT_EQ(expected, bytesOf(destination, 0, expected.size())) << c.source << "/" << c.channel;
        // Insertion is the inverse where a value was taken.
        if (!c.expected.empty()) {
            // Inserting the value just extracted and extracting it again must give the same value.
            // The clone keeps the source image out of the insertion.
            qor::IImage* copy = dynamic_cast<qor::IImage*>(source->clone());
            // Zeroing the buffer before the pixel is restored gives the bytes behind the pixel a
            // known value.
            std::memset(copy->getData(), 0, copy->getSize());
            std::memcpy(copy->getData(), c.pixel.data(), c.pixel.size());
            EXPECT_TRUE(copy->setChannel(destination, c.channel));
            // A fresh image filled with 0xAA is read into, so a second extraction that wrote
            // nothing would not pass by showing the first result.
            qor::IImage* again = makeImageWithRow(1, c.destination, std::vector<unsigned char>(16, 0xAA));
            copy->getChannel(again, c.channel);
            EXPECT_EQ(c.expected, bytesOf(again, 0, c.expected.size())) << c.source << "/" << c.channel;
            again->release();
            copy->release();
        }
        source->release();
        destination->release();
    }
}

// Insertion replaces the bits of one channel and keeps the others. For RGB_565, 0xFFFF without its
// green field is 0xF81F, and 0x15 shifted left by 5 is 0x02A0; together they give 0xFABF, stored
// as BF FA. In RGBX_32, writing a colour clears the fourth byte, while channel 3 writes the value
// there. LUMINANCE_8 has no channel 1, so nothing is cleared and the value is merged by OR: 0x5A |
// 0x21 = 0x7B.
TEST_F(ImageChannels, InsertionTable)
{
    const struct {
        PixelFormatEnum image;
        std::vector<unsigned char> pixel;
        PixelFormatEnum source;
        std::vector<unsigned char> value;
        // The width of the source must suit the image: an 8-bit value leaves RGB_48 unchanged,
        // just as channel 3 leaves RGB_24 unchanged.
        uint32_t channel;
        std::vector<unsigned char> expected;
    } cases[] = {
        {qor::PIXEL_FORMAT_RGB_565_16, {0xFF, 0xFF}, qor::PIXEL_FORMAT_LUMINANCE_8, {0x15}, 1, {0xBF, 0xFA}},
        {qor::PIXEL_FORMAT_RGBA_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, {0xAB}, 0, {0xAB, 0x22, 0x33, 0x44}},
        {qor::PIXEL_FORMAT_ARGB_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, {0xAB}, 0, {0x11, 0xAB, 0x33, 0x44}},
        {qor::PIXEL_FORMAT_ARGB_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, {0xAB}, 3, {0xAB, 0x22, 0x33, 0x44}},
        {qor::PIXEL_FORMAT_RGBX_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, {0xAB}, 0, {0xAB, 0x22, 0x33, 0x00}},
        {qor::PIXEL_FORMAT_RGBX_32, {0x11, 0x22, 0x33, 0x44}, qor::PIXEL_FORMAT_LUMINANCE_8, {0xAB}, 3, {0x11, 0x22, 0x33, 0xAB}},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {0x5A}, qor::PIXEL_FORMAT_LUMINANCE_8, {0x21}, 1, {0x7B}},
        {qor::PIXEL_FORMAT_RGBA_64, words({1, 2, 3, 4}), qor::PIXEL_FORMAT_LUMINANCE_16, words({9}), 2, words({1, 2, 9, 4})},
        {qor::PIXEL_FORMAT_RGB_48, words({1, 2, 3}), qor::PIXEL_FORMAT_LUMINANCE_8, {9}, 0, words({1, 2, 3})},
        {qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_LUMINANCE_8, {9}, 3, {1, 2, 3}},
        {qor::PIXEL_FORMAT_RGBA_128_FLOAT, floats({1, 2, 3, 4}), qor::PIXEL_FORMAT_LUMINANCE_32_FLOAT, floats({7}), 3,
         floats({1, 2, 3, 7})},
    };
    for (const auto& c : cases) {
        qor::IImage* image = makeImageWithRow(1, c.image, c.pixel);
        qor::IImage* source = makeImageWithRow(1, c.source, c.value);
        // True is expected even for the rows whose pixel stays the same.
        EXPECT_TRUE(image->setChannel(source, c.channel)) << c.image;
        EXPECT_EQ(c.expected, bytesOf(image, 0, c.expected.size())) << c.image << "/" << c.channel;
        image->release();
        source->release();
    }
}

TEST_F(ImageChannels, FillTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        PixelFormatEnum image;
        std::vector<unsigned char> pixel;
        float value;
        // A channel the format does not offer leaves the pixel alone, as with channel 3 of RGB_24
        // or channel 4 of RGBA_32. In XRGB_64, channel 3 is the leading X word and is filled like
        // a colour.
        uint32_t channel;
        std::vector<unsigned char> expected;
    } cases[] = {
        {qor::PIXEL_FORMAT_RGBA_32, {0x11, 0x22, 0x33, 0x44}, 0.5f, 3, {0x11, 0x22, 0x33, 0x7F}},
        {qor::PIXEL_FORMAT_ARGB_32, {0x11, 0x22, 0x33, 0x44}, 1.0f, 0, {0x11, 0xFF, 0x33, 0x44}},
        {qor::PIXEL_FORMAT_RGBA_32, {0x11, 0x22, 0x33, 0x44}, 1.5f, 0, {126, 0x22, 0x33, 0x44}},
        {qor::PIXEL_FORMAT_RGBX_32, {0x11, 0x22, 0x33, 0x44}, 0.0f, 0, {0x00, 0x22, 0x33, 0x00}},
        {qor::PIXEL_FORMAT_BGR_24, {1, 2, 3}, 1.0f, 0, {1, 2, 0xFF}},
        {qor::PIXEL_FORMAT_RGB_48, words({1, 2, 3}), 0.5f, 1, words({1, 32767, 3})},
        {qor::PIXEL_FORMAT_XRGB_64, words({1, 2, 3, 4}), 1.0f, 3, words({0xFFFF, 2, 3, 4})},
        {qor::PIXEL_FORMAT_RGBA_128_FLOAT, floats({1, 2, 3, 4}), 0.25f, 3, floats({1, 2, 3, 0.25f})},
        {qor::PIXEL_FORMAT_RGBA_128_FLOAT, floats({1, 2, 3, 4}), 2.5f, 0, floats({2.5f, 2, 3, 4})},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {9}, 0.5f, 0, {0x7F}},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {9}, nan, 0, {0}},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {9}, 1e30f, 0, {0}},
        {qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, 1.0f, 3, {1, 2, 3}},
        {qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4}, 1.0f, 4, {1, 2, 3, 4}},
        {qor::PIXEL_FORMAT_LUMINANCE_ALPHA_64_FLOAT, floats({1, 2}), 1.0f, 0, floats({1, 2})},
    };
    for (const auto& c : cases) {
        qor::IImage* image = makeImageWithRow(1, c.image, c.pixel);
        EXPECT_TRUE(image->setChannelValue(c.value, c.channel)) << c.image;
        EXPECT_EQ(c.expected, bytesOf(image, 0, c.expected.size())) << c.image << "/" << c.channel;
        image->release();
    }
}

TEST_F(ImageChannels, IdentityOverEveryFormatAndRefusals)
{
    // getChannel then setChannel leaves every described format's pixels unchanged, for every channel
    // the pixel carries that the channel image holds whole.
    for (int format = 0; format < 128; ++format) {
        qor::PixelFormatDescriptor descriptor;
        if (!qor_getPixelFormatDescriptor(static_cast<PixelFormatEnum>(format), descriptor)) continue;
        qor::IImage* image = makeImage(3, 2, static_cast<PixelFormatEnum>(format));
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        // The factor 37 is odd, so 256 consecutive bytes all differ (11, 48, 85 and so on) and a
        // value put back in the wrong place shows up.
        for (unsigned long index = 0; index < image->getSize(); ++index) data[index] = static_cast<unsigned char>(index * 37 + 11);
        // The snapshot spans the whole buffer, row padding included, so a write outside the pixels
        // is caught too.
        const std::vector<unsigned char> before = bytesOf(image, 0, image->getSize());
        const PixelFormatEnum channelFormats[] = {qor::PIXEL_FORMAT_LUMINANCE_8, qor::PIXEL_FORMAT_LUMINANCE_16,
                                                  qor::PIXEL_FORMAT_LUMINANCE_32};
        // The index picks the channel image: 0 for 8 bits, 1 for 16 and 2 for 32.
        for (unsigned int width = 0; width < 3; ++width) {
            for (uint32_t channel = 0; channel < 4; ++channel) {
                // Packed here means that a whole pixel fits one word of at most 32 bits; 24-bit
                // pixels are left out of that group.
                const bool packed = width == 0 && descriptor.bitsPerPixel <= 32 && descriptor.bitsPerPixel != 24;
                // A channel of more than 8 bits loses its high bits in an 8-bit image, so 0x3FF
                // would come back as 0xFF. A channel with no bits has no value to carry round.
                if (packed && (descriptor.bits[channel] == 0 || descriptor.bits[channel] > 8)) continue;
                // Insertion clears the padding bits of the X formats.
                const uint64_t used = descriptor.mask[0] | descriptor.mask[1] | descriptor.mask[2] | descriptor.mask[3];
                // The comparison asks whether the masks cover the whole pixel: masks that use 24
                // of 32 bits give 0x00FFFFFF against 0xFFFFFFFF, and the format is skipped. The
                // 64-bit constant is needed because shifting a 32-bit one by 32 is undefined.
                if (packed && descriptor.colorModel == 5 && used != (1ull << descriptor.bitsPerPixel) - 1) continue;
                qor::IImage* taken = makeImage(3, 2, channelFormats[width]);
                std::memset(taken->getData(), 0xAA, taken->getSize());
                const std::vector<unsigned char> untouched = bytesOf(taken, 0, taken->getSize());
                ASSERT_TRUE(image->getChannel(taken, channel));
                // Only an extraction that wrote something is inserted again; otherwise the 0xAA
                // filler would be put into the image as if it were a channel.
                if (bytesOf(taken, 0, taken->getSize()) != untouched) {
                    ASSERT_TRUE(image->setChannel(taken, channel));
                    EXPECT_EQ(before, bytesOf(image, 0, before.size())) << format << "/" << channel << "/" << width;
                    // Restoring the pixels keeps one failed channel from spoiling the checks of
                    // the next.
                    std::memcpy(image->getData(), before.data(), before.size());
                }
                taken->release();
            }
        }
        image->release();
    }
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
    // The whole log is compared, so exactly these two messages must appear in this order. They
    // contain the method signatures, and a changed signature needs a changed expectation.
    const std::string log = logOf([&] {
        EXPECT_FALSE(image->getChannel(nullptr, 0));
        EXPECT_FALSE(image->setChannel(nullptr, 0));
    });
    EXPECT_EQ("virtual bool_t qor::Image::getChannel(qor::IImage*, uint32_t) const: dstImage is NULL\n"
              "virtual bool_t qor::Image::setChannel(const qor::IImage*, uint32_t): srcImage is NULL\n",
              log);
    // A destination whose data does not cover its described rows is not written.
    std::vector<unsigned char> small(4, 0xAA);
    qor::IImage* bound = qor_createObjectFromAssociatedName<qor::IImage>();
    bound->bindFixedSizeData(small.data(), 2, 2, 2, qor::PIXEL_FORMAT_LUMINANCE_8, qor::COLOR_SPACE_RGB,
                             qor::PIXEL_FORMAT_NONE, 0);
    // init on bound memory changes the description but not the buffer: the image now claims 4 rows
    // of 4 bytes while only 4 bytes exist.
    bound->init(4, 4, 4, qor::PIXEL_FORMAT_LUMINANCE_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    qor::IImage* large = makeImage(4, 4, qor::PIXEL_FORMAT_RGBA_32);
    // Both calls report success and write nothing; filling the described rows would run 12 bytes
    // past the vector.
    EXPECT_TRUE(large->getChannel(bound, 0));
    EXPECT_TRUE(bound->setChannelValue(1.0f, 0));
    EXPECT_EQ(std::vector<unsigned char>(4, 0xAA), small);
    bound->release();
    large->release();
    image->release();
}

} // namespace
