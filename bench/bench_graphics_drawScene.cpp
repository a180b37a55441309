// The 2D graphics engine's walk of a scene: one frame of beginIteration, drawScene and endIteration
// over a generated page of N laid-out rect elements (a quarter of them also stroked), recorded into
// a 2D layer of the graphics tests' recording device, reported per element. The frame budgets are
// 16.7 ms (60 Hz) and 33.3 ms (30 Hz).
#include "bench_graphics_support.h"
#include "fake_graphics_device.h"
#include "material_test_support.h"
#include "qor_attribute.h"
#include "qor_graphicsEngine2D.h"
#include "qor_rectElement2D.h"

#include <benchmark/benchmark.h>

namespace {

// A drawing attribute naming material in slot index of element, which holds it.
void paint(qor::IElement* element, uint32_t index, const guid_t& material)
{
    qor::DrawingAttribute* attribute = new qor::DrawingAttribute();
    attribute->getMutableMaterial().setGUID(material);
    element->setGraphicsAttribute(index, attribute);
    attribute->release();
}

// N rects in rows of 40 on a 1920 x 1080 page, each in the scene's unfolded list.
qor::IScene2D<float>* generatedScene(int count, const guid_t& material)
{
    qor::IScene2D<float>* scene = qor_createObject<qor::IScene2D<float> >();
    qor::IElement* root = scene->getMutableRoot(0);
    for (int index = 0; index < count; ++index) {
        qor::RectElement2D<float>* element = new qor::RectElement2D<float>();
        element->getElementReserved()->setTempVisible(1);
        qor::Matrix3x3<float> matrix;
        matrix.setTranslation(qor::Vector2<float>(float(index % 40) * 48, float(index / 40 % 45) * 24));
        element->getElement2DReserved()->setTempMatrix(matrix);
        element->getElement2DReserved()->setUnfoldedRect(qor::Rect<float>(0, 0, 44, 20));
        element->getElement2DReserved()->setDisplayScaling(1);
        paint(element, 0, material);
        if (index % 4 == 0) paint(element, 1, material);
        root->pushBack(element);
        element->addRef();
        scene->getSceneReserved()->getMutableUnfoldedScene().pushBack(
            {qor::UnfoldedSceneElementTypeEnum::ITERATE, element, nullptr});
        element->release();
    }
    return scene;
}

void BM_DrawScenePerElement(benchmark::State& state)
{
    benchSupport::startGraphics();
    const int count = int(state.range(0));
    auto* device = new graphicsTest::FakeGraphicsDevice();
    qor::IGraphicsContext* context = qor_createObject<qor::IGraphicsContext>();
    graphicsTest::FakeWindow window;
    context->setDevice(device);
    context->initialize(&window, qor::GraphicsDeviceSettings());
    guid_t material;
    qor::ResourcesHandler* handler = graphicsTest::handlerWithSharedMaterial(material);
    qor::GraphicsEngine2D* engine = new qor::GraphicsEngine2D();
    engine->setContext(context);
    engine->setResourcesHandler(handler);
    qor::IScene2D<float>* scene = generatedScene(count, material);
    engine->setCurrentScene(scene);

    // The first frame brings the material to the device; the measured ones find it there.
    auto frame = [&] {
        device->m_calls.clear();
        qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        engine->beginIteration();
        if (!engine->drawScene()) std::abort();
        engine->endIteration();
        context->endDraw2DRenderingLayer();
        layer->release();
    };
    frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * count);

    engine->setCurrentScene(nullptr);
    scene->release();
    engine->release();
    handler->release();
    device->m_drawable.clear();
    context->release();
    device->release();
}
BENCHMARK(BM_DrawScenePerElement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
