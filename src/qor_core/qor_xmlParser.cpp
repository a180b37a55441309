#include "qor_xml.h"

#include "qor_backwardsReserved.h"

#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qor {

namespace {

// Length of the UTF-8 character led by this byte; 0 for a byte that cannot lead one.
size_t utf8CharacterLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

enum State { TEXT, NAME, ATTRIBUTE, BEFORE_VALUE, VALUE, STATE_COUNT };

// Per state, the single-byte characters that do something else than extend the run (or, before a
// value, than being skipped). The closing marks "/" and "?" are both listed where one of them
// closes the tag: the character loop tells which one applies.
constexpr const char* SPECIAL_CHARACTERS[STATE_COUNT] = {"<", " ?>/", "=> /?", "\">/?", "\">"};

constexpr int specialCount(State state)
{
    int count = 0;
    while (SPECIAL_CHARACTERS[state][count] != 0) ++count;
    return count;
}

// The special characters as a table and, for the 16-byte scan, repeated over 16 bytes.
struct SpecialCharacters {
    enum { MOST_PER_STATE = 5 };
    static_assert(specialCount(NAME) <= MOST_PER_STATE && specialCount(ATTRIBUTE) <= MOST_PER_STATE &&
                      specialCount(BEFORE_VALUE) <= MOST_PER_STATE,
                  "every special character of a state takes part in its 16-byte test");

    bool m_special[STATE_COUNT][128];
#if defined(__SSE2__)
    // The same characters, each repeated over 16 bytes (the last one again in the unused places).
    __m128i m_repeated[STATE_COUNT][MOST_PER_STATE];
#endif

    SpecialCharacters() : m_special()
    {
        for (int state = 0; state < STATE_COUNT; ++state) mark((State)state);
    }
    void mark(State state)
    {
        const char* characters = SPECIAL_CHARACTERS[state];
        const size_t count = strlen(characters);
        for (size_t index = 0; index < count; ++index) m_special[state][(unsigned char)characters[index]] = true;
#if defined(__SSE2__)
        for (size_t index = 0; index < MOST_PER_STATE; ++index)
            m_repeated[state][index] = _mm_set1_epi8(characters[index < count ? index : count - 1]);
#endif
    }
};

const SpecialCharacters s_specialCharacters;

// Steps over the ordinary single-byte characters of the state from cursor on; a multi-byte
// character, a special one or the end of the input stops it. `Compares`: how many of the state's
// repeated characters the 16-byte test needs (its count of special characters, or more).
template <int Compares>
inline const char* skipOrdinaryComparing(const char* cursor, const char* end, State state)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time while as many remain: the first special byte, or the first with its
    // top bit set, stops.
    const __m128i* repeated = s_specialCharacters.m_repeated[state];
    while (end - cursor >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cursor));
        __m128i stops = bytes;
        for (int index = 0; index < Compares; ++index)
            stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, repeated[index]));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0) return cursor + __builtin_ctz(mask);
        cursor += 16;
    }
#endif
    const bool* special = s_specialCharacters.m_special[state];
    while (cursor < end) {
        const unsigned char c = (unsigned char)*cursor;
        if (c >= 0x80 || special[c]) break;
        ++cursor;
    }
    return cursor;
}

// Text, the longest runs, and values test fewer characters than the states inside a tag.
inline const char* skipOrdinary(const char* cursor, const char* end, State state)
{
    if (state == TEXT) return skipOrdinaryComparing<specialCount(TEXT)>(cursor, end, state);
    if (state == VALUE) return skipOrdinaryComparing<specialCount(VALUE)>(cursor, end, state);
    return skipOrdinaryComparing<SpecialCharacters::MOST_PER_STATE>(cursor, end, state);
}

// The common attribute `name="value"` of plain single-byte characters, after any spaces, read in
// one step with the result the character loop gives it (an empty value is an unbound view). Any
// other shape reads nothing and answers false: the character loop takes it from there.
bool readPlainAttribute(const char*& cursor, const char* end, WrappedString& name, WrappedString& value)
{
    const char* next = cursor;
    while (next < end && *next == ' ') ++next;
    const char* nameStart = next;
    next = skipOrdinary(next, end, ATTRIBUTE);
    if (next == nameStart || end - next < 2 || next[0] != '=' || next[1] != '"') return false;
    const char* valueStart = next + 2;
    const char* valueEnd = skipOrdinary(valueStart, end, VALUE);
    if (valueEnd >= end || *valueEnd != '"') return false;
    name.bindData(nameStart, (size_t)(next - nameStart));
    value = WrappedString();
    if (valueEnd != valueStart) value.bindData(valueStart, (size_t)(valueEnd - valueStart));
    cursor = valueEnd + 1;
    return true;
}

// The common tag opening after "<": a name of plain single-byte characters ("/" before it for an
// end tag) ended by ">", or for a start tag by the space before its attributes. Gives the name,
// whether the tag is an end tag and the character that ends the name, the cursor past it; any
// other shape reads nothing and gives 0, leaving it to the character loop.
char readPlainTagName(const char*& cursor, const char* end, WrappedString& name, bool& endTag)
{
    const char* next = cursor;
    const bool closing = next < end && *next == '/';
    if (closing) ++next;
    const char* nameStart = next;
    next = skipOrdinary(next, end, NAME);
    if (next == nameStart || next >= end) return 0;
    const char stop = *next;
    if (stop != '>' && (stop != ' ' || closing)) return 0;
    name.bindData(nameStart, (size_t)(next - nameStart));
    endTag = closing;
    cursor = next + 1;
    return stop;
}

// The common end of an element: plain text (or none) and the element's own end tag "</name>",
// read in one step with the result a call of the element parse gives it: the text, when there is
// some, becomes the element's content. Any other shape reads nothing and answers false.
bool readPlainClose(const char*& cursor, const char* end, XmlElement* element)
{
    const char* tagStart = skipOrdinary(cursor, end, TEXT);
    if (end - tagStart < 2 || tagStart[0] != '<' || tagStart[1] != '/') return false;
    const char* next = tagStart + 1;
    WrappedString name;
    bool endTag = false;
    if (readPlainTagName(next, end, name, endTag) != '>' || !endTag || !(name == element->XmlElement::getName()))
        return false;
    if (tagStart != cursor) {
        WrappedString text;
        text.bindData(cursor, (size_t)(tagStart - cursor));
        element->XmlElement::setContent(text);
    }
    cursor = next;
    return true;
}

// A run of ordinary characters. Every character of a state that collects either extends the
// pending run or takes or drops it, so a run is the bytes from its start up to the cursor.
struct Run {
    const char* m_start = nullptr;
    const char* m_end = nullptr;

    bool pending() const { return m_start != nullptr; }
    void extendTo(const char* from, const char* to)
    {
        if (!m_start) m_start = from;
        m_end = to;
    }
    WrappedString take()
    {
        WrappedString view;
        if (m_start) view.bindData(m_start, (size_t)(m_end - m_start));
        m_start = m_end = nullptr;
        return view;
    }
    void drop() { m_start = m_end = nullptr; }
};

} // namespace

XmlParserReserved::XmlParserReserved(XmlParser* owner) : Reserved<XmlParser>(checkedCompanionOwner(owner, __PRETTY_FUNCTION__)) {}

void XmlParserReserved::copy_Backwards(const IXmlParser* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const XmlParser*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const XmlParser* resolved) { m_object->XmlParser::copy_Backwards(resolved); });
}

XmlParser::XmlParser() : m_elementTree(nullptr), m_xmlParserReserved(nullptr), m_depth(0), m_inputCut(0)
{
    m_xmlParserReserved = new XmlParserReserved(this);
    XmlParser::init_This();
}

XmlParser::~XmlParser()
{
    XmlParser::release_This();
    m_xmlParserReserved->release();
}

void XmlParser::init_This()
{
    m_elementTree = nullptr;
    m_depth = 0;
    m_inputCut = 0;
}

void XmlParser::release_This()
{
    if (m_elementTree != nullptr) m_elementTree->release();
    m_elementTree = nullptr;
}

void XmlParser::copy_Backwards(const XmlParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    TextParser::copy_Backwards(p_src);
}

QOR_DEFINE_OBJECT_COPY(XmlParser)

IObject* XmlParser::clone() const
{
    XmlParser* copied = new XmlParser();
    copied->copyUnsafe(this);
    return copied;
}

void XmlParser::clear()
{
    XmlParser::release_This();
    TextParser::clear();
    XmlParser::init_This();
}

const String& XmlParser::getClassName() const
{
    return qor_getNameAssociatedToType<IXmlParser>(nullptr);
}

unsigned int XmlParser::getClassVersion() const
{
    return 100;
}

const guid_t& XmlParser::getClassGUID() const
{
    return QOR_PARSER_XML_CLASS_GUID;
}

bool_t XmlParser::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_PARSER_XML_CLASS_GUID ? 1 : TextParser::findClassGUID(classGUID);
}

IObject* XmlParser::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_PARSER_XML_CLASS_GUID) return const_cast<XmlParser*>(this);
    return TextParser::findInterfaceObjectByClassGUID(classGUID);
}

XmlElement* XmlParser::getElementTree() const
{
    return m_elementTree;
}

XmlParserReserved* XmlParser::getXmlParserReserved() const
{
    return m_xmlParserReserved;
}

bool_t XmlParser::parse()
{
    XmlParser::release_This();
    Array<unsigned char>* input = getInputData();
    if (input == nullptr) {
        QOR_LOG_WARNING("Unable to parse. Input data is NULL");
        return 0;
    }
    // The whole tree takes its memory from one slab.
    ElementSlabScope slab;
    m_elementTree = new XmlElement();
    m_depth = 0;
    m_inputCut = 0;
    const char* cursor = reinterpret_cast<const char*>(input->getData());
    const char* end = cursor + (cursor != nullptr ? input->getSize() : 0);
    bool_t endFlag = cursor >= end ? 1 : 0;
    while (!endFlag) {
        XmlElement* element = parseElement(cursor, end, endFlag, nullptr);
        if (element != nullptr) {
            m_elementTree->adoptBack(element->XmlElement::getName(), element);
        }
    }
    // A truncated document must not pass for a complete one.
    if (m_inputCut) {
        QOR_LOG_WARNING("The input ends inside an open element or tag. Unable to parse xml");
        XmlParser::release_This();
        return 0;
    }
    return 1;
}

namespace {

// The element parse's messages name parseElement, the operation callers know, whichever helper
// meets the fault.
const char* const PARSE_ELEMENT_FUNCTION =
    "qor::XmlElement* qor::XmlParser::parseElement(const char*&, const char*, bool_t&, qor::XmlElement*)";
#define QOR_XML_PARSE_WARNING(...) \
    qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", PARSE_ELEMENT_FUNCTION, __VA_ARGS__)

// What a tag has set so far. The element is made when something needs it (an attribute, or the
// tag's end), so that an end tag closing the open element costs no element at all.
struct PendingTag {
    XmlElement* m_element = nullptr;
    WrappedString m_name;
    bool m_processingInstruction = false;
    bool m_endTag = false;

    XmlElement* element()
    {
        if (m_element == nullptr) {
            m_element = new XmlElement();
            if (m_name.m_length != 0) m_element->XmlElement::setName(m_name);
            if (m_processingInstruction) m_element->XmlElement::setProcessingInstruction(1);
            if (m_endTag) m_element->XmlElement::setEndTag(1);
        }
        return m_element;
    }
    void setName(const WrappedString& name)
    {
        m_name = name;
        if (m_element != nullptr) m_element->XmlElement::setName(name);
    }
    void drop()
    {
        if (m_element != nullptr) m_element->release();
        m_element = nullptr;
    }
};

} // namespace

XmlElement* XmlParser::parseElement(const char*& cursor, const char* end, bool_t& endFlag, XmlElement* parent)
{
    return parseTag(cursor, end, endFlag, parent, nullptr);
}

// The parser makes every element itself, so their calls need no dispatch; each new element passes
// to its parent with the one reference the parse gave it.
XmlElement* XmlParser::parseTag(const char*& cursor, const char* end, bool_t& endFlag, XmlElement* parent,
                                bool* closesParent)
{
    State state = TEXT;
    // Set from "<" on.
    bool inTag = false;
    PendingTag tag;
    Run run;
    WrappedString attributeName;
    bool selfClosing = false;
    // Text at the top level is skipped, not collected.
    const bool collectsText = parent != nullptr;
    // The input ends here: the document is cut when a tag or an enclosing element is still open.
    // Inlined where it is used: no closure is built on every call.
    auto inputEnds = [&]() __attribute__((always_inline)) {
        cursor = end;
        endFlag = 1;
        if (inTag || parent != nullptr) m_inputCut = 1;
        return inTag ? tag.element() : nullptr;
    };

    // The start tag, up to ">" or the closing mark.
    for (;;) {
        if (cursor >= end) return inputEnds();
        // Runs of ordinary single-byte characters in one go.
        if ((unsigned char)*cursor < 0x80 && !s_specialCharacters.m_special[state][(unsigned char)*cursor]) {
            const char* from = cursor;
            cursor = skipOrdinary(cursor + 1, end, state);
            if (state != BEFORE_VALUE && (state != TEXT || collectsText)) run.extendTo(from, cursor);
            continue;
        }
        const size_t length = utf8CharacterLength((unsigned char)*cursor);
        if (length == 0) {
            QOR_XML_PARSE_WARNING("Not a valid utf-8 format. Unable to parse xml");
            endFlag = 1;
            tag.drop();
            return nullptr;
        }
        // A character cut by the end of the input ends it like any other end.
        if ((size_t)(end - cursor) < length) return inputEnds();
        const char* character = cursor;
        const int c = length == 1 ? (unsigned char)*character : -1;
        cursor += length;
        const int closingMark = tag.m_processingInstruction ? '?' : '/';
        bool tagComplete = false;

        switch (state) {
        case TEXT:
            if (c == '<') {
                if (m_depth >= MAX_ELEMENT_DEPTH) {
                    QOR_XML_PARSE_WARNING("Xml elements nested deeper than %d levels. Unable to parse xml",
                                          (int)MAX_ELEMENT_DEPTH);
                    cursor = character;
                    endFlag = 1;
                    return nullptr;
                }
                if (run.pending() && parent != nullptr) parent->XmlElement::setContent(run.take());
                run.drop();
                inTag = true;
                state = NAME;
                WrappedString name;
                bool endTag = false;
                const char stop = readPlainTagName(cursor, end, name, endTag);
                if (stop != 0) {
                    tag.setName(name);
                    tag.m_endTag = endTag;
                    if (stop == '>') {
                        tagComplete = true;
                    } else {
                        state = ATTRIBUTE;
                        WrappedString value;
                        while (readPlainAttribute(cursor, end, attributeName, value))
                            tag.element()->m_attributes.ElementAttributes::pushBack(attributeName, value, nullptr);
                    }
                }
            } else if (collectsText) {
                run.extendTo(character, cursor);
            }
            break;
        case NAME:
            if (c == ' ') {
                if (run.pending()) tag.setName(run.take());
                state = ATTRIBUTE;
            } else if (c == '?') {
                tag.m_processingInstruction = true;
                run.drop();
            } else if (c == '>') {
                if (run.pending()) tag.setName(run.take());
                tagComplete = true;
            } else if (c == '/' && !tag.m_processingInstruction) {
                if (run.pending()) tag.setName(run.take());
                if (tag.m_name.m_length != 0)
                    selfClosing = true;
                else
                    tag.m_endTag = true;
            } else {
                run.extendTo(character, cursor);
            }
            break;
        case ATTRIBUTE:
            if (c == '=') {
                if (run.pending()) attributeName = run.take();
                state = BEFORE_VALUE;
            } else if (c == '>') {
                run.drop();
                tagComplete = true;
            } else if (c == closingMark) {
                run.drop();
                selfClosing = true;
            } else if (c == ' ') {
                if (run.pending()) attributeName = run.take();
            } else {
                run.extendTo(character, cursor);
            }
            break;
        case BEFORE_VALUE:
            if (c == '"') {
                run.drop();
                state = VALUE;
            } else if (c == '>') {
                tagComplete = true;
            } else if (c == closingMark) {
                selfClosing = true;
            }
            break;
        case VALUE:
            if (c == '"') {
                tag.element()->m_attributes.ElementAttributes::pushBack(attributeName, run.take(), nullptr);
                state = ATTRIBUTE;
            } else if (c == '>') {
                run.drop();
                tagComplete = true;
            } else {
                run.extendTo(character, cursor);
            }
            break;
        case STATE_COUNT:
            break;
        }

        if (selfClosing) {
            // The character after the closing mark (normally ">") goes with it.
            if (cursor >= end) return inputEnds();
            const size_t next = utf8CharacterLength((unsigned char)*cursor);
            if (next == 0) {
                QOR_XML_PARSE_WARNING("Not a valid utf-8 format. Unable to parse xml");
                endFlag = 1;
                tag.drop();
                return nullptr;
            }
            if ((size_t)(end - cursor) < next) return inputEnds();
            cursor += next;
            return tag.element();
        }
        if (tagComplete) break;
    }

    if (tag.m_endTag) {
        // An end tag that closes the open element (and carries no attribute) needs no element.
        if (closesParent != nullptr && tag.m_element == nullptr && tag.m_name == parent->XmlElement::getName()) {
            *closesParent = true;
            return nullptr;
        }
        return tag.element();
    }
    XmlElement* element = tag.element();
    if (endFlag) return element;

    // The children, up to the matching end tag or the end of the input.
    ++m_depth;
    for (;;) {
        if (m_depth < MAX_ELEMENT_DEPTH && readPlainClose(cursor, end, element)) break;
        bool closed = false;
        XmlElement* child = parseTag(cursor, end, endFlag, element, &closed);
        if (closed) break;
        if (child != nullptr) {
            if (child->XmlElement::getEndTag() && child->XmlElement::getName() == element->XmlElement::getName()) {
                child->release();
                break;
            }
            element->adoptBack(child->XmlElement::getName(), child);
        }
        if (endFlag) break;
    }
    --m_depth;
    return element;
}

} // namespace qor
