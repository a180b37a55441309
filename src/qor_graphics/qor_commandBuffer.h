// The device-independent command buffers: the list of draw commands a device records for one
// rendering layer and plays back inside a frame, with the buffer's matrices and device. A device's
// own buffer class derives from qor::WDeviceCommandBuffer2D / 3D and holds one of these.
//
// The buffer owns one reference of every command in its list (the device appends a new command
// without adding one); clearing releases each once, so a command someone else still holds survives.
#ifndef QOR_GRAPHICS_COMMAND_BUFFER_H
#define QOR_GRAPHICS_COMMAND_BUFFER_H

#include "qor_deviceObjectLevel.h"

namespace qor {

#define QOR_DEVICE_COMMAND_BUFFER_2D_MEMBERS \
    Matrix3x3<float> m_worldViewMatrix; \
    List<DeviceDraw2DCommand*> m_drawCommands; \
    CountedReference<IGraphicsDevice> m_device;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceCommandBuffer2D, WObject, QOR_IDEVICE_COMMAND_BUFFER2D_OPERATIONS,
                                QOR_DEVICE_COMMAND_BUFFER_2D_MEMBERS)

#define QOR_DEVICE_COMMAND_BUFFER_3D_MEMBERS \
    Matrix4x4<float> m_worldViewMatrix; \
    Matrix4x4<float> m_projectionMatrix; \
    CountedReference<IListOfObjects> m_materials; \
    CountedReference<IListOfObjects> m_lights; \
    List<DeviceDraw3DCommand*> m_drawCommands; \
    CountedReference<IGraphicsDevice> m_device;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(DeviceCommandBuffer3D, WObject, QOR_IDEVICE_COMMAND_BUFFER3D_OPERATIONS,
                                QOR_DEVICE_COMMAND_BUFFER_3D_MEMBERS)

// The list made on first use of a slot (a buffer's or a layer's materials, lights or composed
// commands), with a reference for the caller when asked.
IListOfObjects* mutableObjectList(CountedReference<IListOfObjects>& slot, bool_t addRef);

} // namespace qor

#endif
