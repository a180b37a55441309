/*
 * Starts the core module on a fresh registry and checks what it leaves there: module states,
 * deinitialisers, registered classes, file formats and the function table. The fixture installs
 * the core entry point, after which a test calls the registry's coreInitialize, which runs that
 * entry point and remembers the outcome. Two tests call qor::coreInitialize directly to reach its
 * failure paths. Expected names and table positions are written out in full, so adding or
 * reordering a registration means updating these lists.
 */
#include "object_test_support.h"
#include "qor_test_moduleStart.h"
#include "qor_api_core.h"
#include "qor_api_stream.h"
#include "qor_coreMain.h"
#include "qor_qbf.h"
#include "qor_substituteObjects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

namespace coreMainTests {

namespace {

using moduleStartTest::registeredNames;

// The signature that opens each line logged by the start function; the tests append the message to
// it.
const char* const CORE_INITIALIZE = "bool_t qor::coreInitialize(ApplicationData*): ";

// Runs the call with standard output captured and returns the log lines found in it. Googletest
// allows one stdout capture at a time, so these calls must not be nested.
std::string logOf(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    call();
    return objectTest::loggedLines(testing::internal::GetCapturedStdout());
}

// A fresh registry, current, with the core module as its memoised core start.
class CoreModule : public objectTest::CurrentRegistry {
protected:
    // The base SetUp has to come first, since m_data is the registry it prepares. The entry point
    // is only stored here; each test decides when, and whether, to start the module.
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
    }
};

} // namespace

TEST_F(CoreModule, StartsOnceThroughTheMemoisedStart)
{
    ASSERT_TRUE(m_data->coreInitialize());
    // The second start must succeed without running the entry point's work again. A repeat would
    // show up below as extra entries in the deinitialiser list.
    ASSERT_TRUE(m_data->coreInitialize());
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[qor::MODULE_CORE]);
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[qor::MODULE_COMMON]);
    // The core deinitialiser runs before the common one, and was pushed once.
    std::vector<qor::deinitialize_FUNC> deinitializers;
    for (auto it = m_data->m_deinitializers.begin(); it != m_data->m_deinitializers.end(); ++it)
        deinitializers.push_back(*it);
    ASSERT_EQ(2u, deinitializers.size());
    // Core depends on common, so core must be shut down first, while common is still up. The list
    // therefore holds them in the reverse of their start order.
    EXPECT_EQ(&qor::coreDeinitialize, deinitializers[0]);
    EXPECT_EQ(&qor::commonDeinitialize, deinitializers[1]);
}

TEST_F(CoreModule, RegistersTheExistingClassesInOrder)
{
    ASSERT_TRUE(m_data->coreInitialize());
    const std::vector<std::string> names = registeredNames(m_data);
    const std::vector<std::string> objectClasses = {"Object", "DeferredFileObject", "DataFormatInfo",
                                                    "NativeFormatInfo", "CompressionInfo", "Lz4CompressionInfo",
                                                    "ZipCompressionInfo", "CompressedObject", "ArrayOfObjects"};
    const std::vector<std::string> streams = {"InputStream",      "OutputStream",     "IOStream",
                                              "IOStreamJoin",     "FileStream",       "InputStreamFile",
                                              "OutputStreamFile", "IOStreamFile",     "MemoryStream",
                                              "InputStreamMemory", "OutputStreamMemory", "IOStreamMemory",
                                              "Lexer",            "Parser",           "BinaryParser",     "TextParser",
                                              "Writer",           "BinaryWriter",     "TextWriter",
                                              "JsonParser",       "JsonWriter",       "XmlParser",
                                              "XmlWriter",        "Resource",
                                              "DynamicResource",  "ResourcesCategory", "ResourcesPack",
                                              "ObjectDescriptor", "PluginModule",
                                              "PluginModulesManager", "Program",
                                              "BinaryProgram",    "TextProgram",      "ProgramCompiler",
                                              "ProgramBinaryParser", "ProgramTextParser", "ProgramBinaryWriter", "ProgramTextWriter",
                                              "Executor",         "ASTExecutor",      "RuntimeASTExecutor",
                                              "ProgramExecutor",  "VariableValueAbstract"};
    const std::vector<std::string> tail = {"JsonSerializer", "JsonDeserializer", "RawSerializer", "RawDeserializer",
                                           "QbfSerializer",  "QbfDeserializer",  "XmlSerializer", "XmlDeserializer"};
    // Guards the iterator arithmetic below: with 9, 43 and 8 expected names the list needs more
    // than 60 entries, or the ranges could run past its ends.
    ASSERT_GT(names.size(), objectClasses.size() + streams.size() + tail.size());
    // The object classes open the list, the object containers follow them; then come the streams,
    // parsers, writers, resources, plug-ins and the language base in one run, the variable
    // families, and the serializer families last.
    EXPECT_EQ(objectClasses, std::vector<std::string>(names.begin(), names.begin() + objectClasses.size()));
    // The object containers lie between the opening classes and the streams, and their number is
    // not fixed here, so the start of the run is searched for instead of computed.
    auto firstStream = std::find(names.begin(), names.end(), "InputStream");
    ASSERT_NE(names.end(), firstStream);
    EXPECT_EQ(streams, std::vector<std::string>(firstStream, firstStream + streams.size()));
    EXPECT_EQ(tail, std::vector<std::string>(names.end() - tail.size(), names.end()));
    // Pins the gap between the two lists: one more class, then two runs of 67, which makes 135
    // names between VariableValueAbstract and JsonSerializer. A class added to or dropped from
    // that stretch breaks this equality.
    EXPECT_EQ(names.end() - tail.size() - 2 * 67, firstStream + streams.size() + 1);

    std::vector<std::string> formats;
    for (auto it = m_data->m_serializerFileFormats.begin(); it != m_data->m_serializerFileFormats.end(); ++it) {
        formats.push_back(it->m_first.m_data);
        // Each format is registered under its own name, so key and value must match.
        EXPECT_EQ(it->m_first, it->m_second);
    }
    EXPECT_EQ((std::vector<std::string>{"raw", "qbf", "xml", "json"}), formats);
}

TEST_F(CoreModule, CreatesByNameAndByInterface)
{
    ASSERT_TRUE(m_data->coreInitialize());
    for (const char* name : {"XmlSerializer", "QbfDeserializer", "Object", "VariableValueAbstract", "InputStream"}) {
        SCOPED_TRACE(name);
        qor::IObject* object = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, object);
        // Comparing the class name catches a name bound to another class's creator, which a check
        // for null alone would miss.
        EXPECT_STREQ(name, object->getClassName().m_data);
        object->release();
    }
    qor::IObject* container = qor_createObjectFromName("ArrayOfObjects");
    ASSERT_NE(nullptr, container);
    container->release();

    // Asking by interface must yield the concrete class registered for it, here InputStream for
    // IInputStream. The caller owns the result and releases it.
    qor::IInputStream* stream = qor_createObject<qor::IInputStream>();
    ASSERT_NE(nullptr, stream);
    EXPECT_STREQ("InputStream", stream->getClassName().m_data);
    stream->release();
    qor::IObject* object = qor_createObject<qor::IObject>();
    ASSERT_NE(nullptr, object);
    EXPECT_STREQ("Object", object->getClassName().m_data);
    object->release();
    qor::ICompressedObject* compressed = qor_createObject<qor::ICompressedObject>();
    ASSERT_NE(nullptr, compressed);
    EXPECT_STREQ("CompressedObject", compressed->getClassName().m_data);
    compressed->release();

    // Positions of classes that exist are filled, the others stay empty; 280-287 hold the
    // serialization classes.
    qor::ModuleFunctionTable* table = m_data->m_core;
    EXPECT_NE(nullptr, table->m_entries[8]);     // ArrayOfObjects
    EXPECT_NE(nullptr, table->m_entries[116]);   // Lexer
    EXPECT_NE(nullptr, table->m_entries[154]);   // VariableValue<float>
    EXPECT_NE(nullptr, table->m_entries[221]);   // VariableDescriptor<float>
    const char* serializationClasses[] = {"JsonSerializer", "JsonDeserializer", "RawSerializer", "RawDeserializer",
                                          "QbfSerializer",  "QbfDeserializer",  "XmlSerializer", "XmlDeserializer"};
    // The position minus 280 is the index into the names, so 280 must create a JsonSerializer and
    // 287 an XmlDeserializer. The entry is asserted before the call because calling a null
    // function pointer would crash the test program.
    for (unsigned int position = 280; position < 288; ++position) {
        ASSERT_NE(nullptr, table->m_entries[position]);
        // Each entry is a creator function that returns a new object, to be released here.
        qor::IObject* created = table->m_entries[position]();
        EXPECT_STREQ(serializationClasses[position - 280], created->getClassName().m_data);
        created->release();
    }
}

TEST_F(CoreModule, FailuresAreReportedWithoutRegistering)
{
    // A null registry: nothing happens to the current one.
    bool_t started = 1;
    // started is set to 1 beforehand, so the check after the call proves that the function really
    // returned false.
    EXPECT_EQ(std::string(CORE_INITIALIZE) + "Application data is NULL, cannot initialize component module: core\n",
              logOf([&] { started = qor::coreInitialize(nullptr); }));
    EXPECT_FALSE(started);
    // A failed start with a null argument must not replace the current registry with null.
    EXPECT_EQ(m_data, qor_getApplicationData());

    // A common module that failed before: the registry becomes current, nothing is registered.
    m_data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_FAILED;
    // The forced failed state of common stops core at its dependency, before it registers
    // anything. The allocators, the deinitialisers and the first table entry are checked to be
    // still empty.
    EXPECT_EQ(std::string(CORE_INITIALIZE) + "Unable to initialize component module dependency: common\n",
              logOf([&] { started = m_data->coreInitialize(); }));
    EXPECT_FALSE(started);
    EXPECT_TRUE(m_data->m_objectAllocators.isEmpty());
    EXPECT_TRUE(m_data->m_deinitializers.isEmpty());
    EXPECT_EQ(nullptr, m_data->m_core->m_entries[0]);
    // Sticky until deinitialize.
    m_data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_NOT_TRIED;
    // Resetting common alone does not help, because core's own failure is remembered separately.
    // Only deinitialize clears it.
    EXPECT_FALSE(m_data->coreInitialize());
    m_data->deinitialize();
    // Set again before the retry, as in SetUp, so that the restart does not depend on deinitialize
    // keeping the entry point.
    m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
    EXPECT_TRUE(m_data->coreInitialize());
}

TEST_F(CoreModule, MissingFunctionTableIsFatalAfterTheRegistrations)
{
    // The statement runs in a child process, so deleting the table there does not harm the
    // fixture's registry. The log goes to stderr, where the message is matched, and the
    // parentheses and stars are escaped because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            delete m_data->m_core;
            m_data->m_core = nullptr;
            qor::coreInitialize(m_data);
        },
        objectTest::exitedWithFailure, "bool_t qor::coreInitialize\\(ApplicationData\\*\\): assert\\(p_appData->m_core != NULL\\)");
}

TEST(CoreModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    // This test uses no fixture and sets the current registry itself. With none set, the line
    // opens with its level instead of the function signature seen in the start messages.
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: core\n",
              logOf([] { qor::coreDeinitialize(); }));
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    // With a registry present, deinitialising is silent even though the core module was never
    // started in it.
    EXPECT_EQ("", logOf([] { qor::coreDeinitialize(); }));
    qor_setApplicationData(nullptr);
}

} // namespace coreMainTests
