// The context-side records of 2D drawing that must wait until the layer is closed. A
// qor::ComposedDraw2DCommand holds the transform (or the uniform buffer carrying it) and the device
// materials of the fill and stroke; qor::ComposedDraw2DTextCommand, the only kind recorded, adds
// what the text layout needs: its own copies of the text, font, page and rect (the device's text
// command points into them), the cursor and selection paint, the pointer query, the feedback
// callback and the device's text command into which the layout records.
#ifndef QOR_GRAPHICS_COMPOSED_COMMAND_H
#define QOR_GRAPHICS_COMPOSED_COMMAND_H

#include "qor_deviceObjectLevel.h"
#include "qor_deviceRecords.h"

namespace qor {

// The device material and its uniforms of one drawing attribute, each counted.
class ComposedPaint {
public:
    CountedReference<IDeviceMaterial> m_material;
    CountedReference<IDeviceUniformBuffer> m_uniforms;

    // Both taken from the attribute with a reference each; a null attribute leaves both null.
    void takeFrom(IDrawingAttribute* attribute);
    void clear()
    {
        m_material.clear();
        m_uniforms.clear();
    }
};

class ComposedDraw2DCommand : public WObject {
public:
    ComposedDraw2DCommand();
    ~ComposedDraw2DCommand() override;

    QOR_DECLARE_FRAME_CLASS_NAMES()

    void init_This();
    void release_This();

    Matrix3x3<float> m_transform;
    CountedReference<IDeviceUniformBuffer> m_uniformBuffer;
    ComposedPaint m_fill;
    ComposedPaint m_stroke;

private:
    ComposedDraw2DCommand(const ComposedDraw2DCommand&) = delete;
    ComposedDraw2DCommand& operator=(const ComposedDraw2DCommand&) = delete;
};

class ComposedDraw2DTextCommand : public ComposedDraw2DCommand {
public:
    ComposedDraw2DTextCommand();
    ~ComposedDraw2DTextCommand() override;

    QOR_DECLARE_FRAME_CLASS_NAMES()

    void init_This();
    void release_This();

    CountedReference<String> m_text;
    TextIndentationEnum m_indentation;
    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect;
    ComposedPaint m_cursor;
    ComposedPaint m_selection;
    PointerFeedbackQuery* m_pointerFeedbackQuery;  // owned copy, or null
    Draw2DTextFeedbackCallback m_feedbackCallback;
    CountedReference<IObject> m_feedbackObject;
    String m_feedbackPath;
    DeviceDraw2DTextCommand* m_deviceCommand;  // counted

private:
    ComposedDraw2DTextCommand(const ComposedDraw2DTextCommand&) = delete;
    ComposedDraw2DTextCommand& operator=(const ComposedDraw2DTextCommand&) = delete;
};

} // namespace qor

#endif
