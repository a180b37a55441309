// The Vulkan device's 2D draw-command records: clip, restore-clip, rectangle and path-buffer commands
// (IDs 1 to 4; text, ID 5, is recorded by the text operations), each with the 4x4 transform the
// submission pushes to the vertex stage. Plain counted records told apart by getID; they all answer
// the one class GUID of VulkanDraw2DCommand.
//
// Beside them the pure geometry of 2D drawing, shared by the rectangle, clip and text quads: the
// 28-byte quad vertex with its six indices, the stroke edges of a rectangle and the nine pieces of
// a framed rectangle.
#ifndef QOR_LIB_VULKAN_VULKAN_DRAW_COMMANDS_H
#define QOR_LIB_VULKAN_VULKAN_DRAW_COMMANDS_H

#include "qor_api_graphics.h"
#include "qor_classGUIDs.h"
#include "qor_deviceDrawCommands.h"

#include <cstdint>
#include <vector>

namespace qor {
class VulkanDraw2DCommand;
class VulkanDraw2DSetClipRectCommand;
class VulkanDraw2DRestoreClipRectCommand;
class VulkanDraw2DRectCommand;
class VulkanDraw2DPathBufferCommand;
} // namespace qor

// The records' class names, declared before the record classes that return them.
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DCommand, "VulkanDraw2DCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DSetClipRectCommand, "VulkanDraw2DSetClipRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DRestoreClipRectCommand, "VulkanDraw2DRestoreClipRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DRectCommand, "VulkanDraw2DRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::VulkanDraw2DPathBufferCommand, "VulkanDraw2DPathBufferCommand")

namespace qor {

class VulkanDraw2DCommand : public DeviceDraw2DCommand {
public:
    VulkanDraw2DCommand() : m_hasTransformMatrix(0) {}

    static const guid_t& getClassGUIDStatic() { return QOR_VULKAN_DRAW_2D_COMMAND_CLASS_GUID; }
    const String& getClassName() const override;
    const guid_t& getClassGUID() const override { return getClassGUIDStatic(); }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == getClassGUIDStatic() || DeviceDraw2DCommand::findClassGUID(guid);
    }

    // The transform in 4x4 form, raising the flag that has the submission push it.
    void setTransformMatrix(const Matrix3x3<float>& transform);

    // Whether the submission pushes m_transformMatrix (clip commands are always drawn with it).
    uint8_t m_hasTransformMatrix;
    Matrix4x4<float> m_transformMatrix;
};

// The paints of a rectangle or path-buffer command; the setters take a reference on the new
// attribute before dropping the old one.
class VulkanDrawingAttributes {
public:
    VulkanDrawingAttributes() : m_fillDrawingAttribute(nullptr), m_strokeDrawingAttribute(nullptr) {}
    virtual ~VulkanDrawingAttributes();

    virtual IDrawingAttribute* getFillDrawingAttribute(bool_t addRef) const;
    virtual void setFillDrawingAttribute(IDrawingAttribute* attribute);
    virtual IDrawingAttribute* getStrokeDrawingAttribute(bool_t addRef) const;
    virtual void setStrokeDrawingAttribute(IDrawingAttribute* attribute);

    IDrawingAttribute* m_fillDrawingAttribute;
    IDrawingAttribute* m_strokeDrawingAttribute;
};

// One concrete 2D kind: its ID and name; Fields adds its own members.
template <uint32_t ID, class Self>
class VulkanDraw2DKind : public VulkanDraw2DCommand {
public:
    uint32_t getID() const override { return ID; }
    const String& getClassName() const override { return qor_getNameAssociatedToType<Self>(nullptr); }
};

class VulkanDraw2DSetClipRectCommand
    : public VulkanDraw2DKind<DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT, VulkanDraw2DSetClipRectCommand> {
public:
    Rect<float> m_rect{0, 0, 0, 0};
};

class VulkanDraw2DRestoreClipRectCommand
    : public VulkanDraw2DKind<DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT, VulkanDraw2DRestoreClipRectCommand> {
public:
    Rect<float> m_rect{0, 0, 0, 0};
};

class VulkanDraw2DRectCommand : public VulkanDraw2DKind<DEVICE_DRAW_2D_COMMAND_RECT, VulkanDraw2DRectCommand>,
                                public VulkanDrawingAttributes {
public:
    Rect<float> m_rect{0, 0, 0, 0};
};

class VulkanDraw2DPathBufferCommand
    : public VulkanDraw2DKind<DEVICE_DRAW_2D_COMMAND_PATH_BUFFER, VulkanDraw2DPathBufferCommand>,
      public VulkanDrawingAttributes {
public:
    VulkanDraw2DPathBufferCommand() : m_pathBuffer(nullptr) {}
    ~VulkanDraw2DPathBufferCommand() override;
    // Takes a reference on pathBuffer.
    void setPathBuffer(IDevicePathBuffer* pathBuffer);

    IDevicePathBuffer* m_pathBuffer;
};

// ---- the geometry of 2D drawing

// Floats per quad vertex: position, the position again (the texture coordinates of the materials)
// and the unit-square corner (the glyph mask coordinates).
const unsigned int VULKAN_QUAD_VERTEX_FLOATS = 7;

// Appends quad number vertices.size() / 28 of rect: its corners top-left, top-right, bottom-left,
// bottom-right, and the indices 4k, 4k+1, 4k+2, 4k+3, 4k+2, 4k+1.
void appendVulkanQuad(std::vector<float>& vertices, std::vector<uint32_t>& indices, const Rect<float>& rect);

// The one-unit outline drawn inside rect: left, right, top and bottom edges, unclamped.
void getVulkanStrokeEdges(const Rect<float>& rect, Rect<float> edges[4]);

// One piece of a framed rectangle: its design rect, its matrix, and whether the stroke paints it.
struct VulkanFramedRectPiece {
    Rect<float> m_rect;
    Matrix3x3<float> m_matrix;
    bool m_stroke;
};

// The pieces of a framed rectangle placed at rect, in drawing order: the stretched picture alone, or
// the filled centre then the frame (top row, left and right edges, bottom row). Divisions by empty
// rects are not guarded: their pieces hold inf or NaN and draw nothing.
std::vector<VulkanFramedRectPiece> computeVulkanFramedRect(const Rect<float>& rect, bool stretched,
                                                           const Rect<float>& cropRect, const Rect<float>& overRect,
                                                           const Rect<float>& outerRect, const Rect<float>& innerRect,
                                                           const Rect<float>& filledRect,
                                                           const Matrix3x3<float>& transform, bool fill, bool stroke);

} // namespace qor

#endif
