/*
 * Expands the handle list with the defining macro, which gives DevicePathBuffer its out-of-line
 * code.
 */
#include "qor_pathBuffer.h"

namespace qor {

QOR_PATH_BUFFER_HANDLE(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
