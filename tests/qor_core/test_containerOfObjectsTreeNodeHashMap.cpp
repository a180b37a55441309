// Tree nodes with hash-mapped children and their GUID form: identity over every key type, adding
// and detaching children, navigation, copies through the top-level object, GUID walks and lookups,
// and files.
#include "hashMapOfObjects_test_support.h"

#include "qor_containerWrappers.h"
#include "qor_fileContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace containerOfObjectsTreeNodeHashMapTests {

using containerTest::ContainerRegistry;
using containerTest::TrackedObject;
using containerTest::logOf;
using hashMapTest::TestKeys;

namespace {

typedef qor::ITreeNodeHashMapOfObjects<int> INode;
typedef qor::TreeNodeHashMapOfObjects<int> Node;
typedef qor::TreeNodeGUIDHashMapOfObjects<int> GUIDNode;

// A node that counts its destruction.
class TrackedNode : public Node {
public:
    explicit TrackedNode(int* destroyed) : m_destroyed(destroyed) {}
    ~TrackedNode() override { ++*m_destroyed; }
    int* m_destroyed;
};

template <typename K>
std::vector<qor::IObject*> childrenOf(const qor::ITreeNodeHashMapOfObjects<K>& node)
{
    std::vector<qor::IObject*> children;
    qor::forEachItemOf(node.getNodes(), [&](qor::IObject* child) { children.push_back(child); });
    return children;
}

// The parent a node reports at level 1, without keeping the reference.
template <typename K>
qor::ITreeNodeHashMapOfObjects<K>* parentOf(const qor::ITreeNodeHashMapOfObjects<K>* node)
{
    qor::ITreeNodeHashMapOfObjects<K>* parent = node->getParent(1);
    if (parent != nullptr) parent->release();
    return parent;
}

std::vector<guid_t> collectedGUIDs(const qor::IObject& object, bool_t recursive)
{
    qor::List<guid_t> guids;
    object.collectGUIDsWhereAvailable(recursive, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    return collected;
}

// ---- every key type

template <typename K>
class TreeNodeHashMapOverKeys : public ContainerRegistry {
};
TYPED_TEST_SUITE(TreeNodeHashMapOverKeys, hashMapTest::ElevenKeyTypes);

TYPED_TEST(TreeNodeHashMapOverKeys, IdentityAndCreation)
{
    typedef qor::TreeNodeHashMapOfObjects<TypeParam> PlainNode;
    typedef qor::TreeNodeGUIDHashMapOfObjects<TypeParam> GUIDKind;
    PlainNode plain;
    GUIDKind guidNode;
    EXPECT_EQ(hashMapTest::registeredName<TypeParam>("TreeNodeHashMapOfObjects"), plain.getClassName().m_data);
    EXPECT_EQ(hashMapTest::registeredName<TypeParam>("TreeNodeGUIDHashMapOfObjects"), guidNode.getClassName().m_data);
    for (const qor::IObject* node : {static_cast<const qor::IObject*>(&plain), static_cast<const qor::IObject*>(&guidNode)}) {
        EXPECT_EQ(100u, node->getClassVersion());
        EXPECT_EQ(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID, node->getClassGUID());
        EXPECT_TRUE(node->findClassGUID(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_TRUE(node->findClassGUID(QOR_OBJECT_CLASS_GUID));
        EXPECT_FALSE(node->findClassGUID(QOR_HASH_MAP_OF_OBJECTS_CLASS_GUID));
        EXPECT_EQ(node, node->findInterfaceObjectByClassGUID(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID));
    }
    EXPECT_EQ(&guidNode, guidNode.getTreeNodeGUIDHashMapOfObjectsReserved()->m_object);
    EXPECT_EQ(&guidNode, guidNode.getTreeNodeHashMapOfObjectsReserved()->m_object);

    qor::IObject* created[] = {
        qor_createObject<qor::ITreeNodeHashMapOfObjects<TypeParam> >(),
        qor_createObject<qor::ITreeNodeGUIDHashMapOfObjects<TypeParam> >(),
        qor_createObjectFromName(plain.getClassName()),
        qor_createObjectFromName(guidNode.getClassName()),
    };
    EXPECT_NE(nullptr, dynamic_cast<PlainNode*>(created[0]));
    EXPECT_EQ(nullptr, dynamic_cast<GUIDKind*>(created[0]));
    EXPECT_NE(nullptr, dynamic_cast<GUIDKind*>(created[1]));
    EXPECT_NE(nullptr, dynamic_cast<PlainNode*>(created[2]));
    EXPECT_NE(nullptr, dynamic_cast<GUIDKind*>(created[3]));
    for (qor::IObject* object : created)
        if (object != nullptr) object->release();
}

TYPED_TEST(TreeNodeHashMapOverKeys, ChildrenAreKeyedParentedAndDetached)
{
    typedef qor::TreeNodeHashMapOfObjects<TypeParam> PlainNode;
    const TypeParam k0 = TestKeys<TypeParam>::key(0), k1 = TestKeys<TypeParam>::key(1);
    PlainNode* root = new PlainNode();
    PlainNode* first = new PlainNode();
    PlainNode* second = new PlainNode();
    EXPECT_TRUE(root->pushBack(k0, first));
    EXPECT_TRUE(root->pushFront(k1, second));
    EXPECT_FALSE(root->pushBack(k0, second));
    EXPECT_EQ((std::vector<qor::IObject*>{second, first}), childrenOf(*root));
    EXPECT_EQ(first, root->findNode(k0));
    EXPECT_EQ(nullptr, root->findNode(TestKeys<TypeParam>::key(5)));
    EXPECT_EQ(1u, first->getRefCount());
    EXPECT_EQ(root, parentOf<TypeParam>(first));
    root->clearNodes();
    EXPECT_EQ(nullptr, root->getNodes());
    EXPECT_EQ(nullptr, parentOf<TypeParam>(first));
    EXPECT_EQ(0u, second->getRefCount());
    first->release();
    second->release();
    root->release();
}

TYPED_TEST(TreeNodeHashMapOverKeys, BrokenInvariantsAreFatalWithTheirSignatures)
{
    const std::string key = hashMapTest::signatureNameOf<TypeParam>();
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            qor::TreeNodeHashMapOfObjects<TypeParam> node;
            node.pushBack(TestKeys<TypeParam>::key(0), nullptr);
            node.getNodes()->pushBack(TestKeys<TypeParam>::key(1), new qor::ListOfObjects(), nullptr);
            node.clearNodes();
        },
        objectTest::exitedWithFailure,
        qorTest::regexQuoted("void qor::TreeNodeHashMapOfObjects<K>::clearNodes() [with K = " + key +
                                    "]: assert(it->m_second->findClassGUID(ITreeNodeHashMapOfObjects<K>::"
                                    "getClassGUIDStatic()))"));
    for (const char* kind : {"TreeNodeHashMapOfObjects", "TreeNodeGUIDHashMapOfObjects"}) {
        const bool guidKind = std::string(kind) == "TreeNodeGUIDHashMapOfObjects";
        EXPECT_EXIT(
            {
                containerTest::logToStandardError();
                if (guidKind)
                    qor::TreeNodeGUIDHashMapOfObjects<TypeParam>().setItems(nullptr, 1);
                else
                    qor::TreeNodeHashMapOfObjects<TypeParam>().setItems(nullptr, 1);
            },
            objectTest::exitedWithFailure,
            qorTest::regexQuoted(std::string("void qor::") + kind +
                                        "<K>::copy_Backwards(const qor::ITreeNodeHashMapOfObjects<K>*, bool_t) [with "
                                        "K = " +
                                        key + "; bool_t = unsigned char]: assert(p_src != NULL)"));
    }
}

// ---- one key type

// root <- a <- b, with c under root as well; all owned by the tree.
struct KeyedTree {
    explicit KeyedTree(bool guidNodes = false)
    {
        root = make(guidNodes);
        a = make(guidNodes);
        b = make(guidNodes);
        c = make(guidNodes);
        root->pushBack(1, a);
        a->pushBack(1, b);
        root->pushBack(2, c);
        for (INode* node : {a, b, c}) node->release();
    }
    ~KeyedTree() { root->release(); }
    static INode* make(bool guidNode) { return guidNode ? static_cast<INode*>(new GUIDNode()) : new Node(); }
    INode* root;
    INode* a;
    INode* b;
    INode* c;
};

TEST_F(ContainerRegistry, ANewHashNodeHasNoParentAndNoChildren)
{
    Node node;
    EXPECT_EQ(nullptr, node.getNodes());
    EXPECT_EQ(nullptr, node.findNode(0));
    EXPECT_EQ(nullptr, node.getParent(1));
    node.clearNodes();
    EXPECT_EQ(nullptr, node.getNodes());
}

TEST_F(ContainerRegistry, NavigationCountsWhatItReturns)
{
    KeyedTree tree;
    EXPECT_EQ(nullptr, tree.b->getParent(0));
    INode* up = tree.b->getParent(2);
    EXPECT_EQ(tree.root, up);
    EXPECT_EQ(1u, tree.root->getRefCount());
    up->release();
    EXPECT_EQ(nullptr, tree.b->getParent(3));
}

// The refused child is left exactly as it was: not stored, not counted, not re-parented.
TEST_F(ContainerRegistry, APresentKeyRefusesTheChildAndTouchesNothing)
{
    Node parent, other;
    Node* kept = new Node();
    Node* refused = new Node();
    other.pushBack(7, refused);
    refused->release();
    EXPECT_TRUE(parent.pushBack(1, kept));
    kept->release();
    EXPECT_FALSE(parent.pushBack(1, refused));
    EXPECT_FALSE(parent.pushFront(1, refused));
    EXPECT_EQ(kept, parent.findNode(1));
    EXPECT_EQ(0u, refused->getRefCount());
    EXPECT_EQ(&other, parentOf<int>(refused));
    EXPECT_EQ(1u, parent.getNodes()->getSize());
}

TEST_F(ContainerRegistry, ANullChildIsStoredWithoutAParent)
{
    Node node;
    EXPECT_TRUE(node.pushBack(3, nullptr));
    EXPECT_FALSE(node.pushFront(3, nullptr));
    ASSERT_NE(nullptr, node.getNodes());
    EXPECT_EQ(1u, node.getNodes()->getSize());
    EXPECT_EQ(nullptr, node.findNode(3));
    node.clearNodes();
}

TEST_F(ContainerRegistry, ClearNodesDetachesEveryChildAndKeepsTheNodesOwnParent)
{
    int destroyed = 0;
    KeyedTree tree;
    TrackedNode* lonely = new TrackedNode(&destroyed);
    tree.a->pushBack(2, lonely);
    lonely->release();
    tree.b->addRef();
    tree.a->clearNodes();
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(nullptr, tree.a->getNodes());
    EXPECT_EQ(nullptr, parentOf(tree.b));
    EXPECT_EQ(tree.root, parentOf(tree.a));
    // A later child makes a new container.
    EXPECT_TRUE(tree.a->pushBack(9, tree.b));
    EXPECT_EQ(tree.a, parentOf(tree.b));
    tree.b->release();
}

// Through the child container: the child is released but keeps its parent pointer. A child under
// two parents names the newer one until the first one lets go of it.
TEST_F(ContainerRegistry, ChildrenHandledThroughTheContainerOrUnderTwoParents)
{
    Node first, second;
    Node* child = new Node();
    first.pushBack(1, child);
    second.pushBack(1, child);
    child->release();
    EXPECT_EQ(&second, parentOf<int>(child));
    EXPECT_EQ(1u, child->getRefCount());
    first.clearNodes();
    EXPECT_EQ(nullptr, parentOf<int>(child));
    EXPECT_EQ(child, second.findNode(1));

    child->addRef();
    second.pushBack(2, child);
    child->release();
    EXPECT_TRUE(second.getNodes()->remove(2));
    EXPECT_EQ(&second, parentOf<int>(child));
    EXPECT_EQ(0u, child->getRefCount());
}

// A child container that someone else still holds outlives clear; its children lose their parent.
TEST_F(ContainerRegistry, ClearLeavesAContainerHeldElsewhereAlive)
{
    Node node;
    Node* child = new Node();
    node.pushBack(1, child);
    child->release();
    qor::IHashMapOfObjects<int>* nodes = node.getNodes();
    nodes->addRef();
    node.clear();
    EXPECT_EQ(nullptr, node.getNodes());
    EXPECT_EQ(child, nodes->front());
    EXPECT_EQ(nullptr, parentOf<int>(child));
    nodes->release();
}

TEST_F(ContainerRegistry, ShallowCopiesShareChildrenAndReparentThem)
{
    KeyedTree tree;
    tree.root->getGUID();
    Node target;
    target.setItems(tree.root, 0);
    EXPECT_EQ(childrenOf(*tree.root), childrenOf(target));
    EXPECT_EQ(1u, tree.a->getRefCount());
    EXPECT_EQ(&target, parentOf(tree.a));
    EXPECT_EQ(tree.a, tree.root->findNode(1));
    EXPECT_EQ(tree.root->getGUID(), target.getGUID());
    target.clearNodes();
}

TEST_F(ContainerRegistry, CloneOfAKeyedTreeClonesDownToTheLeaves)
{
    KeyedTree tree;
    tree.b->getGUID();
    Node holder;
    holder.pushBack(5, tree.root);
    qor::IObject* cloned = tree.root->clone();
    INode* copy = dynamic_cast<INode*>(cloned);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, copy->getParent(1));
    INode* a = copy->findNode(1);
    ASSERT_NE(nullptr, a);
    EXPECT_NE(tree.a, a);
    EXPECT_EQ(copy, parentOf(a));
    INode* b = a->findNode(1);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(tree.b, b);
    EXPECT_EQ(a, parentOf(b));
    EXPECT_EQ(tree.b->getGUID(), b->getGUID());
    EXPECT_EQ(tree.root, parentOf(tree.a));
    // A source without children, or with an empty container, gives no container.
    Node empty, emptied;
    emptied.pushBack(1, nullptr);
    emptied.getNodes()->remove(1);
    for (Node* source : {&empty, &emptied}) {
        copy->copyUnsafe(source);
        EXPECT_EQ(nullptr, copy->getNodes());
    }
    cloned->release();
}

// After a copy the node has no parent, also while it stays in its parent's container.
TEST_F(ContainerRegistry, CopiesLeaveTheNodeWithoutAParent)
{
    KeyedTree tree;
    Node source;
    tree.a->copyUnsafe(&source);
    EXPECT_EQ(nullptr, tree.a->getParent(1));
    EXPECT_EQ(tree.a, tree.root->findNode(1));
    tree.c->clear();
    EXPECT_EQ(nullptr, tree.c->getParent(1));
}

// Copies go through the node's top-level object, which children then name as their parent.
TEST_F(ContainerRegistry, AWrappedNodeIsTheParentOfItsChildrenAndCopies)
{
    qor::WTreeNodeHashMapOfObjects<int>* wrapper = new qor::WTreeNodeHashMapOfObjects<int>();
    wrapper->initObjectInterface();
    Node* child = new Node();
    EXPECT_TRUE(wrapper->pushBack(1, child));
    child->release();
    EXPECT_EQ(wrapper, parentOf<int>(child));

    KeyedTree tree;
    wrapper->setItems(tree.root, 1);
    INode* copied = wrapper->findNode(1);
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(wrapper, parentOf(copied));
    // A wrapper of the node itself is the same container: nothing changes.
    qor::IObject* held = wrapper->findInterfaceObjectByClassGUID(QOR_TREE_NODE_HASH_MAP_OF_OBJECTS_CLASS_GUID);
    dynamic_cast<INode*>(held)->setItems(wrapper, 0);
    EXPECT_EQ(copied, wrapper->findNode(1));
    wrapper->release();
}

TEST_F(ContainerRegistry, ANodeCopiedOntoItselfOrFromAnotherKeyChangesNothing)
{
    KeyedTree tree;
    const std::vector<qor::IObject*> before = childrenOf(*tree.root);
    tree.root->setItems(tree.root, 1);
    tree.root->copyUnsafe(tree.root);
    tree.root->copy(tree.root);
    tree.root->getTreeNodeHashMapOfObjectsReserved()->copy_Backwards(tree.root, 0);
    EXPECT_EQ(before, childrenOf(*tree.root));
    EXPECT_EQ(tree.root, parentOf(tree.a));

    qor::TreeNodeHashMapOfObjects<long> otherKey;
    otherKey.pushBack(1, nullptr);
    const std::string log = logOf([&] { tree.root->copy(&otherKey); });
    EXPECT_NE(std::string::npos,
              log.find("The source of class TreeNodeHashMapOfObjects{int64} does not implement TreeNodeHashMapOfObjects{int32}"));
    EXPECT_EQ(before, childrenOf(*tree.root));
}

// ---- GUID walks and lookups

TEST_F(ContainerRegistry, TreeWalksDescendOnlyWithTheFlagInChainOrderDepthFirst)
{
    KeyedTree tree;
    const guid_t root = tree.root->getGUID(), a = tree.a->getGUID(), b = tree.b->getGUID(), c = tree.c->getGUID();
    tree.root->getNodes()->getGUID();
    EXPECT_EQ((std::vector<guid_t>{root}), collectedGUIDs(*tree.root, 0));
    EXPECT_EQ((std::vector<guid_t>{root, a, b, c}), collectedGUIDs(*tree.root, 1));

    // Held in a flat map, the node's children are reached only with the flag.
    qor::HashMapOfObjects<qor::String> map;
    map.pushBack(qor::String("tree"), tree.root, nullptr);
    const guid_t mapGUID = map.getGUID();
    EXPECT_EQ((std::vector<guid_t>{mapGUID, root}), collectedGUIDs(map, 0));
    map.clear();

    tree.root->clearGUID(0);
    EXPECT_EQ((std::vector<guid_t>{a, b, c}), collectedGUIDs(*tree.root, 1));
    tree.root->clearGUID(1);
    EXPECT_TRUE(collectedGUIDs(*tree.root, 1).empty());
    EXPECT_FALSE(b == tree.b->getGUID());
}

TEST_F(ContainerRegistry, FindNodeByGUIDLooksAtEveryChildBeforeDescending)
{
    KeyedTree tree(true);
    GUIDNode* root = dynamic_cast<GUIDNode*>(tree.root);
    ASSERT_NE(nullptr, root);
    // b (under a) and c share a GUID: c, a direct child, wins.
    qor::HashMap<guid_t, guid_t> renamed;
    renamed.pushBack(tree.b->getGUID(), tree.c->getGUID(), nullptr);
    tree.b->replaceGUIDsWhereAvailable(0, renamed);
    EXPECT_EQ(tree.c, root->findNodeByGUID(tree.c->getGUID(), 1));

    const guid_t deep = containerTest::guidOf("00000000-0000-0000-0000-0000000000d0");
    qor::HashMap<guid_t, guid_t> toDeep;
    toDeep.pushBack(tree.b->getGUID(), deep, nullptr);
    tree.b->replaceGUIDsWhereAvailable(0, toDeep);
    EXPECT_EQ(nullptr, root->findNodeByGUID(deep, 0));
    EXPECT_EQ(tree.b, root->findNodeByGUID(deep, 1));
    EXPECT_EQ(0u, tree.b->getRefCount());

    // A plain child is not asked for its descendants.
    Node* plain = new Node();
    GUIDNode* below = new GUIDNode();
    const guid_t hidden = below->getGUID();
    plain->pushBack(1, below);
    below->release();
    root->pushBack(3, plain);
    plain->release();
    EXPECT_EQ(nullptr, root->findNodeByGUID(hidden, 1));
}

TEST_F(ContainerRegistry, ACopyOfAGUIDNodeFindsItsCopiedChildren)
{
    KeyedTree tree(true);
    const guid_t b = tree.b->getGUID();
    GUIDNode copy;
    copy.copyUnsafe(tree.root);
    INode* found = copy.findNodeByGUID(b, 1);
    ASSERT_NE(nullptr, found);
    EXPECT_NE(tree.b, found);
    EXPECT_NE(nullptr, dynamic_cast<GUIDNode*>(found));
    copy.clearGUID(1);
    EXPECT_EQ(nullptr, copy.findNodeByGUID(b, 1));
}

// ---- files

// Only the Object level is written, so a read node has the written GUID and no children.
TEST_F(ContainerRegistry, AKeyedTreeRoundTripsItsObjectLevelThroughEveryFormat)
{
    for (bool guidNodes : {false, true}) {
        KeyedTree tree(guidNodes);
        tree.root->getGUID();
        for (const char* format : {"qbf", "xml", "json", "raw"}) {
            SCOPED_TRACE(format);
            qor::Array<unsigned char> data;
            ASSERT_TRUE(qor_saveToData(tree.root, data, format, 0, ""));
            qor::IObject* loaded = qor_loadFromData(data, format, "");
            INode* read = dynamic_cast<INode*>(loaded);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(tree.root->getClassName(), read->getClassName());
            EXPECT_EQ(tree.root->getGUID(), read->getGUID());
            EXPECT_EQ(nullptr, read->getNodes());
            loaded->release();
        }
    }
}

// A file whose node carries a "nodes" container (of list nodes) gives a keyed node without children.
TEST_F(ContainerRegistry, ANodesVariableInAFileIsNotReadIntoAKeyedNode)
{
    qor::TreeNodeGUIDListOfObjects* list = new qor::TreeNodeGUIDListOfObjects();
    qor::TreeNodeListOfObjects* child = new qor::TreeNodeListOfObjects();
    list->pushBack(child);
    child->release();
    const guid_t guid = list->getGUID();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(list, data, "xml", 0, ""));
    list->release();
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const std::string from = "TreeNodeGUIDListOfObjects", to = "TreeNodeHashMapOfObjects{int32}";
    ASSERT_NE(std::string::npos, text.find(from));
    text.replace(text.find(from), from.size(), to);
    qor::Array<unsigned char> crafted;
    for (char character : text) crafted.pushBack(static_cast<unsigned char>(character));
    qor::IObject* loaded = qor_loadFromData(crafted, "xml", "");
    Node* read = dynamic_cast<Node*>(loaded);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(guid, read->getGUID());
    EXPECT_EQ(nullptr, read->getNodes());
    loaded->release();
}

} // namespace

} // namespace containerOfObjectsTreeNodeHashMapTests
