// The tool bar skins: the tool bar, a framed container per border variant, and its buttons, an
// icon above a caption in eight looks. The framed container aspect element lives here too; the
// scroll client area skin builds its aspects with it.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

const char* const TOOL_BAR_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateToolBarButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";

const ColorRGBA<float> BLACK(0, 0, 0, 1);
const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BACKGROUND(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1);

const char* const TOOL_BAR_ASPECT = "ToolBarAspect";
const char* const TOOL_BAR_BUTTON_ASPECT = "ToolBarButtonAspect";

const DescriptorRow g_iconSizeRows[] = {
    {"Icon.Image.Visible", VARIABLE_TYPE_UINT8, {"nodes[$_IconRect_*].visible"}},
    {"Icon.Width", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.width"}},
    {"Icon.Height", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.height"}},
};

// One look of a tool bar button: an optional frame filling the widget, the clipping client container
// with the 16 by 16 icon near its top and the caption (gray looks: a white and a gray copy) below it.
// The fourth material and the two flags of the helper's full form are never read and are left out.
Held<Node> createToolBarButtonAspect(SkinBuild& build, const char* name, const String& aspectName,
                                     const Rect<float>& cell, const Rect<float>& container, const Rect<float>& inner,
                                     const Rect<float>& outer, IMaterial* frameMaterial, IMaterial* iconMaterial,
                                     IMaterial* textMaterial, bool_t gray)
{
    Held<Node> root = build.create<Node>();
    if (frameMaterial != nullptr) {
        Held<FramedPart> frame =
            build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer, frameMaterial, 0);
        build.push(root.get(), frame);
    }
    Held<RectPart> client = build.rectPart(partName(name, "ContainerRect", aspectName), shiftedByOuter(container, outer));
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 2);
    build.push(root.get(), client);

    Held<RectPart> icon = build.rectPart(
        partName(name, "IconRect", aspectName),
        withOrigin(canvasRect(0, 1, 16, 16, XAnchor::CENTER, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                   XAnchor::CENTER, YAnchor::TOP),
        1);
    if (icon) icon->setFitRectToCanvasSize(1);
    if (iconMaterial != nullptr) build.paint(icon.get(), FILL, iconMaterial);
    build.push(client.get(), icon);

    // The caption 5 below the icon; in the gray looks the white copy 1 right and 6 below it, the gray
    // copy's bottom 1 below the white copy's.
    struct Caption {
        const char* role;
        float x, y, height, originY;
        YAnchor originAnchor;
        const ColorRGBA<float>* colour;
    };
    static const Caption captions[3] = {{"Caption", 0, 5, 0, 0, YAnchor::TOP, &BLACK},
                                        {"CaptionGray1", 1, 6, 1, 0, YAnchor::TOP, &WHITE},
                                        {"CaptionGray2", 0, 0, 0, 1, YAnchor::BOTTOM, &GRAY}};
    const TextPage defaults;
    for (const Caption* caption = gray ? captions + 1 : captions; caption != (gray ? captions + 3 : captions + 1);
         ++caption) {
        Held<TextPart> text = build.caption(
            partName(name, caption->role, aspectName), Rect<float>(0, 0, 100, 100),
            withOrigin(canvasRect(caption->x, caption->y, 0, caption->height, XAnchor::CENTER, YAnchor::PREV_BOTTOM,
                                  WAnchor::CONTENT_WIDTH, HAnchor::CONTENT_HEIGHT),
                       0, caption->originY, XAnchor::CENTER, caption->originAnchor),
            textMaterial, *caption->colour, TextIndentationEnum::CENTER, TextPageTypeEnum::SINGLELINE,
            static_cast<VerticalPlacementEnum>(defaults.m_vPlacement));
        build.push(client.get(), text);
    }
    if (root) SkinBuild::place(root.get(), String((std::string(name) + aspectName.m_data).c_str()), fillCanvas(1, 1), 0);
    return root;
}

} // namespace

namespace skin {

Held<Node> createResizableFramedContainerAspect(SkinBuild& build, const char* aspectElementName,
                                                const String& aspectName, const char* widgetClassName,
                                                const Rect<float>& cell, const Rect<float>& container,
                                                const Rect<float>& inner, const Rect<float>& outer,
                                                const Rect<float>& background, bool_t thinBorder,
                                                IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                IMaterial* imageMaterial)
{
    const char* name = aspectElementName;
    Held<Node> root = build.create<Node>();
    if (frameMaterial != nullptr) {
        if (thinBorder) {
            Held<RectPart> line = build.rectPart(partName(name, "FramedRect", aspectName), fillCanvas());
            build.paint(line.get(), STROKE, frameMaterial, BLACK);
            build.push(root.get(), line);
        } else {
            Held<FramedPart> frame =
                build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer, frameMaterial, 0);
            build.push(root.get(), frame);
        }
    }
    const ExtRect<float> backgroundCanvas = shiftedByOuter(background, outer);
    if (colorMaterial != nullptr) {
        Held<RectPart> colour = build.rectPart(partName(name, "ColorBackground", aspectName), backgroundCanvas);
        if (colour) colour->setClipContent(0);
        build.paint(colour.get(), FILL, colorMaterial, BACKGROUND);
        build.push(root.get(), colour);
    }
    if (imageMaterial != nullptr) {
        Held<RectPart> image = build.rectPart(partName(name, "ImageBackground", aspectName), backgroundCanvas);
        if (image) {
            image->setClipContent(0);
            image->setHidden(1);
        }
        build.paint(image.get(), FILL, imageMaterial);
        build.push(root.get(), image);
    }
    Held<RectPart> client = build.rectPart(partName(name, "Container", aspectName), shiftedByOuter(container, outer));
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 2);
    build.push(root.get(), client);
    Held<IClientAreaElement2D<float> > view =
        build.clientViewRect<IClientAreaElement2D<float> >(fillCanvas(), widgetClassName);
    build.push(client.get(), view);
    if (root) {
        SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
        root->setClipContent(1);
    }
    return root;
}

} // namespace skin

ITemplate2D<float>* guiCreateToolBarAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                   const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                   const Rect<float>& backgroundRect, IMaterial* frameMaterial,
                                                   IMaterial* colorMaterial, IMaterial* imageMaterial)
{
    const Rect<float>& out = outerRect;
    const BorderVariant variants[3] = {
        {"Normal", containerRect, innerRect, backgroundRect, 0, frameMaterial},
        {"NoBorder", out, out, out, 0, nullptr},
        {"ThinBorder", insetBy(out, 3), insetBy(out, 1), insetBy(out, 1), 1, colorMaterial},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const BorderVariant& variant : variants) {
        const AspectWords words = {"Normal", "Normal", variant.feature};
        Held<Node> root = createResizableFramedContainerAspect(
            build, TOOL_BAR_ASPECT, words.name(), "ToolBarWidget2D", cell, variant.container, variant.inner, out,
            variant.background, variant.thinBorder, variant.frame, colorMaterial, imageMaterial);
        if (root) root->setCanvasRect(upToNextCanvas());
        build.push(content.get(), root);
        build.pushAspect(content.get(), words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "ToolBarTemplateContent", 8, 8);
    return build.finish(Held<Node>(content.take()), QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID, {BACKGROUND_ROWS},
                        TOOL_BAR_ASPECT);
}

ITemplate2D<float>* guiCreateToolBarButtonAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                         const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                         IMaterial* mouseOnFrameMaterial, IMaterial* checkFrameMaterial,
                                                         IMaterial* /*unread*/, IMaterial* iconMaterial,
                                                         IMaterial* textMaterial)
{
    if (anyNullArgument(TOOL_BAR_BUTTON_SIGNATURE, {textMaterial})) return nullptr;
    struct Look {
        AspectWords words;
        IMaterial* frame;
        bool_t gray;
    };
    const Look looks[8] = {
        {{"Normal", "Normal", "Normal"}, nullptr, 0},
        {{"MouseOn", "Normal", "Normal"}, mouseOnFrameMaterial, 0},
        {{"Click", "Normal", "Normal"}, checkFrameMaterial, 0},
        {{"Gray", "Normal", "Normal"}, nullptr, 1},
        {{"Normal", "Check", "Normal"}, checkFrameMaterial, 0},
        {{"MouseOn", "Check", "Normal"}, checkFrameMaterial, 0},
        {{"Click", "Check", "Normal"}, checkFrameMaterial, 0},
        {{"Gray", "Check", "Normal"}, checkFrameMaterial, 1},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const Look& look : looks) {
        Held<Node> root = createToolBarButtonAspect(build, TOOL_BAR_BUTTON_ASPECT, look.words.name(), cell,
                                                    containerRect, innerRect, outerRect, look.frame, iconMaterial,
                                                    textMaterial, look.gray);
        build.push(content.get(), root);
        build.pushAspect(content.get(), look.words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "ToolBarButtonTemplateContent", 8, 8);
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {TEXT_FONT_ROWS, DescriptorTable(ICON_IMAGE_ROWS, "ToolBarButtonAspect_IconRect"),
                         g_iconSizeRows},
                        TOOL_BAR_BUTTON_ASPECT);
}

} // namespace qor
