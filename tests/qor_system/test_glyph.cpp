// Glyph rasterisation with FreeType as the oracle: the same face file, the same size, the same
// load and render calls, compared pixel by pixel with the glyph image. Needs the picture module's
// "Image".
#include "system_test_support.h"

#include "qor_api_image.h"
#include "qor_systemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H

#include <cstring>

namespace {

using systemTest::LogCapture;

// FontFace is the module's handle for an FT_Face, so this cast lets a test call FreeType directly
// on a face that the module opened.
FT_Face ftFace(qor::FontFace face) { return static_cast<FT_Face>(face); }

// FreeType's own rendering of one character of a face.
struct OracleGlyph {
    // Loads by glyph index without the autohinter and renders with normal antialiasing. The face
    // must already have its size set. Metrics and advance are 26.6 fixed point, 64 units to a
    // pixel.
    OracleGlyph(FT_Face face, uint32_t charCode)
    {
        EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, charCode), FT_LOAD_NO_AUTOHINT), 0);
        // Copied out because the face's glyph slot is overwritten by the next load.
        m_metrics = face->glyph->metrics;
        m_advance = face->glyph->advance;
        EXPECT_EQ(FT_Get_Glyph(face->glyph, &m_glyph), 0);
        // The final 1 destroys the unrendered glyph, and m_glyph then refers to the bitmap glyph,
        // which makes the cast below valid.
        EXPECT_EQ(FT_Glyph_To_Bitmap(&m_glyph, FT_RENDER_MODE_NORMAL, nullptr, 1), 0);
        m_bitmap = reinterpret_cast<FT_BitmapGlyph>(m_glyph);
    }
    // m_bitmap is the same object as m_glyph, so this one call frees both.
    ~OracleGlyph() { FT_Done_Glyph(m_glyph); }

    FT_Glyph m_glyph = nullptr;
    FT_BitmapGlyph m_bitmap = nullptr;
    FT_Glyph_Metrics m_metrics;
    FT_Vector m_advance;
};

// Expects one byte per pixel and checks no bounds. Rows lie pitch bytes apart, which may be more
// than the width.
unsigned char pixel(qor::IImage* image, unsigned int x, unsigned int y)
{
    return static_cast<unsigned char*>(image->getData())[static_cast<size_t>(y) * image->getPitch() + x];
}

// Opens one font twice: m_face is sized and rendered through the module, m_twin through FreeType
// itself. A test that changes the size must change it on both before comparing.
class SystemGlyphs : public testing::Test {
protected:
    void SetUp() override
    {
        systemTest::startRegistry();
#if !QOR_TEST_HAS_PICTURE
        // Leaves SetUp with both faces still null; the test body does not run.
        GTEST_SKIP() << "the picture module is not part of this build";
#endif
        m_face = qor::openBuiltInFontFace("Liberation Sans Regular");
        m_twin = qor::openBuiltInFontFace("Liberation Sans Regular");
        ASSERT_NE(m_face, nullptr);
        ASSERT_NE(m_twin, nullptr);
        ASSERT_TRUE(qor_system_setCharSize(m_face, 18));
        // 18 points at 96 dpi, given in 1/64 points: 18 * 96 / 72 makes 24 pixels per em, which
        // the module must have chosen for m_face too.
        ASSERT_EQ(FT_Set_Char_Size(ftFace(m_twin), 18 * 64, 18 * 64, 96, 96), 0);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skip or a fatal failure in SetUp as well, so either
        // face may be null.
        if (m_face != nullptr) qor_system_deleteFontFace(m_face);
        if (m_twin != nullptr) qor_system_deleteFontFace(m_twin);
    }

    // The glyph image shows the oracle's bitmap at (border, border) inside a zero frame.
    void expectSameGlyph(qor::GlyphBitmapInfo* info, const OracleGlyph& oracle, uint32_t border)
    {
        const FT_Bitmap& bitmap = oracle.m_bitmap->bitmap;
        // The border lies on both sides, so a border of 3 enlarges width and height by 6.
        const float frame = 2.0f * border;
        EXPECT_EQ(info->m_size[0], oracle.m_metrics.width / 64.0f + frame);
        EXPECT_EQ(info->m_size[1], oracle.m_metrics.height / 64.0f + frame);
        // The border moves the image's origin left and up. The cast keeps the subtraction signed:
        // left 1 with border 3 must give -2 and not wrap.
        EXPECT_EQ(info->m_offset.x, static_cast<float>(oracle.m_bitmap->left - static_cast<int>(border)));
        EXPECT_EQ(info->m_offset.y, static_cast<float>(oracle.m_bitmap->top + static_cast<int>(border)));
        EXPECT_EQ(info->m_advance.x, oracle.m_advance.x / 64.0f);
        EXPECT_EQ(info->m_advance.y, 0.0f);
        ASSERT_NE(info->m_image, nullptr);
        qor::IImage* image = info->m_image;
        EXPECT_EQ(image->getFormat(), qor::PIXEL_FORMAT_LUMINANCE_8);
        // Fatal, because comparing pixels means nothing between images of different sizes.
        ASSERT_EQ(image->getWidth(), bitmap.width + 2 * border);
        ASSERT_EQ(image->getHeight(), bitmap.rows + 2 * border);
        unsigned int mismatches = 0;
        for (unsigned int y = 0; y < image->getHeight(); ++y)
            for (unsigned int x = 0; x < image->getWidth(); ++x) {
                // The differences x - border and y - border are unsigned and would wrap in the
                // frame, so the buffer is read only where this holds. With border 1, image pixel
                // (1, 1) reads buffer[0].
                bool inside = x >= border && y >= border && x < border + bitmap.width && y < border + bitmap.rows;
                unsigned char expected =
                    inside ? bitmap.buffer[static_cast<size_t>(y - border) * bitmap.pitch + (x - border)] : 0;
                // Counted, so that a wrong glyph gives one failure instead of one per pixel.
                mismatches += pixel(image, x, y) != expected ? 1 : 0;
            }
        EXPECT_EQ(mismatches, 0u);
    }

    qor::FontFace m_face = nullptr;
    qor::FontFace m_twin = nullptr;
};

TEST_F(SystemGlyphs, BorderZeroAndOneMatchFreeType)
{
    for (uint32_t charCode : {static_cast<uint32_t>('A'), static_cast<uint32_t>('g'), 0xE9u}) {
        // One oracle serves the three borders, since a border changes the frame and not the
        // rendered shape.
        OracleGlyph oracle(ftFace(m_twin), charCode);
        for (uint32_t border : {0u, 1u, 3u}) {
            qor::GlyphBitmapInfo* info = qor_system_convertGlyphToBitmap(m_face, charCode, border);
            ASSERT_NE(info, nullptr);
            expectSameGlyph(info, oracle, border);
            info->release();
        }
    }
}

TEST_F(SystemGlyphs, SpaceAndMissingCharacter)
{
    OracleGlyph space(ftFace(m_twin), ' ');
    qor::GlyphBitmapInfo* info = qor_system_convertGlyphToBitmap(m_face, ' ', 1);
    ASSERT_NE(info, nullptr);
    // There is nothing to draw, so no image is made, while advance and framed size are still
    // filled in.
    EXPECT_EQ(info->m_image, nullptr);
    EXPECT_EQ(info->m_advance.x, space.m_advance.x / 64.0f);
    EXPECT_GT(info->m_advance.x, 0.0f);
    EXPECT_EQ(info->m_size[0], space.m_metrics.width / 64.0f + 2);
    info->release();

    // A character the face lacks gives its missing-glyph shape (glyph 0), not a failure.
    ASSERT_EQ(FT_Get_Char_Index(ftFace(m_twin), 0x4E00), 0u);
    OracleGlyph missing(ftFace(m_twin), 0x4E00);
    info = qor_system_convertGlyphToBitmap(m_face, 0x4E00, 0);
    ASSERT_NE(info, nullptr);
    expectSameGlyph(info, missing, 0);
    info->release();
}

TEST_F(SystemGlyphs, PixelSizeThenPointSize)
{
    // Replaces the point size from SetUp on both faces. The fraction is cut, not rounded: 12.9
    // must match 12 pixels, not 13. The width of 0 below tells FreeType to use the height for
    // both.
    ASSERT_TRUE(qor_system_setFontSize(m_face, 12.9f));
    ASSERT_EQ(FT_Set_Pixel_Sizes(ftFace(m_twin), 0, 12), 0);
    OracleGlyph pixelSized(ftFace(m_twin), 'W');
    qor::GlyphBitmapInfo* info = qor_system_convertGlyphToBitmap(m_face, 'W', 0);
    ASSERT_NE(info, nullptr);
    expectSameGlyph(info, pixelSized, 0);
    info->release();
}

// Bitmaps FreeType may hand out for fonts with embedded strikes.
TEST_F(SystemGlyphs, OtherBitmapModesAreConvertedToCoverage)
{
    // 1-bit: 10 pixels a row, 2 rows, pitch 2.
    unsigned char monoBits[4] = {0xA0, 0x40, 0xFF, 0xC0};
    // The most significant bit is the leftmost pixel: 0xA0 is 10100000 and sets pixels 0 and 2,
    // and 0x40 in the second byte sets pixel 9. The last 6 bits of each two-byte row are padding.
    FT_Bitmap mono;
    FT_Bitmap_Init(&mono);
    mono.width = 10;
    mono.rows = 2;
    mono.pitch = 2;
    mono.buffer = monoBits;
    mono.pixel_mode = FT_PIXEL_MODE_MONO;
    mono.num_grays = 2;
    qor::IImage* image = qor::createGlyphImage(mono, 1);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 12u);
    const unsigned char firstRow[10] = {255, 0, 255, 0, 0, 0, 0, 0, 0, 255};
    for (unsigned int x = 0; x < 10; ++x) {
        EXPECT_EQ(pixel(image, x + 1, 1), firstRow[x]) << x;
        EXPECT_EQ(pixel(image, x + 1, 2), x < 10 ? 255 : 0) << x;
        EXPECT_EQ(pixel(image, x + 1, 0), 0);
    }
    image->release();

    // Bottom-up gray rows: memory holds the bottom row first.
    unsigned char rows[6] = {1, 2, 3, 4, 5, 6};
    FT_Bitmap upward;
    FT_Bitmap_Init(&upward);
    upward.width = 3;
    upward.rows = 2;
    // The negative pitch marks rows stored upwards, so the image's top row must be 4, 5, 6 and its
    // bottom row 1, 2, 3.
    upward.pitch = -3;
    upward.buffer = rows;
    upward.pixel_mode = FT_PIXEL_MODE_GRAY;
    upward.num_grays = 256;
    image = qor::createGlyphImage(upward, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(image, 0, 0), 4);
    EXPECT_EQ(pixel(image, 2, 1), 3);
    image->release();

    // BGRA colour strike: opaque black is full coverage, transparent none.
    unsigned char colour[8] = {0, 0, 0, 255, 0, 0, 0, 0};
    FT_Bitmap bgra;
    FT_Bitmap_Init(&bgra);
    bgra.width = 2;
    bgra.rows = 1;
    // Two pixels of four bytes with alpha last. Both are black, so only their alpha can produce
    // the different results.
    bgra.pitch = 8;
    bgra.buffer = colour;
    bgra.pixel_mode = FT_PIXEL_MODE_BGRA;
    image = qor::createGlyphImage(bgra, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(image, 0, 0), 255);
    EXPECT_EQ(pixel(image, 1, 0), 0);
    image->release();
}

TEST_F(SystemGlyphs, MissingImageClassIsAFailedCopy)
{
    qor::ApplicationData* data = qor_getApplicationData();
    // The allocator map belongs to the registry that the whole process shares, hence the write
    // lock for the swap and again for the restore.
    data->m_objectAllocatorsLock.writeLock();
    qor::HashMap<qor::String, qor::objectAllocator_FUNC>::iterator found = data->m_objectAllocators.find("Image");
    bool present = found != data->m_objectAllocators.end();
    // Points into the map entry and is used again for the restore, so the entry must stay in place
    // until then.
    qor::objectAllocator_FUNC* image = present ? &found->m_second : nullptr;
    qor::objectAllocator_FUNC saved = present ? *image : nullptr;
    // "Image" makes an object of the wrong class: refused like a missing class.
    if (present) *image = data->m_objectAllocators.find("ScreenData")->m_second;
    // Unlocked before the assertion, which on failure would return with the lock still held.
    data->m_objectAllocatorsLock.unlock();
    ASSERT_TRUE(present);

    LogCapture log;
    // From here on the checks are EXPECT only: an early return would skip the restore and leave
    // later tests in this process with the wrong allocator.
    EXPECT_EQ(qor_system_convertGlyphToBitmap(m_face, 'A', 1), nullptr);
    EXPECT_TRUE(log.hasLine({"WARNING",
                             "qor::GlyphBitmapInfo* qor::extern_convertGlyphToBitmap(FontFace, uint32_t, uint32_t)",
                             "Unable to copy glyph bitmap content into glyph image"}));
    // A glyph without pixels needs no image.
    qor::GlyphBitmapInfo* space = qor_system_convertGlyphToBitmap(m_face, ' ', 1);
    EXPECT_NE(space, nullptr);
    if (space != nullptr) space->release();

    data->m_objectAllocatorsLock.writeLock();
    *image = saved;
    data->m_objectAllocatorsLock.unlock();
}

} // namespace
