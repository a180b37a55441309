// Start-up and shut-down of the vulkan module: starts common, core, picture, graphics and
// lib_shaderc, loads the Vulkan loader at run time, resolves its entry points into the table of
// qor_vulkanFunctions.h, registers qor::VulkanGraphicsDevice by name and queues its deinitialiser.
#ifndef QOR_LIB_VULKAN_VULKAN_MAIN_H
#define QOR_LIB_VULKAN_VULKAN_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the vulkan module on p_appData (made the process-wide registry first), installing the entry
// points of its dependencies where none is set. False for a null registry, a dependency that does
// not start, a library already loaded ("Component module vulkan is already initialized"), a library
// that does not load or an entry point it lacks; the device class is registered only after every
// entry point is resolved. Run it through the memoised start: store it as the vulkan entry point,
// then call p_appData->libVulkanInitialize().
bool_t libVulkanInitialize(ApplicationData* p_appData);
// Frees the library and empties the function table; the allocator registration stays.
void vulkanDeinitialize();

// The library handle, null while no library is loaded.
void* vulkanLibraryHandle();

// The file name the next start loads, "libvulkan.so.1" by default (found on the linker's search
// path). A test points the module at a stub library; null restores the default. The name must
// outlive the next start.
void vulkanSetLibraryName(const char* name);

} // namespace qor

#endif
