// The tree-node sorted maps of objects, compiled once per container key (guid_t excluded).
#include "qor_containerOfObjectsTreeSortedMap.h"

namespace qor {

template <typename K>
TreeNodeSortedMapOfObjects<K>::TreeNodeSortedMapOfObjects() : m_nodes(nullptr), m_reserved(nullptr)
{
    m_reserved = new TreeNodeSortedMapOfObjectsReserved<K>(this);
    TreeNodeSortedMapOfObjects::init_This();
}

template <typename K>
TreeNodeSortedMapOfObjects<K>::~TreeNodeSortedMapOfObjects()
{
    TreeNodeSortedMapOfObjects::release_This();
    m_reserved->release();
}

// Leaves a children map alone: its callers run this when there is none.
template <typename K>
void TreeNodeSortedMapOfObjects<K>::init_This()
{
    this->storeParent(nullptr);
    m_nodes = nullptr;
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::release_This()
{
    TreeNodeSortedMapOfObjects::clearNodes();
}

// Each child goes through the top-level node's insert (an outer node sees every copied child and
// becomes its parent); the copy's own reference is then given back, so the children map holds the
// only new one. Into a node with children a key present in both ends up with the source's child.
template <typename K>
void TreeNodeSortedMapOfObjects<K>::copy_Backwards(const ITreeNodeSortedMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    const ISortedMapOfObjects<K>* sourceNodes = p_src->getNodes();
    if (sourceNodes == nullptr) return;
    ITreeNodeSortedMapOfObjects<K>* top = this->topLevelNodeOf(this);
    for (SortedMapOfObjectsConstIterator<K> position = sourceNodes->beginConst(); position != sourceNodes->endConst();
         ++position) {
        IObject* copied = copiedItem(position->m_second, deep);
        // Anything but a node of the kind (put in through getNodes) is not copied.
        ITreeNodeSortedMapOfObjects<K>* node = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(copied);
        if (copied == nullptr || node != nullptr) top->insert(position->m_first, node);
        if (copied != nullptr) copied->release();
    }
}

// The new child is counted before the old one is given up (inside the map), so re-inserting the
// child that the map alone holds keeps it alive. The displaced child comes back to this level, so
// that its link to this node does not outlive its place here.
template <typename K>
bool_t TreeNodeSortedMapOfObjects<K>::insert_This(const K& key, ITreeNodeSortedMapOfObjects<K>* child)
{
    if (m_nodes == nullptr) m_nodes = new SortedMapOfObjects<K>();
    IObject* displaced = nullptr;
    if (!m_nodes->insert(key, child, &displaced)) return 0;
    ITreeNodeSortedMapOfObjects<K>* top = this->topLevelNodeOf(this);
    if (displaced != nullptr) {
        if (displaced != static_cast<IObject*>(child)) {
            ITreeNodeSortedMapOfObjects<K>* former = dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(displaced);
            ITreeNodeSortedMapOfObjects<K>* formerParent = former != nullptr ? former->getParent(1) : nullptr;
            if (formerParent == top) former->setParent(nullptr);
            if (formerParent != nullptr) formerParent->release();
        }
        displaced->release();
    }
    if (child != nullptr) child->setParent(top);
    return 1;
}

template <typename K>
bool_t TreeNodeSortedMapOfObjects<K>::insert(const K& key, ITreeNodeSortedMapOfObjects<K>* child)
{
    return TreeNodeSortedMapOfObjects::insert_This(key, child);
}

template <typename K>
ITreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::findNode(const K& key) const
{
    if (m_nodes == nullptr) return nullptr;
    return dynamic_cast<ITreeNodeSortedMapOfObjects<K>*>(m_nodes->find(key));
}

template <typename K>
ITreeNodeSortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getParent(unsigned int level) const
{
    return this->parentAt(level);
}

template <typename K>
void TreeNodeSortedMapOfObjects<K>::setParent(ITreeNodeSortedMapOfObjects<K>* parent)
{
    this->storeParent(parent);
}

template <typename K>
ISortedMapOfObjects<K>* TreeNodeSortedMapOfObjects<K>::getNodes() const
{
    return m_nodes;
}

// The node's own parent is left as it is; each child's setParent takes that child's lock.
template <typename K>
void TreeNodeSortedMapOfObjects<K>::clearNodes()
{
    if (m_nodes == nullptr) return;
    detachChildNodes<ITreeNodeSortedMapOfObjects<K> >(
        [&](auto fn) { forEachItemOf(m_nodes, fn); }, QOR_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID,
        __PRETTY_FUNCTION__, "it->m_second->findClassGUID(ITreeNodeSortedMapOfObjects<K>::getClassGUIDStatic())");
    m_nodes->release();
    m_nodes = nullptr;
}

template <typename K>
TreeNodeSortedMapOfObjectsReserved<K>* TreeNodeSortedMapOfObjects<K>::getTreeNodeSortedMapOfObjectsReserved() const
{
    return m_reserved;
}

} // namespace qor

#define QOR_INSTANTIATE_TREE_NODE_SORTED_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(template class qor::TreeNodeSortedMapOfObjectsReserved<K>; \
                                              template class qor::TreeNodeSortedMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_TREE_NODE_SORTED_MAP_OF_OBJECTS, , , )
#undef QOR_INSTANTIATE_TREE_NODE_SORTED_MAP_OF_OBJECTS
