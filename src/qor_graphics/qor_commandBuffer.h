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

// The accessors of QOR_GRAPHICS_3D_SCENE_LISTS_OPERATIONS over members m_worldViewMatrix,
// m_projectionMatrix, m_materials and m_lights (3D command buffers and 3D layers).
#define QOR_DEFINE_VALUE_ACCESSORS(Class, Type, Name, member) \
    const Type& Class::get##Name() const { return member; } \
    Type& Class::getMutable##Name() { return member; } \
    void Class::set##Name(const Type& value) { member = value; }
#define QOR_DEFINE_OBJECT_LIST_ACCESSORS(Class, Name, member) \
    IListOfObjects* Class::get##Name() const { return member.peek(); } \
    IListOfObjects* Class::getMutable##Name(bool_t addRef) { return mutableObjectList(member, addRef); } \
    void Class::clear##Name() { member.clear(); }
#define QOR_DEFINE_3D_SCENE_LISTS_ACCESSORS(Class) \
    QOR_DEFINE_VALUE_ACCESSORS(Class, Matrix4x4<float>, WorldViewMatrix, m_worldViewMatrix) \
    QOR_DEFINE_VALUE_ACCESSORS(Class, Matrix4x4<float>, ProjectionMatrix, m_projectionMatrix) \
    QOR_DEFINE_OBJECT_LIST_ACCESSORS(Class, Materials, m_materials) \
    QOR_DEFINE_OBJECT_LIST_ACCESSORS(Class, Lights, m_lights)

// The list made on first use of a slot (a buffer's or a layer's materials, lights or composed
// commands), with a reference for the caller when asked.
IListOfObjects* mutableObjectList(CountedReference<IListOfObjects>& slot, bool_t addRef);

} // namespace qor

#endif
