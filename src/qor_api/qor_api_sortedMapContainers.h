// Interfaces of the sorted maps of objects over a key type K: a map from K to a counted object
// reference in key order, and a tree node whose children live in such a map. Operation lists follow
// the convention of qor_api_object.h. The map template qor::SortedMap comes with the sorted-map
// containers; only its iterator types are named here.
#ifndef QOR_API_SORTED_MAP_CONTAINERS_H
#define QOR_API_SORTED_MAP_CONTAINERS_H

#include "qor_api_object.h"
#include "qor_types.h"

namespace qor {

template <typename K, typename V> class SortedMap;

template <typename K> class ISortedMapOfObjects;
template <typename K> class ITreeNodeSortedMapOfObjects;

template <typename K> class SortedMapOfObjectsReserved;
template <typename K> class TreeNodeSortedMapOfObjectsReserved;

// In-order positions; they stay valid only while the map is unchanged.
template <typename K>
using SortedMapOfObjectsIterator = typename SortedMap<K, IObject*>::iterator;
template <typename K>
using SortedMapOfObjectsConstIterator = typename SortedMap<K, IObject*>::const_iterator;

} // namespace qor

// insert stores the object the key held before through previous (optional).
#define QOR_ISORTED_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ISortedMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(qor::SortedMapOfObjectsIterator<K>, begin, (), (), ) \
    X(qor::SortedMapOfObjectsConstIterator<K>, beginConst, (), (), const) \
    X(qor::SortedMapOfObjectsIterator<K>, end, (), (), ) \
    X(qor::SortedMapOfObjectsConstIterator<K>, endConst, (), (), const) \
    X(bool_t, isEmpty, (), (), const) \
    X(unsigned int, getSize, (), (), const) \
    X(bool_t, insert, (const K& key, qor::IObject* object, qor::IObject** previous), (key, object, previous), ) \
    X(bool_t, remove, (const K& key), (key), ) \
    X(qor::IObject*, find, (const K& key), (key), const) \
    X(qor::SortedMapOfObjectsReserved<K>*, getSortedMapOfObjectsReserved, (), (), const)

#define QOR_ITREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ITreeNodeSortedMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(bool_t, insert, (const K& key, qor::ITreeNodeSortedMapOfObjects<K>* child), (key, child), ) \
    X(qor::ITreeNodeSortedMapOfObjects<K>*, findNode, (const K& key), (key), const) \
    X(qor::ITreeNodeSortedMapOfObjects<K>*, getParent, (unsigned int level), (level), const) \
    X(void, setParent, (qor::ITreeNodeSortedMapOfObjects<K>* parent), (parent), ) \
    X(qor::ISortedMapOfObjects<K>*, getNodes, (), (), const) \
    X(void, clearNodes, (), (), ) \
    X(qor::TreeNodeSortedMapOfObjectsReserved<K>*, getTreeNodeSortedMapOfObjectsReserved, (), (), const)

namespace qor {

template <typename K>
class ISortedMapOfObjects : public virtual IObject {
public:
    ~ISortedMapOfObjects() override {}
    QOR_ISORTED_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename K>
class ITreeNodeSortedMapOfObjects : public virtual IObject {
public:
    ~ITreeNodeSortedMapOfObjects() override {}
    QOR_ITREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
