// qor::CairoImageTexture2D: the cairo device's 2D image texture, a cairo image surface filled by
// converting a framework image straight into the surface memory. Luminance images become alpha-only
// surfaces and every format with alpha a premultiplied ARGB32 surface. The device's texture
// operations (qor_cairoTexture.cpp) build on its update.
#ifndef QOR_LIB_CAIRO_CAIRO_TEXTURE_H
#define QOR_LIB_CAIRO_CAIRO_TEXTURE_H

#include "qor_cairoObjectIdentity.h"
#include "qor_graphicsWrappers.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor {

class CairoImageTexture2D : public WDeviceImageTexture2D {
public:
    CairoImageTexture2D();
    ~CairoImageTexture2D() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // Destroys the surface.
    virtual void clearDeviceResources();

    // Makes a new surface of the size and source format and converts the image into it (premultiplied);
    // a width or height of 0 and a format of -1 are taken from the image. Without an image the surface
    // stays transparent. False, with a WARNING, when the format has no surface format or the surface
    // cannot be made or filled; the texture then has no surface.
    bool_t update(uint32_t width, uint32_t height, PixelFormatEnum format, IImage* image);

    void init_This();
    void release_This();

    // Owned.
    cairo_surface_t* m_surface;
    // Bytes per row of m_surface; 0 without one.
    int32_t m_stride;

private:
    CairoImageTexture2D(const CairoImageTexture2D&) = delete;
    CairoImageTexture2D& operator=(const CairoImageTexture2D&) = delete;
};

// The cairo surface format (a cairo_format_t value) and the pixel format in which the surface
// memory is written for a source pixel format; false for a format without one.
bool_t getCairoTextureFormat(PixelFormatEnum source, int& cairoFormat, PixelFormatEnum& staging);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoImageTexture2D, "CairoImageTexture2D")

#endif
