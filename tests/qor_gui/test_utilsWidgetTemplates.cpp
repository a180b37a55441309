// The widget templates: one widget each, bound by GUID to its aspect template, named, sized and set
// up as its builder says; the sample items of the views, combo boxes, tab strip and menu bar.
#include "qor_itemCanvas2D.h"
#include "qor_menuBox.h"
#include "qor_moduleFunctionEntry.h"
#include "qor_treeView.h"
#include "skin_test_support.h"

#include <set>

namespace {

using skinTest::Element;
using skinTest::Template;
using Widget = qor::IWidget2D<float>;
using Item = qor::IListItem2D<float>;
using qor::Rect;

// Prints the channels in the order red, green, blue, alpha, for example "(0.5, 0.25, 1, 1)". The
// expected strings in the tables below copy this format, spaces included.
std::string colourText(const qor::ColorRGBA<float>& c)
{
    return "(" + skinTest::number(c.r) + ", " + skinTest::number(c.g) + ", " + skinTest::number(c.b) + ", " +
           skinTest::number(c.a) + ")";
}
std::string sizeText(const qor::RectSize<float>& size)
{
    return skinTest::number(size.width) + "x" + skinTest::number(size.height);
}

// Supplies the builders' input templates and turns the resulting widgets and items into text. Its
// helpers are public because the table rows are free lambdas that receive the fixture as a
// parameter.
class WidgetTemplates : public skinTest::StartedSkins {
public:
    // Google Test declares TestBody pure virtual. The empty body lets this class stand as a
    // complete type, and each TEST_F class overrides it.
    void TestBody() override {}

    // The aspect templates passed in, built by the landed skin builders where there is one (any
    // dynamic template stands in for the others); each named for the dumps.
    Template* skin(const std::string& name)
    {
        // A name is built once and the same template is returned afterwards. The memory tests rely
        // on this: after a first round, a repeated build allocates nothing for its skins.
        if (m_templates.count(name) != 0) return m_templates[name];
        const Rect<float> cell(0, 0, 20, 20), inner(3, 3, 14, 14), outer(1, 1, 18, 18);
        Template* made = nullptr;
        // The names are matched one by one, and a name without a branch, such as "toolBar" or
        // "formWindow", leaves the pointer null for the fallback below.
        if (name == "button")
            made = qor::guiCreateRegularButtonAspectTemplate(cell, inner, outer, material("a"), nullptr, material("t"));
        else if (name == "check")
            made = qor::guiCreateCheckButtonAspectTemplate(cell, inner, material("a"), material("t"));
        else if (name == "textBox")
            made = qor::guiCreateTextBoxAspectTemplate(cell, inner, outer, material("a"), material("t"), nullptr,
                                                       nullptr, nullptr, nullptr, nullptr, nullptr);
        else if (name == "separator")
            made = qor::guiCreateSeparatorAspectTemplate(material("l"), 0);
        else if (name == "listItem")
            made = qor::guiCreateSingleRowListItemAspectTemplate(material("b"), nullptr, material("t"));
        else if (name == "iconItem")
            made = qor::guiCreateIconListItemAspectTemplate(material("b"), nullptr, material("t"));
        else if (name == "treeItem")
            made = qor::guiCreateSingleRowTreeItemAspectTemplate(material("b"), nullptr, material("t"), nullptr, 0);
        else if (name == "menuBarItem")
            made = qor::guiCreateMenuBarItemAspectTemplate(material("b"), material("t"));
        else if (name == "listView" || name == "treeView" || name == "menuBox")
            made = (name == "listView"   ? &qor::guiCreateListViewAspectTemplate
                    : name == "treeView" ? &qor::guiCreateTreeViewAspectTemplate
                                         : &qor::guiCreateMenuBoxAspectTemplate)(
                cell, inner, inner, outer, nullptr, nullptr, nullptr, boundTemplate("h"), boundTemplate("v"));
        // The fallback is enough for widget tests, because a widget template takes only the GUID
        // from its aspect template.
        if (made == nullptr) return boundTemplate(name);
        m_templates[name] = made;
        // Registers the reverse direction, GUID to name, so that nameOf can print "button" where a
        // widget holds this template's GUID.
        m_names[key(made->getGUID())] = name;
        return made;
    }
    // An image GUID the dumps show by name, one per name.
    guid_t namedGUID(const std::string& name)
    {
        // A repeated name has to give the same GUID, otherwise each build of a row would add
        // another entry to the maps and the memory counts could not be compared.
        auto found = m_guids.find(name);
        if (found != m_guids.end()) return found->second;
        guid_t guid;
        qor_generateGUID(guid);
        // The two maps are filled together: this one leads from GUID to name for the dumps, the
        // next from name to GUID for later calls.
        m_names[key(guid)] = name;
        m_guids[name] = guid;
        return guid;
    }

    // The properties in which the widget differs from a new widget of its class, "label=value" each.
    std::string changedProperties(Widget* widget)
    {
        // The comparison object is created by class name, so it has the same concrete class as the
        // widget and its constructor's defaults. It belongs to this method and is released after
        // the loop.
        qor::IObject* fresh = qor_createObjectFromName(widget->getClassName());
        std::string text;
        // The table order fixes the order of the output, so an expected string must list its
        // properties in that order, as in " iconSize=24x20 icon=icons/7 gray=grayIcons/7".
        for (const auto& property : properties()) {
            const std::string value = property.second(widget);
            // A property set to the value a new widget already has is not printed. One the
            // widget's class lacks reads as an empty string on both sides and drops out the same
            // way. An empty result thus means no difference in the properties read here.
            if (value != property.second(dynamic_cast<Widget*>(fresh))) text += std::string(" ") + property.first + "=" + value;
        }
        fresh->release();
        return text;
    }

    // One line per item, its children indented below it.
    std::string items(const qor::IListOfObjects* list, int depth = 0)
    {
        std::string text;
        // Items without children may return a null list, which ends the recursion with empty text.
        if (list == nullptr) return text;
        for (auto it = list->beginConst(); it != list->endConst(); ++it) {
            auto item = dynamic_cast<Item*>(*it);
            // Builds the fixed part of a line, for example "ListItem#0 'ListItem1'
            // ListItem2D{float} canvas ...". The index comes from the item itself, not from the
            // loop, so a wrong index is visible even when the order is right.
            text += std::string(depth * 2, ' ') + item->getName().m_data + "#" + std::to_string(item->getIndex()) + " '" +
                    item->getText().m_data + "' " + item->getClassName().m_data + " " + itemCanvasText(item) +
                    " template " + nameOf(item->getAspectTemplate().m_guid) + " text " +
                    colourText(item->getTextColor()) + " icon " + sizeText(item->getIconSize()) + " " +
                    colourText(item->getIconColor()) + " behavior " + std::to_string(int(item->getBehavior())) +
                    " status " + std::to_string(int(item->getStatus()));
            // The flags are printed only in one state: "disabled" when off, "forced" and "opened"
            // when on. Their order here is the order the expected strings use.
            if (!item->isEnabled()) text += " disabled";
            if (item->hasForcedFocus()) text += " forced";
            if (item->isOpened()) text += " opened";
            // The page number exists for tab items only. The cast is null for the other classes,
            // and their lines end without it.
            if (auto page = dynamic_cast<qor::ITabPageItem2D<float>*>(item)) text += " page " + std::to_string(page->getPageIndex());
            // The children follow their parent directly, one level deeper, and each level adds two
            // spaces.
            text += "\n" + items(item->getNodes(), depth + 1);
        }
        return text;
    }

private:
    // Image names to the GUIDs generated for them, kept for the lifetime of the fixture.
    std::map<std::string, guid_t> m_guids;

    // The pairs after fit, add and place are printed without a separator, width or horizontal
    // first: "fit 10" means the column width is fitted and the row height is not. Margins come in
    // the order left, right, top, bottom, so "0,0,2,0" is a top margin of 2.
    static std::string itemCanvasText(const Item* item)
    {
        const qor::ItemCanvas2D<float>& c = item->getItemCanvas2D();
        return "canvas " + sizeText(c.m_fixedSize) + " fit " + std::to_string(c.m_fitColumnWidth) +
               std::to_string(c.m_fitRowHeight) + " add " + std::to_string(c.m_addContentWidth) +
               std::to_string(c.m_addContentHeight) + " place " + std::to_string(c.m_hPlacement) +
               std::to_string(c.m_vPlacement) + " margins " + skinTest::number(c.m_marginLeft) + "," +
               skinTest::number(c.m_marginRight) + "," + skinTest::number(c.m_marginTop) + "," +
               skinTest::number(c.m_marginBottom) + " min " + skinTest::number(c.m_minWidth) + "x" +
               skinTest::number(c.m_minHeight) + " max " + skinTest::number(c.m_maxWidth) + "x" +
               skinTest::number(c.m_maxHeight);
    }

    using Property = std::pair<const char*, std::function<std::string(Widget*)>>;
    // A property read through interface I; empty for widgets without it.
    template <class I, class Read>
    static Property on(const char* label, Read read)
    {
        // The reader is copied into the closure, so the property stays usable after on() has
        // returned. The cast is done anew for each widget, which lets one table serve widgets of
        // different classes.
        return Property(label, [read](Widget* widget) {
            I* typed = dynamic_cast<I*>(widget);
            return typed != nullptr ? read(typed) : std::string();
        });
    }
    // The table is built anew on each call. Some readers reach nameOf through the captured
    // fixture, so the table must not outlive it.
    std::vector<Property> properties()
    {
        using Button = qor::IButtonWidget2D<float>;
        using View = qor::IListViewWidget2D<float>;
        using Combo = qor::IComboBoxWidget2D<float>;
        // Takes a double so that booleans, integers and enums cast to int share one number format.
        // A boolean prints as 0 or 1.
        auto n = [](double value) { return skinTest::number(value); };
        auto guid = [this](const guid_t& value) { return nameOf(value); };
        // A widget can match several interfaces: the menu box row shows list view properties such
        // as the margins next to its own dropDown. The label "title" occurs twice, for form and
        // frame windows, and "text" twice, for buttons and text boxes.
        return {
            on<Button>("text", [](Button* b) { return std::string(b->getText().m_data); }),
            on<Button>("textColor", [](Button* b) { return colourText(b->getTextColor()); }),
            on<Button>("iconSize", [](Button* b) { return sizeText(b->getIconSize()); }),
            on<Button>("icon", [=](Button* b) { return guid(b->getIconImageGUID()) + "/" + n(b->getIconSubImageID()); }),
            on<Button>("gray", [=](Button* b) { return guid(b->getIconGrayImageGUID()) + "/" + n(b->getIconGraySubImageID()); }),
            on<Button>("behavior", [=](Button* b) { return n(int(b->getBehavior())); }),
            on<qor::IFormWindowWidget2D<float>>("title", [](qor::IFormWindowWidget2D<float>* w) { return std::string(w->getTitle().m_data); }),
            on<qor::IFrameWindowWidget2D<float>>("title", [](qor::IFrameWindowWidget2D<float>* w) { return std::string(w->getTitle().m_data); }),
            on<qor::ITextBoxWidget2D<float>>("text", [](qor::ITextBoxWidget2D<float>* t) { return std::string(t->getTextByRef() != nullptr ? t->getTextByRef()->m_data : ""); }),
            on<qor::IScrollClientAreaWidget2D<float>>("border", [=](qor::IScrollClientAreaWidget2D<float>* a) { return n(int(a->getBorder())); }),
            on<View>("background", [](View* v) { return colourText(v->getBackgroundColor()); }),
            on<View>("behavior", [=](View* v) { return n(int(v->getBehavior())); }),
            on<View>("margins", [=](View* v) { return n(v->getMarginLeft()) + "," + n(v->getMarginRight()); }),
            on<View>("newline", [=](View* v) { return n(v->hasMarginNewline()); }),
            on<View>("irregular", [=](View* v) { return n(v->hasIrregularItems()); }),
            on<View>("scroll", [=](View* v) { return n(v->hasHScroll()) + "," + n(v->hasVScroll()); }),
            on<View>("rows", [=](View* v) { return n(v->getMaxHeightInRows()); }),
            on<View>("mouseOn", [=](View* v) {
                // Type and colour form one value, so both are printed as soon as one of them
                // differs from the default.
                return n(int(v->getItemMouseOnBackgroundType())) + " " + colourText(v->getItemMouseOnBackgroundColor());
            }),
            on<qor::IMenuBoxWidget2D<float>>("dropDown", [=](qor::IMenuBoxWidget2D<float>* m) { return n(m->hasOpenDropDown()); }),
            on<Combo>("selected", [](Combo* c) {
                // As with mouseOn, text and colour are compared together: "White (0, 0, 0, 1)"
                // appears whole even if only the text has changed.
                return std::string(c->getSelectedItemText().m_data) + " " + colourText(c->getSelectedItemTextColor());
            }),
            on<Combo>("selectedIcon", [=](Combo* c) {
                // Three values in one: icon size, icon colour and icon type. The plain combo box
                // gives "0x0 (1, 1, 1, 1) 2" and the colour one "16x16 (1, 1, 1, 1) 1".
                return sizeText(c->getSelectedItemIconSize()) + " " + colourText(c->getSelectedItemIconColor()) + " " +
                       n(int(c->getSelectedItemIconType()));
            }),
            on<Widget>("popup", [=](Widget* w) { return guid(w->getPopupMenuBoxTemplateReference().m_guid); }),
            on<Widget>("page", [=](Widget* w) { return n(w->getCurrentClientPageIndex()); }),
        };
    }
};

// One builder with its inputs and the text expected from it. The tests for content, for freed
// memory and for failed creation go through the same rows, so a new row is covered by all three.
struct WidgetTemplateRow {
    // Index into the GUI module's entry table at which the builder has to be registered.
    unsigned int slot;
    // The builder's address in the common entry type. It is only compared with the table, while
    // the real call goes through build with the proper argument types.
    qor::objectAllocator_FUNC entry;
    // Receives the fixture when called, because the rows are made by a free function that has
    // none. The caller releases the returned template.
    std::function<Template*(WidgetTemplates&)> build;
    // The name of the aspect template the widget is bound to.
    const char* aspect;
    // Compared as text with the widget's run-time class name, template argument included, as in
    // "ButtonWidget2D{float}".
    const char* className;
    const char* widgetName;
    const char* canvas;
    // The properties that differ from a new widget's.
    std::string properties;
};

#define QOR_TEST_ENTRY(builder) qor::toModuleFunctionEntry(&qor::builder)
// Expands to three fields of a row, entry, build and aspect, so the class name comes next. The
// skin name is used twice, to build the input and as the expected binding, and the builder must
// take a single template.
#define QOR_TEST_ONE(builder, skinName) \
    QOR_TEST_ENTRY(builder), [](WidgetTemplates& f) { return qor::builder(f.skin(skinName)); }, skinName

// The canvas text shared by the rows whose widget has zero offsets and a minimum of 4x4.
const char* const OWN_4 = "(0, 0, 0, 0) 0 0 0 0 min 4x4";
// Begins with a space because changedProperties puts one before each property, so the pieces can
// be joined as they are.
const char* const MOUSE_ON = " mouseOn=1 (0.568627, 0.788235, 0.968628, 1)";

// Slots run from 38 to 67 without a gap. The order of the rows doesn't matter to the tests, but an
// expected property string must follow the order of properties().
std::vector<WidgetTemplateRow> widgetTemplateRows()
{
    // Channels of 0.5 and 0.25 make the colour recognisable in the output. The lambdas that use it
    // capture by copy, since they run after this function has returned. Their other arguments are
    // traceable too: 6 becomes rows=6, and 120 and 90 end up in the canvas (0, 0, 120, 90).
    const qor::ColorRGBA<float> pale(0.5f, 0.25f, 1, 1);
    // A std::string, because the rows join it to string literals with +, which two plain character
    // pointers do not allow.
    const std::string mouseOn = MOUSE_ON;
    return {
        {38, QOR_TEST_ONE(guiCreateRegularButtonWidgetTemplate, "button"), "ButtonWidget2D{float}", "ButtonGeneric",
         OWN_4, " text=ButtonGeneric"},
        {39, QOR_TEST_ONE(guiCreateOptionRadioWidgetTemplate, "check"), "ButtonWidget2D{float}", "OptionRadioGeneric",
         OWN_4, " text=OptionRadioGeneric behavior=1"},
        {40, QOR_TEST_ONE(guiCreateCheckBoxWidgetTemplate, "check"), "ButtonWidget2D{float}", "CheckBoxGeneric", OWN_4,
         " text=CheckBoxGeneric behavior=2"},
        {41, QOR_TEST_ONE(guiCreateFormWindowWidgetTemplate, "formWindow"), "FormWindowWidget2D{float}",
         "FormWindowGeneric", "(0, 0, 0, 0) 0 0 0 0 min 100x40", " title=FormWindowGeneric"},
        {42, QOR_TEST_ONE(guiCreateFrameWindowWidgetTemplate, "frameWindow"), "FrameWindowWidget2D{float}",
         "FrameWindowGeneric", "(0, 0, 0, 0) 0 0 0 0 min 56x32", " title=FrameWindowGeneric"},
        {43, QOR_TEST_ONE(guiCreateToolBarWidgetTemplate, "toolBar"), "ToolBarWidget2D{float}", "ToolBarGeneric", OWN_4,
         ""},
        {44, QOR_TEST_ENTRY(guiCreateToolBarRegularButtonWidgetTemplate),
         [](WidgetTemplates& f) {
             // One sub-image number serves both images, hence icons/7 and grayIcons/7. Width and
             // height differ so that a swap would show.
             return qor::guiCreateToolBarRegularButtonWidgetTemplate(f.skin("toolBarButton"), qor::RectSize<float>(24, 20),
                                                                     f.namedGUID("icons"), f.namedGUID("grayIcons"), 7);
         },
         "toolBarButton", "ButtonWidget2D{float}", "ToolBarRegularButtonGeneric", OWN_4,
         " iconSize=24x20 icon=icons/7 gray=grayIcons/7"},
        // An all-zero image GUID leaves that image unset.
        {45, QOR_TEST_ENTRY(guiCreateToolBarOptionButtonWidgetTemplate),
         [](WidgetTemplates& f) {
             // The size 16x16 does not appear in the expected text because a new button already
             // has it. The number 3 appears with the grey image only, as the other one stays
             // unset.
             return qor::guiCreateToolBarOptionButtonWidgetTemplate(f.skin("toolBarButton"), qor::RectSize<float>(16, 16),
                                                                    guid_t(), f.namedGUID("grayIcons"), 3);
         },
         "toolBarButton", "ButtonWidget2D{float}", "ToolBarOptionButtonGeneric", OWN_4,
         " gray=grayIcons/3 behavior=1"},
        {46, QOR_TEST_ENTRY(guiCreateToolBarCheckButtonWidgetTemplate),
         [](WidgetTemplates& f) {
             // The reverse of the option button: the normal image is set and the grey one is left
             // out.
             return qor::guiCreateToolBarCheckButtonWidgetTemplate(f.skin("toolBarButton"), qor::RectSize<float>(16, 16),
                                                                   f.namedGUID("icons"), guid_t(), 5);
         },
         "toolBarButton", "ButtonWidget2D{float}", "ToolBarCheckButtonGeneric", OWN_4,
         " icon=icons/5 behavior=2"},
        {47, QOR_TEST_ONE(guiCreateFrameBoxWidgetTemplate, "frameBox"), "FrameBoxWidget2D{float}", "FrameBoxGeneric",
         OWN_4, ""},
        {48, QOR_TEST_ONE(guiCreateTextBoxWidgetTemplate, "textBox"), "TextBoxWidget2D{float}", "TextBoxGeneric", OWN_4,
         " text=TextBoxGeneric"},
        {49, QOR_TEST_ONE(guiCreateNumberBoxWidgetTemplate, "numberBox"), "NumberBoxWidget2D{float}",
         "NumberBoxGeneric", OWN_4, " text=0"},
        {50, QOR_TEST_ONE(guiCreateOptionButtonWidgetTemplate, "button"), "ButtonWidget2D{float}",
         "OptionButtonGeneric", OWN_4, " text=OptionButtonGeneric behavior=1"},
        {51, QOR_TEST_ONE(guiCreateCheckButtonWidgetTemplate, "button"), "ButtonWidget2D{float}", "CheckButtonGeneric",
         OWN_4, " text=CheckButtonGeneric behavior=2"},
        {52, QOR_TEST_ONE(guiCreateHScrollBarWidgetTemplate, "hScrollBar"), "ScrollBarWidget2D{float}",
         "HScrollBarGeneric", "(0, 0, 0, 0) 0 0 0 0 min 48x8", ""},
        {53, QOR_TEST_ONE(guiCreateVScrollBarWidgetTemplate, "vScrollBar"), "ScrollBarWidget2D{float}",
         "VScrollBarGeneric", "(0, 0, 0, 0) 0 0 0 0 min 8x48", ""},
        {54, QOR_TEST_ONE(guiCreateHStepBarWidgetTemplate, "hStepBar"), "ScrollBarWidget2D{float}", "HStepBarGeneric",
         "(0, 0, 0, 0) 0 0 0 0 min 16x8", ""},
        {55, QOR_TEST_ONE(guiCreateVStepBarWidgetTemplate, "vStepBar"), "ScrollBarWidget2D{float}", "VStepBarGeneric",
         "(0, 0, 0, 0) 0 0 0 0 min 8x16", ""},
        {56, QOR_TEST_ONE(guiCreateHSeparatorWidgetTemplate, "separator"), "SeparatorWidget2D{float}",
         "HSeparatorGeneric", OWN_4, ""},
        {57, QOR_TEST_ONE(guiCreateVSeparatorWidgetTemplate, "separator"), "SeparatorWidget2D{float}",
         "VSeparatorGeneric", OWN_4, ""},
        {58, QOR_TEST_ONE(guiCreateScrollClientAreaWidgetTemplate, "scrollClientArea"),
         "ScrollClientAreaWidget2D{float}", "ScrollClientAreaGeneric", OWN_4, " border=1"},
        {59, QOR_TEST_ENTRY(guiCreateIconViewWidgetTemplate),
         [](WidgetTemplates& f) {
             // The icon view is a list view widget bound to the list view aspect. In the
             // properties it differs by its behavior alone, and its items have a test of their
             // own.
             return qor::guiCreateIconViewWidgetTemplate(f.skin("listView"), f.skin("iconItem"), f.namedGUID("icons"),
                                                         f.namedGUID("grayIcons"));
         },
         "listView", "ListViewWidget2D{float}", "IconViewGeneric", "(0, 0, 0, 0) 0 0 0 0 min 48x48",
         " behavior=0"},
        {60, QOR_TEST_ENTRY(guiCreateListViewWidgetTemplate),
         [](WidgetTemplates& f) { return qor::guiCreateListViewWidgetTemplate(f.skin("listView"), f.skin("listItem")); },
         "listView", "ListViewWidget2D{float}", "ListViewGeneric", "(0, 0, 0, 0) 0 0 0 0 min 48x48",
         ""},
        {61, QOR_TEST_ENTRY(guiCreateTreeViewWidgetTemplate),
         [](WidgetTemplates& f) { return qor::guiCreateTreeViewWidgetTemplate(f.skin("treeView"), f.skin("treeItem")); },
         "treeView", "TreeViewWidget2D{float}", "TreeViewGeneric", "(0, 0, 0, 0) 0 0 0 0 min 48x48",
         ""},
        {62, QOR_TEST_ENTRY(guiCreateComboBoxWidgetTemplate),
         [](WidgetTemplates& f) {
             // The three templates go to different places: the first to the widget's reference,
             // the second to its items and the third to the popup, where it prints as
             // popup=menuBox.
             return qor::guiCreateComboBoxWidgetTemplate(f.skin("comboBox"), f.skin("menuItem"), f.skin("menuBox"));
         },
         "comboBox", "ComboBoxWidget2D{float}", "ComboBoxGeneric", "(0, 0, 0, 0) 0 0 0 0 min 32x8",
         " selected=ComboBoxItem1 (0, 0, 0, 1) selectedIcon=0x0 (1, 1, 1, 1) 2 popup=menuBox"},
        {63, QOR_TEST_ENTRY(guiCreateColorComboBoxWidgetTemplate),
         [](WidgetTemplates& f) {
             // The selected text is White, the second of the five colours, whereas the plain combo
             // box starts with its first item.
             return qor::guiCreateColorComboBoxWidgetTemplate(f.skin("comboBox"), f.skin("colorItem"), f.skin("menuBox"));
         },
         "comboBox", "ComboBoxWidget2D{float}", "ColorComboBoxGeneric", "(0, 0, 0, 0) 0 0 0 0 min 32x8",
         " selected=White (0, 0, 0, 1) selectedIcon=16x16 (1, 1, 1, 1) 1 popup=menuBox"},
        {64, QOR_TEST_ENTRY(guiCreateTabStripWidgetTemplate),
         [](WidgetTemplates& f) { return qor::guiCreateTabStripWidgetTemplate(f.skin("tabStrip"), f.skin("tabItem")); },
         "tabStrip", "TabStripWidget2D{float}", "TabStripGeneric", OWN_4,
         ""},
        {65, QOR_TEST_ENTRY(guiCreateMenuBoxWidgetTemplate),
         [=](WidgetTemplates& f) { return qor::guiCreateMenuBoxWidgetTemplate(f.skin("menuBox"), pale, 6); },
         "menuBox", "MenuBoxWidget2D{float}", "MenuBoxGeneric", "(0, 0, 0, 4) 0 0 21 21 min 32x32",
         " background=(0.5, 0.25, 1, 1) margins=9,21 rows=6" + mouseOn + " dropDown=0"},
        {66, QOR_TEST_ENTRY(guiCreateMenuBarWidgetTemplate),
         [](WidgetTemplates& f) {
             // Vertical and horizontal scrolling are both off here, shown as scroll=0,0, and the
             // last template becomes the popup.
             return qor::guiCreateMenuBarWidgetTemplate(f.skin("menuBar"), f.skin("menuBarItem"), nullptr,
                                                        f.skin("menuBox"));
         },
         "menuBar", "MenuBoxWidget2D{float}", "MenuBarGeneric", "(0, 0, 0, 0) 0 0 0 0 min 32x8",
         " behavior=0 scroll=0,0" + mouseOn + " popup=menuBox"},
        {67, QOR_TEST_ENTRY(guiCreateIconsMenuBoxWidgetTemplate),
         [=](WidgetTemplates& f) { return qor::guiCreateIconsMenuBoxWidgetTemplate(f.skin("menuBox"), pale, 120, 90); },
         "menuBox", "MenuBoxWidget2D{float}", "MenuBoxGeneric", "(0, 0, 120, 90) 0 0 0 0 min 32x32",
         " background=(0.5, 0.25, 1, 1) behavior=0 irregular=0" + mouseOn + " dropDown=0"},
    };
}

// Borrowed from the template and null when the content is not a widget. It must not be used once
// the template has been released.
Widget* widgetOf(const Template* made) { return dynamic_cast<Widget*>(made->getContent(0)); }

// Gives the tests below their suite name. As a derived class it can be handed to the row lambdas,
// which expect a WidgetTemplates reference.
class WidgetTemplateBuilders : public WidgetTemplates {};

} // namespace

TEST_F(WidgetTemplateBuilders, EachHoldsOneWidgetBoundToItsAspectTemplate)
{
    // A failed ASSERT inside the loop ends the whole test, so later rows are not reached. Failed
    // EXPECTs let it go on, and the trace tells which row they belong to.
    for (const WidgetTemplateRow& row : widgetTemplateRows()) {
        SCOPED_TRACE(row.widgetName);
        // Ties the row to the module's table: a builder registered in a different slot fails here
        // even if it works when called directly.
        EXPECT_EQ(row.entry, m_data->m_gui->m_entries[row.slot]);
        Template* made = row.build(*this);
        ASSERT_NE(nullptr, made);
        // Widget templates name no compatible widget class, in contrast to the aspect templates,
        // which carry the GUID of theirs.
        EXPECT_EQ(guid_t(), made->getCompatibleClassGUID());
        Widget* widget = widgetOf(made);
        ASSERT_NE(nullptr, widget);
        EXPECT_STREQ(row.className, widget->getClassName().m_data);
        EXPECT_STREQ(row.widgetName, widget->getName().m_data);
        EXPECT_EQ(row.canvas, skinTest::canvasText(widget->getCanvasRect()));
        EXPECT_TRUE(widget->hasUseCanvasRect());
        EXPECT_FALSE(widget->isStretchedToCanvas());
        // The aspect template is held by GUID only, and looked up when the widget unfolds.
        qor::ObjectGUIDReference& reference = widget->getMutableReference();
        // Reading the GUID and the object separately shows both halves of the binding: the GUID is
        // set to the named skin while no object has been resolved yet.
        EXPECT_EQ(row.aspect, nameOf(reference.m_guid));
        EXPECT_EQ(nullptr, reference.getObject());
        // Exact equality works both ways: a missing setting fails, and so does one the row does
        // not list.
        EXPECT_EQ(row.properties, changedProperties(widget));
        made->release();
    }
}

TEST_F(WidgetTemplateBuilders, SampleItemsAreBoundToTheItemTemplateInIndexOrder)
{
    // These fragments are joined in the order in which items() prints, each with its own spaces at
    // the ends. List items add content to the height only ("add 01"), while combo items add it in
    // both directions and start from 8x8.
    const std::string list = " canvas 0x0 fit 10 add 01 place 00 margins 0,0,0,0 min 8x24 max 65536x65536 template ";
    const std::string combo = " canvas 8x8 fit 10 add 11 place 00 margins 0,0,0,0 min 8x8 max 65536x65536 template ";
    const std::string black = " text (0, 0, 0, 1) icon ";
    // "ListItem" or "TreeItem" with its index and text "<name><index + 1>".
    auto listItem = [&](const std::string& name, int index, const char* skinName, const char* settings) {
        // For "ListItem" and index 2 this gives "ListItem#2 'ListItem3' ListItem2D{float} ...":
        // the index counts from 0, the text from 1. The extra settings come after "forced" because
        // items() prints "opened" there.
        return name + "#" + std::to_string(index) + " '" + name + std::to_string(index + 1) + "' " + name +
               "2D{float}" + list + skinName + black + "0x0 (1, 1, 1, 1) behavior 3 status 0 forced" + settings + "\n";
    };
    // The expected texts built by a lambda are complete when the array is, since those lambdas are
    // called on the spot. The build and list functions run later, in the loop below, and work on
    // this test's fixture and locals by reference.
    const struct {
        const char* label;
        std::function<Template*()> build;
        std::function<const qor::IListOfObjects*(Widget*)> list;
        // Shares its name with the fixture's method: in the loop below entry.items is the expected
        // text and items(...) makes the actual one.
        std::string items;
    } cases[] = {
        {"list view", [&] { return qor::guiCreateListViewWidgetTemplate(skin("listView"), skin("listItem")); },
         [](Widget* w) { return dynamic_cast<qor::IListViewWidget2D<float>*>(w)->getListItems(); },
         [&] {
             std::string text;
             for (int index = 0; index < 5; ++index) text += listItem("ListItem", index, "listItem", "");
             return text;
         }()},
        // Two top items with three children each, counted in creation order.
        {"tree view", [&] { return qor::guiCreateTreeViewWidgetTemplate(skin("treeView"), skin("treeItem")); },
         [](Widget* w) { return dynamic_cast<qor::IListViewWidget2D<float>*>(w)->getListItems(); },
         [&] {
             std::string text;
             for (int index = 0; index < 8; ++index) {
                 // Indices 0 and 4 are the top items, 1 to 3 and 5 to 7 their children, indented
                 // by the two spaces of depth 1. The numbering does not restart, so the second top
                 // item is TreeItem5.
                 text += (index % 4 == 0 ? "" : "  ") + listItem("TreeItem", index, "treeItem", " opened");
             }
             return text;
         }()},
        {"combo box",
         [&] { return qor::guiCreateComboBoxWidgetTemplate(skin("comboBox"), skin("menuItem"), skin("menuBox")); },
         [](Widget* w) { return dynamic_cast<qor::IComboBoxWidget2D<float>*>(w)->getDropDownMenuItems(); },
         [&] {
             std::string text;
             // All five share the name ComboBoxItem and are told apart by index and text. Their
             // behavior is 0, while the list and tree items above have 3.
             for (int index = 0; index < 5; ++index)
                 text += "ComboBoxItem#" + std::to_string(index) + " 'ComboBoxItem" + std::to_string(index + 1) +
                         "' MenuItem2D{float}" + combo + "menuItem" + black +
                         "0x0 (1, 1, 1, 1) behavior 0 status 0 forced\n";
             return text;
         }()},
        // Each colour item shows its colour in its icon.
        {"colour combo box",
         [&] { return qor::guiCreateColorComboBoxWidgetTemplate(skin("comboBox"), skin("colorItem"), skin("menuBox")); },
         [](Widget* w) { return dynamic_cast<qor::IComboBoxWidget2D<float>*>(w)->getDropDownMenuItems(); },
         [&] {
             // The two arrays run in parallel: the name at a position is the item's text and the
             // colour at the same position its icon colour. The text colour stays black for every
             // item.
             const char* names[] = {"Black", "White", "Red", "Green", "Blue"};
             const char* colours[] = {"(0, 0, 0, 1)", "(1, 1, 1, 1)", "(1, 0, 0, 1)", "(0, 1, 0, 1)", "(0, 0, 1, 1)"};
             std::string text;
             for (int index = 0; index < 5; ++index)
                 text += "ColorComboBoxItem#" + std::to_string(index) + " '" + names[index] + "' MenuItem2D{float}" +
                         combo + "colorItem" + black + "16x16 " + colours[index] + " behavior 0 status 0 forced\n";
             return text;
         }()},
        // The first tab is the selected one.
        {"tab strip", [&] { return qor::guiCreateTabStripWidgetTemplate(skin("tabStrip"), skin("tabItem")); },
         [](Widget* w) { return dynamic_cast<qor::IListViewWidget2D<float>*>(w)->getListItems(); },
         "TabPageItem#0 'Page1' TabPageItem2D{float} canvas 36x0 fit 00 add 11 place 00 margins 0,0,0,0 min 16x16 "
         "max 65536x65536 template tabItem text (0, 0, 0, 1) icon 0x0 (1, 1, 1, 1) behavior 3 status 1 forced page 0\n"
         "TabPageItem#1 'Page2' TabPageItem2D{float} canvas 36x0 fit 00 add 11 place 00 margins 0,0,0,0 min 16x16 "
         "max 65536x65536 template tabItem text (0, 0, 0, 1) icon 0x0 (1, 1, 1, 1) behavior 3 status 0 forced page 1\n"
         "TabPageItem#2 'Page3' TabPageItem2D{float} canvas 36x0 fit 00 add 11 place 00 margins 0,0,0,0 min 16x16 "
         "max 65536x65536 template tabItem text (0, 0, 0, 1) icon 0x0 (1, 1, 1, 1) behavior 3 status 0 forced page 2\n"},
        // The third template is not used: null is accepted there.
        {"menu bar",
         [&] {
             // The null goes in as the third argument and must neither stop the build nor change
             // the items.
             return qor::guiCreateMenuBarWidgetTemplate(skin("menuBar"), skin("menuBarItem"), nullptr, skin("menuBox"));
         },
         [](Widget* w) { return dynamic_cast<qor::IListViewWidget2D<float>*>(w)->getListItems(); },
         [&] {
             std::string text;
             // Three items with a fixed width of 22 and a top margin of 2. They are bound to the
             // second template, menuBarItem.
             for (int index = 0; index < 3; ++index)
                 text += "MenuItem#" + std::to_string(index) + " 'MenuItem" + std::to_string(index + 1) +
                         "' MenuItem2D{float} canvas 22x0 fit 00 add 11 place 00 margins 0,0,2,0 min 16x16 max "
                         "65536x65536 template menuBarItem" +
                         black + "0x0 (1, 1, 1, 1) behavior 0 status 0 forced\n";
             return text;
         }()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        Template* made = entry.build();
        ASSERT_NE(nullptr, made);
        // The getter returns a list that belongs to the widget, so the text has to be made before
        // the template is released. A null list would give empty text and fail the comparison.
        EXPECT_EQ(entry.items, items(entry.list(widgetOf(made))));
        made->release();
    }
    // The tab strip shows its first page once its tabs are in.
    Template* strip = qor::guiCreateTabStripWidgetTemplate(skin("tabStrip"), skin("tabItem"));
    // The tab strip's row lists no page property, which means that a new widget reports the same
    // index. Only this direct read pins the value to 0.
    EXPECT_EQ(0u, widgetOf(strip)->getCurrentClientPageIndex());
    strip->release();
}

TEST_F(WidgetTemplateBuilders, IconViewItemsTakeTheirSubImagesFromTheGenerator)
{
    // These items need checks field by field: their sub-image numbers come from a generator, so a
    // literal dump could not hold them.
    Template* made = qor::guiCreateIconViewWidgetTemplate(skin("listView"), skin("iconItem"), namedGUID("icons"),
                                                          namedGUID("grayIcons"));
    ASSERT_NE(nullptr, made);
    const qor::IListOfObjects* list = dynamic_cast<qor::IListViewWidget2D<float>*>(widgetOf(made))->getListItems();
    ASSERT_NE(nullptr, list);
    unsigned int index = 0;
    // The counter runs alongside the iterator and stands for the expected position. Its final
    // value is checked after the loop, so an empty or short list cannot pass unnoticed.
    for (auto it = list->beginConst(); it != list->endConst(); ++it, ++index) {
        auto item = dynamic_cast<Item*>(*it);
        SCOPED_TRACE(index);
        EXPECT_EQ("IconItem", std::string(item->getName().m_data));
        EXPECT_EQ(index, item->getIndex());
        // The text counts from 1, giving "Item 1" to "Item 16", while the name IconItem is the
        // same for all of them.
        EXPECT_EQ("Item " + std::to_string(index + 1), std::string(item->getText().m_data));
        EXPECT_EQ("80x100", sizeText(item->getItemCanvas2D().m_fixedSize));
        EXPECT_EQ("48x48", sizeText(item->getIconSize()));
        EXPECT_EQ("icons", nameOf(item->getIconImageGUID()));
        EXPECT_EQ("grayIcons", nameOf(item->getIconGrayImageGUID()));
        // The expected value comes first, so this reads as sub-image number below 247, that is 0
        // to 246.
        EXPECT_GT(247u, item->getIconSubImageID());
        // One number is used for both images, so an item's grey icon matches its normal one.
        EXPECT_EQ(item->getIconSubImageID(), item->getIconGraySubImageID());
        EXPECT_EQ(qor::ListItem2DBehaviorEnum::SELECTION, item->getBehavior());
    }
    EXPECT_EQ(16u, index);
    made->release();
}

TEST_F(WidgetTemplateBuilders, ReleasingATemplateFreesItsWidgetAndItems)
{
    for (const WidgetTemplateRow& row : widgetTemplateRows()) {
        SCOPED_TRACE(row.widgetName);
        // The templates passed in exist before the count starts.
        row.build(*this)->release();
        // Taken after one complete build and release, so the skins and GUID names cached in the
        // fixture are already part of the figure.
        const unsigned long before = qor_getProcessMemoryAmount();
        Template* made = row.build(*this);
        ASSERT_NE(nullptr, made);
        made->release();
        // Equality shows that releasing the template also frees the widget, its items and their
        // strings. Anything kept would leave the amount higher.
        EXPECT_EQ(before, qor_getProcessMemoryAmount());
    }
    // The caller's templates may go after the build: the widget and its items hold their GUIDs only.
    Template* aspect = qor_createObject<Template>();
    Template* item = qor_createObject<Template>();
    // The GUIDs are copied now because the templates are released before the comparison.
    const guid_t aspectGUID = aspect->getGUID(), itemGUID = item->getGUID();
    Template* made = qor::guiCreateListViewWidgetTemplate(aspect, item);
    // A count still at 0 shows that the builder took no reference to either template, so the
    // releases below are not held back by the new widget.
    EXPECT_EQ(0u, aspect->getRefCount());
    EXPECT_EQ(0u, item->getRefCount());
    aspect->release();
    item->release();
    EXPECT_EQ(aspectGUID, widgetOf(made)->getMutableReference().m_guid);
    const qor::IListOfObjects* list = dynamic_cast<qor::IListViewWidget2D<float>*>(widgetOf(made))->getListItems();
    // Looks at the first item only. The binding of the remaining items is covered by the sample
    // item dumps.
    EXPECT_EQ(itemGUID, dynamic_cast<Item*>(list->frontConst())->getAspectTemplate().m_guid);
    made->release();
}

// The null is tried in different positions: as the only argument, as the first, second or third of
// several, and as the last of the menu bar's four.
TEST_F(WidgetTemplateBuilders, ANullRequiredTemplateGivesAWarningAndNull)
{
    const char* const one = "qor::ITemplate2D<float>*";
    const std::string prefix = "qor::ITemplate2D<float>* qor::";
    // Ends with the closing parenthesis, unlike the other pieces, so the case that uses it adds
    // none.
    const std::string toolBarButton = std::string(one) + ", const qor::RectSize<float>&, const guid_t&, const guid_t&, "
                                                         "unsigned int)";
    const qor::RectSize<float> size(16, 16);
    const guid_t none = guid_t();
    const qor::ColorRGBA<float> white(1, 1, 1, 1);
    Template* t = skin("any");
    // Each signature is the exact start of the warning, with parameter types spelled in full.
    // Changing a builder's parameters means changing its text here.
    const struct {
        std::string signature;
        std::function<Template*()> call;
    } cases[] = {
        {prefix + "guiCreateRegularButtonWidgetTemplate(" + one + ")",
         [] { return qor::guiCreateRegularButtonWidgetTemplate(nullptr); }},
        {prefix + "guiCreateScrollClientAreaWidgetTemplate(" + one + ")",
         [] { return qor::guiCreateScrollClientAreaWidgetTemplate(nullptr); }},
        {prefix + "guiCreateToolBarCheckButtonWidgetTemplate(" + toolBarButton,
         [&] { return qor::guiCreateToolBarCheckButtonWidgetTemplate(nullptr, size, none, none, 0); }},
        {prefix + "guiCreateIconViewWidgetTemplate(" + one + ", " + one + ", const guid_t&, const guid_t&)",
         [&] { return qor::guiCreateIconViewWidgetTemplate(t, nullptr, none, none); }},
        {prefix + "guiCreateTreeViewWidgetTemplate(" + one + ", " + one + ")",
         [&] { return qor::guiCreateTreeViewWidgetTemplate(nullptr, t); }},
        {prefix + "guiCreateColorComboBoxWidgetTemplate(" + one + ", " + one + ", " + one + ")",
         [&] { return qor::guiCreateColorComboBoxWidgetTemplate(t, t, nullptr); }},
        {prefix + "guiCreateMenuBoxWidgetTemplate(" + one + ", const qor::ColorRGBA<float>&, unsigned int)",
         [&] { return qor::guiCreateMenuBoxWidgetTemplate(nullptr, white, 4); }},
        {prefix + "guiCreateMenuBarWidgetTemplate(" + one + ", " + one + ", " + one + ", " + one + ")",
         [&] { return qor::guiCreateMenuBarWidgetTemplate(t, t, t, nullptr); }},
        {prefix + "guiCreateIconsMenuBoxWidgetTemplate(" + one +
             ", const qor::ColorRGBA<float>&, unsigned int, unsigned int)",
         [&] { return qor::guiCreateIconsMenuBoxWidgetTemplate(nullptr, white, 40, 40); }},
    };
    // A first round without checks, so that memory kept after a first warning is already included
    // when the amounts are taken below.
    for (const auto& entry : cases) objectTest::logOf([&] { entry.call(); });
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.signature);
        const unsigned long before = qor_getProcessMemoryAmount();
        // A non-null marker that is never dereferenced. It makes sure that the null found
        // afterwards was returned by the call and not left over from the initial value.
        Template* made = reinterpret_cast<Template*>(1);
        // logOf runs the call and returns what was logged meanwhile. The whole text is compared,
        // so a second message, for instance from a later step of the builder, would fail.
        EXPECT_EQ(entry.signature + ": A required argument is NULL. Return NULL\n",
                  objectTest::logOf([&] { made = entry.call(); }));
        EXPECT_EQ(nullptr, made);
        // The refusal must come without side effects: nothing allocated before the null was
        // noticed may remain.
        EXPECT_EQ(before, qor_getProcessMemoryAmount());
    }
}

TEST_F(WidgetTemplateBuilders, AFailedCreationReleasesWhatWasBuiltAndGivesNull)
{
    // Runs while all creators still work, which fills the cache in skin(). Without this round the
    // skins themselves would have to be built with creation broken.
    for (const WidgetTemplateRow& row : widgetTemplateRows()) row.build(*this)->release();
    const unsigned int templateSlot = qor::ObjectCreationSlot<Template>::position;
    // Kept so that the entry can be put back. It is the only copy while the slot holds null.
    const qor::objectAllocator_FUNC templateCreator = m_data->m_project->m_entries[templateSlot];
    const qor::String menuItemName = qor_getNameAssociatedToType<qor::IMenuItem2D<float> >(nullptr);
    const qor::String treeItemName = qor_getNameAssociatedToType<qor::ITreeItem2D<float> >(nullptr);
    const struct {
        const char* label;
        // True breaks creation and false restores it, so each case carries its own undo.
        std::function<void(bool)> breakCreation;
        // Names of the widgets whose build must fail. The entry "all" stands for every row.
        std::set<std::string> failing;
    } cases[] = {
        // Every widget is built before the template that would hold it.
        {"no template",
         [&](bool broken) { m_data->m_project->m_entries[templateSlot] = broken ? nullptr : templateCreator; },
         {"all"}},
        // The tree's top items are held while their children are made.
        {"no menu and tree items",
         [&](bool broken) {
             // Without these allocators the list, icon and tab items can still be made, so their
             // builders have to succeed in this case.
             if (broken) {
                 m_data->m_objectAllocators.remove(menuItemName);
                 m_data->m_objectAllocators.remove(treeItemName);
             } else {
                 // Both allocators are registered again, because the loop promises the next case
                 // and the fixture's shutdown a working state.
                 qor_addObjectAllocator<qor::MenuItem2D<float> >();
                 qor_addObjectAllocator<qor::TreeItem2D<float> >();
             }
         },
         {"TreeViewGeneric", "ComboBoxGeneric", "ColorComboBoxGeneric", "MenuBarGeneric"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Between breaking and restoring there are only EXPECTs. An ASSERT would leave the test
        // early and skip the restore.
        entry.breakCreation(true);
        for (const WidgetTemplateRow& row : widgetTemplateRows()) {
            SCOPED_TRACE(row.widgetName);
            const unsigned long before = qor_getProcessMemoryAmount();
            Template* made = nullptr;
            // The log is captured and dropped, since only the result and the memory matter here.
            objectTest::logOf([&] { made = row.build(*this); });
            // The sum is formed before the comparison with 0. For TreeViewGeneric in the second
            // case it is 0 + 1, so null is expected; for ButtonGeneric it is 0 + 0, so a template
            // is. Both directions are checked: a build that should survive must not return null.
            EXPECT_EQ(entry.failing.count("all") + entry.failing.count(row.widgetName) != 0, made == nullptr);
            if (made != nullptr) made->release();
            // Holds for both outcomes. After a failure the widget, its items and any half-built
            // branch of the tree must be gone, although no template exists to release them.
            EXPECT_EQ(before, qor_getProcessMemoryAmount());
        }
        entry.breakCreation(false);
    }
}
