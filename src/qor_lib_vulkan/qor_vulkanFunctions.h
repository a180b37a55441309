// The Vulkan function table: one pointer per entry point of qor_vulkanFunctionNames.h, named
// qor_lib_ followed by the entry point's name and typed by its PFN_ type. The module's start-up
// fills the table from the Vulkan loader it opens at run time and its deinitialiser empties it; every
// Vulkan call of the module goes through it. Vulkan's headers are used for the types only.
//
// Include it last: the Xlib surface header brings the X headers, whose macros (Bool, None, Status,
// True, False) the framework's headers must not see.
#ifndef QOR_LIB_VULKAN_VULKAN_FUNCTIONS_H
#define QOR_LIB_VULKAN_VULKAN_FUNCTIONS_H

#include "qor_vulkanFunctionNames.h"

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#ifndef VK_USE_PLATFORM_XLIB_KHR
#define VK_USE_PLATFORM_XLIB_KHR
#endif
#include <vulkan/vulkan.h>

#define QOR_DECLARE_VULKAN_FUNCTION_POINTER(name) extern PFN_##name qor_lib_##name;
QOR_VULKAN_FUNCTIONS(QOR_DECLARE_VULKAN_FUNCTION_POINTER)
#undef QOR_DECLARE_VULKAN_FUNCTION_POINTER

#endif
