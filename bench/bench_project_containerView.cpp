// Container view hot paths, once per frame in a list view: the on-screen layout of a still list of
// 10,000 rows with 30 on screen (placement, the shortcut offset and the map move per visible row),
// the same list scrolled by one row per frame (one instance made and one dropped per frame), and
// the unfolding of an unchanged item tree, which must cost one test.
#include "bench_project_support.h"
#include "qor_containerViewElement2D.h"
#include "qor_instance.h"
#include "qor_viewItem2D.h"

#include <benchmark/benchmark.h>

namespace {

void unfoldTemplate(qor::IObject*, qor::IElement2D<float>* element, qor::IElement2D<float>*)
{
    auto* instance = dynamic_cast<qor::IInstanceElement2D<float>*>(element);
    auto* shown = dynamic_cast<qor::ITemplate2D<float>*>(instance->getReference().getObject());
    instance->setUnfoldedAspect(dynamic_cast<qor::IElement2D<float>*>(shown->getContent(0)));
    instance->updateUnfoldedAspect();
}

void layOutNothing(qor::IObject*, qor::ISceneReserved*, qor::IElement2D<float>*, qor::IElement2D<float>*,
                   const qor::Rect<float>&, bool_t, bool_t)
{
}

// A view of `rows` rows of height 20 showing a one-cell template, laid out once.
struct RowList {
    explicit RowList(int rows)
    {
        startProject();
        m_template = qor_createObject<qor::IDynamicTemplate2D<float> >();
        qor::IElement2D<float>* content = qor_createObject<qor::IElement2D<float> >();
        m_template->setContent(content);
        content->release();
        m_view = new qor::ContainerViewElement2D<float>();
        m_parent = qor_createObject<qor::IElement2D<float> >();
        qor::IListOfObjects* items = m_view->getMutableViewItems(0);
        for (int row = 0; row < rows; ++row) {
            auto* item = new qor::ViewItem2D<float>();
            item->getMutableAspectTemplate().refObject(m_template, QOR_ELEMENT_CLASS_GUID);
            item->getMutableItemCanvas2D().m_fixedSize = qor::RectSize<float>(300, 20);
            items->pushBack(item);
            item->release();
        }
        frame();
    }
    ~RowList()
    {
        m_view->release();
        m_parent->release();
        m_template->release();
    }

    void frame()
    {
        uint32_t depth = 0;
        m_view->unfoldViewItems(nullptr, depth);
        m_view->unfoldElementsOnScreen(nullptr, qor::Rect<float>(0, 0, 300, 600), m_parent, m_parent,
                                       &unfoldTemplate, &layOutNothing);
    }

    qor::IDynamicTemplate2D<float>* m_template;
    qor::ContainerViewElement2D<float>* m_view;
    qor::IElement2D<float>* m_parent;
};

void BM_StillListOnScreen(benchmark::State& state)
{
    RowList list(10000);
    for (auto _ : state) list.frame();
}
BENCHMARK(BM_StillListOnScreen);

void BM_ListScrolledByOneRowPerFrame(benchmark::State& state)
{
    RowList list(10000);
    float offset = 0;
    for (auto _ : state) {
        offset = offset >= 20 * 9000 ? 0 : offset + 20;
        list.m_view->getMutableOffsetPosition().y = offset;
        list.frame();
    }
}
BENCHMARK(BM_ListScrolledByOneRowPerFrame);

void BM_UnfoldUnchangedTree(benchmark::State& state)
{
    RowList list(10000);
    for (auto _ : state) {
        uint32_t depth = 0;
        list.m_view->unfoldViewItems(nullptr, depth);
        benchmark::DoNotOptimize(depth);
    }
}
BENCHMARK(BM_UnfoldUnchangedTree);

} // namespace
