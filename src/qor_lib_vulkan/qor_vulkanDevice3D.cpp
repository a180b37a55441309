// The Vulkan device's 3D layers: begun with their environment block, one indexed draw recorded per
// vertex buffer with its material, model matrix, transform and bones, ended into one secondary
// command buffer with a descriptor set per draw, executed inside the frame.
#include "qor_log.h"
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanLayer3D.h"
#include "qor_vulkanMaterial.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// These signature strings are plain literals passed to the log as the reporting function, so
// renaming a method or changing its parameters leaves them as they are until they are edited by
// hand.
const char* const BEGIN_SIGNATURE = "virtual qor::IDeviceCommandBuffer3D* "
                                    "qor::VulkanGraphicsDevice::beginCommandBuffer3D(qor::IDeviceCommandBuffer3D*, "
                                    "const qor::Draw3DEnvironment&)";
const char* const DRAW_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw3DVertexBuffer(qor::IDeviceCommandBuffer3D*, "
    "qor::IDeviceVertexBuffer*, qor::IDeviceIndexBuffer*, uint32_t, uint32_t, const qor::Matrix4x4<float>*, "
    "qor::IMaterialGraphicsAttribute*, qor::IDeviceUniformBuffer*, qor::IDeviceStorageBuffer*)";
const char* const END_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::endCommandBuffer3D(qor::IDeviceCommandBuffer3D*)";
const char* const EXEC_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::execCommandBuffer3D(qor::IDeviceCommandBuffer3D*)";
// A format string with one address placeholder, shared by the draw, end and exec methods. It has
// to go through qor_printWarning with an address argument; warn would print it as plain text.
const char* const NOT_A_3D_BUFFER = "The argument commandBuffer:" QOR_ADDRESS_FORMAT
                                    " is not a Vulkan command buffer 3D";

// The message is passed as an argument to "%s", so a percent sign in it is printed and not read as
// a format.
void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// A draw's vertex or index buffer: null after the WARNING when missing or of another device, a
// broken invariant when of this device but not of the Vulkan class.
template <class Vulkan, class Resource>
bool ownBuffer(const VulkanGraphicsDevice& device, Resource* buffer, const char* missing, const char* foreign,
               const char* assertion)
{
    // The null test has to come first, because the next test calls getDevice on the buffer. Both
    // refusals return false, and the caller then queues nothing.
    if (buffer == nullptr) {
        warn(DRAW_SIGNATURE, missing);
        return false;
    }
    // Devices are compared by identity, both sides as IObject pointers, so a second Vulkan device
    // counts as foreign too.
    if (static_cast<const IObject*>(buffer->getDevice(0)) != device.getTLIObject()) {
        warn(DRAW_SIGNATURE, foreign);
        return false;
    }
    if (!buffer->findClassGUID(Vulkan::getVulkanClassGUID())) qor_assertFailed(DRAW_SIGNATURE, assertion);
    return true;
}

// The vertex-buffer draw of a list entry; null (after the WARNING) for any other kind.
VulkanDraw3DVertexBufferCommand* vertexBufferDraw(DeviceDraw3DCommand* command)
{
    // The null test guards the two calls after it, and the cast is tried only when both the
    // command ID and the class GUID match.
    VulkanDraw3DVertexBufferCommand* draw =
        command != nullptr && command->getID() == DEVICE_DRAW_3D_COMMAND_VERTEX_BUFFER &&
                command->getClassGUID() == QOR_VULKAN_DRAW_3D_COMMAND_CLASS_GUID
            ? dynamic_cast<VulkanDraw3DVertexBufferCommand*>(command)
            : nullptr;
    if (draw == nullptr)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", END_SIGNATURE,
                     "Vulkan draw 3D command:" QOR_ADDRESS_FORMAT " has class name:%s that is not supported",
                     qor_logAddress(command), command != nullptr ? command->getClassName().m_data : "");
    return draw;
}

// Null has two causes here: the draw has no material attribute, or the attribute's device material
// is not a VulkanMaterial. The recording pass skips the draw in both cases.
VulkanMaterial* drawMaterial(const VulkanDraw3DVertexBufferCommand* draw)
{
    IMaterialGraphicsAttribute* attribute = draw->m_materialGraphicsAttribute;
    return attribute != nullptr ? dynamic_cast<VulkanMaterial*>(attribute->getDeviceMaterial(0)) : nullptr;
}

} // namespace

IDeviceCommandBuffer3D* VulkanGraphicsDevice::beginCommandBuffer3D(IDeviceCommandBuffer3D* update,
                                                                   const Draw3DEnvironment& environment)
{
    if (!checkInitialized(BEGIN_SIGNATURE)) return nullptr;
    if (update != nullptr) {
        // A layer passed in as update comes back untouched: the environment argument is not
        // applied to it, and draws already queued on it stay.
        if (update->getClassGUID() == QOR_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) return update;
        qor_printWarning(BEGIN_SIGNATURE, "update:" QOR_ADDRESS_FORMAT " is not a Vulkan draw 3D rendering layer",
                         qor_logAddress(update));
        return nullptr;
    }
    VulkanCommandBuffer3D* layer = new VulkanCommandBuffer3D();
    layer->setWorldViewMatrix(environment.worldViewMatrix);
    layer->openLayer(*this, environment.projectionMatrix, environment.worldViewMatrix, environment.time);
    layer->setDevice(this);
    return layer;
}

// Nothing is recorded into Vulkan here. The call checks its arguments and queues a command object
// on the layer, which endCommandBuffer3D later turns into a descriptor set and an indexed draw.
void VulkanGraphicsDevice::cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* commandBuffer, IDeviceVertexBuffer* vertices,
                                                 IDeviceIndexBuffer* indices, uint32_t first, uint32_t count,
                                                 const Matrix4x4<float>* transform,
                                                 IMaterialGraphicsAttribute* material,
                                                 IDeviceUniformBuffer* transformUniformBuffer,
                                                 IDeviceStorageBuffer* storage)
{
    if (!checkInitialized(DRAW_SIGNATURE)) return;
    // Draws are queued before the frame's rendering starts, the reverse of execCommandBuffer3D,
    // which requires it to have started.
    if (m_renderingStarted) {
        warn(DRAW_SIGNATURE, "This operation cannot be performed during the rendering");
        return;
    }
    if (commandBuffer == nullptr) {
        warn(DRAW_SIGNATURE, "The argument commandBuffer is NULL");
        return;
    }
    if (!ownBuffer<VulkanVertexBuffer>(*this, vertices, "Device vertex buffer is NULL",
                                       "Device vertex buffer has been created by a different graphics device",
                                       "p_vertexBuffer->findClassGUID(QOR_VULKAN_VERTEX_BUFFER_CLASS_GUID)") ||
        !ownBuffer<VulkanIndexBuffer>(*this, indices, "Index buffer is NULL",
                                      "Device index buffer has been created by a different graphics device",
                                      "p_indexBuffer->findClassGUID(QOR_VULKAN_INDEX_BUFFER_CLASS_GUID)"))
        return;
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        qor_printWarning(DRAW_SIGNATURE, NOT_A_3D_BUFFER, qor_logAddress(commandBuffer));
        return;
    }
    VulkanCommandBuffer3D* layer = dynamic_cast<VulkanCommandBuffer3D*>(commandBuffer);
    // The command is allocated only after the checks above, so a refused call leaves neither an
    // object nor a changed count behind.
    VulkanDraw3DVertexBufferCommand* draw = new VulkanDraw3DVertexBufferCommand();
    draw->m_firstIndex = first;
    draw->m_indexCount = count;
    draw->setBuffers(vertices, indices, storage);
    draw->setMaterialGraphicsAttribute(material);
    // The matrix is copied into the command, so the caller's matrix need not outlive this call. A
    // null transform leaves the flag alone, and the flag decides later whether the matrix is
    // pushed.
    if (transform != nullptr) {
        draw->m_hasTransformMatrix = 1;
        draw->m_transformMatrix = *transform;
    }
    if (transformUniformBuffer != nullptr) draw->setTransformUniformBuffer(transformUniformBuffer);
    // The count must grow together with the list, since endCommandBuffer3D uses it as the upper
    // limit for descriptor sets. Three successful calls on a new layer give a count of 3 and three
    // commands.
    ++layer->m_descriptorSetsCount;
    layer->getMutableDrawCommands().pushBack(draw);
}

// Works in two passes over the same list: the first allocates and writes a descriptor set per
// vertex-buffer draw, the second records the draws. Vulkan normally invalidates a command buffer
// if a set bound in it is updated afterwards, so all writes come before recording.
void VulkanGraphicsDevice::endCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer)
{
    if (!checkInitialized(END_SIGNATURE)) return;
    if (commandBuffer == nullptr) {
        warn(END_SIGNATURE, "The argument commandBuffer is NULL");
        return;
    }
    const List<DeviceDraw3DCommand*>& commands = commandBuffer->getDrawCommands();
    // An empty layer is a normal case, logged at debug level only. It gets no command buffer here.
    if (commands.getSize() == 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", END_SIGNATURE, "%s",
                     "The argument commandBuffer is empty. Nothing to do");
        return;
    }
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        qor_printWarning(END_SIGNATURE, NOT_A_3D_BUFFER, qor_logAddress(commandBuffer));
        return;
    }
    VulkanCommandBuffer3D* layer = dynamic_cast<VulkanCommandBuffer3D*>(commandBuffer);
    // The layer runs inside the render pass: without one nothing can be recorded. A layer is
    // recorded once.
    if (layer == nullptr || layer->m_commandBuffer != VK_NULL_HANDLE || m_renderPass == VK_NULL_HANDLE) return;

    // Draws of other kinds take no set: with none of this kind there is nothing to record.
    if (layer->m_descriptorSetsCount == 0 || !layer->createLayerRecording(*this)) return;
    const uint32_t setCount = layer->m_descriptorSetsCount;

    // Counts vertex-buffer draws, not list positions. With a vertex draw, another kind and a
    // vertex draw in the list, entries 0 and 2 get sets 0 and 1.
    uint32_t setIndex = 0;
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        VulkanDraw3DVertexBufferCommand* draw = vertexBufferDraw(*it);
        // The limit keeps the writes to m_descriptorSets below the layer's set count.
        if (draw == nullptr || setIndex >= setCount) continue;
        const VkDescriptorSet set = allocateVulkanDescriptorSet(*this, layer->m_descriptorPool);
        // One failed allocation gives up the whole layer, not just this draw, and the recording
        // pass is never reached.
        if (set == VK_NULL_HANDLE) return layer->abandonLayerRecording(*this);
        layer->m_descriptorSets[setIndex++] = set;
        VulkanDescriptorSetWriter writer(*this, set);
        writer.environmentAndTransform(layer->m_deviceEnvironmentUniformBuffer, draw->getTransformUniformBuffer(0));
        // Material and storage buffer are optional and written only when present. A draw without a
        // material still takes a set, which keeps the numbering equal in both passes.
        if (draw->m_materialGraphicsAttribute != nullptr) writer.material(draw->m_materialGraphicsAttribute);
        if (draw->m_storageBuffer != nullptr) writer.storageBuffer(3, draw->m_storageBuffer);
        writer.apply();
    }

    if (!layer->beginLayerRecording(*this)) return;
    const VkCommandBuffer recording = layer->m_commandBuffer;
    setIndex = 0;
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        VulkanDraw3DVertexBufferCommand* draw = vertexBufferDraw(*it);
        if (draw == nullptr) continue;
        // The index is taken before the checks that may skip the draw. If the second of three
        // draws has no pipeline, the third still binds set 2, the one written for it; counting
        // later would bind set 1.
        const uint32_t set = setIndex++;
        VulkanMaterial* material = drawMaterial(draw);
        // Never a null pipeline (before the first render pass, after a failed build).
        if (material == nullptr || material->m_pipeline == VK_NULL_HANDLE) continue;
        const VulkanVertexBuffer* vertices = dynamic_cast<const VulkanVertexBuffer*>(draw->m_vertexBuffer);
        const VulkanIndexBuffer* indices = dynamic_cast<const VulkanIndexBuffer*>(draw->m_indexBuffer);
        if (vertices == nullptr || indices == nullptr || vertices->getVkBuffer() == VK_NULL_HANDLE ||
            indices->getVkBuffer() == VK_NULL_HANDLE)
            continue;
        // Held as a 32-bit value because exactly 4 bytes of it are pushed.
        const uint32_t applyTransform = draw->m_hasTransformMatrix ? 1 : 0;
        // The same value is pushed to the fragment stage and used to choose the pipeline, so the
        // two must not be changed separately.
        const uint32_t useTextureMask = 0;
        // Push constants persist from draw to draw, so the flag is sent each time, even when 0.
        // The matrix fills bytes 0 to 63 (16 floats of 4 bytes), this flag 64 to 67 and the
        // fragment value 68 to 71. With the flag at 0, the matrix bytes keep whatever was there
        // before.
        qor_lib_vkCmdPushConstants(recording, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 64, 4, &applyTransform);
        if (applyTransform)
            qor_lib_vkCmdPushConstants(recording, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 64,
                                       &draw->m_transformMatrix);
        qor_lib_vkCmdPushConstants(recording, m_pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 68, 4, &useTextureMask);
        // Sets and push constants may come before the pipeline bind because they depend on the
        // pipeline layout, so the material's pipeline must be compatible with m_pipelineLayout.
        qor_lib_vkCmdBindDescriptorSets(recording, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                        &layer->m_descriptorSets[set], 0, nullptr);
        qor_lib_vkCmdBindPipeline(recording, VK_PIPELINE_BIND_POINT_GRAPHICS, material->pipelineFor(useTextureMask));
        const VkBuffer vertexBuffer = vertices->getVkBuffer();
        const VkDeviceSize offset = 0;
        qor_lib_vkCmdBindVertexBuffers(recording, 0, 1, &vertexBuffer, &offset);
        // Indices are always 32-bit on this device.
        qor_lib_vkCmdBindIndexBuffer(recording, indices->getVkBuffer(), 0, VK_INDEX_TYPE_UINT32);
        // A secondary command buffer does not inherit the stencil reference from the primary one,
        // so it has to be set in this recording.
        qor_lib_vkCmdSetStencilReference(recording, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        // Draws one instance with vertex offset 0 and first instance 1, so gl_InstanceIndex is 1.
        // With first 6 and count 36, indices 6 to 41 are read, starting at byte 24 of the index
        // buffer.
        qor_lib_vkCmdDrawIndexed(recording, draw->m_indexCount, 1, draw->m_firstIndex, 0, 1);
    }
    // Reached even if each draw was skipped. A secondary command buffer must be ended before it
    // can be executed from a primary one.
    qor_lib_vkEndCommandBuffer(recording);
}

void VulkanGraphicsDevice::execCommandBuffer3D(IDeviceCommandBuffer3D* commandBuffer)
{
    if (!checkInitialized(EXEC_SIGNATURE)) return;
    if (!m_renderingStarted) {
        warn(EXEC_SIGNATURE, "Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (commandBuffer == nullptr) {
        warn(EXEC_SIGNATURE, "The argument commandBuffer is NULL");
        return;
    }
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID) {
        qor_printWarning(EXEC_SIGNATURE, NOT_A_3D_BUFFER, qor_logAddress(commandBuffer));
        return;
    }
    VulkanCommandBuffer3D* layer = dynamic_cast<VulkanCommandBuffer3D*>(commandBuffer);
    // A layer without a command buffer, such as one ended while empty, is passed over silently.
    // The frame's command buffer refers to the secondary one and does not copy it, so the layer's
    // recording must stay alive until the GPU has finished the frame.
    if (layer != nullptr && layer->m_commandBuffer != VK_NULL_HANDLE)
        qor_lib_vkCmdExecuteCommands(m_frameCommandBuffer, 1, &layer->m_commandBuffer);
}

} // namespace qor
