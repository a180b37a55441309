/*
 * Defines the plain property row and the property view as thin levels over the tree item and tree
 * view. Each row method picks a widget interface, looks up its registered name and has
 * createRowWidget build the instance from it. The view sets a few defaults when it is initialised.
 * Copying, reading and writing of the view go straight down to the tree view level, since this
 * level keeps no values of its own.
 */
#include "qor_propertyView.h"

#include "qor_guiLevelFrame.h"

namespace qor {

// ---- the base item

QOR_DEFINE_GUI_COMPANION_COPY(PropertyItem2D, IPropertyItem2D)
QOR_DEFINE_GUI_LEVEL_FRAME(PropertyItem2D, TreeItem2D<T>, IPropertyItem2D, QOR_PROPERTY_ITEM_2D_CLASS_GUID,
                           m_propertyItem2DReserved)
QOR_DEFINE_GUI_MEMBERLESS_ITEM_LEVEL(PropertyItem2D, TreeItem2D<T>)

template <typename T>
IInstanceElement2D<T>* PropertyItem2D<T>::createInstanceElementToMatchItem()
{
    // The registered name of the interface decides what the row is, so another row widget means
    // another interface here. __PRETTY_FUNCTION__ expands in this method, so the helper receives
    // this signature and not its own.
    return createRowWidget<T>(qor_getNameAssociatedToType<IButtonWidget2D<T> >(nullptr), __PRETTY_FUNCTION__);
}

template <typename T>
IInstanceElement2D<T>* PropertyItem2D<T>::createValueRow() const
{
    return createRowWidget<T>(qor_getNameAssociatedToType<IWidget2D<T> >(nullptr), __PRETTY_FUNCTION__);
}

template <typename T>
PropertyItem2DReserved<T>* PropertyItem2D<T>::getPropertyItem2DReserved() const
{
    return m_propertyItem2DReserved;
}

// ---- the view

QOR_DEFINE_GUI_COMPANION_COPY(PropertyViewWidget2D, IPropertyViewWidget2D)
QOR_DEFINE_GUI_LEVEL_FRAME(PropertyViewWidget2D, TreeViewWidget2D<T>, IPropertyViewWidget2D,
                           QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, m_propertyViewWidget2DReserved)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, PropertyViewWidget2D<T>, TreeViewWidget2D<T>)

// A grey panel without a horizontal bar.
template <typename T>
void PropertyViewWidget2D<T>::init_This()
{
    // Byte colours scaled to the 0 to 1 range: 224 / 255 is about 0.878. The base class depends on
    // T, so its members are reached through this->.
    this->m_backgroundColor = ColorRGBA<float>(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1.0f);
    this->m_hScroll = 0;
    this->m_hScrollAutoHide = 0;
}

// init_This assigns plain values and acquires nothing, so there is nothing to give back.
template <typename T>
void PropertyViewWidget2D<T>::release_This()
{
}

template <typename T>
void PropertyViewWidget2D<T>::copy_Backwards(const PropertyViewWidget2D<T>* p_src)
{
    // The source is checked before the base level reads from it. A field added to this class would
    // have to be copied here as well.
    assertCopySource(p_src);
    TreeViewWidget2D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t PropertyViewWidget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return TreeViewWidget2D<T>::readSerialized_Backwards(deserializer);
}

QOR_DEFINE_GUI_VIEW_WRITE_PASSES(PropertyViewWidget2D)

template <typename T>
bool_t PropertyViewWidget2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                          bool_t headerPass, bool_t& headerFlag)
{
    // headerFlag is passed on by reference, so a change made by the tree view level reaches the
    // caller.
    return TreeViewWidget2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
}

template <typename T>
PropertyViewWidget2DReserved<T>* PropertyViewWidget2D<T>::getPropertyViewWidget2DReserved() const
{
    return m_propertyViewWidget2DReserved;
}

// The header declares these instances extern, so other translation units link to the ones
// generated here. Another scalar type would need its own lines in both places.
template class PropertyItem2DCompanion<float>;
template class PropertyItem2DCompanion<double>;
template class PropertyItem2D<float>;
template class PropertyItem2D<double>;
template class PropertyViewWidget2DCompanion<float>;
template class PropertyViewWidget2DCompanion<double>;
template class PropertyViewWidget2D<float>;
template class PropertyViewWidget2D<double>;

} // namespace qor
