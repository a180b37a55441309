/*
 * Checks the element trees that the qor library builds as skins for text boxes, text box items and
 * number boxes. Each test creates a template, takes its content element and compares a text dump
 * of the children, the aspects and the variable descriptors with fixed expectations. Child order
 * matters throughout: an embedded bar comes first, then one root per aspect, with the states
 * grouped under each border kind. Calls to applyVariable count the elements a variable reaches and
 * come after the dumps, because they write into the template. A template is given back with
 * release once its checks are done.
 */
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

// The tests of the full skin share one set of rects and materials here and vary nothing but the
// two scroll bar templates, so a difference between their trees comes from the bars.
class TextBoxSkins : public skinTest::StartedSkins {
protected:
    std::string dump(const qor::IElement* element)
    {
        // The lambda replaces GUIDs with names, which lets the expected text say "fill colour" or
        // "stroke atlas". It captures this in order to call nameOf.
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    // Takes the first content item, the parent of the bars and aspect roots. The template must not
    // be null, and the cast gives null if the item is not a skinTest::Element.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }

    Template* textBox(Template* horizontal, Template* vertical)
    {
        // The rects are the crop, the inner and the outer frame rect, in that order. Outer to
        // inner is 3 on every side, for instance 4 - 1 at the left and (1 + 28) - (4 + 22) at the
        // right, and this 3 returns as the container's canvas (3, 3, -3, -3).
        return qor::guiCreateTextBoxAspectTemplate(Rect<float>(0, 0, 30, 20), Rect<float>(4, 4, 22, 12),
                                                   Rect<float>(1, 1, 28, 18), material("atlas"), material("text"),
                                                   material("colour"), material("image"), material("cursor"),
                                                   material("selection"), horizontal, vertical);
    }
    static std::vector<std::string> aspectNames(const Template* made)
    {
        // Joins each aspect's name with its layer count, as in "Normal-Normal-Normal/1", so that
        // one vector comparison covers names, order and layers.
        std::vector<std::string> names;
        for (qor::IElementAspect* aspect : skinTest::aspectsOf(made->getContent(0)))
            names.push_back(skinTest::aspectName(aspect) + "/" + std::to_string(aspect->getElementLayers().getSize()));
        return names;
    }
};

} // namespace

TEST_F(TextBoxSkins, NormalAspectOfTheFullSkin)
{
    Template* made = textBox(nullptr, nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(made));
    // Three states times three border kinds make nine roots. The check is fatal because fixed
    // indexes follow: 1 is gray, 2 is out of focus, 3 starts the borderless looks and 6 the
    // thin-bordered ones.
    ASSERT_EQ(9u, children.size());
    EXPECT_EQ((std::vector<std::string>{"Normal-Normal-Normal/1", "Gray-Normal-Normal/1", "OutOfFocus-Normal-Normal/1",
                                        "Normal-Normal-NoBorder/1", "Gray-Normal-NoBorder/1",
                                        "OutOfFocus-Normal-NoBorder/1", "Normal-Normal-ThinBorder/1",
                                        "Gray-Normal-ThinBorder/1", "OutOfFocus-Normal-ThinBorder/1"}),
              aspectNames(made));
    // The first look is compared in full, the others by their differences. Its backgrounds reach
    // one unit past the container, so they start 3 - 1 = 2 inside the outer rect and run a little
    // way under the frame. The image background exists but starts hidden.
    EXPECT_EQ(
        "TextBoxAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8 clip\n"
        "  TextBoxAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 3, -3, -3) 0 0 8 8 clip "
        "collision ClientContainer@2\n"
        "    TextBoxAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (-1, -1, 1, 1) "
        "0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
        "    TextBoxAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (-1, -1, 1, 1) "
        "0 0 8 8 hidden fill image\n"
        "    TextBoxAspect_Text_Normal-Normal-Normal text rect (4, 4, 22, 12) canvas (-1, 0, 1, 1) 0 0 8 8 clip "
        "fill text color(0, 0, 0, 1) font Liberation Sans 10 indent 0 page 1 v 0 margins 2,2 newline 0 cursor 1 "
        "selection 1 feedback 'nodes[TextBoxAspect_Text*]'@3 cursor cursor color(0, 0, 0, 1) "
        "selection selection color(0.6, 0.788235, 0.937255, 1)\n"
        "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "departs TextBoxWidget2D/Widget2DClientPage/0\n"
        "  TextBoxAspect_FramedRect_Normal-Normal-Normal framed crop (0, 0, 30, 20) over (0, 0, 30, 20) "
        "outer (1, 1, 28, 18) inner (4, 4, 22, 12) filled (4, 4, 22, 12) canvas (0, 0, 0, 0) 0 0 8 8 stroke atlas\n",
        dump(children[0]));
    // Gray: its own text name and colour, no cursor, no feedback; no frame without border; an outline
    // in the text material with the thin border, one unit inside the outer rect.
    const std::string gray = dump(children[1]);
    EXPECT_NE(std::string::npos,
              gray.find("TextBoxAspect_TextGray_Gray-Normal-Normal text rect (4, 4, 22, 12) canvas (-1, 0, 1, 1) 0 0 8 8 "
                        "clip fill text color(0.615686, 0.615686, 0.615686, 1) font Liberation Sans 10 indent 0 page 1 "
                        "v 0 margins 2,2 newline 0 cursor 0 selection 1 feedback ''@3"));
    // Out of focus, the selection is paler: red 0.898039 here against 0.6 in the normal look.
    EXPECT_NE(std::string::npos, dump(children[2]).find("selection selection color(0.898039, 0.921569, 0.945098, 1)"));
    EXPECT_EQ(std::string::npos, dump(children[3]).find("_FramedRect_"));
    // With no border the container's inset drops from 3 to 0.
    EXPECT_NE(std::string::npos, dump(children[3]).find("TextBoxAspect_Container_Normal-Normal-NoBorder rect rect "
                                                        "(0, 0, 100, 100) canvas (0, 0, 0, 0)"));
    const std::string thin = dump(children[6]);
    EXPECT_NE(std::string::npos, thin.find("TextBoxAspect_Container_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (1, 1, -1, -1)"));
    EXPECT_NE(std::string::npos, thin.find("TextBoxAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (0, 0, 0, 0) 0 0 8 8 stroke text color(0, 0, 0, 1)\n"));

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // This count is the base for the other tests: a scroll bar adds four descriptors and a step
    // bar six. The indexes below also fix the order of the list.
    ASSERT_EQ(45u, variables.size());
    // The pattern has no underscore before its star, so it matches the gray texts, named
    // TextBoxAspect_TextGray_, as well as the plain ones, named TextBoxAspect_Text_.
    EXPECT_EQ("Text.String VariableDescriptor{String *}: nodes[TextBoxAspect_Text*].textByRef", variables[0]);
    EXPECT_EQ("Background.Image.Hidden VariableDescriptor{uint8}: nodes[TextBoxAspect_ImageBackground_*].hidden",
              variables[31]);
    EXPECT_EQ("Temp.SolvedTransform VariableDescriptor{Matrix3x3{float}}: nodes[TextBoxAspect_Text*].tempSolvedTransform",
              variables[33]);
    // Colours pass the gray texts by; the fonts reach all nine.
    EXPECT_EQ(6u, skinTest::applyVariable(made, "Text.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                  "v", qor::ColorRGBA<float>(1, 0, 0, 1))));
    EXPECT_EQ(9u, skinTest::applyVariable(made, "Text.Font.Size", qor_createVariableValue<float>("v", 12.0f)));
    // One out-of-focus text for each border kind makes three.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Text.Selection.OutOfFocus.Color",
                                          qor_createVariableValue<qor::ColorRGBA<float> >("v", qor::ColorRGBA<float>())));
    made->release();
}

TEST_F(TextBoxSkins, EmbeddedScrollBarsComeFirstAndConstrainEachOther)
{
    Template* both = textBox(boundTemplate("h"), boundTemplate("v"));
    ASSERT_NE(nullptr, both);
    std::vector<Element*> children = skinTest::childrenOf(content(both));
    // Two bars and nine aspect roots.
    ASSERT_EQ(11u, children.size());
    EXPECT_EQ("TextHScrollBar element canvas (0, -16, 0, 0) 0 1 15 8 min 48x8 disabled template h events 1\n",
              dump(children[0]));
    EXPECT_EQ("TextVScrollBar element canvas (-16, 0, 0, 0) 1 0 8 15 min 8x48 template v events 1\n", dump(children[1]));
    // The references cross: the horizontal bar names the vertical one as its next neighbour
    // sideways, and the vertical bar names the horizontal one as its next neighbour downwards.
    EXPECT_EQ(children[1]->getGUID(), children[0]->getHConstraintNext().m_guid);
    EXPECT_EQ(children[0]->getGUID(), children[1]->getVConstraintNext().m_guid);
    // Starts at 2 to skip the bars. The constraints sit on each aspect root, so a root that lacked
    // them would not give way to the bars in its look.
    for (size_t index = 2; index < children.size(); ++index) {
        EXPECT_EQ(children[1]->getGUID(), children[index]->getHConstraintNext().m_guid);
        EXPECT_EQ(children[0]->getGUID(), children[index]->getVConstraintNext().m_guid);
    }
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(content(both))) {
        const qor::Array<qor::ObjectGUIDReference>& layers = aspect->getElementLayers();
        // The bars are not copied for each look. Every aspect lists the same two elements as
        // layers 1 and 2.
        ASSERT_EQ(3u, layers.getSize());
        EXPECT_EQ(children[0]->getGUID(), layers[1].m_guid);
        EXPECT_EQ(children[1]->getGUID(), layers[2].m_guid);
    }
    std::vector<std::string> variables = skinTest::descriptorsOf(both);
    // 45 + 4 + 4 descriptors. Those of the bars are placed inside the list, not appended to it,
    // hence the indexes 32 and 39.
    ASSERT_EQ(53u, variables.size());
    EXPECT_EQ("HScrollBar.Enabled VariableDescriptor{uint8}: nodes[TextHScrollBar].enabled", variables[32]);
    EXPECT_EQ("VScrollBar.Value VariableDescriptor{float}: nodes[TextVScrollBar].value", variables[39]);
    both->release();

    // The vertical bar alone reaches the bottom and constrains nothing.
    Template* vertical = textBox(nullptr, boundTemplate("v"));
    ASSERT_NE(nullptr, vertical);
    // Filled again, since the earlier pointers came from the template just released.
    children = skinTest::childrenOf(content(vertical));
    ASSERT_EQ(10u, children.size());
    // The last number is 8 here and 15 when a horizontal bar lies below.
    EXPECT_EQ("TextVScrollBar element canvas (-16, 0, 0, 0) 1 0 8 8 min 8x48 template v events 1\n", dump(children[0]));
    // A default guid_t means that no neighbour is set. With both bars this field held the vertical
    // bar's GUID.
    EXPECT_TRUE(children[1]->getHConstraintNext().m_guid == guid_t());
    EXPECT_EQ(49u, skinTest::descriptorsOf(vertical).size());
    vertical->release();
}

TEST_F(TextBoxSkins, ItemAndNumberBoxSkins)
{
    // The item skin: three thin-border aspects whose roots are the outline, whatever inner rect and
    // aspect material it is given.
    for (const Rect<float>& inner : {Rect<float>(4, 4, 22, 12), Rect<float>(0, 0, 1, 1)}) {
        // The text rect in the dump comes from the third rect, one unit in on each side: (0, 0,
        // 20, 10) becomes (1, 1, 18, 8), as 20 - 2 = 18 and 10 - 2 = 8.
        Template* item = qor::guiCreateTextBoxItemAspectTemplate(Rect<float>(0, 0, 30, 20), inner,
                                                                 Rect<float>(0, 0, 20, 10), nullptr, material("text"),
                                                                 material("colour"), nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, item);
        std::vector<Element*> children = skinTest::childrenOf(content(item));
        ASSERT_EQ(3u, children.size());
        EXPECT_EQ("TextBoxAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
                  "0 0 15 15 min 8x8 stroke text color(0, 0, 0, 1) collision ClientContainer@1\n"
                  "  TextBoxAspect_ColorBackground_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                  "canvas (1, 1, -1, -1) 0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
                  "  TextBoxAspect_Text_Normal-Normal-ThinBorder text rect (1, 1, 18, 8) canvas (1, 2, -1, -1) 0 0 8 8 "
                  "clip fill text color(0, 0, 0, 1) font Liberation Sans 10 indent 0 page 1 v 0 margins 2,2 newline 0 "
                  "cursor 1 selection 1 feedback 'nodes[TextBoxAspect_Text*]'@2\n",
                  dump(children[0]));
        // The same 45 as the full skin, although this one has fewer looks and no image background:
        // the descriptor list does not shrink with the elements.
        EXPECT_EQ(45u, skinTest::descriptorsOf(item).size());
        item->release();
    }
    // The number box: the step bar beside the text, its six variables, the text box's client page.
    Template* number = qor::guiCreateNumberBoxAspectTemplate(
        Rect<float>(0, 0, 30, 20), Rect<float>(4, 4, 22, 12), Rect<float>(1, 1, 28, 18), material("atlas"),
        material("text"), nullptr, nullptr, nullptr, nullptr, boundTemplate("step"));
    ASSERT_NE(nullptr, number);
    EXPECT_EQ(QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, number->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(number));
    // The step bar and nine aspect roots, which puts the first look at index 1.
    ASSERT_EQ(10u, children.size());
    EXPECT_EQ("NumberVStepBar element canvas (-16, 0, 0, 0) 1 0 8 8 min 8x8 template step events 1\n", dump(children[0]));
    EXPECT_NE(std::string::npos, dump(children[1]).find("departs TextBoxWidget2D/Widget2DClientPage/0"));
    // The feedback pattern carries the number box's own prefix, while the client page keeps the
    // text box's class name.
    EXPECT_NE(std::string::npos, dump(children[1]).find("feedback 'nodes[NumberBoxAspect_Text*]'@3"));
    std::vector<std::string> variables = skinTest::descriptorsOf(number);
    // 45 + 6 descriptors, with the step bar's again inside the list.
    ASSERT_EQ(51u, variables.size());
    EXPECT_EQ("StepBar.Value VariableDescriptor{double}: nodes[NumberVStepBar].value", variables[37]);
    number->release();
    Template* numberItem = qor::guiCreateNumberBoxItemAspectTemplate(
        Rect<float>(0, 0, 30, 20), Rect<float>(4, 4, 22, 12), Rect<float>(1, 1, 28, 18), nullptr, material("text"),
        nullptr, nullptr, nullptr, nullptr, boundTemplate("step"));
    ASSERT_NE(nullptr, numberItem);
    // The step bar and the three thin-border roots. Each aspect then has two layers, its root and
    // the shared bar.
    EXPECT_EQ(4u, skinTest::childrenOf(content(numberItem)).size());
    EXPECT_EQ(2u, skinTest::aspectsOf(content(numberItem))[0]->getElementLayers().getSize());
    numberItem->release();
}
