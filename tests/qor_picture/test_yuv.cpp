/*
 * Checks the conversions between YUV and RGB on three levels: the kernels called directly, the
 * entry points that take a parameter block, and the image methods that convert, export and change
 * format. The kernel tests rebuild the expected bytes with separate scalar arithmetic and compare
 * whole buffers, so a stray write shows up as well as a wrong value. The entry point tests pin
 * hand-computable numbers for single 2x2 blocks and the derived plane offsets. The image tests
 * cover pitches, odd sizes, refused destinations and the pixels that the routines leave alone.
 */
#include "picture_test_support.h"
#include "qor_yuv.h"
#include "qor_yuvScalar.h"

#include <random>

using namespace pictureTest;

namespace {

typedef std::vector<uint8_t> Bytes;

// ---- a plain reference of the converters' arithmetic

int clamp255(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// YUV to RGB of one pixel (3-byte: one shift for green; 4-byte: two).
void referencePixel(int luma, int u, int v, bool fourBytes, bool studio, int rgb[3])
{
    const int cb = u - 128, cr = v - 128;
    // The right shifts round towards minus infinity, so where the green terms are shifted matters.
    // With cb = cr = 1, the 3-byte form gives -166 >> 8 = -1, while the 4-byte form gives -1 + -1
    // = -2.
    int y = luma, red, green, blue;
    if (!studio) {
        red = (403 * cr) >> 8;
        blue = (475 * cb) >> 8;
        green = fourBytes ? ((-47 * cb) >> 8) + ((-119 * cr) >> 8) : (-47 * cb - 119 * cr) >> 8;
    } else {
        // Luma below 16 stays negative for 3-byte pixels but is held at 0 for 4-byte ones. A luma
        // of 10 gives (-6 * 298) >> 8 = -7 in the first case and 0 in the second.
        y = fourBytes ? ((luma > 16 ? luma - 16 : 0) * 298) >> 8 : ((luma - 16) * 298) >> 8;
        red = (457 * cr) >> 8;
        blue = (538 * cb) >> 8;
        green = fourBytes ? ((-54 * cb) >> 8) + ((-135 * cr) >> 8) : (-54 * cb - 135 * cr) >> 8;
    }
    // Clamping comes last, after luma and chroma are added, so a negative luma term can still be
    // offset by a positive chroma term.
    rgb[0] = clamp255(y + red);
    rgb[1] = clamp255(y + green);
    rgb[2] = clamp255(y + blue);
}

// The halved chroma sizes round down, so a width or height of 1 leaves both chroma planes empty.
struct Picture {
    int width, height;
    Bytes y, u, v;  // planar chroma, (width/2) x (height/2)
};

Picture randomPicture(int width, int height, std::mt19937& random)
{
    // Exact sizes: a read past a plane is caught by the address sanitizer.
    Picture p{width, height, Bytes(width * height), Bytes((width / 2) * (height / 2)), Bytes((width / 2) * (height / 2))};
    for (auto* plane : {&p.y, &p.u, &p.v})
        for (auto& b : *plane) b = static_cast<uint8_t>(random());
    return p;
}

// The reference output of one kernel combination; untouched bytes stay 0xAA.
Bytes referenceRgb(const Picture& p, int component, bool orderRGB, bool studio)
{
    // The 0xAA fill marks bytes no kernel may touch. Callers fill the real output the same way, so
    // comparing the two buffers also checks the odd last column and row.
    Bytes out(p.width * p.height * component, 0xAA);
    // Halving and doubling rounds down to an even count: a height of 5 covers rows 0 to 3, and a
    // height of 1 covers none.
    for (int row = 0; row < p.height / 2 * 2; ++row)
        for (int column = 0; column < p.width / 2 * 2; ++column) {
            // Four pixels share one chroma sample. In a picture 6 wide, row 3, column 5 uses
            // sample 1 * 3 + 2 = 5.
            const int chroma = (row / 2) * (p.width / 2) + column / 2;
            int rgb[3];
            referencePixel(p.y[row * p.width + column], p.u[chroma], p.v[chroma], component == 4, studio, rgb);
            uint8_t* pixel = &out[(row * p.width + column) * component];
            // The order flag has opposite meanings for the two pixel sizes: true puts red first in
            // 3-byte pixels and blue first in 4-byte ones.
            const bool redFirst = component == 3 ? orderRGB : !orderRGB;
            pixel[0] = static_cast<uint8_t>(redFirst ? rgb[0] : rgb[2]);
            pixel[1] = static_cast<uint8_t>(rgb[1]);
            pixel[2] = static_cast<uint8_t>(redFirst ? rgb[2] : rgb[0]);
            if (component == 4) pixel[3] = 255;
        }
    return out;
}

// Runs each available kernel set over sizes that include odd and one-pixel dimensions, with both
// pixel sizes, both channel orders and both ranges. Decoding is compared with referenceRgb;
// encoding is compared with the SSE2 set and then with the formulas written out below.
TEST(YuvKernels, EveryKernelSetMatchesTheReference)
{
    // The fixed seed makes a failing picture come back on the next run.
    std::mt19937 random(7);
    // The widths sit on and beside multiples of 16, 32 and 64, so both full blocks and leftover
    // columns of different lengths are exercised.
    const int widths[] = {1, 2, 3, 14, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 70};
    for (int set = 0; set < 3; ++set) {
        const qor::YuvKernelSet kernelSet = static_cast<qor::YuvKernelSet>(set);
        if (!qor::qor_isYuvKernelSetAvailable(kernelSet)) {
            std::printf("kernel set %d is not available on this processor: skipped\n", set);
            continue;
        }
        for (int width : widths) {
            for (int height : {1, 2, 5}) {
                const Picture p = randomPicture(width, height, random);
                for (int component : {3, 4})
                    for (bool orderRGB : {false, true})
                        for (bool studio : {false, true}) {
                            // YUV to RGB from the planar and both interleaved layouts.
                            qor::Yuv2RgbKernel toRgb =
                                qor::qor_getYuv2RgbKernel(kernelSet, component, orderRGB, studio, qor::YUV_CHROMA_PLANAR);
                            // A set may have no decoding kernel for a combination. Then both
                            // decoding checks are skipped, while the encoding checks below still
                            // run.
                            if (toRgb != nullptr) {
                                const Bytes expected = referenceRgb(p, component, orderRGB, studio);
                                Bytes out(expected.size(), 0xAA);
                                toRgb(width, height, p.y.data(), p.u.data(), p.v.data(), width, width / 2, width / 2,
                                      out.data(), width * component);
                                EXPECT_EQ(expected, out) << set << " " << width << "x" << height << " " << component;
                                // Keeping at least one byte makes data() + 1 a valid pointer even
                                // when the picture has no chroma. For a width of 1 it is one past
                                // the end and must not be read.
                                Bytes pairs(std::max(1, width / 2 * 2) * std::max(1, height / 2));
                                for (int row = 0; row < height / 2; ++row)
                                    for (int k = 0; k < width / 2; ++k) {
                                        // U goes to even offsets and V to odd ones, which is why
                                        // the call below passes the same buffer twice, the second
                                        // time one byte further on. The values are those of the
                                        // planar call, so the same expected picture applies.
                                        pairs[row * (width / 2 * 2) + 2 * k] = p.u[row * (width / 2) + k];
                                        pairs[row * (width / 2 * 2) + 2 * k + 1] = p.v[row * (width / 2) + k];
                                    }
                                Bytes fromPairs(expected.size(), 0xAA);
                                qor::qor_getYuv2RgbKernel(kernelSet, component, orderRGB, studio, qor::YUV_CHROMA_UV)(
                                    width, height, p.y.data(), pairs.data(), pairs.data() + 1, width, width / 2 * 2,
                                    width / 2 * 2, fromPairs.data(), width * component);
                                EXPECT_EQ(expected, fromPairs) << "nv12 " << set << " " << width;
                            }
                            // RGB to YUV: each set against the SSE2 one, which the scalar values below pin down.
                            Bytes rgb(width * height * component);
                            for (auto& b : rgb) b = static_cast<uint8_t>(random());
                            Bytes ys[2], us[2], vs[2];
                            // Index 0 holds the output of the set under test and index 1 that of
                            // SSE2. For the SSE2 set itself the two agree trivially, and the
                            // formula checks that follow do the work.
                            for (int which = 0; which < 2; ++which) {
                                // The fill makes unwritten bytes equal in both outputs, so whole
                                // planes can be compared even for odd sizes.
                                ys[which].assign(width * height, 0xAA);
                                us[which].assign((width / 2) * (height / 2), 0xAA);
                                vs[which].assign(us[which].size(), 0xAA);
                                qor::qor_getRgb2YuvKernel(which == 0 ? kernelSet : qor::YUV_KERNELS_SSE2, component,
                                                          orderRGB, studio, qor::YUV_CHROMA_PLANAR)(
                                    width, height, rgb.data(), width * component, ys[which].data(), us[which].data(),
                                    vs[which].data(), width, width / 2, width / 2);
                            }
                            EXPECT_EQ(ys[1], ys[0]);
                            EXPECT_EQ(us[1], us[0]);
                            EXPECT_EQ(vs[1], vs[0]);
                            // Luma of every written pixel against the formula.
                            const bool bFirst = component == 4 ? orderRGB : !orderRGB;
                            for (int row = 0; row < height / 2 * 2; ++row)
                                for (int column = 0; column < width / 2 * 2; ++column) {
                                    const uint8_t* px = &rgb[(row * width + column) * component];
                                    const int r = bFirst ? px[2] : px[0], g = px[1], b = bFirst ? px[0] : px[2];
                                    // The 4-byte weights are about half as large and are shifted
                                    // by 7 instead of 8, which changes the rounding. White gives
                                    // (255 * 255) >> 8 = 254 for 3-byte pixels and (127 * 255) >>
                                    // 7 = 253 for 4-byte ones.
                                    int luma = component == 3
                                                   ? (studio ? ((46 * r + 157 * g + 15 * b) >> 8) + 16 : (54 * r + 183 * g + 18 * b) >> 8)
                                                   : (studio ? std::min(255, ((23 * r + 78 * g + 7 * b) >> 7) + 16) : (27 * r + 91 * g + 9 * b) >> 7);
                                    ASSERT_EQ(luma, ys[0][row * width + column]) << set << " " << width << " " << component;
                                }
                            // Chroma of every block: truncated means (3-byte), rounding averages (4-byte).
                            for (int row = 0; row < height / 2; ++row)
                                for (int k = 0; k < width / 2; ++k) {
                                    int mean[3];
                                    for (int channel = 0; channel < 3; ++channel) {
                                        // Reads one channel of a pixel in the current block, with
                                        // channel 0 as red whatever the byte order, so the chroma
                                        // weights below need no second variant.
                                        auto at = [&](int r, int c) {
                                            const uint8_t* px = &rgb[((2 * row + r) * width + 2 * k + c) * component];
                                            return static_cast<int>(px[bFirst ? 2 - channel : channel]);
                                        };
                                        // The 4-byte form averages each column first and then the
                                        // two results, rounding up at each step. For 10, 11 over
                                        // 12, 13 the columns give 11 and 12, hence 12, whereas the
                                        // truncated sum 46 >> 2 gives 11.
                                        mean[channel] = component == 3
                                                            ? (at(0, 0) + at(0, 1) + at(1, 0) + at(1, 1)) >> 2
                                                            : (((at(0, 0) + at(1, 0) + 1) >> 1) + ((at(0, 1) + at(1, 1) + 1) >> 1) + 1) >> 1;
                                    }
                                    // The offset of 128 is added after the shift, so a negative
                                    // sum has already been rounded down. Pure red in full range
                                    // gives -7395 >> 8 = -29, hence U = 99.
                                    const int u = studio ? ((-25 * mean[0] - 86 * mean[1] + 112 * mean[2]) >> 8) + 128
                                                         : ((-29 * mean[0] - 97 * mean[1] + 127 * mean[2]) >> 8) + 128;
                                    const int v = studio ? ((111 * mean[0] - 102 * mean[1] - 10 * mean[2]) >> 8) + 128
                                                         : ((127 * mean[0] - 115 * mean[1] - 11 * mean[2]) >> 8) + 128;
                                    ASSERT_EQ(u, us[0][row * (width / 2) + k]) << set << " " << width;
                                    ASSERT_EQ(v, vs[0][row * (width / 2) + k]) << set << " " << width;
                                }
                        }
            }
        }
    }
}

struct YuvPixel {
    int y, u, v;
};

// One 2x2 block through the entry point of I420; the first output pixel.
std::vector<int> blockToRgb(YuvPixel pixel, int component, bool studio)
{
    // Holds two luma rows of 16 bytes, then 8 bytes for U at offset 32 and 8 for V at offset 40.
    // These offsets must match the pointers and strides in the parameter block.
    Bytes planes(16 * 2 + 8 + 8);
    std::memset(planes.data(), pixel.y, 32);
    // A 2x2 block has a single chroma sample, so one byte in each chroma plane is enough.
    planes[32] = static_cast<uint8_t>(pixel.u);
    planes[40] = static_cast<uint8_t>(pixel.v);
    Bytes out(2 * 2 * component);
    // The last field is the channel order. Setting it only for 3-byte pixels puts red first for
    // both sizes, so callers can read the result as red, green, blue.
    qor::_yuv2rgb_parameter parameter = {2, 2, planes.data(), planes.data() + 32, planes.data() + 40, 16, 0, 0, 16,
                                         8, studio, out.data(), component, 0, component == 3};
    qor::yuv2rgb_yu12(&parameter);
    return {out[0], out[1], out[2]};
}

// Encodes four pixels, given as red, green, blue in the order top left, top right, bottom left,
// bottom right, and returns the first luma with the block's only U and V.
std::vector<int> blockToYuv(const std::vector<std::vector<int>>& pixels, int component, bool studio)
{
    // The order flag passed below is true for both sizes, so 4-byte pixels have to be stored blue
    // first. Their fourth byte stays 0.
    Bytes rgb(2 * 2 * component);
    for (int index = 0; index < 4; ++index)
        for (int channel = 0; channel < 3; ++channel)
            rgb[index * component + (component == 3 ? channel : 2 - channel)] = static_cast<uint8_t>(pixels[index][channel]);
    Bytes y(4), u(1), v(1);
    qor::_rgb2yuv_parameter parameter = {2, 2, rgb.data(), component, 0, true, y.data(), u.data(), v.data(), 0, 0, 0,
                                         2, 1, studio};
    qor::rgb2yuv_yu12(&parameter);
    return {y[0], u[0], v[0]};
}

// Pins the coefficients and the rounding with literal results, independent of the reference
// functions above. The pairs that differ only in pixel size show where the 3-byte and 4-byte
// arithmetic part.
TEST(YuvConverters, ValuesOfTheCoefficients)
{
    // The chroma offsets are both 1 here, so red and blue each gain 1, and green loses 1 for
    // 3-byte pixels and 2 for 4-byte ones.
    EXPECT_EQ((std::vector<int>{101, 99, 101}), blockToRgb({100, 129, 129}, 3, false));
    EXPECT_EQ((std::vector<int>{101, 98, 101}), blockToRgb({100, 129, 129}, 4, false));
    // Studio white is not quite full white: (219 * 298) >> 8 = 254.
    EXPECT_EQ((std::vector<int>{254, 254, 254}), blockToRgb({235, 128, 128}, 3, true));
    EXPECT_EQ((std::vector<int>{0, 0, 0}), blockToRgb({16, 128, 128}, 3, true));
    // Red gains (457 * 127) >> 8 = 226. The 3-byte path adds the negative luma term -7 and gives
    // 219, while the 4-byte path adds 0.
    EXPECT_EQ(219, blockToRgb({10, 128, 255}, 3, true)[0]);
    EXPECT_EQ(226, blockToRgb({10, 128, 255}, 4, true)[0]);
    const std::vector<std::vector<int>> red(4, {255, 0, 0}), green(4, {0, 255, 0}), white(4, {255, 255, 255});
    EXPECT_EQ((std::vector<int>{53, 99, 254}), blockToYuv(red, 3, false));
    EXPECT_EQ((std::vector<int>{61, 103, 238}), blockToYuv(red, 3, true));
    EXPECT_EQ(182, blockToYuv(green, 3, false)[0]);
    EXPECT_EQ(181, blockToYuv(green, 4, false)[0]);
    EXPECT_EQ((std::vector<int>{254, 128, 128}), blockToYuv(white, 3, false));
    EXPECT_EQ(253, blockToYuv(white, 4, false)[0]);
    // The studio V weights sum to -1, so white gives -255 >> 8 = -1 and V lands on 127. The U
    // weights sum to 1, which gives 0 and leaves U at 128.
    EXPECT_EQ((std::vector<int>{233, 128, 127}), blockToYuv(white, 3, true));
    EXPECT_EQ(231, blockToYuv(white, 4, true)[0]);
    // Chroma means: truncated for 3-byte pixels, rounding averages for 4-byte ones (grey keeps U at 128 + 0).
    const std::vector<std::vector<int>> ramp = {{10, 10, 10}, {11, 11, 11}, {12, 12, 12}, {13, 13, 13}};
    const std::vector<std::vector<int>> corner = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // Recover the mean through U of a blue-only block: U = ((127 B) >> 8) + 128.
    auto blueMean = [](const std::vector<std::vector<int>>& grey, int component) {
        // Red and green are cleared so that only the weight of 127 for blue contributes to U.
        std::vector<std::vector<int>> blue;
        for (const auto& p : grey) blue.push_back({0, 0, p[2]});
        return blockToYuv(blue, component, false)[1];
    };
    EXPECT_EQ(((127 * 11) >> 8) + 128, blueMean(ramp, 3));
    EXPECT_EQ(((127 * 12) >> 8) + 128, blueMean(ramp, 4));
    EXPECT_EQ(((127 * 63) >> 8) + 128, blueMean(corner, 3));
    EXPECT_EQ(((127 * 64) >> 8) + 128, blueMean(corner, 4));
}

// Checks the plane offsets derived from size and alignment, then a bottom-up source and a pixel
// size that is refused.
TEST(YuvConverters, LayoutDerivationAndStrides)
{
    // Width 100 gives a luma stride of 112, so 50 rows end at 5600, and a chroma plane of 56 * 25
    // = 1400 bytes puts the next one at 7000. Aligning sizes to 4096 moves the first chroma plane
    // to 8192 and the second from 9592 to 12288. Aligning the height to 16 counts 64 rows: 112 *
    // 64 = 7168, then 56 * 32 = 1792 more gives 8960.
    const struct {
        int32_t alignSize, alignHeight;
        qor::YuvPlaneLayout layout;
        int64_t u, v;
        int32_t chromaStride;
    } cases[] = {
        {0, 0, qor::YUV_LAYOUT_I420, 5600, 7000, 56}, {0, 0, qor::YUV_LAYOUT_YV12, 7000, 5600, 56},
        {0, 0, qor::YUV_LAYOUT_NV12, 5600, 5601, 112}, {4096, 0, qor::YUV_LAYOUT_I420, 8192, 12288, 56},
        {0, 16, qor::YUV_LAYOUT_I420, 7168, 8960, 56},
    };
    for (const auto& c : cases) {
        const qor::YuvPlaneOffsets planes = qor::deriveYuvPlanes(c.layout, 100, 50, 0, c.alignHeight, c.alignSize, 0, 0);
        EXPECT_EQ(112, planes.strideY);
        EXPECT_EQ(c.u, planes.uOffset);
        EXPECT_EQ(c.v, planes.vOffset);
        EXPECT_EQ(c.chromaStride, planes.strideChroma);
    }
    // A negative stride reads the picture bottom-up: the first row at rgb + 900.
    Bytes rgb(1200, 0);
    // Only the last of the four rows in memory is white. The parameter block receives the start of
    // the buffer, so the routine itself has to move to the last row when the stride is negative.
    std::memset(rgb.data() + 900, 255, 300);
    // Room for four luma rows of 112 bytes and two chroma planes of two rows of 56, the layout
    // derived for width 100 when strides are left at zero.
    Bytes yuv(112 * 4 + 2 * 56 * 2, 0);
    qor::_rgb2yuv_parameter parameter = {100, 4, rgb.data(), 3, -300, true, yuv.data(), nullptr, nullptr, 0, 0, 0,
                                         0, 0, false};
    qor::rgb2yuv_yu12(&parameter);
    // The white row must come out first and a black one last, at row 3 of the 112-byte stride.
    EXPECT_EQ(254, yuv[0]);
    EXPECT_EQ(0, yuv[112 * 3]);
    // Unsupported pixel sizes write nothing.
    Bytes untouched(yuv.size(), 7);
    parameter.componentRGB = 5;
    parameter.y = untouched.data();
    qor::rgb2yuv_yu12(&parameter);
    EXPECT_EQ(Bytes(untouched.size(), 7), untouched);
}

class YuvImages : public PictureModule {};

// Sends a grey ramp through the four YUV formats and back, then covers an odd height, destinations
// that are too small, and an export to PNG.
TEST_F(YuvImages, PlanarPathUsesTheImagesPlanes)
{
    // A tight RGB pitch no longer shears the picture: the planes come from the YUV image.
    qor::IImage* rgb = makeImage(100, 50, qor::PIXEL_FORMAT_RGB_24, 300);
    // The source pitch is exactly 3 * 100 bytes while the YUV pitch is 112, so neither can be
    // worked out from the other. Each row has its own grey, which makes a slip between rows
    // visible.
    unsigned char* pixels = static_cast<unsigned char*>(rgb->getData());
    for (unsigned int row = 0; row < 50; ++row)
        for (unsigned int x = 0; x < 300; ++x) pixels[row * 300 + x] = static_cast<unsigned char>(row * 4);
    for (qor::PixelFormatEnum format : {qor::PIXEL_FORMAT_YUV_I420, qor::PIXEL_FORMAT_YUV_YV12, qor::PIXEL_FORMAT_YUV_NV12,
                                        qor::PIXEL_FORMAT_YUV_NV21}) {
        qor::IImage* yuv = makeImage(100, 50, format);
        ASSERT_EQ(112u, yuv->getPitch());
        ASSERT_TRUE(rgb->convert(0, yuv, 0, 0));
        for (unsigned int row = 0; row < 50; ++row) {
            const int grey = row * 4;
            // Looks at the last pixel of each row, where an error in the pitch would show. The
            // weights sum to 255, so a grey of 196 is stored as 195.
            EXPECT_EQ((54 * grey + 183 * grey + 18 * grey) >> 8, bytesOf(yuv, row * 112 + 99, 1)[0]) << format;
        }
        qor::IImage* back = makeImage(100, 50, qor::PIXEL_FORMAT_BGR_24);
        ASSERT_TRUE(yuv->convert(0, back, 0, 0));
        // The tolerance allows for the grey level lost to rounding on the way into YUV.
        EXPECT_NEAR(49 * 4, bytesOf(back, 49 * back->getPitch(), 1)[0], 2);
        back->release();
        yuv->release();
    }
    // An odd height keeps the V plane inside the image; a smaller destination is refused.
    qor::IImage* odd = makeImage(100, 51, qor::PIXEL_FORMAT_RGB_24);
    qor::IImage* oddYuv = makeImage(100, 51, qor::PIXEL_FORMAT_YUV_I420);
    // 112 * 51 = 5712 bytes of luma plus two chroma planes of 56 * 25 = 1400 bytes make 8512. The
    // odd row has luma but no chroma row of its own.
    EXPECT_EQ(8512u, oddYuv->getSize());
    EXPECT_TRUE(odd->convert(0, oddYuv, 0, 0));
    qor::IImage* small = makeImage(80, 50, qor::PIXEL_FORMAT_YUV_I420);
    logOf([&] { EXPECT_FALSE(rgb->convert(0, small, 0, 0)); });
    // An offset of 16 pushes the 100 x 50 source past the 100 x 51 destination whichever axis it
    // applies to, so the conversion must be refused.
    logOf([&] { EXPECT_FALSE(rgb->convert(0, oddYuv, 16, 0)); });
    // A YUV export writes three channels.
    qor::Array<unsigned char> png;
    ASSERT_TRUE(qor_exportToData(QOR_IMAGE_CLASS_GUID, oddYuv, png, "png", nullptr));
    qor::IImage* read = dynamic_cast<qor::IImage*>(
        qor_importFromData(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78), png, "png", nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(qor::PIXEL_FORMAT_RGB_24, read->getFormat());
    for (qor::IImage* image : {rgb, odd, oddYuv, small, read}) image->release();
}

// The routines leave an odd last column and row unwritten (a width or height of 1: everything).
// What the picture module makes itself and converts into (an export's working image, the new
// pixels of changeFormat) is zero there, so an export and a format change are the same bytes
// whatever the heap held; an image the caller prepares keeps the caller's bytes there.
TEST_F(YuvImages, WhatTheRoutinesLeaveUnwrittenIsZeroOrTheCallers)
{
    // The sizes include cases where nothing is written (1 x 1 and 4 x 1), where everything is (2 x
    // 2), and where only an odd edge is left over.
    const std::pair<unsigned int, unsigned int> sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {16, 3}, {33, 5}};
    for (const qor::PixelFormatEnum format : {qor::PIXEL_FORMAT_YUV_I420, qor::PIXEL_FORMAT_YUV_YV12,
                                              qor::PIXEL_FORMAT_YUV_NV12, qor::PIXEL_FORMAT_YUV_NV21})
        for (const auto& size : sizes) {
            const unsigned int width = size.first, height = size.second;
            SCOPED_TRACE("format " + std::to_string(format) + ", " + std::to_string(width) + " x " + std::to_string(height));
            // A YUV image of the size with every byte set.
            const auto makeYuv = [&] {
                qor::IImage* yuv = makeImage(width, height, format);
                // The pattern depends only on the offset, so every call builds the same image and
                // differences between results cannot come from the source. It starts 11, 48, 85
                // and also fills any row padding.
                for (unsigned long at = 0; at < yuv->getSize(); ++at)
                    static_cast<unsigned char*>(yuv->getData())[at] = static_cast<unsigned char>(at * 37 + 11);
                return yuv;
            };
            for (const char* exportFormat : {"png", "bmp", "tga", "jpg"}) {
                const std::vector<std::string> exported = madeAfterEachHeapMarker([&] {
                    qor::IImage* yuv = makeYuv();
                    qor::Array<unsigned char> bytes;
                    EXPECT_TRUE(qor_exportToData(QOR_IMAGE_CLASS_GUID, yuv, bytes, exportFormat, nullptr)) << exportFormat;
                    yuv->release();
                    // The size is passed explicitly because encoded files contain zero bytes,
                    // which would otherwise cut the string short.
                    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
                });
                EXPECT_EQ(exported[0], exported[1]) << exportFormat << " export";
            }
            for (const qor::PixelFormatEnum target : {qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_BGR_24}) {
                // What convert writes into an image prepared as zero, and as 0x5A.
                qor::IImage* source = makeYuv();
                qor::IImage* zero = makeImage(width, height, target);
                qor::IImage* prepared = makeImage(width, height, target);
                // The same source is converted onto two backgrounds. Pixels that are written must
                // match in both, and the others must still show the background.
                std::memset(zero->getData(), 0, zero->getSize());
                std::memset(prepared->getData(), 0x5A, prepared->getSize());
                ASSERT_TRUE(source->convert(0, zero, 0, 0));
                ASSERT_TRUE(source->convert(0, prepared, 0, 0));
                for (unsigned int y = 0; y < height; ++y)
                    for (unsigned int x = 0; x < width; ++x) {
                        // For 33 x 5 the written area is columns 0 to 31 and rows 0 to 3.
                        const bool written = x < width / 2 * 2 && y < height / 2 * 2;
                        const size_t at = y * prepared->getPitch() + x * 3;
                        EXPECT_EQ(written ? bytesOf(zero, at, 3) : std::vector<unsigned char>(3, 0x5A), bytesOf(prepared, at, 3))
                            << "pixel " << x << ", " << y;
                    }
                const std::vector<std::string> changed = madeAfterEachHeapMarker([&] {
                    qor::IImage* yuv = makeYuv();
                    EXPECT_TRUE(yuv->changeFormat(target, qor::PIXEL_FORMAT_NONE));
                    // The pixels are copied out before the image is released.
                    const std::string memory = pixelMemoryOf(yuv);
                    yuv->release();
                    return memory;
                });
                // Here changeFormat allocates the destination itself, so its memory must equal the
                // conversion onto zeros after each heap marker.
                for (size_t marker = 0; marker < changed.size(); ++marker)
                    EXPECT_EQ(pixelMemoryOf(zero), changed[marker]) << "changeFormat to " << target << " after marker " << marker;
                for (qor::IImage* image : {source, zero, prepared}) image->release();
            }
        }
}

} // namespace
