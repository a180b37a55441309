// The tree node with multimapped children and its GUID form: children under keys, parent links,
// detaching, copies and clones of trees, GUID walks, fatal checks over every key type.
#include "hashMapOfObjects_test_support.h"
#include "qor_containerOfObjectsMultiMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace containerOfObjectsTreeMultiMapTests {

namespace {

using containerTest::ContainerRegistry;
using containerTest::logOf;
using hashMapTest::TestKeys;

typedef qor::TreeNodeHashMultiMapOfObjects<int> Node;
typedef qor::ITreeNodeHashMultiMapOfObjects<int> INode;
typedef qor::TreeNodeGUIDHashMultiMapOfObjects<int> GUIDNode;

// A node that reports its destruction and, when it is linked to a parent, whether that parent
// already held it under key 7.
class ProbeNode : public Node {
public:
    explicit ProbeNode(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~ProbeNode() override
    {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }
    // Called while a push links the child, so the parent can be inspected at that very moment. A
    // null parent means the child is being detached; the flag then keeps the value it got at
    // linking time.
    void setParent(INode* parent) override
    {
        if (parent != nullptr) {
            // The result is null as long as the key has no array, which is the expected case for a
            // first child; the loop condition tests for that before it reads the size.
            const qor::ArrayOfObjectPointers* held = parent->findVectorOfNodes(7);
            m_storedWhenLinked = false;
            // The array stores IObject pointers, so this is cast to the same base before the
            // addresses are compared.
            for (unsigned long n = 0; held != nullptr && n < held->getSize(); ++n)
                if ((*held)[n] == static_cast<qor::IObject*>(this)) m_storedWhenLinked = true;
        }
        Node::setParent(parent);
    }

    // Counter owned by the test and raised once on destruction, so it has to outlive the probe;
    // null turns counting off.
    int* m_destroyed;
    // Starts out false, so a false value alone does not prove that setParent ran; the test also
    // checks the parent link.
    bool m_storedWhenLinked = false;
};

// Holds a node and is its top-level object, as a wrapper does; never registered.
class NodeHolder : public qor::WObject, public virtual INode {
public:
    typedef int K;
    // new Node() is the object being held. Children pushed through the holder record the holder as
    // their parent, not this inner node.
    QOR_WRAPPER_CLASS_BODY_OF(NodeHolder, qor::WObject, TreeNodeHashMultiMapOfObjects, INode, new Node(),
                              QOR_ITREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS)
};
QOR_DEFINE_WRAPPER_DESTRUCTOR(NodeHolder)

// Adds a new node under key to parent, parent keeping the only reference.
template <class N = Node>
N* adopt(INode& parent, int key, bool atFront = false)
{
    // A new object has a reference count of 0, which stands for one reference. The push raises it
    // to 1 and the release below brings it back to 0, now owned by the parent. The returned
    // pointer is therefore borrowed and is good only while a parent holds the child.
    N* child = new N();
    // The choice affects where a new key lands in the container. Under a key that already exists
    // both calls append to that key's array.
    if (atFront)
        parent.pushFront(key, child);
    else
        parent.pushBack(key, child);
    child->release();
    return child;
}

// Looks up the direct parent without keeping a reference, for use in comparisons. getParent hands
// the caller a counted reference, which is given back at once, so the result stays valid only
// while something else owns the parent.
INode* parentOf(const INode* node)
{
    INode* parent = node->getParent(1);
    if (parent != nullptr) parent->release();
    return parent;
}

// (key, child) in container order.
std::vector<std::pair<int, qor::IObject*> > childrenOf(const INode& node)
{
    std::vector<std::pair<int, qor::IObject*> > children;
    const qor::IHashMultiMapOfObjects<int>* nodes = node.getNodes();
    // A node without children has no container at all, so leaves yield an empty vector. The
    // recursive tree comparison relies on this to stop.
    if (nodes == nullptr) return children;
    // The outer loop walks the keys and the inner one the array of each key. Null children are
    // kept in the result, so positions and counts can be compared too.
    for (auto position = nodes->beginConst(); position != nodes->endConst(); ++position)
        for (unsigned long n = 0; n < position->m_second.getSize(); ++n)
            children.emplace_back(position->m_first, position->m_second[n]);
    return children;
}

// Copies the walk's list into a vector so that a test can compare contents and order in one
// expression. The walk reports GUIDs that exist already and creates none, so a node that was never
// asked for its GUID is missing from the result.
std::vector<guid_t> collectedGUIDs(const qor::IObject& object, bool_t recursive)
{
    qor::List<guid_t> guids;
    object.collectGUIDsWhereAvailable(recursive, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    return collected;
}

guid_t counterGUID(unsigned long number)
{
    // Starts from a value-initialized guid and overwrites its first bytes with the number in the
    // machine's own byte order, which is the form the counter walk is expected to write.
    guid_t guid = guid_t();
    memcpy(guid.m_bytes, &number, sizeof(number));
    return guid;
}

// ---- children and parents

TEST(TreeNodeHashMultiMapOfObjects, ANewNodeHasNoContainerNoChildrenNoParent)
{
    Node node;
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(node.findVectorOfNodes(1), nullptr);
    EXPECT_EQ(node.findNode(1, 0), nullptr);
    // Level 1 is the direct parent; level 0 gives null rather than the node itself.
    for (unsigned int level : {0u, 1u, 5u}) EXPECT_EQ(node.getParent(level), nullptr);
    // Clearing a node that has no container must neither fail nor create one.
    node.clearNodes();
    EXPECT_EQ(node.getNodes(), nullptr);
}

TEST(TreeNodeHashMultiMapOfObjects, ChildrenOfAKeyStayInArrivalOrder)
{
    Node node;
    // The first push creates the container, even for a null child, and returns the array of the
    // key it pushed to.
    qor::ArrayOfObjectPointers* nulls = node.pushBack(4, nullptr);
    ASSERT_NE(node.getNodes(), nullptr);
    ASSERT_EQ(node.findVectorOfNodes(4), nulls);
    EXPECT_EQ(nulls->getSize(), 1u);
    EXPECT_EQ((*nulls)[0], nullptr);
    // findNode gives null for a stored null just as it does for a missing index or key;
    // findVectorOfNodes is the way to tell them apart.
    EXPECT_EQ(node.findNode(4, 0), nullptr);

    Node* a = adopt(node, 2);
    Node* b = adopt(node, 2);
    // Key 2 exists by now, so pushing c at the front still places it after a and b.
    Node* c = adopt(node, 2, true);
    // Key 5 is new, so the front push puts it ahead of keys 4 and 2, which arrived earlier.
    Node* d = adopt(node, 5, true);
    EXPECT_EQ(node.findNode(2, 0), a);
    EXPECT_EQ(node.findNode(2, 1), b);
    EXPECT_EQ(node.findNode(2, 2), c);
    EXPECT_EQ(node.findNode(2, 3), nullptr);
    EXPECT_EQ(node.findNode(9, 0), nullptr);
    EXPECT_EQ(node.findVectorOfNodes(2)->getSize(), 3u);
    EXPECT_EQ(childrenOf(node), (std::vector<std::pair<int, qor::IObject*> >{
                                    {5, d}, {4, nullptr}, {2, a}, {2, b}, {2, c}}));
    // The container counts keys, not children: 5, 4 and 2 make three, although five entries are
    // stored.
    EXPECT_EQ(node.getNodes()->getSize(), 3u);
    for (Node* child : {a, b, c, d}) {
        EXPECT_EQ(parentOf(child), &node);
        EXPECT_EQ(child->getRefCount(), 0u);
    }
}

TEST(TreeNodeHashMultiMapOfObjects, TheParentIsSetBeforeTheChildIsStored)
{
    Node node;
    ProbeNode* child = adopt<ProbeNode>(node, 7);
    EXPECT_FALSE(child->m_storedWhenLinked);
    // Shows that the link was really made, since the probe's flag would also be false if setParent
    // had never run.
    EXPECT_EQ(parentOf(child), &node);
    EXPECT_EQ(node.findNode(7, 0), child);
}

TEST(TreeNodeHashMultiMapOfObjects, GetParentClimbsWithOneReferenceForTheCaller)
{
    Node root;
    Node* middle = adopt(root, 1);
    Node* leaf = adopt(*middle, 1);
    // Each non-null getParent result carries a reference: middle goes from 0 to 1 here and returns
    // to 0 with the release. The same holds for root, which lives on the stack and must be back at
    // 0 when the test ends.
    INode* up = leaf->getParent(1);
    EXPECT_EQ(up, middle);
    EXPECT_EQ(middle->getRefCount(), 1u);
    up->release();
    up = leaf->getParent(2);
    EXPECT_EQ(up, &root);
    EXPECT_EQ(root.getRefCount(), 1u);
    up->release();
    // From leaf, level 1 is middle and level 2 is root; level 0 and levels above the root give
    // null.
    EXPECT_EQ(leaf->getParent(0), nullptr);
    EXPECT_EQ(leaf->getParent(3), nullptr);
}

TEST(TreeNodeHashMultiMapOfObjects, ClearNodesDetachesEveryChildAndDropsTheContainer)
{
    int destroyed = 0;
    Node node;
    // Not released after the push, so the test keeps its own reference and can look at the child
    // after it was detached.
    Node* kept = new Node();
    node.pushBack(1, kept);
    node.pushBack(1, nullptr);
    ProbeNode* owned = new ProbeNode(&destroyed);
    node.pushFront(2, owned);
    owned->release();
    // The node drops one reference per child. kept goes from 1 to 0 and survives, while owned was
    // already at 0 and is destroyed; the null entry is passed over.
    node.clearNodes();
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getParent(1), nullptr);
    EXPECT_EQ(kept->getRefCount(), 0u);
    kept->release();
}

// Doubtful but kept: one parent link per child, whichever node pushed it last.
TEST(TreeNodeHashMultiMapOfObjects, AChildPushedUnderASecondParentFollowsIt)
{
    Node first, second;
    Node* child = adopt(first, 1);
    // The child now has two holders but a single parent link, which moves to second.
    second.pushBack(3, child);
    EXPECT_EQ(parentOf(child), &second);
    // Clearing first resets the child's link even though it points to second by now. second keeps
    // the child itself, so the lookup below still finds it.
    first.clearNodes();
    EXPECT_EQ(parentOf(child), nullptr);
    EXPECT_EQ(second.findNode(3, 0), child);
}

// ---- copies

class TreeNodeHashMultiMapCopies : public ContainerRegistry {};

// root: 2 -> [a (with a leaf under 1), null], 1 -> [b]
Node* makeTree()
{
    // The caller owns the returned root and ends the whole tree by releasing it.
    Node* root = new Node();
    Node* a = adopt(*root, 2);
    root->pushBack(2, nullptr);
    adopt(*root, 1);
    // GUIDs are created on first request. They are requested here, before any copy is made,
    // because a source and a copy that both lacked one would each create their own and the
    // comparison in expectClonedTree would fail.
    adopt(*a, 1)->getGUID();
    for (const auto& child : childrenOf(*root))
        if (child.second != nullptr) child.second->getGUID();
    root->getGUID();
    return root;
}

// Same keys, order and GUIDs; distinct objects (when cloned) whose parents are their new parents.
void expectClonedTree(const INode& source, const INode& copy)
{
    const auto expected = childrenOf(source), actual = childrenOf(copy);
    // A failed ASSERT leaves only this call, not the calling levels or the test; the check
    // protects the indexing of actual below.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, actual[i].first);
        // A null child has to be null at the same position in the copy, and there is nothing below
        // it to compare.
        if (expected[i].second == nullptr) {
            EXPECT_EQ(actual[i].second, nullptr);
            continue;
        }
        INode* child = dynamic_cast<INode*>(actual[i].second);
        ASSERT_NE(child, nullptr);
        EXPECT_NE(actual[i].second, expected[i].second);
        EXPECT_EQ(child->getGUID(), expected[i].second->getGUID());
        // Zero means that the copied parent holds the only reference, so no count was leaked while
        // cloning.
        EXPECT_EQ(child->getRefCount(), 0u);
        EXPECT_EQ(parentOf(child), &copy);
        expectClonedTree(*dynamic_cast<INode*>(expected[i].second), *child);
    }
}

TEST_F(TreeNodeHashMultiMapCopies, DeepCopiesAndClonesCloneDownToTheLeaves)
{
    Node* tree = makeTree();
    Node* grandParent = new Node();

    Node copied;
    // Gives copied a parent, so the next step can show that copyUnsafe drops the link.
    grandParent->pushBack(1, &copied);
    copied.copyUnsafe(tree);
    EXPECT_EQ(parentOf(&copied), nullptr);
    expectClonedTree(*tree, copied);
    EXPECT_EQ(copied.getGUID(), tree->getGUID());

    Node viaCopy;
    viaCopy.copy(tree);
    expectClonedTree(*tree, viaCopy);

    qor::IObject* cloned = tree->clone();
    // clone returns an IObject with one reference for the caller, which the release below gives
    // up; clonedNode is only another view of the same object.
    Node* clonedNode = dynamic_cast<Node*>(cloned);
    ASSERT_NE(clonedNode, nullptr);
    EXPECT_EQ(parentOf(clonedNode), nullptr);
    expectClonedTree(*tree, *clonedNode);
    cloned->release();

    // The source is unchanged.
    for (const auto& child : childrenOf(*tree))
        if (child.second != nullptr) {
            EXPECT_EQ(parentOf(dynamic_cast<INode*>(child.second)), tree);
        }
    tree->release();
    // copied is a local that grandParent still refers to, so that reference must be given back
    // before the local goes out of scope.
    grandParent->clearNodes();
    grandParent->release();
}

TEST_F(TreeNodeHashMultiMapCopies, ShallowSetItemsSharesTheChildrenAndReplacesTheOldOnes)
{
    int destroyed = 0;
    Node* tree = makeTree();
    Node node;
    ProbeNode* old = new ProbeNode(&destroyed);
    node.pushBack(9, old);
    old->release();
    // The flag 0 asks for sharing instead of cloning. The old child under key 9 is released
    // first-hand by this call and, having no other owner, is destroyed.
    node.setItems(tree, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(childrenOf(node), childrenOf(*tree));
    for (const auto& child : childrenOf(node)) {
        if (child.second == nullptr) continue;
        // Each shared child has two owners now, tree and node, which reads as a count of 1.
        EXPECT_EQ(child.second->getRefCount(), 1u);
        // A child has one parent link, so sharing it moves the link from tree to node.
        EXPECT_EQ(parentOf(dynamic_cast<INode*>(child.second)), &node);
    }
    // Destroying the source takes away one of the two references, leaving node as the only owner.
    tree->release();
    for (const auto& child : childrenOf(node))
        if (child.second != nullptr) {
            EXPECT_EQ(child.second->getRefCount(), 0u);
        }
}

TEST_F(TreeNodeHashMultiMapCopies, CompanionCopyAppendsAfterTheNodesOwnChildren)
{
    Node source, node;
    Node* incoming = adopt(source, 1);
    Node* own = adopt(node, 1);
    // Unlike setItems, this call leaves the existing children in place and adds the source's after
    // them; with flag 0 the incoming child is shared and linked to node.
    node.getTreeNodeHashMultiMapOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(childrenOf(node), (std::vector<std::pair<int, qor::IObject*> >{{1, own}, {1, incoming}}));
    EXPECT_EQ(parentOf(incoming), &node);
}

TEST_F(TreeNodeHashMultiMapCopies, SelfCopiesAndChildlessSourcesChangeNoChildren)
{
    int destroyed = 0;
    Node node;
    ProbeNode* child = new ProbeNode(&destroyed);
    node.pushBack(1, child);
    child->release();
    // Copying from itself must be noticed before the old children are dropped, or the source would
    // be emptied in the middle of the copy. The four calls cover each way in, with both flag
    // values.
    node.setItems(&node, 1);
    node.copyUnsafe(&node);
    node.copy(&node);
    node.getTreeNodeHashMultiMapOfObjectsReserved()->copy_Backwards(&node, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(childrenOf(node), (std::vector<std::pair<int, qor::IObject*> >{{1, child}}));

    Node childless;
    // A source without a container still replaces the contents: the child is destroyed and the
    // container goes away, as after clearNodes.
    node.setItems(&childless, 0);
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(destroyed, 1);
}

// Children record the holder as their parent, and copies into the held node push through it.
TEST_F(TreeNodeHashMultiMapCopies, ATopLevelHolderIsWhatChildrenRecord)
{
    NodeHolder holder;
    // Done before the first push, so that children find the holder when they look for the
    // top-level object to record.
    holder.initObjectInterface();
    Node* child = adopt(holder, 1);
    EXPECT_EQ(parentOf(child), static_cast<INode*>(&holder));

    Node source;
    Node* other = adopt(source, 2);
    // Replaces the child under key 1 with a clone of the one under key 2, so the lookup differs
    // from other and key 1 comes back empty.
    holder.copy(&source);
    ASSERT_NE(holder.findNode(2, 0), nullptr);
    EXPECT_NE(holder.findNode(2, 0), other);
    EXPECT_EQ(parentOf(holder.findNode(2, 0)), static_cast<INode*>(&holder));
    EXPECT_EQ(holder.findNode(1, 0), nullptr);
    // Parent links are not counted, and parentOf gave back what it took, so the holder ends at 0.
    EXPECT_EQ(holder.getRefCount(), 0u);
}

// ---- GUID walks

TEST(TreeNodeHashMultiMapOfObjects, CounterGUIDsFollowTheContainerOrder)
{
    for (bool_t recursive : {0, 1}) {
        Node node;
        Node* a = adopt(node, 2);
        Node* b = adopt(node, 1);
        // Pushed in front, so the container order is 3, 2, 1 and the walk meets c, then a, then b.
        Node* c = adopt(node, 3, true);
        node.pushBack(1, nullptr);
        for (qor::IObject* object : {static_cast<qor::IObject*>(&node), static_cast<qor::IObject*>(a),
                                     static_cast<qor::IObject*>(b), static_cast<qor::IObject*>(c)})
            object->getGUID();
        const guid_t aGUID = a->getGUID();
        // The node takes number 1 itself before any child. With the flag, c, a and b follow as 2,
        // 3 and 4; without it the children keep their GUIDs.
        node.replaceGUIDsWithFakeCounterGUIDs(recursive);
        EXPECT_EQ(node.getGUID(), counterGUID(1));
        if (recursive) {
            EXPECT_EQ(c->getGUID(), counterGUID(2));
            EXPECT_EQ(a->getGUID(), counterGUID(3));
            EXPECT_EQ(b->getGUID(), counterGUID(4));
        } else {
            EXPECT_EQ(a->getGUID(), aGUID);
        }
    }
}

TEST(TreeNodeHashMultiMapOfObjects, WalksReachChildrenOnlyWithTheFlag)
{
    // Declared before node, so it is still alive when the map that uses it as a key is destroyed.
    qor::Object keyObject;
    const guid_t keyGUID = keyObject.getGUID();
    qor::TreeNodeHashMultiMapOfObjects<qor::IObject*> node;
    qor::TreeNodeHashMultiMapOfObjects<qor::IObject*>* child = new qor::TreeNodeHashMultiMapOfObjects<qor::IObject*>();
    node.pushBack(&keyObject, child);
    child->release();
    const guid_t childGUID = child->getGUID();
    // Gives the container a GUID as well, so that a walk which visited it would show up in the
    // lists below.
    const guid_t containerGUID = node.getNodes()->getGUID();

    EXPECT_EQ(collectedGUIDs(node, 0), std::vector<guid_t>());
    // node has no GUID yet and is left out of the list, but the walk still goes on to its
    // children.
    EXPECT_EQ(collectedGUIDs(node, 1), std::vector<guid_t>{childGUID});
    const guid_t nodeGUID = node.getGUID();
    EXPECT_EQ(collectedGUIDs(node, 1), (std::vector<guid_t>{nodeGUID, childGUID}));

    node.clearGUID(0);
    EXPECT_EQ(child->getGUID(), childGUID);
    node.clearGUID(1);
    // Checked with a collecting walk, since getGUID would create a new GUID and hide the fact that
    // the old one was cleared.
    EXPECT_EQ(collectedGUIDs(*child, 0), std::vector<guid_t>());
    // Neither the key objects nor the child container are reached.
    EXPECT_EQ(keyObject.getGUID(), keyGUID);
    EXPECT_EQ(node.getNodes()->getGUID(), containerGUID);
}

// ---- GUID form

TEST(TreeNodeGUIDHashMultiMapOfObjects, FindsDirectChildrenBeforeDescendants)
{
    GUIDNode root;
    GUIDNode* first = adopt<GUIDNode>(root, 1);
    Node* plain = adopt(root, 2);
    GUIDNode* deep = adopt<GUIDNode>(*first, 1);
    Node* underPlain = adopt(*plain, 1);
    GUIDNode* second = adopt<GUIDNode>(root, 3);

    // The result is borrowed and must not be released, unlike that of getParent.
    EXPECT_EQ(root.findNodeByGUID(second->getGUID(), 0), second);
    EXPECT_EQ(root.findNodeByGUID(deep->getGUID(), 0), nullptr);
    EXPECT_EQ(root.findNodeByGUID(deep->getGUID(), 1), deep);
    // Plain children are matched but never searched.
    EXPECT_EQ(root.findNodeByGUID(plain->getGUID(), 0), plain);
    EXPECT_EQ(root.findNodeByGUID(underPlain->getGUID(), 1), nullptr);
    // A descendant (under an earlier child) sharing a direct child's GUID loses to it.
    deep->clearGUID(0);
    // copyUnsafe takes over the GUID of second, so two nodes below root now carry the same one.
    // deep sits under key 1, ahead of second under key 3, so a search that went depth first would
    // return deep.
    deep->copyUnsafe(second);
    ASSERT_EQ(deep->getGUID(), second->getGUID());
    EXPECT_EQ(root.findNodeByGUID(second->getGUID(), 1), second);
    EXPECT_EQ(first->findNodeByGUID(second->getGUID(), 1), deep);
    EXPECT_EQ(second->getRefCount(), 0u);
}

TEST(TreeNodeGUIDHashMultiMapOfObjects, KeepsThePlainNodesIdentityUnderItsOwnName)
{
    GUIDNode node;
    EXPECT_EQ(std::string(node.getClassName().m_data), "TreeNodeGUIDHashMultiMapOfObjects{int32}");
    // Both forms share one class GUID, so code that looks for a plain node by class GUID also
    // accepts this one; the class name is what tells them apart.
    EXPECT_EQ(node.getClassGUID(), QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_EQ(node.getClassVersion(), 100u);
    EXPECT_EQ(node.findInterfaceObjectByClassGUID(QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID),
              static_cast<qor::IObject*>(&node));
    EXPECT_EQ(node.getTreeNodeGUIDHashMultiMapOfObjectsReserved()->m_object, &node);
    adopt<GUIDNode>(node, 1);
    qor::IObject* cloned = node.clone();
    // The shared class GUID must not turn the clone into a plain node.
    EXPECT_NE(dynamic_cast<GUIDNode*>(cloned), nullptr);
    EXPECT_EQ(dynamic_cast<GUIDNode*>(cloned)->getNodes()->getSize(), 1u);
    cloned->release();
}

// ---- every key type

template <typename K>
class TreeNodeHashMultiMapKeys : public testing::Test {};
TYPED_TEST_SUITE(TreeNodeHashMultiMapKeys, hashMapTest::ElevenKeyTypes);

TYPED_TEST(TreeNodeHashMultiMapKeys, IdentityAndFatalChecks)
{
    typedef TypeParam K;
    qor::TreeNodeHashMultiMapOfObjects<K> node;
    EXPECT_EQ(std::string(node.getClassName().m_data), hashMapTest::registeredName<K>("TreeNodeHashMultiMapOfObjects"));
    EXPECT_EQ(node.getClassGUID(), QOR_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_TRUE(node.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_EQ(node.findInterfaceObjectByClassGUID(QOR_HASH_MULTI_MAP_OF_OBJECTS_CLASS_GUID), nullptr);

    const std::string keyName = hashMapTest::signatureNameOf<K>();
    // The block runs in a child process, so the failure does not touch node here, and the checks
    // that follow can go on using it.
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            node.getTreeNodeHashMultiMapOfObjectsReserved()->copy_Backwards(nullptr, 1);
        },
        objectTest::exitedWithFailure,
        qorTest::regexQuoted("void qor::TreeNodeHashMultiMapOfObjects<K>::copy_Backwards(const "
                                    "qor::ITreeNodeHashMultiMapOfObjects<K>*, bool_t) [with K = " +
                                    keyName + "; bool_t = unsigned char]: assert(p_src != NULL)"));

    // A foreign object in the children container ends the process when the node lets go of it.
    qor::Object* foreign = new qor::Object();
    // Pushing null creates the container, which would otherwise be null on the next line.
    node.pushBack(TestKeys<K>::key(1), nullptr);
    // Going through the container skips the node's own push, so no parent link is set and the
    // object does not have to be a node.
    node.getNodes()->pushBack(TestKeys<K>::key(1), foreign, nullptr);
    foreign->release();
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            node.clearNodes();
        },
        objectTest::exitedWithFailure,
        qorTest::regexQuoted("void qor::TreeNodeHashMultiMapOfObjects<K>::clearNodes() [with K = " + keyName +
                                    "]: assert(it->m_second.getData()[n]->findClassGUID("
                                    "ITreeNodeHashMultiMapOfObjects<K>::getClassGUIDStatic()))"));
    // clearNodes ran only in the child process, so the foreign object is still stored here.
    // Removing the key takes it out before node is destroyed and would have to let go of it.
    node.getNodes()->remove(TestKeys<K>::key(1));
}

} // namespace

} // namespace containerOfObjectsTreeMultiMapTests
