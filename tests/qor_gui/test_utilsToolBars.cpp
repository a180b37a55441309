/*
 * Checks the element trees built as skins for tool bars and their buttons: which frames,
 * backgrounds, icons and captions each look has, and which of them each variable reaches. The
 * fixture fixes the rects and lets the tests swap materials, with null standing for a part left
 * unpainted. Dumps compare geometry and paint as text, while countMatching and the result of
 * applyVariable count elements by name pattern. Aspects and roots are matched by index, so their
 * order is part of what is tested. Since applyVariable changes the template, checks of the initial
 * state come before it.
 */
#include "skin_test_support.h"

namespace {

using qor::Rect;
using skinTest::Element;
using skinTest::Template;

// Holds one recipe for the tool bar and one for its button. The tool bar's three materials can
// each be null. The button varies its icon alone.
class ToolBarSkins : public skinTest::StartedSkins {
protected:

    // Outer frame rect (10, 10, 80, 20) in the cell (100, 50, 100, 40); the background 2 inside it.
    Template* toolBar(qor::IMaterial* frame, qor::IMaterial* colour, qor::IMaterial* image)
    {
        // The rects are the cell, the client container, the inner and outer frame rects and the
        // background. All but the cell are relative to it, so the outer rect shows up in the dump
        // at (100 + 10, 50 + 10) = (110, 60). The inner rect lies 2 inside the outer one sideways
        // but 1 vertically, which tells it apart from the background, 2 inside on every side.
        return qor::guiCreateToolBarAspectTemplate(Rect<float>(100, 50, 100, 40), Rect<float>(14, 14, 72, 12),
                                                   Rect<float>(12, 11, 76, 18), Rect<float>(10, 10, 80, 20),
                                                   Rect<float>(12, 12, 76, 16), frame, colour, image);
    }
    Template* toolBarButton(qor::IMaterial* icon)
    {
        // The rects are the cell, the container, the inner and the outer frame rect. The container
        // lies 1 inside the outer rect, 2 - 1 at the left and 39 - 38 at the right, and so gets
        // the canvas (1, 1, -1, -1). No expected look names the unread material.
        return qor::guiCreateToolBarButtonAspectTemplate(Rect<float>(0, 0, 40, 40), Rect<float>(2, 2, 36, 36),
                                                         Rect<float>(3, 3, 34, 34), Rect<float>(1, 1, 38, 38),
                                                         material("mouse"), material("check"), material("unread"),
                                                         icon, material("text"));
    }
};

} // namespace

TEST_F(ToolBarSkins, ToolBarHasAFramedContainerPerBorderVariant)
{
    Template* made = toolBar(material("frame"), material("colour"), material("image"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    // Cuts the dump after its first line, so this checks the content element alone and leaves the
    // children to the checks below. If the dump had no newline, npos + 1 would wrap to 0 and the
    // empty result would fail the comparison.
    EXPECT_EQ("ToolBarTemplateContent multi canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n",
              dump(content(made)).substr(0, dump(content(made)).find('\n') + 1));
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // Fatal, because roots is indexed below, both in the loop and directly.
    ASSERT_EQ(3u, roots.size());
    std::vector<std::string> aspects;
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(content(made))) {
        // The name is added before the layer check, so aspects.size() - 1 is the index of the
        // current aspect. The check then pairs aspect and root by position.
        aspects.push_back(skinTest::aspectName(aspect));
        ASSERT_EQ(1u, aspect->getElementLayers().getSize());
        EXPECT_EQ(roots[aspects.size() - 1]->getGUID(), aspect->getElementLayers()[0].m_guid);
    }
    EXPECT_EQ((std::vector<std::string>{"Normal-Normal-Normal", "Normal-Normal-NoBorder", "Normal-Normal-ThinBorder"}),
              aspects);
    // Backgrounds 2 and the client container 4 inside the outer frame rect on every side.
    EXPECT_EQ("ToolBarAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8 clip\n"
              "  ToolBarAspect_FramedRect_Normal-Normal-Normal framed crop (100, 50, 100, 40) over (100, 50, 100, 40) "
              "outer (110, 60, 80, 20) inner (112, 61, 76, 18) filled (112, 61, 76, 18) canvas (0, 0, 0, 0) 0 0 8 8 "
              "stroke frame\n"
              "  ToolBarAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (2, 2, -2, -2) "
              "0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
              "  ToolBarAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (2, 2, -2, -2) "
              "0 0 8 8 hidden fill image\n"
              "  ToolBarAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (4, 4, -4, -4) 0 0 8 8 "
              "clip collision ClientContainer@2\n"
              "    WidgetClientViewRect client rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs ToolBarWidget2D/Widget2DClientPage/0\n",
              dump(roots[0]));
    // Without a border the frame is gone and every inset is 0. The container no longer sits 2
    // inside the backgrounds as it does in the framed look.
    EXPECT_EQ("ToolBarAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8 clip\n"
              "  ToolBarAspect_ColorBackground_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
              "0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
              "  ToolBarAspect_ImageBackground_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
              "0 0 8 8 hidden fill image\n"
              "  ToolBarAspect_Container_Normal-Normal-NoBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "clip collision ClientContainer@2\n"
              "    WidgetClientViewRect client rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
              "departs ToolBarWidget2D/Widget2DClientPage/0\n",
              dump(roots[1]));
    // A black line in the colour material, the backgrounds 1 and the container 3 inside it.
    const std::string thin = dump(roots[2]);
    EXPECT_NE(std::string::npos, thin.find("  ToolBarAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (0, 0, 0, 0) 0 0 8 8 stroke colour color(0, 0, 0, 1)\n"));
    // The search text leaves out the element's name. The word "hidden" at its end singles out the
    // image background, as the colour background has the same canvas but is visible.
    EXPECT_NE(std::string::npos, thin.find("ThinBorder rect rect (0, 0, 100, 100) canvas (1, 1, -1, -1) 0 0 8 8 hidden"));
    EXPECT_NE(std::string::npos, thin.find("ToolBarAspect_Container_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (3, 3, -3, -3)"));

    // The whole list is compared, so adding, removing or reordering a descriptor fails here. The
    // star after ImageBackground_ and ColorBackground_ lets one variable serve all three border
    // kinds.
    EXPECT_EQ((std::vector<std::string>{
                  "Background.Image.Hidden VariableDescriptor{uint8}: nodes[ToolBarAspect_ImageBackground_*].hidden",
                  "Background.Image VariableDescriptor{guid}: "
                  "nodes[ToolBarAspect_ImageBackground_*].graphicsAttributes[fill].textureSlots[0]",
                  "Background.Image.SubImageID VariableDescriptor{uint32}: "
                  "nodes[ToolBarAspect_ImageBackground_*].graphicsAttributes[fill].subImageIDSlots[0]",
                  "Background.Color.Hidden VariableDescriptor{uint8}: nodes[ToolBarAspect_ColorBackground_*].hidden",
                  "Background.Color VariableDescriptor{ColorRGBA{float}}: "
                  "nodes[ToolBarAspect_ColorBackground_*].graphicsAttributes[fill].uniforms[0]"}),
              skinTest::descriptorsOf(made));
    // Showing the image background shows it in every aspect.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Background.Image.Hidden", qor_createVariableValue<unsigned char>("v", 0)));
    // The variable wrote into the template itself, so a new dump shows the change. This has to
    // follow the comparisons above, which expect the image background to be hidden.
    for (Element* root : roots) EXPECT_EQ(std::string::npos, dump(root).find("hidden"));
    made->release();
}

TEST_F(ToolBarSkins, NullMaterialsLeaveOutWhatTheyPaint)
{
    // Each row gives the materials present and the counts expected. The field frames counts the
    // framed look's frame and the thin border's line together. Two rows expect one frame, and
    // thinLine tells which of the two is left: the line without a frame material, the frame
    // without a colour material.
    const struct {
        const char* label;
        bool frame, colour, image;
        size_t frames, colourBackgrounds, imageBackgrounds;
        bool thinLine;
    } cases[] = {
        // Without a frame material only the framed look loses its frame.
        {"no frame", false, true, true, 1, 3, 3, true},
        // The colour material also draws the thin border's line.
        {"no colour", true, false, true, 1, 0, 3, false},
        {"no image", true, true, false, 2, 3, 0, true},
        {"none", false, false, false, 0, 0, 0, false},
    };
    for (const auto& entry : cases) {
        // Adds the row's label to a failure message, as the assertions are the same for every row.
        SCOPED_TRACE(entry.label);
        Template* made = toolBar(entry.frame ? material("frame") : nullptr, entry.colour ? material("colour") : nullptr,
                                 entry.image ? material("image") : nullptr);
        ASSERT_NE(nullptr, made);
        // The star covers both kinds of frame. With no image material, for example, the framed
        // look and the thin line both remain, which makes 2.
        EXPECT_EQ(entry.frames, skinTest::countMatching(made, "ToolBarAspect_FramedRect_*"));
        EXPECT_EQ(entry.thinLine ? 1u : 0u, skinTest::countMatching(made, "ToolBarAspect_FramedRect_Normal-Normal-ThinBorder"));
        // The number of elements reached serves as the count of painted colour backgrounds: 3, one
        // per border kind, or 0 when the material is null.
        EXPECT_EQ(entry.colourBackgrounds,
                  skinTest::applyVariable(made, "Background.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                         "v", qor::ColorRGBA<float>(1, 0, 0, 1))));
        // Image backgrounds are counted in the same way through their sub-image slot. They count
        // even though they start hidden.
        EXPECT_EQ(entry.imageBackgrounds,
                  skinTest::applyVariable(made, "Background.Image.SubImageID", qor_createVariableValue<unsigned int>("v", 2)));
        // The client container and its client view stay in every aspect.
        EXPECT_EQ(3u, skinTest::countMatching(made, "ToolBarAspect_Container_*"));
        // The client view must outlast missing paint, because it is the element that departs to
        // the tool bar's client page.
        EXPECT_EQ(3u, skinTest::countMatching(made, "WidgetClientViewRect"));
        made->release();
    }
}

TEST_F(ToolBarSkins, ToolBarButtonLooksFramesAndCaptions)
{
    Template* made = toolBarButton(material("icon"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    // Four mouse states, each unchecked and checked, make eight looks. Both sizes are checked
    // fatally because the loop below indexes the two vectors up to 7.
    ASSERT_EQ(8u, roots.size());
    ASSERT_EQ(8u, aspects.size());
    // The frame of each look: none for the plain and the gray unchecked button, the pointed-at
    // material for the pointed-at unchecked one, the check material for the rest.
    const struct {
        const char* aspect;
        const char* frame;
    } looks[] = {{"Normal-Normal-Normal", nullptr},   {"MouseOn-Normal-Normal", "mouse"},
                 {"Click-Normal-Normal", "check"},    {"Gray-Normal-Normal", nullptr},
                 {"Normal-Check-Normal", "check"},    {"MouseOn-Check-Normal", "check"},
                 {"Click-Check-Normal", "check"},     {"Gray-Check-Normal", "check"}};
    for (size_t index = 0; index < 8; ++index) {
        SCOPED_TRACE(looks[index].aspect);
        EXPECT_EQ(looks[index].aspect, skinTest::aspectName(aspects[index]));
        // Each button root carries its look in its own name, unlike the tool bar's roots, which
        // are all called ToolBarAspect. STREQ compares the characters, where EXPECT_EQ on two char
        // pointers would compare addresses.
        EXPECT_STREQ((std::string("ToolBarButtonAspect") + looks[index].aspect).c_str(), roots[index]->getName().m_data);
        const std::string tree = dump(roots[index]);
        // A null frame means that no frame element may exist at all. Otherwise the newline in the
        // search text makes the match end with the material's name, so a longer name with the same
        // start does not pass.
        if (looks[index].frame == nullptr)
            EXPECT_EQ(std::string::npos, tree.find("_FramedRect_"));
        else
            EXPECT_NE(std::string::npos, tree.find(std::string("stroke ") + looks[index].frame + "\n"));
    }
    // Index 5 is the pointed-at, checked look. It is framed with the check material, so being
    // checked outweighs the mouse. The icon is 16 by 16 and the caption starts 5 units below it.
    EXPECT_EQ("ToolBarButtonAspectMouseOn-Check-Normal element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
              "  ToolBarButtonAspect_FramedRect_MouseOn-Check-Normal framed crop (0, 0, 40, 40) over (0, 0, 40, 40) "
              "outer (1, 1, 38, 38) inner (3, 3, 34, 34) filled (3, 3, 34, 34) canvas (0, 0, 0, 0) 0 0 8 8 stroke check\n"
              "  ToolBarButtonAspect_ContainerRect_MouseOn-Check-Normal rect rect (0, 0, 100, 100) "
              "canvas (1, 1, -1, -1) 0 0 8 8 clip collision ClientContainer@2\n"
              "    ToolBarButtonAspect_IconRect_MouseOn-Check-Normal rect rect (0, 0, 100, 100) canvas (0, 1, 16, 16) "
              "2 0 0 0 origin (0, 0) 2 0 stretch fit fill icon\n"
              "    ToolBarButtonAspect_Caption_MouseOn-Check-Normal text rect (0, 0, 100, 100) canvas (0, 5, 0, 0) "
              "2 6 21 21 origin (0, 0) 2 0 fill text color(0, 0, 0, 1) font Liberation Sans 10 indent 1 page 0 v 0\n",
              dump(roots[5]));
    // The gray looks: a white copy, then a gray copy hanging from its bottom.
    const std::string gray = dump(roots[3]);
    // The white copy is shifted by one unit right and down from where a plain caption stands: (0,
    // 5) becomes (1, 6). The gray copy has offsets of 0 because it is placed from the white one.
    EXPECT_NE(std::string::npos,
              gray.find("    ToolBarButtonAspect_CaptionGray1_Gray-Normal-Normal text rect (0, 0, 100, 100) "
                        "canvas (1, 6, 0, 1) 2 6 21 21 origin (0, 0) 2 0 fill text color(1, 1, 1, 1) "
                        "font Liberation Sans 10 indent 1 page 0 v 0\n"
                        "    ToolBarButtonAspect_CaptionGray2_Gray-Normal-Normal text rect (0, 0, 100, 100) "
                        "canvas (0, 0, 0, 0) 2 6 21 21 origin (0, 1) 2 1 fill text color(0.615686, 0.615686, 0.615686, 1) "
                        "font Liberation Sans 10 indent 1 page 0 v 0\n"));
    // The underscore after Caption matters: without it the search would also find CaptionGray1 and
    // CaptionGray2.
    EXPECT_EQ(std::string::npos, gray.find("_Caption_"));
    made->release();

    // Without an icon material the icon rects stay, unpainted, and keep the captions in place.
    made = toolBarButton(nullptr);
    ASSERT_NE(nullptr, made);
    // A null icon material keeps the element and drops its paint, whereas a null frame or colour
    // material on the tool bar removes the frame element itself.
    EXPECT_EQ(8u, skinTest::countMatching(made, "ToolBarButtonAspect_IconRect_*"));
    EXPECT_EQ(std::string::npos, dump(content(made)).find("fill icon"));
    made->release();
}

TEST_F(ToolBarSkins, ToolBarButtonVariablesReachTheirLooks)
{
    Template* made = toolBarButton(material("icon"));
    ASSERT_NE(nullptr, made);
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // The indexes below depend on this count and on the order of the list: text variables come
    // first, then the icon of each state, then the variables shared by every icon rect.
    ASSERT_EQ(32u, variables.size());
    // Caption* without an underscore takes in the plain captions and both gray copies.
    EXPECT_EQ("Text.String VariableDescriptor{String}: nodes[ToolBarButtonAspect_Caption*].text", variables[0]);
    EXPECT_EQ("Text.Font.Raster VariableDescriptor{uint8}: nodes[ToolBarButtonAspect_Caption*].font.raster", variables[8]);
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[ToolBarButtonAspect_IconRect_Normal-Normal*].graphicsAttributes[fill].textureSlots[0]",
              variables[9]);
    // In variable names Selected stands for the Check part of the aspect name, so
    // Icon.Selected.Gray addresses Gray-Check.
    EXPECT_EQ("Icon.Selected.Gray.Image.SubImageID VariableDescriptor{uint32}: "
              "nodes[ToolBarButtonAspect_IconRect_Gray-Check*].graphicsAttributes[fill].subImageIDSlots[0]",
              variables[28]);
    // The shared variables use IconRect_* and so reach the icon in all eight looks, while an image
    // variable names one state.
    EXPECT_EQ("Icon.Image.Visible VariableDescriptor{uint8}: nodes[ToolBarButtonAspect_IconRect_*].visible",
              variables[29]);
    EXPECT_EQ("Icon.Height VariableDescriptor{float}: nodes[ToolBarButtonAspect_IconRect_*].canvasRect.height",
              variables[31]);
    // The test needs no more than a valid GUID to pass as the image value. What is checked is how
    // many icons take it.
    const guid_t image = material("picture")->getGUID();
    const struct {
        const char* variable;
        size_t reached;
    } cases[] = {
        {"Icon.Image", 1},           {"Icon.Selected.Image", 1},
        {"Icon.Gray.Image", 1},      {"Icon.Selected.MouseOn.Image", 1},
        // The skin has no look out of focus.
        {"Icon.OutOfFocus.Image", 0}, {"Icon.Selected.OutOfFocus.Image", 0},
    };
    // An icon image belongs to a single look, so 1 is the most a variable reaches. A count of 0 is
    // a normal result for a descriptor whose pattern matches no element.
    for (const auto& entry : cases)
        EXPECT_EQ(entry.reached, skinTest::applyVariable(made, entry.variable, qor_createVariableValue<guid_t>("v", image)))
            << entry.variable;
    EXPECT_EQ(8u, skinTest::applyVariable(made, "Icon.Image.Visible", qor_createVariableValue<unsigned char>("v", 0)));
    EXPECT_EQ(8u, skinTest::applyVariable(made, "Icon.Width", qor_createVariableValue<float>("v", 24.0f)));
    // Reads the width back from one of the eight looks to show that the value is stored and not
    // just counted. Before the change the icon is 16 wide.
    EXPECT_EQ(24.0f, skinTest::named(content(made), "ToolBarButtonAspect_IconRect_Click-Check-Normal")[0]
                         ->getCanvasRect()
                         .width);
    // Every caption takes the text; only the plain captions the colour.
    EXPECT_EQ(10u, skinTest::applyVariable(made, "Text.String", qor_createVariableValue<qor::String>("v", qor::String("Go"))));
    // Six looks have one plain caption and the two gray looks have two copies each, so the text
    // reaches 6 + 2 * 2 = 10 and the colour 6. The gray looks thus keep their white and gray when
    // the text colour changes.
    EXPECT_EQ(6u, skinTest::applyVariable(made, "Text.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                   "v", qor::ColorRGBA<float>(1, 0, 0, 1))));
    made->release();
}
