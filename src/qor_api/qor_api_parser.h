// The lexer and parser interfaces (operation lists in the convention of qor_api_object.h). A parser
// holds input bytes; a binary parser reads values and nested groups of size-prefixed blocks from
// them at a persistent read position; a text parser parses them, the JSON and XML parsers into a
// tree of element records (qor_api_core_parser.h) that stays theirs. A lexer cuts its input into
// tokens by its keyword, punctuator and filler tables.
#ifndef QOR_API_PARSER_H
#define QOR_API_PARSER_H

#include "qor_api_core.h"
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_api_object.h"
#include "qor_rawType.h"
#include "qor_string.h"
#include "qor_token.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

class ParserReserved;
class BinaryParserReserved;
class TextParserReserved;
class JsonParserReserved;
class XmlParserReserved;
class LexerReserved;
class JsonElement;
class XmlElement;

// Texts mapped to an 8-bit code: the lexer's keywords, punctuators and fillers.
typedef HashMap<String, unsigned char> StringCodeMap;

} // namespace qor

// readToken: 1 when a token was produced (and the position moved on); 0 at the end of the input,
// without input, or on input it cannot read, which hasStoppedOnInvalidInput then tells apart.
#define QOR_ILEXER_OPERATIONS(X) \
    X(const qor::StringCodeMap&, getKeywords, (), (), const) \
    X(void, pushBackKeywords, (const qor::String& words), (words), ) \
    X(void, setKeywords, (const qor::StringCodeMap& keywords), (keywords), ) \
    X(void, clearKeywords, (), (), ) \
    X(const qor::StringCodeMap&, getPunctuators, (), (), const) \
    X(void, pushBackPunctuators, (const qor::String& words), (words), ) \
    X(void, setPunctuators, (const qor::StringCodeMap& punctuators), (punctuators), ) \
    X(void, clearPunctuators, (), (), ) \
    X(const qor::StringCodeMap&, getFillers, (), (), const) \
    X(void, pushBackFiller, (const qor::String& words), (words), ) \
    X(void, setFillers, (const qor::StringCodeMap& fillers), (fillers), ) \
    X(void, clearFillers, (), (), ) \
    X(const qor::String&, getInlineCommentWord, (), (), const) \
    X(void, setInlineCommentWord, (const qor::String& word), (word), ) \
    X(const qor::String&, getBeginCommentWord, (), (), const) \
    X(void, setBeginCommentWord, (const qor::String& word), (word), ) \
    X(const qor::String&, getEndCommentWord, (), (), const) \
    X(void, setEndCommentWord, (const qor::String& word), (word), ) \
    X(qor::Array<unsigned char>*, getInputData, (), (), const) \
    X(void, setInputData, (qor::Array<unsigned char>* data), (data), ) \
    X(bool_t, readToken, (qor::Token& token), (token), ) \
    X(bool_t, hasStoppedOnInvalidInput, (), (), const) \
    X(qor::LexerReserved*, getLexerReserved, (), (), const)

#define QOR_IPARSER_OPERATIONS(X) \
    X(qor::Array<unsigned char>*, getInputData, (), (), const) \
    X(void, setInputData, (qor::Array<unsigned char>* data), (data), ) \
    X(qor::ParserReserved*, getParserReserved, (), (), const)

#define QOR_IBINARYPARSER_READ_SINGLE(X, word, type, code, width) \
    X(bool_t, readSingle##word, (type& value), (value), )

#define QOR_IBINARYPARSER_READ_MULTIPLE(X, word, type, code, width) \
    X(bool_t, readMultiple##word, (uint32_t count, type* values), (count, values), )

// Reads fail (false, position unchanged for fixed widths) when the bytes are not there.
// readFromBlockPosition requires an index below the current group's block count.
#define QOR_IBINARYPARSER_OPERATIONS(X) \
    X(bool_t, readBytes, (void* destination, size_t count), (destination, count), ) \
    X(bool_t, readSingleBoolean, (bool_t& value), (value), ) \
    QOR_KINDS_NUMBER(QOR_IBINARYPARSER_READ_SINGLE, X) \
    X(bool_t, readSingleInt32Ext, (int32_t& value), (value), ) \
    X(bool_t, readSingleUInt32Ext, (uint32_t& value), (value), ) \
    X(bool_t, readMultipleBooleans, (uint32_t count, bool_t* values), (count, values), ) \
    QOR_KINDS_NUMBER(QOR_IBINARYPARSER_READ_MULTIPLE, X) \
    X(bool_t, beginGroupOfBlocks, (), (), ) \
    X(bool_t, pushBlock, (size_t size), (size), ) \
    X(void, endGroupOfBlocks, (), (), ) \
    X(bool_t, readFromBlockPosition, (size_t index), (index), ) \
    X(bool_t, popGroupOfBlocks, (), (), ) \
    X(qor::BinaryParserReserved*, getBinaryParserReserved, (), (), const)

#define QOR_ITEXT_PARSER_OPERATIONS(X) \
    X(bool_t, parse, (), (), ) \
    X(qor::TextParserReserved*, getTextParserReserved, (), (), const)

// The root of the last parse, without a reference; null before a parse.
#define QOR_IJSON_PARSER_OPERATIONS(X) \
    X(qor::JsonElement*, getElementTree, (), (), const) \
    X(qor::JsonParserReserved*, getJsonParserReserved, (), (), const)

#define QOR_IXML_PARSER_OPERATIONS(X) \
    X(qor::XmlElement*, getElementTree, (), (), const) \
    X(qor::XmlParserReserved*, getXmlParserReserved, (), (), const)

namespace qor {

class IParser : public virtual IObject {
public:
    virtual ~IParser() {}

    QOR_IPARSER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IBinaryParser : public virtual IParser {
public:
    virtual ~IBinaryParser() {}

    QOR_IBINARYPARSER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class ITextParser : public virtual IParser {
public:
    ~ITextParser() override {}

    QOR_ITEXT_PARSER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IJsonParser : public virtual ITextParser {
public:
    ~IJsonParser() override {}

    QOR_IJSON_PARSER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IXmlParser : public virtual ITextParser {
public:
    ~IXmlParser() override {}

    QOR_IXML_PARSER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class ILexer : public virtual IObject {
public:
    ~ILexer() override {}

    QOR_ILEXER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

// Registered names and core function table positions.
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ILexer, "Lexer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IParser, "Parser")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IBinaryParser, "BinaryParser")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ITextParser, "TextParser")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IJsonParser, "JsonParser")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IXmlParser, "XmlParser")
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::ILexer, m_core, qor::CORE_POSITION_LEXER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IParser, m_core, qor::CORE_POSITION_PARSER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IBinaryParser, m_core, qor::CORE_POSITION_BINARY_PARSER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::ITextParser, m_core, qor::CORE_POSITION_TEXT_PARSER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IJsonParser, m_core, qor::CORE_POSITION_JSON_PARSER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IXmlParser, m_core, qor::CORE_POSITION_XML_PARSER)

#endif
