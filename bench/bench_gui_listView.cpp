// A list view of 10,000 items: the full aspect update followed by the container view's unfolding of
// the items, a SHIFT range selection across the whole list, and the view saved and loaded in each of
// the four formats. No well-known library does the same job, so there is no peer here.
#include "bench_support.h"
#include "qor_fileContainer.h"
#include "qor_listColumn.h"
#include "qor_listItem.h"
#include "qor_listItemCheck.h"
#include "qor_listView.h"
#include "qor_projectMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Times three operations on one shared view of selection items. The first benchmark to call
// fixture() starts the project module, fills the view and unfolds it; later ones reuse the same
// objects, so whatever one of them changes in the items is still there for the next. The container
// view is given the view's own item list, not a second one, so an aspect update on the view and an
// unfolding by the container work on the same items. Items are reached by position through the
// unfolded list, which therefore has to be filled first.
const uint32_t ITEM_COUNT = 10000;

// The project module started and the list classes registered, once.
void startListViews()
{
    // The entry point is stored in the table before projectInitialize is called. A failed start
    // aborts, so no benchmark runs without the module.
    benchSupport::startCore([] {
        qor::ApplicationData* data = qor_getApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        if (!data->projectInitialize()) std::abort();
        qor_addObjectAllocator<qor::ListItem2D<float> >();
        qor_addObjectAllocator<qor::ListColumn2D<float> >();
        qor_addObjectAllocator<qor::ListViewWidget2D<float> >();
    });
}

// A view holding ITEM_COUNT selection items, and a container view showing them unfolded.
struct Fixture {
    Fixture()
    {
        startListViews();
        m_view = new qor::ListViewWidget2D<float>();
        qor::IListOfObjects* items = m_view->getMutableListItems(0);
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) {
            qor::ListItem2D<float>* item = new qor::ListItem2D<float>();
            item->setName("item");
            item->setIndex(index);
            item->setBehavior(qor::ListItem2DBehaviorEnum::SELECTION);
            items->pushBack(item);
            // The list keeps the item alive from here; this drops the reference held since new.
            item->release();
        }
        m_containerView = qor_createObject<qor::IContainerViewElement2D<float> >();
        if (m_containerView == nullptr) std::abort();
        m_containerView->setViewItems(items, 1);
        // itemAt reads the unfolded list, so the constructor fills it before anyone can ask for an
        // item.
        unfold();
    }
    ~Fixture()
    {
        m_containerView->release();
        m_view->release();
    }
    void unfold()
    {
        uint32_t shift = 0;
        m_containerView->unfoldViewItems(nullptr, shift);
    }
    // Indexes the unfolded array directly with no range check: index must be below the number of
    // unfolded items, 0 to 9,999 here.
    qor::IListItem2D<float>* itemAt(unsigned long index) const
    {
        return qor::asListItem<float>(m_containerView->getUnfoldedViewItems(0)->getData()[index]);
    }

    qor::ListViewWidget2D<float>* m_view;
    qor::IContainerViewElement2D<float>* m_containerView;
};

Fixture& fixture()
{
    // Held by a pointer that is not deleted, so the destructor does not run at program exit, after
    // the modules' own statics may have gone.
    static Fixture* made = new Fixture();
    return *made;
}

void BM_FullAspectUpdateAndUnfolding(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.m_view->updateListViewAspect();
        f.unfold();
        benchmark::DoNotOptimize(f.m_containerView->getUnfoldedViewItems(0));
    }
    state.SetItemsProcessed(state.iterations() * ITEM_COUNT);
}
BENCHMARK(BM_FullAspectUpdateAndUnfolding)->Unit(benchmark::kMillisecond);

void BM_ShiftRangeAcrossTheList(benchmark::State& state)
{
    Fixture& f = fixture();
    qor::IListItem2D<float>* first = f.itemAt(0);
    qor::IListItem2D<float>* last = f.itemAt(ITEM_COUNT - 1);
    for (auto _ : state) {
        // The plain check of item 0 comes first to give the SHIFT check a start for its range,
        // which then runs from item 0 to item 9,999. Both calls are timed, but an iteration counts
        // as 10,000 items.
        qor::checkListItem<float>(f.m_containerView, first, 1, qor::SelectionModeEnum::NONE);
        qor::checkListItem<float>(f.m_containerView, last, 1, qor::SelectionModeEnum::SHIFT);
    }
    state.SetItemsProcessed(state.iterations() * ITEM_COUNT);
}
BENCHMARK(BM_ShiftRangeAcrossTheList)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoad(benchmark::State& state, const char* format)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A fresh array per iteration, so no save starts with the bytes of the one before. The
        // time covers saving, loading and releasing the loaded copy together.
        qor::Array<unsigned char> data;
        if (!qor_saveToData(f.m_view, data, format, 0, "")) std::abort();
        qor::IObject* read = qor_loadFromData(data, format, "");
        if (read == nullptr) std::abort();
        read->release();
    }
    state.SetItemsProcessed(state.iterations() * ITEM_COUNT);
}
BENCHMARK_CAPTURE(BM_SaveAndLoad, raw, "raw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAndLoad, qbf, "qbf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAndLoad, xml, "xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAndLoad, json, "json")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
