#include "qor_light.h"

namespace qor {

QOR_LIGHT_HANDLE(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
