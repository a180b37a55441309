// What every skin builder shares: its slot in the gui function table, the shape of what it returns,
// ownership, and the WARNING and null of a null required argument or a failed creation.
#include "qor_menuBox.h"
#include "qor_moduleFunctionEntry.h"
#include "qor_textBox.h"
#include "skin_test_support.h"

#include <set>

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

// One skin builder with all that the tests need to know of it. The name labels traces and is also
// the key in the failing sets of the last test, so the two spellings must agree. build calls the
// builder with arguments it accepts and hands back a template that the caller must release.
struct BuilderRow {
    const char* name;
    // Index in the gui function table. Together the rows take each slot from 0 to 37 once, though
    // not in that order: 29 follows 12, and 16 and 18 come before 15. A new row therefore needs
    // its slot checked by number and not by its place in the list.
    unsigned int slot;
    qor::objectAllocator_FUNC entry;
    // Points at the class constant; the tests compare the GUID behind it with the one that the
    // finished template reports.
    const guid_t* compatibleClass;
    // The fixture comes in as an argument because the rows are made without one, and its materials
    // and templates are fetched only when the row is built.
    std::function<Template*(skinTest::StartedSkins&)> build;
};

// Exposes the fixture's materials and templates to the rows.
class Skins : public skinTest::StartedSkins {
public:
    qor::IMaterial* m(const char* name) { return material(name); }
    Template* t(const char* name) { return boundTemplate(name); }
    // TestBody is pure virtual in testing::Test. This empty body makes the class concrete, and
    // TEST_F overrides it in the classes it generates.
    void TestBody() override {}
};

// Brings a builder's address to the type of the table entries, so that a row can be compared
// directly with what the table holds.
#define QOR_TEST_ENTRY(builder) qor::toModuleFunctionEntry(&qor::builder)

// Makes the whole list anew on each call. The lambdas capture by copy, so the rectangles stay
// valid after this function has returned, and no template is built until a row's build is called.
std::vector<BuilderRow> builderRows()
{
    // inner lies within outer, and outer within cell. The rows repeat these three wherever a
    // builder wants more rectangles, as the tests look at the structure of the templates and never
    // at their coordinates.
    const Rect<float> cell(0, 0, 20, 20), inner(3, 3, 14, 14), outer(1, 1, 18, 18);
    // The rows are given the base fixture but need m() and t() from Skins. The unchecked cast
    // holds because each test that uses the rows runs on SkinBuilders, which derives from Skins;
    // passing a fixture of another kind would be undefined behaviour.
    auto skins = [](skinTest::StartedSkins& fixture) -> Skins& { return static_cast<Skins&>(fixture); };
    return {
        {"regular button", 0, QOR_TEST_ENTRY(guiCreateRegularButtonAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The strings are names handed on to the fixture's material(). The memory tests build
             // each row once before they measure, so materials created on first use do not disturb
             // the count.
             return qor::guiCreateRegularButtonAspectTemplate(cell, inner, outer, skins(f).m("a"), skins(f).m("i"),
                                                              skins(f).m("t"));
         }},
        {"icon button", 1, QOR_TEST_ENTRY(guiCreateIconButtonAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateIconButtonAspectTemplate(cell, inner, outer, skins(f).m("a"), skins(f).m("i"));
         }},
        {"window button", 2, QOR_TEST_ENTRY(guiCreateWindowButtonAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateWindowButtonAspectTemplate(cell, inner, skins(f).m("a"), 1, 1);
         }},
        {"scroll-bar button", 3, QOR_TEST_ENTRY(guiCreateScrollBarButtonAspectTemplate),
         &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateScrollBarButtonAspectTemplate(skins(f).m("a"), skins(f).m("g"), 0, 1);
         }},
        {"check button", 4, QOR_TEST_ENTRY(guiCreateCheckButtonAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateCheckButtonAspectTemplate(cell, inner, skins(f).m("a"), skins(f).m("t"));
         }},
        {"form window", 5, QOR_TEST_ENTRY(guiCreateFormWindowAspectTemplate), &QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The array reaches the builder as a bare pointer without a length, so it must hold
             // as many templates as the builder reads: four here, three for the frame window, five
             // for the scroll bar and two for the step bar.
             Template* buttons[4] = {skins(f).t("1"), skins(f).t("2"), skins(f).t("3"), skins(f).t("4")};
             return qor::guiCreateFormWindowAspectTemplate(buttons, skins(f).m("f"), skins(f).m("n"), skins(f).m("x"),
                                                           skins(f).m("t"), skins(f).m("c"), skins(f).m("i"));
         }},
        {"frame window", 6, QOR_TEST_ENTRY(guiCreateFrameWindowAspectTemplate), &QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             Template* buttons[3] = {skins(f).t("1"), skins(f).t("2"), skins(f).t("3")};
             return qor::guiCreateFrameWindowAspectTemplate(buttons, skins(f).m("f"), skins(f).m("g"), skins(f).m("o"),
                                                            skins(f).m("t"), skins(f).m("c"), skins(f).m("i"));
         }},
        {"scroll bar", 7, QOR_TEST_ENTRY(guiCreateScrollBarAspectTemplate), &QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             Template* templates[5] = {skins(f).t("1"), skins(f).t("2"), skins(f).t("3"), skins(f).t("4"),
                                       skins(f).t("5")};
             return qor::guiCreateScrollBarAspectTemplate(templates, 0);
         }},
        {"step bar", 8, QOR_TEST_ENTRY(guiCreateStepBarAspectTemplate), &QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The step bar is a second look for the scroll bar class, which is why this row
             // expects the same GUID as slot 7.
             Template* templates[2] = {skins(f).t("1"), skins(f).t("2")};
             return qor::guiCreateStepBarAspectTemplate(templates, 1);
         }},
        {"text box", 9, QOR_TEST_ENTRY(guiCreateTextBoxAspectTemplate), &QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateTextBoxAspectTemplate(cell, inner, outer, skins(f).m("a"), skins(f).m("t"),
                                                        skins(f).m("c"), skins(f).m("i"), skins(f).m("u"),
                                                        skins(f).m("s"), skins(f).t("h"), skins(f).t("v"));
         }},
        {"text box item", 10, QOR_TEST_ENTRY(guiCreateTextBoxItemAspectTemplate), &QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Takes null where the text box row passes material a, and the build must still
             // succeed. It has no scroll bar templates either, so it is absent from the set of
             // rows that fail without the scroll bar class.
             return qor::guiCreateTextBoxItemAspectTemplate(cell, inner, outer, nullptr, skins(f).m("t"),
                                                            skins(f).m("c"), skins(f).m("i"), skins(f).m("u"),
                                                            skins(f).m("s"));
         }},
        {"number box", 11, QOR_TEST_ENTRY(guiCreateNumberBoxAspectTemplate), &QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateNumberBoxAspectTemplate(cell, inner, outer, skins(f).m("a"), skins(f).m("t"),
                                                          skins(f).m("c"), skins(f).m("i"), skins(f).m("u"),
                                                          skins(f).m("s"), skins(f).t("step"));
         }},
        {"number box item", 12, QOR_TEST_ENTRY(guiCreateNumberBoxItemAspectTemplate),
         &QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Only material t and the step template are given. The other five materials are null,
             // which this builder has to accept and still return a whole template.
             return qor::guiCreateNumberBoxItemAspectTemplate(cell, inner, outer, nullptr, skins(f).m("t"), nullptr,
                                                              nullptr, nullptr, nullptr, skins(f).t("step"));
         }},
        {"combo box", 29, QOR_TEST_ENTRY(guiCreateComboBoxAspectTemplate), &QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Seven rectangles come first and then eight materials. Within each group the types
             // are equal, so the compiler cannot notice two exchanged arguments; keep to the order
             // of the builder's declaration.
             return qor::guiCreateComboBoxAspectTemplate(cell, inner, inner, outer, cell, inner, outer, skins(f).m("f"),
                                                         skins(f).m("b"), skins(f).m("g"), skins(f).m("s"),
                                                         skins(f).m("i"), skins(f).m("t"), skins(f).m("c"),
                                                         skins(f).m("m"));
         }},
        {"single-row list item", 13, QOR_TEST_ENTRY(guiCreateSingleRowListItemAspectTemplate),
         &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateSingleRowListItemAspectTemplate(skins(f).m("b"), skins(f).m("i"), skins(f).m("t"));
         }},
        {"icon list item", 14, QOR_TEST_ENTRY(guiCreateIconListItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The middle material is optional and left null here. The last one is required, as
             // the null argument test shows.
             return qor::guiCreateIconListItemAspectTemplate(skins(f).m("b"), nullptr, skins(f).m("t"));
         }},
        {"tree item", 16, QOR_TEST_ENTRY(guiCreateSingleRowTreeItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateSingleRowTreeItemAspectTemplate(skins(f).m("b"), skins(f).m("i"), skins(f).m("t"),
                                                                  skins(f).m("s"), 1);
         }},
        {"parent property item", 18, QOR_TEST_ENTRY(guiCreateParentPropertyItemAspectTemplate),
         &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Has the same order of arguments as the tree item, with the second and fourth
             // materials left null; both are optional.
             return qor::guiCreateParentPropertyItemAspectTemplate(skins(f).m("b"), nullptr, skins(f).m("t"), nullptr, 0);
         }},
        {"list view", 15, QOR_TEST_ENTRY(guiCreateListViewAspectTemplate), &QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The list view, tree view, property view and menu box rows use the same arguments
             // and differ only in builder, slot and compatible class, so a mix-up between them
             // shows in the entry or GUID check.
             return qor::guiCreateListViewAspectTemplate(cell, inner, inner, outer, skins(f).m("f"), skins(f).m("c"),
                                                         skins(f).m("i"), skins(f).t("h"), skins(f).t("v"));
         }},
        {"tree view", 17, QOR_TEST_ENTRY(guiCreateTreeViewAspectTemplate), &QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateTreeViewAspectTemplate(cell, inner, inner, outer, skins(f).m("f"), skins(f).m("c"),
                                                         skins(f).m("i"), skins(f).t("h"), skins(f).t("v"));
         }},
        {"property view", 19, QOR_TEST_ENTRY(guiCreatePropertyViewAspectTemplate),
         &QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreatePropertyViewAspectTemplate(cell, inner, inner, outer, skins(f).m("f"),
                                                             skins(f).m("c"), skins(f).m("i"), skins(f).t("h"),
                                                             skins(f).t("v"));
         }},
        {"text property item", 20, QOR_TEST_ENTRY(guiCreateTextPropertyItemAspectTemplate), &QOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) { return qor::guiCreateTextPropertyItemAspectTemplate(skins(f).t("x")); }},
        {"any property item", 21, QOR_TEST_ENTRY(guiCreateAnyPropertyItemAspectTemplate), &QOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Slots 20 to 24 build for the plain widget class, unlike the parent property item at
             // slot 18, which builds for a button. A default GUID is accepted as the third
             // argument.
             return qor::guiCreateAnyPropertyItemAspectTemplate(skins(f).t("x"), skins(f).t("1"), guid_t(), 2);
         }},
        {"list property item", 22, QOR_TEST_ENTRY(guiCreateListPropertyItemAspectTemplate), &QOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateListPropertyItemAspectTemplate(skins(f).t("x"), skins(f).t("o"), skins(f).t("p"), 1);
         }},
        {"boolean property item", 23, QOR_TEST_ENTRY(guiCreateBooleanPropertyItemAspectTemplate),
         &QOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // All four templates are required. The builder also creates a text box and menu
             // items, so this row appears in the failing sets of both classes.
             return qor::guiCreateBooleanPropertyItemAspectTemplate(skins(f).t("x"), skins(f).t("o"), skins(f).t("m"),
                                                                    skins(f).t("p"));
         }},
        {"number property item", 24, QOR_TEST_ENTRY(guiCreateNumberPropertyItemAspectTemplate),
         &QOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateNumberPropertyItemAspectTemplate(skins(f).t("x"), skins(f).t("n"));
         }},
        {"menu box", 25, QOR_TEST_ENTRY(guiCreateMenuBoxAspectTemplate), &QOR_MENU_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateMenuBoxAspectTemplate(cell, inner, inner, outer, skins(f).m("f"), skins(f).m("c"),
                                                        skins(f).m("i"), skins(f).t("h"), skins(f).t("v"));
         }},
        {"menu item", 26, QOR_TEST_ENTRY(guiCreateMenuItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateMenuItemAspectTemplate(skins(f).m("b"), skins(f).m("i"), skins(f).m("t"),
                                                         skins(f).m("s"));
         }},
        {"colour menu item", 27, QOR_TEST_ENTRY(guiCreateColorMenuItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The last material may be null, but the third may not: the null argument test leaves
             // that one out and expects a refusal.
             return qor::guiCreateColorMenuItemAspectTemplate(skins(f).m("b"), skins(f).m("c"), skins(f).m("t"),
                                                              nullptr);
         }},
        {"menu bar item", 28, QOR_TEST_ENTRY(guiCreateMenuBarItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) { return qor::guiCreateMenuBarItemAspectTemplate(skins(f).m("b"), skins(f).m("t")); }},
        {"separator", 30, QOR_TEST_ENTRY(guiCreateSeparatorAspectTemplate), &QOR_SEPARATOR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) { return qor::guiCreateSeparatorAspectTemplate(skins(f).m("l"), 1); }},
        {"tab page item", 31, QOR_TEST_ENTRY(guiCreateTabPageItemAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateTabPageItemAspectTemplate(cell, inner, outer, skins(f).m("f"), skins(f).m("s"),
                                                            skins(f).m("i"), skins(f).m("t"), skins(f).t("x"));
         }},
        {"tab strip", 32, QOR_TEST_ENTRY(guiCreateTabStripAspectTemplate), &QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateTabStripAspectTemplate(cell, inner, inner, outer, skins(f).m("f"), skins(f).m("c"),
                                                         skins(f).m("i"));
         }},
        {"docking layout", 33, QOR_TEST_ENTRY(guiCreateDockingLayoutAspectTemplate),
         &QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins&) { return qor::guiCreateDockingLayoutAspectTemplate(); }},
        {"tool bar", 34, QOR_TEST_ENTRY(guiCreateToolBarAspectTemplate), &QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateToolBarAspectTemplate(cell, inner, inner, outer, inner, skins(f).m("f"),
                                                        skins(f).m("c"), skins(f).m("i"));
         }},
        {"tool bar button", 35, QOR_TEST_ENTRY(guiCreateToolBarButtonAspectTemplate), &QOR_BUTTON_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // The third of the five materials is null and optional; the last is required.
             return qor::guiCreateToolBarButtonAspectTemplate(cell, inner, inner, outer, skins(f).m("m"),
                                                              skins(f).m("k"), nullptr, skins(f).m("i"),
                                                              skins(f).m("t"));
         }},
        {"frame box", 36, QOR_TEST_ENTRY(guiCreateFrameBoxAspectTemplate), &QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             return qor::guiCreateFrameBoxAspectTemplate(cell, inner, inner, outer, cell, skins(f).m("f"),
                                                         skins(f).m("c"), skins(f).m("i"));
         }},
        {"scroll client area", 37, QOR_TEST_ENTRY(guiCreateScrollClientAreaAspectTemplate),
         &QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID,
         [=](skinTest::StartedSkins& f) {
             // Needs its scroll bar templates: a null in place of h is refused, as the null
             // argument test shows.
             return qor::guiCreateScrollClientAreaAspectTemplate(cell, inner, inner, outer, skins(f).m("f"),
                                                                 skins(f).m("c"), skins(f).m("i"), skins(f).t("h"),
                                                                 skins(f).t("v"));
         }},
    };
}

// The GUID of every element, attribute, aspect and descriptor of a template, and the template's own.
void collectGUIDs(const Template* made, std::set<std::string>& guids)
{
    guids.insert(skinTest::guidKey(made->getGUID()));
    // A lambda cannot call itself by name unless it is stored first, hence the std::function
    // captured by reference.
    std::function<void(Element*)> walk = [&](Element* node) {
        guids.insert(skinTest::guidKey(node->getGUID()));
        // Asks for attributes 0 and 1 of each element; a null answer means that there is none at
        // that index and is skipped.
        for (uint32_t index = 0; index < 2; ++index)
            if (qor::IGraphicsAttribute* attribute = node->getGraphicsAttribute(index))
                guids.insert(skinTest::guidKey(attribute->getGUID()));
        for (Element* child : skinTest::childrenOf(node)) walk(child);
    };
    // The content must be an Element, since walk uses the pointer straight away.
    walk(dynamic_cast<Element*>(made->getContent(0)));
    // Aspects are not reached by the walk over the child elements, so their GUIDs are added
    // separately.
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(made->getContent(0)))
        guids.insert(skinTest::guidKey(aspect->getGUID()));
}

// The fixture of the tests below. It has to derive from Skins, as the cast in builderRows relies
// on that.
class SkinBuilders : public Skins {};

} // namespace

TEST_F(SkinBuilders, StoredAtTheirSlotsAndBuildWholeIndependentTemplates)
{
    for (const BuilderRow& row : builderRows()) {
        SCOPED_TRACE(row.name);
        // The pointer in the table must be the very function that build calls directly, so the
        // checks below also hold for callers that go through the table.
        EXPECT_EQ(row.entry, m_data->m_gui->m_entries[row.slot]);
        Template* first = row.build(*this);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(*row.compatibleClass, first->getCompatibleClassGUID());
        Element* content = dynamic_cast<Element*>(first->getContent(0));
        ASSERT_NE(nullptr, content);
        // Direct children only: a layer that sits deeper in the tree would not be found in
        // childGUIDs and would fail the check.
        std::vector<Element*> children = skinTest::childrenOf(content);
        std::set<std::string> childGUIDs;
        for (Element* child : children) {
            ASSERT_NE(nullptr, child);
            childGUIDs.insert(key(child->getGUID()));
        }
        // Every layer of every aspect is a child of the content, the aspect's own root first.
        for (qor::IElementAspect* aspect : skinTest::aspectsOf(content)) {
            const qor::Array<qor::ObjectGUIDReference>& layers = aspect->getElementLayers();
            // An aspect without layers would slip through the loop below with nothing compared, so
            // it is ruled out first.
            ASSERT_LT(0u, layers.getSize());
            for (unsigned long index = 0; index < layers.getSize(); ++index)
                EXPECT_EQ(1u, childGUIDs.count(key(layers[index].m_guid))) << skinTest::aspectName(aspect);
        }
        // A second call builds a template of its own.
        Template* second = row.build(*this);
        ASSERT_NE(nullptr, second);
        std::set<std::string> firstGUIDs;
        std::set<std::string> secondGUIDs;
        collectGUIDs(first, firstGUIDs);
        collectGUIDs(second, secondGUIDs);
        // No GUID may occur in both templates. Layers refer to elements by GUID, so a shared one
        // would leave it open which template's element is meant.
        for (const std::string& guid : secondGUIDs) EXPECT_EQ(0u, firstGUIDs.count(guid));
        // The second goes while the first is still held. The content of the first must remain,
        // which shows that the two do not depend on each other's lifetime.
        second->release();
        EXPECT_NE(nullptr, first->getContent(0));
        first->release();
    }
}

TEST_F(SkinBuilders, ReleasingATemplateFreesEverythingItBuilt)
{
    for (const BuilderRow& row : builderRows()) {
        SCOPED_TRACE(row.name);
        // The materials and templates of the row exist before the count starts.
        row.build(*this)->release();
        // Taken after a first build and release, so only what the next build allocates can change
        // the figure.
        const unsigned long before = qor_getProcessMemoryAmount();
        Template* made = row.build(*this);
        ASSERT_NE(nullptr, made);
        // Guards the check below: had the build allocated nothing that is counted, equal figures
        // at the end would prove nothing.
        EXPECT_LT(before, qor_getProcessMemoryAmount());
        made->release();
        // The match is exact, so a single element, attribute or aspect left behind by release
        // would show.
        EXPECT_EQ(before, qor_getProcessMemoryAmount());
    }
    // The caller's materials may go after the build: the template holds their GUIDs only.
    qor::IMaterial* atlas = qor_createObject<qor::IMaterial>();
    // Copied now, because the material no longer exists when the GUID is compared.
    const guid_t atlasGUID = atlas->getGUID();
    Template* made = qor::guiCreateScrollBarButtonAspectTemplate(atlas, atlas, 3, 0);
    // Right after creation, with the creator as the only holder, the count is 0. Finding 0 after
    // the build, although the material was passed twice, shows that the template took no
    // reference; the single release below therefore ends its life.
    EXPECT_EQ(0u, atlas->getRefCount());
    atlas->release();
    // Goes down two levels, to the first child of the content's first child, which carries a
    // drawing attribute at index 0.
    Element* frame = skinTest::childrenOf(skinTest::childrenOf(dynamic_cast<Element*>(made->getContent(0)))[0])[0];
    EXPECT_EQ(atlasGUID, dynamic_cast<qor::IDrawingAttribute*>(frame->getGraphicsAttribute(0))->getMaterial().m_guid);
    // The GUID stays in the reference, but no object is bound to it, so nothing points at the
    // released material.
    EXPECT_EQ(nullptr, dynamic_cast<qor::IDrawingAttribute*>(frame->getGraphicsAttribute(0))->getMaterial().getObject());
    made->release();
}

TEST_F(SkinBuilders, ANullRequiredArgumentGivesAWarningAndNull)
{
    // The null stands at a different place in each array: in the middle of five, at the end of
    // four and at the start of three. Together they show that the check looks at the elements and
    // not just at the array pointer.
    Template* five[5] = {t("1"), t("2"), nullptr, t("4"), t("5")};
    Template* four[4] = {t("1"), t("2"), t("3"), nullptr};
    Template* three[3] = {nullptr, t("2"), t("3")};
    const Rect<float> r(0, 0, 10, 10);
    // signature is the full text of the builder's declaration as it appears in the log, with
    // return type and parameter types. A change to a parameter list has to be repeated here. A
    // builder may appear twice: the form window is called once with a null element and once with
    // no array at all, and the frame window once with a null template and once with null
    // materials.
    const struct {
        const char* signature;
        std::function<Template*()> call;
    } cases[] = {
        {"qor::ITemplate2D<float>* qor::guiCreateRegularButtonAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateRegularButtonAspectTemplate(r, r, r, nullptr, m("i"), m("t")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateIconButtonAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateIconButtonAspectTemplate(r, r, r, nullptr, m("i")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateWindowButtonAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, qor::IMaterial*, unsigned int, bool_t)",
         [&] { return qor::guiCreateWindowButtonAspectTemplate(r, r, nullptr, 0, 1); }},
        {"qor::ITemplate2D<float>* qor::guiCreateScrollBarButtonAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
         "unsigned int, bool_t)",
         [&] { return qor::guiCreateScrollBarButtonAspectTemplate(m("a"), nullptr, 0, 0); }},
        {"qor::ITemplate2D<float>* qor::guiCreateCheckButtonAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateCheckButtonAspectTemplate(r, r, nullptr, m("t")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateFormWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateFormWindowAspectTemplate(four, m("f"), m("n"), m("x"), m("t"), nullptr, nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateFormWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateFormWindowAspectTemplate(nullptr, m("f"), m("n"), m("x"), m("t"), nullptr, nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateFrameWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateFrameWindowAspectTemplate(three, m("f"), m("g"), m("o"), m("t"), nullptr, nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateFrameWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateFrameWindowAspectTemplate(four, m("f"), m("g"), m("o"), nullptr, nullptr, nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateComboBoxAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, "
         "const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] {
             // The first three materials are present and the other five null, so the refusal comes
             // from among those five.
             return qor::guiCreateComboBoxAspectTemplate(r, r, r, r, r, r, r, m("f"), m("b"), m("g"), nullptr, nullptr,
                                                         nullptr, nullptr, nullptr);
         }},
        {"qor::ITemplate2D<float>* qor::guiCreateMenuBoxAspectTemplate(const qor::Rect<float>&, const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
         "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateMenuBoxAspectTemplate(r, r, r, r, nullptr, nullptr, nullptr, t("1"), nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateTextPropertyItemAspectTemplate(qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateTextPropertyItemAspectTemplate(nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateListPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
         "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*, bool_t)",
         [&] { return qor::guiCreateListPropertyItemAspectTemplate(t("1"), t("2"), nullptr, 0); }},
        {"qor::ITemplate2D<float>* qor::guiCreateNumberPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
         "qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateNumberPropertyItemAspectTemplate(nullptr, t("2")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateAnyPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
         "qor::ITemplate2D<float>*, const guid_t&, unsigned int)",
         [&] { return qor::guiCreateAnyPropertyItemAspectTemplate(t("1"), nullptr, guid_t(), 0); }},
        {"qor::ITemplate2D<float>* qor::guiCreateBooleanPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
         "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateBooleanPropertyItemAspectTemplate(t("1"), t("2"), nullptr, t("4")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateMenuItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateMenuItemAspectTemplate(nullptr, m("i"), m("t"), m("a")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateColorMenuItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateColorMenuItemAspectTemplate(m("b"), m("i"), nullptr, m("a")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateIconListItemAspectTemplate(qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*)",
         [&] { return qor::guiCreateIconListItemAspectTemplate(m("b"), m("i"), nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateTabPageItemAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateTabPageItemAspectTemplate(r, r, r, m("f"), nullptr, m("i"), m("t"), t("1")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateToolBarButtonAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)",
         [&] { return qor::guiCreateToolBarButtonAspectTemplate(r, r, r, r, m("f"), m("f"), m("f"), m("i"), nullptr); }},
        {"qor::ITemplate2D<float>* qor::guiCreateScrollClientAreaAspectTemplate(const qor::Rect<float>&, "
         "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
         "qor::IMaterial*, qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)",
         [&] { return qor::guiCreateScrollClientAreaAspectTemplate(r, r, r, r, m("f"), m("c"), m("i"), nullptr, t("2")); }},
        {"qor::ITemplate2D<float>* qor::guiCreateScrollBarAspectTemplate(qor::ITemplate2D<float>**, bool_t)",
         [&] { return qor::guiCreateScrollBarAspectTemplate(five, 0); }},
        {"qor::ITemplate2D<float>* qor::guiCreateStepBarAspectTemplate(qor::ITemplate2D<float>**, bool_t)",
         [&] { return qor::guiCreateStepBarAspectTemplate(nullptr, 1); }},
    };
    // The materials of the calls exist before the count starts.
    for (const auto& entry : cases) objectTest::logOf([&] { entry.call(); });
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.signature);
        // A refused call must leave nothing allocated, so the figure has to be the same after it.
        const unsigned long before = qor_getProcessMemoryAmount();
        // A non-null start value that is never dereferenced. With null here, the check below would
        // pass even if the call had assigned nothing.
        Template* made = reinterpret_cast<Template*>(1);
        // The whole log is compared, so the warning must appear once and nothing else may be
        // logged with it.
        EXPECT_EQ(std::string(entry.signature) + ": A required argument is NULL. Return NULL\n",
                  objectTest::logOf([&] { made = entry.call(); }));
        EXPECT_EQ(nullptr, made);
        EXPECT_EQ(before, qor_getProcessMemoryAmount());
    }
}

TEST_F(SkinBuilders, AFailedCreationReleasesWhatWasBuiltAndGivesNull)
{
    // Without the button class the bars cannot embed their buttons; without a creator of drawing
    // attributes the framed skins cannot paint.
    for (const BuilderRow& row : builderRows()) row.build(*this)->release();
    // The allocators are stored by class name, so the names are looked up here for the cases to
    // remove them by.
    const qor::String buttonName = qor_getNameAssociatedToType<qor::IButtonWidget2D<float> >(nullptr);
    const qor::String scrollBarName = qor_getNameAssociatedToType<qor::IScrollBarWidget2D<float> >(nullptr);
    const qor::String textBoxName = qor_getNameAssociatedToType<qor::ITextBoxWidget2D<float> >(nullptr);
    const qor::String menuItemName = qor_getNameAssociatedToType<qor::IMenuItem2D<float> >(nullptr);
    const unsigned int drawingSlot = qor::ObjectCreationSlot<qor::IDrawingAttribute>::position;
    // Drawing attributes are created through a slot in the graphics table and not by class name.
    // The pointer is saved before any case runs, because clearing the slot would otherwise lose
    // the creator for good.
    const qor::objectAllocator_FUNC drawingCreator = m_data->m_graphics->m_entries[drawingSlot];
    // breakCreation(true) takes one creator away and breakCreation(false) puts it back. failing
    // lists by row name the builders that must then return null; it has to be complete, as the
    // rows outside it are expected to succeed.
    const struct {
        const char* label;
        std::function<void(bool)> breakCreation;
        std::set<std::string> failing;
    } cases[] = {
        {"no button class",
         [&](bool broken) {
             // Putting the class back means registering its allocator again; the later cases need
             // it, because they expect the window and bar rows to succeed or fail for their own
             // reason only.
             if (broken)
                 m_data->m_objectAllocators.remove(buttonName);
             else
                 qor_addObjectAllocator<skinTest::StandInButton>();
         },
         {"form window", "frame window", "scroll bar", "step bar", "any property item", "tab page item"}},
        {"no scroll bar class",
         [&](bool broken) {
             // The combo box is not in this set and must build without the class. The number box
             // item is, unlike the text box item, since its step template needs a scroll bar to
             // hold it.
             if (broken)
                 m_data->m_objectAllocators.remove(scrollBarName);
             else
                 qor_addObjectAllocator<skinTest::StandInScrollBar>();
         },
         {"text box", "number box", "number box item", "list view", "menu box", "tree view",
          "property view", "scroll client area"}},
        {"no text box class",
         [&](bool broken) {
             // The set is made up of slots 20 to 24, the property items built for the plain widget
             // class. The any property item fails here as well as without the button class, since
             // it needs both.
             if (broken)
                 m_data->m_objectAllocators.remove(textBoxName);
             else
                 qor_addObjectAllocator<qor::TextBoxWidget2D<float> >();
         },
         {"text property item", "any property item", "list property item", "boolean property item",
          "number property item"}},
        {"no menu item class",
         [&](bool broken) {
             // Only the boolean property item creates menu items. The menu item rows are
             // unaffected: they build a look for a button and need no menu item object.
             if (broken)
                 m_data->m_objectAllocators.remove(menuItemName);
             else
                 qor_addObjectAllocator<qor::MenuItem2D<float> >();
         },
         {"boolean property item"}},
        {"no drawing attribute",
         [&](bool broken) { m_data->m_graphics->m_entries[drawingSlot] = broken ? nullptr : drawingCreator; },
         {"regular button", "icon button", "window button", "scroll-bar button", "check button", "form window",
          "frame window", "text box", "text box item", "number box", "number box item", "combo box", "separator", "list view",
          "menu box", "tree view", "property view", "single-row list item",
          "icon list item", "tree item", "parent property item", "menu bar item", "tool bar", "tool bar button",
          "frame box", "scroll client area", "menu item", "colour menu item", "tab page item", "tab strip"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        entry.breakCreation(true);
        // Every row runs in every case, so a builder that starts to depend on another class shows
        // up as well as one that stops doing so.
        for (const BuilderRow& row : builderRows()) {
            SCOPED_TRACE(row.name);
            // Measured for each row after the creator was taken away, so the removal itself does
            // not enter into the comparison.
            const unsigned long before = qor_getProcessMemoryAmount();
            Template* made = nullptr;
            // logOf also captures the messages of the failing builds; the text is dropped here, as
            // only the result and the memory are checked.
            objectTest::logOf([&] { made = row.build(*this); });
            // Works in both directions: a listed row must give null and any other a template. With
            // no drawing attributes, eight rows still succeed: scroll bar, step bar, docking
            // layout and the five property items of slots 20 to 24.
            EXPECT_EQ(entry.failing.count(row.name) != 0, made == nullptr);
            if (made != nullptr) made->release();
            // For a failed build this shows that the parts created before the failure were
            // released; for a successful one the release above must have freed everything.
            EXPECT_EQ(before, qor_getProcessMemoryAmount());
        }
        // Has to run before the next case, or the removed creators would add up and more rows
        // would fail than listed. The loop uses EXPECT throughout for the same reason: an ASSERT
        // would return from the test with the creator still gone.
        entry.breakCreation(false);
    }
}
