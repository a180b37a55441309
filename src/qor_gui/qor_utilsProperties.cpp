// The property item skins: one row of a property view, the property's name in a read-only text box on
// the left half and an editor for its value on the right half. The skins draw nothing themselves:
// every part is an embedded widget drawn by the template passed in, and the skin places the widgets
// and routes the item's variables into their properties.
#include "qor_itemCanvas2D.h"
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

const char* const TEXT_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateTextPropertyItemAspectTemplate(qor::ITemplate2D<float>*)";
const char* const ANY_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateAnyPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
    "qor::ITemplate2D<float>*, const guid_t&, unsigned int)";
const char* const LIST_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateListPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
    "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*, bool_t)";
const char* const BOOLEAN_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateBooleanPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
    "qor::ITemplate2D<float>*, qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";
const char* const NUMBER_PROPERTY_ITEM_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateNumberPropertyItemAspectTemplate(qor::ITemplate2D<float>*, "
    "qor::ITemplate2D<float>*)";

using TextBox = ITextBoxWidget2D<float>;
using ComboBox = IComboBoxWidget2D<float>;
using NumberBox = INumberBoxWidget2D<float>;
using MenuItem = IMenuItem2D<float>;

const ColorRGBA<float> WHITE(1, 1, 1, 1);
const ColorRGBA<float> BLACK(0, 0, 0, 1);

// The name box fills the left half of the row, the value editor the right half less `right`.
ExtRect<float> nameCanvas()
{
    return canvasRect(0, 0, 0, 1, XAnchor::LEFT, YAnchor::TOP, WAnchor::CENTER, HAnchor::BOTTOM, 4, 4);
}
ExtRect<float> valueCanvas(float right)
{
    return canvasRect(-1, 0, right, 1, XAnchor::CENTER, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, 4, 4);
}

// An embedded widget of the row: bound to its template, index 0, its events one level up.
template <class I>
Held<I> rowWidget(SkinBuild& build, const char* name, ITemplate2D<float>* boundTemplate, const ExtRect<float>& canvas)
{
    Held<I> made = build.widget<I>(name, boundTemplate, 1, canvas);
    if (made) made->setIndex(0);
    return made;
}

// What the name box, the value text box and the number box share: no scroll bars, a thin border,
// a white selection out of focus.
void setUpTextBox(TextBox* box)
{
    box->setHScroll(0);
    box->setVScroll(0);
    box->setBorder(BorderTypeEnum::THIN);
    box->setTextSelectionOutOfFocusColor(WHITE);
}

// The row with its read-only name box; the builder adds the value editor.
Held<RectPart> createPropertyRow(SkinBuild& build, const char* name, ITemplate2D<float>* textBoxTemplate)
{
    Held<RectPart> row = build.rectPart(String(name), fillCanvas());
    Held<TextBox> label = rowWidget<TextBox>(build, "TextBoxName", textBoxTemplate, nameCanvas());
    if (label) {
        label->setText(String(""));
        setUpTextBox(label.get());
        label->setEditable(0);
    }
    build.push(row.get(), label);
    return row;
}

// The value text box of the text and any items; editable stays the text box's own.
void pushValueTextBox(SkinBuild& build, RectPart* row, ITemplate2D<float>* textBoxTemplate, float right)
{
    Held<TextBox> value = rowWidget<TextBox>(build, "TextBoxValue", textBoxTemplate, valueCanvas(right));
    if (value) {
        value->setText(String(""));
        setUpTextBox(value.get());
    }
    build.push(row, value);
}

// The value combo box of the list and boolean items: an empty black selected text, a thin border,
// the popup menu box's template.
Held<ComboBox> valueComboBox(SkinBuild& build, ITemplate2D<float>* comboBoxTemplate,
                             ITemplate2D<float>* popupMenuBoxTemplate)
{
    Held<ComboBox> value = rowWidget<ComboBox>(build, "ComboBoxValue", comboBoxTemplate, valueCanvas(0));
    if (value) {
        value->setSelectedItemText(String(""));
        value->setSelectedItemTextColor(BLACK);
        value->setBorder(BorderTypeEnum::THIN);
        value->getMutablePopupMenuBoxTemplateReference().refObject(nullptr, popupMenuBoxTemplate->getGUID());
    }
    return value;
}

const DescriptorRow g_nameRows[] = {
    {"Name.Text", VARIABLE_TYPE_STRING, {"nodes[TextBoxName].text"}},
};
const DescriptorRow g_textValueRows[] = {
    {"Value.Text", VARIABLE_TYPE_STRING, {"nodes[TextBoxValue].text"}},
    {"Value.Editable", VARIABLE_TYPE_UINT8, {"nodes[TextBoxValue].editable"}},
};
const DescriptorRow g_listValueRows[] = {
    {"Value.Text", VARIABLE_TYPE_STRING, {"nodes[ComboBoxValue].selectedItemText"}},
    {"Value.Icon.Width", VARIABLE_TYPE_FLOAT, {"nodes[ComboBoxValue].selectedItemIconSize.width"}},
    {"Value.Icon.Height", VARIABLE_TYPE_FLOAT, {"nodes[ComboBoxValue].selectedItemIconSize.height"}},
    {"Value.Icon.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {"nodes[ComboBoxValue].selectedItemIconColor"}},
    {"Value.ListItems", VARIABLE_TYPE_OBJECT_REFERENCE, {"nodes[ComboBoxValue].dropDownMenuItems"}},
};
// The boolean item's value is the list item's text alone.
const DescriptorTable g_booleanValueRows(g_listValueRows, 1);
const DescriptorRow g_numberValueRows[] = {
    {"MinRange", VARIABLE_TYPE_DOUBLE, {"nodes[NumberBoxValue].minRange"}},
    {"MaxRange", VARIABLE_TYPE_DOUBLE, {"nodes[NumberBoxValue].maxRange"}},
    {"Multiple", VARIABLE_TYPE_DOUBLE, {"nodes[NumberBoxValue].multiple"}},
    {"Metric.Text", VARIABLE_TYPE_STRING, {"nodes[NumberBoxValue].metricText"}},
    {"Value", VARIABLE_TYPE_DOUBLE, {"nodes[NumberBoxValue].value"}},
    {"Value.Editable", VARIABLE_TYPE_UINT8, {"nodes[NumberBoxValue].editable"}},
    {"StepValue", VARIABLE_TYPE_DOUBLE, {"nodes[NumberBoxValue].stepValue"}},
    {"StepBar.Enabled", VARIABLE_TYPE_UINT8, {"nodes[NumberBoxValue].stepBar"}},
};

// Every property item template: compatible with any widget, a row 24 high fitted to the column.
ITemplate2D<float>* finishPropertyItem(SkinBuild& build, Held<RectPart> row, const guid_t& itemClass,
                                       std::initializer_list<DescriptorTable> tables)
{
    static const ItemCanvas2D<float> canvas(RectSize<float>(0, 24), 1, 0, 0, 0,
                                            static_cast<uint8_t>(HorizontalPlacementEnum::LEFT),
                                            static_cast<uint8_t>(VerticalPlacementEnum::TOP), 0, 0, 0, 0, 8, 65536, 8,
                                            65536);
    return build.finish(Held<Node>(row.take()), QOR_WIDGET_2D_CLASS_GUID, tables, "", &itemClass, &canvas);
}

// The drop-down item of the boolean item reading text, at index.
void pushBooleanMenuItem(SkinBuild& build, IListOfObjects* items, ITemplate2D<float>* menuItemTemplate,
                         uint32_t index, const char* text)
{
    Held<MenuItem> item = build.createByName<MenuItem>();
    if (!item) return;
    item->setName(String("ComboBoxItem"));
    item->setIndex(index);
    item->setEnabled(1);
    item->setItemCanvas2D(ItemCanvas2D<float>(RectSize<float>(8, 8), 1, 0, 1, 1,
                                              static_cast<uint8_t>(HorizontalPlacementEnum::LEFT),
                                              static_cast<uint8_t>(VerticalPlacementEnum::TOP), 0, 0, 0, 0, 8, 65536,
                                              8, 65536));
    item->getMutableAspectTemplate().refObject(nullptr, menuItemTemplate->getGUID());
    item->setText(String(text));
    item->setTextColor(BLACK);
    item->setIconSize(RectSize<float>(0, 0));
    item->setForcedFocus(1);
    item->setBehavior(ListItem2DBehaviorEnum::NORMAL);
    items->pushBack(item.get());
}

} // namespace

ITemplate2D<float>* guiCreateTextPropertyItemAspectTemplate(ITemplate2D<float>* textBoxTemplate)
{
    if (anyNullArgument(TEXT_PROPERTY_ITEM_SIGNATURE, {textBoxTemplate})) return nullptr;
    SkinBuild build;
    Held<RectPart> row = createPropertyRow(build, "TextPropertyItemAspect", textBoxTemplate);
    pushValueTextBox(build, row.get(), textBoxTemplate, 0);
    return finishPropertyItem(build, std::move(row), QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID,
                              {g_nameRows, g_textValueRows});
}

ITemplate2D<float>* guiCreateAnyPropertyItemAspectTemplate(ITemplate2D<float>* textBoxTemplate,
                                                           ITemplate2D<float>* buttonTemplate,
                                                           const guid_t& iconImageGUID, unsigned int iconSubImageID)
{
    if (anyNullArgument(ANY_PROPERTY_ITEM_SIGNATURE, {textBoxTemplate, buttonTemplate})) return nullptr;
    SkinBuild build;
    Held<RectPart> row = createPropertyRow(build, "AnyPropertyItemAspect", textBoxTemplate);
    // The text box leaves 17 at the right for the button that opens the property's dialog box.
    pushValueTextBox(build, row.get(), textBoxTemplate, -17);
    Held<Button> dialog = rowWidget<Button>(
        build, "AnyPropertyDialogBoxButton", buttonTemplate,
        canvasRect(-18, 0, 0, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, 4, 4));
    if (dialog) {
        dialog->setText(String(""));
        dialog->setIconImageGUID(iconImageGUID);
        dialog->setIconSubImageID(iconSubImageID);
        dialog->setDrawOrderRank(1);
    }
    build.push(row.get(), dialog);
    return finishPropertyItem(build, std::move(row), QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID,
                              {g_nameRows, g_textValueRows});
}

ITemplate2D<float>* guiCreateListPropertyItemAspectTemplate(ITemplate2D<float>* textBoxTemplate,
                                                            ITemplate2D<float>* comboBoxTemplate,
                                                            ITemplate2D<float>* popupMenuBoxTemplate,
                                                            bool_t colorIcons)
{
    if (anyNullArgument(LIST_PROPERTY_ITEM_SIGNATURE, {textBoxTemplate, comboBoxTemplate, popupMenuBoxTemplate}))
        return nullptr;
    SkinBuild build;
    Held<RectPart> row = createPropertyRow(build, "ListPropertyItemAspect", textBoxTemplate);
    Held<ComboBox> value = valueComboBox(build, comboBoxTemplate, popupMenuBoxTemplate);
    if (value)
        value->setSelectedItemIconType(colorIcons ? DrawingPatternTypeEnum::COLOR : DrawingPatternTypeEnum::IMAGE);
    build.push(row.get(), value);
    return finishPropertyItem(build, std::move(row), QOR_LIST_PROPERTY_ITEM_2D_CLASS_GUID, {g_nameRows, g_listValueRows});
}

ITemplate2D<float>* guiCreateBooleanPropertyItemAspectTemplate(ITemplate2D<float>* textBoxTemplate,
                                                               ITemplate2D<float>* comboBoxTemplate,
                                                               ITemplate2D<float>* menuItemTemplate,
                                                               ITemplate2D<float>* popupMenuBoxTemplate)
{
    if (anyNullArgument(BOOLEAN_PROPERTY_ITEM_SIGNATURE,
                        {textBoxTemplate, comboBoxTemplate, menuItemTemplate, popupMenuBoxTemplate}))
        return nullptr;
    SkinBuild build;
    Held<RectPart> row = createPropertyRow(build, "BooleanPropertyItemAspect", textBoxTemplate);
    Held<ComboBox> value = valueComboBox(build, comboBoxTemplate, popupMenuBoxTemplate);
    if (value) {
        value->setSelectedItemIconSize(RectSize<float>(0, 0));
        IListOfObjects* items = value->getMutableDropDownMenuItems(0);
        if (items == nullptr) {
            build.fail();
        } else {
            pushBooleanMenuItem(build, items, menuItemTemplate, 0, "FALSE");
            pushBooleanMenuItem(build, items, menuItemTemplate, 1, "TRUE");
        }
    }
    build.push(row.get(), value);
    return finishPropertyItem(build, std::move(row), QOR_BOOLEAN_PROPERTY_ITEM_2D_CLASS_GUID,
                              {g_nameRows, g_booleanValueRows});
}

ITemplate2D<float>* guiCreateNumberPropertyItemAspectTemplate(ITemplate2D<float>* textBoxTemplate,
                                                              ITemplate2D<float>* numberBoxTemplate)
{
    if (anyNullArgument(NUMBER_PROPERTY_ITEM_SIGNATURE, {textBoxTemplate, numberBoxTemplate})) return nullptr;
    SkinBuild build;
    Held<RectPart> row = createPropertyRow(build, "NumberPropertyItemAspect", textBoxTemplate);
    // No text is set: the number box writes its value.
    Held<NumberBox> value = rowWidget<NumberBox>(build, "NumberBoxValue", numberBoxTemplate, valueCanvas(0));
    if (value) {
        setUpTextBox(value.get());
        value->setMinRange(-65536.0);
        value->setMaxRange(65536.0);
        value->setValue(0.0);
    }
    build.push(row.get(), value);
    return finishPropertyItem(build, std::move(row), QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID,
                              {g_nameRows, g_numberValueRows});
}

} // namespace qor
