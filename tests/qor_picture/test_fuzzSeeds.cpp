// Writes the seeds of tests/fuzz/fuzz_picture_imageFile.cpp: raw payloads of image documents.
// Run on purpose: test_qor_picture --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
// with QOR_FUZZ_SEEDS set to tests/fuzz/seeds/picture_imageFile.
#include "picture_test_support.h"

#include <cstdio>
#include <cstdlib>

using namespace pictureTest;

namespace {

class FuzzSeeds : public PictureModule {
protected:
    static void writeSeed(const char* name, qor::IObject* object)
    {
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor_saveToData(object, bytes, "raw", 0, ""));
        const std::string path = std::string(std::getenv("QOR_FUZZ_SEEDS")) + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.getData() + QOR_BINARY_FILE_PREFIX_SIZE, 1, bytes.getSize() - QOR_BINARY_FILE_PREFIX_SIZE, file);
        std::fclose(file);
    }
};

TEST_F(FuzzSeeds, DISABLED_WriteFuzzSeeds)
{
    ASSERT_NE(nullptr, std::getenv("QOR_FUZZ_SEEDS"));
    qor::IImage* rgb = makeImage(3, 2, qor::PIXEL_FORMAT_RGB_24);
    std::memset(rgb->getData(), 9, rgb->getSize());
    writeSeed("rgb24", rgb);
    qor::IImage* indexed = qor_createObjectFromAssociatedName<qor::IImage>();
    indexed->init(2, 2, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGB_24, 2);
    std::memset(indexed->getData(), 1, indexed->getSize());
    // The entries are set too: those of init hold whatever the heap held, different on every run.
    std::memcpy(indexed->getPalette()->getData(), "\x01\x02\x03\x04\x05\x06", 6);
    writeSeed("indexed", indexed);
    qor::ICompressionInfo* lz4 = qor_createObject<qor::ILz4CompressionInfo>();
    lz4->setFormatName("lz4");
    rgb->setColorDataFormatInfo(lz4);
    writeSeed("lz4", rgb);
    qor::INativeFormatInfo* png = qor_createObject<qor::INativeFormatInfo>();
    png->setFormatName("png");
    qor::IImage* rgba = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
    std::memset(rgba->getData(), 200, rgba->getSize());
    rgba->setColorDataFormatInfo(png);
    rgba->setAlphaDataFormatInfo(lz4);
    writeSeed("pngWithAlpha", rgba);
    qor::IImage* planar = makeImage(4, 4, qor::PIXEL_FORMAT_YUV_I420);
    std::memset(planar->getData(), 3, planar->getSize());
    writeSeed("i420", planar);
    lz4->release();
    png->release();
    for (qor::IImage* image : {rgb, indexed, rgba, planar}) image->release();
}

} // namespace
