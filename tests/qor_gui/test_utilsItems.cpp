/*
 * Checks the item skins that the guiCreate...AspectTemplate functions build for list, tree,
 * property and menu items. Each test makes a template from named materials, takes the looks as the
 * children of its first content, and compares them as text dumps with fixed strings. The variable
 * descriptors are then counted, with some compared by position, and most templates also have
 * values applied through named variables, where the result is the number of places reached.
 * Applying comes after the dumps, since it writes into the tree they describe, and the template is
 * released last, once nothing read from it is needed.
 */
#include "qor_itemCanvas2D.h"
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;

// Shared fixture: the base supplies material(), which turns a short name into a material, and
// nameOf(), which turns its guid back into that name. This is why the expected dumps can say "fill
// back" or "fill icon" instead of showing guids.
class ItemSkins : public skinTest::StartedSkins {
protected:
    // The dumper gets nameOf() through a lambda that captures this. It is a local object, so the
    // captured pointer is not kept beyond the call. The element passed in starts at the left
    // margin and each level below it is indented by two more spaces.
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    // The looks hang under content 0 as its direct children, so the tests pass this element to
    // childrenOf() and index the result. The cast gives null if that content is not an Element.
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
};

} // namespace

TEST_F(ItemSkins, SingleRowListItem)
{
    // The names given here are the ones that must come back in the dump: "back" on the background
    // rectangle, "icon" on the icon and "text" on the captions.
    Template* made = qor::guiCreateSingleRowListItemAspectTemplate(material("back"), material("icon"), material("text"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
    EXPECT_EQ(QOR_LIST_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
    // The suggested canvas belongs to another interface of the same object, so it is reached by a
    // cast across from Template. It is compared as a whole value, which makes a change to a single
    // number fail the test.
    const qor::ItemCanvas2D<float>& canvas =
        dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D();
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(0, 0), 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 8, 65536, 24, 65536),
              canvas);
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    // This has to be an ASSERT: the lines below index roots, and a shorter vector would be read
    // past its end.
    ASSERT_EQ(8u, roots.size());
    EXPECT_STREQ("SingleRowListItemTemplateContent", content(made)->getName().m_data);
    EXPECT_EQ(
        "SingleRowViewItemAspectGray-Normal-Normal element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
        "  SingleRowViewItemAspect_ContainerRect_Gray-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
        "0 0 8 8 clip collision ClientContainer@2\n"
        "    SingleRowViewItemAspect_BackgroundColorRect_Gray-Normal-Normal rect rect (0, 0, 100, 100) "
        "canvas (0, 0, 0, 0) 0 0 8 8 hidden fill back color(0.6, 0.788235, 0.937255, 1)\n"
        "    SingleRowViewItemAspect_IconRect_Gray-Normal-Normal rect rect (0, 0, 100, 100) canvas (3, 0, 16, 16) "
        "0 2 0 0 origin (0, 0) 0 2 stretch fit fill icon\n"
        "    SingleRowViewItemAspect_CaptionGray1_Gray-Normal-Normal text rect (0, 0, 100, 100) canvas (7, 1, 0, 1) "
        "6 2 21 21 origin (0, 0) 0 2 fill text color(1, 1, 1, 1) font Liberation Sans 10 indent 0 page 0 v 0\n"
        "    SingleRowViewItemAspect_CaptionGray2_Gray-Normal-Normal text rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
        "6 2 21 21 min 8x8 origin (1, 0) 1 2 fill text color(0.615686, 0.615686, 0.615686, 1) font Liberation Sans 10 "
        "indent 0 page 0 v 0\n",
        dump(roots[1]));
    // Looks up the icon by its full name, which must occur exactly once in the look. Its flag
    // matters together with Temp.ContentRect below, which reads the contentRect of the container:
    // the icon has to count towards that rectangle.
    std::vector<Element*> found = skinTest::named(roots[0], "SingleRowViewItemAspect_IconRect_Normal-Normal-Normal");
    ASSERT_EQ(1u, found.size());
    EXPECT_TRUE(found[0]->isRelevantForContentRect());
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    // Descriptors are compared by index, so their order is pinned as well as their number.
    // Inserting a variable in the middle shifts the later positions and needs the indices below to
    // be updated.
    ASSERT_EQ(49u, variables.size());
    EXPECT_EQ("Temp.ContentRect VariableDescriptor{Rect{float}}: nodes[SingleRowViewItemAspect_Container*].contentRect",
              variables[1]);
    // The variable name maps to a look through a node pattern: Selected.MouseOn becomes
    // MouseOn-Check, and the trailing * leaves the third part of the look name open.
    EXPECT_EQ("Selected.MouseOn.Background.Color.Hidden VariableDescriptor{uint8}: "
              "nodes[SingleRowViewItemAspect_BackgroundColorRect_MouseOn-Check*].hidden",
              variables[26]);
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[SingleRowViewItemAspect_IconRect_Normal-Normal*].graphicsAttributes[fill].textureSlots[0]",
              variables[27]);
    // The pattern stops right after IconRect_, so it covers the icon of every look. That is why
    // setting Icon.Width below reaches 8 places, one for each root.
    EXPECT_EQ("Icon.Height VariableDescriptor{float}: nodes[SingleRowViewItemAspect_IconRect_*].canvasRect.height",
              variables[48]);
    // The text reaches every caption; the colour the one plain caption of its look; no click look.
    EXPECT_EQ(10u, skinTest::applyVariable(made, "Text.String", qor_createVariableValue<qor::String>("v", qor::String("x"))));
    EXPECT_EQ(1u, skinTest::applyVariable(made, "Text.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                  "v", qor::ColorRGBA<float>())));
    // Zero is the expected result here: applying a variable that reaches no node is reported
    // through the count.
    EXPECT_EQ(0u, skinTest::applyVariable(made, "Icon.Click.Image", qor_createVariableValue<guid_t>("v", guid_t())));
    EXPECT_EQ(8u, skinTest::applyVariable(made, "Icon.Width", qor_createVariableValue<float>("v", 20.0f)));
    made->release();
}

TEST_F(ItemSkins, IconListItemPutsTheImageInACellAboveTheCaption)
{
    Template* made = qor::guiCreateIconListItemAspectTemplate(material("back"), material("icon"), material("text"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_LIST_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
    // Compared with the single row item, only the size and two factors differ: 80 by 100 instead
    // of 0 by 0, and the two ones are now 0. The limits at the end are the same.
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(80, 100), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 65536, 24, 65536),
              dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D());
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    ASSERT_EQ(8u, roots.size());
    // The icon is built from two nested rectangles. The outer IconRect is a 48 by 48 cell without
    // a fill, and the inner IconImageRect carries the icon material. The caption is a sibling of
    // the cell, not a child.
    EXPECT_EQ(
        "IconViewItemAspectNormal-Normal-Normal element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
        "  IconViewItemAspect_ContainerRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) "
        "0 0 8 8 clip collision ClientContainer@2\n"
        "    IconViewItemAspect_BackgroundColorRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) "
        "canvas (0, 0, 0, 0) 0 0 8 8 hidden fill back color(0.6, 0.788235, 0.937255, 1)\n"
        "    IconViewItemAspect_IconRect_Normal-Normal-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 48, 48) "
        "2 0 0 0 origin (0, 0) 2 0 fit\n"
        "      IconViewItemAspect_IconImageRect_Normal-Normal-Normal rect rect (0, 0, 16, 16) canvas (0, 0, 48, 48) "
        "2 1 5 5 origin (0, 0) 2 1 stretch fill icon\n"
        "    IconViewItemAspect_Caption_Normal-Normal-Normal text rect (0, 0, 100, 100) canvas (0, 3, 0, 0) 0 6 8 8 "
        "fill text color(0, 0, 0, 1) font Liberation Sans 10 indent 1 page 1 v 0 margins 2,2 newline 1 cursor 0 "
        "selection 0 feedback ''@0\n",
        dump(roots[0]));
    // Only the start of the caption line is pinned, up to its alignment numbers. The fill and font
    // that follow may change without failing this check.
    EXPECT_NE(std::string::npos, dump(roots[5]).find("IconViewItemAspect_CaptionGray2_Gray-Check-Normal text rect "
                                                     "(0, 0, 100, 100) canvas (0, 0, 0, 0) 0 5 8 8 min 8x8 origin (1, 0) 0 0"));
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(49u, variables.size());
    EXPECT_EQ("Icon.Image VariableDescriptor{guid}: "
              "nodes[IconViewItemAspect_IconImageRect_Normal-Normal*].graphicsAttributes[fill].textureSlots[0]",
              variables[27]);
    // Size and picture go to different nodes: Icon.Width writes to the outer cell, while
    // Icon.Image above writes to the fill of the inner rectangle. Renaming either node breaks only
    // its own variables.
    EXPECT_EQ("Icon.Width VariableDescriptor{float}: nodes[IconViewItemAspect_IconRect_*].canvasRect.width", variables[47]);
    EXPECT_EQ(1u, skinTest::applyVariable(made, "Icon.Image.SubImageID", qor_createVariableValue<unsigned int>("v", 2u)));
    made->release();
}

TEST_F(ItemSkins, TreeRowsOpenAndCloseThroughTheirSign)
{
    // The whole set of checks runs once for each value of the flag, on a newly made template, so
    // values applied in the first pass cannot leak into the second.
    for (bool_t shifted : {0, 1}) {
        Template* made = qor::guiCreateSingleRowTreeItemAspectTemplate(material("back"), material("icon"),
                                                                       material("text"), material("sign"), shifted);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(QOR_TREE_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
        // Tree rows carry the same content name as the single row list item, although their looks
        // have the prefix SingleRowTreeViewItemAspect.
        EXPECT_STREQ("SingleRowListItemTemplateContent", content(made)->getName().m_data);
        std::vector<Element*> roots = skinTest::childrenOf(content(made));
        ASSERT_EQ(24u, roots.size());
        // Aspects and roots run in parallel: the name of aspect 19 is the ending of the name of
        // root 19. The sign loop below depends on this when it uses one index for both.
        std::vector<qor::IElementAspect*> aspects = skinTest::aspectsOf(content(made));
        ASSERT_EQ(24u, aspects.size());
        EXPECT_EQ("MouseOn-Check-ParentOpen", skinTest::aspectName(aspects[19]));
        EXPECT_STREQ("SingleRowTreeViewItemAspectMouseOn-Check-ParentOpen", roots[19]->getName().m_data);
        // The flag moves the sign rectangle 60 to the right. Aspect 16, for example, expects x =
        // 30 in the first pass and 30 + 60 = 90 in the second, while the canvas stays at (3, 0,
        // 10, 10).
        const float shift = shifted ? 60 : 0;
        // Normal-Check-ParentOpen: the open sign, painted; Normal-Normal-Normal and MouseOn-Normal-Normal:
        // no fill, the closed signs, the region still there.
        const struct {
            size_t aspect;
            float x;
            const char* fill;
        } signs[] = {{16, 30, " fill sign"}, {0, 10, ""}, {3, 20, ""}, {8, 10, " fill sign"}, {7, 40, " fill sign"}};
        // Each sign is found by a name built from its aspect, then its single dump line is
        // compared in full. The collision region is part of the fixed text, so it is required
        // whether or not the sign has a fill.
        for (const auto& sign : signs) {
            const std::string name = "SingleRowTreeViewItemAspect_IndentRect_" + skinTest::aspectName(aspects[sign.aspect]);
            std::vector<Element*> found = skinTest::named(roots[sign.aspect], name);
            ASSERT_EQ(1u, found.size()) << name;
            EXPECT_EQ(name + " rect rect (" + skinTest::number(sign.x + shift) +
                          ", 0, 10, 10) canvas (3, 0, 10, 10) 0 2 0 0 origin (0, 0) 0 2 stretch fit" + sign.fill +
                          " collision TreeItemOpenOrClose@3\n",
                      dump(found[0]));
        }
        // A gray row: background, sign, icon and the embossed pair.
        EXPECT_EQ(5u, skinTest::childrenOf(skinTest::childrenOf(roots[1])[0]).size());
        // One fewer than the gray row, because a plain look has a single caption in place of the
        // pair.
        EXPECT_EQ(4u, skinTest::childrenOf(skinTest::childrenOf(roots[0])[0]).size());
        std::vector<std::string> variables = skinTest::descriptorsOf(made);
        ASSERT_EQ(51u, variables.size());
        EXPECT_EQ("Text.X VariableDescriptor{float}: nodes[SingleRowTreeViewItemAspect_Caption*].canvasRect.x", variables[1]);
        EXPECT_EQ("Indent VariableDescriptor{float}: nodes[SingleRowTreeViewItemAspect_IndentRect_*].canvasRect.x",
                  variables[50]);
        // 24 looks with one caption each, plus a second caption in the 6 gray ones, give 30. The
        // colour variables below reach 3 places where the list item's Text.Color reached 1, in
        // line with 24 looks against 8.
        EXPECT_EQ(30u, skinTest::applyVariable(made, "Text.X", qor_createVariableValue<float>("v", 9.0f)));
        EXPECT_EQ(3u, skinTest::applyVariable(made, "Text.Color", qor_createVariableValue<qor::ColorRGBA<float> >(
                                                                      "v", qor::ColorRGBA<float>())));
        EXPECT_EQ(3u, skinTest::applyVariable(made, "Selected.OutOfFocus.Background.Color",
                                              qor_createVariableValue<qor::ColorRGBA<float> >("v", qor::ColorRGBA<float>())));
        made->release();
    }
    // The icon and sign materials are null here. The rectangles for both must still be built, only
    // without a fill.
    Template* parent = qor::guiCreateParentPropertyItemAspectTemplate(material("back"), nullptr, material("text"),
                                                                      nullptr, 0);
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ(QOR_PROPERTY_ITEM_2D_CLASS_GUID, parent->getCompatibleItemClassGUID());
    EXPECT_STREQ("ParentPropertyItemTemplateContent", content(parent)->getName().m_data);
    const std::string open = dump(skinTest::childrenOf(content(parent))[4]);
    // No fill appears between "stretch fit" and "collision", which shows that the sign is
    // unpainted but can still be hit. The search starts at the node name, so the indentation does
    // not matter.
    EXPECT_NE(std::string::npos, open.find("ParentPropertyItemAspect_IndentRect_Normal-Normal-ParentOpen rect rect "
                                           "(30, 0, 10, 10) canvas (3, 0, 10, 10) 0 2 0 0 origin (0, 0) 0 2 stretch fit "
                                           "collision TreeItemOpenOrClose@3\n"));
    // The closing line break is part of the check: it proves that nothing, such as a fill, follows
    // "stretch fit" on the icon's line.
    EXPECT_NE(std::string::npos, open.find("ParentPropertyItemAspect_IconRect_Normal-Normal-ParentOpen rect rect "
                                           "(0, 0, 100, 100) canvas (6, 0, 16, 16) 6 2 0 0 origin (0, 0) 0 2 stretch fit\n"));
    EXPECT_EQ(51u, skinTest::descriptorsOf(parent).size());
    parent->release();
}

TEST_F(ItemSkins, MenuBarItem)
{
    Template* made = qor::guiCreateMenuBarItemAspectTemplate(material("back"), material("text"));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_MENU_ITEM_2D_CLASS_GUID, made->getCompatibleItemClassGUID());
    EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(22, 0), 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 8, 65536, 8, 65536),
              dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D());
    EXPECT_STREQ("MenuItemTemplateContent", content(made)->getName().m_data);
    std::vector<Element*> roots = skinTest::childrenOf(content(made));
    ASSERT_EQ(6u, roots.size());
    // The two gray captions form the embossed pair: the white one sits at (12, 3) and the gray one
    // at (11, 2), an offset of 1 in both directions.
    EXPECT_EQ(
        "MenuItemAspectGray-Check-Normal element canvas (0, 0, 0, 0) 0 0 8 8 min 1x1\n"
        "  WidgetClientViewRect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 clip "
        "collision ClientContainer@2\n"
        "    MenuItemAspect_Client_Gray-Check-Normal rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8 "
        "departs ButtonWidget2D/Widget2DClientPage/0\n"
        "    MenuItemAspect_BackgroundColorRect_Gray-Check-Normal rect rect (0, 0, 100, 100) canvas (1, 1, -1, -1) "
        "0 0 8 8 hidden stroke back color(0, 0, 0, 1) fill back color(0.6, 0.788235, 0.937255, 1)\n"
        "    MenuItemAspect_CaptionGray1_Gray-Check-Normal text rect (0, 0, 100, 100) canvas (12, 3, 1, 1) 0 0 21 21 "
        "fill text color(1, 1, 1, 1) font Liberation Sans 10 indent 0 page 0 v 0\n"
        "    MenuItemAspect_CaptionGray2_Gray-Check-Normal text rect (0, 0, 100, 100) canvas (11, 2, 0, 0) 0 0 21 21 "
        "fill text color(0.615686, 0.615686, 0.615686, 1) font Liberation Sans 10 indent 0 page 0 v 0\n",
        dump(roots[4]));
    std::vector<std::string> variables = skinTest::descriptorsOf(made);
    ASSERT_EQ(27u, variables.size());
    EXPECT_EQ("Temp.ContentRect VariableDescriptor{Rect{float}}: nodes[WidgetClientViewRect].contentRect", variables[1]);
    // Six looks, two of them gray with a second caption, give 4 + 2 * 2 = 8 captions.
    EXPECT_EQ(8u, skinTest::applyVariable(made, "Text.String", qor_createVariableValue<qor::String>("v", qor::String("x"))));
    EXPECT_EQ(0u, skinTest::applyVariable(made, "OutOfFocus.Text.Color",
                                          qor_createVariableValue<qor::ColorRGBA<float> >("v", qor::ColorRGBA<float>())));
    // The explicit unsigned char keeps the literal 0 from becoming an int value; the Hidden
    // descriptor seen in the list item test is of type uint8.
    EXPECT_EQ(1u, skinTest::applyVariable(made, "Background.Color.Hidden", qor_createVariableValue<unsigned char>("v", 0)));
    made->release();
}
