// The Vulkan device buffers: vertex, index, uniform and storage buffers, each the graphics module's
// device buffer extended through its wrapper with one qor::VulkanBuffer (the device gives it), and
// the path buffer, which holds nothing on this device. One traits row per kind gives its class name,
// GUID, usage bit and the word its messages use; the classes and the device's create, update and
// delete operations are generated from those rows.
#ifndef QOR_LIB_VULKAN_VULKAN_DEVICE_BUFFERS_H
#define QOR_LIB_VULKAN_VULKAN_DEVICE_BUFFERS_H

#include "qor_graphicsWrappers.h"
#include "qor_vulkanBuffer.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanObjectIdentity.h"

// (Kind, wrapper's interface name without I, class GUID, usage, kind word)
#define QOR_VULKAN_DEVICE_BUFFER_KINDS(X) \
    X(VertexBuffer, DeviceVertexBuffer, QOR_VULKAN_VERTEX_BUFFER_CLASS_GUID, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, "vertex") \
    X(IndexBuffer, DeviceIndexBuffer, QOR_VULKAN_INDEX_BUFFER_CLASS_GUID, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, "index") \
    X(UniformBuffer, DeviceUniformBuffer, QOR_VULKAN_UNIFORM_BUFFER_CLASS_GUID, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, \
      "uniform") \
    X(StorageBuffer, DeviceStorageBuffer, QOR_VULKAN_STORAGE_BUFFER_CLASS_GUID, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT, \
      "storage")

namespace qor {

// The Vulkan storage of a device buffer: one counted qor::VulkanBuffer, or none yet.
class VulkanBufferHolder {
public:
    VulkanBufferHolder() : m_buffer(nullptr) {}
    virtual ~VulkanBufferHolder();

    // Empties the VulkanBuffer (it stays).
    virtual void clearDeviceResources();
    // False without a VulkanBuffer.
    virtual bool_t writeWithStagingBuffer(size_t offset, size_t size, void* data);
    VkBuffer getVkBuffer() const { return m_buffer != nullptr ? m_buffer->m_vkBuffer : VK_NULL_HANDLE; }
    VkDeviceMemory getVkMemory() const { return m_buffer != nullptr ? m_buffer->m_vkMemory : VK_NULL_HANDLE; }
    VkDeviceSize getVkSize() const { return m_buffer != nullptr ? m_buffer->m_vkSize : 0; }
    // Takes over the caller's reference.
    void setBuffer(VulkanBuffer* buffer);

    VulkanBuffer* m_buffer;
};

#define QOR_DECLARE_VULKAN_DEVICE_BUFFER(Kind, Name, classGUID, usage, word) \
    class Vulkan##Kind : public W##Name, public VulkanBufferHolder { \
    public: \
        Vulkan##Kind(); \
        ~Vulkan##Kind() override; \
        QOR_DECLARE_VULKAN_OBJECT_IDENTITY() \
        static const guid_t& getVulkanClassGUID() { return classGUID; } \
        static constexpr VkBufferUsageFlags USAGE = usage; \
        static constexpr const char* KIND_WORD = word; \
        /* Has the device delete its GPU side, then drops the VulkanBuffer. */ \
        void release_This(); \
        QOR_VULKAN_DEVICE_BUFFER_EXTRA_##Kind \
    private: \
        Vulkan##Kind(const Vulkan##Kind&) = delete; \
        Vulkan##Kind& operator=(const Vulkan##Kind&) = delete; \
    };

#define QOR_VULKAN_DEVICE_BUFFER_EXTRA_VertexBuffer
#define QOR_VULKAN_DEVICE_BUFFER_EXTRA_StorageBuffer
// Indices are always 32-bit on this device: the byte size divided by 4.
#define QOR_VULKAN_DEVICE_BUFFER_EXTRA_IndexBuffer uint32_t getNumOfIndices() override;
// The binding point of the descriptor of the last update that wrote data.
#define QOR_VULKAN_DEVICE_BUFFER_EXTRA_UniformBuffer uint32_t m_bindingPoint = 0;

QOR_VULKAN_DEVICE_BUFFER_KINDS(QOR_DECLARE_VULKAN_DEVICE_BUFFER)
#undef QOR_DECLARE_VULKAN_DEVICE_BUFFER

// A path buffer keeps no device data here: the device only validates its updates.
class VulkanPathBuffer : public WDevicePathBuffer {
public:
    VulkanPathBuffer();
    ~VulkanPathBuffer() override;
    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()
    static const guid_t& getVulkanClassGUID() { return QOR_VULKAN_PATH_BUFFER_CLASS_GUID; }
    void clearDeviceResources() {}
    void release_This();

private:
    VulkanPathBuffer(const VulkanPathBuffer&) = delete;
    VulkanPathBuffer& operator=(const VulkanPathBuffer&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanVertexBuffer, "VulkanVertexBuffer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanIndexBuffer, "VulkanIndexBuffer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanUniformBuffer, "VulkanUniformBuffer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanStorageBuffer, "VulkanStorageBuffer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanPathBuffer, "VulkanPathBuffer")

#endif
