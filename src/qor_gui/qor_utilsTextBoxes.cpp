// The text box and number box skins, full and item forms: a multi-line text element with cursor and
// selection paint, optional backgrounds, and the embedded scroll bars or step bar shared by every aspect.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>

namespace qor {

using namespace skin;

namespace {

const ColorRGBA<float> BLACK(0, 0, 0, 1);
const ColorRGBA<float> GRAY_TEXT(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> SELECTION(153.0f / 255.0f, 201.0f / 255.0f, 239.0f / 255.0f, 1);
const ColorRGBA<float> OUT_OF_FOCUS_SELECTION(229.0f / 255.0f, 235.0f / 255.0f, 241.0f / 255.0f, 1);

// Attribute indexes of a text element besides fill and stroke.
const uint32_t CURSOR = 2;
const uint32_t SELECTION_INDEX = 3;

// The materials of a text box aspect.
struct TextBoxMaterials {
    IMaterial* frame;
    IMaterial* text;
    IMaterial* colorBackground;
    IMaterial* imageBackground;
    IMaterial* cursor;
    IMaterial* selection;
};

// One look of a text box: gray text, cursor on, out-of-focus selection, with the feedback path.
struct TextBoxLook {
    const char* action;
    bool_t gray;
    bool_t cursor;
    bool_t outOfFocus;
};

const TextBoxLook g_looks[3] = {{"Normal", 0, 1, 0}, {"Gray", 1, 0, 0}, {"OutOfFocus", 0, 0, 1}};

ExtRect<float> marginsCanvas(const Rect<float>& inner, const Rect<float>& outer, float extraTop)
{
    const float left = inner.x - outer.x;
    const float top = inner.y - outer.y;
    const float right = (outer.x + outer.width) - (inner.x + inner.width);
    const float bottom = (outer.y + outer.height) - (inner.y + inner.height);
    return insetCanvas(left, top + extraTop, -right, -bottom);
}

// The colour and image backgrounds, each only with its material.
void pushBackgrounds(SkinBuild& build, Node* parent, const char* name, const String& aspectName,
                     const ExtRect<float>& canvas, const TextBoxMaterials& materials)
{
    build.pushBackgrounds(parent, name, aspectName, canvas, materials.colorBackground, materials.imageBackground);
}

// The text of a text box: "_Text_" (or "_TextGray_"), multi-line, with cursor and selection paint.
void pushText(SkinBuild& build, Node* parent, const char* name, const String& aspectName, const Rect<float>& cell,
              const Rect<float>& inner, const ExtRect<float>& canvas, const TextBoxMaterials& materials,
              const TextBoxLook& look, const String& feedbackPath, uint32_t feedbackParents)
{
    Held<TextPart> text = build.create<TextPart>();
    if (!text) return;
    text->setRect(Rect<float>(cell.x + inner.x, cell.y + inner.y, inner.width, inner.height));
    SkinBuild::place(text.get(), partName(name, look.gray ? "TextGray" : "Text", aspectName), canvas, 0);
    text->setClipContent(1);
    if (materials.text != nullptr) build.paint(text.get(), FILL, materials.text, look.gray ? GRAY_TEXT : BLACK);
    if (materials.cursor != nullptr) build.paint(text.get(), CURSOR, materials.cursor, BLACK);
    if (materials.selection != nullptr)
        build.paint(text.get(), SELECTION_INDEX, materials.selection,
                    look.outOfFocus ? OUT_OF_FOCUS_SELECTION : SELECTION);
    text->setText(String(""));
    text->setIndentation(TextIndentationEnum::LEFT);
    text->getMutableFont().m_family = String("Liberation Sans");
    text->getMutableFont().m_size = 10;
    TextPage& page = text->getMutablePage();
    page.m_pageType = TextPageTypeEnum::MULTILINE;
    page.m_marginNewline = 0;
    page.m_marginLeft = 2.0;
    page.m_marginRight = 2.0;
    page.m_vPlacement = static_cast<int32_t>(VerticalPlacementEnum::TOP);
    page.m_enableCursor = look.cursor;
    page.m_enableSelection = 1;
    text->setGraphicsFeedbackPath(feedbackPath);
    text->setGraphicsFeedbackParentCount(feedbackParents);
    build.push(parent, text);
}

// The full text box: a clipping container inside the frame holds the backgrounds, the text and the
// client view rect; the frame is an outline (plain frame) or the atlas frame.
Held<Node> createResizableTextBoxAspect(SkinBuild& build, const char* name, const String& aspectName,
                                        const Rect<float>& cell, const Rect<float>& inner, const Rect<float>& outer,
                                        bool_t plainFrame, const TextBoxMaterials& materials, const TextBoxLook& look,
                                        const String& feedbackPath)
{
    Held<Node> root = build.create<Node>();
    if (root) {
        root->setName(String(name));
        root->setClipContent(1);
    }
    Held<RectPart> container = build.rectPart(
        partName(name, "Container", aspectName),
        shiftedByOuter(inner.x, inner.y, inner.width - cell.width + inner.x, inner.height - cell.height + inner.y,
                       cell, outer));
    if (container) container->setClipContent(1);
    build.collide(container.get(), "ClientContainer", 2);
    build.push(root.get(), container);
    pushBackgrounds(build, container.get(), name, aspectName, shiftedByOuter(0, 0, 0, 0, cell, outer), materials);
    if (materials.frame != nullptr) {
        if (plainFrame) {
            Held<RectPart> outline = build.rectPart(partName(name, "FramedRect", aspectName), fillCanvas());
            build.paint(outline.get(), STROKE, materials.frame, BLACK);
            build.push(root.get(), outline);
        } else {
            Held<FramedPart> frame =
                build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer, materials.frame, 1);
            build.push(root.get(), frame);
        }
    }
    pushText(build, container.get(), name, aspectName, cell, inner, shiftedByOuter(0, 1, 0, 0, cell, outer), materials,
             look, feedbackPath, 3);
    Held<RectPart> view = build.clientViewRect(fillCanvas(), "TextBoxWidget2D");
    build.push(container.get(), view);
    return root;
}

// The item text box: the outline rect is the aspect root and holds the backgrounds and the text.
Held<Node> createResizableTextBoxItemAspect(SkinBuild& build, const char* name, const String& aspectName,
                                            const Rect<float>& cell, const Rect<float>& inner,
                                            const Rect<float>& outer, const TextBoxMaterials& materials,
                                            const TextBoxLook& look, const String& feedbackPath)
{
    Held<RectPart> root = build.rectPart(partName(name, "FramedRect", aspectName), fillCanvas());
    if (materials.frame != nullptr) build.paint(root.get(), STROKE, materials.frame, BLACK);
    build.collide(root.get(), "ClientContainer", 1);
    pushBackgrounds(build, root.get(), name, aspectName, marginsCanvas(inner, outer, 0), materials);
    pushText(build, root.get(), name, aspectName, cell, inner, marginsCanvas(inner, outer, 1), materials, look,
             feedbackPath, 2);
    return Held<Node>(root.take());
}

// The embedded bars of a text or number box, shared by every aspect.
struct EmbeddedBars {
    Held<IScrollBarWidget2D<float> > horizontal;
    Held<IScrollBarWidget2D<float> > vertical;

    bool_t both() const { return horizontal && vertical; }
};

// The skin's prefix in the descriptor paths is "$".
#define QOR_SKIN_TEXT_PATH(tail) "nodes[$_Text*]." tail

const DescriptorRow g_textRows[] = {
    {"Text.String", VARIABLE_TYPE_STRING_REFERENCE, {QOR_SKIN_TEXT_PATH("textByRef")}},
    {"Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {"nodes[$_Text_*].graphicsAttributes[fill].uniforms[0]"}},
    {"Text.Font.Family", VARIABLE_TYPE_STRING, {QOR_SKIN_TEXT_PATH("font.family")}},
    {"Text.Font.Size", VARIABLE_TYPE_FLOAT, {QOR_SKIN_TEXT_PATH("font.size")}},
    {"Text.Font.Bold", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("font.bold")}},
    {"Text.Font.Italic", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("font.italic")}},
    {"Text.Font.Underline", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("font.underline")}},
    {"Text.Font.StrikeOut", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("font.strikeOut")}},
    {"Text.Font.Raster", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("font.raster")}},
    {"SkipPosition.X", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("page.skipPosition.x")}},
    {"SkipPosition.Y", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("page.skipPosition.y")}},
    {"Cursor.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {QOR_SKIN_TEXT_PATH("graphicsAttributes[cursor].uniforms[0]")}},
    {"Cursor.PositionInBytes", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("page.cursorPositionInBytes")}},
    {"Cursor.Draw", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("page.drawCursor")}},
    {"Text.Selection.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_Text_*].graphicsAttributes[selection].uniforms[0]"}},
    {"Text.Selection.OutOfFocus.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_Text_OutOfFocus-Normal*].graphicsAttributes[selection].uniforms[0]"}},
    {"Text.Selection.StartPositionInBytes", VARIABLE_TYPE_UINT32,
     {QOR_SKIN_TEXT_PATH("page.textSelectionStartPositionInBytes")}},
    {"Text.Selection.EndPositionInBytes", VARIABLE_TYPE_UINT32,
     {QOR_SKIN_TEXT_PATH("page.textSelectionEndPositionInBytes")}},
    {"Indentation", VARIABLE_TYPE_INT32, {QOR_SKIN_TEXT_PATH("indentation")}},
    {"VerticalPlacement", VARIABLE_TYPE_INT32, {QOR_SKIN_TEXT_PATH("page.vPlacement")}},
    {"PageType", VARIABLE_TYPE_INT32, {QOR_SKIN_TEXT_PATH("page.pageType")}},
    {"MarginNewline", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("page.marginNewline")}},
    {"MarginMaxNewlines", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("page.marginMaxNewlines")}},
    {"EllipsisType", VARIABLE_TYPE_INT32, {QOR_SKIN_TEXT_PATH("page.ellipsisType")}},
    {"EllipsisLength", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("page.ellipsisLength")}},
    {"PasswordDisplayCharacter", VARIABLE_TYPE_STRING, {QOR_SKIN_TEXT_PATH("page.passwordDisplayCharacter")}},
    {"LineCounter", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("page.lineCounter")}},
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_ColorBackground_*].graphicsAttributes[fill].uniforms[0]"}},
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ColorBackground_*].hidden"}},
    {"Background.Image", VARIABLE_TYPE_GUID, {"nodes[$_ImageBackground_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"Background.Image.SubImageID", VARIABLE_TYPE_UINT32,
     {"nodes[$_ImageBackground_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
    {"Background.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ImageBackground_*].hidden"}},
};

const DescriptorRow g_hScrollBarRows[] = {
    {"HScrollBar.Enabled", VARIABLE_TYPE_UINT8, {"nodes[TextHScrollBar].enabled"}},
    {"HScrollBar.Hidden", VARIABLE_TYPE_UINT8, {"nodes[TextHScrollBar].hidden"}},
    {"HScrollBar.Max", VARIABLE_TYPE_FLOAT, {"nodes[TextHScrollBar].max"}},
    {"HScrollBar.Value", VARIABLE_TYPE_FLOAT, {"nodes[TextHScrollBar].value"}},
};
const DescriptorRow g_vScrollBarRows[] = {
    {"VScrollBar.Enabled", VARIABLE_TYPE_UINT8, {"nodes[TextVScrollBar].enabled"}},
    {"VScrollBar.Hidden", VARIABLE_TYPE_UINT8, {"nodes[TextVScrollBar].hidden"}},
    {"VScrollBar.Max", VARIABLE_TYPE_FLOAT, {"nodes[TextVScrollBar].max"}},
    {"VScrollBar.Value", VARIABLE_TYPE_FLOAT, {"nodes[TextVScrollBar].value"}},
};
const DescriptorRow g_stepBarRows[] = {
    {"StepBar.Hidden", VARIABLE_TYPE_UINT8, {"nodes[NumberVStepBar].hidden"}},
    {"StepBar.Min", VARIABLE_TYPE_DOUBLE, {"nodes[NumberVStepBar].min"}},
    {"StepBar.Max", VARIABLE_TYPE_DOUBLE, {"nodes[NumberVStepBar].max"}},
    {"StepBar.Multiple", VARIABLE_TYPE_DOUBLE, {"nodes[NumberVStepBar].multiple"}},
    {"StepBar.SmallChange", VARIABLE_TYPE_DOUBLE, {"nodes[NumberVStepBar].smallChange"}},
    {"StepBar.Value", VARIABLE_TYPE_DOUBLE, {"nodes[NumberVStepBar].value"}},
};
const DescriptorRow g_feedbackRows[] = {
    {"Temp.SolvedRect", VARIABLE_TYPE_RECT_FLOAT, {QOR_SKIN_TEXT_PATH("tempSolvedRect")}},
    {"Temp.SolvedTransform", VARIABLE_TYPE_MATRIX3x3_FLOAT, {QOR_SKIN_TEXT_PATH("tempSolvedTransform")}},
    {"Temp.MaxTextWidth", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("tempMaxTextWidth")}},
    {"Temp.ScreenLines", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("tempScreenLines")}},
    {"Temp.TotalLines", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("tempTotalLines")}},
    {"Temp.CursorXPositionInScreenCoords", VARIABLE_TYPE_FLOAT, {QOR_SKIN_TEXT_PATH("tempCursorXPositionInScreenCoords")}},
    {"Temp.CursorYPositionInScreenCoords", VARIABLE_TYPE_FLOAT, {QOR_SKIN_TEXT_PATH("tempCursorYPositionInScreenCoords")}},
    {"Temp.CursorXPositionInRelativeCoords", VARIABLE_TYPE_FLOAT,
     {QOR_SKIN_TEXT_PATH("tempCursorXPositionInRelativeCoords")}},
    {"Temp.CursorYPositionInRelativeCoords", VARIABLE_TYPE_FLOAT,
     {QOR_SKIN_TEXT_PATH("tempCursorYPositionInRelativeCoords")}},
    {"Temp.CursorYPositionInLines", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("tempCursorYPositionInLines")}},
    {"Temp.CursorFeedback", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("tempCursorFeedback")}},
    {"Temp.PointerOnCharInBytes", VARIABLE_TYPE_UINT32, {QOR_SKIN_TEXT_PATH("tempPointerOnCharInBytes")}},
    {"Temp.PointerFeedback", VARIABLE_TYPE_UINT8, {QOR_SKIN_TEXT_PATH("tempPointerFeedback")}},
};
#undef QOR_SKIN_TEXT_PATH

// The frame variants of the full skin: feature, thin-border inner rect, plain outline.
enum class Border { NORMAL, NONE, THIN };

// The skeleton shared by the four builders: the embedded bars first, then one aspect root per row
// with the override canvas rect, the bars as further layers and, when both bars exist, as the
// root's next constraints.
ITemplate2D<float>* buildTextBox(const char* name, const char* contentName, const guid_t& compatibleClass,
                                 bool_t item, const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                 const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                 const TextBoxMaterials& given, ITemplate2D<float>* hTemplate,
                                 ITemplate2D<float>* vTemplate, bool_t stepBar)
{
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    EmbeddedBars bars;
    if (hTemplate != nullptr) {
        bars.horizontal = embeddedScrollBar(
            build, "TextHScrollBar", hTemplate, ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H,
            canvasRect(0, -16, 0, 0, XAnchor::LEFT, YAnchor::BOTTOM,
                       vTemplate != nullptr ? WAnchor::NEXT_LEFT : WAnchor::RIGHT, HAnchor::BOTTOM, 48, 8));
        if (bars.horizontal) {
            bars.horizontal->setEnabled(0);
            bars.horizontal->setSmallChange(16);
            bars.horizontal->setLargeChange(1658);
        }
        build.push(content.get(), bars.horizontal);
    }
    if (vTemplate != nullptr) {
        const char* barName = stepBar ? "NumberVStepBar" : "TextVScrollBar";
        const ExtRect<float> canvas =
            stepBar ? canvasRect(-16, 0, 0, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, 8, 8)
                    : canvasRect(-16, 0, 0, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::RIGHT,
                                 hTemplate != nullptr ? HAnchor::NEXT_TOP : HAnchor::BOTTOM, 8, 48);
        bars.vertical = embeddedScrollBar(build, barName, vTemplate, ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V, canvas);
        build.push(content.get(), bars.vertical);
    }
    if (bars.both()) {
        bars.horizontal->getMutableHConstraintNext().refObject(nullptr, bars.vertical->getGUID());
        bars.vertical->getMutableVConstraintNext().refObject(nullptr, bars.horizontal->getGUID());
    }

    const Rect<float> thin(outerRect.x + 1, outerRect.y + 1, outerRect.width - 2, outerRect.height - 2);
    const String feedback = String((std::string("nodes[") + name + "_Text*]").c_str());
    for (Border border : {Border::NORMAL, Border::NONE, Border::THIN}) {
        if (item && border != Border::THIN) continue;
        static const char* const features[3] = {"Normal", "NoBorder", "ThinBorder"};
        for (const TextBoxLook& look : g_looks) {
            const AspectWords words = {look.action, "Normal", features[static_cast<int>(border)]};
            const String aspectName = words.name();
            const String path = look.gray ? String("") : feedback;
            TextBoxMaterials materials = given;
            Held<Node> root;
            if (item) {
                materials.frame = given.text;
                root = createResizableTextBoxItemAspect(build, name, aspectName, aspectRect, thin, outerRect,
                                                        materials, look, path);
            } else {
                materials.frame = border == Border::NORMAL ? aspectMaterial
                                  : border == Border::THIN ? given.text
                                                           : nullptr;
                const Rect<float>& inner = border == Border::NORMAL ? innerRect
                                           : border == Border::THIN ? thin
                                                                    : outerRect;
                root = createResizableTextBoxAspect(build, name, aspectName, aspectRect, inner, outerRect,
                                                    border == Border::THIN, materials, look, path);
            }
            if (root) {
                root->setCanvasRect(
                    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::NEXT_LEFT, HAnchor::NEXT_TOP, 8, 8));
                root->setUseCanvasRect(1);
                root->setStretchToCanvas(0);
                if (bars.both()) {
                    root->getMutableHConstraintNext().refObject(nullptr, bars.vertical->getGUID());
                    root->getMutableVConstraintNext().refObject(nullptr, bars.horizontal->getGUID());
                }
            }
            build.push(content.get(), root);
            build.pushAspect(content.get(), words, {root.get(), bars.horizontal.get(), bars.vertical.get()});
        }
    }
    SkinBuild::nameContent(content.get(), contentName, 8, 8);
    const bool_t hasH = bars.horizontal ? 1 : 0;
    const bool_t hasV = bars.vertical ? 1 : 0;
    return build.finish(Held<Node>(content.take()), compatibleClass,
                        {g_textRows, hasH ? DescriptorTable(g_hScrollBarRows) : DescriptorTable(),
                         hasV && !stepBar ? DescriptorTable(g_vScrollBarRows) : DescriptorTable(),
                         hasV && stepBar ? DescriptorTable(g_stepBarRows) : DescriptorTable(), g_feedbackRows},
                        name);
}

} // namespace

ITemplate2D<float>* guiCreateTextBoxAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                   const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                   IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                   IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                   IMaterial* selectionMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                   ITemplate2D<float>* vScrollBarTemplate)
{
    const TextBoxMaterials materials = {nullptr, textMaterial, backgroundColorMaterial, backgroundImageMaterial,
                                        cursorMaterial, selectionMaterial};
    return buildTextBox("TextBoxAspect", "TextBoxTemplateContent", QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, 0, aspectRect,
                        innerRect, outerRect, aspectMaterial, materials, hScrollBarTemplate, vScrollBarTemplate, 0);
}

ITemplate2D<float>* guiCreateTextBoxItemAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                       const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                       IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                       IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                       IMaterial* selectionMaterial)
{
    const TextBoxMaterials materials = {nullptr, textMaterial, backgroundColorMaterial, backgroundImageMaterial,
                                        cursorMaterial, selectionMaterial};
    return buildTextBox("TextBoxAspect", "TextBoxTemplateContent", QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, 1, aspectRect,
                        innerRect, outerRect, aspectMaterial, materials, nullptr, nullptr, 0);
}

ITemplate2D<float>* guiCreateNumberBoxAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                     const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                     IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                     IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                     IMaterial* selectionMaterial, ITemplate2D<float>* stepBarTemplate)
{
    const TextBoxMaterials materials = {nullptr, textMaterial, backgroundColorMaterial, backgroundImageMaterial,
                                        cursorMaterial, selectionMaterial};
    return buildTextBox("NumberBoxAspect", "NumberBoxTemplateContent", QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, 0,
                        aspectRect, innerRect, outerRect, aspectMaterial, materials, nullptr, stepBarTemplate, 1);
}

ITemplate2D<float>* guiCreateNumberBoxItemAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                         const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                         IMaterial* textMaterial, IMaterial* backgroundColorMaterial,
                                                         IMaterial* backgroundImageMaterial, IMaterial* cursorMaterial,
                                                         IMaterial* selectionMaterial,
                                                         ITemplate2D<float>* stepBarTemplate)
{
    const TextBoxMaterials materials = {nullptr, textMaterial, backgroundColorMaterial, backgroundImageMaterial,
                                        cursorMaterial, selectionMaterial};
    return buildTextBox("NumberBoxAspect", "NumberBoxTemplateContent", QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, 1,
                        aspectRect, innerRect, outerRect, aspectMaterial, materials, nullptr, stepBarTemplate, 1);
}

} // namespace qor
