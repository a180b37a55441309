/*
 * Checks the scroll bar and step bar templates that qor builds out of button templates, by turning
 * each content tree into text and comparing it with the expected text. The fixture binds the
 * button templates under readable names, builds a bar and dumps it. What the dump leaves out, such
 * as which element a constraint points at and which variables a template offers, is read through
 * getters and descriptorsOf. The horizontal test pins the whole tree, the vertical one the same
 * layout with its axes swapped.
 */
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;

class BarSkins : public skinTest::StartedSkins {
protected:
    std::string dump(const qor::IElement* element)
    {
        // The lambda turns a template's GUID back into a name such as smallSub, which keeps raw
        // GUIDs out of the expected text. It captures this, so the dumper must not outlive the
        // fixture.
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    Template* scrollBar(bool_t vertical)
    {
        // The factory can tell these templates apart by position alone: the small pair, the large
        // pair, then the slide. A swapped pair would still compile and shows only as a wrong
        // template name in the dump.
        Template* templates[5] = {boundTemplate("smallSub"), boundTemplate("smallAdd"), boundTemplate("largeSub"),
                                  boundTemplate("largeAdd"), boundTemplate("slide")};
        return qor::guiCreateScrollBarAspectTemplate(templates, vertical);
    }
};

} // namespace

// The gray tree is smaller than the normal one. It has no slide and no large add button, so its
// large sub button carries a 1 where the normal one has the 15 that goes with a slide neighbour.
TEST_F(BarSkins, HorizontalScrollBarEmbedsNamedButtons)
{
    Template* made = scrollBar(0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ(
        "ScrollBarTemplateContent multi canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
        "  ScrollBarAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
        "    SmallChangeSubButton button canvas (0, 0, 16, 0) 0 0 0 8 min 8x8 template smallSub events 1\n"
        "    SmallChangeAddButton button canvas (-16, 0, 16, 0) 1 0 0 8 min 8x8 template smallAdd events 1\n"
        "    ScrollBarContainer element canvas (16, 0, -16, 0) 0 0 8 8\n"
        "      LargeChangeSubButton button canvas (0, 0, 0, 0) 0 0 15 8 template largeSub events 1\n"
        "      LargeChangeAddButton button canvas (0, 0, 0, 0) 6 0 8 8 template largeAdd events 1\n"
        "      SlideButton button canvas (0, 0, 15, 0) 15 0 2 8 min 16x8 template slide events 1\n"
        "  ScrollBarAspectGray element canvas (0, 0, 0, 0) 0 0 8 8\n"
        "    SmallChangeSubButtonGray button canvas (0, 0, 16, 0) 0 0 0 8 min 8x8 template smallSub events 1\n"
        "    SmallChangeAddButtonGray button canvas (-16, 0, 16, 0) 1 0 0 8 min 8x8 template smallAdd events 1\n"
        "    ScrollBarContainerGray element canvas (16, 0, -16, 0) 0 0 8 8\n"
        "      LargeChangeSubButtonGray button canvas (0, 0, 0, 0) 0 0 1 8 template largeSub events 1\n",
        dump(content(made)));
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    ASSERT_EQ(2u, aspects.size());
    EXPECT_EQ("Normal-Normal-Normal", skinTest::aspectName(aspects[0]));
    EXPECT_EQ("Gray-Normal-Normal", skinTest::aspectName(aspects[1]));
    // The large-change buttons fill the track on either side of the slide button.
    Element* slide = skinTest::named(content(made), "SlideButton")[0];
    // The dump prints the constraint codes but not the neighbour they refer to, so the GUIDs are
    // compared here.
    EXPECT_EQ(slide->getGUID(), skinTest::named(content(made), "LargeChangeSubButton")[0]->getHConstraintNext().m_guid);
    EXPECT_EQ(slide->getGUID(), skinTest::named(content(made), "LargeChangeAddButton")[0]->getHConstraintPrev().m_guid);
    EXPECT_EQ((std::vector<std::string>{"Slide.Position VariableDescriptor{float}: nodes[SlideButton].canvasRect.x",
                                        "Slide.Size VariableDescriptor{float}: nodes[SlideButton].canvasRect.width"}),
              skinTest::descriptorsOf(made));
    made->release();
}

// Each horizontal and vertical pair of numbers changes places here. The slide's (0, 0, 15, 0) 15 0
// 2 8 min 16x8 becomes (0, 0, 0, 15) 0 15 8 2 min 8x16.
TEST_F(BarSkins, VerticalBarsTurnRectsConstraintsAndPaths)
{
    Template* made = scrollBar(1);
    ASSERT_NE(nullptr, made);
    const std::string text = dump(content(made));
    // Only fragments are searched for, so indentation and template names go unchecked. A fragment
    // for a normal button cannot match its gray twin, whose name has Gray before the space.
    for (const char* line : {"SmallChangeSubButton button canvas (0, 0, 0, 16) 0 0 8 0 min 8x8",
                             "SmallChangeAddButton button canvas (0, -16, 0, 16) 0 1 8 0 min 8x8",
                             "ScrollBarContainer element canvas (0, 16, 0, -16) 0 0 8 8",
                             "LargeChangeSubButton button canvas (0, 0, 0, 0) 0 0 8 15",
                             "LargeChangeAddButton button canvas (0, 0, 0, 0) 0 6 8 8",
                             "SlideButton button canvas (0, 0, 0, 15) 0 15 8 2 min 8x16",
                             "LargeChangeSubButtonGray button canvas (0, 0, 0, 0) 0 0 8 1"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    Element* slide = skinTest::named(content(made), "SlideButton")[0];
    EXPECT_EQ(slide->getGUID(), skinTest::named(content(made), "LargeChangeSubButton")[0]->getVConstraintNext().m_guid);
    EXPECT_EQ(slide->getGUID(), skinTest::named(content(made), "LargeChangeAddButton")[0]->getVConstraintPrev().m_guid);
    EXPECT_EQ((std::vector<std::string>{"Slide.Position VariableDescriptor{float}: nodes[SlideButton].canvasRect.y",
                                        "Slide.Size VariableDescriptor{float}: nodes[SlideButton].canvasRect.height"}),
              skinTest::descriptorsOf(made));
    made->release();

    // The step bar: one plain content without aspects; template 0 is the add button, 1 the sub button.
    Template* templates[2] = {boundTemplate("add"), boundTemplate("sub")};
    for (bool_t vertical : {0, 1}) {
        Template* step = qor::guiCreateStepBarAspectTemplate(templates, vertical);
        ASSERT_NE(nullptr, step);
        EXPECT_EQ(QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID, step->getCompatibleClassGUID());
        EXPECT_EQ(nullptr, dynamic_cast<qor::IMultiAspectElement2D<float>*>(step->getContent(0)));
        // Turning the bar moves the add button's 9 from the third number to the fourth and the sub
        // button's 2 from the first to the second.
        EXPECT_EQ(vertical ? "StepBarAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
                             "  SmallChangeAddButton button canvas (0, 0, 0, 0) 0 0 8 9 min 8x8 template add events 1\n"
                             "  SmallChangeSubButton button canvas (0, 0, 0, 0) 0 2 8 8 min 8x8 template sub events 1\n"
                           : "StepBarAspect element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
                             "  SmallChangeAddButton button canvas (0, 0, 0, 0) 0 0 9 8 min 8x8 template add events 1\n"
                             "  SmallChangeSubButton button canvas (0, 0, 0, 0) 2 0 8 8 min 8x8 template sub events 1\n",
                  dump(content(step)));
        EXPECT_TRUE(skinTest::descriptorsOf(step).empty());
        step->release();
    }
}
