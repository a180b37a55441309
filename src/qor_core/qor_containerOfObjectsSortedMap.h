// qor::SortedMapOfObjects<K>: counted object references under unique keys, in ascending key order.
//
// The tree is a qor::SortedMap held by value; this level adds the ownership: each non-null value
// holds one reference of the map's, taken when it goes in and given up when it is replaced,
// removed, cleared or destroyed. Keys are stored by value and never counted. Items are not
// serialized: only the qor::Object level is written and read.
#ifndef QOR_CORE_CONTAINER_OF_OBJECTS_SORTED_MAP_H
#define QOR_CORE_CONTAINER_OF_OBJECTS_SORTED_MAP_H

#include "qor_containerOfObjects.h"
#include "qor_sortedMap.h"

namespace qor {

template <typename K>
class SortedMapOfObjects;

template <typename K>
class SortedMapOfObjectsReserved : public ContainerReserved<SortedMapOfObjects<K>, ISortedMapOfObjects<K> > {
public:
    explicit SortedMapOfObjectsReserved(SortedMapOfObjects<K>* owner)
        : ContainerReserved<SortedMapOfObjects<K>, ISortedMapOfObjects<K> >(owner)
    {
        QOR_ASSERT(this->m_object != NULL);
    }
};

template <typename K>
class SortedMapOfObjects
    : public ContainerIdentity<SortedMapOfObjects<K>, Object, ISortedMapOfObjects<K>, ISortedMapOfObjects<K>,
                               QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = FLAT_CONTAINER_WALKS;
    typedef SortedMap<K, IObject*> Map;

    SortedMapOfObjects();
    ~SortedMapOfObjects() override;

    SortedMapOfObjectsIterator<K> begin() override;
    SortedMapOfObjectsConstIterator<K> beginConst() const override;
    SortedMapOfObjectsIterator<K> end() override;
    SortedMapOfObjectsConstIterator<K> endConst() const override;
    bool_t isEmpty() const override;
    unsigned int getSize() const override;
    // Always true, except for a key outside the order (NaN), which is refused with nothing stored.
    bool_t insert(const K& key, IObject* object, IObject** previous) override;
    bool_t remove(const K& key) override;
    IObject* find(const K& key) const override;
    SortedMapOfObjectsReserved<K>* getSortedMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ISortedMapOfObjects<K>* p_src, bool_t deep);

    // Ascending key order, null entries included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        for (typename Map::const_iterator position = m_sortedMap.beginConst(); position != m_sortedMap.endConst();
             ++position)
            fn(position->m_second);
    }

    Map m_sortedMap;
    SortedMapOfObjectsReserved<K>* m_reserved;

private:
    // Stores object in key's slot (present or new); returns what the slot held before and whether
    // the key was present.
    IObject* storeInSlot(const K& key, IObject* object, bool_t& wasPresent);
};

} // namespace qor

// One instance per container key, compiled in qor_containerOfObjectsSortedMap.cpp.
#define QOR_DECLARE_EXTERN_SORTED_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    extern template class qor::SortedMapOfObjectsReserved<K>; \
    extern template class qor::SortedMapOfObjects<K>;
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_SORTED_MAP_OF_OBJECTS, , , )
#undef QOR_DECLARE_EXTERN_SORTED_MAP_OF_OBJECTS

#endif
