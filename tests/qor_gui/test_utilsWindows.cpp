/*
 * Builds the form window and frame window aspect templates from named test materials and button
 * templates, then compares their element trees, aspect layers and variable descriptors with
 * written-out expectations. A test gets a template from the fixture, turns parts of its content
 * into text, and picks a single look or button by its index among the content's children. Aspects
 * refer to those children by GUID, so a lookup from GUID to name and child index ties the two
 * views together. Variables are applied to the same template after its trees have been compared,
 * and the test releases the template at the end.
 */
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;

// The two window helpers hand over a template that the calling test owns, so each test ends with a
// release of the one it made.
class WindowSkins : public skinTest::StartedSkins {
protected:
    // Renders an element as text, one line per element with two spaces of indent per level, so one
    // string comparison covers names, rectangles, nesting and sibling order together. With
    // withChildren false only the element's own line is kept.
    std::string dump(const qor::IElement* element, bool withChildren = true)
    {
        // The lambda lets the dumper print the short names the test handed out, such as "frame" or
        // "exit", in place of GUIDs.
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        std::string text = dumper.element(element);
        // The + 1 keeps the newline, which the expected one-line strings contain. For a text
        // without a newline, find returns npos, npos + 1 wraps to 0 and the result is empty.
        return withChildren ? text : text.substr(0, text.find('\n') + 1);
    }
    // The cast gives null for content of another element type, so callers rely on slot 0 holding a
    // skinTest::Element.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }

    // With withBackgrounds false the last two materials are null, and the factory then builds no
    // colour or image background elements at all, which the bars and buttons test checks on every
    // child.
    Template* formWindow(bool withBackgrounds)
    {
        // The order matters: the expectations pair WindowButtonMinimize with the first entry and
        // WindowButtonExit with the fourth.
        Template* buttons[4] = {boundTemplate("minimize"), boundTemplate("maximize"), boundTemplate("normalize"),
                                boundTemplate("exit")};
        return qor::guiCreateFormWindowAspectTemplate(buttons, material("frame"), material("minimized"),
                                                      material("maximized"), material("caption"),
                                                      withBackgrounds ? material("colour") : nullptr,
                                                      withBackgrounds ? material("image") : nullptr);
    }
    Template* frameWindow()
    {
        // A frame window takes three buttons and has no maximize entry, so exit is third here and
        // not fourth as in the form window.
        Template* buttons[3] = {boundTemplate("minimize"), boundTemplate("normalize"), boundTemplate("exit")};
        return qor::guiCreateFrameWindowAspectTemplate(buttons, material("normal"), material("gray"), material("focus"),
                                                       material("caption"), material("colour"), material("image"));
    }
    // The names of the elements each aspect shows, in layer order.
    std::vector<std::string> layersOf(const Template* made, size_t aspect)
    {
        std::vector<std::string> names;
        std::map<std::string, std::string> byGUID;
        // The suffix is the child's index, because the same name occurs on several children. In
        // C++17 the right side of the assignment is evaluated first, so size() does not yet count
        // the new entry: the fifth child finds four entries and becomes "FormWindowAspectGray/4",
        // which is children[4].
        for (Element* child : skinTest::childrenOf(content(made)))
            byGUID[key(child->getGUID())] = std::string(child->getName().m_data) + "/" +
                                            std::to_string(byGUID.size());
        const qor::Array<qor::ObjectGUIDReference>& layers =
            skinTest::aspectsOf(content(made))[aspect]->getElementLayers();
        // A layer whose GUID belongs to no direct child of the content yields an empty string
        // through operator[], so it shows up as a mismatch in the comparison and is not skipped.
        for (unsigned long index = 0; index < layers.getSize(); ++index) names.push_back(byGUID[key(layers[index].m_guid)]);
        return names;
    }
};

} // namespace

TEST_F(WindowSkins, FormWindowNormalTreeFromTheWorkedRects)
{
    Template* made = formWindow(true);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ("FormWindowTemplateContent multi canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n", dump(content(made), false));
    // The regions for resizing are laid out to meet horizontally: the left top corner starts at -2
    // and is 10 wide, so it ends at 8, where the top edge begins; the top edge stops at -8, where
    // the right top corner starts. The left edge runs from -2 with width 6 to 4, which is where
    // the WidgetMove region starts. With both background materials given, the colour element is
    // visible and the image element is hidden.
    EXPECT_EQ(
        "FormWindowAspectNormal element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
        "  FormWindowAspectPreHeaderRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 15) 0 0 8 0\n"
        "  FormWindowAspectHeaderRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 14) 0 6 8 0\n"
        "    FormWindowAspectTitleFramedRect framed crop (0, 0, 208, 132) over (0, 0, 208, 28) outer (6, 7, 193, 22) "
        "inner (15, 15, 175, 14) filled (11, 15, 183, 14) canvas (0, -15, 0, 0) 0 0 8 8 stroke frame fill frame\n"
        "  FormWindowAspectTitleRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 15) 0 0 8 11 "
        "collision WidgetTitleRect@2\n"
        "  FormWindowAspectBodyFramedRect framed crop (0, 0, 208, 132) over (0, 36, 208, 96) outer (6, 36, 193, 86) "
        "inner (15, 37, 175, 81) filled (11, 37, 183, 81) canvas (0, -15, 0, 0) 0 6 8 8 stroke frame\n"
        "    FormWindowAspectColorBackground rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
        "    FormWindowAspectImageBackground rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 hidden fill image\n"
        "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 clip "
        "collision FormWindowClient@3 departs FormWindowWidget2D/Widget2DClientPage/0\n"
        "  FormWindowAspectCaption text rect (15, 0, 175, 37) canvas (9, 7, -79, 23) 0 0 8 0 fill caption "
        "color(0, 0, 0, 1) font Liberation Sans 10 indent 0 page 3 v 0\n"
        "  FormWindowAspectTitleRect rect rect (0, 0, 100, 100) canvas (4, 4, -4, 26) 0 0 8 0 collision WidgetMove@2\n"
        "  FormWindowAspectLeftTopRect rect rect (0, 0, 100, 100) canvas (-2, -2, 10, 6) 0 0 0 0 "
        "collision WidgetResizeLeftTop@2\n"
        "  FormWindowAspectTopRect rect rect (0, 0, 100, 100) canvas (8, -2, -8, 6) 0 0 8 0 collision WidgetResizeTop@2\n"
        "  FormWindowAspectRightTopRect rect rect (0, 0, 100, 100) canvas (-8, -2, 10, 6) 1 0 0 0 "
        "collision WidgetResizeRightTop@2\n"
        "  FormWindowAspectLeftRect rect rect (0, 0, 100, 100) canvas (-2, 6, 6, -4) 0 0 0 8 "
        "collision WidgetResizeLeft@2\n"
        "  FormWindowAspectRightRect rect rect (0, 0, 100, 100) canvas (-4, 6, 6, -4) 1 0 0 8 "
        "collision WidgetResizeRight@2\n"
        "  FormWindowAspectLeftBottomRect rect rect (0, 0, 100, 100) canvas (-2, -4, 10, 6) 0 1 0 0 "
        "collision WidgetResizeLeftBottom@2\n"
        "  FormWindowAspectBottomRect rect rect (0, 0, 100, 100) canvas (8, -4, -8, 6) 0 1 8 0 "
        "collision WidgetResizeBottom@2\n"
        "  FormWindowAspectRightBottomRect rect rect (0, 0, 100, 100) canvas (-8, -4, 10, 6) 1 1 0 0 "
        "collision WidgetResizeRightBottom@2\n",
        dump(skinTest::childrenOf(content(made))[0]));
    // The second row of the atlas: every y of the frames grows by 132, the caption stays.
    const std::string gray = dump(skinTest::childrenOf(content(made))[1]);
    // Only y moves between the rows: 7 + 132 = 139 for the outer rect and 15 + 132 = 147 for the
    // inner one, while x, widths and heights equal those of the normal look.
    EXPECT_NE(std::string::npos, gray.find("over (0, 132, 208, 28) outer (6, 139, 193, 22) inner (15, 147, 175, 14)"));
    EXPECT_NE(std::string::npos, gray.find("FormWindowAspectCaption_gray text rect (15, 0, 175, 37) canvas (9, 7, -79, 23) "
                                           "0 0 8 0 fill caption color(0.5, 0.5, 0.5, 1)"));
    made->release();
}

TEST_F(WindowSkins, FormWindowBarsButtonsAndLayers)
{
    Template* made = formWindow(false);
    ASSERT_NE(nullptr, made);
    std::vector<Element*> children = skinTest::childrenOf(content(made));
    // Nine looks (three focus states for each of three window states) come first at 0 to 8, then
    // three buttons for each window state at 9 to 17. The fixed indices used below depend on this
    // count and order.
    ASSERT_EQ(18u, children.size());
    std::vector<std::string> aspects;
    // The focus state changes fastest, so an aspect's index is window state * 3 + focus state:
    // "Gray-Minimized-Normal" is 1 * 3 + 1 = 4.
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(content(made))) aspects.push_back(skinTest::aspectName(aspect));
    EXPECT_EQ((std::vector<std::string>{"Normal-Normal-Normal", "Gray-Normal-Normal", "OutOfFocus-Normal-Normal",
                                        "Normal-Minimized-Normal", "Gray-Minimized-Normal", "OutOfFocus-Minimized-Normal",
                                        "Normal-Maximized-Normal", "Gray-Maximized-Normal",
                                        "OutOfFocus-Maximized-Normal"}),
              aspects);
    // Minimized offers normalize and maximize, maximized offers minimize and normalize: the button
    // for the state the window is already in gives way to normalize. The window body is listed
    // before its buttons, and each state has its own button elements, hence 12 here and 16 below
    // for WindowButtonNormalize.
    EXPECT_EQ((std::vector<std::string>{"FormWindowAspectGray/4", "WindowButtonNormalize/12", "WindowButtonMaximize/13",
                                        "WindowButtonExit/14"}),
              layersOf(made, 4));
    EXPECT_EQ((std::vector<std::string>{"FormWindowAspectNormal/6", "WindowButtonMinimize/15",
                                        "WindowButtonNormalize/16", "WindowButtonExit/17"}),
              layersOf(made, 6));
    // The minimized bar in three slices of the cell (0, 31, 160, 31).
    EXPECT_EQ("FormWindowAspectGray element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
              "  FormWindowAspectRect1 rect rect (0, 31, 6, 31) canvas (0, 0, 6, 31) 0 0 0 0 stretch fill minimized\n"
              "  FormWindowAspectRect2 rect rect (6, 31, 148, 31) canvas (6, 0, -6, 31) 0 0 8 0 stretch fill minimized\n"
              "  FormWindowAspectRect3 rect rect (154, 31, 6, 31) canvas (-6, 0, 6, 31) 1 0 0 0 stretch fill minimized\n"
              "  FormWindowAspectCaption_gray text rect (6, 0, 148, 31) canvas (12, 0, -82, 31) 0 0 8 0 fill caption "
              "color(0.5, 0.5, 0.5, 1) font Liberation Sans 10 indent 0 page 3 v 2\n"
              "  FormWindowAspectTitleRect rect rect (0, 0, 100, 100) canvas (4, 4, -4, 24) 0 0 8 0 "
              "collision WidgetTitle@2\n",
              dump(children[4]));
    // Maximized without background materials: the client view rect under the bar, event parent 2.
    const std::string maximized = dump(children[6]);
    // Requiring position 0 pins the start of the dump, so the client view must be the first child,
    // ahead of the bar slices. Its top offset of 26 equals the bar's height. It hangs directly
    // under the aspect here, which gives @2; inside the body frame of the normal look it is one
    // level deeper and has @3.
    EXPECT_EQ(0u, maximized.find("FormWindowAspectNormal element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
                                 "  WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 26, 0, 0) 0 0 8 8 clip "
                                 "collision FormWindowClient@2 departs FormWindowWidget2D/Widget2DClientPage/0\n"
                                 "  FormWindowAspectRect1 rect rect (0, 0, 3, 26) canvas (0, 0, 3, 26)"));
    EXPECT_NE(std::string::npos, maximized.find("canvas (9, 0, -79, 26)"));
    for (Element* child : children) {
        EXPECT_TRUE(skinTest::named(child, "FormWindowAspectColorBackground").empty());
        EXPECT_TRUE(skinTest::named(child, "FormWindowAspectImageBackground").empty());
    }
    // Index 11 is the last button of the normal set (9 to 11); index 15 below is the first of the
    // maximized set (15 to 17).
    EXPECT_EQ("WindowButtonExit button canvas (-30, 0, 21, 21) 1 0 0 0 min 8x8 origin (0, 9) 0 0 template exit "
              "events 1 forced\n",
              dump(children[11]));
    EXPECT_EQ("WindowButtonMinimize button canvas (-73, 0, 21, 21) 1 0 0 0 min 8x8 origin (0, 11) 0 0 template minimize "
              "events 1 forced\n",
              dump(children[15]));

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // An assertion and not an expectation, since variables[20] is read below and is the last valid
    // index.
    ASSERT_EQ(21u, variables.size());
    EXPECT_EQ("Title.Color VariableDescriptor{ColorRGB{float}}: "
              "nodes[FormWindowAspectCaption].graphicsAttributes[fill].uniforms[0]",
              variables[1]);
    // One variable has five targets: the header's height and the y of all four kinds of button, so
    // the buttons move along when the title band changes height.
    EXPECT_EQ("Title.Font.Height VariableDescriptor{float}: nodes[FormWindowAspectHeaderRect].canvasRect.height "
              "nodes[WindowButtonMinimize].canvasRect.y nodes[WindowButtonMaximize].canvasRect.y "
              "nodes[WindowButtonNormalize].canvasRect.y nodes[WindowButtonExit].canvasRect.y",
              variables[4]);
    EXPECT_EQ("Buttons.Exit.Hidden VariableDescriptor{uint8}: nodes[WindowButtonExit].hidden", variables[20]);
    // The title reaches every caption; the colour only the captions of the action "Normal".
    EXPECT_EQ(9u, skinTest::applyVariable(made, "Title.String", qor_createVariableValue<qor::String>("v", qor::String("T"))));
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Title.Font.Size", qor_createVariableValue<float>("v", 12.0f)));
    // Three elements are reached because each of the three window states has its own exit button.
    // The background variable below reaches none, as this template was made without background
    // elements.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "Buttons.Exit.Hidden", qor_createVariableValue<unsigned char>("v", 1)));
    EXPECT_EQ(0u, skinTest::applyVariable(made, "Background.Color.Hidden",
                                          qor_createVariableValue<unsigned char>("v", 1)));
    made->release();
}

TEST_F(WindowSkins, FrameWindowTreesButtonsAndLayers)
{
    Template* made = frameWindow();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(made));
    // Six looks at 0 to 5, then the border, minimize, exit and normalize at 6 to 9. Unlike the
    // form window, both window states share one border and one exit button; only minimize and
    // normalize are swapped, as the two layer lists show.
    ASSERT_EQ(10u, children.size());
    EXPECT_EQ((std::vector<std::string>{"FrameWindowAspectOutOfFocus/2", "RightBorder/6", "WindowButtonExit/8",
                                        "WindowButtonMinimize/7"}),
              layersOf(made, 2));
    EXPECT_EQ((std::vector<std::string>{"FrameWindowAspectNormal/3", "RightBorder/6", "WindowButtonExit/8",
                                        "WindowButtonNormalize/9"}),
              layersOf(made, 3));
    const std::string normal = dump(children[0]);
    // The title and body pieces join in the atlas: the title's outer rect covers y 0 to 19, the
    // body's starts at 19, and 19 + 68 = 87 is the full crop height. Across, 5 + 133 + 5 = 143.
    EXPECT_NE(std::string::npos, normal.find("FrameWindowAspectTitleFramedRect framed crop (0, 0, 143, 87) over (0, 0, 143, 28) "
                                             "outer (0, 0, 143, 19) inner (5, 5, 133, 14) filled (4, 5, 135, 14)"));
    EXPECT_NE(std::string::npos, normal.find("FrameWindowAspectBodyFramedRect framed crop (0, 0, 143, 87) over (0, 19, 143, 68) "
                                             "outer (0, 19, 143, 68) inner (5, 24, 133, 57) filled (4, 23, 135, 60)"));
    EXPECT_NE(std::string::npos, normal.find("FrameWindowAspectCaption text rect (7, 3, 100, 17) canvas (7, 3, -36, 17)"));
    EXPECT_NE(std::string::npos, normal.find("collision FrameWindowClient@3 departs FrameWindowWidget2D/Widget2DClientPage/0"));
    // The normal frame window has no region for moving, in contrast to the form window, whose
    // normal look contains WidgetMove.
    EXPECT_EQ(std::string::npos, normal.find("WidgetMove"));
    // Out of focus: its own material and a black caption; minimized out of focus: the gray look.
    const std::string outOfFocus = dump(children[2]);
    EXPECT_NE(std::string::npos, outOfFocus.find("stroke focus fill focus"));
    EXPECT_NE(std::string::npos, outOfFocus.find("FrameWindowAspectCaption text rect (7, 3, 100, 17) canvas (7, 3, -36, 17) "
                                                 "0 0 8 0 fill caption color(0, 0, 0, 1)"));
    // The minimized bar is a grid of nine slices below the 87 high normal frame in the atlas. The
    // rows start at 87, 92 and 106 (87 + 5, then + 14) and the columns are 2 + 139 + 2 = 143 wide.
    // The root is named OutOfFocus, yet its slices use the gray material and its caption is the
    // gray one.
    EXPECT_EQ(
        "FrameWindowAspectOutOfFocus element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
        "  FrameWindowAspectPreHeaderRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 5) 0 0 8 0\n"
        "    FrameWindowAspectRectLeftTop rect rect (0, 87, 2, 5) canvas (0, 0, 2, 5) 0 0 0 0 stretch fill gray\n"
        "    FrameWindowAspectRectCenterTop rect rect (2, 87, 139, 5) canvas (2, 0, -2, 5) 0 0 8 0 stretch fill gray\n"
        "    FrameWindowAspectRectRightTop rect rect (141, 87, 2, 5) canvas (-2, 0, 2, 5) 1 0 0 0 stretch fill gray\n"
        "  FrameWindowAspectHeaderRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 14) 0 6 8 0\n"
        "    FrameWindowAspectRectLeftCenter rect rect (0, 92, 2, 14) canvas (0, 0, 2, 0) 0 0 0 8 stretch fill gray\n"
        "    FrameWindowAspectRectCenterCenter rect rect (2, 92, 139, 14) canvas (2, 0, -2, 0) 0 0 8 8 stretch fill gray\n"
        "    FrameWindowAspectRectRightCenter rect rect (141, 92, 2, 14) canvas (-2, 0, 2, 0) 1 0 0 8 stretch fill gray\n"
        "  FrameWindowAspectPostHeaderRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 4) 0 6 8 0\n"
        "    FrameWindowAspectRectLeftBottom rect rect (0, 106, 2, 4) canvas (0, 0, 2, 0) 0 0 0 8 stretch fill gray\n"
        "    FrameWindowAspectRectCenterBottom rect rect (2, 106, 139, 4) canvas (2, 0, -2, 0) 0 0 8 8 stretch fill gray\n"
        "    FrameWindowAspectRectRightBottom rect rect (141, 106, 2, 4) canvas (-2, 0, 2, 0) 1 0 0 8 stretch fill gray\n"
        "  FrameWindowAspectCaption_gray text rect (7, 3, 100, 17) canvas (7, 3, -36, 17) 0 0 8 0 fill caption "
        "color(0.5, 0.5, 0.5, 1) font Liberation Sans 10 indent 0 page 3 v 0\n"
        "  FrameWindowAspectTitleRect rect rect (0, 0, 100, 100) canvas (4, 4, -4, -4) 0 0 8 8 collision WidgetTitle@2\n",
        dump(children[5]));
    EXPECT_EQ("RightBorder element canvas (-5, 4, 0, 17) 1 0 1 8 min 8x8\n", dump(children[6]));
    EXPECT_EQ("WindowButtonExit button canvas (-17, 4, 0, 17) 5 0 10 0 min 8x8 origin (0, 10) 0 0 template exit "
              "events 1 forced\n",
              dump(children[8]));
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(17u, variables.size());
    EXPECT_EQ("Buttons.Minimize.Hidden VariableDescriptor{uint8}: nodes[WindowButtonMinimize].hidden", variables[15]);
    // The header band of both states and the three buttons.
    EXPECT_EQ(9u, skinTest::applyVariable(made, "Title.Font.Height", qor_createVariableValue<float>("v", 16.0f)));
    made->release();
}
