// The window without a server round trip: defaults, stored properties, event data, the identity,
// and the dispatch of crafted events (double clicks, the pointer machine) on a window never started.
#include "system_test_support.h"

#include "qor_classGUIDs.h"

namespace {

using systemTest::LogCapture;
using systemTest::recordedEvents;
using systemTest::recordedOf;

// Each test gets its own window with recorders on its callbacks. The window is never started, so
// it has no X window or display, and events reach it only when a test hands them straight to
// handleEvent.
class SystemWindow : public testing::Test {
protected:
    void SetUp() override
    {
        systemTest::startRegistry();
        m_window = new qor::Window();
        systemTest::recordEveryEvent(m_window);
        // The recorded list outlives a single test, so it is emptied here and again in TearDown.
        // Without that, the exact comparisons below would also see events from an earlier test.
        recordedEvents().clear();
    }
    void TearDown() override
    {
        // A test that releases the window itself must set m_window to null, or it would be
        // released twice.
        if (m_window != nullptr) m_window->release();
        recordedEvents().clear();
    }

    // Builds one press or release and passes it to the static handler. The time is in milliseconds
    // and decides double clicks; the default position 5, 6 is the one in the expected strings.
    // Neither kind of event may end the dispatch, hence the check for true.
    void button(int type, unsigned int number, unsigned long time, int x = 5, int y = 6)
    {
        // XEvent is a union whose structures all begin with the type, so setting xbutton.type also
        // sets event.type. Zeroing it first leaves no random values in the fields not filled in.
        XEvent event = {};
        event.xbutton.type = type;
        event.xbutton.button = number;
        event.xbutton.time = time;
        event.xbutton.x = x;
        event.xbutton.y = y;
        EXPECT_TRUE(qor::Window::handleEvent(m_window, &event));
    }

    qor::Window* m_window = nullptr;
};

TEST_F(SystemWindow, DefaultsAndIdentity)
{
    qor::IObject* created = qor_createObjectFromName("Window");
    ASSERT_NE(dynamic_cast<qor::Window*>(created), nullptr);
    qor_releaseObject(created);

    EXPECT_TRUE(m_window->getName() == "Default");
    EXPECT_TRUE(m_window->getCaption() == "No title");
    // The extended rect also carries anchors and maximum sizes, so its four basic values are
    // copied into a plain Rect to be compared at once.
    const qor::ExtRect<float>& canvas = m_window->getCanvasRect();
    EXPECT_EQ(qor::Rect<float>(canvas.x, canvas.y, canvas.width, canvas.height), qor::Rect<float>(300, 300, 1024, 768));
    EXPECT_EQ(canvas.widthAnchor, 0);
    EXPECT_EQ(canvas.maxWidth, 65536.0f);
    EXPECT_EQ(canvas.maxHeight, 65536.0f);
    EXPECT_TRUE(m_window->isMovable());
    EXPECT_TRUE(m_window->isSizable());
    EXPECT_FALSE(m_window->isMaximized());
    EXPECT_FALSE(m_window->isRunning());
    EXPECT_TRUE(m_window->isOutOfFocus());
    EXPECT_EQ(m_window->getXWindow(), 0u);
    EXPECT_EQ(m_window->getDisplay(), nullptr);
    EXPECT_EQ(m_window->getDisplayScaling(), 1.0);
    // The canvas rect is the geometry asked for, while the client rect stays empty until a start
    // or an accepted setClientRect fills it.
    EXPECT_EQ(m_window->getClientRect(), qor::Rect<int>());

    EXPECT_TRUE(m_window->getClassName() == "Window");
    EXPECT_EQ(m_window->getClassVersion(), 100u);
    EXPECT_EQ(m_window->getClassGUID(), QOR_WINDOW_CLASS_GUID);
    EXPECT_TRUE(m_window->findClassGUID(QOR_WINDOW_CLASS_GUID));
    EXPECT_TRUE(m_window->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_EQ(m_window->findInterfaceObjectByClassGUID(QOR_WINDOW_CLASS_GUID), static_cast<qor::IObject*>(m_window));

    // The companion reaches the temporary client rect.
    qor::WindowReserved* reserved = m_window->getWindowReserved();
    reserved->setTempClientRect(qor::Rect<int>(1, 2, 3, 4));
    EXPECT_EQ(m_window->m_tempClientRect, qor::Rect<int>(1, 2, 3, 4));
    // The companion hands out a reference to the window's own field, so the width changes in place
    // from 3 to 30 without another set call.
    reserved->getMutableTempClientRect().width = 30;
    EXPECT_EQ(reserved->getTempClientRect().width, 30);
}

TEST_F(SystemWindow, NeverStartedWindowOnlyStores)
{
    m_window->setCaption("Stored");
    m_window->setMaximized(1);
    m_window->setFullScreen(1);
    m_window->updateRect();
    m_window->setName("Renamed");
    EXPECT_TRUE(m_window->getCaption() == "Stored");
    EXPECT_TRUE(m_window->isMaximized());
    EXPECT_TRUE(m_window->getName() == "Renamed");
    EXPECT_EQ(m_window->getXWindow(), 0u);

    // Full screen wins over maximised; nothing changes.
    LogCapture log;
    // Both states are set, yet only the full-screen reason is logged. Clearing full screen then
    // uncovers the maximised refusal, and only the third call, with both states cleared, stores
    // the rect.
    m_window->setClientRect(qor::Rect<int>(1, 2, 30, 40));
    EXPECT_TRUE(log.hasLine({"WARNING", "virtual void qor::Window::setClientRect(const qor::Rect<int>&)",
                             "Unable to change screen position or size in fullscreen mode"}));
    EXPECT_EQ(log.countLines("maximized mode"), 0u);
    m_window->setFullScreen(0);
    m_window->setClientRect(qor::Rect<int>(1, 2, 30, 40));
    EXPECT_TRUE(log.hasLine({"Unable to change screen position or size in maximized mode"}));
    // Two refused calls with this same rect have left the client rect at its empty default.
    EXPECT_EQ(m_window->getClientRect(), qor::Rect<int>());
    m_window->setMaximized(0);
    m_window->setClientRect(qor::Rect<int>(1, 2, 30, 40));
    EXPECT_EQ(m_window->getClientRect(), qor::Rect<int>(1, 2, 30, 40));
}

TEST_F(SystemWindow, EventDataAndClipboard)
{
    // Only the addresses matter here: two distinct variables show which pointer is stored.
    int first = 1, second = 2;
    EXPECT_EQ(m_window->getEventData("ScreenGuiEngine"), nullptr);
    EXPECT_TRUE(m_window->setEventData("ScreenGuiEngine", &first));
    // An occupied name refuses a second pointer and keeps the first. To replace data, set the name
    // to null first; clearing a name that was never set also succeeds.
    EXPECT_FALSE(m_window->setEventData("ScreenGuiEngine", &second));
    EXPECT_EQ(m_window->getEventData("ScreenGuiEngine"), &first);
    EXPECT_TRUE(m_window->setEventData("absent", nullptr));
    EXPECT_TRUE(m_window->setEventData("ScreenGuiEngine", nullptr));
    EXPECT_EQ(m_window->getEventData("ScreenGuiEngine"), nullptr);

    // Both output arguments start with a recognisable value, which shows that a failed read leaves
    // the caller's variable untouched.
    qor::String text("kept");
    qor::IObject* object = m_window;
    EXPECT_FALSE(m_window->isStringAvailableFromClipboard());
    EXPECT_FALSE(m_window->getStringFromClipboard(text));
    EXPECT_TRUE(text == "kept");
    EXPECT_FALSE(m_window->setStringToClipboard("text"));
    EXPECT_FALSE(m_window->isObjectAvailableFromClipboard("format"));
    EXPECT_FALSE(m_window->getObjectFromClipboard("format", object));
    EXPECT_EQ(object, static_cast<qor::IObject*>(m_window));
    // Setting a null object succeeds, whereas a real object is refused.
    EXPECT_TRUE(m_window->setObjectToClipboard("format", nullptr));
    EXPECT_FALSE(m_window->setObjectToClipboard("format", m_window));
}

TEST_F(SystemWindow, CallbacksAreStoredAndReadBack)
{
    // The fixture has put a recorder in each callback, so a null that reads back proves the slot
    // was overwritten, and the exit callback shows that its neighbour was not.
    m_window->setEventMouseDown(nullptr);
    EXPECT_EQ(m_window->getEventMouseDown(), nullptr);
    EXPECT_NE(m_window->getEventExit(), nullptr);
    // The recorder is a template on a tag, so the key-down recorder has an address of its own and
    // the comparison shows that it sits in the right slot.
    qor::WindowEvent2_FUNC recorder = &systemTest::Recorder<systemTest::KeyDownTag, qor::WindowEvent2_FUNC>::call;
    EXPECT_EQ(m_window->getEventKeyDown(), recorder);
}

TEST_F(SystemWindow, DoubleClickWithin249Milliseconds)
{
    struct Case {
        unsigned long first;
        unsigned long second;
        bool doubleClick;
    };
    // The gap runs from press to press: 1249 - 1000 = 249 still counts, 250 does not, and a gap of
    // 0 does. A second press with an earlier time, 4000 after 5000, must not pass for a short gap.
    const Case cases[] = {{1000, 1249, true}, {1000, 1250, false}, {1000, 1000, true}, {5000, 4000, false}};
    for (const Case& c : cases) {
        // Index 0 holds the time of button 1. Resetting it makes the result depend on this case's
        // two presses alone.
        m_window->m_lastPressTime[0] = 0;
        button(ButtonPress, 1, c.first);
        button(ButtonRelease, 1, c.first + 1);
        // Drops what the first press and release reported, so that the comparison covers the
        // second pair only.
        recordedEvents().clear();
        button(ButtonPress, 1, c.second);
        button(ButtonRelease, 1, c.second + 1);
        std::vector<std::string> expected;
        // The double click is reported ahead of the ordinary events of the same press and replaces
        // none of them.
        if (c.doubleClick) expected.push_back("DblClick 1");
        expected.insert(expected.end(), {"Timer 1 0 0 5 6", "MouseDown 1 0 0 5 6", "MouseUp 1 0 0 5 6", "Click 1"});
        EXPECT_EQ(recordedEvents(), expected) << c.first << " " << c.second;
    }
    // The first press of a button counts from time 0.
    m_window->m_lastPressTime[2] = 0;
    recordedEvents().clear();
    // The gap is 249 - 0 = 249, so even a single press this early is reported as a double click.
    button(ButtonPress, 3, 249);
    EXPECT_EQ(recordedOf({"DblClick"}), std::vector<std::string>{"DblClick 3"});
}

TEST_F(SystemWindow, ThreeQuickPressesGiveTwoDoubleClicksAndButtonsKeepTheirOwnTimes)
{
    // Button 1 at 10000 is too far from 0. Button 2 at 10100 would be a double click if the
    // buttons shared one time. Button 1 then comes 200 after its last press twice, which gives two
    // double clicks, because a press that completes one also starts the next gap.
    button(ButtonPress, 1, 10000);
    button(ButtonPress, 2, 10100);
    button(ButtonPress, 1, 10200);
    button(ButtonPress, 1, 10400);
    EXPECT_EQ(recordedOf({"DblClick"}), (std::vector<std::string>{"DblClick 1", "DblClick 1"}));
}

TEST_F(SystemWindow, PointerMachine)
{
    // A release without a press is ignored.
    button(ButtonRelease, 1, 100);
    EXPECT_TRUE(recordedEvents().empty());

    // Left and right held, then left released: the grab stays until right is released.
    button(ButtonPress, 1, 1000, 7, 8);
    button(ButtonPress, 3, 2000, 9, 10);
    EXPECT_EQ(m_window->m_leftButton, 1);
    EXPECT_EQ(m_window->m_rightButton, 1);
    recordedEvents().clear();
    button(ButtonRelease, 1, 3000, 11, 12);
    // The three numbers of MouseUp mark the button that went up, not those still held: right is
    // down here and yet shows 0.
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"MouseUp 1 0 0 11 12", "Click 1"}));
    EXPECT_TRUE(m_window->m_pointerGrabbed);
    button(ButtonRelease, 3, 4000, 13, 14);
    EXPECT_FALSE(m_window->m_pointerGrabbed);

    // Wheel steps: no MouseDown, no grab, releases ignored; other buttons nothing.
    recordedEvents().clear();
    button(ButtonPress, 4, 5000, 1, 2);
    button(ButtonRelease, 4, 5001, 1, 2);
    button(ButtonPress, 5, 5002, 3, 4);
    button(ButtonPress, 8, 5003, 3, 4);
    // Button 4 is a step of +1 and button 5 a step of -1, each with the pointer position. Button 8
    // leaves no entry.
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"MouseWheel 1 1 2", "MouseWheel -1 3 4"}));
    EXPECT_FALSE(m_window->m_pointerGrabbed);

    // Motion reports the held states.
    button(ButtonPress, 2, 9000);
    recordedEvents().clear();
    XEvent motion = {};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.x = 20;
    motion.xmotion.y = 30;
    EXPECT_TRUE(qor::Window::handleEvent(m_window, &motion));
    // Unlike MouseUp, motion lists the buttons that are down: the middle one, pressed above and
    // not released.
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{"MouseMove 0 1 0 20 30"});
}

TEST_F(SystemWindow, FocusExposureDestructionAndOtherEvents)
{
    LogCapture log;
    // The order matters: FocusIn comes first and FocusOut last, so the focus flag is seen to
    // change both ways. The two exposures give two Paint entries, and MapNotify, whose type is 19,
    // gives only a log line.
    for (int type : {FocusIn, Expose, Expose, DestroyNotify, MapNotify, FocusOut}) {
        XEvent event = {};
        event.type = type;
        EXPECT_TRUE(qor::Window::handleEvent(m_window, &event));
        // This must be checked inside the loop, since the later FocusOut sets the flag back.
        if (type == FocusIn) {
            EXPECT_FALSE(m_window->isOutOfFocus());
        }
    }
    EXPECT_TRUE(m_window->isOutOfFocus());
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"GotFocus", "Paint", "Paint", "Unload", "LostFocus"}));
    EXPECT_TRUE(log.hasLine({"DEBUG", "Other event type: 19"}));

    // Only the close request ends the dispatch; other client messages are ignored.
    XEvent message = {};
    message.xclient.type = ClientMessage;
    // A window that was never started is given an arbitrary value to compare with. The handler
    // looks at the first data element, so 76 passes by and 77 counts as the close request.
    m_window->m_wmDeleteWindow = 77;
    message.xclient.data.l[0] = 76;
    EXPECT_TRUE(qor::Window::handleEvent(m_window, &message));
    message.xclient.data.l[0] = 77;
    EXPECT_FALSE(qor::Window::handleEvent(m_window, &message));
    EXPECT_EQ(recordedEvents().back(), "Exit");
}

} // namespace

namespace {

TEST_F(SystemWindow, IconImageIsACountedReference)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    ASSERT_NE(image, nullptr);
    m_window->setImage(image);
    EXPECT_EQ(m_window->getImage(), image);
    // The count holds only references taken by others: setImage raises it to 1 and setting null
    // drops it to 0, while the image itself lives on.
    EXPECT_EQ(image->getRefCount(), 1u);
    m_window->setImage(nullptr);
    EXPECT_EQ(m_window->getImage(), nullptr);
    EXPECT_EQ(image->getRefCount(), 0u);
    // The window's release drops its reference.
    m_window->setImage(image);
    m_window->release();
    // The window is gone, so TearDown must not release it again.
    m_window = nullptr;
    EXPECT_EQ(image->getRefCount(), 0u);
    // A count of 0 does not destroy the image; the test that created it still has to release it.
    image->release();
}

} // namespace
