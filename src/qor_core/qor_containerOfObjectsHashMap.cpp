// The hash map of objects, compiled once per container key (guid_t included).
#include "qor_containerOfObjectsHashMap.h"

namespace qor {

// The map has no level of its own to set up, so the constructor runs no init_This.
template <typename K>
HashMapOfObjects<K>::HashMapOfObjects() : m_reserved(nullptr)
{
    m_reserved = new HashMapOfObjectsReserved<K>(this);
}

template <typename K>
HashMapOfObjects<K>::~HashMapOfObjects()
{
    HashMapOfObjects::release_This();
    m_reserved->release();
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::begin()
{
    return m_hashMap.begin();
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::beginConst() const
{
    return m_hashMap.beginConst();
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::end()
{
    return m_hashMap.end();
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::endConst() const
{
    return m_hashMap.endConst();
}

template <typename K>
bool_t HashMapOfObjects<K>::isEmpty() const
{
    return m_hashMap.isEmpty();
}

template <typename K>
unsigned long HashMapOfObjects<K>::getSize() const
{
    return m_hashMap.getSize();
}

template <typename K>
IObject* HashMapOfObjects<K>::front()
{
    return frontConst();
}

template <typename K>
IObject* HashMapOfObjects<K>::frontConst() const
{
    return m_hashMap.isEmpty() ? nullptr : m_hashMap.frontConst();
}

template <typename K>
IObject* HashMapOfObjects<K>::back()
{
    return backConst();
}

template <typename K>
IObject* HashMapOfObjects<K>::backConst() const
{
    return m_hashMap.isEmpty() ? nullptr : m_hashMap.backConst();
}

// The reference is taken only once the entry exists, so a refused key counts nothing.
template <typename K>
bool_t HashMapOfObjects<K>::pushFront(const K& key, IObject* object, IObject** out)
{
    if (!m_hashMap.pushFront(key, object, nullptr)) return 0;
    if (object != nullptr) object->addRef();
    if (out != nullptr) *out = object;
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::popFront()
{
    return m_hashMap.popFront();
}

template <typename K>
bool_t HashMapOfObjects<K>::pushBack(const K& key, IObject* object, IObject** out)
{
    if (!m_hashMap.pushBack(key, object, nullptr)) return 0;
    if (object != nullptr) object->addRef();
    if (out != nullptr) *out = object;
    return 1;
}

template <typename K>
bool_t HashMapOfObjects<K>::popBack()
{
    return m_hashMap.popBack();
}

template <typename K>
bool_t HashMapOfObjects<K>::insert(const K& key, iterator& position, bool_t after, IObject* object, IObject** out)
{
    if (!m_hashMap.insert(key, position, after, object, nullptr)) return 0;
    if (object != nullptr) object->addRef();
    if (out != nullptr) *out = object;
    return 1;
}

// The object is released while its entry is still in the map.
template <typename K>
bool_t HashMapOfObjects<K>::remove(iterator& position)
{
    if (position.m_container != &m_hashMap || position.m_current == nullptr || m_hashMap.isEmpty()) return 0;
    if (position->m_second != nullptr) position->m_second->release();
    return m_hashMap.removeByPosition(position);
}

template <typename K>
bool_t HashMapOfObjects<K>::remove(const K& key)
{
    iterator position = m_hashMap.find(key);
    if (position == m_hashMap.end()) return 0;
    return remove(position);
}

// Every object of the run is released first, then the entries go in chain order. The run is
// counted before anything is removed, so the removal never needs to find last again.
template <typename K>
bool_t HashMapOfObjects<K>::remove(iterator& first, iterator& last)
{
    if (first.m_container != &m_hashMap || last.m_container != &m_hashMap || m_hashMap.isEmpty()) return 0;
    typedef typename Map::Entry Entry;
    unsigned long runLength = 0;
    for (Entry* entry = first.m_current; entry != nullptr && entry != last.m_current; entry = entry->m_next) {
        if (entry->m_second != nullptr) entry->m_second->release();
        ++runLength;
    }
    Entry* entry = first.m_current;
    for (unsigned long removed = 0; removed < runLength; ++removed) {
        Entry* next = entry->m_next;
        iterator position(&m_hashMap, entry, entry->m_prev);
        m_hashMap.removeByPosition(position);
        entry = next;
    }
    return runLength != 0;
}

template <typename K>
void HashMapOfObjects<K>::swap(IHashMapOfObjects<K>* other)
{
    HashMapOfObjects* partner = nullptr;
    if (other != nullptr)
        partner = dynamic_cast<HashMapOfObjects*>(other->findInterfaceObjectByClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    if (partner == nullptr) {
        QOR_LOG_WARNING("The map to swap with is not a %s object, nothing is exchanged", this->getClassName().m_data);
        return;
    }
    m_hashMap.swap(partner->m_hashMap);
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::find(const K& key)
{
    return m_hashMap.find(key);
}

template <typename K>
HashMapOfObjectsIterator<K> HashMapOfObjects<K>::findConst(const K& key) const
{
    return m_hashMap.findConst(key);
}

template <typename K>
unsigned int HashMapOfObjects<K>::count(const K& key) const
{
    return m_hashMap.count(key);
}

template <typename K>
HashMapOfObjectsReserved<K>* HashMapOfObjects<K>::getHashMapOfObjectsReserved() const
{
    return m_reserved;
}

template <typename K>
void HashMapOfObjects<K>::init_This()
{
}

// Releases in chain order while the chain is intact, then empties the map.
template <typename K>
void HashMapOfObjects<K>::release_This()
{
    forEachHeldObject([](IObject* object) {
        if (object != nullptr) object->release();
    });
    m_hashMap.clear();
}

// Appends the source's entries (read through its interface) after this map's own. Each stored
// object brings the one reference obtained for it; a copy whose key is already here is given back.
template <typename K>
void HashMapOfObjects<K>::copy_Backwards(const IHashMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    for (iterator position = p_src->beginConst(); position != p_src->endConst(); ++position) {
        IObject* copied = copiedItem(position->m_second, deep);
        if (!m_hashMap.pushBack(position->m_first, copied, nullptr) && copied != nullptr) copied->release();
    }
}

} // namespace qor

#define QOR_INSTANTIATE_HASH_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    template class qor::HashMapOfObjectsReserved<K>; \
    template class qor::HashMapOfObjects<K>;
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_HASH_MAP_OF_OBJECTS, , , )
#undef QOR_INSTANTIATE_HASH_MAP_OF_OBJECTS
