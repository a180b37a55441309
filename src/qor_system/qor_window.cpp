#include "qor_window.h"

#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_log.h"
#include "qor_systemMain.h"

#include <cmath>

// The X headers come last: their macros (None, Bool, Status, True, False) must not reach the
// framework's headers. Inside namespace qor, Window is the class; the X window id is ::Window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qor {

namespace {

const char* const SET_CLIENT_RECT_SIGNATURE = "virtual void qor::Window::setClientRect(const qor::Rect<int>&)";

// Events the window listens to: keys, buttons, motion, exposure, structure and focus (0x22804F).
constexpr long WINDOW_EVENT_MASK = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                   PointerMotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask;
// Events of the pointer grab held while a button is down (0x4C).
constexpr unsigned int POINTER_GRAB_MASK = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// A second press of the same button at most this many milliseconds later is a double click.
constexpr unsigned long DOUBLE_CLICK_INTERVAL = 249;
// The pause before each window-manager state request of start and the state setters.
constexpr unsigned int STATE_REQUEST_PAUSE = 100000;
constexpr int KEY_TEXT_BUFFER_SIZE = 32;
// Window sizes the server accepts (a zero or negative size is a protocol error, which ends the
// process through Xlib's default handler), and the coordinate range of the protocol.
constexpr double MIN_WINDOW_SIZE = 1;
constexpr double MAX_WINDOW_SIZE = 32767;
constexpr double MIN_COORDINATE = -32768;
constexpr double MAX_COORDINATE = 32767;

const char* const NET_WM_STATE_MAXIMIZED_VERT = "_NET_WM_STATE_MAXIMIZED_VERT";
const char* const NET_WM_STATE_MAXIMIZED_HORZ = "_NET_WM_STATE_MAXIMIZED_HORZ";
const char* const NET_WM_STATE_FULLSCREEN = "_NET_WM_STATE_FULLSCREEN";

// Truncates toward zero when the value lies in [minimum, maximum]; false otherwise (NaN included).
bool_t truncateInRange(double value, double minimum, double maximum, int& out)
{
    if (!(value >= minimum - 1 && value < maximum + 1)) return 0;
    double truncated = std::trunc(value);
    if (truncated < minimum || truncated > maximum) return 0;
    out = static_cast<int>(truncated);
    return 1;
}

bool_t isSendableSize(int width, int height)
{
    return width >= MIN_WINDOW_SIZE && width <= MAX_WINDOW_SIZE && height >= MIN_WINDOW_SIZE &&
                   height <= MAX_WINDOW_SIZE
               ? 1
               : 0;
}

// Keysyms numbered in runs: digits, upper-case letters, keypad digits, F1 to F24.
struct KeysymRun {
    unsigned short m_firstKeysym;
    unsigned short m_lastKeysym;
    unsigned char m_firstKey;
};
constexpr KeysymRun g_keysymRuns[] = {
    {0x30, 0x39, 48}, {0x41, 0x5A, 65}, {0xFFB0, 0xFFB9, 96}, {0xFFBE, 0xFFD5, 112},
};

struct KeysymKey {
    unsigned short m_keysym;
    unsigned char m_key;
};
// Every other keysym with a key, in keysym order.
constexpr KeysymKey g_keysymKeys[] = {
    {0x20, 32},     {0x27, 222},    {0x2C, 188},    {0x2D, 189},    {0x2E, 190},    {0x2F, 191},    {0x3B, 186},
    {0x3D, 187},    {0x5B, 219},    {0x5C, 220},    {0x5D, 221},    {0x60, 192},    {0xFE20, 9},    {0xFF08, 8},
    {0xFF09, 9},    {0xFF0B, 12},   {0xFF0D, 13},   {0xFF13, 19},   {0xFF14, 145},  {0xFF1B, 27},   {0xFF21, 25},
    {0xFF22, 29},   {0xFF23, 28},   {0xFF31, 21},   {0xFF50, 36},   {0xFF51, 37},   {0xFF52, 38},   {0xFF53, 39},
    {0xFF54, 40},   {0xFF55, 33},   {0xFF56, 34},   {0xFF57, 35},   {0xFF60, 41},   {0xFF61, 42},   {0xFF62, 43},
    {0xFF63, 45},   {0xFF67, 93},   {0xFF69, 3},    {0xFF6A, 47},   {0xFF7E, 31},   {0xFF7F, 144},  {0xFFAA, 106},
    {0xFFAB, 107},  {0xFFAD, 109},  {0xFFAE, 110},  {0xFFAF, 111},  {0xFFE1, 16},   {0xFFE2, 16},   {0xFFE3, 17},
    {0xFFE4, 17},   {0xFFE5, 20},   {0xFFE9, 164},  {0xFFEA, 164},  {0xFFEB, 91},   {0xFFEC, 92},   {0xFFFF, 46},
};

// The one-hot button arguments of MouseDown, MouseUp and Timer.
struct ButtonArguments {
    int m_left;
    int m_middle;
    int m_right;
};
ButtonArguments oneHot(unsigned int button) { return {button == 1, button == 2, button == 3}; }

int32_t* buttonState(Window* window, unsigned int button)
{
    int32_t* states[3] = {&window->m_leftButton, &window->m_middleButton, &window->m_rightButton};
    return states[button - 1];
}

// Key translation of KeyPress and KeyRelease: the first byte of the text as a signed char, the
// key code from the keysym; the Delete key comes with the character 0.
void translateKey(XKeyEvent* event, int& character, int& key)
{
    char text[KEY_TEXT_BUFFER_SIZE];
    KeySym keysym = NoSymbol;
    int count = XLookupString(event, text, KEY_TEXT_BUFFER_SIZE, &keysym, nullptr);
    character = count > 0 ? static_cast<int>(static_cast<signed char>(text[0])) : 0;
    key = getSystemKeyEnumFromKeysym(keysym);
    if (key == SYSTEM_KEY_DELETE) character = 0;
}

} // namespace

// ---- window map

HashMap<unsigned long, Window*>& getWindowsMap()
{
    static HashMap<unsigned long, Window*>* windowsMap = new HashMap<unsigned long, Window*>();
    return *windowsMap;
}

RWLock& getWindowsMapRWLock()
{
    static RWLock* windowsMapRWLock = new RWLock();
    return *windowsMapRWLock;
}

SystemKeyEnum getSystemKeyEnumFromKeysym(unsigned long keysym)
{
    for (const KeysymRun& run : g_keysymRuns)
        if (keysym >= run.m_firstKeysym && keysym <= run.m_lastKeysym)
            return static_cast<SystemKeyEnum>(run.m_firstKey + (keysym - run.m_firstKeysym));
    for (const KeysymKey& row : g_keysymKeys)
        if (row.m_keysym == keysym) return static_cast<SystemKeyEnum>(row.m_key);
    return SYSTEM_KEY_NONE;
}

// ---- companion

Window::Reserved::Reserved(Window* window) : m_object(window) { QOR_ASSERT(m_object != NULL); }

// ---- construction and identity

Window::Window() : m_wmDeleteWindow(0), m_windowReserved(nullptr)
{
    initObjectInterface();
    m_windowReserved = new Reserved(this);
    init_This();
}

Window::~Window()
{
    release_This();
    m_windowReserved->release();
    m_eventData.clear();
}

QOR_DEFINE_OBJECT_NAMES(Window, WObject, IWindow, QOR_WINDOW_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(Window, WObject)

unsigned int Window::getClassVersion() const { return 100; }

void Window::init_This()
{
    m_display = nullptr;
    m_screen = 0;
    m_window = 0;
    for (unsigned long& time : m_lastPressTime) time = 0;
    m_name = "Default";
    m_caption = "No title";
    m_canvasRect = ExtRect<float>();
    m_canvasRect.x = 300;
    m_canvasRect.y = 300;
    m_canvasRect.width = 1024;
    m_canvasRect.height = 768;
    m_movable = 1;
    m_sizable = 1;
    m_maximized = 0;
    m_fullScreen = 0;
    m_image = nullptr;
    m_pointerGrabbed = 0;
    m_resizing = 0;
    m_leftButton = 0;
    m_middleButton = 0;
    m_rightButton = 0;
    m_focused = 0;
    m_eventData.clear();
#define QOR_WINDOW_CALLBACK_RESET(X, Event, Callback) m_event##Event = nullptr;
    QOR_WINDOW_EVENTS(QOR_WINDOW_CALLBACK_RESET, ~)
#undef QOR_WINDOW_CALLBACK_RESET
}

void Window::release_This()
{
    if (m_image != nullptr) {
        m_image->release();
        m_image = nullptr;
    }
    if (m_window == 0) return;
    // After shut-down closed the display the X window is gone with it: only the map entry stays.
    if (ownsLiveXWindow()) XDestroyWindow(m_display, m_window);
    RWLock& lock = getWindowsMapRWLock();
    lock.writeLock();
    getWindowsMap().remove(m_window);
    lock.unlock();
    m_window = 0;
}

bool_t Window::ownsLiveXWindow() const
{
    return m_window != 0 && m_display != nullptr && m_display == getDefaultDisplay() ? 1 : 0;
}

// ---- start and the window-manager requests

bool_t Window::start()
{
    if (m_window != 0) return 0;
    Display* display = getDefaultDisplay();
    if (display == nullptr) {
        QOR_LOG_WARNING("Unable to create window %s without an X display", m_caption.m_data);
        return 0;
    }
    int screen = DefaultScreen(display);
    Rect<float> parent(0, 0, static_cast<float>(DisplayWidth(display, screen)),
                       static_cast<float>(DisplayHeight(display, screen)));
    Rect<float> solved;
    m_canvasRect.solveRect(solved, parent, Rect<float>(), Rect<float>(), RectSize<float>(), nullptr, nullptr, 0);
    Vector2<float> origin(0, 0);
    m_canvasRect.origin.solveVector(origin, Vector2<float>(0, 0), solved);

    int x = 0, y = 0, width = 0, height = 0;
    ::Window created = 0;
    if (truncateInRange(static_cast<double>(solved.x) - origin.x, MIN_COORDINATE, MAX_COORDINATE, x) &&
        truncateInRange(static_cast<double>(solved.y) - origin.y, MIN_COORDINATE, MAX_COORDINATE, y) &&
        truncateInRange(solved.width, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE, width) &&
        truncateInRange(solved.height, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE, height)) {
        created = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned int>(width),
                                      static_cast<unsigned int>(height), 1, BlackPixel(display, screen),
                                      WhitePixel(display, screen));
    }
    if (created == 0) {
        QOR_LOG_WARNING("Unable to create window %s with XCreateSimpleWindow", m_caption.m_data);
        return 0;
    }
    m_display = display;
    m_screen = screen;
    m_window = created;

    m_wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom protocols[1] = {m_wmDeleteWindow};
    XSetWMProtocols(display, created, protocols, 1);
    XStoreName(display, created, m_caption.m_data);
    XSelectInput(display, created, WINDOW_EVENT_MASK);
    XMapWindow(display, created);
    XFlush(display);
    // The server leaves the contents alone on exposure: the application paints every pixel.
    XSetWindowAttributes attributes = {};
    attributes.background_pixmap = None;
    XChangeWindowAttributes(display, created, CWBackPixmap, &attributes);
    XWindowAttributes current = {};
    XGetWindowAttributes(display, created, &current);
    m_clientRect = Rect<int>(current.x, current.y, current.width, current.height);

    if (m_maximized) announceState(1, NET_WM_STATE_MAXIMIZED_VERT, NET_WM_STATE_MAXIMIZED_HORZ);
    if (m_fullScreen) announceState(1, NET_WM_STATE_FULLSCREEN, nullptr);

    RWLock& lock = getWindowsMapRWLock();
    lock.writeLock();
    getWindowsMap().pushBack(m_window, this, nullptr);
    lock.unlock();
    return 1;
}

void Window::sendStateMessage(long action, const char* firstState, const char* secondState)
{
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = m_window;
    message.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = action;
    message.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, firstState, False));
    message.xclient.data.l[2] = secondState != nullptr ? static_cast<long>(XInternAtom(m_display, secondState, False)) : 0;
    message.xclient.data.l[3] = 0;
    message.xclient.data.l[4] = 0;
    XSendEvent(m_display, RootWindow(m_display, m_screen), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
}

void Window::announceState(bool_t set, const char* firstState, const char* secondState)
{
    qor_sleep(STATE_REQUEST_PAUSE);
    sendStateMessage(set ? 1 : 0, firstState, secondState);
    XSync(m_display, False);
}

bool_t Window::isRunning() const { return m_window != 0 ? 1 : 0; }

void Window::updateRect()
{
    if (!ownsLiveXWindow()) return;
    if (m_fullScreen) {
        XMoveResizeWindow(m_display, m_window, 0, 0, DisplayWidth(m_display, m_screen),
                          DisplayHeight(m_display, m_screen));
        XFlush(m_display);
        return;
    }
    if (!isSendableSize(m_clientRect.width, m_clientRect.height)) {
        QOR_LOG_WARNING("Unable to change screen size to %d x %d", m_clientRect.width, m_clientRect.height);
        return;
    }
    XMoveResizeWindow(m_display, m_window, m_clientRect.x, m_clientRect.y, static_cast<unsigned int>(m_clientRect.width),
                      static_cast<unsigned int>(m_clientRect.height));
    XFlush(m_display);
    XWindowAttributes current = {};
    XGetWindowAttributes(m_display, m_window, &current);
    m_clientRect = Rect<int>(current.x, current.y, current.width, current.height);
}

void Window::updateCaption()
{
    if (ownsLiveXWindow()) XStoreName(m_display, m_window, m_caption.m_data);
}

void Window::updateImage() {}

// ---- plain properties

const String& Window::getName() const { return m_name; }
void Window::setName(const String& name)
{
    if (m_window == 0) m_name = name;
}
const String& Window::getCaption() const { return m_caption; }
void Window::setCaption(const String& caption)
{
    m_caption = caption;
    updateCaption();
}
IImage* Window::getImage() const { return m_image; }
void Window::setImage(IImage* image)
{
    if (m_image != nullptr) m_image->release();
    m_image = image != nullptr ? dynamic_cast<IImage*>(image->addRef()) : nullptr;
    updateImage();
}
bool_t Window::isMovable() const { return m_movable; }
void Window::setMovable(bool_t movable) { m_movable = movable; }
bool_t Window::isSizable() const { return m_sizable; }
void Window::setSizable(bool_t sizable) { m_sizable = sizable; }
bool_t Window::isMaximized() const { return m_maximized; }
void Window::setMaximized(bool_t maximized)
{
    m_maximized = maximized;
    if (ownsLiveXWindow()) announceState(maximized != 0, NET_WM_STATE_MAXIMIZED_VERT, NET_WM_STATE_MAXIMIZED_HORZ);
}
bool_t Window::isFullScreen() const { return m_fullScreen; }
void Window::setFullScreen(bool_t fullScreen)
{
    m_fullScreen = fullScreen;
    if (ownsLiveXWindow()) announceState(fullScreen != 0, NET_WM_STATE_FULLSCREEN, nullptr);
}
bool_t Window::isOutOfFocus() const { return m_focused ? 0 : 1; }
void Window::setFocus() {}
bool_t Window::isResizing() const { return m_resizing; }
const Rect<int>& Window::getClientRect() const { return m_clientRect; }
Rect<int>& Window::getMutableClientRect() { return m_clientRect; }

void Window::setClientRect(const Rect<int>& rect)
{
    if (m_fullScreen) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SET_CLIENT_RECT_SIGNATURE,
                     "Unable to change screen position or size in fullscreen mode");
        return;
    }
    if (m_maximized) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SET_CLIENT_RECT_SIGNATURE,
                     "Unable to change screen position or size in maximized mode");
        return;
    }
    if (!isSendableSize(rect.width, rect.height)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SET_CLIENT_RECT_SIGNATURE,
                     "Unable to change screen size to %d x %d", rect.width, rect.height);
        return;
    }
    bool_t changed = rect == m_clientRect ? 0 : 1;
    m_clientRect = rect;
    if (changed) updateRect();
}

const ExtRect<float>& Window::getCanvasRect() const { return m_canvasRect; }
ExtRect<float>& Window::getMutableCanvasRect() { return m_canvasRect; }
void Window::setCanvasRect(const ExtRect<float>& rect) { m_canvasRect = rect; }
double Window::getDisplayScaling() const { return 1.0; }

#define QOR_DEFINE_WINDOW_EVENT_ACCESSORS(X, Event, Callback) \
    void Window::setEvent##Event(Callback callback) { m_event##Event = callback; } \
    Callback Window::getEvent##Event() const { return m_event##Event; }
QOR_WINDOW_EVENTS(QOR_DEFINE_WINDOW_EVENT_ACCESSORS, ~)
#undef QOR_DEFINE_WINDOW_EVENT_ACCESSORS

bool_t Window::setEventData(const String& key, void* data)
{
    if (data == nullptr) {
        m_eventData.remove(key);
        return 1;
    }
    return m_eventData.pushBack(key, data, nullptr);
}

void* Window::getEventData(const String& key) const
{
    HashMap<String, void*>::iterator found = m_eventData.findConst(key);
    return found != m_eventData.endConst() ? found->m_second : nullptr;
}

_XDisplay* Window::getDisplay() const { return m_display; }
int32_t Window::getScreen() const { return m_screen; }
unsigned long Window::getXWindow() const { return m_window; }

// The clipboard exchanges nothing with the server.
bool_t Window::isStringAvailableFromClipboard() const { return 0; }
bool_t Window::getStringFromClipboard(String&) { return 0; }
bool_t Window::setStringToClipboard(const String&) { return 0; }
bool_t Window::isObjectAvailableFromClipboard(const String&) const { return 0; }
bool_t Window::getObjectFromClipboard(const String&, IObject*&) { return 0; }
bool_t Window::setObjectToClipboard(const String&, IObject* object) { return object == nullptr ? 1 : 0; }

WindowReserved* Window::getWindowReserved() const { return m_windowReserved; }

// ---- event dispatch

bool_t Window::handleEvent(Window* window, XEvent* event)
{
    IWindow* self = window;
    switch (event->type) {
    case KeyPress:
    case KeyRelease: {
        WindowEvent2_FUNC callback = event->type == KeyPress ? window->m_eventKeyDown : window->m_eventKeyUp;
        if (callback == nullptr) return 1;
        int character = 0;
        int key = 0;
        translateKey(&event->xkey, character, key);
        callback(self, character, key);
        return 1;
    }
    case ButtonPress: {
        const XButtonEvent& press = event->xbutton;
        if (press.button == 4 || press.button == 5) {
            if (window->m_eventMouseWheel != nullptr) window->m_eventMouseWheel(self, press.button == 4 ? 1 : -1, press.x, press.y);
            return 1;
        }
        if (press.button < 1 || press.button > 3) return 1;
        unsigned int button = press.button;
        *buttonState(window, button) = 1;
        unsigned long& lastPress = window->m_lastPressTime[button - 1];
        if (press.time - lastPress <= DOUBLE_CLICK_INTERVAL && window->m_eventDblClick != nullptr)
            window->m_eventDblClick(self, static_cast<int>(button));
        lastPress = press.time;
        ButtonArguments pressed = oneHot(button);
        if (window->m_eventTimer != nullptr)
            window->m_eventTimer(self, pressed.m_left, pressed.m_middle, pressed.m_right, press.x, press.y);
        if (window->m_eventMouseDown != nullptr)
            window->m_eventMouseDown(self, pressed.m_left, pressed.m_middle, pressed.m_right, press.x, press.y);
        window->m_pointerGrabbed = 1;
        if (window->ownsLiveXWindow())
            XGrabPointer(window->m_display, window->m_window, True, POINTER_GRAB_MASK, GrabModeAsync, GrabModeAsync,
                         None, None, CurrentTime);
        return 1;
    }
    case ButtonRelease: {
        const XButtonEvent& release = event->xbutton;
        if (!window->m_pointerGrabbed || release.button < 1 || release.button > 3) return 1;
        unsigned int button = release.button;
        *buttonState(window, button) = 0;
        ButtonArguments released = oneHot(button);
        if (window->m_eventMouseUp != nullptr)
            window->m_eventMouseUp(self, released.m_left, released.m_middle, released.m_right, release.x, release.y);
        if (window->m_eventClick != nullptr) window->m_eventClick(self, static_cast<int>(button));
        if (window->m_leftButton == 0 && window->m_middleButton == 0 && window->m_rightButton == 0) {
            window->m_pointerGrabbed = 0;
            if (window->ownsLiveXWindow()) XUngrabPointer(window->m_display, CurrentTime);
        }
        return 1;
    }
    case MotionNotify:
        if (window->m_eventMouseMove != nullptr)
            window->m_eventMouseMove(self, window->m_leftButton, window->m_middleButton, window->m_rightButton,
                                     event->xmotion.x, event->xmotion.y);
        return 1;
    case FocusIn:
        if (window->m_eventGotFocus != nullptr) window->m_eventGotFocus(self);
        window->m_focused = 1;
        return 1;
    case FocusOut:
        if (window->m_eventLostFocus != nullptr) window->m_eventLostFocus(self);
        window->m_focused = 0;
        return 1;
    case Expose:
        if (window->m_eventPaint != nullptr) window->m_eventPaint(self);
        return 1;
    case DestroyNotify:
        if (window->m_eventUnload != nullptr) window->m_eventUnload(self);
        return 1;
    case ConfigureNotify: {
        const XConfigureEvent& configure = event->xconfigure;
        Rect<int> rect(configure.x, configure.y, configure.width, configure.height);
        if (window->m_resizing) {
            window->m_tempClientRect = rect;
        } else if (!qor_system_isKeyDown(SYSTEM_KEY_L_BUTTON)) {
            // Moves and state changes made by the window manager.
            window->m_clientRect = rect;
        } else if (!(rect == window->m_clientRect)) {
            // The user drags the window or its border: the client rect waits for the release.
            window->m_tempClientRect = rect;
            window->m_resizing = 1;
            if (window->m_eventResize != nullptr) window->m_eventResize(self);
            if (window->m_eventPaint != nullptr) window->m_eventPaint(self);
        }
        return 1;
    }
    case ClientMessage:
        if (static_cast<unsigned long>(event->xclient.data.l[0]) == window->m_wmDeleteWindow) {
            if (window->m_eventExit != nullptr) window->m_eventExit(self);
            return 0;
        }
        return 1;
    default:
        QOR_LOG_DEBUG("Other event type: %d", event->type);
        return 1;
    }
}

void Window::checkDragResize(Window* window)
{
    if (!window->m_resizing) return;
    if (qor_system_isKeyDown(SYSTEM_KEY_L_BUTTON)) return;
    window->m_clientRect = window->m_tempClientRect;
    IWindow* self = window;
    if (window->m_eventResize != nullptr) window->m_eventResize(self);
    if (window->m_eventPaint != nullptr) window->m_eventPaint(self);
    window->m_resizing = 0;
}

bool_t extern_handleEvents()
{
    Display* display = getDefaultDisplay();
    if (display == nullptr) return 1;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        RWLock& lock = getWindowsMapRWLock();
        lock.readLock();
        HashMap<unsigned long, Window*>& windows = getWindowsMap();
        HashMap<unsigned long, Window*>::iterator found = windows.find(event.xany.window);
        Window* window = found != windows.end() ? found->m_second : nullptr;
        lock.unlock();
        if (window == nullptr) continue;
        // A callback may release the window's last owner: keep it alive until the check is done.
        window->addRef();
        if (!Window::handleEvent(window, &event)) {
            window->release();
            return 0;
        }
        Window::checkDragResize(window);
        window->release();
    }
    return 1;
}

} // namespace qor
