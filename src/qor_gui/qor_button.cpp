/*
 * Implements a button widget: its caption, font, icons and status, and the rules by which a check
 * request changes it and its siblings. The fields hold the values, and the write functions push
 * them into named variables of the widget's aspect; setters push what they change,
 * updateButtonAspect pushes the whole look. The status picks the aspect state, separately from
 * those variables. A check request goes either to the list item the button stands for or, by
 * behaviour, to the button and its siblings, while the parent remembers the last checked element
 * as the anchor for range selection.
 */
#include "qor_button.h"

#include "qor_checkRules.h"
#include "qor_constantNameMap.h"
#include "qor_guiEnumerationNames.h"

namespace qor {

namespace {

namespace keys {
// The keys from text to status name fields in the serialized data, so changing one breaks the
// reading of data already written. textures is the category under which icon GUIDs are reported,
// and checkState and normalState are names of aspect states.
QOR_SERIALIZED_KEY(text, "text")
QOR_SERIALIZED_KEY(textColor, "textColor")
QOR_SERIALIZED_KEY(textFont, "textFont")
QOR_SERIALIZED_KEY(shortcutText, "shortcutText")
QOR_SERIALIZED_KEY(iconSize, "iconSize")
QOR_SERIALIZED_KEY(iconColor, "iconColor")
QOR_SERIALIZED_KEY(behavior, "behavior")
QOR_SERIALIZED_KEY(status, "status")
QOR_SERIALIZED_KEY(textures, "Textures")
QOR_SERIALIZED_KEY(checkState, "Check")
QOR_SERIALIZED_KEY(normalState, "Normal")
} // namespace keys

namespace variables {
// Names of aspect variables, as the write functions use them. isControlAspectVariable keeps its
// own list of texts, so a name added here needs an entry there too.
QOR_SERIALIZED_KEY(textString, "Text.String")
QOR_SERIALIZED_KEY(textColor, "Text.Color")
QOR_SERIALIZED_KEY(fontFamily, "Text.Font.Family")
QOR_SERIALIZED_KEY(fontSize, "Text.Font.Size")
QOR_SERIALIZED_KEY(fontBold, "Text.Font.Bold")
QOR_SERIALIZED_KEY(fontItalic, "Text.Font.Italic")
QOR_SERIALIZED_KEY(fontUnderline, "Text.Font.Underline")
QOR_SERIALIZED_KEY(fontStrikeOut, "Text.Font.StrikeOut")
QOR_SERIALIZED_KEY(fontRaster, "Text.Font.Raster")
QOR_SERIALIZED_KEY(shortcutText, "Shortcut.Text.String")
QOR_SERIALIZED_KEY(textX, "Text.X")
QOR_SERIALIZED_KEY(iconWidth, "Icon.Width")
QOR_SERIALIZED_KEY(iconHeight, "Icon.Height")
QOR_SERIALIZED_KEY(iconColor, "Icon.Color")
} // namespace variables

// The file keys of the icon references, in declaration order.
const String& iconKey(unsigned int reference)
{
// Adjacent literals join, so a Name of Abc gives AbcImageID, which the constructor below turns
// into abcImageID.
#define QOR_BUTTON_ICON_KEY(Name, index) "" #Name "ImageID",
    static const char* const texts[ICON_REFERENCE_COUNT] = {QOR_ICON_REFERENCES(QOR_BUTTON_ICON_KEY)};
#undef QOR_BUTTON_ICON_KEY
    struct Keys {
        String m_keys[ICON_REFERENCE_COUNT];
        Keys()
        {
            for (unsigned int index = 0; index < ICON_REFERENCE_COUNT; ++index) {
                m_keys[index] = texts[index];
                m_keys[index].m_data[0] = static_cast<char>(tolower(m_keys[index].m_data[0]));
            }
        }
    };
    // Built on the first call and never deleted, so the references handed out stay valid until the
    // program ends, even while other static objects are destroyed. The index is not checked; it
    // has to be below ICON_REFERENCE_COUNT.
    static const Keys& all = *new Keys();
    return all.m_keys[reference];
}

// Left without a definition, so that using the check rules with a scalar not listed below fails to
// compile.
template <typename T>
struct ButtonSignatures;
#define QOR_DEFINE_BUTTON_SIGNATURES(Scalar) \
    template <> \
    struct ButtonSignatures<Scalar> { \
        static constexpr const char* setChecked = "void qor::ButtonWidget2D<T>::setChecked(bool_t, " \
                                                  "qor::SelectionModeEnum) [with T = " #Scalar \
                                                  "; bool_t = unsigned char]"; \
    };
QOR_DEFINE_BUTTON_SIGNATURES(float)
QOR_DEFINE_BUTTON_SIGNATURES(double)
#undef QOR_DEFINE_BUTTON_SIGNATURES

// The sibling buttons of the check rules: every child of the parent that is a button; a null child
// is a broken invariant.
template <typename T>
struct SiblingButtons {
    IButtonWidget2D<T>* as(IObject* object)
    {
        if (object == nullptr) qor_assertFailed(ButtonSignatures<T>::setChecked, "*it != NULL");
        // The class GUID is asked before the cast is tried. A child that fails either test yields
        // null, which setChecked takes as "not a button".
        if (!object->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID)) return nullptr;
        return dynamic_cast<IButtonWidget2D<T>*>(object);
    }
    static bool isSelection(IButtonWidget2D<T>* button)
    {
        return button->getBehavior() == ButtonWidget2DBehaviorEnum::SELECTION;
    }
    static void check(IButtonWidget2D<T>* button, bool checked)
    {
        // Goes through setStatus and not the field, so the sibling switches its aspect state as
        // well.
        button->setStatus(checked ? ButtonWidget2DStatusEnum::CHECK : ButtonWidget2DStatusEnum::NORMAL);
    }
};

// A child list in order, for the range-for walks of the check rules.
class ChildObjects {
public:
    // The list is neither owned nor copied, so it has to outlive this object.
    explicit ChildObjects(IListOfObjects* list) : m_list(list) {}
    ListOfObjectsIterator begin() const { return m_list->begin(); }
    ListOfObjectsIterator end() const { return m_list->end(); }

private:
    IListOfObjects* m_list;
};

// The object must not be null; setChecked makes sure of that before it asks.
bool isSeparatorWidget(IObject* object) { return object->findClassGUID(QOR_SEPARATOR_WIDGET_2D_CLASS_GUID) != 0; }

} // namespace

// ---- construction and the levels

template <typename T>
ButtonWidget2D<T>::ButtonWidget2D() : m_behavior(ButtonWidget2DBehaviorEnum::NORMAL),
                                      m_status(ButtonWidget2DStatusEnum::NORMAL)
{
    this->startControl();
}

template <typename T>
ButtonWidget2D<T>::~ButtonWidget2D()
{
    ButtonWidget2D<T>::release_This();
}

// Gives the fields their defaults, among them an opaque black caption, a 16 by 16 icon size and a
// white icon colour. The icon references are not touched here; release_This is what empties them.
template <typename T>
void ButtonWidget2D<T>::init_This()
{
    m_text.clear();
    m_textColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    m_textFont = FontDescription("Liberation Sans", 10.0f, 0, 0, 0, 0);
    m_shortcutText.clear();
    m_iconSize = RectSize<T>(16, 16);
    m_iconColor = ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f);
    m_behavior = ButtonWidget2DBehaviorEnum::NORMAL;
    m_status = ButtonWidget2DStatusEnum::NORMAL;
}

template <typename T>
void ButtonWidget2D<T>::release_This()
{
    m_text.clear();
    m_shortcutText.clear();
    for (ResourceID& icon : m_icons) icon = ResourceID();
}

// Assigns the fields directly and not through the setters, so no aspect variable is written and no
// state is selected; updateButtonAspect does that. A new field needs a line here and, if it is to
// be serialized, one in visitKeys.
template <typename T>
void ButtonWidget2D<T>::copy_This(const ButtonWidget2D<T>& source)
{
    m_text = source.m_text;
    m_textColor = source.m_textColor;
    m_textFont = source.m_textFont;
    m_shortcutText = source.m_shortcutText;
    m_iconSize = source.m_iconSize;
    m_iconColor = source.m_iconColor;
    for (unsigned int index = 0; index < ICON_REFERENCE_COUNT; ++index) m_icons[index] = source.m_icons[index];
    m_behavior = source.m_behavior;
    m_status = source.m_status;
}

template <typename T>
template <class Visit>
bool_t ButtonWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // The calls are chained with &&, so the first key the visitor refuses ends the walk with 0 and
    // later fields are not visited. Their order is also the order in which the visitor meets the
    // keys.
    if (!(visit(keys::text(), m_text) && visit(keys::textColor(), structure(m_textColor)) &&
          visit(keys::textFont(), structure(m_textFont)) && visit(keys::shortcutText(), m_shortcutText) &&
          visit(keys::iconSize(), structure(m_iconSize)) && visit(keys::iconColor(), structure(m_iconColor))))
        return 0;
    for (unsigned int index = 0; index < ICON_REFERENCE_COUNT; ++index)
        if (!visit(iconKey(index), structure(m_icons[index]))) return 0;
    return visit(keys::behavior(), enumeration(m_behavior, &constantMapCallbackButtonWidget2DBehaviorEnum)) &&
           visit(keys::status(), enumeration(m_status, &constantMapCallbackButtonWidget2DStatusEnum));
}

template <typename T>
bool_t ButtonWidget2D<T>::isControlAspectVariable(const String& name)
{
    // The table serves as a set: the 0 beside a name carries no meaning, and the answer is whether
    // the lookup succeeds.
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"Text.String", 0}, {"Text.X", 0}, {"Text.Color", 0}, {"Text.Font.Family", 0}, {"Text.Font.Size", 0},
        {"Text.Font.Bold", 0}, {"Text.Font.Italic", 0}, {"Text.Font.Underline", 0}, {"Text.Font.StrikeOut", 0},
        {"Text.Font.Raster", 0}, {"Shortcut.Text.String", 0}, {"Icon.Width", 0}, {"Icon.Height", 0},
        {"Icon.Color.Visible", 0}, {"Icon.Color", 0}, {"Icon.Image.Visible", 0}, {"Icon.Image", 0},
        {"Icon.Image.SubImageID", 0}, {"Icon.OutOfFocus.Image", 0}, {"Icon.OutOfFocus.Image.SubImageID", 0},
        {"Icon.MouseOn.Image", 0}, {"Icon.MouseOn.Image.SubImageID", 0}, {"Icon.Click.Image", 0},
        {"Icon.Click.Image.SubImageID", 0}, {"Icon.Gray.Image", 0}, {"Icon.Gray.Image.SubImageID", 0},
        {"Icon.Selected.Image.Hidden", 0}, {"Icon.Selected.Image", 0}, {"Icon.Selected.Image.SubImageID", 0},
        {"Icon.Selected.OutOfFocus.Image", 0}, {"Icon.Selected.OutOfFocus.Image.SubImageID", 0},
        {"Icon.Selected.MouseOn.Image", 0}, {"Icon.Selected.MouseOn.Image.SubImageID", 0},
        {"Icon.Selected.Click.Image", 0}, {"Icon.Selected.Click.Image.SubImageID", 0},
        {"Icon.Selected.Gray.Image", 0}, {"Icon.Selected.Gray.Image.SubImageID", 0},
    };
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    String key(name);
    unsigned char value = 0;
    return names.convert(key, value, 1);
}

// Set icons under "Textures", plain icon first; sub-image IDs are not reported.
template <typename T>
void ButtonWidget2D<T>::collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const
{
    for (const ResourceID& icon : m_icons)
        if (isIconReferenceSet(icon)) references.pushBack(keys::textures(), icon.m_guid, nullptr);
}

template <typename T>
void ButtonWidget2D<T>::replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
{
    for (ResourceID& icon : m_icons) {
        // An icon that is not set stays so, even if the map has an entry for its GUID.
        if (!isIconReferenceSet(icon)) continue;
        auto found = oldToNew.find(icon.m_guid);
        // Each icon is looked up once, so with A mapped to B and B to C, an icon A becomes B and
        // not C. The sub-image ID stays, and the aspect is not rewritten here.
        if (found != oldToNew.end()) icon.m_guid = found->m_second;
    }
}

// ---- the aspect

template <typename T>
void ButtonWidget2D<T>::selectStatusState(IButtonWidget2D<T>* me) const
{
    const String& state = m_status == ButtonWidget2DStatusEnum::CHECK ? keys::checkState() : keys::normalState();
    // If the Check state cannot be selected, the button is shown in Normal, while m_status stays
    // CHECK.
    if (!me->selectAspectState(state)) me->selectAspectState(keys::normalState());
}

template <typename T>
void ButtonWidget2D<T>::writeTextVariables(IButtonWidget2D<T>* me) const
{
    me->setAspectVariableValueString(variables::textString(), m_text);
}

template <typename T>
void ButtonWidget2D<T>::writeTextColor(IButtonWidget2D<T>* me) const
{
    me->setAspectVariableValueColorRGBAFloat(variables::textColor(), m_textColor);
}

// The font is spread over seven variables, which are written together even if just one part of it
// changed.
template <typename T>
void ButtonWidget2D<T>::writeTextFont(IButtonWidget2D<T>* me) const
{
    me->setAspectVariableValueString(variables::fontFamily(), m_textFont.m_family);
    me->setAspectVariableValueFloat(variables::fontSize(), m_textFont.m_size);
    me->setAspectVariableValueBool(variables::fontBold(), m_textFont.m_bold);
    me->setAspectVariableValueBool(variables::fontItalic(), m_textFont.m_italic);
    me->setAspectVariableValueBool(variables::fontUnderline(), m_textFont.m_underline);
    me->setAspectVariableValueBool(variables::fontStrikeOut(), m_textFont.m_strikeOut);
    me->setAspectVariableValueBool(variables::fontRaster(), m_textFont.m_raster);
}

template <typename T>
void ButtonWidget2D<T>::writeShortcutText(IButtonWidget2D<T>* me) const
{
    me->setAspectVariableValueString(variables::shortcutText(), m_shortcutText);
}

// The caption moves right of the icon unless the icon has no width (a NaN width counts as one).
template <typename T>
void ButtonWidget2D<T>::writeIconSize(IButtonWidget2D<T>* me) const
{
    // The default 16 by 16 icon gives Text.X 6; a 0 by 16 icon gives 0. The width is tested before
    // it is narrowed to float, so a double width of 1e-60 still gives 6, although Icon.Width
    // becomes 0.
    me->setAspectVariableValueFloat(variables::textX(), m_iconSize.width == T(0) ? 0.0f : 6.0f);
    me->setAspectVariableValueFloat(variables::iconWidth(), static_cast<float>(m_iconSize.width));
    me->setAspectVariableValueFloat(variables::iconHeight(), static_cast<float>(m_iconSize.height));
}

template <typename T>
void ButtonWidget2D<T>::writeIconColor(IButtonWidget2D<T>* me) const
{
    me->setAspectVariableValueColorRGBAFloat(variables::iconColor(), m_iconColor);
}

template <typename T>
void ButtonWidget2D<T>::updateButtonAspect()
{
    IButtonWidget2D<T>* me = this->self();
    selectStatusState(me);
    // The state is selected before this test, so a locked aspect still follows the status while
    // its variables keep what they hold.
    if (me->areAspectVariablesLocked()) return;
    writeTextVariables(me);
    writeTextColor(me);
    writeTextFont(me);
    writeShortcutText(me);
    writeIconSize(me);
    writeIconColor(me);
    // ICON_REFERENCE_COUNT lies past the last index and so names no single reference; passed here,
    // it asks for the situations of all icons, where the icon setters pass the one they change.
    writeIconSituations(me, m_icons, ICON_REFERENCE_COUNT, IconVariables::IMAGES_AND_SUB_IMAGES);
}

// ---- properties

#define QOR_DEFINE_BUTTON_PROPERTY(Type, Name, member, write) \
    template <typename T> \
    const Type& ButtonWidget2D<T>::get##Name() const \
    { \
        return member; \
    } \
    template <typename T> \
    void ButtonWidget2D<T>::set##Name(const Type& value) \
    { \
        this->setLookProperty(member, value, [this](IButtonWidget2D<T>* me) { write(me); }); \
    }
// The mutable getter hands out the field itself. A change made through it bypasses
// setLookProperty, so the aspect does not follow until updateButtonAspect or the matching write
// function runs.
#define QOR_DEFINE_BUTTON_MUTABLE_PROPERTY(Type, Name, member, write) \
    QOR_DEFINE_BUTTON_PROPERTY(Type, Name, member, write) \
    template <typename T> \
    Type& ButtonWidget2D<T>::getMutable##Name() \
    { \
        return member; \
    }
// Each setter gives setLookProperty its field, the new value and the write function that covers
// the variables of that field, so changing the caption does not rewrite the font or the icons.
QOR_DEFINE_BUTTON_PROPERTY(String, Text, m_text, writeTextVariables)
QOR_DEFINE_BUTTON_PROPERTY(String, ShortcutText, m_shortcutText, writeShortcutText)
QOR_DEFINE_BUTTON_MUTABLE_PROPERTY(ColorRGBA<float>, TextColor, m_textColor, writeTextColor)
QOR_DEFINE_BUTTON_MUTABLE_PROPERTY(FontDescription, TextFont, m_textFont, writeTextFont)
QOR_DEFINE_BUTTON_MUTABLE_PROPERTY(RectSize<T>, IconSize, m_iconSize, writeIconSize)
QOR_DEFINE_BUTTON_MUTABLE_PROPERTY(ColorRGBA<float>, IconColor, m_iconColor, writeIconColor)
#undef QOR_DEFINE_BUTTON_MUTABLE_PROPERTY
#undef QOR_DEFINE_BUTTON_PROPERTY

// An icon setter rewrites every situation whose chain lists the reference it changes.
template <typename T>
void ButtonWidget2D<T>::setIconImageGUIDOf(unsigned int reference, const guid_t& guid)
{
    // A new image has its sub-image variables rewritten along with it, since a sub-image ID is
    // read together with the image it belongs to.
    this->setLookProperty(m_icons[reference].m_guid, guid, [this, reference](IButtonWidget2D<T>* me) {
        writeIconSituations(me, m_icons, reference, IconVariables::IMAGES_AND_SUB_IMAGES);
    });
}

template <typename T>
void ButtonWidget2D<T>::setIconSubImageIDOf(unsigned int reference, uint32_t subImageID)
{
    // A new sub-image ID leaves the image as it is, so just the sub-image variables are asked for.
    this->setLookProperty(m_icons[reference].m_subDataID, subImageID, [this, reference](IButtonWidget2D<T>* me) {
        writeIconSituations(me, m_icons, reference, IconVariables::SUB_IMAGES);
    });
}

#define QOR_DEFINE_BUTTON_ICON(Name, index) \
    template <typename T> \
    const guid_t& ButtonWidget2D<T>::get##Name##ImageGUID() const \
    { \
        return m_icons[index].m_guid; \
    } \
    template <typename T> \
    void ButtonWidget2D<T>::set##Name##ImageGUID(const guid_t& guid) \
    { \
        setIconImageGUIDOf(index, guid); \
    } \
    template <typename T> \
    uint32_t ButtonWidget2D<T>::get##Name##SubImageID() const \
    { \
        return m_icons[index].m_subDataID; \
    } \
    template <typename T> \
    void ButtonWidget2D<T>::set##Name##SubImageID(uint32_t subImageID) \
    { \
        setIconSubImageIDOf(index, subImageID); \
    }
// Expands to four accessors per icon reference with its index fixed. A reference added to
// QOR_ICON_REFERENCES thus gets its accessors here and its file key in iconKey from the same list.
QOR_ICON_REFERENCES(QOR_DEFINE_BUTTON_ICON)
#undef QOR_DEFINE_BUTTON_ICON

template <typename T>
ButtonWidget2DBehaviorEnum ButtonWidget2D<T>::getBehavior() const
{
    return m_behavior;
}

// The behaviour decides what later check requests do; nothing is shown of it.
template <typename T>
void ButtonWidget2D<T>::setBehavior(ButtonWidget2DBehaviorEnum behavior)
{
    // The status stays too: a checked button remains checked when its behaviour changes.
    m_behavior = behavior;
}

template <typename T>
ButtonWidget2DStatusEnum ButtonWidget2D<T>::getStatus() const
{
    return m_status;
}

// A change of status selects its aspect state at once, whatever the aspect locks.
template <typename T>
void ButtonWidget2D<T>::setStatus(ButtonWidget2DStatusEnum status)
{
    // Setting the current status again selects nothing, so the check rules can set siblings
    // without first asking for their status.
    if (status == m_status) return;
    // Stored before the selection, because selectStatusState reads m_status to choose the state.
    m_status = status;
    selectStatusState(this->self());
}

template <typename T>
ButtonWidget2DReserved<T>* ButtonWidget2D<T>::getButtonWidget2DReserved() const
{
    return this->getControlReserved();
}

// ---- check rules

template <typename T>
void ButtonWidget2D<T>::setChecked(bool_t checked, SelectionModeEnum mode)
{
    IButtonWidget2D<T>* me = this->self();

    // A button that stands for a list item of a container view checks the view's items instead.
    if (IViewItem2D<T>* linked = me->getInstanceElement2DReserved()->getLinkedItem(0)) {
        // A linked item that is not a list item leaves item null, and the button then follows the
        // sibling rules further down.
        IListItem2D<T>* item = linked->findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID)
                                   ? dynamic_cast<IListItem2D<T>*>(linked)
                                   : nullptr;
        ITreeNodeListOfObjects* ancestor = item != nullptr ? me->getParent(me->getSignalEventToParent()) : nullptr;
        if (ancestor != nullptr) {
            IContainerViewElement2D<T>* view =
                ancestor->findClassGUID(QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)
                    ? dynamic_cast<IContainerViewElement2D<T>*>(ancestor)
                    : nullptr;
            // Without a container view or an unfolded list, the request also falls through to the
            // sibling rules.
            const IArrayOfObjects* unfolded = view != nullptr ? view->getUnfoldedViewItems(0) : nullptr;
            if (unfolded != nullptr) {
                checkListItem(unfolded, view->getContainerViewElement2DReserved(), item, checked, mode);
                // view is the same object as ancestor, so the release waits until checkListItem is
                // done with it.
                ancestor->release();
                return;
            }
            ancestor->release();
        }
    }

    // Unchecking ignores the behaviour and needs no parent. It touches no sibling, so an OPTION
    // button unchecked this way can leave its group with none checked.
    if (!checked) {
        me->setStatus(ButtonWidget2DStatusEnum::NORMAL);
        return;
    }
    ITreeNodeListOfObjects* parentNode = me->getParent(1);
    // The rules for checking work on the parent's child list, so a button without a parent keeps
    // its status.
    if (parentNode == nullptr) return;
    IElement* parent =
        parentNode->findClassGUID(QOR_ELEMENT_CLASS_GUID) ? dynamic_cast<IElement*>(parentNode) : nullptr;
    IListOfObjects* nodes = parent != nullptr ? parent->getNodes() : nullptr;
    // parentNode is released on this way out and again after the switch on the normal one; a new
    // early return in between would need its own release.
    if (nodes == nullptr) {
        parentNode->release();
        return;
    }
    // Converted once to the pointer type the child list holds, so that the search and the
    // comparison below work on the same pointer value.
    IObject* pressed = me;
    IElement* pressedElement = me;
    SiblingButtons<T> siblings;
    const ChildObjects children(nodes);
    // Here a request to check acts as a flip: a button in status CHECK goes back to NORMAL. The
    // parent then forgets its last checked element, so a later SHIFT request finds no anchor
    // instead of an unchecked one.
    auto toggle = [&] {
        const bool wasChecked = me->getStatus() != ButtonWidget2DStatusEnum::NORMAL;
        siblings.check(me, !wasChecked);
        if (wasChecked)
            parent->setLastCheckedElement(nullptr);
        else
            parent->setLastCheckedElement(pressedElement);
    };
    switch (me->getBehavior()) {
    case ButtonWidget2DBehaviorEnum::CHECK:
        toggle();
        break;
    case ButtonWidget2DBehaviorEnum::OPTION: {
        // The group runs from the child after the nearest separator before the button to the next
        // separator; other widgets and buttons of other behaviours inside it stay as they are.
        ListOfObjectsIterator it = nodes->find(pressed);
        if (it == nodes->end()) qor_assertFailed(ButtonSignatures<T>::setChecked, "it != nodes->end()");
        // Looks at the child before the current one and moves there unless it is a separator, so
        // the walk ends on the first member of the group. With children A, separator, B, C,
        // separator, D and C pressed, it stops at B.
        while (it != nodes->begin()) {
            ListOfObjectsIterator previous = it;
            --previous;
            if (*previous == nullptr) qor_assertFailed(ButtonSignatures<T>::setChecked, "*it != NULL");
            if (isSeparatorWidget(*previous)) break;
            it = previous;
        }
        // In the same example B goes to NORMAL if it is an OPTION button, C goes to CHECK, and the
        // second separator ends the walk before D is reached.
        for (; it != nodes->end(); ++it) {
            IButtonWidget2D<T>* button = siblings.as(*it);
            if (button == nullptr) {
                // siblings.as has already reported a null child, and a separator is no button, so
                // the test for the end of the group belongs in this branch.
                if (isSeparatorWidget(*it)) break;
                continue;
            }
            if (*it == pressed) {
                // Sets CHECK outright and does not flip, so pressing the checked option again
                // keeps it checked.
                siblings.check(button, true);
                parent->setLastCheckedElement(pressedElement);
            } else if (button->getBehavior() == ButtonWidget2DBehaviorEnum::OPTION) {
                siblings.check(button, false);
            }
        }
        break;
    }
    case ButtonWidget2DBehaviorEnum::SELECTION:
        // CONTROL flips this button alone and leaves the rest of the selection as it is.
        if (mode == SelectionModeEnum::CONTROL) {
            toggle();
        } else if (mode == SelectionModeEnum::SHIFT) {
            // The anchor is read before the range is checked and replaced by the pressed button
            // afterwards. If A was checked last and C is pressed with SHIFT, the range gets A as
            // its anchor, and the next SHIFT request gets C.
            IElement* anchor = parent->getLastCheckedElement(0);
            checkRange(children, pressed, anchor, false, siblings);
            parent->setLastCheckedElement(pressedElement);
        } else {
            // A mode other than CONTROL and SHIFT ends here, and the pressed button becomes the
            // anchor for a later range.
            checkExclusive(children, pressed, siblings);
            parent->setLastCheckedElement(pressedElement);
        }
        break;
    // With a behaviour not handled above, such as NORMAL, a request to check changes no status.
    default:
        break;
    }
    parentNode->release();
}

// The member functions are defined here, so these two instantiations are what other sources link
// against. They match the scalars ButtonSignatures is specialised for; another one would need an
// entry in both places.
template class ButtonWidget2D<float>;
template class ButtonWidget2D<double>;

} // namespace qor
