// The XML format: qor::XmlParser (text to a tree of qor::XmlElement views), qor::XmlWriter
// (indented tags into the output array), qor::XmlSerializer and qor::XmlDeserializer.
//
// Document layout: a declaration element "xml", then the "fileHeader" and "fileObject" elements at
// the top level, without a root element; a variable is an attribute or a child element; objects
// carry a "class" attribute; array entries are "item" children; values are blank-separated.
#ifndef QOR_CORE_XML_H
#define QOR_CORE_XML_H

#include "qor_api_core_parser.h"
#include "qor_api_parser.h"
#include "qor_api_writer.h"
#include "qor_list.h"
#include "qor_parser.h"
#include "qor_serialization.h"
#include "qor_writer.h"

namespace qor {

class XmlParser;
class XmlWriter;

class XmlParserReserved : public Reserved<XmlParser> {
public:
    explicit XmlParserReserved(XmlParser* owner);
    virtual void copy_Backwards(const IXmlParser* source);
};

class XmlWriterReserved : public Reserved<XmlWriter> {
public:
    explicit XmlWriterReserved(XmlWriter* owner);
    void copy_This(const IObject* source) override;
    virtual void copy_Backwards(const IXmlWriter* source);
};

class XmlParser : public TextParser, public virtual IXmlParser {
public:
    // Every nesting level is one recursion of parseElement (and of the tree's release): deeper
    // documents stop there, as at an invalid byte.
    enum { MAX_ELEMENT_DEPTH = 512 };

    XmlParser();
    ~XmlParser() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    bool_t parse() override;
    QOR_IXML_PARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // One element (or end tag) from cursor, with one reference for the caller, or null.
    XmlElement* parseElement(const char*& cursor, const char* end, bool_t& endFlag, XmlElement* parent);

    void init_This();
    void release_This();
    // The TextParser level: the copy shares the input and has no tree until it parses.
    void copy_Backwards(const XmlParser* p_src);

    XmlElement* m_elementTree;
    XmlParserReserved* m_xmlParserReserved;
    // Open elements above the one being parsed.
    unsigned int m_depth;
    // Set when the input of the current parse ends inside a tag or an open element.
    bool_t m_inputCut;

private:
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // parseElement, and when closesParent is given, an end tag that closes the parent sets it
    // and is not made into an element (null comes back).
    XmlElement* parseTag(const char*& cursor, const char* end, bool_t& endFlag, XmlElement* parent, bool* closesParent);
};

class XmlWriter : public TextWriter, public virtual IXmlWriter {
public:
    XmlWriter();
    ~XmlWriter() override;

    void clear() override;
    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IXML_WRITER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    // Only the TextWriter level: a copy starts with no open tag.
    void copy_Backwards(const XmlWriter* p_src);

    List<String> m_tags;
    int32_t m_depth;
    String m_indent;
    bool_t m_isTagOpen;
    bool_t m_isDeclaration;
    XmlWriterReserved* m_xmlWriterReserved;

private:
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void append(const char* bytes, size_t length);
    void append(const String& text) { append(text.m_data, text.getLength()); }
    void closeOpenStartTag();
};

class XmlSerializer : public Serializer {
public:
    XmlSerializer();
    ~XmlSerializer() override;

    QOR_FORMAT_SERIALIZER_OVERRIDES

    void init_This();
    void release_This();

    IXmlWriter* m_writer;

private:
    XmlSerializer(const XmlSerializer&) = delete;
    XmlSerializer& operator=(const XmlSerializer&) = delete;

    bool_t writeScalarText(const String& name, const String& text, bool_t isAttribute, const char* function);
    template <typename T>
    bool_t writeSingleNumber(const String& name, const T& value, bool_t isHexadecimal, bool_t isAttribute,
                             NameMappingCallback<T> callback, const char* function);
    template <typename T>
    bool_t writeMultipleNumbers(const String& name, uint32_t count, const T* values, uint32_t valuesPerLine,
                                bool_t isHexadecimal, RawTypeEnum type);
};

class XmlDeserializer : public Deserializer {
public:
    XmlDeserializer();
    ~XmlDeserializer() override;

    QOR_FORMAT_DESERIALIZER_OVERRIDES

    void init_This();
    void release_This();

    IXmlParser* m_parser;
    XmlElement* m_currentElement;
    XmlElement* m_valueElement;

private:
    XmlDeserializer(const XmlDeserializer&) = delete;
    XmlDeserializer& operator=(const XmlDeserializer&) = delete;

    // Opens the first child of that name (both members move to it); found 0 changes nothing.
    XmlElement* openChild(const String& name, bool_t& found);
    void moveToParent();
    void readClassName(const XmlElement* element);
    // Kind: the text rule of one value kind (bool_t and uint8_t are one C++ type, two kinds).
    template <class Kind>
    bool_t readSingleValue(const String& name, bool_t& found, typename Kind::Type& value,
                           NameMappingCallback<typename Kind::Type> callback);
    // Fills at most `limit` entries from the tokens of the opened child; the element stays open.
    template <class Kind>
    void fillFromTokens(uint32_t limit, typename Kind::Type* values, NameMappingCallback<typename Kind::Type> callback);
    template <class Kind>
    bool_t readFixedValues(const String& name, bool_t& found, uint32_t count, typename Kind::Type* values,
                           NameMappingCallback<typename Kind::Type> callback, RawTypeEnum type);
    template <class Kind>
    bool_t readArrayValues(const String& name, bool_t& found, Array<typename Kind::Type>& values,
                           NameMappingCallback<typename Kind::Type> callback, RawTypeEnum type);
    void fillStrings(uint32_t limit, String* values, NameMappingCallback<String> callback);
};

} // namespace qor

#endif
