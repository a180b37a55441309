/*
 * Checks the templates for a single tab and for a whole tab strip, which are built from atlas
 * rects and optional materials. The fixture's helpers feed fixed rects to the factories, so the
 * margins and offsets in the expected dumps can be worked out by hand. Each template is checked in
 * three ways: its dumped tree, its list of variable descriptors, and how many places a variable
 * reaches when it is applied. Applying a variable to a template changes that template's own tree,
 * while setting it on a widget made from the template changes only the widget.
 */
#include "qor_itemCanvas2D.h"
#include "skin_test_support.h"

namespace utilsTabsTests {

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

class TabSkins : public skinTest::StartedSkins {
protected:
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    // A 40 by 24 tab, the selected one in the row below.
    Template* tabPageItem(qor::IMaterial* icon, qor::IMaterial* text, Template* exit)
    {
        // The first rect is the cell, the second the inner rect and the third the outer one. The
        // container's margins are the gaps between the last two: left 4 - 1 = 3, top 3 - 1 = 2,
        // right (1 + 38) - (4 + 32) = 3. The overhang is the cell's size less the outer rect's, 40
        // - 38 = 2 across and 24 - 23 = 1 down, which gives the exit button -22 + 2 / 4 = -21.5
        // and the icon -1 / 4 = -0.25.
        return qor::guiCreateTabPageItemAspectTemplate(Rect<float>(0, 0, 40, 24), Rect<float>(4, 3, 32, 18),
                                                       Rect<float>(1, 1, 38, 23), material("frame"),
                                                       material("selected"), icon, text, exit);
    }
    // The worked example: cell (10, 20, 40, 30), container (5, 6, 30, 18), outer (2, 2, 36, 26).
    Template* tabStrip(qor::IMaterial* frame, qor::IMaterial* colour, qor::IMaterial* image)
    {
        // The last three rects are relative to the cell, so the frame's outer rect lands at (10 +
        // 2, 20 + 2) = (12, 22) in the atlas. The container's margins are its distances from the
        // outer rect: left 5 - 2 = 3, top 6 - 2 = 4, right 38 - 35 = 3, bottom 28 - 24 = 4.
        return qor::guiCreateTabStripAspectTemplate(Rect<float>(10, 20, 40, 30), Rect<float>(5, 6, 30, 18),
                                                    Rect<float>(4, 4, 32, 22), Rect<float>(2, 2, 36, 26), frame, colour,
                                                    image);
    }
    // Applies a value to the named variable and returns how many places took it. The call writes
    // to the template's tree as it counts, so later checks in the same test see the new values.
    template <class Value>
    static size_t reach(const Template* made, const char* name, const Value& value)
    {
        // The variable's type follows from Value, so a caller has to pass the type the descriptor
        // names: 1u for a uint32, an unsigned char for a uint8. A bare 1 would make an int
        // variable.
        return skinTest::applyVariable(made, name, qor_createVariableValue<Value>("v", value));
    }
};

// This piece is the same in each caption's line. The expected texts wrap their first literal in
// std::string because two character pointers cannot be joined with +.
const char* const FONT = " font Liberation Sans 10 indent ";

} // namespace

TEST_F(TabSkins, TabPageItemFourAspects)
{
    Template* made = tabPageItem(material("icon"), material("text"), boundTemplate("exit"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ(QOR_TAB_PAGE_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
    // The suggested canvas belongs to the dynamic template interface, so the template has to be
    // cast to reach it.
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(36, 0), 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 16, 65536, 16, 65536),
              dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D());
    EXPECT_STREQ("TabPageItemTemplateContent", content(made)->getName().m_data);
    // The selected looks use the same sums on a smaller outer rect. Moving (1, 1, 38, 23) down a
    // row of 24 and shrinking it by 2 on each side gives (3, 27, 34, 19). The overhang is then 40
    // - 34 = 6 across and 24 - 19 = 5 down, so the exit button sits at -22 + 6 / 4 = -20.5 and the
    // icon at -5 / 4 = -1.25.
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    ASSERT_EQ(4u, roots.size());
    ASSERT_EQ(4u, aspects.size());
    // The order matters below, where roots[1] is taken as the gray tab, and roots[3] as the gray
    // selected one.
    const char* const names[4] = {"Normal-Normal-Normal", "Gray-Normal-Normal", "Normal-Check-Normal",
                                  "Gray-Check-Normal"};
    for (size_t index = 0; index < 4; ++index) EXPECT_EQ(names[index], skinTest::aspectName(aspects[index]));
    // Margins 3, 2 and 3 from the inner and outer rects; the icon a quarter of the cell's bottom
    // overhang up; the exit button a quarter of the side overhang in from 22 before the right edge.
    EXPECT_EQ(std::string("TabPageItemAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
                          "  TabPageItemAspect_FramedRect_Normal-Normal-Normal framed crop (0, 0, 40, 24) "
                          "over (0, 0, 40, 24) outer (1, 1, 38, 23) inner (4, 3, 32, 18) filled (4, 3, 32, 18) "
                          "canvas (0, 0, 0, 0) 0 0 8 8 stroke frame fill frame\n"
                          "  TabPageItemAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
                          "canvas (3, 2, -3, 0) 0 0 8 8 clip\n"
                          "    TabPageItemAspect_IconRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
                          "canvas (3, -0.25, 16, 16) 0 2 0 0 origin (0, 0) 0 2 stretch fit fill icon\n"
                          "    TabPageItemAspect_Caption_Normal-Normal-Normal text rect (4, 3, 32, 18) "
                          "canvas (3, 2, 0, 4) 6 2 21 21 origin (0, 0) 0 2 fill text color(0, 0, 0, 1)") +
                  FONT +
                  "0 page 0 v 0\n"
                  "  WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
                  "collision ClientContainer@2\n"
                  "  TabPageItemAspect_ButtonExit_Normal-Normal-Normal button canvas (-21.5, -8.5, 17, 17) 1 2 0 0 "
                  "template exit events 1 forced\n",
              dump(roots[0]));
    // Selected: the next row, its own material, the outer rect 2 smaller all round, captions a unit higher.
    EXPECT_EQ(std::string("TabPageItemAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
                          "  TabPageItemAspect_FramedRect_Gray-Check-Normal framed crop (0, 24, 40, 24) "
                          "over (0, 24, 40, 24) outer (3, 27, 34, 19) inner (4, 27, 32, 18) filled (4, 27, 32, 18) "
                          "canvas (0, 0, 0, 0) 0 0 8 8 stroke selected fill selected\n"
                          "  TabPageItemAspect_Container_Gray-Check-Normal rect rect (0, 0, 100, 100) "
                          "canvas (1, 0, -1, 0) 0 0 8 8 clip\n"
                          "    TabPageItemAspect_IconRect_Gray-Check-Normal rect rect (0, 0, 100, 100) "
                          "canvas (3, -1.25, 16, 16) 0 2 0 0 origin (0, 0) 0 2 stretch fit fill icon\n"
                          "    TabPageItemAspect_CaptionGray1_Gray-Check-Normal text rect (4, 27, 32, 18) "
                          "canvas (4, 2, 0, 4) 6 2 21 21 origin (0, 0) 0 2 fill text color(1, 1, 1, 1)") +
                  FONT +
                  "1 page 0 v 0\n"
                  "    TabPageItemAspect_CaptionGray2_Gray-Check-Normal text rect (4, 27, 32, 18) "
                  "canvas (0, 1, 0, 4) 6 2 21 21 origin (1, 0) 1 2 fill text color(0.615686, 0.615686, 0.615686, 1)" +
                  FONT +
                  "1 page 0 v 0\n"
                  "  WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
                  "collision ClientContainer@2\n"
                  "  TabPageItemAspect_ButtonExit_Gray-Check-Normal button canvas (-20.5, -10.5, 17, 17) 1 2 0 0 "
                  "template exit events 1 forced\n",
              dump(roots[3]));
    // The dump does not show a button's behavior, so the exit button is looked up and asked for
    // it.
    std::vector<Element*> exits = skinTest::named(roots[1], "TabPageItemAspect_ButtonExit_Gray-Normal-Normal");
    ASSERT_EQ(1u, exits.size());
    EXPECT_EQ(qor::ButtonWidget2DBehaviorEnum::EXIT, dynamic_cast<qor::IButtonWidget2D<float>*>(exits[0])->getBehavior());
    std::vector<Element*> found = skinTest::named(roots[1], "TabPageItemAspect_CaptionGray2_Gray-Normal-Normal");
    ASSERT_EQ(1u, found.size());
    // A gray tab draws its caption twice, a unit apart, in two colours. Only the first copy counts
    // towards the content rect, so the text is not measured twice.
    EXPECT_FALSE(found[0]->isRelevantForContentRect());
    EXPECT_TRUE(skinTest::named(roots[1], "TabPageItemAspect_CaptionGray1_Gray-Normal-Normal")[0]->isRelevantForContentRect());

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // The rows are checked by index, so adding, dropping or moving a variable shifts the numbers
    // used below.
    ASSERT_EQ(33u, variables.size());
    EXPECT_EQ("Temp.ContentRect VariableDescriptor{Rect{float}}: nodes[TabPageItemAspect_Container*].contentRect",
              variables[1]);
    // The underscore after Caption keeps CaptionGray1 and CaptionGray2 out of the pattern, so this
    // colour leaves the gray tabs' two fixed colours alone.
    EXPECT_EQ("Text.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[TabPageItemAspect_Caption_*].graphicsAttributes[fill].uniforms[0]",
              variables[2]);
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[TabPageItemAspect_IconRect_*].graphicsAttributes[fill].textureSlots[0]",
              variables[10]);
    // The template has no OutOfFocus aspect, yet the variable is still listed. Its pattern simply
    // matches no element here.
    EXPECT_EQ("Icon.OutOfFocus.Image.SubImageID VariableDescriptor{uint32}: "
              "nodes[TabPageItemAspect_IconRect_OutOfFocus-Normal*].graphicsAttributes[fill].subImageIDSlots[0]",
              variables[13]);
    // Gray-Check* fits only the gray selected aspect, which is why the image variable of that look
    // reaches one icon below.
    EXPECT_EQ("Icon.Selected.Gray.Image.SubImageID VariableDescriptor{uint32}: "
              "nodes[TabPageItemAspect_IconRect_Gray-Check*].graphicsAttributes[fill].subImageIDSlots[0]",
              variables[29]);
    EXPECT_EQ("Buttons.Exit.Hidden VariableDescriptor{uint8}: nodes[TabPageItemAspect_ButtonExit_*].hidden",
              variables[32]);
    // The plain icon reaches every aspect, each look its own; the absent looks nothing.
    EXPECT_EQ(4u, reach(made, "Icon.Image", guid_t()));
    EXPECT_EQ(1u, reach(made, "Icon.Gray.Image", guid_t()));
    EXPECT_EQ(1u, reach(made, "Icon.Selected.Image", guid_t()));
    EXPECT_EQ(1u, reach(made, "Icon.Selected.Gray.Image", guid_t()));
    EXPECT_EQ(0u, reach(made, "Icon.MouseOn.Image", guid_t()));
    // The two gray aspects hold two captions each and the other two hold one, so the text reaches
    // 2 * 2 + 2 = 6 places.
    EXPECT_EQ(6u, reach(made, "Text.String", qor::String("tab")));
    // Only the captions of the two aspects that are not gray match, so the count is 2 and not 6.
    EXPECT_EQ(2u, reach(made, "Text.Color", qor::ColorRGBA<float>(1, 0, 0, 1)));
    EXPECT_EQ(4u, reach(made, "Buttons.Exit.Hidden", static_cast<unsigned char>(1)));
    // This pointer was taken before the variable was applied, so it shows that the write changed
    // the existing element in place.
    EXPECT_TRUE(exits[0]->isHidden(0));
    made->release();
}

// Passes null for the icon, text and exit arguments. The captions and the exit button then drop
// out of the tree, while the icon's rect stays as an element without a fill.
TEST_F(TabSkins, TabPageItemWithoutItsOptionalParts)
{
    Template* made = tabPageItem(nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, made);
    for (Element* root : skinTest::childrenOf(content(made))) {
        const std::string tree = dump(root);
        // Prints the dumped tree with a failing check, as the searches below would otherwise not
        // say which of the aspects was at fault.
        SCOPED_TRACE(tree);
        EXPECT_EQ(std::string::npos, tree.find("ButtonExit"));
        EXPECT_EQ(std::string::npos, tree.find("Caption"));
        // The icon keeps its place and size and paints nothing.
        EXPECT_NE(std::string::npos, tree.find(" canvas (3, -"));
        // The newline straight after "stretch fit" is what proves that no fill follows. With an
        // icon material the line would go on with "fill icon".
        EXPECT_NE(std::string::npos, tree.find(", 16, 16) 0 2 0 0 origin (0, 0) 0 2 stretch fit\n"));
    }
    EXPECT_EQ(0u, reach(made, "Text.String", qor::String("tab")));
    EXPECT_EQ(0u, reach(made, "Buttons.Exit.Hidden", static_cast<unsigned char>(1)));
    // The descriptor list does not shrink with the tree: variables for absent parts stay listed
    // and reach nothing.
    EXPECT_EQ(33u, skinTest::descriptorsOf(made).size());
    made->release();
}

// Builds the strip with all its materials and pins the whole tree. The client box starts 2 units
// up, at canvas y -2, so it overlaps the tabs' row, and the draw order rank checked further down
// settles which one is on top.
TEST_F(TabSkins, TabStripWorkedExample)
{
    Template* made = tabStrip(material("frame"), material("colour"), material("image"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ(guid_t(), made->getCompatibleItemClassGUID());
    EXPECT_TRUE(skinTest::aspectsOf(content(made)).empty());
    // The frame in the atlas's coordinates; the container and backgrounds relative to the outer rect.
    EXPECT_EQ("TabStripAspect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8\n"
              "  TabStripAspectContainerView element canvas (0, 0, 0, 2) 0 0 8 21 min 8x8 clip\n"
              "    ContainerViewElement2DItemsContainer rect rect (0, 0, 100, 100) canvas (2, 2, 0, 0) 0 0 8 8 min 8x8\n"
              "  TabStripClientBox element canvas (0, -2, 0, 0) 0 6 8 8 min 8x8 clip\n"
              "    TabStripClientBox_FramedRect_Normal-Normal-Normal framed crop (10, 20, 40, 30) over (10, 20, 40, 30) "
              "outer (12, 22, 36, 26) inner (14, 24, 32, 22) filled (14, 24, 32, 22) canvas (0, 0, 0, 0) 0 0 8 8 "
              "stroke frame\n"
              "    TabStripClientBox_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 4, -3, -4) "
              "0 0 8 8 clip collision ClientContainer@3\n"
              "      TabStripClientBox_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
              "canvas (-2, -2, 2, 2) 0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
              "      TabStripClientBox_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
              "canvas (-2, -2, 2, 2) 0 0 8 8 hidden fill image\n"
              "      WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs TabStripWidget2D/Widget2DClientPage/0\n",
              dump(content(made)));
    // The dump shows the container view as a plain element, so its view mode, signalling and draw
    // order are read through its own interface. It is the first child of the content.
    auto view = dynamic_cast<qor::IContainerViewElement2D<float>*>(skinTest::childrenOf(content(made))[0]);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(qor::ContainerViewModeEnum::ICONS, view->getViewMode());
    EXPECT_EQ(0u, view->getParentToResize());
    EXPECT_EQ(2u, view->getSignalEventToParent());
    // The tabs draw over the client box's top edge.
    EXPECT_EQ(1, view->getDrawOrderRank());

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // The count guards the indexes used below. The loop then looks for a space after the ": " of
    // each row, which must not be there if the row holds a single path.
    ASSERT_EQ(41u, variables.size());
    // One path each.
    for (const std::string& row : variables) EXPECT_EQ(std::string::npos, row.find(' ', row.find(": ") + 2)) << row;
    EXPECT_EQ("ContainerView.IrregularItems VariableDescriptor{uint8}: "
              "nodes[TabStripAspectContainerView].irregularItems",
              variables[3]);
    EXPECT_EQ("ContainerView.ViewMode VariableDescriptor{int32}: nodes[TabStripAspectContainerView].viewMode",
              variables[4]);
    EXPECT_EQ("ContainerView.Item.Text.Font.Italic VariableDescriptor{uint8}: "
              "nodes[TabStripAspectContainerView].itemTextFont.italic",
              variables[10]);
    EXPECT_EQ("ContainerView.Item.Selected.MouseOn.Background.Type VariableDescriptor{int32}: "
              "nodes[TabStripAspectContainerView].itemSelectedMouseOnBackgroundType",
              variables[39]);
    // PageIndex is the last row, and its path leads to the departure index of the client view
    // rect, shown as the 0 at the end of the "departs" text above.
    EXPECT_EQ("PageIndex VariableDescriptor{uint32}: nodes[WidgetClientViewRect].shortcutDepartureTargetIndex",
              variables[40]);
    // The page index picks the client page the client box shows.
    EXPECT_EQ(1u, reach(made, "PageIndex", 1u));
    EXPECT_EQ(1u, skinTest::named(content(made), "WidgetClientViewRect")[0]->getShortcutDepartureTargetIndex());
    made->release();
}

// A null frame, colour or image material leaves out the element it would have painted. The
// container keeps its margins (3, 4, -3, -4) and still holds the client view rect, so pages can be
// shown without any background.
TEST_F(TabSkins, TabStripWithoutMaterials)
{
    Template* made = tabStrip(nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, made);
    std::vector<Element*> box = skinTest::named(content(made), "TabStripClientBox");
    ASSERT_EQ(1u, box.size());
    EXPECT_EQ("TabStripClientBox element canvas (0, -2, 0, 0) 0 6 8 8 min 8x8 clip\n"
              "  TabStripClientBox_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 4, -3, -4) "
              "0 0 8 8 clip collision ClientContainer@3\n"
              "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs TabStripWidget2D/Widget2DClientPage/0\n",
              dump(box[0]));
    // As with the single tab, the variables are the same 41 whether or not the painted parts
    // exist.
    EXPECT_EQ(41u, skinTest::descriptorsOf(made).size());
    made->release();
}

// Sets PageIndex on a widget made from the template instead of on the template itself. The
// widget's part must change to 1 while the template's stays at 0, as otherwise one strip's choice
// of page would leak into others made from the same template.
TEST_F(TabSkins, ATabStripWidgetShowsTheClientPageItsPageIndexNames)
{
    Template* made = tabStrip(material("frame"), material("colour"), nullptr);
    auto strip = skinTest::unfoldedWidget<qor::ITabStripWidget2D<float> >(made);
    ASSERT_NE(nullptr, strip);
    EXPECT_TRUE(strip->setAspectVariableValueUInt32(qor::String("PageIndex"), 1));
    // The part is looked up in the widget's own unfolded tree, not in the template's content,
    // which is checked separately below.
    Element* view = skinTest::unfoldedPart(strip, "WidgetClientViewRect");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(1u, view->getShortcutDepartureTargetIndex());
    // The template's own tree is untouched.
    EXPECT_EQ(0u, skinTest::named(content(made), "WidgetClientViewRect")[0]->getShortcutDepartureTargetIndex());
    strip->release();
    made->release();
}

} // namespace utilsTabsTests
