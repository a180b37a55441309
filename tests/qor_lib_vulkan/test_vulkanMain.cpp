/*
 * Checks how the vulkan module starts and stops together with lib_shaderc, the module it starts
 * first. The tests run through a registry held by the fixture: a start resolves function pointers,
 * records module states and registers classes, and the tests read these back along with the exact
 * log text. Failed starts are provoked with an absent or shortened compiler library, a loader stub
 * lacking entry points, and a null registry. Order matters throughout: a library folder or name is
 * set before the start that uses it, and vulkan is taken down before the compiler.
 */
#include "qor_shadercCompiler.h"
#include "qor_test_ctestVariables.h"
#include "qor_test_moduleStart.h"
#include "qor_vulkanDevice.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "vulkan_test_support.h"

namespace {

// Log lines begin with the signature of the function that wrote them, so this prefix shows which
// of the two starts reported a failure.
const std::string VULKAN_INITIALIZE = "bool_t qor::libVulkanInitialize(ApplicationData*): ";
const std::string SHADERC_INITIALIZE = "bool_t qor::libShadercInitialize(ApplicationData*): ";

unsigned int stateOf(qor::ApplicationData* data, qor::ModuleEnum module) { return data->m_moduleStates[module]; }

// Counts instead of searching, so that a class registered twice by a repeated start gives 2 and is
// noticed.
size_t registrations(qor::ApplicationData* data, const std::string& name)
{
    size_t count = 0;
    for (const std::string& registered : moduleStartTest::registeredNames(data)) count += registered == name ? 1 : 0;
    return count;
}

class VulkanModule : public vulkanTest::VulkanRegistry {};

} // namespace

TEST_F(VulkanModule, StartsShadercFirstThenTheLoaderAndRegistersBothClasses)
{
    ASSERT_TRUE(m_data->libVulkanInitialize());
    // The start named only vulkan, so the other six modules can be in the started state only
    // through its dependencies.
    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_PICTURE, qor::MODULE_GRAPHICS,
                                   qor::MODULE_SHADER, qor::MODULE_SHADERC, qor::MODULE_VULKAN})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), stateOf(m_data, module)) << module;
    EXPECT_EQ(206u, vulkanTest::resolvedVulkanFunctions());
    EXPECT_EQ(40u, vulkanTest::resolvedShadercFunctions());
    // Front of the list: vulkan is taken down before lib_shaderc, which it started.
    std::vector<qor::deinitialize_FUNC> deinitializers = moduleStartTest::deinitializers(m_data);
    // Stops the test before the two indexed reads below, which would run past the end of a shorter
    // list.
    ASSERT_GE(deinitializers.size(), 2u);
    EXPECT_EQ(&qor::vulkanDeinitialize, deinitializers[0]);
    EXPECT_EQ(&qor::shadercDeinitialize, deinitializers[1]);

    const struct {
        const char* m_name;
        const guid_t& m_guid;
    } classes[] = {{"VulkanGraphicsDevice", QOR_VULKAN_GRAPHICS_DEVICE_CLASS_GUID},
                   {"ShadercCompiler", QOR_SHADERC_BINARY_SHADER_PROGRAM_COMPILER_CLASS_GUID}};
    for (const auto& registered : classes) {
        // The caller owns the object made here and gives it back at the end of the round.
        qor::IObject* object = qor_createObjectFromName(registered.m_name);
        ASSERT_NE(nullptr, object) << registered.m_name;
        EXPECT_STREQ(registered.m_name, object->getClassName().m_data);
        EXPECT_EQ(100u, object->getClassVersion());
        EXPECT_EQ(registered.m_guid, object->getClassGUID());
        EXPECT_EQ(object, object->findInterfaceObjectByClassGUID(registered.m_guid));
        object->release();
    }

    // The memoised start answers its outcome; a direct call finds the library loaded.
    EXPECT_TRUE(m_data->libVulkanInitialize());
    // Begins as true so that the false expected afterwards must have been written by the call
    // itself.
    bool_t started = 1;
    EXPECT_EQ(VULKAN_INITIALIZE + "Component module vulkan is already initialized\n",
              objectTest::logOf([&] { started = qor::libVulkanInitialize(m_data); }));
    EXPECT_FALSE(started);
    // The repeated starts above must not have added the class a second time.
    EXPECT_EQ(1u, registrations(m_data, "VulkanGraphicsDevice"));

    // Taking vulkan down clears its 206 pointers and its handle but leaves the compiler's 40
    // alone; those go with their own call further down.
    EXPECT_EQ("", objectTest::logOf([] { qor::vulkanDeinitialize(); }));
    EXPECT_EQ(nullptr, qor::vulkanLibraryHandle());
    EXPECT_EQ(0u, vulkanTest::resolvedVulkanFunctions());
    EXPECT_EQ(40u, vulkanTest::resolvedShadercFunctions());
    // A second call has nothing left to unload and must stay silent.
    EXPECT_EQ("", objectTest::logOf([] { qor::vulkanDeinitialize(); }));
    qor::shadercDeinitialize();
    EXPECT_EQ(0u, vulkanTest::resolvedShadercFunctions());
}

TEST_F(VulkanModule, WithoutAWholeShadercLibraryNeitherModuleStarts)
{
    // A folder without the library, and one with the library cut to half its size: the loader would
    // map its segments past the end of the file.
    const char* built = qorTest::ctestVariable("QOR_SHADERC_SHARED");
    // Without the variable there is no library to cut, and the test passes without checking
    // anything.
    if (built == nullptr) return;
    char pattern[] = "/tmp/qor_truncated_shaderc_XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern must be a writable array and
    // holds the real folder name afterwards.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string truncated = std::string(pattern) + "/";
    {
        // The inner scope closes the input stream, and the temporary output stream closes at the
        // end of its statement, so the cut file is fully written before a start reads it.
        std::ifstream whole(built, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 4096u);
        std::ofstream(truncated + "libshaderc_shared.so.1", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    }
    for (const std::string& directory : {std::string("/nonexistent/"), truncated}) {
        SCOPED_TRACE(directory);
        // A start remembers its outcome, so the second folder needs a fresh registry; otherwise it
        // would be answered with the failure of the first.
        TearDown();
        SetUp();
        // The folder is joined to the file name as it stands, which is why both entries end in a
        // slash.
        qor::shadercSetLibraryDirectory(directory.c_str());
        bool_t started = 1;
        // The inner failure is logged first, then the dependent module names the dependency that
        // stopped it.
        EXPECT_EQ(SHADERC_INITIALIZE + "Unable to load library:\"" + directory + "libshaderc_shared.so.1\"\n" +
                      VULKAN_INITIALIZE + "Unable to initialize component module dependency: lib_shaderc\n",
                  objectTest::logOf([&] { started = m_data->libVulkanInitialize(); }));
        EXPECT_FALSE(started);
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_FAILED), stateOf(m_data, qor::MODULE_SHADERC));
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_FAILED), stateOf(m_data, qor::MODULE_VULKAN));
        // The loader was never opened.
        EXPECT_EQ(nullptr, qor::vulkanLibraryHandle());
        EXPECT_EQ(nullptr, qor::shadercLibraryHandle());
        EXPECT_EQ(nullptr, qor_createObjectFromName("ShadercCompiler"));
    }
    // rmdir removes only an empty folder, so the file has to go first.
    std::remove((truncated + "libshaderc_shared.so.1").c_str());
    rmdir(pattern);
}

TEST_F(VulkanModule, ALoaderLackingEntryPointsNamesTheFirstMissingInListOrder)
{
    const char* stub = qorTest::ctestVariable("QOR_VULKAN_LOADER_STUB");
    if (stub == nullptr) return;
    qor::vulkanSetLibraryName(stub);
    bool_t started = 1;
    EXPECT_EQ(VULKAN_INITIALIZE + "Unable to get function address:vkGetDeviceQueue2\n",
              objectTest::logOf([&] { started = m_data->libVulkanInitialize(); }));
    EXPECT_FALSE(started);
    // The names before it are resolved, none after; the library stays loaded and nothing is registered.
    EXPECT_EQ(138u, vulkanTest::resolvedVulkanFunctions());
    EXPECT_NE(nullptr, qor_lib_vkGetDeviceProcAddr);
    EXPECT_EQ(nullptr, qor_lib_vkWaitSemaphores);
    EXPECT_NE(nullptr, qor::vulkanLibraryHandle());
    EXPECT_EQ(0u, registrations(m_data, "VulkanGraphicsDevice"));
    EXPECT_EQ(nullptr, qor_createObjectFromName("VulkanGraphicsDevice"));
    EXPECT_TRUE(qor::shadercLibraryHandle() != nullptr);
}

TEST_F(VulkanModule, NullRegistryAndDeinitializingWithoutOne)
{
    const struct {
        // Both starts share this signature, so one loop can check each with the line it must log.
        bool_t (*m_start)(qor::ApplicationData*);
        std::string m_line;
    } starts[] = {{&qor::libVulkanInitialize,
                   VULKAN_INITIALIZE + "Application data is NULL, cannot initialize component module: vulkan\n"},
                  {&qor::libShadercInitialize,
                   SHADERC_INITIALIZE + "Application data is NULL, cannot initialize component module: shaderc\n"}};
    for (const auto& start : starts) {
        bool_t started = 1;
        EXPECT_EQ(start.m_line, objectTest::logOf([&] { started = start.m_start(nullptr); }));
        EXPECT_FALSE(started);
    }
    ASSERT_TRUE(m_data->libVulkanInitialize());
    // Dropping the registry deletes it; both libraries stay loaded. Without a registry the lines have
    // the console form.
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: vulkan\n"
              "WARNING: Application data is NULL, cannot deinitialize module: shaderc\n",
              objectTest::logOf([] {
                  qor::vulkanDeinitialize();
                  qor::shadercDeinitialize();
              }));
    EXPECT_NE(nullptr, qor::vulkanLibraryHandle());
    EXPECT_NE(nullptr, qor::shadercLibraryHandle());
    // The registry was dropped above, so the base set-up runs again before the fixture's own
    // teardown follows.
    CurrentRegistry::SetUp();
}
