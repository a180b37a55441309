/*
 * Uploads small images with known bytes through the cairo texture classes and compares the raw
 * surface memory, sizes and exact log text that result. The fixture's helpers build a source
 * image, make a texture bound to the fixture's device and read bytes back from a surface. The
 * tests then go from direct texture updates to calls on the device: creation from system textures
 * with atlas rects, sub-image updates, deletion, and last the uniform buffers. Refused calls are
 * checked by both their return value and their message in nearly every case, so rewording a log
 * line breaks these tests. Objects are released by hand at the end of each test.
 */
#include "qor_cairoTexture.h"
#include "qor_cairoUniformBuffer.h"
#include "qor_variableDescriptor.h"
#include "qor_variableValue.h"

#include <cstring>
#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace {

// No pixel format of its own: given to a texture update as the internal format, it makes the
// texture take the format of the image, so it cannot work when the image is null.
const qor::PixelFormatEnum FROM_IMAGE = qor::PixelFormatEnum(-1);

// The image and texture helpers return new objects that the calling test owns and must release.
class CairoTextures : public cairoTest::CairoDeviceFixture {
protected:
    // An image of the format whose bytes are given row after row (rows packed, pitch from the image).
    static qor::IImage* image(unsigned int width, unsigned int height, qor::PixelFormatEnum format,
                              const std::vector<unsigned char>& bytes = {})
    {
        // Width, height and format come from the caller. With no bytes given, the pixel data stays
        // as init leaves it, which is enough for tests that only need the size.
        qor::IImage* made = qor_createObjectFromAssociatedName<qor::IImage>();
        made->init(width, height, 0, format, qor::ColorSpaceEnum(0), FROM_IMAGE, 0);
        if (!bytes.empty()) {
            // The byte count must be a multiple of height, since a remainder would be dropped
            // here. One RGB24 pixel in one row gives 3 / 1 = 3 bytes per row.
            const size_t rowBytes = bytes.size() / height;
            // Rows are copied one at a time because the image's pitch may be larger than the
            // packed row; a single copy would then shift every row after the first.
            for (unsigned int row = 0; row < height; ++row)
                std::memcpy(static_cast<unsigned char*>(made->getData()) + size_t(row) * made->getPitch(),
                            bytes.data() + row * rowBytes, rowBytes);
        }
        return made;
    }

    qor::CairoImageTexture2D* texture()
    {
        qor::CairoImageTexture2D* made = new qor::CairoImageTexture2D();
        // Without a device, update returns false and logs nothing, so a texture made without this
        // line would fail with no hint of the cause.
        made->setDevice(m_device);
        return made;
    }

    // Copies count bytes of row y, starting at x. Here x is a byte offset, not a pixel index, so
    // pixel 2 of an ARGB32 row would start at x = 8. Nothing is bounds-checked: the caller keeps x
    // + count inside the surface memory.
    static std::vector<unsigned char> surfaceBytes(cairo_surface_t* surface, int x, int y, int count)
    {
        // Cairo asks for a flush before its pixel memory is read directly, as drawing may still be
        // pending.
        qor_lib_cairo_surface_flush(surface);
        // The row offset uses cairo's own stride, because cairo may pad rows beyond width times
        // pixel size.
        const unsigned char* data = qor_lib_cairo_image_surface_get_data(surface) +
                                    size_t(y) * size_t(qor_lib_cairo_image_surface_get_stride(surface));
        return std::vector<unsigned char>(data + x, data + x + count);
    }
};

} // namespace

TEST_F(CairoTextures, ImagesLandPremultipliedInTheSurfaceFormatOfTheirPixelFormat)
{
    // Each case gives one source pixel in the byte order of its image format and the bytes
    // expected in surface memory. ARGB32 and RGB24 are native 32-bit words in cairo, so the B, G,
    // R order holds on little-endian machines.
    const struct {
        qor::PixelFormatEnum m_format;
        std::vector<unsigned char> m_pixel;
        cairo_format_t m_surfaceFormat;
        // Its length also sets how many bytes are compared. The RGB24 case lists three, which
        // leaves the unused fourth byte unchecked.
        std::vector<unsigned char> m_surface;
    } cases[] = {
        // Half-transparent red: 255 x 128 / 255 = 128 in B, G, R, A memory order.
        {qor::PIXEL_FORMAT_ARGB_32, {128, 255, 0, 0}, CAIRO_FORMAT_ARGB32, {0, 0, 128, 128}},
        {qor::PIXEL_FORMAT_RGBA_32, {255, 0, 0, 128}, CAIRO_FORMAT_ARGB32, {0, 0, 128, 128}},
        // RGB24: blue, green, red and an unused byte.
        {qor::PIXEL_FORMAT_RGB_24, {10, 20, 30}, CAIRO_FORMAT_RGB24, {30, 20, 10}},
        {qor::PIXEL_FORMAT_LUMINANCE_8, {77}, CAIRO_FORMAT_A8, {77}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int(entry.m_format));
        qor::IImage* source = image(1, 1, entry.m_format, entry.m_pixel);
        qor::CairoImageTexture2D* made = texture();
        // Width and height of 0 together with FROM_IMAGE leave size and format to the image, which
        // the checks for width 1 and the entry's format confirm.
        ASSERT_TRUE(made->update(0, 0, FROM_IMAGE, source));
        ASSERT_NE(nullptr, made->m_surface);
        EXPECT_EQ(entry.m_surfaceFormat, qor_lib_cairo_image_surface_get_format(made->m_surface));
        EXPECT_EQ(entry.m_surface, surfaceBytes(made->m_surface, 0, 0, int(entry.m_surface.size())));
        EXPECT_EQ(1u, made->getWidth());
        EXPECT_EQ(entry.m_format, made->getInternalFormat());
        // The texture keeps a copy of the stride. It has to be cairo's value and not the packed
        // row size: one A8 pixel is 1 byte wide, but cairo aligns rows to 4 bytes.
        EXPECT_EQ(qor_lib_cairo_image_surface_get_stride(made->m_surface), made->m_stride);
        made->release();
        source->release();
    }
}

// Takes one texture through refused and accepted updates in turn, so each step also shows that an
// earlier refusal does not block a later valid update.
TEST_F(CairoTextures, UpdateRefusals)
{
    qor::CairoImageTexture2D* made = texture();
    // Starts as true, so the first false below can only come from the refused call.
    bool_t updated = 1;
    EXPECT_EQ("Image is NULL. Unable to set values from image\n",
              cairoTest::messages(objectTest::logOf([&] { updated = made->update(0, 0, FROM_IMAGE, nullptr); })));
    EXPECT_FALSE(updated);
    // A null image is not the fault here, since size and format are given. The format is refused,
    // and the message prints its value in hexadecimal.
    EXPECT_EQ("internalFormat:0x5A is not supported, unable to update cairo image surface\n",
              cairoTest::messages(objectTest::logOf([&] { updated = made->update(4, 4, qor::PIXEL_FORMAT_RGBA_64, nullptr); })));
    EXPECT_FALSE(updated);
    // Without an image the surface is transparent; a texture larger than its image keeps the rest so.
    ASSERT_TRUE(made->update(4, 2, qor::PIXEL_FORMAT_ARGB_32, nullptr));
    // Reads the first 8 bytes of row 1, which are two of the four pixels in the second row.
    EXPECT_EQ(std::vector<unsigned char>(8, 0), surfaceBytes(made->m_surface, 0, 1, 8));
    // The bytes are A = 255, R = 1, G = 2, B = 3, so the surface should hold 3, 2, 1, 255. Three
    // different colour values make a swapped channel visible.
    qor::IImage* source = image(1, 1, qor::PIXEL_FORMAT_ARGB_32, {255, 1, 2, 3});
    ASSERT_TRUE(made->update(3, 1, qor::PIXEL_FORMAT_ARGB_32, source));
    // Premultiplied as x * alpha / 255 rounded: an opaque pixel keeps its colour.
    EXPECT_EQ((std::vector<unsigned char>{3, 2, 1, 255, 0, 0, 0, 0}), surfaceBytes(made->m_surface, 0, 0, 8));
    // A size cairo cannot hold gives its error surface: refused, and the texture has no surface.
    EXPECT_EQ("Unable to create new cairo image surface\n",
              cairoTest::messages(objectTest::logOf([&] { updated = made->update(70000, 70000, qor::PIXEL_FORMAT_ARGB_32, nullptr); })));
    EXPECT_FALSE(updated);
    // The 3 x 1 surface of the previous update is gone as well: a failed resize does not fall back
    // to the old content.
    EXPECT_EQ(nullptr, made->m_surface);
    source->release();
    made->release();
    // A texture without a device is refused silently.
    qor::CairoImageTexture2D* loose = new qor::CairoImageTexture2D();
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_FALSE(loose->update(1, 1, qor::PIXEL_FORMAT_ARGB_32, nullptr)); }));
    loose->release();
}

// Covers the path from a system texture to a device texture with one sub texture per atlas rect,
// then an update whose atlas fails while the texture itself succeeds.
TEST_F(CairoTextures, SystemTexturesWithAtlasRects)
{
    qor::IImageTexture2D* system = qor_createObject<qor::IImageTexture2D>();
    system->initImageData(8, 4, qor::PIXEL_FORMAT_ARGB_32, FROM_IMAGE, 0);
    // Pixel (5, 1) opaque red, as bytes A, R, G, B.
    unsigned char* pixel = static_cast<unsigned char*>(system->getImageData()->getData()) +
                           system->getImageData()->getPitch() + 5 * 4;
    // Only alpha and red are written. The expected 0, 0, 255, 255 further down relies on green and
    // blue already being zero.
    pixel[0] = 255;
    pixel[1] = 255;
    system->pushBackTextureAtlasRect(qor::Rect<int>(0, 0, 4, 4));
    system->pushBackTextureAtlasRect(qor::Rect<int>(4, 0, 4, 2));
    system->pushBackTextureAtlasRect(qor::Rect<int>(5, 1, 1, 1));
    qor::IDeviceImageTexture2D* made = m_device->createDeviceImageTexture2DFromSystemResource(system);
    ASSERT_NE(nullptr, made);
    // The device texture must still lead back to the system texture it was made from.
    EXPECT_EQ(static_cast<qor::IObject*>(system), made->getSystemResource(0));
    qor::IArrayOfObjects* atlas = made->getTextureAtlas();
    ASSERT_NE(nullptr, atlas);
    ASSERT_EQ(3u, atlas->getSize());
    // Width and height of the three rects in the order they were pushed; the atlas keeps that
    // order.
    const unsigned int sizes[3][2] = {{4, 4}, {4, 2}, {1, 1}};
    for (unsigned int index = 0; index < 3; ++index) {
        qor::CairoImageTexture2D* sub = dynamic_cast<qor::CairoImageTexture2D*>(atlas->get(index));
        ASSERT_NE(nullptr, sub);
        EXPECT_EQ(sizes[index][0], sub->getWidth());
        EXPECT_EQ(sizes[index][1], sub->getHeight());
    }
    // The third rect covers just pixel (5, 1), the one painted red. Finding B, G, R, A = 0, 0,
    // 255, 255 at its origin proves that both the x and the y offset of the rect were applied.
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 255, 255}),
              surfaceBytes(dynamic_cast<qor::CairoImageTexture2D*>(atlas->get(2))->m_surface, 0, 0, 4));
    // A rect past the image drops the atlas and keeps the whole texture.
    system->pushBackTextureAtlasRect(qor::Rect<int>(6, 0, 3, 1));
    // The new rect ends at 6 + 3 = 9, past the width of 8. The update still returns true, so
    // callers learn of the lost atlas only from the log or from the atlas itself.
    const std::string log = cairoTest::messages(objectTest::logOf([&] {
        EXPECT_TRUE(m_device->updateImageTexture2DFromSystemResource(made, system));
    }));
    EXPECT_EQ("src x:6 + src width:3 is greater than subimage width:8. Unable to update device texture\n"
              "Unable to update texture atlas sub textures\n",
              log);
    // Either a null atlas or an empty array counts as dropped, so code reading the atlas has to
    // handle both.
    EXPECT_TRUE(made->getTextureAtlas() == nullptr || made->getTextureAtlas()->getSize() == 0);
    EXPECT_NE(nullptr, dynamic_cast<qor::CairoImageTexture2D*>(made)->m_surface);
    made->release();
    // A system texture without image data.
    qor::IImageTexture2D* empty = qor_createObject<qor::IImageTexture2D>();
    // Two lines are expected: the reason first, then the failure of the update as a whole.
    // Creation returns null and leaves nothing to release.
    EXPECT_EQ("Image is NULL. Unable to set values from image\nUnable to update texture data\n",
              cairoTest::messages(objectTest::logOf(
                  [&] { EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromSystemResource(empty)); })));
    empty->release();
    system->release();
}

// One sub-image update sizes the target, and the table then breaks one bound at a time against the
// 4 x 4 source or the 3 x 2 target.
TEST_F(CairoTextures, SubImageUpdatesCheckEveryEdge)
{
    // No bytes are given, because only the dimensions matter to the checks.
    qor::IImage* source = image(4, 4, qor::PIXEL_FORMAT_ARGB_32);
    EXPECT_EQ("Image is NULL. Unable to set values from image\nUnable to update texture data\n",
              cairoTest::messages(objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromImage(0, 0, FROM_IMAGE, nullptr));
              })));
    qor::CairoImageTexture2D* target = texture();
    // The first update of a texture without surface makes one of the rect's size.
    ASSERT_TRUE(m_device->updateDeviceTexture2DSubImageFromSystemData(target, qor::Rect<int>(1, 1, 3, 2), 0, 0, source));
    EXPECT_EQ(3u, target->getWidth());
    EXPECT_EQ(2u, target->getHeight());
    // Source rect, destination position and the message expected. The row (-4, 0, 4, 1) sums to 0
    // and would pass a check of the sum alone, and 2147483647 + 2 does not fit in an int, so the
    // bounds must hold without relying on a plain int sum.
    const struct {
        qor::Rect<int> m_rect;
        int m_x, m_y;
        const char* m_message;
    } refused[] = {
        {qor::Rect<int>(2, 0, 3, 1), 0, 0,
         "src x:2 + src width:3 is greater than subimage width:4. Unable to update device texture\n"},
        {qor::Rect<int>(0, 2, 1, 3), 0, 0,
         "src y:2 + src height:3 is greater than subimage height:4. Unable to update device texture\n"},
        {qor::Rect<int>(0, 0, 2, 1), 2, 0,
         "dst x:2 + src width:2 is greater than texture width:3. Unable to update device texture\n"},
        {qor::Rect<int>(0, 0, 1, 2), 0, 1,
         "dst y:1 + src height:2 is greater than texture height:2. Unable to update device texture\n"},
        // Atlas rects come from files: negative values never pass as small sums.
        {qor::Rect<int>(-4, 0, 4, 1), 0, 0,
         "src x:-4 y:0 width:4 height:1 dst x:0 y:0 has a negative value. Unable to update device texture\n"},
        {qor::Rect<int>(0, 0, 1, 1), 0, -1,
         "src x:0 y:0 width:1 height:1 dst x:0 y:-1 has a negative value. Unable to update device texture\n"},
        {qor::Rect<int>(2147483647, 0, 2, 1), 0, 0,
         "src x:2147483647 + src width:2 is greater than subimage width:4. Unable to update device texture\n"},
    };
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.m_message);
        EXPECT_EQ(entry.m_message, cairoTest::messages(objectTest::logOf([&] {
                      EXPECT_FALSE(m_device->updateDeviceTexture2DSubImageFromSystemData(target, entry.m_rect, entry.m_x,
                                                                                         entry.m_y, source));
                  })));
    }
    EXPECT_EQ("Subimage is NULL. Unable to update device texture\n", cairoTest::messages(objectTest::logOf([&] {
                  m_device->updateDeviceTexture2DSubImageFromSystemData(target, qor::Rect<int>(0, 0, 1, 1), 0, 0, nullptr);
              })));
    // Deleting frees the surface and keeps the object.
    EXPECT_TRUE(m_device->deleteDeviceImageTexture2D(target));
    // Only the surface is gone; the reference held by the test is still valid and is released
    // next.
    EXPECT_EQ(nullptr, target->m_surface);
    target->release();
    source->release();
}

// Deletion compares the texture's device with the one called. Setting the device is enough to make
// the texture foreign; no surface is needed.
TEST_F(CairoTextures, AnotherDevicesTextureIsRefused)
{
    qor::CairoGraphicsDevice* other = makeDevice(0);
    qor::CairoImageTexture2D* foreign = new qor::CairoImageTexture2D();
    foreign->setDevice(other);
    EXPECT_EQ("Device texture has been created by a different graphics device. Unable to delete\n",
              cairoTest::messages(objectTest::logOf([&] { EXPECT_FALSE(m_device->deleteDeviceImageTexture2D(foreign)); })));
    EXPECT_EQ("Device texture is NULL. Unable to delete\n",
              cairoTest::messages(objectTest::logOf([&] { EXPECT_FALSE(m_device->deleteDeviceImageTexture2D(nullptr)); })));
    foreign->release();
    other->release();
}

// A descriptor must describe as many values as the buffer holds. The test goes from two
// descriptors for three values, through none, to the matching three.
TEST_F(CairoTextures, UniformBuffersCheckTheirDescriptorAndFollowTheGivenBuffer)
{
    qor::IUniformBuffer* first = qor_createObject<qor::IUniformBuffer>();
    qor::IUniformBuffer* second = qor_createObject<qor::IUniformBuffer>();
    qor::IUniformBufferDescriptor* descriptor = qor_createObject<qor::IUniformBufferDescriptor>();
    // Both buffers get ids 0 to 2, so one descriptor fits either. The values differ by 10.
    for (uint32_t id = 0; id < 3; ++id) {
        first->insertUniformValue(id, qor_createVariableValue("value", float(id)));
        second->insertUniformValue(id, qor_createVariableValue("value", float(id) + 10));
    }
    descriptor->pushUniformDescriptor(
        qor_createVariableDescriptor<float>("a", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", 0.0f));
    descriptor->pushUniformDescriptor(
        qor_createVariableDescriptor<float>("b", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", 0.0f));
    // Large enough for 64-bit addresses: the fixed text and two addresses of 16 digits take 128
    // characters, plus the terminator. A shorter array would cut the expected text.
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "Uniform buffer descriptor:0x%" PRIxPTR " mismatches uniform buffer:0x%" PRIxPTR
                  ". Unable to update uniform buffer data\n",
                  reinterpret_cast<uintptr_t>(descriptor), reinterpret_cast<uintptr_t>(first));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf(
                            [&] { EXPECT_EQ(nullptr, m_device->createDeviceUniformBufferFromUniformBuffer(first, descriptor)); })));
    // A missing descriptor describes no values; its address is a null one, 0x0.
    std::snprintf(expected, sizeof(expected),
                  "Uniform buffer descriptor:0x0 mismatches uniform buffer:0x%" PRIxPTR
                  ". Unable to update uniform buffer data\n",
                  reinterpret_cast<uintptr_t>(first));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf(
                            [&] { EXPECT_EQ(nullptr, m_device->createDeviceUniformBufferFromUniformBuffer(first, nullptr)); })));
    // The third entry brings the descriptor level with the three values, and the same call that
    // failed above now succeeds.
    descriptor->pushUniformDescriptor(
        qor_createVariableDescriptor<float>("c", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", 0.0f));
    qor::IDeviceUniformBuffer* made = m_device->createDeviceUniformBufferFromUniformBuffer(first, descriptor);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(first, made->getSystemResource(0));
    // The device reads the values of the buffer it was last given.
    EXPECT_TRUE(m_device->updateDeviceUniformBufferFromUniformBuffer(made, second, descriptor));
    // Only the buffer reference is compared here, not the values read through it.
    EXPECT_EQ(second, made->getSystemResource(0));
    EXPECT_TRUE(m_device->deleteDeviceUniformBuffer(made));
    // Deleting the device buffer does not end the test's own reference, so it is released
    // separately.
    made->release();
    descriptor->release();
    second->release();
    first->release();
}
