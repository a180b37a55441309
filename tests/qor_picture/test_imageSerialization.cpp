#include "picture_test_support.h"
#include "qor_imageJpegFormatInfo.h"
#include "qor_palette.h"

using namespace pictureTest;

namespace {

class ImageSerialization : public PictureModule {
protected:
    static qor::IImage* makeRgb3x2()
    {
        qor::IImage* image = makeImage(3, 2, qor::PIXEL_FORMAT_RGB_24);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        std::memset(data, 0xEE, image->getSize());
        for (unsigned int index = 0; index < 9; ++index) {
            data[index] = static_cast<unsigned char>(index + 1);
            data[16 + index] = static_cast<unsigned char>(index + 11);
        }
        return image;
    }
    static qor::IImage* readBack(qor::IImage* image, const std::string& format, std::string* text = nullptr)
    {
        return dynamic_cast<qor::IImage*>(roundTrip(image, format, text));
    }
    // The XML document of the image with its first `from` text replaced by `to`, loaded back; the
    // reader's log in log.
    static qor::IObject* loadChangedXml(qor::IImage* image, const std::string& from, const std::string& to,
                                        std::string& log)
    {
        qor::Array<unsigned char> bytes;
        EXPECT_TRUE(qor_saveToData(image, bytes, "xml", 0, ""));
        std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << text;
        if (at == std::string::npos) return nullptr;
        text.replace(at, from.size(), to);
        qor::Array<unsigned char> changed;
        changed.pushBackRange(text.data(), text.size());
        qor::IObject* loaded = nullptr;
        log = logOf([&] { loaded = qor_loadFromData(changed, "xml", ""); });
        return loaded;
    }
};

TEST_F(ImageSerialization, PackedRowsInEveryFormat)
{
    qor::IImage* image = makeRgb3x2();
    for (const std::string& format : documentFormats()) {
        std::string text;
        qor::IImage* read = readBack(image, format, &text);
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(3u, read->getWidth());
        EXPECT_EQ(16u, read->getPitch());
        EXPECT_EQ(qor::PIXEL_FORMAT_RGB_24, read->getFormat());
        EXPECT_EQ(bytesOf(image, 0, 9), bytesOf(read, 0, 9)) << format;
        EXPECT_EQ(bytesOf(image, 16, 9), bytesOf(read, 16, 9)) << format;
        // 18 packed bytes: the padding of the rows is not stored.
        if (format == "raw") {
            EXPECT_EQ(std::string::npos, text.find(std::string(7, '\xEE')));
        }
        if (format == "xml") {
            EXPECT_NE(std::string::npos, text.find("format=\"RGB_24\"")) << text;
            EXPECT_NE(std::string::npos, text.find("colorSpace=\"RGB\""));
            EXPECT_NE(std::string::npos, text.find("1 2 3 4 5 6 7 8 9 \n"));
        }
        read->release();
    }
    qor::IImage* planar = makeImage(16, 16, qor::PIXEL_FORMAT_YUV_I420);
    std::memset(planar->getData(), 7, planar->getSize());
    qor::IImage* read = readBack(planar, "qbf");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(384u, read->getSize());
    EXPECT_EQ(bytesOf(planar, 0, 384), bytesOf(read, 0, 384));
    read->release();
    planar->release();
    image->release();
}

TEST_F(ImageSerialization, CompressedAndNativePixels)
{
    qor::IImage* image = makeRgb3x2();
    qor::ICompressionInfo* lz4 = qor_createObject<qor::ILz4CompressionInfo>();
    lz4->setFormatName("lz4");
    image->setColorDataFormatInfo(lz4);
    lz4->release();
    for (const std::string& format : documentFormats()) {
        qor::IImage* read = readBack(image, format);
        EXPECT_EQ(18u, dynamic_cast<qor::ICompressionInfo*>(image->getColorDataFormatInfo(0))->getDecompressSize());
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(bytesOf(image, 16, 9), bytesOf(read, 16, 9)) << format;
        read->release();
    }
    // An unregistered compressor fails the write instead of saving an image without pixels.
    dynamic_cast<qor::IDataFormatInfo*>(image->getColorDataFormatInfo(0))->setFormatName("nothing");
    qor::IObject* failed = nullptr;
    logOf([&] { failed = roundTrip(image, "raw"); });
    EXPECT_EQ(nullptr, failed);

    // Pixels as a PNG file inside "data", alpha as a compressed channel.
    qor::IImage* rgba = makeImage(2, 2, qor::PIXEL_FORMAT_RGBA_32);
    const unsigned char pixels[] = {1, 2, 3, 40, 4, 5, 6, 50};
    std::memcpy(rgba->getData(), pixels, 8);
    std::memcpy(static_cast<unsigned char*>(rgba->getData()) + 16, pixels, 8);
    qor::INativeFormatInfo* png = qor_createObject<qor::INativeFormatInfo>();
    png->setFormatName("png");
    rgba->setColorDataFormatInfo(png);
    png->release();
    qor::ICompressionInfo* zip = qor_createObject<qor::IZipCompressionInfo>();
    zip->setFormatName("zip");
    rgba->setAlphaDataFormatInfo(zip);
    zip->release();
    for (const std::string& format : documentFormats()) {
        qor::IImage* read = readBack(rgba, format);
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(bytesOf(rgba, 0, 8), bytesOf(read, 0, 8)) << format;
        EXPECT_EQ(bytesOf(rgba, 16, 8), bytesOf(read, 16, 8)) << format;
        read->release();
    }
    rgba->release();
    image->release();
}

TEST_F(ImageSerialization, PaletteTravelsWithTheImage)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(2, 1, 0, qor::PIXEL_FORMAT_INDEX_8, qor::COLOR_SPACE_BT_709, qor::PIXEL_FORMAT_RGB_24, 2);
    std::memcpy(image->getPalette()->getData(), "\x01\x02\x03\x04\x05\x06", 6);
    std::memcpy(image->getData(), "\x01\x00", 2);
    for (const std::string& format : documentFormats()) {
        qor::IImage* read = readBack(image, format);
        ASSERT_NE(read, nullptr) << format;
        ASSERT_NE(read->getPalette(), nullptr) << format;
        EXPECT_EQ(qor::COLOR_SPACE_BT_709, read->getColorSpace());
        EXPECT_EQ(2u, read->getPalette()->getNumOfIndices());
        qor::IImage* rgb = makeImage(2, 1, qor::PIXEL_FORMAT_RGB_24);
        ASSERT_TRUE(read->convert(0, rgb, 0, 0));
        EXPECT_EQ((std::vector<unsigned char>{4, 5, 6, 1, 2, 3}), bytesOf(rgb, 0, 6));
        rgb->release();
        read->release();
    }
    image->release();
}

TEST_F(ImageSerialization, MalformedDocumentsFailCleanly)
{
    // Short pixel data: the described size is larger than what is stored.
    for (const std::string& format : documentFormats()) {
        qor::IImage* source = makeRgb3x2();
        qor::Image* raw = dynamic_cast<qor::Image*>(source);
        raw->m_height = 1;
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor_saveToData(source, bytes, format.c_str(), 0, ""));
        // The stored height becomes 2: the data holds one row.
        std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
        if (format == "xml") {
            const size_t at = text.find("height=\"1\"");
            ASSERT_NE(std::string::npos, at);
            text.replace(at, 10, "height=\"2\"");
        } else if (format == "json") {
            const size_t at = text.find("\"height\":1");
            ASSERT_NE(std::string::npos, at) << text;
            text.replace(at, 10, "\"height\":2");
        } else {
            source->release();
            continue;
        }
        qor::Array<unsigned char> changed;
        changed.pushBackRange(text.data(), text.size());
        qor::IObject* loaded = nullptr;
        const std::string log = logOf([&] { loaded = qor_loadFromData(changed, format.c_str(), ""); });
        EXPECT_EQ(nullptr, loaded) << format;
        EXPECT_NE(std::string::npos, log.find("Image data holds 9 bytes of the 18 its rows need")) << log;
        source->release();
    }
    // A huge width is refused before allocating; a FILE_PATH leaving the folder is refused.
    qor::IImage* huge = makeRgb3x2();
    dynamic_cast<qor::Image*>(huge)->m_width = 0x7FFFFFFF;
    dynamic_cast<qor::Image*>(huge)->m_height = 0x7FFFFFFF;
    qor::INativeFormatInfo* path = qor_createObject<qor::INativeFormatInfo>();
    path->setFormatName("png");
    path->setAccessType(qor::NativeFormatAccessTypeEnum::FILE_PATH);
    path->setFilePath("../outside.png");
    qor::IImage* escaping = makeRgb3x2();
    escaping->setColorDataFormatInfo(path);
    path->release();
    for (const std::string& format : documentFormats()) {
        qor::IObject* loaded = nullptr;
        logOf([&] { loaded = roundTrip(huge, format); });
        EXPECT_EQ(nullptr, loaded) << format;
        qor::Array<unsigned char> bytes;
        logOf([&] { EXPECT_FALSE(qor_saveToData(escaping, bytes, format.c_str(), 1, "/tmp/")); });
        // Written without saving the file, read back: the path is refused.
        bytes.clear();
        ASSERT_TRUE(qor_saveToData(escaping, bytes, format.c_str(), 0, "/tmp/"));
        logOf([&] { loaded = qor_loadFromData(bytes, format.c_str(), "/tmp/"); });
        EXPECT_EQ(nullptr, loaded) << format;
    }
    escaping->release();
    huge->release();
}

TEST_F(ImageSerialization, RowsOfNoBytesReadWhateverHeightIsDeclared)
{
    // Width 0: every plane's rows hold no bytes, the chroma planes' as the luma plane's. The
    // document reads back as it always did, without a pass over 2^32 - 1 empty rows.
    const qor::PixelFormatEnum formats[] = {qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_YUV_I420};
    for (const qor::PixelFormatEnum pixelFormat : formats) {
        for (const bool compressed : {false, true}) {
            qor::IImage* image = makeImage(0, 1, pixelFormat);
            dynamic_cast<qor::Image*>(image)->m_height = 0xFFFFFFFFu;
            if (compressed) {
                qor::ICompressionInfo* lz4 = qor_createObject<qor::ILz4CompressionInfo>();
                lz4->setFormatName("lz4");
                image->setColorDataFormatInfo(lz4);
                lz4->release();
            }
            for (const std::string& format : documentFormats()) {
                SCOPED_TRACE(format + " format " + std::to_string(pixelFormat) + (compressed ? " lz4" : ""));
                qor::IImage* read = readBack(image, format);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(0u, read->getWidth());
                EXPECT_EQ(0xFFFFFFFFu, read->getHeight());
                EXPECT_EQ(0u, read->getSize());
                read->release();
            }
            image->release();
        }
    }
}

TEST_F(ImageSerialization, StatedSizesBeyondTheStoredBytesAreRefused)
{
    // A size that the stored bytes cannot back is refused before its buffer is made: a decompress
    // size the compressed bytes cannot give back, and a native image whose file is missing or of
    // another size (the stated size would be made of blank pixels, up to the cap).
    struct Case {
        const char* info;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"lz4", "decompressSize=\"18\"", "decompressSize=\"1073741824\"", "Unable to decompress image data with lz4"},
        {"zip", "decompressSize=\"18\"", "decompressSize=\"1073741824\"", "Unable to decompress image data with zip"},
        {"png", "width=\"3\" height=\"2\"", "width=\"16384\" height=\"16384\"",
         "Image of 16384 x 16384 pixels holds a png file of 3 x 2 pixels"},
        {"png", "filePath=\"image.png\"", "filePath=\"missing.png\"",
         "Unable to deserialize color image from physical file"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.info) + " " + entry.to);
        qor::IImage* image = makeRgb3x2();
        const std::string info = entry.info;
        if (info == "png") {
            qor::INativeFormatInfo* png = qor_createObject<qor::INativeFormatInfo>();
            png->setFormatName("png");
            if (std::string(entry.from).find("filePath") == 0) {
                png->setAccessType(qor::NativeFormatAccessTypeEnum::FILE_PATH);
                png->setFilePath("image.png");
            }
            image->setColorDataFormatInfo(png);
            png->release();
        } else {
            qor::ICompressionInfo* compression =
                info == "lz4" ? static_cast<qor::ICompressionInfo*>(qor_createObject<qor::ILz4CompressionInfo>())
                              : qor_createObject<qor::IZipCompressionInfo>();
            compression->setFormatName(entry.info);
            image->setColorDataFormatInfo(compression);
            compression->release();
        }
        std::string log;
        qor::IObject* loaded = loadChangedXml(image, entry.from, entry.to, log);
        EXPECT_EQ(nullptr, loaded);
        EXPECT_NE(std::string::npos, log.find(entry.message)) << log;
        if (loaded != nullptr) loaded->release();
        image->release();
    }
}

} // namespace
