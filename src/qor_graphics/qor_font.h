// qor::DeviceFontFace: a font at one size as a device holds it for drawing text: the device that
// made it, its size metrics and the keep-alive flag through which the graphics context drops faces
// that a whole frame did not use. A device's own face class derives from qor::WDeviceFontFace.
#ifndef QOR_GRAPHICS_FONT_H
#define QOR_GRAPHICS_FONT_H

#include "qor_deviceObjectLevel.h"

namespace qor {

#define QOR_DEVICE_FONT_FACE_MEMBERS \
    bool_t m_keepAlive; \
    FontSizeMetrics m_sizeMetrics; \
    CountedReference<IGraphicsDevice> m_device;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceFontFace, WObject, QOR_IDEVICE_FONT_FACE_OPERATIONS, QOR_DEVICE_FONT_FACE_MEMBERS)

} // namespace qor

#endif
