// Rect operations, registered names and the compiled instances of the geometry value types.
// The solvers are in qor_geometrySolve.cpp.
#include "qor_geometry.h"

#include "qor_geometryArithmetic.h"

#include <type_traits>

namespace qor {

// ==== Rect operations

template <typename T> bool_t Rect<T>::checkIntersection(const Rect& other) const {
    typedef geometry_detail::Arithmetic<T> A;
    const T right = A::add(x, width);
    const T bottom = A::add(y, height);
    const T otherRight = A::add(other.x, other.width);
    const T otherBottom = A::add(other.y, other.height);
    // Both conditions of a pair must hold, so the other rect has to lie beyond the larger, or
    // before the smaller, of x and right. With x 10 and width -4, right is 6: another rect
    // starting at 8 is not apart, one starting at 11 is. The strict comparisons let touching edges
    // count as overlap.
    const bool horizontallyApart = (other.x > x && other.x > right) || (otherRight < x && otherRight < right);
    const bool verticallyApart = (other.y > y && other.y > bottom) || (otherBottom < y && otherBottom < bottom);
    return !horizontallyApart && !verticallyApart;
}

template <typename T> bool_t Rect<T>::pointInRect(const Vector2<T>& point) const {
    typedef geometry_detail::Arithmetic<T> A;
    // A zero width still holds points exactly at x, and two rects sharing an edge both hold the
    // points on it.
    return x <= point.x && point.x <= A::add(x, width) && y <= point.y && point.y <= A::add(y, height);
}

template <typename T> void Rect<T>::intersect(const Rect& other) {
    typedef geometry_detail::Arithmetic<T> A;
    const T otherRight = A::add(other.x, other.width);
    const T otherBottom = A::add(other.y, other.height);
    // The far edges are trimmed while x and y still hold their old values, since the new size is
    // measured from them.
    if (otherRight < A::add(x, width)) width = A::sub(otherRight, x);
    if (otherBottom < A::add(y, height)) height = A::sub(otherBottom, y);
    if (other.x > x) {
        // The size gives up the distance the near edge moves, which keeps the far edge in place; x
        // changes last because the shift is measured from it. From x 0, width 10 against x 4,
        // width 20 comes x 4, width 6; against x 15, width 5 it is x 15, width -5.
        width = A::sub(width, A::sub(other.x, x));
        x = other.x;
    }
    if (other.y > y) {
        height = A::sub(height, A::sub(other.y, y));
        y = other.y;
    }
}

template <typename T> void Rect<T>::boundingRect(const Rect& other) {
    typedef geometry_detail::Arithmetic<T> A;
    const T otherRight = A::add(other.x, other.width);
    const T otherBottom = A::add(other.y, other.height);
    if (otherRight > A::add(x, width)) width = A::sub(otherRight, x);
    if (otherBottom > A::add(y, height)) height = A::sub(otherBottom, y);
    if (other.x < x) {
        // Moving the near edge out widens the rect by the same distance: x 0, width 10 joined with
        // x -5, width 8 gives x -5, width 15, so the right edge stays at 10.
        width = A::add(width, A::sub(x, other.x));
        x = other.x;
    }
    if (other.y < y) {
        height = A::add(height, A::sub(y, other.y));
        y = other.y;
    }
}

template <typename T> void Rect<T>::transformIntoBoundingRect(const Matrix3x3<T>& matrix, Rect& out) const {
    // The floating-point branch is discarded for int and long, yet the method still exists in
    // every instance.
    if constexpr (std::is_integral<T>::value) {
        (void)matrix;
        (void)out;
    } else {
        const T cornerX[4] = {x, x + width, x, x + width};
        const T cornerY[4] = {y, y, y + height, y + height};
        // Running minimum in (left, top), running maximum in (right, bottom). The comparison forms
        // let a NaN coordinate replace the running value, and the next ordinary corner replace it.
        T left = 0, top = 0, right = 0, bottom = 0;
        for (unsigned int corner = 0; corner < 4; ++corner) {
            const Vector3<T> p = matrix * Vector3<T>(cornerX[corner], cornerY[corner], T(1));
            const T px = p.x / p.z;
            const T py = p.y / p.z;
            // Seeding from the first corner keeps the initial zeros out of the bounds.
            if (corner == 0) {
                left = px; top = py; right = px; bottom = py;
                continue;
            }
            // A NaN from the last corner therefore stays in the result, while one from corner 1
            // leaves bounds that cover corners 2 and 3 only.
            left = left < px ? left : px;
            top = top < py ? top : py;
            right = right > px ? right : px;
            bottom = bottom > py ? bottom : py;
        }
        // Written last, so `out` may be this rect.
        out.x = left;
        out.y = top;
        // Taken from ordered extremes, a negative size comes out positive: y 0, height -4 under
        // the identity matrix gives y -4, height 4.
        out.width = right - left;
        out.height = bottom - top;
    }
}

template <typename T> void Rect<T>::expand(T amount) {
    typedef geometry_detail::Arithmetic<T> A;
    // The size grows by both sides at once: x 10, width 20 expanded by 5 gives x 5, width 30. A
    // negative amount shrinks the rect and can turn the size negative.
    const T twice = (typename A::N(amount) * T(2)).v;
    x = A::sub(x, amount);
    y = A::sub(y, amount);
    width = A::add(width, twice);
    height = A::add(height, twice);
}

// ==== Registered names

#define QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Type) \
    template <typename T> const String& Type<T>::getClassName() const { return qor_getNameAssociatedToType<Type<T>>(nullptr); }
// The null pointer only selects the hook's specialisation, so the instance's own fields play no
// part in the name.
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(RectSize)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Rect)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(BoxSize)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Box)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Transform2D)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Transform3D)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(Orientation3D)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtPositionX)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtPositionY)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtPositionZ)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtDimensionWidth)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtDimensionHeight)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtDimensionDepth)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtVector2)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtRect)
QOR_GEOMETRY_DEFINE_GET_CLASS_NAME(ExtBox)
#undef QOR_GEOMETRY_DEFINE_GET_CLASS_NAME

// The 3D anchored vector keeps its own copy of the name text.
template <typename T> const String& ExtVector3<T>::getClassName() const {
    // This is a different object from the hook's string, so the two names match by text but not by
    // address.
    static const String outString(qor_getNameAssociatedToType<ExtVector3<T>>(nullptr));
    return outString;
}

} // namespace qor

// ==== Name hooks and instances

#define QOR_GEOMETRY_DEFINE_INSTANCE(Type, T, name, ...)                                            \
    template <> const qor::String& qor_getNameAssociatedToType<qor::Type<T>>(const qor::Type<T>*) { \
        static const qor::String outString(#Type "{" #name "}");                                     \
        return outString;                                                                            \
    }                                                                                                \
    template class qor::Type<T>;
// These expansions must follow the member definitions above, because an explicit instantiation
// emits only members already defined. The name text comes from the row's third column: Rect, int,
// int32 registers "Rect{int32}". The type code falls into the unused variadic part.
QOR_GEOMETRY_UNCODED_INSTANCES(QOR_GEOMETRY_DEFINE_INSTANCE)
QOR_GEOMETRY_CODED_INSTANCES(QOR_GEOMETRY_DEFINE_INSTANCE)
#undef QOR_GEOMETRY_DEFINE_INSTANCE
