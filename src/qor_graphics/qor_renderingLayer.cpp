/*
 * Implements the 2D and 3D layers as plain holders of state: matrices kept by value, and command
 * buffer and lists kept through counted references. Nothing is drawn or recorded here; callers put
 * a command buffer in, fill the lists through the mutable getters and read them back through the
 * const ones. Both classes follow the same life cycle, in which init_This empties the references
 * and release_This drops them and puts the matrices back to identity.
 */
#include "qor_renderingLayer.h"

#include "qor_commandBuffer.h"

namespace qor {

// ---- qor::Draw2DRenderingLayer

QOR_DEFINE_DEVICE_OBJECT_LEVEL(Draw2DRenderingLayer, WObject, QOR_DRAW_2D_RENDERING_LAYER_CLASS_GUID,
                               WObject::initObjectInterface();)

void Draw2DRenderingLayer::init_This()
{
    // Adopting null leaves both references empty. The matrix is not touched here; release_This is
    // the step that resets it to identity.
    m_commandBuffer.adopt(nullptr);
    m_composedDrawCommands.adopt(nullptr);
}

void Draw2DRenderingLayer::release_This()
{
    // The matrix owns nothing, so it is reset rather than released. A layer that was released and
    // is filled again therefore starts from identity, not from its last view.
    m_worldViewMatrix.setIdentity();
    m_commandBuffer.clear();
    m_composedDrawCommands.clear();
}

const Matrix3x3<float>& Draw2DRenderingLayer::getWorldViewMatrix() const { return m_worldViewMatrix; }
Matrix3x3<float>& Draw2DRenderingLayer::getMutableWorldViewMatrix() { return m_worldViewMatrix; }
void Draw2DRenderingLayer::setWorldViewMatrix(const Matrix3x3<float>& value) { m_worldViewMatrix = value; }
IDeviceCommandBuffer2D* Draw2DRenderingLayer::getCommandBuffer(bool_t addRef) const
{
    // With addRef set the caller owns one more reference and has to release it; without it the
    // pointer is only borrowed from the layer.
    return m_commandBuffer.get(addRef);
}
void Draw2DRenderingLayer::setCommandBuffer(IDeviceCommandBuffer2D* buffer) { m_commandBuffer.set(buffer); }
// Peeks without adding a reference, so the caller must not release the result, which is null while
// the layer has no list.
IListOfObjects* Draw2DRenderingLayer::getComposedDrawCommands() const { return m_composedDrawCommands.peek(); }
IListOfObjects* Draw2DRenderingLayer::getMutableComposedDrawCommands(bool_t addRef)
{
    // Passes the reference holder itself, not the list in it, since the layer may have no list
    // yet.
    return mutableObjectList(m_composedDrawCommands, addRef);
}
void Draw2DRenderingLayer::clearComposedDrawCommands() { m_composedDrawCommands.clear(); }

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

const Matrix4x4<float>& Draw3DRenderingLayer::getWorldViewMatrix() const { return m_worldViewMatrix; }
// Hands out the member itself, so changes made through the reference take effect without a call to
// the setter.
Matrix4x4<float>& Draw3DRenderingLayer::getMutableWorldViewMatrix() { return m_worldViewMatrix; }
void Draw3DRenderingLayer::setWorldViewMatrix(const Matrix4x4<float>& value) { m_worldViewMatrix = value; }
const Matrix4x4<float>& Draw3DRenderingLayer::getProjectionMatrix() const { return m_projectionMatrix; }
Matrix4x4<float>& Draw3DRenderingLayer::getMutableProjectionMatrix() { return m_projectionMatrix; }
void Draw3DRenderingLayer::setProjectionMatrix(const Matrix4x4<float>& value) { m_projectionMatrix = value; }
IListOfObjects* Draw3DRenderingLayer::getMaterials() const { return m_materials.peek(); }
IListOfObjects* Draw3DRenderingLayer::getMutableMaterials(bool_t addRef) { return mutableObjectList(m_materials, addRef); }
void Draw3DRenderingLayer::clearMaterials() { m_materials.clear(); }
IListOfObjects* Draw3DRenderingLayer::getLights() const { return m_lights.peek(); }
IListOfObjects* Draw3DRenderingLayer::getMutableLights(bool_t addRef) { return mutableObjectList(m_lights, addRef); }
void Draw3DRenderingLayer::clearLights() { m_lights.clear(); }
IDeviceCommandBuffer3D* Draw3DRenderingLayer::getCommandBuffer(bool_t addRef) const
{
    return m_commandBuffer.get(addRef);
}
void Draw3DRenderingLayer::setCommandBuffer(IDeviceCommandBuffer3D* buffer) { m_commandBuffer.set(buffer); }
IListOfObjects* Draw3DRenderingLayer::getComposedDrawCommands() const { return m_composedDrawCommands.peek(); }
IListOfObjects* Draw3DRenderingLayer::getMutableComposedDrawCommands(bool_t addRef)
{
    return mutableObjectList(m_composedDrawCommands, addRef);
}
void Draw3DRenderingLayer::clearComposedDrawCommands() { m_composedDrawCommands.clear(); }

} // namespace qor
