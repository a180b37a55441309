// The counted framework allocator against the C library's malloc/free.
#include "qor_memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_qorMallocFree(benchmark::State& state) {
    const unsigned long size = static_cast<unsigned long>(state.range(0));
    for (auto _ : state) {
        void* block = qor_malloc(size);
        // Makes the pointer escape, so the compiler cannot remove the allocation and release as an
        // unused pair.
        benchmark::DoNotOptimize(block);
        qor_free(block);
    }
}

void BM_libcMallocFree(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* block = std::malloc(size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}

// Many live blocks at once, released in allocation order.
void BM_qorMallocBatch(benchmark::State& state) {
    void* blocks[256];
    for (auto _ : state) {
        // One iteration holds 256 blocks of 48 bytes at once, 12288 bytes of payload, before the
        // first is released. The reported time is therefore for 256 allocations and 256 releases,
        // not for one pair.
        for (void*& block : blocks) block = qor_malloc(48);
        for (void* block : blocks) qor_free(block);
    }
}

void BM_libcMallocBatch(benchmark::State& state) {
    void* blocks[256];
    for (auto _ : state) {
        for (void*& block : blocks) block = std::malloc(48);
        for (void* block : blocks) std::free(block);
    }
}

} // namespace

BENCHMARK(BM_qorMallocFree)->Arg(8)->Arg(64)->Arg(4096);
// The same sizes as for the framework allocator, so the results compare line by line.
BENCHMARK(BM_libcMallocFree)->Arg(8)->Arg(64)->Arg(4096);
BENCHMARK(BM_qorMallocBatch);
BENCHMARK(BM_libcMallocBatch);
