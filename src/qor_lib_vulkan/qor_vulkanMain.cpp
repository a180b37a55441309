#include "qor_vulkanMain.h"

#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_graphicsMain.h"
#include "qor_libShadercMain.h"
#include "qor_log.h"
#include "qor_pictureMain.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanModuleLibrary.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

#define QOR_DEFINE_VULKAN_FUNCTION_POINTER(name) PFN_##name qor_lib_##name = nullptr;
QOR_VULKAN_FUNCTIONS(QOR_DEFINE_VULKAN_FUNCTION_POINTER)
#undef QOR_DEFINE_VULKAN_FUNCTION_POINTER

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const VULKAN_INITIALIZE_SIGNATURE = "bool_t qor::libVulkanInitialize(ApplicationData*)";
const char* const VULKAN_DEINITIALIZE_SIGNATURE = "void qor::vulkanDeinitialize()";

const char* const DEFAULT_LIBRARY_NAME = "libvulkan.so.1";

void* s_hLibVulkan = nullptr;
const char* s_libraryName = DEFAULT_LIBRARY_NAME;

// The modules the vulkan module starts first, in order; lib_shaderc is completely started before the
// Vulkan loader is opened.
const ModuleDependency g_vulkanDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_PICTURE, &pictureInitialize, &ApplicationData::pictureInitialize, "picture"},
    {MODULE_GRAPHICS, &graphicsInitialize, &ApplicationData::graphicsInitialize, "graphics"},
    {MODULE_SHADERC, &libShadercInitialize, &ApplicationData::libShadercInitialize, "lib_shaderc"},
};

// Fills the table in list order; stops at the first missing name, leaving the pointers before it set.
bool_t resolveVulkanFunctions()
{
#define QOR_RESOLVE_VULKAN_FUNCTION(name) \
    if (!resolveModuleFunction(s_hLibVulkan, #name, qor_lib_##name, VULKAN_INITIALIZE_SIGNATURE)) return 0;
    QOR_VULKAN_FUNCTIONS(QOR_RESOLVE_VULKAN_FUNCTION)
#undef QOR_RESOLVE_VULKAN_FUNCTION
    return 1;
}

} // namespace

bool_t libVulkanInitialize(ApplicationData* p_appData)
{
    if (!startModuleDependencies(p_appData, VULKAN_INITIALIZE_SIGNATURE, "vulkan", g_vulkanDependencies)) return 0;
    if (s_hLibVulkan != nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", VULKAN_INITIALIZE_SIGNATURE,
                     "Component module vulkan is already initialized");
        return 0;
    }
    // A bare name: the dynamic linker's search path applies.
    s_hLibVulkan = loadModuleLibrary(String(s_libraryName), VULKAN_INITIALIZE_SIGNATURE);
    if (s_hLibVulkan == nullptr) return 0;
    if (!resolveVulkanFunctions()) return 0;
    qor_addObjectAllocator<VulkanGraphicsDevice>();
    // Front: the vulkan module is taken down before the modules it started (lib_shaderc among them).
    p_appData->m_deinitializers.pushFront(&vulkanDeinitialize);
    return 1;
}

void vulkanDeinitialize()
{
    if (qor_getApplicationData() == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", VULKAN_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: vulkan");
        return;
    }
    if (s_hLibVulkan == nullptr) return;
    qor_freeLibrary(s_hLibVulkan);
    s_hLibVulkan = nullptr;
#define QOR_RESET_VULKAN_FUNCTION(name) qor_lib_##name = nullptr;
    QOR_VULKAN_FUNCTIONS(QOR_RESET_VULKAN_FUNCTION)
#undef QOR_RESET_VULKAN_FUNCTION
}

void* vulkanLibraryHandle() { return s_hLibVulkan; }

void vulkanSetLibraryName(const char* name) { s_libraryName = name != nullptr ? name : DEFAULT_LIBRARY_NAME; }

} // namespace qor
