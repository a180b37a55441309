/*
 * Ties a window to the 2D engines that run the current gui page. Setting the window claims it for
 * this engine and swaps in the engine's event handlers, and detaching puts the earlier ones back.
 * A frame goes through beginIteration, drawPage and endIteration, which gathers the page's usable
 * widgets into a shared list. solvePhysics walks that list to deliver resizes, blink carets and
 * find a blocking form, then renews the collision under the pointer. The filters near the end use
 * the menu, form and lock state to decide whether a widget may take input.
 */
#include "qor_screenEngine.h"

#include "qor_log.h"
#include "qor_plainElementClass.h"
#include "qor_screenEngineRouting.h"

namespace qor {

using namespace screenRouting;

namespace {

// These label log messages and assertions with the method that raised them. They are spelled by
// hand, so a changed signature needs its string changed too.
const char* const COMPANION_SIGNATURE = "qor::ScreenGuiEngineReserved::ScreenGuiEngineReserved(qor::ScreenGuiEngine*)";
const char* const SET_SCREEN_WINDOW_SIGNATURE = "virtual bool_t qor::ScreenGuiEngine::setScreenWindow(qor::IWindow*)";
const char* const BEGIN_ITERATION_SIGNATURE = "virtual bool_t qor::ScreenGuiEngine::beginIteration()";
const char* const DRAW_PAGE_SIGNATURE = "virtual bool_t qor::ScreenGuiEngine::drawPage()";
const char* const END_ITERATION_SIGNATURE = "virtual void qor::ScreenGuiEngine::endIteration()";
const char* const SOLVE_PHYSICS_SIGNATURE = "virtual bool_t qor::ScreenGuiEngine::solvePhysics(uint64_t, uint64_t)";

// A frame step runs only on a configured engine with a page.
bool_t readyForFrame(const ScreenGuiEngine* engine, const char* signature)
{
    // The frame steps use the engines and the page without null tests of their own, so each calls
    // this first.
    if (!engine->isConfigured()) {
        qor_printWarning(signature, "Gui engine 2D is not properly configured for this operation");
        return 0;
    }
    if (engine->getCurrentPage(0) == nullptr) {
        qor_printWarning(signature, "Current gui page is NULL. Cannot do anything.");
        return 0;
    }
    return 1;
}

const int64_t NANOSECONDS_PER_MILLISECOND = 1000000;

} // namespace

// ---- state and companion

ScreenGuiEngineState::ScreenGuiEngineState()
    : m_lockScreenWindow(0), m_collisionEvent(nullptr), m_leftButton(0), m_middleButton(0), m_rightButton(0),
      m_pressX(0), m_pressY(0), m_dragMode(0), m_dragIndex(0), m_pressCanvasRect(0, 0, 0, 0),
      m_pressSeparatorPosition(0), m_pressTime(0), m_repeatTime(0), m_hoverTime(0), m_keyStates(),
      m_pointerPosition(0, 0)
#define QOR_INIT_PREVIOUS_WINDOW_HANDLER(Event, Callback) , m_previousEvent##Event(nullptr)
          QOR_SCREEN_ENGINE_WINDOW_HANDLERS(QOR_INIT_PREVIOUS_WINDOW_HANDLER)
#undef QOR_INIT_PREVIOUS_WINDOW_HANDLER
{
}

// The last collision event is still held here, and replacing it with null releases it.
ScreenGuiEngineState::~ScreenGuiEngineState() { replaceCollisionEvent(nullptr); }

// Takes over the caller's reference without adding one. The new event is stored before the old one
// is released, so the member does not point at a released event in between. Passing the event
// already held releases nothing, as it stays in use.
void ScreenGuiEngineState::replaceCollisionEvent(CollisionEvent* event)
{
    CollisionEvent* previous = m_collisionEvent;
    m_collisionEvent = event;
    if (previous != nullptr && previous != event) previous->release();
}

ScreenGuiEngineCompanion::ScreenGuiEngineCompanion(ScreenGuiEngine* engine) : m_object(engine)
{
    if (m_object == nullptr) qor_assertFailed(COMPANION_SIGNATURE, "m_object != NULL");
}

// Plain deletion, not reference counting: the engine creates one companion and gives it up in its
// destructor.
void ScreenGuiEngineCompanion::release() { delete this; }

// ---- construction and identity

ScreenGuiEngine::ScreenGuiEngine() : m_screenGuiEngineReserved(nullptr)
{
    // The engine is still under construction here, so the companion's constructor may store the
    // pointer but should not call through it.
    m_screenGuiEngineReserved = new ScreenGuiEngineCompanion(this);
}

// The window must not reach a destroyed engine: the engine leaves it as it found it.
ScreenGuiEngine::~ScreenGuiEngine()
{
    detachFromScreenWindow();
    m_screenGuiEngineReserved->release();
}

const String& ScreenGuiEngine::getClassName() const { return qor_getNameAssociatedToType<IScreenGuiEngine>(nullptr); }

unsigned int ScreenGuiEngine::getClassVersion() const { return 100; }

const guid_t& ScreenGuiEngine::getClassGUID() const { return QOR_SCREEN_GUI_ENGINE_CLASS_GUID; }

bool_t ScreenGuiEngine::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_SCREEN_GUI_ENGINE_CLASS_GUID ? 1 : GuiEngine2D::findClassGUID(classGUID);
}

IObject* ScreenGuiEngine::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    // The cast drops const because a const query hands out a mutable object. Other identifiers are
    // resolved by the base engine.
    if (classGUID == QOR_SCREEN_GUI_ENGINE_CLASS_GUID) return const_cast<ScreenGuiEngine*>(this);
    return GuiEngine2D::findInterfaceObjectByClassGUID(classGUID);
}

ScreenGuiEngineReserved* ScreenGuiEngine::getScreenGuiEngineReserved() const { return m_screenGuiEngineReserved; }

bool_t ScreenGuiEngine::hasLockScreenWindow() const { return m_lockScreenWindow; }

void ScreenGuiEngine::setLockScreenWindow(bool_t lock) { m_lockScreenWindow = lock; }

void ScreenGuiEngine::refreshPage() const
{
    // Nothing is drawn here. The request goes to the callback, and without one it is dropped.
    if (m_eventRefreshGuiPage != nullptr) m_eventRefreshGuiPage();
}

// ---- the window

bool_t ScreenGuiEngine::setScreenWindow(IWindow* window)
{
    if (window == nullptr) {
        qor_printWarning(SET_SCREEN_WINDOW_SIGNATURE, "Cannot pass a NULL screen window");
        return 0;
    }
    // The claim comes before detaching, so a refused window leaves the engine attached to the one
    // it had.
    if (!window->setEventData(names::engineKey(), static_cast<void*>(this))) {
        qor_printWarning(SET_SCREEN_WINDOW_SIGNATURE,
                         "Another screen gui engine has been already associated to window:" QOR_ADDRESS_FORMAT,
                         qor_logAddress(window));
        return 0;
    }
    // Must run before the handlers are saved, because detaching resets every saved handler to
    // null.
    detachFromScreenWindow();
    m_screenWindow.set(window);
// Saving has to precede installing, or the engine's own callbacks would be recorded as the
// previous ones. The handler list macro expands the same events for saving, installing and
// restoring, so an event added there is covered by all three.
#define QOR_SAVE_WINDOW_HANDLER(Event, Callback) m_previousEvent##Event = window->getEvent##Event();
    QOR_SCREEN_ENGINE_WINDOW_HANDLERS(QOR_SAVE_WINDOW_HANDLER)
#undef QOR_SAVE_WINDOW_HANDLER
#define QOR_INSTALL_WINDOW_HANDLER(Event, Callback) window->setEvent##Event(&ScreenGuiEngine::event##Event);
    QOR_SCREEN_ENGINE_WINDOW_HANDLERS(QOR_INSTALL_WINDOW_HANDLER)
#undef QOR_INSTALL_WINDOW_HANDLER
    return 1;
}

void ScreenGuiEngine::detachFromScreenWindow()
{
    // With no window this does nothing, so the destructor and setScreenWindow can call it
    // unconditionally.
    IWindow* window = m_screenWindow.peek();
    if (window == nullptr) return;
    // The claim is cleared only while it still names this engine, leaving another owner's entry
    // alone.
    if (window->getEventData(names::engineKey()) == static_cast<void*>(this))
        window->setEventData(names::engineKey(), nullptr);
// A handler is put back only if the engine's callback is still installed. One that other code set
// later stays in place, and the saved pointer is forgotten either way.
#define QOR_RESTORE_WINDOW_HANDLER(Event, Callback) \
    if (window->getEvent##Event() == &ScreenGuiEngine::event##Event) window->setEvent##Event(m_previousEvent##Event); \
    m_previousEvent##Event = nullptr;
    QOR_SCREEN_ENGINE_WINDOW_HANDLERS(QOR_RESTORE_WINDOW_HANDLER)
#undef QOR_RESTORE_WINDOW_HANDLER
    m_screenWindow.clear();
}

// ---- frame steps

bool_t ScreenGuiEngine::beginIteration()
{
    if (!readyForFrame(this, BEGIN_ITERATION_SIGNATURE)) return 0;
    IGuiPage2D<float>* page = getCurrentPage(0);
    if (!m_genericEngine2D.peek()->beginIteration()) {
        qor_printWarning(BEGIN_ITERATION_SIGNATURE,
                         "Generic engine 2D is unable to begin iteration for current gui page:" QOR_ADDRESS_FORMAT,
                         qor_logAddress(page));
        return 0;
    }
    if (!m_graphicsEngine2D.peek()->beginIteration()) {
        qor_printWarning(BEGIN_ITERATION_SIGNATURE,
                         "Graphics engine 2D is unable to begin iteration for current gui page:" QOR_ADDRESS_FORMAT,
                         qor_logAddress(page));
        return 0;
    }
    return 1;
}

bool_t ScreenGuiEngine::drawPage()
{
    if (!readyForFrame(this, DRAW_PAGE_SIGNATURE)) return 0;
    if (!m_graphicsEngine2D.peek()->drawScene()) {
        qor_printWarning(DRAW_PAGE_SIGNATURE, "Graphics engine 2D is unable to draw gui page:" QOR_ADDRESS_FORMAT,
                         qor_logAddress(getCurrentPage(0)));
        return 0;
    }
    return 1;
}

void ScreenGuiEngine::endIteration()
{
    if (!readyForFrame(this, END_ITERATION_SIGNATURE)) return;
    IGuiPage2D<float>* page = getCurrentPage(0);
    // A new list is filled on each call, so widgets that have left the page drop out. solvePhysics
    // works from this list until the next one replaces it.
    IListOfObjects* available = qor_createObject<IListOfObjects>();
    m_availableWidgets.adopt(available);
    const VariableTypeEnum type = page->getClassVariableTypeEnum();
    if (static_cast<unsigned int>(type) != 9 && static_cast<unsigned int>(type) != 10) {
        qor_printWarning(END_ITERATION_SIGNATURE,
                         "Current gui page:" QOR_ADDRESS_FORMAT " class variable type:0x%X is not supported",
                         qor_logAddress(page), static_cast<unsigned int>(type));
        m_availableWidgets.clear();
        return;
    }
    const List<UnfoldedSceneElement>& unfolded = page->getSceneReserved()->getUnfoldedScene();
    for (List<UnfoldedSceneElement>::const_iterator it = unfolded.beginConst(); it != unfolded.endConst(); ++it) {
        if (it->m_type != UnfoldedSceneElementTypeEnum::ITERATE) continue;
        // Plain drawn classes are ruled out before the widget lookup. They and other non-widgets
        // both become null and are skipped.
        IWidget2D<float>* widget = isPlainDrawnClass(it->m_element) ? nullptr : asWidget(it->m_element);
        if (widget == nullptr) continue;
        const bool_t editorMode = hasTempEditorMode(widget);
        // In editor mode the look follows availability. If that action cannot be selected, for
        // example gray on an unavailable widget, the normal one is tried instead.
        if (editorMode && !widget->selectAspectAction(widget->isAvailable() ? names::normal() : names::gray()))
            widget->selectAspectAction(names::normal());
        IListViewWidget2D<float>* list = as<IListViewWidget2D<float> >(widget, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID);
        ListViewWidget2DReserved<float>* listCompanion = list != nullptr ? list->getListViewWidget2DReserved() : nullptr;
        // Each flag is consumed in its own statement. Joined in one short-circuit condition, the
        // first could leave the second unconsumed.
        const bool_t itemsChanged = listCompanion != nullptr && listCompanion->consumeListItemsDirtiness();
        const bool_t pagesChanged = widget->getWidget2DReserved()->consumeClientPageDirtiness();
        // One feedback payload and one refresh for each kind of change: items and pages both dirty
        // give 1 + 1 = 2 rounds, neither gives none.
        for (int times = (itemsChanged ? 1 : 0) + (pagesChanged ? 1 : 0); times > 0; --times) {
            queuePayload(this, &ScreenGuiEngine::widgetEventLoadFeedback, new WidgetEventLoadData(this, widget, 1));
            refreshPage();
        }
        // The flag is set after the load event, so handlers run while the widget still counts as
        // not loaded, and later frames skip the event while the flag stays set.
        if (!widget->getWidget2DReserved()->isLoaded()) {
            widgetEventLoad(this, widget);
            widget->getWidget2DReserved()->setLoaded(1);
        }
        // Editor mode admits unavailable widgets too, the same exception that isWidgetAvailable
        // makes.
        if (widget->isAvailable() || editorMode) available->pushBack(widget);
    }
    // The engines end in the reverse of the order in which beginIteration started them.
    m_graphicsEngine2D.peek()->endIteration();
    m_genericEngine2D.peek()->endIteration();
}

namespace {

// The caret shows during the first half of every second after the cursor time.
bool_t caretShows(int64_t now, int64_t cursorTime)
{
    // At 2300 ms after the cursor time the phase is 300 and the caret shows; at 1700 ms it is 700
    // and the caret is hidden.
    int64_t phase = ((now - cursorTime) / NANOSECONDS_PER_MILLISECOND) % 1000;
    // The remainder keeps the sign of the dividend, so a cursor time 300 ms ahead of now gives
    // -300, which becomes 700.
    if (phase < 0) phase += 1000;
    return phase <= 499 ? 1 : 0;
}

// A null entry fails the assertion in either mode. An entry that is not a float widget fails it
// when checkClass is set and is otherwise passed over.
template <class Visit>
void forEachAvailableWidget(IListOfObjects* widgets, const char* signature, bool checkClass, Visit&& visit)
{
    for (ListOfObjectsIterator it = widgets->begin(); it != widgets->end(); ++it) {
        if (*it == nullptr) qor_assertFailed(signature, "*it != NULL");
        IWidget2D<float>* widget = asWidget(*it);
        if (widget == nullptr && checkClass)
            qor_assertFailed(signature, "(*it)->findClassGUID(IWidget2D<float>::getClassGUIDStatic()) != NULL");
        if (widget != nullptr) visit(widget);
    }
}

} // namespace

bool_t ScreenGuiEngine::solvePhysics(uint64_t, uint64_t)
{
    if (!readyForFrame(this, SOLVE_PHYSICS_SIGNATURE)) return 0;
    // Before a list exists the widget passes are skipped, but the collision below is still
    // computed.
    if (IListOfObjects* widgets = m_availableWidgets.peek()) {
        forEachAvailableWidget(widgets, SOLVE_PHYSICS_SIGNATURE, true, [this](IWidget2D<float>* widget) {
            if (widget->consumePendingResizeSignal()) widgetEventResize(this, widget);
            ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID);
            if (box == nullptr) return;
            TextBoxWidget2DReserved<float>* caret = box->getTextBoxWidget2DReserved();
            const bool_t outOfFocus = widget->isOutOfFocus();
            // A focused box blinks if editable and hides its caret if not. A box out of focus has
            // its caret hidden once, and a focused box in editor mode is left as it is. Refreshing
            // on a change alone avoids a redraw request on every call.
            if (!outOfFocus && !hasTempEditorMode(widget)) {
                const bool_t shows = box->isEditable() && caretShows(now(), caret->getCursorTime());
                if (shows != caret->getDrawCursor()) {
                    caret->setDrawCursor(shows);
                    refreshPage();
                }
            } else if (outOfFocus && caret->getDrawCursor()) {
                caret->setDrawCursor(0);
                refreshPage();
            }
        });
        // The visitor cannot stop the walk, so it returns early once a form is found, and the
        // first blocking form in list order wins.
        IWidget2D<float>* blocking = nullptr;
        forEachAvailableWidget(widgets, SOLVE_PHYSICS_SIGNATURE, true, [&blocking](IWidget2D<float>* widget) {
            if (blocking != nullptr) return;
            IFormWindowWidget2D<float>* form =
                as<IFormWindowWidget2D<float> >(widget, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID);
            if (form != nullptr && form->isBlockingGuiPage()) blocking = widget;
        });
        // Stored even when null, so a form that no longer blocks stops filtering input after this
        // pass.
        m_blockingFormWindow.set(blocking);
    }
    // Tested on every call, even with a still pointer, because widgets can move beneath it. The
    // state takes over the returned event and releases the previous one.
    replaceCollisionEvent(m_physicsEngine2D.peek()->collisionBetweenOnePointAndSceneFloat(m_pointerPosition));
    return 1;
}

// ---- filters

bool_t ScreenGuiEngine::isOutOfFocus(IWidget2D<float>* widget)
{
    // Editor mode overrides the widget's own focus state here, while the caret code in
    // solvePhysics asks the widget directly.
    if (hasTempEditorMode(widget)) return 0;
    return widget->isOutOfFocus();
}

bool_t ScreenGuiEngine::isPartOfOpenedMenu(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (widget == nullptr) return 0;
    // Follows the chain from the menu owner to its opened box, then to the box opened from that
    // one, and so on. A widget inside a second nested box is matched on the third step. Without an
    // opened menu the loop does not run and the answer is 0.
    IWidget2D<float>* member = engine->m_openedMenuOwner.peek();
    while (member != nullptr) {
        if (widget->findParentWidget(member)) return 1;
        member = member->getWidget2DReserved()->getOpenedPopupMenuBox(0);
    }
    return 0;
}

bool_t ScreenGuiEngine::isPartOfBlockingFormWindow(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    IWidget2D<float>* form = engine->m_blockingFormWindow.peek();
    if (widget == nullptr || form == nullptr) return 0;
    // The form itself counts as well as what it contains, so it can still take input while it
    // blocks the page.
    return widget == form || widget->findParentWidget(form);
}

// The order sets the priority. The lock refuses every widget, then availability is checked, then
// an opened menu decides alone, even over a blocking form. With both present, a widget in the form
// but outside the menu chain gets 0, and one in the chain but outside the form gets 1.
bool_t ScreenGuiEngine::isWidgetAvailable(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (widget == nullptr || engine->m_lockScreenWindow) return 0;
    if (!widget->isAvailable() && !hasTempEditorMode(widget)) return 0;
    if (engine->m_openedMenuOwner.peek() != nullptr) return isPartOfOpenedMenu(engine, widget);
    if (engine->m_blockingFormWindow.peek() != nullptr) return isPartOfBlockingFormWindow(engine, widget);
    return 1;
}

bool_t ScreenGuiEngine::isCollisionEventAvailable(ScreenGuiEngine* engine, CollisionEvent* event)
{
    if (event == nullptr) return 0;
    IElement* parent = event->getParent();
    if (parent != nullptr && parent->findClassGUID(QOR_WIDGET_2D_CLASS_GUID)) {
        // A widget of the other scalar instance takes no input from a float engine.
        IWidget2D<float>* widget = asWidget(parent);
        return widget != nullptr ? isWidgetAvailable(engine, widget) : 0;
    }
    // A collision with no parent, or with a parent that is not a widget, passes without the widget
    // filters.
    return 1;
}

} // namespace qor

// ---- payloads

WidgetEventData::WidgetEventData(qor::ScreenGuiEngine* engine, qor::IWidget2D<float>* widget, int32_t phase)
    : m_engine(engine), m_widget(widget), m_phase(phase)
{
    // The payload holds its own references, so the engine and the widget stay alive until it is
    // destroyed. Either may be null.
    if (m_engine != nullptr) m_engine->addRef();
    if (m_widget != nullptr) m_widget->addRef();
}

// The copy starts with a fresh base, so it does not inherit the other payload's reference count.
// It takes its own references because its destructor will release them.
WidgetEventData::WidgetEventData(const WidgetEventData& other)
    : qor::RefCountedData(), m_engine(other.m_engine), m_widget(other.m_widget), m_phase(other.m_phase)
{
    if (m_engine != nullptr) m_engine->addRef();
    if (m_widget != nullptr) m_widget->addRef();
}

WidgetEventData::~WidgetEventData()
{
    // The widget goes first, while the payload still holds the engine.
    if (m_widget != nullptr) m_widget->release();
    if (m_engine != nullptr) m_engine->release();
}
