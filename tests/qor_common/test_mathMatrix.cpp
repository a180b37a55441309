// 3x3 and 4x4 matrices, checked against GLM (column-major like ours) as an independent oracle.
#include "qor_math.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using qor::Matrix3x3;
using qor::Matrix4x4;
using qor::Vector2;
using qor::Vector3;
using qor::Vector4;

namespace {

// Uses the circle constant rounded to eight decimals on purpose. With the full constant an angle
// of 200 degrees would differ by about 4e-9 radians, far beyond the default tolerance of 1e-12.
const double DEGREES_TO_RADIANS = 3.14159265 / 180;

// Both sides store columns one after another, so the array can be handed over without transposing.
glm::dmat3 toGlm(const Matrix3x3<double>& m) { return glm::make_mat3(m.v); }
glm::dmat4 toGlm(const Matrix4x4<double>& m) { return glm::make_mat4(m.v); }

// Compares raw storage, so the count must equal the number of elements on both sides; the
// overloads below supply 9 and 16.
template <typename M, typename G> void expectNear(const M& actual, const G& expected, double tolerance, int count) {
    const double* e = glm::value_ptr(expected);
    for (int index = 0; index < count; ++index) EXPECT_NEAR(actual.v[index], e[index], tolerance) << "element " << index;
}
void expectNear(const Matrix3x3<double>& a, const glm::dmat3& e, double tolerance = 1e-12) { expectNear(a, e, tolerance, 9); }
void expectNear(const Matrix4x4<double>& a, const glm::dmat4& e, double tolerance = 1e-12) { expectNear(a, e, tolerance, 16); }

// The same bits, signed zeros and infinities included, or both NaN: which of two NaN operands a sum
// or product passes on, and so the NaN's sign, is the compiler's choice (it swaps the operands of
// + and * as it likes, and IEEE leaves it open).
template <typename T> bool sameBitsOrBothNaN(T a, T b) {
    // Comparing bytes tells 0 from -0, which == would treat as equal.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same check for two of our own matrices, for cases where a second way of building the matrix
// serves as the reference.
template <typename M> void expectNearMatrix(const M& a, const M& b, double tolerance, int count) {
    for (int index = 0; index < count; ++index) EXPECT_NEAR(a.v[index], b.v[index], tolerance) << "element " << index;
}

// The full column-major product in the order the fast paths must reproduce: sums left to right.
template <typename T, int SIZE> void fullProduct(const T* A, const T* B, T* R) {
    for (int c = 0; c < SIZE; ++c) {
        for (int r = 0; r < SIZE; ++r) {
            // Starts with the first product instead of 0, because adding -0 to 0 would lose the
            // sign.
            T sum = A[r] * B[c * SIZE];
            // A[k * SIZE + r] walks along row r of the left matrix while B[c * SIZE + k] walks
            // down column c of the right one.
            for (int k = 1; k < SIZE; ++k) sum = sum + A[k * SIZE + r] * B[c * SIZE + k];
            R[c * SIZE + r] = sum;
        }
    }
}

// Rotation, translation and scale all leave the last row at 0, 0, 1, so the result qualifies for
// the affine path.
Matrix3x3<float> affine3(float angle, float tx, float ty, float sx) {
    Matrix3x3<float> m;
    m.setRotation(angle);
    m.translate(Vector2<float>(tx, ty));
    m.scale(Vector2<float>(sx, 1.25f));
    return m;
}

// Translation, Euler angles in degrees and scale, in that order; the result is affine as well.
Matrix4x4<float> affine4(float angle, float tx) {
    Matrix4x4<float> m;
    m.compose(Vector3<float>(tx, -2.5f, 0.75f), Vector3<float>(angle, 20, 30), Vector3<float>(1.5f, 0.5f, 2));
    return m;
}

} // namespace

// ---- 3x3

TEST(MathMatrix3x3, AffineFastPathsEqualTheFullProduct) {
    const Matrix3x3<float> affineA = affine3(30, 3, -4, 2);
    const Matrix3x3<float> affineB = affine3(-75, 0.5f, 7, 0.3f);
    const Matrix3x3<float> generalA(1.5f, -2, 0.25f, 3, 0.5f, -1, 7, 2, 0.75f);
    const Matrix3x3<float> generalB(0.3f, 4, -0.5f, -1, 2.5f, 1.5f, 6, -3, 2);
    // Makes sure the operands really reach the intended paths. If one were classified differently,
    // the comparisons could still pass while testing less.
    ASSERT_TRUE(affineA.isAffine() && affineB.isAffine() && !generalA.isAffine() && !generalB.isAffine());
    // First row for the left operand, second row for the right, which gives the four combinations
    // of affine and general.
    const Matrix3x3<float>* operands[2][2] = {{&affineA, &generalA}, {&affineB, &generalB}};
    for (const Matrix3x3<float>* a : operands[0]) {
        for (const Matrix3x3<float>* b : operands[1]) {
            const Matrix3x3<float> product = *a * *b;
            float expected[9];
            fullProduct<float, 3>(a->v, b->v, expected);
            for (int index = 0; index < 9; ++index) EXPECT_EQ(product.v[index], expected[index]) << index;
        }
    }
    const Matrix3x3<float> both = affineA * affineB;
    // With two affine operands the last row must be exactly 0, 0, 1, so that the product is
    // recognised as affine in turn.
    EXPECT_EQ(both.v[2], 0.0f);
    EXPECT_EQ(both.v[5], 0.0f);
    EXPECT_EQ(both.v[8], 1.0f);
}

TEST(MathMatrix3x3, TranslateRotateAndScaleAreTheProductsWithTheirMatricesBitForBit) {
    // Signed zeros, infinities and NaNs in the matrix and the operand come out of translate, scale
    // and rotate as they come out of the product with the matrix the operand sets up (NaN as NaN).
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An ordinary affine matrix, one full of signed zeros, one with infinities and a NaN, and a
    // general one that is not affine.
    const Matrix3x3<float> matrices[] = {
        affine3(30, 3, -4, 2),
        Matrix3x3<float>(-0.0f, 0.0f, 0, 0.0f, -0.0f, 0, -0.0f, 0.0f, 1),
        Matrix3x3<float>(inf, -2, 0, -inf, 1, 0, 5, nan, 1),
        Matrix3x3<float>(1.5f, -2, 0.25f, 3, 0.5f, -1, 7, 2, 0.75f),
    };
    const Vector2<float> operands[] = {{5, -0.5f}, {-0.0f, 0.0f}, {inf, 1}, {nan, -inf}};
    for (const Matrix3x3<float>& matrix : matrices) {
        for (const Vector2<float>& operand : operands) {
            // One copy per operation, since each changes its matrix in place.
            Matrix3x3<float> inPlace[3] = {matrix, matrix, matrix};
            inPlace[0].translate(operand);
            inPlace[1].scale(operand);
            // The x component doubles as an angle in degrees; for an infinite or NaN operand the
            // sine and cosine are NaN, which the comparison accepts on both sides.
            inPlace[2].rotate(operand.x);
            Matrix3x3<float> by[3];
            by[0].setTranslation(operand);
            by[1].setScale(operand);
            by[2].setRotation(operand.x);
            for (int op = 0; op < 3; ++op) {
                // The operand's matrix stands on the right, which is the order the in-place
                // operations must follow.
                const Matrix3x3<float> product = matrix * by[op];
                for (int index = 0; index < 9; ++index) {
                    EXPECT_TRUE(sameBitsOrBothNaN(inPlace[op].v[index], product.v[index]))
                        << "operation " << op << ", operand (" << operand.x << ", " << operand.y << "), element " << index;
                }
            }
        }
    }
}

TEST(MathMatrix3x3, RotationCosinesAndSinesAreTheLibrarysBitForBit) {
    // Zero angles skip the library call: their results, signed zeros included, stay its own.
    for (const double degrees : {0.0, -0.0, 90.0, -30.0, 1e-300, 720.5}) {
        // The library values are computed by multiplying first and dividing by 180 afterwards. A
        // different order may round differently and would fail the exact comparison.
        double cosine = 0, sine = 0, libraryCosine = 0, librarySine = 0;
        qor::math_detail::cosSinDegrees(degrees, cosine, sine);
        ::sincos(degrees * qor::MATH_PI / 180, &librarySine, &libraryCosine);
        // Bytes are compared because the sine of -0 is -0, and == would not notice a lost sign.
        EXPECT_EQ(std::memcmp(&cosine, &libraryCosine, sizeof cosine), 0) << degrees;
        EXPECT_EQ(std::memcmp(&sine, &librarySine, sizeof sine), 0) << degrees;
    }
}

TEST(MathMatrix3x3, ProductInverseAndVectorAgainstGlm) {
    const Matrix3x3<double> a(1.5, -2, 0.25, 3, 0.5, -1, 7, 2, 0.75);
    const Matrix3x3<double> b(0.3, 4, -0.5, -1, 2.5, 1.5, 6, -3, 2);
    // GLM computes the same product independently, which catches an error that both our fast paths
    // and our own reference product might share.
    expectNear(a * b, toGlm(a) * toGlm(b));
    Matrix3x3<double> inverse = a;
    inverse.inverse();
    expectNear(inverse, glm::inverse(toGlm(a)));
    // A second check that does not depend on GLM's inverse: inverse times matrix must be the
    // identity.
    expectNear(inverse * a, glm::dmat3(1.0));
    Matrix3x3<double> transposedInverse = a;
    transposedInverse.transposedInverse();
    // The transposed inverse is the one used for normals; it must equal the two steps carried out
    // separately.
    expectNear(transposedInverse, glm::transpose(glm::inverse(toGlm(a))));
    EXPECT_NEAR(a.determinant(), glm::determinant(toGlm(a)), 1e-12);
    const Vector3<double> image = a * Vector3<double>(3, 4, 7);
    const glm::dvec3 expected = toGlm(a) * glm::dvec3(3, 4, 7);
    EXPECT_NEAR(image.x, expected.x, 1e-12);
    EXPECT_NEAR(image.y, expected.y, 1e-12);
    EXPECT_NEAR(image.z, expected.z, 1e-12);
    // An affine matrix keeps z.
    Matrix3x3<double> affine;
    affine.setTranslation(Vector2<double>(5, 6));
    // The last row is 0, 0, 1, so z is 0*3 + 0*4 + 1*7 = 7.
    EXPECT_EQ((affine * Vector3<double>(3, 4, 7)).z, 7.0);
}

TEST(MathMatrix3x3, SingularInverseReturnsTheTranspose) {
    const Matrix3x3<float> singular(1, 2, 3, 2, 4, 6, 0, 1, 5); // column 1 = 2 * column 0
    EXPECT_EQ(singular.determinant(), 0.0f);
    Matrix3x3<float> m = singular;
    // A determinant of 0 leaves the matrix as it was. The inverse adds a transposition to this
    // step, so a singular matrix comes back transposed, with no error reported. Callers that need
    // to know must check the determinant themselves.
    m.transposedInverse();
    EXPECT_TRUE(m == singular);
    m.inverse();
    Matrix3x3<float> transposed = singular;
    transposed.transpose();
    EXPECT_TRUE(m == transposed);
    // Confirms that this matrix differs from its own transpose; otherwise the two checks before it
    // could not tell the outcomes apart.
    EXPECT_FALSE(m == singular);
    Matrix3x3<float> zero;
    zero.setZero();
    zero.inverse();
    // Nothing may turn into NaN or infinity through a division by the zero determinant.
    for (float element : zero.v) EXPECT_EQ(element, 0.0f);
}

TEST(MathMatrix3x3, ElementAccessNeverLeavesTheMatrix) {
    Matrix3x3<float> m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(m.getValue(8), 9.0f);
    // Beyond the last index, 8, a read gives 0, a write is ignored and an address is null.
    EXPECT_EQ(m.getValue(9), 0.0f);
    m.setValue(9, 42);
    EXPECT_TRUE(m == Matrix3x3<float>(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(m.getElementAddress(7), &m.v[7]);
    EXPECT_EQ(m.getElementAddress(9), nullptr);
    // The largest unsigned value is what -1 turns into, so a check that added to the index before
    // comparing would wrap around here.
    EXPECT_EQ(m.getElementAddress(0xFFFFFFFFu), nullptr);
    // Storage is by column, so row 0 collects the elements 0, 3 and 6, while column 0 is simply
    // the first three.
    EXPECT_TRUE(m.getRow(0) == Vector3<float>(1, 4, 7));
    EXPECT_TRUE(m.getColumn(0) == Vector3<float>(1, 2, 3));
    EXPECT_TRUE(m.getRow(3) == Vector3<float>(0, 0, 0));
    EXPECT_TRUE(m.getColumn(3) == Vector3<float>(0, 0, 0));
}

TEST(MathMatrix3x3, TransformsPostMultiply) {
    Matrix3x3<float> m;
    m.setRotation(90);
    m.translate(Vector2<float>(5, 0));
    EXPECT_NEAR(m.v[6], 0.0f, 1e-6f);
    // The translation happens in the already rotated frame: (5, 0) ends up at (0, -5). With the
    // opposite multiplication order it would stay at (5, 0). The sign also shows that a positive
    // angle turns x towards -y in this class.
    EXPECT_EQ(m.v[7], -5.0f);

    Matrix3x3<float> uniform;
    uniform.setUniformScale(2);
    // The uniform scale includes the last diagonal element, so the matrix is no longer affine;
    // scaling by a vector leaves that element at 1.
    EXPECT_EQ(uniform.v[8], 2.0f);
    Matrix3x3<float> scale;
    scale.setScale(Vector2<float>(2, 2));
    EXPECT_EQ(scale.v[8], 1.0f);

    const Matrix3x3<float> source(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Division by 0 returns the matrix unchanged, and the in-place form below follows the same
    // rule.
    EXPECT_TRUE(source / 0.0f == source);
    EXPECT_TRUE(source / 1.0f == source);
    EXPECT_TRUE(source / 2.0f == Matrix3x3<float>(0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f));
    Matrix3x3<float> inPlace = source;
    inPlace /= 0.0f;
    EXPECT_TRUE(inPlace == source);
    EXPECT_EQ((-Matrix3x3<float>()).v[1], 0.0f);
    // Negation turns the zeros of the identity into -0. The line above cannot see this, because -0
    // equals 0.
    EXPECT_TRUE(std::signbit((-Matrix3x3<float>()).v[1]));
}

TEST(MathMatrix3x3, AffineInverseAndDecompose) {
    Matrix3x3<double> rigid;
    rigid.setRotation(30);
    rigid.translate(Vector2<double>(10, 20));
    Matrix3x3<double> inverse = rigid;
    // Valid for a rotation combined with a translation, which is how this matrix was built.
    inverse.affineInverse();
    expectNear(inverse * rigid, glm::dmat3(1.0));
    Matrix3x3<double> transposedInverse = rigid;
    transposedInverse.affineTransposedInverse();
    // Compared with the inverse from this class and not with GLM, so the two affine routines are
    // held to each other.
    expectNear(transposedInverse, glm::transpose(toGlm(inverse)));
    Matrix3x3<double> scaled = rigid;
    scaled.uniformScale(2);
    // The uniform scale also changed the last element; resetting it makes the matrix affine in
    // form, so that the scaled linear part alone is under test.
    scaled.v[8] = 1;
    Matrix3x3<double> notInverse = scaled;
    notInverse.affineInverse();
    // Documents the precondition: once a scale is present, affineInverse no longer gives an
    // inverse. For comparison, a linear part scaled by 2 and multiplied by its own transpose has 4
    // on the diagonal instead of 1.
    EXPECT_GT(std::fabs((notInverse * scaled).v[0] - 1), 0.5);

    Matrix3x3<float> m;
    m.setTranslation(Vector2<float>(4, 5));
    // Scaling after the translation leaves the translation at (4, 5), because the scale is
    // multiplied on the right.
    m.scale(Vector2<float>(2, 3));
    Vector2<float> translation;
    Vector2<float> scaleFactors;
    // Starts at -1 so that an angle that was never written cannot pass for 0.
    float rotation = -1;
    m.decompose(translation, rotation, scaleFactors);
    EXPECT_TRUE(translation == Vector2<float>(4, 5));
    EXPECT_TRUE(scaleFactors == Vector2<float>(2, 3));
    EXPECT_EQ(rotation, 0.0f);
    m.setRotation(30);
    m.decompose(translation, rotation, scaleFactors);
    // Setting 30 degrees reads back as 330, since decompose measures in the opposite direction and
    // reports a positive angle. Feeding the result straight into setRotation would therefore turn
    // the other way.
    EXPECT_NEAR(rotation, 330.0f, 1e-3f);
    EXPECT_NEAR(scaleFactors.x, 1.0f, 1e-6f);
    EXPECT_NEAR(scaleFactors.y, 1.0f, 1e-6f);
}

// ---- 4x4

TEST(MathMatrix4x4, AffineFastPathsEqualTheFullProduct) {
    const Matrix4x4<float> affineA = affine4(10, 3);
    const Matrix4x4<float> affineB = affine4(-65, -8);
    Matrix4x4<float> generalA;
    // An off-centre projection fills more elements than a symmetric one, and its last row is not
    // 0, 0, 0, 1.
    generalA.setPerspective(-1.5f, 1, -1, 2, 0.5f, 50);
    Matrix4x4<float> generalB = affineB;
    // Starts from an affine matrix and spoils just its projective row, so the general path is also
    // taken by a matrix that looks affine elsewhere.
    generalB.v[3] = 0.25f;
    generalB.v[15] = 2;
    // As for 3x3, guards against operands that silently take another path.
    ASSERT_TRUE(affineA.isAffine() && affineB.isAffine() && !generalA.isAffine() && !generalB.isAffine());
    const Matrix4x4<float>* operands[2][2] = {{&affineA, &generalA}, {&affineB, &generalB}};
    for (const Matrix4x4<float>* a : operands[0]) {
        for (const Matrix4x4<float>* b : operands[1]) {
            const Matrix4x4<float> product = *a * *b;
            float expected[16];
            fullProduct<float, 4>(a->v, b->v, expected);
            for (int index = 0; index < 16; ++index) EXPECT_EQ(product.v[index], expected[index]) << index;
        }
    }
}

// The product bit for bit (a NaN as a NaN) against its scalar statement, element by element, in
// both scalars and with operands whose special values tell the four paths apart: an infinite linear
// part (a computed projective row would hold NaN where the affine path stores 0), a NaN or -0 in
// the projective row (NaN is not affine, -0 is) and a projective row copied as it stands.
template <typename T> void scalarProduct(const T* A, const T* B, T* R) {
    // -0 compares equal to 0 and passes, while a NaN fails every comparison and sends the matrix
    // to the general path.
    auto affine = [](const T* m) { return m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1; };
    const bool affineA = affine(A);
    const bool affineB = affine(B);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The brackets fix the order of the additions, which decides the rounding.
            T sum = (A[r] * B[c * 4] + A[4 + r] * B[c * 4 + 1]) + A[8 + r] * B[c * 4 + 2];
            // For an affine right operand the fourth factor is known to be 0 or 1. The term is
            // left out for columns 0 to 2 and the translation is added as it is for column 3;
            // multiplying an infinite element by that 0 would give NaN.
            if (!affineB) sum = sum + A[12 + r] * B[c * 4 + 3];
            else if (c == 3) sum = sum + A[12 + r];
            // With an affine left operand the result's last row is the right operand's last row,
            // copied without arithmetic, or plain 0, 0, 0, 1 when both are affine. Computing it
            // would turn 0 times infinity into NaN.
            if (affineA && r == 3) sum = affineB ? T(c == 3 ? 1 : 0) : B[c * 4 + 3];
            R[c * 4 + r] = sum;
        }
    }
}

// Empty fixture that lets the same test body run for each scalar type in the list.
template <typename T> class MathMatrix4x4Product : public testing::Test {};
using MatrixScalars = testing::Types<float, double>;
TYPED_TEST_SUITE(MathMatrix4x4Product, MatrixScalars);

TYPED_TEST(MathMatrix4x4Product, EveryPathMatchesItsScalarStatementBitForBit) {
    using T = TypeParam;
    const T inf = std::numeric_limits<T>::infinity();
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // Two base matrices, one affine and one projective, and four variants. The variants are copied
    // after their base is filled in, so the order of these lines matters.
    std::vector<Matrix4x4<T>> operands(6);
    operands[0].compose(Vector3<T>(3, -2.5, 0.75), Vector3<T>(10, 20, 30), Vector3<T>(1.5, 0.5, 2));
    operands[1].setPerspective(T(-1.5), 1, -1, 2, T(0.5), 50);
    operands[2] = operands[0];
    operands[2].v[1] = inf;
    // A -0 in the projective row still counts as affine, so together with the infinite element
    // this operand takes the fast path with special values.
    operands[2].v[7] = T(-0.0);
    operands[3] = operands[0];
    // A NaN in the projective row must rule out the fast path.
    operands[3].v[3] = nan;
    operands[4] = operands[1];
    // An infinite element in a projective matrix exercises the general path.
    operands[4].v[0] = -inf;
    operands[5] = operands[0];
    // An affine matrix with a projective row of its own choosing, so a copied row can be told from
    // a constant one.
    operands[5].v[11] = T(0.125);
    operands[5].v[15] = 3;
    ASSERT_TRUE(operands[2].isAffine() && !operands[3].isAffine());
    // All 36 ordered pairs, a matrix with itself included, which covers the four combinations of
    // affine and general operands.
    for (const Matrix4x4<T>& a : operands) {
        for (const Matrix4x4<T>& b : operands) {
            const Matrix4x4<T> product = a * b;
            T expected[16];
            scalarProduct(a.v, b.v, expected);
            for (int index = 0; index < 16; ++index) {
                EXPECT_TRUE(sameBitsOrBothNaN(product.v[index], expected[index]))
                    << "element " << index << ": " << product.v[index] << " instead of " << expected[index];
            }
        }
    }
}

TEST(MathMatrix4x4, ProductInverseAndRotationsAgainstGlm) {
    Matrix4x4<double> a;
    a.compose(Vector3<double>(1, -2, 3), Vector3<double>(15, 40, -70), Vector3<double>(2, 0.5, 1.5));
    // Takes the matrix out of affine form, so the full inverse is tested and not merely the affine
    // case.
    a.v[3] = 0.1;
    Matrix4x4<double> b;
    b.setPerspective(-1, 2, -0.5, 1, 0.5, 20);
    expectNear(a * b, toGlm(a) * toGlm(b));
    Matrix4x4<double> inverse = a;
    inverse.inverse();
    // The tolerance is wider here, because an inverse gathers more rounding than a single product.
    expectNear(inverse, glm::inverse(toGlm(a)), 1e-11);
    Matrix4x4<double> transposedInverse = a;
    transposedInverse.transposedInverse();
    expectNear(transposedInverse, glm::transpose(glm::inverse(toGlm(a))), 1e-11);

    const glm::dvec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (double angle : {-120.0, 30.0, 90.0, 200.0}) {
        Matrix4x4<double> rotations[3];
        rotations[0].setRotationX(angle);
        rotations[1].setRotationY(angle);
        rotations[2].setRotationZ(angle);
        for (int axis = 0; axis < 3; ++axis) {
            // In 4x4 a positive angle turns the same way as in GLM, for all three axes.
            expectNear(rotations[axis], glm::rotate(glm::dmat4(1.0), angle * DEGREES_TO_RADIANS, axes[axis]));
        }
        Matrix4x4<double> arbitrary;
        // The axis is not of unit length; GLM gets it normalised, so a match shows that our side
        // normalises it as well.
        arbitrary.setRotationAxis(angle, Vector3<double>(1, -2, 0.5));
        expectNear(arbitrary, glm::rotate(glm::dmat4(1.0), angle * DEGREES_TO_RADIANS, glm::normalize(glm::dvec3(1, -2, 0.5))));
    }
}

TEST(MathMatrix4x4, AxisRotationsMapTheAxes) {
    Matrix4x4<float> m;
    m.setRotationZ(90);
    Vector4<float> p = m * Vector4<float>(1, 0, 0, 1);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    // A quarter turn about z takes x to +y. The 3x3 rotation earlier goes the other way, so angles
    // cannot be carried over between the two classes without changing the sign.
    EXPECT_NEAR(p.y, 1, 1e-6f);
    EXPECT_EQ(p.w, 1.0f);
    m.setRotationX(90);
    p = m * Vector4<float>(0, 1, 0, 1);
    // The remaining axes follow the same cycle: about x, y goes to z; about y, z goes to x.
    EXPECT_NEAR(p.z, 1, 1e-6f);
    m.setRotationY(90);
    p = m * Vector4<float>(0, 0, 1, 1);
    EXPECT_NEAR(p.x, 1, 1e-6f);

    Matrix4x4<double> z;
    z.setRotationZ(25);
    Matrix4x4<double> axis;
    // An axis of length 5 must give the same matrix as the dedicated z rotation.
    axis.setRotationAxis(25, Vector3<double>(0, 0, 5));
    expectNearMatrix(axis, z, 1e-15, 16);
    // A zero axis raises no error. The terms containing the axis vanish and the cosine stays on
    // the diagonal, so 60 degrees gives a scale of about 0.5 and not a rotation.
    axis.setRotationAxis(60, Vector3<double>(0, 0, 0));
    const double c = std::cos(60 * DEGREES_TO_RADIANS);
    expectNear(axis, glm::dmat4(glm::dvec4(c, 0, 0, 0), glm::dvec4(0, c, 0, 0), glm::dvec4(0, 0, c, 0), glm::dvec4(0, 0, 0, 1)), 0);
}

TEST(MathMatrix4x4, DeterminantOneStoresUnscaledCofactorsAndSingularGivesTranspose) {
    Matrix4x4<double> shear;
    // Both changes lie above the diagonal, so the determinant is the product of the ones on it,
    // which is 1.
    shear.v[4] = 2;
    shear.v[9] = -3;
    Matrix4x4<double> m = shear;
    m.transposedInverse();
    // The tolerance is 0: with a determinant of 1 no scaling is needed, and the small whole
    // numbers involved come out exactly.
    expectNear(m, glm::transpose(glm::inverse(toGlm(shear))), 0);

    Matrix4x4<double> translation;
    translation.setTranslation(Vector3<double>(1, 2, 3));
    translation.inverse();
    Matrix4x4<double> back;
    back.setTranslation(Vector3<double>(-1, -2, -3));
    // Exact equality also holds for a plain translation, whose inverse is the translation by the
    // negated vector.
    EXPECT_TRUE(translation == back);

    // The second column is twice the first, so the determinant is 0 and the inverse falls back to
    // the transpose, as in 3x3.
    Matrix4x4<float> singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 5, 3, 0, 1, 1);
    Matrix4x4<float> transposed = singular;
    transposed.transpose();
    Matrix4x4<float> inverse = singular;
    inverse.inverse();
    EXPECT_TRUE(inverse == transposed);
}

TEST(MathMatrix4x4, AffineInverseOfARigidTransform) {
    Matrix4x4<double> rigid;
    rigid.setRotationEuler(12, -40, 77);
    // Rotation and translation without scale, the form affineInverse requires.
    rigid.translate(Vector3<double>(3, -4, 5));
    Matrix4x4<double> inverse = rigid;
    inverse.affineInverse();
    expectNear(inverse * rigid, glm::dmat4(1.0));
    Matrix4x4<double> transposedInverse = rigid;
    transposedInverse.affineTransposedInverse();
    // Tolerance 0, because both routines must arrive at the same numbers and differ just in where
    // they are stored.
    expectNear(transposedInverse, glm::transpose(toGlm(inverse)), 0);
}

TEST(MathMatrix4x4, EulerAnglesComposeAndComeBack) {
    Matrix4x4<double> euler;
    euler.setRotationEuler(10, 20, 30);
    Matrix4x4<double> chain;
    // Each step multiplies on the right, so the chain is Z * Y * X and a vector is turned about x
    // first. setRotationEuler must build this same order.
    chain.setRotationZ(30);
    chain.rotateY(20);
    chain.rotateX(10);
    expectNearMatrix(euler, chain, 1e-12, 16);

    Vector3<double> angles;
    euler.toEuler(angles);
    EXPECT_NEAR(angles.x, 10, 1e-6);
    // The y angle comes back one full turn lower, 20 - 360 = -340. It is the same rotation, but
    // code comparing angles has to reduce them first.
    EXPECT_NEAR(angles.y, -340, 1e-6);
    EXPECT_NEAR(angles.z, 30, 1e-6);
    Matrix4x4<float> beyond;
    beyond.setRotationEuler(10, 100, 30);
    Vector3<float> anglesBeyond;
    beyond.toEuler(anglesBeyond);
    // Beyond 90 degrees of y the matrix cannot tell two sets of angles apart. Instead of (10, 100,
    // 30) the equivalent (10 + 180, 180 - 100, 30 + 180) is returned, and the y value of 80 again
    // appears a turn lower, as -280.
    EXPECT_NEAR(anglesBeyond.x, 190, 1e-3);
    EXPECT_NEAR(anglesBeyond.y, -280, 1e-3);
    EXPECT_NEAR(anglesBeyond.z, 210, 1e-3);

    Matrix4x4<double> composed;
    composed.compose(Vector3<double>(1, 2, 3), Vector3<double>(15, -50, 120), Vector3<double>(2, 0.5, 3));
    Vector3<double> translation;
    Vector3<double> rotation;
    Vector3<double> scaleFactors;
    composed.decompose(translation, rotation, scaleFactors);
    EXPECT_NEAR(translation.x, 1, 1e-12);
    EXPECT_NEAR(translation.z, 3, 1e-12);
    EXPECT_NEAR(scaleFactors.x, 2, 1e-12);
    EXPECT_NEAR(scaleFactors.y, 0.5, 1e-12);
    EXPECT_NEAR(scaleFactors.z, 3, 1e-12);
    // Adding a turn before fmod brings negative angles into the range from 0 to 360, since fmod
    // keeps the sign of its first argument; -50 becomes 310.
    EXPECT_NEAR(std::fmod(rotation.x + 360, 360), 15, 1e-6);
    EXPECT_NEAR(std::fmod(rotation.y + 360, 360), 310, 1e-6);
    EXPECT_NEAR(std::fmod(rotation.z + 360, 360), 120, 1e-6);
}

TEST(MathMatrix4x4, QuaternionsAreTheTransposedAxisRotation) {
    // A quaternion stores half of its angle, so 15 degrees here describes a turn of 30.
    const double half = 15 * DEGREES_TO_RADIANS;
    const Vector4<double> q(0, 0, std::sin(half), std::cos(half));
    Matrix4x4<double> fromQuaternion;
    fromQuaternion.setRotationQuaternion(q);
    Matrix4x4<double> z;
    // The matrix made from the quaternion turns the opposite way, hence the -30. This is the
    // convention of this class, and it must stay in step with getRotationQuaternion below.
    z.setRotationZ(-30);
    expectNearMatrix(fromQuaternion, z, 1e-8, 16);
    // GLM's matrix of the conjugate quaternion.
    const glm::dquat conjugate(q.w, -q.x, -q.y, -q.z);
    // GLM's constructor takes w first, while the vector here keeps it last. The conjugate accounts
    // for the opposite direction.
    expectNear(fromQuaternion, glm::mat4_cast(conjugate), 1e-15);

    Vector4<double> back;
    fromQuaternion.getRotationQuaternion(back);
    // Going to a matrix and back gives the original quaternion with its sign, so the two
    // conversions share one convention.
    EXPECT_NEAR(back.z, q.z, 1e-12);
    EXPECT_NEAR(back.w, q.w, 1e-12);
    Vector4<float> identity;
    Matrix4x4<float>().getRotationQuaternion(identity);
    EXPECT_TRUE(identity == Vector4<float>(0, 0, 0, 1));
    Matrix4x4<float> half_turn;
    // At half a turn w is 0, so a formula that divides by w cannot be used; x must be recovered
    // from the diagonal instead.
    half_turn.setRotationX(180);
    Vector4<float> x;
    half_turn.getRotationQuaternion(x);
    EXPECT_EQ(x.x, 1.0f);
    EXPECT_NEAR(x.y, 0, 1e-6f);
    EXPECT_NEAR(x.z, 0, 1e-6f);
    EXPECT_NEAR(x.w, 0, 1e-6f);
}

TEST(MathMatrix4x4, PerspectiveAndOrthographicProjections) {
    Matrix4x4<double> p;
    p.setPerspective(-1, 1, -1, 1, 1, 100);
    expectNear(p, glm::frustum(-1.0, 1.0, -1.0, 1.0, 1.0, 100.0), 1e-15);
    // With near 1 and far 100 these are -(100 + 1) / (100 - 1) and -2 * 100 * 1 / (100 - 1).
    EXPECT_EQ(p.v[10], -101.0 / 99);
    EXPECT_EQ(p.v[14], -200.0 / 99);
    EXPECT_EQ(p.v[15], 0.0);
    Matrix4x4<float> infinite;
    // A far value of -1 does not go through the usual formula, which would give 0 for element 10.
    // It stands for a far plane at infinity, where that element tends to -1 and is held at -0.999
    // instead.
    infinite.setPerspective(-1, 1, -1, 1, 1, -1);
    EXPECT_EQ(infinite.v[10], -0.999f);
    EXPECT_EQ(infinite.v[14], 2 * -0.999f);
    EXPECT_EQ(infinite.v[11], -1.0f);
    // No width, no height and no depth, one after the other. Each would divide by 0, so the whole
    // matrix is set to 0.
    for (const auto& bounds : {std::array<float, 6>{1, 1, -1, 1, 1, 100}, std::array<float, 6>{-1, 1, 2, 2, 1, 100},
                               std::array<float, 6>{-1, 1, -1, 1, 3, 3}}) {
        Matrix4x4<float> zero;
        zero.setPerspective(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
        for (float element : zero.v) EXPECT_EQ(element, 0.0f);
    }

    Matrix4x4<double> fov;
    // With 90 degrees, an aspect of 1 and near 1, the half height is tan(45) = 1, which gives the
    // same frustum as before. The tolerance absorbs the rounded circle constant.
    fov.setPerspective(90.0, 1.0, 1.0, 100.0);
    expectNearMatrix(fov, p, 1e-8, 16);
    expectNear(fov, glm::perspective(90 * DEGREES_TO_RADIANS, 1.0, 1.0, 100.0), 1e-8);
    Matrix4x4<float> noFov;
    // A field of view of 0 has no height, so it ends in the same zero matrix as the empty bounds
    // above.
    noFov.setPerspective(0.0f, 1.0f, 1.0f, 100.0f);
    for (float element : noFov.v) EXPECT_EQ(element, 0.0f);

    Matrix4x4<float> ortho;
    // Bottom is 600 and top is 0, so y grows downwards as in window coordinates: (0, 0) maps to
    // (-1, 1) and (800, 600) to (1, -1).
    ortho.setOrtho(0, 800, 600, 0, -1, 1);
    const Vector4<float> topLeft = ortho * Vector4<float>(0, 0, 0, 1);
    EXPECT_TRUE(topLeft == Vector4<float>(-1, 1, 0, 1));
    const Vector4<float> bottomRight = ortho * Vector4<float>(800, 600, 0, 1);
    EXPECT_TRUE(bottomRight == Vector4<float>(1, -1, 0, 1));
    const glm::mat4 glmOrtho = glm::ortho(0.0f, 800.0f, 600.0f, 0.0f, -1.0f, 1.0f);
    for (int index = 0; index < 16; ++index) EXPECT_FLOAT_EQ(ortho.v[index], glm::value_ptr(glmOrtho)[index]);
}

TEST(MathMatrix4x4, ElementsFromA3x3AndBounds) {
    // The values 97 to 99 mark the last row of the 3x3 matrix, so it is obvious if any of them
    // leaks into the result.
    Matrix3x3<float> m2(1, 2, 99, 3, 4, 98, 5, 6, 97);
    const Matrix4x4<float> m(m2);
    // The upper 2x2 block stays in place, the translation (5, 6) moves to the fourth column, z
    // gets an identity row and column, and the old last row is dropped.
    EXPECT_TRUE(m == Matrix4x4<float>(1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1));
    EXPECT_EQ(m.getValue(16), 0.0f);
    EXPECT_TRUE(m.getRow(4) == Vector4<float>());
    EXPECT_TRUE(m.getColumn(3) == Vector4<float>(5, 6, 0, 1));
    Matrix4x4<float> copy = m;
    // The bounds rules are those of the 3x3 class with a limit of 16: a write past the end is
    // ignored.
    copy.setValue(16, 5);
    EXPECT_TRUE(copy == m);
    EXPECT_EQ(copy.getElementAddress(15), &copy.v[15]);
    EXPECT_EQ(copy.getElementAddress(16), nullptr);
    // A default matrix is the identity, not zero, and several tests above build on that.
    EXPECT_TRUE(Matrix4x4<double>() == Matrix4x4<double>(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}
