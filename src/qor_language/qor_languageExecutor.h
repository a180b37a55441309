// qor::LanguageProgramExecutor: keeps language programs by name; executes nothing. The executor
// operations it inherits are the core executor's defaults.
#ifndef QOR_LANGUAGE_LANGUAGE_EXECUTOR_H
#define QOR_LANGUAGE_LANGUAGE_EXECUTOR_H

#include "qor_languageProgramSet.h"
#include "qor_wrappedPrograms.h"

// The executor's own operations: the program set, exec and its companion getter.
#define QOR_LANGUAGE_PROGRAM_EXECUTOR_OWN_OPERATIONS(X) \
    QOR_ILANGUAGE_PROGRAM_EXECUTOR_OPERATIONS(X) \
    X(bool_t, exec, (), (), )

namespace qor {

QOR_DECLARE_LIFECYCLE_RESERVED(LanguageProgramExecutorReserved, LanguageProgramExecutor, ILanguageProgramExecutor)

#define QOR_WRAPPED_TOOL_MEMBERS_OF_LanguageProgramExecutor QOR_LANGUAGE_PROGRAM_SET_MEMBERS(LanguageProgramExecutor)
QOR_DECLARE_WRAPPED_TOOL(LanguageProgramExecutor, languageProgramExecutor, WProgramExecutor, ILanguageProgramExecutor,
                         QOR_LANGUAGE_PROGRAM_EXECUTOR_OWN_OPERATIONS)

} // namespace qor

#endif
