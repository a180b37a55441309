// Syntax-tree nodes: kinds, owner counting, shared copies, and their JSON.
#include "object_test_support.h"
#include "qor_json.h"
#include "qor_syntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

std::string jsonOf(const qor::ASTNode& root)
{
    qor::JsonWriter writer;
    qor::Array<unsigned char>* output = new qor::Array<unsigned char>();
    writer.setOutputData(output);
    output->release();
    root.beginPrintJson(&writer);
    root.printJson(&writer);
    root.endPrintJson(&writer);
    qor::Array<unsigned char>* written = writer.getOutputData(0);
    return std::string(reinterpret_cast<const char*>(written->getData()), written->getSize());
}

// The core JSON parser accepts the text.
bool isWellFormed(const std::string& json)
{
    qor::JsonParser parser;
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    input->pushBackRange(json.data(), json.size());
    parser.setInputData(input);
    input->release();
    return parser.parse() && parser.getElementTree() != nullptr;
}

qor::IdentifierExpressionASTNode* identifier(const char* name)
{
    qor::IdentifierExpressionASTNode* node = new qor::IdentifierExpressionASTNode();
    node->m_name = name;
    return node;
}

} // namespace

TEST(SyntaxTree, KindsNamesAndExpressions)
{
    EXPECT_EQ(qor::QOR_AST_NODE_KIND_CONTINUE_STATEMENT, qor::EmptyStatementASTNode().getKind());
    EXPECT_EQ(15u, qor::BlockStatementASTNode().getKind());
    EXPECT_EQ(17u, qor::IfStatementASTNode().getKind());
    EXPECT_STREQ("IfTestASTNode", qor::IfTestASTNode().getClassName().m_data);
    EXPECT_EQ(100u, qor::IfTestASTNode().getClassVersion());
    struct Case {
        qor::ASTNode* node;
        bool expression;
    };
    const Case cases[] = {
        {new qor::IdentifierExpressionASTNode(), false}, {new qor::LiteralExpressionASTNode(), false},
        {new qor::LogicalExpressionASTNode(), false},    {new qor::IfStatementASTNode(), false},
        {new qor::BinaryExpressionASTNode(), true},      {new qor::MemberExpressionASTNode(), true},
        {new qor::CStyleCastExpressionASTNode(), true},  {new qor::AssignmentExpressionASTNode(), true},
        {new qor::SequenceExpressionASTNode(), true},    {new qor::ArrayExpressionASTNode(), true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.expression, test.node->isExpression() != 0) << test.node->getClassName().m_data;
        test.node->release();
    }
}

// Assigning a node would drop the children the target holds: nodes are copied, never assigned.
static_assert(!std::is_copy_assignable<qor::ReturnStatementASTNode>::value, "nodes are not assignable");
static_assert(!std::is_copy_assignable<qor::ASTNode>::value, "nodes are not assignable");

TEST(SyntaxTree, OwnersAreCountedAndChildrenShared)
{
    qor::IdentifierExpressionASTNode* shared = identifier("x");
    qor::ReturnStatementASTNode* first = new qor::ReturnStatementASTNode();
    first->m_argument = shared;
    qor::ParserLogMessage* message = new qor::ParserLogMessage();
    first->setLogMessage(message->addRef());

    // A copy shares the child and the message.
    qor::ReturnStatementASTNode* copy = new qor::ReturnStatementASTNode(*first);
    EXPECT_EQ(shared, copy->m_argument);
    EXPECT_EQ(1u, shared->m_refCount);
    EXPECT_EQ(2u, message->m_refCount);

    first->addRef();
    first->release();
    EXPECT_EQ(0u, first->m_refCount);
    first->release();
    EXPECT_EQ(0u, shared->m_refCount);
    EXPECT_STREQ("x", static_cast<qor::IdentifierExpressionASTNode*>(copy->m_argument)->m_name.m_data);

    // clear releases the node's own fields and keeps its message.
    copy->clear();
    EXPECT_EQ(nullptr, copy->m_argument);
    EXPECT_EQ(message, copy->m_logMessage);
    copy->release();
    EXPECT_EQ(0u, message->m_refCount);
    message->release();
}

TEST(SyntaxTree, RootObjectOfAMemberChain)
{
    auto access = [](qor::ASTNode* object) {
        qor::MemberExpressionASTNode* node = new qor::MemberExpressionASTNode();
        node->m_object = object;
        return node;
    };
    qor::IdentifierExpressionASTNode* root = identifier("a");
    qor::MemberExpressionASTNode* chain = access(access(access(root)));
    EXPECT_EQ(root, chain->getRootObject());
    chain->release();
    qor::MemberExpressionASTNode* fromCall = access(access(new qor::CallExpressionASTNode()));
    EXPECT_EQ(nullptr, fromCall->getRootObject());
    fromCall->release();
    EXPECT_EQ(nullptr, qor::MemberExpressionASTNode().getRootObject());
}

TEST(SyntaxTree, JsonOfFreshNodes)
{
    // The writer keys even the root object (with the empty name): inside braces it is a document.
    const std::string forStatement = jsonOf(qor::ForStatementASTNode());
    EXPECT_EQ("\"\":{\n    \"kind\":\"ForStatement\", \n    \"init\":{}, \n    \"test\":{}, \n    \"update\":{}, \n"
              "    \"body\":{}\n}",
              forStatement);
    EXPECT_TRUE(isWellFormed("{" + forStatement + "}"));
    EXPECT_EQ("\"\":{\n    \"kind\":\"BlockStatement\", \n    \"body\":[]\n}", jsonOf(qor::BlockStatementASTNode()));
    // A property prints "kind" twice: its class, then its own kind text.
    qor::PropertyASTNode property;
    property.m_kind = "init";
    const std::string json = jsonOf(property);
    EXPECT_NE(std::string::npos, json.find("\"kind\":\"Property\""));
    EXPECT_NE(std::string::npos, json.find("\"kind\":\"init\""));
    EXPECT_NE(std::string::npos, json.find("\"computed\":\"false\""));
}
