/*
 * Checks which aspect variables a docking layout writes for its separators and thickness, and what
 * it keeps in files and copies. The recorder collects the writes in m_writes, and tests clear it
 * before a step so that only this step's writes are compared. Stored arrays may be longer than the
 * sixteen entries written per direction, and files and copies must carry the whole array. Two
 * locks change the writing: the difference lock skips values that are unchanged, the variables
 * lock holds everything back until an update after unlocking.
 */
#include "aspect_recorder.h"
#include "qor_dockingLayout.h"
#include "window_test_support.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using guiTest::AspectRecorder;
using qor::DockingLayoutWidget2D;
using qor::ExtPositionX;
using qor::ExtPositionY;

class DockingLayouts
    : public guiTest::StartedProjectWithWidgets<DockingLayoutWidget2D<float>, DockingLayoutWidget2D<double> > {};

// The one anchor is shared by all values: horizontal<double>({-100.25}, 1) gives a single
// separator at -100.25 with anchor 1.
template <typename T>
qor::Array<ExtPositionY<T> > horizontal(std::initializer_list<T> values, unsigned char anchor = 0)
{
    qor::Array<ExtPositionY<T> > separators;
    for (T value : values) separators.pushBack(ExtPositionY<T>(value, anchor));
    return separators;
}

// Entry number n, counted from 1, holds first + n - 1, so a written value tells which entry it
// came from. countingFrom(100, 20) runs from 100 to 119, and its sixteenth entry is 115.
qor::Array<ExtPositionY<float> > countingFrom(float first, unsigned int count)
{
    qor::Array<ExtPositionY<float> > separators;
    for (unsigned int index = 0; index < count; ++index) separators.pushBack(ExtPositionY<float>(first + index, 0));
    return separators;
}

// Both ends are included: numbered("HSeparator", 1, 3) gives three names. The variables count from
// 1 while the arrays count from 0.
std::vector<std::string> numbered(const char* prefix, int from, int to)
{
    std::vector<std::string> names;
    for (int number = from; number <= to; ++number) names.push_back(prefix + std::to_string(number));
    return names;
}

} // namespace

TEST_F(DockingLayouts, WritesAtMostSixteenPerDirectionAndOnlyWhatChanged)
{
    AspectRecorder<DockingLayoutWidget2D<float> > layout;
    EXPECT_EQ(0u, layout.getHSeparators().getSize());
    EXPECT_EQ(0.0f, layout.getThickness());
    // Thickness is written even when it is 0, whereas empty separator arrays write nothing.
    layout.updateDockingLayoutAspect();
    EXPECT_EQ((std::vector<std::string>{"Thickness"}), layout.names());
    EXPECT_EQ("0", layout.valueOf("Thickness"));

    // 20 stored, 16 written.
    layout.m_writes.clear();
    // The setter writes by itself; no update call is needed in between.
    layout.setHSeparators(countingFrom(100, 20));
    EXPECT_EQ(20u, layout.getHSeparators().getSize());
    EXPECT_EQ(numbered("HSeparator", 1, 16), layout.names());
    EXPECT_EQ("115", layout.valueOf("HSeparator16"));

    // 5 then 3: only 1 to 3 are written, nothing clears 4 and 5.
    layout.setHSeparators(countingFrom(10, 5));
    layout.m_writes.clear();
    layout.setHSeparators(countingFrom(20, 3));
    EXPECT_EQ(numbered("HSeparator", 1, 3), layout.names());

    // Each setter writes only its own variables.
    layout.m_writes.clear();
    qor::Array<ExtPositionX<float> > vertical;
    vertical.pushBack(ExtPositionX<float>(-40, 1));
    layout.setVSeparators(vertical);
    EXPECT_EQ((std::vector<std::string>{"VSeparator1"}), layout.names());
    layout.m_writes.clear();
    layout.setThickness(4);
    EXPECT_EQ((std::vector<std::string>{"Thickness"}), layout.names());

    layout.m_writes.clear();
    // The comparison is sensitive to order: horizontal separators, then vertical ones, then the
    // thickness. Three horizontal names are expected because the last array set held three.
    layout.updateDockingLayoutAspect();
    std::vector<std::string> all = numbered("HSeparator", 1, 3);
    all.push_back("VSeparator1");
    all.push_back("Thickness");
    EXPECT_EQ(all, layout.names());
}

TEST_F(DockingLayouts, DifferenceLockComparesTheShownPairsAndTheCount)
{
    AspectRecorder<DockingLayoutWidget2D<float> > layout;
    layout.setHSeparators(countingFrom(0, 18));
    // Locked after the first set, so these 18 separators are what the first row is compared with.
    layout.lockAspectDifference();
    // The rows depend on their order, since each is compared with what the row before it left
    // stored. "empty" changes the count from 2 to 0 but has nothing to write, and "more again"
    // then goes from 0 to 3 and writes all three.
    const struct {
        const char* what;
        qor::Array<ExtPositionY<float> > given;
        size_t writes;
    } rows[] = {
        {"the same", countingFrom(0, 18), 0},
        {"a later entry only", [] {
             // Index 17 is the eighteenth entry, beyond the sixteen shown, so the change is no
             // reason to write.
             qor::Array<ExtPositionY<float> > changed = countingFrom(0, 18);
             changed.getData()[17].y = 99;
             return changed;
         }(), 0},
        {"another anchor", [] {
             qor::Array<ExtPositionY<float> > changed = countingFrom(0, 18);
             // One changed anchor among the shown entries is enough to write all sixteen again,
             // not just the first.
             changed.getData()[0].yAnchor = 1;
             return changed;
         }(), 16},
        {"fewer", countingFrom(0, 2), 2},
        {"empty", qor::Array<ExtPositionY<float> >(), 0},
        {"more again", countingFrom(0, 3), 3},
    };
    for (const auto& row : rows) {
        layout.m_writes.clear();
        layout.setHSeparators(row.given);
        EXPECT_EQ(row.writes, layout.m_writes.size()) << row.what;
        EXPECT_EQ(row.given.getSize(), layout.getHSeparators().getSize()) << row.what;
    }

    // A NaN thickness never equals the stored one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    layout.setThickness(nan);
    layout.m_writes.clear();
    // The first call stores the NaN and its write is cleared; this second call is the one under
    // test. With 2 in place of the NaN, the second call writes nothing.
    layout.setThickness(nan);
    EXPECT_EQ((std::vector<std::string>{"Thickness"}), layout.names());
    layout.setThickness(2);
    layout.m_writes.clear();
    layout.setThickness(2);
    EXPECT_TRUE(layout.m_writes.empty());
    layout.unlockAspectDifference();

    // The widget's own arrays given back: unchanged, and written again without the lock.
    layout.setHSeparators(countingFrom(7, 2));
    layout.m_writes.clear();
    // If the getter hands out a reference, a setter that emptied its array before reading the
    // argument would lose both entries. The second must still be 7 + 1 = 8.
    layout.setHSeparators(layout.getHSeparators());
    ASSERT_EQ(2u, layout.getHSeparators().getSize());
    EXPECT_EQ(8.0f, layout.getHSeparators().getData()[1].y);
    EXPECT_EQ("8", layout.valueOf("HSeparator2"));
    layout.setVSeparators(layout.getVSeparators());
    EXPECT_EQ(0u, layout.getVSeparators().getSize());

    // Locked variables: stored, written by the next full update only.
    layout.lockAspectVariables();
    layout.m_writes.clear();
    layout.setHSeparators(countingFrom(50, 1));
    layout.setThickness(6);
    // While the variables are locked, even a full update writes nothing, yet the 50 and the 6 are
    // stored and appear with the update after unlocking.
    layout.updateDockingLayoutAspect();
    EXPECT_TRUE(layout.m_writes.empty());
    layout.unlockAspectVariables();
    layout.updateDockingLayoutAspect();
    EXPECT_EQ("50", layout.valueOf("HSeparator1"));
    EXPECT_EQ("6", layout.valueOf("Thickness"));
}

TEST_F(DockingLayouts, OwnAspectVariableNames)
{
    DockingLayoutWidget2D<float> layout;
    // The first and last number of each direction belong to the layout, and PageIndex is answered
    // for as well.
    for (const char* name : {"HSeparator1", "HSeparator16", "VSeparator1", "VSeparator16", "Thickness", "PageIndex"})
        EXPECT_TRUE(layout.isAspectVariableAlreadyStored(name)) << name;
    // Numbers just outside 1 to 16, a leading zero, another case and a missing number must all be
    // refused.
    for (const char* name : {"HSeparator0", "HSeparator17", "HSeparator01", "thickness", "hseparator1", "VSeparator"})
        EXPECT_FALSE(layout.isAspectVariableAlreadyStored(name)) << name;
}

TEST_F(DockingLayouts, DoublesWriteFloatsAndKeepEverySeparatorInFiles)
{
    AspectRecorder<DockingLayoutWidget2D<double> > layout;
    qor::Array<ExtPositionY<double> > separators = horizontal<double>({-100.25}, 1);
    // Makes twenty entries, four more than are written as variables; the last is 19 + 0.5 = 19.5.
    // The fractions used here are exact in binary, so the values read back can be compared for
    // equality.
    for (int index = 1; index < 20; ++index) separators.pushBack(ExtPositionY<double>(index + 0.5, 0));
    layout.setHSeparators(separators);
    EXPECT_EQ("-100.25", layout.valueOf("HSeparator1"));
    layout.setThickness(3.5);
    qor::Array<ExtPositionX<double> > vertical;
    vertical.pushBack(ExtPositionX<double>(12.125, 2));
    layout.setVSeparators(vertical);

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        DockingLayoutWidget2D<double>* read = projectTest::roundTrip<DockingLayoutWidget2D<double> >(&layout, format);
        ASSERT_NE(nullptr, read);
        ASSERT_EQ(20u, read->getHSeparators().getSize());
        EXPECT_EQ(-100.25, read->getHSeparators().getData()[0].y);
        EXPECT_EQ(1, read->getHSeparators().getData()[0].yAnchor);
        EXPECT_EQ(19.5, read->getHSeparators().getData()[19].y);
        ASSERT_EQ(1u, read->getVSeparators().getSize());
        EXPECT_EQ(2, read->getVSeparators().getData()[0].xAnchor);
        EXPECT_EQ(3.5, read->getThickness());
        read->release();
    }
    qor::Array<unsigned char> qbf;
    ASSERT_TRUE(qor_saveToData(&layout, qbf, "qbf", 0, ""));
    // The qbf schema names the structure type (base64 of "ExtPositionY{double}").
    EXPECT_NE(std::string::npos, guiTest::textOf(qbf).find("RXh0UG9zaXRpb25Ze2RvdWJsZX0="));

    // Absent keys: no separators, thickness 0.
    DockingLayoutWidget2D<double>* read =
        guiTest::loadWithout<DockingLayoutWidget2D<double> >(&layout, {"hSeparators", "thickness"});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0u, read->getHSeparators().getSize());
    // The vertical separator was left in the file, so finding it shows that the rest was still
    // read.
    EXPECT_EQ(1u, read->getVSeparators().getSize());
    EXPECT_EQ(0.0, read->getThickness());
    read->release();
}

TEST_F(DockingLayouts, AnAbsurdStoredCountAllocatesNothingBeyondTheItems)
{
    DockingLayoutWidget2D<float> layout;
    // Both entries have the same value, but only the first has the count right before it, so the
    // search below can't stop at the second.
    layout.setHSeparators(horizontal<float>({1234.5f, 1234.5f}));
    qor::Array<unsigned char> raw;
    ASSERT_TRUE(qor_saveToData(&layout, raw, "raw", 0, ""));
    // The count 2 (a length byte 0, then 2) stands right before the first item's value; it becomes
    // 4,000,000,000 (length byte 3, then four bytes, most significant first).
    const float value = 1234.5f;
    // The length is given because the literal starts with a zero byte and would otherwise end up
    // as an empty string.
    std::string counted("\x00\x02", 2);
    counted.append(reinterpret_cast<const char*>(&value), sizeof(value));
    std::string bytes = guiTest::textOf(raw);
    const size_t at = bytes.find(counted);
    ASSERT_NE(std::string::npos, at);
    // Five bytes replace two, so the data grows by three while the items behind the count stay as
    // they were.
    bytes.replace(at, 2, std::string("\x03\xEE\x6B\x28\x00", 5));
    qor::Array<unsigned char> edited;
    edited.pushBackRange(bytes.data(), bytes.size());
    qor::IObject* loaded = qor_loadFromData(edited, "raw", "");
    // Refusing the data altogether is accepted too. If an object does come back, it may hold at
    // most the two separators really present.
    if (loaded != nullptr) {
        DockingLayoutWidget2D<float>* read = dynamic_cast<DockingLayoutWidget2D<float>*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_GE(2u, read->getHSeparators().getSize());
        loaded->release();
    }
}

TEST_F(DockingLayouts, CopiesCarryAllSeparators)
{
    DockingLayoutWidget2D<float> layout;
    // Seventeen is one more than the variables show, so a copy limited to the shown entries would
    // fail.
    layout.setHSeparators(countingFrom(1, 17));
    layout.setThickness(5);
    qor::IObject* cloned = layout.clone();
    DockingLayoutWidget2D<float>* clone = dynamic_cast<DockingLayoutWidget2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(17u, clone->getHSeparators().getSize());
    EXPECT_EQ(5.0f, clone->getThickness());
    cloned->release();
    DockingLayoutWidget2D<double> doubles;
    // The source has the other scalar type and no separators; had it been accepted, the count
    // would drop from 17 to 0.
    layout.copyUnsafe(&doubles);
    EXPECT_EQ(17u, layout.getHSeparators().getSize());
    layout.copyUnsafe(&layout);
    EXPECT_EQ(17u, layout.getHSeparators().getSize());
}
