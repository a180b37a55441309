/*
 * Builds indented JSON text in the output array inherited from the text writer, one tag or
 * property at a time. beginTag() pushes an entry onto parallel stacks for name, kind and member
 * flag and lengthens the indent, and endTag() undoes this, so the stacks, m_depth and m_indent
 * have to change together. The innermost member flag decides whether a comma comes before the next
 * entry, and m_isTagOpen whether inline properties are still allowed. Opening a tag "a", then an
 * array "b" in it, and closing both gives "a":{, an indented "b":[] and a closing brace on its own
 * line.
 */
#include "qor_backwardsReserved.h"
#include "qor_base64.h"
#include "qor_json.h"

#include <cstring>

namespace qor {

namespace {

const char* const INDENT_STEP = "    ";
// Has to equal the length of INDENT_STEP, because endTag() shortens the indent by this number.
const size_t INDENT_STEP_LENGTH = 4;

} // namespace

JsonWriterReserved::JsonWriterReserved(JsonWriter* owner)
    : Reserved<JsonWriter>(checkedCompanionOwner(owner, __PRETTY_FUNCTION__))
{
}

// Both copy methods resolve the source to a JsonWriter and then run the owner's copy_Backwards();
// the qualified call keeps a derived override from being chosen.
void JsonWriterReserved::copy_This(const IObject* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const JsonWriter*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const JsonWriter* resolved) { m_object->JsonWriter::copy_Backwards(resolved); });
}

void JsonWriterReserved::copy_Backwards(const IJsonWriter* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const JsonWriter*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const JsonWriter* resolved) { m_object->JsonWriter::copy_Backwards(resolved); });
}

JsonWriter::JsonWriter() : m_depth(0), m_isTagOpen(0), m_justClosed(0), m_jsonWriterReserved(nullptr)
{
    m_jsonWriterReserved = new JsonWriterReserved(this);
    JsonWriter::init_This();
}

JsonWriter::~JsonWriter()
{
    JsonWriter::release_This();
    m_jsonWriterReserved->release();
}

void JsonWriter::init_This()
{
    m_depth = 0;
    m_isTagOpen = 0;
    m_justClosed = 0;
}

// Frees the member flags, which this object owns, before dropping their pointers. m_depth is left
// as it is, so init_This() has to follow before the writer is used again, as clear() does.
void JsonWriter::release_This()
{
    for (auto it = m_hasMember.begin(); it != m_hasMember.end(); ++it)
        qor_free(*it);
    m_hasMember.clear();
    m_tags.clear();
    m_kinds.clear();
    m_indent.clear();
}

void JsonWriter::clear()
{
    JsonWriter::release_This();
    TextWriter::clear();
    JsonWriter::init_This();
}

// Copies only the base class part. The open tags, the depth and the indent of the source are not
// carried over.
void JsonWriter::copy_Backwards(const JsonWriter* p_src)
{
    QOR_ASSERT(p_src != NULL);
    TextWriter::copy_Backwards(p_src);
}

QOR_DEFINE_OBJECT_COPY(JsonWriter)

IObject* JsonWriter::clone() const
{
    JsonWriter* copied = new JsonWriter();
    copied->copyUnsafe(this);
    return copied;
}

const String& JsonWriter::getClassName() const
{
    // Reports the name registered for the interface, not one for the implementing class.
    return qor_getNameAssociatedToType<IJsonWriter>(nullptr);
}

unsigned int JsonWriter::getClassVersion() const
{
    return 100;
}

const guid_t& JsonWriter::getClassGUID() const
{
    return QOR_WRITER_JSON_CLASS_GUID;
}

bool_t JsonWriter::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_WRITER_JSON_CLASS_GUID ? 1 : TextWriter::findClassGUID(classGUID);
}

IObject* JsonWriter::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_WRITER_JSON_CLASS_GUID)
        return const_cast<JsonWriter*>(this);
    return TextWriter::findInterfaceObjectByClassGUID(classGUID);
}

JsonWriterReserved* JsonWriter::getJsonWriterReserved() const
{
    return m_jsonWriterReserved;
}

// Doesn't test m_outputData; the public methods that lead here check it first.
void JsonWriter::append(const char* bytes, size_t length)
{
    if (length != 0)
        m_outputData->pushBackRange(bytes, length);
}

bool_t JsonWriter::beginTag(const String& name, bool_t array)
{
    if (m_outputData == nullptr)
        return 0;
    String escaped;
    qor_encodeStringJsonSpecialCharacters(name, escaped);
    if (m_outputData->getSize() != 0) {
        // Inside a tag the parent's member flag would already ask for this comma. At depth 0 there
        // is no parent, so m_justClosed is what separates two top-level tags.
        if (m_justClosed) {
            m_justClosed = 0;
            append(", ", 2);
        } else if (m_depth > 0 && *m_hasMember.back() == 1) {
            append(", ", 2);
        }
        append("\n", 1);
        append(m_indent);
    }
    // Entries of an array have no key.
    if (m_depth == 0 || m_kinds.back() == 0) {
        append("\"", 1);
        append(escaped);
        append("\":", 2);
    }
    append(array ? "[" : "{", 1);
    ++m_depth;
    m_isTagOpen = 1;
    m_indent.pushBackUTF8SubString(INDENT_STEP, INDENT_STEP_LENGTH);
    m_tags.pushBack(escaped);
    unsigned char* hasMember = static_cast<unsigned char*>(qor_malloc(1));
    *hasMember = 0;
    // The flag starts at 0, so the first entry in the new tag gets no comma; it is freed in
    // endTag() or release_This().
    m_hasMember.pushBack(hasMember);
    m_kinds.pushBack(array ? 1 : 0);
    return 1;
}

bool_t JsonWriter::endTag(bool_t array)
{
    if (m_outputData == nullptr || m_depth <= 0)
        return 0;
    --m_depth;
    // The size passed to resize() includes the terminating zero, hence the + 1: an indent of 8 is
    // resized to 5, which leaves 4 spaces and the terminator set next.
    m_indent.resize(m_indent.getLength() - INDENT_STEP_LENGTH + 1);
    m_indent.m_data[m_indent.getLength()] = 0;
    // Still set if no nested tag was closed and no content added, in which case the bracket
    // follows directly, even after properties.
    if (m_isTagOpen) {
        m_isTagOpen = 0;
    } else {
        append("\n", 1);
        append(m_indent);
    }
    append(array ? "]" : "}", 1);
    m_justClosed = 1;
    m_tags.popBack();
    m_kinds.popBack();
    qor_free(m_hasMember.back());
    m_hasMember.popBack();
    // The closed tag counts as a member of its parent, so whatever comes next there is preceded by
    // a comma.
    if (m_depth > 0)
        *m_hasMember.back() = 1;
    return 1;
}

// A text with line breaks becomes an array of its lines, each quoted and escaped by itself, the
// later lines aligned under the first line's quote.
void JsonWriter::appendStringLines(const String& key, const String& value)
{
    // The 4 covers the characters around the key: its two quotes, the colon and the opening
    // bracket. An indent of 4 and the key "text" give 12 spaces, the column of the first line's
    // quote when the property starts on its own line.
    const size_t alignment = m_indent.getLength() + 4 + key.getLength();
    String padding;
    padding.resize(alignment + 1);
    std::memset(padding.m_data, ' ', alignment);
    padding.m_data[alignment] = 0;

    append("[\"", 2);
    const char* text = value.m_data;
    const char* const end = text + value.getLength();
    while (true) {
        // Lines end at "\n"; once none is left, at "\r".
        const char* lineEnd = static_cast<const char*>(std::memchr(text, '\n', end - text));
        const char* next = nullptr;
        if (lineEnd != nullptr) {
            next = lineEnd + 1;
            // Leaves the carriage return of a "\r\n" pair out of the line. The text "a\r\nb\n"
            // gives the entries "a", "b" and a final empty one, since a closing line break starts
            // another line.
            if (lineEnd > text && lineEnd[-1] == '\r')
                --lineEnd;
        } else {
            lineEnd = static_cast<const char*>(std::memchr(text, '\r', end - text));
            if (lineEnd != nullptr)
                next = lineEnd + 1;
        }
        String line;
        line.assignUTF8SubString(text, (lineEnd != nullptr ? lineEnd : end) - text);
        String escaped;
        qor_encodeStringJsonSpecialCharacters(line, escaped);
        append(escaped);
        if (next == nullptr)
            break;
        append("\",\n", 3);
        append(padding);
        append("\"", 1);
        text = next;
    }
    append("\"]", 2);
}

bool_t JsonWriter::addProperty(const String& key, const String& value, bool_t raw, bool_t newLine)
{
    // A property needs an open tag, and an inline one also needs that nothing but properties has
    // been written since that tag was opened.
    if (m_outputData == nullptr || m_depth <= 0 || (!newLine && !m_isTagOpen))
        return 0;
    String escapedKey;
    qor_encodeStringJsonSpecialCharacters(key, escapedKey);
    unsigned char* hasMember = m_hasMember.back();
    if (*hasMember == 1)
        append(", ", 2);
    else
        *hasMember = 1;
    if (newLine) {
        append("\n", 1);
        append(m_indent);
    }
    append("\"", 1);
    append(escapedKey);
    append("\":", 2);
    // Raw text is copied unchanged, so the caller answers for its form. Other text is quoted, and
    // split into lines only if it holds a line feed; a lone carriage return doesn't cause a split.
    if (raw) {
        append(value);
    } else if (std::memchr(value.m_data, '\n', value.getLength()) == nullptr) {
        String escaped;
        qor_encodeStringJsonSpecialCharacters(value, escaped);
        append("\"", 1);
        append(escaped);
        append("\"", 1);
    } else {
        appendStringLines(escapedKey, value);
    }
    return 1;
}

// Adds escaped text without quotes or commas, which the caller has to supply. Clearing m_isTagOpen
// rules out later inline properties and puts the closing bracket on a new line.
bool_t JsonWriter::addContent(const String& text, bool_t indent)
{
    if (m_outputData == nullptr || m_depth <= 0)
        return 0;
    String escaped;
    qor_encodeStringJsonSpecialCharacters(text, escaped);
    m_isTagOpen = 0;
    if (indent)
        append(m_indent);
    append(escaped);
    return 1;
}

// Writes the text unescaped, for line breaks and for entries that are already quoted. Unlike
// addContent(), it also works with no tag open.
bool_t JsonWriter::addSpecialCharacters(const String& text)
{
    if (m_outputData == nullptr)
        return 0;
    m_isTagOpen = 0;
    append(text);
    return 1;
}

} // namespace qor
