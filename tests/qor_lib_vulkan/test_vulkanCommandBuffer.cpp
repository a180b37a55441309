// 2D layers on the real driver: what recording appends and refuses, and frames drawn from layers
// (nested stencil clips, a stroked rect, a texture uploaded for the next frame) read back pixel by
// pixel.
#include "qor_api_variableValue.h"
#include "qor_vulkanBuffer.h"
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanDrawCommands.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanMaterial.h"

#include <cstdio>
#include <string>

#include "vulkan_driver_support.h"
#include "vulkan_layer_support.h"

using vulkanTest::VulkanDriver;

namespace {

const std::string RECT = "virtual void qor::VulkanGraphicsDevice::cmdDraw2DRect(qor::IDeviceCommandBuffer2D*, const "
                         "qor::Rect<float>&, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, "
                         "qor::IDrawingAttribute*, qor::IDrawingAttribute*): ";
const std::string PATH = "virtual void qor::VulkanGraphicsDevice::cmdDraw2DPathBuffer(qor::IDeviceCommandBuffer2D*, "
                         "qor::IDevicePathBuffer*, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, "
                         "qor::IDrawingAttribute*, qor::IDrawingAttribute*): ";
const std::string END = "virtual void qor::VulkanGraphicsDevice::endCommandBuffer2D(qor::IDeviceCommandBuffer2D*): ";
const std::string EXEC = "virtual void qor::VulkanGraphicsDevice::execCommandBuffer2D(qor::IDeviceCommandBuffer2D*): ";

std::string withPointer(const char* format, const void* pointer)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, pointer);
    return text;
}

std::string rects(qor::IDeviceCommandBuffer2D* layer)
{
    std::string text;
    const auto& commands = layer->getDrawCommands();
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        auto* rect = dynamic_cast<qor::VulkanDraw2DRectCommand*>(*it);
        if (rect == nullptr) continue;
        char item[96];
        std::snprintf(item, sizeof(item), "(%g, %g, %g, %g)%s ", rect->m_rect.x, rect->m_rect.y, rect->m_rect.width,
                      rect->m_rect.height, rect->m_hasTransformMatrix ? "T" : "");
        text += item;
    }
    return text;
}

} // namespace

TEST_F(VulkanDriver, LayersRecordCountedCommandsAndRefuseWhatTheyCannotDraw)
{
    vulkanTest::VulkanLayerScene scene(m_device);
    ASSERT_TRUE(m_device->prepareForRendering());
    qor::IDrawingAttribute* fill = scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1));
    qor::IDrawingAttribute* stroke = scene.paint(qor::ColorRGBA<float>(0, 1, 0, 1));
    auto* layer = dynamic_cast<qor::VulkanCommandBuffer2D*>(scene.newLayer());
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->m_environmentUniformBuffer);
    EXPECT_STREQ("environment", layer->m_environmentUniformBuffer->getName().m_data);
    EXPECT_NE(nullptr, layer->m_deviceEnvironmentUniformBuffer);
    // The projection puts (0, 0) at the top left and the viewport's far corner at (1, 1).
    auto* projection = dynamic_cast<qor::IVariableValue<qor::Matrix4x4<float> >*>(
        layer->m_environmentUniformBuffer->getUniformValue(0));
    ASSERT_NE(nullptr, projection);
    const qor::Vector4<float> corner = projection->getValue() * qor::Vector4<float>(WIDTH, HEIGHT, 0, 1);
    const qor::Vector4<float> origin = projection->getValue() * qor::Vector4<float>(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(1.0f, corner.x);
    EXPECT_FLOAT_EQ(1.0f, corner.y);
    EXPECT_FLOAT_EQ(-1.0f, origin.x);
    EXPECT_FLOAT_EQ(-1.0f, origin.y);
    EXPECT_EQ(m_device->m_commandPool, layer->m_commandPool);
    // Begun again, the layer comes back as it is; another class of buffer is refused.
    EXPECT_EQ(static_cast<qor::IDeviceCommandBuffer2D*>(layer), m_device->beginCommandBuffer2D(layer, qor::Draw2DEnvironment()));
    qor::IDeviceCommandBuffer2D* foreign = scene.own(qor_createObject<qor::IDeviceCommandBuffer2D>());
    EXPECT_NE(std::string::npos,
              objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->beginCommandBuffer2D(foreign, qor::Draw2DEnvironment())); })
                  .find(withPointer("The argument update:0x%p is not a Vulkan command buffer 2D\n", foreign)));

    // Fill, then the four stroke edges inside the rect; a transform raises the flag.
    const qor::Matrix3x3<float> moved;
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(10, 20, 100, 50), &moved, nullptr, fill, stroke);
    EXPECT_EQ("(10, 20, 100, 50)T (10, 21, 1, 48)T (109, 21, 1, 48)T (10, 20, 100, 1)T (10, 69, 100, 1)T ", rects(layer));
    EXPECT_EQ(5u, layer->m_descriptorSetsCount);
    // No paint appends nothing; a paint without a device material takes a set slot all the same.
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 4, 4), nullptr, nullptr, nullptr, nullptr);
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 4, 4), nullptr, nullptr,
                            scene.own(qor_createObject<qor::IDrawingAttribute>()), nullptr);
    m_device->cmdDraw2DSetClipRect(layer, qor::Rect<float>(0, 0, 8, 8), moved);
    m_device->cmdDraw2DRestoreClipRect(layer, qor::Rect<float>(0, 0, 8, 8), moved);
    EXPECT_EQ(8u, layer->m_descriptorSetsCount);
    // A framed rect of nine pieces, each a rect of its own.
    m_device->cmdDraw2DFramedRect(layer, qor::Rect<float>(0, 0, 40, 40), 0, qor::Rect<float>(0, 0, 30, 30),
                                  qor::Rect<float>(0, 0, 30, 30), qor::Rect<float>(0, 0, 30, 30),
                                  qor::Rect<float>(10, 10, 10, 10), qor::Rect<float>(5, 5, 20, 20), moved, fill, stroke);
    EXPECT_EQ(17u, layer->m_descriptorSetsCount);
    // Path buffers are kept but take no set; one of another device is refused.
    qor::IDevicePathBuffer* path = scene.own(m_device->createDevicePathBufferFromShape2D(nullptr, qor::Rect<float>()));
    m_device->cmdDraw2DPathBuffer(layer, path, nullptr, nullptr, fill, nullptr);
    EXPECT_EQ(17u, layer->m_descriptorSetsCount);
    EXPECT_EQ(18u, layer->getDrawCommands().getSize());
    qor::VulkanPathBuffer* stray = scene.own(new qor::VulkanPathBuffer());
    EXPECT_EQ(PATH + "Path buffer is NULL\n" + PATH + "Device path buffer has been created by a different graphics device\n" +
                  RECT + "The argument commandBuffer is NULL\n" + RECT +
                  withPointer("The argument commandBuffer:0x%p is not a Vulkan command buffer 2D\n", foreign),
              objectTest::logOf([&] {
                  m_device->cmdDraw2DPathBuffer(layer, nullptr, nullptr, nullptr, fill, nullptr);
                  m_device->cmdDraw2DPathBuffer(layer, stray, nullptr, nullptr, fill, nullptr);
                  m_device->cmdDraw2DRect(nullptr, qor::Rect<float>(), nullptr, nullptr, fill, nullptr);
                  m_device->cmdDraw2DRect(foreign, qor::Rect<float>(), nullptr, nullptr, fill, nullptr);
              }));
    EXPECT_EQ(18u, layer->getDrawCommands().getSize());

    // A command of no kind this device draws is reported by both passes and skipped.
    qor::DeviceDraw2DCommand* unknown = new qor::DeviceDraw2DCommand();
    layer->getMutableDrawCommands().pushBack(unknown);
    const std::string log = objectTest::logOf([&] { m_device->endCommandBuffer2D(layer); });
    EXPECT_NE(std::string::npos, log.find(withPointer("Vulkan draw 2D command:0x%p has class name:", unknown))) << log;
    EXPECT_NE(std::string::npos, log.find(withPointer("Vulkan draw 2D command:0x%p has ID:0x0 that is not supported", unknown)))
        << log;
    ASSERT_NE(nullptr, layer->m_commandBuffer);
    ASSERT_NE(nullptr, layer->m_rectsVertexBuffer);
    // One quad per clip and painted rect: 5 + 2 + 9; the unpainted rect has a set slot but no set.
    EXPECT_EQ(16u * 4 * 28, layer->m_rectsVertexBuffer->m_vkSize);
    EXPECT_EQ(nullptr, layer->m_descriptorSets[5]);
    EXPECT_NE(nullptr, layer->m_descriptorSets[6]);

    // During a frame nothing is recorded; the layer is executed only inside one.
    EXPECT_EQ(EXEC + "Unable to draw if the frame rendering hasn't been started before\n",
              objectTest::logOf([&] { m_device->execCommandBuffer2D(layer); }));
    ASSERT_TRUE(m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    EXPECT_EQ(RECT + "This operation cannot be performed during the rendering\n",
              objectTest::logOf([&] { m_device->cmdDraw2DRect(layer, qor::Rect<float>(), nullptr, nullptr, fill, nullptr); }));
    m_device->execCommandBuffer2D(layer);
    m_device->endFrameRendering(1);

    // Begun again with itself and recorded further, the layer is recorded anew as a whole.
    ASSERT_EQ(static_cast<qor::IDeviceCommandBuffer2D*>(layer), m_device->beginCommandBuffer2D(layer, qor::Draw2DEnvironment()));
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(1, 1, 2, 2), nullptr, nullptr, fill, nullptr);
    m_device->endCommandBuffer2D(layer);
    ASSERT_NE(nullptr, layer->m_rectsVertexBuffer);
    EXPECT_EQ(17u * 4 * 28, layer->m_rectsVertexBuffer->m_vkSize);
    EXPECT_NE(nullptr, layer->m_commandBuffer);
    ASSERT_TRUE(m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    m_device->execCommandBuffer2D(layer);
    m_device->endFrameRendering(1);

    // Empty and null layers have nothing to end.
    qor::IDeviceCommandBuffer2D* empty = scene.newLayer();
    EXPECT_EQ(END + "The argument commandBuffer is empty. Nothing to do\n" + END +
                  "The argument commandBuffer is NULL. Nothing to do\n",
              objectTest::logOf([&] {
                  m_device->endCommandBuffer2D(empty);
                  m_device->endCommandBuffer2D(nullptr);
              }));
    EXPECT_EQ(nullptr, dynamic_cast<qor::VulkanCommandBuffer2D*>(empty)->m_commandBuffer);
}

TEST_F(VulkanDriver, LayersDrawClipsRectsAndTexturesIntoTheFramebuffer)
{
    vulkanTest::VulkanLayerScene scene(m_device);
    ASSERT_TRUE(m_device->prepareForRendering());
    ASSERT_NE(nullptr, m_device->m_scissorIncrementPipeline);
    ASSERT_NE(nullptr, m_device->m_scissorDecrementPipeline);
    qor::IDrawingAttribute* red = scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1));
    qor::IDrawingAttribute* green = scene.paint(qor::ColorRGBA<float>(0, 1, 0, 1));
    const qor::Matrix3x3<float> identity;
    const uint32_t black = expectedPixel(0, 0, 0), redPixel = expectedPixel(1, 0, 0), greenPixel = expectedPixel(0, 1, 0);

    // Set clip A, rect B, restore A, then rect C: B only inside A, C unclipped.
    qor::IDeviceCommandBuffer2D* clipped = scene.newLayer();
    m_device->cmdDraw2DSetClipRect(clipped, qor::Rect<float>(8, 8, 24, 24), identity);
    m_device->cmdDraw2DSetClipRect(clipped, qor::Rect<float>(4, 4, 40, 40), identity);
    m_device->cmdDraw2DRect(clipped, qor::Rect<float>(16, 16, 40, 24), nullptr, nullptr, red, nullptr);
    m_device->cmdDraw2DRestoreClipRect(clipped, qor::Rect<float>(4, 4, 40, 40), identity);
    m_device->cmdDraw2DRestoreClipRect(clipped, qor::Rect<float>(8, 8, 24, 24), identity);
    m_device->cmdDraw2DRect(clipped, qor::Rect<float>(40, 36, 10, 8), nullptr, nullptr, green, nullptr);
    qor::IImage* image = scene.draw(clipped);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(redPixel, vulkanTest::abgrPixel(image, 20, 20));    // in A and B
    EXPECT_EQ(redPixel, vulkanTest::abgrPixel(image, 31, 31));
    EXPECT_EQ(black, vulkanTest::abgrPixel(image, 36, 20));       // in B only
    EXPECT_EQ(black, vulkanTest::abgrPixel(image, 10, 10));       // in A only
    EXPECT_EQ(greenPixel, vulkanTest::abgrPixel(image, 45, 40));  // after the restore

    // A stroked rect: the one-pixel outline in the stroke paint, the inside in the fill's.
    qor::IDeviceCommandBuffer2D* stroked = scene.newLayer();
    m_device->cmdDraw2DRect(stroked, qor::Rect<float>(10, 10, 20, 12), nullptr, nullptr, red, green);
    image = scene.draw(stroked);
    ASSERT_NE(nullptr, image);
    for (const auto& edge : {std::make_pair(10u, 15u), std::make_pair(29u, 15u), std::make_pair(20u, 10u),
                             std::make_pair(20u, 21u)})
        EXPECT_EQ(greenPixel, vulkanTest::abgrPixel(image, edge.first, edge.second)) << edge.first << "," << edge.second;
    EXPECT_EQ(redPixel, vulkanTest::abgrPixel(image, 20, 15));
    EXPECT_EQ(black, vulkanTest::abgrPixel(image, 31, 15));

    // A texture made between frames is drawn by the next one.
    qor::IDeviceImageTexture2D* deviceTexture = nullptr;
    qor::IImageTexture2D* texture = scene.texture(0, 0, 255, deviceTexture);
    ASSERT_NE(nullptr, deviceTexture);
    qor::IDrawingAttribute* textured = scene.paint(qor::ColorRGBA<float>(), texture, deviceTexture);
    qor::IDeviceCommandBuffer2D* picture = scene.newLayer();
    m_device->cmdDraw2DRect(picture, qor::Rect<float>(0, 0, 16, 16), nullptr, nullptr, textured, nullptr);
    EXPECT_NE(nullptr, m_device->m_uploadCommandBuffer);
    image = scene.draw(picture);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(expectedPixel(0, 0, 1), vulkanTest::abgrPixel(image, 8, 8));
    EXPECT_EQ(black, vulkanTest::abgrPixel(image, 20, 20));
}
