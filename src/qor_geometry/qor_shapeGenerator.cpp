#include "qor_shapeGenerator.h"

namespace qor {

namespace {

// The far edge of one axis: the near edge plus the size, or the size itself read as a coordinate
// against the parent's far edge (8), centre (9) or near edge (any other anchor).
template <typename T>
void farEdge(unsigned char sizeAnchor, T nearEdge, unsigned char nearAnchor, T size, T& edge, unsigned char& anchor)
{
    switch (sizeAnchor) {
    case 0:
        edge = nearEdge + size;
        anchor = nearAnchor;
        break;
    case 8:
        edge = size;
        anchor = 1;
        break;
    case 9:
        edge = size;
        anchor = 2;
        break;
    default:
        edge = size;
        anchor = 0;
        break;
    }
}

} // namespace

template <typename T>
Path2D<T>* ShapeGenerator<T>::generateRoundedRectAsPath2D(const ExtVector2<T>& position, const RoundedRect<T>& rect,
                                                          SizeWidthAnchorEnum widthAnchor,
                                                          SizeHeightAnchorEnum heightAnchor, Path2D<T>* path)
{
    if (path == nullptr) {
        // A path is no framework object: nothing registered under its type name can stand for one.
        IObject* created = qor_createObjectFromName(qor_getNameAssociatedToType<Path2D<T>>(nullptr));
        if (created != nullptr) created->release();
        return nullptr;
    }
    const T width = rect.m_width;
    const T height = rect.m_height;
    Vector2<T> pivot;
    rect.m_origin.solveVector(pivot, Vector2<T>(), Rect<T>(0, 0, width, height));

    const T left = position.x - pivot.x;
    const T top = position.y - pivot.y;
    const unsigned char leftAnchor = position.xAnchor;
    const unsigned char topAnchor = position.yAnchor;
    T right = 0;
    T bottom = 0;
    unsigned char rightAnchor = 0;
    unsigned char bottomAnchor = 0;
    farEdge(static_cast<unsigned char>(widthAnchor), left, leftAnchor, width, right, rightAnchor);
    farEdge(static_cast<unsigned char>(heightAnchor), top, topAnchor, height, bottom, bottomAnchor);

    auto at = [](T x, unsigned char xAnchor, T y, unsigned char yAnchor) {
        return ExtVector2<T>(Vector2<T>(x, y), xAnchor, yAnchor);
    };
    if (!rect.m_fillet) {
        path->moveTo(at(left, leftAnchor, top, topAnchor));
        path->lineTo(at(right, rightAnchor, top, topAnchor));
        path->lineTo(at(right, rightAnchor, bottom, bottomAnchor));
        path->lineTo(at(left, leftAnchor, bottom, bottomAnchor));
        path->close();
        return path;
    }
    // Clockwise with y growing downwards: each corner is a quarter circle drawn clockwise.
    const T r = rect.m_filletRadius;
    const Vector2<T> radius(r, r);
    path->moveTo(at(left, leftAnchor, top + r, topAnchor));
    path->arc(radius, 0, 0, 1, at(left + r, leftAnchor, top, topAnchor));
    path->lineTo(at(right - r, rightAnchor, top, topAnchor));
    path->arc(radius, 0, 0, 1, at(right, rightAnchor, top + r, topAnchor));
    path->lineTo(at(right, rightAnchor, bottom - r, bottomAnchor));
    path->arc(radius, 0, 0, 1, at(right - r, rightAnchor, bottom, bottomAnchor));
    path->lineTo(at(left + r, leftAnchor, bottom, bottomAnchor));
    path->arc(radius, 0, 0, 1, at(left, leftAnchor, bottom - r, bottomAnchor));
    path->close();
    return path;
}

template <typename T>
ShapeGeneratorReserved<T>* ShapeGenerator<T>::getShapeGeneratorReserved() const
{
    return m_shapeGeneratorReserved;
}

template class ShapeGenerator<float>;
template class ShapeGenerator<double>;

} // namespace qor
