#include "qor_commandBuffer.h"

namespace qor {

namespace {

// Releases every command once and empties the list; a null entry breaks the buffer's invariant and
// is reported under the caller's signature.
template <typename Command>
void releaseDrawCommands(List<Command*>& commands, const char* function)
{
    for (typename List<Command*>::iterator it = commands.begin(); it != commands.end(); ++it) {
        if (*it == nullptr) qor_assertFailed(function, "*it != NULL");
        (*it)->release();
    }
    commands.clear();
}

} // namespace

IListOfObjects* mutableObjectList(CountedReference<IListOfObjects>& slot, bool_t addRef)
{
    if (slot.peek() == nullptr) {
        IListOfObjects* list = qor_createObject<IListOfObjects>();
        QOR_ASSERT(list != NULL);
        slot.adopt(list);
    }
    return slot.get(addRef);
}

// ---- qor::DeviceCommandBuffer2D

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceCommandBuffer2D, WObject, QOR_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID,
                               WObject::initObjectInterface();)

void DeviceCommandBuffer2D::init_This() { m_device.adopt(nullptr); }

void DeviceCommandBuffer2D::release_This()
{
    releaseDrawCommands(m_drawCommands, __PRETTY_FUNCTION__);
    m_device.clear();
}

const Matrix3x3<float>& DeviceCommandBuffer2D::getWorldViewMatrix() const { return m_worldViewMatrix; }
Matrix3x3<float>& DeviceCommandBuffer2D::getMutableWorldViewMatrix() { return m_worldViewMatrix; }
void DeviceCommandBuffer2D::setWorldViewMatrix(const Matrix3x3<float>& value) { m_worldViewMatrix = value; }
const List<DeviceDraw2DCommand*>& DeviceCommandBuffer2D::getDrawCommands() const { return m_drawCommands; }
List<DeviceDraw2DCommand*>& DeviceCommandBuffer2D::getMutableDrawCommands() { return m_drawCommands; }
void DeviceCommandBuffer2D::clearDrawCommands() { releaseDrawCommands(m_drawCommands, __PRETTY_FUNCTION__); }
IGraphicsDevice* DeviceCommandBuffer2D::getDevice(bool_t addRef) const { return m_device.get(addRef); }
void DeviceCommandBuffer2D::setDevice(IGraphicsDevice* device) { m_device.set(device); }

// ---- qor::DeviceCommandBuffer3D

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceCommandBuffer3D, WObject, QOR_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID,
                               WObject::initObjectInterface();)

void DeviceCommandBuffer3D::init_This()
{
    m_device.adopt(nullptr);
    m_materials.adopt(nullptr);
    m_lights.adopt(nullptr);
}

// The lists go before the commands, the device last.
void DeviceCommandBuffer3D::release_This()
{
    m_materials.clear();
    m_lights.clear();
    releaseDrawCommands(m_drawCommands, __PRETTY_FUNCTION__);
    m_device.clear();
}

const Matrix4x4<float>& DeviceCommandBuffer3D::getWorldViewMatrix() const { return m_worldViewMatrix; }
Matrix4x4<float>& DeviceCommandBuffer3D::getMutableWorldViewMatrix() { return m_worldViewMatrix; }
void DeviceCommandBuffer3D::setWorldViewMatrix(const Matrix4x4<float>& value) { m_worldViewMatrix = value; }
const Matrix4x4<float>& DeviceCommandBuffer3D::getProjectionMatrix() const { return m_projectionMatrix; }
Matrix4x4<float>& DeviceCommandBuffer3D::getMutableProjectionMatrix() { return m_projectionMatrix; }
void DeviceCommandBuffer3D::setProjectionMatrix(const Matrix4x4<float>& value) { m_projectionMatrix = value; }
IListOfObjects* DeviceCommandBuffer3D::getMaterials() const { return m_materials.peek(); }
IListOfObjects* DeviceCommandBuffer3D::getMutableMaterials(bool_t addRef) { return mutableObjectList(m_materials, addRef); }
void DeviceCommandBuffer3D::clearMaterials() { m_materials.clear(); }
IListOfObjects* DeviceCommandBuffer3D::getLights() const { return m_lights.peek(); }
IListOfObjects* DeviceCommandBuffer3D::getMutableLights(bool_t addRef) { return mutableObjectList(m_lights, addRef); }
void DeviceCommandBuffer3D::clearLights() { m_lights.clear(); }
const List<DeviceDraw3DCommand*>& DeviceCommandBuffer3D::getDrawCommands() const { return m_drawCommands; }
List<DeviceDraw3DCommand*>& DeviceCommandBuffer3D::getMutableDrawCommands() { return m_drawCommands; }
void DeviceCommandBuffer3D::clearDrawCommands() { releaseDrawCommands(m_drawCommands, __PRETTY_FUNCTION__); }
IGraphicsDevice* DeviceCommandBuffer3D::getDevice(bool_t addRef) const { return m_device.get(addRef); }
void DeviceCommandBuffer3D::setDevice(IGraphicsDevice* device) { m_device.set(device); }

} // namespace qor
