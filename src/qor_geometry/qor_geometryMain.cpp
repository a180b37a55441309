#include "qor_geometryMain.h"

#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_log.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const GEOMETRY_INITIALIZE_SIGNATURE = "bool_t qor::geometryInitialize(ApplicationData*)";
const char* const GEOMETRY_DEINITIALIZE_SIGNATURE = "void qor::geometryDeinitialize()";

// The registered classes in registration order; each registers its float instance, then its double.
#define QOR_GEOMETRY_REGISTERED_CLASSES(X)

void registerGeometryClasses()
{
#define QOR_REGISTER_GEOMETRY_CLASS(Class) \
    qor_addObjectAllocator<Class<float>>(); \
    qor_addObjectAllocator<Class<double>>();
    QOR_GEOMETRY_REGISTERED_CLASSES(QOR_REGISTER_GEOMETRY_CLASS)
#undef QOR_REGISTER_GEOMETRY_CLASS
}

void logInitializeWarning(const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", GEOMETRY_INITIALIZE_SIGNATURE, message);
}

} // namespace

bool_t geometryInitialize(ApplicationData* p_appData)
{
    if (p_appData == NULL) {
        logInitializeWarning("Application data is NULL, cannot initialize component module: geometry");
        return 0;
    }
    qor_setApplicationData(p_appData);
    if (!p_appData->commonInitialize()) {
        logInitializeWarning("Unable to initialize component module dependency: common");
        return 0;
    }
    if (p_appData->m_moduleEntryPoints[MODULE_CORE] == NULL) p_appData->m_moduleEntryPoints[MODULE_CORE] = &coreInitialize;
    if (!p_appData->coreInitialize()) {
        logInitializeWarning("Unable to initialize component module dependency: core");
        return 0;
    }
    registerGeometryClasses();
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&geometryDeinitialize);
    return 1;
}

void geometryDeinitialize()
{
    if (qor_getApplicationData() == NULL)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", GEOMETRY_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: geometry");
}

} // namespace qor
