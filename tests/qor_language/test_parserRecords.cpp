/*
 * Checks the plain records that the parser works with: the defaults and class names of the
 * descriptors, and the owner counting of log messages. Descriptors are used as ordinary values on
 * the stack, while a log message lives on the heap and deletes itself through release.
 */
#include "qor_parserRecords.h"

#include <gtest/gtest.h>

TEST(ParserRecords, DefaultsAndNames)
{
    const qor::BuiltinTypeSpecifier type;
    EXPECT_TRUE(type.m_acceptsUnsigned && type.m_acceptsSigned && type.m_acceptsShort && type.m_acceptsLong &&
                type.m_isValueType);
    const qor::GrouperDescriptor grouper;
    EXPECT_FALSE(grouper.m_isBlock);
    EXPECT_EQ(qor::QOR_AST_NODE_KIND_UNKNOWN, grouper.m_kind);
    // This pattern has two symbols, so the third stays an empty string. The copy made from it is
    // then cleared, which must reset the precedence from 13 to 0.
    const qor::OperatorDescriptor cast("(t)a", "(", ")", qor::QOR_OPERATOR_SIZE_BINARY, qor::QOR_OPERATOR_TYPE_CAST,
                                       qor::QOR_OPERATOR_CATEGORY_TYPE, 13);
    EXPECT_STREQ(")", cast.m_secondSymbol.m_data);
    EXPECT_STREQ("", cast.m_thirdSymbol.m_data);
    qor::OperatorDescriptor cleared = cast;
    cleared.clear();
    EXPECT_STREQ("", cleared.m_pattern.m_data);
    EXPECT_EQ(0u, cleared.m_precedence);
    EXPECT_STREQ("OperatorDescriptor", cast.getClassName().m_data);
    EXPECT_STREQ("BuiltinTypeSpecifier", type.getClassName().m_data);
    EXPECT_STREQ("GrouperDescriptor", grouper.getClassName().m_data);
    EXPECT_EQ(100u, grouper.getClassVersion());
    // The if statement's kind is one no other node reports.
    EXPECT_EQ(17u, static_cast<unsigned int>(qor::QOR_AST_NODE_KIND_IF_STATEMENT));
}

TEST(ParserRecords, MessagesCountTheirOwners)
{
    // The count holds the owners beyond the first. A new message has 0 and one owner, so two
    // addRef calls give 2 and three release calls are needed to delete it.
    qor::ParserLogMessage* message = new qor::ParserLogMessage(
        qor::StringCursor(), qor::StringCursor(), qor::QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR,
        qor::QOR_PARSER_LOG_MESSAGE_TYPE_EXPECTED_UNQUALIFIED_ID, 0);
    message->m_message = "error 0007: error: expected";
    message->addRef();
    message->addRef();
    EXPECT_EQ(2u, message->m_refCount);

    // A copy has one owner; an assignment keeps the target's count.
    qor::ParserLogMessage* copy = new qor::ParserLogMessage(*message);
    EXPECT_EQ(0u, copy->m_refCount);
    EXPECT_STREQ("error 0007: error: expected", copy->m_message.m_data);
    copy->addRef();
    *copy = *message;
    EXPECT_EQ(1u, copy->m_refCount);
    // Takes the count from 1 to 0; the second release finds 0 and deletes the copy.
    copy->release();
    copy->release();

    message->release();
    EXPECT_EQ(1u, message->m_refCount);
    // Resets the contents only. The count is not part of them and stays at 1, so the two releases
    // below remain correct.
    message->clear();
    EXPECT_EQ(qor::QOR_PARSER_LOG_MESSAGE_LEVEL_INFO, message->m_level);
    EXPECT_EQ(qor::QOR_PARSER_LOG_MESSAGE_TYPE_NONE, message->m_type);
    EXPECT_STREQ("", message->m_message.m_data);
    EXPECT_STREQ("ParserLogMessage", message->getClassName().m_data);
    message->release();
    message->release();  // the last owner: deleted (LeakSanitizer checks)
}
