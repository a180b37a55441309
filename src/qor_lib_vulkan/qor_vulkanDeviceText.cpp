// The Vulkan device's side of text: recording text commands (their descriptor sets, one textured
// quad per glyph, the cursor and selection rects), measuring pieces of text and finding the
// character under a point over the glyphs of its font faces. Text is drawn from glyph bitmaps only
// on this device; the path-rendering slot is the wrapper's, which does nothing.
#include "qor_log.h"
#include "qor_vulkanBuffer.h"
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDrawCommands.h"
#include "qor_vulkanDraw2DTextCommand.h"
#include "qor_vulkanFontFace.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanLayerObjects.h"
#include "qor_vulkanMaterial.h"
#include "qor_vulkanTextLayout.h"

#include <limits>
#include <vector>

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// These strings stand for the function name in warnings and assertions. The shared tests below
// receive one as a parameter and so report under the entry point that was called.
const char* const TEXT_SIGNATURE =
    "virtual qor::DeviceDraw2DTextCommand* qor::VulkanGraphicsDevice::cmdDraw2DText(qor::IDeviceCommandBuffer2D*, "
    "const char*, size_t, qor::TextIndentationEnum, const qor::FontDescription*, const qor::TextPage*, const "
    "qor::Rect<float>*, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, qor::IDrawingAttribute*, "
    "qor::IDrawingAttribute*, qor::IDrawingAttribute*, qor::IDrawingAttribute*)";
const char* const PREPARE_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, qor::IDeviceFontFace*, const qor::HashMap<unsigned int, unsigned int>&)";
const char* const BITMAP_RENDERING_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, const qor::Vector2<float>&, const qor::Rect<float>&, const char*, size_t, const "
    "char*, const char*, bool_t, bool_t, bool_t*, float*, bool_t, const char*, const char*, float*, float*, bool_t*, "
    "float, float)";
const char* const INSERT_CURSOR_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextInsertCursor(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, const qor::Vector2<float>&, const qor::Rect<float>&, bool_t, float, float)";
const char* const INSERT_SELECTION_SIGNATURE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, const qor::Rect<float>&)";
const char* const EXTENTS_BITMAP_SIGNATURE =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&)";
const char* const EXTENTS_PATH_SIGNATURE =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsPathRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&)";
const char* const POINT_IN_TEXT_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::pointInTextToRender(qor::IDeviceFontFace*, const qor::Vector2<float>&, "
    "const char*, size_t, const char*, const qor::Vector2<float>&, float, uint32_t&)";

// The default wording of the first test; cmdDraw2DTextPrepareResources passes a longer text of its
// own.
const char* const NOT_INITIALIZED = "This graphics device has not been initialized yet";

void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

// The tests every text recording starts with: the device initialised, no frame being rendered, a
// Vulkan 2D command buffer; null after the WARNING.
VulkanCommandBuffer2D* textLayer(const VulkanGraphicsDevice& device, IDeviceCommandBuffer2D* commandBuffer,
                                 const char* signature, const char* notInitialized = NOT_INITIALIZED)
{
    // The tests run from the device's state to the argument, with null ruled out before
    // getClassGUID() is called. The first one to fail decides the single message.
    if (!device.m_initialized) {
        warn(signature, notInitialized);
        return nullptr;
    }
    if (device.m_renderingStarted) {
        warn(signature, "This operation cannot be performed during the rendering");
        return nullptr;
    }
    if (commandBuffer == nullptr) {
        warn(signature, "The argument commandBuffer is NULL");
        return nullptr;
    }
    // Comparing the class id gives a foreign buffer a message of its own; the dynamic_cast below
    // would by itself yield null in silence.
    if (commandBuffer->getClassGUID() != QOR_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Vulkan command buffer 2D",
                     qor_logAddress(commandBuffer));
        return nullptr;
    }
    return dynamic_cast<VulkanCommandBuffer2D*>(commandBuffer);
}

// The layer tests, then a Vulkan text command.
VulkanDraw2DTextCommand* textCommand(const VulkanGraphicsDevice& device, IDeviceCommandBuffer2D* commandBuffer,
                                     DeviceDraw2DTextCommand* command, const char* signature,
                                     const char* notInitialized = NOT_INITIALIZED)
{
    // Just the verdict of textLayer is used and its pointer dropped. A caller that needs the layer
    // casts commandBuffer again, as cmdDraw2DTextPrepareResources does.
    if (textLayer(device, commandBuffer, signature, notInitialized) == nullptr) return nullptr;
    if (command == nullptr) {
        warn(signature, "The argument command is NULL");
        return nullptr;
    }
    if (command->getClassGUID() != QOR_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "The argument command:" QOR_ADDRESS_FORMAT " is not a Vulkan draw 2d text command",
                     qor_logAddress(command));
        return nullptr;
    }
    return dynamic_cast<VulkanDraw2DTextCommand*>(command);
}

// The paint's device material, when the paint has one.
bool hasDeviceMaterial(IDrawingAttribute* attribute)
{
    // Decides whether a cursor or selection gets a descriptor set: a paint without a device
    // material counts as no paint.
    return attribute != nullptr && attribute->getDeviceMaterial(0) != nullptr;
}

// Stores the cursor bar of a command prepared with a cursor set.
void storeTextCursor(VulkanDraw2DTextCommand& command, const Rect<float>& rect, const char* signature)
{
    if (command.m_descriptorSetsCursorRect.m_first == NULL)
        qor_assertFailed(signature, "vulkanDraw2DTextCommand->m_descriptorSetsCursorRect.m_first != NULL");
    // Replaces the VULKAN_TEXT_NO_CURSOR of the preparation. recordVulkanTextCommand adds this
    // number to m_cursorRectIndex to find the cursor's quad, and 0 means the quad at that index
    // itself.
    command.m_descriptorSetsCursorRect.m_second = 0;
    command.setCursorRect(rect);
}

} // namespace

// ---- recording

DeviceDraw2DTextCommand* VulkanGraphicsDevice::cmdDraw2DText(
    IDeviceCommandBuffer2D* commandBuffer, const char* text, size_t length, TextIndentationEnum indentation,
    const FontDescription* font, const TextPage* page, const Rect<float>* rect, const Matrix3x3<float>* transform,
    IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill, IDrawingAttribute* stroke,
    IDrawingAttribute* cursor, IDrawingAttribute* selection)
{
    // Nothing is allocated before the layer has passed its tests, so a null result means that no
    // command joined the layer's list.
    VulkanCommandBuffer2D* layer = textLayer(*this, commandBuffer, TEXT_SIGNATURE);
    if (layer == nullptr) return nullptr;
    VulkanDraw2DTextCommand* command = new VulkanDraw2DTextCommand();
    command->setTextData(text);
    command->setLength(length);
    command->setIndentation(indentation);
    command->setFont(font);
    command->setPage(page);
    command->setRect(rect);
    // The matrix is copied into the command and flagged. Without one the flag keeps its value from
    // construction; recordVulkanTextCommand hands flag and matrix on together.
    if (transform != nullptr) {
        command->m_hasTransformMatrix = 1;
        command->m_transformMatrix = *transform;
    }
    if (transformUniformBuffer != nullptr) command->setTransformUniformBuffer(transformUniformBuffer);
    command->setFillDrawingAttribute(fill);
    command->setStrokeDrawingAttribute(stroke);
    command->setCursorDrawingAttribute(cursor);
    command->setSelectionDrawingAttribute(selection);
    // One reference for the layer's list, one for the caller; the text has its own descriptor pool.
    command->addRef();
    layer->getMutableDrawCommands().pushBack(command);
    command->setDevice(this);
    return command;
}

void VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* commandBuffer,
                                                         DeviceDraw2DTextCommand* command, IDeviceFontFace* fontFace,
                                                         const HashMap<unsigned int, unsigned int>& usedGlyphs)
{
    // Makes one descriptor set per glyph code used, and one each for an enabled cursor and
    // selection. Sets go by distinct glyph, not by character: "hello", with one glyph per letter,
    // needs 4 sets although 5 quads are drawn. This must run before cmdDraw2DTextBitmapRendering,
    // which looks the sets up by code.
    VulkanDraw2DTextCommand* text = textCommand(*this, commandBuffer, command, PREPARE_SIGNATURE,
                                                "This graphics device has not been initialized yet. Unable to "
                                                "prepare resources");
    if (text == nullptr) return;
    VulkanFontFace* face = measuringFontFace(fontFace, PREPARE_SIGNATURE, "prepare resources");
    if (face == nullptr) return;
    VulkanCommandBuffer2D* layer = dynamic_cast<VulkanCommandBuffer2D*>(commandBuffer);
    text->clearPreparedResources();

    const TextPage* page = text->getPage();
    // The page must enable the cursor and its paint must have a material; the selection follows
    // the same rule. Both flags enter the count and later choose the branches, so the size of the
    // pool and the sets taken from it agree.
    const bool cursorSet = page != nullptr && page->m_enableCursor && hasDeviceMaterial(text->m_cursorDrawingAttribute);
    const bool selectionSet =
        page != nullptr && page->m_enableSelection && hasDeviceMaterial(text->m_selectionDrawingAttribute);
    // With 12 glyphs, a cursor and a selection this is 14: slots 0 to 11 belong to the glyphs, 12
    // to the cursor and 13 to the selection.
    const uint32_t count = uint32_t(usedGlyphs.getSize()) + (cursorSet ? 1 : 0) + (selectionSet ? 1 : 0);
    // A Vulkan pool must hold at least one set, so a text that needs none skips the pool. It still
    // receives its face and counts as prepared.
    if (count == 0) {
        text->setFontFace(face);
        return;
    }
    text->m_descriptorPool = createVulkanDescriptorPool(*this, count);
    if (text->m_descriptorPool == VK_NULL_HANDLE) return;
    // The trailing parentheses make the handles null, so a slot that gets no set can be told from
    // a used one.
    text->m_descriptorSets = new VkDescriptorSet[count]();
    text->m_descriptorSetsCount = count;
    IDeviceUniformBuffer* environment = layer->m_deviceEnvironmentUniformBuffer;
    IDeviceUniformBuffer* transform = text->getTransformUniformBuffer(0);
    uint32_t slot = 0;
    // A set of the layout for the paint (and the glyph's texture at the mask binding); null when
    // the pool has none left.
    const auto makeSet = [&](IDrawingAttribute* paint, const VulkanImageTexture2D* glyphTexture) -> VkDescriptorSet {
        const VkDescriptorSet set = allocateVulkanDescriptorSet(*this, text->m_descriptorPool);
        if (set == VK_NULL_HANDLE) return VK_NULL_HANDLE;
        VulkanDescriptorSetWriter writer(*this, set);
        writer.environmentAndTransform(environment, transform);
        if (paint != nullptr) writer.material(paint);
        // Cursor and selection pass no glyph texture, so for them nothing is written to binding 4
        // here.
        if (glyphTexture != nullptr) writer.image(4, m_sampler, glyphTexture);
        writer.apply();
        // slot is captured by reference and not advanced here; the glyph loop and the cursor
        // branch do that after the call.
        text->m_descriptorSets[slot] = set;
        return set;
    };
    for (auto it = usedGlyphs.beginConst(); it != usedGlyphs.endConst(); ++it, ++slot) {
        const unsigned int code = it->m_second;
        VulkanGlyph* vulkanGlyph = face->getGlyph(code);
        if (vulkanGlyph == NULL) qor_assertFailed(PREPARE_SIGNATURE, "vulkanGlyph != NULL");
        // The continue still runs the loop's ++slot, so the slot stays null. The code gets no
        // entry in m_descriptorSetsGlyphs, and cmdDraw2DTextBitmapRendering later passes over its
        // quads.
        if (vulkanGlyph->m_texture == nullptr) continue;
        // A failure stops here without a message: the codes left get no quads.
        const VkDescriptorSet set = makeSet(text->m_fillDrawingAttribute, vulkanGlyph->m_texture);
        if (set == VK_NULL_HANDLE) return;
        // The entry pairs the set with an empty list, which cmdDraw2DTextBitmapRendering fills
        // with indexes into m_glyphRects.
        text->m_descriptorSetsGlyphs.pushBack(code, VulkanTextQuadSet(set, new Array<unsigned int>()), nullptr);
    }
    if (cursorSet) {
        const VkDescriptorSet set = makeSet(text->m_cursorDrawingAttribute, nullptr);
        if (set == VK_NULL_HANDLE) return;
        // No cursor has been placed at this point; storeTextCursor puts 0 in the second member
        // when one is.
        text->m_descriptorSetsCursorRect = Pair<VkDescriptorSet_T*, uint32_t>(set, VULKAN_TEXT_NO_CURSOR);
        ++slot;
    }
    if (selectionSet) {
        const VkDescriptorSet set = makeSet(text->m_selectionDrawingAttribute, nullptr);
        if (set == VK_NULL_HANDLE) return;
        text->m_descriptorSetsSelectionRects = VulkanTextQuadSet(set, new Array<unsigned int>());
    }
    // Set last, so a preparation that returned early does not give the command this face.
    // cmdDraw2DTextBitmapRendering records nothing for a command without one.
    text->setFontFace(face);
}

// walkTextLine hands the quads to the lambda and fills marks, which are then copied back to the
// caller. The selection bounds start from the caller's values, or from plus and minus infinity
// without them, so bounds from an earlier run can be carried on. Results are written just when
// something was found: an earlier cursorX outlasts a run that does not contain the cursor.
void VulkanGraphicsDevice::cmdDraw2DTextBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_RUN_PARAMETERS
{
    VulkanDraw2DTextCommand* record = textCommand(*this, commandBuffer, command, BITMAP_RENDERING_SIGNATURE);
    if (record == nullptr) return;
    // A command that was never (completely) prepared has no face: it records nothing.
    const VulkanFontFace* face = dynamic_cast<const VulkanFontFace*>(record->m_fontFace);
    if (face == nullptr || length == 0) return;
    TextLineMarks marks;
    marks.m_trackCursor = trackCursor && record->m_cursorDrawingAttribute != nullptr;
    marks.m_drawCursor = drawCursor;
    marks.m_cursor = cursor;
    marks.m_trackSelection = trackSelection && record->m_selectionDrawingAttribute != nullptr;
    marks.m_selectionBegin = selectionStart;
    marks.m_selectionEnd = selectionEnd;
    marks.m_cursorTop = cursorTop;
    marks.m_cursorHeight = cursorHeight;
    marks.m_selectionMinX = selectionMinX != nullptr ? *selectionMinX : std::numeric_limits<float>::infinity();
    marks.m_selectionMaxX = selectionMaxX != nullptr ? *selectionMaxX : -std::numeric_limits<float>::infinity();
    walkTextLine(*face, rect, position, text, length, passwordCharacter, marks,
                 [record](unsigned int code, const Rect<float>& quad) {
                     // A code without a set (no texture, or the preparation stopped early) draws nothing.
                     if (record->m_descriptorSetsGlyphs.isEmpty()) return;
                     auto it = record->m_descriptorSetsGlyphs.find(code);
                     if (it == record->m_descriptorSetsGlyphs.end()) return;
                     if (it->m_second.m_second == NULL)
                         qor_assertFailed(BITMAP_RENDERING_SIGNATURE, "it->m_second.m_second != NULL");
                     // The size is read before the push, so it is the index the new rect is about
                     // to get. For "hello", walked in reading order, the quads are 0 to 4 and the
                     // entry for l collects 2 and 3. The two pushes must stay in this order.
                     it->m_second.m_second->pushBack(unsigned(record->m_glyphRects.getSize()));
                     record->m_glyphRects.pushBack(new Rect<float>(quad));
                 });
    if (marks.m_cursorRectSet) storeTextCursor(*record, marks.m_cursorRect, BITMAP_RENDERING_SIGNATURE);
    if (marks.m_cursorFound) {
        // The output pointers are optional, so each is tested by itself before it is written.
        if (cursorX != nullptr) *cursorX = marks.m_cursorX;
        if (cursorFound != nullptr) *cursorFound = 1;
    }
    if (marks.m_selectionFound) {
        if (selectionMinX != nullptr) *selectionMinX = marks.m_selectionMinX;
        if (selectionMaxX != nullptr) *selectionMaxX = marks.m_selectionMaxX;
        if (selectionFound != nullptr) *selectionFound = 1;
    }
}

// Returns without a message, unlike calculateTextExtentsPathRendering, which logs that path
// rendering is not supported.
void VulkanGraphicsDevice::cmdDraw2DTextPathRendering(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*,
                                                      const Vector2<float>&, const char*, size_t, const char*,
                                                      const char*, bool_t, bool_t, bool_t*, float*, bool_t, const char*,
                                                      const char*, float*, float*, bool_t*, float, float)
{
}

void VulkanGraphicsDevice::cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* commandBuffer,
                                                     DeviceDraw2DTextCommand* command, const Vector2<float>& position,
                                                     const Rect<float>& rect, bool_t drawCursor, float cursorTop,
                                                     float cursorHeight)
{
    // Places the cursor from a position, without walking glyphs. The command is tested even when
    // drawCursor is 0, so a wrong argument is logged in both cases; with 0 a cursor stored earlier
    // stays. The command must have been prepared with a cursor set, as storeTextCursor asserts.
    VulkanDraw2DTextCommand* record = textCommand(*this, commandBuffer, command, INSERT_CURSOR_SIGNATURE);
    if (record == nullptr || !drawCursor) return;
    // The bar is placed one unit to the left of the position: an x of 100 is passed on as 99.
    storeTextCursor(*record, textCursorRect(position.x - 1, rect, cursorTop, cursorHeight), INSERT_CURSOR_SIGNATURE);
}

void VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* commandBuffer,
                                                            DeviceDraw2DTextCommand* command, const Rect<float>& rect)
{
    // Rects are appended, so a selection can be built up over several calls. The list takes
    // indexes counted among the selection rects alone, because their place in the buffers is not
    // known until prepareVulkanTextCommand has laid out the glyphs and the cursor before them.
    VulkanDraw2DTextCommand* record = textCommand(*this, commandBuffer, command, INSERT_SELECTION_SIGNATURE);
    if (record == nullptr) return;
    VulkanTextQuadSet& selection = record->m_descriptorSetsSelectionRects;
    if (selection.m_first == NULL)
        qor_assertFailed(INSERT_SELECTION_SIGNATURE,
                         "vulkanDraw2DTextCommand->m_descriptorSetsSelectionRects.m_first != NULL");
    if (selection.m_second == NULL)
        qor_assertFailed(INSERT_SELECTION_SIGNATURE,
                         "vulkanDraw2DTextCommand->m_descriptorSetsSelectionRects.m_second != NULL");
    // One pixel taller than asked.
    selection.m_second->pushBack(unsigned(record->m_selectionRects.getSize()));
    record->m_selectionRects.pushBack(new Rect<float>(rect.x, rect.y, rect.width, rect.height + 1));
}

// ---- submission

namespace {

const char* const SUBMISSION_SIGNATURE =
    "void qor::recordVulkanTextCommand(qor::VulkanLayer2DRecording&, qor::DeviceDraw2DCommand*)";

// Gives null for a missing paint as well as for a device material of another class, so callers
// need a single test.
VulkanMaterial* paintMaterial(IDrawingAttribute* paint)
{
    return paint != nullptr ? dynamic_cast<VulkanMaterial*>(paint->getDeviceMaterial(0)) : nullptr;
}

// A VulkanBuffer object may exist without a Vulkan handle, so both are tested before it is bound.
bool hasVkBuffer(const VulkanBuffer* buffer) { return buffer != nullptr && buffer->m_vkBuffer != VK_NULL_HANDLE; }

} // namespace

// Lays the stored rects out as quads in one vertex and one index buffer, in the order glyphs,
// cursor, selection. It must run before recordVulkanTextCommand, which reads these buffers and the
// two start indexes set here. The result is true on each path, including those that make no
// buffers. The command has to be a text command, since the static_cast tests nothing.
bool prepareVulkanTextCommand(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    VulkanDraw2DTextCommand* text = static_cast<VulkanDraw2DTextCommand*>(command);
    if (paintMaterial(text->m_fillDrawingAttribute) == nullptr) return true;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    for (unsigned long index = 0; index < text->m_glyphRects.getSize(); ++index)
        appendVulkanQuad(vertices, indices, *text->m_glyphRects[index]);
    // With 5 glyph quads the cursor is quad 5. Glyphs come first, so the indexes kept in their
    // lists are positions in the buffers without any offset.
    text->m_cursorRectIndex = uint32_t(text->m_glyphRects.getSize());
    if (text->m_cursorRect != nullptr) appendVulkanQuad(vertices, indices, *text->m_cursorRect);
    // A quad has six indexes, so the division gives the number of quads so far. Five glyphs and a
    // cursor make 36 indexes and the selection starts at quad 6; without the cursor it would start
    // at 5.
    text->m_selectionRectsIndex = uint32_t(indices.size() / 6);
    for (unsigned long index = 0; index < text->m_selectionRects.getSize(); ++index)
        appendVulkanQuad(vertices, indices, *text->m_selectionRects[index]);
    // With no quads the buffers would have a size of 0, which Vulkan does not accept.
    if (indices.empty()) return true;
    text->setQuadBuffers(
        createVulkanQuadBuffer(recording.m_device, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(),
                               vertices.size() * sizeof(float)),
        createVulkanQuadBuffer(recording.m_device, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(),
                               indices.size() * sizeof(uint32_t)));
    return true;
}

// Draws the selection, then the glyphs, then the cursor, so letters lie over the selection and the
// cursor over both. Without a fill material nothing is drawn, the cursor and selection included,
// just as prepareVulkanTextCommand makes no buffers in that case.
void recordVulkanTextCommand(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command)
{
    VulkanDraw2DTextCommand* text = static_cast<VulkanDraw2DTextCommand*>(command);
    VulkanMaterial* fill = paintMaterial(text->m_fillDrawingAttribute);
    if (fill == nullptr || !hasVkBuffer(text->m_vertexBuffer) || !hasVkBuffer(text->m_indexBuffer)) return;
    VulkanMaterial* cursor = paintMaterial(text->m_cursorDrawingAttribute);
    VulkanMaterial* selection = paintMaterial(text->m_selectionDrawingAttribute);
    const auto draw = [&](VkPipeline pipeline, VkDescriptorSet set, uint32_t quad) {
        recording.drawQuad(pipeline, set, text->m_vertexBuffer, text->m_indexBuffer, quad);
    };
    if (text->m_selectionRects.getSize() > 0 && selection != nullptr) {
        const VulkanTextQuadSet& pair = text->m_descriptorSetsSelectionRects;
        if (pair.m_first == NULL) qor_assertFailed(SUBMISSION_SIGNATURE, "pair.m_first != NULL");
        if (pair.m_second == NULL) qor_assertFailed(SUBMISSION_SIGNATURE, "pair.m_second != NULL");
        // Pushed once for the group, because its quads share the matrix. The last argument is 0
        // for plain rects and 1 for glyph quads, the same number that pipelineFor receives.
        recording.pushConstants(text->m_hasTransformMatrix, text->m_transformMatrix, false, 0);
        // The list counts from the first selection rect, so the start index is added: with a start
        // of 6, the second rect has index 1 and is quad 7.
        for (unsigned long index = 0; index < pair.m_second->getSize(); ++index)
            draw(selection->pipelineFor(0), pair.m_first, text->m_selectionRectsIndex + (*pair.m_second)[index]);
    }
    if (text->m_glyphRects.getSize() > 0) {
        recording.pushConstants(text->m_hasTransformMatrix, text->m_transformMatrix, false, 1);
        // Quads are drawn by glyph code and not in reading order, so one set serves a repeated
        // letter: in "hello" the set for l draws quads 2 and 3.
        for (auto it = text->m_descriptorSetsGlyphs.begin(); it != text->m_descriptorSetsGlyphs.end(); ++it) {
            if (it->m_second.m_second == NULL) qor_assertFailed(SUBMISSION_SIGNATURE, "it->m_second.m_second != NULL");
            const Array<unsigned int>& quads = *it->m_second.m_second;
            for (unsigned long index = 0; index < quads.getSize(); ++index)
                draw(fill->pipelineFor(1), it->m_second.m_first, quads[index]);
        }
    }
    if (text->m_cursorRect != nullptr && cursor != nullptr) {
        const Pair<VkDescriptorSet_T*, uint32_t>& pair = text->m_descriptorSetsCursorRect;
        if (pair.m_first == NULL) qor_assertFailed(SUBMISSION_SIGNATURE, "pair.m_first != NULL");
        recording.pushConstants(text->m_hasTransformMatrix, text->m_transformMatrix, false, 0);
        // storeTextCursor has set the second member to 0, so after five glyphs this draws quad 5.
        draw(cursor->pipelineFor(0), pair.m_first, text->m_cursorRectIndex + pair.m_second);
    }
}

// ---- measuring

VulkanFontFace* VulkanGraphicsDevice::measuringFontFace(IDeviceFontFace* p_fontFace, const char* signature,
                                                        const char* verb) const
{
    // The verb completes the message: "prepare resources" makes it end in "Unable to prepare
    // resources".
    if (p_fontFace == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "The argument fontFace is NULL. Unable to %s",
                     verb);
        return nullptr;
    }
    // Glyph textures are objects of the device that made them and cannot be used with another, so
    // a face from elsewhere is turned away before its glyphs are read.
    if (static_cast<const IObject*>(p_fontFace->getDevice(0)) != getTLIObject()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Device font face has been created by a different graphics device. Unable to %s", verb);
        return nullptr;
    }
    // The face has been shown to come from this device, so a different class here would be a
    // broken assumption and not a wrong argument: it is asserted, not logged as a warning.
    if (!p_fontFace->findClassGUID(QOR_VULKAN_FONT_FACE_CLASS_GUID))
        qor_assertFailed(signature, "p_fontFace->findClassGUID(QOR_VULKAN_FONT_FACE_CLASS_GUID)");
    return dynamic_cast<VulkanFontFace*>(p_fontFace);
}

// Measures over the same bitmap glyphs that are drawn. If the face is refused, text is returned as
// it came and extents keeps the caller's values.
const char* VulkanGraphicsDevice::calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    const VulkanFontFace* face = measuringFontFace(fontFace, EXTENTS_BITMAP_SIGNATURE, "calculate text extents");
    if (face == nullptr) return text;
    return measureTextExtents(*face, text, length, passwordCharacter, maxWidth, extents);
}

// Measures nothing: extents is not written and text comes back unchanged, as when the bitmap
// variant refuses a face. One warning is logged per call, and a null face takes precedence over
// the message about path rendering.
const char* VulkanGraphicsDevice::calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    (void)length;
    (void)passwordCharacter;
    (void)maxWidth;
    (void)extents;
    warn(EXTENTS_PATH_SIGNATURE, fontFace == nullptr ? "The argument fontFace is NULL. Unable to calculate text extents"
                                                     : "Path rendering is not supported");
    return text;
}

bool_t VulkanGraphicsDevice::pointInTextToRender(IDeviceFontFace* fontFace, const Vector2<float>& origin,
                                                 const char* text, size_t length, const char* passwordCharacter,
                                                 const Vector2<float>& point, float lineHeight, uint32_t& byteIndex)
{
    // If the face is refused the result is 0 and byteIndex keeps whatever the caller put there, so
    // the result must be tested before the index is used.
    const VulkanFontFace* face = measuringFontFace(fontFace, POINT_IN_TEXT_SIGNATURE, "get point in text to render");
    if (face == nullptr) return 0;
    return hitTestText(*face, origin, text, length, passwordCharacter, point, lineHeight, byteIndex);
}

} // namespace qor
