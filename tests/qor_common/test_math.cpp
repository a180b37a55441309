// Math value types: registered names and type codes, complex numbers, vectors, noise and Mandelbrot.
#include "qor_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using qor::Complex;
using qor::Vector2;
using qor::Vector3;
using qor::Vector4;

namespace {

// Copies by length, so the result does not depend on a terminating zero.
std::string text(const qor::String& value) {
    return std::string(value.getCharacter(0), value.getLength());
}

// Checks the three things a registered type offers: class name, version and numeric type code. The
// instance is const, so the queries must work on const objects.
template <typename V> void expectRegistered(const char* name, int code) {
    const V value;
    EXPECT_EQ(text(value.getClassName()), name);
    // One shared string per type.
    EXPECT_EQ(&value.getClassName(), &qor_getNameAssociatedToType<V>(nullptr));
    EXPECT_EQ(value.getClassVersion(), 100u);
    // Converted to int so that a failure prints as a number.
    EXPECT_EQ(static_cast<int>(qor_getVariableTypeEnum<V>(nullptr)), code) << name;
}

// For types whose type code is not checked here, such as the complex numbers.
template <typename V> void expectNamedOnly(const char* name) {
    const V value;
    EXPECT_EQ(text(value.getClassName()), name);
    EXPECT_EQ(value.getClassVersion(), 100u);
}

} // namespace

// Codes run without gaps from 12 to 33. Each vector size takes six, in the order uint32, int32,
// uint64, int64, float, double, so Vector3 of float is 18 + 4 = 22. The matrices follow with float
// and double alone. Inserting an instance in the middle would shift every later code.
TEST(MathRegistry, NamesAndTypeCodesFollowTheInstanceOrder) {
    expectRegistered<Vector2<unsigned int>>("Vector2{uint32}", 12);
    expectRegistered<Vector2<int>>("Vector2{int32}", 13);
    expectRegistered<Vector2<unsigned long>>("Vector2{uint64}", 14);
    expectRegistered<Vector2<long>>("Vector2{int64}", 15);
    expectRegistered<Vector2<float>>("Vector2{float}", 16);
    expectRegistered<Vector2<double>>("Vector2{double}", 17);
    expectRegistered<Vector3<unsigned int>>("Vector3{uint32}", 18);
    expectRegistered<Vector3<int>>("Vector3{int32}", 19);
    expectRegistered<Vector3<unsigned long>>("Vector3{uint64}", 20);
    expectRegistered<Vector3<long>>("Vector3{int64}", 21);
    expectRegistered<Vector3<float>>("Vector3{float}", 22);
    expectRegistered<Vector3<double>>("Vector3{double}", 23);
    expectRegistered<Vector4<unsigned int>>("Vector4{uint32}", 24);
    expectRegistered<Vector4<int>>("Vector4{int32}", 25);
    expectRegistered<Vector4<unsigned long>>("Vector4{uint64}", 26);
    expectRegistered<Vector4<long>>("Vector4{int64}", 27);
    expectRegistered<Vector4<float>>("Vector4{float}", 28);
    expectRegistered<Vector4<double>>("Vector4{double}", 29);
    expectRegistered<qor::Matrix3x3<float>>("Matrix3x3{float}", 30);
    expectRegistered<qor::Matrix3x3<double>>("Matrix3x3{double}", 31);
    expectRegistered<qor::Matrix4x4<float>>("Matrix4x4{float}", 32);
    expectRegistered<qor::Matrix4x4<double>>("Matrix4x4{double}", 33);
    expectNamedOnly<Complex<float>>("Complex{float}");
    expectNamedOnly<Complex<double>>("Complex{double}");
}

TEST(MathRegistry, DefaultsAndClearRestoreZero) {
    Vector3<float> v(1, 2, 3);
    v.clear();
    EXPECT_TRUE(v == Vector3<float>(0, 0, 0));
    Vector4<long> w(1, 2, 3, 4);
    // Called on an object that already holds values, so it must reset them and not merely assume
    // fresh memory.
    w.init_This();
    EXPECT_TRUE(w == Vector4<long>());
    Complex<double> c(1, 2);
    c.clear();
    EXPECT_TRUE(c == Complex<double>(0, 0));
    Vector2<int> copy;
    copy.copy_This(Vector2<int>(7, 8));
    EXPECT_TRUE(copy == Vector2<int>(7, 8));
}

// ---- Complex numbers

TEST(MathComplex, ModulusPhaseAndNormalise) {
    // A 3-4-5 triangle, so the length is exact.
    EXPECT_FLOAT_EQ(Complex<float>(3, 4).getModule(), 5.0f);
    EXPECT_NEAR(Complex<float>(1, -1).getModule(), 1.4142136f, 1e-6f);
    EXPECT_NEAR(Complex<float>(1, 1).getPhase(), 0.785398f, 1e-6f);
    EXPECT_FLOAT_EQ(Complex<float>(-1, 0).getPhase(), 3.1415927f);
    // The expected value is half of 3.14159265, not half of the full circle constant. The two
    // differ by about 1.8e-9, far more than this comparison accepts, so swapping in a more precise
    // constant breaks the test.
    EXPECT_DOUBLE_EQ(Complex<double>(0, 2).getPhase(), 1.570796325);
    EXPECT_DOUBLE_EQ(Complex<double>(0, -2).getPhase(), -1.570796325);
    // With a real part of 0 the sign of the imaginary part decides; 0 does not count as positive,
    // so the origin gets the negative quarter turn.
    EXPECT_DOUBLE_EQ(Complex<double>(0, 0).getPhase(), -1.570796325);

    Complex<float> c(3, 4);
    c.normalize();
    // 3 and 4 divided by the length 5.
    EXPECT_FLOAT_EQ(c.r, 0.6f);
    EXPECT_FLOAT_EQ(c.i, 0.8f);
    // Zero length must not lead to a division, and a number of length 1 must come back exactly as
    // it was.
    for (const Complex<float>& unchanged : {Complex<float>(0, 0), Complex<float>(0, 1)}) {
        Complex<float> copy = unchanged;
        copy.normalize();
        EXPECT_TRUE(copy == unchanged);
    }
}

TEST(MathComplex, PartByPartArithmeticAndGuardedDivision) {
    // Multiplication works part by part, 1*3 and 2*4. The algebraic product of these two numbers
    // would be (-5, 10), so callers must not expect that from the operator.
    EXPECT_TRUE(Complex<float>(1, 2) * Complex<float>(3, 4) == Complex<float>(3, 8));
    // A scalar is added to both parts, not just to the real one.
    EXPECT_TRUE(Complex<float>(1, 2) + 1.0f == Complex<float>(2, 3));
    Complex<float> c(4, 6);
    // Dividing by a zero scalar leaves the number as it is.
    c /= 0.0f;
    EXPECT_TRUE(c == Complex<float>(4, 6));
    // The guard works for each part separately: 4 stays because its divisor is 0, while 6 becomes
    // 3.
    c /= Complex<float>(0, 2);
    EXPECT_TRUE(c == Complex<float>(4, 3));
    c = Complex<float>(1, 2);
    c.conjugate();
    EXPECT_TRUE(c == Complex<float>(1, -2));
}

TEST(MathComplex, RephaseTurnsInRadians) {
    Complex<double> c(1, 0);
    c.rephase(1.570796325);
    // The quarter turn uses the rounded constant, so a remainder of about 1.8e-9 is left in the
    // real part; the tolerance of 1e-8 allows for it.
    EXPECT_NEAR(c.r, 0.0, 1e-8);
    EXPECT_NEAR(c.i, 1.0, 1e-12);
    Complex<double> same(1, 2);
    // A zero angle must give back the exact same bits of value, with no rounding from the
    // rotation.
    same.rephase(0);
    EXPECT_TRUE(same == Complex<double>(1, 2));
    // The comparison is strict, so with a size of 0 even two equal numbers do not match.
    EXPECT_FALSE(Complex<float>(1, 1).boxCompare(Complex<float>(1, 1), 0.0f));
    EXPECT_TRUE(Complex<float>(0, 0).boxCompare(Complex<float>(1.5f, 0), 1.0f));
}

// ---- Two-component vectors

TEST(MathVector2, AngleRulesAndRoundedPi) {
    // With x equal to 0 there is no slope to take: a positive y gives 90 and everything else gives
    // 270, the zero vector included.
    EXPECT_FLOAT_EQ(Vector2<float>(0, 5).getAngle(), 90.0f);
    EXPECT_FLOAT_EQ(Vector2<float>(0, -5).getAngle(), 270.0f);
    EXPECT_FLOAT_EQ(Vector2<float>(0, 0).getAngle(), 270.0f);
    EXPECT_NEAR(Vector2<float>(3, 4).getAngle(), 53.1301f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector2<float>(1, 0).getAngle(), 0.0f);
    EXPECT_FLOAT_EQ(Vector2<float>(1, 1).getAngle(), 45.0f);
    // Angles below the x axis are reported as positive degrees, so -45 becomes 315.
    EXPECT_FLOAT_EQ(Vector2<float>(1, -1).getAngle(), 315.0f);
    // The rounded circle constant shows in the last bit of the double instance.
    EXPECT_EQ(Vector2<double>(-1, 0).getAngle(), 179.99999999999997);
}

TEST(MathVector2, RotateNormaliseAndIntegerRules) {
    Vector2<float> f(1, 0);
    f.rotate(90);
    // The sine of the rounded quarter turn is so close to 1 that it rounds to exactly 1, while the
    // cosine leaves about 1.79e-9. That remainder is expected and must not be snapped to 0.
    EXPECT_EQ(f.y, 1.0f);
    EXPECT_NEAR(f.x, 1.7948966e-9f, 1e-15f);
    EXPECT_NE(f.x, 0.0f);

    Vector2<int> i(1, 0);
    i.rotate(90);
    EXPECT_TRUE(i == Vector2<int>(0, 1));
    i = Vector2<int>(1, 0);
    // Sine and cosine of 45 degrees are both about 0.707, which an integer cuts to 0, so the
    // vector collapses to zero.
    i.rotate(45);
    EXPECT_TRUE(i == Vector2<int>(0, 0));
    i = Vector2<int>(3, 4);
    i.rotate(0);
    EXPECT_TRUE(i == Vector2<int>(3, 4));
    // Half a turn survives in integers because its cosine rounds to exactly -1.
    i.rotate(180);
    EXPECT_TRUE(i == Vector2<int>(-3, -4));
    Vector2<unsigned int> u(3, 4);
    u.rotate(90); // -1 becomes the largest value, so the products wrap to negation
    // x is 3*0 - 4*1, which wraps to the unsigned form of -4; y is 3*1 + 4*0.
    EXPECT_EQ(u.x, static_cast<unsigned int>(-4));
    EXPECT_EQ(u.y, 3u);

    Vector2<float> n(3, 4);
    n.normalize();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);

    // Negating an unsigned vector leaves it unchanged instead of wrapping its components.
    EXPECT_TRUE(-Vector2<unsigned int>(3, 4) == Vector2<unsigned int>(3, 4));
    EXPECT_TRUE(-Vector2<int>(3, 4) == Vector2<int>(-3, -4));
    // Length, angle and distance return 0 for integer vectors, although (3, 4) has length 5. Code
    // that needs these values has to use a floating-point instance.
    EXPECT_EQ(Vector2<long>(3, 4).getModule(), 0);
    EXPECT_EQ(Vector2<unsigned int>(3, 4).getAngle(), 0u);
    EXPECT_EQ(Vector2<int>(3, 4).distance(Vector2<int>(0, 0)), 0);
}

TEST(MathVector2, DivisionGuardsAndBoxCompare) {
    Vector2<float> v(4, 6);
    // A zero scalar divisor is skipped as a whole, a zero component just for its own axis: 4 stays
    // and 6 / 2 gives 3.
    v /= 0.0f;
    EXPECT_TRUE(v == Vector2<float>(4, 6));
    v /= Vector2<float>(0, 2);
    EXPECT_TRUE(v == Vector2<float>(4, 3));
    // The gap on an axis must be strictly below twice the given size. With size 1 a gap of 1.5
    // passes and a gap of 2 fails; with size 0 even equal points fail.
    EXPECT_FALSE(Vector2<float>(1, 1).boxCompare(Vector2<float>(1, 1), 0.0f));
    EXPECT_TRUE(Vector2<float>(0, 0).boxCompare(Vector2<float>(1.5f, 0), 1.0f));
    EXPECT_FALSE(Vector2<float>(0, 0).boxCompare(Vector2<float>(2, 0), 1.0f));
}

// Integer division by zero or of the smallest value by -1 must not trap (SIGFPE).
TEST(MathVector2, IntegerDivisionNeverTraps) {
    EXPECT_TRUE(Vector2<int>(7, -8) / 0 == Vector2<int>(7, -8));
    EXPECT_TRUE(Vector2<int>(7, 8) / Vector2<int>(0, 2) == Vector2<int>(7, 4));
    // The true quotient, 2147483648, does not fit in an int, so the component wraps back to
    // INT_MIN while 6 becomes -6 as usual.
    EXPECT_TRUE(Vector2<int>(INT_MIN, 6) / -1 == Vector2<int>(INT_MIN, -6));
    // One case per component: overflow keeps LONG_MIN, a zero divisor keeps 1, and 2 / 2 divides
    // normally.
    EXPECT_TRUE(Vector3<long>(LONG_MIN, 1, 2) / Vector3<long>(-1, 0, 2) == Vector3<long>(LONG_MIN, 1, 1));
    EXPECT_TRUE(Vector4<unsigned int>(9, 8, 7, 6) / 0u == Vector4<unsigned int>(9, 8, 7, 6));
    Vector4<int> inPlace(INT_MIN, 4, 4, 4);
    // The in-place operator needs the same protection as the one that returns a copy.
    inPlace /= -1;
    EXPECT_TRUE(inPlace == Vector4<int>(INT_MIN, -4, -4, -4));
    // Integer arithmetic wraps instead of overflowing.
    EXPECT_TRUE(Vector2<int>(INT_MAX, 0) + Vector2<int>(1, 0) == Vector2<int>(INT_MIN, 0));
}

// ---- Three-component vectors

TEST(MathVector3, AngleExitsAndRoundedPi) {
    EXPECT_EQ(Vector3<float>(1, 0, 0).getAngle(Vector3<float>(0, 1, 0)), 90.0f);
    // The arc cosine of 0 is an accurate quarter turn, but it is converted to degrees with the
    // rounded constant, which lands slightly above 90. In float the difference disappears, so the
    // line above can expect exactly 90.
    EXPECT_EQ(Vector3<double>(1, 0, 0).getAngle(Vector3<double>(0, 1, 0)), 90.00000010283999);
    EXPECT_EQ(Vector3<float>(1, 0, 0).getAngle(Vector3<float>(1.0005f, 0, 0)), 0.0f);
    // Parallel vectors of different length give exactly 0, not a NaN from a cosine above 1.
    EXPECT_EQ(Vector3<float>(1, 0, 0).getAngle(Vector3<float>(2, 0, 0)), 0.0f);
    // A zero vector has no direction; the result is NaN, so callers must test for it themselves.
    EXPECT_TRUE(std::isnan(Vector3<float>(0, 0, 0).getAngle(Vector3<float>(1, 0, 0))));
    // As with the two-component vectors, integer instances return 0.
    EXPECT_EQ(Vector3<int>(3, 4, 0).getAngle(Vector3<int>(3, 4, 0)), 0);
}

TEST(MathVector3, RotationsAndNormalise) {
    Vector3<float> v(1, 0, 0);
    v.rotateZ(90);
    // What remains of x is the cosine of the rounded quarter turn, the same remainder as in two
    // dimensions.
    EXPECT_NEAR(v.x, 1.8e-9f, 1e-10f);
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(v.z, 0.0f);

    Vector3<float> y(0, 1, 0);
    y.rotateX(90);
    EXPECT_NEAR(y.z, 1.0f, 1e-7f);
    Vector3<float> z(0, 0, 1);
    z.rotateY(90);
    EXPECT_NEAR(z.x, 1.0f, 1e-7f);

    // In integers the remainder is cut off, so quarter and half turns come out exact.
    Vector3<int> five(5, 0, 0);
    five.rotateZ(90);
    EXPECT_TRUE(five == Vector3<int>(0, 5, 0));
    five = Vector3<int>(5, 0, 0);
    five.rotateZ(180);
    EXPECT_TRUE(five == Vector3<int>(-5, 0, 0));

    Vector3<float> n(3, 4, 0);
    n.normalize();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // A zero vector stays zero because the division is skipped.
    Vector3<float> zero;
    zero.normalize();
    EXPECT_TRUE(zero == Vector3<float>());
    // The length is 7, so 7 / 7 gives 1; an integer vector on an axis normalises properly.
    Vector3<int> i1(0, 0, 7);
    i1.normalize();
    EXPECT_TRUE(i1 == Vector3<int>(0, 0, 1));
    // The length is 5, and 3 / 5 and 4 / 5 are both 0 in integers, so an integer vector off the
    // axes loses all its components.
    Vector3<int> i2(3, 4, 0);
    i2.normalize();
    EXPECT_TRUE(i2 == Vector3<int>(0, 0, 0));
}

// The float length takes the float square root, which must round exactly as the square root in
// double converted back: checked over a spread of every binade, subnormals and the largest values.
TEST(MathVector3, FloatSquareRootEqualsTheRootThroughDouble) {
    // Walks the bit patterns from 0 up to, but not including, infinity at 0x7F800000. A step of
    // 997 gives about 8400 samples for each power of two, which is some 2.1 million values in
    // total.
    for (unsigned int bits = 0; bits < 0x7F800000u; bits += 997) {
        float value;
        // Copying the bytes turns the pattern into a float without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof(value));
        const float expected = static_cast<float>(std::sqrt(static_cast<double>(value)));
        // An assertion rather than an expectation, so the first mismatch ends the loop instead of
        // printing millions of lines.
        ASSERT_EQ(qor::math_detail::sqrtThroughDouble(value), expected) << "bits " << std::hex << bits;
    }
    // The step does not land on the largest finite value, so it is tested on its own.
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(qor::math_detail::sqrtThroughDouble(largest), static_cast<float>(std::sqrt(static_cast<double>(largest))));
}

// Normalising gives, bit for bit, each component divided by the length taken through double, for
// ordinary, tiny, huge (the length overflows to infinity) and NaN components.
TEST(MathVector3, NormaliseDividesEachComponentByTheLength) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The squares of 3e38 overflow, so the length is infinite and the components become signed
    // zeros. The squares of the last vector underflow to 0, so it counts as having no length and
    // must stay untouched, including its -0.
    const Vector3<float> cases[] = {{1, 2, 3}, {-0.1f, 7e-3f, 1e5f}, {1e-20f, -3e-21f, 0}, {3e38f, 3e38f, -1},
                                    {inf, 1, 0}, {nan, 1, 2}, {0, -0.0f, 5e-45f}};
    for (const Vector3<float>& value : cases) {
        Vector3<float> n = value;
        n.normalize();
        // The grouping is part of the expected result: adding the squares in another order can
        // round differently in float.
        const float s = (value.x * value.x + value.y * value.y) + value.z * value.z;
        const float m = static_cast<float>(std::sqrt(static_cast<double>(s)));
        // A length of 0 keeps the component. A NaN length does not equal 0, so it takes the
        // division and spreads to all three components.
        const float expected[3] = {m == 0 ? value.x : value.x / m, m == 0 ? value.y : value.y / m, m == 0 ? value.z : value.z / m};
        const float actual[3] = {n.x, n.y, n.z};
        // Compares bytes because == would accept 0 for -0 and would reject a NaN that matches.
        EXPECT_EQ(0, std::memcmp(actual, expected, sizeof(actual))) << value.x << " " << value.y << " " << value.z;
    }
}

TEST(MathVector3, AxisRotationMatchesCoordinateRotationAndZeroAxisScales) {
    Vector3<double> a(1, 2, 3);
    Vector3<double> b = a;
    // The axis has length 4, so this agrees with rotateZ only if the axis is normalised first.
    a.rotateAxis(37, Vector3<double>(0, 0, 4));
    b.rotateZ(37);
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);

    Vector3<float> scaled(1, 2, 3);
    // Without a direction the cosine term alone remains, so the vector is scaled by about 1.8e-9:
    // 3 becomes 5.4e-9.
    scaled.rotateAxis(90, Vector3<float>(0, 0, 0));
    EXPECT_NEAR(scaled.x, 1.8e-9f, 1e-10f);
    EXPECT_NEAR(scaled.z, 5.4e-9f, 1e-10f);
    Vector3<float> unchanged(1, 2, 3);
    // The cosine of 0 is 1, so the same scaling leaves the vector as it was.
    unchanged.rotateAxis(0, Vector3<float>(0, 0, 0));
    EXPECT_TRUE(unchanged == Vector3<float>(1, 2, 3));
}

TEST(MathVector3, CompareCrossAndDivisionRules) {
    EXPECT_FALSE(Vector3<float>(1, 1, 1).boxCompare(Vector3<float>(1, 1, 1), 0.0f));
    // Each axis is judged alone: three gaps of 1.9 pass the limit of 2, although the points are
    // about 3.3 apart.
    EXPECT_TRUE(Vector3<float>(0, 0, 0).boxCompare(Vector3<float>(1.9f, 1.9f, 1.9f), 1.0f));
    EXPECT_FALSE(Vector3<float>(0, 0, 0).boxCompare(Vector3<float>(2, 0, 0), 1.0f));
    // x cross y gives +z, which fixes the handedness.
    EXPECT_TRUE(Vector3<int>(1, 0, 0).crossProduct(Vector3<int>(0, 1, 0)) == Vector3<int>(0, 0, 1));
    Vector3<float> v(4, 6, 8);
    v /= 0.0f;
    EXPECT_TRUE(v == Vector3<float>(4, 6, 8));
    // 4 / 2 and 8 / 4 are carried out; the middle divisor is 0, so 6 stays.
    v /= Vector3<float>(2, 0, 4);
    EXPECT_TRUE(v == Vector3<float>(2, 6, 2));
    EXPECT_TRUE(-Vector3<unsigned int>(1, 2, 3) == Vector3<unsigned int>(1, 2, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3<float> withNan(nan, 0, 0);
    // Comparison follows the floating-point rule that NaN equals nothing, itself included, and !=
    // must stay the exact opposite of ==.
    EXPECT_FALSE(withNan == withNan);
    EXPECT_TRUE(withNan != withNan);
}

// ---- Four-component vectors

TEST(MathVector4, AngleModuleAndCompare) {
    // Even a vector compared with itself may not give 0. The root of 30 is inexact, and a cosine
    // short of 1 by just 6.3e-8 already means an angle of about 0.0204 degrees. With four ones the
    // length is exactly 2 and the angle is 0.
    EXPECT_NEAR(Vector4<float>(1, 2, 3, 4).getAngle(Vector4<float>(1, 2, 3, 4)), 0.0204f, 1e-4f);
    EXPECT_EQ(Vector4<float>(1, 1, 1, 1).getAngle(Vector4<float>(1, 1, 1, 1)), 0.0f);
    // The fourth component takes no part in the box test, so a difference of 100 in w does not
    // matter.
    EXPECT_TRUE(Vector4<float>(0, 0, 0, 0).boxCompare(Vector4<float>(0, 0, 0, 100), 1.0f));
    Vector4<float> n(1, 1, 1, 1);
    n.normalize();
    EXPECT_TRUE(n == Vector4<float>(0.5f, 0.5f, 0.5f, 0.5f));
    // Rotation acts on x, y and z and leaves w as it is.
    Vector4<float> r(1, 0, 0, 7);
    r.rotateZ(90);
    EXPECT_NEAR(r.x, 1.8e-9f, 1e-10f);
    EXPECT_EQ(r.y, 1.0f);
    EXPECT_EQ(r.w, 7.0f);
    Vector4<float> d(2, 4, 6, 8);
    d /= Vector4<float>(1, 0, 2, 0);
    EXPECT_TRUE(d == Vector4<float>(2, 4, 3, 8));
    EXPECT_TRUE(-Vector4<unsigned long>(1, 2, 3, 4) == Vector4<unsigned long>(1, 2, 3, 4));
}

TEST(MathVector4, SlerpThresholdAndShortestArc) {
    Vector4<float> q;
    const Vector4<float> identity(0, 0, 0, 1);
    // A quarter turn about z, stored as sine and cosine of the half angle. Halfway from the
    // identity lies an eighth of a turn, whose half angle is 22.5 degrees: sine 0.3826834 and
    // cosine 0.9238795.
    const Vector4<float> quarterZ(0, 0, 0.7071068f, 0.7071068f);
    q.slerp(identity, quarterZ, 0.5f);
    EXPECT_NEAR(q.x, 0.0f, 1e-7f);
    EXPECT_NEAR(q.z, 0.3826834f, 1e-6f);
    EXPECT_NEAR(q.w, 0.9238795f, 1e-6f);

    for (float t : {0.0f, 0.3f, 1.0f}) {
        // A quaternion and its negative describe the same rotation, so no movement is expected,
        // and the result must be exact for every t tried.
        q.slerp(identity, Vector4<float>(0, 0, 0, -1), t);
        EXPECT_TRUE(q == identity) << t;
        q.slerp(quarterZ, quarterZ, t);
        EXPECT_TRUE(q == quarterZ) << t;
    }

    // Dot product 0.95 is within the threshold: plain, unnormalised linear interpolation.
    const Vector4<float> from(0, 0, 0, 1);
    // A unit quaternion, since 0.3122499 squared plus 0.95 squared is 1, whose dot product with
    // the start is just w.
    const Vector4<float> to(0, 0.3122499f, 0, 0.95f);
    q.slerp(from, to, 0.25f);
    // At a quarter of the way y is about 0.078 and w is 0.9875. Their combined length is below 1,
    // which shows that nothing was normalised afterwards.
    EXPECT_FLOAT_EQ(q.y, 0.25f * to.y);
    EXPECT_FLOAT_EQ(q.w, 0.75f + 0.25f * 0.95f);

    // The far arc is replaced by the near one: the target is negated.
    q.slerp(identity, -quarterZ, 0.5f);
    EXPECT_NEAR(q.z, 0.3826834f, 1e-6f);
    EXPECT_NEAR(q.w, 0.9238795f, 1e-6f);
}

TEST(MathVector4, AxisRotationDividesBeforeMultiplying) {
    Vector4<double> v(1, 0, 0, 3);
    v.rotateAxis(90, Vector3<double>(0, 0, 1));
    // Compared exactly, so the angle must be divided by 180 before it is multiplied by the
    // constant; the other order may differ in the last bit.
    EXPECT_EQ(v.x, std::cos(90.0 / 180 * 3.14159265));
    EXPECT_EQ(v.w, 3.0);
}

// ---- Noise and Mandelbrot

namespace {

// An independent copy of the lattice hash. Working in unsigned makes negative input and overflow
// well defined, the mask keeps 31 bits, and dividing by 2^31 puts the result in the range from 0
// up to but not including 1.
double hashReference(int n) {
    unsigned int u = static_cast<unsigned int>(n);
    u = u ^ (u << 13);
    return ((u * (u * u * 15731u + 789221u) + 1376312589u) & 0x7fffffffu) / 2147483648.0;
}

} // namespace

TEST(MathNoise, LatticeValuesPeriodAndSeed) {
    // At an integer position no blending takes place, so the noise equals the hash of seed plus
    // position.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(qor_noiseFirst(double(k), 3, 100), hashReference(3 + k)) << k;
    EXPECT_EQ(qor_noiseFirst(-0.0, 3, 100), hashReference(3));
    // Period 4: negative cells wrap into [0, 4).
    // (A negative integer is reached from the cell below with t = 1: equal up to rounding.)
    EXPECT_DOUBLE_EQ(qor_noiseFirst(-1.0, 0, 4), hashReference(3));
    // -5 wraps to cell 3, since -5 + 8 = 3; a plain remainder would give -1.
    EXPECT_DOUBLE_EQ(qor_noiseFirst(-5.0, 0, 4), hashReference(3));
    EXPECT_DOUBLE_EQ(qor_noiseFirst(-4.0, 0, 4), hashReference(0));
    EXPECT_DOUBLE_EQ(qor_noiseFirst(-2.0, 0, 4), hashReference(2));
    // Runs across zero so that the join between negative and positive cells is covered as well.
    for (int k = -6; k < 6; ++k) EXPECT_DOUBLE_EQ(qor_noiseFirst(double(k), 9, 4), qor_noiseFirst(double(k + 4), 9, 4)) << k;
    // Period 0: constant at H(seed) from 0 on, H(seed - 1) from -1 down.
    EXPECT_EQ(qor_noiseFirst(0.3, 7, 0), hashReference(7));
    // With period 0 the position has no influence beyond its sign, so 7.9 gives the same as 0.3.
    EXPECT_EQ(qor_noiseFirst(7.9, 7, 0), hashReference(7));
    EXPECT_EQ(qor_noiseFirst(-2.5, 7, 0), hashReference(6));
    // The seed shifts the lattice.
    for (int k = 1; k < 10; ++k) EXPECT_EQ(qor_noiseFirst(double(k), 5, 100), qor_noiseFirst(double(k - 1), 6, 100));
    // Second order at an integer is the midpoint of two lattice values.
    EXPECT_DOUBLE_EQ(qor_noiseSecond(2.0, 1, 100), (hashReference(3) + hashReference(4)) * 0.5);
    const float f = qor_noiseFirst(2.5f, 1, 100);
    EXPECT_GE(f, 0.0f);
    // The upper limit is inclusive because a double just below 1 can round up to 1 in float.
    EXPECT_LE(f, 1.0f);
    // Far outside the 32-bit cell range the result is still defined.
    EXPECT_FALSE(std::isnan(qor_noiseFirst(1e30, 1, 100)));
}

TEST(MathNoise, MandelbrotEscapeCounts) {
    // The origin never escapes, so the iteration limit itself comes back; a result equal to the
    // limit means "not escaped".
    EXPECT_EQ(qor_mandelbrotSolve(0, 0, 50), 50);
    EXPECT_EQ(qor_mandelbrotSolve(2, 0, 50), 0);
    // The count fits a sequence that starts at the point and stops on reaching a modulus of 2: 1,
    // then 1*1 + 1 = 2 after one step. The point 2 is there from the start and counts 0.
    EXPECT_EQ(qor_mandelbrotSolve(1, 0, 50), 1);
    EXPECT_EQ(qor_mandelbrotSolve(0, 0, 0), 0);
    // A negative limit behaves like a limit of 0.
    EXPECT_EQ(qor_mandelbrotSolve(0, 0, -3), 0);
}
