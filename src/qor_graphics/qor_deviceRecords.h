// The plain records that pass between the graphics context and a device: the device settings, the
// environments a rendering layer is opened with, a text measurement, a pointer query answered by
// the text layout and the result of laying out one text. Plain values, copied field by field.
#ifndef QOR_GRAPHICS_DEVICE_RECORDS_H
#define QOR_GRAPHICS_DEVICE_RECORDS_H

#include "qor_api_graphics.h"
#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_math.h"

#include <cstdint>

namespace qor {

// What initialize hands to a device; a device that initializes keeps a copy.
class GraphicsDeviceSettings {
public:
    PixelFormatEnum colorFormat = PIXEL_FORMAT_XRGB_32;
    uint8_t depthBits = 24;
    uint8_t stencilBits = 8;
    bool_t backBuffer = 0;
    bool_t stereo = 0;
    uint8_t reservedByte = 0;  // no device reads it
    // Present in step with the display refresh; every caller sets it, so the default is the safe one.
    bool_t verticalSync = 1;
};

// The depth of the X screens that frames of colour format XRGB_32 are shown on: they are put as
// 24-bit images, which a screen of another depth cannot take.
const int PRESENTED_SCREEN_DEPTH = 24;

// The environment of a 2D layer: its world-view transform and the time in seconds.
class Draw2DEnvironment {
public:
    Matrix3x3<float> worldViewMatrix;
    float time = 0.0f;
};

// The environment of a 3D layer. The leading block is kept for the record's shape; nothing reads it.
class Draw3DEnvironment {
public:
    uint8_t reserved[36] = {};
    Matrix4x4<float> worldViewMatrix;
    Matrix4x4<float> projectionMatrix;
    float time = 0.0f;
};

// A device's text measurement.
class TextExtents {
public:
    float xBearing = 0.0f;
    float yBearing = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xAdvance = 0.0f;
    float yAdvance = 0.0f;
};

// What lies under a pointer, asked of the next text layout. With m_screenCoordinates set the
// position is mapped through the inverse of the text's matrix; otherwise it is relative to the
// text rect's top-left corner with the page's scroll applied. m_lineOffset lines are added to y.
class PointerFeedbackQuery {
public:
    Vector2<float> m_position;
    int32_t m_lineOffset = 0;
    bool_t m_screenCoordinates = 0;
};

// The result of laying out one text, handed to the text's feedback callback.
class Draw2DTextFeedback {
public:
    Rect<float> m_solvedRect;
    Matrix3x3<float> m_solvedTransform;
    uint32_t m_maxTextWidth = 0;
    uint32_t m_screenLines = 0;
    uint32_t m_totalLines = 0;
    float m_cursorXPositionInScreenCoords = 0.0f;
    float m_cursorYPositionInScreenCoords = 0.0f;
    float m_cursorXPositionInRelativeCoords = 0.0f;
    float m_cursorYPositionInRelativeCoords = 0.0f;
    uint32_t m_cursorYPositionInLines = 0;
    bool_t m_cursorFeedback = 0;
    uint32_t m_pointerOnCharInBytes = 0xFFFFFFFE;  // no character
    bool_t m_pointerFeedback = 0;
};

// An entry of the context's rendering-barrier queue: the callback runs once after the next 2D layer
// is closed; the queue holds one reference of the payload (either may be null).
class RenderingBarrierQuery {
public:
    RenderingBarrierCallback m_callback = nullptr;
    RefCountedData* m_data = nullptr;
};

} // namespace qor

#endif
