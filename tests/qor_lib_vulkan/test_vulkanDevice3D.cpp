// The Vulkan device's 3D layers on the real driver: one set per draw, draws without a device
// material skipped, the layer executed in a frame, and the refusals.
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanLayer3D.h"

#include <functional>
#include <string>

#include "vulkan_glyph_support.h"

namespace vulkanDevice3DTests {

using vulkanTest::VulkanFonts;

namespace {

// The expected log line of a refusal starts with the full signature of the refusing method, return
// type and parameter types included. The lines are compared whole in Refusals, so a changed
// parameter list has to be repeated here.
const std::string DRAW =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw3DVertexBuffer(qor::IDeviceCommandBuffer3D*, "
    "qor::IDeviceVertexBuffer*, qor::IDeviceIndexBuffer*, uint32_t, uint32_t, const qor::Matrix4x4<float>*, "
    "qor::IMaterialGraphicsAttribute*, qor::IDeviceUniformBuffer*, qor::IDeviceStorageBuffer*): ";
const std::string END = "virtual void qor::VulkanGraphicsDevice::endCommandBuffer3D(qor::IDeviceCommandBuffer3D*): ";
const std::string EXEC = "virtual void qor::VulkanGraphicsDevice::execCommandBuffer3D(qor::IDeviceCommandBuffer3D*): ";

} // namespace

// The 3D tests need paints, not fonts; the fixture of the text tests has both.
using VulkanLayers3D = VulkanFonts;

// Two draws go into one layer, the first with the attribute that has no paint and the second with
// the white one. The test checks the recorded state, then the state after the layer is closed, and
// last the pixels of two frames that run it.
TEST_F(VulkanLayers3D, DrawsTakeOneSetEachAndSkipThoseWithoutAMaterial)
{
    ASSERT_TRUE(m_device->prepareForRendering());
    // A quad of the quad-vertex layout in clip space (identity matrices): x and y from -0.5 to 0.5.
    float vertices[4 * 7] = {};
    // The order is x first, then y: corner 1 differs from corner 0 in x, corner 2 in y, and corner
    // 3 in both. The index list depends on this order.
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    for (int corner = 0; corner < 4; ++corner) {
        // A vertex takes 7 floats. Its x goes to floats 0 and 3, its y to floats 1 and 4, and the
        // others keep the zero of the initializer. Corner 1 thus writes 0.5 to floats 7 and 10 and
        // -0.5 to floats 8 and 11.
        vertices[corner * 7] = vertices[corner * 7 + 3] = corners[corner][0];
        vertices[corner * 7 + 1] = vertices[corner * 7 + 4] = corners[corner][1];
    }
    // The triangles 0-1-2 and 3-2-1 share the edge between corners 1 and 2 and turn the same way
    // round, so together they fill the quad.
    uint32_t indices[6] = {0, 1, 2, 3, 2, 1};
    qor::IDeviceVertexBuffer* vertexBuffer =
        m_device->createDeviceVertexBufferFromSystemData(qor::VertexAttributeInfoMap(), sizeof(vertices), vertices);
    qor::IDeviceIndexBuffer* indexBuffer =
        m_device->createDeviceIndexBufferFromSystemData(qor::VARIABLE_TYPE_UINT32, sizeof(indices), indices);
    ASSERT_NE(nullptr, vertexBuffer);
    ASSERT_NE(nullptr, indexBuffer);
    qor::IDrawingAttribute* white = paint(qor::ColorRGBA<float>(1, 1, 1, 1));
    qor::IDrawingAttribute* bare = m_scene.own(qor_createObject<qor::IDrawingAttribute>());

    qor::IDeviceCommandBuffer3D* layer = m_device->beginCommandBuffer3D(nullptr, qor::Draw3DEnvironment());
    ASSERT_NE(nullptr, layer);
    // Begun again, the layer is returned as it is.
    EXPECT_EQ(layer, m_device->beginCommandBuffer3D(layer, qor::Draw3DEnvironment()));
    auto* vulkanLayer = dynamic_cast<qor::VulkanCommandBuffer3D*>(layer);
    ASSERT_NE(nullptr, vulkanLayer);
    EXPECT_NE(nullptr, vulkanLayer->m_deviceEnvironmentUniformBuffer);
    // This draw has neither a paint nor a model matrix. It still takes a descriptor set number and
    // a place in the command list, which is why both counts below are 2.
    m_device->cmdDraw3DVertexBuffer(layer, vertexBuffer, indexBuffer, 0, 6, nullptr, bare, nullptr, nullptr);
    const qor::Matrix4x4<float> model;
    m_device->cmdDraw3DVertexBuffer(layer, vertexBuffer, indexBuffer, 0, 6, &model, white, nullptr, nullptr);
    EXPECT_EQ(2u, vulkanLayer->m_descriptorSetsCount);
    EXPECT_EQ(2u, layer->getDrawCommands().getSize());
    // The first command in the list is the draw recorded with a null model matrix, hence the false
    // transform flag. Its index count is the 6 passed to the draw.
    auto* draw = dynamic_cast<qor::VulkanDraw3DVertexBufferCommand*>(*layer->getDrawCommands().beginConst());
    ASSERT_NE(nullptr, draw);
    EXPECT_EQ(1u, draw->getID());
    EXPECT_FALSE(draw->m_hasTransformMatrix);
    EXPECT_EQ(6u, draw->m_indexCount);
    // Recording only counts the sets. The command buffer and the two sets are looked at after this
    // call, because closing the layer is what makes the Vulkan objects.
    m_device->endCommandBuffer3D(layer);
    ASSERT_NE(nullptr, vulkanLayer->m_commandBuffer);
    EXPECT_NE(nullptr, vulkanLayer->m_descriptorSets[0]);
    EXPECT_NE(nullptr, vulkanLayer->m_descriptorSets[1]);

    // The layer runs in a frame; executed again in the next one, it still draws.
    for (int turn = 0; turn < 2; ++turn) {
        // Each turn is a whole frame: prepare, begin, execute, end, and only then capture. The
        // layer itself is neither recorded nor closed again between the turns.
        ASSERT_TRUE(m_device->prepareForRendering());
        ASSERT_TRUE(m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
        m_device->execCommandBuffer3D(layer);
        m_device->endFrameRendering(1);
        qor::IImage* image = m_device->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        // From -0.5 to 0.5 in clip space is the middle half of the window in both directions, so
        // the centre pixel is white, while the pixel at 2, 2 near the corner keeps the clear
        // colour.
        EXPECT_EQ(expectedPixel(1, 1, 1), vulkanTest::abgrPixel(image, WIDTH / 2, HEIGHT / 2));
        EXPECT_EQ(expectedPixel(0, 0, 0), vulkanTest::abgrPixel(image, 2, 2));
        image->release();
    }
    layer->release();
    indexBuffer->release();
    vertexBuffer->release();
}

TEST_F(VulkanLayers3D, Refusals)
{
    ASSERT_TRUE(m_device->prepareForRendering());
    // The vertices can stay zero because no draw of this test gets recorded; the buffers only have
    // to exist so that each case can leave out one of them.
    float data[7 * 3] = {};
    uint32_t indices[3] = {0, 1, 2};
    qor::IDeviceVertexBuffer* vertexBuffer =
        m_device->createDeviceVertexBufferFromSystemData(qor::VertexAttributeInfoMap(), sizeof(data), data);
    qor::IDeviceIndexBuffer* indexBuffer =
        m_device->createDeviceIndexBufferFromSystemData(qor::VARIABLE_TYPE_UINT32, sizeof(indices), indices);
    qor::IDeviceCommandBuffer3D* layer = m_device->beginCommandBuffer3D(nullptr, qor::Draw3DEnvironment());
    ASSERT_NE(nullptr, layer);
    // The calls capture by reference and run only in the loop below, one after the other on the
    // same layer and device.
    const struct {
        std::string m_expected;
        std::function<void()> m_call;
    } cases[] = {
        {END + "The argument commandBuffer is NULL\n", [&] { m_device->endCommandBuffer3D(nullptr); }},
        {DRAW + "The argument commandBuffer is NULL\n",
         [&] { m_device->cmdDraw3DVertexBuffer(nullptr, vertexBuffer, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr); }},
        {DRAW + "Device vertex buffer is NULL\n",
         [&] { m_device->cmdDraw3DVertexBuffer(layer, nullptr, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr); }},
        {DRAW + "Index buffer is NULL\n",
         [&] { m_device->cmdDraw3DVertexBuffer(layer, vertexBuffer, nullptr, 0, 3, nullptr, nullptr, nullptr, nullptr); }},
        {DRAW + "This operation cannot be performed during the rendering\n",
         [&] {
             // The flag is set by hand to stand for a frame in progress. It has to be cleared
             // before the lambda ends, since the next case expects a device that is not rendering.
             m_device->m_renderingStarted = 1;
             m_device->cmdDraw3DVertexBuffer(layer, vertexBuffer, indexBuffer, 0, 3, nullptr, nullptr, nullptr, nullptr);
             m_device->m_renderingStarted = 0;
         }},
        {EXEC + "Unable to draw if the frame rendering hasn't been started before\n",
         [&] { m_device->execCommandBuffer3D(layer); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m_expected, objectTest::logOf(c.m_call));
    // One check after the loop covers the whole table: a refused draw that had still been recorded
    // would show up in this count.
    EXPECT_EQ(0u, layer->getDrawCommands().getSize());
    // An empty layer makes no Vulkan object.
    m_device->endCommandBuffer3D(layer);
    EXPECT_EQ(nullptr, dynamic_cast<qor::VulkanCommandBuffer3D*>(layer)->m_commandBuffer);
    EXPECT_EQ(nullptr, dynamic_cast<qor::VulkanCommandBuffer3D*>(layer)->m_descriptorPool);
    layer->release();
    indexBuffer->release();
    vertexBuffer->release();
}

} // namespace vulkanDevice3DTests
