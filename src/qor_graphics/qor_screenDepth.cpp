#include "qor_screenDepth.h"

#include "qor_systemObjects.h"

// Last: its macros (None, Status, ...) would shadow names of the headers above. Only its macros are
// used, which read the display's own record: nothing of the library is called.
#include <X11/Xlib.h>

namespace qor {

int getWindowScreenDepth(const IWindow* window)
{
    _XDisplay* display = window != nullptr ? window->getDisplay() : nullptr;
    if (display == nullptr) return 0;
    const int screen = window->getScreen();
    return screen >= 0 && screen < ScreenCount(display) ? DefaultDepth(display, screen) : 0;
}

} // namespace qor
