// qor::DeviceLight: the device handle of the lights of a 3D scene. No device has
// a light of its own: only the creator table reaches this class, and never by name.
#ifndef QOR_GRAPHICS_LIGHT_H
#define QOR_GRAPHICS_LIGHT_H

#include "qor_deviceHandle.h"

namespace qor {

#define QOR_LIGHT_HANDLE(X) \
    X(DeviceLight, WObject, QOR_IDEVICE_LIGHT_OPERATIONS, \
      QOR_DEVICE_LIGHT_CLASS_GUID, QOR_HANDLE_DEVICE_FIELD)
QOR_LIGHT_HANDLE(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
