/*
 * Puts one graphics device behind state checks: a call is tested against the context's flags, then
 * handed to the device, and a refusal is logged. Setup runs setDevice, then initialize, which
 * fixes the binding until deinitialize. Recording opens a layer, lets the device append to that
 * layer's buffer and closes it; playback later gives such a buffer back to the device while a
 * frame is open. m_renderingStarted separates the two phases, and the current-layer references
 * decide where recording goes. Ending a frame also ages the cached font faces, and queued barrier
 * payloads still waiting at destruction are released.
 */
#include "qor_context.h"

#include "qor_interfaceCast.h"
#include "qor_log.h"

namespace qor {

namespace {

// Shared by isReady and by the setFramebuffer overloads, which test the flag themselves.
const char* const NOT_INITIALIZED = "This graphics context has not been initialized yet";
const char* const RECORDING_2D_IN_FRAME =
    "This operation cannot be performed during the rendering but only during the draw 2D rendering layer";
const char* const RECORDING_3D_IN_FRAME =
    "This operation cannot be performed during the rendering but only during the draw 3D rendering layer";
const char* const NO_2D_LAYER =
    "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or failed before";
const char* const NO_3D_LAYER =
    "There is no current draw 3D rendering layer, beginDraw3DRenderingLayer has not been called or failed before";
// Logged by clearColor and clearDepth when no frame is open; the two layer playback calls log
// PLAYBACK_OUTSIDE_FRAME instead.
const char* const NOT_RENDERING = "Unable to draw if the rendering is not started before";
const char* const PLAYBACK_OUTSIDE_FRAME = "Unable to draw if the rendering hasn't been started before";

// The message is passed as the argument of "%s", so a percent sign inside it is printed and not
// read as a format directive.
void warn(const char* function, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "%s", message);
}

// false, null: the answer of a refused operation.
template <typename Result>
Result noResult()
{
    // Value-initialization yields null for a pointer and 0 for bool_t, which lets one forwarder
    // macro serve both kinds of result.
    return Result();
}

// The object returned with its setSystemResource given the system resource it was made from, when
// the operation's row names one.
template <DeviceOperationEnum operation, typename Result, typename Arguments>
Result linkSystemResource(Result made, const Arguments& arguments)
{
    // Read at compile time from the operation's table row; a negative position means that the
    // result is linked to nothing.
    constexpr int position = DEVICE_OPERATIONS[operation].m_systemResourceArgument;
    // The compile-time branch is required: with a negative position std::get would not compile,
    // even in code that is not reached.
    if constexpr (position >= 0)
        if (made != nullptr) made->setSystemResource(std::get<position>(arguments));
    return made;
}

} // namespace

QOR_DEFINE_DEVICE_OBJECT_LEVEL(GraphicsContext, WObject, QOR_GRAPHICS_CONTEXT_CLASS_GUID,
                               WObject::initObjectInterface();)

void GraphicsContext::init_This()
{
    // Sets only the plain members. With all capability flags at 0, hasCapability answers no until
    // setDevice has copied a device's answers.
    m_settings = GraphicsDeviceSettings();
    m_initialized = 0;
    m_frameEnded = 0;
    m_renderingStarted = 0;
    for (bool_t& capability : m_capabilities) capability = 0;
}

// Queued barrier payloads are released without their callbacks running.
void GraphicsContext::release_This()
{
    // Layers and font faces go before the device reference, so what they hold is let go while the
    // context still keeps its device.
    m_currentDraw2DRenderingLayer.clear();
    m_currentDraw3DRenderingLayer.clear();
    m_fontFaces.clear();
    m_device.clear();
    // The queue owns one reference per non-null payload, so these are given back by hand before
    // the entries are dropped.
    for (List<RenderingBarrierQuery>::iterator it = m_renderingBarrierQueries.begin();
         it != m_renderingBarrierQueries.end(); ++it)
        if (it->m_data != nullptr) it->m_data->release();
    m_renderingBarrierQueries.clear();
}

// ---- checks

bool_t GraphicsContext::isReady(const char* function) const
{
    // Tested before the device pointer, so a context that was not set up gets a warning and not a
    // failed assertion.
    if (!m_initialized) {
        warn(function, NOT_INITIALIZED);
        return 0;
    }
    // initialize demands a device and setDevice refuses a change afterwards, so these two calls
    // cannot lead to an initialized context with a null device.
    if (m_device.peek() == nullptr) qor_assertFailed(function, "m_device != NULL");
    return 1;
}

// The caller supplies the message, so the log states the restriction of the refused operation and
// not a general one.
bool_t GraphicsContext::isOutsideFrame(const char* function, const char* message) const
{
    if (!m_renderingStarted) return 1;
    warn(function, message);
    return 0;
}

// The frame counts as open from a successful beginFrameRendering of the device until the last
// statement of endFrameRendering.
bool_t GraphicsContext::isInsideFrame(const char* function, const char* message) const
{
    if (m_renderingStarted) return 1;
    warn(function, message);
    return 0;
}

// The tests stop at the first failure, so a refused call logs one reason. currentCommandBuffer2D
// relies on this check having passed.
bool_t GraphicsContext::canRecord2D(const char* function) const
{
    if (!isReady(function) || !isOutsideFrame(function, RECORDING_2D_IN_FRAME)) return 0;
    if (m_currentDraw2DRenderingLayer.peek() != nullptr) return 1;
    warn(function, NO_2D_LAYER);
    return 0;
}

// Looks only at the 3D layer. The 2D and 3D layers are held separately, so both may be open at
// once.
bool_t GraphicsContext::canRecord3D(const char* function) const
{
    if (!isReady(function) || !isOutsideFrame(function, RECORDING_3D_IN_FRAME)) return 0;
    if (m_currentDraw3DRenderingLayer.peek() != nullptr) return 1;
    warn(function, NO_3D_LAYER);
    return 0;
}

// Needs an open 2D layer, since the layer pointer is used without a null test. The argument 0 asks
// for no extra reference, so the result must not be released.
IDeviceCommandBuffer2D* GraphicsContext::currentCommandBuffer2D() const
{
    return m_currentDraw2DRenderingLayer.peek()->getCommandBuffer(0);
}

// ---- device binding and initialization

IGraphicsDevice* GraphicsContext::getDevice(bool_t addRef) const { return m_device.get(addRef); }

// A null device unbinds and keeps the capability flags; a key the device does not answer keeps its
// flag too.
void GraphicsContext::setDevice(IGraphicsDevice* device)
{
    // The refusal leaves the bound device and the flags untouched; deinitialize has to come first.
    if (m_initialized) {
        warn(__PRETTY_FUNCTION__, "The context has been initialized, unable to change device");
        return;
    }
    m_device.set(device);
    if (device == nullptr) return;
    HashMap<unsigned int, unsigned int> capabilities;
    device->getCapabilities(capabilities);
    // Keys start at 1 and the array at 0. Answers of {7: 1, 8: 2, 12: 1} set flag 6 of the array
    // to 1 and flag 7 to 0, because only the value 1 counts as yes, and key 12 is ignored as out
    // of range.
    for (HashMap<unsigned int, unsigned int>::iterator it = capabilities.beginConst(); it != capabilities.endConst();
         ++it)
        if (it->m_first >= 1 && it->m_first <= GRAPHICS_CAPABILITY_COUNT)
            m_capabilities[it->m_first - 1] = it->m_second == 1 ? 1 : 0;
}

bool_t GraphicsContext::initialize(IWindow* window, const GraphicsDeviceSettings& settings)
{
    if (m_initialized) {
        warn(__PRETTY_FUNCTION__, "This graphics context has been already initialized");
        return 0;
    }
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to initialize without a device");
        return 0;
    }
    // A device that refuses leaves the context uninitialized and logs nothing here, so the call
    // can be repeated, even with another device.
    if (!m_device.peek()->initialize(window, settings)) return 0;
    m_initialized = 1;
    return 1;
}

// Leaves layers, frame, font faces and barrier queue as they are.
bool_t GraphicsContext::deinitialize()
{
    if (!m_initialized) {
        warn(__PRETTY_FUNCTION__, "This graphics context has not been initialized before, cannot deinitialize");
        return 0;
    }
    // The device receives no call and stays bound. Clearing the flag makes isReady refuse again
    // and lets setDevice and initialize be used once more.
    m_initialized = 0;
    return 1;
}

// ---- drawables: a bound device is all they need

IDeviceDrawable* GraphicsContext::createWindowDrawable(IWindow* window)
{
    // The window is tested before the device, so a call that lacks both reports the window.
    if (window == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to create window drawable from NULL window");
        return nullptr;
    }
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to create window drawable without a device");
        return nullptr;
    }
    return m_device.peek()->createWindowDrawable(window);
}

IDeviceDrawable* GraphicsContext::createOffscreenDrawable(int32_t width, int32_t height, PixelFormatEnum format)
{
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to create offscreen drawable without a device");
        return nullptr;
    }
    return m_device.peek()->createOffscreenDrawable(width, height, format);
}

// A null drawable is not tested here; it goes to the device, whose answer decides.
bool_t GraphicsContext::setDrawableForRendering(IDeviceDrawable* drawable)
{
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to set drawable for rendering without a device");
        return 0;
    }
    if (m_device.peek()->setDrawableForRendering(drawable)) return 1;
    warn(__PRETTY_FUNCTION__, "Unable to set drawable for rendering in graphics device");
    return 0;
}

bool_t GraphicsContext::prepareForRendering()
{
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to prepare for rendering without a device");
        return 0;
    }
    if (m_device.peek()->prepareForRendering()) return 1;
    warn(__PRETTY_FUNCTION__, "Unable to prepare graphics device for rendering");
    return 0;
}

IImage* GraphicsContext::captureFramebufferToImage(IImage* image)
{
    if (m_device.peek() == nullptr) {
        warn(__PRETTY_FUNCTION__, "Unable to capture the framebuffer without a device");
        return nullptr;
    }
    // The image may be null as far as this context is concerned, and a null answer from the device
    // is returned without a warning.
    return m_device.peek()->captureFramebufferToImage(image);
}

// Render targets are not supported: false in every state, logged only when not initialized.
bool_t GraphicsContext::setFramebuffer(IDeviceImageTexture2D*, IDeviceImageTexture2D*, IDeviceImageTexture2D*)
{
    if (!m_initialized) warn(__PRETTY_FUNCTION__, NOT_INITIALIZED);
    return 0;
}

bool_t GraphicsContext::setFramebuffer(const List<IDeviceImageTexture2D*>&, IDeviceImageTexture2D*,
                                       IDeviceImageTexture2D*)
{
    if (!m_initialized) warn(__PRETTY_FUNCTION__, NOT_INITIALIZED);
    return 0;
}

// ---- resources: the rows of the device-operation table give each forwarder its argument checks
// and the system resource its result is linked to; any frame state.

#define QOR_DEFINE_CONTEXT_RESOURCE_FORWARDER(result, name, parameters, arguments, qualifiers) \
    result GraphicsContext::name parameters qualifiers \
    { \
        if (!isReady(__PRETTY_FUNCTION__)) return noResult<result>(); \
        auto forwarded = std::forward_as_tuple arguments; \
        if (const char* refusal = failedDeviceArgumentCheck(DEVICE_OPERATION_##name, forwarded)) { \
            warn(__PRETTY_FUNCTION__, refusal); \
            return noResult<result>(); \
        } \
        return linkSystemResource<DEVICE_OPERATION_##name>(m_device.peek()->name arguments, forwarded); \
    }
// Each forwarder checks readiness, runs the row's argument checks, calls the device and links the
// result. The tuple holds references to the forwarder's own parameters, so the checks and the link
// see the same values as the device call. The result is passed on as an argument, so an operation
// returning void would not compile in this list.
QOR_GRAPHICS_RESOURCE_OPERATIONS(QOR_DEFINE_CONTEXT_RESOURCE_FORWARDER, QOR_GRAPHICS_NO_DELETE_OPERATION)
#undef QOR_DEFINE_CONTEXT_RESOURCE_FORWARDER

// ---- layers and recording

// Opening a 2D or 3D layer: the layer given or a new one, its buffer handed to the device's begin
// (with a reference for it) and the buffer that comes back kept by the layer; the layer becomes
// current. Beginning a layer while another is open drops the context's reference to the earlier
// one; the buffer reference added for a device that refuses to begin is given back.
namespace {

// A layer created here is returned with its creation reference, which belongs to the caller; a
// layer passed in gains no reference for the caller. The context's own reference comes from
// current.set and is separate from both.
template <typename Layer, typename Buffer, typename Environment>
Layer* openLayer(const char* function, const char* failure, Layer* layer, const Environment& environment,
                 IGraphicsDevice* device, Buffer* (IGraphicsDevice::*begin)(Buffer*, const Environment&),
                 CountedReference<Layer>& current)
{
    if (layer == nullptr) {
        layer = qor_createObject<Layer>();
        if (layer == nullptr) {
            warn(function, failure);
            return nullptr;
        }
    }
    // The argument 1 asks for a reference of its own, which is meant for the device's begin; the
    // layer keeps the one it has.
    Buffer* held = layer->getCommandBuffer(1);
    Buffer* buffer = (device->*begin)(held, environment);
    if (buffer != nullptr) {
        // After success the reference in held belongs to the device and is not released here. The
        // layer takes its own reference on the returned buffer, so the one that came with the
        // answer is dropped on the next line.
        layer->setCommandBuffer(buffer);
        buffer->release();
    } else if (held != nullptr) {
        held->release();
    }
    current.set(layer);
    return layer;
}

} // namespace

IDraw2DRenderingLayer* GraphicsContext::beginDraw2DRenderingLayer(IDraw2DRenderingLayer* layer,
                                                                  const Draw2DEnvironment& environment)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isOutsideFrame(__PRETTY_FUNCTION__, RECORDING_2D_IN_FRAME)) return nullptr;
    // The pointer to member selects the device's 2D begin and also fixes the buffer type, so
    // openLayer serves both kinds of layer.
    return openLayer(__PRETTY_FUNCTION__, "Cannot create draw 2D rendering layer. Return NULL", layer, environment,
                     m_device.peek(), &IGraphicsDevice::beginCommandBuffer2D, m_currentDraw2DRenderingLayer);
}

IDraw3DRenderingLayer* GraphicsContext::beginDraw3DRenderingLayer(IDraw3DRenderingLayer* layer,
                                                                  const Draw3DEnvironment& environment)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isOutsideFrame(__PRETTY_FUNCTION__, RECORDING_3D_IN_FRAME)) return nullptr;
    return openLayer(__PRETTY_FUNCTION__, "Cannot create draw 3D rendering layer. Return NULL", layer, environment,
                     m_device.peek(), &IGraphicsDevice::beginCommandBuffer3D, m_currentDraw3DRenderingLayer);
}

void GraphicsContext::endDraw3DRenderingLayer()
{
    if (!canRecord3D(__PRETTY_FUNCTION__)) return;
    // The buffer is borrowed from the layer, so the layer reference may be cleared only after the
    // device has closed the buffer. Unlike the 2D close, this one lays out no text and leaves the
    // barrier queue alone.
    m_device.peek()->endCommandBuffer3D(m_currentDraw3DRenderingLayer.peek()->getCommandBuffer(0));
    m_currentDraw3DRenderingLayer.clear();
}

// The five 2D commands go to the device at once, with the open layer's buffer before the caller's
// arguments; the device judges the arguments.
#define QOR_CONTEXT_2D_RECORDING_OPERATIONS(X) \
    X(cmdDraw2DSetClipRect, (const Rect<float>& rect, const Matrix3x3<float>& transform), (rect, transform)) \
    X(cmdDraw2DRestoreClipRect, (const Rect<float>& rect, const Matrix3x3<float>& transform), (rect, transform)) \
    X(cmdDraw2DRect, \
      (const Rect<float>& rect, const Matrix3x3<float>* transform, IDeviceUniformBuffer* transformUniformBuffer, \
       IDrawingAttribute* fill, IDrawingAttribute* stroke), \
      (rect, transform, transformUniformBuffer, fill, stroke)) \
    X(cmdDraw2DFramedRect, \
      (const Rect<float>& rect, bool_t stretchToCanvas, const Rect<float>& cropRect, const Rect<float>& overRect, \
       const Rect<float>& outerRect, const Rect<float>& innerRect, const Rect<float>& filledRect, \
       const Matrix3x3<float>& transform, IDrawingAttribute* fill, IDrawingAttribute* stroke), \
      (rect, stretchToCanvas, cropRect, overRect, outerRect, innerRect, filledRect, transform, fill, stroke)) \
    X(cmdDraw2DPathBuffer, \
      (IDevicePathBuffer * pathBuffer, const Matrix3x3<float>* transform, \
       IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill, IDrawingAttribute* stroke), \
      (pathBuffer, transform, transformUniformBuffer, fill, stroke))

// The arguments of a row are already in parentheses, so placing them after this name forms a macro
// call: (rect, transform) becomes (currentCommandBuffer2D(), rect, transform).
#define QOR_CONTEXT_BUFFER_FIRST(...) (currentCommandBuffer2D(), __VA_ARGS__)
#define QOR_DEFINE_CONTEXT_2D_RECORDING(name, parameters, arguments) \
    void GraphicsContext::name parameters \
    { \
        if (!canRecord2D(__PRETTY_FUNCTION__)) return; \
        m_device.peek()->name QOR_CONTEXT_BUFFER_FIRST arguments; \
    }
QOR_CONTEXT_2D_RECORDING_OPERATIONS(QOR_DEFINE_CONTEXT_2D_RECORDING)
#undef QOR_DEFINE_CONTEXT_2D_RECORDING
#undef QOR_CONTEXT_BUFFER_FIRST

// Capability 10 is tested before the buffers, the vertex buffer before the index buffer.
void GraphicsContext::cmdDraw3DVertexBuffer(IDeviceVertexBuffer* vertices, IDeviceIndexBuffer* indices, uint32_t first,
                                            uint32_t count, const Matrix4x4<float>* transform,
                                            IMaterialGraphicsAttribute* material,
                                            IDeviceUniformBuffer* transformUniformBuffer, IDeviceStorageBuffer* storage)
{
    if (!canRecord3D(__PRETTY_FUNCTION__)) return;
    const char* refusal = !hasCapability(CAPABILITY_3D_VERTEX_BUFFER) ? "Draw3DVertexBuffer is not supported at device level"
                          : vertices == nullptr                        ? "Vertex buffer is NULL"
                          : indices == nullptr                         ? "Index buffer is NULL"
                                                                       : nullptr;
    // A null refusal means that all three tests passed. Transform, material, uniform buffer and
    // storage buffer are not tested and reach the device as given.
    if (refusal != nullptr) {
        warn(__PRETTY_FUNCTION__, refusal);
        return;
    }
    m_device.peek()->cmdDraw3DVertexBuffer(m_currentDraw3DRenderingLayer.peek()->getCommandBuffer(0), vertices, indices,
                                           first, count, transform, material, transformUniformBuffer, storage);
}

// ---- the frame

bool_t GraphicsContext::beginFrameRendering(const ColorRGBA<float>& clearColor, float clearDepth)
{
    if (!isReady(__PRETTY_FUNCTION__) ||
        !isOutsideFrame(__PRETTY_FUNCTION__, "This function cannot be called if the rendering already started"))
        return 0;
    // Reset before the device is asked, so after a refused begin both frame flags are 0.
    m_frameEnded = 0;
    if (!m_device.peek()->beginFrameRendering(clearColor, clearDepth)) return 0;
    // Set only once the device has agreed; a failed begin therefore needs no endFrameRendering,
    // and recording stays possible.
    m_renderingStarted = 1;
    return 1;
}

void GraphicsContext::endFrameRendering(bool_t present)
{
    if (!isReady(__PRETTY_FUNCTION__) ||
        !isInsideFrame(__PRETTY_FUNCTION__, "The rendering didn't started at all, unable to end"))
        return;
    // The device finishes the frame before faces are removed from the cache. m_renderingStarted is
    // cleared last, so until then recording calls are still refused.
    m_device.peek()->endFrameRendering(present);
    sweepFontFaces();
    m_frameEnded = 1;
    m_renderingStarted = 0;
}

// A face used since the last sweep loses its flag; one whose flag was already clear goes, in the
// map's insertion order.
void GraphicsContext::sweepFontFaces()
{
    // The map is created by the first font request, so null means that no face has been asked for
    // yet.
    IHashMapOfObjects<String>* faces = m_fontFaces.peek();
    if (faces == nullptr) return;
    // Keys are gathered first and removed after the walk, so the map does not change under its own
    // iterator.
    List<String> unused;
    for (HashMapOfObjectsIterator<String> it = faces->begin(); it != faces->end(); ++it) {
        IDeviceFontFace* fontFace = interfaceCast<IDeviceFontFace*>(it->m_second);
        if (fontFace == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, "fontFace != NULL");
        // A face thus outlives one frame without use: requested before frame 1, it loses its flag
        // at the end of frame 1 and is removed at the end of frame 2 unless requested again in
        // between.
        if (fontFace->isKeptAlive())
            fontFace->setKeepAlive(0);
        else
            unused.pushBack(it->m_first);
    }
    for (List<String>::iterator it = unused.begin(); it != unused.end(); ++it) faces->remove(*it);
}

void GraphicsContext::setViewport(const Rect<int>& rect)
{
    if (!isReady(__PRETTY_FUNCTION__) ||
        !isOutsideFrame(__PRETTY_FUNCTION__, "Unable to change the viewport during frame rendering"))
        return;
    // The rectangle is passed on as given, empty or negative sizes included.
    m_device.peek()->setViewport(rect);
}

void GraphicsContext::setScissor(const Rect<int>& rect)
{
    if (!isReady(__PRETTY_FUNCTION__) ||
        !isOutsideFrame(__PRETTY_FUNCTION__, "Unable to change the scissor during frame rendering"))
        return;
    m_device.peek()->setScissor(rect);
}

void GraphicsContext::clearColor(const ColorRGBA<float>& color)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isInsideFrame(__PRETTY_FUNCTION__, NOT_RENDERING)) return;
    m_device.peek()->clearColor(color);
}

// The frame was cleared to its depth when it began; only the state is checked.
void GraphicsContext::clearDepth(float)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isInsideFrame(__PRETTY_FUNCTION__, NOT_RENDERING)) return;
}

void GraphicsContext::draw2DRenderingLayer(IDraw2DRenderingLayer* layer)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isInsideFrame(__PRETTY_FUNCTION__, PLAYBACK_OUTSIDE_FRAME)) return;
    if (layer == nullptr) {
        warn(__PRETTY_FUNCTION__, "Rendering layer is NULL");
        return;
    }
    // The layer is not changed and not required to be closed or current; whatever buffer it holds
    // goes to the device.
    m_device.peek()->execCommandBuffer2D(layer->getCommandBuffer(0));
}

void GraphicsContext::draw3DRenderingLayer(IDraw3DRenderingLayer* layer)
{
    if (!isReady(__PRETTY_FUNCTION__) || !isInsideFrame(__PRETTY_FUNCTION__, PLAYBACK_OUTSIDE_FRAME)) return;
    if (layer == nullptr) {
        warn(__PRETTY_FUNCTION__, "Rendering layer is NULL");
        return;
    }
    m_device.peek()->execCommandBuffer3D(layer->getCommandBuffer(0));
}

// ---- the barrier queue: it takes over the caller's reference on the payload

bool_t GraphicsContext::pushBackRenderingBarrierQuery(RenderingBarrierCallback callback, RefCountedData* data)
{
    // No state is tested, so entries may be queued before initialization or during a frame.
    // Callback and payload may each be null, and the answer is 1 in all cases.
    RenderingBarrierQuery query;
    query.m_callback = callback;
    query.m_data = data;
    m_renderingBarrierQueries.pushBack(query);
    return 1;
}

} // namespace qor
