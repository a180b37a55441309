// The text half of qor::GraphicsContext: recording text commands, the font-face cache and used
// glyphs, laying the texts out when a 2D layer is closed, the rendering-barrier queue, and the text
// and image measurements.
//
// Every byte walk steps with the shared UTF-8 helpers, so a character never reaches past the text's
// length or its NUL; every conversion of a layout position to whole pixels goes through
// wholePixel / PixelCompare, so NaN or huge positions are never cast and fail the pointer tests.
#include "qor_context.h"

#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_valueControls.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qor {

namespace {

// A local copy of the helper, since the one in the context's other source has internal linkage.
void warn(const char* function, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "%s", message);
}

// Logged by the glyph walk and by the ellipsis cut. Both stop at the bad character and go on with
// what came before it.
const char* const INVALID_UTF8 = "Invalid utf-8 character, unable to proceed";

// The whole-pixel position of a coordinate (truncated toward zero, as the devices draw it). A
// non-finite value stays non-finite; no integer cast is involved.
float wholePixel(float value) { return std::trunc(value); }

// The integer a layout value stands for, when it is finite and inside the 32-bit range.
bool_t guardedInt(double value, int32_t& out)
{
    // NaN and infinities are refused first, and out is left untouched on each refusal. The range
    // is tested after truncation: 2147483647.9 becomes 2147483647 and passes, while 2147483648.0
    // fails.
    if (!std::isfinite(value)) return 0;
    double truncated = std::trunc(value);
    if (truncated < double(std::numeric_limits<int32_t>::min()) ||
        truncated > double(std::numeric_limits<int32_t>::max()))
        return 0;
    out = int32_t(truncated);
    return 1;
}

// int(a) <= int(b) of the layout's pointer tests; false when either side has no integer value.
bool_t pixelAtMost(double a, double b)
{
    // Both sides are truncated before comparing, so 10.9 is at most 10.2 here: both become 10.
    // This makes the tests agree with runs that are drawn at whole pixels.
    int32_t left = 0;
    int32_t right = 0;
    return guardedInt(a, left) && guardedInt(b, right) && left <= right;
}

// A count of whole lines (or pixels): 0 for a negative or non-finite value, saturated above.
uint32_t guardedCount(double value)
{
    // The negated form also catches NaN, for which the comparison is false. Positive infinity gets
    // past this line and is saturated by the next.
    if (!(value > 0.0)) return 0;
    // Converting a value beyond the 32-bit range would be undefined, so the largest count stands
    // in for it. An ordinary value is cut: 2.9 gives 2.
    if (value >= 4294967295.0) return 0xFFFFFFFFu;
    return uint32_t(value);
}

// Looks at one byte only; callers join "\r\n" into a single break. Bytes of multi-byte UTF-8
// characters are 0x80 or above and cannot match.
bool_t isLineBreak(char c) { return c == '\n' || c == '\r'; }

} // namespace

// The inverse of a transform, unless its determinant is exactly 0 (a collapsed element): then false
// and the inverse is not used.
bool_t invertRegularTransform(const Matrix3x3<float>& transform, Matrix3x3<float>& inverse)
{
    const float* m = transform.v;
    // Cofactor expansion of the 3x3 determinant. A matrix and its transpose share the determinant,
    // so the result does not depend on whether v is stored by rows or by columns.
    float determinant = m[0] * (m[4] * m[8] - m[7] * m[5]) - m[3] * (m[1] * m[8] - m[7] * m[2]) +
                        m[6] * (m[1] * m[5] - m[4] * m[2]);
    // Compared exactly, with no tolerance: a scale of 2 by 0 gives 0 and is refused, while a tiny
    // nonzero determinant is still inverted. On refusal the caller's inverse stays as it was.
    if (determinant == 0.0f) return 0;
    inverse = transform;
    inverse.inverse();
    return 1;
}

// ---- recording text commands

template <typename TextSource>
void GraphicsContext::recordText(const char* function, TextSource text, bool_t byReference,
                                 TextIndentationEnum indentation, const FontDescription& font, const TextPage& page,
                                 const Rect<float>& rect, float displayScaling, const Matrix3x3<float>* transform,
                                 IDeviceUniformBuffer* uniformBuffer, IDrawingAttribute* fill, IDrawingAttribute* stroke,
                                 IDrawingAttribute* cursor, IDrawingAttribute* selection,
                                 Draw2DTextFeedbackCallback feedbackCallback, IObject* feedbackObject,
                                 const String& feedbackPath, const PointerFeedbackQuery* query)
{
    // The caller's reference on feedbackObject passes to this call, so a refusal has to give it
    // back; otherwise the command adopts it below.
    if (!canRecord2D(function)) {
        if (feedbackObject != nullptr) feedbackObject->release();
        return;
    }
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    // Decided at compile time by the template argument. A pointer is shared through an added
    // reference, while a string reference is copied into a new String whose creation reference the
    // command takes over.
    if constexpr (std::is_pointer<TextSource>::value)
        command->m_text.set(text);
    else
        command->m_text.adopt(new String(text));
    command->m_indentation = indentation;
    command->m_font = font;
    // Only the command's copy is scaled, so a size of 12 with a scaling of 2 is laid out at 24.
    // Page margins and rect are taken as given.
    command->m_font.m_size *= displayScaling;
    command->m_page = page;
    command->m_rect = rect;
    // When both are supplied the uniform buffer wins and the matrix is not stored.
    if (uniformBuffer != nullptr)
        command->m_uniformBuffer.set(uniformBuffer);
    else if (transform != nullptr)
        command->m_transform = *transform;
    command->m_fill.takeFrom(fill);
    command->m_stroke.takeFrom(stroke);
    command->m_cursor.takeFrom(cursor);
    command->m_selection.takeFrom(selection);
    command->m_feedbackCallback = feedbackCallback;
    // A by-value text without a feedback object keeps no path either. With byReference a null
    // object is adopted harmlessly and the path is stored.
    if (byReference || feedbackObject != nullptr) {
        command->m_feedbackObject.adopt(feedbackObject);
        command->m_feedbackPath = feedbackPath;
    }
    // A private copy, because the query is read when the layer is closed and the caller's may be
    // gone by then.
    if (query != nullptr) command->m_pointerFeedbackQuery = new PointerFeedbackQuery(*query);

    // A null text is recorded as an empty one. Length is counted up to the first NUL.
    const String* laidOut = command->m_text.peek();
    const char* characters = laidOut != nullptr ? laidOut->m_data : "";
    size_t length = laidOut != nullptr ? std::strlen(characters) : 0;
    // The font, page, rect and transform passed are those inside the command and not the caller's,
    // so their addresses stay valid until the layer is closed. The command must not be replaced or
    // moved in between.
    DeviceDraw2DTextCommand* deviceCommand = m_device.peek()->cmdDraw2DText(
        currentCommandBuffer2D(), characters, length, indentation, &command->m_font, &command->m_page,
        &command->m_rect, &command->m_transform, command->m_uniformBuffer.peek(), fill, stroke, cursor, selection);
    if (deviceCommand == nullptr) {
        // Dropping the creation reference disposes of the command together with what it took over,
        // the feedback object included.
        warn(function, "Unable to create draw2D text command from device");
        command->release();
        return;
    }
    // The device answers with a reference for its caller (the buffer holds its own): it passes to the
    // composed command.
    command->m_deviceCommand = deviceCommand;
    // The layer's list needs its own reference, because the creation reference is dropped right
    // after. List order is the order in which texts are laid out.
    m_currentDraw2DRenderingLayer.peek()->getMutableComposedDrawCommands(0)->pushBack(command);
    command->release();
}

void GraphicsContext::cmdDraw2DText(const String& text, TextIndentationEnum indentation, const FontDescription& font,
                                    const TextPage& page, const Rect<float>& rect, float displayScaling,
                                    const Matrix3x3<float>* transform, IDeviceUniformBuffer* uniformBuffer,
                                    IDrawingAttribute* fill, IDrawingAttribute* stroke, IDrawingAttribute* cursor,
                                    IDrawingAttribute* selection, Draw2DTextFeedbackCallback feedbackCallback,
                                    IObject* feedbackObject, const String& feedbackPath,
                                    const PointerFeedbackQuery* query)
{
    // The template argument is spelled out because deduction would give String by value: one more
    // copy, on top of the one the command makes.
    recordText<const String&>(__PRETTY_FUNCTION__, text, 0, indentation, font, page, rect, displayScaling, transform,
                              uniformBuffer, fill, stroke, cursor, selection, feedbackCallback, feedbackObject,
                              feedbackPath, query);
}

// The string is kept, not copied: what it holds when the layer is closed is laid out.
void GraphicsContext::cmdDraw2DTextByRef(String* text, TextIndentationEnum indentation, const FontDescription& font,
                                         const TextPage& page, const Rect<float>& rect, float displayScaling,
                                         const Matrix3x3<float>* transform, IDeviceUniformBuffer* uniformBuffer,
                                         IDrawingAttribute* fill, IDrawingAttribute* stroke, IDrawingAttribute* cursor,
                                         IDrawingAttribute* selection, Draw2DTextFeedbackCallback feedbackCallback,
                                         IObject* feedbackObject, const String& feedbackPath,
                                         const PointerFeedbackQuery* query)
{
    // The pointer type selects the sharing branch. A null text is accepted here and skipped by
    // layOutText.
    recordText<String*>(__PRETTY_FUNCTION__, text, 1, indentation, font, page, rect, displayScaling, transform,
                        uniformBuffer, fill, stroke, cursor, selection, feedbackCallback, feedbackObject, feedbackPath,
                        query);
}

// ---- font faces and used glyphs

IDeviceFontFace* GraphicsContext::updateFontFaceForRendering(const String& text, const FontDescription& font,
                                                             HashMap<unsigned int, unsigned int>& usedGlyphs,
                                                             uint32_t passwordCode)
{
    const String& key = m_fontKeys.keyOf(font);
    // The map is created on first use; adopt takes over its creation reference.
    if (m_fontFaces.peek() == nullptr) {
        IHashMapOfObjects<String>* faces = qor_createObject<IHashMapOfObjects<String> >();
        QOR_ASSERT(faces != NULL);
        m_fontFaces.adopt(faces);
    }
    IHashMapOfObjects<String>* faces = m_fontFaces.peek();
    IDeviceFontFace* face = nullptr;
    HashMapOfObjectsIterator<String> found = faces->find(key);
    if (found != faces->end()) {
        face = interfaceCast<IDeviceFontFace*>(found->m_second);
        if (face == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "fontFace != NULL");
        // The mark lets the face survive the next sweep at frame end, so a face requested between
        // two frames is kept.
        face->setKeepAlive(1);
    } else {
        // On failure nothing has been put into the map, so the next request for this font tries
        // again.
        face = m_device.peek()->createDeviceFontFaceFromFontDescription(font);
        if (face == nullptr) {
            warn(__PRETTY_FUNCTION__, "Unable to create device font from description");
            return nullptr;
        }
        // The map keeps its own reference and the creation reference is given back below. The
        // returned face is therefore borrowed: the caller must not release it or keep it past a
        // sweep that may remove it.
        faces->pushBack(key, face, nullptr);
        face->setKeepAlive(1);
        face->release();
    }

    // Code points below 256 are entered once; the map keeps one entry per code point anyway.
    bool seen[256] = {};
    const char* walk = text.m_data != nullptr ? text.m_data : "";
    const char* end = walk + std::strlen(walk);
    while (walk < end) {
        // A length of 0 means that the byte cannot start a character. The glyphs collected so far
        // are still used, together with the fixed ones added below.
        if (String::getUTF8SequenceLength(static_cast<unsigned char>(*walk)) == 0) {
            warn(__PRETTY_FUNCTION__, INVALID_UTF8);
            break;
        }
        size_t span = String::getUTF8CharacterSpan(walk, end);
        unsigned int code = static_cast<unsigned int>(String::decodeUTF8Character(walk, span));
        walk += span;
        // The small table spares a map access for repeated Latin characters: in "aab" the second
        // 'a' goes no further than this test.
        if (code < 256) {
            if (seen[code]) continue;
            seen[code] = true;
        }
        usedGlyphs.pushBack(code, code, nullptr);
    }
    // Space and full stop are added even if the text has none: layOutText measures a space, and
    // the ellipsis layout draws "...".
    usedGlyphs.pushBack(32, 32, nullptr);
    usedGlyphs.pushBack(46, 46, nullptr);
    // Password text is drawn with this character, which usually does not occur in the text itself.
    if (passwordCode != NO_PASSWORD_CODE) usedGlyphs.pushBack(passwordCode, passwordCode, nullptr);
    // Called for a cached face too, since this text may contain characters that the face has not
    // been given yet.
    m_device.peek()->updateDeviceFontFaceUsedGlyphs(face, usedGlyphs);
    return face;
}

// ---- closing the 2D layer

void GraphicsContext::endDraw2DRenderingLayer()
{
    if (!canRecord2D(__PRETTY_FUNCTION__)) return;
    IDraw2DRenderingLayer* layer = m_currentDraw2DRenderingLayer.peek();
    IListOfObjects* commands = layer->getComposedDrawCommands();
    // Remembered now, because the list may be gone once the layer reference is cleared; it later
    // selects how the barrier queue is run.
    bool_t composed = commands != nullptr && !commands->isEmpty();
    if (composed) {
        for (ListOfObjectsIterator it = commands->begin(); it != commands->end(); ++it) {
            IObject* entry = *it;
            // Accepts the composed base class and classes derived from it; another kind of entry,
            // or null, breaks the list's invariant.
            if (entry == nullptr || !entry->findClassGUID(QOR_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID))
                qor_assertFailed(__PRETTY_FUNCTION__, "(*it)->findClassGUID(QOR_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID)");
            // Compares the exact class, so a class derived from the text command would count as
            // unsupported here.
            ComposedDraw2DTextCommand* text = entry->getClassGUID() == QOR_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID
                                                  ? interfaceCast<ComposedDraw2DTextCommand*>(entry)
                                                  : nullptr;
            if (text == nullptr) {
                qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", __PRETTY_FUNCTION__,
                             "Composed draw 2D command:" QOR_ADDRESS_FORMAT " with class name:%s is not supported",
                             qor_logAddress(entry), entry->getClassName().m_data);
                // An unsupported entry is passed over and the remaining ones are still laid out.
                continue;
            }
            // Has to precede endCommandBuffer2D, because the layout records its draw calls into
            // the buffer that is still open.
            layOutText(text, __PRETTY_FUNCTION__);
        }
    }
    m_device.peek()->endCommandBuffer2D(layer->getCommandBuffer(0));
    // Cleared before the barrier callbacks run, so they find no open 2D layer and may begin one.
    // The local layer pointer must not be used after this line.
    m_currentDraw2DRenderingLayer.clear();
    if (composed)
        runBarrierQueueDetached();
    else
        runBarrierQueueInPlace();
}

// Each entry's callback runs once (also with null data), then its payload is released.
namespace {
void runBarrierEntry(const RenderingBarrierQuery& query)
{
    // The queue's reference is held during the call, so the payload is alive in the callback. One
    // that wants to keep it must add a reference.
    if (query.m_callback != nullptr) query.m_callback(query.m_data);
    if (query.m_data != nullptr) query.m_data->release();
}
} // namespace

// Entries that the callbacks push wait for the next close.
void GraphicsContext::runBarrierQueueDetached()
{
    List<RenderingBarrierQuery> taken;
    // The swap leaves the member queue empty, so a callback that pushes an entry does not disturb
    // the list being walked.
    taken.swap(m_renderingBarrierQueries);
    for (List<RenderingBarrierQuery>::iterator it = taken.begin(); it != taken.end(); ++it) runBarrierEntry(*it);
}

// Entries that the callbacks append run in the same pass.
void GraphicsContext::runBarrierQueueInPlace()
{
    // A callback that queues another entry on each run keeps this loop going, since the test sees
    // what was just appended.
    while (!m_renderingBarrierQueries.isEmpty()) {
        // The entry is copied out and removed before it runs. Left at the front, it could run a
        // second time if the callback caused the queue to be run again.
        RenderingBarrierQuery query = m_renderingBarrierQueries.front();
        m_renderingBarrierQueries.popFront();
        runBarrierEntry(query);
    }
}

// ---- laying out one text

namespace {

// What the layout of one command works with.
struct TextLayoutState {
    // Filled once per command by layOutText and shared by both passes. Pointers are borrowed from
    // the command, the font cache and the device, so the state must not outlive the layout call.
    const char* m_function;  // the signature the layout's warnings carry
    IGraphicsDevice* m_device;
    IDeviceCommandBuffer2D* m_buffer;
    ComposedDraw2DTextCommand* m_command;
    IDeviceFontFace* m_face;
    // Chosen once, and followed by measuring and drawing alike, so that line widths match the runs
    // that are drawn.
    bool_t m_pathMode;
    const char* m_text;
    size_t m_length;
    // Null unless the page is a PASSWORD page with a non-empty display character.
    const char* m_passwordCharacter;
    const TextPage* m_page;
    bool_t m_multiline;
    float m_spaceAdvance;
    float m_lineHeight;
    float m_ascent;
    float m_ascender;
    float m_descent;  // |descender|
    float m_maxAdvance;
    // The command's rect less the page margins; its width or height can come out negative.
    Rect<float> m_textRect;
    // Whole lines, rounded up: a height of 70 with lines of 28 gives 3 lines, or 84.
    float m_visibleHeight;
    bool_t m_hasQuery;
    // Lies in the same coordinates as m_textRect and has a meaning only while m_hasQuery is set.
    Vector2<float> m_point;
    Draw2DTextFeedback m_feedback;
    // Cursor and selection pointers, formed only for offsets inside the text.
    const char* m_cursor;
    // Both null when either offset lies past the text; being equal, they then count as an empty
    // selection.
    const char* m_selectionStart;
    const char* m_selectionEnd;

    // Answers where measuring stopped, which breakLine uses to split a word too long for its line.
    // Callers pass a maxWidth of 0 where no limit is wanted.
    const char* measure(const char* text, size_t length, const char* passwordCharacter, float maxWidth,
                        TextExtents& extents) const
    {
        return m_pathMode ? m_device->calculateTextExtentsPathRendering(m_face, text, length, passwordCharacter,
                                                                        maxWidth, extents)
                          : m_device->calculateTextExtentsBitmapRendering(m_face, text, length, passwordCharacter,
                                                                          maxWidth, extents);
    }
    // Gives the pen advance and not the inked width, so word advances can be added up along a
    // line.
    float advanceOf(size_t from, size_t to) const
    {
        TextExtents extents;
        measure(m_text + from, to - from, m_passwordCharacter, 0.0f, extents);
        return extents.xAdvance;
    }
    // A plain run of the ellipsis layout: no password, cursor, selection or pointer.
    void drawPlain(float x, float y, const char* text, size_t length) const
    {
        // Position is cut to whole pixels here, so callers can pass fractional coordinates.
        Vector2<float> position(wholePixel(x), wholePixel(y));
        DeviceDraw2DTextCommand* deviceCommand = m_command->m_deviceCommand;
        if (m_pathMode)
            m_device->cmdDraw2DTextPathRendering(m_buffer, deviceCommand, position, m_textRect, text, length, nullptr,
                                                 nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, 0.0f, 0.0f);
        else
            m_device->cmdDraw2DTextBitmapRendering(m_buffer, deviceCommand, position, m_textRect, text, length,
                                                   nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, 0.0f, 0.0f);
    }
    // Answers NUL at and beyond the end, which lets the scanning loops look one byte ahead without
    // a length test.
    char byteAt(size_t offset) const { return offset < m_length ? m_text[offset] : '\0'; }
    // The offset must lie inside the text. The loops ensure this by asking isDelimiter first,
    // which holds at the end.
    size_t spanAt(size_t offset) const { return String::getUTF8CharacterSpan(m_text + offset, m_text + m_length); }
    // A space, the NUL or end, or (MULTILINE) a line break.
    bool_t isDelimiter(size_t offset) const
    {
        // On pages that are not MULTILINE a line break is an ordinary character of its run.
        char c = byteAt(offset);
        return c == '\0' || c == ' ' || (m_multiline && isLineBreak(c));
    }
    float baselineOf(int32_t vPlacement) const
    {
        // Top, bottom, middle, or the bare top edge for other values. With y 10, height 100,
        // ascender 16 and descent 4 (ascent 20), the results are 30, 106, 68 and 10.
        switch (vPlacement) {
        case 0:
            return m_textRect.y + m_ascent;
        case 1:
            return m_textRect.y + m_textRect.height - m_descent;
        case 2:
            return m_textRect.y + 0.5f * m_textRect.height + 0.5f * m_ascender;
        default:
            return m_textRect.y;
        }
    }
};

// How one line ends (pass 1).
struct BrokenLine {
    // Where the next line starts. It lies behind a line break, or at the first byte that was
    // wrapped to the next line.
    size_t m_end;
    float m_width;
    // Spaces that JUSTIFIED may widen. Filled only when a whole word moves to the next line, so
    // lines ended by a break or by the text's end are not stretched.
    uint32_t m_gaps;
    // Ends the loop over lines: the text is used up, or the line limit is reached.
    bool_t m_textEnds;
};

// With 200 available and a width of 80, CENTER gives 60 and RIGHT gives 120. Text wider than the
// space gives a negative shift.
float horizontalShift(TextIndentationEnum indentation, float available, float width)
{
    if (indentation == TextIndentationEnum::CENTER) return 0.5f * available - 0.5f * width;
    if (indentation == TextIndentationEnum::RIGHT) return available - width;
    return 0.0f;
}

// One line, the ellipsis cut when the text is wider than the rect.
void layOutEllipsis(TextLayoutState& state)
{
    TextExtents whole;
    state.measure(state.m_text, state.m_length, state.m_passwordCharacter, 0.0f, whole);
    float y = state.baselineOf(state.m_page->m_vPlacement);
    TextIndentationEnum indentation = state.m_command->m_indentation;
    // Text that fits is drawn untouched, without the walk over single characters.
    if (whole.width <= state.m_textRect.width) {
        float x = state.m_textRect.x + horizontalShift(indentation, state.m_textRect.width, whole.width);
        state.drawPlain(x, y, state.m_text, state.m_length);
        return;
    }
    TextExtents dots;
    state.measure("...", 3, nullptr, 0.0f, dots);
    // Space kept free for the dots while characters are being added.
    float reserve = dots.width + dots.xBearing;
    float accumulated = whole.xBearing;
    size_t kept = 0;
    while (kept < state.m_length && state.m_text[kept] != '\0') {
        size_t sequence = String::getUTF8SequenceLength(static_cast<unsigned char>(state.m_text[kept]));
        size_t span = state.spanAt(kept);
        // Catches a byte that cannot start a character as well as a character cut short by the end
        // of the text.
        if (sequence == 0 || span < sequence) {
            warn(state.m_function, INVALID_UTF8);
            break;
        }
        // Room for the longest UTF-8 character, four bytes, and a NUL.
        char character[5] = {};
        std::memcpy(character, state.m_text + kept, span);
        TextExtents extents;
        state.measure(character, span, nullptr, 0.0f, extents);
        // Tests the inked width but adds up advances. With a rect of 50, a reserve of 12, a start
        // of 1 and characters of width 8 and advance 9, the sums are 21, 30, 39, 48 and 57, so
        // four characters stay. If the first one does not fit, only the dots are drawn.
        if (accumulated + extents.width + reserve > state.m_textRect.width) break;
        accumulated += extents.xAdvance;
        kept += span;
    }
    String shortened;
    shortened.assignUTF8SubString(state.m_text, kept);
    shortened.pushBackUTF8String("...");
    TextExtents cut;
    // The shortened text is measured as one string, so alignment follows its real width and not
    // the running sum.
    state.measure(shortened.m_data, kept + 3, nullptr, 0.0f, cut);
    float x = state.m_textRect.x + horizontalShift(indentation, state.m_textRect.width, cut.width);
    state.drawPlain(x, y, shortened.m_data, kept + 3);
}

// The widest line of the whole text, for CENTER and RIGHT without wrapping.
float widestLine(const TextLayoutState& state)
{
    float widest = 0.0f;
    float width = 0.0f;
    size_t wordStart = 0;
    // Walks word by word and adds advances. With characters of 10 and a space of 5, "ab c\nd" on a
    // MULTILINE page gives 35 and 10, so the answer is 35. Spaces at the end of a line count here.
    for (size_t offset = 0;;) {
        if (!state.isDelimiter(offset)) {
            offset += state.spanAt(offset);
            continue;
        }
        if (offset > wordStart) width += state.advanceOf(wordStart, offset);
        char c = state.byteAt(offset);
        if (c == ' ') {
            width += state.m_spaceAdvance;
        } else if (c != '\0') {
            widest = std::max(widest, width);
            width = 0.0f;
            // Steps over the first byte of the pair, so "\r\n" does not produce an empty line.
            if (c == '\r' && state.byteAt(offset + 1) == '\n') ++offset;
        }
        if (c == '\0') break;
        wordStart = ++offset;
    }
    return std::max(widest, width);
}

// Pass 1: walks word by word from lineStart, adding advances until the width, a line break or the
// text's end closes the line. It draws nothing; the state is used for measuring and for the count
// of lines finished so far.
BrokenLine breakLine(TextLayoutState& state, size_t lineStart)
{
    const TextPage& page = *state.m_page;
    // A limit of 0 is treated as 1. It is consulted only where a line is wrapped because of its
    // width.
    const uint32_t maxLines = std::max<uint32_t>(page.m_marginMaxNewlines, 1);
    BrokenLine line{lineStart, 0.0f, 0, 0};
    uint32_t words = 0;
    size_t wordStart = lineStart;
    for (size_t offset = lineStart;;) {
        if (!state.isDelimiter(offset)) {
            offset += state.spanAt(offset);
            continue;
        }
        if (offset > wordStart) {
            // Only a line's first word gets a width limit, since only that word may be split.
            // Later words are measured whole and move to the next line if they do not fit.
            float maxWidth = page.m_marginNewline && words == 0 ? state.m_textRect.width - line.m_width : 0.0f;
            TextExtents word;
            size_t stop = size_t(state.measure(state.m_text + wordStart, offset - wordStart, state.m_passwordCharacter,
                                               maxWidth, word) -
                                 state.m_text);
            if (stop <= wordStart) {
                // Nothing measured: the text ends with this line.
                line.m_end = offset;
                line.m_textEnds = 1;
                return line;
            }
            if (page.m_marginNewline && (line.m_width + word.width > state.m_textRect.width || stop < offset)) {
                // Wraps before the word just measured. With a rect of 100, words of 30 and spaces
                // of 10, the third word would reach 110: the width of 80 loses its trailing space
                // and becomes 70, and the two spaces passed leave one gap between the words kept.
                if (words > 0) {
                    line.m_end = wordStart;
                    line.m_width -= state.m_spaceAdvance;
                    line.m_gaps = words - 1;
                    // m_totalLines counts the lines before this one: with a limit of 3 and two
                    // lines done, 2 + 1 reaches it and the text stops here.
                    line.m_textEnds = state.m_feedback.m_totalLines + 1 >= maxLines;
                } else {
                    // A single word wider than the rect is split where measuring stopped, and its
                    // rest starts the next line.
                    line.m_end = std::min(stop, offset);
                    line.m_width += word.xAdvance;
                    line.m_textEnds = state.byteAt(line.m_end) == '\0' || state.m_feedback.m_totalLines + 1 >= maxLines;
                }
                return line;
            }
            line.m_width += word.xAdvance;
        }
        char c = state.byteAt(offset);
        if (c == ' ') {
            line.m_width += state.m_spaceAdvance;
            // Counts spaces passed and not words, which is why the first word of a line is
            // recognized by 0.
            ++words;
            wordStart = ++offset;
            continue;
        }
        if (c == '\0') {
            line.m_end = offset;
            line.m_textEnds = 1;
            return line;
        }
        // A line break; "\r\n" is one.
        line.m_end = offset + (c == '\r' && state.byteAt(offset + 1) == '\n' ? 2 : 1);
        // m_textEnds stays 0, so a text ending in a line break gets one more, empty line: "a\n"
        // has two.
        return line;
    }
}

// Pass 2: the runs, cursor, selection and pointer of one line at baseline y; answers the pen's x
// where the walk stopped.
float drawLine(TextLayoutState& state, size_t lineStart, const BrokenLine& line, float penX, float gap, float y,
              bool_t renderEnabled)
{
    const TextPage& page = *state.m_page;
    ComposedDraw2DTextCommand& command = *state.m_command;
    Draw2DTextFeedback& feedback = state.m_feedback;
    const Vector2<float>& P = state.m_point;
    // Line top for the pointer tests, unrounded, while drawing uses the whole-pixel baseline. With
    // a baseline of 100.6 and an ascent of 20, lineTop is 80.6, pixelY is 100 and cursorTop is 77.
    const float lineTop = y - state.m_ascent;
    const float pixelY = wholePixel(y);
    const float cursorTop = pixelY - 1.15f * state.m_ascent;
    bool_t selectionFound = 0;
    // The bounds start crossed, the minimum at the right edge and the maximum at the left, so the
    // first selected position replaces both when it lies inside the rect.
    float selectionMinX = state.m_textRect.x + state.m_textRect.width;
    float selectionMaxX = state.m_textRect.x;
    // Whether the pointer's height belongs to this line. The last line also takes positions below
    // it, within the visible height.
    const bool_t window = state.m_hasQuery && P.y >= lineTop &&
                          (P.y <= lineTop + state.m_lineHeight || line.m_textEnds) &&
                          state.m_textRect.y - state.m_lineHeight <= P.y &&
                          P.y <= state.m_textRect.y + state.m_visibleHeight;
    auto pointAt = [&](size_t offset) { feedback.m_pointerOnCharInBytes = uint32_t(offset); };

    if (state.m_hasQuery) {
        feedback.m_pointerFeedback = 1;
        // Left of the pen, the pointer means the start of the line. The second test covers text
        // scrolled to the left, where the pen starts outside the rect. Hits found later in the
        // line overwrite this one.
        if (window && (pixelAtMost(P.x, penX) ||
                       (!state.isDelimiter(lineStart) && pixelAtMost(P.x, state.m_textRect.x))))
            pointAt(lineStart);
    }
    size_t runStart = lineStart;
    for (size_t offset = lineStart;;) {
        // The bound at m_end matters for a split word, whose line ends without a delimiter.
        if (offset < line.m_end && !state.isDelimiter(offset)) {
            offset += state.spanAt(offset);
            continue;
        }
        const size_t boundary = offset;
        if (boundary > runStart) {
            TextExtents run;
            // Measured even when rendering is off, because penX must stay right for the cursor,
            // selection and pointer tests below.
            state.measure(state.m_text + runStart, boundary - runStart, state.m_passwordCharacter, 0.0f, run);
            if (renderEnabled) {
                bool_t cursorFound = 0;
                Vector2<float> position(wholePixel(penX), pixelY);
                auto draw = state.m_pathMode ? &IGraphicsDevice::cmdDraw2DTextPathRendering
                                             : &IGraphicsDevice::cmdDraw2DTextBitmapRendering;
                (state.m_device->*draw)(state.m_buffer, command.m_deviceCommand, position, state.m_textRect,
                                        state.m_text + runStart, boundary - runStart, state.m_passwordCharacter,
                                        state.m_cursor, page.m_drawCursor, page.m_enableCursor, &cursorFound,
                                        &feedback.m_cursorXPositionInRelativeCoords, page.m_enableSelection,
                                        state.m_selectionStart, state.m_selectionEnd, &selectionMinX, &selectionMaxX,
                                        &selectionFound, cursorTop, state.m_lineHeight);
                // Used for bitmap text only. The right edge is rounded up so that a partly covered
                // last pixel still counts as part of the run.
                if (!state.m_pathMode && window && pixelAtMost(penX, P.x) &&
                    pixelAtMost(P.x, std::ceil(penX + run.xAdvance))) {
                    uint32_t index = 0;
                    if (state.m_device->pointInTextToRender(
                            state.m_face, Vector2<float>(wholePixel(penX), pixelY - state.m_ascent),
                            state.m_text + runStart, boundary - runStart, state.m_passwordCharacter, P,
                            state.m_visibleHeight, index))
                        pointAt(runStart + index);
                }
                // The device found the cursor inside the run and has already stored its x. Here y
                // is set to the middle of the line, and the line index is m_totalLines, which is
                // raised only after the line is drawn.
                if (cursorFound) {
                    feedback.m_cursorFeedback = 1;
                    feedback.m_cursorYPositionInRelativeCoords = pixelY - state.m_ascent + 0.5f * state.m_lineHeight;
                    feedback.m_cursorYPositionInLines = feedback.m_totalLines;
                }
            }
            penX += run.xAdvance;
        }
        const char c = state.byteAt(boundary);
        const bool_t lineBreak = state.m_multiline && boundary < line.m_end && isLineBreak(c);
        // Handles a cursor that stands at a boundary: before a space or break, or at the end. An
        // offset past the text left m_cursor null, which equals no boundary.
        if (page.m_enableCursor && command.m_cursor.m_material.peek() != nullptr &&
            state.m_cursor == state.m_text + boundary) {
            state.m_device->cmdDraw2DTextInsertCursor(state.m_buffer, command.m_deviceCommand,
                                                      Vector2<float>(wholePixel(penX), pixelY), state.m_textRect,
                                                      page.m_drawCursor, cursorTop, state.m_lineHeight);
            feedback.m_cursorFeedback = 1;
            feedback.m_cursorXPositionInRelativeCoords = wholePixel(penX);
            feedback.m_cursorYPositionInRelativeCoords = pixelY - state.m_ascent + 0.5f * state.m_lineHeight;
            feedback.m_cursorYPositionInLines = feedback.m_totalLines;
        }
        // Both ends are inclusive, so a selection that starts or stops at a boundary takes that
        // boundary's x. Ends inside a run are reported by the device's draw call through the same
        // bounds.
        if (page.m_enableSelection && command.m_selection.m_material.peek() != nullptr &&
            state.m_selectionStart != state.m_selectionEnd && state.m_selectionStart <= state.m_text + boundary &&
            state.m_text + boundary <= state.m_selectionEnd) {
            selectionFound = 1;
            float x = wholePixel(penX);
            selectionMinX = std::min(selectionMinX, x);
            selectionMaxX = std::max(selectionMaxX, x);
            // A line break has no width of its own, so a selected one is shown one gap wide.
            if (lineBreak) selectionMaxX = std::max(selectionMaxX, x + gap);
        }
        // To the right of a line break the pointer means the break itself, so the position stays
        // on this line.
        if (window && lineBreak && pixelAtMost(penX, P.x)) pointAt(boundary);
        if (window && c == ' ' && boundary < line.m_end && P.y >= lineTop) {
            // The space is halved: with the pen at 100 and a gap of 10, x 103 means the position
            // before the space and x 107 the one after it. The halves share x 105, where the first
            // test wins.
            if (pixelAtMost(penX, P.x) && pixelAtMost(P.x, std::ceil(penX + 0.5f * gap)))
                pointAt(boundary);
            else if (pixelAtMost(penX + 0.5f * gap, P.x) && pixelAtMost(P.x, std::ceil(penX + gap)))
                pointAt(boundary + 1);
        }
        if (boundary >= line.m_end || c == '\0') break;
        penX += gap;
        // Steps over one delimiter, or over both bytes of "\r\n", and starts the next run behind
        // it.
        offset = boundary + (c == '\r' && state.m_multiline && state.byteAt(boundary + 1) == '\n' ? 2 : 1);
        runStart = offset;
    }
    // One rectangle per line, from the smallest to the largest x collected, and only after all
    // runs were visited.
    if (selectionFound)
        state.m_device->cmdDraw2DTextInsertSelectionRect(
            state.m_buffer, command.m_deviceCommand,
            Rect<float>(selectionMinX, cursorTop, selectionMaxX - selectionMinX, state.m_lineHeight));
    return penX;
}

} // namespace

void GraphicsContext::layOutText(ComposedDraw2DTextCommand* command, const char* function)
{
    const String* text = command->m_text.peek();
    // Commands without text end here, before any font is requested, and their feedback callback
    // does not run.
    if (text == nullptr) return;
    // With neither a fill nor a stroke material nothing is laid out, and there is no feedback
    // either.
    if (command->m_fill.m_material.peek() == nullptr && command->m_stroke.m_material.peek() == nullptr) return;
    const TextPage& page = command->m_page;

    TextLayoutState state;
    state.m_function = function;
    state.m_device = m_device.peek();
    state.m_buffer = currentCommandBuffer2D();
    state.m_command = command;
    state.m_page = &page;
    state.m_text = text->m_data != nullptr ? text->m_data : "";
    state.m_length = std::strlen(state.m_text);
    state.m_multiline = page.m_pageType == TextPageTypeEnum::MULTILINE;
    uint32_t passwordCode = NO_PASSWORD_CODE;
    state.m_passwordCharacter = nullptr;
    const String& password = page.m_passwordDisplayCharacter;
    if (page.m_pageType == TextPageTypeEnum::PASSWORD && password.m_data != nullptr && password.m_data[0] != '\0') {
        state.m_passwordCharacter = password.m_data;
        // The code point is needed only for the glyph list, while the device gets the string
        // itself. Only its first character is decoded: the three bytes E2 80 A2 give 8226.
        const char* passwordEnd = password.m_data + std::strlen(password.m_data);
        passwordCode = uint32_t(String::decodeUTF8Character(
            password.m_data, String::getUTF8CharacterSpan(password.m_data, passwordEnd)));
    }
    HashMap<unsigned int, unsigned int> usedGlyphs;
    state.m_face = updateFontFaceForRendering(*text, command->m_font, usedGlyphs, passwordCode);
    if (state.m_face == nullptr) return;
    // Comes ahead of the draw calls, once the face and the glyphs of this text are known.
    m_device.peek()->cmdDraw2DTextPrepareResources(state.m_buffer, command->m_deviceCommand, state.m_face, usedGlyphs);
    // Path rendering needs both a stroke material and the device's capability; other text goes
    // through the bitmap calls.
    state.m_pathMode = command->m_stroke.m_material.peek() != nullptr && hasCapability(CAPABILITY_PATH_TEXT);
    state.m_spaceAdvance = 0.0f;
    if (passwordCode == NO_PASSWORD_CODE) {
        TextExtents space;
        state.measure(" ", 1, nullptr, 0.0f, space);
        state.m_spaceAdvance = space.xAdvance;
    }

    const FontSizeMetrics& metrics = state.m_face->getSizeMetrics();
    state.m_ascender = metrics.m_ascender;
    // The absolute value makes the sums below independent of the sign of the font's descender.
    state.m_descent = std::fabs(metrics.m_descender);
    state.m_maxAdvance = metrics.m_maxAdvance;
    // An ascender of 16 and a descender of -4 give (16 + 8) * 1.15 = 27.6, rounded up to a line
    // height of 28; the ascent below becomes 20.
    float scaled = (state.m_ascender + 2.0f * state.m_descent) * 1.15f;
    state.m_lineHeight = std::ceil(scaled);
    // Unchecked font metrics (a size-0 font) must not reach the line counts.
    if (!(state.m_lineHeight >= 1.0f) || !std::isfinite(state.m_lineHeight)) {
        // The negated comparison also catches a NaN height. The command ends here without its
        // feedback callback.
        warn(function, "Font line height is below 1 pixel, unable to lay out text");
        usedGlyphs.clear();
        return;
    }
    state.m_ascent = state.m_ascender + state.m_descent;

    const Rect<float>& rect = command->m_rect;
    // Left and top margins move the origin, and the size shrinks by the margins of both sides.
    state.m_textRect = Rect<float>(rect.x + float(page.m_marginLeft), rect.y + float(page.m_marginTop),
                                   rect.width - (float(page.m_marginLeft) + float(page.m_marginRight)),
                                   rect.height - (float(page.m_marginTop) + float(page.m_marginBottom)));
    const Rect<float>& textRect = state.m_textRect;
    Draw2DTextFeedback& feedback = state.m_feedback;
    feedback.m_solvedRect = textRect;
    feedback.m_solvedTransform = command->m_transform;
    // Counts lines that fit completely, while the next line also counts a partly visible one: 70 /
    // 28 gives 2 here and 3 there.
    feedback.m_screenLines = guardedCount(std::trunc(textRect.height / state.m_lineHeight));
    float visibleLines = textRect.height > 0.0f ? std::ceil(textRect.height / state.m_lineHeight) : 0.0f;
    state.m_visibleHeight = state.m_lineHeight * visibleLines;

    // Offsets of the page past the text (a shortened text) match nothing.
    state.m_cursor = page.m_cursorPositionInBytes <= state.m_length ? state.m_text + page.m_cursorPositionInBytes : nullptr;
    // An offset equal to the length is valid and means the position after the last character. If
    // one end is outside, the whole selection is dropped.
    bool_t selectionInside = page.m_textSelectionStartPositionInBytes <= state.m_length &&
                             page.m_textSelectionEndPositionInBytes <= state.m_length;
    state.m_selectionStart = selectionInside ? state.m_text + page.m_textSelectionStartPositionInBytes : nullptr;
    state.m_selectionEnd = selectionInside ? state.m_text + page.m_textSelectionEndPositionInBytes : nullptr;

    const PointerFeedbackQuery* query = command->m_pointerFeedbackQuery;
    state.m_hasQuery = 0;
    if (query != nullptr) {
        // Line offsets move the point by whole lines: 1 with a line height of 28 moves it 28 down.
        float lineShift = float(query->m_lineOffset) * state.m_lineHeight;
        if (query->m_screenCoordinates) {
            Matrix3x3<float> inverse;
            // A collapsed transform has no inverse: the query matches nothing.
            if (invertRegularTransform(command->m_transform, inverse)) {
                // The screen position is carried back through the inverse and divided by its third
                // coordinate, which brings it into the space where the runs are placed.
                Vector3<float> mapped = inverse * Vector3<float>(query->m_position.x, query->m_position.y, 1.0f);
                state.m_point = Vector2<float>(mapped.x / mapped.z, mapped.y / mapped.z + lineShift);
                state.m_hasQuery = 1;
            }
        } else {
            // A relative position counts from the start of the unscrolled text, so the scroll is
            // taken off: x 40 with a rect at 10 and a skip of 15 becomes 35. Vertical scroll is
            // given in lines.
            state.m_point = Vector2<float>(
                query->m_position.x + textRect.x - float(page.m_skipPosition.x),
                query->m_position.y + textRect.y - float(page.m_skipPosition.y) * state.m_lineHeight + lineShift);
            state.m_hasQuery = 1;
        }
    }

    // Leaves before the line loop and the feedback step, so ELLIPSIS pages report neither cursor
    // nor pointer.
    if (page.m_pageType == TextPageTypeEnum::ELLIPSIS) {
        layOutEllipsis(state);
        usedGlyphs.clear();
        return;
    }

    // Vertical start and scrolling.
    float baseline = state.baselineOf(page.m_vPlacement);
    uint32_t skipLines = 0;
    // Scrolling keeps one line above the start, so that it can show partly. A skip of 3 moves the
    // baseline up one line and passes over two lines: the third is placed above the normal start
    // and the fourth exactly at it.
    if (page.m_skipPosition.y > 0) {
        baseline -= state.m_lineHeight;
        skipLines = page.m_skipPosition.y - 1;
    }
    bool_t renderEnabled = baseline + state.m_lineHeight > textRect.y;
    const TextIndentationEnum indentation = command->m_indentation;
    float widest = 0.0f;
    if ((indentation == TextIndentationEnum::CENTER || indentation == TextIndentationEnum::RIGHT) &&
        !page.m_marginNewline)
        widest = widestLine(state);
    // Lets CENTER and RIGHT align within the widest line when it exceeds the rect. With a rect of
    // 100 and a widest line of 140, the overflow is 40: centered, the widest line starts at the
    // left edge and a line of 60 starts at 40.
    const float overflow = std::max(0.0f, widest - textRect.width);
    const float skipX = float(page.m_skipPosition.x);

    size_t lineStart = 0;
    float penX = textRect.x;
    size_t reached = 0;
    for (;;) {
        // Each line is first measured to its end and then drawn, because its start position and
        // gap depend on its complete width.
        BrokenLine line = breakLine(state, lineStart);
        if (line.m_end <= lineStart && !line.m_textEnds) line.m_textEnds = 1;  // no progress: stop
        int32_t lineWidth = 0;
        // Adds the font's largest advance as slack. Lines that are scrolled past count too; a
        // width without an integer value is left out.
        if (guardedInt(line.m_width + state.m_maxAdvance, lineWidth))
            feedback.m_maxTextWidth = std::max(feedback.m_maxTextWidth, uint32_t(lineWidth));
        float gap = state.m_spaceAdvance;
        switch (indentation) {
        case TextIndentationEnum::LEFT:
            penX = textRect.x - skipX;
            break;
        case TextIndentationEnum::CENTER:
            penX = textRect.x + 0.5f * ((textRect.width - line.m_width) + overflow) - skipX;
            break;
        case TextIndentationEnum::RIGHT:
            penX = textRect.x + (textRect.width - line.m_width) + overflow - skipX;
            break;
        case TextIndentationEnum::JUSTIFIED:
            penX = textRect.x - skipX;
            // The average space is widened to fill the rect: a width of 70 with one gap, a space
            // of 10 and a rect of 100 gives (100 - 70 + 10) / 1 = 40, and two words of 30 then end
            // exactly at 100.
            if (line.m_gaps > 0 && page.m_marginNewline)
                gap = (textRect.width - line.m_width + float(line.m_gaps) * state.m_spaceAdvance) / float(line.m_gaps);
            break;
        default:
            penX = textRect.x;
            break;
        }
        // Lines scrolled past are counted but not drawn, and they do not move the baseline.
        if (feedback.m_totalLines < skipLines) {
            ++feedback.m_totalLines;
        } else {
            penX = drawLine(state, lineStart, line, penX, gap, baseline, renderEnabled);
            baseline += state.m_lineHeight;
            ++feedback.m_totalLines;
            // Once off, rendering stays off. Later lines still pass through drawLine, so the line
            // count, cursor and pointer cover the whole text.
            if (renderEnabled) renderEnabled = baseline - 2.0f * state.m_lineHeight <= textRect.height;
        }
        reached = line.m_end;
        if (line.m_textEnds) break;
        lineStart = line.m_end;
    }

    const Vector2<float>& P = state.m_point;
    // The baseline is already one line too far, so both terms are subtracted to find the last
    // line's top: 128 - 20 - 28 = 80. A pointer to the right of the last pen position, at or below
    // that top, means the end of the text reached.
    if (state.m_hasQuery && pixelAtMost(penX, P.x) && P.y >= baseline - state.m_ascent - state.m_lineHeight) {
        feedback.m_pointerFeedback = 1;
        feedback.m_pointerOnCharInBytes = uint32_t(reached);
    }
    if (feedback.m_cursorFeedback) {
        float cursorX = feedback.m_cursorXPositionInRelativeCoords;
        float cursorY = feedback.m_cursorYPositionInRelativeCoords;
        // Screen coordinates are computed first, while the cursor position is still in the space
        // of the transform; after that the relative values are rebased to the text rect.
        Vector3<float> screen = command->m_transform * Vector3<float>(cursorX, cursorY, 1.0f);
        feedback.m_cursorXPositionInScreenCoords = screen.x / screen.z;
        feedback.m_cursorYPositionInScreenCoords = screen.y / screen.z;
        feedback.m_cursorXPositionInRelativeCoords -= textRect.x;
        feedback.m_cursorYPositionInRelativeCoords =
            cursorY - textRect.y + float(page.m_skipPosition.y) * state.m_lineHeight;
    }
    if (command->m_feedbackCallback != nullptr) {
        // With wrapping, the reported width is the rect's own in whole pixels, or 0 if it has no
        // integer value.
        int32_t pixels = 0;
        if (page.m_marginNewline)
            feedback.m_maxTextWidth = guardedInt(textRect.width, pixels) ? uint32_t(pixels) : 0;
        else if (guardedInt(textRect.x, pixels))
            feedback.m_maxTextWidth -= uint32_t(pixels);
        // Runs while the layer is still current and its command list is being walked. The object
        // is lent for the call; the command keeps its reference.
        command->m_feedbackCallback(command->m_feedbackObject.peek(), command->m_feedbackPath, feedback);
    }
    usedGlyphs.clear();
}

// ---- measurements

bool_t GraphicsContext::calculateTextExtents(const String& text, const FontDescription& font, Rect<float>& rect,
                                             Vector2<float>& advance)
{
    if (!isReady(__PRETTY_FUNCTION__) ||
        !isOutsideFrame(__PRETTY_FUNCTION__, "Unable to calculate text extents during frame rendering"))
        return 0;
    HashMap<unsigned int, unsigned int> usedGlyphs;
    // Goes through the same cache as the layout, so measuring marks the face as used. No password
    // character is involved.
    IDeviceFontFace* face = updateFontFaceForRendering(text, font, usedGlyphs, NO_PASSWORD_CODE);
    if (face == nullptr) {
        warn(__PRETTY_FUNCTION__, "Font face is not available for rendering, unable to calculate text extents");
        return 0;
    }
    const char* characters = text.m_data != nullptr ? text.m_data : "";
    size_t length = std::strlen(characters);
    TextExtents extents;
    // No stroke is known here, so the capability alone picks path measuring, with bitmap measuring
    // as the second choice.
    if (hasCapability(CAPABILITY_PATH_TEXT))
        m_device.peek()->calculateTextExtentsPathRendering(face, characters, length, nullptr, 0.0f, extents);
    else if (hasCapability(CAPABILITY_BITMAP_TEXT))
        m_device.peek()->calculateTextExtentsBitmapRendering(face, characters, length, nullptr, 0.0f, extents);
    else {
        warn(__PRETTY_FUNCTION__, "Text not supported. Unable to calculate text extents");
        return 0;
    }
    const FontSizeMetrics& metrics = face->getSizeMetrics();
    float lineHeight = (metrics.m_ascender + 2.0f * std::fabs(metrics.m_descender)) * 1.15f;
    // The height is that of a line and not of the ink, and it is cut where the layout rounds up:
    // 27.6 gives 27 here and 28 there.
    rect = Rect<float>(extents.xBearing, extents.yBearing, extents.width, std::trunc(lineHeight));
    advance = Vector2<float>(extents.xAdvance, extents.yAdvance);
    return 1;
}

// The size of the image an attribute's material shows: the first image-texture node whose texture
// is resolved, or its atlas entry. Anything not yet resolved marks the answer pending.
bool_t GraphicsContext::calculateImageExtents(IDrawingAttribute* attribute, RectSize<float>& size, bool_t* pending)
{
    // Tests the flag directly, because only attribute, material and image objects are read and no
    // device is needed.
    if (!m_initialized) {
        warn(__PRETTY_FUNCTION__, "This graphics context has not been initialized yet");
        return 0;
    }
    if (!isOutsideFrame(__PRETTY_FUNCTION__, "Unable to calculate image extents during frame rendering")) return 0;
    // Counts as success and leaves size and pending untouched, so the caller must have set both
    // beforehand. Nothing below resets pending to 0 either.
    if (attribute == nullptr) return 1;
    const GUIDReference<IMaterial>& reference = attribute->getMaterial();
    IObject* materialObject = reference.getObject();
    // An unresolved material is still a success: the answer is 1 with pending set, and the size is
    // left as it was.
    if (reference.isDirty() || materialObject == nullptr) {
        if (pending != nullptr) *pending = 1;
        return 1;
    }
    if (!materialObject->findClassGUID(IMaterial::getClassGUIDStatic()))
        qor_assertFailed(__PRETTY_FUNCTION__, "materialObject->findClassGUID(IMaterial::getClassGUIDStatic())");
    IMaterial* material = dynamic_cast<IMaterial*>(materialObject);
    IHashMapOfObjects<guid_t>* nodes = material != nullptr ? material->getNodes() : nullptr;
    if (nodes == nullptr || nodes->isEmpty()) {
        if (pending != nullptr) *pending = 1;
        return 1;
    }
    const Array<ObjectGUIDReference>& textureSlots = attribute->getTextureSlots();
    for (HashMapOfObjectsIterator<guid_t> it = nodes->begin(); it != nodes->end(); ++it) {
        if (it->m_second == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "it->m_second != NULL");
        if (!it->m_second->findClassGUID(IMaterialNode::getClassGUIDStatic()))
            qor_assertFailed(__PRETTY_FUNCTION__, "it->m_second->findClassGUID(IMaterialNode::getClassGUIDStatic())");
        IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(it->m_second);
        if (node == nullptr) continue;
        const AttributeControl<ObjectGUIDReference>& control = node->getTexture();
        const ObjectGUIDReference* texture = &control.staticValue;
        // A bound control takes its texture from the attribute's slot of that number, an unbound
        // one from its static value. A slot number past the array passes on to the next node.
        if (control.attributeSlot != VALUE_CONTROL_UNBOUND) {
            if (control.attributeSlot >= textureSlots.getSize()) continue;
            texture = &textureSlots[control.attributeSlot];
        }
        if (texture->isDirty() || texture->getObject() == nullptr) {
            // The search goes on, so a later node can still supply a size while pending remains
            // set.
            if (pending != nullptr) *pending = 1;
            continue;
        }
        IImageTexture2D* image = dynamic_cast<IImageTexture2D*>(texture->getObject());
        if (image == nullptr) continue;
        const Array<Rect<int> >* atlas = image->getTextureAtlas();
        RectSize<float> whole(float(image->getWidth()), float(image->getHeight()));
        // Stored before the atlas is looked at, so each early return below leaves the size of the
        // whole image.
        size = whole;
        if (atlas == nullptr) return 1;
        const AttributeControl<unsigned int>& subImage = node->getSubImageID();
        unsigned int id = subImage.staticValue;
        if (subImage.attributeSlot != VALUE_CONTROL_UNBOUND) {
            const Array<unsigned int>& ids = attribute->getSubImageIDSlots();
            // A missing or too short slot array falls back to the whole image.
            if (ids.getData() == nullptr || subImage.attributeSlot >= ids.getSize()) return 1;
            id = ids[subImage.attributeSlot];
        }
        // With a 256 by 256 image and four atlas entries, id 2 gives the size of that entry, while
        // id 9 keeps 256 by 256.
        if (id != VALUE_CONTROL_UNBOUND && id < atlas->getSize())
            size = RectSize<float>(float((*atlas)[id].width), float((*atlas)[id].height));
        return 1;
    }
    // Reached when no node supplied an image: still a success, with the size unchanged.
    return 1;
}

} // namespace qor
