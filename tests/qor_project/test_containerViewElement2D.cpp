/*
 * Checks a 2D element that shows lists of items, with its properties, change flags and layout
 * results. All flags start raised, so a test lowers them first and then looks at which ones an
 * action raised. Writes by path raise the flag that belongs to the root of the path, while plain
 * setters store the value and leave the flags alone. The column and item lists are either shared
 * with the caller or cloned, and a by-reference mark records which, so that a clone of the element
 * treats them the same way. The flags are reached both through the element and through its
 * companion object.
 */
#include "painting_test_support.h"
#include "qor_containerViewElement2D.h"
#include "qor_projectWrappers.h"
#include "qor_variableValue.h"

#include <string>

namespace {

using paintingTest::FloatValue;
using View = qor::ContainerViewElement2D<float>;
using Change = qor::ContainerViewChange;

class ContainerViews : public projectTest::StartedProject {};

// A preparation step: without it, raisedFlags would report every flag of a new element and prove
// nothing.
void lowerEveryFlag(View& view)
{
    for (bool_t& flag : view.m_dirty) flag = 0;
}

// Gives the indices in ascending order, so a result can be compared with a vector written out by
// hand. An empty vector means that no flag is up.
std::vector<int> raisedFlags(const View& view)
{
    std::vector<int> raised;
    for (int flag = 0; flag < qor::CONTAINER_VIEW_CHANGE_COUNT; ++flag)
        if (view.m_dirty[flag]) raised.push_back(flag);
    return raised;
}

// Compares without a tolerance, so expected values have to be computed in float just as the
// element's own are.
bool sameColor(const qor::ColorRGBA<float>& color, float r, float g, float b, float a)
{
    return color.r == r && color.g == g && color.b == b && color.a == a;
}

// A value holding an object reference (shared, or cloned by the receiver).
struct ObjectValue : qor::VariableValue<qor::IObject*> {
    // With clone 0 the receiver is meant to hold this very object; with 1 it makes its own copy.
    ObjectValue(qor::IObject* object, bool_t clone)
    {
        setValue(object);
        setCloneObject(clone);
    }
};

// Runs for both scalar types and once more after clear, so it states both the construction
// defaults and the reset state.
template <typename T>
void expectDefaults(const qor::ContainerViewElement2D<T>& view)
{
    EXPECT_EQ(qor::ContainerViewModeEnum::ROWS, view.getViewMode());
    EXPECT_EQ(qor::ContainerTreeViewModeEnum::NONE, view.getTreeViewMode());
    EXPECT_EQ(T(65536), view.getMaxHorizontalSpace());
    EXPECT_EQ(0u, view.getMaxHeightInRows());
    EXPECT_STREQ("Liberation Sans", view.getItemTextFont().m_family.m_data);
    EXPECT_EQ(10.0f, view.getItemTextFont().m_size);
    EXPECT_TRUE(sameColor(view.getItemTextColor(), 0, 0, 0, 1));
    EXPECT_TRUE(sameColor(view.getItemMouseOnBackgroundColor(), 1, 1, 1, 1));
    // The three selected colours share one default, about (0.6, 0.788, 0.937). It is written as
    // divisions because rounded decimals would fail the exact comparison.
    for (const qor::ColorRGBA<float>& selected :
         {view.getItemSelectedBackgroundColor(), view.getItemSelectedOutOfFocusBackgroundColor(),
          view.getItemSelectedMouseOnBackgroundColor()})
        EXPECT_TRUE(sameColor(selected, 153.0f / 255.0f, 201.0f / 255.0f, 239.0f / 255.0f, 1));
    for (qor::DrawingPatternTypeEnum type :
         {view.getItemBackgroundType(), view.getItemOutOfFocusBackgroundType(), view.getItemMouseOnBackgroundType(),
          view.getItemSelectedBackgroundType(), view.getItemSelectedOutOfFocusBackgroundType(),
          view.getItemSelectedMouseOnBackgroundType()})
        EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, type);
    for (bool_t flag : view.m_dirty) EXPECT_EQ(1, flag);
    // The companion reports the resize flag raised as well, in line with the flags just checked.
    EXPECT_TRUE(view.getContainerViewElement2DReserved()->isDirtyContainerResize());
    // Both lists are absent at first, not empty.
    EXPECT_EQ(nullptr, view.getColumns());
    EXPECT_EQ(nullptr, view.getViewItems());
    EXPECT_EQ(0xFFFFFFFEu, view.m_tempMaxItemWidth);
}

} // namespace

TEST_F(ContainerViews, DefaultsAndIdentityOfBothScalarTypes)
{
    View single;
    qor::ContainerViewElement2D<double> twin;
    expectDefaults(single);
    expectDefaults(twin);
    EXPECT_STREQ("ContainerViewElement2D{float}", single.getClassName().m_data);
    EXPECT_STREQ("ContainerViewElement2D{double}", twin.getClassName().m_data);
    // The scalar types share one class GUID, so the GUID cannot tell them apart. The class name
    // does, and copying between them is refused in a later test.
    EXPECT_TRUE(single.getClassGUID() == twin.getClassGUID());
    EXPECT_TRUE(single.findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IObject*>(&single),
              single.findInterfaceObjectByClassGUID(QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID));
    qor::IContainerViewElement2D<double>* created = qor_createObject<qor::IContainerViewElement2D<double> >();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("ContainerViewElement2D{double}", created->getClassName().m_data);
    created->release();

    // A reset gives the defaults back, the image GUIDs and layout results included.
    single.setViewMode(qor::ContainerViewModeEnum::ICONS);
    single.setItemBackgroundImageGUID(QOR_ELEMENT_CLASS_GUID);
    single.m_tempAverageItemSize = qor::RectSize<float>(3, 4);
    // Lowered so that clear has to raise the flags again; left up, they would pass the check even
    // if clear ignored them.
    lowerEveryFlag(single);
    single.clear();
    expectDefaults(single);
    // expectDefaults does not look at image GUIDs or item sizes, so they are checked here.
    EXPECT_TRUE(single.getItemBackgroundImageGUID() == guid_t{});
    EXPECT_EQ(0.0f, single.m_tempAverageItemSize.height);
}

TEST_F(ContainerViews, ListsAreSharedOrClonedAndClonesFollowTheSource)
{
    View view;
    qor::IListOfObjects* shared = qor_createObject<qor::IListOfObjects>();
    shared->addRef();
    // The argument 1 means share. The test's addRef brought the count to 1 and the element adds
    // its own reference, making 2.
    view.setColumns(shared, 1);
    EXPECT_EQ(shared, view.getColumns());
    EXPECT_EQ(2u, shared->getRefCount());
    qor::IObject* cloned = view.clone();
    auto* clone = dynamic_cast<View*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(shared, clone->getColumns());
    // Cloning an element that shares its list shares it again, so the count goes from 2 to 3 and
    // falls back when the clone is released.
    EXPECT_EQ(3u, shared->getRefCount());
    cloned->release();

    // The argument 0 makes the element clone the list and drop the shared one, so the count falls
    // from 2 to 1.
    view.setColumns(shared, 0);
    EXPECT_EQ(1u, shared->getRefCount());
    ASSERT_NE(nullptr, view.getColumns());
    EXPECT_NE(shared, view.getColumns());
    cloned = view.clone();
    clone = dynamic_cast<View*>(cloned);
    // This time the element owns its list, so its clone receives a third list, different from both
    // others.
    EXPECT_NE(view.getColumns(), clone->getColumns());
    EXPECT_NE(shared, clone->getColumns());
    cloned->release();

    // Giving the list already held keeps it alive.
    view.setColumns(shared, 1);
    // The element releases what it holds and takes the same list again. The count has to end at 2
    // as before, and the list must not be lost in between.
    view.setColumns(shared, 1);
    EXPECT_EQ(2u, shared->getRefCount());
    view.clearColumns();
    EXPECT_EQ(1u, shared->getRefCount());
    shared->release();

    qor::IListOfObjects* made = view.getMutableViewItems(0);
    ASSERT_NE(nullptr, made);
    // The first call created the list and the second returns the same one. The argument 0 adds no
    // reference, so the count stays 0, and the mark says that the element owns it.
    EXPECT_EQ(made, view.getMutableViewItems(0));
    EXPECT_EQ(0, view.m_viewItemsByRef);
    EXPECT_EQ(0u, made->getRefCount());
}

TEST_F(ContainerViews, CopiesCarryPropertiesButNeitherFlagsNorLayoutResults)
{
    View view;
    view.setMarginTop(3);
    view.setOffsetPosition(qor::Vector2<float>(0, 45));
    view.setItemSelectedMouseOnBackgroundSubImageID(7);
    view.setItemOutOfFocusBackgroundImageGUID(QOR_ELEMENT_CLASS_GUID);
    view.setTreeViewMode(qor::ContainerTreeViewModeEnum::INDENTATION);
    view.getMutableItemTextFont().m_size = 14;
    // Layout results are given values in the source so that the copy can be seen to keep its own
    // starting values.
    view.m_tempMaxItemWidth = 80;
    view.m_tempMaxContainerSize = qor::RectSize<float>(80, 400);

    View copy;
    // With the flags down beforehand, the full set counted below must have been raised by the
    // copy.
    lowerEveryFlag(copy);
    copy.copyUnsafe(&view);
    EXPECT_EQ(3.0f, copy.getMarginTop());
    EXPECT_EQ(45.0f, copy.getOffsetPosition().y);
    EXPECT_EQ(7u, copy.getItemSelectedMouseOnBackgroundSubImageID());
    EXPECT_TRUE(copy.getItemOutOfFocusBackgroundImageGUID() == QOR_ELEMENT_CLASS_GUID);
    EXPECT_EQ(qor::ContainerTreeViewModeEnum::INDENTATION, copy.getTreeViewMode());
    EXPECT_EQ(14.0f, copy.getItemTextFont().m_size);
    EXPECT_EQ(0xFFFFFFFEu, copy.m_tempMaxItemWidth);
    EXPECT_EQ(0.0f, copy.m_tempMaxContainerSize.height);
    EXPECT_EQ(static_cast<size_t>(qor::CONTAINER_VIEW_CHANGE_COUNT), raisedFlags(copy).size());

    // A wrapper's held element is the same class; the other scalar type and a plain 2D element are
    // refused; a self-copy changes nothing.
    qor::WContainerViewElement2D<float> wrapper;
    wrapper.initObjectInterface();
    wrapper.setMarginLeft(9);
    // copy looks through the wrapper to the element it holds, so the margin of 9 arrives.
    copy.copy(&wrapper);
    EXPECT_EQ(9.0f, copy.getMarginLeft());
    qor::ContainerViewElement2D<double> twin;
    qor::Element2D<float> plain;
    // The twin has the same class GUID and the plain element is of another class, yet both give
    // the same message and leave the margin at 9.
    for (qor::IObject* foreign : {static_cast<qor::IObject*>(&twin), static_cast<qor::IObject*>(&plain)}) {
        EXPECT_EQ("void qor::ContainerViewElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object "
                  "to copy from is not a ContainerViewElement2D{float} object, nothing is copied\n",
                  objectTest::logOf([&] { copy.copyUnsafe(foreign); }));
        EXPECT_EQ(9.0f, copy.getMarginLeft());
    }
    // Resetting the target before reading the source would lose the margin here, because they are
    // one object.
    copy.copyUnsafe(&copy);
    EXPECT_EQ(9.0f, copy.getMarginLeft());
}

// The path roots: plain values only alone, enumerations whatever follows, records through their
// own paths, the font only with a rest, the lists not at all.
TEST_F(ContainerViews, PathRoots)
{
    View view;
    struct Case {
        const char* path;
        bool found;
    };
    // Names are matched by case, so "marginLeft" is found and "MarginLeft" is not. Two roots react
    // differently to a rest: "itemTextFont" needs one, while "containerView" accepts none.
    const Case cases[] = {
        {"marginLeft", true},
        {"marginLeft.x", false},
        {"maxHorizontalSpace", true},
        {"marginNewline", true},
        {"marginNewline.x", false},
        {"maxHeightInRows", true},
        {"itemSelectedOutOfFocusBackgroundSubImageID", true},
        {"viewMode", true},
        {"viewMode.anything", true},
        {"itemMouseOnBackgroundType.x", true},
        {"itemTextColor", true},
        {"itemTextColor.g", true},
        {"itemTextFont", false},
        {"itemTextFont.size", true},
        {"itemSelectedBackgroundImageGUID", true},
        {"itemSelectedBackgroundImageGUID.x", false},
        {"offsetPosition.y", true},
        {"tempAverageItemSize.width", true},
        {"tempMaxContainerSize", true},
        {"containerView", true},
        {"containerView.x", false},
        {"columns", false},
        {"viewItems", false},
        {"MarginLeft", false},
        {"name", true},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.path);
        qor::VariableReferenceAbstract* reference = view.getVariableReferenceByPath(check.path);
        EXPECT_EQ(check.found, reference != nullptr);
        // A reference that was found belongs to the caller; a refused path gives null and leaves
        // nothing to release.
        if (reference != nullptr) reference->release();
    }
    qor::VariableReferenceAbstract* mode = view.getVariableReferenceByPath("viewMode.rest");
    ASSERT_NE(nullptr, mode);
    auto* typed = dynamic_cast<qor::VariableReference<int>*>(mode);
    ASSERT_NE(nullptr, typed);
    // An enumeration is offered as an int reference that points straight at the member, and the
    // rest of the path has no effect. A write through it therefore changes the element's own
    // field.
    EXPECT_EQ(&view.m_viewMode, typed->m_variable);
    mode->release();
}

// A path write raises the flag of its root, then the generic setter assigns; a plain setter only
// stores.
TEST_F(ContainerViews, PathWritesRaiseTheFlagOfTheirRoot)
{
    // A flag of -1 stands for a path that raises nothing, as with "offsetPosition.y".
    struct Case {
        const char* path;
        int flag;
    };
    const Case cases[] = {
        {"itemTextFont.size", static_cast<int>(Change::ItemTextFont)},
        {"marginTop", static_cast<int>(Change::ContainerResize)},
        {"itemTextColor.r", static_cast<int>(Change::ItemTextColor)},
        {"itemSelectedMouseOnBackgroundSubImageID", static_cast<int>(Change::ItemSelectedMouseOnBackground)},
        {"itemOutOfFocusTextColor.a", static_cast<int>(Change::ItemOutOfFocusTextColor)},
        {"offsetPosition.y", -1},
    };
    FloatValue twelve(12);
    qor::VariableValue<unsigned int> seven;
    seven.setValue(7);
    for (const Case& check : cases) {
        SCOPED_TRACE(check.path);
        View view;
        // A new element per case, lowered first, keeps one path from leaving a flag up for the
        // next.
        lowerEveryFlag(view);
        // Sub-image IDs are unsigned and the other paths lead to floats, so the value is picked by
        // the text of the path.
        qor::IVariableValueAbstract* value = std::string(check.path).find("SubImage") != std::string::npos
                                                 ? static_cast<qor::IVariableValueAbstract*>(&seven)
                                                 : &twelve;
        EXPECT_TRUE(view.setVariableValue(check.path, value));
        // Compares the whole list of raised flags, so an additional flag fails the test just as a
        // missing one does.
        EXPECT_EQ(check.flag < 0 ? std::vector<int>() : std::vector<int>{check.flag}, raisedFlags(view));
    }
    View view;
    lowerEveryFlag(view);
    EXPECT_TRUE(view.setVariableValue("itemTextFont.size", &twelve));
    EXPECT_EQ(12.0f, view.getItemTextFont().m_size);
    lowerEveryFlag(view);
    // The same font and margin that raise flags when written by path raise none here.
    view.setItemTextFont(qor::FontDescription());
    view.setMarginTop(4);
    EXPECT_TRUE(raisedFlags(view).empty());
}

TEST_F(ContainerViews, ListsSetByPath)
{
    View view;
    qor::IListOfObjects* held = view.getMutableViewItems(0);
    lowerEveryFlag(view);
    // Another value type: refused, nothing raised.
    FloatValue number(1);
    // A number is not an object value, so the call returns false before touching any flag.
    EXPECT_FALSE(view.setVariableValueByPath("viewItems", &number));
    EXPECT_TRUE(raisedFlags(view).empty());
    // An object that is no list: accepted, the list kept, the resize flag raised.
    qor::Element2D<float>* notAList = new qor::Element2D<float>();
    ObjectValue element(notAList, 0);
    // A true result does not prove that a list was stored: the object was accepted as a value, the
    // old list stayed, and the flag went up all the same.
    EXPECT_TRUE(view.setVariableValueByPath("viewItems", &element));
    EXPECT_EQ(held, view.getViewItems());
    EXPECT_EQ(std::vector<int>{static_cast<int>(Change::ContainerResize)}, raisedFlags(view));

    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    ObjectValue shared(list, 0);
    // The shared value puts the given list itself into the element and sets the mark to 1. The
    // cloned value below replaces it with a copy and sets the mark to 0.
    EXPECT_TRUE(view.setVariableValueByPath("columns", &shared));
    EXPECT_EQ(list, view.getColumns());
    EXPECT_EQ(1, view.m_columnsByRef);
    ObjectValue cloned(list, 1);
    EXPECT_TRUE(view.setVariableValueByPath("columns", &cloned));
    EXPECT_NE(list, view.getColumns());
    EXPECT_EQ(0, view.m_columnsByRef);
    // A null object is accepted and removes the list, leaving no columns.
    ObjectValue none(nullptr, 0);
    EXPECT_TRUE(view.setVariableValue("columns", &none));
    EXPECT_EQ(nullptr, view.getColumns());
}

// "containerView" shows the element's own top-level object, also on the first call, and no write
// through it releases or replaces anything.
TEST_F(ContainerViews, TheContainerViewReferenceRefusesEveryChange)
{
    qor::WContainerViewElement2D<float>* wrapper = new qor::WContainerViewElement2D<float>();
    wrapper->initObjectInterface();
    wrapper->addRef();
    // Requested before the inner element is looked up, so this call itself must already have
    // filled in the object it shows.
    qor::VariableReferenceAbstract* reference = wrapper->getVariableReferenceByPath("containerView");
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(qor::VARIABLE_TYPE_OBJECT_REFERENCE, reference->getClassVariableTypeEnum());
    View* view = dynamic_cast<View*>(wrapper->findInterfaceObjectByClassGUID(QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID));
    ASSERT_NE(nullptr, view);
    // The object shown is the wrapper, not the element held inside it.
    EXPECT_EQ(static_cast<qor::IObject*>(wrapper), view->m_containerView);
    qor::Element2D<float>* other = new qor::Element2D<float>();
    other->addRef();
    ObjectValue replacement(other, 0);
    // Tries the write directly on the reference and expects a logged message; the next line tries
    // it by path. Both must return false.
    EXPECT_NE("", objectTest::logOf([&] { EXPECT_FALSE(replacement.copyValueToVariableReference(reference)); }));
    EXPECT_FALSE(wrapper->setVariableValue("containerView", &replacement));
    // The count is still the 1 from the addRef above, although the reference is alive: it holds no
    // count on the wrapper, and the refused writes released nothing.
    EXPECT_EQ(1u, wrapper->getRefCount());
    EXPECT_EQ(static_cast<qor::IObject*>(wrapper), view->m_containerView);
    reference->release();
    other->release();
    wrapper->release();
}

TEST_F(ContainerViews, CompanionKeepsTheCheckedItems)
{
    View view;
    qor::ContainerViewElement2DReserved<float>* companion = view.getContainerViewElement2DReserved();
    EXPECT_EQ(nullptr, companion->getCheckedItems());
    qor::IListOfObjects* checked = companion->getMutableCheckedItems(0);
    ASSERT_NE(nullptr, checked);
    // The list is made on the first request and handed out again on the second, without an
    // additional reference.
    EXPECT_EQ(checked, companion->getMutableCheckedItems(0));
    companion->clearCheckedItems();
    EXPECT_EQ(nullptr, companion->getCheckedItems());
    // The companion lowers the flag and the element reads it as lowered, so both work on the same
    // state. Code that changes one has to expect the effect in the other.
    companion->setDirtyContainerResize(0);
    EXPECT_FALSE(view.changeFlag(Change::ContainerResize));
}
