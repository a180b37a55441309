// qor::String editing at byte positions: insertion and deletion of characters and ranges.
#include "qor_string.h"

#include "qor_log.h"

#include <cstring>

namespace qor {

// Opens a gap of `count` bytes at `position` (the NUL moves with the tail) and returns it;
// null when the position does not fit the text.
static char* openGap(String& string, size_t position, size_t count) {
    if (position > string.getLength()) {
        return NULL;
    }
    size_t oldSize = string.m_size;
    string.resize(oldSize + count);
    memmove(string.m_data + position + count, string.m_data + position, oldSize - position);
    return string.m_data;
}

// Removes `count` bytes at `position`; the caller has checked that they lie inside the text.
static void closeGap(String& string, size_t position, size_t count) {
    size_t length = string.getLength();
    memmove(string.m_data + position, string.m_data + position + count, length - position - count);
    string.resize(string.m_size - count);
    string.m_data[string.m_size - 1] = 0;
}

void String::insertAsciiCharacter(char c, size_t position) {
    if (m_size == 0 && position != 0) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    char* data = openGap(*this, position, 1);
    if (data != NULL) {
        data[position] = c;
    }
}

void String::insertUnicode16Character(char16 unit, size_t position) {
    if (m_size == 0 && position != 0) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    char bytes[4];
    size_t count = encodeUTF8Character(unit, bytes);
    char* data = openGap(*this, position, count);
    if (data != NULL) {
        memcpy(data + position, bytes, count);
    }
}

void String::insertUnicode32Character(char32 value, size_t position) {
    if (value > 0x10FFFF || (m_size == 0 && position != 0)) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    char bytes[4];
    size_t count = encodeUTF8Character(value, bytes);
    char* data = openGap(*this, position, count);
    if (data != NULL) {
        memcpy(data + position, bytes, count);
    }
}

void String::insertString(const String& other, size_t position) {
    if (other.m_size <= 1 || (m_size == 0 && position != 0)) {
        return;
    }
    QOR_ASSERT(m_size != 0);
    if (&other == this) {
        // Inserting into itself takes the text as it was before the call.
        String copy(other);
        insertString(copy, position);
        return;
    }
    size_t count = other.getLength();
    char* data = openGap(*this, position, count);
    if (data != NULL) {
        memcpy(data + position, other.m_data, count);
    }
}

void String::deleteCharacter(size_t position) {
    size_t length = getLength();
    if (position >= length) {
        return;
    }
    size_t count = getUTF8SequenceLength(static_cast<unsigned char>(m_data[position]));
    if (count == 0 || count > length - position) {
        return;
    }
    closeGap(*this, position, count);
}

bool_t String::deleteAsciiCharacter(char c, size_t position) {
    if (position >= getLength()) {
        return 0;
    }
    unsigned char byte = static_cast<unsigned char>(m_data[position]);
    if (byte != static_cast<unsigned char>(c) || byte >= 0x80) {
        return 0;
    }
    deleteCharacter(position);
    return 1;
}

void String::deleteRange(size_t position, size_t count) {
    size_t length = getLength();
    if (count == 0 || position > length || count > length - position) {
        return;
    }
    closeGap(*this, position, count);
}

} // namespace qor
