// GUI wrappers: the wrappers of each family reach the class registered under their interface's
// name ("ButtonWidget2D{double}", ...) and forward every operation of their levels to it (fakes
// generated from the same operation lists); the lifecycle members run the implementation's
// companion of the wrapper's own level; the fatal paths log the wrapper's signature. Also the GUI
// type names and the widget enumeration names.
#include "companion_test_support.h"
#include "object_test_support.h"
#include "qor_guiWrappers.h"

#include <string>
#include <vector>

// The recording companions handed out by the fakes, for the levels whose lifecycle is checked.
#define GUI_FAKE_COMPANION(Name, T) \
    namespace wrapperTest { \
    typedef RecordingCompanion<qor::Name##Reserved<T>, qor::Name<T>, qor::I##Name<T> > Name##T##Companion; \
    } \
    WRAPPER_TEST_FAKE_COMPANION(qor::Name##Reserved<T>, wrapperTest::Name##T##Companion)
// The same for a companion with accessors, which answer with stubs; only its levels are recorded.
#define GUI_FAKE_COMPANION_WITH_ACCESSORS(Name, T, ACCESSORS) \
    namespace wrapperTest { \
    class Name##T##Companion \
        : public RecordingCompanion<qor::Name##Reserved<T>, qor::Name<T>, qor::I##Name<T> > { \
    public: \
        ACCESSORS(QOR_TEST_STUB_OPERATION) \
    }; \
    } \
    WRAPPER_TEST_FAKE_COMPANION(qor::Name##Reserved<T>, wrapperTest::Name##T##Companion)
// The macro pastes the element type into the class name, so T has to be a single token:
// `WidgetItem2D, double` gives `WidgetItem2DdoubleCompanion`. The element types chosen here and
// below are the ones the lifecycle tests use, for example double for the button and float for the
// list view. The text box companion is there for the number box test, which calls the text box
// level of the same wrapper.
GUI_FAKE_COMPANION(WidgetItem2D, double)
GUI_FAKE_COMPANION(ButtonWidget2D, double)
GUI_FAKE_COMPANION_WITH_ACCESSORS(TextBoxWidget2D, float, QOR_TEXT_BOX_WIDGET2D_RESERVED_OPERATIONS)
GUI_FAKE_COMPANION(NumberBoxWidget2D, float)
GUI_FAKE_COMPANION_WITH_ACCESSORS(ListViewWidget2D, float, QOR_LIST_VIEW_WIDGET2D_RESERVED_OPERATIONS)
namespace wrapperTest {
// Written out by hand because its two accessors are given directly instead of coming from an
// operation list. The name keeps the pattern the macros produce, element type included. Neither
// accessor touches m_calls, so the recorded list holds lifecycle calls alone and can be compared
// as a whole.
class MenuItem2DfloatCompanion
    : public RecordingCompanion<qor::MenuItem2DReserved<float>, qor::MenuItem2D<float>, qor::IMenuItem2D<float> > {
public:
    bool_t hasOpenedPopupMenuBox() const override { return 0; }
    void setOpenedPopupMenuBox(bool_t) override {}
};
} // namespace wrapperTest
// Stands outside namespace wrapperTest and names both classes in full, just as the macros above do
// in their own expansions.
WRAPPER_TEST_FAKE_COMPANION(qor::MenuItem2DReserved<float>, wrapperTest::MenuItem2DfloatCompanion)
GUI_FAKE_COMPANION(NumberPropertyItem2D, double)
namespace wrapperTest {
// GuiSkin is not a template, and the macros above put `<T>` after each name, so its companion
// needs this separate typedef.
typedef RecordingCompanion<qor::GuiSkinReserved, qor::GuiSkin, qor::IGuiSkin> GuiSkinCompanion;
}
WRAPPER_TEST_FAKE_COMPANION(qor::GuiSkinReserved, wrapperTest::GuiSkinCompanion)

namespace {

// Objects of the fakes made since the last reset (a registration makes one of its own).
int g_created = 0;

// The operations of each interface chain below qor::IObject, base first.
#define WIDGET_CHAIN(X) \
    QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X) QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS(X) \
    QOR_IELEMENT_OPERATIONS(X) QOR_IELEMENT2D_OPERATIONS(X) QOR_IINSTANCE_ELEMENT2D_OPERATIONS(X) \
    QOR_IWIDGET2D_OPERATIONS(X)
// The 2D items and columns narrow the instance element creation: the fake has the narrow one.
#define WIDGET_ITEM_CHAIN(X) \
    QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X) QOR_IVIEW_ITEM_OPERATIONS_WITH(X, QOR_NO_OPERATION) \
    QOR_IVIEW_ITEM2D_OPERATIONS(X) QOR_IWIDGET_ITEM2D_OPERATIONS(X)
// Columns begin at the view column level and, unlike the items above, have no tree node
// operations. Each level is appended base first, down to the widget column.
#define WIDGET_COLUMN_CHAIN(X) \
    QOR_IVIEW_COLUMN_OPERATIONS_WITH(X, QOR_NO_OPERATION) QOR_IVIEW_COLUMN2D_OPERATIONS(X) \
    QOR_IWIDGET_COLUMN2D_OPERATIONS(X)
// A page descends from the scene levels, not from the element and widget levels, so it shares
// nothing with WIDGET_CHAIN.
#define GUI_PAGE_CHAIN(X) QOR_ISCENE_OPERATIONS(X) QOR_ISCENE2D_OPERATIONS(X) QOR_IGUI_PAGE2D_OPERATIONS(X)
#define BUTTON_CHAIN(X) WIDGET_CHAIN(X) QOR_IBUTTON_WIDGET2D_OPERATIONS(X)
#define SCROLL_CLIENT_AREA_CHAIN(X) WIDGET_CHAIN(X) QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS(X)
#define PROGRESS_BAR_CHAIN(X) WIDGET_CHAIN(X) QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS(X)
// The text box level sits between the widget and the number box. Because its operations are
// recorded in the same fake, the number box test can check both levels against one object.
#define NUMBER_BOX_CHAIN(X) WIDGET_CHAIN(X) QOR_ITEXT_BOX_WIDGET2D_OPERATIONS(X) QOR_INUMBER_BOX_WIDGET2D_OPERATIONS(X)
#define DOCKING_LAYOUT_CHAIN(X) WIDGET_CHAIN(X) QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS(X)
#define LIST_VIEW_CHAIN(X) WIDGET_CHAIN(X) QOR_ILIST_VIEW_WIDGET2D_OPERATIONS(X)
// Builds on the list view chain and adds the tree view level before its own. Each level may appear
// once in a chain: the operations become members of one class body, where a repeated signature
// would not compile.
#define MENU_BOX_CHAIN(X) \
    LIST_VIEW_CHAIN(X) QOR_ITREE_VIEW_WIDGET2D_OPERATIONS(X) QOR_IMENU_BOX_WIDGET2D_OPERATIONS(X)
#define LIST_ITEM_CHAIN(X) WIDGET_ITEM_CHAIN(X) QOR_ILIST_ITEM2D_OPERATIONS(X)
// A menu item is a list item and a tree item first, so the list item checks in its forwarding test
// land in the same recorded object as the menu item ones.
#define MENU_ITEM_CHAIN(X) LIST_ITEM_CHAIN(X) QOR_ITREE_ITEM2D_OPERATIONS(X) QOR_IMENU_ITEM2D_OPERATIONS(X)
// The deepest item chain: list item, tree item, property item, then number property item. Its
// forwarding test picks four of these levels, leaving out the property item one.
#define NUMBER_PROPERTY_ITEM_CHAIN(X) \
    LIST_ITEM_CHAIN(X) QOR_ITREE_ITEM2D_OPERATIONS(X) QOR_IPROPERTY_ITEM2D_OPERATIONS(X) \
    QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS(X)
#define LIST_COLUMN_CHAIN(X) WIDGET_COLUMN_CHAIN(X) QOR_ILIST_COLUMN2D_OPERATIONS(X)
// The plain engine's operations come first, which is what lets the test check the IGuiEngine2D
// level through a screen engine wrapper.
#define SCREEN_GUI_ENGINE_CHAIN(X) QOR_IGUI_ENGINE2D_OPERATIONS(X) QOR_ISCREEN_GUI_ENGINE_OPERATIONS(X)

// A GUI class answering to its interface's registered name and class GUID, every operation of the
// chain recorded: (interface name without I, chain).
#define GUI_TEMPLATE_FAKES(X) \
    X(WidgetItem2D, WIDGET_ITEM_CHAIN) \
    X(WidgetColumn2D, WIDGET_COLUMN_CHAIN) \
    X(GuiPage2D, GUI_PAGE_CHAIN) \
    X(ButtonWidget2D, BUTTON_CHAIN) \
    X(ScrollClientAreaWidget2D, SCROLL_CLIENT_AREA_CHAIN) \
    X(ProgressBarWidget2D, PROGRESS_BAR_CHAIN) \
    X(NumberBoxWidget2D, NUMBER_BOX_CHAIN) \
    X(DockingLayoutWidget2D, DOCKING_LAYOUT_CHAIN) \
    X(ListViewWidget2D, LIST_VIEW_CHAIN) \
    X(MenuBoxWidget2D, MENU_BOX_CHAIN) \
    X(MenuItem2D, MENU_ITEM_CHAIN) \
    X(NumberPropertyItem2D, NUMBER_PROPERTY_ITEM_CHAIN) \
    X(ListColumn2D, LIST_COLUMN_CHAIN)

// CHAIN arrives as the name of a macro and is expanded here with the recording operation, which
// turns each listed operation into a member of the fake. The class name comes from the interface's
// type name, so `RecordingMenuItem2D<float>` answers to "MenuItem2D{float}" and the double version
// to a different name. The constructor counts objects for the creation checks, and m_calls is
// mutable so that const operations can record as well.
#define DECLARE_GUI_TEMPLATE_FAKE(Name, CHAIN) \
    template <typename T> \
    class Recording##Name : public qor::Object, public virtual qor::I##Name<T> { \
    public: \
        Recording##Name() { ++g_created; } \
        CHAIN(WRAPPER_TEST_RECORDING_OPERATION) \
        const qor::String& getClassName() const override \
        { \
            return qor_getNameAssociatedToType<qor::I##Name<T> >(nullptr); \
        } \
        const guid_t& getClassGUID() const override { return qor::I##Name<T>::getClassGUIDStatic(); } \
        mutable std::vector<std::string> m_calls; \
    };
// Defines thirteen class templates, one per row of the table. Only the element types a test names
// are instantiated, so a new row costs nothing until a test uses it, and a chain that leaves a
// pure virtual open shows up only when the fake is created.
GUI_TEMPLATE_FAKES(DECLARE_GUI_TEMPLATE_FAKE)

#define GUI_PLAIN_FAKES(X) \
    X(GuiEngine2D, QOR_IGUI_ENGINE2D_OPERATIONS) \
    X(ScreenGuiEngine, SCREEN_GUI_ENGINE_CHAIN) \
    X(GuiSkin, QOR_IGUI_SKIN_OPERATIONS)

#define DECLARE_GUI_PLAIN_FAKE(Name, CHAIN) \
    class Recording##Name : public qor::Object, public virtual qor::I##Name { \
    public: \
        Recording##Name() { ++g_created; } \
        CHAIN(WRAPPER_TEST_RECORDING_OPERATION) \
        const qor::String& getClassName() const override { return qor_getNameAssociatedToType<qor::I##Name>(nullptr); } \
        const guid_t& getClassGUID() const override { return qor::I##Name::getClassGUIDStatic(); } \
        mutable std::vector<std::string> m_calls; \
    };
GUI_PLAIN_FAKES(DECLARE_GUI_PLAIN_FAKE)

class GuiWrappers : public wrapperTest::WrapperRegistry {
protected:
    // Makes Fake creatable and restarts the object count. A test calls it before
    // initObjectInterface, since binding is what asks for a registered class.
    template <class Fake>
    void registerFake()
    {
        qor_addObjectAllocator<Fake>();
        // Has to follow the registration, which makes an object of its own. With the reset in
        // front, the forwarding tests would find a count above 0 before any wrapper was bound.
        g_created = 0;
    }
};

// Checks every operation of the level named, through the wrapper bound to its fake.
#define CHECK_LEVEL(LevelType, OPERATIONS) \
    { \
        [[maybe_unused]] typedef LevelType Level; \
        OPERATIONS(WRAPPER_TEST_CHECK_OPERATION) \
    }

// Binding (once, with the wrapper as the implementation's top level), identity of the implementation
// and the forwarding of the levels named.
#define FORWARDING_TEST(TestName, Wrapper, Fake, className, classGUID, CHECKS) \
    TEST_F(GuiWrappers, TestName) \
    { \
        registerFake<Fake>(); \
        Wrapper* wrapper = new Wrapper(); \
        EXPECT_EQ(0, g_created); \
        wrapper->initObjectInterface(); \
        wrapper->initObjectInterface(); \
        EXPECT_EQ(1, g_created); \
        Fake* fake = dynamic_cast<Fake*>(wrapper->m_interfaceObject); \
        ASSERT_NE(nullptr, fake); \
        EXPECT_EQ(static_cast<qor::IObject*>(wrapper), fake->getTLIObject()); \
        EXPECT_STREQ(className, wrapper->getClassName().m_data); \
        EXPECT_EQ(classGUID, wrapper->getClassGUID()); \
        CHECKS \
        wrapper->release(); \
    }

// Each forwarding test runs the same course. Constructing the wrapper creates nothing (count 0),
// the first initObjectInterface creates the fake (count 1), and the second keeps it (still 1). The
// held object is then cast to the fake, its top-level object must be the wrapper, and the wrapper
// must report the fake's class name and GUID. The level checks come last, while the object is
// still bound, and release ends the wrapper made with new.
FORWARDING_TEST(GuiEngine2D, qor::WGuiEngine2D, RecordingGuiEngine2D, "GuiEngine2D", QOR_GUI_ENGINE_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IGuiEngine2D, QOR_IGUI_ENGINE2D_OPERATIONS))
// The screen engine's base level reaches the same screen engine.
FORWARDING_TEST(ScreenGuiEngine, qor::WScreenGuiEngine, RecordingScreenGuiEngine, "ScreenGuiEngine",
                QOR_SCREEN_GUI_ENGINE_CLASS_GUID,
                CHECK_LEVEL(qor::IGuiEngine2D, QOR_IGUI_ENGINE2D_OPERATIONS)
                    CHECK_LEVEL(qor::IScreenGuiEngine, QOR_ISCREEN_GUI_ENGINE_OPERATIONS))
FORWARDING_TEST(GuiSkin, qor::WGuiSkin, RecordingGuiSkin, "GuiSkin", QOR_GUI_SKIN_CLASS_GUID,
                CHECK_LEVEL(qor::IGuiSkin, QOR_IGUI_SKIN_OPERATIONS))
FORWARDING_TEST(GuiPage2DDouble, qor::WGuiPage2D<double>, RecordingGuiPage2D<double>, "GuiPage2D{double}",
                QOR_GUI_PAGE_2D_CLASS_GUID, CHECK_LEVEL(qor::IGuiPage2D<double>, QOR_IGUI_PAGE2D_OPERATIONS))
FORWARDING_TEST(WidgetItem2DDouble, qor::WWidgetItem2D<double>, RecordingWidgetItem2D<double>,
                "WidgetItem2D{double}", QOR_WIDGET_ITEM_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IWidgetItem2D<double>, QOR_IWIDGET_ITEM2D_OPERATIONS))
FORWARDING_TEST(WidgetColumn2DFloat, qor::WWidgetColumn2D<float>, RecordingWidgetColumn2D<float>,
                "WidgetColumn2D{float}", QOR_WIDGET_COLUMN_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IWidgetColumn2D<float>, QOR_IWIDGET_COLUMN2D_OPERATIONS))
// The widget level through a button: the base wrapper's forwarders reach the button.
FORWARDING_TEST(ButtonWidget2DDouble, qor::WButtonWidget2D<double>, RecordingButtonWidget2D<double>,
                "ButtonWidget2D{double}", QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IWidget2D<double>, QOR_IWIDGET2D_OPERATIONS)
                    CHECK_LEVEL(qor::IButtonWidget2D<double>, QOR_IBUTTON_WIDGET2D_OPERATIONS))
FORWARDING_TEST(ScrollClientAreaWidget2DFloat, qor::WScrollClientAreaWidget2D<float>,
                RecordingScrollClientAreaWidget2D<float>, "ScrollClientAreaWidget2D{float}",
                QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IScrollClientAreaWidget2D<float>, QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS))
FORWARDING_TEST(ProgressBarWidget2DFloat, qor::WProgressBarWidget2D<float>, RecordingProgressBarWidget2D<float>,
                "ProgressBarWidget2D{float}", QOR_PROGRESS_BAR_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IProgressBarWidget2D<float>, QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS))
// Every text box operation reaches the number box.
FORWARDING_TEST(NumberBoxWidget2DFloat, qor::WNumberBoxWidget2D<float>, RecordingNumberBoxWidget2D<float>,
                "NumberBoxWidget2D{float}", QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::ITextBoxWidget2D<float>, QOR_ITEXT_BOX_WIDGET2D_OPERATIONS)
                    CHECK_LEVEL(qor::INumberBoxWidget2D<float>, QOR_INUMBER_BOX_WIDGET2D_OPERATIONS))
// The separator arrays come back by reference: the held widget's own.
FORWARDING_TEST(DockingLayoutWidget2DDouble, qor::WDockingLayoutWidget2D<double>,
                RecordingDockingLayoutWidget2D<double>, "DockingLayoutWidget2D{double}",
                QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IDockingLayoutWidget2D<double>, QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS))
// A menu box answers the list view and tree view operations through its one held menu box.
FORWARDING_TEST(MenuBoxWidget2DDouble, qor::WMenuBoxWidget2D<double>, RecordingMenuBoxWidget2D<double>,
                "MenuBoxWidget2D{double}", QOR_MENU_BOX_WIDGET_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IListViewWidget2D<double>, QOR_ILIST_VIEW_WIDGET2D_OPERATIONS)
                    CHECK_LEVEL(qor::ITreeViewWidget2D<double>, QOR_ITREE_VIEW_WIDGET2D_OPERATIONS)
                        CHECK_LEVEL(qor::IMenuBoxWidget2D<double>, QOR_IMENU_BOX_WIDGET2D_OPERATIONS))
FORWARDING_TEST(MenuItem2DFloat, qor::WMenuItem2D<float>, RecordingMenuItem2D<float>, "MenuItem2D{float}",
                QOR_MENU_ITEM_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IListItem2D<float>, QOR_ILIST_ITEM2D_OPERATIONS)
                    CHECK_LEVEL(qor::IMenuItem2D<float>, QOR_IMENU_ITEM2D_OPERATIONS))
FORWARDING_TEST(NumberPropertyItem2DDouble, qor::WNumberPropertyItem2D<double>,
                RecordingNumberPropertyItem2D<double>, "NumberPropertyItem2D{double}",
                QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID,
                CHECK_LEVEL(qor::IWidgetItem2D<double>, QOR_IWIDGET_ITEM2D_OPERATIONS)
                    CHECK_LEVEL(qor::IListItem2D<double>, QOR_ILIST_ITEM2D_OPERATIONS)
                        CHECK_LEVEL(qor::ITreeItem2D<double>, QOR_ITREE_ITEM2D_OPERATIONS)
                            CHECK_LEVEL(qor::INumberPropertyItem2D<double>, QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS))
FORWARDING_TEST(ListColumn2DFloat, qor::WListColumn2D<float>, RecordingListColumn2D<float>, "ListColumn2D{float}",
                QOR_LIST_COLUMN_2D_CLASS_GUID, CHECK_LEVEL(qor::IListColumn2D<float>, QOR_ILIST_COLUMN2D_OPERATIONS))

TEST_F(GuiWrappers, ScreenEngineWrapperCreatesOnlyTheScreenEngine)
{
    // Only the base engine is registered. The screen engine wrapper asks for its own name, so
    // having a GuiEngine2D available must not satisfy it.
    registerFake<RecordingGuiEngine2D>();
    // The last argument is a regular expression, hence the escaped parentheses, with `.*` bridging
    // the text between signature and assertion. The signature shows that the failure is raised by
    // the screen engine wrapper and not by its base.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WScreenGuiEngine engine;
            engine.initObjectInterface();
        },
        "void qor::WScreenGuiEngine::initObjectInterface\\(\\).*assert\\(interfaceScreenGuiEngine != NULL\\)");
}

// ---- lifecycle members: each runs the companion of the wrapper's own level

const auto g_deserializer = reinterpret_cast<qor::IDeserializer*>(0x5100);
// A made-up address that points to no object, so it may be passed on and compared but never
// dereferenced. It differs from the deserializer's value, so the two cannot be mistaken for each
// other in a recorded call.
const auto g_serializer = reinterpret_cast<qor::ISerializer*>(0x5200);

// Expected record of a write at a level without the children flag. The flag is taken by reference
// because the member takes it so; the lifecycle test hands over the same variable it gave to the
// wrapper.
std::string expectedWrite(bool_t& headerFlag)
{
    // The template arguments are spelled out to fix the member's parameter types, the reference
    // included, instead of leaving them to the literals. The 1 and 0 repeat what LIFECYCLE_TEST
    // passes to the wrapper, so the two places have to change together.
    return wrapperTest::describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&>("writeSerialized_Backwards",
                                                                               g_serializer, 1, 0, headerFlag);
}
// Overload for levels that also take the children flag. The argument count selects it:
// WRITE_ARGUMENTS_5 expands to two arguments and lands here, while WRITE_ARGUMENTS_4 expands to
// one and takes the overload above.
std::string expectedWrite(bool_t& headerFlag, bool_t children)
{
    return wrapperTest::describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&, bool_t>(
        "writeSerialized_Backwards", g_serializer, 1, 0, headerFlag, children);
}

// The write arguments of a level without and with the children flag (passed set, so a flag that
// were dropped or replaced shows).
#define WRITE_ARGUMENTS_4 headerFlag
// The number counts the arguments of the whole write call: serializer, 1, 0, headerFlag, 1. The
// expansion relies on the local variable headerFlag in LIFECYCLE_TEST, where it fills both the
// real call and the expected one, so the two cannot drift apart.
#define WRITE_ARGUMENTS_5 headerFlag, 1

// init, release, copy from a second bound wrapper (the companion gets the source's held object),
// read and write.
#define LIFECYCLE_TEST(TestName, Wrapper, Fake, Interface, Reserved, WRITE_ARGUMENTS) \
    TEST_F(GuiWrappers, TestName) \
    { \
        registerFake<Fake>(); \
        Wrapper* target = new Wrapper(); \
        target->initObjectInterface(); \
        Wrapper* source = new Wrapper(); \
        source->initObjectInterface(); \
        auto& companion = wrapperTest::FakeResult<Reserved*>::companion(); \
        companion.m_calls.clear(); \
        bool_t headerFlag = 0; \
        target->init_This(); \
        target->release_This(); \
        target->copy_Backwards(source); \
        EXPECT_EQ(1, target->readSerialized_Backwards(g_deserializer)); \
        EXPECT_EQ(1, target->writeSerialized_Backwards(g_serializer, 1, 0, WRITE_ARGUMENTS)); \
        const Interface* heldSource = dynamic_cast<const Interface*>(source->m_interfaceObject); \
        EXPECT_EQ((std::vector<std::string>{ \
                      "init_This", "release_This", \
                      wrapperTest::describeCall<const Interface*>("copy_Backwards", heldSource), \
                      wrapperTest::describeCall<qor::IDeserializer*>("readSerialized_Backwards", g_deserializer), \
                      expectedWrite(WRITE_ARGUMENTS)}), \
                  companion.m_calls); \
        source->release(); \
        target->release(); \
    }

// The companion is shared by all wrappers of a level, so the test clears its calls only after both
// wrappers are bound. Five calls follow, and the whole list is compared, so a missing, extra or
// reordered call fails. For the copy, the expected argument is the object held by source, not the
// source wrapper itself. Read and write must also hand back the companion's 1.
LIFECYCLE_TEST(GuiSkinLevels, qor::WGuiSkin, RecordingGuiSkin, qor::IGuiSkin, qor::GuiSkinReserved,
               WRITE_ARGUMENTS_4)
LIFECYCLE_TEST(WidgetItem2DLevelsHandTheChildrenFlagOn, qor::WWidgetItem2D<double>, RecordingWidgetItem2D<double>,
               qor::IWidgetItem2D<double>, qor::WidgetItem2DReserved<double>, WRITE_ARGUMENTS_5)
LIFECYCLE_TEST(ButtonWidget2DLevels, qor::WButtonWidget2D<double>, RecordingButtonWidget2D<double>,
               qor::IButtonWidget2D<double>, qor::ButtonWidget2DReserved<double>, WRITE_ARGUMENTS_4)
LIFECYCLE_TEST(ListViewWidget2DLevels, qor::WListViewWidget2D<float>, RecordingListViewWidget2D<float>,
               qor::IListViewWidget2D<float>, qor::ListViewWidget2DReserved<float>, WRITE_ARGUMENTS_4)
LIFECYCLE_TEST(MenuItem2DLevelsHandTheChildrenFlagOn, qor::WMenuItem2D<float>, RecordingMenuItem2D<float>,
               qor::IMenuItem2D<float>, qor::MenuItem2DReserved<float>, WRITE_ARGUMENTS_5)
LIFECYCLE_TEST(NumberPropertyItem2DLevelsHandTheChildrenFlagOn, qor::WNumberPropertyItem2D<double>,
               RecordingNumberPropertyItem2D<double>, qor::INumberPropertyItem2D<double>,
               qor::NumberPropertyItem2DReserved<double>, WRITE_ARGUMENTS_5)

// A number box has one companion per level: its wrapper's members reach the number box level, the
// members it inherits from the text box wrapper the text box level.
TEST_F(GuiWrappers, NumberBoxLevelsReachTheirOwnCompanions)
{
    // Registering the number box alone is enough: the text box level of the wrapper works on the
    // same held object and needs no text box class.
    registerFake<RecordingNumberBoxWidget2D<float> >();
    qor::WNumberBoxWidget2D<float>* wrapper = new qor::WNumberBoxWidget2D<float>();
    wrapper->initObjectInterface();
    // Bound by reference, because the calls made later must show up in the very companion that is
    // compared at the end.
    auto& numberBox = wrapperTest::FakeResult<qor::NumberBoxWidget2DReserved<float>*>::companion();
    auto& textBox = wrapperTest::FakeResult<qor::TextBoxWidget2DReserved<float>*>::companion();
    // Both lists are emptied after binding, so that neither earlier tests nor the binding itself
    // can leave entries in the comparison.
    numberBox.m_calls.clear();
    textBox.m_calls.clear();
    wrapper->init_This();
    // The qualified name picks the text box wrapper's own member. A plain `release_This()` would
    // resolve to the number box level and be recorded in the other companion.
    wrapper->qor::WTextBoxWidget2D<float>::release_This();
    // Comparing the complete lists proves both directions: the init reached the number box level
    // and the release did not. The next line shows the reverse for the text box.
    EXPECT_EQ(std::vector<std::string>{"init_This"}, numberBox.m_calls);
    EXPECT_EQ(std::vector<std::string>{"release_This"}, textBox.m_calls);
    wrapper->release();
}

// ---- fatal paths: the wrapper's own signature, "[with T = ...]" for the templates

TEST_F(GuiWrappers, CreationWithoutTheGuiModuleIsFatal)
{
    // Nothing has been registered in this test yet, so creation finds no class. The signature
    // keeps the template form `WButtonWidget2D<T>` and gives the element type in a separate
    // bracket, which is why the pattern has both.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WButtonWidget2D<double> button;
            button.initObjectInterface();
        },
        "void qor::WButtonWidget2D<T>::initObjectInterface\\(\\) \\[with T = double\\].*"
        "assert\\(interfaceButtonWidget2D != NULL\\)");
    // A float class registered does not make the double wrapper.
    registerFake<RecordingMenuItem2D<float> >();
    // Creation goes by the full name, element type included: "MenuItem2D{float}" is registered,
    // "MenuItem2D{double}" is requested, and the lookup comes back empty.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WMenuItem2D<double> item;
            item.initObjectInterface();
        },
        "void qor::WMenuItem2D<T>::initObjectInterface\\(\\) \\[with T = double\\].*"
        "assert\\(interfaceMenuItem2D != NULL\\)");
}

// Each wrapper is bound before the copy, so the failure comes from the null source and not from a
// missing implementation. The copy_Backwards signature in the pattern tells the two cases apart.
TEST_F(GuiWrappers, CopyFromNullIsFatal)
{
    // Without this registration initObjectInterface would already be fatal, with another message,
    // and the copy would never be reached.
    registerFake<RecordingListViewWidget2D<float> >();
    WRAPPER_EXPECT_FATAL(
        {
            qor::WListViewWidget2D<float> view;
            view.initObjectInterface();
            view.copy_Backwards(nullptr);
        },
        "void qor::WListViewWidget2D<T>::copy_Backwards\\(const qor::WListViewWidget2D<T>\\*\\) "
        "\\[with T = float\\].*assert\\(p_src != NULL\\)");
    registerFake<RecordingGuiSkin>();
    // The plain class version of the same check: its signature has no template part, so the
    // pattern goes straight from the parameter list to the assertion.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WGuiSkin skin;
            skin.initObjectInterface();
            skin.copy_Backwards(nullptr);
        },
        "void qor::WGuiSkin::copy_Backwards\\(const qor::WGuiSkin\\*\\).*assert\\(p_src != NULL\\)");
}

// ---- type names

TEST(GuiTypeNames, EachInterfaceHasItsRegisteredName)
{
    // The type is chosen by the template argument alone, so a null pointer will do. These tests
    // use no fixture because the names exist without any class being registered.
    EXPECT_STREQ("ScreenGuiEngine", qor_getNameAssociatedToType<qor::IScreenGuiEngine>(nullptr).m_data);
    EXPECT_STREQ("GuiSkin", qor_getNameAssociatedToType<qor::IGuiSkin>(nullptr).m_data);
    // Template interfaces carry the element type in braces, which gives float and double separate
    // names and therefore separate registrations.
    EXPECT_STREQ("TreeItem2D{float}", qor_getNameAssociatedToType<qor::ITreeItem2D<float> >(nullptr).m_data);
    EXPECT_STREQ("TreeItem2D{double}", qor_getNameAssociatedToType<qor::ITreeItem2D<double> >(nullptr).m_data);
    EXPECT_STREQ("ExpressionNodeViewWidget2D{double}",
                 qor_getNameAssociatedToType<qor::IExpressionNodeViewWidget2D<double> >(nullptr).m_data);
    // Compares addresses, not text: repeated calls must return the same String object. The fakes
    // depend on this kind of lasting result, since their getClassName passes it on as a const
    // reference.
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::IWidget2D<float> >(nullptr),
              &qor_getNameAssociatedToType<qor::IWidget2D<float> >(nullptr));
    EXPECT_EQ(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID, qor::ITabStripWidget2D<float>::getClassGUIDStatic());
}

// The interfaces follow the wrapper tree: a menu box is a tree view and a list view of the same T.
static_assert(std::is_base_of<qor::IListViewWidget2D<double>, qor::IMenuBoxWidget2D<double> >::value, "");
// The number box test relies on this relation when it checks ITextBoxWidget2D operations through a
// number box wrapper.
static_assert(std::is_base_of<qor::ITextBoxWidget2D<float>, qor::INumberBoxWidget2D<float> >::value, "");
// This assertion and the next look at the wrapper classes, whereas the two before them look at the
// interfaces. Both trees have to keep the same shape for inherited forwarders to reach the right
// level.
static_assert(std::is_base_of<qor::WTreeItem2D<float>, qor::WPropertyItem2D<float> >::value, "");
static_assert(std::is_base_of<qor::WListItem2D<double>, qor::WTabPageItem2D<double> >::value, "");

} // namespace

// ---- widget enumeration names

TEST(GuiEnumNames, ValuesOutsideTheEnumerationAreUnknown)
{
    using qor::TextBoxWidget2DBehaviorEnum;
    // Casting from a plain number ties the name to its numeric value, so inserting or reordering
    // enumerators is noticed even if the names stay the same.
    EXPECT_STREQ("COLOR_RGB_REG_HEX", qor_getTextBoxWidget2DBehaviorString(static_cast<TextBoxWidget2DBehaviorEnum>(9)));
    // 12 is the last valid value, which agrees with the 13 names (0 to 12) expected from the list
    // function further down.
    EXPECT_STREQ("COLOR_RGBA_REG_HEX",
                 qor_getTextBoxWidget2DBehaviorString(static_cast<TextBoxWidget2DBehaviorEnum>(12)));
    // The first value past the end; together with 12 above it pins the upper limit exactly.
    EXPECT_STREQ("Unknown", qor_getTextBoxWidget2DBehaviorString(static_cast<TextBoxWidget2DBehaviorEnum>(13)));
    // Covers the lower end: a lookup that tested only the upper limit would reach in front of the
    // first name.
    EXPECT_STREQ("Unknown", qor_getTextBoxWidget2DBehaviorString(static_cast<TextBoxWidget2DBehaviorEnum>(-1)));
    EXPECT_STREQ("NONE", qor_getBorderTypeString(qor::BorderTypeEnum::NONE));
    EXPECT_STREQ("BEHAVIOR_V", qor_getScrollBarWidget2DBehaviorString(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V));
    EXPECT_STREQ("SEPARATOR", qor_getListItem2DBehaviorString(qor::ListItem2DBehaviorEnum::SEPARATOR));
}

// The list functions add to what the caller already has, so a caller who wants only the names must
// pass an empty list.
TEST(GuiEnumNames, ListsAppendEveryNameInValueOrder)
{
    qor::List<qor::String> names;
    // An entry present beforehand shows that the function neither clears the list nor puts its
    // names in front: the result must be "old", "NORMAL", "CHECK" in that order.
    names.pushBack(qor::String("old"));
    qor_getButtonWidget2DStatusStrings(names);
    // Copied into standard strings so that the whole sequence can be compared by content in one
    // step.
    std::vector<std::string> texts;
    for (auto it = names.begin(); it != names.end(); ++it) texts.push_back(it->m_data);
    EXPECT_EQ((std::vector<std::string>{"old", "NORMAL", "CHECK"}), texts);

    // How many names each list function appends.
    struct Case {
        // The list functions share one signature, which lets a single loop run them all through a
        // pointer.
        void (*function)(qor::List<qor::String>&);
        size_t count;
    };
    // The counts are written out by hand, so adding or removing an enumerator means updating its
    // entry here. The button status entry, 2, matches the two names checked above.
    const Case cases[] = {{&qor_getSelectionModeStrings, 3},        {&qor_getBorderTypeStrings, 3},
                          {&qor_getButtonWidget2DBehaviorStrings, 5}, {&qor_getButtonWidget2DStatusStrings, 2},
                          {&qor_getFormWindowWidget2DStatusStrings, 3}, {&qor_getListItem2DBehaviorStrings, 5},
                          {&qor_getListItem2DStatusStrings, 2},     {&qor_getListViewWidget2DBehaviorStrings, 3},
                          {&qor_getScrollBarWidget2DBehaviorStrings, 2}, {&qor_getTextBoxWidget2DBehaviorStrings, 13},
                          {&qor_getTreeViewWidget2DBehaviorStrings, 2}};
    for (const Case& c : cases) {
        // A fresh list for each case, because the functions append: with a shared one the sizes
        // would add up, 3 after the first case and 6 after the second.
        qor::List<qor::String> list;
        c.function(list);
        // A non-aborting check, so one wrong count does not hide the ones after it.
        EXPECT_EQ(c.count, list.getSize());
    }
}
