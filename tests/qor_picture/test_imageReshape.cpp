#include "picture_test_support.h"

using namespace pictureTest;

namespace {

class ImageReshape : public PictureModule {};

TEST_F(ImageReshape, MirrorReversesPixelsAndRows)
{
    qor::IImage* row = makeImageWithRow(3, qor::PIXEL_FORMAT_RGB_24, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    qor::IImage* reversed = makeImage(3, 1, qor::PIXEL_FORMAT_RGB_24);
    ASSERT_TRUE(row->mirror(reversed, 1, 0));
    EXPECT_EQ((std::vector<unsigned char>{7, 8, 9, 4, 5, 6, 1, 2, 3}), bytesOf(reversed, 0, 9));

    qor::IImage* tall = makeImage(1, 4, qor::PIXEL_FORMAT_LUMINANCE_8);
    for (unsigned int y = 0; y < 4; ++y) static_cast<unsigned char*>(tall->getData())[y * tall->getPitch()] = y;
    qor::IImage* shorter = makeImage(1, 3, qor::PIXEL_FORMAT_LUMINANCE_8);
    ASSERT_TRUE(tall->mirror(shorter, 0, 1));
    for (unsigned int y = 0; y < 3; ++y) EXPECT_EQ(2 - y, bytesOf(shorter, y * shorter->getPitch(), 1)[0]);

    // Another pixel size is refused; planar and sub-byte formats copy nothing.
    qor::IImage* rgba = makeImage(3, 1, qor::PIXEL_FORMAT_RGBA_32);
    logOf([&] { EXPECT_FALSE(row->mirror(rgba, 0, 0)); });
    qor::IImage* bits = makeImage(8, 1, qor::PIXEL_FORMAT_INDEX_4);
    qor::IImage* bits2 = makeImage(8, 1, qor::PIXEL_FORMAT_INDEX_4);
    EXPECT_TRUE(bits->mirror(bits2, 1, 0));
    const std::string log = logOf([&] {
        EXPECT_FALSE(row->mirror(nullptr, 0, 0));
        EXPECT_FALSE(row->stretch(nullptr, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
    });
    EXPECT_EQ("virtual bool_t qor::Image::mirror(qor::IImage*, bool_t, bool_t) const: dstImage is NULL\n"
              "virtual bool_t qor::Image::stretch(qor::IImage*, qor::InterpolationEnum, qor::SubsamplingEnum) const: "
              "dstImage is NULL\n",
              log);
    for (qor::IImage* image : {row, reversed, tall, shorter, rgba, bits, bits2}) image->release();
}

TEST_F(ImageReshape, ChangeVerseFlipsInPlace)
{
    qor::IImage* image = makeImageWithRow(2, qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4, 5, 6, 7, 8});
    dynamic_cast<qor::Image*>(image)->setAllocationModel(6, 0x20000000);
    ASSERT_TRUE(image->changeVerse(1, 0));
    EXPECT_EQ((std::vector<unsigned char>{5, 6, 7, 8, 1, 2, 3, 4}), bytesOf(image, 0, 8));
    // The flipped rows are whole and their padding is zero, whatever the heap held and the old
    // padding holds: rows with and without padding, a pitch wider than the default, rows of no pixels.
    const struct {
        qor::PixelFormatEnum format;
        unsigned int width, height, pitch, pixelBytes;
    } flips[] = {
        {qor::PIXEL_FORMAT_RGB_24, 3, 2, 0, 3},       {qor::PIXEL_FORMAT_RGBA_32, 4, 3, 0, 4},
        {qor::PIXEL_FORMAT_LUMINANCE_8, 5, 3, 24, 1}, {qor::PIXEL_FORMAT_RGBA_64, 3, 2, 0, 8},
        {qor::PIXEL_FORMAT_RGBA_32, 0, 2, 16, 4},
    };
    for (const auto& flip : flips)
        for (const unsigned char marker : heapMarkers()) {
            SCOPED_TRACE("format " + std::to_string(flip.format) + ", width " + std::to_string(flip.width) +
                         " after the heap held " + std::to_string(marker));
            qor::IImage* flipped = makeImage(flip.width, flip.height, flip.format, flip.pitch);
            const unsigned int pitch = flipped->getPitch(), rowBytes = flip.width * flip.pixelBytes;
            unsigned char* data = static_cast<unsigned char*>(flipped->getData());
            std::string expected(flipped->getSize(), '\0');
            for (unsigned int y = 0; y < flip.height; ++y)
                for (unsigned int at = 0; at < pitch; ++at) {
                    data[y * pitch + at] = at < rowBytes ? static_cast<unsigned char>(y * pitch + at + 1) : 0x77;
                    // Pixel x of row y lands at pixel width - 1 - x of row height - 1 - y.
                    const unsigned int x = at / flip.pixelBytes, byte = at % flip.pixelBytes;
                    if (at < rowBytes)
                        expected[(flip.height - 1 - y) * pitch + (flip.width - 1 - x) * flip.pixelBytes + byte] =
                            static_cast<char>(y * pitch + at + 1);
                }
            fillFreedHeap(marker);
            ASSERT_TRUE(flipped->changeVerse(1, 1));
            EXPECT_EQ(expected, pixelMemoryOf(flipped));
            flipped->release();
        }
    EXPECT_EQ(1u, dynamic_cast<qor::Image*>(image)->m_data.getAllocCondition());
    // A palette stays the same object.
    qor::IImage* indexed = qor_createObjectFromAssociatedName<qor::IImage>();
    indexed->init(2, 1, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGB_24, 2);
    std::memcpy(indexed->getData(), "\x00\x01", 2);
    qor::IPalette* palette = indexed->getPalette();
    ASSERT_TRUE(indexed->changeVerse(1, 0));
    EXPECT_EQ(palette, indexed->getPalette());
    EXPECT_EQ((std::vector<unsigned char>{1, 0}), bytesOf(indexed, 0, 2));
    // Formats mirror does not copy, and bound memory, are refused unchanged.
    qor::IImage* planar = makeImage(4, 4, qor::PIXEL_FORMAT_YUV_I420);
    std::memset(planar->getData(), 3, planar->getSize());
    void* before = planar->getData();
    logOf([&] { EXPECT_FALSE(planar->changeVerse(1, 1)); });
    EXPECT_EQ(before, planar->getData());
    std::vector<unsigned char> memory(16, 1);
    qor::IImage* bound = qor_createObjectFromAssociatedName<qor::IImage>();
    bound->bindFixedSizeData(memory.data(), 4, 1, 16, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB,
                             qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(bound->changeVerse(1, 0));
    EXPECT_FALSE(bound->changeSize(2, 2, 1, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
    for (qor::IImage* each : {image, indexed, planar, bound}) each->release();
}

TEST_F(ImageReshape, ChangeSizeKeepsTheOverlap)
{
    qor::IImage* image = makeImage(4, 4, qor::PIXEL_FORMAT_LUMINANCE_8);
    for (unsigned int y = 0; y < 4; ++y)
        for (unsigned int x = 0; x < 4; ++x)
            static_cast<unsigned char*>(image->getData())[y * 16 + x] = static_cast<unsigned char>(y * 4 + x);
    ASSERT_TRUE(image->changeSize(2, 6, 1, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
    EXPECT_EQ(2u, image->getWidth());
    EXPECT_EQ(6u, image->getHeight());
    EXPECT_EQ(16u, image->getPitch());
    for (unsigned int y = 0; y < 4; ++y)
        EXPECT_EQ((std::vector<unsigned char>{static_cast<unsigned char>(y * 4), static_cast<unsigned char>(y * 4 + 1)}),
                  bytesOf(image, y * 16, 2));
    // Stretching does not exist: refused before anything changes.
    logOf([&] {
        EXPECT_FALSE(image->changeSize(8, 8, 0, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
    });
    EXPECT_EQ(2u, image->getWidth());
    image->release();
    // Grown, what is not carried over (the rest of every row and the new rows) reads as zero,
    // whatever the heap held.
    for (const unsigned char marker : heapMarkers()) {
        fillFreedHeap(marker);
        qor::IImage* grown = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
        for (unsigned int at = 0; at < grown->getSize(); ++at) static_cast<unsigned char*>(grown->getData())[at] = at + 1;
        ASSERT_TRUE(grown->changeSize(8, 8, 1, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
        ASSERT_EQ(32u * 8, grown->getSize());
        std::string expected(32u * 8, '\0');
        for (unsigned int row = 0; row < 2; ++row)
            for (unsigned int at = 0; at < 8; ++at) expected[row * 32 + at] = static_cast<char>(row * 16 + at + 1);
        EXPECT_EQ(expected, pixelMemoryOf(grown)) << "after the heap held " << int(marker);
        grown->release();
    }
}

} // namespace
