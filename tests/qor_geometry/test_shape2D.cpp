/*
 * Checks the 2D shape classes for their names, ids, defaults, equality, copying, reference counts,
 * lookup of members by path, and saving and loading. Small builders make sample shapes from brace
 * lists, and the tests compare results with literals or with addresses inside the same object.
 * Tests that save or load run on the StartedGeometry fixture, while the others are plain tests
 * that work on the objects alone. A loaded shape arrives inside a holder, which the test checks
 * for null, reads through m_shape and then releases.
 */
#include "geometry_test_support.h"
#include "shape_test_support.h"

#include "qor_path2D.h"
#include "qor_shape2D.h"
#include "qor_variableReference.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace shape2DTests {

namespace {

using geometryTest::loadShape;
using geometryTest::saveShape;
using geometryTest::StartedGeometry;
using geometryTest::textOf;

// T is deduced from the coordinates, so both must have the same type: point(0.0f, 1.0f) builds a
// float vector. Integer literals need the explicit form point<T>(1, 2), or T would become int.
template <typename T>
qor::ExtVector2<T> point(T x, T y, unsigned char xAnchor = 0, unsigned char yAnchor = 0)
{
    return qor::ExtVector2<T>(qor::Vector2<T>(x, y), xAnchor, yAnchor);
}

template <typename T>
qor::Array<qor::Vector2<T>> points(std::initializer_list<qor::Vector2<T>> items)
{
    qor::Array<qor::Vector2<T>> array;
    // Appending keeps the list order, so {{1, 2}, {3, 4}} puts x = 3 at index 1, which the copy
    // test relies on.
    for (const qor::Vector2<T>& item : items) array.pushBack(item);
    return array;
}

template <typename Face>
Face face(std::initializer_list<uint32_t> indices)
{
    Face made;
    uint32_t i = 0;
    // Nothing bounds i here, so the list must not be longer than the face's index array: three for
    // a triangle, four for a quad.
    for (uint32_t index : indices) made.m_indices[i++] = index;
    return made;
}

// The two triangles split the outline along the diagonal from point 0 to point 2, and the quad
// covers the same four points, so each index stays below 4. Other tests depend on these counts (4
// points, 2 triangles, 1 quad) and on individual indices.
template <typename T>
qor::PolygonHull2D<T> filledHull()
{
    qor::Array<qor::PolyTriangle2D<T>> triangles;
    triangles.pushBack(face<qor::PolyTriangle2D<T>>({0, 1, 2}));
    triangles.pushBack(face<qor::PolyTriangle2D<T>>({2, 3, 0}));
    qor::Array<qor::PolyQuad2D<T>> quads;
    quads.pushBack(face<qor::PolyQuad2D<T>>({0, 1, 2, 3}));
    return qor::PolygonHull2D<T>(point<T>(1, 1, 2, 2), points<T>({{0, 0}, {1, 0}, {1, 1}, {-0.5, 1}}), triangles,
                                 quads);
}

} // namespace

TEST(Shape2DNames, TypeNamesAndMaps)
{
    // The order matters: the whole vectors are compared, so a missing, extra or moved class fails,
    // and float comes before double for each class.
    const std::vector<std::string> expected = {
        "Shape2D{float}",     "Shape2D{double}",     "PolyTriangle2D{float}", "PolyTriangle2D{double}",
        "PolyQuad2D{float}",  "PolyQuad2D{double}",  "PolygonHull2D{float}",  "PolygonHull2D{double}",
        "RoundedRect{float}", "RoundedRect{double}", "Circle{float}",         "Circle{double}",
        "Ellipse{float}",     "Ellipse{double}",     "Arc{float}",            "Arc{double}",
        "Spline2D{float}",    "Spline2D{double}",    "Path2D{float}",         "Path2D{double}"};
    std::vector<std::string> names;
// Besides collecting the name, each expansion compares the addresses from two calls. They match
// only if both calls return a reference to one lasting string object.
#define GEOMETRY_TEST_TYPE_NAME_FOR(T, scalarText, Name, b, c, d) \
    names.push_back(qor_getNameAssociatedToType<qor::Name<T>>(nullptr).m_data); \
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::Name<T>>(nullptr), &qor_getNameAssociatedToType<qor::Name<T>>(nullptr));
// Adapts the one-argument macro that the class list expects to the scalar list, which repeats it
// for float and double. The empty trailing arguments fill b, c and d, which the body does not use.
#define GEOMETRY_TEST_TYPE_NAME(Name) QOR_GEOMETRY_SCALARS(GEOMETRY_TEST_TYPE_NAME_FOR, Name, , , )
    QOR_SHAPE_2D_TYPE_NAMES(GEOMETRY_TEST_TYPE_NAME)
#undef GEOMETRY_TEST_TYPE_NAME
#undef GEOMETRY_TEST_TYPE_NAME_FOR
    EXPECT_EQ(expected, names);

    // The position in each table is the numeric value of the enum, so "AKIMA" at index 4 must map
    // to 4. Reordering the entries breaks both directions of the check.
    const char* curves[] = {"LINEAR", "QUADRATIC", "CUBIC", "BEZIER", "AKIMA", "BSPLINE"};
    const char* fillets[] = {"LINEAR", "CONVEX", "CONCAVE", "HALFCIRCLE", "ONESTEP", "TWOSTEPS", "ENGRAVED"};
    struct Map {
        qor::NameMappingCallback<uint8_t> callback;
        const char* const* names;
        uint8_t count;
    };
    // Both maps go through the same checks. A last argument of 0 turns a value into a name, and 1
    // turns a name into a value; count is the first value without a name.
    for (const Map& map : {Map{&qor::constantMapCallbackCurveTypeEnum, curves, 6},
                           Map{&qor::constantMapCallbackFilletTypeEnum, fillets, 7}}) {
        for (uint8_t value = 0; value < map.count; ++value) {
            qor::String name;
            EXPECT_TRUE(map.callback(name, value, 0));
            EXPECT_STREQ(map.names[value], name.m_data);
            qor::String text(map.names[value]);
            // 99 is outside both tables, so a callback that reports success without writing the
            // value is caught by the comparison below.
            uint8_t read = 99;
            EXPECT_TRUE(map.callback(text, read, 1));
            EXPECT_EQ(value, read);
        }
        qor::String name("kept");
        // One past the last entry, 6 for curves and 7 for fillets. The callback must return false
        // and leave the string as it was, which is why it starts out filled.
        uint8_t beyond = map.count;
        EXPECT_FALSE(map.callback(name, beyond, 0));
        EXPECT_STREQ("kept", name.m_data);
        // Matching is case-sensitive: "LINEAR" is in both tables, "linear" in neither, and the
        // failed lookup must not touch the value.
        qor::String lower("linear");
        uint8_t value = 42;
        EXPECT_FALSE(map.callback(lower, value, 1));
        EXPECT_EQ(42, value);
    }
}

TEST(Shape2DIdentity, IdsNamesAndDefaults)
{
    const qor::Shape2D<float> base;
    const qor::RoundedRect<float> rect;
    const qor::Circle<double> circle;
    const qor::Ellipse<float> ellipse;
    const qor::Arc<float> arc;
    const qor::Spline2D<double> spline;
    const qor::Path2D<float> path;
    const qor::PolygonHull2D<float> hull;
    // Calling through base pointers shows that the id and version come from the derived class. The
    // array takes float shapes only, so ids 2 and 5, whose objects are double here, are checked
    // separately below.
    const qor::Shape2D<float>* shapes[] = {&base, &rect, &ellipse, &arc, &path, &hull};
    const unsigned int ids[] = {0, 1, 3, 4, 6, 7};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ids[i], shapes[i]->getID());
        EXPECT_EQ(100u, shapes[i]->getClassVersion());
    }
    EXPECT_EQ(2u, circle.getID());
    EXPECT_EQ(5u, spline.getID());
    EXPECT_STREQ("Shape2D{float}", base.getClassName().m_data);
    EXPECT_STREQ("Spline2D{double}", spline.getClassName().m_data);
    EXPECT_EQ(qor::CURVE_TYPE_BEZIER, spline.m_type);
    EXPECT_EQ(0, spline.m_closed);
    EXPECT_EQ(0.0f, arc.m_startAngle);
    EXPECT_EQ(0.0f, arc.m_endAngle);
    // A new object starts at zero references; constructing it does not count as one.
    EXPECT_EQ(0u, rect.m_refCount);
}

TEST(Shape2DEquality, NumbersForScalarsRawBitsForArrays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    qor::Circle<float> a(point(0.0f, 1.0f), 2);
    qor::Circle<float> b(point(-0.0f, 1.0f), 2);
    // Scalars compare as numbers, so 0.0 and -0.0 are equal although their sign bits differ.
    EXPECT_TRUE(a == b);
    b.m_origin.xAnchor = 1;
    EXPECT_TRUE(a != b);
    qor::Circle<float> notANumber(point(nan, 1.0f), 2);
    // NaN differs from itself, so the same object compares unequal. A shortcut in operator== that
    // returned true for equal addresses would break this.
    EXPECT_FALSE(notANumber == notANumber);
    qor::Circle<float> nanRadius(point(0.0f, 0.0f), nan);
    EXPECT_FALSE(nanRadius == nanRadius);

    qor::Spline2D<float> zero(point(0.0f, 0.0f), qor::CURVE_TYPE_LINEAR, points<float>({{0.0f, 1.0f}}), 0);
    qor::Spline2D<float> negativeZero(point(0.0f, 0.0f), qor::CURVE_TYPE_LINEAR, points<float>({{-0.0f, 1.0f}}), 0);
    // The same pair of zeros now sits inside an array, where the bytes are compared, so the sign
    // bit makes the splines differ.
    EXPECT_FALSE(zero == negativeZero);
    qor::Spline2D<float> withNaN(point(0.0f, 0.0f), qor::CURVE_TYPE_LINEAR, points<float>({{nan, 1.0f}}), 0);
    // The reverse effect of comparing bytes: identical NaN bits count as equal.
    EXPECT_TRUE(withNaN == withNaN);

    // Hulls compare their arrays only.
    qor::PolygonHull2D<float> hull = filledHull<float>();
    qor::PolygonHull2D<float> moved = hull;
    moved.m_origin = point(50.0f, 50.0f);
    EXPECT_TRUE(hull == moved);
    // Changes the last corner of the second triangle, {2, 3, 0}, from 0 to 7. One index is enough
    // to make the hulls differ.
    moved.m_triangles[1].m_indices[2] = 7;
    EXPECT_TRUE(hull != moved);
}

TEST(Shape2DCopies, SelfAssignmentAndCounts)
{
    qor::Spline2D<float> spline(point(1.0f, 2.0f), qor::CURVE_TYPE_AKIMA, points<float>({{1, 2}, {3, 4}}), 1);
    // Raising the count to 1 lets the checks below tell a kept count from one that was reset.
    spline.addRef();
    qor::Spline2D<float>& same = spline;
    // Assigning through a reference to the same object: an operator= that freed the old points
    // before copying would lose both of them.
    spline = same;
    EXPECT_EQ(2u, spline.m_points.getSize());
    EXPECT_EQ(3.0f, spline.m_points[1].x);
    EXPECT_EQ(1u, spline.m_refCount);
    qor::Spline2D<float> copied(spline);
    // The count belongs to the object and not to its value, so a copy starts at 0 although its
    // source holds 1.
    EXPECT_EQ(0u, copied.m_refCount);
    EXPECT_TRUE(copied == spline);
    // The copy must own separate storage, or a change to one spline would show in the other.
    EXPECT_NE(copied.m_points.m_data, spline.m_points.m_data);

    qor::PolygonHull2D<double> hull = filledHull<double>();
    qor::PolygonHull2D<double>& sameHull = hull;
    hull = sameHull;
    EXPECT_EQ(4u, hull.m_points.getSize());
    EXPECT_EQ(2u, hull.m_triangles.getSize());

    // Clearing restores the default type, origin and empty array, but keeps the count because
    // references to the object still exist.
    spline.clear();
    EXPECT_EQ(0u, spline.m_points.getSize());
    EXPECT_EQ(qor::CURVE_TYPE_BEZIER, spline.m_type);
    EXPECT_EQ(point(0.0f, 0.0f), spline.m_origin);
    EXPECT_EQ(1u, spline.m_refCount);

    // This object must come from new, because release deletes it. The count goes 0, 1, 0, and the
    // second release, finding 0, destroys it; the pointer must not be used afterwards.
    qor::Circle<float>* counted = new qor::Circle<float>();
    counted->addRef();
    counted->release();
    counted->release();
}

namespace {

using geometryTest::expectRoundTrip;

template <typename T>
void roundTripEveryShape()
{
    // Neighbouring fields get different values, such as 30 and 40.5, so swapped fields show. The
    // fractions used here are exact in binary, so they are the same number in float and double.
    expectRoundTrip(qor::Shape2D<T>(point<T>(1, 2, 3, 4)));
    expectRoundTrip(qor::RoundedRect<T>(point<T>(1, 2, 1, 2), 30, 40.5, 1, 2.25));
    expectRoundTrip(qor::Circle<T>(point<T>(-1, 2), 7));
    expectRoundTrip(qor::Ellipse<T>(point<T>(1, 2, 5, 5), qor::Vector2<T>(3, 4)));
    expectRoundTrip(qor::Arc<T>(point<T>(1, 2), qor::Vector2<T>(3, 4), 10, 350));
    expectRoundTrip(qor::Spline2D<T>(point<T>(1, 2), qor::CURVE_TYPE_BSPLINE, points<T>({{1, 2}, {-0.5, 4}, {5, 6}}), 1));
    // A default spline has no points, which sends a zero-length array through each format; the
    // default hull below does so for its arrays.
    expectRoundTrip(qor::Spline2D<T>());
    expectRoundTrip(filledHull<T>());
    expectRoundTrip(qor::PolygonHull2D<T>());
}

} // namespace

TEST_F(StartedGeometry, EveryShapeRoundTripsThroughEveryFormat)
{
    roundTripEveryShape<float>();
    roundTripEveryShape<double>();
}

TEST_F(StartedGeometry, ShapeXmlPlacement)
{
    const std::string rect = textOf(saveShape(qor::RoundedRect<float>(point(1.0f, 2.0f), 3, 4, 1, 5), "xml"));
    // The pattern stops before the closing quote, so it matches whether 3 is written with or
    // without decimals.
    EXPECT_NE(std::string::npos, rect.find("width=\"3")) << rect;
    EXPECT_NE(std::string::npos, rect.find("filletRadius=\"5")) << rect;
    EXPECT_NE(std::string::npos, rect.find("<origin")) << rect;

    const std::string spline = textOf(saveShape(qor::Spline2D<float>(point(0.0f, 0.0f), qor::CURVE_TYPE_BEZIER,
                                                                     points<float>({{1, 2}}), 0),
                                                "xml"));
    EXPECT_NE(std::string::npos, spline.find("type=\"BEZIER\"")) << spline;
    EXPECT_NE(std::string::npos, spline.find("<points")) << spline;

    const std::string ellipse = textOf(saveShape(qor::Ellipse<float>(point(0.0f, 0.0f), qor::Vector2<float>(3, 4)), "xml"));
    EXPECT_NE(std::string::npos, ellipse.find("<axis")) << ellipse;

    const std::string hull = textOf(saveShape(filledHull<float>(), "xml"));
    EXPECT_NE(std::string::npos, hull.find("<triangles")) << hull;
    EXPECT_NE(std::string::npos, hull.find("<quads")) << hull;
    // Face indices: all of a face on one line.
    EXPECT_NE(std::string::npos, hull.find("0 1 2 3 \n")) << hull;

    // A spline type of 256 travels as its low byte.
    qor::Spline2D<float> wide;
    // 256 is 0x100, whose low byte is 0, and 0 is the value of LINEAR.
    wide.m_type = static_cast<qor::CurveTypeEnum>(256);
    geometryTest::ShapeHolder<qor::Spline2D<float>>* read = loadShape<qor::Spline2D<float>>(saveShape(wide, "raw"), "raw");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(qor::CURVE_TYPE_LINEAR, read->m_shape.m_type);
    read->release();
}

TEST_F(StartedGeometry, TruncatedShapeDocumentsFailCleanly)
{
    const qor::PolygonHull2D<float> hull = filledHull<float>();
    const qor::Spline2D<double> spline(point(1.0, 2.0), qor::CURVE_TYPE_CUBIC, points<double>({{1, 2}, {3, 4}}), 1);
    for (const char* format : {"raw", "qbf"}) {
        SCOPED_TRACE(format);
        const qor::Array<unsigned char> hullData = saveShape(hull, format);
        const qor::Array<unsigned char> splineData = saveShape(spline, format);
        // Cuts 1 to 39 bytes off the end. Cuts as long as the document are skipped, which keeps at
        // least one byte and stops the unsigned subtraction from wrapping.
        for (unsigned long cut = 1; cut < 40; ++cut) {
            for (const qor::Array<unsigned char>* data : {&hullData, &splineData}) {
                if (cut >= data->getSize()) continue;
                qor::Array<unsigned char> truncated;
                truncated.resize(data->getSize() - cut, 0, 0);
                std::memcpy(truncated.m_data, data->m_data, truncated.getSize());
                // Holds back whatever the loader prints for each attempt. The capture must end
                // before the next one starts, since only one can be active at a time.
                testing::internal::CaptureStdout();
                qor::IObject* read = qor_loadFromData(truncated, format, "");
                testing::internal::GetCapturedStdout();
                // Null and non-null results are both accepted; an object that does come back
                // belongs to the test and must be released.
                if (read != nullptr) read->release();
            }
        }
    }
}

using geometryTest::expectReflection;

TEST(Shape2DReflection, OneTablePerClass)
{
    using qor::VARIABLE_TYPE_NONE;
    qor::Shape2D<float> base;
    // Class types have their codes looked up through a reference instead of written as constants.
    // The code depends on the type alone, so a null pointer serves for Vector2 below.
    const qor::VariableTypeEnum extVector =
        qor::VariableReference<qor::ExtVector2<float>>(&base.m_origin).getClassVariableTypeEnum();
    const qor::VariableTypeEnum vector = qor::VariableReference<qor::Vector2<float>>(nullptr).getClassVariableTypeEnum();
    // Each row gives a path, the expected type code and the expected address; comparing addresses
    // shows that the lookup yields the member itself and not a copy. A trailing dot still means
    // the whole vector, while unknown names give no type and a null address.
    expectReflection(base, {{"origin", extVector, &base.m_origin},
                            {"origin.", extVector, &base.m_origin},
                            {"origin.x", qor::VARIABLE_TYPE_FLOAT, &base.m_origin.x},
                            {"origin.yAnchor", qor::VARIABLE_TYPE_UINT8, &base.m_origin.yAnchor},
                            {"origin.z", VARIABLE_TYPE_NONE, nullptr},
                            {"", VARIABLE_TYPE_NONE, nullptr},
                            {"radius", VARIABLE_TYPE_NONE, nullptr}});
    qor::RoundedRect<float> rect;
    // A derived class also answers for the base's paths, as origin.x shows, but a scalar such as
    // width has no members to descend into.
    expectReflection(rect, {{"width", qor::VARIABLE_TYPE_FLOAT, &rect.m_width},
                            {"fillet", qor::VARIABLE_TYPE_UINT8, &rect.m_fillet},
                            {"width.x", VARIABLE_TYPE_NONE, nullptr},
                            {"origin.x", qor::VARIABLE_TYPE_FLOAT, &rect.m_origin.x}});
    qor::Arc<double> arc;
    expectReflection(arc, {{"axis.y", qor::VARIABLE_TYPE_DOUBLE, &arc.m_axis.y},
                           {"endAngle", qor::VARIABLE_TYPE_DOUBLE, &arc.m_endAngle},
                           {"axis.z", VARIABLE_TYPE_NONE, nullptr}});
    qor::Spline2D<float> spline(point(0.0f, 0.0f), qor::CURVE_TYPE_CUBIC, points<float>({{1, 2}, {3, 4}}), 0);
    // Without an index, "points" means element 0, and "points.x" still gives that whole element;
    // reaching a coordinate takes an index, as in "points[1].y". With two points, indices 2 and -1
    // are both out of range.
    expectReflection(spline, {{"type", qor::VARIABLE_TYPE_INT32, &spline.m_type},
                              {"type.anything", qor::VARIABLE_TYPE_INT32, &spline.m_type},
                              {"points", vector, &spline.m_points[0]},
                              {"points.x", vector, &spline.m_points[0]},
                              {"points[1].y", qor::VARIABLE_TYPE_FLOAT, &spline.m_points[1].y},
                              {"points[1]", vector, &spline.m_points[1]},
                              {"points[2]", VARIABLE_TYPE_NONE, nullptr},
                              {"points[-1]", VARIABLE_TYPE_NONE, nullptr},
                              {"closed", qor::VARIABLE_TYPE_UINT8, &spline.m_closed}});
    qor::Spline2D<float> empty;
    // The bare name stands for element 0, which an empty array does not have.
    expectReflection(empty, {{"points", VARIABLE_TYPE_NONE, nullptr}});
    qor::PolygonHull2D<float> hull = filledHull<float>();
    // A face by itself is not a variable, so the path must go on to its indices. Index 3 exists in
    // a quad but not in a triangle, and quads[1] lies past the only quad.
    expectReflection(hull, {{"triangles[1].indices[0]", qor::VARIABLE_TYPE_UINT32, &hull.m_triangles[1].m_indices[0]},
                            {"triangles[0]", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles", VARIABLE_TYPE_NONE, nullptr},
                            {"triangles[0].indices[3]", VARIABLE_TYPE_NONE, nullptr},
                            {"quads[0].indices[3]", qor::VARIABLE_TYPE_UINT32, &hull.m_quads[0].m_indices[3]},
                            {"quads[0].indices", qor::VARIABLE_TYPE_UINT32, &hull.m_quads[0].m_indices[0]},
                            {"quads[1].indices", VARIABLE_TYPE_NONE, nullptr},
                            {"points[3].x", qor::VARIABLE_TYPE_FLOAT, &hull.m_points[3].x}});
    qor::Path2D<float> path;
    expectReflection(path, {{"origin", extVector, &path.m_origin}, {"commands", VARIABLE_TYPE_NONE, nullptr}});
}

TEST_F(StartedGeometry, AbsentSplineTypeReadsLinear)
{
    qor::Spline2D<float> spline(point(0.0f, 0.0f), qor::CURVE_TYPE_AKIMA, points<float>({{1, 2}}), 1);
    std::string xml = textOf(saveShape(spline, "xml"));
    // The leading space is part of the match, so erasing it leaves the remaining attributes
    // correctly separated. The assertion must come before erase, which throws when given npos.
    const size_t type = xml.find(" type=\"AKIMA\"");
    ASSERT_NE(std::string::npos, type) << xml;
    xml.erase(type, std::strlen(" type=\"AKIMA\""));
    qor::Array<unsigned char> edited;
    // Sized to the text exactly, so no terminating zero goes to the loader.
    edited.resize(xml.size(), 0, 0);
    std::memcpy(edited.m_data, xml.data(), xml.size());
    geometryTest::ShapeHolder<qor::Spline2D<float>>* read = loadShape<qor::Spline2D<float>>(edited, "xml");
    ASSERT_NE(nullptr, read);
    // Every other field is read; "type" is not kept at its default BEZIER but becomes LINEAR.
    EXPECT_EQ(qor::CURVE_TYPE_LINEAR, read->m_shape.m_type);
    // The default is 0, so 1 shows that the flag was read from the edited document.
    EXPECT_EQ(1, read->m_shape.m_closed);
    EXPECT_EQ(1u, read->m_shape.m_points.getSize());
    read->release();
}

} // namespace shape2DTests
