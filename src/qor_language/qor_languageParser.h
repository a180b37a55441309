// qor::LanguageProgramTextParser and qor::AnsiCParser: the language module's program text parsers.
// Both extend the core parser through its wrapper, which creates the core parser and becomes its
// top-level interface object, so the core engine's calls through that object reach these classes.
// The C parser's one behaviour is initialize, which installs the C configuration (qor_ansiC.h); its
// companion carries the two services its syntax rules call back into.
#ifndef QOR_LANGUAGE_LANGUAGE_PARSER_H
#define QOR_LANGUAGE_LANGUAGE_PARSER_H

#include "qor_api_language.h"
#include "qor_syntaxTree.h"
#include "qor_wrappedPrograms.h"

// The C parser's own operations: initialize (overriding the core one) and its companion getter.
#define QOR_ANSI_C_PARSER_OWN_OPERATIONS(X) \
    X(bool_t, initialize, (), (), ) \
    QOR_IANSI_C_PARSER_OPERATIONS(X)

namespace qor {

QOR_DECLARE_LIFECYCLE_RESERVED(LanguageProgramTextParserReserved, LanguageProgramTextParser,
                               ILanguageProgramTextParser)

#define QOR_WRAPPED_TOOL_MEMBERS_OF_LanguageProgramTextParser
QOR_DECLARE_WRAPPED_TOOL(LanguageProgramTextParser, languageProgramTextParser, WProgramTextParser,
                         ILanguageProgramTextParser, QOR_ILANGUAGE_PROGRAM_TEXT_PARSER_OPERATIONS)

class AnsiCParser;

// The C parser's companion: the lifecycle levels and the rules' services.
class AnsiCParserReserved : public LifecycleReserved<AnsiCParser, IAnsiCParser> {
public:
    explicit AnsiCParserReserved(AnsiCParser* owner);
    void copy_Backwards(const IAnsiCParser* source) override;

    // Records the literal subscripts of a declarator such as a[2][3] as dimensions, left to right;
    // a subscript that is no literal drops itself and every subscript to its left.
    virtual void fromMemberAccess(StaticArrayASTNode* p_staticArray, MemberExpressionASTNode* p_memberAccess);
    // Reads one nested line (always at minimum precedence 0 and without parent; precedence and parent
    // are not used) and reduces it to one node: a queue's first node, or a sequence of the first node
    // of each part. As a statement, no node becomes an empty statement and an expression is wrapped
    // in an expression statement. The position is not moved: the caller accepts the line.
    virtual ASTNode* parseAndUnfoldLine(bool_t asStatement, uint32_t precedence, ASTNode* parent,
                                        const String* closingText, const String* extraTerminator, Token*& lastToken,
                                        ParserExitReasonEnum& exitReason, size_t& nextPosition);
};

#define QOR_WRAPPED_TOOL_MEMBERS_OF_AnsiCParser
QOR_DECLARE_WRAPPED_TOOL(AnsiCParser, ansiCParser, LanguageProgramTextParser, IAnsiCParser,
                         QOR_ANSI_C_PARSER_OWN_OPERATIONS)

// The two-line suggestion of a diagnostic: the first token's source line numbered with "%5d | ",
// then "      | " and an underline from the start of that line to the offending token.
void getGenericSuggestionFromError(const Token& first, const Token& offending, String& suggestion);

} // namespace qor

#endif
