/*
 * Covers the two classes that carry a file path, the deferred-file object and the native-format
 * info, and the function that resolves a nested path against a document's folder. A round trip
 * runs through writeObject into a recording serializer, which keeps a list of call strings in
 * m_calls and the written values in m_root; a replay deserializer then feeds those values to a
 * fresh object. Serializers and deserializers take 0 for the text family and 1 for the binary one.
 * Tests that resolve paths or create objects by name run in fixtures derived from CurrentRegistry,
 * and creation by name works only after the allocators are added.
 */
#include "object_test_support.h"
#include "qor_deferredFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace deferredFileTests {

using objectTest::CurrentRegistry;
using objectTest::RecordingSerializer;
using objectTest::RecordedObject;
using objectTest::ReplayDeserializer;

namespace {

using Calls = std::vector<std::string>;

// The flag that the write reports into is local and dropped, so a test judges a write by its
// return value and the recorded calls. With headerPass 1 the object declares its variables instead
// of writing values.
template <typename T>
bool_t writeObject(T* object, RecordingSerializer& serializer, bool_t headerPass = 0)
{
    bool_t flag = 0;
    return object->writeSerialized(&serializer, headerPass, flag);
}

// The length comes from strlen, so the terminating zero is left out and a zero inside the text
// would end it: "abc" gives 3 bytes.
qor::Array<unsigned char> bytesOf(const char* text)
{
    qor::Array<unsigned char> bytes;
    bytes.pushBackRange(text, std::strlen(text));
    return bytes;
}

TEST(DeferredFileObject, IdentityAndDefaults)
{
    qor::DeferredFileObject* object = new qor::DeferredFileObject();
    // An empty path still has m_size 1, because the terminating zero is counted; a test for
    // emptiness must not compare with 0.
    EXPECT_EQ(object->getFilePath().m_size, 1u);
    EXPECT_FALSE(object->isReadOnly());
    EXPECT_STREQ(object->getClassName().m_data, "DeferredFileObject");
    EXPECT_EQ(object->getClassVersion(), 100u);
    EXPECT_EQ(object->getClassGUID(), QOR_DEFERRED_FILE_OBJECT_CLASS_GUID);
    // The GUID walk goes from the class up to its bases. It reaches the object level but not the
    // data-format level, which is no base of this class.
    EXPECT_TRUE(object->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(object->findClassGUID(QOR_DATA_FORMAT_INFO_CLASS_GUID));
    EXPECT_EQ(object->getDeferredFileObjectReserved()->m_object, object);
    // Both fields leave their defaults first, otherwise the checks after clear would pass even if
    // clear did nothing.
    object->setFilePath("pages/a.qgp");
    object->setReadOnly(1);
    object->clear();
    EXPECT_EQ(object->getFilePath().m_size, 1u);
    EXPECT_FALSE(object->isReadOnly());
    object->release();
}

TEST(NativeFormatInfo, ClassChainAnswersEveryLevel)
{
    qor::NativeFormatInfo* info = new qor::NativeFormatInfo();
    // The lookup hands back the object as an IObject pointer, so the pointer to compare with is
    // converted once here. Each GUID of the chain must give this same pointer, whichever level it
    // names.
    qor::IObject* asObject = info;
    EXPECT_STREQ(info->getClassName().m_data, "NativeFormatInfo");
    for (const guid_t& guid : {QOR_NATIVE_FORMAT_INFO_CLASS_GUID, QOR_DATA_FORMAT_INFO_CLASS_GUID, QOR_OBJECT_CLASS_GUID}) {
        EXPECT_TRUE(info->findClassGUID(guid));
        EXPECT_EQ(info->findInterfaceObjectByClassGUID(guid), asObject);
    }
    EXPECT_FALSE(info->findClassGUID(QOR_COMPRESSION_INFO_CLASS_GUID));
    EXPECT_EQ(info->findInterfaceObjectByClassGUID(QOR_COMPRESSION_INFO_CLASS_GUID), nullptr);
    EXPECT_EQ(info->getAccessType(), qor::NativeFormatAccessTypeEnum::DATA);
    info->release();
}

TEST(DeferredFileObject, RoundTripInBothFamiliesAndPasses)
{
    qor::DeferredFileObject source;
    source.setFilePath("parts/wheel.q3d");
    source.setReadOnly(1);
    const guid_t guid = source.getGUID();
    for (bool_t binary : {0, 1}) {
        RecordingSerializer serializer(binary);
        ASSERT_TRUE(writeObject(&source, serializer));
        // Every value is a single value: the text formats write them all in the property pass.
        EXPECT_EQ(serializer.m_calls.size(), 4u);
        // Calls 0 and 1 are the guid and version of the object level, as the header pass test
        // lists them, so the values of this class start at index 2.
        EXPECT_EQ(serializer.m_calls[2], "string filePath=parts/wheel.q3d @");
        EXPECT_EQ(serializer.m_calls[3], "boolean readOnly=1 @");
        qor::DeferredFileObject target;
        ReplayDeserializer deserializer(serializer.m_root, binary);
        ASSERT_TRUE(target.readSerialized(&deserializer));
        EXPECT_STREQ(target.getFilePath().m_data, "parts/wheel.q3d");
        EXPECT_TRUE(target.isReadOnly());
        // The target got a GUID of its own when it was built; equality here shows that reading
        // replaces it with the recorded one.
        EXPECT_EQ(target.getGUID(), guid);
    }
}

TEST(NativeFormatInfo, RoundTripAndAccessTypeByFamily)
{
    qor::NativeFormatInfo source;
    source.setFormatName("png");
    source.setAccessType(qor::NativeFormatAccessTypeEnum::FILE_PATH);
    source.setFilePath("images/logo.png");
    source.setOriginalFile(bytesOf("0123456789abcdef"));

    RecordingSerializer text(0);
    ASSERT_TRUE(writeObject(&source, text));
    // Scalars as properties in the first pass, the original file as an element in the second.
    EXPECT_EQ(Calls(text.m_calls.begin() + 2, text.m_calls.end()),
              (Calls{"string formatName=png @", "uint8 accessType=FILE_PATH @", "string filePath=images/logo.png @",
                     "boolean readOnly=0 @", "uint8[] originalFile count=16 perLine=4"}));
    RecordingSerializer binary(1);
    ASSERT_TRUE(writeObject(&source, binary));
    // Binary writes the enum as its number, where text writes its name. Index 3 follows guid,
    // version and formatName, and FILE_PATH is 2.
    EXPECT_EQ(binary.m_calls[3], "uint8 accessType=2 @");

    // The same reader must take the access type in both spellings, "FILE_PATH" from the text
    // record and 2 from the binary one.
    for (RecordingSerializer* serializer : {&text, &binary}) {
        qor::NativeFormatInfo target;
        ReplayDeserializer deserializer(serializer->m_root, serializer->m_binary);
        ASSERT_TRUE(target.readSerialized(&deserializer));
        EXPECT_STREQ(target.getFormatName().m_data, "png");
        EXPECT_EQ(target.getAccessType(), qor::NativeFormatAccessTypeEnum::FILE_PATH);
        EXPECT_STREQ(target.getFilePath().m_data, "images/logo.png");
        ASSERT_EQ(target.getOriginalFile().getSize(), 16u);
        EXPECT_EQ(std::memcmp(target.getOriginalFile().getData(), "0123456789abcdef", 16), 0);
    }
}

TEST(NativeFormatInfo, HeaderPassDeclaresInOrder)
{
    qor::NativeFormatInfo source;
    RecordingSerializer serializer(1);
    ASSERT_TRUE(writeObject(&source, serializer, 1));
    // The whole list is compared because order counts: the object level comes first, then
    // formatName of the data-format level, then the four variables of this class.
    EXPECT_EQ(serializer.m_calls,
              (Calls{"header string guid", "header uint32 version", "header string formatName", "header uint8 accessType",
                     "header string filePath", "header boolean readOnly", "header uint8[] originalFile"}));
}

TEST(NativeFormatInfo, ValuesPerLineOfTheOriginalFile)
{
    // The expected value is the whole part of the square root of the size: 24 gives 4 because 5 *
    // 5 is already 25, and 25 gives 5. Size 0 gives 0, so code that divides by this value must
    // handle an empty array first.
    const struct {
        unsigned long size;
        uint32_t perLine;
    } cases[] = {{0, 0}, {1, 1}, {16, 4}, {17, 4}, {24, 4}, {25, 5}};
    for (const auto& c : cases) {
        qor::NativeFormatInfo info;
        // A null source serves here because only the number of bytes matters; their contents are
        // not checked.
        info.getMutableOriginalFile().pushBackRange(nullptr, c.size);
        RecordingSerializer serializer(1);
        ASSERT_TRUE(writeObject(&info, serializer));
        EXPECT_EQ(serializer.m_calls.back(), "uint8[] originalFile count=" + std::to_string(c.size) +
                                                 " perLine=" + std::to_string(c.perLine));
    }
    // The largest 32-bit count must round down: 65535 * 65535 is 4294836225 and fits, while 65536
    // * 65536 is one more than the count.
    EXPECT_EQ(qor::getValuesPerLine(0xFFFFFFFFu), 65535u);
}

TEST(NativeFormatInfo, MissingVariablesOnRead)
{
    RecordedObject empty;
    ReplayDeserializer deserializer(empty, 1);
    // No "accessType" gives DATA even on the level read alone, over FILE_PATH.
    qor::NativeFormatInfo info;
    // Both fields get values other than their defaults, so the single-level read shows the
    // difference: the missing access type is reset to DATA, while the missing path leaves
    // "kept.png" in place.
    info.setAccessType(qor::NativeFormatAccessTypeEnum::FILE_PATH);
    info.setFilePath("kept.png");
    ASSERT_TRUE(info.readSerialized_Backwards(&deserializer));
    EXPECT_EQ(info.getAccessType(), qor::NativeFormatAccessTypeEnum::DATA);
    EXPECT_STREQ(info.getFilePath().m_data, "kept.png");
    // readSerialized clears first.
    ASSERT_TRUE(info.readSerialized(&deserializer));
    EXPECT_EQ(info.getFilePath().m_size, 1u);

    // The deferred-file object reads onto its current state.
    qor::DeferredFileObject deferred;
    deferred.setFilePath("kept.qgp");
    ASSERT_TRUE(deferred.readSerialized(&deserializer));
    EXPECT_STREQ(deferred.getFilePath().m_data, "kept.qgp");
}

TEST(NativeFormatInfo, CloneCopiesOwnedBytesAndSharesForeignOnes)
{
    qor::NativeFormatInfo owning;
    owning.setOriginalFile(bytesOf("abc"));
    qor::NativeFormatInfo* copy = dynamic_cast<qor::NativeFormatInfo*>(owning.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getOriginalFile().getData(), owning.getOriginalFile().getData());
    ASSERT_EQ(copy->getOriginalFile().getSize(), 3u);
    // Changing the source after the clone shows that the two hold separate storage: the copy still
    // reads 'a'.
    owning.getMutableOriginalFile().getData()[0] = 'x';
    EXPECT_EQ(copy->getOriginalFile().getData()[0], 'a');
    copy->release();

    unsigned char foreign[4] = {1, 2, 3, 4};
    qor::Array<unsigned char> bound;
    // Binding makes the array point at memory it does not own. Setting it as the original file and
    // cloning the object both keep that pointer, so the memory must outlive all of them; here it
    // is declared first and thus destroyed last.
    bound.bindFixedSizeData(foreign, 4);
    qor::NativeFormatInfo sharing;
    sharing.setOriginalFile(bound);
    EXPECT_EQ(sharing.getOriginalFile().getData(), foreign);
    copy = dynamic_cast<qor::NativeFormatInfo*>(sharing.clone());
    EXPECT_EQ(copy->getOriginalFile().getData(), foreign);
    copy->release();
}

TEST(NativeFormatInfo, CompanionRunsOnlyItsOwnClassLevel)
{
    qor::NativeFormatInfo source;
    source.setFormatName("jpg");
    source.setFilePath("a.jpg");
    qor::NativeFormatInfo target;
    // A companion's copy moves the fields of one class level only. The format name arrives with
    // the data-format level, and the path stays empty until the native-format companion copies its
    // own level.
    target.getDataFormatInfoReserved()->copy_Backwards(&source);
    EXPECT_STREQ(target.getFormatName().m_data, "jpg");
    EXPECT_EQ(target.getFilePath().m_size, 1u);
    target.getNativeFormatInfoReserved()->copy_Backwards(&source);
    EXPECT_STREQ(target.getFilePath().m_data, "a.jpg");
}

TEST(NativeFormatInfo, AccessTypeNameMap)
{
    qor::String name("FILE_PATH");
    // The last argument gives the direction: 1 turns the name into the value, 0 the value into the
    // name. 9 belongs to no access type, so a failed lookup that wrote to the value would show.
    unsigned char value = 9;
    EXPECT_TRUE(qor::constantMapCallbackNativeFormatAccessTypeEnum(name, value, 1));
    EXPECT_EQ(value, 2);
    value = 1;
    EXPECT_TRUE(qor::constantMapCallbackNativeFormatAccessTypeEnum(name, value, 0));
    EXPECT_STREQ(name.m_data, "ORIGINAL_FILE");
    // Names are matched with case. The lookup fails and must leave the 9 alone, just as the failed
    // lookup of 3 below must leave the name alone.
    name = "file_path";
    value = 9;
    EXPECT_FALSE(qor::constantMapCallbackNativeFormatAccessTypeEnum(name, value, 1));
    EXPECT_EQ(value, 9);
    value = 3;
    EXPECT_FALSE(qor::constantMapCallbackNativeFormatAccessTypeEnum(name, value, 0));
    EXPECT_STREQ(name.m_data, "file_path");
    // An access type without a name is written as its number by the text formats.
    qor::NativeFormatInfo info;
    info.setAccessType(static_cast<qor::NativeFormatAccessTypeEnum>(3));
    RecordingSerializer text(0);
    ASSERT_TRUE(writeObject(&info, text));
    EXPECT_EQ(text.m_root.m_values["accessType"], "3");
}

TEST(DeferredFileObject, NullSourceCopyIsFatal)
{
    qor::DeferredFileObject object;
    // The statement runs in a child process, so the application data set there never reaches the
    // other tests. The log is sent to stderr because that is the stream the pattern is matched
    // against, and the pattern is a regular expression, hence the escaped parentheses and stars.
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = new qor::ApplicationData();
            qor_setApplicationData(data);
            data->m_logFile = stderr;
            data->m_logFileOpened = 1;
            object.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::DeferredFileObject::copy_Backwards\\(const qor::DeferredFileObject\\*\\): assert\\(p_src != NULL\\)");
}

class DocumentPath : public CurrentRegistry {};

TEST_F(DocumentPath, PathsStayInsideTheDocumentFolder)
{
    // Backslashes count as separators and come out as slashes. A ".." is refused wherever it
    // stands as a whole segment, even in "sub/..", which would not climb above the folder; "a..b"
    // and "c.." are plain names and pass. A "." segment is kept as it is.
    const struct {
        const char* path;
        const char* resolved;  // null: refused
    } cases[] = {
        {"a.qgp", "/doc/a.qgp"},
        {"sub/a.qgp", "/doc/sub/a.qgp"},
        {"sub\\a.qgp", "/doc/sub/a.qgp"},
        {"./a.qgp", "/doc/./a.qgp"},
        {"a..b/c..", "/doc/a..b/c.."},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"..", nullptr},
        {"../a.qgp", nullptr},
        {"sub/../../a.qgp", nullptr},
        {"sub\\..\\a.qgp", nullptr},
        {"sub/..", nullptr},
    };
    for (const auto& c : cases) {
        // The starting text shows that a refusal leaves the output string as it was, so a caller
        // must look at the return value before using it.
        qor::String resolved("untouched");
        testing::internal::CaptureStdout();
        const bool_t result = qor_resolveDocumentPath(qor::String(c.path), qor::String("/doc/"), resolved);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.resolved != nullptr) << c.path;
        EXPECT_STREQ(resolved.m_data, c.resolved != nullptr ? c.resolved : "untouched") << c.path;
        EXPECT_EQ(log.empty(), c.resolved != nullptr) << c.path;
    }
}

TEST_F(DocumentPath, RefusalWarnings)
{
    const char* signature = "bool_t qor_resolveDocumentPath(const qor::String&, const qor::String&, qor::String&): ";
    const struct {
        const char* path;
        std::string message;
    } cases[] = {
        {"/abs/x.qgp", "Refused absolute file path /abs/x.qgp: a nested file must stay inside the document's folder"},
        {"a/../../x.qgp", "Refused file path a/../../x.qgp: \"..\" would leave the document's folder"},
        {"", "Refused empty file path: a nested file must be named inside the document's folder"},
    };
    // Each refusal logs exactly one line, with the function's signature in front and the path
    // quoted as the caller gave it. Changing the signature or the wording means changing these
    // strings.
    for (const auto& c : cases) {
        qor::String resolved;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(qor_resolveDocumentPath(qor::String(c.path), qor::String("/doc/"), resolved));
        EXPECT_EQ(objectTest::loggedLines(testing::internal::GetCapturedStdout()), signature + c.message + "\n");
    }
}

class DeferredFileRegistration : public CurrentRegistry {};

TEST_F(DeferredFileRegistration, ClassesAreCreatedByName)
{
    qor_addObjectAllocator<qor::DeferredFileObject>();
    qor_addObjectAllocator<qor::DataFormatInfo>();
    qor_addObjectAllocator<qor::NativeFormatInfo>();
    for (const char* name : {"DeferredFileObject", "DataFormatInfo", "NativeFormatInfo"}) {
        qor::IObject* object = qor_createObjectFromName(qor::String(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassName().m_data, name);
        object->release();
    }
    // Creation by name returns the general IObject pointer; the cast shows that the specific
    // interface can be reached from it.
    qor::IObject* object = qor_createObjectFromName(qor::String("NativeFormatInfo"));
    EXPECT_NE(dynamic_cast<qor::INativeFormatInfo*>(object), nullptr);
    object->release();
}

} // namespace

} // namespace deferredFileTests
