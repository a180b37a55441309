/*
 * Plays pointer moves, presses and releases into the engine and checks the hover and captured
 * widgets, their looks, the cursor shapes, the drags and the order of callbacks. Hits come from a
 * fake physics engine whose regions the tests fill, rename and reorder. A move acts on the hit
 * found by the last frame, so tests point, run a frame, then move again; a left press on such a
 * hit lays out and tests afresh. Drag mode, drag index and the captured widget carry a gesture
 * from press to release, so a gesture is released before the next begins.
 */
#include "screen_engine_fakes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace screenEngineMouseTests {

using guiTest::CallbackLog;
using guiTest::FakeDockingLayout;
using guiTest::FakeFormWindow;
using guiTest::FakeScrollBar;
using guiTest::FakeTextBox;
using guiTest::RecordingWidget;

namespace {

const std::set<std::string> FULL_SKIN = {"Normal", "OutOfFocus", "Gray", "Click", "MouseOn"};

// Packs the three button flags into one word, so "100" is left alone and "001" right alone.
std::string buttons(int left, int middle, int right) { return std::to_string(left) + std::to_string(middle) + std::to_string(right); }
void mouseDown(qor::IWidget2D<float>* w, int l, int m, int r, int, int)
{
    CallbackLog::add("MouseDown " + CallbackLog::nameOf(w) + " " + buttons(l, m, r));
}
void mouseUp(qor::IWidget2D<float>* w, int l, int m, int r, int, int)
{
    CallbackLog::add("MouseUp " + CallbackLog::nameOf(w) + " " + buttons(l, m, r));
}
void mouseMove(qor::IWidget2D<float>* w, int, int, int, int, int) { CallbackLog::add("MouseMove " + CallbackLog::nameOf(w)); }
void clicked(qor::IWidget2D<float>* w, int button)
{
    CallbackLog::add("Click " + CallbackLog::nameOf(w) + " " + std::to_string(button));
}
// Also installed as the editor's mouse-down callback in one test, so an "EditorMove" line there
// comes from a press.
void editorMove(qor::IWidget2D<float>* w, qor::IElement2D<float>* e, int, int, int, int, int)
{
    CallbackLog::add("EditorMove " + CallbackLog::nameOf(w) + " " + CallbackLog::nameOf(e));
}
// These have the window's callback signature and are put in the engine's m_previousEvent fields,
// to show that the engine passes the event on after its own work.
void previousDown(qor::IWindow*, int, int, int, int, int) { CallbackLog::add("previous MouseDown"); }
void previousUp(qor::IWindow*, int, int, int, int, int) { CallbackLog::add("previous MouseUp"); }

// A widget whose popup menus the test sees closing.
class MenuOwner : public RecordingWidget {
public:
    using RecordingWidget::RecordingWidget;
    // Only logs: the engine itself has to forget the menu's owner, which the test checks apart.
    void closeOpenedPopupMenuBoxes() override { CallbackLog::add("close menus " + std::string(getName().m_data)); }
};

class ScreenMouse : public guiTest::ScreenEngineFixture {
protected:
    // The pointer starts away from every widget.
    void SetUp() override
    {
        // The base set-up comes first because the move below already goes through the engine it
        // prepares.
        ScreenEngineFixture::SetUp();
        move(-1000, -1000);
        // The move above may have set a cursor shape, which would be counted in the test's own
        // list.
        cursors().clear();
    }

    // A widget drawn at rect and hit there as a whole, under the region name given.
    template <class W = RecordingWidget>
    W* widgetAt(const char* name, const qor::Rect<float>& rect, const std::string& region = "")
    {
        W* widget = make<W>(name);
        widget->m_skin = FULL_SKIN;
        widget->m_outOfFocus = 0;
        widget->setCanvasRect(qor::ExtRect<float>(rect, 0, 0, 0, 0, 0, 65536, 0, 65536, qor::ExtVector2<float>()));
        // The hit region is a separate entry made from the same rect. Tests change what is hit by
        // editing m_physics->m_regions, without touching the widget.
        m_physics->addWidget(widget, rect, region);
        draw(widget);
        return widget;
    }
    // The pointer comes to (x, y) and a frame hit-tests it.
    void pointAt(int x, int y)
    {
        // This move still acts on the hit of the frame before; the frame after it finds what lies
        // at (x, y). To make the engine act on that, a test has to send another move or a press.
        move(x, y);
        frame();
    }
};

} // namespace

TEST_F(ScreenMouse, HoverAndThePressCandidateComeFromThePreviousFrame)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    RecordingWidget* b = widgetAt("b", {0, 100, 100, 50});
    frame();
    // The frame before tested the far-away starting point, so there is no hit yet and no hover
    // widget.
    move(10, 10);
    EXPECT_EQ(nullptr, m_engine->m_hoverWidget.peek());
    frame();
    // The pointer is over b already, but the last hit test found a.
    move(10, 110);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(a), m_engine->m_hoverWidget.peek());
    EXPECT_EQ("MouseOn", a->look());
    frame();
    // One more move, by a single pixel, is enough to act on the new hit; a gets its look back in
    // the same step.
    move(10, 111);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(b), m_engine->m_hoverWidget.peek());
    EXPECT_EQ("Normal", a->look());
    EXPECT_EQ("MouseOn", b->look());
}

TEST_F(ScreenMouse, APressWithoutAPriorHitMissesTheGui)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    frame();
    m_engine->setEventMouseDown(&mouseDown);
    log().clear();
    press(10, 10);
    // The pointer was outside when the last frame ran, so the press finds no candidate although
    // (10, 10) lies within a.
    EXPECT_EQ(nullptr, m_engine->m_capturedWidget.peek());
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, log());
    release(10, 10);

    // The same press after a move and a frame captures a and re-tests the press point.
    log().clear();
    pointAt(10, 10);
    // Both counters are read after the pointing frame, so the difference of one belongs to the
    // press alone: one more layout pass and one more hit test.
    const int tests = m_physics->m_hitTests;
    const int passes = m_generic->m_begins;
    press(10, 10);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(a), m_engine->m_capturedWidget.peek());
    EXPECT_EQ(tests + 1, m_physics->m_hitTests);
    EXPECT_EQ(passes + 1, m_generic->m_begins);
    EXPECT_EQ("Click", a->look());
    EXPECT_FALSE(a->isOutOfFocus());
}

TEST_F(ScreenMouse, ALeftClickRestoresTheLookThenReportsClickAndRelease)
{
    RecordingWidget* button = widgetAt("button", {0, 0, 100, 50});
    m_engine->setEventMouseDown(&mouseDown);
    m_engine->setEventMouseUp(&mouseUp);
    m_engine->setEventClick(&clicked);
    m_engine->m_previousEventMouseUp = &previousUp;
    pointAt(10, 10);
    log().clear();
    press(10, 10);
    // The application's callback runs between two refreshes.
    EXPECT_EQ((std::vector<std::string>{"Refresh", "MouseDown button 100", "Refresh"}), log());
    EXPECT_EQ("Click", button->look());
    log().clear();
    release(10, 10);
    // The look is restored before the click is reported, so a click callback already finds the
    // button "Normal". The earlier window handler is called last.
    EXPECT_EQ((std::vector<std::string>{"Refresh", "Click button 1", "MouseUp button 100", "previous MouseUp"}),
              log());
    EXPECT_EQ("Normal", button->look());
    // Remembered after a full click only; a release on another widget leaves it null, as the next
    // test shows.
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(button), m_engine->m_dblClickWidget.peek());
    EXPECT_EQ(nullptr, m_engine->m_capturedWidget.peek());
    EXPECT_EQ(0, m_engine->m_leftButton);
    EXPECT_EQ(2, cursors().back());
}

TEST_F(ScreenMouse, AReleaseElsewhereIsNoClickAndOtherButtonsKeepTheLook)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    widgetAt("b", {0, 100, 100, 50});
    m_engine->setEventClick(&clicked);
    pointAt(10, 10);
    press(10, 10);
    pointAt(10, 110);
    log().clear();
    release(10, 110);
    // The single refresh comes from a getting its look back. No click is logged for either widget,
    // although the callback is set.
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, log());
    EXPECT_EQ("Normal", a->look());
    EXPECT_EQ(nullptr, m_engine->m_dblClickWidget.peek());

    // Middle and right: no "Click" look, the click carries their code.
    const struct {
        // The code is the number the click callback receives: 2 for middle and 3 for right, next
        // to 1 for left.
        int middle, right, code;
    } cases[] = {{1, 0, 2}, {0, 1, 3}};
    for (const auto& c : cases) {
        pointAt(10, 10);
        // Cleared after pointing, so that the looks counted below are those selected by the press
        // and release.
        a->m_actions.clear();
        log().clear();
        press(10, 10, 0, c.middle, c.right);
        release(10, 10, 0, c.middle, c.right);
        EXPECT_EQ((std::vector<std::string>{"Refresh", "Click a " + std::to_string(c.code)}), log()) << c.code;
        EXPECT_EQ(0, std::count(a->m_actions.begin(), a->m_actions.end(), "Click"));
    }
}

TEST_F(ScreenMouse, APressOnEmptySpaceClosesTheOpenMenuThenChains)
{
    MenuOwner* owner = make<MenuOwner>("combo");
    // The owner has no hit region and was never drawn: the engine closes the menu through this
    // reference alone.
    m_engine->m_openedMenuOwner.set(owner);
    m_engine->m_previousEventMouseDown = &previousDown;
    frame();
    log().clear();
    press(500, 500);
    // The menu closes before the event is passed on, so the earlier handler already finds it shut.
    EXPECT_EQ((std::vector<std::string>{"close menus combo", "previous MouseDown", "Refresh"}), log());
    EXPECT_EQ(nullptr, m_engine->m_openedMenuOwner.peek());
}

TEST_F(ScreenMouse, TheFreshHitTestDecidesTheCapturedWidget)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    RecordingWidget* b = widgetAt("b", {0, 100, 100, 50});
    m_engine->setEventMouseDown(&mouseDown);
    pointAt(10, 10);
    log().clear();
    // The layout moved: the press point lies on b now.
    press(10, 110);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(b), m_engine->m_capturedWidget.peek());
    EXPECT_EQ("Normal", a->look());
    EXPECT_EQ("Click", b->look());
    release(10, 110);

    // Nothing under the press point: no widget event at all.
    pointAt(10, 10);
    log().clear();
    press(500, 500);
    // The old candidate a is dropped too: the fresh test found nothing, so no MouseDown is logged
    // even though one was due for a.
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, log());

    // A failing layout pass keeps the last hit and the capture.
    release(500, 500);
    pointAt(10, 10);
    // Makes the layout pass of the press fail, so there is no fresh hit test to replace the
    // candidate. The press at (10, 110) therefore stays with a, although b lies there.
    m_generic->m_beginResult = 0;
    log().clear();
    press(10, 110);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(a), m_engine->m_capturedWidget.peek());
    EXPECT_EQ("MouseDown a 100", log()[1]);
}

TEST_F(ScreenMouse, FormWindowRegionsStartTheirDrag)
{
    // Mode 1 is a form window drag; its index is 9 for moving and 1 to 8 for the edges and
    // corners. Opposite sides share a cursor: left top and right bottom 11, right top and left
    // bottom 9, top and bottom 10, left and right 12. The plain title starts no drag and sets no
    // cursor, written as -1.
    const struct {
        const char* region;
        int mode, index, cursor;
    } cases[] = {
        {"WidgetMove", 1, 9, 2},          {"WidgetResizeLeftTop", 1, 1, 11}, {"WidgetResizeRightBottom", 1, 2, 11},
        {"WidgetResizeRightTop", 1, 3, 9}, {"WidgetResizeLeftBottom", 1, 4, 9}, {"WidgetResizeTop", 1, 5, 10},
        {"WidgetResizeBottom", 1, 6, 10}, {"WidgetResizeLeft", 1, 7, 12},     {"WidgetResizeRight", 1, 8, 12},
        {"WidgetTitle", 0, 0, -1},
    };
    FakeFormWindow* form = widgetAt<FakeFormWindow>("form", {0, 0, 200, 100});
    for (const auto& c : cases) {
        // Renamed before the pointing frame, since the hit found there carries the region's name.
        m_physics->m_regions[0].name = c.region;
        pointAt(10, 10);
        cursors().clear();
        press(10, 10);
        EXPECT_EQ(c.mode, m_engine->m_dragMode) << c.region;
        // Without a drag the index has no meaning and may be left from an earlier case.
        if (c.mode != 0) {
            EXPECT_EQ(c.index, m_engine->m_dragIndex) << c.region;
        }
        EXPECT_EQ(c.cursor, cursors().empty() ? -1 : cursors().front()) << c.region;
        release(10, 10);
        EXPECT_EQ(0, m_engine->m_dragMode);
    }
    // A form window that cannot move leaves the drag mode as it was.
    form->m_moveable = 0;
    m_physics->m_regions[0].name = "WidgetMove";
    pointAt(10, 10);
    // A value no drag in these tests uses, so finding it again proves that the press neither
    // starts a drag nor resets the mode.
    m_engine->m_dragMode = 7;
    press(10, 10);
    EXPECT_EQ(7, m_engine->m_dragMode);
}

TEST_F(ScreenMouse, FormWindowDragsRecomputeFromThePressRect)
{
    FakeFormWindow* form = widgetAt<FakeFormWindow>("form", {100, 100, 200, 100}, "WidgetResizeLeft");
    form->getElement2DReserved()->setDisplayScaling(1.5f);
    pointAt(110, 110);
    press(110, 110);
    cursors().clear();
    // 30 pixels at scaling 1.5 are 20 units: x goes from 100 to 120 and the width from 200 to 180,
    // which keeps the right edge at 300.
    move(140, 110, 1);
    EXPECT_EQ(120.0f, form->getCanvasRect().x);
    EXPECT_EQ(180.0f, form->getCanvasRect().width);
    EXPECT_EQ(std::vector<int>{12}, cursors());
    // Every move starts again from the press: -7 pixels at scaling 2 is -3, not an accumulation.
    form->getElement2DReserved()->setDisplayScaling(2.0f);
    // 103 - 110 = -7 pixels, halved to -3.5 and cut towards zero to -3. Counted from the press
    // rect this gives x 97 and width 203; counted from the last move, x would be 117.
    move(103, 110, 1);
    EXPECT_EQ(97.0f, form->getCanvasRect().x);
    EXPECT_EQ(203.0f, form->getCanvasRect().width);
    EXPECT_EQ(100.0f, form->getCanvasRect().y);

    // A scaling of 0 or NaN moves nothing.
    for (float scaling : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Dividing the pointer's way by either value gives no usable distance, so the rect must
        // stay as the last good move left it.
        form->getElement2DReserved()->setDisplayScaling(scaling);
        move(400, 400, 1);
        EXPECT_EQ(97.0f, form->getCanvasRect().x);
        EXPECT_EQ(203.0f, form->getCanvasRect().width);
    }
    release(400, 400);

    // A move drags x and y; a right-bottom resize may write a negative width as it is.
    form->getElement2DReserved()->setDisplayScaling(1.0f);
    m_physics->m_regions[0].name = "WidgetResizeRightBottom";
    // The first drag left the form at x 97, so the rect is set again to give the next figures a
    // known start.
    form->setCanvasRect(qor::ExtRect<float>({100, 100, 200, 100}, 0, 0, 0, 0, 0, 65536, 0, 65536, {}));
    pointAt(110, 110);
    press(110, 110);
    // The pointer goes by -200 - 110 = -310 and 100 - 110 = -10, so the width becomes 200 - 310 =
    // -110 and the height 100 - 10 = 90.
    move(-200, 100, 1);
    EXPECT_EQ(-110.0f, form->getCanvasRect().width);
    EXPECT_EQ(90.0f, form->getCanvasRect().height);
}

TEST_F(ScreenMouse, DockingSeparatorsStayAwayFromTheLayoutEdges)
{
    FakeDockingLayout* layout = widgetAt<FakeDockingLayout>("layout", {0, 0, 300, 300}, "DockingLayoutVSeparator");
    // A separator keeps 64 from both edges. In a layout of 300, 150 - 140 = 10 is raised to 64,
    // and 150 + 120 = 270 is lowered to 300 - 64 = 236. In one of 100 the upper bound 36 lies
    // below 64, and 64 wins. Anchor 1 counts from the far edge in negative numbers: -100 + 90 =
    // -10 becomes -64, and -280 becomes -236.
    const struct {
        float size;
        float position;
        unsigned char anchor;
        int delta;
        float expected;
    } cases[] = {
        {300, 150, 0, -140, 64}, {300, 150, 0, 120, 236}, {100, 50, 0, 10, 64},     {100, 50, 0, -30, 64},
        {300, -100, 1, 90, -64}, {300, -100, 1, -180, -236},
    };
    for (const auto& c : cases) {
        // Only the size used for the limits changes; the hit region stays 300 wide, so (150, 150)
        // still hits the small layout.
        layout->getElement2DReserved()->setSolvedRect(qor::Rect<float>(0, 0, c.size, c.size));
        layout->m_v.clear();
        // A first separator that is not dragged, so that the index 1 carried by the region has to
        // be used to find the right one.
        layout->m_v.pushBack(qor::ExtPositionX<float>(10, 0));
        layout->m_v.pushBack(qor::ExtPositionX<float>(c.position, c.anchor));
        m_physics->m_regions[0].index = 1;
        pointAt(150, 150);
        cursors().clear();
        press(150, 150);
        EXPECT_EQ(4, m_engine->m_dragMode);
        EXPECT_EQ(1, m_engine->m_dragIndex);
        EXPECT_EQ(12, cursors().front());
        move(150 + c.delta, 150, 1);
        EXPECT_EQ(c.expected, layout->m_v[1].x) << c.size << " " << c.delta;
        // The drag writes the position and must leave the edge it is measured from unchanged.
        EXPECT_EQ(c.anchor, layout->m_v[1].xAnchor);
        release(150 + c.delta, 150);
    }
    // Horizontal separators move with y.
    m_physics->m_regions[0].name = "DockingLayoutHSeparator";
    m_physics->m_regions[0].index = 0;
    layout->getElement2DReserved()->setSolvedRect(qor::Rect<float>(0, 0, 300, 300));
    layout->m_h.pushBack(qor::ExtPositionY<float>(100, 0));
    pointAt(150, 150);
    press(150, 150);
    EXPECT_EQ(3, m_engine->m_dragMode);
    // The pointer also goes 250 to the right, which a horizontal separator ignores; only the 20
    // downwards count.
    move(400, 170, 1);
    EXPECT_EQ(120.0f, layout->m_h[0].y);
    release(400, 170);

    // An index the layout does not have starts no drag.
    m_physics->m_regions[0].index = 5;
    pointAt(150, 150);
    // Read before the press, so an update caused by either the press or the move would show.
    const int updates = layout->m_aspectUpdates;
    press(150, 150);
    EXPECT_EQ(0, m_engine->m_dragMode);
    move(200, 200, 1);
    EXPECT_EQ(updates, layout->m_aspectUpdates);
}

TEST_F(ScreenMouse, TheSlideButtonScrollsByItsShareOfTheFreeTrack)
{
    FakeScrollBar* bar = widgetAt<FakeScrollBar>("bar", {0, 0, 200, 20});
    RecordingWidget* slide = make<RecordingWidget>("SlideButton");
    slide->m_skin = FULL_SKIN;
    ASSERT_TRUE(bar->pushBackToClientPage(slide));
    slide->setEventParentCount(1);
    // The button covers the left 40 of the bar's own region, so it is put ahead of the bar in the
    // list for (10, 10) to mean the button.
    m_physics->m_regions.insert(m_physics->m_regions.begin(),
                                {qor::Rect<float>(0, 0, 40, 20), slide, "", 0, slide});
    draw(slide);
    slide->getElement2DReserved()->setParentSolvedRect(qor::Rect<float>(0, 0, 200, 20));
    slide->getElement2DReserved()->setSolvedRect(qor::Rect<float>(0, 0, 40, 20));
    pointAt(10, 10);
    press(10, 10);
    move(42, 10, 1);
    release(42, 10);
    EXPECT_EQ((std::vector<std::string>{"startScroll", "scrollValueWithDelta", "endScroll"}), bar->m_calls);
    // The scroll during the move and the one ending the drag each pass a delta, both measured from
    // the press.
    ASSERT_EQ(2u, bar->m_deltas.size());
    // The free track is 200 - 40 + 1 = 161 pixels. The pointer went 32, so the share in percent is
    // 32 * 100 / 161, about 19.9.
    EXPECT_DOUBLE_EQ(3200.0 / 161.0, bar->m_deltas[0]);
    EXPECT_DOUBLE_EQ(3200.0 / 161.0, bar->m_deltas[1]);

    // No free track: no scroll, no division.
    bar->m_calls.clear();
    // One pixel wider than the track, so that 200 - 201 + 1 = 0 would be the divisor.
    slide->getElement2DReserved()->setSolvedRect(qor::Rect<float>(0, 0, 201, 20));
    pointAt(10, 10);
    press(10, 10);
    move(42, 10, 1);
    release(42, 10);
    // The press still starts a scroll, but neither the move nor the release adds a call.
    EXPECT_EQ(std::vector<std::string>{"startScroll"}, bar->m_calls);
}

TEST_F(ScreenMouse, ATextBoxPlacesItsCursorTwoLayersLater)
{
    FakeTextBox* box = widgetAt<FakeTextBox>("box", {0, 0, 300, 100});
    pointAt(10, 10);
    // Removes what the set-up frames queued, so that the counts below belong to the press.
    m_graphics->discard();
    box->m_cursorBytes = 4;
    press(30, 40);
    ASSERT_EQ(1u, m_graphics->m_pointerQueries.size());
    // The query uses the press point (30, 40), not the (10, 10) of the last move.
    EXPECT_EQ(30.0f, m_graphics->m_pointerQueries[0].point.x);
    EXPECT_EQ(1, m_graphics->m_pointerQueries[0].flag);
    EXPECT_TRUE(box->isLockedOnExternalEvents());
    // A second press before the layers close queues nothing.
    release(30, 40);
    // The box is still locked from the first press, so the barrier count stays at 1.
    press(30, 40);
    EXPECT_EQ(1u, m_graphics->m_barriers.size());
    EXPECT_TRUE(box->m_calls.empty());
    // The first layer places the cursor and keeps the lock. The second gathers the selection, sets
    // both its ends to the cursor's byte 4 and unlocks the box.
    m_graphics->flush();
    EXPECT_EQ(std::vector<std::string>{"updateCursorPosition"}, box->m_calls);
    EXPECT_TRUE(box->isLockedOnExternalEvents());
    m_graphics->flush();
    EXPECT_EQ((std::vector<std::string>{"updateCursorPosition", "gather 0"}), box->m_calls);
    EXPECT_EQ(4u, box->m_selectionStart);
    EXPECT_EQ(4u, box->m_selectionEnd);
    EXPECT_FALSE(box->isLockedOnExternalEvents());
    release(30, 40);
    EXPECT_EQ(18, cursors().back());

    // Without a graphics engine to run it, the step is dropped and the box stays free.
    m_graphics->m_acceptBarriers = 0;
    pointAt(10, 10);
    press(30, 40);
    EXPECT_FALSE(box->isLockedOnExternalEvents());
}

TEST_F(ScreenMouse, HoverSwitchesLooksAndCursors)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    RecordingWidget* plain = widgetAt("plain", {0, 100, 100, 50});
    // With no "MouseOn" look there is nothing to restore later, so the engine has no need to
    // remember this widget as hovered.
    plain->m_skin = {"Normal"};
    FakeFormWindow* form = widgetAt<FakeFormWindow>("form", {200, 0, 100, 100}, "WidgetResizeTop");
    widgetAt<FakeTextBox>("box", {400, 0, 100, 100});
    m_engine->setEventEditorMouseMove(&editorMove);
    m_engine->setEventMouseMove(&mouseMove);

    pointAt(10, 10);
    log().clear();
    // Repeats the same point, because the move inside pointAt acted on the hit before it. The
    // editor callback runs as well, with null for both widget and element.
    move(10, 10);
    EXPECT_EQ((std::vector<std::string>{"Refresh", "MouseMove a", "EditorMove null null"}), log());
    // A widget without "MouseOn" is not kept as the hover widget; a is restored.
    pointAt(10, 110);
    log().clear();
    move(10, 110);
    EXPECT_EQ("Normal", a->look());
    EXPECT_EQ(nullptr, m_engine->m_hoverWidget.peek());
    EXPECT_EQ((std::vector<std::string>{"Refresh", "MouseMove plain", "EditorMove null null"}), log());

    // A form that cannot be sized shows the ordinary cursor 2 over its resize region, not 10. The
    // text box gives 18, and empty space goes back to 2.
    const struct {
        int x;
        bool sizeable;
        int cursor;
    } cases[] = {{210, true, 10}, {210, false, 2}, {410, true, 18}, {700, true, 2}};
    for (const auto& c : cases) {
        form->m_sizeable = c.sizeable;
        pointAt(c.x, 10);
        cursors().clear();
        move(c.x, 10);
        // The whole list is compared, so the move must set the cursor exactly once.
        EXPECT_EQ(std::vector<int>{c.cursor}, cursors()) << c.x;
    }
    // Over nothing: the hover widget goes and the hover time is renewed.
    guiTest::setTestClockMilliseconds(77);
    pointAt(700, 700);
    move(700, 700);
    EXPECT_EQ(nullptr, m_engine->m_hoverWidget.peek());
    // The clock is set in milliseconds and the hover time is kept in nanoseconds: 77 * 1000000.
    EXPECT_EQ(77000000, m_engine->m_hoverTime);
}

TEST_F(ScreenMouse, LeavingAndReenteringThePressedWidgetTogglesClick)
{
    RecordingWidget* a = widgetAt("a", {0, 0, 100, 50});
    widgetAt("b", {0, 100, 100, 50});
    pointAt(10, 10);
    press(10, 10);
    pointAt(10, 110);
    log().clear();
    // The third argument says the left button is still held; without it this would be an ordinary
    // hover.
    move(10, 110, 1);
    EXPECT_EQ("Normal", a->look());
    EXPECT_EQ(std::vector<std::string>{"Refresh"}, log());
    pointAt(10, 10);
    move(10, 10, 1);
    EXPECT_EQ("Click", a->look());
    // Only the right button held: no look change.
    release(10, 10);
    pointAt(10, 10);
    press(10, 10, 0, 0, 1);
    // Cleared after the press, so only looks selected by leaving the widget would show.
    a->m_actions.clear();
    pointAt(10, 110);
    EXPECT_TRUE(a->m_actions.empty());
}

// ---- what a left press means to the widget pressed

namespace {

void openedOrClosed(qor::IWidget2D<float>* view, qor::IViewItem2D<float>* item)
{
    CallbackLog::add("OpenOrCloseItem " + CallbackLog::nameOf(view) + " " + CallbackLog::nameOf(item));
}
// Logs how many items the list holds, not which ones.
void selected(qor::IWidget2D<float>* target, const qor::IListOfObjects* items)
{
    CallbackLog::add("SelectedItems " + CallbackLog::nameOf(target) + " " + std::to_string(items->getSize()));
}

// Adds views, rows and items to the mouse fixture. A row is a button tied to an item, drawn and
// given its own hit region, so a press on it reaches the item through the view.
class ScreenWidgetPress : public ScreenMouse {
protected:
    // A row of rows at rect, hit under the region name given.
    guiTest::FakeButton* rowAt(guiTest::ItemRows& rows, const char* name, qor::IViewItem2D<float>* item,
                               const qor::Rect<float>& rect, const std::string& region = "",
                               qor::ButtonWidget2DBehaviorEnum behavior = qor::ButtonWidget2DBehaviorEnum::NORMAL)
    {
        guiTest::FakeButton* row = rows.addRow(make<guiTest::FakeButton>(name, behavior), item);
        row->m_outOfFocus = 0;
        // The region is appended behind the ones already there, so m_regions[0] keeps its meaning
        // for a test that made a widget first.
        m_physics->m_regions.push_back({rect, row, region, 0, row});
        draw(row);
        return row;
    }
    guiTest::FakeView* view(guiTest::FakeView* made)
    {
        // The views come from FakeView's own factory functions or from new, not from make, so they
        // are added to the fixture's widget list by hand.
        m_widgets.push_back(made);
        made->m_outOfFocus = 0;
        draw(made);
        return made;
    }
    void click(int x, int y)
    {
        pointAt(x, y);
        press(x, y);
        release(x, y);
    }
};

} // namespace

TEST_F(ScreenWidgetPress, TreeItemsOpenAndCloseFromTheirButton)
{
    m_engine->setEventOpenOrCloseItem(&openedOrClosed);
    guiTest::FakeView* tree = view(guiTest::FakeView::treeView("tree"));
    guiTest::ItemRows rows(tree);
    guiTest::FakeItem* folder = guiTest::FakeItem::treeItem("folder");
    guiTest::FakeItem* file = guiTest::FakeItem::treeItem("file");
    guiTest::FakeItem* inner = guiTest::FakeItem::treeItem("inner");
    ASSERT_TRUE(folder->pushBack(inner));
    // The folder holds its child from here on, so the reference from creating it is given up.
    inner->release();
    rowAt(rows, "toggle", file, {0, 0, 10, 10}, "TreeItemOpenOrClose");
    guiTest::FakeButton* folderRow = rowAt(rows, "folderRow", folder, {20, 0, 100, 10});
    // Cleared so that the dirty flag seen after the click can only come from the click.
    rows.m_container->getMutableViewItems(0)->setDirty(0);
    // Hits the named region, which toggles the item whether or not it has children: file has none.
    click(5, 5);
    EXPECT_TRUE(file->isOpened());
    EXPECT_TRUE(rows.m_container->getMutableViewItems(0)->isDirty());
    EXPECT_TRUE(rows.m_container->getContainerViewElement2DReserved()->isDirtyContainerResize());
    // Opening an item changes the number of rows, so the view's items, its container's size and
    // the tree's resize signal are all expected to be marked.
    EXPECT_TRUE(tree->consumePendingResizeSignal());
    EXPECT_NE(log().end(), std::find(log().begin(), log().end(), "OpenOrCloseItem tree file"));

    // A folder row opens anywhere; a row that is part of a skin reaches no application callback.
    folderRow->setAsUnfoldedAspect(1);
    log().clear();
    // The folder row has no region name; it opens because its item has a child.
    click(50, 5);
    EXPECT_TRUE(folder->isOpened());
    EXPECT_EQ(log().end(), std::find(log().begin(), log().end(), "OpenOrCloseItem tree folder"));
    for (guiTest::FakeItem* item : {folder, file}) item->release();
}

TEST_F(ScreenWidgetPress, SelectionRowsCheckByTheKeysHeld)
{
    m_engine->setEventSelectedItems(&selected);
    guiTest::FakeView* list = view(guiTest::FakeView::listView("list"));
    guiTest::ItemRows rows(list);
    guiTest::FakeItem* item = guiTest::FakeItem::listItem("item");
    rowAt(rows, "row", item, {0, 0, 10, 10}, "", qor::ButtonWidget2DBehaviorEnum::SELECTION);
    // Put in the checked list by hand, so the selection callback reports 1 item in all the cases,
    // whatever mode the row was given.
    rows.m_container->getContainerViewElement2DReserved()->getMutableCheckedItems(0)->pushBack(item);
    // The last number is the mode handed to setChecked: 1 with key 17 held, 2 with key 16, 0 with
    // neither. A view without multiple selection gets 0 even with 17 held.
    const struct {
        bool multi;
        std::set<int> keys;
        int mode;
    } cases[] = {{true, {17}, 1}, {true, {16}, 2}, {true, {}, 0}, {false, {17}, 0}};
    for (const auto& c : cases) {
        list->m_multiSelection = c.multi;
        guiTest::SystemSpies::keysDown() = c.keys;
        log().clear();
        click(5, 5);
        EXPECT_NE(log().end(), std::find(log().begin(), log().end(), "setChecked row 1 " + std::to_string(c.mode)))
            << c.multi << " " << c.mode;
        EXPECT_NE(log().end(), std::find(log().begin(), log().end(), "SelectedItems list 1"));
    }
    item->release();
}

TEST_F(ScreenWidgetPress, AComboBoxOpensItsDropDownAndALeafClosesIt)
{
    guiTest::FakeComboBox* combo = widgetAt<guiTest::FakeComboBox>("combo", {0, 100, 50, 20});
    guiTest::FakeComboBox* other = widgetAt<guiTest::FakeComboBox>("other", {100, 100, 50, 20});
    pointAt(5, 105);
    log().clear();
    press(5, 105);
    // Second in the log, after the refresh for the pressed look.
    EXPECT_EQ("open combo null combo 1", log()[1]);
    EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(combo), m_engine->m_openedMenuOwner.peek());
    EXPECT_EQ(1, m_generic->m_relocations);
    release(5, 105);

    // The second combo box is outside the open menu: the press only closes the first drop-down.
    pointAt(105, 105);
    log().clear();
    press(105, 105);
    // The press is used up by closing: the other combo box does not open, and it takes another
    // press to do so.
    EXPECT_EQ((std::vector<std::string>{"close combo", "Refresh"}), log());
    EXPECT_EQ(nullptr, m_engine->m_openedMenuOwner.peek());
    release(105, 105);
    (void)other;

    // A leaf of the drop-down (a menu box owned by the combo box) is copied into the combo box.
    m_engine->setEventSelectedItems(&selected);
    guiTest::FakeView* menu = view(guiTest::FakeView::menuBox("menu"));
    // The owner link leads from a press in the menu back to the combo box that receives the
    // choice.
    menu->m_menuCompanion.setMenuBoxOwner(combo);
    ASSERT_TRUE(combo->pushBackToClientPage(menu));
    guiTest::ItemRows rows(menu);
    guiTest::FakeItem* leaf = guiTest::FakeItem::menuItem("leaf");
    leaf->setIndex(4);
    rowAt(rows, "leafRow", leaf, {0, 0, 50, 10});
    // The press before cleared the owner, so the open state is set up again without a further
    // click.
    m_engine->m_openedMenuOwner.set(combo);
    pointAt(5, 5);
    log().clear();
    press(5, 5);
    EXPECT_EQ("leaf", combo->m_selectedName);
    EXPECT_EQ(4u, combo->m_selectedIndex);
    // The selection is reported for the combo box, not for the menu that holds the leaf.
    EXPECT_NE(log().end(), std::find(log().begin(), log().end(), "SelectedItems combo 1"));
    EXPECT_EQ("close combo", log()[log().size() - 2]);
    EXPECT_EQ(nullptr, m_engine->m_openedMenuOwner.peek());
    // The pressed row belongs to the menu that has just closed, so neither the capture nor the
    // hover may go on pointing at it.
    EXPECT_EQ(nullptr, m_engine->m_capturedWidget.peek());
    EXPECT_EQ(nullptr, m_engine->m_hoverWidget.peek());
    // Undone while both widgets still exist.
    menu->m_menuCompanion.clearMenuBoxOwner();
    leaf->release();
}

TEST_F(ScreenWidgetPress, AnEditorModePressGoesToTheEditor)
{
    m_engine->setEventEditorMouseDown(&editorMove);
    m_engine->setEventMouseDown(&mouseDown);
    RecordingWidget* edited = widgetAt("edited", {0, 0, 50, 50});
    // The child that the editor callback is handed together with the widget.
    qor::IElement2D<float>* viewRect = qor_createObject<qor::IElement2D<float> >();
    viewRect->setName("WidgetClientViewRect");
    ASSERT_TRUE(edited->pushBack(viewRect));
    edited->getElementReserved()->setTempEditorMode(1);
    pointAt(5, 5);
    log().clear();
    press(5, 5);
    // The whole log: a widget in editor mode gets no MouseDown callback and no refresh for a
    // pressed look.
    EXPECT_EQ(std::vector<std::string>{"EditorMove edited WidgetClientViewRect"}, log());
    // Held from the press to the release, which clears it again.
    EXPECT_EQ(static_cast<qor::IElement2D<float>*>(viewRect), m_engine->m_editorElement.peek());
    release(5, 5);
    EXPECT_EQ(nullptr, m_engine->m_editorElement.peek());
    viewRect->release();
}

// ---- what a move means to the widget under it

namespace {

// Fills in both item interfaces with stubs, so that the class below has to write only what the tab
// tests use. T is defined for the operation lists expanded here.
class FakeTabItemStubs : public qor::WidgetItem2D<float>, public virtual qor::ITabPageItem2D<float> {
public:
    typedef float T;
    QOR_ILIST_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_ITAB_PAGE_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeTabItem : public FakeTabItemStubs {
public:
    explicit FakeTabItem(const char* name) { setName(name); }
    const guid_t& getClassGUID() const override { return QOR_TAB_PAGE_ITEM_2D_CLASS_GUID; }
    // Answers to the list item identifier as well as its own, so that code looking for either kind
    // finds this item.
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_TAB_PAGE_ITEM_2D_CLASS_GUID || guid == QOR_LIST_ITEM_2D_CLASS_GUID ||
               qor::WidgetItem2D<float>::findClassGUID(guid);
    }
};

// A tab strip whose items are a plain list.
class FakeTabStrip : public guiTest::FakeView, public virtual qor::ITabStripWidget2D<float> {
public:
    typedef float T;
    QOR_ITAB_STRIP_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    explicit FakeTabStrip(const char* name)
        : FakeView(name, QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID, {&QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID})
    {
        m_items = qor_createObject<qor::IListOfObjects>();
    }
    ~FakeTabStrip() override { m_items->release(); }
    // Ignores its argument and hands out the real list, so the engine's reordering shows directly
    // in order().
    qor::IListOfObjects* getMutableListItems(bool_t) override { return m_items; }
    // Joins the one-letter names in list order, so a whole arrangement compares as one string such
    // as "cabd".
    std::string order() const
    {
        std::string names;
        for (qor::ListOfObjectsIterator it = m_items->begin(); it != m_items->end(); ++it)
            names += CallbackLog::nameOf(*it);
        return names;
    }

    qor::IListOfObjects* m_items;
};

} // namespace

TEST_F(ScreenWidgetPress, DraggingATabMovesItIntoThePlaceOfTheTabUnderThePointer)
{
    FakeTabStrip* strip = new FakeTabStrip("strip");
    view(strip);
    guiTest::ItemRows rows(strip);
    std::vector<guiTest::FakeButton*> buttons;
    for (const char* name : {"a", "b", "c", "d"}) {
        FakeTabItem* tab = new FakeTabItem(name);
        strip->m_items->pushBack(tab);
        // Buttons stand at 0, 100, 200 and 300 and are 90 wide, so x 205 is c, 5 is a and 305 is
        // d.
        buttons.push_back(rowAt(rows, (std::string("tab") + name).c_str(), tab,
                                {float(100 * buttons.size()), 0, 90, 10}, "", qor::ButtonWidget2DBehaviorEnum::SELECTION));
        tab->release();
    }
    // Press on c, drag over a: c goes before a; then over d: after d.
    pointAt(205, 5);
    press(205, 5);
    pointAt(5, 5);
    // A tab dragged towards the front lands before the one under the pointer, and one dragged
    // towards the end lands after it. The strip therefore reads "cabd" here and "abdc" after the
    // drag over d.
    move(5, 5, 1);
    EXPECT_EQ("cabd", strip->order());
    pointAt(305, 5);
    move(305, 5, 1);
    EXPECT_EQ("abdc", strip->order());
    // Over a plain widget nothing moves (the move that brings the pointer there still acts on d, the
    // last hit).
    widgetAt("plain", {500, 0, 10, 10});
    pointAt(505, 5);
    // Read after pointAt, because the move inside it may still change the order.
    const std::string before = strip->order();
    move(505, 5, 1);
    EXPECT_EQ(before, strip->order());
    release(505, 5);
}

// Pressing a tab re-lays its strip out: the captured button is replaced and hangs in no view, yet
// the drag goes on moving its tab, within the strip that holds the tab only.
TEST_F(ScreenWidgetPress, ATabWhoseButtonWasReplacedAfterThePressStillMoves)
{
    // Keeps the row helpers alive after the lambda returns, for as long as the strips are used.
    std::vector<std::unique_ptr<guiTest::ItemRows> > allRows;
    auto stripWithTabs = [&](const char* name, std::initializer_list<const char*> tabs, float top) {
        FakeTabStrip* strip = new FakeTabStrip(name);
        view(strip);
        auto* rows = new guiTest::ItemRows(strip);
        allRows.emplace_back(rows);
        float left = 0;
        for (const char* tabName : tabs) {
            FakeTabItem* tab = new FakeTabItem(tabName);
            strip->m_items->pushBack(tab);
            rowAt(*rows, (std::string("tab") + tabName).c_str(), tab, {left, top, 90, 10}, "",
                  qor::ButtonWidget2DBehaviorEnum::SELECTION);
            tab->release();
            left += 100;
        }
        return std::make_pair(strip, rows);
    };
    auto strip = stripWithTabs("strip", {"a", "b", "c"}, 0);
    // Placed 50 lower, so that the two strips' buttons do not overlap.
    auto other = stripWithTabs("other", {"x", "y"}, 50);
    pointAt(105, 5);
    press(105, 5);
    // The strip drops the pressed button from its rows.
    qor::IContainerViewElement2D<float>* rows = strip.second->m_container;
    ASSERT_TRUE(rows->remove(m_engine->m_capturedWidget.peek()));
    // The capture still refers to the button, but there is no parent left to climb to the strip.
    // The drag has to find it through the tab.
    ASSERT_EQ(nullptr, m_engine->m_capturedWidget.peek()->getParent(1));
    // The second case goes on from the first: b goes before a, giving "bac", and then behind c,
    // giving "acb".
    for (const auto& c : {std::make_pair(5, "bac"), std::make_pair(205, "acb")}) {
        pointAt(c.first, 5);
        move(c.first, 5, 1);
        EXPECT_EQ(c.second, strip.first->order()) << c.first;
    }
    // Over a tab of another strip nothing moves (the move that brings the pointer there still acts
    // on c, the last hit).
    pointAt(5, 55);
    const std::string before = strip.first->order();
    move(5, 55, 1);
    EXPECT_EQ(before, strip.first->order());
    // The dragged tab must not cross over, so the other strip is checked too.
    EXPECT_EQ("xy", other.first->order());
    release(5, 55);
}

TEST_F(ScreenWidgetPress, ASelectionDragScrollsAtTheEdgesAndFollowsTheText)
{
    FakeTextBox* box = widgetAt<FakeTextBox>("box", {0, 0, 300, 100});
    pointAt(10, 10);
    m_graphics->discard();
    press(10, 10);
    // The press queued two layers. Both must close first, since a locked box would ignore the
    // drag.
    m_graphics->flush();
    m_graphics->flush();
    ASSERT_FALSE(box->isLockedOnExternalEvents());
    const struct {
        int y;
        uint32_t from;
        uint32_t to;
    } cases[] = {{-50, 4, 3}, {-450, 9, 4}, {-450, 2, 0}, {150, 4, 5}, {1000, 4, 9}};
    for (const auto& c : cases) {
        box->m_vScroll = c.from;
        box->m_calls.clear();
        m_graphics->m_pointerQueries.clear();
        move(20, c.y, 1);
        EXPECT_EQ(c.to, box->m_vScroll) << c.y;
        ASSERT_EQ(1u, m_graphics->m_pointerQueries.size());
        // The query point is brought back to the nearer edge, so the text layout is asked about a
        // place inside the box.
        EXPECT_EQ(c.y < 0 ? 0.0f : 100.0f, m_graphics->m_pointerQueries[0].point.y);
        EXPECT_TRUE(box->isLockedOnExternalEvents());
        // Both layers are closed so that the next case finds the box unlocked.
        m_graphics->flush();
        m_graphics->flush();
    }
    // Phase 1 brings the cursor into view with a step of a fifth of the width (at most 100).
    const struct {
        float width, cursor;
        uint32_t scroll;
        std::string expected;
    } phases[] = {{300, 20, 50, "h 0"}, {300, 400, 50, "h 160"}, {800, 400, 500, "h 300"}};
    for (const auto& p : phases) {
        // Reaches from -1000 to 2000, so y 10 is well inside and no line scrolling mixes in.
        box->m_solvedRect = qor::Rect<float>(0, -1000, p.width, 3000);
        box->m_cursorX = p.cursor;
        box->m_hScroll = p.scroll;
        box->m_cursorBytes = 7;
        move(20, 10, 1);
        // Cleared after the move, so that the calls left are those made while the layers close.
        box->m_calls.clear();
        m_graphics->flush();
        // The first layer already takes the cursor's byte as the moving end of the selection; the
        // scroll follows in the second.
        EXPECT_EQ(7u, box->m_selectionEnd);
        m_graphics->flush();
        EXPECT_EQ(p.expected, box->m_calls.back()) << p.width << " " << p.cursor;
    }
}

TEST_F(ScreenWidgetPress, AnOpenMenuRenewsTheHoverTimeOnlyWhereNoSubMenuWaits)
{
    guiTest::FakeView* menu = view(guiTest::FakeView::menuBox("menu"));
    guiTest::ItemRows rows(menu);
    guiTest::FakeItem* opened = guiTest::FakeItem::menuItem("opened");
    guiTest::FakeItem* folder = guiTest::FakeItem::menuItem("folder");
    guiTest::FakeItem* inner = guiTest::FakeItem::menuItem("inner");
    ASSERT_TRUE(folder->pushBack(inner));
    inner->release();
    guiTest::FakeItem* leaf = guiTest::FakeItem::menuItem("leaf");
    // These rows get no hit region, since the move handler is called directly with the widget
    // below.
    guiTest::FakeButton* openedRow = rows.addRow(make<guiTest::FakeButton>("openedRow"), opened);
    guiTest::FakeButton* folderRow = rows.addRow(make<guiTest::FakeButton>("folderRow"), folder);
    guiTest::FakeButton* leafRow = rows.addRow(make<guiTest::FakeButton>("leafRow"), leaf);
    RecordingWidget* plain = make<RecordingWidget>("plain");
    m_engine->m_openedMenuOwner.set(menu);
    // The time is renewed on the row whose sub menu is shown, on a leaf while none is shown, and
    // outside the menu. It is left running on another row while one is shown, and on a folder row
    // whose sub menu is still to open.
    const struct {
        qor::IMenuItem2D<float>* shown;
        qor::IWidget2D<float>* widget;
        bool renewed;
    } cases[] = {
        {opened, openedRow, true}, {opened, leafRow, false}, {nullptr, folderRow, false},
        {nullptr, leafRow, true},  {opened, plain, true},
    };
    long now = 0;
    for (const auto& c : cases) {
        menu->getWidget2DReserved()->setOpenedPopupMenuItem(c.shown);
        // A mark the clock cannot produce here, since it is set to 1 millisecond or more for each
        // case.
        m_engine->m_hoverTime = -1;
        guiTest::setTestClockMilliseconds(++now);
        qor::ScreenGuiEngine::widgetEventMouseMove(m_engine, c.widget, 0, 0, 0, 0, 0);
        EXPECT_EQ(c.renewed, m_engine->m_hoverTime != -1) << CallbackLog::nameOf(c.widget);
    }
    menu->getWidget2DReserved()->clearOpenedPopupMenuItem();
    for (guiTest::FakeItem* item : {opened, folder, leaf}) item->release();
}

TEST_F(ScreenMouse, AMenuTitleWithItsPopupOpenKeepsItsLookWhenTheHoverLeavesIt)
{
    guiTest::FakeButton* title = widgetAt<guiTest::FakeButton>("title", {0, 0, 100, 50});
    RecordingWidget* other = widgetAt("other", {0, 100, 100, 50});
    guiTest::FakeItem* menu = guiTest::FakeItem::menuItem("menu");
    // The link to the menu item is how the engine can tell that this title's popup is open.
    title->getInstanceElement2DReserved()->setLinkedItem(menu);
    // An open popup means no look at all is selected on the title; a closed one means exactly one
    // "Normal". The hover widget changes in the same way in both.
    const struct {
        const char* name;
        bool popupOpen;
        int x, y;
        std::vector<std::string> titleLooks;  // selected on the title by the move that leaves it
        qor::IWidget2D<float>* hover;
    } cases[] = {
        {"open, over nothing", true, 700, 700, {}, nullptr},
        {"open, over another widget", true, 10, 110, {}, other},
        {"closed, over nothing", false, 700, 700, {"Normal"}, nullptr},
        {"closed, over another widget", false, 10, 110, {"Normal"}, other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->getMenuItem2DReserved()->setOpenedPopupMenuBox(c.popupOpen);
        pointAt(10, 10);
        move(10, 10);
        ASSERT_EQ(static_cast<qor::IWidget2D<float>*>(title), m_engine->m_hoverWidget.peek());
        pointAt(c.x, c.y);
        // The move in pointAt still acted on the title, so what it selected is dropped before the
        // move that leaves.
        title->m_actions.clear();
        move(c.x, c.y);
        EXPECT_EQ(c.titleLooks, title->m_actions);
        EXPECT_EQ(c.hover, m_engine->m_hoverWidget.peek());
    }
    menu->getMenuItem2DReserved()->setOpenedPopupMenuBox(0);
    // The title's link is taken off before the test gives up its reference to the item.
    title->getInstanceElement2DReserved()->setLinkedItem(nullptr);
    menu->release();
}

} // namespace screenEngineMouseTests
