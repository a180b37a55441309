// Wrappers of the physics interfaces. The physics module is reached only by name: both wrappers
// create their implementation from the interface's registered name ("PhysicsEngine2D",
// "CollisionAttribute"). The engine's companion has no lifecycle levels, so its wrapper has none.
#ifndef QOR_CORE_PHYSICS_WRAPPERS_H
#define QOR_CORE_PHYSICS_WRAPPERS_H

#include "qor_api_physics.h"
#include "qor_projectWrappers.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members), bases first.
#define QOR_PHYSICS_WRAPPERS(X) \
    X(PhysicsEngine2D, WObject, QOR_IPHYSICS_ENGINE2D_OPERATIONS, QOR_WRAPPER_NO_LEVELS) \
    X(CollisionAttribute, WPhysicsAttribute, QOR_ICOLLISION_ATTRIBUTE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE)

namespace qor {

#define QOR_DECLARE_PHYSICS_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_PHYSICS_WRAPPERS(QOR_DECLARE_PHYSICS_WRAPPER)
#undef QOR_DECLARE_PHYSICS_WRAPPER

} // namespace qor

#endif
