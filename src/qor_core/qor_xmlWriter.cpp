/*
 * Builds indented XML text in m_outputData, one tag at a time. beginTag leaves its start tag
 * unfinished so that addProperty can still put attributes into it; the next tag, any content or
 * endTag finishes it. Depth, indent and the stack of escaped names grow together in beginTag and
 * shrink together in endTag, and the open-tag flag decides which closing form is written. A
 * companion object forwards the copy levels to the writer that owns it.
 */
#include "qor_backwardsReserved.h"
#include "qor_base64.h"
#include "qor_xml.h"

#include <string.h>

namespace qor {

namespace {

const char INDENT_STEP[] = "    ";
// Must match the length of INDENT_STEP: beginTag appends the string, endTag takes this many
// characters off again.
const size_t INDENT_STEP_LENGTH = 4;

// A length of 0 must not reach String(const char*, 0), which reads up to a NUL.
void escapeRange(const char* start, size_t length, String& escaped)
{
    if (length == 0) {
        escaped = "";
        return;
    }
    qor_encodeStringXmlSpecialCharacters(String(start, length), escaped);
}

} // namespace

XmlWriterReserved::XmlWriterReserved(XmlWriter* owner) : Reserved<XmlWriter>(checkedCompanionOwner(owner, __PRETTY_FUNCTION__)) {}

void XmlWriterReserved::copy_This(const IObject* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const XmlWriter*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const XmlWriter* resolved) { m_object->XmlWriter::copy_Backwards(resolved); });
}

void XmlWriterReserved::copy_Backwards(const IXmlWriter* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const XmlWriter*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const XmlWriter* resolved) { m_object->XmlWriter::copy_Backwards(resolved); });
}

XmlWriter::XmlWriter() : m_depth(0), m_indent(""), m_isTagOpen(0), m_isDeclaration(0), m_xmlWriterReserved(nullptr)
{
    m_xmlWriterReserved = new XmlWriterReserved(this);
    XmlWriter::init_This();
}

XmlWriter::~XmlWriter()
{
    XmlWriter::release_This();
    m_xmlWriterReserved->release();
}

void XmlWriter::init_This()
{
    m_depth = 0;
    m_isTagOpen = 0;
    m_isDeclaration = 0;
}

void XmlWriter::release_This()
{
    m_tags.clear();
    m_indent = "";
}

void XmlWriter::copy_Backwards(const XmlWriter* p_src)
{
    // Only the TextWriter level is copied; depth, indent, tag stack and flags of this object stay
    // as they are.
    QOR_ASSERT(p_src != NULL);
    TextWriter::copy_Backwards(p_src);
}

void XmlWriter::clear()
{
    // The qualified calls stay at this class's level even if a derived class has its own versions.
    XmlWriter::release_This();
    TextWriter::clear();
    XmlWriter::init_This();
}

QOR_DEFINE_OBJECT_COPY(XmlWriter)

IObject* XmlWriter::clone() const
{
    XmlWriter* copied = new XmlWriter();
    copied->copyUnsafe(this);
    return copied;
}

const String& XmlWriter::getClassName() const
{
    return qor_getNameAssociatedToType<IXmlWriter>(nullptr);
}

unsigned int XmlWriter::getClassVersion() const
{
    return 100;
}

const guid_t& XmlWriter::getClassGUID() const
{
    return QOR_WRITER_XML_CLASS_GUID;
}

bool_t XmlWriter::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_WRITER_XML_CLASS_GUID ? 1 : TextWriter::findClassGUID(classGUID);
}

IObject* XmlWriter::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_WRITER_XML_CLASS_GUID) return const_cast<XmlWriter*>(this);
    return TextWriter::findInterfaceObjectByClassGUID(classGUID);
}

XmlWriterReserved* XmlWriter::getXmlWriterReserved() const
{
    return m_xmlWriterReserved;
}

void XmlWriter::append(const char* bytes, size_t length)
{
    // m_outputData is not tested here; the tag and content methods return 0 for a null buffer
    // before they write.
    if (length != 0) m_outputData->pushBackRange(bytes, length);
}

void XmlWriter::closeOpenStartTag()
{
    // Leaves m_isTagOpen set: content methods clear it after this call, and beginTag sets it again
    // for the new tag.
    if (!m_isTagOpen) return;
    if (m_isDeclaration) {
        append("?>", 2);
        m_isDeclaration = 0;
    } else {
        append(">", 1);
    }
}

bool_t XmlWriter::beginTag(const String& name, bool_t declaration)
{
    if (m_outputData == nullptr) return 0;
    String escaped;
    qor_encodeStringXmlSpecialCharacters(name, escaped);
    // The very first tag gets no line break before it. Beginning a and then b gives "<a", then
    // ">", a newline, four spaces and "<b".
    if (m_outputData->getSize() != 0) {
        closeOpenStartTag();
        append("\n", 1);
        append(m_indent);
    }
    if (declaration)
        append("<?", 2);
    else
        append("<", 1);
    append(escaped);
    ++m_depth;
    m_isTagOpen = 1;
    m_isDeclaration = declaration ? 1 : 0;
    m_indent.pushBackUTF8String(INDENT_STEP);
    // The escaped name is kept so that endTag writes exactly the name that was opened.
    m_tags.pushBack(escaped);
    return 1;
}

bool_t XmlWriter::addProperty(const String& name, const String& value)
{
    // Attributes fit only inside an unfinished start tag, so this returns 0 once content has been
    // added or the tag has ended.
    if (m_outputData == nullptr || !m_isTagOpen || m_depth <= 0) return 0;
    String escapedName;
    String escapedValue;
    qor_encodeStringXmlSpecialCharacters(name, escapedName);
    qor_encodeStringXmlSpecialCharacters(value, escapedValue);
    append(" ", 1);
    append(escapedName);
    append("=\"", 2);
    append(escapedValue);
    append("\"", 1);
    return 1;
}

bool_t XmlWriter::addNumberContent(const String& text, bool_t indent)
{
    if (m_outputData == nullptr || m_depth <= 0) return 0;
    closeOpenStartTag();
    m_isTagOpen = 0;
    if (indent) append(m_indent);
    // Written as given, with neither escaping nor quotes, unlike addStringContent.
    append(text);
    return 1;
}

bool_t XmlWriter::addStringContent(const String& text, bool_t indent, const char* lineBreak)
{
    if (m_outputData == nullptr || m_depth <= 0) return 0;
    closeOpenStartTag();
    m_isTagOpen = 0;
    if (indent) append(m_indent);

    const char* start = text.m_data != nullptr ? text.m_data : "";
    const char* textEnd = start + text.getLength();
    // lineBreak must point into the text's own buffer; a pointer outside it is dropped and the
    // text is written as a single quoted line.
    if (lineBreak != nullptr && (lineBreak < start || lineBreak >= textEnd)) lineBreak = nullptr;
    String escaped;
    while (lineBreak != nullptr) {
        const char* lineEnd = lineBreak;
        // A CR before the LF belongs to the break: "a\r\nb" with lineBreak at the LF gives "a" and
        // "b", each in its own quotes on its own line.
        if (*lineBreak == '\n' && lineEnd > start && lineEnd[-1] == '\r') --lineEnd;
        escapeRange(start, (size_t)(lineEnd - start), escaped);
        append("\"", 1);
        append(escaped);
        append("\"\n", 2);
        if (indent) append(m_indent);
        start = lineBreak + 1;
        const char* next = (const char*)memchr(start, '\n', (size_t)(textEnd - start));
        // A CR counts as a break only when no LF is left in the rest of the text.
        if (next == nullptr) next = (const char*)memchr(start, '\r', (size_t)(textEnd - start));
        lineBreak = next;
    }
    // The rest after the last break is written even when empty, so a text ending in a break closes
    // with an empty pair of quotes.
    escapeRange(start, (size_t)(textEnd - start), escaped);
    append("\"", 1);
    append(escaped);
    append("\"", 1);
    return 1;
}

bool_t XmlWriter::addSpecialCharacters(const String& text)
{
    // Depth is not tested, so raw text can also be written outside any tag; it is not escaped.
    if (m_outputData == nullptr) return 0;
    closeOpenStartTag();
    m_isTagOpen = 0;
    append(text);
    return 1;
}

bool_t XmlWriter::endTag(bool_t lineBreak)
{
    if (m_outputData == nullptr || m_depth <= 0 || m_tags.isEmpty()) return 0;
    --m_depth;
    // String sizes count the NUL, which resize leaves to the caller.
    const size_t indentLength =
        m_indent.getLength() >= INDENT_STEP_LENGTH ? m_indent.getLength() - INDENT_STEP_LENGTH : 0;
    // At depth 2 the indent has 8 characters: indentLength is 4, the size becomes 5 and the NUL
    // goes to index 4. This comes before the closing tag is written, which puts that tag in line
    // with its start tag.
    m_indent.resize(indentLength + 1);
    m_indent.m_data[indentLength] = 0;
    // Still open means the tag got no content, so it ends in the short form and lineBreak has no
    // effect.
    if (m_isTagOpen) {
        if (m_isDeclaration) {
            append("?>", 2);
            m_isDeclaration = 0;
        } else {
            append(" />", 3);
        }
        m_isTagOpen = 0;
    } else {
        if (lineBreak) {
            append("\n", 1);
            append(m_indent);
        }
        append("</", 2);
        append(m_tags.back());
        append(">", 1);
    }
    m_tags.popBack();
    return 1;
}

} // namespace qor
