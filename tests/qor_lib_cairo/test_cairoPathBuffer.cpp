#include "qor_cairoPathBuffer.h"
#include "qor_path2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace {

const char* const SIGNATURE = "pathTest";
const double PI = 3.14159265358979;

class CairoPathBuilding : public cairoTest::StartedCairo {
protected:
    // The elements that the path text appends to a new path on the test context.
    std::vector<cairoTest::PathElement> build(const char* svg, const qor::Rect<float>& rect = qor::Rect<float>())
    {
        qor::Path2D<float>* path = new qor::Path2D<float>();
        path->pushBackSVGPath(svg);
        std::vector<cairoTest::PathElement> elements = build(path, rect);
        path->release();
        return elements;
    }
    std::vector<cairoTest::PathElement> build(qor::Shape2D<float>* shape, const qor::Rect<float>& rect)
    {
        qor_lib_cairo_new_path(m_cr);
        EXPECT_TRUE(qor::appendShapeToCairoPath(m_cr, shape, rect, SIGNATURE));
        return cairoTest::currentPath(m_cr);
    }
};

// Cairo keeps path coordinates in fixed point with 8 fractional bits.
const double FIXED = 1.0 / 256;

void expectPoint(const std::pair<double, double>& actual, double x, double y, double tolerance = FIXED)
{
    EXPECT_NEAR(x, actual.first, tolerance);
    EXPECT_NEAR(y, actual.second, tolerance);
}

// The ellipse of an SVG arc by the endpoint-to-centre conversion of SVG path arcs
// (its sweep flag is the arc's clockwise flag), independently of the module's own arithmetic.
struct SVGEllipse {
    double cx, cy, rx, ry, phi;

    SVGEllipse(double x1, double y1, double x2, double y2, double rx0, double ry0, double degrees, bool large,
               bool sweep)
        : rx(std::fabs(rx0)), ry(std::fabs(ry0)), phi(degrees * PI / 180.0)
    {
        const double c = std::cos(phi);
        const double s = std::sin(phi);
        const double x1p = c * (x1 - x2) / 2 + s * (y1 - y2) / 2;
        const double y1p = -s * (x1 - x2) / 2 + c * (y1 - y2) / 2;
        const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        const double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        double coefficient = std::sqrt(std::max(0.0, numerator / denominator));
        if (large == sweep) coefficient = -coefficient;
        const double cxp = coefficient * rx * y1p / ry;
        const double cyp = -coefficient * ry * x1p / rx;
        cx = c * cxp - s * cyp + (x1 + x2) / 2;
        cy = s * cxp + c * cyp + (y1 + y2) / 2;
    }

    // 1 on the ellipse.
    double level(double x, double y) const
    {
        const double dx = x - cx;
        const double dy = y - cy;
        const double u = std::cos(phi) * dx + std::sin(phi) * dy;
        const double v = -std::sin(phi) * dx + std::cos(phi) * dy;
        return u * u / (rx * rx) + v * v / (ry * ry);
    }
};

std::pair<double, double> bezierMiddle(const std::pair<double, double>& p0, const cairoTest::PathElement& curve)
{
    const auto& p1 = curve.m_points[0];
    const auto& p2 = curve.m_points[1];
    const auto& p3 = curve.m_points[2];
    return {(p0.first + 3 * p1.first + 3 * p2.first + p3.first) / 8,
            (p0.second + 3 * p1.second + 3 * p2.second + p3.second) / 8};
}

} // namespace

// Every segment end and every segment middle lies on the SVG ellipse; the last end is the end point.
TEST_F(CairoPathBuilding, ArcsFollowTheSVGEndpointConversionWithOneCubicPerQuarterTurn)
{
    const struct {
        const char* m_svg;
        double m_rx, m_ry, m_rotation;
        bool m_large, m_sweep;
        double m_x2, m_y2;
        size_t m_segments;
    } cases[] = {
        {"M 0 0 A 1 1 0 0 1 2 0", 1, 1, 0, false, true, 2, 0, 2},
        {"M 0 0 A 1 1 0 0 0 2 0", 1, 1, 0, false, false, 2, 0, 2},
        {"M 0 0 A 2 2 0 0 0 2 0", 2, 2, 0, false, false, 2, 0, 1},
        {"M 0 0 A 2 2 0 1 0 2 0", 2, 2, 0, true, false, 2, 0, 4},
        {"M 0 0 A 2 2 0 1 1 2 0", 2, 2, 0, true, true, 2, 0, 4},
        // Radii too small for the chord grow in proportion: a half ellipse.
        {"M 0 0 A 0.5 0.25 0 0 1 2 0", 0.5, 0.25, 0, false, true, 2, 0, 2},
        {"M 1 2 A 3 1.5 30 0 1 5 3", 3, 1.5, 30, false, true, 5, 3, 2},
        {"M 1 2 A 3 1.5 30 1 0 5 3", 3, 1.5, 30, true, false, 5, 3, 3},
    };
    for (const auto& arc : cases) {
        SCOPED_TRACE(arc.m_svg);
        const std::vector<cairoTest::PathElement> elements = build(arc.m_svg);
        ASSERT_EQ(1 + arc.m_segments, elements.size());
        const std::pair<double, double> start = elements[0].m_points[0];
        const SVGEllipse ellipse(start.first, start.second, arc.m_x2, arc.m_y2, arc.m_rx, arc.m_ry, arc.m_rotation,
                                 arc.m_large, arc.m_sweep);
        std::pair<double, double> previous = start;
        for (size_t index = 1; index < elements.size(); ++index) {
            ASSERT_EQ(CAIRO_PATH_CURVE_TO, elements[index].m_type);
            const std::pair<double, double> end = elements[index].m_points[2];
            EXPECT_NEAR(1.0, ellipse.level(end.first, end.second), 4 * FIXED);
            const std::pair<double, double> middle = bezierMiddle(previous, elements[index]);
            EXPECT_NEAR(1.0, ellipse.level(middle.first, middle.second), 4 * FIXED);
            previous = end;
        }
        expectPoint(previous, arc.m_x2, arc.m_y2);
    }
    // The half circles' middles: (1, -1) with the clockwise flag, (1, 1) without.
    expectPoint(build("M 0 0 A 1 1 0 0 1 2 0")[1].m_points[2], 1, -1);
    expectPoint(build("M 0 0 A 1 1 0 0 0 2 0")[1].m_points[2], 1, 1);
}

TEST_F(CairoPathBuilding, DegenerateArcsDrawNothingOrALine)
{
    for (const char* svg : {"M 3 4 A 1 1 0 0 1 3 4", "M 3 4 A 1 1 0 1 1 3 4", "M 3 4 A 1 1 0 1 0 3 4"}) {
        SCOPED_TRACE(svg);
        const std::vector<cairoTest::PathElement> elements = build(svg);
        ASSERT_EQ(1u, elements.size());
        EXPECT_EQ(CAIRO_PATH_MOVE_TO, elements[0].m_type);
    }
    // A zero radius is the SVG straight line, never a division by zero.
    for (const char* svg : {"M 0 0 A 0 1 0 0 1 4 2", "M 0 0 A 1 0 0 1 1 4 2"}) {
        SCOPED_TRACE(svg);
        const std::vector<cairoTest::PathElement> elements = build(svg);
        ASSERT_EQ(2u, elements.size());
        EXPECT_EQ(CAIRO_PATH_LINE_TO, elements[1].m_type);
        expectPoint(elements[1].m_points[0], 4, 2);
    }
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, qor_lib_cairo_status(m_cr));
}

TEST_F(CairoPathBuilding, SmoothAndQuadraticControlPoints)
{
    const float twoThirds = 0.6666667f;
    const struct {
        const char* m_svg;
        std::vector<double> m_lastCurve;  // first control, second control, end
    } cases[] = {
        // After a line the current point is the first control point.
        {"M 0 0 L 10 0 S 20 10 30 0", {10, 0, 20, 10, 30, 0}},
        // After a cubic the second control point is reflected through the current point.
        {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", {10, -10, 20, -10, 20, 0}},
        {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0 S 30 5 40 0", {20, 10, 30, 5, 40, 0}},
        {"M 0 0 Q 10 10 20 0", {10 * twoThirds, 10 * twoThirds, 20 - 10 * twoThirds, 10 * twoThirds, 20, 0}},
        // The quadratic smooth reflects a quadratic's control point, but not a cubic's.
        {"M 0 0 Q 10 10 20 0 T 40 0",
         {20 + 10 * twoThirds, -10 * twoThirds, 40 - 10 * twoThirds, -10 * twoThirds, 40, 0}},
        {"M 0 0 C 0 10 10 10 10 0 T 20 0", {10, 0, 20 - 10 * twoThirds, 0, 20, 0}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_svg);
        const std::vector<cairoTest::PathElement> elements = build(entry.m_svg);
        ASSERT_FALSE(elements.empty());
        const cairoTest::PathElement& curve = elements.back();
        ASSERT_EQ(CAIRO_PATH_CURVE_TO, curve.m_type);
        for (size_t point = 0; point < 3; ++point)
            expectPoint(curve.m_points[point], entry.m_lastCurve[2 * point], entry.m_lastCurve[2 * point + 1]);
    }
}

TEST_F(CairoPathBuilding, PointsAreSolvedAgainstTheRectAndTheCurrentPoint)
{
    // A relative point after a close is relative to the last point drawn, not to the subpath start.
    std::vector<cairoTest::PathElement> elements = build("M 10 10 L 20 10 L 20 20 Z l 5 5");
    ASSERT_EQ(6u, elements.size());
    EXPECT_EQ(CAIRO_PATH_CLOSE_PATH, elements[3].m_type);
    EXPECT_EQ(CAIRO_PATH_LINE_TO, elements[5].m_type);
    expectPoint(elements[5].m_points[0], 25, 25);

    // Anchored to the rect's right edge and to its middle.
    qor::Path2D<float>* path = new qor::Path2D<float>();
    qor::ExtVector2<float> corner;
    corner.x = -2;
    corner.y = 3;
    corner.xAnchor = 1;
    corner.yAnchor = 2;
    path->moveTo(corner);
    elements = build(path, qor::Rect<float>(100, 100, 40, 20));
    path->release();
    ASSERT_EQ(1u, elements.size());
    expectPoint(elements[0].m_points[0], 38, 13);
}

TEST_F(CairoPathBuilding, BrokenCommandListsAreSkippedEntryByEntry)
{
    qor::Path2D<float>* path = new qor::Path2D<float>();
    path->pushBackSVGPath("M 1 1");
    qor::IListOfObjects* commands = path->getCommands();
    ASSERT_NE(nullptr, commands);
    commands->pushBack(nullptr);
    qor::IObject* notACommand = qor_createObject<qor::IListOfObjects>();
    commands->pushBack(notACommand);
    // Commands of the double instance share the class GUIDs of the float ones.
    qor::LineToPath2DCommand<double>* doubleLine = new qor::LineToPath2DCommand<double>();
    commands->pushBack(doubleLine);
    qor::Path2DCommand<float>* plainCommand = new qor::Path2DCommand<float>();
    commands->pushBack(plainCommand);
    path->lineTo(qor::ExtVector2<float>());
    // The list holds its own references.
    notACommand->release();
    doubleLine->release();
    plainCommand->release();
    std::vector<cairoTest::PathElement> elements;
    const std::string log = objectTest::logOf([&] { elements = build(path, qor::Rect<float>()); });
    EXPECT_NE(std::string::npos, log.find("pathTest: Path command is NULL, skipped"));
    EXPECT_NE(std::string::npos, log.find("is not a path command, skipped"));
    EXPECT_EQ(2u, std::count(log.begin(), log.end(), '\n'));
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ(CAIRO_PATH_LINE_TO, elements[1].m_type);
    expectPoint(elements[1].m_points[0], 0, 0);
    path->release();
}

TEST_F(CairoPathBuilding, OnlyPathsAreBuilt)
{
    qor::Shape2D<float>* plain = new qor::Shape2D<float>();
    EXPECT_FALSE(qor::appendShapeToCairoPath(m_cr, plain, qor::Rect<float>(), SIGNATURE));
    EXPECT_FALSE(qor::appendShapeToCairoPath(m_cr, nullptr, qor::Rect<float>(), SIGNATURE));
    plain->release();
    // A path without commands builds an empty path.
    qor::Path2D<float>* empty = new qor::Path2D<float>();
    EXPECT_TRUE(build(empty, qor::Rect<float>()).empty());
    empty->release();
}
