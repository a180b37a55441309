// qor::DevicePathBuffer: the device handle of a 2D shape made into a device path.
#ifndef QOR_GRAPHICS_PATHBUFFER_H
#define QOR_GRAPHICS_PATHBUFFER_H

#include "qor_deviceHandle.h"

namespace qor {

#define QOR_PATH_BUFFER_HANDLE(X) \
    X(DevicePathBuffer, WObject, QOR_IDEVICE_PATH_BUFFER_OPERATIONS, \
      QOR_DEVICE_PATH_BUFFER_CLASS_GUID, QOR_HANDLE_DEVICE_FIELD)
QOR_PATH_BUFFER_HANDLE(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
