// qor::GraphicsDevice: the default graphics device. It renders nothing: every operation answers as
// the device-operation table says (false, null, nothing, the text pointer it was given; the
// capability map emptied). The back-end devices derive from qor::WGraphicsDevice, which holds one
// of these, so every operation a back end does not override answers this way.
#ifndef QOR_GRAPHICS_DEVICE_H
#define QOR_GRAPHICS_DEVICE_H

#include "qor_deviceObjectLevel.h"
#include "qor_deviceOperations.h"
#include "qor_deviceRecords.h"

namespace qor {

QOR_DECLARE_DEVICE_OBJECT_LEVEL(GraphicsDevice, WObject, QOR_IGRAPHICS_DEVICE_OPERATIONS, )

} // namespace qor

#endif
