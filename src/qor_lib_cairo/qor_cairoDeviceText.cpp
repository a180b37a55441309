// The cairo device's side of text: recording text commands with their glyph masks or path runs,
// cursor and selection rects, measuring pieces of text and finding the character under a point.
#include "qor_cairoCommandBuffer.h"
#include "qor_cairoDevice.h"
#include "qor_cairoFont.h"
#include "qor_cairoTexture.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"

#include <cmath>
#include <cstring>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

namespace {

// The duringFrame text handed to recordingBuffer by the text operations here that record into a
// command buffer.
const char* const RECORDING_DURING_FRAME = "This operation cannot be performed during the rendering";
// The bitmap walks and the hit test step over this byte without a glyph or an advance. A password
// run leaves it out of its count, while a path run without a password copies it as it is.
const char CARRIAGE_RETURN = 13;

// One step of a UTF-8 walk. A character counts only when its whole sequence lies before the end;
// any other byte (a cut sequence, a stray continuation byte, 0xF8 to 0xFF, a NUL) is one byte that
// stands for nothing.
struct UTF8Step {
    // At least 1 even for a byte that is no character, so a walk that adds it is sure to reach its
    // end.
    size_t m_bytes;
    bool m_character;
    // 0 whenever m_character is false, so that flag has to be tested before the code is looked up
    // in a face.
    unsigned int m_code;
};

// Reads *text at once, so text must point at a readable byte. For the bytes C3 A9 the result is 2
// bytes and code 0xE9; with the end set between them the span no longer matches the expected
// length, and C3 alone is a step of 1 byte with no character.
UTF8Step stepUTF8(const char* text, const char* end)
{
    const size_t expected = String::getUTF8SequenceLength(static_cast<unsigned char>(*text));
    const size_t span = String::getUTF8CharacterSpan(text, end);
    if (expected == 0 || span != expected || *text == 0) return {1, false, 0};
    return {span, true, static_cast<unsigned int>(String::decodeUTF8Character(text, span))};
}

// The character a piece shows: the password character's when one is given, else its own.
UTF8Step shownCharacter(const char* text, const char* end, const char* passwordCharacter)
{
    if (passwordCharacter == nullptr) return stepUTF8(text, end);
    // Only the first character of the password string is ever shown. An empty string starts at its
    // NUL, which gives a step without a character, so nothing is drawn or measured for it.
    const UTF8Step password = stepUTF8(passwordCharacter, passwordCharacter + std::strlen(passwordCharacter));
    // The byte count comes from the text and the code from the password character. With "*"
    // standing for a two-byte character the step is 2 bytes with code 42, so callers keep their
    // place in the real text while they lay out the masked one.
    return {stepUTF8(text, end).m_bytes, password.m_character, password.m_code};
}

// The NUL-terminated text of a path run: the piece, or the password character once per character
// of the piece but carriage returns. Owned by the caller (delete[]).
char* pathRunText(const char* text, size_t length, const char* passwordCharacter)
{
    // The piece is given by its length and need not end in a NUL, but cairo's text calls take
    // NUL-terminated strings, hence the copy. The length test keeps memcpy from being called for
    // an empty piece, whose pointer may be null.
    if (passwordCharacter == nullptr) {
        char* copy = new char[length + 1];
        if (length > 0) std::memcpy(copy, text, length);
        copy[length] = 0;
        return copy;
    }
    const UTF8Step password = stepUTF8(passwordCharacter, passwordCharacter + std::strlen(passwordCharacter));
    // Zero for a password string without a valid first character; the result is then the empty
    // string, not the plain text.
    const size_t passwordLength = password.m_character ? password.m_bytes : 0;
    size_t characters = 0;
    const char* end = text + length;
    // Counts first so that one allocation fits exactly. The piece "ab", carriage return, "c" with
    // a three-byte password character counts 3 characters and allocates 3 * 3 + 1 = 10 bytes.
    for (const char* p = text; p < end;) {
        const UTF8Step step = stepUTF8(p, end);
        if (step.m_character && *p != CARRIAGE_RETURN) ++characters;
        p += step.m_bytes;
    }
    char* copy = new char[characters * passwordLength + 1];
    for (size_t index = 0; index < characters; ++index)
        std::memcpy(copy + index * passwordLength, passwordCharacter, passwordLength);
    copy[characters * passwordLength] = 0;
    return copy;
}

// A cursor up to three pixels left of the layout rect is pulled onto its edge.
float pulledCursorX(float x, const Rect<float>& rect) { return rect.x - 3 <= x && x < rect.x ? rect.x : x; }

} // namespace

// The common gate of the operations that add to an existing text command: the buffer must accept
// recording, and the command must be of this device's text class. On null the refusal has been
// dealt with here, and the caller just returns.
CairoDraw2DTextCommand* CairoGraphicsDevice::recordingTextCommand(IDeviceCommandBuffer2D* commandBuffer,
                                                                  DeviceDraw2DTextCommand* command,
                                                                  const char* signature)
{
    // The buffer serves as a check here, since the additions go into the command itself. A null
    // sizedRect means there is no rect whose size could cause a refusal.
    if (recordingBuffer(commandBuffer, signature, RECORDING_DURING_FRAME, nullptr) == nullptr) return nullptr;
    if (command == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "The argument command is NULL");
        return nullptr;
    }
    // The class is compared before the cast, so a text command of another class ends in a warning
    // and a null result.
    if (command->getClassGUID() != QOR_CAIRO_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "The argument command:" QOR_ADDRESS_FORMAT " is not a Cairo draw 2d text command",
                     qor_logAddress(command));
        return nullptr;
    }
    return interfaceCast<CairoDraw2DTextCommand*>(command);
}

// The face must not be null, because ownsResource calls through it straight away; callers test for
// null first with their own message. A face of another device is an ordinary refusal with a
// warning, whereas a face of this device with the wrong class is a broken invariant and asserts.
CairoFontFace* CairoGraphicsDevice::measuringFontFace(IDeviceFontFace* p_fontFace, const char* signature,
                                                      const char* unable)
{
    if (!ownsResource(p_fontFace)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Device font face has been created by a different graphics device. Unable to %s", unable);
        return nullptr;
    }
    if (!p_fontFace->findClassGUID(QOR_CAIRO_FONT_FACE_CLASS_GUID))
        qor_assertFailed(signature, "p_fontFace->findClassGUID(QOR_CAIRO_FONT_FACE_CLASS_GUID)");
    return interfaceCast<CairoFontFace*>(p_fontFace);
}

// ---- recording

DeviceDraw2DTextCommand* CairoGraphicsDevice::cmdDraw2DText(
    IDeviceCommandBuffer2D* commandBuffer, const char* text, size_t length, TextIndentationEnum indentation,
    const FontDescription* font, const TextPage* page, const Rect<float>* rect, const Matrix3x3<float>* transform,
    IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill, IDrawingAttribute* stroke,
    IDrawingAttribute* cursor, IDrawingAttribute* selection)
{
    // Checked before the command is created, so a refused recording allocates nothing and returns
    // null.
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, nullptr);
    if (buffer == nullptr) return nullptr;
    CairoDraw2DTextCommand* command = new CairoDraw2DTextCommand();
    command->setTextData(text);
    command->setLength(length);
    command->setIndentation(indentation);
    command->setFont(font);
    command->setPage(page);
    command->setRect(rect);
    // Without a transform the command keeps the one it was constructed with.
    if (transform != nullptr) command->setTransform(*transform);
    command->setFillDrawingAttribute(fill);
    command->setStrokeDrawingAttribute(stroke);
    command->setCursorDrawingAttribute(cursor);
    command->setSelectionDrawingAttribute(selection);
    // One reference for the buffer's list, one for the caller.
    command->addRef();
    buffer->getMutableDrawCommands().pushBack(command);
    return command;
}

// Has to come before the bitmap runs of the same command: they take their glyphs from the face
// stored here and record nothing without it. After a refusal the command's face is left as it was.
void CairoGraphicsDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* commandBuffer,
                                                        DeviceDraw2DTextCommand* command, IDeviceFontFace* p_fontFace,
                                                        const HashMap<unsigned int, unsigned int>& usedGlyphs)
{
    CairoDraw2DTextCommand* text = recordingTextCommand(commandBuffer, command, __PRETTY_FUNCTION__);
    if (text == nullptr) return;
    if (p_fontFace == nullptr) {
        QOR_LOG_WARNING("The argument fontFace is NULL. Unable to prepare text resources");
        return;
    }
    // Called for its checks and warning; what is stored is the interface pointer, which the bitmap
    // run casts back to the cairo class.
    if (measuringFontFace(p_fontFace, __PRETTY_FUNCTION__, "prepare text resources") == nullptr) return;
    text->m_fontFace.set(p_fontFace);
}

CairoGlyph* CairoGraphicsDevice::pushBackGlyphBitmapRendering(CairoFontFace* face, const Rect<float>& rect,
                                                              const Vector2<float>& pen, unsigned int charCode,
                                                              Array<Pair<cairo_surface_t*, Vector2<float> > >& masks)
{
    // A null glyph goes back to the caller, which then leaves the pen where it is.
    CairoGlyph* glyph = face->getGlyph(charCode);
    if (glyph == nullptr) return nullptr;
    // Glyphs whose pen lies past the rect's right edge are not recorded.
    if (glyph->m_texture != nullptr && glyph->m_texture->m_surface != nullptr && pen.x <= rect.x + rect.width)
        masks.pushBack(Pair<cairo_surface_t*, Vector2<float> >(
            glyph->m_texture->m_surface, Vector2<float>(pen.x + glyph->m_bearing.x, pen.y - glyph->m_bearing.y)));
    // Returned even when no mask was added, because the caller still needs its bearing and advance
    // for the pen, the cursor and the selection. The pen is on the baseline: at (10, 20) with a
    // bearing of (1, 7) the mask's corner lies at (11, 13). The recorded surface is a plain
    // pointer with no reference taken here, so the glyph's texture must keep it alive until the
    // masks are used.
    return glyph;
}

// Walks the run once, adding a glyph mask per visible character and, on the way, finding the
// cursor and the selection's horizontal limits. The cursor and selection pointers are compared
// with positions in text, so they must point into the same string.
void CairoGraphicsDevice::cmdDraw2DTextBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS
{
    CairoDraw2DTextCommand* record = recordingTextCommand(commandBuffer, command, __PRETTY_FUNCTION__);
    if (record == nullptr) return;
    CairoFontFace* face = interfaceCast<CairoFontFace*>(record->m_fontFace.peek());
    // A command that was never prepared records nothing.
    if (face == nullptr || length == 0) return;
    Vector2<float> pen = position;
    const char* end = text + length;
    for (const char* s = text; s < end;) {
        // Tested on the text's own byte before the password character is substituted, so a masked
        // run does not show a carriage return as a character.
        if (*s == CARRIAGE_RETURN) {
            ++s;
            continue;
        }
        const UTF8Step shown = shownCharacter(s, end, passwordCharacter);
        CairoGlyph* glyph =
            shown.m_character ? pushBackGlyphBitmapRendering(face, rect, pen, shown.m_code, record->m_glyphMasks) : nullptr;
        // A byte that is no character, or a code the face has no glyph for, takes no room and is
        // passed over for the cursor and the selection too.
        if (glyph != nullptr) {
            // One pixel left of the glyph's ink.
            const float x = pen.x + glyph->m_bearing.x - 1;
            // Matches just at the first byte of a character. A cursor at the end of the run is not
            // met by this loop, and cursorFound then keeps the caller's value.
            if (s == cursor && trackCursor && record->m_CursorDrawingAttribute.peek() != nullptr) {
                if (drawCursor) record->setCursorRect(Rect<float>(pulledCursorX(x, rect), cursorTop, 1, cursorHeight));
                // Reported even when drawCursor is off, and without the pull onto the rect's edge,
                // so the caller learns the measured position whether or not the cursor is visible.
                if (cursorX != nullptr) *cursorX = x;
                if (cursorFound != nullptr) *cursorFound = 1;
            }
            // selectionEnd is included on purpose of the arithmetic: the character there adds its
            // left edge, which closes the selected span. With the start at character 1 and the end
            // at character 3, the x values of 1, 2 and 3 are folded in, giving the span from the
            // edge of 1 to the edge of 3.
            if (trackSelection && selectionStart != selectionEnd && selectionStart <= s && s <= selectionEnd &&
                record->m_SelectionDrawingAttribute.peek() != nullptr) {
                // The limits are only widened, so the caller must set them to starting values
                // beforehand, and they can gather over several runs.
                if (selectionMinX != nullptr && x < *selectionMinX) *selectionMinX = x;
                if (selectionMaxX != nullptr && x > *selectionMaxX) *selectionMaxX = x;
                if (selectionFound != nullptr) *selectionFound = 1;
            }
            // Also done for glyphs past the right edge that got no mask, so positions stay true
            // for the cursor and the selection beyond it.
            pen.x += glyph->m_advance.x;
        }
        // Steps by the bytes of the real text, also when a password character is shown.
        s += shown.m_bytes;
    }
}

// Keeps the string and its start position instead of glyph masks, so it looks up no glyph and
// needs no face while recording. The allocated string is handed to the record's list.
void CairoGraphicsDevice::cmdDraw2DTextPathRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS
{
    CairoDraw2DTextCommand* record = recordingTextCommand(commandBuffer, command, __PRETTY_FUNCTION__);
    if (record == nullptr) return;
    record->m_pathStrings.pushBack(
        Pair<char*, Vector2<float> >(pathRunText(text, length, passwordCharacter), position));
}

void CairoGraphicsDevice::cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* commandBuffer,
                                                    DeviceDraw2DTextCommand* command, const Vector2<float>& position,
                                                    const Rect<float>& rect, bool_t drawCursor, float cursorTop,
                                                    float cursorHeight)
{
    CairoDraw2DTextCommand* text = recordingTextCommand(commandBuffer, command, __PRETTY_FUNCTION__);
    if (text == nullptr || !drawCursor) return;
    // Uses the same one pixel offset as the bitmap run. With the layout rect at x = 10, a position
    // of 10 gives 9, which is pulled back to 10; a position of 7 gives 6, which is more than three
    // pixels out and stays.
    text->setCursorRect(Rect<float>(pulledCursorX(position.x - 1, rect), cursorTop, 1, cursorHeight));
}

void CairoGraphicsDevice::cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* commandBuffer,
                                                           DeviceDraw2DTextCommand* command, const Rect<float>& rect)
{
    CairoDraw2DTextCommand* text = recordingTextCommand(commandBuffer, command, __PRETTY_FUNCTION__);
    if (text == nullptr) return;
    // The new rect is handed to the command's list and is one unit taller than the one given, so a
    // height of 16 is recorded as 17.
    text->m_selectionRects.pushBack(new Rect<float>(rect.x, rect.y, rect.width, rect.height + 1));
}

// ---- measuring

void CairoGraphicsDevice::getGlyphExtentsBitmapRendering(CairoFontFace* face, unsigned int charCode,
                                                         TextExtents& extents)
{
    // A code without a glyph leaves the extents untouched, in line with the bitmap run, which does
    // not move the pen for it.
    const CairoGlyph* glyph = face->getGlyph(charCode);
    if (glyph == nullptr) return;
    const float advance = extents.xAdvance;
    // The width reaches from the start of the piece to the far side of the glyph's box, measured
    // before the advance is added. With an advance so far of 8, a glyph 7 wide that advances 9
    // makes the width at least 15 and the advance 17.
    if (advance + glyph->m_size.x > extents.width) extents.width = advance + glyph->m_size.x;
    extents.xAdvance = advance + glyph->m_advance.x;
    if (glyph->m_bearing.x > extents.xBearing) extents.xBearing = glyph->m_bearing.x;
    if (glyph->m_size.y > extents.height) extents.height = glyph->m_size.y;
    // Bearings point up from the baseline while y grows downwards, so the tallest rise is the
    // smallest value: a bearing of 12 gives -12.
    if (-glyph->m_bearing.y < extents.yBearing) extents.yBearing = -glyph->m_bearing.y;
}

// Returns the place where measuring stopped: text itself after a refusal, the start of the
// character that went over maxWidth, or else the end of the piece or a NUL inside it. A first
// character that is already too wide also gives text back. The extents are reset only once the
// face is accepted.
const char* CairoGraphicsDevice::calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    if (fontFace == nullptr) {
        QOR_LOG_WARNING("The argument fontFace is NULL. Unable to calculate text extents");
        return text;
    }
    CairoFontFace* face = measuringFontFace(fontFace, __PRETTY_FUNCTION__, "calculate text extents");
    if (face == nullptr) return text;
    extents = TextExtents();
    if (length == 0) return text;
    const char* end = text + length;
    const char* s = text;
    float advanceBefore = 0;
    while (s < end && *s != 0) {
        // Saved before the character is measured, since the measuring call has already moved the
        // advance when the overflow is noticed.
        advanceBefore = extents.xAdvance;
        if (*s == CARRIAGE_RETURN) {
            ++s;
            continue;
        }
        const UTF8Step shown = shownCharacter(s, end, passwordCharacter);
        if (shown.m_character) getGlyphExtentsBitmapRendering(face, shown.m_code, extents);
        // A maxWidth of 0 means no limit. A width equal to the limit still fits.
        if (maxWidth != 0 && extents.width > maxWidth) {
            // Only the advance is set back: the overflowing glyph's box stays measured.
            extents.xAdvance = advanceBefore;
            return s;
        }
        s += shown.m_bytes;
    }
    return s;
}

// Lets cairo measure the whole piece in one call, on the frame's context when there is one and
// otherwise on a temporary context over a small surface kept by the device. After an accepted face
// it returns the end of the piece.
const char* CairoGraphicsDevice::calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    if (fontFace == nullptr) {
        QOR_LOG_WARNING("The argument fontFace is NULL. Unable to calculate text extents");
        return text;
    }
    cairo_t* cr = m_cairo;
    cairo_t* made = nullptr;
    if (cr == nullptr) {
        // The surface is kept for later calls, while the context on it is made and destroyed
        // within each call. Nothing is drawn on it, so its size does not limit the text that can
        // be measured.
        if (m_measureSurface == nullptr) {
            m_measureSurface = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
            // cairo reports a failed creation through the status of the surface it returns, not
            // through a null pointer. The member is cleared again so that the next call makes a
            // fresh attempt instead of using a surface in error.
            if (qor_lib_cairo_surface_status(m_measureSurface) != CAIRO_STATUS_SUCCESS) {
                qor_lib_cairo_surface_destroy(m_measureSurface);
                m_measureSurface = nullptr;
                QOR_LOG_WARNING("Unable to create cairo image surface. Unable to calculate text extents");
                return text;
            }
        }
        // made stays null when m_cairo is used, which is how the end of the function knows to
        // destroy just the temporary context.
        cr = made = qor_lib_cairo_create(m_measureSurface);
    }
    CairoFontFace* face = measuringFontFace(fontFace, __PRETTY_FUNCTION__, "calculate text extents");
    if (face != nullptr && selectCairoFontFace(cr, face)) {
        char* run = pathRunText(text, length, passwordCharacter);
        cairo_text_extents_t measured;
        qor_lib_cairo_text_extents(cr, run, &measured);
        // The extents are plain numbers by now, so the string is no longer needed.
        delete[] run;
        extents.xBearing = float(measured.x_bearing);
        extents.yBearing = float(measured.y_bearing);
        extents.width = float(measured.width);
        extents.height = float(measured.height);
        extents.xAdvance = float(measured.x_advance);
        extents.yAdvance = float(measured.y_advance);
    }
    if (made != nullptr) qor_lib_cairo_destroy(made);
    return face != nullptr ? text + length : text;
}

// ---- hit testing

bool_t CairoGraphicsDevice::pointInTextToRender(IDeviceFontFace* fontFace, const Vector2<float>& position,
                                                const char* text, size_t length, const char* passwordCharacter,
                                                const Vector2<float>& point, float lineHeight, uint32_t& index)
{
    if (fontFace == nullptr) {
        QOR_LOG_WARNING("The argument fontFace is NULL. Unable to get point in text to render");
        return 0;
    }
    CairoFontFace* face = measuringFontFace(fontFace, __PRETTY_FUNCTION__, "get point in text to render");
    // index is written on a hit and nowhere else, so it has to be ignored when the result is 0.
    if (face == nullptr) return 0;
    // Here the position is the top of the line, since the cells reach down from it by lineHeight;
    // for the recorded masks it is the baseline.
    Vector2<float> pen = position;
    const char* end = text + length;
    for (const char* s = text; s < end && *s != 0;) {
        if (*s == CARRIAGE_RETURN) {
            ++s;
            continue;
        }
        const UTF8Step shown = shownCharacter(s, end, passwordCharacter);
        const CairoGlyph* glyph = shown.m_character ? face->getGlyph(shown.m_code) : nullptr;
        // A character without a drawn glyph (a space) gets no cells and moves nothing here.
        if (glyph != nullptr && glyph->m_texture != nullptr) {
            // Splits the advance into two cells, one for placing the cursor before the character
            // and one for after it. With the pen at 10 and an advance of 9, half is 4.5 and both
            // cells are 5 wide: the left one starts at 10, the right one at 15. The right cell
            // then reaches 20 although the next pen is 19; the earlier character is tested first
            // and wins that overlap.
            const float half = glyph->m_advance.x * 0.5f;
            const float width = std::ceil(half);
            const Rect<float> left(std::trunc(pen.x), pen.y, width, lineHeight);
            const Rect<float> right(std::ceil(pen.x + half), pen.y, width, lineHeight);
            if (left.pointInRect(point)) {
                // A byte offset into text, not a count of characters.
                index = uint32_t(s - text);
                return 1;
            }
            if (right.pointInRect(point)) {
                // The offset of the next character, taken from the real text's bytes: a hit on the
                // right half of a leading two-byte character gives 2, even when a one-byte
                // password character is shown.
                index = uint32_t(s + shown.m_bytes - text);
                return 1;
            }
            pen.x += glyph->m_advance.x;
        }
        s += shown.m_bytes;
    }
    return 0;
}

} // namespace qor
