// Plug-in modules: libraries built by the compiler at test time from one source, varied by macros
// (a missing entry point, the extension flag, an initialisation that fails ...), loaded from
// scratch directories through the manager and the registry.
#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_pluginWrappers.h"
#include "qor_process.h"

#include "object_test_support.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pluginsTests {

namespace {

// Every entry point can be left out with -DOMIT_<name>.
const char* const kPluginSource = R"PLUGIN(
#include <cstring>
#define EXPORT extern "C" __attribute__((visibility("default")))
#ifndef PLUGIN_NAME
#define PLUGIN_NAME "sample"
#endif
#ifndef PLUGIN_GUID
#define PLUGIN_GUID "00112233-4455-6677-8899-aabbccddeeff"
#endif
#ifndef PLUGIN_COMPONENT_MODULES
#define PLUGIN_COMPONENT_MODULES "common, core"
#endif
#ifndef PLUGIN_PLUGIN_MODULES
#define PLUGIN_PLUGIN_MODULES "ffeeddcc-bbaa-9988-7766-554433221100"
#endif
#ifndef INITIALIZE_RESULT
#define INITIALIZE_RESULT 1
#endif

static int g_initializeCount = 0;
static int g_deinitializeCount = 0;
static void* g_initializeData = nullptr;
EXPORT int plugin_initializeCount() { return g_initializeCount; }
EXPORT int plugin_deinitializeCount() { return g_deinitializeCount; }
EXPORT void* plugin_initializeData() { return g_initializeData; }

#ifndef OMIT_getName
EXPORT const char* qor_plugin_getName() { return PLUGIN_NAME; }
#endif
#ifndef OMIT_getMajorVersion
EXPORT unsigned int qor_plugin_getMajorVersion() { return 3; }
#endif
#ifndef OMIT_getMinorVersion
EXPORT unsigned int qor_plugin_getMinorVersion() { return 14; }
#endif
#ifndef OMIT_getLongName
EXPORT const char* qor_plugin_getLongName() { return "Sample plug-in"; }
#endif
#ifndef OMIT_getGUID
EXPORT const char* qor_plugin_getGUID() { return PLUGIN_GUID; }
#endif
#ifndef OMIT_getDescription
EXPORT const char* qor_plugin_getDescription() { return nullptr; }
#endif
#ifndef OMIT_getNamespace
EXPORT const char* qor_plugin_getNamespace() { return "sample::space"; }
#endif
#ifndef OMIT_getDependenciesComponentModules
EXPORT const char* qor_plugin_getDependenciesComponentModules() { return PLUGIN_COMPONENT_MODULES; }
#endif
#ifndef OMIT_getDependenciesPluginModules
EXPORT const char* qor_plugin_getDependenciesPluginModules() { return PLUGIN_PLUGIN_MODULES; }
#endif
#ifndef OMIT_initialize
EXPORT unsigned char qor_plugin_initialize(void* data)
{
    ++g_initializeCount;
    g_initializeData = data;
    return INITIALIZE_RESULT;
}
#endif
#ifndef OMIT_deinitialize
EXPORT void qor_plugin_deinitialize() { ++g_deinitializeCount; }
#endif
#ifndef OMIT_isExtensionSupported
// The framework asks with a null value pointer.
EXPORT unsigned char qor_plugin_isExtensionSupported(const char* extension, int* value)
{
#ifdef REPORT_ENUM_PUBLIC_OBJECTS
    return std::strcmp(extension, "enum_public_objects") == 0 && value == nullptr;
#else
    return 0;
#endif
}
#endif
static void* enumPublicObjects(const unsigned char* guid) { return const_cast<unsigned char*>(guid) + 1; }
#ifndef OMIT_getProcAddress
EXPORT void* qor_plugin_getProcAddress(const char* name)
{
#ifdef PROVIDE_ENUM_PUBLIC_OBJECTS
    if (std::strcmp(name, "enumPublicObjects") == 0) return reinterpret_cast<void*>(&enumPublicObjects);
#endif
    return nullptr;
}
#endif
)PLUGIN";

// Each name does three jobs: it forms the variant name, the macro that leaves the function out,
// and the function name expected in the log. For example "getGUID" gives the variant
// missing_getGUID, the macro OMIT_getGUID and the reported name qor_plugin_getGUID. A name added
// here needs a matching OMIT_ guard in kPluginSource; without one the library would be built
// complete and the rejection test would fail.
const char* const kEntryPoints[] = {"getName",
                                    "getMajorVersion",
                                    "getMinorVersion",
                                    "getLongName",
                                    "getGUID",
                                    "getDescription",
                                    "getNamespace",
                                    "getDependenciesComponentModules",
                                    "getDependenciesPluginModules",
                                    "initialize",
                                    "deinitialize",
                                    "isExtensionSupported",
                                    "getProcAddress"};

// The log lines begin with the signature of the method that wrote them. The tests compare whole
// lines, so a changed signature has to be repeated in these three texts.
const char* const kInitLibrary = "virtual bool_t qor::PluginModule::initLibrary(void*)";
const char* const kLoadFromDirectory =
    "virtual bool_t qor::PluginModulesManager::loadFromDirectory(const qor::String&)";
const char* const kInitializePluginModules =
    "virtual void qor::PluginModulesManager::initializePluginModules(qor::ApplicationData*)";

// The variants, by name, with their compiler macros.
std::map<std::string, std::string> pluginVariants()
{
    // The values are pasted unquoted into a shell command. The single quotes are taken off by the
    // shell and keep the double quotes alive, so PLUGIN_NAME becomes the string literal "failing",
    // while a bare nullptr reaches the source as a null pointer.
    std::map<std::string, std::string> variants = {
        {"complete", ""},
        {"failing", "-DPLUGIN_NAME='\"failing\"' -DINITIALIZE_RESULT=0"},
        {"enumerating", "-DREPORT_ENUM_PUBLIC_OBJECTS -DPROVIDE_ENUM_PUBLIC_OBJECTS"},
        {"enumeratingWithoutFunction", "-DREPORT_ENUM_PUBLIC_OBJECTS"},
        {"nullTexts", "-DPLUGIN_GUID=nullptr -DPLUGIN_COMPONENT_MODULES=nullptr -DPLUGIN_PLUGIN_MODULES='\"\"'"},
        {"partialGUID", "-DPLUGIN_GUID='\"aabbccdd-ee\"'"},
        // The first missing entry point in resolution order is the one reported.
        {"missingNamespaceAndName", "-DOMIT_getNamespace -DOMIT_getName"},
    };
    // Adds one variant per entry point, so that each library lacks exactly one function. With the
    // seven variants above, the thirteen names bring the total to twenty libraries.
    for (const char* entryPoint : kEntryPoints)
        variants[std::string("missing_") + entryPoint] = std::string("-DOMIT_") + entryPoint;
    return variants;
}

void copyFile(const std::string& from, const std::string& to)
{
    // Binary mode keeps the bytes unchanged. Both streams close when the function returns, so the
    // copy is complete on disk before a test tries to load it.
    std::ifstream input(from, std::ios::binary);
    std::ofstream output(to, std::ios::binary);
    output << input.rdbuf();
}

// Whether the process still has the library mapped (looked up without loading it).
bool isLoaded(const std::string& path)
{
    // RTLD_NOLOAD gives a handle only when the library is already mapped, but a successful call
    // still adds to the loader's count. Without the dlclose() below, the check itself would keep
    // the library loaded and later checks for unloading would fail.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

// Calls an exported function without parameters straight from the library, past the module object,
// which lets tests read the plug-in's own counters. The library must still be mapped. A missing
// symbol is reported as a test failure and yields a value-initialised result, such as 0 or a null
// pointer, instead of a call through null.
template <typename Result>
Result callExport(void* library, const char* name)
{
    typedef Result (*Function)();
    Function function = reinterpret_cast<Function>(dlsym(library, name));
    EXPECT_NE(nullptr, reinterpret_cast<void*>(function)) << name;
    return function != nullptr ? function() : Result();
}

guid_t guidOf(const char* text)
{
    // Starts from zero because fromString() leaves bytes that the text does not supply as they
    // were.
    guid_t guid = {};
    guid.fromString(text);
    return guid;
}

// Inside a death statement: log lines go to standard error, where the death test matches them.
void logToStandardError()
{
    // Only the stream is changed; SetUp() has already marked the log file as opened. The change is
    // made in the death test's child process and does not reach the parent.
    qor_getApplicationData()->m_logFile = stderr;
}

// Lines in any order (directory listings come in file-system order).
std::vector<std::string> sortedLines(const std::string& text)
{
    // A newline at the end adds no empty line, and repeated lines are kept, so a comparison also
    // notices a message logged twice or too few times.
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Runs the call with standard output captured and returns what was logged, which works because
// SetUp() sends the log to stdout. GoogleTest allows one capture at a time, so calls to logOf()
// must not be nested.
template <typename Call>
std::string logOf(Call call)
{
    testing::internal::CaptureStdout();
    call();
    return objectTest::loggedLines(testing::internal::GetCapturedStdout());
}

// Releases the held object at the end of the scope.
template <typename T>
struct Owned {
    // Takes over the reference the caller already has and adds none. A null object is accepted, so
    // a failed creation can be wrapped first and checked with get() afterwards.
    explicit Owned(T* object) : m_object(object) {}
    ~Owned()
    {
        if (m_object != nullptr) m_object->release();
    }
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }
    T* m_object;
};

// Steps from the front without checking the end, so the index must be below getSize(). The result
// is borrowed from the list and needs no release; it is null when the item is not a plug-in
// module.
qor::IPluginModule* moduleAt(qor::IListOfObjects* list, unsigned long index)
{
    qor::ListOfObjectsIterator position = list->begin();
    for (unsigned long i = 0; i < index; ++i) ++position;
    return dynamic_cast<qor::IPluginModule*>(*position);
}

// A registry with the core module started, log lines on standard output, and a scratch folder in
// which tests lay out plug-in directories from the compiled variants.
class PluginModules : public testing::Test {
protected:
    // Builds the libraries once for the whole suite. Each early return leaves s_available false,
    // which makes the tests skip instead of fail on a machine that cannot build plug-ins.
    static void SetUpTestSuite()
    {
        if (std::system("command -v g++ > /dev/null 2>&1") != 0) return;
        // mkdtemp() writes the final name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folderTemplate[] = "/tmp/qor_plugins_XXXXXX";
        if (mkdtemp(folderTemplate) == nullptr) return;
        s_libraries = folderTemplate;
        const std::string source = s_libraries + "/plugin.cpp";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the source before a compiler reads it.
        std::ofstream(source) << kPluginSource;
        // One compiler run per variant, all at once.
        std::string script;
        // Each command ends in "&" and so runs in the background. Paths go through shellQuoted(),
        // but the macros are added as they are, because they carry their own shell quoting.
        for (const auto& variant : pluginVariants())
            script += "g++ -shared -fPIC -o " + qorTest::shellQuoted(s_libraries + "/" + variant.first + ".so") + " " +
                      variant.second + " " + qorTest::shellQuoted(source) + " & ";
        // Holds the shell until the background compilers have finished. A plain "wait" returns
        // zero even if one of them failed, so the result of system() alone does not show that the
        // libraries exist.
        script += "wait";
        if (std::system(script.c_str()) != 0) return;
        // Looks for each output file, since a failed compilation shows up only as a missing
        // library.
        for (const auto& variant : pluginVariants())
            if (access((s_libraries + "/" + variant.first + ".so").c_str(), R_OK) != 0) return;
        s_available = true;
    }
    static void TearDownTestSuite()
    {
        // Depends on the folder and not on s_available, so the folder is also removed after a
        // build that failed halfway. The name is empty when no folder was made.
        if (!s_libraries.empty()) std::system(("rm -rf " + qorTest::shellQuoted(s_libraries)).c_str());
    }

    void SetUp() override
    {
        // Skipping here leaves m_data null and keeps the test body from running, but GoogleTest
        // still calls TearDown().
        if (!s_available) GTEST_SKIP() << "no C++ compiler to build test plug-ins";
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        // The core entry point is entered by hand and has to be in place before coreInitialize()
        // is called on the registry. The tests rely on that step to make qor_createObject() work
        // for the manager, module and list interfaces.
        m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        ASSERT_TRUE(m_data->coreInitialize());
        char folderTemplate[] = "/tmp/qor_pluginDirs_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folderTemplate));
        m_folder = folderTemplate;
    }
    void TearDown() override
    {
        // Null after a skipped SetUp(), when there is neither a registry nor a scratch folder to
        // clean up.
        if (m_data == nullptr) return;
        // Releases a manager made by the registry, and with it every library it loaded.
        m_data->deinitialize();
        // Comes after deinitialize(), so the registry is still the current one while its objects
        // are being released.
        qor_setApplicationData(nullptr);
        std::system(("rm -rf " + qorTest::shellQuoted(m_folder)).c_str());
    }

    // A new directory below the scratch folder (no trailing "/").
    std::string directory(const std::string& name)
    {
        // mkdir() makes one level only, so a nested name needs its parent first, as with "process"
        // before "process/sub".
        const std::string path = m_folder + "/" + name;
        mkdir(path.c_str(), 0700);
        return path;
    }
    // Copies the variant into the directory under the file name; a copy is a library of its own.
    std::string install(const std::string& variant, const std::string& folder, const std::string& fileName)
    {
        const std::string path = folder + "/" + fileName;
        copyFile(s_libraries + "/" + variant + ".so", path);
        return path;
    }

    // Shared by the whole suite: s_available turns true only after each variant's library was
    // found readable, and s_libraries names the folder that install() copies from.
    static bool s_available;
    static std::string s_libraries;
    qor::ApplicationData* m_data = nullptr;
    std::string m_folder;
};

bool PluginModules::s_available = false;
std::string PluginModules::s_libraries;

TEST_F(PluginModules, CompleteLibraryAnswersThroughItsEntryPoints)
{
    const std::string folder = directory("one");
    const std::string path = install("complete", folder, "sample.so");
    // Releases the manager at the end of the scope if an assertion leaves the test early, so the
    // library does not stay mapped into later tests.
    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    ASSERT_NE(nullptr, manager.get());

    std::string log = logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(folder.c_str()))); });
    EXPECT_EQ(std::string(kLoadFromDirectory) + ": Loading plugin module: " + path + "\n", log);

    qor::IListOfObjects* list = manager->getPluginModules(0);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1u, list->getSize());
    qor::IPluginModule* module = moduleAt(list, 0);
    ASSERT_NE(nullptr, module);
    // The count leaves out the first owner, so zero means one holder. Dropping the module from the
    // list is therefore enough to destroy it and unload its library.
    EXPECT_EQ(0u, list->front()->getRefCount()) << "the list holds the only reference";
    EXPECT_TRUE(isLoaded(path));

    // Starts with other content to show that a getter replaces the text and does not append to it.
    // This matters most for the description, where the null pointer has to turn "old" into an
    // empty text.
    qor::String text("old");
    EXPECT_TRUE(module->getName(text));
    EXPECT_STREQ("sample", text.m_data);
    EXPECT_TRUE(module->getLongName(text));
    EXPECT_STREQ("Sample plug-in", text.m_data);
    EXPECT_TRUE(module->getDescription(text)) << "a null text reads as empty";
    EXPECT_STREQ("", text.m_data);
    EXPECT_TRUE(module->getNamespace(text));
    EXPECT_STREQ("sample::space", text.m_data);
    EXPECT_EQ(3u, module->getMajorVersion());
    EXPECT_EQ(14u, module->getMinorVersion());

    guid_t guid = {};
    EXPECT_TRUE(module->getPluginGUID(guid));
    EXPECT_EQ(guidOf("00112233-4455-6677-8899-aabbccddeeff"), guid);

    // The list already holds one item, and the plug-in's text "common, core" adds two, split at
    // the comma and without the space, which makes three. popFront() then removes "kept", so that
    // front() and back() are the two new names.
    qor::List<qor::String> modules;
    modules.pushBack(qor::String("kept"));
    EXPECT_TRUE(module->getDependenciesComponentModules(modules));
    ASSERT_EQ(3u, modules.getSize()) << "appended, not replaced";
    modules.popFront();
    EXPECT_STREQ("common", modules.front().m_data);
    EXPECT_STREQ("core", modules.back().m_data);
    qor::List<guid_t> plugins;
    EXPECT_TRUE(module->getDependenciesPluginModules(plugins));
    ASSERT_EQ(1u, plugins.getSize());
    EXPECT_EQ(guidOf("ffeeddcc-bbaa-9988-7766-554433221100"), plugins.front());

    int32_t value = 0;
    // The "complete" variant is built without either extension macro, so it answers no to the
    // question and gives no address for the function.
    EXPECT_FALSE(module->isPluginExtensionSupported(qor::String("enum_public_objects"), &value));
    EXPECT_EQ(nullptr, module->getProcAddress(qor::String("enumPublicObjects")));
    EXPECT_EQ(nullptr, module->enumPublicObjects(guid)) << "no extension, no function";

    // The handle is borrowed from the module. It serves to read the plug-in's counters and stays
    // valid only until the module lets the library go.
    void* library = module->getLibraryHandle();
    ASSERT_NE(nullptr, library);
    log = logOf([&] { manager->initializePluginModules(m_data); });
    EXPECT_EQ("", log);
    EXPECT_EQ(1, callExport<int>(library, "plugin_initializeCount"));
    // The plug-in stores the pointer it was given, which shows that the registry itself is passed
    // through to its initialize function.
    EXPECT_EQ(static_cast<void*>(m_data), callExport<void*>(library, "plugin_initializeData"));
    // Kept as built: every call initialises every module again, and nothing deinitialises them.
    manager->initializePluginModules(m_data);
    EXPECT_EQ(2, callExport<int>(library, "plugin_initializeCount"));
    EXPECT_EQ(0, callExport<int>(library, "plugin_deinitializeCount"));
    EXPECT_TRUE(module->deinitialize());
    EXPECT_EQ(1, callExport<int>(library, "plugin_deinitializeCount"));

    manager->release();
    // Stops the destructor of Owned from releasing the manager a second time. The release is done
    // by hand above because the check for unloading has to come after it, inside the test.
    manager.m_object = nullptr;
    EXPECT_FALSE(isLoaded(path)) << "releasing the manager unloads its libraries";
}

TEST_F(PluginModules, MissingEntryPointRejectsAndUnloadsTheLibrary)
{
    struct Case {
        std::string variant;
        std::string reported;
    };
    std::vector<Case> cases;
    for (const char* entryPoint : kEntryPoints)
        cases.push_back({std::string("missing_") + entryPoint, std::string("qor_plugin_") + entryPoint});
    // Two functions are missing here but one is named in the log: getName is looked up before
    // getNamespace, and the first failure ends the search.
    cases.push_back({"missingNamespaceAndName", "qor_plugin_getName"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Each variant gets a directory and a manager of its own, so the log holds the lines of a
        // single library and the module list starts out missing.
        const std::string folder = directory(c.variant);
        const std::string path = install(c.variant, folder, "plugin.so");
        Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
        // Loading returns true although the only library was rejected: the result says whether the
        // directory could be read, not whether a plug-in was accepted.
        const std::string log =
            logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(folder.c_str()))); });
        EXPECT_EQ(std::string(kLoadFromDirectory) + ": Loading plugin module: " + path + "\n" + kInitLibrary +
                      ": Unable to load " + c.reported + ". Invalid plugin module\n" + kLoadFromDirectory +
                      ": Unable to init plugin module from library. Skip plugin module: " + path + "\n",
                  log);
        // The list is not made until a module is accepted, so after a rejection it is null and not
        // empty.
        EXPECT_EQ(nullptr, manager->getPluginModules(0));
        EXPECT_FALSE(isLoaded(path));
    }
}

TEST_F(PluginModules, RejectedModuleIsResetToAnUnresolvedModule)
{
    // getName is resolved before getNamespace, so by the time this library is rejected the module
    // already holds at least one function address that the reset has to clear.
    const std::string path = install("missing_getNamespace", directory("reset"), "plugin.so");
    void* library = qor_loadLibrary(qor::String(path.c_str()), 1, 0, 0);
    ASSERT_NE(nullptr, library);
    Owned<qor::IPluginModule> module(qor_createObject<qor::IPluginModule>());
    logOf([&] { EXPECT_FALSE(module->initLibrary(library)); });

    // Every operation answers as for a module that never had a library.
    qor::String text("kept");
    // The last byte is set to ff, so a getter that cleared the GUID or wrote to it would be
    // noticed. The text "kept" does the same for the text getters.
    guid_t guid = guidOf("00000000-0000-0000-0000-0000000000ff");
    qor::List<qor::String> names;
    qor::List<guid_t> guids;
    EXPECT_FALSE(module->getName(text));
    EXPECT_FALSE(module->getLongName(text));
    EXPECT_FALSE(module->getDescription(text));
    EXPECT_FALSE(module->getNamespace(text));
    EXPECT_STREQ("kept", text.m_data);
    EXPECT_EQ(0u, module->getMajorVersion());
    EXPECT_EQ(0u, module->getMinorVersion());
    EXPECT_FALSE(module->getPluginGUID(guid));
    EXPECT_EQ(guidOf("00000000-0000-0000-0000-0000000000ff"), guid);
    EXPECT_FALSE(module->getDependenciesComponentModules(names));
    EXPECT_FALSE(module->getDependenciesPluginModules(guids));
    // Both sizes are unsigned, so a sum of zero means that neither list received an item.
    EXPECT_EQ(0u, names.getSize() + guids.getSize());
    EXPECT_FALSE(module->initialize(m_data));
    EXPECT_FALSE(module->deinitialize());
    EXPECT_FALSE(module->isPluginExtensionSupported(qor::String("enum_public_objects"), nullptr));
    EXPECT_EQ(nullptr, module->getProcAddress(qor::String("enumPublicObjects")));
    EXPECT_EQ(nullptr, module->enumPublicObjects(guid));
    EXPECT_EQ(nullptr, module->getLibraryHandle());

    // The module does not own a rejected library: the caller unloads it.
    EXPECT_TRUE(isLoaded(path));
    // Has to come after the last use of the module here and before the final check. The module has
    // given up its handle, so this call balances the qor_loadLibrary() above.
    qor_freeLibrary(library);
    EXPECT_FALSE(isLoaded(path));
}

TEST_F(PluginModules, EnumPublicObjectsExtension)
{
    const std::string folder = directory("extension");
    // This variant both reports the extension and returns the function, the combination that
    // initLibrary() accepts.
    const std::string withFunction = install("enumerating", folder, "with.so");
    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    EXPECT_EQ(std::string(kLoadFromDirectory) + ": Loading plugin module: " + withFunction + "\n",
              logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(folder.c_str()))); }));
    ASSERT_NE(nullptr, manager->getPluginModules(0));
    qor::IPluginModule* module = moduleAt(manager->getPluginModules(0), 0);
    guid_t guid = {};
    // The plug-in's function is called with the GUID's address; its result comes back unchanged.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&guid) + 1, module->enumPublicObjects(guid));

    const std::string other = directory("extensionWithoutFunction");
    const std::string withoutFunction = install("enumeratingWithoutFunction", other, "without.so");
    const std::string log = logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(other.c_str()))); });
    EXPECT_EQ(std::string(kLoadFromDirectory) + ": Loading plugin module: " + withoutFunction + "\n" + kInitLibrary +
                  ": Unable to load enumPublicObjects with supported extension enum_public_objects. Invalid plugin "
                  "module\n" +
                  kLoadFromDirectory + ": Unable to init plugin module from library. Skip plugin module: " +
                  withoutFunction + "\n",
              log);
    // The same manager is used for both directories, so the rejected library must leave the module
    // accepted earlier in the list.
    EXPECT_EQ(1u, manager->getPluginModules(0)->getSize());
    EXPECT_FALSE(isLoaded(withoutFunction));
}

TEST_F(PluginModules, DirectoryLoadsOnlyFilesWithTheExactExtensionSo)
{
    const std::string folder = directory("mixed");
    // Only a.so should end up as a module. The copies named c.so.1 and B.SO are loadable libraries
    // too, so it must be their names that keep them out: the extension has to be the last part and
    // in lower case.
    const std::string accepted = install("complete", folder, "a.so");
    std::ofstream(folder + "/b.txt") << "not a library";
    install("complete", folder, "c.so.1");
    install("complete", folder, "B.SO");
    const std::string subdirectory = folder + "/sub.so";
    mkdir(subdirectory.c_str(), 0700);
    // A valid library inside the subdirectory would add a second module if the directory were
    // entered.
    install("complete", subdirectory, "inner.so");

    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    const std::string log = logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(folder.c_str()))); });
    // A subdirectory named like a library is tried, and skipped; it is not entered.
    const std::vector<std::string> expected = sortedLines(
        std::string(kLoadFromDirectory) + ": Loading plugin module: " + accepted + "\n" + kLoadFromDirectory +
        ": Loading plugin module: " + subdirectory + "\n" + kLoadFromDirectory +
        ": Unable to load library. Skip plugin module: " + subdirectory + "\n");
    EXPECT_EQ(expected, sortedLines(log));
    ASSERT_NE(nullptr, manager->getPluginModules(0));
    EXPECT_EQ(1u, manager->getPluginModules(0)->getSize());
    // The same lookup as isLoaded(), without the dlclose(), since no handle is expected.
    EXPECT_EQ(static_cast<void*>(nullptr), dlopen((folder + "/c.so.1").c_str(), RTLD_NOW | RTLD_NOLOAD));
    EXPECT_FALSE(isLoaded(folder + "/B.SO"));

    // Loading the same directory again loads the same plug-in a second time.
    logOf([&] { manager->loadFromDirectory(qor::String(folder.c_str())); });
    // There is no check for duplicates: one module from the first load and one from the second
    // make two entries, although both come from a.so.
    EXPECT_EQ(2u, manager->getPluginModules(0)->getSize());
}

// An entry named like a library that is no regular file (a FIFO with no writer, a link to one) is
// tried and skipped at once: the library beside it still loads.
TEST_F(PluginModules, DirectorySkipsAFifoAtOnce)
{
    const std::string folder = directory("fifos");
    const std::string accepted = install("complete", folder, "a.so");
    const std::string fifo = folder + "/fifo.so";
    // The link covers the case where the entry itself is no FIFO but leads to one, so the file
    // type has to be judged on the link's target.
    const std::string link = folder + "/link.so";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    ASSERT_EQ(0, symlink(fifo.c_str(), link.c_str()));

    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    std::string log;
    // Opening a FIFO for reading normally waits for a writer, and there is none here. A loader
    // that opened such an entry in the usual way would hang, so the call runs under a helper that
    // is given the FIFO's path.
    EXPECT_TRUE(qorTest::returnsWithoutAWriter(fifo, [&] {
        log = logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String(folder.c_str()))); });
    }));
    // Five lines in all: one for the accepted library and two each for the FIFO and the link. They
    // are compared sorted, because the directory order is not fixed.
    std::string expected = std::string(kLoadFromDirectory) + ": Loading plugin module: " + accepted + "\n";
    for (const std::string& skipped : {fifo, link})
        expected += std::string(kLoadFromDirectory) + ": Loading plugin module: " + skipped + "\n" + kLoadFromDirectory +
                    ": Unable to load library. Skip plugin module: " + skipped + "\n";
    EXPECT_EQ(sortedLines(expected), sortedLines(log));
    ASSERT_NE(nullptr, manager->getPluginModules(0));
    EXPECT_EQ(1u, manager->getPluginModules(0)->getSize());
}

TEST_F(PluginModules, DirectoryPathResolution)
{
    directory("process");
    const std::string folder = directory("process/sub");
    const std::string nested = directory("process/sub/plugins");
    const std::string path = install("complete", nested, "p.so");
    // The path ends in a slash and the relative name follows it: ".../process/" and "sub\plugins"
    // lead to ".../process/sub/plugins".
    m_data->m_applicationProcessDirectory = qor::String((m_folder + "/process/").c_str());

    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    // Relative, below the process directory, with backslashes turned into slashes.
    std::string log = logOf([&] { EXPECT_TRUE(manager->loadFromDirectory(qor::String("sub\\plugins"))); });
    EXPECT_EQ(std::string(kLoadFromDirectory) + ": Loading plugin module: " + path + "\n", log);

    // An existing directory without plug-ins: true and still no list.
    Owned<qor::IPluginModulesManager> empty(qor_createObject<qor::IPluginModulesManager>());
    EXPECT_TRUE(empty->loadFromDirectory(qor::String(directory("empty").c_str())));
    // Passing 1 asks for a reference of the caller's own. With no list the answer is null, and
    // there is nothing to release.
    EXPECT_EQ(nullptr, empty->getPluginModules(1));

    // An absolute path is taken unchanged; a missing directory fails.
    const std::string missing = m_folder + "/process/none";
    log = logOf([&] { EXPECT_FALSE(manager->loadFromDirectory(qor::String(missing.c_str()))); });
    EXPECT_NE(std::string::npos, log.find(std::string(kLoadFromDirectory) +
                                          ": Unable to get files in directory: " + missing + "\n"))
        << log;
    // The failed call leaves the module from the earlier load in place.
    EXPECT_EQ(1u, manager->getPluginModules(0)->getSize());
}

TEST_F(PluginModules, FailedInitializationRemovesOnlyThatModule)
{
    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    // Before the first load there is no list at all; initialising then logs one line and does
    // nothing else.
    EXPECT_EQ(std::string(kInitializePluginModules) + ": No plugin modules to initialize\n",
              logOf([&] { manager->initializePluginModules(m_data); }));

    const std::string good = install("complete", directory("good"), "good.so");
    const std::string bad = install("failing", directory("bad"), "bad.so");
    // The failing module is loaded first, so it sits at the front of the list and is removed while
    // another module still follows it. The removal must not disturb the walk over the rest.
    logOf([&] {
        manager->loadFromDirectory(qor::String((m_folder + "/bad").c_str()));
        manager->loadFromDirectory(qor::String((m_folder + "/good").c_str()));
    });
    ASSERT_EQ(2u, manager->getPluginModules(0)->getSize());

    // The name in the message is the one the plug-in reports through getName, set by the
    // PLUGIN_NAME macro, and not the file name bad.so.
    EXPECT_EQ(std::string(kInitializePluginModules) +
                  ": Unable to initialize plugin module:failing. Remove from the list\n",
              logOf([&] { manager->initializePluginModules(m_data); }));
    qor::IListOfObjects* list = manager->getPluginModules(0);
    ASSERT_EQ(1u, list->getSize());
    qor::String name;
    moduleAt(list, 0)->getName(name);
    EXPECT_STREQ("sample", name.m_data);
    // The list held the last reference, so removing the module also unloads its library, while the
    // other one stays mapped.
    EXPECT_FALSE(isLoaded(bad));
    EXPECT_TRUE(isLoaded(good));
}

TEST_F(PluginModules, ListItemThatIsNoPluginModuleIsFatal)
{
    // The list is put into the manager directly, because loadFromDirectory() adds plug-in modules
    // only and could not produce such an item. Everything happens in the child process, which ends
    // at the assertion, so nothing here is released. The parentheses and stars are escaped because
    // the text is matched as a regular expression.
    EXPECT_EXIT(
        {
            logToStandardError();
            qor::PluginModulesManager manager;
            manager.m_pluginModules = qor_createObject<qor::IListOfObjects>();
            qor::IObject* plain = qor_createObject<qor::IObject>();
            manager.m_pluginModules->pushBack(plain);
            manager.initializePluginModules(m_data);
        },
        objectTest::exitedWithFailure,
        "initializePluginModules\\(qor::ApplicationData\\*\\): "
        "assert\\(\\(\\*it\\)->findClassGUID\\(IPluginModule::getClassGUIDStatic\\(\\)\\)\\)");
}

TEST_F(PluginModules, GUIDAndDependencyTextsThatAreNullEmptyOrPartial)
{
    install("nullTexts", directory("null"), "null.so");
    install("partialGUID", directory("partial"), "partial.so");
    Owned<qor::IPluginModulesManager> manager(qor_createObject<qor::IPluginModulesManager>());
    // Two separate calls fix the order: index 0 is the module with null texts and index 1 the one
    // with the partial GUID. Two files in one directory could come in either order.
    logOf([&] {
        manager->loadFromDirectory(qor::String((m_folder + "/null").c_str()));
        manager->loadFromDirectory(qor::String((m_folder + "/partial").c_str()));
    });
    qor::IListOfObjects* list = manager->getPluginModules(0);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->getSize());

    qor::IPluginModule* nullTexts = moduleAt(list, 0);
    // Filled with 01 bytes to tell a GUID that was written as zero from one that was left alone.
    guid_t guid = guidOf("01010101-0101-0101-0101-010101010101");
    EXPECT_TRUE(nullTexts->getPluginGUID(guid));
    EXPECT_EQ(guid_t{}, guid) << "a null GUID text gives the all-zero GUID";
    qor::List<qor::String> names;
    EXPECT_TRUE(nullTexts->getDependenciesComponentModules(names));
    ASSERT_EQ(1u, names.getSize()) << "a null text gives one empty name";
    EXPECT_STREQ("", names.front().m_data);
    qor::List<guid_t> guids;
    EXPECT_TRUE(nullTexts->getDependenciesPluginModules(guids));
    ASSERT_EQ(1u, guids.getSize()) << "an empty text gives one all-zero GUID";
    EXPECT_EQ(guid_t{}, guids.front());

    // Bytes that the text does not supply keep their earlier value.
    guid = guidOf("01010101-0101-0101-0101-010101010101");
    EXPECT_TRUE(moduleAt(list, 1)->getPluginGUID(guid));
    // The text "aabbccdd-ee" supplies five bytes, aa bb cc dd ee, and the other eleven keep the 01
    // they had. A caller that wants zeros there must clear the GUID first.
    EXPECT_EQ(guidOf("aabbccdd-ee01-0101-0101-010101010101"), guid);
}

TEST_F(PluginModules, RegistryCreatesAndReleasesTheManager)
{
    EXPECT_EQ(nullptr, m_data->getPluginModules(1)) << "no manager yet";

    // An empty list: the manager is made, nothing is loaded, the initialisation finds nothing.
    qor::List<qor::String> none;
    std::string log = logOf([&] { EXPECT_TRUE(m_data->pluginModulesInitialize(none)); });
    EXPECT_EQ(std::string(kInitializePluginModules) + ": No plugin modules to initialize\n", log);
    ASSERT_NE(nullptr, m_data->m_pluginModulesManager);
    EXPECT_EQ(nullptr, m_data->getPluginModules(0));

    const std::string path = install("complete", directory("registry"), "r.so");
    qor::List<qor::String> directories;
    directories.pushBack(qor::String((m_folder + "/registry").c_str()));
    // Remembered so that the next call can be shown to reuse this manager, and with it the modules
    // already loaded, instead of replacing it.
    qor::IPluginModulesManager* manager = m_data->m_pluginModulesManager;
    logOf([&] { EXPECT_TRUE(m_data->pluginModulesInitialize(directories)); });
    EXPECT_EQ(manager, m_data->m_pluginModulesManager) << "the existing manager is kept";

    qor::IListOfObjects* list = m_data->getPluginModules(0);
    ASSERT_NE(nullptr, list);
    // Measures the count before the second request. An argument of 0 only lends the list, while 1
    // adds a reference that the caller has to release, hence owners + 1 and then owners again.
    const unsigned int owners = list->getRefCount();
    EXPECT_EQ(list, m_data->getPluginModules(1));
    EXPECT_EQ(owners + 1, list->getRefCount());
    list->release();
    EXPECT_EQ(owners, list->getRefCount());
    // Read from the plug-in itself: the first call with no directories had nothing to initialise,
    // so the count is exactly one.
    EXPECT_EQ(1, callExport<int>(moduleAt(list, 0)->getLibraryHandle(), "plugin_initializeCount"));

    // A directory that fails ends the call; later directories are not tried.
    qor::List<qor::String> failing;
    // The missing directory comes first. If the call went on to "registry", that plug-in would be
    // loaded once more and the list would hold two modules instead of one.
    failing.pushBack(qor::String((m_folder + "/none").c_str()));
    failing.pushBack(qor::String((m_folder + "/registry").c_str()));
    logOf([&] { EXPECT_FALSE(m_data->pluginModulesInitialize(failing)); });
    EXPECT_EQ(1u, m_data->getPluginModules(0)->getSize());

    // TearDown() calls deinitialize() again, so a repeated call has to be harmless.
    m_data->deinitialize();
    EXPECT_EQ(nullptr, m_data->m_pluginModulesManager);
    EXPECT_EQ(nullptr, m_data->getPluginModules(0));
    EXPECT_FALSE(isLoaded(path)) << "deinitialize unloads every plug-in";
}

TEST_F(PluginModules, RegistryWithoutTheCoreModuleCannotMakeAManager)
{
    // The entry is cleared under the write lock of the core table. With its slot empty, the
    // registry cannot create a manager and has to report that as a failure, not go on with a null
    // pointer. The lock must be given up before pluginModulesInitialize() looks in the table.
    m_data->m_core->m_lock.writeLock();
    m_data->m_core->m_entries[qor::ObjectCreationSlot<qor::IPluginModulesManager>::position] = nullptr;
    m_data->m_core->m_lock.unlock();
    qor::List<qor::String> none;
    const std::string log = logOf([&] { EXPECT_FALSE(m_data->pluginModulesInitialize(none)); });
    EXPECT_NE(std::string::npos,
              log.find("bool_t qor::ApplicationData::pluginModulesInitialize(const qor::List<qor::String>&): Unable to "
                       "create PluginModulesManager. Maybe core module is not initialized yet\n"))
        << log;
    EXPECT_EQ(nullptr, m_data->m_pluginModulesManager);
}

TEST_F(PluginModules, ClassesRegisterUnderTheirNames)
{
    struct Case {
        const char* name;
        // Points at the library's constant, so the cases compare against the same object that
        // other code uses.
        const guid_t* classGUID;
    };
    const Case cases[] = {{"ObjectDescriptor", &QOR_OBJECT_DESCRIPTOR_CLASS_GUID},
                          {"PluginModule", &QOR_PLUGIN_MODULE_CLASS_GUID},
                          {"PluginModulesManager", &QOR_PLUGIN_MODULES_MANAGER_CLASS_GUID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owned<qor::IObject> object(qor_createObjectFromName(qor::String(c.name)));
        ASSERT_NE(nullptr, object.get());
        EXPECT_STREQ(c.name, object->getClassName().m_data);
        EXPECT_EQ(*c.classGUID, object->getClassGUID());
        EXPECT_TRUE(object->findClassGUID(*c.classGUID));
        EXPECT_TRUE(object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        // Asking for the object's own class must lead back to the very same object, so the
        // addresses are compared.
        EXPECT_EQ(object.get(), object->findInterfaceObjectByClassGUID(*c.classGUID));
        // The clone comes with a reference of its own and is released separately from the
        // original.
        Owned<qor::IObject> copy(object->clone());
        EXPECT_EQ(*c.classGUID, copy->getClassGUID());
    }
    Owned<qor::IObjectDescriptor> descriptor(qor_createObject<qor::IObjectDescriptor>());
    ASSERT_NE(nullptr, descriptor.get());
    EXPECT_STREQ("", descriptor->getName().m_data);
    EXPECT_EQ(0, descriptor->getPriority());
}

// Extends the plug-in module through its wrapper and answers the extension questions itself.
class EnumeratingModule : public qor::WPluginModule {
public:
    // The wrapper's inner object is set up here, before initLibrary() or another forwarded method
    // is used. The two wrappers used without a derived class in the test below call it by hand for
    // the same reason.
    EnumeratingModule() { initObjectInterface(); }
    bool_t isPluginExtensionSupported(const qor::String& extension, int32_t*) override
    {
        // Says yes to this one name and leaves the value pointer alone.
        return extension == qor::String("enum_public_objects");
    }
    void* getProcAddress(const qor::String&) override { return reinterpret_cast<void*>(&enumerate); }
    // Returns the address it receives without a change, unlike the plug-in's function, which adds
    // one byte. The result therefore tells which of the two was called.
    static void* enumerate(const guid_t* guid) { return const_cast<guid_t*>(guid); }
};

TEST_F(PluginModules, WrappersForwardAndLetADerivedClassAnswerTheExtension)
{
    const std::string path = install("complete", directory("wrapped"), "w.so");
    void* library = qor_loadLibrary(qor::String(path.c_str()), 1, 0, 0);
    ASSERT_NE(nullptr, library);
    {
        // The library does not report the extension, the derived class does, and gives the function.
        EnumeratingModule module;
        // Succeeds only in part because of the library: initLibrary() also has to take its answers
        // about the extension from the overrides in EnumeratingModule, or enumPublicObjects()
        // below would return null.
        EXPECT_TRUE(module.initLibrary(library));
        EXPECT_EQ(library, module.getLibraryHandle());
        qor::String name;
        EXPECT_TRUE(module.getName(name));
        EXPECT_STREQ("sample", name.m_data);
        guid_t guid = {};
        EXPECT_EQ(static_cast<void*>(&guid), module.enumPublicObjects(guid));
        // The class name is still that of the wrapped module; deriving from the wrapper does not
        // register a new name.
        EXPECT_STREQ("PluginModule", module.getClassName().m_data);
    }
    EXPECT_FALSE(isLoaded(path)) << "the accepted library goes with the wrapped module";

    qor::WPluginModulesManager manager;
    manager.initObjectInterface();
    EXPECT_TRUE(manager.loadFromDirectory(qor::String(directory("emptyWrapped").c_str())));
    EXPECT_EQ(nullptr, manager.getPluginModules(1));
    EXPECT_EQ(std::string(kInitializePluginModules) + ": No plugin modules to initialize\n",
              logOf([&] { manager.initializePluginModules(m_data); }));

    qor::WObjectDescriptor descriptor;
    // A wrapped descriptor gives the same empty name and zero priority as one made by the
    // registry.
    descriptor.initObjectInterface();
    EXPECT_STREQ("", descriptor.getName().m_data);
    EXPECT_EQ(0, descriptor.getPriority());
    EXPECT_NE(nullptr, descriptor.getObjectDescriptorReserved());
}

} // namespace

} // namespace pluginsTests
