// qor::String searching, splitting and the small notations built on them.
#include "qor_string.h"

#include "qor_list.h"
#include "qor_pair.h"

#include <cstdlib>
#include <cstring>

namespace qor {

namespace {

// Finds bytes, texts and line limits inside a String, and builds splits and small notations
// (bracketed names, separated lists, '*' patterns, number ranges) on those searches. The split
// functions run a search, then copy the parts on either side of the match into the outputs that
// are not null; the notation parsers call them or scan the bytes directly. Positions are byte
// offsets, also where a function counts characters. A failed search returns 0 and leaves its
// outputs untouched.
const unsigned int OPEN_RANGE_BOUND = 0xFFFFFFFE;

bool isOpeningBracket(char c)
{
    return c == '(' || c == '[' || c == '{';
}

bool isClosingBracket(char c)
{
    return c == ')' || c == ']' || c == '}';
}

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Numbers inside notations read as strtol does (blanks, sign, digits), cut to 32 bits: '-1' is 0xFFFFFFFF.
unsigned int readUInt32(const char* text)
{
    return static_cast<unsigned int>(strtol(text, nullptr, 10));
}

// Position of the first `c` in [from, length), or length when there is none.
size_t findByte(const String& text, char c, size_t from)
{
    const size_t length = text.getLength();
    // from equals length when the byte before it was the last one, as after a trailing separator;
    // stopping here also keeps length - from from wrapping.
    if (from >= length)
        return length;
    const void* found = memchr(text.m_data + from, c, length - from);
    return found != nullptr ? static_cast<const char*>(found) - text.m_data : length;
}

// First occurrence of `needle` in [haystack, haystack + size), or null.
const char* findBytes(const char* haystack, size_t size, const char* needle, size_t needleSize)
{
    if (needleSize == 0)
        return haystack;
    if (needleSize > size)
        return nullptr;
    return static_cast<const char*>(memmem(haystack, size, needle, needleSize));
}

void assignRange(String* out, const char* data, size_t length)
{
    if (out != nullptr)
        out->assignUTF8SubString(data, length);
}

String makeRange(const char* data, size_t length)
{
    String range;
    range.assignUTF8SubString(data, length);
    return range;
}

} // namespace

// ---- character and line positions

size_t String::getNextCharacterPositionInBytes(size_t position) const
{
    const size_t length = getLength();
    if (position >= length)
        return position;
    // A byte without a sequence length adds 0, and a sequence that would pass the end is refused:
    // a three-byte lead at 5 in a text of 7 bytes gives 8, so 5 comes back. A result equal to
    // position therefore means no step, and a loop must advance by itself.
    const size_t next = position + getUTF8SequenceLength(static_cast<unsigned char>(m_data[position]));
    return next > length ? position : next;
}

// Counts the characters between the previous line break and position, walking backwards: in
// "ab\ncd" position 5 gives 2. A position past the end is taken as the end.
size_t String::getLineStartInCharacters(size_t position) const
{
    if (position > getLength())
        position = getLength();
    size_t count = 0;
    while (position > 0) {
        size_t previous = getPrevCharacterPositionInBytes(position);
        // Invalid text must not stall the walk.
        if (previous >= position)
            previous = position - 1;
        position = previous;
        if (isLineBreak(m_data[position]))
            break;
        ++count;
    }
    return count;
}

// Gives the offset just after the previous line break, or 0 on the first line: in "ab\ncd"
// position 5 gives 3. Testing single bytes is enough, since no byte of a multi-byte UTF-8
// character equals a line break.
size_t String::getLineStartInBytes(size_t position) const
{
    if (position > getLength())
        position = getLength();
    while (position > 0 && !isLineBreak(m_data[position - 1])) {
        size_t previous = getPrevCharacterPositionInBytes(position);
        if (previous >= position)
            previous = position - 1;
        position = previous;
    }
    return position;
}

// Gives the offset of the break that ends the line, or the length on the last line. A "\r\n" pair
// counts as one break and yields its '\n': "ab\r\ncd" from 0 gives 3.
size_t String::getLineEndInBytes(size_t position) const
{
    const size_t length = getLength();
    if (m_size == 0 || position >= length)
        return position;
    while (position < length) {
        const char c = m_data[position];
        if (c == '\n')
            return position;
        if (c == '\r')
            return position + 1 < length && m_data[position + 1] == '\n' ? position + 1 : position;
        const size_t next = getNextCharacterPositionInBytes(position);
        // A byte that cannot start a character (or a cut sequence) counts as one byte.
        position = next > position ? next : position + 1;
    }
    return length;
}

// ---- searches

bool_t String::searchCharacter(char character, bool_t backward, bool_t skipBrackets, size_t& found) const
{
    const size_t length = getLength();
    if (length == 0)
        return 0;

    // With skipBrackets the three kinds share one depth; the brackets that open in the search
    // direction raise it and are never candidates, the others close and may be.
    const size_t step = backward ? size_t(-1) : 1;
    size_t depth = 0;
    // n bounds the loop, not i: going backward, i wraps below 0 after the last byte, so a test on
    // i could not end it.
    for (size_t i = backward ? length - 1 : 0, n = 0; n < length; ++n, i += step) {
        const char c = m_data[i];
        bool candidate = true;
        if (skipBrackets) {
            const bool opens = backward ? isClosingBracket(c) : isOpeningBracket(c);
            const bool closes = backward ? isOpeningBracket(c) : isClosingBracket(c);
            if (opens) {
                ++depth;
                candidate = false;
            } else {
                // A closing bracket lowers the depth before the test, so the one that returns to
                // depth 0 can itself be found: ')' in "(a)" is found at 2. In "f(a,b),c" a search
                // for ',' passes over 3 and finds 6. An unmatched closing bracket leaves the depth
                // at 0.
                if (closes && depth > 0)
                    --depth;
                candidate = depth == 0;
            }
        }
        if (candidate && c == character) {
            found = i;
            return 1;
        }
    }
    return 0;
}

bool_t String::searchString(const String& text, bool_t backward, size_t& found) const
{
    const size_t length = getLength();
    const size_t textLength = text.getLength();
    if (textLength > length)
        return 0;
    if (!backward) {
        // Both texts are taken up to their first NUL here.
        const char* match = strstr(m_data, text.m_data);
        if (match == nullptr)
            return 0;
        found = static_cast<size_t>(match - m_data);
        return 1;
    }
    // The decrement inside the test lets the unsigned i reach 0 and still stop: lengths 7 and 2
    // try offsets 5 down to 0. An empty text matches at length here, but at 0 in the forward
    // search.
    for (size_t i = length - textLength + 1; i-- > 0;) {
        if (memcmp(m_data + i, text.m_data, textLength) == 0) {
            found = i;
            return 1;
        }
    }
    return 0;
}

// ---- splits

void String::getLeftAndRight(size_t count, String* left, String* right, bool_t fromEnd) const
{
    const size_t length = getLength();
    // count is in characters, and the cut falls on the byte offset it maps to: with fromEnd,
    // "abcde" and 2 split into "abc" and "de". A count beyond the text puts all of it on one side.
    size_t position = getCharacterPositionInBytes(count, fromEnd);
    if (position > length)
        position = length;
    assignRange(left, m_data, position);
    assignRange(right, m_data + position, length - position);
}

bool_t String::getSeparatedStrings(const String& separator, String* left, String* right, bool_t backward) const
{
    size_t position = 0;
    if (!searchString(separator, backward, position))
        return 0;
    const size_t rightStart = position + separator.getLength();
    // left must be a different String from this one, because the right part is read from m_data
    // after left has been assigned.
    assignRange(left, m_data, position);
    assignRange(right, m_data + rightStart, getLength() - rightStart);
    return 1;
}

bool_t String::getSeparatedStrings(char separator, String* left, String* right, bool_t backward,
                                   bool_t skipBrackets) const
{
    size_t position = 0;
    if (!searchCharacter(separator, backward, skipBrackets, position))
        return 0;
    assignRange(left, m_data, position);
    assignRange(right, m_data + position + 1, getLength() - position - 1);
    return 1;
}

// Without a separator the result is the empty text, not the whole one, and right keeps its old
// content.
String String::getSeparatedStringLeft(char separator, String* right, bool_t backward, bool_t skipBrackets) const
{
    String left;
    getSeparatedStrings(separator, &left, right, backward, skipBrackets);
    return left;
}

String String::getSeparatedStringRight(char separator, String* left, bool_t backward, bool_t skipBrackets) const
{
    String right;
    getSeparatedStrings(separator, left, &right, backward, skipBrackets);
    return right;
}

// ---- notations

String String::parseBraketsString(char open, char close) const
{
    const size_t length = getLength();
    const size_t openPosition = findByte(*this, open, 0);
    if (openPosition == length)
        return String();
    // The first closing character ends the range, with no regard to nesting: "a(b(c))d" gives
    // "b(c". Starting one past the opening lets both delimiters be the same character.
    const size_t closePosition = findByte(*this, close, openPosition + 1);
    if (closePosition == length)
        return String();
    return makeRange(m_data + openPosition + 1, closePosition - openPosition - 1);
}

unsigned int String::parseBraketsUInt32(char open, char close) const
{
    const size_t length = getLength();
    const size_t openPosition = findByte(*this, open, 0);
    if (openPosition == length || findByte(*this, close, openPosition) == length)
        return 0;
    // The number needs no cutting, as strtol stops at the first byte that is not part of it. "[0]"
    // and a text without the brackets both give 0.
    return readUInt32(m_data + openPosition + 1);
}

void String::parseCsvString(char separator, List<String>& list) const
{
    const size_t length = getLength();
    // A text without the separator is added whole, even when it is empty. Once there is a
    // separator, empty fields are dropped: "a,,b, c" gives "a", "b" and "c".
    if (findByte(*this, separator, 0) == length) {
        list.pushBack(*this);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t end = findByte(*this, separator, start);
        if (end > start)
            list.pushBack(makeRange(m_data + start, end - start));
        if (end == length)
            break;
        start = end + 1;
        // One blank after a separator belongs to the separator ("a, b").
        if (start < length && m_data[start] == ' ')
            ++start;
    }
}

// Matches the whole text against a pattern in which each '*' stands for any run of bytes,
// including none. "abcde" fits "a*c*e": "a" at the start, "c" in "bcde", then "e" at the end of
// the remaining "de".
bool_t String::compareTruncatedString(const String& pattern) const
{
    const char* name = m_data;
    const size_t nameLength = getLength();
    const char* wildcards = pattern.m_data;
    const size_t patternLength = pattern.getLength();
    // Identical texts match before any '*' is interpreted; a pattern without one can match only
    // here.
    if (nameLength == patternLength && memcmp(name, wildcards, nameLength) == 0)
        return 1;

    const char* patternEnd = wildcards + patternLength;
    const char* star = static_cast<const char*>(memchr(wildcards, '*', patternLength));
    if (star == nullptr)
        return 0;

    // The first piece anchors at the start.
    const size_t firstLength = static_cast<size_t>(star - wildcards);
    if (firstLength > nameLength || memcmp(name, wildcards, firstLength) != 0)
        return 0;
    const char* rest = name + firstLength;
    size_t restLength = nameLength - firstLength;

    // Middle pieces take their leftmost occurrence, each after the one before.
    const char* piece = star + 1;
    while (true) {
        const char* nextStar = static_cast<const char*>(memchr(piece, '*', static_cast<size_t>(patternEnd - piece)));
        if (nextStar == nullptr)
            break;
        const size_t pieceLength = static_cast<size_t>(nextStar - piece);
        if (pieceLength != 0) {
            const char* match = findBytes(rest, restLength, piece, pieceLength);
            if (match == nullptr)
                return 0;
            // Taking the leftmost match leaves the longest remainder for the later pieces, so no
            // other choice could succeed where this one fails.
            restLength -= static_cast<size_t>(match - rest) + pieceLength;
            rest = match + pieceLength;
        }
        piece = nextStar + 1;
    }

    // The last piece anchors at the end.
    const size_t lastLength = static_cast<size_t>(patternEnd - piece);
    if (lastLength == 0)
        return 1;
    // The last piece must fit in what the earlier ones left, so they cannot share bytes: "ab" does
    // not match "ab*b".
    return lastLength <= restLength && memcmp(rest + restLength - lastLength, piece, lastLength) == 0;
}

Pair<unsigned int, unsigned int> String::parseRangeUInt32() const
{
    static const String RANGE_SEPARATOR("..");
    String first;
    String last;
    if (!getSeparatedStrings(RANGE_SEPARATOR, &first, &last, 0)) {
        // A single number is both ends of its range: "5" gives (5, 5).
        const unsigned int both = readUInt32(m_data);
        return Pair<unsigned int, unsigned int>(both, both);
    }
    // An omitted end becomes OPEN_RANGE_BOUND: "3..7" gives (3, 7) and "3.." gives (3,
    // 0xFFFFFFFE). A written "-2" reads as that same value.
    return Pair<unsigned int, unsigned int>(first.getLength() != 0 ? readUInt32(first.m_data) : OPEN_RANGE_BOUND,
                                            last.getLength() != 0 ? readUInt32(last.m_data) : OPEN_RANGE_BOUND);
}

// Reads a name followed by bracketed content and an optional range: "points[a,2..5]" with the name
// "points" returns "a" and sets *range to (2, 5). The text before the first opening character must
// equal name exactly; otherwise the result is empty and *range is untouched.
String String::parseBraketsStringAndIndexRange(String name, char open, char close,
                                               Pair<unsigned int, unsigned int>* range) const
{
    String prefix;
    String rest;
    if (!getSeparatedStrings(open, &prefix, &rest, 0, 0) || !(prefix == name))
        return String();

    const size_t closePosition = findByte(rest, close, 0);
    const String content = closePosition < rest.getLength() ? makeRange(rest.m_data, closePosition) : String();

    String inner;
    String rangeText;
    if (content.getSeparatedStrings(',', &inner, &rangeText, 0, 0)) {
        // A comma with nothing after it leaves *range as the caller set it, so the caller should
        // give it a value beforehand.
        if (rangeText.getLength() != 0 && range != nullptr)
            *range = rangeText.parseRangeUInt32();
        return inner;
    }
    // No comma means no limits, so both ends are marked open. A missing closing character also
    // arrives here, with empty content.
    if (range != nullptr)
        *range = Pair<unsigned int, unsigned int>(OPEN_RANGE_BOUND, OPEN_RANGE_BOUND);
    return content;
}


} // namespace qor
