// The Vulkan device's text walks over fake glyphs: the font-face key, the bounded UTF-8 steps, the
// line walk (quads, cursor, selection, masks), measuring and hit testing.
#include "qor_vulkanTextLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct FakeGlyph {
    float m_width;
    float m_height;
    qor::Vector2<float> m_bitmapOffset;
    qor::Vector2<float> m_advance;
    // Non-null: the glyph has pixels.
    const void* m_texture;
};

const int PIXELS = 1;

class FakeFace {
public:
    FakeFace()
    {
        m_glyphs['A'] = {8, 12, {-1, 11}, {7, 0}, &PIXELS};
        m_glyphs['b'] = {6, 10, {1, 9}, {6, 0}, &PIXELS};
        m_glyphs['*'] = {5, 5, {0, 8}, {4, 0}, &PIXELS};
        m_glyphs[' '] = {2, 2, {-1, 1}, {3, 0}, nullptr};
        m_glyphs[0xE9] = {6, 13, {0, 12}, {6, 0}, &PIXELS};
        m_glyphs[0x20AC] = {9, 12, {0, 11}, {8, 0}, &PIXELS};
    }
    const FakeGlyph* getGlyph(unsigned int code) const
    {
        auto found = m_glyphs.find(code);
        return found != m_glyphs.end() ? &found->second : nullptr;
    }
    std::map<unsigned int, FakeGlyph> m_glyphs;
};

struct Quad {
    unsigned int m_code;
    qor::Rect<float> m_rect;
};

std::vector<Quad> walk(const FakeFace& face, const std::string& text, qor::TextLineMarks& marks,
                       const char* mask = nullptr, const qor::Vector2<float>& pen = qor::Vector2<float>(10, 20),
                       const qor::Rect<float>& clip = qor::Rect<float>(0, 0, 200, 40))
{
    std::vector<Quad> quads;
    qor::walkTextLine(face, clip, pen, text.data(), text.size(), mask, marks,
                      [&](unsigned int code, const qor::Rect<float>& rect) { quads.push_back({code, rect}); });
    return quads;
}

std::vector<Quad> walk(const FakeFace& face, const std::string& text, const char* mask = nullptr)
{
    qor::TextLineMarks marks;
    return walk(face, text, marks, mask);
}

} // namespace

TEST(VulkanTextLayout, FontFaceKeyHoldsFamilyAndFlagsNotSize)
{
    struct Case {
        qor::FontDescription m_description;
        const char* m_key;
    };
    qor::FontDescription raster("Liberation Mono", 30, 0, 1, 0, 1);
    raster.m_raster = 2;
    const Case cases[] = {
        {qor::FontDescription("Sans", 12, 1, 0, 0, 0), "Sans-B:1-I:0-U:0-S:0-R:0"},
        {qor::FontDescription("Sans", 40, 1, 0, 0, 0), "Sans-B:1-I:0-U:0-S:0-R:0"},
        {raster, "Liberation Mono-B:0-I:1-U:0-S:1-R:1"},
        {qor::FontDescription(), "Sans-B:0-I:0-U:0-S:0-R:0"},
    };
    for (const Case& c : cases) {
        qor::String key;
        qor::getVulkanFontFaceKey(c.m_description, key);
        EXPECT_STREQ(c.m_key, key.m_data);
    }
}

TEST(VulkanTextLayout, UTF8StepsAreBoundedAndTakeOneBytePerInvalidByte)
{
    struct Case {
        std::string m_bytes;
        size_t m_length;
        size_t m_step;
        bool_t m_character;
        unsigned int m_code;
    };
    const Case cases[] = {
        {"A", 1, 1, 1, 'A'},
        {"\xC3\xA9", 2, 2, 1, 0xE9},
        {"\xE2\x82\xAC", 3, 3, 1, 0x20AC},
        {"\xF0\x9F\x98\x80", 4, 4, 1, 0x1F600},
        {std::string("\0A", 2), 2, 1, 1, 0},
        // A stray continuation byte, bytes that start nothing, a sequence cut by the end or broken.
        {"\x80", 1, 1, 0, 0},
        {"\xFF", 1, 1, 0, 0},
        {"\xF8\x80\x80\x80\x80", 5, 1, 0, 0},
        {"\xE2\x82\xAC", 2, 1, 0, 0},
        {"\xC3" "A", 2, 1, 0, 0},
        {"\xE2\x82" "A", 3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const qor::TextCharacterStep step = qor::stepTextCharacter(c.m_bytes.data(), c.m_bytes.data() + c.m_length);
        EXPECT_EQ(c.m_step, step.m_bytes) << c.m_bytes;
        EXPECT_EQ(c.m_character, step.m_character) << c.m_bytes;
        if (c.m_character) {
            EXPECT_EQ(c.m_code, step.m_code) << c.m_bytes;
        }
    }
    // A mask shows its character for whole characters only; the bytes stay the text's.
    const char euro[] = "\xE2\x82\xAC";
    qor::TextCharacterStep masked = qor::shownTextCharacter(euro, euro + 3, "*");
    EXPECT_EQ(3u, masked.m_bytes);
    EXPECT_EQ(unsigned('*'), masked.m_code);
    masked = qor::shownTextCharacter(euro + 1, euro + 3, "*");
    EXPECT_EQ(1u, masked.m_bytes);
    EXPECT_FALSE(masked.m_character);
}

TEST(VulkanTextLayout, LineWalkPlacesTexturedGlyphsByTheirOffsets)
{
    FakeFace face;
    // A carriage return neither draws nor advances; a space advances without a quad; the pen past the
    // clip's right edge draws nothing, though the quad before it may reach beyond.
    std::vector<Quad> quads = walk(face, "A\r b\xC3\xA9");
    ASSERT_EQ(3u, quads.size());
    EXPECT_EQ(unsigned('A'), quads[0].m_code);
    EXPECT_EQ(qor::Rect<float>(9, 9, 8, 12), quads[0].m_rect);
    EXPECT_EQ(unsigned('b'), quads[1].m_code);
    EXPECT_EQ(qor::Rect<float>(10 + 7 + 3 + 1, 11, 6, 10), quads[1].m_rect);
    EXPECT_EQ(0xE9u, quads[2].m_code);
    EXPECT_FLOAT_EQ(26, quads[2].m_rect.x);
    qor::TextLineMarks marks;
    quads = walk(face, "AAA", marks, nullptr, qor::Vector2<float>(10, 20), qor::Rect<float>(0, 0, 17, 40));
    ASSERT_EQ(2u, quads.size());
    EXPECT_FLOAT_EQ(17 - 1, quads[1].m_rect.x);
    // Invalid bytes take one byte each, stand for nothing and never stall the walk; codes without a
    // glyph neither draw nor advance.
    quads = walk(face, std::string("\x80\xFF" "A\xC3" "b\0\xE2\x82", 8));
    ASSERT_EQ(2u, quads.size());
    EXPECT_FLOAT_EQ(9, quads[0].m_rect.x);
    EXPECT_FLOAT_EQ(10 + 7 + 1, quads[1].m_rect.x);
    EXPECT_TRUE(walk(face, "").empty());
}

TEST(VulkanTextLayout, LineWalkDrawsTheMaskForEveryCharacter)
{
    FakeFace face;
    // Five characters of one to four bytes: five asterisks, four asterisk advances apart.
    const std::vector<Quad> quads = walk(face, "A\xC3\xA9\xE2\x82\xAC" "b\xF0\x9F\x98\x80", "*");
    ASSERT_EQ(5u, quads.size());
    for (size_t index = 0; index < quads.size(); ++index) {
        EXPECT_EQ(unsigned('*'), quads[index].m_code);
        EXPECT_FLOAT_EQ(10 + 4.0f * float(index), quads[index].m_rect.x);
    }
}

TEST(VulkanTextLayout, LineWalkFindsCursorAndSelection)
{
    FakeFace face;
    const std::string text = "Ab b";
    qor::TextLineMarks marks;
    marks.m_trackCursor = 1;
    marks.m_drawCursor = 1;
    marks.m_cursor = text.data() + 3;
    marks.m_cursorTop = 5;
    marks.m_cursorHeight = 14;
    marks.m_trackSelection = 1;
    marks.m_selectionBegin = text.data() + 1;
    marks.m_selectionEnd = text.data() + 2;
    marks.m_selectionMinX = 1000;
    marks.m_selectionMaxX = -1000;
    walk(face, text, marks);
    // x is one pixel left of the glyph's padded bitmap: pen + offset x - 1.
    EXPECT_TRUE(marks.m_cursorFound);
    EXPECT_FLOAT_EQ(10 + 7 + 6 + 3 + 1 - 1, marks.m_cursorX);
    ASSERT_TRUE(marks.m_cursorRectSet);
    EXPECT_EQ(qor::Rect<float>(26, 5, 1, 14), marks.m_cursorRect);
    // The selection's x positions advance over the space, which has no quad.
    EXPECT_TRUE(marks.m_selectionFound);
    EXPECT_FLOAT_EQ(10 + 7 + 1 - 1, marks.m_selectionMinX);
    EXPECT_FLOAT_EQ(10 + 7 + 6 - 1 - 1, marks.m_selectionMaxX);

    // A line of spaces records no quad, yet the cursor found on it has advanced.
    qor::TextLineMarks spaces;
    spaces.m_trackCursor = 1;
    const std::string blank = "   ";
    spaces.m_cursor = blank.data() + 2;
    EXPECT_TRUE(walk(face, blank, spaces).empty());
    EXPECT_TRUE(spaces.m_cursorFound);
    EXPECT_FALSE(spaces.m_cursorRectSet);
    EXPECT_FLOAT_EQ(10 + 6 - 1 - 1, spaces.m_cursorX);

    // Equal selection limits select nothing; an untracked cursor is not looked for.
    qor::TextLineMarks none;
    none.m_cursor = text.data();
    none.m_trackSelection = 1;
    none.m_selectionBegin = none.m_selectionEnd = text.data();
    walk(face, text, none);
    EXPECT_FALSE(none.m_cursorFound);
    EXPECT_FALSE(none.m_selectionFound);
}

TEST(VulkanTextLayout, CursorUpToThreePixelsLeftOfTheClipIsDrawnAtItsEdge)
{
    const qor::Rect<float> clip(20, 0, 100, 30);
    const struct {
        float m_x;
        float m_drawnX;
    } cases[] = {{17, 20}, {19.5f, 20}, {16.9f, 16.9f}, {20, 20}, {25, 25}};
    for (const auto& c : cases) EXPECT_EQ(qor::Rect<float>(c.m_drawnX, 2, 1, 9), qor::textCursorRect(c.m_x, clip, 2, 9));
}

TEST(VulkanTextLayout, MeasuringStopsAtTheFirstCharacterThatDoesNotFit)
{
    FakeFace face;
    qor::TextExtents extents;
    const char* text = "Abb";
    EXPECT_EQ(text + 3, qor::measureTextExtents(face, text, 3, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(7 + 6 + 6, extents.xAdvance);
    EXPECT_FLOAT_EQ(7 + 6 + 6, extents.width);
    EXPECT_FLOAT_EQ(12, extents.height);
    EXPECT_FLOAT_EQ(1, extents.xBearing);
    EXPECT_FLOAT_EQ(-11, extents.yBearing);
    EXPECT_FLOAT_EQ(0, extents.yAdvance);
    // Narrower than the first glyph: nothing fits, the refused glyph's box is measured.
    EXPECT_EQ(text, qor::measureTextExtents(face, text, 3, nullptr, 5, extents));
    EXPECT_FLOAT_EQ(0, extents.xAdvance);
    EXPECT_FLOAT_EQ(8, extents.width);
    // The third glyph ends at 19: a width of 18 stops there with the advance of two.
    EXPECT_EQ(text + 2, qor::measureTextExtents(face, text, 3, nullptr, 18, extents));
    EXPECT_FLOAT_EQ(13, extents.xAdvance);
    // Carriage returns leave the advance; a zero byte ends the text; invalid bytes measure nothing.
    const char carriageReturn[] = "A\rb";
    EXPECT_EQ(carriageReturn + 3, qor::measureTextExtents(face, carriageReturn, 3, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(13, extents.xAdvance);
    const char zero[] = "A\0b";
    EXPECT_EQ(zero + 1, qor::measureTextExtents(face, zero, 3, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(7, extents.xAdvance);
    const char broken[] = "\xC3" "A\x80";
    EXPECT_EQ(broken + 3, qor::measureTextExtents(face, broken, 3, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(7, extents.xAdvance);
    // A password measures its mask, one per character.
    EXPECT_EQ(text + 3, qor::measureTextExtents(face, text, 3, "*", 0, extents));
    EXPECT_FLOAT_EQ(12, extents.xAdvance);
    // No length: zero extents, the text itself.
    EXPECT_EQ(text, qor::measureTextExtents(face, text, 0, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(0, extents.width);
}

TEST(VulkanTextLayout, HitTestSplitsEachGlyphIntoTwoHalves)
{
    FakeFace face;
    face.m_glyphs['m'] = {6, 8, {0, 7}, {6, 0}, &PIXELS};
    // Pen 10.2 and advance 6: left 10 to 13, right 14 to 17, a gap between; the left rect is tested
    // first, so its right edge is the character itself.
    const char* text = "m m";
    const struct {
        float m_x;
        float m_y;
        bool_t m_hit;
        uint32_t m_index;
    } cases[] = {
        {10, 5, 1, 0},  {13, 5, 1, 0},   {13.5f, 5, 0, 0}, {14, 5, 1, 1},   {17, 5, 1, 1},  {9.9f, 5, 0, 0},
        {11, 21, 0, 0}, {11, -0.5f, 0, 0},
        // The space has no rects but moves the pen: the second m starts at 10.2 + 6 + 3.
        {18.5f, 5, 0, 0}, {19, 5, 1, 2},  {26, 5, 1, 3},   {40, 5, 0, 0},
    };
    for (const auto& c : cases) {
        uint32_t index = 99;
        EXPECT_EQ(c.m_hit, qor::hitTestText(face, qor::Vector2<float>(10.2f, 0), text, 3, nullptr,
                                            qor::Vector2<float>(c.m_x, c.m_y), 20, index))
            << c.m_x << "," << c.m_y;
        EXPECT_EQ(c.m_hit ? c.m_index : 99u, index) << c.m_x;
    }
    uint32_t index = 99;
    // No length, a zero byte before the point, a stray byte skipped as one.
    EXPECT_FALSE(qor::hitTestText(face, qor::Vector2<float>(0, 0), text, 0, nullptr, qor::Vector2<float>(1, 1), 20, index));
    EXPECT_FALSE(qor::hitTestText(face, qor::Vector2<float>(0, 0), "m\0m", 3, nullptr, qor::Vector2<float>(7, 1), 20, index));
    EXPECT_EQ(99u, index);
    EXPECT_TRUE(qor::hitTestText(face, qor::Vector2<float>(0, 0), "\x80m", 2, nullptr, qor::Vector2<float>(1, 1), 20, index));
    EXPECT_EQ(1u, index);
    // A mask's glyph decides the rects; the offsets are the text's own bytes.
    EXPECT_TRUE(qor::hitTestText(face, qor::Vector2<float>(0, 0), "\xC3\xA9m", 3, "*", qor::Vector2<float>(3, 1), 20, index));
    EXPECT_EQ(2u, index);
}
