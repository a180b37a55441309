// The language module's public interfaces: language programs with their type, the program
// compiler and executor that keep programs by name, the language program-text parser and the
// C-subset parser. The module registers its classes under the names of the hooks below; there is
// no creation hook: objects are created by name. Operation lists follow qor_api_object.h.
#ifndef QOR_API_LANGUAGE_H
#define QOR_API_LANGUAGE_H

#include "qor_api_containers.h"
#include "qor_api_program.h"

#include <cstdint>

namespace qor {

// The kinds of language program code ("ASM").
enum LanguageBinaryProgramTypeEnum : int32_t {
    LANGUAGE_BINARY_PROGRAM_TYPE_ASM = 0,
};

// The languages of program text, by their names in files.
enum LanguageTextProgramTypeEnum : int32_t {
    LANGUAGE_TEXT_PROGRAM_TYPE_ANSI_C = 0,
    LANGUAGE_TEXT_PROGRAM_TYPE_CPP = 1,
    LANGUAGE_TEXT_PROGRAM_TYPE_CSHARP = 2,
    LANGUAGE_TEXT_PROGRAM_TYPE_JAVA = 3,
    LANGUAGE_TEXT_PROGRAM_TYPE_CHAI = 4,
    LANGUAGE_TEXT_PROGRAM_TYPE_JAVASCRIPT = 5,
    LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON2 = 6,
    LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON3 = 7,
    LANGUAGE_TEXT_PROGRAM_TYPE_LUA = 8,
};

class LanguageBinaryProgramReserved;
class LanguageTextProgramReserved;
class LanguageProgramCompilerReserved;
class LanguageProgramExecutorReserved;
class LanguageProgramTextParserReserved;
class AnsiCParserReserved;

} // namespace qor

#define QOR_ILANGUAGE_BINARY_PROGRAM_OPERATIONS(X) \
    X(qor::LanguageBinaryProgramTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::LanguageBinaryProgramTypeEnum type), (type), ) \
    X(qor::LanguageBinaryProgramReserved*, getLanguageBinaryProgramReserved, (), (), const)

#define QOR_ILANGUAGE_TEXT_PROGRAM_OPERATIONS(X) \
    X(qor::LanguageTextProgramTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::LanguageTextProgramTypeEnum type), (type), ) \
    X(qor::LanguageTextProgramReserved*, getLanguageTextProgramReserved, (), (), const)

// The programs by name, shared by the compiler and the executor. getProgram and getMutablePrograms
// add a reference for the caller with the flag set; getMutablePrograms makes the map when missing.
#define QOR_LANGUAGE_PROGRAM_SET_OPERATIONS(X) \
    X(bool_t, insertProgram, (qor::IProgram* program), (program), ) \
    X(bool_t, removeProgram, (const qor::String& name), (name), ) \
    X(qor::IProgram*, getProgram, (bool_t addRef, const qor::String& name), (addRef, name), const) \
    X(const qor::IHashMapOfObjects<qor::String>*, getPrograms, (), (), const) \
    X(qor::IHashMapOfObjects<qor::String>*, getMutablePrograms, (bool_t addRef), (addRef), ) \
    X(void, clearPrograms, (), (), )

#define QOR_ILANGUAGE_PROGRAM_COMPILER_OPERATIONS(X) \
    QOR_LANGUAGE_PROGRAM_SET_OPERATIONS(X) \
    X(bool_t, compile, (), (), ) \
    X(qor::LanguageProgramCompilerReserved*, getLanguageProgramCompilerReserved, (), (), const)

#define QOR_ILANGUAGE_PROGRAM_EXECUTOR_OPERATIONS(X) \
    QOR_LANGUAGE_PROGRAM_SET_OPERATIONS(X) \
    X(qor::LanguageProgramExecutorReserved*, getLanguageProgramExecutorReserved, (), (), const)

#define QOR_ILANGUAGE_PROGRAM_TEXT_PARSER_OPERATIONS(X) \
    X(qor::LanguageProgramTextParserReserved*, getLanguageProgramTextParserReserved, (), (), const)

// The C-subset parser's initialize (inherited) installs its own keywords, operators, types and rules.
#define QOR_IANSI_C_PARSER_OPERATIONS(X) X(qor::AnsiCParserReserved*, getAnsiCParserReserved, (), (), const)

// (interface name without I, base interface, operations, registered name)
#define QOR_LANGUAGE_INTERFACES(X) \
    X(LanguageBinaryProgram, IProgram, QOR_ILANGUAGE_BINARY_PROGRAM_OPERATIONS, "LanguageBinaryProgram") \
    X(LanguageTextProgram, IProgram, QOR_ILANGUAGE_TEXT_PROGRAM_OPERATIONS, "LanguageTextProgram") \
    X(LanguageProgramCompiler, IProgramCompiler, QOR_ILANGUAGE_PROGRAM_COMPILER_OPERATIONS, \
      "LanguageProgramCompiler") \
    X(LanguageProgramExecutor, IProgramExecutor, QOR_ILANGUAGE_PROGRAM_EXECUTOR_OPERATIONS, \
      "LanguageProgramExecutor") \
    X(LanguageProgramTextParser, IProgramTextParser, QOR_ILANGUAGE_PROGRAM_TEXT_PARSER_OPERATIONS, \
      "LanguageProgramTextParser") \
    X(AnsiCParser, ILanguageProgramTextParser, QOR_IANSI_C_PARSER_OPERATIONS, "AnsiCParser")

namespace qor {

#define QOR_DECLARE_LANGUAGE_INTERFACE(Name, Base, OPERATIONS, registeredName) \
    class I##Name : public virtual Base { \
    public: \
        ~I##Name() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };
QOR_LANGUAGE_INTERFACES(QOR_DECLARE_LANGUAGE_INTERFACE)
#undef QOR_DECLARE_LANGUAGE_INTERFACE

} // namespace qor

#define QOR_DECLARE_LANGUAGE_INTERFACE_NAME(Name, Base, OPERATIONS, registeredName) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name, registeredName)
QOR_LANGUAGE_INTERFACES(QOR_DECLARE_LANGUAGE_INTERFACE_NAME)
#undef QOR_DECLARE_LANGUAGE_INTERFACE_NAME

#endif
