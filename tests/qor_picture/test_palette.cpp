/*
 * Exercises palettes as counted arrays of colour entries, both on their own and as the colour
 * table of an indexed image. Tests build a palette from raw bytes, call one operation, then
 * compare the raw entry bytes, size and format with values worked out by hand or with what a
 * one-row image of the same entries yields. Later tests reach the palette through its image,
 * through a changed heap and through saved documents. Palettes and images are created through the
 * object factory or helpers and released by the test that holds them, so a test that adds an
 * object must also add its release.
 */
#include "picture_test_support.h"
#include "qor_imagePixelCodec.h"
#include "qor_palette.h"

#include <set>

using namespace pictureTest;

namespace {

class PaletteTest : public PictureModule {
protected:
    // The copy is cut to the smaller of the given bytes and the palette's own size, so a caller
    // can pass a filler longer than the entries. With an empty list nothing is copied and the
    // entries stay as init left them. The caller must release the result.
    static qor::IPalette* makePalette(uint32_t count, qor::PixelFormatEnum format, const std::vector<unsigned char>& bytes)
    {
        qor::IPalette* palette = qor_createObjectFromAssociatedName<qor::IPalette>();
        palette->init(count, format);
        if (!bytes.empty())
            std::memcpy(palette->getData(), bytes.data(),
                        bytes.size() < palette->getSize() ? bytes.size() : palette->getSize());
        return palette;
    }
    // Returns a copy that outlives later changes to the palette. Inside the fixture this name
    // hides the image helper of the same name, which is why image rows are read through the
    // qualified pictureTest::bytesOf.
    static std::vector<unsigned char> bytesOf(const qor::IPalette* palette)
    {
        const unsigned char* data = static_cast<const unsigned char*>(palette->getData());
        return std::vector<unsigned char>(data, data + palette->getSize());
    }
};

TEST_F(PaletteTest, InitResizeAndDefaults)
{
    qor::IPalette* palette = qor_createObjectFromAssociatedName<qor::IPalette>();
    EXPECT_EQ(0u, palette->getNumOfIndices());
    EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, palette->getFormat());
    EXPECT_EQ(nullptr, palette->getData());
    palette->init(256, qor::PIXEL_FORMAT_RGB_24);
    EXPECT_EQ(768u, palette->getSize());
    std::memset(palette->getData(), 5, 768);
    // Growing keeps the old entries: byte 767 is the last of the former 256 * 3, and it must still
    // hold 5 once the size is 300 * 3 = 900.
    palette->resize(300);
    EXPECT_EQ(900u, palette->getSize());
    EXPECT_EQ(5, static_cast<unsigned char*>(palette->getData())[767]);
    // A 4-bit format still takes a whole byte per entry here, so 16 entries give 16 bytes and not
    // 8.
    palette->init(16, qor::PIXEL_FORMAT_INDEX_4);
    EXPECT_EQ(16u, palette->getSize());
    // Neither of these two formats is taken: the palette must still report the INDEX_4 set just
    // before.
    palette->init(16, static_cast<qor::PixelFormatEnum>(92));
    palette->init(16, qor::PIXEL_FORMAT_RGB_48_HALF_FLOAT);
    EXPECT_EQ(qor::PIXEL_FORMAT_INDEX_4, palette->getFormat());
    palette->resize(0);
    EXPECT_EQ(0u, palette->getSize());
    palette->release();
}

TEST_F(PaletteTest, ConvertEntries)
{
    // Each case converts a single entry. Expected values follow truncation, not rounding: 0.25 *
    // 255 = 63.75 gives 63, and 0.5 * 255 = 127.5 gives 127, while 1.5 and -0.2 clamp to 255 and
    // 0. For 565, 200, 100, 50 become 25, 25, 6, packed as 0xCB26 and stored low byte first; the
    // alpha of 128 is dropped. An index destination reports success but keeps its filler byte.
    const struct {
        const char* name;
        qor::PixelFormatEnum source;
        std::vector<unsigned char> sourceBytes;
        qor::PixelFormatEnum destination;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"rgb24", qor::PIXEL_FORMAT_RGB_24, {10, 20, 30}, qor::PIXEL_FORMAT_RGBA_32, {10, 20, 30, 255}},
        {"565 white", qor::PIXEL_FORMAT_RGB_565_16, {0xFF, 0xFF}, qor::PIXEL_FORMAT_RGBA_32, {255, 255, 255, 255}},
        {"to 565", qor::PIXEL_FORMAT_RGBA_32, {200, 100, 50, 128}, qor::PIXEL_FORMAT_RGB_565_16, {0x26, 0xCB}},
        {"double", qor::PIXEL_FORMAT_LUMINANCE_64_DOUBLE, bytesOfValues(std::vector<double>{0.25}),
         qor::PIXEL_FORMAT_RGBA_32, {63, 63, 63, 255}},
        {"float", qor::PIXEL_FORMAT_RGBA_128_FLOAT, bytesOfValues(std::vector<float>{1.5f, 0.5f, -0.2f, 1.0f}),
         qor::PIXEL_FORMAT_RGBA_32, {255, 127, 0, 255}},
        {"index destination", qor::PIXEL_FORMAT_RGB_24, {1, 2, 3}, qor::PIXEL_FORMAT_INDEX_8, {0xAA}},
    };
    for (const auto& c : cases) {
        qor::IPalette* source = makePalette(1, c.source, c.sourceBytes);
        // The 0xAA filler makes an unwritten destination byte visible; makePalette trims the 16
        // bytes to the one entry.
        qor::IPalette* destination = makePalette(1, c.destination, std::vector<unsigned char>(16, 0xAA));
        EXPECT_TRUE(source->convert(destination)) << c.name;
        EXPECT_EQ(c.expected, bytesOf(destination)) << c.name;
        // The same entries as a one-row image convert to the same bytes.
        qor::IImage* sourceImage = makeImageWithRow(1, c.source, c.sourceBytes);
        qor::IImage* destinationImage = makeImageWithRow(1, c.destination, std::vector<unsigned char>(16, 0xAA));
        EXPECT_TRUE(sourceImage->convert(0, destinationImage, 0, 0));
        EXPECT_EQ(c.expected, pictureTest::bytesOf(destinationImage, 0, c.expected.size())) << c.name;
        sourceImage->release();
        destinationImage->release();
        source->release();
        destination->release();
    }
    // The smaller count is converted; a null destination is refused.
    qor::IPalette* large = makePalette(256, qor::PIXEL_FORMAT_RGB_24, std::vector<unsigned char>(768, 7));
    // Every source entry is the grey 7, 7, 7, so its luminance is 7 too, and the result needs no
    // channel weights worked out.
    qor::IPalette* small = makePalette(16, qor::PIXEL_FORMAT_LUMINANCE_8, {});
    EXPECT_TRUE(large->convert(small));
    EXPECT_EQ(std::vector<unsigned char>(16, 7), bytesOf(small));
    // The call runs inside logOf so that its message can be compared whole, signature text
    // included.
    const std::string log = logOf([&] { EXPECT_FALSE(large->convert(nullptr)); });
    EXPECT_EQ("virtual bool_t qor::Palette::convert(qor::IPalette*) const: dstPalette is NULL\n", log);
    large->release();
    small->release();
}

TEST_F(PaletteTest, ChangeFormatKeepsEntries)
{
    qor::IPalette* palette = makePalette(4, qor::PIXEL_FORMAT_RGBA_32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    ASSERT_TRUE(palette->changeFormat(qor::PIXEL_FORMAT_RGB_24));
    EXPECT_EQ(4u, palette->getNumOfIndices());
    // The fourth byte of each entry (4, 8, 12, 16) is gone, and the others close up to three bytes
    // per entry.
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}), bytesOf(palette));
    ASSERT_TRUE(palette->changeFormat(qor::PIXEL_FORMAT_RGBA_32));
    // The lost alpha does not come back: the first entry had 4 and now reads as opaque 255.
    EXPECT_EQ(255, bytesOf(palette)[3]);
    // Unlike convert, which returns true for an index destination, changeFormat refuses an index
    // format and leaves format and size (4 * 4 = 16) as they were.
    logOf([&] { EXPECT_FALSE(palette->changeFormat(qor::PIXEL_FORMAT_INDEX_8)); });
    EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, palette->getFormat());
    EXPECT_EQ(16u, palette->getSize());
    palette->release();
    // Entries that would pass the memory cap in the new format (a byte each now, 16 bytes then: 1 GiB
    // and 16 bytes) are refused before they move, and keep their bytes.
    qor::IPalette* large = makePalette(67108865, qor::PIXEL_FORMAT_LUMINANCE_8, {});
    ASSERT_EQ(67108865ul, large->getSize());
    // Marks the very last entry, so the read after the refused change shows that the block kept
    // its full length and content.
    static_cast<unsigned char*>(large->getData())[67108864] = 9;
    EXPECT_EQ("virtual bool_t qor::Palette::changeFormat(qor::PixelFormatEnum): Unable to convert palette entries from format " +
                  std::to_string(qor::PIXEL_FORMAT_LUMINANCE_8) + " to " + std::to_string(qor::PIXEL_FORMAT_RGBA_128_FLOAT) + "\n",
              logOf([&] { EXPECT_FALSE(large->changeFormat(qor::PIXEL_FORMAT_RGBA_128_FLOAT)); }));
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, large->getFormat());
    ASSERT_EQ(67108865ul, large->getSize());
    EXPECT_EQ(9, static_cast<unsigned char*>(large->getData())[67108864]);
    large->release();
}

// The new entries of a format change are zero where the conversion writes nothing (the X channel of
// the 64- and 128-bit X formats), whatever the heap held, through the palette and through its image
// alike, and so in the image's saved document; they are what a row of the same entries changed to
// that format by the image's own route holds. Every format of whole bytes the conversion writes.
TEST_F(PaletteTest, NewEntriesOfAFormatChangeHoldNothingOfTheHeap)
{
    std::vector<unsigned char> entries(256 * 4);
    // The product wraps at 256 (index 36 gives 255, index 37 gives 6). As 7 is odd, any 256 bytes
    // in a row hold every byte value once.
    for (size_t at = 0; at < entries.size(); ++at) entries[at] = static_cast<unsigned char>(at * 7 + 3);
    // The list is expanded from the library's own format macro, so a format added there is tested
    // without an edit here.
    const qor::PixelFormatEnum formats[] = {
#define QOR_PALETTE_TEST_FORMAT(formatName, formatValue) qor::PIXEL_FORMAT_##formatName,
        QOR_PIXEL_FORMATS(QOR_PALETTE_TEST_FORMAT)
#undef QOR_PALETTE_TEST_FORMAT
    };
    // Remembers which formats passed the filter below, so the closing loop can tell a tested
    // format from a skipped one.
    std::set<qor::PixelFormatEnum> checked;
    for (const qor::PixelFormatEnum format : formats) {
        qor::PixelFormatDescriptor descriptor;
        if (!qor_getPixelFormatDescriptor(format, descriptor) || descriptor.bitsPerPixel % 8 != 0 ||
            descriptor.planeCount > 1 || !qor::qor_isPixelFormatConvertDestination(format))
            continue;
        checked.insert(format);
        // The reference result: the same 256 entries as a row of pixels, converted by the image's
        // own format change.
        qor::IImage* row = makeImageWithRow(256, qor::PIXEL_FORMAT_RGBA_32, entries);
        ASSERT_TRUE(row->changeFormat(format, qor::PIXEL_FORMAT_NONE)) << format;
        const size_t entryBytes = 256 * descriptor.bytesPerPixel;
        const std::vector<unsigned char> converted = pictureTest::bytesOf(row, 0, entryBytes);
        row->release();
        for (const bool throughImage : {false, true}) {
            SCOPED_TRACE("format " + std::to_string(format) + (throughImage ? " through the image" : " through the palette"));
            // The entries and the raw document of a 3 x 3 indexed image whose palette changed format.
            const std::vector<std::string> made = madeAfterEachHeapMarker([&] {
                qor::IImage* indexed = qor_createObjectFromAssociatedName<qor::IImage>();
                // A palette count of 0 yields the full 256 entries for INDEX_8, which the
                // 1024-byte copy below relies on.
                indexed->init(3, 3, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGBA_32, 0);
                std::memcpy(indexed->getPalette()->getData(), entries.data(), entries.size());
                // Fills the whole pixel storage, not just the nine pixels, because the saved
                // document is compared as well and must not depend on unset bytes.
                for (unsigned long at = 0; at < indexed->getSize(); ++at)
                    static_cast<unsigned char*>(indexed->getData())[at] = static_cast<unsigned char>(at * 29);
                EXPECT_TRUE(throughImage ? indexed->changeFormat(qor::PIXEL_FORMAT_NONE, format)
                                         : indexed->getPalette()->changeFormat(format));
                EXPECT_EQ(format, indexed->getPalette()->getFormat());
                const std::vector<unsigned char> changed = bytesOf(indexed->getPalette());
                qor::Array<unsigned char> document;
                EXPECT_TRUE(qor_saveToData(indexed, document, "raw", 0, ""));
                indexed->release();
                // The entries come first and the document after them, so the first entryBytes
                // characters can be checked against the reference row.
                return std::string(changed.begin(), changed.end()) +
                       std::string(reinterpret_cast<const char*>(document.getData()), document.getSize());
            });
            EXPECT_EQ(std::string(converted.begin(), converted.end()), made[0].substr(0, entryBytes));
            EXPECT_EQ(made[0], made[1]) << "the entries and the document after the heap held 0x11 and 0xEE";
        }
    }
    // Guards the test itself: if the filter dropped one of these formats, the loop above would
    // pass without having tried it.
    for (const qor::PixelFormatEnum format :
         {qor::PIXEL_FORMAT_RGBX_64, qor::PIXEL_FORMAT_XRGB_64, qor::PIXEL_FORMAT_BGRX_64, qor::PIXEL_FORMAT_XBGR_64,
          qor::PIXEL_FORMAT_RGBX_128_FLOAT, qor::PIXEL_FORMAT_XRGB_128_FLOAT, qor::PIXEL_FORMAT_BGRX_128_FLOAT,
          qor::PIXEL_FORMAT_XBGR_128_FLOAT})
        EXPECT_EQ(1u, checked.count(format)) << "the X format " << format << " is among those changed to";
}

TEST_F(PaletteTest, IndexedImageUsesItsPalette)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(3, 1, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGB_24, 0);
    ASSERT_NE(nullptr, image->getPalette());
    EXPECT_EQ(256u, image->getPalette()->getNumOfIndices());
    image->init(3, 1, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGB_24, 2);
    EXPECT_EQ(2u, image->getPalette()->getNumOfIndices());
    // Two RGB entries: index 0 is 10, 20, 30 and index 1 is 1, 2, 3. The pixels 1, 0, 7 therefore
    // come out in swapped order, with alpha 255 as the entries carry none.
    std::memcpy(image->getPalette()->getData(), "\x0a\x14\x1e\x01\x02\x03", 6);
    // Index 7 is past the two entries: it reads as the start values (opaque black).
    std::memcpy(image->getData(), "\x01\x00\x07", 3);
    qor::IImage* rgba = makeImage(3, 1, qor::PIXEL_FORMAT_RGBA_32);
    ASSERT_TRUE(image->convert(0, rgba, 0, 0));
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 255, 10, 20, 30, 255, 0, 0, 0, 255}), pictureTest::bytesOf(rgba, 0, 12));
    // Only the palette's entry format changes.
    ASSERT_TRUE(image->changeFormat(qor::PIXEL_FORMAT_NONE, qor::PIXEL_FORMAT_RGBA_32));
    EXPECT_EQ(qor::PIXEL_FORMAT_INDEX_8, image->getFormat());
    EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, image->getPalette()->getFormat());
    // The copy's palette is a distinct object; a following init without palette format keeps it.
    qor::IImage* copy = dynamic_cast<qor::IImage*>(image->clone());
    EXPECT_NE(image->getPalette(), copy->getPalette());
    image->init(3, 1, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_NE(nullptr, image->getPalette());
    // Moving to a format without indices drops the palette, even though the previous init kept it.
    image->init(3, 1, 0, qor::PIXEL_FORMAT_LUMINANCE_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(nullptr, image->getPalette());
    copy->release();
    rgba->release();
    image->release();
}

TEST_F(PaletteTest, SerializedRoundTrip)
{
    std::vector<unsigned char> entries(1024);
    for (size_t index = 0; index < entries.size(); ++index) entries[index] = static_cast<unsigned char>(index);
    qor::IPalette* palette = makePalette(256, qor::PIXEL_FORMAT_RGBA_32, entries);
    for (const std::string& format : documentFormats()) {
        std::string text;
        // The document is also handed back in text for the attribute checks below. The object read
        // is a new one, released in each pass.
        qor::IPalette* read = dynamic_cast<qor::IPalette*>(roundTrip(palette, format, &text));
        // Stops the test here on a failed read, before the pointer is used.
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(256u, read->getNumOfIndices());
        EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, read->getFormat());
        EXPECT_EQ(entries, bytesOf(read));
        if (format == "xml") {
            // Only the xml form is checked for its wording: the count is a number, but the format
            // is written by name.
            EXPECT_NE(std::string::npos, text.find("numOfIndices=\"256\"")) << text.substr(0, 400);
            EXPECT_NE(std::string::npos, text.find("format=\"RGBA_32\""));
        }
        read->release();
    }
    // Names of the planar formats are not palette formats.
    qor::String name;
    int32_t value = 120;
    // With a last argument of 0 the callback turns the value into a name; with 1 it looks the name
    // up. Value 120 is refused while 119 is accepted, and the accepted call replaces the name left
    // over from the check before.
    EXPECT_FALSE(qor::constantMapCallbackPalettePixelFormatEnum(name, value, 0));
    name = "YUV_I420";
    EXPECT_FALSE(qor::constantMapCallbackPalettePixelFormatEnum(name, value, 1));
    value = 119;
    EXPECT_TRUE(qor::constantMapCallbackPalettePixelFormatEnum(name, value, 0));
    EXPECT_STREQ("XBGR_128_FLOAT", name.m_data);
    palette->release();
}

} // namespace
