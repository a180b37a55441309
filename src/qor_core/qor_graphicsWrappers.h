// Wrappers of the graphics module's interfaces, one per row of QOR_GRAPHICS_INTERFACES. Each makes
// the graphics module's implementation through the graphics creation table (qor_createObject<I>)
// and forwards every operation to it; the back-end devices, drawables, font faces, command buffers,
// materials, textures and buffers derive from them and override what they implement.
#ifndef QOR_CORE_GRAPHICS_WRAPPERS_H
#define QOR_CORE_GRAPHICS_WRAPPERS_H

#include "qor_api_graphics.h"
#include "qor_coreWrappers.h"
#include "qor_projectWrappers.h"
#include "qor_resourceWrappers.h"
#include "qor_wrapperLevels.h"

// The lifecycle members of each level of the table: the serialized classes, the device-side
// objects with only their init and release levels, and the graphics engines with none.
#define QOR_GRAPHICS_WRAPPER_LEVELS_SERIALIZABLE QOR_WRAPPER_SERIALIZABLE
#define QOR_GRAPHICS_WRAPPER_LEVELS_INIT_RELEASE QOR_WRAPPER_INIT_RELEASE
#define QOR_GRAPHICS_WRAPPER_LEVELS_PLAIN QOR_WRAPPER_NO_LEVELS

namespace qor {

#define QOR_DECLARE_GRAPHICS_WRAPPER(index, Name, Base, OPERATIONS, LEVEL, classGUID) \
    class W##Name : public W##Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, W##Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        QOR_GRAPHICS_WRAPPER_LEVELS_##LEVEL(W##Name, Name) \
    };
QOR_GRAPHICS_INTERFACES(QOR_DECLARE_GRAPHICS_WRAPPER)
#undef QOR_DECLARE_GRAPHICS_WRAPPER

} // namespace qor

#endif
