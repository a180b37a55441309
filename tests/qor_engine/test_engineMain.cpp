/*
 * Checks how the engine module starts, registers its classes, reports failure and is taken down.
 * The fixture gives the registry the engine's entry point without starting it; a test then goes
 * through the registry's memoised engineInitialize or calls qor::engineInitialize directly.
 * Outcomes are read from the registry's deinitializers and class names, and from captured log
 * text.
 */
#include "engine_test_support.h"
#include "qor_coreMain.h"
#include "qor_test_moduleStart.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using moduleStartTest::deinitializers;
using moduleStartTest::registeredNames;

const char* const ENGINE_INITIALIZE = "bool_t qor::engineInitialize(ApplicationData*): ";

// The engine classes, in registration order, with their class GUID texts.
const char* const g_engineClasses[][2] = {
    {"ResourcesHandler", "8683eaad-b7f9-4846-a76d-58694bd63bca"},
    {"GenericEngine2D", "fd3708d1-5aac-4519-ae4f-e5c92a130124"},
    {"GenericEngine3D", "c8973019-46cb-408d-9e4a-602cb720b353"},
};

// Sets only the engine's entry point. The core one is left out, as the first test expects the
// engine's start to fill it in.
class EngineModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
    }
};

// A count of 0 means the module left no deinitializer behind, 1 that it was started exactly once.
long countOf(const std::vector<qor::deinitialize_FUNC>& functions, qor::deinitialize_FUNC function)
{
    return std::count(functions.begin(), functions.end(), function);
}

} // namespace

TEST_F(EngineModule, StartsCoreRegistersItsClassesOnceAndIsTakenDownFirst)
{
    ASSERT_TRUE(m_data->engineInitialize());
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    // The memoised start runs the entry point once.
    ASSERT_TRUE(m_data->engineInitialize());
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(m_data);
    ASSERT_FALSE(functions.empty());
    // Being at the front of the list is what has the engine taken down before the modules it
    // depends on.
    EXPECT_EQ(&qor::engineDeinitialize, functions[0]);
    EXPECT_EQ(1, countOf(functions, &qor::engineDeinitialize));

    const std::vector<std::string> names = registeredNames(m_data);
    ASSERT_GE(names.size(), 3u);
    for (size_t index = 0; index < 3; ++index) {
        const char* name = g_engineClasses[index][0];
        SCOPED_TRACE(name);
        // The engine's classes must be the last three registered: with 10 names, indexes 7, 8 and
        // 9 are compared.
        EXPECT_EQ(name, names[names.size() - 3 + index]);
        EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string(name)));
        qor::IObject* object = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ(name, object->getClassName().m_data);
        EXPECT_EQ(100u, object->getClassVersion());
        EXPECT_STREQ(g_engineClasses[index][1], qor_getGUIDString(object->getClassGUID()).m_data);
        EXPECT_TRUE(object->findClassGUID(object->getClassGUID()));
        EXPECT_TRUE(object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        EXPECT_EQ(object, object->findInterfaceObjectByClassGUID(object->getClassGUID()));
        object->release();
    }
    EXPECT_EQ("", objectTest::logOf([&] { m_data->deinitialize(); }));
}

TEST_F(EngineModule, FailuresAreReportedAndRegisterNothing)
{
    // Preset to true, so the later check can pass only if the call really returned false.
    bool_t started = 1;
    EXPECT_EQ(std::string(ENGINE_INITIALIZE) + "Application data is NULL, cannot initialize component module: engine\n",
              objectTest::logOf([&] { started = qor::engineInitialize(nullptr); }));
    EXPECT_FALSE(started);

    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE}) {
        // Resets what the previous turn left; without it the second turn would still find common
        // failed and not report core.
        m_data->deinitialize();
        m_data->m_moduleStates[module] = qor::MODULE_STATE_FAILED;
        const std::string name = module == qor::MODULE_CORE ? "core" : "common";
        SCOPED_TRACE(name);
        // Calls the entry point directly, since the memoised start would not run it again after a
        // failure.
        EXPECT_EQ(std::string(ENGINE_INITIALIZE) + "Unable to initialize component module dependency: " + name + "\n",
                  objectTest::logOf([&] { started = qor::engineInitialize(m_data); }));
        EXPECT_FALSE(started);
        EXPECT_EQ(nullptr, qor_createObjectFromName("GenericEngine2D"));
        EXPECT_EQ(0, countOf(deinitializers(m_data), &qor::engineDeinitialize));
    }
    // The memoised start remembers the failure and runs nothing again.
    m_data->deinitialize();
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    // This first call takes the failure and may log; only the second one is captured and must be
    // silent.
    EXPECT_FALSE(m_data->engineInitialize());
    EXPECT_EQ("", objectTest::logOf([&] { started = m_data->engineInitialize(); }));
    EXPECT_FALSE(started);
}

// A plain TEST without the fixture, because the case needs no current registry at all.
TEST(EngineModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: engine\n",
              objectTest::logOf([] { qor::engineDeinitialize(); }));
}
