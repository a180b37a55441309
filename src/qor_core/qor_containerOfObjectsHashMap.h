// The hash maps of objects and their tree-node forms, over the keys of qor_api_containers.h.
//
// qor::HashMapOfObjects<K>: counted object references under unique keys, iterated in insertion
// order (the chain of a qor::HashMap held by value). Each non-null value holds one reference of the
// map's, taken when it goes in and given up when it is removed, cleared or destroyed; pops hand the
// reference to the caller. Keys are stored by value and never counted: a pointer key is only an
// address.
//
// qor::TreeNodeHashMapOfObjects<K>: a tree node whose children are keyed in such a map, made with
// the first child; children record the node's top-level object as their parent.
// qor::TreeNodeGUIDHashMapOfObjects<K>: the same node, also finding its children by GUID.
//
// None of them serializes its items: reading and writing handle the qor::Object level only.
#ifndef QOR_CORE_CONTAINER_OF_OBJECTS_HASH_MAP_H
#define QOR_CORE_CONTAINER_OF_OBJECTS_HASH_MAP_H

#include "qor_containerOfObjects.h"
#include "qor_hashmap.h"

namespace qor {

template <typename K>
class HashMapOfObjects;
template <typename K>
class TreeNodeHashMapOfObjects;

// The entries of a map of objects read through its interface (so a wrapper works as well), in
// chain order.
template <typename K, class Fn>
void forEachItemOf(const IHashMapOfObjects<K>* map, Fn fn)
{
    if (map == nullptr) return;
    for (HashMapOfObjectsIterator<K> position = map->beginConst(); position != map->endConst(); ++position)
        fn(position->m_second);
}

QOR_DECLARE_KEYED_CONTAINER_RESERVED(HashMapOfObjectsReserved, HashMapOfObjects, IHashMapOfObjects)

template <typename K>
class HashMapOfObjects : public ContainerIdentity<HashMapOfObjects<K>, Object, IHashMapOfObjects<K>,
                                                  IHashMapOfObjects<K>, QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = FLAT_CONTAINER_WALKS;
    typedef HashMap<K, IObject*> Map;
    typedef HashMapOfObjectsIterator<K> iterator;

    HashMapOfObjects();
    ~HashMapOfObjects() override;

    iterator begin() override;
    iterator beginConst() const override;
    iterator end() override;
    iterator endConst() const override;
    bool_t isEmpty() const override;
    unsigned long getSize() const override;
    // The object of the first or last entry as stored; null on an empty map.
    IObject* front() override;
    IObject* frontConst() const override;
    IObject* back() override;
    IObject* backConst() const override;
    // A present key is refused (false): nothing stored or counted, out untouched. Otherwise a
    // non-null object gains one reference and out (when given) receives it.
    bool_t pushFront(const K& key, IObject* object, IObject** out) override;
    bool_t popFront() override;
    bool_t pushBack(const K& key, IObject* object, IObject** out) override;
    bool_t popBack() override;
    bool_t insert(const K& key, iterator& position, bool_t after, IObject* object, IObject** out) override;
    // false at end() or at a position of another map.
    bool_t remove(iterator& position) override;
    bool_t remove(const K& key) override;
    // From first up to, not including, last; true when an entry went. A last that the walk from
    // first never meets ends the run at the end of the chain.
    bool_t remove(iterator& first, iterator& last) override;
    // Only with another implementation object of this class and key (a wrapper stands for the one it
    // holds); anything else is refused with a WARNING.
    void swap(IHashMapOfObjects<K>* other) override;
    iterator find(const K& key) override;
    iterator findConst(const K& key) const override;
    unsigned int count(const K& key) const override;
    HashMapOfObjectsReserved<K>* getHashMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const IHashMapOfObjects<K>* p_src, bool_t deep);

    // Chain order, null entries included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        for (const typename Map::Entry* entry = m_hashMap.m_head; entry != nullptr; entry = entry->m_next)
            fn(entry->m_second);
    }

    Map m_hashMap;
    HashMapOfObjectsReserved<K>* m_reserved;
};

QOR_DECLARE_KEYED_CONTAINER_RESERVED(TreeNodeHashMapOfObjectsReserved, TreeNodeHashMapOfObjects,
                                     ITreeNodeHashMapOfObjects)

template <typename K>
class TreeNodeHashMapOfObjects
    : public ContainerIdentity<TreeNodeHashMapOfObjects<K>, Object, ITreeNodeHashMapOfObjects<K>,
                               ITreeNodeHashMapOfObjects<K>, QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID>,
      public TreeNodeParentLink<ITreeNodeHashMapOfObjects<K> > {
public:
    static constexpr HeldObjectWalks heldObjectWalks = TREE_NODE_WALKS;

    TreeNodeHashMapOfObjects();
    ~TreeNodeHashMapOfObjects() override;

    // A present key is refused and nothing changes; a null child is stored without a parent to set.
    bool_t pushFront(const K& key, ITreeNodeHashMapOfObjects<K>* child) override;
    bool_t pushBack(const K& key, ITreeNodeHashMapOfObjects<K>* child) override;
    ITreeNodeHashMapOfObjects<K>* findNode(const K& key) const override;
    ITreeNodeHashMapOfObjects<K>* getParent(unsigned int level) const override;
    void setParent(ITreeNodeHashMapOfObjects<K>* parent) override;
    IHashMapOfObjects<K>* getNodes() const override;
    void clearNodes() override;
    TreeNodeHashMapOfObjectsReserved<K>* getTreeNodeHashMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t deep);

    // The children in the child container's chain order, null entries included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        forEachItemOf(m_nodes, fn);
    }

    // Owned with one reference; null without children.
    IHashMapOfObjects<K>* m_nodes;
    TreeNodeHashMapOfObjectsReserved<K>* m_reserved;

private:
    template <class Place>
    bool_t addChild(ITreeNodeHashMapOfObjects<K>* child, Place place);
};

QOR_DECLARE_KEYED_GUID_TREE_NODE(TreeNodeGUIDHashMapOfObjects, TreeNodeHashMapOfObjects, ITreeNodeGUIDHashMapOfObjects,
                                 ITreeNodeHashMapOfObjects, QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID)

} // namespace qor

// One instance per container key, compiled in qor_containerOfObjectsHashMap.cpp (12 keys) and
// qor_containerOfObjectsTreeNodeHashMap.cpp (11 keys).
#define QOR_DECLARE_EXTERN_HASH_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    extern template class qor::HashMapOfObjectsReserved<K>; \
    extern template class qor::HashMapOfObjects<K>;
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_HASH_MAP_OF_OBJECTS, , , )
#undef QOR_DECLARE_EXTERN_HASH_MAP_OF_OBJECTS

#define QOR_DECLARE_EXTERN_TREE_NODE_HASH_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(extern template class qor::TreeNodeHashMapOfObjectsReserved<K>; \
                                              extern template class qor::TreeNodeHashMapOfObjects<K>; \
                                              extern template class qor::TreeNodeGUIDHashMapOfObjectsReserved<K>; \
                                              extern template class qor::TreeNodeGUIDHashMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_TREE_NODE_HASH_MAP_OF_OBJECTS, , , )
#undef QOR_DECLARE_EXTERN_TREE_NODE_HASH_MAP_OF_OBJECTS

#endif
