// qor::TreeNodeSortedMapOfObjects<K>: a tree node whose children are held under unique keys in a
// sorted map of objects, made with the first insert, and visited in ascending key order. A child
// records the node's top-level object as its parent once it is stored. The items are not
// serialized: reading and writing handle the qor::Object level only.
#ifndef QOR_CORE_CONTAINER_OF_OBJECTS_TREE_SORTED_MAP_H
#define QOR_CORE_CONTAINER_OF_OBJECTS_TREE_SORTED_MAP_H

#include "qor_containerOfObjectsSortedMap.h"

namespace qor {

template <typename K>
class TreeNodeSortedMapOfObjects;

// The entries of a sorted map of objects read through its interface (so a wrapper works as well),
// in ascending key order; the end is asked for anew at every step.
template <typename K, class Fn>
void forEachItemOf(const ISortedMapOfObjects<K>* map, Fn fn)
{
    if (map == nullptr) return;
    for (SortedMapOfObjectsConstIterator<K> position = map->beginConst(); position != map->endConst(); ++position)
        fn(position->m_second);
}

// The companion also runs the owner's insert level, which a wrapper extending the node calls with
// itself as the child's record.
template <typename K>
class TreeNodeSortedMapOfObjectsReserved
    : public ContainerReserved<TreeNodeSortedMapOfObjects<K>, ITreeNodeSortedMapOfObjects<K> > {
public:
    using ContainerReserved<TreeNodeSortedMapOfObjects<K>, ITreeNodeSortedMapOfObjects<K> >::m_object;

    explicit TreeNodeSortedMapOfObjectsReserved(TreeNodeSortedMapOfObjects<K>* owner)
        : ContainerReserved<TreeNodeSortedMapOfObjects<K>, ITreeNodeSortedMapOfObjects<K> >(owner)
    {
        QOR_ASSERT(m_object != NULL);
    }

    virtual bool_t insert_This(const K& key, ITreeNodeSortedMapOfObjects<K>* child)
    {
        QOR_ASSERT(m_object != NULL);
        return m_object->TreeNodeSortedMapOfObjects<K>::insert_This(key, child);
    }
};

template <typename K>
class TreeNodeSortedMapOfObjects
    : public ContainerIdentity<TreeNodeSortedMapOfObjects<K>, Object, ITreeNodeSortedMapOfObjects<K>,
                               ITreeNodeSortedMapOfObjects<K>, QOR_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID>,
      public TreeNodeParentLink<ITreeNodeSortedMapOfObjects<K> > {
public:
    static constexpr HeldObjectWalks heldObjectWalks = TREE_NODE_WALKS;

    TreeNodeSortedMapOfObjects();
    ~TreeNodeSortedMapOfObjects() override;

    // This class's insert_This, not virtual.
    bool_t insert(const K& key, ITreeNodeSortedMapOfObjects<K>* child) override;
    // Borrowed; null without children map or child under the key.
    ITreeNodeSortedMapOfObjects<K>* findNode(const K& key) const override;
    ITreeNodeSortedMapOfObjects<K>* getParent(unsigned int level) const override;
    void setParent(ITreeNodeSortedMapOfObjects<K>* parent) override;
    ISortedMapOfObjects<K>* getNodes() const override;
    void clearNodes() override;
    TreeNodeSortedMapOfObjectsReserved<K>* getTreeNodeSortedMapOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t deep);
    // Stores the child under the key, replacing (and releasing) the one held there, then links it to
    // this node. False, with nothing changed, for a key the map refuses (NaN). A null child is stored
    // with no parent to set. A displaced child that still names this node as its parent is unlinked.
    bool_t insert_This(const K& key, ITreeNodeSortedMapOfObjects<K>* child);

    // The children in ascending key order, null entries included.
    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        forEachItemOf(m_nodes, fn);
    }

    // Owned with one reference; null without children.
    ISortedMapOfObjects<K>* m_nodes;
    TreeNodeSortedMapOfObjectsReserved<K>* m_reserved;
};

} // namespace qor

// One instance per container key (guid_t excluded), compiled in qor_containerOfObjectsTreeSortedMap.cpp.
#define QOR_DECLARE_EXTERN_TREE_NODE_SORTED_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(extern template class qor::TreeNodeSortedMapOfObjectsReserved<K>; \
                                              extern template class qor::TreeNodeSortedMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_TREE_NODE_SORTED_MAP_OF_OBJECTS, , , )
#undef QOR_DECLARE_EXTERN_TREE_NODE_SORTED_MAP_OF_OBJECTS

#endif
