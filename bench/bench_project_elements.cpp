// The element hot paths: the flat draw order of 1,000 children read from its cache (what the engines
// do every frame) and rebuilt after a change, setting a property on every matching descendant of a
// skin-like tree through a nodes[...] path, and the "*" name matcher beside fnmatch(3).
#include "bench_project_support.h"
#include "qor_element.h"
#include "qor_nodePath.h"
#include "qor_variableValue.h"

#include <benchmark/benchmark.h>

#include <fnmatch.h>

#include <string>

namespace {

qor::Element* addChild(qor::IElement& parent, const std::string& name, int32_t rank)
{
    qor::Element* child = new qor::Element();
    child->setName(name.c_str());
    child->setDrawOrderRank(rank);
    parent.pushBack(child);
    child->release();
    return child;
}

void BM_UnfoldedDrawOrderCached(benchmark::State& state)
{
    startProject();
    qor::Element root;
    for (int i = 0; i < 1000; ++i) addChild(root, "child", i % 5);
    for (auto _ : state) benchmark::DoNotOptimize(root.getUnfoldedDrawOrder());
}
BENCHMARK(BM_UnfoldedDrawOrderCached);

void BM_UnfoldedDrawOrderRebuilt(benchmark::State& state)
{
    startProject();
    qor::Element root;
    for (int i = 0; i < 1000; ++i) addChild(root, "child", i % 5);
    for (auto _ : state) {
        root.getDrawOrder()->setDirty(1);
        benchmark::DoNotOptimize(root.getUnfoldedDrawOrder());
    }
}
BENCHMARK(BM_UnfoldedDrawOrderRebuilt);

// 100 aspects of 5 elements each, two of them captions: 500 elements below the root.
void BM_NodePathSetOverASkinTree(benchmark::State& state)
{
    startProject();
    qor::Element root;
    for (int aspect = 0; aspect < 100; ++aspect) {
        qor::Element* layer = addChild(root, "Aspect_" + std::to_string(aspect), 0);
        for (const char* name : {"Caption_Text", "Background", "Caption_Shadow", "Frame"})
            addChild(*layer, name, 0);
    }
    qor::VariableValue<unsigned char> visible;
    visible.setValue(1);
    for (auto _ : state) benchmark::DoNotOptimize(root.setVariableValue("nodes[Caption*].visible", &visible));
}
BENCHMARK(BM_NodePathSetOverASkinTree);

const char* const g_names[] = {"ScrollClientAreaHScrollBar", "TextBoxAspect_Text_3", "RegularButtonAspect_Caption",
                               "DesktopWallpaper"};
const char* const g_patterns[] = {"Scroll*Bar", "TextBoxAspect_Text*", "*Caption", "Desk*Wall*"};

void BM_StarMatcher(benchmark::State& state)
{
    qor::String names[4];
    qor::String patterns[4];
    for (int i = 0; i < 4; ++i) {
        names[i] = g_names[i];
        patterns[i] = g_patterns[i];
    }
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(qor::matchesNamePattern(names[i], patterns[i]));
}
BENCHMARK(BM_StarMatcher);

void BM_Fnmatch(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(fnmatch(g_patterns[i], g_names[i], 0));
}
BENCHMARK(BM_Fnmatch);

} // namespace
