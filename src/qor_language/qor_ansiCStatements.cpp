// The literal rule and the keyword rule, which reads the statements of the C subset.
#include "qor_ansiC.h"

namespace qor {

using namespace ansiC;

namespace {

// The statement readers' shared steps over one parser. Each step gives false on failure and then
// owns nothing it made.
class StatementReader {
public:
    // The services are fetched once from the parser that is passed in, so both members work on the
    // same token position.
    explicit StatementReader(IProgramTextParser* parser) : m_parser(parser), m_services(getServices(parser)) {}

    // A nested line read and accepted (the position moves past it): false on a syntax error.
    bool_t readLine(bool_t asStatement, const String* closingText, const String* extraTerminator, ASTNode*& node)
    {
        Token* lastToken = nullptr;
        ParserExitReasonEnum exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextPosition = 0;
        node = m_services->parseAndUnfoldLine(asStatement, 0, nullptr, closingText, extraTerminator, lastToken,
                                              exitReason, nextPosition);
        // Only a syntax error counts as failure; the other exit reasons accept the line. A partly
        // built node may come with the error, so it is released and the caller gets null, and the
        // position is not set here.
        if (exitReason == QOR_PARSER_EXIT_REASON_SYNTAX_ERROR) {
            if (node != nullptr) node->release();
            node = nullptr;
            return 0;
        }
        // The end of the line comes back as a value. Setting it here lets the next step look at
        // the token that follows the line.
        m_parser->setCurrentTokenPos(nextPosition);
        return 1;
    }

    // "(" condition ")": the condition must be there.
    bool_t readCondition(ASTNode*& condition)
    {
        // Cleared first, so a missing "(" leaves the caller with null as well.
        condition = nullptr;
        if (!currentIs(m_parser, "(")) return 0;
        advance(m_parser);
        static const String closing(")");
        if (!readLine(0, &closing, nullptr, condition)) return 0;
        // A line can be read without a syntax error and still give no node, so null is refused
        // here. The parts of a for loop go through readLine directly and may be null.
        return condition != nullptr;
    }

    // A block from the current "{" up to its "}".
    bool_t readBlock(ASTNode*& block)
    {
        // Skips the "{". readIf looks for "else" straight after a body, so it relies on parseBlock
        // leaving the position past the "}".
        advance(m_parser);
        BlockStatementASTNode* statements = new BlockStatementASTNode();
        static const String closing("}");
        if (!m_parser->parseBlock(statements, &closing)) {
            statements->release();
            block = nullptr;
            return 0;
        }
        block = statements;
        return 1;
    }

    // A block when the current token is "{", else one statement.
    bool_t readBody(ASTNode*& body)
    {
        if (currentIs(m_parser, "{")) return readBlock(body);
        // Read as a statement, an expression comes back wrapped and an empty line becomes an
        // EmptyStatementASTNode, so body is not null on success.
        return readLine(1, nullptr, nullptr, body);
    }

    bool_t atLineTerminator() const
    {
        // At the end of the tokens there is no current token. That counts as no terminator, so a
        // "break" with nothing after it is an error.
        const Token* token = m_parser->getCurrentToken();
        return token != nullptr && m_parser->isLineTerminator(textOf(*token), nullptr);
    }

    IProgramTextParser* m_parser;
    // Supplies parseAndUnfoldLine, through which readLine parses nested lines.
    AnsiCParserReserved* m_services;
};

// Builds a statement node of type Node; on failure releases it.
template <class Node, class Steps>
SyntaxRuleStateEnum buildStatement(Steps steps, SyntaxRuleStateEnum success, ASTNode*& currASTNode)
{
    // The steps fill the node in place and may stop halfway. Parts already attached are left to
    // the node's release, so a reader that attaches a part before its next step needs no cleanup
    // of its own. currASTNode is written only on success.
    Node* node = new Node();
    if (!steps(node)) {
        node->release();
        return QOR_SYNTAX_RULE_STATE_ERROR;
    }
    currASTNode = node;
    return success;
}

// A case label's value as the expression it stands for: a value read as a label ("case NAME:")
// comes back as a labeled statement, whose name is the value.
ASTNode* caseValue(ASTNode* value)
{
    if (value == nullptr || value->getKind() != QOR_AST_NODE_KIND_LABELED_STATEMENT) return value;
    LabeledStatementASTNode* label = static_cast<LabeledStatementASTNode*>(value);
    // The name gets its own reference before the label is released, because the label may hold the
    // only other one. A label without a name gives null, which readCaseLabel turns into a failure.
    ASTNode* name = label->m_name != nullptr ? label->m_name->addRef() : nullptr;
    label->release();
    return name;
}

// Collects the whole chain in m_tests, in source order. "if (a) {} else if (b) {} else {}" gives
// three entries, and the last one is given no test.
bool_t readIf(StatementReader& reader, IfStatementASTNode* node)
{
    IProgramTextParser* parser = reader.m_parser;
    ASTNode* test = nullptr;
    if (!reader.readCondition(test)) return 0;
    IfTestASTNode* branch = new IfTestASTNode();
    branch->m_test = test;
    // Attached before the body is read, so if the body fails the branch is left to the release of
    // node in buildStatement.
    node->m_tests.pushBack(branch);
    if (!reader.readBody(branch->m_consequent)) return 0;
    while (currentIs(parser, "else")) {
        advance(parser);
        branch = new IfTestASTNode();
        node->m_tests.pushBack(branch);
        // Looks one token past "if" for the "(" before skipping anything. After the advance the
        // position is on "(", which is where readCondition must start.
        if (currentIs(parser, "if") && textIs(parser->getTokenByPosition(parser->getCurrentTokenPos() + 1), "(")) {
            advance(parser);
            if (!reader.readCondition(branch->m_test)) return 0;
            if (!reader.readBody(branch->m_consequent)) return 0;
        } else if (currentIs(parser, "{")) {
            if (!reader.readBlock(branch->m_consequent)) return 0;
        } else {
            return 0;
        }
    }
    return 1;
}

// Reads the body first, then "while (" and the condition. The position stays just behind the ")",
// with the statement's terminator unread.
bool_t readDoWhile(StatementReader& reader, DoWhileStatementASTNode* node)
{
    IProgramTextParser* parser = reader.m_parser;
    if (!reader.readBody(node->m_body)) return 0;
    if (!currentIs(parser, "while") || !textIs(parser->getTokenByPosition(parser->getCurrentTokenPos() + 1), "("))
        return 0;
    // Two steps, over "while" and over "(", since readLine has to start inside the parentheses
    // when ")" is its closing text.
    advance(parser);
    advance(parser);
    static const String closing(")");
    if (!reader.readLine(0, &closing, nullptr, node->m_test)) return 0;
    return node->m_test != nullptr;
}

// Reads the three header parts in order, each starting where the previous one ended. A part that
// gives no node stays null and is accepted, unlike the condition of a while.
bool_t readFor(StatementReader& reader, ForStatementASTNode* node)
{
    if (!currentIs(reader.m_parser, "(")) return 0;
    advance(reader.m_parser);
    static const String closing(")");
    if (!reader.readLine(0, nullptr, nullptr, node->m_init)) return 0;
    if (!reader.readLine(0, nullptr, nullptr, node->m_test)) return 0;
    // The update has no terminator of its own, so it is the only part that is given ")" to end at.
    if (!reader.readLine(0, &closing, nullptr, node->m_update)) return 0;
    return reader.readBody(node->m_body);
}

// A case or default label, when the current token starts one; current becomes the new case.
// Returns false on a malformed label.
bool_t readCaseLabel(StatementReader& reader, SwitchStatementASTNode* node, const String* closingText,
                     SwitchCaseASTNode*& current)
{
    IProgramTextParser* parser = reader.m_parser;
    static const String colon(":");
    if (currentIs(parser, "case")) {
        advance(parser);
        ASTNode* value = nullptr;
        // The colon is an extra terminator for this line only. For "case 3:" the value is the
        // literal 3 and the position ends behind the colon, at the first statement or the next
        // label.
        if (!reader.readLine(0, closingText, &colon, value)) return 0;
        value = caseValue(value);
        // A case entry needs a value, because one without m_test is how default is stored.
        if (value == nullptr) return 0;
        current = new SwitchCaseASTNode();
        current->m_test = value;
        node->m_cases.pushBack(current);
        return 1;
    }
    if (currentIs(parser, "default")) {
        // The colon is checked before either token is skipped; the two steps below then pass
        // "default" and ":".
        if (!textIs(parser->getTokenByPosition(parser->getCurrentTokenPos() + 1), ":")) return 0;
        advance(parser);
        advance(parser);
        current = new SwitchCaseASTNode();
        node->m_cases.pushBack(current);
    }
    // Also reached when no label starts here. current is then unchanged, so the next statement
    // joins the case already open.
    return 1;
}

// One statement of a switch body, into the current case (dropped before the first case).
bool_t readCaseStatement(StatementReader& reader, SwitchCaseASTNode* current)
{
    ASTNode* statement = nullptr;
    if (!reader.readBody(statement)) return 0;
    // Without a case to own it, the statement is released here, since nothing else would hold it.
    if (current != nullptr)
        current->m_consequent.pushBack(statement);
    else if (statement != nullptr)
        statement->release();
    return 1;
}

// current carries the open case from one round of the loop to the next and is null until the first
// label. node owns the cases; current only points at the latest.
bool_t readSwitch(StatementReader& reader, SwitchStatementASTNode* node)
{
    IProgramTextParser* parser = reader.m_parser;
    if (!reader.readCondition(node->m_discriminant)) return 0;
    SwitchCaseASTNode* current = nullptr;
    // Without braces the body is at most one label and one statement, and no closing text limits
    // the case value.
    if (!currentIs(parser, "{")) {
        if (!readCaseLabel(reader, node, nullptr, current)) return 0;
        return readCaseStatement(reader, current);
    }
    advance(parser);
    static const String closing("}");
    while (parser->getCurrentToken() != nullptr) {
        if (currentIs(parser, "}")) {
            advance(parser);
            return 1;
        }
        // Noted before readCaseLabel moves past the label. In "case 1: case 2: f();" the first
        // round adds case 1 and continues, so its statement list stays empty and f() goes to case
        // 2. A "}" right after a label also goes back to the loop's top, which consumes it.
        const bool_t labelled = currentIs(parser, "case") || currentIs(parser, "default");
        if (!readCaseLabel(reader, node, &closing, current)) return 0;
        // Labels that follow each other share the statements after the last one.
        if (labelled && (currentIs(parser, "case") || currentIs(parser, "default") || currentIs(parser, "}"))) continue;
        if (parser->getCurrentToken() == nullptr) break;
        if (!readCaseStatement(reader, current)) return 0;
    }
    return 1;
}

} // namespace

// Takes the token's text unchanged as both value and raw form, quotes or digits included as the
// token holds them. Numbers are not converted here; fromMemberAccess does that itself when it
// needs a dimension.
SyntaxRuleStateEnum LiteralAnsiCSyntaxRule::evaluate(IProgramTextParser*, QueueReservedASTNode*, uint32_t, ASTNode*,
                                                     const String*, const Token& token, ASTNode*& currASTNode, String*&)
{
    if (token.m_type != QOR_TOKEN_TYPE_NUMBER && token.m_type != QOR_TOKEN_TYPE_STRING)
        return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    LiteralExpressionASTNode* literal = new LiteralExpressionASTNode();
    literal->m_value = textOf(token);
    literal->m_raw = literal->m_value;
    currASTNode = literal;
    return QOR_SYNTAX_RULE_STATE_NODE;
}

// Expects token to be the keyword and the parser to stand already on the token after it: the
// branches look at once for "(", a label or a terminator. Each branch builds one node and reports
// an error if a required part is missing.
SyntaxRuleStateEnum KeywordAnsiCSyntaxRule::evaluate(IProgramTextParser* parser, QueueReservedASTNode*, uint32_t,
                                                     ASTNode*, const String*, const Token& token,
                                                     ASTNode*& currASTNode, String*&)
{
    if (token.m_type != QOR_TOKEN_TYPE_KEYWORD) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    // Used by the branches that have moved past their own end, be it a terminator or a body. The
    // do branch leaves its terminator and returns the node state instead.
    const SyntaxRuleStateEnum statement = QOR_SYNTAX_RULE_STATE_STATEMENT;
    if (token.m_text == "break" || token.m_text == "continue") {
        StatementReader reader(parser);
        if (!reader.atLineTerminator()) return QOR_SYNTAX_RULE_STATE_ERROR;
        // Consumes the terminator, as the statement state requires of this branch.
        advance(parser);
        if (token.m_text == "break")
            currASTNode = new BreakStatementASTNode();
        else
            currASTNode = new ContinueStatementASTNode();
        return statement;
    }
    if (token.m_text == "return") {
        StatementReader reader(parser);
        // A plain "return;" has no expression, so a null m_argument is accepted; only a syntax
        // error fails.
        return buildStatement<ReturnStatementASTNode>(
            [&](ReturnStatementASTNode* node) { return reader.readLine(0, nullptr, nullptr, node->m_argument); },
            statement, currASTNode);
    }
    if (token.m_text == "if") {
        StatementReader reader(parser);
        return buildStatement<IfStatementASTNode>([&](IfStatementASTNode* node) { return readIf(reader, node); },
                                                  statement, currASTNode);
    }
    if (token.m_text == "while") {
        StatementReader reader(parser);
        return buildStatement<WhileStatementASTNode>(
            [&](WhileStatementASTNode* node) {
                // The body is read only after the condition succeeded, because it starts where the
                // condition ended.
                return reader.readCondition(node->m_test) && reader.readBody(node->m_body);
            },
            statement, currASTNode);
    }
    if (token.m_text == "do") {
        // The ";" after the condition is left for the line to end with.
        StatementReader reader(parser);
        return buildStatement<DoWhileStatementASTNode>(
            [&](DoWhileStatementASTNode* node) { return readDoWhile(reader, node); }, QOR_SYNTAX_RULE_STATE_NODE,
            currASTNode);
    }
    if (token.m_text == "for") {
        StatementReader reader(parser);
        return buildStatement<ForStatementASTNode>([&](ForStatementASTNode* node) { return readFor(reader, node); },
                                                   statement, currASTNode);
    }
    if (token.m_text == "switch") {
        StatementReader reader(parser);
        return buildStatement<SwitchStatementASTNode>(
            [&](SwitchStatementASTNode* node) { return readSwitch(reader, node); }, statement, currASTNode);
    }
    if (token.m_text == "goto") {
        StatementReader reader(parser);
        return buildStatement<GotoStatementASTNode>(
            [&](GotoStatementASTNode* node) {
                const Token* label = parser->getCurrentToken();
                // The label must be an identifier; a number, a keyword or the end of the tokens
                // makes the statement an error.
                if (label == nullptr || label->m_type != QOR_TOKEN_TYPE_IDENTIFIER) return bool_t(0);
                advance(parser);
                IdentifierExpressionASTNode* name = new IdentifierExpressionASTNode();
                name->m_name = textOf(*label);
                // Attached before the terminator check, so a missing terminator leaves the name to
                // the release of node.
                node->m_label = name;
                if (!reader.atLineTerminator()) return bool_t(0);
                advance(parser);
                return bool_t(1);
            },
            statement, currASTNode);
    }
    // A keyword without a branch above is no error here, and neither the parser nor currASTNode
    // has been touched.
    return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
}

} // namespace qor
