#include "qor_api_core.h"
#include "qor_guid.h"
#include "qor_serializerObjects.h"
#include "resource_test_support.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <functional>
#include <string>
#include <vector>

using namespace resourceTest;

namespace {

const char* const UPDATE_DIGEST = "virtual bool_t qor::ResourcesPack::updateResourceContentDigest(const guid_t&) const";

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

// Packs built from resources by number, released after the test.
class ResourcesDigest : public ResourceRegistry {
protected:
    void TearDown() override
    {
        for (qor::ResourcesPack* pack : m_packs) pack->release();
        ResourceRegistry::TearDown();
    }

    qor::ResourcesPack* newPack()
    {
        m_packs.push_back(new qor::ResourcesPack());
        return m_packs.back();
    }

    // A resource with GUID numberedGUID(id) stored in the pack's category; the pack owns it.
    template <class ResourceClass = qor::Resource>
    static ResourceClass* add(qor::ResourcesPack* pack, unsigned int id, const char* readme,
                              const char* category = "Textures")
    {
        ResourceClass* resource = new ResourceClass();
        resource->m_guid = numberedGUID(id);
        resource->setName(("resource" + std::to_string(id)).c_str());
        resource->setLabel(("Resource " + std::to_string(id)).c_str());
        resource->setReadme(readme);
        EXPECT_TRUE(categoryIn(pack, category)->pushBackResource(resource));
        resource->release();
        return resource;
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
    referenced.pushBack(numberedGUID(1), textureDigest, nullptr);
    EXPECT_EQ(independentDigest(material, referenced), material->getContentDigest());
    for (const guid_t* digest : {&texture->getContentDigest(), &material->getContentDigest()}) {
        EXPECT_EQ(0x40, digest->m_bytes[6] & 0xF0);
        EXPECT_EQ(0x80, digest->m_bytes[8] & 0xC0);
    }
    // The resource itself keeps its GUIDs, name and label.
    EXPECT_EQ(numberedGUID(2), material->getGUID());
    EXPECT_STREQ("resource2", material->getName().m_data);
    EXPECT_EQ(numberedGUID(1), material->getThumbnailResourceIDs().findConst("preview")->m_second.m_guid);
}

// Pairs of resources of the same content, in one pack or two: their digests are equal.
TEST_F(ResourcesDigest, IgnoresNamesLabelsAndGUIDsInOnePackOrTwo)
{
    struct Twin {
        unsigned int pack; // 0 or 1
        unsigned int id;
        unsigned int thumbnail; // the resource its thumbnail "preview" refers to; 0: none
    };
    struct Case {
        const char* what;
        const char* readme;
        Twin twins[2];
        bool renameSecond;
        // The content of the resources the thumbnails refer to, made in each twin's pack; null: none made.
        const char* textureReadme;
    };
    const Case cases[] = {
        {"renamed in the same pack", "same", {{0, 1, 0}, {0, 2, 0}}, true, nullptr},
        {"another GUID in another pack", "same", {{0, 1, 0}, {1, 3, 0}}, false, nullptr},
        {"thumbnails at different textures of equal content", "wall", {{0, 11, 10}, {1, 21, 20}}, false, "brick"},
        {"a GUID the pack does not hold is hashed as itself", "text", {{0, 30, 99}, {0, 31, 99}}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qor::ResourcesPack* packs[2] = {newPack(), newPack()};
        qor::Resource* resources[2];
        for (int i = 0; i < 2; ++i) {
            const Twin& twin = c.twins[i];
            if (c.textureReadme != nullptr) add(packs[twin.pack], twin.thumbnail, c.textureReadme);
            resources[i] = add(packs[twin.pack], twin.id, c.readme);
            if (twin.thumbnail != 0) addThumbnail(resources[i], "preview", twin.thumbnail);
        }
        if (c.renameSecond) {
            resources[1]->setName("other");
            resources[1]->setLabel("Other");
        }
        EXPECT_EQ(digestOf(packs[c.twins[0].pack], resources[0]), digestOf(packs[c.twins[1].pack], resources[1]));
    }
}

TEST_F(ResourcesDigest, ChangesWithEveryContentField)
{
    struct Change {
        const char* what;
        std::function<void(qor::Resource*)> apply;
    };
    // The one thumbnail replaced by another.
    auto thumbnailInstead = [](const char* name, unsigned int target, uint32_t subData) {
        return [=](qor::Resource* r) {
            r->getMutableThumbnailResourceIDs().clear();
            addThumbnail(r, name, target, subData);
        };
    };
    const std::vector<Change> changes = {
        {"readme", [](qor::Resource* r) { r->setReadme("other"); }},
        {"group name", [](qor::Resource* r) { r->setGroupName("other"); }},
        {"group label", [](qor::Resource* r) { r->setGroupLabel("other"); }},
        {"thumbnail name", thumbnailInstead("renamed", 1, 0)},
        {"thumbnail sub-data index", thumbnailInstead("preview", 1, 5)},
        {"unknown thumbnail GUID", thumbnailInstead("preview", 99, 0)},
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
}

TEST_F(ResourcesDigest, UpdatesOnlyContentDirtyResources)
{
    qor::ResourcesPack* pack = newPack();
    EXPECT_FALSE(pack->updateResourceContentDigest(numberedGUID(1))); // no categories map
    qor::Resource* texture = add(pack, 1, "pixels");
    qor::Resource* material = add(pack, 2, "shader");
    addThumbnail(material, "preview", 1);
    EXPECT_TRUE(pack->updateResourceContentDigest(numberedGUID(42))); // held nowhere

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
    ASSERT_TRUE(pack->updateResourceContentDigest(numberedGUID(2)));
    EXPECT_FALSE(material->isContentDirty());
    EXPECT_FALSE(twin->isContentDirty());
    EXPECT_FALSE(isZero(twin->getContentDigest()));
}

TEST_F(ResourcesDigest, FailureLeavesTheResourceDirtyWithItsOldDigestSilently)
{
    qor::ResourcesPack* pack = newPack();
    qor::Resource* broken = add<UnwritableResource>(pack, 1, "pixels");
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
    referenced.pushBack(numberedGUID(2), guid_t(), nullptr);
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
    EXPECT_TRUE(atCap->updateResourceContentDigest(numberedGUID(1)));
    EXPECT_FALSE(atCap->getCategory(0, "Textures")->getResource(0, numberedGUID(1))->isContentDirty());

    qor::ResourcesPack* beyond = chain(1001);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(beyond->updateResourceContentDigest(numberedGUID(1)));
    EXPECT_EQ(std::string(UPDATE_DIGEST) +
                  ": Resource references are nested deeper than 1000 levels. Unable to update content digest of "
                  "resource {000003e9-0000-4000-8000-000000000000}\n",
              objectTest::loggedLines(testing::internal::GetCapturedStdout()));
    EXPECT_TRUE(beyond->getCategory(0, "Textures")->getResource(0, numberedGUID(1))->isContentDirty());
    EXPECT_TRUE(beyond->getCategory(0, "Textures")->getResource(0, numberedGUID(1001))->isContentDirty());
    // The pack is usable afterwards: a short chain from the middle succeeds.
    EXPECT_TRUE(beyond->updateResourceContentDigest(numberedGUID(900)));
}
