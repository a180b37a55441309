// qor::CairoPathBuffer: the cairo device's path buffer. It keeps the 2D shape and the rect it was
// given and the cairo path built from them, which the replay appends before filling or stroking.
// The device builds the path (refreshPathBuffer) with appendShapeToCairoPath, which turns the
// commands of a qor::Path2D<float> into cairo path operations, SVG elliptical arcs included.
#ifndef QOR_LIB_CAIRO_CAIRO_PATH_BUFFER_H
#define QOR_LIB_CAIRO_CAIRO_PATH_BUFFER_H

#include "qor_cairoObjectIdentity.h"
#include "qor_graphicsWrappers.h"
#include "qor_shape2D.h"

typedef struct _cairo cairo_t;
typedef struct cairo_path cairo_path_t;

namespace qor {

class CairoPathBuffer : public WDevicePathBuffer {
public:
    CairoPathBuffer();
    ~CairoPathBuffer() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // Destroys the built path; the shape and the rect stay.
    virtual void clearDeviceResources();

    void init_This();
    void release_This();

    // The rect the shape's anchored points are solved against.
    Rect<float> m_rect;
    // Counted (the shape's own count).
    Shape2D<float>* m_shape;
    // Owned; as cairo_copy_path made it.
    cairo_path_t* m_path;

private:
    CairoPathBuffer(const CairoPathBuffer&) = delete;
    CairoPathBuffer& operator=(const CairoPathBuffer&) = delete;
};

// Appends the shape's commands to the current path of cr, each point solved against rect (a relative
// point against the current point). Only a path (shape id 6) is built: any other shape gives false
// with nothing appended. Null entries, objects that are no path command and points that are not
// finite are skipped with a WARNING under signature; unknown command classes and commands of the
// double instance (which share the class GUIDs) are skipped silently.
bool_t appendShapeToCairoPath(cairo_t* cr, Shape2D<float>* shape, const Rect<float>& rect, const char* signature);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoPathBuffer, "CairoPathBuffer")

#endif
