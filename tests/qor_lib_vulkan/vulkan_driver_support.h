// Include this header last. The Vulkan device on the real driver (lavapipe under Xvfb): a plain Xlib
// window behind a small qor::IWindow, and a started, initialised device rendering into it.
#ifndef QOR_TEST_VULKAN_DRIVER_SUPPORT_H
#define QOR_TEST_VULKAN_DRIVER_SUPPORT_H

#include "qor_api_image.h"
#include "qor_systemObjects.h"
#include "qor_test_environment.h"
#include "qor_vulkanDevice.h"
#include "qor_sortedMap.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanDrawable.h"

#include <cmath>
#include <cstdint>

#include "vulkan_test_support.h"

namespace vulkanTest {

class StubWindow : public qor::Object, public virtual qor::IWindow {
public:
    QOR_IWINDOW_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class TestWindowReserved : public qor::WindowReserved {
public:
    const qor::Rect<int>& getTempClientRect() const override { return m_tempClientRect; }
    qor::Rect<int>& getMutableTempClientRect() override { return m_tempClientRect; }
    void setTempClientRect(const qor::Rect<int>& rect) override { m_tempClientRect = rect; }
    void release() override {}

    qor::Rect<int> m_tempClientRect{0, 0, 0, 0};
};

// An X window of the test's size; isResizing and the dragged rect are the test's to set.
class XlibWindow : public StubWindow {
public:
    XlibWindow(Display* display, int width, int height) : m_display(display), m_clientRect(0, 0, width, height)
    {
        const int screen = DefaultScreen(display);
        m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display, m_window);
        XSync(display, False);
    }
    ~XlibWindow() override
    {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }

    // The window at a new size, as a finished drag leaves it.
    void resize(int width, int height)
    {
        XResizeWindow(m_display, m_window, width, height);
        XSync(m_display, False);
        m_clientRect = qor::Rect<int>(0, 0, width, height);
    }

    _XDisplay* getDisplay() const override { return m_display; }
    int32_t getScreen() const override { return DefaultScreen(m_display); }
    unsigned long getXWindow() const override { return m_window; }
    const qor::Rect<int>& getClientRect() const override { return m_clientRect; }
    bool_t isResizing() const override { return m_resizing; }
    qor::WindowReserved* getWindowReserved() const override { return const_cast<TestWindowReserved*>(&m_reserved); }

    Display* m_display;
    ::Window m_window;
    qor::Rect<int> m_clientRect;
    bool_t m_resizing = 0;
    TestWindowReserved m_reserved;
};

// The byte a clear value becomes in a framebuffer of the format: sRGB-encoded for an _SRGB format.
inline int framebufferByte(float value, VkFormat format)
{
    const bool srgb = format == VK_FORMAT_B8G8R8A8_SRGB || format == VK_FORMAT_R8G8B8A8_SRGB;
    float encoded = value;
    if (srgb) encoded = value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(encoded * 255.0f));
}

// The A, B, G, R bytes of a pixel of an ABGR_32 image, as one value.
inline uint32_t abgrPixel(qor::IImage* image, unsigned int x, unsigned int y)
{
    const unsigned char* row = static_cast<const unsigned char*>(image->getData()) + size_t(y) * image->getPitch();
    const unsigned char* pixel = row + 4 * size_t(x);
    return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | pixel[3];
}

// Both modules started, an X display, a window and an initialised device with a window drawable set
// for rendering. Every test ends by unsetting the drawable, as the application's shut-down does.
class VulkanDriver : public StartedVulkan {
protected:
    static const int WIDTH = 64;
    static const int HEIGHT = 48;

    void SetUp() override
    {
        StartedVulkan::SetUp();
        m_display = XOpenDisplay(nullptr);
        QOR_REQUIRE_ENVIRONMENT(m_display != nullptr, "no X display (set DISPLAY or run under Xvfb)");
        m_window = new XlibWindow(m_display, WIDTH, HEIGHT);
        m_device = dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
        ASSERT_NE(nullptr, m_device);
        bool_t initialized = 0;
        m_initializeLog = objectTest::logOf([&] { initialized = m_device->initialize(m_window, m_settings); });
        QOR_REQUIRE_ENVIRONMENT(initialized, "no Vulkan driver: " + m_initializeLog);
        m_drawable = m_device->createWindowDrawable(m_window);
        ASSERT_NE(nullptr, m_drawable);
        m_device->setDrawableForRendering(m_drawable);
        m_device->setViewport(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
        m_device->setScissor(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
    }
    void TearDown() override
    {
        if (m_device != nullptr) m_device->setDrawableForRendering(nullptr);
        if (m_drawable != nullptr) m_drawable->release();
        if (m_device != nullptr) m_device->release();
        if (m_window != nullptr) m_window->release();
        if (m_display != nullptr) XCloseDisplay(m_display);
        StartedVulkan::TearDown();
    }

    qor::VulkanWindowDrawable* windowDrawable() const { return dynamic_cast<qor::VulkanWindowDrawable*>(m_drawable); }

    // One frame cleared to the colour, presented; true when it began.
    bool frame(const qor::ColorRGBA<float>& color)
    {
        if (!m_device->prepareForRendering() || !m_device->beginFrameRendering(color, 1.0f)) return false;
        m_device->endFrameRendering(1);
        return true;
    }

    // The expected ABGR value of a captured pixel of an opaque colour.
    uint32_t expectedPixel(float r, float g, float b) const
    {
        const VkFormat format = windowDrawable()->m_surfaceFormat.format;
        return 0xFF000000u | uint32_t(framebufferByte(b, format)) << 16 | uint32_t(framebufferByte(g, format)) << 8 |
               uint32_t(framebufferByte(r, format));
    }

    qor::GraphicsDeviceSettings m_settings;
    Display* m_display = nullptr;
    XlibWindow* m_window = nullptr;
    qor::VulkanGraphicsDevice* m_device = nullptr;
    qor::IDeviceDrawable* m_drawable = nullptr;
    std::string m_initializeLog;
};

} // namespace vulkanTest

#endif
