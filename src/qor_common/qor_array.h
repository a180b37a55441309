// qor::Array: a contiguous, growable array whose capacity follows an allocation model.
#ifndef QOR_ARRAY_H
#define QOR_ARRAY_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_main.h"
#include "qor_threading.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qor {

template <typename T>
class Array {
public:
    // When the block is replaced (m_allocCondition).
    static constexpr unsigned int ALLOC_CONDITION_FIXED_SIZE_DATA = 0;  // caller's memory; size never changes
    static constexpr unsigned int ALLOC_CONDITION_FOLLOW_SIZE = 1;      // capacity recomputed at every size change
    static constexpr unsigned int ALLOC_CONDITION_GROW_ONLY = 6;        // block replaced only when outgrown

    // How large a new block is made (m_allocStep): the top four bits pick the kind, any other
    // value v gives exact capacities (v <= 1) or multiples of v.
    static constexpr unsigned int ALLOC_STEP_KIND_MASK = 0xF0000000u;
    static constexpr unsigned int ALLOC_STEP_DOUBLING = 0x10000000u;
    static constexpr unsigned int ALLOC_STEP_POWER_OF_TWO = 0x20000000u;

    Array() { initEmpty(); m_refCount = 0; }

    // Copies are deep (or share fixed-size data, as `copy` does).
    Array(const Array& other) : Array() { copy(&other); }
    Array& operator=(const Array& other) { copy(&other); return *this; }

    virtual ~Array() { release_This(); }

    // Applied while the array holds no block: a held block is later released through the new allocator.
    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual void swap(Array& other)
    {
        swapField(m_data, other.m_data);
        swapField(m_size, other.m_size);
        swapField(m_allocatedSize, other.m_allocatedSize);
        swapField(m_allocCondition, other.m_allocCondition);
        swapField(m_allocStep, other.m_allocStep);
        swapField(m_allocator, other.m_allocator);
    }

    // Leaves the default model and no allocator; an array bound to fixed-size data is shared, not duplicated.
    virtual void copy(const Array* other)
    {
        if (other == this)
            return;
        clear();
        if (other->m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA) {
            bindFixedSizeData(other->m_data, other->m_size);
            return;
        }
        if (other->m_data == nullptr)
            return;
        if (resize(other->m_size, 0, 0))
            copyItems(m_data, other->m_data, other->m_size);
    }

    virtual void clear()
    {
        release_This();
        initEmpty();
    }

    // Sets the size by the allocation model. When growing, the last `moveCount` items move up by
    // `gap` (clipped to the growth) to open a hole for the caller to fill.
    virtual bool_t resize(unsigned long newSize, unsigned long moveCount, unsigned long gap)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA)
            return 0;
        if (m_allocCondition == ALLOC_CONDITION_FOLLOW_SIZE && isDoublingStep())
            return 0;
        if (newSize == m_size)
            return 1;

        const bool growing = newSize > m_size;
        if (moveCount > m_size)
            moveCount = m_size;
        if (!growing)
            moveCount = 0;
        const unsigned long growth = growing ? newSize - m_size : 0;
        const unsigned long shift = (gap != 0 && gap <= growth) ? gap : growth;
        const unsigned long firstMoved = m_size - moveCount;

        unsigned long capacity = m_allocatedSize;
        bool keepBlock;
        if (m_allocCondition == ALLOC_CONDITION_GROW_ONLY) {
            keepBlock = newSize <= m_allocatedSize;
            if (!keepBlock)
                capacity = computeCapacity(newSize);
        } else {
            capacity = computeCapacity(newSize);
            keepBlock = capacity == m_allocatedSize;
        }

        if (keepBlock) {
            moveItemsUp(m_data + firstMoved, moveCount, shift);
        } else if (capacity == 0) {
            // The framework allocator refuses empty blocks: hold none, as a new array does.
            freeNewArray(m_allocator, m_data, m_allocatedSize);
            m_data = nullptr;
            m_allocatedSize = 0;
        } else {
            T* block = reallocNewArray<T>(m_allocator, nullptr, 0, capacity);
            if (block == nullptr)
                return 0;
            if (moveCount != 0) {
                copyItems(block, m_data, firstMoved);
                copyItems(block + firstMoved + shift, m_data + firstMoved, moveCount);
            } else {
                copyItems(block, m_data, m_size < capacity ? m_size : capacity);
            }
            if (m_data != nullptr)
                freeNewArray(m_allocator, m_data, m_allocatedSize);
            m_data = block;
            m_allocatedSize = capacity;
        }
        m_size = newSize;
        return 1;
    }

    // Inserts `count` items read from `source` before `position` (counted from the end when `fromEnd`).
    virtual bool_t insert(const void* source, unsigned long position, unsigned long count, bool_t fromEnd)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA || position > m_size || count == 0)
            return 0;
        const unsigned long index = fromEnd ? m_size - position : position;
        SourceItems items(this, source, count);
        if (!resize(m_size + count, m_size - index, count))
            return 0;
        copyItems(m_data + index, items.get(), count);
        return 1;
    }

    // Overwrites items from `position` on, growing the array when needed; fixed-size data clips the write.
    virtual unsigned long replace(const void* source, unsigned long position, unsigned long count, bool_t fromEnd)
    {
        if (position > m_size || count == 0)
            return 0;
        const unsigned long index = fromEnd ? m_size - position : position;
        SourceItems items(this, source, count);
        if (count > m_size - index) {
            if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA)
                count = m_size - index;
            else if (!resize(index + count, 0, 0))
                return 0;
        }
        copyItems(m_data + index, items.get(), count);
        return count;
    }

    // Removes `count` items at `position`, filling the hole with the last items of the array, so
    // at most `count` items move and the order is not kept.
    virtual bool_t remove(unsigned long position, unsigned long count, bool_t fromEnd)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA || position > m_size || count == 0)
            return 0;
        const unsigned long index = fromEnd ? m_size - position : position;
        if (count > m_size - index)
            return 0;
        // The smaller block is taken before the hole is filled: a refused shrink loses no item.
        const unsigned long newSize = m_size - count;
        ShrinkBlock shrink;
        if (!prepareShrink(newSize, shrink))
            return 0;
        const unsigned long end = index + count;
        if (end < m_size) {
            const unsigned long tail = m_size - end;
            if (tail > count)
                copyItems(m_data + index, m_data + m_size - count, count);
            else
                copyItems(m_data + index, m_data + end, tail);
        }
        finishShrink(newSize, shrink);
        return 1;
    }

    // Appends `count` items; a null source only grows the array.
    virtual void pushBackRange(const void* source, unsigned long count)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA || count == 0)
            return;
        const unsigned long oldSize = m_size;
        // Room in a block the model keeps, and a source outside it: copied straight in.
        if (source != nullptr && count <= m_allocatedSize - oldSize && keepsBlockFor(oldSize + count) &&
            !SourceItems::isInsideBlock(this, source)) {
            copyItems(m_data + oldSize, static_cast<const T*>(source), count);
            m_size = oldSize + count;
            return;
        }
        SourceItems items(this, source, count);
        if (resize(oldSize + count, 0, 0) && source != nullptr)
            copyItems(m_data + oldSize, items.get(), count);
    }

    // With room in a block the model keeps, the item goes straight in, as resize would place it.
    virtual void pushBack(const T& item)
    {
        if (keepsBlockFor(m_size + 1)) {
            m_data[m_size] = item;
            ++m_size;
            return;
        }
        pushBackRange(&item, 1);
    }

    // Copies the last `count` items out (when `destination` is given) and removes them. A shrink
    // the model or the allocator refuses still hands the copies out: the items stay, nothing is lost.
    virtual void popBackRange(void* destination, unsigned long count)
    {
        if (count == 0 || m_size == 0)
            return;
        if (count > m_size)
            count = m_size;
        const unsigned long newSize = m_size - count;
        if (destination != nullptr)
            copyItems(static_cast<T*>(destination), m_data + newSize, count);
        resize(newSize, 0, 0);
    }

    virtual T popBack()
    {
        T item = T();
        popBackRange(&item, 1);
        return item;
    }

    // Rewinds the size over a block that stays, for reuse without reallocation. Fixed-size data
    // keeps its size: the block is the caller's and must never become the array's.
    virtual void setOverridePosition(unsigned long position)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA)
            return;
        m_allocCondition = ALLOC_CONDITION_GROW_ONLY;
        m_size = position < m_allocatedSize ? position : m_allocatedSize;
    }

    // Lays the array over `count` constructed items that stay the caller's; the allocator is kept.
    virtual void bindFixedSizeData(void* block, unsigned long count)
    {
        release_This();
        m_data = static_cast<T*>(block);
        m_size = count;
        m_allocatedSize = count;
        m_allocCondition = ALLOC_CONDITION_FIXED_SIZE_DATA;
        m_allocStep = 0;
    }

    // Takes over a qor_malloc block of `count` constructed items.
    virtual void bindInitialData(void* block, unsigned long count)
    {
        release_This();
        initEmpty();
        m_data = static_cast<T*>(block);
        m_size = count;
        m_allocatedSize = count;
    }

    // Hands the block (all m_allocatedSize items still constructed) to the caller and leaves a new array.
    virtual void unbindData(T** block, unsigned long* size)
    {
        if (block != nullptr)
            *block = m_data;
        if (size != nullptr)
            *size = m_size;
        initEmpty();
    }

    // Only between the owned-block conditions; the block itself is left for the next resize.
    virtual bool_t setAllocationModel(unsigned int condition, unsigned int step)
    {
        if (!isOwnedBlockCondition(m_allocCondition) || !isOwnedBlockCondition(condition))
            return 0;
        m_allocCondition = condition;
        m_allocStep = step;
        return 1;
    }

    virtual unsigned int getAllocCondition() const { return m_allocCondition; }
    virtual unsigned int getAllocStep() const { return m_allocStep; }
    virtual T* getData() const { return m_data; }
    virtual unsigned long getSize() const { return m_size; }
    virtual bool_t isEmpty() const { return m_size == 0; }
    virtual unsigned long getAllocatedSize() const { return m_allocatedSize; }
    virtual bool_t isFixedSizeDataBound() const { return m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA; }

    virtual Array* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    // Deletes the array when no other owner is left; only for arrays created with new.
    virtual void release()
    {
        if (m_refCount != 0)
            qor_interlockedDecrementUInt32(&m_refCount);
        else
            delete this;
    }

    T& operator[](unsigned long index) { return m_data[index]; }
    const T& operator[](unsigned long index) const { return m_data[index]; }

    // Gives up an owned block; fixed-size data stays the caller's.
    void release_This()
    {
        if (m_allocCondition != ALLOC_CONDITION_FIXED_SIZE_DATA)
            freeNewArray(m_allocator, m_data, m_allocatedSize);
    }

public:
    T* m_data;
    unsigned long m_size;
    unsigned long m_allocatedSize;
    unsigned int m_allocCondition;
    unsigned int m_allocStep;
    Allocator* m_allocator;
    volatile unsigned int m_refCount;

private:
    // Items to copy in: a source inside the array's own block is copied aside first, since the
    // block may be replaced (or its items moved) before the source is read.
    class SourceItems {
    public:
        SourceItems(const Array* array, const void* source, unsigned long count)
            : m_items(static_cast<const T*>(source)), m_copy(nullptr), m_count(count)
        {
            if (!isInsideBlock(array, source))
                return;
            m_copy = reallocNewArray<T>(nullptr, nullptr, 0, count);
            copyItems(m_copy, m_items, count);
            m_items = m_copy;
        }
        ~SourceItems()
        {
            if (m_copy != nullptr)
                freeNewArray<T>(nullptr, m_copy, m_count);
        }
        static bool isInsideBlock(const Array* array, const void* source)
        {
            if (source == nullptr || array->m_data == nullptr)
                return false;
            const uintptr_t address = reinterpret_cast<uintptr_t>(source);
            const uintptr_t blockBegin = reinterpret_cast<uintptr_t>(array->m_data);
            const uintptr_t blockEnd = reinterpret_cast<uintptr_t>(array->m_data + array->m_allocatedSize);
            return address >= blockBegin && address < blockEnd;
        }

        SourceItems(const SourceItems&) = delete;
        SourceItems& operator=(const SourceItems&) = delete;

        const T* get() const { return m_items; }

    private:
        const T* m_items;
        T* m_copy;
        unsigned long m_count;
    };

    // The state of a new array, except the reference count.
    void initEmpty()
    {
        m_data = nullptr;
        m_size = 0;
        m_allocatedSize = 0;
        m_allocCondition = ALLOC_CONDITION_FOLLOW_SIZE;
        m_allocStep = ALLOC_STEP_POWER_OF_TWO;
        m_allocator = nullptr;
    }

    // Whether resize to `newSize` (above the size) would keep the block, as resize decides it.
    bool keepsBlockFor(unsigned long newSize) const
    {
        if (m_allocCondition == ALLOC_CONDITION_GROW_ONLY)
            return newSize <= m_allocatedSize;
        if (m_allocCondition != ALLOC_CONDITION_FOLLOW_SIZE)
            return false;
        const unsigned int kind = m_allocStep & ALLOC_STEP_KIND_MASK;
        // Sizes from a power of two A / 2 to A - 1 all get capacity A.
        if (kind == ALLOC_STEP_POWER_OF_TWO)
            return newSize < m_allocatedSize && newSize >= m_allocatedSize / 2 &&
                   (m_allocatedSize & (m_allocatedSize - 1)) == 0;
        return kind != ALLOC_STEP_DOUBLING && m_data != nullptr && computeCapacity(newSize) == m_allocatedSize;
    }

    bool isDoublingStep() const { return (m_allocStep & ALLOC_STEP_KIND_MASK) == ALLOC_STEP_DOUBLING; }

    // The block a shrink moves to: null while the held block serves (or is freed, capacity 0).
    struct ShrinkBlock {
        T* m_block = nullptr;
        unsigned long m_capacity = 0;
    };

    // Everything that can refuse a shrink to newSize, done before any item moves or leaves: the
    // models that never resize, and the smaller block the model asks for.
    bool prepareShrink(unsigned long newSize, ShrinkBlock& shrink)
    {
        if (m_allocCondition == ALLOC_CONDITION_FIXED_SIZE_DATA)
            return false;
        if (m_allocCondition == ALLOC_CONDITION_FOLLOW_SIZE && isDoublingStep())
            return false;
        shrink.m_capacity = m_allocCondition == ALLOC_CONDITION_GROW_ONLY ? m_allocatedSize : computeCapacity(newSize);
        if (shrink.m_capacity == m_allocatedSize || shrink.m_capacity == 0)
            return true;
        shrink.m_block = reallocNewArray<T>(m_allocator, nullptr, 0, shrink.m_capacity);
        return shrink.m_block != nullptr;
    }

    // Completes a prepared shrink: cannot fail.
    void finishShrink(unsigned long newSize, const ShrinkBlock& shrink)
    {
        if (shrink.m_block == nullptr) {
            resize(newSize, 0, 0);  // keeps or frees the block
            return;
        }
        // The items past the new size come along as far as the block holds them: growing within
        // the capacity brings them back, as it does over a block that stays.
        copyItems(shrink.m_block, m_data, m_size < shrink.m_capacity ? m_size : shrink.m_capacity);
        freeNewArray(m_allocator, m_data, m_allocatedSize);
        m_data = shrink.m_block;
        m_allocatedSize = shrink.m_capacity;
        m_size = newSize;
    }

    static bool isOwnedBlockCondition(unsigned int condition)
    {
        return condition == ALLOC_CONDITION_FOLLOW_SIZE || condition == ALLOC_CONDITION_GROW_ONLY;
    }

    unsigned long computeCapacity(unsigned long size) const
    {
        const unsigned int kind = m_allocStep & ALLOC_STEP_KIND_MASK;
        if (kind == ALLOC_STEP_DOUBLING)
            return 2 * size;
        if (kind == ALLOC_STEP_POWER_OF_TWO)
            return qor_getNearestPowerOfTwo(size, nullptr);
        if (m_allocStep <= 1)
            return size;
        const unsigned long step = m_allocStep;
        return (size + step - 1) / step * step;
    }

    // Moves `count` items up by `shift` inside the block, last first, so overlapping ranges keep their values.
    static void moveItemsUp(T* items, unsigned long count, unsigned long shift)
    {
        if (count == 0 || shift == 0)
            return;
        if constexpr (std::is_trivially_copyable<T>::value) {
            memmove(static_cast<void*>(items + shift), static_cast<const void*>(items), count * sizeof(T));
        } else {
            for (unsigned long i = count; i-- > 0;)
                items[i + shift] = items[i];
        }
    }

    template <typename F>
    static void swapField(F& first, F& second)
    {
        F kept = first;
        first = second;
        second = kept;
    }
};

} // namespace qor

#endif
