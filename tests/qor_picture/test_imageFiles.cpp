#include "picture_test_support.h"
#include "qor_exporter.h"
#include "qor_imageJpegFormatInfo.h"
#include "qor_imageFileCheck.h"
#include "qor_importer.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"
#include "qor_test_replacedFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace pictureTest;

namespace {

std::string fixturePath(const char* name) { return qorTest::testDataPath(std::string("picture/") + name); }

// A fixture that cannot be read fails the test that asks for it.
qor::Array<unsigned char> fixtureBytes(const char* name)
{
    const std::string path = fixturePath(name);
    std::ifstream file(path, std::ios::binary);
    if (!path.empty() && !file) ADD_FAILURE() << "cannot read " << path;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    qor::Array<unsigned char> array;
    array.pushBackRange(bytes.data(), bytes.size());
    return array;
}

class ImageFiles : public PictureModule {
protected:
    static qor::IImage* load(const char* name)
    {
        return dynamic_cast<qor::IImage*>(
            qor_importFromFile(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78), fixturePath(name).c_str(), "", nullptr));
    }
    static qor::IImage* loadData(const qor::Array<unsigned char>& bytes, const char* format)
    {
        return dynamic_cast<qor::IImage*>(
            qor::pictureLoadImageFromData(static_cast<qor::VariableTypeEnum>(78), bytes, format, nullptr));
    }
};

TEST_F(ImageFiles, ImportsEachFormatWithItsChannels)
{
    const struct {
        const char* name;
        qor::PixelFormatEnum format;
        unsigned int width, height;
        std::vector<unsigned char> firstRow;
    } cases[] = {
        {"grey_8x8.jpg", qor::PIXEL_FORMAT_LUMINANCE_8, 8, 8, {}},
        {"rgb_8x8.jpg", qor::PIXEL_FORMAT_RGB_24, 8, 8, {}},
        {"jpeg_named.png", qor::PIXEL_FORMAT_RGB_24, 8, 8, {}},
        {"rgba_3x2.png", qor::PIXEL_FORMAT_RGBA_32, 3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}},
        {"grey_alpha_2x2.png", qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16, 2, 2, {0x80, 0x40, 0x10, 0xFF}},
        {"rgb16_2x1.png", qor::PIXEL_FORMAT_RGB_24, 2, 1, {0xFF, 0x80, 0x00, 0x12, 0xAB, 0x00}},
        {"rgb_3x2.bmp", qor::PIXEL_FORMAT_RGB_24, 3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255}},
        {"rle_3x2.tga", qor::PIXEL_FORMAT_RGB_24, 3, 2, {0, 0, 255, 0, 0, 255, 0, 0, 255}},
        {"grey_2x2.pgm", qor::PIXEL_FORMAT_LUMINANCE_8, 2, 2, {0, 64}},
        {"rgb_2x1.ppm", qor::PIXEL_FORMAT_RGB_24, 2, 1, {1, 2, 3, 4, 5, 6}},
        // The decoder gives PSD files four channels.
        {"rgb_2x2.psd", qor::PIXEL_FORMAT_RGBA_32, 2, 2, {10, 50, 90, 255, 20, 60, 100, 255}},
        {"rgb_2x1.hdr", qor::PIXEL_FORMAT_RGB_24, 2, 1, {}},
        // PIC decodes through RGBA: a file of three channels keeps its three.
        {"rgb_2x1.pic", qor::PIXEL_FORMAT_RGB_24, 2, 1, {1, 2, 3, 4, 5, 6}},
        {"rgba_2x1.pic", qor::PIXEL_FORMAT_RGBA_32, 2, 1, {1, 2, 3, 40, 4, 5, 6, 50}},
        // Layouts the checks before decoding walk: palettes (with transparency), low bit depths,
        // Adam7 with every row filter, 16 bits interlaced, colour-mapped BMP and TGA, plain TGA
        // rows, a progressive 4:2:0 JPEG.
        {"palette_4x2.png", qor::PIXEL_FORMAT_RGBA_32, 4, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 0, 255, 0, 128}},
        {"interlaced_palette_5x5.png", qor::PIXEL_FORMAT_RGB_24, 5, 5,
         {0, 255, 0, 80, 175, 20, 160, 95, 40, 0, 255, 0, 80, 175, 20}},
        {"grey1_9x2.png", qor::PIXEL_FORMAT_LUMINANCE_8, 9, 2, {0, 255, 0, 255, 0, 255, 0, 255, 0}},
        {"rgb16_interlaced_3x3.png", qor::PIXEL_FORMAT_RGB_24, 3, 3, {0, 0, 0xFF, 0x11, 0, 0xFE, 0x22, 0, 0xFD}},
        {"palette_4x2.bmp", qor::PIXEL_FORMAT_RGB_24, 4, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 0}},
        {"mono_5x2.bmp", qor::PIXEL_FORMAT_RGB_24, 5, 2, {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255}},
        {"rgb_2x2.tga", qor::PIXEL_FORMAT_RGB_24, 2, 2, {255, 0, 0, 0, 255, 0}},
        {"indexed_rle_3x2.tga", qor::PIXEL_FORMAT_RGB_24, 3, 2, {0, 255, 0, 0, 255, 0, 0, 255, 0}},
        {"rgb_16x16_progressive.jpg", qor::PIXEL_FORMAT_RGB_24, 16, 16, {}},
        {"rle_8x2.hdr", qor::PIXEL_FORMAT_RGB_24, 8, 2, {}},
    };
    for (const auto& c : cases) {
        qor::IImage* image = load(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(c.format, image->getFormat()) << c.name;
        EXPECT_EQ(c.width, image->getWidth()) << c.name;
        EXPECT_EQ(c.height, image->getHeight()) << c.name;
        EXPECT_EQ(qor::COLOR_SPACE_RGB, image->getColorSpace());
        if (!c.firstRow.empty()) {
            EXPECT_EQ(c.firstRow, bytesOf(image, 0, c.firstRow.size())) << c.name;
        }
        image->release();
        // The rows' padding holds nothing of the heap's bytes.
        const std::vector<std::string> memories = madeAfterEachHeapMarker([&] {
            qor::IImage* again = load(c.name);
            EXPECT_NE(again, nullptr) << c.name;
            const std::string memory = again != nullptr ? pixelMemoryOf(again) : std::string();
            if (again != nullptr) again->release();
            return memory;
        });
        EXPECT_EQ(memories[0], memories[1]) << c.name;
    }
    // Rows land at the image's pitch.
    qor::IImage* rgba = load("rgba_3x2.png");
    EXPECT_EQ((std::vector<unsigned char>{10, 20, 30, 40}), bytesOf(rgba, rgba->getPitch(), 4));
    rgba->release();
    // The last row of the interlaced palette image comes from the later passes: indices 4, 0, 2, 4, 0.
    qor::IImage* interlaced = load("interlaced_palette_5x5.png");
    ASSERT_NE(interlaced, nullptr);
    EXPECT_EQ((std::vector<unsigned char>{160, 95, 40, 0, 255, 0, 80, 175, 20, 160, 95, 40, 0, 255, 0}),
              bytesOf(interlaced, 4 * interlaced->getPitch(), 15));
    interlaced->release();
}

// Damaged files (tests/data/picture/make_damaged.py) whose faults the decoder would not notice: it
// would allocate what they declare, or take pixels from memory they never defined. Both imports
// refuse them with their own WARNING.
TEST_F(ImageFiles, DamagedFilesAreRefusedByBothImports)
{
    const char* const damaged[] = {
        // PNG: CRCs of IDAT and IHDR, a chunk length past the file, an index past a one-entry
        // palette, a palette longer than its bit depth reaches, a stream inflating far past the
        // rows, a stream cut before its end.
        "png_idat_crc.png", "png_ihdr_crc.png", "png_chunk_length.png", "png_palette_index.png",
        "png_palette_size.png", "png_inflates_past_rows.png", "png_stream_cut.png",
        // BMP: a raised height (3 x 8388610 from 78 bytes), an index past a cut palette, a pixel
        // offset giving the decoder a negative palette size, cut rows.
        "bmp_height.bmp", "bmp_palette_index.bmp", "bmp_palette_offset.bmp", "bmp_rows_cut.bmp",
        // TGA: cut plain rows, a run-length image claiming 16000 x 16000, run-length data stopping
        // short, a colour map longer than the file.
        "tga_rows_cut.tga", "tga_rle_size.tga", "tga_rle_cut.tga", "tga_colormap.tga",
        // JPEG: 16000 x 16000 from 701 bytes, a scan naming an undefined Huffman table, a
        // component with an undefined quantisation table, components no scan fills, and a scan
        // its restart interval ends before the last MCU row.
        "jpeg_size.jpg", "jpeg_huffman_table.jpg", "jpeg_quantisation_table.jpg", "jpeg_component_unfilled.jpg",
        "jpeg_restart_unfilled.jpg",
        // PPM: samples cut. HDR: run-length scanlines cut (the decoder would never return), flat
        // pixels cut.
        "ppm_samples_cut.ppm", "hdr_rle_cut.hdr", "hdr_flat_cut.hdr",
        // PIC: pixels cut (the decoder would convert the null buffer the failure leaves).
        "pic_rows_cut.pic",
    };
    const std::string fileSignature = "qor::IObject* qor::pictureLoadImageFromFile(qor::VariableTypeEnum, const "
                                      "qor::String&, const qor::String&, qor::IDataFormatInfo*): ";
    const std::string dataSignature = "qor::IObject* qor::pictureLoadImageFromData(qor::VariableTypeEnum, const "
                                      "qor::Array<unsigned char>&, const qor::String&, qor::IDataFormatInfo*): ";
    for (const char* name : damaged) {
        const std::string path = std::string("damaged/") + name;
        EXPECT_EQ(fileSignature + "Unable to load image from file: " + fixturePath(path.c_str()) + "\n",
                  logOf([&] { EXPECT_EQ(nullptr, load(path.c_str())) << name; }));
        EXPECT_EQ(dataSignature + "Unable to load image from data\n",
                  logOf([&] { EXPECT_EQ(nullptr, loadData(fixtureBytes(path.c_str()), "png")) << name; }));
    }
}

// Damage the decoder reads soundly loads as the same pixels every time: zero rows after the last
// row of the stream are left unread, a bad CRC of an ancillary chunk is not looked at, and TGA
// colour-map indices past the map read as entry 0.
TEST_F(ImageFiles, DamageTheDecoderReadsSoundlyStillLoads)
{
    const struct {
        const char* name;
        size_t row;
        std::vector<unsigned char> pixels;
    } cases[] = {
        {"png_trailing_rows.png", 0, {0x10, 0x20}},
        {"png_text_crc.png", 0, {0x10, 0x20}},
        {"tga_index_outside.tga", 1, {255, 0, 0, 0, 255, 0, 255, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("damaged/") + c.name;
        for (int attempt = 0; attempt < 2; ++attempt) {
            qor::IImage* image = attempt == 0 ? load(path.c_str()) : loadData(fixtureBytes(path.c_str()), "png");
            ASSERT_NE(image, nullptr) << c.name;
            EXPECT_EQ(c.pixels, bytesOf(image, c.row * image->getPitch(), c.pixels.size())) << c.name;
            image->release();
        }
    }
}

// The cap counts the decoder's own pixel buffer: a 16-bit RGBA PNG decodes through 8 bytes per
// pixel, so 11586 x 11586 of them pass the 1 GiB cap at 4 bytes but not at 8.
TEST_F(ImageFiles, TheCapCountsTheDecodersBytesPerPixel)
{
    const struct {
        const char* name;
        uint32_t bytesPerPixel;
    } cases[] = {{"rgba_3x2.png", 4}, {"rgb16_2x1.png", 6}, {"palette_4x2.png", 4}, {"rgb_2x2.tga", 3}};
    for (const auto& c : cases) {
        const qor::Array<unsigned char> bytes = fixtureBytes(c.name);
        qor::ImageFileDeclaration declared;
        ASSERT_TRUE(qor::checkImageFileBeforeDecoding(bytes.getData(), bytes.getSize(), declared)) << c.name;
        EXPECT_EQ(c.bytesPerPixel, declared.decoderBytesPerPixel) << c.name;
    }
    qor::ImageFileDeclaration declared;
    EXPECT_TRUE(qor::declarePicture(declared, 11586, 11586, 4));
    EXPECT_FALSE(qor::declarePicture(declared, 11586, 11586, 8));
    EXPECT_FALSE(qor::declarePicture(declared, 0, 1, 1));
}

TEST_F(ImageFiles, BrokenFilesAndDataGiveNull)
{
    for (const char* name : {"empty.png", "truncated.png", "missing.png"}) {
        const std::string log = logOf([&] { EXPECT_EQ(nullptr, load(name)); });
        EXPECT_NE(std::string::npos, log.find("Unable to load image from file: " + fixturePath(name))) << log;
    }
    EXPECT_EQ("", logOf([&] { EXPECT_EQ(nullptr, loadData(fixtureBytes("rgba_3x2.png"), "")); }));
    const std::string log = logOf([&] { EXPECT_EQ(nullptr, loadData(fixtureBytes("truncated.png"), "png")); });
    EXPECT_NE(std::string::npos, log.find("Unable to load image from data")) << log;
    // A header announcing a huge picture is refused before decoding.
    qor::Array<unsigned char> huge = fixtureBytes("rgb_2x1.ppm");
    ASSERT_EQ(17u, huge.getSize());
    const char header[] = "P6\n60000 60000\n255\n";
    qor::Array<unsigned char> claimed;
    claimed.pushBackRange(header, sizeof(header) - 1);
    claimed.pushBackRange(huge.getData() + 11, 6);
    logOf([&] { EXPECT_EQ(nullptr, loadData(claimed, "ppm")); });
    qor::IImage* jpeg = loadData(fixtureBytes("rgb_8x8.jpg"), "png");
    ASSERT_NE(jpeg, nullptr);
    jpeg->release();
}

TEST_F(ImageFiles, LosslessExportsRoundTripExactly)
{
    qor::IImage* image = makeImage(3, 2, qor::PIXEL_FORMAT_RGBA_32);
    const unsigned char pixels[] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255};
    std::memcpy(image->getData(), pixels, 12);
    std::memcpy(static_cast<unsigned char*>(image->getData()) + image->getPitch(), pixels, 12);
    for (const char* format : {"png", "bmp", "tga"}) {
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor::pictureSaveImageToData(image, bytes, format, nullptr)) << format;
        qor::IImage* read = loadData(bytes, format);
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(qor::PIXEL_FORMAT_RGBA_32, read->getFormat()) << format;
        EXPECT_EQ(bytesOf(image, 0, 12), bytesOf(read, 0, 12)) << format;
        EXPECT_EQ(bytesOf(image, image->getPitch(), 12), bytesOf(read, read->getPitch(), 12)) << format;
        read->release();
    }
    // Converted first: ARGB_32 is written as 4 channels, RGBX_32 as 3.
    const struct {
        qor::PixelFormatEnum format;
        qor::PixelFormatEnum imported;
    } conversions[] = {{qor::PIXEL_FORMAT_ARGB_32, qor::PIXEL_FORMAT_RGBA_32},
                       {qor::PIXEL_FORMAT_RGBX_32, qor::PIXEL_FORMAT_RGB_24},
                       {qor::PIXEL_FORMAT_BGR_24, qor::PIXEL_FORMAT_RGB_24}};
    for (const auto& c : conversions) {
        qor::IImage* source = makeImageWithRow(2, c.format, {10, 20, 30, 40, 50, 60, 70, 80});
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor::pictureSaveImageToData(source, bytes, "png", nullptr));
        qor::IImage* read = loadData(bytes, "png");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(c.imported, read->getFormat());
        qor::IImage* expected = makeImage(2, 1, c.imported);
        source->convert(0, expected, 0, 0);
        EXPECT_EQ(bytesOf(expected, 0, 6), bytesOf(read, 0, 6));
        expected->release();
        read->release();
        source->release();
    }
    image->release();
}

double psnr(const qor::IImage* a, const qor::IImage* b, size_t bytes)
{
    double sum = 0;
    for (size_t index = 0; index < bytes; ++index) {
        const double d = static_cast<const unsigned char*>(a->getData())[index] -
                         static_cast<double>(static_cast<const unsigned char*>(b->getData())[index]);
        sum += d * d;
    }
    if (sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / bytes));
}

TEST_F(ImageFiles, JpegQualityAndHdr)
{
    qor::IImage* image = makeImage(16, 16, qor::PIXEL_FORMAT_RGB_24);
    unsigned char* data = static_cast<unsigned char*>(image->getData());
    for (unsigned long index = 0; index < image->getSize(); ++index) data[index] = static_cast<unsigned char>(index % 48 * 5);
    qor::Array<unsigned char> at80;
    qor::Array<unsigned char> at95;
    ASSERT_TRUE(qor::pictureSaveImageToData(image, at80, "jpg", nullptr));
    qor::JpegFormatInfo* info = new qor::JpegFormatInfo();
    EXPECT_EQ(80, info->getQuality());
    info->setQuality(95);
    ASSERT_TRUE(qor::pictureSaveImageToData(image, at95, "jpg", info));
    EXPECT_GT(at95.getSize(), at80.getSize());
    qor::IImage* read = loadData(at95, "jpg");
    ASSERT_NE(read, nullptr);
    EXPECT_GT(psnr(image, read, image->getSize()), 30.0);
    read->release();
    // A format information that is not a JPEG one leaves quality 80.
    qor::Array<unsigned char> withOther;
    qor::IDataFormatInfo* other = qor_createObject<qor::INativeFormatInfo>();
    ASSERT_TRUE(qor::pictureSaveImageToData(image, withOther, "jpg", other));
    EXPECT_EQ(at80.getSize(), withOther.getSize());
    other->release();
    info->release();

    qor::Array<unsigned char> hdr;
    ASSERT_TRUE(qor::pictureSaveImageToData(image, hdr, "hdr", nullptr));
    qor::IImage* hdrRead = loadData(hdr, "hdr");
    ASSERT_NE(hdrRead, nullptr);
    EXPECT_EQ(qor::PIXEL_FORMAT_RGB_24, hdrRead->getFormat());
    hdrRead->release();
    image->release();
}

TEST_F(ImageFiles, ExportRefusals)
{
    const char* const FILE_SIGNATURE = "bool_t qor::pictureSaveImageToFile(qor::IObject*, const qor::String&, const "
                                       "qor::String&, const qor::IDataFormatInfo*): ";
    const char* const DATA_SIGNATURE = "bool_t qor::pictureSaveImageToData(qor::IObject*, qor::Array<unsigned char>&, "
                                       "const qor::String&, const qor::IDataFormatInfo*): ";
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGB_24);
    qor::IImage* twoChannels = makeImage(2, 2, qor::PIXEL_FORMAT_LUMINANCE_ALPHA_16);
    qor::Array<unsigned char> bytes;
    const struct {
        std::function<bool_t()> call;
        std::string expected;
    } cases[] = {
        {[&] { return qor::pictureSaveImageToFile(nullptr, "/tmp/x.png", "png", nullptr); },
         std::string(FILE_SIGNATURE) + "Unable to save NULL image to file: /tmp/x.png\n"},
        {[&] { return qor::pictureSaveImageToFile(image, "/tmp/x.PNG", "PNG", nullptr); },
         std::string(FILE_SIGNATURE) + "Unable to save image to file: /tmp/x.PNG in unsupported PNG format\n"},
        {[&] { return qor::pictureSaveImageToData(image, bytes, "jpeg", nullptr); },
         std::string(DATA_SIGNATURE) + "Unable to save image to data in unsupported jpeg format\n"},
        {[&] { return qor::pictureSaveImageToData(nullptr, bytes, "png", nullptr); },
         std::string(DATA_SIGNATURE) + "Unable to save NULL image to data\n"},
        {[&] { return qor::pictureSaveImageToData(nullptr, bytes, "", nullptr); }, ""},
        {[&] { return qor::pictureSaveImageToFile(image, "/nonexistent/dir/x.png", "png", nullptr); },
         std::string(FILE_SIGNATURE) +
             "Unable to save image  to file: /nonexistent/dir/x.png in png format: No such file or directory\n"},
        {[&] { return qor::pictureSaveImageToFile(image, "/nonexistent/dir/x.jpg", "jpg", nullptr); },
         std::string(FILE_SIGNATURE) +
             "Unable to save image: /nonexistent/dir/x.jpg in jpg format: No such file or directory\n"},
        {[&] { return qor::pictureSaveImageToData(twoChannels, bytes, "bmp", nullptr); },
         std::string(DATA_SIGNATURE) + "Unable to prepare image for saving into data\n"},
    };
    for (const auto& c : cases) {
        const std::string log = logOf([&] { EXPECT_FALSE(c.call()); });
        EXPECT_EQ(c.expected, log);
    }
    // A two-channel image in its own format goes to PNG directly.
    EXPECT_TRUE(qor::pictureSaveImageToData(twoChannels, bytes, "png", nullptr));
    twoChannels->release();
    image->release();
}

// A file the file system refuses to take whole (a file size limit, as a full disk would) is not
// left behind in any format: the save fails with the system's reason in its WARNING and in errno,
// and a file already there keeps its bytes.
TEST_F(ImageFiles, AFileThatCannotBeWrittenIsNotLeftBehind)
{
    char pattern[] = "/tmp/qor_imageFiles_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string kept = folder + "/kept.png";
    std::ofstream(kept) << "OLD";
    // Noise, so that every format's file is far larger than the limit.
    qor::IImage* image = makeImage(64, 64, qor::PIXEL_FORMAT_RGB_24);
    unsigned char* pixels = static_cast<unsigned char*>(image->getData());
    uint32_t state = 1;
    for (unsigned long index = 0; index < image->getSize(); ++index) pixels[index] = (state = state * 1103515245u + 12345u) >> 24;
    EXPECT_EXIT(
        {
            char* text = nullptr;
            size_t size = 0;
            m_data->m_logFile = open_memstream(&text, &size);
            std::string failures;
            qorTest::withFileSizeLimit(1024, [&] {
                for (const char* format : {"png", "bmp", "tga", "jpg", "hdr"}) {
                    const std::string path = std::string(folder) + "/frame." + format;
                    errno = 0;
                    if (qor::pictureSaveImageToFile(image, path.c_str(), format, nullptr) || errno != EFBIG)
                        failures += std::string(format) + " saved or without its reason\n";
                }
                if (qor::pictureSaveImageToFile(image, kept.c_str(), "png", nullptr)) failures += "kept.png saved\n";
            });
            std::fflush(m_data->m_logFile);
            const std::string log(text, size);
            for (const char* format : {"bmp", "tga", "jpg", "hdr"}) {
                const std::string line = "Unable to save image: " + folder + "/frame." + format + " in " + format +
                                         " format: File too large\n";
                if (log.find(line) == std::string::npos) failures += "no line: " + line;
            }
            // RGB_24 goes to PNG directly, with that path's message.
            for (const std::string& path : {folder + "/frame.png", kept}) {
                const std::string line = "Unable to save image  to file: " + path + " in png format: File too large\n";
                if (log.find(line) == std::string::npos) failures += "no line: " + line;
            }
            if (qorTest::listFolder(folder) != std::vector<std::string>{"kept.png"}) failures += "files left behind\n";
            std::ifstream keptFile(kept);
            if (std::string(std::istreambuf_iterator<char>(keptFile), std::istreambuf_iterator<char>()) != "OLD")
                failures += "kept.png changed\n";
            std::fputs((failures + log).c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    image->release();
    EXPECT_EQ(0, std::system(("rm -rf " + qorTest::shellQuoted(folder)).c_str()));
}

// An export replaces a file the way its owner relies on, as a document save does.
TEST_F(ImageFiles, AReplacedFileKeepsWhatItsOwnerReliesOn)
{
    qor::IImage* image = makeImage(4, 4, qor::PIXEL_FORMAT_RGB_24);
    qorTest::checkReplacedFiles("png", [&](const std::string& path) {
        return qor::pictureSaveImageToFile(image, path.c_str(), "png", nullptr) != 0;
    });
    image->release();
}

TEST_F(ImageFiles, RegisteredFormats)
{
    EXPECT_EQ(nullptr, qor_importFromFile(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78),
                                          fixturePath("rgb_8x8.gif").c_str(), "", nullptr));
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGB_24);
    const std::string path = testing::TempDir() + "picture_export.hdr";
    EXPECT_TRUE(qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, path.c_str(), "", nullptr));
    qor::IImage* read = dynamic_cast<qor::IImage*>(
        qor_importFromFile(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78), path.c_str(), "", nullptr));
    ASSERT_NE(read, nullptr);
    read->release();
    std::remove(path.c_str());
    EXPECT_FALSE(qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, (testing::TempDir() + "x.jpeg").c_str(), "", nullptr));
    image->release();
}

} // namespace

namespace {

// The exporter's bytes for one small picture, per format, against committed golden files (written
// by this test when QOR_WRITE_GOLDEN is set, then checked in; see the README beside them).
TEST_F(ImageFiles, ExporterBytesMatchTheGoldenFiles)
{
    qor::IImage* image = makeImage(2, 2, qor::PIXEL_FORMAT_RGB_24);
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0};
    const unsigned char second[] = {0, 0, 255, 128, 128, 128};
    std::memcpy(image->getData(), pixels, 6);
    std::memcpy(static_cast<unsigned char*>(image->getData()) + image->getPitch(), second, 6);
    for (const char* format : {"png", "bmp", "tga", "jpg", "hdr"}) {
        qor::Array<unsigned char> bytes;
        ASSERT_TRUE(qor::pictureSaveImageToData(image, bytes, format, nullptr)) << format;
        const std::string name = std::string("export_2x2.") + format;
        if (std::getenv("QOR_WRITE_GOLDEN") != nullptr) {
            std::ofstream(fixturePath(name.c_str()), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.getData()), static_cast<std::streamsize>(bytes.getSize()));
            continue;
        }
        const qor::Array<unsigned char> golden = fixtureBytes(name.c_str());
        ASSERT_EQ(golden.getSize(), bytes.getSize()) << format;
        EXPECT_EQ(0, std::memcmp(golden.getData(), bytes.getData(), bytes.getSize())) << format;
    }
    image->release();
}

} // namespace
