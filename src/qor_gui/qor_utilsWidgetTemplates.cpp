// The widget templates: each holds one ready-made widget, bound by GUID to the aspect template passed
// first. The views, combo boxes, tab strip and menu bar also carry sample items, each bound to the
// item template passed second. Every builder is one row of the table below run by one function.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qor {

using namespace skin;

namespace {

using Widget = IWidget2D<float>;
using ListView = IListViewWidget2D<float>;
using ComboBox = IComboBoxWidget2D<float>;
using Item = IListItem2D<float>;
using Colour = ColorRGBA<float>;

// The text colour of the button captions, the sample items and the combo boxes' selected text.
const Colour BLACK(0, 0, 0, 1);
// Also the background WidgetArguments starts with, so a builder that takes no background colour
// never passes an unset one on.
const Colour WHITE(1, 1, 1, 1);
// The background of the item under the mouse in the menus: (145, 201, 247) / 255.
const Colour MENU_MOUSE_ON(0.5686275f, 0.7882353f, 0.9686275f, 1);

// The argument texts of the signatures the WARNING quotes.
#define QOR_WT_T "qor::ITemplate2D<float>*"
// Turns the builder's name into text, so a row names its builder without quotes. For the list view
// it gives "qor::ITemplate2D<float>*
// qor::guiCreateListViewWidgetTemplate(qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)". The
// name is not checked against the function defined further down.
#define QOR_WT_SIGNATURE(builder, arguments) "qor::ITemplate2D<float>* qor::" #builder "(" arguments ")"
#define QOR_WT_ONE_TEMPLATE(builder) QOR_WT_SIGNATURE(builder, QOR_WT_T)
#define QOR_WT_TOOL_BAR_BUTTON(builder) \
    QOR_WT_SIGNATURE(builder, QOR_WT_T ", const qor::RectSize<float>&, const guid_t&, const guid_t&, unsigned int")

// What a builder was given: its templates (the aspect template first, then the item and popup
// templates), and the values of the builders that take more.
struct WidgetArguments {
    // The slot is the argument's position in the public builder, and a slot not given stays null.
    // The rows' requiredTemplates bits and popupTemplate count by the same positions, so a
    // template must not move to another slot.
    ITemplate2D<float>* templates[4];
    RectSize<float> iconSize;
    guid_t iconImage;
    guid_t grayIconImage;
    // One number for both pictures of a tool bar button, the normal and the gray one.
    unsigned int subImageID;
    // Read only by the two menu boxes, menuBox and iconsMenuBox.
    Colour background;
    // Read by menuBox; the width and height after it are read by givenSize for the icons menu box.
    unsigned int maxHeightInRows;
    unsigned int width;
    unsigned int height;

    // Fills in the templates and gives the rest neutral values, so that a public builder assigns
    // only the fields its row reads. Explicit, so that a lone template pointer does not turn into
    // arguments unnoticed.
    explicit WidgetArguments(ITemplate2D<float>* first, ITemplate2D<float>* second = nullptr,
                             ITemplate2D<float>* third = nullptr, ITemplate2D<float>* fourth = nullptr)
        : templates{first, second, third, fourth},
          iconImage(),
          grayIconImage(),
          subImageID(0),
          background(WHITE),
          maxHeightInRows(0),
          width(0),
          height(0)
    {
    }
};

// Asked for the tool bar buttons only; the icon view's items set their image GUIDs without this
// test.
bool_t isZero(const guid_t& guid) { return guid == guid_t(); }

// The widget as the interface it was created by (the interfaces derive virtually).
template <class I>
I* as(Widget* widget)
{
    // A static_cast cannot go down from a virtual base, hence the dynamic one. It gives null when
    // the widget is not an I, and the property functions use the result directly, so a row's
    // properties must fit the interface its create function makes.
    return dynamic_cast<I*>(widget);
}

// ---- sample items

struct SampleItems;

// An item's icon settings after its size, and its settings after the forced focus.
typedef void (*ItemIcon)(Item* item, const WidgetArguments& arguments);
// Gets the index and not the builder's arguments, since these settings depend only on the item's
// place, such as the first tab being checked.
typedef void (*ItemSettings)(Item* item, unsigned int index);
// The list of the widget that holds the items.
typedef IListOfObjects* (*ItemList)(Widget* widget);

// Describes one set of sample items as data; sampleItem and pushSampleItems do the work for all
// sets. The functions create, settings and list are called without a test and must be given, while
// icon may be null.
struct SampleItems {
    Held<Item> (*create)(SkinBuild& build);
    // Shared by all items of the set; they differ by index and text.
    const char* name;
    // Counts parents and children together. For a tree it has to be a multiple of childrenPerTop +
    // 1, because a top item joins the list only with its last child: 8 items with 3 children each
    // make two full groups.
    unsigned int count;
    // 0 for a flat list; else every top item is followed by this many children.
    unsigned int childrenPerTop;
    // "...%d" with index + 1, or the texts by index.
    const char* textFormat;
    // Wins over textFormat when given, and needs at least count entries, as do the icon colours.
    const char* const* texts;
    // The icon colour by index, set between the text and the text colour, where given.
    const Colour* iconColours;
    // One canvas for every item of the set; the items differ in size only as far as their content
    // is added.
    ItemCanvas2D<float> canvas;
    RectSize<float> iconSize;
    ItemIcon icon;
    // Runs last in sampleItem, so it has the final word on behaviour and status.
    ItemSettings settings;
    ItemList list;
    // Whether the widget shows its first client page once the items are in.
    bool_t firstClientPage;
};

template <class I>
Held<Item> createItem(SkinBuild& build)
{
    return Held<Item>(build.createByName<I>().take());
}

// Takes only the canvas values that differ between the sample sets; the remaining offsets are 0
// and both maximum sizes keep the default.
ItemCanvas2D<float> itemCanvas(float fixedWidth, float fixedHeight, bool_t fitColumnWidth, bool_t fitRowHeight,
                               bool_t addContentWidth, bool_t addContentHeight, float marginTop, float minWidth,
                               float minHeight)
{
    return ItemCanvas2D<float>(RectSize<float>(fixedWidth, fixedHeight), fitColumnWidth, fitRowHeight, addContentWidth,
                               addContentHeight, 0, 0, 0, 0, marginTop, 0, minWidth, ExtRect<float>::DEFAULT_MAX_SIZE,
                               minHeight, ExtRect<float>::DEFAULT_MAX_SIZE);
}

// The icon view's pictures: sub-images drawn from the C library's generator, one per item, unseeded.
void randomIcon(Item* item, const WidgetArguments& arguments)
{
    // Both image GUIDs are passed on as the caller gave them.
    item->setIconImageGUID(arguments.iconImage);
    item->setIconGrayImageGUID(arguments.grayIconImage);
    // The remainder gives 0 to 246. The generator is shared by the whole program, so building an
    // icon view uses up 16 of its numbers and shifts what later callers of rand receive.
    item->setIconSubImageID(static_cast<uint32_t>(std::rand() % 247));
    // Read back instead of drawn again, so the gray picture has the same sub-image as the normal
    // one.
    item->setIconGraySubImageID(item->getIconSubImageID());
}

void selectable(Item* item, unsigned int) { item->setBehavior(ListItem2DBehaviorEnum::SELECTION); }
// Applied to parents and children alike, so the sample tree starts out unfolded.
void openedSelectable(Item* item, unsigned int index)
{
    item->setOpened(1);
    selectable(item, index);
}
void plain(Item* item, unsigned int) { item->setBehavior(ListItem2DBehaviorEnum::NORMAL); }
// Also sets the status, which plain leaves as the item was created.
void plainUnchecked(Item* item, unsigned int index)
{
    item->setStatus(ListItem2DStatusEnum::NORMAL);
    plain(item, index);
}
// The first tab is the selected one; each tab shows the client page of its index.
void tabPage(Item* item, unsigned int index)
{
    // Goes together with firstClientPage: the tab checked here has index 0, and page 0 is the one
    // the widget is told to show.
    item->setStatus(index == 0 ? ListItem2DStatusEnum::CHECK : ListItem2DStatusEnum::NORMAL);
    selectable(item, index);
    // Only tab page items have a page index; for another kind of item the cast gives null and the
    // step is skipped.
    if (auto page = dynamic_cast<ITabPageItem2D<float>*>(item)) page->setPageIndex(index);
}

IListOfObjects* listItemsOf(Widget* widget) { return as<ListView>(widget)->getMutableListItems(0); }
// Combo boxes keep their items in the drop-down menu, so they need an accessor of their own; the
// other sample sets go through listItemsOf.
IListOfObjects* dropDownItemsOf(Widget* widget) { return as<ComboBox>(widget)->getMutableDropDownMenuItems(0); }

// Read in step with COLOURS: entry 1 is "White" in both. An entry added to one must be added to
// the other, and the count in COLOUR_ITEMS raised with it.
const char* const COLOUR_NAMES[] = {"Black", "White", "Red", "Green", "Blue"};
const Colour COLOURS[] = {Colour(0, 0, 0, 1), Colour(1, 1, 1, 1), Colour(1, 0, 0, 1), Colour(0, 1, 0, 1),
                          Colour(0, 0, 1, 1)};

// The only set with an icon function. The texts run from "Item 1" to "Item 16", and the 48 by 48
// icons fit into fixed cells of 80 by 100.
const SampleItems ICON_ITEMS = {&createItem<IListItem2D<float> >, "IconItem", 16, 0, "Item %d", nullptr, nullptr,
                                itemCanvas(80, 100, 0, 0, 0, 0, 0, 8, 24), RectSize<float>(48, 48), &randomIcon,
                                &selectable, &listItemsOf, 0};
const SampleItems LIST_ITEMS = {&createItem<IListItem2D<float> >, "ListItem", 5, 0, "ListItem%d", nullptr, nullptr,
                                itemCanvas(0, 0, 1, 0, 0, 1, 0, 8, 24), RectSize<float>(), nullptr, &selectable,
                                &listItemsOf, 0};
// Indices 0 and 4 become the top items TreeItem1 and TreeItem5; TreeItem2 to TreeItem4 and
// TreeItem6 to TreeItem8 are their children.
const SampleItems TREE_ITEMS = {&createItem<ITreeItem2D<float> >, "TreeItem", 8, 3, "TreeItem%d", nullptr, nullptr,
                                itemCanvas(0, 0, 1, 0, 0, 1, 0, 8, 24), RectSize<float>(), nullptr,
                                &openedSelectable, &listItemsOf, 0};
// The first text, ComboBoxItem1, is the one comboBox shows as selected; a new format has to be
// changed there as well.
const SampleItems COMBO_BOX_ITEMS = {&createItem<IMenuItem2D<float> >, "ComboBoxItem", 5, 0, "ComboBoxItem%d",
                                     nullptr, nullptr, itemCanvas(8, 8, 1, 0, 1, 1, 0, 8, 8), RectSize<float>(),
                                     nullptr, &plain, &dropDownItemsOf, 0};
// Has no text format: the names and the icon colours come from the two tables above.
const SampleItems COLOUR_ITEMS = {&createItem<IMenuItem2D<float> >, "ColorComboBoxItem", 5, 0, nullptr,
                                  COLOUR_NAMES, COLOURS, itemCanvas(8, 8, 1, 0, 1, 1, 0, 8, 8),
                                  RectSize<float>(16, 16), nullptr, &plain, &dropDownItemsOf, 0};
// The only set that asks for the first client page. Page1 to Page3 carry the page indices 0 to 2.
const SampleItems TAB_ITEMS = {&createItem<ITabPageItem2D<float> >, "TabPageItem", 3, 0, "Page%d", nullptr, nullptr,
                               itemCanvas(36, 0, 0, 0, 1, 1, 0, 16, 16), RectSize<float>(), nullptr, &tabPage,
                               &listItemsOf, 1};
const SampleItems MENU_BAR_ITEMS = {&createItem<IMenuItem2D<float> >, "MenuItem", 3, 0, "MenuItem%d", nullptr,
                                    nullptr, itemCanvas(22, 0, 0, 0, 1, 1, 2, 16, 16), RectSize<float>(), nullptr,
                                    &plainUnchecked, &listItemsOf, 0};

// Fixed texts are taken by index, while formatted ones count from 1: index 0 with "ListItem%d"
// gives "ListItem1".
String itemText(const SampleItems& items, unsigned int index)
{
    if (items.texts != nullptr) return String(items.texts[index]);
    char text[32];
    // snprintf cuts the text to fit the buffer; the longest one made here, "ComboBoxItem5", has 13
    // characters. The cast matches the %d in the formats.
    std::snprintf(text, sizeof(text), items.textFormat, static_cast<int>(index + 1));
    return String(text);
}

// One item, bound to the item template, with every setting but its place.
Held<Item> sampleItem(SkinBuild& build, const SampleItems& items, unsigned int index, const WidgetArguments& arguments)
{
    Held<Item> item = items.create(build);
    // An empty result tells pushSampleItems to stop.
    if (!item) return item;
    item->setName(String(items.name));
    item->setIndex(index);
    item->setEnabled(1);
    item->setItemCanvas2D(items.canvas);
    // The item refers to its template by GUID alone, with no object pointer. Slot 1 is used
    // without a test, so every row with sample items must require the second template; FIRST_TWO,
    // FIRST_THREE and MENU_BAR_TEMPLATES all do.
    item->getMutableAspectTemplate().refObject(nullptr, arguments.templates[1]->getGUID());
    item->setText(itemText(items, index));
    if (items.iconColours != nullptr) item->setIconColor(items.iconColours[index]);
    item->setTextColor(BLACK);
    item->setIconSize(items.iconSize);
    if (items.icon != nullptr) items.icon(item.get(), arguments);
    item->setForcedFocus(1);
    items.settings(item.get(), index);
    return item;
}

// The items in index order: a flat list goes into the widget's list; a tree's children go into their
// top item, which joins the list once its children are in.
void pushSampleItems(SkinBuild& build, Widget* widget, const SampleItems& items, const WidgetArguments& arguments)
{
    // Without a list the widget simply stays without sample items.
    IListOfObjects* list = items.list(widget);
    if (list == nullptr) return;
    // Holds the current parent between passes while its children are collected.
    Held<Item> top;
    for (unsigned int index = 0; index < items.count; ++index) {
        Held<Item> item = sampleItem(build, items, index, arguments);
        // Ends the whole run and drops a parent that is still being filled; items already in the
        // list stay. The caller asks build.failed() once this returns.
        if (!item) return;
        if (items.childrenPerTop == 0) {
            list->pushBack(item.get());
            continue;
        }
        // Position inside the group, 0 being the parent. With 3 children it runs 0, 1, 2, 3 and
        // starts again at index 4.
        const unsigned int place = index % (items.childrenPerTop + 1);
        if (place == 0)
            top = std::move(item);
        else if (top)
            top->pushBack(item.get());
        // True for the last child of a group. Emptying top afterwards means it is set only while a
        // group is open.
        if (place == items.childrenPerTop && top) {
            list->pushBack(top.get());
            top.reset();
        }
    }
}

// ---- widget properties, set after the binding

struct WidgetTemplateRow;
// Gets the row as well as the arguments, so that one function can serve several rows and read
// their name and behaviour.
typedef void (*WidgetProperties)(Widget* widget, const WidgetTemplateRow& row, const WidgetArguments& arguments);
typedef ExtRect<float> (*WidgetCanvas)(const WidgetTemplateRow& row, const WidgetArguments& arguments);

// One widget template builder.
struct WidgetTemplateRow {
    // The number the public builder passes in. It also fixes the row's place in the table, because
    // the lookup is position minus FIRST_POSITION.
    unsigned int position;
    // Used only when a required template turns out to be null.
    const char* signature;
    // The widget, created by the default class name of its interface.
    Held<Widget> (*create)(SkinBuild& build);
    // Names the widget, and for buttons, windows and the text box it is also the caption, title or
    // text shown.
    const char* name;
    float minWidth;
    float minHeight;
    // Must be given; properties, by contrast, may be null for a widget that needs no settings.
    WidgetCanvas canvas;
    WidgetProperties properties;
    // The behaviour a button sets last (-1: none).
    int behavior;
    // The templates that must not be null, by bit of their argument position.
    unsigned int requiredTemplates;
    // The menu boxes keep their index unset.
    bool_t indexed;
    // Null for a widget without sample items. A row that sets it must also require template 1,
    // which the items are bound to.
    const SampleItems* items;
    // The argument position of the popup menu box template (0: none).
    unsigned int popupTemplate;
};

// The counterpart of createItem for widgets: made by the interface I, returned as the common
// widget interface so that all rows share one pointer type.
template <class I>
Held<Widget> createWidget(SkinBuild& build)
{
    return Held<Widget>(build.createByName<I>().take());
}

// (0, 0, 0, 0) LEFT TOP WIDTH HEIGHT with the row's minimum size.
ExtRect<float> ownSize(const WidgetTemplateRow& row, const WidgetArguments&)
{
    return canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT, row.minWidth,
                      row.minHeight);
}
// The width of the content and its height plus 4.
ExtRect<float> contentSize(const WidgetTemplateRow& row, const WidgetArguments&)
{
    return canvasRect(0, 0, 0, 4, XAnchor::LEFT, YAnchor::TOP, WAnchor::CONTENT_WIDTH, HAnchor::CONTENT_HEIGHT,
                      row.minWidth, row.minHeight);
}
// Only the icons menu box uses this: a width of 200 and a height of 120 give a canvas of 200 by
// 120, with the row's 32 by 32 as the minimum.
ExtRect<float> givenSize(const WidgetTemplateRow& row, const WidgetArguments& arguments)
{
    return canvasRect(0, 0, static_cast<float>(arguments.width), static_cast<float>(arguments.height), XAnchor::LEFT,
                      YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT, row.minWidth, row.minHeight);
}

// The behaviour is kept as an int so that -1 can mean none; such a button keeps the behaviour it
// was created with.
void buttonBehavior(IButtonWidget2D<float>* button, const WidgetTemplateRow& row)
{
    if (row.behavior >= 0) button->setBehavior(static_cast<ButtonWidget2DBehaviorEnum>(row.behavior));
}

// The button's caption reads its widget name.
void captionedButton(Widget* widget, const WidgetTemplateRow& row, const WidgetArguments&)
{
    auto button = as<IButtonWidget2D<float>>(widget);
    button->setText(String(row.name));
    button->setTextColor(BLACK);
    buttonBehavior(button, row);
}

// A tool bar button shows its icon without caption; an all-zero image GUID leaves that image unset.
void toolBarButton(Widget* widget, const WidgetTemplateRow& row, const WidgetArguments& arguments)
{
    auto button = as<IButtonWidget2D<float>>(widget);
    button->setText(String(""));
    button->setTextColor(BLACK);
    button->setIconSize(arguments.iconSize);
    // The sub-image number is set only together with its image, so a button given no image keeps
    // its own defaults for both.
    if (!isZero(arguments.iconImage)) {
        button->setIconImageGUID(arguments.iconImage);
        button->setIconSubImageID(arguments.subImageID);
    }
    if (!isZero(arguments.grayIconImage)) {
        button->setIconGrayImageGUID(arguments.grayIconImage);
        button->setIconGraySubImageID(arguments.subImageID);
    }
    buttonBehavior(button, row);
}

// A template because form and frame windows each reach setTitle through their own interface.
template <class I>
void titled(Widget* widget, const WidgetTemplateRow& row, const WidgetArguments&)
{
    as<I>(widget)->setTitle(String(row.name));
}

void namedText(Widget* widget, const WidgetTemplateRow& row, const WidgetArguments&)
{
    as<ITextBoxWidget2D<float>>(widget)->setText(String(row.name));
}
// The number box is set through the text box interface and starts with a number, where the text
// box shows its widget name.
void zeroText(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    as<ITextBoxWidget2D<float>>(widget)->setText(String("0"));
}

void normalBorder(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    as<IScrollClientAreaWidget2D<float>>(widget)->setBorder(BorderTypeEnum::NORMAL);
}

// Serves the list view and the tree view; the tree widget is reached through the list view
// interface too.
void whiteList(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    as<ListView>(widget)->setBackgroundColor(WHITE);
}

// Starts from the same widget interface as the plain list view; the ICONS behaviour and the
// newline margin are what set it apart.
void iconList(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    auto view = as<ListView>(widget);
    view->setBackgroundColor(WHITE);
    view->setBehavior(ListViewWidget2DBehaviorEnum::ICONS);
    view->setMarginNewline(1);
}

// The tabs add their content to their canvas and so differ in width, which is why irregular items
// are switched on.
void tabStrip(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    auto view = as<ListView>(widget);
    view->setBackgroundColor(WHITE);
    view->setIrregularItems(1);
    view->setBehavior(ListViewWidget2DBehaviorEnum::ICONS);
}

// Fills in what the closed combo box shows. Nothing here is looked up in the item list, so the
// text, and for colours the icon, must be kept equal to one of the sample items by hand.
void comboBoxSelection(ComboBox* combo, const char* text, const RectSize<float>& iconSize)
{
    combo->setSelectedItemText(String(text));
    combo->setSelectedItemTextColor(BLACK);
    combo->setSelectedItemIconSize(iconSize);
}
void comboBox(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    comboBoxSelection(as<ComboBox>(widget), "ComboBoxItem1", RectSize<float>(0, 0));
}
// Shows the second colour item: the text "White", the 16 by 16 icon size of COLOUR_ITEMS and the
// matching colour, drawn as a plain colour and not as an image.
void colourComboBox(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    auto combo = as<ComboBox>(widget);
    comboBoxSelection(combo, "White", RectSize<float>(16, 16));
    combo->setSelectedItemIconColor(WHITE);
    combo->setSelectedItemIconType(DrawingPatternTypeEnum::COLOR);
}

// The menus' scrolling, drop-down and irregular-items switches.
void menuSwitches(ListView* view, bool_t hScroll, bool_t vScroll, bool_t openDropDown, bool_t irregularItems)
{
    view->setHScroll(hScroll);
    view->setVScroll(vScroll);
    // The view arrives as a list view, and the drop-down switch exists only on menu boxes, so it
    // is skipped for any other list.
    if (auto menu = dynamic_cast<IMenuBoxWidget2D<float>*>(view)) menu->setOpenDropDown(openDropDown);
    view->setIrregularItems(irregularItems);
}
void menuMouseOn(ListView* view)
{
    view->setItemMouseOnBackgroundType(DrawingPatternTypeEnum::COLOR);
    view->setItemMouseOnBackgroundColor(MENU_MOUSE_ON);
}

void menuBox(Widget* widget, const WidgetTemplateRow&, const WidgetArguments& arguments)
{
    auto view = as<ListView>(widget);
    view->setMarginLeft(9.0f);
    view->setMarginRight(21.0f);
    // No horizontal scrolling, vertical scrolling on, no drop-down opening, irregular items on.
    // Vertical scrolling goes with the row limit set next, as a longer menu has to scroll.
    menuSwitches(view, 0, 1, 0, 1);
    view->setMaxHeightInRows(arguments.maxHeightInRows);
    menuMouseOn(view);
    view->setBackgroundColor(arguments.background);
}

// Neither way of scrolling is enabled, but drop-downs open, since its items lead to popup menus.
// The background is left as created; only the menu boxes take one from the caller.
void menuBar(Widget* widget, const WidgetTemplateRow&, const WidgetArguments&)
{
    auto view = as<ListView>(widget);
    view->setIrregularItems(1);
    menuSwitches(view, 0, 0, 1, 1);
    view->setBehavior(ListViewWidget2DBehaviorEnum::ICONS);
    menuMouseOn(view);
}

// Sets no row limit, because this menu's size comes from the caller's width and height through
// givenSize.
void iconsMenuBox(Widget* widget, const WidgetTemplateRow&, const WidgetArguments& arguments)
{
    auto view = as<ListView>(widget);
    menuSwitches(view, 0, 1, 0, 0);
    view->setMarginNewline(1);
    view->setBehavior(ListViewWidget2DBehaviorEnum::ICONS);
    menuMouseOn(view);
    view->setBackgroundColor(arguments.background);
}

// The required templates: the first one, the first two, the first three, or the menu bar's 1, 2 and 4.
const unsigned int FIRST = 1, FIRST_TWO = 3, FIRST_THREE = 7, MENU_BAR_TEMPLATES = 11;
const int NO_BEHAVIOR = -1;
// Stored as int, so that it fits the same row field as NO_BEHAVIOR.
const int OPTION = static_cast<int>(ButtonWidget2DBehaviorEnum::OPTION);
const int CHECK = static_cast<int>(ButtonWidget2DBehaviorEnum::CHECK);

// For builders that take just the aspect template. It fixes the canvas to ownSize, requires
// template 0, sets the index, and leaves out items and popup; a row that departs from any of these
// is written out in full.
#define QOR_WT_SIMPLE(position, builder, Interface, name, minWidth, minHeight, properties, behavior) \
    {position, QOR_WT_ONE_TEMPLATE(builder), &createWidget<Interface<float> >, name, minWidth, minHeight, &ownSize, \
     properties, behavior, FIRST, 1, nullptr, 0}

// Has to equal the position in the table's first row, since the lookup subtracts it.
const unsigned int FIRST_POSITION = 38;

// One row per builder, positions 38 to 67 without gaps. It is constexpr so that the order can be
// checked while compiling. A row with a popup template names a slot that its own mask also
// requires: slot 2 under FIRST_THREE, slot 3 under MENU_BAR_TEMPLATES.
constexpr WidgetTemplateRow g_rows[] = {
    QOR_WT_SIMPLE(38, guiCreateRegularButtonWidgetTemplate, IButtonWidget2D, "ButtonGeneric", 4, 4, &captionedButton,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(39, guiCreateOptionRadioWidgetTemplate, IButtonWidget2D, "OptionRadioGeneric", 4, 4,
                  &captionedButton, OPTION),
    QOR_WT_SIMPLE(40, guiCreateCheckBoxWidgetTemplate, IButtonWidget2D, "CheckBoxGeneric", 4, 4, &captionedButton,
                  CHECK),
    QOR_WT_SIMPLE(41, guiCreateFormWindowWidgetTemplate, IFormWindowWidget2D, "FormWindowGeneric", 100, 40,
                  &titled<IFormWindowWidget2D<float> >, NO_BEHAVIOR),
    QOR_WT_SIMPLE(42, guiCreateFrameWindowWidgetTemplate, IFrameWindowWidget2D, "FrameWindowGeneric", 56, 32,
                  &titled<IFrameWindowWidget2D<float> >, NO_BEHAVIOR),
    QOR_WT_SIMPLE(43, guiCreateToolBarWidgetTemplate, IToolBarWidget2D, "ToolBarGeneric", 4, 4, nullptr, NO_BEHAVIOR),
    {44, QOR_WT_TOOL_BAR_BUTTON(guiCreateToolBarRegularButtonWidgetTemplate), &createWidget<IButtonWidget2D<float> >,
     "ToolBarRegularButtonGeneric", 4, 4, &ownSize, &toolBarButton, NO_BEHAVIOR, FIRST, 1, nullptr, 0},
    {45, QOR_WT_TOOL_BAR_BUTTON(guiCreateToolBarOptionButtonWidgetTemplate), &createWidget<IButtonWidget2D<float> >,
     "ToolBarOptionButtonGeneric", 4, 4, &ownSize, &toolBarButton, OPTION, FIRST, 1, nullptr, 0},
    {46, QOR_WT_TOOL_BAR_BUTTON(guiCreateToolBarCheckButtonWidgetTemplate), &createWidget<IButtonWidget2D<float> >,
     "ToolBarCheckButtonGeneric", 4, 4, &ownSize, &toolBarButton, CHECK, FIRST, 1, nullptr, 0},
    QOR_WT_SIMPLE(47, guiCreateFrameBoxWidgetTemplate, IFrameBoxWidget2D, "FrameBoxGeneric", 4, 4, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(48, guiCreateTextBoxWidgetTemplate, ITextBoxWidget2D, "TextBoxGeneric", 4, 4, &namedText,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(49, guiCreateNumberBoxWidgetTemplate, INumberBoxWidget2D, "NumberBoxGeneric", 4, 4, &zeroText,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(50, guiCreateOptionButtonWidgetTemplate, IButtonWidget2D, "OptionButtonGeneric", 4, 4,
                  &captionedButton, OPTION),
    QOR_WT_SIMPLE(51, guiCreateCheckButtonWidgetTemplate, IButtonWidget2D, "CheckButtonGeneric", 4, 4,
                  &captionedButton, CHECK),
    QOR_WT_SIMPLE(52, guiCreateHScrollBarWidgetTemplate, IScrollBarWidget2D, "HScrollBarGeneric", 48, 8, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(53, guiCreateVScrollBarWidgetTemplate, IScrollBarWidget2D, "VScrollBarGeneric", 8, 48, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(54, guiCreateHStepBarWidgetTemplate, IScrollBarWidget2D, "HStepBarGeneric", 16, 8, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(55, guiCreateVStepBarWidgetTemplate, IScrollBarWidget2D, "VStepBarGeneric", 8, 16, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(56, guiCreateHSeparatorWidgetTemplate, ISeparatorWidget2D, "HSeparatorGeneric", 4, 4, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(57, guiCreateVSeparatorWidgetTemplate, ISeparatorWidget2D, "VSeparatorGeneric", 4, 4, nullptr,
                  NO_BEHAVIOR),
    QOR_WT_SIMPLE(58, guiCreateScrollClientAreaWidgetTemplate, IScrollClientAreaWidget2D, "ScrollClientAreaGeneric",
                  4, 4, &normalBorder, NO_BEHAVIOR),
    {59,
     QOR_WT_SIGNATURE(guiCreateIconViewWidgetTemplate, QOR_WT_T ", " QOR_WT_T ", const guid_t&, const guid_t&"),
     &createWidget<IListViewWidget2D<float> >, "IconViewGeneric", 48, 48, &ownSize, &iconList, NO_BEHAVIOR, FIRST_TWO,
     1, &ICON_ITEMS, 0},
    {60, QOR_WT_SIGNATURE(guiCreateListViewWidgetTemplate, QOR_WT_T ", " QOR_WT_T),
     &createWidget<IListViewWidget2D<float> >, "ListViewGeneric", 48, 48, &ownSize, &whiteList, NO_BEHAVIOR, FIRST_TWO,
     1, &LIST_ITEMS, 0},
    {61, QOR_WT_SIGNATURE(guiCreateTreeViewWidgetTemplate, QOR_WT_T ", " QOR_WT_T),
     &createWidget<ITreeViewWidget2D<float> >, "TreeViewGeneric", 48, 48, &ownSize, &whiteList, NO_BEHAVIOR, FIRST_TWO,
     1, &TREE_ITEMS, 0},
    {62, QOR_WT_SIGNATURE(guiCreateComboBoxWidgetTemplate, QOR_WT_T ", " QOR_WT_T ", " QOR_WT_T),
     &createWidget<IComboBoxWidget2D<float> >, "ComboBoxGeneric", 32, 8, &ownSize, &comboBox, NO_BEHAVIOR,
     FIRST_THREE, 1, &COMBO_BOX_ITEMS, 2},
    {63, QOR_WT_SIGNATURE(guiCreateColorComboBoxWidgetTemplate, QOR_WT_T ", " QOR_WT_T ", " QOR_WT_T),
     &createWidget<IComboBoxWidget2D<float> >, "ColorComboBoxGeneric", 32, 8, &ownSize, &colourComboBox, NO_BEHAVIOR,
     FIRST_THREE, 1, &COLOUR_ITEMS, 2},
    {64, QOR_WT_SIGNATURE(guiCreateTabStripWidgetTemplate, QOR_WT_T ", " QOR_WT_T),
     &createWidget<ITabStripWidget2D<float> >, "TabStripGeneric", 4, 4, &ownSize, &tabStrip, NO_BEHAVIOR, FIRST_TWO, 1,
     &TAB_ITEMS, 0},
    {65,
     QOR_WT_SIGNATURE(guiCreateMenuBoxWidgetTemplate, QOR_WT_T ", const qor::ColorRGBA<float>&, unsigned int"),
     &createWidget<IMenuBoxWidget2D<float> >, "MenuBoxGeneric", 32, 32, &contentSize, &menuBox, NO_BEHAVIOR, FIRST, 0,
     nullptr, 0},
    {66, QOR_WT_SIGNATURE(guiCreateMenuBarWidgetTemplate, QOR_WT_T ", " QOR_WT_T ", " QOR_WT_T ", " QOR_WT_T),
     &createWidget<IMenuBoxWidget2D<float> >, "MenuBarGeneric", 32, 8, &ownSize, &menuBar, NO_BEHAVIOR,
     MENU_BAR_TEMPLATES, 1, &MENU_BAR_ITEMS, 3},
    {67,
     QOR_WT_SIGNATURE(guiCreateIconsMenuBoxWidgetTemplate,
                      QOR_WT_T ", const qor::ColorRGBA<float>&, unsigned int, unsigned int"),
     &createWidget<IMenuBoxWidget2D<float> >, "MenuBoxGeneric", 32, 32, &givenSize, &iconsMenuBox, NO_BEHAVIOR, FIRST,
     0, nullptr, 0},
};

#undef QOR_WT_SIMPLE

const unsigned int ROW_COUNT = sizeof(g_rows) / sizeof(g_rows[0]);

// The widget template of the row at the position: the widget named, placed and bound to the first
// template, its properties, its sample items, its popup menu box template.
ITemplate2D<float>* buildWidgetTemplate(unsigned int position, const WidgetArguments& arguments)
{
    // Position 59 gives index 21, the icon view. The index is not tested at run time: callers must
    // pass a position that has a row.
    const WidgetTemplateRow& row = g_rows[position - FIRST_POSITION];
    // Each set bit demands one template. FIRST_THREE is 7 and checks slots 0, 1 and 2;
    // MENU_BAR_TEMPLATES is 11, that is 8 + 2 + 1, and checks 0, 1 and 3. This must come first,
    // because the code below reads GUIDs from these templates without another test.
    for (unsigned int index = 0; index < 4; ++index) {
        if ((row.requiredTemplates & (1u << index)) != 0 &&
            anyNullArgument(row.signature, {arguments.templates[index]}))
            return nullptr;
    }
    SkinBuild build;
    Held<Widget> widget = row.create(build);
    if (!widget) return nullptr;
    if (row.indexed) widget->setIndex(0);
    SkinBuild::place(widget.get(), String(row.name), row.canvas(row, arguments), 0);
    // The widget keeps only the GUID of its aspect template, no pointer. Slot 0 is certain to be
    // filled, as every mask in the table has bit 0 set.
    widget->getMutableReference().refObject(nullptr, arguments.templates[0]->getGUID());
    if (row.properties != nullptr) row.properties(widget.get(), row, arguments);
    if (row.items != nullptr) {
        // Runs after the properties, so the view already has its behaviour when the items arrive.
        pushSampleItems(build, widget.get(), *row.items, arguments);
        // Selects the page that belongs to the tab tabPage has checked.
        if (row.items->firstClientPage) widget->setCurrentClientPage(0);
    }
    // 0 can stand for none because slot 0 always holds the aspect template and is never a popup.
    if (row.popupTemplate != 0)
        widget->getMutablePopupMenuBoxTemplateReference().refObject(nullptr,
                                                                    arguments.templates[row.popupTemplate]->getGUID());
    // Asked once, after all parts are made, so that a widget with a failed step is dropped and not
    // wrapped in a template.
    if (build.failed()) return nullptr;
    Held<ITemplate2D<float> > made = build.create<ITemplate2D<float> >();
    if (!made) return nullptr;
    made->setContent(widget.get());
    // Releases the pointer from its holder, so the caller takes over the new template.
    return made.take();
}

// Recursive because a C++11 constexpr function may hold little more than one return statement. It
// ends with true one past the last row, and the end test comes first so that no row beyond the
// table is read.
constexpr bool rowsInPositionOrder(unsigned int index)
{
    return index == sizeof(g_rows) / sizeof(g_rows[0]) ||
           (g_rows[index].position == FIRST_POSITION + index && rowsInPositionOrder(index + 1));
}

// Gathers the values the three tool bar button builders share, so that their macro needs only a
// position and a name.
WidgetArguments toolBarButtonArguments(ITemplate2D<float>* aspectTemplate, const RectSize<float>& iconSize,
                                       const guid_t& iconImage, const guid_t& grayIconImage, unsigned int subImageID)
{
    WidgetArguments arguments(aspectTemplate);
    arguments.iconSize = iconSize;
    arguments.iconImage = iconImage;
    arguments.grayIconImage = grayIconImage;
    arguments.subImageID = subImageID;
    return arguments;
}

} // namespace

// Defines a public builder that takes only the aspect template. The number must be the position of
// the row with the same builder name: the compile-time check covers the order of the rows, not
// this pairing.
#define QOR_WT_ONE_TEMPLATE_BUILDER(position, builder) \
    ITemplate2D<float>* builder(ITemplate2D<float>* aspectTemplate) \
    { \
        return buildWidgetTemplate(position, WidgetArguments(aspectTemplate)); \
    }
QOR_WT_ONE_TEMPLATE_BUILDER(38, guiCreateRegularButtonWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(39, guiCreateOptionRadioWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(40, guiCreateCheckBoxWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(41, guiCreateFormWindowWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(42, guiCreateFrameWindowWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(43, guiCreateToolBarWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(47, guiCreateFrameBoxWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(48, guiCreateTextBoxWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(49, guiCreateNumberBoxWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(50, guiCreateOptionButtonWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(51, guiCreateCheckButtonWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(52, guiCreateHScrollBarWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(53, guiCreateVScrollBarWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(54, guiCreateHStepBarWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(55, guiCreateVStepBarWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(56, guiCreateHSeparatorWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(57, guiCreateVSeparatorWidgetTemplate)
QOR_WT_ONE_TEMPLATE_BUILDER(58, guiCreateScrollClientAreaWidgetTemplate)
#undef QOR_WT_ONE_TEMPLATE_BUILDER

#define QOR_WT_TOOL_BAR_BUTTON_BUILDER(position, builder) \
    ITemplate2D<float>* builder(ITemplate2D<float>* aspectTemplate, const RectSize<float>& iconSize, \
                                const guid_t& iconImageGUID, const guid_t& grayIconImageGUID, unsigned int subImageID) \
    { \
        return buildWidgetTemplate( \
            position, toolBarButtonArguments(aspectTemplate, iconSize, iconImageGUID, grayIconImageGUID, subImageID)); \
    }
QOR_WT_TOOL_BAR_BUTTON_BUILDER(44, guiCreateToolBarRegularButtonWidgetTemplate)
QOR_WT_TOOL_BAR_BUTTON_BUILDER(45, guiCreateToolBarOptionButtonWidgetTemplate)
QOR_WT_TOOL_BAR_BUTTON_BUILDER(46, guiCreateToolBarCheckButtonWidgetTemplate)
#undef QOR_WT_TOOL_BAR_BUTTON_BUILDER

ITemplate2D<float>* guiCreateIconViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                    const guid_t& iconImageGUID, const guid_t& grayIconImageGUID)
{
    // The two GUIDs reach the items through randomIcon, not the view itself.
    WidgetArguments arguments(aspectTemplate, itemTemplate);
    arguments.iconImage = iconImageGUID;
    arguments.grayIconImage = grayIconImageGUID;
    return buildWidgetTemplate(59, arguments);
}

ITemplate2D<float>* guiCreateListViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate)
{
    return buildWidgetTemplate(60, WidgetArguments(aspectTemplate, itemTemplate));
}

ITemplate2D<float>* guiCreateTreeViewWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate)
{
    // The one item template serves the parents and the children of the sample tree.
    return buildWidgetTemplate(61, WidgetArguments(aspectTemplate, itemTemplate));
}

ITemplate2D<float>* guiCreateComboBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                    ITemplate2D<float>* menuBoxTemplate)
{
    // The menu box template lands in slot 2, the slot row 62 names as its popup.
    return buildWidgetTemplate(62, WidgetArguments(aspectTemplate, itemTemplate, menuBoxTemplate));
}

ITemplate2D<float>* guiCreateColorComboBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                         ITemplate2D<float>* itemTemplate,
                                                         ITemplate2D<float>* menuBoxTemplate)
{
    // Same slots as the plain combo box; row 63 swaps in the colour items and the colour
    // selection.
    return buildWidgetTemplate(63, WidgetArguments(aspectTemplate, itemTemplate, menuBoxTemplate));
}

ITemplate2D<float>* guiCreateTabStripWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate)
{
    return buildWidgetTemplate(64, WidgetArguments(aspectTemplate, itemTemplate));
}

ITemplate2D<float>* guiCreateMenuBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate, const ColorRGBA<float>& background,
                                                   unsigned int maxHeightInRows)
{
    // The values go into named fields, not template slots; row 65 reads them in menuBox after the
    // widget has been placed and bound.
    WidgetArguments arguments(aspectTemplate);
    arguments.background = background;
    arguments.maxHeightInRows = maxHeightInRows;
    return buildWidgetTemplate(65, arguments);
}

// The third template is accepted and not used.
ITemplate2D<float>* guiCreateMenuBarWidgetTemplate(ITemplate2D<float>* aspectTemplate, ITemplate2D<float>* itemTemplate,
                                                   ITemplate2D<float>*, ITemplate2D<float>* menuBoxTemplate)
{
    // The nullptr holds slot 2 open so that the menu box template stays in slot 3, where the mask
    // and the popup entry of row 66 expect it. Closing the gap would make the null check reject
    // every call.
    return buildWidgetTemplate(66, WidgetArguments(aspectTemplate, itemTemplate, nullptr, menuBoxTemplate));
}

ITemplate2D<float>* guiCreateIconsMenuBoxWidgetTemplate(ITemplate2D<float>* aspectTemplate,
                                                        const ColorRGBA<float>& background, unsigned int width,
                                                        unsigned int height)
{
    // The row limit stays at 0 and is not read for this widget; the width and height decide its
    // canvas instead.
    WidgetArguments arguments(aspectTemplate);
    arguments.background = background;
    arguments.width = width;
    arguments.height = height;
    return buildWidgetTemplate(67, arguments);
}

// Stops the build when a row is swapped, repeated or dropped between others, where the lookup
// would otherwise return a neighbour's widget. A new builder at the end needs its row and its
// function added together.
static_assert(rowsInPositionOrder(0), "one widget template row per position, in position order");

} // namespace qor
