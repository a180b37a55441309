// The screen grabber. The X11 captures run on small X servers of their own (320 x 240 at depth 24
// and at depth 16): the module opens its display once per process, so each server's suite is a
// process of its own (one CTest entry each).
#include "system_test_support.h"

#include "qor_classGUIDs.h"
#include "qor_screenGrabber.h"
#include "qor_systemWrappers.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using systemTest::LogCapture;

// ---- without a capture

TEST(ScreenGrabberFormats, PixelFormatOfTheCapturedImage)
{
    // One row of input for getScreenPixelFormat: the pixel size and the colour masks, as an X
    // image reports them, with the format they must map to.
    struct Case {
        unsigned int bitsPerPixel;
        unsigned long red, green, blue;
        qor::PixelFormatEnum format;
    };
    // The masks decide between formats of equal size: at 16 bits, red in 0xF800 gives RGB_565 and
    // red in 0x001F gives BGR_565. Unknown masks at 16 bits, and the sizes 4 and 40, give
    // PIXEL_FORMAT_NONE.
    const Case cases[] = {
        {8, 0, 0, 0, qor::PIXEL_FORMAT_LUMINANCE_8},
        {16, 0xF800, 0x07E0, 0x001F, qor::PIXEL_FORMAT_RGB_565_16},
        {16, 0x001F, 0x07E0, 0xF800, qor::PIXEL_FORMAT_BGR_565_16},
        {16, 0x1234, 0x0000, 0x0001, qor::PIXEL_FORMAT_NONE},
        {24, 0xFF0000, 0xFF00, 0xFF, qor::PIXEL_FORMAT_BGR_24},
        {24, 0xFF, 0xFF00, 0xFF0000, qor::PIXEL_FORMAT_RGB_24},
        {32, 0xFF0000, 0xFF00, 0xFF, qor::PIXEL_FORMAT_BGRA_32},
        {32, 0xFF, 0xFF00, 0xFF0000, qor::PIXEL_FORMAT_RGBA_32},
        {4, 0, 0, 0, qor::PIXEL_FORMAT_NONE},
        {40, 0, 0, 0, qor::PIXEL_FORMAT_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qor::getScreenPixelFormat(c.bitsPerPixel, c.red, c.green, c.blue), c.format) << c.bitsPerPixel;
}

// Checks on grabber and screen data objects that need the registry's class allocators but no
// capture.
class ScreenGrabberObjects : public testing::Test {
protected:
    void SetUp() override { systemTest::startRegistry(); }
};

TEST_F(ScreenGrabberObjects, PlatformNeutralGrabberGrabsNothing)
{
    // Creation by the interface's associated name gives the neutral ScreenGrabber. The Xlib
    // grabber has to be asked for by its own class name, as the next test does.
    qor::IScreenGrabber* grabber = qor_createObjectFromAssociatedName<qor::IScreenGrabber>();
    ASSERT_NE(grabber, nullptr);
    EXPECT_EQ(dynamic_cast<qor::XlibScreenGrabber*>(grabber), nullptr);
    EXPECT_TRUE(grabber->getClassName() == "ScreenGrabber");
    EXPECT_EQ(grabber->getScreenWidth(), 0u);
    EXPECT_EQ(grabber->getScreenHeight(), 0u);
    EXPECT_FALSE(grabber->initialize());
    EXPECT_FALSE(grabber->refresh());
    // 7 is neither of the usual truth values, so a write of 0 or 1 to the flag would show.
    bool_t flag = 7;
    EXPECT_EQ(grabber->grabScreen(&flag), nullptr);
    EXPECT_EQ(flag, 7);
    grabber->setScreenName("left");
    EXPECT_TRUE(grabber->getScreenName() == "left");
    // Running init_This again must put the object back into its initial state, here an empty
    // screen name.
    grabber->getScreenGrabberReserved()->init_This();
    EXPECT_TRUE(grabber->getScreenName() == "");
    grabber->release();
}

TEST_F(ScreenGrabberObjects, IdentityAndTheWrappers)
{
    qor::IObject* created = qor_createObjectFromName("XlibScreenGrabber");
    // The IObject pointer is kept beside the cast one: it is compared with the interface lookup
    // below and is what gets released.
    qor::XlibScreenGrabber* grabber = dynamic_cast<qor::XlibScreenGrabber*>(created);
    ASSERT_NE(grabber, nullptr);
    EXPECT_TRUE(grabber->getClassName() == "XlibScreenGrabber");
    EXPECT_EQ(grabber->getClassVersion(), 100u);
    EXPECT_EQ(grabber->getClassGUID(), QOR_XLIB_SCREEN_GRABBER_CLASS_GUID);
    // The GUID search also finds the base classes, but not an unrelated class such as the window.
    EXPECT_TRUE(grabber->findClassGUID(QOR_SCREEN_GRABBER_CLASS_GUID));
    EXPECT_TRUE(grabber->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_EQ(grabber->findInterfaceObjectByClassGUID(QOR_XLIB_SCREEN_GRABBER_CLASS_GUID), created);
    EXPECT_FALSE(grabber->findClassGUID(QOR_WINDOW_CLASS_GUID));

    // Grabbing before initialize: WARNING, flag untouched.
    LogCapture log;
    bool_t flag = 5;
    EXPECT_EQ(grabber->grabScreen(&flag), nullptr);
    EXPECT_EQ(flag, 5);
    EXPECT_TRUE(log.hasLine({"WARNING", "virtual qor::IScreenData* qor::XlibScreenGrabber::grabScreen(bool_t*)",
                             "Unable to grab screen. Screen grabber is not initialized"}));
    created->release();

    // The core wrappers create the module's classes by their registered names.
    qor::WScreenData* data = new qor::WScreenData();
    // Makes the wrapper create the object it forwards to, which must be the system module's
    // ScreenData.
    data->initObjectInterface();
    EXPECT_NE(dynamic_cast<qor::ScreenData*>(data->m_interfaceObject), nullptr);
    data->release();
}

TEST_F(ScreenGrabberObjects, ScreenDataReferences)
{
    qor::IScreenData* data = qor_createObjectFromAssociatedName<qor::IScreenData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->getClassName() == "ScreenData");
    EXPECT_EQ(data->getClassGUID(), QOR_SCREEN_DATA_CLASS_GUID);
    // The argument 1 asks for an added reference; with nothing set the getters must still return
    // null.
    EXPECT_EQ(data->getSystemMemory(1), nullptr);
    EXPECT_EQ(data->getDiffmap(1), nullptr);
    EXPECT_EQ(data->getGPUMemory(1), nullptr);

    qor::IObject* object = qor_createObjectFromName("ScreenData");
    data->getScreenDataReserved()->setGPUMemory(object);
    // The count leaves out the first reference: a new object has 0, and 1 here means the creator's
    // reference plus the screen data's. getGPUMemory(0) leaves it alone, getGPUMemory(1) raises it
    // to 2 and the caller must release that one.
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(data->getGPUMemory(0), object);
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(data->getGPUMemory(1), object);
    EXPECT_EQ(object->getRefCount(), 2u);
    object->release();
    data->getScreenDataReserved()->setGPUMemory(nullptr);
    // Still readable at 0, because the creator's reference is left.
    EXPECT_EQ(object->getRefCount(), 0u);
    data->getScreenDataReserved()->setGPUMemory(object);
    object->release();
    // The screen data's release drops the last reference.
    data->release();
}

TEST_F(ScreenGrabberObjects, WithoutDisplayInitializeFails)
{
    // The statement runs in a child process, so the changed DISPLAY and the replaced registry do
    // not reach the other tests. The pattern wants the warning first and the result after it;
    // (.|\n)* admits further log lines in between.
    EXPECT_EXIT(
        {
            systemTest::startRegistryWithoutDisplay();
            qor::IObject* grabber = qor_createObjectFromName("XlibScreenGrabber");
            bool_t initialized = dynamic_cast<qor::IScreenGrabber*>(grabber)->initialize();
            grabber->release();
            std::fprintf(stderr, "initialized %d\n", initialized);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "Unable to initialize screen grabber with GDI(.|\n)*initialized 0");
}

// ---- captures on servers of their own

// An Xvfb of the test's own, on the display number it chooses (-displayfd). It ends with its owner:
// the destructor stops and reaps it, and should the test process die first (a crash, a timeout)
// the kernel sends the server SIGTERM, so no server outlives the tests.
class OwnXServer {
public:
    // Forks and starts the server, then waits until it has reported its display number. On failure
    // it does not throw but leaves m_display empty, which the owner has to check.
    explicit OwnXServer(const char* screen)
    {
        int channel[2];
        if (pipe(channel) != 0) return;
        // Taken before the fork, so that the child can compare it with its current parent.
        const pid_t owner = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            close(channel[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The owner may have died before the signal was asked for.
            if (getppid() != owner) _exit(127);
            // The pipe's write end has no close-on-exec flag, so it stays open under the same
            // number in Xvfb, which gets that number as text.
            std::string descriptor = std::to_string(channel[1]);
            // Keeps the server's own messages out of the test output.
            int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            // With -noreset the server keeps its state when the last client disconnects. The call
            // returns only if Xvfb could not be started.
            execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            // _exit and not exit: the child must not run the exit handlers or flush the stdio
            // buffers it copied from the test process.
            _exit(127);
        }
        // The parent must give up its write end, or the read below would not see the end of the
        // pipe when Xvfb fails to start and would block.
        close(channel[1]);
        if (m_pid < 0) {
            close(channel[0]);
            return;
        }
        // The server writes its display number once it accepts connections.
        char text[32] = {};
        // The number may arrive in pieces, so reading goes on until a newline, the end of the pipe
        // or a full buffer. The last byte is left out and stays zero, which strcspn relies on.
        size_t length = 0;
        while (length < sizeof(text) - 1) {
            ssize_t count = read(channel[0], text + length, sizeof(text) - 1 - length);
            if (count <= 0) break;
            length += static_cast<size_t>(count);
            if (std::memchr(text, '\n', length) != nullptr) break;
        }
        close(channel[0]);
        // The text "7\n" becomes ":7". Without a leading digit the display name stays empty, which
        // means failure.
        if (length > 0 && text[0] >= '0' && text[0] <= '9') m_display = ":" + std::string(text, std::strcspn(text, "\n"));
    }
    ~OwnXServer()
    {
        // The check matters because kill with -1, the value after a failed fork, would signal
        // every process the user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Repeats when a signal interrupts the wait, so that the server has really ended and
            // leaves no zombie.
            while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    // A copy would stop and reap the same process a second time.
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    pid_t m_pid = -1;
    std::string m_display;
};

// The suite's server, started before the registry opens the module's display; the suite's end
// closes that display and then ends the server, whatever its tests did.
template <int Depth>
class GrabberOnOwnServer : public testing::Test {
protected:
    // Only notes why the suite cannot run; SetUp hands the reason on for each test.
    static void SetUpTestSuite()
    {
        s_reason.clear();
        // A registry started earlier already holds a display on another server, and changing
        // DISPLAY now would not move it.
        if (systemTest::registryStarted()) {
            s_reason = "the module's display is already open: run this suite in a process of its own (ctest does)";
            return;
        }
        s_server.reset(new OwnXServer(Depth == 16 ? "320x240x16" : "320x240x24"));
        if (s_server->m_display.empty()) {
            s_reason = "cannot start Xvfb";
            // A null s_server tells TearDownTestSuite that neither DISPLAY nor the registry was
            // touched.
            s_server.reset();
            return;
        }
        const char* display = std::getenv("DISPLAY");
        // Copied, because setenv may invalidate the pointer from getenv. A null pointer records
        // that DISPLAY was not set, so that it is unset again later.
        s_previousDisplay.reset(display != nullptr ? new std::string(display) : nullptr);
        // Must come before startRegistry, which opens the module's display from this variable.
        setenv("DISPLAY", s_server->m_display.c_str(), 1);
        systemTest::startRegistry();
    }
    static void TearDownTestSuite()
    {
        if (s_server == nullptr) return;
        // The display is closed while its server still runs. In the other order Xlib would meet a
        // broken connection, and its default handler for that ends the process.
        systemTest::stopRegistry();
        if (s_previousDisplay != nullptr)
            setenv("DISPLAY", s_previousDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
        s_server.reset();
    }
    void SetUp() override
    {
        QOR_REQUIRE_ENVIRONMENT(s_reason.empty() && qor::getDefaultDisplay() != nullptr, s_reason);
#if !QOR_TEST_HAS_PICTURE
        GTEST_SKIP() << "the picture module is not part of this build";
#endif
        m_display = qor::getDefaultDisplay();
        // A new grabber for each test, so no capture of an earlier test serves as the one to
        // compare with.
        m_grabber = dynamic_cast<qor::IScreenGrabber*>(qor_createObjectFromName("XlibScreenGrabber"));
        ASSERT_NE(m_grabber, nullptr);
    }
    void TearDown() override
    {
        // Null when SetUp was left before the grabber was created.
        if (m_grabber != nullptr) m_grabber->release();
    }

    // Static because the suite functions have no object. Each Depth has its own set of these
    // three.
    static std::string s_reason;
    static std::unique_ptr<OwnXServer> s_server;
    static std::unique_ptr<std::string> s_previousDisplay;
    Display* m_display = nullptr;
    qor::IScreenGrabber* m_grabber = nullptr;
};
template <int Depth>
std::string GrabberOnOwnServer<Depth>::s_reason;
template <int Depth>
std::unique_ptr<OwnXServer> GrabberOnOwnServer<Depth>::s_server;
template <int Depth>
std::unique_ptr<std::string> GrabberOnOwnServer<Depth>::s_previousDisplay;

// The marked blocks of a diffmap as (column, row) pairs.
std::vector<std::pair<unsigned int, unsigned int>> markedBlocks(qor::IDiffmap* diffmap)
{
    // Filled row by row, and by column within a row, so a test can compare the result with a list
    // in that order.
    std::vector<std::pair<unsigned int, unsigned int>> marked;
    // Borrowed from the diffmap: one byte per block, at row * getHBlocks() + column.
    unsigned char* values = diffmap->getData();
    for (unsigned int row = 0; row < diffmap->getVBlocks(); ++row)
        for (unsigned int column = 0; column < diffmap->getHBlocks(); ++column)
            if (values[row * diffmap->getHBlocks() + column] != 0) marked.push_back({column, row});
    return marked;
}

// TEST_F takes a plain class name, which also names the suite; the server's depth comes from the
// template argument.
class GrabberDepth24 : public GrabberOnOwnServer<24> {};
class GrabberDepth16 : public GrabberOnOwnServer<16> {};

TEST_F(GrabberDepth24, CapturesMarkChangedBlocks)
{
    ASSERT_TRUE(m_grabber->initialize());
    EXPECT_EQ(m_grabber->getScreenWidth(), 320u);
    EXPECT_EQ(m_grabber->getScreenHeight(), 240u);
    LogCapture log;
    EXPECT_FALSE(m_grabber->initialize());
    EXPECT_TRUE(log.hasLine({"WARNING", "virtual bool_t qor::XlibScreenGrabber::initialize()",
                             "Screen grabber is already initialized"}));

    // A successful capture leaves the flag alone; 9 would reveal a write of 0 or 1.
    bool_t flag = 9;
    qor::IScreenData* first = m_grabber->grabScreen(&flag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(flag, 9);
    // With 0 no reference is added, so image and diffmap may be used only until first is released.
    qor::IImage* image = first->getSystemMemory(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getFormat(), qor::PIXEL_FORMAT_BGRA_32);
    EXPECT_EQ(image->getWidth(), 320u);
    qor::IDiffmap* diffmap = first->getDiffmap(0);
    ASSERT_NE(diffmap, nullptr);
    // Blocks are 32 pixels on a side: 320 / 32 gives 10 columns, and 240 / 32 = 7.5 is rounded up
    // to 8 rows. With no earlier capture to compare, all 80 count as changed.
    EXPECT_EQ(diffmap->getHBlocks(), 10u);
    EXPECT_EQ(diffmap->getVBlocks(), 8u);
    EXPECT_EQ(markedBlocks(diffmap).size(), 80u);
    // The screen data holds the only reference to its diffmap.
    EXPECT_EQ(diffmap->getRefCount(), 0u);
    first->release();

    qor::IScreenData* unchanged = m_grabber->grabScreen(nullptr);
    ASSERT_NE(unchanged, nullptr);
    EXPECT_TRUE(markedBlocks(unchanged->getDiffmap(0)).empty());
    unchanged->release();

    // A filled rectangle from (40, 70) to (89, 99) covers blocks 1 and 2 of rows 2 and 3.
    Window root = DefaultRootWindow(m_display);
    GC context = XCreateGC(m_display, root, 0, nullptr);
    XSetForeground(m_display, context, 0x00FF8040);
    // Lets the fill draw through child windows, so the pixels change even where a window covers
    // the root.
    XSetSubwindowMode(m_display, context, IncludeInferiors);
    XFillRectangle(m_display, root, context, 40, 70, 50, 30);
    XFreeGC(m_display, context);
    // Waits until the server has carried out the drawing; without it the capture could miss the
    // rectangle.
    XSync(m_display, False);
    qor::IScreenData* changed = m_grabber->grabScreen(nullptr);
    ASSERT_NE(changed, nullptr);
    // With 32-pixel blocks, x from 40 to 89 gives columns 40 / 32 = 1 to 89 / 32 = 2, and y from
    // 70 to 99 gives rows 2 to 3.
    EXPECT_EQ(markedBlocks(changed->getDiffmap(0)),
              (std::vector<std::pair<unsigned int, unsigned int>>{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));

    // The capture holds what the server holds.
    XImage* reference = XGetImage(m_display, root, 0, 0, 320, 240, AllPlanes, ZPixmap);
    ASSERT_NE(reference, nullptr);
    qor::IImage* captured = changed->getSystemMemory(0);
    // Equal pitch is what allows whole rows to be compared in one memcmp.
    EXPECT_EQ(captured->getPitch(), static_cast<unsigned int>(reference->bytes_per_line));
    EXPECT_EQ(std::memcmp(captured->getData(), reference->data, static_cast<size_t>(reference->bytes_per_line) * 240), 0);
    // Point (50, 80) lies in the rectangle, so this shows that the compared images hold the drawn
    // colour. The mask drops the byte that carries none.
    EXPECT_EQ(XGetPixel(reference, 50, 80) & 0xFFFFFF, 0xFF8040u);
    XDestroyImage(reference);
    changed->release();

    // After refresh the next capture marks every block again.
    EXPECT_TRUE(m_grabber->refresh());
    qor::IScreenData* refreshed = m_grabber->grabScreen(nullptr);
    ASSERT_NE(refreshed, nullptr);
    EXPECT_EQ(markedBlocks(refreshed->getDiffmap(0)).size(), 80u);
    refreshed->release();
}

TEST_F(GrabberDepth24, MissingPictureClassesKeepThePreviousCapture)
{
    ASSERT_TRUE(m_grabber->initialize());
    // Gives the grabber a previous capture. Releasing the screen data must not take that away from
    // it.
    qor::IScreenData* first = m_grabber->grabScreen(nullptr);
    ASSERT_NE(first, nullptr);
    first->release();
    qor::ApplicationData* data = qor_getApplicationData();
    data->m_objectAllocatorsLock.writeLock();
    qor::HashMap<qor::String, qor::objectAllocator_FUNC>::iterator found = data->m_objectAllocators.find("Image");
    bool present = found != data->m_objectAllocators.end();
    qor::objectAllocator_FUNC imageAllocator = present ? found->m_second : nullptr;
    // "Image" makes an object of the wrong class: refused like a missing class.
    if (present) found->m_second = data->m_objectAllocators.find("ScreenData")->m_second;
    // The lock is given up before the assertion can return.
    data->m_objectAllocatorsLock.unlock();
    ASSERT_TRUE(present);

    LogCapture log;
    // Starts at 1 so that the write of 0 shows. This failure clears the flag, unlike a grab before
    // initialize, which leaves it untouched.
    bool_t flag = 1;
    EXPECT_EQ(m_grabber->grabScreen(&flag), nullptr);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(log.hasLine({"WARNING", "Unable to grab screen. The Image, Diffmap or ScreenData class is not available"}));

    data->m_objectAllocatorsLock.writeLock();
    // Restored before the next fatal check, since that capture and the later tests need the real
    // Image class.
    data->m_objectAllocators.find("Image")->m_second = imageAllocator;
    data->m_objectAllocatorsLock.unlock();
    // The previous capture stayed: an unchanged screen marks nothing.
    qor::IScreenData* next = m_grabber->grabScreen(nullptr);
    ASSERT_NE(next, nullptr);
    // Had the failed grab dropped the earlier capture, this one would mark all 80 blocks.
    EXPECT_TRUE(markedBlocks(next->getDiffmap(0)).empty());
    next->release();
}

TEST_F(GrabberDepth16, SixteenBitScreenIsRgb565)
{
    ASSERT_TRUE(m_grabber->initialize());
    qor::IScreenData* capture = m_grabber->grabScreen(nullptr);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->getSystemMemory(0)->getFormat(), qor::PIXEL_FORMAT_RGB_565_16);
    // 320 pixels of 2 bytes make 640, with no padding at the end of a row.
    EXPECT_EQ(capture->getSystemMemory(0)->getPitch(), 640u);
    capture->release();
}

} // namespace
