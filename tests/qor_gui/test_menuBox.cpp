/*
 * Checks menu boxes, their items and the links between an open popup and the box that opened it.
 * Defaults are compared after construction and after clear, then files, clones and the row widgets
 * that items create and fill are examined. Saved settings such as the drop-down flag and shortcut
 * travel with files and clones, while run-time state such as the owner and menu size stays behind.
 * The last test builds a loop of owning references and checks that releasing the page still frees
 * it.
 */
#include "list_view_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

using guiTest::RecordingButton;
typedef std::vector<std::string> Lines;

namespace {

// A separator widget, registered as "SeparatorWidget2D{float}".
class FakeSeparator : public qor::Widget2D<float>, public virtual qor::ISeparatorWidget2D<float> {
public:
    // Returns the name tied to the interface type, not one of its own, so that the allocator
    // registered in SetUp is found when a separator is asked for by its interface name.
    const qor::String& getClassName() const override
    {
        return qor_getNameAssociatedToType<qor::ISeparatorWidget2D<float> >(nullptr);
    }
    qor::SeparatorWidget2DReserved<float>* getSeparatorWidget2DReserved() const override { return nullptr; }
};

class MenuBoxes : public guiTest::StartedListViews {
protected:
    // The base set-up comes first because it starts the project; the separator class is added to
    // that running project.
    void SetUp() override
    {
        StartedListViews::SetUp();
        qor_addObjectAllocator<FakeSeparator>();
    }
};

// Shared by the checks after construction and after clear, so both are held to the same values.
// The colours are written as n / 255 in float, which lets them be compared exactly: 224 / 255 is
// about 0.878.
void expectMenuDefaults(const qor::MenuBoxWidget2D<float>& box)
{
    EXPECT_TRUE(box.hasOpenDropDown());
    EXPECT_EQ(224.0f / 255.0f, box.getBackgroundColor().r);
    EXPECT_EQ(227.0f / 255.0f, box.getBackgroundColor().b);
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, box.getItemMouseOnBackgroundType());
    EXPECT_EQ(247.0f / 255.0f, box.getItemMouseOnBackgroundColor().b);
    EXPECT_TRUE(box.hasIrregularItems());
    EXPECT_FALSE(box.hasHScroll());
    EXPECT_FALSE(box.hasHScrollAutoHide());
    EXPECT_TRUE(box.hasVScroll());
    qor::MenuBoxWidget2DReserved<float>* state = box.getMenuBoxWidget2DReserved();
    EXPECT_EQ(nullptr, state->getMenuBoxOwner(0));
    EXPECT_FALSE(state->isPopup());
    EXPECT_FALSE(state->isDropDown());
    EXPECT_EQ(0.0f, state->getMenuSize().width);
}

} // namespace

TEST_F(MenuBoxes, DefaultsComeBackWithEveryReset)
{
    qor::MenuBoxWidget2D<float> box;
    expectMenuDefaults(box);
    EXPECT_STREQ("MenuBoxWidget2D{float}", box.getClassName().m_data);
    EXPECT_TRUE(box.findClassGUID(QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID));
    // Three values are moved away from their defaults first; otherwise a clear that did nothing
    // would pass.
    box.setBackgroundColor(qor::ColorRGBA<float>(1, 0, 0, 1));
    box.setHScroll(1);
    box.setOpenDropDown(0);
    box.clear();
    expectMenuDefaults(box);

    // A popup's run-time state is neither copied nor kept by a clone.
    qor::Widget2D<float>* owner = new qor::Widget2D<float>();
    qor::MenuBoxWidget2DReserved<float>* state = box.getMenuBoxWidget2DReserved();
    state->setMenuBoxOwner(owner);
    // Setting the same owner again must leave the reference count right: a release without a
    // matching hold would leave the state with a dead pointer once the test gives up its own
    // reference below.
    state->setMenuBoxOwner(owner);
    state->setDropDown(1);
    state->setMenuSize(qor::RectSize<float>(80, 120));
    box.setOpenDropDown(0);
    qor::IObject* copy = box.clone();
    auto* cloned = dynamic_cast<qor::MenuBoxWidget2D<float>*>(copy);
    ASSERT_NE(nullptr, cloned);
    EXPECT_FALSE(cloned->hasOpenDropDown());
    EXPECT_EQ(nullptr, cloned->getMenuBoxWidget2DReserved()->getMenuBoxOwner(0));
    EXPECT_EQ(0.0f, cloned->getMenuBoxWidget2DReserved()->getMenuSize().height);
    EXPECT_FALSE(cloned->getMenuBoxWidget2DReserved()->isDropDown());
    copy->release();
    EXPECT_EQ(owner, state->getMenuBoxOwner(0));
    // Gives up the test's reference. The state holds one itself, so the owner is still there until
    // clearMenuBoxOwner.
    owner->release();
    EXPECT_EQ(owner, state->getMenuBoxOwner(0));
    state->clearMenuBoxOwner();
    EXPECT_EQ(nullptr, state->getMenuBoxOwner(0));
}

TEST_F(MenuBoxes, FilesKeepOpenDropDownAndShortcuts)
{
    qor::MenuBoxWidget2D<float> box;
    box.setOpenDropDown(0);
    qor::MenuItem2D<float>* item = new qor::MenuItem2D<float>();
    item->setShortcutText("Ctrl+S");
    box.getMutableListItems(0)->pushBack(item);
    // The list took its own reference in pushBack, so the creator's is given back; the item now
    // lives as long as the box.
    item->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::MenuBoxWidget2D<float>* read = projectTest::roundTrip<qor::MenuBoxWidget2D<float> >(&box, format);
        ASSERT_NE(nullptr, read);
        EXPECT_FALSE(read->hasOpenDropDown());
        EXPECT_EQ(224.0f / 255.0f, read->getBackgroundColor().r);
        auto* readItem = dynamic_cast<qor::MenuItem2D<float>*>(read->getListItems()->front());
        ASSERT_NE(nullptr, readItem);
        EXPECT_STREQ("Ctrl+S", readItem->getShortcutText().m_data);
        read->release();
    }
    // Without "openDropDown": true.
    qor::TreeViewWidget2D<float> tree;
    // Makes a menu box file that has no "openDropDown" key by saving a tree view and changing the
    // class name in its XML.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&tree, data, "xml", 0, ""));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const std::string name = "TreeViewWidget2D{float}";
    // Replaces the first occurrence. Were the name absent, find would give npos and replace would
    // throw, so a changed class name cannot go unnoticed here.
    text.replace(text.find(name), name.size(), "MenuBoxWidget2D{float}");
    qor::Array<unsigned char> renamed;
    renamed.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    qor::IObject* read = qor_loadFromData(renamed, "xml", "");
    auto* loaded = dynamic_cast<qor::MenuBoxWidget2D<float>*>(read);
    ASSERT_NE(nullptr, loaded);
    // A key missing from the file leaves the constructor's value, which is true.
    EXPECT_TRUE(loaded->hasOpenDropDown());
    read->release();
}

TEST_F(MenuBoxes, MenuItemRowsAndLooks)
{
    qor::MenuItem2D<float> item;
    item.setShortcutText("F1");
    qor::IInstanceElement2D<float>* row = item.createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID));
    row->release();
    // The behaviour decides the row's class at creation: the item that gave a button above now
    // gives a separator.
    item.setBehavior(qor::ListItem2DBehaviorEnum::SEPARATOR);
    row = item.createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ("SeparatorWidget2D{float}", row->getClassName().m_data);
    EXPECT_TRUE(item.copyVariablesToInstanceElement(row));
    row->release();

    // A parent shows "Parent" (its tree look wins where the template has one); a leaf only the text.
    qor::MenuItem2D<float>* child = new qor::MenuItem2D<float>();
    // Holding a child is what makes the item a parent and leads it to ask for the "Parent" looks.
    item.pushBack(child);
    child->release();
    item.setBehavior(qor::ListItem2DBehaviorEnum::NORMAL);
    RecordingButton* button = new RecordingButton();
    // The button offers no "ParentClosed", so the item finds "Parent", tries the closed variant in
    // vain and goes back to "Parent".
    button->m_features = {"Normal", "Parent"};
    item.copyVariablesToInstanceElement(button);
    EXPECT_EQ((Lines{"setShortcutText", "feature Parent", "feature ParentClosed", "feature Parent", "setText"}),
              Lines(button->m_calls.begin(), button->m_calls.begin() + 5));
    // Empties the record so that the second run is compared from its first call. With "Normal"
    // alone on offer, "Parent" is asked for once and "Normal" follows.
    button->m_calls.clear();
    button->m_features = {"Normal"};
    child->setDirty(0);
    item.copyVariablesToInstanceElement(button);
    EXPECT_EQ((Lines{"setShortcutText", "feature Parent", "feature Normal"}),
              Lines(button->m_calls.begin(), button->m_calls.begin() + 3));
    button->release();

    // Exact classes: a menu item is a tree item, a tree item is no menu item.
    EXPECT_TRUE(item.findClassGUID(QOR_TREE_ITEM_2D_CLASS_GUID));
    EXPECT_FALSE(qor::TreeItem2D<float>().findClassGUID(QOR_MENU_ITEM_2D_CLASS_GUID));
    qor::IObject* copy = nullptr;
    // Marks a popup as open on the source; the flag belongs to the running menu, so the clone must
    // start without it, though it keeps the shortcut.
    item.getMenuItem2DReserved()->setOpenedPopupMenuBox(1);
    copy = item.clone();
    auto* cloned = dynamic_cast<qor::MenuItem2D<float>*>(copy);
    EXPECT_STREQ("F1", cloned->getShortcutText().m_data);
    EXPECT_FALSE(cloned->getMenuItem2DReserved()->hasOpenedPopupMenuBox());
    copy->release();
    // The assertion ends the process, so the call runs in a child whose stdout is joined to
    // stderr, the stream the pattern is matched against.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            item.getMenuItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::MenuItem2D<T>::copy_Backwards\\(const qor::MenuItem2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

namespace {

// A menu box that tells when it is destroyed.
class WatchedMenuBox : public qor::MenuBoxWidget2D<float> {
public:
    // Keeps a reference to the caller's flag and sets it in the destructor, so the flag must
    // outlive the box.
    explicit WatchedMenuBox(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedMenuBox() override { m_destroyed = true; }
    bool& m_destroyed;
};

} // namespace

TEST_F(MenuBoxes, ReleasingAPageWithAnOpenPopupFreesTheChain)
{
    // The opener holds its popup, the popup its owner, the root both: dropping the root frees all.
    qor::IElement2D<float>* root = qor_createObject<qor::IElement2D<float> >();
    qor::MenuBoxWidget2D<float>* bar = new qor::MenuBoxWidget2D<float>();
    root->pushBack(bar);
    bool destroyed = false;
    WatchedMenuBox* popup = new WatchedMenuBox(destroyed);
    root->pushBack(popup);
    // Together with the next line this closes a loop: the popup holds the bar and the bar holds
    // the popup.
    popup->getMenuBoxWidget2DReserved()->setMenuBoxOwner(bar);
    bar->getWidget2DReserved()->setOpenedPopupMenuBox(popup);
    // From here the root and the loop itself hold the two boxes. When the root goes, each box
    // still has one reference from the other, so the release has to undo a link of the loop or
    // neither would be destroyed.
    popup->release();
    bar->release();
    root->release();
    EXPECT_TRUE(destroyed);
}
