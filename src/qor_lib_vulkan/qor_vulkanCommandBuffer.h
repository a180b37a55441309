// qor::VulkanCommandBuffer2D: the Vulkan device's 2D rendering layer. The generic command buffer it
// wraps keeps the world-view matrix and the recorded draw commands; this class adds what the device
// makes for the layer: the environment block and its device copy (at begin), and at end one
// descriptor pool with a set per clip or rectangle command, the shared quad buffers and the
// secondary command buffer that holds the whole layer, executed inside the frame.
//
// VulkanDescriptorSetWriter is the one place that writes a descriptor set of the device's layout,
// for every kind of draw: uniform blocks at 0 to 2, storage at 3, the glyph mask at 4 and material
// texture slot s at 5 + s; the sampler bindings left unwritten get the device's white texture.
#ifndef QOR_LIB_VULKAN_VULKAN_COMMAND_BUFFER_H
#define QOR_LIB_VULKAN_VULKAN_COMMAND_BUFFER_H

#include "qor_deviceDrawCommands.h"
#include "qor_graphicsWrappers.h"
#include "qor_vulkanHandles.h"
#include "qor_vulkanLayerObjects.h"
#include "qor_vulkanObjectIdentity.h"

#include <cstdint>
#include <vector>

namespace qor {

class VulkanBuffer;
class VulkanGraphicsDevice;
class VulkanImageTexture2D;

class VulkanCommandBuffer2D : public WDeviceCommandBuffer2D, public VulkanLayerObjects {
public:
    VulkanCommandBuffer2D();
    ~VulkanCommandBuffer2D() override;

    QOR_DECLARE_VULKAN_OBJECT_IDENTITY()

    void init_This();
    // Frees what the device made for the layer (only with a device): the environment buffers, the
    // secondary command buffer, the descriptor pool with its sets and the quad buffers.
    void release_This();
    // Frees what the last end made: the secondary command buffer, the descriptor pool with its sets
    // and the quad buffers (a layer ended again is recorded anew).
    void releaseRecording(VulkanGraphicsDevice& device);

    // The layer objects (qor_vulkanLayerObjects.h) count one set per recorded clip, restore-clip and
    // rectangle command. Counted: the clip and rectangle quads.
    VulkanBuffer* m_rectsVertexBuffer;
    VulkanBuffer* m_rectsIndexBuffer;

private:
    VulkanCommandBuffer2D(const VulkanCommandBuffer2D&) = delete;
    VulkanCommandBuffer2D& operator=(const VulkanCommandBuffer2D&) = delete;
};

class VulkanDescriptorSetWriter {
public:
    VulkanDescriptorSetWriter(const VulkanGraphicsDevice& device, VkDescriptorSet set);

    // A uniform block (binding 0 to 2) or the storage buffer (3): the whole buffer; nothing for a
    // missing buffer or one without a Vulkan buffer.
    void uniformBuffer(uint32_t binding, IDeviceUniformBuffer* buffer);
    void storageBuffer(uint32_t binding, IDeviceStorageBuffer* buffer);
    // The environment at 0 and the transform at 1: the command's, or the device's default.
    void environmentAndTransform(IDeviceUniformBuffer* environment, IDeviceUniformBuffer* transform);
    // A texture at a sampler binding (4 to 12), with sampler; nothing for a texture without a view.
    void image(uint32_t binding, VkSampler sampler, const VulkanImageTexture2D* texture);
    // The material uniforms at 2 and each texture of the attribute's device material at 5 + its
    // slot, picked from the material's static textures or the attribute's slots, and replaced by
    // the atlas entry its sub-image ID selects. A missing texture leaves its binding to the white one.
    void material(IMaterialGraphicsAttribute* attribute);
    // Fills every sampler binding left unwritten with the white texture and writes the set.
    void apply();

private:
    void buffer(uint32_t binding, VkDescriptorType type, VkBuffer buffer, VkDeviceSize size);
    // The next write, of one descriptor at binding, which counts as written.
    VkWriteDescriptorSet& newWrite(uint32_t binding, VkDescriptorType type);

    static const uint32_t BINDINGS = 13;
    const VulkanGraphicsDevice& m_device;
    VkDescriptorSet m_set;
    VkWriteDescriptorSet m_writes[BINDINGS];
    VkDescriptorBufferInfo m_bufferInfos[BINDINGS];
    VkDescriptorImageInfo m_imageInfos[BINDINGS];
    bool m_written[BINDINGS];
    uint32_t m_writeCount;

    VulkanDescriptorSetWriter(const VulkanDescriptorSetWriter&) = delete;
    VulkanDescriptorSetWriter& operator=(const VulkanDescriptorSetWriter&) = delete;
};

// The fixed shaders of the clip pipelines, which touch only the stencil buffer.
extern const char VULKAN_CLIP_VERTEX_SHADER[];
extern const char VULKAN_CLIP_FRAGMENT_SHADER[];

// A device-local buffer of the usage filled with size bytes of data through the next frame's upload
// (the shared quads of a layer, a text command's own quads). The caller holds the reference.
VulkanBuffer* createVulkanQuadBuffer(VulkanGraphicsDevice& device, VkBufferUsageFlags usage, const void* data,
                                     size_t size);

// What endCommandBuffer2D keeps while it turns a layer's command list into Vulkan commands: the
// first pass makes the descriptor sets and collects the quads, the second records the draws into
// the layer's secondary command buffer.
class VulkanLayer2DRecording {
public:
    VulkanLayer2DRecording(VulkanGraphicsDevice& device, VulkanCommandBuffer2D& layer) : m_device(device), m_layer(layer) {}

    // The next descriptor set of the layer, allocated; null when the pool is exhausted.
    VkDescriptorSet allocateSet();
    // Set number index of the layer; null when it was not made.
    VkDescriptorSet setAt(uint32_t index) const
    {
        return index < m_layer.m_descriptorSetsCount && m_layer.m_descriptorSets != nullptr ? m_layer.m_descriptorSets[index]
                                                                                           : VK_NULL_HANDLE;
    }
    // Whether the shared quad buffers exist with their Vulkan buffers.
    bool quadsReady() const;
    // The push constants of a draw: the transform flag, the matrix when flagged (or forced), the
    // glyph-mask switch; only what differs from the values in force is pushed.
    void pushConstants(uint8_t applyTransform, const Matrix4x4<float>& matrix, bool pushMatrix, uint32_t useTextureMask);
    // Binds the pipeline, the set and the quad buffers, sets the stencil reference to the clip level
    // and draws quad number quad; what the buffer already has bound is not bound again. Nothing for
    // a null pipeline (before the first render pass, after a failed build).
    void drawQuad(VkPipeline pipeline, VkDescriptorSet set, VulkanBuffer* vertices, VulkanBuffer* indices, uint32_t quad);
    // The set of a rect painted by the attribute over the transform uniform buffer (null: the
    // default one): the previous rect's when it was painted and placed alike (a set's contents
    // follow from those two), else a new one; null when the pool is exhausted.
    VkDescriptorSet rectSet(IDrawingAttribute* fill, IDeviceUniformBuffer* transform, bool& made);

    VulkanGraphicsDevice& m_device;
    VulkanCommandBuffer2D& m_layer;
    // Advanced for every counted command, drawn or not.
    uint32_t m_setIndex = 0;
    // Advanced for every quad of the shared buffers.
    uint32_t m_quadIndex = 0;
    // The number of open clip rectangles: the stencil value the draws compare with.
    int32_t m_clipLevel = 0;
    // The shared quads, collected by the first pass.
    std::vector<float> m_vertices;
    std::vector<uint32_t> m_indices;

private:
    // What the secondary buffer has bound (all pipelines share one layout and take the stencil
    // reference as dynamic state, so each binding stays until replaced).
    VkPipeline m_boundPipeline = VK_NULL_HANDLE;
    VkDescriptorSet m_boundSet = VK_NULL_HANDLE;
    VkBuffer m_boundVertices = VK_NULL_HANDLE;
    VkBuffer m_boundIndices = VK_NULL_HANDLE;
    uint32_t m_boundReference = ~0u;
    // The push constants in force: the vertex block (matrix, then flag) once a matrix was pushed,
    // the flag and the glyph-mask switch (all bits set: none yet).
    float m_pushedVertexConstants[17] = {};
    bool m_matrixPushed = false;
    uint32_t m_pushedFlag = ~0u;
    uint32_t m_pushedMask = ~0u;
    // The last rect set made, with what its contents came from.
    VkDescriptorSet m_rectSet = VK_NULL_HANDLE;
    IDrawingAttribute* m_rectFill = nullptr;
    IDeviceUniformBuffer* m_rectTransform = nullptr;
};

// One row per command kind: its ID, the class GUID its records answer, the first pass (false
// stops the submission: a descriptor set could not be had) and the second.
struct VulkanDraw2DKindHandler {
    uint32_t m_id;
    const guid_t* m_classGUID;
    bool (*m_prepare)(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command);
    void (*m_record)(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command);
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanCommandBuffer2D, "VulkanCommandBuffer2D")

#endif
