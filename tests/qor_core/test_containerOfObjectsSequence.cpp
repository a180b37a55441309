// The sequences of objects (ArrayOfObjects, ListOfObjects) and the rules every container shares.
#include "containerOfObjects_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using containerTest::ContainerRegistry;
using containerTest::TrackedObject;
using containerTest::logOf;

namespace {

// Opening part of a log line that is compared as a whole, so it has to match the logged signature
// character for character.
const char* const ARRAY_REPLACE = "virtual void qor::ArrayOfObjects::replace(uint32_t, qor::IObject*)";

// Walks the list from front to back and keeps nulls, so gaps and order can be compared. The
// pointers are copied without adding references.
std::vector<qor::IObject*> itemsOf(const qor::IListOfObjects& list)
{
    std::vector<qor::IObject*> items;
    for (qor::ListOfObjectsIterator it = list.beginConst(); it != list.endConst(); ++it) items.push_back(*it);
    return items;
}

std::vector<qor::IObject*> itemsOf(const qor::IArrayOfObjects& array)
{
    // The entries lie side by side, so two pointers describe them all. An empty array whose data
    // pointer is null gives an empty range and so an empty vector.
    return std::vector<qor::IObject*>(array.getData(), array.getData() + array.getSize());
}

// ---- identity

struct IdentityRow {
    const char* m_name;
    // The row keeps the address of the GUID and reads it only when the test runs, so the table
    // does not depend on the GUID having been initialised before it.
    const guid_t* m_classGUID;
    // Index into the entries of the core table, where the class must have a non-null entry.
    unsigned int m_corePosition;
    qor::IObject* (*m_create)();
};

// Gives the creation call of every interface the same function type, returning the common base
// pointer, so that the rows below can store it.
template <class I>
qor::IObject* createThroughTable()
{
    return qor_createObject<I>();
}

const IdentityRow IDENTITY_ROWS[] = {
    {"ArrayOfObjects", &QOR_ARRAY_OF_OBJECTS_CLASS_GUID, 8, &createThroughTable<qor::IArrayOfObjects>},
    {"TreeNodeArrayOfObjects", &QOR_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID, 9,
     &createThroughTable<qor::ITreeNodeArrayOfObjects>},
    {"ListOfObjects", &QOR_LIST_OF_OBJECTS_CLASS_GUID, 10, &createThroughTable<qor::IListOfObjects>},
    {"TreeNodeListOfObjects", &QOR_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, 11,
     &createThroughTable<qor::ITreeNodeListOfObjects>},
    {"TreeNodeGUIDArrayOfObjects", &QOR_TREE_NODE_GUID_ARRAY_OF_OBJECTS_CLASS_GUID, 80,
     &createThroughTable<qor::ITreeNodeGUIDArrayOfObjects>},
    {"TreeNodeGUIDListOfObjects", &QOR_TREE_NODE_GUID_LIST_OF_OBJECTS_CLASS_GUID, 81,
     &createThroughTable<qor::ITreeNodeGUIDListOfObjects>},
};

TEST_F(ContainerRegistry, EachClassCreatesByNameAndThroughItsTablePositionAndReportsItsIdentity)
{
    for (const IdentityRow& row : IDENTITY_ROWS) {
        SCOPED_TRACE(row.m_name);
        qor::IObject* byName = qor_createObjectFromName(row.m_name);
        ASSERT_NE(nullptr, byName);
        qor::IObject* byTable = row.m_create();
        ASSERT_NE(nullptr, byTable);
        EXPECT_NE(nullptr, m_data->m_core->m_entries[row.m_corePosition]);
        // Both objects go through the same checks, so creation by name and creation through the
        // interface cannot differ in class, version or GUID answers.
        for (qor::IObject* object : {byName, byTable}) {
            EXPECT_EQ(qor::String(row.m_name), object->getClassName());
            EXPECT_EQ(*row.m_classGUID, object->getClassGUID());
            EXPECT_EQ(100u, object->getClassVersion());
            EXPECT_TRUE(object->findClassGUID(*row.m_classGUID));
            EXPECT_TRUE(object->findClassGUID(QOR_OBJECT_CLASS_GUID));
            EXPECT_EQ(object, object->findInterfaceObjectByClassGUID(*row.m_classGUID));
            // An empty clone: same class, the Object level copied (the GUID travels to a target without one).
            const guid_t guid = object->getGUID();
            // The source was asked for its GUID just before, so it has one to pass on. The new
            // copy has none of its own and takes it over.
            qor::IObject* copy = object->clone();
            EXPECT_EQ(object->getClassName(), copy->getClassName());
            EXPECT_EQ(guid, copy->getGUID());
            copy->release();
        }
        byName->release();
        byTable->release();
    }
}

TEST_F(ContainerRegistry, GUIDListNodeFindsItsOwnThePlainNodesAndObjectsClassButNotTheListsOne)
{
    qor::TreeNodeGUIDListOfObjects node;
    EXPECT_TRUE(node.findClassGUID(QOR_TREE_NODE_GUID_LIST_OF_OBJECTS_CLASS_GUID));
    EXPECT_TRUE(node.findClassGUID(QOR_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID));
    EXPECT_TRUE(node.findClassGUID(QOR_OBJECT_CLASS_GUID));
    // Someone who searches by the list's class GUID gets no answer from this node, neither as a
    // yes or no nor as a pointer. Such code has to ask for one of the node classes instead.
    EXPECT_FALSE(node.findClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(nullptr, node.findInterfaceObjectByClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID));
}

TEST(ContainerCompanion, MissingOwnerIsFatalUnderTheCompanionsSignature)
{
    // The constructor's failed assertion ends the process, so it runs in a child process.
    // Parentheses and the asterisk are escaped because the expected text is a regular expression.
    EXPECT_EXIT({ containerTest::logToStandardError(); qor::ListOfObjectsReserved reserved(nullptr); }, objectTest::exitedWithFailure,
                "qor::ListOfObjectsReserved::ListOfObjectsReserved\\(qor::ListOfObjects\\*\\): assert\\(m_object != "
                "NULL\\)");
}

TEST(ContainerCompanion, RunsExactlyItsOwnersLevels)
{
    qor::ListOfObjects list;
    TrackedObject item;
    list.pushBack(&item);
    qor::ListOfObjects source;
    source.pushBack(nullptr);
    // The companion's copy appends and does not clear first, so the null from the source joins the
    // item already present and the size becomes 2.
    list.getListOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(2u, list.getSize());
    // Copying itself through the companion would append to the storage it walks.
    list.getListOfObjectsReserved()->copy_Backwards(&list, 0);
    EXPECT_EQ(2u, list.getSize());
    list.getListOfObjectsReserved()->release_This();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(0u, item.getRefCount());
}

// ---- counted references

// One row per sequence operation: the item's reference count after it (a fresh item starts at 0,
// one stored reference makes 1).
TEST(SequenceReferences, InsertAddsRemoveReleasesPopAndAccessLeaveTheCount)
{
    // The item stands outside the inner blocks, so each container is destroyed before the count is
    // checked and its own releases are included.
    TrackedObject item;
    {
        qor::ArrayOfObjects array;
        array.pushBack(&item);
        EXPECT_EQ(1u, item.getRefCount());
        EXPECT_EQ(&item, array.get(0));
        EXPECT_EQ(1u, item.getRefCount());
        // Storing the same object in its own place takes one reference and gives one back, so the
        // count stays at 1.
        array.replace(0, &item);
        EXPECT_EQ(1u, item.getRefCount());
        // Position 3 lies beyond the single entry, so positions 1 and 2 are filled with nulls. The
        // object is now stored at 0 and 3 and has two references.
        array.replace(3, &item);
        EXPECT_EQ(2u, item.getRefCount());
        qor::IObject* out[1] = {nullptr};
        array.popBack(out, 1);
        EXPECT_EQ(&item, out[0]);
        EXPECT_EQ(2u, item.getRefCount());
        // The pop left the reference with the test, which returns it here. The array's destruction
        // then releases the last one.
        item.release();
    }
    EXPECT_EQ(0u, item.getRefCount());
    {
        qor::ListOfObjects list;
        list.pushBack(&item);
        list.pushFront(&item);
        qor::ListOfObjectsIterator first = list.begin();
        // Two pushes and this insertion make three stored references to the same item.
        list.insert(first, 1, &item);
        EXPECT_EQ(3u, item.getRefCount());
        EXPECT_EQ(&item, list.front());
        EXPECT_EQ(3u, list.count(&item));
        list.popFront();
        EXPECT_EQ(3u, item.getRefCount());
        // The list holds two entries after the pop while the count is still 3. This release brings
        // them back in line, the removal leaves 1, and the list's destruction gives 0.
        item.release();
        qor::ListOfObjectsIterator position = list.find(&item);
        list.remove(position);
        EXPECT_EQ(1u, item.getRefCount());
    }
    EXPECT_EQ(0u, item.getRefCount());
}

TEST(SequenceReferences, DestructionAndClearReleaseEveryItemOnceAndSkipNulls)
{
    int destroyed = 0;
    qor::ListOfObjects* list = new qor::ListOfObjects();
    qor::ArrayOfObjects* array = new qor::ArrayOfObjects();
    TrackedObject* shared = new TrackedObject(&destroyed);
    list->pushBack(shared);
    list->pushBack(nullptr);
    array->pushBack(shared);
    array->pushBack(nullptr);
    TrackedObject* owned = new TrackedObject(&destroyed);
    array->pushBack(owned);
    owned->release();
    // The object is stored in both containers, so its count goes from 2 to 1. The array's clear
    // takes it to 0 and the list's destruction destroys it, whereas the object stored only in the
    // array goes with the clear.
    shared->release();
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(nullptr, array->get(1));
    EXPECT_EQ(3u, array->getSize());
    EXPECT_EQ(nullptr, list->back());
    array->clear();
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0u, array->getSize());
    // Clearing frees the storage altogether, so the capacity is 0 and not that of an array emptied
    // by pops.
    EXPECT_EQ(0u, array->getAllocatedSize());
    list->release();
    EXPECT_EQ(2, destroyed);
    array->release();
}

// ---- array

TEST(ArrayOfObjects, CapacityIsTheSmallestPowerOfTwoAboveTheSize)
{
    qor::ArrayOfObjects array;
    EXPECT_EQ(0u, array.getAllocatedSize());
    // Capacities for the sizes 1 to 5. The power has to be greater than the size, so size 2
    // already needs 4 and size 4 needs 8.
    const unsigned long expected[] = {2, 4, 4, 8, 8};
    for (unsigned long capacity : expected) {
        array.pushBack(nullptr);
        EXPECT_EQ(capacity, array.getAllocatedSize());
    }
    array.popBack(nullptr, 5);
    EXPECT_EQ(0u, array.getSize());
    // For size 0 the smallest power of two above it is 1, so popping everything keeps a small
    // block.
    EXPECT_EQ(1u, array.getAllocatedSize());
    EXPECT_EQ(nullptr, array.get(0));
}

TEST_F(ContainerRegistry, ArrayReplaceAppendsOpensGapsAndRefusesAGapOverSixteenMillion)
{
    qor::Object a, b;
    qor::ArrayOfObjects array;
    array.replace(0, &a);
    // The array has one entry, so positions 1 to 5 become nulls and the size grows to 7.
    array.replace(6, &b);
    EXPECT_EQ((std::vector<qor::IObject*>{&a, nullptr, nullptr, nullptr, nullptr, nullptr, &b}), itemsOf(array));
    // A null beyond the end would add nothing but trailing nulls, so the call leaves the size
    // alone.
    array.replace(9, nullptr);
    EXPECT_EQ(7u, array.getSize());
    // 7 + 16777217 gives the position 16777224 named in the message. The request is refused as a
    // whole: the size stays 7 and the object gains no reference.
    EXPECT_EQ(std::string(ARRAY_REPLACE) +
                  ": The array (size: 7) is going to be too large after insertion in position 16777224\n",
              logOf([&] { array.replace(7 + 16777217, &a); }));
    EXPECT_EQ(7u, array.getSize());
    // Filling a gap inside the array is an ordinary replacement and logs nothing. The object is
    // now stored at 1 and 6, hence the two references.
    EXPECT_EQ("", logOf([&] { array.replace(1, &b); }));
    EXPECT_EQ(2u, b.getRefCount());
    array.clear();
    EXPECT_EQ(0u, a.getRefCount());
    EXPECT_EQ(0u, b.getRefCount());
}

TEST(ArrayOfObjects, NullingTheLastEntryTrimsTrailingNullsOrFreesTheStorage)
{
    int destroyed = 0;
    qor::Object a;
    qor::ArrayOfObjects array;
    array.replace(0, &a);
    TrackedObject* last = new TrackedObject(&destroyed);
    array.replace(3, last);
    last->release();
    // Releases the last object, which only the array still held, and then drops the nulls at 2 and
    // 1 as well. One entry remains, with the capacity of 2 that belongs to it.
    array.replace(3, nullptr);
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ((std::vector<qor::IObject*>{&a}), itemsOf(array));
    EXPECT_EQ(2u, array.getAllocatedSize());

    qor::ArrayOfObjects nulls;
    last = new TrackedObject(&destroyed);
    nulls.replace(2, last);
    last->release();
    // No non-null entry is left to stop the trimming, so the array gives up its storage and its
    // data pointer becomes null.
    nulls.replace(2, nullptr);
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(0u, nulls.getSize());
    EXPECT_EQ(0u, nulls.getAllocatedSize());
    EXPECT_EQ(nullptr, nulls.getData());
}

TEST(ArrayOfObjects, PopBackHandsOutTheLastEntriesUnreleasedAndClipsTheCount)
{
    qor::Object a, b, c;
    qor::ArrayOfObjects array;
    for (qor::IObject* item : {&a, &b, &c}) array.pushBack(item);
    qor::IObject* out[3] = {nullptr, nullptr, nullptr};
    // The popped entries arrive in the order they had in the array, b before c, not in the order
    // of popping. Their references now belong to the test.
    array.popBack(out, 2);
    EXPECT_EQ(&b, out[0]);
    EXPECT_EQ(&c, out[1]);
    EXPECT_EQ((std::vector<qor::IObject*>{&a}), itemsOf(array));
    EXPECT_EQ(1u, b.getRefCount());
    b.release();
    c.release();
    // More than there is: what there is.
    array.pushBack(&b);
    // The count is clipped to the two entries present, so only two slots of the output are written
    // although 100 were asked for.
    array.popBack(out, 100);
    EXPECT_EQ(&a, out[0]);
    EXPECT_EQ(&b, out[1]);
    EXPECT_EQ(0u, array.getSize());
    a.release();
    b.release();
}

// ---- list

TEST_F(ContainerRegistry, ListWarnsWithTheListTemplatesSignatureOnEmptyPopsAndEndRemoval)
{
    qor::Object a;
    qor::ListOfObjects list;
    // Looking at an empty list quietly gives null, while popping from it logs a warning.
    EXPECT_EQ(nullptr, list.front());
    EXPECT_EQ(nullptr, list.backConst());
    EXPECT_EQ("void qor::List<T>::popFront() [with T = qor::IObject*]: Cannot pop further, the list is empty\n",
              logOf([&] { list.popFront(); }));
    EXPECT_EQ("void qor::List<T>::popBack() [with T = qor::IObject*]: Cannot pop further, the list is empty\n",
              logOf([&] { list.popBack(); }));
    list.pushBack(&a);
    // The position needs a variable of its own, because remove takes the iterator by non-const
    // reference.
    qor::ListOfObjectsIterator end = list.end();
    EXPECT_EQ("void qor::List<T>::remove(iterator&) [with T = qor::IObject*]: Unable to remove NULL entry from the "
              "list\n",
              logOf([&] { list.remove(end); }));
    EXPECT_EQ(1u, list.getSize());
}

TEST(ListOfObjects, InsertAtTheEndAppendsEitherWayAndRemoveRangeExcludesLast)
{
    qor::Object a, b, c, d;
    qor::ListOfObjects list;
    list.pushBack(&a);
    qor::ListOfObjectsIterator end = list.end();
    list.insert(end, 0, &b);
    end = list.end();
    // At the end both flag values append. At a real position the flag matters: with 0, the
    // insertion below puts d ahead of a.
    list.insert(end, 1, &c);
    qor::ListOfObjectsIterator first = list.begin();
    list.insert(first, 0, &d);
    EXPECT_EQ((std::vector<qor::IObject*>{&d, &a, &b, &c}), itemsOf(list));

    qor::ListOfObjectsIterator from = list.find(&a);
    qor::ListOfObjectsIterator last = list.find(&c);
    // The range stops before c, so a and b go and c keeps its reference. The multimap's
    // removeRange differs and removes last as well.
    list.removeRange(from, last);
    EXPECT_EQ((std::vector<qor::IObject*>{&d, &c}), itemsOf(list));
    EXPECT_EQ(0u, a.getRefCount());
    EXPECT_EQ(0u, b.getRefCount());
    EXPECT_EQ(1u, c.getRefCount());
    EXPECT_EQ(list.end(), list.find(&a));
    EXPECT_EQ(0u, list.count(&a));

    // A last that is not ahead of first: the walk stops at the end of the list.
    from = list.find(&c);
    last = list.find(&d);
    // The list is d, c at this point, so the walk starts at c and reaches the end without meeting
    // d. Only c is removed.
    list.removeRange(from, last);
    EXPECT_EQ((std::vector<qor::IObject*>{&d}), itemsOf(list));
    from = list.begin();
    last = list.end();
    EXPECT_EQ("", logOf([&] { list.removeRange(from, last); }));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(0u, d.getRefCount());
}

TEST_F(ContainerRegistry, ListSwapExchangesItemsOnlyWithAnotherListImplementation)
{
    qor::Object a, b;
    qor::ListOfObjects left, right;
    left.pushBack(&a);
    right.pushBack(&b);
    right.pushBack(nullptr);
    // The items change lists together with their references, so no count moves and the null
    // travels along.
    left.swap(&right);
    EXPECT_EQ((std::vector<qor::IObject*>{&b, nullptr}), itemsOf(left));
    EXPECT_EQ((std::vector<qor::IObject*>{&a}), itemsOf(right));
    EXPECT_EQ(1u, a.getRefCount());

    // Derives from the real list but answers null for its class GUID. The swap must go by that
    // answer and refuse, even though the C++ type would fit.
    class OtherList : public qor::ListOfObjects {
    public:
        // A foreign implementation: it does not answer the list's class GUID.
        qor::IObject* findInterfaceObjectByClassGUID(const guid_t&) const override { return nullptr; }
    } other;
    EXPECT_EQ("virtual void qor::ListOfObjects::swap(qor::IListOfObjects*): The other list is not a ListOfObjects, "
              "nothing is swapped\n",
              logOf([&] { left.swap(&other); }));
    EXPECT_EQ(2u, left.getSize());
    left.clear();
    right.clear();
}

// ---- copies

TEST(SequenceCopies, ShallowSharesDeepClonesNullsStayNull)
{
    int destroyed = 0;
    qor::ListOfObjects* source = new qor::ListOfObjects();
    TrackedObject* item = new TrackedObject(&destroyed);
    // Gives the item a GUID before the copies are made, so that the clone can be compared with it
    // below.
    item->getGUID();
    source->pushBack(item);
    source->pushBack(nullptr);
    item->release();

    qor::ListOfObjects shallow, deep;
    TrackedObject* replaced = new TrackedObject(&destroyed);
    shallow.pushBack(replaced);
    replaced->release();
    // The old content is released first, and its only holder was this list, so it is destroyed.
    // The shared item then rises from 0 to 1.
    shallow.setItems(source, 0);
    EXPECT_EQ(1, destroyed);
    deep.setItems(source, 1);
    EXPECT_EQ((std::vector<qor::IObject*>{item, nullptr}), itemsOf(shallow));
    std::vector<qor::IObject*> cloned = itemsOf(deep);
    ASSERT_EQ(2u, cloned.size());
    EXPECT_NE(item, cloned[0]);
    EXPECT_EQ(item->getGUID(), cloned[0]->getGUID());
    EXPECT_EQ(nullptr, cloned[1]);
    // Destroying the source takes the shared item from 1 to 0. It stays alive because the shallow
    // copy still holds it, and that list's clear destroys it.
    source->release();
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0u, item->getRefCount());
    shallow.clear();
    EXPECT_EQ(2, destroyed);

    qor::ArrayOfObjects array, arrayCopy;
    array.pushBack(nullptr);
    array.pushBack(cloned[0]);
    // copyUnsafe copies deeply, so the non-null entry becomes a new object while the null stays in
    // its place.
    arrayCopy.copyUnsafe(&array);
    EXPECT_EQ(2u, arrayCopy.getSize());
    EXPECT_EQ(nullptr, arrayCopy.get(0));
    EXPECT_NE(cloned[0], arrayCopy.get(1));
}

TEST_F(ContainerRegistry, ACopyOfItselfChangesNothingAndAForeignSourceIsRefused)
{
    TrackedObject item;
    qor::ListOfObjects list;
    list.pushBack(&item);
    // The list is now the only holder, at count 0. Any copy that cleared first would release the
    // item once too often.
    item.release();
    list.setItems(&list, 1);
    list.copyUnsafe(&list);
    list.copy(&list);
    EXPECT_EQ((std::vector<qor::IObject*>{&item}), itemsOf(list));
    EXPECT_EQ(0u, item.getRefCount());

    qor::ArrayOfObjects array;
    // A list is no source for an array, although both store objects. The refusal is logged with
    // both class names and the array stays empty.
    const std::string log = logOf([&] { array.copyUnsafe(&list); });
    EXPECT_NE(std::string::npos, log.find("copyUnsafe(const qor::IObject*) [with Derived = qor::ArrayOfObjects;"));
    EXPECT_NE(std::string::npos,
              log.find(": The source of class ListOfObjects does not implement ArrayOfObjects, nothing is copied\n"));
    EXPECT_EQ(0u, array.getSize());
    // The item lives on the stack and its count is 0, so the list's release would try to destroy
    // it. The extra reference lets the clear bring the count from 1 back to 0.
    item.addRef();
    list.clear();
}

TEST(SequenceCopies, NullSourceIsFatalUnderTheCopyLevelsSignature)
{
    qor::ListOfObjects list;
    // Flag 0 here and flag 1 for the array below meet the same assertion, since the source is
    // checked for either kind of copy.
    EXPECT_EXIT({ containerTest::logToStandardError(); list.copy_Backwards(nullptr, 0); }, objectTest::exitedWithFailure,
                "void qor::ListOfObjects::copy_Backwards\\(const qor::IListOfObjects\\*, bool_t\\): "
                "assert\\(p_src != NULL\\)");
    qor::ArrayOfObjects array;
    EXPECT_EXIT({ containerTest::logToStandardError(); array.copy_Backwards(nullptr, 1); }, objectTest::exitedWithFailure,
                "void qor::ArrayOfObjects::copy_Backwards\\(const qor::IArrayOfObjects\\*, bool_t\\): "
                "assert\\(p_src != NULL\\)");
}

// ---- GUID walks

TEST(SequenceGUIDWalks, ArrayVisitsItemsWhateverTheFlagListOnlyForResourceReferences)
{
    qor::Object a, b;
    const guid_t ga = a.getGUID(), gb = b.getGUID();
    qor::ArrayOfObjects array;
    array.pushBack(&a);
    array.pushBack(nullptr);
    qor::ListOfObjects list;
    list.pushBack(&b);
    list.pushBack(nullptr);

    // Both containers append to the same list, so a GUID wrongly contributed by the list of
    // objects would appear behind the array's.
    qor::List<guid_t> guids;
    array.collectGUIDsWhereAvailable(0, guids);
    list.collectGUIDsWhereAvailable(0, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    // The containers have no GUID of their own yet: only the array's item.
    EXPECT_EQ((std::vector<guid_t>{ga}), collected);

    qor::HashMap<guid_t, guid_t> oldToNew;
    const guid_t fresh = containerTest::guidOf("00000000-0000-0000-0000-000000000042");
    oldToNew.pushBack(ga, fresh, nullptr);
    // The table has an entry for b too, so b keeping its GUID shows that the list did not reach
    // its items, not that there was nothing to replace.
    oldToNew.pushBack(gb, fresh, nullptr);
    array.replaceGUIDsWhereAvailable(0, oldToNew);
    list.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(fresh, a.getGUID());
    EXPECT_EQ(gb, b.getGUID());
    // clearGUID stops at the Object level of flat containers.
    array.clearGUID(1);
    // The array's walks do reach its items, but clearing does not, so a keeps the GUID it was
    // given above even with the flag set.
    EXPECT_EQ(fresh, a.getGUID());
    array.clear();
    list.clear();
}

} // namespace
