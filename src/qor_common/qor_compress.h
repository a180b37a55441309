// Built-in block compressors: "lz4" (LZ4 block format) and "zip" (zlib stream).
// Neither output records the uncompressed size: callers store it and pass it as the capacity.
#ifndef QOR_COMPRESS_H
#define QOR_COMPRESS_H

#include "qor_types.h"

// Compress the source into output, resized to the library's worst-case bound; with shrink set the
// array is cut down to the compressed size. Result: the compressed size, 0 on failure.
unsigned long qor_compressLZ4(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                              bool_t shrink);
unsigned long qor_compressZIP(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                              bool_t shrink);

// Decompress into at most capacity bytes of destination. Result: bytes produced, 0 on failure.
unsigned long qor_decompressLZ4(const void* source, unsigned long sourceSize, void* destination,
                                unsigned long capacity);
unsigned long qor_decompressZIP(const void* source, unsigned long sourceSize, void* destination,
                                unsigned long capacity);

#endif
