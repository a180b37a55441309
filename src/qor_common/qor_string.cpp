// qor::String storage, lifetime, assignment, UTF-8 appending, comparison; qor::StringCursor.
#include "qor_string.h"

#include "qor_log.h"
#include "qor_memory.h"
#include "qor_threading.h"
#include "qor_wrappedString.h"

#include <cstring>

namespace qor {

// ---- construction and lifetime

String::String(const String& other) : String() {
    // The copied size includes the NUL, so the terminator arrives with the text, and bytes after
    // an embedded NUL are copied too. The reference count is not copied: the new string starts at
    // 0.
    String::resize(other.m_size);
    memcpy(m_data, other.m_data, other.m_size);
}

String::String(const char* text, size_t length) : String() {
    if (text == NULL) {
        return;
    }
    // A caller whose computed length happens to be 0 gets the whole text here, not an empty one,
    // so such callers must test for 0 first, as assignUTF8SubString does.
    if (length == 0) {
        length = strlen(text);
    }
    // One byte more than the text, because resize sets the size but leaves the terminator to its
    // caller.
    String::resize(length + 1);
    memcpy(m_data, text, length);
    m_data[length] = 0;
}

// Delegating to String() first gives the converting append a valid empty text to extend.
String::String(const char16* text, size_t length) : String() {
    if (length == 0) {
        pushBackUnicode16String(text);
    } else {
        pushBackUnicode16SubString(text, length);
    }
}

String::String(const char32* text, size_t length) : String() {
    if (length == 0) {
        pushBackUnicode32String(text);
    } else {
        pushBackUnicode32SubString(text, length);
    }
}

// Passing 0 makes the length come from strlen, so a std::string with an embedded NUL is cut at
// that NUL.
String::String(const std::string& text) : String(text.c_str(), 0) {}

String::String(const WrappedString& view) : String() {
    if (view.m_data == NULL || view.m_length == 0) {
        return;
    }
    // The viewed bytes need no terminator of their own: exactly m_length of them are copied and
    // the NUL is added here.
    String::resize(view.m_length + 1);
    memcpy(m_data, view.m_data, view.m_length);
    m_data[view.m_length] = 0;
}

// The count holds extra owners only, so a new string has 0 for its single owner. After one addRef,
// the first release takes 1 back to 0 and the second deletes the object.
String* String::addRef() {
    qor_interlockedIncrementUInt32(&m_refCount);
    return this;
}

void String::release() {
    if (m_refCount != 0) {
        qor_interlockedDecrementUInt32(&m_refCount);
    } else {
        delete this;
    }
}

// ---- storage

void String::clear() {
    // The allocated size alone tells where the text lives: resize never makes a heap block of 64
    // bytes or less, so any larger value means m_data must be freed.
    if (m_allocatedSize > INLINE_BUFFER_SIZE) {
        qor_free(m_data);
    }
    m_data = m_inlineBuffer;
    m_inlineBuffer[0] = 0;
    // The size counts the NUL, so the empty text has size 1.
    m_size = 1;
    m_allocatedSize = INLINE_BUFFER_SIZE;
}

void String::resize(size_t size) {
    // A text of 63 bytes plus its NUL still fits inline; a size of 65 moves to a block of 130
    // bytes. Growth can move the text, so pointers into m_data must be taken again afterwards. A
    // smaller size keeps the present buffer, and only clear gives a heap block back.
    if (m_allocatedSize < size) {
        // Twice the requested size keeps a run of appends amortised constant per byte.
        size_t capacity = size * 2;
        // The inline buffer is part of the object and cannot be handed to realloc, so the first
        // growth allocates a block and copies all 64 bytes, which covers whatever text was there.
        if (m_allocatedSize == INLINE_BUFFER_SIZE) {
            char* block = static_cast<char*>(qor_malloc(capacity));
            memcpy(block, m_inlineBuffer, INLINE_BUFFER_SIZE);
            m_data = block;
        } else {
            m_data = static_cast<char*>(qor_realloc(m_data, capacity));
        }
        m_allocatedSize = capacity;
    }
    m_size = size;
}

// ---- assignment

String& String::operator=(const String& other) {
    if (&other == this) {
        return *this;
    }
    // A text that fits the inline buffer of a string holding no heap block, as clear and resize
    // below would leave it. The copy takes the whole buffer, a fixed size that needs no call:
    // a heap block always holds more than the inline buffer does, so the source has those bytes.
    if (m_allocatedSize == INLINE_BUFFER_SIZE && other.m_size <= INLINE_BUFFER_SIZE) {
        memcpy(m_inlineBuffer, other.m_data, INLINE_BUFFER_SIZE);
        m_data = m_inlineBuffer;
        m_size = other.m_size;
        return *this;
    }
    // Clearing first frees the old block, so a short text returns to the inline buffer, and a long
    // one gets a new block without realloc carrying over bytes about to be overwritten.
    clear();
    resize(other.m_size);
    memcpy(m_data, other.m_data, other.m_size);
    return *this;
}

String& String::operator=(const char* text) {
    assignUTF8String(text);
    return *this;
}

String& String::operator=(const char16* text) {
    assignUnicode16String(text);
    return *this;
}

String& String::operator=(const char32* text) {
    assignUnicode32String(text);
    return *this;
}

// True when `text` points into this string's buffer, which `clear` is about to free or reuse.
static bool isInsideBuffer(const String& string, const char* text) {
    // The test covers the whole allocation, not just the text in use, since all of it goes when
    // the block is freed.
    return text >= string.m_data && text < string.m_data + string.m_allocatedSize;
}

void String::assignUTF8String(const char* text) {
    // The text is copied out before clear destroys it. The copy has its own buffer, so the nested
    // call fails this test and goes straight to the assignment below.
    if (text != NULL && isInsideBuffer(*this, text)) {
        String copy(text, 0);
        assignUTF8String(copy.m_data);
        return;
    }
    clear();
    pushBackUTF8String(text);
}

void String::assignUTF8SubString(const char* text, size_t length) {
    // A zero length must not reach the copy, whose constructor would read it as "up to the
    // terminator". It falls through instead and leaves the string empty.
    if (text != NULL && length != 0 && isInsideBuffer(*this, text)) {
        String copy(text, length);
        assignUTF8SubString(copy.m_data, length);
        return;
    }
    clear();
    pushBackUTF8SubString(text, length);
}

void String::assignUnicode16String(const char16* text) {
    clear();
    pushBackUnicode16String(text);
}

void String::assignUnicode16SubString(const char16* text, size_t count) {
    clear();
    pushBackUnicode16SubString(text, count);
}

void String::assignUnicode32String(const char32* text) {
    clear();
    pushBackUnicode32String(text);
}

void String::assignUnicode32SubString(const char32* text, size_t count) {
    clear();
    pushBackUnicode32SubString(text, count);
}

// ---- appending UTF-8

void String::pushBackAsciiCharacter(char c) {
    // The new character replaces the old NUL at m_size - 1, an index that would wrap around at
    // size 0. For "ab", size 3 becomes 4, the character goes to index 2 and the NUL to index 3.
    QOR_ASSERT(m_size != 0);
    size_t oldSize = m_size;
    resize(oldSize + 1);
    m_data[oldSize - 1] = c;
    m_data[oldSize] = 0;
}

void String::pushBackUTF8String(const char* text) {
    if (text == NULL || text[0] == 0) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    pushBackUTF8SubString(text, strlen(text));
}

void String::pushBackUTF8SubString(const char* text, size_t length) {
    if (text == NULL || length == 0) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    // The text may be this string's own: growing can move it, so keep its offset.
    bool selfText = isInsideBuffer(*this, text);
    // Appending "abc" to itself: the offset is 0, the size goes from 4 to 7, the text pointer is
    // set again in the possibly moved buffer, the three bytes land at 3 to 5 and the NUL at 6.
    size_t selfOffset = selfText ? static_cast<size_t>(text - m_data) : 0;
    size_t oldSize = m_size;
    resize(oldSize + length);
    if (selfText) {
        text = m_data + selfOffset;
    }
    // Source and target may overlap when the text is this string's own, which memcpy does not
    // allow.
    memmove(m_data + oldSize - 1, text, length);
    m_data[oldSize + length - 1] = 0;
}

String& String::operator+=(const String& other) {
    // A degenerate string (m_size 0) reads as the empty text, whatever its buffer still holds.
    if (other.m_size == 0) {
        return *this;
    }
    // Goes through strlen, so a string may be appended to itself, but bytes after an embedded NUL
    // in the other text are dropped.
    pushBackUTF8String(other.m_data);
    return *this;
}

String& String::operator+=(const char* text) {
    pushBackUTF8String(text);
    return *this;
}

String& String::operator+=(const char16* text) {
    pushBackUnicode16String(text);
    return *this;
}

String& String::operator+=(const char32* text) {
    pushBackUnicode32String(text);
    return *this;
}

// ---- concatenation

String String::operator+(const String& other) const {
    // Works on a copy, so neither operand changes.
    String result(*this);
    result += other;
    return result;
}

String String::operator+(const char* text) const {
    String result(*this);
    result += text;
    return result;
}

String String::operator+(const char16* text) const {
    String result(*this);
    result += text;
    return result;
}

String String::operator+(const char32* text) const {
    String result(*this);
    result += text;
    return result;
}

String operator+(const char* text, const String& string) {
    String result(text, 0);
    result += string;
    return result;
}

String operator+(const char16* text, const String& string) {
    String result(text, 0);
    result += string;
    return result;
}

String operator+(const char32* text, const String& string) {
    String result(text, 0);
    result += string;
    return result;
}

// ---- comparison

int String::compare(const char* text, size_t length) const {
    // getLength gives 0 for a string of size 0, so it compares as the empty text.
    return qor_memcmp(m_data, getLength(), text, length);
}

// The six operators over one three-way comparison, for each kind of right operand.
#define QOR_STRING_COMPARISONS(OperandType, COMPARE)                                                       \
    bool_t String::operator==(OperandType operand) const { return COMPARE == 0; }                          \
    bool_t String::operator!=(OperandType operand) const { return COMPARE != 0; }                          \
    bool_t String::operator<(OperandType operand) const { return COMPARE < 0; }                            \
    bool_t String::operator<=(OperandType operand) const { return COMPARE <= 0; }                          \
    bool_t String::operator>(OperandType operand) const { return COMPARE > 0; }                            \
    bool_t String::operator>=(OperandType operand) const { return COMPARE >= 0; }                          \
    bool_t operator==(OperandType operand, const String& string) { return string == operand; }            \
    bool_t operator!=(OperandType operand, const String& string) { return string != operand; }            \
    bool_t operator<(OperandType operand, const String& string) { return string > operand; }              \
    bool_t operator<=(OperandType operand, const String& string) { return string >= operand; }            \
    bool_t operator>(OperandType operand, const String& string) { return string < operand; }              \
    bool_t operator>=(OperandType operand, const String& string) { return string <= operand; }

// Only the member forms exist for two strings.
bool_t String::operator==(const String& other) const { return compare(other.m_data, other.getLength()) == 0; }
// Both lengths come from m_size, so bytes after an embedded NUL take part here, whereas a plain
// char operand ends at its first NUL.
bool_t String::operator!=(const String& other) const { return compare(other.m_data, other.getLength()) != 0; }
bool_t String::operator<(const String& other) const { return compare(other.m_data, other.getLength()) < 0; }
bool_t String::operator<=(const String& other) const { return compare(other.m_data, other.getLength()) <= 0; }
bool_t String::operator>(const String& other) const { return compare(other.m_data, other.getLength()) > 0; }
bool_t String::operator>=(const String& other) const { return compare(other.m_data, other.getLength()) >= 0; }

static int compareWithText(const String& string, const char* text) {
    // A null text counts as length 0 and so equals the empty string.
    return string.compare(text, text != NULL ? strlen(text) : 0);
}

template <typename Unit> static int compareWithWideText(const String& string, const Unit* text) {
    // The operand is converted to UTF-8 on every comparison, and the order follows its UTF-8 byte
    // count: U+00E9 takes two bytes and so sorts after "z".
    String converted(text, 0);
    return string.compare(converted.m_data, converted.getLength());
}

// The free forms put the string on the left and mirror the operator, so "a" < s is evaluated as s
// > "a". The helpers above must stay declared before these lines.
QOR_STRING_COMPARISONS(const char*, compareWithText(*this, operand))
QOR_STRING_COMPARISONS(const char16*, compareWithWideText(*this, operand))
QOR_STRING_COMPARISONS(const char32*, compareWithWideText(*this, operand))

#undef QOR_STRING_COMPARISONS

// ---- StringCursor

StringCursor::StringCursor() : m_line(0), m_column(0), m_begin(NULL), m_end(NULL), m_position(NULL) {}

// The position must lie within begin and end, or be null: the line searches stop only at those
// bounds or at a line feed.
StringCursor::StringCursor(size_t line, size_t column, const char* begin, const char* end, const char* position)
    : m_line(line), m_column(column), m_begin(begin), m_end(end), m_position(position) {}

void StringCursor::clear() {
    m_line = 0;
    m_column = 0;
    m_position = NULL;
}

// In "ab\ncd", offset 4 walks back to 3. A position on the line feed itself, offset 2, belongs to
// the line it ends and gives 0.
static const char* findLineStart(const char* begin, const char* position) {
    while (position != begin && position[-1] != '\n') {
        --position;
    }
    return position;
}

void StringCursor::getLine(String& out) const {
    if (m_position == NULL) {
        out.clear();
        return;
    }
    const char* start = findLineStart(m_begin, m_position);
    // The search for the line feed starts after the cursor's own byte.
    const char* stop = m_position;
    // The end is tested before each byte is read, so the scanned text needs no NUL. In "ab\ncd"
    // with the cursor at offset 4, start is 3 and stop reaches 5, giving "cd".
    if (stop != m_end) {
        ++stop;
        while (stop != m_end && *stop != '\n') {
            ++stop;
        }
    }
    out.assignUTF8SubString(start, static_cast<size_t>(stop - start));
}

void StringCursor::getUnderlinedToken(const StringCursor& at, const String& token, String& out) const {
    // Cleared before any test, so the caller gets an empty text when there is nothing to draw. For
    // the same reason token must not be the same object as out.
    out.clear();
    // Nothing is drawn unless `at` lies after this cursor. Both must point into the same text,
    // since their raw pointers are compared.
    if (m_position == NULL || m_position >= at.m_position) {
        return;
    }
    // One blank per byte from the start of this cursor's line: with the line at offset 10, `at` at
    // 14 and a token of three bytes, the result is four blanks and then "^~~".
    for (const char* p = findLineStart(m_begin, m_position); p < at.m_position; ++p) {
        out.pushBackAsciiCharacter(' ');
    }
    out.pushBackAsciiCharacter('^');
    // Starts at 1 because the caret already stands for the first byte; an empty or one-byte token
    // gets the caret alone.
    for (size_t i = 1; i < token.getLength(); ++i) {
        out.pushBackAsciiCharacter('~');
    }
}

} // namespace qor
