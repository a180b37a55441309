#include "object_test_support.h"
#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_guid.h"
#include "qor_resource.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesPack.h"
#include "qor_serializerObjects.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const UPDATE_DIGEST = "virtual bool_t qor::ResourcesPack::updateResourceContentDigest(const guid_t&) const";

// A resource that no serializer can write: its digest always fails.
class DigestTestUnwritableResource : public qor::Resource {
public:
    qor::IObject* clone() const override
    {
        DigestTestUnwritableResource* copied = new DigestTestUnwritableResource();
        copied->copyUnsafe(this);
        return copied;
    }
    bool_t writeSerialized(qor::ISerializer*, bool_t, bool_t&) override { return 0; }
};

guid_t guidOf(unsigned int id)
{
    char text[QOR_GUID_TEXT_SIZE];
    std::snprintf(text, sizeof(text), "%08x-0000-4000-8000-00000000d16e", id);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

bool isZero(const guid_t& guid) { return guid == guid_t(); }

// The digest as it is defined, built here step by step and hashed with libxxhash itself: the raw
// output of a clone without name and label whose GUIDs became counters and whose references
// became the given digests.
guid_t independentDigest(const qor::IResource* resource, qor::HashMap<guid_t, guid_t> referencedDigests)
{
    qor::IObject* copy = resource->clone();
    copy->replaceGUIDsWithFakeCounterGUIDs(1);
    qor::IResource* copied = dynamic_cast<qor::IResource*>(copy);
    copied->setName("");
    copied->setLabel("");
    copy->replaceGUIDsWhereAvailable(1, referencedDigests);

    qor::IObject* created = qor_createObjectFromName("RawSerializer");
    qor::ISerializer* serializer = dynamic_cast<qor::ISerializer*>(created);
    EXPECT_NE(nullptr, serializer);
    guid_t digest = guid_t();
    if (serializer != nullptr && serializer->begin() &&
        qor::writeSingleObject<qor::IObject>(serializer, "fileObject", copy)) {
        XXH128_hash_t hash = XXH3_128bits(serializer->getOutputData(), serializer->getOutputSize());
        for (int i = 0; i < 8; ++i) {
            digest.m_bytes[i] = static_cast<unsigned char>(hash.low64 >> (8 * i));
            digest.m_bytes[8 + i] = static_cast<unsigned char>(hash.high64 >> (8 * i));
        }
        digest.m_bytes[6] = static_cast<unsigned char>(((hash.low64 >> 48) & 0x0F) | 0x40);
        digest.m_bytes[8] = static_cast<unsigned char>((hash.high64 & 0x3F) | 0x80);
    }
    if (created != nullptr) created->release();
    copy->release();
    return digest;
}

// A started core whose log lines go to standard output, and packs built from resources by id.
class ResourcesDigest : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        ASSERT_TRUE(m_data->coreInitialize());
    }
    void TearDown() override
    {
        for (qor::ResourcesPack* pack : m_packs) pack->release();
        CurrentRegistry::TearDown();
    }

    qor::ResourcesPack* newPack()
    {
        m_packs.push_back(new qor::ResourcesPack());
        return m_packs.back();
    }

    // The pack's category of that name, created when missing.
    static qor::IResourcesCategory* categoryOf(qor::ResourcesPack* pack, const char* name)
    {
        qor::IResourcesCategory* category = pack->getCategory(0, name);
        if (category != nullptr) return category;
        qor::ResourcesCategory* created = new qor::ResourcesCategory();
        created->setName(name);
        EXPECT_TRUE(pack->insertCategory(created));
        created->release();
        return created;
    }

    // A resource with GUID guidOf(id) stored in the pack's category; the pack owns it.
    template <class ResourceClass = qor::Resource>
    static ResourceClass* add(qor::ResourcesPack* pack, unsigned int id, const char* readme,
                              const char* category = "Textures")
    {
        ResourceClass* resource = new ResourceClass();
        resource->m_guid = guidOf(id);
        resource->setName(("resource" + std::to_string(id)).c_str());
        resource->setLabel(("Resource " + std::to_string(id)).c_str());
        resource->setReadme(readme);
        EXPECT_TRUE(categoryOf(pack, category)->pushBackResource(resource));
        resource->release();
        return resource;
    }

    static void addThumbnail(qor::IResource* resource, const char* name, unsigned int id, uint32_t subData = 0)
    {
        resource->getMutableThumbnailResourceIDs().pushBack(name, qor::ResourceID(guidOf(id), subData), nullptr);
    }

    // The digest a resource of the pack ends with, computed on a content-dirty resource.
    static guid_t digestOf(qor::ResourcesPack* pack, const qor::IResource* resource)
    {
        EXPECT_TRUE(pack->updateResourceContentDigest(resource->getGUID()));
        EXPECT_FALSE(resource->isContentDirty());
        return resource->getContentDigest();
    }

    std::vector<qor::ResourcesPack*> m_packs;
};

} // namespace

TEST_F(ResourcesDigest, IsTheXXH3OfTheRawNormalisedCopyWithReferencesAsDigests)
{
    qor::ResourcesPack* pack = newPack();
    qor::Resource* texture = add(pack, 1, "pixels");
    qor::Resource* material = add(pack, 2, "shader");
    material->setGroupName("walls");
    addThumbnail(material, "preview", 1, 3);
    addThumbnail(material, "elsewhere", 77);

    // The material's update brings its texture up to date first.
    ASSERT_TRUE(pack->updateResourceContentDigest(material->getGUID()));
    EXPECT_FALSE(texture->isContentDirty());
    EXPECT_FALSE(material->isContentDirty());

    const guid_t textureDigest = independentDigest(texture, qor::HashMap<guid_t, guid_t>());
    EXPECT_EQ(textureDigest, texture->getContentDigest());
    qor::HashMap<guid_t, guid_t> referenced;
    referenced.pushBack(guidOf(1), textureDigest, nullptr);
    EXPECT_EQ(independentDigest(material, referenced), material->getContentDigest());
    for (const guid_t* digest : {&texture->getContentDigest(), &material->getContentDigest()}) {
        EXPECT_EQ(0x40, digest->m_bytes[6] & 0xF0);
        EXPECT_EQ(0x80, digest->m_bytes[8] & 0xC0);
    }
    // The resource itself keeps its GUIDs, name and label.
    EXPECT_EQ(guidOf(2), material->getGUID());
    EXPECT_STREQ("resource2", material->getName().m_data);
    EXPECT_EQ(guidOf(1), material->getThumbnailResourceIDs().findConst("preview")->m_second.m_guid);
}

TEST_F(ResourcesDigest, IgnoresNamesLabelsAndGUIDsInOnePackOrTwo)
{
    qor::ResourcesPack* first = newPack();
    qor::ResourcesPack* second = newPack();
    qor::Resource* original = add(first, 1, "same");
    qor::Resource* renamedHere = add(first, 2, "same");
    renamedHere->setName("other");
    renamedHere->setLabel("Other");
    qor::Resource* elsewhere = add(second, 3, "same");
    const guid_t digest = digestOf(first, original);
    EXPECT_EQ(digest, digestOf(first, renamedHere));
    EXPECT_EQ(digest, digestOf(second, elsewhere));

    // Thumbnails at two different textures of equal content digest alike.
    add(first, 10, "brick");
    add(second, 20, "brick");
    qor::Resource* wallHere = add(first, 11, "wall");
    qor::Resource* wallThere = add(second, 21, "wall");
    addThumbnail(wallHere, "preview", 10);
    addThumbnail(wallThere, "preview", 20);
    EXPECT_EQ(digestOf(first, wallHere), digestOf(second, wallThere));
}

TEST_F(ResourcesDigest, ChangesWithEveryContentField)
{
    struct Change {
        const char* what;
        std::function<void(qor::Resource*)> apply;
    };
    const std::vector<Change> changes = {
        {"readme", [](qor::Resource* r) { r->setReadme("other"); }},
        {"group name", [](qor::Resource* r) { r->setGroupName("other"); }},
        {"group label", [](qor::Resource* r) { r->setGroupLabel("other"); }},
        {"thumbnail name",
         [](qor::Resource* r) {
             r->getMutableThumbnailResourceIDs().clear();
             addThumbnail(r, "renamed", 1, 0);
         }},
        {"thumbnail sub-data index",
         [](qor::Resource* r) {
             r->getMutableThumbnailResourceIDs().clear();
             addThumbnail(r, "preview", 1, 5);
         }},
        {"unknown thumbnail GUID",
         [](qor::Resource* r) {
             r->getMutableThumbnailResourceIDs().clear();
             addThumbnail(r, "preview", 99, 0);
         }},
    };
    auto build = [&](qor::ResourcesPack* pack) {
        add(pack, 1, "texture");
        qor::Resource* resource = add(pack, 2, "text");
        addThumbnail(resource, "preview", 1, 0);
        return resource;
    };
    qor::ResourcesPack* basePack = newPack();
    const guid_t base = digestOf(basePack, build(basePack));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        qor::ResourcesPack* pack = newPack();
        qor::Resource* resource = build(pack);
        change.apply(resource);
        EXPECT_NE(base, digestOf(pack, resource));
    }

    // A GUID the pack does not hold is hashed as itself: equal when both name it.
    qor::ResourcesPack* pack = newPack();
    qor::Resource* first = add(pack, 30, "text");
    qor::Resource* second = add(pack, 31, "text");
    addThumbnail(first, "preview", 99);
    addThumbnail(second, "preview", 99);
    EXPECT_EQ(digestOf(pack, first), digestOf(pack, second));
}

TEST_F(ResourcesDigest, UpdatesOnlyContentDirtyResources)
{
    qor::ResourcesPack* pack = newPack();
    EXPECT_FALSE(pack->updateResourceContentDigest(guidOf(1))); // no categories map
    qor::Resource* texture = add(pack, 1, "pixels");
    qor::Resource* material = add(pack, 2, "shader");
    addThumbnail(material, "preview", 1);
    EXPECT_TRUE(pack->updateResourceContentDigest(guidOf(42))); // held nowhere

    const guid_t digest = digestOf(pack, material);
    // Clean: left alone even though what it refers to changed since.
    texture->setReadme("repainted");
    texture->setDirtyContent(1);
    EXPECT_TRUE(pack->updateResourceContentDigest(material->getGUID()));
    EXPECT_EQ(digest, material->getContentDigest());
    EXPECT_TRUE(texture->isContentDirty());

    // The same GUID in a second category is digested there as well.
    qor::Resource* twin = add(pack, 2, "shader", "Materials");
    material->setDirtyContent(1);
    ASSERT_TRUE(pack->updateResourceContentDigest(guidOf(2)));
    EXPECT_FALSE(material->isContentDirty());
    EXPECT_FALSE(twin->isContentDirty());
    EXPECT_FALSE(isZero(twin->getContentDigest()));
}

TEST_F(ResourcesDigest, FailureLeavesTheResourceDirtyWithItsOldDigestSilently)
{
    qor::ResourcesPack* pack = newPack();
    qor::Resource* broken = add<DigestTestUnwritableResource>(pack, 1, "pixels");
    qor::Resource* material = add(pack, 2, "shader");
    qor::Resource* digestedFirst = add(pack, 3, "ok");
    addThumbnail(material, "a", 3);
    addThumbnail(material, "b", 1);
    guid_t old;
    old.fromString("11111111-2222-4333-8444-555555555555");
    material->setContentDigest(old);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(pack->updateResourceContentDigest(material->getGUID()));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(broken->isContentDirty());
    EXPECT_TRUE(isZero(broken->getContentDigest()));
    EXPECT_TRUE(material->isContentDirty());
    EXPECT_EQ(old, material->getContentDigest());
    // What was digested before the failure keeps its digest.
    EXPECT_FALSE(digestedFirst->isContentDirty());
}

TEST_F(ResourcesDigest, ReferenceCyclesEndWithTheCurrentDigest)
{
    qor::ResourcesPack* pack = newPack();
    qor::Resource* self = add(pack, 1, "self");
    addThumbnail(self, "me", 1);
    qor::Resource* a = add(pack, 2, "a");
    qor::Resource* b = add(pack, 3, "b");
    addThumbnail(a, "next", 3);
    addThumbnail(b, "next", 2);

    EXPECT_TRUE(pack->updateResourceContentDigest(self->getGUID()));
    EXPECT_FALSE(self->isContentDirty());
    EXPECT_TRUE(pack->updateResourceContentDigest(a->getGUID()));
    EXPECT_FALSE(a->isContentDirty());
    EXPECT_FALSE(b->isContentDirty());
    // b was digested while a was under way, with a's digest as it then was (zero).
    qor::HashMap<guid_t, guid_t> referenced;
    referenced.pushBack(guidOf(2), guid_t(), nullptr);
    EXPECT_EQ(independentDigest(b, referenced), b->getContentDigest());

    // Nothing stays marked as under way: a dirty resource of the cycle is digested again.
    const guid_t before = a->getContentDigest();
    a->setDirtyContent(1);
    EXPECT_TRUE(pack->updateResourceContentDigest(a->getGUID()));
    EXPECT_FALSE(a->isContentDirty());
    EXPECT_EQ(before, a->getContentDigest());
}

TEST_F(ResourcesDigest, ReferenceChainsDeeperThanTheCapFailWithOneWarning)
{
    // Resource i refers to resource i + 1: the update of resource 1 nests `length` levels deep.
    auto chain = [&](unsigned int length) {
        qor::ResourcesPack* pack = newPack();
        for (unsigned int id = 1; id <= length; ++id) {
            qor::Resource* resource = add(pack, id, "link");
            if (id < length) addThumbnail(resource, "next", id + 1);
        }
        return pack;
    };
    qor::ResourcesPack* atCap = chain(1000);
    EXPECT_TRUE(atCap->updateResourceContentDigest(guidOf(1)));
    EXPECT_FALSE(atCap->getCategory(0, "Textures")->getResource(0, guidOf(1))->isContentDirty());

    qor::ResourcesPack* beyond = chain(1001);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(beyond->updateResourceContentDigest(guidOf(1)));
    EXPECT_EQ(std::string(UPDATE_DIGEST) +
                  ": Resource references are nested deeper than 1000 levels. Unable to update content digest of "
                  "resource {000003e9-0000-4000-8000-00000000d16e}\n",
              objectTest::loggedLines(testing::internal::GetCapturedStdout()));
    EXPECT_TRUE(beyond->getCategory(0, "Textures")->getResource(0, guidOf(1))->isContentDirty());
    EXPECT_TRUE(beyond->getCategory(0, "Textures")->getResource(0, guidOf(1001))->isContentDirty());
    // The pack is usable afterwards: a short chain from the middle succeeds.
    EXPECT_TRUE(beyond->updateResourceContentDigest(guidOf(900)));
}
