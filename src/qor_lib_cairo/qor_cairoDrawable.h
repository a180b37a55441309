// The cairo device's drawables: qor::CairoWindowDrawable presents into an X11 window,
// qor::CairoOffscreenDrawable renders into memory only. Each holds a front image surface (the one
// presented or captured) and, in back-buffer mode, a back surface that frames are drawn into.
#ifndef QOR_LIB_CAIRO_CAIRO_DRAWABLE_H
#define QOR_LIB_CAIRO_CAIRO_DRAWABLE_H

#include "qor_cairoObjectIdentity.h"
#include "qor_countedReference.h"
#include "qor_graphicsWrappers.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor {

// The surfaces of a cairo drawable; both owned, either may be null.
class CairoDrawableSurfaces {
public:
    CairoDrawableSurfaces() : m_frontSurface(nullptr), m_backSurface(nullptr) {}
    virtual ~CairoDrawableSurfaces() {}

    void destroySurfaces();
    // The surface frames are drawn into: the back one in back-buffer mode.
    cairo_surface_t* getRenderSurface(bool_t backBuffer) const { return backBuffer ? m_backSurface : m_frontSurface; }

    cairo_surface_t* m_frontSurface;
    cairo_surface_t* m_backSurface;
};

class CairoWindowDrawable : public WDeviceWindowDrawable, public CairoDrawableSurfaces {
public:
    CairoWindowDrawable();
    ~CairoWindowDrawable() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    void init_This();
    void release_This();

    // Counted.
    IWindow* m_window;
    // The client rect the surfaces were last made for; all zeros before the first.
    Rect<int> m_surfaceRect;

private:
    CairoWindowDrawable(const CairoWindowDrawable&) = delete;
    CairoWindowDrawable& operator=(const CairoWindowDrawable&) = delete;
};

class CairoOffscreenDrawable : public WDeviceOffscreenDrawable, public CairoDrawableSurfaces {
public:
    CairoOffscreenDrawable();
    ~CairoOffscreenDrawable() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    void init_This();
    void release_This();

private:
    CairoOffscreenDrawable(const CairoOffscreenDrawable&) = delete;
    CairoOffscreenDrawable& operator=(const CairoOffscreenDrawable&) = delete;
};

// The surfaces of a drawable recognised as the cairo device's by its class GUID, else null.
CairoDrawableSurfaces* getCairoDrawableSurfaces(IDeviceDrawable* drawable);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoWindowDrawable, "CairoWindowDrawable")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoOffscreenDrawable, "CairoOffscreenDrawable")

#endif
