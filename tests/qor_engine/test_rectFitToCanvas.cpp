// A rect element fitted to its canvas: the rect takes the solved canvas size (not the scaled one)
// before the stretch, so a stretched element is scaled only by the display scaling.
#include "engine_test_support.h"

#include <cstdio>
#include <string>

namespace {

using engineTest::addCanvasElement;
using engineTest::canvasRect;
using engineTest::Page;
using engineTest::rectText;

class RectFitToCanvas : public engineTest::StartedEngine {};

// The matrix's scale along x and y, as "(sx, sy)".
std::string scaleText(const qor::Matrix3x3<float>& matrix)
{
    const qor::Vector3<float> origin = matrix * qor::Vector3<float>(0, 0, 1);
    const qor::Vector3<float> alongX = matrix * qor::Vector3<float>(1, 0, 1);
    const qor::Vector3<float> alongY = matrix * qor::Vector3<float>(0, 1, 1);
    char text[64];
    std::snprintf(text, sizeof(text), "(%g, %g)", static_cast<double>(alongX.x - origin.x),
                  static_cast<double>(alongY.y - origin.y));
    return text;
}

TEST_F(RectFitToCanvas, AStretchedRectFittedToItsCanvasIsScaledOnlyByTheDisplayScaling)
{
    const struct {
        const char* name;
        double displayScaling;
        bool stretched, fitted;
        const char* unfolded;
        const char* scale;
    } cases[] = {
        {"stretched", 1, true, false, "(0, 0, 1600, 800)", "(0.5, 0.75)"},
        {"stretched and fitted", 1, true, true, "(0, 0, 800, 600)", "(1, 1)"},
        {"stretched and fitted, display scaling 2", 2, true, true, "(0, 0, 800, 600)", "(2, 2)"},
        {"fitted, not stretched", 1, false, true, "(0, 0, 800, 600)", "(1, 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page<float> page;
        page.m_engine->setDisplayScaling(c.displayScaling);
        qor::RectElement2D<float>* rect =
            addCanvasElement<qor::RectElement2D<float> >(page.m_root, "rect", canvasRect<float>(0, 0, 800, 600));
        rect->setRect(qor::Rect<float>(0, 0, 1600, 800));
        rect->setStretchToCanvas(c.stretched);
        rect->setFitRectToCanvasSize(c.fitted);
        ASSERT_TRUE(page.frame());
        EXPECT_EQ(c.unfolded, rectText(rect->getElement2DReserved()->getUnfoldedRect()));
        EXPECT_EQ(c.scale, scaleText(rect->getElement2DReserved()->getTempMatrix()));
    }
}

} // namespace
