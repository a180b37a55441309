// ExtRect::solveRect per call, on a page-like batch: rows of widgets placed after their previous
// neighbour, centred captions, percentage columns, right-edge stretches, aspect-ratio images,
// content-limited labels, separator columns and margins, for the float and the int instances.
#include "qor_array.h"
#include "qor_geometry.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const size_t BATCH = 4096;

// One element of the batch: its anchored rect and the inputs the layout pass hands the solver.
template <typename T>
struct LayoutItem {
    qor::ExtRect<T> rect;
    qor::Rect<T> parent;
    qor::RectSize<T> content;
    bool separators;
    T margin;
};

// Anchor bytes (x, y, width, height) of the widget kinds a page mixes, with own values that make
// sense for them; the previous element is solved first and handed as prev.
struct WidgetKind {
    unsigned char anchors[4];
    double own[4];
    double contentWidth, contentHeight;
    bool separators;
    double margin;
};

const WidgetKind WIDGET_KINDS[] = {
    {{0, 0, 0, 0}, {10, 20, 50, 30}, 0, 0, false, 0},      // fixed
    {{0, 0, 8, 0}, {10, 0, -10, 24}, 0, 0, false, 0},      // stretches to the right edge less 10
    {{2, 2, 0, 0}, {0, 0, 120, 24}, 0, 0, false, 0},       // centred caption
    {{3, 0, 0, 0}, {-2500, 8, 80, 20}, 0, 0, false, 0},    // percentage column
    {{0, 0, 3, 3}, {0, 0, 4, 3}, 0, 0, false, 0},          // image keeping a 4:3 ratio
    {{0, 0, 5, 5}, {0, 0, 0, 0}, 96, 18, false, 0},        // label sized by its content, capped
    {{0, 0, 6, 6}, {0, 0, 0, 0}, 150, 40, false, 0},       // content, at least the parent
    {{18, 17, 22, 23}, {10, -20, 5, 0}, 0, 0, true, 0},    // placed between separators
    {{0, 0, 0, 0}, {100, 0, 100, 100}, 0, 0, false, 6},    // with a margin to its neighbours
};

template <typename T>
std::vector<LayoutItem<T>> makeBatch()
{
    std::vector<LayoutItem<T>> batch(BATCH);
    const size_t kindCount = sizeof(WIDGET_KINDS) / sizeof(WIDGET_KINDS[0]);
    for (size_t index = 0; index < BATCH; ++index) {
        const WidgetKind& kind = WIDGET_KINDS[(index * 7) % kindCount];
        LayoutItem<T>& item = batch[index];
        static_cast<qor::Rect<T>&>(item.rect) =
            qor::Rect<T>(T(kind.own[0]), T(kind.own[1]), T(kind.own[2]), T(kind.own[3]));
        item.rect.xAnchor = kind.anchors[0];
        item.rect.yAnchor = kind.anchors[1];
        item.rect.widthAnchor = kind.anchors[2];
        item.rect.heightAnchor = kind.anchors[3];
        // Parents vary like the panels of a page.
        item.parent = qor::Rect<T>(T(index % 13), T(index % 29), T(200 + index % 401), T(100 + index % 157));
        item.content = qor::RectSize<T>(T(kind.contentWidth), T(kind.contentHeight));
        item.separators = kind.separators;
        item.margin = T(kind.margin);
    }
    return batch;
}

template <typename T>
void BM_solveRect(benchmark::State& state)
{
    const std::vector<LayoutItem<T>> batch = makeBatch<T>();
    qor::Array<T> vSeparators, hSeparators;
    for (int position : {40, 120, 260}) vSeparators.pushBack(T(position));
    for (int position : {30, 80}) hSeparators.pushBack(T(position));
    std::vector<qor::Rect<T>> results(BATCH);
    // Every element of the batch solves: a refused anchor would measure the early exit.
    for (const LayoutItem<T>& item : batch)
        if (!item.rect.solveRect(results[0], item.parent, results[0], results[0], item.content, &hSeparators,
                                 &vSeparators, item.margin))
            state.SkipWithError("an element of the batch does not solve");
    for (auto _ : state) {
        qor::Rect<T> previous;
        const qor::Rect<T> next;
        for (size_t index = 0; index < BATCH; ++index) {
            const LayoutItem<T>& item = batch[index];
            item.rect.solveRect(results[index], item.parent, previous, next, item.content,
                                item.separators ? &hSeparators : nullptr, item.separators ? &vSeparators : nullptr,
                                item.margin);
            previous = results[index];
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * BATCH));
}

BENCHMARK_TEMPLATE(BM_solveRect, float);
BENCHMARK_TEMPLATE(BM_solveRect, double);
BENCHMARK_TEMPLATE(BM_solveRect, int);
BENCHMARK_TEMPLATE(BM_solveRect, long);

} // namespace
