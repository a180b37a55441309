// Math value types: the operations of every scalar instance, written once per type.
// Results are fixed to the last bit: sums go left to right in the order written, and the
// build keeps -ffp-contract=off so nothing fuses into FMA. A NaN result is only a NaN: the
// compiler may swap the operands of + and *, and with them which of two NaNs (and so which sign)
// comes out.
#include "qor_math.h"

#include <cmath>
#include <cstring>

namespace qor {

namespace math_detail {

// All the rotations by degrees except Vector4::rotateAxis get their cosine and sine here, in
// double whatever T is, so float and double instances start from the same values and rounding to T
// comes last.
void cosSinDegrees(double degrees, double& cosine, double& sine) {
    // Most elements turn by nothing: sin(±0) is that zero and cos(±0) is 1, without the call.
    if (degrees == 0) {
        cosine = 1;
        sine = degrees;
        return;
    }
    // The product is formed before the division. Dividing first can round differently, and results
    // here are fixed to the last bit, so the order matters.
    const double radians = degrees * MATH_PI / 180;
    ::sincos(radians, &sine, &cosine);
}

} // namespace math_detail

namespace {

// Decides at compile time whether T has fractions. Under if constexpr the discarded branch is not
// instantiated, so integer Vector2 instances contain no root or arc tangent.
template <typename T> constexpr bool isReal() {
    return std::is_floating_point<T>::value;
}

using math_detail::sqrtThroughDouble;

// Cosine and sine of an angle in degrees, stored in T.
template <typename T> void cosSinInT(T degrees, T& cosine, T& sine) {
    double c;
    double s;
    math_detail::cosSinDegrees(static_cast<double>(degrees), c, s);
    cosine = math_detail::fromDouble<T>(c);
    sine = math_detail::fromDouble<T>(s);
}

// ---- the affine parts shared by both matrix sizes: a point has one component fewer than a column

template <class Point> constexpr unsigned int componentCount() {
    // COMPONENTS is an array of pointers to members, so dividing the sizes gives the component
    // count as a constant: 2 for a point of a 3x3 matrix, 3 for one of a 4x4 matrix.
    return sizeof(Point::COMPONENTS) / sizeof(Point::COMPONENTS[0]);
}

// The translation column (the last one) takes the point's components.
template <class Matrix, class Point> void setTranslationColumn(Matrix& m, const Point& translation) {
    constexpr unsigned int count = componentCount<Point>();
    // Columns have count + 1 elements and the last column has index count, so it starts at count *
    // (count + 1): v[6] and v[7] for two components, v[12] to v[14] for three. The corner element
    // after them is not written.
    for (unsigned int r = 0; r < count; ++r) m.v[count * (count + 1) + r] = translation.*Point::COMPONENTS[r];
}

// The diagonal takes the scale factors; its last element is left alone.
template <class Matrix, class Point> void setScaleDiagonal(Matrix& m, const Point& scaleFactors) {
    constexpr unsigned int count = componentCount<Point>();
    // Neighbouring diagonal elements lie one column and one row apart, count + 2 places: v[0] and
    // v[4] in the 3x3 matrix, v[0], v[5] and v[10] in the 4x4.
    for (unsigned int i = 0; i < count; ++i) m.v[i * (count + 2)] = scaleFactors.*Point::COMPONENTS[i];
}

// Post-multiplies m by the transform that build sets up in a new (identity) matrix.
template <class Matrix, class Build> void postMultiply(Matrix& m, Build build) {
    // With column vectors the right-hand factor acts first, so the new transform works in the
    // local coordinates of m: after scale by 2, a translate by 5 moves the result by 10.
    Matrix transform;
    build(transform);
    m = m * transform;
}

// Both points lie inside each other's tolerance box on one axis (strict, in T's arithmetic).
template <typename T> bool overlapsOnAxis(T a, T b, T tolerance) {
    using N = math_detail::Scalar<T>;
    // In effect the values must differ by less than twice the tolerance. For 1 and 1.5 a tolerance
    // of 0.3 passes (1.3 > 1.2), while 0.25 fails because 1.25 > 1.25 is false. A tolerance of 0
    // rejects even equal values, and a NaN fails as well.
    return (N(a) + tolerance).v > (N(b) - tolerance).v && (N(b) + tolerance).v > (N(a) - tolerance).v;
}

} // namespace

// ==== Complex

template <typename T> T Complex<T>::getModule() const {
    return std::sqrt(r * r + i * i);
}

template <typename T> T Complex<T>::distance(const Complex& c) const {
    const T dr = r - c.r;
    const T di = i - c.i;
    return std::sqrt(dr * dr + di * di);
}

// Phase in radians, from -pi/2 to 3pi/2 rather than the symmetric range of atan2: -1 - i gives
// pi/4 + pi = 5pi/4, not -3pi/4.
template <typename T> T Complex<T>::getPhase() const {
    const T pi = T(MATH_PI);
    // Handled first because i / r would divide by zero. Zero itself also lands here and gets
    // -pi/2.
    if (r == 0) return i > 0 ? pi / 2 : -pi / 2;
    T angle = std::atan(i / r);
    if (r < 0) angle += pi;
    return angle;
}

template <typename T> void Complex<T>::normalize() {
    const T m = getModule();
    // A length of 1 leaves the value untouched to the last bit, and a length of 0 has no direction
    // and would make the reciprocal infinite.
    if (m == 1 || m == 0) return;
    const T k = 1 / m;
    r *= k;
    i *= k;
}

// Turns counterclockwise by multiplying with cos + i sin. The angle is in radians, as from
// getPhase, while the vector and matrix rotations take degrees.
template <typename T> void Complex<T>::rephase(T angle) {
    if (angle == 0) return;
    const T s = std::sin(angle);
    const T c = std::cos(angle);
    // The second line still needs the real part from before the turn.
    const T oldR = r;
    r = oldR * c - i * s;
    i = oldR * s + i * c;
}

template <typename T> bool_t Complex<T>::boxCompare(const Complex& other, T tolerance) const {
    return overlapsOnAxis(r, other.r, tolerance) && overlapsOnAxis(i, other.i, tolerance);
}

// ==== Vector2

template <typename T> T Vector2<T>::getModule() const {
    // Integer instances report 0 for length, distance and angle, and their normalize does nothing.
    // Code that is generic over T must not read that 0 as a zero vector.
    if constexpr (!isReal<T>()) return 0;
    else return std::sqrt(x * x + y * y);
}

template <typename T> T Vector2<T>::distance(const Vector2& v) const {
    if constexpr (!isReal<T>()) {
        return 0;
    } else {
        const T dx = x - v.x;
        const T dy = y - v.y;
        return std::sqrt(dx * dx + dy * dy);
    }
}

// Direction in degrees, counterclockwise from the x axis, from 0 up to 360. (-1, -1) gives 45 +
// 180 = 225 and (1, -1) gives -45 + 360 = 315. The Euler and decompose code below relies on this
// range.
template <typename T> T Vector2<T>::getAngle() const {
    if constexpr (!isReal<T>()) {
        return 0;
    } else {
        const T pi = T(MATH_PI);
        // This literal is slightly below two pi, so swapping it for pi + pi would change
        // fourth-quadrant results of the double instance.
        const T fullTurn = T(6.2831853);
        // Avoids the division by zero on the y axis. The zero vector has no direction and falls in
        // with the downward case, 270.
        if (x == 0) return y > 0 ? T(90) : T(270);
        T angle = std::atan(y / x);
        // atan sees only the quotient, so opposite quadrants look alike. A negative x means the
        // true direction lies half a turn further on; a positive x with a negative y needs a full
        // turn to leave the negative range.
        if (x < 0) angle = angle + pi;
        else if (y < 0) angle = angle + fullTurn;
        return angle * 180 / pi;
    }
}

template <typename T> void Vector2<T>::normalize() {
    if constexpr (isReal<T>()) {
        const T m = getModule();
        // Both exits protect the reciprocal below: 0 has no direction, and 1 needs no rounding
        // step.
        if (m == 1 || m == 0) return;
        const T k = 1 / m;
        x *= k;
        y *= k;
    }
}

// Counterclockwise in degrees: 90 takes (1, 0) to (0, 1), up to rounding. Matrix3x3::rotate turns
// the other way for the same angle, so the two are not interchangeable.
template <typename T> void Vector2<T>::rotate(T angle) {
    if (angle == 0) return;
    T c;
    T s;
    cosSinInT(angle, c, s);
    // Both old components are needed for both results, so they are saved before x is overwritten.
    const N oldX = x;
    const N oldY = y;
    x = (oldX * c - oldY * s).v;
    y = (oldX * s + oldY * c).v;
}

template <typename T> bool_t Vector2<T>::boxCompare(const Vector2& other, T tolerance) const {
    return overlapsOnAxis(x, other.x, tolerance) && overlapsOnAxis(y, other.y, tolerance);
}

// ==== Vector3

template <typename T> Vector3<T> Vector3<T>::crossProduct(const Vector3& v) const {
    // Right-handed: x axis cross y axis gives (0, 0, 1), and swapping the operands flips the sign.
    return Vector3((N(y) * v.z - N(z) * v.y).v, (N(z) * v.x - N(x) * v.z).v, (N(x) * v.y - N(y) * v.x).v);
}

template <typename T> T Vector3<T>::distance(const Vector3& v) const {
    const N dx = N(x) - v.x;
    const N dy = N(y) - v.y;
    const N dz = N(z) - v.z;
    // The sum is formed in T and only the root goes through double, which gives integer instances
    // a distance too, unlike Vector2.
    return sqrtThroughDouble<T>((dx * dx + dy * dy + dz * dz).v);
}

template <typename T> T Vector3<T>::getAngle(const Vector3& v) const {
    // Nearly equal vectors stop here, before rounding can push the cosine just above 1, where acos
    // gives NaN. The test is on distance, not direction: (1, 0, 0) and (2, 0, 0) go on to the
    // quotient 2 / 2 = 1 and get 0 from acos. For integer T the limit truncates to 0, so this exit
    // is not taken.
    if (distance(v) < T(0.001)) return 0;
    // The division is done in double because an integer quotient would lose the fraction that
    // carries the angle.
    const double cosine = static_cast<double>(this->dotProduct(v)) / static_cast<double>((N(v.getModule()) * getModule()).v);
    return math_detail::fromDouble<T>(std::acos(cosine) * 180 / MATH_PI);
}

template <typename T> bool_t Vector3<T>::boxCompare(const Vector3& v, T tolerance) const {
    return overlapsOnAxis(x, v.x, tolerance) && overlapsOnAxis(y, v.y, tolerance) && overlapsOnAxis(z, v.z, tolerance);
}

// Turns y towards z: 90 degrees takes (0, 1, 0) to (0, 0, 1), up to rounding. It agrees with
// Matrix4x4::setRotationX, as the Y and Z turns do with theirs.
template <typename T> void Vector3<T>::rotateX(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    const N oldY = y;
    const N oldZ = z;
    y = (oldY * c - oldZ * s).v;
    z = (oldY * s + oldZ * c).v;
}

template <typename T> void Vector3<T>::rotateY(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    const N oldX = x;
    const N oldZ = z;
    // The sine signs are mirrored against the X and Z turns because the positive direction about y
    // runs from z towards x.
    x = (oldX * c + oldZ * s).v;
    z = (oldZ * c - oldX * s).v;
}

template <typename T> void Vector3<T>::rotateZ(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    const N oldX = x;
    const N oldY = y;
    x = (oldX * c - oldY * s).v;
    y = (oldX * s + oldY * c).v;
}

namespace {

// Rotation of (x, y, z) about an axis by the given cosine and sine (shared by Vector3 and Vector4).
template <typename T> void rotateAboutAxis(T& x, T& y, T& z, T cosine, T sine, const Vector3<T>& axis) {
    using N = math_detail::Scalar<T>;
    // The caller's axis may have any nonzero length; the copy is scaled to 1. A zero axis stays
    // zero, which leaves only the cosine terms, so the vector is then scaled by the cosine instead
    // of turned.
    Vector3<T> unit = axis;
    const T length = unit.getModule();
    if (length != 0) {
        unit.x = (N(unit.x) / length).v;
        unit.y = (N(unit.y) / length).v;
        unit.z = (N(unit.z) / length).v;
    }
    const N ax = unit.x;
    const N ay = unit.y;
    const N az = unit.z;
    const N c = cosine;
    const N s = sine;
    const N t = N(T(1)) - c;
    // x, y and z are references to the caller's components, so the old values must be read before
    // the first store.
    const N oldX = x;
    const N oldY = y;
    const N oldZ = z;
    // Each row combines the axis projection (t), the identity (c) and the cross product with the
    // axis (s). For the axis (0, 0, 5) and 90 degrees, c = 0, s = 1 and t = 1 give x = -oldY, y =
    // oldX and z = oldZ.
    x = ((t * ax * ax + c) * oldX + (t * ax * ay - s * az) * oldY + (t * ax * az + s * ay) * oldZ).v;
    y = ((t * ax * ay + s * az) * oldX + (t * ay * ay + c) * oldY + (t * ay * az - s * ax) * oldZ).v;
    z = ((t * ax * az - s * ay) * oldX + (t * ay * az + s * ax) * oldY + (t * az * az + c) * oldZ).v;
}

} // namespace

template <typename T> void Vector3<T>::rotateAxis(T angle, const Vector3& axis) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    rotateAboutAxis(x, y, z, c, s, axis);
}

// ==== Vector4

template <typename T> T Vector4<T>::getModule() const {
    // The length covers all four components, so normalize brings a quaternion to unit length but
    // also rescales the w of a point.
    return sqrtThroughDouble<T>((N(x) * x + N(y) * y + N(z) * z + N(w) * w).v);
}

template <typename T> T Vector4<T>::distance(const Vector4& v) const {
    const N dx = N(x) - v.x;
    const N dy = N(y) - v.y;
    const N dz = N(z) - v.z;
    const N dw = N(w) - v.w;
    return sqrtThroughDouble<T>((dx * dx + dy * dy + dz * dz + dw * dw).v);
}

// Both vectors need a nonzero length, or the quotient becomes 0 / 0. There is no exit for nearly
// equal vectors as in Vector3.
template <typename T> T Vector4<T>::getAngle(const Vector4& v) const {
    const double cosine = static_cast<double>(this->dotProduct(v)) / static_cast<double>((N(v.getModule()) * getModule()).v);
    return math_detail::fromDouble<T>(std::acos(cosine) * 180 / MATH_PI);
}

template <typename T> bool_t Vector4<T>::boxCompare(const Vector4& v, T tolerance) const {
    // w takes no part: two vectors that differ only in w count as close.
    return overlapsOnAxis(x, v.x, tolerance) && overlapsOnAxis(y, v.y, tolerance) && overlapsOnAxis(z, v.z, tolerance);
}

template <typename T> void Vector4<T>::normalize() {
    const T m = getModule();
    if (m == 0) return;
    *this = *this / m;
}

// Turns the xyz part through Vector3 and leaves w as it is, so points and directions keep their
// kind.
template <typename T> void Vector4<T>::rotateX(T angle) {
    Vector3<T> part(x, y, z);
    part.rotateX(angle);
    x = part.x; y = part.y; z = part.z;
}

template <typename T> void Vector4<T>::rotateY(T angle) {
    Vector3<T> part(x, y, z);
    part.rotateY(angle);
    x = part.x; y = part.y; z = part.z;
}

template <typename T> void Vector4<T>::rotateZ(T angle) {
    Vector3<T> part(x, y, z);
    part.rotateZ(angle);
    x = part.x; y = part.y; z = part.z;
}

template <typename T> void Vector4<T>::rotateAxis(T angle, const Vector3<T>& axis) {
    // Divided first, then multiplied: can differ from the other rotations in the last bit.
    const double radians = static_cast<double>(angle) / 180 * MATH_PI;
    double c;
    double s;
    ::sincos(radians, &s, &c);
    rotateAboutAxis(x, y, z, math_detail::fromDouble<T>(c), math_detail::fromDouble<T>(s), axis);
}

// Blends two unit quaternions along the arc between them, with t running from 0 to 1. The inputs
// are not normalized here, and the dot product is a cosine only if they have unit length. Each
// component is built from the same component of the inputs, so the target may be either of them.
template <typename T> void Vector4<T>::slerp(const Vector4& from, const Vector4& to, T t) {
    // Equal inputs are returned exactly, without rounding.
    if (from == to) {
        *this = from;
        return;
    }
    N cosom = N(from.x) * to.x + N(from.y) * to.y + N(from.z) * to.z + N(from.w) * to.w;
    Vector4 target = to;
    if (cosom.v < 0) {
        // The shorter of the two arcs between the rotations.
        cosom = -cosom;
        // q and -q stand for the same rotation, so flipping one end changes the path and not the
        // goal. At t = 1 the result is then -to, which compares unequal to to.
        target = -to;
    }
    N scale0 = T(0);
    N scale1 = T(0);
    // True spherical weights are used below a cosine of 0.9. As the cosine is no longer negative,
    // sinom stays at about 0.44 or more for unit inputs, so the division is well conditioned.
    // Perpendicular inputs at t = 0.5 get both weights sin(45 degrees), about 0.707.
    if ((N(T(1)) - cosom).v > T(0.1)) {
        const double omega = std::acos(static_cast<double>(cosom.v));
        const double sinom = std::sin(omega);
        scale0 = math_detail::fromDouble<T>(std::sin((1.0 - static_cast<double>(t)) * omega) / sinom);
        scale1 = math_detail::fromDouble<T>(std::sin(static_cast<double>(t) * omega) / sinom);
    } else {
        // For close inputs sinom would approach 0, so the weights become linear. The result is
        // then slightly short of unit length, about 0.975 at a cosine of 0.9 and t = 0.5, and it
        // is not rescaled here.
        scale0 = N(T(1)) - t;
        scale1 = t;
    }
    x = (scale0 * from.x + scale1 * target.x).v;
    y = (scale0 * from.y + scale1 * target.y).v;
    z = (scale0 * from.z + scale1 * target.z).v;
    w = (scale0 * from.w + scale1 * target.w).v;
}

// ==== Matrix3x3

template <typename T> Matrix3x3<T>::Matrix3x3(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8) {
    // The arguments come in storage order, column by column: v0 to v2 are the first column, and a
    // translation belongs in v6 and v7.
    v[0] = v0; v[1] = v1; v[2] = v2;
    v[3] = v3; v[4] = v4; v[5] = v5;
    v[6] = v6; v[7] = v7; v[8] = v8;
}

// Element (r, c) is at v[c * 3 + r]. The branches leave out terms that an affine last row fixes as
// 0 or 1. With infinite or NaN elements this matters, since an omitted product by 0 would have
// been NaN, so branches are not interchangeable for such input.
template <typename T> Matrix3x3<T> Matrix3x3<T>::operator*(const Matrix3x3& m) const {
    const T* A = v;
    const T* B = m.v;
    // The product is built in its own matrix, so m = m * m and postMultiply can assign back over
    // an operand.
    Matrix3x3 R;
    const bool affineA = isAffine();
    const bool affineB = m.isAffine();
    if (affineA && affineB) {
        // The 2D engines multiply affine transforms for every element of every frame.
        R.v[0] = A[0] * B[0] + A[3] * B[1];
        R.v[1] = A[1] * B[0] + A[4] * B[1];
        R.v[2] = 0;
        R.v[3] = A[0] * B[3] + A[3] * B[4];
        R.v[4] = A[1] * B[3] + A[4] * B[4];
        R.v[5] = 0;
        // B's translation passes through A's linear part and A's own is added. A translation by
        // (10, 20) times a scale by (2, 3) gives 2 and 3 on the diagonal and still (10, 20) here,
        // so (1, 1) maps to (12, 23).
        R.v[6] = (A[0] * B[6] + A[3] * B[7]) + A[6];
        R.v[7] = (A[1] * B[6] + A[4] * B[7]) + A[7];
        R.v[8] = 1;
    } else if (affineB) {
        // Only B is affine: its first two columns end in 0, so A's third column drops out here,
        // and its last column ends in 1, so below A's third column is added whole.
        for (unsigned int c = 0; c < 2; ++c) {
            for (unsigned int r = 0; r < 3; ++r) R.v[c * 3 + r] = A[r] * B[c * 3] + A[3 + r] * B[c * 3 + 1];
        }
        for (unsigned int r = 0; r < 3; ++r) R.v[6 + r] = (A[r] * B[6] + A[3 + r] * B[7]) + A[6 + r];
    } else {
        // An affine A has the last row (0, 0, 1): that row of the product is B's.
        const unsigned int rows = affineA ? 2 : 3;
        for (unsigned int c = 0; c < 3; ++c) {
            for (unsigned int r = 0; r < rows; ++r) {
                R.v[c * 3 + r] = (A[r] * B[c * 3] + A[3 + r] * B[c * 3 + 1]) + A[6 + r] * B[c * 3 + 2];
            }
            if (affineA) R.v[c * 3 + 2] = B[c * 3 + 2];
        }
    }
    return R;
}

template <typename T> Vector3<T> Matrix3x3<T>::operator*(Vector3<T> vector) const {
    const T x = vector.x;
    const T y = vector.y;
    const T z = vector.z;
    Vector3<T> result;
    result.x = (v[0] * x + v[3] * y) + v[6] * z;
    result.y = (v[1] * x + v[4] * y) + v[7] * z;
    // For an affine matrix z passes through exactly, even if x or y is infinite, where a product
    // by 0 would give NaN.
    result.z = isAffine() ? z : (v[2] * x + v[5] * y) + v[8] * z;
    return result;
}

// The Part setters overwrite just their own elements and keep the rest. The setters without Part
// first reset the matrix, so they discard what it held.
template <typename T> void Matrix3x3<T>::setTranslationPart(const Vector2<T>& translation) {
    setTranslationColumn(*this, translation);
}

template <typename T> void Matrix3x3<T>::setScalePart(const Vector2<T>& scaleFactors) {
    setScaleDiagonal(*this, scaleFactors);
}

template <typename T> void Matrix3x3<T>::setUniformScalePart(T scaleFactor) {
    // v[8] is scaled too, so the matrix is no longer affine unless the factor is 1. That is why
    // uniformScale below always takes the general product. The 4x4 version leaves v[15] alone.
    v[0] = v[4] = v[8] = scaleFactor;
}

template <typename T> void Matrix3x3<T>::setRotationPart(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    v[0] = c;
    // The minus sign sits below the diagonal, so positive angles turn clockwise with y pointing
    // up: 90 takes (1, 0) to (0, -1), up to rounding. rotate passes its sines in this same
    // arrangement, and the two must stay in step.
    v[1] = -s;
    v[3] = s;
    v[4] = c;
}

template <typename T> void Matrix3x3<T>::setTranslation(const Vector2<T>& translation) {
    setIdentity();
    setTranslationPart(translation);
}

template <typename T> void Matrix3x3<T>::setScale(const Vector2<T>& scaleFactors) {
    setZero();
    v[8] = 1;
    setScalePart(scaleFactors);
}

template <typename T> void Matrix3x3<T>::setUniformScale(T scaleFactor) {
    setZero();
    v[0] = v[4] = v[8] = scaleFactor;
}

template <typename T> void Matrix3x3<T>::setRotation(T angle) {
    setZero();
    v[8] = 1;
    setRotationPart(angle);
}

// The layout translates, rotates and scales every element's matrix per frame. On an affine matrix
// these post-multiply in place by the affine transform (b0 b3 b6; b1 b4 b7; 0 0 1), term for term as
// operator* forms the product (the products by 0 stay, for signed zeros and infinities), without
// building the transform matrix.
namespace {
template <typename T> void postMultiplyAffine(Matrix3x3<T>& m, T b0, T b1, T b3, T b4, T b6, T b7) {
    // A points into m itself, so all six results are computed before the first store. Writing v[0]
    // early would spoil r3 and r6.
    const T* A = m.v;
    const T r0 = A[0] * b0 + A[3] * b1;
    const T r1 = A[1] * b0 + A[4] * b1;
    const T r3 = A[0] * b3 + A[3] * b4;
    const T r4 = A[1] * b3 + A[4] * b4;
    const T r6 = (A[0] * b6 + A[3] * b7) + A[6];
    const T r7 = (A[1] * b6 + A[4] * b7) + A[7];
    m.v[0] = r0; m.v[1] = r1; m.v[2] = 0;
    m.v[3] = r3; m.v[4] = r4; m.v[5] = 0;
    m.v[6] = r6; m.v[7] = r7; m.v[8] = 1;
}
} // namespace

template <typename T> void Matrix3x3<T>::translate(const Vector2<T>& translation) {
    // The short form assumes a last row of (0, 0, 1), so other matrices take the full product.
    if (!isAffine()) {
        postMultiply(*this, [&](Matrix3x3& m) { m.setTranslation(translation); });
        return;
    }
    // The explicit T lets the integer constants convert; deduction would find both int and T for
    // one parameter type. The arguments are the transform's first two rows, column by column.
    postMultiplyAffine<T>(*this, 1, 0, 0, 1, translation.x, translation.y);
}

template <typename T> void Matrix3x3<T>::scale(const Vector2<T>& scaleFactors) {
    if (!isAffine()) {
        postMultiply(*this, [&](Matrix3x3& m) { m.setScale(scaleFactors); });
        return;
    }
    postMultiplyAffine<T>(*this, scaleFactors.x, 0, 0, scaleFactors.y, 0, 0);
}

template <typename T> void Matrix3x3<T>::uniformScale(T scaleFactor) {
    postMultiply(*this, [&](Matrix3x3& m) { m.setUniformScale(scaleFactor); });
}

template <typename T> void Matrix3x3<T>::rotate(T angle) {
    if (!isAffine()) {
        postMultiply(*this, [&](Matrix3x3& m) { m.setRotation(angle); });
        return;
    }
    T c;
    T s;
    cosSinInT(angle, c, s);
    postMultiplyAffine<T>(*this, c, -s, s, c, 0, 0);
}

template <typename T> T Matrix3x3<T>::determinant() const {
    const T m0 = v[4] * v[8] - v[5] * v[7];
    const T m1 = v[1] * v[8] - v[2] * v[7];
    const T m2 = v[1] * v[5] - v[2] * v[4];
    // Expansion along the first row, whose elements are v[0], v[3] and v[6].
    return (v[0] * m0 - v[3] * m1) + v[6] * m2;
}

// Cofactors over the determinant, stored without the transposition a plain inverse would need.
// This is the matrix that carries surface normals. diag(2, 4, 1) has determinant 8 and gives
// diag(4/8, 2/8, 8/8) = diag(0.5, 0.25, 1).
template <typename T> void Matrix3x3<T>::transposedInverse() {
    const T d = determinant();
    // A singular matrix has no inverse and stays as it was. The caller gets no signal.
    if (d == 0) return;
    const T k = 1 / d;
    const Matrix3x3 o(*this);
    v[0] = (o.v[4] * o.v[8] - o.v[5] * o.v[7]) * k;
    v[1] = -(o.v[3] * o.v[8] - o.v[5] * o.v[6]) * k;
    v[2] = (o.v[3] * o.v[7] - o.v[4] * o.v[6]) * k;
    v[3] = -(o.v[1] * o.v[8] - o.v[2] * o.v[7]) * k;
    v[4] = (o.v[0] * o.v[8] - o.v[2] * o.v[6]) * k;
    v[5] = -(o.v[0] * o.v[7] - o.v[1] * o.v[6]) * k;
    v[6] = (o.v[1] * o.v[5] - o.v[2] * o.v[4]) * k;
    v[7] = -(o.v[0] * o.v[5] - o.v[2] * o.v[3]) * k;
    v[8] = (o.v[0] * o.v[4] - o.v[1] * o.v[3]) * k;
}

// Valid for a rotation plus a translation only: the transpose undoes the rotation, and the old
// translation is turned back and negated. A scale is not undone: a matrix that doubles lengths
// gives one that still doubles them.
template <typename T> void Matrix3x3<T>::affineInverse() {
    const Matrix3x3 o(*this);
    const T tx = o.v[6];
    const T ty = o.v[7];
    v[0] = o.v[0];
    v[1] = o.v[3];
    v[2] = 0;
    v[3] = o.v[1];
    v[4] = o.v[4];
    v[5] = 0;
    v[6] = -(o.v[0] * tx + o.v[1] * ty);
    v[7] = -(o.v[3] * tx + o.v[4] * ty);
    v[8] = 1;
}

// Reads the parts from where the origin and the two unit points land. Subtracting the origin's
// image removes the translation and leaves the transformed axes. Lengths carry no sign, so a
// mirrored axis still reports a positive scale.
template <typename T> void Matrix3x3<T>::decompose(Vector2<T>& translation, T& rotation, Vector2<T>& scaleFactors) const {
    const Vector3<T> image10 = *this * Vector3<T>(1, 0, 1);
    const Vector3<T> image01 = *this * Vector3<T>(0, 1, 1);
    const Vector3<T> image00 = *this * Vector3<T>(0, 0, 1);
    const Vector2<T> p00(image00.x, image00.y);
    translation = p00;
    Vector2<T> xAxis = Vector2<T>(image10.x, image10.y) - p00;
    const Vector2<T> yAxis = Vector2<T>(image01.x, image01.y) - p00;
    scaleFactors.x = xAxis.getModule();
    scaleFactors.y = yAxis.getModule();
    if (scaleFactors.x != 0) xAxis = xAxis / scaleFactors.x;
    // The angle comes from the x axis alone, counterclockwise as Vector2::getAngle counts it, so a
    // matrix from setRotation(30) reads as 330. An x axis of length 0 skips the division above and
    // reads as 270.
    rotation = xAxis.getAngle();
}

// ==== Matrix4x4

template <typename T>
Matrix4x4<T>::Matrix4x4(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8, T v9, T v10, T v11, T v12, T v13, T v14, T v15) {
    const T values[16] = {v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15};
    for (unsigned int index = 0; index < ELEMENT_COUNT; ++index) v[index] = values[index];
}

// Lifts a 2D transform into 3D: the 2x2 block stays at the upper left, the translation moves from
// the third column to the fourth, and z passes unchanged. The last row of the 3x3 matrix is not
// carried over, so its source should be affine.
template <typename T> Matrix4x4<T>& Matrix4x4<T>::operator=(const Matrix3x3<T>& m) {
    setZero();
    v[0] = m.v[0];
    v[1] = m.v[1];
    v[4] = m.v[3];
    v[5] = m.v[4];
    v[12] = m.v[6];
    v[13] = m.v[7];
    v[10] = 1;
    v[15] = 1;
    return *this;
}

template <typename T> Vector4<T> Matrix4x4<T>::operator*(Vector4<T> vector) const {
    const T x = vector.x;
    const T y = vector.y;
    const T z = vector.z;
    const T w = vector.w;
    Vector4<T> result;
    result.x = ((v[0] * x + v[4] * y) + v[8] * z) + v[12] * w;
    result.y = ((v[1] * x + v[5] * y) + v[9] * z) + v[13] * w;
    result.z = ((v[2] * x + v[6] * y) + v[10] * z) + v[14] * w;
    result.w = isAffine() ? w : ((v[3] * x + v[7] * y) + v[11] * z) + v[15] * w;
    return result;
}

template <typename T> void Matrix4x4<T>::setTranslationPart(const Vector3<T>& translation) {
    setTranslationColumn(*this, translation);
}

template <typename T> void Matrix4x4<T>::setScalePart(const Vector3<T>& scaleFactors) {
    setScaleDiagonal(*this, scaleFactors);
}

template <typename T> void Matrix4x4<T>::setUniformScalePart(T scaleFactor) {
    v[0] = v[5] = v[10] = scaleFactor;
}

template <typename T> void Matrix4x4<T>::setRotationXPart(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    // Writes just the 2x2 block of the turning plane. The full setter must therefore start from
    // the identity to get the fixed axis right.
    v[5] = c;
    v[6] = s;
    v[9] = -s;
    v[10] = c;
}

template <typename T> void Matrix4x4<T>::setRotationYPart(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    v[0] = c;
    // The minus sign is on the other side of the diagonal than in the X and Z parts, because this
    // turn runs from z towards x.
    v[2] = -s;
    v[8] = s;
    v[10] = c;
}

template <typename T> void Matrix4x4<T>::setRotationZPart(T angle) {
    T c;
    T s;
    cosSinInT(angle, c, s);
    v[0] = c;
    v[1] = s;
    v[4] = -s;
    v[5] = c;
}

template <typename T> void Matrix4x4<T>::setRotationAxisPart(T angle, const Vector3<T>& axis) {
    T x = axis.x;
    T y = axis.y;
    T z = axis.z;
    const T length = std::sqrt(x * x + y * y + z * z);
    // A zero axis is left as it is; the block then becomes the cosine times the identity, not a
    // rotation.
    if (length != 0) {
        x /= length;
        y /= length;
        z /= length;
    }
    T c;
    T s;
    cosSinInT(angle, c, s);
    const T u = 1 - c;
    // Equals the t * x * x + c of rotateAboutAxis in exact arithmetic but rounds differently. For
    // the axis (0, 0, 1) the block comes out as in setRotationZPart.
    v[0] = x * x + (1 - x * x) * c;
    v[5] = y * y + (1 - y * y) * c;
    v[10] = z * z + (1 - z * z) * c;
    v[1] = x * y * u + z * s;
    v[4] = x * y * u - z * s;
    v[2] = x * z * u - y * s;
    v[8] = x * z * u + y * s;
    v[6] = y * z * u + x * s;
    v[9] = y * z * u - x * s;
}

// The written-out product Z * Y * X, so a point is turned about x first and about z last. compose
// multiplies in the same order.
template <typename T> void Matrix4x4<T>::setRotationEulerPart(T xAngle, T yAngle, T zAngle) {
    T cx, sx, cy, sy, cz, sz;
    cosSinInT(xAngle, cx, sx);
    cosSinInT(yAngle, cy, sy);
    cosSinInT(zAngle, cz, sz);
    const T sxsy = sx * sy;
    const T cxsy = cx * sy;
    v[0] = cy * cz;
    v[1] = cy * sz;
    v[2] = -sy;
    v[4] = sxsy * cz - cx * sz;
    v[5] = sxsy * sz + cx * cz;
    v[6] = sx * cy;
    v[8] = cxsy * cz + sx * sz;
    v[9] = cxsy * sz - sx * cz;
    v[10] = cx * cy;
}

template <typename T> void Matrix4x4<T>::setTranslation(const Vector3<T>& translation) {
    setIdentity();
    setTranslationPart(translation);
}

template <typename T> void Matrix4x4<T>::setScale(const Vector3<T>& scaleFactors) {
    setZero();
    v[15] = 1;
    setScalePart(scaleFactors);
}

template <typename T> void Matrix4x4<T>::setUniformScale(T scaleFactor) {
    setZero();
    v[15] = 1;
    setUniformScalePart(scaleFactor);
}

template <typename T> void Matrix4x4<T>::setRotationX(T angle) { setIdentity(); setRotationXPart(angle); }
template <typename T> void Matrix4x4<T>::setRotationY(T angle) { setIdentity(); setRotationYPart(angle); }
template <typename T> void Matrix4x4<T>::setRotationZ(T angle) { setIdentity(); setRotationZPart(angle); }

template <typename T> void Matrix4x4<T>::setRotationAxis(T angle, const Vector3<T>& axis) {
    setIdentity();
    setRotationAxisPart(angle, axis);
}

template <typename T> void Matrix4x4<T>::setRotationEuler(T xAngle, T yAngle, T zAngle) {
    setIdentity();
    setRotationEulerPart(xAngle, yAngle, zAngle);
}

// Expects a unit quaternion, as no step divides by its length. The sense is opposite to
// setRotationZ and its siblings: (0, 0, 0.7071, 0.7071) gives v[1] = -1 where setRotationZ(90)
// gives v[1] = 1. getRotationQuaternion uses the same convention, so the pair round-trips.
template <typename T> void Matrix4x4<T>::setRotationQuaternion(const Vector4<T>& q) {
    const T x = q.x;
    const T y = q.y;
    const T z = q.z;
    const T w = q.w;
    // Each doubling is the term added to itself.
    const auto twice = [](T term) { return term + term; };
    v[0] = 1 - twice(y * y + z * z);
    v[1] = twice(x * y - z * w);
    v[2] = twice(x * z + y * w);
    v[3] = 0;
    v[4] = twice(x * y + z * w);
    v[5] = 1 - twice(x * x + z * z);
    v[6] = twice(y * z - x * w);
    v[7] = 0;
    v[8] = twice(x * z - y * w);
    v[9] = twice(y * z + x * w);
    v[10] = 1 - twice(x * x + y * y);
    v[11] = 0;
    v[12] = v[13] = v[14] = 0;
    v[15] = 1;
}

template <typename T> void Matrix4x4<T>::translate(const Vector3<T>& translation) {
    // Unlike the 3x3 matrix, all these operations build the transform and run the full product.
    // The new transform acts before the existing ones.
    postMultiply(*this, [&](Matrix4x4& m) { m.setTranslation(translation); });
}

template <typename T> void Matrix4x4<T>::scale(const Vector3<T>& scaleFactors) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setScale(scaleFactors); });
}

template <typename T> void Matrix4x4<T>::uniformScale(T scaleFactor) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setUniformScale(scaleFactor); });
}

template <typename T> void Matrix4x4<T>::rotateX(T angle) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationX(angle); });
}

template <typename T> void Matrix4x4<T>::rotateY(T angle) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationY(angle); });
}

template <typename T> void Matrix4x4<T>::rotateZ(T angle) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationZ(angle); });
}

template <typename T> void Matrix4x4<T>::rotateAxis(T angle, const Vector3<T>& axis) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationAxis(angle, axis); });
}

template <typename T> void Matrix4x4<T>::rotateEuler(T xAngle, T yAngle, T zAngle) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationEuler(xAngle, yAngle, zAngle); });
}

template <typename T> void Matrix4x4<T>::rotateQuaternion(const Vector4<T>& quaternion) {
    postMultiply(*this, [&](Matrix4x4& m) { m.setRotationQuaternion(quaternion); });
}

namespace {

// Signed cofactor of element (row, column) of a column-major 4x4 matrix: the 3x3 minor without that
// row and column, as three triple products minus three triple products.
template <typename T> T cofactor4x4(const T* v, unsigned int row, unsigned int column) {
    unsigned int rows[3];
    unsigned int columns[3];
    for (unsigned int index = 0, r = 0, c = 0; index < 4; ++index) {
        // Collects the three indices that remain. For row 1 and column 0 these are rows 0, 2, 3
        // and columns 1, 2, 3, so M(0, 0) is v[4].
        if (index != row) rows[r++] = index;
        if (index != column) columns[c++] = index;
    }
    const auto M = [&](unsigned int r, unsigned int c) { return v[columns[c] * 4 + rows[r]]; };
    const T minor = M(0, 0) * M(1, 1) * M(2, 2) + M(1, 0) * M(2, 1) * M(0, 2) + M(2, 0) * M(0, 1) * M(1, 2) -
                    M(0, 0) * M(2, 1) * M(1, 2) - M(1, 0) * M(0, 1) * M(2, 2) - M(2, 0) * M(1, 1) * M(0, 2);
    // Cofactor signs alternate like a chessboard: positive where row + column is even.
    return ((row + column) & 1) ? -minor : minor;
}

} // namespace

template <typename T> void Matrix4x4<T>::transposedInverse() {
    // All sixteen cofactors are finished before v is written, since each reads nine elements of
    // the old matrix. Keeping every cofactor at its own position yields the transposed inverse.
    T cofactors[16];
    for (unsigned int c = 0; c < 4; ++c) {
        for (unsigned int r = 0; r < 4; ++r) cofactors[c * 4 + r] = cofactor4x4(v, r, c);
    }
    // Expansion along the first column reuses the cofactors. A result of 0 leaves the matrix
    // unchanged.
    const T d = ((v[0] * cofactors[0] + v[1] * cofactors[1]) + v[2] * cofactors[2]) + v[3] * cofactors[3];
    if (d == 0) return;
    if (d == 1) {
        for (unsigned int index = 0; index < ELEMENT_COUNT; ++index) v[index] = cofactors[index];
        return;
    }
    const T k = 1 / d;
    for (unsigned int index = 0; index < ELEMENT_COUNT; ++index) v[index] = cofactors[index] * k;
}

// As in the 3x3 case, correct for a rotation and translation without scale; the last row is set to
// (0, 0, 0, 1) whatever it was.
template <typename T> void Matrix4x4<T>::affineInverse() {
    const Matrix4x4 o(*this);
    const T tx = o.v[12];
    const T ty = o.v[13];
    const T tz = o.v[14];
    v[0] = o.v[0]; v[1] = o.v[4]; v[2] = o.v[8]; v[3] = 0;
    v[4] = o.v[1]; v[5] = o.v[5]; v[6] = o.v[9]; v[7] = 0;
    v[8] = o.v[2]; v[9] = o.v[6]; v[10] = o.v[10]; v[11] = 0;
    v[12] = -((o.v[0] * tx + o.v[1] * ty) + o.v[2] * tz);
    v[13] = -((o.v[4] * tx + o.v[5] * ty) + o.v[6] * tz);
    v[14] = -((o.v[8] * tx + o.v[9] * ty) + o.v[10] * tz);
    v[15] = 1;
}

// Expects a pure rotation in the upper 3x3 block. For one, tr is 4w squared and S is 4w, so each
// difference of mirrored elements divided by S gives a component. setRotationZ(90) has tr = 2 and
// S = 2.828, giving z = -2 / 2.828 = -0.707 and w = 0.707.
template <typename T> void Matrix4x4<T>::getRotationQuaternion(Vector4<T>& q) const {
    const T tr = ((v[0] + v[5]) + v[10]) + 1;
    if (tr > T(1e-8f)) {
        const T S = 2 * std::sqrt(tr);
        q.x = (v[9] - v[6]) / S;
        q.y = (v[2] - v[8]) / S;
        q.z = (v[4] - v[1]) / S;
        q.w = T(0.25) * S;
    } else if (v[0] > v[5] && v[0] > v[10]) {
        const T S = 2 * std::sqrt(((1 + v[0]) - v[5]) - v[10]);
        q.x = T(0.25) * S;
        q.y = (v[4] + v[1]) / S;
        q.z = (v[2] + v[8]) / S;
        q.w = (v[9] - v[6]) / S;
    } else if (v[5] > v[10]) {
        const T S = 2 * std::sqrt(((1 + v[5]) - v[0]) - v[10]);
        q.x = (v[4] + v[1]) / S;
        q.y = T(0.25) * S;
        q.z = (v[9] + v[6]) / S;
        q.w = (v[2] - v[8]) / S;
    } else {
        const T S = 2 * std::sqrt(((1 + v[10]) - v[0]) - v[5]);
        q.x = (v[2] + v[8]) / S;
        q.y = (v[6] + v[9]) / S;
        q.z = T(0.25) * S;
        q.w = (v[4] - v[1]) / S;
    }
}

template <typename T> void Matrix4x4<T>::setPerspective(T left, T right, T bottom, T top, T nearPlane, T farPlane) {
    setZero();
    // An extent of zero would divide by zero below; the matrix is then left all zero, which a
    // caller can test for.
    if (top == bottom || nearPlane == farPlane || left == right) return;
    v[0] = (nearPlane + nearPlane) / (right - left);
    v[5] = (nearPlane + nearPlane) / (top - bottom);
    v[8] = (left + right) / (right - left);
    v[9] = (top + bottom) / (top - bottom);
    // Puts -z into w, so the later division by w shrinks distant points. The matrix is therefore
    // not affine.
    v[11] = -1;
    // A far plane of -1 is a marker, not a distance: the depth after division approaches 0.999
    // without reaching 1.
    if (farPlane == -1) {
        // Infinite far plane.
        v[10] = T(-0.999);
        v[14] = (nearPlane + nearPlane) * T(-0.999);
    } else {
        // Depth after division runs from -1 at the near plane to 1 at the far one. With planes 1
        // and 3, v[10] = -2 and v[14] = -3: z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3)
        // / 3 = 1.
        v[10] = -(nearPlane + farPlane) / (farPlane - nearPlane);
        v[14] = -((farPlane + farPlane) * nearPlane) / (farPlane - nearPlane);
    }
}

template <typename T> void Matrix4x4<T>::setPerspective(T fovy, T aspect, T nearPlane, T farPlane) {
    // fovy is the full vertical angle in degrees, so half of it reaches the top edge. 90 degrees
    // gives tan(45) = 1, hence top equals nearPlane, and an aspect of 2 makes right twice that.
    const double halfAngle = static_cast<double>(fovy * T(0.0174532925)) * 0.5;
    const T top = T(std::tan(halfAngle)) * nearPlane;
    const T bottom = -top;
    const T left = bottom * aspect;
    const T right = -left;
    setPerspective(left, right, bottom, top, nearPlane, farPlane);
}

// Maps the box to -1..1 on each axis without a perspective division. Left 0 and right 800 give
// v[0] = 1/400 and v[12] = -1, so x = 800 lands on 1. Opposite planes must differ, as there is no
// check like that in setPerspective.
template <typename T> void Matrix4x4<T>::setOrtho(T left, T right, T bottom, T top, T nearPlane, T farPlane) {
    setZero();
    v[0] = 2 / (right - left);
    v[5] = 2 / (top - bottom);
    v[10] = -2 / (farPlane - nearPlane);
    v[12] = -(right + left) / (right - left);
    v[13] = -(top + bottom) / (top - bottom);
    v[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    v[15] = 1;
}

namespace {

// Euler angles from the images a of the x axis and b of the z axis: undo the Z turn, read the Y turn,
// undo it and read the X turn.
template <typename T> Vector3<T> eulerFromAxisImages(Vector3<T> a, Vector3<T> b) {
    // For a rotation Z * Y * X the x axis does not feel the X turn, so its image alone gives the Z
    // and Y angles. The image of the z axis then holds just the X turn.
    const T zAngle = Vector2<T>(a.x, a.y).getAngle();
    a.rotateAxis(-zAngle, Vector3<T>(0, 0, 1));
    b.rotateAxis(-zAngle, Vector3<T>(0, 0, 1));
    const T yAngle = Vector2<T>(a.x, a.z).getAngle();
    // yAngle is already the negated Y turn, because that turn carries x towards -z. Rotating by it
    // undoes the turn, and the result negates it.
    b.rotateAxis(yAngle, Vector3<T>(0, 1, 0));
    const T xAngle = Vector2<T>(b.y, b.z).getAngle();
    // An unturned z axis stands at 90 degrees in the (y, z) plane, hence the subtraction. For a
    // turn of 30 about x, b is (0, -0.5, 0.866), read as 120 - 90 = 30. Ranges follow from
    // getAngle: x from -90 to 270, y from -360 to 0, z from 0 to 360, so a Y turn of 20 is
    // reported as -340.
    return Vector3<T>(xAngle - 90, -yAngle, zAngle);
}

template <typename T> Vector3<T> transformPoint(const Matrix4x4<T>& m, T x, T y, T z) {
    // w = 1 brings in the translation. The resulting w is dropped without a division, so the
    // matrix should be affine.
    const Vector4<T> image = m * Vector4<T>(x, y, z, 1);
    return Vector3<T>(image.x, image.y, image.z);
}

template <typename T> T lengthInT(const Vector3<T>& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

} // namespace

template <typename T> void Matrix4x4<T>::toEuler(Vector3<T>& angles) const {
    // The images are used as they are, translation included, so the matrix should have none;
    // decompose subtracts the image of the origin first.
    angles = eulerFromAxisImages(transformPoint(*this, T(1), T(0), T(0)), transformPoint(*this, T(0), T(0), T(1)));
}

template <typename T> void Matrix4x4<T>::compose(const Vector3<T>& translation, const Vector3<T>& rotation, const Vector3<T>& scaleFactors) {
    setIdentity();
    // Each call post-multiplies, so a point meets the steps in reverse: scale, X, Y, Z, then
    // translation. Moving the scale earlier would shear the rotated axes when the factors differ.
    translate(translation);
    rotateZ(rotation.z);
    rotateY(rotation.y);
    rotateX(rotation.x);
    scale(scaleFactors);
}

// Takes back what compose built, with angles in the ranges of eulerFromAxisImages. Scales are
// lengths and so not negative, which loses a mirroring. The y axis contributes its length only.
template <typename T> void Matrix4x4<T>::decompose(Vector3<T>& translation, Vector3<T>& rotation, Vector3<T>& scaleFactors) const {
    const Vector3<T> p0 = transformPoint(*this, T(0), T(0), T(0));
    Vector3<T> a1 = transformPoint(*this, T(1), T(0), T(0)) - p0;
    const Vector3<T> a2 = transformPoint(*this, T(0), T(1), T(0)) - p0;
    Vector3<T> a3 = transformPoint(*this, T(0), T(0), T(1)) - p0;
    translation = p0;
    scaleFactors = Vector3<T>(lengthInT(a1), lengthInT(a2), lengthInT(a3));
    // Unit axes are needed for the angles; a collapsed axis stays zero instead of becoming NaN.
    if (scaleFactors.x != 0) a1 = a1 / scaleFactors.x;
    if (scaleFactors.z != 0) a3 = a3 / scaleFactors.z;
    rotation = eulerFromAxisImages(a1, a3);
}

// ==== Registered names

#define QOR_MATH_DEFINE_GET_CLASS_NAME(Type) \
    template <typename T> const String& Type<T>::getClassName() const { return qor_getNameAssociatedToType<Type<T>>(nullptr); }
// Each getClassName forwards to the name hook, where the typed null pointer only selects the
// instance. The hooks themselves are defined with the instances at the end.
QOR_MATH_DEFINE_GET_CLASS_NAME(Complex)
QOR_MATH_DEFINE_GET_CLASS_NAME(Vector2)
QOR_MATH_DEFINE_GET_CLASS_NAME(Vector3)
QOR_MATH_DEFINE_GET_CLASS_NAME(Vector4)
QOR_MATH_DEFINE_GET_CLASS_NAME(Matrix3x3)
QOR_MATH_DEFINE_GET_CLASS_NAME(Matrix4x4)
#undef QOR_MATH_DEFINE_GET_CLASS_NAME

} // namespace qor

// ==== Noise and Mandelbrot

namespace {

// Lattice hash in 32-bit wrapping arithmetic, scaled by 2^-31 into [0, 1).
double latticeHash(unsigned int n) {
    // Unsigned arithmetic makes the overflow well defined, and the mask clears the top bit so the
    // scaled value stays below 1. For n = 0 only the last constant remains: 1376312589 / 2^31,
    // about 0.641.
    n = n ^ (n << 13);
    const unsigned int value = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
    return value * 4.656612873077393e-10;
}

// Lattice index wrapped into the period (the C remainder rules; a period of 0 pins it to 0 or -1).
long wrapLatticeIndex(long k, long period) {
    // Negative cells continue the pattern without a mirror at zero. With a period of 4, k = 5
    // gives 1, -1 gives 3, -4 gives 0 and -5 gives 3 again.
    if (k >= period) return period != 0 ? k % period : 0;
    if (k >= 0) return k;
    return period != 0 ? period - 1 - ((-(k + 1)) % period) : -1;
}

double latticeValue(long k, int seed, int period) {
    // The seed only shifts the lattice: seed 5 at cell 2 and seed 6 at cell 1 hash the same index
    // 7 when the period exceeds 2. Unsigned addition lets large seeds wrap.
    const unsigned int index = static_cast<unsigned int>(seed) + static_cast<unsigned int>(wrapLatticeIndex(k, period));
    return latticeHash(index);
}

// Cell index and position inside the cell; a negative integer -m gives cell -m - 1 with t = 1.
template <typename T> void latticeCell(T x, long& cell, T& t) {
    // The cast below truncates towards zero, so shifting negative positions by one makes it act
    // like a floor.
    if (x < 0) x -= 1;
    // Positions beyond 32-bit cells are outside the domain; keep the conversion defined.
    const T clamped = x != x ? T(0) : (x < T(-2147483648.0) ? T(-2147483648.0) : (x > T(2147483647.0) ? T(2147483647.0) : x));
    const int i = static_cast<int>(clamped);
    cell = i;
    // x is already shifted here. -0.25 became -1.25 with i = -1, so t = 1 - 0.25 = 0.75, the
    // position inside cell -1; 2.25 gives cell 2 and t = 0.25.
    t = x >= 0 ? x - T(i) : T(1) - (T(i) - x);
}

// Straight line between the two neighbouring lattice values. Cells are held as long so that cell +
// 1 cannot overflow at the last int cell.
template <typename T> T noiseFirst(T x, int seed, int period) {
    long cell;
    T t;
    latticeCell(x, cell, t);
    const T a = T(latticeValue(cell, seed, period));
    const T b = T(latticeValue(cell + 1, seed, period));
    return a + (b - a) * t;
}

template <typename T> T noiseSecond(T x, int seed, int period) {
    long cell;
    T t;
    latticeCell(x, cell, t);
    const T p0 = T(latticeValue(cell, seed, period));
    const T p1 = T(latticeValue(cell + 1, seed, period));
    const T p2 = T(latticeValue(cell + 2, seed, period));
    // The curve runs between midpoints of neighbouring values with p1 as control point, so it need
    // not pass through the lattice values. Adjacent cells share both the midpoint and the slope p2
    // - p1 there, which keeps the joint smooth, and t = 1 in one cell agrees with t = 0 in the
    // next.
    const T m0 = (p0 + p1) * T(0.5);
    const T m1 = (p1 + p2) * T(0.5);
    const T u = T(1) - t;
    return u * u * m0 + T(2) * t * u * p1 + t * t * m1;
}

} // namespace

// The float overloads interpolate in float, so they can differ from the double ones in the last
// digits.
float qor_noiseFirst(float x, int seed, int period) { return noiseFirst(x, seed, period); }
double qor_noiseFirst(double x, int seed, int period) { return noiseFirst(x, seed, period); }
float qor_noiseSecond(float x, int seed, int period) { return noiseSecond(x, seed, period); }
double qor_noiseSecond(double x, int seed, int period) { return noiseSecond(x, seed, period); }

// Counts the steps of z = z * z + c that stay inside radius 2, up to maxIterations. c = 2 reaches
// the limit at once and returns 0, c = 1 goes 1, 2 and returns 1, and c = 0 stays inside and
// returns maxIterations.
int qor_mandelbrotSolve(double cr, double ci, int maxIterations) {
    if (maxIterations < 1) return 0;
    double zr = 0;
    double zi = 0;
    double zr2 = 0;
    double zi2 = 0;
    int count = 0;
    for (;;) {
        // zi must be updated first because it needs the old zr; zr can follow because it reads the
        // squares saved from the previous step.
        zi = 2 * zr * zi + ci;
        zr = zr2 - zi2 + cr;
        zr2 = zr * zr;
        zi2 = zi * zi;
        // Compares the squared length with 4 to save the root. A NaN fails the test, so such a
        // point runs to maxIterations.
        if (zr2 + zi2 >= 4) return count;
        ++count;
        if (count == maxIterations) return maxIterations;
    }
}

// ==== Name hooks and instances

#define QOR_MATH_DEFINE_INSTANCE(Type, T, name)                                                      \
    template <> const qor::String& qor_getNameAssociatedToType<qor::Type<T>>(const qor::Type<T>*) { \
        static const qor::String outString(#Type "{" #name "}");                                     \
        return outString;                                                                            \
    }                                                                                                \
    template class qor::Type<T>;

// For each instance the name hook comes before the class instantiation, since a specialization
// must be declared before the use that getClassName makes of it.
#define QOR_MATH_DEFINE_COMPLEX(T, name) QOR_MATH_DEFINE_INSTANCE(Complex, T, name)
#define QOR_MATH_DEFINE_VECTORS(T, name)      \
    QOR_MATH_DEFINE_INSTANCE(Vector2, T, name) \
    QOR_MATH_DEFINE_INSTANCE(Vector3, T, name) \
    QOR_MATH_DEFINE_INSTANCE(Vector4, T, name)
#define QOR_MATH_DEFINE_MATRICES(T, name)        \
    QOR_MATH_DEFINE_INSTANCE(Matrix3x3, T, name) \
    QOR_MATH_DEFINE_INSTANCE(Matrix4x4, T, name)

// The member bodies live in this source file, so other sources can link only against the instances
// generated here. A new scalar type has to join these lists. Complex and the matrices take the
// real scalars; the vectors have a list of their own.
QOR_MATH_REAL_SCALARS(QOR_MATH_DEFINE_COMPLEX)
QOR_MATH_VECTOR_SCALARS(QOR_MATH_DEFINE_VECTORS)
QOR_MATH_REAL_SCALARS(QOR_MATH_DEFINE_MATRICES)
