// The Vulkan device's fonts. qor::VulkanFontFace is one font description at one size with the glyphs
// rasterised for it so far, each a qor::VulkanGlyph with its metrics and a small texture of its own
// (the padded coverage bitmap, stretched over the glyph's quad). The system font face it rasterises
// from is shared by every size of a family and style and kept by the device. The face only stores,
// looks up and frees glyphs; the device's font operations, which make them, are in
// qor_vulkanFontFace.cpp.
#ifndef QOR_LIB_VULKAN_VULKAN_FONT_FACE_H
#define QOR_LIB_VULKAN_VULKAN_FONT_FACE_H

#include "qor_api_system.h"
#include "qor_graphicsWrappers.h"
#include "qor_vulkanObjectIdentity.h"

namespace qor {

class VulkanImageTexture2D;

// One glyph; made by the device, owned and deleted by its face.
class VulkanGlyph {
public:
    VulkanGlyph() : m_width(0), m_height(0), m_bitmapOffset(0, 0), m_advance(0, 0), m_texture(nullptr) {}
    // Releases the texture.
    ~VulkanGlyph();

    // The quad: the outline's size plus one pixel of padding on each side.
    float m_width;
    float m_height;
    // The quad's top-left corner from the pen: x right, y up from the baseline.
    Vector2<float> m_bitmapOffset;
    Vector2<float> m_advance;
    // Counted; null for a glyph without pixels (a space).
    VulkanImageTexture2D* m_texture;

private:
    VulkanGlyph(const VulkanGlyph&) = delete;
    VulkanGlyph& operator=(const VulkanGlyph&) = delete;
};

class VulkanFontFace : public WDeviceFontFace {
public:
    VulkanFontFace();
    ~VulkanFontFace() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()
    static const guid_t& getVulkanClassGUID() { return QOR_VULKAN_FONT_FACE_CLASS_GUID; }

    // Deletes every glyph and returns the face to its new state; the system font face stays with
    // the device.
    virtual void clearDeviceResources();
    // The glyph of the code, or null; nothing is made here.
    virtual VulkanGlyph* getGlyph(unsigned int charCode) const;

    void init_This();
    // Has the device clear the face.
    void release_This();

    FontDescription m_fontDescription;
    // Borrowed from the device's cache.
    FontFace m_systemFontFace;
    // Codes 0 to 255.
    VulkanGlyph* m_glyphs[256];
    // Codes from 256.
    HashMap<unsigned int, VulkanGlyph*> m_glyphMap;

private:
    VulkanFontFace(const VulkanFontFace&) = delete;
    VulkanFontFace& operator=(const VulkanFontFace&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanFontFace, "VulkanFontFace")

#endif
