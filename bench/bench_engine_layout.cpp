// The generic 2D engine's frame: one beginIteration and endIteration over generated pages of 1,000
// and 10,000 elements (a docking layout with two panels, clipping groups of rows stacked on their
// previous sibling, every other row placed by a GUID neighbour reference), per element; and the
// element matrix composition beside the same composition with cairo's matrix functions.
#include "bench_project_support.h"
#include "qor_dockingLayoutElement2D.h"
#include "qor_element2D.h"
#include "qor_engineMain.h"
#include "qor_genericEngine2D.h"
#include "qor_resourcesHandler.h"
#include "qor_scene.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

namespace {

void startEngine()
{
    startProject();
    static bool started = [] {
        qor::ApplicationData* data = qor_getApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        return data->engineInitialize() != 0;
    }();
    (void)started;
}

qor::ExtRect<float> canvas(float x, float y, float width, float height, unsigned char xAnchor, unsigned char yAnchor,
                           unsigned char widthAnchor, unsigned char heightAnchor)
{
    return qor::ExtRect<float>(qor::Rect<float>(x, y, width, height), xAnchor, yAnchor, widthAnchor, heightAnchor, 0,
                               65536, 0, 65536, qor::ExtVector2<float>());
}

template <class E>
E* add(qor::IElement* parent, const qor::ExtRect<float>& rect)
{
    E* element = new E();
    element->setUseCanvasRect(1);
    element->setCanvasRect(rect);
    parent->pushBack(element);
    element->release();
    return element;
}

// Anchor values: x/y LEFT 0, PREV_BOTTOM 6; width RIGHT 8, V_SEPARATOR_1 22; x V_SEPARATOR_1 16.
const unsigned char PREV_BOTTOM = 6;
const unsigned char PREV_RIGHT = 6;
const unsigned char RIGHT = 8;

// A page of about `count` elements.
qor::Scene2D<float>* makePage(long count)
{
    qor::Scene2D<float>* scene = new qor::Scene2D<float>();
    scene->setViewport(qor::Rect<float>(0, 0, 1280, 1024));
    qor::IElement* root = scene->getMutableRoot(0);
    auto* docking = add<qor::DockingLayoutElement2D<float> >(root, canvas(0, 0, 0, 0, 0, 0, RIGHT, RIGHT));
    qor::ExtPositionX<float> separator;
    separator.x = 320;
    docking->getMutableVSeparators().pushBack(separator);
    docking->setThickness(4);
    qor::Element2D<float>* panels[2] = {
        add<qor::Element2D<float> >(docking, canvas(0, 0, 0, 0, 0, 0, 22, RIGHT)),
        add<qor::Element2D<float> >(docking, canvas(0, 0, 0, 0, 16, 0, RIGHT, RIGHT)),
    };
    long made = 3;
    for (long group = 0; made < count; ++group) {
        auto* frame = add<qor::Element2D<float> >(panels[group % 2], canvas(0, 2, 0, 200, 0, PREV_BOTTOM, RIGHT, 0));
        frame->setClipContent(1);
        ++made;
        qor::Element2D<float>* previous = nullptr;
        for (int row = 0; row < 9 && made < count; ++row, ++made) {
            auto* item = add<qor::Element2D<float> >(frame, canvas(2, 1, -4, 20, 0, PREV_BOTTOM, RIGHT, 0));
            if (previous != nullptr && row % 2 == 1) {
                // Beside the row before instead of below it.
                item->setCanvasRect(canvas(2, 0, 40, 20, PREV_RIGHT, 0, 0, 0));
                item->getMutableHConstraintPrev().setGUID(previous->getGUID());
            }
            previous = item;
        }
    }
    return scene;
}

void BM_LayoutFrame(benchmark::State& state)
{
    startEngine();
    qor::Scene2D<float>* scene = makePage(state.range(0));
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    handler->getMutableResourcesPacks(0);
    qor::GenericEngine2D* engine = new qor::GenericEngine2D();
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(scene);
    for (auto _ : state) {
        engine->beginIteration();
        engine->endIteration();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine->release();
    handler->release();
    scene->release();
}
BENCHMARK(BM_LayoutFrame)->Arg(1000)->Arg(10000);

// The canvas element matrix: base, position, scaled position, parent offset, rotation, scale,
// minus the origin.
template <typename T>
void BM_ElementMatrix(benchmark::State& state)
{
    T angle = 12;
    for (auto _ : state) {
        qor::Matrix3x3<T> matrix;
        matrix.translate(qor::Vector2<T>(3, 4));
        matrix.translate(qor::Vector2<T>(15, 15));
        matrix.translate(qor::Vector2<T>(20, 10));
        matrix.rotate(angle);
        matrix.scale(qor::Vector2<T>(2, 1));
        matrix.translate(qor::Vector2<T>(-10, -12));
        benchmark::DoNotOptimize(matrix);
        angle += T(0.5);
    }
}
BENCHMARK(BM_ElementMatrix<float>);
BENCHMARK(BM_ElementMatrix<double>);

void BM_ElementMatrixCairo(benchmark::State& state)
{
    double angle = 12;
    for (auto _ : state) {
        cairo_matrix_t matrix;
        cairo_matrix_init_identity(&matrix);
        cairo_matrix_translate(&matrix, 3, 4);
        cairo_matrix_translate(&matrix, 15, 15);
        cairo_matrix_translate(&matrix, 20, 10);
        cairo_matrix_rotate(&matrix, angle * 3.14159265 / 180);
        cairo_matrix_scale(&matrix, 2, 1);
        cairo_matrix_translate(&matrix, -10, -12);
        benchmark::DoNotOptimize(matrix);
        angle += 0.5;
    }
}
BENCHMARK(BM_ElementMatrixCairo);

} // namespace
