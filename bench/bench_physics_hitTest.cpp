// The physics engine's point hit-test over a flat list of N colliding rect elements (a list view's
// rows, say), walked backwards from the entry drawn last, reported per point for a point that hits
// the entry drawn first (the whole list is walked) and for one that hits the entry drawn last. Then
// the point-in-transformed-rect test alone beside cairo's cairo_matrix_invert +
// cairo_matrix_transform_point. The frame budgets are 16.7 ms (60 Hz) and 33.3 ms (30 Hz).
#include "bench_support.h"
#include "physics_test_support.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void startPhysics()
{
    static const bool started = [] {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_PHYSICS] = &qor::physicsInitialize;
        if (!data->physicsInitialize()) std::abort();
        return true;
    }();
    (void)started;
}

const float ROW_HEIGHT = 20;

// N rows of 200 x 20 under the root, each colliding with its own event string.
struct RowsScene {
    explicit RowsScene(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            physicsTest::HitRegion<float> region;
            region.m_unfoldedRect = qor::Rect<float>(0, 0, 200, ROW_HEIGHT);
            region.m_matrix = physicsTest::translation<float>(10, 10 + ROW_HEIGHT * float(row));
            region.m_eventString = "RowPress";
            qor::IRectElement2D<float>* element = qor_createObject<qor::IRectElement2D<float> >();
            if (element == nullptr) std::abort();
            physicsTest::setRegion<float>(element, region);
            m_scene.m_root->pushBack(element);
            m_scene.iterate(element);
            element->release();
        }
    }
    physicsTest::HitTestScene<float> m_scene;
};

void BM_HitTestFirstDrawnRow(benchmark::State& state)
{
    startPhysics();
    RowsScene rows(int(state.range(0)));
    for (auto _ : state) {
        qor::CollisionEvent* event = rows.m_scene.hit(100, 10 + ROW_HEIGHT / 2);
        if (event == nullptr) std::abort();
        event->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestFirstDrawnRow)->Arg(1000)->Arg(10000);

void BM_HitTestLastDrawnRow(benchmark::State& state)
{
    startPhysics();
    const int count = int(state.range(0));
    RowsScene rows(count);
    for (auto _ : state) {
        qor::CollisionEvent* event = rows.m_scene.hit(100, 10 + ROW_HEIGHT * float(count - 1) + ROW_HEIGHT / 2);
        if (event == nullptr) std::abort();
        event->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestLastDrawnRow)->Arg(1000)->Arg(10000);

// Points around a rotated, scaled and moved rect, half of them inside.
struct TransformedRectCase {
    TransformedRectCase()
    {
        m_matrix = qor::Matrix3x3<float>(0.8f, 0.6f, 0, -1.2f, 1.6f, 0, 100, 50, 1);
        cairo_matrix_init(&m_cairoMatrix, 0.8, 0.6, -1.2, 1.6, 100, 50);
        for (int index = 0; index < 256; ++index)
            m_points.push_back(qor::Vector2<float>(float(40 + (index * 37) % 160), float(40 + (index * 53) % 160)));
    }
    qor::Rect<float> m_rect = qor::Rect<float>(0, 0, 80, 60);
    qor::Matrix3x3<float> m_matrix;
    cairo_matrix_t m_cairoMatrix;
    std::vector<qor::Vector2<float> > m_points;
};

void BM_PointInTransformedRect(benchmark::State& state)
{
    const TransformedRectCase test;
    int hits = 0;
    for (auto _ : state)
        for (const qor::Vector2<float>& point : test.m_points) hits += qor::collision(point, test.m_rect, test.m_matrix);
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * int64_t(test.m_points.size()));
}
BENCHMARK(BM_PointInTransformedRect);

void BM_PointInTransformedRectCairo(benchmark::State& state)
{
    const TransformedRectCase test;
    int hits = 0;
    for (auto _ : state)
        for (const qor::Vector2<float>& point : test.m_points) {
            cairo_matrix_t inverse = test.m_cairoMatrix;
            if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) continue;
            double x = point.x;
            double y = point.y;
            cairo_matrix_transform_point(&inverse, &x, &y);
            hits += 0 <= x && x <= test.m_rect.width && 0 <= y && y <= test.m_rect.height;
        }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * int64_t(test.m_points.size()));
}
BENCHMARK(BM_PointInTransformedRectCairo);

} // namespace
