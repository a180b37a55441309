// The device-independent drawables a device renders into: qor::DeviceDrawable keeps the device
// that made it, qor::DeviceWindowDrawable marks a window target and qor::DeviceOffscreenDrawable
// adds the image size. A device's own drawable classes derive from the wrappers and hold these.
#ifndef QOR_GRAPHICS_DRAWABLE_H
#define QOR_GRAPHICS_DRAWABLE_H

#include "qor_deviceObjectLevel.h"

namespace qor {

#define QOR_DEVICE_DRAWABLE_MEMBERS CountedReference<IGraphicsDevice> m_device;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceDrawable, WObject, QOR_IDEVICE_DRAWABLE_OPERATIONS, QOR_DEVICE_DRAWABLE_MEMBERS)

QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceWindowDrawable, DeviceDrawable, QOR_IDEVICE_WINDOW_DRAWABLE_OPERATIONS, )

#define QOR_DEVICE_OFFSCREEN_DRAWABLE_MEMBERS \
    uint32_t m_width; \
    uint32_t m_height;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceOffscreenDrawable, DeviceDrawable, QOR_IDEVICE_OFFSCREEN_DRAWABLE_OPERATIONS,
                                QOR_DEVICE_OFFSCREEN_DRAWABLE_MEMBERS)

} // namespace qor

#endif
