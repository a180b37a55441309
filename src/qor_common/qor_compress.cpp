#include "qor_compress.h"

#include "qor_array.h"

#include <lz4.h>
#include <zlib.h>

#include <climits>

// Both libraries count bytes in 32-bit integers.
static bool fitsLibrarySize(unsigned long size)
{
    return size <= (unsigned long)INT_MAX;
}

// Resize to the bound, compress in place through the library callback, then optionally shrink.
template <typename CompressInto>
static unsigned long compressIntoArray(unsigned long bound, qor::Array<unsigned char>& output, bool_t shrink,
                                       CompressInto compressInto)
{
    if (bound == 0 || !output.resize(bound, 0, 0))
        return 0;
    unsigned long compressedSize = compressInto(output.getData(), output.getSize());
    if (compressedSize == 0)
        return 0;
    if (shrink && compressedSize < output.getSize())
        output.resize(compressedSize, 0, 0);
    return compressedSize;
}

unsigned long qor_compressLZ4(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                              bool_t shrink)
{
    if (source == NULL || sourceSize == 0 || !fitsLibrarySize(sourceSize))
        return 0;
    // LZ4_compressBound reports 0 for sources beyond LZ4's own maximum input size.
    int bound = LZ4_compressBound((int)sourceSize);
    if (bound <= 0)
        return 0;
    return compressIntoArray((unsigned long)bound, output, shrink, [&](unsigned char* data, unsigned long capacity) {
        int written = LZ4_compress_default((const char*)source, (char*)data, (int)sourceSize, (int)capacity);
        return written > 0 ? (unsigned long)written : 0ul;
    });
}

unsigned long qor_compressZIP(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                              bool_t shrink)
{
    if (source == NULL || sourceSize == 0 || !fitsLibrarySize(sourceSize))
        return 0;
    uLong bound = compressBound((uLong)sourceSize);
    return compressIntoArray(bound, output, shrink, [&](unsigned char* data, unsigned long capacity) {
        uLongf written = (uLongf)capacity;
        if (compress2(data, &written, (const Bytef*)source, (uLong)sourceSize, 6) != Z_OK)
            return 0ul;
        return (unsigned long)written;
    });
}

static bool isDecompressionRequestValid(const void* source, unsigned long sourceSize, void* destination,
                                        unsigned long capacity)
{
    return source != NULL && destination != NULL && sourceSize != 0 && capacity != 0 && fitsLibrarySize(sourceSize) &&
           fitsLibrarySize(capacity);
}

unsigned long qor_decompressLZ4(const void* source, unsigned long sourceSize, void* destination,
                                unsigned long capacity)
{
    if (!isDecompressionRequestValid(source, sourceSize, destination, capacity))
        return 0;
    // A malformed block or one that does not fit comes back negative: that is a failure, not a size.
    int produced = LZ4_decompress_safe((const char*)source, (char*)destination, (int)sourceSize, (int)capacity);
    return produced > 0 ? (unsigned long)produced : 0ul;
}

unsigned long qor_decompressZIP(const void* source, unsigned long sourceSize, void* destination,
                                unsigned long capacity)
{
    if (!isDecompressionRequestValid(source, sourceSize, destination, capacity))
        return 0;
    // Z_BUF_ERROR covers both a truncated stream and output that does not fit: either way, 0.
    uLongf produced = (uLongf)capacity;
    if (uncompress((Bytef*)destination, &produced, (const Bytef*)source, (uLong)sourceSize) != Z_OK)
        return 0;
    return (unsigned long)produced;
}
