// The Vulkan device's font faces and glyphs over fake font services: shared system faces, glyph
// textures made only for announced codes, the conversion protocol and the refusals.
#include "qor_vulkanImageTexture.h"

#include <string>

#include "vulkan_glyph_support.h"

using vulkanTest::FAKE_UNLOADABLE_CODE;
using vulkanTest::FakeSystemFace;
using vulkanTest::VulkanFonts;
using vulkanTest::fakeFonts;

namespace {

// Each prefix is the function field of a log line, spelled as the full signature. The tests
// compare whole logs, so changing a parameter type, a const or the virtual of one of these methods
// breaks them even when behaviour stays the same.
const std::string UPDATE =
    "virtual bool_t qor::VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(qor::IDeviceFontFace*, const "
    "qor::HashMap<unsigned int, unsigned int>&): ";
const std::string DELETE = "virtual bool_t qor::VulkanGraphicsDevice::deleteDeviceFontFace(qor::IDeviceFontFace*): ";
const std::string CREATE = "virtual qor::IDeviceFontFace* "
                           "qor::VulkanGraphicsDevice::createDeviceFontFaceFromFontDescription(const "
                           "qor::FontDescription&): ";
// Updating a face starts the conversion itself, so a failed start is logged under this name and
// not under UPDATE.
const std::string BEGIN = "bool_t qor::VulkanGraphicsDevice::beginGlyphsConvertion(const qor::FontDescription&, void*&): ";

} // namespace

TEST_F(VulkanFonts, SizesShareOneSystemFacePerFamilyAndStyle)
{
    qor::VulkanFontFace* small = face("Sans", 12);
    qor::VulkanFontFace* large = face("Sans", 20);
    qor::VulkanFontFace* bold = face("Sans", 12, 1);
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, large);
    ASSERT_NE(nullptr, bold);
    EXPECT_EQ(small->m_systemFontFace, large->m_systemFontFace);
    EXPECT_NE(small->m_systemFontFace, bold->m_systemFontFace);
    // Three faces, two system faces: regular Sans serves sizes 12 and 20, bold Sans has its own.
    // The count is asserted because entries 0 and 1 are indexed further down.
    ASSERT_EQ(2u, fakeFonts().m_faces.size());
    std::string keys;
    for (auto it = m_device->m_systemFontFaces.begin(); it != m_device->m_systemFontFaces.end(); ++it)
        keys += std::string(it->m_first.m_data) + " ";
    // The key holds the family and style flags but no size, which is why 12 and 20 meet in one
    // entry. The expected text also fixes the order of iteration, regular before bold.
    EXPECT_EQ("Sans-B:0-I:0-U:0-S:0-R:0 Sans-B:1-I:0-U:0-S:0-R:0 ", keys);
    // Each creation sets the shared face to its own size and keeps the metrics read at that size.
    EXPECT_FLOAT_EQ(12, small->getSizeMetrics().m_height);
    // The small face still reads 12 above although creating this one set the shared system face to
    // 20 afterwards, so metrics have to be stored per face and not read from the system face on
    // demand.
    EXPECT_FLOAT_EQ(20, large->getSizeMetrics().m_height);
    EXPECT_STREQ("Sans", large->m_fontDescription.m_family.m_data);
    EXPECT_FLOAT_EQ(20, large->m_fontDescription.m_size);

    // A family the services cannot open: nothing is cached.
    EXPECT_EQ(CREATE + "Unable to create font face\n", objectTest::logOf([&] { EXPECT_EQ(nullptr, face("Missing", 12)); }));
    EXPECT_EQ(2u, m_device->m_systemFontFaces.getSize());

    // Deleting a face leaves the cache; a later face of the key of any size finds it.
    EXPECT_TRUE(m_device->deleteDeviceFontFace(small));
    // Deleting only detaches the face from its system face; the object itself lives until the
    // release below.
    EXPECT_EQ(nullptr, small->m_systemFontFace);
    // With both regular faces gone, only the cache can still supply the system face that the size
    // 30 request gets.
    small->release();
    large->release();
    qor::VulkanFontFace* again = face("Sans", 30);
    EXPECT_EQ(fakeFonts().m_faces[0].get(), again->m_systemFontFace);
    again->release();
    // The last face goes before the system faces do, so none of them is left pointing at a deleted
    // one.
    bold->release();
    // The device deletes what it cached when it goes.
    m_device->releaseSystemFontFaces();
    EXPECT_TRUE(m_device->m_systemFontFaces.isEmpty());
    EXPECT_TRUE(fakeFonts().m_faces[0]->m_deleted && fakeFonts().m_faces[1]->m_deleted);
}

TEST_F(VulkanFonts, GlyphTexturesAreMadeOnlyForAnnouncedCodes)
{
    qor::VulkanFontFace* made = face("Sans", 16);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'A', ' ', 255, 256, 0x20AC}))); }));
    // Rasterised at the description's size, with one pixel of padding.
    EXPECT_FLOAT_EQ(16, static_cast<FakeSystemFace*>(made->m_systemFontFace)->m_charSize);
    // The update has to close the conversion it opened, since a begin is refused while one is
    // running.
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    qor::VulkanGlyph* a = made->getGlyph('A');
    ASSERT_NE(nullptr, a);
    EXPECT_FLOAT_EQ(6, a->m_width);
    EXPECT_FLOAT_EQ(8, a->m_height);
    EXPECT_EQ(qor::Vector2<float>(-1, 7), a->m_bitmapOffset);
    EXPECT_EQ(qor::Vector2<float>(5, 0), a->m_advance);
    ASSERT_NE(nullptr, a->m_texture);
    EXPECT_EQ(6u, a->m_texture->getWidth());
    EXPECT_EQ(8u, a->m_texture->getHeight());
    // Glyph textures stay at one luminance channel, unlike textures made from images, which are
    // converted to RGBA_32.
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, a->m_texture->getInternalFormat());
    EXPECT_NE(nullptr, a->m_texture->m_imageView);
    // 255 in the table, 256 and above in the map; a space advances without a texture.
    EXPECT_EQ(made->m_glyphs[255], made->getGlyph(255));
    EXPECT_NE(nullptr, made->getGlyph(255));
    // The two entries are 256 and 0x20AC; 'A', the space and 255 sit in the array.
    EXPECT_EQ(2u, made->m_glyphMap.getSize());
    EXPECT_FLOAT_EQ(9, made->getGlyph(0x20AC)->m_advance.x);
    qor::VulkanGlyph* space = made->getGlyph(' ');
    ASSERT_NE(nullptr, space);
    EXPECT_EQ(nullptr, space->m_texture);
    EXPECT_FLOAT_EQ(5, space->m_advance.x);
    // Looking up a code that was not announced gives null and does not rasterise it, whether it
    // would belong to the array ('B') or to the map (257).
    EXPECT_EQ(nullptr, made->getGlyph('B'));
    EXPECT_EQ(nullptr, made->getGlyph(257));

    // Codes the face holds are not rasterised again.
    const size_t converted = fakeFonts().m_converted.size();
    // 'A' and 256 are already held, so 'B' alone adds one conversion.
    EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'A', 256, 'B'})));
    EXPECT_EQ(converted + 1, fakeFonts().m_converted.size());
    // The same pointer comes back: a later update does not replace glyphs that exist.
    EXPECT_EQ(a, made->getGlyph('A'));

    // The glyph textures upload with the next frame.
    EXPECT_TRUE(frame(qor::ColorRGBA<float>(0, 0, 0, 1)));

    // Deleting clears both tables once; a second delete finds nothing.
    EXPECT_TRUE(m_device->deleteDeviceFontFace(made));
    EXPECT_EQ(nullptr, made->getGlyph('A'));
    EXPECT_EQ(nullptr, made->getGlyph(0x20AC));
    EXPECT_TRUE(made->m_glyphMap.isEmpty());
    EXPECT_STREQ("Sans", made->m_fontDescription.m_family.m_data);
    // The size falls from 16 to 12, so a deleted face no longer tells the size it was made with.
    EXPECT_FLOAT_EQ(12, made->m_fontDescription.m_size);
    EXPECT_TRUE(m_device->deleteDeviceFontFace(made));
    // Without its system face the face cannot rasterise any more.
    EXPECT_EQ(BEGIN + "Unable to begin glyphs convertion. Cannot set char size\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'A'}))); }));
    made->release();
}

TEST_F(VulkanFonts, AFailedCodeEndsTheUpdateAndKeepsTheGlyphsBefore)
{
    qor::VulkanFontFace* made = face("Sans", 12);
    ASSERT_NE(nullptr, made);
    // The result depends on the order of the walk: 'x' is made, 65535 fails and 'y' is not
    // reached. That is not numeric order, as 'y' is 121.
    EXPECT_EQ(UPDATE + "Unable to create glyph texture for charCode:65535\n", objectTest::logOf([&] {
                  EXPECT_FALSE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'x', FAKE_UNLOADABLE_CODE, 'y'})));
              }));
    EXPECT_NE(nullptr, made->getGlyph('x'));
    EXPECT_EQ(nullptr, made->getGlyph('y'));
    // The failure path must end the conversion too, or the retry with 'y' would be refused as
    // already started.
    EXPECT_FALSE(m_device->m_glyphsConversionStarted);
    EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'y'})));
    made->release();
}

TEST_F(VulkanFonts, ConversionProtocolAndRefusals)
{
    qor::VulkanFontFace* made = face("Sans", 12);
    ASSERT_NE(nullptr, made);
    // The begin call takes the pointer by non-const reference, so it gets a local copy and cannot
    // write to the face's own member.
    void* systemFace = made->m_systemFontFace;
    EXPECT_TRUE(m_device->beginGlyphsConvertion(made->m_fontDescription, systemFace));
    EXPECT_EQ(BEGIN + "This function cannot be called if the glyphs convertion already started\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_device->beginGlyphsConvertion(made->m_fontDescription, systemFace)); }));
    // One end is enough: the refused second begin did not nest, so the next end finds nothing
    // started.
    m_device->endGlyphsConvertion();
    EXPECT_EQ("void qor::VulkanGraphicsDevice::endGlyphsConvertion(): The glyphs convertion didn't started at all, "
              "unable to end\n",
              objectTest::logOf([&] { m_device->endGlyphsConvertion(); }));
    EXPECT_EQ("qor::GlyphBitmapInfo* qor::VulkanGraphicsDevice::convertGlyphToBitmap(uint32_t): Unable to convert glyph "
              "if the convertion has not been started before\n",
              objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->convertGlyphToBitmap('A')); }));

    // A device that was never initialised, and a face it did not make.
    qor::VulkanGraphicsDevice* other =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    // This device serves twice, first as the uninitialised one and later as the foreign owner of a
    // face.
    ASSERT_NE(nullptr, other);
    // Both helpers check that the call returns false and hand back its log, so each comparison
    // below covers the result and the message.
    const auto update = [&](qor::VulkanGraphicsDevice* device, qor::IDeviceFontFace* target) {
        return objectTest::logOf([&] { EXPECT_FALSE(device->updateDeviceFontFaceUsedGlyphs(target, codes({'A'}))); });
    };
    const auto erase = [&](qor::VulkanGraphicsDevice* device, qor::IDeviceFontFace* target) {
        return objectTest::logOf([&] { EXPECT_FALSE(device->deleteDeviceFontFace(target)); });
    };
    // The face belongs to another device as well, yet only the missing initialisation is reported,
    // so that test comes before the ownership test.
    EXPECT_EQ(UPDATE + "This graphics device has not been initialized yet. Unable to update device font face\n",
              update(other, made));
    EXPECT_EQ(DELETE + "This graphics device has not been initialized yet. Unable to delete device font face\n",
              erase(other, made));
    EXPECT_EQ(CREATE + "This graphics device has not been initialized yet\n", objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, other->createDeviceFontFaceFromFontDescription(qor::FontDescription()));
              }));
    EXPECT_EQ(UPDATE + "Device font face is NULL. Unable to update\n", update(m_device, nullptr));
    EXPECT_EQ(DELETE + "Device font face is NULL. Unable to delete\n", erase(m_device, nullptr));
    // Ownership is judged by the device stored in the face, so swapping it is enough to make the
    // face foreign.
    made->setDevice(other);
    EXPECT_EQ(UPDATE + "Device font face has been created by a different graphics device. Unable to update\n",
              update(m_device, made));
    EXPECT_EQ(DELETE + "Device font face has been created by a different graphics device. Unable to delete\n",
              erase(m_device, made));
    // The real owner is restored before the other device is released, so the face does not refer
    // to that device when its own release runs.
    made->setDevice(m_device);
    other->release();
    made->release();
}
