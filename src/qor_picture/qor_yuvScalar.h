// The arithmetic of the YUV converters shared by every instruction set: the 3-byte routines (one
// scalar routine for all sets) and the per-pixel formulas of the 4-byte kernels, which their vector
// steps and their tails both follow.
#ifndef QOR_PICTURE_YUV_SCALAR_H
#define QOR_PICTURE_YUV_SCALAR_H

#include "qor_yuv.h"

#include <cstdint>

namespace qor {

void qor_yuv2rgbPacked3(int width, int height, const uint8_t* y, const uint8_t* u, const uint8_t* v, int strideY,
                        int strideU, int strideV, uint8_t* rgb, int strideRGB, bool orderRGB, bool videoRange,
                        bool interleaved);
void qor_rgb2yuvPacked3(int width, int height, const uint8_t* rgb, int strideRGB, uint8_t* y, uint8_t* u, uint8_t* v,
                        int strideY, int strideU, int strideV, bool orderRGB, bool videoRange, bool interleaved);

// Arithmetic shift right: division rounded towards minus infinity.
inline int yuvShift(int value, int bits) { return value >> bits; }

inline uint8_t yuvSaturate(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

// The BT.709 coefficients in 8.8 fixed point of one range, from YUV: luma scale (studio), red from Cr,
// green from Cb and Cr, blue from Cb; towards YUV: luma (1/256 for 3-byte and 1/128 for 4-byte
// pixels), U and V weights of R, G, B.
struct YuvCoefficients {
    int lumaScale;
    int redFromCr;
    int greenFromCb;
    int greenFromCr;
    int blueFromCb;
    int luma3[3];
    int luma4[3];
    int lumaOffset;
    int u[3];
    int v[3];
};

constexpr YuvCoefficients YUV_FULL_RANGE = {256, 403, -47, -119, 475, {54, 183, 18}, {27, 91, 9}, 0,
                                            {-29, -97, 127}, {127, -115, -11}};
constexpr YuvCoefficients YUV_STUDIO_RANGE = {298, 457, -54, -135, 538, {46, 157, 15}, {23, 78, 7}, 16,
                                              {-25, -86, 112}, {111, -102, -10}};

// The kernels of one instruction set, indexed [componentRGB 3 or 4][orderRGB][videoRange][chroma layout].
struct YuvKernelTables {
    Yuv2RgbKernel yuv2rgb[2][2][2][3];
    Rgb2YuvKernel rgb2yuv[2][2][2][3];
};
const YuvKernelTables& qor_getYuvKernelsSse2();
const YuvKernelTables& qor_getYuvKernelsSsse3();
const YuvKernelTables& qor_getYuvKernelsAvx2();

inline const YuvCoefficients& yuvCoefficients(bool videoRange) { return videoRange ? YUV_STUDIO_RANGE : YUV_FULL_RANGE; }

// The four entry points' plane layouts.
enum YuvPlaneLayout { YUV_LAYOUT_I420, YUV_LAYOUT_YV12, YUV_LAYOUT_NV12, YUV_LAYOUT_NV21 };

// Strides and plane offsets that a record leaves at 0, derived from the luma plane.
struct YuvPlaneOffsets {
    int32_t strideY;
    int32_t strideChroma;
    int64_t uOffset;
    int64_t vOffset;
};

inline int64_t yuvAlignUp(int64_t value, int32_t alignment)
{
    if (alignment <= 1) return value;
    return (value + alignment - 1) & -static_cast<int64_t>(alignment);
}

inline YuvPlaneOffsets deriveYuvPlanes(YuvPlaneLayout layout, uint32_t width, uint32_t height, int32_t alignWidth,
                                       int32_t alignHeight, int32_t alignSize, int32_t strideY, int32_t strideUV)
{
    const int64_t roundedWidth = yuvAlignUp(width, alignWidth != 0 ? alignWidth : 16);
    YuvPlaneOffsets planes;
    planes.strideY = strideY != 0 ? strideY : static_cast<int32_t>(roundedWidth);
    const int32_t chromaStride = strideUV != 0 ? strideUV : static_cast<int32_t>(roundedWidth / 2);
    const int64_t rows = yuvAlignUp(height, alignHeight);
    const int64_t lumaSize = yuvAlignUp(static_cast<int64_t>(planes.strideY) * rows, alignSize);
    const int64_t chromaSize = yuvAlignUp(rows * chromaStride / 2, alignSize);
    const bool interleaved = layout == YUV_LAYOUT_NV12 || layout == YUV_LAYOUT_NV21;
    planes.strideChroma = interleaved ? planes.strideY : chromaStride;
    const bool uFirst = layout == YUV_LAYOUT_I420 || layout == YUV_LAYOUT_NV12;
    const int64_t second = interleaved ? lumaSize + 1 : lumaSize + chromaSize;
    planes.uOffset = uFirst ? lumaSize : second;
    planes.vOffset = uFirst ? second : lumaSize;
    return planes;
}

} // namespace qor

#endif
