// The JSON format: writer, parser, serializer and deserializer.
//
// The documents are members without enclosing braces, TRUE/FALSE booleans and unquoted
// hexadecimal numbers; strings use the JSON escapes. The parser is a lenient one-pass scanner that
// builds a tree of qor::JsonElement nodes whose texts are views into the input bytes; the
// deserializer walks that tree and converts on demand.
#ifndef QOR_JSON_H
#define QOR_JSON_H

#include "qor_api_core_parser.h"
#include "qor_api_parser.h"
#include "qor_api_writer.h"
#include "qor_list.h"
#include "qor_parser.h"
#include "qor_serialization.h"
#include "qor_writer.h"

namespace qor {

class JsonWriter;
class JsonParser;

class JsonWriterReserved : public Reserved<JsonWriter> {
public:
    explicit JsonWriterReserved(JsonWriter* owner);
    void copy_This(const IObject* source) override;
    virtual void copy_Backwards(const IJsonWriter* source);
};

class JsonParserReserved : public Reserved<JsonParser> {
public:
    explicit JsonParserReserved(JsonParser* owner);
    virtual void copy_Backwards(const IJsonParser* source);
};

// Indented JSON text from nested beginTag/endTag calls, members and raw content. Separators and
// keys are placed from a small per-container stack; the bracket kind of endTag is not checked
// against its beginTag.
class JsonWriter : public TextWriter, public virtual IJsonWriter {
public:
    JsonWriter();
    ~JsonWriter() override;

    void clear() override;
    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IJSON_WRITER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    // The TextWriter level only: a copy starts with no open container.
    void copy_Backwards(const JsonWriter* p_src);

    List<String> m_tags;
    int32_t m_depth;
    String m_indent;
    bool_t m_isTagOpen;
    bool_t m_justClosed;
    List<unsigned char> m_kinds;
    List<unsigned char*> m_hasMember;
    JsonWriterReserved* m_jsonWriterReserved;

private:
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void append(const char* bytes, size_t length);
    void append(const String& text) { append(text.m_data, text.getLength()); }
    void appendStringLines(const String& key, const String& value);
};

// One forward pass over the input into a tree of qor::JsonElement (Algorithms of the state table
// in the source file). Never converts or decodes; every text is a view into the input.
class JsonParser : public TextParser, public virtual IJsonParser {
public:
    // Deepest nesting of objects and arrays; each level is one recursion.
    static constexpr unsigned int MAX_DEPTH = 512;

    // How the current parse met the end of its input. The innermost level that meets it judges;
    // the enclosing levels only return.
    enum InputEndEnum {
        INPUT_END_NOT_MET,
        INPUT_END_STOPPED,   // invalid or too deep data stopped the parse: the tree built so far stays
        INPUT_END_COMPLETE,  // no object, array or string was open
        INPUT_END_CUT,       // an object, array or string was still open: the parse fails
    };

    JsonParser();
    ~JsonParser() override;

    void clear() override;
    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    bool_t parse() override;
    QOR_IJSON_PARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The members of one object (left on its "}") or the body of one array (left on its "]");
    // both leave the cursor at `end` when the input ends or holds invalid UTF-8.
    void parseElement(const char*& cursor, const char* end, JsonElement* element);
    void parseElementArray(const char*& cursor, const char* end, JsonElement* element);

    void init_This();
    void release_This();
    void copy_Backwards(const JsonParser* p_src);

    JsonElement* m_elementTree;
    JsonParserReserved* m_jsonParserReserved;

private:
    JsonParser(const JsonParser&) = delete;
    JsonParser& operator=(const JsonParser&) = delete;

    // Parses the body of a nested object or array that starts at the cursor (on its bracket).
    // Null when the input ends at the bracket; otherwise the element, one reference for the caller.
    JsonElement* parseNested(const char*& cursor, const char* end, const WrappedString& name, bool_t isArray);

    // Levels currently open; the one past MAX_DEPTH stops the parse like invalid input.
    unsigned int m_depth;
    InputEndEnum m_inputEnd;
};

class JsonSerializer : public Serializer {
public:
    JsonSerializer();
    ~JsonSerializer() override;

    QOR_FORMAT_SERIALIZER_OVERRIDES

    void init_This();
    void release_This();

    // Owns the writer, and through it the output array, between begin and end; null while idle.
    IJsonWriter* m_writer;

private:
    JsonSerializer(const JsonSerializer&) = delete;
    JsonSerializer& operator=(const JsonSerializer&) = delete;

    template <typename T>
    bool_t writeSingleValue(const String& name, const T& value, bool_t isHexadecimal, bool_t isAttribute,
                            NameMappingCallback<T> callback);
    template <typename T>
    bool_t writeMultipleValues(const String& name, uint32_t count, const T* values, uint32_t valuesPerLine,
                               bool_t isHexadecimal, RawTypeEnum code);
};

class JsonDeserializer : public Deserializer {
public:
    JsonDeserializer();
    ~JsonDeserializer() override;

    // The bytes are parsed in place: the caller keeps them alive and unchanged until end.
    // Never reports the item type.
    QOR_FORMAT_DESERIALIZER_OVERRIDES

    void init_This();
    void release_This();

    // Present while a document is open; owns the tree and the input array.
    IJsonParser* m_parser;
    // Where named children and items are looked up.
    JsonElement* m_currentElement;
    // Whose attributes and content the value readers use.
    JsonElement* m_valueElement;

private:
    JsonDeserializer(const JsonDeserializer&) = delete;
    JsonDeserializer& operator=(const JsonDeserializer&) = delete;

    void enter(JsonElement* element);
    void enterParent();
    JsonElement* findChild(const String& name) const;
    // The scalar member `name` of the value element, or null.
    const WrappedString* findAttribute(const String& name) const;
    void takeObjectFacts(const JsonElement* element);

    template <RawTypeEnum Code>
    bool_t readSingleValue(const String& name, bool_t& found, typename RawKind<Code>::ValueType& value,
                           NameMappingCallback<typename RawKind<Code>::ValueType> callback);
    // Opens the array member, fills the values from its content, closes it: at most `count` into
    // `fixedValues`, or all of them into `growableValues`.
    template <RawTypeEnum Code>
    bool_t readArrayValues(const String& name, bool_t& found, uint32_t count,
                           typename RawKind<Code>::ValueType* fixedValues,
                           Array<typename RawKind<Code>::ValueType>* growableValues,
                           NameMappingCallback<typename RawKind<Code>::ValueType> callback);
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::JsonSerializer, "JsonSerializer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::JsonDeserializer, "JsonDeserializer")

#endif
