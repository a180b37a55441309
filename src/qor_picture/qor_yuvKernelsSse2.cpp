// The YUV kernels compiled for the SSE2 instruction set; reached only through the table below,
// which the entry points use once the processor has been found to run the set.
#include "qor_yuvScalar.h"

#include <cstdint>

namespace qor {

namespace {

#define QOR_YUV_TARGET __attribute__((target("sse2")))
#define QOR_YUV_LANES 16
#include "qor_yuvKernels.h"

} // namespace

const YuvKernelTables& qor_getYuvKernelsSse2() { return YUV_KERNEL_TABLES; }

} // namespace qor
