#include "qor_api_system.h"
#include "qor_cairoCommandBuffer.h"
#include "qor_cairoFont.h"
#include "qor_cairoTexture.h"
#include "qor_systemMain.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "cairo_test_support.h"

namespace cairoFontTests {

namespace {

const qor::ColorRGBA<float> BLACK(0, 0, 0, 1);
const qor::ColorRGBA<float> WHITE(1, 1, 1, 1);

qor::HashMap<unsigned int, unsigned int> codes(const std::vector<unsigned int>& list)
{
    qor::HashMap<unsigned int, unsigned int> map;
    for (unsigned int code : list) map.pushBack(code, code, nullptr);
    return map;
}

class CairoFonts : public cairoTest::CairoDeviceFixture {
protected:
    void SetUp() override
    {
        CairoDeviceFixture::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
        // It starts without an X display; its fonts need none.
        bool_t started = 0;
        objectTest::logOf([&] { started = m_data->systemInitialize(); });
        ASSERT_TRUE(started);
    }

    // A face of "Liberation Sans" with the glyphs of the codes (the caller releases it).
    qor::CairoFontFace* face(float size, const std::vector<unsigned int>& glyphs = {}, bool_t bold = 0)
    {
        qor::FontDescription description("Liberation Sans", size, bold, 0, 0, 0);
        qor::CairoFontFace* made =
            dynamic_cast<qor::CairoFontFace*>(m_device->createDeviceFontFaceFromFontDescription(description));
        EXPECT_NE(nullptr, made);
        if (made != nullptr && !glyphs.empty()) {
            EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes(glyphs)));
        }
        return made;
    }

    // A prepared text command of a new buffer; both released by the caller.
    qor::CairoDraw2DTextCommand* textCommand(qor::IDeviceCommandBuffer2D* buffer, qor::CairoFontFace* fontFace,
                                             qor::IDrawingAttribute* fill, qor::IDrawingAttribute* cursor = nullptr,
                                             qor::IDrawingAttribute* selection = nullptr)
    {
        qor::DeviceDraw2DTextCommand* command = m_device->cmdDraw2DText(
            buffer, "", 0, qor::TextIndentationEnum(0), nullptr, nullptr, nullptr, nullptr, nullptr, fill, nullptr,
            cursor, selection);
        m_device->cmdDraw2DTextPrepareResources(buffer, command, fontFace, codes({}));
        return dynamic_cast<qor::CairoDraw2DTextCommand*>(command);
    }

    void bitmapRun(qor::IDeviceCommandBuffer2D* buffer, qor::CairoDraw2DTextCommand* command,
                   const qor::Vector2<float>& pen, const qor::Rect<float>& rect, const char* text, size_t length,
                   const char* password = nullptr, const char* cursor = nullptr, bool_t* cursorFound = nullptr,
                   float* cursorX = nullptr)
    {
        m_device->cmdDraw2DTextBitmapRendering(buffer, command, pen, rect, text, length, password, cursor, 1, 1,
                                               cursorFound, cursorX, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               0, 12);
    }
};

} // namespace

TEST_F(CairoFonts, SizesShareOneFaceOfTheirFamilyAndStyle)
{
    qor::CairoFontFace* small = face(12);
    qor::CairoFontFace* large = face(20);
    qor::CairoFontFace* bold = face(12, {}, 1);
    ASSERT_NE(nullptr, bold);
    EXPECT_NE(small, large);
    EXPECT_EQ(small->m_freeTypeFontFace, large->m_freeTypeFontFace);
    EXPECT_EQ(small->m_cairoFontFace, large->m_cairoFontFace);
    EXPECT_NE(small->m_cairoFontFace, bold->m_cairoFontFace);
    EXPECT_LT(small->getSizeMetrics().m_height, large->getSizeMetrics().m_height);
    std::vector<std::string> keys;
    for (auto it = m_device->m_fontFaces.begin(); it != m_device->m_fontFaces.end(); ++it)
        keys.push_back(it->m_first.m_data);
    EXPECT_EQ((std::vector<std::string>{"Liberation Sans-B:0-I:0-U:0-S:0-R:0", "Liberation Sans-B:1-I:0-U:0-S:0-R:0"}),
              keys);
    // A face asked for again after the others went reuses the entry.
    small->release();
    large->release();
    qor::CairoFontFace* again = face(14);
    EXPECT_EQ(bold->m_freeTypeFontFace == again->m_freeTypeFontFace, false);
    EXPECT_EQ(2u, m_device->m_fontFaces.getSize());
    again->release();
    bold->release();
}

TEST_F(CairoFonts, GlyphsAreMadeOnlyForTheCodesAnnounced)
{
    qor::CairoFontFace* made = face(16, {'A', ' ', 255, 0x20AC});
    qor::CairoGlyph* a = made->getGlyph('A');
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, a->m_texture);
    EXPECT_EQ(CAIRO_FORMAT_A8, qor_lib_cairo_image_surface_get_format(a->m_texture->m_surface));
    EXPECT_EQ(a->m_size.x, float(a->m_texture->getWidth()));
    EXPECT_GT(a->m_bearing.y, 0.0f);
    // The table holds 255, the map 256 and above.
    EXPECT_NE(nullptr, made->m_glyphs[255]);
    EXPECT_NE(nullptr, made->getGlyph(0x20AC));
    EXPECT_EQ(1u, made->m_glyphsMap.getSize());
    EXPECT_EQ(nullptr, made->getGlyph('B'));
    // A space advances and has no texture.
    qor::CairoGlyph* space = made->getGlyph(' ');
    ASSERT_NE(nullptr, space);
    EXPECT_EQ(nullptr, space->m_texture);
    EXPECT_GT(space->m_advance.x, 0.0f);
    // The advance agrees with cairo's own text at the same size in points at 96 dpi.
    cairo_t* cr = m_cr;
    qor_lib_cairo_set_font_face(cr, made->m_cairoFontFace);
    qor_lib_cairo_set_font_size(cr, 16.0 * 96.0 / 72.0);
    cairo_text_extents_t extents;
    qor_lib_cairo_text_extents(cr, "A", &extents);
    EXPECT_NEAR(extents.x_advance, a->m_advance.x, 1.0);
    // Announcing glyphs that exist makes nothing and still closes the conversion.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'A'}))); }));
    EXPECT_EQ(a, made->getGlyph('A'));
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    // Deleting the resources leaves an empty face.
    EXPECT_TRUE(m_device->deleteDeviceFontFace(made));
    EXPECT_EQ(nullptr, made->getGlyph('A'));
    EXPECT_EQ(nullptr, made->getGlyph(0x20AC));
    EXPECT_STREQ("Sans", made->m_fontDescription.m_family.m_data);
    made->release();
}

TEST_F(CairoFonts, GlyphConversionOpensOnce)
{
    qor::CairoFontFace* made = face(12);
    void* freeType = made->m_freeTypeFontFace;
    EXPECT_TRUE(m_device->beginGlyphsConvertion(made->m_fontDescription, freeType));
    EXPECT_EQ("This function cannot be called if the glyphs convertion already started\n",
              cairoTest::messages(objectTest::logOf(
                  [&] { EXPECT_FALSE(m_device->beginGlyphsConvertion(made->m_fontDescription, freeType)); })));
    m_device->endGlyphsConvertion();
    EXPECT_EQ("The glyphs convertion didn't started at all, unable to end\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->endGlyphsConvertion(); })));
    EXPECT_EQ("Unable to convert glyph if the convertion has not been started before\n",
              cairoTest::messages(objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->convertGlyphToBitmap('A')); })));
    made->release();
}

// Sizes of one family share a FreeType face, on which glyph conversions set their own size: text
// measured through cairo keeps its face's size all the same.
TEST_F(CairoFonts, MeasuringAfterAConversionAtAnotherSizeKeepsTheSize)
{
    qor::CairoFontFace* small = face(10);
    qor::CairoFontFace* large = face(20);
    qor::TextExtents first, afterConversion, atLarge;
    m_device->calculateTextExtentsPathRendering(small, "AB", 2, nullptr, 0, first);
    EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(large, codes({'Z'})));
    m_device->calculateTextExtentsPathRendering(small, "Wx", 2, nullptr, 0, afterConversion);
    m_device->calculateTextExtentsPathRendering(large, "Wx", 2, nullptr, 0, atLarge);
    EXPECT_GT(afterConversion.xAdvance, 0.0f);
    EXPECT_LT(afterConversion.xAdvance, atLarge.xAdvance * 0.75f);
    small->release();
    large->release();
}

// A code the face maps to no glyph is a broken invariant, also when every other glyph is there.
TEST_F(CairoFonts, ACodeMappedToNoGlyphIsABrokenInvariant)
{
    qor::CairoFontFace* made = face(12, {'A'});
    made->m_glyphsMap.pushBack(0x20AC, nullptr, nullptr);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'A', 0x20AC}));
        },
        objectTest::exitedWithFailure, "assert\\(it2->m_second != NULL\\)");
    made->m_glyphsMap.clear();
    made->release();
}

// Cairo keeps font faces in its caches past the device: the FreeType face goes with cairo's last
// reference, so devices made and dropped one after another stay clean.
TEST_F(CairoFonts, DevicesComeAndGoWithTheirFaces)
{
    for (int round = 0; round < 3; ++round) {
        qor::CairoGraphicsDevice* device = makeDevice(0);
        qor::IDeviceDrawable* drawable = device->createOffscreenDrawable(32, 16, qor::PIXEL_FORMAT_XRGB_32);
        device->setDrawableForRendering(drawable);
        ASSERT_TRUE(device->prepareForRendering());
        qor::FontDescription description("Liberation Sans", 10 + float(round), 0, 0, 0, 0);
        qor::IDeviceFontFace* made = device->createDeviceFontFaceFromFontDescription(description);
        ASSERT_NE(nullptr, made);
        EXPECT_TRUE(device->updateDeviceFontFaceUsedGlyphs(made, codes({'x'})));
        qor::TextExtents extents;
        device->calculateTextExtentsPathRendering(made, "xx", 2, nullptr, 0, extents);
        EXPECT_GT(extents.xAdvance, 0.0f);
        made->release();
        device->setDrawableForRendering(nullptr);
        drawable->release();
        device->release();
    }
}

// Cairo keeps a device's faces in its caches after the device, the system module and its FreeType
// library are gone. Faces made after the module starts again work beside them (once, a new face
// came without its size, and its metrics were read through a null pointer).
TEST_F(CairoFonts, FacesAfterTheSystemModuleStartedAgain)
{
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            TearDown();
            SetUp();
        }
        useOffscreen(32, 16);
        ASSERT_TRUE(m_device->prepareForRendering());
        const float size = 12.0f + float(round);
        const std::string log = objectTest::logOf([&] {
            qor::CairoFontFace* made = face(size, {'A'});
            ASSERT_NE(nullptr, made);
            EXPECT_GT(made->getSizeMetrics().m_height, size);
            EXPECT_NE(nullptr, made->getGlyph('A'));
            qor::TextExtents extents;
            m_device->calculateTextExtentsPathRendering(made, "AA", 2, nullptr, 0, extents);
            EXPECT_GT(extents.xAdvance, size);
            made->release();
        });
        EXPECT_EQ("", log) << "round " << round;
    }
}

TEST_F(CairoFonts, BitmapTextPlacesGlyphsByTheirBearings)
{
    qor::CairoFontFace* made = face(16, {'A', 'B', '*', ' '});
    qor::CairoGlyph* a = made->getGlyph('A');
    qor::CairoGlyph* b = made->getGlyph('B');
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    cairoTest::TestDrawingAttribute* white = colorAttribute(WHITE);
    qor::CairoDraw2DTextCommand* command = textCommand(buffer, made, white);
    ASSERT_NE(nullptr, command);
    const qor::Rect<float> rect(0, 0, 100, 20);
    bitmapRun(buffer, command, qor::Vector2<float>(10.5f, 20), rect, "A\rB", 3);
    ASSERT_EQ(2u, command->m_glyphMasks.getSize());
    EXPECT_EQ(a->m_texture->m_surface, command->m_glyphMasks[0].m_first);
    EXPECT_FLOAT_EQ(10.5f + a->m_bearing.x, command->m_glyphMasks[0].m_second.x);
    EXPECT_FLOAT_EQ(20 - a->m_bearing.y, command->m_glyphMasks[0].m_second.y);
    // The carriage return takes no room.
    EXPECT_FLOAT_EQ(10.5f + a->m_advance.x + b->m_bearing.x, command->m_glyphMasks[1].m_second.x);
    // A pen past the rect's right edge records nothing; a password shows its glyph for each character.
    command->m_glyphMasks.clear();
    bitmapRun(buffer, command, qor::Vector2<float>(101, 20), rect, "A", 1);
    EXPECT_EQ(0u, command->m_glyphMasks.getSize());
    bitmapRun(buffer, command, qor::Vector2<float>(0, 20), rect, "AB", 2, "*");
    ASSERT_EQ(2u, command->m_glyphMasks.getSize());
    EXPECT_EQ(made->getGlyph('*')->m_texture->m_surface, command->m_glyphMasks[1].m_first);
    // The glyphs are painted with the fill's source.
    useOffscreen(60, 30);
    command->m_glyphMasks.clear();
    bitmapRun(buffer, command, qor::Vector2<float>(4, 22), rect, "AB", 2);
    frame(BLACK, buffer);
    qor::IImage* image = capture();
    unsigned int lit = 0;
    for (unsigned int y = 0; y < 30; ++y)
        for (unsigned int x = 0; x < 60; ++x) lit += cairoTest::abgrPixel(image, x, y) != 0xFF000000 ? 1 : 0;
    EXPECT_GT(lit, 20u);
    image->release();
    command->release();
    white->release();
    buffer->release();
    made->release();
}

TEST_F(CairoFonts, CursorsAndSelections)
{
    qor::CairoFontFace* made = face(16, {'A', 'B'});
    qor::CairoGlyph* a = made->getGlyph('A');
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    cairoTest::TestDrawingAttribute* white = colorAttribute(WHITE);
    qor::CairoDraw2DTextCommand* command = textCommand(buffer, made, white, white, white);
    const qor::Rect<float> rect(10, 0, 100, 20);
    const char* text = "AB";
    // x comes out as 8, two pixels left of the rect: the rect is pulled onto its edge, cursorX is not.
    bool_t found = 0;
    float cursorX = 0;
    bitmapRun(buffer, command, qor::Vector2<float>(9 - a->m_bearing.x, 15), rect, text, 2, nullptr, text, &found,
              &cursorX);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(8.0f, cursorX);
    ASSERT_NE(nullptr, command->m_cursorRect);
    EXPECT_FLOAT_EQ(10.0f, command->m_cursorRect->x);
    EXPECT_FLOAT_EQ(1.0f, command->m_cursorRect->width);
    EXPECT_FLOAT_EQ(12.0f, command->m_cursorRect->height);
    // At 6 it stays; a password keeps the real bytes for the cursor.
    bitmapRun(buffer, command, qor::Vector2<float>(7 - a->m_bearing.x, 15), rect, text, 2, "B", text + 1, &found,
              &cursorX);
    EXPECT_FLOAT_EQ(6.0f + made->getGlyph('B')->m_advance.x - (a->m_bearing.x - made->getGlyph('B')->m_bearing.x),
                    cursorX + 0.0f);
    // A cursor after the last character is not found by the walk.
    found = 0;
    cursorX = -1;
    bitmapRun(buffer, command, qor::Vector2<float>(20, 15), rect, text, 2, nullptr, text + 2, &found, &cursorX);
    EXPECT_FALSE(found);
    EXPECT_EQ(-1.0f, cursorX);
    m_device->cmdDraw2DTextInsertCursor(buffer, command, qor::Vector2<float>(12, 0), rect, 1, 2, 9);
    EXPECT_FLOAT_EQ(11.0f, command->m_cursorRect->x);
    m_device->cmdDraw2DTextInsertSelectionRect(buffer, command, qor::Rect<float>(1, 2, 30, 14));
    ASSERT_EQ(1u, command->m_selectionRects.getSize());
    EXPECT_FLOAT_EQ(15.0f, command->m_selectionRects[0]->height);
    command->release();
    white->release();
    buffer->release();
    made->release();
}

TEST_F(CairoFonts, MeasuringAndHitTesting)
{
    qor::CairoFontFace* made = face(16, {'P', 'Q', ' '});
    const qor::CairoGlyph* p = made->getGlyph('P');
    const qor::CairoGlyph* q = made->getGlyph('Q');
    qor::TextExtents extents;
    const char* text = "PQ";
    EXPECT_EQ(text + 2, m_device->calculateTextExtentsBitmapRendering(made, text, 2, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(p->m_advance.x + q->m_advance.x, extents.xAdvance);
    EXPECT_FLOAT_EQ(std::max(p->m_size.x, p->m_advance.x + q->m_size.x), extents.width);
    // Over the limit at Q: its address back, the advance set back to P's alone.
    const float limit = p->m_advance.x + q->m_size.x - 0.5f;
    EXPECT_EQ(text + 1, m_device->calculateTextExtentsBitmapRendering(made, text, 2, nullptr, limit, extents));
    EXPECT_FLOAT_EQ(p->m_advance.x, extents.xAdvance);
    EXPECT_FLOAT_EQ(p->m_advance.x + q->m_size.x, extents.width);
    EXPECT_EQ(text, m_device->calculateTextExtentsBitmapRendering(made, text, 0, nullptr, 0, extents));
    EXPECT_EQ(0.0f, extents.xAdvance);

    // Path measuring at the size in points at 96 dpi.
    EXPECT_EQ(text + 2, m_device->calculateTextExtentsPathRendering(made, text, 2, nullptr, 0, extents));
    qor_lib_cairo_set_font_face(m_cr, made->m_cairoFontFace);
    qor_lib_cairo_set_font_size(m_cr, 16.0 * 96.0 / 72.0);
    cairo_text_extents_t direct;
    qor_lib_cairo_text_extents(m_cr, text, &direct);
    EXPECT_FLOAT_EQ(float(direct.x_advance), extents.xAdvance);
    EXPECT_FLOAT_EQ(float(direct.width), extents.width);

    // Hit cells of half an advance; the space gets none and moves nothing.
    const char* spaced = "P Q";
    uint32_t index = 99;
    const float x0 = 10;
    EXPECT_TRUE(m_device->pointInTextToRender(made, qor::Vector2<float>(x0, 0), spaced, 3, nullptr,
                                              qor::Vector2<float>(x0 + 1, 5), 20, index));
    EXPECT_EQ(0u, index);
    EXPECT_TRUE(m_device->pointInTextToRender(made, qor::Vector2<float>(x0, 0), spaced, 3, nullptr,
                                              qor::Vector2<float>(x0 + p->m_advance.x - 0.5f, 5), 20, index));
    EXPECT_EQ(1u, index);
    // Q's cells start where P's pen ended.
    EXPECT_TRUE(m_device->pointInTextToRender(made, qor::Vector2<float>(x0, 0), spaced, 3, nullptr,
                                              qor::Vector2<float>(std::trunc(x0 + p->m_advance.x) + 0.5f, 5), 20,
                                              index));
    EXPECT_EQ(2u, index);
    index = 99;
    EXPECT_FALSE(m_device->pointInTextToRender(made, qor::Vector2<float>(x0, 0), spaced, 3, nullptr,
                                               qor::Vector2<float>(x0 + 200, 5), 20, index));
    EXPECT_EQ(99u, index);
    made->release();
}

// Bytes that start no complete sequence inside the piece stand for nothing and never step past it.
// A lead byte whose sequence fits takes its bytes whatever they are ("\xC3A" is one unknown code).
TEST_F(CairoFonts, MalformedUTF8IsWalkedByteByByte)
{
    qor::CairoFontFace* made = face(12, {'A'});
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    cairoTest::TestDrawingAttribute* white = colorAttribute(WHITE);
    qor::CairoDraw2DTextCommand* command = textCommand(buffer, made, white);
    const struct {
        const char* m_bytes;
        size_t m_length;
        size_t m_glyphs;
    } pieces[] = {
        {"A\xC3", 2, 1},        {"A\xE2\x82", 3, 1},     {"A\xF0\x9F\x98", 4, 1}, {"\x80" "A", 2, 1},
        {"\xF8\xFF" "A", 3, 1}, {"\xC3" "A", 2, 0},      {"AA\xE2", 2, 2},         {"A\0A", 3, 2},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.m_length);
        // Copied to the heap at its exact length, so that a read past the piece is caught.
        std::vector<char> bytes(piece.m_bytes, piece.m_bytes + piece.m_length);
        char* exact = new char[piece.m_length];
        std::memcpy(exact, bytes.data(), piece.m_length);
        command->m_glyphMasks.clear();
        bitmapRun(buffer, command, qor::Vector2<float>(0, 10), qor::Rect<float>(0, 0, 100, 20), exact, piece.m_length);
        EXPECT_EQ(piece.m_glyphs, command->m_glyphMasks.getSize());
        qor::TextExtents extents;
        m_device->calculateTextExtentsBitmapRendering(made, exact, piece.m_length, nullptr, 0, extents);
        uint32_t index = 0;
        m_device->pointInTextToRender(made, qor::Vector2<float>(0, 0), exact, piece.m_length, nullptr,
                                      qor::Vector2<float>(500, 5), 20, index);
        m_device->cmdDraw2DTextPathRendering(buffer, command, qor::Vector2<float>(0, 10), qor::Rect<float>(),
                                             exact, piece.m_length, "*", nullptr, 0, 0, nullptr, nullptr, 0,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
        delete[] exact;
    }
    command->release();
    white->release();
    buffer->release();
    made->release();
}

// Path text is drawn with the face it was laid out with, whatever the context measured last.
TEST_F(CairoFonts, PathTextTakesItsOwnFace)
{
    useOffscreen(64, 32);
    qor::CairoFontFace* serifLike = face(20);
    qor::CairoFontFace* other = face(8, {}, 1);
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    cairoTest::TestDrawingAttribute* white = colorAttribute(WHITE);
    qor::CairoDraw2DTextCommand* command = textCommand(buffer, serifLike, white);
    m_device->cmdDraw2DTextPathRendering(buffer, command, qor::Vector2<float>(2.7f, 24.9f), qor::Rect<float>(), "Hi",
                                         2, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0, 0);
    ASSERT_TRUE(m_device->prepareForRendering());
    qor::TextExtents extents;
    m_device->calculateTextExtentsPathRendering(other, "Hi", 2, nullptr, 0, extents);
    ASSERT_TRUE(m_device->beginFrameRendering(BLACK, 1));
    m_device->execCommandBuffer2D(buffer);
    m_device->endFrameRendering(1);
    qor::IImage* image = capture();
    // The same text drawn by cairo at the truncated start point with the command's face.
    cairo_surface_t* oracle = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 32);
    cairo_t* cr = qor_lib_cairo_create(oracle);
    qor_lib_cairo_set_font_face(cr, serifLike->m_cairoFontFace);
    qor_lib_cairo_set_font_size(cr, 20.0 * 96.0 / 72.0);
    qor_lib_cairo_move_to(cr, 2, 24);
    qor_lib_cairo_text_path(cr, "Hi");
    qor_lib_cairo_set_source_rgba(cr, 1, 1, 1, 1);
    qor_lib_cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    qor_lib_cairo_fill(cr);
    const std::vector<uint32_t> expected = cairoTest::surfacePixels(oracle);
    unsigned int differing = 0;
    for (unsigned int y = 0; y < 32; ++y)
        for (unsigned int x = 0; x < 64; ++x)
            differing += cairoTest::abgrPixel(image, x, y) != expected[y * 64 + x] ? 1 : 0;
    EXPECT_EQ(0u, differing);
    qor_lib_cairo_destroy(cr);
    qor_lib_cairo_surface_destroy(oracle);
    image->release();
    command->release();
    white->release();
    buffer->release();
    other->release();
    serifLike->release();
}

} // namespace cairoFontTests
