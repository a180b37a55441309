/*
 * Exercises the application data registry: its replacement and destruction, its defaults, memoised
 * module starts, ordered shut-down, and the compression, import and export callbacks looked up
 * through it. Test callbacks leave evidence in file-level variables (a destruction count, a trace
 * of calls, the last import or export), and the tests compare that evidence with the expected
 * order and arguments. The installed registry is process-wide state, so the tests that install one
 * finish by setting null, and the tests of the warnings depend on none being installed. Other
 * tests use a local registry that is never installed.
 */
#include "qor_applicationData.h"
#include "qor_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

// Destructor runs since the test last set this to zero. It outlives the registries, so it can be
// read after they are gone.
int g_destroyed = 0;

// Makes the destruction of an installed registry observable, as the registry itself is deleted
// through the base class.
class CountedApplicationData : public qor::ApplicationData {
public:
    ~CountedApplicationData() override { ++g_destroyed; }
};

// The installed registry is owned by the setter: replacing it destroys the old one, so the test
// never deletes first or second itself.
TEST(ApplicationData, SetReplacesAndDestroysThePreviousRegistry) {
    g_destroyed = 0;
    CountedApplicationData* first = new CountedApplicationData();
    qor_setApplicationData(first);
    // Installing the pointer that is already installed must destroy nothing, or the registry would
    // be left dangling.
    qor_setApplicationData(first);
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(qor_getApplicationData(), first);
    CountedApplicationData* second = new CountedApplicationData();
    qor_setApplicationData(second);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(qor_getApplicationData(), second);
    // Null destroys the current registry and leaves none installed, which is the state the next
    // tests start from.
    qor_setApplicationData(nullptr);
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(qor_getApplicationData(), nullptr);
}

TEST(ApplicationData, NewRegistryDefaults) {
    // A registry that is only constructed, not installed, already has its defaults.
    qor::ApplicationData data;
    EXPECT_EQ(data.m_logLevel, 4u);
    EXPECT_EQ(data.m_logFileOpened, 0u);
    EXPECT_EQ(data.m_logFile, nullptr);
    // With no log file set, output counts as going to standard output.
    EXPECT_TRUE(data.isLogFileStdout());
    for (unsigned int state : data.m_moduleStates) EXPECT_EQ(state, 0u);
    EXPECT_TRUE(data.m_deinitializers.isEmpty());
}

TEST(ApplicationData, DirectoriesNeedARegistry) {
    // The starting text shows that a failed call leaves its output argument as it was.
    qor::String out("kept");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(qor_getApplicationDirectory(out));
    EXPECT_FALSE(qor_getApplicationProcessDirectory(out));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot get application folder\n"
              "WARNING: Application data is NULL, cannot get application process folder\n");
    EXPECT_STREQ(out.m_data, "kept");

    // With a registry installed the same call succeeds, and the empty directory of a new registry
    // overwrites the old text.
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    EXPECT_TRUE(qor_getApplicationDirectory(out));
    EXPECT_STREQ(out.m_data, "");
    qor_setApplicationData(nullptr);
}

// The results 1 and 2 are not real sizes. They differ so that the return value of a compress call
// tells which callback ran.
unsigned long compressFirst(const void*, unsigned long, qor::Array<unsigned char>&, bool_t) { return 1; }
unsigned long compressSecond(const void*, unsigned long, qor::Array<unsigned char>&, bool_t) { return 2; }
// Echoes the input size, so a result of 3 for "abc" shows that the callback ran and got the size
// unchanged.
unsigned long decompressEcho(const void*, unsigned long size, void*, unsigned long) { return size; }

TEST(ApplicationData, CompressionRegistryUsesTheNewestCallbackPerName) {
    qor::Array<unsigned char> output;
    testing::internal::CaptureStdout();
    // Without a registry an add is dropped with a warning, and nothing is kept for a registry
    // installed later.
    qor_addCompressDataCallback("a", &compressFirst);
    qor_addDecompressDataCallback("a", &decompressEcho);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot add compressData callback for formats: a\n"
              "WARNING: Application data is NULL, cannot add decompressData callback for formats: a\n");
    char scratch[4];
    testing::internal::CaptureStdout();
    // Compress and decompress report a missing registry by a result of 0, the same result as for
    // an unknown format.
    EXPECT_EQ(qor_compressData("a", "x", 1, output, 0), 0u);
    EXPECT_EQ(qor_decompressData("a", "x", 1, scratch, sizeof(scratch)), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot compress data with format a\n"
              "WARNING: Application data is NULL, cannot decompress data with format a\n");

    qor_setApplicationData(new qor::ApplicationData());
    // One call registers the callback under several names. The single blank after a comma is not
    // part of the name, so the last one is stored as "three".
    qor_addCompressDataCallback("one,two, three", &compressFirst);
    // A second callback for "two" takes precedence over the first and leaves "one" and "three"
    // alone.
    qor_addCompressDataCallback("two", &compressSecond);
    qor_addDecompressDataCallback("one", &decompressEcho);
    EXPECT_EQ(qor_compressData("one", "x", 1, output, 0), 1u);
    EXPECT_EQ(qor_compressData("two", "x", 1, output, 0), 2u);
    EXPECT_EQ(qor_compressData("three", "x", 1, output, 0), 1u);
    // Blanks are dropped when the list is split, not when a name is looked up, so " three" finds
    // nothing.
    EXPECT_EQ(qor_compressData(" three", "x", 1, output, 0), 0u);
    EXPECT_EQ(qor_compressData("four", "x", 1, output, 0), 0u);
    char buffer[8];
    EXPECT_EQ(qor_decompressData("one", "abc", 3, buffer, sizeof(buffer)), 3u);
    // Compress and decompress callbacks are registered separately: "two" has only compress
    // callbacks, so decompressing it gives 0.
    EXPECT_EQ(qor_decompressData("two", "abc", 3, buffer, sizeof(buffer)), 0u);
    qor_setApplicationData(nullptr);
}

TEST(ApplicationData, CommonStartIsMemoised) {
    // Allocated with new because commonInitialize installs the registry it is called on, and the
    // final set to null then destroys it.
    qor::ApplicationData* data = new qor::ApplicationData();
    EXPECT_TRUE(data->commonInitialize());
    EXPECT_EQ(qor_getApplicationData(), data);
    EXPECT_EQ(data->m_moduleStates[qor::MODULE_COMMON], 1u);
    // The first start registers one deinitialiser. The repeated start below must not add another,
    // or shut-down would run it twice.
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);
    EXPECT_TRUE(data->commonInitialize());
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);

    // Forcing the failed state shows that the stored state decides the answer: the start is not
    // tried again and the list of deinitialisers does not grow.
    data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_FAILED;
    EXPECT_FALSE(data->commonInitialize());
    EXPECT_EQ(data->m_deinitializers.getSize(), 1u);
    qor_setApplicationData(nullptr);
}

// ---- memoised module starts and shut-down

// Calls made by the test entry points and deinitialisers, in order.
std::string g_trace;
// The state of the module that the entry point sees while it runs.
unsigned int g_stateSeenDuringStart = 99;

// An entry point that succeeds and records the state of its own module as it stands during the
// call.
bool_t startCore(qor::ApplicationData* data)
{
    g_trace += "core ";
    g_stateSeenDuringStart = data->m_moduleStates[qor::MODULE_CORE];
    return 1;
}
bool_t failGeometry(qor::ApplicationData*)
{
    g_trace += "geometry ";
    return 0;
}
bool_t startPicture(qor::ApplicationData*)
{
    g_trace += "picture ";
    return 1;
}
// Only the low 8 bits of a result count.
bool_t startWithHighBitsOnly(qor::ApplicationData*)
{
    g_trace += "high ";
    // 0x100 has its low 8 bits clear, so the cast gives 0 and the start counts as failed, although
    // the full number is not zero.
    return static_cast<bool_t>(0x100);
}

// Walks through the states a module can take: 0 before a start, 1 after success and 2 after
// failure. Both results are kept until deinitialize clears them.
TEST(ApplicationDataModules, StartsAreMemoisedAndFailuresStick)
{
    qor::ApplicationData data;
    g_trace.clear();
    // not installed: a sticky failure
    EXPECT_FALSE(data.coreInitialize());
    EXPECT_EQ(data.m_moduleStates[qor::MODULE_CORE], 2u);
    // Installing the entry point after the failure comes too late: the stored 2 answers the next
    // call, and the empty trace proves that startCore did not run.
    data.m_moduleEntryPoints[qor::MODULE_CORE] = &startCore;
    EXPECT_FALSE(data.coreInitialize());
    EXPECT_EQ(g_trace, "");

    data.m_moduleEntryPoints[qor::MODULE_PICTURE] = &startPicture;
    EXPECT_TRUE(data.pictureInitialize());
    EXPECT_TRUE(data.pictureInitialize());
    data.m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &failGeometry;
    EXPECT_FALSE(data.geometryInitialize());
    EXPECT_FALSE(data.geometryInitialize());
    data.m_moduleEntryPoints[qor::MODULE_SHADER] = &startWithHighBitsOnly;
    EXPECT_FALSE(data.shaderInitialize());
    // Picture and geometry were each asked for twice but appear once, so success and failure are
    // memoised alike. Core is absent because its failure was recorded before it had an entry
    // point.
    EXPECT_EQ(g_trace, "picture geometry high ");
    EXPECT_EQ(data.m_moduleStates[qor::MODULE_PICTURE], 1u);
    EXPECT_EQ(data.m_moduleStates[qor::MODULE_GEOMETRY], 2u);
    EXPECT_EQ(data.m_moduleStates[qor::MODULE_SHADER], 2u);
    // the five modules this system never implements only record a failure
    EXPECT_FALSE(data.remoteInitialize());
    EXPECT_FALSE(data.libOggVorbisInitialize());

    // deinitialize gives every module a fresh start
    data.deinitialize();
    for (unsigned int module = 0; module < qor::MODULE_COUNT; ++module) {
        EXPECT_EQ(data.m_moduleStates[module], 0u) << module;
        EXPECT_EQ(data.m_moduleEntryPoints[module], nullptr) << module;
    }
    // Entry points were cleared along with the states, so core must be installed again before it
    // can start.
    data.m_moduleEntryPoints[qor::MODULE_CORE] = &startCore;
    g_trace.clear();
    EXPECT_TRUE(data.coreInitialize());
    EXPECT_EQ(g_trace, "core ");
    // the state is written only after the entry point has returned
    EXPECT_EQ(g_stateSeenDuringStart, 0u);
}

// Test modules standing for the application's start order, each pushing its deinitialiser after
// starting its dependencies through the memoised calls.
#define TEST_MODULES(X) \
    X(common) X(core) X(geometry) X(picture) X(system) X(project) X(engine) X(graphics) X(physics) X(gui) \
    X(language)

// Defines one deinitialiser per module that appends the module's name and a blank to the trace, so
// the order of shut-down can be read as text.
#define TEST_DEINITIALIZER(name) \
    void name##Deinitialize() { g_trace += #name " "; }
// The list includes common, which has a deinitialiser here but no test entry point.
TEST_MODULES(TEST_DEINITIALIZER)
#undef TEST_DEINITIALIZER

bool_t startDependencies(qor::ApplicationData* data, std::initializer_list<qor::ModuleEnum> dependencies)
{
    // Indexed by module and filled only for modules that some entry below names as a dependency.
    // The other slots stay null, so a module needs a row here before it can be named as one.
    bool_t (qor::ApplicationData::*startCalls[qor::MODULE_COUNT])() = {};
    startCalls[qor::MODULE_CORE] = &qor::ApplicationData::coreInitialize;
    startCalls[qor::MODULE_GEOMETRY] = &qor::ApplicationData::geometryInitialize;
    startCalls[qor::MODULE_PICTURE] = &qor::ApplicationData::pictureInitialize;
    startCalls[qor::MODULE_SYSTEM] = &qor::ApplicationData::systemInitialize;
    startCalls[qor::MODULE_PROJECT] = &qor::ApplicationData::projectInitialize;
    startCalls[qor::MODULE_GRAPHICS] = &qor::ApplicationData::graphicsInitialize;
    startCalls[qor::MODULE_PHYSICS] = &qor::ApplicationData::physicsInitialize;
    startCalls[qor::MODULE_LANGUAGE] = &qor::ApplicationData::languageInitialize;
    // Dependencies start in the order listed, and the first failure ends the loop, leaving the
    // later ones unstarted.
    for (qor::ModuleEnum dependency : dependencies)
        if (!(data->*startCalls[dependency])()) return 0;
    return 1;
}

// Defines a module's entry point. The deinitialiser goes to the front of the list only after the
// dependencies have started and pushed theirs, so it ends up ahead of them and runs first. Pushing
// before startDependencies would reverse that order. If a dependency fails, nothing is pushed for
// this module.
#define TEST_MODULE_ENTRY(name, ...) \
    bool_t name##Start(qor::ApplicationData* data) \
    { \
        if (!startDependencies(data, {__VA_ARGS__})) return 0; \
        data->m_deinitializers.pushFront(&name##Deinitialize); \
        return 1; \
    }
// Core names no dependencies, so the list is empty and the entry point goes straight to pushing
// its deinitialiser.
TEST_MODULE_ENTRY(core)
TEST_MODULE_ENTRY(geometry, qor::MODULE_CORE)
TEST_MODULE_ENTRY(picture, qor::MODULE_CORE)
TEST_MODULE_ENTRY(system, qor::MODULE_CORE)
TEST_MODULE_ENTRY(language, qor::MODULE_CORE)
TEST_MODULE_ENTRY(project, qor::MODULE_CORE, qor::MODULE_GEOMETRY, qor::MODULE_LANGUAGE)
TEST_MODULE_ENTRY(engine, qor::MODULE_CORE)
TEST_MODULE_ENTRY(graphics, qor::MODULE_CORE, qor::MODULE_PICTURE, qor::MODULE_PROJECT)
TEST_MODULE_ENTRY(physics, qor::MODULE_CORE, qor::MODULE_PROJECT)
TEST_MODULE_ENTRY(gui, qor::MODULE_CORE, qor::MODULE_SYSTEM, qor::MODULE_PROJECT, qor::MODULE_GRAPHICS,
                  qor::MODULE_PHYSICS)
#undef TEST_MODULE_ENTRY

TEST(ApplicationDataModules, DeinitialisersRunDependentsFirst)
{
    // This registry stays local and is never installed, so shutting it down can be checked against
    // a different, installed one.
    qor::ApplicationData data;
    // Common is pushed by hand before any start, which puts it last in the list.
    data.m_deinitializers.pushFront(&commonDeinitialize);
    // Every entry point is installed before the first start, because a start that finds none is
    // remembered as a failure, and one module's start can trigger another's.
    const struct {
        qor::ModuleEnum m_module;
        qor::moduleInitialize_FUNC m_entry;
    } installs[] = {
        {qor::MODULE_CORE, &coreStart},         {qor::MODULE_GEOMETRY, &geometryStart},
        {qor::MODULE_PICTURE, &pictureStart},   {qor::MODULE_SYSTEM, &systemStart},
        {qor::MODULE_PROJECT, &projectStart},   {qor::MODULE_ENGINE, &engineStart},
        {qor::MODULE_GRAPHICS, &graphicsStart}, {qor::MODULE_PHYSICS, &physicsStart},
        {qor::MODULE_GUI, &guiStart},           {qor::MODULE_LANGUAGE, &languageStart},
    };
    for (const auto& install : installs) data.m_moduleEntryPoints[install.m_module] = install.m_entry;
    // Language is not started here by name: project starts it as a dependency. The pushes
    // therefore run core, geometry, picture, system, language, project, engine, graphics, physics,
    // gui, and the trace expected below is that order reversed, with common at the end.
    EXPECT_TRUE(data.coreInitialize());
    EXPECT_TRUE(data.geometryInitialize());
    EXPECT_TRUE(data.pictureInitialize());
    EXPECT_TRUE(data.systemInitialize());
    EXPECT_TRUE(data.projectInitialize());
    EXPECT_TRUE(data.engineInitialize());
    EXPECT_TRUE(data.graphicsInitialize());
    EXPECT_TRUE(data.physicsInitialize());
    EXPECT_TRUE(data.guiInitialize());

    qor_setApplicationData(nullptr);
    // A second registry is installed so that the test can show that shutting down the local one
    // leaves it in place.
    qor_setApplicationData(new qor::ApplicationData());
    qor_addCompressDataCallback("lz4", &compressFirst);
    qor::ApplicationData* current = qor_getApplicationData();

    // One entry goes into each of four containers, so that the checks after deinitialize can tell
    // those it empties from the one it keeps.
    data.m_objectAllocators.pushBack("Object", nullptr, nullptr);
    data.m_compressDataCallbacks.pushBack("lz4", new qor::List<qor::compressData_FUNC>(), nullptr);
    data.m_importFromFileCallbacks.pushBack(qor::Pair<guid_t, qor::String>(guid_t(), "jpg"),
                                            new qor::List<qor::importFromFile_FUNC>(), nullptr);
    data.m_serializerFileFormats.pushBack("qgp", "qbf", nullptr);
    g_trace.clear();
    data.deinitialize();
    EXPECT_EQ(g_trace, "gui physics graphics engine project language system picture geometry core common ");
    EXPECT_TRUE(data.m_deinitializers.isEmpty());
    EXPECT_TRUE(data.m_objectAllocators.isEmpty());
    EXPECT_TRUE(data.m_compressDataCallbacks.isEmpty());
    EXPECT_TRUE(data.m_importFromFileCallbacks.isEmpty());
    // The serializer file formats survive shut-down, unlike the allocators and callbacks, and so
    // do the function tables.
    EXPECT_EQ(data.m_serializerFileFormats.getSize(), 1u);
    EXPECT_NE(data.m_core, nullptr);

    g_trace.clear();
    // A second shut-down finds an empty list and runs nothing, so repeating the call is harmless
    // to the order already recorded.
    data.deinitialize();
    EXPECT_EQ(g_trace, "");
    EXPECT_EQ(current, qor_getApplicationData());
    qor_setApplicationData(nullptr);
}

TEST(ApplicationDataModules, FunctionTablesStartEmpty)
{
    qor::ApplicationData data;
    // The expected number of entries in each table. The loop below checks the stored count first
    // and then that each slot up to it is null.
    const struct {
        qor::ModuleFunctionTable* m_table;
        unsigned int m_size;
    } tables[] = {{data.m_core, 288}, {data.m_spareTable, 4}, {data.m_graphics, 63},
                  {data.m_gui, 68},   {data.m_project, 99},   {data.m_system, 22}};
    for (const auto& table : tables) {
        // This must be an ASSERT, as the lines after it dereference the table.
        ASSERT_NE(table.m_table, nullptr);
        EXPECT_EQ(table.m_table->m_entryCount, table.m_size);
        for (unsigned int i = 0; i < table.m_size; ++i) EXPECT_EQ(table.m_table->m_entries[i], nullptr);
    }
    EXPECT_EQ(data.m_pluginModulesManager, nullptr);
}

// A null entry in the list is not skipped: it ends the process with exit code 1. The statement
// runs in a child process, so the test program carries on, and the empty pattern accepts any error
// output.
TEST(ApplicationDataModulesDeathTest, NullDeinitialiserIsFatal)
{
    qor::ApplicationData data;
    data.m_deinitializers.pushFront(nullptr);
    EXPECT_EXIT(data.deinitialize(), testing::ExitedWithCode(1), "");
}

// ---- import and export callbacks

constexpr guid_t IMAGE_GUID = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
// The same bytes as IMAGE_GUID with the first and last exchanged, so only a comparison that
// respects position tells the two apart.
constexpr guid_t OTHER_GUID = {{16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}};

// What the latest import or export callback was given, as text. Failed lookups do not clear it.
std::string g_lastImport;
// A made-up address that the callbacks return and the tests only compare. It points to no object
// and must not be dereferenced or released.
qor::IObject* const IMPORTED = reinterpret_cast<qor::IObject*>(0x1000);

qor::IObject* importFile(qor::VariableTypeEnum type, const qor::String& path, const qor::String& format,
                         qor::IDataFormatInfo*)
{
    // Records the type, path and format as received, so the test sees them after the registry has
    // completed or rewritten them.
    g_lastImport = std::to_string(type) + " " + path.m_data + " " + format.m_data;
    return IMPORTED;
}
qor::IObject* importData(qor::VariableTypeEnum, const qor::Array<unsigned char>& data, const qor::String& format,
                         qor::IDataFormatInfo*)
{
    g_lastImport = std::string("data ") + format.m_data + " " + std::to_string(data.m_size);
    return IMPORTED;
}
bool_t exportData(qor::IObject*, qor::Array<unsigned char>& output, const qor::String&, const qor::IDataFormatInfo*)
{
    // Records the address of the output array, which shows whether the callback got the caller's
    // own array or a copy.
    g_lastImport = "export " + std::to_string(reinterpret_cast<uintptr_t>(&output));
    return 1;
}
bool_t exportFile(qor::IObject*, const qor::String& path, const qor::String& format, const qor::IDataFormatInfo*)
{
    g_lastImport = std::string("export ") + path.m_data + " " + format.m_data;
    return 1;
}

// Callbacks are found by class and format name together, and the four kinds (from file, from data,
// to data, to file) are registered separately.
TEST(ApplicationDataCallbacks, ImportAndExportByClassAndFormat)
{
    qor_setApplicationData(new qor::ApplicationData());
    // The list is uneven on purpose: it has an empty name and two blanks before the last one.
    // Splitting drops one blank, so "  tga" is stored as " tga".
    qor_addImportFromFileCallback(IMAGE_GUID, "bmp, jpg,,png,  tga", &importFile);
    qor_addImportFromDataCallback(IMAGE_GUID, "png", &importData);
    qor_addExportToDataCallback(IMAGE_GUID, "png", &exportData);
    qor_addExportToFileCallback(IMAGE_GUID, "bmp, jpg, png, tga, hdr", &exportFile);
    qor::String cwd;
    // Needed for the expected path of the relative import below. The text joins directly with
    // "pics/a.jpg", so it ends in a slash.
    ASSERT_TRUE(qor_getCurrentWorkingDirectory(cwd));

    // A relative path is completed with the working directory and its backslash becomes a slash.
    // The empty format is filled from the extension, giving "jpg". The leading 78 is the type
    // argument printed as a number.
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "pics\\a.jpg", "", nullptr), IMPORTED);
    EXPECT_EQ(g_lastImport, std::string("78 ") + cwd.m_data + "pics/a.jpg jpg");
    // A format that is given wins over the extension: the .bmp file is imported as "png", and the
    // absolute path is left alone.
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/abs/b.bmp", "png", nullptr), IMPORTED);
    EXPECT_EQ(g_lastImport, "78 /abs/b.bmp png");
    // The extension gives "tga", but the stored name is " tga", so this finds nothing while the
    // next call, which passes the blank, succeeds.
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/abs/c.tga", "", nullptr), nullptr);
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/abs/ tga", " tga", nullptr), IMPORTED);
    // With neither a format nor an extension there is no name to look up, and the import returns
    // null.
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/abs/noext", "", nullptr), nullptr);
    // Format names are case-sensitive: "JPG" does not match the registered "jpg".
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/abs/a.JPG", "", nullptr), nullptr);
    // The format is registered, but for another class, so the lookup fails.
    EXPECT_EQ(qor_importFromFile(OTHER_GUID, qor::VARIABLE_TYPE_NONE, "/abs/a.jpg", "", nullptr), nullptr);
    // Only the export list names "hdr". The null object reaches the callback, which ignores it.
    EXPECT_TRUE(qor_exportToFile(IMAGE_GUID, nullptr, "/out/f.hdr", "", nullptr));
    EXPECT_EQ(g_lastImport, "export /out/f.hdr hdr");

    qor::Array<unsigned char> bytes;
    // An empty array is still passed on: the callback runs and records a size of 0.
    EXPECT_EQ(qor_importFromData(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, bytes, "png", nullptr), IMPORTED);
    EXPECT_EQ(g_lastImport, "data png 0");
    EXPECT_TRUE(qor_exportToData(IMAGE_GUID, nullptr, bytes, "png", nullptr));
    EXPECT_EQ(g_lastImport, "export " + std::to_string(reinterpret_cast<uintptr_t>(&bytes)));
    EXPECT_FALSE(qor_exportToData(OTHER_GUID, nullptr, bytes, "png", nullptr));
    qor_setApplicationData(nullptr);

    // With the registry gone, each of the eight calls below prints one warning, in call order, and
    // the imports and exports fail.
    testing::internal::CaptureStdout();
    qor_addImportFromDataCallback(IMAGE_GUID, "a", &importData);
    qor_addExportToDataCallback(IMAGE_GUID, "b", &exportData);
    qor_addImportFromFileCallback(IMAGE_GUID, "c", &importFile);
    qor_addExportToFileCallback(IMAGE_GUID, "d", &exportFile);
    EXPECT_EQ(qor_importFromData(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, bytes, "e", nullptr), nullptr);
    EXPECT_FALSE(qor_exportToData(IMAGE_GUID, nullptr, bytes, "f", nullptr));
    // The warning shows two blanks where the format would stand: it prints the empty argument, not
    // the "png" that the path would supply.
    EXPECT_EQ(qor_importFromFile(IMAGE_GUID, qor::VARIABLE_TYPE_NONE, "/g.png", "", nullptr), nullptr);
    EXPECT_FALSE(qor_exportToFile(IMAGE_GUID, nullptr, "/h.png", "x", nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Application data is NULL, cannot add loadFromData callback for formats: a\n"
              "WARNING: Application data is NULL, cannot add saveToData callback for formats: b\n"
              "WARNING: Application data is NULL, cannot add loadFromFile callback for formats: c\n"
              "WARNING: Application data is NULL, cannot add SaveToFile callback for formats: d\n"
              "WARNING: Application data is NULL, cannot import file format e from data\n"
              "WARNING: Application data is NULL, cannot export file format f to data\n"
              "WARNING: Application data is NULL, cannot import file format  from file /g.png\n"
              "WARNING: Application data is NULL, cannot export file format x to file /h.png\n");
}

} // namespace
