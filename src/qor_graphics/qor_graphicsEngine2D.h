// qor::GraphicsEngine2D records the current 2D scene once per frame: it walks the scene's unfolded
// list (filled by the layout pass) in drawing order and records, through the graphics context, clip
// regions and the rect, framed rect, path and text elements with their usable drawing attributes.
// It holds the frame's one pointer-feedback query, which every text command of the next walk
// answers, and the callback through which the text layout writes its results into text elements.
#ifndef QOR_GRAPHICS_GRAPHICS_ENGINE_2D_H
#define QOR_GRAPHICS_GRAPHICS_ENGINE_2D_H

#include "qor_deviceRecords.h"
#include "qor_graphicsEngine.h"

namespace qor {

class GraphicsEngine2D;
typedef GraphicsEngineCompanionOf<GraphicsEngine2D, GraphicsEngine2DReserved> GraphicsEngine2DCompanion;

class GraphicsEngine2D : public GraphicsEngine, public virtual IGraphicsEngine2D {
public:
    GraphicsEngine2D();
    ~GraphicsEngine2D() override;

    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    QOR_IGRAPHICS_ENGINE2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Records one element of the walk; parent does not change what is drawn; query is the walk's
    // pointer-feedback query or null.
    template <typename T>
    void drawElement(IElement2D<T>* element, IElement2D<T>* parent, const PointerFeedbackQuery* query);

    // The text layout's feedback: writes feedback into the text elements below object that path
    // ("nodes[name]" or "nodes[name,range]") names.
    static void draw2DTextFeedback(const IObject* object, const String& path, const Draw2DTextFeedback& feedback);

    // Owned; null when no query is pending.
    PointerFeedbackQuery* m_pointerFeedbackQuery;
    GraphicsEngine2DCompanion* m_graphicsEngine2DReserved;

private:
    // The attribute at index when it is a drawing attribute whose material reached the device.
    IDrawingAttribute* usableAttribute(IElement* element, uint32_t index);
    template <typename T>
    void drawPathBuffer(IElement2D<T>* element, Shape2D<float>* shape, IDrawingAttribute* fill, IDrawingAttribute* stroke);
    template <typename T>
    void drawText(ITextElement2D<T>* element, const PointerFeedbackQuery* query);

    GraphicsEngine2D(const GraphicsEngine2D&) = delete;
    GraphicsEngine2D& operator=(const GraphicsEngine2D&) = delete;
};

} // namespace qor

#endif
