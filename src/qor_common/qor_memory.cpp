#include "qor_memory.h"
#include "qor_addressSanitizer.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <new>
#include <type_traits>
#include <sys/mman.h>

#if defined(QOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define QOR_POISON_BLOCK(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QOR_UNPOISON_BLOCK(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#define QOR_IS_POISONED(block) __asan_address_is_poisoned(block)
#else
#define QOR_POISON_BLOCK(block, size) ((void)0)
#define QOR_UNPOISON_BLOCK(block, size) ((void)0)
#define QOR_IS_POISONED(block) false
#endif

namespace {

// Header placed before every user block: the rounded size, then 8 unused bytes.
constexpr unsigned long kHeaderSize = 16;

// The counted amount is a sum: what finished threads left, plus one counter per running thread
// that only its own thread writes, with plain loads and stores instead of a locked addition on a
// line every thread shares. A block freed by another thread than its allocator's lowers that
// thread's counter, so single counters may go below zero; their sum is exact.
// Zero-initialised before any static initialiser runs; never reset.
std::atomic<unsigned long> s_processAllocatedMemory{0};

// Blocks freed by a thread wait in its cache for its next allocations of their size class, so
// that most allocations take neither the C library's path nor any lock. A cached block keeps its
// header; the next-block link takes the 8 unused header bytes, and under AddressSanitizer the
// user bytes stay poisoned while cached, so that a use after free shows.
//
// Size classes: every multiple of 8 up to 256 bytes is a class of its own; above, each doubling
// up to 32 KiB has four classes. A block of those larger sizes is obtained at its class's
// capacity, so that any later request of the class can take it; the header still holds the
// rounded request, which is what is counted and what the caller may use.
constexpr unsigned long kExactClassLimit = 256;               // rounded sizes 8, 16, ... 256
constexpr unsigned long kExactClasses = kExactClassLimit / 8;
constexpr unsigned int kFirstSteppedPower = 8;                // (256, 512] is the first doubling
constexpr unsigned long kCachedSizeLimit = 32 << 10;
constexpr unsigned long kCacheClasses = kExactClasses + 4 * (15 - kFirstSteppedPower);
// What one thread keeps at most, in capacity bytes: enough for a container of some hundred
// thousand entries to be emptied and filled again without the C library.
constexpr unsigned long kCacheByteLimit = 64UL << 20;

struct SizeClass {
    unsigned long m_index;
    unsigned long m_capacity;
};

// The class of a rounded size up to kCachedSizeLimit.
inline SizeClass sizeClassOf(unsigned long rounded) {
    if (rounded <= kExactClassLimit)
        return {rounded / 8 - 1, rounded};
    // 2^power < rounded <= 2^(power + 1), cut into four steps of 2^(power - 2).
    const unsigned int power = 63 - __builtin_clzl(rounded - 1);
    const unsigned long step = 1UL << (power - 2);
    const unsigned long capacity = (rounded + step - 1) & ~(step - 1);
    const unsigned long quarter = (capacity >> (power - 2)) - 5;  // 0 to 3
    return {kExactClasses + 4 * (power - kFirstSteppedPower) + quarter, capacity};
}

// A cached block's link to the next one of its list, in the header's unused bytes.
inline unsigned char*& nextCachedBlock(unsigned char* block) { return *reinterpret_cast<unsigned char**>(block + 8); }

struct ThreadCache {
    unsigned char* m_first[kCacheClasses];  // the block's start (its header), or null
    unsigned long m_bytes;                  // capacity bytes of all cached blocks
    unsigned char* m_hugeBlock;             // the last huge block freed (see keepHugeBlock), or null
    unsigned char* m_carveNext;             // the rest of the thread's carving chunk (see carveBlock)
    unsigned char* m_carveEnd;
};

// Blocks of the cached sizes that no cache holds are carved one after the other, in the order
// they are asked for, from chunks of one address range reserved at the first need. The objects a
// program makes together then lie together, and a walk over them touches few lines and pages,
// where the C library scatters them into the holes that earlier blocks left. A carved block never
// goes back to the system: freed, it waits in a thread cache for its class like any other block,
// and those of an ended thread wait in one shared list per class for any thread.
//
// Under AddressSanitizer, blocks are carved only when "QOR_MEMORY_CARVE" is "1" at the process's
// start, for the allocator's own tests: the leak check sees the C library's blocks only, so it
// would neither report a lost carved block nor look inside one for the blocks it holds.
#if defined(QOR_ADDRESS_SANITIZER)
bool carvingEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("QOR_MEMORY_CARVE");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}
#else
constexpr bool carvingEnabled() { return true; }
#endif
constexpr unsigned long kCarvingChunkSize = 2UL << 20;  // what a thread takes at a time: a huge page
constexpr unsigned long kCarvedRangeSize = 64UL << 30;  // address space only; chunks commit as used
constexpr unsigned long kCarvedAlignment = 16;          // of every user area, as the C library's
// What is left of an ended thread's chunk is kept for the next thread that needs one, when at least
// this much is left and fewer than kSpareChunkLimit wait already.
constexpr unsigned long kSpareChunkMinimum = 64UL << 10;
constexpr unsigned long kSpareChunkLimit = 64;

// The reserved range's start, on a chunk boundary, or 0 when the system refused it; set once. Then
// the bytes handed out.
std::atomic<unsigned long> s_carvedBase{0};
std::atomic<unsigned long> s_carvedUsed{0};

void reserveCarvedRange() {
    void* range = mmap(nullptr, kCarvedRangeSize + kCarvingChunkSize, PROT_NONE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) return;
    const unsigned long start = reinterpret_cast<unsigned long>(range);
    s_carvedBase.store((start + kCarvingChunkSize - 1) & ~(kCarvingChunkSize - 1), std::memory_order_relaxed);
}

inline bool isCarved(const unsigned char* block) {
    const unsigned long base = s_carvedBase.load(std::memory_order_relaxed);
    return base != 0 && reinterpret_cast<unsigned long>(block) - base < kCarvedRangeSize;
}

// Carved blocks whose thread ended, and the unused rests of those threads' chunks.
struct SharedCarvedBlocks {
    std::mutex m_lock;
    std::atomic<unsigned char*> m_first[kCacheClasses];  // written under m_lock
    struct Rest {
        unsigned char* m_next;
        unsigned char* m_end;
    } m_rests[kSpareChunkLimit];
    std::atomic<unsigned long> m_restCount;  // written under m_lock
};

// Constant-initialised and trivially destructible: usable from the first static initialiser of
// the process to the last thread that ends.
SharedCarvedBlocks s_sharedCarved;
static_assert(std::is_trivially_destructible<SharedCarvedBlocks>::value, "the shared lists outlive static destructors");

void keepSharedCarvedBlock(unsigned char* block) {
    const SizeClass sizeClass = sizeClassOf(*reinterpret_cast<unsigned long*>(block));
    QOR_POISON_BLOCK(block + kHeaderSize, sizeClass.m_capacity);
    const unsigned long index = sizeClass.m_index;
    std::lock_guard<std::mutex> guard(s_sharedCarved.m_lock);
    nextCachedBlock(block) = s_sharedCarved.m_first[index].load(std::memory_order_relaxed);
    s_sharedCarved.m_first[index].store(block, std::memory_order_relaxed);
}

// A carved block of the class that an ended thread left, with the rounded request usable, or null.
unsigned char* takeSharedCarvedBlock(const SizeClass& sizeClass, unsigned long rounded) {
    std::atomic<unsigned char*>& first = s_sharedCarved.m_first[sizeClass.m_index];
    if (first.load(std::memory_order_relaxed) == nullptr) return nullptr;
    unsigned char* block = nullptr;
    {
        std::lock_guard<std::mutex> guard(s_sharedCarved.m_lock);
        block = first.load(std::memory_order_relaxed);
        if (block == nullptr) return nullptr;
        first.store(nextCachedBlock(block), std::memory_order_relaxed);
    }
    QOR_UNPOISON_BLOCK(block + kHeaderSize, rounded);
    return block;
}

// Keeps what an ending thread left of its chunk for the next thread that needs one.
void keepChunkRest(ThreadCache& cache) {
    if (static_cast<unsigned long>(cache.m_carveEnd - cache.m_carveNext) >= kSpareChunkMinimum) {
        std::lock_guard<std::mutex> guard(s_sharedCarved.m_lock);
        const unsigned long count = s_sharedCarved.m_restCount.load(std::memory_order_relaxed);
        if (count < kSpareChunkLimit) {
            s_sharedCarved.m_rests[count] = {cache.m_carveNext, cache.m_carveEnd};
            s_sharedCarved.m_restCount.store(count + 1, std::memory_order_relaxed);
        }
    }
    cache.m_carveNext = cache.m_carveEnd = nullptr;
}

// Gives the thread a chunk to carve from: a rest an ended thread left, else the next chunk of the
// range, made usable. False when the range is used up or the system refuses it.
bool takeCarvingChunk(ThreadCache& cache) {
    if (s_sharedCarved.m_restCount.load(std::memory_order_relaxed) != 0) {
        std::lock_guard<std::mutex> guard(s_sharedCarved.m_lock);
        const unsigned long count = s_sharedCarved.m_restCount.load(std::memory_order_relaxed);
        if (count != 0) {
            cache.m_carveNext = s_sharedCarved.m_rests[count - 1].m_next;
            cache.m_carveEnd = s_sharedCarved.m_rests[count - 1].m_end;
            s_sharedCarved.m_restCount.store(count - 1, std::memory_order_relaxed);
            return true;
        }
    }
    static const bool reserved = (reserveCarvedRange(), true);
    (void)reserved;
    const unsigned long base = s_carvedBase.load(std::memory_order_relaxed);
    if (base == 0 || s_carvedUsed.load(std::memory_order_relaxed) >= kCarvedRangeSize) return false;
    const unsigned long offset = s_carvedUsed.fetch_add(kCarvingChunkSize, std::memory_order_relaxed);
    if (offset >= kCarvedRangeSize) return false;
    unsigned char* chunk = reinterpret_cast<unsigned char*>(base + offset);
    if (mprotect(chunk, kCarvingChunkSize, PROT_READ | PROT_WRITE) != 0) return false;
    // One TLB entry then covers the chunk: the walks over a page's objects miss it less.
    madvise(chunk, kCarvingChunkSize, MADV_HUGEPAGE);
    cache.m_carveNext = chunk;
    cache.m_carveEnd = chunk + kCarvingChunkSize;
    return true;
}

// A block of `capacity` user bytes, never used before, from the thread's chunk; null when no chunk
// can be had. The chunk's fresh pages read as zero, but a rest handed on may not.
unsigned char* carveBlock(ThreadCache& cache, unsigned long capacity) {
    const unsigned long size = (kHeaderSize + capacity + kCarvedAlignment - 1) & ~(kCarvedAlignment - 1);
    if (static_cast<unsigned long>(cache.m_carveEnd - cache.m_carveNext) < size) {
        if (!takeCarvingChunk(cache)) return nullptr;
    }
    unsigned char* block = cache.m_carveNext;
    cache.m_carveNext += size;
    return block;
}

// A huge block's header keeps its whole size, header included, in the 8 unused bytes.
inline unsigned long& hugeBlockTotal(unsigned char* block) { return *reinterpret_cast<unsigned long*>(block + 8); }

void releaseKeptHugeBlock(ThreadCache& cache) {
    unsigned char* block = cache.m_hugeBlock;
    if (block == nullptr) return;
    cache.m_hugeBlock = nullptr;
    QOR_UNPOISON_BLOCK(block + kHeaderSize, hugeBlockTotal(block) - kHeaderSize);
    std::free(block);
}

struct ThreadCounter {
    std::atomic<unsigned long> m_amount;  // wraps below zero; only the sum is meaningful
    ThreadCounter* m_next;
    bool m_listed;
    bool m_retired;  // the thread is ending: its later blocks count in s_processAllocatedMemory
    ThreadCache m_cache;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
thread_local ThreadCounter t_counter;

std::mutex& counterListLock() {
    static std::mutex lock;
    return lock;
}
ThreadCounter* s_counters = nullptr;  // guarded by counterListLock()

// Hands the thread's amount to the process figure when the thread ends.
struct CounterRetirement {
    ~CounterRetirement() {
        std::lock_guard<std::mutex> guard(counterListLock());
        for (ThreadCounter** link = &s_counters; *link != nullptr; link = &(*link)->m_next) {
            if (*link == &t_counter) {
                *link = t_counter.m_next;
                break;
            }
        }
        s_processAllocatedMemory.fetch_add(t_counter.m_amount.load(std::memory_order_relaxed));
        t_counter.m_amount.store(0, std::memory_order_relaxed);
        t_counter.m_retired = true;
        t_counter.m_listed = false;
        releaseCache(t_counter.m_cache);
    }

    static void releaseCache(ThreadCache& cache) {
        for (unsigned long sizeClass = 0; sizeClass < kCacheClasses; ++sizeClass) {
            while (cache.m_first[sizeClass] != nullptr) {
                unsigned char* block = cache.m_first[sizeClass];
                cache.m_first[sizeClass] = nextCachedBlock(block);
                if (isCarved(block)) {
                    keepSharedCarvedBlock(block);
                    continue;
                }
                QOR_UNPOISON_BLOCK(block + kHeaderSize, sizeClassOf(*reinterpret_cast<unsigned long*>(block)).m_capacity);
                std::free(block);
            }
        }
        cache.m_bytes = 0;
        releaseKeptHugeBlock(cache);
        keepChunkRest(cache);
    }
};

void listThreadCounter() {
    static thread_local CounterRetirement retirement;
    (void)retirement;
    std::lock_guard<std::mutex> guard(counterListLock());
    t_counter.m_next = s_counters;
    s_counters = &t_counter;
    t_counter.m_listed = true;
}

inline void addToThreadAmount(ThreadCounter& counter, unsigned long delta) {
    counter.m_amount.store(counter.m_amount.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

// `delta` is added modulo 2^64, so a subtraction passes the negated amount. Returns the
// thread's record, or null once the thread is ending (no cache then).
inline ThreadCounter* countBytes(unsigned long delta) {
    ThreadCounter& counter = t_counter;
    if (__builtin_expect(!counter.m_listed, 0)) {
        if (counter.m_retired) {
            s_processAllocatedMemory.fetch_add(delta);
            return nullptr;
        }
        listThreadCounter();
    }
    addToThreadAmount(counter, delta);
    return &counter;
}

// A cached block of the class, or null.
inline unsigned char* takeCachedBlock(ThreadCounter& counter, const SizeClass& sizeClass, unsigned long rounded) {
    unsigned char* block = counter.m_cache.m_first[sizeClass.m_index];
    if (block == nullptr)
        return nullptr;
    unsigned char* next = nextCachedBlock(block);
    counter.m_cache.m_first[sizeClass.m_index] = next;
    // The next block was freed long ago when many are cached: its header line is fetched now,
    // while the caller works, not at the next allocation of the class, which reads and writes it.
    __builtin_prefetch(next, 1);
    counter.m_cache.m_bytes -= sizeClass.m_capacity;
    // Only the rounded request becomes usable: the rest of the capacity stays poisoned.
    QOR_UNPOISON_BLOCK(block + kHeaderSize, rounded);
    return block;
}

// Keeps a freed block of a cached size for reuse; false when the cache is full.
inline bool cacheBlock(ThreadCounter& counter, unsigned char* block, unsigned long rounded) {
    const SizeClass sizeClass = sizeClassOf(rounded);
    // A carved block has nowhere else to go.
    if (counter.m_cache.m_bytes + sizeClass.m_capacity > kCacheByteLimit && !isCarved(block))
        return false;
    // A block freed twice would enter the list twice: stop as the C library would.
    if (QOR_IS_POISONED(block + kHeaderSize))
        std::abort();
    nextCachedBlock(block) = counter.m_cache.m_first[sizeClass.m_index];
    counter.m_cache.m_first[sizeClass.m_index] = block;
    counter.m_cache.m_bytes += sizeClass.m_capacity;
    QOR_POISON_BLOCK(block + kHeaderSize, sizeClass.m_capacity);
    return true;
}

unsigned long countedAmount() {
    std::lock_guard<std::mutex> guard(counterListLock());
    unsigned long amount = s_processAllocatedMemory.load();
    for (const ThreadCounter* counter = s_counters; counter != nullptr; counter = counter->m_next)
        amount += counter->m_amount.load(std::memory_order_relaxed);
    return amount;
}

// glibc gives the top of its heap back to the system as soon as 128 KiB lie free there and maps
// every block from 128 KiB on anew: a program that fills and empties its containers in a loop
// then pays page faults on every round. Blocks up to 32 MiB stay in the heap, and the heap keeps
// up to 64 MiB of free memory.
const bool s_heapTuned = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
}();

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

// Blocks from 32 MiB on are mapped anew by the C library at every allocation, and on a virtual
// machine a page fault per 4 KiB of them costs more than filling them: they are asked for on a
// 2 MiB boundary and marked for huge pages, so that they fault in 2 MiB at a time.
constexpr unsigned long kHugeBlockSize = 32UL << 20;
constexpr unsigned long kHugePageSize = 2UL << 20;

// A thread keeps the last huge block it freed, up to this size, for its next huge request that
// fits it and needs at least half of it: a container emptied and filled again in a loop then
// maps and faults nothing.
constexpr unsigned long kKeptHugeBlockLimit = 256UL << 20;

unsigned char* allocateHugeBlock(ThreadCounter* counter, unsigned long total, bool zeroed) {
    unsigned char* kept = counter != nullptr ? counter->m_cache.m_hugeBlock : nullptr;
    if (kept != nullptr && total <= hugeBlockTotal(kept) && total >= hugeBlockTotal(kept) / 2) {
        counter->m_cache.m_hugeBlock = nullptr;
        QOR_UNPOISON_BLOCK(kept + kHeaderSize, total - kHeaderSize);
        if (zeroed) std::memset(kept + kHeaderSize, 0, total - kHeaderSize);
        return kept;
    }
    void* block = nullptr;
    if (posix_memalign(&block, kHugePageSize, total) != 0)
        return nullptr;
    madvise(block, total & ~(kHugePageSize - 1), MADV_HUGEPAGE);
    if (zeroed) std::memset(block, 0, total);
    hugeBlockTotal(static_cast<unsigned char*>(block)) = total;
    return static_cast<unsigned char*>(block);
}

// Keeps a freed huge block in place of the one kept before; false when the thread keeps none.
bool keepHugeBlock(ThreadCounter* counter, unsigned char* block) {
    const unsigned long total = hugeBlockTotal(block);
    if (counter == nullptr || total > kKeptHugeBlockLimit)
        return false;
    if (QOR_IS_POISONED(block + kHeaderSize))
        std::abort();  // freed twice
    releaseKeptHugeBlock(counter->m_cache);
    counter->m_cache.m_hugeBlock = block;
    QOR_POISON_BLOCK(block + kHeaderSize, total - kHeaderSize);
    return true;
}

// A block of `capacity` user bytes from the C library, or a kept huge one.
unsigned char* allocateSystemBlock(ThreadCounter* counter, unsigned long capacity, bool zeroed) {
    const unsigned long total = capacity + kHeaderSize;
    if (total >= kHugeBlockSize) return allocateHugeBlock(counter, total, zeroed);
    return static_cast<unsigned char*>(zeroed ? std::calloc(1, total) : std::malloc(total));
}

// Everything but a cache hit: the first allocation of a thread, an empty class, sizes above
// the cached ones, overflowing sizes.
__attribute__((noinline)) void* allocateSystemOrCachedBlock(unsigned long size, bool zeroed) {
    if (size == 0) return nullptr;
    unsigned long rounded = 0;
    unsigned long total = 0;
    if (!computeBlockSizes(size, rounded, total)) return nullptr;
    ThreadCounter* counter = countBytes(0);  // lists the thread; null once it is ending
    unsigned char* block = nullptr;
    if (rounded <= kCachedSizeLimit) {
        const SizeClass sizeClass = sizeClassOf(rounded);
        if (counter != nullptr) block = takeCachedBlock(*counter, sizeClass, rounded);
        const bool carving = counter != nullptr && carvingEnabled();
        if (block == nullptr && carving) block = takeSharedCarvedBlock(sizeClass, rounded);
        if (block != nullptr) {
            if (zeroed) std::memset(block + kHeaderSize, 0, rounded);
        } else {
            // A new block: carved, else the C library's.
            block = carving ? carveBlock(counter->m_cache, sizeClass.m_capacity) : nullptr;
            if (block != nullptr) {
                if (zeroed) std::memset(block + kHeaderSize, 0, rounded);
            } else {
                block = allocateSystemBlock(counter, sizeClass.m_capacity, zeroed);
            }
            // The capacity beyond the request is not the caller's.
            if (block != nullptr) QOR_POISON_BLOCK(block + kHeaderSize + rounded, sizeClass.m_capacity - rounded);
        }
    } else {
        block = allocateSystemBlock(counter, rounded, zeroed);
    }
    if (block == nullptr) return nullptr;
    *reinterpret_cast<unsigned long*>(block) = rounded;
    countBytes(rounded);
    return block + kHeaderSize;
}

// The common case inline in every entry point: a block from the cache of a listed thread.
inline void* allocateBlock(unsigned long size, bool zeroed) {
    ThreadCounter& counter = t_counter;
    if (__builtin_expect(size - 1 < kCachedSizeLimit && counter.m_listed, 1)) {  // size 0 wraps
        const unsigned long rounded = (size + 7) & ~7UL;
        unsigned char* block = takeCachedBlock(counter, sizeClassOf(rounded), rounded);
        if (block != nullptr) {
            *reinterpret_cast<unsigned long*>(block) = rounded;
            addToThreadAmount(counter, rounded);
            if (zeroed) std::memset(block + kHeaderSize, 0, rounded);
            return block + kHeaderSize;
        }
    }
    return allocateSystemOrCachedBlock(size, zeroed);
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

void* qor_malloc(unsigned long size) { return orAbort(allocateBlock(size, false)); }

void* qor_malloc0(unsigned long size) { return orAbort(allocateBlock(size, true)); }

void qor_free(void* block) {
    if (block == nullptr) return;
    unsigned char* start = static_cast<unsigned char*>(block) - kHeaderSize;
    const unsigned long rounded = *reinterpret_cast<const unsigned long*>(start);
    ThreadCounter& counter = t_counter;
    if (__builtin_expect(counter.m_listed && rounded <= kCachedSizeLimit, 1) && cacheBlock(counter, start, rounded)) {
        addToThreadAmount(counter, 0UL - rounded);
        return;
    }
    ThreadCounter* record = countBytes(0UL - rounded);
    if (isCarved(start)) {
        // Freed by a thread that had not allocated yet, or by one that is ending.
        if (record == nullptr || !cacheBlock(*record, start, rounded)) keepSharedCarvedBlock(start);
        return;
    }
    if (rounded + kHeaderSize >= kHugeBlockSize && keepHugeBlock(record, start)) return;
    if (rounded <= kCachedSizeLimit)
        QOR_UNPOISON_BLOCK(start + kHeaderSize, sizeClassOf(rounded).m_capacity);
    std::free(start);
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

unsigned long qor_getProcessMemoryAmount() { return countedAmount(); }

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
