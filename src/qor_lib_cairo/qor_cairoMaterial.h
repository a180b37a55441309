// qor::CairoMaterial: the cairo device's material. Its only state is the device texture that an
// image node's fixed texture reference resolves to; the paint itself is made at every fill or
// stroke by CairoGraphicsDevice::setCairoMaterial (qor_cairoMaterial.cpp), which turns the base
// colour stage's input node into a solid colour, a gradient or an image pattern.
#ifndef QOR_LIB_CAIRO_CAIRO_MATERIAL_H
#define QOR_LIB_CAIRO_CAIRO_MATERIAL_H

#include "qor_cairoObjectIdentity.h"
#include "qor_countedReference.h"
#include "qor_graphicsWrappers.h"

typedef struct _cairo_matrix cairo_matrix_t;

namespace qor {

class CairoMaterial : public WDeviceMaterial {
public:
    CairoMaterial();
    ~CairoMaterial() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // Releases the bound texture.
    virtual void clearDeviceResources();

    void init_This();
    void release_This();

    // Counted; null for every material but one whose image node names a fixed texture.
    IDeviceImageTexture2D* m_imageTexture;

private:
    CairoMaterial(const CairoMaterial&) = delete;
    CairoMaterial& operator=(const CairoMaterial&) = delete;
};

// A record's matrix as cairo's: xx, yx, xy, yy, x0, y0 from elements 0, 1, 3, 4, 6 and 7.
void getCairoMatrix(const Matrix3x3<float>& matrix, cairo_matrix_t& out);

// The colour that setCairoMaterial would make the source when the attribute paints a solid colour;
// false (colour untouched) for a gradient, an image or no paint.
bool_t getCairoSolidColor(IDrawingAttribute* attribute, ColorRGBA<float>& color);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoMaterial, "CairoMaterial")

#endif
