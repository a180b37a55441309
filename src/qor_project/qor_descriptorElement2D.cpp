#include "qor_descriptorElement2D.h"

#include "qor_elementFields.h"

namespace qor {

// ---- qor::DescriptorElement2D

template <typename T, template <typename> class Shape>
DescriptorElement2D<T, Shape>::DescriptorElement2D() : m_descriptor(nullptr)
{
    DescriptorElement2D::init_This();
}

template <typename T, template <typename> class Shape>
DescriptorElement2D<T, Shape>::~DescriptorElement2D()
{
    DescriptorElement2D::release_This();
}

template <typename T, template <typename> class Shape>
typename DescriptorElement2D<T, Shape>::Descriptor* DescriptorElement2D<T, Shape>::getMutableDescriptor(bool_t addRef)
{
    if (m_descriptor == nullptr) m_descriptor = new Descriptor();
    if (addRef) m_descriptor->addRef();
    return m_descriptor;
}

template <typename T, template <typename> class Shape>
void DescriptorElement2D<T, Shape>::clearDescriptor()
{
    if (m_descriptor != nullptr) m_descriptor->release();
    m_descriptor = nullptr;
}

template <typename T, template <typename> class Shape>
void DescriptorElement2D<T, Shape>::init_This()
{
    m_descriptor = nullptr;
    for (Value& value : m_values) value = static_cast<Value>(Values::initial);
}

template <typename T, template <typename> class Shape>
void DescriptorElement2D<T, Shape>::release_This()
{
    clearDescriptor();
}

// The destination gets a descriptor of its own: two elements never share one.
template <typename T, template <typename> class Shape>
void DescriptorElement2D<T, Shape>::copy_Backwards(const DescriptorElement2D* p_src)
{
    QOR_ASSERT(p_src != NULL);
    ShapeElement2D<T>::copy_Backwards(p_src);
    if (p_src->m_descriptor != nullptr) {
        Descriptor* copied = new Descriptor(*p_src->m_descriptor);
        clearDescriptor();
        m_descriptor = copied;
    }
    for (unsigned int index = 0; index < Values::count; ++index) m_values[index] = p_src->m_values[index];
}

// The descriptor in the element pass, then the values: as properties (written in the property pass
// of the text formats) or as child values.
template <typename T, template <typename> class Shape>
template <class Visit>
bool_t DescriptorElement2D<T, Shape>::visitKeys(Visit& visit)
{
    static const String key(Shape<T>::key);
    static const String* const valueKeys = [] {
        String* keys = new String[Values::count];
        for (unsigned int index = 0; index < Values::count; ++index) keys[index] = Values::names[index];
        return keys;
    }();
    if (!visit(key, element_fields::optionalRecord(m_descriptor))) return 0;
    for (unsigned int index = 0; index < Values::count; ++index) {
        bool_t visited = 0;
        if constexpr (Values::asProperties)
            visited = visit(valueKeys[index], element_fields::property(m_values[index]));
        else
            visited = visit(valueKeys[index], m_values[index]);
        if (!visited) return 0;
    }
    return 1;
}

template <typename T, template <typename> class Shape>
bool_t DescriptorElement2D<T, Shape>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!ShapeElement2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitKeys(reader);
}

template <typename T, template <typename> class Shape>
bool_t DescriptorElement2D<T, Shape>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                               bool_t headerPass, bool_t& headerFlag)
{
    if (!ShapeElement2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer);
}

// ---- the members

#define QOR_DEFINE_DESCRIPTOR_ELEMENT_2D(Name, companionMember, Shape, OPERATIONS, classGUID) \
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
    QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Name<T>, ShapeElement2D<T>, I##Name<T>, classGUID) \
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
QOR_DESCRIPTOR_ELEMENTS_2D(QOR_DEFINE_DESCRIPTOR_ELEMENT_2D)
#undef QOR_DEFINE_DESCRIPTOR_ELEMENT_2D

// get..., getMutable... and clear... of a member's descriptor.
#define QOR_DEFINE_DESCRIPTOR_OPERATIONS(Name, Descriptor) \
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
QOR_DEFINE_DESCRIPTOR_OPERATIONS(RoundedRectElement2D, RoundedRect)
QOR_DEFINE_DESCRIPTOR_OPERATIONS(CircleElement2D, Circle)
QOR_DEFINE_DESCRIPTOR_OPERATIONS(EllipseElement2D, Ellipse)
QOR_DEFINE_DESCRIPTOR_OPERATIONS(ArcElement2D, Arc)
QOR_DEFINE_DESCRIPTOR_OPERATIONS(SplineElement2D, Spline2D)
QOR_DEFINE_DESCRIPTOR_OPERATIONS(PathElement2D, Path2D)
#undef QOR_DEFINE_DESCRIPTOR_OPERATIONS

// A segment count: value index of the member's values; any value is stored.
#define QOR_DEFINE_SEGMENT_COUNT(Name, Count, index) \
    template <typename T> \
    uint32_t Name<T>::get##Count() const \
    { \
        return this->m_values[index]; \
    } \
    template <typename T> \
    void Name<T>::set##Count(uint32_t count) \
    { \
        this->m_values[index] = count; \
    }
QOR_DEFINE_SEGMENT_COUNT(RoundedRectElement2D, WidthSegments, 0)
QOR_DEFINE_SEGMENT_COUNT(RoundedRectElement2D, HeightSegments, 1)
QOR_DEFINE_SEGMENT_COUNT(RoundedRectElement2D, FilletSegments, 2)
QOR_DEFINE_SEGMENT_COUNT(CircleElement2D, Segments, 0)
QOR_DEFINE_SEGMENT_COUNT(EllipseElement2D, Segments, 0)
QOR_DEFINE_SEGMENT_COUNT(ArcElement2D, Segments, 0)
#undef QOR_DEFINE_SEGMENT_COUNT

// The path element's width and height; the spline element keeps its own without accessors.
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(PathElement2D, T, Width, this->m_values[0])
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(PathElement2D, T, Height, this->m_values[1])

#define QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_2D(Name, companionMember, Shape, OPERATIONS, classGUID) \
    template class DescriptorElement2D<float, Shape>; \
    template class DescriptorElement2D<double, Shape>; \
    template class Name<float>; \
    template class Name<double>;
QOR_DESCRIPTOR_ELEMENTS_2D(QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_2D)
#undef QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_2D

} // namespace qor
