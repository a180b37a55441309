// The device's frames under the Khronos validation layer (enabled through the environment, as a
// developer would; the device enables no layer itself): no "Validation Error" anywhere from the
// initialisation to the teardown.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "qor_vulkanFontFace.h"

#include "vulkan_glyph_support.h"
#include "vulkan_layer_support.h"

namespace {

class VulkanValidation : public vulkanTest::VulkanDriver {
protected:
    void SetUp() override
    {
        setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 1);
        VulkanDriver::SetUp();
        // A driver fixture that skipped or failed has given its reason; the layer check would add a false one.
        if (IsSkipped() || HasFatalFailure()) return;
        vulkanTest::installFakeFontServices(m_data);
        // The layer is really in the process: a test without it would pass for nothing.
        std::ifstream maps("/proc/self/maps");
        const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        QOR_REQUIRE_ENVIRONMENT(mapped.find("VkLayer_khronos_validation") != std::string::npos,
                                "the Khronos validation layer is not installed");
    }
    void TearDown() override
    {
        m_log += objectTest::logOf([&] {
            m_scene.clear();
            VulkanDriver::TearDown();
        });
        EXPECT_EQ(std::string::npos, m_log.find("Validation Error")) << m_log;
        unsetenv("VK_INSTANCE_LAYERS");
    }

    std::string m_log;
    vulkanTest::VulkanLayerScene m_scene{m_device};
};

} // namespace

TEST_F(VulkanValidation, FramesCapturesAndResizesAreValid)
{
    m_log = m_initializeLog;
    m_log += objectTest::logOf([&] {
        ASSERT_TRUE(m_device->prepareForRendering());
        float data[16] = {};
        qor::IDeviceVertexBuffer* vertices =
            m_device->createDeviceVertexBufferFromSystemData(qor::VertexAttributeInfoMap(), sizeof(data), data);
        ASSERT_NE(nullptr, vertices);
        m_device->updateDeviceVertexBufferSubDataFromSystemData(vertices, 0, 32, data);
        // A layer of nested clips, a stroked rect and a textured rect, its texture uploaded by the frame.
        qor::IDeviceImageTexture2D* deviceTexture = nullptr;
        qor::IImageTexture2D* texture = m_scene.texture(0, 0, 255, deviceTexture);
        qor::IDrawingAttribute* textured = m_scene.paint(qor::ColorRGBA<float>(), texture, deviceTexture);
        qor::IDrawingAttribute* red = m_scene.paint(qor::ColorRGBA<float>(1, 0, 0, 0.5f));
        const qor::Matrix3x3<float> identity;
        qor::IDeviceCommandBuffer2D* layer = m_scene.newLayer();
        m_device->cmdDraw2DSetClipRect(layer, qor::Rect<float>(4, 4, 40, 30), identity);
        m_device->cmdDraw2DSetClipRect(layer, qor::Rect<float>(8, 8, 20, 20), identity);
        m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 30, 30), &identity, nullptr, textured, red);
        m_device->cmdDraw2DRestoreClipRect(layer, qor::Rect<float>(8, 8, 20, 20), identity);
        m_device->cmdDraw2DRestoreClipRect(layer, qor::Rect<float>(4, 4, 40, 30), identity);
        m_device->cmdDraw2DRect(layer, qor::Rect<float>(30, 30, 10, 10), nullptr, nullptr, red, nullptr);
        ASSERT_NE(nullptr, m_scene.draw(layer));
        vertices->release();
        m_window->resize(72, 40);
        for (int turn = 0; turn < 2; ++turn) ASSERT_TRUE(frame(qor::ColorRGBA<float>(1, 0, 0, 1)));
        // A layer recorded before the resize still runs after it: nothing it binds was destroyed.
        ASSERT_TRUE(m_device->prepareForRendering());
        ASSERT_TRUE(m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
        m_device->execCommandBuffer2D(layer);
        m_device->endFrameRendering(1);
        m_window->m_resizing = 1;
        m_window->m_reserved.m_tempClientRect = qor::Rect<int>(0, 0, 40, 30);
        ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 1, 0, 1)));
        m_window->m_resizing = 0;
        ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 0, 1, 1)));

        // A layer of text with a cursor and a selection, its glyph textures uploaded with the frame.
        qor::IDeviceFontFace* face =
            m_device->createDeviceFontFaceFromFontDescription(qor::FontDescription("Sans", 12, 0, 0, 0, 0));
        ASSERT_NE(nullptr, face);
        const qor::HashMap<unsigned int, unsigned int> used = vulkanTest::glyphCodes({'A', ' ', 'b'});
        ASSERT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(face, used));
        qor::IDrawingAttribute* fill = m_scene.paint(qor::ColorRGBA<float>(1, 1, 1, 1));
        qor::IDrawingAttribute* cursor = m_scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1));
        qor::IDrawingAttribute* selection = m_scene.paint(qor::ColorRGBA<float>(0, 0, 1, 1));
        qor::TextPage page;
        page.m_enableCursor = 1;
        page.m_enableSelection = 1;
        qor::IDeviceCommandBuffer2D* textLayer = m_scene.newLayer();
        ASSERT_NE(nullptr, textLayer);
        const char* text = "Ab A";
        qor::DeviceDraw2DTextCommand* command =
            m_device->cmdDraw2DText(textLayer, text, 4, qor::TextIndentationEnum(0), nullptr, &page, nullptr, nullptr,
                                    nullptr, fill, nullptr, cursor, selection);
        m_device->cmdDraw2DTextPrepareResources(textLayer, command, face, used);
        m_device->cmdDraw2DTextBitmapRendering(textLayer, command, qor::Vector2<float>(4, 20),
                                               qor::Rect<float>(0, 0, 40, 30), text, 4, nullptr, text + 1, 1, 1,
                                               nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 8, 14);
        m_device->cmdDraw2DTextInsertSelectionRect(textLayer, command, qor::Rect<float>(4, 8, 10, 14));
        ASSERT_TRUE(m_device->prepareForRendering());
        ASSERT_NE(nullptr, m_scene.draw(textLayer));
        command->release();
        face->release();
    });
}
