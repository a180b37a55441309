// The cairo device's fonts. qor::CairoFontFace is one font at one size and owns the glyphs made for
// it: each glyph's coverage as an 8-bit alpha cairo surface (a qor::CairoImageTexture2D) that bitmap
// text paints as a mask, with its metrics. The FreeType face (from the system module's font
// services) and the cairo FreeType font face over it are shared by every size of a family and
// style and kept by the device. The device's font operations are in qor_cairoFont.cpp.
#ifndef QOR_LIB_CAIRO_CAIRO_FONT_H
#define QOR_LIB_CAIRO_CAIRO_FONT_H

#include "qor_cairoObjectIdentity.h"
#include "qor_graphicsWrappers.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace qor {

class CairoImageTexture2D;

// One glyph; made by the device's glyph conversion, owned and deleted by its face.
class CairoGlyph {
public:
    CairoGlyph() : m_texture(nullptr) {}
    // Releases the texture.
    ~CairoGlyph();

    // Width and height in pixels.
    Vector2<float> m_size;
    // From the pen: x to the bitmap's left edge, y up from the baseline to its top edge.
    Vector2<float> m_bearing;
    Vector2<float> m_advance;
    // Counted; null for a glyph without a bitmap (a space).
    CairoImageTexture2D* m_texture;

private:
    CairoGlyph(const CairoGlyph&) = delete;
    CairoGlyph& operator=(const CairoGlyph&) = delete;
};

class CairoFontFace : public WDeviceFontFace {
public:
    CairoFontFace();
    ~CairoFontFace() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // Deletes the glyphs and returns the face to its new state.
    virtual void clearDeviceResources();

    // The glyph of the code, or null; nothing is made here.
    CairoGlyph* getGlyph(unsigned int charCode) const;

    void init_This();
    void release_This();

    FontDescription m_fontDescription;
    // Shared with every face of the family and style; owned by the device.
    void* m_freeTypeFontFace;
    cairo_font_face_t* m_cairoFontFace;
    // Codes 0 to 255.
    CairoGlyph* m_glyphs[256];
    // Codes from 256.
    HashMap<unsigned int, CairoGlyph*> m_glyphsMap;

private:
    CairoFontFace(const CairoFontFace&) = delete;
    CairoFontFace& operator=(const CairoFontFace&) = delete;
};

// Selects the face's cairo font face on cr at its size in points at 96 dpi; false for a face that is
// not a cairo face with one.
bool_t selectCairoFontFace(cairo_t* cr, IDeviceFontFace* face);

// The key of the device's shared faces: the family and the style flags, not the size.
void getCairoFontFaceKey(const FontDescription& description, String& key);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoFontFace, "CairoFontFace")

#endif
