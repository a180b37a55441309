// The tree nodes of objects and their GUID forms.
#include "qor_containerOfObjects.h"

namespace qor {

namespace {

// Header pass: declares the child container; property pass: nothing; else the container (or null).
bool_t writeChildContainer(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag,
                           IObject* nodes)
{
    // Children are not a property, so this pass reports success; a 0 here would become the result
    // of the calling writeSerialized_Backwards.
    if (propertyPass) return 1;
    if (headerPass) {
        // The flag goes up whether or not there is a container, so a node without children
        // declares the key as well.
        headerFlag = 1;
        return writeHeaderSingleObject(serializer, containerKeys::nodes(), nodes, headerFlag);
    }
    return writeSingleObject(serializer, containerKeys::nodes(), nodes);
}

// Reads the child container "nodes" (of class forceType when the data's class does not fit) and
// pushes each entry in order through push, then releases the container. A container holding
// anything but nodes of the kind (a crafted file) is refused whole: nothing is pushed.
template <class NodeInterface, class Container, class Push>
bool_t readChildContainer(IDeserializer* deserializer, const String& forceType, const guid_t& nodeClassGUID,
                          Push push)
{
    bool_t found = 0;
    Container* nodes = nullptr;
    // A failed read ends here with 0, which the node's readSerialized_Backwards hands on as its
    // own result.
    if (!readSingleObject<Container>(deserializer, containerKeys::nodes(), found, &nodes, forceType)) return 0;
    // A missing key and a null container both mean a node without children. That is valid data, so
    // the result is success and nothing is pushed.
    if (!found || nodes == nullptr) return 1;
    bool_t result = 1;
    // The whole container is checked before the first push. With three entries of which the third
    // is of the wrong kind, pushing while checking would leave the first two in the node.
    if (allChildrenAreNodes<NodeInterface>([&](auto fn) { forEachItemOf(nodes, fn); }, nodeClassGUID)) {
        // dynamic_cast turns a null child into a null pointer, so a null entry is handed to push
        // as null and not dropped.
        forEachItemOf(nodes, [&](IObject* child) { push(dynamic_cast<NodeInterface*>(child)); });
    } else {
        QOR_LOG_WARNING("The \"nodes\" container holds objects that are not %s nodes",
                        qor_getNameAssociatedToType<NodeInterface>(nullptr).m_data);
        result = 0;
    }
    // This gives up the reference that came with the read, on the accepted and the refused path
    // alike. Pushed children live on because the node's own container has taken its own reference
    // on each.
    nodes->release();
    return result;
}

} // namespace

// ---- TreeNodeArrayOfObjects

TreeNodeArrayOfObjects::TreeNodeArrayOfObjects() : m_nodes(nullptr), m_treeNodeArrayOfObjectsReserved(nullptr)
{
    m_treeNodeArrayOfObjectsReserved = new TreeNodeArrayOfObjectsReserved(this);
    TreeNodeArrayOfObjects::init_This();
}

TreeNodeArrayOfObjects::~TreeNodeArrayOfObjects()
{
    // The qualified call runs this level's part alone. For a GUID node the derived destructor has
    // already released the map by now, and the children are detached and released here, while this
    // level's members still exist.
    TreeNodeArrayOfObjects::release_This();
    m_treeNodeArrayOfObjectsReserved->release();
}

void TreeNodeArrayOfObjects::init_This()
{
    storeParent(nullptr);
    m_nodes = nullptr;
}

void TreeNodeArrayOfObjects::release_This() { TreeNodeArrayOfObjects::clearNodes(); }

// The copy appends to the children this node already has; it does not clear them first. A node
// with 2 children that copies a source with 3 ends with 5.
void TreeNodeArrayOfObjects::copy_Backwards(const ITreeNodeArrayOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    // Copying a node onto itself would append to the same container that is being walked, so it is
    // left as a no-op.
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    const IArrayOfObjects* sourceNodes = p_src->getNodes();
    // A source that never got a container adds nothing, and this node's own children stay as they
    // are.
    if (sourceNodes == nullptr) return;
    // The children's parent links are left as they are.
    if (m_nodes == nullptr) {
        // With no container yet, the source's items are taken over in one call. The loop below is
        // for a node that already has children to keep.
        m_nodes = qor_createObject<IArrayOfObjects>();
        if (m_nodes != nullptr) m_nodes->setItems(sourceNodes, deep);
        return;
    }
    forEachItemOf(sourceNodes, [&](IObject* child) {
        IObject* copied = copiedItem(child, deep);
        m_nodes->pushBack(copied);
        // copiedItem brings one reference and pushBack takes another, so the first is dropped
        // here. For a shallow copy of a child with count 1, the count goes to 2, then 3, then back
        // to 2: one for each of the two containers.
        if (copied != nullptr) copied->release();
    });
}

bool_t TreeNodeArrayOfObjects::readSerialized(IDeserializer* deserializer)
{
    // Clearing is done here and not in the _Backwards form, because a derived node's own
    // readSerialized clears first and then reaches that form through its level. Without it the
    // children read would be added to the old ones.
    clear();
    return TreeNodeArrayOfObjects::readSerialized_Backwards(deserializer);
}

bool_t TreeNodeArrayOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    // Through the top-level node, so that an outer node's pushBack (a GUID node's) runs.
    ITreeNodeArrayOfObjects* top = topLevelNodeOf(this);
    // The children go in one by one through pushBack, which sets their parent link. The container
    // that was read is not adopted as m_nodes.
    return readChildContainer<ITreeNodeArrayOfObjects, IArrayOfObjects>(
        deserializer, containerKeys::arrayOfObjects(), QOR_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID,
        [&](ITreeNodeArrayOfObjects* child) { top->pushBack(child); });
}

bool_t TreeNodeArrayOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return TreeNodeArrayOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

bool_t TreeNodeArrayOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                         bool_t headerPass, bool_t& headerFlag, bool_t skipNodes)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // Converted apart from the choice: a conditional that converts to the virtual base is
    // miscompiled under the sanitizers (it reads a stale temporary).
    IObject* nodes = nullptr;
    // With skipNodes set the pointer stays null, so the key is still declared and written, but
    // with a null container. Reading that back gives a node without children.
    if (!skipNodes) nodes = m_nodes;
    return writeChildContainer(serializer, propertyPass, headerPass, headerFlag, nodes);
}

bool_t TreeNodeArrayOfObjects::pushBack(ITreeNodeArrayOfObjects* child)
{
    // The container is made when the first child arrives, so a null m_nodes is the normal state of
    // a node without children, and the methods here have to allow for it.
    if (m_nodes == nullptr) m_nodes = qor_createObject<IArrayOfObjects>();
    if (m_nodes == nullptr) return 0;
    // The parent is the top-level node, not this level, so that a child of a GUID node links to
    // the GUID node. A null child is stored as an entry but has no link to set.
    if (child != nullptr) child->setParent(topLevelNodeOf(this));
    m_nodes->pushBack(child);
    return 1;
}

ITreeNodeArrayOfObjects* TreeNodeArrayOfObjects::getParent(unsigned int depth) const { return parentAt(depth); }

void TreeNodeArrayOfObjects::setParent(ITreeNodeArrayOfObjects* parent) { storeParent(parent); }

// The pointer is handed out without a further reference and is null until a child has been added.
// Changes made directly on the container bypass pushBack, so they set no parent link and enter
// nothing in a GUID node's map.
IArrayOfObjects* TreeNodeArrayOfObjects::getNodes() const { return m_nodes; }

void TreeNodeArrayOfObjects::clearNodes()
{
    // This makes a repeated call harmless, such as clearNodes followed by the destructor, which
    // comes here again through release_This.
    if (m_nodes == nullptr) return;
    // Children are detached before the container goes, since a child that someone else still holds
    // outlives it and would otherwise keep a link to a parent it no longer belongs to.
    detachChildNodes<ITreeNodeArrayOfObjects>(
        [&](auto fn) { forEachItemOf(m_nodes, fn); }, QOR_TREE_NODE_ARRAY_OF_OBJECTS_CLASS_GUID, __PRETTY_FUNCTION__,
        "m_nodes->getData()[i]->findClassGUID(ITreeNodeArrayOfObjects::getClassGUIDStatic())");
    m_nodes->release();
    // The null lets a later pushBack make a fresh container and lets the next clearNodes return at
    // once.
    m_nodes = nullptr;
}

TreeNodeArrayOfObjectsReserved* TreeNodeArrayOfObjects::getTreeNodeArrayOfObjectsReserved() const
{
    return m_treeNodeArrayOfObjectsReserved;
}

// ---- TreeNodeListOfObjects

TreeNodeListOfObjects::TreeNodeListOfObjects() : m_nodes(nullptr), m_treeNodeListOfObjectsReserved(nullptr)
{
    m_treeNodeListOfObjectsReserved = new TreeNodeListOfObjectsReserved(this);
    TreeNodeListOfObjects::init_This();
}

TreeNodeListOfObjects::~TreeNodeListOfObjects()
{
    TreeNodeListOfObjects::release_This();
    m_treeNodeListOfObjectsReserved->release();
}

void TreeNodeListOfObjects::init_This()
{
    storeParent(nullptr);
    m_nodes = nullptr;
}

// The call names this level's clearNodes, so a GUID node's override does not run from here; that
// node's release_This gives up its map by itself.
void TreeNodeListOfObjects::release_This() { TreeNodeListOfObjects::clearNodes(); }

void TreeNodeListOfObjects::copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    copyObjectLevel(this, p_src);
    // Each child through this level's own pushBack (which re-parents it to this node), then the
    // copy's extra reference is dropped, so the child container holds the only new one.
    forEachItemOf(p_src->getNodes(), [&](IObject* child) {
        IObject* copied = copiedItem(child, deep);
        ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(copied);
        // A null item is pushed as a null entry, which keeps the positions of the source. An item
        // that is not a list node is left out, and the release below still gives up the reference
        // obtained for it.
        if (copied == nullptr || node != nullptr) TreeNodeListOfObjects::pushBack(node);
        if (copied != nullptr) copied->release();
    });
}

bool_t TreeNodeListOfObjects::readSerialized(IDeserializer* deserializer)
{
    clear();
    return TreeNodeListOfObjects::readSerialized_Backwards(deserializer);
}

bool_t TreeNodeListOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    // Unlike the array node, this pushes through its own level and not through the top-level node,
    // so a GUID node's map gets no entries during the read. That node rebuilds its map once this
    // returns.
    return readChildContainer<ITreeNodeListOfObjects, IListOfObjects>(
        deserializer, containerKeys::listOfObjects(), QOR_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
        [&](ITreeNodeListOfObjects* child) { TreeNodeListOfObjects::pushBack(child); });
}

bool_t TreeNodeListOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return TreeNodeListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

bool_t TreeNodeListOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                        bool_t headerPass, bool_t& headerFlag, bool_t skipNodes)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // Converted apart from the choice: a conditional that converts to the virtual base is
    // miscompiled under the sanitizers (it reads a stale temporary).
    IObject* nodes = nullptr;
    if (!skipNodes) nodes = m_nodes;
    return writeChildContainer(serializer, propertyPass, headerPass, headerFlag, nodes);
}

// The path is ignored: a lookup by path on this node finds nothing, whatever is asked for.
VariableReferenceAbstract* TreeNodeListOfObjects::getVariableReferenceByPath(const String&) { return nullptr; }

bool_t TreeNodeListOfObjects::setVariableValueByPath(const String&, IVariableValueAbstract*) { return 0; }

bool_t TreeNodeListOfObjects::pushFront(ITreeNodeListOfObjects* child)
{
    if (m_nodes == nullptr) m_nodes = qor_createObject<IListOfObjects>();
    // The container has to accept the child before the parent link is touched, so a refused child
    // keeps the parent it had.
    if (m_nodes == nullptr || !m_nodes->pushFront(child)) return 0;
    if (child != nullptr) child->setParent(topLevelNodeOf(this));
    return 1;
}

bool_t TreeNodeListOfObjects::pushBack(ITreeNodeListOfObjects* child)
{
    if (m_nodes == nullptr) m_nodes = qor_createObject<IListOfObjects>();
    if (m_nodes == nullptr || !m_nodes->pushBack(child)) return 0;
    if (child != nullptr) child->setParent(topLevelNodeOf(this));
    return 1;
}

bool_t TreeNodeListOfObjects::remove(ITreeNodeListOfObjects* child)
{
    if (m_nodes == nullptr) return 0;
    ListOfObjectsIterator position = m_nodes->find(child);
    // A child that is not in this list is reported with 0 and its parent link is left alone, since
    // it may belong to another node.
    if (position == m_nodes->end()) return 0;
    // The link is cut before the removal because the list may hold the last reference, and the
    // child could be gone afterwards.
    if (child != nullptr) child->setParent(nullptr);
    m_nodes->remove(position);
    return 1;
}

ITreeNodeListOfObjects* TreeNodeListOfObjects::getParent(unsigned int depth) const { return parentAt(depth); }

void TreeNodeListOfObjects::setParent(ITreeNodeListOfObjects* parent) { storeParent(parent); }

ITreeNodeListOfObjects* TreeNodeListOfObjects::findParentByGUID(const guid_t& guid) const
{
    return ancestorWithGUID(guid);
}

IListOfObjects* TreeNodeListOfObjects::getNodes() const { return m_nodes; }

void TreeNodeListOfObjects::clearNodes()
{
    if (m_nodes == nullptr) return;
    detachChildNodes<ITreeNodeListOfObjects>([&](auto fn) { forEachItemOf(m_nodes, fn); },
                                             QOR_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, __PRETTY_FUNCTION__,
                                             "(*it)->findClassGUID(ITreeNodeListOfObjects::getClassGUIDStatic())");
    m_nodes->release();
    m_nodes = nullptr;
}

// The walk starts at the top-level node, the same pointer that pushFront and pushBack store as the
// parent in the children.
ITreeNodeListOfObjects* TreeNodeListOfObjects::getRoot() const { return rootFrom(topLevelNodeOf(this)); }

TreeNodeListOfObjectsReserved* TreeNodeListOfObjects::getTreeNodeListOfObjectsReserved() const
{
    return m_treeNodeListOfObjectsReserved;
}

// ---- the GUID map

bool_t ChildGUIDMap::ensure()
{
    // The map is made on first need. Its existence is the result, so the push methods can ask for
    // it before they change anything.
    if (m_map == nullptr) m_map = qor_createObject<IHashMapOfObjects<guid_t> >();
    return m_map != nullptr;
}

void ChildGUIDMap::enter(IObject* child, bool_t atFront)
{
    // A null child has no GUID to be filed under, so it is present in the child container alone.
    // No failure is reported from here, which is why the push methods call ensure beforehand.
    if (child == nullptr || !ensure()) return;
    // A GUID already entered keeps its first child; the map then takes no reference.
    if (atFront)
        m_map->pushFront(child->getGUID(), child, nullptr);
    else
        m_map->pushBack(child->getGUID(), child, nullptr);
}

bool_t ChildGUIDMap::removeGUID(const guid_t& guid) { return m_map != nullptr && m_map->remove(guid); }

IObject* ChildGUIDMap::find(const guid_t& guid) const
{
    // No map means no entry, the same answer as an unknown GUID. The pointer returned below
    // carries no added reference.
    if (m_map == nullptr) return nullptr;
    HashMapOfObjectsIterator<guid_t> position = m_map->findConst(guid);
    return position != m_map->endConst() ? position->m_second : nullptr;
}

void ChildGUIDMap::release()
{
    if (m_map != nullptr) m_map->release();
    m_map = nullptr;
}

// The first match among the children, then (recursive) each GUID child's own search in turn.
// Children that are not GUID nodes are skipped.
template <class GUIDNodeInterface, class NodeInterface, class ForEachChild>
NodeInterface* findGUIDNode(const ChildGUIDMap& map, ForEachChild forEachChild, const guid_t& guid, bool_t recursive)
{
    // Without a map the search ends here, even a recursive one: no child has been entered, so
    // there is none to descend into.
    if (map.m_map == nullptr) return nullptr;
    // A direct child wins over anything deeper. If a GUID belongs to the third child and also to a
    // grandchild under the first, the third child is returned.
    if (IObject* direct = map.find(guid)) return dynamic_cast<NodeInterface*>(direct);
    if (!recursive) return nullptr;
    return findDescendantNodeByGUID<GUIDNodeInterface, NodeInterface>(forEachChild, guid);
}

// ---- TreeNodeGUIDListOfObjects

TreeNodeGUIDListOfObjects::TreeNodeGUIDListOfObjects() : m_treeNodeGUIDListOfObjectsReserved(nullptr)
{
    m_treeNodeGUIDListOfObjectsReserved = new TreeNodeGUIDListOfObjectsReserved(this);
    TreeNodeGUIDListOfObjects::init_This();
}

TreeNodeGUIDListOfObjects::~TreeNodeGUIDListOfObjects()
{
    // Just the map goes here. The children stay held by the list until the base destructor, which
    // runs next, detaches and releases them.
    TreeNodeGUIDListOfObjects::release_This();
    m_treeNodeGUIDListOfObjectsReserved->release();
}

void TreeNodeGUIDListOfObjects::init_This() { m_guidMap.m_map = nullptr; }

void TreeNodeGUIDListOfObjects::release_This() { m_guidMap.release(); }

void TreeNodeGUIDListOfObjects::rebuildGUIDMap()
{
    if (m_nodes == nullptr) return;
    m_guidMap.rebuild([&](auto fn) { forEachItemOf(m_nodes, fn); });
}

void TreeNodeGUIDListOfObjects::copy_Backwards(const ITreeNodeListOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    TreeNodeListOfObjects::copy_Backwards(p_src, deep);
    // The base copy pushes through its own level and so bypasses the map. Without the rebuild
    // findNodeByGUID would miss the copied children.
    rebuildGUIDMap();
}

bool_t TreeNodeGUIDListOfObjects::readSerialized(IDeserializer* deserializer)
{
    clear();
    return TreeNodeGUIDListOfObjects::readSerialized_Backwards(deserializer);
}

bool_t TreeNodeGUIDListOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!TreeNodeListOfObjects::readSerialized_Backwards(deserializer)) return 0;
    rebuildGUIDMap();
    return 1;
}

bool_t TreeNodeGUIDListOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return TreeNodeGUIDListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                                    0);
    });
}

// The map is never written: it is rebuilt from the children.
bool_t TreeNodeGUIDListOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                            bool_t headerPass, bool_t& headerFlag, bool_t skipNodes)
{
    return TreeNodeListOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                            skipNodes);
}

void TreeNodeGUIDListOfObjects::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    ContainerIdentity::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // The map is keyed by the GUIDs the children had when entered. If a child entered under A now
    // has B, a search for B would miss it and one for A would still return it. A non-recursive
    // call changes this node's own GUID, which is no key in its own map.
    if (recursive) rebuildGUIDMap();
}

void TreeNodeGUIDListOfObjects::clearGUID(bool_t recursive)
{
    ContainerIdentity::clearGUID(recursive);
    if (recursive) rebuildGUIDMap();
}

bool_t TreeNodeGUIDListOfObjects::pushFront(ITreeNodeListOfObjects* child)
{
    // The map first: a node that cannot make it changes nothing.
    if (child != nullptr && !m_guidMap.ensure()) return 0;
    if (!TreeNodeListOfObjects::pushFront(child)) return 0;
    // The entry is made once the list has taken the child, so a refused child leaves no trace in
    // the map. The 1 puts it at the front of the map, matching its place in the list.
    m_guidMap.enter(child, 1);
    return 1;
}

bool_t TreeNodeGUIDListOfObjects::pushBack(ITreeNodeListOfObjects* child)
{
    if (child != nullptr && !m_guidMap.ensure()) return 0;
    if (!TreeNodeListOfObjects::pushBack(child)) return 0;
    m_guidMap.enter(child, 0);
    return 1;
}

bool_t TreeNodeGUIDListOfObjects::remove(ITreeNodeListOfObjects* child)
{
    // The GUID is taken while the child is still held.
    guid_t guid;
    if (child != nullptr) guid = child->getGUID();
    // If the child is not in the list, the map is left untouched. Otherwise the list has dropped
    // it by now, and from here on the saved GUID is used instead of the child.
    if (!TreeNodeListOfObjects::remove(child)) return 0;
    if (m_guidMap.m_map == nullptr) return 0;
    // A null entry has no map entry; its removal from the children is the result.
    if (child == nullptr) return 1;
    return m_guidMap.removeGUID(guid);
}

void TreeNodeGUIDListOfObjects::clearNodes()
{
    // The base call detaches the children while both the list and the map hold them. A child that
    // nobody else holds is then destroyed when the map is released, with its parent link already
    // cut.
    TreeNodeListOfObjects::clearNodes();
    m_guidMap.release();
}

ITreeNodeListOfObjects* TreeNodeGUIDListOfObjects::findNodeByGUID(const guid_t& guid, bool_t recursive) const
{
    // The walk over the children is passed as a function and is used when the map has no direct
    // match and the search is recursive. The node found is returned without a further reference.
    return findGUIDNode<ITreeNodeGUIDListOfObjects, ITreeNodeListOfObjects>(
        m_guidMap, [&](auto fn) { forEachItemOf(m_nodes, fn); }, guid, recursive);
}

TreeNodeGUIDListOfObjectsReserved* TreeNodeGUIDListOfObjects::getTreeNodeGUIDListOfObjectsReserved() const
{
    return m_treeNodeGUIDListOfObjectsReserved;
}

// ---- TreeNodeGUIDArrayOfObjects

TreeNodeGUIDArrayOfObjects::TreeNodeGUIDArrayOfObjects() : m_treeNodeGUIDArrayOfObjectsReserved(nullptr)
{
    m_treeNodeGUIDArrayOfObjectsReserved = new TreeNodeGUIDArrayOfObjectsReserved(this);
    TreeNodeGUIDArrayOfObjects::init_This();
}

TreeNodeGUIDArrayOfObjects::~TreeNodeGUIDArrayOfObjects()
{
    TreeNodeGUIDArrayOfObjects::release_This();
    m_treeNodeGUIDArrayOfObjectsReserved->release();
}

void TreeNodeGUIDArrayOfObjects::init_This() { m_guidMap.m_map = nullptr; }

void TreeNodeGUIDArrayOfObjects::release_This() { m_guidMap.release(); }

void TreeNodeGUIDArrayOfObjects::rebuildGUIDMap()
{
    if (m_nodes == nullptr) return;
    m_guidMap.rebuild([&](auto fn) { forEachItemOf(m_nodes, fn); });
}

void TreeNodeGUIDArrayOfObjects::copy_Backwards(const ITreeNodeArrayOfObjects* p_src, bool_t deep)
{
    QOR_ASSERT(p_src != NULL);
    if (isSameContainer(this, p_src)) return;
    TreeNodeArrayOfObjects::copy_Backwards(p_src, deep);
    // The base copy puts the children straight into the array, without any pushBack of a node, so
    // the map learns of them here.
    rebuildGUIDMap();
}

bool_t TreeNodeGUIDArrayOfObjects::readSerialized(IDeserializer* deserializer)
{
    clear();
    return TreeNodeGUIDArrayOfObjects::readSerialized_Backwards(deserializer);
}

bool_t TreeNodeGUIDArrayOfObjects::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!TreeNodeArrayOfObjects::readSerialized_Backwards(deserializer)) return 0;
    // The base read has already pushed through the top-level node, whose pushBack enters children
    // as they arrive. The rebuild then derives the map once more from the array as it stands.
    rebuildGUIDMap();
    return 1;
}

bool_t TreeNodeGUIDArrayOfObjects::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return TreeNodeGUIDArrayOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass,
                                                                     headerFlag, 0);
    });
}

bool_t TreeNodeGUIDArrayOfObjects::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                             bool_t headerPass, bool_t& headerFlag, bool_t skipNodes)
{
    return TreeNodeArrayOfObjects::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag,
                                                             skipNodes);
}

void TreeNodeGUIDArrayOfObjects::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    ContainerIdentity::replaceGUIDsWhereAvailable(recursive, oldToNew);
    if (recursive) rebuildGUIDMap();
}

void TreeNodeGUIDArrayOfObjects::clearGUID(bool_t recursive)
{
    ContainerIdentity::clearGUID(recursive);
    // The children's entries still stand under the GUIDs they had before the clearing, so they are
    // filed anew. Where several children end up with the same GUID, the map keeps one entry for
    // it.
    if (recursive) rebuildGUIDMap();
}

bool_t TreeNodeGUIDArrayOfObjects::pushBack(ITreeNodeArrayOfObjects* child)
{
    // A null child needs no map and may be pushed without one. For any other child the map must
    // exist first, so that the array does not gain a child that cannot be found by GUID.
    if (child != nullptr && !m_guidMap.ensure()) return 0;
    if (!TreeNodeArrayOfObjects::pushBack(child)) return 0;
    m_guidMap.enter(child, 0);
    return 1;
}

void TreeNodeGUIDArrayOfObjects::clearNodes()
{
    TreeNodeArrayOfObjects::clearNodes();
    // The map has to go with the children: it holds references of its own, so keeping it would
    // keep them alive and findable after the array is gone.
    m_guidMap.release();
}

ITreeNodeArrayOfObjects* TreeNodeGUIDArrayOfObjects::findNodeByGUID(const guid_t& guid, bool_t recursive) const
{
    return findGUIDNode<ITreeNodeGUIDArrayOfObjects, ITreeNodeArrayOfObjects>(
        m_guidMap, [&](auto fn) { forEachItemOf(m_nodes, fn); }, guid, recursive);
}

TreeNodeGUIDArrayOfObjectsReserved* TreeNodeGUIDArrayOfObjects::getTreeNodeGUIDArrayOfObjectsReserved() const
{
    return m_treeNodeGUIDArrayOfObjectsReserved;
}

} // namespace qor
