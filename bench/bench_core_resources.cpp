// Content digests and pack merging over packs of N resources (N = 250, 500, 1,000).
// - updateResourceContentDigest: every resource of a dirty pack, each with two thumbnails on
//   other resources of the pack (references are digested first, once).
// - mergeResourcesPack: N source resources into a receiver of N, half of them with the content of
//   a receiver resource (recycled), half new (copied). The recycle scan is linear in the receiver
//   category per source resource, so a merge grows quadratically with N.
// INFO lines of the merge are filtered out by the log level so that they do not dominate.
#include "bench_support.h"
#include "qor_api_core.h"
#include "qor_log.h"
#include "qor_resource.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesPack.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// INFO lines of the merge are filtered out.
void startCore()
{
    benchSupport::startCore([] { qor_setLogLevel(qor::LOG_LEVEL_WARNING); });
}

guid_t guidOf(unsigned int id, unsigned int pack)
{
    char text[QOR_GUID_TEXT_SIZE];
    std::snprintf(text, sizeof(text), "%08x-%04x-4000-8000-00000000be4c", id, pack);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// A pack whose "Textures" category holds count resources with GUIDs guidOf(i, packId); resource
// i has the read-me "content <contentOf(i)>" and, from i = 2 on, thumbnails on resources i / 2
// and i / 3 of the same pack (a shallow reference graph without cycles).
template <class ContentOf>
qor::ResourcesPack* newPack(unsigned int count, unsigned int packId, ContentOf contentOf)
{
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    qor::ResourcesCategory* category = new qor::ResourcesCategory();
    category->setName("Textures");
    pack->insertCategory(category);
    char readme[48];
    for (unsigned int i = 0; i < count; ++i) {
        qor::Resource* resource = new qor::Resource();
        resource->m_guid = guidOf(i, packId);
        std::snprintf(readme, sizeof(readme), "resource %u", i);
        resource->setName(readme);
        std::snprintf(readme, sizeof(readme), "content %u", contentOf(i));
        resource->setReadme(readme);
        if (i >= 2) {
            resource->getMutableThumbnailResourceIDs().pushBack("half", qor::ResourceID(guidOf(i / 2, packId), 0),
                                                                nullptr);
            resource->getMutableThumbnailResourceIDs().pushBack("third", qor::ResourceID(guidOf(i / 3, packId), 1),
                                                                nullptr);
        }
        category->pushBackResource(resource);
        resource->release();
    }
    category->release();
    return pack;
}

void markAllDirty(qor::ResourcesPack* pack)
{
    const qor::IHashMapOfObjects<guid_t>* resources = pack->getCategory(0, "Textures")->getResources();
    for (auto it = resources->beginConst(); it != resources->endConst(); ++it)
        dynamic_cast<qor::IResource*>(it->m_second)->setDirtyContent(1);
}

void BM_updateResourceContentDigest(benchmark::State& state)
{
    startCore();
    const unsigned int count = static_cast<unsigned int>(state.range(0));
    qor::ResourcesPack* pack = newPack(count, 1, [](unsigned int i) { return i; });
    for (auto _ : state) {
        markAllDirty(pack);
        for (unsigned int i = 0; i < count; ++i)
            if (!pack->updateResourceContentDigest(guidOf(i, 1))) state.SkipWithError("digest failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
    pack->release();
}
BENCHMARK(BM_updateResourceContentDigest)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_mergeResourcesPack(benchmark::State& state)
{
    startCore();
    const unsigned int count = static_cast<unsigned int>(state.range(0));
    // The first half of the source has the content of the receiver's first half (references
    // included, since they point lower), the second half is new.
    qor::ResourcesPack* source =
        newPack(count, 2, [count](unsigned int i) { return i < count / 2 ? i : count + i; });
    for (auto _ : state) {
        state.PauseTiming();
        qor::ResourcesPack* receiver = newPack(count, 3, [](unsigned int i) { return i; });
        markAllDirty(source);
        qor::HashMap<guid_t, guid_t> oldToNew;
        state.ResumeTiming();
        receiver->mergeResourcesPack(source, oldToNew);
        state.PauseTiming();
        if (oldToNew.getSize() != count / 2) state.SkipWithError("unexpected recycling");
        receiver->release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    source->release();
}
BENCHMARK(BM_mergeResourcesPack)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
