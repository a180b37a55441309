// The button skins: regular, icon, window, scroll-bar and check buttons.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

// Turns atlas rects and materials into button widget templates. Each public creator first passes
// its required materials and one of these signature strings to anyNullArgument, then fills one
// multi-aspect content with a root element per aspect. The roots come from two helpers: one makes
// a stretchable framed button, the other an image of fixed size with an optional caption beside
// it. pushAspectRoot files each root in the content, and SkinBuild::finish turns the content into
// the template. The one SkinBuild carries any failure along, so the loops run on after a failed
// creation and finish gives the null result.
const char* const REGULAR_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateRegularButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";
const char* const ICON_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateIconButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*)";
const char* const WINDOW_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateWindowButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, qor::IMaterial*, unsigned int, bool_t)";
const char* const SCROLL_BAR_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateScrollBarButtonAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
    "unsigned int, bool_t)";
const char* const CHECK_BUTTON_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateCheckButtonAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*)";

// The widget class whose client page the client view of both aspect helpers departs to.
const char* const BUTTON_CLASS_NAME = "ButtonWidget2D";

const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);

// The eight aspects of the regular, icon and check buttons: cell (column, row), gray caption.
struct ButtonAspectRow {
    // The words also name the parts: name() gives action-state-feature, so the last row below
    // yields part names ending in "_Gray-Check-Normal".
    AspectWords words;
    float column;
    float row;
    bool_t grayText;
};

// The column follows the action and the row follows the state, so the atlas must hold four cells
// across and two down. With an aspect rect of (0, 0, 20, 20), Gray with Check is column 3, row 1,
// the cell at (60, 20).
const ButtonAspectRow g_buttonAspects[] = {
    {{"Normal", "Normal", "Normal"}, 0, 0, 0}, {{"MouseOn", "Normal", "Normal"}, 1, 0, 0},
    {{"Click", "Normal", "Normal"}, 2, 0, 0},  {{"Gray", "Normal", "Normal"}, 3, 0, 1},
    {{"Normal", "Check", "Normal"}, 0, 1, 0},  {{"MouseOn", "Check", "Normal"}, 1, 1, 0},
    {{"Click", "Check", "Normal"}, 2, 1, 0},   {{"Gray", "Check", "Normal"}, 3, 1, 1},
};

// With "$" replaced, the first path reads "nodes[RegularButtonAspect_IconRect_*].visible". It
// selects the icon parts of all aspects at once, and only while createResizableButtonAspect names
// them with the role "IconRect".
const DescriptorRow g_iconLayoutRows[] = {
    {"Icon.Image.Visible", VARIABLE_TYPE_UINT8, {"nodes[$_IconRect_*].visible"}},
    {"Icon.Width", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.width"}},
    {"Icon.Height", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.height"}},
};
// The icon button has no visibility variable.
const DescriptorRow g_iconSizeRows[] = {g_iconLayoutRows[1], g_iconLayoutRows[2]};

// The captions of an aspect: an embossed pair (white one unit right of and below the place, gray at
// it) when gray, one black caption otherwise. place(dx, dy) gives the canvas rect moved by dx, dy.
template <class Place>
void pushCaptions(SkinBuild& build, Node* container, const char* name, const String& aspectName,
                  const Rect<float>& rect, IMaterial* textMaterial, bool_t grayText, TextIndentationEnum indentation,
                  Place place)
{
    struct CaptionRow {
        const char* role;
        float shift;
        // Held by reference, which is sound because the tables below bind it to constants of this
        // file that live as long as the static tables do.
        const ColorRGBA<float>& colour;
    };
    // The roles differ on purpose: the font and text paths "$_Caption*" match "CaptionGray1" and
    // "CaptionGray2" too, while the colour path "$_Caption_*" matches just the plain "Caption". A
    // colour variable therefore leaves the white and gray of the embossed pair alone.
    static const CaptionRow embossed[] = {{"CaptionGray1", 1, WHITE}, {"CaptionGray2", 0, GRAY}};
    static const CaptionRow plain[] = {{"Caption", 0, BLACK}};
    const CaptionRow* rows = grayText ? embossed : plain;
    // Must agree with the length of the table chosen above, since the loop has no other bound.
    const size_t count = grayText ? 2 : 1;
    for (size_t index = 0; index < count; ++index) {
        Held<TextPart> caption = build.caption(partName(name, rows[index].role, aspectName), rect,
                                               place(rows[index].shift), textMaterial, rows[index].colour, indentation,
                                               TextPageTypeEnum::SINGLELINE, VerticalPlacementEnum::CENTER);
        // The parent receives the caption while the owner still drops its own reference at the end
        // of the pass. A caption that could not be made is skipped here and has already marked the
        // build failed.
        build.push(container, caption);
    }
}

// A framed, stretchable button with an icon and a caption. Without an icon material an icon rect of
// positive size draws that part of the atlas as the icon; without a text material there is no caption.
Held<Node> createResizableButtonAspect(SkinBuild& build, const char* name, const String& aspectName,
                                          const Rect<float>& cell, const Rect<float>& inner, const Rect<float>& outer,
                                          const Vector2<float>& iconOffset, const Rect<float>& iconRect,
                                          IMaterial* aspectMaterial, IMaterial* iconMaterial,
                                          IMaterial* textMaterial, bool_t grayText)
{
    // A null root does not end the function: the parts are still made, the pushes into it do
    // nothing, and the owners release the parts on return.
    Held<Node> root = build.create<Node>();
    Held<FramedPart> frame = build.framedRect(partName(name, "FramedRect", aspectName), cell, inner, outer,
                                              aspectMaterial);
    build.push(root.get(), frame);
    Held<RectPart> container = build.clientContainer(partName(name, "Container", aspectName));
    build.push(root.get(), container);

    // The icon material takes precedence. A zero width or height is how a caller asks for no icon
    // at all, as the icon button does without its material and the scroll-bar buttons of kind 3
    // do.
    const bool_t atlasIcon = iconMaterial == nullptr && iconRect.width > 0 && iconRect.height > 0;
    if (iconMaterial != nullptr || atlasIcon) {
        // The offset moves an icon cut from the atlas off the centre; an icon with its own
        // material is centred exactly, whatever offset is passed.
        const Vector2<float> at = atlasIcon ? iconOffset : Vector2<float>(0, 0);
        Held<RectPart> icon = build.rectPart(
            partName(name, "IconRect", aspectName),
            withOrigin(canvasRect(at.x, at.y, iconRect.width, iconRect.height, XAnchor::CENTER, YAnchor::CENTER,
                                  WAnchor::WIDTH, HAnchor::HEIGHT),
                       0, 0, XAnchor::CENTER, YAnchor::CENTER),
            1);
        if (icon) {
            // An icon with its own material keeps the rect (0, 0, 100, 100) that rectPart gave it.
            // An atlas icon needs its real atlas rect instead, or it would show another part of
            // the image.
            if (atlasIcon) icon->setRect(iconRect);
            icon->setFitRectToCanvasSize(1);
            // The atlas icon shares the frame's material, so a caller that passes another material
            // for the gray aspect changes frame and icon together.
            build.paint(icon.get(), FILL, atlasIcon ? aspectMaterial : iconMaterial);
        }
        build.push(container.get(), icon);
    }

    if (textMaterial != nullptr) {
        // The four margins between the outer and the inner rect keep the caption inside the inner
        // frame. With outer (1, 1, 18, 18) and inner (3, 3, 14, 14) each is 2, giving the canvas
        // (2, 2, -2, -2). The white copy with shift 1 gets (3, 3, -1, -1): the same size, moved by
        // one. Right and bottom are negated because a positive inset there reaches beyond the
        // parent.
        const float left = inner.x - outer.x;
        const float top = inner.y - outer.y;
        const float right = (outer.x + outer.width) - (inner.x + inner.width);
        const float bottom = (outer.y + outer.height) - (inner.y + inner.height);
        pushCaptions(build, container.get(), name, aspectName, movedBy(inner, cell), textMaterial, grayText,
                     TextIndentationEnum::CENTER,
                     [&](float shift) { return insetCanvas(left + shift, top + shift, shift - right, shift - bottom); });
    }

    // The widget's own rect covers just the outer rect, so the view is widened by the cell's
    // margins around it. A 20 by 20 cell with outer (1, 1, 18, 18) gives (-1, -1, 1, 1), one unit
    // more on every side.
    Held<RectPart> view = build.clientViewRect(
        insetCanvas(-outer.x, -outer.y, cell.width - outer.x - outer.width, cell.height - outer.y - outer.height),
        BUTTON_CLASS_NAME);
    build.push(container.get(), view);
    // Every aspect's root bears the same plain name; only the parts inside carry the aspect name.
    // The guard is needed because root may be empty here.
    if (root) SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
    return root;
}

// An atlas image of fixed size, vertically centred, with the caption to the right of it.
Held<Node> createNonResizableButtonAspect(SkinBuild& build, const char* name, const String& aspectName,
                                             const Rect<float>& cell, const Rect<float>& offset,
                                             IMaterial* aspectMaterial, IMaterial* textMaterial, bool_t grayText)
{
    Held<Node> root = build.create<Node>();
    Held<RectPart> container = build.clientContainer(partName(name, "Container", aspectName));
    build.push(root.get(), container);

    // With a caption the view fills the button. Without one it follows the image and reaches a
    // little past it: for a 16 by 16 cell and offset (2, 2, 12, 12) the insets are (-3, -3, 4, 4).
    const ExtRect<float> viewCanvas =
        textMaterial != nullptr ? fillCanvas()
                                : insetCanvas(-offset.x - 1, -offset.y - 1, cell.width - offset.x - offset.width + 2,
                                              cell.height - offset.y - offset.height + 2);
    Held<RectPart> view = build.clientViewRect(viewCanvas, BUTTON_CLASS_NAME);
    build.push(container.get(), view);

    // Shifting by the negative offset puts the offset rect's left edge, not the cell's, on the
    // button's left edge, so the margin of the atlas cell hangs outside. The size stays that of
    // the cell however large the button becomes.
    Held<RectPart> image = build.rectPart(
        partName(name, "Rect", aspectName),
        withOrigin(canvasRect(-offset.x, -offset.y, cell.width, cell.height, XAnchor::LEFT, YAnchor::CENTER,
                              WAnchor::WIDTH, HAnchor::HEIGHT),
                   0, 0, XAnchor::LEFT, YAnchor::CENTER),
        1);
    // Replaces the default rect (0, 0, 100, 100) with the atlas cell of this aspect.
    if (image) image->setRect(cell);
    build.paint(image.get(), FILL, aspectMaterial);
    build.push(container.get(), image);

    if (textMaterial != nullptr) {
        pushCaptions(build, container.get(), name, aspectName, Rect<float>(0, 0, 100, 100), textMaterial, grayText,
                     TextIndentationEnum::LEFT, [&](float shift) {
                         // The caption starts 6 units past the cell's width. For a cell 16 wide
                         // the canvas is (22, -2, 0, 0), and (23, -1, 1, 1) for the white copy. As
                         // the image itself starts at -offset.x, the visible gap is 6 plus
                         // offset.x.
                         return insetCanvas(cell.width + 6 + shift, -2 + shift, shift, shift);
                     });
    }
    if (root) SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
    return root;
}

// Pushes the aspect root and its aspect into the content; the root's owner releases it.
void pushAspectRoot(SkinBuild& build, Content* content, const AspectWords& words, const Held<Node>& root)
{
    // Both steps are needed: the aspect's layers are GUIDs of elements, so the root they refer to
    // must also be a child of the content.
    build.push(content, root);
    build.pushAspect(content, words, {root.get()});
}

// The skeleton of the buttons with the eight standard aspects: one root per row from make(row, cell).
template <class Make>
ITemplate2D<float>* buildEightAspectButton(const char* contentName, const Rect<float>& aspectRect,
                                           std::initializer_list<DescriptorTable> tables, const char* name, Make make)
{
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    // The name passed to this function must be the one that make gives its parts, since finish
    // puts it in place of "$" in the tables' paths. With differing names the variables would
    // select no parts.
    for (const ButtonAspectRow& row : g_buttonAspects) {
        Held<Node> root = make(build, row, cellOf(aspectRect, row.column, row.row));
        pushAspectRoot(build, content.get(), row.words, root);
    }
    SkinBuild::nameContent(content.get(), contentName, 8, 8);
    // take() empties the owner, so the single reference passes to finish. Using get() here would
    // leave two owners releasing it.
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID, tables, name);
}

// The fixed atlas layout of the scroll-bar buttons, by kind and orientation.
struct ScrollBarButtonCell {
    // The side of the square cell, and also the step from one action's cell to the next.
    float size;
    // How far the inner frame lies inside the cell on each side: size 16 with inset 3 gives the
    // inner rect (3, 3, 10, 10).
    float inset;
    // The atlas origin of the normal cell, together with y; the other cells are counted from it.
    float x;
    float y;
    // The atlas rect of the icon, not relative to the cell. An all-zero rect means no icon.
    Rect<float> icon;
    Vector2<float> iconOffset;
};

// Indexed by kind, then 0 for horizontal and 1 for vertical. Kinds 1 and 2 use the same button
// cell and differ only in their icons.
const ScrollBarButtonCell g_scrollBarButtonCells[4][2] = {
    {{16, 3, 0, 16, Rect<float>(65, 17, 8, 7), Vector2<float>(0, 0)},
     {16, 3, 0, 0, Rect<float>(65, 0, 7, 8), Vector2<float>(-1, 0)}},
    {{16, 3, 0, 32, Rect<float>(0, 48, 7, 10), Vector2<float>(0, 0)},
     {16, 3, 0, 32, Rect<float>(14, 48, 10, 10), Vector2<float>(0, 1)}},
    {{16, 3, 0, 32, Rect<float>(7, 48, 7, 10), Vector2<float>(0, 0)},
     {16, 3, 0, 32, Rect<float>(24, 48, 10, 10), Vector2<float>(0, 1)}},
    {{17, 1, 48, 17, Rect<float>(0, 0, 0, 0), Vector2<float>(0, 0)},
     {17, 1, 48, 0, Rect<float>(0, 0, 0, 0), Vector2<float>(0, 0)}},
};
const ScrollBarButtonCell g_emptyScrollBarButtonCell = {0, 0, 0, 0, Rect<float>(0, 0, 0, 0), Vector2<float>(0, 0)};

} // namespace

// Only the aspect material is required. A null text material leaves the captions out, while the
// font variables stay in the table.
ITemplate2D<float>* guiCreateRegularButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                         const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                         IMaterial* iconMaterial, IMaterial* textMaterial)
{
    if (anyNullArgument(REGULAR_BUTTON_SIGNATURE, {aspectMaterial})) return nullptr;
    const char* name = "RegularButtonAspect";
    return buildEightAspectButton(
        "RegularButtonTemplateContent", aspectRect, {TEXT_FONT_ROWS, DescriptorTable(ICON_IMAGE_ROWS, "RegularButtonAspect_IconRect"), g_iconLayoutRows}, name,
        [&](SkinBuild& build, const ButtonAspectRow& row, const Rect<float>& cell) {
            // Inner and outer rects are relative to a cell and serve all eight aspects unchanged;
            // just the cell, the words and the caption style vary per row.
            return createResizableButtonAspect(build, name, row.words.name(), cell, innerRect, outerRect,
                                               Vector2<float>(0, 0), Rect<float>(0, 0, 16, 16), aspectMaterial,
                                               iconMaterial, textMaterial, row.grayText);
        });
}

// Passes no text material, so no captions are made and the text and font rows are left out of the
// tables.
ITemplate2D<float>* guiCreateIconButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& innerRect,
                                                      const Rect<float>& outerRect, IMaterial* aspectMaterial,
                                                      IMaterial* iconMaterial)
{
    if (anyNullArgument(ICON_BUTTON_SIGNATURE, {aspectMaterial})) return nullptr;
    const char* name = "IconButtonAspect";
    // The icon helper is the resizable one without caption, whose icon is 16 by 16 and exists only
    // with an icon material.
    const Rect<float> iconRect = iconMaterial != nullptr ? Rect<float>(0, 0, 16, 16) : Rect<float>(0, 0, 0, 0);
    return buildEightAspectButton(
        "RegularButtonTemplateContent", aspectRect, {DescriptorTable(ICON_IMAGE_ROWS, "IconButtonAspect_IconRect"), g_iconSizeRows}, name,
        [&](SkinBuild& build, const ButtonAspectRow& row, const Rect<float>& cell) {
            return createResizableButtonAspect(build, name, row.words.name(), cell, innerRect, outerRect,
                                               Vector2<float>(0, 0), iconRect, aspectMaterial, iconMaterial, nullptr,
                                               0);
        });
}

// Uses the fixed-size helper, so a larger button gives more room to the caption and does not
// stretch the box image. There is no icon part and hence no icon table.
ITemplate2D<float>* guiCreateCheckButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& offsetRect,
                                                       IMaterial* aspectMaterial, IMaterial* textMaterial)
{
    if (anyNullArgument(CHECK_BUTTON_SIGNATURE, {aspectMaterial})) return nullptr;
    const char* name = "BoxButtonAspect";
    return buildEightAspectButton("BoxButtonTemplateContent", aspectRect, {TEXT_FONT_ROWS}, name,
                                  [&](SkinBuild& build, const ButtonAspectRow& row, const Rect<float>& cell) {
                                      return createNonResizableButtonAspect(build, name, row.words.name(), cell,
                                                                            offsetRect, aspectMaterial, textMaterial,
                                                                            row.grayText);
                                  });
}

// The atlas is read the other way round from the eight-aspect buttons: the caller's column picks
// the button and the actions run down the rows. With an aspect rect of (0, 0, 16, 16) and column
// 2, Gray takes the cell at (32, 48).
ITemplate2D<float>* guiCreateWindowButtonAspectTemplate(const Rect<float>& aspectRect, const Rect<float>& offsetRect,
                                                        IMaterial* aspectMaterial, unsigned int column,
                                                        bool_t withOutOfFocus)
{
    if (anyNullArgument(WINDOW_BUTTON_SIGNATURE, {aspectMaterial})) return nullptr;
    struct Row {
        AspectWords words;
        float row;
    };
    // OutOfFocus has to stay last because count drops it by cutting the table short. It shows the
    // same image as Gray.
    static const Row rows[] = {{{"Normal", "Normal", "Normal"}, 0},
                               {{"MouseOn", "Normal", "Normal"}, 1},
                               {{"Click", "Normal", "Normal"}, 2},
                               {{"Gray", "Normal", "Normal"}, 3},
                               {{"OutOfFocus", "Normal", "Normal"}, 3}};
    const size_t count = withOutOfFocus ? 5 : 4;
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (size_t index = 0; index < count; ++index) {
        const Rect<float> cell = cellOf(aspectRect, static_cast<float>(column), rows[index].row);
        Held<Node> root = createNonResizableButtonAspect(build, "WindowButtonAspect", rows[index].words.name(),
                                                            cell, offsetRect, aspectMaterial, nullptr, 0);
        pushAspectRoot(build, content.get(), rows[index].words, root);
    }
    SkinBuild::nameContent(content.get(), "WindowButtonTemplateContent", 8, 8);
    // Without tables the template offers no variables, so no aspect element name is needed either.
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID);
}

// Both materials are required: the gray aspect has no image of its own and is the normal cell
// drawn with the gray material.
ITemplate2D<float>* guiCreateScrollBarButtonAspectTemplate(IMaterial* aspectMaterial, IMaterial* grayMaterial,
                                                           unsigned int kind, bool_t vertical)
{
    if (anyNullArgument(SCROLL_BAR_BUTTON_SIGNATURE, {aspectMaterial, grayMaterial})) return nullptr;
    // The range test comes before the indexing, so an unknown kind selects the empty layout, with
    // size 0 and no icon, and does not read past the table. Comparing vertical with 0 turns any
    // non-zero flag into index 1.
    const ScrollBarButtonCell& layout = kind < 4 ? g_scrollBarButtonCells[kind][vertical != 0 ? 1 : 0]
                                                 : g_emptyScrollBarButtonCell;
    const float size = layout.size;
    const Rect<float> outer(0, 0, size, size);
    const Rect<float> inner(layout.inset, layout.inset, size - 2 * layout.inset, size - 2 * layout.inset);
    const Rect<float> normalCell(layout.x, layout.y, size, size);
    // Kind 3 has no mouse-over image and its click image two rows below the normal one.
    const bool_t kindThree = kind == 3;
    struct Row {
        AspectWords words;
        Rect<float> cell;
        IMaterial* material;
        // Lets the table keep a fixed shape; a row without it is skipped before anything is built
        // for it.
        bool_t present;
    };
    const Row rows[] = {
        {{"Normal", "Normal", "Normal"}, normalCell, aspectMaterial, 1},
        {{"MouseOn", "Normal", "Normal"}, Rect<float>(layout.x + size, layout.y, size, size), aspectMaterial,
         !kindThree},
        {{"Click", "Normal", "Normal"},
         kindThree ? Rect<float>(layout.x, layout.y + 2 * size, size, size)
                   : Rect<float>(layout.x + 2 * size, layout.y, size, size),
         aspectMaterial, 1},
        {{"Gray", "Normal", "Normal"}, normalCell, grayMaterial, 1},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const Row& row : rows) {
        if (!row.present) continue;
        // The null icon material makes the helper cut the icon from the atlas and paint it with
        // row.material. The null text material leaves the caption out, so the last argument has no
        // effect.
        Held<Node> root = createResizableButtonAspect(build, "ScrollBarAspect", row.words.name(), row.cell, inner,
                                                         outer, layout.iconOffset, layout.icon, row.material, nullptr,
                                                         nullptr, 0);
        pushAspectRoot(build, content.get(), row.words, root);
    }
    // Unlike the other buttons, whose contents ask for at least 8 by 8, this one sets no minimum
    // size.
    SkinBuild::nameContent(content.get(), "ScrollBarButtonTemplateContent", 0, 0);
    return build.finish(Held<Node>(content.take()), QOR_BUTTON_WIDGET_2D_CLASS_GUID);
}

} // namespace qor
