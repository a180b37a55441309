/*
 * Checks that GuiEngine2D holds counted links to a generic, a graphics and a physics engine,
 * passes the current page on to those that are linked, and forwards queries to the graphics one.
 * The engines are fakes: a base class stubs the interface, and a derived class overrides the calls
 * under test and records them. Scene changes go to the shared g_scenes, which shows the order
 * across engines, while queries stay in members of the graphics fake.
 */
#include "gui_test_support.h"
#include "qor_guiEngine.h"

#include <string>
#include <vector>

namespace {

// The scenes each engine was handed, in order ("null" for none).
std::vector<std::string> g_scenes;

std::string sceneName(qor::IScene* scene) { return scene != nullptr ? scene->getName().m_data : "null"; }

// The macro defines the interface's operations inside this class, and a class cannot define the
// same member twice. The recording overrides therefore sit one level down, in a derived class; the
// graphics and physics fakes follow the same split.
class FakeGenericEngine : public qor::Object, public virtual qor::IGenericEngine2D {
public:
    QOR_IGENERIC_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};
class GenericEngine : public FakeGenericEngine {
public:
    void setCurrentScene(qor::IScene* scene) override { g_scenes.push_back("generic " + sceneName(scene)); }
};

class FakeGraphicsEngine : public qor::Object, public virtual qor::IGraphicsEngine2D {
public:
    QOR_IGRAPHICS_ENGINE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IGRAPHICS_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};
class GraphicsEngine : public FakeGraphicsEngine {
public:
    void setCurrentScene(qor::IScene* scene) override { g_scenes.push_back("graphics " + sceneName(scene)); }
    bool_t pushBackRenderingBarrierQuery(qor::RenderingBarrierCallback, qor::RefCountedData* data) override
    {
        // Only the pointer is kept and no reference is taken, so the payload stays the test's to
        // release.
        m_barriers.push_back(data);
        // Returning 1 sets a forwarded call apart from the false that the gui engine gives without
        // a graphics engine.
        return 1;
    }
    bool_t pushBackPointerFeedbackQuery(const qor::Vector2<float>& point, int32_t, bool_t) override
    {
        m_lastPoint = point;
        return 1;
    }
    std::vector<qor::RefCountedData*> m_barriers;
    qor::Vector2<float> m_lastPoint;
};

class FakePhysicsEngine : public qor::Object, public virtual qor::IPhysicsEngine2D {
public:
    QOR_IPHYSICS_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};
class PhysicsEngine : public FakePhysicsEngine {
public:
    void setCurrentScene(qor::IScene* scene) override { g_scenes.push_back("physics " + sceneName(scene)); }
};

// Serves only as an address to pass along; the graphics fake does not call it.
bool_t runBarrier(qor::RefCountedData*) { return 1; }

class GuiEngines : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        // The list is global and outlives a test, so entries from an earlier one would break the
        // exact comparisons.
        g_scenes.clear();
    }
};

} // namespace

TEST_F(GuiEngines, LinksAreCountedAndMakeTheEngineConfigured)
{
    qor::GuiEngine2D engine;
    EXPECT_STREQ("GuiEngine2D", engine.getClassName().m_data);
    EXPECT_TRUE(engine.findClassGUID(QOR_GUI_ENGINE_2D_CLASS_GUID));
    // The test holds one reference to each engine it creates, separate from the one a link takes,
    // and releases it at the end.
    GenericEngine* generic = new GenericEngine();
    GraphicsEngine* graphics = new GraphicsEngine();
    PhysicsEngine* physics = new PhysicsEngine();
    EXPECT_FALSE(engine.isConfigured());
    EXPECT_TRUE(engine.setGenericEngine2D(generic));
    EXPECT_TRUE(engine.setGraphicsEngine2D(graphics));
    // Two links out of three are not enough; the physics engine completes the set.
    EXPECT_FALSE(engine.isConfigured());
    EXPECT_TRUE(engine.setPhysicsEngine2D(physics));
    EXPECT_TRUE(engine.isConfigured());
    // The same engine again keeps its count; a null link unconfigures.
    const unsigned int count = graphics->getRefCount();
    engine.setGraphicsEngine2D(graphics);
    EXPECT_EQ(count, graphics->getRefCount());
    engine.setGraphicsEngine2D(nullptr);
    EXPECT_FALSE(engine.isConfigured());
    // Unlinking gives back exactly the link's reference. The test's own remains, so the release
    // below is still valid.
    EXPECT_EQ(count - 1, graphics->getRefCount());
    graphics->release();
    generic->release();
    physics->release();
}

TEST_F(GuiEngines, ThePageGoesToEveryLinkedEngine)
{
    qor::GuiEngine2D engine;
    PhysicsEngine* physics = new PhysicsEngine();
    engine.setPhysicsEngine2D(physics);
    EXPECT_EQ(nullptr, engine.getCurrentPage(1));
    qor::GuiPage2D<float>* page = new qor::GuiPage2D<float>();
    page->setName("main");
    engine.setCurrentPage(page);
    // With only physics linked, a single entry is expected: missing engines are skipped and do not
    // stop the call.
    EXPECT_EQ(std::vector<std::string>{"physics main"}, g_scenes);
    const unsigned int count = page->getRefCount();
    EXPECT_EQ(page, engine.getCurrentPage(1));
    // The getter with 1 adds a reference for the caller, which the release on the next line pays
    // back. Without that release the page would leak.
    EXPECT_EQ(count + 1, page->getRefCount());
    page->release();

    GenericEngine* generic = new GenericEngine();
    GraphicsEngine* graphics = new GraphicsEngine();
    engine.setGenericEngine2D(generic);
    engine.setGraphicsEngine2D(graphics);
    // Removes anything recorded so far, so that only the null page is compared.
    g_scenes.clear();
    engine.setCurrentPage(nullptr);
    // The order is fixed as generic, graphics, physics, although physics was linked first. A null
    // page is passed on as well, so the engines can drop their scene.
    EXPECT_EQ((std::vector<std::string>{"generic null", "graphics null", "physics null"}), g_scenes);
    for (qor::IObject* object : std::vector<qor::IObject*>{page, generic, graphics, physics}) object->release();
}

TEST_F(GuiEngines, QueriesNeedAGraphicsEngine)
{
    qor::GuiEngine2D engine;
    qor::RefCountedData* payload = new qor::RefCountedData();
    // The refused call leaves the payload with the test, which offers the same object again once a
    // graphics engine is linked.
    EXPECT_FALSE(engine.pushBackRenderingBarrierQuery(&runBarrier, payload));
    EXPECT_FALSE(engine.pushBackPointerFeedbackQuery(qor::Vector2<float>(1, 2), 0, 1));
    EXPECT_EQ(nullptr, engine.popFrontPointerFeedbackQuery());
    EXPECT_EQ(nullptr, engine.frontPointerFeedbackQuery());
    GraphicsEngine* graphics = new GraphicsEngine();
    engine.setGraphicsEngine2D(graphics);
    EXPECT_TRUE(engine.pushBackRenderingBarrierQuery(&runBarrier, payload));
    EXPECT_EQ(std::vector<qor::RefCountedData*>{payload}, graphics->m_barriers);
    EXPECT_TRUE(engine.pushBackPointerFeedbackQuery(qor::Vector2<float>(3, 4), 0, 1));
    EXPECT_EQ(3.0f, graphics->m_lastPoint.x);
    payload->release();
    graphics->release();
}
