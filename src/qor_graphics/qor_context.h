// qor::GraphicsContext: the front end through which the application and the engines reach one
// graphics device. It binds the device and copies its capability answers, initializes it for a
// window, forwards drawable and resource operations, and enforces the frame protocol: rendering
// layers are opened, recorded and closed only outside a frame, played back only inside one. It owns
// the cache of device font faces of the text layout and the rendering-barrier queue run when a 2D
// layer is closed (qor_contextText.cpp).
//
// Every operation that needs an initialized context checks, in order: initialized (a WARNING
// otherwise), a bound device (a broken invariant otherwise), the frame state, the open layer, then
// its own arguments; a refused operation changes nothing and answers false or null.
#ifndef QOR_GRAPHICS_CONTEXT_H
#define QOR_GRAPHICS_CONTEXT_H

#include "qor_composedCommand.h"
#include "qor_deviceObjectLevel.h"
#include "qor_deviceOperations.h"
#include "qor_deviceRecords.h"
#include "qor_fontKeyMemo.h"

namespace qor {

class TextLayout;

// Number of capability keys a device answers (1 to 10).
constexpr unsigned int GRAPHICS_CAPABILITY_COUNT = 10;
// Capability keys the context reads.
constexpr unsigned int CAPABILITY_BITMAP_TEXT = 7;
constexpr unsigned int CAPABILITY_PATH_TEXT = 8;
constexpr unsigned int CAPABILITY_3D_VERTEX_BUFFER = 10;
// The code point that stands for no password character.
constexpr uint32_t NO_PASSWORD_CODE = 0xFFFFFFFE;

// The inverse of a transform, unless its determinant is exactly 0 (a collapsed element, whose
// "inverse" would be its transpose): then false, and nothing maps through it.
bool_t invertRegularTransform(const Matrix3x3<float>& transform, Matrix3x3<float>& inverse);

#define QOR_GRAPHICS_CONTEXT_MEMBERS \
    /* Not initialized: WARNING, false; initialized without a device: a broken invariant. */ \
    bool_t isReady(const char* function) const; \
    /* The frame state an operation demands; false (logged) otherwise. */ \
    bool_t isOutsideFrame(const char* function, const char* message) const; \
    bool_t isInsideFrame(const char* function, const char* message) const; \
    /* Ready, outside a frame and with an open 2D (3D) layer: the recording operations. */ \
    bool_t canRecord2D(const char* function) const; \
    bool_t canRecord3D(const char* function) const; \
    bool_t hasCapability(unsigned int key) const { return m_capabilities[key - 1]; } \
    IDeviceCommandBuffer2D* currentCommandBuffer2D() const; \
    /* Text (qor_contextText.cpp). */ \
    template <typename TextSource> \
    void recordText(const char* function, TextSource text, bool_t byReference, TextIndentationEnum indentation, \
                    const FontDescription& font, const TextPage& page, const Rect<float>& rect, \
                    float displayScaling, const Matrix3x3<float>* transform, IDeviceUniformBuffer* uniformBuffer, \
                    IDrawingAttribute* fill, IDrawingAttribute* stroke, IDrawingAttribute* cursor, \
                    IDrawingAttribute* selection, Draw2DTextFeedbackCallback feedbackCallback, \
                    IObject* feedbackObject, const String& feedbackPath, const PointerFeedbackQuery* query); \
    void layOutText(ComposedDraw2DTextCommand* command, const char* function); \
    void runBarrierQueueInPlace(); \
    void runBarrierQueueDetached(); \
    void sweepFontFaces(); \
\
public: \
    IDeviceFontFace* updateFontFaceForRendering(const String& text, const FontDescription& font, \
                                                HashMap<unsigned int, unsigned int>& usedGlyphs, uint32_t passwordCode); \
    const bool_t* getCapabilityFlags() const { return m_capabilities; } \
\
    GraphicsDeviceSettings m_settings; \
    bool_t m_initialized; \
    bool_t m_frameEnded; \
    bool_t m_renderingStarted; \
    CountedReference<IDraw2DRenderingLayer> m_currentDraw2DRenderingLayer; \
    CountedReference<IDraw3DRenderingLayer> m_currentDraw3DRenderingLayer; \
    CountedReference<IHashMapOfObjects<String> > m_fontFaces; \
    FontKeyMemo m_fontKeys; /* the keys of m_fontFaces for the latest requests */ \
    CountedReference<IGraphicsDevice> m_device; \
    bool_t m_capabilities[GRAPHICS_CAPABILITY_COUNT]; \
    List<RenderingBarrierQuery> m_renderingBarrierQueries;
QOR_DECLARE_DEVICE_OBJECT_LEVEL(GraphicsContext, WObject, QOR_IGRAPHICS_CONTEXT_OPERATIONS, QOR_GRAPHICS_CONTEXT_MEMBERS)

} // namespace qor

#endif
