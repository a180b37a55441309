/*
 * Opens the shaderc shared library at run time, fills the function pointers from it and undoes
 * both at shutdown. Start-up brings up the modules it depends on, loads the library, resolves the
 * entry points, and then registers the compiler class and the shutdown function. The library
 * handle doubles as the mark that the module is started.
 */
#include "qor_libShadercMain.h"

#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_libShadercFunctions.h"
#include "qor_log.h"
#include "qor_shadercCompiler.h"
#include "qor_shaderMain.h"
#include "qor_vulkanModuleLibrary.h"

#define QOR_DEFINE_SHADERC_FUNCTION_POINTER(name) decltype(&::name) qor_lib_##name = nullptr;
QOR_SHADERC_FUNCTIONS(QOR_DEFINE_SHADERC_FUNCTION_POINTER)
#undef QOR_DEFINE_SHADERC_FUNCTION_POINTER

namespace qor {

namespace {

const char* const SHADERC_INITIALIZE_SIGNATURE = "bool_t qor::libShadercInitialize(ApplicationData*)";
const char* const SHADERC_DEINITIALIZE_SIGNATURE = "void qor::shadercDeinitialize()";

const char* const SHADERC_LIBRARY_FILE_NAME = "libshaderc_shared.so.1";

void* s_hLibShaderc = nullptr;
// Borrowed, not copied: the string must stay valid until start-up has read it. Null selects the
// directory of the process.
const char* s_libraryDirectory = nullptr;

const ModuleDependency g_shadercDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_SHADER, &shaderInitialize, &ApplicationData::shaderInitialize, "shader"},
};

bool_t resolveShadercFunctions()
{
// The return leaves resolveShadercFunctions itself, so the first name that is not found ends the
// lookup.
#define QOR_RESOLVE_SHADERC_FUNCTION(name) \
    if (!resolveModuleFunction(s_hLibShaderc, #name, qor_lib_##name, SHADERC_INITIALIZE_SIGNATURE)) return 0;
    QOR_SHADERC_FUNCTIONS(QOR_RESOLVE_SHADERC_FUNCTION)
#undef QOR_RESOLVE_SHADERC_FUNCTION
    return 1;
}

} // namespace

bool_t libShadercInitialize(ApplicationData* p_appData)
{
    if (!startModuleDependencies(p_appData, SHADERC_INITIALIZE_SIGNATURE, "shaderc", g_shadercDependencies)) return 0;
    if (s_hLibShaderc != nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SHADERC_INITIALIZE_SIGNATURE,
                     "Component module shaderc is already initialized");
        return 0;
    }
    // The project builds the library beside its executables; an empty directory (the executable's
    // path could not be read) leaves the bare name to the linker's search path.
    String path(s_libraryDirectory != nullptr ? String(s_libraryDirectory) : p_appData->m_applicationProcessDirectory);
    // No separator is added, so a directory needs its trailing slash: "/opt/lib/" gives
    // "/opt/lib/libshaderc_shared.so.1".
    path.pushBackUTF8String(SHADERC_LIBRARY_FILE_NAME);
    s_hLibShaderc = loadModuleLibrary(path, SHADERC_INITIALIZE_SIGNATURE);
    if (s_hLibShaderc == nullptr) return 0;
    if (!resolveShadercFunctions()) return 0;
    qor_addObjectAllocator<ShadercCompiler>();
    // Goes in front of the deinitializers already registered, such as those of modules started
    // earlier.
    p_appData->m_deinitializers.pushFront(&shadercDeinitialize);
    return 1;
}

void shadercDeinitialize()
{
    if (qor_getApplicationData() == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SHADERC_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: shaderc");
        return;
    }
    // Makes a call without a loaded library, or a second call, do nothing.
    if (s_hLibShaderc == nullptr) return;
    qor_freeLibrary(s_hLibShaderc);
    s_hLibShaderc = nullptr;
// The pointers lead into the library just closed, so they go back to null.
#define QOR_RESET_SHADERC_FUNCTION(name) qor_lib_##name = nullptr;
    QOR_SHADERC_FUNCTIONS(QOR_RESET_SHADERC_FUNCTION)
#undef QOR_RESET_SHADERC_FUNCTION
}

void* shadercLibraryHandle() { return s_hLibShaderc; }

// Has an effect only when called before libShadercInitialize, which reads the directory once.
void shadercSetLibraryDirectory(const char* directory) { s_libraryDirectory = directory; }

} // namespace qor
