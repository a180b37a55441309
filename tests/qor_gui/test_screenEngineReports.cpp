/*
 * Checks how the GUI engine reports timer ticks, resizes, editor mouse events and loads to the
 * application's handlers, and in what order its own work falls around them. Handlers and fakes
 * append lines to one shared log, so an expected vector states both content and order. Some tests
 * go through the window's event hooks, which also run the chained previous handler; others call
 * the engine's static widgetEvent functions to examine a single widget. Because the log is shared,
 * it is cleared after noisy setup and before the action being measured. Delays are read from a
 * settable test clock.
 */
#include "screen_engine_fakes.h"

#include <string>
#include <vector>

namespace screenEngineReportsTests {

using guiTest::CallbackLog;
using guiTest::FakeButton;
using guiTest::FakeItem;
using guiTest::FakeScrollBar;
using guiTest::FakeView;
using guiTest::ItemRows;
using guiTest::RecordingWidget;
using qor::ScreenGuiEngine;

namespace {

void timed(qor::IWidget2D<float>* w, int, int, int, int, int) { CallbackLog::add("Timer " + CallbackLog::nameOf(w)); }
void editorTimed(qor::IWidget2D<float>* w, qor::IElement2D<float>* e, int, int, int, int, int)
{
    CallbackLog::add("EditorTimer " + CallbackLog::nameOf(w) + " " + CallbackLog::nameOf(e));
}
// nameOf writes "null" for a null pointer, which lets a test see that the engine withheld the
// widget and the element.
void editorEvent(qor::IWidget2D<float>* w, qor::IElement2D<float>* e, int, int, int, int, int)
{
    CallbackLog::add("Editor " + CallbackLog::nameOf(w) + " " + CallbackLog::nameOf(e));
}
void previousTimer(qor::IWindow*, int, int, int, int, int) { CallbackLog::add("previous Timer"); }
void previousResize(qor::IWindow*) { CallbackLog::add("previous Resize"); }
void resized(qor::IWidget2D<float>* w) { CallbackLog::add("Resize " + CallbackLog::nameOf(w)); }
void loaded(qor::IWidget2D<float>* w) { CallbackLog::add("Load " + CallbackLog::nameOf(w)); }

// A widget whose popups the test sees opened, closed and placed.
template <class Base>
class PopupLogging : public Base {
public:
    using Base::Base;
    // Base is not called, so the log line is the whole effect and no box opens.
    void openPopupMenuBox(qor::IMenuItem2D<float>* item, qor::IWidget2D<float>*, bool_t, qor::IListOfObjects*) override
    {
        CallbackLog::add("open " + CallbackLog::nameOf(this) + " " + CallbackLog::nameOf(item));
    }
    void closeOpenedPopupMenuBoxes() override { CallbackLog::add("close " + CallbackLog::nameOf(this)); }
    void repositionOpenedPopupMenuBoxes(const qor::Rect<int>& rect) override
    {
        // The width alone identifies the rectangle, since the tests that read it set client widths
        // of 640 and 800.
        CallbackLog::add("reposition " + CallbackLog::nameOf(this) + " " + std::to_string(rect.width));
    }
};

class ScreenReports : public guiTest::ScreenEngineFixture {
protected:
    // Fires the window's own hook, so a tick takes the same route as one from the platform,
    // chaining included. The position (5, 5) lies inside the 10 by 10 button region that the
    // repeat test registers.
    void timer(int left = 1) { m_window->m_eventTimer(m_window, left, 0, 0, 5, 5); }
};

} // namespace

TEST_F(ScreenReports, AHeldChangeButtonRepeatsAfterTheDelay)
{
    FakeScrollBar* bar = make<FakeScrollBar>("bar");
    draw(bar);
    RecordingWidget* add = make<RecordingWidget>("SmallChangeAddButton");
    ASSERT_TRUE(bar->pushBackToClientPage(add));
    add->setEventParentCount(1);
    m_physics->addWidget(add, {0, 0, 10, 10});
    move(5, 5);
    frame();
    press(5, 5);
    // The press itself already makes one call, so a count of 1 in the table below means no repeat
    // yet.
    EXPECT_EQ(std::vector<std::string>{"small +"}, bar->m_calls);
    // (time in ms, repeats so far)
    const struct {
        long at;
        size_t presses;
    } steps[] = {{399, 1}, {400, 1}, {401, 1}, {451, 1}, {452, 2}, {460, 2}, {510, 2}, {511, 3}};
    // The steps share state and must run in order. The tick at 401 is the first past the 400 ms
    // delay, but it only starts an interval: 451 is 50 ms later and too early, 452 is 51 ms later
    // and repeats. The next interval starts at the following tick, 460, not at the repeat itself,
    // so 510 does nothing and 511 brings the third call.
    for (const auto& step : steps) {
        guiTest::setTestClockMilliseconds(step.at);
        timer();
        EXPECT_EQ(step.presses, bar->m_calls.size()) << step.at;
    }
    // The pointer left the button: the last hit no longer names it, no repeat.
    m_physics->m_regions.clear();
    // Another frame is needed for the engine to take a new hit result from the emptied regions.
    frame();
    guiTest::setTestClockMilliseconds(2000);
    timer();
    timer();
    EXPECT_EQ(3u, bar->m_calls.size());
}

TEST_F(ScreenReports, TheTimerVisitsEveryAvailableWidgetThenChains)
{
    m_engine->setEventTimer(&timed);
    m_engine->m_previousEventTimer = &previousTimer;
    RecordingWidget* a = make<RecordingWidget>("a");
    RecordingWidget* editing = make<RecordingWidget>("editing");
    RecordingWidget* skinPart = make<RecordingWidget>("skinPart");
    // Marks the widget as part of another widget's skin, which is why its name is absent from the
    // expected ticks.
    skinPart->setAsUnfoldedAspect(1);
    for (RecordingWidget* widget : {a, editing, skinPart}) draw(widget);
    frame();
    editing->getElementReserved()->setTempEditorMode(1);
    CallbackLog::lines().clear();
    // With no button down, the widget in editor mode still gets the ordinary timer.
    timer(0);
    EXPECT_EQ((std::vector<std::string>{"Timer a", "Timer editing", "previous Timer"}), CallbackLog::lines());

    // A press held in editor mode reaches only the editor's timer.
    m_engine->setEventEditorTimer(&editorTimed);
    // Sets the state of a held editor press by hand: button, captured widget and edited element.
    // No mouse event is sent, so nothing else enters the log.
    m_engine->m_leftButton = 1;
    m_engine->m_capturedWidget.set(editing);
    m_engine->m_editorElement.set(editing);
    CallbackLog::lines().clear();
    timer();
    EXPECT_EQ((std::vector<std::string>{"EditorTimer editing editing", "previous Timer"}), CallbackLog::lines());
}

TEST_F(ScreenReports, ARestingPointerOpensOrClosesSubMenus)
{
    PopupLogging<FakeView>* menu =
        new PopupLogging<FakeView>("menu", QOR_MENU_BOX_WIDGET_2D_CLASS_GUID,
                                   std::vector<const guid_t*>{&QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID,
                                                              &QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID});
    m_widgets.push_back(menu);
    ItemRows rows(menu);
    FakeItem* parent = FakeItem::menuItem("parent");
    FakeItem* child = FakeItem::menuItem("child");
    ASSERT_TRUE(parent->pushBack(child));
    // Gives up the test's own reference once the parent holds the child, so the end of the test
    // releases just parent and leaf.
    child->release();
    FakeItem* leaf = FakeItem::menuItem("leaf");
    FakeButton* parentRow = rows.addRow(make<FakeButton>("parentRow"), parent);
    FakeButton* leafRow = rows.addRow(make<FakeButton>("leafRow"), leaf);
    m_engine->m_openedMenuOwner.set(menu);
    // With the hover starting at zero, the clock value equals the resting time: 400 is still too
    // short, 401 is enough.
    m_engine->m_hoverTime = 0;

    const struct {
        FakeButton* row;
        long at;
        std::vector<std::string> log;
    } cases[] = {
        {parentRow, 400, {}},
        {parentRow, 401, {"open menu parent", "Refresh"}},
        // The menu shows no other box: closing changes nothing, so no refresh.
        {leafRow, 401, {"close menu"}},
    };
    for (const auto& c : cases) {
        // Set directly in place of a pointer move, which leaves the hover start time untouched.
        m_engine->m_hoverWidget.set(c.row);
        guiTest::setTestClockMilliseconds(c.at);
        CallbackLog::lines().clear();
        ScreenGuiEngine::widgetEventTimer(m_engine, c.row, 0, 0, 0, 0, 0);
        EXPECT_EQ(c.log, CallbackLog::lines()) << CallbackLog::nameOf(c.row) << " " << c.at;
    }
    // A row that is not the hover widget, or a derived item class, opens nothing.
    m_engine->m_hoverWidget.set(leafRow);
    CallbackLog::lines().clear();
    // The clock still reads 401, so the delay is met and the hover mismatch is what blocks the
    // opening.
    ScreenGuiEngine::widgetEventTimer(m_engine, parentRow, 0, 0, 0, 0, 0);
    EXPECT_TRUE(CallbackLog::lines().empty());
    // The item keeps its child and its row is now the hover widget, so the changed class is the
    // one thing left to prevent opening.
    parent->m_classGUID = QOR_PROPERTY_ITEM_2D_CLASS_GUID;
    m_engine->m_hoverWidget.set(parentRow);
    ScreenGuiEngine::widgetEventTimer(m_engine, parentRow, 0, 0, 0, 0, 0);
    EXPECT_TRUE(CallbackLog::lines().empty());
    for (FakeItem* item : {parent, leaf}) item->release();
}

TEST_F(ScreenReports, WidgetResizeByClass)
{
    m_engine->setEventResize(&resized);
    FakeView* tree = FakeView::treeView("tree");
    m_widgets.push_back(tree);
    PopupLogging<RecordingWidget>* owner = make<PopupLogging<RecordingWidget> >("owner");
    FakeView* menu = FakeView::menuBox("menu");
    m_widgets.push_back(menu);
    // Links the menu to its owner, because a resized menu box has its owner reposition the popups
    // using the client rectangle.
    menu->m_menuCompanion.setMenuBoxOwner(owner);
    guiTest::FakeNumberBox* number = make<guiTest::FakeNumberBox>("number");
    guiTest::FakeScrollClientArea* area = make<guiTest::FakeScrollClientArea>("area");
    m_window->m_clientRect = qor::Rect<int>(0, 0, 640, 480);
    const struct {
        qor::IWidget2D<float>* widget;
        std::vector<std::string> now;
        std::vector<std::string> later;
    } cases[] = {
        {tree, {"updateScrollBars tree", "Resize tree", "Refresh"}, {"updateScrollBars tree", "Refresh"}},
        {menu, {"reposition owner 640", "Resize menu", "Refresh"}, {}},
        {number, {"Resize number", "Refresh"}, {}},
        {area, {"area updateUnfoldedAspect", "Resize area", "Refresh"}, {"area updateUnfoldedAspect", "Refresh"}},
    };
    for (const auto& c : cases) {
        CallbackLog::lines().clear();
        ScreenGuiEngine::widgetEventResize(m_engine, c.widget);
        EXPECT_EQ(c.now, CallbackLog::lines()) << CallbackLog::nameOf(c.widget);
        // Emptying the log between the two checks separates work done during the call from work
        // deferred until the flush. The tree and the scroll area update a second time there,
        // without another Resize report.
        CallbackLog::lines().clear();
        m_graphics->flush();
        EXPECT_EQ(c.later, CallbackLog::lines()) << CallbackLog::nameOf(c.widget);
    }
    // The number box writes no line of its own for this update, so its call list is checked
    // instead.
    EXPECT_EQ("updateUnfoldedAspect", number->m_calls.back());
}

TEST_F(ScreenReports, WindowResizeRepositionsTheOpenMenus)
{
    m_engine->m_previousEventResize = &previousResize;
    // No menu is open yet, so this shows the bare sequence: the chained handler, then a refresh.
    m_window->m_eventResize(m_window);
    EXPECT_EQ((std::vector<std::string>{"previous Resize", "Refresh"}), CallbackLog::lines());
    PopupLogging<RecordingWidget>* owner = make<PopupLogging<RecordingWidget> >("owner");
    m_engine->m_openedMenuOwner.set(owner);
    m_window->m_clientRect = qor::Rect<int>(0, 0, 800, 600);
    CallbackLog::lines().clear();
    m_window->m_eventResize(m_window);
    // The popups are repositioned before the previous handler runs.
    EXPECT_EQ((std::vector<std::string>{"reposition owner 800", "previous Resize", "Refresh"}), CallbackLog::lines());
}

TEST_F(ScreenReports, PartsOfASkinReachTheEditorWithoutThemselves)
{
    m_engine->setEventEditorMouseMove(&editorEvent);
    m_engine->setEventEditorMouseDown(&editorEvent);
    m_engine->setEventLoad(&loaded);
    RecordingWidget* part = make<RecordingWidget>("part");
    RecordingWidget* element = make<RecordingWidget>("element");
    part->setAsUnfoldedAspect(1);
    ScreenGuiEngine::widgetEventEditorMouseMove(m_engine, part, element, 1, 0, 0, 0, 0);
    ScreenGuiEngine::widgetEventEditorMouseDown(m_engine, part, element, 1, 0, 0, 0, 0);
    ScreenGuiEngine::widgetEventLoad(m_engine, part);
    // Three calls leave a single line: one mouse event arrives with both pointers nulled, while
    // the other and the load go unreported.
    EXPECT_EQ(std::vector<std::string>{"Editor null null"}, CallbackLog::lines());
    EXPECT_TRUE(m_graphics->m_barriers.empty());
    // Clearing the flag on the same widget shows that the flag alone caused the suppression.
    part->setAsUnfoldedAspect(0);
    CallbackLog::lines().clear();
    ScreenGuiEngine::widgetEventEditorMouseDown(m_engine, part, element, 1, 0, 0, 0, 0);
    ScreenGuiEngine::widgetEventLoad(m_engine, part);
    EXPECT_EQ((std::vector<std::string>{"Editor part element", "Refresh", "Load part"}), CallbackLog::lines());
    // The mouse press and the load together add one barrier, where the skin part added none.
    EXPECT_EQ(1u, m_graphics->m_barriers.size());
}

} // namespace screenEngineReportsTests
