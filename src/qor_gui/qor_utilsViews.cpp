// The container-view skins: menu box, list view, tree view and property view, one framed and
// scrollable container view per border variant, with the two scroll bars of the scrollable skins.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>

namespace qor {

using namespace skin;

namespace {

// Each public builder has its own text because the null check runs there, before the shared
// buildContainerView, which no longer knows which builder was called. The texts hold parameter
// types only and must follow the declarations by hand.
const char* const MENU_BOX_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateMenuBoxAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
    "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";
const char* const TREE_VIEW_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateTreeViewAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
    "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";
const char* const PROPERTY_VIEW_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreatePropertyViewAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";
const char* const LIST_VIEW_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateListViewAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
    "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";

using ScrollBar = IScrollBarWidget2D<float>;

// One aspect of a container-view skin: the frame, then a clipping client container with the
// backgrounds, the container view and its items container, the client view rect and the scroll bars
// passed in. The trailing flags of the helper's full form never vary and are left out.
Held<Node> createResizableContainerViewAspect(SkinBuild& build, const char* name, const String& aspectName,
                                              const char* widgetClassName, const Rect<float>& cell,
                                              const Rect<float>& container, const Rect<float>& inner,
                                              const Rect<float>& outer, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                                              bool_t thinBorder, IMaterial* frameMaterial, IMaterial* colorMaterial,
                                              IMaterial* imageMaterial)
{
    // The root gets at most two children, the frame and the client container; everything else
    // hangs inside the client container and is clipped by it.
    Held<Node> root = build.create<Node>();
    // No frame node is made for a null material. NoBorder relies on this, and Normal or ThinBorder
    // lose their frame in the same way if the caller gave no material for it.
    if (frameMaterial != nullptr)
        pushFrame(build, root.get(), name, aspectName, thinBorder, cell, inner, outer, frameMaterial);
    const Rect<float>& K = container;
    Held<RectPart> client = build.rectPart(
        partName(name, "Container", aspectName),
        shiftedByOuter(K, outer));
    // Scrolled items can reach past the visible area; clipping at the container keeps them off the
    // frame.
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 2);
    // The client goes into the root while still empty and is filled through the same handle
    // afterwards, so that handle must stay valid after the push.
    build.push(root.get(), client);
    // Measured from the whole cell at (0, 0) and not from the container, so this canvas is the
    // same for all three variants; the clipping client container trims what lies outside it.
    const ExtRect<float> backgroundCanvas = shiftedByOuter(Rect<float>(0, 0, cell.width, cell.height), outer);
    build.pushBackgrounds(client.get(), name, aspectName, backgroundCanvas, colorMaterial, imageMaterial);
    Held<IContainerViewElement2D<float> > view =
        build.element<IContainerViewElement2D<float> >(partName(name, "ContainerView", aspectName), fillCanvas(8, 8));
    if (view) {
        view->setIndex(0);
        view->setViewMode(ContainerViewModeEnum::ROWS);
        view->setParentToResize(3);
        view->setSignalEventToParent(3);
    }
    // A fixed name without element or aspect name, so the items container is called the same in
    // every aspect and in all four skins, unlike the parts named through partName.
    Held<RectPart> items = build.rectPart(String("ContainerViewElement2DItemsContainer"), fillCanvas(8, 8));
    if (items) {
        items->setIndex(0);
        items->setClipContent(1);
    }
    build.push(view.get(), items);
    build.push(client.get(), view);
    Held<RectPart> clientView = build.clientViewRect(fillCanvas(), widgetClassName);
    build.push(client.get(), clientView);
    // Only the menu box passes bars in. They are pushed last, after the backgrounds, the view and
    // the client view rect; the other skins pass null because their bars are children of the
    // content.
    if (client && hScrollBar != nullptr) client->pushBack(hScrollBar);
    if (client && vScrollBar != nullptr) client->pushBack(vScrollBar);
    if (root) SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
    return root;
}

// The container-view descriptors; "$" is the skin's prefix ("MenuBox", "ListView").
#define QOR_SKIN_VIEW(tail) "nodes[$Aspect_ContainerView_*]." tail
// Bar must be a string literal, as the texts are joined by the preprocessor. With "HScrollBar" and
// the prefix ListView, the Max row leads to nodes[ListViewHScrollBar].max. The path names a single
// node, without a trailing "*", because one pair of bars serves all the variants.
#define QOR_SKIN_SCROLL_BAR_ROWS(Bar) \
    {Bar ".Enabled", VARIABLE_TYPE_UINT8, {"nodes[$" Bar "].enabled"}}, \
    {Bar ".Hidden", VARIABLE_TYPE_UINT8, {"nodes[$" Bar "].hidden"}}, \
    {Bar ".Max", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].max"}}, \
    {Bar ".SmallChange", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].smallChange"}}, \
    {Bar ".LargeChange", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].largeChange"}}, \
    {Bar ".Value", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].value"}}

// Each border variant has a container view and backgrounds of its own, so the paths end in "*"
// instead of naming one node. For the list view the columns row reads
// nodes[ListViewAspect_ContainerView_*].columns, and the word ContainerView has to match the role
// used when the part is named.
const DescriptorRow g_containerViewRows[] = {
    {"ContainerView", VARIABLE_TYPE_OBJECT_REFERENCE, {QOR_SKIN_VIEW("containerView")}},
    {"ContainerView.OffsetPosition.X", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("offsetPosition.x")}},
    {"ContainerView.OffsetPosition.Y", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("offsetPosition.y")}},
    {"ContainerView.Columns", VARIABLE_TYPE_OBJECT_REFERENCE, {QOR_SKIN_VIEW("columns")}},
    {"ContainerView.ViewItems", VARIABLE_TYPE_OBJECT_REFERENCE, {QOR_SKIN_VIEW("viewItems")}},
    {"ContainerView.MaxHeightInRows", VARIABLE_TYPE_UINT32, {QOR_SKIN_VIEW("maxHeightInRows")}},
    {"ContainerView.IrregularItems", VARIABLE_TYPE_UINT8, {QOR_SKIN_VIEW("irregularItems")}},
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$Aspect_ColorBackground_*].hidden"}},
    {"Background.Image", VARIABLE_TYPE_GUID,
     {"nodes[$Aspect_ImageBackground_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"Background.Image.SubImageID", VARIABLE_TYPE_UINT32,
     {"nodes[$Aspect_ImageBackground_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
    {"Background.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$Aspect_ImageBackground_*].hidden"}},
};
// The margins, which only the flat views declare.
const DescriptorRow g_containerViewMarginRows[] = {
    {"ContainerView.MarginLeft", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("marginLeft")}},
    {"ContainerView.MarginRight", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("marginRight")}},
    {"ContainerView.MarginTop", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("marginTop")}},
    {"ContainerView.MarginBottom", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("marginBottom")}},
    {"ContainerView.MarginNewline", VARIABLE_TYPE_UINT8, {QOR_SKIN_VIEW("marginNewline")}},
};
// After the item styling of the container view.
const DescriptorRow g_containerViewTailRows[] = {
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$Aspect_ColorBackground_*].graphicsAttributes[fill].uniforms[0]"}},
    QOR_SKIN_SCROLL_BAR_ROWS("HScrollBar"),
    QOR_SKIN_SCROLL_BAR_ROWS("VScrollBar"),
    {"Temp.ContainerSizeOnScreen", VARIABLE_TYPE_RECT_SIZE_FLOAT, {QOR_SKIN_VIEW("tempContainerSizeOnScreen")}},
    {"Temp.MaxContainerSize", VARIABLE_TYPE_RECT_SIZE_FLOAT, {QOR_SKIN_VIEW("tempMaxContainerSize")}},
    {"Temp.AverageItemSize", VARIABLE_TYPE_RECT_SIZE_FLOAT, {QOR_SKIN_VIEW("tempAverageItemSize")}},
};

#undef QOR_SKIN_VIEW
#undef QOR_SKIN_SCROLL_BAR_ROWS

// How the container-view skins differ: where the scroll bars go, the thin border's frame and the margins.
struct ContainerViewKind {
    // All names come from this: "ListView" yields ListViewAspect, ListViewWidget2D and
    // ListViewTemplateContent, and it replaces "$" in the descriptor rows.
    const char* prefix;
    const guid_t* compatibleClass;
    // The bars as children of the content shown through every aspect's layers, or (the menu box)
    // the same two bars in the client container of every aspect.
    bool_t sharedBars;
    // The "ThinBorder" frame: a black-stroked rect, or a framed rect in the colour material.
    bool_t thinBorderOutline;
    // Set for the menu box and the list view, clear for the tree view and the property view.
    bool_t marginVariables;
};

// Three border variants of the container-view aspect element.
ITemplate2D<float>* buildContainerView(const ContainerViewKind& kind, const Rect<float>& cell, const Rect<float>& container,
                                           const Rect<float>& inner, const Rect<float>& outer,
                                           IMaterial* frameMaterial, IMaterial* colorMaterial,
                                           IMaterial* imageMaterial, ITemplate2D<float>* hTemplate,
                                           ITemplate2D<float>* vTemplate)
{
    const char* prefix = kind.prefix;
    const bool_t sharedBars = kind.sharedBars;
    const std::string aspectElement = std::string(prefix) + "Aspect";
    const std::string widgetClass = std::string(prefix) + "Widget2D";
    SkinBuild build;
    // Needed before the bars, because shared bars are put straight into it.
    Held<Content> content = build.create<Content>();
    // Shared bars get the content as their parent and so become siblings of the roots, which is
    // what placing a root beside them relies on. For the menu box the parent is null, and the bars
    // are handed to each aspect instead.
    ScrollBarPair bars = makeScrollBarPair(build, prefix, hTemplate, vTemplate, sharedBars ? content.get() : nullptr);
    // One unit in from every side: an outer rectangle of (0, 0, 32, 32) gives (1, 1, 30, 30).
    const Rect<float> thin(outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2);
    // Has no background rectangle, unlike the tool bar's variants, because the backgrounds here
    // are always laid out from the cell.
    struct Variant {
        const char* feature;
        Rect<float> container;
        Rect<float> inner;
        bool_t thinBorder;
        IMaterial* frame;
    };
    // NoBorder keeps the container of Normal, so the items stay in the same place when the border
    // goes away. Its inner rectangle has no effect, as inner is only used for the frame and the
    // null material skips that. ThinBorder draws its frame with the colour material, and its
    // container starts 1 inside the outer rectangle.
    const Variant variants[3] = {{"Normal", container, inner, 0, frameMaterial},
                                 {"NoBorder", container, outer, 0, nullptr},
                                 {"ThinBorder", thin, thin, kind.thinBorderOutline, colorMaterial}};
    for (const Variant& variant : variants) {
        const AspectWords words = {"Normal", "Normal", variant.feature};
        // The bars go into the aspect only when they are not shared; passing them in both cases
        // would give them a second parent besides the content.
        Held<Node> root = createResizableContainerViewAspect(
            build, aspectElement.c_str(), words.name(), widgetClass.c_str(), cell, variant.container, variant.inner,
            outer, sharedBars ? nullptr : bars.horizontal.get(), sharedBars ? nullptr : bars.vertical.get(),
            variant.thinBorder, variant.frame, colorMaterial, imageMaterial);
        // The menu box's bars lie in each root's own client container, not beside the root: with no
        // sibling to name, the root reaches its parent's far edges.
        const ScrollBarPair noBars;
        placeBesideScrollBars(root.get(), sharedBars ? bars : noBars);
        build.push(content.get(), root);
        // With shared bars an aspect has to list them next to its root, or they would not show
        // with that aspect. The menu box's bars are already inside the root's client container, so
        // the root alone is enough.
        if (sharedBars)
            build.pushAspect(content.get(), words, {root.get(), bars.horizontal.get(), bars.vertical.get()});
        else
            build.pushAspect(content.get(), words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), (std::string(prefix) + "TemplateContent").c_str(), 8, 8);
    // The item rows are shared and carry no node path of their own, so they are given one here,
    // for example ListViewAspect_ContainerView_*. Only the pointer is passed on, so the string
    // must live until finish returns.
    const std::string viewPattern = aspectElement + "_ContainerView_*";
    // The tables are listed in a fixed order: view, margins, item styling, then background colour,
    // scroll bars and temporaries. A skin without margins puts an empty table in the second place,
    // which keeps the order of the others.
    return build.finish(Held<Node>(content.take()), *kind.compatibleClass,
                        {g_containerViewRows,
                         kind.marginVariables ? DescriptorTable(g_containerViewMarginRows) : DescriptorTable(),
                         DescriptorTable(CONTAINER_VIEW_ITEM_ROWS, viewPattern.c_str()), g_containerViewTailRows},
                        prefix);
}

} // namespace

ITemplate2D<float>* guiCreateTreeViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                    IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                    ITemplate2D<float>* vScrollBarTemplate)
{
    // Both scroll bar templates are required because the two bars are built from them for every
    // kind of view. The materials are not checked, as the aspects can be built without them.
    if (anyNullArgument(TREE_VIEW_SIGNATURE, {hScrollBarTemplate, vScrollBarTemplate})) return nullptr;
    // Shared bars, a black-stroked thin border and no margin variables. It is static because the
    // kind never depends on the arguments.
    static const ContainerViewKind treeView = {"TreeView", &QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, 1, 1, 0};
    return buildContainerView(treeView, cell, containerRect, innerRect, outerRect, frameMaterial, colorMaterial,
                              imageMaterial, hScrollBarTemplate, vScrollBarTemplate);
}

// Takes the same path as the tree view and differs in the prefix, the widget class and the thin
// border flag.
ITemplate2D<float>* guiCreatePropertyViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                        const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                        IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                        IMaterial* imageMaterial,
                                                        ITemplate2D<float>* hScrollBarTemplate,
                                                        ITemplate2D<float>* vScrollBarTemplate)
{
    if (anyNullArgument(PROPERTY_VIEW_SIGNATURE, {hScrollBarTemplate, vScrollBarTemplate})) return nullptr;
    // The property view's thin border is a framed rect cut with the colour material.
    static const ContainerViewKind propertyView = {"PropertyView", &QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, 1, 0, 0};
    return buildContainerView(propertyView, cell, containerRect, innerRect, outerRect, frameMaterial, colorMaterial,
                              imageMaterial, hScrollBarTemplate, vScrollBarTemplate);
}

// The only one of the four whose bars lie inside the client container; that container clips them
// together with the items.
ITemplate2D<float>* guiCreateMenuBoxAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                   const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                   IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                   IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                   ITemplate2D<float>* vScrollBarTemplate)
{
    if (anyNullArgument(MENU_BOX_SIGNATURE, {hScrollBarTemplate, vScrollBarTemplate})) return nullptr;
    // Bars not shared, outlined thin border, margins declared. The margin variables matter here,
    // as the menu box widget template sets a left and a right margin.
    static const ContainerViewKind menuBox = {"MenuBox", &QOR_MENU_BOX_WIDGET_2D_CLASS_GUID, 0, 1, 1};
    return buildContainerView(menuBox, cell, containerRect, innerRect, outerRect, frameMaterial, colorMaterial, imageMaterial, hScrollBarTemplate,
                                  vScrollBarTemplate);
}

// Like the tree view in its shared bars and outlined thin border, but with the margin variables
// added.
ITemplate2D<float>* guiCreateListViewAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                    IMaterial* imageMaterial, ITemplate2D<float>* hScrollBarTemplate,
                                                    ITemplate2D<float>* vScrollBarTemplate)
{
    if (anyNullArgument(LIST_VIEW_SIGNATURE, {hScrollBarTemplate, vScrollBarTemplate})) return nullptr;
    static const ContainerViewKind listView = {"ListView", &QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, 1, 1, 1};
    return buildContainerView(listView, cell, containerRect, innerRect, outerRect, frameMaterial, colorMaterial, imageMaterial, hScrollBarTemplate,
                                  vScrollBarTemplate);
}

} // namespace qor
