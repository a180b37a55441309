#include "qor_shapeElement2D.h"

namespace qor {

template <typename T>
ShapeElement2D<T>::ShapeElement2D() : m_shapeElement2DReserved(nullptr)
{
    m_shapeElement2DReserved = new Companion(this);
    ShapeElement2D<T>::init_This();
}

template <typename T>
ShapeElement2D<T>::~ShapeElement2D()
{
    ShapeElement2D<T>::release_This();
    m_shapeElement2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, ShapeElement2D<T>, Element2D<T>, IShapeElement2D<T>,
                                    QOR_SHAPE_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, ShapeElement2D<T>)
QOR_DEFINE_ATTRIBUTE_SLOTS_IN(template <typename T>, ShapeElement2D<T>)
QOR_DEFINE_ATTRIBUTE_PATHS_IN(template <typename T>, ShapeElement2D<T>, Element2D<T>)

template <typename T>
unsigned int ShapeElement2D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void ShapeElement2D<T>::init_This()
{
}

template <typename T>
void ShapeElement2D<T>::release_This()
{
}

template <typename T>
void ShapeElement2D<T>::copy_Backwards(const ShapeElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t ShapeElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    return Element2D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t ShapeElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                    bool_t& headerFlag)
{
    return Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
}

template <typename T>
ShapeElement2DReserved<T>* ShapeElement2D<T>::getShapeElement2DReserved() const
{
    return m_shapeElement2DReserved;
}

template class ShapeElement2D<float>;
template class ShapeElement2D<double>;

} // namespace qor
