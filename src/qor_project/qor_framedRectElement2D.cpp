/*
 * Gives a 2D element four design rects, with their copying, resetting and serialization, for float
 * and double. Reading and writing each run the base element's level first and then the same key
 * visit, once with a Reader and once with a Writer, so keys and order can't drift apart. The
 * companion is created before init runs and is released after the rects are reset.
 */
#include "qor_framedRectElement2D.h"

#include "qor_elementFields.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(overRect, "overRect")
QOR_SERIALIZED_KEY(outerRect, "outerRect")
QOR_SERIALIZED_KEY(innerRect, "innerRect")
QOR_SERIALIZED_KEY(filledRect, "filledRect")
} // namespace keys

// The frame's keys in file order, after the 2D element's.
template <typename T, class Visit>
bool_t visitFramedRectKeys(FramedRectElement2D<T>& e, Visit& visit)
{
    using namespace element_fields;
    // The chain stops at the first visit that returns 0, so a failed overRect read leaves the
    // other three rects untouched. structure() holds a reference, which lets the Reader fill the
    // member in place.
    return visit(keys::overRect(), structure(e.m_overRect)) && visit(keys::outerRect(), structure(e.m_outerRect)) &&
           visit(keys::innerRect(), structure(e.m_innerRect)) && visit(keys::filledRect(), structure(e.m_filledRect));
}

} // namespace

template <typename T>
FramedRectElement2D<T>::FramedRectElement2D() : m_framedRectElement2DReserved(nullptr)
{
    m_framedRectElement2DReserved = new Companion(this);
    // The qualified call runs this class's own init, whatever a derived class declares.
    FramedRectElement2D<T>::init_This();
}

template <typename T>
FramedRectElement2D<T>::~FramedRectElement2D()
{
    FramedRectElement2D<T>::release_This();
    m_framedRectElement2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, FramedRectElement2D<T>, Element2D<T>,
                                    IFramedRectElement2D<T>, QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, FramedRectElement2D<T>)
QOR_DEFINE_ATTRIBUTE_SLOTS_IN(template <typename T>, FramedRectElement2D<T>)
QOR_DEFINE_ATTRIBUTE_PATHS_IN(template <typename T>, FramedRectElement2D<T>, Element2D<T>)

template <typename T>
unsigned int FramedRectElement2D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void FramedRectElement2D<T>::init_This()
{
}

template <typename T>
void FramedRectElement2D<T>::release_This()
{
    m_overRect = m_outerRect = m_innerRect = m_filledRect = Rect<T>();
}

template <typename T>
void FramedRectElement2D<T>::copy_Backwards(const FramedRectElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    // The companion pointer is left out on purpose of a copy: each object keeps the one made by
    // its own constructor.
    m_overRect = p_src->m_overRect;
    m_outerRect = p_src->m_outerRect;
    m_innerRect = p_src->m_innerRect;
    m_filledRect = p_src->m_filledRect;
}

template <typename T>
bool_t FramedRectElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Element2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitFramedRectKeys(*this, reader);
}

template <typename T>
bool_t FramedRectElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                         bool_t headerPass, bool_t& headerFlag)
{
    // Runs once per pass. In the header pass the visit declares the four structures; in the
    // property pass of a text format it returns 1 and writes nothing.
    if (!Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitFramedRectKeys(*this, writer);
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, OverRect, m_overRect)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, OuterRect, m_outerRect)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, InnerRect, m_innerRect)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(FramedRectElement2D, Rect<T>, FilledRect, m_filledRect)

template <typename T>
FramedRectElement2DReserved<T>* FramedRectElement2D<T>::getFramedRectElement2DReserved() const
{
    return m_framedRectElement2DReserved;
}

// The members are defined in this source file, so these lines emit the code that the header's
// extern template declarations refer to. Another T needs its own line here.
template class FramedRectElement2D<float>;
template class FramedRectElement2D<double>;

} // namespace qor
