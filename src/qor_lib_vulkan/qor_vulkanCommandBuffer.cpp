/*
 * Frees what a 2D layer holds and fills descriptor sets for the draws. A VulkanDescriptorSetWriter
 * gathers writes in its own arrays, and nothing reaches Vulkan before apply, which must be the
 * last call. The first write to a binding wins and later ones are dropped, which lets apply offer
 * the white texture to each sampler binding without replacing a real one. The writes point to the
 * buffer and image infos inside the writer, so it has to live until apply returns.
 */
#include "qor_vulkanCommandBuffer.h"

#include "qor_vulkanBuffer.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanMaterial.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

const char* const BIND_TEXTURES_SIGNATURE =
    "static void qor::VulkanGraphicsDevice::bindTextureToDescriptorSet(VkDescriptorSet, VkWriteDescriptorSet*, "
    "uint32_t&, uint32_t, VkDescriptorImageInfo*, uint32_t&, qor::IMaterialGraphicsAttribute*)";
// As an attribute slot, this value says that the texture or sub-image ID comes from the material
// itself; as a sub-image ID, it says that none was chosen.
const uint32_t UNBOUND = 0xFFFFFFFEu;
const uint32_t MASK_BINDING = 4;
const uint32_t FIRST_TEXTURE_BINDING = 5;

template <typename T>
void releaseCounted(T*& object)
{
    if (object != nullptr) object->release();
    object = nullptr;
}

} // namespace

// ---- the layer

VulkanCommandBuffer2D::VulkanCommandBuffer2D()
{
    initObjectInterface();
    VulkanCommandBuffer2D::init_This();
}

VulkanCommandBuffer2D::~VulkanCommandBuffer2D() { VulkanCommandBuffer2D::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanCommandBuffer2D, WDeviceCommandBuffer2D, QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID)

void VulkanCommandBuffer2D::init_This()
{
    m_rectsVertexBuffer = nullptr;
    m_rectsIndexBuffer = nullptr;
}

void VulkanCommandBuffer2D::release_This()
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
    // The objects below can be freed only through their device; a layer without a Vulkan device
    // stops here.
    if (device == nullptr) return;
    releaseEnvironment();
    releaseRecording(*device);
}

void VulkanCommandBuffer2D::releaseRecording(VulkanGraphicsDevice& device)
{
    releaseLayerRecording(device);
    releaseCounted(m_rectsVertexBuffer);
    releaseCounted(m_rectsIndexBuffer);
}

// ---- descriptor sets

VulkanDescriptorSetWriter::VulkanDescriptorSetWriter(const VulkanGraphicsDevice& device, VkDescriptorSet set)
    : m_device(device), m_set(set), m_writes(), m_bufferInfos(), m_imageInfos(), m_written(), m_writeCount(0)
{
}

void VulkanDescriptorSetWriter::buffer(uint32_t binding, VkDescriptorType type, VkBuffer buffer, VkDeviceSize size)
{
    // A missing buffer leaves its binding unwritten and does not mark it, so a later call may
    // still fill it.
    if (buffer == VK_NULL_HANDLE || binding >= BINDINGS || m_written[binding]) return;
    m_bufferInfos[binding] = {buffer, 0, size};
    newWrite(binding, type).pBufferInfo = &m_bufferInfos[binding];
}

VkWriteDescriptorSet& VulkanDescriptorSetWriter::newWrite(uint32_t binding, VkDescriptorType type)
{
    // The index needs no test: buffer and image both refuse a binding that is out of range or
    // already written, so at most 13 writes are taken from the 13 places. Fields not set here stay
    // zero from the constructor.
    VkWriteDescriptorSet& write = m_writes[m_writeCount++];
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = m_set;
    write.dstBinding = binding;
    write.descriptorCount = 1;
    write.descriptorType = type;
    m_written[binding] = true;
    return write;
}

void VulkanDescriptorSetWriter::uniformBuffer(uint32_t binding, IDeviceUniformBuffer* uniforms)
{
    // A null pointer and a buffer of another device kind both give null from the cast, and the
    // binding is then skipped.
    const VulkanUniformBuffer* vulkan = dynamic_cast<VulkanUniformBuffer*>(uniforms);
    if (vulkan != nullptr) buffer(binding, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, vulkan->getVkBuffer(), vulkan->getVkSize());
}

void VulkanDescriptorSetWriter::storageBuffer(uint32_t binding, IDeviceStorageBuffer* storage)
{
    const VulkanStorageBuffer* vulkan = dynamic_cast<VulkanStorageBuffer*>(storage);
    if (vulkan != nullptr) buffer(binding, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, vulkan->getVkBuffer(), vulkan->getVkSize());
}

void VulkanDescriptorSetWriter::environmentAndTransform(IDeviceUniformBuffer* environment,
                                                        IDeviceUniformBuffer* transform)
{
    uniformBuffer(0, environment);
    uniformBuffer(1, transform != nullptr ? transform : m_device.m_defaultTransformUniformBuffer);
}

void VulkanDescriptorSetWriter::image(uint32_t binding, VkSampler sampler, const VulkanImageTexture2D* texture)
{
    // Bindings 0 to 3 are uniform and storage buffers in the device's layout, so an image is
    // refused below the mask binding.
    if (texture == nullptr || texture->m_imageView == VK_NULL_HANDLE || sampler == VK_NULL_HANDLE ||
        binding < MASK_BINDING || binding >= BINDINGS || m_written[binding])
        return;
    m_imageInfos[binding] = {sampler, texture->m_imageView, texture->m_imageLayout};
    newWrite(binding, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER).pImageInfo = &m_imageInfos[binding];
}

void VulkanDescriptorSetWriter::material(IMaterialGraphicsAttribute* attribute)
{
    if (attribute == NULL) qor_assertFailed(BIND_TEXTURES_SIGNATURE, "p_attribute != NULL");
    // Written before the material is looked up, so an attribute without a Vulkan material still
    // gets its uniform block.
    uniformBuffer(2, attribute->getDeviceMaterialUniforms(0));
    const VulkanMaterial* material = dynamic_cast<VulkanMaterial*>(attribute->getDeviceMaterial(0));
    if (material == nullptr) return;
    const Array<IDeviceTexture*>& slots = attribute->getDeviceTextureSlots();
    const Array<unsigned int>& subImageSlots = attribute->getSubImageIDSlots();
    const auto& indices = material->m_imageTextureIndices;
    for (auto it = indices.beginConst(); it != indices.endConst(); ++it) {
        // The entry's value is the texture's place in the shader and the second part of its key is
        // the attribute slot it is read from. Index 2 ends at binding 7; index 8 would be binding
        // 13, which image refuses.
        const uint32_t index = it->m_second;
        const uint32_t slot = it->m_first.m_second;
        IObject* texture = nullptr;
        // A static texture is looked up by index in the material, a dynamic one by slot in the
        // attribute. If neither gives a texture, the entry is skipped below.
        if (slot == UNBOUND) {
            if (material->m_imageTextures != nullptr) {
                auto found = material->m_imageTextures->findConst(index);
                if (found != material->m_imageTextures->endConst()) texture = found->m_second;
            }
        } else if (slot < slots.getSize()) {
            texture = slots[slot];
        }
        IDeviceImageTexture2D* deviceTexture = dynamic_cast<IDeviceImageTexture2D*>(texture);
        if (deviceTexture == nullptr) continue;
        // A sub-image ID picks one texture of the atlas.
        IArrayOfObjects* atlas = deviceTexture->getTextureAtlas();
        auto control = material->m_imageTextureSubImageIDs.findConst(index);
        if (atlas != nullptr && control != material->m_imageTextureSubImageIDs.endConst()) {
            uint32_t subImage = UNBOUND;
            if (control->m_second.attributeSlot == UNBOUND)
                subImage = control->m_second.staticValue;
            else if (control->m_second.attributeSlot < subImageSlots.getSize())
                subImage = subImageSlots[control->m_second.attributeSlot];
            // An ID outside the atlas changes nothing and the texture found above stays: with 4
            // entries, IDs 0 to 3 select one and 4 does not.
            if (subImage != UNBOUND && subImage < atlas->getSize()) {
                deviceTexture = dynamic_cast<IDeviceImageTexture2D*>(atlas->get(subImage));
                if (deviceTexture == nullptr) {
                    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", BIND_TEXTURES_SIGNATURE,
                                 "Image texture 2D is NULL, cannot process vulkan material:" QOR_ADDRESS_FORMAT,
                                 qor_logAddress(material));
                    // Unlike a missing texture, which skips one entry, an atlas entry that is no
                    // image texture ends the loop. Textures not reached by then get the white one
                    // in apply.
                    return;
                }
            }
        }
        // Slot s is declared at binding 5 + s: a skipped texture shifts no other.
        image(FIRST_TEXTURE_BINDING + index, material->m_sampler, dynamic_cast<VulkanImageTexture2D*>(deviceTexture));
    }
}

// With textures written at 5 and 7, the loop fills 4, 6 and 8 to 12. It must run after material,
// or the white texture would claim the bindings first.
void VulkanDescriptorSetWriter::apply()
{
    // A set with an unwritten sampler binding cannot be bound: the white texture fills them.
    for (uint32_t binding = MASK_BINDING; binding < BINDINGS; ++binding)
        image(binding, m_device.m_sampler, m_device.m_dummyTexture);
    if (m_writeCount != 0) qor_lib_vkUpdateDescriptorSets(m_device.m_device, m_writeCount, m_writes, 0, nullptr);
}

} // namespace qor
