// Presentation in an X11 window: needs an X server with a 24-bit default visual (Xvfb in CI).
#include "qor_cairoDrawable.h"
#include "qor_systemMain.h"
#include "qor_test_environment.h"
#include "qor_window.h"

#include <string>
#include <vector>

#include "cairo_test_support.h"

#include <X11/Xutil.h>

namespace cairoPresentationTests {

namespace {

const qor::ColorRGBA<float> RED(1, 0, 0, 1);

// Adds a real window to the device fixture. SetUp may end early when the display does not fit, so
// the members start as null and TearDown checks them.
class CairoWindowPresentation : public cairoTest::CairoDeviceFixture {
protected:
    void SetUp() override
    {
        CairoDeviceFixture::SetUp();
        // Puts the real system module behind the registry's entry point; this has to precede the
        // systemInitialize call, which reaches it through the registry.
        m_data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
        objectTest::logOf([&] { m_data->systemInitialize(); });
        m_display = qor::getDefaultDisplay();
        QOR_REQUIRE_ENVIRONMENT(m_display != nullptr, "no X display (set DISPLAY or run under Xvfb)");
        // The test compares 8 bits per channel, which a screen of another depth could not
        // reproduce exactly.
        QOR_REQUIRE_ENVIRONMENT(DefaultDepth(m_display, DefaultScreen(m_display)) == 24, "the X screen is not 24-bit");
        // Fully inside the screen: XGetImage of a window past its edge fails.
        m_window = new qor::Window();
        m_window->m_canvasRect.x = 10;
        m_window->m_canvasRect.y = 10;
        m_window->m_canvasRect.width = 320;
        m_window->m_canvasRect.height = 240;
        ASSERT_TRUE(m_window->start());
        // Mapping is asynchronous and XGetImage needs a viewable window, so events are pumped
        // until it is, for at most 100 turns.
        for (int turn = 0; turn < 100; ++turn) {
            XWindowAttributes attributes = {};
            XGetWindowAttributes(m_display, m_window->m_window, &attributes);
            if (attributes.map_state == IsViewable) break;
            XSync(m_display, False);
            qor_system_handleEvents();
        }
    }
    void TearDown() override
    {
        // The device lets go of the drawable before its window is released, and the base teardown
        // comes last.
        if (m_device != nullptr) m_device->setDrawableForRendering(nullptr);
        if (m_window != nullptr) m_window->release();
        CairoDeviceFixture::TearDown();
    }

    Display* m_display = nullptr;
    qor::Window* m_window = nullptr;
};

} // namespace

TEST_F(CairoWindowPresentation, FramesReachTheWindowAndFollowItsSize)
{
    qor::IDeviceDrawable* drawable = m_device->createWindowDrawable(m_window);
    ASSERT_NE(nullptr, drawable);
    m_device->setDrawableForRendering(drawable);
    // The device keeps the drawable while it is set for rendering, which is why the raw pointer
    // can still be used further down.
    drawable->release();
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    cairoTest::TestDrawingAttribute* blue = colorAttribute(qor::ColorRGBA<float>(0, 0, 1, 1));
    m_device->cmdDraw2DRect(buffer, qor::Rect<float>(20, 30, 100, 50), nullptr, nullptr, blue, nullptr);
    frame(RED, buffer);
    // Waits until the server has processed the drawing requests, so that the image read next
    // contains the frame.
    XSync(m_display, False);
    XImage* shown = XGetImage(m_display, m_window->m_window, 0, 0, 320, 240, AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, shown);
    qor::IImage* captured = capture();
    // Mismatches are counted, so a wrong frame gives one failure instead of up to 76800.
    unsigned int differing = 0;
    for (unsigned int y = 0; y < 240; ++y)
        for (unsigned int x = 0; x < 320; ++x) {
            const uint32_t abgr = cairoTest::abgrPixel(captured, x, y);
            // Swaps red and blue to the X server's order: 0xFF0000FF, opaque red, becomes
            // 0xFF0000.
            const unsigned long rgb = (abgr & 0xFF) << 16 | (abgr >> 8 & 0xFF) << 8 | (abgr >> 16 & 0xFF);
            differing += (XGetPixel(shown, int(x), int(y)) & 0xFFFFFF) != rgb ? 1 : 0;
        }
    EXPECT_EQ(0u, differing);
    // (5, 5) lies outside the blue rect, which covers x 20 to 120 and y 30 to 80; (50, 50) lies
    // inside it.
    EXPECT_EQ(0xFF0000u, XGetPixel(shown, 5, 5) & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, XGetPixel(shown, 50, 50) & 0xFFFFFF);
    XDestroyImage(shown);
    captured->release();

    // A resize rebuilds the surfaces once, at the new size.
    XResizeWindow(m_display, m_window->m_window, 200, 100);
    // The new size arrives as an event, so the loop pumps events until the window reports it, for
    // at most 200 turns.
    for (int turn = 0; turn < 200 && m_window->getClientRect().width != 200; ++turn) {
        XSync(m_display, False);
        qor_system_handleEvents();
    }
    ASSERT_EQ(200, m_window->getClientRect().width);
    frame(RED, buffer);
    qor::CairoWindowDrawable* cairoDrawable = dynamic_cast<qor::CairoWindowDrawable*>(drawable);
    cairo_surface_t* front = cairoDrawable->m_frontSurface;
    EXPECT_EQ(200, qor_lib_cairo_image_surface_get_width(front));
    frame(RED, buffer);
    // The same pointer after a second frame shows that an unchanged size reuses the surface.
    EXPECT_EQ(front, cairoDrawable->m_frontSurface);
    blue->release();
    buffer->release();
}

} // namespace cairoPresentationTests
