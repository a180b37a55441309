/*
 * Covers the tree view and its items: the tree mode sent to the container view, the feature a
 * parent row picks, the flattening of nested items, files and copies. RecordingTreeView keeps each
 * integer write as a "name=value" line, while the row test reads the call list of a
 * RecordingButton. Items are reference counted: whoever creates one gives it to a parent or list
 * and then drops its own reference. The container view test changes mode and opened state on one
 * set of items and marks the list dirty before each new unfolding.
 */
#include "list_view_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

using guiTest::RecordingButton;
typedef std::vector<std::string> Lines;

namespace {

class TreeViews : public guiTest::StartedListViews {};

// A tree view recording its writes, over the recording list view's instance element.
class RecordingTreeView : public qor::TreeViewWidget2D<float> {
public:
    // Records the write and reports success without passing it on, so the expected lines show
    // precisely what the view sends.
    bool_t setAspectVariableValueInt32(const qor::String& name, int32_t value) override
    {
        m_writes.push_back(std::string(name.m_data) + "=" + std::to_string(value));
        return 1;
    }
    // Both lock answers come from plain fields, which lets a test switch each lock on its own.
    bool_t areAspectVariablesLocked() const override { return m_variablesLocked; }
    bool_t isAspectDifferenceLocked() const override { return m_differenceLocked; }

    Lines m_writes;
    bool_t m_variablesLocked = 0;
    bool_t m_differenceLocked = 0;
};

// The caller receives the creation reference and has to release it or hand it over with adopt.
qor::TreeItem2D<float>* newTreeItem(const char* name)
{
    qor::TreeItem2D<float>* item = new qor::TreeItem2D<float>();
    item->setName(name);
    return item;
}

// After this the parent alone keeps the child alive, so releasing the parent frees both.
void adopt(qor::TreeItem2D<float>* parent, qor::TreeItem2D<float>* child)
{
    parent->pushBack(child);
    child->release();
}

} // namespace

TEST_F(TreeViews, BehaviourGivesTheContainerTreeMode)
{
    RecordingTreeView view;
    EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::INDENTATION, view.getTreeBehavior());
    EXPECT_STREQ("TreeViewWidget2D{float}", view.getClassName().m_data);
    EXPECT_TRUE(view.findClassGUID(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID));
    view.updateTreeViewAspect();
    view.setTreeBehavior(qor::TreeViewWidget2DBehaviorEnum::EXPLORER);
    view.setTreeBehavior(static_cast<qor::TreeViewWidget2DBehaviorEnum>(5));
    // The unknown value 5 is stored as it is, although the mode written for it is 1, the same as
    // for INDENTATION.
    EXPECT_EQ(5, static_cast<int>(view.getTreeBehavior()));
    // The difference lock stops the repeated 5, and the variable lock stops both the EXPLORER
    // write and the update after it. EXPLORER is stored nevertheless, so the update after
    // unlocking sends the fourth line, mode 2.
    view.m_differenceLocked = 1;
    view.setTreeBehavior(static_cast<qor::TreeViewWidget2DBehaviorEnum>(5));
    view.m_variablesLocked = 1;
    view.setTreeBehavior(qor::TreeViewWidget2DBehaviorEnum::EXPLORER);
    view.updateTreeViewAspect();
    view.m_variablesLocked = 0;
    view.updateTreeViewAspect();
    EXPECT_EQ((Lines{"ContainerView.TreeViewMode=1", "ContainerView.TreeViewMode=2", "ContainerView.TreeViewMode=1",
                     "ContainerView.TreeViewMode=2"}),
              view.m_writes);
    EXPECT_TRUE(view.isAspectVariableAlreadyStored("ContainerView.TreeViewMode"));
    EXPECT_TRUE(view.isAspectVariableAlreadyStored("ContainerView.ViewItems"));
    // A name that is only the beginning of a stored variable's name does not count as that
    // variable.
    EXPECT_FALSE(view.isAspectVariableAlreadyStored("ContainerView.TreeView"));
}

TEST_F(TreeViews, ParentRowsShowTheirOpenedLook)
{
    // A row takes the most specific feature it has: ParentOpen or ParentClosed by state, then
    // Parent, then Normal.
    struct Case {
        std::set<std::string> features;
        bool_t opened;
        const char* shown;
    };
    const Case cases[] = {{{"Normal", "Parent", "ParentOpen", "ParentClosed"}, 1, "feature ParentOpen"},
                          {{"Normal", "Parent", "ParentOpen", "ParentClosed"}, 0, "feature ParentClosed"},
                          {{"Normal", "Parent"}, 1, "feature Parent"},
                          {{"Normal"}, 0, "feature Normal"}};
    for (const Case& entry : cases) {
        qor::TreeItem2D<float>* parent = newTreeItem("parent");
        adopt(parent, newTreeItem("child"));
        parent->setOpened(entry.opened);
        RecordingButton* row = new RecordingButton();
        row->m_features = entry.features;
        parent->copyVariablesToInstanceElement(row);
        Lines features;
        for (const std::string& call : row->m_calls)
            if (call.compare(0, 8, "feature ") == 0) features.push_back(call);
        ASSERT_FALSE(features.empty());
        // Refused attempts are recorded as well, so the last feature call is the one that the
        // button accepted.
        EXPECT_EQ(entry.shown, features.back());
        // The feature calls come first without a gap, so the call at the index equal to their
        // number must be setText: after three attempts, index 3.
        EXPECT_EQ("setText", row->m_calls[features.size()]);
        row->release();
        parent->release();
    }
    // A leaf gets no feature; an item whose children were all removed is still a parent.
    qor::TreeItem2D<float>* item = newTreeItem("leaf");
    RecordingButton* row = new RecordingButton();
    item->copyVariablesToInstanceElement(row);
    EXPECT_EQ("setText", row->m_calls.front());
    qor::TreeItem2D<float>* child = newTreeItem("child");
    // The child's creation reference keeps it valid through remove and is dropped afterwards.
    item->pushBack(child);
    item->remove(child);
    child->release();
    // Without this, front() would still be the setText of the leaf.
    row->m_calls.clear();
    item->copyVariablesToInstanceElement(row);
    EXPECT_EQ("feature ParentClosed", row->m_calls.front());
    row->release();
    item->release();
}

TEST_F(TreeViews, TheContainerViewFlattensByTheTreeMode)
{
    qor::TreeItem2D<float>* parent = newTreeItem("parent");
    for (const char* name : {"a", "b", "c"}) adopt(parent, newTreeItem(name));
    qor::IListOfObjects* items = qor_createObject<qor::IListOfObjects>();
    items->pushBack(parent);
    // The list now holds the item; the pointer stays usable in the loop below until items is
    // released.
    parent->release();
    qor::IContainerViewElement2D<float>* view = qor_createObject<qor::IContainerViewElement2D<float> >();
    view->setViewItems(items, 1);
    struct Case {
        qor::ContainerTreeViewModeEnum mode;
        bool_t opened;
        std::vector<uint32_t> shifts;
    };
    // One shift is expected per visible row. Opened with INDENTATION gives the parent at 0 and its
    // three children at 1; closed gives the parent alone. EXPLORER gives the parent alone even
    // when it is opened.
    const Case cases[] = {{qor::ContainerTreeViewModeEnum::INDENTATION, 1, {0, 1, 1, 1}},
                          {qor::ContainerTreeViewModeEnum::INDENTATION, 0, {0}},
                          {qor::ContainerTreeViewModeEnum::EXPLORER, 1, {0}}};
    for (const Case& entry : cases) {
        view->setTreeViewMode(entry.mode);
        parent->setOpened(entry.opened);
        // Marks the list as changed, so that the view flattens it again for this case.
        items->setDirty(1);
        uint32_t shift = 0;
        view->unfoldViewItems(nullptr, shift);
        std::vector<uint32_t> shifts;
        qor::IArrayOfObjects* unfolded = view->getUnfoldedViewItems(0);
        ASSERT_NE(nullptr, unfolded);
        for (unsigned long index = 0; index < unfolded->getSize(); ++index)
            shifts.push_back(dynamic_cast<qor::IViewItem2D<float>*>(unfolded->getData()[index])->getTreeShift());
        EXPECT_EQ(entry.shifts, shifts);
    }
    view->release();
    items->release();
}

TEST_F(TreeViews, FilesKeepTheBehaviourAndTheNestedItems)
{
    qor::TreeViewWidget2D<double> view;
    view.setTreeBehavior(qor::TreeViewWidget2DBehaviorEnum::EXPLORER);
    // adopt handles float items only, so the ownership steps are written out for double.
    qor::TreeItem2D<double>* parent = new qor::TreeItem2D<double>();
    parent->setName("parent");
    qor::TreeItem2D<double>* child = new qor::TreeItem2D<double>();
    child->setName("child");
    parent->pushBack(child);
    child->release();
    // Opened is not the state of a new item, so a value lost in the file would show.
    parent->setOpened(1);
    view.getMutableListItems(0)->pushBack(parent);
    parent->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::TreeViewWidget2D<double>* read = projectTest::roundTrip<qor::TreeViewWidget2D<double> >(&view, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::EXPLORER, read->getTreeBehavior());
        ASSERT_NE(nullptr, read->getListItems());
        auto* readParent = dynamic_cast<qor::TreeItem2D<double>*>(read->getListItems()->front());
        ASSERT_NE(nullptr, readParent);
        EXPECT_TRUE(readParent->isOpened());
        ASSERT_NE(nullptr, readParent->getNodes());
        EXPECT_NE(nullptr, dynamic_cast<qor::TreeItem2D<double>*>(readParent->getNodes()->front()));
        read->release();
    }
    // Without "treeBehavior": INDENTATION.
    qor::ListViewWidget2D<double> plain;
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&plain, data, "xml", 0, ""));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const std::string name = "ListViewWidget2D{double}";
    // A saved list view has no treeBehavior entry; with its class name exchanged it loads as a
    // tree view that lacks one. If the name were not found, replace would throw.
    text.replace(text.find(name), name.size(), "TreeViewWidget2D{double}");
    qor::Array<unsigned char> renamed;
    renamed.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    view.setTreeBehavior(qor::TreeViewWidget2DBehaviorEnum::EXPLORER);
    qor::IObject* read = qor_loadFromData(renamed, "xml", "");
    auto* loaded = dynamic_cast<qor::TreeViewWidget2D<double>*>(read);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::INDENTATION, loaded->getTreeBehavior());
    read->release();
}

TEST_F(TreeViews, CopiesTakeOnlyTheirOwnClass)
{
    qor::TreeItem2D<float> item;
    item.setText("kept");
    qor::ListItem2D<float> plain;
    plain.setText("other");
    // The list item is refused with a log line, and the target keeps its text.
    const std::string log = objectTest::logOf([&] { item.copyUnsafe(&plain); });
    EXPECT_NE(std::string::npos, log.find("is not a TreeItem2D{float} object")) << log;
    EXPECT_STREQ("kept", item.getText().m_data);
    qor::TreeViewWidget2D<float> view;
    view.setTreeBehavior(qor::TreeViewWidget2DBehaviorEnum::EXPLORER);
    qor::IObject* copy = view.clone();
    EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::EXPLORER,
              dynamic_cast<qor::TreeViewWidget2D<float>*>(copy)->getTreeBehavior());
    copy->release();
    view.clear();
    EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::INDENTATION, view.getTreeBehavior());
    // The statement runs in a child process. EXPECT_EXIT matches against stderr, so stdout is sent
    // there first. The pattern is a regular expression, hence the escaped brackets, and "[with T =
    // float]" is the way GCC prints the function.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            view.getTreeViewWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::TreeViewWidget2D<T>::copy_Backwards\\(const qor::TreeViewWidget2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}
