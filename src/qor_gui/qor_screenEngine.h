// qor::ScreenGuiEngine: the GUI engine bound to one system window. It replaces the window's input
// callbacks with its own handlers, runs the per-frame steps the application calls around rendering
// (beginIteration, drawPage, endIteration, solvePhysics) and routes every mouse, wheel, key, timer
// and resize event to the widget of the page it belongs to. Registered as "ScreenGuiEngine".
//
// The routing is split by event kind over the translation units of the same stem: the mouse
// (qor_screenEngineMouse.cpp), the widget-level click, value and wheel events
// (qor_screenEngineEvents.cpp), the keys (qor_screenEngineKeys.cpp) and the timer, resize and
// simple reports (qor_screenEngineReports.cpp). What several of them share is declared here.
#ifndef QOR_GUI_SCREEN_ENGINE_H
#define QOR_GUI_SCREEN_ENGINE_H

#include "qor_guiClock.h"
#include "qor_guiEngine.h"
#include "qor_threading.h"

#include <cstdint>

namespace qor {

class ScreenGuiEngine;

// The window callbacks the engine replaces, in the order they are saved and installed:
// X(event name, callback type).
#define QOR_SCREEN_ENGINE_WINDOW_HANDLERS(X) \
    X(MouseDown, qor::WindowEvent5_FUNC) \
    X(MouseMove, qor::WindowEvent5_FUNC) \
    X(MouseUp, qor::WindowEvent5_FUNC) \
    X(DblClick, qor::WindowEvent1_FUNC) \
    X(MouseWheel, qor::WindowEvent3_FUNC) \
    X(Timer, qor::WindowEvent5_FUNC) \
    X(KeyDown, qor::WindowEvent2_FUNC) \
    X(KeyUp, qor::WindowEvent2_FUNC) \
    X(Resize, qor::WindowEvent_FUNC)

// The input state all routing shares. Every counted member is released when replaced or cleared.
struct ScreenGuiEngineState {
    ScreenGuiEngineState();
    ~ScreenGuiEngineState();

    CountedReference<IWindow> m_screenWindow;
    bool_t m_lockScreenWindow;
    // The widgets drawn in the last frame that take input, in draw order; rebuilt by endIteration.
    CountedReference<IListOfObjects> m_availableWidgets;
    // The last hit test; owned.
    CollisionEvent* m_collisionEvent;
    int32_t m_leftButton;
    int32_t m_middleButton;
    int32_t m_rightButton;
    int32_t m_pressX;
    int32_t m_pressY;
    // 0 none, 1 move or resize of a form window, 3 / 4 drag of a horizontal / vertical separator.
    int32_t m_dragMode;
    // Mode 1: 1..8 the resize regions, 9 move; modes 3 and 4: the separator index.
    int32_t m_dragIndex;
    CountedReference<IWidget2D<float> > m_capturedWidget;
    CountedReference<IElement2D<float> > m_editorElement;
    CountedReference<IWidget2D<float> > m_hoverWidget;
    CountedReference<IWidget2D<float> > m_dblClickWidget;
    Rect<float> m_pressCanvasRect;
    float m_pressSeparatorPosition;
    int64_t m_pressTime;
    int64_t m_repeatTime;
    int64_t m_hoverTime;
    CountedReference<IWidget2D<float> > m_openedMenuOwner;
    CountedReference<IWidget2D<float> > m_blockingFormWindow;
    // Indexed by the low 8 bits of the key code.
    bool_t m_keyStates[256];
    Vector2<float> m_pointerPosition;
#define QOR_DECLARE_PREVIOUS_WINDOW_HANDLER(Event, Callback) Callback m_previousEvent##Event;
    QOR_SCREEN_ENGINE_WINDOW_HANDLERS(QOR_DECLARE_PREVIOUS_WINDOW_HANDLER)
#undef QOR_DECLARE_PREVIOUS_WINDOW_HANDLER

    // Replaces the last hit test (null allowed), deleting the previous one.
    void replaceCollisionEvent(CollisionEvent* event);

private:
    ScreenGuiEngineState(const ScreenGuiEngineState&) = delete;
    ScreenGuiEngineState& operator=(const ScreenGuiEngineState&) = delete;
};

class ScreenGuiEngineCompanion : public ScreenGuiEngineReserved {
public:
    explicit ScreenGuiEngineCompanion(ScreenGuiEngine* engine);
    void init_This() override {}
    void release_This() override {}
    void release() override;

    ScreenGuiEngine* m_object;
};

class ScreenGuiEngine : public GuiEngine2D, public virtual IScreenGuiEngine, public ScreenGuiEngineState {
public:
    ScreenGuiEngine();
    ~ScreenGuiEngine() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    QOR_ISCREEN_GUI_ENGINE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The GUI's clock, which the caret's stamps and the press and hover times also read.
    static int64_t now() { return qor_gui_getCurrentTime(); }

    // ---- filters shared by the routing
    static bool_t isOutOfFocus(IWidget2D<float>* widget);
    static bool_t isPartOfOpenedMenu(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static bool_t isPartOfBlockingFormWindow(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static bool_t isWidgetAvailable(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static bool_t isCollisionEventAvailable(ScreenGuiEngine* engine, CollisionEvent* event);

    // ---- window handlers
    static void eventMouseDown(IWindow* window, int left, int middle, int right, int x, int y);
    static void eventMouseMove(IWindow* window, int left, int middle, int right, int x, int y);
    static void eventMouseUp(IWindow* window, int left, int middle, int right, int x, int y);
    static void eventDblClick(IWindow* window, int button);
    static void eventMouseWheel(IWindow* window, int delta, int x, int y);
    static void eventTimer(IWindow* window, int left, int middle, int right, int x, int y);
    static void eventKeyDown(IWindow* window, int character, int key);
    static void eventKeyUp(IWindow* window, int character, int key);
    static void eventResize(IWindow* window);

    // ---- widget-level handlers
    static void widgetEventMouseDown(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                     int right, int x, int y);
    static void widgetEventMouseMove(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                     int right, int x, int y);
    static void widgetEventMouseUp(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                   int right, int x, int y);
    static void widgetEventClick(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button);
    static void widgetEventPress(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button);
    static void widgetEventDblClick(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button);
    static void widgetEventChangeValue(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventSelectedItems(ScreenGuiEngine* engine, IWidget2D<float>* widget, IWidget2D<float>* target,
                                         const IListOfObjects* items);
    static void widgetEventExit(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static bool_t widgetEventMouseWheel(ScreenGuiEngine* engine, IWidget2D<float>* widget, int delta, int x, int y);
    static void widgetEventKeyDown(ScreenGuiEngine* engine, IWidget2D<float>* widget, int character, int key);
    static void widgetEventKeyUp(ScreenGuiEngine* engine, IWidget2D<float>* widget, int character, int key);
    static void widgetEventTimer(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle, int right,
                                 int x, int y);
    static void widgetEventResize(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventLoad(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventChangeText(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventActivate(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventDeactivate(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventGotFocus(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventLostFocus(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventUnload(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventPaint(ScreenGuiEngine* engine, IWidget2D<float>* widget);
    static void widgetEventEditorMouseDown(ScreenGuiEngine* engine, IWidget2D<float>* widget,
                                           IElement2D<float>* element, int left, int middle, int right, int x, int y);
    static void widgetEventEditorMouseMove(ScreenGuiEngine* engine, IWidget2D<float>* widget,
                                           IElement2D<float>* element, int left, int middle, int right, int x, int y);
    static void widgetEventEditorMouseUp(ScreenGuiEngine* engine, IWidget2D<float>* widget,
                                         IElement2D<float>* element, int left, int middle, int right, int x, int y);
    static void widgetEventEditorTimer(ScreenGuiEngine* engine, IWidget2D<float>* widget, IElement2D<float>* element,
                                       int left, int middle, int right, int x, int y);

    // ---- rendering-barrier callbacks
    static bool_t widgetEventMouseDownFeedback(RefCountedData* data);
    static bool_t widgetEventMouseMoveFeedback(RefCountedData* data);
    static bool_t widgetEventKeyDownFeedback(RefCountedData* data);
    static bool_t widgetEventLoadFeedback(RefCountedData* data);
    static bool_t widgetEventResizeFeedback(RefCountedData* data);

    // Calls the page-refresh callback when one is set.
    void refreshPage() const;

    ScreenGuiEngineCompanion* m_screenGuiEngineReserved;

private:
    ScreenGuiEngine(const ScreenGuiEngine&) = delete;
    ScreenGuiEngine& operator=(const ScreenGuiEngine&) = delete;

    // Removes the engine's event data from the bound window and gives back the callbacks it saved
    // wherever the window still holds the engine's handler.
    void detachFromScreenWindow();
};

} // namespace qor

// ---- the widget-event payloads of the rendering barriers

// What every payload starts with: the engine that queued it and the widget concerned, each held with
// one counted reference (released with the payload), so that neither goes before the barrier runs.
class WidgetEventData : public qor::RefCountedData {
public:
    WidgetEventData(qor::ScreenGuiEngine* engine, qor::IWidget2D<float>* widget, int32_t phase);
    // A copy holds references of its own (the next phase of a chain).
    WidgetEventData(const WidgetEventData& other);
    ~WidgetEventData() override;

    qor::ScreenGuiEngine* m_engine;
    qor::IWidget2D<float>* m_widget;
    int32_t m_phase;

private:
    WidgetEventData& operator=(const WidgetEventData&) = delete;
};

// A press or a move: the buttons and the pointer position.
class WidgetEventPointerData : public WidgetEventData {
public:
    WidgetEventPointerData(qor::ScreenGuiEngine* engine, qor::IWidget2D<float>* widget, int32_t left, int32_t middle,
                           int32_t right, int32_t x, int32_t y, int32_t phase)
        : WidgetEventData(engine, widget, phase), m_leftButton(left), m_middleButton(middle), m_rightButton(right),
          m_x(x), m_y(y)
    {
    }

    int32_t m_leftButton;
    int32_t m_middleButton;
    int32_t m_rightButton;
    int32_t m_x;
    int32_t m_y;
};

class WidgetEventMouseDownData : public WidgetEventPointerData {
public:
    using WidgetEventPointerData::WidgetEventPointerData;
};

class WidgetEventMouseMoveData : public WidgetEventPointerData {
public:
    using WidgetEventPointerData::WidgetEventPointerData;
};

class WidgetEventKeyDownData : public WidgetEventData {
public:
    WidgetEventKeyDownData(qor::ScreenGuiEngine* engine, qor::IWidget2D<float>* widget, int32_t character,
                           int32_t key, bool_t extendSelection, bool_t keepSelection, int32_t phase)
        : WidgetEventData(engine, widget, phase), m_character(character), m_key(key),
          m_extendSelection(extendSelection), m_keepSelection(keepSelection)
    {
    }

    int32_t m_character;
    int32_t m_key;
    bool_t m_extendSelection;
    bool_t m_keepSelection;
};

class WidgetEventLoadData : public WidgetEventData {
public:
    using WidgetEventData::WidgetEventData;
};

class WidgetEventResizeData : public WidgetEventData {
public:
    using WidgetEventData::WidgetEventData;
};

#endif
