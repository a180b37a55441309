// qor::Parser / qor::BinaryParser: the parser base implementations. A parser shares its input array
// by reference counting (never copies the bytes); the binary parser reads it through its own
// byte-stream reader, whose position and block groups persist between calls.
#ifndef QOR_CORE_PARSER_H
#define QOR_CORE_PARSER_H

#include "qor_bytesStream.h"
#include "qor_object.h"
#include "qor_api_parser.h"

namespace qor {

class Parser;
class TextParser;
class BinaryParser;

class ParserReserved : public Reserved<Parser> {
public:
    explicit ParserReserved(Parser* owner);
    virtual void copy_Backwards(const IParser* source);
};

class TextParserReserved : public Reserved<TextParser> {
public:
    explicit TextParserReserved(TextParser* owner);
    virtual void copy_Backwards(const ITextParser* source);
};

class BinaryParserReserved : public Reserved<BinaryParser> {
public:
    explicit BinaryParserReserved(BinaryParser* owner);
    virtual void copy_Backwards(const IBinaryParser* source);
};

class Parser : public Object, public virtual IParser {
public:
    Parser();
    ~Parser() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IPARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    // The Object level, then a shared reference to the source's input.
    void copy_Backwards(const Parser* p_src);

    Array<unsigned char>* m_inputData;
    ParserReserved* m_parserReserved;

private:
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
};

// The level of the parsers that turn text into a tree. It keeps no cursor between calls: each
// concrete parse keeps its own.
class TextParser : public Parser, public virtual ITextParser {
public:
    TextParser();
    ~TextParser() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    // The base parses nothing: false, without a log line.
    QOR_ITEXT_PARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This() {}
    void release_This() {}
    // The Parser level: a copy shares the source's input.
    void copy_Backwards(const TextParser* p_src);

    TextParserReserved* m_textParserReserved;

private:
    TextParser(const TextParser&) = delete;
    TextParser& operator=(const TextParser&) = delete;
};

class BinaryParser : public Parser, public virtual IBinaryParser {
public:
    BinaryParser();
    ~BinaryParser() override;

    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    void setInputData(Array<unsigned char>* data) override;

    QOR_IBINARYPARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Bytes between the read position and the end of the input: lets callers bound counts and
    // lengths taken from the data before they allocate anything.
    uint64_t getRemainingSize() const;

    void init_This();
    void release_This();
    // The Parser level only: the copy's reader stays empty until it is given input.
    void copy_Backwards(const BinaryParser* p_src);

    BytesStreamReader m_stream;
    BinaryParserReserved* m_binaryParserReserved;

private:
    BinaryParser(const BinaryParser&) = delete;
    BinaryParser& operator=(const BinaryParser&) = delete;
};

} // namespace qor

#endif
