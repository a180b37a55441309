// The device's materials: texture numbering, the material pipelines and samplers, the registry the
// render pass rebuilds, and the one pipeline builder the material and clip pipelines share.
#include "qor_api_containers.h"
#include "qor_sortedMap.h"
#include "qor_vertexAttributeInfo.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanMaterial.h"
#include "qor_vulkanValueTypes.h"

#include <vector>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// The three arguments must be string literals, because the pieces are joined by literal
// concatenation at compile time. The result is one constant signature text for the log, and the
// macro is undefined again as soon as the signatures are built.
#define QOR_MATERIAL_SIGNATURE(result, name, parameters) \
    "virtual " result " qor::VulkanGraphicsDevice::" name "(" parameters ")"
const char* const UPDATE_SIGNATURE =
    QOR_MATERIAL_SIGNATURE("bool_t", "updateDeviceMaterialFromSystemResource",
                           "qor::IDeviceMaterial*, qor::IMaterial*, const qor::IHashMapOfObjects<qor::IObject*>*");
const char* const CREATE_SIGNATURE =
    QOR_MATERIAL_SIGNATURE("qor::IDeviceMaterial*", "createDeviceMaterialFromSystemResource",
                           "qor::IMaterial*, const qor::IHashMapOfObjects<qor::IObject*>*");
const char* const DELETE_SIGNATURE = QOR_MATERIAL_SIGNATURE("bool_t", "deleteDeviceMaterial", "qor::IDeviceMaterial*");
#undef QOR_MATERIAL_SIGNATURE
const char* const REFRESH_SIGNATURE = "bool_t qor::VulkanGraphicsDevice::refreshMaterial(qor::VulkanMaterial*)";
// Handed to checkResource as text by both update and delete; it is not evaluated here.
const char* const MATERIAL_ASSERTION = "p_deviceMaterial->findClassGUID(QOR_VULKAN_MATERIAL_CLASS_GUID)";

// An attributeSlot equal to this value means the node's texture is taken from its staticValue.
// With another value the slot itself identifies the texture, and no object is looked up.
const uint32_t UNBOUND = 0xFFFFFFFEu;
// The fragment shaders declare texture slots at bindings 5 to 12.
const uint32_t MAX_IMAGE_TEXTURES = 8;

// The message goes through "%s", so a percent sign in it is printed as it stands and not read as a
// format.
void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// The 28-byte quad vertex of the 2D layers, and of materials without a vertex layout: position,
// the position again and the unit-square corner.
const VkVertexInputAttributeDescription QUAD_VERTEX_ATTRIBUTES[] = {
    {0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
    {7, 0, VK_FORMAT_R32G32_SFLOAT, 12},
    {8, 0, VK_FORMAT_R32G32_SFLOAT, 20},
};

} // namespace

// ---- the pipeline builder

VulkanPipelineDescription::VulkanPipelineDescription()
    : m_stride(28),
      m_attributes(QUAD_VERTEX_ATTRIBUTES, QUAD_VERTEX_ATTRIBUTES + 3),
      m_cullMode(VK_CULL_MODE_NONE),
      m_sampleShading(false),
      m_stencilPassOp(VK_STENCIL_OP_KEEP),
      m_writesColor(false)
{
}

// Builds one graphics pipeline from two compiled modules and the parts that vary between callers;
// everything else is fixed here. The result is tied to the device's current m_renderPass,
// m_pipelineLayout and m_sampleCount, so it has to be built again when the render pass is
// replaced. The modules stay the caller's to destroy. Returns VK_NULL_HANDLE on failure, without
// logging.
VkPipeline VulkanGraphicsDevice::createPipeline(VkShaderModule vertex, VkShaderModule fragment,
                                                const VulkanPipelineDescription& description) const
{
    VkPipelineShaderStageCreateInfo stages[2] = {};
    for (VkPipelineShaderStageCreateInfo& stage : stages) {
        stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        stage.pName = "main";
    }
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = vertex;
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = fragment;

    // One interleaved vertex buffer at binding 0. The default stride of 28 is 12 bytes of position
    // plus two pairs of 8 bytes, which matches the attribute offsets 0, 12 and 20.
    const VkVertexInputBindingDescription binding = {0, description.m_stride, VK_VERTEX_INPUT_RATE_VERTEX};
    VkPipelineVertexInputStateCreateInfo vertexInput = {};
    vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    vertexInput.vertexBindingDescriptionCount = 1;
    vertexInput.pVertexBindingDescriptions = &binding;
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(description.m_attributes.size());
    // Points into the description's own vector, and the other state structs point at locals, so
    // all of them must stay alive until the create call below.
    vertexInput.pVertexAttributeDescriptions = description.m_attributes.data();

    VkPipelineInputAssemblyStateCreateInfo assembly = {};
    assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;

    VkPipelineViewportStateCreateInfo viewport = {};
    viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    // Only the counts are given. The viewport and scissor pointers may stay null because both
    // states are declared dynamic further down.
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;

    VkPipelineRasterizationStateCreateInfo rasterization = {};
    rasterization.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    rasterization.cullMode = description.m_cullMode;
    rasterization.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    rasterization.lineWidth = 1.0f;

    VkPipelineMultisampleStateCreateInfo multisample = {};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = m_sampleCount;
    // Per-sample shading only where the logical device enabled the feature.
    multisample.sampleShadingEnable = description.m_sampleShading && m_sampleRateShading ? VK_TRUE : VK_FALSE;
    // The fraction is multiplied by the sample count and rounded up: with 8 samples at least 2 are
    // shaded separately, with 4 samples at least 1.
    multisample.minSampleShading = multisample.sampleShadingEnable ? 0.25f : 0.0f;

    VkPipelineDepthStencilStateCreateInfo depthStencil = {};
    depthStencil.sType = VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO;
    depthStencil.depthTestEnable = VK_TRUE;
    depthStencil.depthWriteEnable = VK_TRUE;
    depthStencil.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    depthStencil.stencilTestEnable = VK_TRUE;
    // A fragment passes only where the stored stencil value equals the reference. The pass
    // operation runs when the depth test succeeds too; other outcomes keep the stored value. With
    // a reference of 2, pixels holding 2 are drawn, and an incrementing pass operation would leave
    // 3 there. The 0 at the end is a placeholder, since the reference is dynamic.
    depthStencil.front = {VK_STENCIL_OP_KEEP, description.m_stencilPassOp, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_EQUAL,
                          0xFF, 0xFF, 0};
    depthStencil.back = depthStencil.front;

    // Left zeroed when the description writes no colour: the write mask is then 0, so the draw
    // changes depth and stencil but leaves the image untouched.
    VkPipelineColorBlendAttachmentState attachment = {};
    if (description.m_writesColor) {
        attachment.blendEnable = VK_TRUE;
        // Ordinary alpha blending for colour: a source of 1.0 with alpha 0.25 over a stored 0.0
        // gives 0.25 * 1.0 + 0.75 * 0.0 = 0.25.
        attachment.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        attachment.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        attachment.colorBlendOp = VK_BLEND_OP_ADD;
        attachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        attachment.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        attachment.alphaBlendOp = VK_BLEND_OP_SUBTRACT;
        attachment.colorWriteMask =
            VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    }
    VkPipelineColorBlendStateCreateInfo blend = {};
    blend.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    blend.attachmentCount = 1;
    blend.pAttachments = &attachment;

    // These three must be set in the command buffer before a draw with the pipeline. Keeping them
    // out of the pipeline lets one pipeline serve different viewport sizes and stencil levels. The
    // count below has to follow this array.
    const VkDynamicState dynamicStates[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR,
                                            VK_DYNAMIC_STATE_STENCIL_REFERENCE};
    VkPipelineDynamicStateCreateInfo dynamic = {};
    dynamic.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    dynamic.dynamicStateCount = 3;
    dynamic.pDynamicStates = dynamicStates;

    VkGraphicsPipelineCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    info.stageCount = 2;
    info.pStages = stages;
    info.pVertexInputState = &vertexInput;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &rasterization;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depthStencil;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamic;
    info.layout = m_pipelineLayout;
    info.renderPass = m_renderPass;
    info.basePipelineIndex = 0;
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (qor_lib_vkCreateGraphicsPipelines(m_device, m_pipelineCache, 1, &info, nullptr, &pipeline) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return pipeline;
}

// Starts from the quad defaults and replaces stride and attributes only when the material has a
// layout with at least one descriptor. A null material is accepted and yields the quad layout as
// well.
VulkanPipelineDescription vulkanMaterialPipelineDescription(IMaterial* material)
{
    VulkanPipelineDescription description;
    // Materials cull front faces with a counter-clockwise front and shade per sample.
    description.m_cullMode = VK_CULL_MODE_FRONT_BIT;
    description.m_sampleShading = true;
    description.m_writesColor = true;
    IVertexAttributesLayout* layout = material != nullptr ? material->getVertexAttributesLayout() : nullptr;
    if (layout == nullptr || layout->getVertexAttributesDescriptors().getSize() == 0) return description;
    // The locations are the layout's keys, as the generated vertex shader declares them.
    const VertexAttributeInfoMap& attributes = layout->getVertexAttributesDescriptors();
    // Stride and attributes are replaced together. Keeping the 28-byte stride with the layout's
    // own offsets would make the vertex fetch step through the buffer wrongly.
    description.m_stride = layout->getStride();
    description.m_attributes.clear();
    for (auto it = attributes.beginConst(); it != attributes.endConst(); ++it)
        description.m_attributes.push_back(
            {it->m_first, 0, getVulkanValueTypeInfo(it->m_second.type).m_vertexFormat, it->m_second.offset});
    return description;
}

// ---- materials

IDeviceMaterial* VulkanGraphicsDevice::createDeviceMaterialFromSystemResource(IMaterial* material,
                                                                             const IHashMapOfObjects<IObject*>* textures)
{
    if (!checkInitialized(CREATE_SIGNATURE)) return nullptr;
    if (material == nullptr) {
        warn(CREATE_SIGNATURE, "System resource is NULL. Unable to create device material");
        return nullptr;
    }
    VulkanMaterial* deviceMaterial = new VulkanMaterial();
    // Device and system resource are set before the update, because refreshMaterial reads the
    // system resource back from the device material instead of receiving it as a parameter.
    deviceMaterial->setDevice(this);
    deviceMaterial->setSystemResource(material);
    // The update is called on topLevelDevice() and not directly on this object, so an override
    // there takes part in creation too.
    if (!topLevelDevice()->updateDeviceMaterialFromSystemResource(deviceMaterial, material, textures)) {
        // Its release deletes whatever the update built.
        deviceMaterial->release();
        return nullptr;
    }
    // Registered only after a successful update, so refreshMaterials does not meet a material that
    // was released on the failure path above.
    m_deviceMaterials.pushBack(deviceMaterial, deviceMaterial, nullptr);
    return deviceMaterial;
}

bool_t VulkanGraphicsDevice::updateDeviceMaterialFromSystemResource(IDeviceMaterial* p_deviceMaterial,
                                                                   IMaterial* material,
                                                                   const IHashMapOfObjects<IObject*>* textures)
{
    // Checks come first, then the textures are numbered, then the GPU objects are built. A refusal
    // by the checks leaves the device material as it was.
    if (!m_initialized) {
        warn(UPDATE_SIGNATURE, "This graphics device has not been initialized yet. Unable to update device material");
        return 0;
    }
    if (material == nullptr) {
        warn(UPDATE_SIGNATURE, "System resource is NULL. Unable to update device material");
        return 0;
    }
    // No message for an uninitialized device is passed, since that case has already been handled
    // above; deleteDeviceMaterial relies on checkResource for it.
    VulkanMaterial* deviceMaterial = checkResource<VulkanMaterial>(p_deviceMaterial, UPDATE_SIGNATURE, nullptr,
                                                                   "Device material", "update", MATERIAL_ASSERTION);
    if (deviceMaterial == nullptr) return 0;
    if (!numberImageTextures(deviceMaterial, material, textures)) return 0;
    // A pipeline cannot be created without a render pass. The update still counts as successful,
    // and the sampler and pipelines are built later by refreshMaterials.
    if (m_renderPass == VK_NULL_HANDLE) return 1;
    return refreshMaterial(deviceMaterial);
}

// The update's own step, so its refusal is logged as the update's.
bool_t VulkanGraphicsDevice::numberImageTextures(VulkanMaterial* deviceMaterial, IMaterial* material,
                                                 const IHashMapOfObjects<IObject*>* textures)
{
    // Numbering starts afresh on each update, so entries from an earlier set of textures cannot
    // survive.
    deviceMaterial->clearImageTextureRecords();
    // Without a texture map there is nothing to number: the records stay empty and the method
    // still returns 1.
    IListOfObjects* nodes = textures != nullptr ? material->getMaterialNodesWithTextures() : nullptr;
    uint32_t index = 0;
    // nodes may be null, so it is tested both when the iterator is initialized and ahead of the
    // end() comparison.
    for (auto it = nodes != nullptr ? nodes->begin() : ListOfObjectsIterator(); nodes != nullptr && it != nodes->end();
         ++it) {
        IObject* object = *it;
        if (object == nullptr || object->getClassGUID() != QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) continue;
        IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(object);
        if (node == nullptr) continue;
        const AttributeControl<ObjectGUIDReference>& texture = node->getTexture();
        IObject* deviceTexture = nullptr;
        ITexture* key = nullptr;
        // A static texture must have a device counterpart in the map; otherwise the node is
        // skipped and uses up no index. A slot-bound node keeps a null key and a null device
        // texture, and is told apart by its slot number.
        if (texture.attributeSlot == UNBOUND) {
            IObject* systemTexture = texture.staticValue.getObject();
            if (systemTexture == nullptr) continue;
            auto found = textures->findConst(systemTexture);
            if (found == textures->endConst()) continue;
            key = dynamic_cast<ITexture*>(systemTexture);
            deviceTexture = found->m_second;
        }
        // The fragment shader has eight texture bindings.
        if (index == MAX_IMAGE_TEXTURES) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", UPDATE_SIGNATURE,
                         "Material:" QOR_ADDRESS_FORMAT
                         " has more than %u image textures. Unable to update device material",
                         qor_logAddress(material), MAX_IMAGE_TEXTURES);
            // Drops the eight entries already made, so a refused material is not left with a
            // partial numbering.
            deviceMaterial->clearImageTextureRecords();
            return 0;
        }
        // A key already present keeps its first index; this node's index is used up all the same.
        deviceMaterial->m_imageTextureIndices.pushBack(Pair<ITexture*, unsigned int>(key, texture.attributeSlot), index,
                                                       nullptr);
        // Two nodes with static texture A followed by one on slot 3 get indices 0, 1 and 2. The
        // index map holds A at 0 and slot 3 at 2, the device textures are stored under 0 and 1,
        // and sub-image IDs under all three.
        if (texture.attributeSlot == UNBOUND) {
            if (deviceMaterial->m_imageTextures == nullptr)
                deviceMaterial->m_imageTextures = qor_createObject<IHashMapOfObjects<unsigned int> >();
            deviceMaterial->m_imageTextures->pushBack(index, deviceTexture, nullptr);
        }
        deviceMaterial->m_imageTextureSubImageIDs.pushBack(index, node->getSubImageID(), nullptr);
        ++index;
    }
    return 1;
}

// Frees the material's device resources and takes it out of the registry, so a later
// refreshMaterials no longer rebuilds it. Returns 0 when checkResource rejects the pointer.
bool_t VulkanGraphicsDevice::deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial)
{
    VulkanMaterial* deviceMaterial = checkResource<VulkanMaterial>(
        p_deviceMaterial, DELETE_SIGNATURE,
        "This graphics device has not been initialized yet. Unable to delete device material", "Device material",
        "delete", MATERIAL_ASSERTION);
    if (deviceMaterial == nullptr) return 0;
    deviceMaterial->clearDeviceResources();
    m_deviceMaterials.remove(deviceMaterial);
    return 1;
}

// Rebuilds sampler and pipelines from the material's current state. It needs a valid m_renderPass,
// which the update tests before calling. The return value depends on the main pipeline alone: a
// failed sampler or unmasked twin does not make it fail.
bool_t VulkanGraphicsDevice::refreshMaterial(VulkanMaterial* material)
{
    IMaterial* system = material->getSystemResource(0);
    // The old handles are given up before the members are overwritten. If a later step fails, the
    // material is therefore left without a pipeline and does not keep the previous one.
    material->clearDeviceResources();
    VkSamplerCreateInfo samplerInfo = {};
    samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    samplerInfo.magFilter = VK_FILTER_LINEAR;
    samplerInfo.minFilter = VK_FILTER_LINEAR;
    samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
    samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplerInfo.maxAnisotropy = 1.0f;
    samplerInfo.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    if (qor_lib_vkCreateSampler(m_device, &samplerInfo, nullptr, &material->m_sampler) != VK_SUCCESS)
        material->m_sampler = VK_NULL_HANDLE;

    String vertexText, fragmentText;
    convertMaterialToGLSLCode(material, vertexText, fragmentText);
    const VkShaderModule vertex = compileShaderToSPIRV(SHADER_STAGE_VERTEX, vertexText);
    if (vertex == VK_NULL_HANDLE) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", REFRESH_SIGNATURE, "Unable to compile vertex shader:\n%s",
                     vertexText.m_data != nullptr ? vertexText.m_data : "");
        return 0;
    }
    const VkShaderModule fragment = compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, fragmentText);
    if (fragment == VK_NULL_HANDLE) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", REFRESH_SIGNATURE,
                     "Unable to compile fragment shader:\n%s", fragmentText.m_data != nullptr ? fragmentText.m_data : "");
        // The vertex module already exists at this point and has no other owner, so it must be
        // destroyed before leaving.
        qor_lib_vkDestroyShaderModule(m_device, vertex, nullptr);
        return 0;
    }
    qor_printLog("unknown", 0, LOG_LEVEL_INFO, "INFO", REFRESH_SIGNATURE, "Fragment shader: %s",
                 fragmentText.m_data != nullptr ? fragmentText.m_data : "");
    // Shared by both pipelines, so the unmasked twin differs from the main one in its fragment
    // shader alone.
    const VulkanPipelineDescription description = vulkanMaterialPipelineDescription(system);
    material->m_pipeline = createPipeline(vertex, fragment, description);
    // Vulkan allows a module to be destroyed once pipeline creation has returned. The vertex
    // module is kept longer because the twin below uses it again.
    qor_lib_vkDestroyShaderModule(m_device, fragment, nullptr);
    // The twin for the draws without a glyph mask; they fall back on m_pipeline without it.
    String unmaskedText;
    if (material->m_pipeline != VK_NULL_HANDLE && convertMaterialToUnmaskedFragmentGLSL(material, unmaskedText)) {
        const VkShaderModule unmasked = compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, unmaskedText);
        if (unmasked != VK_NULL_HANDLE) {
            material->m_unmaskedPipeline = createPipeline(vertex, unmasked, description);
            qor_lib_vkDestroyShaderModule(m_device, unmasked, nullptr);
        }
    }
    qor_lib_vkDestroyShaderModule(m_device, vertex, nullptr);
    return material->m_pipeline != VK_NULL_HANDLE;
}

// Rebuilds every registered material, for use after the render pass has changed. Results are
// ignored, so one material that fails to compile does not keep the others from being rebuilt.
void VulkanGraphicsDevice::refreshMaterials()
{
    for (auto it = m_deviceMaterials.begin(); it != m_deviceMaterials.end(); ++it) refreshMaterial(it->m_first);
}

} // namespace qor
