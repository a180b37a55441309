// The sorted map of objects, compiled once per container key.
#include "qor_containerOfObjectsSortedMap.h"

namespace qor {

// The constructor does not run init_This: this level has nothing to set up.
template <typename K>
SortedMapOfObjects<K>::SortedMapOfObjects() : m_reserved(nullptr)
{
    m_reserved = new SortedMapOfObjectsReserved<K>(this);
}

template <typename K>
SortedMapOfObjects<K>::~SortedMapOfObjects()
{
    SortedMapOfObjects::release_This();
    m_reserved->release();
}

template <typename K>
SortedMapOfObjectsIterator<K> SortedMapOfObjects<K>::begin()
{
    return m_sortedMap.begin();
}

template <typename K>
SortedMapOfObjectsConstIterator<K> SortedMapOfObjects<K>::beginConst() const
{
    return m_sortedMap.beginConst();
}

template <typename K>
SortedMapOfObjectsIterator<K> SortedMapOfObjects<K>::end()
{
    return m_sortedMap.end();
}

template <typename K>
SortedMapOfObjectsConstIterator<K> SortedMapOfObjects<K>::endConst() const
{
    return m_sortedMap.endConst();
}

template <typename K>
bool_t SortedMapOfObjects<K>::isEmpty() const
{
    return m_sortedMap.isEmpty();
}

template <typename K>
unsigned int SortedMapOfObjects<K>::getSize() const
{
    return m_sortedMap.getSize();
}

template <typename K>
IObject* SortedMapOfObjects<K>::storeInSlot(const K& key, IObject* object, bool_t& wasPresent)
{
    const unsigned int countBefore = m_sortedMap.m_count;
    bool_t heightChanged = 0;
    IObject** slot = m_sortedMap.addNode(m_sortedMap.m_root, key, heightChanged);
    wasPresent = m_sortedMap.m_count == countBefore;
    IObject* displaced = *slot;
    *slot = object;
    return displaced;
}

// The new object is counted before the old one is given up, so re-inserting the object that the
// map alone holds under the key never destroys it; the old one goes only once the slot is
// rewritten, so its destruction sees a consistent map.
template <typename K>
bool_t SortedMapOfObjects<K>::insert(const K& key, IObject* object, IObject** previous)
{
    if (!KeyOrder<K>::isOrderable(key))
        return 0;
    if (object != nullptr)
        object->addRef();
    bool_t wasPresent = 0;
    IObject* displaced = storeInSlot(key, object, wasPresent);
    if (!wasPresent)
        return 1;
    if (previous != nullptr)
        *previous = displaced;
    else if (displaced != nullptr)
        displaced->release();
    return 1;
}

// The entry leaves the tree before its object is released.
template <typename K>
bool_t SortedMapOfObjects<K>::remove(const K& key)
{
    if (!m_sortedMap.containsKey(key))
        return 0;
    IObject* object = m_sortedMap.find(key);
    m_sortedMap.remove(key);
    if (object != nullptr)
        object->release();
    return 1;
}

template <typename K>
IObject* SortedMapOfObjects<K>::find(const K& key) const
{
    return m_sortedMap.find(key);
}

template <typename K>
SortedMapOfObjectsReserved<K>* SortedMapOfObjects<K>::getSortedMapOfObjectsReserved() const
{
    return m_reserved;
}

template <typename K>
void SortedMapOfObjects<K>::init_This()
{
}

// Releases in ascending key order while the tree is intact, then frees the tree. The end is taken
// anew at every step.
template <typename K>
void SortedMapOfObjects<K>::release_This()
{
    for (SortedMapOfObjectsIterator<K> position = begin(); position != end(); ++position)
        if (position->m_second != nullptr)
            position->m_second->release();
    m_sortedMap.clear();
}

// Adds the source's items to what this map holds. Each stored item brings the one reference
// obtained for it (its clone, or one more reference on it); an item whose slot the copy takes
// over is released.
template <typename K>
void SortedMapOfObjects<K>::copy_Backwards(const ISortedMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src))
        return;
    copyObjectLevel(this, p_src);
    for (SortedMapOfObjectsConstIterator<K> position = p_src->beginConst(); position != p_src->endConst();
         ++position) {
        if (!KeyOrder<K>::isOrderable(position->m_first))
            continue;
        bool_t wasPresent = 0;
        IObject* displaced = storeInSlot(position->m_first, copiedItem(position->m_second, deep), wasPresent);
        if (displaced != nullptr)
            displaced->release();
    }
}

} // namespace qor

#define QOR_INSTANTIATE_SORTED_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    template class qor::SortedMapOfObjectsReserved<K>; \
    template class qor::SortedMapOfObjects<K>;
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_SORTED_MAP_OF_OBJECTS, , , )
#undef QOR_INSTANTIATE_SORTED_MAP_OF_OBJECTS
