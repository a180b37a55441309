#include "qor_physicsMain.h"

#include "qor_collisionAttribute.h"
#include "qor_coreMain.h"
#include "qor_log.h"
#include "qor_physicsEngine2D.h"
#include "qor_projectMain.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const PHYSICS_INITIALIZE_SIGNATURE = "bool_t qor::physicsInitialize(ApplicationData*)";
const char* const PHYSICS_DEINITIALIZE_SIGNATURE = "void qor::physicsDeinitialize()";

// The classes the module makes creatable by name, in registration order.
#define QOR_PHYSICS_OBJECT_CLASSES(X) \
    X(CollisionAttribute) \
    X(PhysicsEngine2D)

} // namespace

bool_t physicsInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, PHYSICS_INITIALIZE_SIGNATURE, "physics")) return 0;
    if (p_appData->m_moduleEntryPoints[MODULE_PROJECT] == NULL)
        p_appData->m_moduleEntryPoints[MODULE_PROJECT] = &projectInitialize;
    if (!p_appData->projectInitialize()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", PHYSICS_INITIALIZE_SIGNATURE,
                     "Unable to initialize component module dependency: project");
        return 0;
    }
#define QOR_REGISTER_PHYSICS_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_PHYSICS_OBJECT_CLASSES(QOR_REGISTER_PHYSICS_CLASS)
#undef QOR_REGISTER_PHYSICS_CLASS
    // Front: the physics module is taken down before the modules it started.
    p_appData->m_deinitializers.pushFront(&physicsDeinitialize);
    return 1;
}

void physicsDeinitialize() { checkDeinitializeRegistry(PHYSICS_DEINITIALIZE_SIGNATURE, "physics"); }

} // namespace qor
