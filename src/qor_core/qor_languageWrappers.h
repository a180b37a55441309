// Wrappers of the language module's interfaces. The language module is reached only by name: each
// wrapper creates its implementation with the interface's registered name, so it works once the
// module has registered its classes. The objects held are themselves program wrappers holding core
// objects, so a forward such as setName passes through two wrappers, and the innermost object
// records the outer wrapper as its top level.
#ifndef QOR_CORE_LANGUAGE_WRAPPERS_H
#define QOR_CORE_LANGUAGE_WRAPPERS_H

#include "qor_api_language.h"
#include "qor_parserWrappers.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members), bases first.
#define QOR_LANGUAGE_WRAPPERS(X) \
    X(LanguageBinaryProgram, WProgram, QOR_ILANGUAGE_BINARY_PROGRAM_OPERATIONS, QOR_DEFERRED_WRAPPER_SERIALIZABLE) \
    X(LanguageTextProgram, WProgram, QOR_ILANGUAGE_TEXT_PROGRAM_OPERATIONS, QOR_DEFERRED_WRAPPER_SERIALIZABLE) \
    X(LanguageProgramCompiler, WProgramCompiler, QOR_ILANGUAGE_PROGRAM_COMPILER_OPERATIONS, \
      QOR_DEFERRED_WRAPPER_COPY) \
    X(LanguageProgramExecutor, WProgramExecutor, QOR_ILANGUAGE_PROGRAM_EXECUTOR_OPERATIONS, \
      QOR_DEFERRED_WRAPPER_COPY) \
    X(LanguageProgramTextParser, WProgramTextParser, QOR_ILANGUAGE_PROGRAM_TEXT_PARSER_OPERATIONS, \
      QOR_DEFERRED_WRAPPER_COPY) \
    X(AnsiCParser, WLanguageProgramTextParser, QOR_IANSI_C_PARSER_OPERATIONS, QOR_DEFERRED_WRAPPER_COPY)

namespace qor {

#define QOR_DECLARE_NAME_CREATED_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_LANGUAGE_WRAPPERS(QOR_DECLARE_NAME_CREATED_WRAPPER)
#undef QOR_DECLARE_NAME_CREATED_WRAPPER

} // namespace qor

#endif
