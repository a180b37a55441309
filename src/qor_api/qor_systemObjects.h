// The object interfaces of the system module: qor::IWindow (the X11 window and its event
// callbacks), qor::IScreenData (one captured screen) and qor::IScreenGrabber (the capture source),
// with the names their implementations register under; and qor::GlyphBitmapInfo, the record in which
// the system module hands out a rasterised glyph.
//
// The operation lists follow the convention of qor_api_object.h. No X header is included: the display
// is the Xlib struct, declared only, and a window id is the X resource id (an unsigned long).
#ifndef QOR_API_SYSTEM_OBJECTS_H
#define QOR_API_SYSTEM_OBJECTS_H

#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_geometry.h"
#include "qor_math.h"
#include "qor_api_object.h"
#include "qor_threading.h"

struct _XDisplay;

namespace qor {

class IWindow;
class IDiffmap;
class WindowReserved;
class ScreenDataReserved;
class ScreenGrabberReserved;

// Event callbacks: the window first, then the event's int arguments.
typedef void (*WindowEvent_FUNC)(IWindow* window);
typedef void (*WindowEvent1_FUNC)(IWindow* window, int);
typedef void (*WindowEvent2_FUNC)(IWindow* window, int, int);
typedef void (*WindowEvent3_FUNC)(IWindow* window, int, int, int);
typedef void (*WindowEvent5_FUNC)(IWindow* window, int, int, int, int, int);

} // namespace qor

// The twenty events in callback order, each as E(X, name, callback type).
#define QOR_WINDOW_EVENTS(E, X) \
    E(X, Activate, qor::WindowEvent_FUNC) \
    E(X, Deactivate, qor::WindowEvent_FUNC) \
    E(X, Click, qor::WindowEvent1_FUNC) \
    E(X, DblClick, qor::WindowEvent1_FUNC) \
    E(X, GotFocus, qor::WindowEvent_FUNC) \
    E(X, LostFocus, qor::WindowEvent_FUNC) \
    E(X, ClipboardUpdate, qor::WindowEvent_FUNC) \
    E(X, KeyDown, qor::WindowEvent2_FUNC) \
    E(X, KeyUp, qor::WindowEvent2_FUNC) \
    E(X, Load, qor::WindowEvent_FUNC) \
    E(X, Unload, qor::WindowEvent_FUNC) \
    E(X, MouseDown, qor::WindowEvent5_FUNC) \
    E(X, MouseMove, qor::WindowEvent5_FUNC) \
    E(X, MouseUp, qor::WindowEvent5_FUNC) \
    E(X, MouseWheel, qor::WindowEvent3_FUNC) \
    E(X, Timer, qor::WindowEvent5_FUNC) \
    E(X, Paint, qor::WindowEvent_FUNC) \
    E(X, Resize, qor::WindowEvent_FUNC) \
    E(X, MainLoop, qor::WindowEvent_FUNC) \
    E(X, Exit, qor::WindowEvent_FUNC)

// The operation-list entries of an event's setter and getter.
#define QOR_WINDOW_EVENT_SETTER(X, Event, Callback) X(void, setEvent##Event, (Callback callback), (callback), )
#define QOR_WINDOW_EVENT_GETTER(X, Event, Callback) X(Callback, getEvent##Event, (), (), const)

// The twenty setters, then the twenty getters.
#define QOR_IWINDOW_EVENT_OPERATIONS(X) \
    QOR_WINDOW_EVENTS(QOR_WINDOW_EVENT_SETTER, X) QOR_WINDOW_EVENTS(QOR_WINDOW_EVENT_GETTER, X)

#define QOR_IWINDOW_OPERATIONS(X) \
    X(bool_t, start, (), (), ) \
    X(bool_t, isRunning, (), (), const) \
    X(void, updateRect, (), (), ) \
    X(void, updateCaption, (), (), ) \
    X(void, updateImage, (), (), ) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(const qor::String&, getCaption, (), (), const) \
    X(void, setCaption, (const qor::String& caption), (caption), ) \
    X(qor::IImage*, getImage, (), (), const) \
    X(void, setImage, (qor::IImage* image), (image), ) \
    X(bool_t, isMovable, (), (), const) \
    X(void, setMovable, (bool_t movable), (movable), ) \
    X(bool_t, isSizable, (), (), const) \
    X(void, setSizable, (bool_t sizable), (sizable), ) \
    X(bool_t, isMaximized, (), (), const) \
    X(void, setMaximized, (bool_t maximized), (maximized), ) \
    X(bool_t, isFullScreen, (), (), const) \
    X(void, setFullScreen, (bool_t fullScreen), (fullScreen), ) \
    X(bool_t, isOutOfFocus, (), (), const) \
    X(void, setFocus, (), (), ) \
    X(bool_t, isResizing, (), (), const) \
    X(const qor::Rect<int>&, getClientRect, (), (), const) \
    X(qor::Rect<int>&, getMutableClientRect, (), (), ) \
    X(void, setClientRect, (const qor::Rect<int>& rect), (rect), ) \
    X(const qor::ExtRect<float>&, getCanvasRect, (), (), const) \
    X(qor::ExtRect<float>&, getMutableCanvasRect, (), (), ) \
    X(void, setCanvasRect, (const qor::ExtRect<float>& rect), (rect), ) \
    X(double, getDisplayScaling, (), (), const) \
    QOR_IWINDOW_EVENT_OPERATIONS(X) \
    X(bool_t, setEventData, (const qor::String& key, void* data), (key, data), ) \
    X(void*, getEventData, (const qor::String& key), (key), const) \
    X(_XDisplay*, getDisplay, (), (), const) \
    X(int32_t, getScreen, (), (), const) \
    X(unsigned long, getXWindow, (), (), const) \
    X(bool_t, isStringAvailableFromClipboard, (), (), const) \
    X(bool_t, getStringFromClipboard, (qor::String& text), (text), ) \
    X(bool_t, setStringToClipboard, (const qor::String& text), (text), ) \
    X(bool_t, isObjectAvailableFromClipboard, (const qor::String& format), (format), const) \
    X(bool_t, getObjectFromClipboard, (const qor::String& format, qor::IObject*& object), (format, object), ) \
    X(bool_t, setObjectToClipboard, (const qor::String& format, qor::IObject* object), (format, object), ) \
    X(qor::WindowReserved*, getWindowReserved, (), (), const)

#define QOR_ISCREEN_DATA_OPERATIONS(X) \
    X(qor::IImage*, getSystemMemory, (bool_t addReference), (addReference), const) \
    X(qor::IObject*, getGPUMemory, (bool_t addReference), (addReference), const) \
    X(qor::IDiffmap*, getDiffmap, (bool_t addReference), (addReference), const) \
    X(qor::ScreenDataReserved*, getScreenDataReserved, (), (), const)

#define QOR_ISCREEN_GRABBER_OPERATIONS(X) \
    X(const qor::String&, getScreenName, (), (), const) \
    X(void, setScreenName, (const qor::String& name), (name), ) \
    X(unsigned int, getScreenWidth, (), (), const) \
    X(unsigned int, getScreenHeight, (), (), const) \
    X(bool_t, initialize, (), (), ) \
    X(bool_t, refresh, (), (), ) \
    X(qor::IScreenData*, grabScreen, (bool_t* grabbed), (grabbed), ) \
    X(qor::ScreenGrabberReserved*, getScreenGrabberReserved, (), (), const)

namespace qor {

class IScreenData;

class IWindow : public virtual IObject {
public:
    virtual ~IWindow() {}

    QOR_IWINDOW_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IScreenData : public virtual IObject {
public:
    virtual ~IScreenData() {}

    QOR_ISCREEN_DATA_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IScreenGrabber : public virtual IObject {
public:
    virtual ~IScreenGrabber() {}

    QOR_ISCREEN_GRABBER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// The companions of the window, the screen data and the screen grabber, as their users see them;
// the system module's companion classes implement them. The window's temporary client rect is the
// geometry reported while its frame is dragged (valid while isResizing answers true).
class WindowReserved {
public:
    virtual ~WindowReserved() {}
    virtual const Rect<int>& getTempClientRect() const = 0;
    virtual Rect<int>& getMutableTempClientRect() = 0;
    virtual void setTempClientRect(const Rect<int>& rect) = 0;
    virtual void release() = 0;
};

class ScreenDataReserved {
public:
    virtual ~ScreenDataReserved() {}
    virtual void setSystemMemory(IImage* image) = 0;
    virtual void setGPUMemory(IObject* object) = 0;
    virtual void setDiffmap(IDiffmap* diffmap) = 0;
    virtual void init_This() = 0;
    virtual void release_This() = 0;
    virtual void release() = 0;
};

class ScreenGrabberReserved {
public:
    virtual ~ScreenGrabberReserved() {}
    virtual void init_This() = 0;
    virtual void release_This() = 0;
    virtual void release() = 0;
};

// One rasterised glyph, handed out by the system module's glyph conversion and released by its
// caller. Sizes in pixels, y upwards; the image (8-bit coverage, widened by the margin on every
// side) is null for an empty glyph such as a space.
class GlyphBitmapInfo : public RefCountedData {
public:
    GlyphBitmapInfo() : m_offset(0.0f, 0.0f), m_advance(0.0f, 0.0f), m_image(nullptr)
    {
        m_size[0] = 0.0f;
        m_size[1] = 0.0f;
    }
    // The record owns its image.
    ~GlyphBitmapInfo() override
    {
        if (m_image != nullptr) m_image->release();
    }

    // Width and height plus twice the margin.
    float m_size[2];
    // Left edge minus the margin, top edge plus the margin, from the pen position.
    Vector2<float> m_offset;
    // Pen advance.
    Vector2<float> m_advance;
    IImage* m_image;

private:
    GlyphBitmapInfo(const GlyphBitmapInfo&) = delete;
    GlyphBitmapInfo& operator=(const GlyphBitmapInfo&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IWindow, "Window")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IScreenData, "ScreenData")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IScreenGrabber, "ScreenGrabber")

#endif
