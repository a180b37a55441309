/*
 * Checks the combo box and separator skins by comparing dumped trees, variable paths and the
 * failure on a missing material with expected text. The combo box is built twice, with and without
 * a button material, and its aspect roots are picked by index: four looks with the normal border,
 * then four without a border, then four with a thin one. The separator's content is small enough
 * to be compared whole, once for each direction. The last test needs a child process, because the
 * call it makes ends the process it runs in.
 */
#include "skin_test_support.h"

#include <unistd.h>

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

class ComboBoxSkins : public skinTest::StartedSkins {
protected:
    // Writes guids as names through nameOf, so the expected text can say "fill button" whatever
    // guid the material has.
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    // Fixes all inputs except the material of the normal button, so a skin built with null there
    // differs from the full one by that material alone. The first four rects describe the frame
    // cell (whole cell, content, inner, outer), the last three the 17 by 17 button cell (whole
    // cell, inner, outer).
    Template* comboBox(qor::IMaterial* button)
    {
        return qor::guiCreateComboBoxAspectTemplate(
            Rect<float>(0, 0, 40, 20), Rect<float>(3, 2, 34, 16), Rect<float>(2, 2, 36, 16), Rect<float>(1, 1, 38, 18),
            Rect<float>(0, 0, 17, 17), Rect<float>(2, 2, 13, 13), Rect<float>(0, 0, 17, 17), material("frame"), button,
            material("grayButton"), material("swatch"), material("icon"), material("text"), material("colour"),
            material("image"));
    }
};

} // namespace

TEST_F(ComboBoxSkins, TwelveAspectsWithTheButtonAtTheRightEnd)
{
    Template* made = comboBox(material("button"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    // The index of a root is 4 * border + look. Root 3 is therefore Gray with the normal border,
    // root 4 Normal-Normal-NoBorder and root 8 Normal-Normal-ThinBorder.
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    ASSERT_EQ(12u, roots.size());
    // Normal-Normal-Normal: button cell (0, 2) of the 17 by 17 grid; the frame container inset by the
    // content rect (3, 2 | 3, 2) and 17 units before the right edge.
    EXPECT_EQ(
        "ComboBoxAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
        "  ComboBoxAspect_ShapeFramedRect_Normal-Normal-Normal framed crop (0, 34, 17, 17) over (0, 34, 17, 17) "
        "outer (0, 34, 17, 17) inner (2, 36, 13, 13) filled (2, 36, 13, 13) canvas (-17, 0, 0, 0) 1 0 8 8 "
        "stroke button fill button\n"
        "  ComboBoxAspect_ButtonImage_Normal-Normal-Normal rect rect (24, 48, 10, 10) canvas (-8, 1, 10, 10) 1 2 0 0 "
        "origin (0, 0) 2 2 stretch fill button\n"
        "  ComboBoxAspect_FramedRect_Normal-Normal-Normal framed crop (0, 0, 40, 20) over (0, 0, 40, 20) "
        "outer (1, 1, 38, 18) inner (2, 2, 36, 16) filled (2, 2, 36, 16) canvas (0, 0, -17, 0) 0 0 8 8 stroke frame\n"
        "  ComboBoxAspect_FrameContainer_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 2, -20, -2) "
        "0 0 8 8 clip\n"
        "    ComboBoxAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
        "0 0 8 8 fill colour color(1, 1, 1, 1)\n"
        "    ComboBoxAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
        "0 0 8 8 hidden fill image\n"
        "    ComboBoxAspect_SelectedItemIconColorRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
        "canvas (9, 0, 16, 16) 0 2 0 0 origin (0, 0) 0 2 stroke swatch color(0, 0, 0, 1) fill swatch "
        "color(1, 1, 1, 1)\n"
        "    ComboBoxAspect_SelectedItemIconImageRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
        "canvas (9, 0, 16, 16) 0 2 0 0 origin (0, 0) 0 2 fill icon\n"
        "    ComboBoxAspect_SelectedItemCaption_Normal-Normal-Normal text rect (0, 0, 100, 100) canvas (6, -4, 0, 0) "
        "6 0 8 8 fill text color(0, 0, 0, 1) font Liberation Sans 10 indent 0 page 0 v 2\n"
        "  ComboBoxAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 clip "
        "collision ClientContainer@2\n"
        "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (-1, -1, -16, 1) 0 0 8 8 "
        "departs ComboBoxWidget2D/Widget2DClientPage/0\n",
        dump(roots[0]));
    // MouseOn takes the next button cell; Gray the first cell in the gray material, engraved captions.
    EXPECT_NE(std::string::npos, dump(roots[1]).find("crop (17, 34, 17, 17)"));
    const std::string gray = dump(roots[3]);
    // Gray goes back to column 0 of row 2, (0, 2 * 17 = 34), and differs by its material; a fourth
    // column would start at x = 3 * 17 = 51.
    EXPECT_NE(std::string::npos, gray.find("crop (0, 34, 17, 17) over (0, 34, 17, 17) outer (0, 34, 17, 17) "
                                           "inner (2, 36, 13, 13) filled (2, 36, 13, 13) canvas (-17, 0, 0, 0) 1 0 8 8 "
                                           "stroke grayButton fill grayButton"));
    // The white copy sits 1 unit right of and below the gray one, (7, -3) against (6, -4), which
    // makes the text look engraved.
    EXPECT_NE(std::string::npos, gray.find("ComboBoxAspect_SelectedItemCaptionGray1_Gray-Normal-Normal text rect "
                                           "(0, 0, 100, 100) canvas (7, -3, 0, 1) 6 0 21 8 fill text color(1, 1, 1, 1)"));
    EXPECT_NE(std::string::npos, gray.find("ComboBoxAspect_SelectedItemCaptionGray2_Gray-Normal-Normal text rect "
                                           "(0, 0, 100, 100) canvas (6, -4, 0, 0) 6 0 21 8 fill text "
                                           "color(0.615686, 0.615686, 0.615686, 1)"));
    // No border: no frame, the container at the outer rect; thin border: a black line in the text
    // material, the content one unit inside with the width shrunk by one and the height by two.
    EXPECT_EQ(std::string::npos, dump(roots[4]).find("_FramedRect_"));
    // The right inset is the outer rect's 1 plus the button's 17, hence -18.
    EXPECT_NE(std::string::npos, dump(roots[4]).find("ComboBoxAspect_FrameContainer_Normal-Normal-NoBorder rect rect "
                                                     "(0, 0, 100, 100) canvas (1, 1, -18, -1)"));
    const std::string thin = dump(roots[8]);
    // The name is that of the framed border, but the element here is a plain rect with a black
    // stroke and no fill.
    EXPECT_NE(std::string::npos, thin.find("ComboBoxAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 0, 0) "
                                           "canvas (0, 0, 0, 0) 0 0 8 8 stroke text color(0, 0, 0, 1)\n"));
    // The left edge moves from 1 to 2 while the right one stays at -18, so the width loses one
    // unit. Top and bottom both move by one, so the height loses two.
    EXPECT_NE(std::string::npos, thin.find("ComboBoxAspect_FrameContainer_Normal-Normal-ThinBorder rect rect "
                                           "(0, 0, 100, 100) canvas (2, 2, -18, -2)"));

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(22u, variables.size());
    // One variable with two paths: the colour swatch and the image icon share a place and have to
    // move together.
    EXPECT_EQ("SelectedItem.Icon.X VariableDescriptor{float}: nodes[ComboBoxAspect_SelectedItemIconColorRect_*].canvasRect.x "
              "nodes[ComboBoxAspect_SelectedItemIconImageRect_*].canvasRect.x",
              variables[14]);
    // Three looks that are not gray times three borders give 9 plain captions. The three gray
    // aspects hold two copies each, so the text below reaches 9 + 3 * 2 = 15. The colour's value
    // does not matter, as just the count is compared.
    EXPECT_EQ(9u, skinTest::applyVariable(made, "SelectedItem.Text.Color",
                                          qor_createVariableValue<qor::ColorRGBA<float> >("v", qor::ColorRGBA<float>())));
    EXPECT_EQ(15u, skinTest::applyVariable(made, "SelectedItem.Text.String",
                                           qor_createVariableValue<qor::String>("v", qor::String("x"))));
    made->release();

    // Without a button material: no button and no arrow, the frame still ends 17 units early.
    Template* noButton = comboBox(nullptr);
    ASSERT_NE(nullptr, noButton);
    // Root 0 is the normal look, the one that would use the missing material.
    const std::string normal = dump(skinTest::childrenOf(content(noButton))[0]);
    EXPECT_EQ(std::string::npos, normal.find("_ShapeFramedRect_"));
    EXPECT_EQ(std::string::npos, normal.find("_ButtonImage_"));
    EXPECT_NE(std::string::npos, normal.find("canvas (0, 0, -17, 0) 0 0 8 8 stroke frame"));
    // The gray aspects still have the gray button.
    EXPECT_NE(std::string::npos, dump(skinTest::childrenOf(content(noButton))[3]).find("_ShapeFramedRect_"));
    noButton->release();
}

TEST_F(ComboBoxSkins, SeparatorLineAcrossTheWidget)
{
    for (bool_t vertical : {0, 1}) {
        Template* made = qor::guiCreateSeparatorAspectTemplate(material("line"), vertical);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(QOR_SEPARATOR_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
        // The two texts mirror each other: the vertical line is 2 units wide over the full height,
        // the horizontal one 2 units high over the full width. Content and child bear the same
        // name; the outer element carries the collision entry, the inner one the fill.
        EXPECT_EQ(vertical ? "VSeparatorAspect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
                             "collision SeparatorContainer@1\n"
                             "  VSeparatorAspect rect rect (0, 0, 100, 100) canvas (0, 0, 2, 0) 2 0 0 8 fill line\n"
                           : "HSeparatorAspect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
                             "collision SeparatorContainer@1\n"
                             "  HSeparatorAspect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 2) 0 2 8 0 fill line\n",
                  dump(content(made)));
        EXPECT_TRUE(skinTest::descriptorsOf(made).empty());
        made->release();
    }
}

TEST_F(ComboBoxSkins, SeparatorWithoutMaterialEndsTheProcess)
{
    // EXPECT_EXIT runs the block in a child process and matches the pattern against that child's
    // stderr. dup2(2, 1) sends stdout there as well, so the message is found whichever of the two
    // streams it is written to. The doubled backslashes make the star and the parentheses of the
    // signature literal characters in the pattern.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            qor::guiCreateSeparatorAspectTemplate(nullptr, 0);
        },
        objectTest::exitedWithFailure,
                "qor::ITemplate2D<float>\\* qor::guiCreateSeparatorAspectTemplate\\(IMaterial\\*, bool_t\\).*"
                "assert\\(p_aspectMaterial != NULL\\)");
}
