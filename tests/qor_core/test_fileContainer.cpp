/*
 * Saves and loads objects through the four entry points for data and files and checks both the
 * bytes and the exact log text. A binary document is a 32-byte prefix (16 bytes of magic, 8 of
 * digest, 8 of payload size) followed by the payload; a typical case saves a plain object, alters
 * the bytes or the arguments and loads again. The fixture provides the class registry and the
 * folder m_folder for the file cases. The xml and json documents carry no such prefix. One case
 * runs without the registry and expects a refusal from the four functions.
 */
#include "fileContainer_test_support.h"
#include "qor_compression.h"
#include "qor_process.h"
#include "qor_qbf.h"
#include "qor_test_replacedFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <string>

using fileContainerTest::Bytes;
using fileContainerTest::CoreRegistry;
using fileContainerTest::TestHolder;
using fileContainerTest::fromHex;
using fileContainerTest::logOf;
using fileContainerTest::readFile;
using fileContainerTest::toArray;
using fileContainerTest::toBytes;
using fileContainerTest::writeFile;

namespace {

// The qbf payload of a plain object (class "Object", zero GUID, version 100) saved as "qbf".
const char* const GOLDEN_OBJECT_PAYLOAD =
    "00030001100062574670626C396F5A57466B5A58493D000210005A6D6C735A55"
    "686C5957526C63673D3DFE00000210005A6D6C735A553969616D566A64413D3D"
    "FF00000000021800526D6C735A555A76636D31686445686C5957526C63673D3D"
    "000308005A6D3979625746300F0000000C00646D567963326C7662673D3D0700"
    "000008006157356D62773D3D0F0000000003080054324A715A574E3000020800"
    "5A3356705A413D3D0F0000000C00646D567963326C7662673D3D070000001C00"
    "0000000000000600000000000000000463574A6D640000000200000000000000"
    "00001800000000000000080054324A715A574E30020000000000000000006400"
    "0000";

// The expected log lines start with the signature of the entry point that wrote them, so these
// four prefixes have to follow a change of name, parameter or return type.
const char* const LOAD_FROM_DATA = "qor::IObject* qor_loadFromData(const qor::Array<unsigned char>&, const qor::String&, "
                                   "const qor::String&): ";
const char* const LOAD_FROM_FILE =
    "qor::IObject* qor_loadFromFile(const qor::String&, const qor::String&, const qor::String&): ";
const char* const SAVE_TO_DATA =
    "bool_t qor_saveToData(qor::IObject*, qor::Array<unsigned char>&, const qor::String&, bool_t, const qor::String&): ";
const char* const SAVE_TO_FILE =
    "bool_t qor_saveToFile(qor::IObject*, const qor::String&, const qor::String&, bool_t, const qor::String&): ";

// Gives the bytes that the format and damage cases start from. The check inside is an EXPECT
// because an ASSERT returns without a value and cannot stand in a function that returns Bytes;
// after a failed save the caller still gets whatever the array holds.
Bytes savePlainObject(const char* format)
{
    qor::Object object;
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(&object, data, format, 1, ""));
    return toBytes(data);
}

// The cast gives null both for a failed load and for an object of another class, so one ASSERT_NE
// on the result covers the two cases before the fields are read.
qor::Object* asObject(qor::IObject* object) { return dynamic_cast<qor::Object*>(object); }

class FileContainer : public CoreRegistry {};

} // namespace

// ---- the binary container

TEST_F(FileContainer, PlainObjectIsTheGoldenQbfDocumentAndLoadsBack)
{
    const Bytes bytes = savePlainObject("qbf");
    // The size is asserted first because the slices below reach 32 bytes past begin(). 290 is the
    // 32-byte prefix plus 258 bytes of payload.
    ASSERT_EQ(290u, bytes.size());
    EXPECT_EQ(fromHex("b136dd6d3d1d45e681ab6897c140739b"), Bytes(bytes.begin(), bytes.begin() + 16));
    // XXH64 of the payload with the qbf seed, computed independently, little-endian.
    EXPECT_EQ(fromHex("4a9a3a8a79922a9b"), Bytes(bytes.begin() + 16, bytes.begin() + 24));
    // The payload size is stored as eight little-endian bytes: 290 - 32 = 258 = 0x0102, which
    // gives 02 01 and six zero bytes.
    EXPECT_EQ(fromHex("0201000000000000"), Bytes(bytes.begin() + 24, bytes.begin() + 32));
    EXPECT_EQ(fromHex(GOLDEN_OBJECT_PAYLOAD), Bytes(bytes.begin() + 32, bytes.end()));

    qor::Object object;
    // The empty format argument leaves the choice to the extension, here qbf, and the file must
    // match the data document byte for byte.
    ASSERT_TRUE(qor_saveToFile(&object, path("plain.qbf"), "", 1, ""));
    EXPECT_EQ(bytes, readFile(path("plain.qbf")));

    // Both loads run before the first pass of the loop, since the braces build the whole list. The
    // file is named relative to the folder in the third argument.
    for (qor::IObject* loaded : {qor_loadFromData(toArray(bytes), "qbf", ""),
                                 qor_loadFromFile("plain.qbf", "", m_folder.c_str())}) {
        ASSERT_NE(nullptr, asObject(loaded));
        EXPECT_STREQ("Object", loaded->getClassName().m_data);
        EXPECT_EQ(100u, asObject(loaded)->m_version);
        EXPECT_EQ(guid_t(), asObject(loaded)->m_guid);
        // A loaded object belongs to the caller, who gives it back with release().
        loaded->release();
    }
}

TEST_F(FileContainer, RawDocumentHasTheRawMagicAndSeed)
{
    const Bytes bytes = savePlainObject("raw");
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(fromHex("98880ce68e7d4d8889a88a97997c03b1"), Bytes(bytes.begin(), bytes.begin() + 16));
    // The digest covers the payload from byte 32 on and not the prefix, and the seed belongs to
    // the format, so equal payloads in raw and qbf would still have different digests.
    const uint64_t digest = qor_xxHash64(bytes.data() + 32, bytes.size() - 32, QOR_BINARY_RAW_FILE_FORMAT_SEED);
    // Byte n of the stored digest holds bits 8n to 8n + 7 of the value, so bytes[16] has the
    // lowest eight bits and bytes[23] the highest.
    for (int byte = 0; byte < 8; ++byte) EXPECT_EQ((digest >> (8 * byte)) & 0xFF, bytes[16 + byte]);
    qor::IObject* loaded = qor_loadFromData(toArray(bytes), "raw", "");
    ASSERT_NE(nullptr, loaded);
    loaded->release();
}

// Each damaged container gives its WARNING, in the order the checks run, from data and from a file.
TEST_F(FileContainer, DamagedContainersGiveTheirWarningsInOrder)
{
    const Bytes valid = savePlainObject("qbf");
    // Takes the bytes by value, so valid stays whole for the next row. Flipping one bit changes
    // the byte whatever it held before.
    const auto flip = [](Bytes bytes, size_t position) {
        bytes[position] ^= 0x01;
        return bytes;
    };
    const auto head = [](const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); };
    Bytes zeroSize = valid;
    // Bytes 24 to 31 hold the payload size; clearing them leaves magic, digest and payload as they
    // were.
    std::fill(zeroSize.begin() + 24, zeroSize.begin() + 32, 0);
    Bytes rawMagic = valid;
    const Bytes rawMagicBytes = fromHex("98880ce68e7d4d8889a88a97997c03b1");
    // Just the magic is exchanged, so digest and payload still belong to qbf. The expected message
    // therefore shows that the magic is judged before the digest.
    std::copy(rawMagicBytes.begin(), rawMagicBytes.end(), rawMagic.begin());
    struct Case {
        const char* what;
        Bytes bytes;
        const char* format;
        const char* message;  // "%s" stands for the file's path
    };
    // The rows fix the order of the checks: 16 bytes for the magic, the magic itself, a payload
    // behind the prefix with a stored size other than 0, then the digest. Thus 20 bytes with a bad
    // magic report the identifier and not the missing length. A payload one byte short, 257 of
    // 258, counts as corrupted data.
    const Case cases[] = {
        {"15 bytes", head(valid, 15), "qbf", "Unable to deserialize %s. Not enough data"},
        {"bad magic, 20 bytes", flip(head(valid, 20), 3), "qbf", "Unable to deserialize %s. Corrupted header identifier"},
        {"prefix only", head(valid, 32), "qbf", "Unable to deserialize %s. Not enough data"},
        {"stored size 0", zeroSize, "qbf", "Unable to deserialize %s. Not enough data"},
        {"payload byte", flip(valid, 200), "qbf", "Unable to deserialize %s. Corrupted data"},
        {"digest byte", flip(valid, 17), "qbf", "Unable to deserialize %s. Corrupted data"},
        {"cut payload", head(valid, valid.size() - 1), "qbf", "Unable to deserialize %s. Corrupted data"},
        {"magic before digest", flip(flip(valid, 0), 200), "qbf", "Unable to deserialize %s. Corrupted header identifier"},
        {"qbf read as raw", valid, "raw", "Unable to deserialize raw format because file format is qbf"},
        {"raw read as qbf", rawMagic, "qbf", "Unable to deserialize qbf format because file format is raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message(c.message);
        const size_t mark = message.find("%s");
        // Replaces the two characters of the mark, so "Unable to deserialize %s. Corrupted data"
        // becomes "Unable to deserialize data. Corrupted data". The two rows without a mark name
        // formats instead of a source, and their text is the same for data and file.
        const std::string dataMessage =
            mark == std::string::npos ? message : message.substr(0, mark) + "data" + message.substr(mark + 2);
        const std::string file = path("damaged.bin");
        const std::string fileMessage =
            mark == std::string::npos ? message : message.substr(0, mark) + "file: " + file + message.substr(mark + 2);
        // Starts at a non-null dummy that is never dereferenced, so the first null check below
        // proves that the load returned null and not that the variable kept its old value.
        qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
        // logOf runs the lambda, which sets loaded as a side effect, so the null check has to come
        // after this comparison.
        EXPECT_EQ(std::string(LOAD_FROM_DATA) + dataMessage + "\n",
                  logOf([&] { loaded = qor_loadFromData(toArray(c.bytes), c.format, ""); }));
        EXPECT_EQ(nullptr, loaded);
        writeFile(file, c.bytes);
        EXPECT_EQ(std::string(LOAD_FROM_FILE) + fileMessage + "\n",
                  logOf([&] { loaded = qor_loadFromFile(file.c_str(), c.format, ""); }));
        EXPECT_EQ(nullptr, loaded);
    }
}

// The load must take the payload length from the prefix and not from the array; otherwise the
// digest would also cover the second document and fail.
TEST_F(FileContainer, BytesAfterThePayloadAreIgnored)
{
    qor::Object object;
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&object, data, "qbf", 1, ""));
    const size_t first = data.getSize();
    TestHolder holder;
    // Saving into an array that already holds a document adds the new one behind it. The growth is
    // asserted below, because without it there would be no trailing bytes to ignore.
    ASSERT_TRUE(qor_saveToData(&holder, data, "qbf", 1, ""));
    ASSERT_GT(data.getSize(), first);
    qor::IObject* loaded = qor_loadFromData(data, "qbf", "");
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Object", loaded->getClassName().m_data);
    loaded->release();
}

// ---- formats and paths

TEST_F(FileContainer, DocumentFormatMustMatchTheRequestedOne)
{
    // Both names are served by the qbf serializer, so the container of one passes the checks of
    // the other. What tells them apart is the format name recorded in the document.
    qor_addSerializerFileFormat("qgp", "qbf");
    qor_addSerializerFileFormat("q2d", "qbf");
    qor::Object object;
    ASSERT_TRUE(qor_saveToFile(&object, "page.qgp", "", 1, m_folder.c_str()));
    // Puts the same bytes under another extension. The load is given no format, takes q2d from the
    // file name and finds qgp inside.
    writeFile(path("page.q2d"), readFile(path("page.qgp")));
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    EXPECT_EQ(std::string(LOAD_FROM_FILE) + "The file format: qgp doesn't match the requested format: q2d\n",
              logOf([&] { loaded = qor_loadFromFile("page.q2d", "", m_folder.c_str()); }));
    EXPECT_EQ(nullptr, loaded);

    // An explicit format wins over the extension: the document records qbf although the file is
    // called explicit.qgp. A load that goes by the extension asks for qgp and fails, while the
    // same load with qbf named succeeds.
    ASSERT_TRUE(qor_saveToFile(&object, "explicit.qgp", "qbf", 1, m_folder.c_str()));
    EXPECT_EQ(std::string(LOAD_FROM_FILE) + "The file format: qbf doesn't match the requested format: qgp\n",
              logOf([&] { loaded = qor_loadFromFile("explicit.qgp", "", m_folder.c_str()); }));
    EXPECT_EQ(nullptr, loaded);
    loaded = qor_loadFromFile("explicit.qgp", "qbf", m_folder.c_str());
    ASSERT_NE(nullptr, loaded);
    loaded->release();

    // Data documents are checked the same way.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&object, data, "qgp", 1, ""));
    EXPECT_EQ(std::string(LOAD_FROM_DATA) + "The file format: qgp doesn't match the requested format: q2d\n",
              logOf([&] { loaded = qor_loadFromData(data, "q2d", ""); }));
    EXPECT_EQ(nullptr, loaded);
}

TEST_F(FileContainer, PathWithoutExtensionLoadsAsQbfButCannotBeSaved)
{
    qor::Object object;
    bool_t saved = 1;
    // Two messages are expected in this order, first from the serializer lookup and then from the
    // entry point. Both end in an empty name because neither the argument nor the path gives a
    // format.
    EXPECT_EQ("qor::ISerializer* qor_getSerializerFromFileFormat(const qor::String&): Serializer not found for file "
              "format: \n" +
                  std::string(SAVE_TO_FILE) + "Unable to find serializer for format: \n",
              logOf([&] { saved = qor_saveToFile(&object, "noext", "", 1, m_folder.c_str()); }));
    EXPECT_FALSE(saved);
    // The refused save must not leave an empty file behind.
    EXPECT_TRUE(fileContainerTest::listFolder(m_folder).empty());

    // Loading is more lenient than saving: without format and extension the document is read as
    // qbf. That is also the name recorded inside, so the format comparison passes.
    writeFile(path("noext"), savePlainObject("qbf"));
    qor::IObject* loaded = qor_loadFromFile("noext", "", m_folder.c_str());
    ASSERT_NE(nullptr, loaded);
    loaded->release();

    // No case folding: "QGP" is not a registered format.
    qor_addSerializerFileFormat("qgp", "qbf");
    EXPECT_FALSE(qor_saveToFile(&object, "PAGE.QGP", "", 1, m_folder.c_str()));
}

TEST_F(FileContainer, RelativePathsJoinTheDirectoryAndBackslashesBecomeSlashes)
{
    ASSERT_EQ(0, mkdir(path("sub").c_str(), 0700));
    qor::Object object;
    // On a POSIX system a backslash is an ordinary character in a file name. Without the
    // conversion the document would land in the folder itself, under a name that contains the
    // backslash, and not inside sub.
    ASSERT_TRUE(qor_saveToFile(&object, "sub\\a.qbf", "", 1, m_folder.c_str()));
    EXPECT_EQ(savePlainObject("qbf"), readFile(path("sub/a.qbf")));
    // The path already leads to the file, so the directory argument must be left out; joined to
    // /nowhere/ the load would find nothing.
    qor::IObject* loaded = qor_loadFromFile(path("sub/a.qbf").c_str(), "", "/nowhere/");
    ASSERT_NE(nullptr, loaded);
    loaded->release();
    // rmdir removes empty folders only, so the file has to go first.
    std::remove(path("sub/a.qbf").c_str());
    rmdir(path("sub").c_str());
}

// ---- failures of the entry points

TEST_F(FileContainer, FailedSaveLeavesTheExistingFile)
{
    const Bytes previous = {'O', 'L', 'D'};
    writeFile(path("kept.qbf"), previous);
    bool_t saved = 1;
    // errno after a failed save: the system's reason for a file that was not written, else 0.
    int reason = -1;
    EXPECT_EQ(std::string(SAVE_TO_FILE) + "The object cannot be serialized into data: bad object content\n",
              logOf([&] {
                  saved = qor_saveToFile(nullptr, "kept.qbf", "", 1, m_folder.c_str());
                  // Copied inside the lambda, right after the save, because later library calls
                  // may overwrite errno.
                  reason = errno;
              }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(0, reason);
    EXPECT_EQ(previous, readFile(path("kept.qbf")));
    // The listing also catches a temporary file left beside the target, which the comparison of
    // contents would miss.
    EXPECT_EQ(std::vector<std::string>{"kept.qbf"}, fileContainerTest::listFolder(m_folder));

    qor::Array<unsigned char> data;
    // One byte stands in the array beforehand, so the check below can tell an untouched array from
    // one that was cleared or partly written.
    data.pushBack(7);
    EXPECT_EQ(std::string(SAVE_TO_DATA) + "The object cannot be serialized into data: bad object content\n",
              logOf([&] { saved = qor_saveToData(nullptr, data, "qbf", 1, ""); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes{7}, toBytes(data));

    // Here the object is valid and the folder is absent, so the failure comes from the system and
    // errno carries its reason, unlike the null object above, which leaves 0.
    const std::string missingFolder = path("missing/a.qbf");
    qor::Object object;
    EXPECT_EQ(std::string(SAVE_TO_FILE) + "Unable to open file: " + missingFolder +
                  " for writing: No such file or directory\n",
              logOf([&] {
                  saved = qor_saveToFile(&object, missingFolder.c_str(), "", 1, "");
                  reason = errno;
              }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(ENOENT, reason);
}

// A write that the file system refuses (here a file size limit, as a full disk would) fails the
// save and leaves the previous file and no temporary file.
TEST_F(FileContainer, ShortWriteFailsTheSaveAndKeepsTheFile)
{
    const Bytes previous = {'O', 'L', 'D', ' ', 'D', 'O', 'C'};
    writeFile(path("limited.qbf"), previous);
    const std::string folder = m_folder;
    // The statement runs in a child process, so the limit ends with it. Test failures inside a
    // child do not count in the parent, which is why the outcome travels as the exit code: 0 if
    // the save failed with EFBIG and the old file stands alone in the folder.
    EXPECT_EXIT(
        {
            bool_t saved = 1;
            qorTest::withFileSizeLimit(64, [&] {
                qor::Object object;
                // The document is 290 bytes long, so the limit of 64 stops the write partway.
                saved = qor_saveToFile(&object, "limited.qbf", "", 1, folder.c_str());
            });
            const bool ok = !saved && errno == EFBIG && readFile(folder + "limited.qbf") == previous &&
                            fileContainerTest::listFolder(folder).size() == 1;
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(previous, readFile(path("limited.qbf")));
}

// A save leaves what a plain write would: the links followed by the system, a file that is not the
// writer's own plain file written in place, a replaced file's mode, owner and attributes kept, no
// stray file after a crash, and a file or folder that may not be written left as it was.
TEST_F(FileContainer, AReplacedFileKeepsWhatItsOwnerReliesOn)
{
    // The helper does the checking and calls back with the path to save to; the lambda answers
    // whether the save succeeded, turned from bool_t into bool.
    qorTest::checkReplacedFiles("qbf", [](const std::string& path) {
        qor::Object object;
        return qor_saveToFile(&object, path.c_str(), "", 1, "") != 0;
    });
}

TEST_F(FileContainer, UnknownObjectClassAndMissingHeaderFail)
{
    // A document naming a class nobody registered.
    class Unregistered : public qor::Object {
    public:
        // A save records the class name that the object answers, so this override is enough to
        // make a document that fits no registered class. The static String keeps the returned
        // reference valid after the call.
        const qor::String& getClassName() const override
        {
            static const qor::String name("Unregistered");
            return name;
        }
    } object;
    qor::Array<unsigned char> data;
    // The save succeeds although the class is unknown; the failure appears when the load has to
    // create the object from its name.
    ASSERT_TRUE(qor_saveToData(&object, data, "qbf", 1, ""));
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    EXPECT_EQ(std::string(LOAD_FROM_DATA) + "The object cannot be deserialized from data: bad data format\n",
              logOf([&] { loaded = qor_loadFromData(data, "qbf", ""); }));
    EXPECT_EQ(nullptr, loaded);
    writeFile(path("unknown.qbf"), toBytes(data));
    // The file route says "from loaded data" where the data route says "from data", so one
    // expected text cannot serve both.
    EXPECT_EQ(std::string(LOAD_FROM_FILE) + "The object cannot be deserialized from loaded data: bad data format\n",
              logOf([&] { loaded = qor_loadFromFile("unknown.qbf", "", m_folder.c_str()); }));
    EXPECT_EQ(nullptr, loaded);

    // A qbf payload without "fileHeader": a bare object variable.
    qor::QbfSerializer serializer;
    // The payload is built by hand in the order of the serializer: begin, a header pass that
    // announces the variable, endWriteHeader, the same variable with its content, and end.
    ASSERT_TRUE(serializer.begin());
    bool_t flag = 0;
    qor::Object bare;
    ASSERT_TRUE(serializer.beginWriteHeader());
    ASSERT_TRUE(qor::writeHeaderSingleObject<qor::IObject>(&serializer, "fileObject", &bare, flag));
    serializer.endWriteHeader();
    ASSERT_TRUE(qor::writeSingleObject<qor::IObject>(&serializer, "fileObject", &bare));
    const unsigned char* output = static_cast<const unsigned char*>(serializer.getOutputData());
    // Copied before end(), since the output buffer belongs to the serializer and need not outlast
    // the session.
    Bytes payload(output, output + serializer.getOutputSize());
    serializer.end();
    Bytes document = fromHex("b136dd6d3d1d45e681ab6897c140739b");
    // The container itself is made valid, with the qbf magic, a matching digest and the right
    // size. Its checks then pass, and the load fails at the point under test, the absent
    // fileHeader.
    const uint64_t digest = qor_xxHash64(payload.data(), payload.size(), QOR_BINARY_QBF_FILE_FORMAT_SEED);
    for (int byte = 0; byte < 8; ++byte) document.push_back(static_cast<unsigned char>(digest >> (8 * byte)));
    for (int byte = 0; byte < 8; ++byte) document.push_back(static_cast<unsigned char>(payload.size() >> (8 * byte)));
    document.insert(document.end(), payload.begin(), payload.end());
    EXPECT_EQ(std::string(LOAD_FROM_DATA) + "The file header cannot be deserialized from data: bad data format\n",
              logOf([&] { loaded = qor_loadFromData(toArray(document), "qbf", ""); }));
    EXPECT_EQ(nullptr, loaded);
}

TEST(FileContainerWithoutRegistry, EveryEntryPointRefusesWithItsWarning)
{
    // The pointer is shared by the whole process, so it is cleared here in case an earlier test
    // has set it.
    qor_setApplicationData(nullptr);
    qor::Object object;
    qor::Array<unsigned char> data;
    std::string cwd;
    {
        qor::String directory;
        qor_getCurrentWorkingDirectory(directory);
        cwd = directory.m_data;
    }
    EXPECT_EQ("WARNING: Application data is NULL, cannot save file format qbf to data\n",
              logOf([&] { EXPECT_FALSE(qor_saveToData(&object, data, "qbf", 1, "")); }));
    // The path is completed before the registry is looked at: the backslash is turned and the
    // working directory put in front. The two spaces after "format" surround the empty format
    // argument.
    EXPECT_EQ("WARNING: Application data is NULL, cannot export file format  to file " + cwd + "a/b.qbf\n",
              logOf([&] { EXPECT_FALSE(qor_saveToFile(&object, "a\\b.qbf", "", 1, "")); }));
    // The array is empty, yet the message is about the registry, so that check comes before the
    // one for the size.
    EXPECT_EQ("WARNING: Application data is NULL, cannot load file format xml from data\n",
              logOf([&] { EXPECT_EQ(nullptr, qor_loadFromData(data, "xml", "")); }));
    // The message names the format argument qbf and not the extension qgp; the file is not needed
    // for this refusal.
    EXPECT_EQ("WARNING: Application data is NULL, cannot import file format qbf from file /x/y.qgp\n",
              logOf([&] { EXPECT_EQ(nullptr, qor_loadFromFile("y.qgp", "qbf", "/x/")); }));
}

// ---- text families

TEST_F(FileContainer, TextFamiliesHaveNoContainer)
{
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Object object;
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(&object, data, format, 1, ""));
        ASSERT_GT(data.getSize(), 0u);
        // The serializer's text and nothing else: no magic in front.
        const std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
        const size_t firstVariable = text.find("fileHeader");
        ASSERT_NE(std::string::npos, firstVariable);
        // The text in front may be a declaration or punctuation, depending on the format, while a
        // binary magic would put unprintable bytes here.
        for (size_t position = 0; position < firstVariable; ++position)
            EXPECT_TRUE(std::isprint(static_cast<unsigned char>(text[position])) || std::isspace(text[position]));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        ASSERT_NE(nullptr, loaded);
        EXPECT_STREQ("Object", loaded->getClassName().m_data);
        loaded->release();
    }
}

TEST_F(FileContainer, XmlDocumentWithoutDeclarationFails)
{
    // Header and object are both present, so what makes the load fail is the missing xml
    // declaration at the start.
    const std::string text = "<fileHeader format=\"xml\" version=\"100\">\n    <info></info>\n</fileHeader>\n"
                             "<fileObject class=\"Object\" guid=\"\" version=\"100\" />\n";
    const Bytes bytes(text.begin(), text.end());
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    // The deserializer logs why it stopped, then the entry point adds its general message.
    EXPECT_EQ("bool_t qor::IDeserializer::readHeaderFromFile(bool_t&, qor::FileFormatHeader&): Xml header not found, "
              "non standard xml format\n" +
                  std::string(LOAD_FROM_DATA) + "The file header cannot be deserialized from data: bad data format\n",
              logOf([&] { loaded = qor_loadFromData(toArray(bytes), "xml", ""); }));
    EXPECT_EQ(nullptr, loaded);
}
