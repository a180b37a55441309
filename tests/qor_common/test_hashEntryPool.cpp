// The entry pool of the hash containers without an allocator of their own: cells reused after
// removals and across growth, slabs added as the pool runs out, everything given back when the
// container empties, and a pool retired when the container is given an allocator.
#include "qor_hashmap.h"
#include "qor_hashmultimap.h"
#include "qor_hashset.h"
#include "qor_memory.h"
#include "qor_string.h"

#include "hash_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hashEntryPoolTests {

using hash_test::CountingAllocator;
using hash_test::expectConsistent;
using hash_test::keysOf;
using hash_test::Tracked;

namespace {

typedef qor::HashMap<int, int> IntMap;
typedef qor::HashMap<qor::String, Tracked> TextMap;

qor::String keyText(int key)
{
    return qor::String(("key/" + std::to_string(key)).c_str());
}

// Many slabs (the largest ones included), then removals and new keys without growth: the new
// entries take the freed cells, so the counted memory does not move; the buckets stay right.
TEST(HashEntryPool, FreedCellsServeNewEntriesAcrossSlabs)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    {
        IntMap map;
        for (int key = 0; key < 20000; ++key)
            ASSERT_TRUE(map.pushBack(key, key, nullptr));
        EXPECT_TRUE(map.m_entryPool);
        const unsigned long buckets = map.m_bucketCount;
        const unsigned long filled = qor_getProcessMemoryAmount();
        for (int key = 0; key < 20000; key += 2)
            ASSERT_TRUE(map.remove(key));
        for (int key = 20000; key < 30000; ++key)
            ASSERT_TRUE(map.pushBack(key, -key, nullptr));
        EXPECT_EQ(buckets, map.m_bucketCount);
        EXPECT_EQ(filled, qor_getProcessMemoryAmount());
        expectConsistent(map);
        for (int key = 0; key < 30000; ++key) {
            const bool present = key >= 20000 || key % 2 == 1;
            ASSERT_EQ(present, map.find(key) != map.end()) << key;
            if (present) {
                EXPECT_EQ(key >= 20000 ? -key : key, map.find(key)->m_second);
            }
        }
    }
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

// Growth takes nothing but the larger bucket array: the entries keep their cells and nodes.
TEST(HashEntryPool, GrowthAllocatesOnlyTheNewBucketArray)
{
    IntMap map;
    for (int key = 1; key <= 11; ++key)  // the 7th entry opened a slab of 8 cells, which has room for the 12th
        map.pushBack(key, key, nullptr);
    ASSERT_EQ(16u, map.m_bucketCount);
    const unsigned long before = qor_getProcessMemoryAmount();
    map.pushBack(12, 12, nullptr);
    ASSERT_EQ(32u, map.m_bucketCount);
    EXPECT_EQ(16 * sizeof(qor::List<IntMap::Entry*>), qor_getProcessMemoryAmount() - before);
    expectConsistent(map);
    EXPECT_EQ(12, map.find(12)->m_second);
}

// Class keys and values in pooled entries are destroyed once, by every way of emptying a map,
// and the pool goes with the last entry: a refilled map starts a new pool.
TEST(HashEntryPool, EmptyingTheMapDestroysEntriesAndReleasesThePool)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    Tracked::s_live = 0;
    {
        TextMap map;
        for (int round = 0; round < 4; ++round) {
            for (int key = 0; key < 300; ++key)
                ASSERT_TRUE(map.pushBack(keyText(key), Tracked(key), nullptr));
            EXPECT_EQ(300, Tracked::s_live);
            expectConsistent(map);
            switch (round) {
            case 0:
                for (int key = 299; key >= 0; --key)
                    ASSERT_TRUE(map.remove(keyText(key)));
                break;
            case 1:
                map.clear();
                break;
            case 2: {
                TextMap::iterator first = map.begin();
                TextMap::iterator last = map.end();
                map.removeRange(first, last);
                break;
            }
            default:
                while (map.popBack()) {
                }
            }
            EXPECT_EQ(0, Tracked::s_live) << "round " << round;
            EXPECT_FALSE(map.m_entryPool);
            expectConsistent(map);
            EXPECT_EQ(before, qor_getProcessMemoryAmount()) << "round " << round;
        }
        for (int key = 0; key < 50; ++key)
            map.pushBack(keyText(key), Tracked(key), nullptr);
    }
    EXPECT_EQ(0, Tracked::s_live);
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

// A map that has an allocator from the start never pools; one given an allocator while pooled
// keeps its pooled entries where they are and serves the rest through the allocator, through
// growth, removals of both kinds of entries and the final clear.
TEST(HashEntryPool, AnAllocatorGivenToAPooledMapRetiresThePool)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    {
        IntMap own;
        own.setAllocatorUnsafe(CountingAllocator::get());
        own.pushBack(1, 1, nullptr);
        EXPECT_FALSE(own.m_entryPool);
        own.clear();

        IntMap map;
        for (int key = 0; key < 40; ++key)
            map.pushBack(key, key, nullptr);
        EXPECT_TRUE(map.m_entryPool);
        map.setAllocatorUnsafe(CountingAllocator::get());
        for (int key = 40; key < 200; ++key) {
            ASSERT_TRUE(map.pushBack(key, key, nullptr));
            if (key % 3 == 0) {
                ASSERT_TRUE(map.remove(key - 37));
            }
        }
        EXPECT_GT(CountingAllocator::s_allocations, 160);
        expectConsistent(map);
        for (int key = 0; key < 200; key += 5)
            map.remove(key);
        expectConsistent(map);
        std::vector<int> keys = keysOf(map);
        for (int key : keys)
            ASSERT_EQ(key, map.find(key)->m_second);
        map.clear();
        EXPECT_FALSE(map.m_entryPool);
    }
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

// Swapping hands the pool over with the buckets; both maps go on working on their own terms.
TEST(HashEntryPool, SwapHandsThePoolOver)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    qor::Allocator* allocator = CountingAllocator::get();
    {
        IntMap pooled;
        IntMap counted;
        counted.setAllocatorUnsafe(allocator);
        for (int key = 0; key < 30; ++key) {
            pooled.pushBack(key, key, nullptr);
            counted.pushBack(1000 + key, key, nullptr);
        }
        pooled.swap(counted);
        EXPECT_FALSE(pooled.m_entryPool);
        EXPECT_TRUE(counted.m_entryPool);
        for (int key = 30; key < 100; ++key) {
            pooled.pushBack(1000 + key, key, nullptr);
            counted.pushBack(key, key, nullptr);
        }
        for (int key = 0; key < 100; key += 2) {
            ASSERT_TRUE(pooled.remove(1000 + key));
            ASSERT_TRUE(counted.remove(key));
        }
        expectConsistent(pooled);
        expectConsistent(counted);
    }
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

// The sets and the grouping containers share the pool.
TEST(HashEntryPool, SetsAndMultimapsPoolToo)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    {
        qor::HashSet<int> set;
        qor::HashMultiMap<qor::String, int> multimap;
        for (int key = 0; key < 500; ++key) {
            set.pushBack(key, nullptr);
            multimap.pushBack(keyText(key % 100), key, nullptr);
        }
        EXPECT_TRUE(set.m_entryPool);
        EXPECT_TRUE(multimap.m_entryPool);
        for (int key = 0; key < 500; key += 3)
            set.remove(key);
        for (int key = 0; key < 100; key += 3)
            EXPECT_EQ(5u, multimap.remove(keyText(key)));
        expectConsistent(set);
        expectConsistent(multimap);
    }
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

} // namespace

} // namespace hashEntryPoolTests
