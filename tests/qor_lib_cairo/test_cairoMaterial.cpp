/*
 * Checks that gradient materials drawn by the device match what cairo paints by itself. A test
 * builds a material node, wraps it in a drawing attribute and paints a 16 x 2 frame with it, then
 * compares the top row with an oracle row made by direct cairo calls with an equivalent pattern.
 * Further tests cover a pattern matrix that has no inverse and the rule that a device material
 * belongs to the device that created it.
 */
#include "qor_shape2D.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace cairoMaterialTests {

namespace {

const qor::ColorRGBA<float> BLACK(0, 0, 0, 1);
const qor::ColorRGBA<float> RED(1, 0, 0, 1);
const qor::ColorRGBA<float> BLUE(0, 0, 1, 1);

// The pairs read position first and colour second, while the stop's constructor takes the colour
// first, hence the swap.
qor::Array<qor::ColorRGBAStop<float> > stops(const std::vector<std::pair<float, qor::ColorRGBA<float> > >& list)
{
    qor::Array<qor::ColorRGBAStop<float> > array;
    for (const auto& stop : list) array.pushBack(qor::ColorRGBAStop<float>(stop.second, stop.first));
    return array;
}

// Both helpers return the 16 pixels of row 0 in the same channel order, so their results can be
// compared directly.
class CairoMaterials : public cairoTest::CairoDeviceFixture {
protected:
    // One 16 x 2 frame with the rect filled by the attribute, optionally under a translation.
    std::vector<uint32_t> paint(qor::IDrawingAttribute* attribute, float shift = 0)
    {
        useOffscreen(16, 2);
        qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
        qor::Matrix3x3<float> matrix;
        matrix.translate(qor::Vector2<float>(shift, 0));
        // The rect covers the whole surface, so a positive shift leaves that many black pixels at
        // the left.
        m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 16, 2), &matrix, nullptr, attribute, nullptr);
        frame(BLACK, buffer);
        buffer->release();
        qor::IImage* image = capture();
        std::vector<uint32_t> all;
        // Row 0 is enough, because the oracle is cut to the same row.
        for (unsigned int x = 0; x < 16; ++x) all.push_back(cairoTest::abgrPixel(image, x, 0));
        image->release();
        return all;
    }

    // The same rect filled by cairo itself with the pattern (destroyed here), as A, B, G, R.
    std::vector<uint32_t> oracle(cairo_pattern_t* pattern, float shift = 0)
    {
        cairo_surface_t* surface = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 2);
        cairo_t* cr = qor_lib_cairo_create(surface);
        qor_lib_cairo_set_source_rgba(cr, 0, 0, 0, 1);
        qor_lib_cairo_paint(cr);
        // With antialiasing on, edge pixels could be blended with the black background and differ
        // from the device's.
        qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // Only the rect is moved here; the pattern stays in surface coordinates, so the caller has
        // to build any shift into the pattern's own points.
        qor_lib_cairo_rectangle(cr, shift, 0, 16, 2);
        qor_lib_cairo_set_source(cr, pattern);
        qor_lib_cairo_fill(cr);
        // The context holds its own reference to its source, so the caller's can be dropped here.
        // A pattern therefore serves for one oracle call only.
        qor_lib_cairo_pattern_destroy(pattern);
        std::vector<uint32_t> all = cairoTest::surfacePixels(surface);
        // The surface has 32 pixels in two rows; the first 16 are kept to match paint().
        all.resize(16);
        qor_lib_cairo_destroy(cr);
        qor_lib_cairo_surface_destroy(surface);
        return all;
    }

    // Takes over the caller's reference to the node and releases it. The returned attribute is the
    // caller's to release and keeps the material in use.
    cairoTest::TestDrawingAttribute* gradient(qor::IMaterialNode* node)
    {
        qor::IMaterial* systemMaterial = material(node);
        cairoTest::TestDrawingAttribute* made = attribute(systemMaterial);
        systemMaterial->release();
        node->release();
        return made;
    }

    // A horizontal gradient at y = 0. The caller owns the returned node, normally by passing it
    // straight to gradient().
    static qor::ILinearPatternTexture2DMaterialNode* linear(float from, float to,
                                                            const qor::Array<qor::ColorRGBAStop<float> >& colors,
                                                            int extend, bool_t absolute = 0)
    {
        qor::ILinearPatternTexture2DMaterialNode* node = qor_createObject<qor::ILinearPatternTexture2DMaterialNode>();
        node->setStartPoint(qor::Vector2<float>(from, 0));
        node->setEndPoint(qor::Vector2<float>(to, 0));
        node->setColorStops(colors);
        node->setExtend(qor::ExtendEnum(extend));
        node->setAbsoluteCoords(absolute);
        return node;
    }
};

} // namespace

TEST_F(CairoMaterials, LinearGradientsAreCairosOwn)
{
    const auto redToBlue = stops({{0.0f, RED}, {1.0f, BLUE}});
    // Stops in order; extend NONE is padded; repeat and mirror as cairo's.
    const struct {
        // The integer is cast to the engine's extend enum, and the second column is the cairo mode
        // it must look like.
        int m_extend;
        cairo_extend_t m_cairoExtend;
    } extends[] = {{0, CAIRO_EXTEND_PAD}, {1, CAIRO_EXTEND_REPEAT}, {2, CAIRO_EXTEND_REFLECT}};
    for (const auto& entry : extends) {
        SCOPED_TRACE(entry.m_extend);
        // The gradient spans only x = 2 to 10, so the extend mode shows on both sides. At the
        // centre of pixel 12 the position is (12.5 - 2) / 8 = 1.3125: padding gives blue,
        // repeating gives 0.3125 and reflecting gives 0.6875.
        cairoTest::TestDrawingAttribute* made = gradient(linear(2, 10, redToBlue, entry.m_extend));
        cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_linear(2, 0, 10, 0);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 0, 0, 1);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 1, 1);
        qor_lib_cairo_pattern_set_extend(pattern, entry.m_cairoExtend);
        EXPECT_EQ(oracle(pattern), paint(made));
        made->release();
    }
    // Fewer than two stops: white to black.
    for (const auto& few : {stops({}), stops({{0.5f, RED}})}) {
        // The single red stop must leave no trace; both lists give the same white to black ramp.
        cairoTest::TestDrawingAttribute* made = gradient(linear(0, 16, few, 0));
        cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_linear(0, 0, 16, 0);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, 1);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, 1);
        qor_lib_cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        EXPECT_EQ(oracle(pattern), paint(made));
        made->release();
    }
}

// Radial gradients from circle to circle, centres as stored (their anchors are not applied).
TEST_F(CairoMaterials, RadialGradientsAreCairosOwn)
{
    const auto redToBlue = stops({{0.0f, RED}, {1.0f, BLUE}});
    // The start centre carries anchors 3, 3 and the end centre 0, 0. If anchors were applied, the
    // start circle would move and the images would differ.
    const auto radial = [&](float startX, float startRadius, float endX, float endRadius) {
        qor::IRadialPatternTexture2DMaterialNode* node = qor_createObject<qor::IRadialPatternTexture2DMaterialNode>();
        node->setStartCircle(qor::Circle<float>(qor::ExtVector2<float>(qor::Vector2<float>(startX, 1), 3, 3),
                                                startRadius));
        node->setEndCircle(qor::Circle<float>(qor::ExtVector2<float>(qor::Vector2<float>(endX, 1), 0, 0), endRadius));
        node->setColorStops(redToBlue);
        node->setExtend(qor::ExtendEnum(1));
        return node;
    };
    cairoTest::TestDrawingAttribute* made = gradient(radial(8, 1, 6, 5));
    // The arguments are centre and radius of each circle: (8, 1) with radius 1, then (6, 1) with
    // radius 5.
    cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_radial(8, 1, 1, 6, 1, 5);
    qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 0, 0, 1);
    qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 1, 1);
    qor_lib_cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    const std::vector<uint32_t> expected = oracle(pattern);
    EXPECT_EQ(expected, paint(made));
    // Guards against a comparison of two evenly coloured rows, which would pass without any
    // gradient.
    EXPECT_NE(expected.front(), expected[8]);
    made->release();
}

// The pattern follows the element's matrix, unless it is in absolute coordinates.
TEST_F(CairoMaterials, PatternsFollowTheElementUnlessAbsolute)
{
    const auto redToBlue = stops({{0.0f, RED}, {1.0f, BLUE}});
    for (bool_t absolute : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(int(absolute));
        cairoTest::TestDrawingAttribute* made = gradient(linear(0, 8, redToBlue, 0, absolute));
        // The rect is shifted by 4 in both cases. A pattern that follows it runs from 4 to 12,
        // while an absolute one stays at 0 to 8 and is already past its middle where the rect
        // begins.
        const float start = absolute ? 0.0f : 4.0f;
        cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_linear(start, 0, start + 8, 0);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 0, 0, 1);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 1, 1);
        qor_lib_cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        EXPECT_EQ(oracle(pattern, 4), paint(made, 4));
        made->release();
    }
}

// A pattern placement without inverse is not handed to cairo (it would put the context into its
// error state): nothing is drawn, and later records and frames draw as usual. The WARNING names
// the node by its address, written 0x and its hex digits once.
TEST_F(CairoMaterials, BrokenPatternsPaintNothing)
{
    qor::ILinearPatternTexture2DMaterialNode* flat = linear(0, 8, stops({}), 0);
    qor::UniformControl<qor::Matrix3x3<float> > scale;
    // A scale of 0 along x makes the determinant 0, so the matrix has no inverse.
    scale.staticValue.scale(qor::Vector2<float>(0, 1));
    flat->setTransform(scale);
    std::ostringstream address;
    // Converted to the interface first, because a base class pointer may hold a different address
    // than the pointer to the derived object.
    address << std::hex << reinterpret_cast<uintptr_t>(static_cast<qor::IMaterialNode*>(flat));
    cairoTest::TestDrawingAttribute* singular = gradient(flat);
    cairoTest::TestDrawingAttribute* red = colorAttribute(RED);
    useOffscreen(16, 2);
    qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
    m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 8, 2), nullptr, nullptr, red, nullptr);
    // Covers the same area as the red rect. If it were painted, its default white to black ramp
    // would replace the red.
    m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 8, 2), nullptr, nullptr, singular, nullptr);
    const std::string log = objectTest::logOf([&] { frame(BLACK, buffer); });
    EXPECT_EQ("Pattern matrix of material node:0x" + address.str() + " cannot be inverted, nothing is painted\n",
              cairoTest::messages(log));
    // An error status in a cairo context is sticky and turns later drawing calls into no-ops, so
    // it must still be success after the frame.
    EXPECT_EQ(CAIRO_STATUS_SUCCESS, qor_lib_cairo_status(m_device->m_cairo));
    qor::IImage* image = capture();
    // In A, B, G, R order this is opaque red, left from the first rect; pixel 12 lies outside both
    // rects and keeps the black background.
    EXPECT_EQ(0xFF0000FFu, cairoTest::abgrPixel(image, 3, 0));
    EXPECT_EQ(0xFF000000u, cairoTest::abgrPixel(image, 12, 0));
    image->release();
    buffer->release();
    red->release();
    singular->release();
}

TEST_F(CairoMaterials, DeviceMaterialsOfThisDeviceOnly)
{
    qor::IColorRGBAMaterialNode* node = colorNode(RED);
    qor::IMaterial* systemMaterial = material(node);
    qor::IDeviceMaterial* made = m_device->createDeviceMaterialFromSystemResource(systemMaterial, nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(QOR_CAIRO_MATERIAL_CLASS_GUID, made->getClassGUID());
    // A second device, there only to be refused: deleting a material it did not create must return
    // false and log the reason.
    qor::CairoGraphicsDevice* other = makeDevice(0);
    EXPECT_NE(std::string::npos,
              objectTest::logOf([&] { EXPECT_FALSE(other->deleteDeviceMaterial(made)); })
                  .find("Device material has been created by a different graphics device. Unable to delete"));
    EXPECT_NE(std::string::npos,
              objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->createDeviceMaterialFromSystemResource(nullptr, nullptr)); })
                  .find("System resource is NULL. Unable to create device material"));
    // The creating device accepts the deletion. The test still holds its own reference and
    // releases it below.
    EXPECT_TRUE(m_device->deleteDeviceMaterial(made));
    other->release();
    made->release();
    systemMaterial->release();
    node->release();
}

} // namespace cairoMaterialTests
