// Rendering layers: their accessors, the references the context holds while a layer is open,
// recording into the device command buffer, the 3D vertex-buffer checks and the reopened layer.
#include "fake_graphics_device.h"

namespace {

using graphicsTest::ContextOverFakeDevice;
using objectTest::logOf;

// Drives 2D and 3D rendering layers through a graphics context that runs over a fake device, and
// checks who holds references and what gets recorded. Beginning a layer gives it a command buffer
// and makes it the target of the cmdDraw calls; ending it drops the context's reference, after
// which the layer can be reopened or drawn within a frame. Reference counts start at 0, so a count
// of 0 means one owner and 1 means two. Draw calls with no open layer only log an error, which
// logOf captures for the text search here.
bool logged(const std::string& log, const std::string& message) { return log.find(message) != std::string::npos; }

const char* const NO_3D_LAYER =
    "There is no current draw 3D rendering layer, beginDraw3DRenderingLayer has not been called or failed before";

} // namespace

TEST_F(ContextOverFakeDevice, LayerAccessorsMakeListsOnceAndAddReferencesOnlyWhenAsked)
{
    // Made without the context, so no device command buffer is attached, and asking for one with
    // an added reference gives null with nothing to release.
    auto* layer = qor_createObject<qor::IDraw2DRenderingLayer>();
    EXPECT_EQ(qor::Matrix3x3<float>(), layer->getWorldViewMatrix());
    EXPECT_EQ(nullptr, layer->getComposedDrawCommands());
    EXPECT_EQ(nullptr, layer->getCommandBuffer(1));
    // The first call makes the list and later calls return the same one. With 0 no reference is
    // added, so the layer stays the only owner, and the pointer must not be used once the layer
    // clears its list.
    qor::IListOfObjects* list = layer->getMutableComposedDrawCommands(0);
    EXPECT_EQ(list, layer->getMutableComposedDrawCommands(0));
    EXPECT_EQ(0u, list->getRefCount());
    layer->clearComposedDrawCommands();
    EXPECT_EQ(nullptr, layer->getComposedDrawCommands());
    EXPECT_NE(nullptr, layer->getMutableComposedDrawCommands(0));
    qor::Matrix3x3<float> moved;
    moved.setTranslation(qor::Vector2<float>(3, 4));
    layer->setWorldViewMatrix(moved);
    EXPECT_EQ(moved, layer->getWorldViewMatrix());
    layer->release();

    auto* layer3D = qor_createObject<qor::IDraw3DRenderingLayer>();
    EXPECT_EQ(qor::Matrix4x4<float>(), layer3D->getProjectionMatrix());
    EXPECT_EQ(nullptr, layer3D->getLights());
    // With 1 the new list comes back with a reference for the caller: count 1 is the layer plus
    // this test, so the release below is needed.
    qor::IListOfObjects* lights = layer3D->getMutableLights(1);
    EXPECT_EQ(1u, lights->getRefCount());
    lights->release();
    EXPECT_STREQ("Draw3DRenderingLayer", layer3D->getClassName().m_data);
    layer3D->release();
}

TEST_F(ContextOverFakeDevice, OpenLayerIsHeldByTheContextUntilClosed)
{
    // A null layer makes the context create one.
    qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(1u, layer->getRefCount());  // the caller and the context
    qor::IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(0u, buffer->getRefCount());  // the layer only
    m_context->cmdDraw2DRect(qor::Rect<float>(0, 0, 5, 5), nullptr, nullptr, nullptr, nullptr);  // null paint still goes
    m_context->cmdDraw2DSetClipRect(qor::Rect<float>(0, 0, 5, 5), qor::Matrix3x3<float>());
    m_context->endDraw2DRenderingLayer();
    // Ending took the count from 1 to 0, so the caller alone keeps the layer, and through it the
    // buffer, which can still be read below.
    EXPECT_EQ(0u, layer->getRefCount());
    EXPECT_EQ(2ul, buffer->getDrawCommands().getSize());
    EXPECT_TRUE(logged(logOf([&] { m_context->cmdDraw2DRect(qor::Rect<float>(), nullptr, nullptr, nullptr, nullptr); }),
                       "There is no current draw 2D rendering layer"));

    // Reopened, the same buffer goes back to the device and recording continues after its commands.
    EXPECT_EQ(layer, m_context->beginDraw2DRenderingLayer(layer, qor::Draw2DEnvironment()));
    EXPECT_EQ(buffer, layer->getCommandBuffer(0));
    EXPECT_EQ(0u, buffer->getRefCount());
    m_context->cmdDraw2DRestoreClipRect(qor::Rect<float>(0, 0, 5, 5), qor::Matrix3x3<float>());
    m_context->endDraw2DRenderingLayer();
    // Two commands from the first session plus this one make 3; the rectangle sent while no layer
    // was open was not added.
    EXPECT_EQ(3ul, buffer->getDrawCommands().getSize());
    layer->release();  // goes with its buffer and commands
}

TEST_F(ContextOverFakeDevice, LayersLeftOpenOrRefusedLeakNothing)
{
    // A second layer begun while the first is open: the context keeps only the second.
    qor::IDraw2DRenderingLayer* first = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    qor::IDraw2DRenderingLayer* second = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    // Beginning the second layer dropped the context's reference on the first, although the first
    // was never ended.
    EXPECT_EQ(0u, first->getRefCount());
    EXPECT_EQ(1u, second->getRefCount());
    m_context->endDraw2DRenderingLayer();

    // The device refuses to begin: the reference added on the layer's buffer for it is given back.
    qor::IDeviceCommandBuffer2D* buffer = first->getCommandBuffer(0);
    // The fake device fails the calls named in this set. The begin below still returns the layer
    // rather than null, and the layer keeps its buffer.
    m_device->m_refused.insert("beginCommandBuffer2D");
    EXPECT_EQ(first, m_context->beginDraw2DRenderingLayer(first, qor::Draw2DEnvironment()));
    EXPECT_EQ(0u, buffer->getRefCount());
    EXPECT_EQ(buffer, first->getCommandBuffer(0));
    // Ending comes before the releases, so that no reference of the context outlives the last one
    // held here.
    m_context->endDraw2DRenderingLayer();
    first->release();
    second->release();
}

TEST_F(ContextOverFakeDevice, ThreeDimensionalRecordingChecksCapabilityThenBuffers)
{
    qor::IDraw3DRenderingLayer* layer = m_context->beginDraw3DRenderingLayer(nullptr, qor::Draw3DEnvironment());
    ASSERT_NE(nullptr, layer);
    auto* vertices = reinterpret_cast<qor::IDeviceVertexBuffer*>(layer);  // never dereferenced: refused or faked
    std::string log = logOf([&] {
        m_context->cmdDraw3DVertexBuffer(nullptr, nullptr, 0, 3, nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(logged(log, "Draw3DVertexBuffer is not supported at device level"));
    // Both buffers are null too, yet only the capability error appears, so that check comes first
    // and stops the call.
    EXPECT_FALSE(logged(log, "Vertex buffer is NULL"));
    // The caller's reference goes first while the context still holds the layer; the end below
    // drops the last one, and the layer must not be used after it.
    layer->release();
    m_context->endDraw3DRenderingLayer();
    EXPECT_TRUE(logged(logOf([&] { m_context->endDraw3DRenderingLayer(); }), NO_3D_LAYER));

    // With key 10, the vertex buffer is checked before the index buffer.
    m_context->deinitialize();
    m_device->m_capabilities = {{10, 1}};
    m_context->setDevice(m_device);
    ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    layer = m_context->beginDraw3DRenderingLayer(nullptr, qor::Draw3DEnvironment());
    // The first call has both buffers null and the second only the index buffer. One message of
    // each kind shows that the first call stopped at the vertex buffer; otherwise the index
    // message would be counted twice.
    log = logOf([&] {
        m_context->cmdDraw3DVertexBuffer(nullptr, nullptr, 0, 3, nullptr, nullptr, nullptr, nullptr);
        m_context->cmdDraw3DVertexBuffer(vertices, nullptr, 0, 3, nullptr, nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(1u, graphicsTest::countLines(log, "Vertex buffer is NULL"));
    EXPECT_EQ(1u, graphicsTest::countLines(log, "Index buffer is NULL"));
    EXPECT_EQ(0u, m_device->countCalls("cmdDraw3DVertexBuffer"));
    m_context->endDraw3DRenderingLayer();
    // The layer is closed before the frame starts, and is drawn between the frame's begin and end.
    // Its command buffer is executed once even though both draws above were refused.
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    m_context->draw3DRenderingLayer(layer);
    m_context->endFrameRendering(1);
    EXPECT_EQ(1u, m_device->countCalls("execCommandBuffer3D"));
    layer->release();
}
