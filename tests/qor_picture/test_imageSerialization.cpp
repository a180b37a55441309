#include "picture_test_support.h"
#include "qor_imageJpegFormatInfo.h"
#include "qor_palette.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>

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
    // reader's log in log. With a folder (ending in "/") the document's files are saved there and
    // read from there.
    static qor::IObject* loadChangedXml(qor::IImage* image, const std::string& from, const std::string& to,
                                        std::string& log, const std::string& folder = "")
    {
        qor::Array<unsigned char> bytes;
        EXPECT_TRUE(qor_saveToData(image, bytes, "xml", !folder.empty(), folder.c_str()));
        std::string text(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << text;
        if (at == std::string::npos) return nullptr;
        text.replace(at, from.size(), to);
        qor::Array<unsigned char> changed;
        changed.pushBackRange(text.data(), text.size());
        qor::IObject* loaded = nullptr;
        log = logOf([&] { loaded = qor_loadFromData(changed, "xml", folder.c_str()); });
        return loaded;
    }
    // A native-format information of the format and access type, its original file given.
    static qor::INativeFormatInfo* nativeInfo(const char* format, int access, const std::string& filePath = "",
                                              const qor::Array<unsigned char>* originalFile = nullptr)
    {
        qor::INativeFormatInfo* info = qor_createObject<qor::INativeFormatInfo>();
        info->setFormatName(format);
        info->setAccessType(static_cast<qor::NativeFormatAccessTypeEnum>(access));
        info->setFilePath(filePath.c_str());
        if (originalFile != nullptr) info->setOriginalFile(*originalFile);
        return info;
    }
    // The information handed to the image for its alpha channel or its colour pixels, and released.
    static void keepPixelsAs(qor::IImage* image, qor::IDataFormatInfo* info, bool alpha)
    {
        if (alpha)
            image->setAlphaDataFormatInfo(info);
        else
            image->setColorDataFormatInfo(info);
        info->release();
    }
    // A new RGBA image whose bytes count up from 1.
    static qor::IImage* makeCounted(unsigned int width, unsigned int height)
    {
        qor::IImage* image = makeImage(width, height, qor::PIXEL_FORMAT_RGBA_32);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        for (unsigned long index = 0; index < image->getSize(); ++index) data[index] = static_cast<unsigned char>(index + 1);
        return image;
    }
    static qor::Array<unsigned char> pngOf(qor::IImage* image)
    {
        qor::Array<unsigned char> bytes;
        EXPECT_TRUE(qor_exportToData(QOR_IMAGE_CLASS_GUID, image, bytes, "png", nullptr));
        return bytes;
    }
    // A 4 x 1 indexed image of the format, its pixels 1, with a palette of the entries (RGB unless
    // given), whose bytes count up from 1 in steps of 7.
    static qor::IImage* makeIndexed(qor::PixelFormatEnum format, unsigned int entries,
                                    qor::PixelFormatEnum entryFormat = qor::PIXEL_FORMAT_RGB_24)
    {
        qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
        image->init(4, 1, 0, format, qor::COLOR_SPACE_RGB, entryFormat, entries);
        std::memset(image->getData(), 1, image->getSize());
        if (image->getPalette() == nullptr) return image;
        unsigned char* bytes = static_cast<unsigned char*>(image->getPalette()->getData());
        for (unsigned long at = 0; at < image->getPalette()->getSize(); ++at) bytes[at] = static_cast<unsigned char>(at * 7 + 1);
        return image;
    }
    // A file beside the documents, as a read-only FILE_PATH names it.
    void keepFile(const std::string& name, const qor::Array<unsigned char>& bytes) const
    {
        std::ofstream(m_folder + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.getData()), std::streamsize(bytes.getSize()));
    }
    void SetUp() override
    {
        PictureModule::SetUp();
        char pattern[] = "/tmp/qor_imageSerialization_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_folder = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        EXPECT_EQ(0, std::system(("rm -rf " + qorTest::shellQuoted(m_folder)).c_str()));
        PictureModule::TearDown();
    }
    std::string m_folder;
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

// Every plane's rows read back byte for byte, plain and compressed, in every format: planes of rows
// without padding (one block each), rows of one byte and of a few bytes (copied byte by byte) and
// rows padded past their bytes, each plane's bytes unlike the others'. The padding reads as zero,
// and the pixels' block is asked at the image's size, not at the next power of two.
TEST_F(ImageSerialization, EveryPlaneReadsBackByteForByte)
{
    struct Plane {
        unsigned long start, pitch, rowBytes, rows;
    };
    const struct {
        const char* label;
        qor::PixelFormatEnum format;
        unsigned int width, height;
        std::vector<Plane> planes;
    } layouts[] = {
        {"I420 without padding", qor::PIXEL_FORMAT_YUV_I420, 16, 8, {{0, 16, 16, 8}, {128, 8, 8, 4}, {160, 8, 8, 4}}},
        {"NV12 without padding", qor::PIXEL_FORMAT_YUV_NV12, 16, 8, {{0, 16, 16, 8}, {128, 16, 16, 4}}},
        {"I420 of two-byte rows, chroma of one-byte rows", qor::PIXEL_FORMAT_YUV_I420, 2, 4,
         {{0, 16, 2, 4}, {64, 8, 1, 2}, {80, 8, 1, 2}}},
        {"one-byte rows", qor::PIXEL_FORMAT_LUMINANCE_8, 1, 5, {{0, 16, 1, 5}}},
        {"six-byte rows", qor::PIXEL_FORMAT_RGB_24, 2, 3, {{0, 16, 6, 3}}},
        {"twelve-byte rows", qor::PIXEL_FORMAT_RGBA_32, 3, 3, {{0, 16, 12, 3}}},
    };
    for (const auto& layout : layouts) {
        for (const bool compressed : {false, true}) {
            qor::IImage* image = makeImage(layout.width, layout.height, layout.format);
            const Plane& last = layout.planes.back();
            ASSERT_EQ(last.start + last.rows * last.pitch, image->getSize()) << layout.label;
            unsigned char* data = static_cast<unsigned char*>(image->getData());
            std::memset(data, 0, image->getSize());
            unsigned char next = 0;
            for (const Plane& plane : layout.planes)
                for (unsigned long row = 0; row < plane.rows; ++row)
                    for (unsigned long at = 0; at < plane.rowBytes; ++at)
                        data[plane.start + row * plane.pitch + at] = ++next;
            if (compressed) {
                qor::ICompressionInfo* lz4 = qor_createObject<qor::ILz4CompressionInfo>();
                lz4->setFormatName("lz4");
                keepPixelsAs(image, lz4, false);
            }
            for (const std::string& format : documentFormats()) {
                SCOPED_TRACE(std::string(layout.label) + (compressed ? ", lz4" : "") + " in " + format);
                qor::IImage* read = readBack(image, format);
                ASSERT_NE(nullptr, read);
                ASSERT_EQ(image->getSize(), read->getSize());
                const std::vector<unsigned char> written = bytesOf(image, 0, image->getSize());
                const std::vector<unsigned char> readBytes = bytesOf(read, 0, read->getSize());
                const auto off = std::mismatch(written.begin(), written.end(), readBytes.begin()).first - written.begin();
                EXPECT_EQ(written, readBytes) << "first byte off: " << off;
                EXPECT_EQ(read->getSize(), dynamic_cast<qor::Image*>(read)->m_data.getAllocatedSize())
                    << "bytes of the pixels' block";
                read->release();
            }
            image->release();
        }
    }
}

TEST_F(ImageSerialization, StatedSizesBeyondTheStoredBytesAreRefused)
{
    // A size that the stored bytes cannot back is refused before its buffer is made, with no large
    // allocation: a decompress size the compressed bytes cannot give back, native pixels stated far
    // larger than the file behind them (the document's, the file read) or, for an access type that
    // imports nothing, than the document itself, and a palette count beyond the stored entries, on
    // every path. A missing file fails its import. The XML rows change the document's text; the
    // others state the size in the image the writer saves, and run in every format (each
    // deserializer keeps its document's size). 16,384 bytes of image a byte, counted as the image is
    // made: a 1 x 1 file read (16 bytes) backs 256 x 256 RGBA, not 257 x 256, and 16,384 rows of
    // one 16-byte pixel or of one byte padded to 16, not 16,385.
    qor::IImage* file = makeRgb3x2();
    const qor::Array<unsigned char> png = pngOf(file);
    qor::IImage* pixel = makeCounted(1, 1);
    const qor::Array<unsigned char> pixelPng = pngOf(pixel);
    keepFile("pixel.png", pixelPng);
    struct Case {
        const char* info;  // "lz4", "zip", or the native access type
        const char* from;  // the XML text changed, or null: stated by the image in every format
        const char* to;
        std::vector<std::string> messages;
        unsigned int statedWidth;  // the image's stated size, when not 0
        unsigned int statedHeight;
        unsigned int statedEntries;  // the palette's stated count (a 4 x 1 indexed image of 2 entries), when not 0
        const char* filePath;        // a FILE_PATH row's file: written by the save, or a read-only one beside it
        qor::PixelFormatEnum statedFormat = qor::PIXEL_FORMAT_RGB_24;  // of the stated size
        qor::PixelFormatEnum indexFormat = qor::PIXEL_FORMAT_INDEX_8;  // of the palette rows
        qor::PixelFormatEnum entryFormat = qor::PIXEL_FORMAT_RGB_24;
    };
    const std::string huge = "width=\"16384\" height=\"16384\"";
    const std::string tooMany = "Image of 805306368 bytes cannot be made of the ";  // 16,384 rows of 49,152 bytes
    const std::string tooManyEntries = "Palette of 268435456 entries cannot be made of the 6 bytes of its entries";
    const std::string oneRowTooMany = "Image of 262160 bytes cannot be made of the 16 bytes of its file's pixels";
    const std::string pixelFile = "Unable to deserialize color image from physical file " + m_folder + "pixel.png";
    const Case cases[] = {
        {"lz4", "decompressSize=\"18\"", "decompressSize=\"1073741824\"", {"Unable to decompress image data with lz4"}, 0, 0, 0, ""},
        {"zip", "decompressSize=\"18\"", "decompressSize=\"1073741824\"", {"Unable to decompress image data with zip"}, 0, 0, 0, ""},
        {"DATA", "width=\"3\" height=\"2\"", huge.c_str(),
         {tooMany, " bytes of its native file data", "Unable to deserialize color image from native file data with format: png"},
         0, 0, 0, ""},
        {"ORIGINAL_FILE", "width=\"3\" height=\"2\"", huge.c_str(),
         {tooMany, " bytes of its original file data",
          "Unable to deserialize color image from original file data with format: png"},
         0, 0, 0, ""},
        {"FILE_PATH", "width=\"3\" height=\"2\"", huge.c_str(),
         {tooMany, " bytes of its file's pixels", "Unable to deserialize color image from physical file " + m_folder + "image.png"},
         0, 0, 0, "image.png"},
        {"3", "width=\"3\" height=\"2\"", huge.c_str(),
         {"Unsupported native format access type: 3 for color image", tooMany, " bytes of its document"}, 0, 0, 0, ""},
        {"FILE_PATH", "filePath=\"image.png\"", "filePath=\"missing.png\"",
         {"Unable to deserialize color image from physical file " + m_folder + "missing.png"}, 0, 0, 0, "image.png"},
        {"3", nullptr, nullptr,
         {"Unsupported native format access type: 3 for color image", "Image of 50331648 bytes cannot be made of the ",
          " bytes of its document"},
         4096, 4096, 0, ""},
        {"FILE_PATH", nullptr, nullptr, {"Image of 266240 bytes cannot be made of the 16 bytes of its file's pixels", pixelFile},
         257, 256, 0, "pixel.png", qor::PIXEL_FORMAT_RGBA_32},
        // Pixels of 16 bytes, and rows padded to 16 past their one byte: counted by their bytes,
        // though their pixels are within 4,096 a byte.
        {"FILE_PATH", nullptr, nullptr, {oneRowTooMany, pixelFile}, 1, 16385, 0, "pixel.png", qor::PIXEL_FORMAT_RGBA_128_FLOAT},
        {"FILE_PATH", nullptr, nullptr, {oneRowTooMany, pixelFile}, 1, 16385, 0, "pixel.png", qor::PIXEL_FORMAT_LUMINANCE_8},
        // The fuzz pass's 16,384-byte input: 1 GiB of 16-byte pixels that nothing imports.
        {"3", nullptr, nullptr, {"Image of 1073741824 bytes cannot be made of the ", " bytes of its document"}, 1, 67108864,
         0, "", qor::PIXEL_FORMAT_RGBA_128_FLOAT},
        {"3", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, ""},
        {"DATA", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, ""},
        {"ORIGINAL_FILE", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, ""},
        {"FILE_PATH", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, "pixel.png"},
        // Plain and compressed rows hold the count too: one entry past the stored ones of 8- and
        // 16-bit indexes, and 2^30 entries of 4 bytes, whose bytes a 32-bit product wraps to 0.
        {"plain", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, ""},
        {"lz4", nullptr, nullptr, {tooManyEntries}, 0, 0, 268435456, ""},
        {"plain", nullptr, nullptr, {"Palette of 3 entries cannot be made of the 6 bytes of its entries"}, 0, 0, 3, ""},
        {"plain", nullptr, nullptr, {"Palette of 3 entries cannot be made of the 6 bytes of its entries"}, 0, 0, 3, "",
         qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_INDEX_16},
        {"plain", nullptr, nullptr, {"Palette of 1073741824 entries cannot be made of the 8 bytes of its entries"}, 0, 0,
         1073741824, "", qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_INDEX_8, qor::PIXEL_FORMAT_RGBA_32},
    };
    for (const Case& entry : cases) {
        const std::string info = entry.info;
        qor::IImage* image = entry.statedEntries != 0 ? makeIndexed(entry.indexFormat, 2, entry.entryFormat) : makeRgb3x2();
        qor::IDataFormatInfo* format = nullptr;
        if (info == "lz4") format = qor_createObject<qor::ILz4CompressionInfo>();
        if (info == "zip") format = qor_createObject<qor::IZipCompressionInfo>();
        if (format != nullptr) {
            format->setFormatName(entry.info);
        } else if (info != "plain") {
            const int access = info == "DATA" ? 0 : info == "ORIGINAL_FILE" ? 1 : info == "FILE_PATH" ? 2 : 3;
            qor::INativeFormatInfo* native = nativeInfo("png", access, entry.filePath, &png);
            // A file beside the document that the save leaves as it is.
            native->setReadOnly(std::string(entry.filePath) == "pixel.png");
            format = native;
        }
        if (format != nullptr) keepPixelsAs(image, format, false);
        // Stated after the pixels are kept (the rows of this size write none of them): the save
        // writes the stated size with them.
        if (entry.statedWidth != 0) {
            dynamic_cast<qor::Image*>(image)->m_width = entry.statedWidth;
            dynamic_cast<qor::Image*>(image)->m_height = entry.statedHeight;
            dynamic_cast<qor::Image*>(image)->m_format = entry.statedFormat;
        }
        if (entry.statedEntries != 0) dynamic_cast<qor::Palette*>(image->getPalette())->m_numOfIndices = entry.statedEntries;
        const std::string folder = info == "FILE_PATH" ? m_folder : "";
        for (const std::string& documentFormat : entry.from != nullptr ? std::vector<std::string>{"xml"} : documentFormats()) {
            SCOPED_TRACE(info + " " + (entry.to != nullptr ? entry.to : "stated by the image") + " in " + documentFormat);
            std::string log;
            qor::IObject* loaded = nullptr;
            const long long growth = peakResidentGrowth([&] {
                if (entry.from != nullptr) {
                    loaded = loadChangedXml(image, entry.from, entry.to, log, folder);
                    return;
                }
                qor::Array<unsigned char> bytes;
                log = logOf([&] {
                    EXPECT_TRUE(qor_saveToData(image, bytes, documentFormat.c_str(), !folder.empty(), folder.c_str()));
                    loaded = qor_loadFromData(bytes, documentFormat.c_str(), folder.c_str());
                });
            });
            EXPECT_EQ(nullptr, loaded);
            for (const std::string& message : entry.messages)
                EXPECT_NE(std::string::npos, log.find(message)) << message << "\n" << log;
            if (growth < 0) std::cout << "the peak resident size cannot be measured here\n";
            EXPECT_LT(growth, 64ll << 20) << "bytes made before the size was refused";
            if (loaded != nullptr) loaded->release();
        }
        image->release();
    }
    // The alpha channel's compressed bytes back its image's bytes, its rows padded to 16: 1,200
    // bytes that nothing compresses, as 4,800,000 rows of one pixel, would make 76.8 MB (their
    // pixels are within 4,096 a byte). The colour pixels, of an information no reader takes, make
    // nothing.
    qor::IImage* noisy = makeImage(1, 1200, qor::PIXEL_FORMAT_RGBA_32);
    unsigned int state = 2463534242u;
    for (unsigned long at = 0; at < noisy->getSize(); ++at) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        static_cast<unsigned char*>(noisy->getData())[at] = static_cast<unsigned char>(state);
    }
    qor::IDataFormatInfo* unread = qor_createObject<qor::IDataFormatInfo>();
    noisy->setColorDataFormatInfo(unread);
    unread->release();
    qor::ICompressionInfo* alphaLz4 = qor_createObject<qor::ILz4CompressionInfo>();
    alphaLz4->setFormatName("lz4");
    noisy->setAlphaDataFormatInfo(alphaLz4);
    alphaLz4->release();
    std::string log;
    qor::IObject* loaded = nullptr;
    const long long growth =
        peakResidentGrowth([&] { loaded = loadChangedXml(noisy, "height=\"1200\"", "height=\"4800000\"", log); });
    EXPECT_EQ(nullptr, loaded);
    EXPECT_NE(std::string::npos, log.find("Unable to decompress alpha image data with lz4")) << log;
    EXPECT_LT(growth, 64ll << 20) << "bytes made before the alpha channel's size was refused";
    if (loaded != nullptr) loaded->release();
    noisy->release();
    pixel->release();
    file->release();
}

// A raw document of 4,096 bytes after its prefix (an information whose access type imports nothing,
// its original file filling the document up) backs 16,384 bytes of image each: 4 x 4,194,304 RGBA
// pixels in rows without padding (64 MiB, zero) read, one row more is refused before it is made.
TEST_F(ImageSerialization, ADocumentBacksSixteenKilobytesOfImageEachByte)
{
    for (const unsigned int height : {4194304u, 4194305u}) {
        SCOPED_TRACE(std::to_string(height) + " rows");
        qor::IImage* image = makeCounted(4, 1);
        qor::Array<unsigned char> original;
        qor::Array<unsigned char> bytes;
        // The file grown by what the document lacks, until it fills it: only the encoding of its
        // length may grow on the way.
        unsigned long fill = 64;
        for (int attempt = 0; attempt < 3 && bytes.getSize() != QOR_BINARY_FILE_PREFIX_SIZE + 4096; ++attempt) {
            original.resize(fill, 0, 0);
            std::memset(original.getData(), 0x5a, fill);
            qor::INativeFormatInfo* info = nativeInfo("raw", 96, "", &original);
            image->setColorDataFormatInfo(info);
            info->release();
            dynamic_cast<qor::Image*>(image)->m_height = height;
            bytes.clear();
            logOf([&] { ASSERT_TRUE(qor_saveToData(image, bytes, "raw", 0, "")); });
            fill += QOR_BINARY_FILE_PREFIX_SIZE + 4096 - bytes.getSize();
        }
        ASSERT_EQ(QOR_BINARY_FILE_PREFIX_SIZE + 4096, bytes.getSize());
        qor::IImage* read = nullptr;
        std::string log;
        const long long growth = peakResidentGrowth(
            [&] { log = logOf([&] { read = dynamic_cast<qor::IImage*>(qor_loadFromData(bytes, "raw", "")); }); });
        EXPECT_NE(std::string::npos, log.find("Unsupported native format access type: 96 for color image")) << log;
        if (height == 4194304u) {
            ASSERT_NE(nullptr, read) << log;
            ASSERT_EQ(64ul << 20, read->getSize());
            const unsigned char* data = static_cast<const unsigned char*>(read->getData());
            EXPECT_EQ(data + read->getSize(), std::find_if(data, data + read->getSize(), [](unsigned char b) { return b != 0; }));
            read->release();
        } else {
            EXPECT_EQ(nullptr, read);
            EXPECT_NE(std::string::npos, log.find("Image of 67108880 bytes cannot be made of the 4096 bytes of its document"))
                << log;
            EXPECT_LT(growth, 16ll << 20) << "bytes made before the size was refused";
        }
        image->release();
    }
}

// The 1 x 1 PNG of 70 bytes kept as the image's original file backs 16,384 bytes of image each:
// 71,680 rows of 4 RGBA pixels without padding (1,146,880 bytes) read, in every format, with the
// file's pixel; one row more is refused before it is made.
TEST_F(ImageSerialization, AnOriginalFileBacksSixteenKilobytesOfImageEachByte)
{
    qor::IImage* pixel = makeCounted(1, 1);
    const qor::Array<unsigned char> png = pngOf(pixel);
    ASSERT_EQ(70u, png.getSize());
    for (const unsigned int height : {71680u, 71681u}) {
        qor::IImage* image = makeCounted(4, 1);
        keepPixelsAs(image, nativeInfo("png", 1, "", &png), false);
        // Stated after the pixels are kept: the save writes the file, none of the pixels.
        dynamic_cast<qor::Image*>(image)->m_height = height;
        for (const std::string& format : documentFormats()) {
            SCOPED_TRACE(std::to_string(height) + " rows in " + format);
            qor::IImage* read = nullptr;
            const std::string log = logOf([&] { read = readBack(image, format); });
            if (height == 71680u) {
                ASSERT_NE(nullptr, read) << log;
                ASSERT_EQ(1146880ul, read->getSize());
                EXPECT_EQ(bytesOf(pixel, 0, 4), bytesOf(read, 0, 4));
                read->release();
            } else {
                EXPECT_EQ(nullptr, read);
                EXPECT_NE(std::string::npos,
                          log.find("Image of 1146896 bytes cannot be made of the 70 bytes of its original file data"))
                    << log;
                EXPECT_NE(std::string::npos, log.find("Unable to deserialize color image from original file data with format: png"))
                    << log;
                if (read != nullptr) read->release();
            }
        }
        image->release();
    }
    pixel->release();
}

// Every document the writer makes is the same bytes whatever the heap held before the save: the
// rows' padding of the image and of the alpha channel's image (compressed whole) go in as zero or
// not at all, for every way of keeping the colour pixels and the alpha channel, in every format.
TEST_F(ImageSerialization, TheWriterSavesNothingOfTheHeap)
{
    const char* const kinds[] = {"none", "lz4", "zip", "png"};
    const auto infoOf = [](const std::string& kind) -> qor::IDataFormatInfo* {
        qor::IDataFormatInfo* info = nullptr;
        if (kind == "lz4") info = qor_createObject<qor::ILz4CompressionInfo>();
        if (kind == "zip") info = qor_createObject<qor::IZipCompressionInfo>();
        if (kind == "png") info = nativeInfo("png", 0);
        if (info != nullptr) info->setFormatName(kind.c_str());
        return info;
    };
    // The document of a width x 3 image made and saved: of an RGBA image only its pixels are set; of
    // a YUV_I420 one, whose export leaves an odd last column and row unwritten, every byte.
    const auto documentOf = [&](qor::PixelFormatEnum pixelFormat, unsigned int width, const std::string& color,
                                const std::string& alpha, const std::string& format) {
        qor::IImage* image = makeImage(width, 3, pixelFormat);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        if (pixelFormat == qor::PIXEL_FORMAT_YUV_I420)
            for (unsigned long at = 0; at < image->getSize(); ++at) data[at] = static_cast<unsigned char>(at * 7 + 1);
        else
            for (unsigned int row = 0; row < 3; ++row)
                for (unsigned int at = 0; at < width * 4; ++at)
                    data[row * image->getPitch() + at] = static_cast<unsigned char>(at * 7 + row * 13 + 1);
        for (const bool isAlpha : {false, true}) {
            qor::IDataFormatInfo* info = infoOf(isAlpha ? alpha : color);
            if (info == nullptr) continue;
            keepPixelsAs(image, info, isAlpha);
        }
        qor::Array<unsigned char> bytes;
        EXPECT_TRUE(qor_saveToData(image, bytes, format.c_str(), 0, ""));
        image->release();
        return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    };
    for (const qor::PixelFormatEnum pixelFormat : {qor::PIXEL_FORMAT_RGBA_32, qor::PIXEL_FORMAT_YUV_I420})
        for (const std::string& format : documentFormats())
            for (const char* color : kinds)
                for (const char* alpha : kinds)
                    for (unsigned int width = 1; width <= 17; ++width) {
                        SCOPED_TRACE("pixel format " + std::to_string(pixelFormat) + ", colour " + color + ", alpha " +
                                     alpha + ", width " + std::to_string(width) + " in " + format);
                        const std::vector<std::string> documents =
                            madeAfterEachHeapMarker([&] { return documentOf(pixelFormat, width, color, alpha, format); });
                        EXPECT_EQ(documents[0], documents[1]);
                    }
}

// Every document the writer makes reads back as it was written, whatever the image's pixels were
// kept as: an access type with no import (its WARNING given on both sides) leaves an image of the
// stated size, and a file of another size than the image states is converted into that size as far
// as it reaches, for the colour pixels and the alpha channel alike, in every format. What no file
// fills is zero, colour and alpha (never the heap's former bytes); the alpha channel takes its
// file's own size, however large the image.
TEST_F(ImageSerialization, EveryDocumentTheWriterMakesReadsBack)
{
    qor::IImage* fourByFour = makeCounted(4, 4);
    const qor::Array<unsigned char> png4x4 = pngOf(fourByFour);
    qor::IImage* pixel = makeCounted(1, 1);
    const qor::Array<unsigned char> png1x1 = pngOf(pixel);
    // The files FILE_PATH images kept at 3 x 2 and 1 x 1 while the images grew (read-only: not
    // written again).
    qor::IImage* threeByTwo = makeCounted(3, 2);
    for (const auto& kept : {std::make_pair(threeByTwo, "kept.png"), std::make_pair(pixel, "pixel.png")}) {
        qor::INativeFormatInfo* written = nativeInfo("png", 2, kept.second);
        kept.first->setColorDataFormatInfo(written);
        written->release();
        qor::Array<unsigned char> saved;
        ASSERT_TRUE(qor_saveToData(kept.first, saved, "qbf", 1, m_folder.c_str()));
    }
    struct Case {
        const char* label;
        unsigned int width, height;
        bool alpha;  // the information is the alpha channel's (the colour pixels raw)
        int access;
        const char* filePath;
        const qor::Array<unsigned char>* originalFile;
        std::string warning;  // written and read
        unsigned int readWidth, readHeight;
        std::vector<unsigned char> firstPixels;  // the first 3 pixels read (RGBA), when given
        unsigned int filledWidth, filledHeight;  // what the file or the document fills; the rest is zero
    };
    const std::vector<unsigned char> fileRow = bytesOf(threeByTwo, 0, 12);
    std::vector<unsigned char> pixelRow = bytesOf(pixel, 0, 4);
    pixelRow.resize(12, 0);
    const Case cases[] = {
        {"colour, access type 3", 3, 2, false, 3, "", nullptr, "Unsupported native format access type: 3 for color image", 3, 2, {}, 0, 0},
        {"alpha, access type 3", 3, 2, true, 3, "", nullptr, "Unsupported native format access type: 3 for alpha image", 3, 2, {}, 3, 2},
        {"colour, a 4 x 4 original file in a 3 x 2 image", 3, 2, false, 1, "", &png4x4, "", 3, 2, bytesOf(fourByFour, 0, 12), 3, 2},
        {"colour, a 1 x 1 original file in a 3 x 2 image", 3, 2, false, 1, "", &png1x1, "", 3, 2, pixelRow, 1, 1},
        {"alpha, a 4 x 4 original file in a 3 x 2 image", 3, 2, true, 1, "", &png4x4, "", 3, 2, {}, 3, 2},
        {"alpha, a 1 x 1 original file in a 600 x 600 image", 600, 600, true, 1, "", &png1x1, "", 600, 600, {}, 600, 600},
        {"colour, a read-only 3 x 2 file of a 4 x 4 image", 4, 4, false, 2, "kept.png", nullptr, "", 4, 4, fileRow, 3, 2},
        {"colour, a read-only 1 x 1 file of a 256 x 256 image", 256, 256, false, 2, "pixel.png", nullptr, "", 256, 256, pixelRow, 1, 1},
        {"alpha, a read-only 3 x 2 file of a 4 x 4 image", 4, 4, true, 2, "kept.png", nullptr, "", 4, 4, {}, 4, 4},
    };
    for (const Case& entry : cases) {
        qor::IImage* image = makeCounted(entry.width, entry.height);
        qor::INativeFormatInfo* info = nativeInfo("png", entry.access, entry.filePath, entry.originalFile);
        info->setReadOnly(1);
        keepPixelsAs(image, info, entry.alpha);
        for (const std::string& format : documentFormats()) {
            SCOPED_TRACE(std::string(entry.label) + " in " + format);
            qor::Array<unsigned char> bytes;
            std::string log = logOf([&] { EXPECT_TRUE(qor_saveToData(image, bytes, format.c_str(), 1, m_folder.c_str())); });
            qor::IImage* read = nullptr;
            log += logOf([&] { read = dynamic_cast<qor::IImage*>(qor_loadFromData(bytes, format.c_str(), m_folder.c_str())); });
            EXPECT_NE(read, nullptr) << log;
            if (read == nullptr) continue;
            EXPECT_EQ(entry.readWidth, read->getWidth());
            EXPECT_EQ(entry.readHeight, read->getHeight());
            EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, read->getFormat());
            const unsigned int pitch = read->getPitch();
            EXPECT_EQ((entry.readWidth * 4 + 15) / 16 * 16, pitch);
            ASSERT_EQ(static_cast<unsigned long>(pitch) * entry.readHeight, read->getSize()) << "the image's pixels";
            if (!entry.firstPixels.empty()) {
                EXPECT_EQ(entry.firstPixels, bytesOf(read, 0, 12));
            }
            const unsigned char* data = static_cast<const unsigned char*>(read->getData());
            unsigned long unfilled = 0;
            long long firstSet = -1;
            for (unsigned long at = 0; at < read->getSize(); ++at) {
                const unsigned long row = at / pitch;
                const unsigned long column = at % pitch;
                if (row < entry.filledHeight && column < entry.filledWidth * 4ul) continue;
                ++unfilled;
                if (data[at] != 0 && firstSet < 0) firstSet = static_cast<long long>(at);
            }
            EXPECT_EQ(-1, firstSet) << "of " << unfilled << " bytes no file fills, byte " << firstSet << " is "
                                    << int(firstSet >= 0 ? data[firstSet] : 0);
            if (!entry.warning.empty()) {
                const size_t first = log.find(entry.warning);
                ASSERT_NE(std::string::npos, first) << log;
                EXPECT_NE(std::string::npos, log.find(entry.warning, first + 1)) << "read without the WARNING\n" << log;
            }
            read->release();
        }
        image->release();
    }
    threeByTwo->release();
    pixel->release();
    fourByFour->release();
}

// Every palette the writer makes reads back with its count and entries, whatever the pixels were
// kept as: plain rows, an access type that imports nothing, the document's original file or a
// read-only file beside it, in every format.
TEST_F(ImageSerialization, EveryPaletteTheWriterMakesReadsBack)
{
    qor::IImage* pixel = makeCounted(1, 1);
    const qor::Array<unsigned char> png1x1 = pngOf(pixel);
    keepFile("pixel.png", png1x1);
    const struct {
        qor::PixelFormatEnum format;
        unsigned int entries;
    } palettes[] = {{qor::PIXEL_FORMAT_INDEX_8, 2},
                    {qor::PIXEL_FORMAT_INDEX_8, 256},
                    {qor::PIXEL_FORMAT_INDEX_8, 1000},
                    {qor::PIXEL_FORMAT_INDEX_16, 65536}};
    // The pixels: raw rows (-1), or by native access type.
    for (const int access : {-1, 3, 1, 2}) {
        for (const auto& palette : palettes) {
            qor::IImage* image = makeIndexed(palette.format, palette.entries);
            ASSERT_NE(nullptr, image->getPalette());
            const unsigned char* entries = static_cast<const unsigned char*>(image->getPalette()->getData());
            if (access >= 0) {
                qor::INativeFormatInfo* info = nativeInfo("png", access, access == 2 ? "pixel.png" : "", &png1x1);
                info->setReadOnly(1);
                image->setColorDataFormatInfo(info);
                info->release();
            }
            const std::vector<unsigned char> written(entries, entries + image->getPalette()->getSize());
            for (const std::string& format : documentFormats()) {
                SCOPED_TRACE(std::to_string(palette.entries) + " entries, access " + std::to_string(access) + " in " + format);
                qor::Array<unsigned char> bytes;
                qor::IImage* read = nullptr;
                const std::string log = logOf([&] {
                    EXPECT_TRUE(qor_saveToData(image, bytes, format.c_str(), 1, m_folder.c_str()));
                    read = dynamic_cast<qor::IImage*>(qor_loadFromData(bytes, format.c_str(), m_folder.c_str()));
                });
                ASSERT_NE(nullptr, read) << log;
                ASSERT_NE(nullptr, read->getPalette());
                EXPECT_EQ(palette.entries, read->getPalette()->getNumOfIndices());
                const unsigned char* readEntries = static_cast<const unsigned char*>(read->getPalette()->getData());
                EXPECT_EQ(written, std::vector<unsigned char>(readEntries, readEntries + read->getPalette()->getSize()));
                read->release();
            }
            image->release();
        }
    }
    // A palette of no entries: plain rows keep it empty; an image made at its stated size gets an
    // entry for every index, zero, not the heap's former bytes.
    for (const int access : {-1, 3}) {
        qor::IImage* image = makeIndexed(qor::PIXEL_FORMAT_INDEX_8, 2);
        image->getPalette()->resize(0);
        if (access >= 0) {
            qor::INativeFormatInfo* info = nativeInfo("png", access);
            image->setColorDataFormatInfo(info);
            info->release();
        }
        for (const std::string& format : documentFormats()) {
            SCOPED_TRACE("no entries, access " + std::to_string(access) + " in " + format);
            qor::IImage* read = nullptr;
            logOf([&] { read = readBack(image, format); });
            ASSERT_NE(nullptr, read);
            ASSERT_NE(nullptr, read->getPalette());
            const unsigned long size = access < 0 ? 0 : 256 * 3;
            EXPECT_EQ(access < 0 ? 0u : 256u, read->getPalette()->getNumOfIndices());
            ASSERT_EQ(size, read->getPalette()->getSize());
            const unsigned char* entries = static_cast<const unsigned char*>(read->getPalette()->getData());
            EXPECT_EQ(std::vector<unsigned char>(size, 0), std::vector<unsigned char>(entries, entries + size));
            read->release();
        }
        image->release();
    }
    pixel->release();
}

// A file path naming anything but a regular file (a FIFO with no writer, a socket, a device) fails the
// read at once with the WARNING of a failed import, for the colour pixels and the alpha channel.
TEST_F(ImageSerialization, AFilePathNamingNoRegularFileIsRefusedAtOnce)
{
    for (const char* kind : {"fifo", "socket", "device"}) {
        const std::string name = std::string(kind) + ".png";
        if (!qorTest::makeIrregularNode(m_folder + name, kind)) {
            std::cout << "skipped row: no " << kind << " can be made here: " << std::strerror(errno) << "\n";
            continue;
        }
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(name + (alpha ? " for the alpha" : " for the colour"));
            qor::IImage* image = makeCounted(3, 2);
            qor::INativeFormatInfo* info = nativeInfo("png", 2, name);
            keepPixelsAs(image, info, alpha);
            qor::Array<unsigned char> bytes;
            ASSERT_TRUE(qor_saveToData(image, bytes, "xml", 0, m_folder.c_str()));
            qor::IObject* loaded = nullptr;
            std::string log;
            EXPECT_TRUE(qorTest::returnsWithoutAWriter(m_folder + name, [&] {
                log = logOf([&] { loaded = qor_loadFromData(bytes, "xml", m_folder.c_str()); });
            }));
            EXPECT_EQ(nullptr, loaded);
            const std::string warning = std::string("Unable to deserialize ") + (alpha ? "alpha" : "color") +
                                        " image from physical file " + m_folder + name + " with format: png";
            EXPECT_NE(std::string::npos, log.find(warning)) << log;
            if (loaded != nullptr) loaded->release();
            image->release();
        }
    }
}

} // namespace
