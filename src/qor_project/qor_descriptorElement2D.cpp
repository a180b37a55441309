/*
 * Generates the members of the 2D shape elements from macros, since they differ mainly in name,
 * descriptor type and stored values. The descriptor accessors and segment counts are thin forwards
 * to DescriptorElement, which holds the counted descriptor and the value array. A segment count is
 * tied to its value by position alone, so the indices here must agree with the order of the
 * shape's values. One list macro drives both the definitions and the float and double
 * instantiations, which keeps the two in step.
 */
#include "qor_descriptorElement2D.h"

#include "qor_elementFields.h"

namespace qor {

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
// Expands the definitions once per entry of the list, so the macro's parameters must match the
// entries in number and order. Each constructor makes a companion that is given the element
// itself, after the base levels are built, and each destructor releases it before
// DescriptorElement drops the descriptor. The companion can therefore count on the base part of
// its element during both steps.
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
    template class DescriptorElement<ShapeElement2D<float>, Shape<float> >; \
    template class DescriptorElement<ShapeElement2D<double>, Shape<double> >; \
    template class Name<float>; \
    template class Name<double>;
QOR_DESCRIPTOR_ELEMENTS_2D(QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_2D)
#undef QOR_INSTANTIATE_DESCRIPTOR_ELEMENT_2D

} // namespace qor
