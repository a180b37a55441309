// What the vulkan and lib_shaderc start-ups share: opening their library and resolving one entry
// point of their list into its qor_lib_ pointer, each failure a WARNING under the start's signature.
#ifndef QOR_LIB_VULKAN_VULKAN_MODULE_LIBRARY_H
#define QOR_LIB_VULKAN_VULKAN_MODULE_LIBRARY_H

#include "qor_log.h"
#include "qor_process.h"
#include "qor_string.h"

namespace qor {

// Lazy binding, local symbols; null after the WARNING naming path.
inline void* loadModuleLibrary(const String& path, const char* initializeSignature)
{
    void* library = qor_loadLibrary(path, 1, 0, 0);
    if (library == nullptr)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", initializeSignature, "Unable to load library:\"%s\"",
                     path.m_data != nullptr ? path.m_data : "");
    return library;
}

// Stores the library's address of name in pointer; false after the WARNING naming it when the
// library lacks it.
template <typename Function>
bool_t resolveModuleFunction(void* library, const char* name, Function& pointer, const char* initializeSignature)
{
    pointer = reinterpret_cast<Function>(qor_getProcAddress(library, String(name)));
    if (pointer != nullptr) return 1;
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", initializeSignature, "Unable to get function address:%s",
                 name);
    return 0;
}

} // namespace qor

#endif
