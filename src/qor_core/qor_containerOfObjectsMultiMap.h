// The multimaps of objects and their tree-node forms, over the keys of qor_api_containers.h
// (guid_t excluded).
//
// qor::HashMultiMapOfObjects<K>: any number of counted object references per key. One entry per
// distinct key, chained in key order (a new key goes last with pushBack, first with pushFront);
// the values of a key stay in arrival order, and pushFront of a present key appends like pushBack.
// Each non-null value holds one reference of the map's; the pops hand the values out unreleased.
// Sizes count keys, count(k) counts the values of k, null ones included.
//
// qor::TreeNodeHashMultiMapOfObjects<K>: a tree node whose children are keyed in such a multimap,
// made with the first push; a child records the node's top-level object as its parent before it is
// stored. qor::TreeNodeGUIDHashMultiMapOfObjects<K>: the same node, also finding its children by GUID.
//
// None of them serializes its items: reading and writing handle the qor::Object level only.
#ifndef QOR_CORE_CONTAINER_OF_OBJECTS_MULTI_MAP_H
#define QOR_CORE_CONTAINER_OF_OBJECTS_MULTI_MAP_H

#include "qor_containerOfObjects.h"
#include "qor_hashmultimap.h"

namespace qor {

template <typename K>
class HashMultiMapOfObjects;
template <typename K>
class TreeNodeHashMultiMapOfObjects;

// The values of a multimap of objects read through its interface (so a wrapper works as well):
// keys in chain order, each key's values in arrival order. The end is asked for anew at every key,
// and a key's size at every value.
template <typename K, class Fn>
void forEachItemOf(const IHashMultiMapOfObjects<K>* map, Fn fn)
{
    if (map == nullptr) return;
    for (HashMultiMapOfObjectsIterator<K> position = map->beginConst(); position != map->endConst(); ++position) {
        const ArrayOfObjectPointers& values = position->m_second;
        for (unsigned long n = 0; n < values.getSize(); ++n) fn(values.getData()[n]);
    }
}

QOR_DECLARE_KEYED_CONTAINER_RESERVED(HashMultiMapOfObjectsReserved, HashMultiMapOfObjects, IHashMultiMapOfObjects)

template <typename K>
class HashMultiMapOfObjects
    : public ContainerIdentity<HashMultiMapOfObjects<K>, Object, IHashMultiMapOfObjects<K>, IHashMultiMapOfObjects<K>,
                               QOR_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID> {
public:
    // The values are walked whatever the flag; clearGUID stays the Object level's.
    static constexpr HeldObjectWalks heldObjectWalks = FLAT_CONTAINER_WALKS;
    typedef HashMultiMap<K, IObject*> Map;
    typedef HashMultiMapOfObjectsIterator<K> iterator;

    HashMultiMapOfObjects();
    ~HashMultiMapOfObjects() override;

    iterator begin() override;
    iterator beginConst() const override;
    iterator end() override;
    iterator endConst() const override;
    bool_t isEmpty() const override;
    unsigned long getSize() const override;
    // The values of the first or last key; null on an empty map.
    ArrayOfObjectPointers* front() override;
    const ArrayOfObjectPointers* frontConst() const override;
    ArrayOfObjectPointers* back() override;
    const ArrayOfObjectPointers* backConst() const override;
    // Appends the object under the key (a new key first or last in the key order); a non-null object
    // gains one reference. The key's values, never null.
    ArrayOfObjectPointers* pushFront(const K& key, IObject* object, bool_t* existed) override;
    ArrayOfObjectPointers* pushBack(const K& key, IObject* object, bool_t* existed) override;
    // The first or last key leaves with its values, unreleased; the number of values, 0 when empty.
    unsigned long popFront() override;
    unsigned long popBack() override;
    // The removals release the values and give their number, nulls included; 0 when nothing went.
    // A position of another map, or the end, removes nothing.
    unsigned long remove(iterator& position) override;
    unsigned long remove(const K& key) override;
    // From first through last, both included. A last at end(), or one that the walk from first never
    // meets, runs the removal through the last key; a position of another map removes nothing.
    unsigned long removeRange(iterator& first, iterator& last) override;
    // Only with another implementation object of this class and key (a wrapper stands for the one it
    // holds); anything else is refused with a WARNING.
    void swap(IHashMultiMapOfObjects<K>* other) override;
    iterator find(const K& key) override;
    iterator findConst(const K& key) const override;
    unsigned long count(const K& key) const override;
    HashMultiMapOfObjectsReserved<K>* getHashMultiMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const IHashMultiMapOfObjects<K>* p_src, bool_t deep);

    // Keys in chain order, each key's values in arrival order, null values included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        for (const typename Map::Entry* entry = m_map.m_head; entry != nullptr; entry = entry->m_next)
            for (unsigned long n = 0; n < entry->m_second.getSize(); ++n) fn(entry->m_second.getData()[n]);
    }

    Map m_map;
    HashMultiMapOfObjectsReserved<K>* m_reserved;

private:
    bool designatesEntry(const iterator& position) const
    {
        return position.m_container == &m_map && position.m_current != nullptr && !m_map.isEmpty();
    }
    // Releases the values of the entry and removes it; the number of values it held.
    unsigned long removeEntry(typename Map::Entry* entry);
};

QOR_DECLARE_KEYED_CONTAINER_RESERVED(TreeNodeHashMultiMapOfObjectsReserved, TreeNodeHashMultiMapOfObjects,
                                     ITreeNodeHashMultiMapOfObjects)

template <typename K>
class TreeNodeHashMultiMapOfObjects
    : public ContainerIdentity<TreeNodeHashMultiMapOfObjects<K>, Object, ITreeNodeHashMultiMapOfObjects<K>,
                               ITreeNodeHashMultiMapOfObjects<K>, QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID>,
      public TreeNodeParentLink<ITreeNodeHashMultiMapOfObjects<K> > {
public:
    static constexpr HeldObjectWalks heldObjectWalks = TREE_NODE_WALKS;

    TreeNodeHashMultiMapOfObjects();
    ~TreeNodeHashMultiMapOfObjects() override;

    // A non-null child records its parent first, then is appended under the key; a null child is
    // stored without a parent to set. The key's children.
    ArrayOfObjectPointers* pushFront(const K& key, ITreeNodeHashMultiMapOfObjects<K>* child) override;
    ArrayOfObjectPointers* pushBack(const K& key, ITreeNodeHashMultiMapOfObjects<K>* child) override;
    // Borrowed: the children of the key as the container holds them, or null.
    ArrayOfObjectPointers* findVectorOfNodes(const K& key) const override;
    ITreeNodeHashMultiMapOfObjects<K>* findNode(const K& key, unsigned long index) const override;
    ITreeNodeHashMultiMapOfObjects<K>* getParent(unsigned int level) const override;
    void setParent(ITreeNodeHashMultiMapOfObjects<K>* parent) override;
    IHashMultiMapOfObjects<K>* getNodes() const override;
    void clearNodes() override;
    TreeNodeHashMultiMapOfObjectsReserved<K>* getTreeNodeHashMultiMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t deep);

    // The children in the child container's order, null entries included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        forEachItemOf(m_nodes, fn);
    }

    // Owned with one reference; null without children.
    IHashMultiMapOfObjects<K>* m_nodes;
    TreeNodeHashMultiMapOfObjectsReserved<K>* m_reserved;

private:
    template <class Place>
    ArrayOfObjectPointers* addChild(ITreeNodeHashMultiMapOfObjects<K>* child, Place place);
};

QOR_DECLARE_KEYED_GUID_TREE_NODE(TreeNodeGUIDHashMultiMapOfObjects, TreeNodeHashMultiMapOfObjects,
                                 ITreeNodeGUIDHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects,
                                 QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID)

} // namespace qor

// One instance per container key (guid_t excluded), compiled in qor_containerOfObjectsMultiMap.cpp.
#define QOR_DECLARE_EXTERN_MULTI_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(extern template class qor::HashMultiMapOfObjectsReserved<K>; \
                                              extern template class qor::HashMultiMapOfObjects<K>; \
                                              extern template class qor::TreeNodeHashMultiMapOfObjectsReserved<K>; \
                                              extern template class qor::TreeNodeHashMultiMapOfObjects<K>; \
                                              extern template class qor::TreeNodeGUIDHashMultiMapOfObjectsReserved<K>; \
                                              extern template class qor::TreeNodeGUIDHashMultiMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_MULTI_MAP_OF_OBJECTS, , , )
#undef QOR_DECLARE_EXTERN_MULTI_MAP_OF_OBJECTS

#endif
