/*
 * Expands the handle list with the defining macro, which gives DeviceStorageBuffer its out-of-line
 * code.
 */
#include "qor_storageBuffer.h"

namespace qor {

QOR_STORAGE_BUFFER_HANDLE(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
