/*
 * Exercises the parser classes by direct construction and by registered name, mostly by watching
 * the reference count of a shared byte array. Arrays built by makeInput() go into a parser with
 * setInputData(), are read or shared with a clone, and are let go by clear() or by replacing the
 * input. A new array starts at a count of zero, which stands for its creator's own reference, so
 * each parser level adds to that. The death tests point the log at standard error, because that is
 * where the child process's messages are matched.
 */
#include "qor_coreMain.h"
#include "qor_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The caller owns the returned array and must still call release() after the parsers have let go,
// even though the count then reads zero.
qor::Array<unsigned char>* makeInput(std::initializer_list<unsigned char> bytes)
{
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    for (unsigned char byte : bytes) input->pushBack(byte);
    return input;
}

// The log-file form of a line carries the signature; death tests match standard error.
void logWithSignaturesToStandardError()
{
    // Called inside the statement of a death test, so this registry lives and ends with the child
    // process.
    qor::ApplicationData* data = new qor::ApplicationData();
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    qor_setApplicationData(data);
}

} // namespace

TEST(Parser, IdentityAndClassTests)
{
    qor::Parser parser;
    qor::BinaryParser binary;
    EXPECT_EQ(nullptr, parser.getInputData());
    EXPECT_STREQ("Parser", parser.getClassName().m_data);
    EXPECT_STREQ("BinaryParser", binary.getClassName().m_data);
    EXPECT_EQ(100u, binary.getClassVersion());
    EXPECT_EQ(QOR_PARSER_CLASS_GUID, parser.getClassGUID());
    EXPECT_TRUE(parser.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(parser.findClassGUID(QOR_TEXT_PARSER_CLASS_GUID));
    for (const guid_t& guid : {QOR_BINARY_PARSER_CLASS_GUID, QOR_PARSER_CLASS_GUID, QOR_OBJECT_CLASS_GUID})
        EXPECT_EQ(static_cast<qor::IObject*>(&binary), binary.findInterfaceObjectByClassGUID(guid));
    EXPECT_EQ(nullptr, binary.findInterfaceObjectByClassGUID(QOR_TEXT_PARSER_CLASS_GUID));
}

TEST(Parser, InputArraysAreSharedByReference)
{
    qor::Array<unsigned char>* a = makeInput({1});
    qor::Array<unsigned char>* b = makeInput({2});
    qor::Parser* parser = new qor::Parser();
    parser->setInputData(a);
    EXPECT_EQ(1u, a->m_refCount);
    // Setting the array that is already held must neither add a reference nor free it in between.
    parser->setInputData(a);
    EXPECT_EQ(1u, a->m_refCount);
    parser->setInputData(b);
    EXPECT_EQ(0u, a->m_refCount);
    EXPECT_EQ(1u, b->m_refCount);
    qor::IObject* copy = parser->clone();
    EXPECT_EQ(b, dynamic_cast<qor::Parser*>(copy)->getInputData());
    EXPECT_EQ(2u, b->m_refCount);
    copy->release();
    parser->clear();
    EXPECT_EQ(nullptr, parser->getInputData());
    EXPECT_EQ(0u, b->m_refCount);
    parser->release();
    a->release();
    b->release();
}

TEST(BinaryParser, ReadsForwardToItsReaderAndClearDropsTheInput)
{
    qor::Array<unsigned char>* input = makeInput({1, 2, 3, 4, 5});
    qor::BinaryParser* parser = new qor::BinaryParser();
    parser->setInputData(input);
    // The parser level and the reader each hold a reference.
    EXPECT_EQ(2u, input->m_refCount);
    uint16_t word = 0;
    uint8_t byte = 0;
    EXPECT_TRUE(parser->readSingleUInt16(word));
    // The first byte is the low one: bytes 1 and 2 give 0x0201.
    EXPECT_EQ(0x0201, word);
    EXPECT_TRUE(parser->readSingleUInt8(byte));
    EXPECT_EQ(3, byte);
    EXPECT_EQ(2u, parser->getRemainingSize());
    unsigned char rest[3];
    // Two bytes remain and three are asked for, so the read fails as a whole and consumes nothing.
    EXPECT_FALSE(parser->readBytes(rest, 3));
    EXPECT_EQ(2u, parser->getRemainingSize());

    // A clone shares the input at the parser level; its reader stays empty.
    qor::BinaryParser* copy = dynamic_cast<qor::BinaryParser*>(parser->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(input, copy->getInputData());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(copy->readSingleUInt8(byte));
    parser->clear();
    EXPECT_FALSE(parser->readSingleUInt8(byte));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("Unable to read bytes, internal data is NULL"));
    // Three references were held, two by the parser and one by its clone; clear() drops the
    // parser's two.
    EXPECT_EQ(1u, input->m_refCount);
    copy->release();
    parser->release();
    input->release();
}

TEST(ParserDeathTest, CopyFromNullAndCompanionWithoutOwnerAreBrokenInvariants)
{
    EXPECT_EXIT(
        {
            logWithSignaturesToStandardError();
            qor::Parser parser;
            parser.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "void qor::Parser::copy_Backwards\\(const qor::Parser\\*\\).*p_src != NULL");
    // A null owner stops the process in the constructor, before the companion can be used.
    EXPECT_EXIT(
        {
            logWithSignaturesToStandardError();
            qor::BinaryParserReserved companion(nullptr);
        },
        testing::ExitedWithCode(1),
                "qor::BinaryParserReserved::BinaryParserReserved\\(qor::BinaryParser\\*\\).*m_object != NULL");
}

TEST(Parser, RegisteredByName)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    ASSERT_TRUE(qor::coreInitialize(data));
    qor::IObject* object = qor_createObjectFromName("BinaryParser");
    EXPECT_NE(nullptr, dynamic_cast<qor::IBinaryParser*>(object));
    // The object from the registry belongs to the caller, and it is released while the registry is
    // still set.
    if (object != nullptr) object->release();
    qor_setApplicationData(nullptr);
}
