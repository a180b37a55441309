/*
 * Drives the Cairo graphics device through its public calls and checks return values, exact log
 * texts and captured pixels. A frame follows one path: a drawable is set on the device,
 * prepareForRendering readies it, beginFrameRendering clears it, endFrameRendering ends the frame
 * and may present it, and captureFramebufferToImage reads the result back. The tests share a
 * fixture whose m_device is ready for use, and build their own device where the back buffer
 * setting matters. Refused calls are run inside a log recorder, so the message and the returned
 * value are checked together.
 */
#include "../qor_graphics/fake_graphics_device.h"
#include "qor_cairoDrawable.h"
#include "qor_sortedMap.h"

#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace cairoDeviceTests {

namespace {

const qor::ColorRGBA<float> RED(1, 0, 0, 1);
const qor::ColorRGBA<float> BLUE(0, 0, 1, 1);
// Packed as alpha, blue, green, red from the highest byte to the lowest: opaque red has FF on top
// for alpha and FF at the bottom for red, while opaque blue is 0xFFFF0000.
const uint32_t RED_ABGR = 0xFF0000FF;
const uint32_t BLUE_ABGR = 0xFFFF0000;

// Gives the tests their suite name. m_device is already initialized when a test body starts, which
// is why a further initialize on it is refused.
class CairoDevice : public cairoTest::CairoDeviceFixture {};

// Takes plain ints so that a table row stays short, and casts them to the field types. An int
// outside the named pixel formats can be passed too, since the cast does not check it.
qor::GraphicsDeviceSettings settings(int format, int depth, int stencil, int stereo)
{
    qor::GraphicsDeviceSettings result;
    result.colorFormat = qor::PixelFormatEnum(format);
    result.depthBits = uint8_t(depth);
    result.stencilBits = uint8_t(stencil);
    result.stereo = bool_t(stereo);
    return result;
}

} // namespace

// Covers both halves of initialize: the order in which bad settings are reported, and the refusal
// to run twice on one device.
TEST_F(CairoDevice, InitializeChecksSettingsInOrderAndOnce)
{
    // Each row cures the setting the row before was refused for and leaves the later ones bad, so
    // the message shows which check ran first. Row one has format 70, printed as 0x46, and also
    // depth, stencil and stereo set, yet only the format is reported.
    const struct {
        qor::GraphicsDeviceSettings m_settings;
        const char* m_message;
    } refused[] = {
        {settings(70, 24, 8, 1), "Color format:0x46 is not supported on Cairo devices, unable to initialize\n"},
        {settings(71, 24, 8, 1), "Depth buffer with bits:24 is not supported on Cairo devices, unable to initialize\n"},
        {settings(71, 0, 8, 1), "Stencil buffer with bits:8 is not supported on Cairo devices, unable to initialize\n"},
        {settings(71, 0, 0, 1), "Stereo is not supported on Cairo devices, unable to initialize\n"},
    };
    for (const auto& entry : refused) {
        // A fresh device is needed for each row. The cast gives null if the factory returns
        // nothing or another class, and the assertion then stops the test before the pointer is
        // used.
        qor::IObject* object = qor_createObjectFromName("CairoGraphicsDevice");
        qor::CairoGraphicsDevice* device = dynamic_cast<qor::CairoGraphicsDevice*>(object);
        ASSERT_NE(nullptr, device);
        // Starts as true, so the check for false below passes only if initialize really ran and
        // returned false.
        bool_t initialized = 1;
        EXPECT_EQ(entry.m_message,
                  cairoTest::messages(objectTest::logOf([&] { initialized = device->initialize(nullptr, entry.m_settings); })));
        EXPECT_FALSE(initialized);
        EXPECT_FALSE(device->m_initialized);
        device->release();
    }
    // A second initialize keeps the first settings.
    qor::GraphicsDeviceSettings backBuffer = settings(71, 0, 0, 0);
    backBuffer.backBuffer = 1;
    bool_t again = 1;
    EXPECT_EQ("This graphics device has been already initialized\n",
              cairoTest::messages(objectTest::logOf([&] { again = m_device->initialize(nullptr, backBuffer); })));
    EXPECT_FALSE(again);
    // The refused call asked for a back buffer. The flag still being off shows that the settings
    // were not overwritten before the refusal.
    EXPECT_FALSE(m_device->m_settings.backBuffer);
}

TEST_F(CairoDevice, CapabilitiesAreExactlyTheTenKeys)
{
    qor::HashMap<unsigned int, unsigned int> capabilities;
    // A leftover entry that must be gone afterwards: the expected list has no key 42, so
    // getCapabilities has to empty the map before filling it.
    capabilities.pushBack(42, 7, nullptr);
    m_device->getCapabilities(capabilities);
    std::vector<std::pair<unsigned int, unsigned int> > entries;
    for (auto it = capabilities.begin(); it != capabilities.end(); ++it) entries.emplace_back(it->m_first, it->m_second);
    // Compares keys, values and iteration order at once. Keys 9 and 10 must be present with the
    // value 0, not left out.
    EXPECT_EQ((std::vector<std::pair<unsigned int, unsigned int> >{
                  {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 0}, {10, 0}}),
              entries);
}

TEST_F(CairoDevice, OffscreenDrawablesOfTheThreeFormatsOnly)
{
    qor::IDeviceDrawable* drawable = nullptr;
    EXPECT_EQ("colorFormat:0x55 is not supported, unable to create new cairo image surface\n",
              cairoTest::messages(objectTest::logOf(
                  [&] { drawable = m_device->createOffscreenDrawable(8, 8, qor::PIXEL_FORMAT_BGRA_32); })));
    EXPECT_EQ(nullptr, drawable);
    // A size cairo cannot hold gives an error surface, never a drawable over address 0.
    EXPECT_EQ("Unable to create cairo front buffer\n",
              cairoTest::messages(objectTest::logOf(
                  [&] { drawable = m_device->createOffscreenDrawable(100000, 100000, qor::PIXEL_FORMAT_XRGB_32); })));
    EXPECT_EQ(nullptr, drawable);
    for (qor::PixelFormatEnum format :
         {qor::PIXEL_FORMAT_ARGB_32, qor::PIXEL_FORMAT_XRGB_32, qor::PIXEL_FORMAT_RGB_565_16}) {
        drawable = m_device->createOffscreenDrawable(5, 3, format);
        ASSERT_NE(nullptr, drawable);
        EXPECT_EQ(QOR_CAIRO_OFFSCREEN_DRAWABLE_CLASS_GUID, drawable->getClassGUID());
        EXPECT_EQ(static_cast<qor::IObject*>(m_device), drawable->getDevice(0));
        qor::IDeviceOffscreenDrawable* offscreen = dynamic_cast<qor::IDeviceOffscreenDrawable*>(drawable);
        EXPECT_EQ(5u, offscreen->getWidth());
        EXPECT_EQ(3u, offscreen->getHeight());
        drawable->release();
    }
}

// Each surface format is captured in its own memory layout: a 565 surface is read at two bytes a
// pixel, never past its end.
TEST_F(CairoDevice, FramesClearAndCaptureInEveryFormat)
{
    const struct {
        qor::PixelFormatEnum m_format;
        bool_t m_backBuffer;
    } cases[] = {{qor::PIXEL_FORMAT_XRGB_32, 0},     {qor::PIXEL_FORMAT_ARGB_32, 0},
                 {qor::PIXEL_FORMAT_RGB_565_16, 0}, {qor::PIXEL_FORMAT_XRGB_32, 1},
                 {qor::PIXEL_FORMAT_RGB_565_16, 1}};
    for (const auto& entry : cases) {
        // Labels a failure with its case: the last digit is the back buffer flag and the digits
        // before it are the format, so a format value of 71 with a back buffer would read 711.
        SCOPED_TRACE(int(entry.m_format) * 10 + entry.m_backBuffer);
        // The back buffer choice is fixed at initialize, so each case needs a device of its own,
        // released at the end of the loop body.
        qor::CairoGraphicsDevice* device = makeDevice(entry.m_backBuffer);
        qor::IDeviceDrawable* drawable = device->createOffscreenDrawable(7, 5, entry.m_format);
        ASSERT_NE(nullptr, drawable);
        device->setDrawableForRendering(drawable);
        ASSERT_TRUE(device->prepareForRendering());
        ASSERT_TRUE(device->beginFrameRendering(BLUE, 1.0f));
        // Passing 1 presents the frame. The back buffer cases depend on it, because the capture
        // reads the front surface.
        device->endFrameRendering(1);
        qor::IImage* image = device->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(qor::PIXEL_FORMAT_ABGR_32, image->getFormat());
        EXPECT_EQ(7u, image->getWidth());
        EXPECT_EQ(5u, image->getHeight());
        EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 0, 0));
        // The last pixel of the 7 by 5 surface, which is wrong if rows are stepped incorrectly. In
        // 565 a row holds 7 * 2 = 14 bytes of pixels, but cairo aligns rows to 4 bytes, so the
        // next row starts at byte 16.
        EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 6, 4));
        // Into a given image: its own format, the same pointer back.
        qor::IImage* given = qor_createObjectFromAssociatedName<qor::IImage>();
        given->init(7, 5, 0, qor::PIXEL_FORMAT_XRGB_32, qor::ColorSpaceEnum(0), qor::PixelFormatEnum(-1), 0);
        // With an image passed in, the result is the caller's own pointer, so it is released once,
        // through given. The image returned for a null argument is a new one that the test must
        // release as well.
        EXPECT_EQ(given, device->captureFramebufferToImage(given));
        EXPECT_EQ(qor::PIXEL_FORMAT_XRGB_32, given->getFormat());
        given->release();
        image->release();
        // Detach the drawable first, so that the device no longer holds it when the test gives up
        // its own reference.
        device->setDrawableForRendering(nullptr);
        drawable->release();
        device->release();
    }
}

// Two frames go to one drawable: red is presented, then blue is ended without presenting. The
// capture must still show red.
TEST_F(CairoDevice, BackBufferFramesReachTheFrontOnlyWhenPresented)
{
    qor::CairoGraphicsDevice* device = makeDevice(1);
    qor::IDeviceDrawable* drawable = device->createOffscreenDrawable(4, 4, qor::PIXEL_FORMAT_XRGB_32);
    device->setDrawableForRendering(drawable);
    ASSERT_TRUE(device->prepareForRendering());
    ASSERT_TRUE(device->beginFrameRendering(RED, 1.0f));
    device->endFrameRendering(1);
    ASSERT_TRUE(device->prepareForRendering());
    ASSERT_TRUE(device->beginFrameRendering(BLUE, 1.0f));
    device->endFrameRendering(0);
    // Ending without presenting still closes the frame, so the next one could begin.
    EXPECT_FALSE(device->m_renderingStarted);
    qor::IImage* image = device->captureFramebufferToImage(nullptr);
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 1, 1));
    image->release();
    device->setDrawableForRendering(nullptr);
    drawable->release();
    device->release();
}

TEST_F(CairoDevice, TheScissorClipsTheClearAndIsReplacedWhenItChanges)
{
    useOffscreen(8, 8);
    frame(RED);
    // All zeros is not applied after a rebuild: the whole surface is cleared.
    m_device->setScissor(qor::Rect<int>(0, 0, 0, 0));
    // Paints the whole surface blue, which gives the scissored red clear below a known background.
    frame(BLUE);
    qor::IImage* image = capture();
    EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 0, 0));
    image->release();
    // The rectangle is x, y, width, height, so it covers 2 to 4 on both axes. Pixels 2,2 and 4,4
    // are its inner corners, while 1,1 and 5,5 lie just outside and must stay blue.
    m_device->setScissor(qor::Rect<int>(2, 2, 3, 3));
    frame(RED);
    image = capture();
    EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 1, 1));
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 2, 2));
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 4, 4));
    EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 5, 5));
    image->release();
    // Now 5 to 6 on both axes. Pixel 3,3 lies in the old rectangle only and must keep its red; if
    // the old clip were still in force, this clear would turn it blue.
    m_device->setScissor(qor::Rect<int>(5, 5, 2, 2));
    frame(BLUE);
    image = capture();
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 3, 3));
    EXPECT_EQ(BLUE_ABGR, cairoTest::abgrPixel(image, 6, 6));
    image->release();
}

// Walks the device through its states in order, from no drawable to prepared, started and then
// stripped of its drawable, with a misplaced call in each. The steps build on one another, so
// their order matters.
TEST_F(CairoDevice, FrameProtocolRefusals)
{
    EXPECT_EQ("Unable to prepare for rendering with NULL drawable\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->prepareForRendering(); })));
    EXPECT_EQ("Unable to capture the framebuffer with NULL drawable\n",
              cairoTest::messages(objectTest::logOf([&] { EXPECT_EQ(nullptr, capture()); })));
    useOffscreen(4, 4);
    ASSERT_TRUE(m_device->prepareForRendering());
    // Preparing alone does not start a frame. clearDepth tests for a started frame first, so the
    // same call gives a different message once beginFrameRendering has succeeded.
    EXPECT_EQ("Unable to draw if the rendering is not started before\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->clearDepth(1.0f); })));
    EXPECT_EQ("The rendering didn't started at all, unable to end\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->endFrameRendering(1); })));
    ASSERT_TRUE(m_device->beginFrameRendering(RED, 1.0f));
    EXPECT_EQ("This function cannot be called if the rendering already started\n",
              cairoTest::messages(objectTest::logOf([&] { EXPECT_FALSE(m_device->beginFrameRendering(RED, 1.0f)); })));
    EXPECT_EQ("Depth buffers are not supported on Cairo device. No action is taken\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->clearDepth(1.0f); })));
    // Without a drawable the frame cannot end and stays started.
    m_device->setDrawableForRendering(nullptr);
    EXPECT_EQ("No drawable to work with\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->endFrameRendering(1); })));
    // The flag is cleared only by an end that gets through, so the failed end leaves the device
    // refusing a new frame, as the next line checks.
    EXPECT_TRUE(m_device->m_renderingStarted);
    objectTest::logOf([&] { EXPECT_FALSE(m_device->beginFrameRendering(RED, 1.0f)); });
}

TEST_F(CairoDevice, ADrawableOfAnotherDeviceIsRefused)
{
    graphicsTest::FakeOffscreenDrawable* foreign = new graphicsTest::FakeOffscreenDrawable();
    // Setting the drawable does not report the mismatch; it shows up when prepareForRendering or
    // the capture needs a cairo drawable.
    m_device->setDrawableForRendering(foreign);
    char expected[128];
    // The message contains the address, so the text is built at run time. The cast to
    // IDeviceDrawable matters: with several base classes, the address of that base can differ from
    // the address of the whole object.
    std::snprintf(expected, sizeof(expected),
                  "drawable:0x%" PRIxPTR " is not a cairo drawable, unable to update cairo context\n",
                  reinterpret_cast<uintptr_t>(static_cast<qor::IDeviceDrawable*>(foreign)));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf([&] { EXPECT_FALSE(m_device->prepareForRendering()); })));
    std::snprintf(expected, sizeof(expected),
                  "drawable:0x%" PRIxPTR " is not a cairo drawable, unable to capture the framebuffer\n",
                  reinterpret_cast<uintptr_t>(static_cast<qor::IDeviceDrawable*>(foreign)));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf([&] { EXPECT_EQ(nullptr, capture()); })));
    m_device->setDrawableForRendering(nullptr);
    foreign->release();
}

// Setting again the drawable whose last owner is the device must not free it on the way.
TEST_F(CairoDevice, SettingTheHeldDrawableAgainKeepsItAlive)
{
    qor::IDeviceDrawable* drawable = useOffscreen(4, 4);
    EXPECT_TRUE(m_device->setDrawableForRendering(drawable));
    // Rendering and capturing after the repeated set touch the drawable's surface, so a drawable
    // freed by that call would be noticed here.
    frame(RED);
    qor::IImage* image = capture();
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 0, 0));
    image->release();
}

TEST_F(CairoDevice, UnsupportedBuffersAndSilent3D)
{
    // Listed in the same order as the recorded calls below and compared character for character,
    // so a change to a message or to the call order must be made in both places.
    const std::vector<std::string> expected = {
        "Vertex buffer not supported by Cairo device. Vertex buffer cannot be updated",
        "Vertex buffer not supported by Cairo device. Vertex buffer cannot be created",
        "Vertex buffer not supported by Cairo device. Vertex buffer cannot be deleted",
        "Index buffer not supported by Cairo device. Index buffer cannot be updated",
        "Index buffer not supported by Cairo device. Index buffer cannot be created",
        "Index buffer not supported by Cairo device. Index buffer cannot be deleted",
        "Storage buffer not supported by Cairo device. Storage buffer cannot be updated",
        "Storage buffer not supported by Cairo device. Storage buffer cannot be created",
        "Storage buffer not supported by Cairo device. Storage buffer cannot be delete",
    };
    qor::IGraphicsDevice* device = m_device;
    qor::VertexAttributeInfoMap layout;
    std::vector<std::string> logged;
    // Runs one call and stores what it logged as one entry. The lambda is generic because each
    // call passed in has its own closure type.
    const auto record = [&](auto call) { logged.push_back(cairoTest::messages(objectTest::logOf(call))); };
    record([&] { EXPECT_FALSE(device->updateDeviceVertexBufferSubDataFromSystemData(nullptr, 0, 4, nullptr)); });
    record([&] { EXPECT_EQ(nullptr, device->createDeviceVertexBufferFromSystemData(layout, 4, nullptr)); });
    record([&] { EXPECT_FALSE(device->deleteDeviceVertexBuffer(nullptr)); });
    record([&] { EXPECT_FALSE(device->updateDeviceIndexBufferSubDataFromSystemData(nullptr, 0, 4, nullptr)); });
    record([&] { EXPECT_EQ(nullptr, device->createDeviceIndexBufferFromSystemData(qor::VariableTypeEnum(0), 4, nullptr)); });
    record([&] { EXPECT_FALSE(device->deleteDeviceIndexBuffer(nullptr)); });
    record([&] { EXPECT_FALSE(device->updateDeviceStorageBufferSubDataFromSystemData(nullptr, 0, 4, nullptr)); });
    record([&] { EXPECT_EQ(nullptr, device->createDeviceStorageBufferFromSystemData(4, nullptr)); });
    record([&] { EXPECT_FALSE(device->deleteDeviceStorageBuffer(nullptr)); });
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(expected.size(), logged.size());
    for (size_t index = 0; index < expected.size(); ++index) EXPECT_EQ(expected[index] + "\n", logged[index]);
    // The 3D command buffer calls accept null and must log nothing. The raw log is compared with
    // an empty string here, without going through cairoTest::messages.
    EXPECT_EQ("", objectTest::logOf([&] {
        EXPECT_EQ(nullptr, device->beginCommandBuffer3D(nullptr, qor::Draw3DEnvironment()));
        device->endCommandBuffer3D(nullptr);
        device->execCommandBuffer3D(nullptr);
    }));
}

// The window drawable without X: its size logic only, with presentation off.
TEST_F(CairoDevice, WindowSurfacesFollowTheWindowsSizeNotItsPosition)
{
    graphicsTest::FakeWindow* window = new graphicsTest::FakeWindow();
    window->m_clientRect = qor::Rect<int>(10, 20, 32, 16);
    EXPECT_EQ("window is NULL\n", cairoTest::messages(objectTest::logOf([&] { m_device->createWindowDrawable(nullptr); })));
    qor::IDeviceDrawable* drawable = m_device->createWindowDrawable(window);
    ASSERT_NE(nullptr, drawable);
    qor::CairoWindowDrawable* cairoDrawable = dynamic_cast<qor::CairoWindowDrawable*>(drawable);
    // Creating the drawable allocates no surface yet; the first prepareForRendering does, at the
    // window's size of 32 by 16.
    EXPECT_EQ(nullptr, cairoDrawable->m_frontSurface);
    m_device->setDrawableForRendering(drawable);
    ASSERT_TRUE(m_device->prepareForRendering());
    cairo_surface_t* front = cairoDrawable->m_frontSurface;
    ASSERT_NE(nullptr, front);
    EXPECT_EQ(32, qor_lib_cairo_image_surface_get_width(front));
    // A move alone rebuilds nothing and keeps the recorded position.
    window->m_clientRect = qor::Rect<int>(50, 60, 32, 16);
    ASSERT_TRUE(m_device->prepareForRendering());
    // The same pointer means the surface was kept. The recorded x stays 10 although the window is
    // now at 50, because the rectangle is stored only when the surfaces are rebuilt.
    EXPECT_EQ(front, cairoDrawable->m_frontSurface);
    EXPECT_EQ(10, cairoDrawable->m_surfaceRect.x);
    // A resize rebuilds the surfaces at the new size.
    window->m_clientRect = qor::Rect<int>(50, 60, 40, 24);
    ASSERT_TRUE(m_device->prepareForRendering());
    EXPECT_EQ(40, qor_lib_cairo_image_surface_get_width(cairoDrawable->m_frontSurface));
    EXPECT_EQ(24, cairoDrawable->m_surfaceRect.height);
    ASSERT_TRUE(m_device->beginFrameRendering(RED, 1.0f));
    // Passing 0 ends the frame without presenting it. The fixture's device has no back buffer, so
    // the clear is already in the front surface and the capture sees it.
    m_device->endFrameRendering(0);
    qor::IImage* image = capture();
    EXPECT_EQ(40u, image->getWidth());
    // Column 39, row 23 is the last pixel of the 40 by 24 surface and lies outside the old 32 by
    // 16 one, so red there shows that drawing reaches the new size.
    EXPECT_EQ(RED_ABGR, cairoTest::abgrPixel(image, 39, 23));
    image->release();
    // Taken down from the user to the used: the device lets go of the drawable, then the drawable
    // is released, and the window it was created for goes last.
    m_device->setDrawableForRendering(nullptr);
    drawable->release();
    window->release();
}

} // namespace cairoDeviceTests
