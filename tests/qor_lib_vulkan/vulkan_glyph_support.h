// Include this header last. Fake font services in the system function table for the device's fonts:
// system faces by family (the family "Missing" cannot be opened), the sizes they were given, and
// glyphs of a fixed shape: every code a 4 x 6 block of full coverage padded to 6 x 8, advancing by 5
// (0x20AC by 9); a space has no pixels, 0xFFFF cannot be rasterised.
#ifndef QOR_TEST_VULKAN_GLYPH_SUPPORT_H
#define QOR_TEST_VULKAN_GLYPH_SUPPORT_H

#include "qor_api_image.h"
#include "qor_api_system.h"
#include "qor_applicationData.h"
#include "qor_systemObjects.h"
#include "qor_vulkanFontFace.h"

#include <memory>
#include <string>
#include <vector>

#include "vulkan_driver_support.h"
#include "vulkan_layer_support.h"

namespace vulkanTest {

struct FakeSystemFace {
    std::string m_family;
    float m_pixelSize = 0;
    float m_charSize = 0;
    bool m_deleted = false;
};

struct FakeFontServices {
    std::vector<std::unique_ptr<FakeSystemFace> > m_faces;
    std::vector<unsigned int> m_converted;
};

inline FakeFontServices& fakeFonts()
{
    static FakeFontServices services;
    return services;
}

inline void* fakeCreateFontFace(const qor::FontDescription& description)
{
    if (std::string(description.m_family.m_data) == "Missing") return nullptr;
    fakeFonts().m_faces.emplace_back(new FakeSystemFace());
    fakeFonts().m_faces.back()->m_family = description.m_family.m_data;
    return fakeFonts().m_faces.back().get();
}

inline bool_t fakeDeleteFontFace(qor::FontFace face)
{
    static_cast<FakeSystemFace*>(face)->m_deleted = true;
    return 1;
}

inline bool_t fakeSetFontSize(qor::FontFace face, float size)
{
    static_cast<FakeSystemFace*>(face)->m_pixelSize = size;
    return 1;
}

inline bool_t fakeSetCharSize(qor::FontFace face, float size)
{
    if (face == nullptr) return 0;
    static_cast<FakeSystemFace*>(face)->m_charSize = size;
    return 1;
}

inline bool_t fakeGetFontSizeMetrics(qor::FontFace face, qor::FontSizeMetrics& metrics)
{
    const float size = static_cast<FakeSystemFace*>(face)->m_pixelSize;
    metrics.m_ascender = size * 0.75f;
    metrics.m_descender = -size * 0.25f;
    metrics.m_height = size;
    metrics.m_maxAdvance = size / 2;
    return 1;
}

const unsigned int FAKE_UNLOADABLE_CODE = 0xFFFF;

inline qor::GlyphBitmapInfo* fakeConvertGlyph(qor::FontFace, uint32_t charCode, uint32_t margin)
{
    fakeFonts().m_converted.push_back(charCode);
    if (charCode == FAKE_UNLOADABLE_CODE) return nullptr;
    qor::GlyphBitmapInfo* info = new qor::GlyphBitmapInfo();
    info->m_advance = qor::Vector2<float>(charCode == 0x20AC ? 9.0f : 5.0f, 0);
    if (charCode == ' ') return info;
    info->m_size[0] = 4.0f + 2 * margin;
    info->m_size[1] = 6.0f + 2 * margin;
    info->m_offset = qor::Vector2<float>(0.0f - margin, 6.0f + margin);
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(4 + 2 * margin, 6 + 2 * margin, 0, qor::PIXEL_FORMAT_LUMINANCE_8, qor::ColorSpaceEnum(0),
                qor::PIXEL_FORMAT_NONE, 0);
    unsigned char* pixels = static_cast<unsigned char*>(image->getData());
    for (unsigned int y = 0; y < image->getHeight(); ++y)
        for (unsigned int x = 0; x < image->getWidth(); ++x)
            pixels[y * image->getPitch() + x] =
                x >= margin && y >= margin && x < 4 + margin && y < 6 + margin ? 255 : 0;
    info->m_image = image;
    return info;
}

template <typename Function>
void setSystemEntry(qor::ApplicationData* data, qor::SystemFunctionEnum entry, Function* function)
{
    data->m_system->m_lock.writeLock();
    data->m_system->m_entries[entry] = qor::toModuleFunctionEntry(function);
    data->m_system->m_lock.unlock();
}

// The fake font services in the registry's system table, with nothing rasterised yet.
inline void installFakeFontServices(qor::ApplicationData* data)
{
    fakeFonts().m_faces.clear();
    fakeFonts().m_converted.clear();
    setSystemEntry(data, qor::SYSTEM_FUNCTION_CREATE_FONT_FACE_FROM_DESCRIPTION, &fakeCreateFontFace);
    setSystemEntry(data, qor::SYSTEM_FUNCTION_DELETE_FONT_FACE, &fakeDeleteFontFace);
    setSystemEntry(data, qor::SYSTEM_FUNCTION_SET_FONT_SIZE, &fakeSetFontSize);
    setSystemEntry(data, qor::SYSTEM_FUNCTION_SET_CHAR_SIZE, &fakeSetCharSize);
    setSystemEntry(data, qor::SYSTEM_FUNCTION_GET_FONT_SIZE_METRICS, &fakeGetFontSizeMetrics);
    setSystemEntry(data, qor::SYSTEM_FUNCTION_CONVERT_GLYPH_TO_BITMAP, &fakeConvertGlyph);
}

// The used-glyph table of the codes: each code under itself.
inline qor::HashMap<unsigned int, unsigned int> glyphCodes(const std::vector<unsigned int>& list)
{
    qor::HashMap<unsigned int, unsigned int> map;
    for (unsigned int code : list) map.pushBack(code, code, nullptr);
    return map;
}

// The driver fixture with the fake font services in the system table and a scene for paints.
class VulkanFonts : public VulkanDriver {
protected:
    void SetUp() override
    {
        VulkanDriver::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        installFakeFontServices(m_data);
    }
    void TearDown() override
    {
        m_scene.clear();
        VulkanDriver::TearDown();
    }

    // A face of the family and size made by the device (released by the caller).
    qor::VulkanFontFace* face(const char* family, float size, unsigned char bold = 0)
    {
        return dynamic_cast<qor::VulkanFontFace*>(
            m_device->createDeviceFontFaceFromFontDescription(qor::FontDescription(family, size, bold, 0, 0, 0)));
    }

    // A paint of one colour, released with the scene.
    qor::IDrawingAttribute* paint(const qor::ColorRGBA<float>& color) { return m_scene.paint(color); }

    static qor::HashMap<unsigned int, unsigned int> codes(const std::vector<unsigned int>& list)
    {
        return glyphCodes(list);
    }

    VulkanLayerScene m_scene{m_device};
};

} // namespace vulkanTest

#endif
