/*
 * Implements a combo box widget for float and double that keeps the look of the selected item, a
 * background, a border and a list of drop-down items. Setters store a property and pass on a
 * lambda that publishes its aspect variables, while updateComboBoxAspect publishes the whole set
 * from the same members. m_byReference tells whether the list is shared or the combo box's own;
 * serialization and the GUID walks leave the items of a shared list alone. holdList replaces the
 * list and leaves m_byReference to its callers, who must set it to match. Properties can also be
 * set by path, with the base widget as fallback.
 */
#include "qor_comboBox.h"

#include "qor_constantNameMap.h"
#include "qor_fieldLookup.h"
#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {

namespace keys {
// visitKeys uses these keys for whatever visit it is given, so a changed string no longer matches
// data stored under the old one.
QOR_SERIALIZED_KEY(selectedItemTextColor, "selectedItemTextColor")
QOR_SERIALIZED_KEY(selectedItemTextFont, "selectedItemTextFont")
QOR_SERIALIZED_KEY(selectedItemIconSize, "selectedItemIconSize")
QOR_SERIALIZED_KEY(border, "border")
QOR_SERIALIZED_KEY(selectedItemName, "selectedItemName")
QOR_SERIALIZED_KEY(selectedItemIndex, "selectedItemIndex")
QOR_SERIALIZED_KEY(selectedItemText, "selectedItemText")
QOR_SERIALIZED_KEY(dropDownMenuItems, "dropDownMenuItems")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
} // namespace keys

namespace variables {
// These names are written directly by the code below; those of the font and the two painted layers
// come from their own name tables. A name added here also belongs in the list of
// isControlAspectVariable.
QOR_SERIALIZED_KEY(textString, "SelectedItem.Text.String")
QOR_SERIALIZED_KEY(textColor, "SelectedItem.Text.Color")
QOR_SERIALIZED_KEY(iconX, "SelectedItem.Icon.X")
QOR_SERIALIZED_KEY(iconWidth, "SelectedItem.Icon.Width")
QOR_SERIALIZED_KEY(iconHeight, "SelectedItem.Icon.Height")
} // namespace variables

const PaintedLayerNames& selectedItemIconNames()
{
    // The object is created on the first call and never deleted, so the pointer stored in
    // m_selectedItemIcon.m_names stays valid even for widgets destroyed during program exit.
    static const PaintedLayerNames& names = *new PaintedLayerNames("selectedItemIcon", "SelectedItem.Icon");
    return names;
}

const FontVariableNames& textFontNames()
{
    static const FontVariableNames& names = *new FontVariableNames("SelectedItem.Text.Font");
    return names;
}

// The icon sits 9 units in unless it has no width (a NaN width counts as one).
template <typename T>
float iconOffset(T width)
{
    // A width of 16 gives 9 and a width of 0 gives 0; a negative width compares unequal to zero
    // and gives 9 as well.
    return width == T(0) ? 0.0f : 9.0f;
}

// The texts of the walks' warnings, per scalar type.
template <typename T>
struct ComboBoxSignatures;
// #Scalar puts the type's name into the literal, so the float version contains "with T = float".
// The primary template is only declared, so using the class with a scalar that has no
// specialisation here fails to compile.
#define QOR_DEFINE_COMBO_BOX_SIGNATURES(Scalar) \
    template <> \
    struct ComboBoxSignatures<Scalar> { \
        static constexpr const char* collectResources = \
            "void qor::ComboBoxWidget2D<T>::collectResourceGUIDReferences(bool_t, qor::HashMultiSet<qor::String, " \
            "guid_t>&) const [with T = " #Scalar "; bool_t = unsigned char]"; \
        static constexpr const char* collectGUIDs = \
            "void qor::ComboBoxWidget2D<T>::collectGUIDsWhereAvailable(bool_t, qor::List<guid_t>&) const [with T " \
            "= " #Scalar "; bool_t = unsigned char]"; \
        static constexpr const char* replaceGUIDs = \
            "void qor::ComboBoxWidget2D<T>::replaceGUIDsWhereAvailable(bool_t, qor::HashMap<guid_t, guid_t>&) " \
            "[with T = " #Scalar "; bool_t = unsigned char]"; \
    };
QOR_DEFINE_COMBO_BOX_SIGNATURES(float)
QOR_DEFINE_COMBO_BOX_SIGNATURES(double)
#undef QOR_DEFINE_COMBO_BOX_SIGNATURES

} // namespace

// ---- the levels

template <typename T>
ComboBoxWidget2D<T>::ComboBoxWidget2D()
    : m_border(BorderTypeEnum::NORMAL), m_selectedItemIndex(0), m_dropDownMenuItems(nullptr), m_byReference(0)
{
    // The icon layer needs its own names because its variables start with SelectedItem.Icon; this
    // constructor sets none for m_background.
    m_selectedItemIcon.m_names = &selectedItemIconNames();
    this->startControl();
}

template <typename T>
ComboBoxWidget2D<T>::~ComboBoxWidget2D()
{
    // The qualified call runs exactly this level's release. It leaves the list pointer null, so a
    // release that already happened does not drop the list's reference twice.
    ComboBoxWidget2D<T>::release_This();
}

template <typename T>
void ComboBoxWidget2D<T>::init_This()
{
    m_selectedItemTextColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    m_selectedItemTextFont = defaultControlFont();
    // With this default width of 16, iconOffset places the icon at X = 9.
    m_selectedItemIconSize = RectSize<T>(16, 16);
    m_selectedItemIcon.init_This(DrawingPatternTypeEnum::IMAGE, ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f));
    m_background.init_This(DrawingPatternTypeEnum::COLOR, ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f));
    m_border = BorderTypeEnum::NORMAL;
    m_selectedItemName.clear();
    m_selectedItemIndex = 0;
    m_selectedItemText.clear();
    // The pointer is overwritten without a release, so a combo box that still holds a list must go
    // through release_This first or the list's reference is lost.
    m_dropDownMenuItems = nullptr;
    m_byReference = 0;
}

template <typename T>
void ComboBoxWidget2D<T>::release_This()
{
    m_selectedItemIcon.release_This();
    m_background.release_This();
    m_selectedItemName.clear();
    m_selectedItemText.clear();
    // One release fits both modes: a shared list was given an extra reference by holdList, and an
    // owned list came with its own.
    if (m_dropDownMenuItems != nullptr) m_dropDownMenuItems->release();
    m_dropDownMenuItems = nullptr;
}

// A list held by reference stays shared; an owned one is cloned.
template <typename T>
void ComboBoxWidget2D<T>::copy_This(const ComboBoxWidget2D<T>& source)
{
    m_selectedItemTextColor = source.m_selectedItemTextColor;
    m_selectedItemTextFont = source.m_selectedItemTextFont;
    m_selectedItemIconSize = source.m_selectedItemIconSize;
    m_selectedItemIcon.copy_This(source.m_selectedItemIcon);
    m_background.copy_This(source.m_background);
    m_border = source.m_border;
    m_selectedItemName = source.m_selectedItemName;
    m_selectedItemIndex = source.m_selectedItemIndex;
    m_selectedItemText = source.m_selectedItemText;
    // Passing on the source's mode gives this combo box either its own reference to the shared
    // list or its own clone. The flag copied next keeps later walks and visits in agreement with
    // that choice.
    if (source.m_dropDownMenuItems != nullptr) holdList(source.m_dropDownMenuItems, source.m_byReference);
    m_byReference = source.m_byReference;
}

// A list held by reference is written as a null reference; a list read is the combo box's own.
template <typename T>
template <class Visit>
bool_t ComboBoxWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // The chain stops at the first key whose visit fails: the members after it are not visited,
    // and neither is the list. The order of the operands is therefore the order of the keys.
    if (!(visit(keys::selectedItemTextColor(), structure(m_selectedItemTextColor)) &&
          visit(keys::selectedItemTextFont(), structure(m_selectedItemTextFont)) &&
          visit(keys::selectedItemIconSize(), structure(m_selectedItemIconSize)) &&
          m_selectedItemIcon.visitKeys(visit) && m_background.visitKeys(visit) &&
          visit(keys::border(), enumeration(m_border, &constantMapCallbackBorderTypeEnum)) &&
          visit(keys::selectedItemName(), m_selectedItemName) &&
          visit(keys::selectedItemIndex(), m_selectedItemIndex) &&
          visit(keys::selectedItemText(), m_selectedItemText)))
        return 0;
    // The visit works on a local pointer so that it never sees a shared list.
    IListOfObjects* owned = m_byReference ? nullptr : m_dropDownMenuItems;
    const bool_t visited = visit(keys::dropDownMenuItems(), heldObject(owned, keys::listOfObjects()));
    // The pointer is written back only in owning mode; otherwise the null local would replace the
    // shared list's pointer without releasing its reference. The write happens even if the visit
    // failed, so the member follows whatever the visit did to the pointer.
    if (!m_byReference) m_dropDownMenuItems = owned;
    return visited;
}

template <typename T>
bool_t ComboBoxWidget2D<T>::isControlAspectVariable(const String& name)
{
    // Every entry carries the value 0, so the map serves as a set of names. The border is not
    // among them because it is applied by selectBorderFeature and not through a variable.
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"SelectedItem.Text.Color", 0},       {"SelectedItem.Text.Font.Family", 0},
        {"SelectedItem.Text.Font.Size", 0},   {"SelectedItem.Text.Font.Bold", 0},
        {"SelectedItem.Text.Font.Italic", 0}, {"SelectedItem.Text.Font.Underline", 0},
        {"SelectedItem.Text.Font.StrikeOut", 0}, {"SelectedItem.Text.Font.Raster", 0},
        {"SelectedItem.Icon.X", 0},           {"SelectedItem.Icon.Width", 0},
        {"SelectedItem.Icon.Height", 0},      {"SelectedItem.Icon.Color", 0},
        {"SelectedItem.Icon.Image", 0},       {"SelectedItem.Icon.Image.SubImageID", 0},
        {"Background.Color.Hidden", 0},       {"Background.Color", 0},
        {"Background.Image.Hidden", 0},       {"Background.Image", 0},
        {"Background.Image.SubImageID", 0},   {"SelectedItem.Text.String", 0}};
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    return isListedAspectVariable(names, name);
}

// The background's image before the icon's.
template <typename T>
void ComboBoxWidget2D<T>::collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const
{
    // Only the two layers are covered here; the images of the drop-down items are reached by
    // collectResourceGUIDReferences through walkOwnedItems.
    m_background.collectResourceGUIDs(references);
    m_selectedItemIcon.collectResourceGUIDs(references);
}

template <typename T>
void ComboBoxWidget2D<T>::replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
{
    m_background.replaceResourceGUIDs(oldToNew);
    m_selectedItemIcon.replaceResourceGUIDs(oldToNew);
}

// Files may hand the combo box a list with entries that are no list items: those are skipped with
// a WARNING rather than ending the process.
template <typename T>
template <class Walk>
void ComboBoxWidget2D<T>::walkOwnedItems(bool_t recursive, const char* function, Walk&& walk) const
{
    // Items of a shared list do not belong to this combo box, so they are neither collected nor
    // given new GUIDs through it. A non-recursive request stops at the combo box itself.
    if (!recursive || m_byReference || m_dropDownMenuItems == nullptr) return;
    for (ListOfObjectsIterator it = m_dropDownMenuItems->beginConst(); it != m_dropDownMenuItems->endConst(); ++it) {
        IObject* item = *it;
        // The null test must come first because the next one calls the item. Both the class GUID
        // and the cast must agree before an entry counts as a list item for this T; the cast's
        // result serves only as a test, and the walk gets the plain object.
        if (item == nullptr || !item->findClassGUID(IListItem2D<T>::getClassGUIDStatic()) ||
            dynamic_cast<IListItem2D<T>*>(item) == nullptr) {
            // The function text comes from the calling walk, so the log tells which of the three
            // operations met the entry.
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                         "The drop-down list holds an entry that is not a list item, it is skipped");
            continue;
        }
        walk(item);
    }
}

template <typename T>
void ComboBoxWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                        HashMultiSet<String, guid_t>& references) const
{
    Skeleton::collectResourceGUIDReferences(recursive, references);
    walkOwnedItems(recursive, ComboBoxSignatures<T>::collectResources,
                   [&](IObject* item) { item->collectResourceGUIDReferences(recursive, references); });
}

template <typename T>
void ComboBoxWidget2D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Skeleton::collectGUIDsWhereAvailable(recursive, guids);
    walkOwnedItems(recursive, ComboBoxSignatures<T>::collectGUIDs,
                   [&](IObject* item) { item->collectGUIDsWhereAvailable(recursive, guids); });
}

template <typename T>
void ComboBoxWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Skeleton::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // walkOwnedItems is const, but that protects only the combo box's members: the items are
    // reached through a plain pointer, and so this walk may change their GUIDs.
    walkOwnedItems(recursive, ComboBoxSignatures<T>::replaceGUIDs,
                   [&](IObject* item) { item->replaceGUIDsWhereAvailable(recursive, oldToNew); });
}

// ---- the aspect

template <typename T>
void ComboBoxWidget2D<T>::writeIconSize(IComboBoxWidget2D<T>* me) const
{
    // X depends on the width, so the two are published together: a 16 by 16 icon gives X 9, width
    // 16 and height 16, while a width of 0 gives X 0.
    me->setAspectVariableValueFloat(variables::iconX(), iconOffset(m_selectedItemIconSize.width));
    me->setAspectVariableValueFloat(variables::iconWidth(), static_cast<float>(m_selectedItemIconSize.width));
    me->setAspectVariableValueFloat(variables::iconHeight(), static_cast<float>(m_selectedItemIconSize.height));
}

template <typename T>
void ComboBoxWidget2D<T>::updateComboBoxAspect()
{
    IComboBoxWidget2D<T>* me = this->self();
    // The border comes before the lock test because the lock covers the aspect variables only; a
    // combo box with locked variables still gets its border feature.
    selectBorderFeature(me, m_border);
    if (me->areAspectVariablesLocked()) return;
    me->setAspectVariableValueString(variables::textString(), m_selectedItemText);
    me->setAspectVariableValueColorRGBAFloat(variables::textColor(), m_selectedItemTextColor);
    textFontNames().write(me, m_selectedItemTextFont);
    writeIconSize(me);
    m_selectedItemIcon.writeAll(me, LayerOrder::FLAGS_FIRST);
    m_background.writeAll(me, LayerOrder::FLAGS_FIRST);
}

// ---- properties

template <typename T>
const ColorRGBA<float>& ComboBoxWidget2D<T>::getSelectedItemTextColor() const
{
    return m_selectedItemTextColor;
}
// Writing through the returned reference publishes nothing. The aspect shows the change only after
// updateComboBoxAspect or another write of the same variable.
template <typename T>
ColorRGBA<float>& ComboBoxWidget2D<T>::getMutableSelectedItemTextColor()
{
    return m_selectedItemTextColor;
}
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemTextColor(const ColorRGBA<float>& color)
{
    // The lambda publishes the member and not the argument, so it relies on the new colour being
    // stored before it runs.
    this->setLookProperty(m_selectedItemTextColor, color, [this](IComboBoxWidget2D<T>* me) {
        me->setAspectVariableValueColorRGBAFloat(variables::textColor(), m_selectedItemTextColor);
    });
}

template <typename T>
const FontDescription& ComboBoxWidget2D<T>::getSelectedItemTextFont() const
{
    return m_selectedItemTextFont;
}
template <typename T>
FontDescription& ComboBoxWidget2D<T>::getMutableSelectedItemTextFont()
{
    return m_selectedItemTextFont;
}
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemTextFont(const FontDescription& font)
{
    this->setLookProperty(m_selectedItemTextFont, font,
                          [this](IComboBoxWidget2D<T>* me) { textFontNames().write(me, m_selectedItemTextFont); });
}

template <typename T>
const RectSize<T>& ComboBoxWidget2D<T>::getSelectedItemIconSize() const
{
    return m_selectedItemIconSize;
}
template <typename T>
RectSize<T>& ComboBoxWidget2D<T>::getMutableSelectedItemIconSize()
{
    return m_selectedItemIconSize;
}
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemIconSize(const RectSize<T>& size)
{
    // All three icon variables are written even if only the height changed; going from width 0 to
    // 16 also moves X from 0 to 9.
    this->setLookProperty(m_selectedItemIconSize, size, [this](IComboBoxWidget2D<T>* me) { writeIconSize(me); });
}

QOR_DEFINE_CONTROL_LAYER_OPERATIONS(ComboBoxWidget2D, IComboBoxWidget2D, SelectedItemIcon, m_selectedItemIcon)
QOR_DEFINE_CONTROL_LAYER_OPERATIONS(ComboBoxWidget2D, IComboBoxWidget2D, Background, m_background)

template <typename T>
BorderTypeEnum ComboBoxWidget2D<T>::getBorder() const
{
    return m_border;
}

// Stored without comparison; the feature follows whatever the locks.
template <typename T>
void ComboBoxWidget2D<T>::setBorder(BorderTypeEnum border)
{
    m_border = border;
    selectBorderFeature(this->self(), m_border);
}

template <typename T>
const String& ComboBoxWidget2D<T>::getSelectedItemName() const
{
    return m_selectedItemName;
}
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemName(const String& name)
{
    m_selectedItemName = name;
}
template <typename T>
uint32_t ComboBoxWidget2D<T>::getSelectedItemIndex() const
{
    return m_selectedItemIndex;
}
// The index is only stored: it is not compared with the length of the list, and the name and text
// of the selected item stay as they are. A caller changing the selection sets each of them.
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemIndex(uint32_t index)
{
    m_selectedItemIndex = index;
}
template <typename T>
const String& ComboBoxWidget2D<T>::getSelectedItemText() const
{
    return m_selectedItemText;
}
template <typename T>
void ComboBoxWidget2D<T>::setSelectedItemText(const String& text)
{
    // This changes the displayed text only; the selected name and index are separate members that
    // the caller keeps in step.
    this->setLookProperty(m_selectedItemText, text, [this](IComboBoxWidget2D<T>* me) {
        me->setAspectVariableValueString(variables::textString(), m_selectedItemText);
    });
}

// ---- the drop-down items

template <typename T>
void ComboBoxWidget2D<T>::holdList(IListOfObjects* list, bool_t byReference)
{
    // The new list is secured before the old one is released, which matters when both are the same
    // object. With a count of 1, sharing it again goes 1, 2, 1; releasing first would reach 0 and
    // destroy the list before it could be taken.
    IListOfObjects* held = nullptr;
    if (list != nullptr) {
        if (byReference) {
            // The combo box takes a reference of its own, so the caller keeps its reference and
            // remains responsible for it.
            list->addRef();
            held = list;
        } else {
            // The clone arrives as a plain object with a reference to give back. If it turns out
            // not to be a list, it is released here and the combo box ends up with no list.
            IObject* copied = list->clone();
            held = dynamic_cast<IListOfObjects*>(copied);
            if (held == nullptr && copied != nullptr) copied->release();
        }
    }
    // The member already points to the new list when the old one is released, so anything that
    // runs during that release does not find a dying list here.
    IListOfObjects* previous = m_dropDownMenuItems;
    m_dropDownMenuItems = held;
    if (previous != nullptr) previous->release();
}

// The pointer is returned without an added reference, so it is good only while the combo box keeps
// this list, unless the caller adds one.
template <typename T>
IListOfObjects* ComboBoxWidget2D<T>::getDropDownMenuItems() const
{
    return m_dropDownMenuItems;
}

template <typename T>
IListOfObjects* ComboBoxWidget2D<T>::getMutableDropDownMenuItems(bool_t addRef)
{
    if (m_dropDownMenuItems == nullptr) {
        m_dropDownMenuItems = qor_createObject<IListOfObjects>();
        // A list created here is the combo box's own. The flag may still be 1, for example after
        // setDropDownMenuItems(nullptr, 1), and would then make visitKeys and the walks pass over
        // the new list.
        m_byReference = 0;
    }
    // With addRef set the caller owns a reference and must release it. The null test covers a
    // failed creation. A list held by reference is returned as it is, so edits to it reach its
    // other holders.
    if (addRef && m_dropDownMenuItems != nullptr) m_dropDownMenuItems->addRef();
    return m_dropDownMenuItems;
}

template <typename T>
void ComboBoxWidget2D<T>::setDropDownMenuItems(IListOfObjects* list, bool_t byReference)
{
    holdList(list, byReference);
    // holdList does not touch the flag, so it is recorded here; without this a shared list could
    // be serialized as an owned one, or the reverse.
    m_byReference = byReference;
}

template <typename T>
void ComboBoxWidget2D<T>::clearDropDownMenuItems()
{
    if (m_dropDownMenuItems == nullptr) return;
    holdList(nullptr, 0);
    m_byReference = 0;
}

template <typename T>
ComboBoxWidget2DReserved<T>* ComboBoxWidget2D<T>::getComboBoxWidget2DReserved() const
{
    return this->getControlReserved();
}

// ---- reflection

namespace {

// An empty rest refers to the whole colour, and any other rest is resolved by the colour itself.
// The result points into the combo box and must not be used after it is gone.
template <typename T>
VariableReferenceAbstract* resolveIconColor(ComboBoxWidget2D<T>& combo, const String& rest, unsigned int)
{
    if (field_lookup::isEmptyRest(rest))
        return new VariableReference<ColorRGBA<float> >(&combo.m_selectedItemIcon.m_color);
    return combo.m_selectedItemIcon.m_color.getVariableReferenceByPath(rest);
}

} // namespace

template <typename T>
VariableReferenceAbstract* ComboBoxWidget2D<T>::getVariableReferenceByPath(const String& path)
{
    typedef ComboBoxWidget2D<T> Combo;
    // The icon colour needs a function of its own because it lives inside the icon layer, while
    // the other two entries name direct members of the combo box.
    static constexpr field_lookup::FieldCase<Combo> cases[] = {
        field_lookup::exact<&Combo::m_selectedItemText>("selectedItemText"),
        field_lookup::nested<&Combo::m_selectedItemIconSize>("selectedItemIconSize"),
        {"selectedItemIconColor", &resolveIconColor<T>}};
    return field_lookup::lookup<Widget2D<T> >(*this, path, cases);
}

// Values are taken only in the type each path names; any other type goes to the base widget (the
// list path answers 0).
template <typename T>
bool_t ComboBoxWidget2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    // The position in this array is the case number in the switch below, so 0 is the text and 4
    // the border. A new name needs its case and a higher count in createMapOfStringCases.
    static const char* names[] = {"selectedItemText", "selectedItemIconSize", "selectedItemIconColor",
                                  "dropDownMenuItems", "border"};
    static const HashMap<String, unsigned int>* const cases = String::createMapOfStringCases(5, names);
    String root, rest;
    String::getStringPathRoot(path, root, rest);
    unsigned int index = 0;
    IComboBoxWidget2D<T>* me = this->self();
    // A lock holds back only the publishing: the cases below store the new value in the member
    // either way, and updateComboBoxAspect can publish it later.
    const bool_t locked = me->areAspectVariablesLocked();
    switch (String::getCaseFromString(root, index, *cases)) {
    case 0:
        if (IVariableValue<String>* text = typedVariableValue<String>(value, VARIABLE_TYPE_STRING)) {
            m_selectedItemText = text->getValue();
            if (!locked) me->setAspectVariableValueString(variables::textString(), m_selectedItemText);
            return 1;
        }
        break;
    case 1:
        // The value must be a float even when T is double, and it is converted on storing. A rest
        // other than width or height leaves the switch and goes to the base widget.
        if (IVariableValue<float>* number = typedVariableValue<float>(value, VARIABLE_TYPE_FLOAT)) {
            const String width("width"), height("height");
            if (rest == width) {
                m_selectedItemIconSize.width = static_cast<T>(number->getValue());
                if (!locked) {
                    // The offset is published with the width because it is derived from it;
                    // setting the width to 0 moves X from 9 to 0. The height case has no such
                    // companion.
                    me->setAspectVariableValueFloat(variables::iconX(), iconOffset(m_selectedItemIconSize.width));
                    me->setAspectVariableValueFloat(variables::iconWidth(),
                                                    static_cast<float>(m_selectedItemIconSize.width));
                }
                return 1;
            }
            if (rest == height) {
                m_selectedItemIconSize.height = static_cast<T>(number->getValue());
                if (!locked)
                    me->setAspectVariableValueFloat(variables::iconHeight(),
                                                    static_cast<float>(m_selectedItemIconSize.height));
                return 1;
            }
        }
        break;
    case 2:
        if (IVariableValue<ColorRGBA<float> >* color = typedVariableValue<ColorRGBA<float> >(value, VARIABLE_TYPE_COLOR_RGBA_FLOAT)) {
            m_selectedItemIcon.m_color = color->getValue();
            if (!locked) m_selectedItemIcon.writeColor(me);
            return 1;
        }
        break;
    case 3: {
        IVariableValue<IObject*>* reference = typedVariableValue<IObject*>(value, VARIABLE_TYPE_OBJECT_REFERENCE);
        if (reference == nullptr) return 0;
        IObject* object = reference->getValue();
        // A null reference is a valid value and means no list: the held one is released and the
        // flag returns to owning mode.
        if (object == nullptr) {
            holdList(nullptr, 0);
            m_byReference = 0;
            return 1;
        }
        IListOfObjects* list = object->findClassGUID(QOR_LIST_OF_OBJECTS_CLASS_GUID)
                                   ? dynamic_cast<IListOfObjects*>(object)
                                   : nullptr;
        // An object that is not a list leaves the held list unchanged, and the path still counts
        // as handled.
        if (list == nullptr) return 1;
        // A reference that asks for cloning gives the combo box its own copy, flag 0; otherwise
        // the list is shared, flag 1. The same value goes to holdList and to the member so that
        // the two agree.
        const bool_t byReference = reference->isCloneObject() ? 0 : 1;
        holdList(list, byReference);
        m_byReference = byReference;
        return 1;
    }
    case 4:
        if (IVariableValue<int>* border = typedVariableValue<int>(value, VARIABLE_TYPE_INT32)) {
            // setBorder stores the value and selects the border feature in one step, and like
            // updateComboBoxAspect it does so without regard to locked.
            me->setBorder(static_cast<BorderTypeEnum>(border->getValue()));
            return 1;
        }
        break;
    default:
        break;
    }
    // The base widget gets the full path and not the rest, since it has to find the root name for
    // itself.
    return Widget2D<T>::setVariableValueByPath(path, value);
}

// The member definitions are in this source file, so other files can link only against the types
// instantiated here. A further scalar needs a line here and a ComboBoxSignatures specialisation.
template class ComboBoxWidget2D<float>;
template class ComboBoxWidget2D<double>;

} // namespace qor
