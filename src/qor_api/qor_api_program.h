// Program, compiler, program parser and writer, and executor interfaces, with the method record an
// executor takes. Operation lists follow the convention of qor_api_object.h. The language and shader
// modules extend these through the interface wrappers; the syntax-tree and rule types belong to
// the language module and appear here only behind pointers and references.
#ifndef QOR_API_PROGRAM_H
#define QOR_API_PROGRAM_H

#include "qor_api_core.h"
#include "qor_api_parser.h"
#include "qor_api_writer.h"
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_api_object.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

class ASTNode;
class TranslationUnitASTNode;
class SyntaxRule;
class OperatorDescriptor;
class GrouperDescriptor;
class BuiltinTypeSpecifier;
class ParserLogMessage;
class MethodInfo;
// Why parseLine stopped, with the position it leaves (c: one past the token that decided the exit).
enum ParserExitReasonEnum : int32_t {
    // No rule took the token and it is a line terminator; the position is back on it.
    QOR_PARSER_EXIT_REASON_LINE_TERMINATOR = 0,
    // A rule gave the token back, or a sequence operator below the minimum precedence; back on it.
    QOR_PARSER_EXIT_REASON_PRECEDENCE = 1,
    // The caller's closing text; the position is back on it.
    QOR_PARSER_EXIT_REASON_GROUP_CLOSED = 2,
    // No token left.
    QOR_PARSER_EXIT_REASON_END_OF_TOKENS = 3,
    // No rule took the token and it is no terminator: the line is skipped through the next terminator.
    QOR_PARSER_EXIT_REASON_UNEXPECTED_TOKEN = 4,
    // A rule built a complete statement.
    QOR_PARSER_EXIT_REASON_STATEMENT_COMPLETE = 5,
    // A rule reported an error (or the line nested too deep): skipped through the next terminator.
    QOR_PARSER_EXIT_REASON_SYNTAX_ERROR = 6,
    // The engine's names of the same values.
    QOR_PARSER_EXIT_REASON_TOKEN_RETURNED = QOR_PARSER_EXIT_REASON_PRECEDENCE,
    QOR_PARSER_EXIT_REASON_GROUPER_CLOSED = QOR_PARSER_EXIT_REASON_GROUP_CLOSED,
    QOR_PARSER_EXIT_REASON_RULE_COMPLETED = QOR_PARSER_EXIT_REASON_STATEMENT_COMPLETE,
    QOR_PARSER_EXIT_REASON_RULE_ERROR = QOR_PARSER_EXIT_REASON_SYNTAX_ERROR,
};

class ProgramReserved;
class BinaryProgramReserved;
class TextProgramReserved;
class ProgramCompilerReserved;
class ProgramBinaryParserReserved;
class ProgramTextParserReserved;
class ProgramBinaryWriterReserved;
class ProgramTextWriterReserved;
class ExecutorReserved;
class ASTExecutorReserved;
class RuntimeASTExecutorReserved;
class ProgramExecutorReserved;

// The configuration tables of a program text parser, keyed by text.
typedef HashMap<String, OperatorDescriptor> OperatorDescriptorMap;
typedef HashMap<String, GrouperDescriptor> GrouperDescriptorMap;
typedef HashMap<String, BuiltinTypeSpecifier> BuiltinTypeSpecifierMap;

} // namespace qor

#define QOR_IPROGRAM_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(const qor::String&, getContent, (), (), const) \
    X(void, setContent, (const qor::String& content), (content), ) \
    X(qor::ProgramReserved*, getProgramReserved, (), (), const)

#define QOR_IBINARY_PROGRAM_OPERATIONS(X) \
    X(qor::BinaryProgramReserved*, getBinaryProgramReserved, (), (), const)

#define QOR_ITEXT_PROGRAM_OPERATIONS(X) \
    X(qor::TextProgramReserved*, getTextProgramReserved, (), (), const)

// The compiling operations belong to the derived compiler interfaces.
#define QOR_IPROGRAM_COMPILER_OPERATIONS(X) \
    X(qor::ProgramCompilerReserved*, getProgramCompilerReserved, (), (), const)

#define QOR_IPROGRAM_BINARY_PARSER_OPERATIONS(X) \
    X(qor::ProgramBinaryParserReserved*, getProgramBinaryParserReserved, (), (), const)

#define QOR_IPROGRAM_BINARY_WRITER_OPERATIONS(X) \
    X(qor::ProgramBinaryWriterReserved*, getProgramBinaryWriterReserved, (), (), const)

#define QOR_IPROGRAM_TEXT_WRITER_OPERATIONS(X) \
    X(qor::ProgramTextWriterReserved*, getProgramTextWriterReserved, (), (), const)

// getLexer(1) adds a reference the caller then owns. parseLine returns the line's node (the caller
// owns it) and reports the stop token, why it stopped and the next token position.
#define QOR_IPROGRAM_TEXT_PARSER_OPERATIONS(X) \
    X(qor::ASTNode*, parseLine, \
      (unsigned int minimumPrecedence, qor::ASTNode* parent, const qor::String* closingText, \
       const qor::String* extraTerminator, qor::Token*& stopToken, qor::ParserExitReasonEnum& exitReason, \
       size_t& nextPosition), \
      (minimumPrecedence, parent, closingText, extraTerminator, stopToken, exitReason, nextPosition), ) \
    X(bool_t, parseBlock, (qor::ASTNode* block, const qor::String* closingText), (block, closingText), ) \
    X(qor::TranslationUnitASTNode*, getParsedTranslationUnit, (), (), const) \
    X(qor::ILexer*, getLexer, (bool_t addRef), (addRef), const) \
    X(void, setLexer, (qor::ILexer* lexer), (lexer), ) \
    X(bool_t, initializeLexer, (), (), ) \
    X(const qor::List<qor::SyntaxRule*>&, getRules, (), (), const) \
    X(void, pushBackRule, (qor::SyntaxRule* rule), (rule), ) \
    X(void, clearRules, (), (), ) \
    X(const qor::OperatorDescriptorMap&, getOperatorDescriptors, (), (), const) \
    X(void, pushBackOperatorDescriptor, (const qor::OperatorDescriptor& descriptor), (descriptor), ) \
    X(void, clearOperatorDescriptors, (), (), ) \
    X(qor::Array<qor::OperatorDescriptor>*, getOperatorFirstOccurrence, (const qor::String& symbol), (symbol), \
      const) \
    X(const qor::GrouperDescriptorMap&, getGroupers, (), (), const) \
    X(const qor::GrouperDescriptorMap&, getGroupersReverse, (), (), const) \
    X(void, pushBackGrouper, (const qor::GrouperDescriptor& grouper), (grouper), ) \
    X(void, clearGroupers, (), (), ) \
    X(const qor::BuiltinTypeSpecifierMap&, getBuiltinTypeSpecifiers, (), (), const) \
    X(void, pushBackBuiltinTypeSpecifier, (const qor::BuiltinTypeSpecifier& specifier), (specifier), ) \
    X(void, clearBuiltinTypeSpecifiers, (), (), ) \
    X(const qor::StringCodeMap&, getLineTerminators, (), (), const) \
    X(bool_t, isLineTerminator, (const qor::String& text, const qor::String* extraTerminator), \
      (text, extraTerminator), const) \
    X(void, pushBackLineTerminator, (const qor::String& terminator), (terminator), ) \
    X(void, clearLineTerminators, (), (), ) \
    X(const qor::List<qor::ParserLogMessage*>&, getLogMessages, (), (), const) \
    X(void, pushBackLogMessage, (qor::ParserLogMessage* message), (message), ) \
    X(void, clearLogMessages, (), (), ) \
    X(size_t, getCurrentTokenPos, (), (), const) \
    X(void, setCurrentTokenPos, (size_t position), (position), ) \
    X(void, skipLine, (const qor::String* extraTerminator), (extraTerminator), ) \
    X(qor::Token*, getTokenByPosition, (size_t position), (position), const) \
    X(qor::Token*, getCurrentToken, (), (), const) \
    X(bool_t, initialize, (), (), ) \
    X(qor::ProgramTextParserReserved*, getProgramTextParserReserved, (), (), const)

#define QOR_IEXECUTOR_OPERATIONS(X) \
    X(bool_t, insertMethod, (const qor::MethodInfo& method), (method), ) \
    X(bool_t, removeMethod, (const qor::String& name), (name), ) \
    X(const qor::MethodInfo*, getMethod, (const qor::String& name), (name), const) \
    X(void, clearMethods, (), (), ) \
    X(const qor::MethodInfo*, getMethodFromBuild, (const qor::String& name), (name), const) \
    X(bool_t, build, (), (), ) \
    X(bool_t, exec, (), (), ) \
    X(qor::ExecutorReserved*, getExecutorReserved, (), (), const)

#define QOR_IAST_EXECUTOR_OPERATIONS(X) \
    X(qor::ASTExecutorReserved*, getASTExecutorReserved, (), (), const)

#define QOR_IRUNTIME_AST_EXECUTOR_OPERATIONS(X) \
    X(qor::RuntimeASTExecutorReserved*, getRuntimeASTExecutorReserved, (), (), const)

#define QOR_IPROGRAM_EXECUTOR_OPERATIONS(X) \
    X(qor::ProgramExecutorReserved*, getProgramExecutorReserved, (), (), const)

// (interface, base interface, operations, registered name, core position)
#define QOR_PROGRAM_INTERFACES(X) \
    X(IProgram, IObject, QOR_IPROGRAM_OPERATIONS, "Program", CORE_POSITION_PROGRAM) \
    X(IBinaryProgram, IProgram, QOR_IBINARY_PROGRAM_OPERATIONS, "BinaryProgram", CORE_POSITION_BINARY_PROGRAM) \
    X(ITextProgram, IProgram, QOR_ITEXT_PROGRAM_OPERATIONS, "TextProgram", CORE_POSITION_TEXT_PROGRAM) \
    X(IProgramCompiler, IObject, QOR_IPROGRAM_COMPILER_OPERATIONS, "ProgramCompiler", \
      CORE_POSITION_PROGRAM_COMPILER) \
    X(IProgramBinaryParser, IBinaryParser, QOR_IPROGRAM_BINARY_PARSER_OPERATIONS, "ProgramBinaryParser", \
      CORE_POSITION_PROGRAM_BINARY_PARSER) \
    X(IProgramTextParser, ITextParser, QOR_IPROGRAM_TEXT_PARSER_OPERATIONS, "ProgramTextParser", \
      CORE_POSITION_PROGRAM_TEXT_PARSER) \
    X(IProgramBinaryWriter, IBinaryWriter, QOR_IPROGRAM_BINARY_WRITER_OPERATIONS, "ProgramBinaryWriter", \
      CORE_POSITION_PROGRAM_BINARY_WRITER) \
    X(IProgramTextWriter, ITextWriter, QOR_IPROGRAM_TEXT_WRITER_OPERATIONS, "ProgramTextWriter", \
      CORE_POSITION_PROGRAM_TEXT_WRITER) \
    X(IExecutor, IObject, QOR_IEXECUTOR_OPERATIONS, "Executor", CORE_POSITION_EXECUTOR) \
    X(IASTExecutor, IExecutor, QOR_IAST_EXECUTOR_OPERATIONS, "ASTExecutor", CORE_POSITION_AST_EXECUTOR) \
    X(IRuntimeASTExecutor, IASTExecutor, QOR_IRUNTIME_AST_EXECUTOR_OPERATIONS, "RuntimeASTExecutor", \
      CORE_POSITION_RUNTIME_AST_EXECUTOR) \
    X(IProgramExecutor, IExecutor, QOR_IPROGRAM_EXECUTOR_OPERATIONS, "ProgramExecutor", \
      CORE_POSITION_PROGRAM_EXECUTOR)

namespace qor {

#define QOR_DECLARE_PROGRAM_INTERFACE(Interface, Base, OPERATIONS, name, position) \
    class Interface : public virtual Base { \
    public: \
        ~Interface() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };
QOR_PROGRAM_INTERFACES(QOR_DECLARE_PROGRAM_INTERFACE)
#undef QOR_DECLARE_PROGRAM_INTERFACE

// What an executor calls a method: its name, its code and a second text. A plain value.
class MethodInfo {
public:
    MethodInfo() { init_This(); }
    MethodInfo(const String& name, void* code, const String& signature)
        : m_name(name), m_code(code), m_signature(signature) {}
    MethodInfo(const MethodInfo& source) : m_code(nullptr) { copy_This(source); }
    MethodInfo& operator=(const MethodInfo& source)
    {
        copy_This(source);
        return *this;
    }

    void init_This()
    {
        m_name = "";
        m_code = nullptr;
        m_signature = "";
    }
    void release_This()
    {
        m_name.clear();
        m_signature.clear();
    }
    void copy_This(const MethodInfo& source)
    {
        m_name = source.m_name;
        m_code = source.m_code;
        m_signature = source.m_signature;
    }
    void clear()
    {
        release_This();
        init_This();
    }

    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }

    String m_name;
    void* m_code;
    String m_signature;
};

} // namespace qor

#define QOR_DECLARE_PROGRAM_INTERFACE_HOOKS(Interface, Base, OPERATIONS, name, position) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Interface, name) \
    QOR_DECLARE_OBJECT_CREATION_SLOT(qor::Interface, m_core, qor::position)
QOR_PROGRAM_INTERFACES(QOR_DECLARE_PROGRAM_INTERFACE_HOOKS)
#undef QOR_DECLARE_PROGRAM_INTERFACE_HOOKS

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::MethodInfo, "MethodInfo")

inline const qor::String& qor::MethodInfo::getClassName() const
{
    return qor_getNameAssociatedToType<qor::MethodInfo>(nullptr);
}

#endif
