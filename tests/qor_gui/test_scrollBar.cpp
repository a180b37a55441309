/*
 * Checks how a scroll bar turns its bounds, step and value into a stored number and into the slide
 * variables written to its aspect. The tests set fields directly or go through setters, then
 * compare the stored value with what the recording bar noted. They call forget() before a step
 * whose writes are to be listed, because names() would otherwise still hold the earlier ones.
 * Position and size of the slide are percentages, and a drag is measured in the same unit. The
 * last test also saves a bar in several formats and reads it back.
 */
#include "../qor_core/object_test_support.h"
#include "gui_control_test_support.h"
#include "qor_scrollBar.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef guiTest::RecordingControl<qor::ScrollBarWidget2D<float> > RecordingBar;

class ScrollBars : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        // The float and double bars are separate template instances, so each needs its own
        // registration.
        qor_addObjectAllocator<qor::ScrollBarWidget2D<float> >();
        qor_addObjectAllocator<qor::ScrollBarWidget2D<double> >();
    }
};

} // namespace

TEST_F(ScrollBars, DefaultsAndFirstUnfolding)
{
    RecordingBar bar;
    EXPECT_EQ(0.0, bar.getMin());
    EXPECT_EQ(300.0, bar.getMax());
    EXPECT_EQ(1.0, bar.getMultiple());
    EXPECT_EQ(1.0, bar.getSmallChange());
    EXPECT_EQ(50.0, bar.getLargeChange());
    EXPECT_EQ(0.0, bar.getValue());
    EXPECT_EQ(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H, bar.getBehavior());
    EXPECT_STREQ("ScrollBarWidget2D{float}", bar.getClassName().m_data);
    bar.updateUnfoldedAspect();
    EXPECT_EQ((std::vector<std::string>{"PageIndex", "Slide.Position", "Slide.Size"}), bar.names());
    EXPECT_EQ(0.0f, bar.last<float>("Slide.Position"));
    // The size is the large change as a percentage of the range plus the large change: 50 * 100 /
    // (300 + 50) = 14.29. The sum is done in double and narrowed once, so the exact comparison
    // with the written float holds.
    EXPECT_EQ(static_cast<float>(50.0 * 100 / 350), bar.last<float>("Slide.Size"));
    EXPECT_TRUE(bar.isAspectVariableAlreadyStored("Slide.Size"));
    EXPECT_TRUE(bar.isAspectVariableAlreadyStored("PageIndex"));
    // Variable names are matched with their case.
    EXPECT_FALSE(bar.isAspectVariableAlreadyStored("slide.size"));
}

// Each row: the bar's bounds and multiple, the call, the stored field afterwards.
TEST_F(ScrollBars, ClampingAndRounding)
{
    // Holding the call and the getter as functions lets one table cover several setters, such as
    // setLargeChange beside setValue.
    struct Row {
        double min, max, multiple;
        std::function<void(qor::ScrollBarWidget2D<float>&)> call;
        std::function<double(const qor::ScrollBarWidget2D<float>&)> field;
        double expected;
    };
    // The inner lambda captures v by value, because it runs in the loop below, long after this
    // outer call has returned.
    auto setValue = [](double v) { return [v](qor::ScrollBarWidget2D<float>& b) { b.setValue(v); }; };
    auto value = [](const qor::ScrollBarWidget2D<float>& b) { return b.getValue(); };
    const double huge = 1e300;
    // Values go to the nearest multiple, and a positive half goes down: 25 / 10 = 2.5 gives 20,
    // while 26 gives 30. Below zero, -2.7 gives -2, not -3. With min 350 above max 300 the upper
    // bound is tested first: 320 exceeds 300 and becomes 300, while 100 passes that test and is
    // raised to 350.
    const Row rows[] = {
        {0, 300, 1, setValue(400), value, 300},
        {0, 300, 1, setValue(-5), value, 0},
        {0, 300, 1, setValue(2.5), value, 2},
        {0, 300, 1, setValue(2.51), value, 3},
        {0, 300, 10, setValue(26), value, 30},
        {0, 300, 10, setValue(25), value, 20},
        {0, 300, 10, [](qor::ScrollBarWidget2D<float>& b) { b.setLargeChange(44); },
         [](const qor::ScrollBarWidget2D<float>& b) { return b.getLargeChange(); }, 40},
        {-10, 300, 1, setValue(-2.7), value, -2},
        {350, 300, 1, setValue(320), value, 300},
        {350, 300, 1, setValue(100), value, 350},
        // No grid for a multiple of 0, a negative or a non-finite one; a quotient beyond 64 bits stays.
        {0, 300, 0, setValue(2.7), value, 2.7},
        {0, 300, -1, setValue(2.7), value, 2.7},
        {0, 300, NAN, setValue(2.7), value, 2.7},
        {0, huge, 1e-300, setValue(5e299), value, 5e299},
        {0, 300, 1, [](qor::ScrollBarWidget2D<float>& b) { b.addSmallChangeValue(1); }, value, 0},
    };
    for (const Row& row : rows) {
        // A fresh bar for each row keeps the value and multiple of one row out of the next.
        qor::ScrollBarWidget2D<float> bar;
        bar.m_min = row.min;
        bar.m_max = row.max;
        bar.setMultiple(row.multiple);
        row.call(bar);
        EXPECT_EQ(row.expected, row.field(bar)) << row.min << " " << row.max << " " << row.multiple;
    }
    qor::ScrollBarWidget2D<float> bar;
    bar.setValue(280);
    // The argument 0 moves up and 1 moves down: here 280 + 50 = 330 is clamped to 300, and in the
    // table's last row 0 - 1 is clamped to 0.
    bar.addLargeChangeValue(0);
    EXPECT_EQ(300.0, bar.getValue());
    // setMultiple only stores.
    bar.setMultiple(5);
    EXPECT_EQ(300.0, bar.getValue());
    // The multiple of 5 takes effect with this new value: 12.4 / 5 = 2.48 rounds to 2 steps, which
    // is 10.
    bar.setValue(12.4);
    EXPECT_EQ(10.0, bar.getValue());
}

TEST_F(ScrollBars, SlideVariablesAndLocks)
{
    RecordingBar bar;
    bar.m_min = 100;
    bar.setValue(200);
    EXPECT_EQ(100.0f, bar.last<float>("Slide.Position"));
    // Difference lock: the same value writes nothing; without it, both again.
    bar.forget();
    bar.m_differenceLocked = 1;
    bar.setValue(200);
    EXPECT_TRUE(bar.names().empty());
    bar.m_differenceLocked = 0;
    bar.setValue(200);
    EXPECT_EQ((std::vector<std::string>{"Slide.Position", "Slide.Size"}), bar.names());
    // Locked variables: stored, not written.
    bar.forget();
    bar.m_variablesLocked = 1;
    bar.setValue(150);
    EXPECT_EQ(150.0, bar.getValue());
    EXPECT_TRUE(bar.names().empty());
    bar.m_variablesLocked = 0;

    // An empty range writes 0 for both, never a division by zero.
    bar.m_min = 300;
    bar.m_max = 300;
    // The size divides by the range plus the large change, so the large change must be 0 too for
    // this case to reach a zero divisor.
    bar.m_largeChange = 0;
    bar.forget();
    bar.setValue(300);
    EXPECT_EQ(0.0f, bar.last<float>("Slide.Position"));
    EXPECT_EQ(0.0f, bar.last<float>("Slide.Size"));
}

// The deltas are percentages of the range, counted from the value at startScroll and not from the
// previous step. From 100, a delta of 10 adds 30 and gives 130; -50 gives 100 - 150 = -50, clamped
// to 0. The closing 10 gives 130 again, although the value was 0 just before.
TEST_F(ScrollBars, Drag)
{
    RecordingBar bar;
    bar.setValue(100);
    bar.startScroll();
    bar.forget();
    bar.scrollValueWithDelta(10);
    EXPECT_EQ(130.0, bar.getValue());
    // A drag step leaves the size alone; endScroll below writes both variables.
    EXPECT_EQ((std::vector<std::string>{"Slide.Position"}), bar.names());
    EXPECT_FLOAT_EQ(43.333332f, bar.last<float>("Slide.Position"));

    // A clone in the middle of the drag has the value, not the drag's start.
    qor::IObject* cloned = bar.clone();
    qor::ScrollBarWidget2D<float>* clone = dynamic_cast<qor::ScrollBarWidget2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(130.0, clone->getValue());
    EXPECT_EQ(0.0, clone->m_scrollStartValue);
    // cloned and clone point to the same object, so a single release is due.
    cloned->release();

    bar.scrollValueWithDelta(-50);
    EXPECT_EQ(0.0, bar.getValue());
    EXPECT_EQ(0.0f, bar.last<float>("Slide.Position"));
    bar.forget();
    bar.endScroll(10);
    EXPECT_EQ(130.0, bar.getValue());
    EXPECT_EQ((std::vector<std::string>{"Slide.Position", "Slide.Size"}), bar.names());

    // The slide follows the unrounded target while the value snaps.
    RecordingBar coarse;
    coarse.setMultiple(7);
    coarse.startScroll();
    // One percent of 300 is 3, and 3 / 7 = 0.43 rounds to 0 steps, so the value stays 0. The
    // position comes from the 3 itself: 3 * 100 / 300 = 1.
    coarse.scrollValueWithDelta(1);
    EXPECT_EQ(0.0, coarse.getValue());
    EXPECT_EQ(1.0f, coarse.last<float>("Slide.Position"));
}

TEST_F(ScrollBars, PathsAndFiles)
{
    RecordingBar bar;
    qor::VariableReferenceAbstract* reference = bar.getVariableReferenceByPath("value");
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(10, static_cast<int>(reference->getClassVariableTypeEnum()));
    reference->release();
    // The value is a plain number, so a path leading further into it finds nothing.
    EXPECT_EQ(nullptr, bar.getVariableReferenceByPath("value.x"));
    qor::IVariableValueAbstract* value = qor_createVariableValue<double>("v", 2.5);
    bar.forget();
    // Writing by path skips the rounding: 2.5 stays, though setValue(2.5) would store 2 with this
    // multiple of 1. It also runs the whole aspect update, which is why PageIndex is among the
    // names.
    EXPECT_TRUE(bar.setVariableValueByPath("value", value));
    EXPECT_EQ(2.5, bar.getValue());
    EXPECT_EQ((std::vector<std::string>{"PageIndex", "Slide.Position", "Slide.Size"}), bar.names());
    value->release();

    qor::ScrollBarWidget2D<double> vertical;
    vertical.setBehavior(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V);
    // These fractions are exact in binary, so the values read back can be compared without a
    // tolerance.
    vertical.m_min = -4.5;
    vertical.m_max = 99.25;
    vertical.setMultiple(0.25);
    vertical.m_smallChange = 2;
    vertical.m_largeChange = 20;
    vertical.m_value = 7.75;
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ScrollBarWidget2D<double>* read = projectTest::roundTrip<qor::ScrollBarWidget2D<double> >(&vertical, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V, read->getBehavior());
        EXPECT_EQ(-4.5, read->getMin());
        EXPECT_EQ(99.25, read->getMax());
        EXPECT_EQ(0.25, read->getMultiple());
        EXPECT_EQ(2.0, read->getSmallChange());
        EXPECT_EQ(20.0, read->getLargeChange());
        EXPECT_EQ(7.75, read->getValue());
        read->release();
    }
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&vertical, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    EXPECT_NE(std::string::npos, text.find("<behavior> V </behavior>")) << text;
}
