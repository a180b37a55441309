// The generated page drawn through both devices, cairo off screen and Vulkan on an X window (Mesa's
// lavapipe): where both frames are flat the devices fill one colour or sample equal texels and agree
// exactly; edges and texts, whose anti-aliasing and
// glyphs the devices make differently, agree within a small tolerance. The plain rects, the texts and
// the skins' textures of the page all take part.
#include "app_test_support.h"
#include "generated_page.h"
#include "qor_libShadercMain.h"
#include "qor_test_environment.h"
#include "qor_vulkanMain.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qor {
bool_t engineInitialize(ApplicationData* appData);
bool_t libCairoInitialize(ApplicationData* appData);
void cairoDeinitialize();
} // namespace qor

namespace {

const char* const LAVAPIPE_ICD = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";
const char* const LAVAPIPE_LIBRARY = "libvulkan_lvp.so";
// What the two devices may differ by where a frame is not flat (filtered texels between unequal
// neighbours, edges, glyphs): the mean over the frame, per channel, and the mean over a block clear
// of anti-aliased edges.
const double MEAN_TOLERANCE = 3.0;
const double BLOCK_TOLERANCE = 24.0;
const int BLOCK = 8;
// A pixel within a pixel of a step larger than this, in either frame, lies on an edge whose
// anti-aliasing the devices may do differently (and the texts' glyphs are rasterised differently).
const int EDGE_STEP = 24;

// The page's size in an X window of its own, for the Vulkan device's surface.
class XlibWindow : public graphicsTest::FakeWindow {
public:
    explicit XlibWindow(Display* display) : m_display(display)
    {
        m_clientRect = appTest::GeneratedPage::viewport();
        m_window = XCreateSimpleWindow(display, RootWindow(display, DefaultScreen(display)), 0, 0,
                                       unsigned(m_clientRect.width), unsigned(m_clientRect.height), 0, 0, 0);
        XMapWindow(display, m_window);
        XSync(display, False);
    }
    ~XlibWindow() override
    {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }
    _XDisplay* getDisplay() const override { return m_display; }
    int32_t getScreen() const override { return DefaultScreen(m_display); }
    unsigned long getXWindow() const override { return m_window; }

private:
    Display* m_display;
    ::Window m_window;
};

// The bytes of the colour channels in an ABGR_32 pixel (alpha comes first in memory): red, green, blue.
const int COLOR_BYTES[3] = {3, 2, 1};

// The four channels of every pixel of a captured frame, in one order for both devices.
struct Frame {
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;

    const unsigned char* at(int x, int y) const { return &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4]; }
};

bool capture(qor::IGraphicsContext* context, Frame& frame)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    if (image == nullptr) return false;
    const qor::Rect<int> viewport = appTest::GeneratedPage::viewport();
    image->init(unsigned(viewport.width), unsigned(viewport.height), 0, qor::PIXEL_FORMAT_ABGR_32, qor::ColorSpaceEnum(0),
                qor::PixelFormatEnum(-1), 0);
    qor::IImage* captured = context->captureFramebufferToImage(image);
    if (captured == image && image->getWidth() == unsigned(viewport.width) && image->getHeight() == unsigned(viewport.height)) {
        frame.m_width = viewport.width;
        frame.m_height = viewport.height;
        frame.m_pixels.resize(size_t(frame.m_width) * size_t(frame.m_height) * 4);
        for (int y = 0; y < frame.m_height; ++y)
            std::copy_n(static_cast<const unsigned char*>(image->getData()) + size_t(y) * image->getPitch(),
                        size_t(frame.m_width) * 4, &frame.m_pixels[size_t(y) * size_t(frame.m_width) * 4]);
    }
    image->release();
    return !frame.m_pixels.empty();
}

// Pixels within a pixel of a colour step in the frame.
void markEdges(const Frame& frame, std::vector<bool>& edges)
{
    for (int y = 0; y < frame.m_height; ++y)
        for (int x = 0; x < frame.m_width; ++x) {
            const unsigned char* pixel = frame.at(x, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= frame.m_width || ny >= frame.m_height) continue;
                    const unsigned char* neighbour = frame.at(nx, ny);
                    for (int channel : COLOR_BYTES)
                        if (std::abs(int(pixel[channel]) - int(neighbour[channel])) > EDGE_STEP)
                            edges[size_t(y) * size_t(frame.m_width) + size_t(x)] = true;
                }
        }
}

// Whether the pixel and its eight neighbours have one colour.
bool isFlat(const Frame& frame, int x, int y)
{
    if (x < 1 || y < 1 || x + 1 >= frame.m_width || y + 1 >= frame.m_height) return false;
    const unsigned char* pixel = frame.at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            for (int channel : COLOR_BYTES)
                if (frame.at(x + dx, y + dy)[channel] != pixel[channel]) return false;
    return true;
}

struct Agreement {
    double m_meanDifference[3] = {0, 0, 0};
    double m_worstBlock = 0;
    int m_worstBlockX = 0;
    int m_worstBlockY = 0;
    // Pixels flat in both frames, and those of them whose colours differ.
    long m_flat = 0;
    long m_flatDiffering = 0;
    int m_firstDifferingX = -1;
    int m_firstDifferingY = -1;
};

bool sameColor(const unsigned char* first, const unsigned char* second)
{
    for (int channel : COLOR_BYTES)
        if (first[channel] != second[channel]) return false;
    return true;
}

void compareFlat(const Frame& software, const Frame& gpu, Agreement& agreement)
{
    for (int y = 0; y < software.m_height; ++y)
        for (int x = 0; x < software.m_width; ++x) {
            if (!isFlat(software, x, y) || !isFlat(gpu, x, y)) continue;
            ++agreement.m_flat;
            if (sameColor(software.at(x, y), gpu.at(x, y))) continue;
            if (agreement.m_flatDiffering++ == 0) {
                agreement.m_firstDifferingX = x;
                agreement.m_firstDifferingY = y;
            }
        }
}

Agreement compare(const Frame& first, const Frame& second)
{
    Agreement agreement;
    std::vector<bool> edges(size_t(first.m_width) * size_t(first.m_height), false);
    markEdges(first, edges);
    markEdges(second, edges);
    const double pixels = double(first.m_width) * double(first.m_height);
    for (int y = 0; y < first.m_height; ++y)
        for (int x = 0; x < first.m_width; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                const int byte = COLOR_BYTES[channel];
                agreement.m_meanDifference[channel] +=
                    std::abs(int(first.at(x, y)[byte]) - int(second.at(x, y)[byte])) / pixels;
            }
    for (int top = 0; top + BLOCK <= first.m_height; top += BLOCK)
        for (int left = 0; left + BLOCK <= first.m_width; left += BLOCK) {
            double sums[3] = {0, 0, 0};
            int counted = 0;
            for (int y = top; y < top + BLOCK; ++y)
                for (int x = left; x < left + BLOCK; ++x) {
                    if (edges[size_t(y) * size_t(first.m_width) + size_t(x)]) continue;
                    ++counted;
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += int(first.at(x, y)[COLOR_BYTES[channel]]) - int(second.at(x, y)[COLOR_BYTES[channel]]);
                }
            if (counted == 0) continue;
            for (double sum : sums)
                if (std::abs(sum / counted) > agreement.m_worstBlock) {
                    agreement.m_worstBlock = std::abs(sum / counted);
                    agreement.m_worstBlockX = left;
                    agreement.m_worstBlockY = top;
                }
        }
    compareFlat(first, second, agreement);
    return agreement;
}

class BothDevices : public appTest::StartedFramework {
protected:
    void SetUp() override
    {
        // cairo and the Vulkan driver keep blocks for the life of the process: both stay mapped, so
        // that their module unloads leave the leak report blocks it can attribute.
        static void* const cairoKept = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NODELETE);
        static void* const driverKept = dlopen(LAVAPIPE_LIBRARY, RTLD_LAZY | RTLD_NODELETE);
        (void)cairoKept;
        StartedFramework::SetUp();
        if (HasFatalFailure()) return;
        if (appTest::applicationDirectory().empty()) return;
        QOR_REQUIRE_ENVIRONMENT(std::getenv("DISPLAY") != nullptr, "no X display");
        QOR_REQUIRE_ENVIRONMENT(driverKept != nullptr && access(LAVAPIPE_ICD, R_OK) == 0,
                                "Mesa's lavapipe driver is not installed");
        setenv("VK_ICD_FILENAMES", LAVAPIPE_ICD, 1);
        m_runtimeDirectory = "/tmp/pallimex_both_devices_runtime_" + std::to_string(getuid());
        mkdir(m_runtimeDirectory.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_runtimeDirectory.c_str(), 1);
        m_display = XOpenDisplay(nullptr);
        QOR_REQUIRE_ENVIRONMENT(m_display != nullptr, "the X display does not open");
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_VULKAN] = &qor::libVulkanInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_SHADERC] = &qor::libShadercInitialize;
        objectTest::logOf([&] {
            ASSERT_TRUE(m_data->engineInitialize());
            ASSERT_TRUE(m_data->libCairoInitialize());
            ASSERT_TRUE(m_data->libVulkanInitialize());
        });
        if (HasFatalFailure()) return;
        qor_addObjectAllocator<qor::PallimexData>();
        guiTest::SystemSpies::install(m_data);
    }
    void TearDown() override
    {
        if (m_window != nullptr) m_window->release();
        StartedFramework::TearDown();
        qor::cairoDeinitialize();
        if (m_display != nullptr) XCloseDisplay(m_display);
    }

    // The page's first frame through the context that startContext makes, captured.
    void drawPage(const appTest::GeneratedPage::ContextStart& startContext, Frame& frame)
    {
        appTest::GeneratedPage page;
        std::string failure;
        objectTest::logOf([&] { failure = page.start(appTest::applicationDirectory().c_str(), 0, startContext); });
        ASSERT_EQ("", failure);
        bool drawn = false;
        objectTest::logOf([&] { drawn = page.frame(page.viewport(), page.clearColor(), 1000000000 / 60, 1); });
        ASSERT_TRUE(drawn);
        ASSERT_TRUE(capture(page.m_context, frame));
    }

    std::string startVulkanContext(qor::IGraphicsContext*& context, qor::IDeviceDrawable*& drawable)
    {
        context = qor_createObject<qor::IGraphicsContext>();
        qor::IObject* object = qor_createObjectFromName("VulkanGraphicsDevice");
        auto* device = dynamic_cast<qor::IGraphicsDevice*>(object);
        if (context == nullptr || device == nullptr) {
            if (object != nullptr) object->release();
            return "no Vulkan device";
        }
        context->setDevice(device);
        device->release();
        if (m_window == nullptr) m_window = new XlibWindow(m_display);
        if (!context->initialize(m_window, pallimex::getDeviceSettings(0))) return "the Vulkan device did not initialise";
        drawable = context->createWindowDrawable(m_window);
        return drawable != nullptr ? "" : "no window drawable";
    }

    Display* m_display = nullptr;
    XlibWindow* m_window = nullptr;
    std::string m_runtimeDirectory;
};

} // namespace

TEST_F(BothDevices, TheGeneratedPageLooksTheSameOnBoth)
{
    if (HasFatalFailure() || IsSkipped()) return;
    Frame software, gpu;
    drawPage(appTest::GeneratedPage::startOffscreenCairoContext, software);
    if (HasFatalFailure()) return;
    drawPage([this](qor::IGraphicsContext*& context, qor::IDeviceDrawable*& drawable) {
        return startVulkanContext(context, drawable);
    }, gpu);
    if (HasFatalFailure()) return;

    const Agreement agreement = compare(software, gpu);
    std::printf("mean difference per channel (red, green, blue) %.2f %.2f %.2f, worst block clear of edges %.1f at (%d, %d)\n",
                agreement.m_meanDifference[0], agreement.m_meanDifference[1], agreement.m_meanDifference[2],
                agreement.m_worstBlock, agreement.m_worstBlockX, agreement.m_worstBlockY);
    std::printf("flat in both frames %ld pixels, %ld of them differing\n", agreement.m_flat, agreement.m_flatDiffering);
    for (double mean : agreement.m_meanDifference) EXPECT_LT(mean, MEAN_TOLERANCE);
    EXPECT_LE(agreement.m_worstBlock, BLOCK_TOLERANCE)
        << "block at (" << agreement.m_worstBlockX << ", " << agreement.m_worstBlockY << ")";
    // Most of the page is flat: wallpaper, skin cells and filled rects.
    EXPECT_GT(agreement.m_flat, long(software.m_width) * software.m_height / 2);
    EXPECT_EQ(0, agreement.m_flatDiffering) << "first at (" << agreement.m_firstDifferingX << ", "
                                            << agreement.m_firstDifferingY << ")";
}

namespace {

// The extents of text through the device's glyph bitmaps, from a face of its own.
qor::TextExtents bitmapExtents(qor::IGraphicsDevice* device, const qor::FontDescription& font, const char* text)
{
    qor::TextExtents extents;
    qor::IDeviceFontFace* face = device->createDeviceFontFaceFromFontDescription(font);
    EXPECT_NE(nullptr, face);
    if (face == nullptr) return extents;
    qor::HashMap<unsigned int, unsigned int> used;
    for (const char* p = text; *p != 0; ++p) used.pushBack((unsigned char)*p, (unsigned char)*p, nullptr);
    EXPECT_TRUE(device->updateDeviceFontFaceUsedGlyphs(face, used));
    const size_t length = std::strlen(text);
    EXPECT_EQ(text + length, device->calculateTextExtentsBitmapRendering(face, text, length, nullptr, 0, extents));
    face->release();
    return extents;
}

} // namespace

// The layout sizes a text element by the context's calculateTextExtents, which takes a device's glyph
// outlines when it offers them (cairo: the ink box) and its glyph bitmaps otherwise (Vulkan: the
// glyphs' boxes, padded by a pixel on every side), so the devices lay a page's texts out apart. The
// bitmaps both devices draw lines with are one face at one size: the same advances, the same outline
// advance on cairo, and the GPU boxes the padding larger.
TEST_F(BothDevices, OneFaceAndSizeGiveBothDevicesTheSameAdvances)
{
    if (HasFatalFailure() || IsSkipped()) return;
    qor::IGraphicsContext* contexts[2] = {nullptr, nullptr};
    qor::IDeviceDrawable* drawables[2] = {nullptr, nullptr};
    objectTest::logOf([&] {
        ASSERT_EQ("", appTest::GeneratedPage::startOffscreenCairoContext(contexts[0], drawables[0]));
        ASSERT_EQ("", startVulkanContext(contexts[1], drawables[1]));
    });
    qor::IGraphicsDevice* cairo = contexts[0] != nullptr ? contexts[0]->getDevice(0) : nullptr;
    qor::IGraphicsDevice* vulkan = contexts[1] != nullptr ? contexts[1]->getDevice(0) : nullptr;
    if (!HasFatalFailure() && cairo != nullptr && vulkan != nullptr) {
        qor::FontDescription font;
        font.m_family = "Liberation Sans";
        for (float size : {10.0f, 12.0f, 17.0f})
            for (const char* text : {"MenuItem1", "FrameBox1", "Single line text box", "W", "il1|"}) {
                font.m_size = size;
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(int(size)));
                qor::TextExtents software, gpu;
                qor::Rect<float> outlineBox;
                qor::Vector2<float> outlineAdvance;
                objectTest::logOf([&] {
                    software = bitmapExtents(cairo, font, text);
                    gpu = bitmapExtents(vulkan, font, text);
                    EXPECT_TRUE(contexts[0]->calculateTextExtents(text, font, outlineBox, outlineAdvance));
                });
                EXPECT_GT(software.xAdvance, 0.0f);
                EXPECT_EQ(software.xAdvance, gpu.xAdvance);
                EXPECT_EQ(software.xAdvance, outlineAdvance.x);
                EXPECT_EQ(software.width + 2, gpu.width);
                EXPECT_EQ(software.height + 2, gpu.height);
                EXPECT_EQ(software.yBearing - 1, gpu.yBearing);
            }
    }
    for (int which = 0; which < 2; ++which) {
        if (contexts[which] == nullptr) continue;
        contexts[which]->setDrawableForRendering(nullptr);
        if (drawables[which] != nullptr) drawables[which]->release();
        contexts[which]->deinitialize();
        contexts[which]->release();
    }
}
