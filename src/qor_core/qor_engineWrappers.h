// Wrappers of the engine module's interfaces, created by registered name ("ResourcesHandler",
// "GenericEngine2D", "GenericEngine3D"). A class that extends an engine derives from its wrapper and
// binds it in its own constructor; the engine classes themselves derive from WObject.
#ifndef QOR_CORE_ENGINE_WRAPPERS_H
#define QOR_CORE_ENGINE_WRAPPERS_H

#include "qor_api_engine.h"
#include "qor_coreWrappers.h"
#include "qor_wrapperLevels.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members)
#define QOR_ENGINE_WRAPPERS(X) \
    X(ResourcesHandler, WObject, QOR_IRESOURCES_HANDLER_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(GenericEngine2D, WObject, QOR_IGENERIC_ENGINE2D_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(GenericEngine3D, WObject, QOR_IGENERIC_ENGINE3D_OPERATIONS, QOR_WRAPPER_INIT_RELEASE)

namespace qor {

QOR_ENGINE_WRAPPERS(QOR_DECLARE_WRAPPER_CREATED_BY_NAME)

} // namespace qor

#endif
