// qor::CairoGraphicsDevice: the software graphics device. It records 2D command buffers, replays
// them with cairo into image surfaces in main memory and presents each frame in the X11 window.
// Every cairo call goes through the module's function table (qor_cairoFunctions.h). Registered
// under "CairoGraphicsDevice" by the module's start-up.
#ifndef QOR_LIB_CAIRO_CAIRO_DEVICE_H
#define QOR_LIB_CAIRO_CAIRO_DEVICE_H

#include "qor_cairoObjectIdentity.h"
#include "qor_graphicsWrappers.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace qor {

class CairoPathBuffer;

// The FreeType face and the cairo font face of one family and style, shared by every size; both
// owned by the device's font-face map and never null.
struct CairoFontFaceInfo {
    void* m_freeTypeFontFace;
    cairo_font_face_t* m_cairoFontFace;
};

class CairoGraphicsDevice : public WGraphicsDevice {
public:
    CairoGraphicsDevice();
    ~CairoGraphicsDevice() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // ---- path buffers
    bool_t updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* shape,
                                             const Rect<float>& rect) override;
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect) override;
    bool_t deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer) override;
    // Rebuilds the buffer's cached path from its shape and rect on m_cairo; false without a shape or
    // for a shape that is not a path (the old path stays).
    bool_t refreshPathBuffer(CairoPathBuffer* pathBuffer);

    // This device as its resources record it (the top-level object).
    IGraphicsDevice* getTopLevelDevice() const;
    // Whether the resource was made by this device.
    template <class Resource>
    bool_t ownsResource(const Resource* resource) const
    {
        return static_cast<const IObject*>(resource->getDevice(0)) == getTLIObject();
    }

    void init_This();
    void release_This();

    bool_t m_initialized;
    bool_t m_renderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    // The scissor m_cairo is clipped to; all zeros whenever a new m_cairo is made.
    Rect<int> m_appliedScissor;
    // By the font's key text (family and style flags, no size).
    HashMap<String, CairoFontFaceInfo> m_fontFaces;
    // Draws into the render surface: the back surface in back-buffer mode, else the front surface.
    cairo_t* m_cairo;
    // Back-buffer mode: paints the back surface onto the front surface at presentation.
    cairo_t* m_cairoPresent;
    // Counted.
    IDeviceDrawable* m_drawable;
    // Made on demand for text measurement while m_cairo does not exist yet.
    cairo_surface_t* m_measureSurface;
    bool_t m_glyphsConversionStarted;
    FontDescription m_glyphsConversionFontDescription;
    void* m_glyphsConversionFontFace;
    // Every path buffer made and not deleted, in creation order; key and value alike, not counted.
    HashMap<CairoPathBuffer*, CairoPathBuffer*> m_pathBuffers;

private:
    CairoGraphicsDevice(const CairoGraphicsDevice&) = delete;
    CairoGraphicsDevice& operator=(const CairoGraphicsDevice&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoGraphicsDevice, "CairoGraphicsDevice")

#endif
