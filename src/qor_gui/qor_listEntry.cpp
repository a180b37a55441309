/*
 * Holds what a list item and a list column show and moves it between memory, files and button
 * widgets. The visit functions pass each field with its key to a Writer or Reader and stop at the
 * first failure, so one list of keys serves both directions. Image GUIDs can be collected as
 * resource references or replaced through a map. For display, createInstanceElementToMatchItem
 * makes the button, and an item or column then casts its element with asButton and fills it
 * through copyToButton.
 */
#include "qor_listEntry.h"

#include "qor_api_project.h"
#include "qor_log.h"
#include "qor_serializedField.h"

namespace qor {

namespace {

namespace keys {
// Most of these keys name values in the file. "Textures" is instead the group that collectImages
// reports under, and "Normal" and "Check" are the aspect states that copyToButton selects.
QOR_SERIALIZED_KEY(text, "text")
QOR_SERIALIZED_KEY(textColor, "textColor")
QOR_SERIALIZED_KEY(textFont, "textFont")
QOR_SERIALIZED_KEY(iconSize, "iconSize")
QOR_SERIALIZED_KEY(iconColor, "iconColor")
QOR_SERIALIZED_KEY(behavior, "behavior")
QOR_SERIALIZED_KEY(status, "status")
QOR_SERIALIZED_KEY(textures, "Textures")
QOR_SERIALIZED_KEY(normal, "Normal")
QOR_SERIALIZED_KEY(check, "Check")
#define QOR_LIST_ENTRY_ICON_KEY(Name, key) QOR_SERIALIZED_KEY(Name, key)
QOR_LIST_ENTRY_ICONS(QOR_LIST_ENTRY_ICON_KEY)
#undef QOR_LIST_ENTRY_ICON_KEY
} // namespace keys

} // namespace

// ---- the look

template <typename T>
void ListEntryLook<T>::init_This()
{
    // The images stay as they are here, so clear() has to run release_This first to drop them.
    m_text.clear();
    m_textColor = ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    m_textFont = FontDescription("Liberation Sans", 10.0f, 0, 0, 0, 0);
    m_iconSize = RectSize<T>(T(16), T(16));
    m_iconColor = ColorRGBA<float>(1.0f, 1.0f, 1.0f, 1.0f);
    m_behavior = ListItem2DBehaviorEnum::NORMAL;
    m_status = ListItem2DStatusEnum::NORMAL;
}

// Behaviour and status are not reset here; in clear() the init_This that follows sets them.
template <typename T>
void ListEntryLook<T>::release_This()
{
    m_text.clear();
    m_textColor = ColorRGBA<float>();
    m_textFont.clear();
    m_iconSize = RectSize<T>();
    m_iconColor = ColorRGBA<float>();
    for (ResourceID& icon : m_icons) icon = ResourceID();
}

// A field added to the look needs a line here too, or copies and clones lose it.
template <typename T>
void ListEntryLook<T>::copy_This(const ListEntryLook& source)
{
    m_text = source.m_text;
    m_textColor = source.m_textColor;
    m_textFont = source.m_textFont;
    m_iconSize = source.m_iconSize;
    m_iconColor = source.m_iconColor;
    for (unsigned int index = 0; index < LIST_ENTRY_ICON_COUNT; ++index) m_icons[index] = source.m_icons[index];
    m_behavior = source.m_behavior;
    m_status = source.m_status;
}

template <typename T>
template <class Visit>
bool_t ListEntryLook<T>::visitKeysThroughIcons(Visit& visit)
{
    using namespace element_fields;
// Each expansion starts with && so that the ten images extend the return expression below; the
// first becomes &&visit(keys::Icon(), structure(m_icons[LIST_ENTRY_Icon])). The order in
// QOR_LIST_ENTRY_ICONS is therefore the order in the file.
#define QOR_LIST_ENTRY_ICON_VISIT(Name, key) &&visit(keys::Name(), structure(m_icons[LIST_ENTRY_##Name]))
    return visit(keys::text(), m_text) && visit(keys::textColor(), structure(m_textColor)) &&
           visit(keys::textFont(), structure(m_textFont)) && visit(keys::iconSize(), structure(m_iconSize)) &&
           visit(keys::iconColor(), structure(m_iconColor)) QOR_LIST_ENTRY_ICONS(QOR_LIST_ENTRY_ICON_VISIT);
#undef QOR_LIST_ENTRY_ICON_VISIT
}

template <typename T>
template <class Visit>
bool_t ListEntryLook<T>::visitKeysFromBehavior(Visit& visit)
{
    using namespace element_fields;
    return visit(keys::behavior(), enumeration(m_behavior, &constantMapCallbackListItem2DBehaviorEnum)) &&
           visit(keys::status(), enumeration(m_status, &constantMapCallbackListItem2DStatusEnum));
}

// A GUID shared by two images is pushed twice, once for each.
template <typename T>
void ListEntryLook<T>::collectImages(HashMultiSet<String, guid_t>& references) const
{
    for (const ResourceID& icon : m_icons)
        if (!(icon.m_guid == guid_t())) references.pushBack(keys::textures(), icon.m_guid, nullptr);
}

// Each image is looked up once by its present GUID: with A to B and B to C in the map, an image of
// A ends as B, not C. The sub-image ID is kept.
template <typename T>
void ListEntryLook<T>::replaceImages(HashMap<guid_t, guid_t>& oldToNew)
{
    for (ResourceID& icon : m_icons) {
        if (icon.m_guid == guid_t()) continue;
        auto found = oldToNew.find(icon.m_guid);
        if (found != oldToNew.end()) icon.m_guid = found->m_second;
    }
}

// The images but the normal one go in with the button's variables locked; the normal image last,
// so that the button writes every icon variable once, from all ten.
template <typename T>
void ListEntryLook<T>::copyToButton(IButtonWidget2D<T>* button, bool_t withTextColor, bool_t withTextFont) const
{
    button->setText(m_text);
    if (withTextColor) button->setTextColor(m_textColor);
    if (withTextFont) button->setTextFont(m_textFont);
    button->setIconSize(m_iconSize);
    button->setIconColor(m_iconColor);
    button->lockAspectVariables();
    // Only the normal image's sub-image ID goes in under the lock; its GUID waits until after the
    // unlock.
    button->setIconSubImageID(m_icons[LIST_ENTRY_Icon].m_subDataID);
#define QOR_LIST_ENTRY_ICON_TO_BUTTON(Name, key) \
    if (LIST_ENTRY_##Name != LIST_ENTRY_Icon) { \
        button->set##Name##ImageGUID(m_icons[LIST_ENTRY_##Name].m_guid); \
        button->set##Name##SubImageID(m_icons[LIST_ENTRY_##Name].m_subDataID); \
    }
    QOR_LIST_ENTRY_ICONS(QOR_LIST_ENTRY_ICON_TO_BUTTON)
#undef QOR_LIST_ENTRY_ICON_TO_BUTTON
    button->unlockAspectVariables();
    button->setIconImageGUID(m_icons[LIST_ENTRY_Icon].m_guid);
    // NORMAL to SELECTION are the button's own behaviours of the same numbers; a separator leaves
    // the button's.
    const int32_t behavior = static_cast<int32_t>(m_behavior);
    if (behavior >= 0 && behavior <= static_cast<int32_t>(ListItem2DBehaviorEnum::SELECTION))
        button->setBehavior(static_cast<ButtonWidget2DBehaviorEnum>(behavior));
    // A status other than NORMAL or CHECK would leave the button's status alone and select the
    // normal state.
    const String* state = &keys::normal();
    if (m_status == ListItem2DStatusEnum::NORMAL) {
        button->setStatus(ButtonWidget2DStatusEnum::NORMAL);
    } else if (m_status == ListItem2DStatusEnum::CHECK) {
        button->setStatus(ButtonWidget2DStatusEnum::CHECK);
        state = &keys::check();
    }
    // When the button does not accept the Check state, the normal state is selected instead.
    if (!button->selectAspectState(*state)) button->selectAspectState(keys::normal());
}

// ---- the accessor level

template <typename T, class Base, class Interface>
IInstanceElement2D<T>* ListEntry2D<T, Base, Interface>::createInstanceElementToMatchItem()
{
    const String& name = qor_getNameAssociatedToType<IButtonWidget2D<T> >(nullptr);
    IObject* made = qor_createObjectFromName(name);
    IWidget2D<T>* widget = made != nullptr && made->findClassGUID(QOR_WIDGET_2D_CLASS_GUID)
                               ? dynamic_cast<IWidget2D<T>*>(made)
                               : nullptr;
    // Both a failed creation and an object that is no widget of this scalar type end here. Such an
    // object is released before the null return, as nobody else holds it.
    if (widget == nullptr) {
        if (made != nullptr) made->release();
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", __PRETTY_FUNCTION__,
                     "Unable to create a \"%s\" widget for the item", name.m_data);
        return nullptr;
    }
    widget->getWidget2DReserved()->setLoaded(1);
    widget->getWidget2DReserved()->consumeClientPageDirtiness();
    return widget;
}

// The class GUID is the same for both scalar types, so it is the cast that turns a double button
// away from a float entry.
template <typename T, class Base, class Interface>
IButtonWidget2D<T>* ListEntry2D<T, Base, Interface>::asButton(IElement* element)
{
    if (element == nullptr || !element->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID)) return nullptr;
    return dynamic_cast<IButtonWidget2D<T>*>(element);
}

// Instantiating ListEntryLook does not instantiate its member templates, so their Writer and
// Reader forms are listed one by one. They are defined in this file but called from the item and
// column files, which would not link without them.
#define QOR_INSTANTIATE_LIST_ENTRY(T) \
    template struct ListEntryLook<T>; \
    template bool_t ListEntryLook<T>::visitKeysThroughIcons(element_fields::Writer&); \
    template bool_t ListEntryLook<T>::visitKeysThroughIcons(element_fields::Reader&); \
    template bool_t ListEntryLook<T>::visitKeysFromBehavior(element_fields::Writer&); \
    template bool_t ListEntryLook<T>::visitKeysFromBehavior(element_fields::Reader&); \
    template class ListEntry2D<T, WidgetItem2D<T>, IListItem2D<T> >; \
    template class ListEntry2D<T, WidgetColumn2D<T>, IListColumn2D<T> >;
QOR_INSTANTIATE_LIST_ENTRY(float)
QOR_INSTANTIATE_LIST_ENTRY(double)
#undef QOR_INSTANTIATE_LIST_ENTRY

} // namespace qor
