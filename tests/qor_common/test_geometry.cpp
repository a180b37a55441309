// Geometry value types: registered names and codes, rect operations, the bounding rect of a
// transformed rect, transforms, anchored positions, dimensions, vectors, rects and boxes.
#include "qor_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// NaN compares unequal to everything, itself included, so it tells a comparison of values from a
// comparison of bytes.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// ---- Registry

// Code -1: the type has no code hook at all.
template <typename T, int Code> void expectIdentity(const char* name) {
    // Many types go through this one helper, so a failure has to carry the name of the type it
    // belongs to.
    SCOPED_TRACE(name);
    const qor::String& first = qor_getNameAssociatedToType<T>(nullptr);
    EXPECT_STREQ(first.m_data, name);
    // The same address on both calls: the name is held once per type and handed out by reference,
    // not built anew.
    EXPECT_EQ(&first, &qor_getNameAssociatedToType<T>(nullptr));
    EXPECT_STREQ(T().getClassName().m_data, name);
    EXPECT_EQ(T().getClassVersion(), 100u);
    // With -1 the branch is discarded at compile time, so the code hook is not even instantiated
    // for a type that has none; a plain if would still compile the call.
    if constexpr (Code >= 0) {
        EXPECT_EQ(qor_getVariableTypeEnum<T>(nullptr), Code);
    }
}

TEST(GeometryRegistry, NamesAndCodes) {
    expectIdentity<qor::Transform2D<float>, -1>("Transform2D{float}");
    expectIdentity<qor::Transform2D<double>, -1>("Transform2D{double}");
    expectIdentity<qor::Transform3D<float>, -1>("Transform3D{float}");
    expectIdentity<qor::Transform3D<double>, -1>("Transform3D{double}");
    expectIdentity<qor::Orientation3D<float>, -1>("Orientation3D{float}");
    expectIdentity<qor::Orientation3D<double>, -1>("Orientation3D{double}");
    // From here the codes run on without a gap from 34 to 69, in the order of the rows. The
    // transforms and the orientation above have a name but no code.
    expectIdentity<qor::ExtPositionX<float>, 34>("ExtPositionX{float}");
    expectIdentity<qor::ExtPositionX<double>, 35>("ExtPositionX{double}");
    expectIdentity<qor::ExtPositionY<float>, 36>("ExtPositionY{float}");
    expectIdentity<qor::ExtPositionY<double>, 37>("ExtPositionY{double}");
    expectIdentity<qor::ExtPositionZ<float>, 38>("ExtPositionZ{float}");
    expectIdentity<qor::ExtPositionZ<double>, 39>("ExtPositionZ{double}");
    expectIdentity<qor::ExtDimensionWidth<float>, 40>("ExtDimensionWidth{float}");
    expectIdentity<qor::ExtDimensionWidth<double>, 41>("ExtDimensionWidth{double}");
    expectIdentity<qor::ExtDimensionHeight<float>, 42>("ExtDimensionHeight{float}");
    expectIdentity<qor::ExtDimensionHeight<double>, 43>("ExtDimensionHeight{double}");
    expectIdentity<qor::ExtDimensionDepth<float>, 44>("ExtDimensionDepth{float}");
    expectIdentity<qor::ExtDimensionDepth<double>, 45>("ExtDimensionDepth{double}");
    expectIdentity<qor::ExtVector2<int>, 46>("ExtVector2{int32}");
    // The instances on long carry the name int64, those on int the name int32.
    expectIdentity<qor::ExtVector2<long>, 47>("ExtVector2{int64}");
    expectIdentity<qor::ExtVector2<float>, 48>("ExtVector2{float}");
    expectIdentity<qor::ExtVector2<double>, 49>("ExtVector2{double}");
    expectIdentity<qor::ExtVector3<float>, 50>("ExtVector3{float}");
    expectIdentity<qor::ExtVector3<double>, 51>("ExtVector3{double}");
    expectIdentity<qor::RectSize<int>, 52>("RectSize{int32}");
    expectIdentity<qor::RectSize<long>, 53>("RectSize{int64}");
    expectIdentity<qor::RectSize<float>, 54>("RectSize{float}");
    expectIdentity<qor::RectSize<double>, 55>("RectSize{double}");
    expectIdentity<qor::Rect<int>, 56>("Rect{int32}");
    expectIdentity<qor::Rect<long>, 57>("Rect{int64}");
    expectIdentity<qor::Rect<float>, 58>("Rect{float}");
    expectIdentity<qor::Rect<double>, 59>("Rect{double}");
    expectIdentity<qor::BoxSize<float>, 60>("BoxSize{float}");
    expectIdentity<qor::BoxSize<double>, 61>("BoxSize{double}");
    expectIdentity<qor::Box<float>, 62>("Box{float}");
    expectIdentity<qor::Box<double>, 63>("Box{double}");
    expectIdentity<qor::ExtRect<int>, 64>("ExtRect{int32}");
    expectIdentity<qor::ExtRect<long>, 65>("ExtRect{int64}");
    expectIdentity<qor::ExtRect<float>, 66>("ExtRect{float}");
    expectIdentity<qor::ExtRect<double>, 67>("ExtRect{double}");
    expectIdentity<qor::ExtBox<float>, 68>("ExtBox{float}");
    expectIdentity<qor::ExtBox<double>, 69>("ExtBox{double}");
}

// The 3D anchored vector's getClassName keeps its own copy of the text.
TEST(GeometryRegistry, ExtVector3KeepsItsOwnNameCopy) {
    const qor::String& hooked = qor_getNameAssociatedToType<qor::ExtVector3<float>>(nullptr);
    const qor::String& own = qor::ExtVector3<float>().getClassName();
    // Two strings with equal text at different addresses, so names of this type must be compared
    // by text. expectIdentity passes for it because it compares getClassName by text only.
    EXPECT_NE(&hooked, &own);
    EXPECT_TRUE(hooked == own);
}

// ---- Rect and rect size

TEST(GeometryRect, DefaultsCopiesAndEquality) {
    qor::Rect<float> rect(1, 2, 3, 4);
    qor::Rect<float> copy;
    EXPECT_EQ(copy, qor::Rect<float>(0, 0, 0, 0));
    copy = rect;
    EXPECT_EQ(copy, rect);
    copy.clear();
    EXPECT_EQ(copy, qor::Rect<float>());

    // 0.0 and -0.0 are equal as numbers although their bits differ, so equality has to go member
    // by member and not over the memory.
    EXPECT_TRUE(qor::Rect<float>(0, 0, 0.0f, 0) == qor::Rect<float>(0, 0, -0.0f, 0));
    const qor::Rect<float> withNaN(0, 0, NaN, 0);
    EXPECT_FALSE(withNaN == withNaN);
    // Inequality has to agree with the failed equality: one NaN member makes a rect differ even
    // from itself.
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(qor::RectSize<int>(1, 2) != qor::RectSize<int>(1, 3));
    EXPECT_TRUE(qor::Box<double>(1, 2, 3, 4, 5, 6) == qor::Box<double>(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(qor::Box<double>(1, 2, 3, 4, 5, 6).depth, 6);
    const qor::BoxSize<float> nanDepth(1, 1, NaN);
    EXPECT_TRUE(nanDepth != nanDepth);
}

TEST(GeometryRect, CheckIntersection) {
    const qor::Rect<float> square(0, 0, 10, 10);
    // Edges count as part of a rect: the square ends at x = 10 and the other one starts there, so
    // they meet. Starting at 11 misses.
    EXPECT_TRUE(square.checkIntersection(qor::Rect<float>(10, 0, 5, 5)));
    EXPECT_FALSE(square.checkIntersection(qor::Rect<float>(11, 0, 5, 5)));
    // The other rect spans y from -6 to -1 and stays short of the square's edge at 0.
    EXPECT_FALSE(square.checkIntersection(qor::Rect<float>(0, -6, 5, 5)));
    // Own span reordered for a negative width, the other rect's span taken as it is.
    EXPECT_TRUE(qor::Rect<float>(10, 0, -10, 10).checkIntersection(qor::Rect<float>(2, 2, 1, 1)));
    // The same pair the other way round gives the opposite answer. The argument's span starts at
    // 10, past this rect's end at 2 + 1 = 3, and is not reordered, so the test is not symmetric
    // once a width is negative.
    EXPECT_FALSE(qor::Rect<float>(2, 2, 1, 1).checkIntersection(qor::Rect<float>(10, 0, -10, 10)));
    EXPECT_TRUE(qor::Rect<int>(0, 0, 10, 10).checkIntersection(qor::Rect<int>(5, 5, 1, 1)));
}

TEST(GeometryRect, PointInRect) {
    const qor::Rect<float> square(0, 0, 10, 10);
    // Both opposite corners belong to the rect.
    EXPECT_TRUE(square.pointInRect(qor::Vector2<float>(10, 10)));
    EXPECT_TRUE(square.pointInRect(qor::Vector2<float>(0, 0)));
    EXPECT_FALSE(square.pointInRect(qor::Vector2<float>(10.5f, 5)));
    // Each comparison with NaN is false, so such a point lies in no rect.
    EXPECT_FALSE(square.pointInRect(qor::Vector2<float>(NaN, 5)));
    // Here the span is not reordered: x would have to be at least 10 and at most 10 - 10 = 0,
    // which no point meets.
    EXPECT_FALSE(qor::Rect<float>(10, 0, -10, 10).pointInRect(qor::Vector2<float>(5, 5)));
}

TEST(GeometryRect, IntersectAndBoundingRect) {
    qor::Rect<int> rect(0, 0, 10, 10);
    rect.intersect(qor::Rect<int>(20, 0, 5, 10));
    // Rects that do not meet leave a negative size instead of an empty rect: the left edge is
    // max(0, 20) = 20, the right edge min(10, 25) = 10, so the width is -10. A caller has to look
    // at the sign before using the result.
    EXPECT_EQ(rect, qor::Rect<int>(20, 0, -10, 10));
    rect = qor::Rect<int>(0, 0, 10, 10);
    rect.intersect(qor::Rect<int>(5, 5, 10, 10));
    // The left edge is max(0, 5) = 5 and the right edge min(10, 15) = 10, which leaves 5; the same
    // holds for y.
    EXPECT_EQ(rect, qor::Rect<int>(5, 5, 5, 5));

    qor::Rect<float> bounds;
    bounds.boundingRect(qor::Rect<float>(10, 10, 5, 5));
    // A default rect is not neutral: it counts as the point (0, 0), so the union reaches from
    // there to 10 + 5 = 15. Gathering bounds has to start from the first rect, not from a default
    // one.
    EXPECT_EQ(bounds, qor::Rect<float>(0, 0, 15, 15));
    bounds = qor::Rect<float>(5, 5, 1, 1);
    bounds.boundingRect(qor::Rect<float>(-5, 0, 2, 2));
    // x runs from -5 to max(6, -3) = 6, hence the width 11; y runs from 0 to max(6, 2) = 6.
    EXPECT_EQ(bounds, qor::Rect<float>(-5, 0, 11, 6));
}

TEST(GeometryRect, ExpandGrowsOnEverySide) {
    qor::Rect<long> rect(10, 20, 30, 40);
    rect.expand(5);
    // The position moves back by 5 and each size grows by twice that: 10 - 5 = 5 and 30 + 10 = 40.
    EXPECT_EQ(rect, qor::Rect<long>(5, 15, 40, 50));
}

// ---- Bounding rect of a transformed rect

qor::Rect<float> transformed(const qor::Rect<float>& rect, const qor::Matrix3x3<float>& matrix) {
    // The starting values match none of the expected results, so an output left unwritten would
    // show up.
    qor::Rect<float> out(-1, -1, -1, -1);
    rect.transformIntoBoundingRect(matrix, out);
    return out;
}

TEST(GeometryBoundingRect, AffineTransforms) {
    qor::Matrix3x3<float> identity;
    EXPECT_EQ(transformed(qor::Rect<float>(1, 2, 3, 4), identity), qor::Rect<float>(1, 2, 3, 4));
    EXPECT_EQ(transformed(qor::Rect<float>(1, 2, 0, 0), identity), qor::Rect<float>(1, 2, 0, 0));

    qor::Matrix3x3<float> translation;
    // Elements 6 and 7 hold the translation: (1, 2) moves to (1 + 7, 2 - 3) = (8, -1) and the size
    // stays.
    translation.v[6] = 7;
    translation.v[7] = -3;
    EXPECT_EQ(transformed(qor::Rect<float>(1, 2, 3, 4), translation), qor::Rect<float>(8, -1, 3, 4));

    qor::Matrix3x3<float> scale;
    // Elements 0 and 4 scale x and y. The corners (1, 1) and (3, 3) go to (2, 3) and (6, 9), so
    // the position is scaled along with the size, which becomes 4 by 6.
    scale.v[0] = 2;
    scale.v[4] = 3;
    EXPECT_EQ(transformed(qor::Rect<float>(1, 1, 2, 2), scale), qor::Rect<float>(2, 3, 4, 6));

    qor::Matrix3x3<float> rotation;
    // The angle is in degrees: a quarter turn makes 4 by 2 into 2 by 4. The sizes are compared
    // with a tolerance because sine and cosine are rounded.
    rotation.setRotation(90);
    const qor::Rect<float> rotated = transformed(qor::Rect<float>(0, 0, 4, 2), rotation);
    EXPECT_NEAR(rotated.width, 2, 1e-5);
    EXPECT_NEAR(rotated.height, 4, 1e-5);

    // A negative width still spans from the smallest to the largest corner.
    EXPECT_EQ(transformed(qor::Rect<float>(10, 0, -4, 2), identity), qor::Rect<float>(6, 0, 4, 2));
}

TEST(GeometryBoundingRect, ProjectiveDivide) {
    qor::Matrix3x3<double> halving;
    // With the last element at 2 every corner gets the divisor 2, so (4, 4) lands on (2, 2).
    // Without the divide the rect would come out unchanged.
    halving.v[8] = 2;
    qor::Rect<double> out;
    qor::Rect<double>(0, 0, 4, 4).transformIntoBoundingRect(halving, out);
    EXPECT_EQ(out, qor::Rect<double>(0, 0, 2, 2));
}

TEST(GeometryBoundingRect, OutputMayBeTheRectItself) {
    qor::Matrix3x3<float> scale;
    scale.v[0] = 2;
    scale.v[4] = 3;
    qor::Rect<float> rect(1, 1, 2, 2);
    // The rect is input and output at once, so all corners have to be worked out before the first
    // member is written. The result equals that of the same scale with a separate output above.
    rect.transformIntoBoundingRect(scale, rect);
    EXPECT_EQ(rect, qor::Rect<float>(2, 3, 4, 6));
}

TEST(GeometryBoundingRect, IntegerRectsLeaveTheOutput) {
    // The integer instances never read the matrix (the math types have no integer matrix to build).
    alignas(qor::Matrix3x3<int>) const unsigned char storage[sizeof(qor::Matrix3x3<int>)] = {};
    const qor::Matrix3x3<int>& matrix = *reinterpret_cast<const qor::Matrix3x3<int>*>(storage);
    // The nines stand for whatever the caller had in the output: an integer rect writes nothing
    // there, so the caller must not take it for a result.
    qor::Rect<int> out(9, 9, 9, 9);
    qor::Rect<int>(1, 2, 3, 4).transformIntoBoundingRect(matrix, out);
    EXPECT_EQ(out, qor::Rect<int>(9, 9, 9, 9));
}

// ---- Transforms and orientation

TEST(GeometryTransform, DefaultsCopiesAndClear) {
    qor::Transform2D<float> transform;
    EXPECT_EQ(transform.baseMatrix, qor::Matrix3x3<float>());
    EXPECT_EQ(transform.position, qor::Vector2<float>(0, 0));
    EXPECT_EQ(transform.rotation, 0);
    // A default transform is the one that changes nothing, so its scale is 1 and not 0, and its
    // matrix is the identity.
    EXPECT_EQ(transform.scale, qor::Vector2<float>(1, 1));
    EXPECT_EQ(transform.skew, qor::Vector2<float>(0, 0));

    transform.baseMatrix.v[6] = 5;
    transform.position = qor::Vector2<float>(1, 2);
    transform.rotation = 30;
    transform.scale = qor::Vector2<float>(3, 4);
    transform.skew = qor::Vector2<float>(5, 6);
    qor::Transform2D<float> copy(transform);
    EXPECT_TRUE(copy == transform);
    // One component of the last member set differs, so equality has to look as far as skew.y.
    copy.skew.y = 7;
    EXPECT_TRUE(copy != transform);
    transform.clear();
    // clear goes back to the defaults, not to zeros: the changed matrix element is undone and the
    // scale is 1 again.
    EXPECT_TRUE(transform == qor::Transform2D<float>());

    qor::Transform2D<float> nanRotation;
    nanRotation.rotation = NaN;
    EXPECT_FALSE(nanRotation == nanRotation);

    qor::Transform3D<double> transform3;
    EXPECT_EQ(transform3.scale, qor::Vector3<double>(1, 1, 1));
    EXPECT_EQ(transform3.rotation, qor::Vector3<double>());
    transform3.rotation = qor::Vector3<double>(10, 20, 30);
    transform3.scale = qor::Vector3<double>(2, 2, 2);
    qor::Transform3D<double> assigned;
    assigned = transform3;
    EXPECT_TRUE(assigned == transform3);
    transform3.clear();
    EXPECT_TRUE(transform3 == qor::Transform3D<double>());

    qor::Orientation3D<float> orientation;
    // Both default directions are unit vectors, so clear below has to restore them and cannot
    // simply zero the record.
    EXPECT_EQ(orientation.at, qor::Vector3<float>(0, 0, -1));
    EXPECT_EQ(orientation.up, qor::Vector3<float>(0, 1, 0));
    orientation.at = qor::Vector3<float>(1, 0, 0);
    orientation.clear();
    EXPECT_TRUE(orientation == qor::Orientation3D<float>());
}

// ---- Anchored positions, dimensions and vectors

TEST(GeometryAnchoredValues, PositionsAndDimensions) {
    qor::ExtPositionX<float> position;
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.xAnchor, 0);
    position = qor::ExtPositionX<float>(5, 13);
    // The coordinate is the same and only the anchor differs, which is enough to make two
    // positions unequal.
    EXPECT_TRUE(position != qor::ExtPositionX<float>(5, 12));
    position.clear();
    EXPECT_TRUE(position == qor::ExtPositionX<float>());
    const qor::ExtPositionY<double> nanPosition(std::nan(""), 0);
    EXPECT_TRUE(nanPosition != nanPosition);

    qor::ExtDimensionWidth<float> width;
    EXPECT_EQ(width.width, 0);
    // A dimension's anchor starts at 8, while a position's starts at 0. clear returns to that 8 as
    // well, so a cleared width does not have anchor 0.
    EXPECT_EQ(width.widthAnchor, 8);
    width = qor::ExtDimensionWidth<float>(3, 2);
    width.clear();
    EXPECT_TRUE(width == qor::ExtDimensionWidth<float>(0, 8));
    EXPECT_TRUE(qor::ExtDimensionDepth<double>(0.0, 1) == qor::ExtDimensionDepth<double>(-0.0, 1));
    EXPECT_TRUE(qor::ExtDimensionHeight<float>(1, 1) != qor::ExtDimensionHeight<float>(1, 2));
    EXPECT_EQ(qor::ExtDimensionHeight<double>().heightAnchor, 8);
}

TEST(GeometryAnchoredValues, Vectors) {
    qor::ExtVector2<float> vector;
    EXPECT_EQ(vector.x, 0);
    EXPECT_EQ(vector.yAnchor, 0);
    vector = qor::ExtVector2<float>(qor::Vector2<float>(1, 2), 3, 4);
    qor::ExtVector2<float> copy(vector);
    EXPECT_TRUE(copy == vector);
    copy.yAnchor = 5;
    EXPECT_TRUE(copy != vector);
    // init_This resets the anchors alone and keeps the coordinates (1, 2); clear below resets
    // both. The two are not interchangeable.
    vector.init_This();
    EXPECT_TRUE(vector == qor::ExtVector2<float>(qor::Vector2<float>(1, 2), 0, 0));
    vector.clear();
    EXPECT_TRUE(vector == qor::ExtVector2<float>());
    const qor::ExtVector2<float> withNaN(qor::Vector2<float>(NaN, 0), 0, 0);
    EXPECT_TRUE(withNaN != withNaN);

    qor::ExtVector3<double> vector3(qor::Vector3<double>(1, 2, 3), 1, 2, 3);
    qor::ExtVector3<double> copy3;
    copy3 = vector3;
    EXPECT_TRUE(copy3 == vector3);
    // The anchor is changed from 3 while the coordinates stay equal, so the third anchor takes
    // part in the comparison too.
    copy3.zAnchor = 0;
    EXPECT_FALSE(copy3 == vector3);
}

// ---- Anchored rect and box records

TEST(GeometryExtRect, DefaultsLifecycleAndEquality) {
    qor::ExtRect<int> rect;
    // The cast to the base compares the plain rect part only, leaving anchors, limits and origin
    // out.
    EXPECT_EQ(static_cast<qor::Rect<int>&>(rect), qor::Rect<int>());
    // All four anchors start at 0 here, those of width and height included, unlike the 8 of a
    // separate ExtDimensionWidth or ExtDimensionHeight.
    EXPECT_EQ(rect.xAnchor + rect.yAnchor + rect.widthAnchor + rect.heightAnchor, 0);
    EXPECT_EQ(rect.minWidth, 0);
    // The upper limits of a rect start at 65536, those of a box at 65535, so the two defaults must
    // not be shared.
    EXPECT_EQ(rect.maxWidth, 65536);
    EXPECT_EQ(rect.minHeight, 0);
    EXPECT_EQ(rect.maxHeight, 65536);
    EXPECT_TRUE(rect.origin == qor::ExtVector2<int>());

    qor::ExtRect<float> anchored(qor::Rect<float>(5, 5, 5, 5), 1, 2, 3, 4, 10, 20, 30, 40,
                                 qor::ExtVector2<float>(qor::Vector2<float>(3, 3), 2, 4));
    qor::ExtRect<float> copy(anchored);
    EXPECT_TRUE(copy == anchored);
    // init_This puts anchors and limits back to their defaults but leaves the rect and the origin
    // as they were.
    copy.init_This();
    EXPECT_TRUE(static_cast<qor::Rect<float>&>(copy) == qor::Rect<float>(5, 5, 5, 5));
    EXPECT_TRUE(copy.origin == anchored.origin);
    EXPECT_EQ(copy.widthAnchor, 0);
    EXPECT_EQ(copy.maxHeight, 65536.0f);
    // release_This resets the origin and still keeps the rect; only clear, further down, brings
    // the whole record back to its default.
    copy.release_This();
    EXPECT_TRUE(copy.origin == qor::ExtVector2<float>());
    EXPECT_TRUE(static_cast<qor::Rect<float>&>(copy) == qor::Rect<float>(5, 5, 5, 5));
    copy = anchored;
    copy.clear();
    EXPECT_TRUE(copy == qor::ExtRect<float>());

    copy = anchored;
    // 41 is none of the limits given to the constructor, so the copy now differs in maxHeight
    // alone.
    copy.maxHeight = 41;
    EXPECT_TRUE(copy != anchored);
    copy = anchored;
    // The origin is compared with its anchors, so a change inside the nested record makes the
    // outer ones unequal.
    copy.origin.yAnchor = 0;
    EXPECT_TRUE(copy != anchored);

    qor::ExtRect<double> withNaN;
    withNaN.minWidth = std::nan("");
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(GeometryExtBox, DefaultsLifecycleAndEquality) {
    qor::ExtBox<float> box;
    // One less than the 65536 of ExtRect, for all three sizes.
    EXPECT_EQ(box.maxWidth, 65535.0f);
    EXPECT_EQ(box.maxHeight, 65535.0f);
    EXPECT_EQ(box.maxDepth, 65535.0f);
    EXPECT_EQ(box.minDepth, 0);
    EXPECT_EQ(box.depthAnchor, 0);

    qor::ExtBox<double> anchored(qor::Box<double>(1, 2, 3, 4, 5, 6), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                 qor::ExtVector3<double>(qor::Vector3<double>(1, 1, 1), 1, 1, 1));
    qor::ExtBox<double> copy;
    copy = anchored;
    EXPECT_TRUE(copy == anchored);
    // The nested origin takes part in a box's equality, as it does for the rect.
    copy.origin.z = 2;
    EXPECT_TRUE(copy != anchored);
    copy = anchored;
    copy.init_This();
    // The same split as for ExtRect: init_This restores the limits and leaves the box alone, so
    // the depth is still 6; release_This then resets the origin.
    EXPECT_EQ(copy.maxDepth, 65535.0);
    EXPECT_EQ(copy.depth, 6);
    copy.release_This();
    EXPECT_TRUE(copy.origin == qor::ExtVector3<double>());
    copy.clear();
    EXPECT_TRUE(copy == qor::ExtBox<double>());
}

} // namespace
