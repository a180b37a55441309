// The depth of the X screen a window is on, which decides whether a device's frames can be shown
// there (PRESENTED_SCREEN_DEPTH, qor_deviceRecords.h).
#ifndef QOR_GRAPHICS_SCREEN_DEPTH_H
#define QOR_GRAPHICS_SCREEN_DEPTH_H

namespace qor {

class IWindow;

// The depth of the window's screen; 0 without a window, an X display or a screen of that number.
int getWindowScreenDepth(const IWindow* window);

} // namespace qor

#endif
