/*
 * Turns packed 3- or 4-byte RGB pixels into a full-size luma plane and half-size chroma. Each
 * entry point fixes the plane layout, then the shared conversion fills in default strides and
 * plane addresses and calls a kernel picked by pixel size, channel order and range. That kernel is
 * looked up once per combination and kept in a function static. The 3-byte arithmetic here is
 * plain scalar code that the kernels call back into.
 */
#include "qor_yuv.h"
#include "qor_yuvScalar.h"

namespace qor {

// ---- the 3-byte routine of every set

void qor_rgb2yuvPacked3(int width, int height, const uint8_t* rgb, int strideRGB, uint8_t* y, uint8_t* u, uint8_t* v,
                        int strideY, int strideU, int strideV, bool orderRGB, bool videoRange, bool interleaved)
{
    const YuvCoefficients& c = yuvCoefficients(videoRange);
    // Interleaved chroma needs no branch in the loop: u and v then start one byte apart, and a
    // step of 2 keeps each on its own bytes.
    const int chromaStep = interleaved ? 2 : 1;
    for (int rowPair = 0; rowPair < height / 2; ++rowPair) {
        for (int pair = 0; pair < width / 2; ++pair) {
            int sum[3] = {0, 0, 0};
            for (int row = 0; row < 2; ++row) {
                for (int column = 2 * pair; column < 2 * pair + 2; ++column) {
                    const uint8_t* pixel = rgb + row * strideRGB + column * 3;
                    const int red = pixel[orderRGB ? 0 : 2], green = pixel[1], blue = pixel[orderRGB ? 2 : 0];
                    // The luma weights add up to at most 255, so no clamp is needed: full-range
                    // white gives 255 * 255 >> 8 = 254, studio white (218 * 255 >> 8) + 16 = 233.
                    y[row * strideY + column] = static_cast<uint8_t>(
                        ((c.luma3[0] * red + c.luma3[1] * green + c.luma3[2] * blue) >> 8) + c.lumaOffset);
                    sum[0] += red;
                    sum[1] += green;
                    sum[2] += blue;
                }
            }
            // The mean of the four pixels is cut off, not rounded: values 0, 0, 1, 0 give 0 here,
            // while chromaOf4 gets 1 for them.
            const int red = sum[0] >> 2, green = sum[1] >> 2, blue = sum[2] >> 2;
            u[pair * chromaStep] = static_cast<uint8_t>(((c.u[0] * red + c.u[1] * green + c.u[2] * blue) >> 8) + 128);
            v[pair * chromaStep] = static_cast<uint8_t>(((c.v[0] * red + c.v[1] * green + c.v[2] * blue) >> 8) + 128);
        }
        rgb += 2 * strideRGB;
        y += 2 * strideY;
        u += strideU;
        v += strideV;
    }
}

// ---- entry points

namespace {

template <YuvPlaneLayout Layout, int Component, bool OrderRGB, bool VideoRange>
Rgb2YuvKernel selectedRgb2Yuv()
{
    constexpr YuvChromaLayout CHROMA =
        Layout == YUV_LAYOUT_NV12 ? YUV_CHROMA_UV : (Layout == YUV_LAYOUT_NV21 ? YUV_CHROMA_VU : YUV_CHROMA_PLANAR);
    // The static belongs to one template instance, so the processor is queried once per
    // combination and later calls only read the pointer.
    static const Rgb2YuvKernel select = qor_getRgb2YuvKernel(
        avx2() ? YUV_KERNELS_AVX2 : (ssse3() ? YUV_KERNELS_SSSE3 : YUV_KERNELS_SSE2), Component, OrderRGB, VideoRange,
        CHROMA);
    return select;
}

template <YuvPlaneLayout Layout>
Rgb2YuvKernel chooseRgb2Yuv(int componentRGB, bool orderRGB, bool videoRange)
{
    if (componentRGB == 3) {
        if (orderRGB) return videoRange ? selectedRgb2Yuv<Layout, 3, true, true>() : selectedRgb2Yuv<Layout, 3, true, false>();
        return videoRange ? selectedRgb2Yuv<Layout, 3, false, true>() : selectedRgb2Yuv<Layout, 3, false, false>();
    }
    if (orderRGB) return videoRange ? selectedRgb2Yuv<Layout, 4, true, true>() : selectedRgb2Yuv<Layout, 4, true, false>();
    return videoRange ? selectedRgb2Yuv<Layout, 4, false, true>() : selectedRgb2Yuv<Layout, 4, false, false>();
}

template <YuvPlaneLayout Layout>
void convertRgbToYuv(const _rgb2yuv_parameter* p)
{
    if (p->componentRGB != 3 && p->componentRGB != 4) return;
    const int32_t strideRGB = p->strideRGB != 0 ? p->strideRGB : static_cast<int32_t>(p->width) * p->componentRGB;
    const uint8_t* rgb = static_cast<const uint8_t*>(p->rgb);
    // With a negative stride the caller passes the lowest address and the walk starts at the far
    // end: height 4 and stride -12 move the pointer 36 bytes forward. The height test keeps the
    // unsigned height - 1 from wrapping.
    if (strideRGB < 0 && p->height > 0) rgb -= static_cast<int64_t>(p->height - 1) * strideRGB;
    const YuvPlaneOffsets planes = deriveYuvPlanes(Layout, p->width, p->height, p->alignWidth, p->alignHeight,
                                                   p->alignSize, p->strideY, p->strideUV);
    uint8_t* y = static_cast<uint8_t*>(p->y);
    void* u = p->u != nullptr ? p->u : y + planes.uOffset;
    void* v = p->v != nullptr ? p->v : y + planes.vOffset;
    chooseRgb2Yuv<Layout>(p->componentRGB, p->orderRGB, p->videoRange)(
        static_cast<int>(p->width), static_cast<int>(p->height), rgb, strideRGB, y, u, v, planes.strideY,
        planes.strideChroma, planes.strideChroma);
}

} // namespace

void rgb2yuv_yu12(const _rgb2yuv_parameter* parameter) { convertRgbToYuv<YUV_LAYOUT_I420>(parameter); }
void rgb2yuv_yv12(const _rgb2yuv_parameter* parameter) { convertRgbToYuv<YUV_LAYOUT_YV12>(parameter); }
void rgb2yuv_nv12(const _rgb2yuv_parameter* parameter) { convertRgbToYuv<YUV_LAYOUT_NV12>(parameter); }
void rgb2yuv_nv21(const _rgb2yuv_parameter* parameter) { convertRgbToYuv<YUV_LAYOUT_NV21>(parameter); }

} // namespace qor
