// The menu item skins a menu box shows its items in: one row with a hidden background, an icon (or,
// for the colour menu item, a colour swatch), the caption, the shortcut text and, for an item that
// opens a sub-menu, an arrow at the right edge.
#include "qor_itemCanvas2D.h"
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>

namespace qor {

using namespace skin;

namespace {

const char* const MENU_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateMenuItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*)";
const char* const COLOR_MENU_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateColorMenuItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*)";

const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);
const ColorRGBA<float> BACKGROUND(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1);

// The nine aspects: Normal, Gray and MouseOn of a plain item, a checked item and a parent item;
// the gray ones engrave their texts and show no arrow, the parent ones show the arrow.
struct MenuItemAspectRow {
    AspectWords words;
    bool_t gray;
    bool_t arrow;
};
const MenuItemAspectRow g_menuItemAspects[9] = {
    {{"Normal", "Normal", "Normal"}, 0, 0}, {{"Gray", "Normal", "Normal"}, 1, 0}, {{"MouseOn", "Normal", "Normal"}, 0, 0},
    {{"Normal", "Check", "Normal"}, 0, 0},  {{"Gray", "Check", "Normal"}, 1, 0},  {{"MouseOn", "Check", "Normal"}, 0, 0},
    {{"Normal", "Normal", "Parent"}, 0, 1}, {{"Gray", "Normal", "Parent"}, 1, 1}, {{"MouseOn", "Normal", "Parent"}, 0, 1},
};

// How the icon rect is painted: an icon image, or a colour swatch, white inside a black outline.
enum class MenuItemIcon { IMAGE, SWATCH };

// A text of the row, vertically centred with its content's size: the caption after the icon
// (PREV_RIGHT), the shortcut where the view puts it (its x comes from a variable).
ExtRect<float> rowText(float x, float y, float height, XAnchor xAnchor, float originX, float originY,
                       XAnchor originXAnchor)
{
    return withOrigin(canvasRect(x, y, 0, height, xAnchor, YAnchor::CENTER, WAnchor::CONTENT_WIDTH,
                                 HAnchor::CONTENT_HEIGHT),
                      originX, originY, originXAnchor, YAnchor::CENTER);
}

// One aspect of a menu item: the client container holds the background, the icon, the texts and
// the arrow. Only the caption (or its white copy) and the icon count for the content rect.
Held<Node> createSingleRowMenuItemAspect(SkinBuild& build, const char* name, const String& aspectName,
                                         IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                         IMaterial* textMaterial, IMaterial* arrowMaterial, bool_t gray, bool_t arrow,
                                         MenuItemIcon iconKind)
{
    Held<Node> root = build.create<Node>();
    Held<RectPart> container = build.rectPart(partName(name, "ContainerRect", aspectName), fillCanvas());
    if (container) container->setClipContent(1);
    build.collide(container.get(), "ClientContainer", 2);
    build.push(root.get(), container);

    Held<RectPart> background = build.rectPart(partName(name, "BackgroundColorRect", aspectName), fillCanvas());
    if (background) {
        background->setClipContent(0);
        background->setHidden(1);
    }
    build.paint(background.get(), FILL, backgroundMaterial, BACKGROUND);
    build.push(container.get(), background);

    Held<RectPart> icon = build.rectPart(
        partName(name, "IconRect", aspectName),
        withOrigin(canvasRect(9, 0, 16, 16, XAnchor::LEFT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT), 0, 0,
                   XAnchor::LEFT, YAnchor::CENTER),
        1);
    if (icon) {
        icon->setFitRectToCanvasSize(1);
        icon->setRelevantForContentRect(1);
    }
    if (iconMaterial != nullptr) {
        if (iconKind == MenuItemIcon::SWATCH) {
            build.paint(icon.get(), FILL, iconMaterial, WHITE);
            build.paint(icon.get(), STROKE, iconMaterial, BLACK);
        } else {
            build.paint(icon.get(), FILL, iconMaterial);
        }
    }
    build.push(container.get(), icon);

    struct TextRow {
        const char* role;
        ExtRect<float> canvas;
        const ColorRGBA<float>& colour;
        bool_t relevant;
    };
    const TextRow plain[] = {
        {"Caption", rowText(12, 0, 0, XAnchor::PREV_RIGHT, 0, 0, XAnchor::LEFT), BLACK, 1},
        {"Shortcut", rowText(0, 0, 0, XAnchor::LEFT, 0, 0, XAnchor::LEFT), BLACK, 0},
    };
    const TextRow engraved[] = {
        {"CaptionGray1", rowText(13, 1, 1, XAnchor::PREV_RIGHT, 0, 0, XAnchor::LEFT), WHITE, 1},
        {"CaptionGray2", rowText(0, 0, 0, XAnchor::PREV_RIGHT, 1, 0, XAnchor::RIGHT), GRAY, 0},
        {"ShortcutGray1", rowText(0, 0, 0, XAnchor::LEFT, -1, -1, XAnchor::LEFT), WHITE, 0},
        {"ShortcutGray2", rowText(0, 0, 0, XAnchor::LEFT, 0, 0, XAnchor::LEFT), GRAY, 0},
    };
    const TextRow* texts = gray ? engraved : plain;
    const size_t textCount = gray ? 4 : 2;
    for (size_t index = 0; index < textCount; ++index) {
        // The page's vertical placement stays its default, TOP.
        Held<TextPart> text =
            build.caption(partName(name, texts[index].role, aspectName), Rect<float>(0, 0, 100, 100),
                          texts[index].canvas, textMaterial, texts[index].colour, TextIndentationEnum::LEFT,
                          TextPageTypeEnum::SINGLELINE, VerticalPlacementEnum::TOP);
        if (text && texts[index].relevant) text->setRelevantForContentRect(1);
        build.push(container.get(), text);
    }

    if (!gray && arrow && arrowMaterial != nullptr) {
        Held<RectPart> image = build.rectPart(
            partName(name, "ArrowImage", aspectName),
            withOrigin(canvasRect(-10, 0, 10, 10, XAnchor::RIGHT, YAnchor::CENTER, WAnchor::WIDTH, HAnchor::HEIGHT), 0,
                       0, XAnchor::CENTER, YAnchor::CENTER),
            1);
        if (image) {
            image->setRect(Rect<float>(0, 0, 10, 10));
            image->setFitRectToCanvasSize(1);
        }
        build.paint(image.get(), FILL, arrowMaterial);
        build.push(container.get(), image);
    }
    if (root) SkinBuild::place(root.get(), String((std::string(name) + aspectName.m_data).c_str()), fillCanvas(1, 1), 0);
    return root;
}

// The text colour reaches the caption and the shortcut of one look, never their engraved copies.
#define QOR_SKIN_MENU_TEXT_COLOR_ROW(Variable, look) \
    {Variable "Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {"nodes[$_Caption_" look "*].graphicsAttributes[fill].uniforms[0]", \
      "nodes[$_Shortcut_" look "*].graphicsAttributes[fill].uniforms[0]"}}
#define QOR_SKIN_MENU_BACKGROUND_ROWS(Variable, look) \
    {Variable "Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {"nodes[$_BackgroundColorRect_" look "*].graphicsAttributes[fill].uniforms[0]"}}, \
    {Variable "Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_BackgroundColorRect_" look "*].hidden"}}
#define QOR_SKIN_MENU_LOOK_ROWS(Variable, look) \
    QOR_SKIN_MENU_TEXT_COLOR_ROW(Variable, look), QOR_SKIN_MENU_BACKGROUND_ROWS(Variable, look)
#define QOR_SKIN_MENU_FONT_ROW(Field, Type, field) \
    {"Text.Font." Field, Type, {"nodes[$_Caption*].font." field, "nodes[$_Shortcut*].font." field}}

// The thirty variables both menu items declare: texts, the layout read and written by the view,
// fonts, and the text and background of each look ("Selected" is the state Check).
const DescriptorRow g_menuItemRows[30] = {
    {"Text.String", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].text"}},
    {"Temp.ContentRect", VARIABLE_TYPE_RECT_FLOAT, {"nodes[$_Container*].contentRect"}},
    {"Shortcut.Text.String", VARIABLE_TYPE_STRING, {"nodes[$_Shortcut*].text"}},
    {"Temp.ShortcutWidth", VARIABLE_TYPE_FLOAT, {"nodes[$_Shortcut*].solvedRect.width"}},
    {"Shortcut.Offset.X", VARIABLE_TYPE_FLOAT, {"nodes[$_Shortcut*].canvasRect.x"}},
    QOR_SKIN_MENU_TEXT_COLOR_ROW("", "Normal-Normal"),
    QOR_SKIN_MENU_FONT_ROW("Family", VARIABLE_TYPE_STRING, "family"),
    QOR_SKIN_MENU_FONT_ROW("Size", VARIABLE_TYPE_FLOAT, "size"),
    QOR_SKIN_MENU_FONT_ROW("Bold", VARIABLE_TYPE_UINT8, "bold"),
    QOR_SKIN_MENU_FONT_ROW("Italic", VARIABLE_TYPE_UINT8, "italic"),
    QOR_SKIN_MENU_FONT_ROW("Underline", VARIABLE_TYPE_UINT8, "underline"),
    QOR_SKIN_MENU_FONT_ROW("StrikeOut", VARIABLE_TYPE_UINT8, "strikeOut"),
    QOR_SKIN_MENU_FONT_ROW("Raster", VARIABLE_TYPE_UINT8, "raster"),
    QOR_SKIN_MENU_BACKGROUND_ROWS("", "Normal-Normal"),
    QOR_SKIN_MENU_LOOK_ROWS("OutOfFocus.", "OutOfFocus-Normal"),
    QOR_SKIN_MENU_LOOK_ROWS("MouseOn.", "MouseOn-Normal"),
    QOR_SKIN_MENU_LOOK_ROWS("Selected.", "Normal-Check"),
    QOR_SKIN_MENU_LOOK_ROWS("Selected.OutOfFocus.", "OutOfFocus-Check"),
    QOR_SKIN_MENU_LOOK_ROWS("Selected.MouseOn.", "MouseOn-Check"),
};

#undef QOR_SKIN_MENU_TEXT_COLOR_ROW
#undef QOR_SKIN_MENU_BACKGROUND_ROWS
#undef QOR_SKIN_MENU_LOOK_ROWS
#undef QOR_SKIN_MENU_FONT_ROW

// The swatch's colour reaches every icon rect.
const DescriptorRow g_swatchColorRows[] = {
    {"Icon.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {"nodes[$_IconRect*].graphicsAttributes[fill].uniforms[0]"}},
};

// The content of a menu item skin: the nine aspects over the helper.
Held<Node> createMenuItemContent(SkinBuild& build, const char* name, MenuItemIcon iconKind,
                                 IMaterial* backgroundMaterial, IMaterial* iconMaterial, IMaterial* textMaterial,
                                 IMaterial* arrowMaterial)
{
    Held<Content> content = build.create<Content>();
    for (const MenuItemAspectRow& row : g_menuItemAspects) {
        Held<Node> root = createSingleRowMenuItemAspect(build, name, row.words.name(), backgroundMaterial, iconMaterial,
                                                        textMaterial, arrowMaterial, row.gray, row.arrow, iconKind);
        build.push(content.get(), root);
        build.pushAspect(content.get(), row.words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "MenuItemTemplateContent", 8, 8);
    return Held<Node>(content.take());
}

ItemCanvas2D<float> menuItemCanvas(float fixedHeight, bool_t addContentSize, float marginLeft, float marginRight)
{
    return ItemCanvas2D<float>(RectSize<float>(0, fixedHeight), 1, 0, addContentSize, addContentSize,
                               static_cast<uint8_t>(HorizontalPlacementEnum::LEFT),
                               static_cast<uint8_t>(VerticalPlacementEnum::TOP), marginLeft, marginRight, 0, 0, 8,
                               65536, 8, 65536);
}

} // namespace

ITemplate2D<float>* guiCreateMenuItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* iconMaterial,
                                                    IMaterial* textMaterial, IMaterial* arrowMaterial)
{
    if (anyNullArgument(MENU_ITEM_SIGNATURE, {backgroundMaterial, textMaterial})) return nullptr;
    const char* const name = "MenuItemAspect";
    SkinBuild build;
    Held<Node> content = createMenuItemContent(build, name, MenuItemIcon::IMAGE, backgroundMaterial, iconMaterial,
                                               textMaterial, arrowMaterial);
    static const ItemCanvas2D<float> canvas = menuItemCanvas(12, 1, 0, 0);
    return build.finish(std::move(content), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {g_menuItemRows, DescriptorTable(ICON_IMAGE_ROWS, "MenuItemAspect_IconRect"), ICON_SIZE_ROWS},
                        name, &QOR_MENU_ITEM_2D_CLASS_GUID, &canvas);
}

ITemplate2D<float>* guiCreateColorMenuItemAspectTemplate(IMaterial* backgroundMaterial, IMaterial* swatchMaterial,
                                                         IMaterial* textMaterial, IMaterial* arrowMaterial)
{
    if (anyNullArgument(COLOR_MENU_ITEM_SIGNATURE, {backgroundMaterial, textMaterial})) return nullptr;
    const char* const name = "ColorMenuItemAspect";
    SkinBuild build;
    Held<Node> content = createMenuItemContent(build, name, MenuItemIcon::SWATCH, backgroundMaterial, swatchMaterial,
                                               textMaterial, arrowMaterial);
    static const ItemCanvas2D<float> canvas = menuItemCanvas(8, 0, 32, 4);
    return build.finish(std::move(content), QOR_BUTTON_WIDGET_2D_CLASS_GUID,
                        {g_menuItemRows, g_swatchColorRows, ICON_SIZE_ROWS}, name, &QOR_MENU_ITEM_2D_CLASS_GUID,
                        &canvas);
}

} // namespace qor
