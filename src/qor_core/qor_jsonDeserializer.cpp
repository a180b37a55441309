/*
 * Reads named variables, objects and lists out of a JSON text. begin binds the caller's bytes to a
 * parser and keeps its tree; a begin step that finds its child moves into it, and the matching end
 * step moves back to the parent. Children are looked up in the current element and values in the
 * value element; both move together, but begin sets only the first, so value reads find nothing
 * until an element has been entered. Scalars come from an element's attributes and value arrays
 * from the raw content between brackets, converted only when asked for. A missing name is no
 * failure: the call returns 1 with found cleared.
 */
#include "qor_base64.h"
#include "qor_json.h"
#include "qor_textScan.h"
#include "qor_stream.h"

#include <cstring>

namespace qor {

namespace {

// Clearing first makes an empty view give an empty string; a view of length 0 may carry a null
// pointer, so nothing is assigned from it.
void assignView(const char* data, size_t length, String& out)
{
    out.clear();
    if (length != 0)
        out.assignUTF8SubString(data, length);
}

// The view borrows the bytes of the string, so it must not outlive it; here it serves only as a
// lookup key.
WrappedString viewOf(const String& text)
{
    WrappedString view;
    view.bindData(text.m_data, text.getLength());
    return view;
}

bool_t containsTrue(const char* text, size_t length)
{
    // Writing the bound as i + 4 <= length avoids the unsigned wrap of length - 4, so texts under
    // four bytes, including a null one of length 0, are never touched.
    for (size_t i = 0; i + 4 <= length; ++i)
        if (std::memcmp(text + i, "TRUE", 4) == 0)
            return 1;
    return 0;
}

// The conversions of one kind: a scalar member's text and an array token. Keyed by kind, since
// Boolean and UInt8 share their type.
template <RawTypeEnum Code>
struct JsonKindText {
    typedef typename RawKind<Code>::ValueType T;
    static void scalar(const char* text, size_t length, T& value)
    {
        // Floating-point conversion wants a terminated copy; integers read the view as it is.
        TextTokenCopy copy(text, length);
        value = TextKind<T>::parse(copy.c_str(), copy.length());
    }
    // Outside Boolean each token fills one slot, whatever its length.
    static bool_t isIndexed(size_t) { return 1; }
    static void token(const char* text, size_t length, T& value) { scalar(text, length, value); }
};

template <>
struct JsonKindText<RAW_TYPE_BOOLEAN> {
    // Any text that contains TRUE (so "NOT TRUE" too; "true" does not).
    static void scalar(const char* text, size_t length, bool_t& value) { value = containsTrue(text, length); }
    // Tokens shorter than four bytes take no index.
    static bool_t isIndexed(size_t length) { return length >= 4; }
    // A token is TRUE exactly.
    static void token(const char* text, size_t length, bool_t& value)
    {
        value = length == 4 && std::memcmp(text, "TRUE", 4) == 0 ? 1 : 0;
    }
};

} // namespace

JsonDeserializer::JsonDeserializer() : m_parser(nullptr), m_currentElement(nullptr), m_valueElement(nullptr)
{
    JsonDeserializer::init_This();
}

JsonDeserializer::~JsonDeserializer()
{
    JsonDeserializer::release_This();
}

// Overwrites the pointers without releasing anything, so it may run only on a new object or after
// release_This; otherwise the parser would leak.
void JsonDeserializer::init_This()
{
    m_parser = nullptr;
    m_currentElement = nullptr;
    m_valueElement = nullptr;
    m_lastCount = 0;
}

void JsonDeserializer::release_This()
{
    if (m_parser != nullptr)
        m_parser->release();
    m_parser = nullptr;
    // Both elements belong to the tree that goes with the parser, so they must not survive it.
    m_currentElement = nullptr;
    m_valueElement = nullptr;
}

void JsonDeserializer::clear()
{
    JsonDeserializer::release_This();
    Deserializer::clear();
    JsonDeserializer::init_This();
}

const String& JsonDeserializer::getClassName() const
{
    return qor_getNameAssociatedToType<JsonDeserializer>(nullptr);
}

unsigned int JsonDeserializer::getClassVersion() const
{
    return 100;
}

const guid_t& JsonDeserializer::getClassGUID() const
{
    return QOR_DESERIALIZER_JSON_CLASS_GUID;
}

bool_t JsonDeserializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DESERIALIZER_JSON_CLASS_GUID ? 1 : Deserializer::findClassGUID(classGUID);
}

IObject* JsonDeserializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_DESERIALIZER_JSON_CLASS_GUID)
        return const_cast<JsonDeserializer*>(this);
    return Deserializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t JsonDeserializer::isBinaryFormat() const
{
    return 0;
}

bool_t JsonDeserializer::isHeaderDependant() const
{
    return 0;
}

bool_t JsonDeserializer::begin(const void* data, size_t size)
{
    // One document at a time. A failed parse also leaves the parser in place, so end or clear has
    // to run before the next begin.
    if (m_parser != nullptr)
        return 0;
    m_parser = qor_createObject<IJsonParser>();
    if (m_parser == nullptr)
        return 0;
    // The tree's texts are views into the caller's bytes: bound, never copied.
    Array<unsigned char>* input = new Array<unsigned char>();
    // The cast only satisfies the binding call: texts are copied into strings before they are
    // decoded, so the caller's bytes are not written.
    input->bindFixedSizeData(const_cast<void*>(data), size);
    m_parser->setInputData(input);
    // Gives up the local reference; the parser keeps the array for as long as the document is
    // open.
    input->release();
    m_documentSize = data != nullptr ? size : 0;
    if (!m_parser->parse())
        return 0;
    // An empty input still yields a root without members, so begin succeeds and later lookups
    // simply find nothing.
    m_currentElement = m_parser->getElementTree();
    return m_currentElement != nullptr;
}

bool_t JsonDeserializer::end()
{
    if (m_parser == nullptr)
        return 0;
    clear();
    return 1;
}

// ---- walking the tree

void JsonDeserializer::enter(JsonElement* element)
{
    m_currentElement = element;
    m_valueElement = element;
}

void JsonDeserializer::enterParent()
{
    // More end steps than begin steps leave no current element; later reads find nothing.
    if (m_currentElement == nullptr)
        return;
    enter(static_cast<JsonElement*>(m_currentElement->getParent()));
}

JsonElement* JsonDeserializer::findChild(const String& name) const
{
    // Only nested objects and arrays are nodes of the tree. A scalar member is an attribute of its
    // parent and is not found here.
    if (m_currentElement == nullptr)
        return nullptr;
    return static_cast<JsonElement*>(m_currentElement->findNode(viewOf(name)));
}

const WrappedString* JsonDeserializer::findAttribute(const String& name) const
{
    if (m_valueElement == nullptr)
        return nullptr;
    const ElementAttributes& attributes = m_valueElement->getAttributes();
    auto it = attributes.findConst(viewOf(name));
    // The result points into the element's attribute map and is valid only while the tree lives.
    return it != attributes.endConst() ? &it->m_second : nullptr;
}

void JsonDeserializer::takeObjectFacts(const JsonElement* element)
{
    // Built once and kept, since the view used for the lookup borrows its bytes.
    static const String className("class");
    const ElementAttributes& attributes = element->getAttributes();
    auto it = attributes.findConst(viewOf(className));
    if (it != attributes.endConst()) {
        assignView(it->m_second.m_data, it->m_second.m_length, m_lastClassName);
        qor_decodeStringJsonSpecialCharacters(m_lastClassName, m_lastClassName);
    } else {
        // Without this an object that has no class member would show the class name of the object
        // read before it.
        m_lastClassName.clear();
    }
    // The parser adopts items only for a bracketed body and stores attributes only for a braced
    // one, so an element that gives a class name here is not a list.
    m_lastCount = element->getNumOfItems();
}

// An end step is due only when found is set: the end methods go up one level unconditionally, so
// an extra one would leave the enclosing element too early.
bool_t JsonDeserializer::beginReadSingleVariable(const String& name, bool_t& found)
{
    JsonElement* child = findChild(name);
    found = child != nullptr;
    if (child != nullptr)
        enter(child);
    return 1;
}

bool_t JsonDeserializer::beginReadSingleObject(const String& name, bool_t& found)
{
    JsonElement* child = findChild(name);
    found = child != nullptr;
    // Unlike a list item, an object whose class is NULL stays entered here and needs its end step.
    if (child != nullptr) {
        enter(child);
        takeObjectFacts(child);
    }
    return 1;
}

bool_t JsonDeserializer::beginReadMultipleVariables(const String& name, bool_t& found, uint8_t*)
{
    JsonElement* child = findChild(name);
    found = child != nullptr;
    if (child != nullptr) {
        enter(child);
        // Replaces the count of the enclosing list but leaves the last class name alone. Value
        // array reads pass through here too, so a caller that still needs an earlier count must
        // have saved it.
        m_lastCount = child->getNumOfItems();
    }
    return 1;
}

bool_t JsonDeserializer::beginReadSingleVariableItem(uint32_t index, bool_t& found)
{
    found = m_currentElement != nullptr && index < m_currentElement->getNumOfItems();
    if (found)
        enter(m_currentElement->getItem(index));
    return 1;
}

bool_t JsonDeserializer::beginReadSingleObjectItem(uint32_t index, bool_t& found)
{
    // The null test comes first because surplus end steps can leave no current element. Indexes
    // start at 0 and refer to the list entered last.
    found = m_currentElement != nullptr && index < m_currentElement->getNumOfItems();
    if (!found)
        return 1;
    JsonElement* item = m_currentElement->getItem(index);
    enter(item);
    // For a NULL entry found stays set and the class name stays "NULL", which is how the caller
    // can tell that no end step is due.
    takeObjectFacts(item);
    // A NULL entry gets no end step: the list is entered again at once.
    if (m_lastClassName == "NULL")
        enterParent();
    return 1;
}

bool_t JsonDeserializer::readCount()
{
    // Nothing to read: the begin steps have already taken the count from the tree.
    return 1;
}

void JsonDeserializer::endReadSingleVariable()
{
    enterParent();
}

void JsonDeserializer::endReadSingleObject()
{
    enterParent();
}

void JsonDeserializer::endReadMultipleVariables(uint8_t)
{
    enterParent();
}

void JsonDeserializer::endReadSingleVariableItem()
{
    enterParent();
}

void JsonDeserializer::endReadSingleObjectItem()
{
    enterParent();
}

// ---- values

template <RawTypeEnum Code>
bool_t JsonDeserializer::readArrayValues(const String& name, bool_t& found, uint32_t count,
                                         typename RawKind<Code>::ValueType* fixedValues,
                                         Array<typename RawKind<Code>::ValueType>* growableValues,
                                         NameMappingCallback<typename RawKind<Code>::ValueType> callback)
{
    typedef typename RawKind<Code>::ValueType T;
    const bool_t isString = Code == RAW_TYPE_STRING;
    // Cleared up front and set only at the very end, so each early return, the failed resize
    // included, reports nothing found.
    found = 0;
    // No value element yet (nothing entered): nothing can be found.
    if (m_valueElement == nullptr)
        return 1;
    bool_t present = 0;
    beginReadMultipleVariables(name, present, nullptr);
    if (!present)
        return 1;
    // The begin step has made the array the value element, so this is the raw text between its
    // brackets. An empty array has no content, which gives length 0.
    const WrappedString& content = m_valueElement->getContent();
    const char* const text = content.m_data;
    const size_t length = text != nullptr ? content.m_length : 0;

    T* values = fixedValues;
    uint32_t capacity = count;
    if (growableValues != nullptr) {
        // Counts with the same helper family and separator argument as the loop below, so the size
        // matches what will be read. With no tokens the array is left as it is, values stays null
        // and the loop does not run, yet the member counts as found.
        capacity = isString ? qor_countQuotedTexts(text, length, 1) : qor_countTextTokens(text, length, 1);
        if (capacity != 0) {
            const unsigned long oldSize = growableValues->getSize();
            // An array whose model refuses the size fails with nothing stored past its end.
            if (!growableValues->resize(capacity, 0, 0)) {
                // The array element was entered above and must be left on this path too, or the
                // caller's next lookup would start inside it.
                endReadMultipleVariables(Code);
                return 0;
            }
            // Entries the resize added start at zero (empty strings), whatever the tokens leave.
            for (unsigned long i = oldSize; i < capacity; ++i)
                (*growableValues)[i] = T();
            // Fetched after the resize, which may have moved the storage.
            values = growableValues->getData();
        }
    }

    const char* cursor = text;
    const char* const end = text + length;
    const char* token = nullptr;
    size_t tokenLength = 0;
    uint32_t index = 0;
    // The capacity bounds the writes: tokens beyond it are ignored, and if there are fewer, the
    // remaining fixed values keep what the caller put there.
    while (index < capacity && values != nullptr) {
        if constexpr (Code == RAW_TYPE_STRING) {
            if (!qor_nextQuotedText(cursor, end, 1, &token, &tokenLength))
                break;
            // Decoded in place, then handed to the converter as both text and value.
            String& line = values[index++];
            assignView(token, tokenLength, line);
            qor_decodeStringJsonSpecialCharacters(line, line);
            // The converter's result is ignored, since the slot already holds the decoded text if
            // it declines.
            if (callback != nullptr)
                callback(line, line, 1);
        } else {
            if (!qor_nextTextToken(cursor, end, 1, &token, &tokenLength))
                break;
            // A skipped token does not advance the index. For TRUE, NO, FALSE a growable Boolean
            // array gets three slots: slot 0 becomes 1, NO is passed over, FALSE puts 0 in slot 1,
            // and slot 2 gets no token.
            if (!JsonKindText<Code>::isIndexed(tokenLength))
                continue;
            T& target = values[index++];
            if (callback != nullptr) {
                String tokenText;
                assignView(token, tokenLength, tokenText);
                // A nonzero result means the converter has stored the value; otherwise the token
                // is parsed as usual into the same slot.
                if (callback(tokenText, target, 1))
                    continue;
            }
            JsonKindText<Code>::token(token, tokenLength, target);
        }
    }
    endReadMultipleVariables(Code);
    found = 1;
    return 1;
}

template <RawTypeEnum Code>
bool_t JsonDeserializer::readSingleValue(const String& name, bool_t& found, typename RawKind<Code>::ValueType& value,
                                         NameMappingCallback<typename RawKind<Code>::ValueType> callback)
{
    // The scalar form wins; the array form is tried only when no attribute has the name. With [5,
    // 6] the value becomes 5, and with [] the member is found but the value stays unchanged.
    const WrappedString* attribute = findAttribute(name);
    // Not a scalar member: a member written as an array gives its first value.
    if (attribute == nullptr)
        return readArrayValues<Code>(name, found, 1, &value, nullptr, callback);
    found = 1;
    const char* text = attribute->m_data;
    const size_t length = text != nullptr ? attribute->m_length : 0;
    if (callback != nullptr) {
        String encoded;
        assignView(text, length, encoded);
        // The converter sees the text as written, with escapes not yet decoded, and a nonzero
        // result skips the normal conversion.
        if (callback(encoded, value, 1))
            return 1;
    }
    JsonKindText<Code>::scalar(text, length, value);
    return 1;
}

// Generates the three readers of one kind. The growable form passes a count of 0 because its
// capacity is taken from the tokens, and exactly one of the two targets is non-null in each call.
#define QOR_JSON_READ_VALUES(X, word, type, code, width) \
    bool_t JsonDeserializer::readSingle##word##Variable(const String& name, bool_t& found, type& value, \
                                                        NameMappingCallback<type> callback) \
    { \
        return readSingleValue<code>(name, found, value, callback); \
    } \
    bool_t JsonDeserializer::readFixedMultiple##word##Variables(const String& name, bool_t& found, uint32_t count, \
                                                                type* values, NameMappingCallback<type> callback) \
    { \
        return readArrayValues<code>(name, found, count, values, nullptr, callback); \
    } \
    bool_t JsonDeserializer::readMultiple##word##Variables(const String& name, bool_t& found, Array<type>& values, \
                                                           NameMappingCallback<type> callback) \
    { \
        return readArrayValues<code>(name, found, 0, nullptr, &values, callback); \
    }
// Strings are not in this expansion; their readers follow by hand because a single string may have
// to be joined from several lines.
QOR_KINDS_FIXED_WIDTH(QOR_JSON_READ_VALUES, )
#undef QOR_JSON_READ_VALUES

bool_t JsonDeserializer::readFixedMultipleStringVariables(const String& name, bool_t& found, uint32_t count,
                                                          String* values, NameMappingCallback<String> callback)
{
    return readArrayValues<RAW_TYPE_STRING>(name, found, count, values, nullptr, callback);
}

bool_t JsonDeserializer::readMultipleStringVariables(const String& name, bool_t& found, Array<String>& values,
                                                     NameMappingCallback<String> callback)
{
    return readArrayValues<RAW_TYPE_STRING>(name, found, 0, nullptr, &values, callback);
}

// A scalar member is the decoded text; a member written as an array of lines (a text with line
// breaks) is its lines joined by line feeds.
bool_t JsonDeserializer::readSingleStringVariable(const String& name, bool_t& found, String& value,
                                                  NameMappingCallback<String> callback)
{
    if (m_valueElement == nullptr) {
        found = 0;
        return 1;
    }
    const WrappedString* attribute = findAttribute(name);
    if (attribute != nullptr) {
        found = 1;
        String text;
        assignView(attribute->m_data, attribute->m_data != nullptr ? attribute->m_length : 0, text);
        // Here the converter gets the undecoded text, while for the array form below it is called
        // once per line with text already decoded, and never with the joined result.
        if (callback != nullptr && callback(text, value, 1))
            return 1;
        qor_decodeStringJsonSpecialCharacters(text, value);
        return 1;
    }
    Array<String> lines;
    bool_t present = 0;
    if (!readMultipleStringVariables(name, present, lines, callback))
        return 0;
    found = present;
    if (!present)
        return 1;
    String joined;
    for (unsigned long i = 0; i < lines.getSize(); ++i) {
        // The line feed goes between lines only, so "a", "", "b" becomes a, two line feeds, b. An
        // array without lines gives an empty string that counts as found.
        if (i != 0)
            joined.pushBackUTF8SubString("\n", 1);
        joined.pushBackUTF8SubString(lines[i].m_data, lines[i].getLength());
    }
    value = joined;
    return 1;
}

} // namespace qor
