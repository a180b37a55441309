// Cells of one size for the entries of one hash container, carved from slabs of the framework
// allocator. A container that fills and empties again takes its cells back from the pool instead
// of one block per entry, and the entries placed one after the other lie side by side in memory.
#ifndef QOR_HASHENTRYPOOL_H
#define QOR_HASHENTRYPOOL_H

#include "qor_types.h"
#include "qor_memory.h"
#include "qor_addressSanitizer.h"

#if defined(QOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define QOR_POOL_POISON(cell, size) ASAN_POISON_MEMORY_REGION(cell, size)
#define QOR_POOL_UNPOISON(cell, size) ASAN_UNPOISON_MEMORY_REGION(cell, size)
#else
#define QOR_POOL_POISON(cell, size) ((void)0)
#define QOR_POOL_UNPOISON(cell, size) ((void)0)
#endif

namespace qor {

// Plain record, so that it can live in raw memory in front of a bucket array. All zero is an
// empty pool. The cell size is given to every call; it must stay the same for one pool and be a
// multiple of 16.
struct HashEntryPool {
    // Slabs start small, for the many containers of a few entries, and double up to the largest.
    static const unsigned long FIRST_SLAB_CELLS = 2;
    static const unsigned long LARGEST_SLAB_CELLS = 4096;
    // A slab: its record, then its cells from the first 64-byte boundary on.
    struct Slab {
        Slab* m_older;
        unsigned char* m_cells;
        unsigned char* m_end;
    };
    static const unsigned long SLAB_ALIGNMENT = 64;

    void* m_freeCells;       // cells given back, each holding the address of the next one
    unsigned char* m_unused; // the newest slab's first cell never handed out
    Slab* m_slabs;           // newest slab first
    unsigned long m_slabCells;
    // Set once entries may live outside the pool (the container changed its allocator): from then
    // on only ownsCell tells pooled entries from others.
    bool m_retired;

    void* takeCell(unsigned long cellSize)
    {
        void* cell = m_freeCells;
        if (cell != nullptr) {
            QOR_POOL_UNPOISON(cell, cellSize);
            m_freeCells = *static_cast<void**>(cell);
            return cell;
        }
        if (m_slabs == nullptr || m_unused == m_slabs->m_end)
            addSlab(cellSize);
        cell = m_unused;
        m_unused += cellSize;
        return cell;
    }

    // The cell's contents are dead: its first word links it to the other free cells.
    void giveCell(void* cell, unsigned long cellSize)
    {
        *static_cast<void**>(cell) = m_freeCells;
        m_freeCells = cell;
        QOR_POOL_POISON(static_cast<unsigned char*>(cell) + sizeof(void*), cellSize - sizeof(void*));
    }

    bool ownsCell(const void* cell) const
    {
        const unsigned char* address = static_cast<const unsigned char*>(cell);
        for (const Slab* slab = m_slabs; slab != nullptr; slab = slab->m_older) {
            if (address >= slab->m_cells && address < slab->m_end)
                return true;
        }
        return false;
    }

    // Every slab goes back at once, whatever its cells hold; the pool is empty again.
    void releaseAll()
    {
        Slab* slab = m_slabs;
        while (slab != nullptr) {
            Slab* older = slab->m_older;
            QOR_POOL_UNPOISON(slab->m_cells, static_cast<unsigned long>(slab->m_end - slab->m_cells));
            qor_free(slab);
            slab = older;
        }
        *this = HashEntryPool();
    }

private:
    void addSlab(unsigned long cellSize)
    {
        m_slabCells = m_slabCells == 0 ? FIRST_SLAB_CELLS
                                       : (m_slabCells < LARGEST_SLAB_CELLS ? 2 * m_slabCells : LARGEST_SLAB_CELLS);
        const unsigned long bytes = sizeof(Slab) + SLAB_ALIGNMENT + m_slabCells * cellSize;
        Slab* slab = static_cast<Slab*>(qor_malloc(bytes));
        const unsigned long start = reinterpret_cast<unsigned long>(slab + 1);
        slab->m_cells = reinterpret_cast<unsigned char*>((start + SLAB_ALIGNMENT - 1) & ~(SLAB_ALIGNMENT - 1));
        slab->m_end = slab->m_cells + m_slabCells * cellSize;
        slab->m_older = m_slabs;
        m_slabs = slab;
        m_unused = slab->m_cells;
    }
};

} // namespace qor

#endif
