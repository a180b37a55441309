/*
 * Builds a syntax tree from the lexer's tokens, guided by tables of rules, operators, groupers and
 * line terminators. parse makes the translation unit and hands it to parseBlock, which reads the
 * tokens once and then calls parseLine for line after line; parseLine splits at sequence
 * operators, opens groups through parseGroup and offers what is left to the rules, which may call
 * back into the parser. These calls share one token cursor, the nesting depth and the open line.
 * The tables and the lexer must be in place by the time initialize returns.
 */
#include "qor_programTextParser.h"

#include "qor_lexer.h"
#include "qor_log.h"

#include <cstdint>
#include <cstdio>

namespace qor {

namespace {

// readTokens warns through the same helper, so its messages carry parseBlock's signature too.
const char* const PARSE_BLOCK_SIGNATURE =
    "virtual bool_t qor::ProgramTextParser::parseBlock(qor::ASTNode*, const qor::String*)";

// The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
void warnParseBlock(const char* text) { qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", PARSE_BLOCK_SIGNATURE, "%s", text); }

// Counts one running parseLine or parseBlock for as long as it runs.
class NestingLevel {
public:
    // The destructor takes the level back on each return path, so the early returns in parseLine
    // and parseBlock need no count of their own.
    explicit NestingLevel(unsigned int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingLevel() { --m_depth; }
    // A depth equal to the limit is still parsed; the next level is the first to be refused.
    bool_t isTooDeep() const { return m_depth > QOR_SYNTAX_TREE_MAX_NESTING; }

private:
    unsigned int& m_depth;
};

// Makes a line the open line for as long as it is read, and restores the enclosing one.
class OpenLineScope {
public:
    // The enclosing line is copied in the initialiser list, before the body overwrites it. Only
    // pointers are kept, so both texts must live as long as the scope.
    OpenLineScope(OpenLine& open, const String* closingText, const String* extraTerminator)
        : m_open(open), m_enclosing(open)
    {
        m_open.closingText = closingText;
        m_open.extraTerminator = extraTerminator;
    }
    ~OpenLineScope() { m_open = m_enclosing; }

private:
    OpenLine& m_open;
    const OpenLine m_enclosing;
};

bool_t sameClosingText(const String* a, const String* b)
{
    // Two nulls count as the same and a null never equals a text; otherwise the contents decide,
    // since the same closing text may come from different String objects.
    return a == b || (a != nullptr && b != nullptr && *a == *b);
}

bool_t isPunctuator(const Token* token) { return token->m_type == QOR_TOKEN_TYPE_PUNCTUATOR; }

// The body that a block node's lines fill: only a translation unit and a block statement have one.
List<ASTNode*>* getBlockBody(ASTNode* block)
{
    // The kind is what justifies the static_cast. The result points into the node and is valid
    // only while the node lives.
    if (block->getKind() == QOR_AST_NODE_KIND_TRANSLATION_UNIT) return &static_cast<TranslationUnitASTNode*>(block)->m_body;
    if (block->getKind() == QOR_AST_NODE_KIND_BLOCK_STATEMENT) return &static_cast<BlockStatementASTNode*>(block)->m_body;
    return nullptr;
}

// Every node of every queue of a split line, in order, with a reference of its own each.
void appendPartsNodes(const ListReservedASTNode* parts, List<ASTNode*>& out)
{
    // For "a, b" the parts are the queues [a] and [b], and out receives a and b. The added
    // references let the caller release the parts afterwards. An empty queue, as left by a
    // trailing comma, adds nothing.
    for (auto it = parts->m_list.beginConst(); it != parts->m_list.endConst(); ++it) {
        const ASTNode* node = *it;
        QOR_ASSERT(node != NULL);
        if (node->getKind() != QOR_AST_NODE_KIND_QUEUE_RESERVED) continue;
        const QueueReservedASTNode* queue = static_cast<const QueueReservedASTNode*>(node);
        for (auto it2 = queue->m_list.beginConst(); it2 != queue->m_list.endConst(); ++it2) {
            QOR_ASSERT(*it2 != NULL);
            out.pushBack((*it2)->addRef());
        }
    }
}

// Marks a line ended by a grouper's closing text as that grouper's contents.
template <class GroupNode>
void markGroup(GroupNode* node, const GrouperDescriptor& grouper)
{
    // parseGroup later reads these fields to tell a properly closed group and to look up its
    // opening text among the operators.
    node->m_isGrouper = 1;
    node->m_grouperOpen = grouper.m_open;
    node->m_grouperClosed = grouper.m_close;
}

} // namespace

QOR_DEFINE_COMPANION_LIFETIME(ProgramTextParser, programTextParser)
QOR_DEFINE_OBJECT_COPY_IDENTITY(ProgramTextParser, TextParser, IProgramTextParser, QOR_PROGRAM_TEXT_PARSER_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(ProgramTextParser, TextParser)

// ---- lifecycle

void ProgramTextParser::init_This()
{
    // Overwrites pointers without releasing them, so it is meant for a new parser or for one that
    // release_This has just emptied.
    m_lexer = nullptr;
    m_tokensReady = 0;
    m_currentTokenPos = 0;
    m_parsedTranslationUnit = nullptr;
    m_nestingDepth = 0;
    m_openLine = OpenLine();
    forgetScan();
}

// The lexer and tree pointers are released but not nulled, so init_This must run before the parser
// is used again.
void ProgramTextParser::release_This()
{
    if (m_lexer != nullptr) m_lexer->release();
    clearRules();
    deleteTokens();
    m_operatorDescriptors.clear();
    m_operatorDescriptorsBySymbol.clear();
    m_groupers.clear();
    m_groupersReverse.clear();
    m_builtinTypeSpecifiers.clear();
    m_lineTerminators.clear();
    if (m_parsedTranslationUnit != nullptr) m_parsedTranslationUnit->release();
    clearLogMessages();
}

// Copies the configuration only: tokens, cursor, tree and log messages stay behind. The target
// must be freshly initialised, since its lexer is overwritten without a release and its tables are
// added to, not replaced.
void ProgramTextParser::copy_Backwards(const ProgramTextParser* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    // The lexer is shared with the source, so reading through one parser moves the other's input
    // as well.
    m_lexer = p_src->m_lexer;
    if (m_lexer != nullptr) m_lexer->addRef();
    for (auto itr = p_src->m_rules.beginConst(); itr != p_src->m_rules.endConst(); ++itr) {
        QOR_ASSERT((*itr) != NULL);
        // Rules are cloned because each parser deletes its own in clearRules; shared ones would be
        // deleted twice.
        m_rules.pushBack((*itr)->clone());
    }
    for (auto it = p_src->m_operatorDescriptors.beginConst(); it != p_src->m_operatorDescriptors.endConst(); ++it)
        m_operatorDescriptors.pushBack(it->m_first, it->m_second, nullptr);
    m_operatorDescriptorsBySymbol.copy(p_src->m_operatorDescriptorsBySymbol);
    for (auto it = p_src->m_groupers.beginConst(); it != p_src->m_groupers.endConst(); ++it)
        m_groupers.pushBack(it->m_first, it->m_second, nullptr);
    for (auto it = p_src->m_groupersReverse.beginConst(); it != p_src->m_groupersReverse.endConst(); ++it)
        m_groupersReverse.pushBack(it->m_first, it->m_second, nullptr);
    for (auto it = p_src->m_builtinTypeSpecifiers.beginConst(); it != p_src->m_builtinTypeSpecifiers.endConst(); ++it)
        m_builtinTypeSpecifiers.pushBack(it->m_first, it->m_second, nullptr);
    for (auto it = p_src->m_lineTerminators.beginConst(); it != p_src->m_lineTerminators.endConst(); ++it)
        m_lineTerminators.pushBack(it->m_first, it->m_second, nullptr);
}

ProgramTextParserReserved* ProgramTextParser::getProgramTextParserReserved() const { return m_programTextParserReserved; }

// Operations called on the result reach the overrides of a class that extends the parser through
// its wrapper; called on this, they would stop at this level.
IProgramTextParser* ProgramTextParser::getTopLevelParser() const
{
    IProgramTextParser* top = dynamic_cast<IProgramTextParser*>(getTLIObject());
    return top != nullptr ? top : const_cast<ProgramTextParser*>(this);
}

void ProgramTextParser::deleteTokens()
{
    // The array holds plain pointers, so the tokens are deleted one by one. m_tokensReady and the
    // cursor are not touched; readTokens sets them after refilling.
    for (unsigned long i = 0; i < m_tokens.getSize(); ++i) delete m_tokens[i];
    Array<Token*> empty;
    m_tokens.swap(empty);
}

// ---- configuration

TranslationUnitASTNode* ProgramTextParser::getParsedTranslationUnit() const { return m_parsedTranslationUnit; }

ILexer* ProgramTextParser::getLexer(bool_t addRef) const
{
    // Without addRef the pointer is borrowed and lasts only as long as this parser keeps the
    // lexer.
    if (addRef && m_lexer != nullptr) m_lexer->addRef();
    return m_lexer;
}

void ProgramTextParser::setLexer(ILexer* lexer)
{
    // Setting the same lexer again does not rerun initializeLexer. The test also makes it right to
    // release the old lexer before taking the new reference.
    if (lexer == m_lexer) return;
    if (m_lexer != nullptr) m_lexer->release();
    m_lexer = lexer;
    if (m_lexer != nullptr) m_lexer->addRef();
    // Also runs after the lexer was set to null, so an override has to cope with having no lexer.
    getTopLevelParser()->initializeLexer();
}

bool_t ProgramTextParser::initializeLexer() { return 1; }

// The default succeeds without doing anything. readTokens calls the override before it checks for
// a lexer and rules, so both may be supplied there.
bool_t ProgramTextParser::initialize() { return 1; }

const List<SyntaxRule*>& ProgramTextParser::getRules() const { return m_rules; }

// The parser takes ownership and deletes the rule in clearRules. Order matters: parseLine asks the
// rules in the order they were added and the first one that answers wins.
void ProgramTextParser::pushBackRule(SyntaxRule* rule)
{
    QOR_ASSERT(rule != NULL);
    m_rules.pushBack(rule);
}

void ProgramTextParser::clearRules()
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) delete *it;
    m_rules.clear();
}

const OperatorDescriptorMap& ProgramTextParser::getOperatorDescriptors() const { return m_operatorDescriptors; }

// The two maps must be filled and cleared together. The one keyed by symbol gathers an array, so a
// symbol with a unary and a binary form keeps both.
void ProgramTextParser::pushBackOperatorDescriptor(const OperatorDescriptor& descriptor)
{
    m_operatorDescriptors.pushBack(descriptor.m_pattern, descriptor, nullptr);
    m_operatorDescriptorsBySymbol.pushBack(descriptor.m_symbol, descriptor, nullptr);
}

void ProgramTextParser::clearOperatorDescriptors()
{
    m_operatorDescriptors.clear();
    m_operatorDescriptorsBySymbol.clear();
}

// Null when the symbol has no descriptor. The array belongs to the map, so the pointer must not be
// kept across a change of the descriptors.
Array<OperatorDescriptor>* ProgramTextParser::getOperatorFirstOccurrence(const String& symbol) const
{
    if (m_operatorDescriptors.isEmpty() && m_operatorDescriptorsBySymbol.isEmpty()) return nullptr;
    auto found = m_operatorDescriptorsBySymbol.findConst(symbol);
    if (found == m_operatorDescriptorsBySymbol.endConst()) return nullptr;
    return const_cast<Array<OperatorDescriptor>*>(&found->m_second);
}

const GrouperDescriptorMap& ProgramTextParser::getGroupers() const { return m_groupers; }

const GrouperDescriptorMap& ProgramTextParser::getGroupersReverse() const { return m_groupersReverse; }

void ProgramTextParser::pushBackGrouper(const GrouperDescriptor& grouper)
{
    // Lines find a group by its opening text and, when it ends, by its closing text, so a grouper
    // has to be in both maps.
    m_groupers.pushBack(grouper.m_open, grouper, nullptr);
    m_groupersReverse.pushBack(grouper.m_close, grouper, nullptr);
}

void ProgramTextParser::clearGroupers()
{
    m_groupers.clear();
    m_groupersReverse.clear();
}

const BuiltinTypeSpecifierMap& ProgramTextParser::getBuiltinTypeSpecifiers() const { return m_builtinTypeSpecifiers; }

void ProgramTextParser::pushBackBuiltinTypeSpecifier(const BuiltinTypeSpecifier& specifier)
{
    m_builtinTypeSpecifiers.pushBack(specifier.m_name, specifier, nullptr);
}

void ProgramTextParser::clearBuiltinTypeSpecifiers() { m_builtinTypeSpecifiers.clear(); }

const StringCodeMap& ProgramTextParser::getLineTerminators() const { return m_lineTerminators; }

bool_t ProgramTextParser::isLineTerminator(const String& text, const String* extraTerminator) const
{
    // Lets a single line end at a text that is not in the table, without changing the table for
    // other lines.
    if (extraTerminator != nullptr && *extraTerminator == text) return 1;
    return m_lineTerminators.findConst(text) != m_lineTerminators.endConst();
}

void ProgramTextParser::pushBackLineTerminator(const String& terminator)
{
    // Only the key counts: isLineTerminator asks whether it is present and ignores the 0.
    m_lineTerminators.pushBack(terminator, 0, nullptr);
}

void ProgramTextParser::clearLineTerminators() { m_lineTerminators.clear(); }

const List<ParserLogMessage*>& ProgramTextParser::getLogMessages() const { return m_logMessages; }

void ProgramTextParser::pushBackLogMessage(ParserLogMessage* message)
{
    if (message == nullptr) return;
    // The message is passed on even without a tree, but then there is no error state to set. parse
    // creates the tree before the tokens are read, so errors found while reading them mark it as
    // well.
    if (message->m_level == QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR && m_parsedTranslationUnit != nullptr)
        m_parsedTranslationUnit->m_errorState = 1;
    // The list takes a reference of its own; the caller still has to release the one it holds.
    m_logMessages.pushBack(message->addRef());
}

void ProgramTextParser::clearLogMessages()
{
    for (auto itm = m_logMessages.begin(); itm != m_logMessages.end(); ++itm) {
        QOR_ASSERT((*itm) != NULL);
        (*itm)->release();
    }
    m_logMessages.clear();
}

// ---- the token cursor

size_t ProgramTextParser::getCurrentTokenPos() const { return m_currentTokenPos; }

void ProgramTextParser::setCurrentTokenPos(size_t position)
{
    const size_t count = m_tokens.getSize();
    // The position just behind the last token is allowed and means the end: with 10 tokens, 12
    // becomes 10.
    m_currentTokenPos = position > count ? count : position;
}

Token* ProgramTextParser::getTokenByPosition(size_t position) const
{
    // Null until readTokens has finished, and for the end position, so rules can look ahead
    // without a bounds check but must test the result.
    if (!m_tokensReady || position >= m_tokens.getSize()) return nullptr;
    return m_tokens[position];
}

Token* ProgramTextParser::getCurrentToken() const { return getTokenByPosition(m_currentTokenPos); }

void ProgramTextParser::skipLine(const String* extraTerminator)
{
    IProgramTextParser* top = getTopLevelParser();
    const size_t count = m_tokens.getSize();
    // The cursor ends up behind the terminator, or at the end of the tokens when none follows.
    while (m_currentTokenPos < count) {
        const Token* token = m_tokens[m_currentTokenPos++];
        if (isPunctuator(token) && top->isLineTerminator(String(token->m_text), extraTerminator)) return;
    }
}

void ProgramTextParser::forgetScan()
{
    // No token index reaches this value, so the next scan cannot match the remembered one.
    m_scanFrom = SIZE_MAX;
    m_scanResult = 0;
    m_scanExtraTerminator.clear();
    m_scanHasExtraTerminator = 0;
}

// Finds the position behind the next terminator, or the token count if there is none, without
// moving the cursor. The last result is remembered, which holds only while the tokens and the line
// terminators stay the same.
size_t ProgramTextParser::scanToTerminator(IProgramTextParser* top, size_t from, const String* extraTerminator)
{
    // A result found with another extra terminator may lie elsewhere, so it is used only if both
    // scans had none or had equal texts.
    const bool_t sameTerminator = (extraTerminator != nullptr) == (m_scanHasExtraTerminator != 0) &&
                                  (extraTerminator == nullptr || *extraTerminator == m_scanExtraTerminator);
    const size_t count = m_tokens.getSize();
    size_t result = count;
    for (size_t i = from; i < count; ++i) {
        // Reaching the start of the last scan means no terminator lay before it, so the rest would
        // end alike. If a scan from 40 gave 90, one from 35 checks 35 to 39 and then takes 90.
        if (sameTerminator && i == m_scanFrom) {
            result = m_scanResult;
            break;
        }
        if (isPunctuator(m_tokens[i]) && top->isLineTerminator(String(m_tokens[i]->m_text), extraTerminator)) {
            result = i + 1;
            break;
        }
    }
    m_scanFrom = from;
    m_scanResult = result;
    m_scanHasExtraTerminator = extraTerminator != nullptr;
    // The text is copied because the caller's String may be gone by the next scan.
    m_scanExtraTerminator = extraTerminator != nullptr ? *extraTerminator : String();
    return result;
}

void ProgramTextParser::pushBackError(size_t position, const char* text)
{
    ParserLogMessage* message = new ParserLogMessage();
    const size_t count = m_tokens.getSize();
    if (count != 0) {
        // A position past the end is reported at the last token; with no tokens at all the message
        // keeps its default cursors.
        const Token* token = m_tokens[position < count ? position : count - 1];
        message->m_begin = token->m_cursor;
        message->m_end = token->m_cursor;
    }
    message->m_level = QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR;
    message->m_message = text;
    pushBackLogMessage(message);
    message->release();
}

// ---- parsing

bool_t ProgramTextParser::parse()
{
    // Gives 1 even when lines held errors; the tree's m_errorState and the log messages tell about
    // those. 0 means that a block was refused or the tokens could not be read, and then no partial
    // tree is kept.
    if (m_parsedTranslationUnit != nullptr) m_parsedTranslationUnit->release();
    m_parsedTranslationUnit = new TranslationUnitASTNode();
    m_parsedTranslationUnit->m_sourceType = "ANSI C";
    if (parseBlock(m_parsedTranslationUnit, nullptr)) return 1;
    m_parsedTranslationUnit->release();
    m_parsedTranslationUnit = nullptr;
    return 0;
}

// Fills the token array for the whole parse. A failure leaves m_tokensReady as it was, so a later
// parseBlock tries again.
bool_t ProgramTextParser::readTokens()
{
    if (!getTopLevelParser()->initialize()) {
        warnParseBlock("Unable to initialize parser");
        return 0;
    }
    if (m_lexer == nullptr) {
        warnParseBlock("No lexer associated to parser");
        return 0;
    }
    if (m_rules.isEmpty()) {
        warnParseBlock("No rules associated to parser");
        return 0;
    }
    deleteTokens();
    forgetScan();
    Token token;
    // Comments mean nothing to the rules; kept, they would end their line as unexpected tokens.
    while (m_lexer->readToken(token))
        if (token.m_type != QOR_TOKEN_TYPE_COMMENT) m_tokens.pushBack(new Token(token));
    m_currentTokenPos = 0;
    m_tokensReady = 1;
    // The lexer stops alike at the end and at bytes it cannot read: the second must not pass for a
    // complete parse.
    if (m_lexer->hasStoppedOnInvalidInput()) {
        const Lexer* lexer = dynamic_cast<const Lexer*>(m_lexer);
        // Room for the longest case: 44 characters of text, two 64-bit numbers of up to 20 digits
        // and the closing zero make 85.
        char text[96];
        if (lexer != nullptr)
            snprintf(text, sizeof(text), "error: invalid UTF-8 input at line %llu, column %llu",
                     static_cast<unsigned long long>(lexer->m_line + 1), static_cast<unsigned long long>(lexer->m_column + 1));
        else
            snprintf(text, sizeof(text), "error: invalid UTF-8 input");
        // The token count as position makes pushBackError fall back to the last token read.
        pushBackError(m_tokens.getSize(), text);
        if (lexer != nullptr && !m_logMessages.isEmpty()) {
            ParserLogMessage* message = m_logMessages.back();
            // Moves the end of the message from the last token to where the lexer stopped, so the
            // reported range reaches the unreadable bytes.
            message->m_end = StringCursor(lexer->m_line, lexer->m_column, message->m_end.m_begin, message->m_end.m_end,
                                          lexer->m_current);
        }
    }
    // Still a success: the tokens before the bad bytes are parsed, and the error just pushed keeps
    // the tree marked.
    return 1;
}

bool_t ProgramTextParser::parseBlock(ASTNode* block, const String* closingText)
{
    if (block == nullptr) {
        warnParseBlock("Unable to parse, AST node for this block is NULL");
        return 0;
    }
    List<ASTNode*>* body = getBlockBody(block);
    if (body == nullptr) {
        warnParseBlock("Unable to parse, AST node for this block doesn't have a valid body");
        return 0;
    }
    // Declared before the checks that follow, so the level is given back however the block ends.
    NestingLevel level(m_nestingDepth);
    // The lines of a block are lines of their own.
    OpenLineScope blockLines(m_openLine, nullptr, nullptr);
    // Unlike a line nested too deep, which is skipped with an error, this fails the enclosing
    // blocks too and with them the whole parse.
    if (level.isTooDeep()) {
        warnParseBlock("Unable to parse, blocks nested too deep");
        return 0;
    }
    // Only the outermost block normally finds the tokens unread; nested blocks go on with the same
    // array and cursor.
    if (!m_tokensReady && !readTokens()) return 0;

    IProgramTextParser* top = getTopLevelParser();
    const size_t count = m_tokens.getSize();
    while (m_currentTokenPos < count) {
        const size_t start = m_currentTokenPos;
        const Token* token = m_tokens[start];
        if (isPunctuator(token)) {
            const String text(token->m_text);
            auto grouper = m_groupers.findConst(text);
            // Block groupers are recognised only where a line would start. Elsewhere the same text
            // is left to parseLine, as a group or for the rules.
            if (grouper != m_groupers.endConst() && grouper->m_second.m_isBlock) {
                // A local copy, because its address is handed down for the whole nested parse.
                const String closing = grouper->m_second.m_close;
                ++m_currentTokenPos;
                BlockStatementASTNode* nested = new BlockStatementASTNode();
                if (!parseBlock(nested, &closing)) {
                    nested->release();
                    return 0;
                }
                // The body takes over the creation reference, so the node is not released here.
                body->pushBack(nested);
                continue;
            }
            // Consumes the closing token. A translation unit has no closing text, so there the
            // same token reaches parseLine like any other.
            if (closingText != nullptr && text == *closingText) {
                ++m_currentTokenPos;
                return 1;
            }
        }

        Token* stopToken = nullptr;
        ParserExitReasonEnum exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        size_t nextPosition = count;
        ASTNode* parsedNode = top->parseLine(0, nullptr, nullptr, nullptr, stopToken, exitReason, nextPosition);
        QOR_ASSERT(parsedNode != NULL);
        if (parsedNode->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED) {
            // A line split at sequence operators is one statement.
            SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
            // The sequence gets references of its own, so releasing parsedNode below leaves its
            // expressions alive: "a, b;" becomes one statement holding a and b.
            appendPartsNodes(static_cast<ListReservedASTNode*>(parsedNode), sequence->m_expressions);
            ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
            statement->m_expression = sequence;
            body->pushBack(statement);
        } else {
            QOR_ASSERT(parsedNode->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED);
            QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(parsedNode);
            for (auto it = queue->m_list.begin(); it != queue->m_list.end(); ++it) {
                // The queue is released after the loop, so the body needs its own reference.
                // Expressions are wrapped first, because a body holds statements; other nodes go
                // in as they are.
                ASTNode* node = (*it)->addRef();
                if (node->isExpression()) {
                    ExpressionStatementASTNode* statement = new ExpressionStatementASTNode();
                    statement->m_expression = node;
                    node = statement;
                }
                body->pushBack(node);
            }
            // A lone ";" ends up here, and so does a line that failed before it produced a node.
            if (queue->m_list.isEmpty()) body->pushBack(new EmptyStatementASTNode());
        }
        parsedNode->release();
        // Running out of tokens also ends a nested block with success.
        if (exitReason == QOR_PARSER_EXIT_REASON_END_OF_TOKENS) return 1;
        // Every line moves on by at least one token, whatever a rule did to the position.
        setCurrentTokenPos(nextPosition > start ? nextPosition : start + 1);
    }
    return 1;
}

ASTNode* ProgramTextParser::parseLine(uint32_t minimumPrecedence, ASTNode* parent, const String* closingText,
                                      const String* extraTerminator, Token*& stopToken,
                                      ParserExitReasonEnum& exitReason, size_t& nextPosition)
{
    // Reads one line, or one operand or group within it. The caller owns the returned queue or
    // list and continues at nextPosition, not at the cursor. After a rule error or excess nesting
    // stopToken keeps the value the caller gave it, so it must be set beforehand.
    IProgramTextParser* top = getTopLevelParser();
    // A rule that calls back with the same closing text is still inside the same line, so it
    // inherits that line's extra terminator; a group with another closing text does not.
    if (extraTerminator == nullptr && sameClosingText(closingText, m_openLine.closingText))
        extraTerminator = m_openLine.extraTerminator;
    OpenLineScope line(m_openLine, closingText, extraTerminator);
    QueueReservedASTNode* queue = new QueueReservedASTNode();
    ListReservedASTNode* parts = nullptr;
    // The line's node: the queue, or the list of its parts once it was split.
    auto result = [&]() -> ASTNode* {
        // To be called once, on the way out: a second call would put the same queue into the list
        // again.
        if (parts == nullptr) return queue;
        parts->m_list.pushBack(queue);
        return parts;
    };

    NestingLevel level(m_nestingDepth);
    const size_t count = m_tokens.getSize();
    if (level.isTooDeep()) {
        // The message goes to the tree, and the rest of the line is skipped so that parsing can go
        // on behind it.
        pushBackError(m_currentTokenPos, "error: nesting too deep");
        exitReason = QOR_PARSER_EXIT_REASON_SYNTAX_ERROR;
        nextPosition = scanToTerminator(top, m_currentTokenPos, extraTerminator);
        return queue;
    }
    if (m_currentTokenPos >= count) {
        stopToken = nullptr;
        exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        nextPosition = count;
        return queue;
    }

    for (;;) {
        const size_t p = m_currentTokenPos;
        Token* token = m_tokens[p];
        // Set past the token before anything looks at it, so groups and rules start reading at the
        // one that follows.
        m_currentTokenPos = p + 1;
        const String text(token->m_text);
        bool taken = false;

        if (isPunctuator(token)) {
            // Sequence split: only between operands.
            const Array<OperatorDescriptor>* descriptors = top->getOperatorFirstOccurrence(text);
            // With an empty queue there is no left operand, so the second comma in "a,,b" is not a
            // split and goes on to the steps below.
            if (descriptors != nullptr && !queue->m_list.isEmpty()) {
                for (unsigned long i = 0; i < descriptors->getSize(); ++i) {
                    const OperatorDescriptor& descriptor = (*descriptors)[i];
                    if (descriptor.m_type != QOR_OPERATOR_TYPE_COMMA) continue;
                    // The comma belongs to an outer line: if the caller wants at least 5 and the
                    // comma has 1, the cursor stays on the comma and the operand read so far is
                    // returned.
                    if (descriptor.m_precedence < minimumPrecedence) {
                        m_currentTokenPos = p;
                        nextPosition = p + 1;
                        stopToken = token;
                        exitReason = QOR_PARSER_EXIT_REASON_TOKEN_RETURNED;
                        return result();
                    }
                    if (parts == nullptr) parts = new ListReservedASTNode();
                    // The finished part moves to the list and a fresh queue collects the next one.
                    // For "a, b", [a] is stored here and result() adds [b].
                    parts->m_list.pushBack(queue);
                    queue = new QueueReservedASTNode();
                    taken = true;
                    break;
                }
            }
            // A group opens only where an operand may start. In "(a)" the bracket is taken here;
            // in "f(a)" the queue already holds f, so the bracket is left to the rules.
            if (!taken && queue->m_list.isEmpty()) {
                auto grouper = m_groupers.findConst(text);
                if (grouper != m_groupers.endConst()) {
                    const GrouperDescriptor opened = grouper->m_second;
                    parseGroup(top, opened, queue);
                    taken = true;
                }
            }
            // Tested after the opening texts, so a text that both opens and closes a group opens
            // one when the queue is empty. The cursor stays on the closing token and nextPosition
            // goes behind it: closed at 7, it gives 8.
            if (!taken && closingText != nullptr && text == *closingText) {
                const GrouperDescriptorMap& reverse = top->getGroupersReverse();
                auto itg = reverse.findConst(text);
                // A closing text passed to parseLine must belong to a registered grouper, since
                // the marks are taken from it.
                QOR_ASSERT(itg != reverse.endConst());
                m_currentTokenPos = p;
                nextPosition = p + 1;
                stopToken = token;
                exitReason = QOR_PARSER_EXIT_REASON_GROUPER_CLOSED;
                ASTNode* line = result();
                if (line->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED)
                    markGroup(static_cast<ListReservedASTNode*>(line), itg->m_second);
                else
                    markGroup(static_cast<QueueReservedASTNode*>(line), itg->m_second);
                return line;
            }
        }

        if (!taken) {
            for (auto rule = m_rules.begin(); rule != m_rules.end() && !taken; ++rule) {
                // Reset for each rule, because one that declined may have moved the cursor while
                // looking ahead.
                m_currentTokenPos = p + 1;
                ASTNode* currASTNode = nullptr;
                String* message = nullptr;
                const SyntaxRuleStateEnum state = (*rule)->evaluate(top, queue, minimumPrecedence, parent, closingText,
                                                                    *token, currASTNode, message);
                switch (state) {
                case QOR_SYNTAX_RULE_STATE_NODE:
                    QOR_ASSERT(currASTNode != NULL);
                    // The queue takes over the rule's reference. Reading goes on from wherever the
                    // rule left the cursor.
                    queue->m_list.pushBack(currASTNode);
                    taken = true;
                    break;
                case QOR_SYNTAX_RULE_STATE_STATEMENT:
                    QOR_ASSERT(currASTNode != NULL);
                    queue->m_list.pushBack(currASTNode);
                    // A complete statement ends the line without a terminator; the next line
                    // starts where the rule stopped.
                    stopToken = token;
                    nextPosition = m_currentTokenPos;
                    exitReason = QOR_PARSER_EXIT_REASON_RULE_COMPLETED;
                    return result();
                case QOR_SYNTAX_RULE_STATE_STOP:
                    stopToken = token;
                    nextPosition = m_currentTokenPos;
                    // Steps back onto the last token the rule consumed, so the cursor shows the
                    // token that ended the line while nextPosition lies behind it.
                    if (m_currentTokenPos > 0) --m_currentTokenPos;
                    exitReason = QOR_PARSER_EXIT_REASON_TOKEN_RETURNED;
                    return result();
                case QOR_SYNTAX_RULE_STATE_ERROR:
                    if (message != nullptr) {
                        // The rule hands over the message text, which is released here; it is
                        // written to the log and not added to m_logMessages.
                        QOR_LOG_INFO("error: %s", message->m_data);
                        message->release();
                    }
                    exitReason = QOR_PARSER_EXIT_REASON_RULE_ERROR;
                    nextPosition = scanToTerminator(top, m_currentTokenPos, extraTerminator);
                    return result();
                default:
                    break;
                }
            }
        }

        if (!taken) {
            stopToken = token;
            // Reached only after the rules have declined, so a rule can still give a meaning to a
            // terminator text.
            if (top->isLineTerminator(text, extraTerminator)) {
                nextPosition = m_currentTokenPos;
                --m_currentTokenPos;
                exitReason = QOR_PARSER_EXIT_REASON_LINE_TERMINATOR;
            } else {
                // Nodes read before the unexpected token are kept; only the rest of the line is
                // dropped.
                nextPosition = scanToTerminator(top, m_currentTokenPos, extraTerminator);
                exitReason = QOR_PARSER_EXIT_REASON_UNEXPECTED_TOKEN;
            }
            return result();
        }

        if (m_currentTokenPos >= count) {
            stopToken = nullptr;
            exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
            nextPosition = count;
            return result();
        }
    }
}

void ProgramTextParser::parseGroup(IProgramTextParser* top, const GrouperDescriptor& grouper, QueueReservedASTNode* queue)
{
    // Expects the cursor just behind the opening token. These values matter only if an override of
    // parseLine leaves one unset.
    Token* stopToken = nullptr;
    ParserExitReasonEnum exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t nextPosition = m_tokens.getSize();
    // Precedence starts again at 0, so a comma inside the brackets splits the group even where the
    // enclosing line would have handed it back.
    ASTNode* group = top->parseLine(0, nullptr, &grouper.m_close, nullptr, stopToken, exitReason, nextPosition);
    QOR_ASSERT(group != NULL);

    if (grouper.m_kind == QOR_AST_NODE_KIND_ARRAY_EXPRESSION) {
        // A single-part group keeps its first node only: {1 2} holds 1.
        ArrayExpressionASTNode* array = new ArrayExpressionASTNode();
        if (group->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED) {
            QueueReservedASTNode* contents = static_cast<QueueReservedASTNode*>(group);
            if (!contents->m_list.isEmpty()) array->m_elements.pushBack(contents->m_list.front()->addRef());
        } else if (group->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED) {
            // Each part gives its nodes, so {1, 2} holds 1 and 2.
            appendPartsNodes(static_cast<ListReservedASTNode*>(group), array->m_elements);
        }
        group->release();
        queue->m_list.pushBack(array);
    } else {
        bool keepAsCastType = false;
        if (group->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED) {
            QueueReservedASTNode* contents = static_cast<QueueReservedASTNode*>(group);
            // Only a group ended by its closing text carries the mark, so an unfinished one is
            // never kept as a cast type.
            const Array<OperatorDescriptor>* descriptors =
                contents->m_isGrouper ? top->getOperatorFirstOccurrence(contents->m_grouperOpen) : nullptr;
            for (unsigned long i = 0; descriptors != nullptr && i < descriptors->getSize(); ++i) {
                const OperatorDescriptor& descriptor = (*descriptors)[i];
                if (descriptor.m_size != QOR_OPERATOR_SIZE_BINARY || descriptor.m_type != QOR_OPERATOR_TYPE_CAST) continue;
                // Where the opening text is also a binary cast operator, a group that starts with
                // a type name stays whole, as in "(int) x", so that it can still be told from an
                // operand. In "(a)" the group dissolves and a alone is added.
                keepAsCastType = !contents->m_list.isEmpty() &&
                                 contents->m_list.front()->getKind() == QOR_AST_NODE_KIND_TYPE_NAME;
                break;
            }
            if (!keepAsCastType)
                for (auto it = contents->m_list.begin(); it != contents->m_list.end(); ++it)
                    queue->m_list.pushBack((*it)->addRef());
        } else if (group->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED) {
            // "(a, b)" becomes a single operand of the enclosing line, not two.
            SequenceExpressionASTNode* sequence = new SequenceExpressionASTNode();
            appendPartsNodes(static_cast<ListReservedASTNode*>(group), sequence->m_expressions);
            queue->m_list.pushBack(sequence);
        }
        // A kept group passes its creation reference to the queue; otherwise the nodes taken from
        // it have their own and the shell can go.
        if (keepAsCastType)
            queue->m_list.pushBack(group);
        else
            group->release();
    }
    // Moves past the closing token, on which parseLine had left the cursor.
    setCurrentTokenPos(nextPosition);
}

} // namespace qor
