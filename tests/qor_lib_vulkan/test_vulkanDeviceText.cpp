// The Vulkan device's text operations over fake glyphs on the real driver: measuring and hit testing
// through the device with their refusals.
#include <string>

#include "vulkan_glyph_support.h"

using vulkanTest::VulkanFonts;

namespace {

const std::string EXTENTS_BITMAP =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&): ";
const std::string EXTENTS_PATH =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsPathRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&): ";
const std::string POINT_IN_TEXT =
    "virtual bool_t qor::VulkanGraphicsDevice::pointInTextToRender(qor::IDeviceFontFace*, const qor::Vector2<float>&, "
    "const char*, size_t, const char*, const qor::Vector2<float>&, float, uint32_t&): ";

} // namespace

TEST_F(VulkanFonts, MeasuresAndHitTestsOverTheFacesGlyphs)
{
    qor::VulkanFontFace* made = face("Sans", 12);
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'a', ' '})));
    const char* text = "a a";
    qor::TextExtents extents;
    EXPECT_EQ(text + 3, m_device->calculateTextExtentsBitmapRendering(made, text, 3, nullptr, 0, extents));
    EXPECT_FLOAT_EQ(15, extents.xAdvance);
    EXPECT_FLOAT_EQ(10 + 6, extents.width);
    EXPECT_FLOAT_EQ(-7, extents.yBearing);
    uint32_t index = 0;
    EXPECT_TRUE(m_device->pointInTextToRender(made, qor::Vector2<float>(0, 0), text, 3, nullptr,
                                              qor::Vector2<float>(12, 3), 10, index));
    EXPECT_EQ(2u, index);

    // The refusals leave the extents and the index alone and answer the text or false.
    qor::VulkanGraphicsDevice* other =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    ASSERT_NE(nullptr, other);
    extents.width = 77;
    const struct {
        qor::VulkanGraphicsDevice* m_device;
        qor::IDeviceFontFace* m_face;
        std::string m_extents;
        std::string m_path;
        std::string m_point;
    } cases[] = {
        {m_device, nullptr, EXTENTS_BITMAP + "The argument fontFace is NULL. Unable to calculate text extents\n",
         EXTENTS_PATH + "The argument fontFace is NULL. Unable to calculate text extents\n",
         POINT_IN_TEXT + "The argument fontFace is NULL. Unable to get point in text to render\n"},
        {other, made,
         EXTENTS_BITMAP +
             "Device font face has been created by a different graphics device. Unable to calculate text extents\n",
         EXTENTS_PATH + "Path rendering is not supported\n",
         POINT_IN_TEXT +
             "Device font face has been created by a different graphics device. Unable to get point in text to "
             "render\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m_extents, objectTest::logOf([&] {
                      EXPECT_EQ(text, c.m_device->calculateTextExtentsBitmapRendering(c.m_face, text, 3, nullptr, 0,
                                                                                       extents));
                  }));
        EXPECT_EQ(c.m_path, objectTest::logOf([&] {
                      EXPECT_EQ(text, c.m_device->calculateTextExtentsPathRendering(c.m_face, text, 3, nullptr, 0,
                                                                                     extents));
                  }));
        EXPECT_EQ(c.m_point, objectTest::logOf([&] {
                      EXPECT_FALSE(c.m_device->pointInTextToRender(c.m_face, qor::Vector2<float>(0, 0), text, 3,
                                                                    nullptr, qor::Vector2<float>(1, 1), 10, index));
                  }));
        EXPECT_FLOAT_EQ(77, extents.width);
        EXPECT_EQ(2u, index);
    }
    other->release();
    made->release();
}
