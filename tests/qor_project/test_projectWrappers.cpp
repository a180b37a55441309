// Project wrappers: every operation of a family reaches the same operation of its held object
// (fakes generated from the same operation lists), the binding and lifecycle rules, and the fatal
// paths with their texts.
#include "../qor_core/wrapper_test_support.h"
#include "project_test_support.h"
#include "qor_physicsWrappers.h"
#include "qor_project.h"
#include "qor_scene.h"
#include "qor_sortedMap.h"

#include <string>
#include <vector>

namespace wrapperTest {

// Vectors handed back by value: a value derived from the operation's name.
template <typename T>
struct FakeResult<qor::Vector2<T> > {
    // The fake returns this value and the check can work out the same one from the operation's
    // name, so a call that ends up in another operation normally shows as a different x. A seed of
    // 1234 gives the vector (34, 3).
    static qor::Vector2<T> make(const char* name)
    {
        qor::Vector2<T> value;
        // The remainder keeps the number below 100 in size, which float and double both hold
        // exactly, so the comparison needs no tolerance.
        value.x = static_cast<T>(nameSeed(name) % 100);
        value.y = 3;
        return value;
    }
};

} // namespace wrapperTest

namespace {

// The operations of each interface chain below qor::IObject, base first.
#define TREE_NODE_CHAIN(X) QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X) QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS(X)
// Each chain takes the one of its base and appends its own list, and X is applied to each
// operation in turn. A fake built from a chain thereby implements the inherited operations too,
// and a change in a base list reaches the derived fakes by itself.
#define ELEMENT_CHAIN(X) TREE_NODE_CHAIN(X) QOR_IELEMENT_OPERATIONS(X)
#define ELEMENT2D_CHAIN(X) ELEMENT_CHAIN(X) QOR_IELEMENT2D_OPERATIONS(X)
#define ELEMENT3D_CHAIN(X) ELEMENT_CHAIN(X) QOR_IELEMENT3D_OPERATIONS(X)
// Comes to five lists in the end: two for the tree node, then element, 2D element and instance
// element.
#define INSTANCE_ELEMENT2D_CHAIN(X) ELEMENT2D_CHAIN(X) QOR_IINSTANCE_ELEMENT2D_OPERATIONS(X)
#define INSTANCE_ELEMENT3D_CHAIN(X) ELEMENT3D_CHAIN(X) QOR_IINSTANCE_ELEMENT3D_OPERATIONS(X)
#define MULTI_ASPECT_ELEMENT3D_CHAIN(X) ELEMENT3D_CHAIN(X) QOR_IMULTI_ASPECT_ELEMENT3D_OPERATIONS(X)
#define CONTAINER_VIEW_CHAIN(X) ELEMENT2D_CHAIN(X) QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS(X)
#define TEXT_ELEMENT_CHAIN(X) ELEMENT2D_CHAIN(X) QOR_ITEXT_ELEMENT2D_OPERATIONS(X)
// The 2D and 3D items and columns narrow the instance element creation: the fake has the narrow one.
#define VIEW_ITEM3D_CHAIN(X) \
    QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X) QOR_IVIEW_ITEM_OPERATIONS_WITH(X, QOR_NO_OPERATION) \
    QOR_IVIEW_ITEM3D_OPERATIONS(X)
// QOR_NO_OPERATION takes the place of the general creation in the base list. Otherwise the fake
// would declare the same function twice with different return types, which does not compile.
#define VIEW_COLUMN3D_CHAIN(X) QOR_IVIEW_COLUMN_OPERATIONS_WITH(X, QOR_NO_OPERATION) QOR_IVIEW_COLUMN3D_OPERATIONS(X)
#define SCENE2D_CHAIN(X) QOR_ISCENE_OPERATIONS(X) QOR_ISCENE2D_OPERATIONS(X)
// Templates descend from resources and not from tree nodes, so this chain starts anew and lists
// its five levels itself.
#define PROGRAMMABLE_TEMPLATE3D_CHAIN(X) QOR_IRESOURCE_OPERATIONS(X) QOR_ITEMPLATE_OPERATIONS(X) \
    QOR_ITEMPLATE3D_OPERATIONS(X) QOR_IDYNAMIC_TEMPLATE3D_OPERATIONS(X) QOR_IPROGRAMMABLE_TEMPLATE3D_OPERATIONS(X)

// (fake, interface template, chain of operation lists)
#define PROJECT_TEMPLATE_FAKES(X) \
    X(RecordingInstanceElement2D, IInstanceElement2D, INSTANCE_ELEMENT2D_CHAIN) \
    X(RecordingInstanceElement3D, IInstanceElement3D, INSTANCE_ELEMENT3D_CHAIN) \
    X(RecordingMultiAspectElement3D, IMultiAspectElement3D, MULTI_ASPECT_ELEMENT3D_CHAIN) \
    X(RecordingContainerViewElement2D, IContainerViewElement2D, CONTAINER_VIEW_CHAIN) \
    X(RecordingTextElement2D, ITextElement2D, TEXT_ELEMENT_CHAIN) \
    X(RecordingScene2D, IScene2D, SCENE2D_CHAIN) \
    X(RecordingViewItem3D, IViewItem3D, VIEW_ITEM3D_CHAIN) \
    X(RecordingViewColumn3D, IViewColumn3D, VIEW_COLUMN3D_CHAIN) \
    X(RecordingProgrammableTemplate3D, IProgrammableTemplate3D, PROGRAMMABLE_TEMPLATE3D_CHAIN) \
    X(RecordingAnimation, IAnimation, QOR_IANIMATION_OPERATIONS)

// qor::Object supplies the part of qor::IObject, and the virtual base lets both sides share it;
// this is why the chains begin below that interface. A pure virtual operation missing from a chain
// leaves the fake abstract, so it can no longer be created. m_calls is mutable because const
// operations have to be recorded as well.
#define DECLARE_TEMPLATE_FAKE(Fake, Interface, CHAIN) \
    template <typename T> \
    class Fake : public qor::Object, public virtual qor::Interface<T> { \
    public: \
        CHAIN(WRAPPER_TEST_RECORDING_OPERATION) \
        mutable std::vector<std::string> m_calls; \
    };
// One table drives the declarations, so a new template fake needs a row there and a test below,
// but no class of its own.
PROJECT_TEMPLATE_FAKES(DECLARE_TEMPLATE_FAKE)

#define PROJECT_FAKES(X) \
    X(RecordingElement, IElement, ELEMENT_CHAIN) \
    X(RecordingProject, IProject, QOR_IPROJECT_OPERATIONS) \
    X(RecordingGraphicsAttribute, IGraphicsAttribute, QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS) \
    X(RecordingAspectVariable, IAspectVariable, QOR_IASPECT_VARIABLE_OPERATIONS)

#define DECLARE_FAKE(Fake, Interface, CHAIN) \
    class Fake : public qor::Object, public virtual qor::Interface { \
    public: \
        CHAIN(WRAPPER_TEST_RECORDING_OPERATION) \
        mutable std::vector<std::string> m_calls; \
    };
PROJECT_FAKES(DECLARE_FAKE)

} // namespace

namespace {

// Starts the project layer and lets a test exchange the creator behind one interface. A wrapper
// initialised afterwards then holds the fake in place of the real class.
class ProjectWrapperForwarding : public projectTest::StartedProject {
protected:
    // Makes the project table create Fake for the interface I.
    template <class I, class Fake>
    void setProjectCreator()
    {
        // The entry is replaced under the table's write lock. The lock is taken and given back by
        // hand, so nothing that may leave the function early belongs between the two calls.
        m_data->m_project->m_lock.writeLock();
        qor::setCoreCreator<I, Fake>(m_data->m_project);
        m_data->m_project->m_lock.unlock();
    }
};

// Checks every operation of the levels named, through a wrapper bound to a new Fake.
#define CHECK_LEVEL(LevelType, OPERATIONS) \
    { \
        [[maybe_unused]] typedef LevelType Level; \
        OPERATIONS(WRAPPER_TEST_CHECK_OPERATION) \
    }

// Defines a complete test. The creator has to be exchanged before initObjectInterface, because
// that call fetches the object to hold. The cast then proves that the fake was made, and
// getTLIObject that it knows its wrapper as the outer object. The checks rely on the local names
// wrapper and fake and on the typedef Level from CHECK_LEVEL, so these must keep their names. The
// final release ends the wrapper together with the fake it holds.
#define FORWARDING_TEST(TestName, Wrapper, Interface, Fake, CHECKS) \
    TEST_F(ProjectWrapperForwarding, TestName) \
    { \
        setProjectCreator<Interface, Fake>(); \
        Wrapper* wrapper = new Wrapper(); \
        wrapper->initObjectInterface(); \
        Fake* fake = dynamic_cast<Fake*>(wrapper->m_interfaceObject); \
        ASSERT_NE(nullptr, fake); \
        EXPECT_EQ(static_cast<qor::IObject*>(wrapper), fake->getTLIObject()); \
        CHECKS \
        wrapper->release(); \
    }

// The checks for a base level leave out the creation for the same reason as the fakes do. The
// narrowed form belongs to the 3D list and is checked with that level.
#define VIEW_ITEM_WITHOUT_CREATION(X) QOR_IVIEW_ITEM_OPERATIONS_WITH(X, QOR_NO_OPERATION)
#define VIEW_COLUMN_WITHOUT_CREATION(X) QOR_IVIEW_COLUMN_OPERATIONS_WITH(X, QOR_NO_OPERATION)
// Only a shorter name for the list, which keeps the long test line below readable.
#define DYNAMIC_TEMPLATE3D(X) QOR_IDYNAMIC_TEMPLATE3D_OPERATIONS(X)

// Only the levels named in the last argument are checked. The fake here also has the tree node
// operations, but this line tests the element level alone.
FORWARDING_TEST(Element, qor::WElement, qor::IElement, RecordingElement, CHECK_LEVEL(qor::IElement, QOR_IELEMENT_OPERATIONS))
FORWARDING_TEST(Project, qor::WProject, qor::IProject, RecordingProject, CHECK_LEVEL(qor::IProject, QOR_IPROJECT_OPERATIONS))
FORWARDING_TEST(GraphicsAttribute, qor::WGraphicsAttribute, qor::IGraphicsAttribute, RecordingGraphicsAttribute,
                CHECK_LEVEL(qor::IGraphicsAttribute, QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS))
FORWARDING_TEST(AspectVariable, qor::WAspectVariable, qor::IAspectVariable, RecordingAspectVariable,
                CHECK_LEVEL(qor::IAspectVariable, QOR_IASPECT_VARIABLE_OPERATIONS))
// Families whose levels hold records of the elements module (item canvas, polygon hull, mesh faces) are left to
// the tests of that module, where the records are complete.

// The kind, not T, selects the typed setter: a float instance element has the Double setters.
FORWARDING_TEST(InstanceElement2DFloat, qor::WInstanceElement2D<float>, qor::IInstanceElement2D<float>,
                RecordingInstanceElement2D<float>,
                CHECK_LEVEL(qor::IElement, QOR_IELEMENT_OPERATIONS) CHECK_LEVEL(qor::IElement2D<float>,
                                                                                QOR_IELEMENT2D_OPERATIONS)
                    CHECK_LEVEL(qor::IInstanceElement2D<float>, QOR_IINSTANCE_ELEMENT2D_OPERATIONS))
FORWARDING_TEST(InstanceElement3DDouble, qor::WInstanceElement3D<double>, qor::IInstanceElement3D<double>,
                RecordingInstanceElement3D<double>,
                CHECK_LEVEL(qor::IElement3D<double>, QOR_IELEMENT3D_OPERATIONS)
                    CHECK_LEVEL(qor::IInstanceElement3D<double>, QOR_IINSTANCE_ELEMENT3D_OPERATIONS))
FORWARDING_TEST(MultiAspectElement3DFloat, qor::WMultiAspectElement3D<float>, qor::IMultiAspectElement3D<float>,
                RecordingMultiAspectElement3D<float>,
                CHECK_LEVEL(qor::IMultiAspectElement3D<float>, QOR_IMULTI_ASPECT_ELEMENT3D_OPERATIONS))
FORWARDING_TEST(ContainerViewElement2DDouble, qor::WContainerViewElement2D<double>,
                qor::IContainerViewElement2D<double>, RecordingContainerViewElement2D<double>,
                CHECK_LEVEL(qor::IContainerViewElement2D<double>, QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS))
FORWARDING_TEST(TextElement2DFloat, qor::WTextElement2D<float>, qor::ITextElement2D<float>,
                RecordingTextElement2D<float>, CHECK_LEVEL(qor::ITextElement2D<float>, QOR_ITEXT_ELEMENT2D_OPERATIONS))
FORWARDING_TEST(ViewItem3DFloat, qor::WViewItem3D<float>, qor::IViewItem3D<float>, RecordingViewItem3D<float>,
                CHECK_LEVEL(qor::IViewItem, VIEW_ITEM_WITHOUT_CREATION)
                    CHECK_LEVEL(qor::IViewItem3D<float>, QOR_IVIEW_ITEM3D_OPERATIONS))
FORWARDING_TEST(ViewColumn3DDouble, qor::WViewColumn3D<double>, qor::IViewColumn3D<double>,
                RecordingViewColumn3D<double>,
                CHECK_LEVEL(qor::IViewColumn, VIEW_COLUMN_WITHOUT_CREATION)
                    CHECK_LEVEL(qor::IViewColumn3D<double>, QOR_IVIEW_COLUMN3D_OPERATIONS))
FORWARDING_TEST(Scene2DDouble, qor::WScene2D<double>, qor::IScene2D<double>, RecordingScene2D<double>,
                CHECK_LEVEL(qor::IScene, QOR_ISCENE_OPERATIONS) CHECK_LEVEL(qor::IScene2D<double>,
                                                                            QOR_ISCENE2D_OPERATIONS))
FORWARDING_TEST(ProgrammableTemplate3DFloat, qor::WProgrammableTemplate3D<float>,
                qor::IProgrammableTemplate3D<float>, RecordingProgrammableTemplate3D<float>,
                CHECK_LEVEL(qor::ITemplate, QOR_ITEMPLATE_OPERATIONS) CHECK_LEVEL(qor::IDynamicTemplate3D<float>,
                                                                                  DYNAMIC_TEMPLATE3D)
                    CHECK_LEVEL(qor::IProgrammableTemplate3D<float>, QOR_IPROGRAMMABLE_TEMPLATE3D_OPERATIONS))
FORWARDING_TEST(AnimationDouble, qor::WAnimation<double>, qor::IAnimation<double>, RecordingAnimation<double>,
                CHECK_LEVEL(qor::IAnimation<double>, QOR_IANIMATION_OPERATIONS))

// The narrowed creations, as the 2D and 3D forms declare them.
static_assert(std::is_same<decltype(std::declval<qor::WViewColumn3D<double>&>().createInstanceElementToMatchItem()),
                           qor::IInstanceElement3D<double>*>::value,
              "a 3D column makes a 3D instance element");
// Nothing is run for these two checks: decltype looks only at the declared return type, and
// declval stands for a wrapper without making one. They also fix the argument, so a float item has
// to yield a float element.
static_assert(std::is_same<decltype(std::declval<qor::WViewItem2D<float>&>().createInstanceElementToMatchItem()),
                           qor::IInstanceElement2D<float>*>::value,
              "a 2D item makes a 2D instance element");

} // namespace

namespace {

// An element fake whose companion records the lifecycle calls it receives.
class RecordingElementReserved : public qor::ElementReserved {
public:
    // The owner pointer is only checked, never used.
    RecordingElementReserved() : qor::ElementReserved(reinterpret_cast<qor::Element*>(this)) {}

    // Fills in the remaining operations with stubs so that the class can be created. Those
    // overridden by hand below are the ones the test follows.
    QOR_ELEMENT_RESERVED_OPERATIONS(QOR_TEST_STUB_OPERATION)

    void init_This() override { m_calls.push_back("init_This"); }
    void release_This() override { m_calls.push_back("release_This"); }
    // Keeps the pointer as well as the call, so the test can tell whether the wrapper passed
    // itself on or the object it holds.
    void copy_Backwards(const qor::IElement* source) override
    {
        m_calls.push_back("copy_Backwards");
        m_source = source;
    }
    // Returns 0 while the writing counterpart returns 1, so a wrapper that gave back a fixed value
    // would fail one of the two checks.
    bool_t readSerialized_Backwards(qor::IDeserializer*) override
    {
        m_calls.push_back("readSerialized_Backwards");
        return 0;
    }
    // The four flags go into the recorded text in the order of the parameters, so swapped
    // arguments become visible. A property pass with the header flag set reads "(1,0,1,0)".
    bool_t writeSerialized_Backwards(qor::ISerializer*, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag,
                                     bool_t skipNodes) override
    {
        m_calls.push_back("writeSerialized_Backwards(" + std::to_string(propertyPass) + "," +
                          std::to_string(headerPass) + "," + std::to_string(headerFlag) + "," +
                          std::to_string(skipNodes) + ")");
        return 1;
    }
    // Deliberately empty: the companion is a member of ElementWithCompanion and dies with it, so
    // it must not delete itself.
    void release() override {}

    std::vector<std::string> m_calls;
    const qor::IElement* m_source = nullptr;
};

class ElementWithCompanion : public RecordingElement {
public:
    // Replaces the recording version of the base fake by one that returns a real companion. The
    // method is const but hands out a non-const pointer, which is why the member is mutable.
    qor::ElementReserved* getElementReserved() const override { return &m_companion; }
    mutable RecordingElementReserved m_companion;
};

class ProjectWrappers : public ProjectWrapperForwarding {};

} // namespace

TEST_F(ProjectWrappers, LifecycleMembersReachTheCompanionOfTheirLevel)
{
    // Must precede both wrappers, so that each of them gets an element with its own companion.
    setProjectCreator<qor::IElement, ElementWithCompanion>();
    qor::WElement target;
    target.initObjectInterface();
    // Kept in order to compare after the second initialisation. A new object there would lose the
    // first one and all that had been set on it.
    qor::IObject* held = target.m_interfaceObject;
    target.initObjectInterface();  // a second call makes nothing
    EXPECT_EQ(held, target.m_interfaceObject);
    // The source needs an implementation too, because the copy is made from what the wrapper holds
    // and not from the wrapper.
    qor::WElement source;
    source.initObjectInterface();
    RecordingElementReserved& companion = dynamic_cast<ElementWithCompanion*>(held)->m_companion;

    // The calls come in an order that would make no sense for a real element. That does no harm
    // here, since the companion only records them.
    target.init_This();
    target.release_This();
    target.copy_Backwards(&source);
    // The wrapper has unpacked its argument: the companion sees the source's held element, not the
    // address of source.
    EXPECT_EQ(dynamic_cast<qor::IElement*>(source.m_interfaceObject), companion.m_source);
    EXPECT_FALSE(target.readSerialized_Backwards(nullptr));
    // Passed by reference and left alone by the companion, so it is still 1 at the second call and
    // appears as the third number both times.
    bool_t flag = 1;
    EXPECT_TRUE(target.writeSerialized_Backwards(nullptr, 1, 0, flag, 0));
    EXPECT_TRUE(target.writeSerialized_Backwards(nullptr, 0, 1, flag, 1));
    // The whole list is compared, so an extra call fails as well. init_This appears once, from the
    // direct call above, which shows that initObjectInterface does not send one to the companion.
    EXPECT_EQ((std::vector<std::string>{"init_This", "release_This", "copy_Backwards", "readSerialized_Backwards",
                                        "writeSerialized_Backwards(1,0,1,0)", "writeSerialized_Backwards(0,1,1,1)"}),
              companion.m_calls);
}

TEST_F(ProjectWrappers, RealScenesThroughTheirWrappers)
{
    // No creator is exchanged in this test, so the wrapper gets the real scene from the table
    // filled by the project module.
    qor::WScene2D<float> page;
    page.initObjectInterface();
    auto* scene = dynamic_cast<qor::Scene2D<float>*>(page.m_interfaceObject);
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(static_cast<qor::IObject*>(&page), scene->getTLIObject());
    EXPECT_STREQ("Scene2D{float}", page.getClassName().m_data);
    EXPECT_TRUE(QOR_SCENE_2D_CLASS_GUID == page.getClassGUID());
    // The scene has one companion for each level, and the wrapper has to hand out the very objects
    // of the implementation, not ones of its own.
    EXPECT_EQ(scene->getScene2DReserved(), page.getScene2DReserved());
    EXPECT_EQ(scene->getSceneReserved(), page.getSceneReserved());

    // The root is made on this first access and gets its name at the same time. The read-only
    // getter afterwards returns the same object.
    qor::IElement* root = page.getMutableRoot(0);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("root", root->getName().m_data);
    EXPECT_EQ(root, page.getRoot());
    // The order counts: setting the whole matrix after the single element would overwrite the 4.
    page.setWorldViewMatrix(qor::Matrix3x3<float>());
    page.getMutableWorldViewMatrix().v[2] = 4.0f;
    page.setViewport(qor::Rect<float>(1, 1, 2, 2));

    // The copy level copies the scene and 2D levels of the source's implementation.
    qor::WScene2D<float> copy;
    // Without an implementation of its own the target would have nothing to copy into.
    copy.initObjectInterface();
    copy.copy_Backwards(&page);
    // Matrix and viewport come from the 2D level and the root from the scene level, so the three
    // checks together show that both levels were copied.
    EXPECT_EQ(4.0f, copy.getWorldViewMatrix().v[2]);
    EXPECT_TRUE(qor::Rect<float>(1, 1, 2, 2) == copy.getViewport());
    ASSERT_NE(nullptr, copy.getRoot());
    // The root is copied and not shared, so changing one scene's tree leaves the other's alone.
    EXPECT_NE(root, copy.getRoot());

    // A project through its wrapper.
    qor::WProject project;
    project.initObjectInterface();
    // The wrapper keeps the project's rule for lists: null on reading until mutable access makes
    // one.
    EXPECT_EQ(nullptr, project.getSceneLevels());
    EXPECT_NE(nullptr, project.getMutableSceneLevels(0));
    EXPECT_EQ(dynamic_cast<qor::Project*>(project.m_interfaceObject)->getProjectReserved(),
              project.getProjectReserved());
}

TEST_F(ProjectWrappers, AnImplementationWithAnotherOwnerOutlivesItsWrapper)
{
    // Declared outside the block, because it has to remain usable after the wrapper is gone.
    qor::IScene* scene = nullptr;
    {
        qor::WScene wrapper;
        wrapper.initObjectInterface();
        scene = dynamic_cast<qor::IScene*>(wrapper.m_interfaceObject);
        // A second owner beside the wrapper, count 1. When the wrapper is destroyed at the end of
        // the block it gives up its own reference, and the scene lives on with count 0.
        scene->addRef();
        EXPECT_EQ(static_cast<qor::IObject*>(&wrapper), scene->getTLIObject());
    }
    // The survivor no longer points at the freed wrapper.
    EXPECT_EQ(static_cast<qor::IObject*>(scene), scene->getTLIObject());
    EXPECT_EQ(0u, scene->getRefCount());
    // Uses the scene once more after the wrapper's end, since making a root would go wrong if some
    // part of the scene still relied on the wrapper.
    scene->getMutableRoot(0);
    // The test is now the only owner, so this release frees the scene.
    scene->release();
}

TEST_F(ProjectWrappers, FatalPaths)
{
    struct FatalCase {
        const char* m_name;
        // A plain function pointer, so the lambdas cannot capture anything. They make their own
        // objects and fetch the registry through qor_getApplicationData().
        void (*m_run)();
        // A regular expression, hence the escaped brackets and stars. It joins the function's
        // signature, with the type filled in, to the failed condition.
        const char* m_pattern;
    };
    const FatalCase cases[] = {
        {"element creation",
         [] {
             // 39 is the creation slot of IElement2D<float>. With the entry empty the creator
             // returns null, which a direct caller may handle but a wrapper treats as fatal, since
             // it cannot work without its object.
             qor_getApplicationData()->m_project->m_entries[39] = nullptr;
             qor::WElement2D<float> wrapper;
             wrapper.initObjectInterface();
         },
         "void qor::WElement2D<T>::initObjectInterface\\(\\) \\[with T = float\\].*assert\\(interfaceElement2D != "
         "NULL\\)"},
        {"scene copy",
         [] {
             // The wrapper is initialised properly first, so that the null source is the only
             // condition that can fail.
             qor::WScene2D<double> wrapper;
             wrapper.initObjectInterface();
             wrapper.copy_Backwards(nullptr);
         },
         "void qor::WScene2D<T>::copy_Backwards\\(const qor::WScene2D<T>\\*\\) \\[with T = double\\].*assert\\(p_src "
         "!= NULL\\)"},
        {"scene companion", [] { qor::SceneReserved companion(nullptr); },
         "qor::SceneReserved::SceneReserved\\(qor::Scene\\*\\).*assert\\(m_object != NULL\\)"},
        {"project companion", [] { qor::BackwardsReserved<qor::Project, qor::IProject, qor::ProjectReserved> c(nullptr); },
         "qor::ProjectReserved::ProjectReserved\\(qor::Project\\*\\).*assert\\(m_object != NULL\\)"},
        {"project copy",
         [] {
             // Here the project is used without a wrapper, which shows that the implementation
             // checks its source itself and does not leave that to the wrapper.
             qor::Project project;
             project.copy_Backwards(nullptr);
         },
         "void qor::Project::copy_Backwards\\(const qor::Project\\*\\).*assert\\(p_src != NULL\\)"},
        {"3D scene copy",
         [] {
             qor::Scene3D<float> scene;
             scene.copy_Backwards(nullptr);
         },
         "void qor::Scene3D<T>::copy_Backwards\\(const qor::Scene3D<T>\\*\\) \\[with T = float\\].*assert\\(p_src != "
         "NULL\\)"},
    };
    // The trace names the case, as the cases all fail at the same line below.
    for (const FatalCase& fatal : cases) {
        SCOPED_TRACE(fatal.m_name);
        WRAPPER_EXPECT_FATAL(fatal.m_run(), fatal.m_pattern);
    }
}

namespace {

// A collision attribute of the physics module, registered under its interface's name.
class NamedCollisionAttribute : public qor::Object, public virtual qor::ICollisionAttribute {
public:
    // Physics attribute first, then collision attribute: the fake records the operations of both
    // levels, and the test below checks them separately.
    QOR_IPHYSICS_ATTRIBUTE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    QOR_ICOLLISION_ATTRIBUTE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    const qor::String& getClassName() const override
    {
        // The name given to the registry is that of the interface and not of this class, because a
        // wrapper knows only the interface and looks for the object under "CollisionAttribute".
        return qor_getNameAssociatedToType<qor::ICollisionAttribute>(nullptr);
    }
    mutable std::vector<std::string> m_calls;
};

} // namespace

TEST_F(ProjectWrappers, PhysicsWrappersCreateByRegisteredName)
{
    // Has to come before initObjectInterface. The physics interfaces have no slot in the project
    // table, so the wrapper depends on a class being registered under the right name.
    qor_addObjectAllocator<NamedCollisionAttribute>();
    qor::WCollisionAttribute* wrapper = new qor::WCollisionAttribute();
    wrapper->initObjectInterface();
    NamedCollisionAttribute* fake = dynamic_cast<NamedCollisionAttribute*>(wrapper->m_interfaceObject);
    ASSERT_NE(nullptr, fake);
    {
        // The check macro refers to the interface under test as Level. The two blocks give the
        // name a scope each, so it can stand for a different interface in the second one.
        [[maybe_unused]] typedef qor::IPhysicsAttribute Level;
        QOR_IPHYSICS_ATTRIBUTE_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
    }
    {
        [[maybe_unused]] typedef qor::ICollisionAttribute Level;
        QOR_ICOLLISION_ATTRIBUTE_OPERATIONS(WRAPPER_TEST_CHECK_OPERATION)
    }
    // Gives up the only reference to the wrapper, and with it the fake, so the recorded calls must
    // have been checked by now.
    wrapper->release();

    // No engine registered: the wrapper's creation is a broken invariant.
    WRAPPER_EXPECT_FATAL(
        {
            qor::WPhysicsEngine2D engine;
            engine.initObjectInterface();
        },
        "void qor::WPhysicsEngine2D::initObjectInterface\\(\\).*assert\\(interfacePhysicsEngine2D != NULL\\)");
}
