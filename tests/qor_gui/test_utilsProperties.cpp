/*
 * Builds the property row templates (text, any, list, boolean and number) and checks that each is
 * a read-only name box beside an editor, with the right variables and start values. One
 * table-driven test covers what the rows have in common, and the tests after it look at single
 * editors. Widgets are found by name inside a template's content and are borrowed from it, so a
 * template is released only when its widgets are no longer needed. The last two tests write
 * variables, first into the template itself and then into a widget unfolded from it, which must
 * leave the template unchanged.
 */
#include "qor_itemCanvas2D.h"
#include "skin_test_support.h"

namespace {

using skinTest::Element;
using skinTest::Template;

// The sub-templates come from the base fixture under short names such as "textBox", and nameOf
// turns their GUIDs back into these names, so the expected dumps can say "template textBox".
class PropertySkins : public skinTest::StartedSkins {
protected:
    std::string dump(const qor::IElement* element)
    {
        skinTest::TreeDump dumper([this](const guid_t& guid) { return nameOf(guid); });
        return dumper.element(element);
    }
    static Element* content(const Template* made) { return dynamic_cast<Element*>(made->getContent(0)); }
    // Finds an embedded widget and casts it to the interface wanted. The result is null if the
    // name is absent, if it occurs more than once, or if the element does not have that interface,
    // so a null check by the caller covers all three. The widget remains the template's.
    template <class I>
    static I* widget(const Template* made, const char* name)
    {
        std::vector<Element*> found = skinTest::named(content(made), name);
        return found.size() == 1 ? dynamic_cast<I*>(found[0]) : nullptr;
    }
    // The direct children in tree order, so a comparison with this list checks the order of the
    // widgets as well as their names.
    static std::vector<std::string> childNames(const Template* made)
    {
        std::vector<std::string> names;
        for (Element* child : skinTest::childrenOf(content(made))) names.push_back(child->getName().m_data);
        return names;
    }
    // A new widget of the class registered for the interface.
    template <class I>
    static I* byName()
    {
        // Asks the registry for the class name tied to the interface type and creates an object
        // from it. The caller owns the object and releases it.
        return dynamic_cast<I*>(qor_createObjectFromName(qor_getNameAssociatedToType<I>(nullptr)));
    }
    // "name type" of each descriptor.
    static std::vector<std::string> descriptorNames(const Template* made)
    {
        std::vector<std::string> names;
        // A row such as "Name.Text VariableDescriptor{String}: nodes..." is cut at its first
        // colon, which leaves the name and the type. A row without a colon would be kept whole.
        for (const std::string& row : skinTest::descriptorsOf(made)) names.push_back(row.substr(0, row.find(':')));
        return names;
    }
};

} // namespace

// Every kind of row goes through the same checks, so a new kind needs one more entry in the table
// and no new code.
TEST_F(PropertySkins, EveryRowIsANameBoxAndAnEditorOfTheRightHalf)
{
    guid_t icon = {};
    icon.m_bytes[0] = 7;
    const struct {
        const char* label;
        // The template is built inside the loop, not while the table is set up, so one row's
        // template is released before the next is made.
        std::function<Template*()> build;
        // A pointer to the global class GUID; it is dereferenced at the comparison.
        const guid_t* itemClass;
        const char* contentName;
        // In child order, with the name box first.
        std::vector<std::string> widgets;
        std::vector<std::string> variables;
    } rows[] = {
        {"text", [&] { return qor::guiCreateTextPropertyItemAspectTemplate(boundTemplate("textBox")); },
         &QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID, "TextPropertyItemAspect", {"TextBoxName", "TextBoxValue"},
         {"Name.Text VariableDescriptor{String}", "Value.Text VariableDescriptor{String}",
          "Value.Editable VariableDescriptor{uint8}"}},
        {"any",
         [&] {
             // The icon is captured by reference. This holds because the function is called within
             // this test, while the local variable still exists.
             return qor::guiCreateAnyPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("button"), icon, 3);
         },
         &QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID, "AnyPropertyItemAspect",
         {"TextBoxName", "TextBoxValue", "AnyPropertyDialogBoxButton"},
         {"Name.Text VariableDescriptor{String}", "Value.Text VariableDescriptor{String}",
          "Value.Editable VariableDescriptor{uint8}"}},
        {"list",
         [&] {
             return qor::guiCreateListPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("comboBox"),
                                                                 boundTemplate("popup"), 1);
         },
         &QOR_LIST_PROPERTY_ITEM_2D_CLASS_GUID, "ListPropertyItemAspect", {"TextBoxName", "ComboBoxValue"},
         {"Name.Text VariableDescriptor{String}", "Value.Text VariableDescriptor{String}",
          "Value.Icon.Width VariableDescriptor{float}", "Value.Icon.Height VariableDescriptor{float}",
          "Value.Icon.Color VariableDescriptor{ColorRGBA{float}}", "Value.ListItems VariableDescriptor{Object *}"}},
        {"boolean",
         [&] {
             return qor::guiCreateBooleanPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("comboBox"),
                                                                    boundTemplate("menuItem"), boundTemplate("popup"));
         },
         &QOR_BOOLEAN_PROPERTY_ITEM_2D_CLASS_GUID, "BooleanPropertyItemAspect", {"TextBoxName", "ComboBoxValue"},
         {"Name.Text VariableDescriptor{String}", "Value.Text VariableDescriptor{String}"}},
        {"number",
         [&] {
             return qor::guiCreateNumberPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("numberBox"));
         },
         &QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID, "NumberPropertyItemAspect", {"TextBoxName", "NumberBoxValue"},
         {"Name.Text VariableDescriptor{String}", "MinRange VariableDescriptor{double}",
          "MaxRange VariableDescriptor{double}", "Multiple VariableDescriptor{double}",
          "Metric.Text VariableDescriptor{String}", "Value VariableDescriptor{double}",
          "Value.Editable VariableDescriptor{uint8}", "StepValue VariableDescriptor{double}",
          "StepBar.Enabled VariableDescriptor{uint8}"}},
    };
    // The suggested canvas is the same for the five kinds: a height of 24 and the range 8 to 65536
    // in both directions.
    const qor::ItemCanvas2D<float> rowCanvas(qor::RectSize<float>(0, 24), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 65536, 8,
                                             65536);
    for (const auto& row : rows) {
        // Adds the label to any failure message inside the loop; without it a failing line would
        // not tell which kind of row was being checked.
        SCOPED_TRACE(row.label);
        Template* made = row.build();
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(QOR_WIDGET_2D_CLASS_GUID, made->getCompatibleClassGUID());
        EXPECT_EQ(*row.itemClass, made->getCompatibleItemClassGUID());
        EXPECT_EQ(rowCanvas, dynamic_cast<qor::IDynamicTemplate2D<float>*>(made)->getSuggestedItemCanvas2D());
        EXPECT_STREQ(row.contentName, content(made)->getName().m_data);
        EXPECT_EQ(row.widgets, childNames(made));
        EXPECT_EQ(row.variables, descriptorNames(made));
        // The name box: read-only, thin border, no scroll bars, the left half of the row.
        auto name = widget<qor::ITextBoxWidget2D<float> >(made, "TextBoxName");
        ASSERT_NE(nullptr, name);
        EXPECT_FALSE(name->isEditable());
        EXPECT_FALSE(name->hasHScroll());
        EXPECT_FALSE(name->hasVScroll());
        EXPECT_EQ(qor::BorderTypeEnum::THIN, name->getBorder());
        EXPECT_EQ(qor::ColorRGBA<float>(1, 1, 1, 1), name->getTextSelectionOutOfFocusColor());
        // The dump shows layout, bound template and events of the box in one line. It is the same
        // for the five rows, so the names line up when different kinds stand under each other.
        EXPECT_EQ("TextBoxName element canvas (0, 0, 0, 1) 0 0 9 8 min 4x4 template textBox events 1\n", dump(name));
        made->release();
    }
}

// The one row with three widgets: the value box has to give up space at its right end for the
// button.
TEST_F(PropertySkins, AnyItemLeavesRoomForItsDialogBoxButton)
{
    guid_t icon = {};
    icon.m_bytes[0] = 7;
    Template* made =
        qor::guiCreateAnyPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("button"), icon, 3);
    ASSERT_NE(nullptr, made);
    // The value box has -17 as its third canvas number, where the combo box of the list row, with
    // no button beside it, has 0. The button begins at -18, which is the box's own -1 plus that
    // -17, so the two meet without overlapping.
    EXPECT_EQ("AnyPropertyItemAspect rect rect (0, 0, 100, 100) canvas (0, 0, 0, 0) 0 0 8 8\n"
              "  TextBoxName element canvas (0, 0, 0, 1) 0 0 9 8 min 4x4 template textBox events 1\n"
              "  TextBoxValue element canvas (-1, 0, -17, 1) 2 0 8 8 min 4x4 template textBox events 1\n"
              "  AnyPropertyDialogBoxButton button canvas (-18, 0, 0, 0) 1 0 8 8 min 4x4 template button events 1\n",
              dump(content(made)));
    auto value = widget<qor::ITextBoxWidget2D<float> >(made, "TextBoxValue");
    ASSERT_NE(nullptr, value);
    // The value box keeps the text box's own editable setting until "Value.Editable" is written.
    auto fresh = byName<qor::ITextBoxWidget2D<float> >();
    // Compared with a newly made text box instead of a fixed true or false, so the test still
    // holds if the default of the text box changes. It fails only if the row sets the value
    // itself.
    EXPECT_EQ(fresh->isEditable(), value->isEditable());
    fresh->release();
    EXPECT_EQ(qor::BorderTypeEnum::THIN, value->getBorder());
    auto button = widget<qor::IButtonWidget2D<float> >(made, "AnyPropertyDialogBoxButton");
    ASSERT_NE(nullptr, button);
    // The icon GUID and sub-image 3 are the arguments given to the create function above; they
    // must reach the button unchanged.
    EXPECT_EQ(icon, button->getIconImageGUID());
    EXPECT_EQ(3u, button->getIconSubImageID());
    EXPECT_EQ(1, button->getDrawOrderRank());
    EXPECT_EQ(0u, button->getIndex());
    made->release();
}

// Covers what the list, boolean and number editors contain before any variable has been written.
TEST_F(PropertySkins, EditorsStartAsTheRowsNeedThem)
{
    // The list item's selected icon: a colour swatch with the flag, an image without.
    for (bool_t colorIcons : {0, 1}) {
        Template* made = qor::guiCreateListPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("comboBox"),
                                                                      boundTemplate("popup"), colorIcons);
        auto combo = widget<qor::IComboBoxWidget2D<float> >(made, "ComboBoxValue");
        ASSERT_NE(nullptr, combo);
        EXPECT_EQ(colorIcons ? qor::DrawingPatternTypeEnum::COLOR : qor::DrawingPatternTypeEnum::IMAGE,
                  combo->getSelectedItemIconType());
        // The reference carries the GUID of the popup template, but its object pointer is still
        // null: building the row must not resolve it.
        EXPECT_EQ("popup", nameOf(combo->getPopupMenuBoxTemplateReference().m_guid));
        EXPECT_EQ(nullptr, combo->getPopupMenuBoxTemplateReference().getObject());
        EXPECT_EQ(qor::BorderTypeEnum::THIN, combo->getBorder());
        EXPECT_EQ(qor::ColorRGBA<float>(0, 0, 0, 1), combo->getSelectedItemTextColor());
        EXPECT_EQ("ComboBoxValue element canvas (-1, 0, 0, 1) 2 0 8 8 min 4x4 template comboBox events 1\n", dump(combo));
        made->release();
    }
    // The boolean item: no icon, and the two items "FALSE" then "TRUE" in its drop-down list.
    Template* boolean = qor::guiCreateBooleanPropertyItemAspectTemplate(
        boundTemplate("textBox"), boundTemplate("comboBox"), boundTemplate("menuItem"), boundTemplate("popup"));
    auto combo = widget<qor::IComboBoxWidget2D<float> >(boolean, "ComboBoxValue");
    ASSERT_NE(nullptr, combo);
    // The icon is suppressed by a size of zero. The icon type is left alone, which the comparison
    // with a fresh combo box below confirms.
    EXPECT_EQ(qor::RectSize<float>(0, 0), combo->getSelectedItemIconSize());
    auto fresh = byName<qor::IComboBoxWidget2D<float> >();
    EXPECT_EQ(fresh->getSelectedItemIconType(), combo->getSelectedItemIconType());
    fresh->release();
    qor::IListOfObjects* items = combo->getDropDownMenuItems();
    ASSERT_NE(nullptr, items);
    std::vector<std::string> texts;
    // The list is one of general objects, so each entry is cast to the menu item interface; the
    // fatal null check comes before the first use.
    for (auto it = items->beginConst(); it != items->endConst(); ++it) {
        auto item = dynamic_cast<qor::IMenuItem2D<float>*>(*it);
        ASSERT_NE(nullptr, item);
        EXPECT_STREQ("ComboBoxItem", item->getName().m_data);
        EXPECT_EQ("menuItem", nameOf(item->getAspectTemplate().m_guid));
        EXPECT_TRUE(item->isEnabled());
        // Forced focus and an icon size of zero are set on the items themselves, separately from
        // the combo box's own settings above.
        EXPECT_TRUE(item->hasForcedFocus());
        EXPECT_EQ(qor::RectSize<float>(0, 0), item->getIconSize());
        EXPECT_EQ(qor::ListItem2DBehaviorEnum::NORMAL, item->getBehavior());
        EXPECT_EQ(qor::ItemCanvas2D<float>(qor::RectSize<float>(8, 8), 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 8, 65536, 8, 65536),
                  item->getItemCanvas2D());
        // Joins index and text, so "0 FALSE" and "1 TRUE" check the text, the stored index and the
        // position in the list in one comparison.
        texts.push_back(std::to_string(item->getIndex()) + " " + item->getText().m_data);
    }
    EXPECT_EQ((std::vector<std::string>{"0 FALSE", "1 TRUE"}), texts);
    boolean->release();
    // The number item: the range -65536 to 65536 and the value 0 until its variables are written.
    Template* number = qor::guiCreateNumberPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("numberBox"));
    auto box = widget<qor::INumberBoxWidget2D<float> >(number, "NumberBoxValue");
    ASSERT_NE(nullptr, box);
    // Exact comparison of doubles is fine here, since these values are whole numbers that a double
    // holds without rounding.
    EXPECT_EQ(-65536.0, box->getMinRange());
    EXPECT_EQ(65536.0, box->getMaxRange());
    EXPECT_EQ(0.0, box->getValue());
    EXPECT_FALSE(box->hasHScroll());
    EXPECT_EQ(qor::BorderTypeEnum::THIN, box->getBorder());
    number->release();
}

// Writes variables straight into the templates, so the change shows in the template's own widgets.
TEST_F(PropertySkins, VariablesReachTheEmbeddedWidgets)
{
    Template* text = qor::guiCreateTextPropertyItemAspectTemplate(boundTemplate("textBox"));
    // The count of 1 matters as much as the text: a result of 2 would mean that "Value.Text" had
    // also reached the name box.
    EXPECT_EQ(1u, skinTest::applyVariable(text, "Value.Text", qor_createVariableValue<qor::String>("v", qor::String("abc"))));
    EXPECT_STREQ("abc", widget<qor::ITextBoxWidget2D<float> >(text, "TextBoxValue")->getTextByRef()->m_data);
    EXPECT_EQ(1u, skinTest::applyVariable(text, "Value.Editable", qor_createVariableValue<unsigned char>("v", 0)));
    EXPECT_FALSE(widget<qor::ITextBoxWidget2D<float> >(text, "TextBoxValue")->isEditable());
    text->release();
    Template* number = qor::guiCreateNumberPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("numberBox"));
    // Writes one end of the range and reads it back from the embedded number box.
    EXPECT_EQ(1u, skinTest::applyVariable(number, "MaxRange", qor_createVariableValue<double>("v", 10.0)));
    EXPECT_EQ(10.0, widget<qor::INumberBoxWidget2D<float> >(number, "NumberBoxValue")->getMaxRange());
    number->release();
}

// The widget is given variables by name, and the row template's descriptors decide which of the
// unfolded inner widgets receives each of them.
TEST_F(PropertySkins, AWidgetShownThroughARowRoutesItsVariablesToTheRowsWidgets)
{
    Template* made = qor::guiCreateNumberPropertyItemAspectTemplate(boundTemplate("textBox"), boundTemplate("numberBox"));
    auto row = skinTest::unfoldedWidget<qor::IWidget2D<float> >(made);
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->setAspectVariableValueString(qor::String("Name.Text"), qor::String("Width")));
    // The number box keeps its value a whole multiple of its step.
    EXPECT_TRUE(row->setAspectVariableValueDouble(qor::String("Multiple"), 0.5));
    EXPECT_TRUE(row->setAspectVariableValueDouble(qor::String("Value"), 12.5));
    // These are the parts unfolded for this one widget, not the boxes inside the template that the
    // helper named widget would find.
    auto name = dynamic_cast<qor::ITextBoxWidget2D<float>*>(skinTest::unfoldedPart(row, "TextBoxName"));
    auto value = dynamic_cast<qor::INumberBoxWidget2D<float>*>(skinTest::unfoldedPart(row, "NumberBoxValue"));
    ASSERT_NE(nullptr, name);
    ASSERT_NE(nullptr, value);
    EXPECT_STREQ("Width", name->getTextByRef()->m_data);
    EXPECT_EQ(12.5, value->getValue());
    // The template's own widgets keep their start.
    EXPECT_EQ(0.0, widget<qor::INumberBoxWidget2D<float> >(made, "NumberBoxValue")->getValue());
    row->release();
    made->release();
}
