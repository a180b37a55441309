// The hash map of objects: identity over every key type, chain order, references, removal,
// exchange, copies and GUID walks.
#include "hashMapOfObjects_test_support.h"

#include "qor_containerWrappers.h"
#include "qor_fileContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using containerTest::ContainerRegistry;
using containerTest::TrackedObject;
using containerTest::logOf;
using hashMapTest::TestKeys;

namespace {

// Records, when destroyed, its name and the size its map had at that moment.
class JournaledObject : public qor::Object {
public:
    JournaledObject(std::string name, std::vector<std::string>* journal, const qor::IHashMapOfObjects<int>* map = nullptr)
        : m_name(std::move(name)), m_journal(journal), m_map(map)
    {
    }
    // Runs inside the map's own removal code, so the size it records tells whether the entry had
    // already left the map when its object was released.
    ~JournaledObject() override
    {
        std::string entry = m_name;
        if (m_map != nullptr) entry += "@" + std::to_string(m_map->getSize());
        m_journal->push_back(entry);
    }

    std::string m_name;
    std::vector<std::string>* m_journal;
    const qor::IHashMapOfObjects<int>* m_map;
};

// Collects the objects in chain order without taking references, so the result is valid while the
// map holds them. Null objects are included and keep their place, as the copy test relies on.
template <typename K>
std::vector<qor::IObject*> objectsOf(const qor::IHashMapOfObjects<K>& map)
{
    std::vector<qor::IObject*> objects;
    qor::forEachItemOf(&map, [&](qor::IObject* object) { objects.push_back(object); });
    return objects;
}

// Chain order is the order of insertion as shaped by pushFront, pushBack and insert, independent
// of the buckets; the key order checks below go through this.
std::vector<int> keysOf(const qor::IHashMapOfObjects<int>& map)
{
    std::vector<int> keys;
    for (auto position = map.beginConst(); position != map.endConst(); ++position) keys.push_back(position->m_first);
    return keys;
}

// ---- every key type

template <typename K>
class HashMapOfObjectsOverKeys : public ContainerRegistry {
};
TYPED_TEST_SUITE(HashMapOfObjectsOverKeys, hashMapTest::TwelveKeyTypes);

TYPED_TEST(HashMapOfObjectsOverKeys, IdentityAndCreation)
{
    typedef qor::HashMapOfObjects<TypeParam> Map;
    const std::string name = hashMapTest::registeredName<TypeParam>("HashMapOfObjects");
    Map map;
    EXPECT_EQ(name, map.getClassName().m_data);
    EXPECT_EQ(100u, map.getClassVersion());
    // The GUID is one constant for all key types, so it cannot tell two maps with different keys
    // apart; the class name is what carries the key type.
    EXPECT_EQ(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID, map.getClassGUID());
    EXPECT_TRUE(map.findClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_TRUE(map.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(map.findClassGUID(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(&map, map.findInterfaceObjectByClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(nullptr, map.findInterfaceObjectByClassGUID(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(&map, map.getHashMapOfObjectsReserved()->m_object);

    qor::IHashMapOfObjects<TypeParam>* created = qor_createObject<qor::IHashMapOfObjects<TypeParam> >();
    EXPECT_NE(nullptr, dynamic_cast<Map*>(created));
    qor::IObject* byName = qor_createObjectFromName(qor::String(name.c_str()));
    EXPECT_NE(nullptr, dynamic_cast<Map*>(byName));
    for (qor::IObject* object : {static_cast<qor::IObject*>(created), byName})
        if (object != nullptr) object->release();
}

// Insert +1, refused insert 0, pop 0, access 0, removal and destruction -1.
TYPED_TEST(HashMapOfObjectsOverKeys, OrderAndReferences)
{
    const TypeParam k0 = TestKeys<TypeParam>::key(0), k1 = TestKeys<TypeParam>::key(1),
                    k2 = TestKeys<TypeParam>::key(2);
    int destroyed = 0;
    // Each object starts at count 0, the creator's own reference, so a count of 1 below means
    // creator plus map.
    TrackedObject* a = new TrackedObject(&destroyed);
    TrackedObject* b = new TrackedObject(&destroyed);
    TrackedObject* c = new TrackedObject(&destroyed);
    {
        qor::HashMapOfObjects<TypeParam> map;
        qor::IObject* out = nullptr;
        EXPECT_TRUE(map.pushBack(k0, a, &out));
        EXPECT_EQ(a, out);
        EXPECT_TRUE(map.pushBack(k1, b, nullptr));
        EXPECT_TRUE(map.pushFront(k2, c, nullptr));
        EXPECT_EQ((std::vector<qor::IObject*>{c, a, b}), objectsOf(map));
        EXPECT_EQ(c, map.front());
        EXPECT_EQ(b, map.backConst());

        // A present key: nothing stored or counted, out untouched.
        out = nullptr;
        EXPECT_FALSE(map.pushBack(k0, b, &out));
        EXPECT_FALSE(map.pushFront(k1, a, &out));
        EXPECT_EQ(nullptr, out);
        EXPECT_EQ(1u, a->getRefCount());
        EXPECT_EQ(1u, b->getRefCount());
        EXPECT_EQ(3u, map.getSize());
        EXPECT_EQ(1u, map.count(k0));
        EXPECT_EQ(a, map.find(k0)->m_second);
        EXPECT_EQ(1u, a->getRefCount());

        // The caller takes over the popped entry's reference.
        EXPECT_TRUE(map.popBack());
        EXPECT_EQ(1u, b->getRefCount());
        // Removal by key does give the map's reference back: a goes from 1 to 0 and stays alive
        // through the creator's reference.
        EXPECT_TRUE(map.remove(k0));
        EXPECT_FALSE(map.remove(k0));
        EXPECT_EQ(0u, a->getRefCount());
        EXPECT_EQ(1u, c->getRefCount());
    }
    // The map's destruction gave c's reference back; every object is still alive.
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(0u, c->getRefCount());
    a->release();
    // Two releases for b: one for the creator's reference and one for the reference taken over
    // from popBack.
    b->release();
    b->release();
    c->release();
    EXPECT_EQ(3, destroyed);
}

// The bucket array starts at 8 and doubles when the count plus one would pass 7/10 of it.
TYPED_TEST(HashMapOfObjectsOverKeys, GrowthAndLookupOfManyKeys)
{
    qor::HashMapOfObjects<TypeParam> map;
    // With 8 buckets the limit is 5.6: the fifth key fits, the sixth would make 6 and doubles to
    // 16. There the limit is 11.2, so the twelfth key doubles to 32.
    const unsigned long expectedBuckets[] = {8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 32};
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(map.pushBack(TestKeys<TypeParam>::key(i), nullptr, nullptr));
        EXPECT_EQ(expectedBuckets[i], map.m_hashMap.m_bucketCount) << "after key " << i + 1;
    }
    // Lookups come after both doublings, so they prove that every entry can be reached in the
    // enlarged array; key 40 was not inserted and has to be missed.
    for (int i = 0; i < 12; ++i) EXPECT_NE(map.endConst(), map.findConst(TestKeys<TypeParam>::key(i)));
    EXPECT_EQ(map.endConst(), map.findConst(TestKeys<TypeParam>::key(40)));
    // The last entry out frees the buckets; the next key makes 8 again.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(map.remove(TestKeys<TypeParam>::key(i)));
    EXPECT_EQ(0u, map.m_hashMap.m_bucketCount);
    map.pushBack(TestKeys<TypeParam>::key(3), nullptr, nullptr);
    EXPECT_EQ(8u, map.m_hashMap.m_bucketCount);
}

TYPED_TEST(HashMapOfObjectsOverKeys, ShallowAndDeepCopiesKeepKeysAndOrder)
{
    qor::HashMapOfObjects<TypeParam> source;
    TrackedObject* item = new TrackedObject();
    // The same object goes in under two keys and a null under a third, giving the chain item,
    // item, null. After the release the two entries own the object, count 1.
    source.pushBack(TestKeys<TypeParam>::key(2), item, nullptr);
    source.pushBack(TestKeys<TypeParam>::key(0), nullptr, nullptr);
    source.pushFront(TestKeys<TypeParam>::key(1), item, nullptr);
    item->release();
    // Called for its effect: a map has no GUID until it is first asked for one, and the clone
    // comparison below needs one to carry over.
    source.getGUID();

    qor::HashMapOfObjects<TypeParam> shallow;
    shallow.setItems(&source, 0);
    EXPECT_EQ(objectsOf(source), objectsOf(shallow));
    // The shallow copy shares the objects and adds one reference per entry: 1 plus 2 gives 3.
    EXPECT_EQ(3u, item->getRefCount());

    qor::IObject* cloned = source.clone();
    qor::HashMapOfObjects<TypeParam>* deep = dynamic_cast<qor::HashMapOfObjects<TypeParam>*>(cloned);
    ASSERT_NE(nullptr, deep);
    EXPECT_EQ(source.getGUID(), deep->getGUID());
    std::vector<qor::IObject*> copies = objectsOf(*deep);
    ASSERT_EQ(3u, copies.size());
    // Each entry is cloned by itself, so one object under two keys becomes two separate clones and
    // the sharing is lost. Null stays null, and the original's count does not move.
    EXPECT_NE(item, copies[0]);
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(nullptr, copies[2]);
    EXPECT_EQ(3u, item->getRefCount());
    auto position = deep->beginConst();
    for (auto expected = source.beginConst(); expected != source.endConst(); ++expected, ++position)
        EXPECT_TRUE(qor::EqualTo<TypeParam>()(expected->m_first, position->m_first));
    cloned->release();
}

TYPED_TEST(HashMapOfObjectsOverKeys, NullCopySourceIsFatal)
{
    // setItems passes the null on to copy_Backwards, whose signature therefore appears in the
    // message. It contains brackets and asterisks, so it has to be quoted before it serves as a
    // regular expression.
    const std::string signature = std::string("void qor::HashMapOfObjects<K>::copy_Backwards(const qor::IHashMapOfObjects<K>*, "
                                              "bool_t) [with K = ") +
                                  hashMapTest::signatureNameOf<TypeParam>() + "; bool_t = unsigned char]";
    qor::HashMapOfObjects<TypeParam> map;
    EXPECT_EXIT({ containerTest::logToStandardError(); map.setItems(nullptr, 0); }, objectTest::exitedWithFailure,
                qorTest::regexQuoted(signature + ": assert(p_src != NULL)"));
}

// ---- one key type

typedef qor::HashMapOfObjects<int> IntMap;

TEST_F(ContainerRegistry, AnEmptyHashMapReportsAbsenceThroughResults)
{
    IntMap map;
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(nullptr, map.front());
    EXPECT_EQ(nullptr, map.back());
    EXPECT_FALSE(map.popFront());
    EXPECT_FALSE(map.popBack());
    EXPECT_FALSE(map.remove(1));
    EXPECT_EQ(0u, map.count(1));
    EXPECT_TRUE(map.find(1) == map.end());
    auto end = map.end();
    EXPECT_FALSE(map.remove(end));
    EXPECT_FALSE(map.remove(end, end));
}

TEST_F(ContainerRegistry, NullObjectsAreStoredFoundAndSkipped)
{
    IntMap map;
    EXPECT_TRUE(map.pushBack(1, nullptr, nullptr));
    EXPECT_EQ(1u, map.getSize());
    EXPECT_FALSE(map.isEmpty());
    EXPECT_TRUE(map.find(1) != map.end());
    // null from front() does not mean empty.
    EXPECT_EQ(nullptr, map.front());
    EXPECT_TRUE(map.remove(1));
    EXPECT_TRUE(map.isEmpty());
}

TEST_F(ContainerRegistry, InsertPlacesBeforeOrAfterAndAppendsAtTheEnd)
{
    IntMap map;
    map.pushBack(1, nullptr, nullptr);
    map.pushBack(2, nullptr, nullptr);
    auto second = map.find(2);
    // The third argument chooses the side: 0 puts the new entry before the position, 1 after it.
    // The chain grows from 1 2 to 1 3 2, then 1 4 3 2, then 1 4 3 2 5, and the end position
    // appends 6.
    EXPECT_TRUE(map.insert(3, second, 0, nullptr, nullptr));
    auto first = map.find(1);
    EXPECT_TRUE(map.insert(4, first, 1, nullptr, nullptr));
    auto last = map.find(2);
    EXPECT_TRUE(map.insert(5, last, 1, nullptr, nullptr));
    auto end = map.end();
    EXPECT_TRUE(map.insert(6, end, 0, nullptr, nullptr));
    EXPECT_FALSE(map.insert(6, end, 1, nullptr, nullptr));
    EXPECT_EQ((std::vector<int>{1, 4, 3, 2, 5, 6}), keysOf(map));
}

TEST_F(ContainerRegistry, RemovalReleasesOnceBeforeTheEntryLeaves)
{
    std::vector<std::string> journal;
    IntMap map;
    for (int key = 1; key <= 5; ++key) {
        JournaledObject* object = new JournaledObject(std::to_string(key), &journal, &map);
        map.pushBack(key, object, nullptr);
        // Leaves the map as the sole owner, so that removal destroys the object and writes the
        // journal at once.
        object->release();
    }
    map.pushBack(6, nullptr, nullptr);
    EXPECT_TRUE(map.remove(3));
    auto first = map.begin();
    EXPECT_TRUE(map.remove(first));
    // Six entries, the null one included, are counted while 3 dies and five while 1 dies: the
    // entry being removed is still part of the map when its object is released. A destructor that
    // looks at the map must expect that.
    EXPECT_EQ((std::vector<std::string>{"3@6", "1@5"}), journal);

    // Left: 2 4 5 6; the run from 4 up to (not including) 6.
    journal.clear();
    auto from = map.find(4), to = map.find(6);
    EXPECT_TRUE(map.remove(from, to));
    // Both objects see size 4, so the range form releases the whole run first and unlinks the
    // entries afterwards.
    EXPECT_EQ((std::vector<std::string>{"4@4", "5@4"}), journal);
    EXPECT_EQ((std::vector<int>{2, 6}), keysOf(map));
}

TEST_F(ContainerRegistry, RemoveRangeExcludesLastAndNeverWalksOffTheChain)
{
    int destroyed = 0;
    IntMap map;
    auto fill = [&] {
        for (int key = 1; key <= 5; ++key) {
            TrackedObject* object = new TrackedObject(&destroyed);
            map.pushBack(key, object, nullptr);
            object->release();
        }
    };
    fill();
    auto first = map.begin(), third = map.find(3);
    EXPECT_TRUE(map.remove(first, third));
    EXPECT_EQ((std::vector<int>{3, 4, 5}), keysOf(map));
    EXPECT_EQ(2, destroyed);

    auto same = map.find(4);
    EXPECT_FALSE(map.remove(same, same));
    EXPECT_EQ(3u, map.getSize());

    // last before first: the run stops at the end of the chain.
    auto from = map.find(4), before = map.find(3);
    // 3 lies behind the start, so walking forward from 4 does not meet it; 4 and 5 go, which
    // brings the total destroyed to four.
    EXPECT_TRUE(map.remove(from, before));
    EXPECT_EQ((std::vector<int>{3}), keysOf(map));
    EXPECT_EQ(4, destroyed);

    auto all = map.begin(), end = map.end();
    EXPECT_TRUE(map.remove(all, end));
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(5, destroyed);

    // Positions of another map remove nothing.
    fill();
    // Key 1 exists in both maps, so the refusal comes from the position and not from a missing
    // key.
    IntMap other;
    other.pushBack(1, nullptr, nullptr);
    auto foreign = other.begin(), foreignEnd = other.end();
    EXPECT_FALSE(map.remove(foreign));
    EXPECT_FALSE(map.remove(foreign, foreignEnd));
    EXPECT_EQ(5u, map.getSize());
}

TEST_F(ContainerRegistry, ReleaseAndDestructionGoInChainOrder)
{
    std::vector<std::string> journal;
    {
        IntMap map;
        for (int key : {2, 1, 3}) {
            JournaledObject* object = new JournaledObject(std::to_string(key), &journal);
            // pushFront reverses the order, so keys 2, 1, 3 make the chain 3, 1, 2, which differs
            // from both the insertion order and the sorted order.
            map.pushFront(key, object, nullptr);
            object->release();
        }
        map.clear();
        EXPECT_EQ((std::vector<std::string>{"3", "1", "2"}), journal);
        EXPECT_TRUE(map.isEmpty());
        JournaledObject* object = new JournaledObject("last", &journal);
        map.pushBack(7, object, nullptr);
        object->release();
    }
    EXPECT_EQ("last", journal.back());
}

TEST_F(ContainerRegistry, SwapExchangesContentsOnlyWithAMapOfItsOwnKind)
{
    IntMap full, empty;
    TrackedObject* object = new TrackedObject();
    full.pushBack(1, object, nullptr);
    full.pushBack(2, nullptr, nullptr);
    object->release();
    // Taken before the exchange to show that a GUID belongs to the map and stays put when the
    // contents move.
    const guid_t fullGUID = full.getGUID();
    full.swap(&empty);
    EXPECT_TRUE(full.isEmpty());
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(empty));
    // Swapping moves the entries with their references, so the count stays at 0, the map's single
    // one.
    EXPECT_EQ(0u, object->getRefCount());
    EXPECT_EQ(fullGUID, full.getGUID());

    // A wrapper stands for the map it holds.
    qor::WHashMapOfObjects<int>* wrapper = new qor::WHashMapOfObjects<int>();
    wrapper->initObjectInterface();
    wrapper->pushBack(9, nullptr, nullptr);
    empty.swap(wrapper);
    EXPECT_EQ((std::vector<int>{9}), keysOf(empty));
    EXPECT_EQ((std::vector<int>{1, 2}), keysOf(*wrapper));
    wrapper->release();

    // Anything else: a WARNING and nothing exchanged.
    qor::HashMapOfObjects<guid_t> guidMap;
    guidMap.pushBack(guid_t(), nullptr, nullptr);
    // Implements the same interface without being a HashMapOfObjects, so swap refuses it; null is
    // refused with the same line.
    containerTest::StandInGUIDMap* standIn = new containerTest::StandInGUIDMap();
    const std::string log = logOf([&] {
        guidMap.swap(standIn);
        guidMap.swap(nullptr);
    });
    const std::string line = "void qor::HashMapOfObjects<K>::swap(qor::IHashMapOfObjects<K>*) [with K = guid_t]: The map to "
                             "swap with is not a HashMapOfObjects{guid} object, nothing is exchanged\n";
    EXPECT_EQ(line + line, log);
    EXPECT_EQ(1u, guidMap.getSize());
    standIn->release();
}

TEST_F(ContainerRegistry, CopyingAMapOntoItselfChangesNothing)
{
    int destroyed = 0;
    IntMap map;
    TrackedObject* object = new TrackedObject(&destroyed);
    map.pushBack(1, object, nullptr);
    object->release();
    // A copy that cleared its target first would release the map's only reference and destroy the
    // object before reading it. Four entry points are tried, the companion's called directly,
    // because each has to cope with source and target being the same map.
    map.setItems(&map, 1);
    map.copyUnsafe(&map);
    map.copy(&map);
    map.getHashMapOfObjectsReserved()->copy_Backwards(&map, 0);
    EXPECT_EQ((std::vector<int>{1}), keysOf(map));
    EXPECT_EQ(object, map.front());
    EXPECT_EQ(0u, object->getRefCount());
    EXPECT_EQ(0, destroyed);
}

TEST_F(ContainerRegistry, AForeignCopySourceIsRefusedWithAWarning)
{
    IntMap map;
    map.pushBack(1, nullptr, nullptr);
    // A map with another key type has the same class GUID, yet it is refused like the plain
    // Object; the warning names both key types.
    qor::HashMapOfObjects<long> otherKey;
    otherKey.pushBack(5, nullptr, nullptr);
    qor::Object* plain = new qor::Object();
    const std::string log = logOf([&] {
        map.copy(&otherKey);
        map.copy(plain);
    });
    plain->release();
    EXPECT_NE(std::string::npos, log.find("The source of class HashMapOfObjects{int64} does not implement HashMapOfObjects{int32}"));
    EXPECT_NE(std::string::npos, log.find("The source of class Object does not implement HashMapOfObjects{int32}"));
    EXPECT_EQ((std::vector<int>{1}), keysOf(map));
}

// Through the companion into a map that holds some of the keys: the refused copies are given back.
TEST_F(ContainerRegistry, ACopyIntoPresentKeysGivesItsReferenceBack)
{
    int destroyed = 0;
    IntMap source, target;
    TrackedObject* shared = new TrackedObject(&destroyed);
    TrackedObject* kept = new TrackedObject(&destroyed);
    source.pushBack(1, shared, nullptr);
    source.pushBack(2, shared, nullptr);
    target.pushBack(1, kept, nullptr);
    // After these releases shared has count 1 for its two source entries, and kept has 0 for its
    // one target entry.
    shared->release();
    kept->release();
    // Adds to what the target already holds: key 1 is refused and its reference returned, key 2 is
    // stored, so shared goes from 1 to 2.
    target.getHashMapOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(kept, target.find(1)->m_second);
    EXPECT_EQ(shared, target.find(2)->m_second);
    EXPECT_EQ(2u, shared->getRefCount());
    // Both clones are refused and destroyed at once.
    target.getHashMapOfObjectsReserved()->copy_Backwards(&source, 1);
    // The clones report to the same counter, so 2 means both clones are gone while shared and kept
    // live on. A clone that was refused but not released would leak.
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(2u, shared->getRefCount());
    EXPECT_EQ(2u, target.getSize());
}

TEST_F(ContainerRegistry, KeysThatArePointersOrTextsOrFloats)
{
    // Equal texts at different addresses: as pointers they make two keys, as String values one.
    qor::String first("same"), second("same");
    qor::HashMapOfObjects<qor::String*> byAddress;
    EXPECT_TRUE(byAddress.pushBack(&first, nullptr, nullptr));
    EXPECT_TRUE(byAddress.pushBack(&second, nullptr, nullptr));
    qor::HashMapOfObjects<qor::String> byText;
    EXPECT_TRUE(byText.pushBack(first, nullptr, nullptr));
    EXPECT_FALSE(byText.pushBack(second, nullptr, nullptr));
    EXPECT_EQ(1u, byText.count(qor::String("same")));

    // A NaN key equals nothing; both zeros are one key.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    qor::HashMapOfObjects<double> byNumber;
    // The duplicate check compares with the stored keys, and NaN differs from itself, so both NaN
    // inserts succeed and find cannot reach either of them.
    EXPECT_TRUE(byNumber.pushBack(nan, nullptr, nullptr));
    EXPECT_TRUE(byNumber.pushBack(nan, nullptr, nullptr));
    EXPECT_TRUE(byNumber.find(nan) == byNumber.end());
    // 0.0 and -0.0 have different bits but compare equal, so the refusal also shows that the hash
    // does not separate them.
    EXPECT_TRUE(byNumber.pushBack(0.0, nullptr, nullptr));
    EXPECT_FALSE(byNumber.pushBack(-0.0, nullptr, nullptr));
    EXPECT_TRUE(byNumber.find(-0.0) != byNumber.end());
    // A NaN entry is still removed by its position.
    auto first_ = byNumber.begin();
    EXPECT_TRUE(byNumber.remove(first_));
    EXPECT_EQ(2u, byNumber.getSize());
}

// ---- GUID walks

TEST_F(ContainerRegistry, WalksVisitTheObjectsInChainOrderWhateverTheFlag)
{
    qor::HashMapOfObjects<qor::String> map;
    qor::List<guid_t> guids;
    // A fresh map has no GUID yet, and the walk does not create one.
    map.collectGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(0u, guids.getSize());

    qor::Object* b = new qor::Object();
    qor::Object* a = new qor::Object();
    map.pushBack(qor::String("b"), b, nullptr);
    map.pushBack(qor::String("n"), nullptr, nullptr);
    map.pushBack(qor::String("a"), a, nullptr);
    map.pushBack(qor::String("again"), b, nullptr);
    b->release();
    a->release();
    const guid_t own = map.getGUID(), bGUID = b->getGUID(), aGUID = a->getGUID();
    map.collectGUIDsWhereAvailable(0, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    // The map's own GUID comes first, then the objects in chain order, the null skipped and b
    // listed once per entry.
    EXPECT_EQ((std::vector<guid_t>{own, bGUID, aGUID, bGUID}), collected);

    // b is visited twice: a map that also holds b's new GUID moves it on a second time.
    const guid_t first = containerTest::guidOf("00000000-0000-0000-0000-000000000001");
    const guid_t second = containerTest::guidOf("00000000-0000-0000-0000-000000000002");
    qor::HashMap<guid_t, guid_t> oldToNew;
    // The first visit turns b's GUID into first, the second turns first into second. The map
    // itself is visited once and keeps first, and a, which has no entry, is unchanged.
    oldToNew.pushBack(bGUID, first, nullptr);
    oldToNew.pushBack(first, second, nullptr);
    oldToNew.pushBack(own, first, nullptr);
    map.replaceGUIDsWhereAvailable(0, oldToNew);
    EXPECT_EQ(second, b->getGUID());
    EXPECT_EQ(first, map.getGUID());
    EXPECT_EQ(aGUID, a->getGUID());

    // clearGUID stays at the map's own level.
    map.clearGUID(1);
    EXPECT_EQ(second, b->getGUID());
}

TEST_F(ContainerRegistry, AGUIDKeyIsNotReplacedWithItsObject)
{
    qor::HashMapOfObjects<guid_t> map;
    qor::Object* object = new qor::Object();
    const guid_t old = object->getGUID();
    map.pushBack(old, object, nullptr);
    object->release();
    qor::HashMap<guid_t, guid_t> oldToNew;
    const guid_t renewed = containerTest::guidOf("00000000-0000-0000-0000-0000000000aa");
    oldToNew.pushBack(old, renewed, nullptr);
    map.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(renewed, object->getGUID());
    // The entry is still found under the old GUID. After such a replacement the key and the
    // object's GUID disagree, so callers must keep looking up by the old value.
    auto position = map.find(old);
    ASSERT_TRUE(position != map.end());
    EXPECT_EQ(object, position->m_second);
}

// Only the Object level goes to a file: the items are never written.
TEST_F(ContainerRegistry, AHashMapWritesOnlyItsObjectLevel)
{
    qor::HashMapOfObjects<qor::String>* map = new qor::HashMapOfObjects<qor::String>();
    qor::Object* object = new qor::Object();
    map->pushBack(qor::String("k"), object, nullptr);
    object->release();
    map->getGUID();
    for (const char* format : {"qbf", "xml", "json", "raw"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(map, data, format, 0, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        qor::HashMapOfObjects<qor::String>* read = dynamic_cast<qor::HashMapOfObjects<qor::String>*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(map->getGUID(), read->getGUID());
        // The saved map held one entry, so a caller must store the items separately if they are to
        // survive.
        EXPECT_TRUE(read->isEmpty());
        loaded->release();
    }
    map->release();
}

TEST(HashMapOfObjectsCompanion, AMissingOwnerIsFatal)
{
    // A companion cannot exist without its map. Both statements run in the child process of the
    // death test, so redirecting the log leaves the other tests alone.
    EXPECT_EXIT({ containerTest::logToStandardError(); qor::HashMapOfObjectsReserved<int> companion(nullptr); },
                objectTest::exitedWithFailure,
                qorTest::regexQuoted("qor::HashMapOfObjectsReserved<K>::HashMapOfObjectsReserved(qor::HashMapOfObjects<"
                                            "K>*) [with K = int]: assert(m_object != NULL)"));
}

} // namespace
