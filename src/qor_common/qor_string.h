// qor::String: UTF-8 text with a 64-byte inline buffer and a heap block beyond it.
#ifndef QOR_STRING_H
#define QOR_STRING_H

#include "qor_main.h"
#include "qor_memory.h"
#include "qor_types.h"

#include <cstdarg>
#include <string>

namespace qor {

class String {
public:
    // ---- storage, lifetime, assignment, comparison, Unicode, editing (qor_string.cpp, qor_stringUnicode.cpp, qor_stringEdit.cpp)

    // Bytes of the buffer inside the object; longer texts move to a heap block.
    static const size_t INLINE_BUFFER_SIZE = 64;

    // The empty text in the inline buffer; inline, since arrays construct every spare item.
    String() : m_data(m_inlineBuffer), m_size(1), m_allocatedSize(INLINE_BUFFER_SIZE), m_refCount(0)
    {
        m_inlineBuffer[0] = 0;
    }
    // A length of 0 means "up to the terminator"; a null text gives the empty text.
    String(const String& other);
    String(const char* text, size_t length = 0);
    String(const char16* text, size_t length = 0);
    String(const char32* text, size_t length = 0);
    String(const std::string& text);
    // Exactly the viewed bytes; an empty view gives the empty text.
    String(const WrappedString& view);
    // Inline, since arrays destroy every spare item.
    virtual ~String()
    {
        if (m_allocatedSize > INLINE_BUFFER_SIZE)
            qor_free(m_data);
    }

    // Frees any heap block and returns to the empty text in the inline buffer.
    virtual void clear();
    // Sets m_size, growing the buffer to twice `size` when it does not fit. Never writes the NUL.
    virtual void resize(size_t size);
    virtual String* addRef();
    // Drops one extra owner, or deletes a heap-created string that has none left.
    virtual void release();

    // Byte count of the text, without the NUL (0 for the degenerate m_size 0).
    size_t getLength() const { return m_size != 0 ? m_size - 1 : 0; }
    char* getCharacter(size_t position) const { return m_data + position; }

    String& operator=(const String& other);
    String& operator=(const char* text);
    String& operator=(const char16* text);
    String& operator=(const char32* text);
    void assignUTF8String(const char* text);
    void assignUTF8SubString(const char* text, size_t length);
    void assignUnicode16String(const char16* text);
    void assignUnicode16SubString(const char16* text, size_t count);
    void assignUnicode32String(const char32* text);
    void assignUnicode32SubString(const char32* text, size_t count);

    void pushBackAsciiCharacter(char c);
    void pushBackUTF8String(const char* text);
    void pushBackUTF8SubString(const char* text, size_t length);
    void pushBackUnicode16Character(char16 unit);
    void pushBackUnicode32Character(char32 value);
    void pushBackUnicode16String(const char16* text);
    void pushBackUnicode16SubString(const char16* text, size_t count);
    void pushBackUnicode32String(const char32* text);
    void pushBackUnicode32SubString(const char32* text, size_t count);

    // Appends the other text up to its first NUL.
    String& operator+=(const String& other);
    String& operator+=(const char* text);
    String& operator+=(const char16* text);
    String& operator+=(const char32* text);

    String operator+(const String& other) const;
    String operator+(const char* text) const;
    String operator+(const char16* text) const;
    String operator+(const char32* text) const;

    // Length first, then unsigned bytes: "b" < "aa".
    bool_t operator==(const String& other) const;
    bool_t operator!=(const String& other) const;
    bool_t operator<(const String& other) const;
    bool_t operator<=(const String& other) const;
    bool_t operator>(const String& other) const;
    bool_t operator>=(const String& other) const;
    bool_t operator==(const char* text) const;
    bool_t operator!=(const char* text) const;
    bool_t operator<(const char* text) const;
    bool_t operator<=(const char* text) const;
    bool_t operator>(const char* text) const;
    bool_t operator>=(const char* text) const;
    bool_t operator==(const char16* text) const;
    bool_t operator!=(const char16* text) const;
    bool_t operator<(const char16* text) const;
    bool_t operator<=(const char16* text) const;
    bool_t operator>(const char16* text) const;
    bool_t operator>=(const char16* text) const;
    bool_t operator==(const char32* text) const;
    bool_t operator!=(const char32* text) const;
    bool_t operator<(const char32* text) const;
    bool_t operator<=(const char32* text) const;
    bool_t operator>(const char32* text) const;
    bool_t operator>=(const char32* text) const;
    // <0, 0 or >0 in the order of the comparison operators.
    int compare(const char* text, size_t length) const;

    // UTF-8 helpers shared by every character walk.
    // Byte count of the character a lead byte starts: 1 to 4, 0 for a byte that cannot start one.
    static size_t getUTF8SequenceLength(unsigned char leadByte);
    // Bytes that the character at `text` spans before `end` and before any NUL: the whole sequence
    // of a complete character, fewer when it is cut short, 1 for a byte that cannot start one.
    static size_t getUTF8CharacterSpan(const char* text, const char* end);
    // Value of a character spanning `span` bytes; a cut or stray sequence gives U+FFFD.
    static char32 decodeUTF8Character(const char* text, size_t span);
    // UTF-8 byte count of a UTF-16 unit or code point: 0 for a value above 0x10FFFF.
    static size_t getUTF8EncodedSize(long value);
    // Writes the value's bytes (getUTF8EncodedSize of them) and returns their count.
    static size_t encodeUTF8Character(long value, char* out);

    // Characters up to the first NUL; with skipLineBreaks, LF and CR are not counted.
    size_t getLengthInCharacters(bool_t skipLineBreaks) const;
    // Byte position of the character of index `count`, from the start or counted back from the end.
    size_t getCharacterPositionInBytes(size_t count, bool_t fromEnd) const;
    // Byte position of the character before `position`; always smaller for a position above 0.
    size_t getPrevCharacterPositionInBytes(size_t position) const;

    // One element per character and a closing 0; returns the array's data.
    // The 16-bit form keeps the low 16 bits of code points above U+FFFF.
    char16* convertToUnicode16(Array<char16_t>& out) const;
    char32* convertToUnicode32(Array<wchar_t>& out) const;

    // ASCII letters only, in place.
    void convertToUpperCase();
    void convertToLowerCase();

    // Byte positions; a position or range outside the text leaves the string unchanged.
    void insertAsciiCharacter(char c, size_t position);
    void insertUnicode16Character(char16 unit, size_t position);
    void insertUnicode32Character(char32 value, size_t position);
    void insertString(const String& other, size_t position);
    void deleteCharacter(size_t position);
    bool_t deleteAsciiCharacter(char c, size_t position);
    void deleteRange(size_t position, size_t count);

    // ---- end of storage block

    // ---- searching, splitting, parsing, paths, formatting (qor_stringSearch.cpp, qor_stringPath.cpp, qor_stringFormat.cpp)

    // Character and line positions (byte offsets). A position past the text reads nothing.
    size_t getNextCharacterPositionInBytes(size_t position) const;
    size_t getLineStartInCharacters(size_t position) const;
    size_t getLineStartInBytes(size_t position) const;
    size_t getLineEndInBytes(size_t position) const;

    // Byte searches; `found` is written only on success. With skipBrackets, bytes inside ()[]{}
    // (one shared depth) are not candidates. A backward search includes position 0.
    bool_t searchCharacter(char character, bool_t backward, bool_t skipBrackets, size_t& found) const;
    bool_t searchString(const String& text, bool_t backward, size_t& found) const;

    // Splits; null outputs are not written. A failed split writes neither output.
    void getLeftAndRight(size_t count, String* left, String* right, bool_t fromEnd) const;
    bool_t getSeparatedStrings(const String& separator, String* left, String* right, bool_t backward) const;
    bool_t getSeparatedStrings(char separator, String* left, String* right, bool_t backward = 0,
                               bool_t skipBrackets = 0) const;
    String getSeparatedStringLeft(char separator, String* right, bool_t backward = 0, bool_t skipBrackets = 0) const;
    String getSeparatedStringRight(char separator, String* left, bool_t backward = 0, bool_t skipBrackets = 0) const;

    // Small notations: "x[text]", "x[12]", "a, b, c" and name matching with "*" wildcards.
    String parseBraketsString(char open, char close) const;
    unsigned int parseBraketsUInt32(char open, char close) const;
    void parseCsvString(char separator, List<String>& list) const;
    bool_t compareTruncatedString(const String& pattern) const;

    // Index range "first..last"; 0xFFFFFFFE marks an open side.
    Pair<unsigned int, unsigned int> parseRangeUInt32() const;
    // "name[content]" or "name[content,range]": the content, and the range when one is given.
    String parseBraketsStringAndIndexRange(String name, char open, char close,
                                           Pair<unsigned int, unsigned int>* range) const;

    // Case-name maps: each name of a table to its index; "x[i]" entries match 'x[7]' with index 7.
    static HashMap<String, unsigned int>* createMapOfStringCases(unsigned int count, const char** names);
    static unsigned int getCaseFromString(const String& text, unsigned int& index,
                                          const HashMap<String, unsigned int>& map);

    // Paths: a backslash separator wins over a slash.
    String getDirectoryName() const;
    String getFileName(String* directory = nullptr) const;
    String getDirectoryRight(String* directory = nullptr) const;
    bool_t isAbsolutePath() const;
    void setCoherentPathSlashes();

    // Root of a property path: the text before the first ".", and the rest after it.
    static void getStringPathRoot(const String& path, String& root, String& rest);

    // Writes the text to standard output as it is (no line break, no format directives).
    static void print(const String& text);
    static const String& getConstEmpty();
    static const String& getConstNull();

    // printf-style formatting; on failure `out` is left unchanged (the String forms give "").
    static void newArgList(String& out, const char* format, va_list args);
    static String newArgList(const char* format, va_list args);
    static void newFormatted(String& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static String newFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void newArgList(String& out, const char32* format, va_list args);
    static String newArgList(const char32* format, va_list args);
    static void newFormatted(String& out, const char32* format, ...);
    static String newFormatted(const char32* format, ...);

    // A view of the text, valid until the string changes or dies.
    WrappedString getWrapped() const;

    // ---- end of text block

public:
    char* m_data;
    size_t m_size;
    size_t m_allocatedSize;
    char m_inlineBuffer[64];
    volatile unsigned int m_refCount;
};

bool_t operator==(const char* text, const String& string);
bool_t operator!=(const char* text, const String& string);
bool_t operator<(const char* text, const String& string);
bool_t operator<=(const char* text, const String& string);
bool_t operator>(const char* text, const String& string);
bool_t operator>=(const char* text, const String& string);
bool_t operator==(const char16* text, const String& string);
bool_t operator!=(const char16* text, const String& string);
bool_t operator<(const char16* text, const String& string);
bool_t operator<=(const char16* text, const String& string);
bool_t operator>(const char16* text, const String& string);
bool_t operator>=(const char16* text, const String& string);
bool_t operator==(const char32* text, const String& string);
bool_t operator!=(const char32* text, const String& string);
bool_t operator<(const char32* text, const String& string);
bool_t operator<=(const char32* text, const String& string);
bool_t operator>(const char32* text, const String& string);
bool_t operator>=(const char32* text, const String& string);

String operator+(const char* text, const String& string);
String operator+(const char16* text, const String& string);
String operator+(const char32* text, const String& string);

// A place in a scanned UTF-8 text; it does not own the text. A null m_position marks no place.
class StringCursor {
public:
    StringCursor();
    StringCursor(size_t line, size_t column, const char* begin, const char* end, const char* position);

    // Forgets the place, keeps the text.
    void clear();
    // The whole line the cursor stands in.
    void getLine(String& out) const;
    // Blanks up to the cursor `at`, a caret, then a tilde for each further byte of `token`.
    void getUnderlinedToken(const StringCursor& at, const String& token, String& out) const;

    size_t m_line;
    size_t m_column;
    const char* m_begin;
    const char* m_end;
    const char* m_position;
};

} // namespace qor

// The framework's name of type T; the pointer only selects the instance.
template <typename T> const qor::String& qor_getNameAssociatedToType(const T*);

template <> const qor::String& qor_getNameAssociatedToType<signed char>(const signed char*);
template <> const qor::String& qor_getNameAssociatedToType<unsigned char>(const unsigned char*);
template <> const qor::String& qor_getNameAssociatedToType<short>(const short*);
template <> const qor::String& qor_getNameAssociatedToType<unsigned short>(const unsigned short*);
template <> const qor::String& qor_getNameAssociatedToType<int>(const int*);
template <> const qor::String& qor_getNameAssociatedToType<unsigned int>(const unsigned int*);
template <> const qor::String& qor_getNameAssociatedToType<long>(const long*);
template <> const qor::String& qor_getNameAssociatedToType<unsigned long>(const unsigned long*);
template <> const qor::String& qor_getNameAssociatedToType<float>(const float*);
template <> const qor::String& qor_getNameAssociatedToType<double>(const double*);
template <> const qor::String& qor_getNameAssociatedToType<qor::String>(const qor::String*);
template <> const qor::String& qor_getNameAssociatedToType<guid_t>(const guid_t*);

template <> inline qor::VariableTypeEnum qor_getVariableTypeEnum<qor::String>(const qor::String*) { return qor::VARIABLE_TYPE_STRING; }
template <> inline qor::VariableTypeEnum qor_getVariableTypeEnum<guid_t>(const guid_t*) { return qor::VARIABLE_TYPE_GUID; }

// In-place ASCII case change of a NUL-terminated text; returns the text.
char* _strupr(char* text);
char* _strlwr(char* text);

#endif
