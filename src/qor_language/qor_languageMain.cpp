#include "qor_languageMain.h"

#include "qor_coreMain.h"
#include "qor_log.h"
#include "qor_object.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const LANGUAGE_INITIALIZE_SIGNATURE = "bool_t qor::languageInitialize(ApplicationData*)";
const char* const LANGUAGE_DEINITIALIZE_SIGNATURE = "void qor::languageDeinitialize()";

// The classes made creatable by name, in registration order. Each registration builds one
// temporary, whose wrapper creates its implementing object through the core table.
#define QOR_LANGUAGE_CLASSES(X)

void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, message);
}

} // namespace

bool_t languageInitialize(ApplicationData* p_appData)
{
    if (p_appData == NULL) {
        warn(LANGUAGE_INITIALIZE_SIGNATURE, "Application data is NULL, cannot initialize component module: language");
        return 0;
    }
    qor_setApplicationData(p_appData);
    if (!p_appData->commonInitialize()) {
        warn(LANGUAGE_INITIALIZE_SIGNATURE, "Unable to initialize component module dependency: common");
        return 0;
    }
    if (p_appData->m_moduleEntryPoints[MODULE_CORE] == NULL) p_appData->m_moduleEntryPoints[MODULE_CORE] = &coreInitialize;
    if (!p_appData->coreInitialize()) {
        warn(LANGUAGE_INITIALIZE_SIGNATURE, "Unable to initialize component module dependency: core");
        return 0;
    }
#define QOR_REGISTER_LANGUAGE_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_LANGUAGE_CLASSES(QOR_REGISTER_LANGUAGE_CLASS)
#undef QOR_REGISTER_LANGUAGE_CLASS
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&languageDeinitialize);
    return 1;
}

void languageDeinitialize()
{
    if (qor_getApplicationData() == NULL)
        warn(LANGUAGE_DEINITIALIZE_SIGNATURE, "Application data is NULL, cannot deinitialize module: language");
}

} // namespace qor
