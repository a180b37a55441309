#include "qor_viewItem2D.h"

#include "qor_elementFields.h"
#include "qor_instance.h"
#include "qor_shapeElement2D.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(itemCanvas2DKey, "itemCanvas2D")

} // namespace

// ---- what the 2D and 3D items share: Class<T> with interface Interface<T>, its class GUID, the
// dimension of its templates and instances and the interface of those instances

#define QOR_DEFINE_VIEW_ITEM_DIMENSION(Class, Interface, classGUID, Dimension, Instance) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, Class<T>, ViewItem, Interface<T>, classGUID) \
    QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, Class<T>, ViewItem) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Class<T>) \
    template <typename T> \
    unsigned int Class<T>::getClassVersion() const \
    { \
        return 100; \
    } \
    template <typename T> \
    VariableTypeEnum Class<T>::getClassVariableTypeEnum() const \
    { \
        return qor_getVariableTypeEnum<T>(nullptr); \
    } \
    template <typename T> \
    unsigned long Class<T>::getClassVariableTypeSize() const \
    { \
        return sizeof(T); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0); \
        }); \
    } \
    template <typename T> \
    bool_t Class<T>::setAspectVariableValue(const String& name, IVariableValueAbstract* value) \
    { \
        return m_aspects.store<Dimension<T> >(this->getTLIObject(), name, value); \
    } \
    template <typename T> \
    Instance<T>* Class<T>::createInstanceElementToMatchItem() \
    { \
        return qor_createObject<Instance<T> >(); \
    } \
    template <typename T> \
    bool_t Class<T>::copyAspectVariablesToInstanceElement(IElement* element) const \
    { \
        const IObject* top = this->getTLIObject(); \
        return passDimensionAspectVariables<Instance<T> >( \
            top, this->getTopLevelItem()->getAspectVariables(0), element, \
            [this](IElement* target) { return ViewItem::copyAspectVariablesToInstanceElement(target); }); \
    }

QOR_DEFINE_VIEW_ITEM_DIMENSION(ViewItem2D, IViewItem2D, QOR_VIEW_ITEM_2D_CLASS_GUID, InstanceDimension2D,
                               IInstanceElement2D)
QOR_DEFINE_VIEW_ITEM_DIMENSION(ViewItem3D, IViewItem3D, QOR_VIEW_ITEM_3D_CLASS_GUID, InstanceDimension3D,
                               IInstanceElement3D)

// ---- qor::ViewItem2DCompanion

template <typename T>
ViewItem2DCompanion<T>::ViewItem2DCompanion(ViewItem2D<T>* owner)
    : TreeNodeBackwardsReserved<ViewItem2D<T>, IViewItem2D<T>, ViewItem2DReserved<T> >(owner)
{
}

template <typename T>
void ViewItem2DCompanion<T>::copy_Backwards(const IViewItem2D<T>* source)
{
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ViewItem2DCompanion, Rect<T>, ContentRect, this->m_object->m_contentRect)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ViewItem2DCompanion, T, ShortcutWidth, this->m_object->m_shortcutWidth)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(ViewItem2DCompanion, ItemCanvas2D<T>, TempItemCanvas2D,
                                   this->m_object->m_tempItemCanvas2D)

// ---- qor::ViewItem2D

template <typename T>
ViewItem2D<T>::ViewItem2D() : m_shortcutWidth(0), m_viewItem2DReserved(nullptr)
{
    m_viewItem2DReserved = new ViewItem2DCompanion<T>(this);
    ViewItem2D<T>::init_This();
}

template <typename T>
ViewItem2D<T>::~ViewItem2D()
{
    ViewItem2D<T>::release_This();
    m_viewItem2DReserved->release();
}

template <typename T>
void ViewItem2D<T>::init_This()
{
    m_shortcutWidth = 0;
}

template <typename T>
void ViewItem2D<T>::release_This()
{
    m_itemCanvas2D.clear();
    m_contentRect = Rect<T>();
    m_tempItemCanvas2D.clear();
}

// The measured content rect and shortcut width stay behind.
template <typename T>
void ViewItem2D<T>::copy_Backwards(const ViewItem2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    ViewItem::copy_Backwards(p_src);
    m_itemCanvas2D = p_src->m_itemCanvas2D;
    m_tempItemCanvas2D = p_src->m_tempItemCanvas2D;
}

template <typename T>
bool_t ViewItem2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!ViewItem::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return reader(itemCanvas2DKey(), element_fields::structure(m_itemCanvas2D));
}

template <typename T>
bool_t ViewItem2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag, bool_t skipNodes)
{
    if (!ViewItem::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, skipNodes)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return writer(itemCanvas2DKey(), element_fields::structure(m_itemCanvas2D));
}

template <typename T>
const ItemCanvas2D<T>& ViewItem2D<T>::getItemCanvas2D() const
{
    return m_itemCanvas2D;
}

template <typename T>
ItemCanvas2D<T>& ViewItem2D<T>::getMutableItemCanvas2D()
{
    return m_itemCanvas2D;
}

template <typename T>
void ViewItem2D<T>::setItemCanvas2D(const ItemCanvas2D<T>& value)
{
    if (m_itemCanvas2D == value) return;
    m_itemCanvas2D = value;
    this->getTLIObject()->setDirty(1);
}

// The plain 2D item keeps no font: classes that extend it through its wrapper store one. The two
// descriptions are shared by every plain 2D item of the scalar type.
template <typename T>
const FontDescription& ViewItem2D<T>::getTextFont() const
{
    static const FontDescription shared;
    return shared;
}

template <typename T>
FontDescription& ViewItem2D<T>::getMutableTextFont()
{
    static FontDescription shared;
    return shared;
}

template <typename T>
void ViewItem2D<T>::setTextFont(const FontDescription&)
{
}

template <typename T>
bool_t ViewItem2D<T>::hasCustomTextFont() const
{
    return 0;
}

template <typename T>
void ViewItem2D<T>::setCustomTextFont(bool_t)
{
}

template <typename T>
ViewItem2DReserved<T>* ViewItem2D<T>::getViewItem2DReserved() const
{
    return m_viewItem2DReserved;
}

// ---- qor::ViewItem3D: the item's levels alone

template <typename T>
ViewItem3D<T>::ViewItem3D() : m_viewItem3DReserved(nullptr)
{
    m_viewItem3DReserved = new Companion(this);
}

template <typename T>
ViewItem3D<T>::~ViewItem3D()
{
    m_viewItem3DReserved->release();
}

template <typename T>
void ViewItem3D<T>::init_This()
{
}

template <typename T>
void ViewItem3D<T>::release_This()
{
}

template <typename T>
void ViewItem3D<T>::copy_Backwards(const ViewItem3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    ViewItem::copy_Backwards(p_src);
}

template <typename T>
bool_t ViewItem3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return ViewItem::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t ViewItem3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag, bool_t skipNodes)
{
    return ViewItem::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, skipNodes);
}

template <typename T>
ViewItem3DReserved<T>* ViewItem3D<T>::getViewItem3DReserved() const
{
    return m_viewItem3DReserved;
}

template class ViewItem2DCompanion<float>;
template class ViewItem2DCompanion<double>;
template class ViewItem2D<float>;
template class ViewItem2D<double>;
template class ViewItem3D<float>;
template class ViewItem3D<double>;

} // namespace qor
