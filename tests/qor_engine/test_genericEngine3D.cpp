/*
 * Runs whole frames of the generic 3D engine on small hand-built scenes and checks the temporary
 * matrices, unfolded instances and log lines they leave behind. The fixture builds scene,
 * resources handler and engine. A test then adds elements under the root, sets the global clock if
 * animation matters, and calls frame(), which pairs beginIteration with endIteration. Matrices are
 * compared as text through translationText, and log output through logOf, with the engine's
 * function signature as part of the expected string. Objects are reference counted, so a local
 * reference is released once a container or owner holds the object.
 */
#include "../qor_project/animation_test_support.h"
#include "engine_test_support.h"
#include "qor_element3D.h"
#include "qor_genericEngine3D.h"

#include <string>

namespace genericEngine3DTests {

namespace {

using engineTest::addElement;
using engineTest::logOf;

typedef qor::Element3D<float> Element;
typedef qor::Animation<float> Animation;
typedef qor::AnimationNode<float> Node;

const char* const BEGIN = "virtual bool_t qor::GenericEngine3D::beginIteration(): ";
const char* const END = "virtual void qor::GenericEngine3D::endIteration(): ";

// Nanoseconds, while animation times are in milliseconds: 2500000000 here plays as 2500 ms. It is
// a global because m_clock takes a plain function pointer, and SetUp does not reset it, so a test
// that depends on time must set it before frame().
long g_clock = 0;
long fixedClock() { return g_clock; }

// A 3D scene with a resources handler holding a "Templates" category and a generic 3D engine on a
// fixed clock.
class Engine3DTest : public engineTest::StartedEngine {
protected:
    void SetUp() override
    {
        StartedEngine::SetUp();
        m_scene = new qor::Scene3D<float>();
        m_root = m_scene->getMutableRoot(0);
        m_handler = new qor::ResourcesHandler();
        qor::ResourcesPack* pack = new qor::ResourcesPack();
        m_templates = new qor::ResourcesCategory();
        m_templates->setName(qor::String("Templates"));
        pack->insertCategory(m_templates);
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        // The handler's list keeps the pack from here on. m_templates, in contrast, keeps the
        // fixture's own reference until TearDown, so tests can push resources into it at any time.
        pack->release();
        m_engine = new qor::GenericEngine3D();
        m_engine->m_clock = &fixedClock;
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
    }
    void TearDown() override
    {
        m_engine->release();
        m_templates->release();
        m_handler->release();
        m_scene->release();
        StartedEngine::TearDown();
    }

    // endIteration runs even when beginIteration fails, and the result is that of beginIteration
    // alone.
    bool_t frame()
    {
        const bool_t begun = m_engine->beginIteration();
        m_engine->endIteration();
        return begun;
    }

    // An animated element and the element its one node moves, with the node's position keys
    // (time, x) and the actions' durations; the node belongs to the last action.
    Node* animate(double duration, std::initializer_list<double> actions, Element*& target)
    {
        Element* animated = addElement<Element>(m_root, "animated");
        target = addElement<Element>(m_root, "target");
        Animation* animation = new Animation();
        animation->setDuration(duration);
        qor::AnimationAction<float>* action = nullptr;
        int index = 0;
        for (double actionDuration : actions) {
            const std::string name = "action" + std::to_string(index++);
            action = animationTest::addAction(animation, name.c_str(), actionDuration);
        }
        animated->setAnimation(animation);
        animation->release();
        Node* node = animationTest::addNode(action, "node");
        node->getMutableNodeReference().refObject(target, target->getGUID());
        return node;
    }

    static void addPositionKey(Node* node, double time, float x)
    {
        qor::AnimationPositionKey<float> key;
        key.m_time = time;
        key.m_value = qor::Vector3<float>(x, 0, 0);
        node->getMutablePositionKeys().pushBack(key);
    }

    qor::Scene3D<float>* m_scene = nullptr;
    // Borrowed from the scene (fetched with 0, so no reference is added), which is why TearDown
    // does not release it.
    qor::IElement* m_root = nullptr;
    qor::ResourcesHandler* m_handler = nullptr;
    qor::ResourcesCategory* m_templates = nullptr;
    qor::GenericEngine3D* m_engine = nullptr;
};

// Multiplying the origin (0, 0, 0, 1) by the matrix leaves just its translation. %g drops trailing
// zeros, so expected values read "(5, 0, 0)".
std::string translationText(const qor::Matrix4x4<float>& matrix)
{
    const qor::Vector4<float> origin = matrix * qor::Vector4<float>(0, 0, 0, 1);
    char text[64];
    std::snprintf(text, sizeof(text), "(%g, %g, %g)", static_cast<double>(origin.x), static_cast<double>(origin.y),
                  static_cast<double>(origin.z));
    return text;
}

} // namespace

TEST(AnimationTime, WrapsIntoTheDuration)
{
    // Negative times count back from the end: -2500 in 1000 is three durations short of 500. A
    // time equal to the duration wraps to 0. With a zero duration there is nothing to wrap into,
    // and the result is 0 for the positive time and -1 for the negative one.
    const struct {
        double m_t, m_duration, m_expected;
    } cases[] = {
        {2500, 1000, 500}, {500, 1000, 500}, {1000, 1000, 0}, {2500, 0, 0}, {-1, 1000, 999}, {-2500, 1000, 500},
        {-5, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_expected, qor::wrapAnimationTime(c.m_t, c.m_duration)) << c.m_t << " in " << c.m_duration;
}

TEST_F(Engine3DTest, RunningActionMovesItsNodesTargets)
{
    struct Case {
        const char* m_name;
        long m_clock;
        double m_duration;
        std::initializer_list<double> m_actions;
        const char* m_position;
    };
    // With keys x=0 at 0 ms and x=10 at 1000 ms: 2500 ms wraps to 500, giving 5. At 500 ms the
    // first action (300) is over, so the second is 200 ms in, giving 2. At 900 ms both actions
    // (300 + 500 = 800) have passed, so nothing plays.
    const Case cases[] = {
        {"key halfway after wrapping", 2500000000L, 1000, {1000}, "(5, 0, 0)"},
        {"second action at 200 ms", 500000000L, 1000, {300, 700}, "(2, 0, 0)"},
        {"zero duration plays at 0", 2500000000L, 0, {50}, "(0, 0, 0)"},
        {"every action passed", 900000000L, 1000, {300, 500}, "(7, 7, 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Drops the elements of the previous case, so that only this case's animation runs in the
        // frame.
        m_root->clearNodes();
        Element* target = nullptr;
        Node* node = animate(c.m_duration, c.m_actions, target);
        addPositionKey(node, 0, 0);
        addPositionKey(node, 1000, 10);
        // A start position that no key produces, so an untouched target (7, 7, 7) can be told from
        // one moved to the first key at 0.
        target->getMutableTransform().position = qor::Vector3<float>(7, 7, 7);
        g_clock = c.m_clock;
        ASSERT_TRUE(frame());
        EXPECT_EQ(c.m_position, translationText(target->getElement3DReserved()->getTempMatrix()));
    }
    m_root->clearNodes();
}

// One key is enough for rotation but not for position or scale: the 42 and the 3 are ignored,
// while the lone rotation key replaces the angles 10, 20, 30.
TEST_F(Engine3DTest, SingleKeysOnlyTurn)
{
    Element* target = nullptr;
    Node* node = animate(1000, {1000}, target);
    addPositionKey(node, 0, 42);
    qor::AnimationRotationKey<float> rotation;
    // The identity quaternion, with w last, so the angles must come out near 0.
    rotation.m_value = qor::Vector4<float>(0, 0, 0, 1);
    node->getMutableRotationKeys().pushBack(rotation);
    qor::AnimationScaleKey<float> scale;
    scale.m_value = qor::Vector3<float>(3, 3, 3);
    node->getMutableScaleKeys().pushBack(scale);
    // Held by reference across the frame, since the engine writes the animated rotation into the
    // element's own transform and not just into its temporary matrix.
    qor::Transform3D<float>& transform = target->getMutableTransform();
    transform.position = qor::Vector3<float>(1, 2, 3);
    transform.rotation = qor::Vector3<float>(10, 20, 30);
    g_clock = 100000000L;
    ASSERT_TRUE(frame());
    EXPECT_EQ("(1, 2, 3)", translationText(target->getElement3DReserved()->getTempMatrix()));
    EXPECT_NEAR(0.0f, transform.rotation.x, 1e-4);
    EXPECT_NEAR(0.0f, transform.rotation.z, 1e-4);
    EXPECT_EQ(1.0f, transform.scale.x);
}

TEST_F(Engine3DTest, MatrixCombinesWithTheParentUnlessDetached)
{
    Element* parent = addElement<Element>(m_root, "parent");
    parent->getMutableTransform().position = qor::Vector3<float>(100, 0, 0);
    Element* attached = addElement<Element>(parent, "attached");
    attached->setParentTransform(1);
    attached->getMutableTransform().position = qor::Vector3<float>(1, 2, 3);
    Element* detached = addElement<Element>(parent, "detached");
    detached->setParentTransform(0);
    detached->getMutableTransform().position = qor::Vector3<float>(1, 2, 3);
    // Combines with the detached element's matrix, which has no share of the outer parent's 100:
    // (1, 2, 3) + (0, 0, 1) = (1, 2, 4).
    Element* grandchild = addElement<Element>(detached, "grandchild");
    grandchild->setParentTransform(1);
    grandchild->getMutableTransform().position = qor::Vector3<float>(0, 0, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ("(101, 2, 3)", translationText(attached->getElement3DReserved()->getTempMatrix()));
    EXPECT_EQ("(1, 2, 3)", translationText(detached->getElement3DReserved()->getTempMatrix()));
    EXPECT_EQ("(1, 2, 4)", translationText(grandchild->getElement3DReserved()->getTempMatrix()));
    EXPECT_TRUE(attached->getElementReserved()->isTempVisible());
}

TEST_F(Engine3DTest, InstancesUnfoldTheirTemplates)
{
    qor::Template3D<float>* made = new qor::Template3D<float>();
    Element* content = new Element();
    content->setName(qor::String("content"));
    made->setContent(content);
    content->release();
    m_templates->pushBackResource(made);
    made->release();
    qor::InstanceElement3D<float>* instance = addElement<qor::InstanceElement3D<float> >(m_root, "instance");
    // Only the GUID is set, so the engine has to find the template itself in the handler's
    // "Templates" category during the frame.
    instance->getMutableReference().setGUID(made->getGUID());
    ASSERT_TRUE(frame());
    ASSERT_NE(nullptr, instance->getUnfoldedAspect());
    EXPECT_STREQ("content", instance->getUnfoldedAspect()->getName().m_data);

    made->setContent(nullptr);
    // Marks the template as changed, so that the next frame looks at its content again, finds none
    // and clears the unfolded aspect made by the first frame.
    made->setDirty(1);
    EXPECT_EQ(std::string("void qor::GenericEngine3D::updateInstanceElementReference(qor::IElement3D<T>*, "
                          "qor::IElement3D<T>*) [with T = float]: Template with guid: ") +
                  qor_getGUIDString(made->getGUID()).m_data +
                  " found in resources doesn't have valid content. Cleanup object reference to null.\n",
              logOf([&] { ASSERT_TRUE(frame()); }));
    EXPECT_EQ(nullptr, instance->getUnfoldedAspect());
}

TEST_F(Engine3DTest, EndIterationReclaimsTemplatesWithoutAScene)
{
    qor::DynamicResource* dynamic = new qor::DynamicResource();
    qor::Template3D<float>* unpacked = new qor::Template3D<float>();
    dynamic->setUnpackedResource(unpacked);
    // Leaves the dynamic resource as the holder of the unpacked template, so the engine can
    // reclaim it by clearing that one link.
    unpacked->release();
    m_templates->pushBackResource(dynamic);
    dynamic->release();
    m_engine->setCurrentScene(nullptr);
    // Starts as true, so the false checked below must come from beginIteration.
    bool_t begun = 1;
    EXPECT_EQ(std::string(BEGIN) + "Scene is NULL. Cannot do anything.\n",
              logOf([&] {
                  begun = m_engine->beginIteration();
                  m_engine->endIteration();
              }));
    EXPECT_FALSE(begun);
    EXPECT_EQ(nullptr, dynamic->getUnpackedResource(0));

    // The fixture still holds its own reference to the handler, so TearDown can release it as
    // usual.
    m_engine->setResourcesHandler(nullptr);
    EXPECT_EQ(std::string(END) + "Generic engine doesn't have a resources handler. Cannot do anything.\n",
              logOf([&] { m_engine->endIteration(); }));
}

// The walk goes root, outer, loop and then, through the shortcut, to outer again, which would
// never end. Each of the two passes skips the repeated target and warns once, instance references
// before transforms, and the frame still succeeds.
TEST_F(Engine3DTest, ShortcutBackToAnAncestorEndsWithAWarning)
{
    m_root->setShortcutArrivalKeyword(qor::String("scene"));
    Element* outer = addElement<Element>(m_root, "outer");
    Element* loop = addElement<Element>(outer, "loop");
    loop->setShortcutDeparture(qor::String("scene"), qor::String("outer"), 0);
    ASSERT_EQ(static_cast<qor::IElement*>(outer), loop->findByShortcut());
    const char* const skipped = ": Shortcut target outer of element loop is already on the walk. Skip it.\n";
    EXPECT_EQ(std::string("void qor::GenericEngine3D::updateInstanceElementReference(qor::IElement3D<T>*, "
                          "qor::IElement3D<T>*) [with T = float]") +
                  skipped +
                  "void qor::GenericEngine3D::updateElementTransform(qor::IElement3D<T>*, qor::IElement3D<T>*) "
                  "[with T = float]" +
                  skipped,
              logOf([&] { ASSERT_TRUE(frame()); }));
    // The shortcut's cached target would keep the pair alive: renaming the target drops it.
    outer->setName(qor::String("renamed"));
    EXPECT_EQ(nullptr, loop->findByShortcut());
}

} // namespace genericEngine3DTests
