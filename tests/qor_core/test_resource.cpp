/*
 * Checks how a resource object starts out, is created, copied, cloned, serialized and walked for
 * GUIDs, using GoogleTest on a shared fixture. The tests fill a resource with a known block of
 * strings and thumbnails, run one operation, then compare the whole block field by field against
 * the source or a literal list. Serialization is checked both as a recorded sequence of serializer
 * calls and as real documents, which are saved, sometimes edited as text, and loaded again.
 * Content digest, dirty flag and GUID are not part of the block, so tests that care about them
 * check them separately.
 */
#include "qor_deferredFile.h"
#include "resource_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resourceTests {

using namespace resourceTest;

namespace {

// Distinct and non-zero, so that a swapped reference, or one left at the default guid_t(), shows
// up in a comparison.
const guid_t GUID_A = guidOf("11111111-2222-4333-8444-555555555555");
const guid_t GUID_B = guidOf("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
const guid_t GUID_C = guidOf("01020304-0506-4708-890a-0b0c0d0e0f10");

// Name, then GUID and sub-data ID. A vector keeps the map's iteration order, so comparing two
// lists also catches reordered, missing and extra entries.
typedef std::vector<std::pair<std::string, std::pair<guid_t, uint32_t> > > ThumbnailList;

// Copies the entries out, names included, so a list taken before an operation can still be
// compared after the resource has changed.
ThumbnailList thumbnailsOf(const qor::IResource* resource)
{
    ThumbnailList list;
    const qor::ThumbnailResourceIDs& map = resource->getThumbnailResourceIDs();
    for (auto it = map.beginConst(); it != map.endConst(); ++it)
        list.push_back({it->m_first.m_data, {it->m_second.m_guid, it->m_second.m_subDataID}});
    return list;
}

// The readme carries a newline, angle brackets, an ampersand and quotes because the XML and JSON
// round trips must bring them back intact. Digest and dirty flag are left alone, which the flag
// test relies on. Since setting thumbnails only adds missing names, use this on a resource without
// them if the exact list matters.
void fillBlock(qor::IResource* resource)
{
    resource->setName("WallpaperDesktopMaterial");
    resource->setLabel("Wallpaper");
    resource->setGroupName("desktop");
    resource->setGroupLabel("Desktop");
    resource->setReadme("line one\nline <two> & \"three\"");
    // Three cases in one map: a plain reference, one with the "no sub-data" ID, and a null GUID
    // that still has a sub-data ID. The last must survive copying and saving as an entry of its
    // own.
    const qor::ThumbnailResourceIDs thumbnails =
        thumbnailMap({{"small", qor::ResourceID(GUID_A, 0)},
                      {"large", qor::ResourceID(GUID_B, qor::RESOURCE_SUB_DATA_ID_NONE)},
                      {"empty", qor::ResourceID(guid_t(), 7)}});
    resource->setThumbnailResourceIDs(thumbnails);
}

// Uses non-fatal checks, so one run reports every field that differs instead of stopping at the
// first.
void expectSameBlock(const qor::IResource* expected, const qor::IResource* actual)
{
    EXPECT_STREQ(actual->getName().m_data, expected->getName().m_data);
    EXPECT_STREQ(actual->getLabel().m_data, expected->getLabel().m_data);
    EXPECT_STREQ(actual->getGroupName().m_data, expected->getGroupName().m_data);
    EXPECT_STREQ(actual->getGroupLabel().m_data, expected->getGroupLabel().m_data);
    EXPECT_STREQ(actual->getReadme().m_data, expected->getReadme().m_data);
    EXPECT_EQ(thumbnailsOf(actual), thumbnailsOf(expected));
}

// Stands in for a wrapper: its resource lookup answers another object (or none).
class ForwardingResource : public qor::Resource {
public:
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        // Only the lookup for the resource class is diverted. Other class GUIDs still get the base
        // class's answer.
        if (classGUID == QOR_RESOURCE_CLASS_GUID) return m_target;
        return qor::Resource::findInterfaceObjectByClassGUID(classGUID);
    }
    // Not owned: the tests point it at objects on their own stack. Null means the wrapper stands
    // for no resource, although it is itself a Resource in C++ terms.
    qor::IObject* m_target = nullptr;
};

// A failed save is recorded but does not stop the helper, because GoogleTest's ASSERT macros
// cannot be used in a function that returns a value. The string is built from pointer and size, so
// the data needs no terminating zero.
std::string documentText(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The result can be null if loading fails, so callers assert on it first, and they must release it
// when done.
qor::IObject* loadText(const std::string& text, const char* format)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(text.data(), text.size());
    return qor_loadFromData(data, format, "");
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". The searched text must not be empty,
// because an empty string is found at every position and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Lets the shared fixture run these tests under a suite name of their own.
typedef ResourceRegistry ResourceTest;

TEST_F(ResourceTest, NewResourceIdentityAndDefaults)
{
    qor::Resource* resource = new qor::Resource();
    for (const qor::String* text : {&resource->getName(), &resource->getLabel(), &resource->getGroupName(),
                                    &resource->getGroupLabel(), &resource->getReadme()})
        EXPECT_STREQ(text->m_data, "");
    EXPECT_EQ(resource->getContentDigest(), guid_t());
    EXPECT_EQ(resource->getThumbnailResourceIDs().getSize(), 0u);
    EXPECT_TRUE(resource->isContentDirty());
    EXPECT_STREQ(resource->getClassName().m_data, "Resource");
    EXPECT_EQ(resource->getClassVersion(), 100u);
    EXPECT_EQ(resource->getClassGUID(), QOR_RESOURCE_CLASS_GUID);
    EXPECT_TRUE(resource->findClassGUID(QOR_RESOURCE_CLASS_GUID));
    EXPECT_TRUE(resource->findClassGUID(QOR_OBJECT_CLASS_GUID));
    // A plain resource answers for its own class and its base, but must not pass for the dynamic
    // kind. The interface lookup below returns null in the same case.
    EXPECT_FALSE(resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID));
    EXPECT_EQ(resource->findInterfaceObjectByClassGUID(QOR_RESOURCE_CLASS_GUID), static_cast<qor::IObject*>(resource));
    EXPECT_EQ(resource->findInterfaceObjectByClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID), nullptr);
    EXPECT_EQ(resource->getResourceReserved()->m_object, resource);
    resource->release();
}

TEST_F(ResourceTest, CreatedByNameAndThroughTheCoreTable)
{
    qor::IResource* byTable = qor_createObject<qor::IResource>();
    ASSERT_NE(byTable, nullptr);
    EXPECT_NE(dynamic_cast<qor::Resource*>(byTable), nullptr);
    // The cast above shows that the table gives a usable implementation. This one shows that
    // asking for the plain interface does not yield the dynamic implementation.
    EXPECT_EQ(dynamic_cast<qor::DynamicResource*>(byTable), nullptr);
    byTable->release();
    qor::IDynamicResource* dynamicByTable = qor_createObject<qor::IDynamicResource>();
    ASSERT_NE(dynamicByTable, nullptr);
    EXPECT_NE(dynamic_cast<qor::DynamicResource*>(dynamicByTable), nullptr);
    dynamicByTable->release();
    for (const char* name : {"Resource", "DynamicResource"}) {
        qor::IObject* object = qor_createObjectFromName(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassName().m_data, name);
        object->release();
    }
}

// The order matters because a new resource is already dirty. The first checks can only show that
// setters do not clear the flag; after it is reset by hand, the rename shows that they do not
// raise it either. Of the calls here, clear() is the one that raises it again.
TEST_F(ResourceTest, DirtyFlagAndDigestFollowOnlyTheirSetters)
{
    qor::Resource resource;
    fillBlock(&resource);
    EXPECT_TRUE(resource.isContentDirty()) << "setters leave the flag";
    resource.setContentDigest(GUID_C);
    EXPECT_TRUE(resource.isContentDirty());
    resource.setDirtyContent(0);
    resource.setName("renamed");
    EXPECT_FALSE(resource.isContentDirty());
    resource.clear();
    EXPECT_TRUE(resource.isContentDirty());
    EXPECT_EQ(resource.getContentDigest(), GUID_C) << "clear keeps the digest";
    EXPECT_STREQ(resource.getName().m_data, "");
    EXPECT_STREQ(resource.getReadme().m_data, "");
    EXPECT_EQ(resource.getThumbnailResourceIDs().getSize(), 0u);
    // The accessor hands out a reference, so assigning through it changes the stored digest
    // directly.
    resource.getMutableContentDigest() = GUID_A;
    EXPECT_EQ(resource.getContentDigest(), GUID_A);
}

// Setting thumbnails merges. "small" keeps GUID_A with 1 although GUID_C with 3 is offered,
// "large" is appended behind it, and an empty map removes nothing. To replace an entry, the
// resource has to be cleared first.
TEST_F(ResourceTest, SetThumbnailsOnlyAddsMissingNames)
{
    qor::Resource resource;
    const qor::ThumbnailResourceIDs first = thumbnailMap({{"small", qor::ResourceID(GUID_A, 1)}});
    resource.setThumbnailResourceIDs(first);
    const qor::ThumbnailResourceIDs second =
        thumbnailMap({{"large", qor::ResourceID(GUID_B, 2)},
                      {"small", qor::ResourceID(GUID_C, 3)}});
    resource.setThumbnailResourceIDs(second);
    resource.setThumbnailResourceIDs(qor::ThumbnailResourceIDs());
    const ThumbnailList expected = {{"small", {GUID_A, 1}}, {"large", {GUID_B, 2}}};
    EXPECT_EQ(thumbnailsOf(&resource), expected);
    // Its own map given back changes nothing either.
    resource.setThumbnailResourceIDs(resource.getThumbnailResourceIDs());
    EXPECT_EQ(thumbnailsOf(&resource), expected);
}

TEST_F(ResourceTest, CloneCopiesTheBlockNotTheDigestNorTheFlag)
{
    qor::Resource source;
    fillBlock(&source);
    source.setContentDigest(GUID_C);
    source.setDirtyContent(0);
    // Asking for the GUID also creates it if there is none yet, so this must come before clone()
    // for the copy to have one to take over.
    const guid_t guid = source.getGUID();
    qor::IObject* copied = source.clone();
    qor::Resource* clone = dynamic_cast<qor::Resource*>(copied);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->getClassName().m_data, "Resource");
    expectSameBlock(&source, clone);
    EXPECT_EQ(clone->getContentDigest(), guid_t());
    EXPECT_TRUE(clone->isContentDirty());
    EXPECT_EQ(clone->getGUID(), guid) << "a fresh copy takes its source's GUID";
    // The clone starts with no references counted, and the single release() below is all it needs.
    EXPECT_EQ(clone->getRefCount(), 0u);
    clone->release();

    // A target that has a GUID keeps it.
    qor::Resource target;
    // Requested before the copy so that the target already has a GUID; without one it would take
    // the source's, as the clone above did.
    const guid_t own = target.getGUID();
    target.copyUnsafe(&source);
    EXPECT_EQ(target.getGUID(), own);
    expectSameBlock(&source, &target);
}

TEST_F(ResourceTest, CopySourcesAreResolvedAndClassChecked)
{
    qor::Resource target;
    fillBlock(&target);
    target.setContentDigest(GUID_C);
    // Snapshot for the checks below that self-copies and refused sources leave the thumbnails
    // untouched.
    const ThumbnailList before = thumbnailsOf(&target);

    // Onto itself, directly and through an object standing for it: nothing is lost.
    ForwardingResource self;
    self.m_target = &target;
    for (const qor::IObject* source : {static_cast<const qor::IObject*>(&target), static_cast<const qor::IObject*>(&self)}) {
        // copyUnsafe empties the target before copying, so it has to notice that the resolved
        // source is the target itself, or the block would be lost. The digest check also shows
        // that neither copy path touches it.
        target.copyUnsafe(source);
        target.getResourceReserved()->copy_Backwards(dynamic_cast<const qor::IResource*>(source));
        EXPECT_STREQ(target.getName().m_data, "WallpaperDesktopMaterial");
        EXPECT_EQ(thumbnailsOf(&target), before);
        EXPECT_EQ(target.getContentDigest(), GUID_C);
    }

    // A foreign object and an object standing for nothing are refused with a WARNING.
    qor::DeferredFileObject foreign;
    ForwardingResource standsForNothing;
    // The wrapper has a name of its own to show that the lookup decides what is copied, not the
    // C++ type: this name must not reach the target.
    standsForNothing.setName("ignored");
    const std::string refused = "The object to copy from is not a Resource object, nothing is copied";
    // The logged text starts with the signature of the function that refused, so the expected
    // strings differ between copyUnsafe and the companion's copy_Backwards.
    EXPECT_EQ(logOf([&] { target.copyUnsafe(&foreign); }),
              "virtual void qor::Resource::copyUnsafe(const qor::IObject*): " + refused + "\n");
    EXPECT_EQ(logOf([&] { target.copyUnsafe(&standsForNothing); }),
              "virtual void qor::Resource::copyUnsafe(const qor::IObject*): " + refused + "\n");
    EXPECT_EQ(logOf([&] { target.getResourceReserved()->copy_Backwards(&standsForNothing); }),
              "virtual void qor::ResourceReserved::copy_Backwards(const qor::IResource*): " + refused + "\n");
    EXPECT_STREQ(target.getName().m_data, "WallpaperDesktopMaterial");
    EXPECT_EQ(thumbnailsOf(&target), before);

    // Through an object standing for another resource, that resource is copied.
    qor::Resource other;
    other.setName("other");
    ForwardingResource standsForOther;
    standsForOther.m_target = &other;
    target.copyUnsafe(&standsForOther);
    EXPECT_STREQ(target.getName().m_data, "other");
    // The other resource has no thumbnails, so a count of zero shows that copyUnsafe dropped the
    // target's previous three instead of merging.
    EXPECT_EQ(target.getThumbnailResourceIDs().getSize(), 0u);
    target.getResourceReserved()->copy_Backwards(&self);
    EXPECT_STREQ(target.getName().m_data, "other");

    // The companion copies the level without clearing: thumbnails add up.
    qor::Resource source;
    fillBlock(&source);
    target.getResourceReserved()->copy_Backwards(&source);
    EXPECT_STREQ(target.getName().m_data, "WallpaperDesktopMaterial");
    // The target had no thumbnails left at this point, so adding the source's three gives exactly
    // the source's list.
    EXPECT_EQ(thumbnailsOf(&target), thumbnailsOf(&source));
}

TEST_F(ResourceTest, CopyFromAPlainResourceThroughObjectCopy)
{
    // copy finds the resource level of a dynamic resource for a plain source.
    qor::Resource source;
    fillBlock(&source);
    qor::DynamicResource target;
    // Both values are moved off their defaults first, so the checks at the end show that copying
    // from a plain resource, which has neither, resets them.
    target.setReadOnly(1);
    target.setResourceGUID(GUID_A);
    target.copy(&source);
    expectSameBlock(&source, &target);
    EXPECT_FALSE(target.isReadOnly());
    EXPECT_EQ(target.getResourceGUID(), guid_t());
}

// EXPECT_EXIT runs each statement in a child process, so the failing assertion does not end the
// test run itself. The pattern is matched against the child's standard error, which is why the log
// is sent there first. Parentheses and asterisks are escaped because the pattern is a regular
// expression.
TEST_F(ResourceTest, NullCopySourceEndsTheProcessWithFailure)
{
    qor::Resource resource;
    EXPECT_EXIT({ logToStandardError(); resource.copy_Backwards(nullptr); }, exitedWithFailure,
                "void qor::Resource::copy_Backwards\\(const qor::Resource\\*\\): assert\\(p_src != NULL\\)");
    EXPECT_EXIT({ logToStandardError(); resource.copyUnsafe(nullptr); }, exitedWithFailure,
                "assert\\(p_src != NULL\\)");
    EXPECT_EXIT({ logToStandardError(); qor::ResourceReserved companion(nullptr); }, exitedWithFailure,
                "assert\\(m_object != NULL\\)");
}

TEST_F(ResourceTest, BinaryFormatWritesOnePassInFieldOrder)
{
    qor::Resource resource;
    fillBlock(&resource);
    ResourceRecordingSerializer serializer(1);
    bool_t found = 0;
    ASSERT_TRUE(resource.writeSerialized(&serializer, 0, found));
    // Each item writes its GUID and sub-data ID before its name. The "no sub-data" ID appears as
    // 4294967294, and a null GUID is written as an empty string rather than left out.
    const std::vector<std::string> expected = {
        "string name=WallpaperDesktopMaterial @", "string label=Wallpaper @", "string groupName=desktop @",
        "string groupLabel=Desktop @", "string readme=line one\nline <two> & \"three\"",
        "multiple thumbnailResourceIDs count=3 type=254",
        "item 0", "string guidRef=11111111-2222-4333-8444-555555555555 @", "uint32 subDataID=0 @",
        "string name=small @", "end item",
        "item 1", "string guidRef=aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee @", "uint32 subDataID=4294967294 @",
        "string name=large @", "end item",
        "item 2", "string guidRef= @", "uint32 subDataID=7 @", "string name=empty @", "end item",
        "end multiple"};
    EXPECT_EQ(serializer.levelCalls(), expected);

    qor::Resource empty;
    ResourceRecordingSerializer emptySerializer(1);
    ASSERT_TRUE(empty.writeSerialized(&emptySerializer, 0, found));
    const std::vector<std::string> emptyCalls = emptySerializer.levelCalls();
    // Guards the index below: with fewer than two calls, the unsigned subtraction would wrap
    // around and read out of bounds.
    ASSERT_GE(emptyCalls.size(), 2u);
    EXPECT_EQ(emptyCalls[emptyCalls.size() - 2], "multiple thumbnailResourceIDs count=0 type=254");
    EXPECT_EQ(emptyCalls.back(), "end multiple");
}

// Although text output runs in two passes, each field must be recorded just once. Empty strings
// are still written, as label, groupName and groupLabel show.
TEST_F(ResourceTest, TextFormatSplitsAttributesAndElements)
{
    qor::Resource resource;
    resource.setName("n");
    resource.setReadme("r");
    const qor::ThumbnailResourceIDs thumbnails = thumbnailMap({{"t", qor::ResourceID(GUID_A, 2)}});
    resource.setThumbnailResourceIDs(thumbnails);
    ResourceRecordingSerializer serializer(0);
    bool_t found = 0;
    ASSERT_TRUE(resource.writeSerialized(&serializer, 0, found));
    // Property pass: the four short strings as attributes; element pass: the rest (the named
    // resource ID again in two passes of its own).
    const std::vector<std::string> expected = {
        "string name=n @", "string label= @", "string groupName= @", "string groupLabel= @",
        "string readme=r", "multiple thumbnailResourceIDs count=1 type=254", "item 0",
        "string guidRef=11111111-2222-4333-8444-555555555555 @", "uint32 subDataID=2 @", "string name=t @",
        "end item", "end multiple"};
    EXPECT_EQ(serializer.levelCalls(), expected);
}

TEST_F(ResourceTest, HeaderDeclaresTheThumbnailStructureOnce)
{
    qor::Resource resource;
    const std::vector<std::string> strings = {"header string name", "header string label",
                                              "header string groupName", "header string groupLabel",
                                              "header string readme"};
    // With no thumbnails the header names the structure type in this variable entry but does not
    // describe its members.
    const std::string variable = "header variable thumbnailResourceIDs 253 254 NamedResourceID";
    {
        ResourceRecordingSerializer serializer(1);
        bool_t found = 0;
        ASSERT_TRUE(resource.writeSerialized(&serializer, 1, found));
        std::vector<std::string> expected = strings;
        expected.push_back(variable);
        EXPECT_EQ(serializer.levelCalls(), expected);
        EXPECT_FALSE(found);
    }
    fillBlock(&resource);
    ResourceRecordingSerializer serializer(1);
    bool_t found = 0;
    ASSERT_TRUE(resource.writeSerialized(&serializer, 1, found));
    std::vector<std::string> expected = strings;
    // Three thumbnails still give a single structure description, and it comes before the variable
    // that refers to it by name. Nothing is reported through the found flag in either case.
    for (const char* call : {"header structure NamedResourceID", "header string guidRef", "header uint32 subDataID",
                             "header string name", "header end structure"})
        expected.push_back(call);
    expected.push_back(variable);
    EXPECT_EQ(serializer.levelCalls(), expected);
    EXPECT_FALSE(found);
}

TEST_F(ResourceTest, RoundTripsThroughEveryFormat)
{
    qor::Resource source;
    fillBlock(&source);
    // Taken before the first save, so every format is compared against the same GUID.
    const guid_t guid = source.getGUID();
    for (const char* format : {"qbf", "raw", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Resource* read = roundTrip<qor::Resource>(&source, format);
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->getClassName().m_data, "Resource");
        EXPECT_EQ(read->getGUID(), guid);
        expectSameBlock(&source, read);
        EXPECT_TRUE(read->isContentDirty());
        EXPECT_EQ(read->getContentDigest(), guid_t());
        read->release();
    }
}

TEST_F(ResourceTest, ReadingKeepsTheFirstOfRepeatedNamesAndToleratesNoThumbnails)
{
    qor::Resource source;
    source.setName("res");
    const qor::ThumbnailResourceIDs thumbnails =
        thumbnailMap({{"first", qor::ResourceID(GUID_A, 1)},
                      {"secnd", qor::ResourceID(GUID_B, 2)}});
    // "secnd" is deliberately as long as "first", so the text edit creates a duplicate name
    // without changing the length of the document.
    source.setThumbnailResourceIDs(thumbnails);
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        std::string text = documentText(&source, format);
        replaceAll(text, "secnd", "first");
        qor::IObject* loaded = loadText(text, format);
        ASSERT_NE(loaded, nullptr);
        // The reader follows the setter's rule: the earlier entry wins, and the later one with
        // GUID_B is dropped without failing the load.
        const ThumbnailList expected = {{"first", {GUID_A, 1}}};
        EXPECT_EQ(thumbnailsOf(dynamic_cast<qor::IResource*>(loaded)), expected);
        loaded->release();

        // Without the variable (renamed away) the map stays empty.
        text = documentText(&source, format);
        // Also a replacement of equal length, applied to every occurrence. The name is still read
        // afterwards, so the missing variable affects nothing but the map.
        replaceAll(text, "thumbnailResourceIDs", "thumbnailResourceXYZ");
        loaded = loadText(text, format);
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(dynamic_cast<qor::IResource*>(loaded)->getName().m_data, "res");
        EXPECT_EQ(dynamic_cast<qor::IResource*>(loaded)->getThumbnailResourceIDs().getSize(), 0u);
        loaded->release();
    }
}

TEST_F(ResourceTest, WalksCollectAndReplaceThumbnailReferences)
{
    qor::Resource resource;
    // GUID_A occurs twice and one entry has a null GUID. The collected references must therefore
    // be just GUID_A and GUID_B: duplicates are listed once and null is skipped.
    const qor::ThumbnailResourceIDs thumbnails =
        thumbnailMap({{"a", qor::ResourceID(GUID_A, 1)},
                      {"zero", qor::ResourceID(guid_t(), 2)},
                      {"again", qor::ResourceID(GUID_A, 3)},
                      {"b", qor::ResourceID(GUID_B, 4)}});
    resource.setThumbnailResourceIDs(thumbnails);

    qor::HashMultiSet<qor::String, guid_t> references;
    resource.collectResourceGUIDReferences(1, references);
    ASSERT_EQ(references.getSize(), 1u);
    EXPECT_STREQ(references.beginConst()->m_first.m_data, "Textures");
    std::vector<guid_t> referenced;
    for (auto it = references.beginConst()->m_second.beginConst(); it != references.beginConst()->m_second.endConst(); ++it)
        referenced.push_back(it->m_first);
    EXPECT_EQ(referenced, (std::vector<guid_t>{GUID_A, GUID_B}));

    // No GUID yet: nothing listed, nothing generated.
    qor::List<guid_t> guids;
    resource.collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(guids.getSize(), 0u);
    qor::HashMap<guid_t, guid_t> map;
    // This call already redirects the two thumbnails that use GUID_A to GUID_C, even though the
    // resource has no GUID of its own to replace.
    map.pushBack(GUID_A, GUID_C, nullptr);
    resource.replaceGUIDsWhereAvailable(1, map);
    // Reads the member directly, because getGUID() would generate a GUID and hide whether the
    // walks had done so.
    EXPECT_EQ(resource.m_guid, guid_t());

    const guid_t own = resource.getGUID();
    // Puts flag and digest into a known state, so the last checks can show that replacing GUIDs
    // neither marks the content dirty nor alters the digest.
    resource.setDirtyContent(0);
    resource.setContentDigest(GUID_B);
    resource.collectGUIDsWhereAvailable(1, guids);
    ASSERT_EQ(guids.getSize(), 1u);
    EXPECT_EQ(guids.frontConst(), own);
    map.pushBack(own, GUID_B, nullptr);
    resource.replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(resource.getGUID(), GUID_B);
    // Names, order and sub-data IDs stay as they were. Only GUIDs found as keys in the map change:
    // "a" and "again" now hold GUID_C, while the null entry and GUID_B, which is only a
    // replacement value, are left alone.
    const ThumbnailList expected = {
        {"a", {GUID_C, 1}}, {"zero", {guid_t(), 2}}, {"again", {GUID_C, 3}}, {"b", {GUID_B, 4}}};
    EXPECT_EQ(thumbnailsOf(&resource), expected);
    EXPECT_FALSE(resource.isContentDirty());
    EXPECT_EQ(resource.getContentDigest(), GUID_B);
}

} // namespace

} // namespace resourceTests
