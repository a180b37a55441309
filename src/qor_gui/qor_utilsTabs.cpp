// The tab skins: the tab page item (one tab: an atlas frame, an icon, a caption and an optional exit
// button; the selected tab from the next atlas row) and the tab strip (a row of tabs laid out by a
// container view above a framed client box that shows the current client page).
#include "qor_itemCanvas2D.h"
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>

namespace qor {

using namespace skin;

namespace {

const char* const TAB_PAGE_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateTabPageItemAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::ITemplate2D<float>*)";

const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);

// The materials and the exit button of every tab aspect; the frame material varies by aspect.
struct TabPageItemParts {
    IMaterial* iconMaterial;  // may be null: the icon keeps its place and paints nothing
    IMaterial* textMaterial;  // may be null: no caption
    ITemplate2D<float>* exitButtonTemplate;  // may be null: no exit button
};

// One tab: the atlas frame; a clipping container inside the frame margins holding the icon and the
// caption (engraved when gray, one unit higher when selected); the client view rect, which takes the
// clicks itself; the exit button at the right end.
Held<Node> createResizableTabPageItemAspect(SkinBuild& build, const char* name, const String& aspectName,
                                            const Rect<float>& cell, const Rect<float>& inner,
                                            const Rect<float>& outer, IMaterial* frameMaterial,
                                            const TabPageItemParts& parts, bool_t selected, bool_t gray)
{
    Held<Node> root = build.create<Node>();
    Held<FramedPart> frame =
        build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer, frameMaterial);
    build.push(root.get(), frame);

    // Inside the frame's margins at the left, top and right; down to the bottom edge.
    Held<RectPart> container =
        build.rectPart(partName(name, "Container", aspectName),
                       insetCanvas(inner.x - outer.x, inner.y - outer.y,
                                   (inner.x + inner.width) - (outer.x + outer.width), 0));
    if (container) container->setClipContent(1);
    build.push(root.get(), container);

    Held<RectPart> icon = build.rectPart(
        partName(name, "IconRect", aspectName),
        withOrigin(canvasRect(3, -0.25f * (cell.height - outer.height), 16, 16, XAnchor::LEFT, YAnchor::CENTER,
                              WAnchor::WIDTH, HAnchor::HEIGHT),
                   0, 0, XAnchor::LEFT, YAnchor::CENTER),
        1);
    if (icon) {
        icon->setFitRectToCanvasSize(1);
        icon->setRelevantForContentRect(1);
    }
    if (parts.iconMaterial != nullptr) build.paint(icon.get(), FILL, parts.iconMaterial);
    build.push(container.get(), icon);

    if (parts.textMaterial != nullptr) {
        struct CaptionRow {
            const char* role;
            float x;
            float y;  // one less when selected
            float originX;
            XAnchor originXAnchor;
            const ColorRGBA<float>& colour;
            TextIndentationEnum indentation;
            bool_t relevant;
        };
        static const CaptionRow plain[] = {
            {"Caption", 3, 2, 0, XAnchor::LEFT, BLACK, TextIndentationEnum::LEFT, 1}};
        static const CaptionRow engraved[] = {
            {"CaptionGray1", 4, 3, 0, XAnchor::LEFT, WHITE, TextIndentationEnum::CENTER, 1},
            {"CaptionGray2", 0, 2, 1, XAnchor::RIGHT, GRAY, TextIndentationEnum::CENTER, 0}};
        const CaptionRow* rows = gray ? engraved : plain;
        for (size_t index = 0; index < (gray ? 2u : 1u); ++index) {
            const CaptionRow& row = rows[index];
            // The page's vertical placement stays its default, TOP.
            Held<TextPart> caption = build.caption(
                partName(name, row.role, aspectName), movedBy(inner, cell),
                withOrigin(canvasRect(row.x, row.y - (selected ? 1 : 0), 0, 4, XAnchor::PREV_RIGHT, YAnchor::CENTER,
                                      WAnchor::CONTENT_WIDTH, HAnchor::CONTENT_HEIGHT),
                           row.originX, 0, row.originXAnchor, YAnchor::CENTER),
                parts.textMaterial, row.colour, row.indentation, TextPageTypeEnum::SINGLELINE,
                VerticalPlacementEnum::TOP);
            if (caption && row.relevant) caption->setRelevantForContentRect(1);
            build.push(container.get(), caption);
        }
    }

    Held<RectPart> view = build.rectPart(String("WidgetClientViewRect"), fillCanvas());
    build.collide(view.get(), "ClientContainer", 2);
    build.push(root.get(), view);

    if (parts.exitButtonTemplate != nullptr) {
        Held<Button> exit = build.widget<Button>(
            partName(name, "ButtonExit", aspectName).m_data, parts.exitButtonTemplate, 1,
            canvasRect(0.25f * (cell.width - outer.width) - 22, -8 - 0.5f * (cell.height - outer.height), 17, 17,
                       XAnchor::RIGHT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT));
        if (exit) {
            exit->setForcedFocus(1);
            exit->setBehavior(ButtonWidget2DBehaviorEnum::EXIT);
        }
        build.push(root.get(), exit);
    }
    if (root) SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
    return root;
}

const DescriptorRow g_tabContentRectRows[] = {
    {"Temp.ContentRect", VARIABLE_TYPE_RECT_FLOAT, {"nodes[$_Container*].contentRect"}},
};
// The plain icon reaches the icons of every aspect; the other looks follow the shared icon rows.
const DescriptorRow g_tabIconRows[] = {
    {"Icon.Image", VARIABLE_TYPE_GUID, {"nodes[$_IconRect_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"Icon.Image.SubImageID", VARIABLE_TYPE_UINT32, {"nodes[$_IconRect_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
};
const DescriptorRow g_tabExitRows[] = {
    {"Buttons.Exit.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ButtonExit_*].hidden"}},
};

// The container view that lays out the tab strip's items; "$" is its node pattern.
const DescriptorRow g_tabStripViewRows[] = {
    {"ContainerView", VARIABLE_TYPE_OBJECT_REFERENCE, {"nodes[$].containerView"}},
    {"ContainerView.ViewItems", VARIABLE_TYPE_OBJECT_REFERENCE, {"nodes[$].viewItems"}},
    {"ContainerView.MaxHeightInRows", VARIABLE_TYPE_UINT32, {"nodes[$].maxHeightInRows"}},
    {"ContainerView.IrregularItems", VARIABLE_TYPE_UINT8, {"nodes[$].irregularItems"}},
};
// The client page the client box shows.
const DescriptorRow g_tabStripPageRows[] = {
    {"PageIndex", VARIABLE_TYPE_UINT32, {"nodes[WidgetClientViewRect].shortcutDepartureTargetIndex"}},
};

// The tab strip's client box: the stroked frame, and the clipping client container placed from the
// container rect, holding the backgrounds (over the whole cell) and the client view rect.
Held<Node> createTabStripClientBox(SkinBuild& build, const char* name, const String& aspectName,
                                   const char* widgetClassName, const Rect<float>& cell, const Rect<float>& container,
                                   const Rect<float>& inner, const Rect<float>& outer, IMaterial* frameMaterial,
                                   IMaterial* colorMaterial, IMaterial* imageMaterial)
{
    Held<Node> box = build.create<Node>();
    if (frameMaterial != nullptr) {
        Held<FramedPart> frame =
            build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer, frameMaterial, 1);
        build.push(box.get(), frame);
    }
    Held<RectPart> client = build.rectPart(partName(name, "Container", aspectName), shiftedByOuter(container, outer));
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 3);
    build.push(box.get(), client);
    // The backgrounds cover the whole cell.
    build.pushBackgrounds(client.get(), name, aspectName, shiftedByOuter(Rect<float>(0, 0, cell.width, cell.height), outer),
                          colorMaterial, imageMaterial);
    Held<RectPart> view = build.clientViewRect(fillCanvas(), widgetClassName);
    build.push(client.get(), view);
    if (box) {
        SkinBuild::place(box.get(), String(name), fillCanvas(1, 1), 0);
        box->setClipContent(1);
    }
    return box;
}

} // namespace

ITemplate2D<float>* guiCreateTabPageItemAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                       const Rect<float>& outerRect, IMaterial* frameMaterial,
                                                       IMaterial* selectedFrameMaterial, IMaterial* iconMaterial,
                                                       IMaterial* textMaterial, ITemplate2D<float>* exitButtonTemplate)
{
    if (anyNullArgument(TAB_PAGE_ITEM_SIGNATURE, {frameMaterial, selectedFrameMaterial})) return nullptr;
    const char* const name = "TabPageItemAspect";
    const TabPageItemParts parts = {iconMaterial, textMaterial, exitButtonTemplate};
    // The selected tab: the next atlas row, its own material, an outer rect 2 smaller on every side.
    const Rect<float> selectedOuter(outerRect.x + 2, outerRect.y + 2, outerRect.width - 4, outerRect.height - 4);
    const struct {
        AspectWords words;
        float row;
        bool_t selected;
        bool_t gray;
    } aspects[4] = {
        {{"Normal", "Normal", "Normal"}, 0, 0, 0},
        {{"Gray", "Normal", "Normal"}, 0, 0, 1},
        {{"Normal", "Check", "Normal"}, 1, 1, 0},
        {{"Gray", "Check", "Normal"}, 1, 1, 1},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const auto& aspect : aspects) {
        Held<Node> root = createResizableTabPageItemAspect(
            build, name, aspect.words.name(), cellOf(aspectRect, 0, aspect.row), innerRect,
            aspect.selected ? selectedOuter : outerRect, aspect.selected ? selectedFrameMaterial : frameMaterial, parts,
            aspect.selected, aspect.gray);
        build.push(content.get(), root);
        build.pushAspect(content.get(), aspect.words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "TabPageItemTemplateContent", 8, 8);
    static const ItemCanvas2D<float> canvas(RectSize<float>(36, 0), 0, 0, 1, 1,
                                            static_cast<uint8_t>(HorizontalPlacementEnum::LEFT),
                                            static_cast<uint8_t>(VerticalPlacementEnum::TOP), 0, 0, 0, 0, 16, 65536,
                                            16, 65536);
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {DescriptorTable(TEXT_FONT_ROWS, 1), g_tabContentRectRows, DescriptorTable(TEXT_FONT_ROWS + 1, 8),
                         g_tabIconRows, DescriptorTable(ICON_IMAGE_ROWS + 2, 18, "TabPageItemAspect_IconRect"),
                         ICON_SIZE_ROWS, g_tabExitRows},
                        name, &QOR_TAB_PAGE_ITEM_2D_CLASS_GUID, &canvas);
}

ITemplate2D<float>* guiCreateTabStripAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                    IMaterial* imageMaterial)
{
    SkinBuild build;
    Held<RectPart> root = build.rectPart(String("TabStripAspect"), fillCanvas());
    // The builder's own reference to the container view lasts until its draw order is set below,
    // after the root took its own.
    Held<IContainerViewElement2D<float> > view = build.element<IContainerViewElement2D<float> >(
        String("TabStripAspectContainerView"),
        canvasRect(0, 0, 0, 2, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::CONTENT_HEIGHT, 8, 8));
    if (view) {
        view->setIndex(0);
        view->setClipContent(1);
        view->setViewMode(ContainerViewModeEnum::ICONS);
        view->setParentToResize(0);
        view->setSignalEventToParent(2);
    }
    Held<RectPart> items = build.rectPart(
        String("ContainerViewElement2DItemsContainer"),
        canvasRect(2, 2, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, 8, 8));
    if (items) items->setIndex(0);
    build.push(view.get(), items);
    build.push(root.get(), view);

    Held<Node> box = createTabStripClientBox(build, "TabStripClientBox", String("Normal-Normal-Normal"),
                                             "TabStripWidget2D", cell, containerRect, innerRect, outerRect,
                                             frameMaterial, colorMaterial, imageMaterial);
    // The box has no vertical constraint: PREV_BOTTOM measures from the container view, so the box
    // starts 2 above the view's bottom edge and fills the rest of the root.
    if (box) {
        box->setCanvasRect(
            canvasRect(0, -2, 0, 0, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::BOTTOM, 8, 8));
        box->setUseCanvasRect(1);
        box->setStretchToCanvas(0);
    }
    build.push(root.get(), box);
    if (view && root) view->setDrawOrderFront(1);
    return build.finish(Held<Node>(root.take()), QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID,
                        {g_tabStripViewRows, CONTAINER_VIEW_ITEM_ROWS, g_tabStripPageRows},
                        "TabStripAspectContainerView");
}

} // namespace qor
