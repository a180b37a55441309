/*
 * Steps through a UTF-8 string by whole characters and edits it at the cursor or over the
 * selection. The deletions and cursor moves test for a CR LF pair before they fall back on the
 * single-character steps. An edit changes the text and then moves the positions that depend on it,
 * from offsets taken beforehand. The edits use the positions as given, so after a change made
 * elsewhere clampPositions has to come first.
 */
#include "qor_textBoxEditing.h"

namespace qor {
namespace textEditing {

namespace {

const size_t TAB_WIDTH = 4;

// The length test comes first, so a position at or past the end gives false without a read;
// isLineBreakPairAt relies on this when a CR is the last byte.
bool isByteAt(const String& text, size_t position, char byte)
{
    return position < text.getLength() && text.m_data[position] == byte;
}

// Deletes the bytes from position up to the next character start.
void deleteCharacterAt(String& text, size_t position)
{
    const size_t next = nextCharacter(text, position);
    if (next > position) text.deleteRange(position, next - position);
}

} // namespace

size_t nextCharacter(const String& text, size_t position)
{
    const size_t length = text.getLength();
    if (position >= length) return position;
    const size_t next = text.getNextCharacterPositionInBytes(position);
    if (next > position) return next;
    // A stray or cut sequence (or an embedded NUL) is passed byte by byte.
    const size_t span = String::getUTF8CharacterSpan(text.m_data + position, text.m_data + length);
    // Adding at least 1 matters to moveNext and shiftSelectedLines, which take an unchanged
    // position for the end of the text.
    return position + (span != 0 ? span : 1);
}

size_t previousCharacter(const String& text, size_t position)
{
    if (position > text.getLength()) position = text.getLength();
    return text.getPrevCharacterPositionInBytes(position);
}

size_t characterStartAtOrBefore(const String& text, size_t position)
{
    const size_t length = text.getLength();
    if (position >= length) return length;
    // Looking back from position + 1 lets a character start return itself. With a two-byte
    // character at offset 0, positions 0 and 1 both give 0, while position 2, the next start,
    // gives 2.
    return text.getPrevCharacterPositionInBytes(position + 1);
}

bool isLineBreakPairAt(const String& text, size_t position)
{
    return isByteAt(text, position, '\r') && isByteAt(text, position + 1, '\n');
}

void clampPositions(const String& text, TextEditPositions& positions)
{
    for (uint32_t* position : {&positions.cursor, &positions.selectionStart, &positions.selectionEnd})
        *position = static_cast<uint32_t>(characterStartAtOrBefore(text, *position));
}

bool deleteSelection(String& text, TextEditPositions& positions, bool& fromLowEnd)
{
    fromLowEnd = false;
    if (!positions.hasSelection()) return false;
    const uint32_t low = positions.selectionLow();
    text.deleteRange(low, positions.selectionHigh() - low);
    // Has to be read before selectionStart is overwritten below.
    fromLowEnd = positions.selectionStart == low;
    positions.cursor = low;
    positions.selectionStart = low;
    positions.selectionEnd = low;
    return true;
}

void deleteForward(String& text, const TextEditPositions& positions)
{
    if (isLineBreakPairAt(text, positions.cursor))
        text.deleteRange(positions.cursor, 2);
    else
        deleteCharacterAt(text, positions.cursor);
}

bool deleteBackward(String& text, TextEditPositions& positions)
{
    if (positions.cursor == 0) return false;
    // The test for 2 keeps the unsigned subtraction from wrapping. With the cursor at 3 after a,
    // CR, LF the pair starts at 1, so two bytes go and the cursor lands on 1.
    const size_t start = positions.cursor >= 2 && isLineBreakPairAt(text, positions.cursor - 2)
                             ? positions.cursor - 2
                             : previousCharacter(text, positions.cursor);
    text.deleteRange(start, positions.cursor - start);
    positions.cursor = static_cast<uint32_t>(start);
    return true;
}

bool moveNext(const String& text, TextEditPositions& positions)
{
    const size_t from = positions.cursor;
    const size_t to = isLineBreakPairAt(text, from) ? from + 2 : nextCharacter(text, from);
    if (to == from) return false;
    positions.cursor = static_cast<uint32_t>(to);
    return true;
}

bool movePrevious(const String& text, TextEditPositions& positions)
{
    const size_t from = positions.cursor;
    if (from == 0) return false;
    positions.cursor = static_cast<uint32_t>(from >= 2 && isLineBreakPairAt(text, from - 2)
                                                 ? from - 2
                                                 : previousCharacter(text, from));
    return true;
}

uint32_t columnOf(const String& text, uint32_t cursor)
{
    if (text.getLength() == 0) return 0;
    return static_cast<uint32_t>(text.getLineStartInCharacters(cursor));
}

namespace {

void shiftCursorLine(String& text, TextEditPositions& positions, bool unindent)
{
    const uint32_t column = columnOf(text, positions.cursor);
    if (!unindent) {
        // Column 5 gets 4 - 1 = 3 spaces; column 4, already on a multiple, gets a full 4.
        for (size_t count = TAB_WIDTH - column % TAB_WIDTH; count > 0; --count)
            if (!insertAtCursor(text, positions, [](String& s, size_t at) { s.insertAsciiCharacter(' ', at); }))
                return;
        return;
    }
    // Back to the previous multiple of four; at column 0 there is nothing before the cursor on its line.
    const size_t count = column <= TAB_WIDTH ? column : column - TAB_WIDTH * ((column - 1) / TAB_WIDTH);
    // From column 7 the count is 7 - 4 * 1 = 3, from column 8 it is 4. The first byte that is not
    // a space ends the loop, so with ab and two spaces before the cursor only the spaces go.
    for (size_t step = 0; step < count && positions.cursor > 0; ++step) {
        const uint32_t before = positions.cursor - 1;
        if (!isByteAt(text, before, ' ')) return;
        text.deleteRange(before, 1);
        positions.cursor = before;
    }
}

void shiftSelectedLines(String& text, TextEditPositions& positions, bool unindent)
{
    const size_t low = positions.selectionLow();
    const size_t high = positions.selectionHigh();
    // Noted before the edits, since high no longer marks the same byte once spaces are put in or
    // taken out.
    const bool cursorAtHigh = positions.cursor == high;
    const size_t first = text.getLineStartInBytes(low);
    // A selection ending at the start of a line leaves that line out.
    size_t last = text.getLineStartInBytes(high) == high ? previousCharacter(text, high) : text.getLineEndInBytes(high);
    size_t lineStart = first;
    size_t lineEnd = first;
    for (;;) {
        lineEnd = text.getLineEndInBytes(lineStart);
        if (lineEnd - lineStart > 1) {
            if (unindent) {
                size_t removed = 0;
                while (removed < TAB_WIDTH && isByteAt(text, lineStart, ' ')) {
                    text.deleteRange(lineStart, 1);
                    ++removed;
                }
                lineEnd -= removed;
                last = last > removed ? last - removed : 0;
            } else {
                for (size_t i = 0; i < TAB_WIDTH; ++i) text.insertAsciiCharacter(' ', lineStart);
                // lineEnd and last are offsets into the changing text, so both follow each edit.
                // Indenting the lines ab and cd, parted by LF, moves last from 5 to 9 and then to
                // 13.
                lineEnd += TAB_WIDTH;
                last += TAB_WIDTH;
            }
        }
        if (lineEnd == lineStart) break;
        const size_t next = nextCharacter(text, lineEnd);
        // An unchanged position means the end of the text; a line starting past last lies outside
        // the selection.
        if (next == lineEnd || next > last) break;
        lineStart = next;
    }
    // A CR before the line end belongs to the line break, so the selection stops in front of it.
    const size_t selectionEnd = lineEnd > 0 && isByteAt(text, lineEnd - 1, '\r') ? lineEnd - 1 : lineEnd;
    positions.selectionStart = static_cast<uint32_t>(first);
    positions.selectionEnd = static_cast<uint32_t>(selectionEnd);
    positions.cursor = static_cast<uint32_t>(cursorAtHigh ? selectionEnd : first);
}

} // namespace

void shiftTab(String& text, TextEditPositions& positions, bool unindent)
{
    if (positions.hasSelection())
        shiftSelectedLines(text, positions, unindent);
    else
        shiftCursorLine(text, positions, unindent);
}

} // namespace textEditing
} // namespace qor
