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
#include <cstring>
#include <functional>
#include <utility>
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
    std::snprintf(text, sizeof(text), format, reinterpret_cast<uintptr_t>(pointer));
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

// The number of pixels in the top-left width x height that differ between two captured frames.
int differingPixels(qor::IImage* first, qor::IImage* second, unsigned int width, unsigned int height)
{
    int differing = 0;
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x)
            differing += vulkanTest::abgrPixel(first, x, y) != vulkanTest::abgrPixel(second, x, y);
    return differing;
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
                  .find(withPointer("The argument update:0x%" PRIxPTR " is not a Vulkan command buffer 2D\n", foreign)));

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
                  withPointer("The argument commandBuffer:0x%" PRIxPTR " is not a Vulkan command buffer 2D\n", foreign),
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
    EXPECT_NE(std::string::npos, log.find(withPointer("Vulkan draw 2D command:0x%" PRIxPTR " has class name:", unknown))) << log;
    EXPECT_NE(std::string::npos, log.find(withPointer("Vulkan draw 2D command:0x%" PRIxPTR " has ID:0x0 that is not supported", unknown)))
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
    // A layer whose environment block could not be made records nothing that would bind without it.
    auto* bare = dynamic_cast<qor::VulkanCommandBuffer2D*>(empty);
    bare->m_deviceEnvironmentUniformBuffer->release();
    bare->m_deviceEnvironmentUniformBuffer = nullptr;
    m_device->cmdDraw2DRect(bare, qor::Rect<float>(0, 0, 4, 4), nullptr, nullptr, fill, nullptr);
    EXPECT_EQ(END + withPointer("The argument commandBuffer:0x%" PRIxPTR " has no environment uniform buffer. Nothing is recorded\n", empty),
              objectTest::logOf([&] { m_device->endCommandBuffer2D(empty); }));
    EXPECT_EQ(nullptr, bare->m_commandBuffer);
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

    // Material pipelines cull front faces: a mirrored transform turns the quad away and culls it.
    qor::Matrix3x3<float> mirrored, shifted;
    mirrored.translate(qor::Vector2<float>(40, 30));
    mirrored.scale(qor::Vector2<float>(-1, 1));
    shifted.translate(qor::Vector2<float>(40, 30));
    qor::IDeviceCommandBuffer2D* turned = scene.newLayer();
    m_device->cmdDraw2DRect(turned, qor::Rect<float>(0, 0, 10, 10), &mirrored, nullptr, red, nullptr);
    m_device->cmdDraw2DRect(turned, qor::Rect<float>(0, 0, 10, 10), &shifted, nullptr, red, nullptr);
    image = scene.draw(turned);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(black, vulkanTest::abgrPixel(image, 35, 35));
    EXPECT_EQ(redPixel, vulkanTest::abgrPixel(image, 45, 35));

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

    // Texture slot s is sampled at binding 5 + s: a material whose colour comes from its second
    // slot still finds its texture there when the element leaves the first slot empty.
    qor::IMaterial* twoSlots = scene.own(qor_createObject<qor::IMaterial>());
    qor::ImageTexture2DMaterialNode* second = nullptr;
    for (unsigned int slot = 0; slot < 2; ++slot) {
        second = new qor::ImageTexture2DMaterialNode();
        second->getMutableTexture().attributeSlot = slot;
        second->setTexCoordInPixels(0);
        twoSlots->getMutableNodes(0)->pushBack(second->getGUID(), second, nullptr);
        second->release();
    }
    twoSlots->getMutableBaseColorStage(0)->getMutableInput().refObjectInputIndex(second, second->getGUID(), 0);
    twoSlots->getMutableBaseColorStage(0)->setEnabled(1);
    twoSlots->relocateMaterialNodes();
    auto* noTextures = scene.own(qor_createObject<qor::IHashMapOfObjects<qor::IObject*> >());
    qor::IDrawingAttribute* slotted = scene.own(qor_createObject<qor::IDrawingAttribute>());
    slotted->setDeviceMaterial(scene.own(m_device->createDeviceMaterialFromSystemResource(twoSlots, noTextures)));
    qor::Array<qor::IDeviceTexture*> slots;
    slots.pushBack(nullptr);
    slots.pushBack(deviceTexture);
    deviceTexture->addRef();
    slotted->setDeviceTextureSlots(slots);
    qor::IDeviceCommandBuffer2D* bySlot = scene.newLayer();
    m_device->cmdDraw2DRect(bySlot, qor::Rect<float>(0, 0, 16, 16), nullptr, nullptr, slotted, nullptr);
    image = scene.draw(bySlot);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(expectedPixel(0, 0, 1), vulkanTest::abgrPixel(image, 8, 8));
}

namespace {

// FNV-1a over the text: the expected values fingerprint the reference texts of the clip shaders,
// final line feed included, so that no byte of them changes unnoticed.
uint32_t fingerprint(const char* text)
{
    uint32_t hash = 0x811c9dc5u;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte)
        hash = (hash ^ *byte) * 0x01000193u;
    return hash;
}

using VulkanClipShaders = vulkanTest::VulkanRegistry;

} // namespace

TEST_F(VulkanClipShaders, AreTheDocumentedTextsAndCompile)
{
    EXPECT_EQ(812u, std::strlen(qor::VULKAN_CLIP_VERTEX_SHADER));
    EXPECT_EQ(0xd4f947fcu, fingerprint(qor::VULKAN_CLIP_VERTEX_SHADER));
    EXPECT_EQ(352u, std::strlen(qor::VULKAN_CLIP_FRAGMENT_SHADER));
    EXPECT_EQ(0x188501d5u, fingerprint(qor::VULKAN_CLIP_FRAGMENT_SHADER));

    ASSERT_TRUE(m_data->libShadercInitialize());
    auto* compiler = dynamic_cast<qor::IShaderProgramCompiler*>(qor_createObjectFromName("ShadercCompiler"));
    ASSERT_NE(nullptr, compiler);
    const std::pair<const char*, qor::ShaderStageEnum> shaders[] = {
        {qor::VULKAN_CLIP_VERTEX_SHADER, qor::SHADER_STAGE_VERTEX},
        {qor::VULKAN_CLIP_FRAGMENT_SHADER, qor::SHADER_STAGE_FRAGMENT}};
    for (const auto& shader : shaders) {
        ASSERT_TRUE(compiler->compile(qor::String("shader"), qor::String("main"), qor::String(shader.first),
                                      shader.second, static_cast<qor::ShaderStageEnum>(0)));
        unsigned long size = 0;
        const void* code = compiler->getBuildBinary(&size);
        ASSERT_NE(nullptr, code);
        uint32_t magic = 0;
        std::memcpy(&magic, code, 4);
        EXPECT_EQ(0x07230203u, magic);
        EXPECT_EQ(0u, size % 4);
    }
    compiler->release();
}

TEST_F(VulkanDriver, TheGraphicsContextDrivesALayerThroughTheDevice)
{
    // A device of the context's own on the fixture's window (the fixture's device builds no swapchain).
    qor::VulkanGraphicsDevice* device =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    ASSERT_NE(nullptr, device);
    qor::IGraphicsContext* context = qor_createObject<qor::IGraphicsContext>();
    ASSERT_NE(nullptr, context);
    context->setDevice(device);
    device->release();
    ASSERT_TRUE(context->initialize(m_window, m_settings));
    qor::IDeviceDrawable* drawable = context->createWindowDrawable(m_window);
    ASSERT_NE(nullptr, drawable);
    {
        vulkanTest::VulkanLayerScene scene(device);
        qor::IDrawingAttribute* red = scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1));
        context->setViewport(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
        context->setScissor(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
        context->setDrawableForRendering(drawable);
        ASSERT_TRUE(context->prepareForRendering());
        // The red rect's pipeline is built with the render pass of the first preparation.
        EXPECT_NE(nullptr, dynamic_cast<qor::VulkanMaterial*>(red->getDeviceMaterial(0))->m_pipeline);
        qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        ASSERT_NE(nullptr, layer);
        const qor::Matrix3x3<float> identity;
        context->cmdDraw2DSetClipRect(qor::Rect<float>(0, 0, 20, 20), identity);
        context->cmdDraw2DRect(qor::Rect<float>(5, 5, 30, 30), nullptr, nullptr, red, nullptr);
        context->cmdDraw2DRestoreClipRect(qor::Rect<float>(0, 0, 20, 20), identity);
        context->endDraw2DRenderingLayer();
        ASSERT_TRUE(context->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
        context->draw2DRenderingLayer(layer);
        context->endFrameRendering(1);
        qor::IImage* image = context->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(expectedPixel(1, 0, 0), vulkanTest::abgrPixel(image, 10, 10));
        EXPECT_EQ(expectedPixel(0, 0, 0), vulkanTest::abgrPixel(image, 25, 25));
        image->release();
        layer->release();
    }
    context->setDrawableForRendering(nullptr);
    drawable->release();
    context->release();
}

// Runs of rects painted and placed alike share one descriptor set, and a draw binds and pushes only
// what changed: the frame is the one each unit draws from a layer of its own (where nothing is shared
// or left bound), pixel for pixel.
TEST_F(VulkanDriver, RunsOfLikeRectsDrawAsEachUnitDoesAlone)
{
    vulkanTest::VulkanLayerScene scene(m_device);
    ASSERT_TRUE(m_device->prepareForRendering());
    qor::IDrawingAttribute* red = scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1));
    qor::IDrawingAttribute* blue = scene.paint(qor::ColorRGBA<float>(0, 0, 1, 1));
    qor::IDrawingAttribute* grey = scene.paint(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1));
    const auto at = [](float x, float y) {
        qor::Matrix3x3<float> matrix;
        matrix.translate(qor::Vector2<float>(x, y));
        return matrix;
    };
    // Each unit records one or more commands into the layer it is given.
    std::vector<std::function<void(qor::IDeviceCommandBuffer2D*)> > units;
    const auto rect = [&](qor::Rect<float> area, qor::IDrawingAttribute* paint, const qor::Matrix3x3<float>* matrix) {
        const bool placed = matrix != nullptr;
        const qor::Matrix3x3<float> copy = placed ? *matrix : qor::Matrix3x3<float>();
        units.push_back([=](qor::IDeviceCommandBuffer2D* layer) {
            m_device->cmdDraw2DRect(layer, area, placed ? &copy : nullptr, nullptr, paint, nullptr);
        });
    };
    // A run of one paint at several places, unplaced rects among placed ones, paints changing.
    for (int index = 0; index < 6; ++index) {
        const qor::Matrix3x3<float> matrix = at(float(index * 8), float(index % 2 * 3));
        rect(qor::Rect<float>(0, 0, 6, 5), index < 4 ? red : blue, &matrix);
    }
    rect(qor::Rect<float>(2, 12, 20, 6), blue, nullptr);
    rect(qor::Rect<float>(10, 14, 20, 6), blue, nullptr);
    const qor::Matrix3x3<float> twice = at(30, 12);
    rect(qor::Rect<float>(0, 0, 10, 10), grey, &twice);
    rect(qor::Rect<float>(4, 4, 10, 10), grey, &twice);
    rect(qor::Rect<float>(46, 12, 10, 10), red, nullptr);
    // Clipped rects of one paint, then the same paint after the restore, stroked rects among them.
    const qor::Matrix3x3<float> clipMatrix = at(4, 26);
    units.push_back([=](qor::IDeviceCommandBuffer2D* layer) {
        m_device->cmdDraw2DSetClipRect(layer, qor::Rect<float>(0, 0, 20, 10), clipMatrix);
        const qor::Matrix3x3<float> inside = at(0, 24);
        m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 30, 8), &inside, nullptr, red, nullptr);
        m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 8, 30, 8), &inside, nullptr, red, blue);
        m_device->cmdDraw2DRestoreClipRect(layer, qor::Rect<float>(0, 0, 20, 10), clipMatrix);
    });
    const qor::Matrix3x3<float> after = at(28, 30);
    rect(qor::Rect<float>(0, 0, 14, 14), red, &after);
    units.push_back([=](qor::IDeviceCommandBuffer2D* layer) {
        m_device->cmdDraw2DRect(layer, qor::Rect<float>(46, 30, 14, 14), nullptr, nullptr, grey, red);
    });

    auto* together = dynamic_cast<qor::VulkanCommandBuffer2D*>(scene.newLayer());
    ASSERT_NE(nullptr, together);
    for (const auto& unit : units) unit(together);
    qor::IImage* once = scene.draw(together);
    ASSERT_NE(nullptr, once);
    // The red run shares its set; the paint that follows takes its own.
    EXPECT_EQ(together->m_descriptorSets[0], together->m_descriptorSets[3]);
    EXPECT_NE(together->m_descriptorSets[3], together->m_descriptorSets[4]);

    std::vector<qor::IDeviceCommandBuffer2D*> alone;
    for (const auto& unit : units) {
        alone.push_back(scene.newLayer());
        unit(alone.back());
        m_device->endCommandBuffer2D(alone.back());
    }
    ASSERT_TRUE(m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
    for (qor::IDeviceCommandBuffer2D* layer : alone) m_device->execCommandBuffer2D(layer);
    m_device->endFrameRendering(1);
    qor::IImage* apart = scene.own(m_device->captureFramebufferToImage(nullptr));
    ASSERT_NE(nullptr, apart);
    EXPECT_EQ(0, differingPixels(once, apart, WIDTH, HEIGHT));
    // The frame is not empty: each paint shows.
    EXPECT_EQ(expectedPixel(1, 0, 0), vulkanTest::abgrPixel(once, 2, 2));
    EXPECT_EQ(expectedPixel(0, 0, 1), vulkanTest::abgrPixel(once, 4, 14));
    EXPECT_EQ(expectedPixel(0, 0, 1), vulkanTest::abgrPixel(once, 5, 32));
}

// Rects draw with each material's twin that leaves out the glyph mask; a glyph would keep the masked
// pipeline. The layer drawn with the twins is the one drawn with the masked pipelines alone, pixel for
// pixel: opaque and translucent colours, a texture, a clip, edges that cut pixels and a turned rect.
TEST_F(VulkanDriver, RectsDrawWithTheUnmaskedTwinAsWithTheMaskedPipeline)
{
    vulkanTest::VulkanLayerScene scene(m_device);
    ASSERT_TRUE(m_device->prepareForRendering());
    qor::IDeviceImageTexture2D* deviceTexture = nullptr;
    qor::IImageTexture2D* texture = scene.texture(40, 200, 90, deviceTexture);
    const std::vector<qor::IDrawingAttribute*> paints = {
        scene.paint(qor::ColorRGBA<float>(1, 0, 0, 1)), scene.paint(qor::ColorRGBA<float>(0.2f, 0.6f, 1, 0.5f)),
        scene.paint(qor::ColorRGBA<float>(1, 1, 1, 1), texture, deviceTexture)};
    std::vector<qor::VulkanMaterial*> materials;
    for (qor::IDrawingAttribute* paint : paints) {
        auto* material = dynamic_cast<qor::VulkanMaterial*>(paint->getDeviceMaterial(0));
        ASSERT_NE(nullptr, material);
        ASSERT_NE(nullptr, material->m_unmaskedPipeline);
        EXPECT_NE(material->m_pipeline, material->m_unmaskedPipeline);
        EXPECT_EQ(material->m_unmaskedPipeline, material->pipelineFor(0));
        EXPECT_EQ(material->m_pipeline, material->pipelineFor(1));
        materials.push_back(material);
    }
    qor::IDeviceCommandBuffer2D* layer = scene.newLayer();
    qor::Matrix3x3<float> placed;
    placed.translate(qor::Vector2<float>(3.25f, 2.5f));
    qor::Matrix3x3<float> turned;
    turned.setRotation(0.3f);
    turned.setTranslationPart(qor::Vector2<float>(40, 6));
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 30.5f, 20.75f), &placed, nullptr, paints[0], nullptr);
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(10, 8, 40, 30), nullptr, nullptr, paints[1], paints[0]);
    m_device->cmdDraw2DSetClipRect(layer, qor::Rect<float>(0, 0, 20, 20), placed);
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(5, 5, 40, 40), nullptr, nullptr, paints[2], nullptr);
    m_device->cmdDraw2DRestoreClipRect(layer, qor::Rect<float>(0, 0, 20, 20), placed);
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 16, 9), &turned, nullptr, paints[2], nullptr);
    m_device->cmdDraw2DRect(layer, qor::Rect<float>(0, 0, 16, 9), &turned, nullptr, paints[1], nullptr);
    qor::IImage* twins = scene.draw(layer);
    ASSERT_NE(nullptr, twins);

    // The same layer recorded again with the masked pipelines alone; the twins go back to their
    // materials, which destroy them.
    std::vector<VkPipeline> kept;
    for (qor::VulkanMaterial* material : materials) {
        kept.push_back(material->m_unmaskedPipeline);
        material->m_unmaskedPipeline = VK_NULL_HANDLE;
    }
    qor::IImage* masked = scene.draw(layer);
    for (size_t index = 0; index < materials.size(); ++index) materials[index]->m_unmaskedPipeline = kept[index];
    ASSERT_NE(nullptr, masked);
    EXPECT_EQ(0, differingPixels(twins, masked, WIDTH, HEIGHT));
    // The frame is not empty: the opaque red and the texture inside the clip show.
    EXPECT_EQ(expectedPixel(1, 0, 0), vulkanTest::abgrPixel(twins, 5, 4));
    EXPECT_NE(vulkanTest::abgrPixel(twins, 5, 4), vulkanTest::abgrPixel(twins, 12, 12));
}
