// The machinery shared by the hash containers: one insertion-ordered chain of entries plus an
// array of bucket lists that point at the same entries.
#ifndef QOR_HASHCHAIN_H
#define QOR_HASHCHAIN_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_hash.h"
#include "qor_hashEntryPool.h"
#include "qor_list.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace qor {

// A position in the chain: the container, the entry (null at the end position) and the entry
// before it (the last entry at the end position). Equal only when all three fields are.
template <typename Container, typename Entry>
class HashChainIterator {
public:
    HashChainIterator() : m_container(nullptr), m_current(nullptr), m_previous(nullptr) {}
    HashChainIterator(const Container* container, Entry* current, Entry* previous)
        : m_container(container), m_current(current), m_previous(previous) {}

    // At the end position advancing changes nothing.
    HashChainIterator& operator++()
    {
        if (m_current != nullptr) {
            m_previous = m_current;
            m_current = m_current->m_next;
        }
        return *this;
    }
    HashChainIterator operator++(int)
    {
        HashChainIterator before = *this;
        ++*this;
        return before;
    }

    // Stepping back from the end position lands on the last entry; at the first nothing changes.
    HashChainIterator& operator--()
    {
        if (m_previous != nullptr) {
            m_current = m_previous;
            m_previous = m_previous->m_prev;
        }
        return *this;
    }
    HashChainIterator operator--(int)
    {
        HashChainIterator before = *this;
        --*this;
        return before;
    }

    Entry& operator*() const { return *m_current; }
    Entry* operator->() const { return m_current; }

    bool operator==(const HashChainIterator& other) const
    {
        return m_container == other.m_container && m_current == other.m_current && m_previous == other.m_previous;
    }
    bool operator!=(const HashChainIterator& other) const { return !(*this == other); }

    const Container* m_container;
    Entry* m_current;
    Entry* m_previous;
};

// Stand-by item handed out by front/back of an empty map or set. Plain items (numbers, pointers,
// guid_t) are zero-filled at every call; zero bytes are no valid class item (qor::String), so
// those get a freshly default-constructed item instead. Items that cannot be default-constructed
// stay zero-filled bytes.
template <typename T>
struct HashPlaceholder {
    static constexpr bool IS_CONSTRUCTED =
        std::is_default_constructible<T>::value &&
        !(std::is_trivially_default_constructible<T>::value && std::is_trivially_destructible<T>::value);

    // Allocated once per operation and instantiation, never freed.
    static T* create(Allocator* allocator)
    {
        T* block = static_cast<T*>(allocateBlock(allocator, sizeof(T)));
        memset(static_cast<void*>(block), 0, sizeof(T));
        construct(block);
        return block;
    }

    static T& reset(T* block)
    {
        if constexpr (IS_CONSTRUCTED)
            block->~T();
        memset(static_cast<void*>(block), 0, sizeof(T));
        construct(block);
        return *block;
    }

private:
    static void construct(T* block)
    {
        if constexpr (IS_CONSTRUCTED)
            new (static_cast<void*>(block)) T();
    }
};

// Chain and bucket operations over the public fields of a hash container `Table`: m_head,
// m_tail (null unless two or more entries), m_size, m_buckets, m_bucketCount, m_allocator,
// m_entryPool, and the typedefs Entry, Key, KeyHash and KeyEqual. Entries carry m_first, m_hash,
// m_prev and m_next.
//
// A container that gets its first entry while it has no allocator of its own takes its entries
// from a pool (m_entryPool set) until it is empty again: each cell of the pool holds an entry's
// bucket node followed by the entry, so that a lookup finds the entry on the line of its node,
// and the pool's record stands in front of the bucket array, in the same block. Should the
// container be given an allocator meanwhile, the pool is retired: later entries and nodes come
// from that allocator as usual, and the pooled ones stay where they are until the container
// empties.
template <typename Table>
struct HashChain {
    typedef typename Table::Entry Entry;
    typedef typename Table::Key Key;
    typedef typename Table::iterator iterator;
    typedef List<Entry*> Bucket;
    typedef typename Bucket::ListNode BucketNode;

    static const unsigned long INITIAL_BUCKET_COUNT = 8;

    static constexpr unsigned long roundUp(unsigned long value, unsigned long step) { return (value + step - 1) / step * step; }
    static constexpr bool CAN_POOL = alignof(Entry) <= 16;
    static constexpr unsigned long ENTRY_OFFSET = roundUp(sizeof(BucketNode), alignof(Entry));
    // A cell of up to a cache line takes a whole one, so that no node and entry straddle two.
    static constexpr unsigned long CELL_SIZE =
        ENTRY_OFFSET + sizeof(Entry) <= HashEntryPool::SLAB_ALIGNMENT ? HashEntryPool::SLAB_ALIGNMENT
                                                                      : roundUp(ENTRY_OFFSET + sizeof(Entry), 16);
    static constexpr unsigned long POOL_RECORD_SIZE = roundUp(sizeof(HashEntryPool), 16);

    static Entry* getLast(const Table& table) { return table.m_tail != nullptr ? table.m_tail : table.m_head; }

    static iterator begin(const Table& table) { return iterator(&table, table.m_head, nullptr); }
    static iterator end(const Table& table) { return iterator(&table, nullptr, getLast(table)); }

    // Bucket index: the hash modulo the bucket count, a mask for the power-of-two counts the
    // growth rule makes.
    static unsigned long bucketIndex(unsigned int hash, unsigned long count)
    {
        return (count & (count - 1)) == 0 ? hash & (count - 1) : hash % count;
    }

    static Bucket& getBucket(const Table& table, unsigned int hash)
    {
        return table.m_buckets[bucketIndex(hash, table.m_bucketCount)];
    }

    // Walks the key's bucket from its first node; the stored hashes take no part in the test.
    static BucketNode* lookupNode(const Table& table, const Key& key, unsigned int hash)
    {
        typename Table::KeyEqual equal;
        for (BucketNode* node = getBucket(table, hash).m_head; node != nullptr; node = node->m_next) {
            if (equal(key, node->m_item->m_first))
                return node;
        }
        return nullptr;
    }

    static Entry* lookup(const Table& table, const Key& key, unsigned int hash)
    {
        BucketNode* node = lookupNode(table, key, hash);
        return node != nullptr ? node->m_item : nullptr;
    }

    // An empty table answers at once, without hashing.
    static Entry* find(const Table& table, const Key& key)
    {
        if (table.m_size == 0)
            return nullptr;
        return lookup(table, key, typename Table::KeyHash()(key));
    }

    static iterator positionOf(const Table& table, Entry* entry)
    {
        return entry != nullptr ? iterator(&table, entry, entry->m_prev) : end(table);
    }

    // ---- the entry pool

    static HashEntryPool& poolOf(const Table& table)
    {
        return *reinterpret_cast<HashEntryPool*>(reinterpret_cast<unsigned char*>(table.m_buckets) - POOL_RECORD_SIZE);
    }

    static bool poolActive(const Table& table) { return table.m_entryPool && !poolOf(table).m_retired; }

    static BucketNode* nodeOfEntry(Entry* entry)
    {
        return reinterpret_cast<BucketNode*>(reinterpret_cast<unsigned char*>(entry) - ENTRY_OFFSET);
    }

    static bool isPooledEntry(const Table& table, Entry* entry)
    {
        if (!table.m_entryPool)
            return false;
        const HashEntryPool& pool = poolOf(table);
        return !pool.m_retired || pool.ownsCell(entry);
    }

    // A pooled entry may be filed under a node of its bucket list's own since the pool retired.
    static bool isPooledNode(const HashEntryPool& pool, BucketNode* node)
    {
        return !pool.m_retired || (nodeOfEntry(node->m_item) == node && pool.ownsCell(node->m_item));
    }

    // ---- bucket arrays

    // The block of the bucket array, which starts with the pool's record in a pooled table.
    static void* bucketBlock(const Table& table)
    {
        return table.m_entryPool ? static_cast<void*>(&poolOf(table)) : static_cast<void*>(table.m_buckets);
    }

    static void createBuckets(Table& table)
    {
        const unsigned long recordSize = table.m_entryPool ? POOL_RECORD_SIZE : 0;
        unsigned char* block = static_cast<unsigned char*>(
            allocateBlock(table.m_allocator, recordSize + table.m_bucketCount * sizeof(Bucket)));
        table.m_buckets = reinterpret_cast<Bucket*>(block + recordSize);
        for (unsigned long i = 0; i < table.m_bucketCount; ++i)
            new (static_cast<void*>(table.m_buckets + i)) Bucket(table.m_allocator);
    }

    // The bucket lists are exactly Bucket objects, made above: their calls need no dispatch.
    // Pooled nodes go back with their pool, the others through their list's allocator.
    static void destroyBuckets(Table& table)
    {
        if (table.m_entryPool) {
            HashEntryPool& pool = poolOf(table);
            if (pool.m_retired)
                dropListedNodes(table.m_buckets, table.m_bucketCount, pool);
            pool.releaseAll();
        } else {
            for (unsigned long i = 0; i < table.m_bucketCount; ++i)
                table.m_buckets[i].Bucket::~Bucket();
        }
        freeBlock(table.m_allocator, bucketBlock(table));
        table.m_buckets = nullptr;
        table.m_entryPool = false;
    }

    // Frees the nodes of the lists that are no pool cells; the lists are dead afterwards.
    static void dropListedNodes(Bucket* buckets, unsigned long count, const HashEntryPool& pool)
    {
        for (unsigned long i = 0; i < count; ++i) {
            BucketNode* node = buckets[i].m_head;
            while (node != nullptr) {
                BucketNode* next = node->m_next;
                if (!isPooledNode(pool, node))
                    freeBlock(buckets[i].m_allocator, node);
                node = next;
            }
        }
    }

    // Files every entry into the (empty) bucket lists in chain order, by its stored hash.
    static void reorderBuckets(Table& table)
    {
        for (Entry* entry = table.m_head; entry != nullptr; entry = entry->m_next)
            getBucket(table, entry->m_hash).pushBack(entry);
    }

    // Called for a key known to be absent, before its entry exists: the first key creates 8
    // buckets; afterwards the count doubles when size + 1 would pass 7/10 of it (integer maths).
    static void makeRoomForNewKey(Table& table)
    {
        if (table.m_size == 0) {
            table.m_bucketCount = INITIAL_BUCKET_COUNT;
            table.m_entryPool = CAN_POOL && table.m_allocator == nullptr;
            createBuckets(table);
            if (table.m_entryPool)
                new (static_cast<void*>(&poolOf(table))) HashEntryPool();
            return;
        }
        if (table.m_entryPool && table.m_allocator != nullptr)
            poolOf(table).m_retired = true;
        if (table.m_size + 1 <= 7 * table.m_bucketCount / 10)
            return;
        if (table.m_entryPool) {
            growPooled(table);
            return;
        }
        Bucket* oldBuckets = table.m_buckets;
        const unsigned long oldCount = table.m_bucketCount;
        // Nodes made through another allocator than the map's present one go back through it.
        if (oldBuckets[0].m_allocator != table.m_allocator) {
            destroyBuckets(table);
            table.m_bucketCount *= 2;
            createBuckets(table);
            reorderBuckets(table);
            return;
        }
        table.m_bucketCount *= 2;
        createBuckets(table);
        refileEntries(table, oldBuckets, oldCount);
        // The old lists hold no node any more: their memory goes without destroying them.
        freeBlock(table.m_allocator, oldBuckets);
    }

    // Doubles the buckets of a pooled table; the pool's record moves to the new block. While the
    // pool is active every entry is refiled on the node of its own cell; once it retired, the old
    // lists go as growth specifies and reorderBuckets makes new nodes.
    static void growPooled(Table& table)
    {
        const HashEntryPool pool = poolOf(table);
        void* oldBlock = bucketBlock(table);
        Bucket* oldBuckets = table.m_buckets;
        const unsigned long oldCount = table.m_bucketCount;
        if (pool.m_retired)
            dropListedNodes(oldBuckets, oldCount, pool);
        table.m_bucketCount *= 2;
        createBuckets(table);
        poolOf(table) = pool;
        if (pool.m_retired) {
            reorderBuckets(table);
        } else {
            for (Entry* entry = table.m_head; entry != nullptr; entry = entry->m_next)
                fileInOwnCell(table, entry);
        }
        freeBlock(table.m_allocator, oldBlock);
    }

    // What reorderBuckets does, on the nodes the old bucket lists held (one per entry), so that
    // growth allocates nothing but the new bucket array. Each entry takes a node from the old
    // list of its own hash, which holds one per entry filed there: the nodes of different
    // entries are reached independently, never through one long walk.
    static void refileEntries(Table& table, Bucket* oldBuckets, unsigned long oldCount)
    {
        for (Entry* entry = table.m_head; entry != nullptr; entry = entry->m_next) {
            Bucket& from = oldBuckets[bucketIndex(entry->m_hash, oldCount)];
            BucketNode* node = from.m_head;
            from.m_head = node->m_next;
            node->m_item = entry;
            node->m_prev = nullptr;
            node->m_next = nullptr;
            getBucket(table, entry->m_hash).linkBackNode(node);
        }
    }

    // Room for a new entry, made after makeRoomForNewKey; addToBucket files it next.
    static void* allocateEntry(Table& table)
    {
        if (poolActive(table))
            return static_cast<unsigned char*>(poolOf(table).takeCell(CELL_SIZE)) + ENTRY_OFFSET;
        return allocateBlock(table.m_allocator, sizeof(Entry));
    }

    // Destroys the value before the key (reverse member order) and frees the entry.
    static void destroyEntry(Table& table, Entry* entry)
    {
        entry->~Entry();
        if (isPooledEntry(table, entry))
            poolOf(table).giveCell(nodeOfEntry(entry), CELL_SIZE);
        else
            freeBlock(table.m_allocator, entry);
    }

    static void linkBack(Table& table, Entry* entry)
    {
        if (table.m_head == nullptr) {
            table.m_head = entry;
            return;
        }
        Entry* last = getLast(table);
        entry->m_prev = last;
        last->m_next = entry;
        table.m_tail = entry;
    }

    static void linkFront(Table& table, Entry* entry)
    {
        if (table.m_head != nullptr) {
            entry->m_next = table.m_head;
            table.m_head->m_prev = entry;
            if (table.m_tail == nullptr)
                table.m_tail = table.m_head;
        }
        table.m_head = entry;
    }

    static void linkBefore(Table& table, Entry* entry, Entry* next)
    {
        if (next == table.m_head) {
            linkFront(table, entry);
            return;
        }
        entry->m_prev = next->m_prev;
        entry->m_next = next;
        next->m_prev->m_next = entry;
        next->m_prev = entry;
    }

    // Within a bucket, entries stand in the order they were added since the last growth.
    // A pooled entry's node is the front of its cell.
    static void addToBucket(Table& table, Entry* entry)
    {
        if (poolActive(table))
            fileInOwnCell(table, entry);
        else
            getBucket(table, entry->m_hash).Bucket::pushBack(entry);
    }

    // Files a pooled entry at the back of its bucket on the node at the front of its cell.
    static void fileInOwnCell(Table& table, Entry* entry)
    {
        getBucket(table, entry->m_hash).linkBackNode(new (static_cast<void*>(nodeOfEntry(entry))) BucketNode(entry));
    }

    // Takes the entry out of the chain, its bucket and the count, without destroying it.
    static void detach(Table& table, Entry* entry, BucketNode* node)
    {
        if (entry == table.m_head)
            table.m_head = entry->m_next;
        if (entry == table.m_tail)
            table.m_tail = entry->m_prev;
        if (table.m_tail == table.m_head)
            table.m_tail = nullptr;
        if (entry->m_prev != nullptr)
            entry->m_prev->m_next = entry->m_next;
        if (entry->m_next != nullptr)
            entry->m_next->m_prev = entry->m_prev;
        --table.m_size;

        if (table.m_entryPool && isPooledNode(poolOf(table), node))
            getBucket(table, entry->m_hash).unlinkNode(node);
        else
            getBucket(table, entry->m_hash).removeNode(node);
    }

    // Finds the key's entry and detaches it; null when it is absent.
    static Entry* detachKey(Table& table, const Key& key)
    {
        if (table.m_size == 0)
            return nullptr;
        BucketNode* node = lookupNode(table, key, typename Table::KeyHash()(key));
        if (node == nullptr)
            return nullptr;
        Entry* entry = node->m_item;
        detach(table, entry, node);
        return entry;
    }

    // Detaches this very entry, found through its stored hash; null when it is not in the table.
    // Serves keys that are not equal to themselves (NaN), which a search by key never finds.
    static Entry* detachEntry(Table& table, Entry* entry)
    {
        for (BucketNode* node = getBucket(table, entry->m_hash).m_head; node != nullptr; node = node->m_next) {
            if (node->m_item == entry) {
                detach(table, entry, node);
                return entry;
            }
        }
        return nullptr;
    }

    // Back to the constructed state (allocator and reference count aside) once the last entry went.
    static void releaseBucketsIfEmpty(Table& table)
    {
        if (table.m_size != 0)
            return;
        destroyBuckets(table);
        table.m_bucketCount = 0;
    }

    // Positions without an entry, or of another table, designate nothing that can be removed.
    static bool designatesEntry(const Table& table, const iterator& position)
    {
        return table.m_size != 0 && position.m_container == &table && position.m_current != nullptr;
    }

    // A key that is not equal to itself can only be removed as that entry.
    static bool isSelfEqual(const Key& key) { return typename Table::KeyEqual()(key, key); }

    // Removes first through last, both included, through the table's removeByPosition. A walk
    // that runs off the end of the chain without meeting `last` stops there.
    static void removeRange(Table& table, const iterator& first, const iterator& last)
    {
        if (first.m_container != &table)
            return;
        iterator position = first;
        for (;;) {
            Entry* removed = position.m_current;
            Entry* next = removed != nullptr ? removed->m_next : nullptr;
            if (position == last) {
                table.removeByPosition(position);
                return;
            }
            if (removed == nullptr)
                return;
            table.removeByPosition(position);
            // The removed address only serves the comparison with `last`.
            position = iterator(&table, next, removed);
        }
    }

    // Pooled entries are only destroyed: their cells go with the pool, so entries that need no
    // destruction are not visited at all while the pool is active.
    static void clear(Table& table)
    {
        if (table.m_head == nullptr)
            return;
        if (!poolActive(table) || !std::is_trivially_destructible<Entry>::value) {
            Entry* entry = table.m_head;
            while (entry != nullptr) {
                Entry* next = entry->m_next;
                if (isPooledEntry(table, entry))
                    entry->~Entry();
                else
                    destroyEntry(table, entry);
                entry = next;
            }
        }
        destroyBuckets(table);
        table.m_head = nullptr;
        table.m_tail = nullptr;
        table.m_size = 0;
        table.m_bucketCount = 0;
    }

    template <typename T>
    static void exchange(T& first, T& second)
    {
        T kept = first;
        first = second;
        second = kept;
    }

    // Everything but the reference counts changes hands.
    static void swap(Table& table, Table& other)
    {
        exchange(table.m_head, other.m_head);
        exchange(table.m_tail, other.m_tail);
        exchange(table.m_size, other.m_size);
        exchange(table.m_buckets, other.m_buckets);
        exchange(table.m_bucketCount, other.m_bucketCount);
        exchange(table.m_allocator, other.m_allocator);
        exchange(table.m_entryPool, other.m_entryPool);
    }
};

// The grouping containers (multimap, multiset) keep one entry per distinct key holding all of its
// values, and remember in m_lastEntry the entry that the last addition went to, so that runs of
// additions under one key skip hashing. `Table` adds m_lastEntry, the typedef Values and the
// static countValues(const Values&).
template <typename Table>
struct HashGroupChain : HashChain<Table> {
    typedef HashChain<Table> Chain;
    typedef typename Chain::Entry Entry;
    typedef typename Chain::Key Key;

    // The entry that takes a value under `key`, created (empty) at the head or tail of the chain
    // when the key is new. `existed` reports only whether the key was already present.
    static Entry* enter(Table& table, const Key& key, bool_t* existed, bool atFront)
    {
        if (table.m_lastEntry != nullptr && typename Table::KeyEqual()(table.m_lastEntry->m_first, key)) {
            if (existed != nullptr)
                *existed = 1;
            return table.m_lastEntry;
        }
        const unsigned int hash = typename Table::KeyHash()(key);
        if (table.m_size != 0) {
            Entry* found = Chain::lookup(table, key, hash);
            if (found != nullptr) {
                if (existed != nullptr)
                    *existed = 1;
                table.m_lastEntry = found;
                return found;
            }
        }
        Chain::makeRoomForNewKey(table);
        Entry* entry = new (Chain::allocateEntry(table)) Entry(key, hash);
        if (atFront)
            Chain::linkFront(table, entry);
        else
            Chain::linkBack(table, entry);
        Chain::addToBucket(table, entry);
        ++table.m_size;
        if (existed != nullptr)
            *existed = 0;
        table.m_lastEntry = entry;
        return entry;
    }

    // Destroys a detached entry with its values; the number of values it held, 0 for none.
    static unsigned long discard(Table& table, Entry* entry)
    {
        if (entry == nullptr)
            return 0;
        if (entry == table.m_lastEntry)
            table.m_lastEntry = nullptr;
        const unsigned long count = Table::countValues(entry->m_second);
        Chain::destroyEntry(table, entry);
        Chain::releaseBucketsIfEmpty(table);
        return count;
    }

    static unsigned long removeByPosition(Table& table, typename Chain::iterator& position)
    {
        if (!Chain::designatesEntry(table, position))
            return 0;
        if (Chain::isSelfEqual(position.m_current->m_first))
            return table.remove(position.m_current->m_first);
        return discard(table, Chain::detachEntry(table, position.m_current));
    }

    static void clear(Table& table)
    {
        Chain::clear(table);
        table.m_lastEntry = nullptr;
    }

    static void swap(Table& table, Table& other)
    {
        Chain::swap(table, other);
        Chain::exchange(table.m_lastEntry, other.m_lastEntry);
    }
};

} // namespace qor

#endif
