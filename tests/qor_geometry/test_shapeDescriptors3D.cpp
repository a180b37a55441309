/*
 * Checks the 3D root shape, hull and spline for identity, equality, copying, member lookup and
 * serialization, and checks the type names of the whole 3D family. Builders produce hulls and
 * splines with known contents that the tests then copy, alter or save. Two kinds of serializer are
 * used: real formats, run on the StartedGeometry fixture, and recorders that list the calls a
 * shape makes, so that their order can be compared as text. Holders returned by the loader are
 * released by the test once the shape inside has been read.
 */
#include "../qor_core/object_test_support.h"
#include "geometry_test_support.h"
#include "shape_test_support.h"

#include "qor_shapeDescriptors3D.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using geometryTest::expectReflection;
using geometryTest::expectRoundTrip;
using geometryTest::StartedGeometry;

// One anchor value is used for all three axes, so a test that passes 2 can look at any axis and
// expect 2.
template <typename T>
qor::ExtVector3<T> origin3(T x, T y, T z, unsigned char anchor = 0)
{
    return qor::ExtVector3<T>(qor::Vector3<T>(x, y, z), anchor, anchor, anchor);
}

// Sets only the z part of the normal; x and y keep what the face's constructor gave them. The list
// must fit the face's index array, as the loop does not check its length.
template <class Face>
Face face3(std::initializer_list<uint32_t> indices, float normalZ)
{
    Face made;
    uint32_t corner = 0;
    for (uint32_t index : indices) made.m_indices[corner++] = index;
    made.m_normal.z = normalZ;
    return made;
}

// Five points, two triangles and a quad.
template <typename T>
qor::PolygonHull3D<T> filledHull3D()
{
    qor::Array<qor::Vector3<T>> points;
    // Point i is (i, i/2, -i), so point 3 is (3, 1.5, -3). The division happens in T and keeps the
    // half. The negation happens on the int, so point 0 gets a positive zero, and the equality
    // test depends on positive zeros there.
    for (int i = 0; i < 5; ++i) points.pushBack(qor::Vector3<T>(T(i), T(i) / 2, T(-i)));
    qor::Array<qor::PolyTriangle3D<T>> triangles;
    // The indices stay below 5, and the three faces have different normals (1, -1 and 0.5), so
    // mixed-up faces can be told apart.
    triangles.pushBack(face3<qor::PolyTriangle3D<T>>({0, 1, 2}, 1));
    triangles.pushBack(face3<qor::PolyTriangle3D<T>>({2, 3, 4}, -1));
    qor::Array<qor::PolyQuad3D<T>> quads;
    quads.pushBack(face3<qor::PolyQuad3D<T>>({0, 1, 3, 4}, 0.5f));
    return qor::PolygonHull3D<T>(origin3<T>(1, 2, 3, 1), points, triangles, quads);
}

// Records the nested variables besides the values.
class VariableRecorder : public objectTest::RecordingSerializer {
public:
    using RecordingSerializer::RecordingSerializer;

    // Returns success so that the shape goes on to write the nested value. The recorded text is
    // matched exactly in the base-level test, so its wording must not change.
    bool_t beginWriteVariable(const qor::String& name, bool_t) override
    {
        m_calls.push_back(std::string("begin variable ") + name.m_data);
        return 1;
    }
    void endWriteVariable() override { m_calls.push_back("end variable"); }
    bool_t writeHeaderMultipleUInt32Variables(const qor::String& name, uint32_t, const uint32_t*, bool_t&) override
    {
        // Goes into the same list as the calls recorded by the base class, which keeps the overall
        // order of calls.
        m_calls.push_back(std::string("header uint32[] ") + name.m_data);
        return 1;
    }
};

} // namespace

TEST(Shape3DNames, TheTwentyFourTypeNames)
{
    // Each class adds two rows, float then double, pairing the address of the returned string with
    // a literal made from the class name. Keeping addresses works because the strings outlive the
    // calls.
    const std::vector<std::pair<const qor::String*, const char*>> names = {
#define SHAPE_3D_NAME_CASE(Name) \
    {&qor_getNameAssociatedToType<qor::Name<float>>(nullptr), #Name "{float}"}, \
        {&qor_getNameAssociatedToType<qor::Name<double>>(nullptr), #Name "{double}"},
        QOR_SHAPE_3D_TYPE_NAMES(SHAPE_3D_NAME_CASE)
#undef SHAPE_3D_NAME_CASE
    };
    // Twelve classes times two scalar types. The check is fatal because names[23] is read below,
    // and a shorter table would put that access out of range.
    ASSERT_EQ(24u, names.size());
    for (const auto& name : names) EXPECT_STREQ(name.second, name.first->m_data);
    // One string object per class and scalar type.
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::Lathe<double>>(nullptr), names[23].first);
    EXPECT_STREQ("Lathe{double}", names[23].first->m_data);
}

TEST(Shape3DIdentity, IdsNamesThroughTheRootAndCounts)
{
    // The heap copy is held through a root pointer, so name, id and version must come from the
    // hull by virtual calls.
    qor::Shape3D<double>* hull = new qor::PolygonHull3D<double>(filledHull3D<double>());
    EXPECT_STREQ("PolygonHull3D{double}", hull->getClassName().m_data);
    EXPECT_EQ(10u, hull->getID());
    EXPECT_EQ(100u, hull->getClassVersion());
    EXPECT_EQ(0u, hull->m_refCount);
    qor::Shape3D<float> root;
    EXPECT_EQ(0u, root.getID());
    EXPECT_STREQ("Shape3D{float}", root.getClassName().m_data);
    // After one addRef the first release only lowers the count; the second runs the hull's own
    // destructor through the root (LeakSanitizer sees its arrays freed).
    EXPECT_EQ(hull, hull->addRef());
    hull->release();
    EXPECT_EQ(0u, hull->m_refCount);
    hull->release();

    // clear keeps a raised count and empties the arrays without storage.
    qor::PolygonHull3D<float> cleared = filledHull3D<float>();
    cleared.addRef();
    cleared.clear();
    EXPECT_EQ(1u, cleared.m_refCount);
    EXPECT_EQ(0u, cleared.m_points.getSize());
    EXPECT_EQ(nullptr, cleared.m_triangles.getData());
    EXPECT_TRUE(qor::ExtVector3<float>() == cleared.m_origin);
    // The sample hull has anchor 1 on each axis, so 0 here shows that clear reset the anchors too.
    EXPECT_EQ(0, cleared.m_origin.zAnchor);
}

TEST(Shape3DEquality, RawBitsForArraysNumbersForTheOrigin)
{
    qor::PolygonHull3D<float> a = filledHull3D<float>();
    qor::PolygonHull3D<float> b = filledHull3D<float>();
    // The origin takes no part in hull equality, so moving one hull leaves the two equal.
    b.m_origin.x = 99;
    EXPECT_TRUE(a == b);
    // This coordinate was 0.0. Only its sign bit changes, which is enough for a comparison of
    // bytes.
    b.m_points[0].x = -0.0f;
    EXPECT_TRUE(a != b);
    // The chained assignment puts the same NaN bits in both hulls and removes the only difference
    // between them. Compared as numbers, they would still be unequal.
    a.m_points[0].x = b.m_points[0].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(a == b);
    // The normals are part of the faces' bytes, so a change to one component counts.
    b.m_quads[0].m_normal.y = 1;
    EXPECT_FALSE(a == b);

    qor::Shape3D<float> zero(origin3<float>(0, 0, 0));
    qor::Shape3D<float> negativeZero(origin3<float>(-0.0f, 0, 0));
    // The root shape has only its origin to compare, and that comparison is numeric, so the two
    // zeros are equal here.
    EXPECT_TRUE(zero == negativeZero);
}

TEST(Shape3DCopies, CountsAndSelfAssignment)
{
    qor::PolygonHull3D<double> source = filledHull3D<double>();
    // Three different counts separate the possible behaviours: the source has 1, a copy starts at
    // 0, and an assigned object keeps its own 2.
    source.addRef();
    qor::PolygonHull3D<double> copied(source);
    EXPECT_EQ(0u, copied.m_refCount);
    EXPECT_TRUE(copied == source);
    // Checked on its own, because hull equality says nothing about the origin.
    EXPECT_TRUE(copied.m_origin == source.m_origin);
    qor::PolygonHull3D<double> assigned;
    assigned.addRef();
    assigned.addRef();
    assigned = source;
    EXPECT_EQ(2u, assigned.m_refCount);
    EXPECT_TRUE(assigned == source);
    qor::PolygonHull3D<double>& self = assigned;
    // Self-assignment must leave the arrays whole; releasing the storage before copying would
    // leave them empty or dangling.
    assigned = self;
    EXPECT_EQ(5u, assigned.m_points.getSize());
    EXPECT_EQ(2u, assigned.m_triangles.getSize());
}

TEST(Shape3DReflection, HullAndFaces)
{
    using qor::VARIABLE_TYPE_NONE;
    qor::PolygonHull3D<float> hull = filledHull3D<float>();
    // The type code does not depend on an object, so a null pointer of the right type is enough to
    // ask for it.
    const qor::VariableTypeEnum vector = qor::VariableReference<qor::Vector3<float>>(nullptr).getClassVariableTypeEnum();
    const qor::VariableTypeEnum extVector =
        qor::VariableReference<qor::ExtVector3<float>>(nullptr).getClassVariableTypeEnum();
    // The treatment of a trailing name depends on the index: "indices.x" ignores the suffix and
    // gives element 0, while "indices[1].x" is refused. A bare trailing dot after an index is
    // accepted. Faces are reachable only through their indices or normal, and names are
    // case-sensitive, so "Points" finds nothing.
    expectReflection(hull, {{"points[2].y", qor::VARIABLE_TYPE_FLOAT, &hull.m_points[2].y},
                            {"points", vector, &hull.m_points[0]},
                            {"points[4]", vector, &hull.m_points[4]},
                            {"points[5]", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles[0].indices[1]", qor::VARIABLE_TYPE_UINT32, &hull.m_triangles[0].m_indices[1]},
                            {"triangles[1].normal.z", qor::VARIABLE_TYPE_FLOAT, &hull.m_triangles[1].m_normal.z},
                            {"triangles[0]", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles[0].indices[3]", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles[0].indices[1].x", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles[0].indices.x", qor::VARIABLE_TYPE_UINT32, &hull.m_triangles[0].m_indices[0]},
                            {"quads[0].indices[3]", qor::VARIABLE_TYPE_UINT32, &hull.m_quads[0].m_indices[3]},
                            {"quads[0].indices[2].", qor::VARIABLE_TYPE_UINT32, &hull.m_quads[0].m_indices[2]},
                            {"quads[0].normal", vector, &hull.m_quads[0].m_normal},
                            {"origin", extVector, &hull.m_origin},
                            {"origin.z", qor::VARIABLE_TYPE_FLOAT, &hull.m_origin.z},
                            {"origin.zAnchor", qor::VARIABLE_TYPE_UINT8, &hull.m_origin.zAnchor},
                            {"origin.w", VARIABLE_TYPE_NONE, nullptr},
                            {"", VARIABLE_TYPE_NONE, nullptr},
                            {"Points", VARIABLE_TYPE_NONE, nullptr}});
    qor::PolygonHull3D<float> empty;
    // With no points, neither the bare name nor index 0 has an element to refer to.
    expectReflection(empty, {{"points", VARIABLE_TYPE_NONE, nullptr}, {"points[0]", VARIABLE_TYPE_NONE, nullptr}});
}

TEST_F(StartedGeometry, Shapes3DRoundTripThroughEveryFormat)
{
    expectRoundTrip(qor::Shape3D<float>(origin3<float>(1, 2, 3, 2)));
    expectRoundTrip(qor::Shape3D<double>(origin3<double>(-1, 0.5, 3)));
    expectRoundTrip(filledHull3D<float>());
    expectRoundTrip(filledHull3D<double>());
    // The default hull covers zero-length arrays of points, triangles and quads.
    expectRoundTrip(qor::PolygonHull3D<float>());
    // The face normals travel too (hull equality compares the faces as raw bits).
    qor::PolygonHull3D<float> hull = filledHull3D<float>();
    geometryTest::ShapeHolder<qor::PolygonHull3D<float>>* read =
        geometryTest::loadShape<qor::PolygonHull3D<float>>(geometryTest::saveShape(hull, "json"), "json");
    ASSERT_NE(nullptr, read);
    // 0.5 is exact in binary, so it can be compared without a tolerance after passing through
    // text.
    EXPECT_EQ(0.5f, read->m_shape.m_quads[0].m_normal.z);
    read->release();
}

// The base level: "origin" once in a binary format, nothing in a text format's property pass, and
// in header mode the structure, then the variable with code 254.
TEST(Shape3DBaseLevel, OriginInItsPassAndHeader)
{
    qor::Shape3D<float> shape(origin3<float>(1, 2, 3));
    // The value goes to the recorder's constructor: 1 makes it act as a binary format, 0 as a text
    // format.
    for (bool_t binary : {1, 0}) {
        SCOPED_TRACE(binary);
        VariableRecorder recorder(binary);
        bool_t flag = 0;
        // The 0 asks for values; the header part below passes 1 in the same place.
        EXPECT_TRUE(shape.writeSerialized(&recorder, 0, flag));
        size_t origins = 0;
        // Each comparison adds 0 or 1, so this counts the exact matches and would also reveal an
        // origin written twice.
        for (const std::string& call : recorder.m_calls) origins += call == "begin variable origin";
        EXPECT_EQ(1u, origins);
        // Nothing in the property pass of a text format.
        VariableRecorder properties(0);
        // Runs one level and one pass directly: the 1 selects the property pass, and the 0 after
        // it keeps header mode off.
        EXPECT_TRUE(shape.writeSerialized_This(&properties, 1, 0, flag));
        EXPECT_TRUE(properties.m_calls.empty());
    }
    objectTest::RecordingSerializer header(1);
    bool_t flag = 0;
    EXPECT_TRUE(shape.writeSerialized(&header, 1, flag));
    // Fatal, because front and back must not be called on an empty vector.
    ASSERT_FALSE(header.m_calls.empty());
    EXPECT_EQ("header structure ExtVector3{float}", header.m_calls.front());
    EXPECT_EQ("header variable origin 254", header.m_calls.back());

    // An empty hull is enough here: the header describes types, so the face structures are
    // declared although there are no faces.
    qor::PolygonHull3D<double> hull;
    VariableRecorder hullHeader(1);
    EXPECT_TRUE(hull.writeSerialized(&hullHeader, 1, flag));
    EXPECT_EQ("header structure ExtVector3{double}", hullHeader.m_calls.front());
    // Gathers the declared variables in order. In the expected text, 254 goes with the single
    // vectors origin and normal, and 253 with the arrays points, triangles and quads. The normal
    // appears twice, once for each face type.
    std::string declared;
    // rfind with position 0 tests for a prefix. The prefix is 16 characters long, so substr(16)
    // leaves "origin 254". Calls of other kinds, such as structure headers, are skipped.
    for (const std::string& call : hullHeader.m_calls)
        if (call.rfind("header variable ", 0) == 0) declared += call.substr(16) + "; ";
    // Each face structure declares its normal before the array that uses it.
    EXPECT_EQ("origin 254; points 253; normal 254; triangles 253; normal 254; quads 253; ", declared);
}

namespace {

// The origin (1, 2, 3) and the anchors of 2 are fixed and differ from the defaults, so a test can
// see whether they were kept or reset.
template <typename T>
qor::Spline3D<T> spline3(qor::CurveTypeEnum type, std::initializer_list<qor::Vector3<T>> list, bool_t closed)
{
    qor::Array<qor::Vector3<T>> points;
    for (const qor::Vector3<T>& point : list) points.pushBack(point);
    return qor::Spline3D<T>(origin3<T>(1, 2, 3, 2), type, points, closed);
}

} // namespace

TEST(Spline3D, IdentityEqualityAndReflection)
{
    const qor::Spline3D<double> fresh;
    EXPECT_EQ(1u, fresh.getID());
    EXPECT_STREQ("Spline3D{double}", fresh.getClassName().m_data);
    EXPECT_EQ(qor::CURVE_TYPE_BEZIER, fresh.m_type);
    EXPECT_EQ(0, fresh.m_closed);
    EXPECT_EQ(0u, fresh.m_points.getSize());

    // Type and flag compare as values, points as raw bits, origins numerically.
    const qor::Spline3D<float> a = spline3<float>(qor::CURVE_TYPE_CUBIC, {{0, 1, 2}, {3, 4, 5}}, 1);
    qor::Spline3D<float> b(a);
    EXPECT_TRUE(a == b);
    // b gets -0.0 and the second copy 0.0, with all else equal, so the comparison below depends on
    // the origin alone.
    b.m_origin.x = -0.0f;
    qor::Spline3D<float> zeroOrigin(a);
    zeroOrigin.m_origin.x = 0.0f;
    EXPECT_TRUE(zeroOrigin == b);
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types, and the braced list could not be deduced.
    for (auto change : {+[](qor::Spline3D<float>& s) { s.m_closed = 0; },
                        +[](qor::Spline3D<float>& s) { s.m_type = qor::CURVE_TYPE_AKIMA; },
                        +[](qor::Spline3D<float>& s) { s.m_points[0].x = -0.0f; }}) {
        // A fresh copy for each change, so exactly one thing differs from a: the flag, the type,
        // or the sign of one zero.
        qor::Spline3D<float> changed(a);
        change(changed);
        EXPECT_TRUE(changed != a);
    }
    qor::Spline3D<float> assigned;
    assigned = a;
    EXPECT_TRUE(assigned == a);
    qor::Spline3D<float>& self = assigned;
    assigned = self;
    EXPECT_EQ(2u, assigned.m_points.getSize());

    using qor::VARIABLE_TYPE_NONE;
    const qor::VariableTypeEnum vector = qor::VariableReference<qor::Vector3<float>>(nullptr).getClassVariableTypeEnum();
    qor::Spline3D<float> spline(a);
    // The suffix rule differs by member: "type.x" and "points.x" ignore what follows the name,
    // while "closed.x" is refused. As with the hull, a coordinate needs an indexed point, and
    // index 2 is past the two points.
    expectReflection(spline, {{"type", qor::VARIABLE_TYPE_INT32, &spline.m_type},
                              {"type.x", qor::VARIABLE_TYPE_INT32, &spline.m_type},
                              {"points", vector, &spline.m_points[0]},
                              {"points.x", vector, &spline.m_points[0]},
                              {"points[1].z", qor::VARIABLE_TYPE_FLOAT, &spline.m_points[1].z},
                              {"points[2]", VARIABLE_TYPE_NONE, nullptr},
                              {"points[-1]", VARIABLE_TYPE_NONE, nullptr},
                              {"closed", qor::VARIABLE_TYPE_UINT8, &spline.m_closed},
                              {"closed.x", VARIABLE_TYPE_NONE, nullptr},
                              {"origin.zAnchor", qor::VARIABLE_TYPE_UINT8, &spline.m_origin.zAnchor},
                              {"Type", VARIABLE_TYPE_NONE, nullptr}});
    qor::Spline3D<float> empty;
    expectReflection(empty, {{"points", VARIABLE_TYPE_NONE, nullptr}, {"points[0]", VARIABLE_TYPE_NONE, nullptr}});

    // clear keeps a raised count, frees the points and resets the origin.
    spline.addRef();
    spline.clear();
    EXPECT_EQ(1u, spline.m_refCount);
    EXPECT_EQ(nullptr, spline.m_points.getData());
    EXPECT_EQ(qor::CURVE_TYPE_BEZIER, spline.m_type);
    // The source spline had anchor 2, so 0 can only come from the reset.
    EXPECT_EQ(0, spline.m_origin.xAnchor);
}

TEST_F(StartedGeometry, Spline3DRoundTripsAndTextPlacement)
{
    // Covers a closed spline and an open one, with a negative fraction among the coordinates; the
    // default spline below adds the case without points.
    expectRoundTrip(spline3<float>(qor::CURVE_TYPE_BSPLINE, {{1, 2, 3}, {-0.5f, 4, 5}}, 1));
    expectRoundTrip(spline3<double>(qor::CURVE_TYPE_LINEAR, {{1, 2, 3}}, 0));
    expectRoundTrip(qor::Spline3D<float>());

    // "type" by name and "closed" as attributes; "origin" and "points" as children.
    qor::Spline3D<float> spline = spline3<float>(qor::CURVE_TYPE_AKIMA, {{1, 2, 3}}, 1);
    std::string xml = geometryTest::textOf(geometryTest::saveShape(spline, "xml"));
    // This offset is used again for the erase further down, so xml must not change in between. The
    // leading space belongs to the match and goes away with the attribute.
    const size_t type = xml.find(" type=\"AKIMA\"");
    ASSERT_NE(std::string::npos, type) << xml;
    EXPECT_NE(std::string::npos, xml.find(" closed=\"")) << xml;
    // Compares offsets in the text, because the origin element has to come before the points.
    EXPECT_LT(xml.find("<origin"), xml.find("<points")) << xml;

    // A type without a name travels as its low byte: 256 is written as 0 (LINEAR).
    spline.m_type = qor::CurveTypeEnum(256);
    geometryTest::ShapeHolder<qor::Spline3D<float>>* wrapped =
        geometryTest::loadShape<qor::Spline3D<float>>(geometryTest::saveShape(spline, "raw"), "raw");
    // Fatal, since the shape is read through this pointer straight afterwards.
    ASSERT_NE(nullptr, wrapped);
    EXPECT_EQ(qor::CURVE_TYPE_LINEAR, wrapped->m_shape.m_type);
    wrapped->release();

    // An absent "type" reads as LINEAR, not the default; the other fields are read.
    xml.erase(type, std::strlen(" type=\"AKIMA\""));
    qor::Array<unsigned char> edited;
    // One byte per character and no terminating zero, so the loader sees just the edited text.
    edited.resize(xml.size(), 0, 0);
    std::memcpy(edited.m_data, xml.data(), xml.size());
    geometryTest::ShapeHolder<qor::Spline3D<float>>* read = geometryTest::loadShape<qor::Spline3D<float>>(edited, "xml");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(qor::CURVE_TYPE_LINEAR, read->m_shape.m_type);
    // The defaults are an open spline without points, so a set flag and one point show that both
    // were read even though "type" was missing.
    EXPECT_EQ(1, read->m_shape.m_closed);
    EXPECT_EQ(1u, read->m_shape.m_points.getSize());
    read->release();
}
