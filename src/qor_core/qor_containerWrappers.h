// Wrappers of the object-container interfaces: the six sequence and tree-node sequence wrappers, and
// the keyed families (hash maps, multimaps, sorted maps and their tree-node forms) as class
// templates over the key type. Each creates its implementation through the container creation
// hooks and forwards every operation, arguments unchanged: a wrapper given as a copy source, swap
// partner or child reaches the implementation as that wrapper.
//
// The keyed families are compiled for the eleven wrapper keys in qor_api_core_container.cpp (no
// wrapper has the guid_t key); their lifecycle members need the implementation's companion class,
// so they compile only where that class is complete.
#ifndef QOR_CORE_CONTAINER_WRAPPERS_H
#define QOR_CORE_CONTAINER_WRAPPERS_H

#include "qor_api_containers.h"
#include "qor_containerOfObjects.h"
#include "qor_wrapperLevels.h"

// The sequence wrappers: (name without W/I, base wrapper, operation list of the level, lifecycle
// members), bases first.
#define QOR_SEQUENCE_CONTAINER_WRAPPERS(X) \
    X(ArrayOfObjects, WObject, QOR_IARRAY_OF_OBJECTS_OPERATIONS, QOR_SEQUENCE_WRAPPER_LEVELS) \
    X(TreeNodeArrayOfObjects, WObject, QOR_ITREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS, \
      QOR_TREE_NODE_SEQUENCE_WRAPPER_LEVELS) \
    X(TreeNodeGUIDArrayOfObjects, WTreeNodeArrayOfObjects, QOR_ITREE_NODE_GUID_ARRAY_OF_OBJECTS_OPERATIONS, \
      QOR_TREE_NODE_SEQUENCE_WRAPPER_LEVELS) \
    X(ListOfObjects, WObject, QOR_ILIST_OF_OBJECTS_OPERATIONS, QOR_SEQUENCE_WRAPPER_LEVELS) \
    X(TreeNodeListOfObjects, WObject, QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS, \
      QOR_TREE_NODE_SEQUENCE_WRAPPER_LEVELS) \
    X(TreeNodeGUIDListOfObjects, WTreeNodeListOfObjects, QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS, \
      QOR_TREE_NODE_SEQUENCE_WRAPPER_LEVELS)

// The tree-node sorted map also hands a child to its companion's insert level, as the child
// wrapper itself.
#define QOR_TREE_NODE_SORTED_MAP_WRAPPER_LEVELS(Wrapper, Name) \
    QOR_CONTAINER_WRAPPER_LEVELS(Wrapper, Name) \
    void insert_This(const K& key, Wrapper* child) \
    { \
        this->m_interface##Name->get##Name##Reserved()->insert_This(key, child); \
    }

// The keyed families: (name without W/I, base wrapper over K, operation list of the level,
// lifecycle members), bases first.
#define QOR_KEYED_CONTAINER_WRAPPERS(X) \
    X(HashMapOfObjects, WObject, QOR_IHASH_MAP_OF_OBJECTS_OPERATIONS, QOR_CONTAINER_WRAPPER_LEVELS) \
    X(TreeNodeHashMapOfObjects, WObject, QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS, \
      QOR_CONTAINER_WRAPPER_LEVELS) \
    X(TreeNodeGUIDHashMapOfObjects, WTreeNodeHashMapOfObjects<K>, \
      QOR_ITREE_NODE_GUID_HASH_MAP_OF_OBJECTS_OPERATIONS, QOR_CONTAINER_WRAPPER_LEVELS) \
    X(HashMultiMapOfObjects, WObject, QOR_IHASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, QOR_CONTAINER_WRAPPER_LEVELS) \
    X(TreeNodeHashMultiMapOfObjects, WObject, QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, \
      QOR_CONTAINER_WRAPPER_LEVELS) \
    X(TreeNodeGUIDHashMultiMapOfObjects, WTreeNodeHashMultiMapOfObjects<K>, \
      QOR_ITREE_NODE_GUID_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, QOR_CONTAINER_WRAPPER_LEVELS) \
    X(SortedMapOfObjects, WObject, QOR_ISORTED_MAP_OF_OBJECTS_OPERATIONS, QOR_CONTAINER_WRAPPER_LEVELS) \
    X(TreeNodeSortedMapOfObjects, WObject, QOR_ITREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS, \
      QOR_TREE_NODE_SORTED_MAP_WRAPPER_LEVELS)

namespace qor {

#define QOR_DECLARE_SEQUENCE_CONTAINER_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_SEQUENCE_CONTAINER_WRAPPERS(QOR_DECLARE_SEQUENCE_CONTAINER_WRAPPER)
#undef QOR_DECLARE_SEQUENCE_CONTAINER_WRAPPER

// The base's m_interfaceObject is named in the class body, where a base that depends on K is not
// searched: the using-declaration brings it in.
#define QOR_DECLARE_KEYED_CONTAINER_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    template <typename K> \
    class W##Name : public Base, public virtual I##Name<K> { \
    public: \
        using Base::m_interfaceObject; \
        QOR_WRAPPER_CLASS_BODY_OF(W##Name, Base, Name, qor::I##Name<K>, qor_createObject<qor::I##Name<K> >(), \
                                  OPERATIONS) \
        LEVELS(W##Name, Name) \
    }; \
    template <typename K> \
    W##Name<K>::~W##Name() \
    { \
    }
QOR_KEYED_CONTAINER_WRAPPERS(QOR_DECLARE_KEYED_CONTAINER_WRAPPER)
#undef QOR_DECLARE_KEYED_CONTAINER_WRAPPER

} // namespace qor

#endif
