// The C configuration that AnsiCParser::initialize installs, and the helpers the rules share.
#include "qor_ansiC.h"

#include <cstdio>

namespace qor {

namespace {

const char* const INITIALIZE_SIGNATURE = "virtual bool_t qor::AnsiCParser::initialize()";

// The operator rule looks an operator up by the whole text of a token, so each symbol in
// C_OPERATORS has to be listed here, in C_FURTHER_PUNCTUATORS or, like sizeof, among the keywords.
// "<=>", "::", ".*" and "->*" are listed but have no operator row.
const char* const C_PUNCTUATORS = "< > ( ) [ ] { } ! | % & = + - * / ^ ? ; : , . == != <= >= <=> << >> += *= -= /= %= "
                                  "^= |= && || :: -> .* ->* ++ --";
const char* const C_FURTHER_PUNCTUATORS = "<<= >>= &= ~";
// The type-name rule accepts keyword tokens alone, so a name in C_BUILTIN_TYPES has to stand here
// too, or it could not start a type name.
const char* const C_KEYWORDS = "if else for while do switch case default continue break return goto signed unsigned "
                               "const static void char short int long float double struct sizeof";

struct OperatorRow {
    const char* pattern;
    const char* symbol;
    const char* secondSymbol;
    const char* thirdSymbol;
    OperatorSizeEnum size;
    OperatorTypeEnum type;
    OperatorCategoryEnum category;
    // A higher number binds tighter. In "a+b*c" the right operand of + (11) is read with a minimum
    // of 12, so * (12) still belongs to it and the result is a+(b*c).
    unsigned int precedence;
};

// Pastes the short names onto the enum prefixes, so BINARY, ADD, ARITHMETIC become
// QOR_OPERATOR_SIZE_BINARY, QOR_OPERATOR_TYPE_ADD and QOR_OPERATOR_CATEGORY_ARITHMETIC. The second
// and third symbols stay empty; a row with three symbols is written out in full.
#define QOR_OP(pattern, symbol, size, type, category, precedence) \
    {pattern, symbol, "", "", QOR_OPERATOR_SIZE_##size, QOR_OPERATOR_TYPE_##type, QOR_OPERATOR_CATEGORY_##category, precedence}
#define QOR_OP2(pattern, symbol, second, size, type, category, precedence) \
    {pattern, symbol, second, "", QOR_OPERATOR_SIZE_##size, QOR_OPERATOR_TYPE_##type, QOR_OPERATOR_CATEGORY_##category, \
     precedence}

// In installation order: the operator rule tries the descriptors of one symbol in this order, so
// "a-b" comes before "-a" and the cast "(t)a" before the call "a(b)".
const OperatorRow C_OPERATORS[] = {
    QOR_OP("a,b", ",", BINARY, COMMA, SEQUENCE, 0),
    QOR_OP("a=b", "=", BINARY, ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a+=b", "+=", BINARY, ADD_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a-=b", "-=", BINARY, SUBTRACT_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a*=b", "*=", BINARY, MULTIPLY_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a/=b", "/=", BINARY, DIVIDE_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a%=b", "%=", BINARY, MODULO_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a<<=b", "<<=", BINARY, SHIFT_LEFT_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a>>=b", ">>=", BINARY, SHIFT_RIGHT_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a&=b", "&=", BINARY, AND_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a^=b", "^=", BINARY, XOR_ASSIGN, ASSIGNMENT, 1),
    QOR_OP("a|=b", "|=", BINARY, OR_ASSIGN, ASSIGNMENT, 1),
    QOR_OP2("a?b:c", "?", ":", TERNARY, CONDITIONAL, CONDITIONAL, 2),
    QOR_OP("a||b", "||", BINARY, LOGICAL_OR, LOGICAL, 3),
    QOR_OP("a&&b", "&&", BINARY, LOGICAL_AND, LOGICAL, 4),
    QOR_OP("a|b", "|", BINARY, BITWISE_OR, ARITHMETIC, 5),
    QOR_OP("a^b", "^", BINARY, BITWISE_XOR, ARITHMETIC, 6),
    QOR_OP("a&b", "&", BINARY, BITWISE_AND, ARITHMETIC, 7),
    QOR_OP("a==b", "==", BINARY, EQUAL, COMPARISON, 8),
    QOR_OP("a!=b", "!=", BINARY, NOT_EQUAL, COMPARISON, 8),
    QOR_OP("a<b", "<", BINARY, LESS, COMPARISON, 9),
    QOR_OP("a<=b", "<=", BINARY, LESS_EQUAL, COMPARISON, 9),
    QOR_OP("a>b", ">", BINARY, GREATER, COMPARISON, 9),
    QOR_OP("a>=b", ">=", BINARY, GREATER_EQUAL, COMPARISON, 9),
    QOR_OP("a<<b", "<<", BINARY, SHIFT_LEFT, ARITHMETIC, 10),
    QOR_OP("a>>b", ">>", BINARY, SHIFT_RIGHT, ARITHMETIC, 10),
    QOR_OP("a+b", "+", BINARY, ADD, ARITHMETIC, 11),
    QOR_OP("a-b", "-", BINARY, SUBTRACT, ARITHMETIC, 11),
    QOR_OP("a*b", "*", BINARY, MULTIPLY, ARITHMETIC, 12),
    QOR_OP("a/b", "/", BINARY, DIVIDE, ARITHMETIC, 12),
    QOR_OP("a%b", "%", BINARY, MODULO, ARITHMETIC, 12),
    QOR_OP("++a", "++", UNARY, PRE_INCREMENT, INCREMENT, 13),
    QOR_OP("--a", "--", UNARY, PRE_DECREMENT, INCREMENT, 13),
    QOR_OP("+a", "+", UNARY, UNARY_PLUS, ARITHMETIC, 13),
    QOR_OP("-a", "-", UNARY, UNARY_MINUS, ARITHMETIC, 13),
    QOR_OP("!a", "!", UNARY, LOGICAL_NOT, LOGICAL, 13),
    QOR_OP("~a", "~", UNARY, BITWISE_NOT, ARITHMETIC, 13),
    QOR_OP2("(t)a", "(", ")", BINARY, CAST, TYPE, 13),
    QOR_OP("*a", "*", UNARY, DEREFERENCE, ACCESS, 13),
    QOR_OP("&a", "&", UNARY, ADDRESS_OF, ACCESS, 13),
    QOR_OP("sizeof a", "sizeof", UNARY, SIZEOF, TYPE, 13),
    {"sizeof(t)", "sizeof", "(", ")", QOR_OPERATOR_SIZE_UNARY, QOR_OPERATOR_TYPE_SIZEOF, QOR_OPERATOR_CATEGORY_TYPE, 13},
    QOR_OP("a++", "++", UNARY, POST_INCREMENT, INCREMENT, 14),
    QOR_OP("a--", "--", UNARY, POST_DECREMENT, INCREMENT, 14),
    QOR_OP2("a(b)", "(", ")", BINARY, CALL, CALL, 14),
    QOR_OP2("a[b]", "[", "]", BINARY, SUBSCRIPT, ACCESS, 14),
    QOR_OP("a.b", ".", BINARY, MEMBER_ACCESS, ACCESS, 14),
    QOR_OP("a->b", "->", BINARY, MEMBER_ACCESS, ACCESS, 14),
};
// Adding or removing a row stops the build until the count here is changed as well.
static_assert(sizeof(C_OPERATORS) / sizeof(C_OPERATORS[0]) == 48, "the C operator table has 48 rows");

#undef QOR_OP
#undef QOR_OP2

struct BuiltinTypeRow {
    const char* name;
    // These flags drive the checks in TypeNameReader: "long double" passes because double accepts
    // long, while "short double" and "unsigned float" are reported.
    unsigned char acceptsUnsigned, acceptsSigned, acceptsShort, acceptsLong, isValueType;
};

// long accepts a second long but short does not accept a second short, so "long long" is a type
// and "short short" raises a duplicate diagnostic.
const BuiltinTypeRow C_BUILTIN_TYPES[] = {
    {"void", 0, 0, 0, 0, 0}, {"char", 1, 1, 0, 0, 1},  {"short", 1, 1, 0, 0, 1}, {"int", 1, 1, 1, 1, 1},
    {"long", 1, 1, 0, 1, 1}, {"float", 0, 0, 0, 0, 1}, {"double", 0, 0, 0, 1, 1},
};

struct DiagnosticRow {
    ParserLogMessageTypeEnum type;
    // A printf format. raiseDiagnostic passes the message type as an unsigned int and then one
    // string, so a format may use these two, in this order, and nothing more.
    const char* format;
};

// raiseDiagnostic indexes this table with a DiagnosticEnum value, so the rows have to stand in the
// order of that enum.
const DiagnosticRow C_DIAGNOSTICS[] = {
#define QOR_ANSI_C_DIAGNOSTIC_ROW(name, type, format) {type, format},
    QOR_ANSI_C_DIAGNOSTICS(QOR_ANSI_C_DIAGNOSTIC_ROW)
#undef QOR_ANSI_C_DIAGNOSTIC_ROW
};

// Runs before initialize hands over the input, so the fillers, words and comment marks are in
// place before the lexer has any text.
void configureLexer(ILexer* lexer)
{
    lexer->pushBackFiller(" ");
    lexer->pushBackFiller("\n");
    lexer->pushBackFiller("\r");
    lexer->pushBackPunctuators(C_PUNCTUATORS);
    lexer->pushBackPunctuators(C_FURTHER_PUNCTUATORS);
    lexer->pushBackKeywords(C_KEYWORDS);
    lexer->setInlineCommentWord("//");
    lexer->setBeginCommentWord("/*");
    lexer->setEndCommentWord("*/");
}

} // namespace

// Returns 0 before any rule is pushed when there is no input or no lexer can be created. The rules
// and tables are pushed without a check for earlier ones, so call it once for each parser.
bool_t AnsiCParser::initialize()
{
    // A lexer that is already set is kept as it is: its words and its input are then up to whoever
    // set it, and only the rules and tables below are installed.
    if (getLexer(0) == nullptr) {
        Array<unsigned char>* input = getInputData();
        if (input == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INITIALIZE_SIGNATURE,
                         "No input data. Unable to initialize AnsiC parser");
            return 0;
        }
        ILexer* lexer = qor_createObject<ILexer>();
        if (lexer == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", INITIALIZE_SIGNATURE,
                         "No lexer can be created. Unable to initialize AnsiC parser");
            return 0;
        }
        configureLexer(lexer);
        lexer->setInputData(input);
        setLexer(lexer);
        // Gives up the reference from creation, which relies on setLexer holding one of its own.
        lexer->release();
    }
// Each name in the list becomes a new rule object, pushed in list order: Pointers gives
// PointersAnsiCSyntaxRule.
#define QOR_PUSH_ANSI_C_RULE(Name) pushBackRule(new Name##AnsiCSyntaxRule());
    QOR_ANSI_C_SYNTAX_RULES(QOR_PUSH_ANSI_C_RULE)
#undef QOR_PUSH_ANSI_C_RULE
    for (const OperatorRow& row : C_OPERATORS)
        pushBackOperatorDescriptor(OperatorDescriptor(row.pattern, row.symbol, row.secondSymbol, row.thirdSymbol, row.size,
                                                      row.type, row.category, row.precedence));
    // The operator rule finds the closing text of a call or subscript through these entries;
    // without the one for "(" no call would be built.
    pushBackGrouper(GrouperDescriptor("(", ")", QOR_AST_NODE_KIND_UNKNOWN, 0));
    pushBackGrouper(GrouperDescriptor("[", "]", QOR_AST_NODE_KIND_UNKNOWN, 0));
    // Braces are filed with the array expression kind, which is what sizeArrayFromInit looks for
    // in "int a[] = {1, 2}".
    pushBackGrouper(GrouperDescriptor("{", "}", QOR_AST_NODE_KIND_ARRAY_EXPRESSION, 1));
    for (const BuiltinTypeRow& row : C_BUILTIN_TYPES)
        pushBackBuiltinTypeSpecifier(BuiltinTypeSpecifier(row.name, row.acceptsUnsigned, row.acceptsSigned,
                                                          row.acceptsShort, row.acceptsLong, row.isValueType));
    pushBackLineTerminator(";");
    return 1;
}

namespace ansiC {

// Reports without stopping the parse: the message spans from the first token of the construct to
// the offending one and goes both to the parser's log and to the node. The node must exist, as it
// is used without a null check.
void raiseDiagnostic(IProgramTextParser* parser, ASTNode* node, const Token& first, const Token& offending,
                     DiagnosticEnum diagnostic, const char* argument)
{
    const DiagnosticRow& row = C_DIAGNOSTICS[diagnostic];
    ParserLogMessage* message =
        new ParserLogMessage(first.m_cursor, offending.m_cursor, QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR, row.type, 0);
    char text[512];
    // snprintf cuts a longer message to 511 characters and still ends it with a null.
    snprintf(text, sizeof(text), row.format, static_cast<unsigned int>(row.type), argument);
    message->m_message = text;
    getGenericSuggestionFromError(first, offending, message->m_suggestion);
    parser->pushBackLogMessage(message);
    node->setLogMessage(message);
}

// Expects a parser that is also an IAnsiCParser. For any other the cast gives null, which the
// assert is there to stop before the call.
AnsiCParserReserved* getServices(IProgramTextParser* parser)
{
    IAnsiCParser* cParser = dynamic_cast<IAnsiCParser*>(parser);
    QOR_ASSERT(cParser != NULL);
    return cParser->getAnsiCParserReserved();
}

// Null for an empty queue. No reference is added, so a caller that keeps the node must add its
// own.
ASTNode* lastNode(const QueueReservedASTNode* queue)
{
    return queue->m_list.isEmpty() ? nullptr : queue->m_list.backConst();
}

// Walks the list from the front, one node behind: for a type name followed by pointers it returns
// the type name, and for fewer than two nodes null.
ASTNode* nodeBeforeLast(const QueueReservedASTNode* queue)
{
    ASTNode* before = nullptr;
    ASTNode* last = nullptr;
    for (auto it = queue->m_list.beginConst(); it != queue->m_list.endConst(); ++it) {
        before = last;
        last = *it;
    }
    return before;
}

} // namespace ansiC

} // namespace qor
