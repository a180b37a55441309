/*
 * Adds to the shared look of a list entry two flags, which decide whether the item's own text
 * colour and font reach its row, and a temporary status. The flags go into copies and files; the
 * temporary status goes into copies only and is also reached through the companion. Copying,
 * writing and reading run the WidgetItem2D level before the item's own fields, while filling a row
 * hands over the look first and the base level last.
 */
#include "qor_listItem.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(customTextColor, "customTextColor")
QOR_SERIALIZED_KEY(customTextFont, "customTextFont")
} // namespace keys

template <typename T>
struct ListItem2DSignatures;
// For float the text ends in [with T = float]. Both null checks in this file report it, the
// companion's included.
#define QOR_DEFINE_LIST_ITEM_SIGNATURES(Scalar) \
    template <> \
    struct ListItem2DSignatures<Scalar> { \
        static constexpr const char* copy = \
            "void qor::ListItem2D<T>::copy_Backwards(const qor::ListItem2D<T>*) [with T = " #Scalar "]"; \
    };
QOR_DEFINE_LIST_ITEM_SIGNATURES(float)
QOR_DEFINE_LIST_ITEM_SIGNATURES(double)
#undef QOR_DEFINE_LIST_ITEM_SIGNATURES

} // namespace

// ---- the companion

template <typename T>
ListItem2DCompanion<T>::ListItem2DCompanion(ListItem2D<T>* item)
    : TreeNodeBackwardsReserved<ListItem2D<T>, IListItem2D<T>, ListItem2DReserved<T> >(item)
{
}

template <typename T>
void ListItem2DCompanion<T>::copy_Backwards(const IListItem2D<T>* source)
{
    if (source == nullptr) qor_assertFailed(ListItem2DSignatures<T>::copy, "p_src != NULL");
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

// The value lives in the item, so the companion holds no second copy that could fall out of step.
template <typename T>
ListItem2DStatusEnum ListItem2DCompanion<T>::getTempStatus() const
{
    return this->m_object->m_tempStatus;
}

template <typename T>
void ListItem2DCompanion<T>::setTempStatus(ListItem2DStatusEnum status)
{
    this->m_object->m_tempStatus = status;
}

// ---- the item

QOR_DEFINE_LIST_ENTRY_FRAME(ListItem2D, WidgetItem2D<T>, IListItem2D, QOR_LIST_ITEM_2D_CLASS_GUID,
                            m_listItem2DReserved)

template <typename T>
void ListItem2D<T>::init_This()
{
    this->m_look.init_This();
    // With both flags at 0, a new or cleared item sends neither its colour nor its font to the
    // button.
    m_customTextColor = 0;
    m_customTextFont = 0;
    m_tempStatus = ListItem2DStatusEnum::NORMAL;
}

// The flags and the temporary status hold nothing to release; clear() sets them again through
// init_This.
template <typename T>
void ListItem2D<T>::release_This()
{
    this->m_look.release_This();
}

// This does not clear the target itself: copyUnsafe and clone do so before they call it.
template <typename T>
void ListItem2D<T>::copy_Backwards(const ListItem2D<T>* p_src)
{
    if (p_src == nullptr) qor_assertFailed(ListItem2DSignatures<T>::copy, "p_src != NULL");
    WidgetItem2D<T>::copy_Backwards(p_src);
    this->m_look.copy_This(p_src->m_look);
    m_customTextColor = p_src->m_customTextColor;
    m_customTextFont = p_src->m_customTextFont;
    m_tempStatus = p_src->m_tempStatus;
}

// The keys meet in the order iconSelectedGrayImageID, customTextColor, customTextFont, behavior.
// Moving a flag changes the order for reading and writing alike.
template <typename T>
template <class Visit>
bool_t ListItem2D<T>::visitKeys(Visit& visit)
{
    return this->m_look.visitKeysThroughIcons(visit) &&
           visit(keys::customTextColor(), element_fields::flag(m_customTextColor)) &&
           visit(keys::customTextFont(), element_fields::flag(m_customTextFont)) &&
           this->m_look.visitKeysFromBehavior(visit);
}

template <typename T>
bool_t ListItem2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ListItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

// withoutNodes goes to the WidgetItem2D level alone; the item's own keys are written whatever its
// value. If the base level fails, none of them is written.
template <typename T>
bool_t ListItem2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag, bool_t withoutNodes)
{
    if (!WidgetItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, withoutNodes))
        return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer);
}

template <typename T>
bool_t ListItem2D<T>::hasCustomTextColor() const
{
    return m_customTextColor;
}

template <typename T>
void ListItem2D<T>::setCustomTextColor(bool_t value)
{
    m_customTextColor = value;
}

template <typename T>
bool_t ListItem2D<T>::hasCustomTextFont() const
{
    return m_customTextFont;
}

template <typename T>
void ListItem2D<T>::setCustomTextFont(bool_t value)
{
    m_customTextFont = value;
}

// A clean item asks nobody; the colour and font reach the row only when they are the item's own.
template <typename T>
bool_t ListItem2D<T>::copyVariablesToInstanceElement(IElement* element) const
{
    if (!this->getTLIObject()->isDirty()) return 1;
    // With m_customTextColor 1 and m_customTextFont 0, setTextColor is called and setTextFont is
    // not, so the button keeps the font it already has.
    if (IButtonWidget2D<T>* button = this->asButton(element))
        this->m_look.copyToButton(button, m_customTextColor, m_customTextFont);
    return WidgetItem2D<T>::copyVariablesToInstanceElement(element);
}

template <typename T>
ListItem2DReserved<T>* ListItem2D<T>::getListItem2DReserved() const
{
    return m_listItem2DReserved;
}

// The member definitions live in this file and the header declares these four as extern, so
// another scalar type needs lines in both places.
template class ListItem2DCompanion<float>;
template class ListItem2DCompanion<double>;
template class ListItem2D<float>;
template class ListItem2D<double>;

} // namespace qor
