/*
 * Exercises the view item classes: defaults, dirty marks, searches in the item tree, property
 * paths, aspect variables, clones, copies and saved data. Items form a tree through pushBack,
 * where a parent holds references to its children, so releasing the root ends the whole tree.
 * Cells and aspect variables live in maps beside that tree and do not appear as its nodes. Aspect
 * variables can be stored only after a matching template is bound, and they reach an instance
 * element only while both item and map are marked dirty. The tests on saved data share one filled
 * item, whose exact content their expectations repeat.
 */
#include "qor_instance.h"
#include "qor_viewItem2D.h"
#include "view_test_support.h"

#include <unistd.h>
#include <string>
#include <vector>

namespace {

using namespace viewTest;
using Item2D = qor::IViewItem2D<float>;

// Gives the tests short helpers for building small item trees and for reading names back from
// result lists.
class ViewItems : public projectTest::StartedProject {
protected:
    // A new item of interface I named name with index, appended to parent when one is given (the
    // parent then holds the only owner).
    template <class I = Item2D>
    static I* item(const char* name, uint32_t index = 0, qor::IViewItem* parent = nullptr)
    {
        I* made = qor_createObject<I>();
        made->setName(qor::String(name));
        made->setIndex(index);
        if (parent != nullptr) {
            EXPECT_TRUE(parent->pushBack(made));
            // The parent has taken its own reference by now, so this gives up the creator's one.
            // The returned pointer then stays valid only as long as the parent keeps the child,
            // and the test must not release it.
            made->release();
        }
        return made;
    }

    // Keeps the order of the list, which lets the tests check search order as well as content. The
    // list may hold view items only, since the result of the cast is used without a check.
    static std::vector<std::string> namesOf(qor::IListOfObjects* list)
    {
        std::vector<std::string> names;
        qor::forEachItemOf(list, [&](qor::IObject* object) {
            names.push_back(dynamic_cast<qor::IViewItem*>(object)->getName().m_data);
        });
        return names;
    }

    static qor::IVariableValue<float>* floatValue(const char* name, float content)
    {
        qor::IVariableValue<float>* made = qor_createObject<qor::IVariableValue<float> >();
        made->setName(qor::String(name));
        made->setValue(content);
        return made;
    }
};

} // namespace

TEST_F(ViewItems, NewItemsHaveTheDefaultsAndOneIdentityPerTemplate)
{
    qor::ViewItem2D<float> item;
    EXPECT_STREQ("Unnamed", item.getName().m_data);
    EXPECT_EQ(0u, item.getIndex());
    EXPECT_EQ(0u, item.getColumn().getLength());
    EXPECT_EQ(1, item.isEnabled());
    EXPECT_EQ(1, item.isVisible());
    // The flags are joined with a bitwise or, so the result is 0 only if all three are 0.
    EXPECT_EQ(0, item.isHidden() | item.isOpened() | item.isAlwaysOpened());
    EXPECT_EQ(nullptr, item.getCells());
    EXPECT_EQ(nullptr, item.getAspectVariables(1));
    EXPECT_STREQ("Normal", item.getSelectedAspectAction().m_data);
    EXPECT_EQ(0u, item.getTreeShift());
    // A template reference starts out marked dirty and without an object; it has to be bound
    // before aspect variables can be stored.
    EXPECT_TRUE(item.getAspectTemplate().isDirty());
    EXPECT_EQ(nullptr, item.getAspectTemplate().getObject());
    const qor::ItemCanvas2D<float>& canvas = item.getItemCanvas2D();
    EXPECT_EQ(65536.0f, canvas.m_maxWidth);
    EXPECT_EQ(0.0f, canvas.m_minHeight + canvas.m_marginTop + canvas.m_fixedSize.width);
    qor::ViewItem2DReserved<float>* measured = item.getViewItem2DReserved();
    EXPECT_EQ(0.0f, measured->getContentRect().width);
    EXPECT_EQ(0.0f, measured->getShortcutWidth());
    qor::ViewItemReserved* scratch = item.getViewItemReserved();
    // With a bitwise and, the result is 1 only if both temporary flags start as 1.
    EXPECT_EQ(1, scratch->isTempEnabled() & scratch->isTempVisible());
    EXPECT_EQ(0, scratch->isTempHidden());

    // One row for each scalar variant: its class name, the GUID its template shares, the number of
    // its variable type and the scalar's size in bytes.
    struct Identity {
        const char* m_name;
        guid_t m_guid;
        int m_type;
        unsigned long m_size;
    };
    const Identity identities[] = {
        {"ViewItem2D{float}", QOR_VIEW_ITEM_2D_CLASS_GUID, 9, 4},
        {"ViewItem2D{double}", QOR_VIEW_ITEM_2D_CLASS_GUID, 10, 8},
        {"ViewItem3D{float}", QOR_VIEW_ITEM_3D_CLASS_GUID, 9, 4},
        {"ViewItem3D{double}", QOR_VIEW_ITEM_3D_CLASS_GUID, 10, 8},
    };
    for (const Identity& identity : identities) {
        SCOPED_TRACE(identity.m_name);
        qor::IObject* made = qor_createObjectFromName(identity.m_name);
        ASSERT_NE(nullptr, made);
        EXPECT_TRUE(identity.m_guid == made->getClassGUID());
        // The class of the base item must also be found from each variant, which is how code can
        // recognise a view item without knowing its dimension or scalar.
        EXPECT_TRUE(made->findClassGUID(QOR_VIEW_ITEM_CLASS_GUID));
        EXPECT_EQ(identity.m_type, static_cast<int>(made->getClassVariableTypeEnum()));
        EXPECT_EQ(identity.m_size, made->getClassVariableTypeSize());
        EXPECT_EQ(100u, made->getClassVersion());
        made->release();
    }
}

TEST_F(ViewItems, SettersMarkOnlyAChangeAndScratchValuesMarkNothing)
{
    qor::ViewItem2D<float> item;
    item.setDirty(0);
    item.setAlwaysOpened(1);
    EXPECT_TRUE(item.isAlwaysOpened());
    EXPECT_TRUE(item.isDirty());
    // The flag is now 1 and the mark is cleared, so the four calls that follow either repeat a
    // value the item already has or touch scratch data. One check after them covers all four.
    item.setDirty(0);
    item.setAlwaysOpened(1);
    item.setItemCanvas2D(qor::ItemCanvas2D<float>());
    item.getViewItemReserved()->setTempHidden(1);
    item.getViewItem2DReserved()->setShortcutWidth(30);
    EXPECT_FALSE(item.isDirty());
    // Only the left margin differs from the default canvas, so a single changed field is enough to
    // count as a change.
    qor::ItemCanvas2D<float> margin;
    margin.m_marginLeft = 4;
    item.setItemCanvas2D(margin);
    EXPECT_TRUE(item.isDirty());
    EXPECT_EQ(4.0f, item.getItemCanvas2D().m_marginLeft);

    // The plain 2D item keeps no font of its own.
    qor::FontDescription font;
    font.m_size = 30;
    item.setTextFont(font);
    item.setCustomTextFont(1);
    EXPECT_NE(30u, static_cast<unsigned int>(item.getTextFont().m_size));
    EXPECT_FALSE(item.hasCustomTextFont());
    // Both items return the very same font object, so the getter hands out one shared default. The
    // mutable getter returns a different object, which keeps writes made through it away from that
    // default.
    EXPECT_EQ(&item.getTextFont(), &qor::ViewItem2D<float>().getTextFont());
    EXPECT_NE(&item.getTextFont(), &item.getMutableTextFont());
}

TEST_F(ViewItems, FindsWalkTheDescendantsInPreOrder)
{
    // The tree is Root with First (0), Row (1), Row1 (1), Row2 (2), Rows (4), row3 (3) and Any as
    // children in this order, and a second Row (9) below First. Indices are deliberately out of
    // order, and two items share the name Row.
    Item2D* root = item("Root");
    Item2D* first = item("First", 0, root);
    Item2D* nested = item("Row", 9, first);
    Item2D* second = item("Row", 1, root);
    item("Row1", 1, root);
    item("Row2", 2, root);
    item("Rows", 4, root);
    item("row3", 3, root);
    item("Any", ANY_INDEX, root);

    // The last argument turns on the search below the direct children. Without it only the Row
    // with index 1 is seen; with it the walk enters First before reaching that sibling and finds
    // the Row with index 9.
    EXPECT_EQ(second, root->findByNameAndIndex("Row", ANY_INDEX, 0));
    EXPECT_EQ(nested, root->findByNameAndIndex("Row", ANY_INDEX, 1));
    // The index rules out the nested Row, which the walk meets first, so the search goes on to the
    // sibling.
    EXPECT_EQ(second, root->findByNameAndIndex("Row", 1, 1));
    // A search covers the descendants and not the item it starts from.
    EXPECT_EQ(nullptr, root->findByNameAndIndex("Root", ANY_INDEX, 1));
    EXPECT_EQ(nullptr, first->findByNameAndIndex("Row", 1, 0));
    // A child whose index is the any-index value cannot be singled out by it.
    EXPECT_NE(nullptr, root->findByNameAndIndex("Any", ANY_INDEX, 0));

    struct Case {
        const char* m_pattern;
        uint32_t m_from;
        uint32_t m_to;
        bool_t m_recursive;
        std::vector<std::string> m_names;
    };
    // Both bounds are inclusive and ANY_INDEX leaves its side open. For "Row*" from 2 to 4, both
    // Row items (9 and 1) and Row1 (1) fall outside the range, Row2 (2) and Rows (4) stay, and
    // row3 fails because the pattern is case-sensitive. The fourth row shows that results keep
    // tree order: Rows with index 4 comes before row3 with index 3.
    const Case cases[] = {
        {"Row*", 2, 4, 1, {"Row2", "Rows"}},
        {"Row*", ANY_INDEX, ANY_INDEX, 1, {"Row", "Row", "Row1", "Row2", "Rows"}},
        {"Row*", ANY_INDEX, 1, 0, {"Row", "Row1"}},
        {"*", 3, ANY_INDEX, 0, {"Rows", "row3", "Any"}},
        {"Missing", ANY_INDEX, ANY_INDEX, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pattern);
        // With null as the output the call creates the list, which the caller releases. An item
        // with children gives back a list even if nothing matches, as the "Missing" row shows.
        qor::IListOfObjects* found = root->findViewItemsByNameAndIndexRange(c.m_pattern, c.m_from, c.m_to,
                                                                            c.m_recursive, nullptr);
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(c.m_names, namesOf(found));
        found->release();
    }
    // A leaf has no list to search: the given output (here none) comes back.
    EXPECT_EQ(nullptr, nested->findViewItemsByNameAndIndexRange("*", ANY_INDEX, ANY_INDEX, 1, nullptr));
    // The children were left to their parents alone, so this one release ends the whole tree.
    root->release();
}

TEST_F(ViewItems, PathsReachTheItemAndItsNamedDescendants)
{
    Item2D* root = item("Root");
    Item2D* five = item("Row", 5, root);
    Item2D* seven = item("Row", 7, root);
    item("Row2", 2, root);

    qor::VariableReferenceAbstract* index = root->getVariableReferenceByPath("index");
    ASSERT_NE(nullptr, dynamic_cast<qor::VariableReference<uint32_t>*>(index));
    index->release();
    // Being a member is not enough to have a path: the opened flag and the canvas are not
    // reachable, and neither is anything below a plain property. Empty brackets select no child.
    for (const char* path : {"index.x", "opened", "", "itemCanvas2D", "itemCanvas2D.marginLeft", "nodes[].name"})
        EXPECT_EQ(nullptr, root->getVariableReference(path)) << path;
    qor::VariableReferenceAbstract* name = root->getVariableReference("nodes[Row2].name");
    ASSERT_NE(nullptr, name);
    // The reference points at the child's own name field, so writing through it would change the
    // child. The cast is unchecked and relies on name being a qor::String.
    EXPECT_STREQ("Row2", static_cast<qor::VariableReference<qor::String>*>(name)->m_variable->m_data);
    name->release();

    qor::IVariableValue<unsigned char>* off = qor_createObject<qor::IVariableValue<unsigned char> >();
    off->setValue(0);
    struct Case {
        const char* m_path;
        bool_t m_result;
        bool_t m_fiveEnabled;
        bool_t m_sevenEnabled;
    };
    // A name with an index selects one child, here the Row with index 5. A name alone, or one
    // followed by an empty index, writes to both children called Row. A name that matches nothing
    // reports failure and changes nothing, and a path without nodes writes to the root itself.
    const Case cases[] = {
        {"nodes[Row,5].enabled", 1, 0, 1},
        {"nodes[Row].enabled", 1, 0, 0},
        {"nodes[Row,].enabled", 1, 0, 0},
        {"nodes[Missing].enabled", 0, 1, 1},
        {"enabled", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_path);
        // Both children are enabled again before each row, because the row before may have
        // disabled them.
        five->setEnabled(1);
        seven->setEnabled(1);
        EXPECT_EQ(c.m_result, root->setVariableValue(c.m_path, off));
        EXPECT_EQ(c.m_fiveEnabled, five->isEnabled());
        EXPECT_EQ(c.m_sevenEnabled, seven->isEnabled());
    }
    // Only the last row of the table addresses the root, so this confirms where that write went.
    EXPECT_FALSE(root->isEnabled());
    off->release();
    root->release();
}

TEST_F(ViewItems, AspectVariablesNeedABoundTemplateOfTheItemsDimension)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    qor::IDynamicTemplate3D<float>* deep = makeTemplate<qor::IDynamicTemplate3D<float> >();
    qor::IDynamicTemplate* plain = makeTemplate<qor::IDynamicTemplate>();
    Item2D* item2D = item("Row");

    // Refused in turn: unbound, another dimension, dimensionless, undeclared name, other type.
    EXPECT_FALSE(item2D->setAspectVariableValueFloat("Width", 1));
    bind(item2D, deep);
    EXPECT_FALSE(item2D->setAspectVariableValueFloat("Width", 1));
    bind(item2D, plain);
    EXPECT_FALSE(item2D->setAspectVariableValueFloat("Width", 1));
    bind(item2D, flat);
    EXPECT_FALSE(item2D->setAspectVariableValueFloat("Depth", 1));
    // Width is declared as a float in the template, and a double is refused rather than converted.
    EXPECT_FALSE(item2D->setAspectVariableValueDouble("Width", 1));
    // None of the refused calls may leave an empty map behind; the map first appears with the
    // first value that is accepted.
    EXPECT_EQ(nullptr, item2D->getAspectVariables(0));

    item2D->setDirty(0);
    EXPECT_TRUE(item2D->setAspectVariableValueFloat("Width", 1));
    EXPECT_TRUE(item2D->setAspectVariableValueString("Text.String", qor::String("abc")));
    // Storing a name again replaces its entry instead of adding a second one.
    EXPECT_TRUE(item2D->setAspectVariableValueFloat("Width", 2));
    EXPECT_TRUE(item2D->isDirty());
    qor::IHashMapOfObjects<qor::String>* stored = item2D->getAspectVariables(0);
    ASSERT_NE(nullptr, stored);
    EXPECT_TRUE(stored->isDirty());
    // Width was stored first, Text.String second and Width once more, and the expected order has
    // Width last: storing again moves the name to the end.
    EXPECT_EQ((std::vector<std::string>{"Text.String", "Width"}), keysOf(stored));
    qor::IAspectVariable* width = dynamic_cast<qor::IAspectVariable*>(stored->find(qor::String("Width"))->m_second);
    EXPECT_EQ(2.0f, dynamic_cast<qor::IVariableValue<float>*>(width->getValue())->getValue());

    // The plain and 3D items take their own dimension's templates only.
    qor::IViewItem* plainItem = item<qor::IViewItem>("Plain");
    bind(plainItem, plain);
    EXPECT_TRUE(plainItem->setAspectVariableValueFloat("Width", 1));
    qor::IViewItem3D<float>* item3D = item<qor::IViewItem3D<float> >("Deep");
    bind(item3D, flat);
    EXPECT_FALSE(item3D->setAspectVariableValueFloat("Width", 1));
    bind(item3D, deep);
    EXPECT_TRUE(item3D->setAspectVariableValueFloat("Width", 1));

    // A renamed template GUID unbinds the reference: nothing is stored until it is bound again.
    qor::HashMap<guid_t, guid_t> renamed;
    // The table maps old GUIDs to new ones, here 7 to 8, and the item is bound to 7.
    renamed.pushBack(numberedGUID(7), numberedGUID(8), nullptr);
    item2D->replaceGUIDsWhereAvailable(1, renamed);
    EXPECT_TRUE(numberedGUID(8) == item2D->getAspectTemplate().getGUID());
    EXPECT_TRUE(item2D->getAspectTemplate().isDirty());
    // The new GUID alone is not enough. The reference is marked dirty again, and until it is bound
    // once more even a declared name of the right type is refused.
    EXPECT_FALSE(item2D->setAspectVariableValueFloat("Width", 3));

    for (qor::IObject* object : std::initializer_list<qor::IObject*>{item2D, plainItem, item3D, flat, deep, plain})
        object->release();
}

TEST_F(ViewItems, AspectVariablesReachAnInstanceOnlyWhenItemAndMapAreDirty)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    Item2D* row = item("Row");
    bind(row, flat);
    ASSERT_TRUE(row->setAspectVariableValueFloat("Width", 5));
    ASSERT_TRUE(row->setAspectVariableValueFloat("Height", 6));
    qor::IInstanceElement2D<float>* instance = qor_createObject<qor::IInstanceElement2D<float> >();
    // The 2D instance refers to the row's own template with a cleared mark, so that only the marks
    // on the row decide whether values arrive.
    instance->getMutableReference().refObject(flat, numberedGUID(7));
    instance->getMutableReference().setDirty(0);
    qor::IInstanceElement3D<float>* instance3D = qor_createObject<qor::IInstanceElement3D<float> >();
    qor::IElement2D<float>* plainElement = qor_createObject<qor::IElement2D<float> >();

    // First the item is clean and its map dirty, then the item is dirty and its map clean. Neither
    // hands anything over, yet both calls return true because nothing was refused.
    row->setDirty(0);
    EXPECT_TRUE(row->copyAspectVariablesToInstanceElement(instance));
    row->setDirty(1);
    row->getAspectVariables(0)->setDirty(0);
    EXPECT_TRUE(row->copyAspectVariablesToInstanceElement(instance));
    EXPECT_EQ(nullptr, instance->getAspectVariables(0));
    row->getAspectVariables(0)->setDirty(1);
    // Both marks are set now, but an element of another dimension, or one that is not an instance
    // element, is passed over without counting as a failure.
    EXPECT_TRUE(row->copyAspectVariablesToInstanceElement(instance3D));
    EXPECT_TRUE(row->copyAspectVariablesToInstanceElement(plainElement));
    EXPECT_EQ(nullptr, instance3D->getAspectVariables(0));

    EXPECT_TRUE(row->copyAspectVariablesToInstanceElement(instance));
    EXPECT_EQ((std::vector<std::string>{"Width", "Height"}), keysOf(instance->getAspectVariables(0)));
    auto valueOf = [](qor::IHashMapOfObjects<qor::String>* map, const char* name) {
        return dynamic_cast<qor::IAspectVariable*>(map->find(qor::String(name))->m_second)->getValue();
    };
    // This compares pointers: the instance receives the same value object that the row holds and
    // not a copy, unlike a clone, whose aspect variables are separate objects.
    EXPECT_EQ(valueOf(row->getAspectVariables(0), "Height"), valueOf(instance->getAspectVariables(0), "Height"));
    // The item's marks stay as they were.
    EXPECT_TRUE(row->isDirty());
    EXPECT_TRUE(row->getAspectVariables(0)->isDirty());

    // A template that no longer declares a name makes the hand-over report a refusal.
    qor::IDynamicTemplate2D<float>* narrower = qor_createObject<qor::IDynamicTemplate2D<float> >();
    // Only Width is declared here while the row still holds Width and Height, so Height is the
    // value that cannot be handed over.
    declare<float>(narrower, "Width");
    instance->getMutableReference().refObject(narrower, numberedGUID(9));
    instance->getMutableReference().setDirty(0);
    EXPECT_FALSE(row->copyAspectVariablesToInstanceElement(instance));

    for (qor::IObject* object : std::initializer_list<qor::IObject*>{row, instance, instance3D, plainElement, flat,
                                                                    narrower})
        object->release();
}

TEST_F(ViewItems, ResourceReferencesNameTheTemplatesOfTheTree)
{
    Item2D* root = item("Root");
    Item2D* child = item("Child", 0, root);
    Item2D* leaf = item("Leaf");
    // The leaf's template GUID was never set, and such a reference must add nothing to the
    // collection.
    qor::HashMultiSet<qor::String, guid_t> bare;
    leaf->collectResourceGUIDReferences(1, bare);
    // Collecting goes by the GUID, so no template object has to exist for these references.
    child->getMutableAspectTemplate().refObject(nullptr, numberedGUID(3));
    root->getMutableAspectTemplate().refObject(nullptr, numberedGUID(4));
    qor::HashMultiSet<qor::String, guid_t> references;
    // With argument 1 the call descends into the children and finds two references, GUID 4 on the
    // root and GUID 3 on the child. With argument 0 it stops at the root and finds one.
    root->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(2u, references.count(qor::String("Templates")));
    EXPECT_EQ(0u, bare.count(qor::String("Templates")));
    qor::HashMultiSet<qor::String, guid_t> shallow;
    root->collectResourceGUIDReferences(0, shallow);
    EXPECT_EQ(1u, shallow.count(qor::String("Templates")));
    leaf->release();
    root->release();
}

TEST_F(ViewItems, ClonesOwnTheirChildrenCellsAndAspectVariables)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    Item2D* row = item("Row", 3);
    item("A", 0, row);
    item("B", 1, row);
    for (const char* column : {"Name", "Size", "Date"}) {
        Item2D* cell = item(column);
        cell->setColumn(qor::String(column));
        // A new item has no cell map, and the mutable getter supplies one. The map holds its own
        // reference to the cell, so the local one is released right after, and the same column
        // name serves as the key and as the cell's own column.
        row->getMutableCells(0)->pushBack(qor::String(column), cell, nullptr);
        cell->release();
    }
    bind(row, flat);
    ASSERT_TRUE(row->setAspectVariableValueFloat("Width", 5));
    ASSERT_TRUE(row->setAspectVariableValueFloat("Height", 6));
    qor::ItemCanvas2D<float> canvas;
    canvas.m_marginTop = 3;
    row->setItemCanvas2D(canvas);
    // The scratch data falls into two groups. Content rectangle and shortcut width must start at
    // zero again in a clone, while the temporary canvas and the temporary flags are carried over,
    // so each of them gets a value that differs from its default.
    qor::ViewItem2DReserved<float>* measured = row->getViewItem2DReserved();
    measured->setContentRect(qor::Rect<float>(0, 0, 120, 18));
    measured->setShortcutWidth(30);
    measured->getMutableTempItemCanvas2D().m_minWidth = 7;
    row->getViewItemReserved()->setTempHidden(1);
    row->setTreeShift(2);

    Item2D* copy = dynamic_cast<Item2D*>(row->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Row", copy->getName().m_data);
    EXPECT_EQ(3u, copy->getIndex());
    EXPECT_EQ(2u, copy->getNodes()->getSize());
    EXPECT_EQ((std::vector<std::string>{"Name", "Size", "Date"}), keysOf(copy->getCells()));
    EXPECT_EQ((std::vector<std::string>{"Width", "Height"}), keysOf(copy->getAspectVariables(0)));
    EXPECT_EQ(3.0f, copy->getItemCanvas2D().m_marginTop);
    EXPECT_EQ(7.0f, copy->getViewItem2DReserved()->getTempItemCanvas2D().m_minWidth);
    EXPECT_EQ(1, copy->getViewItemReserved()->isTempHidden());
    EXPECT_EQ(2u, copy->getTreeShift());
    // What the container measured is not copied.
    EXPECT_EQ(0.0f, copy->getViewItem2DReserved()->getContentRect().width);
    EXPECT_EQ(0.0f, copy->getViewItem2DReserved()->getShortcutWidth());
    // The reference carries the GUID, not the template.
    EXPECT_TRUE(numberedGUID(7) == copy->getAspectTemplate().getGUID());
    EXPECT_EQ(nullptr, copy->getAspectTemplate().getObject());
    // Without the template object the clone refuses new values, even for a name it already holds.
    // It has to be bound again first.
    EXPECT_FALSE(copy->setAspectVariableValueFloat("Width", 1));

    // Changing the clone's cells and variables leaves the source alone.
    dynamic_cast<qor::IViewItem*>(copy->getCells()->find(qor::String("Size"))->m_second)->setName("Changed");
    EXPECT_STREQ("Size", dynamic_cast<qor::IViewItem*>(row->getCells()->find(qor::String("Size"))->m_second)
                             ->getName()
                             .m_data);
    // The variable objects differ by pointer, so replacing or editing one in the clone cannot
    // reach the source.
    EXPECT_NE(row->getAspectVariables(0)->find(qor::String("Width"))->m_second,
              copy->getAspectVariables(0)->find(qor::String("Width"))->m_second);
    copy->release();
    row->release();
    flat->release();
}

TEST_F(ViewItems, CopiesTakeOnlyASourceOfTheirOwnClassAndScalar)
{
    qor::IViewItem2D<double>* otherScalar = item<qor::IViewItem2D<double> >("Double");
    qor::IViewItem* plain = item<qor::IViewItem>("Plain");
    qor::WViewItem2D<float> wrapper;
    wrapper.initObjectInterface();
    wrapper.setName("Wrapped");
    Item2D* same = item("Same");

    struct Case {
        const char* m_label;
        qor::IObject* m_source;
        const char* m_nameAfter;
        bool m_refused;
    };
    qor::ViewItem2D<float> target;
    // The rows share one target and run in order. The first two copies set its name to Same and
    // then Wrapped; the two refused sources and the copy from itself must then leave Wrapped in
    // place. A copy from itself is accepted in silence, so no log line is expected for it.
    const Case cases[] = {
        {"same class", same, "Same", false},
        {"wrapped source", &wrapper, "Wrapped", false},
        {"base class", plain, "Wrapped", true},
        {"other scalar", otherScalar, "Wrapped", true},
        {"itself", &target, "Wrapped", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_label);
        const std::string log = objectTest::logOf([&] { target.copyUnsafe(c.m_source); });
        EXPECT_STREQ(c.m_nameAfter, target.getName().m_data);
        // A refusal is logged with the full signature of the function in front, so changing the
        // name or the parameter of copyUnsafe changes this expected text as well.
        if (c.m_refused)
            EXPECT_EQ("void qor::ViewItem2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy "
                      "from is not a ViewItem2D{float} object, nothing is copied\n",
                      log);
        else
            EXPECT_EQ("", log);
    }
    otherScalar->release();
    plain->release();
    same->release();
}

TEST_F(ViewItems, ANullCopySourceEndsTheProcessUnderTheItemsLevel)
{
    qor::ViewItem2D<float> item;
    // The statement runs in a child process whose error output is matched against the pattern. The
    // dup2 call sends standard output to standard error, so a message printed on either of them is
    // seen. Although the copy is called on the reserved part, the message must name the ViewItem2D
    // level.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            item.getViewItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
                "void qor::ViewItem2D<T>::copy_Backwards\\(const qor::ViewItem2D<T>\\*\\) \\[with T = float\\].*"
                "p_src != NULL");
}

namespace {

// A 2D item with a child, two cells, an aspect variable, a template GUID and a changed canvas.
Item2D* filledItem(qor::IDynamicTemplate2D<float>* flat)
{
    // The caller owns the returned item. The values set below differ from the defaults, so a field
    // that is not read back can be told from one that is.
    Item2D* row = qor_createObject<Item2D>();
    row->setName("Row");
    row->setIndex(4);
    row->setColumn("Name");
    row->setHidden(1);
    row->setOpened(1);
    row->selectAspectState("Selected");
    Item2D* child = qor_createObject<Item2D>();
    child->setName("Child");
    row->pushBack(child);
    child->release();
    for (const char* column : {"Size", "Date"}) {
        // The cells are given a column but no name. They keep the default name Unnamed, which the
        // test on dropped entries uses to tell the first Size cell from a later one.
        Item2D* cell = qor_createObject<Item2D>();
        cell->setColumn(qor::String(column));
        row->getMutableCells(0)->pushBack(qor::String(column), cell, nullptr);
        cell->release();
    }
    // Binding comes first, because an item without a bound template refuses the value stored on
    // the next line.
    bind(row, flat);
    row->setAspectVariableValueString("Text.String", qor::String("abc"));
    qor::ItemCanvas2D<float> canvas;
    canvas.m_marginLeft = 6;
    canvas.m_addContentWidth = 1;
    row->setItemCanvas2D(canvas);
    return row;
}

} // namespace

TEST_F(ViewItems, EveryClassReadsBackInEveryFormat)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    Item2D* row = filledItem(flat);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Item2D* read = projectTest::roundTrip<Item2D>(row, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Row", read->getName().m_data);
        EXPECT_EQ(4u, read->getIndex());
        EXPECT_STREQ("Name", read->getColumn().m_data);
        EXPECT_EQ(1, read->isHidden() & read->isOpened());
        EXPECT_STREQ("Selected", read->getSelectedAspectState().m_data);
        // filledItem selects a state only, so the action must come back as its default and must
        // not pick up the state's text.
        EXPECT_STREQ("Normal", read->getSelectedAspectAction().m_data);
        ASSERT_NE(nullptr, read->getNodes());
        EXPECT_EQ(1u, read->getNodes()->getSize());
        EXPECT_EQ((std::vector<std::string>{"Size", "Date"}), keysOf(read->getCells()));
        EXPECT_EQ((std::vector<std::string>{"Text.String"}), keysOf(read->getAspectVariables(0)));
        EXPECT_TRUE(numberedGUID(7) == read->getAspectTemplate().getGUID());
        EXPECT_TRUE(read->getItemCanvas2D() == row->getItemCanvas2D());
        read->release();
    }
    // The other classes keep the item level in every format.
    for (const char* name : {"ViewItem", "ViewItem2D{double}", "ViewItem3D{float}", "ViewItem3D{double}"}) {
        qor::IViewItem* other = dynamic_cast<qor::IViewItem*>(qor_createObjectFromName(name));
        ASSERT_NE(nullptr, other);
        other->setName("Other");
        other->setAlwaysOpened(1);
        for (const char* format : projectTest::g_formats) {
            SCOPED_TRACE(std::string(name) + " " + format);
            qor::IViewItem* read = projectTest::roundTrip<qor::IViewItem>(other, format);
            ASSERT_NE(nullptr, read);
            EXPECT_STREQ(name, read->getClassName().m_data);
            EXPECT_STREQ("Other", read->getName().m_data);
            EXPECT_EQ(1, read->isAlwaysOpened());
            read->release();
        }
        other->release();
    }
    row->release();
    flat->release();
}

TEST_F(ViewItems, TextFormatsPutTheFlagsInThePropertyPassAndTheCanvasLast)
{
    qor::ViewItem2D<float> row;
    row.setName("Row");
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&row, data, "xml", 0, ""));
    const std::string xml = textOf(data);
    // The text ends with the closing bracket of the tag, so the eight properties must appear in
    // exactly this order with no other attribute after them.
    EXPECT_NE(std::string::npos,
              xml.find("name=\"Row\" index=\"0\" column=\"\" enabled=\"TRUE\" visible=\"TRUE\" hidden=\"FALSE\" "
                       "opened=\"FALSE\" alwaysOpened=\"FALSE\">"));
    const size_t feature = xml.find("<selectedAspectFeature> \"Normal\" </selectedAspectFeature>");
    const size_t reference = xml.find("<aspectTemplate guidRef=\"\" />");
    const size_t canvas = xml.find("<itemCanvas2D ");
    // Checking only the canvas for npos is enough. The two comparisons below require feature <
    // reference < canvas, and a missing element would give npos, the largest value, and break the
    // chain.
    ASSERT_NE(std::string::npos, canvas);
    EXPECT_LT(feature, reference);
    EXPECT_LT(reference, canvas);
}

TEST_F(ViewItems, ReadingDropsWhatAListMustNotHold)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    Item2D* row = filledItem(flat);
    // A tree node of another kind among the children, a second cell of a column and an aspect
    // variable without value.
    qor::ITreeNodeListOfObjects* stranger = qor_createObject<qor::ITreeNodeListOfObjects>();
    // The item accepts a child that is a tree node but not a view item, so the stranger gets into
    // the written data and it is left to the reader to drop it.
    ASSERT_TRUE(row->pushBack(stranger));
    stranger->release();
    Item2D* secondSize = qor_createObject<Item2D>();
    secondSize->setColumn("Size");
    secondSize->setName("Second");
    // The key Other is new to the map, so the cell is stored, but its own column is Size, which
    // another cell already has. The clash appears only on reading, where one cell for each column
    // is kept.
    row->getMutableCells(0)->pushBack(qor::String("Other"), secondSize, nullptr);
    secondSize->release();
    qor::IAspectVariable* empty = qor_createObject<qor::IAspectVariable>();
    row->getAspectVariables(0)->pushBack(qor::String("Empty"), empty, nullptr);
    empty->release();

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // Declared outside the lambda so that the item read there is still available once the log
        // has been captured.
        Item2D* read = nullptr;
        const std::string log =
            objectTest::logOf([&] { read = projectTest::roundTrip<Item2D>(row, format); });
        ASSERT_NE(nullptr, read);
        EXPECT_NE(std::string::npos, log.find("is not a view item, it is dropped")) << log;
        // Two nodes were written, the child and the stranger, and only the child remains.
        EXPECT_EQ(1u, read->getNodes()->getSize());
        EXPECT_EQ((std::vector<std::string>{"Size", "Date"}), keysOf(read->getCells()));
        // The first Size cell has the default name and the later one is called Second, so this
        // shows that the first one read is kept.
        EXPECT_STREQ("Unnamed", dynamic_cast<qor::IViewItem*>(read->getCells()->find(qor::String("Size"))->m_second)
                                    ->getName()
                                    .m_data);
        // The variable stored as Empty has no value and is dropped, while the one with a value
        // stays.
        EXPECT_EQ((std::vector<std::string>{"Text.String"}), keysOf(read->getAspectVariables(0)));
        read->release();
    }
    row->release();
    flat->release();
}

TEST_F(ViewItems, EveryPrefixOfAWrittenItemReadsSafely)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    // A filled item gives the helper a child, cells, an aspect variable and a canvas to work
    // through, where a new item would have only default fields.
    Item2D* row = filledItem(flat);
    projectTest::readEveryPrefix(row);
    row->release();
    flat->release();
}
