/*
 * Ties the set of programs to the lifecycle of the executor object, which starts without a set and
 * releases it at its end.
 */
#include "qor_languageExecutor.h"

namespace qor {

QOR_DEFINE_WRAPPED_TOOL(LanguageProgramExecutor, languageProgramExecutor, WProgramExecutor, ILanguageProgramExecutor,
                        QOR_LANGUAGE_PROGRAM_EXECUTOR_CLASS_GUID)
QOR_DEFINE_LANGUAGE_PROGRAM_SET(LanguageProgramExecutor)

void LanguageProgramExecutor::init_This() { m_programs = nullptr; }

void LanguageProgramExecutor::release_This() { releasePrograms(); }

// Needs a source; the base part is copied before the programs.
void LanguageProgramExecutor::copy_Backwards(const LanguageProgramExecutor* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WProgramExecutor::copy_Backwards(p_src);
    copyPrograms(p_src);
}

bool_t LanguageProgramExecutor::exec() { return 0; }

} // namespace qor
