// Parsing C text in tests: a fixture with the language module started, a parse of a text, and two
// views of a syntax tree: the JSON that the nodes print and a compact one-line description.
#ifndef QOR_TEST_ANSI_C_TEST_SUPPORT_H
#define QOR_TEST_ANSI_C_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_ansiC.h"
#include "qor_json.h"
#include "qor_languageMain.h"
#include "qor_languageWrappers.h"

#include <gtest/gtest.h>

#include <string>

namespace ansiCTest {

// The language module started on a fresh current registry.
class StartedLanguage : public objectTest::CurrentRegistry {
protected:
    // The base set-up runs first because the language module is started on the registry it
    // prepares, m_data.
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test parses
        // without the module.
        ASSERT_TRUE(qor::languageInitialize(m_data));
    }
};

// The caller receives the array with one reference and has to release it.
inline qor::Array<unsigned char>* newInput(const std::string& text)
{
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    // size() leaves out the terminating null, so the input holds just the characters of the text.
    input->pushBackRange(text.data(), text.size());
    return input;
}

// A C parser given text; parse() runs it.
struct CParser {
    // Only hands the text over; nothing is parsed yet. The local reference is dropped afterwards,
    // which leaves the array to the parser.
    explicit CParser(const std::string& text)
    {
        qor::Array<unsigned char>* input = newInput(text);
        parser.setInputData(input);
        input->release();
    }
    // Call this before unit() or body(), and go on only if it returns true: body() dereferences
    // the unit without a null check.
    bool parse() { return parser.parse() != 0; }
    qor::TranslationUnitASTNode* unit() const { return parser.getParsedTranslationUnit(); }
    // The body's statements.
    const qor::List<qor::ASTNode*>& body() const { return unit()->m_body; }
    // Joins the log messages in list order, each ended by a line break; an empty log gives "".
    std::string messages() const
    {
        std::string texts;
        for (auto it = parser.getLogMessages().beginConst(); it != parser.getLogMessages().endConst(); ++it)
            texts += std::string((*it)->m_message.m_data) + "\n";
        return texts;
    }

    // unit() and body() hand out what this parser holds without taking a reference, so keep the
    // CParser alive while the tree is in use.
    qor::AnsiCParser parser;
};

// The JSON that a tree prints from its root.
inline std::string jsonOf(const qor::ASTNode* root)
{
    // The writer holds the output once the local reference is released. The returned string is a
    // copy of the bytes, so it outlives the writer.
    qor::JsonWriter writer;
    qor::Array<unsigned char>* output = new qor::Array<unsigned char>();
    writer.setOutputData(output);
    output->release();
    // The begin and end calls enclose what printJson() writes, so all three are needed, in this
    // order. root must not be null.
    root->beginPrintJson(&writer);
    root->printJson(&writer);
    root->endPrintJson(&writer);
    qor::Array<unsigned char>* written = writer.getOutputData(0);
    return std::string(reinterpret_cast<const char*>(written->getData()), written->getSize());
}

// Declared ahead because describeList() and describe() call each other.
std::string describe(const qor::ASTNode* node);

inline std::string describeList(const qor::List<qor::ASTNode*>& list)
{
    std::string text;
    for (auto it = list.beginConst(); it != list.endConst(); ++it) {
        // The space goes between entries only: two nodes give "a b", an empty list gives "".
        if (!text.empty()) text += " ";
        text += describe(*it);
    }
    return text;
}

// A compact description: identifiers and literals by their text, operators in prefix form
// "(+ a b)", statements and declarations by a short name with their parts.
inline std::string describe(const qor::ASTNode* node)
{
    using namespace qor;
    // A missing part still takes its place, so the parts after it keep their position: a for loop
    // with three null parts and an empty block reads "(for _ _ _ {})".
    if (node == nullptr) return "_";
    auto text = [](const String& value) { return std::string(value.m_data); };
    // The kind alone selects the static_cast in each case, so a node's kind must match its class.
    switch (node->getKind()) {
    case QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION:
        return text(static_cast<const IdentifierExpressionASTNode*>(node)->m_name);
    case QOR_AST_NODE_KIND_LITERAL_EXPRESSION:
        return text(static_cast<const LiteralExpressionASTNode*>(node)->m_value);
    // Nesting makes precedence visible: a + b * c reads "(+ a (* b c))", while (a + b) * c reads
    // "(* (+ a b) c)".
    case QOR_AST_NODE_KIND_BINARY_EXPRESSION: {
        auto n = static_cast<const BinaryExpressionASTNode*>(node);
        return "(" + text(n->m_operator) + " " + describe(n->m_left) + " " + describe(n->m_right) + ")";
    }
    case QOR_AST_NODE_KIND_LOGICAL_EXPRESSION: {
        auto n = static_cast<const LogicalExpressionASTNode*>(node);
        return "(" + text(n->m_operator) + " " + describe(n->m_left) + " " + describe(n->m_right) + ")";
    }
    case QOR_AST_NODE_KIND_ASSIGNMENT_EXPRESSION: {
        auto n = static_cast<const AssignmentExpressionASTNode*>(node);
        return "(" + text(n->m_operator) + " " + describe(n->m_left) + " " + describe(n->m_right) + ")";
    }
    // The operator is put in front whichever side of the operand it was written on.
    case QOR_AST_NODE_KIND_UNARY_EXPRESSION: {
        auto n = static_cast<const UnaryExpressionASTNode*>(node);
        return "(" + text(n->m_operator) + " " + describe(n->m_argument) + ")";
    }
    // Pointers appear only if present: "(cast <int> p)" or "(cast <int> * p)". The inner
    // parentheses are needed because + binds tighter than ?:.
    case QOR_AST_NODE_KIND_CSTYLE_CAST_EXPRESSION: {
        auto n = static_cast<const CStyleCastExpressionASTNode*>(node);
        return "(cast " + describe(n->m_typeName) + (n->m_pointers != nullptr ? " " + describe(n->m_pointers) : "") +
               " " + describe(n->m_argument) + ")";
    }
    // The space depends on there being arguments, giving "(call f)" or "(call f a b)".
    case QOR_AST_NODE_KIND_CALL_EXPRESSION: {
        auto n = static_cast<const CallExpressionASTNode*>(node);
        return "(call " + describe(n->m_callee) + (n->m_arguments.isEmpty() ? "" : " ") + describeList(n->m_arguments) + ")";
    }
    case QOR_AST_NODE_KIND_MEMBER_EXPRESSION: {
        auto n = static_cast<const MemberExpressionASTNode*>(node);
        return "(index " + describe(n->m_object) + " " + describe(n->m_property) + ")";
    }
    case QOR_AST_NODE_KIND_SEQUENCE_EXPRESSION:
        return "(seq " + describeList(static_cast<const SequenceExpressionASTNode*>(node)->m_expressions) + ")";
    // Blocks use the same braces, so an empty initializer and an empty block both read "{}".
    case QOR_AST_NODE_KIND_ARRAY_EXPRESSION:
        return "{" + describeList(static_cast<const ArrayExpressionASTNode*>(node)->m_elements) + "}";
    // The semicolon sets a statement apart from its bare expression: "(call f);" against "(call
    // f)".
    case QOR_AST_NODE_KIND_EXPRESSION_STATEMENT:
        return describe(static_cast<const ExpressionStatementASTNode*>(node)->m_expression) + ";";
    case QOR_AST_NODE_KIND_TYPE_NAME:
        return "<" + text(static_cast<const TypeNameASTNode*>(node)->m_raw) + ">";
    case QOR_AST_NODE_KIND_POINTERS:
        return text(static_cast<const PointersASTNode*>(node)->m_raw);
    case QOR_AST_NODE_KIND_STATIC_ARRAY:
        return text(static_cast<const StaticArrayASTNode*>(node)->m_raw);
    // The type is printed once and each declarator carries its own pointers: int a = 1, *b; reads
    // "(decl <int> [a = 1] [b *])".
    case QOR_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION: {
        auto n = static_cast<const VariableAndOrFunctionDeclarationASTNode*>(node);
        return "(decl " + describe(n->m_typeName) + " " + describeList(n->m_declarators) + ")";
    }
    // The order is fixed as name, pointers, array, initial value, whatever the order in the
    // source. Absent parts are left out here, not shown as "_".
    case QOR_AST_NODE_KIND_VARIABLE_DECLARATOR: {
        auto n = static_cast<const VariableDeclaratorASTNode*>(node);
        std::string out = "[" + describe(n->m_name);
        if (n->m_pointers != nullptr) out += " " + describe(n->m_pointers);
        if (n->m_staticArray != nullptr) out += " " + describe(n->m_staticArray);
        if (n->m_init != nullptr) out += " = " + describe(n->m_init);
        return out + "]";
    }
    // Unlike a declarator, each parameter has its own type: int *p reads "[<int> p *]". A null
    // name reads "_".
    case QOR_AST_NODE_KIND_PARAMETER_DECLARATION: {
        auto n = static_cast<const ParameterDeclarationASTNode*>(node);
        std::string out = "[" + describe(n->m_typeName) + " " + describe(n->m_name);
        if (n->m_pointers != nullptr) out += " " + describe(n->m_pointers);
        return out + "]";
    }
    case QOR_AST_NODE_KIND_FUNCTION_DECLARATOR: {
        auto n = static_cast<const FunctionDeclaratorASTNode*>(node);
        return "(fn " + describe(n->m_name) + (n->m_parameters.isEmpty() ? "" : " ") + describeList(n->m_parameters) + ")";
    }
    // int f(int a) { return a; } reads "(def <int> (fn f [<int> a]) {(return a)})".
    case QOR_AST_NODE_KIND_FUNCTION_DEFINITION: {
        auto n = static_cast<const FunctionDefinitionASTNode*>(node);
        return "(def " + describe(n->m_typeName) + " " + describe(n->m_declarator) + " " + describe(n->m_body) + ")";
    }
    case QOR_AST_NODE_KIND_BLOCK_STATEMENT:
        return "{" + describeList(static_cast<const BlockStatementASTNode*>(node)->m_body) + "}";
    // The branches are a flat list of test and consequent pairs, not nested statements; a branch
    // whose test is null starts with "_".
    case QOR_AST_NODE_KIND_IF_STATEMENT:
        return "(if " + describeList(static_cast<const IfStatementASTNode*>(node)->m_tests) + ")";
    case QOR_AST_NODE_KIND_IF_TEST: {
        auto n = static_cast<const IfTestASTNode*>(node);
        return "[" + describe(n->m_test) + " " + describe(n->m_consequent) + "]";
    }
    case QOR_AST_NODE_KIND_FOR_STATEMENT: {
        auto n = static_cast<const ForStatementASTNode*>(node);
        return "(for " + describe(n->m_init) + " " + describe(n->m_test) + " " + describe(n->m_update) + " " +
               describe(n->m_body) + ")";
    }
    case QOR_AST_NODE_KIND_WHILE_STATEMENT: {
        auto n = static_cast<const WhileStatementASTNode*>(node);
        return "(while " + describe(n->m_test) + " " + describe(n->m_body) + ")";
    }
    // The body comes before the test, as in the source and opposite to the while form.
    case QOR_AST_NODE_KIND_DO_WHILE_STATEMENT: {
        auto n = static_cast<const DoWhileStatementASTNode*>(node);
        return "(do " + describe(n->m_body) + " " + describe(n->m_test) + ")";
    }
    case QOR_AST_NODE_KIND_SWITCH_STATEMENT: {
        auto n = static_cast<const SwitchStatementASTNode*>(node);
        return "(switch " + describe(n->m_discriminant) + (n->m_cases.isEmpty() ? "" : " ") + describeList(n->m_cases) + ")";
    }
    // The statements of a case follow its colon, as in "[1: break]"; a case without any reads
    // "[1:]", and a null test gives "_:".
    case QOR_AST_NODE_KIND_SWITCH_CASE: {
        auto n = static_cast<const SwitchCaseASTNode*>(node);
        return "[" + describe(n->m_test) + ":" + (n->m_consequent.isEmpty() ? "" : " ") + describeList(n->m_consequent) + "]";
    }
    // Only the label's name is printed; no statement is shown as part of it.
    case QOR_AST_NODE_KIND_LABELED_STATEMENT:
        return describe(static_cast<const LabeledStatementASTNode*>(node)->m_name) + ":";
    case QOR_AST_NODE_KIND_GOTO_STATEMENT:
        return "(goto " + describe(static_cast<const GotoStatementASTNode*>(node)->m_label) + ")";
    case QOR_AST_NODE_KIND_BREAK_STATEMENT:
        return "break";
    // A return without a value reads "(return _)".
    case QOR_AST_NODE_KIND_RETURN_STATEMENT:
        return "(return " + describe(static_cast<const ReturnStatementASTNode*>(node)->m_argument) + ")";
    // Nodes of class EmptyStatementASTNode are handled under this kind as well, so the class name
    // decides between ";" and "continue".
    case QOR_AST_NODE_KIND_CONTINUE_STATEMENT:
        return node->getClassName() == "EmptyStatementASTNode" ? ";" : "continue";
    // A kind without a case shows its class name after "?", so a failed comparison names the node
    // that needs one.
    default:
        return std::string("?") + node->getClassName().m_data;
    }
}

// The description of a parsed text's statements, or "FAILED".
inline std::string parseAndDescribe(const std::string& text)
{
    // The parser stays in scope until the string is built. A successful parse without statements
    // gives "", which differs from "FAILED"; the log is not returned, so use CParser directly to
    // read messages.
    CParser c(text);
    if (!c.parse()) return "FAILED";
    return describeList(c.body());
}

} // namespace ansiCTest

#endif
