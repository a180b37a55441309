// Include this header last. A fresh registry whose vulkan and lib_shaderc starts are this module's,
// and what the tests compare with: log capture and the module's function tables.
#ifndef QOR_TEST_VULKAN_TEST_SUPPORT_H
#define QOR_TEST_VULKAN_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_libShadercFunctions.h"
#include "qor_libShadercMain.h"
#include "qor_vulkanMain.h"

#include <gtest/gtest.h>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace vulkanTest {

// How many pointers of a table are set, and how many it lists.
inline size_t resolvedVulkanFunctions()
{
    size_t resolved = 0;
#define QOR_COUNT_RESOLVED(name) resolved += qor_lib_##name != nullptr ? 1 : 0;
    QOR_VULKAN_FUNCTIONS(QOR_COUNT_RESOLVED)
#undef QOR_COUNT_RESOLVED
    return resolved;
}

inline size_t resolvedShadercFunctions()
{
    size_t resolved = 0;
#define QOR_COUNT_RESOLVED(name) resolved += qor_lib_##name != nullptr ? 1 : 0;
    QOR_SHADERC_FUNCTIONS(QOR_COUNT_RESOLVED)
#undef QOR_COUNT_RESOLVED
    return resolved;
}

// A current registry whose vulkan and lib_shaderc starts are this module's; every test leaves both
// modules unloaded and the library seams at their defaults.
class VulkanRegistry : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_VULKAN] = &qor::libVulkanInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_SHADERC] = &qor::libShadercInitialize;
    }
    void TearDown() override
    {
        m_data->deinitialize();
        qor::vulkanDeinitialize();
        qor::shadercDeinitialize();
        qor::vulkanSetLibraryName(nullptr);
        qor::shadercSetLibraryDirectory(nullptr);
        m_data->m_logFile = nullptr;
        m_data->m_logFileOpened = 0;
        CurrentRegistry::TearDown();
    }
};

// Both modules started on a fresh registry.
class StartedVulkan : public VulkanRegistry {
protected:
    void SetUp() override
    {
        VulkanRegistry::SetUp();
        ASSERT_TRUE(m_data->libVulkanInitialize());
    }
};

} // namespace vulkanTest

#endif
