#include "qor_listColumn.h"

namespace qor {

QOR_DEFINE_GUI_COMPANION_COPY(ListColumn2D, IListColumn2D)

QOR_DEFINE_LIST_ENTRY_FRAME(ListColumn2D, WidgetColumn2D<T>, IListColumn2D, QOR_LIST_COLUMN_2D_CLASS_GUID,
                            m_listColumn2DReserved)

template <typename T>
void ListColumn2D<T>::init_This()
{
    this->m_look.init_This();
}

template <typename T>
void ListColumn2D<T>::release_This()
{
    this->m_look.release_This();
}

template <typename T>
void ListColumn2D<T>::copy_Backwards(const ListColumn2D<T>* p_src)
{
    assertCopySource(p_src);
    WidgetColumn2D<T>::copy_Backwards(p_src);
    this->m_look.copy_This(p_src->m_look);
}

template <typename T>
template <class Visit>
bool_t ListColumn2D<T>::visitKeys(Visit& visit)
{
    return this->m_look.visitKeysThroughIcons(visit) && this->m_look.visitKeysFromBehavior(visit);
}

QOR_DEFINE_GUI_VIEW_WRITE_PASSES(ListColumn2D)

template <typename T>
bool_t ListColumn2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                  bool_t& headerFlag)
{
    if (!WidgetColumn2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer);
}

// A column has no custom flags: its text colour and font always reach the row.
template <typename T>
bool_t ListColumn2D<T>::copyVariablesToInstanceElement(IElement* element) const
{
    if (!this->getTLIObject()->isDirty()) return 1;
    if (IButtonWidget2D<T>* button = this->asButton(element)) this->m_look.copyToButton(button, 1, 1);
    return WidgetColumn2D<T>::copyVariablesToInstanceElement(element);
}

template <typename T>
ListColumn2DReserved<T>* ListColumn2D<T>::getListColumn2DReserved() const
{
    return m_listColumn2DReserved;
}

template class ListColumn2DCompanion<float>;
template class ListColumn2DCompanion<double>;
template class ListColumn2D<float>;
template class ListColumn2D<double>;

} // namespace qor
