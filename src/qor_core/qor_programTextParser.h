// qor::ProgramTextParser: the configurable parser of program text. It knows no language: a language
// gives it a lexer, an ordered list of syntax rules and its tables (operators by pattern and by
// symbol, groupers by opening and by closing text, builtin types, line terminators), and the parser
// turns the lexer's tokens into a syntax tree line by line, the rules deciding what each token means.
//
// Five calls go through the top-level interface object (the parser, or the class that extends it
// through its wrapper): initialize, parseLine, isLineTerminator, getOperatorFirstOccurrence and
// getGroupersReverse; the rules receive that object as their parser.
#ifndef QOR_CORE_PROGRAM_TEXT_PARSER_H
#define QOR_CORE_PROGRAM_TEXT_PARSER_H

#include "qor_api_program.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_hashmultimap.h"
#include "qor_parser.h"
#include "qor_syntaxTree.h"

namespace qor {

QOR_DECLARE_LIFECYCLE_RESERVED(ProgramTextParserReserved, ProgramTextParser, IProgramTextParser)

// The closing text and extra terminator of a line that is being read. A nested line that reads to
// the same closing text (an operand of an operator in it) continues that line and so stops at its
// extra terminator too: "case -1:" ends its value at ":".
struct OpenLine {
    const String* closingText = nullptr;
    const String* extraTerminator = nullptr;
};

class ProgramTextParser : public TextParser, public virtual IProgramTextParser {
public:
    ProgramTextParser();
    ~ProgramTextParser() override;

    QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY()
    bool_t parse() override;
    QOR_IPROGRAM_TEXT_PARSER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    // The Object level, the shared lexer, clones of the rules and the tables in order; neither the
    // input nor the tokens, the translation unit or the messages. Expects a cleared parser.
    void copy_Backwards(const ProgramTextParser* p_src);

    ILexer* m_lexer;
    List<SyntaxRule*> m_rules;
    Array<Token*> m_tokens;
    OperatorDescriptorMap m_operatorDescriptors;
    HashMultiMap<String, OperatorDescriptor> m_operatorDescriptorsBySymbol;
    GrouperDescriptorMap m_groupers;
    GrouperDescriptorMap m_groupersReverse;
    BuiltinTypeSpecifierMap m_builtinTypeSpecifiers;
    StringCodeMap m_lineTerminators;
    size_t m_currentTokenPos;
    bool_t m_tokensReady;
    TranslationUnitASTNode* m_parsedTranslationUnit;
    List<ParserLogMessage*> m_logMessages;
    // How many parseLine and parseBlock calls are running; bounded by QOR_SYNTAX_TREE_MAX_NESTING.
    unsigned int m_nestingDepth;
    // The last terminator scan (start, extra terminator, result): the lines that end in an error
    // one inside another scan the same tokens, and reuse it.
    size_t m_scanFrom;
    size_t m_scanResult;
    String m_scanExtraTerminator;
    bool_t m_scanHasExtraTerminator;
    // The line being read (its closing text and extra terminator), for the lines nested in it.
    OpenLine m_openLine;
    ProgramTextParserReserved* m_programTextParserReserved;

private:
    // The top-level interface object as a program text parser.
    IProgramTextParser* getTopLevelParser() const;
    void deleteTokens();
    // Reads every token of the input (comments left out); false with a WARNING when the language
    // cannot be set up.
    bool_t readTokens();
    // One past the first terminator punctuator at or after from, or the token count.
    size_t scanToTerminator(IProgramTextParser* top, size_t from, const String* extraTerminator);
    void forgetScan();
    // Reads the group that the grouper opens at the current position into queue.
    void parseGroup(IProgramTextParser* top, const GrouperDescriptor& grouper, QueueReservedASTNode* queue);
    // Records an error message at the token at position (or the last token) in the log.
    void pushBackError(size_t position, const char* text);

    ProgramTextParser(const ProgramTextParser&) = delete;
    ProgramTextParser& operator=(const ProgramTextParser&) = delete;
};

} // namespace qor

#endif
