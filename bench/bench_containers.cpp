// qor::HashMap and qor::Array against std::unordered_map and std::vector on the same keys.
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_string.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_set>
#include <unordered_map>
#include <vector>

namespace {

// One set of distinct keys in both worlds, in a fixed pseudo-random order, plus a shuffled
// order for lookups and removals so that neither side walks its own placement order.
template <typename QorKey, typename StdKey>
struct KeySet {
    std::vector<QorKey> m_qor;
    std::vector<StdKey> m_std;
    std::vector<size_t> m_shuffled;
};

struct IntegerKeys {
    typedef int QorKey;
    typedef int StdKey;
    static StdKey make(std::mt19937& random) { return static_cast<int>(random() & 0x7FFFFFFF); }
    static QorKey toQor(const StdKey& key) { return key; }
};

struct TextKeys {
    typedef qor::String QorKey;
    typedef std::string StdKey;
    static StdKey make(std::mt19937& random) { return "resource/" + std::to_string(random() % 100000000); }
    static QorKey toQor(const StdKey& key) { return qor::String(key.c_str()); }
};

template <typename Kind>
const KeySet<typename Kind::QorKey, typename Kind::StdKey>& getKeys(size_t count)
{
    static std::map<size_t, KeySet<typename Kind::QorKey, typename Kind::StdKey> > cache;
    auto found = cache.find(count);
    if (found != cache.end())
        return found->second;
    KeySet<typename Kind::QorKey, typename Kind::StdKey>& keys = cache[count];
    std::mt19937 random(12345);
    std::unordered_set<typename Kind::StdKey> seen;
    while (keys.m_std.size() < count) {
        typename Kind::StdKey key = Kind::make(random);
        if (seen.insert(key).second) {
            keys.m_std.push_back(key);
            keys.m_qor.push_back(Kind::toQor(key));
        }
    }
    for (size_t i = 0; i < count; ++i)
        keys.m_shuffled.push_back(i);
    std::shuffle(keys.m_shuffled.begin(), keys.m_shuffled.end(), random);
    return keys;
}

// ---- maps: insert, find, erase

template <typename Kind>
void QorHashMapInsert(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    for (auto _ : state) {
        qor::HashMap<typename Kind::QorKey, int> map;
        for (size_t i = 0; i < keys.m_qor.size(); ++i)
            map.pushBack(keys.m_qor[i], static_cast<int>(i), nullptr);
        benchmark::DoNotOptimize(map.getSize());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_qor.size());
}

template <typename Kind>
void StdUnorderedMapInsert(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    for (auto _ : state) {
        std::unordered_map<typename Kind::StdKey, int> map;
        for (size_t i = 0; i < keys.m_std.size(); ++i)
            map.emplace(keys.m_std[i], static_cast<int>(i));
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_std.size());
}

template <typename Kind>
void QorHashMapFind(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    qor::HashMap<typename Kind::QorKey, int> map;
    for (size_t i = 0; i < keys.m_qor.size(); ++i)
        map.pushBack(keys.m_qor[i], static_cast<int>(i), nullptr);
    for (auto _ : state) {
        long sum = 0;
        for (size_t index : keys.m_shuffled)
            sum += map.findConst(keys.m_qor[index])->m_second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * keys.m_qor.size());
}

template <typename Kind>
void StdUnorderedMapFind(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    std::unordered_map<typename Kind::StdKey, int> map;
    for (size_t i = 0; i < keys.m_std.size(); ++i)
        map.emplace(keys.m_std[i], static_cast<int>(i));
    for (auto _ : state) {
        long sum = 0;
        for (size_t index : keys.m_shuffled)
            sum += map.find(keys.m_std[index])->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * keys.m_std.size());
}

// Only the removals are timed; the map is refilled with the clock stopped.
template <typename Kind>
void QorHashMapErase(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    qor::HashMap<typename Kind::QorKey, int> map;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < keys.m_qor.size(); ++i)
            map.pushBack(keys.m_qor[i], static_cast<int>(i), nullptr);
        state.ResumeTiming();
        for (size_t index : keys.m_shuffled)
            map.remove(keys.m_qor[index]);
        benchmark::DoNotOptimize(map.getSize());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_qor.size());
}

template <typename Kind>
void StdUnorderedMapErase(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    std::unordered_map<typename Kind::StdKey, int> map;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < keys.m_std.size(); ++i)
            map.emplace(keys.m_std[i], static_cast<int>(i));
        state.ResumeTiming();
        for (size_t index : keys.m_shuffled)
            map.erase(keys.m_std[index]);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_std.size());
}

// ---- arrays: pushBack and iteration

template <typename Kind>
void QorArrayPushBack(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    for (auto _ : state) {
        qor::Array<typename Kind::QorKey> array;
        for (const auto& key : keys.m_qor)
            array.pushBack(key);
        benchmark::DoNotOptimize(array.getData());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_qor.size());
}

template <typename Kind>
void StdVectorPushBack(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    for (auto _ : state) {
        std::vector<typename Kind::StdKey> vector;
        for (const auto& key : keys.m_std)
            vector.push_back(key);
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * keys.m_std.size());
}

unsigned long measure(int key) { return static_cast<unsigned long>(key); }
unsigned long measure(const qor::String& key) { return key.getLength(); }
unsigned long measure(const std::string& key) { return key.size(); }

template <typename Kind>
void QorArrayIterate(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    qor::Array<typename Kind::QorKey> array;
    for (const auto& key : keys.m_qor)
        array.pushBack(key);
    for (auto _ : state) {
        unsigned long sum = 0;
        const typename Kind::QorKey* items = array.getData();
        for (unsigned long i = 0, size = array.getSize(); i < size; ++i)
            sum += measure(items[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * keys.m_qor.size());
}

template <typename Kind>
void StdVectorIterate(benchmark::State& state)
{
    const auto& keys = getKeys<Kind>(state.range(0));
    std::vector<typename Kind::StdKey> vector(keys.m_std.begin(), keys.m_std.end());
    for (auto _ : state) {
        unsigned long sum = 0;
        for (const auto& item : vector)
            sum += measure(item);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * keys.m_std.size());
}

} // namespace

#define QOR_CONTAINER_BENCHMARK(name, kind) BENCHMARK_TEMPLATE(name, kind)->Arg(1 << 10)->Arg(1 << 18)

QOR_CONTAINER_BENCHMARK(QorHashMapInsert, IntegerKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapInsert, IntegerKeys);
QOR_CONTAINER_BENCHMARK(QorHashMapInsert, TextKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapInsert, TextKeys);
QOR_CONTAINER_BENCHMARK(QorHashMapFind, IntegerKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapFind, IntegerKeys);
QOR_CONTAINER_BENCHMARK(QorHashMapFind, TextKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapFind, TextKeys);
QOR_CONTAINER_BENCHMARK(QorHashMapErase, IntegerKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapErase, IntegerKeys);
QOR_CONTAINER_BENCHMARK(QorHashMapErase, TextKeys);
QOR_CONTAINER_BENCHMARK(StdUnorderedMapErase, TextKeys);
QOR_CONTAINER_BENCHMARK(QorArrayPushBack, IntegerKeys);
QOR_CONTAINER_BENCHMARK(StdVectorPushBack, IntegerKeys);
QOR_CONTAINER_BENCHMARK(QorArrayPushBack, TextKeys);
QOR_CONTAINER_BENCHMARK(StdVectorPushBack, TextKeys);
QOR_CONTAINER_BENCHMARK(QorArrayIterate, IntegerKeys);
QOR_CONTAINER_BENCHMARK(StdVectorIterate, IntegerKeys);
QOR_CONTAINER_BENCHMARK(QorArrayIterate, TextKeys);
QOR_CONTAINER_BENCHMARK(StdVectorIterate, TextKeys);
