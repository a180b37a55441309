// qor::DeviceStorageBuffer: the device handle of storage data on the device.
#ifndef QOR_GRAPHICS_STORAGEBUFFER_H
#define QOR_GRAPHICS_STORAGEBUFFER_H

#include "qor_deviceHandle.h"

namespace qor {

#define QOR_STORAGE_BUFFER_HANDLE(X) \
    X(DeviceStorageBuffer, WObject, QOR_IDEVICE_STORAGE_BUFFER_OPERATIONS, \
      QOR_DEVICE_STORAGE_BUFFER_CLASS_GUID, QOR_HANDLE_DEVICE_FIELD)
QOR_STORAGE_BUFFER_HANDLE(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
