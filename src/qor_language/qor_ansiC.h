// The syntax rules of the C subset and what they share: the six rule classes that the C parser
// installs in this order (operator, keyword, identifier, literal, type name, pointers), the token and
// position helpers they read the parser with, and the diagnostics of type names and pointer parts.
#ifndef QOR_LANGUAGE_ANSI_C_H
#define QOR_LANGUAGE_ANSI_C_H

#include "qor_languageParser.h"

#define QOR_ANSI_C_SYNTAX_RULES(X) \
    X(Operator) \
    X(Keyword) \
    X(Identifier) \
    X(Literal) \
    X(TypeName) \
    X(Pointers)

namespace qor {

#define QOR_DECLARE_ANSI_C_SYNTAX_RULE(Name) \
    class Name##AnsiCSyntaxRule : public SyntaxRule { \
    public: \
        SyntaxRule* clone() const override { return new Name##AnsiCSyntaxRule(); } \
        SyntaxRuleStateEnum evaluate(IProgramTextParser* parser, QueueReservedASTNode* p_astNodesQueue, \
                                     uint32_t precedence, ASTNode* parent, const String* closingText, \
                                     const Token& token, ASTNode*& currASTNode, String*& message) override; \
    };
QOR_ANSI_C_SYNTAX_RULES(QOR_DECLARE_ANSI_C_SYNTAX_RULE)
#undef QOR_DECLARE_ANSI_C_SYNTAX_RULE

// The diagnostics the type-name and pointers rules raise: (name, message type, format). The format
// takes the type number, then the name or text the case names.
#define QOR_ANSI_C_DIAGNOSTICS(X) \
    X(DUPLICATE_CONST, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_QUALIFIER, \
      "error %04X: duplicate type-qualifier 'const'") \
    X(DUPLICATE_SIGNED, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_SPECIFIER, \
      "error %04X: duplicate type-specifier 'signed'") \
    X(DUPLICATE_UNSIGNED, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_SPECIFIER, \
      "error %04X: duplicate type-specifier 'unsigned'") \
    X(DUPLICATE_LONG, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_SPECIFIER, "error %04X: duplicate type-specifier 'long'") \
    X(DUPLICATE_SHORT, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_SPECIFIER, \
      "error %04X: duplicate type-specifier 'short'") \
    X(DUPLICATE_STATIC, QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_STORAGE_CLASS_SPECIFIER, \
      "error %04X: duplicate storage-class-speficier 'static'") \
    X(SIGNED_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'signed' specified with '%s'") \
    X(UNSIGNED_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'unsigned' specified with '%s'") \
    X(SHORT_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'short' specified with '%s'") \
    X(LONG_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'long' specified with '%s'") \
    X(SIGNED_HAS_BEEN_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'signed' has been specified with '%s'") \
    X(UNSIGNED_HAS_BEEN_WITH, QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER, \
      "error %04X: type-specifier 'unsigned' has been specified with '%s'") \
    X(SIGNED_AND_UNSIGNED, QOR_PARSER_LOG_MESSAGE_TYPE_CONFLICTING_TYPE_SPECIFIERS, \
      "error %04X: both type-specifiers 'signed' and 'unsigned'") \
    X(LONG_AND_SHORT, QOR_PARSER_LOG_MESSAGE_TYPE_CONFLICTING_TYPE_SPECIFIERS, \
      "error %04X: type-specifier 'long' specified with 'short'") \
    X(TWO_TYPES, QOR_PARSER_LOG_MESSAGE_TYPE_MULTIPLE_TYPE_SPECIFIERS, \
      "error %04X: two or more type-specifiers in type name") \
    X(EXPECTED_UNQUALIFIED_ID, QOR_PARSER_LOG_MESSAGE_TYPE_EXPECTED_UNQUALIFIED_ID, \
      "error %04X: error: expected unqualified-id before '%s' token")

namespace ansiC {

enum DiagnosticEnum {
#define QOR_ANSI_C_DIAGNOSTIC_NAME(name, type, format) DIAGNOSTIC_##name,
    QOR_ANSI_C_DIAGNOSTICS(QOR_ANSI_C_DIAGNOSTIC_NAME)
#undef QOR_ANSI_C_DIAGNOSTIC_NAME
};

// Raises a diagnostic found at offending while the rule offered first was reading node: an error
// message with the suggestion goes to the parser's log, and node keeps it as its log message.
// argument fills the format's "%s", where it has one.
void raiseDiagnostic(IProgramTextParser* parser, ASTNode* node, const Token& first, const Token& offending,
                     DiagnosticEnum diagnostic, const char* argument = "");

// The token's text as a string.
inline String textOf(const Token& token) { return String(token.m_text); }
inline bool_t textIs(const Token* token, const char* text) { return token != nullptr && token->m_text == text; }
inline bool_t currentIs(IProgramTextParser* parser, const char* text) { return textIs(parser->getCurrentToken(), text); }
inline void advance(IProgramTextParser* parser) { parser->setCurrentTokenPos(parser->getCurrentTokenPos() + 1); }
// The C parser's companion behind the parser the rules are given.
AnsiCParserReserved* getServices(IProgramTextParser* parser);

// The last node of a line's queue, and the one before it; null where there is none.
ASTNode* lastNode(const QueueReservedASTNode* queue);
ASTNode* nodeBeforeLast(const QueueReservedASTNode* queue);

} // namespace ansiC

} // namespace qor

#endif
