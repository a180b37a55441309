// The object containers next to the standard containers on the same keys and objects: the hash map
// of objects against std::unordered_map (same hash), the sorted map of objects and the plain sorted
// map against std::map, the list of objects against std::vector, and a GUID lookup through a tree of
// GUID tree nodes. The object containers also count a reference per stored object, which the
// standard ones do not; their iterators (the sorted map's keeps a stack) are part of what is measured.
#include "bench_support.h"
#include "qor_containerOfObjects.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_containerOfObjectsSortedMap.h"
#include "qor_hash.h"
#include "qor_sortedMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

const uint32_t ITEM_COUNT = 10000;
const uint32_t TREE_FAN_OUT = 10;

// ITEM_COUNT objects, their GUIDs and a fixed shuffle of 0..ITEM_COUNT-1 as integer keys; kept for
// the whole run.
struct Items {
    Items()
    {
        benchSupport::startCore();
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) {
            qor::IObject* object = qor_createObject<qor::IObject>();
            if (object == nullptr) std::abort();
            m_objects.push_back(object);
            m_guids.push_back(object->getGUID());
            m_keys.push_back(static_cast<int>(index));
        }
        uint64_t state = 0x9e3779b97f4a7c15ull;
        for (uint32_t index = ITEM_COUNT - 1; index > 0; --index) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            std::swap(m_keys[index], m_keys[(state >> 33) % (index + 1)]);
        }
    }

    std::vector<qor::IObject*> m_objects;
    std::vector<guid_t> m_guids;
    std::vector<int> m_keys;
};

const Items& items()
{
    static const Items instance;
    return instance;
}

template <typename Map>
Map* newContainerOf()
{
    Map* map = qor_createObject<Map>();
    if (map == nullptr) std::abort();
    return map;
}

void countItems(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * ITEM_COUNT); }

// ---- hash map of objects keyed by GUID

typedef std::unordered_map<guid_t, qor::IObject*, qor::Hash<guid_t>, qor::EqualTo<guid_t> > StdGuidMap;

qor::IHashMapOfObjects<guid_t>* filledHashMapOfObjects()
{
    const Items& all = items();
    qor::IHashMapOfObjects<guid_t>* map = newContainerOf<qor::IHashMapOfObjects<guid_t> >();
    for (uint32_t index = 0; index < ITEM_COUNT; ++index) map->pushBack(all.m_guids[index], all.m_objects[index], nullptr);
    return map;
}

StdGuidMap filledStdGuidMap()
{
    const Items& all = items();
    StdGuidMap map;
    for (uint32_t index = 0; index < ITEM_COUNT; ++index) map.emplace(all.m_guids[index], all.m_objects[index]);
    return map;
}

void BM_HashMapOfObjects_PushBack(benchmark::State& state)
{
    items();
    for (auto _ : state) {
        qor::IHashMapOfObjects<guid_t>* map = filledHashMapOfObjects();
        benchmark::DoNotOptimize(map->getSize());
        map->release();
    }
    countItems(state);
}
BENCHMARK(BM_HashMapOfObjects_PushBack);

void BM_StdUnorderedMap_Emplace(benchmark::State& state)
{
    items();
    for (auto _ : state) {
        StdGuidMap map = filledStdGuidMap();
        benchmark::DoNotOptimize(map.size());
    }
    countItems(state);
}
BENCHMARK(BM_StdUnorderedMap_Emplace);

void BM_HashMapOfObjects_Find(benchmark::State& state)
{
    const Items& all = items();
    qor::IHashMapOfObjects<guid_t>* map = filledHashMapOfObjects();
    for (auto _ : state) {
        for (uint32_t index = 0; index < ITEM_COUNT; ++index)
            benchmark::DoNotOptimize(map->findConst(all.m_guids[index])->m_second);
    }
    map->release();
    countItems(state);
}
BENCHMARK(BM_HashMapOfObjects_Find);

void BM_StdUnorderedMap_Find(benchmark::State& state)
{
    const Items& all = items();
    StdGuidMap map = filledStdGuidMap();
    for (auto _ : state) {
        for (uint32_t index = 0; index < ITEM_COUNT; ++index)
            benchmark::DoNotOptimize(map.find(all.m_guids[index])->second);
    }
    countItems(state);
}
BENCHMARK(BM_StdUnorderedMap_Find);

void BM_HashMapOfObjects_Iterate(benchmark::State& state)
{
    qor::IHashMapOfObjects<guid_t>* map = filledHashMapOfObjects();
    for (auto _ : state) {
        for (qor::HashMapOfObjectsIterator<guid_t> it = map->beginConst(); it != map->endConst(); ++it)
            benchmark::DoNotOptimize(it->m_second);
    }
    map->release();
    countItems(state);
}
BENCHMARK(BM_HashMapOfObjects_Iterate);

void BM_StdUnorderedMap_Iterate(benchmark::State& state)
{
    StdGuidMap map = filledStdGuidMap();
    for (auto _ : state) {
        for (const auto& entry : map) benchmark::DoNotOptimize(entry.second);
    }
    countItems(state);
}
BENCHMARK(BM_StdUnorderedMap_Iterate);

// ---- sorted maps keyed by int, inserted in shuffled order

qor::ISortedMapOfObjects<int>* filledSortedMapOfObjects()
{
    const Items& all = items();
    qor::ISortedMapOfObjects<int>* map = newContainerOf<qor::ISortedMapOfObjects<int> >();
    for (uint32_t index = 0; index < ITEM_COUNT; ++index) map->insert(all.m_keys[index], all.m_objects[index], nullptr);
    return map;
}

void fillSortedMap(qor::SortedMap<int, qor::IObject*>& map)
{
    const Items& all = items();
    for (uint32_t index = 0; index < ITEM_COUNT; ++index) map.insert(all.m_keys[index], all.m_objects[index]);
}

void fillStdMap(std::map<int, qor::IObject*>& map)
{
    const Items& all = items();
    for (uint32_t index = 0; index < ITEM_COUNT; ++index) map.emplace(all.m_keys[index], all.m_objects[index]);
}

void BM_SortedMapOfObjects_Insert(benchmark::State& state)
{
    items();
    for (auto _ : state) {
        qor::ISortedMapOfObjects<int>* map = filledSortedMapOfObjects();
        benchmark::DoNotOptimize(map->getSize());
        map->release();
    }
    countItems(state);
}
BENCHMARK(BM_SortedMapOfObjects_Insert);

void BM_SortedMap_Insert(benchmark::State& state)
{
    items();
    for (auto _ : state) {
        qor::SortedMap<int, qor::IObject*> map;
        fillSortedMap(map);
        benchmark::DoNotOptimize(map.getSize());
    }
    countItems(state);
}
BENCHMARK(BM_SortedMap_Insert);

void BM_StdMap_Insert(benchmark::State& state)
{
    items();
    for (auto _ : state) {
        std::map<int, qor::IObject*> map;
        fillStdMap(map);
        benchmark::DoNotOptimize(map.size());
    }
    countItems(state);
}
BENCHMARK(BM_StdMap_Insert);

void BM_SortedMapOfObjects_Find(benchmark::State& state)
{
    const Items& all = items();
    qor::ISortedMapOfObjects<int>* map = filledSortedMapOfObjects();
    for (auto _ : state) {
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) benchmark::DoNotOptimize(map->find(all.m_keys[index]));
    }
    map->release();
    countItems(state);
}
BENCHMARK(BM_SortedMapOfObjects_Find);

void BM_SortedMap_Find(benchmark::State& state)
{
    const Items& all = items();
    qor::SortedMap<int, qor::IObject*> map;
    fillSortedMap(map);
    for (auto _ : state) {
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) benchmark::DoNotOptimize(map.find(all.m_keys[index]));
    }
    countItems(state);
}
BENCHMARK(BM_SortedMap_Find);

void BM_StdMap_Find(benchmark::State& state)
{
    const Items& all = items();
    std::map<int, qor::IObject*> map;
    fillStdMap(map);
    for (auto _ : state) {
        for (uint32_t index = 0; index < ITEM_COUNT; ++index)
            benchmark::DoNotOptimize(map.find(all.m_keys[index])->second);
    }
    countItems(state);
}
BENCHMARK(BM_StdMap_Find);

void BM_SortedMapOfObjects_Iterate(benchmark::State& state)
{
    qor::ISortedMapOfObjects<int>* map = filledSortedMapOfObjects();
    for (auto _ : state) {
        for (qor::SortedMapOfObjectsConstIterator<int> it = map->beginConst(); it != map->endConst(); ++it)
            benchmark::DoNotOptimize(it->m_second);
    }
    map->release();
    countItems(state);
}
BENCHMARK(BM_SortedMapOfObjects_Iterate);

void BM_SortedMap_Iterate(benchmark::State& state)
{
    qor::SortedMap<int, qor::IObject*> map;
    fillSortedMap(map);
    for (auto _ : state) {
        for (qor::SortedMap<int, qor::IObject*>::const_iterator it = map.beginConst(); it != map.endConst(); ++it)
            benchmark::DoNotOptimize(it->m_second);
    }
    countItems(state);
}
BENCHMARK(BM_SortedMap_Iterate);

void BM_StdMap_Iterate(benchmark::State& state)
{
    std::map<int, qor::IObject*> map;
    fillStdMap(map);
    for (auto _ : state) {
        for (const auto& entry : map) benchmark::DoNotOptimize(entry.second);
    }
    countItems(state);
}
BENCHMARK(BM_StdMap_Iterate);

// ---- list of objects

void BM_ListOfObjects_AppendAndIterate(benchmark::State& state)
{
    const Items& all = items();
    for (auto _ : state) {
        qor::IListOfObjects* list = newContainerOf<qor::IListOfObjects>();
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) list->pushBack(all.m_objects[index]);
        for (qor::ListOfObjectsIterator it = list->beginConst(); it != list->endConst(); ++it)
            benchmark::DoNotOptimize(*it);
        list->release();
    }
    countItems(state);
}
BENCHMARK(BM_ListOfObjects_AppendAndIterate);

void BM_StdVector_AppendAndIterate(benchmark::State& state)
{
    const Items& all = items();
    for (auto _ : state) {
        std::vector<qor::IObject*> vector;
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) vector.push_back(all.m_objects[index]);
        for (qor::IObject* object : vector) benchmark::DoNotOptimize(object);
    }
    countItems(state);
}
BENCHMARK(BM_StdVector_AppendAndIterate);

// ---- GUID lookup through a tree of ITEM_COUNT GUID tree nodes

// Node n hangs under node (n - 1) / TREE_FAN_OUT, so the tree is filled level by level.
struct GuidTree {
    GuidTree()
    {
        benchSupport::startCore();
        for (uint32_t index = 0; index < ITEM_COUNT; ++index) {
            qor::ITreeNodeGUIDListOfObjects* node = qor_createObject<qor::ITreeNodeGUIDListOfObjects>();
            if (node == nullptr) std::abort();
            m_guids.push_back(node->getGUID());
            if (index != 0) {
                m_nodes[(index - 1) / TREE_FAN_OUT]->pushBack(node);
                node->release();
            }
            m_nodes.push_back(node);
        }
    }
    ~GuidTree() { m_nodes[0]->release(); }

    std::vector<qor::ITreeNodeGUIDListOfObjects*> m_nodes;  // borrowed, but the root
    std::vector<guid_t> m_guids;
};

void BM_TreeNodeGUIDList_FindNodeByGUIDRecursive(benchmark::State& state)
{
    GuidTree tree;
    // Targets spread over every level, the deepest ones last in the walk.
    const uint32_t targets[] = {5, 57, 555, 1234, 4321, 7777, 9000, ITEM_COUNT - 1};
    for (auto _ : state) {
        for (uint32_t target : targets) {
            qor::ITreeNodeListOfObjects* found = tree.m_nodes[0]->findNodeByGUID(tree.m_guids[target], 1);
            if (found != tree.m_nodes[target]) state.SkipWithError("lookup missed");
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * (sizeof(targets) / sizeof(targets[0])));
}
BENCHMARK(BM_TreeNodeGUIDList_FindNodeByGUIDRecursive);

} // namespace
