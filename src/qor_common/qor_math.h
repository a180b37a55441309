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

#include <type_traits>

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

// Cosine and sine of an angle in degrees (radians = angle * MATH_PI / 180, multiplied first),
// evaluated together in double precision.
void cosSinDegrees(double degrees, double& cosine, double& sine);

} // namespace math_detail

// ---- Complex numbers (float, double). Part-by-part arithmetic; phase in radians.
template <typename T> class Complex {
public:
    using N = math_detail::Scalar<T>;

    T r;
    T i;

    Complex() : r(0), i(0) {}
    Complex(T real, T imaginary) : r(real), i(imaginary) {}
    Complex(const Complex& other) : r(other.r), i(other.i) {}
    Complex& operator=(const Complex& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { r = 0; i = 0; }
    void copy_This(const Complex& other) { r = other.r; i = other.i; }

    Complex operator+(const Complex& c) const { return Complex(r + c.r, i + c.i); }
    Complex operator-(const Complex& c) const { return Complex(r - c.r, i - c.i); }
    Complex operator+(T s) const { return Complex(r + s, i + s); }
    Complex operator-(T s) const { return Complex(r - s, i - s); }
    Complex operator*(T s) const { return Complex(r * s, i * s); }
    Complex operator*(const Complex& c) const { return Complex(r * c.r, i * c.i); }
    Complex operator/(T s) const { return Complex(r / s, i / s); }
    Complex operator/(const Complex& c) const { return Complex(r / c.r, i / c.i); }
    Complex operator-() const { return Complex(-r, -i); }
    Complex operator+() const { return *this; }

    void operator+=(const Complex& c) { r += c.r; i += c.i; }
    void operator-=(const Complex& c) { r -= c.r; i -= c.i; }
    void operator*=(const Complex& c) { r *= c.r; i *= c.i; }
    void operator*=(T s) { r *= s; i *= s; }
    void operator/=(T s);
    void operator/=(const Complex& c);

    void normalize();
    void rephase(T angle);
    void conjugate() { i = -i; }

    bool_t operator==(const Complex& c) const { return r == c.r && i == c.i; }
    bool_t operator!=(const Complex& c) const { return !(*this == c); }
    bool_t boxCompare(const Complex& other, T tolerance) const;
    T dotProduct(const Complex& c) const { return r * c.r + i * c.i; }
    T getModule() const;
    T getPhase() const;
    T distance(const Complex& c) const;
};

// ---- Two-component vectors (all six scalars).
template <typename T> class Vector2 {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;

    Vector2() : x(0), y(0) {}
    Vector2(T xValue, T yValue) : x(xValue), y(yValue) {}
    Vector2(const Vector2& other) : x(other.x), y(other.y) {}
    Vector2& operator=(const Vector2& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { x = 0; y = 0; }
    void copy_This(const Vector2& other) { x = other.x; y = other.y; }

    Vector2 operator+(const Vector2& v) const { return Vector2((N(x) + v.x).v, (N(y) + v.y).v); }
    Vector2 operator-(const Vector2& v) const { return Vector2((N(x) - v.x).v, (N(y) - v.y).v); }
    Vector2 operator+(T s) const { return Vector2((N(x) + s).v, (N(y) + s).v); }
    Vector2 operator-(T s) const { return Vector2((N(x) - s).v, (N(y) - s).v); }
    Vector2 operator*(T s) const { return Vector2((N(x) * s).v, (N(y) * s).v); }
    Vector2 operator*(const Vector2& v) const { return Vector2((N(x) * v.x).v, (N(y) * v.y).v); }
    Vector2 operator/(T s) const { return Vector2((N(x) / s).v, (N(y) / s).v); }
    Vector2 operator/(const Vector2& v) const { return Vector2((N(x) / v.x).v, (N(y) / v.y).v); }
    Vector2 operator-() const { return Vector2((-N(x)).v, (-N(y)).v); }
    Vector2 operator+() const { return *this; }

    void operator+=(const Vector2& v) { *this = *this + v; }
    void operator-=(const Vector2& v) { *this = *this - v; }
    void operator*=(const Vector2& v) { *this = *this * v; }
    void operator*=(T s) { *this = *this * s; }
    void operator/=(T s);
    void operator/=(const Vector2& v);

    void normalize();
    void rotate(T angle);

    bool_t operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool_t operator!=(const Vector2& v) const { return !(*this == v); }
    bool_t boxCompare(const Vector2& other, T tolerance) const;
    T dotProduct(const Vector2& v) const { return (N(x) * v.x + N(y) * v.y).v; }
    T getModule() const;
    T getAngle() const;
    T distance(const Vector2& v) const;
};

// ---- Three-component vectors (all six scalars).
template <typename T> class Vector3 {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;
    T z;

    Vector3() : x(0), y(0), z(0) {}
    Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}
    Vector3(const Vector3& other) : x(other.x), y(other.y), z(other.z) {}
    Vector3& operator=(const Vector3& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { x = 0; y = 0; z = 0; }
    void copy_This(const Vector3& other) { x = other.x; y = other.y; z = other.z; }

    Vector3 operator+(const Vector3& v) const { return Vector3((N(x) + v.x).v, (N(y) + v.y).v, (N(z) + v.z).v); }
    Vector3 operator-(const Vector3& v) const { return Vector3((N(x) - v.x).v, (N(y) - v.y).v, (N(z) - v.z).v); }
    Vector3 operator+(T s) const { return Vector3((N(x) + s).v, (N(y) + s).v, (N(z) + s).v); }
    Vector3 operator-(T s) const { return Vector3((N(x) - s).v, (N(y) - s).v, (N(z) - s).v); }
    Vector3 operator*(T s) const { return Vector3((N(x) * s).v, (N(y) * s).v, (N(z) * s).v); }
    Vector3 operator*(const Vector3& v) const { return Vector3((N(x) * v.x).v, (N(y) * v.y).v, (N(z) * v.z).v); }
    Vector3 operator/(T s) const { return Vector3((N(x) / s).v, (N(y) / s).v, (N(z) / s).v); }
    Vector3 operator/(const Vector3& v) const { return Vector3((N(x) / v.x).v, (N(y) / v.y).v, (N(z) / v.z).v); }
    Vector3 operator-() const { return Vector3((-N(x)).v, (-N(y)).v, (-N(z)).v); }
    Vector3 operator+() const { return *this; }

    void operator+=(const Vector3& v) { *this = *this + v; }
    void operator-=(const Vector3& v) { *this = *this - v; }
    void operator*=(const Vector3& v) { *this = *this * v; }
    void operator*=(T s) { *this = *this * s; }
    void operator/=(T s);
    void operator/=(const Vector3& v);

    bool_t operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool_t operator!=(const Vector3& v) const { return !(*this == v); }

    Vector3 crossProduct(const Vector3& v) const;
    T dotProduct(const Vector3& v) const { return (N(x) * v.x + N(y) * v.y + N(z) * v.z).v; }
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
template <typename T> class Vector4 {
public:
    using N = math_detail::Scalar<T>;

    T x;
    T y;
    T z;
    T w;

    Vector4() : x(0), y(0), z(0), w(0) {}
    Vector4(T xValue, T yValue, T zValue, T wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}
    Vector4(const Vector4& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}
    Vector4& operator=(const Vector4& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { x = 0; y = 0; z = 0; w = 0; }
    void copy_This(const Vector4& other) { x = other.x; y = other.y; z = other.z; w = other.w; }

    Vector4 operator+(const Vector4& v) const { return Vector4((N(x) + v.x).v, (N(y) + v.y).v, (N(z) + v.z).v, (N(w) + v.w).v); }
    Vector4 operator-(const Vector4& v) const { return Vector4((N(x) - v.x).v, (N(y) - v.y).v, (N(z) - v.z).v, (N(w) - v.w).v); }
    Vector4 operator+(T s) const { return Vector4((N(x) + s).v, (N(y) + s).v, (N(z) + s).v, (N(w) + s).v); }
    Vector4 operator-(T s) const { return Vector4((N(x) - s).v, (N(y) - s).v, (N(z) - s).v, (N(w) - s).v); }
    Vector4 operator*(T s) const { return Vector4((N(x) * s).v, (N(y) * s).v, (N(z) * s).v, (N(w) * s).v); }
    Vector4 operator*(const Vector4& v) const { return Vector4((N(x) * v.x).v, (N(y) * v.y).v, (N(z) * v.z).v, (N(w) * v.w).v); }
    Vector4 operator/(T s) const { return Vector4((N(x) / s).v, (N(y) / s).v, (N(z) / s).v, (N(w) / s).v); }
    Vector4 operator/(const Vector4& v) const { return Vector4((N(x) / v.x).v, (N(y) / v.y).v, (N(z) / v.z).v, (N(w) / v.w).v); }
    Vector4 operator-() const { return Vector4((-N(x)).v, (-N(y)).v, (-N(z)).v, (-N(w)).v); }
    Vector4 operator+() const { return *this; }

    void operator+=(const Vector4& v) { *this = *this + v; }
    void operator-=(const Vector4& v) { *this = *this - v; }
    void operator*=(const Vector4& v) { *this = *this * v; }
    void operator*=(T s) { *this = *this * s; }
    void operator/=(T s);
    void operator/=(const Vector4& v);

    bool_t operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool_t operator!=(const Vector4& v) const { return !(*this == v); }

    T dotProduct(const Vector4& v) const { return (N(x) * v.x + N(y) * v.y + N(z) * v.z + N(w) * v.w).v; }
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

// ---- 3x3 matrices (float, double): column-major, v[c*3 + r]; a 2-D affine transform keeps its
// translation in v[6], v[7].
template <typename T> class Matrix3x3 {
public:
    static const unsigned int ELEMENT_COUNT = 9;

    T v[9];

    Matrix3x3() { setIdentity(); }
    Matrix3x3(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8);
    Matrix3x3(const Matrix3x3& other) { copy_This(other); }
    Matrix3x3& operator=(const Matrix3x3& other) { copy_This(other); return *this; }

    void clear() { setIdentity(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { setIdentity(); }
    void copy_This(const Matrix3x3& other) { for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) v[i] = other.v[i]; }
    void setIdentity() { setZero(); v[0] = v[4] = v[8] = 1; }
    void setZero() { for (T& element : v) element = 0; }

    // v[2] = 0, v[5] = 0 and v[8] = 1 exactly.
    bool_t isAffine() const { return v[2] == 0 && v[5] == 0 && v[8] == 1; }

    // Index lookups never reach past the nine elements: out of range reads give 0, writes nothing,
    // and the element address is null.
    void setValue(unsigned int index, T value) { if (index < ELEMENT_COUNT) v[index] = value; }
    T getValue(unsigned int index) const { return index < ELEMENT_COUNT ? v[index] : T(0); }
    T* getElementAddress(unsigned int index) { return index < ELEMENT_COUNT ? &v[index] : nullptr; }
    Vector3<T> getRow(unsigned int index) const;
    Vector3<T> getColumn(unsigned int index) const;

    Matrix3x3 operator+(const Matrix3x3& m) const;
    Matrix3x3 operator-(const Matrix3x3& m) const;
    Matrix3x3 operator*(const Matrix3x3& m) const;
    Matrix3x3 operator*(T s) const;
    Matrix3x3 operator/(T s) const;
    Vector3<T> operator*(Vector3<T> vector) const;
    Matrix3x3 operator-() const;
    void operator+=(const Matrix3x3& m) { *this = *this + m; }
    void operator-=(const Matrix3x3& m) { *this = *this - m; }
    void operator*=(const Matrix3x3& m) { *this = *this * m; }
    void operator*=(T s) { *this = *this * s; }
    void operator/=(T s) { *this = *this / s; }
    bool_t operator==(const Matrix3x3& m) const;
    bool_t operator!=(const Matrix3x3& m) const { return !(*this == m); }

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

    void transpose();
    // A singular matrix (determinant exactly 0) is left unchanged, so inverse() returns its transpose.
    void transposedInverse();
    void inverse();
    // Rigid transforms only (orthonormal linear part).
    void affineInverse();
    void affineTransposedInverse();
    void decompose(Vector2<T>& translation, T& rotation, Vector2<T>& scaleFactors) const;
};

// ---- 4x4 matrices (float, double): column-major, v[c*4 + r]; translation in v[12] to v[14].
template <typename T> class Matrix4x4 {
public:
    static const unsigned int ELEMENT_COUNT = 16;

    T v[16];

    Matrix4x4() { setIdentity(); }
    Matrix4x4(T v0, T v1, T v2, T v3, T v4, T v5, T v6, T v7, T v8, T v9, T v10, T v11, T v12, T v13, T v14, T v15);
    Matrix4x4(const Matrix4x4& other) { copy_This(other); }
    // The 2-D affine transform as a 3-D one in the z = 0 plane.
    explicit Matrix4x4(const Matrix3x3<T>& m) { *this = m; }
    Matrix4x4& operator=(const Matrix4x4& other) { copy_This(other); return *this; }
    Matrix4x4& operator=(const Matrix3x3<T>& m);

    void clear() { setIdentity(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
    void init_This() { setIdentity(); }
    void copy_This(const Matrix4x4& other) { for (unsigned int i = 0; i < ELEMENT_COUNT; ++i) v[i] = other.v[i]; }
    void setIdentity() { setZero(); v[0] = v[5] = v[10] = v[15] = 1; }
    void setZero() { for (T& element : v) element = 0; }

    // v[3] = v[7] = v[11] = 0 and v[15] = 1 exactly.
    bool_t isAffine() const { return v[3] == 0 && v[7] == 0 && v[11] == 0 && v[15] == 1; }

    // Index lookups never reach past the sixteen elements.
    void setValue(unsigned int index, T value) { if (index < ELEMENT_COUNT) v[index] = value; }
    T getValue(unsigned int index) const { return index < ELEMENT_COUNT ? v[index] : T(0); }
    T* getElementAddress(unsigned int index) { return index < ELEMENT_COUNT ? &v[index] : nullptr; }
    Vector4<T> getRow(unsigned int index) const;
    Vector4<T> getColumn(unsigned int index) const;

    Matrix4x4 operator+(const Matrix4x4& m) const;
    Matrix4x4 operator-(const Matrix4x4& m) const;
    Matrix4x4 operator*(const Matrix4x4& m) const;
    Matrix4x4 operator*(T s) const;
    Matrix4x4 operator/(T s) const;
    Vector4<T> operator*(Vector4<T> vector) const;
    Matrix4x4 operator-() const;
    void operator+=(const Matrix4x4& m) { *this = *this + m; }
    void operator-=(const Matrix4x4& m) { *this = *this - m; }
    void operator*=(const Matrix4x4& m) { *this = *this * m; }
    void operator*=(T s) { *this = *this * s; }
    void operator/=(T s) { *this = *this / s; }
    bool_t operator==(const Matrix4x4& m) const;
    bool_t operator!=(const Matrix4x4& m) const { return !(*this == m); }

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

    void transpose();
    // A singular matrix (determinant exactly 0) is left unchanged, so inverse() returns its transpose.
    void transposedInverse();
    void inverse();
    // Rigid transforms only (orthonormal linear part).
    void affineInverse();
    void affineTransposedInverse();

    void getRotationQuaternion(Vector4<T>& quaternion) const;
    void setPerspective(T left, T right, T bottom, T top, T nearPlane, T farPlane);
    void setPerspective(T fovy, T aspect, T nearPlane, T farPlane);
    void setOrtho(T left, T right, T bottom, T top, T nearPlane, T farPlane);
    // Euler angles (X first, then Y, then Z) of the matrix, in degrees.
    void toEuler(Vector3<T>& angles) const;
    void compose(const Vector3<T>& translation, const Vector3<T>& rotation, const Vector3<T>& scaleFactors);
    void decompose(Vector3<T>& translation, Vector3<T>& rotation, Vector3<T>& scaleFactors) const;
};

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
