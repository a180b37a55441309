#include "qor_parser.h"

#include "qor_backwardsReserved.h"
#include "qor_stream.h"

namespace qor {

namespace {

// The companion's own check runs before the shared template's, so the failure names the
// companion's constructor.
template <class Owner>
Owner* requireOwner(Owner* owner, const char* function)
{
    if (owner == NULL)
        qor_assertFailed(function, "m_object != NULL");
    return owner;
}

} // namespace

// ---- companions

ParserReserved::ParserReserved(Parser* owner) : Reserved<Parser>(requireOwner(owner, __PRETTY_FUNCTION__)) {}

void ParserReserved::copy_Backwards(const IParser* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const Parser*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const Parser* resolved) { m_object->Parser::copy_Backwards(resolved); });
}

TextParserReserved::TextParserReserved(TextParser* owner)
    : Reserved<TextParser>(requireOwner(owner, __PRETTY_FUNCTION__))
{
}

void TextParserReserved::copy_Backwards(const ITextParser* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const TextParser*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const TextParser* resolved) { m_object->TextParser::copy_Backwards(resolved); });
}

BinaryParserReserved::BinaryParserReserved(BinaryParser* owner)
    : Reserved<BinaryParser>(requireOwner(owner, __PRETTY_FUNCTION__))
{
}

void BinaryParserReserved::copy_Backwards(const IBinaryParser* source)
{
    QOR_ASSERT(m_object != NULL);
    copyFromResolvedSource(static_cast<const BinaryParser*>(m_object), source, __PRETTY_FUNCTION__,
                           [this](const BinaryParser* resolved) { m_object->BinaryParser::copy_Backwards(resolved); });
}

// ---- Parser

Parser::Parser() : m_inputData(nullptr), m_parserReserved(nullptr)
{
    m_parserReserved = new ParserReserved(this);
    Parser::init_This();
}

Parser::~Parser()
{
    Parser::release_This();
    m_parserReserved->release();
}

void Parser::init_This()
{
    m_inputData = nullptr;
}

void Parser::release_This()
{
    if (m_inputData != nullptr)
        m_inputData->release();
    m_inputData = nullptr;
}

void Parser::copy_Backwards(const Parser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    Array<unsigned char>* shared = p_src->m_inputData != nullptr ? p_src->m_inputData->addRef() : nullptr;
    Parser::release_This();
    m_inputData = shared;
}

QOR_DEFINE_OBJECT_COPY(Parser)

IObject* Parser::clone() const
{
    Parser* copied = new Parser();
    copied->copyUnsafe(this);
    return copied;
}

void Parser::clear()
{
    Parser::release_This();
    Object::clear();
    Parser::init_This();
}

const String& Parser::getClassName() const
{
    return qor_getNameAssociatedToType<IParser>(nullptr);
}

unsigned int Parser::getClassVersion() const
{
    return 100;
}

const guid_t& Parser::getClassGUID() const
{
    return QOR_PARSER_CLASS_GUID;
}

bool_t Parser::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_PARSER_CLASS_GUID ? 1 : Object::findClassGUID(classGUID);
}

IObject* Parser::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_PARSER_CLASS_GUID)
        return const_cast<Parser*>(this);
    return Object::findInterfaceObjectByClassGUID(classGUID);
}

Array<unsigned char>* Parser::getInputData() const
{
    return m_inputData;
}

void Parser::setInputData(Array<unsigned char>* data)
{
    // The new reference first: setting the array already held keeps it alive.
    if (data != nullptr)
        data->addRef();
    if (m_inputData != nullptr)
        m_inputData->release();
    m_inputData = data;
}

ParserReserved* Parser::getParserReserved() const
{
    return m_parserReserved;
}

// ---- TextParser

TextParser::TextParser() : m_textParserReserved(nullptr)
{
    m_textParserReserved = new TextParserReserved(this);
    TextParser::init_This();
}

TextParser::~TextParser()
{
    TextParser::release_This();
    m_textParserReserved->release();
}

void TextParser::copy_Backwards(const TextParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Parser::copy_Backwards(p_src);
}

QOR_DEFINE_OBJECT_COPY(TextParser)

IObject* TextParser::clone() const
{
    TextParser* copied = new TextParser();
    copied->copyUnsafe(this);
    return copied;
}

void TextParser::clear()
{
    TextParser::release_This();
    Parser::clear();
    TextParser::init_This();
}

const String& TextParser::getClassName() const
{
    return qor_getNameAssociatedToType<ITextParser>(nullptr);
}

unsigned int TextParser::getClassVersion() const
{
    return 100;
}

const guid_t& TextParser::getClassGUID() const
{
    return QOR_TEXT_PARSER_CLASS_GUID;
}

bool_t TextParser::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_TEXT_PARSER_CLASS_GUID ? 1 : Parser::findClassGUID(classGUID);
}

IObject* TextParser::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_TEXT_PARSER_CLASS_GUID)
        return const_cast<TextParser*>(this);
    return Parser::findInterfaceObjectByClassGUID(classGUID);
}

bool_t TextParser::parse()
{
    return 0;
}

TextParserReserved* TextParser::getTextParserReserved() const
{
    return m_textParserReserved;
}

// ---- BinaryParser

BinaryParser::BinaryParser() : m_binaryParserReserved(nullptr)
{
    m_binaryParserReserved = new BinaryParserReserved(this);
    BinaryParser::init_This();
}

BinaryParser::~BinaryParser()
{
    BinaryParser::release_This();
    m_binaryParserReserved->release();
}

void BinaryParser::init_This() {}

void BinaryParser::release_This()
{
    m_stream.clear();
}

void BinaryParser::copy_Backwards(const BinaryParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Parser::copy_Backwards(p_src);
}

QOR_DEFINE_OBJECT_COPY(BinaryParser)

IObject* BinaryParser::clone() const
{
    BinaryParser* copied = new BinaryParser();
    copied->copyUnsafe(this);
    return copied;
}

void BinaryParser::clear()
{
    BinaryParser::release_This();
    Parser::clear();
    BinaryParser::init_This();
}

const String& BinaryParser::getClassName() const
{
    return qor_getNameAssociatedToType<IBinaryParser>(nullptr);
}

unsigned int BinaryParser::getClassVersion() const
{
    return 100;
}

const guid_t& BinaryParser::getClassGUID() const
{
    return QOR_BINARY_PARSER_CLASS_GUID;
}

bool_t BinaryParser::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_BINARY_PARSER_CLASS_GUID ? 1 : Parser::findClassGUID(classGUID);
}

IObject* BinaryParser::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_BINARY_PARSER_CLASS_GUID)
        return const_cast<BinaryParser*>(this);
    return Parser::findInterfaceObjectByClassGUID(classGUID);
}

void BinaryParser::setInputData(Array<unsigned char>* data)
{
    Parser::setInputData(data);
    m_stream.setInputData(data);
}

uint64_t BinaryParser::getRemainingSize() const
{
    const Array<unsigned char>* input = m_stream.getInputData();
    const uint64_t size = input != nullptr ? input->getSize() : 0;
    return m_stream.m_position < size ? size - m_stream.m_position : 0;
}

bool_t BinaryParser::readBytes(void* destination, size_t count)
{
    return m_stream.readBytes(destination, count);
}

bool_t BinaryParser::readSingleBoolean(bool_t& value)
{
    return m_stream.readSingleBoolean(value);
}

#define QOR_FORWARD_READ_SINGLE(X, word, type, code, width) \
    bool_t BinaryParser::readSingle##word(type& value) { return m_stream.readSingle##word(value); }
QOR_KINDS_NUMBER(QOR_FORWARD_READ_SINGLE, )
#undef QOR_FORWARD_READ_SINGLE

bool_t BinaryParser::readSingleInt32Ext(int32_t& value)
{
    return m_stream.readSingleInt32Ext(value);
}

bool_t BinaryParser::readSingleUInt32Ext(uint32_t& value)
{
    return m_stream.readSingleUInt32Ext(value);
}

bool_t BinaryParser::readMultipleBooleans(uint32_t count, bool_t* values)
{
    return m_stream.readMultipleBooleans(count, values);
}

#define QOR_FORWARD_READ_MULTIPLE(X, word, type, code, width) \
    bool_t BinaryParser::readMultiple##word(uint32_t count, type* values) \
    { \
        return m_stream.readMultiple##word(count, values); \
    }
QOR_KINDS_NUMBER(QOR_FORWARD_READ_MULTIPLE, )
#undef QOR_FORWARD_READ_MULTIPLE

bool_t BinaryParser::beginGroupOfBlocks()
{
    return m_stream.beginGroupOfBlocks();
}

bool_t BinaryParser::pushBlock(size_t size)
{
    return m_stream.pushBlock(size);
}

void BinaryParser::endGroupOfBlocks()
{
    m_stream.endGroupOfBlocks();
}

bool_t BinaryParser::readFromBlockPosition(size_t index)
{
    return m_stream.readFromBlockPosition(index);
}

bool_t BinaryParser::popGroupOfBlocks()
{
    return m_stream.popGroupOfBlocks();
}

BinaryParserReserved* BinaryParser::getBinaryParserReserved() const
{
    return m_binaryParserReserved;
}

} // namespace qor
