// The GLSL of a device material: a vertex and a fragment shader written from the material graph
// (its vertex layout, uniform block, nodes, base-colour and lighting stages, alpha discard) and the
// texture slots already given to it. The text declares the device's shader interface: uniform
// blocks at bindings 0 to 2, the bones at 3, the glyph mask at 4, texture slot s at 5 + s, and the
// push constants of the shared pipeline layout.
#ifndef QOR_LIB_VULKAN_VULKAN_MATERIAL_GLSL_H
#define QOR_LIB_VULKAN_VULKAN_MATERIAL_GLSL_H

#include "qor_api_graphics.h"
#include "qor_hashmap.h"
#include "qor_pair.h"

namespace qor {

// (texture object or null, attribute slot) -> texture slot, numbered from 0 in insertion order.
typedef HashMap<Pair<ITexture*, unsigned int>, unsigned int> VulkanTextureSlots;

// Appends the two shaders of material (which may be null: the empty material's text). A node that is
// its own input, directly or through others, gives the empty expression where it repeats.
void convertMaterialToGLSL(IMaterial* material, const VulkanTextureSlots& textureSlots, String& vertexShader,
                           String& fragmentShader);

} // namespace qor

#endif
