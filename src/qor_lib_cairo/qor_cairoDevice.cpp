/*
 * Draws 2D frames on cairo image surfaces and hands them to an X window or an image. The usual
 * path is initialize, a drawable created and set, prepareForRendering to make the contexts and
 * apply the scissor, beginFrameRendering to clear, drawing through m_cairo, then
 * endFrameRendering, which may present. With a back buffer, drawing lands on the back surface and
 * presenting copies it to the front one; otherwise the front surface is drawn on directly. A null
 * m_cairo means there is nothing to draw with: frames are refused until prepareForRendering makes
 * a context again.
 */
#include "qor_cairoDevice.h"

#include "qor_api_system.h"
#include "qor_cairoDrawable.h"
#include "qor_cairoPathBuffer.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_screenDepth.h"

// Last: see qor_cairoFunctions.h; it brings the X headers too.
#include "qor_cairoFunctions.h"

#include <X11/Xutil.h>

namespace qor {

namespace {

const char* const DEVICE_RELEASE_SIGNATURE = "void qor::CairoGraphicsDevice::release_This()";

const char* const NOT_INITIALIZED = "This graphics device has not been initialized yet";
const char* const RENDERING_NOT_STARTED = "Unable to draw if the rendering is not started before";

// A surface or context that cairo made in its error state counts as not made: cairo answers a size
// or an allocation it cannot serve with such an object, never with null.
cairo_surface_t* checkedSurface(cairo_surface_t* surface)
{
    // Takes over the caller's reference: a failed surface is destroyed here, so callers keep only
    // the returned pointer and need a single null test.
    if (surface == nullptr) return nullptr;
    if (qor_lib_cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    qor_lib_cairo_surface_destroy(surface);
    return nullptr;
}

// Same contract as checkedSurface, for contexts. A context created on a bad target also comes back
// in an error state, so it ends as null here.
cairo_t* checkedContext(cairo_t* cr)
{
    if (cr == nullptr) return nullptr;
    if (qor_lib_cairo_status(cr) == CAIRO_STATUS_SUCCESS) return cr;
    qor_lib_cairo_destroy(cr);
    return nullptr;
}

// A negative size, say a width of -1, gives a surface in its error state and so null. A size of
// 0x0 is accepted by cairo, which is why presentFrame tests for an empty area itself.
cairo_surface_t* createImageSurface(cairo_format_t format, int width, int height)
{
    return checkedSurface(qor_lib_cairo_image_surface_create(format, width, height));
}

// Takes the pointer by reference so that the member itself becomes null; beginFrameRendering and
// prepareForRendering decide by that null whether a context exists.
void destroyContext(cairo_t*& cr)
{
    if (cr != nullptr) qor_lib_cairo_destroy(cr);
    cr = nullptr;
}

// Drops only the drawable's reference. A context made on the surface holds its own, so the pixels
// live until that context is destroyed too.
void destroySurface(cairo_surface_t*& surface)
{
    if (surface != nullptr) qor_lib_cairo_surface_destroy(surface);
    surface = nullptr;
}

// False or null.
template <typename T>
T unsupportedResult()
{
    // Value initialisation gives 0, false or null for scalar and pointer results; the same
    // expression is also legal when T is void.
    return T();
}

// The capture binds the front surface in the pixel format of its own memory layout.
bool_t capturedPixelFormat(cairo_format_t format, PixelFormatEnum& pixelFormat)
{
    // Cairo stores a pixel as a native-endian word. On a little-endian machine opaque red,
    // 0xFFFF0000 in ARGB32, lies in memory as 00 00 FF FF: blue, green, red, alpha, hence the BGRA
    // name. A format outside these three returns 0 and leaves pixelFormat unset, so callers must
    // test the result first.
    switch (format) {
    case CAIRO_FORMAT_ARGB32: pixelFormat = PIXEL_FORMAT_BGRA_32; return 1;
    case CAIRO_FORMAT_RGB24: pixelFormat = PIXEL_FORMAT_BGRX_32; return 1;
    case CAIRO_FORMAT_RGB16_565: pixelFormat = PIXEL_FORMAT_RGB_565_16; return 1;
    default: return 0;
    }
}

} // namespace

CairoGraphicsDevice::CairoGraphicsDevice()
    : m_initialized(0), m_renderingStarted(0), m_viewport(0, 0, 0, 0), m_scissor(0, 0, 0, 0),
      m_appliedScissor(0, 0, 0, 0), m_cairo(nullptr), m_cairoPresent(nullptr), m_drawable(nullptr),
      m_measureSurface(nullptr), m_glyphsConversionStarted(0), m_glyphsConversionFontFace(nullptr)
{
    initObjectInterface();
    CairoGraphicsDevice::init_This();
}

CairoGraphicsDevice::~CairoGraphicsDevice() { CairoGraphicsDevice::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoGraphicsDevice, WGraphicsDevice, QOR_CAIRO_GRAPHICS_DEVICE_CLASS_GUID)

void CairoGraphicsDevice::init_This()
{
    // Overwrites the pointers without releasing what they hold, so it is only fit for a device
    // that owns no contexts, surface or drawable yet, as in the constructor.
    m_settings = GraphicsDeviceSettings();
    m_initialized = 0;
    m_renderingStarted = 0;
    m_cairo = nullptr;
    m_cairoPresent = nullptr;
    m_drawable = nullptr;
    m_measureSurface = nullptr;
    m_glyphsConversionStarted = 0;
    m_glyphsConversionFontFace = nullptr;
}

void CairoGraphicsDevice::release_This()
{
    // The contexts and the measuring surface hold scaled fonts of the faces: they go first.
    if (m_cairo != nullptr) qor_lib_cairo_destroy(m_cairo);
    if (m_cairoPresent != nullptr) qor_lib_cairo_destroy(m_cairoPresent);
    if (m_measureSurface != nullptr) qor_lib_cairo_surface_destroy(m_measureSurface);
    m_cairo = nullptr;
    m_cairoPresent = nullptr;
    m_measureSurface = nullptr;
    // Each entry owns one reference to its cairo face. The FreeType face is checked but not freed
    // in this loop, since a second free would follow when the cairo face runs its callback.
    for (auto it = m_fontFaces.begin(); it != m_fontFaces.end(); ++it) {
        if (it->m_second.m_cairoFontFace == NULL)
            qor_assertFailed(DEVICE_RELEASE_SIGNATURE, "it->m_second.m_cairoFontFace != NULL");
        if (it->m_second.m_freeTypeFontFace == NULL)
            qor_assertFailed(DEVICE_RELEASE_SIGNATURE, "it->m_second.m_freeTypeFontFace != NULL");
        // The FreeType face goes with the cairo face's last reference (its user-data callback).
        qor_lib_cairo_font_face_destroy(it->m_second.m_cairoFontFace);
    }
    m_fontFaces.clear();
    m_glyphsConversionFontDescription.clear();
    // Gives up the device's counted reference; the drawable itself survives if someone else still
    // holds it.
    countedSet(m_drawable, static_cast<IDeviceDrawable*>(nullptr));
}

// ---- set-up

bool_t CairoGraphicsDevice::initialize(IWindow* window, const GraphicsDeviceSettings& settings)
{
    // A second call is refused and keeps the first settings. The refusals further down leave
    // m_initialized at 0, so the caller may try again with other settings.
    if (m_initialized) {
        QOR_LOG_WARNING("This graphics device has been already initialized");
        return 0;
    }
    if (settings.colorFormat != PIXEL_FORMAT_XRGB_32) {
        QOR_LOG_WARNING("Color format:0x%X is not supported on Cairo devices, unable to initialize",
                        static_cast<unsigned int>(settings.colorFormat));
        return 0;
    }
    if (settings.depthBits != 0) {
        QOR_LOG_WARNING("Depth buffer with bits:%d is not supported on Cairo devices, unable to initialize",
                        int(settings.depthBits));
        return 0;
    }
    if (settings.stencilBits != 0) {
        QOR_LOG_WARNING("Stencil buffer with bits:%d is not supported on Cairo devices, unable to initialize",
                        int(settings.stencilBits));
        return 0;
    }
    if (settings.stereo) {
        QOR_LOG_WARNING("Stereo is not supported on Cairo devices, unable to initialize");
        return 0;
    }
    // Vertical synchronisation asks for every frame to be shown: on a screen that can show none the
    // set-up is refused at once rather than run unseen. Without it (a capture) frames need no present.
    const int depth = window != nullptr && settings.verticalSync ? getWindowScreenDepth(window) : 0;
    // Depth 0 stands for "not checked": without a window or without vertical synchronisation the
    // test is skipped, and presentFrame checks the depth again before it draws on the screen.
    if (depth != 0 && depth != PRESENTED_SCREEN_DEPTH) {
        QOR_LOG_WARNING("Screen depth:%d is not %d, unable to present with vertical synchronisation, unable to initialize",
                        depth, PRESENTED_SCREEN_DEPTH);
        return 0;
    }
    m_initialized = 1;
    // The backBuffer setting is read again when drawables and contexts are made and when a frame
    // is presented, so it has to stay the same while drawables exist.
    m_settings = settings;
    return 1;
}

void CairoGraphicsDevice::getCapabilities(HashMap<unsigned int, unsigned int>& capabilities) const
{
    // Keys 1 to 8 supported (7 bitmap text, 8 outline text); 9 and 10 (3D vertex buffers) not.
    static const unsigned int values[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    capabilities.clear();
    // Keys start at 1 and the table at 0: key 8 reads values[7], which is 1, and key 9 reads
    // values[8], which is 0. A new key needs both a table entry and a higher loop limit.
    for (unsigned int key = 1; key <= 10; ++key) capabilities.pushBack(key, values[key - 1], nullptr);
}

// ---- drawables

IDeviceDrawable* CairoGraphicsDevice::createWindowDrawable(IWindow* window)
{
    if (window == nullptr) {
        QOR_LOG_WARNING("window is NULL");
        return nullptr;
    }
    CairoWindowDrawable* drawable = new CairoWindowDrawable();
    // The drawable is given the outermost device object, which can differ from this one when the
    // device is part of a larger object.
    drawable->setDevice(getTopLevelDevice());
    // Counted, so the window stays alive as long as the drawable that reads its size and X
    // handles.
    countedSet(drawable->m_window, window);
    if (m_settings.backBuffer) {
        const Rect<int>& client = window->getClientRect();
        // This surface does not survive the first prepareForRendering: the front surface is still
        // null then, so both are made anew as ARGB32. Making it here reports a failed allocation
        // at creation.
        drawable->m_backSurface = createImageSurface(CAIRO_FORMAT_RGB24, client.width, client.height);
        if (drawable->m_backSurface == nullptr) {
            QOR_LOG_WARNING("Unable to create cairo back buffer");
            // The drawable is counted, so it is given back with release, which also lets go of the
            // window reference taken above.
            drawable->release();
            return nullptr;
        }
    }
    // The first prepareForRendering makes the surfaces at the window's size.
    return drawable;
}

IDeviceDrawable* CairoGraphicsDevice::createOffscreenDrawable(int32_t width, int32_t height, PixelFormatEnum format)
{
    // Formats are matched before anything is allocated, so the refusal in the default case has
    // nothing to undo.
    cairo_format_t cairoFormat;
    switch (format) {
    case PIXEL_FORMAT_ARGB_32: cairoFormat = CAIRO_FORMAT_ARGB32; break;
    case PIXEL_FORMAT_XRGB_32: cairoFormat = CAIRO_FORMAT_RGB24; break;
    case PIXEL_FORMAT_RGB_565_16: cairoFormat = CAIRO_FORMAT_RGB16_565; break;
    default:
        QOR_LOG_WARNING("colorFormat:0x%X is not supported, unable to create new cairo image surface",
                        static_cast<unsigned int>(format));
        return nullptr;
    }
    CairoOffscreenDrawable* drawable = new CairoOffscreenDrawable();
    drawable->setDevice(getTopLevelDevice());
    drawable->setWidth(static_cast<uint32_t>(width));
    drawable->setHeight(static_cast<uint32_t>(height));
    drawable->m_frontSurface = createImageSurface(cairoFormat, width, height);
    if (drawable->m_frontSurface == nullptr) {
        QOR_LOG_WARNING("Unable to create cairo front buffer");
        drawable->release();
        return nullptr;
    }
    if (m_settings.backBuffer) {
        // Both surfaces share format and size, so the copy made when presenting maps pixel to
        // pixel.
        drawable->m_backSurface = createImageSurface(cairoFormat, width, height);
        if (drawable->m_backSurface == nullptr) {
            QOR_LOG_WARNING("Unable to create cairo back buffer");
            drawable->release();
            return nullptr;
        }
    }
    return drawable;
}

bool_t CairoGraphicsDevice::setDrawableForRendering(IDeviceDrawable* drawable)
{
    // The new reference is taken first: setting again the drawable whose last owner is this device
    // must not free it.
    countedSet(m_drawable, drawable);
    return 1;
}

// The contexts on the drawable's surfaces: m_cairo on the render surface, m_cairoPresent (back-buffer
// mode) copying the back surface onto the front one. Whatever is destroyed is nulled at once.
bool_t CairoGraphicsDevice::makeContexts(CairoDrawableSurfaces* surfaces, const char* signature)
{
    // Set to null before anything can fail, so that every early return below leaves no drawing
    // context behind.
    destroyContext(m_cairo);
    if (m_settings.backBuffer) {
        destroyContext(m_cairoPresent);
        m_cairoPresent = checkedContext(qor_lib_cairo_create(surfaces->m_frontSurface));
        if (m_cairoPresent == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "Unable to update cairo context");
            return 0;
        }
        // The source stays set on the context, so each present needs just one paint. The context
        // also keeps a reference to the back surface, so it must be remade whenever that surface
        // is replaced.
        qor_lib_cairo_set_source_surface(m_cairoPresent, surfaces->m_backSurface, 0, 0);
        m_cairo = checkedContext(qor_lib_cairo_create(surfaces->m_backSurface));
    } else {
        m_cairo = checkedContext(qor_lib_cairo_create(surfaces->m_frontSurface));
    }
    if (m_cairo == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "Unable to update cairo context");
        return 0;
    }
    // A new context has no clip. Forgetting the applied scissor makes prepareForRendering compare
    // against a fresh state and apply m_scissor again.
    m_appliedScissor = Rect<int>();
    // Cairo's own default line width is 2.
    qor_lib_cairo_set_line_width(m_cairo, 1.0);
    return 1;
}

bool_t CairoGraphicsDevice::prepareForRendering()
{
    if (m_drawable == nullptr) {
        QOR_LOG_WARNING("Unable to prepare for rendering with NULL drawable");
        return 0;
    }
    // The class GUID picks the path: a window drawable follows the size of its window, while an
    // offscreen one keeps the surfaces it was created with.
    const guid_t& classGUID = m_drawable->getClassGUID();
    if (classGUID == QOR_CAIRO_WINDOW_DRAWABLE_CLASS_GUID) {
        CairoWindowDrawable* drawable = interfaceCast<CairoWindowDrawable*>(m_drawable);
        QOR_ASSERT(drawable != NULL);
        IWindow* window = drawable->m_window;
        // While the user is resizing, the temporary client rect is the current size, so frames
        // drawn during the drag already fit the window.
        const Rect<int> rect = window->isResizing() && window->getWindowReserved() != nullptr
                                   ? window->getWindowReserved()->getTempClientRect()
                                   : window->getClientRect();
        // Only a change of size remakes the surfaces; a move does not. A failed rebuild left no
        // context, which is rebuilt whatever the size.
        if (rect.width != drawable->m_surfaceRect.width || rect.height != drawable->m_surfaceRect.height ||
            m_cairo == nullptr || drawable->m_frontSurface == nullptr) {
            // In the mode without a back buffer m_cairo still refers to this surface; its
            // reference keeps the memory valid until the context is replaced or destroyed.
            destroySurface(drawable->m_frontSurface);
            drawable->m_frontSurface = createImageSurface(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
            if (drawable->m_frontSurface == nullptr) {
                QOR_LOG_WARNING("Unable to create cairo image surface for front buffer");
                // With m_cairo null, beginFrameRendering refuses to start and the next
                // prepareForRendering tries again even if the size has not changed.
                destroyContext(m_cairo);
                destroyContext(m_cairoPresent);
                return 0;
            }
            if (m_settings.backBuffer) {
                // The context on the old back surface goes before that surface, so a failed
                // allocation below leaves m_cairo null and not bound to a surface the drawable has
                // given up.
                destroyContext(m_cairo);
                destroySurface(drawable->m_backSurface);
                drawable->m_backSurface = createImageSurface(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
                if (drawable->m_backSurface == nullptr) {
                    QOR_LOG_WARNING("Unable to create cairo image surface for back buffer");
                    destroyContext(m_cairoPresent);
                    return 0;
                }
            }
            if (!makeContexts(drawable, __PRETTY_FUNCTION__)) return 0;
            refreshPathBuffers(1);
            // Recorded only after everything succeeded. presentFrame uses this size to describe
            // the front surface's memory, so it must match the surface and not whatever size the
            // window has by then.
            drawable->m_surfaceRect = rect;
        }
    } else if (classGUID == QOR_CAIRO_OFFSCREEN_DRAWABLE_CLASS_GUID) {
        CairoOffscreenDrawable* drawable = interfaceCast<CairoOffscreenDrawable*>(m_drawable);
        QOR_ASSERT(drawable != NULL);
        if (drawable->m_frontSurface == nullptr || (m_settings.backBuffer && drawable->m_backSurface == nullptr)) {
            QOR_LOG_WARNING("Unable to update cairo context");
            destroyContext(m_cairo);
            destroyContext(m_cairoPresent);
            return 0;
        }
        // Offscreen contexts are remade on every call, even when nothing changed, so context state
        // such as the clip or the line width does not carry over from the previous preparation.
        if (!makeContexts(drawable, __PRETTY_FUNCTION__)) return 0;
        refreshPathBuffers(0);
    } else {
        QOR_LOG_WARNING("drawable:" QOR_ADDRESS_FORMAT " is not a cairo drawable, unable to update cairo context",
                        qor_logAddress(m_drawable));
        return 0;
    }
    // Skips the work when a kept context already has this scissor, the usual case for a window
    // whose size and scissor stay the same between frames.
    if (m_scissor.x == m_appliedScissor.x && m_scissor.y == m_appliedScissor.y &&
        m_scissor.width == m_appliedScissor.width && m_scissor.height == m_appliedScissor.height)
        return 1;
    // The scissor is in surface pixels. A transform left by earlier drawing would move or scale
    // the rectangle, so the matrix is reset first.
    cairo_matrix_t identity;
    qor_lib_cairo_matrix_init_identity(&identity);
    qor_lib_cairo_set_matrix(m_cairo, &identity);
    // Cairo clips can only shrink: each new one is intersected with the old. Without the reset,
    // going from (0, 0, 100, 100) to (50, 50, 100, 100) would leave only the shared 50x50 corner
    // drawable.
    qor_lib_cairo_reset_clip(m_cairo);
    qor_lib_cairo_rectangle(m_cairo, double(m_scissor.x), double(m_scissor.y), double(m_scissor.width),
                            double(m_scissor.height));
    // Clipping also consumes the path, so the scissor rectangle does not become part of the next
    // shape drawn.
    qor_lib_cairo_clip(m_cairo);
    m_appliedScissor = m_scissor;
    return 1;
}

// After a new m_cairo: every buffer when all were built on the old one (a resize), else only those
// that could not be built yet (made or updated before the first context).
void CairoGraphicsDevice::refreshPathBuffers(bool_t all)
{
    for (auto it = m_pathBuffers.begin(); it != m_pathBuffers.end(); ++it)
        if (all || it->m_second->m_path == nullptr) refreshPathBuffer(it->m_second);
}

// Reads the front surface, so with a back buffer it sees the last presented frame, not drawing
// still in progress. The result is converted into the caller's image, or into a new one that the
// caller then owns; null means failure.
IImage* CairoGraphicsDevice::captureFramebufferToImage(IImage* image)
{
    if (m_drawable == nullptr) {
        QOR_LOG_WARNING("Unable to capture the framebuffer with NULL drawable");
        return nullptr;
    }
    CairoDrawableSurfaces* surfaces = getCairoDrawableSurfaces(m_drawable);
    if (surfaces == nullptr) {
        QOR_LOG_WARNING("drawable:" QOR_ADDRESS_FORMAT " is not a cairo drawable, unable to capture the framebuffer",
                        qor_logAddress(m_drawable));
        return nullptr;
    }
    cairo_surface_t* front = surfaces->m_frontSurface;
    PixelFormatEnum format;
    if (front == nullptr || !capturedPixelFormat(qor_lib_cairo_image_surface_get_format(front), format)) {
        QOR_LOG_WARNING("drawable:" QOR_ADDRESS_FORMAT " has no front surface, unable to capture the framebuffer",
                        qor_logAddress(m_drawable));
        return nullptr;
    }
    // Cairo may hold back drawing; the flush completes it before the pixel memory is read
    // directly.
    qor_lib_cairo_surface_flush(front);
    IImage* bound = qor_createObjectFromAssociatedName<IImage>();
    if (bound == nullptr) {
        QOR_LOG_WARNING("Unable to create image, unable to capture the framebuffer");
        return nullptr;
    }
    const unsigned int width = static_cast<unsigned int>(qor_lib_cairo_image_surface_get_width(front));
    const unsigned int height = static_cast<unsigned int>(qor_lib_cairo_image_surface_get_height(front));
    // A temporary view of the surface's memory, described with the surface's own stride because
    // rows can be padded: in RGB16_565 a row 3 pixels wide holds 6 bytes but takes 8.
    bound->bindFixedSizeData(qor_lib_cairo_image_surface_get_data(front), width, height,
                             static_cast<unsigned int>(qor_lib_cairo_image_surface_get_stride(front)), format,
                             ColorSpaceEnum(0), PixelFormatEnum(-1), 0);
    IImage* target = image;
    if (target == nullptr) {
        target = qor_createObjectFromAssociatedName<IImage>();
        if (target == nullptr) {
            // The temporary image has to be released on this exit too, since nobody else holds it.
            bound->release();
            QOR_LOG_WARNING("Unable to create image, unable to capture the framebuffer");
            return nullptr;
        }
        target->init(width, height, 0, PIXEL_FORMAT_ABGR_32, ColorSpaceEnum(0), PixelFormatEnum(-1), 0);
    }
    bound->convert(0, target, 0, 0);
    // The view is dropped once the pixels are converted, so that it does not outlive the surface
    // memory it points to.
    bound->release();
    return target;
}

// ---- frames

bool_t CairoGraphicsDevice::beginFrameRendering(const ColorRGBA<float>& clearColor, float clearDepth)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("%s", NOT_INITIALIZED);
        return 0;
    }
    if (m_renderingStarted) {
        QOR_LOG_WARNING("This function cannot be called if the rendering already started");
        return 0;
    }
    // Reached when prepareForRendering was not called or failed; painting without a context would
    // dereference null.
    if (m_cairo == nullptr) {
        QOR_LOG_WARNING("No cairo context to render with, prepare for rendering first");
        return 0;
    }
    m_renderingStarted = 1;
    paintColor(clearColor);
    return 1;
}

// Paints the colour under the current clip: only the scissor area is cleared.
void CairoGraphicsDevice::paintColor(const ColorRGBA<float>& color)
{
    // Cairo clamps each channel to the range 0 to 1. The colour also stays the context's source
    // afterwards, so later drawing has to set its own.
    qor_lib_cairo_set_source_rgba(m_cairo, double(color.r), double(color.g), double(color.b), double(color.a));
    qor_lib_cairo_paint(m_cairo);
}

void CairoGraphicsDevice::clearColor(const ColorRGBA<float>& color)
{
    // Valid only between beginFrameRendering and endFrameRendering; outside a frame it logs a
    // warning and paints nothing.
    if (!m_initialized) {
        QOR_LOG_WARNING("%s", NOT_INITIALIZED);
        return;
    }
    if (!m_renderingStarted) {
        QOR_LOG_WARNING("%s", RENDERING_NOT_STARTED);
        return;
    }
    if (m_cairo == nullptr) {
        QOR_LOG_WARNING("No cairo context to render with, prepare for rendering first");
        return;
    }
    paintColor(color);
}

void CairoGraphicsDevice::clearDepth(float depth)
{
    // Each branch only logs: the calling order is checked first, so a misplaced call is reported
    // as such and not as a missing depth buffer.
    if (!m_initialized)
        QOR_LOG_WARNING("%s", NOT_INITIALIZED);
    else if (!m_renderingStarted)
        QOR_LOG_WARNING("%s", RENDERING_NOT_STARTED);
    else
        QOR_LOG_WARNING("Depth buffers are not supported on Cairo device. No action is taken");
}

void CairoGraphicsDevice::endFrameRendering(bool_t present)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("%s", NOT_INITIALIZED);
        return;
    }
    if (!m_renderingStarted) {
        QOR_LOG_WARNING("The rendering didn't started at all, unable to end");
        return;
    }
    if (m_drawable == nullptr) {
        QOR_LOG_WARNING("No drawable to work with");
        return;
    }
    // Without present the frame stays on the render surface. In back-buffer mode the front
    // surface, and so a capture, still shows the previously presented frame.
    if (present) presentFrame();
    // Cleared even when presentFrame gave up with a warning, so one failed present does not block
    // the next beginFrameRendering.
    m_renderingStarted = 0;
}

void CairoGraphicsDevice::presentFrame()
{
    CairoDrawableSurfaces* surfaces = getCairoDrawableSurfaces(m_drawable);
    if (surfaces == nullptr) return;
    // The back surface in back-buffer mode, otherwise the front one, so the flush below applies to
    // whichever surface the frame was drawn on.
    cairo_surface_t* render = surfaces->getRenderSurface(m_settings.backBuffer);
    if (render == nullptr || surfaces->m_frontSurface == nullptr ||
        (m_settings.backBuffer && m_cairoPresent == nullptr)) {
        QOR_LOG_WARNING("drawable:" QOR_ADDRESS_FORMAT " has no surface to present", qor_logAddress(m_drawable));
        return;
    }
    qor_lib_cairo_surface_flush(render);
    if (m_settings.backBuffer) {
        qor_lib_cairo_paint(m_cairoPresent);
        // The copy is itself cairo drawing, so the front surface needs its own flush before X or a
        // capture reads its memory.
        qor_lib_cairo_surface_flush(surfaces->m_frontSurface);
    }
    // For an offscreen drawable presenting ends with the front surface up to date; only windows go
    // on to X.
    if (m_drawable->getClassGUID() != QOR_CAIRO_WINDOW_DRAWABLE_CLASS_GUID) return;
    CairoWindowDrawable* drawable = interfaceCast<CairoWindowDrawable*>(m_drawable);
    const int width = drawable->m_surfaceRect.width;
    const int height = drawable->m_surfaceRect.height;
    // A window can shrink to an empty client area, and X has no use for an image without pixels.
    if (width <= 0 || height <= 0) {
        QOR_LOG_WARNING("Window client area of %dx%d pixels, nothing to present", width, height);
        return;
    }
    IWindow* window = drawable->m_window;
    Display* display = window->getDisplay();
    if (display == nullptr) {
        QOR_LOG_WARNING("Window has no X display, unable to present");
        return;
    }
    const int screen = window->getScreen();
    // XPutImage of the frame on a screen of another depth raises BadMatch, which the default error
    // handler turns into an exit.
    const int depth = getWindowScreenDepth(window);
    if (depth != PRESENTED_SCREEN_DEPTH) {
        QOR_LOG_WARNING("Screen depth:%d is not %d, unable to present", depth, PRESENTED_SCREEN_DEPTH);
        return;
    }
    // The image shows the surface's own pixels: nothing is copied.
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), PRESENTED_SCREEN_DEPTH, ZPixmap, 0,
                                 reinterpret_cast<char*>(qor_lib_cairo_image_surface_get_data(surfaces->m_frontSurface)),
                                 static_cast<unsigned int>(width), static_cast<unsigned int>(height), 32, 0);
    if (image == nullptr) {
        QOR_LOG_WARNING("Unable to create X image, unable to present");
        return;
    }
    const ::Window xWindow = static_cast<::Window>(window->getXWindow());
    // Made and freed within each present, so no X resource is left tied to a window that may go
    // away.
    GC gc = XCreateGC(display, xWindow, 0, nullptr);
    // Xlib copies the pixels into its requests before returning, so the surface may be drawn on
    // again straight away.
    XPutImage(display, xWindow, gc, image, 0, 0, 0, 0, static_cast<unsigned int>(width),
              static_cast<unsigned int>(height));
    XFreeGC(display, gc);
    // The surface keeps its memory.
    image->data = nullptr;
    // XDestroyImage frees the data pointer along with the image structure, which is why it has to
    // be null by now: the pixels belong to cairo.
    XDestroyImage(image);
}

void CairoGraphicsDevice::setViewport(const Rect<int>& rect) { m_viewport = rect; }

// Only stored: the clip of m_cairo follows at the next prepareForRendering, so a change made
// inside a frame does not affect that frame's clip.
void CairoGraphicsDevice::setScissor(const Rect<int>& rect) { m_scissor = rect; }

// ---- unsupported operations

#define QOR_CAIRO_DEFINE_UNSUPPORTED(message, result, name, parameters, qualifiers) \
    result CairoGraphicsDevice::name parameters qualifiers \
    { \
        QOR_LOG_WARNING(message); \
        return unsupportedResult<result>(); \
    }
// The row's message is passed on as the log's format string, so a percent sign in it would be read
// as a conversion.
#define QOR_CAIRO_DEFINE_UNSUPPORTED_OPERATION(...) QOR_CAIRO_UNSUPPORTED_ROW(QOR_CAIRO_DEFINE_UNSUPPORTED, __VA_ARGS__)
#define QOR_CAIRO_DEFINE_UNSUPPORTED_DELETE(X, Interface, kind) \
    QOR_CAIRO_UNSUPPORTED_DELETE_ROW(QOR_CAIRO_DEFINE_UNSUPPORTED, Interface, kind)
// Expands the shared operation list into one method definition per row, each logging its message
// and returning an empty result. The bodies come from the list, so an operation is changed there
// and not here.
QOR_GRAPHICS_RESOURCE_OPERATIONS(QOR_CAIRO_DEFINE_UNSUPPORTED_OPERATION, QOR_CAIRO_DEFINE_UNSUPPORTED_DELETE)
#undef QOR_CAIRO_DEFINE_UNSUPPORTED_DELETE
#undef QOR_CAIRO_DEFINE_UNSUPPORTED_OPERATION
#undef QOR_CAIRO_DEFINE_UNSUPPORTED

// 3D drawing is silently not done.
IDeviceCommandBuffer3D* CairoGraphicsDevice::beginCommandBuffer3D(IDeviceCommandBuffer3D* update,
                                                                  const Draw3DEnvironment& environment)
{
    // The buffer passed in update is neither touched nor returned, so the caller still has to
    // manage it.
    return nullptr;
}

void CairoGraphicsDevice::endCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) {}

// A begin, draw, end and execute sequence written for a 3D device runs through here without effect
// and without a log entry, unlike the unsupported operations above.
void CairoGraphicsDevice::cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* commandBuffer, IDeviceVertexBuffer* vertices,
                                                IDeviceIndexBuffer* indices, uint32_t first, uint32_t count,
                                                const Matrix4x4<float>* transform,
                                                IMaterialGraphicsAttribute* material,
                                                IDeviceUniformBuffer* transformUniformBuffer,
                                                IDeviceStorageBuffer* storage)
{
}

void CairoGraphicsDevice::execCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer) {}

// The cast goes from the outermost object back to the device interface, and gives null if that
// object does not implement it.
IGraphicsDevice* CairoGraphicsDevice::getTopLevelDevice() const { return dynamic_cast<IGraphicsDevice*>(getTLIObject()); }

} // namespace qor
