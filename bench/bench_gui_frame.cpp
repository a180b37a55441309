// The screen GUI engine's frame on a page of 200 buttons skinned by the regular-button builder,
// with the real layout, graphics and physics engines over the recording device of the graphics
// tests: the per-frame steps (beginIteration, drawPage recorded into a 2D layer, endIteration,
// solvePhysics) one by one and as a whole frame, and one replayed move and press (move, frame, move,
// frame, press, frame, release, frame) over a button. No well-known library does this job; the
// frame budgets are 16.7 ms (60 Hz) and 33.3 ms (30 Hz).
#include "bench_support.h"
#include "gui_test_support.h"
#include "qor_engineMain.h"
#include "qor_genericEngine2D.h"
#include "qor_graphicsEngine2D.h"
#include "qor_guiMain.h"
#include "qor_physicsEngine2D.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"
#include "qor_utils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace {

const int COLUMNS = 20;
const int ROWS = 10;
const float CELL_WIDTH = 90;
const float CELL_HEIGHT = 40;

// The system module stands in as the core alone: no display is opened.
bool_t startSystemWithoutDisplay(qor::ApplicationData* data) { return data->coreInitialize(); }

void startModules()
{
    static const bool started = [] {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &startSystemWithoutDisplay;
        data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        if (!data->guiInitialize() || !data->engineInitialize()) std::abort();
        // The mouse cursor and the keyboard through the tests' spies of the system table.
        guiTest::SystemSpies::install(data);
        return true;
    }();
    (void)started;
}

template <class I>
I* created()
{
    I* made = qor_createObject<I>();
    if (made == nullptr) std::abort();
    return made;
}

qor::IResourcesCategory* addCategory(qor::IResourcesPack* pack, const char* name)
{
    qor::ResourcesCategory* category = new qor::ResourcesCategory();
    category->setName(name);
    pack->insertCategory(category);
    category->release();
    return category;
}

// The page, its resources and the four engines of the application's loop, on a recording device.
class ButtonPage {
public:
    ButtonPage()
    {
        startModules();
        m_device = new graphicsTest::FakeGraphicsDevice();
        // The commands are recorded as the device would record them, without the test log's text.
        m_device->m_logDrawCalls = false;
        m_context = created<qor::IGraphicsContext>();
        m_context->setDevice(m_device);
        if (!m_context->initialize(&m_deviceWindow, qor::GraphicsDeviceSettings())) std::abort();

        m_handler = new qor::ResourcesHandler();
        qor::ResourcesPack* pack = new qor::ResourcesPack();
        qor::IResourcesCategory* templates = addCategory(pack, "Templates");
        qor::IResourcesCategory* materials = addCategory(pack, "Materials");
        addCategory(pack, "Textures");
        qor::IMaterial* skinMaterials[3];
        for (qor::IMaterial*& material : skinMaterials) {
            material = created<qor::IMaterial>();
            materials->pushBackResource(material);
        }
        qor::ITemplate2D<float>* skin = qor::guiCreateRegularButtonAspectTemplate(
            qor::Rect<float>(0, 0, 64, 24), qor::Rect<float>(4, 4, 56, 16), qor::Rect<float>(1, 1, 62, 22),
            skinMaterials[0], skinMaterials[1], skinMaterials[2]);
        if (skin == nullptr) std::abort();
        templates->pushBackResource(skin);
        for (qor::IMaterial* material : skinMaterials) material->release();
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();

        m_page = dynamic_cast<qor::IGuiPage2D<float>*>(qor_createObjectFromName("GuiPage2D{float}"));
        if (m_page == nullptr) std::abort();
        m_page->setViewport(qor::Rect<float>(0, 0, 1920, 1080));
        qor::IElement* root = m_page->getMutableRoot(0);
        for (int index = 0; index < COLUMNS * ROWS; ++index) {
            auto* button = dynamic_cast<qor::IWidget2D<float>*>(qor_createObjectFromName("ButtonWidget2D{float}"));
            if (button == nullptr) std::abort();
            const qor::Rect<float> rect(20 + CELL_WIDTH * float(index % COLUMNS), 60 + CELL_HEIGHT * float(index / COLUMNS),
                                        CELL_WIDTH - 10, CELL_HEIGHT - 10);
            button->setVisible(1);
            button->setUseCanvasRect(1);
            button->setCanvasRect(qor::ExtRect<float>(rect, 0, 0, 0, 0, 16, 65536, 16, 65536, qor::ExtVector2<float>()));
            button->getMutableReference().refObject(nullptr, skin->getGUID());
            root->pushBack(button);
            button->release();
        }
        skin->release();

        m_generic = new qor::GenericEngine2D();
        m_generic->setResourcesHandler(m_handler);
        m_generic->setGraphicsContext(m_context);
        m_physics = new qor::PhysicsEngine2D();
        m_physics->setResourcesHandler(m_handler);
        m_graphics = new qor::GraphicsEngine2D();
        m_graphics->setContext(m_context);
        m_graphics->setResourcesHandler(m_handler);
        m_engine = new qor::ScreenGuiEngine();
        m_engine->setGenericEngine2D(m_generic);
        m_engine->setGraphicsEngine2D(m_graphics);
        m_engine->setPhysicsEngine2D(m_physics);
        m_engine->setCurrentPage(m_page);
        m_window = new guiTest::EventWindow();
        if (!m_engine->setScreenWindow(m_window)) std::abort();
        // The first frames unfold the skins and bring the materials to the device.
        for (int warm = 0; warm < 3; ++warm) frame();
    }
    ~ButtonPage()
    {
        m_engine->setScreenWindow(nullptr);
        m_engine->setCurrentPage(nullptr);
        for (qor::IObject* object : std::initializer_list<qor::IObject*>{m_engine, m_generic, m_physics, m_graphics, m_page,
                                                                        m_window, m_handler})
            object->release();
        m_device->m_drawable.clear();
        m_context->release();
        m_device->release();
    }

    bool_t beginIteration() { return m_engine->beginIteration(); }
    void drawPage()
    {
        m_device->m_calls.clear();
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        if (!m_engine->drawPage()) std::abort();
        m_context->endDraw2DRenderingLayer();
        layer->release();
    }
    void endIteration() { m_engine->endIteration(); }
    void solvePhysics() { m_engine->solvePhysics(16666666, uint64_t(qor_getCurrentTime())); }
    void frame()
    {
        if (!beginIteration()) std::abort();
        drawPage();
        endIteration();
        solvePhysics();
    }

    // The centre of button index.
    int centreX(int index) const { return int(20 + CELL_WIDTH * float(index % COLUMNS) + CELL_WIDTH / 2 - 5); }
    int centreY(int index) const { return int(60 + CELL_HEIGHT * float(index / COLUMNS) + CELL_HEIGHT / 2 - 5); }

    graphicsTest::FakeWindow m_deviceWindow;
    graphicsTest::FakeGraphicsDevice* m_device = nullptr;
    qor::IGraphicsContext* m_context = nullptr;
    qor::ResourcesHandler* m_handler = nullptr;
    qor::IGuiPage2D<float>* m_page = nullptr;
    qor::GenericEngine2D* m_generic = nullptr;
    qor::PhysicsEngine2D* m_physics = nullptr;
    qor::GraphicsEngine2D* m_graphics = nullptr;
    qor::ScreenGuiEngine* m_engine = nullptr;
    guiTest::EventWindow* m_window = nullptr;
};

ButtonPage& page()
{
    static ButtonPage* made = new ButtonPage();
    return *made;
}

// One step measured alone, the others of the frame run untimed around it.
void BM_FrameStep(benchmark::State& state, int step)
{
    ButtonPage& buttons = page();
    for (auto _ : state) {
        const std::function<void()> steps[] = {
            [&] { buttons.beginIteration(); }, [&] { buttons.drawPage(); }, [&] { buttons.endIteration(); },
            [&] { buttons.solvePhysics(); }};
        for (int index = 0; index < 4; ++index) {
            if (index == step) {
                steps[index]();
            } else {
                state.PauseTiming();
                steps[index]();
                state.ResumeTiming();
            }
        }
    }
}
BENCHMARK_CAPTURE(BM_FrameStep, beginIteration, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameStep, drawPage, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameStep, endIteration, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameStep, solvePhysics, 3)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state)
{
    ButtonPage& buttons = page();
    for (auto _ : state) buttons.frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

// A move onto a button, a second move (hover comes from the previous frame's hit), a press and a
// release, each followed by its frame: reported per event.
void BM_ReplayedMoveAndPress(benchmark::State& state)
{
    ButtonPage& buttons = page();
    guiTest::EventWindow* window = buttons.m_window;
    int target = 0;
    for (auto _ : state) {
        const int x = buttons.centreX(target);
        const int y = buttons.centreY(target);
        window->m_eventMouseMove(window, 0, 0, 0, x, y);
        buttons.frame();
        window->m_eventMouseMove(window, 0, 0, 0, x + 1, y);
        buttons.frame();
        window->m_eventMouseDown(window, 1, 0, 0, x + 1, y);
        buttons.frame();
        window->m_eventMouseUp(window, 1, 0, 0, x + 1, y);
        buttons.frame();
        target = (target + 37) % (COLUMNS * ROWS);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ReplayedMoveAndPress)->Unit(benchmark::kMicrosecond);

} // namespace
