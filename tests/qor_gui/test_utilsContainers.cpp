/*
 * Checks the skins of the docking layout, the frame box and the scroll client area on two levels.
 * The ContainerSkins tests build a template and compare its tree, its variables and the number of
 * nodes a value reaches. The LaidOutSkins tests bind a template to a widget on a page, let the
 * engine lay the page out and read the solved positions. There the page lives in an inner block,
 * so it is gone before the template is released. The frame box and scroll client area come from
 * fixture helpers, and the expected numbers follow from the rects given in them.
 */
#include "qor_dockingLayout.h"
#include "qor_engineMain.h"
#include "qor_genericEngine2D.h"
#include "qor_page.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"
#include "qor_scrollClientArea.h"
#include "skin_test_support.h"

namespace {

using qor::Rect;
using skinTest::Element;
using skinTest::Template;

class ContainerSkins : public skinTest::StartedSkins {
protected:

    // The cell (20, 40, 60, 50) cut along the inner rect (5, 8, 50, 36): columns 5, 50 and 5 wide, rows
    // 8, 36 and 6 high; the widget covers the outer rect (2, 3, 56, 44), 2 and 3 inside the cell.
    Template* frameBox(qor::IMaterial* frame, qor::IMaterial* colour, qor::IMaterial* image,
                       const Rect<float>& unread = Rect<float>())
    {
        // The second rect places the client container, measured from the outer rect: left 7 - 2 =
        // 5, top 10 - 3 = 7, right 60 - 53 - 2 = 5, bottom 50 - 42 - 3 = 5, which is the canvas
        // (5, 7, -5, -5) of the framed look. The cell's origin (20, 40) shows up in the texture
        // crops: the centre column starts at 20 + 5 = 25 and the bottom row at 40 + 8 + 36 = 84.
        return qor::guiCreateFrameBoxAspectTemplate(Rect<float>(20, 40, 60, 50), Rect<float>(7, 10, 46, 32),
                                                    Rect<float>(5, 8, 50, 36), Rect<float>(2, 3, 56, 44), unread,
                                                    frame, colour, image);
    }
    // The margins are the same on all sides. The second rect lies 4 inside the cell and the outer
    // rect 1, so the client container ends up 4 - 1 = 3 inside the element. The last two arguments
    // are the skins of the bars, which the dump shows as "template h" and "template v".
    Template* scrollClientArea()
    {
        return qor::guiCreateScrollClientAreaAspectTemplate(Rect<float>(0, 0, 40, 30), Rect<float>(4, 4, 32, 22),
                                                            Rect<float>(3, 3, 34, 24), Rect<float>(1, 1, 38, 28),
                                                            material("frame"), material("colour"), material("image"),
                                                            boundTemplate("h"), boundTemplate("v"));
    }
};

using skinTest::LaidOutPage;

// Adds a started engine, which laying out a page depends on. Tests that just read a template do
// without it and stay on ContainerSkins.
class LaidOutSkins : public ContainerSkins {
protected:
    void SetUp() override
    {
        // The base runs first because the lines below already work with m_data.
        ContainerSkins::SetUp();
        // The engine's entry point has to be in the module table by the time engineInitialize is
        // called.
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // started engine.
        ASSERT_TRUE(m_data->engineInitialize());
    }
};

} // namespace

// This skin has no aspects and no child elements: the content element is the docking layout itself
// and carries the collision and departing entries, so its dump is a single line.
TEST_F(ContainerSkins, DockingLayoutIsOneElementWithItsSeparatorVariables)
{
    Template* made = qor::guiCreateDockingLayoutAspectTemplate();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ("DockingLayoutAspect docking canvas (0, 0, 0, 0) 0 0 8 8 collision DockingLayoutContainer@1 "
              "departs DockingLayoutWidget2D/Widget2DClientPage/0\n",
              dump(content(made)));
    EXPECT_TRUE(skinTest::aspectsOf(content(made)).empty());
    // Interleaved, names counted from 1 and paths from 0, then the thickness.
    std::vector<std::string> expected;
    // Sixteen pairs and the thickness make 2 * 16 + 1 = 33 entries. Comparing the whole lists
    // checks the order as well, and that nothing else follows.
    for (int number = 1; number <= 16; ++number) {
        expected.push_back("HSeparator" + std::to_string(number) + " VariableDescriptor{ExtPositionY{float}}: hSeparators[" +
                           std::to_string(number - 1) + "]");
        expected.push_back("VSeparator" + std::to_string(number) + " VariableDescriptor{ExtPositionX{float}}: vSeparators[" +
                           std::to_string(number - 1) + "]");
    }
    expected.push_back("Thickness VariableDescriptor{float}: thickness");
    EXPECT_EQ(expected, skinTest::descriptorsOf(made));
    made->release();
}

// A docking layout widget bound to the skin and laid out by the engine: its sixteenth horizontal
// separator reaches index 15 of the unfolded docking layout element and is solved there.
TEST_F(LaidOutSkins, DockingLayoutWidgetSetsItsSixteenthSeparatorThroughTheSkin)
{
    Template* made = qor::guiCreateDockingLayoutAspectTemplate();
    ASSERT_NE(nullptr, made);
    {
        // The inner block ends the page, and with it the use of the skin by the widget, before
        // made is released below.
        LaidOutPage page(Rect<float>(0, 0, 400, 300));
        qor::DockingLayoutWidget2D<float>* widget =
            page.add(new qor::DockingLayoutWidget2D<float>(), made, Rect<float>(0, 0, 400, 300));
        qor::Array<qor::ExtPositionY<float> > rows;
        // The rows lie at y = 10 + 10 * index, from 10 for index 0 to 160 for index 15. As all
        // values differ, a separator stored at the wrong index would be noticed.
        for (int index = 0; index < 16; ++index) rows.pushBack(qor::ExtPositionY<float>(10.0f + 10.0f * index, 0));
        widget->setHSeparators(rows);
        // The rows must be set before this call and the unfolded element read after it, since the
        // layout is what carries the widget's values into that element.
        ASSERT_TRUE(page.layOut());
        auto docking = dynamic_cast<qor::IDockingLayoutElement2D<float>*>(widget->getUnfoldedAspect());
        ASSERT_NE(nullptr, docking);
        // The size is asserted before entries 0 and 15 are read.
        ASSERT_EQ(16u, docking->getHSeparators().getSize());
        EXPECT_EQ(10.0f, docking->getHSeparators()[0].y);
        EXPECT_EQ(160.0f, docking->getHSeparators()[15].y);
        // These are the positions after solving, not the values handed in. The widget starts at y
        // = 0 and the separators' second component is 0, so 160 comes out unchanged.
        const qor::Array<float>& solved = docking->getDockingLayoutElement2DReserved()->getSolvedHSeparators();
        ASSERT_EQ(16u, solved.getSize());
        EXPECT_EQ(160.0f, solved[15]);
    }
    made->release();
}

// A 200 by 100 scroll client area with both bars shown: the bars along the bottom and right edges
// end at each other, the framed box fills the rest.
TEST_F(LaidOutSkins, ScrollClientAreaLaysItsBoxOutBesideTheBars)
{
    Template* made = scrollClientArea();
    ASSERT_NE(nullptr, made);
    {
        LaidOutPage page(Rect<float>(0, 0, 400, 300));
        qor::ScrollClientAreaWidget2D<float>* widget =
            page.add(new qor::ScrollClientAreaWidget2D<float>(), made, Rect<float>(0, 0, 200, 100));
        // The normal border selects the framed look, which is child 2 below. With automatic hiding
        // off both bars stay visible, and the sizes below count on the room they take.
        widget->setBorder(qor::BorderTypeEnum::NORMAL);
        widget->setHScrollAutoHide(0);
        widget->setVScrollAutoHide(0);
        ASSERT_TRUE(page.layOut());
        Element* unfolded = widget->getUnfoldedAspect();
        ASSERT_NE(nullptr, unfolded);
        std::vector<Element*> children = skinTest::childrenOf(unfolded);
        // The two bars come first, then one root for each of the three border looks.
        ASSERT_EQ(5u, children.size());
        // Formats the rect that the layout computed, not the canvas rect set in the skin, as (x,
        // y, width, height).
        auto solved = [](Element* element) { return skinTest::rectText(element->getElement2DReserved()->getSolvedRect()); };
        EXPECT_EQ("ScrollClientAreaHScrollBar", std::string(children[0]->getName().m_data));
        // The bar is 200 - 16 = 184 wide and starts at y = 100 - 16 = 84. It stops where the
        // vertical bar's column begins, so the 16 by 16 corner at the bottom right belongs to
        // neither bar.
        EXPECT_EQ("(0, 84, 184, 16)", solved(children[0]));
        EXPECT_EQ("(184, 0, 16, 84)", solved(children[1]));
        // The look gets what the bars leave, 184 by 84. Its client container is inset by 3 on all
        // sides, which gives 184 - 6 = 178 by 84 - 6 = 78 in the next check.
        EXPECT_EQ("(0, 0, 184, 84)", solved(children[2]));
        // The client container 3 inside the box's edges.
        EXPECT_EQ("(3, 3, 178, 78)",
                  solved(skinTest::named(children[2], "ScrollClientAreaAspect_Container_Normal-Normal-Normal")[0]));
        // The layout bound the bars to each other; they still go with the page.
        EXPECT_EQ(static_cast<qor::IObject*>(children[1]), children[0]->getHConstraintNext().getObject());
    }
    made->release();
}

// A framed look is made of nine pieces cut from one cell, and the title stands between the first
// and second top piece in the child list, so the top line is interrupted where the text is.
// Neighbouring pieces meet: the left column starts at -2 and is 5 wide, so the centre starts at 3;
// the top row starts at -3 and is 8 high, so the middle row starts at 5.
TEST_F(ContainerSkins, FrameBoxCutsItsFrameAroundTheTitle)
{
    Template* made = frameBox(material("frame"), material("colour"), material("image"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // The four roots are the framed look, its gray variant, the look without a border and the one
    // with a thin border, in this order; the dumps below pick them by index.
    ASSERT_EQ(4u, roots.size());
    std::vector<std::string> aspects;
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(content(made))) aspects.push_back(skinTest::aspectName(aspect));
    EXPECT_EQ((std::vector<std::string>{"Normal-Normal-Normal", "Gray-Normal-Normal", "Normal-Normal-NoBorder",
                                        "Normal-Normal-ThinBorder"}),
              aspects);
    // Pieces shifted by the outer rect: the left-top one starts 2 left of and 3 above the frame
    // element, the right and bottom ones reach 3 beyond its edges; the first top piece is 9 wide.
    EXPECT_EQ(
        "FrameBoxAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8\n"
        "  FrameBoxAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
        "  FrameBoxAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "hidden fill image\n"
        "  FrameBoxAspect_FramedRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 6, 0, 0) 0 0 8 8\n"
        "    Normal-Normal-NormalAspectShapeLeftTop rect rect (20, 40, 5, 8) canvas (-2, -3, 5, 8) 0 0 0 0 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeCenterTop1 rect rect (25, 40, 9, 8) canvas (3, -3, 12, 8) 0 0 7 0 stretch "
        "fill frame\n"
        "    FrameBoxAspect_Caption_Normal-Normal-Normal text rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 6 0 21 21 "
        "origin (0, 0) 0 2 fill colour color(0, 0, 0, 1) font Liberation Sans 10 indent 1 page 0 v 0\n"
        "    Normal-Normal-NormalAspectShapeCenterTop2 rect rect (25, 40, 50, 8) canvas (1, -3, -3, 8) 6 0 8 0 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeRightTop rect rect (75, 40, 5, 8) canvas (-3, -3, 5, 8) 1 0 0 0 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeLeftCenter rect rect (20, 48, 5, 36) canvas (-2, 5, 5, -3) 0 0 0 8 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeRightCenter rect rect (75, 48, 5, 36) canvas (-3, 5, 5, -3) 1 0 0 8 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeLeftBottom rect rect (20, 84, 5, 6) canvas (-2, -3, 5, 6) 0 1 0 0 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeCenterBottom rect rect (25, 84, 50, 6) canvas (3, -3, -3, 6) 0 1 8 0 stretch "
        "fill frame\n"
        "    Normal-Normal-NormalAspectShapeRightBottom rect rect (75, 84, 5, 6) canvas (-3, -3, 5, 6) 1 1 0 0 stretch "
        "fill frame\n"
        "  FrameBoxAspect_ContainerHeader_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 6) 0 0 8 0\n"
        "  FrameBoxAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (5, 7, -5, -5) 0 6 8 8 clip "
        "collision ClientContainer@2\n"
        "    WidgetClientViewRect client rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "departs FrameBoxWidget2D/Widget2DClientPage/0\n",
        dump(roots[0]));
    // The gray look: a white title and a gray one 1 left of it, between the same pieces.
    const std::string gray = dump(roots[1]);
    // The four lines are searched for as one string, which also proves that both copies of the
    // title stand directly between the two top pieces.
    EXPECT_NE(std::string::npos,
              gray.find("    Gray-Normal-NormalAspectShapeCenterTop1 rect rect (25, 40, 9, 8) canvas (3, -3, 12, 8) 0 0 7 0 "
                        "stretch fill frame\n"
                        "    FrameBoxAspect_CaptionGray1_Gray-Normal-Normal text rect (0, 0, 100, 100) canvas (1, 1, 0, 0) "
                        "6 0 21 21 origin (0, 0) 0 2 fill colour color(1, 1, 1, 1) font Liberation Sans 10 indent 0 page 0 v 0\n"
                        "    FrameBoxAspect_CaptionGray2_Gray-Normal-Normal text rect (0, 0, 100, 100) canvas (-1, 0, 0, 0) "
                        "5 0 21 21 origin (0, 0) 0 2 fill colour color(0.615686, 0.615686, 0.615686, 1) "
                        "font Liberation Sans 10 indent 0 page 0 v 0\n"
                        "    Gray-Normal-NormalAspectShapeCenterTop2 "));
    // No border: no frame and no title, the client container under the header over the whole box.
    EXPECT_EQ(
        "FrameBoxAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8\n"
        "  FrameBoxAspect_ColorBackground_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
        "  FrameBoxAspect_ImageBackground_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "hidden fill image\n"
        "  FrameBoxAspect_ContainerHeader_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 6) 0 0 8 0\n"
        "  FrameBoxAspect_Container_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 6 8 8 clip "
        "collision ClientContainer@2\n"
        "    WidgetClientViewRect client rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "departs FrameBoxWidget2D/Widget2DClientPage/0\n",
        dump(roots[2]));
    // Thin border: a black outline in the colour material, the container 3 inside the box.
    const std::string thin = dump(roots[3]);
    // The element has the name of the nine-piece frame's parent, but no pieces below it, and its
    // canvas starts at the top edge instead of 6 units down.
    EXPECT_NE(std::string::npos, thin.find("  FrameBoxAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (0, 0, 0, 0) 0 0 8 8 stroke colour color(0, 0, 0, 1)\n"));
    EXPECT_NE(std::string::npos, thin.find("FrameBoxAspect_Container_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (3, 3, -3, -3) 0 6 8 8 clip"));
    EXPECT_EQ(std::string::npos, thin.find("Caption"));
    // The fifth rect is not read.
    Template* other = frameBox(material("frame"), material("colour"), material("image"), Rect<float>(1, 2, 3, 4));
    // The two templates differ in that one argument, so equal dumps of the whole content show that
    // it has no effect on the tree.
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(dump(content(made)), dump(content(other)));
    other->release();
    made->release();
}

TEST_F(ContainerSkins, FrameBoxVariablesReachTheTitlesHeadersAndFrames)
{
    Template* made = frameBox(material("frame"), material("colour"), material("image"));
    ASSERT_NE(nullptr, made);
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(15u, variables.size());
    // Caption_* finds the plain title and passes over the gray copies. The variable has three
    // colour components while the uniform it writes has four, which is why the alpha is checked
    // separately below.
    EXPECT_EQ("Title.Color VariableDescriptor{ColorRGB{float}}: "
              "nodes[FrameBoxAspect_Caption_*].graphicsAttributes[fill].uniforms[0]",
              variables[1]);
    // Two paths in one variable: the title's font size and the header's height change together, so
    // the client container below the header makes room for a larger title.
    EXPECT_EQ("Title.Font.Size VariableDescriptor{float}: nodes[FrameBoxAspect_Caption*].font.size "
              "nodes[FrameBoxAspect_ContainerHeader_*].canvasRect.height",
              variables[3]);
    // Writes the y of the frame's canvas rect, that is, how far below the box's top edge the frame
    // begins.
    EXPECT_EQ("Title.Font.HalfSize VariableDescriptor{float}: nodes[FrameBoxAspect_FramedRect_*].canvasRect.y",
              variables[4]);
    // Caption* without the underscore, as for the font size, so the gray copies change their font
    // along with the plain title.
    EXPECT_EQ("Title.Font.Raster VariableDescriptor{uint8}: nodes[FrameBoxAspect_Caption*].font.raster", variables[9]);
    EXPECT_EQ("Background.Image.Hidden VariableDescriptor{uint8}: nodes[FrameBoxAspect_ImageBackground_*].hidden",
              variables[10]);
    EXPECT_EQ("Background.Color VariableDescriptor{ColorRGBA{float}}: "
              "nodes[FrameBoxAspect_ColorBackground_*].graphicsAttributes[fill].uniforms[0]",
              variables[14]);
    // The text reaches the caption and both gray copies, no frame piece.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Title.String", qor_createVariableValue<qor::String>("v", qor::String("T"))));
    // The size reaches the three titles and the four headers; the half size the two frames and the outline.
    EXPECT_EQ(7u, skinTest::applyVariable(made, "Title.Font.Size", qor_createVariableValue<float>("v", 12.0f)));
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Title.Font.HalfSize", qor_createVariableValue<float>("v", 6.0f)));
    // The look without a border has no title, yet its header takes the new height too, as the path
    // covers the headers of all four looks.
    EXPECT_EQ(12.0f, skinTest::named(content(made), "FrameBoxAspect_ContainerHeader_Normal-Normal-NoBorder")[0]
                         ->getCanvasRect()
                         .height);
    // An RGB title colour recolours the plain caption only, its alpha kept.
    EXPECT_EQ(1u, skinTest::applyVariable(made, "Title.Color", qor_createVariableValue<qor::ColorRGB<float> >(
                                                                    "v", qor::ColorRGB<float>(0.25f, 0.5f, 0.75f))));
    // Used directly here, because a single attribute is compared and not a whole subtree.
    skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
    // Red, green and blue come from the new value; the fourth number is still the 1 of the former
    // black (0, 0, 0, 1).
    EXPECT_EQ(" fill colour color(0.25, 0.5, 0.75, 1)",
              dumper.attribute(skinTest::named(content(made), "FrameBoxAspect_Caption_Normal-Normal-Normal")[0], 0));
    // The white copy of the gray look is outside the path and keeps its colour.
    EXPECT_EQ(" fill colour color(1, 1, 1, 1)",
              dumper.attribute(skinTest::named(content(made), "FrameBoxAspect_CaptionGray1_Gray-Normal-Normal")[0], 0));
    made->release();
}

TEST_F(ContainerSkins, FrameBoxNullMaterialsLeaveOutWhatTheyPaint)
{
    // A row removes one of the three materials and gives the counts expected over all four looks.
    // Two looks are framed with nine pieces each, hence 2 * 9 = 18 pieces. The thin border's
    // outline is the third FramedRect; it is drawn in the colour material, so it survives a
    // missing frame material but not a missing colour.
    const struct {
        const char* label;
        bool frame, colour, image;
        // titles counts the plain caption and the two gray copies, 1 + 2 = 3. recolouredTitles
        // counts those that Title.Color can change, which is the plain caption at most, and only
        // if it has a fill.
        size_t frames, pieces, titles, recolouredTitles, colourBackgrounds, imageBackgrounds;
    } cases[] = {
        // No frame, no title in the framed looks; the thin border keeps its outline.
        {"no frame", false, true, true, 1, 0, 0, 0, 4, 4},
        // Titles unpainted; no outline, since the colour material draws it.
        {"no colour", true, false, true, 2, 18, 3, 0, 0, 4},
        {"no image", true, true, false, 3, 18, 3, 1, 4, 0},
    };
    for (const auto& entry : cases) {
        // Names the row in failure messages, as the checks are the same for all of them.
        SCOPED_TRACE(entry.label);
        Template* made = frameBox(entry.frame ? material("frame") : nullptr, entry.colour ? material("colour") : nullptr,
                                  entry.image ? material("image") : nullptr);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(entry.frames, skinTest::countMatching(made, "FrameBoxAspect_FramedRect_*"));
        // The names of the pieces start with the aspect, as in
        // Normal-Normal-NormalAspectShapeLeftTop, so the pattern needs a wildcard in front as
        // well.
        EXPECT_EQ(entry.pieces, skinTest::countMatching(made, "*AspectShape*"));
        EXPECT_EQ(entry.titles, skinTest::countMatching(made, "FrameBoxAspect_Caption*"));
        // Titles without a "fill" take no colour: the path reaches nothing there.
        size_t recoloured = 0;
        // Returns what is logged while the lambda runs; the count gets out through the reference
        // capture.
        const std::string log = objectTest::logOf([&] {
            recoloured = skinTest::applyVariable(made, "Title.Color", qor_createVariableValue<qor::ColorRGB<float> >(
                                                                          "v", qor::ColorRGB<float>(1, 0, 0)));
        });
        EXPECT_EQ(entry.recolouredTitles, recoloured);
        // Comparing two truth values tests both directions. The message must appear when titles
        // exist without a fill, and must be absent when there are no titles to search or when they
        // are painted.
        EXPECT_EQ(entry.frame && !entry.colour, log.find("Unable to find 'fill' attribute") != std::string::npos);
        EXPECT_EQ(entry.colourBackgrounds, skinTest::countMatching(made, "FrameBoxAspect_ColorBackground_*"));
        EXPECT_EQ(entry.imageBackgrounds, skinTest::countMatching(made, "FrameBoxAspect_ImageBackground_*"));
        // Header and client container stay in every look.
        EXPECT_EQ(4u, skinTest::countMatching(made, "FrameBoxAspect_ContainerHeader_*"));
        EXPECT_EQ(4u, skinTest::countMatching(made, "WidgetClientViewRect"));
        made->release();
    }
}

// The three looks differ in their frame and backgrounds, but they share one pair of scroll bars
// that belongs to the content element and not to a look.
TEST_F(ContainerSkins, ScrollClientAreaFramesItsClientBesideSharedScrollBars)
{
    Template* made = scrollClientArea();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(made));
    ASSERT_EQ(5u, children.size());
    // The bars are strips of 16 units: the horizontal one starts 16 above the bottom edge, the
    // vertical one 16 left of the right edge.
    EXPECT_EQ("ScrollClientAreaHScrollBar element canvas (0, -16, 0, 0) 0 1 15 8 min 48x8 disabled template h events 1\n",
              dump(children[0]));
    EXPECT_EQ("ScrollClientAreaVScrollBar element canvas (-16, 0, 0, 0) 1 0 8 15 min 8x48 template v events 1\n",
              dump(children[1]));
    auto horizontal = dynamic_cast<qor::IScrollBarWidget2D<float>*>(children[0]);
    ASSERT_NE(nullptr, horizontal);
    EXPECT_EQ(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H, horizontal->getBehavior());
    EXPECT_EQ(qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V,
              dynamic_cast<qor::IScrollBarWidget2D<float>*>(children[1])->getBehavior());
    // The links cross: the horizontal bar's next element to the right is the vertical bar, and the
    // vertical bar's next element downwards is the horizontal one. This is what makes them end at
    // each other once laid out.
    EXPECT_EQ(children[1]->getGUID(), children[0]->getHConstraintNext().m_guid);
    EXPECT_EQ(children[0]->getGUID(), children[1]->getVConstraintNext().m_guid);
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    ASSERT_EQ(3u, aspects.size());
    for (size_t index = 0; index < 3; ++index) {
        // The bars take the first two places among the children, so the root of aspect 0 is child
        // 2.
        Element* root = children[index + 2];
        EXPECT_STREQ("ScrollClientAreaAspect", root->getName().m_data);
        // A look ends at the vertical bar on its right and at the horizontal bar below, so it gets
        // the room the bars leave.
        EXPECT_EQ(children[1]->getGUID(), root->getHConstraintNext().m_guid);
        EXPECT_EQ(children[0]->getGUID(), root->getVConstraintNext().m_guid);
        const qor::Array<qor::ObjectGUIDReference>& layers = aspects[index]->getElementLayers();
        // The aspect's own root comes first and the two bars after it. All three aspects name the
        // same two guids, so switching the look keeps the bar elements.
        ASSERT_EQ(3u, layers.getSize());
        EXPECT_EQ(root->getGUID(), layers[0].m_guid);
        EXPECT_EQ(children[0]->getGUID(), layers[1].m_guid);
        EXPECT_EQ(children[1]->getGUID(), layers[2].m_guid);
    }
    // The framed look: the backgrounds on the container rect; the client container in the same place
    // in every look.
    EXPECT_EQ("ScrollClientAreaAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8 clip\n"
              "  ScrollClientAreaAspect_FramedRect_Normal-Normal-Normal framed crop (0, 0, 40, 30) over (0, 0, 40, 30) "
              "outer (1, 1, 38, 28) inner (3, 3, 34, 24) filled (3, 3, 34, 24) canvas (0, 0, 0, 0) 0 0 8 8 stroke frame\n"
              "  ScrollClientAreaAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
              "canvas (3, 3, -3, -3) 0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
              "  ScrollClientAreaAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
              "canvas (3, 3, -3, -3) 0 0 8 8 hidden fill image\n"
              "  ScrollClientAreaAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 3, -3, -3) "
              "0 0 8 8 clip collision ClientContainer@2\n"
              "    WidgetClientViewRect client rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs ScrollClientAreaWidget2D/Widget2DClientPage/0\n",
              dump(children[2]));
    // Without a border the colour background reaches the edges, while the client container stays 3
    // inside. The client area thus keeps its size when the border changes.
    const std::string noBorder = dump(children[3]);
    EXPECT_EQ(std::string::npos, noBorder.find("_FramedRect_"));
    EXPECT_NE(std::string::npos, noBorder.find("ScrollClientAreaAspect_ColorBackground_Normal-Normal-NoBorder rect "
                                               "rect (0, 0, 100, 100) canvas (0, 0, 0, 0)"));
    EXPECT_NE(std::string::npos, noBorder.find("ScrollClientAreaAspect_Container_Normal-Normal-NoBorder rect "
                                               "rect (0, 0, 100, 100) canvas (3, 3, -3, -3)"));
    const std::string thin = dump(children[4]);
    EXPECT_NE(std::string::npos, thin.find("  ScrollClientAreaAspect_FramedRect_Normal-Normal-ThinBorder rect "
                                           "rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 stroke colour color(0, 0, 0, 1)\n"));
    // The image background leaves 1 unit free along the edges, where the outline runs; in the
    // framed look it leaves 3.
    EXPECT_NE(std::string::npos, thin.find("ScrollClientAreaAspect_ImageBackground_Normal-Normal-ThinBorder rect "
                                           "rect (0, 0, 100, 100) canvas (1, 1, -1, -1)"));
    EXPECT_NE(std::string::npos, thin.find("ScrollClientAreaAspect_Container_Normal-Normal-ThinBorder rect "
                                           "rect (0, 0, 100, 100) canvas (3, 3, -3, -3)"));

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(21u, variables.size());
    // The path has no wildcard, yet it covers three nodes, because each look contains an element
    // named WidgetClientViewRect.
    EXPECT_EQ("ClientView.OffsetPosition.X VariableDescriptor{float}: nodes[WidgetClientViewRect].offsetPosition.x",
              variables[0]);
    EXPECT_EQ("ClientView.MaxContainerSize VariableDescriptor{RectSize{float}}: "
              "nodes[WidgetClientViewRect].maxContainerSize",
              variables[3]);
    EXPECT_EQ("Background.Image.Hidden VariableDescriptor{uint8}: nodes[ScrollClientAreaAspect_ImageBackground_*].hidden",
              variables[4]);
    // A bar is addressed by its full name, as it exists once and has no aspect in its name.
    EXPECT_EQ("HScrollBar.Enabled VariableDescriptor{uint8}: nodes[ScrollClientAreaHScrollBar].enabled", variables[9]);
    EXPECT_EQ("VScrollBar.Value VariableDescriptor{float}: nodes[ScrollClientAreaVScrollBar].value", variables[20]);
    // The client view of every look at once; the shared bar once for all.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "ClientView.OffsetPosition.X", qor_createVariableValue<float>("v", 5.0f)));
    // One node for all looks: hiding the bar here hides it whichever border is chosen.
    EXPECT_EQ(1u, skinTest::applyVariable(made, "HScrollBar.Hidden", qor_createVariableValue<unsigned char>("v", 1)));
    made->release();
}
