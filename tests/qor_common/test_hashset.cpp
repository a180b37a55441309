/*
 * Exercises a hash set and a multiset that keeps a set of distinct values under each key. The
 * tests drive both through additions, copies, ranges and pops, then check key order, returned
 * results and internal fields. A repeated key is refused by the set, while the multiset uses it to
 * reach the value set already stored, where a repeated value is refused in turn. That is why
 * copying either container onto itself changes nothing.
 */
#include "qor_hashset.h"
#include "qor_string.h"

#include "hash_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace hashsetTests {

using hash_test::CountingAllocator;
using hash_test::expectConsistent;
using hash_test::keysOf;
using hash_test::text;
using hash_test::textKeysOf;

namespace {

typedef qor::HashSet<qor::String> TextSet;
typedef qor::HashMultiSet<qor::String, guid_t> GuidsByCategory;

// Differs from the all-zero guid in the first byte alone, so seedsOf can read the seed back. The
// other bytes are cleared because isZero compares the whole struct.
guid_t makeGuid(unsigned char seed)
{
    guid_t guid;
    memset(&guid, 0, sizeof(guid));
    guid.m_bytes[0] = seed;
    return guid;
}

bool isZero(const guid_t& guid)
{
    static const guid_t zero = {};
    return memcmp(&guid, &zero, sizeof(guid)) == 0;
}

// Keeps the order of the set, so the tests can check the order of insertion as well as membership.
std::vector<unsigned char> seedsOf(const qor::HashSet<guid_t>* values)
{
    std::vector<unsigned char> seeds;
    for (const guid_t& guid : keysOf(*values))
        seeds.push_back(guid.m_bytes[0]);
    return seeds;
}

} // namespace

// ---- HashSet

TEST(HashSet, RepeatedKeyIsRefusedAndNamesTheStoredOne)
{
    TextSet set;
    qor::String* existing = nullptr;
    // Returns 1 for an added key and 0 for a refused one. On refusal the out pointer receives the
    // address of the key inside its entry, not of the argument.
    EXPECT_EQ(1, set.pushBack("k", &existing));
    EXPECT_EQ(nullptr, existing);  // not written on success
    EXPECT_EQ(0, set.pushFront("k", &existing));
    EXPECT_EQ(&set.m_head->m_first, existing);
    EXPECT_EQ(1u, set.getSize());
    EXPECT_EQ(1u, set.count("k"));
    EXPECT_EQ(0u, set.count("j"));
    EXPECT_EQ(8u, set.m_bucketCount);
}

TEST(HashSet, FrontOfEmptySetIsResetEveryCall)
{
    qor::HashSet<guid_t> guids;
    EXPECT_TRUE(isZero(guids.front()));
    // Writes through the reference that an empty set hands out. The next call must clear it again,
    // or one caller's change would reach another.
    guids.front() = makeGuid(5);
    guids.back() = makeGuid(6);
    EXPECT_TRUE(isZero(guids.front()));
    EXPECT_TRUE(isZero(guids.back()));
    EXPECT_TRUE(isZero(guids.frontConst()));
    EXPECT_TRUE(isZero(guids.backConst()));

    TextSet texts;
    texts.back() = "changed by an earlier caller";
    EXPECT_EQ("", text(texts.back()));

    texts.pushBack("a", nullptr);
    texts.pushBack("b", nullptr);
    EXPECT_EQ("a", text(texts.front()));
    EXPECT_EQ("b", text(texts.back()));
}

TEST(HashSet, CopyAddsOnlyMissingKeysInSourceOrder)
{
    TextSet source;
    source.pushBack("a", nullptr);
    source.pushBack("b", nullptr);
    TextSet target;
    target.pushBack("b", nullptr);
    target.pushBack("c", nullptr);
    // Key b is already there and keeps its place; a is missing and goes to the back, giving b, c,
    // a.
    target.copy(source);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), textKeysOf(keysOf(target)));

    target.copy(target);
    EXPECT_EQ((std::vector<std::string>{"b", "c", "a"}), textKeysOf(keysOf(target)));
    expectConsistent(target);
}

TEST(HashSet, SharesTheMapRulesForBucketsAndRemoval)
{
    qor::HashSet<int> set;
    for (int key = 1; key <= 12; ++key)
        set.pushBack(key, nullptr);
    // The table grows when the count reaches three quarters of the buckets: 8 become 16 at the
    // sixth key, and 16 become 32 at the twelfth.
    EXPECT_EQ(32u, set.m_bucketCount);
    set.pushFront(0, nullptr);
    EXPECT_EQ(0, set.front());
    EXPECT_EQ(12, set.back());
    expectConsistent(set);

    qor::HashSet<int>::iterator first = set.find(3);
    qor::HashSet<int>::iterator last = set.find(10);
    // The last position is included: keys 3 to 10 go, and 11 is the first survivor after the gap.
    set.removeRange(first, last);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 11, 12}), keysOf(set));
    qor::HashSet<int>::iterator end = set.end();
    EXPECT_FALSE(set.removeByPosition(end));
    // The pops take 0 and 12 from the ends and remove takes 1, which leaves 2 and 11. The second
    // remove of 1 finds nothing and reports false.
    EXPECT_TRUE(set.popFront());
    EXPECT_TRUE(set.popBack());
    EXPECT_TRUE(set.remove(1));
    EXPECT_FALSE(set.remove(1));
    EXPECT_EQ((std::vector<int>{2, 11}), keysOf(set));
    expectConsistent(set);

    first = set.begin();
    last = set.end();
    set.removeRange(first, last);
    expectConsistent(set);
    EXPECT_EQ(0u, set.getSize());
}

// ---- HashMultiSet

TEST(HashMultiSet, RepeatedValueUnderAKeyIsNotAddedAgain)
{
    GuidsByCategory multiset;
    const guid_t g = makeGuid(1);
    const guid_t h = makeGuid(2);
    // The flag tells whether the key existed, not the value: h is new under Textures, yet its flag
    // is 1. The starting 9 shows that each call wrote its flag.
    bool_t existed[3] = {9, 9, 9};
    multiset.pushBack("Textures", g, &existed[0]);
    multiset.pushBack("Textures", g, &existed[1]);
    qor::HashSet<guid_t>* values = multiset.pushFront("Textures", h, &existed[2]);
    EXPECT_EQ(0, existed[0]);
    EXPECT_EQ(1, existed[1]);
    EXPECT_EQ(1, existed[2]);
    EXPECT_EQ(1u, multiset.getSize());
    EXPECT_EQ((std::vector<unsigned char>{1, 2}), seedsOf(values));
    EXPECT_EQ(2u, multiset.count("Textures"));

    EXPECT_EQ(0u, multiset.remove("Materials"));
    // Counts the values dropped with the key, here g and h; the repeated g was stored once.
    EXPECT_EQ(2u, multiset.remove("Textures"));
    EXPECT_EQ(0u, multiset.count("Textures"));
    EXPECT_EQ(nullptr, multiset.front());
    EXPECT_EQ(nullptr, multiset.back());
    EXPECT_EQ(nullptr, multiset.m_lastEntry);
    expectConsistent(multiset);
}

TEST(HashMultiSet, CopyMergesValueSets)
{
    GuidsByCategory target;
    target.pushBack("Textures", makeGuid(1), nullptr);
    GuidsByCategory source;
    source.pushBack("Fonts", makeGuid(7), nullptr);
    source.pushBack("Textures", makeGuid(2), nullptr);
    source.pushBack("Textures", makeGuid(1), nullptr);
    // Fonts is new and goes behind Textures. Of the source's 2 and 1 under Textures just 2 is
    // added, so that set reads 1, 2.
    target.copy(source);
    EXPECT_EQ((std::vector<std::string>{"Textures", "Fonts"}), textKeysOf(keysOf(target)));
    EXPECT_EQ((std::vector<unsigned char>{1, 2}), seedsOf(target.front()));
    EXPECT_EQ((std::vector<unsigned char>{7}), seedsOf(target.back()));

    // Unlike the multimap, where this doubles the values, each value is already in its set and is
    // refused.
    target.copy(target);
    EXPECT_EQ(2u, target.count("Textures"));
    EXPECT_EQ(1u, target.count("Fonts"));
    EXPECT_EQ(2u, target.getSize());
    expectConsistent(target);
}

// The multiset's allocator serves its own entries and buckets, never the value sets.
TEST(HashMultiSet, ValueSetsDoNotUseTheAllocator)
{
    qor::Allocator* allocator = CountingAllocator::get();
    qor::HashMultiSet<int, int> multiset;
    multiset.setAllocatorUnsafe(allocator);
    // The value set grows to 20 members while the count stays at the 3 allocations made for the
    // first one.
    for (int value = 0; value < 20; ++value)
        multiset.pushBack(1, value, nullptr);
    EXPECT_EQ(3, CountingAllocator::s_allocations);
    EXPECT_EQ(20u, multiset.count(1));
    EXPECT_EQ(nullptr, multiset.front()->m_allocator);
    // Popping the single key returns its number of values, and the 3 frees show that the multiset
    // then gives back its buckets too, not just the entry.
    EXPECT_EQ(20u, multiset.popFront());
    EXPECT_EQ(3, CountingAllocator::s_frees);
}

} // namespace hashsetTests
