#include "qor_json.h"

#include "qor_backwardsReserved.h"

namespace qor {

namespace {

// Length of the UTF-8 character whose lead byte is `lead`; 0 for a byte that cannot lead one.
// Continuation bytes are not checked: only single-byte characters can be special.
size_t utf8CharacterLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

bool_t isJsonWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r';
}

bool_t startsUnquotedValue(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Single-byte characters that end a run of plain ones in some state: the backslash always (it
// sets the escape flag), plus what the state treats specially. Multi-byte characters always end
// a run too.
struct PlainStops {
    bool m_stop[128];

    PlainStops(const char* stops, bool stopAllButWhiteSpace = false) : m_stop()
    {
        for (int c = 0; c < 128; ++c) m_stop[c] = stopAllButWhiteSpace && !isJsonWhiteSpace((char)c);
        for (; *stops != 0; ++stops) m_stop[(unsigned char)*stops] = true;
        m_stop[(unsigned char)'\\'] = true;
    }
};

const PlainStops s_whiteSpaceRun("", true);
const PlainStops s_nameRun("}: \n\r\"");
const PlainStops s_valueRun("\",}");
const PlainStops s_afterValueRun("}\",");
const PlainStops s_arrayRun("]{[\"");
const PlainStops s_afterItemRun(",\"]");

// The first level of a parse to meet the end of its input says how it ended.
void meetInputEnd(JsonParser::InputEndEnum& inputEnd, JsonParser::InputEndEnum how)
{
    if (inputEnd == JsonParser::INPUT_END_NOT_MET)
        inputEnd = how;
}

// The cursor of one parseElement or parseElementArray call, with the state that is local to it:
// the quote and escape flags and the run being collected. Moves never form a pointer past `end`.
// A nested level, or one inside quotes, that leaves at the end of the input was cut there.
class JsonScan {
public:
    JsonScan(const char*& cursor, const char* end, JsonParser::InputEndEnum& inputEnd, bool_t nested)
        : m_cursor(cursor), m_end(end), m_inQuotes(0), m_escape(0), m_runStart(nullptr), m_runLength(0),
          m_inputEnd(inputEnd), m_nested(nested)
    {
    }
    ~JsonScan()
    {
        if (m_cursor >= m_end)
            meetInputEnd(m_inputEnd,
                         m_nested || m_inQuotes ? JsonParser::INPUT_END_CUT : JsonParser::INPUT_END_COMPLETE);
    }
    JsonScan(const JsonScan&) = delete;
    JsonScan& operator=(const JsonScan&) = delete;

    // Reads the character at the cursor; false (cursor at the end) when the input ends first.
    bool_t atCharacter()
    {
        if (m_cursor >= m_end) {
            m_cursor = m_end;
            return 0;
        }
        m_character = *m_cursor;
        m_length = utf8CharacterLength(static_cast<unsigned char>(m_character));
        return 1;
    }
    bool_t isValid() const { return m_length != 0; }
    // A special character: single-byte and equal to `c`.
    bool_t is(char c) const { return m_length == 1 && m_character == c; }
    bool_t isSingle() const { return m_length == 1; }
    bool_t isWhiteSpace() const { return m_length == 1 && isJsonWhiteSpace(m_character); }
    bool_t isUnescapedQuote() const { return is('"') && !m_escape; }

    // Steps over the character; false (cursor at the end) when that reaches the end.
    bool_t skip()
    {
        m_escape = is('\\') && !m_escape;
        if (static_cast<size_t>(m_end - m_cursor) <= m_length) {
            m_cursor = m_end;
            return 0;
        }
        m_cursor += m_length;
        return 1;
    }
    bool_t count()
    {
        if (m_runStart == nullptr)
            m_runStart = m_cursor;
        m_runLength += m_length;
        return skip();
    }
    // Steps over the characters after the current one that the state takes as plain: what the
    // character loop would do for each of them, in one go. The input's last byte is left to the
    // loop, since stepping onto the end is what ends a level. Plain characters are no
    // backslashes, so the escape flag is clear after them.
    void skipPlain(const PlainStops& stops) { stepPlain(stops); }
    // The same for characters that the run counts; a run is under way.
    void countPlain(const PlainStops& stops) { m_runLength += stepPlain(stops); }

    bool_t hasRun() const { return m_runStart != nullptr; }
    WrappedString commitRun()
    {
        WrappedString view;
        if (m_runStart != nullptr)
            view.bindData(m_runStart, m_runLength);
        m_runStart = nullptr;
        m_runLength = 0;
        return view;
    }

    // The common member name: a quoted run of plain name characters followed by ":", read in one
    // step with the result the character loop gives it, the cursor after the ":". Tried on an
    // opening quote outside quotes with no run under way; any other shape, or a ":" that ends the
    // input, reads nothing and gives false.
    bool_t readPlainQuotedName(WrappedString& name)
    {
        if (m_inQuotes || m_escape || m_runStart != nullptr || m_cursor >= m_end || *m_cursor != '"') return 0;
        const char* const start = m_cursor + 1;
        const char* const next = plainEnd(start, s_nameRun);
        if (next == start || m_end - next < 3 || next[0] != '"' || next[1] != ':') return 0;
        name.bindData(start, static_cast<size_t>(next - start));
        m_cursor = next + 2;
        return 1;
    }
    void stopAtEnd()
    {
        meetInputEnd(m_inputEnd, JsonParser::INPUT_END_STOPPED);
        m_cursor = m_end;
    }

    const char*& m_cursor;
    const char* const m_end;
    bool_t m_inQuotes;
    bool_t m_escape;

private:
    // The first character from `from` on that is not plain for the stops (or the end).
    const char* plainEnd(const char* from, const PlainStops& stops) const
    {
        while (from < m_end) {
            const unsigned char c = static_cast<unsigned char>(*from);
            if (c >= 0x80 || stops.m_stop[c]) break;
            ++from;
        }
        return from;
    }

    size_t stepPlain(const PlainStops& stops)
    {
        const char* const start = m_cursor;
        const char* const last = m_end - 1;
        const char* cursor = start;
        while (cursor < last) {
            const unsigned char c = static_cast<unsigned char>(*cursor);
            if (c >= 0x80 || stops.m_stop[c])
                break;
            ++cursor;
        }
        if (cursor != start) {
            m_escape = 0;
            m_cursor = cursor;
        }
        return static_cast<size_t>(cursor - start);
    }

    const char* m_runStart;
    size_t m_runLength;
    char m_character = 0;
    size_t m_length = 0;
    JsonParser::InputEndEnum& m_inputEnd;
    const bool_t m_nested;
};

enum MemberState { BEFORE_NAME, IN_NAME, BEFORE_VALUE, IN_VALUE, AFTER_VALUE };

} // namespace

// ---- companion

JsonParserReserved::JsonParserReserved(JsonParser* owner)
    : Reserved<JsonParser>(checkedCompanionOwner(owner, __PRETTY_FUNCTION__))
{
}

void JsonParserReserved::copy_Backwards(const IJsonParser* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const JsonParser*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const JsonParser* resolved) { m_object->JsonParser::copy_Backwards(resolved); });
}

// ---- identity and lifecycle

JsonParser::JsonParser()
    : m_elementTree(nullptr), m_jsonParserReserved(nullptr), m_depth(0), m_inputEnd(INPUT_END_NOT_MET)
{
    m_jsonParserReserved = new JsonParserReserved(this);
    JsonParser::init_This();
}

JsonParser::~JsonParser()
{
    JsonParser::release_This();
    m_jsonParserReserved->release();
}

void JsonParser::init_This()
{
    m_elementTree = nullptr;
    m_depth = 0;
    m_inputEnd = INPUT_END_NOT_MET;
}

void JsonParser::release_This()
{
    if (m_elementTree != nullptr)
        m_elementTree->release();
    m_elementTree = nullptr;
}

void JsonParser::copy_Backwards(const JsonParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    TextParser::copy_Backwards(p_src);
}

void JsonParser::clear()
{
    JsonParser::release_This();
    TextParser::clear();
    JsonParser::init_This();
}

QOR_DEFINE_OBJECT_COPY(JsonParser)

IObject* JsonParser::clone() const
{
    JsonParser* copied = new JsonParser();
    copied->copyUnsafe(this);
    return copied;
}

const String& JsonParser::getClassName() const
{
    return qor_getNameAssociatedToType<IJsonParser>(nullptr);
}

unsigned int JsonParser::getClassVersion() const
{
    return 100;
}

const guid_t& JsonParser::getClassGUID() const
{
    return QOR_PARSER_JSON_CLASS_GUID;
}

bool_t JsonParser::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_PARSER_JSON_CLASS_GUID ? 1 : TextParser::findClassGUID(classGUID);
}

IObject* JsonParser::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_PARSER_JSON_CLASS_GUID)
        return const_cast<JsonParser*>(this);
    return TextParser::findInterfaceObjectByClassGUID(classGUID);
}

JsonElement* JsonParser::getElementTree() const
{
    return m_elementTree;
}

JsonParserReserved* JsonParser::getJsonParserReserved() const
{
    return m_jsonParserReserved;
}

// ---- parsing

bool_t JsonParser::parse()
{
    JsonParser::release_This();
    if (m_inputData == nullptr) {
        QOR_LOG_WARNING("Unable to parse. Input data is NULL");
        return 0;
    }
    // The whole tree takes its memory from one slab.
    ElementSlabScope slab;
    m_elementTree = new JsonElement();
    m_depth = 0;
    m_inputEnd = INPUT_END_NOT_MET;
    const char* cursor = reinterpret_cast<const char*>(m_inputData->getData());
    const size_t size = m_inputData->getSize();
    if (size == 0 || cursor == nullptr)
        return 1;
    // The document is the members of an object whose opening brace is not written.
    parseElement(cursor, cursor + size, m_elementTree);
    // A truncated document must not pass for a complete one.
    if (m_inputEnd == INPUT_END_CUT) {
        QOR_LOG_WARNING("The input ends inside an open object, array or string. Unable to parse json");
        JsonParser::release_This();
        return 0;
    }
    return 1;
}

JsonElement* JsonParser::parseNested(const char*& cursor, const char* end, const WrappedString& name, bool_t isArray)
{
    if (m_depth >= MAX_DEPTH) {
        QOR_LOG_WARNING("Nesting deeper than %u levels. Unable to parse json", MAX_DEPTH);
        meetInputEnd(m_inputEnd, INPUT_END_STOPPED);
        cursor = end;
        return nullptr;
    }
    // Step over the bracket; an element cut off right there is not attached.
    if (static_cast<size_t>(end - cursor) <= 1) {
        meetInputEnd(m_inputEnd, INPUT_END_CUT);
        cursor = end;
        return nullptr;
    }
    ++cursor;
    JsonElement* element = new JsonElement();
    element->JsonElement::setName(name);
    ++m_depth;
    if (isArray)
        parseElementArray(cursor, end, element);
    else
        parseElement(cursor, end, element);
    --m_depth;
    return element;
}

void JsonParser::parseElement(const char*& cursor, const char* end, JsonElement* element)
{
    JsonScan scan(cursor, end, m_inputEnd, m_depth > 0);
    MemberState state = BEFORE_NAME;
    WrappedString name;

    while (scan.atCharacter()) {
        if (!scan.isValid()) {
            QOR_LOG_WARNING("Not a valid utf-8 format. Unable to parse json");
            scan.stopAtEnd();
            return;
        }
        const bool_t quoted = scan.m_inQuotes;
        switch (state) {
        case BEFORE_NAME:
            if (scan.is('}') && !quoted)
                return;
            if (scan.readPlainQuotedName(name)) {
                state = BEFORE_VALUE;
                break;
            }
            if (scan.isWhiteSpace() && !quoted) {
                if (!scan.skip())
                    return;
                scan.skipPlain(s_whiteSpaceRun);
            } else if (scan.isUnescapedQuote()) {
                scan.m_inQuotes = !quoted;
                if (!scan.skip())
                    return;
            } else {
                if (!scan.count())
                    return;
                scan.countPlain(s_nameRun);
                state = IN_NAME;
            }
            break;

        case IN_NAME:
            if (scan.is('}') && !quoted)
                return;
            if (scan.is(':') && !quoted) {
                // With no run the name of the previous member stays.
                if (scan.hasRun())
                    name = scan.commitRun();
                state = BEFORE_VALUE;
                if (!scan.skip())
                    return;
            } else if (scan.isWhiteSpace() && !quoted) {
                if (!scan.skip())
                    return;
            } else if (scan.isUnescapedQuote()) {
                scan.m_inQuotes = !quoted;
                if (!scan.skip())
                    return;
            } else {
                if (!scan.count())
                    return;
                scan.countPlain(s_nameRun);
            }
            break;

        case BEFORE_VALUE:
            if (scan.is('}'))
                return;
            if (scan.is('{') || scan.is('[')) {
                JsonElement* child = parseNested(cursor, end, name, scan.is('['));
                if (child == nullptr)
                    return;
                // A name already present keeps its first child; this one is freed.
                element->adoptBack(name, child);
                if (!scan.atCharacter() || !scan.skip())
                    return;
                state = AFTER_VALUE;
            } else if (scan.isUnescapedQuote()) {
                scan.m_inQuotes = 1;
                state = IN_VALUE;
                if (!scan.skip())
                    return;
            } else if (scan.isSingle() && startsUnquotedValue(*cursor)) {
                state = IN_VALUE;
            } else if (!scan.skip()) {
                return;
            }
            break;

        case IN_VALUE: {
            const bool_t closingQuote = scan.isUnescapedQuote() && quoted;
            const bool_t separator = (scan.is(',') || scan.is('}')) && !quoted;
            if (closingQuote || separator) {
                const WrappedString value = scan.commitRun();
                // A name already present keeps its first value: the map refuses the second.
                element->m_attributes.ElementAttributes::pushBack(name, value, nullptr);
                if (scan.is('}'))
                    return;
                state = AFTER_VALUE;
                if (closingQuote) {
                    scan.m_inQuotes = 0;
                    if (!scan.skip())
                        return;
                }
            } else {
                if (scan.isUnescapedQuote())
                    scan.m_inQuotes = !quoted;
                if (!scan.count())
                    return;
                scan.countPlain(s_valueRun);
            }
            break;
        }

        case AFTER_VALUE:
            if (scan.is('}'))
                return;
            if (scan.is(',')) {
                state = BEFORE_NAME;
            } else if (scan.isUnescapedQuote()) {
                scan.m_inQuotes = !quoted;
            }
            if (!scan.skip())
                return;
            if (state == AFTER_VALUE)
                scan.skipPlain(s_afterValueRun);
            break;
        }
    }
}

void JsonParser::parseElementArray(const char*& cursor, const char* end, JsonElement* element)
{
    JsonScan scan(cursor, end, m_inputEnd, m_depth > 0);
    bool_t afterItem = 0;

    while (scan.atCharacter()) {
        if (!scan.isValid()) {
            QOR_LOG_WARNING("Not a valid utf-8 format. Unable to parse json");
            scan.stopAtEnd();
            return;
        }
        const bool_t quoted = scan.m_inQuotes;
        if (!scan.isSingle()) {
            if (!(afterItem ? scan.skip() : scan.count()))
                return;
        } else if (scan.is(']') && !quoted) {
            if (scan.hasRun())
                element->JsonElement::setContent(scan.commitRun());
            return;
        } else if (afterItem) {
            if (scan.is(',') && !quoted)
                afterItem = 0;
            else if (scan.isUnescapedQuote())
                scan.m_inQuotes = !quoted;
            if (!scan.skip())
                return;
            if (afterItem)
                scan.skipPlain(s_afterItemRun);
        } else if ((scan.is('{') || scan.is('[')) && !quoted) {
            JsonElement* item = parseNested(cursor, end, WrappedString(), scan.is('['));
            if (item == nullptr)
                return;
            element->adoptItem(item);
            if (!scan.atCharacter() || !scan.skip())
                return;
            afterItem = 1;
        } else {
            if (scan.isUnescapedQuote())
                scan.m_inQuotes = !quoted;
            if (!scan.count())
                return;
            scan.countPlain(s_arrayRun);
        }
    }
}

} // namespace qor
