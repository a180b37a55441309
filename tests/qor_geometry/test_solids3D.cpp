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

template <typename T>
qor::ExtVector3<T> at(T x, T y, T z)
{
    return qor::ExtVector3<T>(qor::Vector3<T>(x, y, z), 1, 2, 0);
}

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
    qor::Shape3D<double>* sphere = new qor::Sphere<double>();
    EXPECT_STREQ("Sphere{double}", sphere->getClassName().m_data);
    sphere->release();

    qor::RoundedBox<float> box(at<float>(1, 2, 3), 1, 2, 3, 1, 0.5f);
    EXPECT_EQ(3.0f, box.m_depth);
    EXPECT_EQ(1, box.m_fillet);
    EXPECT_EQ(0.5f, box.m_filletRadius);
    EXPECT_EQ(2, box.m_origin.yAnchor);
    box.addRef();
    qor::RoundedBox<float> copied(box);
    EXPECT_EQ(0u, copied.m_refCount);
    EXPECT_TRUE(copied == box);
    qor::RoundedBox<float> assigned;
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
    EXPECT_EQ(1u, box.m_refCount);
}

TEST(Solids3D, EqualityComparesEveryFieldNumerically)
{
    qor::Sphere<float> a;
    qor::Sphere<float> b;
    EXPECT_TRUE(a == b);
    b.m_sliceEndCap = 0;
    EXPECT_TRUE(a != b);
    b = a;
    b.m_origin.zAnchor = 1;
    EXPECT_FALSE(a == b);
    a.m_radius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a == a);
    qor::RoundedBox<double> zero;
    qor::RoundedBox<double> negativeZero;
    negativeZero.m_width = -0.0;
    EXPECT_TRUE(zero == negativeZero);
}

TEST(Solids3D, Reflection)
{
    using qor::VARIABLE_TYPE_NONE;
    qor::RoundedBox<float> box;
    expectReflection(box, {{"fillet", qor::VARIABLE_TYPE_UINT8, &box.m_fillet},
                           {"filletRadius", qor::VARIABLE_TYPE_FLOAT, &box.m_filletRadius},
                           {"width.x", VARIABLE_TYPE_NONE, nullptr},
                           {"origin.y", qor::VARIABLE_TYPE_FLOAT, &box.m_origin.y}});
    qor::Sphere<double> sphere;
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
    expectRoundTrip(qor::RoundedBox<float>(at<float>(1, 2, 3), 1, 2, 3, 1, 0.5f));
    expectRoundTrip(qor::RoundedBox<double>(at<double>(-1, 2, 3), -1, 2, 3, 0, 0.25));
    expectRoundTrip(qor::Sphere<float>(at<float>(0, 0, 1), 7, 1, 200, 10, 0, 1));
    expectRoundTrip(qor::Sphere<double>());
}

// Own fields are attributes of the element, "origin" its child.
TEST_F(StartedGeometry, SolidsXmlPlacement)
{
    const std::string sphere = textOf(saveShape(qor::Sphere<float>(), "xml"));
    for (const char* attribute : {"radius=\"", "slice=\"", "sliceFrom=\"", "sliceTo=\"", "sliceStartCap=\"",
                                  "sliceEndCap=\""})
        EXPECT_NE(std::string::npos, sphere.find(attribute)) << attribute << "\n" << sphere;
    EXPECT_NE(std::string::npos, sphere.find("<origin")) << sphere;
    EXPECT_EQ(std::string::npos, sphere.find("<radius")) << sphere;
}
