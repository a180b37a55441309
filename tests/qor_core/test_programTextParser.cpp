// The program text parser with a small language of test rules: configuration, the exit reasons of
// a line, blocks, groups and sequences, and its failures.
#include "object_test_support.h"
#include "qor_lexer.h"
#include "qor_programTextParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Identifiers and numbers become identifier nodes; the keywords "int" a type name, "end" a node that
// completes the line, "stop" a token given back and "bad" an error with a message.
class TestRule : public qor::SyntaxRule {
public:
    qor::SyntaxRule* clone() const override { return new TestRule(); }
    qor::SyntaxRuleStateEnum evaluate(qor::IProgramTextParser*, qor::QueueReservedASTNode*, uint32_t, qor::ASTNode*,
                                      const qor::String*, const qor::Token& token, qor::ASTNode*& currASTNode,
                                      qor::String*& message) override
    {
        if (token.m_type == qor::QOR_TOKEN_TYPE_IDENTIFIER || token.m_type == qor::QOR_TOKEN_TYPE_NUMBER) {
            qor::IdentifierExpressionASTNode* node = new qor::IdentifierExpressionASTNode();
            node->m_name = qor::String(token.m_text);
            currASTNode = node;
            return qor::QOR_SYNTAX_RULE_STATE_NODE;
        }
        if (token.m_text == "int") {
            currASTNode = new qor::TypeNameASTNode();
            return qor::QOR_SYNTAX_RULE_STATE_NODE;
        }
        if (token.m_text == "end") {
            currASTNode = new qor::BreakStatementASTNode();
            return qor::QOR_SYNTAX_RULE_STATE_STATEMENT;
        }
        if (token.m_text == "stop") return qor::QOR_SYNTAX_RULE_STATE_STOP;
        if (token.m_text == "bad") {
            message = new qor::String("bad things");
            return qor::QOR_SYNTAX_RULE_STATE_ERROR;
        }
        return qor::QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    }
};

// A parser that counts its hooks; configure() installs the test language.
class TestParser : public qor::ProgramTextParser {
public:
    bool_t initializeLexer() override
    {
        ++m_lexerHooks;
        return 1;
    }
    bool_t initialize() override
    {
        ++m_initializations;
        return m_initializeResult;
    }
    void configure(const std::string& text, bool withRules = true)
    {
        qor::Lexer* lexer = new qor::Lexer();
        lexer->pushBackFiller(" ");
        lexer->pushBackPunctuators(", ; ( ) { } + :");
        lexer->pushBackKeywords("int end stop bad");
        qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
        input->pushBackRange(text.data(), text.size());
        lexer->setInputData(input);
        input->release();
        setLexer(lexer);
        lexer->release();
        if (withRules) pushBackRule(new TestRule());
        pushBackOperatorDescriptor(qor::OperatorDescriptor("a,b", ",", qor::QOR_OPERATOR_SIZE_BINARY,
                                                           qor::QOR_OPERATOR_TYPE_COMMA, qor::QOR_OPERATOR_CATEGORY_SEQUENCE, 0));
        pushBackOperatorDescriptor(qor::OperatorDescriptor("(t)a", "(", ")", qor::QOR_OPERATOR_SIZE_BINARY,
                                                           qor::QOR_OPERATOR_TYPE_CAST, qor::QOR_OPERATOR_CATEGORY_TYPE, 13));
        pushBackGrouper(qor::GrouperDescriptor("(", ")", qor::QOR_AST_NODE_KIND_UNKNOWN, 0));
        pushBackGrouper(qor::GrouperDescriptor("{", "}", qor::QOR_AST_NODE_KIND_ARRAY_EXPRESSION, 1));
        pushBackLineTerminator(";");
    }

    int m_lexerHooks = 0;
    int m_initializations = 0;
    bool_t m_initializeResult = 1;
};

std::string describe(const qor::ASTNode* node);

std::string describeList(const qor::List<qor::ASTNode*>& list)
{
    std::string text;
    for (auto it = list.beginConst(); it != list.endConst(); ++it) text += (text.empty() ? "" : " ") + describe(*it);
    return text;
}

std::string describe(const qor::ASTNode* node)
{
    switch (node->getKind()) {
    case qor::QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return static_cast<const qor::IdentifierExpressionASTNode*>(node)->m_name.m_data;
    case qor::QOR_AST_NODE_KIND_EXPRESSION_STATEMENT:
        return describe(static_cast<const qor::ExpressionStatementASTNode*>(node)->m_expression) + ";";
    case qor::QOR_AST_NODE_KIND_SEQUENCE_EXPRESSION:
        return "(seq " + describeList(static_cast<const qor::SequenceExpressionASTNode*>(node)->m_expressions) + ")";
    case qor::QOR_AST_NODE_KIND_ARRAY_EXPRESSION:
        return "[" + describeList(static_cast<const qor::ArrayExpressionASTNode*>(node)->m_elements) + "]";
    case qor::QOR_AST_NODE_KIND_BLOCK_STATEMENT:
        return "{" + describeList(static_cast<const qor::BlockStatementASTNode*>(node)->m_body) + "}";
    case qor::QOR_AST_NODE_KIND_QUEUE_RESERVED: {
        auto queue = static_cast<const qor::QueueReservedASTNode*>(node);
        return std::string(queue->m_isGrouper ? queue->m_grouperOpen.m_data : "<") + describeList(queue->m_list) +
               (queue->m_isGrouper ? queue->m_grouperClosed.m_data : ">");
    }
    case qor::QOR_AST_NODE_KIND_TYPE_NAME: return "T";
    case qor::QOR_AST_NODE_KIND_BREAK_STATEMENT: return "end";
    case qor::QOR_AST_NODE_KIND_CONTINUE_STATEMENT: return "empty";
    default: return "?";
    }
}

class ProgramTextParserTest : public objectTest::StartedCore {};

std::string parsed(const std::string& text)
{
    TestParser parser;
    parser.configure(text);
    if (!parser.parse()) return "FAILED";
    return describeList(parser.getParsedTranslationUnit()->m_body);
}

} // namespace

TEST_F(ProgramTextParserTest, LinesEndForTheirReasons)
{
    struct Case {
        const char* text;
        const char* extra;
        uint32_t minimum;
        qor::ParserExitReasonEnum exit;
        size_t current, next;
        const char* stop;
        const char* line;
    };
    const Case cases[] = {
        {"a ;", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_LINE_TERMINATOR, 1, 2, ";", "<a>"},
        {"a : b", ":", 0, qor::QOR_PARSER_EXIT_REASON_LINE_TERMINATOR, 1, 2, ":", "<a>"},
        {"a , b ;", nullptr, 1, qor::QOR_PARSER_EXIT_REASON_TOKEN_RETURNED, 1, 2, ",", "<a>"},
        {"a , b ;", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_LINE_TERMINATOR, 3, 4, ";", "?"},
        {"a stop ;", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_TOKEN_RETURNED, 1, 2, "stop", "<a>"},
        {"a )", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_GROUPER_CLOSED, 1, 2, ")", "(a)"},
        {"a b", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_END_OF_TOKENS, 2, 2, nullptr, "<a b>"},
        {"a + b ; c", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 2, 4, "+", "<a>"},
        {"a + b", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 2, 3, "+", "<a>"},
        {"end b ;", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_RULE_COMPLETED, 1, 1, "end", "<end>"},
        {"bad a ; b", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_RULE_ERROR, 1, 3, "unwritten", "<>"},
        {", a ;", nullptr, 0, qor::QOR_PARSER_EXIT_REASON_UNEXPECTED_TOKEN, 1, 3, ",", "<>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        TestParser parser;
        parser.configure(test.text);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(parser.parse());
        parser.setCurrentTokenPos(0);
        qor::Token unwritten;
        unwritten.m_text = "unwritten";
        qor::Token* stop = &unwritten;
        qor::ParserExitReasonEnum exit = qor::QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t next = 99;
        const qor::String extra(test.extra != nullptr ? test.extra : "");
        const qor::String closing(")");
        qor::ASTNode* line = parser.parseLine(test.minimum, nullptr, &closing, test.extra != nullptr ? &extra : nullptr,
                                              stop, exit, next);
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(test.exit, exit);
        EXPECT_EQ(test.current, parser.getCurrentTokenPos());
        EXPECT_EQ(test.next, next);
        EXPECT_EQ(test.stop != nullptr ? std::string(test.stop) : std::string("null"),
                  stop != nullptr ? std::string(stop->m_text.m_data, stop->m_text.m_length) : std::string("null"));
        if (std::string(test.line) != "?") {
            EXPECT_EQ(test.line, describe(line));
        }
        if (exit == qor::QOR_PARSER_EXIT_REASON_RULE_ERROR) {
            EXPECT_NE(std::string::npos, logged.find("error: bad things"));
        }
        line->release();
    }
}

TEST_F(ProgramTextParserTest, BlocksGroupsAndSequences)
{
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        {"", ""},
        {";", "empty"},
        {"a , b ;", "(seq a b);"},
        {"{ a ; { b ; } } c ;", "{a {b}} c"},
        {"{ a ;", "{a}"},
        {"a } b ; c ;", "a c"},
        {"( a , b ) ;", "(seq a b);"},
        {"( a ) ;", "a"},
        {"( ) ;", "empty"},
        {"( a ; b ;", "a b"},
        {"a , { 1 , 2 } ;", "(seq a [1 2]);"},
        {"a , { 1 2 } ;", "(seq a [1]);"},
        {"( int ) a ;", "(T) a"},
        {"( a b ) ;", "a b"},
        {"end c ;", "end c"},
    };
    for (const Case& test : cases) EXPECT_EQ(test.body, parsed(test.text)) << test.text;
}

TEST_F(ProgramTextParserTest, ParsingStartsWhereTheLastParseStopped)
{
    TestParser parser;
    parser.configure("a ; b ;");
    EXPECT_EQ(nullptr, parser.getTokenByPosition(0));
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ(1, parser.m_initializations);
    EXPECT_EQ("a b", describeList(parser.getParsedTranslationUnit()->m_body));
    EXPECT_STREQ("ANSI C", parser.getParsedTranslationUnit()->m_sourceType.m_data);
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ("", describeList(parser.getParsedTranslationUnit()->m_body));
    parser.setCurrentTokenPos(1000);
    EXPECT_EQ(4u, parser.getCurrentTokenPos());
    EXPECT_EQ(nullptr, parser.getCurrentToken());
    parser.setCurrentTokenPos(2);
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ("b", describeList(parser.getParsedTranslationUnit()->m_body));
    EXPECT_EQ(1, parser.m_initializations);
}

TEST_F(ProgramTextParserTest, FailuresAreWarnedAndLeaveNoUnit)
{
    const std::string prefix = "virtual bool_t qor::ProgramTextParser::parseBlock(qor::ASTNode*, const qor::String*): ";
    auto warningOf = [&](TestParser& parser, qor::ASTNode* block, bool viaParse) {
        testing::internal::CaptureStdout();
        const bool_t result = viaParse ? parser.parse() : parser.parseBlock(block, nullptr);
        EXPECT_FALSE(result);
        EXPECT_EQ(nullptr, parser.getParsedTranslationUnit());
        return objectTest::loggedLines(testing::internal::GetCapturedStdout());
    };
    TestParser parser;
    parser.configure("a ;");
    EXPECT_EQ(prefix + "Unable to parse, AST node for this block is NULL\n", warningOf(parser, nullptr, false));
    qor::IdentifierExpressionASTNode notABlock;
    EXPECT_EQ(prefix + "Unable to parse, AST node for this block doesn't have a valid body\n",
              warningOf(parser, &notABlock, false));
    parser.m_initializeResult = 0;
    EXPECT_EQ(prefix + "Unable to initialize parser\n", warningOf(parser, nullptr, true));
    parser.m_initializeResult = 1;
    TestParser noRules;
    noRules.configure("a ;", false);
    EXPECT_EQ(prefix + "No rules associated to parser\n", warningOf(noRules, nullptr, true));
    noRules.setLexer(nullptr);
    EXPECT_EQ(prefix + "No lexer associated to parser\n", warningOf(noRules, nullptr, true));
}

TEST_F(ProgramTextParserTest, ConfigurationTables)
{
    TestParser parser;
    EXPECT_EQ(nullptr, parser.getOperatorFirstOccurrence("-"));
    const qor::String semicolon(";");
    EXPECT_TRUE(parser.isLineTerminator(";", &semicolon));
    EXPECT_FALSE(parser.isLineTerminator(";", nullptr));
    using qor::OperatorDescriptor;
    parser.pushBackOperatorDescriptor(OperatorDescriptor("a-b", "-", qor::QOR_OPERATOR_SIZE_BINARY,
                                                         qor::QOR_OPERATOR_TYPE_SUBTRACT, qor::QOR_OPERATOR_CATEGORY_ARITHMETIC, 11));
    parser.pushBackOperatorDescriptor(OperatorDescriptor("-a", "-", qor::QOR_OPERATOR_SIZE_UNARY,
                                                         qor::QOR_OPERATOR_TYPE_UNARY_MINUS, qor::QOR_OPERATOR_CATEGORY_ARITHMETIC, 13));
    parser.pushBackOperatorDescriptor(OperatorDescriptor("a-b", "-", qor::QOR_OPERATOR_SIZE_BINARY,
                                                         qor::QOR_OPERATOR_TYPE_SUBTRACT, qor::QOR_OPERATOR_CATEGORY_ARITHMETIC, 7));
    const qor::Array<OperatorDescriptor>* minus = parser.getOperatorFirstOccurrence("-");
    ASSERT_NE(nullptr, minus);
    ASSERT_EQ(3u, minus->getSize());
    EXPECT_STREQ("-a", (*minus)[1].m_pattern.m_data);
    EXPECT_EQ(2u, parser.getOperatorDescriptors().getSize());
    EXPECT_EQ(11u, parser.getOperatorDescriptors().findConst("a-b")->m_second.m_precedence);
    EXPECT_EQ(nullptr, parser.getOperatorFirstOccurrence("+"));

    parser.pushBackGrouper(qor::GrouperDescriptor("(", ")", qor::QOR_AST_NODE_KIND_UNKNOWN, 0));
    parser.pushBackGrouper(qor::GrouperDescriptor("(", "]", qor::QOR_AST_NODE_KIND_UNKNOWN, 1));
    EXPECT_EQ(1u, parser.getGroupers().getSize());
    EXPECT_STREQ(")", parser.getGroupers().findConst("(")->m_second.m_close.m_data);
    EXPECT_EQ(2u, parser.getGroupersReverse().getSize());
    parser.pushBackLineTerminator(";");
    parser.pushBackLineTerminator(";");
    EXPECT_EQ(1u, parser.getLineTerminators().getSize());

    parser.clearOperatorDescriptors();
    parser.clearGroupers();
    EXPECT_EQ(nullptr, parser.getOperatorFirstOccurrence("-"));
    EXPECT_TRUE(parser.getGroupersReverse().isEmpty());
    EXPECT_EQ(1u, parser.getLineTerminators().getSize());
}

TEST_F(ProgramTextParserTest, LexerReferencesAndHook)
{
    TestParser parser;
    qor::Lexer* lexer = new qor::Lexer();
    parser.setLexer(lexer);
    EXPECT_EQ(1, parser.m_lexerHooks);
    const unsigned int held = lexer->getRefCount();
    parser.setLexer(lexer);
    EXPECT_EQ(1, parser.m_lexerHooks);
    EXPECT_EQ(held, lexer->getRefCount());
    EXPECT_EQ(lexer, parser.getLexer(1));
    EXPECT_EQ(held + 1, lexer->getRefCount());
    lexer->release();
    parser.setLexer(nullptr);
    EXPECT_EQ(2, parser.m_lexerHooks);
    EXPECT_EQ(nullptr, parser.getLexer(1));
    EXPECT_EQ(held - 1, lexer->getRefCount());
    lexer->release();
}

TEST_F(ProgramTextParserTest, MessagesMarkOnlyTheUnitBeingParsed)
{
    TestParser parser;
    parser.configure("a ;");
    parser.pushBackLogMessage(nullptr);
    EXPECT_TRUE(parser.getLogMessages().isEmpty());
    qor::ParserLogMessage* early = new qor::ParserLogMessage();
    early->m_level = qor::QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR;
    parser.pushBackLogMessage(early);
    early->release();
    ASSERT_TRUE(parser.parse());
    EXPECT_FALSE(parser.getParsedTranslationUnit()->m_errorState);
    qor::ParserLogMessage* info = new qor::ParserLogMessage();
    parser.pushBackLogMessage(info);
    EXPECT_FALSE(parser.getParsedTranslationUnit()->m_errorState);
    qor::ParserLogMessage* error = new qor::ParserLogMessage();
    error->m_level = qor::QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR;
    parser.pushBackLogMessage(error);
    EXPECT_TRUE(parser.getParsedTranslationUnit()->m_errorState);
    EXPECT_EQ(1u, info->m_refCount);
    info->release();
    error->release();
    EXPECT_EQ(3u, parser.getLogMessages().getSize());
    parser.clearLogMessages();
    EXPECT_TRUE(parser.getLogMessages().isEmpty());
}

TEST_F(ProgramTextParserTest, CloneAndClear)
{
    TestParser parser;
    parser.configure("a , b ;");
    ASSERT_TRUE(parser.parse());
    qor::ParserLogMessage* message = new qor::ParserLogMessage();
    parser.pushBackLogMessage(message);
    message->release();
    qor::ILexer* lexer = parser.getLexer(0);
    const unsigned int held = lexer->getRefCount();

    qor::IObject* cloned = parser.qor::ProgramTextParser::clone();
    qor::ProgramTextParser* copy = dynamic_cast<qor::ProgramTextParser*>(cloned);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(lexer, copy->getLexer(0));
    EXPECT_EQ(held + 1, lexer->getRefCount());
    ASSERT_EQ(1u, copy->getRules().getSize());
    EXPECT_NE(parser.getRules().frontConst(), copy->getRules().frontConst());
    EXPECT_EQ(parser.getOperatorDescriptors().getSize(), copy->getOperatorDescriptors().getSize());
    EXPECT_STREQ("(", copy->getOperatorDescriptors().backConst().m_symbol.m_data);
    EXPECT_STREQ("{", copy->getGroupers().backConst().m_open.m_data);
    EXPECT_EQ(1u, copy->getLineTerminators().getSize());
    EXPECT_EQ(nullptr, copy->getParsedTranslationUnit());
    EXPECT_TRUE(copy->getLogMessages().isEmpty());
    EXPECT_EQ(nullptr, copy->getTokenByPosition(0));
    EXPECT_EQ(nullptr, copy->getInputData());
    cloned->release();

    // The parser held the lexer's one reference.
    parser.clear();
    EXPECT_EQ(nullptr, parser.getLexer(0));
    EXPECT_TRUE(parser.getRules().isEmpty());
    EXPECT_TRUE(parser.getOperatorDescriptors().isEmpty());
    EXPECT_EQ(nullptr, parser.getParsedTranslationUnit());
    EXPECT_TRUE(parser.getLogMessages().isEmpty());
    EXPECT_EQ(nullptr, parser.getTokenByPosition(0));
}
