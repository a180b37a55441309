/*
 * Checks three ways of rearranging an image's pixels: mirror, which writes into an image the
 * caller passes, and changeVerse and changeSize, which alter the image itself. The tests fill the
 * pixel memory with position-dependent bytes, call the operation and compare the result at the
 * pitch, since rows can be longer than their pixels. Where padding or new area matters, the heap
 * is first seeded with marker bytes and the whole pixel memory is compared, so a buffer left
 * partly unwritten shows up. Refused calls must return false, and several are followed by checks
 * that the image is as it was.
 */
#include "picture_test_support.h"

using namespace pictureTest;

namespace {

class ImageReshape : public PictureModule {};

TEST_F(ImageReshape, MirrorReversesPixelsAndRows)
{
    qor::IImage* row = makeImageWithRow(3, qor::PIXEL_FORMAT_RGB_24, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    qor::IImage* reversed = makeImage(3, 1, qor::PIXEL_FORMAT_RGB_24);
    // The first flag reverses the pixels within a row, the second the order of the rows. A pixel
    // moves as a unit: 7, 8, 9 comes first but keeps its byte order.
    ASSERT_TRUE(row->mirror(reversed, 1, 0));
    EXPECT_EQ((std::vector<unsigned char>{7, 8, 9, 4, 5, 6, 1, 2, 3}), bytesOf(reversed, 0, 9));

    qor::IImage* tall = makeImage(1, 4, qor::PIXEL_FORMAT_LUMINANCE_8);
    for (unsigned int y = 0; y < 4; ++y) static_cast<unsigned char*>(tall->getData())[y * tall->getPitch()] = y;
    // The destination is one row shorter than the source. The flip takes place within the three
    // rows they share, so the rows read 2, 1, 0 and the source's last row, 3, does not appear.
    qor::IImage* shorter = makeImage(1, 3, qor::PIXEL_FORMAT_LUMINANCE_8);
    ASSERT_TRUE(tall->mirror(shorter, 0, 1));
    for (unsigned int y = 0; y < 3; ++y) EXPECT_EQ(2 - y, bytesOf(shorter, y * shorter->getPitch(), 1)[0]);

    // Another pixel size is refused; planar and sub-byte formats copy nothing.
    qor::IImage* rgba = makeImage(3, 1, qor::PIXEL_FORMAT_RGBA_32);
    logOf([&] { EXPECT_FALSE(row->mirror(rgba, 0, 0)); });
    qor::IImage* bits = makeImage(8, 1, qor::PIXEL_FORMAT_INDEX_4);
    qor::IImage* bits2 = makeImage(8, 1, qor::PIXEL_FORMAT_INDEX_4);
    // A true result does not mean pixels were copied: mirror reports success for this format, so a
    // caller cannot use the return value to tell.
    EXPECT_TRUE(bits->mirror(bits2, 1, 0));
    // Both calls share one capture, so the expected text holds their two messages in call order.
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
        // A pitch of 0 leaves the choice to the image. pixelBytes is given by hand so that the
        // expected bytes are worked out without asking the image for its pixel size.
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
            // Starts as all zeros and receives pixel bytes alone, so the padding is expected to be
            // zero after the flip although the source padding is set to 0x77 below.
            std::string expected(flipped->getSize(), '\0');
            for (unsigned int y = 0; y < flip.height; ++y)
                for (unsigned int at = 0; at < pitch; ++at) {
                    // Pixel bytes are numbered from 1 by their offset, which keeps them apart from
                    // zero and from the padding. In the case with pitch 24 the largest is 2 * 24 +
                    // 4 + 1 = 53, below 0x77 (119).
                    data[y * pitch + at] = at < rowBytes ? static_cast<unsigned char>(y * pitch + at + 1) : 0x77;
                    // Pixel x of row y lands at pixel width - 1 - x of row height - 1 - y.
                    const unsigned int x = at / flip.pixelBytes, byte = at % flip.pixelBytes;
                    // For the 3 x 2 RGB_24 case, byte 1 of row 0 has x = 0 and byte = 1. It goes
                    // to row 1, pixel 2, which is offset pitch + 2 * 3 + 1, and carries the value
                    // 2.
                    if (at < rowBytes)
                        expected[(flip.height - 1 - y) * pitch + (flip.width - 1 - x) * flip.pixelBytes + byte] =
                            static_cast<char>(y * pitch + at + 1);
                }
            // Must come after the image and the expected string are made and right before the
            // flip, so that a buffer the flip takes from the heap is likely to hold the marker.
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
    // The indices themselves are reversed, from 0, 1 to 1, 0; the palette entries are not
    // reordered to match.
    EXPECT_EQ((std::vector<unsigned char>{1, 0}), bytesOf(indexed, 0, 2));
    // Formats mirror does not copy, and bound memory, are refused unchanged.
    qor::IImage* planar = makeImage(4, 4, qor::PIXEL_FORMAT_YUV_I420);
    std::memset(planar->getData(), 3, planar->getSize());
    void* before = planar->getData();
    logOf([&] { EXPECT_FALSE(planar->changeVerse(1, 1)); });
    // The same address shows that the refusal came without swapping the pixel buffer.
    EXPECT_EQ(before, planar->getData());
    // Backs the bound image with exactly one row, 4 pixels of 4 bytes. It is declared before the
    // image and lives until the end of the test, past the release.
    std::vector<unsigned char> memory(16, 1);
    qor::IImage* bound = qor_createObjectFromAssociatedName<qor::IImage>();
    bound->bindFixedSizeData(memory.data(), 4, 1, 16, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB,
                             qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_FALSE(bound->changeVerse(1, 0));
    EXPECT_FALSE(bound->changeSize(2, 2, 1, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
    for (qor::IImage* each : {image, indexed, planar, bound}) each->release();
}

// init takes a pitch shorter than a row, whose rows the pixel memory does not hold: the flip is
// refused before the buffers move, and the image keeps its pixels, pitch, memory and palette.
TEST_F(ImageReshape, ChangeVerseOfRowsThePixelsDoNotHoldKeepsTheImage)
{
    const struct {
        qor::PixelFormatEnum format;
        unsigned int width, height, pitch;
        qor::PixelFormatEnum paletteFormat;
        unsigned int paletteSize;
    } refusals[] = {
        {qor::PIXEL_FORMAT_RGBA_32, 4, 4, 12, qor::PIXEL_FORMAT_NONE, 0},
        {qor::PIXEL_FORMAT_INDEX_8, 2, 1, 1, qor::PIXEL_FORMAT_RGB_24, 2},
        {qor::PIXEL_FORMAT_RGB_24, 3, 2, 8, qor::PIXEL_FORMAT_NONE, 0},
    };
    for (const auto& refusal : refusals)
        for (const bool_t horizontal : {0, 1})
            for (const bool_t vertical : {0, 1}) {
                SCOPED_TRACE("format " + std::to_string(refusal.format) + ", pitch " + std::to_string(refusal.pitch) +
                             ", flipped " + std::to_string(horizontal) + std::to_string(vertical));
                qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
                image->init(refusal.width, refusal.height, refusal.pitch, refusal.format, qor::COLOR_SPACE_RGB,
                            refusal.paletteFormat, refusal.paletteSize);
                // If init widened the pitch, the rows would fit and the refusal below would not be
                // put to the test.
                ASSERT_EQ(refusal.pitch, image->getPitch());
                ASSERT_NE(0u, image->getSize());
                for (unsigned int at = 0; at < image->getSize(); ++at)
                    static_cast<unsigned char*>(image->getData())[at] = static_cast<unsigned char>(at + 1);
                qor::IPalette* palette = image->getPalette();
                std::string entries;
                if (palette != nullptr) {
                    for (unsigned int at = 0; at < palette->getSize(); ++at)
                        static_cast<unsigned char*>(palette->getData())[at] = static_cast<unsigned char>(0xA0 + at);
                    entries.assign(static_cast<const char*>(palette->getData()), palette->getSize());
                }
                // Contents and address are both recorded before the call: the bytes reveal a write
                // in place, the address a replaced buffer.
                const std::string pixels = pixelMemoryOf(image);
                const void* memory = image->getData();
                EXPECT_EQ("virtual bool_t qor::Image::changeVerse(bool_t, bool_t): Image data does not cover the "
                          "flipped rows\n",
                          logOf([&] { EXPECT_FALSE(image->changeVerse(horizontal, vertical)); }));
                EXPECT_EQ(memory, image->getData());
                EXPECT_EQ(pixels, pixelMemoryOf(image));
                EXPECT_EQ(refusal.pitch, image->getPitch());
                EXPECT_EQ(refusal.width, image->getWidth());
                EXPECT_EQ(refusal.height, image->getHeight());
                // Also covers the cases without a palette, where both pointers are null. It is an
                // ASSERT because the entries are read through the old pointer next.
                ASSERT_EQ(palette, image->getPalette());
                if (palette != nullptr) {
                    EXPECT_EQ(refusal.paletteSize, palette->getNumOfIndices());
                    EXPECT_EQ(entries, std::string(static_cast<const char*>(palette->getData()), palette->getSize()));
                }
                image->release();
            }
    // Rows exactly as long as their pitch are whole: flipped.
    qor::IImage* tight = makeImage(2, 2, qor::PIXEL_FORMAT_RGB_24, 6);
    std::memcpy(tight->getData(), "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
    ASSERT_TRUE(tight->changeVerse(1, 1));
    EXPECT_EQ((std::vector<unsigned char>{10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3}), bytesOf(tight, 0, 12));
    tight->release();
}

TEST_F(ImageReshape, ChangeSizeKeepsTheOverlap)
{
    qor::IImage* image = makeImage(4, 4, qor::PIXEL_FORMAT_LUMINANCE_8);
    for (unsigned int y = 0; y < 4; ++y)
        for (unsigned int x = 0; x < 4; ++x)
            static_cast<unsigned char*>(image->getData())[y * 16 + x] = static_cast<unsigned char>(y * 4 + x);
    // With the third argument 1 the pixels are kept at their coordinates, not scaled. Going from 4
    // x 4 to 2 x 6 drops columns 2 and 3 and keeps the four old rows, so row 3 still begins 12,
    // 13.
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
        // Fills the padding as well: a row has 8 pixel bytes in a pitch of 16, so bytes 9 to 16 of
        // the first row are nonzero padding. Copying whole old rows would carry them into the new
        // pixels and fail the comparison.
        for (unsigned int at = 0; at < grown->getSize(); ++at) static_cast<unsigned char*>(grown->getData())[at] = at + 1;
        ASSERT_TRUE(grown->changeSize(8, 8, 1, static_cast<qor::InterpolationEnum>(0), static_cast<qor::SubsamplingEnum>(0)));
        ASSERT_EQ(32u * 8, grown->getSize());
        std::string expected(32u * 8, '\0');
        // Old rows lie 16 bytes apart and new ones 32, so the first byte of row 1, value 17, moves
        // from offset 16 to offset 32. The remaining bytes stay zero in the expectation.
        for (unsigned int row = 0; row < 2; ++row)
            for (unsigned int at = 0; at < 8; ++at) expected[row * 32 + at] = static_cast<char>(row * 16 + at + 1);
        EXPECT_EQ(expected, pixelMemoryOf(grown)) << "after the heap held " << int(marker);
        grown->release();
    }
}

} // namespace
