/*
 * Covers a resource that wraps another resource in two forms, a live object and a block of packed
 * bytes. Setting the live object copies its name, labels, readme, digest and thumbnails into the
 * wrapper and records its GUID; packing turns the live object into bytes, and unpacking builds a
 * new live object from them. Writing the wrapper repacks a live object first unless the wrapper is
 * read-only. Reading and cloning carry the bytes only, so the result must be unpacked before its
 * live object can be used. The failure tests check both the log text and which state survives.
 */
#include "qor_deferredFile.h"
#include "qor_test_quoted.h"
#include "resource_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace resourceTest;
using fileContainerTest::toBytes;

namespace {

// Two different GUIDs are enough to tell apart the fields that receive them.
const guid_t GUID_A = guidOf("11111111-2222-4333-8444-555555555555");
const guid_t GUID_B = guidOf("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");

// A log line begins with the signature of the method that reports it, so changing one of these
// signatures means changing the string here as well.
const char* const UNPACK_SIGNATURE = "virtual bool_t qor::DynamicResource::unpackResourceFromPackedData()";
const char* const PACK_SIGNATURE = "virtual bool_t qor::DynamicResource::packResourceToPackedData()";
// A write that cannot pack reports under its own signature and not under that of
// packResourceToPackedData, so a failure can be traced to the path that met it.
const char* const WRITE_SIGNATURE =
    "bool_t qor::DynamicResource::writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&)";

// The lines of the dynamic level and the frame (or the declaration) of the thumbnails.
std::vector<std::string> dynamicCalls(const ResourceRecordingSerializer& serializer)
{
    // Leaves out the other lines of the object and resource levels. The thumbnails stay in,
    // although they belong to the resource level, because they show where the dynamic level's
    // variables fall relative to their base.
    return serializer.callsNaming({"resourceGUID", "readOnly", "packedData", "thumbnailResourceIDs"});
}

const char* const NO_THUMBNAILS = "multiple thumbnailResourceIDs count=0 type=254";
const char* const THUMBNAILS_DECLARED = "header variable thumbnailResourceIDs 253 254 NamedResourceID";

qor::Array<unsigned char> bytesOfSize(unsigned int count)
{
    qor::Array<unsigned char> bytes;
    // Neighbouring bytes differ, so a lost or shifted byte shows in a comparison. The cast keeps
    // the low 8 bits: index 16 gives 112, and from index 37 on the product passes 255 and wraps,
    // 259 becoming 3.
    for (unsigned int index = 0; index < count; ++index) bytes.pushBack(static_cast<unsigned char>(index * 7));
    return bytes;
}

// A resource with a full block, one owner (the caller).
qor::Resource* newTexture(const char* name)
{
    qor::Resource* texture = new qor::Resource();
    texture->setName(name);
    texture->setLabel("label");
    texture->setGroupName("group");
    texture->setGroupLabel("Group");
    texture->setReadme("readme");
    texture->setContentDigest(GUID_B);
    // Two names are needed for the merge test, where the target already holds "large" with another
    // ID and lacks "small".
    const qor::ThumbnailResourceIDs thumbnails =
        thumbnailMap({{"small", qor::ResourceID(GUID_A, 1)},
                      {"large", qor::ResourceID(GUID_B, 2)}});
    texture->setThumbnailResourceIDs(thumbnails);
    return texture;
}

// The alias gives these tests their own suite name while they use the shared fixture.
typedef ResourceRegistry DynamicResourceTest;

TEST_F(DynamicResourceTest, NewDynamicResourceIdentityAndDefaults)
{
    qor::DynamicResource* resource = new qor::DynamicResource();
    EXPECT_EQ(resource->getResourceGUID(), guid_t());
    EXPECT_FALSE(resource->isReadOnly());
    EXPECT_EQ(resource->getPackedData().getSize(), 0u);
    EXPECT_EQ(resource->getUnpackedResource(0), nullptr);
    // A new wrapper starts with dirty content, so a test that watches this flag has to clear it
    // first.
    EXPECT_TRUE(resource->isContentDirty());
    EXPECT_STREQ(resource->getClassName().m_data, "DynamicResource");
    EXPECT_EQ(resource->getClassVersion(), 100u);
    EXPECT_EQ(resource->getClassGUID(), QOR_DYNAMIC_RESOURCE_CLASS_GUID);
    qor::IObject* self = resource;
    for (const guid_t& guid : {QOR_DYNAMIC_RESOURCE_CLASS_GUID, QOR_RESOURCE_CLASS_GUID, QOR_OBJECT_CLASS_GUID}) {
        EXPECT_TRUE(resource->findClassGUID(guid));
        EXPECT_EQ(resource->findInterfaceObjectByClassGUID(guid), self);
    }
    EXPECT_FALSE(resource->findClassGUID(QOR_RESOURCES_CATEGORY_CLASS_GUID));
    EXPECT_EQ(resource->getDynamicResourceReserved()->m_object, resource);
    // There is one companion for each class level, and both point back to the same object; the
    // cast only gives the pointer the type that the resource level stores.
    EXPECT_EQ(resource->getResourceReserved()->m_object, static_cast<qor::Resource*>(resource));
    resource->release();
}

TEST_F(DynamicResourceTest, SetUnpackedResourceCopiesTheBlockAndCountsOneReference)
{
    qor::Resource* texture = newTexture("WallpaperDesktopTexture");
    qor::DynamicResource dynamic;
    // The name "large" is held here with sub-ID 9 and in the texture with 2, a conflict that the
    // merge must settle.
    const qor::ThumbnailResourceIDs own = thumbnailMap({{"large", qor::ResourceID(GUID_A, 9)}});
    dynamic.setThumbnailResourceIDs(own);
    // Cleared by hand, so that the check further down can tell whether taking over the texture's
    // block marks the content dirty.
    dynamic.setDirtyContent(0);

    dynamic.setUnpackedResource(texture);
    // The count of 1 stands for two owners, the test and the wrapper.
    EXPECT_EQ(texture->getRefCount(), 1u);
    EXPECT_EQ(dynamic.getUnpackedResource(0), static_cast<qor::IResource*>(texture));
    EXPECT_STREQ(dynamic.getName().m_data, "WallpaperDesktopTexture");
    EXPECT_STREQ(dynamic.getLabel().m_data, "label");
    EXPECT_STREQ(dynamic.getGroupName().m_data, "group");
    EXPECT_STREQ(dynamic.getGroupLabel().m_data, "Group");
    EXPECT_STREQ(dynamic.getReadme().m_data, "readme");
    EXPECT_EQ(dynamic.getContentDigest(), GUID_B);
    // The recorded GUID is that of the wrapped resource. The wrapper's own GUID is a separate
    // value.
    EXPECT_EQ(dynamic.getResourceGUID(), texture->getGUID());
    EXPECT_FALSE(dynamic.isContentDirty());
    // The name already held keeps its ID; the other is added after it.
    const qor::ThumbnailResourceIDs& thumbnails = dynamic.getThumbnailResourceIDs();
    // Merging adds "small" and leaves the existing "large" alone, which gives two entries, with 9
    // and not 2 as the sub-ID of the first.
    ASSERT_EQ(thumbnails.getSize(), 2u);
    EXPECT_STREQ(thumbnails.beginConst()->m_first.m_data, "large");
    EXPECT_EQ(thumbnails.beginConst()->m_second.m_subDataID, 9u);

    // Getters: true adds a reference for the caller, false borrows.
    qor::IResource* held = dynamic.getUnpackedResource(1);
    EXPECT_EQ(texture->getRefCount(), 2u);
    held->release();
    dynamic.getUnpackedResource(0);
    EXPECT_EQ(texture->getRefCount(), 1u);

    // Setting the same resource again keeps it alive and takes its block again.
    texture->setName("renamed");
    // The block is a copy, so the new name on the texture reaches the wrapper only when the
    // texture is set again. Setting the held object must not release it on the way, hence the
    // unchanged count and the clear delete-pending mark.
    dynamic.setUnpackedResource(texture);
    EXPECT_EQ(texture->getRefCount(), 1u);
    EXPECT_FALSE(texture->isDeletePending());
    EXPECT_STREQ(dynamic.getName().m_data, "renamed");

    // Replacing it drops our reference after marking it delete-pending.
    dynamic.setUnpackedResource(nullptr);
    // The count falls from 1 to 0, which leaves the test as the only owner. The object still
    // exists, so its delete-pending mark can be read until the release at the end.
    EXPECT_EQ(texture->getRefCount(), 0u);
    EXPECT_TRUE(texture->isDeletePending());
    EXPECT_EQ(dynamic.getUnpackedResource(0), nullptr);
    EXPECT_STREQ(dynamic.getName().m_data, "renamed") << "a null resource changes nothing else";
    texture->release();
}

TEST_F(DynamicResourceTest, ClearAndDestructionReleaseTheUnpackedResourceOnce)
{
    qor::Resource* texture = newTexture("t");
    texture->addRef();  // the test's own reference
    qor::DynamicResource* dynamic = new qor::DynamicResource();
    dynamic->setUnpackedResource(texture);
    dynamic->setReadOnly(1);
    dynamic->setPackedData(bytesOfSize(4));
    // A new texture counts 0, the extra reference makes it 1 and the wrapper makes it 2. Each of
    // clear and destruction must then take off exactly one.
    EXPECT_EQ(texture->getRefCount(), 2u);
    dynamic->clear();
    EXPECT_EQ(texture->getRefCount(), 1u);
    // The mark is set although the test still owns the texture: it records that this holder has
    // let go, not that the object is gone.
    EXPECT_TRUE(texture->isDeletePending());
    EXPECT_EQ(dynamic->getUnpackedResource(0), nullptr);
    EXPECT_EQ(dynamic->getResourceGUID(), guid_t());
    EXPECT_FALSE(dynamic->isReadOnly());
    EXPECT_EQ(dynamic->getPackedData().getSize(), 0u);
    EXPECT_STREQ(dynamic->getName().m_data, "");

    // A texture marked delete-pending can be held again, which lets the same object serve for the
    // destructor check.
    dynamic->setUnpackedResource(texture);
    EXPECT_EQ(texture->getRefCount(), 2u);
    dynamic->release();
    EXPECT_EQ(texture->getRefCount(), 1u);
    // The first release gives back the extra reference, the second the original ownership, and
    // only the second destroys the texture.
    texture->release();
    texture->release();
}

TEST_F(DynamicResourceTest, UnpackFailuresChangeNothing)
{
    qor::DynamicResource dynamic;
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(dynamic.unpackResourceFromPackedData()); }),
              std::string(UNPACK_SIGNATURE) + ": Unable to deserialize resource from empty packed data\n");
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(dynamic.packResourceToPackedData()); }),
              std::string(PACK_SIGNATURE) + ": Unable to serialize null resource to packed data\n");

    qor::Resource* texture = newTexture("kept");
    dynamic.setUnpackedResource(texture);
    // From here on the wrapper is the only owner. If a failed unpack dropped the live resource,
    // the checks at the end would touch a deleted object.
    texture->release();
    const guid_t resourceGUID = dynamic.getResourceGUID();

    // A document whose object is not a resource: the object is released (the sanitizer sees leaks).
    qor::Object plain;
    qor::Array<unsigned char> foreign;
    // A plain object saves and loads without trouble, so the failure comes from the type check
    // after loading. That is why the log below holds exactly one line.
    ASSERT_TRUE(qor_saveToData(&plain, foreign, "qbf", 0, ""));
    dynamic.setPackedData(foreign);
    std::string log = logOf([&] { EXPECT_FALSE(dynamic.unpackResourceFromPackedData()); });
    EXPECT_EQ(log, std::string(UNPACK_SIGNATURE) + ": Unable to deserialize resource from packed data with qbf format\n");

    // Bytes that are no document: the loader's own reasons come first, then ours.
    dynamic.setPackedData(bytesOfSize(10));
    log = logOf([&] { EXPECT_FALSE(dynamic.unpackResourceFromPackedData()); });
    // The line is searched for and not compared with the whole log, because the loader writes its
    // own lines before it.
    EXPECT_NE(log.find(std::string(UNPACK_SIGNATURE) + ": Unable to deserialize resource from packed data with qbf "
                                                         "format\n"),
              std::string::npos)
        << log;

    // After both failures the live resource, the block and the recorded GUID are those from
    // before, and the packed data still holds the bytes that were refused.
    EXPECT_EQ(dynamic.getUnpackedResource(0), static_cast<qor::IResource*>(texture));
    EXPECT_STREQ(dynamic.getName().m_data, "kept");
    EXPECT_EQ(dynamic.getResourceGUID(), resourceGUID);
    EXPECT_EQ(toBytes(dynamic.getPackedData()), toBytes(bytesOfSize(10)));
}

TEST_F(DynamicResourceTest, PackCloneUnpackGivesTheSameResource)
{
    // Nested: the packed resource is itself a dynamic resource holding bytes.
    qor::DynamicResource* inner = new qor::DynamicResource();
    // The inner wrapper has bytes and a read-only flag of its own, so the test can show that the
    // state of the dynamic level survives packing, too.
    inner->setName("inner");
    inner->setPackedData(bytesOfSize(5));
    inner->setReadOnly(1);
    const guid_t innerGUID = inner->getGUID();

    qor::DynamicResource dynamic;
    dynamic.setUnpackedResource(inner);
    inner->release();
    // Packing hands the block to the live object first.
    dynamic.setLabel("from the dynamic resource");
    // Set on the outer wrapper after it took the inner block, so the inner object has no
    // thumbnails until packing hands them over with the label.
    const qor::ThumbnailResourceIDs thumbnails = thumbnailMap({{"extra", qor::ResourceID(GUID_A, 3)}});
    dynamic.setThumbnailResourceIDs(thumbnails);
    ASSERT_TRUE(dynamic.packResourceToPackedData());
    EXPECT_STREQ(inner->getLabel().m_data, "from the dynamic resource");
    EXPECT_EQ(inner->getThumbnailResourceIDs().getSize(), 1u);
    EXPECT_GT(dynamic.getPackedData().getSize(), 0u);

    qor::IObject* copied = dynamic.clone();
    qor::DynamicResource* clone = dynamic_cast<qor::DynamicResource*>(copied);
    ASSERT_NE(clone, nullptr);
    // A clone takes the bytes and the recorded GUID but not the live object, so two wrappers do
    // not end up sharing one; the clone must unpack to get its own.
    EXPECT_EQ(clone->getUnpackedResource(0), nullptr);
    EXPECT_EQ(toBytes(clone->getPackedData()), toBytes(dynamic.getPackedData()));
    EXPECT_EQ(clone->getResourceGUID(), innerGUID);
    // The outer flag was never set. The read-only flag of the inner object travels inside the
    // bytes and appears again after unpacking.
    EXPECT_FALSE(clone->isReadOnly());

    ASSERT_TRUE(clone->unpackResourceFromPackedData());
    qor::IResource* unpacked = clone->getUnpackedResource(0);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_STREQ(unpacked->getClassName().m_data, "DynamicResource");
    EXPECT_EQ(unpacked->getGUID(), innerGUID);
    EXPECT_STREQ(unpacked->getName().m_data, "inner");
    EXPECT_STREQ(unpacked->getLabel().m_data, "from the dynamic resource");
    qor::DynamicResource* unpackedDynamic = dynamic_cast<qor::DynamicResource*>(unpacked);
    ASSERT_NE(unpackedDynamic, nullptr);
    EXPECT_EQ(toBytes(unpackedDynamic->getPackedData()), toBytes(bytesOfSize(5)));
    EXPECT_TRUE(unpackedDynamic->isReadOnly());
    EXPECT_EQ(unpacked->getRefCount(), 0u) << "the load's reference is the dynamic resource's";
    EXPECT_EQ(clone->getResourceGUID(), innerGUID);

    // A second unpack replaces the first object.
    unpacked->addRef();
    // The extra reference keeps the first object readable once it has been replaced. Its count
    // goes from 1 to 0 as the wrapper lets go, and the release below then destroys it.
    ASSERT_TRUE(clone->unpackResourceFromPackedData());
    EXPECT_TRUE(unpacked->isDeletePending());
    EXPECT_EQ(unpacked->getRefCount(), 0u);
    unpacked->release();
    copied->release();
}

TEST_F(DynamicResourceTest, FailedPackLeavesThePackedDataEmpty)
{
    UnwritableResource* broken = new UnwritableResource();
    broken->setName("broken");
    qor::DynamicResource dynamic;
    dynamic.setUnpackedResource(broken);
    broken->release();
    // Old bytes are put in first. Finding the packed data empty afterwards shows that a failed
    // pack does not leave them behind to pass for the current resource.
    dynamic.setPackedData(bytesOfSize(3));
    std::string log = logOf([&] { EXPECT_FALSE(dynamic.packResourceToPackedData()); });
    EXPECT_NE(log.find(std::string(PACK_SIGNATURE) + ": Unable to serialize resource to packed data with qbf format\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(dynamic.getPackedData().getSize(), 0u);

    // The failed pack emptied the data, so it is filled again before the same check is made for
    // the write path.
    dynamic.setPackedData(bytesOfSize(3));
    ResourceRecordingSerializer serializer(1);
    bool_t found = 0;
    log = logOf([&] { EXPECT_FALSE(dynamic.writeSerialized(&serializer, 0, found)); });
    EXPECT_NE(log.find(std::string(WRITE_SIGNATURE) + ": Unable to serialize resource to packed data with qbf format\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(dynamic.getPackedData().getSize(), 0u);

    // Read-only: the bytes are written as they are.
    dynamic.setPackedData(bytesOfSize(3));
    dynamic.setReadOnly(1);
    ResourceRecordingSerializer frozen(1);
    EXPECT_TRUE(dynamic.writeSerialized(&frozen, 0, found));
    // The read-only write succeeds with the same broken resource because it does not repack. Three
    // bytes give perLine 1, the whole part of the square root of 3.
    EXPECT_EQ(dynamicCalls(frozen).back(), "uint8[] packedData count=3 perLine=1");
}

TEST_F(DynamicResourceTest, WritingRepacksTheLiveResourceUnlessReadOnly)
{
    for (bool_t readOnly : {0, 1}) {
        SCOPED_TRACE(readOnly);
        qor::Resource* texture = newTexture("t");
        qor::DynamicResource dynamic;
        dynamic.setUnpackedResource(texture);
        texture->release();
        ASSERT_TRUE(dynamic.packResourceToPackedData());
        // The bytes were packed with "readme", and only the live object changes now, so the text
        // read back tells which of the two forms was written.
        texture->setReadme("changed since");
        dynamic.setReadOnly(readOnly);

        qor::DynamicResource* read = roundTrip<qor::DynamicResource>(&dynamic, "qbf");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getUnpackedResource(0), nullptr) << "reading never unpacks";
        // Compared with the source after the write: a repack replaces the source's own packed
        // data, so writing can change the object being written.
        EXPECT_EQ(toBytes(read->getPackedData()), toBytes(dynamic.getPackedData()));
        ASSERT_TRUE(read->unpackResourceFromPackedData());
        // Read-only gives the old "readme" from the frozen bytes. Otherwise the write packed the
        // live object again and "changed since" arrives.
        EXPECT_STREQ(read->getUnpackedResource(0)->getReadme().m_data, readOnly ? "readme" : "changed since");
        // The write does not hand the block to the live object.
        EXPECT_STREQ(dynamic.getReadme().m_data, "readme");
        read->release();
    }
}

TEST_F(DynamicResourceTest, SerializedShapePerFormat)
{
    struct Case {
        unsigned int byteCount;
        bool_t zeroGUID;
        const char* guidLine;
        const char* bytesLine;
    };
    // Values per line are the whole part of the square root of the count: 10 gives 3, since 4 * 4
    // is already more, 16 gives 4 and 0 gives 0. A zero GUID is written as an empty string, not as
    // a row of zeros.
    const Case cases[] = {
        {10, 0, "string resourceGUID=11111111-2222-4333-8444-555555555555 @", "uint8[] packedData count=10 perLine=3"},
        {16, 0, "string resourceGUID=11111111-2222-4333-8444-555555555555 @", "uint8[] packedData count=16 perLine=4"},
        {0, 1, "string resourceGUID= @", "uint8[] packedData count=0 perLine=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byteCount);
        qor::DynamicResource dynamic;
        if (!c.zeroGUID) dynamic.setResourceGUID(GUID_A);
        dynamic.setReadOnly(1);
        dynamic.setPackedData(bytesOfSize(c.byteCount));
        for (bool_t binary : {1, 0}) {
            ResourceRecordingSerializer serializer(binary);
            bool_t found = 0;
            // The binary write and both text passes happen inside this one call, so the recorded
            // list shows the order across the passes.
            ASSERT_TRUE(dynamic.writeSerialized(&serializer, 0, found));
            // Binary: one pass after the thumbnails; text: the attributes in the property pass,
            // before the thumbnails of the element pass.
            const std::vector<std::string> expected =
                binary ? std::vector<std::string>{NO_THUMBNAILS, c.guidLine, "boolean readOnly=1 @", c.bytesLine}
                       : std::vector<std::string>{c.guidLine, "boolean readOnly=1 @", NO_THUMBNAILS, c.bytesLine};
            EXPECT_EQ(dynamicCalls(serializer), expected);
        }
    }
    qor::DynamicResource dynamic;
    ResourceRecordingSerializer header(1);
    bool_t found = 0;
    ASSERT_TRUE(dynamic.writeSerialized(&header, 1, found));
    const std::vector<std::string> declarations = {THUMBNAILS_DECLARED, "header string resourceGUID",
                                                   "header boolean readOnly", "header uint8[] packedData"};
    // The header must declare the variables in the order in which the binary write sends their
    // values, with the thumbnails of the resource level before the three of the dynamic level.
    EXPECT_EQ(dynamicCalls(header), declarations);
}

TEST_F(DynamicResourceTest, RoundTripsThroughEveryFormat)
{
    qor::DynamicResource source;
    source.setName("packed");
    source.setReadme("text");
    const qor::ThumbnailResourceIDs thumbnails = thumbnailMap({{"small", qor::ResourceID(GUID_B, 4)}});
    source.setThumbnailResourceIDs(thumbnails);
    source.setResourceGUID(GUID_A);
    source.setReadOnly(1);
    // With 17 bytes and 4 values per line one byte is left over, so the text formats are tested
    // with a last line that is not full.
    source.setPackedData(bytesOfSize(17));
    const guid_t guid = source.getGUID();
    // An object with nothing set covers the other end: the empty string written for its GUID must
    // read back as a zero GUID, and the empty packed data as size 0.
    qor::DynamicResource zero;
    for (const char* format : {"qbf", "raw", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::DynamicResource* read = roundTrip<qor::DynamicResource>(&source, format);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getGUID(), guid);
        EXPECT_STREQ(read->getName().m_data, "packed");
        EXPECT_STREQ(read->getReadme().m_data, "text");
        ASSERT_EQ(read->getThumbnailResourceIDs().getSize(), 1u);
        EXPECT_EQ(read->getThumbnailResourceIDs().beginConst()->m_second.m_guid, GUID_B);
        EXPECT_EQ(read->getResourceGUID(), GUID_A);
        EXPECT_TRUE(read->isReadOnly());
        EXPECT_EQ(toBytes(read->getPackedData()), toBytes(bytesOfSize(17)));
        read->release();

        read = roundTrip<qor::DynamicResource>(&zero, format);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getResourceGUID(), guid_t());
        EXPECT_FALSE(read->isReadOnly());
        EXPECT_EQ(read->getPackedData().getSize(), 0u);
        read->release();
    }
}

TEST_F(DynamicResourceTest, CopiesKeepTheirSourceOrTheirOwnState)
{
    qor::Resource* texture = newTexture("t");
    qor::DynamicResource source;
    source.setUnpackedResource(texture);
    texture->release();
    source.setReadOnly(1);
    source.setPackedData(bytesOfSize(6));

    // A copy onto itself changes nothing.
    source.copyUnsafe(&source);
    // The companion's copy bypasses copyUnsafe, so it needs its own check that source and target
    // may be the same object. A copy that cleared the target first would lose the six bytes and
    // the live resource.
    source.getDynamicResourceReserved()->copy_Backwards(&source);
    EXPECT_EQ(source.getUnpackedResource(0), static_cast<qor::IResource*>(texture));
    EXPECT_EQ(source.getPackedData().getSize(), 6u);
    EXPECT_STREQ(source.getName().m_data, "t");

    // A plain resource gives the resource level only.
    qor::DynamicResource target;
    // The copy takes the recorded GUID, the flag and the bytes but not the live resource, as a
    // clone does.
    target.copyUnsafe(&source);
    EXPECT_EQ(target.getResourceGUID(), texture->getGUID());
    EXPECT_TRUE(target.isReadOnly());
    EXPECT_EQ(target.getUnpackedResource(0), nullptr);
    qor::Resource plain;
    plain.setName("plain");
    // The plain resource has no dynamic level to copy, and the fields of that level do not keep
    // their old values: GUID, flag and bytes go back to their defaults.
    target.copyUnsafe(&plain);
    EXPECT_STREQ(target.getName().m_data, "plain");
    EXPECT_EQ(target.getResourceGUID(), guid_t());
    EXPECT_FALSE(target.isReadOnly());
    EXPECT_EQ(target.getPackedData().getSize(), 0u);

    // The dynamic companion refuses a source without a dynamic level.
    qor::DeferredFileObject foreign;
    EXPECT_EQ(logOf([&] { target.copyUnsafe(&foreign); }),
              "virtual void qor::DynamicResource::copyUnsafe(const qor::IObject*): The object to copy from is not a "
              "Resource object, nothing is copied\n");
    // The companion can copy the dynamic level on its own, and the flag and the six bytes of the
    // source arrive in the target.
    target.getDynamicResourceReserved()->copy_Backwards(&source);
    EXPECT_TRUE(target.isReadOnly());
    EXPECT_EQ(target.getPackedData().getSize(), 6u);
}

TEST_F(DynamicResourceTest, WalksAddNothingToTheResourceLevel)
{
    qor::DynamicResource dynamic;
    dynamic.setResourceGUID(GUID_A);
    const qor::ThumbnailResourceIDs thumbnails = thumbnailMap({{"small", qor::ResourceID(GUID_B, 4)}});
    dynamic.setThumbnailResourceIDs(thumbnails);
    qor::HashMultiSet<qor::String, guid_t> references;
    dynamic.collectResourceGUIDReferences(1, references);
    // The one reference found is that of the thumbnail. The recorded GUID of the packed resource
    // is not reported, so a caller that gathers dependencies does not learn of it here.
    EXPECT_EQ(references.getSize(), 1u);
    const guid_t own = dynamic.getGUID();
    qor::List<guid_t> guids;
    dynamic.collectGUIDsWhereAvailable(1, guids);
    ASSERT_EQ(guids.getSize(), 1u);
    EXPECT_EQ(guids.frontConst(), own);
    qor::HashMap<guid_t, guid_t> map;
    // The map swaps the two GUIDs, so both fields have an entry that could apply. The thumbnail
    // goes from GUID_B to GUID_A and stays there, which also shows that a replaced value is not
    // looked up a second time.
    map.pushBack(GUID_A, GUID_B, nullptr);
    map.pushBack(GUID_B, GUID_A, nullptr);
    dynamic.replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(dynamic.getResourceGUID(), GUID_A) << "the packed resource's GUID is not rewritten";
    EXPECT_EQ(dynamic.getThumbnailResourceIDs().beginConst()->m_second.m_guid, GUID_A);
}

TEST_F(DynamicResourceTest, NullCopySourceEndsTheProcessWithFailure)
{
    qor::DynamicResource dynamic;
    // Logging is redirected inside the statement because it runs in a child process whose stderr
    // is matched. regexQuoted lets the signature be written plainly, without escaping its
    // parentheses and stars.
    EXPECT_EXIT({ logToStandardError(); dynamic.copy_Backwards(nullptr); }, exitedWithFailure,
                qorTest::regexQuoted("void qor::DynamicResource::copy_Backwards(const qor::DynamicResource*): "
                               "assert(p_src != NULL)"));
    // A companion needs the object it belongs to from the start, so a null owner ends the process
    // in the constructor and not at the first use.
    EXPECT_EXIT({ logToStandardError(); qor::DynamicResourceReserved companion(nullptr); }, exitedWithFailure,
                "assert\\(m_object != NULL\\)");
}

} // namespace
