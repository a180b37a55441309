#include "object_test_support.h"
#include "qor_guid.h"

#include <gtest/gtest.h>

using objectTest::FeedingDeserializer;
using objectTest::RecordingSerializer;
using objectTest::TestCompressionInfo;

namespace {

constexpr guid_t TEST_DERIVED_CLASS_GUID = qor::classGUIDText::parse("11111111-2222-3333-4444-555555555555");

// A class one level above qor::Object, answering its own class GUID first.
class DerivedObject : public qor::Object {
public:
    const guid_t& getClassGUID() const override { return TEST_DERIVED_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == TEST_DERIVED_CLASS_GUID || qor::Object::findClassGUID(classGUID);
    }
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == TEST_DERIVED_CLASS_GUID) return const_cast<DerivedObject*>(this);
        return qor::Object::findInterfaceObjectByClassGUID(classGUID);
    }
};

std::string guidText(const guid_t& guid) { return qor_getGUIDString(guid).m_data; }

guid_t guidFromText(const char* text)
{
    guid_t guid;
    guid.fromString(text);
    return guid;
}

bool isZero(const guid_t& guid) { return guid == guid_t(); }

TEST(Object, NewObjectState)
{
    qor::Object* object = new qor::Object();
    EXPECT_EQ(object->getRefCount(), 0u);
    EXPECT_TRUE(object->isDirty());
    EXPECT_FALSE(object->isDeletePending());
    EXPECT_EQ(object->getTLIObject(), object);
    EXPECT_EQ(object->getDeferredFile(), nullptr);
    EXPECT_FALSE(object->isDeferredFileReadOnly());
    EXPECT_EQ(object->getCompressionInfo(1), nullptr);
    EXPECT_STREQ(object->getClassName().m_data, "Object");
    EXPECT_EQ(&object->getClassName(), &qor_getNameAssociatedToType<qor::IObject>(nullptr));
    EXPECT_EQ(object->getClassVersion(), 100u);
    EXPECT_EQ(object->getClassVariableTypeEnum(), 78);
    EXPECT_EQ(object->getClassVariableTypeSize(), 0u);
    EXPECT_TRUE(object->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(object->findClassGUID(QOR_DEFERRED_FILE_OBJECT_CLASS_GUID));
    EXPECT_EQ(object->findInterfaceObjectByClassGUID(QOR_OBJECT_CLASS_GUID), object);
    EXPECT_EQ(object->findInterfaceObjectByClassGUID(QOR_DEFERRED_FILE_OBJECT_CLASS_GUID), nullptr);
    EXPECT_TRUE(isZero(object->m_guid));
    EXPECT_NE(object->getObjectReserved(), nullptr);
    EXPECT_EQ(object->getObjectReserved()->m_object, object);
    EXPECT_FALSE(object->setVariableValue("anything", nullptr));
    EXPECT_EQ(object->getVariableReference("anything"), nullptr);
    object->release();
}

TEST(Object, ReferenceCounting)
{
    qor::Object* object = new qor::Object();
    EXPECT_EQ(object->addRef(), object);
    EXPECT_EQ(object->getRefCount(), 1u);
    object->release();
    EXPECT_EQ(object->getRefCount(), 0u);
    object->setDeletePending();
    EXPECT_TRUE(object->isDeletePending());
    object->setDirty(0);
    EXPECT_FALSE(object->isDirty());
    object->clear();
    EXPECT_TRUE(object->isDirty());
    EXPECT_TRUE(object->isDeletePending());
    object->release();  // the count is 0: deleted (ASan reports a leak otherwise)
}

TEST(Object, GUIDIsCreatedLazilyAndCleared)
{
    qor::Object object;
    qor::List<guid_t> collected;
    object.collectGUIDsWhereAvailable(1, collected);
    EXPECT_TRUE(collected.isEmpty());
    EXPECT_TRUE(isZero(object.m_guid));

    guid_t first = object.getGUID();
    EXPECT_FALSE(isZero(first));
    EXPECT_TRUE(object.getGUID() == first);
    object.clearGUID(0);
    EXPECT_TRUE(isZero(object.m_guid));
    EXPECT_FALSE(object.getGUID() == first);
}

TEST(Object, FakeCounterGUIDs)
{
    qor::Object object;
    object.replaceGUIDsWithFakeCounterGUIDs(0);
    EXPECT_TRUE(isZero(object.m_guid));

    object.getGUID();
    object.replaceGUIDsWithFakeCounterGUIDs(0);
    EXPECT_EQ(guidText(object.m_guid), "01000000-0000-0000-0000-000000000000");
    object.regenerateGUIDsWhereAvailable(0);
    EXPECT_NE(guidText(object.m_guid), "01000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(isZero(object.m_guid));
}

// A structure whose collection lists A, B, A, C: the map keeps the first number of A and the
// repeat still uses up a number.
class StructureObject : public qor::Object {
public:
    void collectGUIDsWhereAvailable(bool_t recursive, qor::List<guid_t>& guids) const override
    {
        qor::Object::collectGUIDsWhereAvailable(recursive, guids);
        for (const qor::Object* child : {&m_b, &m_a, &m_c}) child->collectGUIDsWhereAvailable(recursive, guids);
    }
    void replaceGUIDsWhereAvailable(bool_t recursive, qor::HashMap<guid_t, guid_t>& oldToNew) override
    {
        qor::Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
        for (qor::Object* child : {&m_b, &m_a, &m_c}) child->replaceGUIDsWhereAvailable(recursive, oldToNew);
    }
    qor::Object m_a, m_b, m_c;
};

TEST(Object, CounterGUIDsFollowTheCollectionOrder)
{
    StructureObject structure;
    structure.m_guid = guidFromText("aaaaaaaa-0000-0000-0000-000000000000");
    structure.m_a.m_guid = structure.m_guid;
    structure.m_b.m_guid = guidFromText("bbbbbbbb-0000-0000-0000-000000000000");
    structure.m_c.m_guid = guidFromText("cccccccc-0000-0000-0000-000000000000");
    structure.replaceGUIDsWithFakeCounterGUIDs(1);
    EXPECT_EQ(guidText(structure.m_guid), "01000000-0000-0000-0000-000000000000");
    EXPECT_EQ(guidText(structure.m_a.m_guid), "01000000-0000-0000-0000-000000000000");
    EXPECT_EQ(guidText(structure.m_b.m_guid), "02000000-0000-0000-0000-000000000000");
    EXPECT_EQ(guidText(structure.m_c.m_guid), "04000000-0000-0000-0000-000000000000");

    // regeneration keeps shared GUIDs shared and makes the others distinct
    structure.regenerateGUIDsWhereAvailable(1);
    EXPECT_TRUE(structure.m_guid == structure.m_a.m_guid);
    EXPECT_FALSE(structure.m_b.m_guid == structure.m_c.m_guid);
    EXPECT_FALSE(structure.m_guid == structure.m_b.m_guid);
}

TEST(Object, CloneAndCopyUnsafeKeepTheRightGUID)
{
    qor::Object source;
    const guid_t guid = source.getGUID();
    source.setDeferredFile("part.qbf");
    source.setDeferredFileReadOnly(1);
    source.m_version = 7;
    source.setDirty(0);

    qor::IObject* cloned = source.clone();
    qor::Object* clone = dynamic_cast<qor::Object*>(cloned);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->m_guid == guid);
    EXPECT_STREQ(clone->getDeferredFile()->m_data, "part.qbf");
    EXPECT_NE(clone->getDeferredFile(), source.getDeferredFile());
    EXPECT_TRUE(clone->isDeferredFileReadOnly());
    EXPECT_EQ(clone->m_version, 7u);
    EXPECT_TRUE(clone->isDirty());
    EXPECT_EQ(clone->getRefCount(), 0u);
    cloned->release();

    qor::Object target;
    const guid_t own = target.getGUID();
    target.copyUnsafe(&source);
    EXPECT_TRUE(target.m_guid == own);
    EXPECT_STREQ(target.getDeferredFile()->m_data, "part.qbf");
}

TEST(Object, CopyGoesToTheLevelOfTheSourceClass)
{
    qor::Object plain;
    plain.setDeferredFile("plain.qbf");
    DerivedObject derived;
    derived.setDeferredFile("derived.qbf");

    // a plain object does not implement the derived class: unchanged, nothing logged
    testing::internal::CaptureStdout();
    plain.copy(&derived);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(plain.getDeferredFile()->m_data, "plain.qbf");

    derived.copy(&plain);
    EXPECT_STREQ(derived.getDeferredFile()->m_data, "plain.qbf");
}

TEST(Object, QueryInterfaceAsksTheTopLevelObject)
{
    qor::Object inner;
    DerivedObject outer;
    qor::IObject* tli = nullptr;
    EXPECT_EQ(inner.queryInterfaceObject(TEST_DERIVED_CLASS_GUID, &tli), nullptr);
    EXPECT_EQ(tli, &inner);

    inner.setTLIObject(&outer);
    EXPECT_EQ(inner.getTLIObject(), &outer);
    EXPECT_EQ(inner.queryInterfaceObject(TEST_DERIVED_CLASS_GUID, &tli), &outer);
    EXPECT_EQ(tli, &outer);
    EXPECT_EQ(inner.queryInterfaceObject(QOR_OBJECT_CLASS_GUID, nullptr), &outer);
    EXPECT_TRUE(outer.findClassGUID(QOR_OBJECT_CLASS_GUID));

    inner.setTLIObject(nullptr);
    EXPECT_EQ(inner.getTLIObject(), &inner);
}

TEST(Object, DeferredFile)
{
    qor::Object object;
    object.setDeferredFile("");
    EXPECT_EQ(object.getDeferredFile(), nullptr);
    object.setDeferredFile("a/b.qbf");
    object.setDeferredFile(*object.getDeferredFile());
    ASSERT_NE(object.getDeferredFile(), nullptr);
    EXPECT_STREQ(object.getDeferredFile()->m_data, "a/b.qbf");
    object.setDeferredFile("");
    EXPECT_EQ(object.getDeferredFile(), nullptr);
}

TEST(Object, CompressionInfoIsCountedAndClonedOnCopy)
{
    TestCompressionInfo* info = new TestCompressionInfo();
    info->setFormatName("lz4");
    {
        qor::Object object;
        object.setCompressionInfo(info);
        EXPECT_EQ(info->getRefCount(), 1u);
        EXPECT_EQ(object.getCompressionInfo(0), info);
        EXPECT_EQ(info->getRefCount(), 1u);
        EXPECT_EQ(object.getCompressionInfo(1), info);
        EXPECT_EQ(info->getRefCount(), 2u);
        info->release();
        object.setCompressionInfo(info);
        EXPECT_EQ(info->getRefCount(), 1u);

        qor::Object copied;
        copied.copyUnsafe(&object);
        qor::ICompressionInfo* clone = copied.getCompressionInfo(0);
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, info);
        EXPECT_STREQ(clone->getFormatName().m_data, "lz4");

        object.clear();
        EXPECT_EQ(object.getCompressionInfo(0), nullptr);
        EXPECT_EQ(info->getRefCount(), 0u);
        object.setCompressionInfo(info);
        object.setCompressionInfo(nullptr);
    }
    EXPECT_EQ(info->getRefCount(), 0u);
    info->release();
}

TEST(ObjectSerialization, TextFormatWritesBothKeysInThePropertyPassOnly)
{
    qor::Object object;
    object.m_version = 3;
    RecordingSerializer serializer(0);
    bool_t flag = 0;
    EXPECT_TRUE(object.writeSerialized(&serializer, 0, flag));
    EXPECT_EQ(serializer.m_calls, (std::vector<std::string>{"string guid= @", "uint32 version=100 @"}));

    const guid_t guid = object.getGUID();
    RecordingSerializer binary(1);
    EXPECT_TRUE(object.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(binary.m_calls,
              (std::vector<std::string>{"string guid=" + guidText(guid) + " @", "uint32 version=100 @"}));
}

TEST(ObjectSerialization, HeaderPassDeclaresAndAFailedWriteStops)
{
    qor::Object object;
    RecordingSerializer header(1);
    bool_t flag = 1;
    EXPECT_TRUE(object.writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{"header string guid flag", "header uint32 version flag"}));

    RecordingSerializer failing(0);
    failing.m_failAt = 1;
    EXPECT_FALSE(object.writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls.size(), 1u);
}

TEST(ObjectSerialization, ReadingSetsGUIDAndVersion)
{
    qor::Object object;
    object.setDeferredFile("gone.qbf");
    FeedingDeserializer deserializer;
    deserializer.m_version = 100;
    EXPECT_TRUE(object.readSerialized(&deserializer));
    EXPECT_TRUE(isZero(object.m_guid));
    EXPECT_EQ(object.m_version, 100u);
    EXPECT_EQ(object.getDeferredFile(), nullptr);
    EXPECT_EQ(deserializer.m_reads, (std::vector<std::string>{"guid", "version"}));

    deserializer.m_guidText = "98880ce6-8e7d-4d88-89a8-8a97997c03b1";
    EXPECT_TRUE(object.readSerialized(&deserializer));
    EXPECT_TRUE(object.m_guid == QOR_OBJECT_CLASS_GUID);

    FeedingDeserializer failing;
    failing.m_stringResult = 0;
    failing.m_version = 5;
    EXPECT_FALSE(object.readSerialized(&failing));
    EXPECT_EQ(failing.m_reads, (std::vector<std::string>{"guid"}));
    EXPECT_EQ(object.m_version, 0u);
}

TEST(ObjectSerialization, CompanionRunsTheObjectLevel)
{
    qor::Object object;
    object.setDeferredFile("x.qbf");
    qor::ObjectReserved* companion = object.getObjectReserved();
    companion->release_This();
    companion->init_This();
    EXPECT_EQ(object.getDeferredFile(), nullptr);
    RecordingSerializer serializer(1);
    bool_t flag = 0;
    EXPECT_TRUE(companion->writeSerialized_This(&serializer, 0, 0, flag));
    EXPECT_EQ(serializer.m_calls.size(), 2u);
}

TEST(ObjectDeathTest, BrokenInvariantsExitWithAFailureStatus)
{
    qor::Object object;
    EXPECT_EXIT(object.copy_This(nullptr), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(object.getObjectReserved()->copy_This(nullptr), testing::ExitedWithCode(1), "");
}

} // namespace
