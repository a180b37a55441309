// The item skins shown by the views' item buttons: the single-row list item (icon left, caption to
// its right), the icon list item (icon cell on top, caption below), and the tree rows (tree item and
// parent property item, with the open/close sign before the icon), over a hidden background colour.
#include "qor_itemCanvas2D.h"
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>

namespace qor {

using namespace skin;

namespace {

// Builds the skin templates for list, icon list, tree, property and menu bar items. A public
// function first checks the materials it cannot do without, then fixes the sizes and places, and
// makes one node tree per aspect under a shared content through a SkinBuild of its own. The list
// and tree skins share one aspect builder, steered by an ItemLayout, and one finishing step; the
// menu bar item has its own builder. Descriptor tables then tie variable names such as
// "Text.Color" to node name patterns, so part names and patterns must change together.
const char* const SINGLE_ROW_LIST_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateSingleRowListItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*)";
// The signature strings go to anyNullArgument together with the pointers that must not be null.
// They are written by hand, so a changed parameter list has to be changed here as well.
const char* const TREE_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateSingleRowTreeItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, unsigned char)";
const char* const PARENT_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateParentPropertyItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, unsigned char)";
const char* const MENU_BAR_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateMenuBarItemAspectTemplate(qor::IMaterial*, qor::IMaterial*)";
const char* const ICON_LIST_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateIconListItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*)";

const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);
// The fill each background starts with. It stays unseen while the background part is hidden, and
// the "Background.Color" variables can replace it in the aspects they cover.
const ColorRGBA<float> SELECTION(153.0f / 255.0f, 201.0f / 255.0f, 239.0f / 255.0f, 1);

// The eight aspects of the list items: four actions for the states Normal and Check.
struct ItemAspectRow {
    // The words stand in the order action, state, feature. The patterns below rely on that order:
    // "Normal-Check" is the action Normal in the state Check.
    AspectWords words;
    // Swaps the single black caption for the white and gray pair that gives the embossed look.
    bool_t gray;
};
const ItemAspectRow g_itemAspects[8] = {
    {{"Normal", "Normal", "Normal"}, 0},  {{"Gray", "Normal", "Normal"}, 1},
    {{"OutOfFocus", "Normal", "Normal"}, 0}, {{"MouseOn", "Normal", "Normal"}, 0},
    {{"Normal", "Check", "Normal"}, 0},   {{"Gray", "Check", "Normal"}, 1},
    {{"OutOfFocus", "Check", "Normal"}, 0}, {{"MouseOn", "Check", "Normal"}, 0},
};

// What sets the two list items apart: the icon parts, the captions' places and pages.
struct ItemLayout {
    const char* aspectElementName;
    const char* contentName;
    // finishItem joins this to the element name to aim the icon image rows, so it must equal the
    // role under which createViewItemAspect names the painted icon part: "IconRect" for a row,
    // "IconImageRect" for an icon cell.
    const char* iconImageRole;  // the part the icon images reach
    // The caption tables in createViewItemAspect pick from this array by index, so the order is
    // fixed.
    ExtRect<float> captionCanvas[3];  // caption, white gray copy, gray copy
    // Also decides the caption's form: centred and multi-line with a cell, left-aligned and
    // single-line without.
    bool_t iconCell;                  // an icon cell holding a stretched icon image
    // Read only when iconCell is 0; the icon list item leaves it default-constructed.
    ExtRect<float> iconCanvas;        // the icon of a row
    ItemCanvas2D<float> suggestedCanvas;
};

// The open/close sign of a tree row: its atlas x, and its material where the row is a parent.
struct IndentSign {
    float x;
    // Null leaves the sign unpainted, but the part is still created and keeps its place in the
    // row.
    IMaterial* material;
};

// Sets the page type, and the margins only for the multi-line case; a single-line caption keeps
// the margins its page already had. A null caption is ignored.
void setItemCaptionPage(TextPart* caption, bool_t multiLine)
{
    if (caption == nullptr) return;
    TextPage& page = caption->getMutablePage();
    if (!multiLine) {
        page.m_pageType = TextPageTypeEnum::SINGLELINE;
        return;
    }
    page.m_pageType = TextPageTypeEnum::MULTILINE;
    page.m_marginLeft = 2.0;
    page.m_marginRight = 2.0;
    page.m_marginNewline = 1;
    page.m_marginMaxNewlines = 2;
}

// Builds one aspect as root, container, then background, optional sign, icon and captions as the
// container's children. The push order is part of the layout: canvases with PREV anchors are
// placed from the part before them, so moving or dropping a push shifts what follows. Parts are
// still used through get() after they have been pushed.
Held<Node> createViewItemAspect(SkinBuild& build, const ItemLayout& layout, const String& aspectName,
                                IMaterial* backgroundMaterial, IMaterial* iconMaterial, IMaterial* captionMaterial,
                                bool_t gray, const IndentSign* sign)
{
    const char* name = layout.aspectElementName;
    Held<Node> root = build.create<Node>();
    Held<RectPart> container = build.rectPart(partName(name, "ContainerRect", aspectName), fillCanvas());
    if (container) container->setClipContent(1);
    build.collide(container.get(), "ClientContainer", 2);
    build.push(root.get(), container);

    Held<RectPart> background = build.rectPart(partName(name, "BackgroundColorRect", aspectName), fillCanvas());
    // Hidden in all aspects, mouse-on and checked ones included. A highlight appears only once a
    // "Background.Color.Hidden" variable clears the flag for that look.
    if (background) {
        background->setClipContent(0);
        background->setHidden(1);
    }
    build.paint(background.get(), FILL, backgroundMaterial, SELECTION);
    build.push(container.get(), background);

    // List items pass no sign, and their icon is then anchored to the container's left edge
    // instead of to a preceding part.
    if (sign != nullptr) {
        Held<RectPart> indent = build.rectPart(
            partName(name, "IndentRect", aspectName),
            withOrigin(canvasRect(3, 0, 10, 10, XAnchor::LEFT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                       XAnchor::LEFT, YAnchor::CENTER),
            1);
        if (indent) {
            // Picks the 10 by 10 piece of the atlas; y stays 0, so the signs lie side by side in
            // one row of the image.
            indent->setRect(Rect<float>(sign->x, 0, 10, 10));
            indent->setFitRectToCanvasSize(1);
            indent->setRelevantForContentRect(1);
        }
        // A row without children gets no paint here, yet its sign part still takes up 10 units, so
        // icons and captions line up with those of parent rows.
        if (sign->material != nullptr) build.paint(indent.get(), FILL, sign->material);
        build.collide(indent.get(), "TreeItemOpenOrClose", 3);
        build.push(container.get(), indent);
    }

    // The cell fixes the room the icon takes, while the image inside it adapts its size within
    // that room. "Icon.Width" and "Icon.Height" match the role "IconRect" and so resize the cell,
    // whereas the icon image rows reach the inner "IconImageRect".
    if (layout.iconCell) {
        Held<RectPart> cell = build.rectPart(
            partName(name, "IconRect", aspectName),
            withOrigin(canvasRect(0, 0, 48, 48, XAnchor::CENTER, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                       XAnchor::CENTER, YAnchor::TOP));
        if (cell) {
            cell->setFitRectToCanvasSize(1);
            cell->setRelevantForContentRect(1);
        }
        Held<RectPart> image = build.rectPart(
            partName(name, "IconImageRect", aspectName),
            withOrigin(canvasRect(0, 0, 48, 48, XAnchor::CENTER, YAnchor::BOTTOM, WAnchor::RATIO_ASPECT_UPPER_LIMIT,
                                  HAnchor::RATIO_ASPECT_UPPER_LIMIT),
                       0, 0, XAnchor::CENTER, YAnchor::BOTTOM),
            1);
        if (image) {
            image->setRect(Rect<float>(0, 0, 16, 16));
            image->setFitRectToImageSize(1);
        }
        // The public functions let the icon material be null. The icon part then stays in the tree
        // without paint and still serves as the anchor for the caption.
        if (iconMaterial != nullptr) build.paint(image.get(), FILL, iconMaterial);
        build.push(cell.get(), image);
        // The container receives the cell and not the image, so the caption's PREV_BOTTOM anchor
        // measures from the bottom of the cell, whatever size the image takes.
        build.push(container.get(), cell);
    } else {
        Held<RectPart> icon = build.rectPart(partName(name, "IconRect", aspectName), layout.iconCanvas, 1);
        if (icon) {
            icon->setFitRectToCanvasSize(1);
            icon->setRelevantForContentRect(1);
        }
        if (iconMaterial != nullptr) build.paint(icon.get(), FILL, iconMaterial);
        build.push(container.get(), icon);
    }

    struct CaptionRow {
        const char* role;
        size_t canvas;
        // A reference, so a row must name a colour that outlives the table; the file-level
        // constants do, which the static tables below need.
        const ColorRGBA<float>& colour;
        bool_t relevant;
    };
    static const CaptionRow plain[] = {{"Caption", 0, BLACK, 1}};
    // The white copy must come first: the gray copy's canvas is anchored to the part before it,
    // and so to the white copy instead of the icon. Only the white copy counts towards the content
    // rect.
    static const CaptionRow embossed[] = {{"CaptionGray1", 1, WHITE, 1}, {"CaptionGray2", 2, GRAY, 0}};
    const CaptionRow* captions = gray ? embossed : plain;
    const TextIndentationEnum indentation = layout.iconCell ? TextIndentationEnum::CENTER : TextIndentationEnum::LEFT;
    // The bound has to follow the table chosen above: two embossed rows or one plain row.
    for (size_t index = 0; index < (gray ? 2u : 1u); ++index) {
        Held<TextPart> caption = build.create<TextPart>();
        if (caption) {
            caption->setRect(Rect<float>(0, 0, 100, 100));
            SkinBuild::place(caption.get(), partName(name, captions[index].role, aspectName),
                             layout.captionCanvas[captions[index].canvas], 0);
            if (captions[index].relevant) caption->setRelevantForContentRect(1);
            build.paint(caption.get(), FILL, captionMaterial, captions[index].colour);
            // The real text arrives through "Text.String", whose pattern "Caption*" also matches
            // "CaptionGray1" and "CaptionGray2", so both gray copies stay in step with the plain
            // caption.
            caption->setText(String(""));
            caption->setIndentation(indentation);
            caption->getMutableFont().m_family = String("Liberation Sans");
            caption->getMutableFont().m_size = 10;
            setItemCaptionPage(caption.get(), layout.iconCell);
        }
        build.push(container.get(), caption);
    }
    // Unlike the parts, the root has no role in its name: it is the element name directly followed
    // by the aspect name.
    if (root) SkinBuild::place(root.get(), String((std::string(name) + aspectName.m_data).c_str()), fillCanvas(1, 1), 0);
    return root;
}

// The item's looks by action and state: "" is the action Normal, "Selected" the state Check.
#define QOR_SKIN_ITEM_LOOK_ROWS(Variable, look) \
    {Variable "Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {"nodes[$_Caption_" look "*].graphicsAttributes[fill].uniforms[0]"}}, \
    {Variable "Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {"nodes[$_BackgroundColorRect_" look "*].graphicsAttributes[fill].uniforms[0]"}}, \
    {Variable "Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_BackgroundColorRect_" look "*].hidden"}}

const DescriptorRow g_itemTextStringRows[] = {
    {"Text.String", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].text"}},
};
// Only the tree rows move their captions.
const DescriptorRow g_itemTextXRows[] = {
    {"Text.X", VARIABLE_TYPE_FLOAT, {"nodes[$_Caption*].canvasRect.x"}},
};
// Reads the content rect of the container, which is made up from the parts marked as relevant: the
// sign if there is one, the icon or its cell, and one caption.
const DescriptorRow g_itemContentRectRows[] = {
    {"Temp.ContentRect", VARIABLE_TYPE_RECT_FLOAT, {"nodes[$_Container*].contentRect"}},
};
// The menu bar item's content rect is its client view rect's.
const DescriptorRow g_menuBarItemContentRectRows[] = {
    {"Temp.ContentRect", VARIABLE_TYPE_RECT_FLOAT, {"nodes[WidgetClientViewRect].contentRect"}},
};
// The colour patterns have an underscore straight after "Caption", so they miss the white and gray
// copies and the embossed colours stay fixed, while the font patterns use "Caption*" and reach all
// copies. The trailing star leaves the feature open, so the three features of a tree row share one
// look. No row covers the Gray action's colours. The menu bar item uses this table too, though it
// has no OutOfFocus aspects for those rows to match.
const DescriptorRow g_itemTextRows[] = {
    {"Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {"nodes[$_Caption_Normal-Normal*].graphicsAttributes[fill].uniforms[0]"}},
    {"Text.Font.Family", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].font.family"}},
    {"Text.Font.Size", VARIABLE_TYPE_FLOAT, {"nodes[$_Caption*].font.size"}},
    {"Text.Font.Bold", VARIABLE_TYPE_UINT8, {"nodes[$_Caption*].font.bold"}},
    {"Text.Font.Italic", VARIABLE_TYPE_UINT8, {"nodes[$_Caption*].font.italic"}},
    {"Text.Font.Underline", VARIABLE_TYPE_UINT8, {"nodes[$_Caption*].font.underline"}},
    {"Text.Font.StrikeOut", VARIABLE_TYPE_UINT8, {"nodes[$_Caption*].font.strikeOut"}},
    {"Text.Font.Raster", VARIABLE_TYPE_UINT8, {"nodes[$_Caption*].font.raster"}},
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_BackgroundColorRect_Normal-Normal*].graphicsAttributes[fill].uniforms[0]"}},
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_BackgroundColorRect_Normal-Normal*].hidden"}},
    QOR_SKIN_ITEM_LOOK_ROWS("OutOfFocus.", "OutOfFocus-Normal"),
    QOR_SKIN_ITEM_LOOK_ROWS("MouseOn.", "MouseOn-Normal"),
    QOR_SKIN_ITEM_LOOK_ROWS("Selected.", "Normal-Check"),
    QOR_SKIN_ITEM_LOOK_ROWS("Selected.OutOfFocus.", "OutOfFocus-Check"),
    QOR_SKIN_ITEM_LOOK_ROWS("Selected.MouseOn.", "MouseOn-Check"),
};
// The underscore after "IconRect" ties these to the part of exactly that role: the icon itself in
// a row, the cell in an icon list item.
const DescriptorRow g_itemIconSizeRows[] = {
    {"Icon.Width", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.width"}},
    {"Icon.Height", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.height"}},
};
// Moving the sign moves the whole row, because icon and caption are each placed from the part
// before them. With the default x of 3 the sign ends at 13, the icon runs from 19 to 35 and the
// caption starts at 41; an indent of 23 puts them at 33, 39 to 55 and 61.
const DescriptorRow g_itemIndentRows[] = {
    {"Indent", VARIABLE_TYPE_FLOAT, {"nodes[$_IndentRect_*].canvasRect.x"}},
};

#undef QOR_SKIN_ITEM_LOOK_ROWS

// The finishing of an item skin: the item class, the suggested item canvas, the content and the
// descriptors (the tree rows with their caption x and sign indent).
ITemplate2D<float>* finishItem(SkinBuild& build, Held<Content> content, const ItemLayout& layout,
                               const guid_t& itemClass, bool_t treeRow)
{
    // The content must be named before the next statement, which takes it out of its handle and
    // passes it on as the template's root node.
    SkinBuild::nameContent(content.get(), layout.contentName, 8, 8);
    // Gives, for example, "IconViewItemAspect_IconImageRect". It is a named string so that the
    // c_str() pointer in the table stays valid during the finish call.
    const std::string iconPrefix = std::string(layout.aspectElementName) + "_" + layout.iconImageRole;
    // For list items the two tree-only tables are passed empty, so the same list serves both kinds
    // of item.
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {g_itemTextStringRows, treeRow ? DescriptorTable(g_itemTextXRows) : DescriptorTable(),
                         g_itemContentRectRows, g_itemTextRows, DescriptorTable(ICON_IMAGE_ROWS, iconPrefix.c_str()), g_itemIconSizeRows,
                         treeRow ? DescriptorTable(g_itemIndentRows) : DescriptorTable()},
                        layout.aspectElementName, &itemClass, &layout.suggestedCanvas);
}

// A list item skin: the eight aspects.
ITemplate2D<float>* buildListItem(const ItemLayout& layout, IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                  IMaterial* captionMaterial)
{
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const ItemAspectRow& row : g_itemAspects) {
        // The null sign is what makes this a list item instead of a tree row.
        Held<Node> root = createViewItemAspect(build, layout, row.words.name(), backgroundMaterial, iconMaterial,
                                               captionMaterial, row.gray, nullptr);
        build.push(content.get(), root);
        // The aspect entry refers to the root just pushed, which links the three words to the node
        // tree to show for them.
        build.pushAspect(content.get(), row.words, {root.get()});
    }
    return finishItem(build, std::move(content), layout, QOR_LIST_ITEM_2D_CLASS_GUID, 0);
}

// A tree row skin: 24 aspects, the four looks of each state and feature ("Normal" a row without
// children, "ParentOpen", "ParentClosed"), the sign's atlas x from open and mouse-on, 60 further
// when shifted.
ITemplate2D<float>* buildTreeRow(const char* aspectElementName, const char* contentName, const guid_t& itemClass,
                                 IMaterial* backgroundMaterial, IMaterial* iconMaterial, IMaterial* captionMaterial,
                                 IMaterial* signMaterial, bool_t shifted)
{
    // Places a caption relative to the part before it and sizes it by its content. The one min
    // value is used for both width and height.
    const auto caption = [](float x, float y, float width, float height, float min, float originX, XAnchor originXAnchor) {
        return withOrigin(canvasRect(x, y, width, height, XAnchor::PREV_RIGHT, YAnchor::CENTER, WAnchor::CONTENT_WIDTH,
                                     HAnchor::CONTENT_HEIGHT, min, min),
                          originX, 0, originXAnchor, YAnchor::CENTER);
    };
    // The initialiser is positional and must follow the field order of ItemLayout. The icon hangs
    // on the sign's right edge here, which is why the sign part exists in rows without children
    // too.
    const ItemLayout layout = {
        aspectElementName,
        contentName,
        "IconRect",
        {caption(6, 0, 6, 0, 0, 0, XAnchor::LEFT), caption(6, 1, 6, 1, 0, 1, XAnchor::LEFT),
         caption(0, 0, 6, 0, 8, 1, XAnchor::RIGHT)},
        0,
        withOrigin(canvasRect(6, 0, 16, 16, XAnchor::PREV_RIGHT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                   XAnchor::LEFT, YAnchor::CENTER),
        ItemCanvas2D<float>(RectSize<float>(0, 0), 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 8, 65536, 24, 65536)};
    // Together the three lists give 2 x 3 x 4 = 24 aspects. The words also end up in the part
    // names, where the descriptor patterns look for them, and some are compared by spelling in the
    // loop below.
    static const char* const states[2] = {"Normal", "Check"};
    static const char* const features[3] = {"Normal", "ParentOpen", "ParentClosed"};
    static const char* const actions[4] = {"Normal", "Gray", "OutOfFocus", "MouseOn"};
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const char* state : states) {
        for (const char* feature : features) {
            for (const char* action : actions) {
                const AspectWords words = {action, state, feature};
                const bool_t parent = std::string(feature) != "Normal";
                const bool_t open = std::string(feature) == "ParentOpen";
                const bool_t mouseOn = std::string(action) == "MouseOn";
                // A closed sign starts at 10, or 20 under the mouse; an open one at 30, or 40
                // under the mouse. Shifting adds 60, so an open, shifted sign under the mouse is
                // at 10 + 20 + 10 + 60 = 100. Gray and OutOfFocus use the same sign as Normal. The
                // x is also worked out for rows without children, where the null material leaves
                // it without effect.
                const IndentSign sign = {10.0f + (open ? 20.0f : 0.0f) + (mouseOn ? 10.0f : 0.0f) + (shifted ? 60.0f : 0.0f),
                                         parent ? signMaterial : nullptr};
                // The sign is a local of this pass; it is read during the call and its address is
                // not kept by createViewItemAspect.
                Held<Node> root = createViewItemAspect(build, layout, words.name(), backgroundMaterial, iconMaterial,
                                                       captionMaterial, std::string(action) == "Gray", &sign);
                build.push(content.get(), root);
                build.pushAspect(content.get(), words, {root.get()});
            }
        }
    }
    return finishItem(build, std::move(content), layout, itemClass, 1);
}

// The canvas for the two list items: the row passes a zero size and sets both flags, the icon item
// passes 80 by 100 and sets neither. buildTreeRow spells out the same values as the row's, so a
// change meant for all single-row items has to be made there as well.
ItemCanvas2D<float> suggestedItemCanvas(const RectSize<float>& fixedSize, bool_t fitColumnWidth,
                                        bool_t addContentHeight)
{
    return ItemCanvas2D<float>(fixedSize, fitColumnWidth, 0, 0, addContentHeight, 0, 0, 0, 0, 0, 0, 8, 65536, 24,
                               65536);
}

// A menu bar item: the client view rect holds the client page, a hidden outlined background and the
// caption, 11 from the left and 2 from the top.
Held<Node> createMenuBarItemAspect(SkinBuild& build, const char* name, const String& aspectName,
                                   IMaterial* backgroundMaterial, IMaterial* textMaterial, bool_t gray)
{
    Held<Node> root = build.create<Node>();
    // Named without element or aspect, the same in each aspect, because the menu bar's content
    // rect row looks it up by this plain name.
    Held<RectPart> view = build.rectPart(String("WidgetClientViewRect"), fillCanvas());
    if (view) view->setClipContent(1);
    build.collide(view.get(), "ClientContainer", 2);
    build.push(root.get(), view);
    Held<RectPart> client = build.rectPart(partName(name, "Client", aspectName), fillCanvas());
    if (client) client->setShortcutDeparture(String("ButtonWidget2D"), String("Widget2DClientPage"), 0);
    build.push(view.get(), client);
    // One unit in from each side, which keeps the outline off the edges of the view that clips it.
    Held<RectPart> background =
        build.rectPart(partName(name, "BackgroundColorRect", aspectName), insetCanvas(1, 1, -1, -1));
    if (background) {
        background->setClipContent(0);
        background->setHidden(1);
    }
    build.paint(background.get(), FILL, backgroundMaterial, SELECTION);
    // The look variables address only the fill, so the outline stays black. It shows and hides
    // together with the fill, since the hidden flag belongs to the whole part.
    build.paint(background.get(), STROKE, backgroundMaterial, BLACK);
    build.push(view.get(), background);
    struct CaptionRow {
        const char* role;
        // Held by value, as this item has no ItemLayout whose canvases could be picked by index.
        ExtRect<float> canvas;
        const ColorRGBA<float>& colour;
        bool_t relevant;
    };
    const auto place = [](float x, float y, float width, float height) {
        return canvasRect(x, y, width, height, XAnchor::LEFT, YAnchor::TOP, WAnchor::CONTENT_WIDTH,
                          HAnchor::CONTENT_HEIGHT);
    };
    const CaptionRow plain[] = {{"Caption", place(11, 2, 0, 4), BLACK, 1}};
    // The white copy sits one unit right of and below the gray one, at (12, 3) against (11, 2),
    // and the gray copy takes the plain caption's position. Both are measured from the view's top
    // left corner, so unlike in the list items neither depends on the part before it.
    const CaptionRow embossed[] = {{"CaptionGray1", place(12, 3, 1, 1), WHITE, 1},
                                   {"CaptionGray2", place(11, 2, 0, 0), GRAY, 0}};
    const CaptionRow* captions = gray ? embossed : plain;
    for (size_t index = 0; index < (gray ? 2u : 1u); ++index) {
        Held<TextPart> caption = build.create<TextPart>();
        if (caption) {
            caption->setRect(Rect<float>(0, 0, 100, 100));
            SkinBuild::place(caption.get(), partName(name, captions[index].role, aspectName), captions[index].canvas, 0);
            if (captions[index].relevant) caption->setRelevantForContentRect(1);
            build.paint(caption.get(), FILL, textMaterial, captions[index].colour);
            caption->setText(String(""));
            caption->setIndentation(TextIndentationEnum::LEFT);
            caption->getMutableFont().m_family = String("Liberation Sans");
            caption->getMutableFont().m_size = 10;
            caption->getMutablePage().m_pageType = TextPageTypeEnum::SINGLELINE;
        }
        // The captions are children of the view and not of the client part, so the view's content
        // rect can take them in.
        build.push(view.get(), caption);
    }
    if (root) SkinBuild::place(root.get(), String((std::string(name) + aspectName.m_data).c_str()), fillCanvas(1, 1), 0);
    return root;
}

} // namespace

ITemplate2D<float>* guiCreateMenuBarItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* textMaterial)
{
    // Both materials are required here. The check runs before anything is created, so the early
    // return has nothing to release.
    if (anyNullArgument(MENU_BAR_ITEM_SIGNATURE, {backgroundMaterial, textMaterial})) return nullptr;
    // Six aspects instead of the list items' eight, as OutOfFocus is left out for both states.
    static const ItemAspectRow rows[6] = {
        {{"Normal", "Normal", "Normal"}, 0}, {{"Gray", "Normal", "Normal"}, 1}, {{"MouseOn", "Normal", "Normal"}, 0},
        {{"Normal", "Check", "Normal"}, 0},  {{"Gray", "Check", "Normal"}, 1},  {{"MouseOn", "Check", "Normal"}, 0},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const ItemAspectRow& row : rows) {
        Held<Node> root =
            createMenuBarItemAspect(build, "MenuItemAspect", row.words.name(), backgroundMaterial, textMaterial, row.gray);
        build.push(content.get(), root);
        build.pushAspect(content.get(), row.words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "MenuItemTemplateContent", 8, 8);
    const ItemCanvas2D<float> canvas(RectSize<float>(22, 0), 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 8, 65536, 8, 65536);
    // No icon, indent or caption position tables are passed, since this item has no such parts to
    // move.
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {g_itemTextStringRows, g_menuBarItemContentRectRows, g_itemTextRows}, "MenuItemAspect",
                        &QOR_MENU_ITEM_2D_CLASS_GUID, &canvas);
}

ITemplate2D<float>* guiCreateSingleRowTreeItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                             IMaterial* captionMaterial, IMaterial* signMaterial,
                                                             unsigned char shiftedSigns)
{
    // The icon and sign materials are not checked: without them those parts are made but not
    // painted, and the row keeps its spacing.
    if (anyNullArgument(TREE_ITEM_SIGNATURE, {backgroundMaterial, captionMaterial})) return nullptr;
    // The content name is the same as the single-row list item's; the element name and item class
    // tell the two apart. Any non-zero shiftedSigns selects the shifted signs.
    return buildTreeRow("SingleRowTreeViewItemAspect", "SingleRowListItemTemplateContent", QOR_TREE_ITEM_2D_CLASS_GUID,
                        backgroundMaterial, iconMaterial, captionMaterial, signMaterial, shiftedSigns != 0);
}

ITemplate2D<float>* guiCreateParentPropertyItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                              IMaterial* captionMaterial, IMaterial* signMaterial,
                                                              unsigned char shiftedSigns)
{
    // Same rules as for the tree item; only the element name, content name and item class differ,
    // so a change in buildTreeRow affects both.
    if (anyNullArgument(PARENT_PROPERTY_ITEM_SIGNATURE, {backgroundMaterial, captionMaterial})) return nullptr;
    return buildTreeRow("ParentPropertyItemAspect", "ParentPropertyItemTemplateContent",
                        QOR_PROPERTY_ITEM_2D_CLASS_GUID, backgroundMaterial, iconMaterial, captionMaterial,
                        signMaterial, shiftedSigns != 0);
}

ITemplate2D<float>* guiCreateSingleRowListItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                             IMaterial* captionMaterial)
{
    // The icon material may be null, which leaves the icon part unpainted.
    if (anyNullArgument(SINGLE_ROW_LIST_ITEM_SIGNATURE, {backgroundMaterial, captionMaterial})) return nullptr;
    const auto place = [](float x, float y, float width, float height, float min, float originX, XAnchor originXAnchor) {
        return withOrigin(canvasRect(x, y, width, height, XAnchor::PREV_RIGHT, YAnchor::CENTER, WAnchor::CONTENT_WIDTH,
                                     HAnchor::CONTENT_HEIGHT, min, min),
                          originX, 0, originXAnchor, YAnchor::CENTER);
    };
    // With the icon at 3 and 16 wide, it ends at 19 and the plain caption starts at 19 + 6 = 25.
    // The white copy starts one unit further right and one lower, at 26.
    const ItemLayout layout = {"SingleRowViewItemAspect",
                               "SingleRowListItemTemplateContent",
                               "IconRect",
                               {place(6, 0, 0, 0, 0, 0, XAnchor::LEFT), place(7, 1, 0, 1, 0, 0, XAnchor::LEFT),
                                place(0, 0, 0, 0, 8, 1, XAnchor::RIGHT)},
                               0,
                               withOrigin(canvasRect(3, 0, 16, 16, XAnchor::LEFT, YAnchor::CENTER, WAnchor::WIDTH,
                                                     HAnchor::HEIGHT),
                                          0, 0, XAnchor::LEFT, YAnchor::CENTER),
                               suggestedItemCanvas(RectSize<float>(0, 0), 1, 1)};
    return buildListItem(layout, backgroundMaterial, iconMaterial, captionMaterial);
}

ITemplate2D<float>* guiCreateIconListItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                        IMaterial* captionMaterial)
{
    if (anyNullArgument(ICON_LIST_ITEM_SIGNATURE, {backgroundMaterial, captionMaterial})) return nullptr;
    // Here width and height are anchored to the right and bottom edges, so the caption fills the
    // space left below the icon cell instead of following its content, which gives the multi-line
    // text a width to wrap in.
    const auto place = [](float x, float y, float width, float height, YAnchor yAnchor, float min, float originX) {
        return withOrigin(canvasRect(x, y, width, height, XAnchor::LEFT, yAnchor, WAnchor::RIGHT, HAnchor::BOTTOM, min,
                                     min),
                          originX, 0, XAnchor::LEFT, YAnchor::TOP);
    };
    // The cell is 48 high at the top, so the plain caption starts at 48 + 3 = 51 in the 100 high
    // item and the white copy at 52. The gray copy is anchored to the top of the white one, not to
    // its bottom, so the two overlap.
    const ItemLayout layout = {"IconViewItemAspect",
                               "IconListItemTemplateContent",
                               "IconImageRect",
                               {place(0, 3, 0, 0, YAnchor::PREV_BOTTOM, 0, 0), place(1, 4, 0, 1, YAnchor::PREV_BOTTOM, 0, 0),
                                place(0, 0, 0, 0, YAnchor::PREV_TOP, 8, 1)},
                               1,
                               ExtRect<float>(),
                               suggestedItemCanvas(RectSize<float>(80, 100), 0, 0)};
    return buildListItem(layout, backgroundMaterial, iconMaterial, captionMaterial);
}

} // namespace qor
