/*
 * Exercises the core resources category: a named set of resources held in a map from GUID to
 * resource, with a second index from name to GUID. Resources enter through pushBackResource or the
 * categoryOf helper, are looked up by GUID or by name, and leave through removal, clearing or
 * release. After such steps the tests compare the map's keys, the name index and the reference
 * counts, where a count of 0 means that one reference is left. Later tests send categories through
 * serializers, clone them and run the GUID walks over them. The last one checks that broken
 * preconditions end the process with the expected message.
 */
#include "resource_test_support.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace resourcesCategoryTests {

using namespace resourceTest;

namespace {

// Expected key lists are written with these values in insertion order, so the four must stay
// distinct. GUID_9 mostly serves as the second key of a dynamic resource.
const guid_t GUID_1 = guidOf("10000000-0000-4000-8000-000000000001");
const guid_t GUID_2 = guidOf("20000000-0000-4000-8000-000000000002");
const guid_t GUID_3 = guidOf("30000000-0000-4000-8000-000000000003");
const guid_t GUID_9 = guidOf("90000000-0000-4000-8000-000000000009");

using ResourcesCategoryTest = ResourceRegistry;


TEST_F(ResourcesCategoryTest, IdentityAndCreation)
{
    qor::IResourcesCategory* created = qor_createObject<qor::IResourcesCategory>();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("ResourcesCategory", created->getClassName().m_data);
    EXPECT_EQ(100u, created->getClassVersion());
    EXPECT_EQ(QOR_RESOURCES_CATEGORY_CLASS_GUID, created->getClassGUID());
    EXPECT_TRUE(created->findClassGUID(QOR_RESOURCES_CATEGORY_CLASS_GUID));
    EXPECT_TRUE(created->findClassGUID(QOR_OBJECT_CLASS_GUID));
    // A category is an object that holds resources, not a resource itself, so the resource class
    // must not be found in its chain.
    EXPECT_FALSE(created->findClassGUID(QOR_RESOURCE_CLASS_GUID));
    EXPECT_EQ(nullptr, created->findInterfaceObjectByClassGUID(QOR_RESOURCES_PACK_CLASS_GUID));
    qor::ResourcesCategory* category = dynamic_cast<qor::ResourcesCategory*>(created);
    ASSERT_NE(nullptr, category);
    // The reserved block points back to the object that owns it.
    EXPECT_EQ(category, category->getResourcesCategoryReserved()->m_object);
    // A new category is empty and answers absence through its results.
    EXPECT_EQ(1u, created->getName().m_size);
    // No map at all, as opposed to an empty one; the lookups and the removal below have to cope
    // with that null.
    EXPECT_EQ(nullptr, created->getResources());
    EXPECT_EQ(nullptr, created->getResource(0, GUID_1));
    EXPECT_EQ(nullptr, created->getResourceByName(0, "a"));
    EXPECT_FALSE(created->removeResource(GUID_1));
    created->release();
    qor::IObject* byName = qor_createObjectFromName("ResourcesCategory");
    // The cast of a null pointer is null, so this one check covers both a failed creation and an
    // object of the wrong class.
    ASSERT_NE(nullptr, dynamic_cast<qor::ResourcesCategory*>(byName));
    byName->release();
}

// The map is created with the first resource and dropped with the last one, so getResources() is
// null before, set in between and null again at the end.
TEST_F(ResourcesCategoryTest, MapLivesFromFirstToLastResource)
{
    qor::ResourcesCategory category;
    category.setName("Textures");
    qor::Resource* a = makeResource("a", GUID_1);
    ASSERT_TRUE(category.pushBackResource(a));
    ASSERT_NE(nullptr, category.getResources());
    // The count of 1 stands for two references: the test's own from makeResource and the one the
    // category took.
    EXPECT_EQ(1u, a->getRefCount());
    // A second resource of a held GUID is refused and changes nothing.
    qor::Resource* twin = makeResource("twin", GUID_1);
    EXPECT_FALSE(category.pushBackResource(twin));
    // The refused twin is back at the test's single reference, so the test still has to release
    // it.
    EXPECT_EQ(0u, twin->getRefCount());
    EXPECT_EQ(nullptr, category.getResourceByName(0, "twin"));
    twin->release();
    EXPECT_EQ(a, category.getResourceByName(0, "a"));
    EXPECT_TRUE(category.removeResource(GUID_1));
    // Removal gave back the category's reference; the test's own is the last and goes with the
    // release below.
    EXPECT_EQ(0u, a->getRefCount());
    EXPECT_EQ(nullptr, category.getResources());
    EXPECT_EQ(nullptr, category.getResourceByName(0, "a"));
    a->release();
}

TEST_F(ResourcesCategoryTest, SameNamedResourcesShareOneIndexEntry)
{
    qor::Resource* first = makeResource("brick", GUID_1);
    qor::Resource* second = makeResource("brick", GUID_2);
    // categoryOf hands the references it is given over to the category. This extra one keeps the
    // first resource alive after category->release(), so its count can still be read.
    first->addRef();
    qor::ResourcesCategory* category = categoryOf("Textures", {first, second});
    // Both resources carry the name, but the index has one entry for it, and the earlier resource
    // keeps it.
    EXPECT_EQ(first, category->getResourceByName(0, "brick"));
    // Removing the second drops the name entry that pointed at the first.
    EXPECT_TRUE(category->removeResource(GUID_2));
    EXPECT_EQ(nullptr, category->getResourceByName(0, "brick"));
    // Only the way by name is lost; the first resource is still in the map under its GUID.
    EXPECT_EQ(first, category->getResource(0, GUID_1));
    category->release();
    EXPECT_EQ(0u, first->getRefCount());
    first->release();
}

// The index is filled when a resource is added and does not follow a later setName. Removal goes
// by the current name "new", so the entry for "old" stays behind, and a lookup through it has to
// end in null.
TEST_F(ResourcesCategoryTest, StaleNameEntryFindsNothing)
{
    qor::Resource* renamed = makeResource("old", GUID_1);
    qor::ResourcesCategory* category = categoryOf("Textures", {renamed, makeResource("other", GUID_2)});
    renamed->setName("new");
    EXPECT_TRUE(category->removeResource(GUID_1));
    // "old" still names GUID_1, which is no longer a key.
    EXPECT_EQ(nullptr, category->getResourceByName(0, "old"));
    // Asked for with a reference this time: there is no object to add one to, and the answer must
    // still be null.
    EXPECT_EQ(nullptr, category->getResourceByName(1, "old"));
    category->release();
}

TEST_F(ResourcesCategoryTest, DynamicResourceIsKeyedByBothGUIDsAndRemovedByEither)
{
    // The same resource is built twice and removed once by its own GUID and once by its resource
    // GUID; either must take away both keys.
    for (const guid_t& removeBy : {GUID_1, GUID_9}) {
        qor::DynamicResource* dynamic = makeDynamicResource("packed", GUID_1, GUID_9);
        dynamic->addRef();
        qor::ResourcesCategory* category = categoryOf("Materials", {dynamic});
        // Three references give a count of 2, because the count starts at 0 for a single one.
        EXPECT_EQ(2u, dynamic->getRefCount()); // the caller's and one per key
        EXPECT_EQ(static_cast<qor::IResource*>(dynamic), category->getResource(0, GUID_1));
        EXPECT_EQ(static_cast<qor::IResource*>(dynamic), category->getResource(0, GUID_9));
        EXPECT_TRUE(category->removeResource(removeBy));
        // The map had just the two keys of this resource, so it disappears together with them.
        EXPECT_EQ(nullptr, category->getResources());
        EXPECT_EQ(nullptr, category->getResourceByName(0, "packed"));
        EXPECT_EQ(0u, dynamic->getRefCount());
        category->release();
        dynamic->release();
    }
}

// A dynamic resource whose own GUID is refused leaves no resource-GUID entry behind.
TEST_F(ResourcesCategoryTest, RefusedDynamicResourceIsWithdrawn)
{
    // Occupies GUID_1, the own GUID of the dynamic resource that follows, while GUID_9 is still
    // free.
    qor::ResourcesCategory* category = categoryOf("Materials", {makeResource("held", GUID_1)});
    qor::DynamicResource* dynamic = makeDynamicResource("late", GUID_1, GUID_9);
    EXPECT_FALSE(category->pushBackResource(dynamic));
    EXPECT_EQ(0u, dynamic->getRefCount());
    // GUID_9 must be missing here: a refusal that left it behind would keep a key to a resource
    // the caller was told is not held.
    EXPECT_EQ(std::vector<guid_t>({GUID_1}), resourceKeysOf(category));
    // Its own GUID equal to its resource GUID: refused as well, and no map is left behind.
    qor::ResourcesCategory empty;
    qor::DynamicResource* selfKeyed = makeDynamicResource("self", GUID_2, GUID_2);
    // One GUID cannot be entered twice, so the resource collides with itself. Withdrawing it
    // empties the map, which then has to go as well.
    EXPECT_FALSE(empty.pushBackResource(selfKeyed));
    EXPECT_EQ(0u, selfKeyed->getRefCount());
    EXPECT_EQ(nullptr, empty.getResources());
    selfKeyed->release();
    dynamic->release();
    category->release();
}

TEST_F(ResourcesCategoryTest, ReadAndRekeyedDynamicResourceIsRemovableByItsOwnGUID)
{
    // Its own GUID is GUID_1 and its resource GUID is GUID_9, so the category starts with two keys
    // for one resource.
    qor::ResourcesCategory* source = categoryOf("Materials", {makeDynamicResource("packed", GUID_1, GUID_9)});
    // Keyed twice, written twice, read back once.
    qor::ResourcesCategory* read = roundTrip<qor::ResourcesCategory>(source, "qbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(std::vector<guid_t>({GUID_1}), resourceKeysOf(read));
    // Removal has to work although the second key, GUID_9, is not there to be found.
    EXPECT_TRUE(read->removeResource(GUID_1));
    EXPECT_EQ(nullptr, read->getResources());
    read->release();
    // After a replacing walk the dynamic resource is keyed by its own GUID alone.
    qor::HashMap<guid_t, guid_t> none;
    // The replacement map is empty, so no GUID changes, yet the walk still rebuilds the keys from
    // each resource's own GUID and GUID_9 drops out.
    source->replaceGUIDsWhereAvailable(1, none);
    EXPECT_EQ(std::vector<guid_t>({GUID_1}), resourceKeysOf(source));
    EXPECT_TRUE(source->removeResource(GUID_1));
    EXPECT_EQ(nullptr, source->getResources());
    source->release();
}

TEST_F(ResourcesCategoryTest, ClearResourcesKeepsTheNameClearEmptiesIt)
{
    qor::ResourcesCategory* category = categoryOf("Textures", {makeResource("a", GUID_1)});
    category->clearResources();
    EXPECT_EQ(nullptr, category->getResources());
    EXPECT_EQ(nullptr, category->getResourceByName(0, "a"));
    EXPECT_STREQ("Textures", category->getName().m_data);
    ASSERT_TRUE(category->pushBackResource(makeResource("b", GUID_2)));
    // makeResource left the test with a reference it did not keep a pointer for. getResource with
    // flag 0 adds none, so this release gives back exactly that one and the category's remains.
    category->getResource(0, GUID_2)->release();
    category->clear();
    // An empty name has size 1, since the size includes the terminating zero.
    EXPECT_EQ(1u, category->getName().m_size);
    EXPECT_EQ(nullptr, category->getResources());
    category->release();
}

// The level's share of each pass: a binary format gets everything at once; a text format gets the
// name in the property pass and the list in the element pass (null when there is no map).
TEST_F(ResourcesCategoryTest, NameInThePropertyPassResourcesInTheElementPass)
{
    qor::ResourcesCategory* category = categoryOf("Textures", {makeResource("a", GUID_1)});
    qor::ResourcesCategory empty;
    empty.setName("Textures");
    typedef std::vector<std::string> Calls;
    // These two calls come from the object level and are expected ahead of the category's own part
    // whenever properties are written.
    const Calls objectLevel = {"string guid= @", "uint32 version=100 @"};
    struct Case {
        bool_t binary;
        bool_t propertyPass;
        qor::ResourcesCategory* category;
        Calls expected;
    };
    // Binary cases pass propertyPass 0 and still expect the properties, because a binary format
    // makes a single pass. A text format expects them only with propertyPass 1.
    const Case cases[] = {
        {1, 0, category, {objectLevel[0], objectLevel[1], "string name=Textures @", "begin resources:ListOfObjects"}},
        {0, 1, category, {objectLevel[0], objectLevel[1], "string name=Textures @"}},
        {0, 0, category, {"begin resources:ListOfObjects"}},
        {1, 0, &empty, {objectLevel[0], objectLevel[1], "string name=Textures @", "null"}},
        {0, 1, &empty, {objectLevel[0], objectLevel[1], "string name=Textures @"}},
        {0, 0, &empty, {"null"}},
    };
    for (const Case& c : cases) {
        ResourceRecordingSerializer serializer(c.binary);
        bool_t flag = 0;
        ASSERT_TRUE(c.category->writeSerialized_Backwards(&serializer, c.propertyPass, 0, flag));
        // The list's contents may be recorded after the last expected call, so only the leading
        // calls are compared. Taking the smaller size keeps the range inside the recorded calls
        // when fewer were made, and the comparison then fails normally.
        const size_t shown = std::min(serializer.m_calls.size(), c.expected.size());
        EXPECT_EQ(c.expected, Calls(serializer.m_calls.begin(), serializer.m_calls.begin() + shown));
        // Nothing may follow the name in a property pass, so here the number of calls has to match
        // as well.
        if (c.propertyPass) {
            EXPECT_EQ(c.expected.size(), serializer.m_calls.size());
        }
    }
    // The whole write of a text format is the property pass followed by the element pass.
    ResourceRecordingSerializer text(0);
    bool_t flag = 0;
    // Goes through the complete write instead of one pass: the four expected calls are the three
    // of the property pass and the "null" of the element pass, in that order.
    ASSERT_TRUE(empty.writeSerialized(&text, 0, flag));
    EXPECT_EQ(Calls({objectLevel[0], objectLevel[1], "string name=Textures @", "null"}), text.m_calls);
    category->release();
}

TEST_F(ResourcesCategoryTest, RoundTripsKeepOrderFirstOfAGUIDAndNoMapState)
{
    // Each format must give the same result, though the text formats split the category over two
    // passes.
    for (const char* format : {"qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::ResourcesCategory* source =
            categoryOf("Textures", {makeResource("c", GUID_3), makeResource("a", GUID_1), makeResource("b", GUID_2)});
        // A second resource under a held GUID in the written list: the reader keeps the first.
        qor::Resource* duplicate = makeResource("dup", GUID_1);
        // Goes straight to the map, past the check in pushBackResource. The key GUID_9 is free,
        // but the resource itself carries GUID_1, so the written list contains two items with that
        // GUID.
        source->getResources()->pushBack(GUID_9, duplicate, nullptr);
        duplicate->release();
        qor::ResourcesCategory* read = roundTrip<qor::ResourcesCategory>(source, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Textures", read->getName().m_data);
        // The resources were added as 3, 1, 2 and come back that way: the order is that of
        // insertion, not of the GUID values.
        EXPECT_EQ(std::vector<guid_t>({GUID_3, GUID_1, GUID_2}), resourceKeysOf(read));
        EXPECT_STREQ("a", read->getResource(0, GUID_1)->getName().m_data);
        EXPECT_EQ(read->getResource(0, GUID_2), read->getResourceByName(0, "b"));
        // The refused item was indexed all the same, under the GUID it carried.
        EXPECT_EQ(read->getResource(0, GUID_1), read->getResourceByName(0, "dup"));
        read->release();
        source->release();

        qor::ResourcesCategory noMap;
        noMap.setName("Empty");
        read = roundTrip<qor::ResourcesCategory>(&noMap, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(nullptr, read->getResources());
        read->release();
    }
    // An empty list reads back as an empty map, which writes an empty list again.
    qor::ResourcesCategory* emptyList = categoryOf("Empty", {makeResource("a", GUID_1)});
    // Removing through the map leaves it in place with no entries; removeResource would have
    // dropped it with the last resource. This is how the test gets an empty list to write instead
    // of a null.
    emptyList->getResources()->remove(GUID_1);
    qor::ResourcesCategory* read = roundTrip<qor::ResourcesCategory>(emptyList, "qbf");
    ASSERT_NE(nullptr, read);
    ASSERT_NE(nullptr, read->getResources());
    EXPECT_EQ(0u, read->getResources()->getSize());
    qor::ResourcesCategory* again = roundTrip<qor::ResourcesCategory>(read, "qbf");
    ASSERT_NE(nullptr, again);
    // The second trip shows that the empty map did not turn into a missing one when it was written
    // again.
    EXPECT_NE(nullptr, again->getResources());
    again->release();
    read->release();
    emptyList->release();
}

// A crafted file whose list holds another class: WARNING, false, nothing stored.
TEST_F(ResourcesCategoryTest, ListItemThatIsNoResourceFailsTheRead)
{
    qor::ResourcesCategory* source = categoryOf("Textures", {makeResource("a", GUID_1)});
    // A plain object is accepted by the map, whose values need not be resources, and so reaches
    // the written data. The reader is the one that has to notice.
    qor::Object* foreign = new qor::Object();
    source->getResources()->pushBack(GUID_2, foreign, nullptr);
    foreign->release();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(source, data, "qbf", 0, ""));
    qor::IObject* loaded = nullptr;
    // The load runs inside logOf so that its warning is caught as text; the result comes out
    // through the captured pointer.
    const std::string log = logOf([&] { loaded = qor_loadFromData(data, "qbf", ""); });
    EXPECT_NE(std::string::npos,
              log.find("bool_t qor::ResourcesCategory::readSerialized_Backwards(qor::IDeserializer*): Item of class "
                       "Object in list resources is not a Resource. Return FALSE"))
        << log;
    EXPECT_EQ(nullptr, loaded);
    // Runs only if the expectation above has failed, so that an object loaded against expectation
    // is still released.
    if (loaded != nullptr) loaded->release();
    source->release();
}

TEST_F(ResourcesCategoryTest, CloneIsDeepAndSelfCopyKeepsEverything)
{
    qor::Resource* original = makeResource("a", GUID_1);
    // Keeps the original alive past source->release(), so its count can show whether the clone had
    // taken a reference to it.
    original->addRef();
    qor::ResourcesCategory* source = categoryOf("Textures", {original, makeResource("b", GUID_2)});
    qor::ResourcesCategory* copied = dynamic_cast<qor::ResourcesCategory*>(source->clone());
    ASSERT_NE(nullptr, copied);
    EXPECT_STREQ("Textures", copied->getName().m_data);
    EXPECT_EQ(std::vector<guid_t>({GUID_1, GUID_2}), resourceKeysOf(copied));
    // Asked for with flag 1, so the test owns a reference to the cloned resource and can look at
    // it after the clone is gone.
    qor::IResource* cloned = copied->getResource(1, GUID_1);
    EXPECT_NE(static_cast<qor::IResource*>(original), cloned);
    EXPECT_EQ(cloned, copied->getResourceByName(0, "a"));
    source->release();
    // Just the test's reference is left. Had the clone shared the original instead of copying it,
    // the count would be 1.
    EXPECT_EQ(0u, original->getRefCount());
    original->release();
    // The clone's resources outlive the source.
    EXPECT_STREQ("a", cloned->getName().m_data);
    // Two references: the clone's map and the one taken by getResource(1, ...) above.
    EXPECT_EQ(1u, cloned->getRefCount());
    // Copying onto itself (directly or through copy) keeps everything.
    copied->copyUnsafe(copied);
    copied->copy(copied);
    EXPECT_EQ(std::vector<guid_t>({GUID_1, GUID_2}), resourceKeysOf(copied));
    // A foreign source changes nothing.
    qor::Resource stranger;
    const std::string log = logOf([&] { copied->copyUnsafe(&stranger); });
    EXPECT_NE(std::string::npos, log.find("The object to copy from is not a ResourcesCategory object, nothing is copied")) << log;
    EXPECT_EQ(std::vector<guid_t>({GUID_1, GUID_2}), resourceKeysOf(copied));
    copied->release();
    // The category has let go, and the test's reference is the last one.
    EXPECT_EQ(0u, cloned->getRefCount());
    cloned->release();
}

TEST_F(ResourcesCategoryTest, WalksOfTheCategory)
{
    qor::Resource* a = makeResource("a", GUID_1);
    // Gives the collecting walk one resource reference to find; it is expected under the
    // category's name, not under "icon".
    a->getMutableThumbnailResourceIDs().pushBack("icon", qor::ResourceID(GUID_9, 0), nullptr);
    qor::DynamicResource* dynamic = makeDynamicResource("d", GUID_2, GUID_3);
    qor::ResourcesCategory* category = categoryOf("Textures", {a, dynamic});
    const guid_t categoryGUID = category->getGUID();
    const guid_t mapGUID = category->getResources()->getGUID();

    // Collected: the category, its map, then each entry (the dynamic resource is keyed twice).
    qor::List<guid_t> guids;
    category->collectGUIDsWhereAvailable(1, guids);
    std::vector<guid_t> listed;
    for (auto it = guids.begin(); it != guids.end(); ++it) listed.push_back(*it);
    // The dynamic resource is reached once for each key, but each time reports its own GUID. That
    // is why GUID_2 appears twice and its other key, GUID_3, not at all.
    EXPECT_EQ(std::vector<guid_t>({categoryGUID, mapGUID, GUID_1, GUID_2, GUID_2}), listed);
    qor::HashMultiSet<qor::String, guid_t> references;
    category->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(1u, references.count("Textures"));

    // Replaced: re-keyed by the current GUIDs, name index values follow.
    const guid_t renewed = guidOf("a0000000-0000-4000-8000-00000000000a");
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(GUID_1, renewed, nullptr);
    category->replaceGUIDsWhereAvailable(1, oldToNew);
    // Two changes in one walk: the resource from GUID_1 now sits under the new value, and the
    // dynamic resource has lost its key GUID_3.
    EXPECT_EQ(std::vector<guid_t>({renewed, GUID_2}), resourceKeysOf(category));
    // The index entry for "a" held GUID_1. Had it not been rewritten along with the keys, this
    // lookup would end at a GUID that is no longer in the map.
    EXPECT_EQ(static_cast<qor::IResource*>(a), category->getResourceByName(0, "a"));
    EXPECT_EQ(0u, a->getRefCount());
    // It was held once per key before the walk, with a count of 1; one key remains, so one
    // reference does too.
    EXPECT_EQ(0u, dynamic->getRefCount());

    // Two resources sent to one GUID: the first stays, the other loses the category's reference.
    qor::HashMap<guid_t, guid_t> merge;
    merge.pushBack(GUID_2, renewed, nullptr);
    // The category is about to drop this resource, and without another reference it would be gone
    // before its count is read.
    dynamic->addRef();
    category->replaceGUIDsWhereAvailable(1, merge);
    EXPECT_EQ(std::vector<guid_t>({renewed}), resourceKeysOf(category));
    EXPECT_EQ(0u, dynamic->getRefCount());
    // The entry for "d" changed from GUID_2 to the new GUID, under which the other resource is
    // held. The name therefore leads to a resource called "a".
    EXPECT_EQ(static_cast<qor::IResource*>(a), category->getResourceByName(0, "d"));
    dynamic->release();
    category->release();
}

TEST_F(ResourcesCategoryTest, WalksOfACategoryWithoutResources)
{
    qor::ResourcesCategory category;
    // The result is not used: the call sees to it that the category has a GUID, which the
    // collecting walk then finds as its single entry.
    category.getGUID();
    // An index entry with no map behind it. The collecting walk must not report its GUID, while
    // the replacing walk must still rewrite it.
    category.m_nameToGUIDMap.pushBack("ghost", GUID_1, nullptr);
    qor::List<guid_t> guids;
    category.collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(1u, guids.getSize());
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(GUID_1, GUID_2, nullptr);
    category.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(GUID_2, category.m_nameToGUIDMap.find("ghost")->m_second);
}

// ---- fatal invariants: "assert(...)" under the operation's signature, non-zero exit

TEST_F(ResourcesCategoryTest, BrokenInvariantsEndTheProcess)
{
    // EXPECT_EXIT runs the block in a child process and matches what it writes to standard error,
    // so each block first sends the log there. The expected text goes through regexQuoted because
    // signatures contain parentheses and asterisks, which a pattern would read as operators.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesCategory category;
            category.pushBackResource(nullptr);
        },
        exitedWithFailure,
        qorTest::regexQuoted("virtual bool_t qor::ResourcesCategory::pushBackResource(qor::IResource*): "
                       "assert(p_resource != NULL)"));
    // A null entry cannot come in through pushBackResource, as the case above shows, so it is put
    // into the map directly to reach the check in the removal.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesCategory* category = categoryOf("T", {makeResource("a", GUID_1)});
            category->getResources()->pushBack(GUID_2, nullptr, nullptr);
            category->removeResource(GUID_2);
        },
        exitedWithFailure,
        qorTest::regexQuoted("virtual bool_t qor::ResourcesCategory::removeResource(const guid_t&): "
                       "assert(it->m_second != NULL)"));
    // The same null entry, now met while writing: the save must end the process instead of storing
    // a list with a hole in it.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesCategory* category = categoryOf("T", {makeResource("a", GUID_1)});
            category->getResources()->pushBack(GUID_2, nullptr, nullptr);
            qor::Array<unsigned char> data;
            qor_saveToData(category, data, "qbf", 0, "");
        },
        exitedWithFailure,
        qorTest::regexQuoted("bool_t qor::ResourcesCategory::writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, "
                       "bool_t&): assert(it->m_second != NULL)"));
    // Calls the copy step directly with null, since its non-null source is a precondition of its
    // own and does not depend on how copyUnsafe treats its argument.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesCategory category;
            category.copy_Backwards(nullptr);
        },
        exitedWithFailure,
        qorTest::regexQuoted("void qor::ResourcesCategory::copy_Backwards(const qor::ResourcesCategory*): "
                       "assert(p_src != NULL)"));
}

} // namespace

} // namespace resourcesCategoryTests
