#include "qor_shape3D.h"

#include "qor_elementFields.h"
#include "qor_shapeElement2D.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(polygonHull3D, "polygonHull3D")
QOR_SERIALIZED_KEY(boneBindings, "boneBindings")
QOR_SERIALIZED_KEY(skeletonRootNode, "skeletonRootNode")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
} // namespace keys

// The polygon hull element's keys in file order, after the 3D element's; all in the element pass.
template <typename T, class Visit>
bool_t visitPolygonHullKeys(PolygonHullElement3D<T>& element, Visit& visit)
{
    using namespace element_fields;
    return visit(keys::polygonHull3D(), structure(element.m_polygonHull)) &&
           visit(keys::boneBindings(), heldObject(element.m_boneBindings, keys::listOfObjects())) &&
           visit(keys::skeletonRootNode(), structure<ObjectGUIDReference>(element.m_skeletonRootNode));
}

} // namespace

// ---- qor::ShapeElement3D

template <typename T>
ShapeElement3D<T>::ShapeElement3D() : m_shapeElement3DReserved(nullptr)
{
    m_shapeElement3DReserved = new Companion(this);
}

template <typename T>
ShapeElement3D<T>::~ShapeElement3D()
{
    m_shapeElement3DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, ShapeElement3D<T>, Element3D<T>, IShapeElement3D<T>,
                                    QOR_SHAPE_ELEMENT_3D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, ShapeElement3D<T>)

template <typename T>
unsigned int ShapeElement3D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void ShapeElement3D<T>::init_This()
{
}

template <typename T>
void ShapeElement3D<T>::release_This()
{
}

template <typename T>
void ShapeElement3D<T>::copy_Backwards(const ShapeElement3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element3D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t ShapeElement3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return Element3D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t ShapeElement3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                    bool_t& headerFlag)
{
    return Element3D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
}

template <typename T>
ShapeElement3DReserved<T>* ShapeElement3D<T>::getShapeElement3DReserved() const
{
    return m_shapeElement3DReserved;
}

// ---- qor::DescriptorElement3D

template <typename T, template <typename> class Shape>
DescriptorElement3D<T, Shape>::DescriptorElement3D() : m_descriptor(nullptr)
{
    DescriptorElement3D::init_This();
}

template <typename T, template <typename> class Shape>
DescriptorElement3D<T, Shape>::~DescriptorElement3D()
{
    DescriptorElement3D::release_This();
}

template <typename T, template <typename> class Shape>
typename DescriptorElement3D<T, Shape>::Descriptor* DescriptorElement3D<T, Shape>::getMutableDescriptor(bool_t addRef)
{
    if (m_descriptor == nullptr) m_descriptor = new Descriptor();
    if (addRef) m_descriptor->addRef();
    return m_descriptor;
}

template <typename T, template <typename> class Shape>
void DescriptorElement3D<T, Shape>::clearDescriptor()
{
    if (m_descriptor != nullptr) m_descriptor->release();
    m_descriptor = nullptr;
}

template <typename T, template <typename> class Shape>
void DescriptorElement3D<T, Shape>::init_This()
{
    m_descriptor = nullptr;
    for (unsigned int index = 0; index < Segments::count; ++index) m_segments[index] = Segments::initial[index];
}

template <typename T, template <typename> class Shape>
void DescriptorElement3D<T, Shape>::release_This()
{
    clearDescriptor();
}

// The destination gets a descriptor of its own: two elements never share one.
template <typename T, template <typename> class Shape>
void DescriptorElement3D<T, Shape>::copy_Backwards(const DescriptorElement3D* p_src)
{
    QOR_ASSERT(p_src != NULL);
    ShapeElement3D<T>::copy_Backwards(p_src);
    if (p_src->m_descriptor != nullptr) {
        Descriptor* copied = new Descriptor();
        *copied = *p_src->m_descriptor;
        clearDescriptor();
        m_descriptor = copied;
    }
    for (unsigned int index = 0; index < Segments::count; ++index) m_segments[index] = p_src->m_segments[index];
}

template <typename T, template <typename> class Shape>
template <class Visit>
bool_t DescriptorElement3D<T, Shape>::visitKeys(Visit& visit)
{
    static const String key(Shape<T>::key);
    static const String* const segmentKeys = [] {
        String* made = new String[Segments::count];
        for (unsigned int index = 0; index < Segments::count; ++index) made[index] = Segments::names[index];
        return made;
    }();
    if (!visit(key, element_fields::optionalRecord(m_descriptor))) return 0;
    for (unsigned int index = 0; index < Segments::count; ++index)
        if (!visit(segmentKeys[index], m_segments[index])) return 0;
    return 1;
}

template <typename T, template <typename> class Shape>
bool_t DescriptorElement3D<T, Shape>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!ShapeElement3D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitKeys(reader);
}

template <typename T, template <typename> class Shape>
bool_t DescriptorElement3D<T, Shape>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                               bool_t headerPass, bool_t& headerFlag)
{
    if (!ShapeElement3D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer);
}

// ---- the rounded box and sphere elements

#define QOR_DEFINE_DESCRIPTOR_ELEMENT_3D(Name, companionMember, Shape, OPERATIONS, classGUID) \
    template <typename T> \
    Name<T>::Name() : companionMember(nullptr) \
    { \
        companionMember = new Companion(this); \
    } \
    template <typename T> \
    Name<T>::~Name() \
    { \
        companionMember->release(); \
    } \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Name<T>, ShapeElement3D<T>, I##Name<T>, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Name<T>) \
    template <typename T> \
    unsigned int Name<T>::getClassVersion() const \
    { \
        return 100; \
    } \
    template <typename T> \
    Name##Reserved<T>* Name<T>::get##Name##Reserved() const \
    { \
        return companionMember; \
    }
QOR_DESCRIPTOR_ELEMENTS_3D(QOR_DEFINE_DESCRIPTOR_ELEMENT_3D)
#undef QOR_DEFINE_DESCRIPTOR_ELEMENT_3D

#define QOR_DEFINE_DESCRIPTOR_3D_OPERATIONS(Name, Descriptor) \
    template <typename T> \
    const Descriptor<T>* Name<T>::get##Descriptor() const \
    { \
        return this->getDescriptor(); \
    } \
    template <typename T> \
    Descriptor<T>* Name<T>::getMutable##Descriptor(bool_t addRef) \
    { \
        return this->getMutableDescriptor(addRef); \
    } \
    template <typename T> \
    void Name<T>::clear##Descriptor() \
    { \
        this->clearDescriptor(); \
    }
QOR_DEFINE_DESCRIPTOR_3D_OPERATIONS(RoundedBoxElement3D, RoundedBox)
QOR_DEFINE_DESCRIPTOR_3D_OPERATIONS(SphereElement3D, Sphere)
#undef QOR_DEFINE_DESCRIPTOR_3D_OPERATIONS

// A segment count (index into the counts); any value is stored.
#define QOR_DEFINE_SEGMENT_COUNT_3D(Name, Count, index) \
    template <typename T> \
    uint32_t Name<T>::get##Count() const \
    { \
        return this->m_segments[index]; \
    } \
    template <typename T> \
    void Name<T>::set##Count(uint32_t count) \
    { \
        this->m_segments[index] = count; \
    }
QOR_DEFINE_SEGMENT_COUNT_3D(RoundedBoxElement3D, WidthSegments, 0)
QOR_DEFINE_SEGMENT_COUNT_3D(RoundedBoxElement3D, HeightSegments, 1)
QOR_DEFINE_SEGMENT_COUNT_3D(RoundedBoxElement3D, DepthSegments, 2)
QOR_DEFINE_SEGMENT_COUNT_3D(RoundedBoxElement3D, FilletSegments, 3)
QOR_DEFINE_SEGMENT_COUNT_3D(SphereElement3D, RotationSegments, 0)
QOR_DEFINE_SEGMENT_COUNT_3D(SphereElement3D, VerticalSegments, 1)
#undef QOR_DEFINE_SEGMENT_COUNT_3D

// ---- qor::PolygonHullElement3D

template <typename T>
PolygonHullElement3D<T>::PolygonHullElement3D() : m_boneBindings(nullptr), m_polygonHullElement3DReserved(nullptr)
{
    m_polygonHullElement3DReserved = new Companion(this);
    PolygonHullElement3D::init_This();
}

template <typename T>
PolygonHullElement3D<T>::~PolygonHullElement3D()
{
    PolygonHullElement3D::release_This();
    m_polygonHullElement3DReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, PolygonHullElement3D<T>, Element3D<T>,
                                   IPolygonHullElement3D<T>, QOR_POLYGON_HULL_ELEMENT_3D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, PolygonHullElement3D<T>)
QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, PolygonHullElement3D<T>)

template <typename T>
unsigned int PolygonHullElement3D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void PolygonHullElement3D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                            HashMultiSet<String, guid_t>& references) const
{
    Element3D<T>::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void PolygonHullElement3D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Element3D<T>::collectGUIDsWhereAvailable(recursive, guids);
}

// Only the skeleton root is re-targeted; the bindings keep their nodes.
template <typename T>
void PolygonHullElement3D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Element3D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    retargetGUIDReference(m_skeletonRootNode, oldToNew);
}

template <typename T>
void PolygonHullElement3D<T>::init_This()
{
    m_boneBindings = nullptr;
}

template <typename T>
void PolygonHullElement3D<T>::release_This()
{
    m_polygonHull.clear();
    releaseMember(m_boneBindings);
    m_skeletonRootNode.clear();
}

template <typename T>
void PolygonHullElement3D<T>::copy_Backwards(const PolygonHullElement3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element3D<T>::copy_Backwards(p_src);
    m_polygonHull = p_src->m_polygonHull;
    IListOfObjects* bindings = cloneMember(p_src->m_boneBindings);
    releaseMember(m_boneBindings);
    m_boneBindings = bindings;
    m_skeletonRootNode = p_src->m_skeletonRootNode;
}

template <typename T>
bool_t PolygonHullElement3D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Element3D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitPolygonHullKeys(*this, reader);
}

template <typename T>
bool_t PolygonHullElement3D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                          bool_t headerPass, bool_t& headerFlag)
{
    if (!Element3D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitPolygonHullKeys(*this, writer);
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(PolygonHullElement3D, PolygonHull3D<T>, PolygonHull3D, m_polygonHull)

template <typename T>
const IListOfObjects* PolygonHullElement3D<T>::getBoneBindings() const
{
    return m_boneBindings;
}

template <typename T>
IListOfObjects* PolygonHullElement3D<T>::getMutableBoneBindings(bool_t addRef)
{
    return getMutableMember(m_boneBindings, addRef);
}

// The clone is taken before the held list is dropped, so handing the element its own list keeps
// its bindings.
template <typename T>
void PolygonHullElement3D<T>::setBoneBindings(const IListOfObjects* bindings)
{
    IListOfObjects* cloned = cloneMember(bindings);
    releaseMember(m_boneBindings);
    m_boneBindings = cloned;
}

// The GUID only: the reference is dirty and holds no object until the skinning resolves it.
template <typename T>
const GUIDReference<IElement3D<T> >& PolygonHullElement3D<T>::getSkeletonRootNode() const
{
    return m_skeletonRootNode;
}
template <typename T>
GUIDReference<IElement3D<T> >& PolygonHullElement3D<T>::getMutableSkeletonRootNode()
{
    return m_skeletonRootNode;
}
template <typename T>
void PolygonHullElement3D<T>::setSkeletonRootNode(const GUIDReference<IElement3D<T> >& node)
{
    if (&node == &m_skeletonRootNode) return;
    m_skeletonRootNode = node;
}

template <typename T>
PolygonHullElement3DReserved<T>* PolygonHullElement3D<T>::getPolygonHullElement3DReserved() const
{
    return m_polygonHullElement3DReserved;
}

template class ShapeElement3D<float>;
template class ShapeElement3D<double>;
#define QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_3D(Name, companionMember, Shape, OPERATIONS, classGUID) \
    template class DescriptorElement3D<float, Shape>; \
    template class DescriptorElement3D<double, Shape>; \
    template class Name<float>; \
    template class Name<double>;
QOR_DESCRIPTOR_ELEMENTS_3D(QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_3D)
#undef QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_3D
template class PolygonHullElement3D<float>;
template class PolygonHullElement3D<double>;

} // namespace qor
