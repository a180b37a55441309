/*
 * Checks a pack's categories map, its GUID-to-digest map, serialization, cloning, GUID walks and
 * the unfolding of references. Helper functions flatten the maps and sets into vectors that keep
 * their order, so that the tests compare contents and order in one step. Two builders supply
 * larger packs: one with categories, thumbnails and digest pairs for the round trip, clone and
 * walk tests, the other with a small reference graph for the unfold test. A returned pack belongs
 * to the test, which releases it, whereas packs on the stack end with their scope. The last test
 * provokes broken invariants in child processes.
 */
#include "resource_test_support.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace resourcesPackTests {

using namespace resourceTest;

namespace {

// Four distinct GUIDs shared by the tests. Further GUIDs are made from numbers of 20 and above, so
// they can't collide with these.
const guid_t GUID_A = numberedGUID(1);
const guid_t GUID_B = numberedGUID(2);
const guid_t GUID_C = numberedGUID(3);
const guid_t GUID_D = numberedGUID(4);

// Lists the keys of the map, which can differ from the categories' current names after a rename. A
// missing map gives an empty list, just as an empty map does.
std::vector<std::string> categoryNamesOf(const qor::IResourcesPack* pack)
{
    std::vector<std::string> names;
    const qor::IHashMapOfObjects<qor::String>* map = pack->getCategories();
    if (map == nullptr) return names;
    for (auto it = map->beginConst(); it != map->endConst(); ++it) names.push_back(it->m_first.m_data);
    return names;
}

// Category name and resource GUID, in the order of iteration.
typedef std::vector<std::pair<std::string, guid_t> > Pairs;

// Pairs come out grouped by category: two GUIDs of one category stand together even if a pair of
// another category was added between them. Expected lists have to be written that way.
Pairs pairsOf(const qor::HashMultiSet<qor::String, guid_t>& set)
{
    Pairs pairs;
    for (auto key = set.beginConst(); key != set.endConst(); ++key)
        for (auto value = key->m_second.beginConst(); value != key->m_second.endConst(); ++value)
            pairs.push_back({key->m_first.m_data, value->m_first});
    return pairs;
}

// The reverse of pairsOf(); the pairs go in one at a time in the given order.
qor::HashMultiSet<qor::String, guid_t> setOf(const Pairs& pairs)
{
    qor::HashMultiSet<qor::String, guid_t> set;
    for (const auto& pair : pairs) set.pushBack(pair.first.c_str(), pair.second, nullptr);
    return set;
}

using ResourcesPackTest = ResourceRegistry;

TEST_F(ResourcesPackTest, IdentityAndCreation)
{
    // Asks for the interface and must get the concrete class, which the cast proves.
    qor::IResourcesPack* created = qor_createObject<qor::IResourcesPack>();
    ASSERT_NE(nullptr, dynamic_cast<qor::ResourcesPack*>(created));
    EXPECT_STREQ("ResourcesPack", created->getClassName().m_data);
    EXPECT_EQ(100u, created->getClassVersion());
    EXPECT_EQ(QOR_RESOURCES_PACK_CLASS_GUID, created->getClassGUID());
    // The class lookup answers for the pack's own class and for its base, but not for the category
    // class, although a pack contains categories.
    EXPECT_TRUE(created->findClassGUID(QOR_RESOURCES_PACK_CLASS_GUID));
    EXPECT_TRUE(created->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(created->findClassGUID(QOR_RESOURCES_CATEGORY_CLASS_GUID));
    EXPECT_EQ(nullptr, created->findInterfaceObjectByClassGUID(QOR_RESOURCES_CATEGORY_CLASS_GUID));
    EXPECT_EQ(dynamic_cast<qor::ResourcesPack*>(created), created->getResourcesPackReserved()->m_object);
    // A new pack has no categories map at all, rather than an empty one, and a lookup by name has
    // to cope with that.
    EXPECT_EQ(nullptr, created->getCategories());
    EXPECT_EQ(0u, created->getGUIDToDigestMap().getSize());
    EXPECT_EQ(nullptr, created->getCategory(0, "Textures"));
    created->release();
    qor::IObject* byName = qor_createObjectFromName("ResourcesPack");
    ASSERT_NE(nullptr, dynamic_cast<qor::ResourcesPack*>(byName));
    byName->release();
}

TEST_F(ResourcesPackTest, CategoriesMapLifecycle)
{
    qor::ResourcesPack pack;
    qor::ResourcesCategory unnamed;
    EXPECT_FALSE(pack.insertCategory(nullptr));
    // Refused because it was never given a name, which would be its key. Neither this nor the null
    // before it may create the categories map, as the next check shows.
    EXPECT_FALSE(pack.insertCategory(&unnamed));
    EXPECT_EQ(nullptr, pack.getCategories());
    EXPECT_FALSE(pack.removeCategory("Textures"));

    qor::ResourcesCategory* first = categoryOf("Textures", {});
    qor::ResourcesCategory* second = categoryOf("Textures", {});
    EXPECT_TRUE(pack.insertCategory(first));
    // The name is taken, so the pack takes no reference and the caller's release of the second
    // category is the last one.
    EXPECT_FALSE(pack.insertCategory(second));
    EXPECT_EQ(first, pack.getCategory(0, "Textures"));
    second->release();
    // Renaming a held category does not move it.
    first->setName("Renamed");
    // The key is fixed when the category is inserted. Lookup and removal therefore still need
    // "Textures", while the category calls itself "Renamed".
    EXPECT_EQ(first, pack.getCategory(0, "Textures"));
    EXPECT_EQ(nullptr, pack.getCategory(0, "Renamed"));
    first->release(); // the pack's reference keeps it alive
    EXPECT_TRUE(pack.removeCategory("Textures"));
    // Removing the last category drops the map itself, so the pack is back to null and not to an
    // empty map.
    EXPECT_EQ(nullptr, pack.getCategories());

    // clearCategories keeps the digest map; clear empties both.
    pack.getMutableGUIDToDigestMap().pushBack(GUID_A, qor::GUIDDigestPair("a", GUID_A, GUID_B), nullptr);
    // Hands the caller's reference over to the pack, hence no release here.
    give(&pack, categoryOf("Materials", {}));
    pack.clearCategories();
    EXPECT_EQ(nullptr, pack.getCategories());
    EXPECT_EQ(1u, pack.getGUIDToDigestMap().getSize());
    // Creates the map on demand. From here on the pack has a map without entries, which clear()
    // has to drop again.
    ASSERT_NE(nullptr, pack.getMutableCategories(0));
    EXPECT_NE(nullptr, pack.getCategories());
    pack.clear();
    EXPECT_EQ(nullptr, pack.getCategories());
    EXPECT_EQ(0u, pack.getGUIDToDigestMap().getSize());
}

TEST_F(ResourcesPackTest, SetGUIDToDigestMapAddsWithoutReplacing)
{
    qor::ResourcesPack pack;
    pack.getMutableGUIDToDigestMap().pushBack(GUID_A, qor::GUIDDigestPair("old", GUID_A, GUID_C), nullptr);
    qor::HashMap<guid_t, qor::GUIDDigestPair> added;
    added.pushBack(GUID_B, qor::GUIDDigestPair("b", GUID_B, GUID_C), nullptr);
    // The pack already holds an entry for GUID_A, so this one is ignored and the name stays "old".
    added.pushBack(GUID_A, qor::GUIDDigestPair("new", GUID_A, GUID_D), nullptr);
    pack.setGUIDToDigestMap(added);
    // The argument is the very map being extended. The call must end and leave the two entries as
    // they are.
    pack.setGUIDToDigestMap(pack.getGUIDToDigestMap());
    ASSERT_EQ(2u, pack.getGUIDToDigestMap().getSize());
    EXPECT_STREQ("old", pack.getGUIDToDigestMap().findConst(GUID_A)->m_second.m_name.m_data);
    // The added entry is placed behind the existing one: GUID_A, then GUID_B.
    EXPECT_EQ(GUID_B, pack.getGUIDToDigestMap().beginConst()->m_next->m_first);
}

// One table of what each getter and container operation does to reference counts.
TEST_F(ResourcesPackTest, ReferenceCountTable)
{
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    qor::Resource* resource = makeResource("brick", GUID_A);
    // The category takes over one reference, and this extra one keeps the resource usable after
    // the category is gone. The count is then 1, meaning two holders.
    resource->addRef();
    qor::ResourcesCategory* category = categoryOf("Textures", {resource});
    // Likewise one reference goes to the pack and one stays here.
    category->addRef();
    give(pack, category);
    qor::IObject* categoryObject = category;
    qor::IObject* resourceObject = resource;
    struct Row {
        const char* operation;
        std::function<qor::IObject*()> run; // the object whose count is watched after the call
        qor::IObject* watched;
        // How many references the call leaves with the caller. With 0 the result is borrowed and
        // must not be released.
        int change;
    };
    // The first argument of a getter decides whether a reference is added: 0 for a borrowed
    // pointer, 1 for one that the caller has to release.
    const Row rows[] = {
        {"getResource(false)", [&] { return category->getResource(0, GUID_A); }, resourceObject, 0},
        {"getResource(true)", [&] { return category->getResource(1, GUID_A); }, resourceObject, 1},
        {"getResourceByName(false)", [&] { return category->getResourceByName(0, "brick"); }, resourceObject, 0},
        {"getResourceByName(true)", [&] { return category->getResourceByName(1, "brick"); }, resourceObject, 1},
        {"getCategory(false)", [&] { return pack->getCategory(0, "Textures"); }, categoryObject, 0},
        {"getCategory(true)", [&] { return pack->getCategory(1, "Textures"); }, categoryObject, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        const unsigned int before = row.watched->getRefCount();
        qor::IObject* result = row.run();
        EXPECT_EQ(row.watched, result);
        EXPECT_EQ(before + row.change, row.watched->getRefCount());
        // Gives back what the call added, so that the next row and the totals at the end start
        // from unchanged counts.
        if (row.change != 0) result->release();
    }
    qor::IHashMapOfObjects<qor::String>* categories = pack->getMutableCategories(0);
    const unsigned int mapCount = categories->getRefCount();
    // The same rule holds for the map: asking again returns the same object, this time with a
    // reference to give back.
    EXPECT_EQ(categories, pack->getMutableCategories(1));
    EXPECT_EQ(mapCount + 1, categories->getRefCount());
    categories->release();
    // The caller's reference and the pack's; the category holds the resource once.
    EXPECT_EQ(1u, category->getRefCount());
    EXPECT_EQ(1u, resource->getRefCount());
    // Takes the pack's reference to the category away, so the count falls from 1 to 0 and the
    // caller is the one holder left.
    pack->release();
    EXPECT_EQ(0u, category->getRefCount());
    // Destroys the category, which in turn gives up the resource; its count falls from 1 to 0 and
    // the last release below ends it.
    category->release();
    EXPECT_EQ(0u, resource->getRefCount());
    resource->release();
}

// A whole pack: two categories, a dynamic resource, thumbnails, digest pairs with a repeated GUID.
qor::ResourcesPack* makeWholePack()
{
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    // Starts with one thumbnail that refers to GUID_B. The "small" one added below refers to the
    // same GUID with another sub-data index, which makes two.
    qor::Resource* brick = makeResource("brick", GUID_A, {GUID_B});
    brick->setLabel("Brick wall");
    addThumbnail(brick, "small", GUID_B, 2);
    // GUID_C is the object's own GUID and the key in its category, GUID_D the resource GUID it
    // carries.
    qor::DynamicResource* packed = makeDynamicResource("packed", GUID_C, GUID_D);
    packed->setReadOnly(1);
    // GUID_B goes in before GUID_A, so a reader that sorted the keys instead of keeping their
    // order would be noticed.
    give(pack, categoryOf("Textures", {makeResource("stone", GUID_B), brick}));
    give(pack, categoryOf("Materials", {packed}));
    // Has no resources and so no resource map, a state that must survive writing and reading.
    give(pack, categoryOf("Templates", {}));
    qor::GUIDToDigestMap& digests = pack->getMutableGUIDToDigestMap();
    digests.pushBack(GUID_B, qor::GUIDDigestPair("stone", GUID_B, numberedGUID(20)), nullptr);
    digests.pushBack(GUID_A, qor::GUIDDigestPair("brick", GUID_A, numberedGUID(21)), nullptr);
    // Keyed apart here, the same "guidRef" in the file: the reader keeps the first.
    digests.pushBack(GUID_D, qor::GUIDDigestPair("again", GUID_B, numberedGUID(22)), nullptr);
    return pack;
}

TEST_F(ResourcesPackTest, WholePackRoundTripsInEveryFormat)
{
    qor::ResourcesPack* source = makeWholePack();
    // Taken before the first write as the value that each format has to bring back.
    const guid_t packGUID = source->getGUID();
    for (const char* format : {"qbf", "raw", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::ResourcesPack* read = roundTrip<qor::ResourcesPack>(source, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(packGUID, read->getGUID());
        EXPECT_EQ(std::vector<std::string>({"Textures", "Materials", "Templates"}), categoryNamesOf(read));
        EXPECT_EQ(std::vector<guid_t>({GUID_B, GUID_A}), resourceKeysOf(read->getCategory(0, "Textures")));
        // The empty category comes back with no map, not with an empty one.
        EXPECT_EQ(nullptr, read->getCategory(0, "Templates")->getResources());
        qor::IResource* brick = read->getCategory(0, "Textures")->getResourceByName(0, "brick");
        ASSERT_NE(nullptr, brick);
        EXPECT_STREQ("Brick wall", brick->getLabel().m_data);
        ASSERT_EQ(2u, brick->getThumbnailResourceIDs().getSize());
        EXPECT_EQ(2u, brick->getThumbnailResourceIDs().findConst("small")->m_second.m_subDataID);
        // The dynamic resource comes back under its own GUID, with its resource GUID.
        qor::IResourcesCategory* materials = read->getCategory(0, "Materials");
        EXPECT_EQ(std::vector<guid_t>({GUID_C}), resourceKeysOf(materials));
        qor::IDynamicResource* packed = dynamic_cast<qor::IDynamicResource*>(materials->getResource(0, GUID_C));
        ASSERT_NE(nullptr, packed);
        EXPECT_EQ(GUID_D, packed->getResourceGUID());
        EXPECT_TRUE(packed->isReadOnly());
        // Digest pairs in order, the first of a "guidRef" kept.
        const qor::GUIDToDigestMap& digests = read->getGUIDToDigestMap();
        // Three pairs were written and two come back, since the third repeats GUID_B.
        ASSERT_EQ(2u, digests.getSize());
        EXPECT_EQ(GUID_B, digests.beginConst()->m_first);
        EXPECT_STREQ("stone", digests.beginConst()->m_second.m_name.m_data);
        // Digest 20 belongs to the first pair with GUID_B; 22 would mean that the later one had
        // overwritten it.
        EXPECT_EQ(numberedGUID(20), digests.beginConst()->m_second.m_digest);
        EXPECT_EQ(GUID_A, digests.beginConst()->m_next->m_first);
        read->release();
    }
    // An empty pack writes a null list and no pairs, and reads back empty.
    qor::ResourcesPack empty;
    for (const char* format : {"qbf", "raw", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::ResourcesPack* read = roundTrip<qor::ResourcesPack>(&empty, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(nullptr, read->getCategories());
        EXPECT_EQ(0u, read->getGUIDToDigestMap().getSize());
        read->release();
    }
    source->release();
}

TEST_F(ResourcesPackTest, ReadKeysCategoriesByTheirNameFirstWins)
{
    qor::ResourcesPack source;
    // Fills the map directly, under keys that differ from the categories' names. insertCategory()
    // would refuse the second "Textures".
    qor::IHashMapOfObjects<qor::String>* map = source.getMutableCategories(0);
    qor::ResourcesCategory* first = categoryOf("Textures", {makeResource("a", GUID_A)});
    qor::ResourcesCategory* twin = categoryOf("Textures", {makeResource("b", GUID_B)});
    qor::ResourcesCategory* unnamed = categoryOf("", {});
    map->pushBack("one", first, nullptr);
    map->pushBack("two", twin, nullptr);
    map->pushBack("three", unnamed, nullptr);
    first->release();
    twin->release();
    unnamed->release();
    qor::ResourcesPack* read = roundTrip<qor::ResourcesPack>(&source, "qbf");
    ASSERT_NE(nullptr, read);
    // The keys "one", "two" and "three" are not restored. The twin is dropped because its name is
    // already in use, and its resource goes with it.
    EXPECT_EQ(std::vector<std::string>({"Textures", ""}), categoryNamesOf(read));
    EXPECT_EQ(std::vector<guid_t>({GUID_A}), resourceKeysOf(read->getCategory(0, "Textures")));
    read->release();
}

// A crafted file whose "categories" list holds another class: WARNING, the read fails.
TEST_F(ResourcesPackTest, ListItemThatIsNoCategoryFailsTheRead)
{
    qor::ResourcesPack source;
    give(&source, categoryOf("Textures", {}));
    qor::Resource* foreign = makeResource("stray", GUID_A);
    // Bypasses insertCategory(), which takes categories, to get a resource into the list.
    source.getMutableCategories(0)->pushBack("stray", foreign, nullptr);
    foreign->release();
    qor::Array<unsigned char> data;
    // Writing succeeds, so the failure below comes from reading alone.
    ASSERT_TRUE(qor_saveToData(&source, data, "qbf", 0, ""));
    qor::IObject* loaded = nullptr;
    const std::string log = logOf([&] { loaded = qor_loadFromData(data, "qbf", ""); });
    EXPECT_NE(std::string::npos,
              log.find("bool_t qor::ResourcesPack::readSerialized_Backwards(qor::IDeserializer*): Item of class "
                       "Resource in list categories is not a ResourcesCategory. Return FALSE"))
        << log;
    // The load returns nothing at all, not a pack with the items read before the wrong one.
    EXPECT_EQ(nullptr, loaded);
    // Reached with an object when the check above has failed, as EXPECT_EQ doesn't end the test;
    // it avoids a leak then.
    if (loaded != nullptr) loaded->release();
    source.removeCategory("stray");
}

TEST_F(ResourcesPackTest, CloneIsDeepAndSelfCopyKeepsEverything)
{
    qor::ResourcesPack* source = makeWholePack();
    qor::ResourcesPack* copied = dynamic_cast<qor::ResourcesPack*>(source->clone());
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(categoryNamesOf(source), categoryNamesOf(copied));
    qor::IResourcesCategory* sourceTextures = source->getCategory(0, "Textures");
    qor::IResourcesCategory* copiedTextures = copied->getCategory(0, "Textures");
    EXPECT_NE(sourceTextures, copiedTextures);
    EXPECT_EQ(resourceKeysOf(sourceTextures), resourceKeysOf(copiedTextures));
    // Same GUID, but a second object: the copy goes down to the resources.
    EXPECT_NE(sourceTextures->getResource(0, GUID_A), copiedTextures->getResource(0, GUID_A));
    // A clone keeps the three pairs under their own keys, unlike a file, where two of them fall
    // together.
    EXPECT_EQ(3u, copied->getGUIDToDigestMap().getSize());
    // The source goes first, and the copy is read afterwards; anything shared without a reference
    // would be gone by now.
    source->release();
    EXPECT_STREQ("brick", copied->getCategory(0, "Textures")->getResource(0, GUID_A)->getName().m_data);
    // Source and target are the same object. A copy that cleared the target before reading would
    // lose everything.
    copied->copyUnsafe(copied);
    copied->copy(copied);
    EXPECT_EQ(std::vector<std::string>({"Textures", "Materials", "Templates"}), categoryNamesOf(copied));
    qor::ResourcesCategory stranger;
    const std::string log = logOf([&] { copied->copyUnsafe(&stranger); });
    EXPECT_NE(std::string::npos, log.find("The object to copy from is not a ResourcesPack object, nothing is copied"));
    // The rejected copy must not have emptied the target either.
    EXPECT_EQ(3u, categoryNamesOf(copied).size());
    copied->release();
}

TEST_F(ResourcesPackTest, WalksVisitTheCategoriesNotTheMapOrTheDigests)
{
    qor::ResourcesPack* pack = makeWholePack();
    pack->getMutableCategories(0)->getGUID(); // the map's own GUID is never walked
    const guid_t packGUID = pack->getGUID();
    qor::List<guid_t> guids;
    pack->collectGUIDsWhereAvailable(1, guids);
    std::vector<guid_t> listed;
    for (auto it = guids.begin(); it != guids.end(); ++it) listed.push_back(*it);
    ASSERT_FALSE(listed.empty());
    // The pack reports itself before its contents.
    EXPECT_EQ(packGUID, listed[0]);
    EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), pack->getCategories()->getGUID()));
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), GUID_A));

    qor::HashMultiSet<qor::String, guid_t> references;
    pack->collectResourceGUIDReferences(1, references);
    // Two thumbnails of the brick refer to GUID_B, yet the pair appears once. The resource GUID of
    // the dynamic resource doesn't appear.
    EXPECT_EQ(Pairs({{"Textures", GUID_B}}), pairsOf(references));

    const guid_t renewed = numberedGUID(99);
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(GUID_A, renewed, nullptr);
    // GUID_B takes over the GUID that is being replaced at the same time. Each GUID must be looked
    // up once: applied one after the other, B could become A and then 99.
    oldToNew.pushBack(GUID_B, GUID_A, nullptr);
    pack->replaceGUIDsWhereAvailable(1, oldToNew);
    // The keys follow the resources' new GUIDs and keep their places: B, A turns into A, 99.
    EXPECT_EQ(std::vector<guid_t>({GUID_A, renewed}), resourceKeysOf(pack->getCategory(0, "Textures")));
    // The digest map keeps its keys and GUIDs.
    EXPECT_EQ(GUID_B, pack->getGUIDToDigestMap().beginConst()->m_first);
    EXPECT_EQ(GUID_B, pack->getGUIDToDigestMap().beginConst()->m_second.m_guid);
    pack->release();
}

// Textures: A -> B -> C, D -> D (itself); Materials: M -> A and M -> B.
qor::ResourcesPack* makeReferencePack()
{
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    give(pack, categoryOf("Textures", {makeResource("a", GUID_A, {GUID_B}), makeResource("b", GUID_B, {GUID_C}),
                                       makeResource("c", GUID_C), makeResource("d", GUID_D, {GUID_D})}));
    give(pack, categoryOf("Materials", {makeResource("m", numberedGUID(50), {GUID_A, GUID_B})}));
    return pack;
}

TEST_F(ResourcesPackTest, UnfoldClosesReferencesInDiscoveryOrder)
{
    qor::ResourcesPack* pack = makeReferencePack();
    const guid_t missing = numberedGUID(77);
    struct Case {
        const char* name;
        // What the result set holds before the call; these pairs must stay.
        Pairs before;
        // The pairs from which the unfolding starts.
        Pairs collected;
        // The result set afterwards, grouped by category as pairsOf() lists it.
        Pairs expected;
    };
    // In the first case resource 50 leads to A and B, A to B, and B to C. B is reached twice but
    // listed once. In the second case "Sounds" doesn't exist, GUID 77 is held nowhere, and GUID_A
    // is in "Textures" and not in "Materials", so nothing is added.
    const Case cases[] = {
        {"own pair before its references", {}, {{"Materials", numberedGUID(50)}},
         {{"Materials", numberedGUID(50)}, {"Textures", GUID_A}, {"Textures", GUID_B}, {"Textures", GUID_C}}},
        {"missing category and GUID skipped", {}, {{"Sounds", GUID_A}, {"Textures", missing}, {"Materials", GUID_A}}, {}},
        {"self-reference ends", {}, {{"Textures", GUID_D}}, {{"Textures", GUID_D}}},
        {"pairs given beforehand are still expanded", {{"Textures", GUID_B}}, {{"Textures", GUID_B}},
         {{"Textures", GUID_B}, {"Textures", GUID_C}}},
        {"earlier pairs stay first", {{"Other", missing}}, {{"Textures", GUID_C}},
         {{"Other", missing}, {"Textures", GUID_C}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set per case, kept for both calls so that the second one meets its own results.
        qor::HashMultiSet<qor::String, guid_t> unfolded = setOf(c.before);
        const qor::HashMultiSet<qor::String, guid_t> collected = setOf(c.collected);
        pack->unfoldCollectedGUIDReferences(collected, unfolded);
        EXPECT_EQ(c.expected, pairsOf(unfolded));
        // A second call adds nothing.
        pack->unfoldCollectedGUIDReferences(collected, unfolded);
        EXPECT_EQ(c.expected, pairsOf(unfolded));
    }
    pack->release();
}

TEST_F(ResourcesPackTest, UnfoldEndsOnCyclesAndDeepChains)
{
    // A -> B -> A.
    qor::ResourcesPack cycle;
    give(&cycle, categoryOf("Textures", {makeResource("a", GUID_A, {GUID_B}), makeResource("b", GUID_B, {GUID_A})}));
    qor::HashMultiSet<qor::String, guid_t> unfolded;
    // GUID_B leads back to GUID_A, which is in the set already, and the walk has to stop there.
    cycle.unfoldCollectedGUIDReferences(setOf({{"Textures", GUID_A}}), unfolded);
    EXPECT_EQ(Pairs({{"Textures", GUID_A}, {"Textures", GUID_B}}), pairsOf(unfolded));

    // A chain longer than the cap: a WARNING, and the unfold stops descending.
    const unsigned int length = QOR_MAX_RESOURCE_REFERENCE_DEPTH + 5;
    qor::ResourcesPack chain;
    qor::ResourcesCategory* textures = categoryOf("Textures", {});
    for (unsigned int index = 0; index < length; ++index) {
        // Link 100 refers to 101, 101 to 102 and so on. The last link refers to a GUID that the
        // pack doesn't hold. The shared name does no harm, as resources are told apart by GUID.
        qor::Resource* link = makeResource("link", numberedGUID(100 + index), {numberedGUID(101 + index)});
        ASSERT_TRUE(textures->pushBackResource(link));
        link->release();
    }
    give(&chain, textures);
    qor::HashMultiSet<qor::String, guid_t> deep;
    const std::string log = logOf(
        [&] { chain.unfoldCollectedGUIDReferences(setOf({{"Textures", numberedGUID(100)}}), deep); });
    EXPECT_NE(std::string::npos,
              log.find("Resource references nested deeper than 1000 levels. Stop unfolding"))
        << log.substr(0, 400);
    // The depth equals the number of pairs, because a level adds exactly one link. The five links
    // beyond the cap are left out.
    EXPECT_EQ(QOR_MAX_RESOURCE_REFERENCE_DEPTH, deep.count("Textures"));
    // The guard state is gone once the outermost call returned: a second unfold works in full.
    qor::HashMultiSet<qor::String, guid_t> again;
    // Starts from the other end of the cycle, so B now comes before A. A guard left over from the
    // stopped unfold would cut this short.
    cycle.unfoldCollectedGUIDReferences(setOf({{"Textures", GUID_B}}), again);
    EXPECT_EQ(Pairs({{"Textures", GUID_B}, {"Textures", GUID_A}}), pairsOf(again));
}

// ---- fatal invariants of the pack's category visitor and copy

TEST_F(ResourcesPackTest, BrokenInvariantsEndTheProcess)
{
    // The comma between the template arguments would split the argument of the EXPECT_EXIT macro,
    // since braces don't protect it; the alias has no comma.
    typedef qor::HashMap<guid_t, guid_t> GUIDMap;
    // Runs in a child process that must exit with a failure and print the text. The signature is
    // quoted because parentheses and asterisks have a meaning in a regular expression. A plain
    // object in the map fails the class check of the walk.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesPack pack;
            qor::Object* foreign = new qor::Object();
            pack.getMutableCategories(0)->pushBack("x", foreign, nullptr);
            qor::List<guid_t> guids;
            pack.collectGUIDsWhereAvailable(1, guids);
        },
        exitedWithFailure,
        qorTest::regexQuoted("virtual void qor::ResourcesPack::collectGUIDsWhereAvailable(bool_t, qor::List<guid_t>&) "
                       "const: assert(it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()))"));
    // A null entry is caught by a separate check, here in the walk that replaces GUIDs. The map of
    // replacements is empty, so the entry is checked even when there is nothing to replace.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesPack pack;
            pack.getMutableCategories(0)->pushBack("x", nullptr, nullptr);
            GUIDMap map;
            pack.replaceGUIDsWhereAvailable(1, map);
        },
        exitedWithFailure,
        qorTest::regexQuoted("virtual void qor::ResourcesPack::replaceGUIDsWhereAvailable(bool_t, qor::HashMap<guid_t, "
                       "guid_t>&): assert(it->m_second != NULL)"));
    // Calls the copy step directly with null; it insists on a source instead of ignoring the call.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::ResourcesPack pack;
            pack.copy_Backwards(nullptr);
        },
        exitedWithFailure,
        qorTest::regexQuoted("void qor::ResourcesPack::copy_Backwards(const qor::ResourcesPack*): assert(p_src != NULL)"));
}

} // namespace

} // namespace resourcesPackTests
