// qor::String Unicode side: UTF-16/UTF-32 input and output, character walks, ASCII case, type names.
#include "qor_string.h"

#include "qor_array.h"

#include <cctype>
#include <cstring>

namespace qor {

// ---- UTF-8 helpers

namespace {

const char32 REPLACEMENT_CHARACTER = 0xFFFD;

// Sequence length by the top five bits of the lead byte: 0xxxx 1, 10xxx none, 110xx 2, 1110x 3,
// 11110 4, 11111 none.
const unsigned char SEQUENCE_LENGTHS[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 4, 0};

// Bits of the lead byte that belong to the value, by sequence length.
const unsigned char LEAD_MASKS[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};

inline size_t sequenceLength(unsigned char leadByte) {
    return SEQUENCE_LENGTHS[leadByte >> 3];
}

// Eight bytes at `text` (at least eight readable): true when all are ASCII and none is the NUL.
inline bool isPlainAsciiWord(const char* text) {
    unsigned long word;
    memcpy(&word, text, sizeof(word));
    const unsigned long ones = 0x0101010101010101UL;
    const unsigned long highBits = 0x8080808080808080UL;
    const bool hasZeroByte = ((word - ones) & ~word & highBits) != 0;
    return (word & highBits) == 0 && !hasZeroByte;
}

// The hot walks below inline these; the public members forward to them.
inline size_t characterSpan(const char* text, const char* end) {
    size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
    if (length <= 1) {
        return 1;
    }
    // A sequence cut short by the NUL or the end keeps only the bytes before them.
    size_t span = 1;
    while (span < length && text + span < end && text[span] != 0) {
        ++span;
    }
    return span;
}

inline char32 decodeCharacter(const char* text, size_t span) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    if (span == 0 || sequenceLength(bytes[0]) != span) {
        return REPLACEMENT_CHARACTER;
    }
    // Each following byte gives its low six bits, unchecked.
    char32 value = bytes[0] & LEAD_MASKS[span];
    for (size_t i = 1; i < span; ++i) {
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    return value;
}

inline size_t encodedSize(long value) {
    if (value <= 0x7F) {
        return 1; // negative char32 values keep their low eight bits in one byte
    }
    if (value <= 0x7FF) {
        return 2;
    }
    if (value <= 0xFFFF) {
        return 3;
    }
    if (value <= 0x10FFFF) {
        return 4;
    }
    return 0;
}

inline size_t encodeCharacter(long value, char* out) {
    size_t size = encodedSize(value);
    switch (size) {
        case 1:
            out[0] = static_cast<char>(value);
            break;
        case 2:
            out[0] = static_cast<char>(0xC0 | (value >> 6));
            out[1] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        case 3:
            out[0] = static_cast<char>(0xE0 | (value >> 12));
            out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        case 4:
            out[0] = static_cast<char>(0xF0 | (value >> 18));
            out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (value & 0x3F));
            break;
        default:
            break;
    }
    return size;
}

} // namespace

size_t String::getUTF8SequenceLength(unsigned char leadByte) {
    return sequenceLength(leadByte);
}

size_t String::getUTF8CharacterSpan(const char* text, const char* end) {
    return characterSpan(text, end);
}

char32 String::decodeUTF8Character(const char* text, size_t span) {
    return decodeCharacter(text, span);
}

size_t String::getUTF8EncodedSize(long value) {
    return encodedSize(value);
}

size_t String::encodeUTF8Character(long value, char* out) {
    return encodeCharacter(value, out);
}

// ---- adding UTF-16 and UTF-32 text

// char16 units are unsigned, char32 values signed: widening to long keeps both as they compare.
static long unitValue(char16 unit) { return static_cast<long>(unit); }
static long unitValue(char32 value) { return static_cast<long>(value); }

// Appends `count` units, measuring first so that the string grows once.
template <typename Unit> static void appendEncodedUnits(String& string, const Unit* text, size_t count) {
    size_t byteCount = 0;
    for (size_t i = 0; i < count; ++i) {
        byteCount += encodedSize(unitValue(text[i]));
    }
    // A string with m_size 0 counts as the empty text here.
    size_t oldSize = string.m_size != 0 ? string.m_size : 1;
    string.resize(oldSize + byteCount);
    char* out = string.m_data + oldSize - 1;
    for (size_t i = 0; i < count; ++i) {
        out += encodeCharacter(unitValue(text[i]), out);
    }
    *out = 0;
}

template <typename Unit> static size_t getUnitTextLength(const Unit* text) {
    size_t count = 0;
    while (text[count] != 0) {
        ++count;
    }
    return count;
}

void String::pushBackUnicode16Character(char16 unit) {
    appendEncodedUnits(*this, &unit, 1);
}

void String::pushBackUnicode32Character(char32 value) {
    if (value > 0x10FFFF) {
        return;
    }
    appendEncodedUnits(*this, &value, 1);
}

void String::pushBackUnicode16String(const char16* text) {
    if (text == NULL || text[0] == 0) {
        return;
    }
    appendEncodedUnits(*this, text, getUnitTextLength(text));
}

void String::pushBackUnicode16SubString(const char16* text, size_t count) {
    if (text == NULL) {
        return;
    }
    appendEncodedUnits(*this, text, count);
}

void String::pushBackUnicode32String(const char32* text) {
    if (text == NULL || text[0] == 0) {
        return;
    }
    appendEncodedUnits(*this, text, getUnitTextLength(text));
}

void String::pushBackUnicode32SubString(const char32* text, size_t count) {
    if (text == NULL) {
        return;
    }
    appendEncodedUnits(*this, text, count);
}

// ---- counting and positions

size_t String::getLengthInCharacters(bool_t skipLineBreaks) const {
    const char* text = m_data;
    const char* end = m_data + getLength();
    size_t count = 0;
    while (text < end && *text != 0) {
        // Runs of plain ASCII are counted eight bytes at a time.
        if (!skipLineBreaks && end - text >= 8 && isPlainAsciiWord(text)) {
            count += 8;
            text += 8;
            continue;
        }
        unsigned char byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            count += !(skipLineBreaks && (byte == '\n' || byte == '\r'));
            ++text;
        } else {
            text += characterSpan(text, end);
            ++count;
        }
    }
    return count;
}

size_t String::getCharacterPositionInBytes(size_t count, bool_t fromEnd) const {
    size_t length = getLength();
    if (fromEnd) {
        if (length == 0) {
            return 0;
        }
        size_t position = length;
        for (size_t i = 0; i < count && position != 0; ++i) {
            position = getPrevCharacterPositionInBytes(position);
        }
        return position;
    }
    const char* text = m_data;
    const char* end = m_data + length;
    for (size_t i = 0; i < count && text < end && *text != 0; ++i) {
        // The walk stops on a byte that cannot start a character.
        if (sequenceLength(static_cast<unsigned char>(*text)) == 0) {
            break;
        }
        text += characterSpan(text, end);
    }
    return static_cast<size_t>(text - m_data);
}

size_t String::getPrevCharacterPositionInBytes(size_t position) const {
    size_t length = getLength();
    if (position > length) {
        position = length;
    }
    if (position == 0) {
        return 0;
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_data);
    size_t previous = position - 1;
    // Back over at most three continuation bytes to the lead byte in front of them.
    size_t lead = previous;
    while (lead > 0 && (bytes[lead] & 0xC0) == 0x80 && position - lead < 4) {
        --lead;
    }
    if (lead != previous && sequenceLength(bytes[lead]) >= position - lead) {
        return lead;
    }
    if (lead == 0 && (bytes[0] & 0xC0) == 0x80) {
        return 0; // only continuation bytes before the position, from the first byte on
    }
    // Anything else before the position is a byte of its own: the walk still moves back.
    return previous;
}

// ---- conversion to 16-bit and 32-bit arrays

template <typename Element> static Element* convertToUnits(const String& string, Array<Element>& out) {
    size_t count = string.getLengthInCharacters(0);
    out.resize(count + 1, 0, 0);
    Element* data = out.getData();
    const char* text = string.m_data;
    const char* end = string.m_data + string.getLength();
    for (size_t i = 0; i < count; ++i) {
        // Eight ASCII characters (none of them the NUL) widen one to one.
        if (count - i >= 8 && isPlainAsciiWord(text)) {
            for (size_t k = 0; k < 8; ++k)
                data[i + k] = static_cast<Element>(static_cast<unsigned char>(text[k]));
            text += 8;
            i += 7;
            continue;
        }
        unsigned char byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            data[i] = static_cast<Element>(byte);
            ++text;
            continue;
        }
        size_t span = characterSpan(text, end);
        data[i] = static_cast<Element>(decodeCharacter(text, span));
        text += span;
    }
    data[count] = 0;
    return data;
}

char16* String::convertToUnicode16(Array<char16_t>& out) const {
    return convertToUnits(*this, out);
}

char32* String::convertToUnicode32(Array<wchar_t>& out) const {
    return convertToUnits(*this, out);
}

// ---- case

template <int (*Convert)(int)> static char* convertCase(char* text) {
    for (char* c = text; *c != 0; ++c) {
        *c = static_cast<char>(Convert(static_cast<unsigned char>(*c)));
    }
    return text;
}

void String::convertToUpperCase() {
    convertCase<toupper>(m_data);
}

void String::convertToLowerCase() {
    convertCase<tolower>(m_data);
}

} // namespace qor

char* _strupr(char* text) {
    return qor::convertCase<toupper>(text);
}

char* _strlwr(char* text) {
    return qor::convertCase<tolower>(text);
}

// ---- type names

// Built on first use (thread-safe), destroyed at exit.
#define QOR_DEFINE_TYPE_NAME(T, name)                                                    \
    template <> const qor::String& qor_getNameAssociatedToType<T>(const T*) {            \
        static const qor::String outString(name);                                         \
        return outString;                                                                 \
    }

QOR_DEFINE_TYPE_NAME(signed char, "int8")
QOR_DEFINE_TYPE_NAME(unsigned char, "uint8")
QOR_DEFINE_TYPE_NAME(short, "int16")
QOR_DEFINE_TYPE_NAME(unsigned short, "uint16")
QOR_DEFINE_TYPE_NAME(int, "int32")
QOR_DEFINE_TYPE_NAME(unsigned int, "uint32")
QOR_DEFINE_TYPE_NAME(long, "int64")
QOR_DEFINE_TYPE_NAME(unsigned long, "uint64")
QOR_DEFINE_TYPE_NAME(float, "float")
QOR_DEFINE_TYPE_NAME(double, "double")
QOR_DEFINE_TYPE_NAME(qor::String, "String")
QOR_DEFINE_TYPE_NAME(guid_t, "guid")

#undef QOR_DEFINE_TYPE_NAME
