#include "object_test_support.h"
#include "qor_guid.h"
#include "qor_objectReference.h"

#include <gtest/gtest.h>

namespace objectReferenceTests {

using objectTest::RecordingSerializer;
using objectTest::ReplayDeserializer;

namespace {

guid_t guidFromText(const char* text)
{
    guid_t guid{};
    guid.fromString(text);
    return guid;
}

const guid_t GUID_A = guidFromText("01234567-89ab-cdef-0011-223344556677");
const guid_t GUID_B = guidFromText("fedcba98-7654-3210-ffee-ddccbbaa9988");

template <typename Record>
bool_t writeRecord(Record& record, RecordingSerializer& serializer, bool_t headerPass = 0)
{
    bool_t flag = 0;
    return record.writeSerialized(&serializer, headerPass, flag);
}

// A record written by one serializer and read back from what it recorded.
template <typename Record>
void roundTrip(Record& source, Record& target, bool_t binary)
{
    RecordingSerializer serializer(binary);
    ASSERT_TRUE(writeRecord(source, serializer));
    ReplayDeserializer deserializer(serializer.m_root, binary);
    ASSERT_TRUE(target.readSerialized(&deserializer));
}

TEST(ResourceID, DefaultWritesNoneAndEmptyGUIDInTextAndReadsBack)
{
    qor::ResourceID source;
    EXPECT_EQ(source.m_subDataID, 0xFFFFFFFEu);
    RecordingSerializer text(0);
    ASSERT_TRUE(writeRecord(source, text));
    // Both fields go in the property pass; the element pass writes nothing.
    EXPECT_EQ(text.m_calls, (std::vector<std::string>{"string guidRef= @", "uint32 subDataID=NONE @"}));

    qor::ResourceID target(GUID_A, 3);
    ReplayDeserializer deserializer(text.m_root, 0);
    ASSERT_TRUE(target.readSerialized(&deserializer));
    EXPECT_TRUE(qor::isNullGUID(target.m_guid));
    EXPECT_EQ(target.m_subDataID, 0xFFFFFFFEu);
}

TEST(ResourceID, SubDataNamesInTextFormatsAndNumbersInBinaryFormats)
{
    struct Case {
        uint32_t value;
        bool_t binary;
        const char* written;
    } cases[] = {
        {0xFFFFFFFFu, 0, "MAX"}, {0xFFFFFFFEu, 0, "NONE"}, {17, 0, "17"},
        {0xFFFFFFFFu, 1, "4294967295"}, {0xFFFFFFFEu, 1, "4294967294"}, {0, 1, "0"},
    };
    for (const Case& c : cases) {
        qor::ResourceID source(GUID_A, c.value);
        RecordingSerializer serializer(c.binary);
        ASSERT_TRUE(writeRecord(source, serializer));
        EXPECT_EQ(serializer.m_root.m_values["subDataID"], c.written) << c.value;
        qor::ResourceID target;
        ReplayDeserializer deserializer(serializer.m_root, c.binary);
        ASSERT_TRUE(target.readSerialized(&deserializer));
        EXPECT_EQ(target.m_subDataID, c.value);
        EXPECT_EQ(target.m_guid, GUID_A);
    }
}

TEST(ResourceID, SubDataNameMap)
{
    struct Case {
        const char* name;
        bool_t known;
        uint32_t value;
    } cases[] = {{"NONE", 1, 0xFFFFFFFEu}, {"MAX", 1, 0xFFFFFFFFu}, {"none", 0, 5}, {"", 0, 5}, {"12", 0, 5}};
    for (const Case& c : cases) {
        qor::String name(c.name);
        uint32_t value = 5;
        EXPECT_EQ(qor::constantMapCallbackUInt32(name, value, 1), c.known) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    qor::String name("unchanged");
    uint32_t value = 7;
    EXPECT_FALSE(qor::constantMapCallbackUInt32(name, value, 0));
    EXPECT_STREQ(name.m_data, "unchanged");
    value = 0xFFFFFFFFu;
    EXPECT_TRUE(qor::constantMapCallbackUInt32(name, value, 0));
    EXPECT_STREQ(name.m_data, "MAX");
}

TEST(ObjectReferenceRecords, InputWithoutKeysGivesDefaults)
{
    objectTest::RecordedObject empty;
    ReplayDeserializer deserializer(empty, 1);

    qor::NamedResourceID named(qor::String("thumb"), GUID_A, 4);
    ASSERT_TRUE(named.readSerialized(&deserializer));
    EXPECT_TRUE(qor::isNullGUID(named.m_guid));
    EXPECT_EQ(named.m_subDataID, 0xFFFFFFFEu);
    EXPECT_EQ(named.m_name.m_size, 1u);

    qor::GUIDDigestPair pair(qor::String("n"), GUID_A, GUID_B);
    ASSERT_TRUE(pair.readSerialized(&deserializer));
    EXPECT_TRUE(qor::isNullGUID(pair.m_guid));
    EXPECT_TRUE(qor::isNullGUID(pair.m_digest));

    qor::ObjectInputGUIDReference input(nullptr, GUID_A, 9);
    ASSERT_TRUE(input.readSerialized(&deserializer));
    EXPECT_TRUE(qor::isNullGUID(input.getGUID()));
    EXPECT_EQ(input.getInputIndex(), 0u);
    EXPECT_TRUE(input.isDirty());
}

TEST(ObjectReferenceRecords, FieldsRoundTripInOrderInBothFormatFamilies)
{
    for (bool_t binary : {0, 1}) {
        qor::GUIDDigestPair pair(qor::String("albedo"), GUID_A, GUID_B), pairRead;
        roundTrip(pair, pairRead, binary);
        EXPECT_STREQ(pairRead.m_name.m_data, "albedo");
        EXPECT_EQ(pairRead.m_guid, GUID_A);
        EXPECT_EQ(pairRead.m_digest, GUID_B);

        qor::RankGUIDPair rank(-3, GUID_B), rankRead;
        roundTrip(rank, rankRead, binary);
        EXPECT_EQ(rankRead.m_rank, -3);
        EXPECT_EQ(rankRead.m_guid, GUID_B);

        qor::NamedResourceID named(qor::String("small"), GUID_A, 2), namedRead;
        roundTrip(named, namedRead, binary);
        EXPECT_STREQ(namedRead.m_name.m_data, "small");
        EXPECT_EQ(namedRead.m_guid, GUID_A);
        EXPECT_EQ(namedRead.m_subDataID, 2u);

        qor::ObjectInputGUIDReference input(nullptr, GUID_B, 6), inputRead;
        roundTrip(input, inputRead, binary);
        EXPECT_EQ(inputRead.getGUID(), GUID_B);
        EXPECT_EQ(inputRead.getInputIndex(), 6u);

        qor::ObjectNameReference name, nameRead;
        name.refObject(nullptr, qor::String("Text.Font.Size"));
        roundTrip(name, nameRead, binary);
        EXPECT_STREQ(nameRead.getName().m_data, "Text.Font.Size");
    }
    // The order of the keys, each once, in a text format's two passes.
    qor::GUIDDigestPair pair(qor::String("albedo"), GUID_A, qor::ObjectGUIDReference().m_guid);
    RecordingSerializer text(0);
    ASSERT_TRUE(writeRecord(pair, text));
    EXPECT_EQ(text.m_calls, (std::vector<std::string>{"string name=albedo @",
                                                      "string guidRef=01234567-89ab-cdef-0011-223344556677 @",
                                                      "string digestRef= @"}));
    qor::NamedResourceID named(qor::String("n"), GUID_A, 1);
    RecordingSerializer binary(1);
    ASSERT_TRUE(writeRecord(named, binary));
    EXPECT_EQ(binary.m_calls, (std::vector<std::string>{"string guidRef=01234567-89ab-cdef-0011-223344556677 @",
                                                        "uint32 subDataID=1 @", "string name=n @"}));
}

TEST(ObjectReferenceRecords, HeaderPassDeclaresEveryField)
{
    qor::ObjectInputGUIDReference input(nullptr, GUID_A, 1);
    RecordingSerializer serializer(1);
    bool_t flag = 1;
    ASSERT_TRUE(input.writeSerialized(&serializer, 1, flag));
    EXPECT_EQ(serializer.m_calls, (std::vector<std::string>{"header string guidRef flag", "header uint32 inputIndex flag"}));
    qor::RankGUIDPair rank;
    RecordingSerializer rankSerializer(1);
    ASSERT_TRUE(writeRecord(rank, rankSerializer, 1));
    EXPECT_EQ(rankSerializer.m_calls, (std::vector<std::string>{"header int32 rank", "header string guidRef"}));
}

TEST(ObjectReferenceRecords, FailedWriteOrReadStopsAtOnce)
{
    qor::NamedResourceID named(qor::String("n"), GUID_A, 1);
    RecordingSerializer serializer(1);
    serializer.m_failAt = 2;
    EXPECT_FALSE(writeRecord(named, serializer));
    EXPECT_EQ(serializer.m_calls.size(), 2u);

    RecordingSerializer good(1);
    ASSERT_TRUE(writeRecord(named, good));
    ReplayDeserializer deserializer(good.m_root, 1);
    deserializer.m_failAt = 2;
    qor::NamedResourceID target;
    EXPECT_FALSE(target.readSerialized(&deserializer));
    EXPECT_EQ(deserializer.m_reads, (std::vector<std::string>{"guidRef", "subDataID"}));
    // Read before the failure: kept; after it: defaults.
    EXPECT_EQ(target.m_guid, GUID_A);
    EXPECT_EQ(target.m_name.m_size, 1u);
}

TEST(ObjectReferenceRecords, TruncatedGUIDTextSetsTheBytesParsed)
{
    objectTest::RecordedObject stream;
    stream.m_values["guidRef"] = "0102";
    ReplayDeserializer deserializer(stream, 1);
    qor::ObjectGUIDReference reference(nullptr, GUID_B);
    ASSERT_TRUE(reference.readSerialized(&deserializer));
    guid_t expected{};
    expected.m_bytes[0] = 1;
    expected.m_bytes[1] = 2;
    EXPECT_EQ(reference.getGUID(), expected);
}

TEST(ObjectGUIDReference, BindingKeepsOrReplacesTheGUID)
{
    qor::Object* object = new qor::Object();
    qor::ObjectGUIDReference reference(nullptr, GUID_A);
    reference.setDirty(0);
    reference.refObject(object, guid_t());
    EXPECT_EQ(reference.getGUID(), GUID_A);
    EXPECT_EQ(reference.getObject(), object);
    EXPECT_TRUE(reference.isDirty());
    EXPECT_EQ(object->getRefCount(), 1u);

    // The held object again, with the reference's own GUID: only the dirty flag changes.
    reference.setDirty(0);
    reference.refObject(object, reference.getGUID());
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(reference.getGUID(), GUID_A);
    EXPECT_TRUE(reference.isDirty());

    reference.setGUID(GUID_B);
    EXPECT_EQ(reference.getObject(), object);
    reference.refObject(nullptr, guid_t());
    EXPECT_TRUE(qor::isNullGUID(reference.getGUID()));
    EXPECT_EQ(reference.getObject(), nullptr);
    EXPECT_EQ(object->getRefCount(), 0u);
    object->release();
}

TEST(ObjectNameReference, BindingKeepsOrReplacesTheName)
{
    qor::Object* object = new qor::Object();
    qor::ObjectNameReference reference;
    reference.refObject(nullptr, qor::String("Background.Color"));
    reference.refObject(object, qor::String(""));
    EXPECT_STREQ(reference.getName().m_data, "Background.Color");
    EXPECT_EQ(object->getRefCount(), 1u);
    reference.refObject(object, reference.getName());
    EXPECT_EQ(object->getRefCount(), 1u);
    reference.setDirty(0);
    reference.refObject(nullptr, qor::String(""));
    EXPECT_EQ(reference.getName().m_size, 1u);
    EXPECT_TRUE(reference.isDirty());
    EXPECT_EQ(object->getRefCount(), 0u);
    object->release();
}

TEST(ObjectGUIDReference, CopiesAreUnboundAndEveryExitReleasesOneCount)
{
    qor::Object* object = new qor::Object();
    object->addRef();  // the test's own extra owner, so the count shows every change
    {
        qor::ObjectGUIDReference bound(object, GUID_A);
        EXPECT_EQ(object->getRefCount(), 2u);
        bound.setDirty(0);
        qor::ObjectGUIDReference copy(bound);
        EXPECT_EQ(copy.getObject(), nullptr);
        EXPECT_EQ(copy.getGUID(), GUID_A);
        EXPECT_TRUE(copy.isDirty());
        EXPECT_EQ(bound.getObject(), object);
        EXPECT_FALSE(bound.isDirty());
        EXPECT_EQ(object->getRefCount(), 2u);

        qor::ObjectGUIDReference other(object, GUID_B);
        EXPECT_EQ(object->getRefCount(), 3u);
        other = copy;  // the target's object is released
        EXPECT_EQ(object->getRefCount(), 2u);
        EXPECT_EQ(other.getGUID(), GUID_A);

        bound = bound;  // self-assignment: same GUID, unbound, dirty
        EXPECT_EQ(bound.getObject(), nullptr);
        EXPECT_EQ(bound.getGUID(), GUID_A);
        EXPECT_TRUE(bound.isDirty());
        EXPECT_EQ(object->getRefCount(), 1u);
    }
    // clear, read and destruction each release exactly one count.
    objectTest::RecordedObject empty;
    ReplayDeserializer deserializer(empty, 1);
    auto* cleared = new qor::ObjectGUIDReference(object, GUID_A);
    auto* read = new qor::ObjectGUIDReference(object, GUID_A);
    auto* destroyed = new qor::ObjectGUIDReference(object, GUID_A);
    EXPECT_EQ(object->getRefCount(), 4u);
    cleared->clear();
    EXPECT_EQ(object->getRefCount(), 3u);
    ASSERT_TRUE(read->readSerialized(&deserializer));
    EXPECT_EQ(object->getRefCount(), 2u);
    delete destroyed;
    EXPECT_EQ(object->getRefCount(), 1u);
    delete cleared;
    delete read;
    EXPECT_EQ(object->getRefCount(), 1u);
    object->release();
    object->release();
}

TEST(ObjectInputGUIDReference, InputIndexFollowsItsOwnOperations)
{
    qor::Object* object = new qor::Object();
    qor::ObjectInputGUIDReference reference(nullptr, GUID_A, 4);
    reference.refObject(object, GUID_B);
    EXPECT_EQ(reference.getInputIndex(), 4u);
    reference.refObjectInputIndex(object, guid_t(), 8);
    EXPECT_EQ(reference.getInputIndex(), 8u);
    EXPECT_EQ(reference.getGUID(), GUID_B);
    qor::ObjectInputGUIDReference copy(reference);
    EXPECT_EQ(copy.getInputIndex(), 8u);
    EXPECT_EQ(copy.getObject(), nullptr);
    reference.clear();
    EXPECT_EQ(reference.getInputIndex(), 0u);
    EXPECT_TRUE(qor::isNullGUID(reference.getGUID()));
    EXPECT_EQ(object->getRefCount(), 0u);
    object->release();
}

TEST(NamedResourceID, ClearAndCopy)
{
    qor::NamedResourceID named(qor::String("x"), GUID_A, 3);
    qor::NamedResourceID copy;
    copy = named;
    EXPECT_STREQ(copy.m_name.m_data, "x");
    EXPECT_EQ(copy.m_guid, GUID_A);
    EXPECT_EQ(copy.m_subDataID, 3u);
    named.clear();
    EXPECT_EQ(named.m_name.m_size, 1u);
    EXPECT_TRUE(qor::isNullGUID(named.m_guid));
    EXPECT_EQ(named.m_subDataID, 0xFFFFFFFEu);
}

TEST(ResourceID, ReflectionPaths)
{
    using Field = qor::ResourceIDField;
    struct Case {
        const char* path;
        Field resource;
        Field named;
    } cases[] = {
        {"guidRef", Field::GUID, Field::GUID},
        {"subDataID", Field::SUB_DATA_ID, Field::SUB_DATA_ID},
        {"name", Field::NONE, Field::NAME},
        {"name.first", Field::NONE, Field::NONE},
        {"guidRef.x", Field::NONE, Field::NONE},
        {"", Field::NONE, Field::NONE},
        {"GUIDREF", Field::NONE, Field::NONE},
    };
    qor::ResourceID resource;
    qor::NamedResourceID named;
    for (const Case& c : cases) {
        EXPECT_EQ(resource.findFieldByPath(qor::String(c.path)), c.resource) << c.path;
        EXPECT_EQ(named.findFieldByPath(qor::String(c.path)), c.named) << c.path;
    }
}

TEST(ResourceID, ReflectionReferencesReachTheFields)
{
    qor::NamedResourceID named;
    qor::VariableReferenceAbstract* guidReference = named.getVariableReferenceByPath(qor::String("guidRef"));
    qor::VariableReferenceAbstract* subDataReference = named.getVariableReferenceByPath(qor::String("subDataID"));
    qor::VariableReferenceAbstract* nameReference = named.getVariableReferenceByPath(qor::String("name"));
    ASSERT_NE(guidReference, nullptr);
    ASSERT_NE(subDataReference, nullptr);
    ASSERT_NE(nameReference, nullptr);
    EXPECT_EQ(static_cast<qor::VariableReference<guid_t>*>(guidReference)->m_variable, &named.m_guid);
    EXPECT_EQ(static_cast<qor::VariableReference<unsigned int>*>(subDataReference)->m_variable, &named.m_subDataID);
    EXPECT_EQ(static_cast<qor::VariableReference<qor::String>*>(nameReference)->m_variable, &named.m_name);
    guidReference->release();
    subDataReference->release();
    nameReference->release();

    qor::ResourceID plain;
    EXPECT_EQ(plain.getVariableReferenceByPath(qor::String("name")), nullptr);
    EXPECT_EQ(plain.getVariableReferenceByPath(qor::String("guidRef.x")), nullptr);
}

TEST(ObjectReferenceRecords, AssociatedTypeNames)
{
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::ObjectGUIDReference>(nullptr).m_data, "ObjectGUIDReference");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::NamedResourceID>(nullptr).m_data, "NamedResourceID");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::ObjectInputGUIDReference>(nullptr).m_data,
                 "ObjectInputGUIDReference");
}

} // namespace

} // namespace objectReferenceTests
