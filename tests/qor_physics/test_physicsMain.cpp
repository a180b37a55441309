/*
 * Starts the physics module through the application registry and checks what the start leaves
 * behind: the entry points and states of the modules it depends on, the order of the
 * deinitializers, and the two classes that can then be made by name. The fixture's registry holds
 * just the physics entry point, so whatever else is recorded there comes from the start itself.
 * The failure cases call the initialize function directly and compare the exact log text.
 */
#include "physics_test_support.h"
#include "qor_coreMain.h"
#include "qor_physicsWrappers.h"
#include "qor_projectMain.h"
#include "qor_test_moduleStart.h"

#include <string>
#include <vector>

namespace {

using moduleStartTest::deinitializers;
using moduleStartTest::registeredNames;

// Prefix of the expected initialize messages. The deinitialize warning at the end of these tests
// is logged without such a prefix.
const char* const PHYSICS_INITIALIZE = "bool_t qor::physicsInitialize(ApplicationData*): ";

// A fresh registry whose physics start is the physics module, with no other entry point installed.
class PhysicsModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already writes through m_data.
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_PHYSICS] = &qor::physicsInitialize;
    }
};

} // namespace

TEST_F(PhysicsModule, StartsCoreAndProjectThenRegistersItsTwoClasses)
{
    ASSERT_TRUE(m_data->physicsInitialize());
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    EXPECT_EQ(&qor::projectInitialize, m_data->m_moduleEntryPoints[qor::MODULE_PROJECT]);
    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_PROJECT, qor::MODULE_PHYSICS})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    // The newest deinitializer stands first, so physics is ahead of project, which it depends on.
    // The size is asserted before indexing.
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(m_data);
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(&qor::physicsDeinitialize, functions[0]);
    EXPECT_EQ(&qor::projectDeinitialize, functions[1]);

    // Names keep their order of registration, and the dependencies register theirs earlier, so
    // just the last two are compared.
    const std::vector<std::string> names = registeredNames(m_data);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{"CollisionAttribute", "PhysicsEngine2D"}),
              std::vector<std::string>(names.end() - 2, names.end()));
    for (const char* name : {"CollisionAttribute", "PhysicsEngine2D"}) {
        qor::IObject* object = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, object) << name;
        EXPECT_STREQ(name, object->getClassName().m_data);
        object->release();
    }
    // The wrappers reach the module by name.
    qor::WPhysicsEngine2D engine;
    engine.initObjectInterface();
    EXPECT_NE(nullptr, dynamic_cast<qor::PhysicsEngine2D*>(engine.m_interfacePhysicsEngine2D));
}

TEST_F(PhysicsModule, AnEntryPointAlreadyRecordedIsKept)
{
    // A lambda without captures converts to a function pointer with its own address. It does the
    // same work as projectInitialize, so the start succeeds, yet an overwritten entry would show.
    m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = [](qor::ApplicationData* data) {
        return qor::projectInitialize(data);
    };
    const qor::moduleInitialize_FUNC recorded = m_data->m_moduleEntryPoints[qor::MODULE_PROJECT];
    ASSERT_TRUE(m_data->physicsInitialize());
    EXPECT_EQ(recorded, m_data->m_moduleEntryPoints[qor::MODULE_PROJECT]);
}

TEST_F(PhysicsModule, EachDependencyFailureIsReportedAndRegistersNothing)
{
    // Set to true beforehand, so that the false checked below must come from the call.
    bool_t started = 1;
    EXPECT_EQ(std::string(PHYSICS_INITIALIZE) + "Application data is NULL, cannot initialize component module: physics\n",
              objectTest::logOf([&] { started = qor::physicsInitialize(nullptr); }));
    EXPECT_FALSE(started);

    for (const auto& dependency : {std::make_pair(qor::MODULE_COMMON, "common"), std::make_pair(qor::MODULE_CORE, "core"),
                                   std::make_pair(qor::MODULE_PROJECT, "project")}) {
        SCOPED_TRACE(dependency.second);
        m_data->deinitialize();
        m_data->m_moduleStates[dependency.first] = qor::MODULE_STATE_FAILED;
        EXPECT_EQ(std::string(PHYSICS_INITIALIZE) + "Unable to initialize component module dependency: " +
                      dependency.second + "\n",
                  objectTest::logOf([&] { started = qor::physicsInitialize(m_data); }));
        EXPECT_FALSE(started);
        EXPECT_EQ(nullptr, qor_createObjectFromName("PhysicsEngine2D"));
        // Dependencies that started before the failing one may have left deinitializers, so the
        // list need not be empty. The empty check also guards the index.
        EXPECT_TRUE(deinitializers(m_data).empty() || deinitializers(m_data)[0] != &qor::physicsDeinitialize);
    }
}

TEST(PhysicsModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: physics\n",
              objectTest::logOf([] { qor::physicsDeinitialize(); }));
}
