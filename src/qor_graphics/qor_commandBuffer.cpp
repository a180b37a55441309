#include "qor_commandBuffer.h"

namespace qor {

namespace {

// Releases every command once, in order, and empties the list; a null entry breaks the buffer's
// invariant and is reported under the caller's signature. One pass releases each command and frees
// its node, fetching the node two ahead and the command one ahead: a frame's commands and nodes
// have left the caches by the time the buffer is cleared.
template <typename Command>
void releaseDrawCommands(List<Command*>& commands, const char* function)
{
    while (typename List<Command*>::ListNode* node = commands.m_head) {
        if (const typename List<Command*>::ListNode* next = node->m_next) {
            __builtin_prefetch(next->m_next);
            __builtin_prefetch(next->m_item);
        }
        Command* command = node->m_item;
        if (command == nullptr) qor_assertFailed(function, "*it != NULL");
        commands.removeNode(node);
        command->release();
    }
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

QOR_DEFINE_VALUE_ACCESSORS(DeviceCommandBuffer2D, Matrix3x3<float>, WorldViewMatrix, m_worldViewMatrix)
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

QOR_DEFINE_3D_SCENE_LISTS_ACCESSORS(DeviceCommandBuffer3D)
const List<DeviceDraw3DCommand*>& DeviceCommandBuffer3D::getDrawCommands() const { return m_drawCommands; }
List<DeviceDraw3DCommand*>& DeviceCommandBuffer3D::getMutableDrawCommands() { return m_drawCommands; }
void DeviceCommandBuffer3D::clearDrawCommands() { releaseDrawCommands(m_drawCommands, __PRETTY_FUNCTION__); }
IGraphicsDevice* DeviceCommandBuffer3D::getDevice(bool_t addRef) const { return m_device.get(addRef); }
void DeviceCommandBuffer3D::setDevice(IGraphicsDevice* device) { m_device.set(device); }

} // namespace qor
