// The tree-node hash maps of objects and their GUID form, compiled once per container key
// (guid_t excluded).
#include "qor_containerOfObjectsHashMap.h"

namespace qor {

// ---- TreeNodeHashMapOfObjects

template <typename K>
TreeNodeHashMapOfObjects<K>::TreeNodeHashMapOfObjects() : m_nodes(nullptr), m_reserved(nullptr)
{
    m_reserved = new TreeNodeHashMapOfObjectsReserved<K>(this);
    TreeNodeHashMapOfObjects::init_This();
}

template <typename K>
TreeNodeHashMapOfObjects<K>::~TreeNodeHashMapOfObjects()
{
    TreeNodeHashMapOfObjects::release_This();
    m_reserved->release();
}

// Leaves a child container alone: its callers run this when there is none.
template <typename K>
void TreeNodeHashMapOfObjects<K>::init_This()
{
    this->storeParent(nullptr);
    m_nodes = nullptr;
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::release_This()
{
    TreeNodeHashMapOfObjects::clearNodes();
}

// Each child goes through the top-level node's pushBack (an outer node sees every copied child and
// becomes its parent); the copy's own reference is then given back, so the child container holds
// the only new one, also when the key was refused.
template <typename K>
void TreeNodeHashMapOfObjects<K>::copy_Backwards(const ITreeNodeHashMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    const IHashMapOfObjects<K>* sourceNodes = p_src->getNodes();
    if (sourceNodes == nullptr) return;
    ITreeNodeHashMapOfObjects<K>* top = this->topLevelNodeOf(this);
    for (HashMapOfObjectsIterator<K> position = sourceNodes->beginConst(); position != sourceNodes->endConst();
         ++position) {
        IObject* copied = copiedItem(position->m_second, deep);
        // Anything but a node of the kind (put in through getNodes) is not copied.
        ITreeNodeHashMapOfObjects<K>* node = dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(copied);
        if (copied == nullptr || node != nullptr) top->pushBack(position->m_first, node);
        if (copied != nullptr) copied->release();
    }
}

// The child container is made directly, so it cannot be missing afterwards.
template <typename K>
template <class Place>
bool_t TreeNodeHashMapOfObjects<K>::addChild(ITreeNodeHashMapOfObjects<K>* child, Place place)
{
    if (m_nodes == nullptr) m_nodes = new HashMapOfObjects<K>();
    if (!place(m_nodes, static_cast<IObject*>(child))) return 0;
    if (child != nullptr) child->setParent(this->topLevelNodeOf(this));
    return 1;
}

template <typename K>
bool_t TreeNodeHashMapOfObjects<K>::pushFront(const K& key, ITreeNodeHashMapOfObjects<K>* child)
{
    return addChild(child, [&](IHashMapOfObjects<K>* nodes, IObject* object) {
        return nodes->pushFront(key, object, nullptr);
    });
}

template <typename K>
bool_t TreeNodeHashMapOfObjects<K>::pushBack(const K& key, ITreeNodeHashMapOfObjects<K>* child)
{
    return addChild(child, [&](IHashMapOfObjects<K>* nodes, IObject* object) {
        return nodes->pushBack(key, object, nullptr);
    });
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::findNode(const K& key) const
{
    if (m_nodes == nullptr) return nullptr;
    HashMapOfObjectsIterator<K> position = m_nodes->findConst(key);
    if (position == m_nodes->endConst() || position->m_second == nullptr) return nullptr;
    return dynamic_cast<ITreeNodeHashMapOfObjects<K>*>(position->m_second);
}

template <typename K>
ITreeNodeHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getParent(unsigned int level) const
{
    return this->parentAt(level);
}

template <typename K>
void TreeNodeHashMapOfObjects<K>::setParent(ITreeNodeHashMapOfObjects<K>* parent)
{
    this->storeParent(parent);
}

template <typename K>
IHashMapOfObjects<K>* TreeNodeHashMapOfObjects<K>::getNodes() const
{
    return m_nodes;
}

// The node's own parent is left as it is; each child's setParent takes that child's lock.
template <typename K>
void TreeNodeHashMapOfObjects<K>::clearNodes()
{
    if (m_nodes == nullptr) return;
    detachChildNodes<ITreeNodeHashMapOfObjects<K> >(
        [&](auto fn) { forEachItemOf(m_nodes, fn); }, QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID,
        __PRETTY_FUNCTION__, "it->m_second->findClassGUID(ITreeNodeHashMapOfObjects<K>::getClassGUIDStatic())");
    m_nodes->release();
    m_nodes = nullptr;
}

template <typename K>
TreeNodeHashMapOfObjectsReserved<K>* TreeNodeHashMapOfObjects<K>::getTreeNodeHashMapOfObjectsReserved() const
{
    return m_reserved;
}

// ---- TreeNodeGUIDHashMapOfObjects

QOR_DEFINE_KEYED_GUID_TREE_NODE(TreeNodeGUIDHashMapOfObjects, TreeNodeHashMapOfObjects, ITreeNodeGUIDHashMapOfObjects,
                                ITreeNodeHashMapOfObjects)

} // namespace qor

#define QOR_INSTANTIATE_TREE_NODE_HASH_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(template class qor::TreeNodeHashMapOfObjectsReserved<K>; \
                                              template class qor::TreeNodeHashMapOfObjects<K>; \
                                              template class qor::TreeNodeGUIDHashMapOfObjectsReserved<K>; \
                                              template class qor::TreeNodeGUIDHashMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_TREE_NODE_HASH_MAP_OF_OBJECTS, , , )
#undef QOR_INSTANTIATE_TREE_NODE_HASH_MAP_OF_OBJECTS
