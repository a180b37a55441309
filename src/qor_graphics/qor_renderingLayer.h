// The rendering layers: the unit of recorded drawing between the graphics context and a device. A
// 2D layer holds the device command buffer its drawing is recorded into and the composed commands
// (texts) laid out when it is closed; the 3D layer adds its matrices, materials and lights.
#ifndef QOR_GRAPHICS_RENDERING_LAYER_H
#define QOR_GRAPHICS_RENDERING_LAYER_H

#include "qor_deviceObjectLevel.h"

namespace qor {

#define QOR_DRAW2D_RENDERING_LAYER_MEMBERS \
    Matrix3x3<float> m_worldViewMatrix; \
    CountedReference<IDeviceCommandBuffer2D> m_commandBuffer; \
    CountedReference<IListOfObjects> m_composedDrawCommands;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(Draw2DRenderingLayer, WObject, QOR_IDRAW2D_RENDERING_LAYER_OPERATIONS,
                                QOR_DRAW2D_RENDERING_LAYER_MEMBERS)

#define QOR_DRAW3D_RENDERING_LAYER_MEMBERS \
    Matrix4x4<float> m_worldViewMatrix; \
    Matrix4x4<float> m_projectionMatrix; \
    CountedReference<IListOfObjects> m_materials; \
    CountedReference<IListOfObjects> m_lights; \
    CountedReference<IDeviceCommandBuffer3D> m_commandBuffer; \
    CountedReference<IListOfObjects> m_composedDrawCommands;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(Draw3DRenderingLayer, WObject, QOR_IDRAW3D_RENDERING_LAYER_OPERATIONS,
                                QOR_DRAW3D_RENDERING_LAYER_MEMBERS)

} // namespace qor

#endif
