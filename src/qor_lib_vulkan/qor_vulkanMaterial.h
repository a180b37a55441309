// qor::VulkanMaterial: the Vulkan device's form of a material. One graphics pipeline built from the
// GLSL the device writes for the material graph (and its twin without the glyph mask), one sampler for all its image descriptors, and the
// numbering of its image-texture nodes: where each texture comes from, the device texture of the
// statically named ones and each node's sub-image control. The device (qor_vulkanDeviceMaterials.cpp)
// fills, refreshes and binds it; nothing here is copied, cloned or written to files.
#ifndef QOR_LIB_VULKAN_VULKAN_MATERIAL_H
#define QOR_LIB_VULKAN_VULKAN_MATERIAL_H

#include "qor_graphicsWrappers.h"
#include "qor_valueControls.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanMaterialGLSL.h"
#include "qor_vulkanObjectIdentity.h"

namespace qor {

class VulkanMaterial : public WDeviceMaterial {
public:
    VulkanMaterial();
    ~VulkanMaterial() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()
    static const guid_t& getVulkanClassGUID() { return QOR_VULKAN_MATERIAL_CLASS_GUID; }

    // Hands the pipelines and the sampler to the device, which destroys them once no frame can use
    // them, and forgets them; the records stay. Only forgets them without a device.
    virtual void clearDeviceResources();

    void init_This();
    void release_This();
    void initDeviceResources_This();
    void releaseDeviceResources_This();
    // Empties the three records (the object map released).
    void clearImageTextureRecords();

    // (texture object, 0xFFFFFFFE) or (null, attribute slot) -> image texture index.
    VulkanTextureSlots m_imageTextureIndices;
    // Image texture index -> device texture, for statically named textures; null until needed. Owned.
    IHashMapOfObjects<unsigned int>* m_imageTextures;
    // Image texture index -> the node's sub-image ID control.
    HashMap<unsigned int, AttributeControl<unsigned int> > m_imageTextureSubImageIDs;
    VkPipeline m_pipeline;
    // The same shaders without the glyph-mask step, for draws that push useTextureMask 0; null when
    // the shader has no such step or it could not be built (m_pipeline draws those then).
    VkPipeline m_unmaskedPipeline;
    VkSampler m_sampler;

    // The pipeline of a draw that pushes useTextureMask.
    VkPipeline pipelineFor(uint32_t useTextureMask) const
    {
        return useTextureMask == 0 && m_unmaskedPipeline != VK_NULL_HANDLE ? m_unmaskedPipeline : m_pipeline;
    }

private:
    VulkanMaterial(const VulkanMaterial&) = delete;
    VulkanMaterial& operator=(const VulkanMaterial&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanMaterial, "VulkanMaterial")

#endif
