/*
 * Ties the set of programs to the lifecycle of the compiler object, which starts without a set and
 * releases it at its end.
 */
#include "qor_languageCompiler.h"

namespace qor {

QOR_DEFINE_WRAPPED_TOOL(LanguageProgramCompiler, languageProgramCompiler, WProgramCompiler, ILanguageProgramCompiler,
                        QOR_LANGUAGE_PROGRAM_COMPILER_CLASS_GUID)
QOR_DEFINE_LANGUAGE_PROGRAM_SET(LanguageProgramCompiler)

void LanguageProgramCompiler::init_This() { m_programs = nullptr; }

void LanguageProgramCompiler::release_This() { releasePrograms(); }

// Needs a source; the base part is copied before the programs.
void LanguageProgramCompiler::copy_Backwards(const LanguageProgramCompiler* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WProgramCompiler::copy_Backwards(p_src);
    copyPrograms(p_src);
}

bool_t LanguageProgramCompiler::compile() { return 0; }

} // namespace qor
