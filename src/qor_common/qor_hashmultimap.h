// qor::HashMultiMap: each key maps to all the values added under it, in the order added.
#ifndef QOR_HASHMULTIMAP_H
#define QOR_HASHMULTIMAP_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_array.h"
#include "qor_hash.h"
#include "qor_hashChain.h"
#include "qor_list.h"
#include "qor_threading.h"

namespace qor {

// One entry per distinct key, holding the key's values in an array; entries are chained and
// bucketed exactly as in qor::HashMap. Sizes and growth count keys, not values.
template <typename K, typename V, typename Hash, typename EqualTo>
class HashMultiMapBase {
public:
    struct HashMultiMapEntry {
        // The value array has no allocator of its own: its storage comes from qor_malloc.
        HashMultiMapEntry(const K& key, unsigned int hash) : m_first(key), m_second(), m_hash(hash), m_prev(nullptr), m_next(nullptr) {}

        K m_first;
        Array<V> m_second;
        unsigned int m_hash;
        HashMultiMapEntry* m_prev;
        HashMultiMapEntry* m_next;
    };

    typedef HashMultiMapEntry Entry;
    typedef K Key;
    typedef Hash KeyHash;
    typedef EqualTo KeyEqual;
    typedef Array<V> Values;
    typedef HashChainIterator<HashMultiMapBase, HashMultiMapEntry> iterator;

    static unsigned long countValues(const Values& values) { return values.getSize(); }

private:
    typedef HashChain<HashMultiMapBase> Chain;
    typedef HashGroupChain<HashMultiMapBase> Group;

public:
    HashMultiMapBase()
        : m_head(nullptr), m_tail(nullptr), m_size(0), m_buckets(nullptr), m_bucketCount(0), m_lastEntry(nullptr),
          m_allocator(nullptr), m_refCount(0), m_entryPool(false) {}

    // Copies are deep and start without an allocator.
    HashMultiMapBase(const HashMultiMapBase& other) : HashMultiMapBase() { copy(other); }
    HashMultiMapBase& operator=(const HashMultiMapBase& other)
    {
        if (&other != this) {
            clear();
            copy(other);
        }
        return *this;
    }

    virtual ~HashMultiMapBase() { Group::clear(*this); }

    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin() { return Chain::begin(*this); }
    virtual iterator beginConst() const { return Chain::begin(*this); }
    virtual iterator end() { return Chain::end(*this); }
    virtual iterator endConst() const { return Chain::end(*this); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    // The number of distinct keys.
    virtual unsigned long getSize() const { return m_size; }

    // The value array of the first or last key; null when the map is empty.
    virtual Values* front() { return m_head != nullptr ? &m_head->m_second : nullptr; }
    virtual const Values* frontConst() const { return m_head != nullptr ? &m_head->m_second : nullptr; }
    virtual Values* back() { return m_head != nullptr ? &Chain::getLast(*this)->m_second : nullptr; }
    virtual const Values* backConst() const { return m_head != nullptr ? &Chain::getLast(*this)->m_second : nullptr; }

    // A new key goes to the head of the chain; its values are always appended in order.
    virtual Values* pushFront(const K& key, const V& value, bool_t* existed) { return add(key, value, existed, true); }

    virtual unsigned long popFront()
    {
        iterator first = begin();
        return removeByPosition(first);
    }

    // `existed` is 1 when the key was already present, 0 when its entry was created.
    virtual Values* pushBack(const K& key, const V& value, bool_t* existed) { return add(key, value, existed, false); }

    virtual unsigned long popBack()
    {
        iterator last = end();
        --last;
        return removeByPosition(last);
    }

    // Positions without an entry (end) or of another map remove nothing and give 0.
    virtual unsigned long removeByPosition(iterator& position) { return Group::removeByPosition(*this, position); }

    // The number of values the key held, 0 when it is absent.
    virtual unsigned long remove(const K& key) { return Group::discard(*this, Chain::detachKey(*this, key)); }

    virtual void removeRange(iterator& first, iterator& last) { Chain::removeRange(*this, first, last); }

    virtual void swap(HashMultiMapBase& other) { Group::swap(*this, other); }

    // Appends the other map's values under their keys; new keys join the chain in its order.
    // A map copied onto itself reads a snapshot, so every key's values come out doubled.
    virtual void copy(const HashMultiMapBase& other)
    {
        if (&other == this) {
            HashMultiMapBase snapshot(other);
            copy(snapshot);
            return;
        }
        for (iterator position = other.beginConst(); position != other.endConst(); ++position) {
            const Values& values = position->m_second;
            for (unsigned long i = 0; i < values.getSize(); ++i)
                pushBack(position->m_first, values[i], nullptr);
        }
    }

    virtual void clear() { Group::clear(*this); }

    // Lookups neither read nor move m_lastEntry.
    virtual iterator find(const K& key) { return Chain::positionOf(*this, Chain::find(*this, key)); }
    virtual iterator findConst(const K& key) const { return Chain::positionOf(*this, Chain::find(*this, key)); }

    // The number of values under the key.
    virtual unsigned long count(const K& key) const
    {
        iterator position = findConst(key);
        return position != endConst() ? countValues(position->m_second) : 0;
    }

    virtual HashMultiMapBase* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    virtual void release()
    {
        if (m_refCount == 0)
            delete this;
        else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    void reorderBuckets() { Chain::reorderBuckets(*this); }

public:
    HashMultiMapEntry* m_head;
    HashMultiMapEntry* m_tail;  // null unless the chain holds two or more entries
    unsigned long m_size;       // distinct keys
    List<HashMultiMapEntry*>* m_buckets;
    unsigned long m_bucketCount;
    Hash m_hashFunction;  // stateless
    EqualTo m_equalTo;    // stateless
    HashMultiMapEntry* m_lastEntry;  // where the last addition went; null once that entry is gone
    Allocator* m_allocator;
    volatile unsigned int m_refCount;
    bool m_entryPool;  // entries come from the pool in front of m_buckets (see HashChain)

private:
    Values* add(const K& key, const V& value, bool_t* existed, bool atFront)
    {
        HashMultiMapEntry* entry = Group::enter(*this, key, existed, atFront);
        entry->m_second.pushBack(value);
        return &entry->m_second;
    }
};

template <typename K, typename V>
class HashMultiMap : public HashMultiMapBase<K, V, Hash<K>, EqualTo<K> > {
public:
    HashMultiMap() {}
    HashMultiMap(const HashMultiMap& other) : HashMultiMapBase<K, V, Hash<K>, EqualTo<K> >(other) {}
    HashMultiMap& operator=(const HashMultiMap& other)
    {
        HashMultiMapBase<K, V, Hash<K>, EqualTo<K> >::operator=(other);
        return *this;
    }
    ~HashMultiMap() override { this->clear(); }
};

} // namespace qor

#endif
