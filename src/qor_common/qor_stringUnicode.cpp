// qor::String Unicode side: UTF-16/UTF-32 input and output, character walks, ASCII case, type names.
#include "qor_string.h"

#include "qor_array.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// ---- the character walk over well-formed runs, 64 bytes at a time

const size_t BLOCK_SIZE = 64;

// The bytes of one block as bit masks, bit i for byte i.
struct BlockMasks {
    uint64_t nonAscii = 0;      // 1xxxxxxx
    uint64_t stop = 0;          // NUL, or 11111xxx (no sequence length)
    uint64_t continuation = 0;  // 10xxxxxx
    uint64_t lead2 = 0;         // 11xxxxxx: a sequence of two bytes or more
    uint64_t lead3 = 0;         // 111xxxxx: three bytes or more
    uint64_t lead4 = 0;         // 1111xxxx: four bytes
};

#if defined(__SSE2__)
inline uint64_t byteMask(__m128i flags) {
    return static_cast<uint64_t>(static_cast<unsigned int>(_mm_movemask_epi8(flags)));
}

// The bytes above `bound`, both taken as signed: among the non-ASCII bytes, those above `bound`.
inline __m128i signedAbove(__m128i bytes, unsigned char bound) {
    return _mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(bound)));
}

// The masks of BLOCK_SIZE readable bytes; a block of plain ASCII without NUL stops after the
// first two. Compared as signed, the non-ASCII bytes come below all ASCII ones in their own
// order, so each range is one signed comparison masked to the non-ASCII bytes.
inline void scanBlock(const char* text, BlockMasks& masks) {
    __m128i bytes[4];
    for (unsigned int k = 0; k < 4; ++k) {
        bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * k));
        masks.nonAscii |= byteMask(bytes[k]) << (16 * k);
        masks.stop |= byteMask(_mm_cmpeq_epi8(bytes[k], _mm_setzero_si128())) << (16 * k);
    }
    if (masks.nonAscii == 0) {
        return;
    }
    uint64_t aboveBF = 0;
    uint64_t aboveDF = 0;
    uint64_t aboveEF = 0;
    uint64_t aboveF7 = 0;
    for (unsigned int k = 0; k < 4; ++k) {
        const unsigned int shift = 16 * k;
        aboveBF |= byteMask(signedAbove(bytes[k], 0xBF)) << shift;
        aboveDF |= byteMask(signedAbove(bytes[k], 0xDF)) << shift;
        aboveEF |= byteMask(signedAbove(bytes[k], 0xEF)) << shift;
        aboveF7 |= byteMask(signedAbove(bytes[k], 0xF7)) << shift;
    }
    masks.lead2 = masks.nonAscii & aboveBF;
    masks.continuation = masks.nonAscii & ~aboveBF;
    masks.lead3 = masks.nonAscii & aboveDF;
    masks.lead4 = masks.nonAscii & aboveEF;
    masks.stop |= masks.nonAscii & aboveF7;
}
#else
inline void scanBlock(const char* text, BlockMasks& masks) {
    for (unsigned int i = 0; i < BLOCK_SIZE; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const uint64_t bit = uint64_t(1) << i;
        masks.nonAscii |= byte >= 0x80 ? bit : 0;
        masks.stop |= (byte == 0 || byte >= 0xF8) ? bit : 0;
        masks.continuation |= (byte & 0xC0) == 0x80 ? bit : 0;
        masks.lead2 |= byte >= 0xC0 ? bit : 0;
        masks.lead3 |= byte >= 0xE0 ? bit : 0;
        masks.lead4 |= byte >= 0xF0 ? bit : 0;
    }
}
#endif

// How many bytes of a block starting on a character the walk crosses by whole characters of its
// own, without looking at each: 0 when the block holds a NUL, a byte without a sequence length, a
// continuation byte that no lead byte announces or a lead byte followed by too few continuation
// bytes, where the walk must go one character at a time. A sequence that runs past the block is
// left for the next one (its continuation bytes inside the block are checked).
inline size_t wholeBlockSpan(const BlockMasks& masks) {
    if (masks.stop != 0) {
        return 0;
    }
    if (masks.nonAscii == 0) {
        return BLOCK_SIZE;
    }
    const uint64_t announced = (masks.lead2 << 1) | (masks.lead3 << 2) | (masks.lead4 << 3);
    if (announced != masks.continuation) {
        return 0;
    }
    if ((masks.lead4 >> 61) & 1) return 61;
    if ((masks.lead3 >> 62) & 1) return 62;
    if ((masks.lead2 >> 63) & 1) return 63;
    return BLOCK_SIZE;
}

// Bits set in a 64-bit word (the builtin calls a library routine without the popcnt instruction).
inline size_t bitCount(uint64_t bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<size_t>((bits * 0x0101010101010101ULL) >> 56);
}

// The characters of [text, end) as the lead-byte walk counts them (line breaks included, up to the
// first NUL). `whole` tells whether every multi-byte sequence had all its bytes, that is whether
// a decoder may take each lead byte's length without checking for the end or a NUL.
size_t countCharacters(const char* text, const char* end, bool& whole) {
    size_t count = 0;
    whole = true;
    const char* stepUntil = text;  // where the walk may try whole blocks again
    while (text < end) {
        if (text >= stepUntil && static_cast<size_t>(end - text) >= BLOCK_SIZE) {
            BlockMasks masks;
            scanBlock(text, masks);
            const size_t span = wholeBlockSpan(masks);
            if (span != 0) {
                const uint64_t crossed = span == BLOCK_SIZE ? ~uint64_t(0) : (uint64_t(1) << span) - 1;
                count += bitCount(~masks.continuation & crossed);
                text += span;
                continue;
            }
            stepUntil = text + BLOCK_SIZE;
        }
        const unsigned char byte = static_cast<unsigned char>(*text);
        if (byte == 0) {
            break;
        }
        const size_t length = sequenceLength(byte);
        if (length <= 1) {
            ++text;  // ASCII, or a byte without a sequence length: a character of one byte
        } else {
            const size_t span = characterSpan(text, end);
            whole = whole && span == length;
            text += span;
        }
        ++count;
    }
    return count;
}

#if defined(__SSE2__)
// Sixteen bytes widened to sixteen elements.
template <typename Element> inline void widenSixteen(__m128i bytes, Element* data) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    __m128i* out = reinterpret_cast<__m128i*>(data);
    if (sizeof(Element) == 2) {
        _mm_storeu_si128(out, low);
        _mm_storeu_si128(out + 1, high);
    } else {
        _mm_storeu_si128(out, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
    }
}
#endif

// Decodes `count` characters from `text`, whose walk `countCharacters` found whole: every lead
// byte's sequence is there, so no step checks for the end or a NUL, and the lead byte's range
// gives the length with branches the processor predicts on regular text (the unrolled form of
// decodeCharacter). While sixteen characters remain, and so sixteen bytes lie ahead within the
// text, the next sixteen bytes are widened at once and the walk moves over their leading ASCII.
#if defined(__SSE2__)
const size_t WIDENED_RUN_MINIMUM = 4;
#endif

template <typename Element> void decodeWholeCharacters(const char* text, Element* data, size_t count) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < count) {
#if defined(__SSE2__)
        if (count - i >= 16) {
            const __m128i run = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
            const unsigned int nonAscii = static_cast<unsigned int>(_mm_movemask_epi8(run));
            const size_t ascii = nonAscii == 0 ? 16 : static_cast<size_t>(__builtin_ctz(nonAscii));
            // A short run between sequences costs less one character at a time than widened.
            if (ascii >= WIDENED_RUN_MINIMUM) {
                // The elements past the leading ASCII bytes are overwritten by the characters after them.
                widenSixteen(run, data + i);
                i += ascii;
                bytes += ascii;
                if (ascii == 16) {
                    continue;
                }
            }
        }
#endif
        const unsigned char lead = bytes[0];
        char32 value;
        if (lead < 0x80) {
            value = lead;
            bytes += 1;
        } else if (lead < 0xC0 || lead >= 0xF8) {
            value = REPLACEMENT_CHARACTER;  // no sequence length: one byte
            bytes += 1;
        } else if (lead < 0xE0) {
            value = ((lead & 0x1Fu) << 6) | (bytes[1] & 0x3Fu);
            bytes += 2;
        } else if (lead < 0xF0) {
            value = ((lead & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
            bytes += 3;
        } else {
            value = ((lead & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6) | (bytes[3] & 0x3Fu);
            bytes += 4;
        }
        data[i++] = static_cast<Element>(value);
    }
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
    if (!skipLineBreaks) {
        bool whole;
        return countCharacters(text, end, whole);
    }
    size_t count = 0;
    while (text < end && *text != 0) {
        unsigned char byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            count += !(byte == '\n' || byte == '\r');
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
    const char* text = string.m_data;
    const char* end = string.m_data + string.getLength();
    bool whole;
    const size_t count = countCharacters(text, end, whole);
    out.resize(count + 1, 0, 0);
    // An array that cannot grow (bound to fixed-size data) takes as many characters as it holds.
    const size_t size = out.getSize();
    Element* data = out.getData();
    if (size == 0) {
        return data;
    }
    const size_t stored = count < size - 1 ? count : size - 1;
    if (whole) {
        decodeWholeCharacters(text, data, stored);
    } else {
        for (size_t i = 0; i < stored; ++i) {
            const size_t span = characterSpan(text, end);
            data[i] = static_cast<Element>(decodeCharacter(text, span));
            text += span;
        }
    }
    data[stored] = 0;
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
