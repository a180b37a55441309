// A Vulkan loader that lacks vkGetDeviceQueue2 and vkGetDeviceQueue (listed in that order): the
// vulkan module's start must name the first of them. The functions are never called.
#include "qor_vulkanFunctionNames.h"

// Exported under other names.
#define vkGetDeviceQueue2 qor_stub_withheld_vkGetDeviceQueue2
#define vkGetDeviceQueue qor_stub_withheld_vkGetDeviceQueue

#define DEFINE_STUB_FUNCTION(name) \
    extern "C" __attribute__((visibility("default"))) void name() {}
QOR_VULKAN_FUNCTIONS(DEFINE_STUB_FUNCTION)
#undef DEFINE_STUB_FUNCTION
