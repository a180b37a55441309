/*
 * Checks object creation by class name and through the core table, the lookup of serializers by
 * file format, and the class GUID constants. The fixture makes a new ApplicationData current
 * before each of its tests, so what one test registers cannot reach the next. Tests then register
 * allocators or formats, ask for objects, and compare captured standard output with exact text,
 * which makes the wording and order of warnings part of the contract. With application data
 * present, lines go through the log and are stripped by a helper; without it they are plain
 * WARNING lines compared whole.
 */
#include "object_test_support.h"
#include "qor_api_core.h"
#include "qor_guid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Every test gets a fresh current registry and leaves none behind.
class ObjectRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        // Log lines go to standard output in the log-file form, which carries the signature.
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    // The tests reach into this directly, to count allocators, fill or delete the core table, and
    // deinitialize while it is still current.
    qor::ApplicationData* m_data;
};

// "signature: message" of each captured log line, without the level, ids and time stamp.
std::string loggedLines(const std::string& captured)
{
    std::string lines;
    size_t start = 0;
    // Text after the last newline still counts as a line: "a\nb" gives two lines. There end
    // becomes the size, so start moves past it and the loop stops. Empty input gives an empty
    // string.
    while (start < captured.size()) {
        size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        std::string line = captured.substr(start, end - start);
        // The marker is 9 characters long with its two spaces, so source + 9 is where the
        // signature begins. A line without the marker is kept whole, so an unexpected one shows up
        // in the comparison.
        size_t source = line.find(" unknown ");
        lines += (source != std::string::npos ? line.substr(source + 9) : line) + "\n";
        start = end + 1;
    }
    return lines;
}

// Counts living ImpostorObject instances. Zero means none is left alive, not that none was ever
// built.
int g_liveNamedObjects = 0;

// A class that reports the name already taken by qor::Object.
class ImpostorObject : public qor::Object {
public:
    ImpostorObject() { ++g_liveNamedObjects; }
    ~ImpostorObject() override { --g_liveNamedObjects; }
};

// Stands for the "raw" family: the lookup for a format mapped to "raw" finds a serializer by this
// class name. It has no deserializer partner here, just as the "qbf" class below has no serializer
// partner, so the tests can tell the two directions apart.
class SerializerOfTests : public objectTest::StubSerializer {
public:
    const qor::String& getClassName() const override
    {
        // Static because the method returns a reference, which must stay valid after the call.
        static const qor::String name("RawSerializer");
        return name;
    }
};

class DeserializerOfTests : public objectTest::StubDeserializer {
public:
    const qor::String& getClassName() const override
    {
        static const qor::String name("QbfDeserializer");
        return name;
    }
};

TEST_F(ObjectRegistry, FirstRegistrationOfANameWins)
{
    EXPECT_EQ(qor_createObjectFromName("Object"), nullptr);
    testing::internal::CaptureStdout();
    qor_addObjectAllocator<qor::Object>();
    qor_addObjectAllocator<ImpostorObject>();
    qor_addObjectAllocator<qor::Object>();
    // Registering a taken name is silent: the later allocators are dropped without a warning, and
    // the size of 1 below shows no second entry was made.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_liveNamedObjects, 0);
    EXPECT_EQ(m_data->m_objectAllocators.getSize(), 1u);

    // The name associated with the interface is "Object", so this call and the next use the same
    // key, and the two results must still be distinct objects.
    qor::IObject* first = qor_createObjectFromName(qor_getNameAssociatedToType<qor::IObject>(nullptr));
    qor::IObject* second = qor_createObjectFromName("Object");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // ImpostorObject derives from qor::Object, so a valid pointer alone would not tell which
    // allocator ran; the failed cast does.
    EXPECT_EQ(dynamic_cast<ImpostorObject*>(first), nullptr);
    EXPECT_EQ(g_liveNamedObjects, 0);
    // A new object starts at count 0 and still belongs to its creator, so one release without a
    // prior addRef is the right way to end it.
    EXPECT_EQ(first->getRefCount(), 0u);
    qor_releaseObject(first);
    qor_releaseObject(second);

    // Names must match exactly: neither another case nor a trailing space finds the entry.
    EXPECT_EQ(qor_createObjectFromName("object"), nullptr);
    EXPECT_EQ(qor_createObjectFromName("Object "), nullptr);

    // Deinitializing empties the registry although the data object stays current, so the lookup
    // fails as it did before registration.
    m_data->deinitialize();
    EXPECT_EQ(qor_createObjectFromName("Object"), nullptr);
}

TEST(ObjectRegistryWithoutData, WarningsNameTheFunctionAndTheClass)
{
    qor_setApplicationData(nullptr);
    testing::internal::CaptureStdout();
    // The warning shows the name the class reports, "Object", not its C++ name. Registration has
    // its own wording, without "Return NULL", so the three expected lines map to the three calls
    // in order.
    qor_addObjectAllocator<ImpostorObject>();
    EXPECT_EQ(qor_createObjectFromName("Object"), nullptr);
    EXPECT_EQ(qor_createObject<qor::IObject>(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot create object from name Object\n"
              "WARNING: Application data is NULL, cannot create object from name Object. Return NULL\n"
              "WARNING: Application data is NULL, cannot create object from name Object. Return NULL\n");
    EXPECT_EQ(g_liveNamedObjects, 0);
}

TEST_F(ObjectRegistry, CreationThroughTheCoreTable)
{
    // position 0 empty until the core module fills it: no call, the missing-data warning, null
    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_createObject<qor::IObject>(), nullptr);
    EXPECT_EQ(loggedLines(testing::internal::GetCapturedStdout()),
              "T* qor_createObject() [with T = qor::IObject]: Application data is NULL, cannot create object from "
              "name Object. Return NULL\n");

    // Position 0 is the entry read for IObject; once it is filled, the same call that just
    // returned null yields an object.
    m_data->m_core->m_entries[0] = &qor_objectAllocator<qor::Object>;
    qor::IObject* object = qor_createObject<qor::IObject>();
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->getClassName().m_data, "Object");
    object->release();

    // a creator that makes the wrong class is not handed out as the interface
    m_data->m_core->m_entries[4] = &qor_objectAllocator<qor::Object>;
    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_createObject<qor::ICompressionInfo>(), nullptr);
    EXPECT_EQ(loggedLines(testing::internal::GetCapturedStdout()),
              "T* qor_createObject() [with T = qor::ICompressionInfo]: The creator for CompressionInfo made a Object. "
              "Return NULL\n");
}

TEST_F(ObjectRegistry, CreationWithoutTheCoreTableIsFatal)
{
    // The pointer must be nulled after the delete so that the call meets a missing table rather
    // than freed memory. The empty pattern accepts whatever is printed; the exit code 1 is what
    // counts.
    delete m_data->m_core;
    m_data->m_core = nullptr;
    EXPECT_EXIT(qor_createObject<qor::IObject>(), testing::ExitedWithCode(1), "");
}

TEST(ObjectRegistryNames, AssociatedNamesAreBuiltOnce)
{
    // Comparing addresses, not text, proves that repeated calls return the same String object.
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::IObject>(nullptr), &qor_getNameAssociatedToType<qor::IObject>(nullptr));
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IPluginModulesManager>(nullptr).m_data, "PluginModulesManager");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IIOStreamMemory>(nullptr).m_data, "IOStreamMemory");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::ObjectInputGUIDReference>(nullptr).m_data,
                 "ObjectInputGUIDReference");
    // Creators are found by position, so a shifted number would pair an interface with another
    // class's creator.
    EXPECT_EQ(qor::ObjectCreationSlot<qor::IResource>::position, 127u);
    EXPECT_EQ(qor::ObjectCreationSlot<qor::ICompressedObject>::position, 7u);
}

TEST_F(ObjectRegistry, SerializerFileFormats)
{
    qor_addSerializerFileFormat("qgp", "qbf");
    // A second family for the same format is ignored: the lookup of "qgp" below still gives the
    // qbf class.
    qor_addSerializerFileFormat("qgp", "xml");
    qor_addSerializerFileFormat("rwg", "raw");
    qor_addSerializerFileFormat("abc", "abc");

    // families known but classes not registered yet: null, no line
    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_getDeserializerFromFileFormat("qgp"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    qor_addObjectAllocator<SerializerOfTests>();
    qor_addObjectAllocator<DeserializerOfTests>();
    qor::IDeserializer* deserializer = qor_getDeserializerFromFileFormat("qgp");
    ASSERT_NE(deserializer, nullptr);
    EXPECT_STREQ(deserializer->getClassName().m_data, "QbfDeserializer");
    deserializer->release();
    qor::ISerializer* serializer = qor_getSerializerFromFileFormat("rwg");
    ASSERT_NE(serializer, nullptr);
    serializer->release();
    // "qgp" is qbf, whose serializer class is not registered
    EXPECT_EQ(qor_getSerializerFromFileFormat("qgp"), nullptr);

    testing::internal::CaptureStdout();
    // Formats are case-sensitive, and "raw" is a family name, not a format; its format is "rwg".
    // "abc" is a registered format whose family is unknown, which gives a different message from
    // an unregistered format.
    EXPECT_EQ(qor_getDeserializerFromFileFormat("QGP"), nullptr);
    EXPECT_EQ(qor_getSerializerFromFileFormat("raw"), nullptr);
    EXPECT_EQ(qor_getSerializerFromFileFormat("abc"), nullptr);
    EXPECT_EQ(qor_getDeserializerFromFileFormat("abc"), nullptr);
    EXPECT_EQ(loggedLines(testing::internal::GetCapturedStdout()),
              "qor::IDeserializer* qor_getDeserializerFromFileFormat(const qor::String&): "
              "Deserializer not found for file format: QGP\n"
              "qor::ISerializer* qor_getSerializerFromFileFormat(const qor::String&): "
              "Serializer not found for file format: raw\n"
              "qor::ISerializer* qor_getSerializerFromFileFormat(const qor::String&): "
              "Unable to find serializer (abc) for format: abc\n"
              "qor::IDeserializer* qor_getDeserializerFromFileFormat(const qor::String&): "
              "Unable to find deserializer (abc) for format: abc\n");

    qor_setApplicationData(nullptr);
    testing::internal::CaptureStdout();
    qor_addSerializerFileFormat("q2d", "qbf");
    EXPECT_EQ(qor_getSerializerFromFileFormat("q2d"), nullptr);
    EXPECT_EQ(qor_getDeserializerFromFileFormat("q2d"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot add serializer qbf for file format: q2d\n"
              "WARNING: Application data is NULL, cannot get serializer from file format: q2d\n"
              "WARNING: Application data is NULL, cannot get deserializer from file format: q2d\n");
}

// Class GUID constants equal the texts they are made from.
struct ClassGUIDCase {
    const char* m_name;
    const guid_t* m_guid;
    const char* m_text;
};

// Expands the shared list into table rows, with the constant's own name as text for failure
// messages, so a GUID added to that list is tested without an edit here.
#define QOR_TEST_CLASS_GUID_CASE(name, text) {#name, &name, text},
const ClassGUIDCase g_classGUIDCases[] = {QOR_CLASS_GUIDS(QOR_TEST_CLASS_GUID_CASE)};
#undef QOR_TEST_CLASS_GUID_CASE

TEST(ClassGUIDs, ConstantsEqualTheirTexts)
{
    for (const ClassGUIDCase& entry : g_classGUIDCases) {
        // Both directions are checked, constant to text and text to constant, so an error in one
        // conversion cannot hide behind the other.
        EXPECT_STREQ(qor_getGUIDString(*entry.m_guid).m_data, entry.m_text) << entry.m_name;
        guid_t parsed;
        parsed.fromString(entry.m_text);
        EXPECT_TRUE(parsed == *entry.m_guid) << entry.m_name;
    }
    // Only these constants share a text; a text pasted twice by mistake shows here.
    std::map<std::string, std::set<std::string>> namesByText;
    for (const ClassGUIDCase& entry : g_classGUIDCases) namesByText[entry.m_text].insert(entry.m_name);
    std::set<std::set<std::string>> shared;
    for (const auto& text : namesByText)
        if (text.second.size() > 1) shared.insert(text.second);
    // Sets of sets make the comparison independent of list order. Another deliberate sharing has
    // to be added here, and ending one of these means removing its row.
    const std::set<std::set<std::string>> expectedShared = {
        {"QOR_OBJECT_CLASS_GUID", "QOR_BINARY_RAW_FILE_FORMAT_GUID"},
        {"QOR_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID", "QOR_DEVICE_DRAWABLE_CLASS_GUID"},
        {"QOR_CONTROL_REMOTE_MESSAGE_CLASS_GUID", "QOR_MAIN_REMOTE_MESSAGE_CLASS_GUID"},
    };
    EXPECT_EQ(shared, expectedShared);
    static_assert(QOR_OBJECT_CLASS_GUID.m_bytes[0] == 0x98 && QOR_OBJECT_CLASS_GUID.m_bytes[15] == 0xb1,
                  "parsed at compile time, byte 0 first");
    EXPECT_STREQ(qor_getGUIDString(QOR_OBJECT_CLASS_GUID).m_data, "98880ce6-8e7d-4d88-89a8-8a97997c03b1");
}

} // namespace
