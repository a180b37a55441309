// One unthrottled software frame of the generated CPU page, as the application draws it after the
// last event: layout, command recording and the cairo device's replay into a 1920 x 1080 image
// surface (no presentation), with the hit test that follows. Beside it, cairo drawing an equivalent
// scene directly: the same laid-out rects (by their matrices, in draw order, one solid fill each)
// and the same texts through cairo's text API into a surface of the same size. The difference is
// what the framework adds to the drawing itself: layout, the engines' walks, material and texture
// lookups and the device's command records. The closer reference is the exact drawing of one frame
// with no framework in it: the cairo calls the device makes for a frame of the page, captured once
// into a recording surface and replayed onto an image surface of the same size. The frame budgets
// are 16.7 ms (60 Hz) and 33.3 ms (30 Hz). Needs the build's generated data (the generator runs in
// every build of the tree).
#include "bench_support.h"
#include "app/generated_page.h"
#include "qor_cairoDrawable.h"
#include "qor_cairoMain.h"
#include "qor_engineMain.h"
#include "qor_guiMain.h"
#include "qor_pictureMain.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const qor::Rect<int> VIEWPORT = appTest::GeneratedPage::viewport();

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
        const std::string failure = m_run.start(PALLIMEX_BENCH_APPLICATION_DIRECTORY "/");
        if (!failure.empty()) fail(failure.c_str());
        // The first frames unfold the skins and bring materials, textures and glyphs to the device.
        for (int warm = 0; warm < 3; ++warm) frame();
    }

    // One frame at full size, as the main loop draws it, then the hit test.
    void frame()
    {
        if (!m_run.frame(VIEWPORT, qor::ColorRGBA<float>(0.3647059f, 0.41960785f, 0.6f, 1.0f), 16666666))
            fail("a frame was not drawn");
    }

    appTest::GeneratedPage m_run;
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

// The surface the device draws a frame into (the back surface: the page's device keeps one).
cairo_surface_t*& renderSurface(GeneratedPage& generated)
{
    auto* drawable = dynamic_cast<qor::CairoOffscreenDrawable*>(generated.m_run.m_drawable);
    if (drawable == nullptr || drawable->m_backSurface == nullptr) fail("the page draws into no cairo back surface");
    return drawable->m_backSurface;
}

// Every cairo call of one frame, as the device makes them (its context, scissor clip, clear and
// replay), captured by drawing the frame into a recording surface put in place of the back surface.
cairo_surface_t* recordFrame(GeneratedPage& generated)
{
    cairo_surface_t*& target = renderSurface(generated);
    const cairo_rectangle_t extents = {0, 0, double(VIEWPORT.width), double(VIEWPORT.height)};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extents);
    cairo_surface_t* image = target;
    target = recording;
    generated.frame();
    target = image;
    // The device's contexts still point at the recording: the next frame makes them again.
    generated.frame();
    return recording;
}

// The recording painted as the source of a new context, which replays its calls onto the image.
void replay(cairo_surface_t* recording, cairo_surface_t* image)
{
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
}

void BM_RecordedCairoReplay(benchmark::State& state)
{
    GeneratedPage& generated = page();
    cairo_surface_t* recording = recordFrame(generated);
    cairo_surface_t* frame = renderSurface(generated);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, VIEWPORT.width, VIEWPORT.height);
    for (auto _ : state) replay(recording, image);
    // The replay must give the device's own frame, byte for byte.
    cairo_surface_flush(frame);
    const size_t bytes = size_t(cairo_image_surface_get_stride(image)) * size_t(VIEWPORT.height);
    if (cairo_image_surface_get_stride(frame) != cairo_image_surface_get_stride(image) ||
        std::memcmp(cairo_image_surface_get_data(frame), cairo_image_surface_get_data(image), bytes) != 0)
        state.SkipWithError("the replayed recording differs from the device's frame");
    cairo_surface_destroy(image);
    cairo_surface_destroy(recording);
}
BENCHMARK(BM_RecordedCairoReplay)->Unit(benchmark::kMillisecond);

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
    const std::vector<SceneShape> shapes = equivalentScene(page().m_run.m_page);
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
