// What a list item and a list column show, once for both: the text with its colour and font, the
// icon with its size, colour and ten images by visual state, the behaviour and the status. The look
// lists its keys in file order, walks its image GUIDs and hands itself to the button widget that a
// container view makes for the entry; ListEntry2D gives an item or column level the accessors.
#ifndef QOR_GUI_LIST_ENTRY_H
#define QOR_GUI_LIST_ENTRY_H

#include "qor_api_gui.h"
#include "qor_copySource.h"
#include "qor_elementFields.h"
#include "qor_guiClassIdentity.h"
#include "qor_guiEnumerationNames.h"
#include "qor_objectReference.h"
#include "qor_widgetItem.h"

namespace qor {

// The ten icon images in visiting order: X(accessor stem, key).
#define QOR_LIST_ENTRY_ICONS(X) \
    X(Icon, "iconImageID") \
    X(IconOutOfFocus, "iconOutOfFocusImageID") \
    X(IconMouseOn, "iconMouseOnImageID") \
    X(IconClick, "iconClickImageID") \
    X(IconGray, "iconGrayImageID") \
    X(IconSelected, "iconSelectedImageID") \
    X(IconSelectedOutOfFocus, "iconSelectedOutOfFocusImageID") \
    X(IconSelectedMouseOn, "iconSelectedMouseOnImageID") \
    X(IconSelectedClick, "iconSelectedClickImageID") \
    X(IconSelectedGray, "iconSelectedGrayImageID")

#define QOR_LIST_ENTRY_ICON_INDEX(Name, key) LIST_ENTRY_##Name,
enum ListEntryIconIndex : unsigned int { QOR_LIST_ENTRY_ICONS(QOR_LIST_ENTRY_ICON_INDEX) LIST_ENTRY_ICON_COUNT };
#undef QOR_LIST_ENTRY_ICON_INDEX

template <typename T>
struct ListEntryLook {
    String m_text;
    ColorRGBA<float> m_textColor;
    FontDescription m_textFont;
    RectSize<T> m_iconSize;
    ColorRGBA<float> m_iconColor;
    ResourceID m_icons[LIST_ENTRY_ICON_COUNT];
    ListItem2DBehaviorEnum m_behavior = ListItem2DBehaviorEnum::NORMAL;
    ListItem2DStatusEnum m_status = ListItem2DStatusEnum::NORMAL;

    // The defaults of everything but the images; release_This clears the images too.
    void init_This();
    void release_This();
    void copy_This(const ListEntryLook& source);

    // The keys in file order, in two runs: a level adds its own keys between the images and the
    // behaviour. Visit is element_fields::Writer or Reader.
    template <class Visit>
    bool_t visitKeysThroughIcons(Visit& visit);
    template <class Visit>
    bool_t visitKeysFromBehavior(Visit& visit);

    // ("Textures", GUID) for each image with a GUID; GUIDs the map holds replaced by their new ones.
    void collectImages(HashMultiSet<String, guid_t>& references) const;
    void replaceImages(HashMap<guid_t, guid_t>& oldToNew);

    // Hands the look to the button that shows the entry; the text colour and font only when asked.
    void copyToButton(IButtonWidget2D<T>* button, bool_t withTextColor, bool_t withTextFont) const;
};

// The entry's look behind the accessors of an item or column level (Interface) over Base. Every
// setter stores the value and marks the entry's top-level object dirty.
template <typename T, class Base, class Interface>
class ListEntry2D : public Base, public virtual Interface {
public:
    const String& getText() const override { return m_look.m_text; }
    void setText(const String& text) override { store(m_look.m_text, text); }
    const ColorRGBA<float>& getTextColor() const override { return m_look.m_textColor; }
    ColorRGBA<float>& getMutableTextColor() override { return m_look.m_textColor; }
    void setTextColor(const ColorRGBA<float>& color) override { store(m_look.m_textColor, color); }
    const FontDescription& getTextFont() const override { return m_look.m_textFont; }
    FontDescription& getMutableTextFont() override { return m_look.m_textFont; }
    void setTextFont(const FontDescription& font) override { store(m_look.m_textFont, font); }
    const RectSize<T>& getIconSize() const override { return m_look.m_iconSize; }
    RectSize<T>& getMutableIconSize() override { return m_look.m_iconSize; }
    void setIconSize(const RectSize<T>& size) override { store(m_look.m_iconSize, size); }
    const ColorRGBA<float>& getIconColor() const override { return m_look.m_iconColor; }
    ColorRGBA<float>& getMutableIconColor() override { return m_look.m_iconColor; }
    void setIconColor(const ColorRGBA<float>& color) override { store(m_look.m_iconColor, color); }
#define QOR_LIST_ENTRY_ICON_ACCESSORS(Name, key) \
    const guid_t& get##Name##ImageGUID() const override { return m_look.m_icons[LIST_ENTRY_##Name].m_guid; } \
    void set##Name##ImageGUID(const guid_t& guid) override { store(m_look.m_icons[LIST_ENTRY_##Name].m_guid, guid); } \
    uint32_t get##Name##SubImageID() const override { return m_look.m_icons[LIST_ENTRY_##Name].m_subDataID; } \
    void set##Name##SubImageID(uint32_t id) override { store(m_look.m_icons[LIST_ENTRY_##Name].m_subDataID, id); }
    QOR_LIST_ENTRY_ICONS(QOR_LIST_ENTRY_ICON_ACCESSORS)
#undef QOR_LIST_ENTRY_ICON_ACCESSORS
    ListItem2DBehaviorEnum getBehavior() const override { return m_look.m_behavior; }
    void setBehavior(ListItem2DBehaviorEnum behavior) override { store(m_look.m_behavior, behavior); }
    ListItem2DStatusEnum getStatus() const override { return m_look.m_status; }
    void setStatus(ListItem2DStatusEnum status) override { store(m_look.m_status, status); }

    // The button widget of the entry's scalar type, made by its registered name, loaded and with its
    // client pages seen; null (with a WARNING) when no such widget can be made.
    IInstanceElement2D<T>* createInstanceElementToMatchItem() override;

    ListEntryLook<T> m_look;

protected:
    // element as a button of the entry's scalar type, or null.
    static IButtonWidget2D<T>* asButton(IElement* element);

private:
    template <class V>
    void store(V& field, const V& value)
    {
        field = value;
        this->getTLIObject()->setDirty(1);
    }
};

// The list's entries of Interface, in order, skipping (with a WARNING under function when a walk
// asks for it) every null entry and every entry of another class or scalar type.
template <class Interface, class Visit>
void forEachEntryOf(const IListOfObjects* list, const guid_t& classGUID, const char* function, bool_t warn,
                    Visit&& visit)
{
    if (list == nullptr) return;
    for (ListOfObjectsIterator it = list->beginConst(); it != list->endConst(); ++it) {
        IObject* object = *it;
        Interface* entry = object != nullptr && object->findClassGUID(classGUID) ? dynamic_cast<Interface*>(object)
                                                                                : nullptr;
        if (entry == nullptr) {
            if (warn)
                qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                             "Skipped a list entry that is null or not of the expected class");
            continue;
        }
        visit(entry);
    }
}

} // namespace qor

// The identity and lifecycle frame that the list item and list column share (Class over T on
// Base, companion in member, broken-invariant texts in signatures<T>::copy): construction and
// destruction around the companion, copy through the one copy-source rule, clone, clear, names and
// the clearing read. Each class writes its own init_This, release_This, copy_Backwards and keys.
#define QOR_DEFINE_LIST_ENTRY_FRAME(Class, Base, Interface, classGUID, member) \
    template <typename T> \
    Class<T>::Class() : member(nullptr) \
    { \
        member = new Class##Companion<T>(this); \
        Class<T>::init_This(); \
    } \
    template <typename T> \
    Class<T>::~Class() \
    { \
        Class<T>::release_This(); \
        member->release(); \
    } \
    template <typename T> \
    void Class<T>::copyUnsafe(const IObject* source) \
    { \
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Class<T>* resolved) { \
            clear(); \
            Class<T>::copy_Backwards(resolved); \
        }); \
    } \
    template <typename T> \
    IObject* Class<T>::clone() const \
    { \
        Class<T>* copied = new Class<T>(); \
        copied->Class<T>::clear(); \
        copied->Class<T>::copy_Backwards(this); \
        return copied; \
    } \
    template <typename T> \
    void Class<T>::clear() \
    { \
        Class<T>::release_This(); \
        this->Base::clear(); \
        Class<T>::init_This(); \
    } \
    QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Class, Base, Interface, classGUID) \
    template <typename T> \
    bool_t Class<T>::readSerialized(IDeserializer* deserializer) \
    { \
        Class<T>::clear(); \
        return Class<T>::readSerialized_Backwards(deserializer); \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!this->Base::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return visitKeys(reader); \
    } \
    template <typename T> \
    void Class<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        this->Base::collectResourceGUIDReferences(recursive, references); \
        this->m_look.collectImages(references); \
    } \
    template <typename T> \
    void Class<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        this->Base::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    template <typename T> \
    void Class<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        this->Base::replaceGUIDsWhereAvailable(recursive, oldToNew); \
        this->m_look.replaceImages(oldToNew); \
    }

#endif
