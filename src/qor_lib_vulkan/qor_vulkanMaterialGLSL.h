// The texture slots of a device material, which the device's GLSL generator
// (VulkanGraphicsDevice::convertMaterialToGLSLCode, qor_vulkanDeviceGLSL.cpp) numbers its samplers by.
#ifndef QOR_LIB_VULKAN_VULKAN_MATERIAL_GLSL_H
#define QOR_LIB_VULKAN_VULKAN_MATERIAL_GLSL_H

#include "qor_api_graphics.h"
#include "qor_hashmap.h"
#include "qor_pair.h"

namespace qor {

// (texture object or null, attribute slot) -> texture slot, numbered from 0 in insertion order.
typedef HashMap<Pair<ITexture*, unsigned int>, unsigned int> VulkanTextureSlots;

} // namespace qor

#endif
