// The combo box skin (the selected item in a frame, a drop-down button at the right end) and the
// separator skin (one line across the widget).
#include "qor_log.h"
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

// Passed to anyNullArgument as the text that identifies the function when the text material is
// null. It is a plain literal, so a change to the parameter list has to be repeated here by hand.
const char* const COMBO_BOX_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateComboBoxAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, "
    "const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";
// The separator's broken invariant is reported as its signature reads there.
const char* const SEPARATOR_SIGNATURE = "qor::ITemplate2D<float>* qor::guiCreateSeparatorAspectTemplate(IMaterial*, bool_t)";

// WHITE tints the background and the icon swatch, and with GRAY it colours the two caption copies
// of the gray look. BLACK serves the plain caption, the swatch outline and the thin border.
const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);

// The width of the drop-down button at the right end.
const float BUTTON_WIDTH = 17;

// Every material except text may be null, and the part it paints is then left out of the aspect.
// The text material is used without a test here, so the caller has to check it first.
struct ComboBoxMaterials {
    IMaterial* frame;
    // Paints the drop-down arrow as well as the button frame, so a null button material removes
    // both.
    IMaterial* button;
    IMaterial* iconColor;
    IMaterial* iconImage;
    IMaterial* text;
    IMaterial* colorBackground;
    IMaterial* imageBackground;
};

// The rects of one aspect: the frame cell with the content, inner and outer rects relative to it, and
// the button cell with its inner and outer rects.
struct ComboBoxRects {
    Rect<float> frameCell;
    // Decides how far the frame container, and with it the backgrounds, icons and caption, is
    // inset from the widget's edges.
    Rect<float> content;
    Rect<float> frameInner;
    Rect<float> frameOuter;
    // The only rect that differs between the looks of one border variant.
    Rect<float> buttonCell;
    Rect<float> buttonInner;
    Rect<float> buttonOuter;
};

// Builds a frame whose border and interior come from one cell of the skin image. The inner and
// outer rects arrive relative to the cell and are moved by it, because the crop rect they are set
// beside is in image coordinates. Nothing is painted here: the caller chooses whether stroke, fill
// or both get a material.
Held<FramedPart> atlasFrame(SkinBuild& build, const String& name, const Rect<float>& cell, const Rect<float>& inner,
                            const Rect<float>& outer, const ExtRect<float>& canvas)
{
    Held<FramedPart> frame = build.create<FramedPart>();
    // An empty handle goes back to the caller, which passes it on to paint and push without a test
    // of its own.
    if (!frame) return frame;
    frame->setCropRect(cell);
    frame->setOverRect(cell);
    frame->setOuterRect(movedBy(outer, cell));
    frame->setInnerRect(movedBy(inner, cell));
    frame->setFilledRect(movedBy(inner, cell));
    SkinBuild::place(frame.get(), name, canvas, 0);
    return frame;
}

// Builds the node tree of one border variant in one look. The root receives the button, its arrow,
// the frame, the frame container and the client container, in that order. Backgrounds, icons and
// captions go into the frame container, and their order there matters because the captions are
// anchored to the sibling pushed before them. The role names given to partName are what the paths
// in g_comboBoxRows search for, so renaming one means changing both places.
Held<Node> createResizableComboBoxAspect(SkinBuild& build, const char* name, const String& aspectName,
                                         const ComboBoxRects& rects, const Vector2<float>& arrowPosition,
                                         const Rect<float>& arrowRect, bool_t plainBorder,
                                         const ComboBoxMaterials& materials, bool_t gray)
{
    Held<Node> root = build.create<Node>();
    // Ends the frame where the button begins: in a widget 100 wide, the frame's right edge is at
    // 83. Only the image frame uses this canvas.
    const ExtRect<float> leftOfButton = insetCanvas(0, 0, -BUTTON_WIDTH, 0);
    if (materials.button != nullptr) {
        Held<FramedPart> button =
            atlasFrame(build, partName(name, "ShapeFramedRect", aspectName), rects.buttonCell, rects.buttonInner,
                       rects.buttonOuter,
                       canvasRect(-BUTTON_WIDTH, 0, 0, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM));
        build.paint(button.get(), STROKE, materials.button);
        build.paint(button.get(), FILL, materials.button);
        build.push(root.get(), button);
        // An arrow rect without area means a button with no arrow.
        if (arrowRect.width > 0 && arrowRect.height > 0) {
            // The origin is the arrow's own centre, so the offsets place its middle. With the
            // position (0, 1) that the template passes, x is 0 - 8 = -8: the centre lies 8 units
            // left of the widget's right edge, about the middle of the 17 wide button, and 1 unit
            // below half height.
            Held<RectPart> arrow = build.rectPart(
                partName(name, "ButtonImage", aspectName),
                withOrigin(canvasRect(arrowPosition.x - 8, arrowPosition.y, arrowRect.width, arrowRect.height,
                                      XAnchor::RIGHT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT),
                           0, 0, XAnchor::CENTER, YAnchor::CENTER),
                1);
            if (arrow) arrow->setRect(arrowRect);
            build.paint(arrow.get(), FILL, materials.button);
            build.push(root.get(), arrow);
        }
    }
    if (materials.frame != nullptr) {
        if (plainBorder) {
            // The plain outline fills the whole canvas, so unlike the image frame it also runs
            // round the button.
            Held<RectPart> line = build.create<RectPart>();
            if (line) SkinBuild::place(line.get(), partName(name, "FramedRect", aspectName), fillCanvas(), 0);
            build.paint(line.get(), STROKE, materials.frame, BLACK);
            build.push(root.get(), line);
        } else {
            Held<FramedPart> frame = atlasFrame(build, partName(name, "FramedRect", aspectName), rects.frameCell,
                                                rects.frameInner, rects.frameOuter, leftOfButton);
            // Only the stroke is painted, so the area inside the border is left to the background
            // nodes in the frame container.
            build.paint(frame.get(), STROKE, materials.frame);
            build.push(root.get(), frame);
        }
    }

    // The frame container: inset by the content rect's distance from the frame cell's edges.
    const Rect<float>& content = rects.content;
    const Rect<float>& cell = rects.frameCell;
    // The right inset adds the button's width to the content's own margin. With a 30 by 20 cell
    // and the content (2, 3, 24, 14), the left and top insets are 2 and 3, the right one is -17 -
    // (30 - 24 - 2) = -21 and the bottom one is -(20 - 14 - 3) = -3.
    Held<RectPart> frameContainer = build.rectPart(
        partName(name, "FrameContainer", aspectName),
        insetCanvas(content.x, content.y, -BUTTON_WIDTH - (cell.width - content.width - content.x),
                    -(cell.height - content.height - content.y)));
    // Clipping is on here and off in the backgrounds, so this one node cuts everything inside to
    // the content area, such as a caption too long for the widget.
    if (frameContainer) frameContainer->setClipContent(1);
    // The container is pushed while still empty and filled afterwards, which relies on push
    // leaving the handle usable.
    build.push(root.get(), frameContainer);
    if (materials.colorBackground != nullptr) {
        Held<RectPart> colour = build.rectPart(partName(name, "ColorBackground", aspectName), fillCanvas());
        if (colour) colour->setClipContent(0);
        build.paint(colour.get(), FILL, materials.colorBackground, WHITE);
        build.push(frameContainer.get(), colour);
    }
    if (materials.imageBackground != nullptr) {
        Held<RectPart> image = build.rectPart(partName(name, "ImageBackground", aspectName), fillCanvas());
        if (image) {
            image->setClipContent(0);
            // Starts hidden, so the colour background shows until the Background.Image.Hidden
            // variable is cleared.
            image->setHidden(1);
        }
        build.paint(image.get(), FILL, materials.imageBackground);
        build.push(frameContainer.get(), image);
    }
    // Shared by the colour swatch and the icon image, which therefore lie on the same spot: 16 by
    // 16, 9 units from the left and centred vertically by the origin. The two Hidden variables
    // decide which of them is seen.
    const ExtRect<float> iconCanvas = withOrigin(
        canvasRect(9, 0, 16, 16, XAnchor::LEFT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0, XAnchor::LEFT,
        YAnchor::CENTER);
    if (materials.iconColor != nullptr) {
        Held<RectPart> swatch = build.rectPart(partName(name, "SelectedItemIconColorRect", aspectName), iconCanvas);
        build.paint(swatch.get(), FILL, materials.iconColor, WHITE);
        build.paint(swatch.get(), STROKE, materials.iconColor, BLACK);
        build.push(frameContainer.get(), swatch);
    }
    if (materials.iconImage != nullptr) {
        Held<RectPart> icon = build.rectPart(partName(name, "SelectedItemIconImageRect", aspectName), iconCanvas);
        build.paint(icon.get(), FILL, materials.iconImage);
        build.push(frameContainer.get(), icon);
    }
    struct CaptionRow {
        const char* role;
        ExtRect<float> canvas;
        // A reference, so each row has to name a colour that outlives it, as the constants at the
        // top do.
        const ColorRGBA<float>& colour;
    };
    // The caption starts 6 units right of the preceding sibling. After an icon that ends at 9 + 16
    // = 25, that is 31 units from the container's left edge, and moving or widening the icon moves
    // the text with it.
    const CaptionRow plain[] = {{"SelectedItemCaption",
                                 canvasRect(6, -4, 0, 0, XAnchor::PREV_RIGHT, YAnchor::TOP, WAnchor::RIGHT,
                                            HAnchor::BOTTOM),
                                 BLACK}};
    const CaptionRow engraved[] = {
        {"SelectedItemCaptionGray1",
         canvasRect(7, -3, 0, 1, XAnchor::PREV_RIGHT, YAnchor::TOP, WAnchor::CONTENT_WIDTH, HAnchor::BOTTOM), WHITE},
        {"SelectedItemCaptionGray2",
         canvasRect(6, -4, 0, 0, XAnchor::PREV_RIGHT, YAnchor::TOP, WAnchor::CONTENT_WIDTH, HAnchor::BOTTOM), GRAY}};
    const CaptionRow* captions = gray ? engraved : plain;
    // The counts have to match the lengths of the two arrays above: two rows for the gray look,
    // one otherwise.
    for (size_t index = 0; index < (gray ? 2u : 1u); ++index) {
        Held<TextPart> caption =
            build.caption(partName(name, captions[index].role, aspectName), Rect<float>(0, 0, 100, 100),
                          captions[index].canvas, materials.text, captions[index].colour, TextIndentationEnum::LEFT,
                          TextPageTypeEnum::SINGLELINE, VerticalPlacementEnum::CENTER);
        build.push(frameContainer.get(), caption);
    }

    // A child of the root and not of the frame container, so the content inset and its clipping do
    // not apply to the client view.
    Held<RectPart> container = build.clientContainer(partName(name, "Container", aspectName));
    build.push(root.get(), container);
    const Rect<float>& outer = rects.frameOuter;
    // The view is extended by the margins between the outer rect and the cell, still leaving out
    // the button. With a 30 by 20 cell and the outer rect (1, 1, 28, 18), the left and top are -1,
    // the right is -17 + 30 - 28 - 1 = -16 and the bottom is 20 - 18 - 1 = 1.
    Held<RectPart> view = build.clientViewRect(
        insetCanvas(-outer.x, -outer.y, -BUTTON_WIDTH + cell.width - outer.width - outer.x,
                    cell.height - outer.height - outer.y),
        "ComboBoxWidget2D");
    build.push(container.get(), view);
    if (root) SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
    return root;
}

// The tail is joined to the node pattern as adjacent string literals, so both macros accept
// literals only. The icon macro yields two paths, letting one variable set the swatch and the
// image together so that they stay aligned.
#define QOR_SKIN_CAPTION_PATH(tail) "nodes[$_SelectedItemCaption*]." tail
#define QOR_SKIN_ICON_PATHS(tail) \
    "nodes[$_SelectedItemIconColorRect_*]." tail, "nodes[$_SelectedItemIconImageRect_*]." tail

// Each row ties a public variable name and type to the node properties it writes. The text and
// font rows use a caption pattern without an underscore before the star, so they also reach the
// two gray copies. The colour row has that underscore and matches the plain caption alone, which
// leaves the gray look its fixed white and gray.
const DescriptorRow g_comboBoxRows[] = {
    {"SelectedItem.Text.String", VARIABLE_TYPE_STRING, {QOR_SKIN_CAPTION_PATH("text")}},
    {"SelectedItem.Text.Font.Family", VARIABLE_TYPE_STRING, {QOR_SKIN_CAPTION_PATH("font.family")}},
    {"SelectedItem.Text.Font.Size", VARIABLE_TYPE_FLOAT, {QOR_SKIN_CAPTION_PATH("font.size")}},
    {"SelectedItem.Text.Font.Bold", VARIABLE_TYPE_UINT8, {QOR_SKIN_CAPTION_PATH("font.bold")}},
    {"SelectedItem.Text.Font.Italic", VARIABLE_TYPE_UINT8, {QOR_SKIN_CAPTION_PATH("font.italic")}},
    {"SelectedItem.Text.Font.Underline", VARIABLE_TYPE_UINT8, {QOR_SKIN_CAPTION_PATH("font.underline")}},
    {"SelectedItem.Text.Font.StrikeOut", VARIABLE_TYPE_UINT8, {QOR_SKIN_CAPTION_PATH("font.strikeOut")}},
    {"SelectedItem.Text.Font.Raster", VARIABLE_TYPE_UINT8, {QOR_SKIN_CAPTION_PATH("font.raster")}},
    {"SelectedItem.Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_SelectedItemCaption_*].graphicsAttributes[fill].uniforms[0]"}},
    {"SelectedItem.Icon.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_SelectedItemIconColorRect_*].graphicsAttributes[fill].uniforms[0]"}},
    {"SelectedItem.Icon.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_SelectedItemIconColorRect_*].hidden"}},
    {"SelectedItem.Icon.Image", VARIABLE_TYPE_GUID,
     {"nodes[$_SelectedItemIconImageRect_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"SelectedItem.Icon.Image.SubImageID", VARIABLE_TYPE_UINT32,
     {"nodes[$_SelectedItemIconImageRect_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
    {"SelectedItem.Icon.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_SelectedItemIconImageRect_*].hidden"}},
    {"SelectedItem.Icon.X", VARIABLE_TYPE_FLOAT, {QOR_SKIN_ICON_PATHS("canvasRect.x")}},
    {"SelectedItem.Icon.Width", VARIABLE_TYPE_FLOAT, {QOR_SKIN_ICON_PATHS("canvasRect.width")}},
    {"SelectedItem.Icon.Height", VARIABLE_TYPE_FLOAT, {QOR_SKIN_ICON_PATHS("canvasRect.height")}},
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ColorBackground_*].hidden"}},
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_ColorBackground_*].graphicsAttributes[fill].uniforms[0]"}},
    {"Background.Image", VARIABLE_TYPE_GUID, {"nodes[$_ImageBackground_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"Background.Image.SubImageID", VARIABLE_TYPE_UINT32,
     {"nodes[$_ImageBackground_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
    {"Background.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ImageBackground_*].hidden"}},
};

#undef QOR_SKIN_CAPTION_PATH
#undef QOR_SKIN_ICON_PATHS

} // namespace

// Builds one aspect for each pairing of three border variants with four looks, twelve in all, and
// gathers them in one content node for the template. A null text material ends the call with null
// before anything is built, while another null material just drops its part from the aspects that
// use it.
ITemplate2D<float>* guiCreateComboBoxAspectTemplate(const Rect<float>& frameCell, const Rect<float>& contentRect,
                                                    const Rect<float>& frameInnerRect, const Rect<float>& frameOuterRect,
                                                    const Rect<float>& buttonAspectRect,
                                                    const Rect<float>& buttonInnerRect,
                                                    const Rect<float>& buttonOuterRect, IMaterial* frameMaterial,
                                                    IMaterial* buttonMaterial, IMaterial* grayButtonMaterial,
                                                    IMaterial* iconColorMaterial, IMaterial* iconImageMaterial,
                                                    IMaterial* textMaterial, IMaterial* colorBackgroundMaterial,
                                                    IMaterial* imageBackgroundMaterial)
{
    if (anyNullArgument(COMBO_BOX_SIGNATURE, {textMaterial})) return nullptr;
    const Rect<float>& outer = frameOuterRect;
    // The thin border keeps one unit inside the outer rect, its width shrunk by one only.
    const Rect<float> thin(outer.x + 1, outer.y + 1, outer.width - 1, outer.height - 2);
    struct Feature {
        const char* word;
        Rect<float> content;
        Rect<float> inner;
        bool_t plainBorder;
        IMaterial* frame;
    };
    // NoBorder passes a null frame material, which skips the frame, and ThinBorder draws its
    // outline with the text material. Neither gets as far as atlasFrame, so their inner rects go
    // unread, but their content rects still set the frame container's inset.
    const Feature features[3] = {{"Normal", contentRect, frameInnerRect, 0, frameMaterial},
                                 {"NoBorder", outer, outer, 0, nullptr},
                                 {"ThinBorder", thin, thin, 1, textMaterial}};
    struct Look {
        const char* action;
        float column;
        bool_t gray;
    };
    // The column picks the button's cell in the skin image. Gray goes back to column 0 because it
    // differs by its material, not by its cell.
    static const Look looks[4] = {{"Normal", 0, 0}, {"MouseOn", 1, 0}, {"Click", 2, 0}, {"Gray", 0, 1}};
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const Feature& feature : features) {
        for (const Look& look : looks) {
            // The middle word is the same for every aspect; the action and the border variant tell
            // the twelve apart.
            const AspectWords words = {look.action, "Normal", feature.word};
            const ComboBoxRects rects = {frameCell,
                                         feature.content,
                                         feature.inner,
                                         outer,
                                         cellOf(buttonAspectRect, look.column, 2),
                                         buttonInnerRect,
                                         buttonOuterRect};
            const ComboBoxMaterials materials = {feature.frame,   look.gray ? grayButtonMaterial : buttonMaterial,
                                                 iconColorMaterial, iconImageMaterial,
                                                 textMaterial,      colorBackgroundMaterial,
                                                 imageBackgroundMaterial};
            // The arrow's image region and offset are the same in every look, so a pressed or
            // hovered button changes its frame cell only, and a gray one its material too.
            Held<Node> root = createResizableComboBoxAspect(build, "ComboBoxAspect", words.name(), rects,
                                                            Vector2<float>(0, 1), Rect<float>(24, 48, 10, 10),
                                                            feature.plainBorder, materials, look.gray);
            build.push(content.get(), root);
            // Registers the root just pushed under its three words, so the content holds both the
            // node and the entry that selects it.
            build.pushAspect(content.get(), words, {root.get()});
        }
    }
    SkinBuild::nameContent(content.get(), "ComboBoxTemplateContent", 8, 8);
    // The content is named before this point because take() gives the node up to the template. The
    // last argument repeats the name given to every aspect above, and the two should stay equal.
    return build.finish(Held<Node>(content.take()), QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID, {g_comboBoxRows},
                        "ComboBoxAspect");
}

// Builds a single aspect, a line inside a container that fills the widget, with the direction
// chosen by the flag. Unlike the combo box function, it has no early return for a null material:
// the check only makes the report.
ITemplate2D<float>* guiCreateSeparatorAspectTemplate(IMaterial* aspectMaterial, bool_t vertical)
{
    if (aspectMaterial == nullptr) qor_assertFailed(SEPARATOR_SIGNATURE, "p_aspectMaterial != NULL");
    const String name(vertical != 0 ? "VSeparatorAspect" : "HSeparatorAspect");
    SkinBuild build;
    Held<RectPart> content = build.rectPart(name, fillCanvas());
    // Set on the filling container and not on the line, so the collision area is the widget's
    // whole rect and not a strip 2 units thick.
    build.collide(content.get(), "SeparatorContainer", 1);
    // The line is 2 units thick and stretches to the far edge along the other axis, so only its
    // length follows the widget's size.
    Held<RectPart> line = build.rectPart(
        name, vertical != 0 ? canvasRect(0, 0, 2, 0, XAnchor::CENTER, YAnchor::TOP, WAnchor::WIDTH, HAnchor::BOTTOM)
                            : canvasRect(0, 0, 0, 2, XAnchor::LEFT, YAnchor::CENTER, WAnchor::RIGHT, HAnchor::HEIGHT));
    build.paint(line.get(), FILL, aspectMaterial);
    build.push(content.get(), line);
    // No descriptor rows are passed, so the separator adds no variables of its own.
    return build.finish(Held<Node>(content.take()), QOR_SEPARATOR_WIDGET_2D_CLASS_GUID);
}

} // namespace qor
