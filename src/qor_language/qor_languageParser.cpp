/*
 * Defines the two parser wrappers, the C one built on the general language one, and the services
 * that the C syntax rules call. Copying runs down the chain, each level passing the source to its
 * base. The companion turns the parser's raw line results into single nodes and reads array
 * dimensions out of subscript chains. A free function formats the source excerpt for an error
 * message.
 */
#include "qor_languageParser.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qor {

// ---- the language parser: identity and companion only

QOR_DEFINE_WRAPPED_TOOL(LanguageProgramTextParser, languageProgramTextParser, WProgramTextParser,
                        ILanguageProgramTextParser, QOR_LANGUAGE_PROGRAM_TEXT_PARSER_CLASS_GUID)

void LanguageProgramTextParser::init_This() {}

void LanguageProgramTextParser::release_This() {}

void LanguageProgramTextParser::copy_Backwards(const LanguageProgramTextParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WProgramTextParser::copy_Backwards(p_src);
}

// ---- the C parser (initialize is in qor_ansiCConfiguration.cpp)

QOR_DEFINE_WRAPPED_TOOL(AnsiCParser, ansiCParser, LanguageProgramTextParser, IAnsiCParser,
                        QOR_ANSIC_PARSER_CLASS_GUID)

void AnsiCParser::init_This() {}

void AnsiCParser::release_This() {}

void AnsiCParser::copy_Backwards(const AnsiCParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    LanguageProgramTextParser::copy_Backwards(p_src);
}

// ---- the C parser's companion

AnsiCParserReserved::AnsiCParserReserved(AnsiCParser* owner) : LifecycleReserved<AnsiCParser, IAnsiCParser>(owner)
{
    // parseAndUnfoldLine goes through m_object, so a companion cannot work without its owner.
    QOR_ASSERT(m_object != NULL);
}

void AnsiCParserReserved::copy_Backwards(const IAnsiCParser* source) { copyLevel_Backwards(source, __PRETTY_FUNCTION__); }

// Appends the literal subscripts to the array's dimensions and raw text. For a[2][3] the outermost
// access is [3], so the walk collects 3, then 2; the reversed loop appends 2, then 3, and adds
// "[2][3]" to m_raw.
void AnsiCParserReserved::fromMemberAccess(StaticArrayASTNode* p_staticArray, MemberExpressionASTNode* p_memberAccess)
{
    QOR_ASSERT(p_staticArray != NULL);
    QOR_ASSERT(p_memberAccess != NULL);
    // The subscripts from the outermost inwards, up to the first that is no literal; a chain of any
    // length is walked without recursion.
    std::vector<const LiteralExpressionASTNode*> subscripts;
    for (const MemberExpressionASTNode* access = p_memberAccess;;) {
        if (!access->m_computed || access->m_property == nullptr ||
            access->m_property->getKind() != QOR_AST_NODE_KIND_LITERAL_EXPRESSION)
            break;
        subscripts.push_back(static_cast<const LiteralExpressionASTNode*>(access->m_property));
        const ASTNode* object = access->m_object;
        if (object == nullptr || object->getKind() != QOR_AST_NODE_KIND_MEMBER_EXPRESSION) break;
        access = static_cast<const MemberExpressionASTNode*>(object);
        if (!access->m_computed) break;
    }
    for (auto it = subscripts.rbegin(); it != subscripts.rend(); ++it) {
        const long long dimension = strtoll((*it)->m_value.m_data, nullptr, 10);
        p_staticArray->m_dimensions.pushBack(static_cast<unsigned long>(dimension));
        // Large enough for any long long: at most 20 characters, two brackets and the end mark.
        char text[32];
        snprintf(text, sizeof(text), "[%lld]", dimension);
        p_staticArray->m_raw += text;
    }
}

// Parses one line and reduces the result to one node that the caller owns. A queue gives its front
// node; a list gives a sequence of the front nodes of its non-empty queues. With asStatement the
// result is not null; without it, an empty line gives null.
ASTNode* AnsiCParserReserved::parseAndUnfoldLine(bool_t asStatement, uint32_t, ASTNode*, const String* closingText,
                                                 const String* extraTerminator, Token*& lastToken,
                                                 ParserExitReasonEnum& exitReason, size_t& nextPosition)
{
    // Starts from the outermost object, so that a parseLine supplied there is the one called; the
    // owner itself is the fallback.
    IProgramTextParser* top = dynamic_cast<IProgramTextParser*>(m_object->getTLIObject());
    if (top == nullptr) top = m_object;
    ASTNode* astNode = top->parseLine(0, nullptr, closingText, extraTerminator, lastToken, exitReason, nextPosition);
    QOR_ASSERT(astNode != NULL);
    ASTNode* node = nullptr;
    if (astNode->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED) {
        QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(astNode);
        // The extra reference keeps the node alive when the line result is released below.
        if (!queue->m_list.isEmpty()) node = queue->m_list.front()->addRef();
    } else if (astNode->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED) {
        SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
        const ListReservedASTNode* parts = static_cast<ListReservedASTNode*>(astNode);
        for (auto it = parts->m_list.beginConst(); it != parts->m_list.endConst(); ++it) {
            const ASTNode* part = *it;
            QOR_ASSERT(part != NULL);
            if (part->getKind() != QOR_AST_NODE_KIND_QUEUE_RESERVED) continue;
            const QueueReservedASTNode* queue = static_cast<const QueueReservedASTNode*>(part);
            if (!queue->m_list.isEmpty()) sequence->m_expressions.pushBack(queue->m_list.frontConst()->addRef());
        }
        node = sequence;
    }
    astNode->release();
    if (!asStatement) return node;
    if (node == nullptr) return new EmptyStatementASTNode();
    // Nodes that are statements already pass through; only expressions are wrapped, and the
    // wrapper takes over the reference.
    if (!node->isExpression()) return node;
    ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
    statement->m_expression = node;
    return statement;
}

// Builds two rows: the numbered source line of the first token, and an underline made from the
// first and the offending token.
void getGenericSuggestionFromError(const Token& first, const Token& offending, String& suggestion)
{
    String line;
    first.m_cursor.getLine(line);
    char number[32];
    // m_line counts from zero, so 11 prints as "   12 | ". That is eight characters, the same
    // width as the blank prefix of the second row, which keeps the underline below the text for
    // numbers of up to five digits.
    snprintf(number, sizeof(number), "%5d | ", static_cast<int>(first.m_cursor.m_line + 1));
    suggestion = number;
    suggestion += line;
    suggestion += "\n";
    suggestion += "      | ";
    String underline;
    first.m_cursor.getUnderlinedToken(offending.m_cursor, String(offending.m_text), underline);
    suggestion += underline;
}

} // namespace qor
