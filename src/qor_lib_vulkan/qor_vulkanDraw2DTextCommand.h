// qor::VulkanDraw2DTextCommand: the Vulkan device's text record (ID 5). Besides the shared text
// record it holds the four paints, the face the glyphs come from, its own descriptor pool with one
// set per textured glyph code (plus the cursor's and the selection's), the glyph quads grouped by
// code, the cursor bar and the selection rects, and at the end of the layer its own quad buffers.
// The device's text operations fill it (qor_vulkanDeviceText.cpp).
#ifndef QOR_LIB_VULKAN_VULKAN_DRAW_2D_TEXT_COMMAND_H
#define QOR_LIB_VULKAN_VULKAN_DRAW_2D_TEXT_COMMAND_H

#include "qor_array.h"
#include "qor_classGUIDs.h"
#include "qor_deviceDrawCommands.h"
#include "qor_hashmap.h"
#include "qor_pair.h"
#include "qor_vulkanHandles.h"

namespace qor {
class VulkanDraw2DTextCommand;
} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DTextCommand, "VulkanDraw2DTextCommand")

namespace qor {

class VulkanBuffer;
class VulkanGraphicsDevice;
class VulkanLayer2DRecording;

// The paints of a text, in slot order.
#define QOR_VULKAN_TEXT_PAINTS(X) X(Fill, m_fillDrawingAttribute) X(Stroke, m_strokeDrawingAttribute) \
    X(Cursor, m_cursorDrawingAttribute) X(Selection, m_selectionDrawingAttribute)

// A descriptor set with the numbers of the quads drawn with it (owned).
typedef Pair<VkDescriptorSet_T*, Array<unsigned int>*> VulkanTextQuadSet;

// The cursor quad's number before any cursor rect is stored.
const uint32_t VULKAN_TEXT_NO_CURSOR = 0xFFFFFFFEu;

class VulkanDraw2DTextCommand : public DeviceDraw2DTextCommand {
public:
    VulkanDraw2DTextCommand();
    ~VulkanDraw2DTextCommand() override;

    static const guid_t& getClassGUIDStatic() { return QOR_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID; }
    const String& getClassName() const override;
    const guid_t& getClassGUID() const override { return getClassGUIDStatic(); }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == getClassGUIDStatic() || DeviceDraw2DTextCommand::findClassGUID(guid);
    }

    // Getters add a reference for the caller with addRef set; setters take the new paint's
    // reference before dropping the old one.
#define QOR_DECLARE_VULKAN_TEXT_PAINT(Name, member) \
    virtual IDrawingAttribute* get##Name##DrawingAttribute(bool_t addRef) const; \
    virtual void set##Name##DrawingAttribute(IDrawingAttribute* attribute);
    QOR_VULKAN_TEXT_PAINTS(QOR_DECLARE_VULKAN_TEXT_PAINT)
#undef QOR_DECLARE_VULKAN_TEXT_PAINT

    // Counted references.
    void setDevice(VulkanGraphicsDevice* device);
    void setFontFace(IDeviceFontFace* fontFace);
    // Takes over the caller's reference.
    void setQuadBuffers(VulkanBuffer* vertexBuffer, VulkanBuffer* indexBuffer);
    // Stores the cursor bar, deleting the one before: a text draws one cursor.
    void setCursorRect(const Rect<float>& rect);
    // Drops what a preparation made: the pool with its sets, the glyph and selection entries with
    // their quad numbers, and the face.
    void clearPreparedResources();

    IDrawingAttribute* m_fillDrawingAttribute;
    IDrawingAttribute* m_strokeDrawingAttribute;
    IDrawingAttribute* m_cursorDrawingAttribute;
    IDrawingAttribute* m_selectionDrawingAttribute;
    VulkanGraphicsDevice* m_device;
    IDeviceFontFace* m_fontFace;
    VkDescriptorPool m_descriptorPool;
    // Owned (new[]): one per used code (null without a texture), then the cursor's and selection's.
    VkDescriptorSet* m_descriptorSets;
    uint32_t m_descriptorSetsCount;
    // By code: the glyph's set and the numbers of its quads in m_glyphRects.
    HashMap<unsigned int, VulkanTextQuadSet> m_descriptorSetsGlyphs;
    // The cursor's set and its quad number from m_cursorRectIndex (VULKAN_TEXT_NO_CURSOR: none).
    Pair<VkDescriptorSet_T*, uint32_t> m_descriptorSetsCursorRect;
    VulkanTextQuadSet m_descriptorSetsSelectionRects;
    // Owned rects.
    Array<Rect<float>*> m_glyphRects;
    Rect<float>* m_cursorRect;
    uint32_t m_cursorRectIndex;
    Array<Rect<float>*> m_selectionRects;
    uint32_t m_selectionRectsIndex;
    // Counted.
    VulkanBuffer* m_vertexBuffer;
    VulkanBuffer* m_indexBuffer;
    uint8_t m_hasTransformMatrix;
    Matrix4x4<float> m_transformMatrix;

protected:
    void init_This();
    void release_This();
};

// The text row of the 2D submission. The first pass builds the command's own quads: the glyph rects,
// the cursor bar, then the selection rects (only with a fill that has a device material). The second
// draws, with the clip level of the layer, the selection with its paint, each glyph code's quads with
// the fill and the mask switched on, then the cursor with its paint.
bool prepareVulkanTextCommand(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command);
void recordVulkanTextCommand(VulkanLayer2DRecording& recording, DeviceDraw2DCommand* command);

} // namespace qor

#endif
