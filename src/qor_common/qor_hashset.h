// qor::HashSet (distinct keys) and qor::HashMultiSet (each key with a set of distinct values).
#ifndef QOR_HASHSET_H
#define QOR_HASHSET_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_hash.h"
#include "qor_hashChain.h"
#include "qor_list.h"
#include "qor_threading.h"

#include <new>

namespace qor {

// qor::HashMap without values: the same chain, buckets, growth, iteration and removal.
template <typename K, typename Hash, typename EqualTo>
class HashSetBase {
public:
    struct HashSetEntry {
        HashSetEntry(const K& key, unsigned int hash) : m_first(key), m_hash(hash), m_prev(nullptr), m_next(nullptr) {}

        K m_first;
        unsigned int m_hash;
        HashSetEntry* m_prev;
        HashSetEntry* m_next;
    };

    typedef HashSetEntry Entry;
    typedef K Key;
    typedef Hash KeyHash;
    typedef EqualTo KeyEqual;
    typedef HashChainIterator<HashSetBase, HashSetEntry> iterator;

private:
    typedef HashChain<HashSetBase> Chain;

public:
    HashSetBase()
        : m_head(nullptr), m_tail(nullptr), m_size(0), m_buckets(nullptr), m_bucketCount(0),
          m_allocator(nullptr), m_refCount(0), m_entryPool(false) {}

    // Copies are deep and start without an allocator.
    HashSetBase(const HashSetBase& other) : HashSetBase() { copy(other); }
    HashSetBase& operator=(const HashSetBase& other)
    {
        if (&other != this) {
            clear();
            copy(other);
        }
        return *this;
    }

    virtual ~HashSetBase() { Chain::clear(*this); }

    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin() { return Chain::begin(*this); }
    virtual iterator beginConst() const { return Chain::begin(*this); }
    virtual iterator end() { return Chain::end(*this); }
    virtual iterator endConst() const { return Chain::end(*this); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    virtual unsigned long getSize() const { return m_size; }

    // On an empty set these give a stand-by key, reset at every such call (all-zero for guid_t).
    virtual K& front()
    {
        if (m_head != nullptr)
            return m_head->m_first;
        static K* const dummyT = HashPlaceholder<K>::create(m_allocator);
        return HashPlaceholder<K>::reset(dummyT);
    }
    virtual const K& frontConst() const
    {
        if (m_head != nullptr)
            return m_head->m_first;
        static K* const dummyT = HashPlaceholder<K>::create(m_allocator);
        return HashPlaceholder<K>::reset(dummyT);
    }
    virtual K& back()
    {
        if (m_head != nullptr)
            return Chain::getLast(*this)->m_first;
        static K* const dummyT = HashPlaceholder<K>::create(m_allocator);
        return HashPlaceholder<K>::reset(dummyT);
    }
    virtual const K& backConst() const
    {
        if (m_head != nullptr)
            return Chain::getLast(*this)->m_first;
        static K* const dummyT = HashPlaceholder<K>::create(m_allocator);
        return HashPlaceholder<K>::reset(dummyT);
    }

    // 1 when added; 0 when the key is present, and then `existing` (when given) receives the
    // address of the stored key. After a successful addition `existing` is not written.
    virtual bool_t pushFront(const K& key, K** existing) { return place(key, existing, true); }

    virtual bool_t popFront()
    {
        iterator first = begin();
        return removeByPosition(first);
    }

    virtual bool_t pushBack(const K& key, K** existing) { return place(key, existing, false); }

    virtual bool_t popBack()
    {
        iterator last = end();
        --last;
        return removeByPosition(last);
    }

    // Positions without an entry (end) or of another set remove nothing and report false.
    virtual bool_t removeByPosition(iterator& position)
    {
        if (!Chain::designatesEntry(*this, position))
            return 0;
        if (Chain::isSelfEqual(position.m_current->m_first))
            return remove(position.m_current->m_first);
        return discard(Chain::detachEntry(*this, position.m_current));
    }

    virtual bool_t remove(const K& key) { return discard(Chain::detachKey(*this, key)); }

    virtual void removeRange(iterator& first, iterator& last) { Chain::removeRange(*this, first, last); }

    virtual void swap(HashSetBase& other) { Chain::swap(*this, other); }

    // Adds the other set's keys in its order; keys already here are skipped, so a set copied
    // onto itself stays as it was.
    virtual void copy(const HashSetBase& other)
    {
        for (iterator position = other.beginConst(); position != other.endConst(); ++position)
            pushBack(position->m_first, nullptr);
    }

    virtual void clear() { Chain::clear(*this); }

    virtual iterator find(const K& key) { return Chain::positionOf(*this, Chain::find(*this, key)); }
    virtual iterator findConst(const K& key) const { return Chain::positionOf(*this, Chain::find(*this, key)); }

    virtual unsigned int count(const K& key) const { return findConst(key) != endConst() ? 1 : 0; }

    virtual HashSetBase* addRef()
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
    HashSetEntry* m_head;
    HashSetEntry* m_tail;  // null unless the chain holds two or more entries
    unsigned long m_size;
    List<HashSetEntry*>* m_buckets;
    unsigned long m_bucketCount;
    Hash m_hashFunction;  // stateless
    EqualTo m_equalTo;    // stateless
    Allocator* m_allocator;
    volatile unsigned int m_refCount;
    bool m_entryPool;  // entries come from the pool in front of m_buckets (see HashChain)

private:
    bool_t place(const K& key, K** existing, bool atFront)
    {
        const unsigned int hash = Hash()(key);
        if (m_size != 0) {
            HashSetEntry* found = Chain::lookup(*this, key, hash);
            if (found != nullptr) {
                if (existing != nullptr)
                    *existing = &found->m_first;
                return 0;
            }
        }
        Chain::makeRoomForNewKey(*this);
        HashSetEntry* entry = new (Chain::allocateEntry(*this)) HashSetEntry(key, hash);
        if (atFront)
            Chain::linkFront(*this, entry);
        else
            Chain::linkBack(*this, entry);
        Chain::addToBucket(*this, entry);
        ++m_size;
        return 1;
    }

    bool_t discard(HashSetEntry* entry)
    {
        if (entry == nullptr)
            return 0;
        Chain::destroyEntry(*this, entry);
        Chain::releaseBucketsIfEmpty(*this);
        return 1;
    }
};

template <typename K>
class HashSet : public HashSetBase<K, Hash<K>, EqualTo<K> > {
public:
    HashSet() {}
    HashSet(const HashSet& other) : HashSetBase<K, Hash<K>, EqualTo<K> >(other) {}
    HashSet& operator=(const HashSet& other)
    {
        HashSetBase<K, Hash<K>, EqualTo<K> >::operator=(other);
        return *this;
    }
    ~HashSet() override { this->clear(); }
};

// qor::HashMultiMap with a set of values per key: a value already under the key is not added again.
template <typename K, typename V, typename Hash, typename EqualTo>
class HashMultiSetBase {
public:
    struct HashMultiSetEntry {
        // The value set has no allocator of its own: its memory comes from qor_malloc.
        HashMultiSetEntry(const K& key, unsigned int hash) : m_first(key), m_second(), m_hash(hash), m_prev(nullptr), m_next(nullptr) {}

        K m_first;
        HashSet<V> m_second;
        unsigned int m_hash;
        HashMultiSetEntry* m_prev;
        HashMultiSetEntry* m_next;
    };

    typedef HashMultiSetEntry Entry;
    typedef K Key;
    typedef Hash KeyHash;
    typedef EqualTo KeyEqual;
    typedef HashSet<V> Values;
    typedef HashChainIterator<HashMultiSetBase, HashMultiSetEntry> iterator;

    static unsigned long countValues(const Values& values) { return values.m_size; }

private:
    typedef HashChain<HashMultiSetBase> Chain;
    typedef HashGroupChain<HashMultiSetBase> Group;

public:
    HashMultiSetBase()
        : m_head(nullptr), m_tail(nullptr), m_size(0), m_buckets(nullptr), m_bucketCount(0), m_lastEntry(nullptr),
          m_allocator(nullptr), m_refCount(0), m_entryPool(false) {}

    // Copies are deep and start without an allocator.
    HashMultiSetBase(const HashMultiSetBase& other) : HashMultiSetBase() { copy(other); }
    HashMultiSetBase& operator=(const HashMultiSetBase& other)
    {
        if (&other != this) {
            clear();
            copy(other);
        }
        return *this;
    }

    virtual ~HashMultiSetBase() { Group::clear(*this); }

    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin() { return Chain::begin(*this); }
    virtual iterator beginConst() const { return Chain::begin(*this); }
    virtual iterator end() { return Chain::end(*this); }
    virtual iterator endConst() const { return Chain::end(*this); }

    virtual bool_t isEmpty() const { return m_size == 0; }
    // The number of distinct keys.
    virtual unsigned long getSize() const { return m_size; }

    // The value set of the first or last key; null when the multiset is empty.
    virtual Values* front() { return m_head != nullptr ? &m_head->m_second : nullptr; }
    virtual const Values* frontConst() const { return m_head != nullptr ? &m_head->m_second : nullptr; }
    virtual Values* back() { return m_head != nullptr ? &Chain::getLast(*this)->m_second : nullptr; }
    virtual const Values* backConst() const { return m_head != nullptr ? &Chain::getLast(*this)->m_second : nullptr; }

    // `existed` reports the key only: 1 when it was present, 0 when its entry was created. A value
    // the key's set already holds is silently not added again.
    virtual Values* pushFront(const K& key, const V& value, bool_t* existed) { return add(key, value, existed, true); }

    virtual unsigned long popFront()
    {
        iterator first = begin();
        return removeByPosition(first);
    }

    virtual Values* pushBack(const K& key, const V& value, bool_t* existed) { return add(key, value, existed, false); }

    virtual unsigned long popBack()
    {
        iterator last = end();
        --last;
        return removeByPosition(last);
    }

    virtual unsigned long removeByPosition(iterator& position) { return Group::removeByPosition(*this, position); }

    // The number of values the key's set held, 0 when the key is absent.
    virtual unsigned long remove(const K& key) { return Group::discard(*this, Chain::detachKey(*this, key)); }

    virtual void removeRange(iterator& first, iterator& last) { Chain::removeRange(*this, first, last); }

    virtual void swap(HashMultiSetBase& other) { Group::swap(*this, other); }

    // Adds every value of the other multiset under its key; values already there are skipped, so a
    // multiset copied onto itself stays as it was.
    virtual void copy(const HashMultiSetBase& other)
    {
        for (iterator position = other.beginConst(); position != other.endConst(); ++position) {
            const Values& values = position->m_second;
            for (typename Values::iterator value = values.beginConst(); value != values.endConst(); ++value)
                pushBack(position->m_first, value->m_first, nullptr);
        }
    }

    virtual void clear() { Group::clear(*this); }

    virtual iterator find(const K& key) { return Chain::positionOf(*this, Chain::find(*this, key)); }
    virtual iterator findConst(const K& key) const { return Chain::positionOf(*this, Chain::find(*this, key)); }

    // The number of values in the key's set.
    virtual unsigned long count(const K& key) const
    {
        iterator position = findConst(key);
        return position != endConst() ? countValues(position->m_second) : 0;
    }

    virtual HashMultiSetBase* addRef()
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
    HashMultiSetEntry* m_head;
    HashMultiSetEntry* m_tail;  // null unless the chain holds two or more entries
    unsigned long m_size;       // distinct keys
    List<HashMultiSetEntry*>* m_buckets;
    unsigned long m_bucketCount;
    Hash m_hashFunction;  // stateless
    EqualTo m_equalTo;    // stateless
    HashMultiSetEntry* m_lastEntry;  // where the last addition went; null once that entry is gone
    Allocator* m_allocator;
    volatile unsigned int m_refCount;
    bool m_entryPool;  // entries come from the pool in front of m_buckets (see HashChain)

private:
    Values* add(const K& key, const V& value, bool_t* existed, bool atFront)
    {
        HashMultiSetEntry* entry = Group::enter(*this, key, existed, atFront);
        entry->m_second.pushBack(value, nullptr);
        return &entry->m_second;
    }
};

template <typename K, typename V>
class HashMultiSet : public HashMultiSetBase<K, V, Hash<K>, EqualTo<K> > {
public:
    HashMultiSet() {}
    HashMultiSet(const HashMultiSet& other) : HashMultiSetBase<K, V, Hash<K>, EqualTo<K> >(other) {}
    HashMultiSet& operator=(const HashMultiSet& other)
    {
        HashMultiSetBase<K, V, Hash<K>, EqualTo<K> >::operator=(other);
        return *this;
    }
    ~HashMultiSet() override { this->clear(); }
};

} // namespace qor

#endif
