/*
 * Manages the lifetime of the cairo drawables: construction nulls the surface pointers, and the
 * destructors run release_This, which destroys whatever surfaces were set in between. A lookup
 * gives callers the surfaces behind a plain device drawable.
 */
#include "qor_cairoDrawable.h"

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

void CairoDrawableSurfaces::destroySurfaces()
{
    // Both pointers are nulled after the destroy calls, so a second call, as when release_This
    // runs before the destructor, finds nothing to destroy.
    if (m_frontSurface != nullptr) qor_lib_cairo_surface_destroy(m_frontSurface);
    if (m_backSurface != nullptr) qor_lib_cairo_surface_destroy(m_backSurface);
    m_frontSurface = nullptr;
    m_backSurface = nullptr;
}

CairoWindowDrawable::CairoWindowDrawable() : m_window(nullptr)
{
    initObjectInterface();
    CairoWindowDrawable::init_This();
}

CairoWindowDrawable::~CairoWindowDrawable() { CairoWindowDrawable::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoWindowDrawable, WDeviceWindowDrawable, QOR_CAIRO_WINDOW_DRAWABLE_CLASS_GUID)

void CairoWindowDrawable::init_This()
{
    // Overwrites without releasing, so this suits only a drawable that holds no surfaces or
    // window.
    m_frontSurface = nullptr;
    m_backSurface = nullptr;
    m_window = nullptr;
    m_surfaceRect = Rect<int>();
}

void CairoWindowDrawable::release_This()
{
    destroySurfaces();
    countedSet(m_window, static_cast<IWindow*>(nullptr));
}

CairoOffscreenDrawable::CairoOffscreenDrawable()
{
    initObjectInterface();
    CairoOffscreenDrawable::init_This();
}

CairoOffscreenDrawable::~CairoOffscreenDrawable() { CairoOffscreenDrawable::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoOffscreenDrawable, WDeviceOffscreenDrawable,
                                 QOR_CAIRO_OFFSCREEN_DRAWABLE_CLASS_GUID)

void CairoOffscreenDrawable::init_This()
{
    m_frontSurface = nullptr;
    m_backSurface = nullptr;
}

void CairoOffscreenDrawable::release_This() { destroySurfaces(); }

CairoDrawableSurfaces* getCairoDrawableSurfaces(IDeviceDrawable* drawable)
{
    if (drawable == nullptr) return nullptr;
    const guid_t& classGUID = drawable->getClassGUID();
    // The GUID must match exactly. The cast names the concrete class because the surfaces are a
    // separate base of it, not of IDeviceDrawable.
    if (classGUID == QOR_CAIRO_WINDOW_DRAWABLE_CLASS_GUID) return dynamic_cast<CairoWindowDrawable*>(drawable);
    if (classGUID == QOR_CAIRO_OFFSCREEN_DRAWABLE_CLASS_GUID) return dynamic_cast<CairoOffscreenDrawable*>(drawable);
    return nullptr;
}

} // namespace qor
