/*
 * Checks how the language module starts, fails and stops on a registry. The fixture enters only
 * the language start function; its tests then go through the registry's memoised start and compare
 * what that leaves behind: module states, the queue of deinitialisers, the registered class names
 * and the log. A failing dependency is simulated by writing its state into the registry, which has
 * to happen before languageInitialize is called. The last test works without the fixture, because
 * it needs no registry at all.
 */
#include "../qor_core/object_test_support.h"
#include "qor_test_moduleStart.h"
#include "qor_coreMain.h"
#include "qor_languageMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduleStartTest::deinitializers;
using moduleStartTest::registeredNames;

const char* const LANGUAGE_INITIALIZE = "bool_t qor::languageInitialize(ApplicationData*): ";

// The classes the language module makes creatable by name, in registration order.
const std::vector<std::string> g_languageClasses = {"LanguageBinaryProgram", "LanguageTextProgram",
                                                     "LanguageProgramCompiler", "LanguageProgramExecutor",
                                                     "LanguageProgramTextParser", "AnsiCParser"};

// A fresh current registry with the language module as its memoised language start and no core
// entry point: the language module installs the core one itself.
class LanguageModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_LANGUAGE] = &qor::languageInitialize;
    }
};

} // namespace

TEST_F(LanguageModule, StartsOnceAfterCommonAndCore)
{
    ASSERT_TRUE(m_data->languageInitialize());
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    for (qor::ModuleEnum module : {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_LANGUAGE})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    // The list runs against the start order: common starts first and stands last, so a module is
    // listed ahead of those it depends on.
    const std::vector<qor::deinitialize_FUNC> expected = {&qor::languageDeinitialize, &qor::coreDeinitialize,
                                                          &qor::commonDeinitialize};
    EXPECT_EQ(expected, deinitializers(m_data));

    // The memoised start does not run the initialiser again.
    const size_t registered = m_data->m_objectAllocators.getSize();
    ASSERT_TRUE(m_data->languageInitialize());
    EXPECT_EQ(registered, m_data->m_objectAllocators.getSize());
    EXPECT_EQ(expected, deinitializers(m_data));
}

TEST_F(LanguageModule, RegistersItsClassesAfterTheCoreOnesAndCreatesThemByName)
{
    // Core is started alone first to learn how many classes it registers. With n of them, the six
    // language classes must sit at positions n to n + 5.
    m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
    ASSERT_TRUE(m_data->coreInitialize());
    const size_t coreClasses = m_data->m_objectAllocators.getSize();
    ASSERT_TRUE(m_data->languageInitialize());
    const std::vector<std::string> names = registeredNames(m_data);
    ASSERT_EQ(coreClasses + g_languageClasses.size(), names.size());
    EXPECT_EQ(g_languageClasses, std::vector<std::string>(names.begin() + coreClasses, names.end()));
    for (const std::string& name : g_languageClasses) {
        SCOPED_TRACE(name);
        qor::IObject* object = qor_createObjectFromName(name.c_str());
        ASSERT_NE(nullptr, object);
        // Asking the object itself catches a name that was registered with another class's
        // factory.
        EXPECT_EQ(name, object->getClassName().m_data);
        object->release();
    }
}

TEST_F(LanguageModule, FailuresAreReportedWithoutRegistering)
{
    // Starts as true, so the check below proves that the call really returned false.
    bool_t started = 1;
    EXPECT_EQ(std::string(LANGUAGE_INITIALIZE) +
                  "Application data is NULL, cannot initialize component module: language\n",
              objectTest::logOf([&] { started = qor::languageInitialize(nullptr); }));
    EXPECT_FALSE(started);
    EXPECT_EQ(m_data, qor_getApplicationData());

    // A failed state makes the start of common report failure, and language must give up before it
    // registers a class or queues a deinitialiser.
    m_data->m_moduleStates[qor::MODULE_COMMON] = qor::MODULE_STATE_FAILED;
    EXPECT_EQ(std::string(LANGUAGE_INITIALIZE) + "Unable to initialize component module dependency: common\n",
              objectTest::logOf([&] { started = m_data->languageInitialize(); }));
    EXPECT_FALSE(started);
    EXPECT_TRUE(m_data->m_objectAllocators.isEmpty());
    EXPECT_TRUE(m_data->m_deinitializers.isEmpty());
    // Ends the first scenario. Common has to start properly in the next one, where only core is
    // marked as failed.
    m_data->deinitialize();

    m_data->m_moduleEntryPoints[qor::MODULE_LANGUAGE] = &qor::languageInitialize;
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    EXPECT_EQ(std::string(LANGUAGE_INITIALIZE) + "Unable to initialize component module dependency: core\n",
              objectTest::logOf([&] { started = m_data->languageInitialize(); }));
    EXPECT_FALSE(started);
    // Common started; only its deinitialiser is queued.
    EXPECT_EQ(std::vector<qor::deinitialize_FUNC>{&qor::commonDeinitialize}, deinitializers(m_data));
}

TEST(LanguageModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: language\n",
              objectTest::logOf([] { qor::languageDeinitialize(); }));
}
