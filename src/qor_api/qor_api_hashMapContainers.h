// Interfaces of the hash maps of objects over a key type K: a map from K to a counted object
// reference in insertion order, a tree node whose children live in such a map, and that node with
// a child lookup by GUID. Operation lists follow the convention of qor_api_object.h; K is the
// template parameter of the interface that expands them. Keys are passed by constant reference.
#ifndef QOR_API_HASH_MAP_CONTAINERS_H
#define QOR_API_HASH_MAP_CONTAINERS_H

#include "qor_hashmap.h"
#include "qor_api_object.h"
#include "qor_types.h"

namespace qor {

template <typename K> class IHashMapOfObjects;
template <typename K> class ITreeNodeHashMapOfObjects;
template <typename K> class ITreeNodeGUIDHashMapOfObjects;

// Companions of the implementations, defined with them.
template <typename K> class HashMapOfObjectsReserved;
template <typename K> class TreeNodeHashMapOfObjectsReserved;
template <typename K> class TreeNodeGUIDHashMapOfObjectsReserved;

// A position in a hash map of objects: one entry of its insertion-ordered chain.
template <typename K>
using HashMapOfObjectsIterator = typename HashMapBase<K, IObject*, Hash<K>, EqualTo<K> >::iterator;

} // namespace qor

// pushFront/pushBack/insert refuse a present key (false) and then store its object through out.
#define QOR_IHASH_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::IHashMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(qor::HashMapOfObjectsIterator<K>, begin, (), (), ) \
    X(qor::HashMapOfObjectsIterator<K>, beginConst, (), (), const) \
    X(qor::HashMapOfObjectsIterator<K>, end, (), (), ) \
    X(qor::HashMapOfObjectsIterator<K>, endConst, (), (), const) \
    X(bool_t, isEmpty, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::IObject*, front, (), (), ) \
    X(qor::IObject*, frontConst, (), (), const) \
    X(qor::IObject*, back, (), (), ) \
    X(qor::IObject*, backConst, (), (), const) \
    X(bool_t, pushFront, (const K& key, qor::IObject* object, qor::IObject** out), (key, object, out), ) \
    X(bool_t, popFront, (), (), ) \
    X(bool_t, pushBack, (const K& key, qor::IObject* object, qor::IObject** out), (key, object, out), ) \
    X(bool_t, popBack, (), (), ) \
    X(bool_t, insert, \
      (const K& key, qor::HashMapOfObjectsIterator<K>& position, bool_t after, qor::IObject* object, \
       qor::IObject** out), \
      (key, position, after, object, out), ) \
    X(bool_t, remove, (qor::HashMapOfObjectsIterator<K>& position), (position), ) \
    X(bool_t, remove, (const K& key), (key), ) \
    X(bool_t, remove, (qor::HashMapOfObjectsIterator<K>& first, qor::HashMapOfObjectsIterator<K>& last), \
      (first, last), ) \
    X(void, swap, (qor::IHashMapOfObjects<K>* other), (other), ) \
    X(qor::HashMapOfObjectsIterator<K>, find, (const K& key), (key), ) \
    X(qor::HashMapOfObjectsIterator<K>, findConst, (const K& key), (key), const) \
    X(unsigned int, count, (const K& key), (key), const) \
    X(qor::HashMapOfObjectsReserved<K>*, getHashMapOfObjectsReserved, (), (), const)

// A map node keeps the first child of a key.
#define QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ITreeNodeHashMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(bool_t, pushFront, (const K& key, qor::ITreeNodeHashMapOfObjects<K>* child), (key, child), ) \
    X(bool_t, pushBack, (const K& key, qor::ITreeNodeHashMapOfObjects<K>* child), (key, child), ) \
    X(qor::ITreeNodeHashMapOfObjects<K>*, findNode, (const K& key), (key), const) \
    X(qor::ITreeNodeHashMapOfObjects<K>*, getParent, (unsigned int level), (level), const) \
    X(void, setParent, (qor::ITreeNodeHashMapOfObjects<K>* parent), (parent), ) \
    X(qor::IHashMapOfObjects<K>*, getNodes, (), (), const) \
    X(void, clearNodes, (), (), ) \
    X(qor::TreeNodeHashMapOfObjectsReserved<K>*, getTreeNodeHashMapOfObjectsReserved, (), (), const)

// recursive: also asks each child in turn.
#define QOR_ITREE_NODE_GUID_HASH_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(qor::ITreeNodeHashMapOfObjects<K>*, findNodeByGUID, (const guid_t& guid, bool_t recursive), \
      (guid, recursive), const) \
    X(qor::TreeNodeGUIDHashMapOfObjectsReserved<K>*, getTreeNodeGUIDHashMapOfObjectsReserved, (), (), const)

namespace qor {

template <typename K>
class IHashMapOfObjects : public virtual IObject {
public:
    ~IHashMapOfObjects() override {}
    QOR_IHASH_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename K>
class ITreeNodeHashMapOfObjects : public virtual IObject {
public:
    ~ITreeNodeHashMapOfObjects() override {}
    QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename K>
class ITreeNodeGUIDHashMapOfObjects : public virtual ITreeNodeHashMapOfObjects<K> {
public:
    ~ITreeNodeGUIDHashMapOfObjects() override {}
    QOR_ITREE_NODE_GUID_HASH_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
