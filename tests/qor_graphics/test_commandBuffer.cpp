// Device command buffers: their initial state, ownership of the recorded commands, the lazily made
// lists of the 3D buffer and the order of its release; drawables and device font faces.
#include "fake_graphics_device.h"

#include <unistd.h>

namespace {

using DeviceResources = graphicsTest::StartedDeviceClasses;

// A 3D command that reports when it goes, and whether the buffer's lists were gone before it.
struct ReleaseOrder {
    std::vector<std::string> m_events;
};
class WatchedDraw3DCommand : public qor::DeviceDraw3DCommand {
public:
    WatchedDraw3DCommand(ReleaseOrder& order, qor::IListOfObjects* materials) : m_order(order), m_materials(materials)
    {
        m_materials->addRef();
    }
    ~WatchedDraw3DCommand() override
    {
        m_order.m_events.push_back("command, materials held by others: " + std::to_string(m_materials->getRefCount()));
        m_materials->release();
    }
    ReleaseOrder& m_order;
    qor::IListOfObjects* m_materials;
};

} // namespace

TEST_F(DeviceResources, NewBuffersStartEmptyWithIdentityMatrices)
{
    auto* buffer2D = qor_createObject<qor::IDeviceCommandBuffer2D>();
    auto* buffer3D = qor_createObject<qor::IDeviceCommandBuffer3D>();
    ASSERT_NE(nullptr, buffer2D);
    ASSERT_NE(nullptr, buffer3D);
    EXPECT_EQ(qor::Matrix3x3<float>(), buffer2D->getWorldViewMatrix());
    EXPECT_TRUE(buffer2D->getDrawCommands().isEmpty());
    EXPECT_EQ(nullptr, buffer2D->getDevice(1));
    EXPECT_EQ(qor::Matrix4x4<float>(), buffer3D->getProjectionMatrix());
    EXPECT_EQ(nullptr, buffer3D->getMaterials());
    EXPECT_EQ(nullptr, buffer3D->getLights());
    EXPECT_STREQ("DeviceCommandBuffer3D", buffer3D->getClassName().m_data);
    EXPECT_TRUE(buffer3D->findClassGUID(QOR_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID));
    EXPECT_FALSE(buffer3D->findClassGUID(QOR_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID));

    // The list is made once; each addRef request adds one reference.
    qor::IListOfObjects* materials = buffer3D->getMutableMaterials(1);
    EXPECT_EQ(materials, buffer3D->getMutableMaterials(1));
    EXPECT_EQ(2u, materials->getRefCount());
    materials->release();
    materials->release();
    buffer3D->clearMaterials();
    EXPECT_EQ(nullptr, buffer3D->getMaterials());
    buffer2D->release();
    buffer3D->release();
}

TEST_F(DeviceResources, ClearingReleasesOnlyTheBuffersReference)
{
    auto* buffer = qor_createObject<qor::IDeviceCommandBuffer2D>();
    auto* shared = new graphicsTest::FakeDraw2DCommand(qor::DEVICE_DRAW_2D_COMMAND_RECT);
    auto* owned = new graphicsTest::FakeDraw2DCommand(qor::DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT);
    buffer->getMutableDrawCommands().pushBack(shared);
    buffer->getMutableDrawCommands().pushBack(owned);
    shared->addRef();  // held elsewhere too

    buffer->clearDrawCommands();  // deletes `owned` (LeakSanitizer and ASan watch both)
    EXPECT_TRUE(buffer->getDrawCommands().isEmpty());
    EXPECT_EQ(0u, shared->getRefCount());
    buffer->clearDrawCommands();  // empty: nothing happens

    // The buffer records again, and its destruction releases what it holds.
    buffer->getMutableDrawCommands().pushBack(new graphicsTest::FakeDraw2DCommand(qor::DEVICE_DRAW_2D_COMMAND_RECT));
    buffer->release();
    shared->release();
}

TEST_F(DeviceResources, DestroyingA3DBufferReleasesItsListsBeforeItsCommands)
{
    auto* buffer = qor_createObject<qor::IDeviceCommandBuffer3D>();
    ReleaseOrder order;
    qor::IListOfObjects* materials = buffer->getMutableMaterials(0);
    buffer->getMutableDrawCommands().pushBack(new WatchedDraw3DCommand(order, materials));
    buffer->release();
    // When the command went, the buffer's reference on the list was already gone.
    ASSERT_EQ(1u, order.m_events.size());
    EXPECT_EQ("command, materials held by others: 0", order.m_events[0]);
}

TEST_F(DeviceResources, NullCommandInABufferIsABrokenInvariant)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            auto* buffer = qor_createObject<qor::IDeviceCommandBuffer2D>();
            buffer->getMutableDrawCommands().pushBack(nullptr);
            buffer->clearDrawCommands();
        },
        objectTest::exitedWithFailure, "virtual void qor::DeviceCommandBuffer2D::clearDrawCommands\\(\\).*\\*it != NULL");
}

TEST_F(DeviceResources, DrawablesAndFontFacesKeepTheirDeviceAndState)
{
    auto* offscreen = qor_createObject<qor::IDeviceOffscreenDrawable>();
    auto* window = qor_createObject<qor::IDeviceWindowDrawable>();
    EXPECT_EQ(0u, offscreen->getWidth());
    EXPECT_EQ(0u, offscreen->getHeight());
    EXPECT_TRUE(offscreen->findClassGUID(QOR_DEVICE_DRAWABLE_CLASS_GUID));
    EXPECT_TRUE(window->findClassGUID(QOR_DEVICE_DRAWABLE_CLASS_GUID));
    EXPECT_FALSE(offscreen->findClassGUID(QOR_DEVICE_WINDOW_DRAWABLE_CLASS_GUID));
    EXPECT_EQ(window, window->findInterfaceObjectByClassGUID(QOR_DEVICE_WINDOW_DRAWABLE_CLASS_GUID));

    auto* face = qor_createObject<qor::IDeviceFontFace>();
    EXPECT_TRUE(face->isKeptAlive());
    EXPECT_EQ(0.0f, face->getSizeMetrics().m_ascender);
    EXPECT_EQ(nullptr, face->getDevice(1));

    // The device setter keeps the new device and drops the old; setting the same one keeps it.
    auto* device = qor_createObject<qor::IGraphicsDevice>();
    face->setDevice(device);
    face->setDevice(device);
    window->setDevice(device);
    EXPECT_EQ(2u, device->getRefCount());
    EXPECT_EQ(device, face->getDevice(1));
    EXPECT_EQ(3u, device->getRefCount());
    device->release();
    face->setDevice(nullptr);
    EXPECT_EQ(1u, device->getRefCount());
    window->release();  // drops its reference
    EXPECT_EQ(0u, device->getRefCount());

    offscreen->release();
    face->release();
    device->release();
}
