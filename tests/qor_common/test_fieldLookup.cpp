/*
 * Checks that a dotted text path asked of a record answers a reference on the very field it names,
 * and null where the path is refused. Each test builds records on the stack and hands them with a
 * path to expectField or expectNoField; both call getVariableReferenceByPath, and expectField
 * passes the answer on to expectReferenceOn, which compares type code and address. An answered
 * reference has to be released by whoever asked for it: the helpers do so themselves, and tests
 * that hold a reference directly release it or hand it to expectReferenceOn.
 */
#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_math.h"
#include "qor_variableReference.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using namespace qor;

// The lookup answered a reference of field type F on exactly `field`; the reference is released.
template <typename F> void expectReferenceOn(VariableReferenceAbstract* reference, F* field, const char* path) {
    // A fatal check, so a null answer leaves this helper before anything is called on it; the
    // calling test goes on with its next path.
    ASSERT_NE(reference, nullptr) << path;
    EXPECT_EQ(reference->getClassVariableTypeEnum(), ValueTypeTraits<F>::CODE) << path;
    // The expectation above does not stop the helper, so the code is tested again: the downcast is
    // valid only when the reference really is of type F.
    if (reference->getClassVariableTypeEnum() == ValueTypeTraits<F>::CODE) {
        EXPECT_EQ(static_cast<VariableReference<F>*>(reference)->m_variable, field) << path;
    }
    reference->release();
}

template <typename Record> void expectNoField(Record& record, const char* path) {
    VariableReferenceAbstract* reference = record.getVariableReferenceByPath(String(path));
    // Not a fatal check, so that a reference answered by mistake still reaches the release below.
    EXPECT_EQ(reference, nullptr) << "path \"" << path << "\"";
    if (reference != nullptr)
        reference->release();
}

// F is deduced from the field pointer, so the expected type code follows the field's declaration:
// &rect.x of a Rect<float> demands the code of float.
template <typename Record, typename F> void expectField(Record& record, const char* path, F* field) {
    expectReferenceOn(record.getVariableReferenceByPath(String(path)), field, path);
}

TEST(FieldLookup, RectLeavesAnswerOnlyToAnEmptyRest) {
    Rect<float> rect;
    expectField(rect, "x", &rect.x);
    expectField(rect, "height", &rect.height);
    expectField(rect, "width", &rect.width);
    expectField(rect, "width.", &rect.width); // a final dot leaves an empty rest
    // A name has to match in full and in case up to the dot or the end: "widthx" and "Width" both
    // fail, and "" and ".x" begin with an empty name that matches nothing.
    for (const char* path : {"width.x", "Width", "", ".x", ".", "width[3]", "z", "widthx"})
        expectNoField(rect, path);

    Rect<int> integerRect;
    expectField(integerRect, "y", &integerRect.y);
    RectSize<long> size;
    expectField(size, "height", &size.height);
    expectNoField(size, "x");
    BoxSize<float> boxSize;
    expectNoField(boxSize, "z");
    Box<double> box;
    expectField(box, "z", &box.z);
    expectField(box, "depth", &box.depth);
    expectNoField(box, "depth.x");
}

TEST(FieldLookup, ExtRectHandsUnknownRootsWithTheWholePathToItsRect) {
    ExtRect<float> rect;
    expectField(rect, "x", &rect.x);
    expectField(rect, "width", &rect.width);
    expectField(rect, "widthAnchor", &rect.widthAnchor);
    expectField(rect, "maxHeight", &rect.maxHeight);
    // "origin" alone answers the whole nested record; with a dot and a name behind it the lookup
    // goes one level down.
    expectField(rect, "origin", &rect.origin);
    expectField(rect, "origin.", &rect.origin);
    expectField(rect, "origin.xAnchor", &rect.origin.xAnchor);
    expectField(rect, "origin.y", &rect.origin.y);
    // The origin's components ignore whatever follows them.
    expectField(rect, "origin.x.anything", &rect.origin.x);
    // After "origin." only the origin's own names count: "origin.width" fails although the rect
    // itself has a width.
    for (const char* path : {"x.y", "xAnchor.x", "minWidth.x", "depthAnchor", "XAnchor", "origin.xAnchor.x",
                             "origin.zAnchor", "origin.width", ""})
        expectNoField(rect, path);

    ExtRect<long> longRect;
    expectField(longRect, "minHeight", &longRect.minHeight);
    expectField(longRect, "origin", &longRect.origin);
}

TEST(FieldLookup, ExtBoxAnswersItsOwnFieldsAndItsBoxes) {
    ExtBox<float> box;
    expectField(box, "depthAnchor", &box.depthAnchor);
    expectField(box, "zAnchor", &box.zAnchor);
    expectField(box, "z", &box.z);
    expectField(box, "maxDepth", &box.maxDepth);
    expectField(box, "origin", &box.origin);
    expectField(box, "origin.zAnchor", &box.origin.zAnchor);
    // The rest ".q" is ignored here, while "z.x" below is refused: the origin's z is a vector
    // component, the box's own z is a leaf that takes no rest.
    expectField(box, "origin.z.q", &box.origin.z);
    for (const char* path : {"maxDepth.x", "z.x", "w", "origin.wAnchor"})
        expectNoField(box, path);
}

TEST(FieldLookup, AnchoredCoordinatesRefuseAnyRest) {
    ExtPositionX<float> position;
    expectField(position, "x", &position.x);
    expectField(position, "xAnchor", &position.xAnchor);
    for (const char* path : {"y", "", "x.y", "xAnchor.x"})
        expectNoField(position, path);

    ExtDimensionWidth<double> width;
    expectField(width, "widthAnchor", &width.widthAnchor);
    expectField(width, "width", &width.width);
    expectNoField(width, "height");
    expectNoField(width, "width.x");

    ExtVector2<int> vector;
    expectField(vector, "yAnchor", &vector.yAnchor);
    expectField(vector, "x", &vector.x);
    // The coordinate ignores its rest, but the anchor beside it does not: "xAnchor.y" fails below.
    expectField(vector, "x.more", &vector.x);
    expectNoField(vector, "zAnchor");
    expectNoField(vector, "xAnchor.y");

    ExtVector3<double> vector3;
    expectField(vector3, "zAnchor", &vector3.zAnchor);
    expectField(vector3, "z", &vector3.z);
}

TEST(FieldLookup, VectorAndColourComponentsIgnoreTheRest) {
    Vector2<float> vector;
    expectField(vector, "y", &vector.y);
    expectField(vector, "x.anything.at.all", &vector.x);
    for (const char* path : {"Y", "", "z", ".x"})
        expectNoField(vector, path);

    Vector2<unsigned int> unsignedVector;
    expectField(unsignedVector, "x", &unsignedVector.x); // a reference of the element type (code 6)
    Vector4<double> vector4;
    expectField(vector4, "w", &vector4.w);
    expectNoField(vector4, "v");
    Complex<float> complex;
    expectField(complex, "i", &complex.i);

    ColorRGBA<float> rgba;
    expectField(rgba, "a", &rgba.a);
    ColorRGB<double> rgb;
    expectField(rgb, "b.x", &rgb.b);
    expectNoField(rgb, "a");
}

TEST(FieldLookup, MatrixElementsByIndexStayInsideTheArray) {
    Matrix3x3<float> matrix;
    expectField(matrix, "v", &matrix.v[0]);
    expectField(matrix, "v[7]", &matrix.v[7]);
    // Whatever follows the closing bracket is ignored, with a dot as here or without one as in
    // "v[i]x".
    expectField(matrix, "v[8].x", &matrix.v[8]);
    // No digits after "[" read as 0, and the index is taken to 32 bits: still inside the array.
    expectField(matrix, "v[]", &matrix.v[0]);
    expectField(matrix, "v[i]x", &matrix.v[0]);
    // 4294967298 is 2^32 + 2, so 32 bits keep 2 and the answer is v[2].
    expectField(matrix, "v[4294967298]", &matrix.v[2]);
    // Nine elements make 8 the last index. 4294967295 survives the cut to 32 bits and is still out
    // of range, and "v[7" lacks its closing bracket.
    for (const char* path : {"v[9]", "v[-1]", "v[4294967295]", "w", "V", "v[7"})
        expectNoField(matrix, path);

    Matrix4x4<double> matrix4;
    expectField(matrix4, "v[15]", &matrix4.v[15]);
    expectNoField(matrix4, "v[16]");
}

TEST(FieldLookup, MemberRecordsDescend) {
    ColorRGBAStop<float> stop;
    expectField(stop, "color", &stop.color);
    expectField(stop, "color.r", &stop.color.r);
    expectField(stop, "offset", &stop.offset);
    expectNoField(stop, "offset.x");
    expectNoField(stop, "color.w");

    Transform2D<float> transform;
    expectField(transform, "baseMatrix", &transform.baseMatrix);
    // Both steps in one path: down into the matrix by name, then to an element by index.
    expectField(transform, "baseMatrix.v[6]", &transform.baseMatrix.v[6]);
    expectField(transform, "position.x", &transform.position.x);
    expectField(transform, "rotation", &transform.rotation);
    expectNoField(transform, "rotation.x");

    Transform3D<double> transform3;
    expectField(transform3, "rotation.z", &transform3.rotation.z);
    Orientation3D<float> orientation;
    expectField(orientation, "up", &orientation.up);
}

TEST(FieldLookup, AReferenceWritesIntoTheRecord) {
    ExtRect<float> rect;
    VariableReferenceAbstract* anchor = rect.getVariableReferenceByPath(String("origin.xAnchor"));
    ASSERT_NE(anchor, nullptr);
    // 1 means the value was taken. The field is read from the record after the release, which
    // shows that the write went into the record and outlives the reference.
    EXPECT_EQ(anchor->changeValueUInt8(4), 1);
    anchor->release();
    EXPECT_EQ(rect.origin.xAnchor, 4);

    VariableReferenceAbstract* width = rect.getVariableReferenceByPath(String("width"));
    ASSERT_NE(width, nullptr);
    // A double is accepted for this float field. 12.5 has an exact float form, so the comparison
    // at the end can be exact.
    EXPECT_EQ(width->changeValueDouble(12.5), 1);
    EXPECT_EQ(width->changeValueInt32(3), 0); // refused: the field keeps 12.5
    width->release();
    EXPECT_EQ(rect.width, 12.5f);
}

TEST(FieldLookup, NothingIsLogged) {
    Rect<double> rect;
    // Capturing has to begin before the first lookup, so that refused paths as well as the
    // answered one are covered.
    testing::internal::CaptureStdout();
    expectNoField(rect, "nothing.here");
    expectNoField(rect, "");
    expectField(rect, "x", &rect.x);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(FieldLookup, ConcurrentFirstLookupsOfOneTypeBothAnswer) {
    // No other test looks up this type, so both threads race to build its case map.
    BoxSize<double> first;
    // Each thread has its own record and writes its own slot of answers, so what the two lookups
    // share is what belongs to the type.
    BoxSize<double> second;
    VariableReferenceAbstract* answers[2] = {nullptr, nullptr};
    std::thread a([&] { answers[0] = first.getVariableReferenceByPath(String("depth")); });
    std::thread b([&] { answers[1] = second.getVariableReferenceByPath(String("height")); });
    // Both joins come before the answers are read: they make the threads' writes visible here and
    // end the use of the locals captured by reference.
    a.join();
    b.join();
    expectReferenceOn(answers[0], &first.depth, "depth");
    expectReferenceOn(answers[1], &second.height, "height");
}

} // namespace
