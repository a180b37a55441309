/*
 * Detects the processor's vector features, hands out kernels from the table of each instruction
 * set, and converts YUV 4:2:0 pictures to packed RGB. An entry point fixes the layout; the shared
 * conversion derives missing planes and strides, and a per-combination static supplies the kernel.
 * The kernel lookup does not itself test the processor, so a caller must settle that the set can
 * run before calling what it gets. The 3-byte conversion is one scalar routine that the kernels
 * call.
 */
#include "qor_yuv.h"
#include "qor_yuvScalar.h"

#include <cpuid.h>

namespace qor {

// ---- processor features

namespace {

bool cpuidLeaf(unsigned int leaf, unsigned int subleaf, unsigned int (&registers)[4])
{
    unsigned int highest = __get_cpuid_max(0, nullptr);
    // A leaf above the highest one may return data that belongs to another leaf, so it is refused.
    // The registers are then left unset, and callers must test the result before reading them.
    if (leaf > highest) return false;
    __cpuid_count(leaf, subleaf, registers[0], registers[1], registers[2], registers[3]);
    return true;
}

// The operating system saves the SSE and AVX register state (OSXSAVE, then XCR0 bits 1 and 2).
bool isYmmStateEnabled()
{
    unsigned int registers[4];
    // This test has to come first, since xgetbv raises an invalid-opcode fault where OSXSAVE is
    // off.
    if (!cpuidLeaf(1, 0, registers) || (registers[2] & (1u << 27)) == 0) return false;
    unsigned int low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    // Both bits are required: a low word of 7 passes, while 3 (x87 and SSE state only) fails.
    return (low & 6u) == 6u;
}

bool extendedFeature(unsigned int bit)
{
    unsigned int registers[4];
    if (__get_cpuid_max(0, nullptr) < 7 || !cpuidLeaf(7, 0, registers)) return false;
    // The feature bit tells only what the processor can do; without the saved YMM state, 256-bit
    // code could not run under this system.
    return (registers[1] & (1u << bit)) != 0 && isYmmStateEnabled();
}

} // namespace

bool ssse3()
{
    unsigned int registers[4];
    if (__get_cpuid_max(0, nullptr) == 0 || !cpuidLeaf(1, 0, registers)) return false;
    // SSSE3 works on the 128-bit registers, so the YMM state is not asked for.
    return (registers[2] & (1u << 9)) != 0;
}

bool avx2() { return extendedFeature(5); }

bool avx512bw() { return extendedFeature(30); }

bool qor_isYuvKernelSetAvailable(YuvKernelSet set)
{
    switch (set) {
    // SSE2 belongs to the x86-64 baseline, which is why it is the fallback and needs no test.
    case YUV_KERNELS_SSE2: return true;
    case YUV_KERNELS_SSSE3: return ssse3();
    default: return avx2();
    }
}

namespace {

const YuvKernelTables& kernelTables(YuvKernelSet set)
{
    switch (set) {
    case YUV_KERNELS_SSE2: return qor_getYuvKernelsSse2();
    case YUV_KERNELS_SSSE3: return qor_getYuvKernelsSsse3();
    default: return qor_getYuvKernelsAvx2();
    }
}

} // namespace

Yuv2RgbKernel qor_getYuv2RgbKernel(YuvKernelSet set, int componentRGB, bool orderRGB, bool videoRange,
                                   YuvChromaLayout layout)
{
    // The component count becomes index 0 or 1, so other counts must be turned away before the
    // table is read. The layout is used as an index unchecked.
    if (set == YUV_KERNELS_SSSE3 || (componentRGB != 3 && componentRGB != 4)) return nullptr;
    return kernelTables(set).yuv2rgb[componentRGB - 3][orderRGB][videoRange][layout];
}

Rgb2YuvKernel qor_getRgb2YuvKernel(YuvKernelSet set, int componentRGB, bool orderRGB, bool videoRange,
                                   YuvChromaLayout layout)
{
    if (componentRGB != 3 && componentRGB != 4) return nullptr;
    return kernelTables(set).rgb2yuv[componentRGB - 3][orderRGB][videoRange][layout];
}

// ---- the 3-byte routine of every set

void qor_yuv2rgbPacked3(int width, int height, const uint8_t* y, const uint8_t* u, const uint8_t* v, int strideY,
                        int strideU, int strideV, uint8_t* rgb, int strideRGB, bool orderRGB, bool videoRange,
                        bool interleaved)
{
    const YuvCoefficients& c = yuvCoefficients(videoRange);
    const int chromaStep = interleaved ? 2 : 1;
    for (int rowPair = 0; rowPair < height / 2; ++rowPair) {
        for (int pair = 0; pair < width / 2; ++pair) {
            const int cb = u[pair * chromaStep] - 128;
            const int cr = v[pair * chromaStep] - 128;
            const int red = (c.redFromCr * cr) >> 8;
            // Both products are added before the single shift, unlike chromaTerms4, so the green
            // of 3-byte and 4-byte output can differ by one.
            const int green = (c.greenFromCb * cb + c.greenFromCr * cr) >> 8;
            const int blue = (c.blueFromCb * cb) >> 8;
            for (int row = 0; row < 2; ++row) {
                for (int column = 2 * pair; column < 2 * pair + 2; ++column) {
                    const int sample = y[row * strideY + column];
                    // Samples below 16 stay negative until the chroma is added: sample 10 gives -6
                    // * 298 >> 8 = -7. Sample 235 gives 219 * 298 >> 8 = 254.
                    const int luma = videoRange ? ((sample - 16) * c.lumaScale) >> 8 : sample;
                    uint8_t* pixel = rgb + row * strideRGB + column * 3;
                    // With orderRGB set, red is byte 0 here, whereas the 4-byte kernels put blue
                    // first for the same flag.
                    pixel[orderRGB ? 0 : 2] = yuvSaturate(luma + red);
                    pixel[1] = yuvSaturate(luma + green);
                    pixel[orderRGB ? 2 : 0] = yuvSaturate(luma + blue);
                }
            }
        }
        y += 2 * strideY;
        u += strideU;
        v += strideV;
        rgb += 2 * strideRGB;
    }
}

// ---- entry points

namespace {

// One cached kernel per combination of an entry point, chosen on first use.
template <YuvPlaneLayout Layout, int Component, bool OrderRGB, bool VideoRange>
Yuv2RgbKernel selectedYuv2Rgb()
{
    constexpr YuvChromaLayout CHROMA =
        Layout == YUV_LAYOUT_NV12 ? YUV_CHROMA_UV : (Layout == YUV_LAYOUT_NV21 ? YUV_CHROMA_VU : YUV_CHROMA_PLANAR);
    // SSSE3 is not a candidate: the lookup returns null for it in this direction, and
    // convertYuvToRgb calls the result without a null test.
    static const Yuv2RgbKernel select = qor_getYuv2RgbKernel(avx2() ? YUV_KERNELS_AVX2 : YUV_KERNELS_SSE2, Component,
                                                             OrderRGB, VideoRange, CHROMA);
    return select;
}

template <YuvPlaneLayout Layout>
Yuv2RgbKernel chooseYuv2Rgb(int componentRGB, bool orderRGB, bool videoRange)
{
    // Run-time flags become template arguments here. Any count other than 3 is taken as 4, which
    // holds because convertYuvToRgb has already returned for the rest.
    if (componentRGB == 3) {
        if (orderRGB) return videoRange ? selectedYuv2Rgb<Layout, 3, true, true>() : selectedYuv2Rgb<Layout, 3, true, false>();
        return videoRange ? selectedYuv2Rgb<Layout, 3, false, true>() : selectedYuv2Rgb<Layout, 3, false, false>();
    }
    if (orderRGB) return videoRange ? selectedYuv2Rgb<Layout, 4, true, true>() : selectedYuv2Rgb<Layout, 4, true, false>();
    return videoRange ? selectedYuv2Rgb<Layout, 4, false, true>() : selectedYuv2Rgb<Layout, 4, false, false>();
}

template <YuvPlaneLayout Layout>
void convertYuvToRgb(const _yuv2rgb_parameter* p)
{
    if (p->componentRGB != 3 && p->componentRGB != 4) return;
    // For I420 at 640x480 with all alignments and strides 0, luma takes 307200 bytes and each
    // chroma plane 76800, so U starts at 307200 and V at 384000. For NV12 and NV21 the chroma
    // stride is the luma stride, and strideUV has no effect on it.
    const YuvPlaneOffsets planes = deriveYuvPlanes(Layout, p->width, p->height, p->alignWidth, p->alignHeight,
                                                   p->alignSize, p->strideY, p->strideUV);
    const uint8_t* y = static_cast<const uint8_t*>(p->y);
    const void* u = p->u != nullptr ? p->u : y + planes.uOffset;
    const void* v = p->v != nullptr ? p->v : y + planes.vOffset;
    const int32_t strideRGB = p->strideRGB != 0 ? p->strideRGB : static_cast<int32_t>(p->width) * p->componentRGB;
    uint8_t* rgb = static_cast<uint8_t*>(p->rgb);
    // The output buffer is likewise given by its lowest address, so a negative stride writes the
    // picture bottom row first.
    if (strideRGB < 0 && p->height > 0) rgb -= static_cast<int64_t>(p->height - 1) * strideRGB;
    chooseYuv2Rgb<Layout>(p->componentRGB, p->orderRGB, p->videoRange)(
        static_cast<int>(p->width), static_cast<int>(p->height), y, u, v, planes.strideY, planes.strideChroma,
        planes.strideChroma, rgb, strideRGB);
}

} // namespace

void yuv2rgb_yu12(const _yuv2rgb_parameter* parameter) { convertYuvToRgb<YUV_LAYOUT_I420>(parameter); }
void yuv2rgb_yv12(const _yuv2rgb_parameter* parameter) { convertYuvToRgb<YUV_LAYOUT_YV12>(parameter); }
void yuv2rgb_nv12(const _yuv2rgb_parameter* parameter) { convertYuvToRgb<YUV_LAYOUT_NV12>(parameter); }
void yuv2rgb_nv21(const _yuv2rgb_parameter* parameter) { convertYuvToRgb<YUV_LAYOUT_NV21>(parameter); }

} // namespace qor
