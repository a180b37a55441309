// The syntax tree of parsed program text: small reference-counted nodes (0 means one owner), one
// class per construct, with public fields that the parser and its rules read and write directly, and
// JSON printing through a writer. Also the contract of a syntax rule, through which the program
// text parser hands each token of a line to a language.
//
// Every node class comes from one list: (class stem, kind, fields). A field is (type, key): NODE a
// counted child, LIST a list of counted children, TEXT a string, FLAG a bool_t, and the unprinted
// value lists BYTES (List<unsigned char>) and SIZES (List<unsigned long>). The member of key k is
// m_k; the class is qor::<stem>ASTNode and its JSON kind the stem.
#ifndef QOR_API_SYNTAX_TREE_H
#define QOR_API_SYNTAX_TREE_H

#include "qor_api_core.h"
#include "qor_list.h"
#include "qor_parserRecords.h"
#include "qor_string.h"
#include "qor_token.h"
#include "qor_types.h"

#include <cstdint>

#define QOR_AST_FIELDS_NONE(F)
#define QOR_AST_FIELDS_GROUP(F) F(LIST, list) F(FLAG, isGrouper) F(TEXT, grouperOpen) F(TEXT, grouperClosed)
#define QOR_AST_FIELDS_BINARY(F) F(TEXT, operator) F(NODE, left) F(NODE, right)

// (class stem, kind, fields), in kind order.
#define QOR_AST_NODE_CLASSES(X) \
    X(QueueReserved, QOR_AST_NODE_KIND_QUEUE_RESERVED, QOR_AST_FIELDS_GROUP) \
    X(ListReserved, QOR_AST_NODE_KIND_LIST_RESERVED, QOR_AST_FIELDS_GROUP) \
    X(TranslationUnit, QOR_AST_NODE_KIND_TRANSLATION_UNIT, QOR_AST_FIELDS_TranslationUnit) \
    X(Property, QOR_AST_NODE_KIND_PROPERTY, QOR_AST_FIELDS_Property) \
    X(TypeName, QOR_AST_NODE_KIND_TYPE_NAME, QOR_AST_FIELDS_TypeName) \
    X(Pointers, QOR_AST_NODE_KIND_POINTERS, QOR_AST_FIELDS_Pointers) \
    X(StaticArray, QOR_AST_NODE_KIND_STATIC_ARRAY, QOR_AST_FIELDS_StaticArray) \
    X(VariableAndOrFunctionDeclaration, QOR_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION, \
      QOR_AST_FIELDS_VariableAndOrFunctionDeclaration) \
    X(ParameterDeclaration, QOR_AST_NODE_KIND_PARAMETER_DECLARATION, QOR_AST_FIELDS_ParameterDeclaration) \
    X(VariableDeclarator, QOR_AST_NODE_KIND_VARIABLE_DECLARATOR, QOR_AST_FIELDS_VariableDeclarator) \
    X(FunctionDeclarator, QOR_AST_NODE_KIND_FUNCTION_DECLARATOR, QOR_AST_FIELDS_FunctionDeclarator) \
    X(FunctionDefinition, QOR_AST_NODE_KIND_FUNCTION_DEFINITION, QOR_AST_FIELDS_FunctionDefinition) \
    X(IfTest, QOR_AST_NODE_KIND_IF_TEST, QOR_AST_FIELDS_IfTest) \
    X(SwitchCase, QOR_AST_NODE_KIND_SWITCH_CASE, QOR_AST_FIELDS_SwitchCase) \
    X(BlockStatement, QOR_AST_NODE_KIND_BLOCK_STATEMENT, QOR_AST_FIELDS_BlockStatement) \
    X(EmptyStatement, QOR_AST_NODE_KIND_CONTINUE_STATEMENT, QOR_AST_FIELDS_NONE) \
    X(ExpressionStatement, QOR_AST_NODE_KIND_EXPRESSION_STATEMENT, QOR_AST_FIELDS_ExpressionStatement) \
    X(IfStatement, QOR_AST_NODE_KIND_IF_STATEMENT, QOR_AST_FIELDS_IfStatement) \
    X(ForStatement, QOR_AST_NODE_KIND_FOR_STATEMENT, QOR_AST_FIELDS_ForStatement) \
    X(WhileStatement, QOR_AST_NODE_KIND_WHILE_STATEMENT, QOR_AST_FIELDS_WhileStatement) \
    X(DoWhileStatement, QOR_AST_NODE_KIND_DO_WHILE_STATEMENT, QOR_AST_FIELDS_DoWhileStatement) \
    X(SwitchStatement, QOR_AST_NODE_KIND_SWITCH_STATEMENT, QOR_AST_FIELDS_SwitchStatement) \
    X(LabeledStatement, QOR_AST_NODE_KIND_LABELED_STATEMENT, QOR_AST_FIELDS_LabeledStatement) \
    X(GotoStatement, QOR_AST_NODE_KIND_GOTO_STATEMENT, QOR_AST_FIELDS_GotoStatement) \
    X(BreakStatement, QOR_AST_NODE_KIND_BREAK_STATEMENT, QOR_AST_FIELDS_NONE) \
    X(ContinueStatement, QOR_AST_NODE_KIND_CONTINUE_STATEMENT, QOR_AST_FIELDS_NONE) \
    X(ReturnStatement, QOR_AST_NODE_KIND_RETURN_STATEMENT, QOR_AST_FIELDS_ReturnStatement) \
    X(IdentifierExpression, QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION, QOR_AST_FIELDS_IdentifierExpression) \
    X(LiteralExpression, QOR_AST_NODE_KIND_LITERAL_EXPRESSION, QOR_AST_FIELDS_LiteralExpression) \
    X(AssignmentExpression, QOR_AST_NODE_KIND_ASSIGNMENT_EXPRESSION, QOR_AST_FIELDS_BINARY) \
    X(CallExpression, QOR_AST_NODE_KIND_CALL_EXPRESSION, QOR_AST_FIELDS_CallExpression) \
    X(ArrayExpression, QOR_AST_NODE_KIND_ARRAY_EXPRESSION, QOR_AST_FIELDS_ArrayExpression) \
    X(SequenceExpression, QOR_AST_NODE_KIND_SEQUENCE_EXPRESSION, QOR_AST_FIELDS_SequenceExpression) \
    X(UnaryExpression, QOR_AST_NODE_KIND_UNARY_EXPRESSION, QOR_AST_FIELDS_UnaryExpression) \
    X(BinaryExpression, QOR_AST_NODE_KIND_BINARY_EXPRESSION, QOR_AST_FIELDS_BINARY) \
    X(CStyleCastExpression, QOR_AST_NODE_KIND_CSTYLE_CAST_EXPRESSION, QOR_AST_FIELDS_CStyleCastExpression) \
    X(MemberExpression, QOR_AST_NODE_KIND_MEMBER_EXPRESSION, QOR_AST_FIELDS_MemberExpression) \
    X(LogicalExpression, QOR_AST_NODE_KIND_LOGICAL_EXPRESSION, QOR_AST_FIELDS_BINARY)

#define QOR_AST_FIELDS_TranslationUnit(F) F(LIST, body) F(TEXT, sourceType) F(FLAG, errorState)
#define QOR_AST_FIELDS_Property(F) \
    F(NODE, key) F(NODE, value) F(FLAG, computed) F(TEXT, kind) F(FLAG, method) F(FLAG, shorthand)
#define QOR_AST_FIELDS_TypeName(F) \
    F(FLAG, isStatic) F(FLAG, isConst) F(FLAG, isShort) F(FLAG, isLong) F(FLAG, isSigned) F(FLAG, isUnsigned) \
    F(TEXT, typeSpecifier) F(TEXT, raw)
#define QOR_AST_FIELDS_Pointers(F) F(BYTES, levels) F(TEXT, raw)
#define QOR_AST_FIELDS_StaticArray(F) F(SIZES, dimensions) F(TEXT, raw)
#define QOR_AST_FIELDS_VariableAndOrFunctionDeclaration(F) F(NODE, typeName) F(LIST, declarators)
#define QOR_AST_FIELDS_ParameterDeclaration(F) F(NODE, name) F(NODE, typeName) F(NODE, pointers) F(NODE, staticArray)
#define QOR_AST_FIELDS_VariableDeclarator(F) F(NODE, name) F(NODE, pointers) F(NODE, staticArray) F(NODE, init)
#define QOR_AST_FIELDS_FunctionDeclarator(F) F(NODE, name) F(NODE, pointers) F(LIST, parameters)
#define QOR_AST_FIELDS_FunctionDefinition(F) F(NODE, typeName) F(NODE, declarator) F(NODE, body)
#define QOR_AST_FIELDS_IfTest(F) F(NODE, test) F(NODE, consequent)
#define QOR_AST_FIELDS_SwitchCase(F) F(NODE, test) F(LIST, consequent)
#define QOR_AST_FIELDS_BlockStatement(F) F(LIST, body)
#define QOR_AST_FIELDS_ExpressionStatement(F) F(NODE, expression)
#define QOR_AST_FIELDS_IfStatement(F) F(LIST, tests)
#define QOR_AST_FIELDS_ForStatement(F) F(NODE, init) F(NODE, test) F(NODE, update) F(NODE, body)
#define QOR_AST_FIELDS_WhileStatement(F) F(NODE, test) F(NODE, body)
#define QOR_AST_FIELDS_DoWhileStatement(F) F(NODE, body) F(NODE, test)
#define QOR_AST_FIELDS_SwitchStatement(F) F(NODE, discriminant) F(LIST, cases)
#define QOR_AST_FIELDS_LabeledStatement(F) F(NODE, name)
#define QOR_AST_FIELDS_GotoStatement(F) F(NODE, label)
#define QOR_AST_FIELDS_ReturnStatement(F) F(NODE, argument)
#define QOR_AST_FIELDS_IdentifierExpression(F) F(TEXT, name)
#define QOR_AST_FIELDS_LiteralExpression(F) F(TEXT, value) F(TEXT, raw)
#define QOR_AST_FIELDS_CallExpression(F) F(NODE, callee) F(LIST, arguments)
#define QOR_AST_FIELDS_ArrayExpression(F) F(LIST, elements)
#define QOR_AST_FIELDS_SequenceExpression(F) F(LIST, expressions)
#define QOR_AST_FIELDS_UnaryExpression(F) F(TEXT, operator) F(NODE, argument)
#define QOR_AST_FIELDS_CStyleCastExpression(F) F(NODE, typeName) F(NODE, pointers) F(NODE, argument)
#define QOR_AST_FIELDS_MemberExpression(F) F(FLAG, computed) F(NODE, object) F(NODE, property)

// The C++ type of each field type.
#define QOR_AST_FIELD_TYPE_NODE qor::ASTNode*
#define QOR_AST_FIELD_TYPE_LIST qor::List<qor::ASTNode*>
#define QOR_AST_FIELD_TYPE_TEXT qor::String
#define QOR_AST_FIELD_TYPE_FLAG bool_t
#define QOR_AST_FIELD_TYPE_BYTES qor::List<unsigned char>
#define QOR_AST_FIELD_TYPE_SIZES qor::List<unsigned long>

namespace qor {

class IJsonWriter;
class IProgramTextParser;

// Nesting deeper than this is refused: by the parser (a line or block nested deeper ends in an
// error) and by JSON printing (a tree deeper than this is not printed).
constexpr unsigned int QOR_SYNTAX_TREE_MAX_NESTING = 512;

class ASTNode {
public:
    ASTNode() : m_refCount(0), m_logMessage(nullptr) {}
    // Shares the source's log message; the new node has one owner.
    ASTNode(const ASTNode& source);
    // Nodes are never assigned: an assignment would drop the children the target holds.
    ASTNode& operator=(const ASTNode&) = delete;
    virtual ~ASTNode();

    // A node class empties its own fields; the base releases the log message.
    virtual void clear();
    virtual const String& getClassName() const;
    virtual unsigned int getClassVersion() const { return 100; }
    virtual ASTNodeTypeEnum getKind() const { return QOR_AST_NODE_KIND_UNKNOWN; }
    // 1 for assignment, call, array, sequence, unary, binary, cast and member expressions (kinds 29
    // to 36, 38, 40, 41); identifiers, literals and logical expressions are not counted.
    virtual bool_t isExpression() const;
    virtual void beginPrintJson(IJsonWriter* writer) const;
    // "kind", then the printed fields in order. A tree nested deeper than the nesting limit is
    // refused with a WARNING and prints nothing.
    virtual void printJson(IJsonWriter* writer) const;
    virtual void endPrintJson(IJsonWriter* writer) const;
    virtual ASTNode* addRef();
    // At count 0 the node and every child it alone owns go, without recursion: any depth is safe.
    virtual void release();

    // Moves every counted child reference of this level (fields and list elements) into out and
    // leaves the fields null and the lists empty; the base part has none.
    virtual void detachChildren(List<ASTNode*>& out) { (void)out; }
    // The printed fields after "kind".
    virtual void printFields(IJsonWriter* writer) const { (void)writer; }
    // The JSON kind text.
    virtual const char* getKindText() const { return "Unknown"; }
    // Calls visit on every child of this level, in order; used to measure depth.
    virtual void forEachChild(void (*visit)(const ASTNode* child, void* context), void* context) const
    {
        (void)visit;
        (void)context;
    }

    volatile uint32_t m_refCount;
    ParserLogMessage* m_logMessage;

    // Replaces the log message by message, taking over the caller's reference.
    void setLogMessage(ParserLogMessage* message);
};

// The member declarations and the declared operations of one node class.
#define QOR_AST_DECLARE_MEMBER(type, key) QOR_AST_FIELD_TYPE_##type m_##key;

#define QOR_AST_DECLARE_NODE_CLASS(Stem, kind, FIELDS) \
    class Stem##ASTNode : public ASTNode { \
    public: \
        Stem##ASTNode() { Stem##ASTNode::init_This(); } \
        Stem##ASTNode(const Stem##ASTNode& source); \
        Stem##ASTNode& operator=(const Stem##ASTNode&) = delete; \
        ~Stem##ASTNode() override { Stem##ASTNode::release_This(); } \
        \
        void clear() override \
        { \
            Stem##ASTNode::release_This(); \
            Stem##ASTNode::init_This(); \
        } \
        const String& getClassName() const override; \
        unsigned int getClassVersion() const override { return 100; } \
        ASTNodeTypeEnum getKind() const override { return kind; } \
        void printJson(IJsonWriter* writer) const override { ASTNode::printJson(writer); } \
        void detachChildren(List<ASTNode*>& out) override; \
        void printFields(IJsonWriter* writer) const override; \
        const char* getKindText() const override { return #Stem; } \
        void forEachChild(void (*visit)(const ASTNode* child, void* context), void* context) const override; \
        QOR_AST_NODE_EXTRA_OF_##Stem \
        \
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const Stem##ASTNode& source); \
        \
        FIELDS(QOR_AST_DECLARE_MEMBER) \
    };

#define QOR_AST_NODE_EXTRA_OF_MemberExpression \
    /* The identifier at the root of a chain of member accesses; null when the chain starts elsewhere. */ \
    virtual ASTNode* getRootObject() const;

// Every class but the member expression has no extra operation.
#define QOR_AST_NODE_EXTRA_OF_QueueReserved
#define QOR_AST_NODE_EXTRA_OF_ListReserved
#define QOR_AST_NODE_EXTRA_OF_TranslationUnit
#define QOR_AST_NODE_EXTRA_OF_Property
#define QOR_AST_NODE_EXTRA_OF_TypeName
#define QOR_AST_NODE_EXTRA_OF_Pointers
#define QOR_AST_NODE_EXTRA_OF_StaticArray
#define QOR_AST_NODE_EXTRA_OF_VariableAndOrFunctionDeclaration
#define QOR_AST_NODE_EXTRA_OF_ParameterDeclaration
#define QOR_AST_NODE_EXTRA_OF_VariableDeclarator
#define QOR_AST_NODE_EXTRA_OF_FunctionDeclarator
#define QOR_AST_NODE_EXTRA_OF_FunctionDefinition
#define QOR_AST_NODE_EXTRA_OF_IfTest
#define QOR_AST_NODE_EXTRA_OF_SwitchCase
#define QOR_AST_NODE_EXTRA_OF_BlockStatement
#define QOR_AST_NODE_EXTRA_OF_EmptyStatement
#define QOR_AST_NODE_EXTRA_OF_ExpressionStatement
#define QOR_AST_NODE_EXTRA_OF_IfStatement
#define QOR_AST_NODE_EXTRA_OF_ForStatement
#define QOR_AST_NODE_EXTRA_OF_WhileStatement
#define QOR_AST_NODE_EXTRA_OF_DoWhileStatement
#define QOR_AST_NODE_EXTRA_OF_SwitchStatement
#define QOR_AST_NODE_EXTRA_OF_LabeledStatement
#define QOR_AST_NODE_EXTRA_OF_GotoStatement
#define QOR_AST_NODE_EXTRA_OF_BreakStatement
#define QOR_AST_NODE_EXTRA_OF_ContinueStatement
#define QOR_AST_NODE_EXTRA_OF_ReturnStatement
#define QOR_AST_NODE_EXTRA_OF_IdentifierExpression
#define QOR_AST_NODE_EXTRA_OF_LiteralExpression
#define QOR_AST_NODE_EXTRA_OF_AssignmentExpression
#define QOR_AST_NODE_EXTRA_OF_CallExpression
#define QOR_AST_NODE_EXTRA_OF_ArrayExpression
#define QOR_AST_NODE_EXTRA_OF_SequenceExpression
#define QOR_AST_NODE_EXTRA_OF_UnaryExpression
#define QOR_AST_NODE_EXTRA_OF_BinaryExpression
#define QOR_AST_NODE_EXTRA_OF_CStyleCastExpression
#define QOR_AST_NODE_EXTRA_OF_LogicalExpression

QOR_AST_NODE_CLASSES(QOR_AST_DECLARE_NODE_CLASS)

// What a syntax rule's evaluate answers; the parser's reaction is told with each value.
enum SyntaxRuleStateEnum : uint32_t {
    QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE = 0,  // the next rule is tried
    QOR_SYNTAX_RULE_STATE_NODE = 1,            // the node joins the line's queue; the line goes on
    QOR_SYNTAX_RULE_STATE_STATEMENT = 2,       // the node joins the queue and completes the line
    QOR_SYNTAX_RULE_STATE_STOP = 3,            // the token belongs to the caller: the line ends before it
    QOR_SYNTAX_RULE_STATE_ERROR = 4,           // the rest of the line is skipped
};

// One rule of a language: stateless, owned by the parser that it is given to. While evaluate runs,
// the parser's current position is one past token; the rule consumes tokens by moving it forward.
// currASTNode and message are null on entry; the node returned is the caller's.
class SyntaxRule {
public:
    virtual ~SyntaxRule() {}
    virtual SyntaxRule* clone() const = 0;
    virtual SyntaxRuleStateEnum evaluate(IProgramTextParser* parser, QueueReservedASTNode* p_astNodesQueue,
                                         uint32_t precedence, ASTNode* parent, const String* closingText,
                                         const Token& token, ASTNode*& currASTNode, String*& message) = 0;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ASTNode, "ASTNode")
#define QOR_AST_DECLARE_NODE_NAME(Stem, kind, FIELDS) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Stem##ASTNode, #Stem "ASTNode")
QOR_AST_NODE_CLASSES(QOR_AST_DECLARE_NODE_NAME)
#undef QOR_AST_DECLARE_NODE_NAME

#endif
