/*
 * Drives the 2D engine's hit test, which takes a point and returns a counted event for the element
 * region under it, or null. The scene tests give elements ready layout results, then append
 * entries to the scene's unfolded list by hand in drawing order. The engine searches that list, so
 * an element that is only in the tree is not found, while the tree still decides which ancestor an
 * event addresses. hitOf turns an event into text and releases it. The other tests cover reference
 * counts, refused calls, the point-in-rect function beneath the hit test and lists so broken that
 * the call is fatal.
 */
#include "physics_test_support.h"
#include "../qor_core/wrapper_test_support.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using physicsTest::addElement;
using physicsTest::HitRegion;
using physicsTest::HitTestScene;
using physicsTest::hitOf;
using physicsTest::translation;
using qor::UnfoldedSceneElementTypeEnum;

// Starts the physics module for each test. PointInTransformedRect does without this fixture, as it
// calls a free function on plain values.
class PhysicsEngines : public physicsTest::StartedPhysics {};

typedef qor::IRectElement2D<float> Rect2D;

// Leaves the other fields at their defaults: colliding, enabled, not in editor mode, event parent
// 1 and a matrix that moves nothing. A null eventString makes setRegion attach no collision
// attribute at all, which is not the same as an empty string.
HitRegion<float> region(float x, float y, float width, float height, const char* eventString)
{
    HitRegion<float> result;
    result.m_unfoldedRect = qor::Rect<float>(x, y, width, height);
    result.m_eventString = eventString;
    return result;
}

// Logged messages begin with the signature of the method that logs, so the expected texts are this
// prefix plus the message.
const char* const FLOAT_SIGNATURE =
    "qor::CollisionEvent* qor::PhysicsEngine2D::collisionBetweenOnePointAndSceneFloat(const qor::Vector2<float>&): ";
const char* const DOUBLE_SIGNATURE =
    "qor::CollisionEvent* qor::PhysicsEngine2D::collisionBetweenOnePointAndSceneDouble(const qor::Vector2<double>&): ";

} // namespace

TEST_F(PhysicsEngines, IdentityAndCountedReferences)
{
    qor::PhysicsEngine2D* engine = new qor::PhysicsEngine2D();
    EXPECT_STREQ("PhysicsEngine2D", engine->getClassName().m_data);
    EXPECT_EQ(100u, engine->getClassVersion());
    EXPECT_EQ(QOR_PHYSICS_ENGINE_2D_CLASS_GUID, engine->getClassGUID());
    EXPECT_TRUE(engine->findClassGUID(QOR_PHYSICS_ENGINE_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IObject*>(engine), engine->findInterfaceObjectByClassGUID(QOR_PHYSICS_ENGINE_2D_CLASS_GUID));
    EXPECT_EQ(engine, engine->getPhysicsEngine2DReserved()->m_object);

    qor::IScene2D<float>* scene = qor_createObject<qor::IScene2D<float> >();
    physicsTest::FakeResourcesHandler* handler = new physicsTest::FakeResourcesHandler();
    // Asking for a reference while no scene is set gives null.
    EXPECT_EQ(nullptr, engine->getCurrentScene(1));
    engine->setCurrentScene(scene);
    // Setting the same object again must not add a second reference: the counts checked below stay
    // at 1, the engine's own.
    engine->setCurrentScene(scene);
    EXPECT_TRUE(engine->setResourcesHandler(handler));
    EXPECT_TRUE(engine->setResourcesHandler(handler));
    EXPECT_EQ(1u, scene->getRefCount());
    EXPECT_EQ(1u, handler->getRefCount());
    EXPECT_EQ(scene, engine->getCurrentScene(0));
    EXPECT_EQ(1u, scene->getRefCount());
    // The argument 1 asks for a reference on the caller's behalf, so the count goes from 1 to 2
    // and the release below takes it back. With 0, as above, the pointer is only borrowed and the
    // count stays.
    EXPECT_EQ(scene, engine->getCurrentScene(1));
    EXPECT_EQ(2u, scene->getRefCount());
    scene->release();
    // The engine gives both back when it goes.
    engine->release();
    // getRefCount counts the references beyond the creator's own, so 0 means that the object is
    // still alive and that this test has one release left to make.
    EXPECT_EQ(0u, scene->getRefCount());
    EXPECT_EQ(0u, handler->getRefCount());
    scene->release();
    handler->release();
}

TEST_F(PhysicsEngines, RefusedCallsLogAndGiveNothing)
{
    qor::PhysicsEngine2D* engine = new qor::PhysicsEngine2D();
    qor::IScene* floatScene = qor_createObject<qor::IScene2D<float> >();
    qor::IScene* doubleScene = qor_createObject<qor::IScene2D<double> >();
    physicsTest::FakeResourcesHandler* handler = new physicsTest::FakeResourcesHandler();
    const qor::Vector2<float> floatPoint(1, 1);
    const qor::Vector2<double> doublePoint(1, 1);
    // The lambdas check the null result themselves, while logOf around them returns what was
    // logged.
    auto floatCall = [&] { EXPECT_EQ(nullptr, engine->collisionBetweenOnePointAndSceneFloat(floatPoint)); };
    auto doubleCall = [&] { EXPECT_EQ(nullptr, engine->collisionBetweenOnePointAndSceneDouble(doublePoint)); };

    // Handler and scene are both missing here, and only the handler is reported: it is checked
    // first.
    EXPECT_EQ(std::string(FLOAT_SIGNATURE) + "Physics engine doesn't have a resources handler. Cannot do anything.\n",
              objectTest::logOf(floatCall));
    EXPECT_EQ(std::string(DOUBLE_SIGNATURE) + "Physics engine doesn't have a resources handler. Cannot do anything.\n",
              objectTest::logOf(doubleCall));
    engine->setResourcesHandler(handler);
    // With the handler set, the missing scene is reported. The two methods word this differently,
    // so the texts cannot be shared.
    EXPECT_EQ(std::string(FLOAT_SIGNATURE) + "Current scene is NULL. Cannot do anything.\n", objectTest::logOf(floatCall));
    EXPECT_EQ(std::string(DOUBLE_SIGNATURE) + "Scene is NULL. Cannot do anything.\n", objectTest::logOf(doubleCall));

    // A scene of the other scalar type (and an empty one of the right type, quietly).
    char address[32];
    engine->setCurrentScene(doubleScene);
    // The message holds the scene's address in lower-case hexadecimal, so the expected text is
    // built at run time. The address is that of the IScene pointer; a pointer to another base of
    // the same object could differ. The buffer has ample room for the 16 digits of a 64-bit
    // address and the closing zero.
    std::snprintf(address, sizeof(address), "%" PRIxPTR, reinterpret_cast<uintptr_t>(doubleScene));
    EXPECT_EQ(std::string(FLOAT_SIGNATURE) + "Current scene:0x" + address +
                  " class variable type:0xA is not compatible with point float type\n",
              objectTest::logOf(floatCall));
    // The double method accepts this scene and finds its unfolded list empty, which is an ordinary
    // miss and not worth a message.
    EXPECT_EQ("", objectTest::logOf(doubleCall));
    // Now the roles swap: the float method accepts the scene and the double one refuses it.
    engine->setCurrentScene(floatScene);
    std::snprintf(address, sizeof(address), "%" PRIxPTR, reinterpret_cast<uintptr_t>(floatScene));
    EXPECT_EQ(std::string(DOUBLE_SIGNATURE) + "Current scene:0x" + address +
                  " class variable type:0x9 is not compatible with point double type\n",
              objectTest::logOf(doubleCall));
    EXPECT_EQ("", objectTest::logOf(floatCall));

    engine->release();
    handler->release();
    floatScene->release();
    doubleScene->release();
}

TEST(PointInTransformedRect, InclusiveEdgesTransformsAndDegenerateInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Column by column: a quarter turn about (100, 100), a scale by (2, 3) moved to (10, 10), and a
    // collapsed element of zero width at (5, 5).
    const qor::Matrix3x3<float> rotated(0, 1, 0, -1, 0, 0, 100, 100, 1);
    const qor::Matrix3x3<float> scaled(2, 0, 0, 0, 3, 0, 10, 10, 1);
    const qor::Matrix3x3<float> collapsed(0, 0, 0, 0, 1, 0, 5, 5, 1);
    qor::Matrix3x3<float> collapsedTransposed = collapsed;
    // transpose works in place, so it is applied to a copy and collapsed stays as it is for the
    // table.
    collapsedTransposed.transpose();
    // The rect is 10 by 10 from the local origin and its far edges count as inside. Moved by (100,
    // 50) it ends at (110, 60); scaled and moved it ends at (2 x 10 + 10, 3 x 10 + 10) = (30, 40).
    // The quarter turn takes local (x, y) to (100 - y, 100 + x), so the point (95, 105) is local
    // (5, 5) and hits, while (105, 105) is local (5, -5) and misses.
    const struct {
        const char* m_what;
        qor::Matrix3x3<float> m_matrix;
        float m_x, m_y;
        bool_t m_hit;
    } cases[] = {
        {"top left corner", translation<float>(100, 50), 100, 50, 1},
        {"bottom right corner", translation<float>(100, 50), 110, 60, 1},
        {"just right of the edge", translation<float>(100, 50), 110.01f, 55, 0},
        {"just above", translation<float>(100, 50), 105, 49.99f, 0},
        {"scaled far corner", scaled, 30, 40, 1},
        {"beyond the scaled height", scaled, 15, 40.1f, 0},
        // Rotated a quarter turn about its origin: local x runs down, local y runs left.
        {"rotated inside", rotated, 95, 105, 1},
        {"rotated where the unrotated rect lies", rotated, 105, 105, 0},
        {"collapsed", collapsed, 0, 0, 0},
        {"collapsed on its own line", collapsed, 5, 10, 0},
        {"NaN point", translation<float>(0, 0), nan, 5, 0},
    };
    const qor::Rect<float> rect(0, 0, 10, 10);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_what);
        EXPECT_EQ(test.m_hit, qor::collision(qor::Vector2<float>(test.m_x, test.m_y), rect, test.m_matrix));
    }
    // What the collapsed case would give through the transpose that a singular inverse leaves.
    qor::Matrix3x3<float> transposeOfSingular = collapsed;
    // The zero column makes the determinant 0, so there is no inverse; the next check shows that
    // inverse leaves the transpose behind instead of reporting this.
    transposeOfSingular.inverse();
    EXPECT_EQ(collapsedTransposed, transposeOfSingular);
    // The point (0, 0) maps to (0, 0, 1), which is local (0, 0) after the division by z and so
    // inside the rect. A hit test that used this matrix unchecked would report a hit where the
    // table expects a miss.
    const qor::Vector3<float> mapped = transposeOfSingular * qor::Vector3<float>(0, 0, 1);
    EXPECT_TRUE(mapped.x / mapped.z >= 0 && mapped.x / mapped.z <= 10 && mapped.y / mapped.z >= 0);
    // The double twin.
    EXPECT_TRUE(qor::collision(qor::Vector2<double>(10, 10), qor::Rect<double>(0, 0, 10, 10), qor::Matrix3x3<double>()));
}

TEST_F(PhysicsEngines, TheEntryDrawnLastWinsAndNonCollidingEntriesAreSkipped)
{
    HitTestScene<float> scene;
    qor::IElement* panel = addElement<Rect2D>(scene.m_root, "panel", region(0, 0, 100, 100, "PanelMove"));
    qor::IElement* button = addElement<Rect2D>(panel, "button", region(10, 10, 20, 20, "ButtonPress"));
    // It covers the whole panel and has an event string, so the cleared collision flag is the only
    // thing that can keep it from being hit.
    HitRegion<float> flagClear = region(0, 0, 100, 100, "Covered");
    flagClear.m_collision = 0;
    qor::IElement* noCollision = addElement<Rect2D>(panel, "noCollision", flagClear);
    qor::IElement* noAttribute = addElement<Rect2D>(panel, "noAttribute", region(0, 0, 100, 100, nullptr));
    // It gets a physics attribute that is not a collision attribute, set by hand because setRegion
    // attaches only collision attributes.
    qor::IElement* foreign = addElement<Rect2D>(panel, "foreign", region(0, 0, 100, 100, nullptr));
    qor::IPhysicsAttribute* plain = qor_createObject<qor::IPhysicsAttribute>();
    foreign->setPhysicsAttribute(0, plain);
    plain->release();
    qor::IElement* plainElement = addElement<qor::IElement2D<float> >(panel, "plain", region(0, 0, 100, 100, nullptr));

    // An empty list gives nothing, quietly.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_EQ("", hitOf(scene, 5.0f, 5.0f)); }));
    // This entry names no parent, yet the cases below expect root as the panel's addressed
    // element: that answer comes from the tree, not from the entry.
    scene.iterate(panel);
    scene.iterate(button, panel);
    // These four come last in the list and each covers the whole panel, so if one of them were not
    // skipped it would take the point from button and panel.
    for (qor::IElement* over : {noCollision, noAttribute, foreign, plainElement}) scene.iterate(over, panel);
    // The button spans 10 to 30 both ways with its edges included: (30, 30) is still the button,
    // and (31, 30) falls through to the panel.
    const struct {
        float m_x, m_y;
        const char* m_hit;
    } cases[] = {
        {15, 15, "button:ButtonPress:0:panel"},
        {30, 30, "button:ButtonPress:0:panel"},
        {31, 30, "panel:PanelMove:0:root"},
        {100, 100, "panel:PanelMove:0:root"},
        {100.5f, 50, ""},
    };
    for (const auto& test : cases) EXPECT_EQ(test.m_hit, hitOf(scene, test.m_x, test.m_y)) << test.m_x << "," << test.m_y;

    // The event holds its two elements.
    const unsigned int before = button->getRefCount();
    qor::CollisionEvent* event = scene.hit(15, 15);
    ASSERT_NE(nullptr, event);
    EXPECT_EQ(before + 1, button->getRefCount());
    EXPECT_FALSE(event->isDeletePending());
    event->release();
    EXPECT_EQ(before, button->getRefCount());
}

TEST_F(PhysicsEngines, ClipRegionsOfCollidingElementsLimitTheWalk)
{
    HitTestScene<float> scene;
    qor::IElement* below = addElement<Rect2D>(scene.m_root, "below", region(0, 0, 200, 200, "Below"));
    // clip and inner have no event string, so they are never the answer; they matter only as clip
    // regions, 50 by 50 and 20 by 100.
    qor::IElement* clip = addElement<Rect2D>(scene.m_root, "clip", region(0, 0, 50, 50, nullptr));
    qor::IElement* content = addElement<Rect2D>(clip, "content", region(0, 0, 100, 100, "Content"));
    qor::IElement* inner = addElement<Rect2D>(content, "inner", region(0, 0, 20, 100, nullptr));
    qor::IElement* nested = addElement<Rect2D>(inner, "nested", region(0, 0, 100, 100, "Nested"));
    // below, then clip's region holding content and inner's region holding nested.
    scene.iterate(below);
    // COLOR opens an element's clip region and RESTORE with the same element closes it. The pairs
    // nest, so nested is bound by both inner and clip.
    scene.entry(UnfoldedSceneElementTypeEnum::COLOR, clip);
    scene.iterate(content, clip);
    scene.entry(UnfoldedSceneElementTypeEnum::COLOR, inner, content);
    scene.iterate(nested, inner);
    scene.entry(UnfoldedSceneElementTypeEnum::RESTORE, inner, content);
    scene.entry(UnfoldedSceneElementTypeEnum::RESTORE, clip);

    // At (30, 10) the point is inside clip but right of inner's 20, so nested is out and content
    // answers, although nested's own rect covers the point. At (10, 60) it is inside inner but
    // below clip's 50, so the outer region rules out everything within it and below answers.
    const struct {
        float m_x, m_y;
        const char* m_withClipping;
        const char* m_withoutClipping;
    } cases[] = {
        {10, 10, "nested:Nested:0:inner", "nested:Nested:0:inner"},
        {30, 10, "content:Content:0:clip", "nested:Nested:0:inner"},
        {75, 10, "below:Below:0:root", "nested:Nested:0:inner"},
        {10, 60, "below:Below:0:root", "nested:Nested:0:inner"},
        {150, 150, "below:Below:0:root", "below:Below:0:root"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.m_withClipping, hitOf(scene, test.m_x, test.m_y)) << test.m_x << "," << test.m_y;
    // Clip regions of elements whose collision flag is clear do not limit the walk.
    clip->getElementReserved()->setTempCollision(0);
    // The list is unchanged; with both flags clear, nested counts over its full 100 by 100 and
    // wins wherever its rect covers the point.
    inner->getElementReserved()->setTempCollision(0);
    for (const auto& test : cases)
        EXPECT_EQ(test.m_withoutClipping, hitOf(scene, test.m_x, test.m_y)) << test.m_x << "," << test.m_y;
}

TEST_F(PhysicsEngines, ADisabledElementSwallowsThePointOutsideEditorMode)
{
    HitTestScene<float> scene;
    qor::IElement* below = addElement<Rect2D>(scene.m_root, "below", region(0, 0, 100, 100, "Below"));
    HitRegion<float> disabledRegion = region(0, 0, 50, 50, "Disabled");
    // Only the enabled flag is cleared; the collision flag stays set, so the element still takes
    // part in the hit test.
    disabledRegion.m_enabled = 0;
    qor::IElement* disabled = addElement<Rect2D>(scene.m_root, "disabled", disabledRegion);
    scene.iterate(below);
    scene.iterate(disabled);
    const unsigned int before = disabled->getRefCount();
    // below covers (10, 10) too, but the disabled element on top ends the search with no event
    // instead of letting the point through.
    EXPECT_EQ("", hitOf(scene, 10.0f, 10.0f));
    // A search that ends this way must leave no reference behind on the element that stopped it.
    EXPECT_EQ(before, disabled->getRefCount());
    EXPECT_EQ("below:Below:0:root", hitOf(scene, 60.0f, 60.0f));
    // The editor mode flag is set on the element itself, which is still disabled and can now be
    // hit.
    disabled->getElementReserved()->setTempEditorMode(1);
    EXPECT_EQ("disabled:Disabled:0:root", hitOf(scene, 10.0f, 10.0f));
}

TEST_F(PhysicsEngines, TheEventParentIsLiftedPastAMultiAspectElement)
{
    HitTestScene<float> scene;
    qor::IElement* widget = addElement<qor::IElement2D<float> >(scene.m_root, "widget", region(0, 0, 0, 0, nullptr));
    qor::IElement* aspects =
        addElement<qor::IMultiAspectElement2D<float> >(widget, "aspects", region(0, 0, 0, 0, nullptr));
    HitRegion<float> handle = region(0, 0, 10, 10, "WidgetMove");
    // The handle's ancestors are aspects, widget and root, and the number counts steps upwards,
    // with 0 addressing nobody. One step lands on aspects, a multi-aspect element, and is moved on
    // to widget, the same answer as for 2. Three steps give root; four run past it and give none,
    // shown as a dash.
    const struct {
        uint32_t m_eventParent;
        const char* m_hit;
    } cases[] = {
        {0, "handle:WidgetMove:0:-"},
        {1, "handle:WidgetMove:0:widget"},
        {2, "handle:WidgetMove:0:widget"},
        {3, "handle:WidgetMove:0:root"},
        {4, "handle:WidgetMove:0:-"},
    };
    for (const auto& test : cases) {
        handle.m_eventParent = test.m_eventParent;
        qor::IElement* element = addElement<Rect2D>(aspects, "handle", handle);
        // Drops the previous round's handle, which covers the same point, so that the list holds
        // just this round's entry.
        scene.m_scene->getSceneReserved()->clearUnfoldedScene();
        scene.iterate(element, aspects);
        EXPECT_EQ(test.m_hit, hitOf(scene, 5.0f, 5.0f)) << test.m_eventParent;
        aspects->remove(element);
    }
}

TEST_F(PhysicsEngines, DockingSeparatorsNeedBothSideFlags)
{
    typedef physicsTest::FakeDockingLayout<float> Docking;
    typedef qor::Pair<qor::Vector2<float>, uint32_t> Segment;
    HitTestScene<float> scene;
    qor::IElement* below = addElement<Rect2D>(scene.m_root, "below", region(0, 0, 500, 500, "Below"));
    Docking* docking = new Docking();
    docking->setName("docking");
    // DockingItself appears in no expected result: (100, 50) lies inside the layout but off its
    // separators, and goes to below. The layout is hit by its separators alone.
    physicsTest::setRegion<float>(docking, region(10, 20, 200, 100, "DockingItself"));
    // This has to follow setRegion, which sets the display scaling to 1.
    docking->getElement2DReserved()->setDisplayScaling(2);
    docking->setThickness(4);
    scene.m_root->pushBack(docking);
    // The root holds the layout from here on, so the pointer stays usable for the lines below.
    docking->release();
    const uint32_t both = qor::DOCKING_SEGMENT_CHILD_BEFORE | qor::DOCKING_SEGMENT_CHILD_AFTER;
    // Separator 1 lies at y = 20 + 2 x 30 = 80 (thickness 8: 76 to 84) from x = 10 + 2 x 10 to 10 + 2 x 60;
    // vertical separator 0 at x = 10 + 2 x 25 = 60 (56 to 64) from y = 20 to 20 + 2 x 50.
    docking->m_companion->m_solvedH.pushBack(5);
    docking->m_companion->m_solvedH.pushBack(30);
    docking->m_companion->m_solvedV.pushBack(25);
    // A segment pairs a start and a length along the separator, before scaling, with the
    // separator's index joined to its side flags. This one belongs to separator 0, at y = 20 + 2 x
    // 5 = 30, and lacks the flag for a child after it.
    docking->m_companion->m_segmentsH.pushBack(Segment(qor::Vector2<float>(0, 100), qor::DOCKING_SEGMENT_CHILD_BEFORE | 0));
    // Both side flags are set, so only the index, beyond the two solved positions, can rule this
    // segment out.
    docking->m_companion->m_segmentsH.pushBack(Segment(qor::Vector2<float>(0, 100), both | 7));
    docking->m_companion->m_segmentsH.pushBack(Segment(qor::Vector2<float>(10, 50), both | 1));
    docking->m_companion->m_segmentsV.pushBack(Segment(qor::Vector2<float>(0, 50), qor::DOCKING_SEGMENT_CHILD_AFTER | 0));
    // It covers the same stretch as the one-sided segment before it: a refused segment does not
    // bar another one of the same separator.
    docking->m_companion->m_segmentsV.pushBack(Segment(qor::Vector2<float>(0, 50), both | 0));
    scene.iterate(below);
    scene.iterate(docking);

    // (30, 76) and (130, 84) are opposite corners of separator 1's strip and both count. At y =
    // 75.9 the point is just above the strip, and at x = 140 it is past the end at 130; below
    // fills the whole area and catches such misses.
    const struct {
        float m_x, m_y;
        const char* m_hit;
    } cases[] = {
        {40, 80, "docking:DockingLayoutHSeparator:1:root"},
        {30, 76, "docking:DockingLayoutHSeparator:1:root"},
        {130, 84, "docking:DockingLayoutHSeparator:1:root"},
        {30, 75.9f, "below:Below:0:root"},
        {140, 80, "below:Below:0:root"},
        // Separator 0 at y = 30 has only one side flag; separator 7 does not exist.
        {30, 30, "below:Below:0:root"},
        {60, 100, "docking:DockingLayoutVSeparator:0:root"},
        // Where the two cross, the horizontal one wins.
        {60, 80, "docking:DockingLayoutHSeparator:1:root"},
        {100, 50, "below:Below:0:root"},
    };
    for (const auto& test : cases) EXPECT_EQ(test.m_hit, hitOf(scene, test.m_x, test.m_y)) << test.m_x << "," << test.m_y;
}

TEST_F(PhysicsEngines, TheDoubleTwinWalksDoubleScenes)
{
    HitTestScene<double> scene;
    HitRegion<double> lower;
    lower.m_unfoldedRect = qor::Rect<double>(0, 0, 100, 100);
    lower.m_eventString = "Lower";
    HitRegion<double> upper = lower;
    upper.m_unfoldedRect = qor::Rect<double>(0, 0, 10, 10);
    // The matrix moves the 10 by 10 rect to span 50 to 60 both ways, so (60, 60) is its far corner
    // and x = 49 is just outside.
    upper.m_matrix = translation<double>(50, 50);
    upper.m_eventString = "Upper";
    qor::IElement* first = addElement<qor::IRectElement2D<double> >(scene.m_root, "lower", lower);
    qor::IElement* second = addElement<qor::IRectElement2D<double> >(first, "upper", upper);
    // The element opens a clip region and is then listed inside it, so it can be hit within its
    // own region.
    scene.entry(UnfoldedSceneElementTypeEnum::COLOR, first);
    scene.iterate(first);
    scene.iterate(second, first);
    scene.entry(UnfoldedSceneElementTypeEnum::RESTORE, first);
    EXPECT_EQ("upper:Upper:0:lower", hitOf(scene, 60.0, 60.0));
    EXPECT_EQ("lower:Lower:0:root", hitOf(scene, 49.0, 60.0));
    EXPECT_EQ("", hitOf(scene, 100.5, 60.0));
}

TEST_F(PhysicsEngines, BrokenUnfoldedListsAreFatal)
{
    // Each case spoils one thing in a single entry. Clip entries are held to the same checks as
    // drawn ones, which is why COLOR and RESTORE occur among the types.
    const struct {
        const char* m_what;
        bool m_nullElement;
        bool m_plainElement;
        bool m_plainParent;
        UnfoldedSceneElementTypeEnum m_type;
        const char* m_pattern;
    } cases[] = {
        {"null element", true, false, false, UnfoldedSceneElementTypeEnum::ITERATE,
         "collisionBetweenOnePointAndSceneFloat\\(const qor::Vector2<float>&\\).*assert\\(it->m_element != NULL\\)"},
        {"null clip element", true, false, false, UnfoldedSceneElementTypeEnum::RESTORE,
         "assert\\(it->m_element != NULL\\)"},
        {"element not 2D", false, true, false, UnfoldedSceneElementTypeEnum::ITERATE,
         "assert\\(it->m_element->findClassGUID\\(IElement2D<float>::getClassGUIDStatic\\(\\)\\)\\)"},
        {"clip element not 2D", false, true, false, UnfoldedSceneElementTypeEnum::COLOR,
         "assert\\(it->m_element->findClassGUID\\(IElement2D<float>::getClassGUIDStatic\\(\\)\\)\\)"},
        {"parent not 2D", false, false, true, UnfoldedSceneElementTypeEnum::ITERATE,
         "assert\\(it->m_parent->findClassGUID\\(IElement2D<float>::getClassGUIDStatic\\(\\)\\)\\)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_what);
        // The scene is built anew inside the block for each case, as the block is not expected to
        // run to its end. In the parent case the element itself is a proper 2D one, so the
        // assertion on the parent is the one reached.
        WRAPPER_EXPECT_FATAL(
            {
                HitTestScene<float> scene;
                qor::IElement* element2D = addElement<Rect2D>(scene.m_root, "e", region(0, 0, 10, 10, "E"));
                projectTest::FakeElement plain;
                qor::IElement* element = test.m_nullElement ? nullptr : test.m_plainElement ? &plain : element2D;
                scene.entry(test.m_type, element, test.m_plainParent ? &plain : nullptr);
                scene.hit(5, 5);
            },
            test.m_pattern);
    }
    // A double scene names its own type.
    WRAPPER_EXPECT_FATAL(
        {
            HitTestScene<double> scene;
            projectTest::FakeElement plain;
            scene.iterate(&plain);
            scene.hit(5, 5);
        },
        "collisionBetweenOnePointAndSceneDouble.*assert\\(it->m_element->findClassGUID\\(IElement2D<double>::"
        "getClassGUIDStatic\\(\\)\\)\\)");
}
