#include "qor_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Header placed before every user block: the rounded size, then 8 unused bytes.
constexpr unsigned long kHeaderSize = 16;

// Zero-initialised before any static initialiser runs; never reset.
std::atomic<unsigned long> s_processAllocatedMemory{0};

// Rounds up to a multiple of 8 and adds the header; false when either step would overflow.
bool computeBlockSizes(unsigned long size, unsigned long& rounded, unsigned long& total) {
    rounded = size & ~7UL;
    if (size & 7UL) {
        if (rounded > ~0UL - 8) return false;
        rounded += 8;
    }
    if (rounded > ~0UL - kHeaderSize) return false;
    total = rounded + kHeaderSize;
    return true;
}

void* allocateBlock(unsigned long size, bool zeroed) {
    if (size == 0) return nullptr;
    unsigned long rounded = 0;
    unsigned long total = 0;
    if (!computeBlockSizes(size, rounded, total)) return nullptr;
    unsigned char* block = static_cast<unsigned char*>(zeroed ? std::calloc(1, total) : std::malloc(total));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<unsigned long*>(block) = rounded;
    s_processAllocatedMemory.fetch_add(rounded);
    return block + kHeaderSize;
}

unsigned long roundedSizeOf(const void* block) {
    return *reinterpret_cast<const unsigned long*>(static_cast<const unsigned char*>(block) - kHeaderSize);
}

// The old block stays valid when no new block can be obtained, so the caller keeps its data.
void* reallocateBlock(void* block, unsigned long size, bool zeroed) {
    if (block == nullptr) return allocateBlock(size, zeroed);
    if (size == 0) {
        qor_free(block);
        return nullptr;
    }
    void* newBlock = allocateBlock(size, zeroed);
    if (newBlock == nullptr) return nullptr;
    unsigned long oldSize = roundedSizeOf(block);
    std::memcpy(newBlock, block, size < oldSize ? size : oldSize);
    qor_free(block);
    return newBlock;
}

void* orAbort(void* block) {
    if (block == nullptr) std::abort();
    return block;
}

} // namespace

void* qor_tryMalloc(unsigned long size) { return allocateBlock(size, false); }

void* qor_tryMalloc0(unsigned long size) { return allocateBlock(size, true); }

void* qor_malloc(unsigned long size) { return orAbort(qor_tryMalloc(size)); }

void* qor_malloc0(unsigned long size) { return orAbort(qor_tryMalloc0(size)); }

void qor_free(void* block) {
    if (block == nullptr) return;
    s_processAllocatedMemory.fetch_sub(roundedSizeOf(block));
    std::free(static_cast<unsigned char*>(block) - kHeaderSize);
}

void* qor_tryRealloc(void* block, unsigned long size) { return reallocateBlock(block, size, false); }

void* qor_tryRealloc0(void* block, unsigned long size) { return reallocateBlock(block, size, true); }

void* qor_realloc(void* block, unsigned long size) { return orAbort(qor_tryRealloc(block, size)); }

void* qor_realloc0(void* block, unsigned long size) { return orAbort(qor_tryRealloc0(block, size)); }

int qor_memcmp(const void* first, unsigned long firstSize, const void* second, unsigned long secondSize) {
    if (firstSize > secondSize) return 1;
    if (firstSize < secondSize) return -1;
    if (firstSize == 0) return 0;
    return std::memcmp(first, second, firstSize);
}

unsigned long qor_getProcessMemoryAmount() { return s_processAllocatedMemory.load(); }

#if defined(QOR_REPLACE_GLOBAL_NEW)
// Every object of the process, including those of other libraries, becomes a counted block.
void* operator new(std::size_t size) { return qor_malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size) { return qor_malloc(size == 0 ? 1 : size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return qor_tryMalloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return qor_tryMalloc(size == 0 ? 1 : size); }
void operator delete(void* block) noexcept { qor_free(block); }
void operator delete[](void* block) noexcept { qor_free(block); }
void operator delete(void* block, std::size_t) noexcept { qor_free(block); }
void operator delete[](void* block, std::size_t) noexcept { qor_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { qor_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { qor_free(block); }
#endif
