// Interfaces of the hash multimaps of objects over a key type K: one entry per distinct key in
// insertion order, each holding an array of counted object references; the tree node whose children
// live in such a multimap; and that node with a child lookup by GUID. Operation lists follow the
// convention of qor_api_object.h. Keys are passed by constant reference.
#ifndef QOR_API_MULTI_MAP_CONTAINERS_H
#define QOR_API_MULTI_MAP_CONTAINERS_H

#include "qor_array.h"
#include "qor_hashmultimap.h"
#include "qor_api_object.h"
#include "qor_types.h"

namespace qor {

template <typename K> class IHashMultiMapOfObjects;
template <typename K> class ITreeNodeHashMultiMapOfObjects;
template <typename K> class ITreeNodeGUIDHashMultiMapOfObjects;

template <typename K> class HashMultiMapOfObjectsReserved;
template <typename K> class TreeNodeHashMultiMapOfObjectsReserved;
template <typename K> class TreeNodeGUIDHashMultiMapOfObjectsReserved;

// A position in a multimap of objects: one distinct key with its values.
template <typename K>
using HashMultiMapOfObjectsIterator = typename HashMultiMapBase<K, IObject*, Hash<K>, EqualTo<K> >::iterator;

// The values stored under one key, in arrival order.
typedef Array<IObject*> ArrayOfObjectPointers;

} // namespace qor

// existed (optional) receives 1 when the key already had an entry. The removing operations give
// the number of values the (last) dropped key held; the pops do not release them.
#define QOR_IHASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::IHashMultiMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(qor::HashMultiMapOfObjectsIterator<K>, begin, (), (), ) \
    X(qor::HashMultiMapOfObjectsIterator<K>, beginConst, (), (), const) \
    X(qor::HashMultiMapOfObjectsIterator<K>, end, (), (), ) \
    X(qor::HashMultiMapOfObjectsIterator<K>, endConst, (), (), const) \
    X(bool_t, isEmpty, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::ArrayOfObjectPointers*, front, (), (), ) \
    X(const qor::ArrayOfObjectPointers*, frontConst, (), (), const) \
    X(qor::ArrayOfObjectPointers*, back, (), (), ) \
    X(const qor::ArrayOfObjectPointers*, backConst, (), (), const) \
    X(qor::ArrayOfObjectPointers*, pushFront, (const K& key, qor::IObject* object, bool_t* existed), \
      (key, object, existed), ) \
    X(unsigned long, popFront, (), (), ) \
    X(qor::ArrayOfObjectPointers*, pushBack, (const K& key, qor::IObject* object, bool_t* existed), \
      (key, object, existed), ) \
    X(unsigned long, popBack, (), (), ) \
    X(unsigned long, remove, (qor::HashMultiMapOfObjectsIterator<K>& position), (position), ) \
    X(unsigned long, remove, (const K& key), (key), ) \
    X(unsigned long, removeRange, \
      (qor::HashMultiMapOfObjectsIterator<K>& first, qor::HashMultiMapOfObjectsIterator<K>& last), (first, last), ) \
    X(void, swap, (qor::IHashMultiMapOfObjects<K>* other), (other), ) \
    X(qor::HashMultiMapOfObjectsIterator<K>, find, (const K& key), (key), ) \
    X(qor::HashMultiMapOfObjectsIterator<K>, findConst, (const K& key), (key), const) \
    X(unsigned long, count, (const K& key), (key), const) \
    X(qor::HashMultiMapOfObjectsReserved<K>*, getHashMultiMapOfObjectsReserved, (), (), const)

#define QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ITreeNodeHashMultiMapOfObjects<K>* source, bool_t deep), (source, deep), ) \
    X(qor::ArrayOfObjectPointers*, pushFront, (const K& key, qor::ITreeNodeHashMultiMapOfObjects<K>* child), \
      (key, child), ) \
    X(qor::ArrayOfObjectPointers*, pushBack, (const K& key, qor::ITreeNodeHashMultiMapOfObjects<K>* child), \
      (key, child), ) \
    X(qor::ArrayOfObjectPointers*, findVectorOfNodes, (const K& key), (key), const) \
    X(qor::ITreeNodeHashMultiMapOfObjects<K>*, findNode, (const K& key, unsigned long index), (key, index), const) \
    X(qor::ITreeNodeHashMultiMapOfObjects<K>*, getParent, (unsigned int level), (level), const) \
    X(void, setParent, (qor::ITreeNodeHashMultiMapOfObjects<K>* parent), (parent), ) \
    X(qor::IHashMultiMapOfObjects<K>*, getNodes, (), (), const) \
    X(void, clearNodes, (), (), ) \
    X(qor::TreeNodeHashMultiMapOfObjectsReserved<K>*, getTreeNodeHashMultiMapOfObjectsReserved, (), (), const)

#define QOR_ITREE_NODE_GUID_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(X) \
    X(qor::ITreeNodeHashMultiMapOfObjects<K>*, findNodeByGUID, (const guid_t& guid, bool_t recursive), \
      (guid, recursive), const) \
    X(qor::TreeNodeGUIDHashMultiMapOfObjectsReserved<K>*, getTreeNodeGUIDHashMultiMapOfObjectsReserved, (), (), \
      const)

namespace qor {

template <typename K>
class IHashMultiMapOfObjects : public virtual IObject {
public:
    ~IHashMultiMapOfObjects() override {}
    QOR_IHASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename K>
class ITreeNodeHashMultiMapOfObjects : public virtual IObject {
public:
    ~ITreeNodeHashMultiMapOfObjects() override {}
    QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename K>
class ITreeNodeGUIDHashMultiMapOfObjects : public virtual ITreeNodeHashMultiMapOfObjects<K> {
public:
    ~ITreeNodeGUIDHashMultiMapOfObjects() override {}
    QOR_ITREE_NODE_GUID_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
