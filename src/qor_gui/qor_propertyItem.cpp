#include "qor_propertyItem.h"

#include "qor_elementFields.h"
#include "qor_guiLevelFrame.h"
#include "qor_projectMembers.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(booleanValue, "booleanValue")
QOR_SERIALIZED_KEY(minRange, "minRange")
QOR_SERIALIZED_KEY(maxRange, "maxRange")
QOR_SERIALIZED_KEY(multiple, "multiple")
QOR_SERIALIZED_KEY(metricText, "metricText")
QOR_SERIALIZED_KEY(value, "value")
QOR_SERIALIZED_KEY(stepValue, "stepValue")
QOR_SERIALIZED_KEY(stepBar, "stepBar")
QOR_SERIALIZED_KEY(editable, "editable")
QOR_SERIALIZED_KEY(textValue, "textValue")
QOR_SERIALIZED_KEY(selectedName, "selectedName")
QOR_SERIALIZED_KEY(selectedIndex, "selectedIndex")
QOR_SERIALIZED_KEY(selectedColor, "selectedColor")
QOR_SERIALIZED_KEY(selectedText, "selectedText")
QOR_SERIALIZED_KEY(listItems, "listItems")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
} // namespace keys

namespace aspect {
QOR_SERIALIZED_KEY(nameText, "Name.Text")
QOR_SERIALIZED_KEY(valueText, "Value.Text")
QOR_SERIALIZED_KEY(valueEditable, "Value.Editable")
QOR_SERIALIZED_KEY(minRange, "MinRange")
QOR_SERIALIZED_KEY(maxRange, "MaxRange")
QOR_SERIALIZED_KEY(multiple, "Multiple")
QOR_SERIALIZED_KEY(metricText, "Metric.Text")
QOR_SERIALIZED_KEY(value, "Value")
QOR_SERIALIZED_KEY(stepValue, "StepValue")
QOR_SERIALIZED_KEY(stepBarEnabled, "StepBar.Enabled")
QOR_SERIALIZED_KEY(iconColor, "Value.Icon.Color")
QOR_SERIALIZED_KEY(iconWidth, "Value.Icon.Width")
QOR_SERIALIZED_KEY(iconHeight, "Value.Icon.Height")
QOR_SERIALIZED_KEY(listItems, "Value.ListItems")
QOR_SERIALIZED_KEY(trueText, "TRUE")
QOR_SERIALIZED_KEY(falseText, "FALSE")
} // namespace aspect

} // namespace

// What every value kind shares: the frame, the row, the publishing frame and the write passes.
#define QOR_DEFINE_PROPERTY_VALUE_KIND(Name, classGUID) \
    QOR_DEFINE_GUI_COMPANION_COPY(Name, I##Name) \
    QOR_DEFINE_GUI_LEVEL_FRAME(Name, PropertyItem2D<T>, I##Name, classGUID, m_reserved) \
    QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, Name<T>, PropertyItem2D<T>) \
    template <typename T> \
    bool_t Name<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!PropertyItem2D<T>::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return visitKeys(reader); \
    } \
    QOR_DEFINE_GUI_ITEM_WRITE_PASSES(Name) \
    template <typename T> \
    bool_t Name<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                              bool_t& headerFlag, bool_t withoutNodes) \
    { \
        if (!PropertyItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, \
                                                          withoutNodes)) \
            return 0; \
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag); \
        return visitKeys(writer); \
    } \
    template <typename T> \
    IInstanceElement2D<T>* Name<T>::createInstanceElementToMatchItem() \
    { \
        return this->createValueRow(); \
    } \
    template <typename T> \
    bool_t Name<T>::copyVariablesToInstanceElement(IElement* element) const \
    { \
        if (!this->getTLIObject()->isDirty()) return 1; \
        IWidget2D<T>* row = element != nullptr && element->findClassGUID(QOR_WIDGET_2D_CLASS_GUID) \
                                ? dynamic_cast<IWidget2D<T>*>(element) \
                                : nullptr; \
        if (row != nullptr) { \
            row->setAspectVariableValueString(aspect::nameText(), this->getText()); \
            publish(row); \
        } \
        return PropertyItem2D<T>::copyVariablesToInstanceElement(element); \
    } \
    template <typename T> \
    Name##Reserved<T>* Name<T>::get##Name##Reserved() const \
    { \
        return m_reserved; \
    }

// A value with its getter and setter; MARK is 1 when the setter marks the item dirty.
#define QOR_PROPERTY_VALUE_ACCESSORS(Name, Type, Getter, Setter, member, MARK) \
    template <typename T> \
    Type Name<T>::Getter() const \
    { \
        return member; \
    } \
    template <typename T> \
    void Name<T>::Setter(Type value) \
    { \
        member = value; \
        if (MARK) this->getTLIObject()->setDirty(1); \
    }

// ---- boolean

QOR_DEFINE_PROPERTY_VALUE_KIND(BooleanPropertyItem2D, QOR_BOOLEAN_PROPERTY_ITEM_2D_CLASS_GUID)
QOR_PROPERTY_VALUE_ACCESSORS(BooleanPropertyItem2D, bool_t, getBooleanValue, setBooleanValue, m_booleanValue, 1)

template <typename T>
void BooleanPropertyItem2D<T>::init_This()
{
    m_booleanValue = 0;
}

template <typename T>
void BooleanPropertyItem2D<T>::release_This()
{
}

template <typename T>
void BooleanPropertyItem2D<T>::copy_Backwards(const BooleanPropertyItem2D<T>* p_src)
{
    assertCopySource(p_src);
    PropertyItem2D<T>::copy_Backwards(p_src);
    m_booleanValue = p_src->m_booleanValue;
}

template <typename T>
template <class Visit>
bool_t BooleanPropertyItem2D<T>::visitKeys(Visit& visit)
{
    return visit(keys::booleanValue(), element_fields::flag(m_booleanValue));
}

template <typename T>
void BooleanPropertyItem2D<T>::publish(IWidget2D<T>* row) const
{
    row->setAspectVariableValueString(aspect::valueText(), m_booleanValue ? aspect::trueText() : aspect::falseText());
}

// ---- number

QOR_DEFINE_PROPERTY_VALUE_KIND(NumberPropertyItem2D, QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, double, getMinRange, setMinRange, m_minRange, 0)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, double, getMaxRange, setMaxRange, m_maxRange, 0)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, double, getMultiple, setMultiple, m_multiple, 0)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, double, getValue, setValue, m_value, 1)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, double, getStepValue, setStepValue, m_stepValue, 1)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, bool_t, hasStepBar, setStepBar, m_stepBar, 1)
QOR_PROPERTY_VALUE_ACCESSORS(NumberPropertyItem2D, bool_t, isEditable, setEditable, m_editable, 1)

template <typename T>
const String& NumberPropertyItem2D<T>::getMetricText() const
{
    return m_metricText;
}

template <typename T>
void NumberPropertyItem2D<T>::setMetricText(const String& text)
{
    m_metricText = text;
}

template <typename T>
void NumberPropertyItem2D<T>::init_This()
{
    m_minRange = -100.0;
    m_maxRange = 100.0;
    m_multiple = 1.0;
    m_metricText.clear();
    m_value = 0.0;
    m_stepValue = 1.0;
    m_stepBar = 1;
    m_editable = 1;
}

template <typename T>
void NumberPropertyItem2D<T>::release_This()
{
}

template <typename T>
void NumberPropertyItem2D<T>::copy_Backwards(const NumberPropertyItem2D<T>* p_src)
{
    assertCopySource(p_src);
    PropertyItem2D<T>::copy_Backwards(p_src);
    m_minRange = p_src->m_minRange;
    m_maxRange = p_src->m_maxRange;
    m_multiple = p_src->m_multiple;
    m_metricText = p_src->m_metricText;
    m_value = p_src->m_value;
    m_stepValue = p_src->m_stepValue;
    m_stepBar = p_src->m_stepBar;
    m_editable = p_src->m_editable;
}

template <typename T>
template <class Visit>
bool_t NumberPropertyItem2D<T>::visitKeys(Visit& visit)
{
    using element_fields::flag;
    using element_fields::scalar;
    return visit(keys::minRange(), scalar(m_minRange)) && visit(keys::maxRange(), scalar(m_maxRange)) &&
           visit(keys::multiple(), scalar(m_multiple)) && visit(keys::metricText(), m_metricText) &&
           visit(keys::value(), scalar(m_value)) && visit(keys::stepValue(), scalar(m_stepValue)) &&
           visit(keys::stepBar(), flag(m_stepBar)) && visit(keys::editable(), flag(m_editable));
}

// The row's number box takes doubles, whatever the widgets' float convention.
template <typename T>
void NumberPropertyItem2D<T>::publish(IWidget2D<T>* row) const
{
    row->setAspectVariableValueDouble(aspect::minRange(), m_minRange);
    row->setAspectVariableValueDouble(aspect::maxRange(), m_maxRange);
    row->setAspectVariableValueDouble(aspect::multiple(), m_multiple);
    row->setAspectVariableValueString(aspect::metricText(), m_metricText);
    row->setAspectVariableValueDouble(aspect::value(), m_value);
    row->setAspectVariableValueBool(aspect::valueEditable(), m_editable);
    row->setAspectVariableValueDouble(aspect::stepValue(), m_stepValue);
    row->setAspectVariableValueBool(aspect::stepBarEnabled(), m_stepBar);
}

// ---- text

QOR_DEFINE_PROPERTY_VALUE_KIND(TextPropertyItem2D, QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID)
QOR_PROPERTY_VALUE_ACCESSORS(TextPropertyItem2D, bool_t, isEditable, setEditable, m_editable, 1)

template <typename T>
const String& TextPropertyItem2D<T>::getTextValue() const
{
    return m_textValue;
}

template <typename T>
void TextPropertyItem2D<T>::setTextValue(const String& text)
{
    m_textValue = text;
    this->getTLIObject()->setDirty(1);
}

template <typename T>
void TextPropertyItem2D<T>::init_This()
{
    m_textValue.clear();
    m_editable = 1;
}

template <typename T>
void TextPropertyItem2D<T>::release_This()
{
    m_textValue.clear();
}

template <typename T>
void TextPropertyItem2D<T>::copy_Backwards(const TextPropertyItem2D<T>* p_src)
{
    assertCopySource(p_src);
    PropertyItem2D<T>::copy_Backwards(p_src);
    m_textValue = p_src->m_textValue;
    m_editable = p_src->m_editable;
}

template <typename T>
template <class Visit>
bool_t TextPropertyItem2D<T>::visitKeys(Visit& visit)
{
    return visit(keys::textValue(), m_textValue) && visit(keys::editable(), element_fields::flag(m_editable));
}

template <typename T>
void TextPropertyItem2D<T>::publish(IWidget2D<T>* row) const
{
    row->setAspectVariableValueString(aspect::valueText(), m_textValue);
    row->setAspectVariableValueBool(aspect::valueEditable(), m_editable);
}

// ---- list

QOR_DEFINE_PROPERTY_VALUE_KIND(ListPropertyItem2D, QOR_LIST_PROPERTY_ITEM_2D_CLASS_GUID)
QOR_PROPERTY_VALUE_ACCESSORS(ListPropertyItem2D, uint32_t, getSelectedIndex, setSelectedIndex, m_selectedIndex, 0)

template <typename T>
const String& ListPropertyItem2D<T>::getSelectedName() const
{
    return m_selectedName;
}

template <typename T>
void ListPropertyItem2D<T>::setSelectedName(const String& name)
{
    m_selectedName = name;
}

template <typename T>
const ColorRGBA<float>& ListPropertyItem2D<T>::getSelectedColor() const
{
    return m_selectedColor;
}

template <typename T>
ColorRGBA<float>& ListPropertyItem2D<T>::getMutableSelectedColor()
{
    return m_selectedColor;
}

template <typename T>
void ListPropertyItem2D<T>::setSelectedColor(const ColorRGBA<float>& color)
{
    m_selectedColor = color;
    this->getTLIObject()->setDirty(1);
}

template <typename T>
const String& ListPropertyItem2D<T>::getSelectedText() const
{
    return m_selectedText;
}

template <typename T>
void ListPropertyItem2D<T>::setSelectedText(const String& text)
{
    m_selectedText = text;
    this->getTLIObject()->setDirty(1);
}

template <typename T>
IListOfObjects* ListPropertyItem2D<T>::getListItems() const
{
    return m_listItems;
}

template <typename T>
IListOfObjects* ListPropertyItem2D<T>::getMutableListItems(bool_t addRef)
{
    IListOfObjects* list = getMutableMember(m_listItems, addRef);
    this->getTLIObject()->setDirty(1);
    return list;
}

template <typename T>
void ListPropertyItem2D<T>::clearListItems()
{
    if (m_listItems == nullptr) return;
    clearMember(m_listItems);
    this->getTLIObject()->setDirty(1);
}

template <typename T>
void ListPropertyItem2D<T>::init_This()
{
    m_selectedName.clear();
    m_selectedIndex = 0;
    m_selectedColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    m_selectedText.clear();
    m_listItems = nullptr;
}

template <typename T>
void ListPropertyItem2D<T>::release_This()
{
    clearMember(m_listItems);
    m_selectedName.clear();
    m_selectedColor = ColorRGBA<float>();
    m_selectedText.clear();
}

// The two items never share a list of choices.
template <typename T>
void ListPropertyItem2D<T>::copy_Backwards(const ListPropertyItem2D<T>* p_src)
{
    assertCopySource(p_src);
    PropertyItem2D<T>::copy_Backwards(p_src);
    m_selectedName = p_src->m_selectedName;
    m_selectedIndex = p_src->m_selectedIndex;
    m_selectedColor = p_src->m_selectedColor;
    m_selectedText = p_src->m_selectedText;
    IListOfObjects* copied = cloneMember(p_src->m_listItems);
    clearMember(m_listItems);
    m_listItems = copied;
}

template <typename T>
template <class Visit>
bool_t ListPropertyItem2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    return visit(keys::selectedName(), m_selectedName) && visit(keys::selectedIndex(), m_selectedIndex) &&
           visit(keys::selectedColor(), structure(m_selectedColor)) && visit(keys::selectedText(), m_selectedText) &&
           visit(keys::listItems(), heldObject(m_listItems, keys::listOfObjects()));
}

template <typename T>
void ListPropertyItem2D<T>::publish(IWidget2D<T>* row) const
{
    row->setAspectVariableValueString(aspect::valueText(), m_selectedText);
    row->setAspectVariableValueColorRGBAFloat(aspect::iconColor(), m_selectedColor);
    row->setAspectVariableValueFloat(aspect::iconWidth(), static_cast<float>(this->getIconSize().width));
    row->setAspectVariableValueFloat(aspect::iconHeight(), static_cast<float>(this->getIconSize().height));
    row->setAspectVariableValueObjectByRef(aspect::listItems(), m_listItems);
}

#define QOR_INSTANTIATE_PROPERTY_VALUE_KIND(Name) \
    template class Name##Companion<float>; \
    template class Name##Companion<double>; \
    template class Name<float>; \
    template class Name<double>;
QOR_PROPERTY_VALUE_KINDS(QOR_INSTANTIATE_PROPERTY_VALUE_KIND)
#undef QOR_INSTANTIATE_PROPERTY_VALUE_KIND

} // namespace qor
