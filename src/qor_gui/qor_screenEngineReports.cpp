// The screen engine's timer (auto-repeat, editor timer, sub-menus on hover), its window and widget
// resize with the deferred steps, the load event, and the events it only reports to the
// application.
#include "qor_screenEngine.h"

#include "qor_interfaceCast.h"
#include "qor_screenEngineRouting.h"

namespace qor {

using namespace screenRouting;

namespace {

const char* const EVENT_TIMER_SIGNATURE =
    "static void qor::ScreenGuiEngine::eventTimer(qor::IWindow*, int32_t, int32_t, int32_t, int32_t, int32_t)";

// Auto-repeat starts this long after the press and repeats at this period; a sub-menu opens after
// the pointer rested this long. All strict.
const int64_t REPEAT_DELAY = 400000000;
const int64_t REPEAT_PERIOD = 50000000;
const int64_t SUB_MENU_DELAY = 400000000;

// Repeats the press of the widget held under the button.
void autoRepeat(ScreenGuiEngine* engine, IWidget2D<float>* captured, int button)
{
    CollisionEvent* event = engine->m_collisionEvent;
    if (!ScreenGuiEngine::isWidgetAvailable(engine, captured)) return;
    if (event == nullptr || !ScreenGuiEngine::isCollisionEventAvailable(engine, event)) return;
    if (asWidget(event->getParent()) != captured) return;
    if (!captured->isAvailable() && !hasTempEditorMode(captured)) return;
    if (!(engine->now() - engine->m_pressTime > REPEAT_DELAY)) return;
    if (engine->m_repeatTime == 0) engine->m_repeatTime = engine->now();
    if (engine->now() - engine->m_repeatTime > REPEAT_PERIOD) {
        ScreenGuiEngine::widgetEventPress(engine, captured, button);
        engine->m_repeatTime = 0;
    }
}

// The pointer rested on a menu item: open its sub-menu, or close the sub-menu of another item.
void hoverMenuItem(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    IButtonWidget2D<float>* button = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
    if (button == nullptr || button->getBehavior() != ButtonWidget2DBehaviorEnum::NORMAL) return;
    IMenuItem2D<float>* item = asExactly<IMenuItem2D<float> >(linkedItemOf(widget), QOR_MENU_ITEM_2D_CLASS_GUID);
    if (item == nullptr) return;
    ItemViewLookup lookup(widget);
    IMenuBoxWidget2D<float>* box = lookup.viewAsExactly<IMenuBoxWidget2D<float> >(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID);
    if (lookup.container() == nullptr || box == nullptr) return;
    if (box->getWidget2DReserved()->getOpenedPopupMenuItem(0) == item) return;
    if (!(engine->now() - engine->m_hoverTime > SUB_MENU_DELAY)) return;
    if (item->getNodes() != nullptr) {
        openSubMenu(engine, box, item, widget);
        engine->refreshPage();
        return;
    }
    IMenuBoxWidget2D<float>* opened = box->getWidget2DReserved()->getOpenedPopupMenuBox(0);
    box->closeOpenedPopupMenuBoxes();
    if (box->getWidget2DReserved()->getOpenedPopupMenuBox(0) != opened) engine->refreshPage();
}

} // namespace

// ---- timer

void ScreenGuiEngine::eventTimer(IWindow* window, int left, int middle, int right, int x, int y)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    Held<IWidget2D<float> > captured(engine->m_capturedWidget.get(1));
    if ((engine->m_leftButton == 1 || engine->m_middleButton == 1 || engine->m_rightButton == 1) && captured) {
        if (IWidget2D<float>* editor = getEditorModeWidget(captured.get())) {
            if (IElement2D<float>* element = engine->m_editorElement.peek())
                widgetEventEditorTimer(engine, editor, element, left, middle, right, x, y);
            if (engine->m_previousEventTimer != nullptr) engine->m_previousEventTimer(window, left, middle, right, x, y);
            editor->release();
            return;
        }
        autoRepeat(engine, captured.get(), buttonCode(left, middle, right));
    }
    if (IListOfObjects* widgets = engine->m_availableWidgets.get(1)) {
        Held<IListOfObjects> held(widgets);
        for (ListOfObjectsIterator it = widgets->begin(); it != widgets->end(); ++it) {
            if (*it == nullptr) qor_assertFailed(EVENT_TIMER_SIGNATURE, "*it != NULL");
            IWidget2D<float>* widget = asWidget(*it);
            if (widget != nullptr && isWidgetAvailable(engine, widget))
                widgetEventTimer(engine, widget, left, middle, right, x, y);
        }
    }
    if (engine->m_previousEventTimer != nullptr) engine->m_previousEventTimer(window, left, middle, right, x, y);
}

void ScreenGuiEngine::widgetEventTimer(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                       int right, int x, int y)
{
    if (engine == nullptr || widget == nullptr) return;
    if (engine->m_openedMenuOwner.peek() != nullptr && widget == engine->m_hoverWidget.peek())
        hoverMenuItem(engine, widget);
    if (engine->m_eventTimer != nullptr && reachesApplication(widget))
        engine->m_eventTimer(widget, left, middle, right, x, y);
}

// ---- resize

void ScreenGuiEngine::eventResize(IWindow* window)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    IWidget2D<float>* owner = engine->m_openedMenuOwner.peek();
    IWindow* screen = engine->m_screenWindow.peek();
    if (owner != nullptr && screen != nullptr) owner->repositionOpenedPopupMenuBoxes(screen->getClientRect());
    if (engine->m_previousEventResize != nullptr) engine->m_previousEventResize(window);
    engine->refreshPage();
}

void ScreenGuiEngine::widgetEventResize(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (engine == nullptr || widget == nullptr) return;
    if (widget->findClassGUID(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID)) {
        widget->updateUnfoldedAspect();
    } else if (IListViewWidget2D<float>* list =
                   as<IListViewWidget2D<float> >(widget, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID)) {
        if (!widget->findClassGUID(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID)) {
            list->updateScrollBars();
            queuePayload(engine, &ScreenGuiEngine::widgetEventResizeFeedback, new WidgetEventResizeData(engine, widget, 0));
        }
    } else if (widget->findClassGUID(QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID)) {
        widget->updateUnfoldedAspect();
        queuePayload(engine, &ScreenGuiEngine::widgetEventResizeFeedback, new WidgetEventResizeData(engine, widget, 0));
    }
    if (IMenuBoxWidget2D<float>* box =
            asExactly<IMenuBoxWidget2D<float> >(widget, QOR_MENU_BOX_WIDGET_2D_CLASS_GUID)) {
        IWidget2D<float>* owner = box->getMenuBoxWidget2DReserved()->getMenuBoxOwner(0);
        IWindow* screen = engine->m_screenWindow.peek();
        if (owner != nullptr && screen != nullptr) owner->repositionOpenedPopupMenuBoxes(screen->getClientRect());
    }
    if (engine->m_eventResize != nullptr && reachesApplication(widget)) engine->m_eventResize(widget);
    engine->refreshPage();
}

bool_t ScreenGuiEngine::widgetEventResizeFeedback(RefCountedData* data)
{
    WidgetEventResizeData* resize = interfaceCast<WidgetEventResizeData*>(data);
    if (resize == nullptr || resize->m_phase != 0) return 1;
    IWidget2D<float>* widget = resize->m_widget;
    if (IListViewWidget2D<float>* list = as<IListViewWidget2D<float> >(widget, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID)) {
        list->updateScrollBars();
        resize->m_engine->refreshPage();
    } else if (widget->findClassGUID(QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID)) {
        widget->updateUnfoldedAspect();
        resize->m_engine->refreshPage();
    }
    return 1;
}

// ---- load

void ScreenGuiEngine::widgetEventLoad(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (engine == nullptr || widget == nullptr || !reachesApplication(widget)) return;
    queuePayload(engine, &ScreenGuiEngine::widgetEventLoadFeedback, new WidgetEventLoadData(engine, widget, 0));
    engine->refreshPage();
    if (engine->m_eventLoad != nullptr) engine->m_eventLoad(widget);
}

bool_t ScreenGuiEngine::widgetEventLoadFeedback(RefCountedData* data)
{
    WidgetEventLoadData* load = interfaceCast<WidgetEventLoadData*>(data);
    if (load == nullptr || (load->m_phase != 0 && load->m_phase != 1)) return 1;
    load->m_widget->updateUnfoldedAspect();
    load->m_engine->refreshPage();
    return 1;
}

// ---- reports

#define QOR_DEFINE_WIDGET_REPORT(Event) \
    void ScreenGuiEngine::widgetEvent##Event(ScreenGuiEngine* engine, IWidget2D<float>* widget) \
    { \
        if (engine != nullptr && engine->m_event##Event != nullptr && reachesApplication(widget)) \
            engine->m_event##Event(widget); \
    }
QOR_DEFINE_WIDGET_REPORT(Activate)
QOR_DEFINE_WIDGET_REPORT(Deactivate)
QOR_DEFINE_WIDGET_REPORT(GotFocus)
QOR_DEFINE_WIDGET_REPORT(LostFocus)
QOR_DEFINE_WIDGET_REPORT(Unload)
QOR_DEFINE_WIDGET_REPORT(Paint)
QOR_DEFINE_WIDGET_REPORT(ChangeText)
#undef QOR_DEFINE_WIDGET_REPORT

#define QOR_DEFINE_EDITOR_REPORT(Event) \
    void ScreenGuiEngine::widgetEvent##Event(ScreenGuiEngine* engine, IWidget2D<float>* widget, \
                                             IElement2D<float>* element, int left, int middle, int right, int x, \
                                             int y) \
    { \
        if (engine != nullptr && engine->m_event##Event != nullptr && reachesApplication(widget)) \
            engine->m_event##Event(widget, element, left, middle, right, x, y); \
    }
QOR_DEFINE_EDITOR_REPORT(EditorMouseDown)
QOR_DEFINE_EDITOR_REPORT(EditorMouseUp)
QOR_DEFINE_EDITOR_REPORT(EditorTimer)
#undef QOR_DEFINE_EDITOR_REPORT

// The editor hears every move; a part of another widget's skin is passed as nothing.
void ScreenGuiEngine::widgetEventEditorMouseMove(ScreenGuiEngine* engine, IWidget2D<float>* widget,
                                                 IElement2D<float>* element, int left, int middle, int right, int x,
                                                 int y)
{
    if (engine == nullptr || widget == nullptr || engine->m_eventEditorMouseMove == nullptr) return;
    if (widget->isUnfoldedAspect()) engine->m_eventEditorMouseMove(nullptr, nullptr, left, middle, right, x, y);
    else engine->m_eventEditorMouseMove(widget, element, left, middle, right, x, y);
}

} // namespace qor
