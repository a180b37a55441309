// A record's transform reaches cairo with all six affine terms: rects drawn rotated and sheared
// land on exactly the pixels their transform maps them to.
#include "qor_cairoCommandBuffer.h"

#include <string>

#include "cairo_test_support.h"

namespace {

class CairoRecordMatrix : public cairoTest::CairoDeviceFixture {};

// The transform of the cairo matrix (xx, yx, xy, yy, x0, y0): x' = xx x + xy y + x0, y' = yx x + yy y + y0.
qor::Matrix3x3<float> affine(float xx, float yx, float xy, float yy, float x0, float y0)
{
    qor::Matrix3x3<float> matrix;
    const float elements[9] = {xx, yx, 0, xy, yy, 0, x0, y0, 1};
    for (int i = 0; i < 9; ++i) matrix.v[i] = elements[i];
    return matrix;
}

TEST_F(CairoRecordMatrix, RotatedAndShearedRectsLandWhereTheirTransformMapsThem)
{
    const uint32_t RED_ABGR = 0xFF0000FF;
    const struct {
        const char* name;
        qor::Rect<float> rect;
        qor::Matrix3x3<float> transform;
        const char* pixels;  // '#' red, '.' the black clear colour; pixel centres decide coverage
    } cases[] = {
        {"rotated a quarter turn", qor::Rect<float>(0, 0, 4, 2), affine(0, 1, -1, 0, 6, 1),
         "..........\n"
         "....##....\n"
         "....##....\n"
         "....##....\n"
         "....##....\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {"x sheared by y", qor::Rect<float>(0, 0, 2, 4), affine(1, 0, 1, 1, 1.5f, 1),
         "..........\n"
         "..##......\n"
         "...##.....\n"
         "....##....\n"
         ".....##...\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {"y sheared by x", qor::Rect<float>(0, 0, 4, 2), affine(1, 1, 0, 1, 1, 1.5f),
         "..........\n"
         "..........\n"
         ".#........\n"
         ".##.......\n"
         "..##......\n"
         "...##.....\n"
         "....#.....\n"
         "..........\n"},
    };
    useOffscreen(10, 8);
    cairoTest::TestDrawingAttribute* red = colorAttribute(qor::ColorRGBA<float>(1, 0, 0, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
        m_device->cmdDraw2DRect(buffer, c.rect, &c.transform, nullptr, red, nullptr);
        frame(qor::ColorRGBA<float>(0, 0, 0, 1), buffer);
        qor::IImage* image = capture();
        ASSERT_NE(nullptr, image);
        std::string drawn;
        for (unsigned int y = 0; y < image->getHeight(); ++y) {
            for (unsigned int x = 0; x < image->getWidth(); ++x)
                drawn += cairoTest::abgrPixel(image, x, y) == RED_ABGR ? '#' : '.';
            drawn += '\n';
        }
        image->release();
        buffer->release();
        EXPECT_EQ(c.pixels, drawn);
    }
    red->release();
}

} // namespace
