#include "qor_cairoDevice.h"

#include "qor_api_system.h"
#include "qor_cairoPathBuffer.h"
#include "qor_log.h"

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

namespace {

const char* const DEVICE_RELEASE_SIGNATURE = "void qor::CairoGraphicsDevice::release_This()";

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
    if (m_drawable != nullptr) m_drawable->release();
    m_drawable = nullptr;
}

IGraphicsDevice* CairoGraphicsDevice::getTopLevelDevice() const { return dynamic_cast<IGraphicsDevice*>(getTLIObject()); }

// ---- path buffers

bool_t CairoGraphicsDevice::refreshPathBuffer(CairoPathBuffer* pathBuffer)
{
    if (pathBuffer == nullptr || pathBuffer->m_shape == nullptr) return 0;
    // Without a context there is nothing to build on; the next prepareForRendering rebuilds.
    if (m_cairo == nullptr) return 0;
    qor_lib_cairo_new_path(m_cairo);
    if (!appendShapeToCairoPath(m_cairo, pathBuffer->m_shape, pathBuffer->m_rect, __PRETTY_FUNCTION__)) return 0;
    pathBuffer->clearDeviceResources();
    pathBuffer->m_path = qor_lib_cairo_copy_path(m_cairo);
    // The built path must not join a later clip, fill or stroke.
    qor_lib_cairo_new_path(m_cairo);
    return 1;
}

IDevicePathBuffer* CairoGraphicsDevice::createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    CairoPathBuffer* pathBuffer = new CairoPathBuffer();
    pathBuffer->setDevice(getTopLevelDevice());
    if (!updateDevicePathBufferFromShape2D(pathBuffer, shape, rect)) {
        pathBuffer->release();
        return nullptr;
    }
    m_pathBuffers.pushBack(pathBuffer, pathBuffer, nullptr);
    return pathBuffer;
}

bool_t CairoGraphicsDevice::updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* shape,
                                                              const Rect<float>& rect)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device path buffer");
        return 0;
    }
    if (p_pathBuffer == nullptr) {
        QOR_LOG_WARNING("Device path buffer is NULL. Unable to update");
        return 0;
    }
    if (!ownsResource(p_pathBuffer)) {
        QOR_LOG_WARNING("Device path buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    QOR_ASSERT(p_pathBuffer->findClassGUID(QOR_CAIRO_PATH_BUFFER_CLASS_GUID));
    CairoPathBuffer* pathBuffer = dynamic_cast<CairoPathBuffer*>(p_pathBuffer);
    QOR_ASSERT(pathBuffer != NULL);
    // The rect and shape are kept even before the first context: prepareForRendering builds the
    // path from them, so that a buffer made early is not drawn empty for good.
    pathBuffer->m_rect = rect;
    if (shape != nullptr) shape->addRef();
    if (pathBuffer->m_shape != nullptr) pathBuffer->m_shape->release();
    pathBuffer->m_shape = shape;
    if (m_cairo == nullptr) return 1;
    return refreshPathBuffer(pathBuffer);
}

bool_t CairoGraphicsDevice::deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return 0;
    }
    if (p_pathBuffer == nullptr) {
        QOR_LOG_WARNING("Cairo path buffer is NULL. Unable to delete path buffer data");
        return 0;
    }
    if (!ownsResource(p_pathBuffer)) {
        QOR_LOG_WARNING("Device path buffer has been created by a different graphics device. Unable to delete");
        return 0;
    }
    QOR_ASSERT(p_pathBuffer->findClassGUID(QOR_CAIRO_PATH_BUFFER_CLASS_GUID));
    CairoPathBuffer* pathBuffer = dynamic_cast<CairoPathBuffer*>(p_pathBuffer);
    QOR_ASSERT(pathBuffer != NULL);
    m_pathBuffers.remove(pathBuffer);
    pathBuffer->clearDeviceResources();
    return 1;
}

} // namespace qor
