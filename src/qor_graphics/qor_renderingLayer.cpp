#include "qor_renderingLayer.h"

#include "qor_commandBuffer.h"

namespace qor {

// The command buffer (one counted reference) and the composed commands of a layer.
#define QOR_DEFINE_LAYER_BUFFER_ACCESSORS(Class, Buffer) \
    Buffer* Class::getCommandBuffer(bool_t addRef) const { return m_commandBuffer.get(addRef); } \
    void Class::setCommandBuffer(Buffer* buffer) { m_commandBuffer.set(buffer); } \
    QOR_DEFINE_OBJECT_LIST_ACCESSORS(Class, ComposedDrawCommands, m_composedDrawCommands)

// ---- qor::Draw2DRenderingLayer

QOR_DEFINE_DEVICE_OBJECT_LEVEL(Draw2DRenderingLayer, WObject, QOR_DRAW_2D_RENDERING_LAYER_CLASS_GUID,
                               WObject::initObjectInterface();)

void Draw2DRenderingLayer::init_This()
{
    m_commandBuffer.adopt(nullptr);
    m_composedDrawCommands.adopt(nullptr);
}

void Draw2DRenderingLayer::release_This()
{
    m_worldViewMatrix.setIdentity();
    m_commandBuffer.clear();
    m_composedDrawCommands.clear();
}

QOR_DEFINE_VALUE_ACCESSORS(Draw2DRenderingLayer, Matrix3x3<float>, WorldViewMatrix, m_worldViewMatrix)
QOR_DEFINE_LAYER_BUFFER_ACCESSORS(Draw2DRenderingLayer, IDeviceCommandBuffer2D)

// ---- qor::Draw3DRenderingLayer

QOR_DEFINE_DEVICE_OBJECT_LEVEL(Draw3DRenderingLayer, WObject, QOR_DRAW_3D_RENDERING_LAYER_CLASS_GUID,
                               WObject::initObjectInterface();)

void Draw3DRenderingLayer::init_This()
{
    m_materials.adopt(nullptr);
    m_lights.adopt(nullptr);
    m_commandBuffer.adopt(nullptr);
    m_composedDrawCommands.adopt(nullptr);
}

void Draw3DRenderingLayer::release_This()
{
    m_worldViewMatrix.setIdentity();
    m_projectionMatrix.setIdentity();
    m_commandBuffer.clear();
    m_composedDrawCommands.clear();
    m_materials.clear();
    m_lights.clear();
}

QOR_DEFINE_3D_SCENE_LISTS_ACCESSORS(Draw3DRenderingLayer)
QOR_DEFINE_LAYER_BUFFER_ACCESSORS(Draw3DRenderingLayer, IDeviceCommandBuffer3D)

} // namespace qor
