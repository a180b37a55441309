// The object containers: serializable containers of counted object references (sequences, tree
// nodes, GUID tree nodes here; the keyed kinds build on the same templates).
//
// Every container holds one counted reference per non-null item: insertion adds one; removal,
// replacement, clearing and destruction release it; pops hand the entry out unreleased; access
// adds none; tree navigation (getParent, getRoot, findParentByGUID) adds one for the caller.
//
// Shared templates, one copy for every kind:
//   ContainerIdentity<Derived, Base, Interface, Source, ClassGUID>  (CRTP, between Base and Derived)
//       class name (qor_getNameAssociatedToType<Interface>), class GUID, findClassGUID and
//       findInterfaceObjectByClassGUID chained to Base, clone = new Derived + copyUnsafe(this),
//       copyUnsafe = setItems(source, deep) after the source's interface check, setItems =
//       clear + Derived::copy_Backwards (a copy of itself changes nothing), clear = Derived's
//       release_This, Base::clear, Derived's init_This, and the four GUID walks.
//   ContainerReserved<Owner, Source> and SerializedContainerReserved<Owner, Source, extra write
//       arguments...>: the companion; each operation runs exactly Owner's level.
//   TreeNodeParentLink<NodeInterface>: m_parent and its lock, getParent(depth), setParent, getRoot,
//       findParentByGUID, and the top-level node that children record as their parent.
//   detachChildNodes: the checked walk of clearNodes.
//   KeyedContainerKind<Class, Interface, Keys>: allocator registration and core-table creators of a
//       keyed kind over every key of the key table (qor_api_containers.h).
//
// What a class provides to ContainerIdentity (reached from member bodies, so Derived is complete):
//   - void init_This(), void release_This(), void copy_Backwards(const Source*, bool_t deep): its own
//     level; copy_Backwards starts with QOR_ASSERT(p_src != NULL), then
//     `if (isSameContainer(this, p_src)) return;`, then its base level (Object::copy_This through
//     objectLevelOf, or the base container's copy_Backwards), then the items.
//   - template <class Fn> void forEachHeldObject(Fn fn) const: every stored object, null entries
//     included, in the container's own order (index, list, chain, ascending keys, keys then values).
//   - static constexpr HeldObjectWalks heldObjectWalks: which GUID walks pass to the items. A class
//     derived from another container declares INHERITED_HELD_OBJECT_WALKS (its base already walks).
//
// How a keyed kind plugs in (HashMapOfObjects<K> as the example):
//   template <typename K> class HashMapOfObjects;
//   template <typename K> class HashMapOfObjectsReserved
//       : public ContainerReserved<HashMapOfObjects<K>, IHashMapOfObjects<K> > {
//   public:
//       explicit HashMapOfObjectsReserved(HashMapOfObjects<K>* owner)
//           : ContainerReserved<HashMapOfObjects<K>, IHashMapOfObjects<K> >(owner)
//       { QOR_ASSERT(this->m_object != NULL); }
//   };
//   template <typename K> class HashMapOfObjects
//       : public ContainerIdentity<HashMapOfObjects<K>, Object, IHashMapOfObjects<K>,
//                                  IHashMapOfObjects<K>, QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID> {
//       static constexpr HeldObjectWalks heldObjectWalks = FLAT_CONTAINER_WALKS;
//       ... (the interface's operations, the three levels, forEachHeldObject in chain order) ...
//   };
//   A copy source is read through its interface (beginConst/endConst, getNodes) so that wrappers
//   work; copyUnsafe already refuses a source that does not implement the Source interface (another
//   key type) with a WARNING. A tree kind uses TreeNodeParentLink<ITreeNode...<K> > and calls
//   detachChildNodes from its clearNodes with its own __PRETTY_FUNCTION__ and condition text.
//   Registration: add the family to coreRegisterContainerClasses / coreSetContainerCreators in
//   qor_containerOfObjectsRegistration.cpp with
//       KeyedContainerKind<HashMapOfObjects, IHashMapOfObjects, GuidKeyedContainerKeys>
//   (KeyedContainerKeys for the kinds without guid_t), and instantiate the class over the same list
//   with QOR_CONTAINER_KEYS in the family's .cpp.
#ifndef QOR_CORE_CONTAINER_OF_OBJECTS_H
#define QOR_CORE_CONTAINER_OF_OBJECTS_H

#include "qor_api_containers.h"
#include "qor_array.h"
#include "qor_classGUIDs.h"
#include "qor_interfaceCast.h"
#include "qor_list.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"
#include "qor_threading.h"

#include <type_traits>

namespace qor {

// ---- GUID walks

// When a walk passes on to the held objects.
enum HeldObjectWalkEnum : unsigned char {
    HELD_OBJECT_WALK_NEVER,
    HELD_OBJECT_WALK_ALWAYS,
    // Only when the walk's recursive flag is set.
    HELD_OBJECT_WALK_RECURSIVE,
};

struct HeldObjectWalks {
    HeldObjectWalkEnum m_collectResourceGUIDReferences;
    HeldObjectWalkEnum m_collectGUIDsWhereAvailable;
    HeldObjectWalkEnum m_replaceGUIDsWhereAvailable;
    HeldObjectWalkEnum m_clearGUID;
};

constexpr bool heldObjectsVisited(HeldObjectWalkEnum rule, bool_t recursive)
{
    return rule == HELD_OBJECT_WALK_ALWAYS || (rule == HELD_OBJECT_WALK_RECURSIVE && recursive);
}

// The array and the flat keyed kinds: items always, except for clearGUID.
constexpr HeldObjectWalks FLAT_CONTAINER_WALKS = {HELD_OBJECT_WALK_ALWAYS, HELD_OBJECT_WALK_ALWAYS,
                                                  HELD_OBJECT_WALK_ALWAYS, HELD_OBJECT_WALK_NEVER};
// The list sequence visits its items only for resource references: the classes holding lists walk
// the items themselves, and a second visit would map their GUIDs twice.
constexpr HeldObjectWalks LIST_SEQUENCE_WALKS = {HELD_OBJECT_WALK_ALWAYS, HELD_OBJECT_WALK_NEVER,
                                                 HELD_OBJECT_WALK_NEVER, HELD_OBJECT_WALK_NEVER};
// Tree nodes: children, only with the flag.
constexpr HeldObjectWalks TREE_NODE_WALKS = {HELD_OBJECT_WALK_RECURSIVE, HELD_OBJECT_WALK_RECURSIVE,
                                             HELD_OBJECT_WALK_RECURSIVE, HELD_OBJECT_WALK_RECURSIVE};
// A container level whose base container already walks the items.
constexpr HeldObjectWalks INHERITED_HELD_OBJECT_WALKS = {HELD_OBJECT_WALK_NEVER, HELD_OBJECT_WALK_NEVER,
                                                         HELD_OBJECT_WALK_NEVER, HELD_OBJECT_WALK_NEVER};

// ---- copy helpers

// Whether source is the container itself or an object standing for it (its wrapper).
inline bool_t isSameContainer(const IObject* self, const IObject* source)
{
    if (source == nullptr) return 0;
    if (source == self || source == self->getTLIObject()) return 1;
    return source->findInterfaceObjectByClassGUID(self->getClassGUID()) == self;
}

// The qor::Object level of a copy source; a wrapper gives the one of the object it holds.
inline const Object* objectLevelOf(const IObject* source)
{
    const Object* level = dynamic_cast<const Object*>(source);
    if (level == nullptr) level = dynamic_cast<const Object*>(source->findInterfaceObjectByClassGUID(QOR_OBJECT_CLASS_GUID));
    return level;
}

// Copies the Object level of source into target, when source has one.
inline void copyObjectLevel(Object* target, const IObject* source)
{
    const Object* level = objectLevelOf(source);
    if (level != nullptr) target->Object::copy_This(level);
}

// The entry a copy stores for item: its clone (deep) or the item with one more reference; null as null.
inline IObject* copiedItem(IObject* item, bool_t deep)
{
    if (item == nullptr) return nullptr;
    return deep ? item->clone() : item->addRef();
}

// The items of a sequence read through its interface (so a wrapper works as well), in order.
template <class Fn>
void forEachItemOf(const IListOfObjects* list, Fn fn)
{
    if (list == nullptr) return;
    for (ListOfObjectsIterator position = list->beginConst(); position != list->endConst(); ++position)
        fn(*position);
}

template <class Fn>
void forEachItemOf(const IArrayOfObjects* array, Fn fn)
{
    if (array == nullptr) return;
    IObject** items = array->getData();
    const unsigned long size = array->getSize();
    for (unsigned long index = 0; items != nullptr && index < size; ++index)
        fn(items[index]);
}

// ---- identity base

template <class Derived, class Base, class Interface, class Source, const guid_t& ClassGUID>
class ContainerIdentity : public Base, public virtual Interface {
public:
    // Source: the type setItems and copy_Backwards take.
    typedef Source CopySource;

    void setItems(const Source* source, bool_t deep) override
    {
        if (isSameContainer(this, source)) return;
        clear();
        self().Derived::copy_Backwards(source, deep);
    }

    void copyUnsafe(const IObject* source) override
    {
        const Source* typed = dynamic_cast<const Source*>(source);
        if (source != nullptr && typed == nullptr) {
            QOR_LOG_WARNING("The source of class %s does not implement %s, nothing is copied", qor_getClassName(source).m_data,
                            qor_getNameAssociatedToType<Source>(nullptr).m_data);
            return;
        }
        setItems(typed, 1);
    }

    IObject* clone() const override
    {
        Derived* copied = new Derived();
        copied->copyUnsafe(this);
        return copied;
    }

    void clear() override
    {
        self().Derived::release_This();
        Base::clear();
        self().Derived::init_This();
    }

    const String& getClassName() const override { return qor_getNameAssociatedToType<Interface>(nullptr); }
    unsigned int getClassVersion() const override { return 100; }
    const guid_t& getClassGUID() const override { return ClassGUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == ClassGUID ? 1 : Base::findClassGUID(classGUID);
    }
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == ClassGUID) return const_cast<Derived*>(&self());
        return Base::findInterfaceObjectByClassGUID(classGUID);
    }

    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override
    {
        Base::collectResourceGUIDReferences(recursive, references);
        if (!heldObjectsVisited(Derived::heldObjectWalks.m_collectResourceGUIDReferences, recursive)) return;
        self().forEachHeldObject([&](IObject* item) {
            if (item != nullptr) item->collectResourceGUIDReferences(recursive, references);
        });
    }
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override
    {
        Base::collectGUIDsWhereAvailable(recursive, guids);
        if (!heldObjectsVisited(Derived::heldObjectWalks.m_collectGUIDsWhereAvailable, recursive)) return;
        self().forEachHeldObject([&](IObject* item) {
            if (item != nullptr) item->collectGUIDsWhereAvailable(recursive, guids);
        });
    }
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override
    {
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew);
        if (!heldObjectsVisited(Derived::heldObjectWalks.m_replaceGUIDsWhereAvailable, recursive)) return;
        self().forEachHeldObject([&](IObject* item) {
            if (item != nullptr) item->replaceGUIDsWhereAvailable(recursive, oldToNew);
        });
    }
    void clearGUID(bool_t recursive) override
    {
        Base::clearGUID(recursive);
        if (!heldObjectsVisited(Derived::heldObjectWalks.m_clearGUID, recursive)) return;
        self().forEachHeldObject([&](IObject* item) {
            if (item != nullptr) item->clearGUID(recursive);
        });
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

// ---- companions

// Runs exactly Owner's level of each lifecycle operation, so a wrapper extending the container
// chains it like a base class. The concrete companion checks the owner in its own constructor.
template <class Owner, class Source>
class ContainerReserved {
public:
    explicit ContainerReserved(Owner* owner) : m_object(owner) {}
    virtual ~ContainerReserved() {}

    virtual void init_This()
    {
        QOR_ASSERT(m_object != NULL);
        m_object->Owner::init_This();
    }
    virtual void release_This()
    {
        QOR_ASSERT(m_object != NULL);
        m_object->Owner::release_This();
    }
    virtual void copy_Backwards(const Source* p_src, bool_t deep)
    {
        QOR_ASSERT(m_object != NULL);
        m_object->Owner::copy_Backwards(p_src, deep);
    }
    virtual void release() { delete this; }

    // The owner; not counted.
    Owner* m_object;

private:
    ContainerReserved(const ContainerReserved&) = delete;
    ContainerReserved& operator=(const ContainerReserved&) = delete;
};

// The companion of a container that writes its items: the serialization levels as well. The tree
// nodes' write level takes one more argument (skipNodes).
template <class Owner, class Source, class... ExtraWriteArguments>
class SerializedContainerReserved : public ContainerReserved<Owner, Source> {
public:
    explicit SerializedContainerReserved(Owner* owner) : ContainerReserved<Owner, Source>(owner) {}

    virtual bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        QOR_ASSERT(this->m_object != NULL);
        return this->m_object->Owner::readSerialized_Backwards(deserializer);
    }
    virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag, ExtraWriteArguments... extra)
    {
        QOR_ASSERT(this->m_object != NULL);
        return this->m_object->Owner::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                                extra...);
    }
};

// A plain (non-template) companion class; its constructor reports its own signature when the
// owner is missing ("qor::ListOfObjectsReserved::ListOfObjectsReserved(qor::ListOfObjects*)").
// ReservedBase: a single name (a typedef of the template instance).
#define QOR_DECLARE_CONTAINER_RESERVED(Reserved, Owner, ReservedBase) \
    class Reserved : public ReservedBase { \
    public: \
        explicit Reserved(Owner* owner) : ReservedBase(owner) { QOR_ASSERT(m_object != NULL); } \
    };

// The companion template of a keyed kind (one instance per key), in the same form:
// "qor::HashMapOfObjectsReserved<K>::HashMapOfObjectsReserved(qor::HashMapOfObjects<K>*) [with K = ...]".
#define QOR_DECLARE_KEYED_CONTAINER_RESERVED(Reserved, Owner, Source) \
    template <typename K> \
    class Reserved : public ContainerReserved<Owner<K>, Source<K> > { \
    public: \
        using ContainerReserved<Owner<K>, Source<K> >::m_object; \
        explicit Reserved(Owner<K>* owner) : ContainerReserved<Owner<K>, Source<K> >(owner) \
        { \
            QOR_ASSERT(m_object != NULL); \
        } \
    };

// ---- tree nodes

// The parent link of a tree node: the parent's top-level node, not counted, guarded by a lock.
// Navigation takes the read lock of each node from the child towards the root.
template <class NodeInterface>
class TreeNodeParentLink {
public:
    TreeNodeParentLink() : m_parent(nullptr) {}

    // depth 0: null; 1: the parent; n: the parent's ancestor at n - 1. Counted for the caller.
    NodeInterface* parentAt(unsigned int depth) const
    {
        if (depth == 0) return nullptr;
        m_parentLock.readLock();
        NodeInterface* result = nullptr;
        if (m_parent != nullptr) {
            if (depth == 1) {
                m_parent->addRef();
                result = m_parent;
            } else {
                result = m_parent->getParent(depth - 1);
            }
        }
        m_parentLock.unlock();
        return result;
    }

    void storeParent(NodeInterface* parent)
    {
        m_parentLock.writeLock();
        m_parent = parent;
        m_parentLock.unlock();
    }

    // The root of the tree; self (the node's top-level node) when it has no parent. Counted.
    NodeInterface* rootFrom(NodeInterface* self) const
    {
        m_parentLock.readLock();
        if (m_parent != nullptr) {
            NodeInterface* root = m_parent->getRoot();
            m_parentLock.unlock();
            return root;
        }
        m_parentLock.unlock();
        self->addRef();
        return self;
    }

    // The nearest ancestor whose GUID is guid (never the node itself). Counted.
    NodeInterface* ancestorWithGUID(const guid_t& guid) const
    {
        m_parentLock.readLock();
        NodeInterface* result = nullptr;
        if (m_parent != nullptr) {
            if (m_parent->getGUID() == guid) {
                m_parent->addRef();
                result = m_parent;
            } else {
                result = m_parent->findParentByGUID(guid);
            }
        }
        m_parentLock.unlock();
        return result;
    }

    // What children record as their parent: the node's top-level object (a wrapper holding the node,
    // or a class derived from it) when that is a node of the same kind, else the node itself.
    static NodeInterface* topLevelNodeOf(const NodeInterface* node)
    {
        NodeInterface* top = interfaceCast<NodeInterface*>(node->getTLIObject());
        return top != nullptr ? top : const_cast<NodeInterface*>(node);
    }

    NodeInterface* m_parent;
    mutable RWLock m_parentLock;
};

// clearNodes' walk: every non-null child must be a node of the kind (by the interface's class GUID,
// then by type); otherwise the assertion fails under the caller's signature. Each child's parent
// is then cleared.
template <class NodeInterface, class ForEachChild>
void detachChildNodes(ForEachChild forEachChild, const guid_t& nodeClassGUID, const char* function,
                      const char* condition)
{
    forEachChild([&](IObject* child) {
        if (child == nullptr) return;
        NodeInterface* node = child->findClassGUID(nodeClassGUID) ? interfaceCast<NodeInterface*>(child) : nullptr;
        if (node == nullptr) qor_assertFailed(function, condition);
        node->setParent(nullptr);
    });
}

// Whether every non-null item of a read child container is a node of the kind.
template <class NodeInterface, class ForEachChild>
bool_t allChildrenAreNodes(ForEachChild forEachChild, const guid_t& nodeClassGUID)
{
    bool_t all = 1;
    forEachChild([&](IObject* child) {
        if (child != nullptr && (!child->findClassGUID(nodeClassGUID) || interfaceCast<NodeInterface*>(child) == nullptr))
            all = 0;
    });
    return all;
}

// ---- sequences

namespace containerKeys {
QOR_SERIALIZED_KEY(objects, "objects")
QOR_SERIALIZED_KEY(nodes, "nodes")
QOR_SERIALIZED_KEY(arrayOfObjects, "ArrayOfObjects")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
} // namespace containerKeys

class ArrayOfObjects;
class ListOfObjects;
class TreeNodeArrayOfObjects;
class TreeNodeListOfObjects;
class TreeNodeGUIDArrayOfObjects;
class TreeNodeGUIDListOfObjects;

// The companions' bases; the tree nodes' write level takes skipNodes.
typedef SerializedContainerReserved<ArrayOfObjects, IArrayOfObjects> ArrayOfObjectsReservedBase;
typedef SerializedContainerReserved<ListOfObjects, IListOfObjects> ListOfObjectsReservedBase;
typedef SerializedContainerReserved<TreeNodeArrayOfObjects, ITreeNodeArrayOfObjects, bool_t>
    TreeNodeArrayOfObjectsReservedBase;
typedef SerializedContainerReserved<TreeNodeListOfObjects, ITreeNodeListOfObjects, bool_t>
    TreeNodeListOfObjectsReservedBase;
typedef SerializedContainerReserved<TreeNodeGUIDArrayOfObjects, ITreeNodeArrayOfObjects, bool_t>
    TreeNodeGUIDArrayOfObjectsReservedBase;
typedef SerializedContainerReserved<TreeNodeGUIDListOfObjects, ITreeNodeListOfObjects, bool_t>
    TreeNodeGUIDListOfObjectsReservedBase;

QOR_DECLARE_CONTAINER_RESERVED(ArrayOfObjectsReserved, ArrayOfObjects, ArrayOfObjectsReservedBase)
QOR_DECLARE_CONTAINER_RESERVED(ListOfObjectsReserved, ListOfObjects, ListOfObjectsReservedBase)
QOR_DECLARE_CONTAINER_RESERVED(TreeNodeArrayOfObjectsReserved, TreeNodeArrayOfObjects,
                               TreeNodeArrayOfObjectsReservedBase)
QOR_DECLARE_CONTAINER_RESERVED(TreeNodeListOfObjectsReserved, TreeNodeListOfObjects, TreeNodeListOfObjectsReservedBase)
QOR_DECLARE_CONTAINER_RESERVED(TreeNodeGUIDArrayOfObjectsReserved, TreeNodeGUIDArrayOfObjects,
                               TreeNodeGUIDArrayOfObjectsReservedBase)
QOR_DECLARE_CONTAINER_RESERVED(TreeNodeGUIDListOfObjectsReserved, TreeNodeGUIDListOfObjects,
                               TreeNodeGUIDListOfObjectsReservedBase)

// Writes and reads a sequence's or tree node's levels: two passes for a text format, one for a binary one.
#define QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS() \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

// An indexed array of counted references with power-of-two storage: the capacity is the smallest
// power of two above the size, recomputed (growing and shrinking) at every size change.
class ArrayOfObjects : public ContainerIdentity<ArrayOfObjects, Object, IArrayOfObjects, IArrayOfObjects,
                                                QOR_ARRAY_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = FLAT_CONTAINER_WALKS;
    // Largest gap replace opens in one step.
    static constexpr unsigned long MAX_REPLACE_GAP = 0x1000000;

    ArrayOfObjects();
    ~ArrayOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()

    virtual void replace(uint32_t position, IObject* object) override;
    IObject* get(unsigned int position) override;
    void pushBack(IObject* object) override;
    void popBack(IObject** out, unsigned long count) override;
    IObject** getData() const override;
    unsigned long getSize() const override;
    unsigned long getAllocatedSize() const override;
    ArrayOfObjectsReserved* getArrayOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const IArrayOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        for (unsigned long index = 0; index < m_items.getSize(); ++index) fn(m_items.getData()[index]);
    }

    Array<IObject*> m_items;
    ArrayOfObjectsReserved* m_arrayOfObjectsReserved;

private:
    // Sets the size through the capacity rule; entries added are null.
    void resizeItems(unsigned long size);
};

// A doubly linked list of counted references; no count is kept.
class ListOfObjects : public ContainerIdentity<ListOfObjects, Object, IListOfObjects, IListOfObjects,
                                               QOR_LIST_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = LIST_SEQUENCE_WALKS;

    ListOfObjects();
    ~ListOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()

    ListOfObjectsIterator begin() override;
    ListOfObjectsIterator beginConst() const override;
    ListOfObjectsIterator end() override;
    ListOfObjectsIterator endConst() const override;
    bool_t isEmpty() const override;
    unsigned long getSize() const override;
    IObject* front() override;
    IObject* frontConst() const override;
    IObject* back() override;
    IObject* backConst() const override;
    bool_t pushFront(IObject* object) override;
    void popFront() override;
    bool_t pushBack(IObject* object) override;
    void popBack() override;
    void insert(ListOfObjectsIterator& position, bool_t after, IObject* object) override;
    void remove(ListOfObjectsIterator& position) override;
    void removeRange(ListOfObjectsIterator& first, ListOfObjectsIterator& last) override;
    void swap(IListOfObjects* other) override;
    ListOfObjectsIterator find(IObject* object) override;
    ListOfObjectsIterator findConst(IObject* object) const override;
    unsigned long count(IObject* object) const override;
    ListOfObjectsReserved* getListOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const IListOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        for (const ListNodeOfObjects* node = m_items.m_head; node != nullptr; node = node->m_next) fn(node->m_item);
    }

    typedef List<IObject*>::ListNode ListNodeOfObjects;

    List<IObject*> m_items;
    ListOfObjectsReserved* m_listOfObjectsReserved;
};

// A tree node whose children (nodes of the same kind) live in an array of objects, created with
// the first child.
class TreeNodeArrayOfObjects
    : public ContainerIdentity<TreeNodeArrayOfObjects, Object, ITreeNodeArrayOfObjects, ITreeNodeArrayOfObjects,
                               QOR_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID>,
      public TreeNodeParentLink<ITreeNodeArrayOfObjects> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = TREE_NODE_WALKS;

    TreeNodeArrayOfObjects();
    ~TreeNodeArrayOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()

    bool_t pushBack(ITreeNodeArrayOfObjects* child) override;
    ITreeNodeArrayOfObjects* getParent(unsigned int depth) const override;
    void setParent(ITreeNodeArrayOfObjects* parent) override;
    IArrayOfObjects* getNodes() const override;
    void clearNodes() override;
    TreeNodeArrayOfObjectsReserved* getTreeNodeArrayOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeArrayOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        forEachItemOf(m_nodes, fn);
    }

    // Owned with one reference; null without children.
    IArrayOfObjects* m_nodes;
    TreeNodeArrayOfObjectsReserved* m_treeNodeArrayOfObjectsReserved;
};

// A tree node whose children (nodes of the same kind) live in a list of objects, created with the
// first child.
class TreeNodeListOfObjects
    : public ContainerIdentity<TreeNodeListOfObjects, Object, ITreeNodeListOfObjects, ITreeNodeListOfObjects,
                               QOR_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID>,
      public TreeNodeParentLink<ITreeNodeListOfObjects> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = TREE_NODE_WALKS;

    TreeNodeListOfObjects();
    ~TreeNodeListOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    bool_t pushFront(ITreeNodeListOfObjects* child) override;
    bool_t pushBack(ITreeNodeListOfObjects* child) override;
    bool_t remove(ITreeNodeListOfObjects* child) override;
    ITreeNodeListOfObjects* getParent(unsigned int depth) const override;
    void setParent(ITreeNodeListOfObjects* parent) override;
    ITreeNodeListOfObjects* findParentByGUID(const guid_t& guid) const override;
    IListOfObjects* getNodes() const override;
    void clearNodes() override;
    ITreeNodeListOfObjects* getRoot() const override;
    TreeNodeListOfObjectsReserved* getTreeNodeListOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    template <class Fn>
    void forEachHeldObject(Fn fn) const
    {
        forEachItemOf(m_nodes, fn);
    }

    // Owned with one reference; null without children.
    IListOfObjects* m_nodes;
    TreeNodeListOfObjectsReserved* m_treeNodeListOfObjectsReserved;
};

// The GUID map of a GUID tree node: each non-null child under the GUID it had when it was entered
// (the first child with a GUID wins), with a counted reference of its own. Rebuilt after copies,
// reads and recursive GUID replacement, since a child's GUID may change behind the node's back.
class ChildGUIDMap {
public:
    ChildGUIDMap() : m_map(nullptr) {}

    // Creates the map when missing; false (after the creation hook's WARNING) when it cannot be.
    bool_t ensure();
    // Enters a non-null child, at the end of the map or at its start.
    void enter(IObject* child, bool_t atFront);
    bool_t removeGUID(const guid_t& guid);
    IObject* find(const guid_t& guid) const;
    void release();
    // A new map over the non-null children in order.
    template <class ForEachChild>
    void rebuild(ForEachChild forEachChild)
    {
        release();
        if (!ensure()) return;
        forEachChild([&](IObject* child) { enter(child, 0); });
    }

    IHashMapOfObjects<guid_t>* m_map;
};

// A list tree node whose children are also found by GUID.
class TreeNodeGUIDListOfObjects
    : public ContainerIdentity<TreeNodeGUIDListOfObjects, TreeNodeListOfObjects, ITreeNodeGUIDListOfObjects,
                               ITreeNodeListOfObjects, QOR_TREE_NODE_GUID_LIST_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = INHERITED_HELD_OBJECT_WALKS;

    TreeNodeGUIDListOfObjects();
    ~TreeNodeGUIDListOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    void clearGUID(bool_t recursive) override;

    bool_t pushFront(ITreeNodeListOfObjects* child) override;
    bool_t pushBack(ITreeNodeListOfObjects* child) override;
    bool_t remove(ITreeNodeListOfObjects* child) override;
    void clearNodes() override;
    ITreeNodeListOfObjects* findNodeByGUID(const guid_t& guid, bool_t recursive) const override;
    TreeNodeGUIDListOfObjectsReserved* getTreeNodeGUIDListOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    ChildGUIDMap m_guidMap;
    TreeNodeGUIDListOfObjectsReserved* m_treeNodeGUIDListOfObjectsReserved;

private:
    void rebuildGUIDMap();
};

// An array tree node whose children are also found by GUID.
class TreeNodeGUIDArrayOfObjects
    : public ContainerIdentity<TreeNodeGUIDArrayOfObjects, TreeNodeArrayOfObjects, ITreeNodeGUIDArrayOfObjects,
                               ITreeNodeArrayOfObjects, QOR_TREE_NODE_GUID_ARRAY_OF_OBJECTS_CLASS_GUID> {
public:
    static constexpr HeldObjectWalks heldObjectWalks = INHERITED_HELD_OBJECT_WALKS;

    TreeNodeGUIDArrayOfObjects();
    ~TreeNodeGUIDArrayOfObjects() override;

    QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS()
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    void clearGUID(bool_t recursive) override;

    bool_t pushBack(ITreeNodeArrayOfObjects* child) override;
    void clearNodes() override;
    ITreeNodeArrayOfObjects* findNodeByGUID(const guid_t& guid, bool_t recursive) const override;
    TreeNodeGUIDArrayOfObjectsReserved* getTreeNodeGUIDArrayOfObjectsReserved() const override;

    void init_This();
    void release_This();
    void copy_Backwards(const ITreeNodeArrayOfObjects* p_src, bool_t deep);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    ChildGUIDMap m_guidMap;
    TreeNodeGUIDArrayOfObjectsReserved* m_treeNodeGUIDArrayOfObjectsReserved;

private:
    void rebuildGUIDMap();
};

#undef QOR_DECLARE_SERIALIZED_CONTAINER_OPERATIONS

// ---- registration

// Registers an allocator per keyed class over a key list of qor_api_containers.h and writes the
// creators into the core function table (positions from the kind's first one, in key order).
template <template <typename> class Class, template <typename> class Interface, class Keys>
struct KeyedContainerKind;

template <template <typename> class Class, template <typename> class Interface, typename... Keys>
struct KeyedContainerKind<Class, Interface, ContainerKeyList<Keys...> > {
    static void registerAllocators() { (registerAllocator<Keys>(), ...); }
    static void setCreators(ModuleFunctionTable* table) { (setCreator<Keys>(table), ...); }

private:
    template <typename K>
    static void registerAllocator()
    {
        if constexpr (!std::is_void<K>::value) qor_addObjectAllocator<Class<K> >();
    }
    template <typename K>
    static void setCreator(ModuleFunctionTable* table)
    {
        if constexpr (!std::is_void<K>::value) {
            QOR_ASSERT(ObjectCreationSlot<Interface<K> >::position < table->m_entryCount);
            table->m_entries[ObjectCreationSlot<Interface<K> >::position] = &qor_objectAllocator<Class<K> >;
        }
    }
};

// The GUID node searches. forEachChild(fn) calls fn(IObject*) on each child in the container's
// order; no reference is added to what is found.
// The first child whose GUID is guid, the children searched as they stand (no index).
template <class NodeInterface, class ForEachChild>
NodeInterface* findChildNodeByGUID(ForEachChild forEachChild, const guid_t& guid)
{
    NodeInterface* found = nullptr;
    forEachChild([&](IObject* child) {
        if (found != nullptr || child == nullptr || !(child->getGUID() == guid)) return;
        found = interfaceCast<NodeInterface*>(child);
    });
    return found;
}

// Each GUID child's own recursive search in turn; children that are not GUID nodes are skipped.
template <class GUIDNodeInterface, class NodeInterface, class ForEachChild>
NodeInterface* findDescendantNodeByGUID(ForEachChild forEachChild, const guid_t& guid)
{
    NodeInterface* found = nullptr;
    forEachChild([&](IObject* child) {
        if (found != nullptr || child == nullptr) return;
        if (const GUIDNodeInterface* node = interfaceCast<const GUIDNodeInterface*>(child))
            found = node->findNodeByGUID(guid, 1);
    });
    return found;
}

// ---- the GUID forms of the keyed tree nodes

// The GUID form of a keyed tree node (Class over NodeClass, the hash map and multimap nodes): it
// keeps the plain node's class GUID and version, only the registered name differs, and it finds its
// children by GUID as they stand, so there is no index to keep up to date. Class##Reserved is its
// companion; NodeInterface the plain node's interface, GUIDInterface its own.
#define QOR_DECLARE_KEYED_GUID_TREE_NODE(Class, NodeClass, GUIDInterface, NodeInterface, classGUID) \
    template <typename K> \
    class Class; \
    QOR_DECLARE_KEYED_CONTAINER_RESERVED(Class##Reserved, Class, NodeInterface) \
    template <typename K> \
    class Class : public ContainerIdentity<Class<K>, NodeClass<K>, GUIDInterface<K>, NodeInterface<K>, classGUID> { \
    public: \
        static constexpr HeldObjectWalks heldObjectWalks = INHERITED_HELD_OBJECT_WALKS; \
\
        Class(); \
        ~Class() override; \
\
        /* The first child (in the node's order) whose GUID is guid; then, when recursive, each GUID */ \
        /* child's own search in turn. No reference is added. */ \
        NodeInterface<K>* findNodeByGUID(const guid_t& guid, bool_t recursive) const override; \
        Class##Reserved<K>* get##Class##Reserved() const override; \
\
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const NodeInterface<K>* p_src, bool_t deep); \
\
        Class##Reserved<K>* m_guidReserved; \
    };

// Its members, for the family's .cpp (before the family's instantiations). Nothing of its own to set
// up or give up: the plain node's levels do it all. The search asks all direct children before any
// descendant; children that are not GUID nodes are not asked.
#define QOR_DEFINE_KEYED_GUID_TREE_NODE(Class, NodeClass, GUIDInterface, NodeInterface) \
    template <typename K> \
    Class<K>::Class() : m_guidReserved(nullptr) \
    { \
        m_guidReserved = new Class##Reserved<K>(this); \
        Class::init_This(); \
    } \
    template <typename K> \
    Class<K>::~Class() \
    { \
        Class::release_This(); \
        m_guidReserved->release(); \
    } \
    template <typename K> \
    void Class<K>::init_This() \
    { \
    } \
    template <typename K> \
    void Class<K>::release_This() \
    { \
    } \
    template <typename K> \
    void Class<K>::copy_Backwards(const NodeInterface<K>* p_src, bool_t deep) \
    { \
        QOR_ASSERT(p_src != NULL); \
        NodeClass<K>::copy_Backwards(p_src, deep); \
    } \
    template <typename K> \
    NodeInterface<K>* Class<K>::findNodeByGUID(const guid_t& guid, bool_t recursive) const \
    { \
        auto forEachChild = [this](auto fn) { this->forEachHeldObject(fn); }; \
        if (NodeInterface<K>* found = findChildNodeByGUID<NodeInterface<K> >(forEachChild, guid)) return found; \
        if (!recursive) return nullptr; \
        return findDescendantNodeByGUID<GUIDInterface<K>, NodeInterface<K> >(forEachChild, guid); \
    } \
    template <typename K> \
    Class##Reserved<K>* Class<K>::get##Class##Reserved() const \
    { \
        return m_guidReserved; \
    }

// For the core start-up: registers every container class by name (in core table order) and writes
// their creators into positions 8 to 103 of the core function table, whose write lock the caller holds.
void coreRegisterContainerClasses();
void coreSetContainerCreators(ModuleFunctionTable* table);
} // namespace qor

#endif
