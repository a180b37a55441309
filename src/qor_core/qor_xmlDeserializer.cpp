/*
 * Reads named values out of an XML document held in the caller's bytes. begin parses the bytes
 * into an element tree and puts a cursor on its top element; the begin and end steps move that
 * cursor down to a child or item and back to its parent, and the read functions look a name up
 * from there and convert its text. m_currentElement and m_valueElement form the cursor and move
 * together, while m_lastClassName and m_lastCount keep what the last object or array step learned.
 * A missing name is no error: the call returns 1 and reports found as 0. end, or clear, must run
 * before another begin.
 */
#include "qor_base64.h"
#include "qor_textScan.h"
#include "qor_xml.h"

#include <string.h>

namespace qor {

namespace {

// Goes to both the token counter and the token scanner. The two must agree, or the count that
// sizes an array would not match the tokens that fill it.
const bool_t XML_COMMA_SEPARATES = 0;
// Shared in the same way by the counter and the scanner of quoted texts.
const bool_t XML_BACKSLASH_ESCAPES = 0;

// The empty case is split off so that a null pointer with length 0 never reaches the String
// constructor.
String toString(const char* data, size_t length)
{
    return length != 0 ? String(data, length) : String("");
}

String toString(const WrappedString& view)
{
    return toString(view.m_data, view.m_length);
}

// Works on a copy, so the document's own bytes keep their escapes.
String decodedString(const char* data, size_t length)
{
    String decoded;
    qor_decodeStringXmlSpecialCharacters(toString(data, length), decoded);
    return decoded;
}

// The text rules of the value kinds. A Boolean is 1 for exactly "TRUE", and in lists a token
// shorter than that is skipped without taking an index.
struct BooleanText {
    typedef bool_t Type;
    static constexpr bool SKIPS_SHORT_TOKENS = true;
    static void convert(const char* data, size_t length, bool_t& value)
    {
        // The length is tested first, so memcmp never reads past a short token. The match is
        // exact: "true" and "1" both give 0.
        value = (length == 4 && memcmp(data, "TRUE", 4) == 0) ? 1 : 0;
    }
};

template <typename T>
struct NumberText {
    typedef T Type;
    // A number may be a single digit, so each token counts, however short.
    static constexpr bool SKIPS_SHORT_TOKENS = false;
    // From a NUL-terminated copy: the floating rule needs one.
    static void convert(const char* data, size_t length, T& value)
    {
        TextTokenCopy copy(data, length);
        value = TextKind<T>::parse(copy.c_str(), copy.length());
    }
};

template <class Kind>
void convertWithCallback(const char* data, size_t length, typename Kind::Type& value,
                         NameMappingCallback<typename Kind::Type> callback)
{
    // The callback is asked first, with the text as it stands in the document. A nonzero answer
    // means it has set value; otherwise the kind's own rule converts the same text.
    if (callback != nullptr) {
        String text = toString(data, length);
        if (callback(text, value, 1)) return;
    }
    Kind::convert(data, length, value);
}

// Entries added by growing the caller's array start at zero (strings start empty).
template <typename T>
void zeroNewEntries(Array<T>& values, unsigned long from)
{
    // Covers entries that no token fills. The loop does not run when the array has not grown, so
    // older entries keep their values.
    for (unsigned long i = from; i < values.getSize(); ++i) values.getData()[i] = T();
}

} // namespace

XmlDeserializer::XmlDeserializer() : m_parser(nullptr), m_currentElement(nullptr), m_valueElement(nullptr)
{
    XmlDeserializer::init_This();
}

XmlDeserializer::~XmlDeserializer()
{
    XmlDeserializer::release_This();
}

// Drops the pointers without releasing anything, so release_This has to run before it on an object
// in use.
void XmlDeserializer::init_This()
{
    m_parser = nullptr;
    m_currentElement = nullptr;
    m_valueElement = nullptr;
}

// Releases the parser but leaves the two element pointers alone; they point into its tree and must
// not be used until init_This has nulled them.
void XmlDeserializer::release_This()
{
    if (m_parser != nullptr) m_parser->release();
    m_parser = nullptr;
}

// The order matters: init_This first would overwrite m_parser and lose the reference that
// release_This has to give back.
void XmlDeserializer::clear()
{
    XmlDeserializer::release_This();
    Deserializer::clear();
    XmlDeserializer::init_This();
}

const String& XmlDeserializer::getClassName() const
{
    static const String name("XmlDeserializer");
    return name;
}

unsigned int XmlDeserializer::getClassVersion() const
{
    return 100;
}

const guid_t& XmlDeserializer::getClassGUID() const
{
    return QOR_DESERIALIZER_XML_CLASS_GUID;
}

bool_t XmlDeserializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DESERIALIZER_XML_CLASS_GUID ? 1 : Deserializer::findClassGUID(classGUID);
}

IObject* XmlDeserializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    // The cast is needed because the lookup is const while its result is not. No reference is
    // added for the caller.
    if (classGUID == QOR_DESERIALIZER_XML_CLASS_GUID) return const_cast<XmlDeserializer*>(this);
    return Deserializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t XmlDeserializer::isBinaryFormat() const { return 0; }
bool_t XmlDeserializer::isHeaderDependant() const { return 0; }
// Nothing is read: the begin steps take the count from the number of items, and the array reads
// count the tokens in the text.
bool_t XmlDeserializer::readCount() { return 1; }

bool_t XmlDeserializer::begin(const void* data, size_t size)
{
    // A held parser means a document is still open. That includes one whose parse failed below, so
    // end or clear is needed before the next try.
    if (m_parser != nullptr) return 0;
    m_parser = qor_createObject<IXmlParser>();
    if (m_parser == nullptr) return 0;
    // Bound to the caller's bytes: parsed in place, never copied or freed.
    Array<unsigned char>* input = new Array<unsigned char>();
    // The bytes must stay in place and unchanged until end, because element names, attributes and
    // contents are views into them. Null data binds as an empty input whatever size says.
    input->bindFixedSizeData(const_cast<void*>(data), data != nullptr ? size : 0);
    m_parser->setInputData(input);
    // Gives back the reference from new; parse below relies on the one the parser holds.
    input->release();
    m_documentSize = data != nullptr ? size : 0;
    if (!m_parser->parse()) return 0;
    // The first lookups by name start below this top element. A parse that yields no tree counts
    // as a failed begin.
    m_currentElement = m_parser->getElementTree();
    m_valueElement = nullptr;
    return m_currentElement != nullptr ? 1 : 0;
}

bool_t XmlDeserializer::end()
{
    // Without a begin there is nothing to end, and the answer is 0.
    if (m_parser == nullptr) return 0;
    clear();
    return 1;
}

// ---- cursor

XmlElement* XmlDeserializer::openChild(const String& name, bool_t& found)
{
    // When found stays 0 the cursor has not moved, so the caller must skip the matching end step;
    // making it would climb one level too far.
    found = 0;
    if (m_currentElement == nullptr) return nullptr;
    XmlElement* child = static_cast<XmlElement*>(m_currentElement->findNode(name.getWrapped(), 0));
    if (child == nullptr) return nullptr;
    m_currentElement = child;
    m_valueElement = child;
    found = 1;
    return child;
}

void XmlDeserializer::moveToParent()
{
    // More end steps than begin steps leave the cursor without an element: reads then find nothing.
    XmlElement* parent = m_currentElement != nullptr ? static_cast<XmlElement*>(m_currentElement->getParent()) : nullptr;
    // Both members get the same element, so the next lookup of a child and the next read of
    // attributes or items start from one place.
    m_currentElement = parent;
    m_valueElement = parent;
}

void XmlDeserializer::readClassName(const XmlElement* element)
{
    static const String classKey("class");
    const ElementAttributes& attributes = element->getAttributes();
    ElementAttributes::iterator it = attributes.findConst(classKey.getWrapped());
    // A missing attribute empties the name; otherwise the class of the object read before would
    // pass for this one's.
    if (it == attributes.endConst())
        m_lastClassName = "";
    else
        m_lastClassName = decodedString(it->m_second.m_data, it->m_second.m_length);
}

bool_t XmlDeserializer::beginReadSingleVariable(const String& name, bool_t& found)
{
    // The result is not needed, as found already tells the caller whether the child was opened.
    openChild(name, found);
    return 1;
}

bool_t XmlDeserializer::beginReadSingleObject(const String& name, bool_t& found)
{
    XmlElement* child = openChild(name, found);
    if (child != nullptr) {
        // Class name and count change only when the child exists. With found 0 they still describe
        // an earlier object.
        readClassName(child);
        XmlElement::NodeArray* items = child->getItems();
        m_lastCount = items != nullptr ? (uint32_t)items->getSize() : 0;
    }
    return 1;
}

// The type output is ignored and keeps what the caller put there.
bool_t XmlDeserializer::beginReadMultipleVariables(const String& name, bool_t& found, uint8_t*)
{
    XmlElement* child = openChild(name, found);
    if (child != nullptr) {
        XmlElement::NodeArray* items = child->getItems();
        m_lastCount = items != nullptr ? (uint32_t)items->getSize() : 0;
    }
    return 1;
}

bool_t XmlDeserializer::beginReadSingleVariableItem(uint32_t index, bool_t& found)
{
    found = 0;
    if (m_valueElement == nullptr) return 1;
    XmlElement::NodeArray* items = m_valueElement->getItems();
    // Valid indexes run from 0 to size - 1: with 3 items, index 2 opens the last one and index 3
    // returns with found 0.
    if (items == nullptr || index >= items->getSize()) return 1;
    // The cursor now stands on the item, so the end step must bring it back to the array element
    // before the next index is asked for.
    m_currentElement = m_valueElement = static_cast<XmlElement*>(items->getData()[index]);
    found = 1;
    return 1;
}

bool_t XmlDeserializer::beginReadSingleObjectItem(uint32_t index, bool_t& found)
{
    found = 0;
    if (m_valueElement == nullptr) return 1;
    XmlElement::NodeArray* items = m_valueElement->getItems();
    if (items == nullptr) {
        m_lastCount = 0;
        return 1;
    }
    if (index >= items->getSize()) return 1;
    XmlElement* item = static_cast<XmlElement*>(items->getData()[index]);
    m_currentElement = m_valueElement = item;
    // Stays 1 for a null entry too; the class name "NULL" is what tells the caller that there is
    // no object.
    found = 1;
    readClassName(item);
    // Counts the list this entry sits in, not the items of the entry itself.
    m_lastCount = (uint32_t)items->getSize();
    // A null entry answers itself: the caller makes no end step for it.
    if (m_lastClassName == "NULL") moveToParent();
    return 1;
}

// All end steps are the same move to the parent. Each one must pair with a begin step that
// reported found 1, except for a null object entry.
void XmlDeserializer::endReadSingleVariable() { moveToParent(); }
void XmlDeserializer::endReadSingleObject() { moveToParent(); }
void XmlDeserializer::endReadMultipleVariables(uint8_t) { moveToParent(); }
void XmlDeserializer::endReadSingleVariableItem() { moveToParent(); }
void XmlDeserializer::endReadSingleObjectItem() { moveToParent(); }

// ---- values

template <class Kind>
void XmlDeserializer::fillFromTokens(uint32_t limit, typename Kind::Type* values,
                                     NameMappingCallback<typename Kind::Type> callback)
{
    // Needs an opened element: m_valueElement is used without a test, which the callers ensure
    // through openChild.
    const WrappedString& content = m_valueElement->getContent();
    const char* cursor = content.m_data;
    // Null content gets a length of 0, so no offset is added to a null pointer.
    const char* end = cursor + (cursor != nullptr ? content.m_length : 0);
    const char* token;
    size_t length;
    // Counts stored values, not tokens. For Booleans "TRUE NO FALSE" stores 1 at index 0, skips NO
    // with its 2 letters, and stores 0 at index 1. Entries after the last stored one are not
    // touched.
    uint32_t i = 0;
    while (i < limit && cursor != nullptr && qor_nextTextToken(cursor, end, XML_COMMA_SEPARATES, &token, &length)) {
        // A Boolean token shorter than "TRUE" stores nothing and takes no index.
        if (Kind::SKIPS_SHORT_TOKENS && length < 4) continue;
        convertWithCallback<Kind>(token, length, values[i], callback);
        ++i;
    }
}

template <class Kind>
bool_t XmlDeserializer::readFixedValues(const String& name, bool_t& found, uint32_t count,
                                        typename Kind::Type* values, NameMappingCallback<typename Kind::Type> callback,
                                        RawTypeEnum type)
{
    found = 0;
    // Testing openChild's pointer also ends the call for an unknown name, before any end step
    // could move the cursor.
    if (m_valueElement == nullptr || openChild(name, found) == nullptr) return 1;
    // A count of 3 with the text "4 5" sets the first two entries and leaves the third; tokens
    // beyond count are ignored. Null values only tests that the child exists.
    if (values != nullptr) fillFromTokens<Kind>(count, values, callback);
    // Steps back to the element the read started from, so several reads in a row can use the same
    // cursor.
    endReadMultipleVariables(type);
    found = 1;
    return 1;
}

template <class Kind>
bool_t XmlDeserializer::readArrayValues(const String& name, bool_t& found, Array<typename Kind::Type>& values,
                                        NameMappingCallback<typename Kind::Type> callback, RawTypeEnum type)
{
    found = 0;
    if (m_valueElement == nullptr || openChild(name, found) == nullptr) return 1;
    const WrappedString& content = m_valueElement->getContent();
    // Counting first lets the array be sized once, before the fill.
    const uint32_t count = qor_countTextTokens(content.m_data, content.m_length, XML_COMMA_SEPARATES);
    // An element without tokens leaves the array as it was passed in, yet still reports found 1.
    if (count != 0) {
        // Taken before resize, since afterwards the boundary between old and new entries is gone.
        // Growing from 2 to 5 zeroes entries 2, 3 and 4.
        const unsigned long oldSize = values.getSize();
        if (values.resize(count, 0, 0)) {
            zeroNewEntries(values, oldSize);
            fillFromTokens<Kind>(count, values.getData(), callback);
        } else {
            // An array that cannot take the count keeps its size; fill what fits.
            fillFromTokens<Kind>((uint32_t)values.getSize(), values.getData(), callback);
        }
    }
    endReadMultipleVariables(type);
    found = 1;
    return 1;
}

template <class Kind>
bool_t XmlDeserializer::readSingleValue(const String& name, bool_t& found, typename Kind::Type& value,
                                        NameMappingCallback<typename Kind::Type> callback)
{
    found = 0;
    // No element opened yet (or the cursor walked off the root): nothing to read.
    if (m_valueElement == nullptr) return 1;
    // An attribute wins over a child element of the same name. Its whole text is converted,
    // whereas a child gives only its first stored token.
    const ElementAttributes& attributes = m_valueElement->getAttributes();
    ElementAttributes::iterator it = attributes.findConst(name.getWrapped());
    if (it != attributes.endConst()) {
        convertWithCallback<Kind>(it->m_second.m_data, it->m_second.m_length, value, callback);
        found = 1;
        return 1;
    }
    // Reads the child as a list of one. When it is missing too, value keeps what the caller had in
    // it.
    return readFixedValues<Kind>(name, found, 1, &value, callback, RAW_TYPE_MULTIPLE);
}

// Makes the single, fixed and array read of one kind. code only travels to the end step, which
// ignores it, and width is not used here.
#define QOR_XML_READ_KIND(Kind, word, type, code, width) \
    bool_t XmlDeserializer::readSingle##word##Variable(const String& name, bool_t& found, type& value, \
                                                       NameMappingCallback<type> callback) \
    { \
        return readSingleValue<Kind>(name, found, value, callback); \
    } \
    bool_t XmlDeserializer::readFixedMultiple##word##Variables(const String& name, bool_t& found, uint32_t count, \
                                                               type* values, NameMappingCallback<type> callback) \
    { \
        return readFixedValues<Kind>(name, found, count, values, callback, code); \
    } \
    bool_t XmlDeserializer::readMultiple##word##Variables(const String& name, bool_t& found, Array<type>& values, \
                                                          NameMappingCallback<type> callback) \
    { \
        return readArrayValues<Kind>(name, found, values, callback, code); \
    }
#define QOR_XML_READ_NUMBER_KIND(X, word, type, code, width) QOR_XML_READ_KIND(NumberText<type>, word, type, code, width)
// Boolean is named on its own because bool_t and uint8_t are one C++ type: NumberText could not
// tell them apart and would read "TRUE" as a number.
QOR_XML_READ_KIND(BooleanText, Boolean, bool_t, RAW_TYPE_BOOLEAN, 1)
QOR_KINDS_NUMBER(QOR_XML_READ_NUMBER_KIND, )
#undef QOR_XML_READ_NUMBER_KIND
#undef QOR_XML_READ_KIND

// ---- strings

void XmlDeserializer::fillStrings(uint32_t limit, String* values, NameMappingCallback<String> callback)
{
    const WrappedString& content = m_valueElement->getContent();
    const char* cursor = content.m_data;
    if (cursor == nullptr) return;
    const char* end = cursor + content.m_length;
    const char* piece;
    size_t length;
    uint32_t i = 0;
    // The limit is tested before the scan, so values is never written past its last entry.
    while (i < limit && qor_nextQuotedText(cursor, end, XML_BACKSLASH_ESCAPES, &piece, &length)) {
        values[i] = decodedString(piece, length);
        // The callback gets the same String as input and output, so it must finish reading the
        // text before it writes. Its answer is ignored, because the decoded text is already in
        // place.
        if (callback != nullptr) callback(values[i], values[i], 1);
        ++i;
    }
}

bool_t XmlDeserializer::readSingleStringVariable(const String& name, bool_t& found, String& value,
                                                 NameMappingCallback<String> callback)
{
    found = 0;
    if (m_valueElement == nullptr) return 1;
    {
        const ElementAttributes& attributes = m_valueElement->getAttributes();
        ElementAttributes::iterator it = attributes.findConst(name.getWrapped());
        if (it != attributes.endConst()) {
            String text = toString(it->m_second);
            // Here the callback sees the text before decoding, unlike in fillStrings. If it
            // declines, the decoded attribute text is stored.
            if (callback == nullptr || !callback(text, value, 1))
                value = decodedString(it->m_second.m_data, it->m_second.m_length);
            found = 1;
            return 1;
        }
    }
    // An absent string reads as empty.
    value = "";
    // A child may hold several quoted texts, which are joined as lines: "a" "b" becomes a, a
    // newline, b. The callback has by then been applied to each line, not to the joined text.
    Array<String> lines;
    readMultipleStringVariables(name, found, lines, callback);
    for (unsigned long i = 0; i < lines.getSize(); ++i) {
        // Put before each line but the first, so the value never gains a newline at its end.
        if (i != 0) value.pushBackAsciiCharacter('\n');
        // An entry may have no buffer at all; it is added as an empty line.
        value.pushBackUTF8String(lines.getData()[i].m_data != nullptr ? lines.getData()[i].m_data : "");
    }
    return 1;
}

bool_t XmlDeserializer::readFixedMultipleStringVariables(const String& name, bool_t& found, uint32_t count,
                                                         String* values, NameMappingCallback<String> callback)
{
    found = 0;
    if (m_valueElement == nullptr || openChild(name, found) == nullptr) return 1;
    // With fewer quoted texts than count, the remaining strings keep their old values.
    if (values != nullptr) fillStrings(count, values, callback);
    endReadMultipleVariables(RAW_TYPE_STRING);
    found = 1;
    return 1;
}

bool_t XmlDeserializer::readMultipleStringVariables(const String& name, bool_t& found, Array<String>& values,
                                                    NameMappingCallback<String> callback)
{
    found = 0;
    if (m_valueElement == nullptr || openChild(name, found) == nullptr) return 1;
    const WrappedString& content = m_valueElement->getContent();
    const uint32_t count = qor_countQuotedTexts(content.m_data, content.m_length, XML_BACKSLASH_ESCAPES);
    if (count != 0) {
        const unsigned long oldSize = values.getSize();
        if (values.resize(count, 0, 0)) zeroNewEntries(values, oldSize);
        // The smaller of size and count is the limit, because resize may fail: 3 texts for an
        // array stuck at 2 entries fill 2, and an array that stays at 5 gets only 3.
        fillStrings((uint32_t)values.getSize() < count ? (uint32_t)values.getSize() : count, values.getData(),
                    callback);
    }
    endReadMultipleVariables(RAW_TYPE_STRING);
    found = 1;
    return 1;
}

} // namespace qor
