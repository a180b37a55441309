// Conversion between packed 8-bit RGB pixels (3 or 4 bytes) and YUV 4:2:0 pictures in the I420,
// YV12, NV12 and NV21 layouts, BT.709 coefficients in full or studio range. Each entry point
// derives the planes a record leaves at 0 and runs the kernel of the best instruction set the
// processor and its operating system offer, chosen once.
#ifndef QOR_PICTURE_YUV_H
#define QOR_PICTURE_YUV_H

#include <cstdint>

namespace qor {

struct _yuv2rgb_parameter {
    uint32_t width;
    uint32_t height;
    const void* y;
    const void* u;
    const void* v;
    int32_t alignWidth;
    int32_t alignHeight;
    int32_t alignSize;
    int32_t strideY;
    int32_t strideUV;
    bool videoRange;
    void* rgb;
    int32_t componentRGB;
    int32_t strideRGB;
    bool orderRGB;
};

struct _rgb2yuv_parameter {
    uint32_t width;
    uint32_t height;
    const void* rgb;
    int32_t componentRGB;
    int32_t strideRGB;
    bool orderRGB;
    void* y;
    void* u;
    void* v;
    int32_t alignWidth;
    int32_t alignHeight;
    int32_t alignSize;
    int32_t strideY;
    int32_t strideUV;
    bool videoRange;
};

void yuv2rgb_yu12(const _yuv2rgb_parameter* parameter);
void yuv2rgb_yv12(const _yuv2rgb_parameter* parameter);
void yuv2rgb_nv12(const _yuv2rgb_parameter* parameter);
void yuv2rgb_nv21(const _yuv2rgb_parameter* parameter);

void rgb2yuv_yu12(const _rgb2yuv_parameter* parameter);
void rgb2yuv_yv12(const _rgb2yuv_parameter* parameter);
void rgb2yuv_nv12(const _rgb2yuv_parameter* parameter);
void rgb2yuv_nv21(const _rgb2yuv_parameter* parameter);

// Processor features. avx2() also asks that the operating system saves the 256-bit registers.
bool ssse3();
bool avx2();
bool avx512bw();

// ---- kernels, chosen by the entry points; exposed for tests that run each instruction set

typedef void (*Yuv2RgbKernel)(int width, int height, const void* y, const void* u, const void* v, int strideY,
                              int strideU, int strideV, void* rgb, int strideRGB);
typedef void (*Rgb2YuvKernel)(int width, int height, const void* rgb, int strideRGB, void* y, void* u, void* v,
                              int strideY, int strideU, int strideV);

// Chroma layouts of the kernels: planar, interleaved U first (NV12), interleaved V first (NV21).
enum YuvChromaLayout { YUV_CHROMA_PLANAR = 0, YUV_CHROMA_UV = 1, YUV_CHROMA_VU = 2 };
enum YuvKernelSet { YUV_KERNELS_SSE2 = 0, YUV_KERNELS_SSSE3 = 1, YUV_KERNELS_AVX2 = 2 };

// The kernel of a set for (componentRGB 3 or 4, orderRGB, videoRange, layout); null for a set
// without that direction (SSSE3 converts only towards YUV).
Yuv2RgbKernel qor_getYuv2RgbKernel(YuvKernelSet set, int componentRGB, bool orderRGB, bool videoRange,
                                   YuvChromaLayout layout);
Rgb2YuvKernel qor_getRgb2YuvKernel(YuvKernelSet set, int componentRGB, bool orderRGB, bool videoRange,
                                   YuvChromaLayout layout);
// True when the processor runs the set.
bool qor_isYuvKernelSetAvailable(YuvKernelSet set);

} // namespace qor

#endif
