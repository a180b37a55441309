// The graphics context: device binding and capabilities, the state table and its refusal texts, the
// resource forwarders' checks, the frame protocol over the fake device, the font-face sweep and the
// rendering-barrier queue.
#include "fake_graphics_device.h"
#include "qor_uniformBuffer.h"

#include <unistd.h>

namespace {

using graphicsTest::ContextOverFakeDevice;
using objectTest::logOf;

// Tests the graphics context from two starting points: one without a device, and one already
// initialized over a fake device that records the calls it receives. Most tests run an operation
// while capturing the log, then compare the message, the answer and what reached the device. The
// order that the context enforces runs through them: bind a device, initialize, record layers
// outside a frame, play them inside one. Rendering-barrier callbacks are plain functions, so they
// report through globals that a test has to reset before use.
bool logged(const std::string& log, const std::string& message) { return log.find(message) != std::string::npos; }

// Starts each test with a new context that has no device. Tests that need one bind it themselves
// and also release it.
class Context : public graphicsTest::StartedDeviceClasses {
protected:
    void SetUp() override
    {
        graphicsTest::StartedDeviceClasses::SetUp();
        m_context = qor_createObject<qor::IGraphicsContext>();
        ASSERT_NE(nullptr, m_context);
    }
    void TearDown() override
    {
        // The context goes before the base class tears down what the context was created from.
        m_context->release();
        graphicsTest::StartedDeviceClasses::TearDown();
    }
    // The flags are not reached through the interface but through the concrete class. The array is
    // indexed from 0 while capability keys start at 1, so key 7 is found at index 6.
    const bool_t* flags() const { return dynamic_cast<qor::GraphicsContext*>(m_context)->getCapabilityFlags(); }

    graphicsTest::FakeWindow m_window;
    qor::IGraphicsContext* m_context = nullptr;
};

// A payload that counts its deletions.
struct CountedPayload : public qor::RefCountedData {
    explicit CountedPayload(int& deleted) : m_deleted(deleted) {}
    ~CountedPayload() override { ++m_deleted; }
    // Refers to a counter owned by the test, which therefore has to outlive the payload.
    int& m_deleted;
};

std::vector<std::string> g_barrierRuns;
// Has to be set before pushAnotherBarrier can run, as the callback pushes its new entry through
// this pointer.
qor::IGraphicsContext* g_barrierContext = nullptr;
bool_t recordBarrier(qor::RefCountedData* data)
{
    // Records whether a payload came along, which lets a test tell the entries apart in the order
    // of their runs.
    g_barrierRuns.push_back(data == nullptr ? "null" : "data");
    return 1;
}
// Pushes one more entry the first time it runs.
bool_t pushAnotherBarrier(qor::RefCountedData*)
{
    // Recorded before the push, so "pusher" stands ahead of whatever the new entry adds, even when
    // that entry runs in the same pass.
    g_barrierRuns.push_back("pusher");
    g_barrierContext->pushBackRenderingBarrierQuery(&recordBarrier, nullptr);
    return 1;
}

} // namespace

// An uninitialized context answers false or null and logs, instead of reaching for a device it
// does not have. Creating a window drawable has messages of its own, about the missing device and
// about the null window.
TEST_F(Context, NewContextRefusesWhatNeedsAnInitializedDevice)
{
    std::string log = logOf([&] {
        EXPECT_FALSE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
        EXPECT_EQ(nullptr, m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment()));
        m_context->cmdDraw2DRect(qor::Rect<float>(), nullptr, nullptr, nullptr, nullptr);
        EXPECT_FALSE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
        EXPECT_EQ(nullptr, m_context->createDeviceStorageBufferFromSystemData(4, nullptr));
        EXPECT_EQ(nullptr, m_context->createWindowDrawable(&m_window));
        EXPECT_EQ(nullptr, m_context->createWindowDrawable(nullptr));
    });
    EXPECT_TRUE(logged(log, "Unable to initialize without a device"));
    // The four come from beginning a 2D layer, drawing the rect, beginning a frame and creating
    // the storage buffer. The calls to initialize and createWindowDrawable log other texts.
    EXPECT_EQ(4u, graphicsTest::countLines(log, "This graphics context has not been initialized yet"));
    EXPECT_TRUE(logged(log, "Unable to create window drawable without a device"));
    EXPECT_TRUE(logged(log, "Unable to create window drawable from NULL window"));
    EXPECT_EQ(nullptr, m_context->getDevice(0));
}

// Binding a device is not enough: while its initialize answers false, the context goes on refusing
// work as if it had no device.
TEST_F(Context, DefaultDeviceNeverInitializesAndAnswersNoCapability)
{
    qor::IGraphicsDevice* device = qor_createObject<qor::IGraphicsDevice>();
    m_context->setDevice(device);
    EXPECT_FALSE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    for (unsigned int key = 0; key < qor::GRAPHICS_CAPABILITY_COUNT; ++key) EXPECT_FALSE(flags()[key]);
    EXPECT_TRUE(logged(logOf([&] { m_context->endDraw2DRenderingLayer(); }),
                       "This graphics context has not been initialized yet"));
    m_context->setDevice(nullptr);
    // Unbinding returns the reference taken by setDevice, so only the test's own is left, which
    // reads as 0.
    EXPECT_EQ(0u, device->getRefCount());
    device->release();
}

// Binding a device updates just the flags for the keys it answers. A flag set by an earlier device
// therefore survives a new device that says nothing about that key, and survives unbinding too.
TEST_F(Context, CapabilityFlagsCopyOnlyTheAnsweredKeys)
{
    auto* first = new graphicsTest::FakeGraphicsDevice();
    first->m_capabilities = {{7, 1}, {8, 2}, {10, 1}, {11, 1}};  // 2 counts as unsupported; 11 is ignored
    m_context->setDevice(first);
    EXPECT_TRUE(flags()[6]);
    EXPECT_FALSE(flags()[7]);
    EXPECT_TRUE(flags()[9]);

    auto* second = new graphicsTest::FakeGraphicsDevice();
    // Answers a single key, with 0: the flag at index 9 goes off, while index 6 keeps the value it
    // got from the first device.
    second->m_capabilities = {{10, 0}};
    m_context->setDevice(second);  // releases the first, changes only key 10
    EXPECT_EQ(0u, first->getRefCount());
    EXPECT_TRUE(flags()[6]);
    EXPECT_FALSE(flags()[9]);
    // Binding the same device again must neither release it nor count it twice, so the count stays
    // at 1.
    m_context->setDevice(second);  // the device already bound stays bound
    EXPECT_EQ(1u, second->getRefCount());
    m_context->setDevice(nullptr);  // unbinds, flags stay
    EXPECT_TRUE(flags()[6]);
    EXPECT_EQ(0u, second->getRefCount());
    first->release();
    second->release();
}

// The device is fixed from initialize to deinitialize. A refused change keeps the first device
// bound, and a second initialize or deinitialize is refused with a message of its own.
TEST_F(Context, DeviceCannotChangeWhileInitialized)
{
    auto* first = new graphicsTest::FakeGraphicsDevice();
    auto* second = new graphicsTest::FakeGraphicsDevice();
    m_context->setDevice(first);
    ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    std::string log = logOf([&] {
        m_context->setDevice(second);
        EXPECT_FALSE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    });
    EXPECT_TRUE(logged(log, "The context has been initialized, unable to change device"));
    EXPECT_TRUE(logged(log, "This graphics context has been already initialized"));
    EXPECT_EQ(first, m_context->getDevice(0));
    EXPECT_TRUE(m_context->deinitialize());
    EXPECT_TRUE(logged(logOf([&] { EXPECT_FALSE(m_context->deinitialize()); }),
                       "This graphics context has not been initialized before, cannot deinitialize"));
    // The same call that was refused above succeeds now that the context is deinitialized.
    m_context->setDevice(second);
    EXPECT_EQ(second, m_context->getDevice(0));
    m_context->setDevice(nullptr);
    first->release();
    second->release();
}

TEST_F(Context, DeviceThatRefusesToInitializeLeavesTheContextBound)
{
    auto* device = new graphicsTest::FakeGraphicsDevice();
    // Names the operation that the fake device is to refuse.
    device->m_refused.insert("initialize");
    m_context->setDevice(device);
    EXPECT_FALSE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    EXPECT_TRUE(logged(logOf([&] { m_context->setViewport(qor::Rect<int>()); }),
                       "This graphics context has not been initialized yet"));
    // Unbinding is possible here because the failed initialize left the context uninitialized.
    m_context->setDevice(nullptr);
    device->release();
}

TEST_F(Context, InitializedContextWithoutDeviceIsABrokenInvariant)
{
    // The block runs in a child process, since the broken invariant ends the process. The pattern
    // is matched against standard error, so standard output is redirected there as well. Clearing
    // the member directly is what produces the broken state: setDevice would refuse while the
    // context is initialized.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            auto* device = new graphicsTest::FakeGraphicsDevice();
            m_context->setDevice(device);
            m_context->initialize(&m_window, qor::GraphicsDeviceSettings());
            dynamic_cast<qor::GraphicsContext*>(m_context)->m_device.clear();
            m_context->clearColor(qor::ColorRGBA<float>());
        },
        objectTest::exitedWithFailure, "m_device != NULL");
}

// Compares the full list of device calls, so an extra, missing or reordered call fails the test.
TEST_F(ContextOverFakeDevice, FrameProtocolDrivesTheDeviceInOrder)
{
    qor::IDeviceDrawable* drawable = m_context->createWindowDrawable(&m_window);
    ASSERT_NE(nullptr, drawable);
    m_context->setViewport(qor::Rect<int>(0, 0, 1920, 1080));
    m_context->setScissor(qor::Rect<int>(0, 0, 1, 1));
    EXPECT_TRUE(m_context->setDrawableForRendering(drawable));
    EXPECT_TRUE(m_context->prepareForRendering());
    // The rect is recorded first and played later: in the list below its command buffer is begun,
    // filled and ended before beginFrameRendering, and executed once inside the frame.
    runFrame([&] { m_context->cmdDraw2DRect(qor::Rect<float>(1, 2, 3, 4), nullptr, nullptr, nullptr, nullptr); });
    const std::vector<std::string> expected = {
        "createWindowDrawable",   "setViewport 0 0 1920 1080", "setScissor 0 0 1 1", "setDrawableForRendering",
        "prepareForRendering",    "beginCommandBuffer2D",      "cmdDraw2DRect 1 2 3 4", "endCommandBuffer2D",
        "beginFrameRendering",    "execCommandBuffer2D 1",     "endFrameRendering 1"};
    EXPECT_EQ(expected, m_device->m_calls);
    // The fake device still holds the drawable that was set for rendering, so that hold is given
    // up before the test releases its own.
    m_device->m_drawable.clear();
    drawable->release();
}

// Each case makes one call in a state that forbids it. The row says whether a frame must be open,
// and the loop opens and closes it, so every case starts from the same state.
TEST_F(ContextOverFakeDevice, StateTableRefusesWithItsTexts)
{
    struct Case {
        const char* m_name;
        bool m_insideFrame;
        std::function<void()> m_call;
        const char* m_message;
    };
    // A real layer is needed for the "play outside" case, so that the refusal can only be about
    // the missing frame.
    qor::IDraw2DRenderingLayer* layer = qor_createObject<qor::IDraw2DRenderingLayer>();
    // Both texts are shared by several rows: inside a frame the frame is reported, and outside one
    // the missing layer is.
    const char* recording2D =
        "This operation cannot be performed during the rendering but only during the draw 2D rendering layer";
    const char* noLayer =
        "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or failed before";
    const std::vector<Case> cases = {
        {"begin 2D in frame", true, [&] { m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment()); },
         recording2D},
        {"rect in frame", true, [&] { m_context->cmdDraw2DRect(qor::Rect<float>(), nullptr, nullptr, nullptr, nullptr); },
         recording2D},
        {"rect without layer", false,
         [&] { m_context->cmdDraw2DRect(qor::Rect<float>(), nullptr, nullptr, nullptr, nullptr); }, noLayer},
        {"end 2D without layer", false, [&] { m_context->endDraw2DRenderingLayer(); }, noLayer},
        {"end 3D in frame", true, [&] { m_context->endDraw3DRenderingLayer(); },
         "This operation cannot be performed during the rendering but only during the draw 3D rendering layer"},
        {"viewport in frame", true, [&] { m_context->setViewport(qor::Rect<int>()); },
         "Unable to change the viewport during frame rendering"},
        {"scissor in frame", true, [&] { m_context->setScissor(qor::Rect<int>()); },
         "Unable to change the scissor during frame rendering"},
        {"begin twice", true, [&] { m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f); },
         "This function cannot be called if the rendering already started"},
        {"end outside", false, [&] { m_context->endFrameRendering(1); },
         "The rendering didn't started at all, unable to end"},
        {"clear outside", false, [&] { m_context->clearColor(qor::ColorRGBA<float>()); },
         "Unable to draw if the rendering is not started before"},
        {"clear depth outside", false, [&] { m_context->clearDepth(1.0f); },
         "Unable to draw if the rendering is not started before"},
        {"play outside", false, [&] { m_context->draw2DRenderingLayer(layer); },
         "Unable to draw if the rendering hasn't been started before"},
        {"play null", true, [&] { m_context->draw2DRenderingLayer(nullptr); }, "Rendering layer is NULL"},
        {"text extents in frame", true,
         [&] {
             qor::Rect<float> rect;
             qor::Vector2<float> advance;
             m_context->calculateTextExtents("a", qor::FontDescription(), rect, advance);
         },
         "Unable to calculate text extents during frame rendering"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_name);
        if (test.m_insideFrame) {
            // Asserted because a case meant for the inside of a frame would otherwise run outside
            // it and expect the wrong message.
            ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
        }
        // Cleared after the frame has begun, so the list holds only what the refused call itself
        // might send.
        m_device->m_calls.clear();
        std::string log = logOf(test.m_call);
        EXPECT_TRUE(logged(log, test.m_message)) << log;
        EXPECT_EQ(1u, graphicsTest::countLines(log, ""));
        EXPECT_TRUE(m_device->m_calls.empty());  // the device never hears of a refused call
        if (test.m_insideFrame) m_context->endFrameRendering(0);
    }
    // Inside a frame the depth clear is a silent no-op.
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    // Clearing the depth is refused with a message outside a frame, as the table shows, but says
    // nothing inside one.
    EXPECT_EQ("", logOf([&] { m_context->clearDepth(1.0f); }));
    m_context->endFrameRendering(0);
    layer->release();
}

// When the device refuses to begin a frame, the context must not believe it is inside one.
// Otherwise the calls that follow would reach a device that has no frame open.
TEST_F(ContextOverFakeDevice, RefusedFrameKeepsTheContextOutsideAFrame)
{
    m_device->m_refused.insert("beginFrameRendering");
    std::string log = logOf([&] {
        EXPECT_FALSE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
        // The layer is null, yet the message is about the missing frame: the frame state is tested
        // before the argument.
        m_context->draw2DRenderingLayer(nullptr);
        m_context->endFrameRendering(1);
    });
    EXPECT_TRUE(logged(log, "Unable to draw if the rendering hasn't been started before"));
    EXPECT_TRUE(logged(log, "The rendering didn't started at all, unable to end"));
    EXPECT_EQ(1u, m_device->countCalls("beginFrameRendering"));
    // The device did not begin a frame, so it must not be told to end one either.
    EXPECT_EQ(0u, m_device->countCalls("endFrameRendering"));

    // Replaces the whole set, so beginFrameRendering is no longer refused from here on.
    m_device->m_refused = {"setDrawableForRendering", "prepareForRendering"};
    log = logOf([&] {
        EXPECT_FALSE(m_context->setDrawableForRendering(nullptr));
        EXPECT_FALSE(m_context->prepareForRendering());
    });
    EXPECT_TRUE(logged(log, "Unable to set drawable for rendering in graphics device"));
    EXPECT_TRUE(logged(log, "Unable to prepare graphics device for rendering"));
}

// Recording a layer and being inside a frame are separate states. A layer opened before a frame
// stays open through it, and deinitialize does not reset the frame state.
TEST_F(ContextOverFakeDevice, OpenLayerSurvivesTheFrameAndDeinitializeKeepsTheFrame)
{
    qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    // The layer is played while its recording is still open; it is closed only after the frame has
    // ended.
    m_context->draw2DRenderingLayer(layer);
    m_context->endFrameRendering(1);
    m_context->endDraw2DRenderingLayer();
    EXPECT_EQ(1u, m_device->countCalls("execCommandBuffer2D"));
    EXPECT_EQ(1u, m_device->countCalls("endCommandBuffer2D"));

    // Deinitialized inside a frame, the context is inside that frame again once initialized anew.
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    EXPECT_TRUE(m_context->deinitialize());
    ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    // The viewport is refused although no frame was begun since the new initialize, which shows
    // that the earlier frame is still counted as open. It has to be ended explicitly below.
    EXPECT_TRUE(logged(logOf([&] { m_context->setViewport(qor::Rect<int>()); }),
                       "Unable to change the viewport during frame rendering"));
    m_context->endFrameRendering(0);
    layer->release();
}

TEST_F(ContextOverFakeDevice, ResourceForwardersCheckBeforeAskingTheDevice)
{
    int data = 0;
    std::string log = logOf([&] {
        // The data pointer is valid and only the size is 0, so the refusal is about the size.
        EXPECT_EQ(nullptr, m_context->createDeviceIndexBufferFromSystemData(qor::VariableTypeEnum(0), 0, &data));
        EXPECT_EQ(nullptr, m_context->createDeviceStorageBufferFromSystemData(0, &data));
        // Both arguments are null, and the message tells which one is tested first: the text about
        // the system resource appears and the one about the graphics texture does not.
        EXPECT_FALSE(m_context->updateImageTexture2DFromSystemResource(nullptr, nullptr));
        EXPECT_FALSE(m_context->updateDeviceUniformBufferFromUniformBuffer(nullptr, nullptr, nullptr));
        EXPECT_FALSE(m_context->updateDevicePathBufferFromShape2D(nullptr, nullptr, qor::Rect<float>()));
        EXPECT_EQ(nullptr, m_context->createDeviceMaterialFromSystemResource(nullptr, nullptr));
    });
    EXPECT_EQ(std::vector<std::string>(), m_device->m_calls);
    // The system resource is tested before the device resource.
    EXPECT_TRUE(logged(log, "Index buffer size is 0. Unable to create index buffer"));
    EXPECT_TRUE(logged(log, "Storage buffer size is 0. Unable to create storage buffer"));
    EXPECT_TRUE(logged(log, "System resource is NULL. Unable to create device texture"));
    EXPECT_FALSE(logged(log, "Graphics texture is NULL. Unable to update"));
    EXPECT_TRUE(logged(log, "Uniform buffer is NULL. Unable to update graphics uniform buffer data"));
    EXPECT_TRUE(logged(log, "graphics path buffer is NULL. Unable to update path buffer data"));
    EXPECT_TRUE(logged(log, "System resource is NULL. Unable to create device material"));

    // A null data pointer with a size goes to the device, inside a frame too.
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    // Only a size of 0 is refused by the context. With 8 bytes and no data the call is forwarded
    // to the device without a message.
    EXPECT_EQ("", logOf([&] { m_context->createDeviceStorageBufferFromSystemData(8, nullptr); }));
    m_context->endFrameRendering(0);
    EXPECT_EQ(1u, m_device->countCalls("createDeviceStorageBufferFromSystemData"));
}

// False is the answer in each state, so the log is the only way to tell an uninitialized context
// from an initialized one.
TEST_F(ContextOverFakeDevice, SetFramebufferAnswersFalseLoggingOnlyWhenUninitialized)
{
    // A list as first argument selects a different overload from the null pointer in the call
    // before it; both must answer the same.
    qor::List<qor::IDeviceImageTexture2D*> colors;
    EXPECT_EQ("", logOf([&] {
        EXPECT_FALSE(m_context->setFramebuffer(nullptr, nullptr, nullptr));
        EXPECT_FALSE(m_context->setFramebuffer(colors, nullptr, nullptr));
    }));
    m_context->deinitialize();
    EXPECT_TRUE(logged(logOf([&] { EXPECT_FALSE(m_context->setFramebuffer(nullptr, nullptr, nullptr)); }),
                       "This graphics context has not been initialized yet"));
}

// A measurement marks its font face as used. The end of a frame removes the faces not marked since
// the previous one and clears the mark on those it keeps, so a face has to be used again before
// each frame ends to remain.
TEST_F(ContextOverFakeDevice, FontFaceLivesFromItsFirstFrameToTheEndOfTheFirstFrameWithoutIt)
{
    auto measure = [&](const char* family) {
        qor::Rect<float> rect;
        qor::Vector2<float> advance;
        qor::FontDescription font;
        // Only the family differs between the descriptions, and that is enough to give each its
        // own face.
        font.m_family = family;
        EXPECT_TRUE(m_context->calculateTextExtents("ab", font, rect, advance));
    };
    auto* context = dynamic_cast<qor::GraphicsContext*>(m_context);
    // The map does not exist until the first face is made, so a null pointer counts as no faces.
    auto faces = [&] { return context->m_fontFaces.peek() == nullptr ? 0ul : context->m_fontFaces.peek()->getSize(); };
    runFrame([] {});  // no map yet: only presents
    EXPECT_EQ(0ul, faces());

    measure("A");
    measure("B");
    runFrame([] {});  // frame n: both used, both kept with their flag cleared
    EXPECT_EQ(2ul, faces());
    measure("B");
    runFrame([] {});  // frame n+1: A unused, goes
    ASSERT_EQ(1ul, faces());
    qor::String keyOfB;
    qor::FontDescription b;
    b.m_family = "B";
    b.getHash(keyOfB);
    // The size of 1 alone would not tell which face stayed, so the key computed from the
    // description confirms that it is B.
    EXPECT_EQ(1u, context->m_fontFaces.peek()->count(keyOfB));
    // B was last used before the previous frame, whose end cleared its mark. This frame therefore
    // removes it, and the next one runs with no faces left.
    runFrame([] {});
    runFrame([] {});
    EXPECT_EQ(0ul, faces());
    EXPECT_EQ(2u, m_device->countCalls("createDeviceFontFace"));  // B was found, not made again

    // The measurement: extents of the device, the truncated line height.
    qor::Rect<float> rect;
    qor::Vector2<float> advance;
    ASSERT_TRUE(m_context->calculateTextExtents("ab c", qor::FontDescription(), rect, advance));
    EXPECT_EQ(34.0f, rect.width);  // 10 + 10 + 4 + 10
    EXPECT_EQ(18.0f, rect.height);  // (10 + 2 x 3) x 1.15 = 18.4, truncated
    EXPECT_EQ(34.0f, advance.x);
    EXPECT_EQ(0u, m_device->countCalls("calculateTextExtentsBitmapRendering"));  // key 8 is preferred
}

TEST_F(ContextOverFakeDevice, TextExtentsNeedATextCapability)
{
    auto* device = new graphicsTest::FakeGraphicsDevice();
    // Both text capabilities are answered with 0. Answering them matters, because keys left out
    // would keep the flags of the device that was bound before.
    device->m_capabilities = {{7, 0}, {8, 0}};
    // The device can only be exchanged while the context is not initialized.
    m_context->deinitialize();
    m_context->setDevice(device);
    ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    qor::Rect<float> rect(1, 2, 3, 4);
    qor::Vector2<float> advance;
    EXPECT_TRUE(logged(logOf([&] {
                           EXPECT_FALSE(m_context->calculateTextExtents("a", qor::FontDescription(), rect, advance));
                       }),
                       "Text not supported. Unable to calculate text extents"));
    // The width from the constructor is still there, so a failed measurement does not write to its
    // output.
    EXPECT_EQ(3.0f, rect.width);
    device->m_refused.insert("createDeviceFontFaceFromFontDescription");
    // Another family is used because the context may already hold a face for the default
    // description. A new description makes it ask the device, which now refuses.
    qor::FontDescription other;
    other.m_family = "Other";
    std::string log = logOf([&] { EXPECT_FALSE(m_context->calculateTextExtents("a", other, rect, advance)); });
    EXPECT_TRUE(logged(log, "Unable to create device font from description"));
    EXPECT_TRUE(logged(log, "Font face is not available for rendering, unable to calculate text extents"));
    m_context->deinitialize();
    // Puts the fixture's own device back before the test ends.
    m_context->setDevice(m_device);
    m_context->initialize(&m_window, qor::GraphicsDeviceSettings());
    device->release();  // its faces in the context's map hold it until the context goes
}

// An entry runs once, when a 2D layer is closed, and its payload is released with it. What happens
// to an entry pushed by a running callback depends on whether the closed layer holds composed
// commands such as text.
TEST_F(ContextOverFakeDevice, BarrierQueueRunsOnceInPlaceOrDetached)
{
    int deleted = 0;
    g_barrierRuns.clear();
    g_barrierContext = m_context;
    m_context->pushBackRenderingBarrierQuery(&recordBarrier, new CountedPayload(deleted));
    m_context->pushBackRenderingBarrierQuery(nullptr, new CountedPayload(deleted));  // released only
    m_context->pushBackRenderingBarrierQuery(&pushAnotherBarrier, nullptr);
    // Without composed commands the queue runs in place: the pushed entry runs in the same pass.
    qor::IDraw2DRenderingLayer* layer = recordLayer([] {});
    // Three entries were queued, but the one without a callback leaves no record. The last "null"
    // is the entry pushed while the queue was running.
    EXPECT_EQ((std::vector<std::string>{"data", "pusher", "null"}), g_barrierRuns);
    EXPECT_EQ(2, deleted);
    layer->release();

    // With a text command the queue is detached: what its callbacks push waits for the next close.
    g_barrierRuns.clear();
    m_context->pushBackRenderingBarrierQuery(&pushAnotherBarrier, nullptr);
    qor::TextPage page;
    layer = recordLayer([&] {
        m_context->cmdDraw2DText("a", qor::TextIndentationEnum::LEFT, qor::FontDescription(), page,
                                 qor::Rect<float>(0, 0, 100, 20), 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, "", nullptr);
    });
    // Only the pusher ran at this close. The entry it pushed went into the new queue and runs when
    // the empty layer below is closed.
    EXPECT_EQ((std::vector<std::string>{"pusher"}), g_barrierRuns);
    layer->release();
    layer = recordLayer([] {});
    EXPECT_EQ((std::vector<std::string>{"pusher", "null"}), g_barrierRuns);
    layer->release();
    // A refused close leaves the queue alone.
    m_context->pushBackRenderingBarrierQuery(&recordBarrier, nullptr);
    // No layer is open, so the close is refused. The count of 2 below shows that the queued
    // callback did not run.
    logOf([&] { m_context->endDraw2DRenderingLayer(); });
    EXPECT_EQ(2u, g_barrierRuns.size());
    g_barrierContext = nullptr;
}

// Entries still queued when the context goes are dropped without running, yet their payloads are
// released, so nothing they own is lost.
TEST_F(Context, ReleasedContextReleasesQueuedPayloadsWithoutCallbacks)
{
    int deleted = 0;
    g_barrierRuns.clear();
    EXPECT_TRUE(m_context->pushBackRenderingBarrierQuery(&recordBarrier, new CountedPayload(deleted)));
    CountedPayload* shared = new CountedPayload(deleted);
    // The extra reference keeps this payload alive past the context. Only the unshared one is
    // deleted with it, hence 1 at first and 2 after the test's own release.
    shared->addRef();
    m_context->pushBackRenderingBarrierQuery(&recordBarrier, shared);
    m_context->release();
    // A replacement is needed because TearDown releases m_context.
    m_context = qor_createObject<qor::IGraphicsContext>();
    EXPECT_TRUE(g_barrierRuns.empty());
    EXPECT_EQ(1, deleted);
    shared->release();
    EXPECT_EQ(2, deleted);
}

namespace {

// A device uniform buffer that keeps the system resource it is given.
class StubDeviceUniformBuffer : public qor::Object, public virtual qor::IDeviceUniformBuffer {
public:
    // Gives each operation of the interface a stub body, so the derived class needs to override
    // only the one it observes.
    QOR_IDEVICE_UNIFORM_BUFFER_OPERATIONS(QOR_TEST_STUB_OPERATION)
};
class RecordingDeviceUniformBuffer : public StubDeviceUniformBuffer {
public:
    void setSystemResource(qor::IUniformBuffer* resource) override { m_resource = resource; }
    // Kept as a plain pointer without a reference, so it serves for comparison and does not keep
    // the resource alive.
    qor::IUniformBuffer* m_resource = nullptr;
};

class UniformBufferDevice : public graphicsTest::FakeGraphicsDevice {
public:
    qor::IDeviceUniformBuffer* createDeviceUniformBufferFromUniformBuffer(qor::IUniformBuffer*,
                                                                         const qor::IUniformBufferDescriptor*) override
    {
        // Can answer null on request, which lets the test follow both the successful and the
        // failing creation through the context.
        return refused("createDeviceUniformBufferFromUniformBuffer") ? nullptr : new RecordingDeviceUniformBuffer();
    }
};

} // namespace

TEST_F(Context, ResourceMadeFromASystemResourceIsLinkedToIt)
{
    auto* device = new UniformBufferDevice();
    m_context->setDevice(device);
    ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
    // This test creates a system uniform buffer by interface, so it registers that class first.
    graphicsTest::registerGraphicsClass<qor::IUniformBuffer, qor::UniformBuffer>(m_data);
    qor::IUniformBuffer* source = qor_createObject<qor::IUniformBuffer>();
    qor::IDeviceUniformBuffer* made = m_context->createDeviceUniformBufferFromUniformBuffer(source, nullptr);
    ASSERT_NE(nullptr, made);
    // The device ignores the source it is given, so the link can only have been set by the context
    // after the device returned the new buffer.
    EXPECT_EQ(source, dynamic_cast<RecordingDeviceUniformBuffer*>(made)->m_resource);
    made->release();
    device->m_refused.insert("createDeviceUniformBufferFromUniformBuffer");
    // With no buffer returned there is nothing to link, and the context has to pass the null on
    // without calling setSystemResource on it.
    EXPECT_EQ(nullptr, m_context->createDeviceUniformBufferFromUniformBuffer(source, nullptr));
    source->release();
    m_context->deinitialize();
    m_context->setDevice(nullptr);
    device->release();
}
