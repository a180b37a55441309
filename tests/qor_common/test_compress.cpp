/*
 * Runs the LZ4 and zlib wrappers through the same tests by way of a table of function pointers,
 * and adds one test particular to each format. A compressor fills a qor::Array and a decompressor
 * a plain buffer of given capacity; both return the number of bytes produced, with 0 for failure.
 * That return value is the length of the stream, since the array can be longer when shrinking is
 * not asked for. Inputs come from a seeded generator or a repeated sentence, so runs are
 * repeatable.
 */
#include "qor_array.h"
#include "qor_compress.h"

#include <gtest/gtest.h>

#include <lz4.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

typedef unsigned long (*Compressor)(const void*, unsigned long, qor::Array<unsigned char>&, bool_t);
typedef unsigned long (*Decompressor)(const void*, unsigned long, void*, unsigned long);

// bound gives the library's worst-case size, which is also the size the array is expected to keep
// when it is not shrunk.
struct Format {
    const char* name;
    Compressor compress;
    Decompressor decompress;
    unsigned long (*bound)(unsigned long);
};

unsigned long lz4Bound(unsigned long size)
{
    // LZ4 takes an int, which is enough for the sizes used here, at most 70000 bytes.
    return (unsigned long)LZ4_compressBound((int)size);
}

unsigned long zipBound(unsigned long size)
{
    return compressBound(size);
}

// The order matters, because the zlib stream test picks its entry as kFormats[1].
const Format kFormats[] = {
    {"lz4", qor_compressLZ4, qor_decompressLZ4, lz4Bound},
    {"zip", qor_compressZIP, qor_decompressZIP, zipBound},
};

std::vector<unsigned char> randomBytes(size_t count, unsigned int seed)
{
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
        byte = (unsigned char)generator();
    return bytes;
}

std::vector<unsigned char> repetitiveBytes(size_t count)
{
    std::string pattern = "The quick brown fox jumps over the lazy dog. ";
    std::vector<unsigned char> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (unsigned char)pattern[i % pattern.size()];
    return bytes;
}

std::vector<unsigned char> compressed(const Format& format, const std::vector<unsigned char>& source)
{
    qor::Array<unsigned char> output;
    unsigned long size = format.compress(source.data(), source.size(), output, 1);
    // EXPECT is used because ASSERT needs a function returning void; after a failure size is 0 and
    // the result is an empty vector.
    EXPECT_NE(size, 0u) << format.name;
    return std::vector<unsigned char>(output.getData(), output.getData() + size);
}

} // namespace

TEST(Compression, NullOrEmptySourceLeavesTheArray)
{
    const unsigned char marker[3] = {9, 8, 7};
    for (const Format& format : kFormats) {
        qor::Array<unsigned char> output;
        // The marker bytes make it visible if a refused call clears, resizes or overwrites an
        // array that already has content.
        output.pushBackRange(marker, 3);
        EXPECT_EQ(format.compress(nullptr, 10, output, 1), 0u) << format.name;
        EXPECT_EQ(format.compress(marker, 0, output, 0), 0u) << format.name;
        ASSERT_EQ(output.getSize(), 3u);
        EXPECT_EQ(memcmp(output.getData(), marker, 3), 0);
    }
}

TEST(Compression, RoundTripsWithAndWithoutShrinking)
{
    // The random block hardly compresses, so its stream may outgrow the source; 70000 bytes reach
    // beyond the 64 KiB that LZ4 can look back.
    const std::vector<unsigned char> sources[] = {repetitiveBytes(10000), randomBytes(5000, 1), randomBytes(1, 2),
                                                  repetitiveBytes(70000)};
    for (const Format& format : kFormats) {
        for (const std::vector<unsigned char>& source : sources) {
            for (bool_t shrink : {0, 1}) {
                SCOPED_TRACE(std::string(format.name) + " size " + std::to_string(source.size()) + " shrink " +
                             std::to_string(shrink));
                qor::Array<unsigned char> output;
                unsigned long size = format.compress(source.data(), source.size(), output, shrink);
                ASSERT_NE(size, 0u);
                unsigned long bound = format.bound(source.size());
                EXPECT_LE(size, bound);
                // Without shrinking the array stays at the worst-case size, for LZ4 10000 + 10000
                // / 255 + 16 = 10055 bytes with the first source, so a caller has to use the
                // returned size.
                EXPECT_EQ(output.getSize(), shrink ? size : bound);

                std::vector<unsigned char> decoded(source.size() + 16, 0xCD);
                EXPECT_EQ(format.decompress(output.getData(), size, decoded.data(), source.size()), source.size());
                EXPECT_EQ(memcmp(decoded.data(), source.data(), source.size()), 0);
                // Nothing past the capacity.
                for (size_t i = source.size(); i < decoded.size(); ++i)
                    ASSERT_EQ(decoded[i], 0xCD);
            }
        }
    }
}

TEST(Compression, RepetitiveDataShrinks)
{
    std::vector<unsigned char> source = repetitiveBytes(10000);
    for (const Format& format : kFormats)
        EXPECT_LT(compressed(format, source).size(), source.size() / 4) << format.name;
}

TEST(Decompression, CapacityOneByteShortGivesZero)
{
    std::vector<unsigned char> source = repetitiveBytes(4000);
    for (const Format& format : kFormats) {
        std::vector<unsigned char> stream = compressed(format, source);
        std::vector<unsigned char> decoded(source.size());
        // A capacity of 3999 for 4000 bytes of data must give 0 and not the length of the part
        // that fitted.
        EXPECT_EQ(format.decompress(stream.data(), stream.size(), decoded.data(), source.size() - 1), 0u)
            << format.name;
    }
}

TEST(Decompression, TruncatedStreamGivesZero)
{
    const std::vector<unsigned char> sources[] = {repetitiveBytes(4000), randomBytes(3000, 5)};
    for (const Format& format : kFormats) {
        for (const std::vector<unsigned char>& source : sources) {
            std::vector<unsigned char> stream = compressed(format, source);
            std::vector<unsigned char> decoded(source.size());
            // Losing just the last byte of a zlib stream cuts into its checksum, so the data may
            // be fully decoded and the result must still be 0.
            for (size_t kept : {stream.size() - 1, stream.size() / 2, (size_t)1}) {
                EXPECT_EQ(format.decompress(stream.data(), kept, decoded.data(), decoded.size()), 0u)
                    << format.name << " kept " << kept << " of " << stream.size();
            }
        }
    }
}

TEST(Decompression, InvalidArgumentsGiveZero)
{
    unsigned char source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char destination[8];
    for (const Format& format : kFormats) {
        EXPECT_EQ(format.decompress(nullptr, 8, destination, 8), 0u);
        EXPECT_EQ(format.decompress(source, 0, destination, 8), 0u);
        EXPECT_EQ(format.decompress(source, 8, nullptr, 8), 0u);
        EXPECT_EQ(format.decompress(source, 8, destination, 0), 0u);
    }
}

TEST(Decompression, RandomLZ4InputNeverReportsMoreThanTheCapacity)
{
    const unsigned long capacity = 64;
    for (unsigned int seed = 0; seed < 200; ++seed) {
        // Lengths run from 1 to 97. Random bytes can happen to decode, so the test demands no
        // particular result, just the capacity limit and 32 untouched guard bytes.
        std::vector<unsigned char> garbage = randomBytes(1 + seed % 97, seed);
        std::vector<unsigned char> destination(capacity + 32, 0xCD);
        unsigned long produced = qor_decompressLZ4(garbage.data(), garbage.size(), destination.data(), capacity);
        ASSERT_LE(produced, capacity) << "seed " << seed;
        for (size_t i = capacity; i < destination.size(); ++i)
            ASSERT_EQ(destination[i], 0xCD) << "seed " << seed;
    }
}

TEST(ZipFormat, IsAStandardZlibStream)
{
    std::vector<unsigned char> source = repetitiveBytes(5000);
    std::vector<unsigned char> stream = compressed(kFormats[1], source);
    ASSERT_GE(stream.size(), 6u);
    // CMF 0x78: deflate with a 32 KiB window; the header pair is a multiple of 31.
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(((stream[0] << 8) | stream[1]) % 31, 0);

    std::vector<unsigned char> decoded(source.size());
    uLongf decodedSize = decoded.size();
    // Decoding with zlib itself shows that the wrapper adds no framing of its own. decodedSize
    // passes the capacity in and receives the length.
    ASSERT_EQ(uncompress(decoded.data(), &decodedSize, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(decodedSize, source.size());
    EXPECT_EQ(decoded, source);
}

TEST(Compression, FixedStorageThatCannotGrowFails)
{
    std::vector<unsigned char> source = repetitiveBytes(1000);
    unsigned char storage[4] = {0};
    for (const Format& format : kFormats) {
        qor::Array<unsigned char> output;
        // Four bytes are less than the worst case for 1000 bytes of input, so the array would have
        // to grow, which bound storage does not allow; its size has to stay 4.
        output.bindFixedSizeData(storage, sizeof(storage));
        EXPECT_EQ(format.compress(source.data(), source.size(), output, 1), 0u) << format.name;
        EXPECT_EQ(output.getSize(), sizeof(storage));
    }
}
