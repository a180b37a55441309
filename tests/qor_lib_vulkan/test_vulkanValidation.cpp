// The device's frames under the Khronos validation layer (enabled through the environment, as a
// developer would; the device enables no layer itself): no "Validation Error" anywhere from the
// initialisation to the teardown.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "vulkan_driver_support.h"

namespace {

class VulkanValidation : public vulkanTest::VulkanDriver {
protected:
    void SetUp() override
    {
        setenv("VK_INSTANCE_LAYERS", "VK_LAYER_KHRONOS_validation", 1);
        VulkanDriver::SetUp();
        // The layer is really in the process: a test without it would pass for nothing.
        std::ifstream maps("/proc/self/maps");
        const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        QOR_REQUIRE_ENVIRONMENT(mapped.find("VkLayer_khronos_validation") != std::string::npos,
                                "the Khronos validation layer is not installed");
    }
    void TearDown() override
    {
        m_log += objectTest::logOf([&] { VulkanDriver::TearDown(); });
        EXPECT_EQ(std::string::npos, m_log.find("Validation Error")) << m_log;
        unsetenv("VK_INSTANCE_LAYERS");
    }

    std::string m_log;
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
        ASSERT_TRUE(frame(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f)));
        qor::IImage* image = m_device->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        image->release();
        vertices->release();
        m_window->resize(72, 40);
        for (int turn = 0; turn < 2; ++turn) ASSERT_TRUE(frame(qor::ColorRGBA<float>(1, 0, 0, 1)));
        m_window->m_resizing = 1;
        m_window->m_reserved.m_tempClientRect = qor::Rect<int>(0, 0, 40, 30);
        ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 1, 0, 1)));
        m_window->m_resizing = 0;
        ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 0, 1, 1)));
    });
}
