// qor::HashMap: unique keys, iterated in the order the entries were placed.
#ifndef QOR_HASHMAP_H
#define QOR_HASHMAP_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_hash.h"
#include "qor_hashChain.h"
#include "qor_list.h"
#include "qor_threading.h"

#include <new>

namespace qor {

// Entries form one doubly linked chain in placement order; bucket lists of entry pointers find
// them by key. Each entry keeps its key's hash, so growth refiles entries without rehashing.
// Not thread-safe: only the reference count changes atomically.
template <typename K, typename V, typename Hash, typename EqualTo>
class HashMapBase {
public:
    struct HashMapEntry {
        HashMapEntry(const K& key, const V& value, unsigned int hash)
            : m_first(key), m_second(value), m_hash(hash), m_prev(nullptr), m_next(nullptr) {}

        K m_first;
        V m_second;
        unsigned int m_hash;
        HashMapEntry* m_prev;
        HashMapEntry* m_next;
    };

    typedef HashMapEntry Entry;
    typedef K Key;
    typedef Hash KeyHash;
    typedef EqualTo KeyEqual;
    typedef HashChainIterator<HashMapBase, HashMapEntry> iterator;

private:
    typedef HashChain<HashMapBase> Chain;

public:
    HashMapBase()
        : m_head(nullptr), m_tail(nullptr), m_size(0), m_buckets(nullptr), m_bucketCount(0),
          m_allocator(nullptr), m_refCount(0), m_entryPool(false) {}

    // Copies are deep and start without an allocator.
    HashMapBase(const HashMapBase& other) : HashMapBase() { copy(other); }
    HashMapBase& operator=(const HashMapBase& other)
    {
        if (&other != this) {
            clear();
            copy(other);
        }
        return *this;
    }

    virtual ~HashMapBase() { Chain::clear(*this); }

    // Existing entries and bucket lists keep their memory; later frees go to the new allocator.
    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin() { return Chain::begin(*this); }
    virtual iterator beginConst() const { return Chain::begin(*this); }
    virtual iterator end() { return Chain::end(*this); }
    virtual iterator endConst() const { return Chain::end(*this); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    virtual unsigned long getSize() const { return m_size; }

    // On an empty map these give a stand-by value, reset at every such call.
    virtual V& front()
    {
        if (m_head != nullptr)
            return m_head->m_second;
        static V* const dummyT = HashPlaceholder<V>::create(m_allocator);
        return HashPlaceholder<V>::reset(dummyT);
    }
    virtual const V& frontConst() const
    {
        if (m_head != nullptr)
            return m_head->m_second;
        static V* const dummyT = HashPlaceholder<V>::create(m_allocator);
        return HashPlaceholder<V>::reset(dummyT);
    }
    virtual V& back()
    {
        if (m_head != nullptr)
            return Chain::getLast(*this)->m_second;
        static V* const dummyT = HashPlaceholder<V>::create(m_allocator);
        return HashPlaceholder<V>::reset(dummyT);
    }
    virtual const V& backConst() const
    {
        if (m_head != nullptr)
            return Chain::getLast(*this)->m_second;
        static V* const dummyT = HashPlaceholder<V>::create(m_allocator);
        return HashPlaceholder<V>::reset(dummyT);
    }

    // Insertions refuse a key that is present: false, nothing changes, and `out` (when given)
    // receives the address of the value already stored. On success `out` gets the new value.
    virtual bool_t pushFront(const K& key, const V& value, V** out) { return place(key, value, out, nullptr, true); }

    virtual bool_t popFront()
    {
        iterator first = begin();
        return removeByPosition(first);
    }

    virtual bool_t pushBack(const K& key, const V& value, V** out) { return place(key, value, out, nullptr, false); }

    // Before the position's entry, or after it when `after` is set; at the end position this
    // appends. A position of another map is refused.
    virtual bool_t insert(const K& key, iterator& position, bool_t after, const V& value, V** out)
    {
        if (position.m_container != this)
            return 0;
        iterator next = position;
        if (after)
            ++next;
        if (next == end() || next.m_current == nullptr)
            return pushBack(key, value, out);
        return place(key, value, out, next.m_current, false);
    }

    virtual bool_t popBack()
    {
        iterator last = end();
        --last;
        return removeByPosition(last);
    }

    // Removes by the entry's key. Positions without an entry (end) or of another map remove
    // nothing and report false.
    virtual bool_t removeByPosition(iterator& position)
    {
        if (!Chain::designatesEntry(*this, position))
            return 0;
        if (Chain::isSelfEqual(position.m_current->m_first))
            return remove(position.m_current->m_first);
        return discard(Chain::detachEntry(*this, position.m_current));
    }

    virtual bool_t remove(const K& key) { return discard(Chain::detachKey(*this, key)); }

    // Both ends included; `last` is `first`, an entry after it, or end().
    virtual void removeRange(iterator& first, iterator& last) { Chain::removeRange(*this, first, last); }

    virtual void swap(HashMapBase& other) { Chain::swap(*this, other); }

    // Appends the source's entries in its order; keys already here keep their values. A map
    // copied onto itself refuses every key and stays as it was.
    virtual void copy(const HashMapBase& source)
    {
        for (iterator position = source.beginConst(); position != source.endConst(); ++position)
            pushBack(position->m_first, position->m_second, nullptr);
    }

    virtual void clear() { Chain::clear(*this); }

    virtual iterator find(const K& key) { return Chain::positionOf(*this, Chain::find(*this, key)); }
    virtual iterator findConst(const K& key) const { return Chain::positionOf(*this, Chain::find(*this, key)); }

    virtual unsigned int count(const K& key) const { return findConst(key) != endConst() ? 1 : 0; }

    virtual HashMapBase* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    // Deletes the map when no other owner is left; only for maps created with new.
    virtual void release()
    {
        if (m_refCount == 0)
            delete this;
        else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    // Files every entry into the current, empty bucket lists.
    void reorderBuckets() { Chain::reorderBuckets(*this); }

public:
    HashMapEntry* m_head;
    HashMapEntry* m_tail;  // null unless the chain holds two or more entries
    unsigned long m_size;
    List<HashMapEntry*>* m_buckets;
    unsigned long m_bucketCount;
    Hash m_hashFunction;  // stateless
    EqualTo m_equalTo;    // stateless
    Allocator* m_allocator;
    volatile unsigned int m_refCount;
    bool m_entryPool;  // entries come from the pool in front of m_buckets (see HashChain)

private:
    // The common insertion path: before `next` when given, else at the head or the tail.
    bool_t place(const K& key, const V& value, V** out, HashMapEntry* next, bool atFront)
    {
        const unsigned int hash = Hash()(key);
        if (m_size != 0) {
            HashMapEntry* existing = Chain::lookup(*this, key, hash);
            if (existing != nullptr) {
                if (out != nullptr)
                    *out = &existing->m_second;
                return 0;
            }
        }
        Chain::makeRoomForNewKey(*this);
        HashMapEntry* entry = new (Chain::allocateEntry(*this)) HashMapEntry(key, value, hash);
        if (next != nullptr)
            Chain::linkBefore(*this, entry, next);
        else if (atFront)
            Chain::linkFront(*this, entry);
        else
            Chain::linkBack(*this, entry);
        Chain::addToBucket(*this, entry);
        ++m_size;
        if (out != nullptr)
            *out = &entry->m_second;
        return 1;
    }

    bool_t discard(HashMapEntry* entry)
    {
        if (entry == nullptr)
            return 0;
        Chain::destroyEntry(*this, entry);
        Chain::releaseBucketsIfEmpty(*this);
        return 1;
    }
};

template <typename K, typename V>
class HashMap : public HashMapBase<K, V, Hash<K>, EqualTo<K> > {
public:
    HashMap() {}
    HashMap(const HashMap& other) : HashMapBase<K, V, Hash<K>, EqualTo<K> >(other) {}
    HashMap& operator=(const HashMap& other)
    {
        HashMapBase<K, V, Hash<K>, EqualTo<K> >::operator=(other);
        return *this;
    }
    ~HashMap() override { this->clear(); }
};

} // namespace qor

#endif
