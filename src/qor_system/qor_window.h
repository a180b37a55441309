// qor::Window: the system module's X11 top-level window, with its twenty event callbacks, the
// named event data of code attached to it, and the process-wide map from X window id to window
// through which the event pump finds the window an event belongs to.
#ifndef QOR_SYSTEM_WINDOW_H
#define QOR_SYSTEM_WINDOW_H

#include "qor_api_system.h"
#include "qor_systemObjects.h"
#include "qor_wrapper.h"

struct _XDisplay;
union _XEvent;

namespace qor {

class Window : public WObject, public virtual IWindow {
public:
    // The window's companion: the temporary client rect read by the Vulkan device while the
    // window's frame is dragged.
    class Reserved : public WindowReserved {
    public:
        explicit Reserved(Window* window);
        const Rect<int>& getTempClientRect() const override { return m_object->m_tempClientRect; }
        Rect<int>& getMutableTempClientRect() override { return m_object->m_tempClientRect; }
        void setTempClientRect(const Rect<int>& rect) override { m_object->m_tempClientRect = rect; }
        void release() override { delete this; }

        // The window; not owned.
        Window* m_object;
    };

    Window();
    ~Window() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

    QOR_IWINDOW_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // Turns one X event into window state and callback calls; false only for the close request.
    static bool_t handleEvent(Window* window, _XEvent* event);
    // Commits a live drag or resize once the left mouse button is no longer held.
    static void checkDragResize(Window* window);

    _XDisplay* m_display;
    int32_t m_screen;
    unsigned long m_window;
    unsigned long m_wmDeleteWindow;
    // Server time of the last press of buttons 1, 2 and 3.
    unsigned long m_lastPressTime[3];
    String m_name;
    String m_caption;
    Rect<int> m_clientRect;
    ExtRect<float> m_canvasRect;
    uint8_t m_movable;
    uint8_t m_sizable;
    uint8_t m_maximized;
    uint8_t m_fullScreen;
    IImage* m_image;
    uint8_t m_pointerGrabbed;
    uint8_t m_resizing;
    int32_t m_leftButton;
    int32_t m_middleButton;
    int32_t m_rightButton;
    uint8_t m_focused;
    Rect<int> m_tempClientRect;
    // Named pointers of attached code; neither owned nor freed by the window.
    HashMap<String, void*> m_eventData;

#define QOR_WINDOW_CALLBACK_MEMBER(X, Event, Callback) Callback m_event##Event;
    QOR_WINDOW_EVENTS(QOR_WINDOW_CALLBACK_MEMBER, ~)
#undef QOR_WINDOW_CALLBACK_MEMBER

    Reserved* m_windowReserved;

private:
    // False when the window holds no live X window on the module's current display (never
    // started, or the display was closed at shut-down).
    bool_t ownsLiveXWindow() const;
    // Sends the window-manager state request (action 1 add, 0 remove) for one or two state atoms.
    void sendStateMessage(long action, const char* firstState, const char* secondState);
    void announceState(bool_t set, const char* firstState, const char* secondState);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// The started windows by X window id (plain pointers, no references), and the lock guarding the
// map; both made on first use and kept to the end of the process.
HashMap<unsigned long, Window*>& getWindowsMap();
RWLock& getWindowsMapRWLock();

// The key code of an X keysym; 0 (None) for a keysym not in the table.
SystemKeyEnum getSystemKeyEnumFromKeysym(unsigned long keysym);

} // namespace qor

#endif
