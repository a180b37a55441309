// Device draw-command records: a new record's state and identity, the GUID walk of the text
// command, the counted life of a record and of the uniform buffer it holds.
#include "wrapper_test_support.h"

#include "qor_api_graphics.h"
#include "qor_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A device-side uniform buffer whose count the test reads.
class CountedUniformBuffer : public qor::Object, public virtual qor::IDeviceUniformBuffer {
public:
    // Fills in the operations of the uniform-buffer interface with the recording body, so the
    // class can be created; the tests here read only its reference count.
    QOR_IDEVICE_UNIFORM_BUFFER_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    mutable std::vector<std::string> m_calls;
};

// Device command classes, as a device derives them; each counts its destructions.
int g_destroyed = 0;

// Stands for a concrete device command: it supplies the ID that the bare record leaves at 0.
class DeviceRectCommand : public qor::DeviceDraw2DCommand {
public:
    // The counter is shared by all three device classes, so a test sets it to 0 before it counts.
    ~DeviceRectCommand() override { ++g_destroyed; }
    uint32_t getID() const override { return qor::DEVICE_DRAW_2D_COMMAND_RECT; }
};

class DeviceTextCommand : public qor::DeviceDraw2DTextCommand {
public:
    ~DeviceTextCommand() override { ++g_destroyed; }
};

class DeviceVertexBufferCommand : public qor::DeviceDraw3DCommand {
public:
    ~DeviceVertexBufferCommand() override { ++g_destroyed; }
    uint32_t getID() const override { return qor::DEVICE_DRAW_3D_COMMAND_VERTEX_BUFFER; }
};

TEST(DeviceDrawCommands, NewRecordsAreBareAndOneReleaseDestroysThem)
{
    qor::DeviceDraw2DCommand* plain = new qor::DeviceDraw2DCommand();
    EXPECT_EQ(0u, plain->getID());
    EXPECT_EQ(qor::Matrix3x3<float>(), plain->getTransform());
    EXPECT_EQ(nullptr, plain->getTransformUniformBuffer(1));
    // A count of 0 means one owner, the creator. The single release below therefore destroys the
    // record, and a second one would touch a deleted object.
    EXPECT_EQ(0u, plain->getRefCount());
    EXPECT_STREQ("DeviceDraw2DCommand", plain->getClassName().m_data);
    EXPECT_EQ(100u, plain->getClassVersion());
    EXPECT_EQ(QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID, plain->getClassGUID());
    plain->release();

    qor::DeviceDraw3DCommand* plain3D = new qor::DeviceDraw3DCommand();
    EXPECT_EQ(0u, plain3D->getID());
    EXPECT_EQ(qor::Matrix4x4<float>(), plain3D->getTransform());
    EXPECT_STREQ("DeviceDraw3DCommand", plain3D->getClassName().m_data);
    EXPECT_EQ(QOR_DEVICE_DRAW_3D_COMMAND_CLASS_GUID, plain3D->getClassGUID());
    plain3D->release();

    // Through the record, the device's own destructor runs.
    g_destroyed = 0;
    // The pointer has the record's type on purpose: release is called through the base, and
    // g_destroyed rises only if the derived destructor is reached from there.
    qor::DeviceDraw2DCommand* rect = new DeviceRectCommand();
    // The plain number pins the value of DEVICE_DRAW_2D_COMMAND_RECT, so renumbering the enum
    // shows up here.
    EXPECT_EQ(3u, rect->getID());
    rect->release();
    qor::DeviceDraw3DCommand* vertices = new DeviceVertexBufferCommand();
    EXPECT_EQ(1u, vertices->getID());
    vertices->release();
    EXPECT_EQ(2, g_destroyed);
}

TEST(DeviceDrawCommands, TheTextCommandStartsEmptyAndAnswersForItsBase)
{
    qor::DeviceDraw2DTextCommand* text = new qor::DeviceDraw2DTextCommand();
    EXPECT_EQ(5u, text->getID());
    EXPECT_EQ(nullptr, text->getTextData());
    EXPECT_EQ(0u, text->getLength());
    EXPECT_EQ(0, static_cast<int>(text->getIndentation()));
    EXPECT_EQ(nullptr, text->getFont());
    EXPECT_EQ(nullptr, text->getPage());
    EXPECT_EQ(nullptr, text->getRect());
    EXPECT_STREQ("DeviceDraw2DTextCommand", text->getClassName().m_data);
    EXPECT_EQ(QOR_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID, text->getClassGUID());

    // The text is pointed to, never copied.
    const char bytes[] = "Hello";
    // The command keeps the address only, so the bytes must stay valid for as long as the command
    // may read them. The local array does, since the command is released at the end of this test.
    text->setTextData(bytes);
    EXPECT_EQ(bytes, text->getTextData());

    const qor::DeviceDraw2DCommand plain;
    const qor::DeviceDraw3DCommand plain3D;
    // The answers are taken while the table is built. The walk goes from a class to its bases and
    // never down: the text command answers for the 2D command, the plain 2D command does not
    // answer for the text one.
    const struct {
        const char* m_label;
        bool m_answer;
        bool m_expected;
    } cases[] = {
        {"text: own", text->findClassGUID(QOR_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID) != 0, true},
        {"text: 2D base", text->findClassGUID(QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID) != 0, true},
        {"text: 3D", text->findClassGUID(QOR_DEVICE_DRAW_3D_COMMAND_CLASS_GUID) != 0, false},
        {"2D: text", plain.findClassGUID(QOR_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID) != 0, false},
        {"3D: own", plain3D.findClassGUID(QOR_DEVICE_DRAW_3D_COMMAND_CLASS_GUID) != 0, true},
        {"3D: 2D", plain3D.findClassGUID(QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID) != 0, false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.m_expected, entry.m_answer) << entry.m_label;

    g_destroyed = 0;
    qor::DeviceDraw2DCommand* deviceText = new DeviceTextCommand();
    // DeviceTextCommand does not override getID, so the 5 is inherited from the text record.
    EXPECT_EQ(5u, deviceText->getID());
    EXPECT_TRUE(deviceText->findClassGUID(QOR_DEVICE_DRAW_2D_COMMAND_CLASS_GUID));
    deviceText->release();
    EXPECT_EQ(1, g_destroyed);
    text->release();
}

TEST(DeviceDrawCommands, AnExtraOwnerKeepsTheCommandUntilItsRelease)
{
    g_destroyed = 0;
    DeviceRectCommand* command = new DeviceRectCommand();
    EXPECT_EQ(command, command->addRef());
    EXPECT_EQ(1u, command->getRefCount());
    // The count goes 0, 1, 0 and the object is still alive; only a release that finds the count at
    // 0 destroys it.
    command->release();
    EXPECT_EQ(0, g_destroyed);
    EXPECT_EQ(0u, command->getRefCount());
    command->release();
    EXPECT_EQ(1, g_destroyed);
}

TEST(DeviceDrawCommands, TheTransformIsCopiedIn)
{
    qor::DeviceDraw2DCommand* command = new qor::DeviceDraw2DCommand();
    qor::Matrix3x3<float> transform;
    transform.translate(qor::Vector2<float>(4, 5));
    command->setTransform(transform);
    // Only the local matrix moves here. The command keeps the value it was given, so the two
    // differ until the mutable reference below writes the stored matrix directly.
    transform.translate(qor::Vector2<float>(1, 1));
    EXPECT_NE(transform, command->getTransform());
    command->getMutableTransform() = transform;
    EXPECT_EQ(transform, command->getTransform());
    command->release();
}

// The buffer's count is the number of its owners beyond the test's own.
TEST(DeviceDrawCommands, TheUniformBufferIsHeldWithOneReference)
{
    // The new buffer's count is 0, the test's own ownership. Each command that holds it adds 1, so
    // the counts below can be read as the number of holders.
    CountedUniformBuffer* buffer = new CountedUniformBuffer();
    qor::DeviceDraw2DCommand* command = new qor::DeviceDraw2DCommand();
    EXPECT_EQ(nullptr, command->getTransformUniformBuffer(1));

    command->setTransformUniformBuffer(buffer);
    EXPECT_EQ(1u, buffer->getRefCount());
    // With 0 the getter lends the pointer and the count stays at 1. With 1 it adds a reference for
    // the caller, who must give it back, as the release below does.
    EXPECT_EQ(static_cast<qor::IDeviceUniformBuffer*>(buffer), command->getTransformUniformBuffer(0));
    EXPECT_EQ(1u, buffer->getRefCount());
    EXPECT_EQ(static_cast<qor::IDeviceUniformBuffer*>(buffer), command->getTransformUniformBuffer(1));
    EXPECT_EQ(2u, buffer->getRefCount());
    buffer->release();

    // Setting the buffer it already holds keeps it, with the same count.
    command->setTransformUniformBuffer(buffer);
    EXPECT_EQ(1u, buffer->getRefCount());
    EXPECT_EQ(static_cast<qor::IDeviceUniformBuffer*>(buffer), command->getTransformUniformBuffer(0));

    command->setTransformUniformBuffer(nullptr);
    EXPECT_EQ(0u, buffer->getRefCount());
    EXPECT_EQ(nullptr, command->getTransformUniformBuffer(0));

    // Destroying a command releases the buffer it holds, once.
    qor::DeviceDraw3DCommand* command3D = new qor::DeviceDraw3DCommand();
    // Two commands now share the buffer. The count reads 2 with both, 1 after the 3D command is
    // destroyed and 0 after the other, so each destructor gives back exactly the one reference it
    // held.
    command3D->setTransformUniformBuffer(buffer);
    command->setTransformUniformBuffer(buffer);
    EXPECT_EQ(2u, buffer->getRefCount());
    command3D->release();
    EXPECT_EQ(1u, buffer->getRefCount());
    command->release();
    EXPECT_EQ(0u, buffer->getRefCount());
    // The count is back at 0, which leaves the test as the only owner; this release destroys the
    // buffer.
    buffer->release();
}

} // namespace
