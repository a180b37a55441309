// Image textures and path buffers on the real driver: sizes, the RGBA conversion into the linear
// image (read back through the host-visible memory lavapipe gives), sub-image and atlas checks.
#include "qor_vulkanImageTexture.h"

#include <string>
#include <vector>

#include "vulkan_driver_support.h"

using vulkanTest::VulkanDriver;

namespace {

const qor::PixelFormatEnum FROM_IMAGE = qor::PixelFormatEnum(-1);

// The messages of a log, one per line, without their function fields.
std::string messages(const std::string& log)
{
    std::string result;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        const size_t colon = line.find(": ");
        result += (colon == std::string::npos ? line : line.substr(colon + 2)) + "\n";
        start = end + 1;
    }
    return result;
}

// An RGB_24 image whose pixel (x, y) is (x, y, 7).
qor::IImage* rampImage(unsigned int width, unsigned int height)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(width, height, 0, qor::PIXEL_FORMAT_RGB_24, qor::ColorSpaceEnum(0), FROM_IMAGE, 0);
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x) {
            unsigned char* pixel = static_cast<unsigned char*>(image->getData()) + y * image->getPitch() + x * 3;
            pixel[0] = static_cast<unsigned char>(x);
            pixel[1] = static_cast<unsigned char>(y);
            pixel[2] = 7;
        }
    return image;
}

// The R, G, B, A bytes of texel (x, y) as the GPU holds them, read back once the upload has run.
uint32_t texel(qor::VulkanGraphicsDevice* device, qor::VulkanImageTexture2D* texture, unsigned int x, unsigned int y)
{
    void* mapped = nullptr;
    if (qor_lib_vkMapMemory(device->m_device, texture->m_deviceMemory, 0, VK_WHOLE_SIZE, 0, &mapped) != VK_SUCCESS)
        return 0xDEADBEEFu;
    const unsigned char* pixel = static_cast<const unsigned char*>(mapped) + size_t(y) * texture->m_rowPitch + x * 4;
    const uint32_t value = uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | pixel[3];
    qor_lib_vkUnmapMemory(device->m_device, texture->m_deviceMemory);
    return value;
}

} // namespace

TEST_F(VulkanDriver, ImageTexturesConvertToRGBAAndCheckTheirRects)
{
    const qor::ColorRGBA<float> black(0, 0, 0, 1);
    ASSERT_TRUE(m_device->prepareForRendering());
    // The white texture of unused sampler bindings exists from initialize on.
    ASSERT_NE(nullptr, m_device->m_dummyTexture);
    EXPECT_NE(nullptr, m_device->m_dummyTexture->m_imageView);
    EXPECT_EQ(1u, m_device->m_dummyTexture->getWidth());
    // Its own resources hold no reference on it: only the window drawable does, besides the test's.
    EXPECT_EQ(1u, m_device->m_refCount);

    // Whatever format is asked for, the texture holds RGBA_32 at the image's size.
    qor::IImage* ramp = rampImage(100, 50);
    auto* texture = dynamic_cast<qor::VulkanImageTexture2D*>(
        m_device->createDeviceImageTexture2DFromImage(0, 0, qor::PIXEL_FORMAT_LUMINANCE_8, ramp));
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(100u, texture->getWidth());
    EXPECT_EQ(50u, texture->getHeight());
    EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, texture->getInternalFormat());
    EXPECT_EQ(VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, texture->m_imageLayout);
    EXPECT_NE(nullptr, texture->m_imageView);
    EXPECT_GE(texture->m_rowPitch, 400u);
    ASSERT_TRUE(frame(black));
    EXPECT_EQ(0x000007FFu, texel(m_device, texture, 0, 0));
    EXPECT_EQ(0x2A0507FFu, texel(m_device, texture, 42, 5));

    // Sub images: the rect must lie inside the image and start at or right of and below its origin.
    const struct {
        qor::Rect<int> m_rect;
        int m_x, m_y;
        const char* m_message;
    } refused[] = {
        {qor::Rect<int>(10, 0, 100, 20), 0, 0, "src x:10 + src width:100 is greater than subimage width:100. Unable to update texture data\n"},
        {qor::Rect<int>(0, 40, 10, 11), 0, 0, "src y:40 + src height:11 is greater than subimage height:50. Unable to update texture data\n"},
        {qor::Rect<int>(-1, 0, 10, 10), 0, 0, "src x:-1 y:0 width:10 height:10 dst x:0 y:0 is not a valid region. Unable to update texture data\n"},
        {qor::Rect<int>(0, -4, 10, 10), 0, 0, "src x:0 y:-4 width:10 height:10 dst x:0 y:0 is not a valid region. Unable to update texture data\n"},
        {qor::Rect<int>(0, 0, 0, 10), 0, 0, "src x:0 y:0 width:0 height:10 dst x:0 y:0 is not a valid region. Unable to update texture data\n"},
        {qor::Rect<int>(0, 0, 10, 10), -2, 0, "src x:0 y:0 width:10 height:10 dst x:-2 y:0 is not a valid region. Unable to update texture data\n"},
    };
    for (const auto& row : refused)
        EXPECT_EQ(row.m_message, messages(objectTest::logOf([&] {
                      EXPECT_FALSE(m_device->updateDeviceTexture2DSubImageFromSystemData(texture, row.m_rect, row.m_x,
                                                                                         row.m_y, ramp));
                  })));
    EXPECT_EQ("Subimage is NULL. Unable to update texture data\n", messages(objectTest::logOf([&] {
                  EXPECT_FALSE(m_device->updateDeviceTexture2DSubImageFromSystemData(texture, qor::Rect<int>(0, 0, 1, 1),
                                                                                     0, 0, nullptr));
              })));
    ASSERT_TRUE(m_device->updateDeviceTexture2DSubImageFromSystemData(texture, qor::Rect<int>(0, 0, 100, 20), 0, 0, ramp));
    EXPECT_EQ(100u, texture->getWidth());
    EXPECT_EQ(20u, texture->getHeight());
    // A destination inside the texture: the region is clipped to what lies right of and below it.
    ASSERT_TRUE(m_device->updateDeviceTexture2DSubImageFromSystemData(texture, qor::Rect<int>(30, 10, 8, 6), 5, 4, ramp));
    EXPECT_EQ(8u, texture->getWidth());
    ASSERT_TRUE(frame(black));
    EXPECT_EQ(0x1E0A07FFu, texel(m_device, texture, 5, 4));
    EXPECT_EQ(0x200B07FFu, texel(m_device, texture, 7, 5));
    // Destinations past the texture convert nothing and still succeed.
    EXPECT_TRUE(m_device->updateDeviceTexture2DSubImageFromSystemData(texture, qor::Rect<int>(0, 0, 4, 4), 9, 0, ramp));

    // Deleting empties the texture; its release afterwards frees nothing twice.
    EXPECT_TRUE(m_device->deleteDeviceImageTexture2D(texture));
    EXPECT_EQ(nullptr, texture->m_image);
    EXPECT_EQ(nullptr, texture->m_imageView);
    EXPECT_EQ(nullptr, texture->m_deviceMemory);
    texture->release();
    ramp->release();
    ASSERT_TRUE(frame(black));
}

TEST_F(VulkanDriver, SystemTexturesBuildTheirAtlasAndPathBuffersHoldNothing)
{
    qor::IImageTexture2D* system = qor_createObject<qor::IImageTexture2D>();
    system->initImageData(8, 4, qor::PIXEL_FORMAT_ARGB_32, FROM_IMAGE, 0);
    system->pushBackTextureAtlasRect(qor::Rect<int>(0, 0, 4, 4));
    system->pushBackTextureAtlasRect(qor::Rect<int>(4, 0, 4, 2));
    system->pushBackTextureAtlasRect(qor::Rect<int>(5, 1, 1, 1));
    qor::IDeviceImageTexture2D* made = m_device->createDeviceImageTexture2DFromSystemResource(system);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(static_cast<qor::IObject*>(system), made->getSystemResource(0));
    qor::IArrayOfObjects* atlas = made->getTextureAtlas();
    ASSERT_NE(nullptr, atlas);
    ASSERT_EQ(3u, atlas->getSize());
    const unsigned int sizes[3][2] = {{4, 4}, {4, 2}, {1, 1}};
    for (unsigned int index = 0; index < 3; ++index) {
        auto* sub = dynamic_cast<qor::VulkanImageTexture2D*>(atlas->get(index));
        ASSERT_NE(nullptr, sub);
        EXPECT_EQ(sizes[index][0], sub->getWidth());
        EXPECT_EQ(sizes[index][1], sub->getHeight());
        EXPECT_NE(nullptr, sub->m_imageView);
    }
    // A rect past the image drops the atlas and keeps the whole texture.
    system->pushBackTextureAtlasRect(qor::Rect<int>(6, 0, 3, 1));
    EXPECT_EQ("src x:6 + src width:3 is greater than subimage width:8. Unable to update texture data\n"
              "Unable to update texture atlas sub textures\n",
              messages(objectTest::logOf([&] { EXPECT_TRUE(m_device->updateImageTexture2DFromSystemResource(made, system)); })));
    EXPECT_TRUE(made->getTextureAtlas() == nullptr || made->getTextureAtlas()->getSize() == 0);
    EXPECT_NE(nullptr, dynamic_cast<qor::VulkanImageTexture2D*>(made)->m_imageView);

    // Refusals: the resource is tested first, then the device texture.
    const std::string update = "virtual bool_t qor::VulkanGraphicsDevice::updateImageTexture2DFromSystemResource("
                               "qor::IDeviceImageTexture2D*, qor::IImageTexture2D*): ";
    qor::VulkanImageTexture2D* stray = new qor::VulkanImageTexture2D();
    EXPECT_EQ(update + "System resource is NULL. Unable to update device texture\n" + update +
                  "Device texture is NULL. Unable to update\n" + update +
                  "Device texture has been created by a different graphics device. Unable to update\n",
              objectTest::logOf([&] {
                  EXPECT_FALSE(m_device->updateImageTexture2DFromSystemResource(nullptr, nullptr));
                  EXPECT_FALSE(m_device->updateImageTexture2DFromSystemResource(nullptr, system));
                  EXPECT_FALSE(m_device->updateImageTexture2DFromSystemResource(stray, system));
              }));
    // A texture without a device is refused by its update silently.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_FALSE(stray->update(1, 1, qor::PIXEL_FORMAT_RGBA_32, 0, nullptr, 0, 0)); }));
    stray->release();
    qor::IImageTexture2D* empty = qor_createObject<qor::IImageTexture2D>();
    EXPECT_EQ("Image is NULL. Unable to set values from image\nUnable to update texture data\n",
              messages(objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromSystemResource(empty)); })));
    EXPECT_EQ("Texture size:-1x4 is negative. Unable to create device texture\n",
              messages(objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->createDeviceImageTexture2DFromImage(-1, 4, FROM_IMAGE, nullptr)); })));
    // A size without an image gives a texture of undefined contents.
    qor::IDeviceImageTexture2D* blank = m_device->createDeviceImageTexture2DFromImage(3, 2, FROM_IMAGE, nullptr);
    ASSERT_NE(nullptr, blank);
    EXPECT_EQ(3u, blank->getWidth());
    blank->release();
    empty->release();
    made->release();
    system->release();

    // Path buffers: made from any shape or none, updated, deleted, with the device's checks.
    qor::IDevicePathBuffer* path = m_device->createDevicePathBufferFromShape2D(nullptr, qor::Rect<float>());
    ASSERT_NE(nullptr, path);
    EXPECT_TRUE(m_device->updateDevicePathBufferFromShape2D(path, nullptr, qor::Rect<float>(0, 0, 4, 4)));
    EXPECT_TRUE(m_device->deleteDevicePathBuffer(path));
    qor::VulkanPathBuffer* loose = new qor::VulkanPathBuffer();
    EXPECT_EQ("Device path buffer has been created by a different graphics device. Unable to update\n"
              "Device path buffer is NULL. Unable to delete\n",
              messages(objectTest::logOf([&] {
                  EXPECT_FALSE(m_device->updateDevicePathBufferFromShape2D(loose, nullptr, qor::Rect<float>()));
                  EXPECT_FALSE(m_device->deleteDevicePathBuffer(nullptr));
              })));
    loose->release();
    path->release();
}
