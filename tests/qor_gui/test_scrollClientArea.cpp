/*
 * Checks how a scrolling area derives its two scroll bars and the page offset from sizes that the
 * client view reports back. layOut plants those two sizes, an update or setter then computes range
 * and position for each direction, and the recorder shows which variables were written and in what
 * order. Without both sizes there is no range, so an update writes just the border, background and
 * bar switches. The later tests cover the position setters, the locks, and which state goes into
 * files and which into clones.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_scrollClientArea.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

typedef guiTest::RecordingControl<qor::ScrollClientAreaWidget2D<float> > RecordingArea;

class ScrollClientAreas : public guiTest::StartedProjectWithControl<qor::ScrollClientAreaWidget2D> {};

// Plants the client view's feedback: the size shown and the page's size.
template <class Area>
void layOut(Area& area, float shownWidth, float shownHeight, float pageWidth, float pageHeight)
{
    // The first size is the visible window, the second the whole page; the scroll range of a
    // direction is page minus window.
    area.plantFeedback("ClientView.ContainerSizeOnScreen",
                       qor_createVariableValue("s", qor::RectSize<float>(shownWidth, shownHeight)));
    area.plantFeedback("ClientView.MaxContainerSize",
                       qor_createVariableValue("m", qor::RectSize<float>(pageWidth, pageHeight)));
}

} // namespace

TEST_F(ScrollClientAreas, BarsFromTheFeedback)
{
    RecordingArea area;
    EXPECT_EQ(qor::BorderTypeEnum::NONE, area.getBorder());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, area.getBackgroundType());
    EXPECT_TRUE(area.hasHScroll() && area.hasHScrollAutoHide() && area.hasVScroll() && area.hasVScrollAutoHide());
    EXPECT_TRUE(area.hasMouseWheel());

    // No feedback yet: border, background and switches only.
    area.updateScrollClientAreaAspect();
    EXPECT_EQ((std::vector<std::string>{"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color",
                                        "HScrollBar.Hidden", "VScrollBar.Hidden"}),
              area.names());
    EXPECT_EQ(std::vector<std::string>{"Feature:NoBorder"}, area.m_selections);

    layOut(area, 200, 100, 500, 80);
    // The mutable getters change the positions without clamping or writing anything, so the update
    // has to correct both values itself.
    area.getMutableHScrollPosition() = 350;
    area.getMutableVScrollPosition() = 7;
    area.forget();
    area.updateScrollClientAreaAspect();
    // The two Hidden variables appear twice: first from the bar switches, then from the pass that
    // knows the sizes. last() therefore shows the result of the second pass. The vertical part has
    // no SmallChange, LargeChange or Max, because a page height of 80 fits into 100.
    EXPECT_EQ((std::vector<std::string>{
                  "Background.Color.Hidden", "Background.Image.Hidden", "Background.Color", "HScrollBar.Hidden",
                  "VScrollBar.Hidden", "HScrollBar.Hidden", "HScrollBar.Enabled", "HScrollBar.SmallChange",
                  "HScrollBar.LargeChange", "HScrollBar.Max", "HScrollBar.Value", "ClientView.OffsetPosition.X",
                  "VScrollBar.Hidden", "VScrollBar.Enabled", "VScrollBar.Value", "ClientView.OffsetPosition.Y"}),
              area.names());
    EXPECT_EQ(0, area.last<bool_t>("HScrollBar.Hidden"));
    EXPECT_EQ(1, area.last<bool_t>("HScrollBar.Enabled"));
    // The range is 500 - 200 = 300, and the planted position 350 is cut to it.
    EXPECT_EQ(300.0f, area.last<float>("HScrollBar.Max"));
    EXPECT_EQ(300.0f, area.getHScrollPosition());
    EXPECT_EQ(300.0f, area.last<float>("HScrollBar.Value"));
    EXPECT_EQ(300.0f, area.last<float>("ClientView.OffsetPosition.X"));
    EXPECT_EQ(1, area.last<bool_t>("VScrollBar.Hidden"));
    EXPECT_EQ(0, area.last<bool_t>("VScrollBar.Enabled"));
    // A page that fits has nowhere to scroll, so the old position 7 is reset to 0.
    EXPECT_EQ(0.0f, area.getVScrollPosition());
    EXPECT_TRUE(area.getScrollClientAreaWidget2DReserved()->getMaxContainerSize() == qor::RectSize<float>(500, 80));

    // Equal widths fit; an inner border of 20 makes 190 in 200 scroll by 10.
    layOut(area, 200, 100, 200, 80);
    area.updateScrollClientAreaAspect();
    EXPECT_EQ(0, area.last<bool_t>("HScrollBar.Enabled"));
    EXPECT_EQ(0.0f, area.getHScrollPosition());
    layOut(area, 200, 100, 190, 80);
    area.forget();
    // The setter recomputes the bars by itself. The border width counts once: 190 + 20 - 200 = 10.
    area.setInnerBorder(qor::RectSize<float>(20, 0));
    EXPECT_EQ(10.0f, area.last<float>("HScrollBar.Max"));

    // Switches off with an overflowing page: the vertical bar writes no Enabled, the horizontal does.
    layOut(area, 200, 100, 500, 300);
    // Setting the fields directly writes nothing, so the names below come from the one update that
    // follows.
    area.m_hScroll = 0;
    area.m_vScroll = 0;
    area.forget();
    area.updateScrollClientAreaAspect();
    const std::vector<std::string> names = area.names();
    // One count means that just the switch pass wrote Hidden for the vertical bar; the pass with
    // the sizes left it alone.
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "VScrollBar.Hidden"));
    EXPECT_EQ(0, std::count(names.begin(), names.end(), "VScrollBar.Enabled"));
    EXPECT_EQ(1, area.last<bool_t>("VScrollBar.Hidden"));
    // The range is still computed for a bar that is switched off: 300 - 100 = 200, as the inner
    // border has no height.
    EXPECT_EQ(200.0f, area.last<float>("VScrollBar.Max"));
    EXPECT_EQ(1, area.last<bool_t>("HScrollBar.Enabled"));
    EXPECT_EQ(1, area.last<bool_t>("HScrollBar.Hidden"));
}

TEST_F(ScrollClientAreas, FeedbackOfAnotherTypeCountsAsMissing)
{
    RecordingArea area;
    area.plantFeedback("ClientView.ContainerSizeOnScreen", qor_createVariableValue("s", qor::RectSize<float>(200, 100)));
    // A Rect is planted where a RectSize is expected. Its width and height would make the page
    // overflow if they were used, so the missing Max proves that the value was ignored.
    area.plantFeedback("ClientView.MaxContainerSize", qor_createVariableValue("m", qor::Rect<float>(0, 0, 500, 80)));
    area.updateScrollClientAreaAspect();
    EXPECT_EQ("", area.kindOf("HScrollBar.Max"));
    EXPECT_TRUE(area.getScrollClientAreaWidget2DReserved()->getMaxContainerSize() == qor::RectSize<float>());
    // A double area widens the float feedback.
    guiTest::RecordingControl<qor::ScrollClientAreaWidget2D<double> > wide;
    // 500.5 is exact in float, so widening it to double loses nothing and the comparison can be
    // exact. The bar variables stay float even in a double area.
    layOut(wide, 200, 100, 500.5f, 80);
    wide.updateScrollClientAreaAspect();
    EXPECT_EQ(500.5, wide.getScrollClientAreaWidget2DReserved()->getMaxContainerSize().width);
    EXPECT_EQ(300.5f, wide.last<float>("HScrollBar.Max"));
}

TEST_F(ScrollClientAreas, PositionSettersAndBorder)
{
    RecordingArea area;
    // Before any feedback: positive positions become 0, negative ones stay.
    area.setHScrollPosition(40, 1);
    EXPECT_EQ(0.0f, area.getHScrollPosition());
    area.setHScrollPosition(-5, 1);
    EXPECT_EQ(-5.0f, area.getHScrollPosition());
    layOut(area, 200, 100, 500, 80);
    area.updateScrollClientAreaAspect();
    area.forget();
    // With 0 as second argument the bar's own Value is left out and just the page offset is
    // written; with 1, as below, both are.
    area.setHScrollPosition(120, 0);
    EXPECT_EQ(std::vector<std::string>{"ClientView.OffsetPosition.X"}, area.names());
    area.forget();
    area.setHScrollPosition(999, 1);
    EXPECT_EQ((std::vector<std::string>{"HScrollBar.Value", "ClientView.OffsetPosition.X"}), area.names());
    EXPECT_EQ(300.0f, area.last<float>("HScrollBar.Value"));
    area.forget();
    area.m_differenceLocked = 1;
    // The lock compares after clamping: 400 becomes 300, which equals the current position, so
    // nothing is written.
    area.setHScrollPosition(400, 1);
    EXPECT_TRUE(area.names().empty());

    // The border feature follows the border even with locked variables, not an equal one under the
    // difference lock.
    area.m_variablesLocked = 1;
    area.setBorder(qor::BorderTypeEnum::THIN);
    // A single entry is expected although the update above also selected a border feature, because
    // forget() empties the selections as well as the names.
    EXPECT_EQ(std::vector<std::string>{"Feature:ThinBorder"}, area.m_selections);
    area.setBorder(qor::BorderTypeEnum::THIN);
    EXPECT_EQ(1u, area.m_selections.size());
    area.m_differenceLocked = 0;
    area.setBorder(qor::BorderTypeEnum::THIN);
    EXPECT_EQ(2u, area.m_selections.size());
    area.m_variablesLocked = 0;
    area.forget();
    area.setVScroll(0);
    EXPECT_EQ(std::vector<std::string>{"VScrollBar.Hidden"}, area.names());
    area.setHScrollAutoHide(0);
    // There was no forget() since setVScroll, so the one name is still VScrollBar.Hidden, and the
    // auto-hide setter has added none.
    EXPECT_EQ(1u, area.names().size());

    EXPECT_TRUE(area.isAspectVariableAlreadyStored("ClientView.MaxContainerSize"));
    EXPECT_FALSE(area.isAspectVariableAlreadyStored("clientview.maxcontainersize"));
}

TEST_F(ScrollClientAreas, FilesAndCopies)
{
    qor::ScrollClientAreaWidget2D<double> area;
    // Most of the values set here differ from the defaults, so a field lost on the way to the file
    // or back would show up as its default.
    area.setBorder(qor::BorderTypeEnum::NORMAL);
    area.setBackgroundType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    area.m_hScroll = 0;
    area.m_vScrollAutoHide = 0;
    area.m_innerBorder = qor::RectSize<double>(2.5, 4);
    area.m_mouseWheel = 0;
    area.m_scrollPosition = qor::Vector2<double>(3, 4);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::ScrollClientAreaWidget2D<double> >(&area, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::BorderTypeEnum::NORMAL, read->getBorder());
        EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR_IMAGE, read->getBackgroundType());
        EXPECT_FALSE(read->hasHScroll());
        EXPECT_TRUE(read->hasHScrollAutoHide());
        EXPECT_FALSE(read->hasVScrollAutoHide());
        EXPECT_TRUE(read->getInnerBorder() == qor::RectSize<double>(2.5, 4));
        EXPECT_FALSE(read->hasMouseWheel());
        // The scroll position 3 is not carried by the file; a loaded area starts at 0.
        EXPECT_EQ(0.0, read->getHScrollPosition());
        read->release();
    }
    // A copy takes the positions and sizes too.
    qor::IObject* cloned = area.clone();
    // clone is the same object as cloned under its own type, so the release through cloned covers
    // both.
    auto* clone = dynamic_cast<qor::ScrollClientAreaWidget2D<double>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(4.0, clone->getVScrollPosition());
    cloned->release();

    // A file without "backgroundType" reads NONE.
    qor::ScrollClientAreaWidget2D<float> fromFile;
    EXPECT_TRUE(guiTest::readWithoutOwnKeys(fromFile));
    // NONE is not what a new area has, which is COLOR, so reading really replaces the background
    // type when the key is absent. The vertical switch, by contrast, ends up on.
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, fromFile.getBackgroundType());
    EXPECT_TRUE(fromFile.hasVScroll());
}
