/*
 * Gives a list column its copy, file and display steps over the shared look in m_look, for float
 * and double. Copying and writing run the WidgetColumn2D level first and the look second, and
 * reading goes through the same visitKeys as writing. For display, copyVariablesToInstanceElement
 * hands the look to the row's button and then lets the base level do its part. The frame macro
 * supplies the rest of the lifecycle and calls the init, release, copy and visit functions defined
 * here.
 */
#include "qor_listColumn.h"

namespace qor {

namespace {

template <typename T>
struct ListColumn2DSignatures;
#define QOR_DEFINE_LIST_COLUMN_SIGNATURES(Scalar) \
    template <> \
    struct ListColumn2DSignatures<Scalar> { \
        static constexpr const char* copy = \
            "void qor::ListColumn2D<T>::copy_Backwards(const qor::ListColumn2D<T>*) [with T = " #Scalar "]"; \
    };
QOR_DEFINE_LIST_COLUMN_SIGNATURES(float)
QOR_DEFINE_LIST_COLUMN_SIGNATURES(double)
#undef QOR_DEFINE_LIST_COLUMN_SIGNATURES

} // namespace

template <typename T>
ListColumn2DCompanion<T>::ListColumn2DCompanion(ListColumn2D<T>* column)
    : BackwardsReserved<ListColumn2D<T>, IListColumn2D<T>, ListColumn2DReserved<T> >(column)
{
}

template <typename T>
void ListColumn2DCompanion<T>::copy_Backwards(const IListColumn2D<T>* source)
{
    if (source == nullptr) qor_assertFailed(ListColumn2DSignatures<T>::copy, "p_src != NULL");
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

// The frame's clear() runs release_This, the base's clear() and init_This in that order. init_This
// sets no images, so without the release first a cleared column would keep its old ones.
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
    if (p_src == nullptr) qor_assertFailed(ListColumn2DSignatures<T>::copy, "p_src != NULL");
    WidgetColumn2D<T>::copy_Backwards(p_src);
    this->m_look.copy_This(p_src->m_look);
}

// The two runs follow each other with no key of the column's own between them. Reader and Writer
// share this order, so a change here moves both.
template <typename T>
template <class Visit>
bool_t ListColumn2D<T>::visitKeys(Visit& visit)
{
    return this->m_look.visitKeysThroughIcons(visit) && this->m_look.visitKeysFromBehavior(visit);
}

template <typename T>
bool_t ListColumn2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return ListColumn2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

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
    // A clean column reports success and leaves the element alone. The setters mark the top-level
    // object dirty; the getMutable accessors mark nothing.
    if (!this->getTLIObject()->isDirty()) return 1;
    // An element that is not a button of this scalar type skips the look but still reaches the
    // base level below.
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
