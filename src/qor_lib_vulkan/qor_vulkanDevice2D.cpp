// 2D layers: opening a Vulkan command buffer, recording clip, rectangle, framed-rectangle and
// path-buffer commands, the submission that turns the list into one secondary command buffer, its
// execution inside the frame, and the two clip pipelines.
#include "qor_api_variableValue.h"
#include "qor_vulkanBuffer.h"
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanDraw2DTextCommand.h"
#include "qor_vulkanDrawCommands.h"
#include "qor_vulkanMaterial.h"

#include <algorithm>
#include <cstring>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

// The pushed matrix is multiplied in on the right of the model matrix, so it acts on the vertex
// first, before model, view and projection. With applyTransform at 0 it is ignored, whatever bytes
// were pushed last. The offsets 0 and 64 must stay in step with
// VulkanLayer2DRecording::pushConstants, which writes the matrix and the flag there.
const char VULKAN_CLIP_VERTEX_SHADER[] =
    "#version 450\n"
    "\n"
    "layout(location = 0) in vec3 inPos;\n"
    "layout(location = 7) in vec3 inTexCoord1;\n"
    "layout(location = 8) in vec3 inTexCoord2;\n"
    "\n"
    "layout(binding = 0) uniform EnvironmentUBO\n"
    "{\n"
    "    mat4 projectionMatrix;\n"
    "    mat4 worldViewMatrix;\n"
    "    float time;} environment;\n"
    "\n"
    "layout(binding = 1) uniform TransformUBO\n"
    "{\n"
    "    mat4 modelMatrix;\n"
    "} transform;\n"
    "\n"
    "out gl_PerVertex\n"
    "{\n"
    "    vec4 gl_Position;\n"
    "};\n"
    "\n"
    "layout(push_constant) uniform PushConsts {\n"
    "    layout(offset = 0) mat4 transformMatrix;\n"
    "    layout(offset = 64) uint applyTransform;\n"
    "} pushConsts;\n"
    "\n"
    "void main()\n"
    "{\n"
    "    mat4 modelMatrix = transform.modelMatrix;\n"
    "    if (pushConsts.applyTransform != 0) {\n"
    "        modelMatrix *= pushConsts.transformMatrix;\n"
    "    }\n"
    "    gl_Position = environment.projectionMatrix * environment.worldViewMatrix * modelMatrix * vec4(inPos.xyz, "
    "1.0);\n"
    "}\n";

// The constant starts at byte 68, right behind the 68 bytes of the vertex stage (64 for the
// matrix, 4 for the flag), so each stage can be pushed without touching the range of the other.
const char VULKAN_CLIP_FRAGMENT_SHADER[] =
    "#version 450\n"
    "\n"
    "layout(binding = 0) uniform EnvironmentUBO\n"
    "{\n"
    "    mat4 projectionMatrix;\n"
    "    mat4 worldViewMatrix;\n"
    "    float time;} environment;\n"
    "\n"
    "layout(push_constant) uniform PushConsts {\n"
    "    layout(offset = 68) uint useTextureMask;\n"
    "} pushConsts;\n"
    "\n"
    "layout(location = 0) out vec4 outFragColor;\n"
    "\n"
    "void main()\n"
    "{\n"
    "    outFragColor = vec4(1.0, 1.0, 1.0, 1.0);\n"
    "}\n";

namespace {

// Builds the text by joining adjacent string literals, so each argument has to be a literal. The
// command buffer is already in the text, which is why a parameter list starts with a comma and is
// "" when nothing follows.
#define QOR_2D_SIGNATURE(result, name, parameters) \
    "virtual " result " qor::VulkanGraphicsDevice::" name "(qor::IDeviceCommandBuffer2D*" parameters ")"
const char* const BEGIN_SIGNATURE =
    QOR_2D_SIGNATURE("qor::IDeviceCommandBuffer2D*", "beginCommandBuffer2D", ", const qor::Draw2DEnvironment&");
const char* const END_SIGNATURE = QOR_2D_SIGNATURE("void", "endCommandBuffer2D", "");
const char* const EXEC_SIGNATURE = QOR_2D_SIGNATURE("void", "execCommandBuffer2D", "");
const char* const SET_CLIP_SIGNATURE =
    QOR_2D_SIGNATURE("void", "cmdDraw2DSetClipRect", ", const qor::Rect<float>&, const qor::Matrix3x3<float>&");
const char* const RESTORE_CLIP_SIGNATURE =
    QOR_2D_SIGNATURE("void", "cmdDraw2DRestoreClipRect", ", const qor::Rect<float>&, const qor::Matrix3x3<float>&");
const char* const RECT_SIGNATURE =
    QOR_2D_SIGNATURE("void", "cmdDraw2DRect",
                     ", const qor::Rect<float>&, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, "
                     "qor::IDrawingAttribute*, qor::IDrawingAttribute*");
const char* const FRAMED_RECT_SIGNATURE =
    QOR_2D_SIGNATURE("void", "cmdDraw2DFramedRect",
                     ", const qor::Rect<float>&, bool_t, const qor::Rect<float>&, const qor::Rect<float>&, const "
                     "qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, const qor::Matrix3x3<float>&, "
                     "qor::IDrawingAttribute*, qor::IDrawingAttribute*");
const char* const PATH_BUFFER_SIGNATURE =
    QOR_2D_SIGNATURE("void", "cmdDraw2DPathBuffer",
                     ", qor::IDevicePathBuffer*, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, "
                     "qor::IDrawingAttribute*, qor::IDrawingAttribute*");
#undef QOR_2D_SIGNATURE

// The message travels as an argument of "%s", so a percent sign in it is printed and not read as a
// format.
void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// ---- the kinds of the submission


// The fill's device material of a rectangle command; null when it is not drawn.
VulkanMaterial* fillMaterial(VulkanDraw2DRectCommand* command)
{
    // Null comes back both for a command without fill and for a fill whose device material 0 is
    // not a VulkanMaterial. prepareRect and recordRect both ask here, and they have to get the
    // same answer for one command, or their set and quad counts drift apart.
    IDrawingAttribute* fill = command->getFillDrawingAttribute(0);
    return fill != nullptr ? dynamic_cast<VulkanMaterial*>(fill->getDeviceMaterial(0)) : nullptr;
}

// First-pass step of both clip kinds: takes one descriptor set, points it at the environment and
// transform buffers and adds one quad to the shared arrays. False makes endCommandBuffer2D give up
// the whole layer.
template <class Clip>
bool prepareClip(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    // The static cast relies on kindOf, which picks this handler by ID and class GUID together.
    Clip* clip = static_cast<Clip*>(command);
    const VkDescriptorSet set = recording.allocateSet();
    if (set == VK_NULL_HANDLE) return false;
    VulkanDescriptorSetWriter writer(recording.m_device, set);
    writer.environmentAndTransform(recording.m_layer.m_deviceEnvironmentUniformBuffer,
                                   clip->getTransformUniformBuffer(0));
    writer.apply();
    // Quads are appended in list order, and recordClip and recordRect count them off in that same
    // order through m_quadIndex. A quad added here without a matching step there would shift the
    // quads drawn after it.
    appendVulkanQuad(recording.m_vertices, recording.m_indices, clip->m_rect);
    return true;
}

// Set clip (+1) and restore clip (-1): the stencil changes where it equals the current level.
template <class Clip, int Step>
void recordClip(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    // The slot is consumed before the early return, so the commands behind this one still find the
    // set that the first pass stored for them.
    const uint32_t set = recording.m_setIndex++;
    if (!recording.quadsReady()) return;
    Clip* clip = static_cast<Clip*>(command);
    VulkanGraphicsDevice& device = recording.m_device;
    const VkPipeline pipeline = Step > 0 ? device.m_scissorIncrementPipeline : device.m_scissorDecrementPipeline;
    // The flag is pushed as 1 whatever the command's own flag says, because clip quads are always
    // placed by their matrix.
    recording.pushConstants(1, clip->m_transformMatrix, true, 0);
    // m_quadIndex moves on even when drawQuad returns early for a null pipeline: the quad is in
    // the buffer all the same and has to be passed over.
    recording.drawQuad(pipeline, recording.setAt(set), recording.m_layer.m_rectsVertexBuffer,
                       recording.m_layer.m_rectsIndexBuffer, recording.m_quadIndex++);
    // The level moves after the draw, since the draw itself must use the old one. A first set clip
    // is drawn with reference 0 and leaves the level at 1; the content after it uses 1; the
    // matching restore is drawn with 1 and brings the level back to 0. Without a pipeline nothing
    // was drawn into the stencil, so the level stays.
    if (pipeline != VK_NULL_HANDLE) recording.m_clipLevel += Step;
}

// First-pass step of a rectangle. The descriptor set may be shared with the rectangle before it,
// but the quad is always its own.
bool prepareRect(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    VulkanDraw2DRectCommand* rect = static_cast<VulkanDraw2DRectCommand*>(command);
    if (fillMaterial(rect) == nullptr) {
        // A rectangle that will not be drawn still uses up its slot, because recordRect advances
        // the index before it looks at the material. No quad is added, which matches recordRect
        // returning before it counts one.
        ++recording.m_setIndex;
        return true;
    }
    bool made = false;
    const VkDescriptorSet set = recording.rectSet(rect->getFillDrawingAttribute(0), rect->getTransformUniformBuffer(0), made);
    if (set == VK_NULL_HANDLE) return false;
    // A reused set already points at the same environment, transform and fill, so it is written
    // just once, when it is new.
    if (made) {
        VulkanDescriptorSetWriter writer(recording.m_device, set);
        writer.environmentAndTransform(recording.m_layer.m_deviceEnvironmentUniformBuffer,
                                       rect->getTransformUniformBuffer(0));
        writer.material(rect->getFillDrawingAttribute(0));
        writer.apply();
    }
    appendVulkanQuad(recording.m_vertices, recording.m_indices, rect->m_rect);
    return true;
}

// Second-pass counterpart of prepareRect. It reads the set by position and the quad by count, so
// both functions must skip under the same conditions.
void recordRect(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    VulkanDraw2DRectCommand* rect = static_cast<VulkanDraw2DRectCommand*>(command);
    const uint32_t set = recording.m_setIndex++;
    VulkanMaterial* material = fillMaterial(rect);
    // Returning here leaves m_quadIndex alone, which is right for a null material because
    // prepareRect added no quad for it. When the buffers are not ready, no quad of the layer is
    // drawn, so the count no longer matters.
    if (material == nullptr || !recording.quadsReady()) return;
    // The matrix is not forced: a rectangle without a transform pushes at most the 4-byte flag and
    // leaves the matrix of an earlier command in place, where the flag of 0 makes it irrelevant.
    recording.pushConstants(rect->m_hasTransformMatrix, rect->m_transformMatrix, false, 0);
    recording.drawQuad(material->pipelineFor(0), recording.setAt(set),
                       recording.m_layer.m_rectsVertexBuffer, recording.m_layer.m_rectsIndexBuffer,
                       recording.m_quadIndex++);
}

// Takes neither a set nor a quad, in agreement with cmdDraw2DPathBuffer, which appends its command
// without counting a set.
bool preparePathBuffer(VulkanLayer2DRecording&, DeviceDraw2DCommand*) { return true; }
// Paths are recorded but this device does not draw them.
void recordPathBuffer(VulkanLayer2DRecording&, DeviceDraw2DCommand*) {}

// The kinds this device draws. Text joins with its own row (ID 5, its own class GUID).
const VulkanDraw2DKindHandler DRAW_2D_KINDS[] = {
    {DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT, &QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID,
     &prepareClip<VulkanDraw2DSetClipRectCommand>, &recordClip<VulkanDraw2DSetClipRectCommand, 1>},
    {DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT, &QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID,
     &prepareClip<VulkanDraw2DRestoreClipRectCommand>, &recordClip<VulkanDraw2DRestoreClipRectCommand, -1>},
    {DEVICE_DRAW_2D_COMMAND_RECT, &QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID, &prepareRect, &recordRect},
    {DEVICE_DRAW_2D_COMMAND_PATH_BUFFER, &QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID, &preparePathBuffer,
     &recordPathBuffer},
    {DEVICE_DRAW_2D_COMMAND_TEXT, &QOR_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID, &prepareVulkanTextCommand,
     &recordVulkanTextCommand},
};

// Both the ID and the class GUID must match, since the handlers cast the command to a concrete
// class without a further test. Null is returned for a null command as well as for an unknown one,
// so callers that log must test the pointer themselves.
const VulkanDraw2DKindHandler* kindOf(DeviceDraw2DCommand* command)
{
    if (command == nullptr) return nullptr;
    for (const VulkanDraw2DKindHandler& kind : DRAW_2D_KINDS)
        if (kind.m_id == command->getID() && command->getClassGUID() == *kind.m_classGUID) return &kind;
    return nullptr;
}

} // namespace

// ---- the recording context

VulkanBuffer* createVulkanQuadBuffer(VulkanGraphicsDevice& device, VkBufferUsageFlags usage, const void* data,
                                     size_t size)
{
    // Device-local memory need not be visible to the CPU, so the data goes through a staging
    // buffer.
    VulkanBuffer* buffer = device.createBuffer(usage, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    // The object is returned even if resize fails, and then holds no written data. This is why
    // quadsReady looks at the Vulkan handle as well as the pointer.
    if (buffer->resize(size)) buffer->writeWithStagingBuffer(0, size, const_cast<void*>(data));
    return buffer;
}

// Hands out the next slot of the layer's set array. The index moves only on success, so the array
// stays filled without gaps by this function.
VkDescriptorSet VulkanLayer2DRecording::allocateSet()
{
    // m_descriptorSetsCount was raised once per counted command in append. With a count of 3,
    // slots 0 to 2 can be filled and a fourth request gets null, which ends the preparation.
    if (m_setIndex >= m_layer.m_descriptorSetsCount) return VK_NULL_HANDLE;
    const VkDescriptorSet set = allocateVulkanDescriptorSet(m_device, m_layer.m_descriptorPool);
    if (set == VK_NULL_HANDLE) return VK_NULL_HANDLE;
    m_layer.m_descriptorSets[m_setIndex++] = set;
    return set;
}

bool VulkanLayer2DRecording::quadsReady() const
{
    return m_layer.m_rectsVertexBuffer != nullptr && m_layer.m_rectsVertexBuffer->m_vkBuffer != VK_NULL_HANDLE &&
           m_layer.m_rectsIndexBuffer != nullptr && m_layer.m_rectsIndexBuffer->m_vkBuffer != VK_NULL_HANDLE;
}

// Compares each request with what was pushed last and sends just the difference. The m_pushed
// fields must mirror the state of the command buffer: a push made elsewhere without updating them
// would leave later draws with stale constants.
void VulkanLayer2DRecording::pushConstants(uint8_t applyTransform, const Matrix4x4<float>& matrix, bool pushMatrix,
                                           uint32_t useTextureMask)
{
    const VkCommandBuffer commandBuffer = m_layer.m_commandBuffer;
    const uint32_t flag = applyTransform;
    // A caller can ask for the matrix with pushMatrix even though the flag is 0; otherwise the
    // matrix counts only when the flag is set.
    if (pushMatrix || applyTransform != 0) {
        // The matrix and the flag lie side by side: one push for both, when either changed.
        if (!m_matrixPushed || flag != m_pushedFlag || std::memcmp(matrix.v, m_pushedVertexConstants, 64) != 0) {
            // The copy has the layout of the push block, with the matrix in elements 0 to 15 and
            // the flag in element 16, which is byte 64. It can therefore be sent as one piece of
            // 68 bytes.
            std::memcpy(m_pushedVertexConstants, matrix.v, 64);
            std::memcpy(m_pushedVertexConstants + 16, &flag, 4);
            qor_lib_vkCmdPushConstants(commandBuffer, m_device.m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, 68,
                                       m_pushedVertexConstants);
            m_matrixPushed = true;
            m_pushedFlag = flag;
        }
    } else if (flag != m_pushedFlag) {
        // In this branch the flag is 0, so the shader does not read the matrix and 4 bytes at
        // offset 64 are enough. A rectangle without transform that follows a clip takes this path.
        // The cached matrix is left as it was, since the pushed one has not changed either.
        qor_lib_vkCmdPushConstants(commandBuffer, m_device.m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 64, 4, &flag);
        m_pushedFlag = flag;
    }
    // The mask belongs to the fragment stage, so it needs a push of its own with its own stage
    // flag and offset 68.
    if (useTextureMask != m_pushedMask) {
        qor_lib_vkCmdPushConstants(commandBuffer, m_device.m_pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 68, 4,
                                   &useTextureMask);
        m_pushedMask = useTextureMask;
    }
}

// Neighbouring rectangles with the same fill and the same transform buffer share one descriptor
// set. If a rectangle is drawn with a fill and a different stroke, both having device materials,
// its five commands fill five slots but allocate at most two sets: one for the fill and one for
// the first edge, which the other three edges reuse.
VkDescriptorSet VulkanLayer2DRecording::rectSet(IDrawingAttribute* fill, IDeviceUniformBuffer* transform, bool& made)
{
    made = false;
    if (m_rectSet != VK_NULL_HANDLE && fill == m_rectFill && transform == m_rectTransform) {
        if (m_setIndex >= m_layer.m_descriptorSetsCount) return VK_NULL_HANDLE;
        // The shared handle is stored again under the new index, because recordRect looks its set
        // up by position and knows nothing of the sharing.
        m_layer.m_descriptorSets[m_setIndex++] = m_rectSet;
        return m_rectSet;
    }
    m_rectSet = allocateSet();
    // The key is stored even if the allocation failed; the null check on m_rectSet above then
    // prevents a reuse.
    m_rectFill = fill;
    m_rectTransform = transform;
    made = m_rectSet != VK_NULL_HANDLE;
    return m_rectSet;
}

// Draws one quad of a shared buffer pair, binding only what differs from the previous draw.
// Commands that bind something on the same command buffer by another route must keep the m_bound
// fields up to date.
void VulkanLayer2DRecording::drawQuad(VkPipeline pipeline, VkDescriptorSet set, VulkanBuffer* vertices,
                                      VulkanBuffer* indices, uint32_t quad)
{
    // Leaves before anything is bound or remembered, so the m_bound fields still describe the
    // command buffer.
    if (pipeline == VK_NULL_HANDLE || set == VK_NULL_HANDLE) return;
    const VkCommandBuffer commandBuffer = m_layer.m_commandBuffer;
    if (pipeline != m_boundPipeline)
        qor_lib_vkCmdBindPipeline(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    if (set != m_boundSet)
        qor_lib_vkCmdBindDescriptorSets(commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_device.m_pipelineLayout, 0, 1,
                                        &set, 0, nullptr);
    if (vertices->m_vkBuffer != m_boundVertices) {
        const VkDeviceSize offset = 0;
        qor_lib_vkCmdBindVertexBuffers(commandBuffer, 0, 1, &vertices->m_vkBuffer, &offset);
    }
    if (indices->m_vkBuffer != m_boundIndices)
        qor_lib_vkCmdBindIndexBuffer(commandBuffer, indices->m_vkBuffer, 0, VK_INDEX_TYPE_UINT32);
    // The stencil holds 8 bits.
    const uint32_t reference = static_cast<uint32_t>(std::min(std::max(m_clipLevel, 0), 255));
    // m_clipLevel itself is not clamped, only the reference taken from it: a level of 300 is drawn
    // with 255 and a level of -1 with 0, while the next clip still counts on from 300 or -1.
    if (reference != m_boundReference)
        qor_lib_vkCmdSetStencilReference(commandBuffer, VK_STENCIL_FACE_FRONT_AND_BACK, reference);
    m_boundPipeline = pipeline;
    m_boundSet = set;
    m_boundVertices = vertices->m_vkBuffer;
    m_boundIndices = indices->m_vkBuffer;
    m_boundReference = reference;
    // Six indices make the two triangles of a quad, so quad 2 starts at index 12. The vertex
    // offset is 0, which means that the stored indices must already count from the start of the
    // shared vertex buffer.
    qor_lib_vkCmdDrawIndexed(commandBuffer, 6, 1, 6 * quad, 0, 0);
}

// ---- opening a layer

IDeviceCommandBuffer2D* VulkanGraphicsDevice::beginCommandBuffer2D(IDeviceCommandBuffer2D* update,
                                                                  const Draw2DEnvironment& environment)
{
    if (!checkInitialized(BEGIN_SIGNATURE)) return nullptr;
    // A layer passed as update is returned as it is, with its command list intact and without a
    // look at environment. Further commands are appended behind the old ones, and
    // endCommandBuffer2D then records the complete list again.
    if (update != nullptr) {
        if (update->getClassGUID() == QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) return update;
        qor_printWarning(BEGIN_SIGNATURE,
                         "The argument update:" QOR_ADDRESS_FORMAT " is not a Vulkan command buffer 2D",
                         qor_logAddress(update));
        return nullptr;
    }
    VulkanCommandBuffer2D* layer = new VulkanCommandBuffer2D();
    layer->setWorldViewMatrix(environment.worldViewMatrix);
    // (0, 0) at the top left of the viewport.
    Matrix4x4<float> projection;
    // The viewport size is read at this moment. With 800 by 600, x runs from 0 to 800 and y from 0
    // to 600, so one unit is one pixel as long as the world view matrix does not scale.
    projection.setOrtho(0.0f, float(m_viewport.width), 0.0f, float(m_viewport.height), -1.0f, 1.0f);
    layer->openLayer(*this, projection, Matrix4x4<float>(environment.worldViewMatrix), environment.time);
    layer->setDevice(this);
    return layer;
}

// ---- recording

template <class Check>
VulkanCommandBuffer2D* VulkanGraphicsDevice::recordingLayer(IDeviceCommandBuffer2D* commandBuffer,
                                                           const char* signature, Check&& check)
{
    // Shared gate of the recording calls: it gives the layer back or, after a failed test, null,
    // so callers need just one null check.
    if (!checkInitialized(signature)) return nullptr;
    // Recording is refused while a frame is being rendered, whereas execCommandBuffer2D demands a
    // started frame. The two phases therefore exclude each other.
    if (m_renderingStarted) {
        warn(signature, "This operation cannot be performed during the rendering");
        return nullptr;
    }
    if (commandBuffer == nullptr) {
        warn(signature, "The argument commandBuffer is NULL");
        return nullptr;
    }
    // The command's own test runs after the null check but before the class check, so a bad path
    // buffer is reported ahead of a command buffer of the wrong class.
    if (!check()) return nullptr;
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        qor_printWarning(signature,
                         "The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Vulkan command buffer 2D",
                         qor_logAddress(commandBuffer));
        return nullptr;
    }
    return dynamic_cast<VulkanCommandBuffer2D*>(commandBuffer);
}

namespace {

// Appends command to the layer's list, counting its descriptor set when it takes one.
void append(VulkanCommandBuffer2D* layer, DeviceDraw2DCommand* command, bool countsSet)
{
    // The count has to agree with the slots that the command's prepare step uses. One too few
    // makes allocateSet or rectSet return null, and the whole layer is then abandoned.
    if (countsSet) ++layer->m_descriptorSetsCount;
    layer->getMutableDrawCommands().pushBack(command);
}

template <class Clip>
void appendClip(VulkanCommandBuffer2D* layer, const Rect<float>& rect, const Matrix3x3<float>& transform)
{
    Clip* clip = new Clip();
    clip->m_rect = rect;
    // Clips are always drawn with their matrix; the flag stays down.
    clip->m_transformMatrix = transform;
    append(layer, clip, true);
}

// Common end of plain fills, stroke edges and framed pieces, each of which becomes a separate
// rectangle command with its own slot.
void appendRect(VulkanCommandBuffer2D* layer, const Rect<float>& rect, const Matrix3x3<float>* transform,
                IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* paint)
{
    VulkanDraw2DRectCommand* command = new VulkanDraw2DRectCommand();
    command->m_rect = rect;
    if (transform != nullptr) command->setTransformMatrix(*transform);
    if (transformUniformBuffer != nullptr) command->setTransformUniformBuffer(transformUniformBuffer);
    // A stroke paint is stored as fill too, because outlines reach this point as thin rectangles
    // that are simply filled.
    command->setFillDrawingAttribute(paint);
    append(layer, command, true);
}

// Stands in as the test for commands that have no arguments to check beyond those recordingLayer
// looks at itself.
bool noCheck() { return true; }

} // namespace

// Nothing is drawn yet: the clip joins the list and takes effect on the commands after it once the
// layer is recorded. Each call needs a later cmdDraw2DRestoreClipRect, or the level stays raised
// for the rest of the layer.
void VulkanGraphicsDevice::cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                                const Matrix3x3<float>& transform)
{
    VulkanCommandBuffer2D* layer = recordingLayer(commandBuffer, SET_CLIP_SIGNATURE, noCheck);
    if (layer != nullptr) appendClip<VulkanDraw2DSetClipRectCommand>(layer, rect, transform);
}

// Should get the rect and transform of the set call it undoes. The restore lowers the stencil by
// drawing this quad again, so pixels outside it would keep the raised value while the level has
// already gone down.
void VulkanGraphicsDevice::cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                                    const Matrix3x3<float>& transform)
{
    VulkanCommandBuffer2D* layer = recordingLayer(commandBuffer, RESTORE_CLIP_SIGNATURE, noCheck);
    if (layer != nullptr) appendClip<VulkanDraw2DRestoreClipRectCommand>(layer, rect, transform);
}

void VulkanGraphicsDevice::cmdDraw2DRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                         const Matrix3x3<float>* transform, IDeviceUniformBuffer* transformUniformBuffer,
                                         IDrawingAttribute* fill, IDrawingAttribute* stroke)
{
    VulkanCommandBuffer2D* layer = recordingLayer(commandBuffer, RECT_SIGNATURE, noCheck);
    if (layer == nullptr) return;
    // The fill goes in first because the list is drawn in order, which puts the outline on top. A
    // call with both paints appends five commands, one with neither appends none.
    if (fill != nullptr) appendRect(layer, rect, transform, transformUniformBuffer, fill);
    if (stroke == nullptr) return;
    // The stroke is a one-unit outline inside the rect, drawn as four filled rects.
    Rect<float> edges[4];
    getVulkanStrokeEdges(rect, edges);
    for (const Rect<float>& edge : edges) appendRect(layer, edge, transform, transformUniformBuffer, stroke);
}

void VulkanGraphicsDevice::cmdDraw2DFramedRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                               bool_t stretchToCanvas, const Rect<float>& cropRect,
                                               const Rect<float>& overRect, const Rect<float>& outerRect,
                                               const Rect<float>& innerRect, const Rect<float>& filledRect,
                                               const Matrix3x3<float>& transform, IDrawingAttribute* fill,
                                               IDrawingAttribute* stroke)
{
    VulkanCommandBuffer2D* layer = recordingLayer(commandBuffer, FRAMED_RECT_SIGNATURE, noCheck);
    if (layer == nullptr) return;
    // The helper is told which paints exist and returns plain rectangles, each with a matrix of
    // its own and a mark for stroke or fill. The framed rectangle thus needs no command kind of
    // its own.
    const std::vector<VulkanFramedRectPiece> pieces =
        computeVulkanFramedRect(rect, stretchToCanvas != 0, cropRect, overRect, outerRect, innerRect, filledRect,
                                transform, fill != nullptr, stroke != nullptr);
    // The transform is already part of each piece's matrix, so no uniform buffer is handed on.
    for (const VulkanFramedRectPiece& piece : pieces)
        appendRect(layer, piece.m_rect, &piece.m_matrix, nullptr, piece.m_stroke ? stroke : fill);
}

void VulkanGraphicsDevice::cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* commandBuffer, IDevicePathBuffer* pathBuffer,
                                               const Matrix3x3<float>* transform,
                                               IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                                               IDrawingAttribute* stroke)
{
    const char* const signature = PATH_BUFFER_SIGNATURE;
    // The lambda holds the tests that only paths need; recordingLayer calls it between its own
    // checks, and false stops the recording.
    VulkanCommandBuffer2D* layer = recordingLayer(commandBuffer, signature, [&]() {
        if (pathBuffer == nullptr) {
            warn(signature, "Path buffer is NULL");
            return false;
        }
        // A path buffer made by another device is turned away. The cast gives both sides the same
        // base type for the comparison.
        if (static_cast<const IObject*>(pathBuffer->getDevice(0)) != getTLIObject()) {
            warn(signature, "Device path buffer has been created by a different graphics device");
            return false;
        }
        if (!pathBuffer->findClassGUID(QOR_VULKAN_PATH_BUFFER_CLASS_GUID))
            qor_assertFailed(signature, "p_pathBuffer->findClassGUID(QOR_VULKAN_PATH_BUFFER_CLASS_GUID)");
        return true;
    });
    if (layer == nullptr) return;
    VulkanDraw2DPathBufferCommand* command = new VulkanDraw2DPathBufferCommand();
    command->setPathBuffer(pathBuffer);
    if (transform != nullptr) command->setTransform(*transform);
    if (transformUniformBuffer != nullptr) command->setTransformUniformBuffer(transformUniformBuffer);
    command->setFillDrawingAttribute(fill);
    command->setStrokeDrawingAttribute(stroke);
    // No set is counted, as preparePathBuffer takes none.
    append(layer, command, false);
}

// ---- submission

void VulkanGraphicsDevice::endCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer)
{
    // Works in two passes over the same list. The first allocates descriptor sets and collects
    // vertices, then the quad buffers are created, and the second records the draws. They cannot
    // be merged, because a draw binds buffers whose size is known only after the last command was
    // prepared.
    const char* const signature = END_SIGNATURE;
    if (!checkInitialized(signature)) return;
    if (commandBuffer == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", signature, "%s",
                     "The argument commandBuffer is NULL. Nothing to do");
        return;
    }
    const List<DeviceDraw2DCommand*>& commands = commandBuffer->getDrawCommands();
    // Emptiness is tested before the class, so an empty buffer of a foreign class gets the debug
    // note and not the warning.
    if (commands.getSize() == 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", signature, "%s",
                     "The argument commandBuffer is empty. Nothing to do");
        return;
    }
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        qor_printWarning(signature,
                         "The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Vulkan command buffer 2D",
                         qor_logAddress(commandBuffer));
        return;
    }
    VulkanCommandBuffer2D* layer = dynamic_cast<VulkanCommandBuffer2D*>(commandBuffer);
    // The layer runs inside the render pass: without one nothing can be recorded.
    if (layer == nullptr || m_renderPass == VK_NULL_HANDLE) return;
    // Every shader reads the environment block: a set without it cannot be bound.
    if (layer->m_deviceEnvironmentUniformBuffer == nullptr) {
        qor_printWarning(signature,
                         "The argument commandBuffer:" QOR_ADDRESS_FORMAT
                         " has no environment uniform buffer. Nothing is recorded",
                         qor_logAddress(commandBuffer));
        return;
    }
    // Ended again (begun with itself and recorded further): the whole list is recorded anew. No
    // frame runs between the end of one and the next, so the old objects can go at once.
    layer->releaseRecording(*this);

    if (!layer->createLayerRecording(*this)) return;
    // Used for failures after the recording objects exist, so that a half-prepared layer is not
    // left to be executed.
    const auto abandon = [&]() { layer->abandonLayerRecording(*this); };

    VulkanLayer2DRecording recording(*this, *layer);
    // Commands of an unknown kind are reported and skipped without using a slot or a quad, and the
    // others are still drawn. A known command that fails to prepare ends the whole layer instead.
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        const VulkanDraw2DKindHandler* kind = kindOf(*it);
        if (kind == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "Vulkan draw 2D command:" QOR_ADDRESS_FORMAT " has class name:%s that is not supported",
                         qor_logAddress(*it), *it != nullptr ? (*it)->getClassName().m_data : "");
            continue;
        }
        if (!kind->m_prepare(recording, *it)) return abandon();
    }
    // Without any quads no buffer is created here, which also avoids a resize to zero bytes.
    if (!recording.m_vertices.empty()) {
        layer->m_rectsVertexBuffer = createVulkanQuadBuffer(*this, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, recording.m_vertices.data(),
                                                recording.m_vertices.size() * sizeof(float));
        layer->m_rectsIndexBuffer = createVulkanQuadBuffer(*this, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, recording.m_indices.data(),
                                               recording.m_indices.size() * sizeof(uint32_t));
    }

    if (!layer->beginLayerRecording(*this)) return;
    // The first pass has moved the set index to the end, so it is put back for the second to read
    // the slots from the start. The quad index needs no reset on behalf of clips and rectangles,
    // whose prepare steps do not touch it.
    recording.m_setIndex = 0;
    // Must visit the same commands in the same order as the first pass, because sets and quads are
    // matched by position alone. An unsupported command is reported again here, this time by ID.
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        const VulkanDraw2DKindHandler* kind = kindOf(*it);
        if (kind != nullptr)
            kind->m_record(recording, *it);
        else
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "Vulkan draw 2D command:" QOR_ADDRESS_FORMAT " has ID:0x%X that is not supported",
                         qor_logAddress(*it), *it != nullptr ? (*it)->getID() : 0u);
    }
    qor_lib_vkEndCommandBuffer(layer->m_commandBuffer);
}

// Viewport and scissor are written into the given command buffer itself. Vulkan does not pass such
// dynamic state from a primary to a secondary command buffer, so each one needs its own.
void VulkanGraphicsDevice::recordViewportAndScissor(VkCommandBuffer commandBuffer) const
{
    const VkViewport viewport = {0.0f, 0.0f, float(m_viewport.width), float(m_viewport.height), 0.0f, 1.0f};
    qor_lib_vkCmdSetViewport(commandBuffer, 0, 1, &viewport);
    // Negative sizes are raised to 0 before the conversion to unsigned, where a width of -5 would
    // otherwise become 4294967291.
    const VkRect2D scissor = {{m_scissor.x, m_scissor.y},
                              {uint32_t(std::max(m_scissor.width, 0)), uint32_t(std::max(m_scissor.height, 0))}};
    qor_lib_vkCmdSetScissor(commandBuffer, 0, 1, &scissor);
}

void VulkanGraphicsDevice::execCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer)
{
    const char* const signature = EXEC_SIGNATURE;
    // The layer is executed into m_frameCommandBuffer, which is of use only between the start and
    // the end of a frame's rendering.
    if (!m_renderingStarted) {
        warn(signature, "Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (commandBuffer == nullptr) {
        warn(signature, "The argument commandBuffer is NULL");
        return;
    }
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        qor_printWarning(signature,
                         "The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Vulkan command buffer 2D",
                         qor_logAddress(commandBuffer));
        return;
    }
    VulkanCommandBuffer2D* layer = dynamic_cast<VulkanCommandBuffer2D*>(commandBuffer);
    // A layer without a recorded command buffer is passed over without a message. Layers appear in
    // the order of these calls, later ones over earlier ones where both draw.
    if (layer != nullptr && layer->m_commandBuffer != VK_NULL_HANDLE)
        qor_lib_vkCmdExecuteCommands(m_frameCommandBuffer, 1, &layer->m_commandBuffer);
}

// ---- the clip pipelines

VkPipeline VulkanGraphicsDevice::createScissorLevelPipeline(uint8_t decrement)
{
    // The shader modules are needed only while the pipeline is being created, so they are
    // destroyed on each way out, including the one where the fragment shader fails after the
    // vertex shader has compiled.
    const VkShaderModule vertex = compileShaderToSPIRV(SHADER_STAGE_VERTEX, String(VULKAN_CLIP_VERTEX_SHADER));
    if (vertex == VK_NULL_HANDLE) return VK_NULL_HANDLE;
    const VkShaderModule fragment = compileShaderToSPIRV(SHADER_STAGE_FRAGMENT, String(VULKAN_CLIP_FRAGMENT_SHADER));
    if (fragment == VK_NULL_HANDLE) {
        qor_lib_vkDestroyShaderModule(m_device, vertex, nullptr);
        return VK_NULL_HANDLE;
    }
    VulkanPipelineDescription description;
    // The clamping operations stop at 255 and 0; the wrapping ones would turn 255 into 0 and mix
    // the deepest clip level with the outermost.
    description.m_stencilPassOp = decrement ? VK_STENCIL_OP_DECREMENT_AND_CLAMP : VK_STENCIL_OP_INCREMENT_AND_CLAMP;
    // A null result is passed on to the caller; recordClip then draws no clip and leaves the level
    // unchanged.
    const VkPipeline pipeline = createPipeline(vertex, fragment, description);
    qor_lib_vkDestroyShaderModule(m_device, vertex, nullptr);
    qor_lib_vkDestroyShaderModule(m_device, fragment, nullptr);
    return pipeline;
}

void VulkanGraphicsDevice::createScissorLevelPipelines()
{
    // Each pipeline is created only while its handle is null, so a repeated call keeps the
    // existing ones and tries again for one that failed.
    if (m_scissorIncrementPipeline == VK_NULL_HANDLE) m_scissorIncrementPipeline = createScissorLevelPipeline(0);
    if (m_scissorDecrementPipeline == VK_NULL_HANDLE) m_scissorDecrementPipeline = createScissorLevelPipeline(1);
}

} // namespace qor
