/*
 * Manages the lifetime of what a text draw record holds: counted paints, device, font face and
 * quad buffers, a descriptor pool with its sets, and owned rects. The constructor nulls the
 * pointers and init_This then sets the remaining fields to their empty state.
 * clearPreparedResources undoes a preparation but leaves paints, rects and quad buffers in place;
 * release_This runs it as one step of the full teardown. The device is needed to destroy the pool,
 * so its reference goes last.
 */
#include "qor_vulkanDraw2DTextCommand.h"

#include "qor_log.h"
#include "qor_vulkanBuffer.h"
#include "qor_vulkanDevice.h"

// Last: see qor_vulkanFunctions.h.
#include "qor_vulkanFunctions.h"

namespace qor {

namespace {

// The new reference is taken before the old one is dropped, so storing the object already in the
// slot cannot free it in between. A null value just empties the slot.
template <class Counted>
void setCounted(Counted*& slot, Counted* value)
{
    if (value != nullptr) value->addRef();
    if (slot != nullptr) slot->release();
    slot = value;
}

// Nulling the slot makes a second call harmless, which lets clearPreparedResources drop the face
// both on its own and during teardown.
template <class Counted>
void dropCounted(Counted*& slot)
{
    if (slot != nullptr) slot->release();
    slot = nullptr;
}

void deleteRects(Array<Rect<float>*>& rects)
{
    for (unsigned long index = 0; index < rects.getSize(); ++index) delete rects[index];
    rects.clear();
}

} // namespace

VulkanDraw2DTextCommand::VulkanDraw2DTextCommand()
    : m_fillDrawingAttribute(nullptr), m_strokeDrawingAttribute(nullptr), m_cursorDrawingAttribute(nullptr),
      m_selectionDrawingAttribute(nullptr), m_device(nullptr), m_fontFace(nullptr), m_descriptorSets(nullptr),
      m_cursorRect(nullptr), m_vertexBuffer(nullptr), m_indexBuffer(nullptr)
{
    init_This();
}

VulkanDraw2DTextCommand::~VulkanDraw2DTextCommand() { release_This(); }

const String& VulkanDraw2DTextCommand::getClassName() const
{
    return qor_getNameAssociatedToType<VulkanDraw2DTextCommand>(nullptr);
}

// With addRef set, the pointer handed back is the result of addRef cast to the paint interface,
// and the caller owes a release.
#define QOR_DEFINE_VULKAN_TEXT_PAINT(Name, member) \
    IDrawingAttribute* VulkanDraw2DTextCommand::get##Name##DrawingAttribute(bool_t addRef) const \
    { \
        if (member == nullptr || !addRef) return member; \
        return dynamic_cast<IDrawingAttribute*>(member->addRef()); \
    } \
    void VulkanDraw2DTextCommand::set##Name##DrawingAttribute(IDrawingAttribute* attribute) \
    { \
        setCounted(member, attribute); \
    }
QOR_VULKAN_TEXT_PAINTS(QOR_DEFINE_VULKAN_TEXT_PAINT)
#undef QOR_DEFINE_VULKAN_TEXT_PAINT

void VulkanDraw2DTextCommand::setDevice(VulkanGraphicsDevice* device) { setCounted(m_device, device); }

void VulkanDraw2DTextCommand::setFontFace(IDeviceFontFace* fontFace) { setCounted(m_fontFace, fontFace); }

void VulkanDraw2DTextCommand::setQuadBuffers(VulkanBuffer* vertexBuffer, VulkanBuffer* indexBuffer)
{
    // The references arrive already counted, so there is no addRef here; the old pair is released
    // first.
    dropCounted(m_vertexBuffer);
    dropCounted(m_indexBuffer);
    m_vertexBuffer = vertexBuffer;
    m_indexBuffer = indexBuffer;
}

void VulkanDraw2DTextCommand::setCursorRect(const Rect<float>& rect)
{
    delete m_cursorRect;
    m_cursorRect = new Rect<float>(rect);
}

void VulkanDraw2DTextCommand::init_This()
{
    m_descriptorPool = VK_NULL_HANDLE;
    m_descriptorSetsCount = 0;
    m_descriptorSetsCursorRect = Pair<VkDescriptorSet_T*, uint32_t>(nullptr, VULKAN_TEXT_NO_CURSOR);
    m_descriptorSetsSelectionRects = VulkanTextQuadSet(nullptr, nullptr);
    m_cursorRectIndex = 0;
    m_selectionRectsIndex = 0;
    m_hasTransformMatrix = 0;
    m_transformMatrix.setIdentity();
}

void VulkanDraw2DTextCommand::clearPreparedResources()
{
    for (auto it = m_descriptorSetsGlyphs.begin(); it != m_descriptorSetsGlyphs.end(); ++it) {
        if (it->m_second.m_second == NULL)
            qor_assertFailed("void qor::VulkanDraw2DTextCommand::release_This()", "it->m_second.m_second != NULL");
        delete it->m_second.m_second;
    }
    m_descriptorSetsGlyphs.clear();
    delete m_descriptorSetsSelectionRects.m_second;
    m_descriptorSetsSelectionRects = VulkanTextQuadSet(nullptr, nullptr);
    // Just the set is forgotten; the quad number beside it stays as it was.
    m_descriptorSetsCursorRect.m_first = nullptr;
    // Without a device the pool, the set array and its count are left untouched, so this has to
    // run while m_device is still set.
    if (m_device != nullptr) {
        // The pool takes its sets with it.
        if (m_descriptorPool != VK_NULL_HANDLE)
            qor_lib_vkDestroyDescriptorPool(m_device->m_device, m_descriptorPool, nullptr);
        m_descriptorPool = VK_NULL_HANDLE;
        delete[] m_descriptorSets;
        m_descriptorSets = nullptr;
        m_descriptorSetsCount = 0;
    }
    dropCounted(m_fontFace);
}

void VulkanDraw2DTextCommand::release_This()
{
    dropCounted(m_fillDrawingAttribute);
    dropCounted(m_strokeDrawingAttribute);
    dropCounted(m_cursorDrawingAttribute);
    dropCounted(m_selectionDrawingAttribute);
    // Must come before m_device is dropped below, since destroying the pool goes through the
    // device handle.
    clearPreparedResources();
    deleteRects(m_glyphRects);
    delete m_cursorRect;
    m_cursorRect = nullptr;
    deleteRects(m_selectionRects);
    dropCounted(m_vertexBuffer);
    dropCounted(m_indexBuffer);
    dropCounted(m_device);
}

} // namespace qor
