// Start-up and shut-down of the lib_shaderc module: starts common, core and shader, loads
// "libshaderc_shared.so.1" from the executable's directory at run time, resolves its entry points
// into the table of qor_libShadercFunctions.h, registers qor::ShadercCompiler by name and queues its
// deinitialiser.
#ifndef QOR_LIB_VULKAN_LIB_SHADERC_MAIN_H
#define QOR_LIB_VULKAN_LIB_SHADERC_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the lib_shaderc module on p_appData (made the process-wide registry first). False for a
// null registry, a dependency that does not start, a library already loaded ("Component module
// shaderc is already initialized"), a library that does not load or an entry point it lacks. Run it
// through the memoised start (p_appData->libShadercInitialize()).
bool_t libShadercInitialize(ApplicationData* p_appData);
// Frees the library and empties the function table; the allocator registration stays.
void shadercDeinitialize();

// The library handle, null while no library is loaded.
void* shadercLibraryHandle();

// The directory (ending in "/") the next start loads the library from in place of the application
// process directory; a test points it at a directory without the library. Null restores the
// default. The text must outlive the next start.
void shadercSetLibraryDirectory(const char* directory);

} // namespace qor

#endif
