// The default graphics device, the device wrapper's fall-back to it, and the fake device the other
// graphics tests drive.
#include "fake_graphics_device.h"

namespace {

using DefaultDevice = graphicsTest::StartedDeviceClasses;

} // namespace

// The operations run inside logOf, whose returned text must be empty. The out-parameters are
// seeded beforehand, so that a stub which clears one or leaves it alone can be told apart.
TEST_F(DefaultDevice, AnswersEveryOperationWithItsStubAndLogsNothing)
{
    qor::IGraphicsDevice* device = qor_createObject<qor::IGraphicsDevice>();
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(std::string("GraphicsDevice"), device->getClassName().m_data);
    EXPECT_TRUE(device->findClassGUID(QOR_GRAPHICS_DEVICE_CLASS_GUID));
    EXPECT_NE(nullptr, device->getGraphicsDeviceReserved());

    graphicsTest::FakeWindow window;
    qor::HashMap<unsigned int, unsigned int> capabilities;
    // This entry is here to be removed: the map must end up empty, so a getCapabilities that did
    // nothing would fail the test.
    capabilities.pushBack(7, 1, nullptr);
    const char* text = "abc";
    qor::TextExtents extents;
    uint32_t index = 5;
    std::string log = objectTest::logOf([&] {
        EXPECT_FALSE(device->initialize(&window, qor::GraphicsDeviceSettings()));
        device->getCapabilities(capabilities);
        EXPECT_EQ(nullptr, device->createWindowDrawable(&window));
        EXPECT_EQ(nullptr, device->beginCommandBuffer2D(nullptr, qor::Draw2DEnvironment()));
        EXPECT_FALSE(device->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
        device->endFrameRendering(1);
        // Comparing two const char pointers compares addresses, so the stub must hand back the
        // start of the given text, not text + 3 and not an equal string stored elsewhere.
        EXPECT_EQ(text, device->calculateTextExtentsBitmapRendering(nullptr, text, 3, nullptr, 0.0f, extents));
        EXPECT_EQ(text, device->calculateTextExtentsPathRendering(nullptr, text, 3, nullptr, 0.0f, extents));
        EXPECT_FALSE(device->pointInTextToRender(nullptr, qor::Vector2<float>(), text, 3, nullptr,
                                                 qor::Vector2<float>(), 10.0f, index));
        EXPECT_EQ(nullptr, device->createDeviceStorageBufferFromSystemData(4, nullptr));
        EXPECT_FALSE(device->deleteDeviceMaterial(nullptr));
    });
    EXPECT_EQ("", log);
    EXPECT_TRUE(capabilities.isEmpty());
    // Still the seeded 5: a failed hit test leaves the caller's index untouched.
    EXPECT_EQ(5u, index);
    device->release();
}

TEST_F(DefaultDevice, WrapperFallsBackToTheDefaultDeviceAndTopLevelIsTheBackEnd)
{
    graphicsTest::FakeGraphicsDevice* device = new graphicsTest::FakeGraphicsDevice();
    // Not overridden by the fake: the held default device answers.
    EXPECT_NE(nullptr, device->getGraphicsDeviceReserved());
    EXPECT_EQ(std::string("GraphicsDevice"), device->getClassName().m_data);
    qor::HashMap<unsigned int, unsigned int> capabilities;
    device->getCapabilities(capabilities);
    // Ten entries cannot come from the default device, which empties the map, so this answer is
    // the fake's own.
    EXPECT_EQ(10u, capabilities.getSize());

    // A drawable the device makes holds the device until it goes.
    qor::IDeviceDrawable* drawable = device->createOffscreenDrawable(32, 16, qor::PIXEL_FORMAT_XRGB_32);
    ASSERT_NE(nullptr, drawable);
    // The creator's own hold reads as 0, so 1 is the drawable's reference alone. The getDevice(0)
    // below adds none, or the count could not fall back to 0.
    EXPECT_EQ(1u, device->getRefCount());
    EXPECT_EQ(device, drawable->getDevice(0));
    // The cast gives another view of the same object and no reference of its own, so offscreen
    // must not be used once drawable is released.
    auto* offscreen = dynamic_cast<qor::IDeviceOffscreenDrawable*>(drawable);
    ASSERT_NE(nullptr, offscreen);
    EXPECT_EQ(32u, offscreen->getWidth());
    drawable->release();
    EXPECT_EQ(0u, device->getRefCount());
    device->release();
}

// Rows are looked up by the operation's enum value, so the table has to stay in step with the
// enum.
TEST_F(DefaultDevice, OperationTableFollowsTheInterface)
{
    // The context's checks of the resources, and the refusal texts a device builds from the rows.
    const qor::DeviceOperationInfo& update = qor::DEVICE_OPERATIONS[qor::DEVICE_OPERATION_updateImageTexture2DFromSystemResource];
    // The checks are not in argument order: the row lists position 1 ahead of position 0.
    EXPECT_EQ(1, update.m_contextChecks[0].m_position);
    EXPECT_EQ(0, update.m_contextChecks[1].m_position);
    EXPECT_EQ(std::string("Device texture"), update.m_kind);
    EXPECT_EQ(qor::DEVICE_STATE_IN_FRAME, qor::DEVICE_OPERATIONS[qor::DEVICE_OPERATION_execCommandBuffer2D].m_state);

    int data = 0;
    // Null means that no check failed: size 4 passes even without data. The casts fix the tuple's
    // types, since a bare nullptr would be deduced as std::nullptr_t.
    EXPECT_EQ(nullptr, qor::failedDeviceArgumentCheck(qor::DEVICE_OPERATION_createDeviceStorageBufferFromSystemData,
                                                      std::make_tuple(size_t(4), static_cast<void*>(nullptr))));
    // With a valid data pointer, the size of 0 is the one thing left to refuse.
    EXPECT_EQ(std::string("Storage buffer size is 0. Unable to create storage buffer"),
              qor::failedDeviceArgumentCheck(qor::DEVICE_OPERATION_createDeviceStorageBufferFromSystemData,
                                             std::make_tuple(size_t(0), static_cast<void*>(&data))));
}
