#include "qor_wrappedString.h"

#include "qor_array.h"
#include "qor_memory.h"
#include "qor_string.h"

#include <cstring>

namespace qor {

WrappedString::WrappedString(const char* data, size_t length) : m_data(data), m_length(length)
{
    if (length == 0)
        m_length = data != nullptr ? strlen(data) : 0;
}

WrappedString& WrappedString::operator=(const char* text)
{
    m_data = text;
    m_length = text != nullptr ? strlen(text) : 0;
    return *this;
}

int WrappedString::compare(const char* data, size_t length) const
{
    return qor_memcmp(m_data, m_length, data, length);
}

int WrappedString::compare(const char* text) const
{
    return compare(text, text != nullptr ? strlen(text) : 0);
}

int WrappedString::compare(const char16* text) const
{
    const String converted(text, 0);
    return compare(converted.m_data, converted.getLength());
}

int WrappedString::compare(const char32* text) const
{
    const String converted(text, 0);
    return compare(converted.m_data, converted.getLength());
}

namespace {

// One walk serves both counting and decoding, so the two always agree. It ends at the end of the
// view or at a NUL; a stray or cut-short byte is one U+FFFD character of one byte.
template <typename Visit>
size_t walkCharacters(const char* data, size_t length, Visit visit)
{
    size_t count = 0;
    const char* end = data + length;
    for (const char* p = data; p < end && *p != 0;) {
        const size_t span = String::getUTF8CharacterSpan(p, end);
        visit(count, String::decodeUTF8Character(p, span));
        p += span != 0 ? span : 1;
        ++count;
    }
    return count;
}

template <typename Unit>
Unit* convertView(const WrappedString& view, Array<Unit>& out)
{
    const char* data = view.m_data != nullptr ? view.m_data : "";
    const size_t count = walkCharacters(data, view.m_length, [](size_t, char32) {});
    out.resize(count + 1, 0, 0);
    // An array that cannot grow (bound to fixed-size data) takes as many characters as it holds.
    const size_t size = out.getSize();
    if (size == 0)
        return out.getData();
    Unit* units = out.getData();
    const size_t stored = count < size - 1 ? count : size - 1;
    walkCharacters(data, view.m_length, [&](size_t index, char32 value) {
        if (index < stored)
            units[index] = static_cast<Unit>(value);
    });
    units[stored] = 0;
    return units;
}

} // namespace

char16* WrappedString::convertToUnicode16(Array<char16_t>& out) const
{
    return convertView(*this, out);
}

char32* WrappedString::convertToUnicode32(Array<wchar_t>& out) const
{
    return convertView(*this, out);
}

WrappedString String::getWrapped() const
{
    WrappedString view;
    view.bindData(m_data, getLength());
    return view;
}

} // namespace qor
