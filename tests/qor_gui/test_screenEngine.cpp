/*
 * Checks the per-window half of qor::ScreenGuiEngine: binding to a window, the frame steps, and
 * the rules that decide which widgets may take input. The fixture supplies an engine joined to
 * fake generic, graphics and physics engines and a page, whose result fields and counters the
 * tests set and read. Callbacks and fake widgets append text to the shared CallbackLog, so call
 * order is checked by comparing whole lists of lines, and the log is cleared wherever a later step
 * must be judged alone. Widgets reach the engine by being drawn into the scene; endIteration then
 * builds the list of available widgets that solvePhysics works on, so tests run them in that
 * order.
 */
#include "screen_engine_fakes.h"

#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace screenEngineTests {

using guiTest::CallbackLog;
using guiTest::EventWindow;
using guiTest::RecordingWidget;

namespace {

// Formats an address the way the engine's error messages print it. Call sites cast to the
// interface type the engine works with first, because a base class pointer can differ from the
// pointer to the whole object.
std::string pointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(pointer));
    return text;
}

// The window callbacks installed before the engine, each logging its kind and arguments.
#define QOR_TEST_PREVIOUS_HANDLER(Event, Callback) \
    void previous##Event##Handler(qor::IWindow*, int a, int b, int c, int d, int e) \
    { \
        CallbackLog::add(std::string("previous " #Event " ") + std::to_string(a) + std::to_string(b) + \
                         std::to_string(c) + std::to_string(d) + std::to_string(e)); \
    }
// The five numbers are logged without separators, so the arguments 0, 0, 0, 1, 2 read as "00012".
// The values raised below are single digits to keep that readable.
QOR_TEST_PREVIOUS_HANDLER(MouseDown, )
QOR_TEST_PREVIOUS_HANDLER(MouseMove, )
QOR_TEST_PREVIOUS_HANDLER(MouseUp, )
QOR_TEST_PREVIOUS_HANDLER(Timer, )
#undef QOR_TEST_PREVIOUS_HANDLER
void previousDblClickHandler(qor::IWindow*, int button) { CallbackLog::add("previous DblClick " + std::to_string(button)); }
void previousMouseWheelHandler(qor::IWindow*, int a, int b, int c)
{
    CallbackLog::add("previous MouseWheel " + std::to_string(a) + std::to_string(b) + std::to_string(c));
}
void previousKeyDownHandler(qor::IWindow*, int a, int b)
{
    CallbackLog::add("previous KeyDown " + std::to_string(a) + std::to_string(b));
}
void previousKeyUpHandler(qor::IWindow*, int a, int b)
{
    CallbackLog::add("previous KeyUp " + std::to_string(a) + std::to_string(b));
}
void previousResizeHandler(qor::IWindow*) { CallbackLog::add("previous Resize"); }
// Logs nothing and is not raised by raiseEveryEvent. Its address alone is compared after binding,
// to show that the engine leaves the paint callback in place.
void paintHandler(qor::IWindow*) {}

// Must run before setScreenWindow, since the engine can chain and later restore just what it finds
// installed at that moment.
void installPreviousHandlers(EventWindow* window)
{
    window->setEventMouseDown(&previousMouseDownHandler);
    window->setEventMouseMove(&previousMouseMoveHandler);
    window->setEventMouseUp(&previousMouseUpHandler);
    window->setEventDblClick(&previousDblClickHandler);
    window->setEventMouseWheel(&previousMouseWheelHandler);
    window->setEventTimer(&previousTimerHandler);
    window->setEventKeyDown(&previousKeyDownHandler);
    window->setEventKeyUp(&previousKeyUpHandler);
    window->setEventResize(&previousResizeHandler);
    window->setEventPaint(&paintHandler);
}

// Runs every window handler once, as the window would.
void raiseEveryEvent(EventWindow* window)
{
    // Calls go through the window's own function pointers, so whatever is installed at that moment
    // runs. Each mouse event carries different coordinates, which makes a swapped handler or a
    // lost argument visible in the log.
    window->m_eventMouseDown(window, 0, 0, 0, 1, 2);
    window->m_eventMouseMove(window, 0, 0, 0, 3, 4);
    window->m_eventMouseUp(window, 1, 0, 0, 5, 6);
    window->m_eventDblClick(window, 2);
    window->m_eventMouseWheel(window, 1, 7, 8);
    window->m_eventTimer(window, 0, 0, 0, 1, 1);
    window->m_eventKeyDown(window, 65, 65);
    window->m_eventKeyUp(window, 65, 65);
    window->m_eventResize(window);
}

// Adds nothing to the shared fixture; it gives the tests below their own suite name.
class ScreenEngine : public guiTest::ScreenEngineFixture {};

// A float page that reports another variable type.
class ForeignTypePage : public qor::GuiPage2D<float> {
public:
    // The value disagrees with the float template argument on purpose. It comes back as 0x3 in the
    // message endIteration logs for an unsupported page.
    qor::VariableTypeEnum getClassVariableTypeEnum() const override { return static_cast<qor::VariableTypeEnum>(3); }
};

void loaded(qor::IWidget2D<float>* widget) { CallbackLog::add("Load " + CallbackLog::nameOf(widget)); }

} // namespace

// The engine must be found under its own class GUID and under that of the 2D gui engine it derives
// from.
TEST_F(ScreenEngine, IdentityAndRegistration)
{
    EXPECT_STREQ("ScreenGuiEngine", m_engine->getClassName().m_data);
    EXPECT_EQ(100u, m_engine->getClassVersion());
    EXPECT_TRUE(m_engine->findClassGUID(QOR_SCREEN_GUI_ENGINE_CLASS_GUID));
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GUI_ENGINE_2D_CLASS_GUID));
    // The engine is converted to IObject first, so that both sides are the same base pointer.
    EXPECT_EQ(static_cast<qor::IObject*>(m_engine), m_engine->findInterfaceObjectByClassGUID(QOR_SCREEN_GUI_ENGINE_CLASS_GUID));
    EXPECT_NE(nullptr, m_engine->getScreenGuiEngineReserved());
    m_engine->setLockScreenWindow(1);
    EXPECT_TRUE(m_engine->hasLockScreenWindow());
}

// Follows one window through its whole binding life: bound, refused to a second engine, handed
// back when the first engine is destroyed, bound again, and finally dropped in favour of another
// window.
TEST_F(ScreenEngine, BindingChainsThePreviousCallbacksAndUnbindingRestoresThem)
{
    EventWindow* window = new EventWindow();
    installPreviousHandlers(window);
    // Created here and not taken from the fixture, because the test has to decide when this engine
    // is destroyed.
    qor::ScreenGuiEngine* engine = new qor::ScreenGuiEngine();
    ASSERT_TRUE(engine->setScreenWindow(window));
    // The static handlers receive just the window, so the engine is stored on the window under
    // this name. The same entry is what marks the window as taken when another engine tries to
    // bind.
    EXPECT_EQ(static_cast<void*>(engine), window->getEventData("ScreenGuiEngine"));
    EXPECT_EQ(&paintHandler, window->m_eventPaint);
    EXPECT_EQ(&qor::ScreenGuiEngine::eventMouseDown, window->m_eventMouseDown);

    // Every handler does its work and then calls the callback it replaced, with its arguments.
    raiseEveryEvent(window);
    EXPECT_EQ((std::vector<std::string>{"previous MouseDown 00012", "previous MouseMove 00034",
                                        "previous MouseUp 10056", "previous DblClick 2", "previous MouseWheel 178",
                                        "previous Timer 00011", "previous KeyDown 6565", "previous KeyUp 6565",
                                        "previous Resize"}),
              CallbackLog::lines());

    // A second engine is refused and changes nothing.
    qor::ScreenGuiEngine* other = new qor::ScreenGuiEngine();
    // The message carries the address of the IWindow base, hence the cast before formatting. The
    // refused engine must not overwrite the entry of the first one, which the check after this
    // confirms.
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::setScreenWindow(qor::IWindow*): Another screen gui engine has "
              "been already associated to window:" + pointerText(static_cast<qor::IWindow*>(window)) + "\n",
              objectTest::logOf([&] { EXPECT_FALSE(other->setScreenWindow(window)); }));
    EXPECT_EQ(static_cast<void*>(engine), window->getEventData("ScreenGuiEngine"));
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::setScreenWindow(qor::IWindow*): Cannot pass a NULL screen window\n",
              objectTest::logOf([&] { EXPECT_FALSE(other->setScreenWindow(nullptr)); }));

    // A destroyed engine leaves the window as it found it, so the other engine may bind.
    const unsigned int count = window->getRefCount();
    // Drops the only reference the test holds, which destroys the engine and makes it unbind.
    engine->release();
    // The engine held one reference on the window while bound and gives exactly that one back.
    EXPECT_EQ(count - 1, window->getRefCount());
    EXPECT_EQ(nullptr, window->getEventData("ScreenGuiEngine"));
    EXPECT_EQ(&previousMouseDownHandler, window->m_eventMouseDown);
    EXPECT_EQ(&previousResizeHandler, window->m_eventResize);
    EXPECT_TRUE(other->setScreenWindow(window));

    // Binding another window hands the first one back too.
    EventWindow* second = new EventWindow();
    // No explicit unbinding is needed: setScreenWindow releases the old window before it takes the
    // new one, or the first window would keep calling an engine that no longer serves it.
    EXPECT_TRUE(other->setScreenWindow(second));
    EXPECT_EQ(nullptr, window->getEventData("ScreenGuiEngine"));
    EXPECT_EQ(&previousKeyUpHandler, window->m_eventKeyUp);
    // The engine goes first, while both windows are still alive, because it restores the callbacks
    // of the window it is bound to on destruction.
    other->release();
    window->release();
    second->release();
}

TEST_F(ScreenEngine, HandlersOfAWindowWithoutEngineDoNothing)
{
    EventWindow* window = new EventWindow();
    installPreviousHandlers(window);
    // The engine's handlers are written straight into the fields, without setScreenWindow, so the
    // window has no engine entry. This overwrites the logging handlers installed just before.
    window->m_eventMouseDown = &qor::ScreenGuiEngine::eventMouseDown;
    window->m_eventMouseMove = &qor::ScreenGuiEngine::eventMouseMove;
    window->m_eventMouseUp = &qor::ScreenGuiEngine::eventMouseUp;
    window->m_eventDblClick = &qor::ScreenGuiEngine::eventDblClick;
    window->m_eventMouseWheel = &qor::ScreenGuiEngine::eventMouseWheel;
    window->m_eventTimer = &qor::ScreenGuiEngine::eventTimer;
    window->m_eventKeyDown = &qor::ScreenGuiEngine::eventKeyDown;
    window->m_eventKeyUp = &qor::ScreenGuiEngine::eventKeyUp;
    window->m_eventResize = &qor::ScreenGuiEngine::eventResize;
    raiseEveryEvent(window);
    // Without an engine there is also no record of the replaced callbacks, so nothing at all may
    // be logged, not even a "previous" line.
    EXPECT_TRUE(CallbackLog::lines().empty());
    window->release();
}

// Walks through the refusals in the order the engine checks them: missing engines first, then a
// missing page, then a sub-engine that reports failure.
TEST_F(ScreenEngine, FrameStepsRefuseWithoutEnginesOrPage)
{
    qor::ScreenGuiEngine* bare = new qor::ScreenGuiEngine();
    const std::string notConfigured = "Gui engine 2D is not properly configured for this operation\n";
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::beginIteration(): " + notConfigured,
              objectTest::logOf([&] { EXPECT_FALSE(bare->beginIteration()); }));
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::drawPage(): " + notConfigured,
              objectTest::logOf([&] { EXPECT_FALSE(bare->drawPage()); }));
    EXPECT_EQ("virtual void qor::ScreenGuiEngine::endIteration(): " + notConfigured,
              objectTest::logOf([&] { bare->endIteration(); }));
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::solvePhysics(uint64_t, uint64_t): " + notConfigured,
              objectTest::logOf([&] { EXPECT_FALSE(bare->solvePhysics(1, 2)); }));
    // With all three engines set the configuration check passes, so the missing page becomes the
    // reported reason.
    bare->setGenericEngine2D(m_generic);
    bare->setGraphicsEngine2D(m_graphics);
    bare->setPhysicsEngine2D(m_physics);
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::solvePhysics(uint64_t, uint64_t): Current gui page is NULL. "
              "Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(bare->solvePhysics(1, 2)); }));
    bare->release();

    const std::string page = pointerText(static_cast<qor::IGuiPage2D<float>*>(m_page));
    // The fake's result is forced to failure, and the engine has to pass it on as its own false
    // result plus a message naming the page.
    m_generic->m_beginResult = 0;
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::beginIteration(): Generic engine 2D is unable to begin "
              "iteration for current gui page:" + page + "\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->beginIteration()); }));
    // The generic engine must succeed again, otherwise its failure would be reported before the
    // graphics engine's.
    m_generic->m_beginResult = 1;
    m_graphics->m_beginResult = 0;
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::beginIteration(): Graphics engine 2D is unable to begin "
              "iteration for current gui page:" + page + "\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->beginIteration()); }));
    // The graphics begin result is still 0 here, yet drawPage reports just its own failure.
    m_graphics->m_drawResult = 0;
    EXPECT_EQ("virtual bool_t qor::ScreenGuiEngine::drawPage(): Graphics engine 2D is unable to draw gui page:" +
                  page + "\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawPage()); }));
}

// Covers the end of a frame: listing available widgets, raising Load once per widget, and queuing
// graphics barriers whose payloads keep their widgets alive.
TEST_F(ScreenEngine, EndIterationListsTheAvailableWidgetsAndLoadsEachOnce)
{
    RecordingWidget* shown = make<RecordingWidget>("shown");
    RecordingWidget* disabled = make<RecordingWidget>("disabled");
    disabled->setEnabled(0);
    RecordingWidget* skinPart = make<RecordingWidget>("skinPart");
    skinPart->setAsUnfoldedAspect(1);
    for (RecordingWidget* widget : {shown, disabled, skinPart}) {
        // Clears the changed mark left by creation, so the first endIteration shows loading alone.
        // The last part of the test sets the mark again by adding a child.
        widget->getWidget2DReserved()->consumeClientPageDirtiness();
        draw(widget);
    }
    m_engine->setEventLoad(&loaded);
    m_engine->endIteration();
    // A part of another widget's skin is loaded silently.
    EXPECT_EQ((std::vector<std::string>{"Refresh", "Load shown", "Refresh", "Load disabled"}), CallbackLog::lines());
    // Three widgets were drawn, but two barriers are queued and two widgets listed. Being disabled
    // does not stop a widget from getting its Load callback.
    EXPECT_EQ(2u, m_graphics->m_barriers.size());
    ASSERT_NE(nullptr, m_engine->m_availableWidgets.peek());
    EXPECT_EQ(2u, m_engine->m_availableWidgets.peek()->getSize());
    EXPECT_EQ(1, m_graphics->m_ends);
    EXPECT_EQ(1, m_generic->m_ends);

    // The load payloads hold their widgets until the layer closes.
    const unsigned int held = shown->getRefCount();
    // Flushing runs both queued barriers and frees their payloads. The reference count is read
    // before it, so the drop shows that a payload had been holding the widget.
    EXPECT_EQ(2u, m_graphics->flush());
    EXPECT_GT(held, shown->getRefCount());
    CallbackLog::lines().clear();
    // The same scene is ended a second time. The widgets are already loaded and unchanged, so
    // neither Load nor Refresh may appear.
    m_engine->endIteration();
    EXPECT_TRUE(CallbackLog::lines().empty());

    // Changed client pages have the widget's aspect updated once the next layer is laid out.
    ASSERT_TRUE(shown->pushBackToClientPage(make<RecordingWidget>("child")));
    m_engine->endIteration();
    // A Refresh without a Load: the new child changes the widget's page but does not make the
    // widget load again.
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, CallbackLog::lines());
    ASSERT_EQ(1u, m_graphics->m_barriers.size());
    // The flush removed the two earlier barriers, so the single one left belongs to the changed
    // widget, and its payload carries phase 1.
    EXPECT_EQ(1, dynamic_cast<WidgetEventLoadData*>(m_graphics->m_barriers[0].second)->m_phase);
}

TEST_F(ScreenEngine, AnUnsupportedPageDropsTheWidgetListButStillHitTests)
{
    ForeignTypePage* page = new ForeignTypePage();
    m_engine->setCurrentPage(page);
    const std::string text = "virtual void qor::ScreenGuiEngine::endIteration(): Current gui page:" +
                             pointerText(static_cast<qor::IGuiPage2D<float>*>(page)) +
                             " class variable type:0x3 is not supported\n";
    EXPECT_EQ(text, objectTest::logOf([&] { m_engine->endIteration(); }));
    // The list is dropped altogether and not left empty, so solvePhysics has to cope with a null
    // list in the steps below.
    EXPECT_EQ(nullptr, m_engine->m_availableWidgets.peek());
    EXPECT_EQ(0, m_graphics->m_ends);
    // Read beforehand because the check is about one more hit test, whatever number was made
    // earlier.
    const int tests = m_physics->m_hitTests;
    EXPECT_TRUE(m_engine->solvePhysics(0, 0));
    EXPECT_EQ(tests + 1, m_physics->m_hitTests);
    // The fixture's page goes back into the engine before the test gives up its reference on the
    // temporary one.
    m_engine->setCurrentPage(m_page);
    page->release();
}

TEST_F(ScreenEngine, CaretBlinksHalfASecondThroughTheClock)
{
    guiTest::FakeTextBox* box = make<guiTest::FakeTextBox>("box");
    box->m_outOfFocus = 0;
    // The cursor time is in nanoseconds while the test clock is set in milliseconds, so this is
    // the instant 2000 ms.
    box->m_companion.m_cursorTime = 2000 * 1000000L;
    draw(box);
    // Puts the box on the available list. solvePhysics updates carets by walking that list, so
    // without this step the caret would not change.
    m_engine->endIteration();
    m_graphics->discard();
    // (now - cursor time) in whole ms, modulo 1000 also for a negative difference.
    const struct {
        long now;
        bool shows;
    } cases[] = {{2000, true}, {2499, true}, {2500, false}, {2999, false}, {3000, true}, {1999, false},
                 {1500, false}, {1499, true}};
    // At 2499 the difference is 499, under 500, so the caret shows; at 2500 it hides, and at 3000
    // the remainder is 0 again. At 1999 the difference is -1, which must count as 999 and hide,
    // whereas the plain C++ remainder of -1 would show it. At 1499 the difference -501 becomes 499
    // and shows.
    for (const auto& c : cases) {
        guiTest::setTestClockMilliseconds(c.now);
        m_engine->solvePhysics(0, 0);
        EXPECT_EQ(c.shows, box->m_companion.m_drawCursor != 0) << c.now;
    }
    // Not editable: never shown. Out of focus: switched off once.
    guiTest::setTestClockMilliseconds(2000);
    m_engine->solvePhysics(0, 0);
    // An assertion, because the switch-off checked next proves nothing unless the caret was on.
    ASSERT_TRUE(box->m_companion.m_drawCursor);
    box->m_outOfFocus = 1;
    CallbackLog::lines().clear();
    m_engine->solvePhysics(0, 0);
    m_engine->solvePhysics(0, 0);
    EXPECT_FALSE(box->m_companion.m_drawCursor);
    // Two steps out of focus give a single Refresh, since a redraw is requested only when the
    // caret state changes.
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, CallbackLog::lines());
    // Focus returns at a clock time that would show the caret, so the box not being editable is
    // the one reason left for it to stay off.
    box->m_outOfFocus = 0;
    box->m_editable = 0;
    m_engine->solvePhysics(0, 0);
    EXPECT_FALSE(box->m_companion.m_drawCursor);
}

TEST_F(ScreenEngine, TheFirstBlockingFormWindowDrawnBlocksTheRest)
{
    RecordingWidget* outside = make<RecordingWidget>("outside");
    guiTest::FakeFormWindow* first = make<guiTest::FakeFormWindow>("first");
    guiTest::FakeFormWindow* second = make<guiTest::FakeFormWindow>("second");
    RecordingWidget* inside = make<RecordingWidget>("inside");
    ASSERT_TRUE(first->pushBackToClientPage(inside));
    // Both windows block, so the order of drawing alone decides which one wins.
    first->m_blocking = second->m_blocking = 1;
    for (qor::IElement* widget : std::vector<qor::IElement*>{outside, first, second}) draw(widget);
    frame();
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(first), m_engine->m_blockingFormWindow.peek());
    // Availability follows the parent chain: a child of the blocking window passes, and so does
    // the window itself. The second blocking window is refused like any other outsider.
    EXPECT_TRUE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, inside));
    EXPECT_TRUE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, first));
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, outside));
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, second));

    // Not drawn any more: the next frame clears it. The screen lock refuses everything.
    m_page->getSceneReserved()->getMutableUnfoldedScene().clear();
    // The scene was emptied, so the form windows are absent from this frame and no blocking window
    // is found.
    draw(outside);
    frame();
    EXPECT_EQ(nullptr, m_engine->m_blockingFormWindow.peek());
    EXPECT_TRUE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, outside));
    m_engine->setLockScreenWindow(1);
    // The same widget was available one check earlier, so the lock alone causes the refusal.
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, outside));
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, nullptr));
}

TEST_F(ScreenEngine, AnOpenMenuMakesEverythingOutsideItUnavailable)
{
    RecordingWidget* owner = make<RecordingWidget>("owner");
    RecordingWidget* item = make<RecordingWidget>("item");
    RecordingWidget* other = make<RecordingWidget>("other");
    guiTest::FakeFormWindow* form = make<guiTest::FakeFormWindow>("form");
    ASSERT_TRUE(owner->pushBackToClientPage(item));
    ASSERT_TRUE(form->pushBackToClientPage(other));
    // Set directly, without drawing a frame, so that only the availability rules are under test.
    m_engine->m_blockingFormWindow.set(form);
    EXPECT_TRUE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, other));
    // An open menu takes the place of the blocking window check. The item lies outside the form
    // and becomes available, while the form's own child, available a moment ago, is refused.
    m_engine->m_openedMenuOwner.set(owner);
    // A member of the chain is an ancestor of the widget: the owner itself is not part of it.
    EXPECT_TRUE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, item));
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, owner));
    EXPECT_FALSE(qor::ScreenGuiEngine::isWidgetAvailable(m_engine, other));
}

TEST_F(ScreenEngine, ADoubleWidgetTakesNoInputFromTheFloatEngine)
{
    qor::Widget2D<double>* foreign = new qor::Widget2D<double>();
    m_widgets.push_back(foreign);
    draw(foreign);
    // The region covers 0 to 10 on both axes and the pointer is put at (5, 5), so the hit test
    // does find the widget. What keeps it from input is its double type, not a miss.
    m_physics->m_regions.push_back({qor::Rect<float>(0, 0, 10, 10), foreign, "", 0, foreign});
    m_engine->m_pointerPosition = qor::Vector2<float>(5, 5);
    frame();
    EXPECT_EQ(0u, m_engine->m_availableWidgets.peek()->getSize());
    EXPECT_FALSE(qor::ScreenGuiEngine::isCollisionEventAvailable(m_engine, m_engine->m_collisionEvent));
    CallbackLog::lines().clear();
    // A press on the same spot captures nothing and leaves just the Refresh in the log.
    m_window->m_eventMouseDown(m_window, 1, 0, 0, 5, 5);
    EXPECT_EQ(nullptr, m_engine->m_capturedWidget.peek());
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, CallbackLog::lines());
}

TEST_F(ScreenEngine, ABrokenWidgetListIsFatal)
{
    // An element but not a widget, which is what the assertion in solvePhysics rejects.
    qor::IElement2D<float>* element = qor_createObject<qor::IElement2D<float> >();
    // The holder adopts the new list's reference, so the list is not released here. The element is
    // released after the push, which leaves the list as its owner.
    m_engine->m_availableWidgets.adopt(qor_createObject<qor::IListOfObjects>());
    m_engine->m_availableWidgets.peek()->pushBack(element);
    element->release();
    // The statement runs in a child process, so the fatal exit does not end the test run.
    // EXPECT_EXIT matches standard error only, therefore dup2 sends standard output there too. The
    // expected text is a regular expression, hence the escaped brackets and star.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            m_engine->solvePhysics(0, 0);
        },
        objectTest::exitedWithFailure,
        "virtual bool_t qor::ScreenGuiEngine::solvePhysics\\(uint64_t, uint64_t\\): "
        "assert\\(\\(\\*it\\)->findClassGUID\\(IWidget2D<float>::getClassGUIDStatic\\(\\)\\) != NULL\\)");
}

} // namespace screenEngineTests
