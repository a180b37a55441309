// Math value types: complex numbers, 2-, 3- and 4-component vectors, 3x3 and 4x4 matrices, and the
// noise and Mandelbrot functions.
//
// Every type is a plain value (no virtual table, no reference count) written once as a template over
// its scalar type; the instances are explicitly instantiated in qor_math.cpp. Angles are degrees
// (complex numbers: radians) and turn into radians with the rounded constant MATH_PI, on which
// results depend to the last bit. Matrices are column-major and multiply column vectors from the
// left; the transform operations post-multiply.
#ifndef QOR_MATH_H
#define QOR_MATH_H

#include "qor_main.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// (C++ scalar, registered scalar name) of every instance of a type.
#define QOR_MATH_VECTOR_SCALARS(X) \
    X(unsigned int, uint32)        \
    X(int, int32)                  \
    X(unsigned long, uint64)       \
    X(long, int64)                 \
    X(float, float)                \
    X(double, double)
#define QOR_MATH_REAL_SCALARS(X) \
    X(float, float)              \
    X(double, double)

namespace qor {

class VariableReferenceAbstract;
class ISerializer;
class IDeserializer;

// The serialization levels of a value record (defined with the record's serialization; the helpers
// are in qor_recordSerialization.h). readSerialized reads this level; writeSerialized runs the
// level once for a binary serializer and twice (attribute pass first) for a text one. isHeader
// selects the header pass, in which the level declares its variables instead of writing them;
// headerFlag goes unchanged to every declaration.
#define QOR_RECORD_SERIALIZATION_MEMBERS(Level)                                                   \
    bool_t readSerialized(IDeserializer* deserializer);                                           \
    bool_t readSerialized##Level(IDeserializer* deserializer);                                    \
    bool_t writeSerialized(ISerializer* serializer, bool_t isHeader, bool_t& headerFlag) const; \
    bool_t writeSerialized##Level(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader, bool_t& headerFlag) const;

// The members of a math record that its serialization and field lookup define per type.
#define QOR_MATH_RECORD_MEMBERS()                                                                 \
    const String& getClassName() const;                                                           \
    /* A new reference on the field that the path names (the caller releases it), or null. */    \
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);                    \
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

// The rounded circle constant of every degree conversion (not full-precision pi).
static constexpr double MATH_PI = 3.14159265;

namespace math_detail {

// Scalar arithmetic of the value types: integers wrap modulo 2^n (signed ones included, without
// overflowing), floats follow IEEE rules. Writing the formulas with this wrapper keeps one template
// per type for every scalar.
template <typename T> struct Scalar {
    static constexpr bool isInteger = std::is_integral<T>::value;
    using Unsigned = typename std::conditional<isInteger, std::make_unsigned<T>, std::common_type<T>>::type::type;

    T v;

    Scalar(T value) : v(value) {}

    friend Scalar operator+(Scalar a, Scalar b) {
        if constexpr (isInteger) return Scalar(T(Unsigned(a.v) + Unsigned(b.v)));
        else return Scalar(a.v + b.v);
    }
    friend Scalar operator-(Scalar a, Scalar b) {
        if constexpr (isInteger) return Scalar(T(Unsigned(a.v) - Unsigned(b.v)));
        else return Scalar(a.v - b.v);
    }
    friend Scalar operator*(Scalar a, Scalar b) {
        if constexpr (isInteger) return Scalar(T(Unsigned(a.v) * Unsigned(b.v)));
        else return Scalar(a.v * b.v);
    }
    // Integer division never traps: a zero divisor leaves the dividend, and the smallest signed
    // value divided by -1 wraps to itself.
    friend Scalar operator/(Scalar a, Scalar b) {
        if constexpr (isInteger) {
            if (b.v == 0) return a;
            if constexpr (std::is_signed<T>::value) {
                if (b.v == T(-1)) return Scalar(T(Unsigned(0) - Unsigned(a.v)));
            }
            return Scalar(T(a.v / b.v));
        } else {
            return Scalar(a.v / b.v);
        }
    }
    // Floats flip the sign (0 becomes -0), signed integers wrap, unsigned integers stay unchanged.
    Scalar operator-() const {
        if constexpr (!isInteger) return Scalar(-v);
        else if constexpr (std::is_signed<T>::value) return Scalar(T(Unsigned(0) - Unsigned(v)));
        else return *this;
    }
};

// A double result stored in T: rounded to nearest for floats, truncated toward zero for integers
// (a negative value reaches an unsigned T modulo 2^n, so -1 becomes its largest value). NaN and
// values beyond 64 bits give 0 or the nearest 64-bit bound instead of undefined behaviour.
template <typename T> inline T fromDouble(double value) {
    if constexpr (!std::is_integral<T>::value) {
        return T(value);
    } else {
        if (value != value) return T(0);
        if (value <= -9223372036854775808.0) return T(-9223372036854775807L - 1);
        if (value >= 9223372036854775808.0) {
            if (std::is_signed<T>::value || value >= 18446744073709551616.0) return T(~0UL >> (std::is_signed<T>::value ? 1 : 0));
            return T(static_cast<unsigned long>(value));
        }
        return T(static_cast<long>(value));
    }
}

// Square root of a T evaluated in double precision and stored back in T (truncated for integers).
// A float takes the float square root: double carries more than twice float's precision plus two
// bits, so rounding the exact root to double and then to float gives the same float as rounding
// it to float once.
template <typename T> inline T sqrtThroughDouble(T value) {
    if constexpr (std::is_same<T, float>::value) return std::sqrt(value);
    else return fromDouble<T>(std::sqrt(static_cast<double>(value)));
}

// Four lanes of T, one matrix column. Lane-wise products and sums are the IEEE operations of the
// scalar formulas, so computing four independent outputs at once changes no bit of them.
template <typename T> struct Lanes4 {
    typedef T Type __attribute__((vector_size(4 * sizeof(T))));
    typedef typename std::conditional<sizeof(T) == 4, int, long>::type Bits __attribute__((vector_size(4 * sizeof(T))));
};

// Cosine and sine of an angle in degrees (radians = angle * MATH_PI / 180, multiplied first),
// evaluated together in double precision.
void cosSinDegrees(double degrees, double& cosine, double& sine);

// The component-wise frame of the vectors and complex numbers, one copy for every type: Derived
// lists its components in order as `static constexpr T Derived::* COMPONENTS[COUNT]` and has a
// constructor taking them in that order. Every operation works one component at a time in
// Scalar<T> arithmetic; sums run from the first component to the last.
template <class Derived, typename T, unsigned int COUNT> class ComponentWise {
public:
    using N = Scalar<T>;

    void clear() { self().init_This(); }
    unsigned int getClassVersion() const { return 100; }
    void init_This() { forEachIndex([&](auto index) { component<decltype(index)::value>() = 0; }); }
    void copy_This(const Derived& other) { forEachIndex([&](auto index) { component<decltype(index)::value>() = other.*Derived::COMPONENTS[index]; }); }

    Derived operator+(const Derived& o) const { return combine(o, [](N a, T b) { return a + b; }); }
    Derived operator-(const Derived& o) const { return combine(o, [](N a, T b) { return a - b; }); }
    Derived operator*(const Derived& o) const { return combine(o, [](N a, T b) { return a * b; }); }
    Derived operator/(const Derived& o) const { return combine(o, [](N a, T b) { return a / b; }); }
    Derived operator+(T s) const { return transform([s](N a) { return a + s; }); }
    Derived operator-(T s) const { return transform([s](N a) { return a - s; }); }
    Derived operator*(T s) const { return transform([s](N a) { return a * s; }); }
    Derived operator/(T s) const { return transform([s](N a) { return a / s; }); }
    Derived operator-() const { return transform([](N a) { return -a; }); }
    Derived operator+() const { return self(); }

    void operator+=(const Derived& o) { self() = *this + o; }
    void operator-=(const Derived& o) { self() = *this - o; }
    void operator*=(const Derived& o) { self() = *this * o; }
    void operator*=(T s) { self() = *this * s; }
    // A zero divisor leaves the value, or the component, unchanged.
    void operator/=(T s) { if (s != 0) self() = *this / s; }
    void operator/=(const Derived& o) {
        forEachIndex([&](auto index) {
            constexpr std::size_t I = decltype(index)::value;
            const T divisor = o.*Derived::COMPONENTS[I];
            if (divisor != 0) component<I>() = (N(component<I>()) / divisor).v;
        });
    }

    bool_t operator==(const Derived& o) const { return equals(o, std::make_index_sequence<COUNT>()); }
    bool_t operator!=(const Derived& o) const { return !(*this == o); }
    T dotProduct(const Derived& o) const { return dot(o, std::make_index_sequence<COUNT>()); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    template <std::size_t I> T& component() { return self().*Derived::COMPONENTS[I]; }
    template <std::size_t I> T component() const { return self().*Derived::COMPONENTS[I]; }

    template <class Fn> static void forEachIndex(Fn fn) { forEachIndex(fn, std::make_index_sequence<COUNT>()); }
    template <class Fn, std::size_t... I> static void forEachIndex(Fn fn, std::index_sequence<I...>) {
        (fn(std::integral_constant<std::size_t, I>()), ...);
    }
    template <class Fn> Derived transform(Fn fn) const { return transform(fn, std::make_index_sequence<COUNT>()); }
    template <class Fn, std::size_t... I> Derived transform(Fn fn, std::index_sequence<I...>) const {
        return Derived(fn(N(component<I>())).v...);
    }
    template <class Fn> Derived combine(const Derived& o, Fn fn) const {
        return combine(o, fn, std::make_index_sequence<COUNT>());
    }
    template <class Fn, std::size_t... I> Derived combine(const Derived& o, Fn fn, std::index_sequence<I...>) const {
        return Derived(fn(N(component<I>()), o.*Derived::COMPONENTS[I]).v...);
    }
    template <std::size_t... I> bool_t equals(const Derived& o, std::index_sequence<I...>) const {
        return (... && (component<I>() == o.*Derived::COMPONENTS[I]));
    }
    template <std::size_t... I> T dot(const Derived& o, std::index_sequence<I...>) const {
        return (... + (N(component<I>()) * o.*Derived::COMPONENTS[I])).v;
    }
};

// The frame of the square matrices (column-major, v[c * DIM + r]), one copy for both sizes:
// element access, the element-wise operations, identity, transposition and the inverses built on
// Derived's transposedInverse and affineInverse. Column is the vector type of one row or column.
template <class Derived, typename T, unsigned int DIM, class Column> class SquareMatrix {
public:
    static const unsigned int ELEMENT_COUNT = DIM * DIM;

    T v[DIM * DIM];

    void clear() { setIdentity(); }
    unsigned int getClassVersion() const { return 100; }
    void init_This() { setIdentity(); }
    void copy_This(const Derived& other) { for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) v[i] = other.v[i]; }
    void setIdentity() { setZero(); for (unsigned int i = 0; i < DIM; ++i) v[i * (DIM + 1)] = 1; }
    void setZero() { for (T& element : v) element = 0; }

    // The last row is (0, ..., 0, 1) exactly.
    bool_t isAffine() const {
        for (unsigned int c = 0; c + 1 < DIM; ++c) {
            if (!(v[c * DIM + DIM - 1] == 0)) return 0;
        }
        return v[ELEMENT_COUNT - 1] == 1;
    }

    // Index lookups never reach past the elements: out of range reads give 0, writes nothing, and
    // the element address is null.
    void setValue(unsigned int index, T value) { if (index < ELEMENT_COUNT) v[index] = value; }
    T getValue(unsigned int index) const { return index < ELEMENT_COUNT ? v[index] : T(0); }
    T* getElementAddress(unsigned int index) { return index < ELEMENT_COUNT ? &v[index] : nullptr; }
    // A row or column out of range is the zero vector.
    Column getRow(unsigned int index) const { return index < DIM ? line(index, DIM, std::make_index_sequence<DIM>()) : Column(); }
    Column getColumn(unsigned int index) const { return index < DIM ? line(index * DIM, 1, std::make_index_sequence<DIM>()) : Column(); }

    Derived operator+(const Derived& m) const { Derived r; for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) r.v[i] = v[i] + m.v[i]; return r; }
    Derived operator-(const Derived& m) const { Derived r; for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) r.v[i] = v[i] - m.v[i]; return r; }
    Derived operator*(T s) const { Derived r; for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) r.v[i] = v[i] * s; return r; }
    // Division by 0 or 1 returns the matrix unchanged; otherwise it multiplies by 1 / s.
    Derived operator/(T s) const { return (s == 0 || s == 1) ? self() : *this * (1 / s); }
    Derived operator-() const { Derived r; for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) r.v[i] = -v[i]; return r; }
    void operator+=(const Derived& m) { self() = *this + m; }
    void operator-=(const Derived& m) { self() = *this - m; }
    void operator*=(const Derived& m) { self() = self() * m; }
    void operator*=(T s) { self() = *this * s; }
    void operator/=(T s) { self() = *this / s; }
    bool_t operator==(const Derived& m) const {
        for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) {
            if (!(v[i] == m.v[i])) return 0;
        }
        return 1;
    }
    bool_t operator!=(const Derived& m) const { return !(*this == m); }

    void transpose() {
        for (unsigned int c = 0; c < DIM; ++c) {
            for (unsigned int r = c + 1; r < DIM; ++r) std::swap(v[c * DIM + r], v[r * DIM + c]);
        }
    }
    // A singular matrix (determinant exactly 0) is left unchanged, so inverse() returns its transpose.
    void inverse() { self().transposedInverse(); transpose(); }
    // Rigid transforms only (orthonormal linear part).
    void affineTransposedInverse() { self().affineInverse(); transpose(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    template <std::size_t... I> Column line(unsigned int first, unsigned int stride, std::index_sequence<I...>) const {
        return Column(v[first + I * stride]...);
    }
};

} // namespace math_detail

// ---- Complex numbers (float, double). Part-by-part arithmetic; phase in radians.
template <typename T> class Complex : public math_detail::ComponentWise<Complex<T>, T, 2> {
public:
    using N = math_detail::Scalar<T>;

    T r;
    T i;
    static constexpr T Complex::* COMPONENTS[2] = {&Complex::r, &Complex::i};

    Complex() : r(0), i(0) {}
    Complex(T real, T imaginary) : r(real), i(imaginary) {}

    QOR_MATH_RECORD_MEMBERS()

    void normalize();
    void rephase(T angle);
    void conjugate() { i = -i; }

    bool_t boxCompare(const Complex& other, T tolerance) const;
    T getModule() const;
    T getPhase() const;
    T distance(const Complex& c) const;
};

// ---- Two-component vectors (all six scalars).
template <typename T> class Vector2 : public math_detail::ComponentWise<Vector2<T>, T, 2> {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;
    static constexpr T Vector2::* COMPONENTS[2] = {&Vector2::x, &Vector2::y};

    Vector2() : x(0), y(0) {}
    Vector2(T xValue, T yValue) : x(xValue), y(yValue) {}

    QOR_MATH_RECORD_MEMBERS()

    void normalize();
    void rotate(T angle);

    bool_t boxCompare(const Vector2& other, T tolerance) const;
    T getModule() const;
    T getAngle() const;
    T distance(const Vector2& v) const;
};

// ---- Three-component vectors (all six scalars).
template <typename T> class Vector3 : public math_detail::ComponentWise<Vector3<T>, T, 3> {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;
    T z;
    static constexpr T Vector3::* COMPONENTS[3] = {&Vector3::x, &Vector3::y, &Vector3::z};

    Vector3() : x(0), y(0), z(0) {}
    Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    QOR_MATH_RECORD_MEMBERS()

    Vector3 crossProduct(const Vector3& v) const;
    T getModule() const;
    T distance(const Vector3& v) const;
    T getAngle(const Vector3& v) const;
    bool_t boxCompare(const Vector3& v, T tolerance) const;
    void normalize();
    void rotateX(T angle);
    void rotateY(T angle);
    void rotateZ(T angle);
    void rotateAxis(T angle, const Vector3& axis);
};

// ---- Four-component vectors (all six scalars); the float and double forms carry quaternions
// (vector part x, y, z; scalar part w).
template <typename T> class Vector4 : public math_detail::ComponentWise<Vector4<T>, T, 4> {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;
    T z;
    T w;
    static constexpr T Vector4::* COMPONENTS[4] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};

    Vector4() : x(0), y(0), z(0), w(0) {}
    Vector4(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    QOR_MATH_RECORD_MEMBERS()

    T getModule() const;
    T distance(const Vector4& v) const;
    T getAngle(const Vector4& v) const;
    // Compares x, y and z only.
    bool_t boxCompare(const Vector4& v, T tolerance) const;
    void normalize();
    // The rotations turn (x, y, z) and keep w.
    void rotateX(T angle);
    void rotateY(T angle);
    void rotateZ(T angle);
    void rotateAxis(T angle, const Vector3<T>& axis);
    // Spherical interpolation along the shorter arc; linear when the rotations are close. Not normalised.
    void slerp(const Vector4& from, const Vector4& to, T t);
};

// The frame's names that a matrix's own members use (the frame is a dependent base).
#define QOR_MATH_SQUARE_MATRIX_NAMES(Matrix, DIM, Column)                \
    using Base = math_detail::SquareMatrix<Matrix<T>, T, DIM, Column<T>>; \
    using Base::ELEMENT_COUNT;                                            \
    using Base::v;                                                        \
    using Base::setIdentity;                                              \
    using Base::setZero;                                                  \
    using Base::isAffine;                                                 \
    using Base::transpose;                                                \
    using Base::operator*;

// ---- 3x3 matrices (float, double): column-major, v[c*3 + r]; a 2-D affine transform keeps its
// translation in v[6], v[7].
template <typename T> class Matrix3x3 : public math_detail::SquareMatrix<Matrix3x3<T>, T, 3, Vector3<T>> {
public:
    QOR_MATH_SQUARE_MATRIX_NAMES(Matrix3x3, 3, Vector3)

    Matrix3x3() { setIdentity(); }
    Matrix3x3(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8);

    QOR_MATH_RECORD_MEMBERS()

    Matrix3x3 operator*(const Matrix3x3& m) const;
    Vector3<T> operator*(Vector3<T> vector) const;

    void setTranslationPart(const Vector2<T>& translation);
    void setScalePart(const Vector2<T>& scaleFactors);
    void setUniformScalePart(T scaleFactor);
    void setRotationPart(T angle);
    void setTranslation(const Vector2<T>& translation);
    void setScale(const Vector2<T>& scaleFactors);
    void setUniformScale(T scaleFactor);
    void setRotation(T angle);
    void translate(const Vector2<T>& translation);
    void scale(const Vector2<T>& scaleFactors);
    void uniformScale(T scaleFactor);
    void rotate(T angle);

    // The determinant as transposedInverse computes it: a matrix for which this is exactly 0 has no
    // inverse (inverse() then leaves it transposed), which callers mapping points back must test.
    T determinant() const;
    // A singular matrix (determinant exactly 0) is left unchanged.
    void transposedInverse();
    // Rigid transforms only (orthonormal linear part).
    void affineInverse();
    void decompose(Vector2<T>& translation, T& rotation, Vector2<T>& scaleFactors) const;
};

// ---- 4x4 matrices (float, double): column-major, v[c*4 + r]; translation in v[12] to v[14].
template <typename T> class Matrix4x4 : public math_detail::SquareMatrix<Matrix4x4<T>, T, 4, Vector4<T>> {
public:
    QOR_MATH_SQUARE_MATRIX_NAMES(Matrix4x4, 4, Vector4)

    Matrix4x4() { setIdentity(); }
    Matrix4x4(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8, T v9, T v10, T v11, T v12, T v13, T v14, T v15);
    // The 2-D affine transform as a 3-D one in the z = 0 plane.
    explicit Matrix4x4(const Matrix3x3<T>& m) { *this = m; }
    Matrix4x4& operator=(const Matrix3x3<T>& m);

    QOR_MATH_RECORD_MEMBERS()

    Matrix4x4 operator*(const Matrix4x4& m) const;
    Vector4<T> operator*(Vector4<T> vector) const;

    void setTranslationPart(const Vector3<T>& translation);
    void setScalePart(const Vector3<T>& scaleFactors);
    void setUniformScalePart(T scaleFactor);
    void setRotationXPart(T angle);
    void setRotationYPart(T angle);
    void setRotationZPart(T angle);
    void setRotationAxisPart(T angle, const Vector3<T>& axis);
    void setRotationEulerPart(T xAngle, T yAngle, T zAngle);
    void setRotationEulerPart(const Vector3<T>& angles) { setRotationEulerPart(angles.x, angles.y, angles.z); }

    void setTranslation(const Vector3<T>& translation);
    void setScale(const Vector3<T>& scaleFactors);
    void setUniformScale(T scaleFactor);
    void setRotationX(T angle);
    void setRotationY(T angle);
    void setRotationZ(T angle);
    void setRotationAxis(T angle, const Vector3<T>& axis);
    void setRotationEuler(T xAngle, T yAngle, T zAngle);
    void setRotationEuler(const Vector3<T>& angles) { setRotationEuler(angles.x, angles.y, angles.z); }
    // The transpose of the axis rotation of the same quaternion; not normalised.
    void setRotationQuaternion(const Vector4<T>& quaternion);

    void translate(const Vector3<T>& translation);
    void scale(const Vector3<T>& scaleFactors);
    void uniformScale(T scaleFactor);
    void rotateX(T angle);
    void rotateY(T angle);
    void rotateZ(T angle);
    void rotateAxis(T angle, const Vector3<T>& axis);
    void rotateEuler(T xAngle, T yAngle, T zAngle);
    void rotateEuler(const Vector3<T>& angles) { rotateEuler(angles.x, angles.y, angles.z); }
    void rotateQuaternion(const Vector4<T>& quaternion);

    // A singular matrix (determinant exactly 0) is left unchanged.
    void transposedInverse();
    // Rigid transforms only (orthonormal linear part).
    void affineInverse();

    void getRotationQuaternion(Vector4<T>& quaternion) const;
    void setPerspective(T left, T right, T bottom, T top, T nearPlane, T farPlane);
    void setPerspective(T fovy, T aspect, T nearPlane, T farPlane);
    void setOrtho(T left, T right, T bottom, T top, T nearPlane, T farPlane);
    // Euler angles (X first, then Y, then Z) of the matrix, in degrees.
    void toEuler(Vector3<T>& angles) const;
    void compose(const Vector3<T>& translation, const Vector3<T>& rotation, const Vector3<T>& scaleFactors);
    void decompose(Vector3<T>& translation, Vector3<T>& rotation, Vector3<T>& scaleFactors) const;
};

// ---- The hot operations, inline so that loops over arrays of vectors and matrices keep them in
// registers (a call returning a matrix through memory stalls the caller's first read of it).

template <typename T> inline T Vector3<T>::getModule() const {
    return math_detail::sqrtThroughDouble<T>((N(x) * x + N(y) * y + N(z) * z).v);
}

template <typename T> inline void Vector3<T>::normalize() {
    const T m = getModule();
    if (m == 0) return;
    if constexpr (std::is_floating_point<T>::value) {
        // The three quotients in one division of four lanes.
        using Lanes = typename math_detail::Lanes4<T>::Type;
        const Lanes quotients = Lanes{x, y, z, 0} / m;
        x = quotients[0];
        y = quotients[1];
        z = quotients[2];
    } else {
        x = (N(x) / m).v;
        y = (N(y) / m).v;
        z = (N(z) / m).v;
    }
}

namespace math_detail {

// The column of a 4x4 matrix, read without alignment.
template <typename Column, typename T> inline void loadColumn(Column& column, const T* elements) {
    std::memcpy(&column, elements, sizeof(column));
}

// isAffine of the 4x4 matrix at `m` on the bit patterns, on the integer side: a float equals 0
// exactly when its bits without the sign are 0, and 1 has one pattern; NaN matches neither.
template <typename T> inline bool isAffine4x4Bits(const T* m) {
    using Bits = typename std::conditional<sizeof(T) == 4, unsigned int, unsigned long>::type;
    const Bits one = sizeof(T) == 4 ? Bits(0x3F800000u) : Bits(0x3FF0000000000000ul);
    Bits row[4];
    for (unsigned int c = 0; c < 4; ++c) std::memcpy(&row[c], m + c * 4 + 3, sizeof(Bits));
    return (((row[0] | row[1] | row[2]) << 1) | (row[3] ^ one)) == 0;
}

} // namespace math_detail

// Every output element is its own sum in the order of the full formula, one column of four rows
// at a time; the affine paths drop the same terms as their scalar statement and store the
// projective row with bit masks, never through a separate scalar write.
template <typename T> inline Matrix4x4<T> Matrix4x4<T>::operator*(const Matrix4x4& m) const {
    using Column = typename math_detail::Lanes4<T>::Type;
    using Bits = typename math_detail::Lanes4<T>::Bits;
    const T* B = m.v;
    const bool affineA = math_detail::isAffine4x4Bits(v);
    const bool affineB = math_detail::isAffine4x4Bits(B);
    Column a0, a1, a2, a3;
    math_detail::loadColumn(a0, v);
    math_detail::loadColumn(a1, v + 4);
    math_detail::loadColumn(a2, v + 8);
    math_detail::loadColumn(a3, v + 12);
    Column r[4];
    if (affineB) {
        // B's projective row is (0, 0, 0, 1): its terms are dropped and B[15] is taken as 1.
        for (unsigned int c = 0; c < 3; ++c) r[c] = (a0 * B[c * 4] + a1 * B[c * 4 + 1]) + a2 * B[c * 4 + 2];
        r[3] = ((a0 * B[12] + a1 * B[13]) + a2 * B[14]) + a3;
    } else {
        for (unsigned int c = 0; c < 4; ++c) r[c] = ((a0 * B[c * 4] + a1 * B[c * 4 + 1]) + a2 * B[c * 4 + 2]) + a3 * B[c * 4 + 3];
    }
    if (affineA) {
        // A's projective row is (0, 0, 0, 1): that row of the product is B's own, which for an
        // affine B is (0, 0, 0, 1) stored exactly.
        const Bits firstThreeRows = {-1, -1, -1, 0};
        for (unsigned int c = 0; c < 4; ++c) {
            Column lastRow = {0, 0, 0, T(c == 3 ? 1 : 0)};
            if (!affineB) math_detail::loadColumn(lastRow, B + c * 4);
            r[c] = reinterpret_cast<Column>((reinterpret_cast<Bits>(r[c]) & firstThreeRows) |
                                            (reinterpret_cast<Bits>(lastRow) & ~firstThreeRows));
        }
    }
    Matrix4x4 R;
    std::memcpy(R.v, r, sizeof(r));
    return R;
}

} // namespace qor

// ---- Noise and Mandelbrot functions.

// One-dimensional value noise, linear between lattice values; repeats every `period` cells.
float qor_noiseFirst(float x, int seed, int period);
double qor_noiseFirst(double x, int seed, int period);
// One-dimensional value noise, a quadratic B-spline over three lattice values.
float qor_noiseSecond(float x, int seed, int period);
double qor_noiseSecond(double x, int seed, int period);
// Iterations that c = cr + ci i survives under z = z^2 + c, at most maxIterations.
int qor_mandelbrotSolve(double cr, double ci, int maxIterations);

// ---- Registered names, type codes and the instances compiled in qor_math.cpp.

#define QOR_MATH_DECLARE_INSTANCE(Type, T)                                                           \
    template <> const qor::String& qor_getNameAssociatedToType<qor::Type<T>>(const qor::Type<T>*); \
    extern template class qor::Type<T>;
#define QOR_MATH_DECLARE_TYPE_CODE(Type, T, code)                                                           \
    template <> inline qor::VariableTypeEnum qor_getVariableTypeEnum<qor::Type<T>>(const qor::Type<T>*) { \
        return qor::code;                                                                                 \
    }

#define QOR_MATH_DECLARE_COMPLEX(T, name) QOR_MATH_DECLARE_INSTANCE(Complex, T)
#define QOR_MATH_DECLARE_VECTORS(T, name) \
    QOR_MATH_DECLARE_INSTANCE(Vector2, T) QOR_MATH_DECLARE_INSTANCE(Vector3, T) QOR_MATH_DECLARE_INSTANCE(Vector4, T)
#define QOR_MATH_DECLARE_MATRICES(T, name) \
    QOR_MATH_DECLARE_INSTANCE(Matrix3x3, T) QOR_MATH_DECLARE_INSTANCE(Matrix4x4, T)
QOR_MATH_REAL_SCALARS(QOR_MATH_DECLARE_COMPLEX)
QOR_MATH_VECTOR_SCALARS(QOR_MATH_DECLARE_VECTORS)
QOR_MATH_REAL_SCALARS(QOR_MATH_DECLARE_MATRICES)
#undef QOR_MATH_DECLARE_COMPLEX
#undef QOR_MATH_DECLARE_VECTORS
#undef QOR_MATH_DECLARE_MATRICES

QOR_MATH_DECLARE_TYPE_CODE(Vector2, unsigned int, VARIABLE_TYPE_VECTOR2_UINT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector2, int, VARIABLE_TYPE_VECTOR2_INT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector2, unsigned long, VARIABLE_TYPE_VECTOR2_UINT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector2, long, VARIABLE_TYPE_VECTOR2_INT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector2, float, VARIABLE_TYPE_VECTOR2_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(Vector2, double, VARIABLE_TYPE_VECTOR2_DOUBLE)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, unsigned int, VARIABLE_TYPE_VECTOR3_UINT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, int, VARIABLE_TYPE_VECTOR3_INT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, unsigned long, VARIABLE_TYPE_VECTOR3_UINT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, long, VARIABLE_TYPE_VECTOR3_INT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, float, VARIABLE_TYPE_VECTOR3_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(Vector3, double, VARIABLE_TYPE_VECTOR3_DOUBLE)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, unsigned int, VARIABLE_TYPE_VECTOR4_UINT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, int, VARIABLE_TYPE_VECTOR4_INT32)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, unsigned long, VARIABLE_TYPE_VECTOR4_UINT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, long, VARIABLE_TYPE_VECTOR4_INT64)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, float, VARIABLE_TYPE_VECTOR4_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(Vector4, double, VARIABLE_TYPE_VECTOR4_DOUBLE)
QOR_MATH_DECLARE_TYPE_CODE(Matrix3x3, float, VARIABLE_TYPE_MATRIX3x3_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(Matrix3x3, double, VARIABLE_TYPE_MATRIX3x3_DOUBLE)
QOR_MATH_DECLARE_TYPE_CODE(Matrix4x4, float, VARIABLE_TYPE_MATRIX4x4_FLOAT)
QOR_MATH_DECLARE_TYPE_CODE(Matrix4x4, double, VARIABLE_TYPE_MATRIX4x4_DOUBLE)

#endif
