// The multimap of objects: key chain and value order, references, removals and ranges, copies,
// swap, GUID walks, registration over every key type.
#include "hashMapOfObjects_test_support.h"
#include "qor_containerOfObjectsMultiMap.h"
#include "qor_containerOfObjectsTreeSortedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <list>
#include <unordered_map>
#include <random>
#include <string>
#include <vector>

namespace {

using containerTest::ContainerRegistry;
using containerTest::TrackedObject;
using containerTest::logOf;
using hashMapTest::TestKeys;

template <typename K>
using MultiMap = qor::HashMultiMapOfObjects<K>;
typedef MultiMap<int> IntMultiMap;

// The map's content as (key, values) in key order.
template <typename K>
std::vector<std::pair<K, std::vector<qor::IObject*> > > contentOf(const qor::IHashMultiMapOfObjects<K>& map)
{
    // Keys appear in the order of the chain, not sorted, which lets callers compare arrival order
    // as well as content.
    std::vector<std::pair<K, std::vector<qor::IObject*> > > content;
    for (auto position = map.beginConst(); position != map.endConst(); ++position) {
        std::vector<qor::IObject*> values;
        // The vectors store bare pointers and add no reference, so a result stays usable only
        // while something else keeps the objects alive. Nulls are copied as well, because they
        // count as values of their key.
        for (unsigned long n = 0; n < position->m_second.getSize(); ++n) values.push_back(position->m_second[n]);
        content.emplace_back(position->m_first, values);
    }
    return content;
}

// Gives each entry's key once, however many values it holds, in chain order. Keys pushed as 2, 1
// and then 3 at the front come out as 3, 2, 1.
std::vector<int> keysOf(const qor::IHashMultiMapOfObjects<int>& map)
{
    std::vector<int> keys;
    for (auto position = map.beginConst(); position != map.endConst(); ++position) keys.push_back(position->m_first);
    return keys;
}

// Copies the gathered GUIDs into a std::vector in the order the walk appended them, so that a
// comparison checks the order of the visit and repeated entries too.
std::vector<guid_t> collectedGUIDs(const qor::IObject& object, bool_t recursive)
{
    qor::List<guid_t> guids;
    object.collectGUIDsWhereAvailable(recursive, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    return collected;
}

// ---- every key type

template <typename K>
class MultiMapOfObjectsKeys : public testing::Test {};
// Each TYPED_TEST of this suite is instantiated once per key type in the list, so its body may
// only use what TestKeys and the name helpers offer for every one of them.
TYPED_TEST_SUITE(MultiMapOfObjectsKeys, hashMapTest::ElevenKeyTypes);

TYPED_TEST(MultiMapOfObjectsKeys, NewMapIsEmptyAndNamedAfterItsKey)
{
    typedef TypeParam K;
    MultiMap<K> map;
    const K key = TestKeys<K>::key(1);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_TRUE(map.begin() == map.end());
    // With no entries the four end accessors answer null, so a caller has to check the pointer
    // before it reads the value array.
    EXPECT_EQ(map.front(), nullptr);
    EXPECT_EQ(map.back(), nullptr);
    EXPECT_EQ(map.frontConst(), nullptr);
    EXPECT_EQ(map.backConst(), nullptr);
    EXPECT_EQ(map.count(key), 0u);
    EXPECT_TRUE(map.find(key) == map.end());
    // Removing or popping on an empty map is an ordinary call that reports 0 removed values.
    EXPECT_EQ(map.remove(key), 0u);
    EXPECT_EQ(map.popFront(), 0u);
    EXPECT_EQ(map.popBack(), 0u);

    EXPECT_EQ(std::string(map.getClassName().m_data), hashMapTest::registeredName<K>("HashMultiMapOfObjects"));
    EXPECT_EQ(map.getClassVersion(), 100u);
    EXPECT_EQ(map.getClassGUID(), QOR_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_TRUE(map.findClassGUID(QOR_OBJECT_CLASS_GUID));
    // The multimap does not count the single-value map among its classes, so a lookup by that
    // map's class GUID fails here and in the interface search below.
    EXPECT_FALSE(map.findClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(map.findInterfaceObjectByClassGUID(QOR_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID), &map);
    EXPECT_EQ(map.findInterfaceObjectByClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID), nullptr);
    // The companion points back at the map that owns it. The copy tests further down rely on this
    // link when they work on a map through its companion.
    EXPECT_EQ(map.getHashMultiMapOfObjectsReserved()->m_object, &map);
}

// One entry per key, values in arrival order; each value gains one reference, released with its key.
TYPED_TEST(MultiMapOfObjectsKeys, ValuesOfAKeyKeepTheirArrivalOrder)
{
    typedef TypeParam K;
    int destroyed = 0;
    TrackedObject* a = new TrackedObject(&destroyed);
    TrackedObject* b = new TrackedObject(&destroyed);
    MultiMap<K> map;
    const K key = TestKeys<K>::key(3);
    // 7 is neither of the two answers, so the checks below prove that the call really writes the
    // flag in both cases.
    bool_t existed = 7;
    qor::ArrayOfObjectPointers* values = map.pushBack(key, a, &existed);
    EXPECT_EQ(existed, 0);
    // The key is present, so pushFront returns the same value array as the first push and adds b
    // behind a. Front or back decides only where a new key goes in the chain.
    EXPECT_EQ(map.pushFront(key, b, &existed), values);
    EXPECT_EQ(existed, 1);
    // A null value still creates the key and counts as one value, which is why removing this key
    // at the end reports 1. The last argument may be null when the caller does not need to know
    // whether the key existed.
    map.pushBack(TestKeys<K>::key(4), nullptr, nullptr);
    EXPECT_EQ(map.getSize(), 2u);
    EXPECT_EQ(map.count(key), 2u);
    ASSERT_EQ(values->getSize(), 2u);
    EXPECT_EQ((*values)[0], a);
    EXPECT_EQ((*values)[1], b);
    EXPECT_EQ(map.front(), values);
    // A new object starts at 0 and each stored reference adds 1, so the creator's own hold is not
    // part of the number.
    EXPECT_EQ(a->getRefCount(), 1u);
    EXPECT_EQ(b->getRefCount(), 1u);
    EXPECT_EQ(&map.find(key)->m_second, values);

    // This gives up the creator's hold and takes the count from 1 to 0 without destroying
    // anything. The map is now the last holder, and its release at count 0 during remove destroys
    // the object.
    a->release();
    b->release();
    EXPECT_EQ(map.remove(key), 2u);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(map.remove(TestKeys<K>::key(4)), 1u);
    EXPECT_TRUE(map.isEmpty());
}

TYPED_TEST(MultiMapOfObjectsKeys, NullSourceIsFatalUnderTheCopyLevelsSignature)
{
    typedef TypeParam K;
    MultiMap<K> map;
    // The expected text carries the key type's name as the signature spells it, so it has to be
    // put together for each K.
    const std::string signature = std::string("void qor::HashMultiMapOfObjects<K>::copy_Backwards(const "
                                              "qor::IHashMultiMapOfObjects<K>*, bool_t) [with K = ") +
                                  hashMapTest::signatureNameOf<K>() + "; bool_t = unsigned char]";
    // The statement runs in a child process, because the failed assertion ends the process. The
    // log must go to standard error there, since that is the stream the pattern is matched
    // against. The signature is quoted because its brackets, parentheses and asterisks would
    // otherwise act as regular expression syntax.
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            map.setItems(nullptr, 0);
        },
        objectTest::exitedWithFailure, qorTest::regexQuoted(signature + ": assert(p_src != NULL)"));
}

// ---- chain, values and references

TEST(MultiMapOfObjects, NewKeysGoLastOrFirstAndPushFrontOfAPresentKeyAppends)
{
    TrackedObject a, b, c, d;
    IntMultiMap map;
    map.pushBack(2, &a, nullptr);
    map.pushBack(1, &b, nullptr);
    map.pushFront(3, &c, nullptr);
    // Key 2 already stands between 3 and 1. It keeps that place, and d becomes its second value
    // instead of moving the key to the front.
    map.pushFront(2, &d, nullptr);
    EXPECT_EQ(keysOf(map), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(map.count(2), 2u);
    EXPECT_EQ(map.find(2)->m_second[0], &a);
    EXPECT_EQ(map.find(2)->m_second[1], &d);
    EXPECT_EQ((*map.back())[0], &b);
    EXPECT_EQ((*map.frontConst())[0], &c);
    // The objects live on the stack, so the map must only bring their counts back to 0. One
    // further release would try to destroy them.
    map.clear();
    for (TrackedObject* object : {&a, &b, &c, &d}) EXPECT_EQ(object->getRefCount(), 0u);
}

// remove(key) counts nulls and releases each non-null value once; the pops release nothing.
TEST(MultiMapOfObjects, RemovalsCountNullsAndPopsHandValuesOut)
{
    int destroyed = 0;
    TrackedObject* a = new TrackedObject(&destroyed);
    TrackedObject* b = new TrackedObject(&destroyed);
    IntMultiMap map;
    map.pushBack(5, a, nullptr);
    map.pushBack(5, nullptr, nullptr);
    map.pushBack(5, b, nullptr);
    // The same object may be stored twice under one key, and each place holds a reference of its
    // own.
    map.pushBack(5, a, nullptr);
    EXPECT_EQ(a->getRefCount(), 2u);
    // Four values are reported, a, null, b and a, but only three releases happen. That takes a
    // from 2 to 0 and b from 1 to 0, and both stay alive because the creator's hold is still
    // there.
    EXPECT_EQ(map.remove(5), 4u);
    EXPECT_EQ(a->getRefCount(), 0u);
    EXPECT_EQ(b->getRefCount(), 0u);
    EXPECT_EQ(map.remove(5), 0u);

    map.pushBack(1, a, nullptr);
    map.pushBack(1, b, nullptr);
    map.pushBack(2, a, nullptr);
    // The result is the number of values under the first key, here a and b, not the number of keys
    // removed. The counts checked below stay at 2 and 1, since the references have passed to the
    // caller.
    EXPECT_EQ(map.popFront(), 2u);
    EXPECT_EQ(keysOf(map), (std::vector<int>{2}));
    EXPECT_EQ(a->getRefCount(), 2u);
    EXPECT_EQ(b->getRefCount(), 1u);
    // A single key is first and last.
    EXPECT_EQ(map.popBack(), 1u);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(a->getRefCount(), 2u);

    // The popped references are the caller's now.
    a->release();
    // The object was popped from key 1 and from key 2, so two references have to be given back for
    // it.
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 0);
    // Both counts are 0 by now, so these last releases drop the creator's hold and destroy the
    // objects.
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(MultiMapOfObjects, RemoveAtAPositionReleasesThatKeysValues)
{
    TrackedObject a, b;
    IntMultiMap map;
    map.pushBack(1, &a, nullptr);
    map.pushBack(2, &b, nullptr);
    map.pushBack(2, &b, nullptr);
    IntMultiMap other;
    // The other map is empty, so this is also its end position. A position that belongs to another
    // map removes nothing.
    IntMultiMap::iterator foreign = other.begin();
    EXPECT_EQ(map.remove(foreign), 0u);
    IntMultiMap::iterator atEnd = map.end();
    EXPECT_EQ(map.remove(atEnd), 0u);
    IntMultiMap::iterator position = map.find(2);
    // Removing at a position takes out the whole key with both of its values, so b drops from 2 to
    // 0. Unlike the pops, it releases what it removes.
    EXPECT_EQ(map.remove(position), 2u);
    EXPECT_EQ(b.getRefCount(), 0u);
    EXPECT_EQ(keysOf(map), (std::vector<int>{1}));
    map.clear();
}

// A NaN key equals no key: each push makes a key of its own, found by nothing.
template <typename F>
void expectNaNKeysAreDistinct()
{
    TrackedObject a;
    MultiMap<F> map;
    const F nan = std::numeric_limits<F>::quiet_NaN();
    map.pushBack(nan, &a, nullptr);
    // The lookup before this insertion compares NaN with NaN, finds no equal key and therefore
    // adds a second entry. The object ends up with two references.
    map.pushBack(nan, &a, nullptr);
    EXPECT_EQ(map.getSize(), 2u);
    EXPECT_TRUE(map.find(nan) == map.end());
    EXPECT_EQ(map.count(nan), 0u);
    // Removal by key starts with the same comparison and cannot reach the entries, so both
    // references stay in place.
    EXPECT_EQ(map.remove(nan), 0u);
    EXPECT_EQ(a.getRefCount(), 2u);
    // Positions reach them.
    EXPECT_EQ(map.popFront(), 1u);
    typename MultiMap<F>::iterator position = map.begin();
    // The pop above handed its reference out and left the count at 2, while this removal releases
    // its own and leaves 1. The closing release in this function gives back the popped one.
    EXPECT_EQ(map.remove(position), 1u);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(a.getRefCount(), 1u);
    a.release();
}

TEST(MultiMapOfObjects, NaNKeysAreDistinctAndFoundByNothing)
{
    expectNaNKeysAreDistinct<float>();
    expectNaNKeysAreDistinct<double>();
    // Both zeros are one key.
    MultiMap<double> map;
    // 0.0 and -0.0 compare equal although their bits differ. A hash taken from the raw bits could
    // send them to different buckets and split what must be a single key.
    map.pushBack(0.0, nullptr, nullptr);
    map.pushBack(-0.0, nullptr, nullptr);
    EXPECT_EQ(map.getSize(), 1u);
}

TEST(MultiMapOfObjects, StringKeysAreCopiedPointerKeysNeverCounted)
{
    MultiMap<qor::String> texts;
    qor::String key("key");
    texts.pushBack(key, nullptr, nullptr);
    // Changing the caller's string after the push must not reach the stored key. If the entry
    // shared the text, its key would no longer fit the bucket it was filed under.
    key = "changed";
    EXPECT_TRUE(texts.begin()->m_first == "key");
    EXPECT_EQ(texts.count(qor::String("key")), 1u);

    TrackedObject keyObject;
    MultiMap<qor::IObject*> objects;
    objects.pushBack(&keyObject, nullptr, nullptr);
    // A pointer key is stored without a reference, so the map does not keep the key object alive.
    // Whoever uses such a map has to see that the object outlives its entry.
    EXPECT_EQ(keyObject.getRefCount(), 0u);
    objects.clear();
    EXPECT_EQ(keyObject.getRefCount(), 0u);
}

// 8 buckets take five keys, 16 take eleven; values under a present key never grow the table.
TEST(MultiMapOfObjects, BucketsGrowWithKeysNotValues)
{
    IntMultiMap map;
    for (int i = 0; i < 5; ++i) map.pushBack(i, nullptr, nullptr);
    // Key 0 now holds 21 values while the map still has five keys, so the table has no reason to
    // leave 8 buckets.
    for (int i = 0; i < 20; ++i) map.pushBack(0, nullptr, nullptr);
    EXPECT_EQ(map.m_map.m_bucketCount, 8u);
    // The sixth key is one more than 8 buckets take, so the table doubles.
    map.pushBack(5, nullptr, nullptr);
    EXPECT_EQ(map.m_map.m_bucketCount, 16u);
    // Keys 6 to 10 bring the total to eleven, the most that 16 buckets take. Key 11 below is the
    // twelfth and doubles the table again.
    for (int i = 6; i < 11; ++i) map.pushBack(i, nullptr, nullptr);
    EXPECT_EQ(map.m_map.m_bucketCount, 16u);
    map.pushBack(11, nullptr, nullptr);
    EXPECT_EQ(map.m_map.m_bucketCount, 32u);
    EXPECT_EQ(map.getSize(), 12u);
    // All values of key 0, the first one and the twenty added later, have survived both growths.
    EXPECT_EQ(map.count(0), 21u);
}

// ---- ranges: first through last, both included

class MultiMapRanges : public testing::Test {
protected:
    // Keys 1 to 5, key k holding k references to m_item (key 3 also a null).
    void SetUp() override
    {
        // The loops store 1 + 2 + 3 + 4 + 5 = 15 references. With the null that follows, the map
        // has 16 values, and the tests calculate their expected counts from these two numbers.
        for (int key = 1; key <= 5; ++key)
            for (int n = 0; n < key; ++n) m_map.pushBack(key, &m_item, nullptr);
        m_map.pushBack(3, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The map has to let go before the count is checked, so that a removal that released too
        // little or too much shows up after any test of this fixture.
        m_map.clear();
        EXPECT_EQ(m_item.getRefCount(), 0u);
    }

    // Declared ahead of the map and therefore destroyed after it, so the map never outlives the
    // object its entries point to.
    TrackedObject m_item;
    IntMultiMap m_map;
};

TEST_F(MultiMapRanges, ARangeIncludesBothEnds)
{
    IntMultiMap::iterator first = m_map.find(2), last = m_map.find(4);
    // Key 3 contributes 4 values because its null counts. Only 2 + 3 + 4 = 9 references are
    // released, which leaves 15 - 9 = 6 on the item.
    EXPECT_EQ(m_map.removeRange(first, last), 2u + 4u + 4u);
    EXPECT_EQ(keysOf(m_map), (std::vector<int>{1, 5}));
    EXPECT_EQ(m_item.getRefCount(), 6u);

    IntMultiMap::iterator only = m_map.find(5);
    // Equal ends remove that one key, as last is part of the range. With last excluded, this call
    // would remove nothing.
    EXPECT_EQ(m_map.removeRange(only, only), 5u);
    EXPECT_EQ(keysOf(m_map), (std::vector<int>{1}));
}

TEST_F(MultiMapRanges, FromBeginToTheLastKeyEmptiesTheMap)
{
    IntMultiMap::iterator first = m_map.begin(), last = m_map.find(5);
    EXPECT_EQ(m_map.removeRange(first, last), 16u);
    EXPECT_TRUE(m_map.isEmpty());
    EXPECT_EQ(m_item.getRefCount(), 0u);
}

// A last at end(), or one that the walk never meets, stops at the end of the chain.
TEST_F(MultiMapRanges, ALastBeyondTheWalkRunsThroughTheLastKey)
{
    IntMultiMap::iterator first = m_map.find(4), last = m_map.end();
    // Keys 4 and 5 go, with 4 + 5 = 9 values.
    EXPECT_EQ(m_map.removeRange(first, last), 9u);
    EXPECT_EQ(keysOf(m_map), (std::vector<int>{1, 2, 3}));

    // The earlier positions pointed at removed keys or the end, so both are looked up again. Key 1
    // stands ahead of key 3 in the chain, and a walk that only moves forward from 3 never meets
    // it.
    first = m_map.find(3);
    last = m_map.find(1);
    EXPECT_EQ(m_map.removeRange(first, last), 4u);
    EXPECT_EQ(keysOf(m_map), (std::vector<int>{1, 2}));
}

TEST_F(MultiMapRanges, PositionsOfAnotherMapOrTheEndRemoveNothing)
{
    IntMultiMap other;
    // The other map holds key 1 as well, so an equal key is not enough. Both positions must belong
    // to the map that is asked.
    other.pushBack(1, nullptr, nullptr);
    IntMultiMap::iterator foreignFirst = other.begin(), ownLast = m_map.find(5);
    EXPECT_EQ(m_map.removeRange(foreignFirst, ownLast), 0u);
    IntMultiMap::iterator ownFirst = m_map.begin(), foreignLast = other.begin();
    EXPECT_EQ(m_map.removeRange(ownFirst, foreignLast), 0u);
    IntMultiMap::iterator endFirst = m_map.end(), endLast = m_map.end();
    EXPECT_EQ(m_map.removeRange(endFirst, endLast), 0u);
    EXPECT_EQ(m_map.getSize(), 5u);
}

// ---- against a model: std::unordered_map of value lists plus the key order

TEST(MultiMapOfObjects, MatchesAModelUnderRandomOperations)
{
    // The fixed seed makes each run repeat the same sequence, so a step number printed by a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    std::vector<TrackedObject*> pool;
    // Runs parallel to the pool: entry i is the reference count that pool object i should have
    // after each step.
    std::vector<unsigned int> expectedRefs;
    for (int i = 0; i < 6; ++i) {
        pool.push_back(new TrackedObject());
        expectedRefs.push_back(0);
    }
    std::list<int> order;
    std::unordered_map<int, std::vector<int> > values;  // pool indices, -1 for null
    // Mirrors the releases of a removal in the expected counts. It must run before dropKey, which
    // erases the vector it reads.
    auto release = [&](const std::vector<int>& removed) {
        for (int index : removed)
            if (index >= 0) --expectedRefs[index];
    };
    // The order list and the value table must always hold the same keys, so a key leaves both
    // together.
    auto dropKey = [&](int key) {
        order.remove(key);
        values.erase(key);
    };

    IntMultiMap map;
    for (int step = 0; step < 3000; ++step) {
        // Twelve possible keys make repeated keys frequent, and holding all twelve at once takes
        // the table beyond 16 buckets.
        const int key = static_cast<int>(random() % 12);
        // The result lies between -1 and 5. -1 stands for a null value, the others are pool
        // indices.
        const int item = static_cast<int>(random() % 7) - 1;
        qor::IObject* object = item >= 0 ? pool[item] : nullptr;
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: {
            const bool front = random() % 2;
            if (values.count(key) == 0) {
                if (front)
                    order.push_front(key);
                else
                    order.push_back(key);
            }
            // The value goes last for both kinds of push, because pushFront affects only the place
            // of a key that is new.
            values[key].push_back(item);
            if (item >= 0) ++expectedRefs[item];
            if (front)
                map.pushFront(key, object, nullptr);
            else
                map.pushBack(key, object, nullptr);
            break;
        }
        case 3: {
            // The count is asked first because operator[] would insert an empty entry for an
            // absent key and put the table out of step with the order list.
            const unsigned long expected = values.count(key) ? values[key].size() : 0;
            if (expected != 0) release(values[key]);
            dropKey(key);
            ASSERT_EQ(map.remove(key), expected);
            break;
        }
        case 4: {
            // Popped values keep their references: the test takes them over.
            if (order.empty()) {
                ASSERT_EQ(map.popFront(), 0u);
                break;
            }
            const int popped = random() % 2 ? order.front() : order.back();
            const unsigned long expected = values[popped].size();
            for (int index : values[popped])
                if (index >= 0) {
                    // The reference is given back before the pop itself. The map still counts the
                    // object at this point, so the count is at least 1 and the release cannot
                    // destroy it.
                    pool[index]->release();
                    --expectedRefs[index];
                }
            dropKey(popped);
            // The model has already dropped the key but the map has not, so its first key still
            // tells which end was chosen. With a single key both ends are the same and popFront is
            // used.
            ASSERT_EQ(popped == keysOf(map).front() ? map.popFront() : map.popBack(), expected);
            break;
        }
        case 5: {
            // An empty list would make the modulo below divide by zero.
            if (order.empty()) break;
            // A copy is needed because dropKey takes keys out of the order list while the range is
            // worked through.
            std::vector<int> keys(order.begin(), order.end());
            size_t first = random() % keys.size(), last = random() % keys.size();
            // Puts the earlier key first, so that the range runs forward and covers exactly the
            // keys from first through last.
            if (first > last) std::swap(first, last);
            unsigned long expected = 0;
            for (size_t i = first; i <= last; ++i) {
                expected += values[keys[i]].size();
                release(values[keys[i]]);
                dropKey(keys[i]);
            }
            // Only the model has changed so far, so both keys can still be found in the map.
            IntMultiMap::iterator from = map.find(keys[first]), to = map.find(keys[last]);
            ASSERT_EQ(map.removeRange(from, to), expected);
            break;
        }
        default:
            ASSERT_EQ(map.count(key), values.count(key) ? values[key].size() : 0u);
            break;
        }
        ASSERT_EQ(map.getSize(), order.size());
        std::vector<std::pair<int, std::vector<qor::IObject*> > > expected;
        for (int k : order) {
            std::vector<qor::IObject*> objects;
            for (int index : values[k]) objects.push_back(index >= 0 ? pool[index] : nullptr);
            expected.emplace_back(k, objects);
        }
        // Compares the whole content after every step, including the order of keys and of the
        // values under each, so a fault shows at the step that caused it.
        ASSERT_EQ(contentOf(map), expected) << "step " << step;
        for (size_t i = 0; i < pool.size(); ++i) ASSERT_EQ(pool[i]->getRefCount(), expectedRefs[i]);
    }
    map.clear();
    for (TrackedObject* object : pool) {
        EXPECT_EQ(object->getRefCount(), 0u);
        // Clearing the map left each object at 0 with the creator's hold. This release destroys
        // it.
        object->release();
    }
}

// ---- copies, clone, swap

class MultiMapOfObjectsCopies : public ContainerRegistry {};

TEST_F(MultiMapOfObjectsCopies, ShallowSharesDeepClonesBothReplaceTheContent)
{
    int destroyed = 0;
    TrackedObject* a = new TrackedObject(&destroyed);
    TrackedObject* b = new TrackedObject(&destroyed);
    TrackedObject* old = new TrackedObject(&destroyed);
    IntMultiMap source;
    source.pushBack(2, a, nullptr);
    source.pushBack(2, nullptr, nullptr);
    source.pushBack(2, a, nullptr);
    source.pushBack(1, b, nullptr);

    IntMultiMap shallow;
    shallow.pushBack(9, old, nullptr);
    // The map is now the only holder of the old object, so the copy that replaces the content has
    // to destroy it.
    old->release();
    shallow.setItems(&source, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(contentOf(shallow), contentOf(source));
    // Sharing adds one reference for each place, not for each object: a is stored twice in both
    // maps, which makes 4, and b once in both, which makes 2.
    EXPECT_EQ(a->getRefCount(), 4u);
    EXPECT_EQ(b->getRefCount(), 2u);

    IntMultiMap deep;
    deep.copyUnsafe(&source);
    EXPECT_EQ(keysOf(deep), (std::vector<int>{2, 1}));
    const auto copied = contentOf(deep);
    ASSERT_EQ(copied[0].second.size(), 3u);
    EXPECT_NE(copied[0].second[0], a);
    // The source holds a twice, but every place gets a clone of its own. A deep copy does not
    // preserve the fact that two values were the same object.
    EXPECT_NE(copied[0].second[0], copied[0].second[2]);
    EXPECT_EQ(copied[0].second[1], nullptr);
    // A clone is kept at count 0, so the map is its only holder and destroys it when the entry
    // goes.
    EXPECT_EQ(copied[0].second[0]->getRefCount(), 0u);
    EXPECT_EQ(a->getRefCount(), 4u);

    const guid_t sourceGUID = source.getGUID();
    qor::IObject* cloned = source.clone();
    IntMultiMap* clonedMap = dynamic_cast<IntMultiMap*>(cloned);
    ASSERT_NE(clonedMap, nullptr);
    EXPECT_EQ(keysOf(*clonedMap), (std::vector<int>{2, 1}));
    EXPECT_EQ(clonedMap->count(2), 3u);
    EXPECT_EQ(cloned->getGUID(), sourceGUID);
    cloned->release();
    // The old object, and the clone's own three clones.
    EXPECT_EQ(destroyed, 4);

    // The creator's hold goes first, leaving a at 3 and b at 1. Clearing both maps then releases a
    // four times and b twice, and the last release of each finds the count at 0. The deep copy
    // still holds its three clones, so they are not among the 6.
    a->release();
    b->release();
    shallow.clear();
    source.clear();
    EXPECT_EQ(destroyed, 6);
}

// A target without a GUID takes the source's; one with a GUID keeps it.
TEST_F(MultiMapOfObjectsCopies, TheTargetsGUIDWins)
{
    IntMultiMap source, withGUID, withoutGUID;
    const guid_t sourceGUID = source.getGUID();
    // Asking for a GUID is what gives the map one. The third map is not asked before the copy, so
    // it still has none to keep.
    const guid_t ownGUID = withGUID.getGUID();
    withGUID.setItems(&source, 1);
    withoutGUID.copy(&source);
    EXPECT_EQ(withGUID.getGUID(), ownGUID);
    EXPECT_EQ(withoutGUID.getGUID(), sourceGUID);
}

// Copying a container into itself returns at once: it keeps what it alone held.
TEST_F(MultiMapOfObjectsCopies, SelfCopyChangesNothing)
{
    int destroyed = 0;
    TrackedObject* item = new TrackedObject(&destroyed);
    IntMultiMap map;
    map.pushBack(1, item, nullptr);
    // The map alone keeps the item now. A copy that cleared its target before reading the source
    // would destroy the item here.
    item->release();
    map.setItems(&map, 1);
    map.copyUnsafe(&map);
    map.copy(&map);
    map.getHashMultiMapOfObjectsReserved()->copy_Backwards(&map, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(contentOf(map), (std::vector<std::pair<int, std::vector<qor::IObject*> > >{{1, {item}}}));
    EXPECT_EQ(item->getRefCount(), 0u);
}

// Through the companion a copy merges: values after the present ones, new keys last.
TEST_F(MultiMapOfObjectsCopies, CompanionCopyAppends)
{
    TrackedObject a, b, c;
    IntMultiMap source;
    source.pushBack(3, &c, nullptr);
    source.pushBack(1, &b, nullptr);
    IntMultiMap map;
    map.pushBack(1, &a, nullptr);
    // Unlike setItems, this call does not clear the target first. Walking the source, key 3 is new
    // and goes last, and key 1 is present, so b is added behind a.
    map.getHashMultiMapOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(contentOf(map),
              (std::vector<std::pair<int, std::vector<qor::IObject*> > >{{1, {&a, &b}}, {3, {&c}}}));
    EXPECT_EQ(b.getRefCount(), 2u);
    // Empties the map through the companion and releases its references, leaving those of the
    // source to be cleared below.
    map.getHashMultiMapOfObjectsReserved()->release_This();
    EXPECT_TRUE(map.isEmpty());
    source.clear();
    EXPECT_EQ(a.getRefCount() + b.getRefCount() + c.getRefCount(), 0u);
}

TEST_F(MultiMapOfObjectsCopies, ForeignSourcesAreRefused)
{
    TrackedObject item;
    MultiMap<long> foreign;
    foreign.pushBack(5L, &item, nullptr);
    IntMultiMap map;
    map.pushBack(1, nullptr, nullptr);
    // Maps with different key types are unrelated classes, even where one key type could be
    // converted to the other. The copy is refused before the target is touched, so key 1 is still
    // there afterwards.
    const std::string log = logOf([&] { map.copy(&foreign); });
    EXPECT_NE(log.find("The source of class HashMultiMapOfObjects{int64} does not implement "
                       "HashMultiMapOfObjects{int32}, nothing is copied"),
              std::string::npos)
        << log;
    qor::Object plain;
    logOf([&] { map.copy(&plain); });
    EXPECT_EQ(keysOf(map), (std::vector<int>{1}));
    EXPECT_EQ(item.getRefCount(), 1u);
    foreign.clear();
}

TEST_F(MultiMapOfObjectsCopies, SwapExchangesContentsWithoutCounting)
{
    TrackedObject a;
    IntMultiMap full, empty;
    full.pushBack(1, &a, nullptr);
    full.pushBack(2, &a, nullptr);
    full.swap(&empty);
    EXPECT_TRUE(full.isEmpty());
    EXPECT_EQ(keysOf(empty), (std::vector<int>{1, 2}));
    // The two references moved over together with their entries, so the count is neither raised
    // nor lowered.
    EXPECT_EQ(a.getRefCount(), 2u);
    // The exchanged map keeps working: its remembered entry and buckets moved with it.
    empty.pushBack(2, &a, nullptr);
    // The push must find the key 2 that came from the other map. Had the lookup state stayed
    // behind, a second key 2 would appear and the size would be 3.
    EXPECT_EQ(empty.count(2), 2u);
    EXPECT_EQ(empty.getSize(), 2u);

    qor::IObject* stranger = new TrackedObject();
    const std::string log = logOf([&] { empty.swap(dynamic_cast<qor::IHashMultiMapOfObjects<int>*>(stranger)); });
    EXPECT_NE(log.find("The map to swap with is not a HashMultiMapOfObjects{int32} object, nothing is exchanged"),
              std::string::npos)
        << log;
    stranger->release();
    EXPECT_EQ(empty.getSize(), 2u);
    empty.clear();
    EXPECT_EQ(a.getRefCount(), 0u);
}

// ---- GUID walks: every stored non-null value, each time it is stored, whatever the flag

TEST(MultiMapOfObjects, GUIDWalksVisitEveryStoredValueWhateverTheFlag)
{
    qor::Object first, second;
    const guid_t firstGUID = first.getGUID(), secondGUID = second.getGUID();
    IntMultiMap map;
    map.pushBack(2, &second, nullptr);
    map.pushBack(2, nullptr, nullptr);
    map.pushBack(2, &first, nullptr);
    // The new key goes to the front of the chain, so its value is visited before those of key 2
    // although it was pushed last.
    map.pushFront(1, &first, nullptr);
    const guid_t mapGUID = map.getGUID();
    for (bool_t recursive : {0, 1})
        EXPECT_EQ(collectedGUIDs(map, recursive), (std::vector<guid_t>{mapGUID, firstGUID, secondGUID, firstGUID}));

    // clearGUID is the Object level's: the values keep theirs.
    map.clearGUID(1);
    // Once cleared, the map contributes no entry of its own, and collecting does not give it a new
    // GUID.
    EXPECT_EQ(collectedGUIDs(map, 1), (std::vector<guid_t>{firstGUID, secondGUID, firstGUID}));

    qor::HashMap<guid_t, guid_t> table;
    const guid_t replacement = containerTest::guidOf("00000000-0000-0000-0000-0000000000aa");
    // Only the second object's GUID is in the table, so the first object must come through the
    // replacement unchanged.
    table.pushBack(secondGUID, replacement, nullptr);
    map.replaceGUIDsWhereAvailable(0, table);
    EXPECT_EQ(second.getGUID(), replacement);
    EXPECT_EQ(first.getGUID(), firstGUID);
    map.clear();
}

// ---- registration: every key type by name and through its core table entry

template <typename K>
class MultiMapAndTreeSortedRegistration : public ContainerRegistry {};
TYPED_TEST_SUITE(MultiMapAndTreeSortedRegistration, hashMapTest::ElevenKeyTypes);

// Creates the class once from its registered name and once through its interface, and checks that
// both ways lead to the same class. The interface is passed as a template, so one helper serves
// every combination of container and key type.
template <template <typename> class Interface, typename K>
void expectCreatedAs(const std::string& name)
{
    qor::IObject* byName = qor_createObjectFromName(qor::String(name.c_str()));
    ASSERT_NE(byName, nullptr) << name;
    EXPECT_EQ(std::string(byName->getClassName().m_data), name);
    EXPECT_NE(dynamic_cast<Interface<K>*>(byName), nullptr) << name;
    byName->release();
    Interface<K>* byInterface = qor_createObject<Interface<K> >();
    ASSERT_NE(byInterface, nullptr) << name;
    EXPECT_EQ(std::string(byInterface->getClassName().m_data), name);
    // A created object arrives with count 0, so the single release below is enough to destroy it.
    EXPECT_EQ(byInterface->getRefCount(), 0u);
    byInterface->release();
}

TYPED_TEST(MultiMapAndTreeSortedRegistration, EveryKindCreatesByNameAndByInterface)
{
    typedef TypeParam K;
    expectCreatedAs<qor::IHashMultiMapOfObjects, K>(hashMapTest::registeredName<K>("HashMultiMapOfObjects"));
    expectCreatedAs<qor::ITreeNodeHashMultiMapOfObjects, K>(
        hashMapTest::registeredName<K>("TreeNodeHashMultiMapOfObjects"));
    expectCreatedAs<qor::ITreeNodeGUIDHashMultiMapOfObjects, K>(
        hashMapTest::registeredName<K>("TreeNodeGUIDHashMultiMapOfObjects"));
    expectCreatedAs<qor::ITreeNodeSortedMapOfObjects, K>(hashMapTest::registeredName<K>("TreeNodeSortedMapOfObjects"));
}

} // namespace
