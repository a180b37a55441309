// Writes the seeds of tests/fuzz/fuzz_picture_imageFile.cpp: raw payloads of image documents.
// Run on purpose: test_qor_picture --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
// with QOR_FUZZ_SEEDS set to tests/fuzz/seeds/picture_imageFile.
#include "picture_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace pictureTest;

namespace {

class FuzzSeeds : public PictureModule {
protected:
    static void writeSeed(const std::string& folder, const char* name, qor::IObject* object)
    {
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor_saveToData(object, bytes, "raw", 0, ""));
        const std::string path = folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const size_t size = bytes.getSize() - QOR_BINARY_FILE_PREFIX_SIZE;
        EXPECT_EQ(size, std::fwrite(bytes.getData() + QOR_BINARY_FILE_PREFIX_SIZE, 1, size, file));
        EXPECT_EQ(0, std::fclose(file)) << path;
    }

    // Every seed, into folder.
    static void writeSeeds(const std::string& folder)
    {
        qor::IImage* rgb = makeImage(3, 2, qor::PIXEL_FORMAT_RGB_24);
        std::memset(rgb->getData(), 9, rgb->getSize());
        writeSeed(folder, "rgb24", rgb);
        qor::IImage* indexed = qor_createObjectFromAssociatedName<qor::IImage>();
        indexed->init(2, 2, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_RGB_24, 2);
        std::memset(indexed->getData(), 1, indexed->getSize());
        // The entries are set too: those of init hold whatever the heap held, different on every run.
        std::memcpy(indexed->getPalette()->getData(), "\x01\x02\x03\x04\x05\x06", 6);
        writeSeed(folder, "indexed", indexed);
        qor::ICompressionInfo* lz4 = qor_createObject<qor::ILz4CompressionInfo>();
        lz4->setFormatName("lz4");
        rgb->setColorDataFormatInfo(lz4);
        writeSeed(folder, "lz4", rgb);
        qor::INativeFormatInfo* png = qor_createObject<qor::INativeFormatInfo>();
        png->setFormatName("png");
        qor::IImage* rgba = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
        std::memset(rgba->getData(), 200, rgba->getSize());
        rgba->setColorDataFormatInfo(png);
        rgba->setAlphaDataFormatInfo(lz4);
        writeSeed(folder, "pngWithAlpha", rgba);
        qor::IImage* planar = makeImage(4, 4, qor::PIXEL_FORMAT_YUV_I420);
        std::memset(planar->getData(), 3, planar->getSize());
        writeSeed(folder, "i420", planar);
        lz4->release();
        png->release();
        for (qor::IImage* image : {rgb, indexed, rgba, planar}) image->release();
    }

    // The files of a folder by name, with their bytes.
    static std::map<std::string, std::string> filesOf(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return files;
    }
};

TEST_F(FuzzSeeds, DISABLED_WriteFuzzSeeds)
{
    ASSERT_NE(nullptr, std::getenv("QOR_FUZZ_SEEDS"));
    writeSeeds(std::getenv("QOR_FUZZ_SEEDS"));
}

// The committed seeds are what the writer makes in any build, whatever the heap held before: none
// carries a byte of the process's memory (a palette's entries left unset, an alpha channel's padding).
TEST_F(FuzzSeeds, TheCommittedSeedsAreWhatTheWriterMakes)
{
    const std::string seeds = qorTest::testDataPath("../fuzz/seeds/picture_imageFile");
    if (seeds.empty()) return;
    const std::map<std::string, std::string> committed = filesOf(seeds);
    for (const unsigned char marker : heapMarkers()) {
        SCOPED_TRACE("after the heap held " + std::to_string(marker));
        char pattern[] = "/tmp/qor_fuzzSeeds_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        fillFreedHeap(marker);
        writeSeeds(pattern);
        const std::map<std::string, std::string> written = filesOf(pattern);
        std::filesystem::remove_all(pattern);
        ASSERT_EQ(committed.size(), written.size());
        for (const auto& seed : committed) {
            const auto found = written.find(seed.first);
            ASSERT_NE(written.end(), found) << seed.first;
            EXPECT_TRUE(seed.second == found->second) << seed.first << " differs from what the writer makes";
        }
    }
}

} // namespace
