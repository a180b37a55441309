#include "qor_engineMain.h"

#include "qor_coreMain.h"
#include "qor_genericEngine2D.h"
#include "qor_genericEngine3D.h"
#include "qor_resourcesHandler.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const ENGINE_INITIALIZE_SIGNATURE = "bool_t qor::engineInitialize(ApplicationData*)";
const char* const ENGINE_DEINITIALIZE_SIGNATURE = "void qor::engineDeinitialize()";

// The classes made creatable by name, in registration order.
#define QOR_ENGINE_CLASSES(X) \
    X(ResourcesHandler) \
    X(GenericEngine2D) \
    X(GenericEngine3D)

} // namespace

bool_t engineInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, ENGINE_INITIALIZE_SIGNATURE, "engine")) return 0;
#define QOR_REGISTER_ENGINE_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_ENGINE_CLASSES(QOR_REGISTER_ENGINE_CLASS)
#undef QOR_REGISTER_ENGINE_CLASS
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&engineDeinitialize);
    return 1;
}

void engineDeinitialize() { checkDeinitializeRegistry(ENGINE_DEINITIALIZE_SIGNATURE, "engine"); }

} // namespace qor
