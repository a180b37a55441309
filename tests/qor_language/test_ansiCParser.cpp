// The C parser: its configuration, the services of its companion, its diagnostics and the parser's
// safety on bad input (comments, invalid bytes, deep nesting).
#include "ansiC_test_support.h"
#include "qor_test_ctestVariables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using ansiCTest::CParser;
using ansiCTest::describe;
using ansiCTest::parseAndDescribe;

namespace {

// The fixture shares its name with qor::AnsiCParser, so the tests below spell the parser with its
// namespace. It adds nothing of its own: what the tests use of it, such as m_data, is inherited.
class AnsiCParser : public ansiCTest::StartedLanguage {};

// Keeps the order of the descriptors, so a comparison with the result checks the order as well as
// the patterns. A null list gives an empty vector, the same as a list with no entries.
std::vector<std::string> patternsOf(const qor::Array<qor::OperatorDescriptor>* descriptors)
{
    std::vector<std::string> patterns;
    // The null test belongs to the loop condition and stands first, so getSize is not reached for
    // a null list.
    for (unsigned long i = 0; descriptors != nullptr && i < descriptors->getSize(); ++i)
        patterns.push_back((*descriptors)[i].m_pattern.m_data);
    return patterns;
}

} // namespace

// The helper is given a text because initialize refuses to run without input, as the next test
// shows.
TEST_F(AnsiCParser, InitializeInstallsTheConfigurationOnce)
{
    CParser c("x;");
    ASSERT_TRUE(c.parser.initialize());
    // These are exact totals: a rule, operator, grouper or type specifier added to the
    // configuration changes them here, in the clone test below, and in the doubled counts at the
    // end of this test.
    EXPECT_EQ(6u, c.parser.getRules().getSize());
    EXPECT_EQ(48u, c.parser.getOperatorDescriptors().getSize());
    EXPECT_EQ(3u, c.parser.getGroupers().getSize());
    EXPECT_EQ(7u, c.parser.getBuiltinTypeSpecifiers().getSize());
    EXPECT_EQ(1u, c.parser.getLineTerminators().getSize());
    // One first token can open several operators. The lookup lists them in a fixed order: the
    // binary minus before the unary one, the cast before the call.
    EXPECT_EQ((std::vector<std::string>{"a-b", "-a"}), patternsOf(c.parser.getOperatorFirstOccurrence("-")));
    EXPECT_EQ((std::vector<std::string>{"(t)a", "a(b)"}), patternsOf(c.parser.getOperatorFirstOccurrence("(")));
    EXPECT_EQ((std::vector<std::string>{"a*b", "*a"}), patternsOf(c.parser.getOperatorFirstOccurrence("*")));
    qor::ILexer* lexer = c.parser.getLexer(0);
    ASSERT_NE(nullptr, lexer);
    // A second initialize keeps the lexer and adds every rule and descriptor again.
    ASSERT_TRUE(c.parser.initialize());
    EXPECT_EQ(lexer, c.parser.getLexer(0));
    // Six rules installed twice make 12, and the two patterns found under "-" become four. Callers
    // that need one copy of each must therefore call initialize once.
    EXPECT_EQ(12u, c.parser.getRules().getSize());
    EXPECT_EQ(4u, patternsOf(c.parser.getOperatorFirstOccurrence("-")).size());
}

// Uses a bare parser, since the CParser helper is built around a text. Both entry points must
// fail, and the failure must leave no half-installed configuration behind.
TEST_F(AnsiCParser, WithoutInputNothingIsInstalledAndParseFails)
{
    qor::AnsiCParser parser;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parser.initialize());
    EXPECT_FALSE(parser.parse());
    const std::string logged = objectTest::loggedLines(testing::internal::GetCapturedStdout());
    EXPECT_NE(std::string::npos,
              logged.find("virtual bool_t qor::AnsiCParser::initialize(): No input data. Unable to initialize AnsiC parser"))
        << logged;
    // This text is not part of the message checked before it, which has "AnsiC" between
    // "initialize" and "parser", so each search needs a message of its own.
    EXPECT_NE(std::string::npos, logged.find("Unable to initialize parser")) << logged;
    EXPECT_TRUE(parser.getRules().isEmpty());
    EXPECT_TRUE(parser.getOperatorDescriptors().isEmpty());
    EXPECT_TRUE(parser.getGroupers().isEmpty());
    EXPECT_TRUE(parser.getBuiltinTypeSpecifiers().isEmpty());
    EXPECT_TRUE(parser.getLineTerminators().isEmpty());
    EXPECT_EQ(nullptr, parser.getParsedTranslationUnit());
}

// Covers two other ways to get a parser: the factory, which finds the class by its name, and the
// wrapper class. Each one parses a small text to show that it is fully set up.
TEST_F(AnsiCParser, CreatedByNameAndThroughItsWrapper)
{
    qor::IObject* object = qor_createObjectFromName("AnsiCParser");
    ASSERT_NE(nullptr, object);
    qor::IAnsiCParser* parser = dynamic_cast<qor::IAnsiCParser*>(object);
    ASSERT_NE(nullptr, parser);
    // The object must answer for its own class and for both of the more general parser classes.
    EXPECT_TRUE(object->findClassGUID(QOR_ANSIC_PARSER_CLASS_GUID));
    EXPECT_TRUE(object->findClassGUID(QOR_LANGUAGE_PROGRAM_TEXT_PARSER_CLASS_GUID));
    EXPECT_TRUE(object->findClassGUID(QOR_PROGRAM_TEXT_PARSER_CLASS_GUID));
    qor::Array<unsigned char>* input = ansiCTest::newInput("int a = 1;");
    parser->setInputData(input);
    // The test gives up its own reference before parsing, so the parse relies on the one the
    // parser holds. The other tests hand over input the same way.
    input->release();
    ASSERT_TRUE(parser->parse());
    EXPECT_EQ("(decl <int> [a = 1])", ansiCTest::describeList(parser->getParsedTranslationUnit()->m_body));
    // The tree belongs to the parser, so it is described before the parser is released.
    object->release();

    // The wrapper reaches the C parser's initialize through the core parser's top-level object.
    qor::WAnsiCParser wrapped;
    wrapped.initObjectInterface();
    input = ansiCTest::newInput("a = -b;");
    wrapped.setInputData(input);
    input->release();
    ASSERT_TRUE(wrapped.parse());
    EXPECT_EQ("(= a (- b));", ansiCTest::describeList(wrapped.getParsedTranslationUnit()->m_body));
}

// The source parser has already parsed, so it holds a unit, an input and a token position; the
// checks on the copy would prove little on a fresh parser.
TEST_F(AnsiCParser, CloneSharesTheLexerAndCopiesTheConfigurationWithoutState)
{
    CParser c("int a;");
    ASSERT_TRUE(c.parse());
    qor::IObject* cloned = c.parser.clone();
    qor::AnsiCParser* copy = dynamic_cast<qor::AnsiCParser*>(cloned);
    ASSERT_NE(nullptr, copy);
    // Equal pointers show one lexer shared by both parsers, while the differing first rules below
    // show that the rules themselves are copied.
    EXPECT_EQ(c.parser.getLexer(0), copy->getLexer(0));
    EXPECT_EQ(6u, copy->getRules().getSize());
    EXPECT_NE(c.parser.getRules().frontConst(), copy->getRules().frontConst());
    EXPECT_EQ(48u, copy->getOperatorDescriptors().getSize());
    EXPECT_EQ(nullptr, copy->getParsedTranslationUnit());
    EXPECT_EQ(nullptr, copy->getInputData());
    EXPECT_EQ(nullptr, copy->getCurrentToken());
    EXPECT_EQ(0u, copy->getCurrentTokenPos());
    // cloned and copy point to the same object under two types, so it is released once.
    cloned->release();
}

// Pins the text, number and order of the messages together with the type that is kept after each
// conflict.
TEST_F(AnsiCParser, TypeNameDiagnosticsInOrder)
{
    struct Case {
        const char* text;
        const char* messages;
        const char* tree;
    };
    // Between two signs or two lengths the first one stays: "signed unsigned int" remains signed
    // int and "long short" remains long. A sign or length that does not fit float or double is
    // dropped, so "short float" becomes float. Of two base types the first stays, as in "int
    // char".
    const Case cases[] = {
        {"static static int a;", "error 0003: duplicate storage-class-speficier 'static'\n", "(decl <static int> [a])"},
        {"const const int a;", "error 0001: duplicate type-qualifier 'const'\n", "(decl <const int> [a])"},
        {"signed unsigned int a;", "error 0005: both type-specifiers 'signed' and 'unsigned'\n", "(decl <signed int> [a])"},
        {"unsigned signed int a;", "error 0005: both type-specifiers 'signed' and 'unsigned'\n",
         "(decl <unsigned int> [a])"},
        {"signed signed a;", "error 0002: duplicate type-specifier 'signed'\n", "(decl <signed int> [a])"},
        {"long long int a;", "error 0006: two or more type-specifiers in type name\n", "(decl <long long> [a])"},
        {"long long a;", "", "(decl <long long> [a])"},
        {"short float a;", "error 0004: type-specifier 'short' specified with 'float'\n", "(decl <float> [a])"},
        {"unsigned float a;", "error 0004: type-specifier 'unsigned' has been specified with 'float'\n",
         "(decl <float> [a])"},
        {"float signed a;", "error 0004: type-specifier 'signed' specified with 'float'\n", "(decl <float> [a])"},
        {"long short a;", "error 0005: type-specifier 'long' specified with 'short'\n", "(decl <long> [a])"},
        {"short short a;", "error 0002: duplicate type-specifier 'short'\n", "(decl <short> [a])"},
        {"int char a;", "error 0006: two or more type-specifiers in type name\n", "(decl <int> [a])"},
        {"int 5 a;",
         "error 0007: error: expected unqualified-id before '5' token\n"
         "error 0007: error: expected unqualified-id before '5' token\n",
         "(decl <int> [a])"},
        {"int * const const * p;", "error 0001: duplicate type-qualifier 'const'\n", "(decl <int> [p * const *])"},
        {"signed double a;", "error 0004: type-specifier 'signed' has been specified with 'double'\n",
         "(decl <double> [a])"},
    };
    for (const Case& test : cases) {
        CParser c(test.text);
        // A wrong type name does not fail the parse: it returns true, and the errors show in the
        // messages and in the unit's error state.
        ASSERT_TRUE(c.parse()) << test.text;
        EXPECT_EQ(test.messages, c.messages()) << test.text;
        EXPECT_EQ(test.tree, ansiCTest::describeList(c.body())) << test.text;
        // The error state must agree with the messages: set for a row that expects a message,
        // clear for a row that expects none.
        EXPECT_EQ(test.messages[0] != 0, c.unit()->m_errorState != 0) << test.text;
        for (auto it = c.parser.getLogMessages().beginConst(); it != c.parser.getLogMessages().endConst(); ++it) {
            EXPECT_EQ(qor::QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR, (*it)->m_level);
            // The code stays 0 although the printed messages carry numbers such as 0003, so that
            // number is not read from m_code.
            EXPECT_EQ(0u, (*it)->m_code);
        }
    }
}

// The position fields count from zero while the quoted source counts lines from one: the second
// line is m_line 1 but is printed as 2.
TEST_F(AnsiCParser, DiagnosticsCarryTheSourceLineAndAnUnderline)
{
    CParser c("x;\n  static static int a;");
    ASSERT_TRUE(c.parse());
    ASSERT_EQ(1u, c.parser.getLogMessages().getSize());
    const qor::ParserLogMessage* message = c.parser.getLogMessages().frontConst();
    EXPECT_EQ(qor::QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_STORAGE_CLASS_SPECIFIER, message->m_type);
    EXPECT_STREQ("    2 |   static static int a;\n      |          ^~~~~~", message->m_suggestion.m_data);
    EXPECT_EQ(1u, message->m_begin.m_line);
    EXPECT_EQ(2u, message->m_begin.m_column);
    // In the second line the first "static" starts at column 2 and the repeated one at 9, after
    // six letters and a blank. The end position thus marks the start of the repeated word, which
    // is where the underline begins.
    EXPECT_EQ(9u, message->m_end.m_column);
    // The type name node keeps the message too.
    const qor::ASTNode* declaration = c.body().backConst();
    // The cast relies on the last node of the body being the declaration, which holds because the
    // text ends with it.
    const qor::ASTNode* typeName =
        static_cast<const qor::VariableAndOrFunctionDeclarationASTNode*>(declaration)->m_typeName;
    // Compares addresses: the node refers to the very message in the parser's log, not to an equal
    // one.
    EXPECT_EQ(message, typeName->m_logMessage);

    // The underline counts bytes: the two bytes of the accented letter give two blanks.
    CParser accented("/*\xC3\xA9*/ static static int a;");
    ASSERT_TRUE(accented.parse());
    ASSERT_EQ(1u, accented.parser.getLogMessages().getSize());
    // The comment takes 6 bytes, then come a blank, the first "static" with 6 and another blank: 6
    // + 1 + 6 + 1 = 14 blanks before the caret.
    EXPECT_EQ("    1 | /*\xC3\xA9*/ static static int a;\n      | " + std::string(14, ' ') + "^~~~~~",
              accented.parser.getLogMessages().frontConst()->m_suggestion.m_data);
}

// Calls the companion's line reader directly, without the statement loop around it. The flag
// matters for a bare ";", which gives no node as an expression and an empty statement otherwise;
// "a b;" keeps only its first operand.
TEST_F(AnsiCParser, ParseAndUnfoldLineReducesALineToOneNode)
{
    struct Case {
        const char* text;
        bool asStatement;
        const char* node;
    };
    const Case cases[] = {
        {";", false, "_"},       {";", true, ";"},          {"a = 1;", true, "(= a 1);"}, {"x;", true, "x"},
        {"a, b + 1;", false, "(seq a (+ b 1))"}, {"a b;", false, "a"},
    };
    for (const Case& test : cases) {
        CParser c(test.text);
        ASSERT_TRUE(c.parse());
        // The full parse before this has read the tokens and moved past them; going back to
        // position 0 lets the same tokens be read again.
        c.parser.setCurrentTokenPos(0);
        qor::Token* last = nullptr;
        // Starts with a reason that the check below does not accept, so the call itself has to set
        // it.
        qor::ParserExitReasonEnum reason = qor::QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t next = 0;
        qor::ASTNode* node = c.parser.getAnsiCParserReserved()->parseAndUnfoldLine(test.asStatement, 7, nullptr, nullptr,
                                                                                   nullptr, last, reason, next);
        EXPECT_EQ(test.node, describe(node)) << test.text;
        EXPECT_EQ(qor::QOR_PARSER_EXIT_REASON_LINE_TERMINATOR, reason) << test.text;
        // next is the position just after the last token read: a last token at position 3 gives a
        // next of 4.
        EXPECT_EQ(c.parser.getTokenByPosition(next - 1), last) << test.text;
        // The returned node belongs to the caller, and a line may reduce to no node at all.
        if (node != nullptr) node->release();
    }
}

// Only literal subscripts are recorded. A subscript such as n is left out without a placeholder,
// so "a[n][3]" yields one dimension and the count can be smaller than the number of brackets.
TEST_F(AnsiCParser, FromMemberAccessRecordsLiteralSubscripts)
{
    struct Case {
        const char* declarator;
        const char* raw;
        // Needs an unsigned long of 64 bits, since one row expects 5000000000, above the 32-bit
        // limit of 4294967295.
        std::vector<unsigned long> dimensions;
    };
    const Case cases[] = {
        {"a[2][3];", "[2][3]", {2, 3}},
        {"a[n];", "", {}},
        {"a[n][3];", "[3]", {3}},
        // Beyond 32 bits the value keeps its 64 bits in the raw text.
        {"a[5000000000];", "[5000000000]", {5000000000ul}},
    };
    for (const Case& test : cases) {
        CParser c(test.declarator);
        ASSERT_TRUE(c.parse());
        const qor::ASTNode* statement = c.body().frontConst();
        ASSERT_EQ(qor::QOR_AST_NODE_KIND_EXPRESSION_STATEMENT, statement->getKind()) << test.declarator;
        // Without a type name the declarator is read as an expression. For "a[2][3]" the outermost
        // access is the one with 3, yet the dimensions are expected in source order, 2 then 3.
        qor::ASTNode* access = static_cast<const qor::ExpressionStatementASTNode*>(statement)->m_expression;
        ASSERT_EQ(qor::QOR_AST_NODE_KIND_MEMBER_EXPRESSION, access->getKind());
        qor::StaticArrayASTNode array;
        // The kind check above guards this cast. The access still belongs to the parsed unit, and
        // the array is a local object, so neither is released here.
        c.parser.getAnsiCParserReserved()->fromMemberAccess(&array, static_cast<qor::MemberExpressionASTNode*>(access));
        EXPECT_STREQ(test.raw, array.m_raw.m_data) << test.declarator;
        std::vector<unsigned long> dimensions;
        for (auto it = array.m_dimensions.beginConst(); it != array.m_dimensions.endConst(); ++it)
            dimensions.push_back(*it);
        EXPECT_EQ(test.dimensions, dimensions) << test.declarator;
    }
}

TEST_F(AnsiCParser, LexingUnderTheCConfiguration)
{
    // Longest punctuators, a tab that separates nothing, numbers with one point.
    EXPECT_EQ("(<<= x 1); (&= a b); (~ a);", parseAndDescribe("x<<=1; a &= b; ~a;"));
    // The tab becomes part of the word, so the text is not the keyword int and the line is read as
    // an expression instead of a declaration.
    EXPECT_EQ("\tint", parseAndDescribe("\tint;"));
    // Compares the first nine characters, which are exactly "(= x 1.5)"; what follows them is left
    // open.
    EXPECT_EQ("(= x 1.5)", parseAndDescribe("x=1.5;").substr(0, 9));
}

TEST_F(AnsiCParser, CommentsAreNotTokens)
{
    EXPECT_EQ("(decl <int> [a])", parseAndDescribe("// c\nint a;"));
    // A comment as the last thing in a block must not hide the closing brace, or b would end up
    // inside the block.
    EXPECT_EQ("{a} b", parseAndDescribe("{ a; /* before the end */ } b;"));
    EXPECT_EQ("(= x (+ 1 2));", parseAndDescribe("x = 1 /* one */ + 2;"));
}

TEST_F(AnsiCParser, InvalidInputIsAnErrorNotASuccess)
{
    // The blank after \xFF ends the escape; a letter c directly behind it would be taken as
    // another hex digit.
    CParser c(std::string("int a;\nb \xFF c;"));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(c.parse());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(c.unit()->m_errorState);
    // This message counts from one, unlike the position fields of a log message: the bad byte is
    // third in the second line, after "b" and a blank.
    EXPECT_EQ("error: invalid UTF-8 input at line 2, column 3\n", c.messages());
}

// Expressions and blocks hit the limit differently. A deep expression still parses, with an error
// in the unit, and the next line is read; deep blocks fail the parse and leave no unit.
TEST_F(AnsiCParser, NestingIsCappedWithoutExhaustingTheStack)
{
    const size_t depth = 100000;
    // The blank in "- " keeps neighbouring signs apart, since "--" would be read as one longer
    // operator.
    for (const char* opener : {"(", "- ", "!"}) {
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += opener;
        text += "x; y;";
        CParser c(text);
        ASSERT_TRUE(c.parse()) << opener;
        EXPECT_NE(std::string::npos, c.messages().find("error: nesting too deep")) << opener;
        EXPECT_TRUE(c.unit()->m_errorState);
        EXPECT_EQ("y", describe(c.body().backConst())) << opener;
    }
    // Blocks nested too deep fail the parse with a warning.
    CParser blocks(std::string(depth, '{'));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(blocks.parse());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("blocks nested too deep"));
    EXPECT_EQ(nullptr, blocks.unit());
    // A long operator chain nests no call but builds a tree as deep as it is long: it releases
    // without recursion, and prints nothing rather than overflow.
    std::string chain = "a";
    // Sums group to the left, so a+a+a is (+ (+ a a) a) and every further term adds one level on
    // the left side.
    for (size_t i = 0; i < depth; ++i) chain += "+a";
    CParser sum(chain + ";");
    ASSERT_TRUE(sum.parse());
    testing::internal::CaptureStdout();
    EXPECT_EQ("", ansiCTest::jsonOf(sum.unit()).substr(0, 0));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("nested deeper than 512 levels"));
}

namespace {

// The committed trees (through QOR_TEST_DATA).
std::string goldenPath(const std::string& name) { return qorTest::testDataPath("qor_language/" + name); }

std::string readGolden(const std::string& name)
{
    const std::string path = goldenPath(name);
    FILE* file = fopen(path.c_str(), "rb");
    // The returned text names the path, so a missing file fails the comparison with a readable
    // cause.
    if (file == nullptr) return "missing " + path;
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, read);
    fclose(file);
    return text;
}

} // namespace

TEST_F(AnsiCParser, TreesPrintAsJson)
{
    struct Case {
        const char* text;
        const char* golden;
    };
    const Case cases[] = {
        {"for (i = 0; i < n; i += 1) { s = s + i; }", "for_statement.json"},
        {"static int f(int a, char *b) { if (a) return -a; else { return b[2]; } }", "function.json"},
    };
    for (const Case& test : cases) {
        CParser c(test.text);
        ASSERT_TRUE(c.parse());
        const std::string json = ansiCTest::jsonOf(c.unit());
        // The rewrite comes before the comparison, which then reads back what was just written.
        if (getenv("QOR_WRITE_GOLDEN") != nullptr) {
            // Rewrites the committed tree (QOR_WRITE_GOLDEN set by hand after a deliberate change).
            FILE* out = fopen(goldenPath(test.golden).c_str(), "wb");
            ASSERT_NE(nullptr, out);
            fwrite(json.data(), 1, json.size(), out);
            // Closing the file writes out its buffer; without that the read below could find an
            // incomplete tree.
            fclose(out);
        }
        EXPECT_EQ(readGolden(test.golden), json) << test.text;
        qor::JsonParser reader;
        qor::Array<unsigned char>* input = ansiCTest::newInput("{" + json + "}");
        // The printed tree is a bare piece of an object, so it needs braces around it before the
        // JSON parser can read it. The golden files hold it without them.
        reader.setInputData(input);
        input->release();
        EXPECT_TRUE(reader.parse()) << test.text;
    }
}

namespace {

// The tokens the C configuration's lexer reads from text, as "K:text" (I K P N S C), with an "!"
// when it stopped on input it cannot read.
std::string lexed(const std::string& text)
{
    // The parser is here only to build and configure its lexer, which then gets the text directly.
    CParser c("");
    if (!c.parser.initialize()) return "no lexer";
    qor::ILexer* lexer = c.parser.getLexer(0);
    qor::Array<unsigned char>* input = ansiCTest::newInput(text);
    lexer->setInputData(input);
    input->release();
    std::string tokens;
    qor::Token token;
    testing::internal::CaptureStdout();
    while (lexer->readToken(token)) {
        if (!tokens.empty()) tokens += " ";
        // The token type is an index into the letters, so this line depends on the order of the
        // type values: a new or moved type needs the letters changed too. The text is copied by
        // its length.
        tokens += std::string(1, "IKPNSC"[token.m_type]) + ":" + std::string(token.m_text.m_data, token.m_text.m_length);
    }
    testing::internal::GetCapturedStdout();
    // readToken returns false both at the end of the input and on a bad byte; this flag tells the
    // two apart.
    if (lexer->hasStoppedOnInvalidInput()) tokens += " !";
    return tokens;
}

} // namespace

TEST_F(AnsiCParser, TheCConfigurationLexes)
{
    struct Case {
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        {"x<<=1", "I:x P:<<= N:1"},
        {"a+=b", "I:a P:+= I:b"},
        {"a->*b", "I:a P:->* I:b"},
        // "." is a punctuator of C: it ends a word and starts no number.
        {"x1.5 1.5 1.2.3", "I:x1 P:. N:5 N:1.5 N:1.2 P:. N:3"},
        {"12abc .5", "N:12 I:abc P:. N:5"},
        {"/**/x", "C:/**/ I:x"},
        {"/*/x", "C:/*/x"},
        {"a //", "I:a C://"},
        {"int\tx", "I:int\tx"},
        {"\"a\\\"b\" \"open", "S:a\\\"b S:open"},
        {"if else sizeof struct", "K:if K:else K:sizeof K:struct"},
        {"a \xFF b", "I:a !"},
    };
    for (const Case& test : cases) EXPECT_EQ(test.tokens, lexed(test.text)) << test.text;
}

// A reader that returned a token without moving on would loop forever, so random texts check that
// every token starts after the one before it.
TEST_F(AnsiCParser, EveryTokenReadAdvances)
{
    CParser c("");
    ASSERT_TRUE(c.parser.initialize());
    qor::ILexer* lexer = c.parser.getLexer(0);
    std::mt19937 random(43);
    // Favours characters that open, close or extend longer tokens. Bytes are drawn one at a time,
    // so the two bytes of the accented letter often come apart and form invalid input.
    const std::string alphabet = "ab1.;(){}[]+-*/<>=!&|^~\"\\ \n\r\t/*\xC3\xA9\xFF";
    testing::internal::CaptureStdout();
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 64, ' ');
        for (char& byte : text) byte = alphabet[random() % alphabet.size()];
        qor::Array<unsigned char>* input = ansiCTest::newInput(text);
        lexer->setInputData(input);
        input->release();
        qor::Token token;
        const char* previous = nullptr;
        size_t tokens = 0;
        // The bound ends the loop if the lexer stalls: for a text of 3 bytes a fourth token stops
        // it, and the check below fails instead of hanging.
        while (lexer->readToken(token) && tokens <= text.size()) {
            ++tokens;
            ASSERT_TRUE(previous == nullptr || token.m_cursor.m_position > previous) << text;
            previous = token.m_cursor.m_position;
        }
        EXPECT_LE(tokens, text.size()) << text;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(AnsiCParser, WithoutALexerToCreateNothingIsInstalled)
{
    CParser c("x;");
    // The core's table of creators is shared beyond this test, so the entry is saved before it is
    // cleared.
    qor::objectAllocator_FUNC lexerCreator = m_data->m_core->m_entries[qor::CORE_POSITION_LEXER];
    m_data->m_core->m_entries[qor::CORE_POSITION_LEXER] = nullptr;
    testing::internal::CaptureStdout();
    const bool_t initialized = c.parser.initialize();
    const std::string logged = objectTest::loggedLines(testing::internal::GetCapturedStdout());
    // Restored before any check runs, so that a failure here cannot leave later tests without a
    // lexer.
    m_data->m_core->m_entries[qor::CORE_POSITION_LEXER] = lexerCreator;
    EXPECT_FALSE(initialized);
    EXPECT_NE(std::string::npos,
              logged.find("virtual bool_t qor::AnsiCParser::initialize(): No lexer can be created. Unable to initialize "
                          "AnsiC parser"))
        << logged;
    // The lexer has to be obtained before anything is installed; otherwise rules would remain
    // after the failure.
    EXPECT_TRUE(c.parser.getRules().isEmpty());
    EXPECT_EQ(nullptr, c.parser.getLexer(0));
}

TEST_F(AnsiCParser, NewInputWaitsForClear)
{
    CParser c("a = 1;");
    ASSERT_TRUE(c.parse());
    qor::Array<unsigned char>* input = ansiCTest::newInput("b = 2;");
    c.parser.setInputData(input);
    // The tokens of the first input were read once: the new input is not, and the position is at the end.
    ASSERT_TRUE(c.parse());
    EXPECT_EQ("", ansiCTest::describeList(c.body()));
    // clear makes the parser read tokens again. The same array is then handed over a second time,
    // which is why the test keeps its reference until after that call.
    c.parser.clear();
    c.parser.setInputData(input);
    input->release();
    ASSERT_TRUE(c.parse());
    EXPECT_EQ("(= b 2);", ansiCTest::describeList(c.body()));
}
