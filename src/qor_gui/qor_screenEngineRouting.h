// What the screen engine's routing units share, written once: class tests through the interface
// (a class-GUID test alone does not tell the float instance from the double one), the holder of a
// counted reference the routing took, the look reset, the open-menu exemption, the item-view
// lookup, the widget of a node, the editor-mode widget, the drag arithmetic and the queueing of a
// payload. Private to the gui module.
#ifndef QOR_GUI_SCREEN_ENGINE_ROUTING_H
#define QOR_GUI_SCREEN_ENGINE_ROUTING_H

#include "qor_api_gui.h"
#include "qor_interfaceCast.h"
#include "qor_screenEngine.h"

#include <cstdint>

namespace qor {
namespace screenRouting {

// The object as interface I when it is of the class (or a class derived from it), else null.
template <class I>
I* as(const IObject* object, const guid_t& classGUID)
{
    if (object == nullptr || !object->findClassGUID(classGUID)) return nullptr;
    return interfaceCast<I*>(const_cast<IObject*>(object));
}

// The object as interface I when it is of exactly that class, else null.
template <class I>
I* asExactly(const IObject* object, const guid_t& classGUID)
{
    if (object == nullptr || !(object->getClassGUID() == classGUID)) return nullptr;
    return interfaceCast<I*>(const_cast<IObject*>(object));
}

inline IWidget2D<float>* asWidget(const IObject* object) { return as<IWidget2D<float> >(object, QOR_WIDGET_2D_CLASS_GUID); }

// One counted reference the routing took (a parent, an event parent, a lookup); released when the
// holder goes.
template <class I>
class Held {
public:
    explicit Held(I* object = nullptr) : m_object(object) {}
    ~Held() { reset(nullptr); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    I* get() const { return m_object; }
    I* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset(I* object)
    {
        I* previous = m_object;
        m_object = object;
        if (previous != nullptr) previous->release();
    }

private:
    I* m_object;
};

// The names the engine compares.
namespace names {
inline const String& normal() { static const String s("Normal"); return s; }
inline const String& outOfFocus() { static const String s("OutOfFocus"); return s; }
inline const String& click() { static const String s("Click"); return s; }
inline const String& mouseOn() { static const String s("MouseOn"); return s; }
inline const String& gray() { static const String s("Gray"); return s; }
inline const String& engineKey() { static const String s("ScreenGuiEngine"); return s; }
inline const String& clientViewRect() { static const String s("WidgetClientViewRect"); return s; }
} // namespace names

// The window's engine, or null.
inline ScreenGuiEngine* engineOf(IWindow* window)
{
    return window != nullptr ? static_cast<ScreenGuiEngine*>(window->getEventData(names::engineKey())) : nullptr;
}

// A widget that loses the press or the hover: "OutOfFocus" when out of focus, else "Normal";
// "Normal" when the skin lacks the first.
void resetLook(IWidget2D<float>* widget);

// A menu title (a NORMAL button showing a menu item) whose popup is open keeps its look.
bool_t hasOpenMenuExemption(IWidget2D<float>* widget);

// The view item a widget shows (no reference added), or null.
IViewItem2D<float>* linkedItemOf(IWidget2D<float>* widget);

// The element level of a node, or null.
inline IElement* asElement(const IObject* object) { return as<IElement>(object, QOR_ELEMENT_CLASS_GUID); }

// The signal target of an element: its ancestor at its own signal level (counted), or null.
IElement* signalTargetOf(IElement* element);

// From an item row to the view that owns it: C the row's signal target, a container view
// element; V C's signal target, a multi-aspect element replaced by its direct parent. Both held.
class ItemViewLookup {
public:
    explicit ItemViewLookup(IElement* row);

    IContainerViewElement2D<float>* container() const { return m_containerView; }
    IElement* view() const { return m_view.get(); }
    template <class I>
    I* viewAs(const guid_t& classGUID) const { return as<I>(m_view.get(), classGUID); }
    template <class I>
    I* viewAsExactly(const guid_t& classGUID) const { return asExactly<I>(m_view.get(), classGUID); }

private:
    Held<IElement> m_container;
    IContainerViewElement2D<float>* m_containerView;
    Held<IElement> m_view;
};

// The node itself when it is a widget, else its nearest widget ancestor; a reference for the caller.
IWidget2D<float>* getParentWidget(ITreeNodeListOfObjects* node);

// The widget an editor-mode press belongs to (a reference for the caller), or null.
IWidget2D<float>* getEditorModeWidget(IWidget2D<float>* widget);

// The element an editor-mode event passes on: the hit element when it is the client view rect,
// else that rect among its direct children; only a 2D element whose widget (if any) is not an
// unfolded aspect. Null otherwise.
IElement2D<float>* editorElementOf(IElement* hit);

// The event parent of a widget (counted), or null.
inline IWidget2D<float>* eventParentOf(IWidget2D<float>* widget)
{
    return widget->findParentWidgetByCount(widget->getEventParentCount());
}

// Drag delta in layout units: trunc((pointer - press) / scaling). A scaling that is not a positive
// finite number moves nothing (false).
bool dragDelta(int32_t pointer, int32_t press, double scaling, int32_t& delta);

// The slide button's drag as a percentage of the free track: trunc(d / s) * 100 / room. False when
// the delta cannot be taken or the room is not positive (no scroll).
bool slidePercent(int32_t pointer, int32_t press, double scaling, double room, double& percent);

// Queues a payload on the engine's rendering barrier. When the queue refuses it (no graphics
// engine) the payload is released and false returned: the caller then takes no lock for it.
bool queuePayload(ScreenGuiEngine* engine, RenderingBarrier_FUNC callback, WidgetEventData* payload);

// The application's widget callbacks run only for widgets that are not parts of another widget's
// skin.
inline bool_t reachesApplication(IWidget2D<float>* widget) { return widget != nullptr && !widget->isUnfoldedAspect(); }

// The widget's element is in temporary editor mode.
inline bool_t hasTempEditorMode(IElement* element)
{
    return element != nullptr && element->getElementReserved() != nullptr &&
           element->getElementReserved()->hasTempEditorMode();
}

// The button code of a press or release: 1 left, 2 middle, 3 right, 0 none.
inline int buttonCode(int left, int middle, int right)
{
    return left == 1 ? 1 : middle == 1 ? 2 : right == 1 ? 3 : 0;
}

// The payload of a text box's feedback step and the text box, or null when the payload is of
// another kind or its widget is no text box any more.
template <class Payload>
ITextBoxWidget2D<float>* textBoxStep(RefCountedData* data, Payload*& step)
{
    step = interfaceCast<Payload*>(data);
    return step != nullptr ? as<ITextBoxWidget2D<float> >(step->m_widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID) : nullptr;
}

// Queues a copy of a step with the next phase (it runs after one more layout); when the queue
// refuses it, the widget the chain locked is unlocked.
template <class Payload>
void queueNextPhase(const Payload* step, int32_t phase, RenderingBarrier_FUNC callback)
{
    Payload* next = new Payload(*step);
    next->m_phase = phase;
    IWidget2D<float>* widget = step->m_widget;
    if (!queuePayload(step->m_engine, callback, next)) widget->setLockedOnExternalEvents(0);
}

// Scrolls a text box across so that the cursor at x (relative units) shows with a margin of a fifth
// of the width, at most 100.
void scrollCursorIntoViewAcross(ITextBoxWidget2D<float>* box, float cursorX);

// Sets the mouse cursor (a SystemMouseCursorEnum code).
void setCursor(int cursor);

// Opens the popup of item (sub-items listed) on box, the template taken from the box's owner or,
// without one, from the box.
void openSubMenu(ScreenGuiEngine* engine, IMenuBoxWidget2D<float>* box, IMenuItem2D<float>* item,
                 IWidget2D<float>* anchor);

} // namespace screenRouting
} // namespace qor

#endif
