/*
 * Adds menus on top of the tree classes: a menu item is a tree item with a shortcut text, and a
 * menu box is a tree view with its own look and a popup state. The companions reach the run-time
 * part, such as the opened-popup flag, the owner and the menu size, directly in the fields of the
 * object they belong to. Copying, reading and writing run the tree level first and then handle the
 * one lasting field of each class, the shortcut text or openDropDown.
 */
#include "qor_menuBox.h"

#include "qor_elementFields.h"
#include "qor_guiLevelFrame.h"

namespace qor {

namespace {

namespace keys {
// shortcutText and openDropDown are names in serialized data, so changing their text would make
// stored values unreadable under the new key. Parent and Normal are aspect features that
// copyVariablesToInstanceElement selects on a button.
QOR_SERIALIZED_KEY(shortcutText, "shortcutText")
QOR_SERIALIZED_KEY(openDropDown, "openDropDown")
QOR_SERIALIZED_KEY(parent, "Parent")
QOR_SERIALIZED_KEY(normal, "Normal")
} // namespace keys

} // namespace

// ---- the item

QOR_DEFINE_GUI_COMPANION_COPY(MenuItem2D, IMenuItem2D)
QOR_DEFINE_GUI_LEVEL_FRAME(MenuItem2D, TreeItem2D<T>, IMenuItem2D, QOR_MENU_ITEM_2D_CLASS_GUID, m_menuItem2DReserved)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, MenuItem2D<T>, TreeItem2D<T>)

template <typename T>
bool_t MenuItem2DCompanion<T>::hasOpenedPopupMenuBox() const
{
    return this->m_object->m_openedPopupMenuBox;
}

template <typename T>
void MenuItem2DCompanion<T>::setOpenedPopupMenuBox(bool_t opened)
{
    // Does not mark the item dirty, so the flag alone causes no new copy to the row's widget.
    this->m_object->m_openedPopupMenuBox = opened;
}

template <typename T>
void MenuItem2D<T>::init_This()
{
    m_shortcutText.clear();
    m_openedPopupMenuBox = 0;
}

template <typename T>
void MenuItem2D<T>::release_This()
{
    m_shortcutText.clear();
}

// The opened-popup flag is run-time state: not copied.
template <typename T>
void MenuItem2D<T>::copy_Backwards(const MenuItem2D<T>* p_src)
{
    // The source is checked before the base level and the assignment below use it.
    assertCopySource(p_src);
    TreeItem2D<T>::copy_Backwards(p_src);
    m_shortcutText = p_src->m_shortcutText;
}

template <typename T>
bool_t MenuItem2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The tree level's fields come first, in the same order as writeSerialized_Backwards puts
    // them, and a failure there ends the read before the shortcut text is touched.
    if (!TreeItem2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return reader(keys::shortcutText(), m_shortcutText);
}

QOR_DEFINE_GUI_ITEM_WRITE_PASSES(MenuItem2D)

template <typename T>
bool_t MenuItem2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag, bool_t withoutNodes)
{
    // withoutNodes concerns the tree level only; the shortcut text is handled with either value.
    if (!TreeItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, withoutNodes))
        return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return writer(keys::shortcutText(), static_cast<const String&>(m_shortcutText));
}

template <typename T>
IInstanceElement2D<T>* MenuItem2D<T>::createInstanceElementToMatchItem()
{
    // Only the SEPARATOR behaviour gets a separator widget; every other behaviour is shown by a
    // button.
    const String& name = this->getBehavior() == ListItem2DBehaviorEnum::SEPARATOR
                             ? qor_getNameAssociatedToType<ISeparatorWidget2D<T> >(nullptr)
                             : qor_getNameAssociatedToType<IButtonWidget2D<T> >(nullptr);
    return createRowWidget<T>(name, __PRETTY_FUNCTION__);
}

template <typename T>
bool_t MenuItem2D<T>::copyVariablesToInstanceElement(IElement* element) const
{
    // A clean item has nothing new to copy, and that counts as success. Setters must therefore
    // mark the item dirty for a change to reach its widget.
    if (!this->getTLIObject()->isDirty()) return 1;
    // When the row is not a button, as for a separator, this part is skipped and only the tree
    // level copies its variables.
    if (IButtonWidget2D<T>* button = this->asButton(element)) {
        button->setShortcutText(m_shortcutText);
        // The test is for a node list, not for its length, so an item with an empty list counts as
        // a parent too. If the skin's button has no Parent feature to select, Normal is used
        // instead.
        if (this->getNodes() != nullptr && !button->selectAspectFeature(keys::parent()))
            button->selectAspectFeature(keys::normal());
    }
    return TreeItem2D<T>::copyVariablesToInstanceElement(element);
}

template <typename T>
const String& MenuItem2D<T>::getShortcutText() const
{
    return m_shortcutText;
}

template <typename T>
void MenuItem2D<T>::setShortcutText(const String& text)
{
    m_shortcutText = text;
    // Without this mark copyVariablesToInstanceElement would return early and the button would
    // keep the old text.
    this->getTLIObject()->setDirty(1);
}

template <typename T>
MenuItem2DReserved<T>* MenuItem2D<T>::getMenuItem2DReserved() const
{
    return m_menuItem2DReserved;
}

// ---- the box

QOR_DEFINE_GUI_COMPANION_COPY(MenuBoxWidget2D, IMenuBoxWidget2D)
QOR_DEFINE_GUI_LEVEL_FRAME(MenuBoxWidget2D, TreeViewWidget2D<T>, IMenuBoxWidget2D, QOR_MENU_BOX_WIDGET_2D_CLASS_GUID,
                           m_menuBoxWidget2DReserved)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, MenuBoxWidget2D<T>, TreeViewWidget2D<T>)

#define QOR_MENU_BOX_FLAG(test, Name, member) \
    template <typename T> \
    bool_t MenuBoxWidget2DCompanion<T>::test() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void MenuBoxWidget2DCompanion<T>::set##Name(bool_t value) \
    { \
        this->m_object->member = value; \
    }
QOR_MENU_BOX_FLAG(isPopup, Popup, m_popup)
QOR_MENU_BOX_FLAG(isDropDown, DropDown, m_dropDown)
#undef QOR_MENU_BOX_FLAG

template <typename T>
IWidget2D<T>* MenuBoxWidget2DCompanion<T>::getMenuBoxOwner(bool_t addRef) const
{
    return this->m_object->m_menuBoxOwner.get(addRef);
}

template <typename T>
void MenuBoxWidget2DCompanion<T>::setMenuBoxOwner(IWidget2D<T>* owner)
{
    this->m_object->m_menuBoxOwner.set(owner);
}

template <typename T>
void MenuBoxWidget2DCompanion<T>::clearMenuBoxOwner()
{
    this->m_object->m_menuBoxOwner.clear();
}

template <typename T>
const RectSize<T>& MenuBoxWidget2DCompanion<T>::getMenuSize() const
{
    return this->m_object->m_menuSize;
}

template <typename T>
RectSize<T>& MenuBoxWidget2DCompanion<T>::getMutableMenuSize()
{
    // Hands out the field itself, so a write through the reference changes the menu size without
    // setMenuSize and the reference must not outlive the box.
    return this->m_object->m_menuSize;
}

template <typename T>
void MenuBoxWidget2DCompanion<T>::setMenuSize(const RectSize<T>& size)
{
    this->m_object->m_menuSize = size;
}

// The menu look: a grey box whose item under the mouse is blue, irregular rows, no horizontal bar.
template <typename T>
void MenuBoxWidget2D<T>::init_This()
{
    // These settings replace defaults of the list view level, so this must run after that level's
    // init_This or they would be overwritten.
    m_openDropDown = 1;
    m_popup = 0;
    m_dropDown = 0;
    // The channels are given as bytes scaled to 0 to 1: 224 / 255 is about 0.878.
    this->m_backgroundColor = ColorRGBA<float>(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f);
    ListViewItemStyle& mouseOn = this->m_itemStyles[LIST_VIEW_STYLE_ItemMouseOn];
    // The type has to be set along with the colour, because a style starts with NONE and the type
    // is written to the container view as a variable of its own.
    mouseOn.m_backgroundType = DrawingPatternTypeEnum::COLOR;
    mouseOn.m_backgroundColor = ColorRGBA<float>(145.0f / 255.0f, 201.0f / 255.0f, 247.0f / 255.0f, 1.0f);
    this->m_irregularItems = 1;
    // With this at 0, updateScrollBars writes the horizontal bar as hidden, and the auto-hide
    // setting has no say.
    this->m_hScroll = 0;
    this->m_hScrollAutoHide = 0;
}

template <typename T>
void MenuBoxWidget2D<T>::release_This()
{
    // Lets go of the owner and resets the size; the popup and drop-down flags are left as they
    // are.
    m_menuBoxOwner.clear();
    m_menuSize = RectSize<T>();
}

// The popup state stays behind: a copy has no owner and no size.
template <typename T>
void MenuBoxWidget2D<T>::copy_Backwards(const MenuBoxWidget2D<T>* p_src)
{
    assertCopySource(p_src);
    TreeViewWidget2D<T>::copy_Backwards(p_src);
    // The target's popup and drop-down flags are not copied either and keep the values they had.
    m_openDropDown = p_src->m_openDropDown;
}

template <typename T>
bool_t MenuBoxWidget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // Reads the tree view's fields first, as they are written; if that fails, m_openDropDown keeps
    // its value.
    if (!TreeViewWidget2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return reader(keys::openDropDown(), element_fields::flag(m_openDropDown));
}

template <typename T>
bool_t MenuBoxWidget2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    if (!TreeViewWidget2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return writer(keys::openDropDown(), element_fields::flag(m_openDropDown));
}

QOR_DEFINE_GUI_VIEW_WRITE_PASSES(MenuBoxWidget2D)

template <typename T>
void MenuBoxWidget2D<T>::setParent(ITreeNodeListOfObjects* parent)
{
    TreeViewWidget2D<T>::setParent(parent);
    // A box taken out of its tree drops its owner, while a move to another parent keeps it.
    if (parent == nullptr) m_menuBoxOwner.clear();
}

template <typename T>
bool_t MenuBoxWidget2D<T>::hasOpenDropDown() const
{
    return m_openDropDown;
}

template <typename T>
void MenuBoxWidget2D<T>::setOpenDropDown(bool_t openDropDown)
{
    // Only stores the setting: no aspect variable is written and nothing is marked dirty, so it
    // counts from the next call of hasOpenDropDown.
    m_openDropDown = openDropDown;
}

template <typename T>
MenuBoxWidget2DReserved<T>* MenuBoxWidget2D<T>::getMenuBoxWidget2DReserved() const
{
    return m_menuBoxWidget2DReserved;
}

// The companions are instantiated along with their classes because their members, too, are defined
// in this file and could not be linked from others otherwise.
template class MenuItem2DCompanion<float>;
template class MenuItem2DCompanion<double>;
template class MenuItem2D<float>;
template class MenuItem2D<double>;
template class MenuBoxWidget2DCompanion<float>;
template class MenuBoxWidget2DCompanion<double>;
template class MenuBoxWidget2D<float>;
template class MenuBoxWidget2D<double>;

} // namespace qor
