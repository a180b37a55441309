/*
 * Exercises a hash map that keeps several values per key, with one chained entry for a key and its
 * values in the order added. The tests add pairs, then compare returned counts and flags, the key
 * order of the chain and internal fields such as m_bucketCount. An addition tries m_lastEntry
 * before it hashes, so remove, clear and swap have to keep that pointer in step with the chain.
 * The counters in the helper types are static, so their starting values matter to a test.
 */
#include "qor_hashmultimap.h"
#include "qor_string.h"
#include "qor_wrappedString.h"

#include "hash_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hashmultimapTests {

using hash_test::CountingAllocator;
using hash_test::expectConsistent;
using hash_test::keysOf;
using hash_test::Tracked;

namespace {

typedef qor::HashMultiMap<int, int> IntMultiMap;

// A null pointer, which front() and back() give for a map without keys, becomes an empty vector,
// so a wrong result shows as a mismatch instead of a crash.
std::vector<int> valuesOf(const qor::Array<int>* values)
{
    if (values == nullptr)
        return {};
    return std::vector<int>(values->getData(), values->getData() + values->getSize());
}

// Counts every hash it computes, to show when the m_lastEntry shortcut skips hashing.
struct CountingHash {
    // Static, so the const call operator can change it and a test can read it without reaching the
    // hash object. It is shared by all maps of this type and must be reset before counting.
    static int s_calls;
    unsigned int operator()(int key) const
    {
        ++s_calls;
        return static_cast<unsigned int>(key);
    }
};
int CountingHash::s_calls = 0;

typedef qor::HashMultiMapBase<int, int, CountingHash, qor::EqualTo<int> > CountedMultiMap;

} // namespace

TEST(HashMultiMap, ValuesOfAKeyStayInTheOrderAdded)
{
    IntMultiMap map;
    // 9 is neither of the two results, so the check for 0 also proves that pushBack wrote the
    // flag.
    bool_t existed = 9;
    map.pushBack(5, 1, &existed);
    EXPECT_EQ(0, existed);
    // The key already has an entry, so pushFront appends like pushBack: the values become 1, 2 and
    // not 2, 1.
    map.pushFront(5, 2, &existed);
    EXPECT_EQ(1, existed);
    qor::Array<int>* values = map.pushBack(5, 3, &existed);
    EXPECT_EQ(1, existed);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), valuesOf(values));
    EXPECT_EQ(1u, map.getSize());
    EXPECT_EQ(3u, map.count(5));
    // With one key, the first and last entries are the same, and the pointer returned by pushBack
    // is that entry's own array, not a copy.
    EXPECT_EQ(map.front(), values);
    EXPECT_EQ(map.back(), values);
    EXPECT_EQ(0u, map.count(6));
}

TEST(HashMultiMap, PushFrontPlacesOnlyNewKeys)
{
    IntMultiMap map;
    map.pushBack(1, 10, nullptr);
    map.pushBack(2, 20, nullptr);
    map.pushFront(3, 30, nullptr);
    // Key 2 is already stored and keeps its place at the back; 21 goes behind 20. Key 3 was new,
    // so it did move to the front, giving 3, 1, 2.
    map.pushFront(2, 21, nullptr);
    EXPECT_EQ((std::vector<int>{3, 1, 2}), keysOf(map));
    EXPECT_EQ((std::vector<int>{20, 21}), valuesOf(map.back()));
    EXPECT_EQ((std::vector<int>{30}), valuesOf(map.front()));
    expectConsistent(map);
}

// Runs under one key skip hashing; a key met again after another one is searched in its bucket.
TEST(HashMultiMap, LastEntryShortcut)
{
    CountedMultiMap map;
    bool_t existed = 9;
    CountingHash::s_calls = 0;
    map.pushBack(1, 10, &existed);
    EXPECT_EQ(1, CountingHash::s_calls);
    EXPECT_EQ(0, existed);
    map.pushBack(1, 11, &existed);
    EXPECT_EQ(1, CountingHash::s_calls);
    EXPECT_EQ(1, existed);
    // Adding key 2 costs the second hash and makes its entry the last one. Returning to key 1
    // therefore costs the third, although key 1 has been stored since the start.
    map.pushBack(2, 20, nullptr);
    map.pushBack(1, 12, &existed);
    EXPECT_EQ(3, CountingHash::s_calls);
    EXPECT_EQ(1, existed);
    EXPECT_EQ(map.m_head, map.m_lastEntry);

    // Lookups leave m_lastEntry alone.
    map.find(2);
    EXPECT_EQ(map.m_head, map.m_lastEntry);

    // Once its entry is gone the next addition searches again.
    EXPECT_EQ(3u, map.remove(1));
    // The removed entry was the one m_lastEntry named. Left in place, the pointer would refer to a
    // freed entry at the next addition.
    EXPECT_EQ(nullptr, map.m_lastEntry);
    // Taken here because the find and remove calls above may have hashed too; the check needs just
    // the one hash of the next pushBack.
    const int before = CountingHash::s_calls;
    map.pushBack(2, 21, &existed);
    EXPECT_EQ(before + 1, CountingHash::s_calls);
    EXPECT_EQ(1, existed);
    EXPECT_EQ(map.m_head, map.m_lastEntry);
    map.clear();
    EXPECT_EQ(nullptr, map.m_lastEntry);
}

TEST(HashMultiMap, RemoveReturnsTheNumberOfValues)
{
    IntMultiMap map;
    map.pushBack(7, 1, nullptr);
    map.pushBack(7, 2, nullptr);
    map.pushBack(8, 3, nullptr);
    EXPECT_EQ(0u, map.remove(9));
    // The result counts values, not entries: key 7 holds 1 and 2, so removing its single entry
    // gives 2. Key 8 then gives 1 when popped, and 0 means there was nothing to remove.
    EXPECT_EQ(2u, map.remove(7));
    EXPECT_EQ(0u, map.count(7));
    EXPECT_EQ(1u, map.popBack());
    EXPECT_EQ(0u, map.popBack());
    EXPECT_EQ(0u, map.popFront());
    EXPECT_EQ(nullptr, map.front());
    EXPECT_EQ(nullptr, map.back());
    EXPECT_EQ(nullptr, map.frontConst());
    EXPECT_EQ(nullptr, map.backConst());
    expectConsistent(map);
}

// Growth counts keys, never values.
TEST(HashMultiMap, GrowthCountsDistinctKeys)
{
    IntMultiMap map;
    // Fifty values under five keys still fit in 8 buckets. The sixth key brings the count to three
    // quarters of 8, and the table doubles to 16.
    for (int key = 1; key <= 5; ++key) {
        for (int value = 0; value < 10; ++value)
            map.pushBack(key, value, nullptr);
    }
    EXPECT_EQ(8u, map.m_bucketCount);
    map.pushBack(6, 0, nullptr);
    EXPECT_EQ(16u, map.m_bucketCount);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), keysOf(map));
    expectConsistent(map);
}

TEST(HashMultiMap, CopyAppendsValuesAfterExistingOnes)
{
    IntMultiMap target;
    target.pushBack(1, 100, nullptr);
    IntMultiMap source;
    source.pushBack(2, 20, nullptr);
    source.pushBack(1, 10, nullptr);
    source.pushBack(1, 11, nullptr);
    // The source is walked in its own order, 2 then 1. Key 2 is new and goes to the back, while 10
    // and 11 join the 100 already under key 1.
    target.copy(source);
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(target));
    EXPECT_EQ((std::vector<int>{100, 10, 11}), valuesOf(target.front()));
    EXPECT_EQ((std::vector<int>{20}), valuesOf(target.back()));
}

// Copying onto itself reads a snapshot and so ends, with every key's values doubled.
TEST(HashMultiMap, CopyOntoItselfTerminates)
{
    IntMultiMap map;
    map.pushBack(1, 10, nullptr);
    map.pushBack(1, 11, nullptr);
    map.pushBack(2, 20, nullptr);
    map.copy(map);
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(map));
    EXPECT_EQ((std::vector<int>{10, 11, 10, 11}), valuesOf(map.front()));
    EXPECT_EQ((std::vector<int>{20, 20}), valuesOf(map.back()));
    expectConsistent(map);
}

TEST(HashMultiMap, RangesAndPositionsWithoutAnEntry)
{
    IntMultiMap map;
    for (int key = 1; key <= 5; ++key)
        map.pushBack(key, key, nullptr);
    IntMultiMap::iterator end = map.end();
    EXPECT_EQ(0u, map.removeByPosition(end));

    IntMultiMap::iterator first = map.find(4);
    IntMultiMap::iterator last = map.end();
    // Removes 4 and 5; end() as the last position means up to the end of the chain.
    map.removeRange(first, last);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), keysOf(map));

    // Looked up afresh, because the entry that first named was removed by the previous range.
    first = map.find(3);
    last = map.find(1);  // before first: the walk stops at the end of the chain
    map.removeRange(first, last);
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(map));
    expectConsistent(map);

    first = map.begin();
    last = map.end();
    map.removeRange(first, last);
    EXPECT_TRUE(map.isEmpty());
    expectConsistent(map);
}

TEST(HashMultiMap, SwapCarriesTheLastEntry)
{
    IntMultiMap first;
    IntMultiMap second;
    first.pushBack(1, 1, nullptr);
    // Raises the count of first to 1 so that the swap can show it staying behind: the count
    // belongs to the object and its holders, not to the contents.
    first.addRef();
    first.swap(second);
    EXPECT_EQ(nullptr, first.m_lastEntry);
    EXPECT_EQ(second.m_head, second.m_lastEntry);
    EXPECT_EQ(1u, first.m_refCount);
    EXPECT_EQ(0u, second.m_refCount);
    bool_t existed = 0;
    // Goes through the m_lastEntry that came with the swap and must find the entry now owned by
    // second.
    second.pushBack(1, 2, &existed);
    EXPECT_EQ(1, existed);
    EXPECT_EQ(2u, second.count(1));
}

// Entries and buckets come from the map's allocator; the value arrays from qor_malloc.
TEST(HashMultiMap, ValueArraysDoNotUseTheMapAllocator)
{
    qor::Allocator* allocator = CountingAllocator::get();
    IntMultiMap map;
    // Set before anything is stored, so that each block goes back to the allocator it came from.
    map.setAllocatorUnsafe(allocator);
    map.pushBack(1, 1, nullptr);
    EXPECT_EQ(3, CountingAllocator::s_allocations);
    // The value array has to grow during these additions, yet the count stays at the 3 made for
    // the first key. Clearing then returns those same 3 blocks.
    for (int value = 0; value < 100; ++value)
        map.pushBack(1, value, nullptr);
    EXPECT_EQ(3, CountingAllocator::s_allocations);
    EXPECT_EQ(nullptr, map.front()->m_allocator);
    map.clear();
    EXPECT_EQ(3, CountingAllocator::s_frees);
}

TEST(HashMultiMap, TextKeysAndClassValuesAreReleased)
{
    Tracked::s_live = 0;
    {
        qor::HashMultiMap<qor::WrappedString, Tracked> map;
        // Gives alpha three values, beta two and gamma one, with the repeats apart from each other
        // so that stored text keys have to be found again.
        const char* names[] = {"alpha", "beta", "alpha", "gamma", "beta", "alpha"};
        for (int i = 0; i < 6; ++i)
            map.pushBack(qor::WrappedString(names[i], 0), Tracked(i), nullptr);
        EXPECT_EQ(3u, map.getSize());
        EXPECT_EQ(3u, map.count(qor::WrappedString("alpha", 0)));
        EXPECT_EQ(2u, map.remove(qor::WrappedString("beta", 0)));
        // A lower bound: three values of alpha and one of gamma must still be alive after beta's
        // two are removed.
        EXPECT_GE(Tracked::s_live, 4);
        qor::HashMultiMap<qor::WrappedString, Tracked>* shared = new qor::HashMultiMap<qor::WrappedString, Tracked>();
        shared->copy(map);
        // No reference was added, so this release deletes the map together with its copied values;
        // otherwise the final live count would stay above 0.
        shared->release();
    }
    EXPECT_EQ(0, Tracked::s_live);
}

} // namespace hashmultimapTests
