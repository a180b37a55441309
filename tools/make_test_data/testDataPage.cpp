/*
 * Builds one of the two test pages as an object tree, from the rows of the page layout and a set
 * of skins embedded in the page itself. createTestPage first fills the page's resource pack, then
 * creates each widget by class name, gives it its canvas and skin, has configure set what its
 * class needs and setSkinContent store the values its skin displays, and hangs it under its
 * parent. Skins are passed around as an array of GUIDs indexed by SkinEnum, so it must be filled
 * before the first widget is made. Objects are reference counted: each creator drops its own
 * reference once a container has taken the object.
 */
#include "testDataPage.h"

#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_classGUIDs.h"
#include "qor_graphicsWrappers.h"
#include "qor_itemCanvas2D.h"
#include "qor_projectWrappers.h"
#include "qor_wrapper.h"
#include "testDataLayout.h"
#include "testDataSkins.h"
#include "testDataSupport.h"

#include <cstring>
#include <map>
#include <string>

namespace testData {

namespace {

const qor::ColorRGBA<float> BLACK(0, 0, 0, 1);
const qor::ColorRGBA<float> WHITE(1, 1, 1, 1);
const qor::ColorRGBA<float> MOUSE_ON_BLUE(145.0f / 255, 201.0f / 255, 247.0f / 255, 1);

// The returned category still carries the creator's reference besides its place in the pack.
// createTestPage drops it at the very end, because setSkinContent looks skins up in the templates
// category while widgets are being made.
qor::IResourcesCategory* addCategory(qor::IResourcesPack* pack, const char* name)
{
    qor::IResourcesCategory* category = create<qor::IResourcesCategory>();
    category->setName(name);
    pack->insertCategory(category);
    return category;
}

// A sample item as the widget-template builders make them: name, index, enabled, item canvas (fixed
// size, the fit and add flags, margins and minimum size), aspect template, text in black, forced focus.
struct ItemShape {
    qor::RectSize<float> m_fixedSize;
    // Handed in this order to the ItemCanvas2D constructor. The first flag is what separates a row
    // as wide as its view from one that keeps its fixed width: ROW_ITEM sets it, COLUMNS_ROW_ITEM
    // does not.
    bool_t m_fit[4];
    float m_margins[4];
    // Only the minimum sizes vary between shapes; createItem gives all of them the same maximum of
    // 65536.
    float m_minWidth;
    float m_minHeight;
};
const ItemShape ROW_ITEM = {qor::RectSize<float>(0, 0), {1, 0, 0, 1}, {0, 0, 0, 0}, 8, 24};
// A row drawn in columns takes its own width, not the view's: the columns' together.
const ItemShape COLUMNS_ROW_ITEM = {qor::RectSize<float>(listColumnsWidth(), 0), {0, 0, 0, 1}, {0, 0, 0, 0}, 8, 24};
const ItemShape MENU_BAR_ITEM = {qor::RectSize<float>(22, 0), {0, 0, 1, 1}, {0, 0, 2, 0}, 16, 16};
const ItemShape DROP_DOWN_ITEM = {qor::RectSize<float>(8, 8), {1, 0, 1, 1}, {0, 0, 0, 0}, 8, 8};
const ItemShape TAB_ITEM = {qor::RectSize<float>(TAB_WIDTH, TAB_HEIGHT), {0, 0, 0, 0}, {0, 0, 0, 0}, 16, 16};
// The height is fixed at PROPERTY_ROW_HEIGHT, while the width stays 0 here and is left to the
// first fit flag.
const ItemShape PROPERTY_ROW = {qor::RectSize<float>(0, PROPERTY_ROW_HEIGHT), {1, 0, 0, 0}, {0, 0, 0, 0}, 8, 8};

// Makes an item of any of the item classes and returns it with a reference the caller must release
// after handing it to a list. Sibling items may share one name and are then told apart by index:
// the first list item has the name "ListItem", the index 0 and the text "ListItem1".
template <class I>
I* createItem(const char* name, uint32_t index, const std::string& text, const ItemShape& shape, const guid_t& skin)
{
    I* item = createByName<I>();
    item->setName(name);
    item->setIndex(index);
    item->setEnabled(1);
    item->setItemCanvas2D(qor::ItemCanvas2D<float>(shape.m_fixedSize, shape.m_fit[0], shape.m_fit[1], shape.m_fit[2],
                                                   shape.m_fit[3], 0, 0, shape.m_margins[0], shape.m_margins[1],
                                                   shape.m_margins[2], shape.m_margins[3], shape.m_minWidth, 65536,
                                                   shape.m_minHeight, 65536));
    // Only the skin's GUID is stored, with no object bound to the reference; the skin itself lies
    // in the page's embedded pack.
    item->getMutableAspectTemplate().refObject(nullptr, skin);
    item->setText(text.c_str());
    item->setTextColor(BLACK);
    item->setIconSize(qor::RectSize<float>(0, 0));
    item->setForcedFocus(1);
    return item;
}

// Callers pass index + 1, so the texts count from 1 while the item indexes count from 0: index 2
// with "Page" gives "Page3".
std::string numbered(const char* prefix, uint32_t number) { return prefix + std::to_string(number); }

// The columns of a view drawn in columns: captions in black, the widths of the layout.
void addListColumns(qor::IListViewWidget2D<float>* view)
{
    qor::IListOfObjects* columns = view->getMutableColumns(0);
    for (uint32_t index = 0; index < LIST_COLUMN_COUNT; ++index) {
        qor::IListColumn2D<float>* column = createByName<qor::IListColumn2D<float> >();
        // Unlike the sample items, columns carry their number in the name itself, "ListColumn1"
        // and "ListColumn2", and the caption comes from the layout.
        column->setName(numbered("ListColumn", index + 1).c_str());
        column->setText(LIST_COLUMNS[index].m_text);
        column->setTextColor(BLACK);
        column->setWidth(LIST_COLUMNS[index].m_width);
        columns->pushBack(column);
        column->release();
    }
}

void addListItems(qor::IListViewWidget2D<float>* view, const guid_t (&skins)[SKIN_COUNT])
{
    qor::IListOfObjects* items = view->getMutableListItems(0);
    // The shape follows the view's current behaviour, so configure has to set the behaviour before
    // it calls this. In columns a row is 160 + 136 = 296 units wide, the sum of LIST_COLUMNS.
    const ItemShape& shape =
        view->getBehavior() == qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS ? COLUMNS_ROW_ITEM : ROW_ITEM;
    for (uint32_t index = 0; index < 5; ++index) {
        qor::IListItem2D<float>* item = createItem<qor::IListItem2D<float> >(
            "ListItem", index, numbered("ListItem", index + 1), shape, skins[SKIN_LIST_ITEM]);
        item->setBehavior(qor::ListItem2DBehaviorEnum::SELECTION);
        items->pushBack(item);
        item->release();
    }
}

// Two top items with three children each; the first stays closed, so a click on its sign opens it.
void addTreeItems(qor::ITreeViewWidget2D<float>* view, const guid_t (&skins)[SKIN_COUNT])
{
    qor::IListOfObjects* items = view->getMutableListItems(0);
    // One index runs through both levels, in the order the items stand when everything is open:
    // the top items get 0 and 4, their children 1 to 3 and 5 to 7. The texts are one higher,
    // "TreeItem1" to "TreeItem8".
    uint32_t index = 0;
    for (uint32_t top = 0; top < 2; ++top) {
        qor::ITreeItem2D<float>* parent = createItem<qor::ITreeItem2D<float> >(
            "TreeItem", index, numbered("TreeItem", index + 1), ROW_ITEM, skins[SKIN_TREE_ITEM]);
        parent->setOpened(top == 1);
        parent->setBehavior(qor::ListItem2DBehaviorEnum::SELECTION);
        ++index;
        for (uint32_t child = 0; child < 3; ++child, ++index) {
            qor::ITreeItem2D<float>* item = createItem<qor::ITreeItem2D<float> >(
                "TreeItem", index, numbered("TreeItem", index + 1), ROW_ITEM, skins[SKIN_TREE_ITEM]);
            item->setOpened(1);
            item->setBehavior(qor::ListItem2DBehaviorEnum::SELECTION);
            parent->pushBack(item);
            item->release();
        }
        // The top item joins the view only after its children are in it; its own reference is
        // dropped last, as it is still needed for pushing them.
        items->pushBack(parent);
        parent->release();
    }
}

// Serves the combo box's drop-down, the menu bar and the choices of the list property. The name is
// used twice: unchanged as the name of every item, and as the prefix of the numbered texts.
void addMenuItems(qor::IListOfObjects* items, const char* name, uint32_t count, const ItemShape& shape,
                  const guid_t& skin)
{
    for (uint32_t index = 0; index < count; ++index) {
        qor::IMenuItem2D<float>* item =
            createItem<qor::IMenuItem2D<float> >(name, index, numbered(name, index + 1), shape, skin);
        item->setStatus(qor::ListItem2DStatusEnum::NORMAL);
        item->setBehavior(qor::ListItem2DBehaviorEnum::NORMAL);
        items->pushBack(item);
        item->release();
    }
}

// A canvas filling the parent docking layout on one side of its first vertical separator.
qor::ExtRect<float> dockedCanvas(uint32_t side)
{
    // The rect is all zeros because the anchors alone give the extent. Side 1 runs from the
    // parent's left edge to the first vertical separator, any other value from that separator to
    // the right edge; both reach from top to bottom. Callers use this only for a nonzero
    // m_dockedSide.
    return anchoredCanvas(qor::Rect<float>(0, 0, 0, 0),
                          side == 1 ? qor::PositionXAnchorEnum::LEFT : qor::PositionXAnchorEnum::V_SEPARATOR_1,
                          qor::PositionYAnchorEnum::TOP,
                          side == 1 ? qor::SizeWidthAnchorEnum::V_SEPARATOR_1 : qor::SizeWidthAnchorEnum::RIGHT,
                          qor::SizeHeightAnchorEnum::BOTTOM, 4);
}

// Three tabs, the first selected, each showing the client page of its index.
void addTabPages(qor::ITabStripWidget2D<float>* strip, const guid_t (&skins)[SKIN_COUNT])
{
    strip->setBackgroundColor(WHITE);
    strip->setIrregularItems(1);
    strip->setBehavior(qor::ListViewWidget2DBehaviorEnum::ICONS);
    qor::IListOfObjects* items = strip->getMutableListItems(0);
    for (uint32_t index = 0; index < 3; ++index) {
        qor::ITabPageItem2D<float>* tab = createItem<qor::ITabPageItem2D<float> >(
            "TabPageItem", index, numbered("Page", index + 1), TAB_ITEM, skins[SKIN_TAB_PAGE_ITEM]);
        // The checked tab has to be the one whose page is current, so index 0 here goes with
        // setCurrentClientPage(0) below.
        tab->setStatus(index == 0 ? qor::ListItem2DStatusEnum::CHECK : qor::ListItem2DStatusEnum::NORMAL);
        tab->setBehavior(qor::ListItem2DBehaviorEnum::SELECTION);
        // Ties the tab to the widgets whose layout row has the same m_clientPage: a widget with
        // m_clientPage 1 belongs under the tab "Page2".
        tab->setPageIndex(index);
        items->pushBack(tab);
        tab->release();
    }
    strip->setCurrentClientPage(0);
}

// One row of each value kind, in the order of PropertyRowEnum; the boolean one starts "FALSE".
void addProperties(qor::IPropertyViewWidget2D<float>* view, const guid_t (&skins)[SKIN_COUNT])
{
    view->setBackgroundColor(WHITE);
    qor::IListOfObjects* items = view->getMutableListItems(0);
    // Finishes a row and gives up this function's reference to it, so a row's own values are set
    // before it is pushed and its pointer is not used afterwards.
    auto push = [items](qor::IListItem2D<float>* item) {
        item->setBehavior(qor::ListItem2DBehaviorEnum::NORMAL);
        items->pushBack(item);
        item->release();
    };
    auto* text = createItem<qor::ITextPropertyItem2D<float> >("TextProperty", PROPERTY_TEXT, "Text", PROPERTY_ROW,
                                                              skins[SKIN_TEXT_PROPERTY_ITEM]);
    text->setTextValue("Some text");
    push(text);
    auto* list = createItem<qor::IListPropertyItem2D<float> >("ListProperty", PROPERTY_LIST, "List", PROPERTY_ROW,
                                                              skins[SKIN_LIST_PROPERTY_ITEM]);
    addMenuItems(list->getMutableListItems(0), "ListChoice", 2, DROP_DOWN_ITEM, skins[SKIN_MENU_ITEM]);
    // The selection is held as name, index and text, and the three must describe the same choice.
    // addMenuItems named both choices "ListChoice", so index 0 and the text "ListChoice1" are what
    // single out the first.
    list->setSelectedName("ListChoice");
    list->setSelectedIndex(0);
    list->setSelectedText("ListChoice1");
    push(list);
    auto* flag = createItem<qor::IBooleanPropertyItem2D<float> >("BooleanProperty", PROPERTY_BOOLEAN, "Boolean",
                                                                 PROPERTY_ROW, skins[SKIN_BOOLEAN_PROPERTY_ITEM]);
    flag->setBooleanValue(0);
    push(flag);
    auto* number = createItem<qor::INumberPropertyItem2D<float> >("NumberProperty", PROPERTY_NUMBER, "Number",
                                                                  PROPERTY_ROW, skins[SKIN_NUMBER_PROPERTY_ITEM]);
    number->setValue(12);
    push(number);
}

// Sets the variables of the widget's skin: its instance keeps what it stores by the skin's
// descriptors, and the page's file keeps that. The skin is bound only while they are set.
template <class Set>
void setSkinVariables(qor::IWidget2D<float>* widget, qor::IResourcesCategory* templates, const guid_t& skin, Set set)
{
    // The lookup needs the skin object itself, not just its GUID, so createSkins must already have
    // put it into the templates category. A resource of another type ends up null here as well.
    auto* shown = dynamic_cast<qor::ITemplate2D<float>*>(templates->getResource(0, skin));
    if (shown == nullptr) fail("a skin is missing from the templates");
    widget->getMutableReference().refObject(shown, skin);
    widget->getMutableReference().setDirty(0);
    // The callable reports whether every variable was stored; a name the skin does not know should
    // stop the tool rather than give a page with missing content.
    if (!set()) fail("a skin variable cannot be set");
    // Puts the reference back to the state createTestPage gave it, the GUID without an object.
    widget->getMutableReference().refObject(nullptr, skin);
}

// Handles just the two contents that live in skin variables; for other values of m_content it does
// nothing, as those sample items are made in configure according to the widget's class.
void setSkinContent(qor::IWidget2D<float>* widget, const WidgetLayout& layout, qor::IResourcesCategory* templates,
                    const guid_t (&skins)[SKIN_COUNT])
{
    if (layout.m_content == CONTENT_PROGRESS) {
        setSkinVariables(widget, templates, skins[layout.m_skin],
                         [widget] { return widget->setAspectVariableValueFloat(PROGRESS_VARIABLE, PROGRESS_PERCENT); });
    } else if (layout.m_content == CONTENT_TABLE_CELLS) {
        setSkinVariables(widget, templates, skins[layout.m_skin], [widget] {
            // Collects the result over all 4 x 3 = 12 cells: a failed cell turns it to 0 for good,
            // though the remaining cells are still tried.
            bool_t set = 1;
            for (uint32_t row = 0; row < TABLE_ROWS; ++row)
                for (uint32_t column = 0; column < TABLE_COLUMNS; ++column)
                    set &= widget->setAspectVariableValueString(tableCellVariable(row, column).c_str(),
                                                                tableCellText(row, column).c_str());
            return set;
        });
    }
}

// The class's own settings from the layout row: behaviour, text, sample items and popup.
void configure(qor::IWidget2D<float>* widget, const WidgetLayout& layout, const guid_t (&skins)[SKIN_COUNT])
{
    // A null text in the layout becomes a default-constructed string, so the setters below need no
    // null check of their own.
    const qor::String text = layout.m_text != nullptr ? qor::String(layout.m_text) : qor::String();
    // The same integer is cast to a different enumeration depending on the class found below.
    // DEFAULT_BEHAVIOR is -1 and must not reach those casts, hence the flag.
    const bool_t behavior = layout.m_behavior != DEFAULT_BEHAVIOR;
    // The first interface that matches decides the settings, and a widget matching none is left as
    // created. The plain list view is tested last: a tab strip, property view, menu box or tree
    // that is also a list view would otherwise be filled with ordinary list items.
    if (auto* button = dynamic_cast<qor::IButtonWidget2D<float>*>(widget)) {
        if (behavior) button->setBehavior(qor::ButtonWidget2DBehaviorEnum(layout.m_behavior));
        button->setText(text);
        // A check box or option button shows its caption beside its box, straight on the wallpaper's
        // dark zone.
        button->setTextColor(layout.m_skin == SKIN_CHECK_BOX ? WHITE : BLACK);
        // No icon: the tool bar button's caption moves up to the top of its client part.
        if (layout.m_skin == SKIN_TOOL_BAR_BUTTON) button->setIconSize(qor::RectSize<float>(0, 0));
    } else if (auto* bar = dynamic_cast<qor::IScrollBarWidget2D<float>*>(widget)) {
        if (behavior) bar->setBehavior(qor::ScrollBarWidget2DBehaviorEnum(layout.m_behavior));
        bar->setMin(0);
        bar->setMax(100);
        bar->setSmallChange(5);
        bar->setLargeChange(20);
        // The start value leaves room for steps both ways within 0 to 100: a small change leads to
        // 25 or 35, a large one to 10 or 50.
        bar->setValue(30);
    } else if (auto* textBox = dynamic_cast<qor::ITextBoxWidget2D<float>*>(widget)) {
        if (behavior) textBox->setBehavior(qor::TextBoxWidget2DBehaviorEnum(layout.m_behavior));
        textBox->setText(text);
        // Lines are placed from the first one's baseline: a box of several lines reads from its top
        // (centred, the first line would stand in the middle and the rest below it).
        if (textBox->getBehavior() == qor::TextBoxWidget2DBehaviorEnum::MULTILINE)
            textBox->setVerticalPlacement(qor::VerticalPlacementEnum::TOP);
    } else if (auto* form = dynamic_cast<qor::IFormWindowWidget2D<float>*>(widget)) {
        form->setTitle(text);
        // The active title bar is a mid blue, on which black would read poorly.
        form->setTitleColor(WHITE);
    } else if (auto* frame = dynamic_cast<qor::IFrameWindowWidget2D<float>*>(widget)) {
        frame->setTitle(text);
    } else if (auto* combo = dynamic_cast<qor::IComboBoxWidget2D<float>*>(widget)) {
        // Repeats the text addMenuItems gives the first drop-down item below, so the closed box
        // shows an entry that is really in its list; change the prefix in both places.
        combo->setSelectedItemText("ComboBoxItem1");
        combo->setSelectedItemTextColor(BLACK);
        combo->setSelectedItemIconSize(qor::RectSize<float>(0, 0));
        addMenuItems(combo->getMutableDropDownMenuItems(0), "ComboBoxItem", 5, DROP_DOWN_ITEM,
                     skins[SKIN_MENU_ITEM]);
        combo->getMutablePopupMenuBoxTemplateReference().refObject(nullptr, skins[SKIN_POPUP_MENU_BOX]);
    } else if (auto* menu = dynamic_cast<qor::IMenuBoxWidget2D<float>*>(widget)) {
        // A menu bar: items side by side, each opening the popup menu box.
        menu->setIrregularItems(1);
        menu->setHScroll(0);
        menu->setVScroll(0);
        menu->setOpenDropDown(1);
        menu->setBehavior(qor::ListViewWidget2DBehaviorEnum::ICONS);
        menu->setItemMouseOnBackgroundType(qor::DrawingPatternTypeEnum::COLOR);
        menu->setItemMouseOnBackgroundColor(MOUSE_ON_BLUE);
        addMenuItems(menu->getMutableListItems(0), "MenuItem", 3, MENU_BAR_ITEM, skins[SKIN_MENU_BAR_ITEM]);
        menu->getMutablePopupMenuBoxTemplateReference().refObject(nullptr, skins[SKIN_POPUP_MENU_BOX]);
    } else if (auto* box = dynamic_cast<qor::IFrameBoxWidget2D<float>*>(widget)) {
        box->setTitle(text);
    } else if (auto* area = dynamic_cast<qor::IScrollClientAreaWidget2D<float>*>(widget)) {
        area->setBorder(qor::BorderTypeEnum::NORMAL);
    } else if (auto* docking = dynamic_cast<qor::IDockingLayoutWidget2D<float>*>(widget)) {
        qor::Array<qor::ExtPositionX<float> > vertical;
        // This is the separator V_SEPARATOR_1 that dockedCanvas anchors to, so moving it resizes
        // the widgets docked on both sides of it.
        vertical.pushBack(qor::ExtPositionX<float>(300, 0));
        qor::Array<qor::ExtPositionY<float> > horizontal;
        horizontal.pushBack(qor::ExtPositionY<float>(90, 0));
        docking->setVSeparators(vertical);
        docking->setHSeparators(horizontal);
        docking->setThickness(6);
    } else if (auto* strip = dynamic_cast<qor::ITabStripWidget2D<float>*>(widget)) {
        addTabPages(strip, skins);
    } else if (auto* properties = dynamic_cast<qor::IPropertyViewWidget2D<float>*>(widget)) {
        addProperties(properties, skins);
    } else if (auto* tree = dynamic_cast<qor::ITreeViewWidget2D<float>*>(widget)) {
        tree->setBackgroundColor(WHITE);
        addTreeItems(tree, skins);
    } else if (auto* view = dynamic_cast<qor::IListViewWidget2D<float>*>(widget)) {
        view->setBackgroundColor(WHITE);
        // Must come before the next two calls, since both the columns and the shape of the rows
        // depend on the behaviour read back from the view.
        if (behavior) view->setBehavior(qor::ListViewWidget2DBehaviorEnum(layout.m_behavior));
        if (view->getBehavior() == qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS) addListColumns(view);
        addListItems(view, skins);
    }
}

} // namespace

// Returns the finished page with the creator's reference, which passes to the caller. The steps
// depend on each other: categories, then skins, then widgets in layout order. The code after each
// check relies on fail not returning.
qor::IGuiPage2D<float>* createTestPage(bool_t gpuPage)
{
    qor::IObject* object = qor_createObjectFromName("GuiPage2D{float}");
    // A dynamic_cast of a null pointer gives null, so the one check below covers both an unknown
    // class name and an object of the wrong type.
    qor::IGuiPage2D<float>* page = dynamic_cast<qor::IGuiPage2D<float>*>(object);
    if (page == nullptr) fail("the GUI page class is missing");
    page->setName(gpuPage ? "TestGpuGuiPage" : "TestCpuGuiPage");
    page->setViewport(qor::Rect<float>(0, 0, 1920, 1080));

    qor::IResourcesPack* pack = page->getMutableEmbeddedResourcesPack(0);
    qor::IResourcesCategory* templates = addCategory(pack, pallimex::TEMPLATES_CATEGORY_NAME);
    qor::IResourcesCategory* materials = addCategory(pack, pallimex::MATERIALS_CATEGORY_NAME);
    qor::IResourcesCategory* textures = addCategory(pack, pallimex::TEXTURES_CATEGORY_NAME);

    qor::IMaterial* colorMaterial = pallimex::createColorMaterial();
    colorMaterial->setName("SkinColorMaterial");
    materials->pushBackResource(colorMaterial);
    // Starts zeroed and is filled by createSkins; from then on a layout row's m_skin is the index
    // of its GUID.
    guid_t skins[SKIN_COUNT] = {};
    createSkins(templates, materials, textures, colorMaterial, skins);
    // The material is released only now because createSkins still takes it as an argument; the
    // materials category has held it since pushBackResource.
    colorMaterial->release();

    qor::IElement* root = page->getMutableRoot(0);
    // Finds parents by name. The pointers own nothing: the loop releases each widget after pushing
    // it, and it is the page's tree that keeps it alive for its children to be added.
    std::map<std::string, qor::IWidget2D<float>*> placed;
    for (const WidgetLayout& layout : getPageWidgets(gpuPage)) {
        qor::IObject* created = qor_createObjectFromName(layout.m_className);
        qor::IWidget2D<float>* widget = dynamic_cast<qor::IWidget2D<float>*>(created);
        if (widget == nullptr) fail(layout.m_className);
        widget->setName(layout.m_name);
        widget->setVisible(1);
        widget->setEnabled(layout.m_enabled);
        widget->setUseCanvasRect(1);
        // A docked widget ignores the rect of its layout row altogether.
        widget->setCanvasRect(layout.m_dockedSide != 0 ? dockedCanvas(layout.m_dockedSide)
                                                       : pallimex::placedCanvas(layout.m_rect, 0));
        // Set before setSkinContent, which binds the skin object for a moment and then returns to
        // this same GUID.
        widget->getMutableReference().refObject(nullptr, skins[layout.m_skin]);
        configure(widget, layout, skins);
        setSkinContent(widget, layout, templates, skins);
        if (layout.m_parent == nullptr) {
            root->pushBack(widget);
        } else {
            auto parent = placed.find(layout.m_parent);
            // A parent is found only if its row came earlier in the layout, so a child listed too
            // soon or a misspelt parent name ends here, with the child's name as the message.
            if (parent == placed.end()) fail(layout.m_name);
            // A child of another client page than the first goes there, and the parent shows its
            // first page again.
            if (layout.m_clientPage != 0) parent->second->setCurrentClientPage(layout.m_clientPage);
            // The target is whichever client page the parent currently shows, which is why the
            // page is switched before this call and back to 0 after it. Children of page 0 count
            // on the parent having been left there.
            if (!parent->second->pushBackToClientPage(widget)) fail(layout.m_name);
            if (layout.m_clientPage != 0) parent->second->setCurrentClientPage(0);
        }
        // Names should be unique within a page: a repeated one would replace the earlier entry,
        // and later children would go to the newer widget.
        placed[layout.m_name] = widget;
        widget->release();
    }
    // These drop the references addCategory left with this function; the pack holds the categories
    // from here on.
    templates->release();
    materials->release();
    textures->release();
    return page;
}

} // namespace testData
