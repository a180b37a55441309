/*
 * Runs merges between small packs and compares the log, the GUID map and the receiver with
 * expected text. A scenario names its resources by labels. The fixture turns labels into GUIDs
 * while it fills the packs and GUIDs back into labels when it describes the result, so both
 * directions depend on one label map, emptied between scenarios. Digests for listed entries come
 * from the filled receiver before the merge, and output is captured around the merge itself.
 * Separate tests cover a null source, the receiver's own digest map and an object of the wrong
 * class, which ends the process.
 */
#include "qor_guid.h"
#include "qor_test_quoted.h"
#include "resource_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace resourcesMergeTests {

using namespace resourceTest;

namespace {

// Leads both the expected log lines and the expected assertion text, so it has to match the logged
// signature character for character.
const char* const MERGE =
    "virtual bool_t qor::ResourcesPack::mergeResourcesPack(const qor::IResourcesPack*, qor::HashMap<guid_t, "
    "guid_t>&)";

// One resource of a scenario. Its label is its name and stands for its GUID; the read-me is its
// content. A null label declares a category without resources.
struct ResourceSpec {
    const char* category;
    const char* label;
    const char* readme;
    // The target may stand later in the list or in no list at all, since its label gets a GUID at
    // first use.
    const char* thumbnail; // label of the resource its thumbnail "preview" refers to, or null
    // Makes fill() create an UnwritableResource. The scenarios use it for a resource that has no
    // digest to match by, such as R4, which is found by its name instead.
    bool unwritable;
};

// An entry of a digest-only source: key label, name, and the digest of which receiver resource
// (null: the zero digest).
struct ListedPairSpec {
    const char* label;
    // Compared with the names of receiver resources when the digest finds nothing: L2 has a zero
    // digest but the name "R2", so the map gains "L2>R2".
    const char* name;
    // Has to name a receiver resource in "Textures" or "Materials", because the test looks for it
    // in those two categories.
    const char* digestOf;
};

enum SourceKind {
    // The one kind for which the test also rebuilds the source afterwards and compares it with the
    // merged one.
    SOURCE_WITH_CATEGORIES,
    SOURCE_DIGESTS_ONLY,
    // The receiver is passed as its own source, and the source list of the scenario stays empty.
    SOURCE_IS_RECEIVER,
};

// Log codes: "category X", "exists S", "recycle S R", "add S".
struct MergeScenario {
    const char* title;
    SourceKind kind;
    // How often the same source is merged with the same map. The log expectation covers the rounds
    // together, while the map and the receiver are checked once, after the last round.
    int merges;
    std::vector<ResourceSpec> receiver;
    std::vector<ResourceSpec> source;
    std::vector<ListedPairSpec> listed;
    // "S>R" pairs in map order after the pre-filled "P1>P2".
    std::vector<std::string> map;
    // "Category: label label>thumbnail ..." per category, "; "-separated.
    std::string receiverAfter;
    // In the order of output. An empty list means that the merge must log nothing, as the
    // digest-only rows expect.
    std::vector<std::string> log;
};

const std::vector<MergeScenario>& mergeScenarios()
{
    // The longest digest-only row works like this: L1 carries the digest of R1 and gets it. L3
    // lists the same digest and even the name "R1", but stays unmapped because L1 came first, and
    // R6 with the same content "a" is not used as a substitute. L2, L4 and L5 have zero digests
    // and match by name, and L6 matches neither way.
    static const std::vector<MergeScenario> scenarios = {
        {"merging a pack into itself changes nothing",
         SOURCE_IS_RECEIVER, 1,
         {{"Textures", "R1", "a", nullptr, false}, {"Textures", "R2", "a", nullptr, false}},
         {},
         {},
         {},
         "Textures: R1 R2",
         {"category Textures", "exists R1", "exists R2"}},
        {"equal content is recycled, new content copied",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "a", nullptr, false}},
         {{"Textures", "S1", "a", nullptr, false}, {"Textures", "S2", "b", nullptr, false}},
         {},
         {"S1>R1"},
         "Textures: R1 S2",
         {"category Textures", "recycle S1 R1", "add S2"}},
        {"a second merge copies nothing and recycles again",
         SOURCE_WITH_CATEGORIES, 2,
         {{"Textures", "R1", "a", nullptr, false}},
         {{"Textures", "S1", "a", nullptr, false}, {"Textures", "S2", "b", nullptr, false}},
         {},
         {"S1>R1"},
         "Textures: R1 S2",
         {"category Textures", "recycle S1 R1", "add S2", "category Textures", "recycle S1 R1", "exists S2"}},
        {"the first of two equal receiver resources wins",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "b", nullptr, false}, {"Textures", "R2", "a", nullptr, false},
          {"Textures", "R3", "a", nullptr, false}},
         {{"Textures", "S1", "a", nullptr, false}},
         {},
         {"S1>R2"},
         "Textures: R1 R2 R3",
         {"category Textures", "recycle S1 R2"}},
        {"copies made by the merge are recycled too",
         SOURCE_WITH_CATEGORIES, 1,
         {},
         {{"Textures", "S1", "a", nullptr, false}, {"Textures", "S2", "a", nullptr, false}},
         {},
         {"S2>S1"},
         "Textures: S1",
         {"category Textures", "add S1", "recycle S2 S1"}},
        {"equal content in differently named categories is not recycled; the missing category is created",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "a", nullptr, false}},
         {{"Materials", "S1", "a", nullptr, false}},
         {},
         {},
         "Textures: R1; Materials: S1",
         {"category Materials", "add S1"}},
        {"a category without resources only logs (and is created)",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "a", nullptr, false}},
         {{"Templates", nullptr, nullptr, nullptr, false}, {"Textures", nullptr, nullptr, nullptr, false}},
         {},
         {},
         "Textures: R1; Templates:",
         {"category Templates", "category Textures"}},
        {"a copy's thumbnail follows its recycled texture",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "brick", nullptr, false}},
         {{"Textures", "S1", "brick", nullptr, false}, {"Textures", "S2", "wall", "S1", false}},
         {},
         {"S1>R1"},
         "Textures: R1 S2>R1",
         {"category Textures", "recycle S1 R1", "add S2"}},
        {"resources whose digests were never computed are copied, never recycled",
         SOURCE_WITH_CATEGORIES, 1,
         {{"Textures", "R1", "a", nullptr, true}},
         {{"Textures", "S1", "a", nullptr, true}},
         {},
         {},
         "Textures: R1 S1",
         {"category Textures", "add S1"}},
        {"digest-only: by digest first, then by name, first entry and first resource win",
         SOURCE_DIGESTS_ONLY, 1,
         {{"Textures", "R1", "a", nullptr, false}, {"Textures", "R2", "b", nullptr, false},
          {"Materials", "R3", "c", nullptr, false}, {"Materials", "R4", "d", nullptr, true},
          {"Materials", "R6", "a", nullptr, false}},
         {},
         {{"L1", "other", "R1"}, {"L2", "R2", nullptr}, {"L3", "R1", "R1"}, {"L4", "R3", nullptr},
          {"L5", "R4", nullptr}, {"L6", "x", nullptr}},
         {"L1>R1", "L2>R2", "L4>R3", "L5>R4"},
         "Textures: R1 R2; Materials: R3 R4 R6",
         {}},
        {"digest-only: a zero digest matches nothing",
         SOURCE_DIGESTS_ONLY, 1,
         {{"Textures", "R1", "a", nullptr, true}},
         {},
         {{"L1", "other", nullptr}},
         {},
         "Textures: R1",
         {}},
        {"an empty source leaves the map as it was",
         SOURCE_DIGESTS_ONLY, 1,
         {{"Textures", "R1", "a", nullptr, false}},
         {},
         {},
         {},
         "Textures: R1",
         {}},
    };
    return scenarios;
}

// Translates between the labels of a scenario and GUIDs, builds packs from the specs and turns
// packs, maps and log codes into comparable text.
class ResourcesMerge : public ResourceRegistry {
protected:
    // Labels stand for GUIDs, numbered in order of first use.
    guid_t guidOf(const std::string& label)
    {
        auto found = m_guids.find(label);
        if (found != m_guids.end()) return found->second;
        // The size is read before the new entry goes in, so the first label gets number 1, the
        // second 2. Numbers stay distinct as long as labels are dropped together and not one by
        // one.
        const guid_t guid = numberedGUID(static_cast<unsigned int>(m_guids.size() + 1));
        m_guids[label] = guid;
        return guid;
    }
    std::string labelOf(const guid_t& guid) const
    {
        for (const auto& entry : m_guids)
            if (entry.second == guid) return entry.first;
        // A GUID that no label stands for shows up as "?" in the compared text, so an unexpected
        // one fails the comparison instead of being numbered silently.
        return "?";
    }
    std::string braced(const std::string& label) { return "{" + std::string(qor_getGUIDString(guidOf(label)).m_data) + "}"; }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this function alone,
    // and the caller goes on with a partly filled pack.
    void fill(qor::IResourcesPack* pack, const std::vector<ResourceSpec>& specs)
    {
        for (const ResourceSpec& spec : specs) {
            // Runs before the check for a null label, so that a row without a resource still
            // leaves its category in the pack.
            qor::IResourcesCategory* category = categoryIn(pack, spec.category);
            if (spec.label == nullptr) continue;
            qor::Resource* resource = spec.unwritable ? new UnwritableResource() : new qor::Resource();
            resource->m_guid = guidOf(spec.label);
            resource->setName(spec.label);
            resource->setLabel(spec.label); // labels differ: content alone decides
            resource->setReadme(spec.readme);
            if (spec.thumbnail != nullptr) addThumbnail(resource, "preview", guidOf(spec.thumbnail));
            ASSERT_TRUE(category->pushBackResource(resource));
            // Gives up the creator's reference; the category's own one keeps the resource alive.
            // Without this the count of 0 that describe() expects would be 1.
            resource->release();
        }
    }

    // "Category: label label>thumbnail; ..." in map orders, checking that the pack's category map
    // and each category map hold the only references.
    std::string describe(const qor::IResourcesPack* pack)
    {
        std::string text;
        const qor::IHashMapOfObjects<qor::String>* categories = pack->getCategories();
        if (categories == nullptr) return text;
        for (auto it = categories->beginConst(); it != categories->endConst(); ++it) {
            const qor::IResourcesCategory* category = dynamic_cast<const qor::IResourcesCategory*>(it->m_second);
            // The count leaves out the first reference: 0 means one holder, here the map. A
            // reference leaked by the merge would show as 1.
            EXPECT_EQ(0u, it->m_second->getRefCount()) << it->m_first.m_data;
            text += std::string(text.empty() ? "" : "; ") + it->m_first.m_data + ":";
            const qor::IHashMapOfObjects<guid_t>* resources = category->getResources();
            // A category that never received a resource has no map, and its text ends at the
            // colon, as in "Templates:".
            if (resources == nullptr) continue;
            for (auto r = resources->beginConst(); r != resources->endConst(); ++r) {
                const qor::IResource* resource = dynamic_cast<const qor::IResource*>(r->m_second);
                EXPECT_EQ(0u, r->m_second->getRefCount()) << resource->getName().m_data;
                // Uses the GUID of the resource itself, not the key it is stored under.
                text += " " + labelOf(resource->getGUID());
                for (auto t = resource->getThumbnailResourceIDs().beginConst();
                     t != resource->getThumbnailResourceIDs().endConst(); ++t)
                    text += ">" + labelOf(t->m_second.m_guid);
            }
        }
        return text;
    }

    // Yields text such as "P1>P2 S1>R1". It follows the map's order, so the comparison also fixes
    // the order in which the merge adds its pairs.
    std::string describe(const qor::HashMap<guid_t, guid_t>& map)
    {
        std::string text;
        for (auto it = map.beginConst(); it != map.endConst(); ++it)
            text += (text.empty() ? "" : " ") + labelOf(it->m_first) + ">" + labelOf(it->m_second);
        return text;
    }

    // The exact log line a code stands for.
    std::string logLine(const std::string& code)
    {
        std::vector<std::string> words;
        // Splits at single spaces. For "add S2" the words end at 3 and 6, then start becomes 7,
        // which is past the size of 6 and ends the loop.
        for (size_t start = 0; start <= code.size();) {
            size_t end = code.find(' ', start);
            if (end == std::string::npos) end = code.size();
            words.push_back(code.substr(start, end - start));
            start = end + 1;
        }
        std::string message;
        // A first word other than the three tested is taken as "add". "recycle" needs two labels
        // after it, the source's and then the receiver's. A label serves as the resource name too,
        // since fill() sets both alike.
        if (words[0] == "category")
            message = "Imported resources category:" + words[1];
        else if (words[0] == "exists")
            message = "    Imported resource:" + words[1] + " " + braced(words[1]) +
                      " already exist in resources pack. Nothing to do";
        else if (words[0] == "recycle")
            message = "    Imported resource:" + words[1] + " " + braced(words[1]) +
                      " has the same content of existing resource:" + words[2] + " " + braced(words[2]) +
                      ". Recycle the existing resource";
        else
            message = "    Imported resource:" + words[1] + " " + braced(words[1]) +
                      " doesn't exist in resources pack. Add it to resources pack";
        return "INFO " + std::string(MERGE) + ": " + message + "\n";
    }

    // Shared by the receiver, the source, the listed entries and the map of a scenario, so that a
    // label means the same GUID in each of them.
    std::map<std::string, guid_t> m_guids;
};

} // namespace

TEST_F(ResourcesMerge, Scenarios)
{
    for (const MergeScenario& scenario : mergeScenarios()) {
        SCOPED_TRACE(scenario.title);
        // Numbering starts again at 1, so a scenario's GUIDs don't depend on the rows before it.
        m_guids.clear();
        qor::ResourcesPack* receiver = new qor::ResourcesPack();
        qor::ResourcesPack* source = new qor::ResourcesPack();
        fill(receiver, scenario.receiver);
        fill(source, scenario.source);
        for (const ListedPairSpec& listed : scenario.listed) {
            guid_t digest = guid_t();
            if (listed.digestOf != nullptr) {
                const guid_t guid = guidOf(listed.digestOf);
                // A new resource has no current digest yet, so it is computed here before it is
                // copied into the source's entry.
                ASSERT_TRUE(receiver->updateResourceContentDigest(guid));
                qor::IResource* resource = nullptr;
                // A category may be missing, so the pointer is tested before the lookup in it. The
                // search stops at the first hit.
                for (const char* name : {"Textures", "Materials"})
                    if (resource == nullptr && receiver->getCategory(0, name) != nullptr)
                        resource = receiver->getCategory(0, name)->getResource(0, guid);
                ASSERT_NE(nullptr, resource);
                digest = resource->getContentDigest();
            }
            // The key and the GUID inside the pair are both that of the entry's label, never that
            // of the receiver resource it should match.
            source->getMutableGUIDToDigestMap().pushBack(
                guidOf(listed.label), qor::GUIDDigestPair(listed.name, guidOf(listed.label), digest), nullptr);
        }
        qor::HashMap<guid_t, guid_t> map;
        // A pair that belongs to no resource. It must still be first afterwards, which shows that
        // the merge adds to the caller's map and doesn't clear it.
        map.pushBack(guidOf("P1"), guidOf("P2"), nullptr);
        qor::ResourcesPack* from = scenario.kind == SOURCE_IS_RECEIVER ? receiver : source;

        // Starts after the filling and the digest updates, so that nothing they print can end up
        // in the compared log.
        testing::internal::CaptureStdout();
        for (int i = 0; i < scenario.merges; ++i) EXPECT_TRUE(receiver->mergeResourcesPack(from, map));
        const std::string log = objectTest::loggedLines(testing::internal::GetCapturedStdout(), true);

        std::string expectedLog;
        for (const std::string& code : scenario.log) expectedLog += logLine(code);
        EXPECT_EQ(expectedLog, log);
        std::string expectedMap = "P1>P2";
        for (const std::string& pair : scenario.map) expectedMap += " " + pair;
        EXPECT_EQ(expectedMap, describe(map));
        EXPECT_EQ(scenario.receiverAfter, describe(receiver));
        // The source is left as it was, with no reference more.
        if (scenario.kind == SOURCE_WITH_CATEGORIES) {
            // Uses the same labels and so the same GUIDs. If the merge redirected a thumbnail in
            // the source instead of in the copy, "S2>S1" here would differ from "S2>R1" there.
            qor::ResourcesPack* rebuilt = new qor::ResourcesPack();
            fill(rebuilt, scenario.source);
            EXPECT_EQ(describe(rebuilt), describe(source));
            rebuilt->release();
        }
        receiver->release();
        source->release();
    }
}

TEST_F(ResourcesMerge, NullSourceIsRefusedSilently)
{
    qor::ResourcesPack* receiver = new qor::ResourcesPack();
    qor::HashMap<guid_t, guid_t> map;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(receiver->mergeResourcesPack(nullptr, map));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0u, map.getSize());
    // The refusal comes without side effects: not even an empty categories map is created.
    EXPECT_EQ(nullptr, receiver->getCategories());
    receiver->release();
}

TEST_F(ResourcesMerge, ReceiverDigestMapIsNeverChanged)
{
    qor::ResourcesPack* receiver = new qor::ResourcesPack();
    qor::ResourcesPack* source = new qor::ResourcesPack();
    fill(source, {{"Textures", "S1", "a", nullptr, false}});
    const guid_t listed = guidOf("L1");
    receiver->getMutableGUIDToDigestMap().pushBack(listed, qor::GUIDDigestPair("L1", listed, guid_t()), nullptr);
    // The source has both a category and a listed entry, so the check below covers either way of
    // merging: the receiver must end with L1 alone.
    source->getMutableGUIDToDigestMap().pushBack(guidOf("L2"), qor::GUIDDigestPair("S1", guidOf("L2"), guid_t()),
                                                 nullptr);
    qor::HashMap<guid_t, guid_t> map;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(receiver->mergeResourcesPack(source, map));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(1u, receiver->getGUIDToDigestMap().getSize());
    EXPECT_EQ(listed, receiver->getGUIDToDigestMap().beginConst()->m_first);
    // A copied resource starts content-dirty in the receiver; the source one was digested.
    qor::IResource* copy = receiver->getCategory(0, "Textures")->getResource(0, guidOf("S1"));
    ASSERT_NE(nullptr, copy);
    // Both packs hold a resource with the GUID of S1, but they are two objects.
    EXPECT_NE(source->getCategory(0, "Textures")->getResource(0, guidOf("S1")), copy);
    EXPECT_FALSE(source->getCategory(0, "Textures")->getResource(0, guidOf("S1"))->isContentDirty());
    receiver->release();
    source->release();
}

TEST_F(ResourcesMerge, ForeignObjectAmongSourceResourcesEndsTheProcess)
{
    qor::ResourcesPack* receiver = new qor::ResourcesPack();
    qor::ResourcesPack* source = new qor::ResourcesPack();
    fill(source, {{"Textures", "S1", "a", nullptr, false}});
    // An object of a known class that is not a resource. It goes straight into the resource map,
    // as pushBackResource() takes resources.
    qor::ResourcesCategory* foreign = new qor::ResourcesCategory();
    ASSERT_TRUE(source->getCategory(0, "Textures")->getResources()->pushBack(guidOf("X1"), foreign, nullptr));
    foreign->release();
    qor::HashMap<guid_t, guid_t> map;
    // The statement runs in a child process, so the packs of this process survive and are released
    // below. The message is matched against standard error, which is why logging is redirected
    // first.
    EXPECT_EXIT(
        {
            logToStandardError();
            receiver->mergeResourcesPack(source, map);
        },
        exitedWithFailure,
        qorTest::regexQuoted(std::string(MERGE) + ": assert(it2->m_second->findClassGUID(IResource::getClassGUIDStatic()))"));
    receiver->release();
    source->release();
}

} // namespace resourcesMergeTests
