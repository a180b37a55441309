// qor::String paths, property-path roots, case-name maps, printing and the shared constants.
#include "qor_string.h"

#include "qor_hashmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qor {

namespace {

// The last path separator: a backslash wins even when a slash follows it, because input names
// written with backslashes may carry slashes inside their components.
bool_t findLastSeparator(const String& path, size_t& position, char& separator)
{
    if (path.searchCharacter('\\', 1, 0, position)) {
        separator = '\\';
        return 1;
    }
    if (path.searchCharacter('/', 1, 0, position)) {
        separator = '/';
        return 1;
    }
    return 0;
}

} // namespace

String String::getDirectoryName() const
{
    size_t position = 0;
    char separator = 0;
    String directory;
    if (findLastSeparator(*this, position, separator))
        directory.assignUTF8SubString(m_data, position + 1);
    return directory;
}

String String::getFileName(String* directory) const
{
    size_t position = 0;
    char separator = 0;
    if (!findLastSeparator(*this, position, separator))
        return *this;
    if (directory != nullptr)
        directory->assignUTF8SubString(m_data, position + 1);
    String name;
    name.assignUTF8SubString(m_data + position + 1, getLength() - position - 1);
    return name;
}

String String::getDirectoryRight(String* directory) const
{
    size_t position = 0;
    char separator = 0;
    if (!findLastSeparator(*this, position, separator))
        return String();
    String parent;
    parent.assignUTF8SubString(m_data, position);
    return parent.getFileName(directory);
}

bool_t String::isAbsolutePath() const
{
    return getLength() != 0 && m_data[0] == '/';
}

void String::setCoherentPathSlashes()
{
    const size_t length = getLength();
    for (size_t i = 0; i < length; ++i) {
        if (m_data[i] == '\\')
            m_data[i] = '/';
    }
}

void String::getStringPathRoot(const String& path, String& root, String& rest)
{
    if (!path.getSeparatedStrings('.', &root, &rest, 0, 0)) {
        root = path;
        rest.clear();
    }
}

// ---- case-name maps

HashMap<String, unsigned int>* String::createMapOfStringCases(unsigned int count, const char** names)
{
    HashMap<String, unsigned int>* map = new HashMap<String, unsigned int>();
    for (unsigned int i = 0; i < count; ++i)
        map->pushBack(String(names[i], 0), i, nullptr);
    return map;
}

unsigned int String::getCaseFromString(const String& text, unsigned int& index,
                                       const HashMap<String, unsigned int>& map)
{
    static const unsigned int NOT_FOUND = 0xFFFFFFFF;
    HashMap<String, unsigned int>::iterator position = map.findConst(text);
    if (position != map.endConst())
        return position->m_second;

    // 'points[7]' finds the indexed entry "points[i]", with 7 as the index.
    size_t open = 0;
    if (!text.searchCharacter('[', 0, 0, open))
        return NOT_FOUND;
    const char* closing = static_cast<const char*>(memchr(text.m_data + open + 1, ']', text.getLength() - open - 1));
    if (closing == nullptr)
        return NOT_FOUND;

    String key;
    key.assignUTF8SubString(text.m_data, open);
    key.pushBackUTF8String("[i]");
    position = map.findConst(key);
    if (position == map.endConst())
        return NOT_FOUND;
    index = static_cast<unsigned int>(strtol(text.m_data + open + 1, nullptr, 10));
    return position->m_second;
}


// ---- printing and shared constants

void String::print(const String& text)
{
    // The UTF-8 bytes go out as they are: no wide-character conversion that the "C" locale would
    // refuse for non-ASCII text, and no change of stdout's orientation.
    const size_t length = strnlen(text.m_data, text.getLength());
    if (length != 0)
        fwrite(text.m_data, 1, length, stdout);
}

const String& String::getConstEmpty()
{
    static const String empty;
    return empty;
}

const String& String::getConstNull()
{
    static const String null("null", 0);
    return null;
}

} // namespace qor
