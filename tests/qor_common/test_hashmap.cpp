/*
 * Checks the key hash functors and the HashMap built on them. A map keeps its entries in two
 * structures at once: a chain through head, next and tail that fixes the iteration order, and an
 * array of bucket lists that serves lookups by hash. The tests drive both through insertion,
 * growth, removal, copy and swap, then compare the chain with an expected key order and look into
 * the buckets directly. Memory is followed through a counting allocator and the process total,
 * object lifetimes through a live counter. The last test runs random operations beside standard
 * containers.
 */
#include "qor_hash.h"
#include "qor_hashmap.h"
#include "qor_string.h"
#include "qor_wrappedString.h"

#include "hash_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace hashmapTests {

using hash_test::bucketEntries;
using hash_test::CountingAllocator;
using hash_test::expectConsistent;
using hash_test::keysOf;
using hash_test::text;
using hash_test::textKeysOf;
using hash_test::Tracked;

namespace {

// Integer keys hash to their own value, so a test can predict the bucket of a key: key 9 goes to
// bucket 9 % 8 = 1.
typedef qor::HashMap<int, int> IntMap;
typedef qor::HashMap<qor::String, int> TextMap;

// Keys 1, 2, 3... in placement order.
void fill(IntMap& map, int count)
{
    // The map must not hold these keys yet, as a refused key fails the assertion. Each value is
    // ten times its key, which lets later checks tell values from keys.
    for (int key = 1; key <= count; ++key)
        ASSERT_TRUE(map.pushBack(key, key * 10, nullptr));
}

guid_t makeGuid(unsigned char seed)
{
    guid_t guid;
    // Consecutive bytes make every position differ, so a hash or comparison that mixes up
    // positions gives another result. The cast wraps sums above 255.
    for (int i = 0; i < 16; ++i)
        guid.m_bytes[i] = static_cast<unsigned char>(seed + i);
    return guid;
}

} // namespace

// ---- functors

TEST(HashFunctors, TextHashesFollowTheByteRule)
{
    struct Case {
        const char* text;
        unsigned int hash;
    } const cases[] = {{"", 0u}, {"a", 97u}, {"ab", 9895u}, {"abc", 999494u}};
    // The hash starts at 0 and takes each byte as hash * 101 + byte: "a" is 97, "ab" is 97 * 101 +
    // 98 = 9895, "abc" is 9895 * 101 + 99 = 999494. A string and a view of the same text must
    // agree.
    for (const Case& c : cases) {
        EXPECT_EQ(c.hash, qor::Hash<qor::String>()(qor::String(c.text))) << c.text;
        EXPECT_EQ(c.hash, qor::Hash<qor::WrappedString>()(qor::WrappedString(c.text, strlen(c.text)))) << c.text;
    }
    // A view hashes only the bytes it covers, with no terminator.
    EXPECT_EQ(999494u, qor::Hash<qor::WrappedString>()(qor::WrappedString("abcdef", 3)));
    EXPECT_EQ(0u, qor::Hash<qor::WrappedString>()(qor::WrappedString()));

    // Every length, over the four-byte steps and the bytes left after them.
    const char* const sample = "resource/textures/a longer name\xff\x80";
    // The plain byte loop is the reference result. The sample ends in two bytes above 0x7F, which
    // must count as 255 and 128; taken as signed chars they would be negative and change the hash.
    // The start value 5 shows that a running hash can be continued.
    for (unsigned long length = 0; length <= strlen(sample); ++length) {
        unsigned int expected = 5u;
        for (unsigned long i = 0; i < length; ++i)
            expected = expected * 101u + static_cast<unsigned char>(sample[i]);
        EXPECT_EQ(expected, qor::hashBytes(sample, length, 5u)) << length;
    }
}

TEST(HashFunctors, IntegersUpTo32BitsHashToTheirValueWiderOnesByBytes)
{
    EXPECT_EQ(7u, qor::Hash<unsigned int>()(7u));
    // Narrower signed values are sign-extended to 32 bits before they become the hash, so a short
    // of -1 gives the same result as an int of -1, and -32768 gives 0xFFFF8000.
    EXPECT_EQ(0xFFFFFFFFu, qor::Hash<int>()(-1));
    EXPECT_EQ(0xFFFFFFFFu, qor::Hash<short>()(static_cast<short>(-1)));
    EXPECT_EQ(0xFFFF8000u, qor::Hash<short>()(static_cast<short>(-32768)));
    EXPECT_EQ(200u, qor::Hash<unsigned char>()(200));
    // The first byte in memory is the 1, followed by seven zeros: 101^7 mod 2^32.
    EXPECT_EQ(2561567949u, qor::Hash<unsigned long>()(1UL));
    EXPECT_EQ(2561567949u, qor::Hash<long>()(1L));
    EXPECT_EQ(qor::hashBytes("\xff\xff\xff\xff\xff\xff\xff\xff", 8), qor::Hash<long>()(-1L));
}

TEST(HashFunctors, GuidsPointersAndFloatsHashTheirStoredBytes)
{
    guid_t guid = makeGuid(3);
    EXPECT_EQ(qor::hashBytes(guid.m_bytes, 16), qor::Hash<guid_t>()(guid));

    // These addresses refer to no object. The functor hashes the eight bytes of the pointer
    // itself, so nothing is dereferenced and the pointed-to type plays no part.
    qor::IObject* object = reinterpret_cast<qor::IObject*>(0x12345678abcdUL);
    VkDeviceMemory_T* memory = reinterpret_cast<VkDeviceMemory_T*>(0x12345678abcdUL);
    unsigned long address = 0x12345678abcdUL;
    EXPECT_EQ(qor::hashBytes(&address, 8), qor::Hash<qor::IObject*>()(object));
    EXPECT_EQ(qor::hashBytes(&address, 8), qor::Hash<VkDeviceMemory_T*>()(memory));
    EXPECT_TRUE(qor::EqualTo<qor::CairoPathBuffer*>()(nullptr, nullptr));

    float one = 1.0f;
    double half = 0.5;
    EXPECT_EQ(qor::hashBytes(&one, 4), qor::Hash<float>()(one));
    EXPECT_EQ(qor::hashBytes(&half, 8), qor::Hash<double>()(half));
}

// 0.0 and -0.0 are equal keys, so they must hash alike.
TEST(HashFunctors, NegativeZeroHashesLikeZero)
{
    // The stored bytes of -0.0f are 0, 0, 0, 0x80 in memory, which the byte rule would hash to
    // 128. Zero has to be handled apart from the byte rule, or the two equal keys could land in
    // different buckets and a lookup would miss.
    EXPECT_EQ(0u, qor::Hash<float>()(-0.0f));
    EXPECT_EQ(0u, qor::Hash<double>()(-0.0));
    EXPECT_EQ(qor::Hash<double>()(0.0), qor::Hash<double>()(-0.0));
}

TEST(HashFunctors, PairKeys)
{
    typedef qor::Pair<guid_t, qor::String> NamedGuid;
    typedef qor::Pair<qor::ITexture*, unsigned int> TextureSlot;
    guid_t guid = makeGuid(9);
    NamedGuid named(guid, qor::String("abc"));
    // The pair's hash is the sum of its members' hashes, wrapping at 32 bits; 999494 is the hash
    // of "abc" from the table above.
    EXPECT_EQ(qor::Hash<guid_t>()(guid) + 999494u, qor::Hash<NamedGuid>()(named));
    EXPECT_TRUE(qor::EqualTo<NamedGuid>()(named, NamedGuid(guid, "abc")));
    EXPECT_FALSE(qor::EqualTo<NamedGuid>()(named, NamedGuid(guid, "abd")));

    // The pointer's 8 bytes then the index's 4 as one running hash; the padding plays no part.
    TextureSlot slot;
    // The fill has to come before the fields are set, so that 0xEE survives only in the bytes
    // after the index. A hash over the whole struct would pick them up and differ from the
    // twelve-byte result below.
    memset(static_cast<void*>(&slot), 0xEE, sizeof(slot));
    slot.m_first = reinterpret_cast<qor::ITexture*>(0x1000UL);
    slot.m_second = 3;
    unsigned char bytes[12];
    memcpy(bytes, &slot.m_first, 8);
    memcpy(bytes + 8, &slot.m_second, 4);
    EXPECT_EQ(qor::hashBytes(bytes, 12), qor::Hash<TextureSlot>()(slot));
}

// ---- empty map

TEST(HashMap, NewMapIsEmptyAndInert)
{
    IntMap map;
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(0u, map.getSize());
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.find(1) == map.end());
    EXPECT_EQ(0u, map.count(1));
    EXPECT_FALSE(map.remove(1));
    EXPECT_FALSE(map.popFront());
    EXPECT_FALSE(map.popBack());
    map.clear();
    // A new map starts at 0, not 1: the count covers further owners, not the one that created it.
    EXPECT_EQ(0u, map.m_refCount);
    EXPECT_EQ(nullptr, map.m_allocator);
    expectConsistent(map);
}

// Scalar stand-ins are zero-filled again at every call; class values are fresh default items.
TEST(HashMap, FrontAndBackOfEmptyMapAreResetStandIns)
{
    IntMap map;
    int& first = map.front();
    EXPECT_EQ(0, first);
    first = 42;
    EXPECT_EQ(0, map.front());
    EXPECT_EQ(&first, &map.front());
    map.back() = 7;
    EXPECT_EQ(0, map.back());
    EXPECT_EQ(0, map.frontConst());
    EXPECT_EQ(0, map.backConst());

    qor::HashMap<int, guid_t> guids;
    guids.front() = makeGuid(1);
    guid_t zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_TRUE(guids.front() == zero);

    qor::HashMap<int, qor::String> texts;
    texts.front() = qor::String("a text long enough to leave the inline buffer of the string behind it");
    EXPECT_EQ("", text(texts.front()));
    // The m_size of an empty string is 1, not 0.
    EXPECT_EQ(1u, texts.front().m_size);
}

// ---- buckets and growth

TEST(HashMap, BucketCountFollowsTheSevenTenthsRule)
{
    // A key is accepted without growth while the new size stays within 0.7 of the bucket count. 8
    // buckets allow 5.6, so the 6th key doubles them; 16 allow 11.2, so the 12th does; 128 allow
    // 89.6, so the 90th moves to 256.
    struct Step {
        int keys;
        unsigned long buckets;
    } const steps[] = {{1, 8}, {5, 8}, {6, 16}, {11, 16}, {12, 32}, {22, 32}, {23, 64}, {44, 64}, {45, 128}, {89, 128}, {90, 256}};
    IntMap map;
    int added = 0;
    for (const Step& step : steps) {
        while (added < step.keys) {
            ++added;
            map.pushBack(added, added, nullptr);
        }
        EXPECT_EQ(step.buckets, map.m_bucketCount) << step.keys << " keys";
    }
    expectConsistent(map);
}

TEST(HashMap, RefusedKeyNeverGrowsTheBuckets)
{
    IntMap map;
    fill(map, 5);
    // Five keys are the most that 8 buckets hold, so growing before the duplicate check would show
    // up as 16 buckets. A refused insertion still sets the output pointer, here to the stored 30
    // and not to the offered 99.
    int* out = nullptr;
    EXPECT_FALSE(map.pushBack(3, 99, &out));
    EXPECT_EQ(8u, map.m_bucketCount);
    EXPECT_EQ(5u, map.getSize());
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(30, *out);
    EXPECT_EQ(&map.find(3)->m_second, out);

    // The sixth key triggers growth, and the pointer handed out must refer to the entry as it
    // stands afterwards.
    EXPECT_TRUE(map.pushBack(6, 60, &out));
    EXPECT_EQ(&map.find(6)->m_second, out);
    EXPECT_EQ(16u, map.m_bucketCount);
}

// int keys hash to themselves, so keys 1, 9, 17 share bucket 1 of 8.
TEST(HashMap, BucketIsHashModuloCountAndListsEntriesInAdditionOrder)
{
    IntMap map;
    map.pushBack(9, 0, nullptr);
    map.pushFront(17, 0, nullptr);
    map.pushBack(1, 0, nullptr);
    IntMap::iterator nine = map.find(9);
    // The argument after the position chooses the side: 0 places the entry before it, 1 after it.
    // The chain goes from 17, 9, 1 to 17, 25, 9, 1, while bucket 1 just appends 25.
    map.insert(25, nine, 0, 0, nullptr);
    EXPECT_EQ((std::vector<int>{17, 25, 9, 1}), keysOf(map));

    std::vector<IntMap::Entry*> bucket = bucketEntries(map, 1);
    ASSERT_EQ(4u, bucket.size());
    EXPECT_EQ(9, bucket[0]->m_first);
    EXPECT_EQ(17, bucket[1]->m_first);
    EXPECT_EQ(1, bucket[2]->m_first);
    EXPECT_EQ(25, bucket[3]->m_first);
    expectConsistent(map);

    // Growth refiles every bucket in chain order, from the stored hashes.
    map.pushBack(2, 0, nullptr);
    map.pushBack(3, 0, nullptr);
    // The sixth key doubled the buckets. Modulo 16, keys 17 and 1 stay in bucket 1 while 25 and 9
    // move to bucket 9.
    ASSERT_EQ(16u, map.m_bucketCount);
    bucket = bucketEntries(map, 1);
    ASSERT_EQ(2u, bucket.size());
    EXPECT_EQ(17, bucket[0]->m_first);
    EXPECT_EQ(1, bucket[1]->m_first);
    // 25 now stands before 9, as in the chain, although 9 was added first. Code that relies on
    // addition order within a bucket would break at the next growth.
    bucket = bucketEntries(map, 9);
    ASSERT_EQ(2u, bucket.size());
    EXPECT_EQ(25, bucket[0]->m_first);
    EXPECT_EQ(9, bucket[1]->m_first);
    expectConsistent(map);
}

TEST(HashMap, IterationFollowsPlacementWhateverTheGrowth)
{
    TextMap map;
    std::vector<std::string> expected;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string key = "k" + std::to_string(random() % 100000);
        // Draws can repeat, and a repeated key is refused, so the expected order takes accepted
        // keys alone. The fixed generator seed makes a failure repeatable.
        if (map.pushBack(qor::String(key.c_str()), i, nullptr))
            expected.push_back(key);
    }
    EXPECT_EQ(expected, textKeysOf(keysOf(map)));
    // 256 buckets hold at most 179 entries and 512 hold up to 358, so the accepted keys of the 300
    // draws have to end at 512.
    EXPECT_EQ(512u, map.m_bucketCount);
    expectConsistent(map);
}

// ---- placement

TEST(HashMap, PushFrontAndInsertPlaceEntries)
{
    TextMap map;
    map.pushBack("A", 1, nullptr);
    map.pushFront("B", 2, nullptr);
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), textKeysOf(keysOf(map)));

    TextMap::iterator a = map.find("A");
    EXPECT_TRUE(map.insert("C", a, 0, 3, nullptr));
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), textKeysOf(keysOf(map)));

    a = map.find("A");
    int* out = nullptr;
    EXPECT_TRUE(map.insert("D", a, 1, 4, &out));
    EXPECT_EQ(4, *out);
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A", "D"}), textKeysOf(keysOf(map)));

    TextMap::iterator c = map.find("C");
    EXPECT_TRUE(map.insert("E", c, 1, 5, nullptr));
    EXPECT_EQ((std::vector<std::string>{"B", "C", "E", "A", "D"}), textKeysOf(keysOf(map)));

    TextMap::iterator end = map.end();
    // "B" is already present, so the refusal hands back its old value 2 and the last entry remains
    // "D" with 4.
    EXPECT_FALSE(map.insert("B", end, 0, 6, &out));
    EXPECT_EQ(2, *out);
    EXPECT_EQ(4, map.back());
    expectConsistent(map);
}

TEST(HashMap, InsertBeforeTheOnlyEntryMakesItLast)
{
    IntMap map;
    map.pushBack(1, 10, nullptr);
    // With a single entry the tail stays null and the head stands for both ends. Code that needs
    // the last entry must fall back to the head, as end() does for its previous entry.
    EXPECT_EQ(nullptr, map.m_tail);
    IntMap::iterator end = map.end();
    EXPECT_EQ(map.m_head, end.m_previous);

    IntMap::iterator first = map.begin();
    // The old head becomes the second entry, so the tail has to be set for the first time here, to
    // key 1.
    map.insert(2, first, 0, 20, nullptr);
    EXPECT_EQ(20, map.front());
    EXPECT_EQ(10, map.back());
    EXPECT_EQ(1, map.m_tail->m_first);
    expectConsistent(map);

    // Into an empty map, begin() is the end position: the entry is appended.
    IntMap other;
    IntMap::iterator begin = other.begin();
    EXPECT_TRUE(other.insert(5, begin, 0, 50, nullptr));
    EXPECT_EQ(50, other.front());
}

TEST(HashMap, InsertAtAPositionOfAnotherMapIsRefused)
{
    // Both maps hold the same keys, so a refusal cannot come from a missing key; it must rest on
    // which map the position belongs to. Linking across maps would corrupt both chains.
    IntMap map;
    IntMap other;
    fill(map, 2);
    fill(other, 2);
    IntMap::iterator foreign = other.begin();
    EXPECT_FALSE(map.insert(9, foreign, 0, 90, nullptr));
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(map));
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(other));
}

// ---- removal

TEST(HashMap, RemovingTheLastEntryReleasesTheBuckets)
{
    IntMap map;
    fill(map, 7);
    ASSERT_EQ(16u, map.m_bucketCount);
    for (int key = 1; key <= 6; ++key)
        EXPECT_TRUE(map.remove(key));
    EXPECT_EQ(16u, map.m_bucketCount);  // buckets never shrink while entries remain
    EXPECT_FALSE(map.remove(1));
    EXPECT_TRUE(map.popBack());
    expectConsistent(map);

    map.pushBack(3, 30, nullptr);
    // Starting again at 8 rather than 16 shows that the old array was given up with the last entry
    // and not kept for reuse.
    EXPECT_EQ(8u, map.m_bucketCount);
    EXPECT_TRUE(map.popFront());
    EXPECT_FALSE(map.popFront());
    EXPECT_FALSE(map.popBack());
    expectConsistent(map);
}

TEST(HashMap, PopsRemoveTheEnds)
{
    IntMap map;
    fill(map, 4);
    EXPECT_TRUE(map.popFront());
    EXPECT_TRUE(map.popBack());
    EXPECT_EQ((std::vector<int>{2, 3}), keysOf(map));
    EXPECT_TRUE(map.popBack());
    // Going from two entries to one sets the tail back to null, and back() then reads the head,
    // which is key 2.
    EXPECT_EQ(nullptr, map.m_tail);
    EXPECT_EQ(20, map.back());
    expectConsistent(map);
}

TEST(HashMap, RemoveRange)
{
    // The range includes its last position: 2 to 4 removes 2, 3 and 4, and 3 to 3 removes one
    // entry. From 4 to 2 the walk never meets 2, so it takes 4 and 5 and ends with the chain. Zero
    // can stand for begin and end because fill() starts its keys at 1.
    struct Case {
        const char* name;
        int first;  // key of `first`; 0 for begin()
        int last;   // key of `last`; 0 for end()
        std::vector<int> left;
    } const cases[] = {
        {"begin to end", 0, 0, {}},
        {"one entry", 3, 3, {1, 2, 4, 5}},
        {"middle", 2, 4, {1, 5}},
        {"to end", 3, 0, {1, 2}},
        {"last before first", 4, 2, {1, 2, 3}},  // runs off the chain, stops at its end
    };
    for (const Case& c : cases) {
        IntMap map;
        fill(map, 5);
        IntMap::iterator first = c.first ? map.find(c.first) : map.begin();
        IntMap::iterator last = c.last ? map.find(c.last) : map.end();
        map.removeRange(first, last);
        EXPECT_EQ(c.left, keysOf(map)) << c.name;
        expectConsistent(map);
    }
}

TEST(HashMap, RemoveByPositionWithoutAnEntryRemovesNothing)
{
    IntMap map;
    IntMap other;
    fill(map, 3);
    fill(other, 3);

    IntMap::iterator end = map.end();
    EXPECT_FALSE(map.removeByPosition(end));
    // This position was taken behind key 3. Appending 4 does not turn it into a position on the
    // new entry, so it still removes nothing.
    IntMap::iterator staleEnd = map.end();
    map.pushBack(4, 40, nullptr);
    EXPECT_FALSE(map.removeByPosition(staleEnd));
    IntMap::iterator foreign = other.find(2);
    EXPECT_FALSE(map.removeByPosition(foreign));
    EXPECT_EQ(4u, map.getSize());
    EXPECT_EQ(3u, other.getSize());

    IntMap::iterator two = map.find(2);
    EXPECT_TRUE(map.removeByPosition(two));
    EXPECT_EQ((std::vector<int>{1, 3, 4}), keysOf(map));
}

// ---- floating-point keys

TEST(HashMap, FloatingPointKeys)
{
    qor::HashMap<double, int> map;
    EXPECT_TRUE(map.pushBack(0.0, 1, nullptr));
    EXPECT_FALSE(map.pushBack(-0.0, 2, nullptr));
    EXPECT_EQ(1u, map.count(-0.0));
    // Either zero removes the entry, and the map is empty again before the NaN entries go in.
    EXPECT_TRUE(map.remove(-0.0));

    // NaN equals nothing: every insertion adds an entry that no lookup finds.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(map.pushBack(nan, i, nullptr));
    map.pushBack(1.5, 9, nullptr);
    EXPECT_EQ(4u, map.getSize());
    EXPECT_TRUE(map.find(nan) == map.end());
    EXPECT_FALSE(map.remove(nan));

    // ...but such entries still go by position.
    EXPECT_TRUE(map.popFront());
    // Two NaN entries and 1.5 are left. The range is walked along the chain and must unlink
    // entries without looking up their keys, since a lookup would never find NaN.
    qor::HashMap<double, int>::iterator first = map.begin();
    qor::HashMap<double, int>::iterator last = map.end();
    map.removeRange(first, last);
    EXPECT_TRUE(map.isEmpty());
    expectConsistent(map);
}

// ---- copy, swap, clear, counting

TEST(HashMap, CopyKeepsExistingValuesAndAppendsNewKeysInSourceOrder)
{
    TextMap target;
    target.pushBack("b", 1, nullptr);
    target.pushBack("x", 2, nullptr);
    TextMap source;
    source.pushBack("c", 10, nullptr);
    source.pushBack("b", 20, nullptr);
    source.pushBack("a", 30, nullptr);
    // From the source order c, b, a, the key "b" is refused and keeps its value 1, while c and a
    // are appended behind x.
    target.copy(source);
    EXPECT_EQ((std::vector<std::string>{"b", "x", "c", "a"}), textKeysOf(keysOf(target)));
    EXPECT_EQ(1, target.find("b")->m_second);
    EXPECT_EQ(30, target.find("a")->m_second);

    qor::List<TextMap::Entry*>* buckets = target.m_buckets;
    // Copying a map onto itself must change nothing: all its keys are present already, and the
    // bucket array stays the same one.
    target.copy(target);
    EXPECT_EQ((std::vector<std::string>{"b", "x", "c", "a"}), textKeysOf(keysOf(target)));
    EXPECT_EQ(buckets, target.m_buckets);
    expectConsistent(target);
}

TEST(HashMap, SwapExchangesEverythingButTheReferenceCounts)
{
    qor::Allocator* allocator = CountingAllocator::get();
    IntMap first;
    IntMap second;
    first.setAllocatorUnsafe(allocator);
    fill(first, 6);
    second.pushBack(100, 1, nullptr);
    // One map alone gets a reference, so the checks below can tell whether the count moved. It has
    // to stay, because owners hold the map object and not its contents.
    first.addRef();
    first.swap(second);
    EXPECT_EQ((std::vector<int>{100}), keysOf(first));
    EXPECT_EQ(6u, second.getSize());
    EXPECT_EQ(16u, second.m_bucketCount);
    EXPECT_EQ(allocator, second.m_allocator);
    EXPECT_EQ(nullptr, first.m_allocator);
    EXPECT_EQ(1u, first.m_refCount);
    EXPECT_EQ(0u, second.m_refCount);
    // The allocator moved together with the entries it served, so clearing the second map returns
    // the first map's memory to it and the counts balance.
    second.clear();
    EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees);
}

// Each entry costs the entry and its bucket node; all of it goes through the map's allocator.
TEST(HashMap, AllocatorServesEntriesBucketArraysAndNodes)
{
    qor::Allocator* allocator = CountingAllocator::get();
    IntMap map;
    map.setAllocatorUnsafe(allocator);
    fill(map, 3);
    // One bucket array, three entries and three bucket nodes make 7.
    EXPECT_EQ(1 + 3 + 3, CountingAllocator::s_allocations);
    map.pushBack(4, 0, nullptr);
    map.pushBack(5, 0, nullptr);
    map.pushBack(6, 0, nullptr);  // growth: a new array; the five bucket nodes are reused
    // Keys 4 and 5 add two entries and two nodes, growth adds one array, and key 6 brings its own
    // entry and node: 7 + 4 + 1 + 2 = 14. The one free is the old array of 8 buckets.
    EXPECT_EQ(7 + 4 + 1 + 2, CountingAllocator::s_allocations);
    EXPECT_EQ(1, CountingAllocator::s_frees);
    map.clear();
    EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees);
    EXPECT_EQ(allocator, map.m_allocator);
}

// Bucket nodes made before the allocator changed go back the way they came at the next growth:
// the new lists make their own nodes through the present allocator.
TEST(HashMap, GrowthAfterAnAllocatorChangeMakesNewNodes)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    {
        IntMap map;
        fill(map, 5);
        qor::Allocator* allocator = CountingAllocator::get();
        map.setAllocatorUnsafe(allocator);
        map.pushBack(6, 0, nullptr);
        // The first five entries stay where they are, but their bucket nodes cannot be reused
        // here: five new ones and the node of key 6 make 6, with one array and the entry of key 6
        // beside them.
        EXPECT_EQ(1 + 6 + 1, CountingAllocator::s_allocations);  // array, nodes, entry
        EXPECT_EQ(1, CountingAllocator::s_frees);                // the old array
        for (unsigned long index = 0; index < map.m_bucketCount; ++index)
            EXPECT_EQ(allocator, map.m_buckets[index].m_allocator);
        expectConsistent(map);
    }
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

// Across many doublings, with entries placed at both ends and removed on the way, growth takes
// nothing but the bucket arrays, keeps the buckets in chain order, and everything goes back.
TEST(HashMap, GrowthReusesTheBucketNodes)
{
    const unsigned long before = qor_getProcessMemoryAmount();
    qor::Allocator* allocator = CountingAllocator::get();
    {
        IntMap map;
        map.setAllocatorUnsafe(allocator);
        int arrays = 0;
        // Starting at 0 makes the first array count as a change, so the sum covers all arrays made
        // and not just the later doublings.
        unsigned long buckets = 0;
        for (int key = 1; key <= 3000; ++key) {
            if (key % 3 == 0)
                map.pushFront(key, key, nullptr);
            else
                map.pushBack(key, key, nullptr);
            // Key 7 removes 6, key 14 removes 13, and so on. The key before was added one step
            // earlier, so each of these removals finds its entry.
            if (key % 7 == 0)
                map.remove(key - 1);
            arrays += map.m_bucketCount != buckets;
            buckets = map.m_bucketCount;
        }
        const int removed = 3000 / 7;
        // Each insertion costs an entry and a node. The arrays run from 8 to 4096 buckets, ten in
        // all, which gives 6010 allocations.
        EXPECT_EQ(2 * 3000 + arrays, CountingAllocator::s_allocations);
        // The 428 removals free two blocks each, and all arrays but the current one are gone: 856
        // + 9 = 865. A node made anew during growth would raise both counts.
        EXPECT_EQ(2 * removed + arrays - 1, CountingAllocator::s_frees);
        expectConsistent(map);
        for (unsigned long index = 0; index < map.m_bucketCount; ++index) {
            std::vector<IntMap::Entry*> bucket = bucketEntries(map, index);
            for (size_t i = 1; i < bucket.size(); ++i) {
                bool inChainOrder = false;
                for (IntMap::Entry* entry = bucket[i - 1]->m_next; entry != nullptr && !inChainOrder; entry = entry->m_next)
                    inChainOrder = entry == bucket[i];
                EXPECT_TRUE(inChainOrder) << "bucket " << index;
            }
        }
    }
    // Destroying the map returns the remaining 5145 blocks: 2572 entries, their nodes and the last
    // array.
    EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees);
    EXPECT_EQ(before, qor_getProcessMemoryAmount());
}

TEST(HashMap, ClassKeysAndValuesAreDestroyedExactlyOnce)
{
    // The counter is static and shared with other tests, so it has to be reset before counting.
    Tracked::s_live = 0;
    {
        qor::HashMap<int, Tracked> map;
        for (int key = 0; key < 20; ++key)
            map.pushBack(key, Tracked(key), nullptr);
        EXPECT_EQ(20, Tracked::s_live);
        // The refused value was a temporary, and no copy of it may stay behind in the map.
        map.pushBack(3, Tracked(99), nullptr);
        EXPECT_EQ(20, Tracked::s_live);
        map.remove(3);
        map.popFront();
        EXPECT_EQ(18, Tracked::s_live);
        // The copy holds values of its own: 18 more objects exist, and clearing the copy leaves
        // the original's 18 alive.
        qor::HashMap<int, Tracked> copied(map);
        EXPECT_EQ(36, Tracked::s_live);
        copied.clear();
        EXPECT_EQ(18, Tracked::s_live);
    }
    EXPECT_EQ(0, Tracked::s_live);
}

TEST(HashMap, ReleaseDestroysOnlyWhenNoOtherOwnerIsLeft)
{
    Tracked::s_live = 0;
    qor::HashMap<int, Tracked>* map = new qor::HashMap<int, Tracked>();
    map->pushBack(1, Tracked(1), nullptr);
    // The count goes from 0 to 1 here and back to 0 at the first release, which leaves the map
    // alive. A release at 0 destroys it, so the pointer must not be used after the second one.
    EXPECT_EQ(map, map->addRef());
    map->release();
    EXPECT_EQ(0u, map->m_refCount);
    EXPECT_EQ(1, Tracked::s_live);
    map->release();
    EXPECT_EQ(0, Tracked::s_live);
}

// ---- differential test against std::unordered_map, with the chain order kept beside it

TEST(HashMap, RandomOperationsAgreeWithStandardMap)
{
    TextMap map;
    std::unordered_map<std::string, int> oracle;
    // The standard map knows the values but has no fixed order, so this list records the chain
    // order, with each present key in it once.
    std::list<std::string> order;
    std::mt19937 random(20240601);

    // With 200 possible keys over 6000 steps, both present and absent keys keep turning up, so
    // each operation meets success and refusal.
    auto randomKey = [&]() { return "key" + std::to_string(random() % 200); };
    for (int step = 0; step < 6000; ++step) {
        const std::string key = randomKey();
        const qor::String qkey(key.c_str());
        // This has to be read before the switch, because the branches change the standard map and
        // subscripting it would add a missing key.
        const bool present = oracle.count(key) != 0;
        switch (random() % 7) {
        case 0:
        case 1: {
            int* out = nullptr;
            EXPECT_EQ(!present, map.pushBack(qkey, step, &out) != 0);
            // The pointer must be set whether the key was added or refused; it leads to the new
            // value or to the older stored one.
            ASSERT_NE(nullptr, out);
            if (!present) {
                oracle[key] = step;
                order.push_back(key);
            }
            EXPECT_EQ(oracle[key], *out);
            break;
        }
        case 2:
            EXPECT_EQ(!present, map.pushFront(qkey, step, nullptr) != 0);
            if (!present) {
                oracle[key] = step;
                order.push_front(key);
            }
            break;
        case 3: {
            if (order.empty())
                break;
            // Before (or after) the entry of some present key.
            auto at = order.begin();
            std::advance(at, random() % order.size());
            TextMap::iterator position = map.find(qor::String(at->c_str()));
            const bool after = random() % 2;
            EXPECT_EQ(!present, map.insert(qkey, position, after, step, nullptr) != 0);
            if (!present) {
                // A list inserts before its iterator, so placing a key after an entry means
                // stepping one further. Behind the last key this reaches the end, which is a valid
                // place to insert.
                if (after)
                    ++at;
                order.insert(at, key);
                oracle[key] = step;
            }
            break;
        }
        case 4:
        case 5:
            EXPECT_EQ(present, map.remove(qkey) != 0);
            if (present) {
                oracle.erase(key);
                order.remove(key);
            }
            break;
        case 6: {
            TextMap::iterator position = map.find(qkey);
            if (present) {
                ASSERT_TRUE(position != map.end());
                // The change is made through the position straight into the stored entry; later
                // comparisons show whether it survives growth and removals around it.
                position->m_second += 1;
                oracle[key] += 1;
            } else {
                EXPECT_TRUE(position == map.end());
            }
            break;
        }
        }
        ASSERT_EQ(oracle.size(), map.getSize()) << "step " << step;
        // Sizes are compared at each step, but the full walk over chain and buckets costs far more
        // and runs at every 500th.
        if (step % 500 == 0) {
            expectConsistent(map);
            EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), textKeysOf(keysOf(map)));
        }
    }
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()), textKeysOf(keysOf(map)));
    // Values are compared at the end through the const lookup. With equal sizes and all expected
    // keys found, the map can hold no extra key.
    for (const auto& item : oracle) {
        TextMap::iterator position = map.findConst(qor::String(item.first.c_str()));
        ASSERT_TRUE(position != map.endConst());
        EXPECT_EQ(item.second, position->m_second);
    }
    expectConsistent(map);
}

} // namespace hashmapTests
