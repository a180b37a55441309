// qor::Allocator and the item-block templates shared by the containers.
#ifndef QOR_ALLOCATOR_H
#define QOR_ALLOCATOR_H

#include "qor_types.h"
#include "qor_memory.h"
#include "qor_log.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace qor {

// Another source of memory for a container. A container only reads the record and never frees it;
// the record must outlive every block allocated through it. A null record means qor_malloc/qor_free.
struct Allocator {
    typedef void* (*allocate_FUNC)(unsigned long size);
    typedef void* (*reallocate_FUNC)(void* block, unsigned long size);
    typedef void (*free_FUNC)(void* block);

    allocate_FUNC m_allocate;      // may return null when no memory is available
    reallocate_FUNC m_reallocate;  // kept for callers of their own; no container uses it
    free_FUNC m_free;              // must accept a null block and then do nothing
};

// One block of raw bytes from the allocator, or from qor_malloc when there is none.
inline void* allocateBlock(Allocator* allocator, unsigned long size)
{
    return allocator ? allocator->m_allocate(size) : qor_malloc(size);
}

// Gives a block back to where it came from. A null block is passed on too: the free function copes.
inline void freeBlock(Allocator* allocator, void* block)
{
    if (allocator)
        allocator->m_free(block);
    else
        qor_free(block);
}

// Plain items (numbers, pointers, records without a constructor) are copied as bytes and need
// neither construction nor destruction; class items are handled one by one.
template <typename T>
inline void copyItems(T* destination, const T* source, unsigned long count)
{
    if (count == 0)
        return;
    if constexpr (std::is_trivially_copyable<T>::value) {
        memcpy(static_cast<void*>(destination), static_cast<const void*>(source), count * sizeof(T));
    } else {
        for (unsigned long i = 0; i < count; ++i)
            destination[i] = source[i];
    }
}

template <typename T>
inline void destroyItems(T* block, unsigned long count)
{
    if constexpr (!std::is_trivially_destructible<T>::value) {
        if (block == nullptr)
            return;
        // Items of a block are exactly T: no dispatch needed.
        for (unsigned long i = 0; i < count; ++i)
            block[i].T::~T();
    }
}

// Destroys `count` items and releases the block; the release runs for a null block as well.
template <typename T>
inline void freeNewArray(Allocator* allocator, T* block, unsigned long count)
{
    destroyItems(block, count);
    freeBlock(allocator, block);
}

// Makes a block of `newCount` default-constructed items (plain items stay unset) and, when `old`
// is given, moves the first min(oldCount, newCount) items over and gives the old block up.
// Returns null, with `old` untouched, when the allocator has no memory.
template <typename T>
inline T* reallocNewArray(Allocator* allocator, T* old, unsigned long oldCount, unsigned long newCount)
{
    QOR_ASSERT(newCount <= ~0UL / sizeof(T));
    T* block = static_cast<T*>(allocateBlock(allocator, newCount * sizeof(T)));
    if (block == nullptr)
        return nullptr;
    if constexpr (!std::is_trivially_default_constructible<T>::value) {
        for (unsigned long i = 0; i < newCount; ++i)
            new (static_cast<void*>(block + i)) T;
    }
    if (old == nullptr)
        return block;
    copyItems(block, old, oldCount < newCount ? oldCount : newCount);
    freeNewArray(allocator, old, oldCount);
    return block;
}

} // namespace qor

#endif
