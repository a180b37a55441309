// The picture module's hot paths at 1920 x 1080 against well-known peers: pixel conversion (pixman),
// the YUV kernels of each instruction set (libyuv), extractDiffmap, PNG and JPEG export (libpng,
// libjpeg); and the in-place flip of a 4096 x 4096 image, against the same flip of a plain buffer.
#include "qor_applicationData.h"
#include "qor_exporter.h"
#include "qor_image.h"
#include "qor_pictureMain.h"
#include "qor_yuv.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <libyuv.h>
#include <pixman.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr unsigned int WIDTH = 1920;
constexpr unsigned int HEIGHT = 1080;

// Sets up the picture module on the first call and returns at once on later ones. The application
// data is installed globally and never deleted here, so it stays for the images of all later
// benchmarks.
void startPicture()
{
    static bool started = false;
    if (started) return;
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    // The entry point is registered before pictureInitialize() is called on the same object.
    data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
    data->pictureInitialize();
    started = true;
}

// Returns a new 1920 x 1080 image which the caller must release. The content depends only on the
// byte index, so two frames of one format and size start out alike.
qor::IImage* frame(qor::PixelFormatEnum format)
{
    startPicture();
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(WIDTH, HEIGHT, 0, format, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    unsigned char* bytes = static_cast<unsigned char*>(image->getData());
    // The cast keeps the low 8 bits: byte 36 is 252 and byte 37 is 259 - 256 = 3. As 7 is odd, all
    // 256 values occur before the pattern repeats.
    for (unsigned long index = 0; index < image->getSize(); ++index) bytes[index] = static_cast<unsigned char>(index * 7);
    return image;
}

void convertFormats(benchmark::State& state, qor::PixelFormatEnum from, qor::PixelFormatEnum to)
{
    qor::IImage* source = frame(from);
    // The destination is filled too, so its memory has been written once before timing starts;
    // every iteration then overwrites the same image.
    qor::IImage* destination = frame(to);
    for (auto _ : state) benchmark::DoNotOptimize(source->convert(0, destination, 0, 0));
    source->release();
    destination->release();
}

void pixmanConvert(benchmark::State& state, pixman_format_code_t from, pixman_format_code_t to, int fromBytes)
{
    // The size is in 32-bit words, with 16 spare: 3 bytes per pixel give 1920 * 1080 * 3 / 4 =
    // 1555200 words plus 16. Words also give pixman the pointer type and alignment it takes.
    std::vector<uint32_t> source(WIDTH * HEIGHT * fromBytes / 4 + 16, 0x12345678u);
    std::vector<uint32_t> destination(WIDTH * HEIGHT);
    // pixman needs a stride that is a multiple of 4 bytes, hence the rounding up. For 3 bytes per
    // pixel 5760 already is one, and for 4 so is 7680.
    pixman_image_t* src = pixman_image_create_bits(from, WIDTH, HEIGHT, source.data(), (WIDTH * fromBytes + 3) & ~3);
    pixman_image_t* dst = pixman_image_create_bits(to, WIDTH, HEIGHT, destination.data(), WIDTH * 4);
    // The SRC operator without a mask replaces the destination without blending, which leaves just
    // the format conversion.
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, WIDTH, HEIGHT);
    // These release only pixman's image objects; the pixels belong to the two vectors, which
    // outlive them.
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

void BM_ConvertRgb24ToBgra32(benchmark::State& state) { convertFormats(state, qor::PIXEL_FORMAT_RGB_24, qor::PIXEL_FORMAT_BGRA_32); }
void BM_PixmanRgb24ToBgra32(benchmark::State& state) { pixmanConvert(state, PIXMAN_r8g8b8, PIXMAN_b8g8r8a8, 3); }
void BM_ConvertBgra32ToRgba32(benchmark::State& state) { convertFormats(state, qor::PIXEL_FORMAT_BGRA_32, qor::PIXEL_FORMAT_RGBA_32); }
void BM_PixmanBgra32ToRgba32(benchmark::State& state) { pixmanConvert(state, PIXMAN_b8g8r8a8, PIXMAN_r8g8b8a8, 4); }
BENCHMARK(BM_ConvertRgb24ToBgra32);
BENCHMARK(BM_PixmanRgb24ToBgra32);
BENCHMARK(BM_ConvertBgra32ToRgba32);
BENCHMARK(BM_PixmanBgra32ToRgba32);

// The 4-byte kernels of one set; the argument is the set.
void BM_Yuv2RgbKernel(benchmark::State& state)
{
    const qor::YuvKernelSet set = static_cast<qor::YuvKernelSet>(state.range(0));
    qor::Yuv2RgbKernel kernel = qor::qor_getYuv2RgbKernel(set, 4, true, false, qor::YUV_CHROMA_PLANAR);
    // A set may lack such a kernel or not be usable on this machine. Either way the run is
    // reported as skipped, and the return comes before the kernel could be called.
    if (kernel == nullptr || !qor::qor_isYuvKernelSetAvailable(set)) {
        state.SkipWithError("kernel set not available");
        return;
    }
    // Three planes in one buffer: 2073600 bytes of Y, then U at 2073600 and V at 2592000 (5/4 of
    // the Y size), 518400 bytes each, 3110400 in all. Each chroma plane is half as wide and half
    // as high as Y, hence the strides of WIDTH / 2 below.
    std::vector<uint8_t> yuv(WIDTH * HEIGHT * 3 / 2, 90), rgb(WIDTH * HEIGHT * 4);
    for (auto _ : state)
        kernel(WIDTH, HEIGHT, yuv.data(), yuv.data() + WIDTH * HEIGHT, yuv.data() + WIDTH * HEIGHT * 5 / 4, WIDTH,
               WIDTH / 2, WIDTH / 2, rgb.data(), WIDTH * 4);
}
// libyuv picks its row routines by the CPU's features at run time, so this peer takes no set
// argument and gives one figure to hold against all the sets.
void BM_LibyuvI420ToArgb(benchmark::State& state)
{
    std::vector<uint8_t> yuv(WIDTH * HEIGHT * 3 / 2, 90), rgb(WIDTH * HEIGHT * 4);
    for (auto _ : state)
        libyuv::I420ToARGB(yuv.data(), WIDTH, yuv.data() + WIDTH * HEIGHT, WIDTH / 2, yuv.data() + WIDTH * HEIGHT * 5 / 4,
                           WIDTH / 2, rgb.data(), WIDTH * 4, WIDTH, HEIGHT);
}
void BM_Rgb2YuvKernel(benchmark::State& state)
{
    const qor::YuvKernelSet set = static_cast<qor::YuvKernelSet>(state.range(0));
    if (!qor::qor_isYuvKernelSetAvailable(set)) {
        state.SkipWithError("kernel set not available");
        return;
    }
    qor::Rgb2YuvKernel kernel = qor::qor_getRgb2YuvKernel(set, 4, true, false, qor::YUV_CHROMA_PLANAR);
    // The reverse direction: the constant RGB image is the input, and the planes, laid out as in
    // BM_Yuv2RgbKernel, are the output.
    std::vector<uint8_t> yuv(WIDTH * HEIGHT * 3 / 2), rgb(WIDTH * HEIGHT * 4, 77);
    for (auto _ : state)
        kernel(WIDTH, HEIGHT, rgb.data(), WIDTH * 4, yuv.data(), yuv.data() + WIDTH * HEIGHT,
               yuv.data() + WIDTH * HEIGHT * 5 / 4, WIDTH, WIDTH / 2, WIDTH / 2);
}
void BM_LibyuvArgbToI420(benchmark::State& state)
{
    std::vector<uint8_t> yuv(WIDTH * HEIGHT * 3 / 2), rgb(WIDTH * HEIGHT * 4, 77);
    for (auto _ : state)
        libyuv::ARGBToI420(rgb.data(), WIDTH * 4, yuv.data(), WIDTH, yuv.data() + WIDTH * HEIGHT, WIDTH / 2,
                           yuv.data() + WIDTH * HEIGHT * 5 / 4, WIDTH / 2, WIDTH, HEIGHT);
}
BENCHMARK(BM_Yuv2RgbKernel)->Arg(qor::YUV_KERNELS_SSE2)->Arg(qor::YUV_KERNELS_AVX2);
BENCHMARK(BM_LibyuvI420ToArgb);
BENCHMARK(BM_Rgb2YuvKernel)->Arg(qor::YUV_KERNELS_SSE2)->Arg(qor::YUV_KERNELS_SSSE3)->Arg(qor::YUV_KERNELS_AVX2);
BENCHMARK(BM_LibyuvArgbToI420);

void BM_ExtractDiffmap(benchmark::State& state)
{
    qor::IImage* current = frame(qor::PIXEL_FORMAT_BGRA_32);
    qor::IImage* previous = frame(qor::PIXEL_FORMAT_BGRA_32);
    // The two frames are equal until this flips one bit in row 500, at byte 4000, which is pixel
    // 1000 at 4 bytes each. The comparison thus runs over about 8.3 million bytes that differ in a
    // single one.
    static_cast<unsigned char*>(current->getData())[500 * current->getPitch() + 4000] ^= 1;
    for (auto _ : state) {
        qor::IDiffmap* map = current->extractDiffmap(nullptr, previous, 32, 32);
        // Each iteration receives its own map and must give it back; the release is inside the
        // measured time.
        map->release();
    }
    current->release();
    previous->release();
}
BENCHMARK(BM_ExtractDiffmap);

// A 4096 x 4096 RGBA_32 image flipped in place, horizontally (argument 1) or vertically (2); each
// flip makes a new buffer, as changeVerse does. The peer flips a std::vector into a new one.
constexpr unsigned int FLIPPED_SIDE = 4096;

void BM_ChangeVerse(benchmark::State& state)
{
    // The image is created here without frame(), so the module has to be started separately.
    startPicture();
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    image->init(FLIPPED_SIDE, FLIPPED_SIDE, 0, qor::PIXEL_FORMAT_RGBA_32, qor::COLOR_SPACE_RGB, qor::PIXEL_FORMAT_NONE, 0);
    // Gives every pixel the value 0x07070707, the same as in BM_StdFlip, and touches the whole
    // buffer before timing.
    std::memset(image->getData(), 7, image->getSize());
    const bool horizontal = state.range(0) == 1;
    // Exactly one flag is set: argument 1 passes (true, false), argument 2 passes (false, true).
    // The image is flipped again on every iteration, so its orientation alternates.
    for (auto _ : state) benchmark::DoNotOptimize(image->changeVerse(horizontal, !horizontal));
    image->release();
}
void BM_StdFlip(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(FLIPPED_SIDE) * FLIPPED_SIDE;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[count]);
    std::fill(pixels.get(), pixels.get() + count, 0x07070707u);
    const bool horizontal = state.range(0) == 1;
    for (auto _ : state) {
        // Allocated inside the loop on purpose, to carry the same cost as a flip that makes a new
        // buffer. new[] leaves the 64 MiB uninitialised, so no time goes into clearing them.
        std::unique_ptr<uint32_t[]> flipped(new uint32_t[count]);
        for (unsigned int y = 0; y < FLIPPED_SIDE; ++y) {
            // A horizontal flip keeps the row and reverses its pixels; a vertical one copies whole
            // rows from the opposite end, so y = 0 reads row 4095.
            const uint32_t* source = pixels.get() + static_cast<size_t>(horizontal ? y : FLIPPED_SIDE - 1 - y) * FLIPPED_SIDE;
            uint32_t* destination = flipped.get() + static_cast<size_t>(y) * FLIPPED_SIDE;
            if (horizontal) std::reverse_copy(source, source + FLIPPED_SIDE, destination);
            else std::copy(source, source + FLIPPED_SIDE, destination);
        }
        // The result becomes the next iteration's source, and the old buffer, now in flipped, is
        // freed at the end of this iteration.
        pixels.swap(flipped);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_ChangeVerse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdFlip)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ExportPng(benchmark::State& state)
{
    qor::IImage* image = frame(qor::PIXEL_FORMAT_RGB_24);
    for (auto _ : state) {
        // A fresh array for each export, so none reuses the storage of the one before.
        qor::Array<unsigned char> bytes;
        benchmark::DoNotOptimize(qor::pictureSaveImageToData(image, bytes, "png", nullptr));
    }
    image->release();
}
void BM_LibpngWrite(benchmark::State& state)
{
    qor::IImage* image = frame(qor::PIXEL_FORMAT_RGB_24);
    for (auto _ : state) {
        char* buffer = nullptr;
        size_t size = 0;
        // The stream grows a malloc'ed buffer. The pointer and size are only dependable after a
        // flush or close, so the buffer is freed after fclose.
        FILE* stream = open_memstream(&buffer, &size);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, stream);
        png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Rows are found through the pitch, since an image row may take more bytes than its 5760
        // bytes of pixels.
        for (unsigned int row = 0; row < HEIGHT; ++row)
            png_write_row(png, static_cast<unsigned char*>(image->getData()) + row * image->getPitch());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(stream);
        std::free(buffer);
    }
    image->release();
}
void BM_ExportJpeg(benchmark::State& state)
{
    qor::IImage* image = frame(qor::PIXEL_FORMAT_RGB_24);
    for (auto _ : state) {
        qor::Array<unsigned char> bytes;
        benchmark::DoNotOptimize(qor::pictureSaveImageToData(image, bytes, "jpg", nullptr));
    }
    image->release();
}
void BM_LibjpegWrite(benchmark::State& state)
{
    qor::IImage* image = frame(qor::PIXEL_FORMAT_RGB_24);
    for (auto _ : state) {
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_compress_struct info;
        jpeg_error_mgr error;
        // The error manager must be in place before jpeg_create_compress, which may already report
        // errors through it.
        info.err = jpeg_std_error(&error);
        jpeg_create_compress(&info);
        // With a null buffer and size 0 libjpeg allocates the output itself and enlarges it as
        // needed; the caller owns it afterwards and frees it below.
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = WIDTH;
        info.image_height = HEIGHT;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // Reads in_color_space, so the input description has to be set first. It also resets the
        // quality, so jpeg_set_quality must follow.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 80, TRUE);
        jpeg_start_compress(&info, TRUE);
        // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the
        // row. All 1080 rows must be written before jpeg_finish_compress.
        while (info.next_scanline < HEIGHT) {
            JSAMPROW row = static_cast<unsigned char*>(image->getData()) + info.next_scanline * image->getPitch();
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    image->release();
}
BENCHMARK(BM_ExportPng);
BENCHMARK(BM_LibpngWrite);
BENCHMARK(BM_ExportJpeg);
BENCHMARK(BM_LibjpegWrite);

} // namespace
