/*
 * Checks how ScreenGuiEngine turns widget events into actions and application callbacks. Most
 * tests call the static widgetEvent functions directly, and the double click and wheel tests also
 * go in through the window's handlers. What an event does depends on the child widget's name, the
 * kind of its parent and the mouse button, so many tests are tables of such combinations.
 * Application callbacks and fake widgets write to the shared CallbackLog, which is cleared before
 * each step whose exact order of lines matters.
 */
#include "screen_engine_fakes.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace screenEngineEventsTests {

using guiTest::CallbackLog;
using guiTest::FakeButton;
using guiTest::FakeItem;
using guiTest::FakeScrollBar;
using guiTest::FakeStatefulFormWindow;
using guiTest::FakeView;
using guiTest::ItemRows;
using guiTest::RecordingWidget;
using qor::ScreenGuiEngine;

namespace {

void clicked(qor::IWidget2D<float>* w, int button)
{
    CallbackLog::add("Click " + CallbackLog::nameOf(w) + " " + std::to_string(button));
}
void doubleClicked(qor::IWidget2D<float>* w, int button)
{
    CallbackLog::add("DblClick " + CallbackLog::nameOf(w) + " " + std::to_string(button));
}
// The list is null when no item is checked, so the callback has to test it before asking for its
// size.
void dblClickedItems(qor::IWidget2D<float>* view, const qor::IListOfObjects* items, int button)
{
    CallbackLog::add("DblClickOnSelectedItems " + CallbackLog::nameOf(view) + " " +
                     (items != nullptr ? std::to_string(items->getSize()) : "null") + " " + std::to_string(button));
}
void exited(qor::IWidget2D<float>* w) { CallbackLog::add("Exit " + CallbackLog::nameOf(w)); }
void exitedItem(qor::IWidget2D<float>* view, qor::IViewItem2D<float>* item)
{
    CallbackLog::add("ExitItem " + CallbackLog::nameOf(view) + " " + CallbackLog::nameOf(item));
}
void changedValue(qor::IWidget2D<float>* w) { CallbackLog::add("ChangeValue " + CallbackLog::nameOf(w)); }
void scrolledClientPage(qor::IWidget2D<float>* w) { CallbackLog::add("ScrollClientPage " + CallbackLog::nameOf(w)); }
void resized(qor::IWidget2D<float>* w) { CallbackLog::add("Resize " + CallbackLog::nameOf(w)); }
// Reads the size without a null test. This relies on the engine not raising the callback for a
// null list, which SelectedItemsNeedAList checks.
void selectedItems(qor::IWidget2D<float>* w, const qor::IListOfObjects* items)
{
    CallbackLog::add("SelectedItems " + CallbackLog::nameOf(w) + " " + std::to_string(items->getSize()));
}
void wheeled(qor::IWidget2D<float>* w, int delta, int, int)
{
    CallbackLog::add("MouseWheel " + CallbackLog::nameOf(w) + " " + std::to_string(delta));
}
// Stands for the window callback that was there before the engine. Its line shows whether the
// event was still passed on, and at which point.
void previousDblClick(qor::IWindow*, int button) { CallbackLog::add("previous DblClick " + std::to_string(button)); }
void previousWheel(qor::IWindow*, int, int, int) { CallbackLog::add("previous MouseWheel"); }

class ScreenEvents : public guiTest::ScreenEngineFixture {
protected:
    // A child widget of parent reporting its events to it.
    template <class W>
    W* childOf(qor::IWidget2D<float>* parent, W* child)
    {
        m_widgets.push_back(child);
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
        // returns the child.
        EXPECT_TRUE(parent->pushBackToClientPage(child));
        // One parent level is enough for the event to reach the widget that acts on it, such as a
        // form window or a scroll bar.
        child->setEventParentCount(1);
        return child;
    }
    qor::ExtRect<float> rectOf(qor::IWidget2D<float>* widget) { return widget->getCanvasRect(); }
};

// Compares floats exactly, which works because the expected numbers are assigned and not computed.
// The minimum height is included because it differs between a normal window and a minimized one.
bool sameRect(const qor::ExtRect<float>& a, const qor::ExtRect<float>& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.xAnchor == b.xAnchor &&
           a.yAnchor == b.yAnchor && a.widthAnchor == b.widthAnchor && a.heightAnchor == b.heightAnchor &&
           a.minHeight == b.minHeight;
}

} // namespace

// Minimizes three windows of one parent, then restores the first, and checks that the chain
// linking the minimized bars is repaired.
TEST_F(ScreenEvents, MinimizedFormWindowsLineUpAlongTheBottom)
{
    RecordingWidget* desk = make<RecordingWidget>("desk");
    std::vector<FakeStatefulFormWindow*> windows;
    std::vector<FakeButton*> minimize;
    for (const char* name : {"first", "second", "third"}) {
        FakeStatefulFormWindow* window = make<FakeStatefulFormWindow>(name);
        ASSERT_TRUE(desk->pushBackToClientPage(window));
        window->setCanvasRect(qor::ExtRect<float>({10, 20, 300, 200}, 0, 0, 0, 0, 0, 65536, 0, 65536, {}));
        windows.push_back(window);
        // The engine recognises these buttons by name, so the name given here selects the action.
        minimize.push_back(childOf(window, new FakeButton("WindowButtonMinimize")));
    }
    // The order of the clicks becomes the order of the chain.
    for (FakeButton* button : minimize) ScreenGuiEngine::widgetEventClick(m_engine, button, 1);
    // The first bar is placed against the parent itself: y is -31 with a height of 31, so its
    // lower edge lies exactly on the line it is anchored to.
    const qor::ExtRect<float> bar({0, -31, 160, 31}, 0, 1, 0, 0, 0, 65536, 10, 65536, {});
    EXPECT_TRUE(sameRect(bar, rectOf(windows[0])));
    EXPECT_STREQ("Minimized", windows[0]->getSelectedAspectState().m_data);
    // The chain belongs to the parent's client page, so all windows on that page share it.
    qor::IElement* page = desk->getCurrentClientPage(0);
    qor::IListOfObjects* chain = page->getElementReserved()->getMinimizedChain();
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(3u, chain->getSize());
    // Later bars are placed relative to the bar before them and not to the parent. Both
    // constraints name the predecessor by GUID, so removing a bar means relinking the one after
    // it.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(6, rectOf(windows[i]).xAnchor);
        EXPECT_EQ(6, rectOf(windows[i]).yAnchor);
        EXPECT_EQ(20, rectOf(windows[i]).widthAnchor);
        EXPECT_EQ(windows[i - 1]->getGUID(), windows[i]->getHConstraintPrev().getGUID());
        EXPECT_EQ(windows[i - 1]->getGUID(), windows[i]->getVConstraintPrev().getGUID());
    }
    // A second minimize press (a skin showing the button when minimized) appends nothing.
    ScreenGuiEngine::widgetEventClick(m_engine, minimize[1], 1);
    EXPECT_EQ(3u, chain->getSize());

    // Restoring the first makes the second the first of the chain.
    FakeButton* normalize = childOf(windows[0], new FakeButton("WindowButtonNormalize"));
    ScreenGuiEngine::widgetEventClick(m_engine, normalize, 1);
    EXPECT_EQ(2u, chain->getSize());
    // The rectangle from before the minimize comes back in full, including anchors and limits.
    EXPECT_TRUE(sameRect(qor::ExtRect<float>({10, 20, 300, 200}, 0, 0, 0, 0, 0, 65536, 0, 65536, {}),
                         rectOf(windows[0])));
    EXPECT_STREQ("Normal", windows[0]->getSelectedAspectState().m_data);
    // The second window takes over the anchors the first bar had, 0 and 1, and drops its link to
    // the restored window. Without that it would be laid out against a window that is no longer a
    // bar.
    EXPECT_EQ(0, rectOf(windows[1]).xAnchor);
    EXPECT_EQ(1, rectOf(windows[1]).yAnchor);
    EXPECT_EQ(guid_t(), windows[1]->getHConstraintPrev().getGUID());
    // The third window's link is untouched, since its predecessor is still in the chain.
    EXPECT_EQ(windows[1]->getGUID(), windows[2]->getHConstraintPrev().getGUID());
}

// Restoring must return to the geometry of the normal state, whatever path of minimizing and
// maximizing came between.
TEST_F(ScreenEvents, MaximizeAndRestoreGiveBackTheGeometry)
{
    RecordingWidget* desk = make<RecordingWidget>("desk");
    FakeStatefulFormWindow* window = make<FakeStatefulFormWindow>("window");
    ASSERT_TRUE(desk->pushBackToClientPage(window));
    const qor::ExtRect<float> original({10, 20, 300, 200}, 0, 0, 0, 0, 0, 65536, 0, 65536, {});
    window->setCanvasRect(original);
    // The transform is given a value of its own because restoring has to bring it back along with
    // the rectangle.
    qor::Transform2D<float> moved;
    moved.position = qor::Vector2<float>(5, 6);
    window->setTransform(moved);
    FakeButton* minimize = childOf(window, new FakeButton("WindowButtonMinimize"));
    FakeButton* maximize = childOf(window, new FakeButton("WindowButtonMaximize"));
    FakeButton* normalize = childOf(window, new FakeButton("WindowButtonNormalize"));

    ScreenGuiEngine::widgetEventClick(m_engine, maximize, 1);
    // Position and size become 0 and the width and height anchors 8, so the size comes from the
    // anchors alone.
    EXPECT_TRUE(sameRect(qor::ExtRect<float>({0, 0, 0, 0}, 0, 0, 8, 8, 0, 65536, 0, 65536, {}), rectOf(window)));
    EXPECT_STREQ("Maximized", window->getSelectedAspectState().m_data);
    ScreenGuiEngine::widgetEventClick(m_engine, normalize, 1);
    EXPECT_TRUE(sameRect(original, rectOf(window)));
    EXPECT_EQ(5.0f, window->getTransform().position.x);

    // Minimize, maximize (out of the chain), restore: the geometry from before the minimize.
    ScreenGuiEngine::widgetEventClick(m_engine, minimize, 1);
    // The window was already minimized, so the saved geometry must not be replaced by that of the
    // bar. If it were, the restore below would return the 160 by 31 bar.
    ScreenGuiEngine::widgetEventClick(m_engine, maximize, 1);
    // Maximizing takes the window out of the chain; the list stays on the page, now empty.
    EXPECT_EQ(0u, desk->getCurrentClientPage(0)->getElementReserved()->getMinimizedChain()->getSize());
    ScreenGuiEngine::widgetEventClick(m_engine, normalize, 1);
    EXPECT_TRUE(sameRect(original, rectOf(window)));
    EXPECT_EQ(6.0f, window->getTransform().position.y);

    // A skin without the state falls back to "Normal"; the geometry still changes.
    window->m_states = {"Normal"};
    ScreenGuiEngine::widgetEventClick(m_engine, maximize, 1);
    // The state name falls back, yet the anchors checked next are those of a maximized window, so
    // geometry does not depend on the skin.
    EXPECT_STREQ("Normal", window->getSelectedAspectState().m_data);
    EXPECT_EQ(8, rectOf(window).widthAnchor);
}

// Unlike a form window, a frame window keeps its place when minimized and joins no row of bars.
TEST_F(ScreenEvents, AFrameWindowRollsUpInPlace)
{
    guiTest::FakeFrameWindow* frame = make<guiTest::FakeFrameWindow>("frame");
    const qor::ExtRect<float> original({10, 20, 300, 200}, 0, 0, 3, 3, 0, 65536, 0, 65536, {});
    frame->setCanvasRect(original);
    ScreenGuiEngine::widgetEventClick(m_engine, childOf(frame, new FakeButton("WindowButtonMinimize")), 1);
    // Position and width stay, and only the height shrinks to 31. The height anchor goes from 3 to
    // 0 so that the fixed height counts, while the width anchor keeps its 3.
    EXPECT_TRUE(sameRect(qor::ExtRect<float>({10, 20, 300, 31}, 0, 0, 3, 0, 0, 65536, 10, 65536, {}), rectOf(frame)));
    // A frame window has no maximize.
    ScreenGuiEngine::widgetEventClick(m_engine, childOf(frame, new FakeButton("WindowButtonMaximize")), 1);
    // Still the rolled-up height, so the maximize press changed nothing.
    EXPECT_EQ(31.0f, rectOf(frame).height);
    ScreenGuiEngine::widgetEventClick(m_engine, childOf(frame, new FakeButton("WindowButtonNormalize")), 1);
    EXPECT_TRUE(sameRect(original, rectOf(frame)));
}

// Checks which actions a click triggers for each button behavior and mouse button, and that the
// application's Click callback comes last.
TEST_F(ScreenEvents, ClickRowsInOrder)
{
    m_engine->setEventClick(&clicked);
    m_engine->setEventExit(&exited);
    RecordingWidget* form = make<RecordingWidget>("form");
    FakeButton* exit = childOf(form, new FakeButton("exit", qor::ButtonWidget2DBehaviorEnum::EXIT));
    FakeButton* selection = childOf(form, new FakeButton("tab", qor::ButtonWidget2DBehaviorEnum::SELECTION));
    RecordingWidget* plain = childOf(form, new RecordingWidget("plain"));
    // Button 1 on an EXIT button first raises Exit for the parent form, then unchecks the button,
    // then raises Click. Buttons 2 and 3 on the same widget skip the exit and raise Click alone.
    const struct {
        qor::IWidget2D<float>* widget;
        int button;
        std::vector<std::string> log;
    } cases[] = {
        {exit, 1, {"Exit form", "Refresh", "setChecked exit 1 0", "Click exit 1"}},
        {selection, 1, {"Click tab 1"}},
        {exit, 2, {"Click exit 2"}},
        {exit, 3, {"Click exit 3"}},
        {plain, 1, {"Click plain 1"}},
    };
    for (const auto& c : cases) {
        CallbackLog::lines().clear();
        ScreenGuiEngine::widgetEventClick(m_engine, c.widget, c.button);
        EXPECT_EQ(c.log, CallbackLog::lines()) << CallbackLog::nameOf(c.widget) << " " << c.button;
    }
    // A part of another widget's skin reaches no application callback.
    plain->setAsUnfoldedAspect(1);
    // The same widget logged a Click in the table above, so being part of a skin is what silences
    // it now.
    CallbackLog::lines().clear();
    ScreenGuiEngine::widgetEventClick(m_engine, plain, 1);
    EXPECT_TRUE(CallbackLog::lines().empty());
}

// A press on a child of a scroll bar steps the bar according to the child's name, and then reports
// the change of value.
TEST_F(ScreenEvents, ChangeButtonsStepTheirScrollBar)
{
    FakeScrollBar* bar = make<FakeScrollBar>("bar");
    m_engine->setEventChangeValue(&changedValue);
    // The slide button makes no step call but still counts as one change. Button 2 on a step
    // button gives neither a step nor a change.
    const struct {
        const char* name;
        int button;
        std::vector<std::string> calls;
        size_t changes;
    } cases[] = {
        {"SmallChangeSubButton", 1, {"small -"}, 1}, {"SmallChangeAddButton", 1, {"small +"}, 1},
        {"LargeChangeSubButton", 1, {"large -"}, 1}, {"LargeChangeAddButton", 1, {"large +"}, 1},
        {"SlideButton", 1, {}, 1},                   {"SmallChangeAddButton", 2, {}, 0},
    };
    for (const auto& c : cases) {
        // Plain recording widgets are used instead of buttons, which shows that the name decides
        // and not the class.
        RecordingWidget* child = childOf(bar, new RecordingWidget(c.name));
        bar->m_calls.clear();
        CallbackLog::lines().clear();
        ScreenGuiEngine::widgetEventPress(m_engine, child, c.button);
        EXPECT_EQ(c.calls, bar->m_calls) << c.name;
        EXPECT_EQ(c.changes, CallbackLog::lines().size()) << c.name;
    }
}

TEST_F(ScreenEvents, ADoubleClickGoesToTheLastClickedWidget)
{
    m_engine->m_previousEventDblClick = &previousDblClick;
    m_engine->setEventDblClick(&doubleClicked);
    // No widget has been remembered yet, so the event just passes through to the previous
    // callback.
    m_window->m_eventDblClick(m_window, 1);
    EXPECT_EQ(std::vector<std::string>{"previous DblClick 1"}, CallbackLog::lines());
    RecordingWidget* widget = make<RecordingWidget>("widget");
    // Set by hand in place of a real click, which keeps the test to the double click alone.
    m_engine->m_dblClickWidget.set(widget);
    CallbackLog::lines().clear();
    m_window->m_eventDblClick(m_window, 1);
    EXPECT_EQ((std::vector<std::string>{"DblClick widget 1", "previous DblClick 1"}), CallbackLog::lines());
    // Forgotten after use, so another double click without a click in between cannot reach the
    // same widget again.
    EXPECT_EQ(nullptr, m_engine->m_dblClickWidget.peek());
}

// Events on a row's widget are reported for the list view that holds the row, together with the
// item the row shows.
TEST_F(ScreenEvents, ItemRowsReachTheirView)
{
    FakeView* view = FakeView::listView("list");
    m_widgets.push_back(view);
    ItemRows rows(view);
    FakeItem* item = FakeItem::listItem("item");
    FakeButton* row = rows.addRow(make<FakeButton>("row"), item);
    m_engine->setEventDblClickOnSelectedItems(&dblClickedItems);
    m_engine->setEventExitItem(&exitedItem);
    m_engine->setEventExit(&exited);

    // No checked items: a null list.
    ScreenGuiEngine::widgetEventDblClick(m_engine, row, 1);
    // The item is checked directly in the container, so the second double click passes a list of
    // one where the first passed null.
    rows.m_container->getContainerViewElement2DReserved()->getMutableCheckedItems(0)->pushBack(item);
    ScreenGuiEngine::widgetEventDblClick(m_engine, row, 1);
    // The item callback for the view comes first, then the plain Exit for the row, then the redraw
    // request.
    ScreenGuiEngine::widgetEventExit(m_engine, row);
    EXPECT_EQ((std::vector<std::string>{"DblClickOnSelectedItems list null 1", "DblClickOnSelectedItems list 1 1",
                                        "ExitItem list item", "Exit row", "Refresh"}),
              CallbackLog::lines());

    // A row whose view is not a list view reaches only the plain callbacks.
    RecordingWidget* holder = make<RecordingWidget>("holder");
    ItemRows others(holder);
    FakeButton* stray = others.addRow(make<FakeButton>("stray"), item);
    CallbackLog::lines().clear();
    // Leaves no line in the log: the view is not a list view, and no plain double click callback
    // was installed. The Exit after it still shows, since that callback is set.
    ScreenGuiEngine::widgetEventDblClick(m_engine, stray, 1);
    ScreenGuiEngine::widgetEventExit(m_engine, stray);
    EXPECT_EQ((std::vector<std::string>{"Exit stray", "Refresh"}), CallbackLog::lines());
    item->release();
}

// A bar inside a larger widget must move that widget before its own ChangeValue is raised, so an
// application callback already sees the new state.
TEST_F(ScreenEvents, ABarCarriesItsValueToTheOwnerThatEmbedsIt)
{
    m_engine->setEventChangeValue(&changedValue);
    m_engine->setEventScrollClientPage(&scrolledClientPage);
    m_engine->setEventResize(&resized);
    FakeView* list = FakeView::listView("list");
    FakeView* tree = FakeView::treeView("tree");
    m_widgets.push_back(list);
    m_widgets.push_back(tree);
    guiTest::FakeTextBox* text = make<guiTest::FakeTextBox>("text");
    guiTest::FakeNumberBox* number = make<guiTest::FakeNumberBox>("number");
    guiTest::FakeScrollClientArea* area = make<guiTest::FakeScrollClientArea>("area");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The owner's kind and the bar's name have to match: a tree ignores a bar named for a list and
    // moves only for TreeViewHScrollBar. A number box raises ChangeValue for itself and then for
    // the bar. A scroll area reports ScrollClientPage and Resize for either bar, but scrolls only
    // for the one with the known name.
    const struct {
        qor::IWidget2D<float>* owner;
        const char* bar;
        double value;
        std::vector<std::string> log;
    } cases[] = {
        {list, "ListViewVScrollBar", 37.5, {"v list 37.500000 0", "ChangeValue ListViewVScrollBar"}},
        {tree, "ListViewHScrollBar", 37.5, {"ChangeValue ListViewHScrollBar"}},
        {tree, "TreeViewHScrollBar", 2.0, {"h tree 2.000000 0", "ChangeValue TreeViewHScrollBar"}},
        {number, "NumberVStepBar", 4.0, {"ChangeValue number", "ChangeValue NumberVStepBar"}},
        {area, "Other", 1.0, {"ScrollClientPage area", "Resize area", "ChangeValue Other"}},
        {area, "ScrollClientAreaVScrollBar", 3.0,
         {"area v 3.000000", "ScrollClientPage area", "Resize area", "ChangeValue ScrollClientAreaVScrollBar"}},
    };
    for (const auto& c : cases) {
        FakeScrollBar* bar = childOf(c.owner, new FakeScrollBar(c.bar));
        bar->m_value = c.value;
        CallbackLog::lines().clear();
        ScreenGuiEngine::widgetEventChangeValue(m_engine, bar);
        EXPECT_EQ(c.log, CallbackLog::lines()) << c.bar;
    }
    // The step bar's value of 4 was copied into the number box, not merely announced.
    EXPECT_EQ(4.0, number->m_value);

    // A text box takes a whole line; a negative or NaN value (a page with min < 0) gives 0.
    const struct {
        double value;
        uint32_t line;
    } lines[] = {{37.5, 37}, {-3.0, 0}, {nan, 0}, {1e20, 0xFFFFFFFFu}};
    FakeScrollBar* textBar = childOf(text, new FakeScrollBar("TextVScrollBar"));
    for (const auto& l : lines) {
        textBar->m_value = l.value;
        ScreenGuiEngine::widgetEventChangeValue(m_engine, textBar);
        EXPECT_EQ(l.line, text->m_vScroll) << l.value;
    }
}

TEST_F(ScreenEvents, SelectedItemsNeedAList)
{
    m_engine->setEventSelectedItems(&selectedItems);
    RecordingWidget* widget = make<RecordingWidget>("clicked");
    // A null list raises no callback at all, whereas the empty list further down does raise one,
    // with size 0.
    ScreenGuiEngine::widgetEventSelectedItems(m_engine, widget, widget, nullptr);
    EXPECT_TRUE(CallbackLog::lines().empty());
    qor::IListOfObjects* items = qor_createObject<qor::IListOfObjects>();
    ScreenGuiEngine::widgetEventSelectedItems(m_engine, widget, widget, items);
    EXPECT_EQ(std::vector<std::string>{"SelectedItems clicked 0"}, CallbackLog::lines());
    items->release();
}

// The widgets are nested as text box, row and list view. The notch is offered to the innermost one
// first and moves up until one takes it.
TEST_F(ScreenEvents, TheWheelWalksUpUntilAWidgetTakesIt)
{
    m_engine->setEventMouseWheel(&wheeled);
    m_engine->m_previousEventMouseWheel = &previousWheel;
    FakeView* list = FakeView::listView("list");
    m_widgets.push_back(list);
    list->m_outOfFocus = 0;
    ItemRows rows(list);
    FakeItem* item = FakeItem::listItem("item");
    FakeButton* row = rows.addRow(make<FakeButton>("row"), item);
    guiTest::FakeTextBox* single = childOf(row, new guiTest::FakeTextBox("single"));
    // One notch scrolls three small changes, and a negative delta scrolls down: 40 + 3 * 20 = 100,
    // the value expected in the log.
    list->m_vScroll = 40;
    list->m_smallChange = 20;
    m_physics->addWidget(single, {0, 0, 10, 10});
    move(5, 5);
    // The frame has to run after the move, so that the engine knows which widget lies under the
    // pointer when the wheel turns.
    frame();
    CallbackLog::lines().clear();
    m_window->m_eventMouseWheel(m_window, -1, 5, 5);
    // The single-line box raises its callback but does not take the notch. At the row the list
    // view is scrolled before the row's own callback is raised, and the walk ends there. The
    // previous window callback runs last, even though the notch was used.
    EXPECT_EQ((std::vector<std::string>{"MouseWheel single -1", "v list 100.000000 1", "updateScrollBars list",
                                        "Refresh", "MouseWheel row -1", "previous MouseWheel"}),
              CallbackLog::lines());

    // A fractional small change counts by its whole part; never below 0.
    list->m_smallChange = 12.9f;
    list->m_vScroll = 100;
    ScreenGuiEngine::widgetEventMouseWheel(m_engine, list, -1, 0, 0);
    // 12.9 counts as 12, so 100 + 3 * 12 = 136; the unrounded step would give 138.7.
    EXPECT_EQ(136.0f, list->m_vScroll);
    // Ten notches up ask for 136 - 360 = -224, which is held at 0.
    ScreenGuiEngine::widgetEventMouseWheel(m_engine, list, 10, 0, 0);
    EXPECT_EQ(0.0f, list->m_vScroll);

    // A multi-line text box scrolls by three lines, locked ones take the notch without scrolling.
    guiTest::FakeTextBox* multi = make<guiTest::FakeTextBox>("multi", qor::TextBoxWidget2DBehaviorEnum::MULTILINE);
    const struct {
        uint32_t from;
        int delta;
        uint32_t to;
    } cases[] = {{10, 1, 7}, {2, 1, 0}, {5, -2, 11}};
    for (const auto& c : cases) {
        multi->m_vScroll = c.from;
        EXPECT_TRUE(ScreenGuiEngine::widgetEventMouseWheel(m_engine, multi, c.delta, 0, 0));
        EXPECT_EQ(c.to, multi->m_vScroll);
    }
    multi->setLockedOnExternalEvents(1);
    // The locked box still returns true, so the notch does not travel on to its parents, while the
    // line stays at the 11 left by the last row of the table.
    EXPECT_TRUE(ScreenGuiEngine::widgetEventMouseWheel(m_engine, multi, 1, 0, 0));
    EXPECT_EQ(11u, multi->m_vScroll);

    // A widget in temporary editor mode raises nothing and passes the notch on.
    single->getElementReserved()->setTempEditorMode(1);
    CallbackLog::lines().clear();
    // False tells the caller to go on to the parent, the opposite of the locked box above.
    EXPECT_FALSE(ScreenGuiEngine::widgetEventMouseWheel(m_engine, single, 1, 0, 0));
    EXPECT_TRUE(CallbackLog::lines().empty());
    item->release();
}

} // namespace screenEngineEventsTests
