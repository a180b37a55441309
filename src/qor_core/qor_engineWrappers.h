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

#define QOR_DECLARE_ENGINE_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_ENGINE_WRAPPERS(QOR_DECLARE_ENGINE_WRAPPER)
#undef QOR_DECLARE_ENGINE_WRAPPER

} // namespace qor

#endif
