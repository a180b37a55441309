#include "qor_elementSlab.h"

#include "qor_memory.h"
#include "qor_addressSanitizer.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(QOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define QOR_SLAB_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QOR_SLAB_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#define QOR_SLAB_IS_POISONED(block) __asan_address_is_poisoned(block)
#else
#define QOR_SLAB_POISON(block, size) ((void)0)
#define QOR_SLAB_UNPOISON(block, size) ((void)0)
#define QOR_SLAB_IS_POISONED(block) false
#endif

namespace qor {

namespace {

// One word before every block: its slab (null for a block of the counted allocator) and, in the
// top byte that no user-space address uses, the block's size in steps of 8 bytes. The nodes and
// maps stored in the blocks need no more than 8-byte alignment.
struct BlockHeader {
    uintptr_t m_word;

    ElementSlab* slab() const { return reinterpret_cast<ElementSlab*>(m_word & ((uintptr_t(1) << 56) - 1)); }
    unsigned long size() const { return static_cast<unsigned long>(m_word >> 56) * 8; }
    void set(ElementSlab* slab, unsigned long size)
    {
        m_word = reinterpret_cast<uintptr_t>(slab) | (uintptr_t(size / 8) << 56);
    }
};

// The chunks of a slab are chained through their first bytes.
struct ChunkHeader {
    ChunkHeader* m_next;
    unsigned long m_size;
};

const unsigned long FIRST_CHUNK_SIZE = 4096;
const unsigned long LARGEST_CHUNK_SIZE = 64 * 1024;
// Larger blocks (the bucket arrays of big maps) come from the counted allocator.
const unsigned long LARGEST_SLAB_BLOCK = 1024;
// Added to a slab's shared count while it is being built, so that no count of blocks freed in the
// meantime can bring it to zero; taken off again when the build ends.
const unsigned long BUILDING_BIAS = 1UL << 62;

unsigned long roundedSize(size_t size)
{
    return size == 0 ? 8 : (size + 7) & ~7UL;
}

} // namespace

class ElementSlab {
public:
    ElementSlab() : m_shared(BUILDING_BIAS), m_building(0), m_cursor(nullptr), m_limit(nullptr), m_chunks(nullptr),
                    m_nextChunkSize(FIRST_CHUNK_SIZE), m_reusable()
    {
    }

    ~ElementSlab()
    {
        while (m_chunks != nullptr) {
            ChunkHeader* next = m_chunks->m_next;
            QOR_SLAB_UNPOISON(m_chunks, m_chunks->m_size);
            qor_free(m_chunks);
            m_chunks = next;
        }
    }

    // While building, on the building thread only: a block of `size` bytes (a multiple of 8).
    void* take(unsigned long size)
    {
        BlockHeader*& reusable = m_reusable[size / 8 - 1];
        BlockHeader* header = reusable;
        if (header != nullptr) {
            QOR_SLAB_UNPOISON(header + 1, size);
            reusable = *reinterpret_cast<BlockHeader**>(header + 1);
        } else {
            const unsigned long total = sizeof(BlockHeader) + size;
            if (static_cast<unsigned long>(m_limit - m_cursor) < total) return takeFromNewChunk(size);
            header = reinterpret_cast<BlockHeader*>(m_cursor);
            QOR_SLAB_UNPOISON(header, total);
            m_cursor += total;
        }
        ++m_building;
        header->set(this, size);
        return header + 1;
    }

    // While building, on the building thread only: the block serves again for its size.
    void keep(BlockHeader* header)
    {
        --m_building;
        BlockHeader*& reusable = m_reusable[header->size() / 8 - 1];
        *reinterpret_cast<BlockHeader**>(header + 1) = reusable;
        reusable = header;
        QOR_SLAB_POISON(header + 1, header->size());
    }

    // The build is over: the blocks still held count in the shared figure from now on.
    void endBuilding() { drop(BUILDING_BIAS - m_building); }

    // From any thread; the last block out frees the slab.
    void drop(unsigned long count)
    {
        if (m_shared.fetch_sub(count, std::memory_order_acq_rel) == count) destroy();
    }

private:
    ElementSlab(const ElementSlab&) = delete;
    ElementSlab& operator=(const ElementSlab&) = delete;

    // Kept out of the block paths, which stay short.
    [[gnu::noinline]] void destroy() { delete this; }

    [[gnu::noinline]] void* takeFromNewChunk(unsigned long size)
    {
        addChunk();
        return take(size);
    }

    // What is left of the current chunk is given up.
    [[gnu::noinline]] void addChunk()
    {
        const unsigned long size = m_nextChunkSize;
        if (m_nextChunkSize < LARGEST_CHUNK_SIZE) m_nextChunkSize *= 2;
        ChunkHeader* chunk = static_cast<ChunkHeader*>(qor_malloc(size));
        chunk->m_next = m_chunks;
        chunk->m_size = size;
        m_chunks = chunk;
        m_cursor = reinterpret_cast<unsigned char*>(chunk) + sizeof(ChunkHeader);
        m_limit = reinterpret_cast<unsigned char*>(chunk) + size;
        QOR_SLAB_POISON(m_cursor, m_limit - m_cursor);
    }

    std::atomic<unsigned long> m_shared;
    unsigned long m_building;
    unsigned char* m_cursor;
    unsigned char* m_limit;
    ChunkHeader* m_chunks;
    unsigned long m_nextChunkSize;
    BlockHeader* m_reusable[LARGEST_SLAB_BLOCK / 8];
};

namespace {

// The library goes into programs, not into modules loaded later: its per-thread state is reached
// directly from the thread pointer, without a call on every block.
#define QOR_SLAB_THREAD_STATE thread_local __attribute__((tls_model("initial-exec")))

QOR_SLAB_THREAD_STATE ElementSlab* t_buildingSlab = nullptr;

// The frees that the open release batches of this thread have not yet taken off their slab.
struct PendingDrops {
    ElementSlab* m_slab;
    unsigned long m_count;
    unsigned int m_depth;

    void flush()
    {
        if (m_count != 0) m_slab->drop(m_count);
        m_slab = nullptr;
        m_count = 0;
    }

    // A free of that slab's block that does not simply add to the count of the open batch.
    [[gnu::noinline]] void add(ElementSlab* slab)
    {
        if (m_depth == 0) {
            slab->drop(1);
            return;
        }
        flush();
        m_slab = slab;
        m_count = 1;
    }
};
QOR_SLAB_THREAD_STATE PendingDrops t_pendingDrops = {nullptr, 0, 0};

Allocator s_elementAllocator = {
    [](unsigned long size) { return qor_allocateElementBlock(size); },
    nullptr,
    [](void* block) { qor_freeElementBlock(block); },
};

} // namespace

ElementSlabScope::ElementSlabScope() : m_slab(new ElementSlab()), m_previous(t_buildingSlab)
{
    QOR_ASSERT((reinterpret_cast<uintptr_t>(m_slab) >> 56) == 0);
    t_buildingSlab = m_slab;
}

ElementSlabScope::~ElementSlabScope()
{
    t_buildingSlab = m_previous;
    m_slab->endBuilding();
}

ElementReleaseBatch::ElementReleaseBatch()
{
    ++t_pendingDrops.m_depth;
}

ElementReleaseBatch::~ElementReleaseBatch()
{
    if (--t_pendingDrops.m_depth == 0) t_pendingDrops.flush();
}

} // namespace qor

using qor::BlockHeader;

void* qor_allocateElementBlock(size_t size)
{
    const unsigned long rounded = qor::roundedSize(size);
    qor::ElementSlab* slab = qor::t_buildingSlab;
    if (slab != nullptr && rounded <= qor::LARGEST_SLAB_BLOCK) return slab->take(rounded);
    BlockHeader* header = static_cast<BlockHeader*>(qor_malloc(sizeof(BlockHeader) + rounded));
    header->set(nullptr, 0);
    return header + 1;
}

void qor_freeElementBlock(void* block)
{
    if (block == nullptr) return;
    // A block given back twice: stop, as the C library does.
    if (QOR_SLAB_IS_POISONED(block)) std::abort();
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    qor::ElementSlab* slab = header->slab();
    if (slab == nullptr) {
        qor_free(header);
    } else if (slab == qor::t_buildingSlab) {
        slab->keep(header);
    } else {
        QOR_SLAB_POISON(block, header->size());
        qor::PendingDrops& pending = qor::t_pendingDrops;
        if (pending.m_depth != 0 && pending.m_slab == slab)
            ++pending.m_count;
        else
            pending.add(slab);
    }
}

qor::Allocator* qor_getElementAllocator()
{
    return &qor::s_elementAllocator;
}
