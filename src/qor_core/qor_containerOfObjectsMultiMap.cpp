// The multimaps of objects, their tree nodes and the GUID tree nodes, compiled once per container key
// (guid_t excluded).
#include "qor_containerOfObjectsMultiMap.h"

namespace qor {

// ---- HashMultiMapOfObjects

// The map has no level of its own to set up, so the constructor runs no init_This.
template <typename K>
HashMultiMapOfObjects<K>::HashMultiMapOfObjects() : m_reserved(nullptr)
{
    m_reserved = new HashMultiMapOfObjectsReserved<K>(this);
}

template <typename K>
HashMultiMapOfObjects<K>::~HashMultiMapOfObjects()
{
    HashMultiMapOfObjects::release_This();
    m_reserved->release();
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::begin()
{
    return m_map.begin();
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::beginConst() const
{
    return m_map.beginConst();
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::end()
{
    return m_map.end();
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::endConst() const
{
    return m_map.endConst();
}

template <typename K>
bool_t HashMultiMapOfObjects<K>::isEmpty() const
{
    return m_map.isEmpty();
}

template <typename K>
unsigned long HashMultiMapOfObjects<K>::getSize() const
{
    return m_map.getSize();
}

template <typename K>
ArrayOfObjectPointers* HashMultiMapOfObjects<K>::front()
{
    return m_map.front();
}

template <typename K>
const ArrayOfObjectPointers* HashMultiMapOfObjects<K>::frontConst() const
{
    return m_map.frontConst();
}

template <typename K>
ArrayOfObjectPointers* HashMultiMapOfObjects<K>::back()
{
    return m_map.back();
}

template <typename K>
const ArrayOfObjectPointers* HashMultiMapOfObjects<K>::backConst() const
{
    return m_map.backConst();
}

// The reference is taken once the object is stored.
template <typename K>
ArrayOfObjectPointers* HashMultiMapOfObjects<K>::pushFront(const K& key, IObject* object, bool_t* existed)
{
    ArrayOfObjectPointers* values = m_map.pushFront(key, object, existed);
    if (object != nullptr) object->addRef();
    return values;
}

template <typename K>
ArrayOfObjectPointers* HashMultiMapOfObjects<K>::pushBack(const K& key, IObject* object, bool_t* existed)
{
    ArrayOfObjectPointers* values = m_map.pushBack(key, object, existed);
    if (object != nullptr) object->addRef();
    return values;
}

// By position, so that a key equal to no key (NaN) leaves as well.
template <typename K>
unsigned long HashMultiMapOfObjects<K>::popFront()
{
    return m_map.popFront();
}

template <typename K>
unsigned long HashMultiMapOfObjects<K>::popBack()
{
    return m_map.popBack();
}

// The values are released while their entry is still in the map.
template <typename K>
unsigned long HashMultiMapOfObjects<K>::removeEntry(typename Map::Entry* entry)
{
    const ArrayOfObjectPointers& values = entry->m_second;
    for (unsigned long n = 0; n < values.getSize(); ++n)
        if (values.getData()[n] != nullptr) values.getData()[n]->release();
    iterator position(&m_map, entry, entry->m_prev);
    return m_map.removeByPosition(position);
}

template <typename K>
unsigned long HashMultiMapOfObjects<K>::remove(iterator& position)
{
    if (!designatesEntry(position)) return 0;
    return removeEntry(position.m_current);
}

template <typename K>
unsigned long HashMultiMapOfObjects<K>::remove(const K& key)
{
    iterator position = m_map.find(key);
    return remove(position);
}

// Every value of the run is released first, then the entries go in key order. The run is counted
// before anything is removed, so the removal never needs to find last again.
template <typename K>
unsigned long HashMultiMapOfObjects<K>::removeRange(iterator& first, iterator& last)
{
    if (!designatesEntry(first) || last.m_container != &m_map) return 0;
    typedef typename Map::Entry Entry;
    unsigned long runLength = 0;
    for (Entry* entry = first.m_current; entry != nullptr; entry = entry->m_next) {
        const ArrayOfObjectPointers& values = entry->m_second;
        for (unsigned long n = 0; n < values.getSize(); ++n)
            if (values.getData()[n] != nullptr) values.getData()[n]->release();
        ++runLength;
        if (entry == last.m_current) break;
    }
    unsigned long removedValues = 0;
    Entry* entry = first.m_current;
    for (unsigned long removed = 0; removed < runLength; ++removed) {
        Entry* next = entry->m_next;
        iterator position(&m_map, entry, entry->m_prev);
        removedValues += m_map.removeByPosition(position);
        entry = next;
    }
    return removedValues;
}

template <typename K>
void HashMultiMapOfObjects<K>::swap(IHashMultiMapOfObjects<K>* other)
{
    HashMultiMapOfObjects* partner = nullptr;
    if (other != nullptr)
        partner = dynamic_cast<HashMultiMapOfObjects*>(
            other->findInterfaceObjectByClassGUID(QOR_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID));
    if (partner == nullptr) {
        QOR_LOG_WARNING("The map to swap with is not a %s object, nothing is exchanged", this->getClassName().m_data);
        return;
    }
    m_map.swap(partner->m_map);
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::find(const K& key)
{
    return m_map.find(key);
}

template <typename K>
HashMultiMapOfObjectsIterator<K> HashMultiMapOfObjects<K>::findConst(const K& key) const
{
    return m_map.findConst(key);
}

template <typename K>
unsigned long HashMultiMapOfObjects<K>::count(const K& key) const
{
    return m_map.count(key);
}

template <typename K>
HashMultiMapOfObjectsReserved<K>* HashMultiMapOfObjects<K>::getHashMultiMapOfObjectsReserved() const
{
    return m_reserved;
}

template <typename K>
void HashMultiMapOfObjects<K>::init_This()
{
}

// Releases key by key, value by value, while the chain is intact; then empties the map.
template <typename K>
void HashMultiMapOfObjects<K>::release_This()
{
    forEachHeldObject([](IObject* object) {
        if (object != nullptr) object->release();
    });
    m_map.clear();
}

// Appends the source's values (read through its interface) under their keys: after this map's
// own values for a key it already holds, new keys last. Each stored value brings the one reference
// obtained for it.
template <typename K>
void HashMultiMapOfObjects<K>::copy_Backwards(const IHashMultiMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    for (iterator position = p_src->beginConst(); position != p_src->endConst(); ++position) {
        const ArrayOfObjectPointers& values = position->m_second;
        for (unsigned long n = 0; n < values.getSize(); ++n)
            m_map.pushBack(position->m_first, copiedItem(values.getData()[n], deep), nullptr);
    }
}

// ---- TreeNodeHashMultiMapOfObjects

template <typename K>
TreeNodeHashMultiMapOfObjects<K>::TreeNodeHashMultiMapOfObjects() : m_nodes(nullptr), m_reserved(nullptr)
{
    m_reserved = new TreeNodeHashMultiMapOfObjectsReserved<K>(this);
    TreeNodeHashMultiMapOfObjects::init_This();
}

template <typename K>
TreeNodeHashMultiMapOfObjects<K>::~TreeNodeHashMultiMapOfObjects()
{
    TreeNodeHashMultiMapOfObjects::release_This();
    m_reserved->release();
}

// Leaves a child container alone: its callers run this when there is none.
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::init_This()
{
    this->storeParent(nullptr);
    m_nodes = nullptr;
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::release_This()
{
    TreeNodeHashMultiMapOfObjects::clearNodes();
}

// Each child goes through the top-level node's pushBack (an outer node sees every copied child and
// becomes its parent); the copy's own reference is then given back, so the child container holds
// the only new one. Into a node with children the copies come after its own under each key.
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::copy_Backwards(const ITreeNodeHashMultiMapOfObjects<K>* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    const IHashMultiMapOfObjects<K>* sourceNodes = p_src->getNodes();
    if (sourceNodes == nullptr) return;
    ITreeNodeHashMultiMapOfObjects<K>* top = this->topLevelNodeOf(this);
    for (HashMultiMapOfObjectsIterator<K> position = sourceNodes->beginConst(); position != sourceNodes->endConst();
         ++position) {
        const ArrayOfObjectPointers& children = position->m_second;
        for (unsigned long n = 0; n < children.getSize(); ++n) {
            IObject* copied = copiedItem(children.getData()[n], deep);
            // Anything but a node of the kind (put in through getNodes) is not copied.
            ITreeNodeHashMultiMapOfObjects<K>* node = dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(copied);
            if (copied == nullptr || node != nullptr) top->pushBack(position->m_first, node);
            if (copied != nullptr) copied->release();
        }
    }
}

// The child container is made directly; the parent is set before the child is stored.
template <typename K>
template <class Place>
ArrayOfObjectPointers* TreeNodeHashMultiMapOfObjects<K>::addChild(ITreeNodeHashMultiMapOfObjects<K>* child,
                                                                  Place place)
{
    if (m_nodes == nullptr) m_nodes = new HashMultiMapOfObjects<K>();
    if (child != nullptr) child->setParent(this->topLevelNodeOf(this));
    return place(m_nodes, static_cast<IObject*>(child));
}

template <typename K>
ArrayOfObjectPointers* TreeNodeHashMultiMapOfObjects<K>::pushFront(const K& key,
                                                                   ITreeNodeHashMultiMapOfObjects<K>* child)
{
    return addChild(child, [&](IHashMultiMapOfObjects<K>* nodes, IObject* object) {
        return nodes->pushFront(key, object, nullptr);
    });
}

template <typename K>
ArrayOfObjectPointers* TreeNodeHashMultiMapOfObjects<K>::pushBack(const K& key,
                                                                  ITreeNodeHashMultiMapOfObjects<K>* child)
{
    return addChild(child, [&](IHashMultiMapOfObjects<K>* nodes, IObject* object) {
        return nodes->pushBack(key, object, nullptr);
    });
}

template <typename K>
ArrayOfObjectPointers* TreeNodeHashMultiMapOfObjects<K>::findVectorOfNodes(const K& key) const
{
    if (m_nodes == nullptr) return nullptr;
    HashMultiMapOfObjectsIterator<K> position = m_nodes->findConst(key);
    if (position == m_nodes->endConst()) return nullptr;
    return &position->m_second;
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::findNode(const K& key, unsigned long index) const
{
    const ArrayOfObjectPointers* children = findVectorOfNodes(key);
    if (children == nullptr || index >= children->getSize()) return nullptr;
    return dynamic_cast<ITreeNodeHashMultiMapOfObjects<K>*>(children->getData()[index]);
}

template <typename K>
ITreeNodeHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getParent(unsigned int level) const
{
    return this->parentAt(level);
}

template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::setParent(ITreeNodeHashMultiMapOfObjects<K>* parent)
{
    this->storeParent(parent);
}

template <typename K>
IHashMultiMapOfObjects<K>* TreeNodeHashMultiMapOfObjects<K>::getNodes() const
{
    return m_nodes;
}

// The node's own parent is left as it is; each child's setParent takes that child's lock.
template <typename K>
void TreeNodeHashMultiMapOfObjects<K>::clearNodes()
{
    if (m_nodes == nullptr) return;
    detachChildNodes<ITreeNodeHashMultiMapOfObjects<K> >(
        [&](auto fn) { forEachItemOf(m_nodes, fn); }, QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID,
        __PRETTY_FUNCTION__,
        "it->m_second.getData()[n]->findClassGUID(ITreeNodeHashMultiMapOfObjects<K>::getClassGUIDStatic())");
    m_nodes->release();
    m_nodes = nullptr;
}

template <typename K>
TreeNodeHashMultiMapOfObjectsReserved<K>* TreeNodeHashMultiMapOfObjects<K>::getTreeNodeHashMultiMapOfObjectsReserved()
    const
{
    return m_reserved;
}

// ---- TreeNodeGUIDHashMultiMapOfObjects

QOR_DEFINE_KEYED_GUID_TREE_NODE(TreeNodeGUIDHashMultiMapOfObjects, TreeNodeHashMultiMapOfObjects,
                                ITreeNodeGUIDHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects)

} // namespace qor

#define QOR_INSTANTIATE_MULTI_MAP_OF_OBJECTS(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(template class qor::HashMultiMapOfObjectsReserved<K>; \
                                              template class qor::HashMultiMapOfObjects<K>; \
                                              template class qor::TreeNodeHashMultiMapOfObjectsReserved<K>; \
                                              template class qor::TreeNodeHashMultiMapOfObjects<K>; \
                                              template class qor::TreeNodeGUIDHashMultiMapOfObjectsReserved<K>; \
                                              template class qor::TreeNodeGUIDHashMultiMapOfObjects<K>;)
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_MULTI_MAP_OF_OBJECTS, , , )
#undef QOR_INSTANTIATE_MULTI_MAP_OF_OBJECTS
