/*
 * Builds the regular, icon, check, window and scroll bar button skins and compares the resulting
 * templates with expected text. A test asks one of the qor::guiCreate...ButtonAspectTemplate calls
 * for a template, asserts that it exists and takes its first content element, whose children are
 * the aspect roots in the same order as the aspects. That shared order is why roots are picked by
 * plain index. Trees are compared as dumped lines, variables as descriptor strings or by counting
 * the nodes a value reaches. A template is released last, after the final use of the raw pointers
 * into it.
 */
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

class ButtonSkins : public skinTest::StartedSkins {
protected:
    // Turns the subtree at element into indented text, one line per element. The callback lets the
    // dumper write a material by the name it was requested under, as in "fill atlas", so the
    // expected texts do not depend on guid values.
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    // Gives the element that has the aspect roots as its children. The cast yields null for
    // another kind of element and callers use the result directly, so content 0 being an Element
    // is a precondition.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    // Keeps the order of the aspect list, so name i belongs to the root at index i; the
    // comparisons with the expected lists rely on it.
    static std::vector<std::string> aspectNames(const Template* made)
    {
        std::vector<std::string> names;
        for (qor::IElementAspect* aspect : skinTest::aspectsOf(made->getContent(0)))
            names.push_back(skinTest::aspectName(aspect));
        return names;
    }
    // The names of the elements below the aspect root of the aspect at index, depth first.
    static size_t countNamed(const Template* made, const std::string& prefix)
    {
        size_t count = 0;
        // The lambda calls itself, so it needs a named std::function type and a capture by
        // reference. The walk starts at the content element and therefore sums over all aspects.
        std::function<void(Element*)> walk = [&](Element* node) {
            // Zero means that the name starts with prefix; a name shorter than prefix compares
            // unequal. "RegularButtonAspect_Caption" counts the plain caption and both gray
            // copies, but not the root "RegularButtonAspect".
            if (std::string(node->getName().m_data).compare(0, prefix.size(), prefix) == 0) ++count;
            for (Element* child : skinTest::childrenOf(node)) walk(child);
        };
        walk(content(made));
        return count;
    }
};

// The order doubles as the atlas layout: index % 4 is the column and index / 4 the row of the
// aspect's cell. Index 5, MouseOn-Check-Normal, is cell (1, 1); with 40 by 20 cells and an inner
// rect at (3, 3) its caption crop starts at (40 + 3, 20 + 3) = (43, 23).
const std::vector<std::string> EIGHT_ASPECTS = {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal",
                                                "Gray-Normal-Normal",   "Normal-Check-Normal",   "MouseOn-Check-Normal",
                                                "Click-Check-Normal",   "Gray-Check-Normal"};

} // namespace

TEST_F(ButtonSkins, RegularButtonTreesAspectsAndVariables)
{
    // The inner rect lies 2 units inside the outer rect on all four sides: 3 - 1 at the left and
    // top, 39 - 37 at the right, 19 - 17 at the bottom. These margins come back as the caption's
    // canvas (2, 2, -2, -2).
    Template* made = qor::guiCreateRegularButtonAspectTemplate(Rect<float>(0, 0, 40, 20), Rect<float>(3, 3, 34, 14),
                                                                Rect<float>(1, 1, 38, 18), material("atlas"),
                                                                material("icon"), material("text"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_TRUE(dynamic_cast<qor::IDynamicTemplate2D<float>*>(made) != nullptr);
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // Stops the test on a wrong count, because roots 3 and 5 are read by index further down.
    ASSERT_EQ(8u, roots.size());
    EXPECT_EQ(EIGHT_ASPECTS, aspectNames(made));
    // Every aspect shows its own root, told apart by the aspect, not by the root's name.
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    for (size_t index = 0; index < roots.size(); ++index) {
        // The layer list ties an aspect to what it shows. Its size is asserted first because entry
        // 0 is read next.
        ASSERT_EQ(1u, aspects[index]->getElementLayers().getSize());
        EXPECT_EQ(roots[index]->getGUID(), aspects[index]->getElementLayers()[0].m_guid);
        EXPECT_STREQ("RegularButtonAspect", roots[index]->getName().m_data);
    }
    // The gray aspect of the cell (3, 0): margins 2 on every side, the embossed caption pair.
    EXPECT_EQ(
        "RegularButtonTemplateContent multi canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n",
        dump(content(made)).substr(0, dump(content(made)).find('\n') + 1));
    // Root 3 is column 3 of row 0, so its crop starts at x = 3 * 40 = 120, the outer rect at 120 +
    // 1 and the inner one at 120 + 3. The white caption is the gray one's canvas (2, 2, -2, -2)
    // moved 1 unit right and down to (3, 3, -1, -1), and it comes first in the child list. The
    // client view rect reaches 1 unit past the element on all sides, as much as the outer rect is
    // inset in the cell.
    EXPECT_EQ("RegularButtonAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
              "  RegularButtonAspect_FramedRect_Gray-Normal-Normal framed crop (120, 0, 40, 20) over (120, 0, 40, 20) "
              "outer (121, 1, 38, 18) inner (123, 3, 34, 14) filled (123, 3, 34, 14) canvas (0, 0, 0, 0) 0 0 8 8 "
              "stroke atlas fill atlas\n"
              "  RegularButtonAspect_Container_Gray-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "clip collision ClientContainer@2\n"
              "    RegularButtonAspect_IconRect_Gray-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 16, 16) "
              "2 2 0 0 origin (0, 0) 2 2 stretch fit fill icon\n"
              "    RegularButtonAspect_CaptionGray1_Gray-Normal-Normal text rect (123, 3, 34, 14) canvas (3, 3, -1, -1) "
              "0 0 8 8 fill text color(1, 1, 1, 1) font Liberation Sans 10 indent 1 page 0 v 2\n"
              "    RegularButtonAspect_CaptionGray2_Gray-Normal-Normal text rect (123, 3, 34, 14) canvas (2, 2, -2, -2) "
              "0 0 8 8 fill text color(0.615686, 0.615686, 0.615686, 1) font Liberation Sans 10 indent 1 page 0 v 2\n"
              "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (-1, -1, 1, 1) 0 0 8 8 "
              "departs ButtonWidget2D/Widget2DClientPage/0\n",
              dump(roots[3]));
    // The plain caption of a normal aspect is black at the caption's place.
    EXPECT_NE(std::string::npos,
              dump(roots[5]).find("RegularButtonAspect_Caption_MouseOn-Check-Normal text rect (43, 23, 34, 14) "
                                  "canvas (2, 2, -2, -2) 0 0 8 8 fill text color(0, 0, 0, 1)"));

    // Descriptors come back in a fixed order, so the checks below sample the list by index.
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(32u, variables.size());
    // Caption* without an underscore also matches CaptionGray1 and CaptionGray2, so text and font
    // changes reach the gray copies. Caption_* in the colour path matches the plain caption alone
    // and leaves the embossed pair's white and gray as they are.
    EXPECT_EQ("Text.String VariableDescriptor{String}: nodes[RegularButtonAspect_Caption*].text", variables[0]);
    EXPECT_EQ("Text.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[RegularButtonAspect_Caption_*].graphicsAttributes[fill].uniforms[0]",
              variables[1]);
    EXPECT_EQ("Text.Font.Raster VariableDescriptor{uint8}: nodes[RegularButtonAspect_Caption*].font.raster", variables[8]);
    // The path names an OutOfFocus look that EIGHT_ASPECTS does not contain. Such a variable is
    // listed all the same and matches no node of this skin.
    EXPECT_EQ("Icon.Selected.OutOfFocus.Image.SubImageID VariableDescriptor{uint32}: "
              "nodes[RegularButtonAspect_IconRect_OutOfFocus-Check*].graphicsAttributes[fill].subImageIDSlots[0]",
              variables[22]);
    EXPECT_EQ("Icon.Image.Visible VariableDescriptor{uint8}: nodes[RegularButtonAspect_IconRect_*].visible", variables[29]);
    EXPECT_EQ("Icon.Height VariableDescriptor{float}: nodes[RegularButtonAspect_IconRect_*].canvasRect.height",
              variables[31]);
    made->release();
}

TEST_F(ButtonSkins, OptionalMaterialsLeaveOutTheirParts)
{
    const Rect<float> aspectRect(0, 0, 40, 20), inner(3, 3, 34, 14), outer(1, 1, 38, 18);
    // Without an icon material the regular button draws the atlas part (0, 0, 16, 16) as its icon.
    Template* atlasIcon =
        qor::guiCreateRegularButtonAspectTemplate(aspectRect, inner, outer, material("atlas"), nullptr, nullptr);
    ASSERT_NE(nullptr, atlasIcon);
    // One icon for each of the eight aspects, while the null text material removes the plain
    // captions and the gray copies alike.
    EXPECT_EQ(8u, countNamed(atlasIcon, "RegularButtonAspect_IconRect_"));
    EXPECT_EQ(0u, countNamed(atlasIcon, "RegularButtonAspect_Caption"));
    EXPECT_NE(std::string::npos,
              dump(content(atlasIcon))
                  .find("RegularButtonAspect_IconRect_Normal-Normal-Normal rect rect (0, 0, 16, 16) canvas (0, 0, 16, 16) "
                        "2 2 0 0 origin (0, 0) 2 2 stretch fit fill atlas\n"));
    // Still 32, as with all materials given: the list does not shrink with the parts left out, so
    // text variables stay listed although no node matches them.
    EXPECT_EQ(32u, skinTest::descriptorsOf(atlasIcon).size());
    atlasIcon->release();

    // The icon button: a 16 by 16 icon only with an icon material, never a caption.
    Template* noIcon = qor::guiCreateIconButtonAspectTemplate(aspectRect, inner, outer, material("atlas"), nullptr);
    ASSERT_NE(nullptr, noIcon);
    EXPECT_EQ(0u, countNamed(noIcon, "IconButtonAspect_IconRect_"));
    // The content element bears the regular button's name here; the icon button's own prefix shows
    // in the names of its parts, such as IconButtonAspect_IconRect_.
    EXPECT_STREQ("RegularButtonTemplateContent", content(noIcon)->getName().m_data);
    noIcon->release();
    Template* icon =
        qor::guiCreateIconButtonAspectTemplate(aspectRect, inner, outer, material("atlas"), material("icon"));
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(8u, countNamed(icon, "IconButtonAspect_IconRect_"));
    EXPECT_EQ(0u, countNamed(icon, "IconButtonAspect_Caption"));
    std::vector<std::string> variables = skinTest::descriptorsOf(icon);
    // Ten fewer than the regular button's 32, and the list opens with an icon variable instead of
    // Text.String.
    ASSERT_EQ(22u, variables.size());
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[IconButtonAspect_IconRect_Normal-Normal*].graphicsAttributes[fill].textureSlots[0]",
              variables[0]);
    // IconRect_* covers all eight looks with one value, whereas the image path above is tied to
    // looks starting with Normal-Normal.
    EXPECT_EQ("Icon.Width VariableDescriptor{float}: nodes[IconButtonAspect_IconRect_*].canvasRect.width", variables[20]);
    icon->release();
}

TEST_F(ButtonSkins, CheckAndWindowButtonsPlaceTheCellAtItsOwnSize)
{
    // The atlas rect does not start at zero, so its origin has to be added to the cell offset:
    // cell (3, 1) starts at 10 + 3 * 13 = 49 and 20 + 1 * 13 = 33. The second rect's position (1,
    // 2) turns into the box's canvas offset (-1, -2).
    Template* check =
        qor::guiCreateCheckButtonAspectTemplate(Rect<float>(10, 20, 13, 13), Rect<float>(1, 2, 3, 4), material("atlas"),
                                                material("text"));
    ASSERT_NE(nullptr, check);
    // The same order as for the regular button, so root 7 below is Gray-Check-Normal.
    EXPECT_EQ(EIGHT_ASPECTS, aspectNames(check));
    EXPECT_STREQ("BoxButtonTemplateContent", content(check)->getName().m_data);
    // Gray-Check-Normal: cell (3, 1) = (49, 33, 13, 13); the caption starts at cell width + 6 (+ 7 for
    // the white copy), 2 units above the top.
    EXPECT_EQ("BoxButtonAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
              "  BoxButtonAspect_Container_Gray-Check-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "clip collision ClientContainer@2\n"
              "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs ButtonWidget2D/Widget2DClientPage/0\n"
              "    BoxButtonAspect_Rect_Gray-Check-Normal rect rect (49, 33, 13, 13) canvas (-1, -2, 13, 13) 0 2 0 0 "
              "origin (0, 0) 0 2 stretch fill atlas\n"
              "    BoxButtonAspect_CaptionGray1_Gray-Check-Normal text rect (0, 0, 100, 100) canvas (20, -1, 1, 1) "
              "0 0 8 8 fill text color(1, 1, 1, 1) font Liberation Sans 10 indent 0 page 0 v 2\n"
              "    BoxButtonAspect_CaptionGray2_Gray-Check-Normal text rect (0, 0, 100, 100) canvas (19, -2, 0, 0) "
              "0 0 8 8 fill text color(0.615686, 0.615686, 0.615686, 1) font Liberation Sans 10 indent 0 page 0 v 2\n",
              dump(skinTest::childrenOf(content(check))[7]));
    std::vector<std::string> variables = skinTest::descriptorsOf(check);
    ASSERT_EQ(9u, variables.size());
    EXPECT_EQ("Text.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[BoxButtonAspect_Caption_*].graphicsAttributes[fill].uniforms[0]",
              variables[1]);
    check->release();

    // The window button: one column of the atlas, no caption, so the client view rect grows by the
    // offset and one unit; the out-of-focus aspect shows the gray aspect's cell.
    for (bool_t withOutOfFocus : {0, 1}) {
        // The fourth argument picks the column and the aspects run down the rows. With column 2
        // the gray aspect, row 3, starts at 2 * 21 = 42 and 100 + 3 * 21 = 163.
        Template* window = qor::guiCreateWindowButtonAspectTemplate(Rect<float>(0, 100, 21, 21), Rect<float>(2, 3, 4, 5),
                                                                     material("atlas"), 2, withOutOfFocus);
        ASSERT_NE(nullptr, window);
        // There are no checked looks here. The optional fifth aspect is appended last, which puts
        // its root at index 4.
        std::vector<std::string> expected = {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal",
                                             "Gray-Normal-Normal"};
        if (withOutOfFocus) expected.push_back("OutOfFocus-Normal-Normal");
        EXPECT_EQ(expected, aspectNames(window));
        EXPECT_STREQ("WindowButtonTemplateContent", content(window)->getName().m_data);
        EXPECT_TRUE(skinTest::descriptorsOf(window).empty());
        std::vector<Element*> roots = skinTest::childrenOf(content(window));
        const std::string gray = dump(roots[3]);
        EXPECT_NE(std::string::npos,
                  gray.find("WindowButtonAspect_Rect_Gray-Normal-Normal rect rect (42, 163, 21, 21) canvas (-2, -3, 21, 21)"));
        // Left and top are the negated offset less one unit: -2 - 1 = -3 and -3 - 1 = -4.
        EXPECT_NE(std::string::npos, gray.find("WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (-3, -4, 17, 15)"));
        if (withOutOfFocus) {
            // A fifth row would start at 100 + 4 * 21 = 184; finding 163 shows that row 3 is used
            // again.
            EXPECT_NE(std::string::npos,
                      dump(roots[4]).find("WindowButtonAspect_Rect_OutOfFocus-Normal-Normal rect rect (42, 163, 21, 21)"));
        }
        window->release();
    }
}

TEST_F(ButtonSkins, ScrollBarButtonsFollowTheFixedAtlasLayout)
{
    // A row holds one kind and direction with the text expected in its dumps. For kinds 0 to 2 the
    // click cell lies 2 * 16 = 32 to the right of the normal one. Kind 3 has 17 unit cells at x =
    // 48, no MouseOn aspect, and its click cell 2 * 17 = 34 further down, from 17 to 51 or from 0
    // to 34. Kind 7 still gives four aspects, but with empty rects and no icon.
    const struct {
        unsigned int kind;
        bool_t vertical;
        std::vector<std::string> aspects;
        const char* normalFrame;
        // Looked up in the second-to-last root, which is Click in the lists of three aspects as
        // well as in those of four.
        const char* clickCrop;
        const char* icon;  // the icon line's start, or null for none
    } cases[] = {
        {0, 0, {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (0, 16, 16, 16) over (0, 16, 16, 16) outer (0, 16, 16, 16) inner (3, 19, 10, 10)", "crop (32, 16, 16, 16)",
         "rect rect (65, 17, 8, 7) canvas (0, 0, 8, 7)"},
        {0, 1, {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (0, 0, 16, 16)", "crop (32, 0, 16, 16)", "rect rect (65, 0, 7, 8) canvas (-1, 0, 7, 8)"},
        {1, 1, {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (0, 32, 16, 16)", "crop (32, 32, 16, 16)", "rect rect (14, 48, 10, 10) canvas (0, 1, 10, 10)"},
        {2, 0, {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (0, 32, 16, 16)", "crop (32, 32, 16, 16)", "rect rect (7, 48, 7, 10) canvas (0, 0, 7, 10)"},
        {3, 0, {"Normal-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (48, 17, 17, 17) over (48, 17, 17, 17) outer (48, 17, 17, 17) inner (49, 18, 15, 15)",
         "crop (48, 51, 17, 17)", nullptr},
        {3, 1, {"Normal-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"}, "crop (48, 0, 17, 17)",
         "crop (48, 34, 17, 17)", nullptr},
        {7, 1, {"Normal-Normal-Normal", "MouseOn-Normal-Normal", "Click-Normal-Normal", "Gray-Normal-Normal"},
         "crop (0, 0, 0, 0) over (0, 0, 0, 0) outer (0, 0, 0, 0) inner (0, 0, 0, 0)", "crop (0, 0, 0, 0)", nullptr},
    };
    for (const auto& entry : cases) {
        // Adds the kind and direction, such as "3/1", to failure messages, since all rows run
        // through the same checks.
        SCOPED_TRACE(std::to_string(entry.kind) + "/" + std::to_string(entry.vertical));
        Template* made =
            qor::guiCreateScrollBarButtonAspectTemplate(material("atlas"), material("gray"), entry.kind, entry.vertical);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(entry.aspects, aspectNames(made));
        EXPECT_STREQ("ScrollBarButtonTemplateContent", content(made)->getName().m_data);
        std::vector<Element*> roots = skinTest::childrenOf(content(made));
        const std::string normal = dump(roots.front());
        EXPECT_NE(std::string::npos, normal.find(entry.normalFrame)) << normal;
        EXPECT_NE(std::string::npos, dump(roots[roots.size() - 2]).find(entry.clickCrop));
        EXPECT_EQ(entry.icon != nullptr ? 1u : 0u, skinTest::named(roots.front(), "ScrollBarAspect_IconRect_Normal-Normal-Normal").size());
        // Passing a null pointer to find is not allowed, so rows without an icon skip the lookup.
        if (entry.icon != nullptr) {
            EXPECT_NE(std::string::npos, normal.find(entry.icon)) << normal;
        }
        // The gray aspect draws the normal cell with the gray material.
        const std::string gray = dump(roots.back());
        // 21 characters hold the longest crop of the table, "crop (48, 17, 17, 17)". A shorter
        // entry such as "crop (0, 0, 16, 16)" is taken whole, as substr stops at the end of the
        // string.
        EXPECT_NE(std::string::npos, gray.find(std::string(entry.normalFrame).substr(0, 21)));
        EXPECT_NE(std::string::npos, gray.find("stroke gray fill gray"));
        EXPECT_TRUE(skinTest::descriptorsOf(made).empty());
        made->release();
    }
}

TEST_F(ButtonSkins, TextVariablesReachCaptionsAndColourOnlyThePlainOnes)
{
    Template* made = qor::guiCreateRegularButtonAspectTemplate(Rect<float>(0, 0, 40, 20), Rect<float>(3, 3, 34, 14),
                                                                Rect<float>(1, 1, 38, 18), material("atlas"), nullptr,
                                                                material("text"));
    ASSERT_NE(nullptr, made);
    // The result is the number of nodes reached. Six looks have one plain caption and the two gray
    // looks have two copies, so the text reaches 6 + 2 * 2 = 10 nodes and the colour below only
    // the 6 plain ones.
    EXPECT_EQ(10u, skinTest::applyVariable(made, "Text.String", qor_createVariableValue<qor::String>("v", qor::String("OK"))));
    EXPECT_EQ(6u, skinTest::applyVariable(made, "Text.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                  "v", qor::ColorRGBA<float>(1, 0, 0, 1))));
    // The icon variables of the out-of-focus looks address aspects this skin does not have.
    EXPECT_EQ(0u, skinTest::applyVariable(made, "Icon.OutOfFocus.Image.SubImageID",
                                          qor_createVariableValue<unsigned int>("v", 3u)));
    // One aspect fits, Gray-Check-Normal. Its icon exists although the icon material is null,
    // because the regular button then draws it from the atlas.
    EXPECT_EQ(1u, skinTest::applyVariable(made, "Icon.Selected.Gray.Image.SubImageID",
                                          qor_createVariableValue<unsigned int>("v", 3u)));
    Element* gray = skinTest::childrenOf(content(made))[3];
    for (const char* caption : {"RegularButtonAspect_CaptionGray1_Gray-Normal-Normal",
                                "RegularButtonAspect_CaptionGray2_Gray-Normal-Normal"}) {
        std::vector<Element*> found = skinTest::named(gray, caption);
        ASSERT_EQ(1u, found.size());
        EXPECT_STREQ("OK", dynamic_cast<qor::ITextElement2D<float>*>(found[0])->getText().m_data) << caption;
        // The copy has taken the new text but not the red, since the colour path asks for an
        // underscore right after Caption.
        EXPECT_EQ(std::string::npos, dump(found[0]).find("color(1, 0, 0, 1)")) << caption;
    }
    // Root 0 has a plain caption, so red must show there. This rules out that the gray copies kept
    // their colours merely because the call had no effect.
    EXPECT_NE(std::string::npos, dump(skinTest::childrenOf(content(made))[0]).find("color(1, 0, 0, 1)"));
    made->release();
}
