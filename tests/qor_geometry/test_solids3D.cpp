/*
 * Checks the value types for 3D solids: their defaults, identity, copying, comparison, lookup of
 * fields by name, reset methods and saved form. The plain tests work on shapes alone and read
 * their public fields directly, while those on the StartedGeometry fixture save and load. Before a
 * reset, the fields under test are moved off their reset values, so that a call that does nothing
 * can't pass. Where float and double should agree, a template or a generic lambda runs the same
 * checks for both.
 */
#include "geometry_test_support.h"
#include "shape_test_support.h"

#include "qor_solids3D.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using geometryTest::expectReflection;
using geometryTest::expectRoundTrip;
using geometryTest::loadShape;
using geometryTest::saveShape;
using geometryTest::StartedGeometry;
using geometryTest::textOf;

// The three anchors are fixed at 1, 2 and 0. As they all differ, a copy or a round trip that swaps
// two of them makes the shapes compare unequal.
template <typename T>
qor::ExtVector3<T> at(T x, T y, T z)
{
    return qor::ExtVector3<T>(qor::Vector3<T>(x, y, z), 1, 2, 0);
}

// The expected values are integer literals, so that one body serves both float and double fields.
template <typename T>
void expectDefaults()
{
    const qor::RoundedBox<T> box;
    EXPECT_EQ(0, box.m_width);
    EXPECT_EQ(0, box.m_depth);
    EXPECT_EQ(0, box.m_fillet);
    EXPECT_EQ(0, box.m_filletRadius);
    EXPECT_EQ(2u, box.getID());
    const qor::Sphere<T> sphere;
    EXPECT_EQ(100, sphere.m_radius);
    EXPECT_EQ(0, sphere.m_slice);
    EXPECT_EQ(0, sphere.m_sliceFrom);
    EXPECT_EQ(180, sphere.m_sliceTo);
    EXPECT_EQ(1, sphere.m_sliceStartCap);
    EXPECT_EQ(1, sphere.m_sliceEndCap);
    EXPECT_EQ(3u, sphere.getID());
    EXPECT_EQ(100u, sphere.getClassVersion());
}

} // namespace

TEST(Solids3D, DefaultsIdentityAndParametricConstructors)
{
    expectDefaults<float>();
    expectDefaults<double>();
    // Held through the base type, so the name has to come from the object's real class, template
    // argument included.
    qor::Shape3D<double>* sphere = new qor::Sphere<double>();
    EXPECT_STREQ("Sphere{double}", sphere->getClassName().m_data);
    sphere->release();

    qor::RoundedBox<float> box(at<float>(1, 2, 3), 1, 2, 3, 1, 0.5f);
    EXPECT_EQ(3.0f, box.m_depth);
    EXPECT_EQ(1, box.m_fillet);
    EXPECT_EQ(0.5f, box.m_filletRadius);
    EXPECT_EQ(2, box.m_origin.yAnchor);
    // Raises the count to 1, so that a copy constructor that took the count over would show 1
    // instead of the 0 expected of a new object.
    box.addRef();
    qor::RoundedBox<float> copied(box);
    EXPECT_EQ(0u, copied.m_refCount);
    EXPECT_TRUE(copied == box);
    qor::RoundedBox<float> assigned;
    // The target has a holder of its own, and assignment must leave that count at 1 while it
    // replaces the fields.
    assigned.addRef();
    assigned = box;
    EXPECT_EQ(1u, assigned.m_refCount);
    EXPECT_TRUE(assigned == box);

    // init_This leaves the origin; clear resets it too.
    box.m_width = 5;
    box.init_This();
    EXPECT_EQ(0.0f, box.m_width);
    EXPECT_EQ(1.0f, box.m_origin.x);
    box.m_width = 5;
    box.clear();
    EXPECT_EQ(0.0f, box.m_width);
    EXPECT_TRUE(qor::ExtVector3<float>() == box.m_origin);
    // The reference taken above survives both resets: the count tells who holds the object and is
    // no part of its value.
    EXPECT_EQ(1u, box.m_refCount);
}

TEST(Solids3D, EqualityComparesEveryFieldNumerically)
{
    qor::Sphere<float> a;
    qor::Sphere<float> b;
    EXPECT_TRUE(a == b);
    b.m_sliceEndCap = 0;
    EXPECT_TRUE(a != b);
    // Makes the two equal again, so that the next difference is the anchor alone and not the cap
    // changed before.
    b = a;
    b.m_origin.zAnchor = 1;
    EXPECT_FALSE(a == b);
    // NaN differs from itself, so a shape holding one is unequal even to itself. A bytewise
    // comparison would call it equal.
    a.m_radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a == a);
    qor::RoundedBox<double> zero;
    qor::RoundedBox<double> negativeZero;
    // Zero and negative zero differ in their sign bit but are equal as numbers, the opposite case
    // to NaN.
    negativeZero.m_width = -0.0;
    EXPECT_TRUE(zero == negativeZero);
}

TEST(Solids3D, Reflection)
{
    using qor::VARIABLE_TYPE_NONE;
    qor::RoundedBox<float> box;
    // A row gives a dotted name with the type and the address expected for it; a name that leads
    // nowhere has no type and a null address. A scalar has no parts, so "width.x" finds nothing,
    // while "origin.y" reaches into the vector.
    expectReflection(box, {{"fillet", qor::VARIABLE_TYPE_UINT8, &box.m_fillet},
                           {"filletRadius", qor::VARIABLE_TYPE_FLOAT, &box.m_filletRadius},
                           {"width.x", VARIABLE_TYPE_NONE, nullptr},
                           {"origin.y", qor::VARIABLE_TYPE_FLOAT, &box.m_origin.y}});
    qor::Sphere<double> sphere;
    // Names are case sensitive, so "Radius" isn't "radius", and a part the origin lacks, such as
    // w, isn't replaced by the origin itself.
    expectReflection(sphere, {{"radius", qor::VARIABLE_TYPE_DOUBLE, &sphere.m_radius},
                              {"radius.x", VARIABLE_TYPE_NONE, nullptr},
                              {"slice", qor::VARIABLE_TYPE_UINT8, &sphere.m_slice},
                              {"origin.zAnchor", qor::VARIABLE_TYPE_UINT8, &sphere.m_origin.zAnchor},
                              {"origin.w", VARIABLE_TYPE_NONE, nullptr},
                              {"", VARIABLE_TYPE_NONE, nullptr},
                              {"height", VARIABLE_TYPE_NONE, nullptr},
                              {"Radius", VARIABLE_TYPE_NONE, nullptr}});
}

TEST_F(StartedGeometry, SolidsRoundTripThroughEveryFormat)
{
    // The arguments differ from the defaults, for instance a width of 1 against 0, so a field lost
    // on the way would come back as its default and compare unequal.
    expectRoundTrip(qor::RoundedBox<float>(at<float>(1, 2, 3), 1, 2, 3, 1, 0.5f));
    expectRoundTrip(qor::RoundedBox<double>(at<double>(-1, 2, 3), -1, 2, 3, 0, 0.25));
    expectRoundTrip(qor::Sphere<float>(at<float>(0, 0, 1), 7, 1, 200, 10, 0, 1));
    expectRoundTrip(qor::Sphere<double>());
    expectRoundTrip(qor::Torus<float>(at<float>(1, 1, 1), 20, 50, 1, 200, 10, 0, 1, 2, qor::FILLET_TYPE_HALFCIRCLE, 1, 0,
                                      3, qor::FILLET_TYPE_ENGRAVED));
    expectRoundTrip(qor::Cylinder<double>(at<double>(0, 0, 0), 5, -1, 0, 1, 2, 0, 1, 3, 1, 10, 20, 0, 1));
    expectRoundTrip(qor::Cone<float>(at<float>(0, 2, 0), 10, 40, 80, 1, 0, 1, 1, 0, 1, 0, 0, 180, 1, 0));
    expectRoundTrip(qor::Extrusion<double>(at<double>(1, 2, 3), 0, 1, 4, qor::FILLET_TYPE_CONVEX, 1, 1, 5,
                                           qor::FILLET_TYPE_TWOSTEPS, qor::Vector3<double>(1, 2, 3),
                                           qor::Vector3<double>(0, 90, 0), qor::Vector3<double>(1, 1, 1)));
    qor::Lathe<float> lathe;
    lathe.m_scale = qor::Vector3<float>(2, 2, 2);
    lathe.m_sliceEndFilletType = qor::FILLET_TYPE_ONESTEP;
    expectRoundTrip(lathe);
}

// The swept solids: vectors last, reflected through the vector; clear gives scale (0, 0, 0).
TEST(Solids3D, SweptSolids)
{
    qor::Extrusion<float> extrusion;
    EXPECT_EQ(8u, extrusion.getID());
    EXPECT_EQ(1, extrusion.m_startCap);
    EXPECT_EQ(10.0f, extrusion.m_endFilletRadius);
    extrusion.m_scale = qor::Vector3<float>(1, 1, 1);
    extrusion.clear();
    EXPECT_TRUE(qor::Vector3<float>(0, 0, 0) == extrusion.m_scale);
    using qor::VARIABLE_TYPE_NONE;
    // Only the type code of a float vector is wanted here, so the reference is made over a null
    // pointer instead of a variable.
    const qor::VariableTypeEnum vector = qor::VariableReference<qor::Vector3<float>>(nullptr).getClassVariableTypeEnum();
    // The fillet type still resolves with ".x" behind it and gives the field itself, whereas an
    // unknown part of a vector, as in "scale.w", finds nothing.
    expectReflection(extrusion, {{"move", vector, &extrusion.m_move},
                                 {"rotate.y", qor::VARIABLE_TYPE_FLOAT, &extrusion.m_rotate.y},
                                 {"scale.w", VARIABLE_TYPE_NONE, nullptr},
                                 {"endFilletType.x", qor::VARIABLE_TYPE_INT32, &extrusion.m_endFilletType}});

    // The two levels split the fields: init_This resets all but the vectors, release_This only them;
    // clear resets everything, origin included.
    const auto expectLevels = [](auto& shape, auto& filletRadius) {
        using T = std::remove_reference_t<decltype(shape.m_move.x)>;
        // Puts a vector, a radius and the origin off their reset values of 0, 10 and 0, so that
        // the checks after a call tell which of the three it touched.
        shape.m_move = qor::Vector3<T>(1, 2, 3);
        filletRadius = 3;
        shape.m_origin.x = 7;
        shape.init_This();
        EXPECT_EQ(10, filletRadius);
        EXPECT_TRUE(qor::Vector3<T>(1, 2, 3) == shape.m_move);
        // init_This has just put the radius back to 10. Setting it to 3 again makes it visible
        // that release_This leaves it alone.
        filletRadius = 3;
        shape.release_This();
        EXPECT_TRUE(qor::Vector3<T>(0, 0, 0) == shape.m_move);
        EXPECT_EQ(3, filletRadius);
        EXPECT_EQ(7, shape.m_origin.x);
        shape.m_move = qor::Vector3<T>(1, 2, 3);
        shape.clear();
        EXPECT_EQ(10, filletRadius);
        EXPECT_TRUE(qor::Vector3<T>(0, 0, 0) == shape.m_move);
        EXPECT_EQ(0, shape.m_origin.x);
    };
    // The radius is passed separately because the two shapes name that field differently, while
    // m_move and m_origin are common to both.
    expectLevels(extrusion, extrusion.m_startFilletRadius);
    qor::Lathe<double> lathe;
    expectLevels(lathe, lathe.m_sliceStartFilletRadius);
    EXPECT_EQ(9u, lathe.getID());
    EXPECT_STREQ("Lathe{double}", lathe.getClassName().m_data);
    expectReflection(lathe, {{"sliceStartCap", qor::VARIABLE_TYPE_UINT8, &lathe.m_sliceStartCap},
                             {"sliceStartFilletType", qor::VARIABLE_TYPE_INT32, &lathe.m_sliceStartFilletType},
                             {"radius", VARIABLE_TYPE_NONE, nullptr}});
}

// Own fields are attributes of the element, "origin" its child.
TEST_F(StartedGeometry, SolidsXmlPlacement)
{
    // The searched texts end in an equals sign and a quote, so "slice" can't be found inside
    // "sliceFrom".
    const std::string sphere = textOf(saveShape(qor::Sphere<float>(), "xml"));
    for (const char* attribute : {"radius=\"", "slice=\"", "sliceFrom=\"", "sliceTo=\"", "sliceStartCap=\"",
                                  "sliceEndCap=\""})
        EXPECT_NE(std::string::npos, sphere.find(attribute)) << attribute << "\n" << sphere;
    EXPECT_NE(std::string::npos, sphere.find("<origin")) << sphere;
    EXPECT_EQ(std::string::npos, sphere.find("<radius")) << sphere;

    // The solids of revolution: every own key a child after "origin", fillet types by name.
    qor::Torus<float> torus;
    torus.m_sliceStartFilletType = qor::FILLET_TYPE_HALFCIRCLE;
    const std::string text = textOf(saveShape(torus, "xml"));
    EXPECT_EQ(std::string::npos, text.find("ringRadius=")) << text;
    // Positions in the text stand for the order of the elements. If "origin" or "ringRadius" is
    // missing, its position is npos, the largest size_t, and one of the less-than checks fails.
    const size_t origin = text.find("<origin");
    const size_t ring = text.find("<ringRadius");
    const size_t fillet = text.find("HALFCIRCLE");
    EXPECT_NE(std::string::npos, fillet) << text;
    EXPECT_LT(origin, ring);
    EXPECT_LT(ring, text.find("<sliceEndFilletType"));

    // A text document without "sliceEndFilletType" reads it as LINEAR; one without "tubeRadius"
    // leaves the field alone (the holder's default).
    torus.m_sliceEndFilletType = qor::FILLET_TYPE_ENGRAVED;
    // Neither ENGRAVED nor 7 is what the test expects back, so LINEAR and 50 can't have come from
    // the saved document.
    torus.m_tubeRadius = 7;
    std::string edited = textOf(saveShape(torus, "xml"));
    for (const char* key : {"sliceEndFilletType", "tubeRadius"}) {
        // Cuts one element from its opening tag to the end of its closing tag. If the opening tag
        // isn't found, the search for the closing one starts at npos and fails too, so the
        // assertion stops the test before anything is erased.
        const size_t begin = edited.find(std::string("<") + key);
        const std::string close = std::string("</") + key + ">";
        const size_t end = edited.find(close, begin);
        ASSERT_NE(std::string::npos, end) << edited;
        edited.erase(begin, end + close.size() - begin);
    }
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(edited.data()), edited.size());
    auto* read = loadShape<qor::Torus<float>>(data, "xml");
    ASSERT_NE(nullptr, read) << edited;
    EXPECT_EQ(qor::FILLET_TYPE_LINEAR, read->m_shape.m_sliceEndFilletType);
    // The start fillet type was left in the document and must still be read, which shows that the
    // missing key affects just its own field.
    EXPECT_EQ(qor::FILLET_TYPE_HALFCIRCLE, read->m_shape.m_sliceStartFilletType);
    EXPECT_EQ(50.0f, read->m_shape.m_tubeRadius);
    read->release();
}

TEST(Solids3D, SolidsOfRevolutionDefaultsAndReflection)
{
    const qor::Torus<double> torus;
    EXPECT_EQ(200.0, torus.m_ringRadius);
    EXPECT_EQ(10.0, torus.m_sliceEndFilletRadius);
    EXPECT_EQ(1, torus.m_sliceEndCap);
    EXPECT_EQ(qor::FILLET_TYPE_LINEAR, torus.m_sliceStartFilletType);
    EXPECT_EQ(4u, torus.getID());
    // After the origin the constructor takes the upper radius, the lower radius and the height.
    // Three different numbers show up any mix-up between them.
    const qor::Cone<float> cone(at<float>(0, 0, 0), 10, 40, 80, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1);
    EXPECT_EQ(10.0f, cone.m_upperRadius);
    EXPECT_EQ(40.0f, cone.m_lowerRadius);
    EXPECT_EQ(80.0f, cone.m_height);
    EXPECT_EQ(6u, cone.getID());
    qor::Cylinder<float> cylinder;
    EXPECT_EQ(50.0f, cylinder.m_radius);
    EXPECT_EQ(100.0f, cylinder.m_height);
    EXPECT_EQ(5u, cylinder.getID());
    cylinder.m_height = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(cylinder == cylinder);
    // Replaces the NaN by a plain number other than 100, the default height that clear has to
    // bring back.
    cylinder.m_height = 5;
    cylinder.clear();
    EXPECT_EQ(100.0f, cylinder.m_height);

    using qor::VARIABLE_TYPE_NONE;
    qor::Torus<float> reflected;
    // "sliceStartFillet" is also the beginning of "sliceStartFilletType", so the lookup must match
    // whole names. The fillet type ignores what follows the dot, while the radius rejects it.
    expectReflection(reflected,
                     {{"sliceStartFilletType", qor::VARIABLE_TYPE_INT32, &reflected.m_sliceStartFilletType},
                      {"sliceStartFilletType.more", qor::VARIABLE_TYPE_INT32, &reflected.m_sliceStartFilletType},
                      {"sliceStartFillet", qor::VARIABLE_TYPE_UINT8, &reflected.m_sliceStartFillet},
                      {"ringRadius.x", VARIABLE_TYPE_NONE, nullptr},
                      {"origin.x", qor::VARIABLE_TYPE_FLOAT, &reflected.m_origin.x}});
}
