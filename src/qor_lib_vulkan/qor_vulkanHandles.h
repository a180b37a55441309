// The Vulkan types of the device's fields, without the Xlib header: vulkan_core.h alone, with the
// loader's prototypes left out (every call goes through the module's function table).
#ifndef QOR_LIB_VULKAN_VULKAN_HANDLES_H
#define QOR_LIB_VULKAN_VULKAN_HANDLES_H

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan_core.h>

#endif
