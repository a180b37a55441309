/*
 * Checks how the cairo module starts, fails and stops. Starting it brings up the modules it
 * depends on, loads the library, fills a table of function pointers and registers the device class
 * along with a deinitializer. The tests observe this through the library handle, the number of
 * pointers set, the module states and the logged text. The handle and the table are global to the
 * process, so they can outlive the registry of a single test.
 */
#include "qor_cairoDevice.h"
#include "qor_coreMain.h"
#include "qor_graphicsMain.h"
#include "qor_test_ctestVariables.h"
#include "qor_test_moduleStart.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace {

// Prefix of the messages expected from libCairoInitialize; each test appends the rest of the line,
// newline included.
const std::string CAIRO_INITIALIZE = "bool_t qor::libCairoInitialize(ApplicationData*): ";

// How many pointers of the table are set.
size_t resolvedFunctions()
{
    size_t resolved = 0;
// Each list entry becomes one statement with its name pasted onto qor_lib_, so new entries are
// counted without a change here.
#define COUNT_RESOLVED(name) resolved += qor_lib_##name != nullptr ? 1 : 0;
    QOR_CAIRO_FUNCTIONS(COUNT_RESOLVED)
#undef COUNT_RESOLVED
    return resolved;
}

size_t listedFunctions()
{
    size_t listed = 0;
// The name is ignored, so an entry counts whether or not its pointer is set.
#define COUNT_LISTED(name) ++listed;
    QOR_CAIRO_FUNCTIONS(COUNT_LISTED)
#undef COUNT_LISTED
    return listed;
}

// Returns a count rather than a yes or no, so that a class registered twice shows up as 2.
size_t registrations(qor::ApplicationData* data, const std::string& name)
{
    size_t count = 0;
    for (const std::string& registered : moduleStartTest::registeredNames(data)) count += registered == name ? 1 : 0;
    return count;
}

// Compares by function address, so deinitializers queued by the other modules are left out.
size_t queuedDeinitializers(qor::ApplicationData* data)
{
    size_t count = 0;
    for (qor::deinitialize_FUNC function : moduleStartTest::deinitializers(data))
        count += function == &qor::cairoDeinitialize ? 1 : 0;
    return count;
}

class CairoModule : public cairoTest::CairoRegistry {};

} // namespace

TEST_F(CairoModule, StartsItsDependenciesLoadsCairoAndRegistersTheDevice)
{
    // Pins the length of the list. Adding or removing an entry means changing this number, the 337
    // below and the 325 of the stub test.
    EXPECT_EQ(337u, listedFunctions());
    ASSERT_TRUE(m_data->libCairoInitialize());
    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_PICTURE, qor::MODULE_PROJECT,
                                   qor::MODULE_GRAPHICS, qor::MODULE_CAIRO})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    EXPECT_NE(nullptr, qor::cairoLibraryHandle());
    EXPECT_EQ(337u, resolvedFunctions());
    // Cairo encodes its version as major * 10000 + minor * 100 + micro, so 11600 is 1.16.0.
    EXPECT_GE(qor_lib_cairo_version(), 11600);
    // Cairo's own deinitializer must stand ahead of those of the modules it depends on.
    EXPECT_EQ(&qor::cairoDeinitialize, moduleStartTest::deinitializers(m_data).front());

    qor::IObject* device = qor_createObjectFromName("CairoGraphicsDevice");
    ASSERT_NE(nullptr, device);
    EXPECT_STREQ("CairoGraphicsDevice", device->getClassName().m_data);
    EXPECT_EQ(QOR_CAIRO_GRAPHICS_DEVICE_CLASS_GUID, device->getClassGUID());
    EXPECT_TRUE(device->findClassGUID(QOR_CAIRO_GRAPHICS_DEVICE_CLASS_GUID));
    device->release();

    // Neither a second memoised start nor a direct call loads, registers or queues anything again.
    void* handle = qor::cairoLibraryHandle();
    // The first call goes through the registry, which remembers the state; the second bypasses it
    // and relies on the module's own check.
    EXPECT_TRUE(m_data->libCairoInitialize());
    EXPECT_TRUE(qor::libCairoInitialize(m_data));
    EXPECT_EQ(handle, qor::cairoLibraryHandle());
    EXPECT_EQ(1u, registrations(m_data, "CairoGraphicsDevice"));
    EXPECT_EQ(1u, queuedDeinitializers(m_data));

    // Unloading has to clear the handle and all pointers of the table, since a pointer left behind
    // would lead into an unloaded library.
    EXPECT_EQ("", objectTest::logOf([] { qor::cairoDeinitialize(); }));
    EXPECT_EQ(nullptr, qor::cairoLibraryHandle());
    EXPECT_EQ(0u, resolvedFunctions());
}

TEST_F(CairoModule, NullRegistryAndFailingDependenciesStopTheStart)
{
    // Set to true beforehand, so that false can only come from the call.
    bool_t started = 1;
    EXPECT_EQ(CAIRO_INITIALIZE + "Application data is NULL, cannot initialize component module: cairo\n",
              objectTest::logOf([&] { started = qor::libCairoInitialize(nullptr); }));
    EXPECT_FALSE(started);
    EXPECT_EQ(nullptr, qor::cairoLibraryHandle());

    const struct {
        qor::ModuleEnum m_module;
        const char* m_name;
    } dependencies[] = {{qor::MODULE_COMMON, "common"},
                        {qor::MODULE_CORE, "core"},
                        {qor::MODULE_PICTURE, "picture"},
                        {qor::MODULE_GRAPHICS, "graphics"}};
    for (const auto& dependency : dependencies) {
        SCOPED_TRACE(dependency.m_name);
        // Resets the module states of the previous round; it has to come before the line that
        // marks the dependency as failed.
        m_data->deinitialize();
        // A state preset to failed makes the dependency report failure without breaking the module
        // itself.
        m_data->m_moduleStates[dependency.m_module] = qor::MODULE_STATE_FAILED;
        EXPECT_EQ(CAIRO_INITIALIZE + "Unable to initialize component module dependency: " + dependency.m_name + "\n",
                  objectTest::logOf([&] { started = qor::libCairoInitialize(m_data); }));
        EXPECT_FALSE(started);
        EXPECT_EQ(nullptr, qor::cairoLibraryHandle());
        EXPECT_EQ(0u, registrations(m_data, "CairoGraphicsDevice"));
    }
    // A core that fails leaves picture and graphics untried.
    m_data->deinitialize();
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    objectTest::logOf([&] { started = qor::libCairoInitialize(m_data); });
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_NOT_TRIED), m_data->m_moduleStates[qor::MODULE_PICTURE]);
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_NOT_TRIED), m_data->m_moduleStates[qor::MODULE_GRAPHICS]);
}

TEST_F(CairoModule, AMissingLibraryIsNamedAndLoadedAgainOnTheNextCall)
{
    static const char* const missing[] = {"/nonexistent/libcairo-missing.so"};
    qor::cairoSetLibraryNames(missing, 1);
    // The second round shows that a failed load is not remembered: it tries again and logs the
    // same line.
    for (int call = 0; call < 2; ++call) {
        bool_t started = 1;
        EXPECT_EQ(CAIRO_INITIALIZE + "Unable to load library:\"/nonexistent/libcairo-missing.so\"\n",
                  objectTest::logOf([&] { started = qor::libCairoInitialize(m_data); }));
        EXPECT_FALSE(started);
        EXPECT_EQ(nullptr, qor::cairoLibraryHandle());
    }
    EXPECT_EQ(0u, resolvedFunctions());
    EXPECT_EQ(0u, registrations(m_data, "CairoGraphicsDevice"));
}

TEST_F(CairoModule, ALibraryWithoutTheFontFunctionsFailsAtTheFirstOfThemEveryTime)
{
    const char* stub = qorTest::ctestVariable("QOR_CAIRO_PREFIX_STUB");
    // Without a stub library there is nothing to load; the test then ends here and counts as
    // passed.
    if (stub == nullptr) return;
    const char* const names[] = {stub};
    qor::cairoSetLibraryNames(names, 1);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        bool_t started = 1;
        EXPECT_EQ(CAIRO_INITIALIZE + "Unable to get function address:cairo_ft_font_face_create_for_ft_face\n",
                  objectTest::logOf([&] { started = qor::libCairoInitialize(m_data); }));
        // A second direct call resolves again instead of reporting a half-empty table as started.
        EXPECT_FALSE(started);
        // Unlike a library that cannot be opened, one that lacks functions keeps its handle after
        // the failed start.
        EXPECT_NE(nullptr, qor::cairoLibraryHandle());
        EXPECT_NE(nullptr, qor_lib_cairo_debug_reset_static_data);
        EXPECT_EQ(nullptr, qor_lib_cairo_ft_font_face_create_for_ft_face);
        EXPECT_EQ(nullptr, qor_lib_cairo_xlib_surface_create);
        // 337 listed less 325 resolved leaves 12 pointers null, among them the two checked above.
        EXPECT_EQ(325u, resolvedFunctions());
    }
    // Registration and queueing come only after a complete table, so a failed start leaves neither
    // behind.
    EXPECT_EQ(0u, registrations(m_data, "CairoGraphicsDevice"));
    EXPECT_EQ(0u, queuedDeinitializers(m_data));
}

TEST_F(CairoModule, DeinitializingWithoutRegistryOrLibrary)
{
    // Nothing has been loaded yet, and stopping the module in that state is silent.
    EXPECT_EQ("", objectTest::logOf([] { qor::cairoDeinitialize(); }));
    ASSERT_TRUE(qor::libCairoInitialize(m_data));
    // Dropping the registry deletes it; the library stays loaded. Without a registry the line has
    // the console form.
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: cairo\n",
              objectTest::logOf([] { qor::cairoDeinitialize(); }));
    EXPECT_NE(nullptr, qor::cairoLibraryHandle());
    // The registry made by the first SetUp is gone, so another is set up before the fixture's
    // teardown runs.
    CurrentRegistry::SetUp();
}
