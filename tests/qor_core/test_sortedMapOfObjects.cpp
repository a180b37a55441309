#include "containerOfObjects_test_support.h"
#include "qor_containerOfObjectsSortedMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace sortedMapOfObjectsTests {

namespace {

using containerTest::TrackedObject;

// Records its name in a shared journal when destroyed.
class JournaledObject : public qor::Object {
public:
    JournaledObject(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
    ~JournaledObject() override { m_journal->push_back(m_name); }

    std::string m_name;
    std::vector<std::string>* m_journal;
};

typedef qor::SortedMapOfObjects<int> IntMap;
typedef qor::SortedMapOfObjects<qor::String> TextMap;

std::vector<int> keysOf(const IntMap& map)
{
    std::vector<int> keys;
    for (auto position = map.beginConst(); position != map.endConst(); ++position)
        keys.push_back(position->m_first);
    return keys;
}

TEST(SortedMapOfObjects, NewMap)
{
    IntMap map;
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_EQ(map.find(1), nullptr);
    EXPECT_FALSE(map.remove(1));
    EXPECT_EQ(map.getRefCount(), 0u);
}

// The reference count of the item after each operation: insertion takes one, removal and
// replacement give it back, lookups and walks take none.
TEST(SortedMapOfObjects, ReferenceRules)
{
    int destroyed = 0;
    TrackedObject* item = new TrackedObject(&destroyed);
    TrackedObject* other = new TrackedObject(&destroyed);
    {
        IntMap map;
        EXPECT_TRUE(map.insert(1, item, nullptr));
        EXPECT_EQ(item->getRefCount(), 1u);
        EXPECT_EQ(map.find(1), item);
        for (auto position = map.begin(); position != map.end(); ++position) {
        }
        EXPECT_EQ(item->getRefCount(), 1u);

        // One object under two keys holds two references.
        map.insert(2, item, nullptr);
        EXPECT_EQ(item->getRefCount(), 2u);
        EXPECT_TRUE(map.remove(2));
        EXPECT_EQ(item->getRefCount(), 1u);

        // A present key with no out-parameter: the old object is released, the new one counted.
        map.insert(1, other, nullptr);
        EXPECT_EQ(item->getRefCount(), 0u);
        EXPECT_EQ(other->getRefCount(), 1u);
        EXPECT_EQ(map.getSize(), 1u);

        // With an out-parameter the caller receives the old object and its reference.
        qor::IObject* previous = nullptr;
        map.insert(1, item, &previous);
        EXPECT_EQ(previous, other);
        EXPECT_EQ(other->getRefCount(), 1u);
        other->release();

        // A new key leaves the out-parameter as the caller set it.
        qor::IObject* untouched = other;
        map.insert(3, nullptr, &untouched);
        EXPECT_EQ(untouched, other);
        EXPECT_EQ(map.getSize(), 2u);
        EXPECT_EQ(map.find(3), nullptr);
        EXPECT_TRUE(map.remove(3));

        // The map alone holds the item: removing it destroys it.
        item->release();
        EXPECT_EQ(destroyed, 0);
        EXPECT_TRUE(map.remove(1));
        EXPECT_EQ(destroyed, 1);
    }
    other->release();
    EXPECT_EQ(destroyed, 2);
}

// Re-inserting the object found under the key, when the map holds the only reference, must not
// release it before it is counted again.
TEST(SortedMapOfObjects, ReinsertingTheSoleHeldObjectKeepsItAlive)
{
    int destroyed = 0;
    IntMap map;
    TrackedObject* item = new TrackedObject(&destroyed);
    map.insert(7, item, nullptr);
    item->release();
    EXPECT_EQ(item->getRefCount(), 0u);
    EXPECT_TRUE(map.insert(7, map.find(7), nullptr));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(map.find(7), item);
    EXPECT_EQ(item->getRefCount(), 0u);
    map.clear();
    EXPECT_EQ(destroyed, 1);
}

TEST(SortedMapOfObjects, ReleasesInAscendingKeyOrderSkippingNulls)
{
    std::vector<std::string> journal;
    {
        TextMap map;
        for (const char* key : {"aa", "z", "b", "ab"}) {
            JournaledObject* item = new JournaledObject(key, &journal);
            map.insert(qor::String(key), item, nullptr);
            item->release();
        }
        map.insert(qor::String("c"), nullptr, nullptr);
        EXPECT_EQ(map.getSize(), 5u);
        map.clear();
        EXPECT_EQ(journal, (std::vector<std::string>{"b", "z", "aa", "ab"}));
        EXPECT_TRUE(map.isEmpty());

        journal.clear();
        for (const char* key : {"yy", "x"}) {
            JournaledObject* item = new JournaledObject(key, &journal);
            map.insert(qor::String(key), item, nullptr);
            item->release();
        }
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "yy"}));
}

TEST(SortedMapOfObjects, KeysAreCopiedOrViewedButNeverCounted)
{
    TrackedObject keyObject;
    {
        qor::SortedMapOfObjects<qor::IObject*> map;
        map.insert(&keyObject, nullptr, nullptr);
        EXPECT_EQ(keyObject.getRefCount(), 0u);
    }
    EXPECT_EQ(keyObject.getRefCount(), 0u);

    TextMap map;
    qor::String key("key");
    map.insert(key, nullptr, nullptr);
    key = "changed";
    EXPECT_TRUE(map.begin()->m_first == "key");
}

// A NaN key would match the root's entry; it is refused with nothing stored or counted.
TEST(SortedMapOfObjects, NaNKeysAreRefused)
{
    TrackedObject item;
    TrackedObject rootItem;
    qor::SortedMapOfObjects<double> map;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(map.insert(nan, &item, nullptr));
    map.insert(1.0, &rootItem, nullptr);
    qor::IObject* previous = nullptr;
    EXPECT_FALSE(map.insert(nan, &item, &previous));
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(item.getRefCount(), 0u);
    EXPECT_EQ(map.find(nan), nullptr);
    EXPECT_FALSE(map.remove(nan));
    EXPECT_EQ(map.getSize(), 1u);
    EXPECT_EQ(map.find(1.0), &rootItem);
    map.clear();
}

class SortedMapOfObjectsCopies : public containerTest::ContainerRegistry {};

TEST_F(SortedMapOfObjectsCopies, ShallowSharesDeepClonesNullsStayNull)
{
    TrackedObject a, b;
    IntMap source;
    source.insert(3, &a, nullptr);
    source.insert(1, &b, nullptr);
    source.insert(2, nullptr, nullptr);

    IntMap shallow;
    shallow.insert(9, &a, nullptr);
    shallow.setItems(&source, 0);
    EXPECT_EQ(keysOf(shallow), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shallow.find(3), &a);
    EXPECT_EQ(shallow.find(2), nullptr);
    EXPECT_EQ(a.getRefCount(), 2u);

    IntMap deep;
    deep.copyUnsafe(&source);
    EXPECT_EQ(keysOf(deep), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(deep.find(3), &a);
    EXPECT_NE(deep.find(3), nullptr);
    EXPECT_EQ(deep.find(2), nullptr);
    EXPECT_EQ(a.getRefCount(), 2u);

    const guid_t sourceGUID = source.getGUID();
    qor::IObject* cloned = source.clone();
    IntMap* clonedMap = dynamic_cast<IntMap*>(cloned);
    ASSERT_NE(clonedMap, nullptr);
    EXPECT_EQ(keysOf(*clonedMap), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cloned->getGUID(), sourceGUID);
    cloned->release();

    shallow.clear();
    source.clear();
    EXPECT_EQ(a.getRefCount(), 0u);
    EXPECT_EQ(b.getRefCount(), 0u);
}

// Copying a container into itself returns at once: it keeps what it alone held.
TEST_F(SortedMapOfObjectsCopies, SelfCopyChangesNothing)
{
    int destroyed = 0;
    IntMap map;
    TrackedObject* item = new TrackedObject(&destroyed);
    map.insert(1, item, nullptr);
    item->release();
    map.setItems(&map, 1);
    map.copyUnsafe(&map);
    map.copy(&map);
    map.getSortedMapOfObjectsReserved()->copy_Backwards(&map, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(map.find(1), item);
    EXPECT_EQ(item->getRefCount(), 0u);
}

// A sorted map over another key type shares the class GUID but is refused, nothing changed.
TEST_F(SortedMapOfObjectsCopies, ForeignKeyTypeSourceIsRefused)
{
    TrackedObject item;
    qor::SortedMapOfObjects<long> foreign;
    foreign.insert(5L, &item, nullptr);
    IntMap map;
    map.insert(1, nullptr, nullptr);
    std::string log = containerTest::logOf([&] { map.copy(&foreign); });
    EXPECT_NE(log.find("The source of class SortedMapOfObjects{int64} does not implement SortedMapOfObjects{int32}, "
                       "nothing is copied"),
              std::string::npos)
        << log;
    EXPECT_EQ(keysOf(map), (std::vector<int>{1}));
    foreign.clear();
}

// Through the companion a copy adds to what the map holds; an item whose slot is taken over is
// released, so no reference leaks.
TEST_F(SortedMapOfObjectsCopies, CompanionCopyIntoAFilledMapReplacesPerKey)
{
    TrackedObject kept, overwritten, incoming;
    IntMap source;
    source.insert(2, &incoming, nullptr);
    IntMap map;
    map.insert(1, &kept, nullptr);
    map.insert(2, &overwritten, nullptr);
    map.getSortedMapOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(keysOf(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(map.find(2), &incoming);
    EXPECT_EQ(overwritten.getRefCount(), 0u);
    EXPECT_EQ(incoming.getRefCount(), 2u);
    map.getSortedMapOfObjectsReserved()->release_This();
    EXPECT_EQ(incoming.getRefCount(), 1u);
    source.clear();
    EXPECT_EQ(kept.getRefCount(), 0u);
    EXPECT_EQ(incoming.getRefCount(), 0u);
}

TEST_F(SortedMapOfObjectsCopies, NullSourceIsFatalUnderTheCopyLevelsSignature)
{
    TextMap map;
    EXPECT_EXIT({ containerTest::logToStandardError(); map.copy_Backwards(nullptr, 0); }, objectTest::exitedWithFailure,
                "void qor::SortedMapOfObjects<K>::copy_Backwards\\(const qor::ISortedMapOfObjects<K>\\*, bool_t\\) "
                "\\[with K = qor::String; bool_t = unsigned char\\]: assert\\(p_src != NULL\\)");
    qor::SortedMapOfObjects<unsigned long> numbers;
    EXPECT_EXIT({ containerTest::logToStandardError(); numbers.setItems(nullptr, 1); }, objectTest::exitedWithFailure,
                "\\[with K = long unsigned int; bool_t = unsigned char\\]: assert\\(p_src != NULL\\)");
}

TEST(SortedMapOfObjects, GUIDWalksVisitItemsInKeyOrderWhateverTheFlag)
{
    qor::Object first, second;
    // Only GUIDs that exist are collected.
    const guid_t firstGUID = first.getGUID();
    const guid_t secondGUID = second.getGUID();
    IntMap map;
    map.insert(20, &second, nullptr);
    map.insert(10, &first, nullptr);
    map.insert(15, nullptr, nullptr);
    for (bool_t recursive : {0, 1}) {
        qor::List<guid_t> guids;
        map.collectGUIDsWhereAvailable(recursive, guids);
        std::vector<guid_t> collected;
        for (auto it = guids.begin(); it != guids.end(); ++it)
            collected.push_back(*it);
        EXPECT_EQ(collected, (std::vector<guid_t>{firstGUID, secondGUID}));
    }
    map.clear();
}

template <typename K>
class SortedMapOfObjectsIdentity : public ::testing::Test {};

typedef ::testing::Types<int, long, unsigned int, unsigned long, float, double, qor::String, qor::WrappedString,
                         guid_t, unsigned char*, qor::String*, qor::IObject*>
    SortedMapKeys;
TYPED_TEST_SUITE(SortedMapOfObjectsIdentity, SortedMapKeys);

TYPED_TEST(SortedMapOfObjectsIdentity, NameVersionAndClassGUID)
{
    qor::SortedMapOfObjects<TypeParam> map;
    EXPECT_EQ(std::string(map.getClassName().m_data),
              std::string("SortedMapOfObjects{") + qor::ContainerKeyTraits<TypeParam>::name + "}");
    EXPECT_EQ(map.getClassVersion(), 100u);
    EXPECT_EQ(map.getClassGUID(), QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_TRUE(map.findClassGUID(QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_TRUE(map.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(map.findClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(map.findInterfaceObjectByClassGUID(QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID), &map);
    EXPECT_EQ(map.findInterfaceObjectByClassGUID(QOR_OBJECT_CLASS_GUID), &map);
    EXPECT_EQ(map.findInterfaceObjectByClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID), nullptr);
    EXPECT_EQ(map.getRefCount(), 0u);
    EXPECT_NE(map.getSortedMapOfObjectsReserved(), nullptr);
    EXPECT_EQ(map.getSortedMapOfObjectsReserved()->m_object, &map);
}

} // namespace

} // namespace sortedMapOfObjectsTests
