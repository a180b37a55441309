// Interfaces of the sequence containers of objects and their tree-node forms: arrays and lists of
// counted object references, and nodes whose children live in such a sequence. Operation lists
// follow the convention of qor_api_object.h. A tree node's parent link carries no reference; getParent,
// getRoot and findParentByGUID add one to the node they return.
#ifndef QOR_API_SEQUENCE_CONTAINERS_H
#define QOR_API_SEQUENCE_CONTAINERS_H

#include "qor_list.h"
#include "qor_api_object.h"
#include "qor_types.h"

namespace qor {

// Forward declarations are enough for the operation lists below, since their signatures name these
// classes only through pointers. They are not enough for a class used as a base, which must be
// fully defined first.
class IArrayOfObjects;
class ITreeNodeArrayOfObjects;
class ITreeNodeGUIDArrayOfObjects;
class IListOfObjects;
class ITreeNodeListOfObjects;
class ITreeNodeGUIDListOfObjects;

// Companions of the implementations, defined with them.
class ArrayOfObjectsReserved;
// These stay incomplete here: code that sees only this header can pass such a pointer on but
// cannot look inside it. A GUID form has two of these getters, the one it inherits from the plain
// node and its own.
class TreeNodeArrayOfObjectsReserved;
class TreeNodeGUIDArrayOfObjectsReserved;
class ListOfObjectsReserved;
class TreeNodeListOfObjectsReserved;
class TreeNodeGUIDListOfObjectsReserved;

// A position in a list of objects.
typedef List<IObject*>::iterator ListOfObjectsIterator;

} // namespace qor

// Items gain a reference when stored and are released when removed or replaced.
#define QOR_IARRAY_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::IArrayOfObjects* source, bool_t deep), (source, deep), ) \
    X(void, replace, (unsigned int index, qor::IObject* object), (index, object), ) \
    X(qor::IObject*, get, (unsigned int index), (index), ) \
    X(void, pushBack, (qor::IObject* object), (object), ) \
    X(void, popBack, (qor::IObject** out, unsigned long count), (out, count), ) \
    X(qor::IObject**, getData, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(unsigned long, getAllocatedSize, (), (), const) \
    X(qor::ArrayOfObjectsReserved*, getArrayOfObjectsReserved, (), (), const)

// The GUID forms inherit the plain tree-node operations and append their own.
#define QOR_ITREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ITreeNodeArrayOfObjects* source, bool_t deep), (source, deep), ) \
    X(bool_t, pushBack, (qor::ITreeNodeArrayOfObjects* child), (child), ) \
    X(qor::ITreeNodeArrayOfObjects*, getParent, (unsigned int level), (level), const) \
    X(void, setParent, (qor::ITreeNodeArrayOfObjects* parent), (parent), ) \
    X(qor::IArrayOfObjects*, getNodes, (), (), const) \
    X(void, clearNodes, (), (), ) \
    X(qor::TreeNodeArrayOfObjectsReserved*, getTreeNodeArrayOfObjectsReserved, (), (), const)

// findNodeByGUID returns the plain node type, so a caller that wants the GUID operations on the
// result has to cast down. The parameter and argument lists stand in parentheses so that their
// commas do not split them into further macro arguments.
#define QOR_ITREE_NODE_GUID_ARRAY_OF_OBJECTS_OPERATIONS(X) \
    X(qor::ITreeNodeArrayOfObjects*, findNodeByGUID, (const guid_t& guid, bool_t recursive), (guid, recursive), \
      const) \
    X(qor::TreeNodeGUIDArrayOfObjectsReserved*, getTreeNodeGUIDArrayOfObjectsReserved, (), (), const)

// The Const forms return the same iterator type as the others, so a position taken from a const
// list is not itself read-only. insert, remove and removeRange take their positions by non-const
// reference: the caller needs a named iterator and cannot pass the result of begin() directly.
#define QOR_ILIST_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::IListOfObjects* source, bool_t deep), (source, deep), ) \
    X(qor::ListOfObjectsIterator, begin, (), (), ) \
    X(qor::ListOfObjectsIterator, beginConst, (), (), const) \
    X(qor::ListOfObjectsIterator, end, (), (), ) \
    X(qor::ListOfObjectsIterator, endConst, (), (), const) \
    X(bool_t, isEmpty, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::IObject*, front, (), (), ) \
    X(qor::IObject*, frontConst, (), (), const) \
    X(qor::IObject*, back, (), (), ) \
    X(qor::IObject*, backConst, (), (), const) \
    X(bool_t, pushFront, (qor::IObject* object), (object), ) \
    X(void, popFront, (), (), ) \
    X(bool_t, pushBack, (qor::IObject* object), (object), ) \
    X(void, popBack, (), (), ) \
    X(void, insert, (qor::ListOfObjectsIterator& position, bool_t after, qor::IObject* object), \
      (position, after, object), ) \
    X(void, remove, (qor::ListOfObjectsIterator& position), (position), ) \
    X(void, removeRange, (qor::ListOfObjectsIterator& first, qor::ListOfObjectsIterator& last), (first, last), ) \
    X(void, swap, (qor::IListOfObjects* other), (other), ) \
    X(qor::ListOfObjectsIterator, find, (qor::IObject* object), (object), ) \
    X(qor::ListOfObjectsIterator, findConst, (qor::IObject* object), (object), const) \
    X(unsigned long, count, (qor::IObject* object), (object), const) \
    X(qor::ListOfObjectsReserved*, getListOfObjectsReserved, (), (), const)

// A node is not itself a list; it hands out its children through getNodes, whose items are plain
// IObject pointers. Adding a child here demands a tree node, while the list's own pushBack accepts
// any object and is told of no parent. Since getParent adds a reference, climbing two levels by
// repeated calls leaves two references to release.
#define QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(X) \
    X(void, setItems, (const qor::ITreeNodeListOfObjects* source, bool_t deep), (source, deep), ) \
    X(bool_t, pushFront, (qor::ITreeNodeListOfObjects* child), (child), ) \
    X(bool_t, pushBack, (qor::ITreeNodeListOfObjects* child), (child), ) \
    X(bool_t, remove, (qor::ITreeNodeListOfObjects* child), (child), ) \
    X(qor::ITreeNodeListOfObjects*, getParent, (unsigned int level), (level), const) \
    X(void, setParent, (qor::ITreeNodeListOfObjects* parent), (parent), ) \
    X(qor::ITreeNodeListOfObjects*, findParentByGUID, (const guid_t& guid), (guid), const) \
    X(qor::IListOfObjects*, getNodes, (), (), const) \
    X(void, clearNodes, (), (), ) \
    X(qor::ITreeNodeListOfObjects*, getRoot, (), (), const) \
    X(qor::TreeNodeListOfObjectsReserved*, getTreeNodeListOfObjectsReserved, (), (), const)

// Only the downward search belongs to the GUID form; the upward one, findParentByGUID, is already
// in the plain node's list.
#define QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS(X) \
    X(qor::ITreeNodeListOfObjects*, findNodeByGUID, (const guid_t& guid, bool_t recursive), (guid, recursive), \
      const) \
    X(qor::TreeNodeGUIDListOfObjectsReserved*, getTreeNodeGUIDListOfObjectsReserved, (), (), const)

namespace qor {

// OPERATIONS is passed as a bare macro name and expands only once the body puts parentheses after
// it. Virtual inheritance lets a class that reaches the same interface by several paths hold one
// copy of it, but it also rules out static_cast from Base down to Interface.
#define QOR_DECLARE_CONTAINER_INTERFACE(Interface, Base, OPERATIONS) \
    class Interface : public virtual Base { \
    public: \
        ~Interface() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };

// Each plain node must come before its GUID form, which derives from it.
// ITreeNodeGUIDArrayOfObjects, for example, gets seven operations from the plain node and adds
// two. An entry added to a list becomes a pure virtual function, so implementing classes stay
// abstract until they define it.
QOR_DECLARE_CONTAINER_INTERFACE(IArrayOfObjects, IObject, QOR_IARRAY_OF_OBJECTS_OPERATIONS)
QOR_DECLARE_CONTAINER_INTERFACE(ITreeNodeArrayOfObjects, IObject, QOR_ITREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS)
QOR_DECLARE_CONTAINER_INTERFACE(ITreeNodeGUIDArrayOfObjects, ITreeNodeArrayOfObjects,
                                QOR_ITREE_NODE_GUID_ARRAY_OF_OBJECTS_OPERATIONS)
QOR_DECLARE_CONTAINER_INTERFACE(IListOfObjects, IObject, QOR_ILIST_OF_OBJECTS_OPERATIONS)
QOR_DECLARE_CONTAINER_INTERFACE(ITreeNodeListOfObjects, IObject, QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS)
QOR_DECLARE_CONTAINER_INTERFACE(ITreeNodeGUIDListOfObjects, ITreeNodeListOfObjects,
                                QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS)

#undef QOR_DECLARE_CONTAINER_INTERFACE

} // namespace qor

#endif
