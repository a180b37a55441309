#include "qor_itemCanvas2D.h"
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;
using Colour = qor::ColorRGBA<float>;

// The base fixture supplies the named materials and nameOf, which turns a GUID back into the name
// used here, so expected strings can say "fill back" instead of carrying a GUID that may change
// from run to run.
class MenuSkins : public skinTest::StartedSkins {
protected:
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    // The tests work on content 0 of a template. The cast gives null if that content is not an
    // Element, and the callers do not test for it.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    // The background and text materials are fixed as "back" and "text"; icon and arrow may be
    // null, which is the case the second test is about. The caller releases the template.
    Template* menuItem(qor::IMaterial* icon, qor::IMaterial* arrow)
    {
        return qor::guiCreateMenuItemAspectTemplate(material("back"), icon, material("text"), arrow);
    }
    // Lets one expected string be derived from another. The text is taken by value, so the
    // caller's copy stays as it was. The string to find must not be empty: an empty one would
    // match at every position and the loop would not end.
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        // The search goes on behind the inserted text. That matters for "MenuItemAspect_" to
        // "ColorMenuItemAspect_", where the new text contains the old one and a search from the
        // same place would match it again for ever.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }
};

// The tail of a dumped text element's line. It starts with a space and ends with the line break,
// so it can be joined directly between a colour and the next element's line.
const char* const FONT = " font Liberation Sans 10 indent 0 page 0 v 0\n";

} // namespace

// Pins the whole structure of the template: what it is compatible with, its nine aspects in order,
// one plain and one gray look in detail, and which elements count for the content rect.
TEST_F(MenuSkins, NineSingleRowAspects)
{
    Template* made = menuItem(material("icon"), material("arrow"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ(QOR_MENU_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(0, 12), 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 8, 65536, 8, 65536),
              dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D());
    // The dump of the content goes on with its children, so the comparison is cut at the first
    // line break and covers the content element alone.
    EXPECT_EQ("MenuItemTemplateContent multi canvas (0, 0, 0, 0) 0 0 8 8 min 8x8",
              dump(content(made)).substr(0, dump(content(made)).find('\n')));
    // Roots and aspects are two parallel lists, and the loop below depends on it: entry i of one
    // must belong to entry i of the other. The size checks are fatal because both lists are then
    // indexed without further tests.
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    ASSERT_EQ(9u, roots.size());
    ASSERT_EQ(9u, aspects.size());
    std::vector<std::string> names;
    for (size_t index = 0; index < aspects.size(); ++index) {
        names.push_back(skinTest::aspectName(aspects[index]));
        ASSERT_EQ(1u, aspects[index]->getElementLayers().getSize());
        // An aspect refers to its root by GUID through its single element layer, so this is what
        // ties the two lists together.
        EXPECT_EQ(roots[index]->getGUID(), aspects[index]->getElementLayers()[0].m_guid);
        // The item form of the root name: the aspect element name directly followed by the aspect name.
        EXPECT_EQ("MenuItemAspect" + names.back(), roots[index]->getName().m_data);
    }
    // The first part of the name changes fastest, so the list is three groups of three: plain at 0
    // to 2, Check at 3 to 5, Parent at 6 to 8. Other checks use these indices, for instance 7 for
    // Gray-Normal-Parent. There is no look that is both Check and Parent.
    EXPECT_EQ((std::vector<std::string>{"Normal-Normal-Normal", "Gray-Normal-Normal", "MouseOn-Normal-Normal",
                                        "Normal-Check-Normal", "Gray-Check-Normal", "MouseOn-Check-Normal",
                                        "Normal-Normal-Parent", "Gray-Normal-Parent", "MouseOn-Normal-Parent"}),
              names);
    // Root 6 is Normal-Normal-Parent. The order of the children is part of the expectation:
    // background, icon, caption, shortcut, then the arrow. The background starts hidden, so it
    // shows after a variable has unhidden it.
    EXPECT_EQ(std::string("MenuItemAspectNormal-Normal-Parent element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
                          "  MenuItemAspect_ContainerRect_Normal-Normal-Parent rect rect (0, 0, 100, 100) "
                          "canvas (0, 0, 0, 0) 0 0 8 8 clip collision ClientContainer@2\n"
                          "    MenuItemAspect_BackgroundColorRect_Normal-Normal-Parent rect rect (0, 0, 100, 100) "
                          "canvas (0, 0, 0, 0) 0 0 8 8 hidden fill back color(0.878431, 0.87451, 0.890196, 1)\n"
                          "    MenuItemAspect_IconRect_Normal-Normal-Parent rect rect (0, 0, 100, 100) "
                          "canvas (9, 0, 16, 16) 0 2 0 0 origin (0, 0) 0 2 stretch fit fill icon\n"
                          "    MenuItemAspect_Caption_Normal-Normal-Parent text rect (0, 0, 100, 100) "
                          "canvas (12, 0, 0, 0) 6 2 21 21 origin (0, 0) 0 2 fill text color(0, 0, 0, 1)") +
                  FONT +
                  "    MenuItemAspect_Shortcut_Normal-Normal-Parent text rect (0, 0, 100, 100) "
                  "canvas (0, 0, 0, 0) 0 2 21 21 origin (0, 0) 0 2 fill text color(0, 0, 0, 1)" +
                  FONT +
                  "    MenuItemAspect_ArrowImage_Normal-Normal-Parent rect rect (0, 0, 10, 10) "
                  "canvas (-10, 0, 10, 10) 1 2 0 0 origin (0, 0) 2 2 stretch fit fill arrow\n",
              dump(roots[6]));
    // Gray: engraved caption and shortcut pairs, no arrow even in the parent look.
    const std::string gray = dump(roots[7]);
    EXPECT_EQ(std::string::npos, gray.find("ArrowImage"));
    // The expected text runs through four elements without a gap, so it also pins their order and
    // that nothing stands between them. Each text comes as a white copy followed by a gray one one
    // unit up and left of it: the shortcut pair, for example, has the white copy at origin (-1,
    // -1) and the gray one at (0, 0).
    EXPECT_NE(std::string::npos,
              gray.find(std::string("    MenuItemAspect_CaptionGray1_Gray-Normal-Parent text rect (0, 0, 100, 100) "
                                    "canvas (13, 1, 0, 1) 6 2 21 21 origin (0, 0) 0 2 fill text color(1, 1, 1, 1)") +
                        FONT +
                        "    MenuItemAspect_CaptionGray2_Gray-Normal-Parent text rect (0, 0, 100, 100) "
                        "canvas (0, 0, 0, 0) 6 2 21 21 origin (1, 0) 1 2 fill text "
                        "color(0.615686, 0.615686, 0.615686, 1)" +
                        FONT +
                        "    MenuItemAspect_ShortcutGray1_Gray-Normal-Parent text rect (0, 0, 100, 100) "
                        "canvas (0, 0, 0, 0) 0 2 21 21 origin (-1, -1) 0 2 fill text color(1, 1, 1, 1)" +
                        FONT +
                        "    MenuItemAspect_ShortcutGray2_Gray-Normal-Parent text rect (0, 0, 100, 100) "
                        "canvas (0, 0, 0, 0) 0 2 21 21 origin (0, 0) 0 2 fill text "
                        "color(0.615686, 0.615686, 0.615686, 1)" +
                        FONT));
    // Only the icon and the caption (or its white copy) make the content rect.
    for (const auto& part : {std::make_pair("IconRect_Gray-Normal-Parent", true),
                             std::make_pair("CaptionGray1_Gray-Normal-Parent", true),
                             std::make_pair("CaptionGray2_Gray-Normal-Parent", false),
                             std::make_pair("ShortcutGray1_Gray-Normal-Parent", false),
                             std::make_pair("Caption_Normal-Normal-Parent", true),
                             std::make_pair("Shortcut_Normal-Normal-Parent", false),
                             std::make_pair("ArrowImage_Normal-Normal-Parent", false)}) {
        // The part names already include the look, so exactly one element must match; a second one
        // would mean that two looks share a name and a variable path could hit both.
        std::vector<Element*> found = skinTest::named(content(made), std::string("MenuItemAspect_") + part.first);
        ASSERT_EQ(1u, found.size()) << part.first;
        EXPECT_EQ(part.second, bool(found[0]->isRelevantForContentRect())) << part.first;
    }
    made->release();
}

// Both optional materials are null here. The elements must keep their layout, while the attributes
// that would have painted with those materials are absent.
TEST_F(MenuSkins, NullOptionalMaterialsKeepThePlacesOfWhatTheyPaint)
{
    // Without an arrow material a parent look is a plain look under other names.
    Template* made = menuItem(nullptr, nullptr);
    ASSERT_NE(nullptr, made);
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // Compares looks 0 to 2 with 6 to 8. For the first pair, "Normal-Normal-Normal" has its first
    // match at the first dash and becomes "Normal-Normal-Parent", the name used by root 6; after
    // that the two dumps must be equal line by line.
    for (size_t look = 0; look < 3; ++look)
        EXPECT_EQ(replaced(dump(roots[look]), "-Normal-Normal", "-Normal-Parent"), dump(roots[6 + look]));
    // The icon rect keeps its 16 by 16 place but paints nothing; its image variables find no "fill".
    EXPECT_NE(std::string::npos,
              dump(roots[0]).find("MenuItemAspect_IconRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
                                  "canvas (9, 0, 16, 16) 0 2 0 0 origin (0, 0) 0 2 stretch fit\n"));
    // Starts at 1 so that the expected 0 can only come from the call inside the lambda, not from a
    // lambda that never ran.
    size_t reached = 1;
    const std::string log = objectTest::logOf([&] {
        reached = skinTest::applyVariable(made, "Icon.Image", qor_createVariableValue<guid_t>("v", guid_t()));
    });
    EXPECT_EQ(0u, reached);
    EXPECT_NE(std::string::npos, log.find("Unable to find 'fill' attribute"));
    made->release();
}

// Checks the declared descriptor rows first, then how many elements the name patterns in those
// rows really match, and last what the written values did to the elements.
TEST_F(MenuSkins, VariablesReachTheirLooks)
{
    Template* made = menuItem(material("icon"), material("arrow"));
    Template* colour = qor::guiCreateColorMenuItemAspectTemplate(material("back"), material("swatch"), material("text"),
                                                                 material("arrow"));
    ASSERT_NE(nullptr, made);
    ASSERT_NE(nullptr, colour);
    std::vector<std::string> rows = skinTest::descriptorsOf(made);
    std::vector<std::string> colourRows = skinTest::descriptorsOf(colour);
    // The 33 rows of the colour item are the 30 shared ones plus the swatch's colour and two
    // sizes. The fatal size checks guard the fixed indices used below.
    ASSERT_EQ(52u, rows.size());
    ASSERT_EQ(33u, colourRows.size());
    // The pattern ends after the second part of the look, so it takes in both Normal-Normal-Normal
    // and Normal-Normal-Parent. With caption and shortcut in each, that makes the 4 elements
    // expected for "Text.Color" further down.
    EXPECT_EQ("Text.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[MenuItemAspect_Caption_Normal-Normal*].graphicsAttributes[fill].uniforms[0] "
              "nodes[MenuItemAspect_Shortcut_Normal-Normal*].graphicsAttributes[fill].uniforms[0]",
              rows[5]);
    // Here the star follows "Caption" directly, without an underscore, so CaptionGray1 and
    // CaptionGray2 match as well. The font and string variables use this wide form, the colour
    // variables the narrow one.
    EXPECT_EQ("Text.Font.Raster VariableDescriptor{uint8}: nodes[MenuItemAspect_Caption*].font.raster "
              "nodes[MenuItemAspect_Shortcut*].font.raster",
              rows[12]);
    EXPECT_EQ("Selected.MouseOn.Background.Color.Hidden VariableDescriptor{uint8}: "
              "nodes[MenuItemAspect_BackgroundColorRect_MouseOn-Check*].hidden",
              rows[29]);
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[MenuItemAspect_IconRect_Normal-Normal*].graphicsAttributes[fill].textureSlots[0]",
              rows[30]);
    EXPECT_EQ("Icon.Height VariableDescriptor{float}: nodes[MenuItemAspect_IconRect_*].canvasRect.height", rows[51]);
    // The colour item declares the first thirty under its own name, then the swatch's colour and size.
    for (size_t index = 0; index < 30; ++index)
        EXPECT_EQ(replaced(rows[index], "MenuItemAspect_", "ColorMenuItemAspect_"), colourRows[index]);
    EXPECT_EQ("Icon.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[ColorMenuItemAspect_IconRect*].graphicsAttributes[fill].uniforms[0]",
              colourRows[30]);
    // Cut at the colon, since the node paths behind it name different elements; name and value
    // type must still agree.
    EXPECT_EQ(rows[50].substr(0, rows[50].find(':')), colourRows[31].substr(0, colourRows[31].find(':')));

    // How many elements each variable reaches: the captions and their engraved copies, the plain
    // texts of one look, no OutOfFocus or Click look.
    const struct {
        const char* name;
        // A function rather than a value, because the loop passes a newly made value object to
        // each of the two applyVariable calls.
        std::function<qor::IVariableValueAbstract*()> value;
        // For "Text.String" the 12 are one caption in each of the six looks that are not gray, and
        // two engraved copies in each of the three gray ones: 6 + 3 x 2.
        size_t reached;
        size_t colourReached;  // the colour item declares no icon image
    } cases[] = {
        {"Text.String", [] { return qor_createVariableValue<qor::String>("v", qor::String("x")); }, 12, 12},
        {"Shortcut.Offset.X", [] { return qor_createVariableValue<float>("v", 40.0f); }, 12, 12},
        {"Text.Color", [] { return qor_createVariableValue<Colour>("v", Colour(1, 0, 0, 1)); }, 4, 4},
        {"Selected.Text.Color", [] { return qor_createVariableValue<Colour>("v", Colour(1, 0, 0, 1)); }, 2, 2},
        {"OutOfFocus.Text.Color", [] { return qor_createVariableValue<Colour>("v", Colour(1, 0, 0, 1)); }, 0, 0},
        {"Background.Color.Hidden", [] { return qor_createVariableValue<unsigned char>("v", 0); }, 2, 2},
        {"Icon.Gray.Image", [] { return qor_createVariableValue<guid_t>("v", guid_t()); }, 2, 0},
        {"Icon.Selected.Gray.Image", [] { return qor_createVariableValue<guid_t>("v", guid_t()); }, 1, 0},
        {"Icon.Click.Image", [] { return qor_createVariableValue<guid_t>("v", guid_t()); }, 0, 0},
        {"Icon.Width", [] { return qor_createVariableValue<float>("v", 20.0f); }, 9, 9},
    };
    // The cases write into the same two templates one after the other and nothing is reset, so
    // later checks see the red text colour and the icon width of 20 that are set here.
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.reached, skinTest::applyVariable(made, entry.name, entry.value())) << entry.name;
        EXPECT_EQ(entry.colourReached, skinTest::applyVariable(colour, entry.name, entry.value()))
            << "colour " << entry.name;
    }
    // The gray pairs keep their colours; "Text.Color" recoloured the plain caption of its look.
    const std::string gray = dump(skinTest::childrenOf(content(made))[1]);
    EXPECT_NE(std::string::npos, gray.find("CaptionGray1_Gray-Normal-Normal text rect (0, 0, 100, 100) "
                                           "canvas (13, 1, 0, 1) 6 2 21 21 origin (0, 0) 0 2 fill text "
                                           "color(1, 1, 1, 1)"));
    // Root 0 is the plain look, whose caption "Text.Color" matched, so its black has become red.
    EXPECT_NE(std::string::npos, dump(skinTest::childrenOf(content(made))[0]).find("fill text color(1, 0, 0, 1)"));
    made->release();

    // The swatch: white inside a black outline; "Icon.Color" fills all nine and leaves the outline.
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(0, 8), 1, 0, 0, 0, 0, 0, 32, 4, 0, 0, 8, 65536, 8, 65536),
              dynamic_cast<qor::IDynamicTemplate2D<float>*>(colour)->getSuggestedItemCanvas2D());
    EXPECT_EQ(QOR_MENU_ITEM_2D_CLASS_GUID, colour->getCompatibleItemClassGUID());
    // (Icon.Width above made the swatches 20 wide.)
    std::vector<Element*> swatches =
        skinTest::named(content(colour), "ColorMenuItemAspect_IconRect_MouseOn-Check-Normal");
    // The pointer found here is dumped again after the next write, which works because the element
    // lives in the template until that is released below.
    ASSERT_EQ(1u, swatches.size());
    EXPECT_EQ("ColorMenuItemAspect_IconRect_MouseOn-Check-Normal rect rect (0, 0, 100, 100) canvas (9, 0, 20, 16) "
              "0 2 0 0 origin (0, 0) 0 2 stretch fit stroke swatch color(0, 0, 0, 1) fill swatch color(1, 1, 1, 1)\n",
              dump(swatches[0]));
    // The pattern "IconRect*" matches one swatch in each of the nine looks. It addresses the
    // "fill" attribute, so the black of the "stroke" attribute stays.
    EXPECT_EQ(9u, skinTest::applyVariable(colour, "Icon.Color", qor_createVariableValue<Colour>("v", Colour(0, 0, 1, 1))));
    EXPECT_EQ("ColorMenuItemAspect_IconRect_MouseOn-Check-Normal rect rect (0, 0, 100, 100) canvas (9, 0, 20, 16) "
              "0 2 0 0 origin (0, 0) 0 2 stretch fit stroke swatch color(0, 0, 0, 1) fill swatch color(0, 0, 1, 1)\n",
              dump(swatches[0]));
    colour->release();
    // Without a swatch material there is no "fill" for "Icon.Color" to write into, so no element
    // may be reported as reached.
    Template* bare = qor::guiCreateColorMenuItemAspectTemplate(material("back"), nullptr, material("text"), nullptr);
    size_t reached = 1;
    objectTest::logOf([&] {
        reached = skinTest::applyVariable(bare, "Icon.Color", qor_createVariableValue<Colour>("v", Colour(0, 0, 1, 1)));
    });
    EXPECT_EQ(0u, reached);
    bare->release();
}

// Goes through a live button instead of the template: the values set by name must arrive in the
// elements unfolded for that button.
TEST_F(MenuSkins, AnItemButtonWritesItsTextAndBackgroundIntoItsLooks)
{
    Template* made = menuItem(material("icon"), material("arrow"));
    auto button = skinTest::unfoldedWidget<qor::IButtonWidget2D<float> >(made);
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->setAspectVariableValueString(qor::String("Text.String"), qor::String("Open")));
    EXPECT_TRUE(button->setAspectVariableValueUInt8(qor::String("MouseOn.Background.Color.Hidden"), 0));
    // The three parts are picked to cover a plain caption and both engraved copies, and a plain, a
    // Check and a Parent look, so one write is seen to reach across all of them.
    for (const char* part : {"Caption_Normal-Normal-Normal", "CaptionGray1_Gray-Check-Normal",
                             "CaptionGray2_Gray-Normal-Parent"}) {
        auto text = dynamic_cast<qor::ITextElement2D<float>*>(
            skinTest::unfoldedPart(button, std::string("MenuItemAspect_") + part));
        ASSERT_NE(nullptr, text) << part;
        EXPECT_STREQ("Open", text->getText().m_data) << part;
    }
    // The variable covers the MouseOn looks that are not Check, including the Parent one. The next
    // two lines are the counter-check: MouseOn with Check and the plain look must still have their
    // backgrounds hidden.
    EXPECT_FALSE(skinTest::unfoldedPart(button, "MenuItemAspect_BackgroundColorRect_MouseOn-Normal-Parent")->isHidden(0));
    EXPECT_TRUE(skinTest::unfoldedPart(button, "MenuItemAspect_BackgroundColorRect_MouseOn-Check-Normal")->isHidden(0));
    EXPECT_TRUE(skinTest::unfoldedPart(button, "MenuItemAspect_BackgroundColorRect_Normal-Normal-Normal")->isHidden(0));
    button->release();
    made->release();
}
