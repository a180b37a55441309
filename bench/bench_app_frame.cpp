// One unthrottled software frame of the generated CPU page, as the application draws it after the
// last event: layout, command recording and the cairo device's replay into a 1920 x 1080 image
// surface (no presentation), with the hit test that follows. Beside it, cairo drawing an equivalent
// scene directly: the same laid-out rects (by their matrices, in draw order, one solid fill each)
// and the same texts through cairo's text API into a surface of the same size. The difference is
// what the framework adds to the drawing itself: layout, the engines' walks, material and texture
// lookups and the device's command records. The frame budgets are 16.7 ms (60 Hz) and 33.3 ms
// (30 Hz). Needs the build's generated data (the generator runs in every build of the tree).
#include "bench_support.h"
#include "gui_test_support.h"
#include "pallimex_engines.h"
#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_cairoMain.h"
#include "qor_deviceRecords.h"
#include "qor_engineMain.h"
#include "qor_fileContainer.h"
#include "qor_guiMain.h"
#include "qor_pictureMain.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const qor::Rect<int> VIEWPORT(0, 0, 1920, 1080);

template <class T>
void releaseAndClear(T*& object)
{
    if (object != nullptr) object->release();
    object = nullptr;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_app_frame: %s\n", what);
    std::abort();
}

// The page and its engines on the cairo device, started as the application starts them, without a
// window (the screen engine's handlers sit on an event window) and drawing off screen.
class GeneratedPage {
public:
    GeneratedPage()
    {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
        data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        if (!data->pictureInitialize() || !data->guiInitialize() || !data->engineInitialize() ||
            !data->libCairoInitialize())
            fail("a module did not start");
        guiTest::SystemSpies::install(data);

        m_context = qor_createObject<qor::IGraphicsContext>();
        auto* device = dynamic_cast<qor::IGraphicsDevice*>(qor_createObjectFromName("CairoGraphicsDevice"));
        if (m_context == nullptr || device == nullptr) fail("no context or cairo device");
        m_context->setDevice(device);
        qor::GraphicsDeviceSettings settings;
        settings.colorFormat = qor::PIXEL_FORMAT_XRGB_32;
        settings.depthBits = 0;
        settings.stencilBits = 0;
        settings.backBuffer = 1;
        settings.verticalSync = 0;
        if (!m_context->initialize(nullptr, settings)) fail("the context did not initialise");
        m_drawable = device->createOffscreenDrawable(VIEWPORT.width, VIEWPORT.height, qor::PIXEL_FORMAT_XRGB_32);
        device->release();
        if (m_drawable == nullptr) fail("no off-screen drawable");
        m_environment.worldViewMatrix.setIdentity();

        const qor::String directory = PALLIMEX_BENCH_APPLICATION_DIRECTORY "/";
        pallimex::ApplicationResources resources;
        pallimex::createApplicationResources(directory, resources);
        pallimex::PageEngines engines;
        if (pallimex::createPageEngines(resources.m_pack, m_context, engines) != nullptr) fail("an engine is missing");
        m_handler = engines.m_resourcesHandler;
        m_genericEngine = engines.m_genericEngine2D;
        m_physicsEngine = engines.m_physicsEngine2D;
        m_graphicsEngine = engines.m_graphicsEngine2D;
        for (qor::IMaterial*& material : resources.m_imageMaterials) releaseAndClear(material);
        const qor::String pagePath = "data\\testcpu_guipage.qgp";
        m_page = dynamic_cast<qor::IGuiPage2D<float>*>(qor_loadFromFile(pagePath, qor::String(), directory));
        if (m_page == nullptr) fail("the generated page did not load (build the tree first)");
        pallimex::mergeEmbeddedResources(m_page, resources.m_pack);
        m_counter = pallimex::addApplicationElements(m_page, resources, 0, directory, pagePath);
        releaseAndClear(resources.m_materialsCategory);
        releaseAndClear(resources.m_pack);
        m_page->setViewport(qor::Rect<float>(0, 0, 1920, 1080));
        m_guiEngine = qor_createObjectFromAssociatedName<qor::IScreenGuiEngine>();
        m_guiEngine->setGenericEngine2D(m_genericEngine);
        m_guiEngine->setGraphicsEngine2D(m_graphicsEngine);
        m_guiEngine->setPhysicsEngine2D(m_physicsEngine);
        m_guiEngine->setCurrentPage(m_page);
        m_window = new guiTest::EventWindow();
        if (!m_guiEngine->setScreenWindow(m_window)) fail("the engine took no window");
        // The first frames unfold the skins and bring materials, textures and glyphs to the device.
        for (int warm = 0; warm < 3; ++warm) frame();
    }

    // One frame at full size, as the main loop draws it, then the hit test.
    void frame()
    {
        if (!m_guiEngine->beginIteration()) fail("beginIteration");
        m_context->setViewport(VIEWPORT);
        m_context->setScissor(VIEWPORT);
        if (!m_context->setDrawableForRendering(m_drawable) || !m_context->prepareForRendering()) fail("prepare");
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, m_environment);
        if (layer == nullptr || !m_guiEngine->drawPage()) fail("drawPage");
        m_context->endDraw2DRenderingLayer();
        m_guiEngine->endIteration();
        if (!m_context->beginFrameRendering(qor::ColorRGBA<float>(0.3647059f, 0.41960785f, 0.6f, 1.0f), 1.0f))
            fail("beginFrameRendering");
        m_context->draw2DRenderingLayer(layer);
        m_context->endFrameRendering(0);
        layer->release();
        m_guiEngine->solvePhysics(16666666, uint64_t(qor_getCurrentTime()));
    }

    qor::IGraphicsContext* m_context = nullptr;
    qor::IDeviceDrawable* m_drawable = nullptr;
    qor::Draw2DEnvironment m_environment;
    qor::IResourcesHandler* m_handler = nullptr;
    qor::IGenericEngine2D* m_genericEngine = nullptr;
    qor::IPhysicsEngine2D* m_physicsEngine = nullptr;
    qor::IGraphicsEngine2D* m_graphicsEngine = nullptr;
    qor::IGuiPage2D<float>* m_page = nullptr;
    qor::IElement* m_counter = nullptr;
    qor::IScreenGuiEngine* m_guiEngine = nullptr;
    guiTest::EventWindow* m_window = nullptr;
};

GeneratedPage& page()
{
    static GeneratedPage* made = new GeneratedPage();
    return *made;
}

void BM_SoftwareFrame(benchmark::State& state)
{
    GeneratedPage& generated = page();
    for (auto _ : state) generated.frame();
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// What the equivalent scene holds: every drawn rect (its matrix and size) and text of the laid-out
// page, in draw order.
struct SceneShape {
    cairo_matrix_t m_matrix;
    double m_width, m_height;
    std::string m_text;
};

std::vector<SceneShape> equivalentScene(qor::IGuiPage2D<float>* page)
{
    std::vector<SceneShape> shapes;
    const qor::List<qor::UnfoldedSceneElement>& entries = page->getSceneReserved()->getUnfoldedScene();
    for (auto it = entries.beginConst(); it != entries.endConst(); ++it) {
        if (it->m_type != qor::UnfoldedSceneElementTypeEnum::ITERATE) continue;
        auto* element = dynamic_cast<qor::IElement2D<float>*>(it->m_element);
        if (element == nullptr || !element->getElementReserved()->isTempVisible()) continue;
        const qor::Matrix3x3<float>& m = element->getElement2DReserved()->getTempMatrix();
        const qor::Rect<float>& rect = element->getElement2DReserved()->getUnfoldedRect();
        SceneShape shape;
        // Column by column: (xx, yx), (xy, yy), (x0, y0).
        cairo_matrix_init(&shape.m_matrix, m.v[0], m.v[1], m.v[3], m.v[4], m.v[6], m.v[7]);
        shape.m_width = rect.width;
        shape.m_height = rect.height;
        if (auto* text = dynamic_cast<qor::ITextElement2D<float>*>(element)) shape.m_text = text->getText().m_data;
        shapes.push_back(shape);
    }
    return shapes;
}

void BM_EquivalentSceneDirectCairo(benchmark::State& state)
{
    const std::vector<SceneShape> shapes = equivalentScene(page().m_page);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, VIEWPORT.width, VIEWPORT.height);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.3647059, 0.41960785, 0.6);
        cairo_paint(cr);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 13);
        int index = 0;
        for (const SceneShape& shape : shapes) {
            cairo_set_matrix(cr, &shape.m_matrix);
            if (!shape.m_text.empty()) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_move_to(cr, 2, 13);
                cairo_show_text(cr, shape.m_text.c_str());
            } else {
                cairo_set_source_rgb(cr, (index % 7) / 7.0, (index % 5) / 5.0, (index % 3) / 3.0);
                cairo_rectangle(cr, 0, 0, shape.m_width, shape.m_height);
                cairo_fill(cr);
            }
            ++index;
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    state.counters["shapes"] = double(shapes.size());
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_EquivalentSceneDirectCairo)->Unit(benchmark::kMillisecond);

} // namespace
