// The tool bar skins: the tool bar, a framed container per border variant, and its buttons, an
// icon above a caption in eight looks. The framed container aspect element lives here too; the
// scroll client area skin builds its aspects with it.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

// Parameter types only, as fixed text for the null check in guiCreateToolBarButtonAspectTemplate.
// Nothing ties it to the declaration, so a change to the parameter list must be repeated here.
const char* const TOOL_BAR_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateToolBarButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";

const char* const TOOL_BAR_BUTTON_ASPECT = "ToolBarButtonAspect";

// With "$" standing for the name given to finish, here ToolBarButtonAspect, the path reads
// nodes[ToolBarButtonAspect_IconRect_*].visible. The word IconRect must stay equal to the role
// createToolBarButtonAspect gives the icon part, or the variable no longer names that node.
const DescriptorRow g_iconVisibleRows[] = {
    {"Icon.Image.Visible", VARIABLE_TYPE_UINT8, {"nodes[$_IconRect_*].visible"}},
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
    // A null frame material means a look without a frame, as in the unchecked Normal and Gray
    // looks. The 0 is the thin-border flag, which the framed containers vary and the buttons do
    // not.
    if (frameMaterial != nullptr) pushFrame(build, root.get(), name, aspectName, 0, cell, inner, outer, frameMaterial);
    Held<RectPart> client = build.rectPart(partName(name, "ContainerRect", aspectName), shiftedByOuter(container, outer));
    // The captions take their width from their text and not from the button, so without clipping a
    // long one would run out over the frame.
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 2);
    build.push(root.get(), client);

    // The canvas and the icon's own origin both use CENTER and TOP, so the icon's top centre lies
    // 1 below the container's. In a container 40 wide the icon covers x 12 to 28 and y 1 to 17.
    Held<RectPart> icon = build.rectPart(
        partName(name, "IconRect", aspectName),
        withOrigin(canvasRect(0, 1, 16, 16, XAnchor::CENTER, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                   XAnchor::CENTER, YAnchor::TOP),
        1);
    if (icon) icon->setFitRectToCanvasSize(1);
    // Without an icon material the icon part is still made and pushed, only unpainted: the first
    // caption hangs from its bottom edge and the icon descriptors name it.
    if (iconMaterial != nullptr) build.paint(icon.get(), FILL, iconMaterial);
    build.push(client.get(), icon);

    // The caption 5 below the icon; in the gray looks the white copy 1 right and 6 below it, the gray
    // copy's bottom 1 below the white copy's.
    struct Caption {
        // Becomes part of the node name, which keeps the two gray copies apart.
        const char* role;
        // The height is added to that of the text: a text 12 high gives a black caption of 12 and
        // a white copy of 13.
        float x, y, height, originY;
        YAnchor originAnchor;
        const ColorRGBA<float>* colour;
    };
    // The order counts: the gray copy is placed from the bottom of the part before it, so the
    // white copy must come first.
    static const Caption captions[3] = {{"Caption", 0, 5, 0, 0, YAnchor::TOP, &COLOUR_BLACK},
                                        {"CaptionGray1", 1, 6, 1, 0, YAnchor::TOP, &COLOUR_WHITE},
                                        {"CaptionGray2", 0, 0, 0, 1, YAnchor::BOTTOM, &COLOUR_CAPTION_GRAY}};
    // Made only to read the default vertical placement, so the captions follow TextPage if that
    // default changes.
    const TextPage defaults;
    // The flag picks a slice of the table: entry 0 alone when it is clear, entries 1 and 2 when it
    // is set.
    for (const Caption* caption = gray ? captions + 1 : captions; caption != (gray ? captions + 3 : captions + 1);
         ++caption) {
        Held<TextPart> text = build.caption(
            partName(name, caption->role, aspectName), Rect<float>(0, 0, 100, 100),
            withOrigin(canvasRect(caption->x, caption->y, 0, caption->height, XAnchor::CENTER, YAnchor::PREV_BOTTOM,
                                  WAnchor::CONTENT_WIDTH, HAnchor::CONTENT_HEIGHT),
                       0, caption->originY, XAnchor::CENTER, caption->originAnchor),
            textMaterial, *caption->colour, TextIndentationEnum::CENTER, TextPageTypeEnum::SINGLELINE,
            static_cast<VerticalPlacementEnum>(defaults.m_vPlacement));
        // Pushed inside the loop, so that this caption is already the previous sibling when the
        // next one is anchored to PREV_BOTTOM.
        build.push(client.get(), text);
    }
    // The root's name carries the aspect name here, while the framed container below gives the
    // bare element name to the root of every variant.
    if (root) SkinBuild::place(root.get(), String((std::string(name) + aspectName.m_data).c_str()), fillCanvas(1, 1), 0);
    return root;
}

} // namespace

namespace skin {

// Builds the root of one border variant, with the frame, the backgrounds and the client area as
// siblings in that order. The rectangles are taken as given, so the caller has to choose
// container, inner and background to fit the border it asks for.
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
    // The NoBorder variant passes null here and gets no frame node at all.
    if (frameMaterial != nullptr)
        pushFrame(build, root.get(), name, aspectName, thinBorder, cell, inner, outer, frameMaterial);
    build.pushBackgrounds(root.get(), name, aspectName, shiftedByOuter(background, outer), colorMaterial,
                          imageMaterial);
    pushClientArea(build, root.get(), name, aspectName, shiftedByOuter(container, outer), widgetClassName);
    if (root) {
        SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
        root->setClipContent(1);
    }
    return root;
}

// Takes over the content, makes one aspect per border variant and turns the result into the
// template. Scroll bars in the pair are shared by the three variants; a skin without bars passes
// an empty pair.
ITemplate2D<float>* finishFramedContainerSkin(SkinBuild& build, Held<Content> content, const char* prefix,
                                              const Rect<float>& cell, const Rect<float>& outer,
                                              const BorderVariant (&variants)[3], IMaterial* colorMaterial,
                                              IMaterial* imageMaterial, const ScrollBarPair& bars,
                                              const guid_t& compatibleClass,
                                              std::initializer_list<DescriptorTable> tables)
{
    // The prefix is the source of the names: "ToolBar" gives ToolBarAspect, ToolBarWidget2D and
    // ToolBarTemplateContent.
    const std::string aspectElement = std::string(prefix) + "Aspect";
    const std::string widgetClass = std::string(prefix) + "Widget2D";
    for (const BorderVariant& variant : variants) {
        // Only the third word changes, so the variants differ by border alone; the button looks
        // vary the first two words instead.
        const AspectWords words = {"Normal", "Normal", variant.feature};
        Held<Node> root = createResizableFramedContainerAspect(
            build, aspectElement.c_str(), words.name(), widgetClass.c_str(), cell, variant.container, variant.inner,
            outer, variant.background, variant.thinBorder, variant.frame, colorMaterial, imageMaterial);
        placeBesideScrollBars(root.get(), bars);
        build.push(content.get(), root);
        build.pushAspect(content.get(), words, {root.get(), bars.horizontal.get(), bars.vertical.get()});
    }
    SkinBuild::nameContent(content.get(), (std::string(prefix) + "TemplateContent").c_str(), 8, 8);
    // The full element name goes in as the last argument, not the bare prefix as in the container
    // views, whose rows spell out "$Aspect_" themselves. The content is given away here and must
    // not be used afterwards.
    return build.finish(Held<Node>(content.take()), compatibleClass, tables, aspectElement.c_str());
}

} // namespace skin

// No argument is checked for null: a null frame material just leaves the Normal variant without a
// frame, and a null colour material does the same to ThinBorder.
ITemplate2D<float>* guiCreateToolBarAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                   const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                   const Rect<float>& backgroundRect, IMaterial* frameMaterial,
                                                   IMaterial* colorMaterial, IMaterial* imageMaterial)
{
    const Rect<float>& out = outerRect;
    // NoBorder uses the outer rectangle throughout, as no frame needs room. ThinBorder insets the
    // background by 1 and the content by 3, which leaves a margin of 2 between them, and hands the
    // colour material to the frame.
    const BorderVariant variants[3] = {
        {"Normal", containerRect, innerRect, backgroundRect, 0, frameMaterial},
        {"NoBorder", out, out, out, 0, nullptr},
        {"ThinBorder", insetBy(out, 3), insetBy(out, 1), insetBy(out, 1), 1, colorMaterial},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    return finishFramedContainerSkin(build, std::move(content), "ToolBar", cell, out, variants, colorMaterial,
                                     imageMaterial, ScrollBarPair(), QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID,
                                     {BACKGROUND_ROWS});
}

ITemplate2D<float>* guiCreateToolBarButtonAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                         const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                         IMaterial* mouseOnFrameMaterial, IMaterial* checkFrameMaterial,
                                                         IMaterial* /*unread*/, IMaterial* iconMaterial,
                                                         IMaterial* textMaterial)
{
    // Only the text material is required, since every look has a caption; a null frame or icon
    // material merely leaves something undrawn.
    if (anyNullArgument(TOOL_BAR_BUTTON_SIGNATURE, {textMaterial})) return nullptr;
    struct Look {
        AspectWords words;
        IMaterial* frame;
        bool_t gray;
    };
    // Four mouse states times two check states. The check frame serves Click and all four checked
    // looks, so a checked button looks the same under the mouse and when pressed; only Gray
    // changes its caption.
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
    // The template is declared for the plain button class, which is why the tool bar button
    // widgets are created as ordinary button widgets.
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {TEXT_FONT_ROWS, DescriptorTable(ICON_IMAGE_ROWS, "ToolBarButtonAspect_IconRect"),
                         g_iconVisibleRows, ICON_SIZE_ROWS},
                        TOOL_BAR_BUTTON_ASPECT);
}

} // namespace qor
