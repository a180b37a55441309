// qor::LanguageProgramCompiler: keeps language programs by name; compiles nothing.
#ifndef QOR_LANGUAGE_LANGUAGE_COMPILER_H
#define QOR_LANGUAGE_LANGUAGE_COMPILER_H

#include "qor_languageProgramSet.h"
#include "qor_wrappedPrograms.h"

namespace qor {

// The companion is declared first. The macro after it names the members that the program set adds
// to the class, and must be defined before the wrapper declaration that takes them up.
QOR_DECLARE_LIFECYCLE_RESERVED(LanguageProgramCompilerReserved, LanguageProgramCompiler, ILanguageProgramCompiler)

#define QOR_WRAPPED_TOOL_MEMBERS_OF_LanguageProgramCompiler QOR_LANGUAGE_PROGRAM_SET_MEMBERS(LanguageProgramCompiler)
QOR_DECLARE_WRAPPED_TOOL(LanguageProgramCompiler, languageProgramCompiler, WProgramCompiler, ILanguageProgramCompiler,
                         QOR_ILANGUAGE_PROGRAM_COMPILER_OPERATIONS)

} // namespace qor

#endif
