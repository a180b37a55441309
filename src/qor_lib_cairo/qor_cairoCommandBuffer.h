// The cairo device's 2D command buffer and the records it replays. Recording appends records to the
// buffer's list and draws nothing; inside a frame the device replays the list in order onto its
// cairo context (qor_cairoCommandBuffer.cpp). The records are counted records of
// qor_deviceDrawCommands.h, told apart by getID; the four non-text ones share one class GUID.
#ifndef QOR_LIB_CAIRO_CAIRO_COMMAND_BUFFER_H
#define QOR_LIB_CAIRO_CAIRO_COMMAND_BUFFER_H

#include "qor_cairoObjectIdentity.h"
#include "qor_countedReference.h"
#include "qor_graphicsWrappers.h"
#include "qor_pair.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor {
class CairoDraw2DCommand;
class CairoDraw2DSetClipRectCommand;
class CairoDraw2DRestoreClipRectCommand;
class CairoDraw2DRectCommand;
class CairoDraw2DPathBufferCommand;
class CairoDraw2DTextCommand;
} // namespace qor

// The records' class names, declared before the record classes that return them.
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DCommand, "CairoDraw2DCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DSetClipRectCommand, "CairoDraw2DSetClipRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DRestoreClipRectCommand, "CairoDraw2DRestoreClipRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DRectCommand, "CairoDraw2DRectCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DPathBufferCommand, "CairoDraw2DPathBufferCommand")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoDraw2DTextCommand, "CairoDraw2DTextCommand")



namespace qor {

class CairoPathBuffer;

// Names, version 100, class GUID and id of a record class over its record base.
#define QOR_CAIRO_DRAW_COMMAND_IDENTITY(Class, Base, classGUID, id) \
    const String& getClassName() const override { return qor_getNameAssociatedToType<Class>(nullptr); } \
    unsigned int getClassVersion() const override { return 100; } \
    const guid_t& getClassGUID() const override { return classGUID; } \
    bool_t findClassGUID(const guid_t& guid) const override { return guid == classGUID || Base::findClassGUID(guid); } \
    uint32_t getID() const override { return id; }

// The counted drawing attribute of a record with its getter and setter (null allowed).
#define QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Name) \
    virtual IDrawingAttribute* get##Name##DrawingAttribute(bool_t addReference) const \
    { \
        return m_##Name##DrawingAttribute.get(addReference); \
    } \
    virtual void set##Name##DrawingAttribute(IDrawingAttribute* attribute) \
    { \
        m_##Name##DrawingAttribute.set(attribute); \
    } \
    CountedReference<IDrawingAttribute> m_##Name##DrawingAttribute;

class CairoDraw2DCommand : public DeviceDraw2DCommand {
public:
    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DCommand, DeviceDraw2DCommand, QOR_CAIRO_DRAW_2D_COMMAND_CLASS_GUID,
                                    DEVICE_DRAW_2D_COMMAND_NONE)
};

class CairoDraw2DSetClipRectCommand : public CairoDraw2DCommand {
public:
    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DSetClipRectCommand, CairoDraw2DCommand,
                                    QOR_CAIRO_DRAW_2D_COMMAND_CLASS_GUID, DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT)
    // In the user space of the record's transform.
    Rect<float> m_clipRect;
};

class CairoDraw2DRestoreClipRectCommand : public CairoDraw2DCommand {
public:
    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DRestoreClipRectCommand, CairoDraw2DCommand,
                                    QOR_CAIRO_DRAW_2D_COMMAND_CLASS_GUID, DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT)
    // As recorded; the replay does not read it.
    Rect<float> m_clipRect;
};

class CairoDraw2DRectCommand : public CairoDraw2DCommand {
public:
    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DRectCommand, CairoDraw2DCommand, QOR_CAIRO_DRAW_2D_COMMAND_CLASS_GUID,
                                    DEVICE_DRAW_2D_COMMAND_RECT)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Fill)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Stroke)
    Rect<float> m_rect;
};

class CairoDraw2DPathBufferCommand : public CairoDraw2DCommand {
public:
    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DPathBufferCommand, CairoDraw2DCommand,
                                    QOR_CAIRO_DRAW_2D_COMMAND_CLASS_GUID, DEVICE_DRAW_2D_COMMAND_PATH_BUFFER)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Fill)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Stroke)
    // Counted; a path buffer of this device.
    CountedReference<IDevicePathBuffer> m_pathBuffer;
};

class CairoDraw2DTextCommand : public DeviceDraw2DTextCommand {
public:
    CairoDraw2DTextCommand() {}
    ~CairoDraw2DTextCommand() override { release_This(); }

    QOR_CAIRO_DRAW_COMMAND_IDENTITY(CairoDraw2DTextCommand, DeviceDraw2DTextCommand,
                                    QOR_CAIRO_DRAW_2D_TEXT_COMMAND_CLASS_GUID, DEVICE_DRAW_2D_COMMAND_TEXT)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Fill)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Stroke)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Cursor)
    QOR_CAIRO_DRAW_COMMAND_ATTRIBUTE(Selection)

    // Replaces (and deletes) the cursor rect.
    void setCursorRect(const Rect<float>& rect);

    // The face the text was prepared with (counted): it keeps the glyph surfaces alive and gives the
    // path text its face and size.
    CountedReference<IDeviceFontFace> m_fontFace;
    // Bitmap text: a glyph surface of the face (not owned) and where its origin is painted.
    Array<Pair<cairo_surface_t*, Vector2<float> > > m_glyphMasks;
    // Path text: an owned NUL-terminated copy of each run and its start point.
    Array<Pair<char*, Vector2<float> > > m_pathStrings;
    // Owned; null without a cursor.
    Rect<float>* m_cursorRect = nullptr;
    // Each owned.
    Array<Rect<float>*> m_selectionRects;

private:
    void release_This();
};

// Records are cleared by the buffer's implementation; the buffer itself adds only its identity.
class CairoCommandBuffer2D : public WDeviceCommandBuffer2D {
public:
    CairoCommandBuffer2D();
    ~CairoCommandBuffer2D() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

private:
    CairoCommandBuffer2D(const CairoCommandBuffer2D&) = delete;
    CairoCommandBuffer2D& operator=(const CairoCommandBuffer2D&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoCommandBuffer2D, "CairoCommandBuffer2D")

#endif
