// How the Vulkan device walks a line of text over its glyphs: the pen walk that places one quad per
// textured glyph and finds the cursor and selection x positions, the extents of a text or of the
// longest prefix that fits a width, and the character under a point. Pure functions over a face
// (anything with getGlyph(code) giving a glyph with m_width, m_height, m_bitmapOffset, m_advance and
// m_texture), so they run over fake glyphs without a driver.
//
// Every walk is bounded by its length and steps by the UTF-8 sequence the lead byte starts only when
// the whole sequence lies before the end and its bytes continue it; any other byte (a stray
// continuation byte, 0xF8 to 0xFF, a cut sequence) is one byte that stands for no character.
#ifndef QOR_LIB_VULKAN_VULKAN_TEXT_LAYOUT_H
#define QOR_LIB_VULKAN_VULKAN_TEXT_LAYOUT_H

#include "qor_deviceRecords.h"
#include "qor_geometry.h"
#include "qor_word.h"

#include <cmath>
#include <cstddef>

namespace qor {

// The key of the device's system font faces: the family and the five style flags, not the size.
void getVulkanFontFaceKey(const FontDescription& description, String& key);

// One step of a bounded UTF-8 walk: the bytes it takes (at least one) and, for a whole character,
// its code.
struct TextCharacterStep {
    size_t m_bytes;
    bool_t m_character;
    unsigned int m_code;
};

// The step at text (text < end); a NUL byte is the character of code 0.
TextCharacterStep stepTextCharacter(const char* text, const char* end);

// The step at text, showing the mask's character in place of a whole character when a mask is
// given (password text); the bytes are always the text's own.
TextCharacterStep shownTextCharacter(const char* text, const char* end, const char* mask);

const char TEXT_CARRIAGE_RETURN = 13;

// What a line walk tracks besides the glyphs: the cursor at a character position and the selection
// between two, each x being one pixel left of the glyph's padded bitmap. The found values and the
// running minimum and maximum are written only where a character matches.
struct TextLineMarks {
    // Tracked when set (the caller folds in whether the command has the attribute).
    bool_t m_trackCursor = 0;
    bool_t m_drawCursor = 0;
    const char* m_cursor = nullptr;
    bool_t m_trackSelection = 0;
    const char* m_selectionBegin = nullptr;
    const char* m_selectionEnd = nullptr;
    float m_cursorTop = 0;
    float m_cursorHeight = 0;

    bool_t m_cursorFound = 0;
    float m_cursorX = 0;
    // A cursor rect to store (with drawCursor), already pulled onto the clip's left edge.
    bool_t m_cursorRectSet = 0;
    Rect<float> m_cursorRect;
    bool_t m_selectionFound = 0;
    float m_selectionMinX = 0;
    float m_selectionMaxX = 0;
};

// A cursor up to three pixels left of the clip is drawn at the clip's left edge.
inline Rect<float> textCursorRect(float x, const Rect<float>& clipRect, float top, float height)
{
    return Rect<float>(clipRect.x - 3 <= x && x < clipRect.x ? clipRect.x : x, top, 1, height);
}

// The quad of a glyph at the pen: its padded bitmap, y growing downwards.
template <class Glyph>
Rect<float> textGlyphQuad(const Glyph& glyph, const Vector2<float>& pen)
{
    return Rect<float>(pen.x + glyph.m_bitmapOffset.x, pen.y - glyph.m_bitmapOffset.y, glyph.m_width, glyph.m_height);
}

// Walks one line from position (pen x, baseline y). For each character with a glyph, a textured
// glyph whose pen lies at or left of the clip's right edge is handed to quad(code, rect); then the
// cursor and selection marks are tracked and the pen advances. Carriage returns neither draw nor
// advance; a zero byte does not end the walk.
template <class Face, class QuadSink>
void walkTextLine(const Face& face, const Rect<float>& clipRect, const Vector2<float>& position, const char* text,
                  size_t length, const char* mask, TextLineMarks& marks, QuadSink&& quad)
{
    if (text == nullptr) return;
    Vector2<float> pen = position;
    const bool_t selecting = marks.m_trackSelection && marks.m_selectionBegin != marks.m_selectionEnd;
    const char* end = text + length;
    for (const char* p = text; p < end;) {
        if (*p == TEXT_CARRIAGE_RETURN) {
            ++p;
            continue;
        }
        const TextCharacterStep step = shownTextCharacter(p, end, mask);
        const auto* glyph = step.m_character ? face.getGlyph(step.m_code) : nullptr;
        if (glyph != nullptr) {
            if (glyph->m_texture != nullptr && pen.x <= clipRect.x + clipRect.width)
                quad(step.m_code, textGlyphQuad(*glyph, pen));
            const float x = pen.x + glyph->m_bitmapOffset.x - 1;
            if (marks.m_trackCursor && p == marks.m_cursor) {
                if (marks.m_drawCursor) {
                    marks.m_cursorRect = textCursorRect(x, clipRect, marks.m_cursorTop, marks.m_cursorHeight);
                    marks.m_cursorRectSet = 1;
                }
                marks.m_cursorX = x;
                marks.m_cursorFound = 1;
            }
            if (selecting && marks.m_selectionBegin <= p && p <= marks.m_selectionEnd) {
                if (x < marks.m_selectionMinX) marks.m_selectionMinX = x;
                if (x > marks.m_selectionMaxX) marks.m_selectionMaxX = x;
                marks.m_selectionFound = 1;
            }
            pen.x += glyph->m_advance.x;
        }
        p += step.m_bytes;
    }
}

// Adds one glyph to the extents: width to the end of its quad, the advance, and the largest bearing
// x, height and top (y_bearing is the negated top of the highest glyph, at most 0).
template <class Glyph>
void addTextGlyphExtents(const Glyph& glyph, TextExtents& extents)
{
    if (extents.xAdvance + glyph.m_width > extents.width) extents.width = extents.xAdvance + glyph.m_width;
    extents.xAdvance += glyph.m_advance.x;
    if (glyph.m_bitmapOffset.x > extents.xBearing) extents.xBearing = glyph.m_bitmapOffset.x;
    if (glyph.m_height > extents.height) extents.height = glyph.m_height;
    if (-glyph.m_bitmapOffset.y < extents.yBearing) extents.yBearing = -glyph.m_bitmapOffset.y;
}

// The extents of text up to its first zero byte or length bytes, returning where measuring stopped.
// With maxWidth above 0, the first character that makes the width exceed it stops the walk: its
// position is returned, x_advance covers the characters before it and the rest includes it.
template <class Face>
const char* measureTextExtents(const Face& face, const char* text, size_t length, const char* mask, float maxWidth,
                               TextExtents& extents)
{
    extents = TextExtents();
    if (text == nullptr || length == 0) return text;
    float saved = 0;
    const char* end = text + length;
    const char* p = text;
    while (p < end && *p != 0) {
        if (*p == TEXT_CARRIAGE_RETURN) {
            saved = extents.xAdvance;
            ++p;
            continue;
        }
        const TextCharacterStep step = shownTextCharacter(p, end, mask);
        const auto* glyph = step.m_character ? face.getGlyph(step.m_code) : nullptr;
        if (glyph != nullptr) addTextGlyphExtents(*glyph, extents);
        if (maxWidth > 0 && extents.width > maxWidth) {
            extents.xAdvance = saved;
            return p;
        }
        saved = extents.xAdvance;
        p += step.m_bytes;
    }
    return p;
}

// The cursor position under point in a line drawn from origin (pen x, line top y): each textured
// glyph has a left and a right hit rect, half an advance wide and height high; the left one gives the
// character's own offset, the right one the next character's. False (byteIndex untouched) when the
// point hits no rect before length bytes or a zero byte.
template <class Face>
bool_t hitTestText(const Face& face, const Vector2<float>& origin, const char* text, size_t length, const char* mask,
                   const Vector2<float>& point, float height, uint32_t& byteIndex)
{
    if (text == nullptr) return 0;
    Vector2<float> pen = origin;
    const char* end = text + length;
    for (const char* p = text; p < end && *p != 0;) {
        if (*p == TEXT_CARRIAGE_RETURN) {
            ++p;
            continue;
        }
        const TextCharacterStep step = shownTextCharacter(p, end, mask);
        const auto* glyph = step.m_character ? face.getGlyph(step.m_code) : nullptr;
        if (glyph != nullptr) {
            if (glyph->m_texture != nullptr) {
                const float half = glyph->m_advance.x / 2;
                const float width = std::ceil(half);
                const Rect<float> left(std::trunc(pen.x), pen.y, width, height);
                const Rect<float> right(std::ceil(pen.x + half), pen.y, width, height);
                if (left.pointInRect(point)) {
                    byteIndex = uint32_t(p - text);
                    return 1;
                }
                if (right.pointInRect(point)) {
                    byteIndex = uint32_t(p + step.m_bytes - text);
                    return 1;
                }
            }
            pen.x += glyph->m_advance.x;
        }
        p += step.m_bytes;
    }
    return 0;
}

} // namespace qor

#endif
