/*
 * Checks how the geometry module starts, fails and stops against a registry of its own. The
 * fixture installs the module's entry point without starting it; the tests then go either through
 * the registry's memoised start or straight to the entry function, and look at the module states,
 * the registered classes, the deinitializer list and the log.
 */
#include "geometry_test_support.h"

#include "qor_api_core.h"

#include <vector>

namespace {

using geometryTest::logOf;

const char* const GEOMETRY_INITIALIZE = "bool_t qor::geometryInitialize(ApplicationData*): ";

// Copies the list, front first, into a vector, so that order and length can be compared with a
// single ==.
std::vector<qor::deinitialize_FUNC> deinitializersOf(qor::ApplicationData* data)
{
    std::vector<qor::deinitialize_FUNC> functions;
    for (auto it = data->m_deinitializers.begin(); it != data->m_deinitializers.end(); ++it) functions.push_back(*it);
    return functions;
}

class GeometryModule : public geometryTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the next line already uses the registry in m_data.
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &qor::geometryInitialize;
    }
};

} // namespace

TEST_F(GeometryModule, StartsCommonAndCoreOnceThroughTheMemoisedStart)
{
    ASSERT_TRUE(m_data->geometryInitialize());
    // The second start succeeds without running the entry function again; the list below therefore
    // holds three deinitializers and not more.
    ASSERT_TRUE(m_data->geometryInitialize());
    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_GEOMETRY})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    // Core's entry point was installed because none was there.
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    // The module started last stands at the front: geometry before core, core before common.
    // Dependents thus come before what they depend on.
    EXPECT_EQ((std::vector<qor::deinitialize_FUNC>{&qor::geometryDeinitialize, &qor::coreDeinitialize,
                                                   &qor::commonDeinitialize}),
              deinitializersOf(m_data));
}

namespace {
// Does the same as coreInitialize but has another address, which lets the test see whether the
// installed pointer was replaced.
bool_t otherCoreStart(qor::ApplicationData* data) { return qor::coreInitialize(data); }
} // namespace

TEST_F(GeometryModule, KeepsAnInstalledCoreEntryPoint)
{
    m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &otherCoreStart;
    ASSERT_TRUE(m_data->geometryInitialize());
    EXPECT_EQ(&otherCoreStart, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
}

TEST_F(GeometryModule, FailuresAreReportedWithoutRegistering)
{
    bool_t started = 1;
    // The entry function is called directly here, as the memoised start needs a registry to be
    // called on.
    EXPECT_EQ(std::string(GEOMETRY_INITIALIZE) + "Application data is NULL, cannot initialize component module: geometry\n",
              logOf([&] { started = qor::geometryInitialize(nullptr); }));
    EXPECT_FALSE(started);
    EXPECT_EQ(m_data, qor_getApplicationData());

    // A failed common start: core is not tried, nothing is registered, and the failure sticks.
    m_data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_FAILED;
    EXPECT_EQ(std::string(GEOMETRY_INITIALIZE) + "Unable to initialize component module dependency: common\n",
              logOf([&] { started = m_data->geometryInitialize(); }));
    EXPECT_FALSE(started);
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_NOT_TRIED), m_data->m_moduleStates[qor::MODULE_CORE]);
    EXPECT_TRUE(m_data->m_objectAllocators.isEmpty());
    EXPECT_TRUE(m_data->m_deinitializers.isEmpty());
    m_data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_NOT_TRIED;
    // Common could be tried again now, but geometry's own failed state is remembered, so the start
    // still fails.
    EXPECT_FALSE(m_data->geometryInitialize());

    // A failed core start.
    m_data->deinitialize();
    // The log expected below appears only if geometry is really tried again, so this also shows
    // that deinitialize dropped the remembered failure. The entry point is installed anew before
    // that attempt.
    m_data->m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &qor::geometryInitialize;
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    EXPECT_EQ(std::string(GEOMETRY_INITIALIZE) + "Unable to initialize component module dependency: core\n",
              logOf([&] { started = m_data->geometryInitialize(); }));
    EXPECT_FALSE(started);
}

TEST_F(GeometryModule, ASecondDirectStartRegistersNothingNewAndPushesASecondDeinitializer)
{
    ASSERT_TRUE(m_data->geometryInitialize());
    const size_t registered = m_data->m_objectAllocators.getSize();
    // Calling the entry function directly passes by geometry's memoised state, so its body runs a
    // second time while common and core stay started. That gives 3 + 1 = 4 deinitializers, with
    // geometry's twice at the front.
    ASSERT_TRUE(qor::geometryInitialize(m_data));
    EXPECT_EQ(registered, m_data->m_objectAllocators.getSize());
    const std::vector<qor::deinitialize_FUNC> functions = deinitializersOf(m_data);
    ASSERT_EQ(4u, functions.size());
    EXPECT_EQ(&qor::geometryDeinitialize, functions[0]);
    EXPECT_EQ(&qor::geometryDeinitialize, functions[1]);
    // Tears down within the test, while geometry's deinitializer is still listed twice.
    m_data->deinitialize();
}

// A plain TEST without the fixture, because it swaps the current registry itself. It leaves none
// set at the end.
TEST(GeometryModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: geometry\n",
              logOf([] { qor::geometryDeinitialize(); }));
    qor_setApplicationData(new qor::ApplicationData());
    EXPECT_EQ("", logOf([] { qor::geometryDeinitialize(); }));
    qor_setApplicationData(nullptr);
}
