/*
 * Builds the aspect templates of the list view, menu box, tree view and property view and compares
 * what comes out with literal text: element trees, neighbour links and variable descriptors. Every
 * test takes the template's content element, splits it into children and reads those by position.
 * The list, tree and property views put two scroll bars first and three aspect roots after them,
 * while the menu box has just the three roots and keeps its bars inside their client containers.
 * The expected strings therefore depend on child order as well as on geometry. Each test releases
 * the templates it made once its last check is done.
 */
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;
using qor::Rect;

class ViewSkins : public skinTest::StartedSkins {
protected:
    // The dumper asks the fixture's nameOf for each GUID it prints, so material("frame") shows up
    // as "stroke frame" and the expected text does not depend on generated GUID values. The lambda
    // captures the fixture, which is fine because the dumper lives only for this call.
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    // Yields null when the first content is not an Element. The pointer is borrowed from the
    // template: the tests don't release it and stop using it once the template is released.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    using Builder = qor::ITemplate2D<float>* (*)(const Rect<float>&, const Rect<float>&, const Rect<float>&,
                                                 const Rect<float>&, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*,
                                                 Template*, Template*);
    // The four rects all differ, so an argument used in the wrong place shows in the dump. The
    // second less the fourth gives the container canvas: left 4 - 1 = 3, right (4 + 32) - (1 + 38)
    // = -3. The third less the second gives the backgrounds' (-1, -1, 1, 1). The first rect's
    // origin (10, 20) is added for texture space, so the third becomes inner (13, 23, 34, 24).
    Template* view(Builder builder, qor::IMaterial* colour)
    {
        return builder(Rect<float>(10, 20, 40, 30), Rect<float>(4, 4, 32, 22), Rect<float>(3, 3, 34, 24),
                       Rect<float>(1, 1, 38, 28), material("frame"), colour, material("image"), boundTemplate("h"),
                       boundTemplate("v"));
    }
};

} // namespace

TEST_F(ViewSkins, ListViewSharesItsScrollBarsThroughTheLayers)
{
    Template* made = view(&qor::guiCreateListViewAspectTemplate, material("colour"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(made));
    // Two bars, then one root for each of three aspects. The assertion has to stop the test here,
    // because the indices 0 to 4 below are used without further checks.
    ASSERT_EQ(5u, children.size());
    EXPECT_EQ("ListViewHScrollBar element canvas (0, -16, 0, 0) 0 1 15 8 min 48x8 disabled template h events 1\n",
              dump(children[0]));
    EXPECT_EQ("ListViewVScrollBar element canvas (-16, 0, 0, 0) 1 0 8 15 min 8x48 template v events 1\n",
              dump(children[1]));
    // The bars name each other crosswise by GUID: the horizontal bar's horizontal neighbour is the
    // vertical bar, and the vertical bar's vertical neighbour is the horizontal one.
    EXPECT_EQ(children[1]->getGUID(), children[0]->getHConstraintNext().m_guid);
    EXPECT_EQ(children[0]->getGUID(), children[1]->getVConstraintNext().m_guid);
    // The framed aspect: client container at K - O, backgrounds O before it.
    EXPECT_EQ(
        "ListViewAspect element canvas (0, 0, 0, 0) 0 0 15 15 min 8x8\n"
        "  ListViewAspect_FramedRect_Normal-Normal-Normal framed crop (10, 20, 40, 30) over (10, 20, 40, 30) "
        "outer (11, 21, 38, 28) inner (13, 23, 34, 24) filled (13, 23, 34, 24) canvas (0, 0, 0, 0) 0 0 8 8 "
        "stroke frame\n"
        "  ListViewAspect_Container_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 3, -3, -3) 0 0 8 8 "
        "clip collision ClientContainer@2\n"
        "    ListViewAspect_ColorBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (-1, -1, 1, 1) "
        "0 0 8 8 fill colour color(0.878431, 0.87451, 0.890196, 1)\n"
        "    ListViewAspect_ImageBackground_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (-1, -1, 1, 1) "
        "0 0 8 8 hidden fill image\n"
        "    ListViewAspect_ContainerView_Normal-Normal-Normal element canvas (0, 0, 0, 0) 0 0 8 8 min 8x8\n"
        "      ContainerViewElement2DItemsContainer rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 min 8x8 "
        "clip\n"
        "    WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "departs ListViewWidget2D/Widget2DClientPage/0\n",
        dump(children[2]));
    // Starts at 2 to skip the bars. The aspect roots are siblings of the bars, so each of them has
    // to name both as neighbours.
    for (size_t index = 2; index < 5; ++index) {
        EXPECT_EQ(children[1]->getGUID(), children[index]->getHConstraintNext().m_guid);
        EXPECT_EQ(children[0]->getGUID(), children[index]->getVConstraintNext().m_guid);
    }
    // This list holds aspects only, so its index runs two behind the children: aspects[2] and
    // children[4] belong to the same thin border.
    std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
    ASSERT_EQ(3u, aspects.size());
    EXPECT_EQ("Normal-Normal-ThinBorder", skinTest::aspectName(aspects[2]));
    // Three layers fit the two shared bars plus the aspect's own root. The menu box, whose bars
    // sit inside the root, has one layer.
    EXPECT_EQ(3u, aspects[2]->getElementLayers().getSize());
    // Thin border: a black stroke in the colour material, the client container one unit inside.
    const std::string thin = dump(children[4]);
    EXPECT_NE(std::string::npos, thin.find("ListViewAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (0, 0, 0, 0) 0 0 8 8 stroke colour color(0, 0, 0, 1)\n"));
    EXPECT_NE(std::string::npos, thin.find("ListViewAspect_Container_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) "
                                           "canvas (1, 1, -1, -1)"));
    // The middle aspect has no border. Searching for the name fragment catches a frame of either
    // kind, cut from the material or stroked as a plain rect.
    EXPECT_EQ(std::string::npos, dump(children[3]).find("_FramedRect_"));
    // From here on the local variable hides the fixture's view() method for the rest of this test.
    auto view = dynamic_cast<qor::IContainerViewElement2D<float>*>(
        skinTest::named(children[2], "ListViewAspect_ContainerView_Normal-Normal-Normal")[0]);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(qor::ContainerViewModeEnum::ROWS, view->getViewMode());
    EXPECT_EQ(3u, view->getParentToResize());
    EXPECT_EQ(3u, view->getSignalEventToParent());

    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // The count and the fixed indices 0, 51, 55 and 67 pin the order of the variables, so adding
    // one in the middle shifts the later ones and fails here.
    ASSERT_EQ(68u, variables.size());
    EXPECT_EQ("ContainerView VariableDescriptor{Object *}: nodes[ListViewAspect_ContainerView_*].containerView",
              variables[0]);
    EXPECT_EQ("ContainerView.Item.Selected.MouseOn.Background.Type VariableDescriptor{int32}: "
              "nodes[ListViewAspect_ContainerView_*].itemSelectedMouseOnBackgroundType",
              variables[51]);
    EXPECT_EQ("HScrollBar.Max VariableDescriptor{float}: nodes[ListViewHScrollBar].max", variables[55]);
    EXPECT_EQ("Temp.AverageItemSize VariableDescriptor{RectSize{float}}: "
              "nodes[ListViewAspect_ContainerView_*].tempAverageItemSize",
              variables[67]);
    // One set changes three nodes: the * in the descriptor's node name matches the container view
    // of each aspect.
    EXPECT_EQ(3u, skinTest::applyVariable(made, "ContainerView.ViewMode", qor_createVariableValue<int>("v", 0)));
    made->release();
}

TEST_F(ViewSkins, MenuBoxPutsTheSameScrollBarsIntoEveryAspect)
{
    Template* made = view(&qor::guiCreateMenuBoxAspectTemplate, nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // No bars at this level, unlike the list view's five children.
    ASSERT_EQ(3u, roots.size());
    std::vector<Element*> horizontal;
    for (Element* root : roots) {
        std::vector<Element*> found = skinTest::named(root, "MenuBoxHScrollBar");
        ASSERT_EQ(1u, found.size());
        horizontal.push_back(found[0]);
        // Last two children of the client container; no colour background without a colour material.
        std::vector<Element*> client = skinTest::childrenOf(skinTest::childrenOf(root).back());
        // The list view's container has four children. Without the colour background three are
        // left, and the two bars bring it to 5, with the horizontal bar at index 3 and the
        // vertical one last.
        ASSERT_EQ(5u, client.size());
        EXPECT_STREQ("MenuBoxVScrollBar", client.back()->getName().m_data);
        // The bars lie inside the root, so it names no neighbour; each bar names the other beside it.
        EXPECT_TRUE(root->getHConstraintNext().m_guid == guid_t());
        EXPECT_TRUE(root->getVConstraintNext().m_guid == guid_t());
        EXPECT_EQ(client.back()->getGUID(), client[3]->getHConstraintNext().m_guid);
        EXPECT_EQ(client[3]->getGUID(), client.back()->getVConstraintNext().m_guid);
        EXPECT_TRUE(skinTest::named(root, std::string("MenuBoxAspect_ColorBackground_") + "Normal-Normal-Normal").empty());
    }
    // One node in three parents.
    EXPECT_EQ(horizontal[0], horizontal[1]);
    EXPECT_EQ(horizontal[0], horizontal[2]);
    for (qor::IElementAspect* aspect : skinTest::aspectsOf(content(made))) EXPECT_EQ(1u, aspect->getElementLayers().getSize());
    // Without the colour material the thin border has no frame either.
    EXPECT_EQ(std::string::npos, dump(roots[2]).find("_FramedRect_"));
    // The missing colour material leaves no colour background in any aspect, so the variable finds
    // no node to change and the count is 0.
    EXPECT_EQ(0u, skinTest::applyVariable(made, "Background.Color.Hidden", qor_createVariableValue<unsigned char>("v", 1)));
    // Index 55 is the same as in the list view: leaving out the material removes nodes but does
    // not shift the descriptors up to this one.
    EXPECT_EQ("HScrollBar.Max VariableDescriptor{float}: nodes[MenuBoxHScrollBar].max", skinTest::descriptorsOf(made)[55]);

    // Unfolding clones the content: every client container then holds bars of its own.
    Element* unfolded = dynamic_cast<Element*>(content(made)->clone());
    ASSERT_NE(nullptr, unfolded);
    std::vector<Element*> clonedBars;
    for (Element* root : skinTest::childrenOf(unfolded)) clonedBars.push_back(skinTest::named(root, "MenuBoxHScrollBar")[0]);
    EXPECT_NE(clonedBars[0], clonedBars[1]);
    EXPECT_NE(clonedBars[1], clonedBars[2]);
    EXPECT_NE(horizontal[0], clonedBars[0]);
    unfolded->release();
    made->release();
}

TEST_F(ViewSkins, TreeAndPropertyViewsDifferInTheThinBorderOnly)
{
    // The cell starts at (0, 0), so texture rects and local rects have the same numbers in the
    // dump. One unit inside the outer rect is (2 + 1, 3 + 1, 40 - 2, 30 - 2) = (3, 4, 38, 28),
    // which is also the container rect.
    const Rect<float> cell(0, 0, 44, 36), container(3, 4, 38, 28), outer(2, 3, 40, 30);
    Template* property = qor::guiCreatePropertyViewAspectTemplate(cell, container, container, outer, material("frame"),
                                                                  material("colour"), nullptr, boundTemplate("h"),
                                                                  boundTemplate("v"));
    Template* tree = qor::guiCreateTreeViewAspectTemplate(cell, container, container, outer, material("frame"),
                                                          material("colour"), nullptr, boundTemplate("h"),
                                                          boundTemplate("v"));
    ASSERT_NE(nullptr, property);
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, property->getCompatibleClassGUID());
    EXPECT_EQ(QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, tree->getCompatibleClassGUID());
    std::vector<Element*> children = skinTest::childrenOf(content(property));
    ASSERT_EQ(5u, children.size());
    EXPECT_STREQ("PropertyViewHScrollBar", children[0]->getName().m_data);
    EXPECT_STREQ("PropertyViewAspect", children[4]->getName().m_data);
    // The property view cuts its thin frame from the colour material between the outer rect and the
    // thin rect (3, 4, 38, 28); the tree view strokes a black outline.
    EXPECT_NE(std::string::npos,
              dump(children[4]).find("PropertyViewAspect_FramedRect_Normal-Normal-ThinBorder framed crop (0, 0, 44, 36) "
                                     "over (0, 0, 44, 36) outer (2, 3, 40, 30) inner (3, 4, 38, 28) filled (3, 4, 38, 28) "
                                     "canvas (0, 0, 0, 0) 0 0 8 8 stroke colour\n"));
    EXPECT_NE(std::string::npos,
              dump(skinTest::childrenOf(content(tree))[4])
                  .find("TreeViewAspect_FramedRect_Normal-Normal-ThinBorder rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
                        "0 0 8 8 stroke colour color(0, 0, 0, 1)\n"));
    // Searching down from an aspect root finds no bar, because here the bars are siblings of the
    // roots. The menu box test finds one under each root.
    for (size_t index = 2; index < 5; ++index) {
        EXPECT_TRUE(skinTest::named(children[index], "PropertyViewHScrollBar").empty());
        EXPECT_NE(std::string::npos, dump(children[index]).find("_Container_"));
    }
    // No margin variables: 63 in both, the same names in the same order.
    std::vector<std::string> propertyRows = skinTest::descriptorsOf(property);
    std::vector<std::string> treeRows = skinTest::descriptorsOf(tree);
    // Five fewer than the list view's 68. Both counts are asserted before the loop below indexes
    // the two lists up to 62.
    ASSERT_EQ(63u, propertyRows.size());
    ASSERT_EQ(63u, treeRows.size());
    EXPECT_EQ("ContainerView.ViewMode VariableDescriptor{int32}: nodes[PropertyViewAspect_ContainerView_*].viewMode",
              propertyRows[11]);
    EXPECT_EQ("HScrollBar.Enabled VariableDescriptor{uint8}: nodes[TreeViewHScrollBar].enabled", treeRows[48]);
    // Only the text before the first colon is compared, which is the variable name and its
    // descriptor type. What follows holds node names such as PropertyViewHScrollBar and
    // TreeViewHScrollBar, which must differ.
    for (size_t index = 0; index < 63; ++index)
        EXPECT_EQ(propertyRows[index].substr(0, propertyRows[index].find(':')),
                  treeRows[index].substr(0, treeRows[index].find(':')));
    property->release();
    tree->release();
}
