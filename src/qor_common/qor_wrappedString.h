// qor::WrappedString: a non-owning view of UTF-8 bytes, used as a key by the parsers.
#ifndef QOR_WRAPPEDSTRING_H
#define QOR_WRAPPEDSTRING_H

#include "qor_types.h"
#include "qor_textConversion.h"

namespace qor {

// Pointer and length only: whoever made the view keeps the bytes alive and unchanged while it is
// used. The bytes need not end with a NUL. Views order like qor::String: length first, then bytes.
class WrappedString {
public:
    WrappedString() : m_data(nullptr), m_length(0) {}
    WrappedString(const WrappedString& other) = default;
    // A length of 0 means "up to the NUL of data" (a null data gives the empty view).
    WrappedString(const char* data, size_t length);
    WrappedString& operator=(const WrappedString& other) = default;
    WrappedString& operator=(const char* text);

    // Exactly the two arguments, with no NUL rule.
    void bindData(const char* data, size_t length)
    {
        m_data = data;
        m_length = length;
    }

    // One element per character and a closing 0; the walk ends at the end of the view or at a NUL.
    // The 16-bit form keeps the low 16 bits of code points above U+FFFF.
    char16* convertToUnicode16(Array<char16_t>& out) const;
    char32* convertToUnicode32(Array<wchar_t>& out) const;

    // <0, 0 or >0 against a byte range, in the order of the comparison operators.
    int compare(const char* data, size_t length) const;
    int compare(const char* text) const;
    int compare(const char16* text) const;
    int compare(const char32* text) const;

    bool_t operator==(const WrappedString& other) const { return compare(other.m_data, other.m_length) == 0; }
    bool_t operator!=(const WrappedString& other) const { return compare(other.m_data, other.m_length) != 0; }
    bool_t operator<(const WrappedString& other) const { return compare(other.m_data, other.m_length) < 0; }
    bool_t operator<=(const WrappedString& other) const { return compare(other.m_data, other.m_length) <= 0; }
    bool_t operator>(const WrappedString& other) const { return compare(other.m_data, other.m_length) > 0; }
    bool_t operator>=(const WrappedString& other) const { return compare(other.m_data, other.m_length) >= 0; }

    bool_t operator==(const char* text) const { return compare(text) == 0; }
    bool_t operator!=(const char* text) const { return compare(text) != 0; }
    bool_t operator<(const char* text) const { return compare(text) < 0; }
    bool_t operator<=(const char* text) const { return compare(text) <= 0; }
    bool_t operator>(const char* text) const { return compare(text) > 0; }
    bool_t operator>=(const char* text) const { return compare(text) >= 0; }

    bool_t operator==(const char16* text) const { return compare(text) == 0; }
    bool_t operator!=(const char16* text) const { return compare(text) != 0; }
    bool_t operator<(const char16* text) const { return compare(text) < 0; }
    bool_t operator<=(const char16* text) const { return compare(text) <= 0; }
    bool_t operator>(const char16* text) const { return compare(text) > 0; }
    bool_t operator>=(const char16* text) const { return compare(text) >= 0; }

    bool_t operator==(const char32* text) const { return compare(text) == 0; }
    bool_t operator!=(const char32* text) const { return compare(text) != 0; }
    bool_t operator<(const char32* text) const { return compare(text) < 0; }
    bool_t operator<=(const char32* text) const { return compare(text) <= 0; }
    bool_t operator>(const char32* text) const { return compare(text) > 0; }
    bool_t operator>=(const char32* text) const { return compare(text) >= 0; }

    const char* m_data;
    size_t m_length;
};

// Text on the left: the member result with the operands swapped (text < view is view > text).
#define QOR_WRAPPED_STRING_SWAPPED_COMPARISONS(TextType)                                                         \
    inline bool_t operator==(TextType text, const WrappedString& view) { return view == text; }                 \
    inline bool_t operator!=(TextType text, const WrappedString& view) { return view != text; }                 \
    inline bool_t operator<(TextType text, const WrappedString& view) { return view > text; }                   \
    inline bool_t operator<=(TextType text, const WrappedString& view) { return view >= text; }                 \
    inline bool_t operator>(TextType text, const WrappedString& view) { return view < text; }                   \
    inline bool_t operator>=(TextType text, const WrappedString& view) { return view <= text; }

QOR_WRAPPED_STRING_SWAPPED_COMPARISONS(const char*)
QOR_WRAPPED_STRING_SWAPPED_COMPARISONS(const char16*)
QOR_WRAPPED_STRING_SWAPPED_COMPARISONS(const char32*)

#undef QOR_WRAPPED_STRING_SWAPPED_COMPARISONS

} // namespace qor

#endif
