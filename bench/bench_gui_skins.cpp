// The skin builders: building and releasing the largest template of each family (form window, text
// box, list view, menu box, frame box), and cloning a skin's content as an instance does when it
// unfolds. The gui module is started without its display (the system module's place is taken by the
// core start), as the builders need none.
#include "bench_support.h"
#include "qor_api_graphics.h"
#include "qor_guiMain.h"
#include "qor_moduleFunctionEntry.h"
#include "qor_utils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using Template = qor::ITemplate2D<float>;
using qor::Rect;

bool_t startSystemWithoutDisplay(qor::ApplicationData* data) { return data->coreInitialize(); }

// What the builders are given: one material and five templates, made once for the program.
struct Inputs {
    qor::IMaterial* material;
    Template* templates[5];
    Rect<float> cell;
    Rect<float> inner;
    Rect<float> outer;
};

const Inputs& inputs()
{
    static const Inputs made = [] {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &startSystemWithoutDisplay;
        if (!data->guiInitialize()) std::abort();
        Inputs given;
        given.material = qor_createObject<qor::IMaterial>();
        for (Template*& made : given.templates) made = qor_createObject<Template>();
        given.cell = Rect<float>(0, 0, 40, 30);
        given.inner = Rect<float>(4, 4, 32, 22);
        given.outer = Rect<float>(1, 1, 38, 28);
        return given;
    }();
    return made;
}

typedef Template* (*FrameBoxBuilder)(const Rect<float>&, const Rect<float>&, const Rect<float>&, const Rect<float>&,
                                     const Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*);
const unsigned int FRAME_BOX_SLOT = 36;

const struct {
    const char* name;
    Template* (*build)(const Inputs& in);
} g_families[] = {
    {"form window",
     [](const Inputs& in) {
         Template** buttons = const_cast<Template**>(in.templates);
         qor::IMaterial* m = in.material;
         return qor::guiCreateFormWindowAspectTemplate(buttons, m, m, m, m, m, m);
     }},
    {"text box",
     [](const Inputs& in) {
         qor::IMaterial* m = in.material;
         return qor::guiCreateTextBoxAspectTemplate(in.cell, in.inner, in.outer, m, m, m, m, m, m, in.templates[0],
                                                    in.templates[1]);
     }},
    {"list view",
     [](const Inputs& in) {
         qor::IMaterial* m = in.material;
         return qor::guiCreateListViewAspectTemplate(in.cell, in.inner, in.inner, in.outer, m, m, m, in.templates[0],
                                                     in.templates[1]);
     }},
    {"menu box",
     [](const Inputs& in) {
         qor::IMaterial* m = in.material;
         return qor::guiCreateMenuBoxAspectTemplate(in.cell, in.inner, in.inner, in.outer, m, m, m, in.templates[0],
                                                    in.templates[1]);
     }},
    // Through the gui function table, where the start-up stores it.
    {"frame box",
     [](const Inputs& in) -> Template* {
         qor::objectAllocator_FUNC entry = qor_getApplicationData()->m_gui->m_entries[FRAME_BOX_SLOT];
         if (entry == nullptr) return nullptr;
         qor::IMaterial* m = in.material;
         return qor::fromModuleFunctionEntry<Template*(const Rect<float>&, const Rect<float>&, const Rect<float>&,
                                                       const Rect<float>&, const Rect<float>&, qor::IMaterial*,
                                                       qor::IMaterial*, qor::IMaterial*)>(entry)(
             in.cell, in.inner, in.inner, in.outer, in.inner, m, m, m);
     }},
};
const int FAMILY_COUNT = sizeof(g_families) / sizeof(g_families[0]);

void BM_BuildAndRelease(benchmark::State& state)
{
    const auto& family = g_families[state.range(0)];
    state.SetLabel(family.name);
    const Inputs& given = inputs();
    Template* probe = family.build(given);
    if (probe == nullptr) {
        state.SkipWithError("builder not stored");
        return;
    }
    probe->release();
    for (auto _ : state) {
        Template* made = family.build(given);
        benchmark::DoNotOptimize(made);
        made->release();
    }
}
BENCHMARK(BM_BuildAndRelease)->DenseRange(0, FAMILY_COUNT - 1);

// The content of the skin cloned and released, as each instance of it unfolds and goes.
void BM_UnfoldByClone(benchmark::State& state)
{
    const auto& family = g_families[state.range(0)];
    state.SetLabel(family.name);
    Template* made = family.build(inputs());
    if (made == nullptr) {
        state.SkipWithError("builder not stored");
        return;
    }
    qor::IElement* content = made->getContent(0);
    for (auto _ : state) {
        qor::IObject* unfolded = content->clone();
        benchmark::DoNotOptimize(unfolded);
        unfolded->release();
    }
    made->release();
}
BENCHMARK(BM_UnfoldByClone)->DenseRange(0, FAMILY_COUNT - 1);

} // namespace
