// Paths: building a 1,000-command outline through the builders (creation by name dominates) and
// cloning it, against the same outline built with cairo's path API; SVG text parsed in commands per
// second; reflection lookup of a nested path.
#include "qor_geometryMain.h"
#include "qor_path2D.h"
#include "qor_shape2D.h"
#include "qor_variableReference.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

namespace {

// Counts every command of the outline: one move, 998 segments for i = 1 to 998 (499 curves on odd
// i, 499 lines on even i) and one close. The loops stop at COMMANDS - 1 to leave room for the
// close, so the item counts stay exact.
constexpr int COMMANDS = 1000;

void startGeometry()
{
    // The static initialiser runs once however many benches call this. The application data is not
    // released, because it stays registered for the rest of the program.
    static const bool started = [] {
        qor::ApplicationData* data = new qor::ApplicationData();
        qor_setApplicationData(data);
        data->m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &qor::geometryInitialize;
        return data->geometryInitialize() != 0;
    }();
    (void)started;
}

qor::ExtVector2<float> at(float x, float y) { return qor::ExtVector2<float>(qor::Vector2<float>(x, y), 0, 0); }

void buildOutline(qor::Path2D<float>& path)
{
    path.moveTo(at(0, 0));
    for (int i = 1; i < COMMANDS - 1; ++i) {
        if (i % 2 == 0)
            path.lineTo(at(float(i), float(i % 7)));
        else
            path.curveTo(at(float(i), 1), at(float(i), 2), at(float(i), 3));
    }
    path.close();
}

void BM_Path2DBuild(benchmark::State& state)
{
    startGeometry();
    for (auto _ : state) {
        // Constructed inside the loop, so each iteration starts from an empty path and its
        // destruction is timed too.
        qor::Path2D<float> path;
        buildOutline(path);
        benchmark::DoNotOptimize(path.getCommands());
    }
    state.SetItemsProcessed(state.iterations() * COMMANDS);
}
BENCHMARK(BM_Path2DBuild);

void BM_Path2DClone(benchmark::State& state)
{
    startGeometry();
    qor::Path2D<float> path;
    // Built before the timed loop, so only the copy and its destruction are measured.
    buildOutline(path);
    for (auto _ : state) {
        qor::Path2D<float> copied(path);
        benchmark::DoNotOptimize(copied.getCommands());
    }
    state.SetItemsProcessed(state.iterations() * COMMANDS);
}
BENCHMARK(BM_Path2DClone);

void BM_CairoPathBuild(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        // Drops the path of the iteration before; without it the context would keep appending and
        // each iteration would copy a longer path.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        for (int i = 1; i < COMMANDS - 1; ++i) {
            if (i % 2 == 0)
                cairo_line_to(cr, i, i % 7);
            else
                cairo_curve_to(cr, i, 1, i, 2, i, 3);
        }
        cairo_close_path(cr);
        // The copy is allocated by cairo and belongs to the caller, hence the destroy inside the
        // loop.
        cairo_path_t* copied = cairo_copy_path(cr);
        benchmark::DoNotOptimize(copied);
        cairo_path_destroy(copied);
    }
    state.SetItemsProcessed(state.iterations() * COMMANDS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoPathBuild);

void BM_SVGPathParse(benchmark::State& state)
{
    startGeometry();
    std::string text = "M 0 0";
    // Even steps add an absolute line and odd steps a relative curve, mixing comma and space
    // separators, signs and decimals. With the M and the Z this gives COMMANDS commands.
    for (int i = 1; i < COMMANDS - 1; ++i) text += i % 2 == 0 ? " L 12.5 -3" : " c 1,2 3,4 5.25 6";
    text += " Z";
    const qor::String svg(text.c_str());
    for (auto _ : state) {
        qor::Path2D<float> path;
        path.pushBackSVGPath(svg);
        benchmark::DoNotOptimize(path.getCommands());
    }
    state.SetItemsProcessed(state.iterations() * COMMANDS);
}
BENCHMARK(BM_SVGPathParse);

void BM_ReflectionNestedPath(benchmark::State& state)
{
    qor::Spline2D<float> spline;
    // Fills 64 points so that index 37 of the looked-up path exists.
    for (int i = 0; i < 64; ++i) spline.m_points.pushBack(qor::Vector2<float>(float(i), float(i)));
    const qor::String path("points[37].x");
    for (auto _ : state) {
        qor::VariableReferenceAbstract* reference = spline.getVariableReferenceByPath(path);
        benchmark::DoNotOptimize(reference);
        // The lookup hands back a reference that the caller must release, so its release is part
        // of the measured time.
        reference->release();
    }
}
BENCHMARK(BM_ReflectionNestedPath);

} // namespace
