#include "qor_cairoMain.h"

#include "qor_api_core.h"
#include "qor_cairoDevice.h"
#include "qor_coreMain.h"
#include "qor_graphicsMain.h"
#include "qor_log.h"
#include "qor_pictureMain.h"
#include "qor_process.h"

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

#define QOR_DEFINE_CAIRO_FUNCTION_POINTER(name) decltype(&::name) qor_lib_##name = nullptr;
QOR_CAIRO_FUNCTIONS(QOR_DEFINE_CAIRO_FUNCTION_POINTER)
#undef QOR_DEFINE_CAIRO_FUNCTION_POINTER

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const CAIRO_INITIALIZE_SIGNATURE = "bool_t qor::libCairoInitialize(ApplicationData*)";
const char* const CAIRO_DEINITIALIZE_SIGNATURE = "void qor::cairoDeinitialize()";

const char* const DEFAULT_LIBRARY_NAMES[] = {"libcairo.so", "libcairo.so.2"};

void* s_hLibCairo = nullptr;
// Set once every function of the table was resolved: a start that loaded the library but missed a
// function must not pass for a started module on a second call.
bool_t s_cairoFunctionsResolved = 0;
const char* const* s_libraryNames = DEFAULT_LIBRARY_NAMES;
size_t s_libraryNameCount = sizeof(DEFAULT_LIBRARY_NAMES) / sizeof(DEFAULT_LIBRARY_NAMES[0]);

// The modules the cairo module starts first, in order.
const ModuleDependency g_cairoDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_PICTURE, &pictureInitialize, &ApplicationData::pictureInitialize, "picture"},
    {MODULE_GRAPHICS, &graphicsInitialize, &ApplicationData::graphicsInitialize, "graphics"},
};

// Lazy binding, local symbols.
void* loadCairoLibrary()
{
    for (size_t index = 0; index < s_libraryNameCount; ++index) {
        void* library = qor_loadLibrary(String(s_libraryNames[index]), 1, 0, 0);
        if (library != nullptr) return library;
    }
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CAIRO_INITIALIZE_SIGNATURE,
                 "Unable to load library:\"%s\"", s_libraryNameCount > 0 ? s_libraryNames[0] : "");
    return nullptr;
}

// Fills the table in list order; stops at the first missing name, leaving the pointers before it set.
bool_t resolveCairoFunctions()
{
#define QOR_RESOLVE_CAIRO_FUNCTION(name) \
    qor_lib_##name = reinterpret_cast<decltype(&::name)>(qor_getProcAddress(s_hLibCairo, String(#name))); \
    if (qor_lib_##name == nullptr) { \
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CAIRO_INITIALIZE_SIGNATURE, \
                     "Unable to get function address:%s", #name); \
        return 0; \
    }
    QOR_CAIRO_FUNCTIONS(QOR_RESOLVE_CAIRO_FUNCTION)
#undef QOR_RESOLVE_CAIRO_FUNCTION
    return 1;
}

} // namespace

bool_t libCairoInitialize(ApplicationData* p_appData)
{
    if (!startModuleDependencies(p_appData, CAIRO_INITIALIZE_SIGNATURE, "cairo", g_cairoDependencies)) return 0;
    if (s_cairoFunctionsResolved) return 1;
    // A library that stayed loaded after a failed resolution is resolved again, not loaded again.
    if (s_hLibCairo == nullptr) {
        s_hLibCairo = loadCairoLibrary();
        if (s_hLibCairo == nullptr) return 0;
    }
    if (!resolveCairoFunctions()) return 0;
    s_cairoFunctionsResolved = 1;
    qor_addObjectAllocator<CairoGraphicsDevice>();
    // Front: the cairo module is taken down before the modules it started.
    p_appData->m_deinitializers.pushFront(&cairoDeinitialize);
    return 1;
}

void cairoDeinitialize()
{
    if (qor_getApplicationData() == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CAIRO_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: cairo");
        return;
    }
    if (s_hLibCairo == nullptr) return;
    qor_freeLibrary(s_hLibCairo);
    s_hLibCairo = nullptr;
    s_cairoFunctionsResolved = 0;
#define QOR_RESET_CAIRO_FUNCTION(name) qor_lib_##name = nullptr;
    QOR_CAIRO_FUNCTIONS(QOR_RESET_CAIRO_FUNCTION)
#undef QOR_RESET_CAIRO_FUNCTION
}

void* cairoLibraryHandle() { return s_hLibCairo; }

void cairoSetLibraryNames(const char* const* names, size_t count)
{
    if (names == nullptr) {
        s_libraryNames = DEFAULT_LIBRARY_NAMES;
        s_libraryNameCount = sizeof(DEFAULT_LIBRARY_NAMES) / sizeof(DEFAULT_LIBRARY_NAMES[0]);
        return;
    }
    s_libraryNames = names;
    s_libraryNameCount = count;
}

} // namespace qor
