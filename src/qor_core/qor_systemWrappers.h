// Wrappers of the system module's object interfaces: the window, the captured screen and the
// screen grabber. The system module is reached only through its registered names, so each wrapper
// creates its implementation by name and forwards every operation (qor_wrapper.h); the window has
// no lifecycle members, the other two reach their companions' init_This / release_This.
#ifndef QOR_CORE_SYSTEM_WRAPPERS_H
#define QOR_CORE_SYSTEM_WRAPPERS_H

#include "qor_systemObjects.h"
#include "qor_wrapper.h"

namespace qor {

// No lifecycle member at this level.
#define QOR_SYSTEM_WRAPPER_NO_LIFECYCLE(Wrapper, Name)

// (name without W/I, operation list, lifecycle members).
#define QOR_SYSTEM_WRAPPERS(X) \
    X(Window, QOR_IWINDOW_OPERATIONS, QOR_SYSTEM_WRAPPER_NO_LIFECYCLE) \
    X(ScreenData, QOR_ISCREEN_DATA_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(ScreenGrabber, QOR_ISCREEN_GRABBER_OPERATIONS, QOR_WRAPPER_INIT_RELEASE)

#define QOR_DECLARE_SYSTEM_WRAPPER(Name, OPERATIONS, LIFECYCLE) \
    class W##Name : public WObject, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, WObject, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), \
                               OPERATIONS) \
        LIFECYCLE(W##Name, Name) \
    };
QOR_SYSTEM_WRAPPERS(QOR_DECLARE_SYSTEM_WRAPPER)
#undef QOR_DECLARE_SYSTEM_WRAPPER

} // namespace qor

#endif
