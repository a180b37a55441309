/*
 * Checks a tab strip widget and its page items: what they reset to, what survives copying and
 * saving, and how an item's state reaches the button that shows it. The fixture registers the tab
 * classes in both scalar types before a test body runs. View settings are compared as one short
 * string of digits, and writes on a button through a subclass that logs them in call order.
 * Refused copies are checked by their log text, and failed assertions in a child process.
 */
#include "../qor_core/object_test_support.h"
#include "list_view_test_support.h"
#include "qor_tabStrip.h"
#include "window_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using qor::ListViewWidget2DBehaviorEnum;
using qor::TabPageItem2D;
using qor::TabStripWidget2D;

// Strips are reloaded in float and page items in double, so both scalar types of both classes are
// registered.
class TabStrips : public guiTest::StartedListViews {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the list view fixture's own preparation
        // has to be called explicitly.
        StartedListViews::SetUp();
        qor_addObjectAllocator<TabStripWidget2D<float> >();
        qor_addObjectAllocator<TabStripWidget2D<double> >();
        qor_addObjectAllocator<TabPageItem2D<float> >();
        qor_addObjectAllocator<TabPageItem2D<double> >();
    }
};

// A tab's button that also records the Bool aspect variables written on it.
class RecordingTabButton : public guiTest::RecordingButton {
public:
    // Logs the write as "name=value" in the same list as the button's other calls, so a test can
    // check the order between a status change and an aspect write.
    bool_t setAspectVariableValueBool(const qor::String& name, bool_t value) override
    {
        m_calls.push_back(std::string(name.m_data) + "=" + std::to_string(value));
        return 1;
    }
};

// (behavior, irregularItems, hScroll, vScroll) of a view.
std::string iconViewFlags(const qor::ListViewWidget2D<float>& view)
{
    // Behaviour 0 with irregular items on and both scroll bars off gives "0100". The digits line
    // up with the fields only while the behaviour value is below 10.
    return std::to_string(static_cast<int>(view.getBehavior())) + std::to_string(view.hasIrregularItems()) +
           std::to_string(view.hasHScroll()) + std::to_string(view.hasVScroll());
}

} // namespace

TEST_F(TabStrips, IconStripDefaultsAfterEveryReset)
{
    TabStripWidget2D<float> strip;
    EXPECT_EQ("0100", iconViewFlags(strip));
    EXPECT_STREQ("TabStripWidget2D{float}", strip.getClassName().m_data);
    EXPECT_TRUE(strip.findClassGUID(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(strip.findClassGUID(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID));
    qor::ListViewWidget2D<float> plain;
    EXPECT_EQ("1011", iconViewFlags(plain)); // the list view's own

    strip.setBehavior(ListViewWidget2DBehaviorEnum::ROWS_COLUMNS);
    // The three flags are set to the opposite of the strip's defaults, so clear() has to restore
    // them, and to "0100" rather than the list view's "1011".
    strip.setHScroll(1);
    strip.setVScroll(1);
    strip.setIrregularItems(0);
    strip.clear();
    EXPECT_EQ("0100", iconViewFlags(strip));

    // A copy takes the source's values, not the defaults.
    strip.setBehavior(ListViewWidget2DBehaviorEnum::ROWS);
    strip.setVScroll(1);
    TabStripWidget2D<float> copy;
    // Since clear() only the behaviour and the vertical bar have changed, which turns "0100" into
    // "1101".
    copy.copyUnsafe(&strip);
    EXPECT_EQ("1101", iconViewFlags(copy));
    qor::IObject* cloned = strip.clone();
    EXPECT_EQ("1101", iconViewFlags(*dynamic_cast<TabStripWidget2D<float>*>(cloned)));
    cloned->release();

    // A file without the four list view keys reads with the strip's defaults (absent behaviour: 0).
    strip.setIrregularItems(0);
    // The strip now stands at "1011", which differs from the defaults in each digit. Any setting
    // not taken from the defaults would therefore show in the load below, while the round trips
    // must bring "1011" back.
    strip.setHScroll(1);
    TabStripWidget2D<float>* read = guiTest::loadWithout<TabStripWidget2D<float> >(
        &strip, {"behavior", "irregularItems", "hScroll", "vScroll"});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("0100", iconViewFlags(*read));
    read->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        TabStripWidget2D<float>* again = projectTest::roundTrip<TabStripWidget2D<float> >(&strip, format);
        ASSERT_NE(nullptr, again);
        EXPECT_EQ("1011", iconViewFlags(*again));
        again->release();
    }

    // A plain list view is no tab strip.
    EXPECT_EQ("void qor::TabStripWidget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy "
              "from is not a TabStripWidget2D{float} object, nothing is copied\n",
              objectTest::logOf([&] { copy.copyUnsafe(&plain); }));
    // The refused copy leaves the target as it was; taking the plain view's values would have
    // given "1011".
    EXPECT_EQ("1101", iconViewFlags(copy));
}

TEST_F(TabStrips, TabPageItemsKeepTheirPageAndExitButton)
{
    TabPageItem2D<double> item;
    EXPECT_EQ(0u, item.getPageIndex());
    EXPECT_FALSE(item.hasExitButton());
    // The flag is lowered before the two setters, so the check after them shows that neither one
    // marks the item dirty.
    item.setDirty(0);
    item.setPageIndex(3);
    item.setExitButton(1);
    EXPECT_FALSE(item.isDirty());
    item.setText("Tab");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        TabPageItem2D<double>* read = projectTest::roundTrip<TabPageItem2D<double> >(&item, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(3u, read->getPageIndex());
        EXPECT_TRUE(read->hasExitButton());
        EXPECT_STREQ("Tab", read->getText().m_data);
        read->release();
    }
    // The two keys follow the list item's last one.
    const std::string text = guiTest::xmlOf(&item);
    EXPECT_LT(text.find("<status"), text.find("<pageIndex"));
    EXPECT_LT(text.find("<pageIndex"), text.find("<exitButton"));
    // find() returns npos, the largest size_t, for a missing key, so the comparison above would
    // pass without "<exitButton". This check rules that out.
    EXPECT_NE(std::string::npos, text.find("<exitButton"));
    TabPageItem2D<double>* read = guiTest::loadWithout<TabPageItem2D<double> >(&item, {"pageIndex", "exitButton"});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0u, read->getPageIndex());
    EXPECT_FALSE(read->hasExitButton());
    read->release();

    item.clear();
    EXPECT_EQ(0u, item.getPageIndex());
    qor::ListItem2D<double> plain;
    TabPageItem2D<double> target;
    // A page index of 9 differs from the default 0, so it shows both that nothing was copied from
    // the plain list item and that the target was not reset.
    target.setPageIndex(9);
    objectTest::logOf([&] { target.copyUnsafe(&plain); });
    EXPECT_EQ(9u, target.getPageIndex());
    // The block runs in a child process whose stderr is matched against the pattern. dup2(2, 1)
    // sends stdout there too, so the message is found on either stream.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            target.getTabPageItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::TabPageItem2D<T>::copy_Backwards\\(const qor::TabPageItem2D<T>\\*\\) \\[with T = double\\]: "
        "assert\\(p_src != NULL\\)");
}

TEST_F(TabStrips, TheCheckedTabsButtonComesToTheFront)
{
    // (status, exit button) -> button status, "Buttons.Exit.Hidden", draw order rank.
    const struct {
        qor::ListItem2DStatusEnum status;
        bool_t exitButton;
        const char* buttonStatus;
        const char* exitHidden;
        int32_t rank;
    } rows[] = {
        {qor::ListItem2DStatusEnum::CHECK, 0, "setStatus 1", "Buttons.Exit.Hidden=1", 1},
        {qor::ListItem2DStatusEnum::NORMAL, 1, "setStatus 0", "Buttons.Exit.Hidden=0", 0},
    };
    for (const auto& row : rows) {
        TabPageItem2D<float> item;
        item.setStatus(row.status);
        item.setExitButton(row.exitButton);
        RecordingTabButton* button = new RecordingTabButton();
        // Rank 5 is neither of the expected results, so both rows prove that the rank was written:
        // 1 for the checked tab, 0 for the normal one.
        button->setDrawOrderRank(5);
        item.setDirty(1);
        EXPECT_TRUE(item.copyVariablesToInstanceElement(button));
        const std::vector<std::string> calls = button->callsFrom("setStatus");
        // Stops the test before calls[0] and calls[1] are read from a list that is too short.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(row.buttonStatus, calls[0]);
        EXPECT_EQ(row.exitHidden, calls[1]);
        EXPECT_EQ(row.rank, button->getDrawOrderRank());

        // A clean item changes nothing on the button.
        button->m_calls.clear();
        item.setDirty(0);
        // The exit button is flipped after the flag is lowered, so there is a real difference to
        // pass on. The item still reports success but writes nothing.
        item.setExitButton(!row.exitButton);
        EXPECT_TRUE(item.copyVariablesToInstanceElement(button));
        EXPECT_TRUE(button->m_calls.empty());
        button->release();
    }
}
