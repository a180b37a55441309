// The text edits of a text box over its UTF-8 text and its three byte positions (cursor and the two
// selection ends), apart from what the widget shows of them. Every position is a byte offset; steps
// go by whole characters, a CR LF pair counts as one, and a text of any bytes (one read from a file
// need not be valid UTF-8) is walked with progress and never past its end: a byte that starts no
// character counts as one.
#ifndef QOR_GUI_TEXT_BOX_EDITING_H
#define QOR_GUI_TEXT_BOX_EDITING_H

#include "qor_string.h"

#include <cstddef>
#include <cstdint>

namespace qor {

struct TextEditPositions {
    uint32_t cursor;
    uint32_t selectionStart;
    uint32_t selectionEnd;

    bool hasSelection() const { return selectionStart != selectionEnd; }
    uint32_t selectionLow() const { return selectionStart < selectionEnd ? selectionStart : selectionEnd; }
    uint32_t selectionHigh() const { return selectionStart < selectionEnd ? selectionEnd : selectionStart; }
};

namespace textEditing {

// The start of the character after position (position itself at the end of the text).
size_t nextCharacter(const String& text, size_t position);
// The start of the character before position (0 at the start).
size_t previousCharacter(const String& text, size_t position);
// Position clamped to the text and moved back to the start of the character it falls in.
size_t characterStartAtOrBefore(const String& text, size_t position);
bool isLineBreakPairAt(const String& text, size_t position);

// Every position clamped to the text and to a character start: a text held by reference can
// shrink behind the box's back, and a layout answer is not checked against the text.
void clampPositions(const String& text, TextEditPositions& positions);

// Deletes the selected bytes; the cursor and both ends go to the low end. Returns whether there was
// a selection; fromLowEnd tells whether the selection was started at its low end (the cursor then
// stood at the high end).
bool deleteSelection(String& text, TextEditPositions& positions, bool& fromLowEnd);

// Inserts the bytes that insert writes at the cursor and steps the cursor over them; false when the
// text did not grow (an insertion point past the end).
template <class Insert>
bool insertAtCursor(String& text, TextEditPositions& positions, Insert&& insert)
{
    const size_t before = text.getLength();
    insert(text, static_cast<size_t>(positions.cursor));
    const size_t after = text.getLength();
    if (after <= before) return false;
    positions.cursor += static_cast<uint32_t>(after - before);
    return true;
}

// Delete: the character at the cursor, a CR LF pair as one.
void deleteForward(String& text, const TextEditPositions& positions);
// Backspace: the character before the cursor, a CR LF pair as one; false at the start.
bool deleteBackward(String& text, TextEditPositions& positions);
// The cursor one character on or back, over a CR LF pair at once; false when it cannot move.
bool moveNext(const String& text, TextEditPositions& positions);
bool movePrevious(const String& text, TextEditPositions& positions);

// The cursor's column: characters from the start of its line.
uint32_t columnOf(const String& text, uint32_t cursor);

// Tab and Shift+Tab. Without a selection: spaces up to the next multiple of four columns, or the
// spaces back to the previous one (none at column 0). With one: four spaces put at or taken from
// the start of each selected line (lines of less than two bytes stay; an empty line ends the walk),
// the selection then spanning the lines touched.
void shiftTab(String& text, TextEditPositions& positions, bool unindent);

} // namespace textEditing
} // namespace qor

#endif
