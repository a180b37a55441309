/*
 * Holds the GPU handles and image-texture records of one material, and splits giving them up into
 * two paths. Clearing device resources queues the handles with the device and nulls them, while
 * the records stay. Destruction goes through the device's deleteDeviceMaterial first, then empties
 * the records.
 */
#include "qor_vulkanMaterial.h"

#include "qor_vulkanDevice.h"

namespace qor {

VulkanMaterial::VulkanMaterial()
{
    initObjectInterface();
    VulkanMaterial::init_This();
}

VulkanMaterial::~VulkanMaterial() { VulkanMaterial::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanMaterial, WDeviceMaterial, QOR_VULKAN_MATERIAL_CLASS_GUID)

void VulkanMaterial::init_This()
{
    initDeviceResources_This();
    m_imageTextures = nullptr;
}

void VulkanMaterial::initDeviceResources_This()
{
    m_pipeline = VK_NULL_HANDLE;
    m_unmaskedPipeline = VK_NULL_HANDLE;
    m_sampler = VK_NULL_HANDLE;
}

void VulkanMaterial::releaseDeviceResources_This()
{
    VulkanGraphicsDevice* device = dynamic_cast<VulkanGraphicsDevice*>(getDevice(0));
    if (device == nullptr) return;
    // A recorded layer may still bind them: they go after the frame.
    device->destroyAfterFrame(m_pipeline, m_sampler);
    // The sampler already went with the first call, so it is queued only once.
    device->destroyAfterFrame(m_unmaskedPipeline, VK_NULL_HANDLE);
}

void VulkanMaterial::clearDeviceResources()
{
    releaseDeviceResources_This();
    // The hand-over leaves the members set; without this reset a second clear would queue the same
    // handles again.
    initDeviceResources_This();
}

void VulkanMaterial::clearImageTextureRecords()
{
    m_imageTextureIndices.clear();
    if (m_imageTextures != nullptr) m_imageTextures->release();
    // Nulled so that a repeated call does not release the map twice.
    m_imageTextures = nullptr;
    m_imageTextureSubImageIDs.clear();
}

void VulkanMaterial::release_This()
{
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceMaterial(dynamic_cast<IDeviceMaterial*>(getTLIObject()));
    clearImageTextureRecords();
}

} // namespace qor
