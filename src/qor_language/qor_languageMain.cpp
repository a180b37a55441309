#include "qor_languageMain.h"

#include "qor_coreMain.h"
#include "qor_languageCompiler.h"
#include "qor_languageExecutor.h"
#include "qor_languageParser.h"
#include "qor_languagePrograms.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const LANGUAGE_INITIALIZE_SIGNATURE = "bool_t qor::languageInitialize(ApplicationData*)";
const char* const LANGUAGE_DEINITIALIZE_SIGNATURE = "void qor::languageDeinitialize()";

// The classes made creatable by name, in registration order. Each registration builds one
// temporary, whose wrapper creates its implementing object through the core table.
#define QOR_LANGUAGE_CLASSES(X) \
    X(LanguageBinaryProgram) \
    X(LanguageTextProgram) \
    X(LanguageProgramCompiler) \
    X(LanguageProgramExecutor) \
    X(LanguageProgramTextParser) \
    X(AnsiCParser)

} // namespace

bool_t languageInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, LANGUAGE_INITIALIZE_SIGNATURE, "language")) return 0;
#define QOR_REGISTER_LANGUAGE_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_LANGUAGE_CLASSES(QOR_REGISTER_LANGUAGE_CLASS)
#undef QOR_REGISTER_LANGUAGE_CLASS
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&languageDeinitialize);
    return 1;
}

void languageDeinitialize() { checkDeinitializeRegistry(LANGUAGE_DEINITIALIZE_SIGNATURE, "language"); }

} // namespace qor
