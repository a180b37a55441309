// Include this header last. A fresh registry for the cairo tests, the cairo module's start on it, and what the tests compare
// with: log capture and the module's function table.
#ifndef QOR_TEST_CAIRO_TEST_SUPPORT_H
#define QOR_TEST_CAIRO_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_cairoDevice.h"
#include "qor_cairoMain.h"
#include "qor_countedReference.h"
#include "qor_valueControls.h"
#include "qor_deviceRecords.h"
#include "qor_graphicsWrappers.h"
#include "qor_stream.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace cairoTest {

// Cairo and the libraries it brings keep caches for the life of the process, which the suppressions
// of lsan.supp cover by library name; a library that the module's deinitialiser unloads can no
// longer be named in a leak report. The tests therefore hold cairo loaded for good.
inline void keepCairoLoaded()
{
    static void* const held = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NODELETE);
    (void)held;
}

// A current registry whose cairo start is the cairo module; every test leaves the module unloaded
// and the default library names in place.
class CairoRegistry : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        keepCairoLoaded();
        m_data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
    }
    void TearDown() override
    {
        m_data->deinitialize();
        qor::cairoDeinitialize();
        qor::cairoSetLibraryNames(nullptr, 0);
        m_data->m_logFile = nullptr;
        m_data->m_logFileOpened = 0;
        // Deletes the registry.
        CurrentRegistry::TearDown();
    }
};

// The cairo module started on a fresh registry, and a small ARGB32 surface with a context on it.
class StartedCairo : public CairoRegistry {
protected:
    void SetUp() override
    {
        CairoRegistry::SetUp();
        ASSERT_TRUE(m_data->libCairoInitialize());
        m_surface = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        m_cr = qor_lib_cairo_create(m_surface);
    }
    void TearDown() override
    {
        if (m_cr != nullptr) qor_lib_cairo_destroy(m_cr);
        if (m_surface != nullptr) qor_lib_cairo_surface_destroy(m_surface);
        CairoRegistry::TearDown();
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// The messages of captured log lines, each without its level, ids, time and signature.
inline std::string messages(const std::string& log)
{
    std::string lines;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        const size_t colon = line.find("): ");
        lines += (colon == std::string::npos ? line : line.substr(colon + 3)) + "\n";
        start = end + 1;
    }
    return lines;
}

// The pixels of an RGB24 or ARGB32 surface, row after row, as ABGR_32 captures read them
// (0xAABBGGRR in memory order), with alpha taken as opaque.
inline std::vector<uint32_t> surfacePixels(cairo_surface_t* surface)
{
    qor_lib_cairo_surface_flush(surface);
    std::vector<uint32_t> pixels;
    const int width = qor_lib_cairo_image_surface_get_width(surface);
    for (int y = 0; y < qor_lib_cairo_image_surface_get_height(surface); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(qor_lib_cairo_image_surface_get_data(surface) +
                                                                y * qor_lib_cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000 | (row[x] & 0xFF) << 16 | (row[x] & 0xFF00) | (row[x] >> 16 & 0xFF));
    }
    return pixels;
}

// One element of a cairo path: its type and its points.
struct PathElement {
    cairo_path_data_type_t m_type;
    std::vector<std::pair<double, double>> m_points;
};

// The elements of a path as cairo_copy_path hands them out.
inline std::vector<PathElement> pathElements(const cairo_path_t* path)
{
    std::vector<PathElement> elements;
    for (int index = 0; path != nullptr && index < path->num_data; index += path->data[index].header.length) {
        const cairo_path_data_t& header = path->data[index];
        PathElement element{header.header.type, {}};
        for (int point = 1; point < header.header.length; ++point)
            element.m_points.emplace_back(path->data[index + point].point.x, path->data[index + point].point.y);
        elements.push_back(element);
    }
    return elements;
}

// The current path of cr, which stays as it is.
inline std::vector<PathElement> currentPath(cairo_t* cr)
{
    cairo_path_t* path = qor_lib_cairo_copy_path(cr);
    std::vector<PathElement> elements = pathElements(path);
    qor_lib_cairo_path_destroy(path);
    return elements;
}

// A drawing attribute with nothing but what the device reads: its device material and uniforms and
// its slot arrays (the graphics module's own attribute is not needed for that).
class StubDrawingAttribute : public qor::Object, public virtual qor::IDrawingAttribute {
public:
    QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IMATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IDRAWING_ATTRIBUTE_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class TestDrawingAttribute : public StubDrawingAttribute {
public:
    qor::IDeviceMaterial* getDeviceMaterial(bool_t addRef) const override { return m_deviceMaterial.get(addRef); }
    qor::IDeviceUniformBuffer* getDeviceMaterialUniforms(bool_t addRef) const override
    {
        return m_deviceUniforms.get(addRef);
    }
    const qor::Array<qor::IDeviceTexture*>& getDeviceTextureSlots() const override { return m_textures; }
    const qor::Array<unsigned int>& getSubImageIDSlots() const override { return m_subImageIDs; }
    const qor::Array<qor::Rect<float> >& getSrcRectSlots() const override { return m_srcRects; }

    qor::CountedReference<qor::IDeviceMaterial> m_deviceMaterial;
    qor::CountedReference<qor::IDeviceUniformBuffer> m_deviceUniforms;
    // Not counted: the test keeps the textures alive.
    qor::Array<qor::IDeviceTexture*> m_textures;
    qor::Array<unsigned int> m_subImageIDs;
    qor::Array<qor::Rect<float> > m_srcRects;
};

// An initialized cairo device made by its registered name, with helpers for frames and pixels.
class CairoDeviceFixture : public StartedCairo {
protected:
    void SetUp() override
    {
        StartedCairo::SetUp();
        m_device = makeDevice(0);
        ASSERT_NE(nullptr, m_device);
    }
    void TearDown() override
    {
        // The device holds its drawable counted and the drawable its device.
        if (m_device != nullptr) {
            m_device->setDrawableForRendering(nullptr);
            m_device->release();
        }
        StartedCairo::TearDown();
    }

    static qor::CairoGraphicsDevice* makeDevice(bool_t backBuffer)
    {
        qor::IObject* object = qor_createObjectFromName("CairoGraphicsDevice");
        qor::CairoGraphicsDevice* device = dynamic_cast<qor::CairoGraphicsDevice*>(object);
        if (device == nullptr) return nullptr;
        qor::GraphicsDeviceSettings settings;
        settings.depthBits = 0;
        settings.stencilBits = 0;
        settings.backBuffer = backBuffer;
        EXPECT_TRUE(device->initialize(nullptr, settings));
        return device;
    }

    // A new off-screen drawable set for rendering (the device holds the only reference).
    qor::IDeviceDrawable* useOffscreen(int width, int height, qor::PixelFormatEnum format = qor::PIXEL_FORMAT_XRGB_32)
    {
        qor::IDeviceDrawable* drawable = m_device->createOffscreenDrawable(width, height, format);
        if (drawable == nullptr) return nullptr;
        m_device->setDrawableForRendering(drawable);
        drawable->release();
        return drawable;
    }

    // One frame: prepare, clear, the replay of the buffer when given, end with presentation.
    void frame(const qor::ColorRGBA<float>& clear, qor::IDeviceCommandBuffer2D* buffer = nullptr)
    {
        ASSERT_TRUE(m_device->prepareForRendering());
        ASSERT_TRUE(m_device->beginFrameRendering(clear, 1.0f));
        if (buffer != nullptr) m_device->execCommandBuffer2D(buffer);
        m_device->endFrameRendering(1);
    }

    // A material whose base colour stage takes the node (the material keeps a reference); enabled
    // unless told otherwise.
    static qor::IMaterial* material(qor::IMaterialNode* node, bool_t enabled = 1)
    {
        qor::IMaterial* made = qor_createObject<qor::IMaterial>();
        qor::IBaseColorMaterialStage* stage = made->getMutableBaseColorStage(0);
        stage->setEnabled(enabled);
        stage->getMutableInput().refObject(node, guid_t{});
        return made;
    }
    static qor::IColorRGBAMaterialNode* colorNode(const qor::ColorRGBA<float>& color,
                                                  uint32_t uniformID = qor::VALUE_CONTROL_UNBOUND)
    {
        qor::IColorRGBAMaterialNode* node = qor_createObject<qor::IColorRGBAMaterialNode>();
        node->setValue(qor::UniformControl<qor::ColorRGBA<float> >(color, uniformID));
        return node;
    }
    // An attribute painting the material's base colour through this device (the caller releases it).
    TestDrawingAttribute* attribute(qor::IMaterial* systemMaterial)
    {
        TestDrawingAttribute* made = new TestDrawingAttribute();
        if (systemMaterial != nullptr) {
            qor::IDeviceMaterial* deviceMaterial = m_device->createDeviceMaterialFromSystemResource(systemMaterial, nullptr);
            made->m_deviceMaterial.set(deviceMaterial);
            if (deviceMaterial != nullptr) deviceMaterial->release();
        }
        return made;
    }
    TestDrawingAttribute* colorAttribute(const qor::ColorRGBA<float>& color, bool_t enabled = 1)
    {
        qor::IColorRGBAMaterialNode* node = colorNode(color);
        qor::IMaterial* systemMaterial = material(node, enabled);
        TestDrawingAttribute* made = attribute(systemMaterial);
        systemMaterial->release();
        node->release();
        return made;
    }

    // A new cairo command buffer of the device (the caller releases it).
    qor::IDeviceCommandBuffer2D* commandBuffer()
    {
        return m_device->beginCommandBuffer2D(nullptr, qor::Draw2DEnvironment());
    }

    // The front surface captured as ABGR_32 (bytes A, B, G, R); the caller releases it.
    qor::IImage* capture() { return m_device->captureFramebufferToImage(nullptr); }

    qor::CairoGraphicsDevice* m_device = nullptr;
};

// The four bytes of an ABGR_32 pixel as 0xAABBGGRR read in memory order.
inline uint32_t abgrPixel(qor::IImage* image, unsigned int x, unsigned int y)
{
    const unsigned char* row = static_cast<const unsigned char*>(image->getData()) + size_t(y) * image->getPitch();
    const unsigned char* pixel = row + 4 * size_t(x);
    return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | pixel[3];
}

} // namespace cairoTest

#endif
