// The window and the event pump on the X server (one suite: pointer, grabs and focus are
// server-wide). Input comes from XTest; the close request and state requests are sent and read by
// the test's own observer connection, since no window manager runs.
#include "system_test_support.h"

#include "qor_screenGrabber.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <cmath>

namespace {

using systemTest::LogCapture;
using systemTest::recordedEvents;
using systemTest::recordedOf;
using systemTest::SystemX11;

// Looks the id up under the read lock and keeps only the yes or no, so no iterator is used after
// the unlock. It takes an id rather than a window, so it can also be asked after the window has
// been released.
bool inWindowsMap(unsigned long id)
{
    qor::getWindowsMapRWLock().readLock();
    bool found = qor::getWindowsMap().find(id) != qor::getWindowsMap().end();
    qor::getWindowsMapRWLock().unlock();
    return found;
}

TEST_F(SystemX11, StartCreatesTheWindowAndEntersTheMap)
{
    qor::Window* window = new qor::Window();
    window->setCaption("Started caption");
    // The canvas rect is what start asks the server for, so it has to be filled in before the
    // call.
    window->m_canvasRect.x = 40;
    window->m_canvasRect.y = 50;
    window->m_canvasRect.width = 160;
    window->m_canvasRect.height = 120;
    ASSERT_TRUE(window->start());
    unsigned long id = window->getXWindow();
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(window->getDisplay(), m_display);
    EXPECT_TRUE(inWindowsMap(id));

    // The client rect is what the server reports; no window manager moves the window.
    XWindowAttributes attributes = {};
    // The question goes through the observer's own connection, so the answer is the server's state
    // and not something the window merely remembers.
    XGetWindowAttributes(m_observer, id, &attributes);
    EXPECT_EQ(window->getClientRect(), qor::Rect<int>(attributes.x, attributes.y, attributes.width, attributes.height));
    EXPECT_EQ(window->getClientRect(), qor::Rect<int>(40, 50, 160, 120));
    // This field joins the event selections of all clients, so the value holds only as long as the
    // observer selects nothing on this window.
    EXPECT_EQ(attributes.all_event_masks, 0x22804F);

    char* name = nullptr;
    ASSERT_TRUE(XFetchName(m_observer, id, &name));
    EXPECT_STREQ(name, "Started caption");
    XFree(name);
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(m_observer, id, &protocols, &count));
    ASSERT_EQ(count, 1);
    // Atoms are the same for every client of a server, so one interned by the observer can be
    // compared with one the window set.
    EXPECT_EQ(protocols[0], XInternAtom(m_observer, "WM_DELETE_WINDOW", False));
    XFree(protocols);

    // A second start changes nothing; the name no longer changes.
    EXPECT_FALSE(window->start());
    EXPECT_EQ(window->getXWindow(), id);
    window->setName("Later");
    // A running window ignores setName without reporting it; before the start the same call would
    // have stored the name.
    EXPECT_TRUE(window->getName() == "Default");

    // A new caption reaches the server.
    window->setCaption("Changed");
    // Pushes the title change out of the window's connection. Without it the observer could still
    // read the old caption.
    XSync(m_display, False);
    ASSERT_TRUE(XFetchName(m_observer, id, &name));
    EXPECT_STREQ(name, "Changed");
    XFree(name);

    // Destruction removes the window; the DestroyNotify that follows finds no window.
    window->release();
    EXPECT_FALSE(inWindowsMap(id));
    // The pump meets an event for an id that is no longer in the map; it must skip it and still
    // report that the program goes on.
    EXPECT_TRUE(pump());
    EXPECT_TRUE(recordedEvents().empty());
}

TEST_F(SystemX11, StartSendsTheStoredStatesMaximisedFirst)
{
    // Standing in for the window manager: the observer receives the state requests (and the map
    // request, so the window stays unmapped).
    Window root = DefaultRootWindow(m_observer);
    XSelectInput(m_observer, root, SubstructureRedirectMask);
    // The selection has to be in force before start sends anything, because the server does not
    // order requests from two connections against each other.
    XSync(m_observer, False);

    qor::Window* window = new qor::Window();
    window->m_canvasRect.width = 100;
    window->m_canvasRect.height = 80;
    window->setMaximized(1);
    window->setFullScreen(1);
    ASSERT_TRUE(window->start());

    Atom state = XInternAtom(m_observer, "_NET_WM_STATE", False);
    std::vector<std::vector<long>> requests;
    // Waits for at most 200 round trips and stops as soon as two requests have arrived, so a
    // missing request fails the comparison instead of hanging the test.
    for (int turn = 0; turn < 200 && requests.size() < 2; ++turn) {
        XSync(m_observer, False);
        while (XPending(m_observer) > 0) {
            XEvent event;
            XNextEvent(m_observer, &event);
            // The observer also receives other events, such as the map request. Only state
            // messages about this window are kept, in order of arrival.
            if (event.type == ClientMessage && event.xclient.message_type == state &&
                event.xclient.window == window->getXWindow()) {
                EXPECT_EQ(event.xclient.format, 32);
                // Data of format 32 is held by Xlib as five longs, whatever the size of a long, so
                // all five are copied and the unused ones are checked to be 0.
                requests.push_back(std::vector<long>(event.xclient.data.l, event.xclient.data.l + 5));
            }
        }
    }
    long vertical = static_cast<long>(XInternAtom(m_observer, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    long horizontal = static_cast<long>(XInternAtom(m_observer, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    long fullScreen = static_cast<long>(XInternAtom(m_observer, "_NET_WM_STATE_FULLSCREEN", False));
    // The leading 1 asks for a state to be added. Both maximised directions travel in one message,
    // and full screen follows in a second.
    EXPECT_EQ(requests, (std::vector<std::vector<long>>{{1, vertical, horizontal, 0, 0}, {1, fullScreen, 0, 0, 0}}));

    // Gives the redirection back. If it stayed, windows of later tests would have their map
    // requests sent to the observer and never appear.
    XSelectInput(m_observer, root, 0);
    XSync(m_observer, False);
    window->release();
    // Takes the events left over from this window off the connection before the next test.
    pump();
}

TEST_F(SystemX11, UnsendableSizesAreRefused)
{
    LogCapture log;
    qor::Window* window = new qor::Window();
    window->setCaption("Zero width");
    // Half a pixel becomes 0 as a whole number, and X does not accept a window without width.
    window->m_canvasRect.width = 0.5f;
    EXPECT_FALSE(window->start());
    EXPECT_TRUE(log.hasLine({"WARNING", "Zero width", "XCreateSimpleWindow"}));
    EXPECT_FALSE(window->isRunning());
    // NaN fails every ordered comparison, so a plain test for "too small" would let it through.
    // The 1e9 below is the opposite case, far above the 16 bits that X has for a size.
    window->m_canvasRect.width = std::nanf("");
    EXPECT_FALSE(window->start());
    window->m_canvasRect.width = 1e9f;
    EXPECT_FALSE(window->start());
    window->m_canvasRect.width = 100;
    window->m_canvasRect.height = 100;
    // The same object starts after three refusals, so a refused start must leave nothing behind
    // that blocks a later one.
    ASSERT_TRUE(window->start());

    // No size the server refuses is sent later either; the same rect sends nothing at all.
    qor::Rect<int> before = window->getClientRect();
    // XNextRequest tells the number the next request on this connection will get, without sending
    // any. If it is unchanged after both calls, neither of them sent anything.
    unsigned long request = XNextRequest(m_display);
    // A width of 0 is refused with a warning, while the second call passes the rect the window
    // already has.
    window->setClientRect(qor::Rect<int>(before.x, before.y, 0, 40));
    window->setClientRect(before);
    EXPECT_EQ(XNextRequest(m_display), request);
    EXPECT_EQ(window->getClientRect(), before);
    EXPECT_TRUE(log.hasLine({"WARNING", "Unable to change screen size to 0 x 40"}));

    // A new rect moves the window and is read back from the server.
    window->setClientRect(qor::Rect<int>(20, 30, 140, 90));
    EXPECT_EQ(window->getClientRect(), qor::Rect<int>(20, 30, 140, 90));
    window->release();
    pump();
}

TEST_F(SystemX11, PressesAndReleasesFromTheServer)
{
    qor::Window* window = startWindow(60, 70, 200, 150);
    // The position is relative to the window, as are the coordinates in the recorded events.
    pointAt(window, 10, 20);
    // The arguments are left, middle and right: 1 presses, 2 releases and 0 leaves the button
    // alone. Here left and right go down together.
    ASSERT_TRUE(qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(1),
                                                static_cast<qor::InputPressStateEnum>(0),
                                                static_cast<qor::InputPressStateEnum>(1)));
    // The input travels through the server and back, so the events must be waited for rather than
    // expected at once.
    ASSERT_TRUE(pumpUntil([] { return recordedOf({"MouseDown"}).size() == 2; }));
    // Each press names only its own button: the second entry shows 0 0 1 although left is already
    // down. Timer precedes MouseDown for each.
    EXPECT_EQ(recordedOf({"Timer", "MouseDown"}), (std::vector<std::string>{"Timer 1 0 0 10 20", "MouseDown 1 0 0 10 20",
                                                                         "Timer 0 0 1 10 20", "MouseDown 0 0 1 10 20"}));
    recordedEvents().clear();
    // Right released first: the grab stays while left is held.
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(0), static_cast<qor::InputPressStateEnum>(7),
                                    static_cast<qor::InputPressStateEnum>(2));
    ASSERT_TRUE(pumpUntil([] { return !recordedOf({"Click"}).empty(); }));
    // The 7 passed for the middle button is neither a press nor a release, so only the right
    // button reports a release and a click.
    EXPECT_EQ(recordedOf({"MouseUp", "Click"}), (std::vector<std::string>{"MouseUp 0 0 1 10 20", "Click 3"}));
    EXPECT_TRUE(window->m_pointerGrabbed);

    // While grabbed, motion outside the window still reaches it.
    recordedEvents().clear();
    // The window is 200 wide, so x = 250 lies outside it. The position stays relative to the
    // window and may exceed its size.
    pointAt(window, 250, 20);
    ASSERT_TRUE(pumpUntil([] { return !recordedOf({"MouseMove"}).empty(); }));
    EXPECT_EQ(recordedOf({"MouseMove"}).back(), "MouseMove 1 0 0 250 20");
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(2), static_cast<qor::InputPressStateEnum>(0),
                                    static_cast<qor::InputPressStateEnum>(0));
    ASSERT_TRUE(pumpUntil([] { return !recordedOf({"Click"}).empty(); }));
    // Left was the last button held, so its release ends the grab.
    EXPECT_FALSE(window->m_pointerGrabbed);

    // Wheel steps: -3 gives three steps down, 0 sends nothing; no press state, no grab.
    pointAt(window, 5, 6);
    recordedEvents().clear();
    // Three steps down, none, and one up make the four entries awaited below, in the order of the
    // calls.
    EXPECT_TRUE(qor_system_simulateMouseWheel(-3));
    EXPECT_TRUE(qor_system_simulateMouseWheel(0));
    EXPECT_TRUE(qor_system_simulateMouseWheel(1));
    ASSERT_TRUE(pumpUntil([] { return recordedOf({"MouseWheel"}).size() == 4; }));
    // One more turn after the fourth entry gives any surplus event the chance to show up in the
    // comparison.
    pump();
    EXPECT_EQ(recordedOf({"MouseWheel", "MouseDown", "Click"}),
              (std::vector<std::string>{"MouseWheel -1 5 6", "MouseWheel -1 5 6", "MouseWheel -1 5 6", "MouseWheel 1 5 6"}));
    EXPECT_FALSE(window->m_pointerGrabbed);
    window->release();
    pump();
}

TEST_F(SystemX11, CloseRequestEndsThePumpAndLeavesTheRestQueued)
{
    qor::Window* window = startWindow(10, 10, 120, 100);
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window->getXWindow();
    message.xclient.message_type = XInternAtom(m_observer, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(m_observer, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever that client has selected.
    XSendEvent(m_observer, window->getXWindow(), False, NoEventMask, &message);
    // Queued behind it: an exposure.
    XEvent expose = {};
    expose.xexpose.type = Expose;
    expose.xexpose.window = window->getXWindow();
    // Sent on the same connection as the close request, so the server keeps them in this order.
    XSendEvent(m_observer, window->getXWindow(), False, NoEventMask, &expose);
    XSync(m_observer, False);

    bool_t result = 1;
    // Stops at the first pump that returns 0, or after 100 turns if the request never arrives.
    for (int turn = 0; turn < 100 && result; ++turn) result = pump();
    EXPECT_FALSE(result);
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{"Exit"});
    // The next call picks up the exposure that was left in the queue. The close request did not
    // destroy the window; releasing it remains the test's job.
    EXPECT_TRUE(qor_system_handleEvents());
    EXPECT_EQ(recordedEvents(), (std::vector<std::string>{"Exit", "Paint"}));
    window->release();
    pump();
}

TEST_F(SystemX11, LiveResizeWhileTheLeftButtonIsHeld)
{
    qor::Window* window = startWindow(30, 40, 150, 100);
    qor::Rect<int> before = window->getClientRect();
    // The left button is held outside the window, as on a frame the window manager draws.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), 5, 5, CurrentTime);
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(1), static_cast<qor::InputPressStateEnum>(0),
                                    static_cast<qor::InputPressStateEnum>(0));
    XSync(m_display, False);
    // The pointer is at 5, 5 and the window starts at 30, 40, so the window gets no press event.
    // The button can be seen as held only by asking for its current state, which this confirms.
    ASSERT_TRUE(qor_system_isKeyDown(qor::SYSTEM_KEY_L_BUTTON));

    // The observer changes the geometry as a window manager would, so the window learns of it only
    // through an event.
    XMoveResizeWindow(m_observer, window->getXWindow(), 30, 40, 170, 110);
    XSync(m_observer, False);
    ASSERT_TRUE(pumpUntil([window] { return window->isResizing(); }));
    // Resize then Paint at the start (the server's own exposure of the grown area may follow).
    std::vector<std::string> started = recordedOf({"Resize", "Paint"});
    // Guards the next line, which takes the first two entries.
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 2), (std::vector<std::string>{"Resize", "Paint"}));
    EXPECT_EQ(recordedOf({"Resize"}).size(), 1u);
    // During the drag the client rect keeps its old value and the new geometry is found only in
    // the temporary rect.
    EXPECT_EQ(window->getClientRect(), before);
    EXPECT_EQ(window->getWindowReserved()->getTempClientRect(), qor::Rect<int>(30, 40, 170, 110));

    recordedEvents().clear();
    XMoveResizeWindow(m_observer, window->getXWindow(), 35, 45, 180, 120);
    XSync(m_observer, False);
    ASSERT_TRUE(pumpUntil([window] { return window->m_tempClientRect.width == 180; }));
    // Further steps of the same drag only renew the temporary rect; Resize is not reported for
    // each one.
    EXPECT_TRUE(recordedOf({"Resize"}).empty());
    EXPECT_EQ(window->getClientRect(), before);

    // After the release the next event commits the last geometry.
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(2), static_cast<qor::InputPressStateEnum>(0),
                                    static_cast<qor::InputPressStateEnum>(0));
    XSync(m_display, False);
    // The release happens outside the window and sends it no event. Clearing an area with the last
    // argument True makes the server send an exposure, which gives the window something to react
    // to.
    XClearArea(m_observer, window->getXWindow(), 0, 0, 10, 10, True);
    XSync(m_observer, False);
    ASSERT_TRUE(pumpUntil([window] { return !window->isResizing(); }));
    EXPECT_EQ(window->getClientRect(), qor::Rect<int>(35, 45, 180, 120));
    // The list was emptied during the drag, so this single Resize is the one that marks its end.
    EXPECT_EQ(recordedOf({"Resize"}).size(), 1u);

    // With the button up a geometry change only updates the client rect.
    recordedEvents().clear();
    XMoveResizeWindow(m_observer, window->getXWindow(), 50, 60, 190, 130);
    XSync(m_observer, False);
    ASSERT_TRUE(pumpUntil([window] { return window->getClientRect().width == 190; }));
    EXPECT_EQ(window->getClientRect(), qor::Rect<int>(50, 60, 190, 130));
    // Without a held button there is no temporary stage and no callback, only the new client rect.
    EXPECT_TRUE(recordedOf({"Resize"}).empty());
    window->release();
    pump();
}

// Set by the test before the press and emptied by the callback, which tells the waiting loop that
// it ran. It is a global because the callback is a plain function and cannot capture anything.
qor::Window* g_releasedByCallback = nullptr;
void releaseOwnWindow(qor::IWindow* window, int, int, int, int, int)
{
    g_releasedByCallback = nullptr;
    window->release();
}

TEST_F(SystemX11, CallbackMayReleaseItsOwnWindow)
{
    qor::Window* window = startWindow(20, 20, 100, 100);
    // Taken now, since the window cannot be asked for its id once the callback has released it.
    unsigned long id = window->getXWindow();
    window->setEventMouseDown(&releaseOwnWindow);
    g_releasedByCallback = window;
    pointAt(window, 5, 5);
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(1), static_cast<qor::InputPressStateEnum>(0),
                                    static_cast<qor::InputPressStateEnum>(0));
    // The window disappears in the middle of its own dispatch, so the code that called the
    // callback must not touch it afterwards.
    ASSERT_TRUE(pumpUntil([] { return g_releasedByCallback == nullptr; }));
    EXPECT_FALSE(inWindowsMap(id));
    // Button state belongs to the server and would carry over to the next test. The release also
    // checks that the pump copes with input after the window is gone.
    qor_system_simulateMouseButtons(static_cast<qor::InputPressStateEnum>(2), static_cast<qor::InputPressStateEnum>(0),
                                    static_cast<qor::InputPressStateEnum>(0));
    EXPECT_TRUE(pump());
}

TEST_F(SystemX11, KeysReachTheWindowUnderThePointer)
{
    qor::Window* window = startWindow(40, 40, 150, 120);
    pointAt(window, 30, 30);
    for (KeySym keysym : {XK_Delete, XK_Return}) {
        KeyCode keycode = XKeysymToKeycode(m_display, keysym);
        // A keycode of 0 means that the current layout has no such key, and nothing sensible could
        // be sent.
        ASSERT_NE(keycode, 0);
        XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
    }
    ASSERT_TRUE(pumpUntil([] { return recordedOf({"KeyUp"}).size() == 2; }));
    // The first number is the character and the second the key code: Delete has no character and
    // code 46, while Return has 13 for both.
    EXPECT_EQ(recordedOf({"KeyDown", "KeyUp"}),
              (std::vector<std::string>{"KeyDown 0 46", "KeyUp 0 46", "KeyDown 13 13", "KeyUp 13 13"}));

    // A Latin-1 letter above 0x7F, on a spare keycode of the test's own: a negative character.
    int minimum = 0, maximum = 0;
    XDisplayKeycodes(m_observer, &minimum, &maximum);
    int spare = 0;
    // Searches from the highest keycode down for one without a symbol, so no key in use is
    // remapped.
    for (int keycode = maximum; keycode >= minimum && spare == 0; --keycode)
        if (XkbKeycodeToKeysym(m_observer, static_cast<KeyCode>(keycode), 0, 0) == NoSymbol) spare = keycode;
    ASSERT_NE(spare, 0);
    KeySym eacute[1] = {XK_eacute};
    XChangeKeyboardMapping(m_observer, spare, 1, eacute, 1);
    XSync(m_observer, False);
    // Changing the mapping notifies every client; the pump takes in that notice before the key is
    // sent.
    pump();
    recordedEvents().clear();
    XTestFakeKeyEvent(m_display, static_cast<unsigned int>(spare), True, CurrentTime);
    XTestFakeKeyEvent(m_display, static_cast<unsigned int>(spare), False, CurrentTime);
    ASSERT_TRUE(pumpUntil([] { return !recordedOf({"KeyUp"}).empty(); }));
    // As a signed char 0xE9 is 233 - 256 = -23, so the entry reads "KeyDown -23 0"; the letter has
    // no key code.
    EXPECT_EQ(recordedOf({"KeyDown"}), std::vector<std::string>{"KeyDown " + std::to_string(static_cast<signed char>(0xE9)) + " 0"});
    KeySym none[1] = {NoSymbol};
    // The mapping is shared by the whole server, so the spare keycode is emptied again for
    // whatever runs next.
    XChangeKeyboardMapping(m_observer, spare, 1, none, 1);
    XSync(m_observer, False);
    window->release();
    pump();
}

} // namespace

namespace {

// In a child with a connection of its own: after shut-down closed the display, a window and a
// grabber made before touch no X resource.
TEST_F(SystemX11, ObjectsOutlivingShutDownTouchNoXResource)
{
    // Checks made in the child would not reach the parent, so the child prints its results as one
    // line, which is searched for in its error output; log lines written there do no harm. The
    // window and the grabber must both exist before systemDeinitialize, since the point is what
    // they do afterwards. The line expects the release to take the window out of the map even
    // without a display, grabScreen to return null, and the pump to report 1 with nothing to read.
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = new qor::ApplicationData();
            qor_setApplicationData(data);
            data->m_logFile = stderr;
            data->m_logFileOpened = 1;
            data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
            data->systemInitialize();
            qor::Window* window = new qor::Window();
            window->m_canvasRect.width = 50;
            window->m_canvasRect.height = 50;
            bool_t started = window->start();
            unsigned long id = window->getXWindow();
            qor::IScreenGrabber* grabber =
                dynamic_cast<qor::IScreenGrabber*>(qor_createObjectFromName("XlibScreenGrabber"));
            bool_t initialized = grabber->initialize();
            qor::systemDeinitialize();
            bool_t closed = qor::getDefaultDisplay() == nullptr;
            window->setCaption("after shut-down");
            window->setClientRect(qor::Rect<int>(1, 1, 20, 20));
            window->release();
            bool_t grabbed = grabber->grabScreen(nullptr) != nullptr;
            grabber->release();
            qor::getWindowsMapRWLock().readLock();
            bool_t mapped = qor::getWindowsMap().find(id) != qor::getWindowsMap().end();
            qor::getWindowsMapRWLock().unlock();
            std::fprintf(stderr, "started %d initialized %d closed %d grabbed %d mapped %d pump %d\n", started,
                         initialized, closed, grabbed, mapped, qor_system_handleEvents());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "started 1 initialized 1 closed 1 grabbed 0 mapped 0 pump 1");
}

} // namespace
