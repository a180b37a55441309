// Wrappers of the lexer, parser, writer, program, compiler and executor interfaces. Each creates its
// implementation through the core creation table and forwards every operation. The language and
// shader modules derive their program, compiler, executor and program-text-parser classes from
// these wrappers and chain the wrappers' lifecycle levels before their own.
#ifndef QOR_CORE_PARSER_WRAPPERS_H
#define QOR_CORE_PARSER_WRAPPERS_H

#include "qor_api_program.h"
#include "qor_json.h"
#include "qor_lexer.h"
#include "qor_parser.h"
#include "qor_programCompilers.h"
#include "qor_programTextParser.h"
#include "qor_programs.h"
#include "qor_wrapperLevels.h"
#include "qor_writer.h"
#include "qor_xml.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members), bases first.
// The core parsers and writers have qor::Reserved companions, the lexer a backwards one; the
// programs' companions belong to the language base.
#define QOR_PARSER_WRITER_WRAPPERS(X) \
    X(Lexer, WObject, QOR_ILEXER_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Parser, WObject, QOR_IPARSER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(BinaryParser, WParser, QOR_IBINARYPARSER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(TextParser, WParser, QOR_ITEXT_PARSER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(JsonParser, WTextParser, QOR_IJSON_PARSER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(XmlParser, WTextParser, QOR_IXML_PARSER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(Writer, WObject, QOR_IWRITER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(BinaryWriter, WWriter, QOR_IBINARY_WRITER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(TextWriter, WWriter, QOR_ITEXT_WRITER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(JsonWriter, WTextWriter, QOR_IJSON_WRITER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY) \
    X(XmlWriter, WTextWriter, QOR_IXML_WRITER_OPERATIONS, QOR_RESERVED_WRAPPER_COPY)

#define QOR_PROGRAM_WRAPPERS(X) \
    X(Program, WObject, QOR_IPROGRAM_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(BinaryProgram, WProgram, QOR_IBINARY_PROGRAM_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(TextProgram, WProgram, QOR_ITEXT_PROGRAM_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(ProgramCompiler, WObject, QOR_IPROGRAM_COMPILER_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ProgramBinaryParser, WBinaryParser, QOR_IPROGRAM_BINARY_PARSER_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ProgramTextParser, WTextParser, QOR_IPROGRAM_TEXT_PARSER_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ProgramBinaryWriter, WBinaryWriter, QOR_IPROGRAM_BINARY_WRITER_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ProgramTextWriter, WTextWriter, QOR_IPROGRAM_TEXT_WRITER_OPERATIONS, QOR_WRAPPER_COPY) \
    X(Executor, WObject, QOR_IEXECUTOR_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ASTExecutor, WExecutor, QOR_IAST_EXECUTOR_OPERATIONS, QOR_WRAPPER_COPY) \
    X(RuntimeASTExecutor, WASTExecutor, QOR_IRUNTIME_AST_EXECUTOR_OPERATIONS, QOR_WRAPPER_COPY) \
    X(ProgramExecutor, WExecutor, QOR_IPROGRAM_EXECUTOR_OPERATIONS, QOR_WRAPPER_COPY)

namespace qor {

#define QOR_DECLARE_CORE_CREATED_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_PARSER_WRITER_WRAPPERS(QOR_DECLARE_CORE_CREATED_WRAPPER)
QOR_PROGRAM_WRAPPERS(QOR_DECLARE_CORE_CREATED_WRAPPER)
#undef QOR_DECLARE_CORE_CREATED_WRAPPER

} // namespace qor

#endif
