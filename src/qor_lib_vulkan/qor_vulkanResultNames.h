// The names of the VkResult values a failed Vulkan call can give the device: the core ones of
// Vulkan 1.0 to 1.3 and those of the surface and swapchain extensions, as the reasons of its
// WARNINGs quote them.
#ifndef QOR_LIB_VULKAN_VULKAN_RESULT_NAMES_H
#define QOR_LIB_VULKAN_VULKAN_RESULT_NAMES_H

#include "qor_string.h"
#include "qor_vulkanHandles.h"

namespace qor {

// The enumerator's name ("VK_ERROR_DEVICE_LOST"); a value outside the table as its decimal number
// ("-1000011001"): a driver or layer may answer with one of an extension the device never enables.
String vulkanResultName(VkResult result);

} // namespace qor

#endif
