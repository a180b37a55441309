// The project module's hot paths beside their peers: a forwarded call through one and two wrapper
// levels beside the direct virtual call, creation through the project function table beside new,
// and the per-frame emptying and refilling of a scene's unfolded list beside a std::vector of
// counted pointers.
#include "bench_project_support.h"
#include "qor_projectWrappers.h"
#include "qor_scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A class extending WScene2D<float> (as the GUI page does), bound to a plain 2D scene; a
// WScene2D<float> holding one forwards through two wrapper levels.
class ExtendedScene2D : public qor::WScene2D<float> {
public:
    ExtendedScene2D()
    {
        qor::Scene2D<float>* scene = new qor::Scene2D<float>();
        scene->setTLIObject(this);
        bindInterface(scene);
    }
};

void BM_DirectVirtualCall(benchmark::State& state)
{
    startProject();
    qor::IScene2D<float>* scene = qor_createObject<qor::IScene2D<float> >();
    for (auto _ : state) benchmark::DoNotOptimize(&scene->getViewport());
    scene->release();
}
BENCHMARK(BM_DirectVirtualCall);

void BM_ForwardedCallOneWrapper(benchmark::State& state)
{
    startProject();
    qor::WScene2D<float> wrapper;
    wrapper.initObjectInterface();
    qor::IScene2D<float>* scene = &wrapper;
    for (auto _ : state) benchmark::DoNotOptimize(&scene->getViewport());
}
BENCHMARK(BM_ForwardedCallOneWrapper);

void BM_ForwardedCallTwoWrappers(benchmark::State& state)
{
    startProject();
    qor::ModuleFunctionTable* table = qor_getApplicationData()->m_project;
    const qor::objectAllocator_FUNC plain = table->m_entries[qor::ObjectCreationSlot<qor::IScene2D<float> >::position];
    table->m_entries[qor::ObjectCreationSlot<qor::IScene2D<float> >::position] = &qor_objectAllocator<ExtendedScene2D>;
    qor::WScene2D<float> outer;
    outer.initObjectInterface();
    table->m_entries[qor::ObjectCreationSlot<qor::IScene2D<float> >::position] = plain;
    qor::IScene2D<float>* scene = &outer;
    for (auto _ : state) benchmark::DoNotOptimize(&scene->getViewport());
}
BENCHMARK(BM_ForwardedCallTwoWrappers);

void BM_CreateThroughTable(benchmark::State& state)
{
    startProject();
    for (auto _ : state) {
        qor::IScene2D<float>* scene = qor_createObject<qor::IScene2D<float> >();
        benchmark::DoNotOptimize(scene);
        scene->release();
    }
}
BENCHMARK(BM_CreateThroughTable);

void BM_CreateWithNew(benchmark::State& state)
{
    startProject();
    for (auto _ : state) {
        qor::Scene2D<float>* scene = new qor::Scene2D<float>();
        benchmark::DoNotOptimize(scene);
        scene->release();
    }
}
BENCHMARK(BM_CreateWithNew);

constexpr int UNFOLDED_ENTRIES = 10000;

void BM_UnfoldedSceneRefill(benchmark::State& state)
{
    startProject();
    qor::Scene2D<float> scene;
    qor::IElement* element = scene.getMutableRoot(0);
    qor::ISceneReserved* reserved = scene.getSceneReserved();
    for (auto _ : state) {
        reserved->clearUnfoldedScene();
        qor::List<qor::UnfoldedSceneElement>& entries = reserved->getMutableUnfoldedScene();
        for (int index = 0; index < UNFOLDED_ENTRIES; ++index) {
            element->addRef();
            entries.pushBack({qor::UnfoldedSceneElementTypeEnum::ITERATE, element, nullptr});
        }
    }
    reserved->clearUnfoldedScene();
}
BENCHMARK(BM_UnfoldedSceneRefill);

void BM_VectorOfCountedPointersRefill(benchmark::State& state)
{
    auto element = std::make_shared<int>(0);
    std::vector<std::shared_ptr<int> > entries;
    for (auto _ : state) {
        entries.clear();
        for (int index = 0; index < UNFOLDED_ENTRIES; ++index) entries.push_back(element);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_VectorOfCountedPointersRefill);

} // namespace
