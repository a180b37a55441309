/*
 * Checks how items of a list view get selected, found and scrolled. The fixture joins a recording
 * view to a container view element, fills both from a string of behaviour letters, and reads the
 * result back as a string of statuses, the name of the last checked item and the size of the
 * checked list. The last checked item acts as the anchor for shift ranges and is kept with the
 * container view, so a selection needs that element and unfolded items. The scroll tests do
 * without it and feed sizes to a recording view of their own.
 */
#include "list_view_test_support.h"

#include <string>
#include <vector>

using guiTest::RecordingListView;
using guiTest::newItem;
typedef qor::ListItem2DBehaviorEnum Behavior;
typedef qor::ListItem2DStatusEnum Status;
typedef qor::SelectionModeEnum Mode;
typedef std::vector<std::string> Lines;

namespace {

// A list view whose skin's container view shows the items given, unfolded.
class Selection : public guiTest::StartedListViews {
protected:
    void SetUp() override
    {
        // The base start-up has to come first, because the objects created below need it.
        StartedListViews::SetUp();
        m_containerView = qor_createObject<qor::IContainerViewElement2D<float> >();
        ASSERT_NE(nullptr, m_containerView);
        m_view = new RecordingListView<float>();
        m_view->m_containerView = m_containerView;
    }
    void TearDown() override
    {
        // Also runs when SetUp stopped at its assertion, in which case the pointers are still
        // null. The view goes first, while the element it points to is still alive.
        if (m_view != nullptr) m_view->release();
        if (m_containerView != nullptr) m_containerView->release();
        StartedListViews::TearDown();
    }

    // Items by behaviour letters: S selection, O option, C check, N normal, - separator; named
    // "i0", "i1", ... with their positions as indexes.
    void show(const std::string& behaviors)
    {
        // Adds to the list the view already has, so a second call needs the items cleared
        // beforehand.
        qor::IListOfObjects* items = m_view->getMutableListItems(0);
        for (size_t position = 0; position < behaviors.size(); ++position) {
            const char letter = behaviors[position];
            const Behavior behavior = letter == 'S'   ? Behavior::SELECTION
                                      : letter == 'O' ? Behavior::OPTION
                                      : letter == 'C' ? Behavior::CHECK
                                      : letter == '-' ? Behavior::SEPARATOR
                                                      : Behavior::NORMAL;
            const std::string name = "i" + std::to_string(position);
            qor::ListItem2D<float>* item = newItem(name.c_str(), static_cast<uint32_t>(position), behavior);
            items->pushBack(item);
            item->release();
        }
        // The container view gets the same list, so a status changed through it is seen when the
        // view's items are read. Ranges run over unfolded items, which is why the unfolding
        // follows at once.
        m_containerView->setViewItems(items, 1);
        uint32_t shift = 0;
        m_containerView->unfoldViewItems(nullptr, shift);
    }

    // Walks from the front to the position; past the end, or for an entry that is no float item,
    // the result is null.
    qor::IListItem2D<float>* item(size_t position)
    {
        size_t index = 0;
        for (qor::ListOfObjectsIterator it = m_view->getListItems()->begin(); it != m_view->getListItems()->end(); ++it)
            if (index++ == position) return dynamic_cast<qor::IListItem2D<float>*>(*it);
        return nullptr;
    }

    // The statuses as letters: x checked, . not.
    std::string statuses()
    {
        // One letter per entry in list order. The entries must all be float items, as show creates
        // them, because the cast is used without a test.
        std::string result;
        for (qor::ListOfObjectsIterator it = m_view->getListItems()->begin(); it != m_view->getListItems()->end(); ++it)
            result += dynamic_cast<qor::IListItem2D<float>*>(*it)->getStatus() == Status::CHECK ? 'x' : '.';
        return result;
    }

    std::string lastChecked()
    {
        qor::IViewItem2D<float>* last = m_view->getLastCheckedItem(0);
        // "-" stands for no anchor, which lets the tables give the expected name as plain text.
        return last != nullptr ? last->getName().m_data : "-";
    }

    size_t checkedCount()
    {
        qor::IListOfObjects* checked = m_view->getCheckedItems();
        // The checked list may not exist at all, for instance after clearing; that counts as 0.
        return checked != nullptr ? checked->getSize() : 0;
    }

    void check(size_t position, bool_t checked, Mode mode)
    {
        // Passes name and index together, since the view matches an item by both.
        m_view->setCheckedItem(("i" + std::to_string(position)).c_str(), static_cast<uint32_t>(position), checked, mode);
    }

    // Made once the registry is up: a widget's construction needs it.
    RecordingListView<float>* m_view = nullptr;
    // The fixture holds this reference itself, so a test may set the view's pointer to null
    // without losing the element.
    qor::IContainerViewElement2D<float>* m_containerView = nullptr;
};

} // namespace

TEST_F(Selection, ChecksFollowTheItemBehaviours)
{
    // One call of check, followed by the statuses and the anchor expected after it; steps build on
    // one another within a case.
    struct Step {
        size_t position;
        bool_t checked;
        Mode mode;
        const char* statuses;
        const char* last;
    };
    struct Case {
        const char* name;
        const char* behaviors;
        std::vector<Step> steps;
    };
    // In "SSCS" the check item 2 stays checked while selecting 3 clears 0, giving "..xx". In
    // "SSNSSS" shift from anchor 1 to 4 covers 1 to 4 without the normal item 2; the anchor moves
    // to 4, so shift to 0 then covers 0 to 4. In "OO-OO" checking 4 clears 3 but leaves 0 beyond
    // the separator.
    const Case cases[] = {
        {"single selection clears other selections only",
         "SSCS",
         {{2, 1, Mode::NONE, "..x.", "i2"}, {0, 1, Mode::NONE, "x.x.", "i0"}, {3, 1, Mode::NONE, "..xx", "i3"}}},
        {"shift runs between target and anchor over selection items",
         "SSNSSS",
         {{1, 1, Mode::NONE, ".x....", "i1"}, {4, 1, Mode::SHIFT, ".x.xx.", "i4"}, {0, 1, Mode::SHIFT, "xx.xx.", "i0"}}},
        {"shift without an anchor, and on the anchor, checks the target alone",
         "SSS",
         {{1, 1, Mode::SHIFT, ".x.", "i1"}, {1, 1, Mode::SHIFT, ".x.", "i1"}}},
        {"control toggles",
         "SSS",
         {{0, 1, Mode::CONTROL, "x..", "i0"}, {2, 1, Mode::CONTROL, "x.x", "i2"}, {0, 1, Mode::CONTROL, "..x", "-"}}},
        {"option groups end at separators on both sides",
         "OO-OO",
         {{0, 1, Mode::NONE, "x....", "i0"}, {3, 1, Mode::NONE, "x..x.", "i3"}, {4, 1, Mode::NONE, "x...x", "i4"},
          {1, 1, Mode::NONE, ".x..x", "i1"}}},
        {"check toggles and clears the anchor",
         "CC",
         {{0, 1, Mode::NONE, "x.", "i0"}, {0, 1, Mode::NONE, "..", "-"}}},
        {"normal and separator items keep their status",
         "N-S",
         {{2, 1, Mode::NONE, "..x", "i2"}, {0, 1, Mode::NONE, "..x", "i2"}, {1, 1, Mode::SHIFT, "..x", "i2"}}},
        {"unchecking keeps the anchor",
         "SS",
         {{0, 1, Mode::NONE, "x.", "i0"}, {0, 0, Mode::NONE, "..", "i0"}}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        m_view->clearListItems();
        // The view and its element serve all cases. Without this reset, the anchor and the checked
        // list would still refer to items of the case before.
        m_containerView->getContainerViewElement2DReserved()->setLastCheckedItem(nullptr);
        m_containerView->getContainerViewElement2DReserved()->clearCheckedItems();
        show(entry.behaviors);
        for (const Step& step : entry.steps) {
            check(step.position, step.checked, step.mode);
            EXPECT_EQ(step.statuses, statuses());
            EXPECT_EQ(step.last, lastChecked());
            const std::string expected = step.statuses;
            // The checked list must agree with the statuses after each step, so its size is
            // compared with the number of x letters.
            EXPECT_EQ(static_cast<size_t>(std::count(expected.begin(), expected.end(), 'x')), checkedCount());
        }
    }
}

TEST_F(Selection, ShiftFromAClosedBranchRunsToTheEnd)
{
    show("SSSS");
    // An anchor that is no unfolded item: the range runs from the target to the last item.
    qor::ListItem2D<float>* hidden = newItem("hidden", 9);
    // Not part of the view's list, so the range has no second end to find: from target 1 it covers
    // 1 to 3, and 0 stays unchecked.
    m_view->setLastCheckedItem(hidden);
    check(1, 1, Mode::SHIFT);
    EXPECT_EQ(".xxx", statuses());
    EXPECT_EQ("i1", lastChecked());
    // By now the anchor has moved to i1, so the test can drop its reference to the hidden item.
    hidden->release();
}

TEST_F(Selection, TheCheckedListFollowsInUnfoldedOrderAndClears)
{
    show("SSS");
    check(2, 1, Mode::CONTROL);
    check(0, 1, Mode::CONTROL);
    qor::IListOfObjects* checked = m_view->getCheckedItems();
    ASSERT_NE(nullptr, checked);
    ASSERT_EQ(2u, checked->getSize());
    // Item 2 was checked first, yet item 0 leads: the list follows the unfolded order, not the
    // order of the checks.
    EXPECT_EQ(static_cast<qor::IObject*>(item(0)), checked->front());
    // Unchecking removes the entry without a rebuild; an index that differs matches nothing.
    check(0, 0, Mode::NONE);
    EXPECT_EQ(1u, checkedCount());
    // The name exists, but with index 2 and not 5, so item 2 stays checked.
    m_view->setCheckedItem("i2", 5, 0, Mode::NONE);
    EXPECT_EQ("..x", statuses());
    m_view->clearCheckedItems();
    EXPECT_EQ("...", statuses());
    EXPECT_EQ(nullptr, m_view->getCheckedItems());
    // Clearing resets the statuses and drops the list, while the anchor stays at the item checked
    // last.
    EXPECT_EQ("i0", lastChecked());
    // Without a container view the selection does nothing.
    m_view->m_containerView = nullptr;
    check(1, 1, Mode::NONE);
    EXPECT_EQ("...", statuses());
    EXPECT_EQ(nullptr, m_view->getLastCheckedItem(0));
}

TEST_F(Selection, FindsByNameAndIndexRange)
{
    qor::IListOfObjects* items = m_view->getMutableListItems(0);
    for (uint32_t index = 0; index < 6; ++index) {
        qor::ListItem2D<float>* entry = newItem(index == 5 ? "Other" : "Item", index);
        items->pushBack(entry);
        entry->release();
    }
    // Hangs below item 1 and shares index 3 with a top-level item, so searches with and without
    // children give different results.
    qor::ListItem2D<float>* child = newItem("Child", 3);
    dynamic_cast<qor::IViewItem*>(item(1))->pushBack(child);
    child->release();

    // With this index value the name alone decides, and the first match in list order, item 0, is
    // returned.
    EXPECT_EQ(dynamic_cast<qor::IViewItem*>(item(0)), m_view->findListItemByNameAndIndex("Item", 0xFFFFFFFEu, 0));
    EXPECT_EQ(dynamic_cast<qor::IViewItem*>(item(4)), m_view->findListItemByNameAndIndex("Item", 4, 0));
    EXPECT_EQ(nullptr, m_view->findListItemByNameAndIndex("Child", 3, 0));
    EXPECT_NE(nullptr, m_view->findListItemByNameAndIndex("Child", 3, 1));

    // Both ends of the range count: indexes 2, 3 and 4 give three items. The list found belongs to
    // the caller and must be released.
    qor::IListOfObjects* found = m_view->findListItemsByNameAndIndexRange("Item*", 2, 4, 0, nullptr);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(3u, found->getSize());
    found->release();
    found = m_view->findListItemsByNameAndIndexRange("*", 0xFFFFFFFEu, 0xFFFFFFFEu, 1, nullptr);
    // The six top-level entries and the child, since this call descends into children.
    EXPECT_EQ(7u, found->getSize());
    found->release();
}

TEST_F(Selection, ScrollOffsetsAreClampedToTheContent)
{
    struct Case {
        float visible, content, asked, stored;
    };
    // The upper limit is content minus visible size: 300 - 100 = 200 caps 1000 at 200, and content
    // of 80 in 100 leaves no room, so 0 is stored. Offsets below the limit, including -5, are
    // stored as asked.
    const Case cases[] = {{100, 300, 1000, 200}, {100, 80, 1000, 0}, {100, 300, -5, -5}, {100, 300, 50, 50}};
    for (const Case& entry : cases) {
        RecordingListView<float> view;
        view.m_sizes = {{"Temp.ContainerSizeOnScreen", {entry.visible, 10}},
                        {"Temp.MaxContainerSize", {entry.content, 10}},
                        {"Temp.AverageItemSize", {20, 10}}};
        view.updateScrollBars();
        // Drops the writes of the update, so the counts below belong to setHScrollPosition alone.
        view.m_writes.clear();
        view.setHScrollPosition(entry.asked, 0);
        EXPECT_EQ(entry.stored, view.getHScrollPosition()) << entry.asked;
        EXPECT_TRUE(view.writesOf("HScrollBar.Value").empty());
        EXPECT_EQ(1u, view.writesOf("ContainerView.OffsetPosition.X").size());
    }
}

TEST_F(Selection, ScrollBarsFollowTheReportedSizes)
{
    RecordingListView<float> view;
    // Missing feedback: the hidden flags only.
    view.updateScrollBars();
    EXPECT_EQ((Lines{"HScrollBar.Hidden=0", "VScrollBar.Hidden=0"}), view.m_writes);

    view.m_sizes = {{"Temp.ContainerSizeOnScreen", {100, 50}},
                    {"Temp.MaxContainerSize", {300, 400}},
                    {"Temp.AverageItemSize", {40, 16}}};
    // Sets the offsets past the setters, with no write; 500 lies beyond the content on purpose, to
    // be cut back by the update.
    view.getMutableHScrollPosition() = 500;
    view.getMutableVScrollPosition() = 20;
    view.m_writes.clear();
    view.updateScrollBars();
    // The maxima are 300 - 100 = 200 and 400 - 50 = 350, so the offset of 500 becomes 200 and 20
    // stays. With items of 40 by 16, the horizontal steps are 8 and 40 and the vertical ones 16
    // and 80. Each hidden flag appears twice, once up front and once with its bar's values.
    EXPECT_EQ((Lines{"HScrollBar.Hidden=0", "VScrollBar.Hidden=0", "HScrollBar.Hidden=0", "HScrollBar.Enabled=1",
                     "HScrollBar.SmallChange=8", "HScrollBar.LargeChange=40", "HScrollBar.Max=200",
                     "HScrollBar.Value=200", "ContainerView.OffsetPosition.X=200", "VScrollBar.Hidden=0",
                     "VScrollBar.Enabled=1", "VScrollBar.SmallChange=16", "VScrollBar.LargeChange=80",
                     "VScrollBar.Max=350", "VScrollBar.Value=20", "ContainerView.OffsetPosition.Y=20"}),
              view.m_writes);
    EXPECT_EQ(16.0f, view.getVScrollSmallChange());
    EXPECT_EQ(8.0f, view.getHScrollSmallChange());

    // Content that fits: offsets back to 0, bars disabled; a bar switched off still gets its
    // horizontal enable flag but never the vertical one.
    view.setHScroll(0);
    view.setVScroll(0);
    // Replaces only the content size; 50 by 40 lies within the 100 by 50 still reported as
    // visible.
    view.m_sizes["Temp.MaxContainerSize"] = {50, 40};
    view.m_writes.clear();
    view.updateScrollBars();
    EXPECT_EQ(0.0f, view.getHScrollPosition());
    EXPECT_EQ(0.0f, view.getVScrollPosition());
    EXPECT_EQ((Lines{"0"}), view.writesOf("HScrollBar.Enabled"));
    EXPECT_TRUE(view.writesOf("VScrollBar.Enabled").empty());
    // Written once here, unlike the two times for a bar that is switched on.
    EXPECT_EQ((Lines{"1"}), view.writesOf("VScrollBar.Hidden"));

    view.m_variablesLocked = 1;
    view.m_writes.clear();
    view.updateScrollBars();
    EXPECT_TRUE(view.m_writes.empty());
}
