// The container view's unfolding, measuring, looks and on-screen layout, headless: the engine's two
// callbacks are recording stand-ins that bind and unfold an instance's template and, for measuring,
// report a content size per item name.
#include "project_test_support.h"
#include "qor_containerViewElement2D.h"
#include "qor_instance.h"
#include "qor_viewItem2D.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using View = qor::ContainerViewElement2D<float>;
using Item = qor::ViewItem2D<float>;
using Element2D = qor::IElement2D<float>;
using Instance = qor::IInstanceElement2D<float>;

// Stands for an open index in the lookups: as the only index it accepts whatever index the item
// has, and as the upper end of a range it sets no limit.
constexpr uint32_t ANY_INDEX = 0xFFFFFFFE;

// An instance that records the aspect variables written into it and the selections made, in order.
class RecordingInstance : public qor::InstanceElement2D<float> {
public:
// Makes one override per value type that notes the variable's name and then calls the base, so the
// instance behaves as usual. Only the name is kept, not the value. The word override makes the
// build fail if a signature no longer matches the base, instead of silently recording nothing.
#define QOR_RECORD_ASPECT_WRITE(Kind, Value) \
    bool_t setAspectVariableValue##Kind(const qor::String& name, Value value) override \
    { \
        m_writes.push_back(name.m_data); \
        return qor::InstanceElement2D<float>::setAspectVariableValue##Kind(name, value); \
    }
    QOR_RECORD_ASPECT_WRITE(Bool, bool_t)
    QOR_RECORD_ASPECT_WRITE(UInt32, uint32_t)
    QOR_RECORD_ASPECT_WRITE(Float, float)
    QOR_RECORD_ASPECT_WRITE(String, const qor::String&)
    QOR_RECORD_ASPECT_WRITE(ColorRGBAFloat, const qor::ColorRGBA<float>&)
    QOR_RECORD_ASPECT_WRITE(GUID, const guid_t&)
#undef QOR_RECORD_ASPECT_WRITE
    bool_t selectAspectState(const qor::String& state) override
    {
        // The prefix sets selections apart from variable names in the one shared log, so a test
        // can check that a state was chosen after the looks were written.
        m_writes.push_back("state=" + std::string(state.m_data));
        return qor::InstanceElement2D<float>::selectAspectState(state);
    }
    bool_t selectAspectAction(const qor::String& action) override
    {
        m_writes.push_back("action=" + std::string(action.m_data));
        return qor::InstanceElement2D<float>::selectAspectAction(action);
    }

    std::vector<std::string> m_writes;
    std::map<std::string, float> m_floats;
};

// A view item whose instances record; or, with m_noInstance, one whose instance cannot be made.
class TestItem : public Item {
public:
    // instances() casts what the container made back to RecordingInstance, so an item must create
    // that type here. Null stands for a failed creation, after which the container goes on to the
    // next item.
    Instance* createInstanceElementToMatchItem() override
    {
        if (m_noInstance) return nullptr;
        return new RecordingInstance();
    }
    bool m_noInstance = false;
};

// What the engine stand-ins saw.
struct Engine {
    int m_references = 0;
    std::vector<std::string> m_transforms;
    // Content width per item name reported by the measuring layout, and the shortcut width.
    std::map<std::string, float> m_contentWidths;
    float m_contentHeight = 20;
    float m_shortcutWidth = 0;
};
// The callbacks are plain function pointers that cannot carry a fixture, so they reach the running
// test's record through this pointer. SetUp sets it and TearDown makes it null again.
Engine* g_engine = nullptr;

qor::IElement* cellOf(Instance* instance, const char* name)
{
    // Yields null as long as the instance has no unfolded aspect, so a layout call that comes
    // before the template is unfolded changes no sizes.
    qor::IElement2D<float>* aspect = instance->getUnfoldedAspect();
    return aspect == nullptr ? nullptr : aspect->findByNameAndIndex(qor::String(name), ANY_INDEX, 1);
}

// Binds nothing itself (the container did) but unfolds the bound template, as the engine does.
void referenceCallback(qor::IObject*, Element2D* element, Element2D*)
{
    ++g_engine->m_references;
    Instance* instance = dynamic_cast<Instance*>(element);
    auto* shown = dynamic_cast<qor::ITemplate2D<float>*>(instance->getReference().getObject());
    instance->setUnfoldedAspect(dynamic_cast<Element2D*>(shown->getContent(0)));
    instance->updateUnfoldedAspect();
}

// Lays an element out: for a measuring instance, its cell reports the content size of its name.
void transformCallback(qor::IObject*, qor::ISceneReserved*, Element2D* element, Element2D* parent,
                       const qor::Rect<float>&, bool_t notListed, bool_t keepNotUpdated)
{
    // Recorded before the instance check, so that elements which are not instances are noted too.
    // A missing parent is marked as root.
    g_engine->m_transforms.push_back(std::string(element->getName().m_data) + (parent == nullptr ? " root" : "") +
                                     (notListed ? " unlisted" : "") + (keepNotUpdated ? " kept" : ""));
    Instance* instance = dynamic_cast<Instance*>(element);
    if (instance == nullptr) return;
    auto* cell = dynamic_cast<qor::IElement2D<float>*>(cellOf(instance, "Cell"));
    auto* shortcut = dynamic_cast<qor::IElement2D<float>*>(cellOf(instance, "Shortcut"));
    // The crop rectangles written here are the fields that the paths of Temp.ContentRect and
    // Temp.ShortcutWidth lead to, so this is where a test's made-up sizes enter the measuring. A
    // name absent from the map gets width 0, because operator[] inserts a zero.
    if (cell != nullptr)
        cell->setCropRect(qor::Rect<float>(0, 0, g_engine->m_contentWidths[element->getName().m_data],
                                           g_engine->m_contentHeight));
    if (shortcut != nullptr) shortcut->getMutableCropRect().width = g_engine->m_shortcutWidth;
}

// Builds a view whose items share one template with two cells, Cell and Shortcut. Tests add items
// with addItem, run one pass with layOut, and then read the result through instances,
// instanceNames or treeShifts. SetUp creates the objects after the base has been set up and
// TearDown releases them before the base is torn down; anything added here must keep to both
// orders.
class ContainerViewLayout : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        g_engine = &m_engine;
        m_template = qor_createObject<qor::IDynamicTemplate2D<float> >();
        qor::IElement2D<float>* content = qor_createObject<qor::IElement2D<float> >();
        content->setName(qor::String("Content"));
        for (const char* name : {"Cell", "Shortcut"}) {
            qor::IElement2D<float>* cell = qor_createObject<qor::IElement2D<float> >();
            cell->setName(qor::String(name));
            content->pushBack(cell);
            cell->release();
        }
        m_template->setContent(content);
        content->release();
        declare(qor_createObject<qor::IVariableDescriptor<qor::Rect<float> > >(), "Temp.ContentRect",
                "nodes[Cell].cropRect");
        declare(qor_createObject<qor::IVariableDescriptor<float> >(), "Temp.ShortcutWidth",
                "nodes[Shortcut].cropRect.width");
        m_view = new View();
        m_itemsContainer = new qor::Element2D<float>();
        m_context = new qor::Element2D<float>();
        // Creates the item list up front, because addItem works on getViewItems() and expects a
        // list there.
        m_view->getMutableViewItems(0);
    }
    void TearDown() override
    {
        m_view->release();
        m_itemsContainer->release();
        m_context->release();
        m_template->release();
        g_engine = nullptr;
        StartedProject::TearDown();
    }

    // Takes over the caller's owner: the descriptor arrives fresh from qor_createObject, the
    // template keeps it once it is added, and the release gives up the first owner. The name and
    // path are set before it is added.
    template <class Descriptor>
    void declare(Descriptor* descriptor, const char* name, const char* path)
    {
        descriptor->setName(qor::String(name));
        descriptor->pushBackPropagationPath(qor::String(path));
        EXPECT_TRUE(m_template->pushBackVariableDescriptor(descriptor));
        descriptor->release();
    }

    // A top-level item (or a child of parent) showing the template, of the given fixed size.
    TestItem* addItem(const char* name, float width, float height, Item* parent = nullptr)
    {
        TestItem* item = new TestItem();
        item->setName(qor::String(name));
        item->getMutableAspectTemplate().refObject(m_template, QOR_ELEMENT_CLASS_GUID);
        item->getMutableItemCanvas2D().m_fixedSize = qor::RectSize<float>(width, height);
        if (parent != nullptr)
            parent->pushBack(item);
        else
            m_view->getViewItems()->pushBack(item);
        // unfoldViewItems rebuilds the flat list only if the top-level list is dirty, so the flag
        // goes on that list even when the item was added under a parent.
        m_view->getViewItems()->setDirty(1);
        // The list or the parent holds the only owner.
        item->release();
        return item;
    }

    void layOut(float width, float height, bool withCallbacks = true)
    {
        // The unfolding has to come first, as the second call lays out the flat list that it
        // makes. Without callbacks nothing gets measured: items keep their fixed sizes and the
        // resize flag stays up.
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
        m_view->unfoldElementsOnScreen(nullptr, qor::Rect<float>(0, 0, width, height), m_itemsContainer, m_context,
                                      withCallbacks ? &referenceCallback : nullptr,
                                      withCallbacks ? &transformCallback : nullptr);
    }

    // The on-screen instances in display order.
    std::vector<RecordingInstance*> instances() const
    {
        std::vector<RecordingInstance*> found;
        qor::IHashMapOfObjects<guid_t>* map = m_view->getUnfoldedElements(0);
        if (map == nullptr) return found;
        for (auto it = map->beginConst(); it != map->endConst(); ++it)
            found.push_back(dynamic_cast<RecordingInstance*>(it->m_second));
        return found;
    }

    std::vector<std::string> instanceNames() const
    {
        std::vector<std::string> names;
        for (RecordingInstance* instance : instances()) names.push_back(instance->getName().m_data);
        return names;
    }

    std::vector<unsigned> treeShifts() const
    {
        std::vector<unsigned> shifts;
        qor::IArrayOfObjects* array = m_view->getUnfoldedViewItems(0);
        for (unsigned long i = 0; array != nullptr && i < array->getSize(); ++i)
            shifts.push_back(dynamic_cast<Item*>(array->get(i))->getTreeShift());
        return shifts;
    }

    Engine m_engine;
    qor::IDynamicTemplate2D<float>* m_template = nullptr;
    View* m_view = nullptr;
    qor::Element2D<float>* m_itemsContainer = nullptr;
    qor::Element2D<float>* m_context = nullptr;
};

} // namespace

TEST_F(ContainerViewLayout, UnfoldingFlattensOpenedItemsOnlyUnderIndentation)
{
    Item* item = addItem("Item", 10, 10);
    item->setOpened(1);
    Item* first = addItem("Child1", 10, 10, item);
    first->setOpened(1);
    addItem("Grandchild", 10, 10, first);
    Item* second = addItem("Child2", 10, 10, item);
    addItem("Hidden", 10, 10, second);
    addItem("Next", 10, 10);

    // Starts off zero to show that the call resets it.
    uint32_t depth = 7;
    m_view->unfoldViewItems(nullptr, depth);
    EXPECT_EQ(0u, depth);
    // Outside the indentation mode only the two top-level items, Item and Next, are listed, opened
    // or not.
    EXPECT_EQ((std::vector<unsigned>{0, 0}), treeShifts());

    m_view->setTreeViewMode(qor::ContainerTreeViewModeEnum::INDENTATION);
    // Changing the mode does not mark the list dirty, so the next call must leave the array as it
    // is; the rebuild comes only after the flag is raised by hand.
    qor::IArrayOfObjects* before = m_view->getUnfoldedViewItems(0);
    m_view->unfoldViewItems(nullptr, depth);
    EXPECT_EQ(before, m_view->getUnfoldedViewItems(0)) << "rebuilt although the item list was clean";
    m_view->getViewItems()->setDirty(1);
    // Lowered here so that the check below proves the rebuild raised it again.
    m_view->getContainerViewElement2DReserved()->setDirtyContainerResize(0);
    m_view->unfoldViewItems(nullptr, depth);
    // The order is depth first: Item 0, Child1 1, Grandchild 2, Child2 1, Next 0. Hidden is left
    // out because Child2 is not opened.
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 1, 0}), treeShifts());
    EXPECT_TRUE(m_view->getContainerViewElement2DReserved()->isDirtyContainerResize());
    EXPECT_FALSE(m_view->getViewItems()->isDirty());
    EXPECT_TRUE(m_view->getUnfoldedViewItems(0)->isDirty());

    m_view->clearViewItems();
    m_view->unfoldViewItems(nullptr, depth);
    EXPECT_EQ(nullptr, m_view->getUnfoldedViewItems(0));
}

TEST_F(ContainerViewLayout, FindsByNameAndIndex)
{
    Item* row1 = addItem("Row1", 10, 10);
    row1->setIndex(3);
    Item* row2 = addItem("Row2", 10, 10, row1);
    row2->setIndex(2);
    Item* other = addItem("Other", 10, 10);
    other->setIndex(5);
    Item* rows = addItem("Rows", 10, 10, other);
    rows->setIndex(4);
    addItem("row3", 10, 10, other)->setIndex(4);
    addItem("A*", 10, 10);

    // Searches below the top level too, and lists a parent before its children. Row1 has index 3,
    // Row2 has 2 and Rows has 4, all at or above the lower end 2; row3 has index 4 but fails on
    // its small letter, as the pattern is case-sensitive. The list returned is the caller's to
    // release.
    qor::IListOfObjects* found = m_view->findViewItemsByNameAndIndexRange("Row*", 2, ANY_INDEX, 1, nullptr);
    ASSERT_NE(nullptr, found);
    std::vector<std::string> names;
    for (auto it = found->beginConst(); it != found->endConst(); ++it)
        names.push_back(dynamic_cast<Item*>(*it)->getName().m_data);
    EXPECT_EQ((std::vector<std::string>{"Row1", "Row2", "Rows"}), names);
    found->release();
    EXPECT_EQ(row2, m_view->findViewItemByNameAndIndex("Row2", ANY_INDEX, 1));
    EXPECT_EQ(nullptr, m_view->findViewItemByNameAndIndex("Row2", ANY_INDEX, 0));
    EXPECT_EQ(nullptr, m_view->findViewItemByNameAndIndex("Row1", 2, 0));
    // Only the name asked for is a pattern; the star in the item's own name is an ordinary
    // character, so plain A does not find it.
    EXPECT_EQ(nullptr, m_view->findViewItemByNameAndIndex("A", ANY_INDEX, 1));
    EXPECT_NE(nullptr, m_view->findViewItemByNameAndIndex("A*", ANY_INDEX, 0));

    View empty;
    EXPECT_EQ(nullptr, empty.findViewItemsByNameAndIndexRange("*", ANY_INDEX, ANY_INDEX, 1, nullptr));
}

// Rows of 20 scrolled by 45 in a rect 100 high: the rows starting at -5 to 95 are on screen.
TEST_F(ContainerViewLayout, RowsOnScreenFollowTheScrollOffset)
{
    for (int row = 0; row < 10; ++row) addItem(("Row" + std::to_string(row)).c_str(), 50, 20);
    m_view->setOffsetPosition(qor::Vector2<float>(0, 45));
    layOut(200, 100, false);
    // Row2 starts at 2 * 20 - 45 = -5 and Row7 at 7 * 20 - 45 = 95. Row1 ends at -5, above the
    // rectangle, and Row8 would start at 115, below it.
    EXPECT_EQ((std::vector<std::string>{"Row2", "Row3", "Row4", "Row5", "Row6", "Row7"}), instanceNames());
    std::vector<float> tops;
    for (RecordingInstance* instance : instances()) tops.push_back(instance->getCanvasRect().y);
    EXPECT_EQ((std::vector<float>{-5, 15, 35, 55, 75, 95}), tops);
    RecordingInstance* kept = instances()[1];

    // Scrolling by a row keeps the instances of the rows still on screen and drops the others.
    m_view->setOffsetPosition(qor::Vector2<float>(0, 65));
    layOut(200, 100, false);
    EXPECT_EQ((std::vector<std::string>{"Row3", "Row4", "Row5", "Row6", "Row7", "Row8"}), instanceNames());
    // The same object has moved from second to first place, and from 15 to 3 * 20 - 65 = -5.
    EXPECT_EQ(kept, instances()[0]);
    EXPECT_EQ(-5.0f, kept->getCanvasRect().y);

    // Without a measurement the widths read 0, never the unmeasured marker.
    EXPECT_EQ(0.0f, m_view->m_tempMaxContainerSize.width);
    EXPECT_EQ(200.0f, m_view->m_tempMaxContainerSize.height);
    EXPECT_EQ(20.0f, m_view->m_tempAverageItemSize.height);
    EXPECT_EQ(0.0f, m_view->m_tempAverageItemSize.width);
}

TEST_F(ContainerViewLayout, IconRowsWrapAndTheFinalRowCounts)
{
    m_view->setViewMode(qor::ContainerViewModeEnum::ICONS);
    m_view->setMarginNewline(1);
    TestItem* items[4];
    for (int i = 0; i < 4; ++i) items[i] = addItem(("Icon" + std::to_string(i)).c_str(), 40, 30);
    items[3]->setHidden(1);
    // Two icons of 40 fit in a width of 100; a third would end at 120, so it starts the next row
    // at 30.
    layOut(100, 100, false);
    std::vector<std::pair<float, float>> places;
    for (RecordingInstance* instance : instances())
        places.push_back({instance->getCanvasRect().x, instance->getCanvasRect().y});
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 0}, {40, 0}, {0, 30}}), places);
    // The wrap closed the first row (30); the last item is hidden, so the open row adds its 30.
    EXPECT_EQ(60.0f, m_view->m_tempMaxContainerSize.height);

    // Four visible items, rows of three... with the fourth closing the row itself.
    items[3]->setHidden(0);
    // Two rows of two icons make 30 + 30. Showing the fourth icon adds no row, since it fits
    // beside the third.
    layOut(100, 100, false);
    EXPECT_EQ(60.0f, m_view->m_tempMaxContainerSize.height);

    // The row that a wrap closes has the wrapping item's height.
    items[2]->getMutableItemCanvas2D().m_fixedSize.height = 50;
    layOut(100, 100, false);
    // Icons 0 and 1 are 30 high, yet the row they fill is closed with the 50 of the third icon,
    // which therefore starts at 50 itself.
    EXPECT_EQ(50.0f, instances()[2]->getCanvasRect().y);
    items[2]->getMutableItemCanvas2D().m_fixedSize.height = 30;

    // Without the margin wrap all four stay in one row.
    m_view->setMarginNewline(0);
    layOut(100, 100, false);
    // In one row the icons start at 0, 40, 80 and 120. The last lies beyond the width of 100, so
    // it has no instance, and the height stays at a single row.
    EXPECT_EQ(30.0f, m_view->m_tempMaxContainerSize.height);
    EXPECT_EQ(3u, instances().size());
}

TEST_F(ContainerViewLayout, AStillListCreatesNothingAndWritesNoLook)
{
    for (int row = 0; row < 3; ++row) addItem(("Row" + std::to_string(row)).c_str(), 50, 20);
    layOut(200, 100);
    ASSERT_EQ(3u, instances().size());
    const int references = m_engine.m_references;
    // The first pass creates and measures; the logs are cleared afterwards so that only the second
    // pass shows in them.
    for (RecordingInstance* instance : instances()) instance->m_writes.clear();
    layOut(200, 100);
    EXPECT_EQ(references, m_engine.m_references);
    for (RecordingInstance* instance : instances()) {
        // Only the shortcut offset, written in every pass once something was measured.
        EXPECT_EQ((std::vector<std::string>{"Shortcut.Offset.X"}), instance->m_writes);
        EXPECT_FALSE(instance->getInstanceElement2DReserved()->getLinkedItem(0)->isDirty());
    }
    // A raised look flag rewrites that group only.
    m_view->changeFlag(qor::ContainerViewChange::ItemSelectedMouseOnBackground) = 1;
    m_view->setItemSelectedMouseOnBackgroundType(static_cast<qor::DrawingPatternTypeEnum>(5));
    for (RecordingInstance* instance : instances()) instance->m_writes.clear();
    layOut(200, 100);
    EXPECT_EQ((std::vector<std::string>{"Selected.MouseOn.Background.Color.Hidden", "Selected.MouseOn.Background.Color",
                                        "Selected.MouseOn.Background.Image.Hidden", "Selected.MouseOn.Background.Image",
                                        "Selected.MouseOn.Background.Image.SubImageID", "Shortcut.Offset.X",
                                        "state=Normal", "action=Normal"}),
              instances()[0]->m_writes);
}

TEST_F(ContainerViewLayout, ANewInstanceGetsEveryLookGroupBeforeItsStateAndAction)
{
    addItem("Row", 50, 20)->selectAspectState("Checked");
    // The kinds of background give different writes. NONE writes only the two Hidden variables,
    // IMAGE adds the image and its sub-image, and COLOR, the default kept by the other groups,
    // adds the colour.
    m_view->setItemBackgroundType(qor::DrawingPatternTypeEnum::NONE);
    m_view->setItemOutOfFocusBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    layOut(200, 100, false);
    ASSERT_EQ(1u, instances().size());
    // No Shortcut.Offset.X appears, as a pass without callbacks measures nothing. The state is the
    // item's own Checked, while the action was left at Normal.
    const std::vector<std::string> expected = {
        "Text.Color", "Text.Font.Family", "Text.Font.Size", "Text.Font.Bold", "Text.Font.Italic",
        "Text.Font.Underline", "Text.Font.StrikeOut", "Text.Font.Raster", "Background.Color.Hidden",
        "Background.Image.Hidden", "OutOfFocus.Text.Color", "OutOfFocus.Background.Color.Hidden",
        "OutOfFocus.Background.Image.Hidden", "OutOfFocus.Background.Image", "OutOfFocus.Background.Image.SubImageID",
        "MouseOn.Text.Color", "MouseOn.Background.Color.Hidden", "MouseOn.Background.Image.Hidden",
        "MouseOn.Background.Color", "Selected.Text.Color", "Selected.Background.Color.Hidden",
        "Selected.Background.Image.Hidden", "Selected.Background.Color", "Selected.OutOfFocus.Text.Color",
        "Selected.OutOfFocus.Background.Color.Hidden", "Selected.OutOfFocus.Background.Image.Hidden",
        "Selected.OutOfFocus.Background.Color", "Selected.MouseOn.Text.Color",
        "Selected.MouseOn.Background.Color.Hidden", "Selected.MouseOn.Background.Image.Hidden",
        "Selected.MouseOn.Background.Color", "state=Checked", "action=Normal"};
    EXPECT_EQ(expected, instances()[0]->m_writes);
    // The flags are cleared at the end of the pass; the resize flag only by a measurement.
    for (int flag = qor::CONTAINER_VIEW_FIRST_LOOK_GROUP; flag < qor::CONTAINER_VIEW_CHANGE_COUNT; ++flag)
        EXPECT_EQ(0, m_view->m_dirty[flag]);
    EXPECT_TRUE(m_view->getContainerViewElement2DReserved()->isDirtyContainerResize());
}

// An item without a usable template, or whose instance cannot be made, is skipped and takes no space.
TEST_F(ContainerViewLayout, ItemsWithoutInstancesTakeNoSpace)
{
    addItem("First", 50, 20);
    addItem("NoInstance", 50, 20)->m_noInstance = true;
    addItem("NoTemplate", 50, 20)->getMutableAspectTemplate().refObject(nullptr, QOR_ELEMENT_CLASS_GUID);
    addItem("Last", 50, 20);
    layOut(200, 100, false);
    EXPECT_EQ((std::vector<std::string>{"First", "Last"}), instanceNames());
    // Last follows right below First at 20; had the two skipped items used space, it would start
    // at 60.
    EXPECT_EQ(20.0f, instances()[1]->getCanvasRect().y);

    // An empty list: no instances, height 0, average height 1.
    m_view->clearViewItems();
    // Asks for a new, empty list, which is a different case from no list at all: unfolding a view
    // without one leaves no flat array.
    m_view->getMutableViewItems(0);
    layOut(200, 100, false);
    EXPECT_TRUE(instances().empty());
    EXPECT_EQ(0.0f, m_view->m_tempMaxContainerSize.height);
    EXPECT_EQ(1.0f, m_view->m_tempAverageItemSize.height);
}

TEST_F(ContainerViewLayout, TreeIndentationInRows)
{
    m_view->setTreeViewMode(qor::ContainerTreeViewModeEnum::INDENTATION);
    TestItem* top = addItem("Top", 50, 20);
    top->setOpened(1);
    TestItem* child = addItem("Child", 50, 20, top);
    child->setOpened(1);
    TestItem* grandchild = addItem("Grandchild", 50, 20, child);
    layOut(200, 100, false);
    std::vector<float> xs;
    for (RecordingInstance* instance : instances()) xs.push_back(instance->getCanvasRect().x);
    // Each level moves a row 20 to the right, starting from 4: 4 + 0, 4 + 20, 4 + 40.
    EXPECT_EQ((std::vector<float>{4, 24, 44}), xs);

    // With fitColumnWidth the indent goes into "Indent", for dirty items only.
    for (TestItem* item : {top, child, grandchild}) item->getMutableItemCanvas2D().m_fitColumnWidth = 1;
    m_view->getViewItems()->setDirty(1);
    layOut(200, 100, false);
    RecordingInstance* deepest = instances()[2];
    // The rectangle no longer moves with the level: it starts at 0 and is anchored on the right,
    // and the template gets the shift as a variable.
    EXPECT_EQ(0.0f, deepest->getCanvasRect().x);
    EXPECT_EQ(static_cast<unsigned char>(qor::SizeWidthAnchorEnum::RIGHT), deepest->getCanvasRect().widthAnchor);
    EXPECT_EQ(1, std::count(deepest->m_writes.begin(), deepest->m_writes.end(), "Indent"));
    deepest->m_writes.clear();
    layOut(200, 100, false);
    EXPECT_EQ(0, std::count(deepest->m_writes.begin(), deepest->m_writes.end(), "Indent"));
}

// Regular items take the first measurement; the widest item places the shortcut column.
TEST_F(ContainerViewLayout, MeasuringRegularItemsAndTheResizeTarget)
{
    for (const char* name : {"Short", "Longer", "Longest"}) {
        // A fixed size of 0 with both content flags set makes the item as large as its measured
        // content.
        TestItem* item = addItem(name, 0, 0);
        item->getMutableItemCanvas2D().m_addContentWidth = 1;
        item->getMutableItemCanvas2D().m_addContentHeight = 1;
    }
    m_engine.m_contentWidths = {{"Short", 30}, {"Longer", 60}, {"Longest", 90}};
    m_engine.m_shortcutWidth = 25;
    m_view->getMutableCanvasRect().widthAnchor = static_cast<unsigned char>(qor::SizeWidthAnchorEnum::CONTENT_WIDTH);
    m_view->getMutableCanvasRect().heightAnchor = static_cast<unsigned char>(qor::SizeHeightAnchorEnum::CONTENT_HEIGHT);
    m_view->setMarginTop(2);
    layOut(200, 100);
    qor::IArrayOfObjects* items = m_view->getUnfoldedViewItems(0);
    for (unsigned long i = 0; i < items->getSize(); ++i) {
        const qor::Rect<float>& content = dynamic_cast<Item*>(items->get(i))->getViewItem2DReserved()->getContentRect();
        EXPECT_EQ(30.0f, content.width);
        EXPECT_EQ(20.0f, content.height);
    }
    EXPECT_EQ(30u, m_view->m_tempMaxItemWidth);
    EXPECT_FALSE(m_view->getContainerViewElement2DReserved()->isDirtyContainerResize());
    const qor::Rect<float>& content = m_view->getElement2DReserved()->getContentRect();
    // 30 for the items, 25 for the shortcuts and 32 for the gap make 87.
    EXPECT_EQ(30.0f + 25.0f + 32.0f, content.width);
    // The top margin counts twice: the measured height starts from it.
    EXPECT_EQ(2.0f + 60.0f + 2.0f, content.height);
    for (RecordingInstance* instance : instances()) {
        auto written = std::find(instance->m_writes.begin(), instance->m_writes.end(), "Shortcut.Offset.X");
        EXPECT_NE(instance->m_writes.end(), written);
    }
    // The measuring instance is laid out unlisted and kept; the content change lays out the target.
    ASSERT_FALSE(m_engine.m_transforms.empty());
    EXPECT_EQ("Short unlisted kept", m_engine.m_transforms.front());
    EXPECT_EQ("Unnamed root unlisted", m_engine.m_transforms.back());
    EXPECT_TRUE(m_view->hasPendingResizeSignal());

    // Icons get no content width; no shortcut adds no gap.
    m_view->setViewMode(qor::ContainerViewModeEnum::ICONS);
    m_view->getElement2DReserved()->getMutableContentRect() = qor::Rect<float>();
    m_view->getContainerViewElement2DReserved()->setDirtyContainerResize(1);
    layOut(200, 100);
    EXPECT_EQ(0.0f, m_view->getElement2DReserved()->getContentRect().width);
    m_view->setViewMode(qor::ContainerViewModeEnum::ROWS);
    m_engine.m_shortcutWidth = 0;
    m_view->getContainerViewElement2DReserved()->setDirtyContainerResize(1);
    layOut(200, 100);
    // With a shortcut width of 0 the gap goes too, leaving 30 rather than 62.
    EXPECT_EQ(30.0f, m_view->getElement2DReserved()->getContentRect().width);
}

TEST_F(ContainerViewLayout, MaxHeightInRowsLimitsTheMeasuredHeight)
{
    for (int row = 0; row < 20; ++row) addItem(("Row" + std::to_string(row)).c_str(), 40, 20);
    m_view->getMutableCanvasRect().heightAnchor = static_cast<unsigned char>(qor::SizeHeightAnchorEnum::CONTENT_HEIGHT);
    m_view->setMarginTop(2);
    struct Case {
        uint32_t rows;
        float height;
        uint32_t widest;
    };
    // With 20 rows of 20 and a margin of 2, a limit of 5 gives 2 + 4 * 20 = 82, a limit of 20
    // gives 2 + 19 * 20 = 382, and 0 means no limit, 2 + 20 * 20 = 402. The widest item is 40, and
    // 16 more where the limit is below the number of rows.
    for (const Case& check : {Case{5, 82, 56}, Case{1, 0, 56}, Case{0, 402, 40}, Case{20, 382, 40}}) {
        SCOPED_TRACE(check.rows);
        m_view->setMaxHeightInRows(check.rows);
        // The measurement of the former round lowered the flag; without raising it, the loop would
        // check the same numbers again.
        m_view->getContainerViewElement2DReserved()->setDirtyContainerResize(1);
        layOut(200, 100);
        EXPECT_EQ(check.height + 2.0f, m_view->getElement2DReserved()->getContentRect().height);
        EXPECT_EQ(check.widest, m_view->m_tempMaxItemWidth);
    }
}

// A last icon that wraps opens a row that no step of the measuring closes: it is added after the loop.
TEST_F(ContainerViewLayout, MeasuringCountsTheRowALastWrappingIconOpens)
{
    m_view->setViewMode(qor::ContainerViewModeEnum::ICONS);
    m_view->setMarginNewline(1);
    m_view->getMutableCanvasRect().heightAnchor =
        static_cast<unsigned char>(qor::SizeHeightAnchorEnum::CONTENT_HEIGHT);
    for (int i = 0; i < 3; ++i) addItem(("Icon" + std::to_string(i)).c_str(), 40, 30);
    layOut(100, 100);
    // Icons 0 and 1 take 80 of the 100; the third opens a second row that holds nothing else: 30 +
    // 30.
    EXPECT_EQ(60.0f, m_view->getElement2DReserved()->getContentRect().height);
    // Three icons fit in one row, which the last one closes.
    m_view->getContainerViewElement2DReserved()->setDirtyContainerResize(1);
    // Three icons of 40 end exactly at 120, and touching the edge does not yet wrap.
    layOut(120, 100);
    EXPECT_EQ(30.0f, m_view->getElement2DReserved()->getContentRect().height);
}
