/*
 * Checks an image object through its interface: the empty state, the layout init derives, binding
 * to caller memory, cloning, clearing, and access through a wrapper. Tests obtain an image from
 * the factory or makeImage, describe it with init or bindFixedSizeData, then read back size, pitch
 * and data pointer before they release it. Facts that the interface does not show, such as the
 * allocated capacity, are read from m_data after a cast to qor::Image. A last group needs no image
 * and checks the callbacks that translate between enum names and numbers.
 */
#include "picture_test_support.h"
#include "qor_compression.h"
#include "qor_pictureWrappers.h"

using namespace pictureTest;

namespace {

class ImageObject : public PictureModule {};

TEST_F(ImageObject, NewImageIsEmptyLuminance8)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(0u, image->getWidth());
    EXPECT_EQ(0u, image->getHeight());
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, image->getFormat());
    EXPECT_EQ(qor::COLOR_SPACE_RGB, image->getColorSpace());
    EXPECT_EQ(0u, image->getSize());
    EXPECT_EQ(nullptr, image->getData());
    EXPECT_EQ(nullptr, image->getPalette());
    EXPECT_EQ(8u, image->getBitsPerPixel());
    EXPECT_STREQ("Image", image->getClassName().m_data);
    EXPECT_EQ(100u, image->getClassVersion());
    EXPECT_TRUE(image->getClassGUID() == QOR_IMAGE_CLASS_GUID);
    image->release();
}

// Rows are padded to a multiple of 16 bytes: 5 RGB_24 pixels take 15 bytes, so the pitch is 16 and
// the size 16 x 3 = 48. For the YUV cases the pitch is that of the one-byte luma plane and chroma
// adds half as much again: 100 pixels give pitch 112, 112 x 50 = 5600, plus 2800 makes 8400.
TEST_F(ImageObject, InitComputesPitchAndPlaneLayout)
{
    struct Case {
        unsigned int width, height;
        qor::PixelFormatEnum format;
        unsigned int pitch;
        unsigned long size;
    } cases[] = {
        {5, 3, qor::PIXEL_FORMAT_RGB_24, 16, 48},
        {16, 16, qor::PIXEL_FORMAT_YUV_I420, 16, 384},
        {10, 10, qor::PIXEL_FORMAT_YUV_NV12, 16, 240},
        {100, 50, qor::PIXEL_FORMAT_YUV_I420, 112, 8400},
        {3, 2, qor::PIXEL_FORMAT_RGBA_32, 16, 32},
        {40, 1000, qor::PIXEL_FORMAT_RGBA_32, 160, 160000},
    };
    for (const Case& c : cases) {
        qor::IImage* image = makeImage(c.width, c.height, c.format);
        EXPECT_EQ(c.pitch, image->getPitch()) << c.format;
        EXPECT_EQ(c.size, image->getSize()) << c.format;
        // The block is asked at the image's own size, not the model's next power of two (2 GiB
        // for an image of 1 GiB); the model itself stays the default.
        const qor::Array<unsigned char>& data = dynamic_cast<qor::Image*>(image)->m_data;
        // The last case shows the difference best: 160000 bytes are allocated, where the next
        // power of two would be 262144.
        EXPECT_EQ(c.size, data.getAllocatedSize()) << c.format;
        EXPECT_EQ(qor::Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO, data.getAllocStep());
        image->release();
    }
}

// A refused init must leave the earlier image whole, so the test starts from a valid 5 x 3 image
// and looks for its width, format and data pointer after the failed calls. An unchanged pointer
// shows that the buffer was not replaced.
TEST_F(ImageObject, UndescribedFormatsAndHugeSizesChangeNothing)
{
    qor::IImage* image = makeImage(5, 3, qor::PIXEL_FORMAT_RGB_24);
    void* data = image->getData();
    for (int format : {92, 105, 200}) {
        image->init(7, 7, 0, static_cast<qor::PixelFormatEnum>(format), qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
        EXPECT_EQ(5u, image->getWidth());
        EXPECT_EQ(qor::PIXEL_FORMAT_RGB_24, image->getFormat());
        EXPECT_EQ(data, image->getData());
    }
    // Sizes whose bytes would wrap 32 bits, or exceed the cap, are refused before allocating.
    const std::string log = logOf([&] {
        // A row of 65536 pixels at 4 bytes is 0x40000 bytes, and 65536 such rows make 2^34, which
        // is 0 in 32-bit arithmetic and would pass for a tiny image.
        image->init(0x10000, 0x10000, 0, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
        // Here a single row already overflows: 0xFFFFFFFF pixels of 16 bytes need a 36-bit count.
        image->init(0xFFFFFFFFu, 2, 0, qor::PIXEL_FORMAT_RGBA_128_FLOAT, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    });
    EXPECT_NE(std::string::npos, log.find("too large"));
    EXPECT_EQ(5u, image->getWidth());
    EXPECT_EQ(48u, image->getSize());
    image->release();
}

TEST_F(ImageObject, BoundMemoryIsSharedNeverFreedNorResized)
{
    // The vector owns the bytes and must outlive the images bound to it. Its value 7 is read again
    // after clear and release to show that neither touched the memory.
    std::vector<unsigned char> memory(160, 7);
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->bindFixedSizeData(memory.data(), 10, 4, 40, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_BT_709,
                             qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(160u, image->getSize());
    EXPECT_EQ(memory.data(), image->getData());
    EXPECT_EQ(qor::COLOR_SPACE_BT_709, image->getColorSpace());
    // 20 x 8 RGBA pixels need 80 x 8 = 640 bytes, but bound memory cannot grow, so the pointer and
    // the 160 bytes stay.
    image->init(20, 8, 0, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(memory.data(), image->getData());
    EXPECT_EQ(160u, image->getSize());
    // The copy reads the same memory.
    image->init(10, 4, 40, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    // The init just before brings the description back to 10 x 4 with pitch 40, so it matches the
    // 160 bound bytes when clone runs.
    qor::IImage* copy = dynamic_cast<qor::IImage*>(image->clone());
    EXPECT_EQ(memory.data(), copy->getData());
    EXPECT_EQ(160u, copy->getSize());
    // Owned conditions only: a bound image keeps its memory.
    image->setAllocationModel(6, 0x20000000);
    EXPECT_EQ(0u, dynamic_cast<qor::Image*>(image)->m_data.getAllocCondition());
    // The refusal does not depend on space: RGB_24 rows of 32 bytes would need only 128 of the 160
    // bytes.
    EXPECT_FALSE(image->changeFormat(qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_NONE));
    copy->release();
    image->clear();
    EXPECT_EQ(nullptr, image->getData());
    image->release();
    EXPECT_EQ(7, memory[0]);

    qor::IImage* zeroPitch = qor_createObjectFromAssociatedName<qor::IImage>();
    // Binding takes a pitch of 0 as given, so the size is 0 x 4 = 0, whereas init works out a
    // pitch when it receives 0.
    zeroPitch->bindFixedSizeData(memory.data(), 10, 4, 0, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB,
                                 qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(0u, zeroPitch->getPitch());
    EXPECT_EQ(0u, zeroPitch->getSize());
    zeroPitch->release();
}

TEST_F(ImageObject, CopyAllocatesNextPowerOfTwoAndClonesInformations)
{
    qor::IImage* image = makeImage(5, 3, qor::PIXEL_FORMAT_RGB_24);
    std::memset(image->getData(), 9, image->getSize());
    qor::IDataFormatInfo* info = qor_createObject<qor::ILz4CompressionInfo>();
    image->setColorDataFormatInfo(info);
    image->setColorDataFormatInfo(info);
    info->release();
    qor::IImage* copy = dynamic_cast<qor::IImage*>(image->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(48u, copy->getSize());
    // A clone rounds its capacity up, 48 bytes to 64, while init allocates exactly what the image
    // needs.
    EXPECT_EQ(64u, dynamic_cast<qor::Image*>(copy)->m_data.getAllocatedSize());
    EXPECT_EQ(bytesOf(image, 0, 48), bytesOf(copy, 0, 48));
    EXPECT_NE(nullptr, copy->getColorDataFormatInfo(0));
    // Different pointers show that the clone made its own info object instead of sharing the
    // source's.
    EXPECT_NE(image->getColorDataFormatInfo(0), copy->getColorDataFormatInfo(0));
    qor::IDataFormatInfo* held = image->getColorDataFormatInfo(1);
    held->release();
    copy->release();
    image->release();
}

TEST_F(ImageObject, CopyRefusesForeignSourceAndIgnoresItself)
{
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGB_24);
    // Any qor::IObject is accepted by the signature, so the type can only be rejected at run time,
    // with a message and no change to the image.
    qor::IObject* foreign = qor_createObject<qor::ILz4CompressionInfo>();
    const std::string log = logOf([&] { image->copyUnsafe(foreign); });
    EXPECT_NE(std::string::npos, log.find("The object to copy from is not a Image object, nothing is copied"));
    image->copyUnsafe(image);
    EXPECT_EQ(2u, image->getWidth());
    foreign->release();
    image->release();
}

TEST_F(ImageObject, ClearColorFillsRowsAndKeepsPadding)
{
    // Two RGBA_32 pixels fill 8 bytes of a 16-byte row. Byte 8 is the first padding byte and byte
    // 31 the last one of the second row; both must keep 0xEE.
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
    std::memset(image->getData(), 0xEE, image->getSize());
    image->clearColor(qor::ColorRGBA<float>(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ((std::vector<unsigned char>{255, 0, 0, 255, 255, 0, 0, 255, 0xEE}), bytesOf(image, 0, 9));
    EXPECT_EQ(0xEE, bytesOf(image, 31, 1)[0]);
    image->release();
}

TEST_F(ImageObject, WrapperReachesTheImage)
{
    qor::WImage* wrapper = new qor::WImage();
    wrapper->initObjectInterface();
    wrapper->init(4, 4, 0, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    EXPECT_EQ(64u, wrapper->getSize());
    // The image hands its wrapper over where it passes itself.
    EXPECT_EQ(static_cast<qor::IImage*>(wrapper),
              dynamic_cast<qor::Image*>(wrapper->m_interfaceImage)->getTopLevelImage());
    EXPECT_TRUE(wrapper->changeFormat(qor::PIXEL_FORMAT_RGBA_32, qor::PIXEL_FORMAT_NONE));
    EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, wrapper->getFormat());
    wrapper->release();
}

} // namespace

namespace {

// The last argument selects the direction: 1 looks up a number from a name, 0 a name from a
// number. A failed lookup returns false and leaves the output argument as it was, which the values
// "kept" and 7 make visible.
TEST(ImageNames, PixelFormatAndColorSpaceMaps)
{
    qor::String name("RGBA_32");
    int32_t value = -5;
    EXPECT_TRUE(qor::constantMapCallbackPixelFormatEnum(name, value, 1));
    EXPECT_EQ(68, value);
    value = 68;
    name = "";
    EXPECT_TRUE(qor::constantMapCallbackPixelFormatEnum(name, value, 0));
    EXPECT_STREQ("RGBA_32", name.m_data);
    // 176 lies just past the number of CMYK_128_FLOAT, 175, while 92 is a gap inside the range.
    for (int32_t unnamed : {92, 176, -1}) {
        name = "kept";
        EXPECT_FALSE(qor::constantMapCallbackPixelFormatEnum(name, unnamed, 0));
        EXPECT_STREQ("kept", name.m_data);
    }
    // Names match exactly, so neither a change of case nor a trailing space is tolerated.
    for (const char* wrong : {"rgba_32", "RGBA_32 "}) {
        name = wrong;
        value = 7;
        EXPECT_FALSE(qor::constantMapCallbackPixelFormatEnum(name, value, 1));
        EXPECT_EQ(7, value);
    }
    name = "BT_709_FR";
    EXPECT_TRUE(qor::constantMapCallbackColorSpaceEnum(name, value, 1));
    EXPECT_EQ(4, value);
    name = "CMYK_128_FLOAT";
    EXPECT_TRUE(qor::constantMapCallbackPixelFormatEnum(name, value, 1));
    EXPECT_EQ(175, value);
}

} // namespace
