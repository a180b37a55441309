// The tree node with sorted children: insert and replacement under a key, parent links, key order of
// every walk, copies and clones, fatal checks over every key type, and files of keyed tree nodes.
#include "hashMapOfObjects_test_support.h"
#include "qor_containerOfObjectsMultiMap.h"
#include "qor_containerOfObjectsTreeSortedMap.h"
#include "qor_fileContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace containerOfObjectsTreeSortedMapTests {

namespace {

using containerTest::ContainerRegistry;
using hashMapTest::TestKeys;

// The reference counts checked below leave out the first owner: a new node starts at 0, insert
// raises it to 1, and the creator's release brings it back to 0 with the map as sole owner. A
// count of 0 therefore means one owner, and a release at 0 destroys the node.
typedef qor::TreeNodeSortedMapOfObjects<int> Node;
typedef qor::ITreeNodeSortedMapOfObjects<int> INode;

// A node that reports its destruction, the keys it was linked under (its parent already holding
// it or not), and its unlinking into a shared journal.
class ProbeNode : public Node {
public:
    // The name has to equal the key the probe is inserted under, or the lookup in setParent misses
    // it. Tests that only count destructions may leave it at 0, as the one that inserts under key
    // 9 does.
    explicit ProbeNode(int* destroyed = nullptr, std::vector<int>* journal = nullptr, int name = 0)
        : m_destroyed(destroyed), m_journal(journal), m_name(name)
    {
    }
    ~ProbeNode() override
    {
        // The counter lives outside the node, so a test can read it once the node is gone. It must
        // outlive the node, which is why tests declare it before the node that will hold the
        // probe.
        if (m_destroyed != nullptr) ++*m_destroyed;
    }
    void setParent(INode* parent) override
    {
        // The lookup runs inside the link call itself, so it finds this node only if insert stored
        // the child before linking it. An insert that linked first would leave the flag false.
        if (parent != nullptr) m_storedWhenLinked = parent->findNode(m_name) == this;
        // Writing the entry during the call makes the journal's order the order in which the
        // children were detached.
        if (parent == nullptr && m_journal != nullptr) m_journal->push_back(m_name);
        // Without this forward the node would record the event but keep no parent, and every later
        // getParent check on a probe would fail.
        Node::setParent(parent);
    }

    int* m_destroyed;
    std::vector<int>* m_journal;
    int m_name;
    // Each link to a parent overwrites this and an unlink leaves it alone, so it describes the
    // latest parent only.
    bool m_storedWhenLinked = false;
};

// Holds a node and is its top-level object, as a wrapper does; never registered.
class NodeHolder : public qor::WObject, public virtual INode {
public:
    typedef int K;
    QOR_WRAPPER_CLASS_BODY_OF(NodeHolder, qor::WObject, TreeNodeSortedMapOfObjects, INode, new Node(),
                              QOR_ITREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS)
};
QOR_DEFINE_WRAPPER_DESTRUCTOR(NodeHolder)

// Records the keys that reach the holder's own insert.
class RecordingHolder : public NodeHolder {
public:
    // The key is noted before the forward, so a refused insert would be listed as well. Being an
    // override, it sees a copy's inserts only when the copy calls the top-level object rather than
    // the held node.
    bool_t insert(const int& key, INode* child) override
    {
        m_keys.push_back(key);
        return NodeHolder::insert(key, child);
    }
    std::vector<int> m_keys;
};

// Gives up the creator's reference after the insert, so the parent is the child's only owner. The
// returned pointer is borrowed: it stays valid only while the parent, or another node that took
// the child, still holds it.
template <class N = Node>
N* adopt(INode& parent, int key)
{
    N* child = new N();
    EXPECT_TRUE(parent.insert(key, child));
    child->release();
    return child;
}

// getParent hands out a counted reference, which is dropped at once so that the check leaves no
// count behind. The result is meant for comparison and is usable only while something else keeps
// the parent alive. Level 1 is the direct parent.
INode* parentOf(const INode* node)
{
    INode* parent = node->getParent(1);
    if (parent != nullptr) parent->release();
    return parent;
}

// Lists the children in the order the map yields them, as borrowed pointers that may be null. A
// node that has no map gives an empty list, the same as a node with an empty map.
std::vector<std::pair<int, qor::IObject*> > childrenOf(const INode& node)
{
    std::vector<std::pair<int, qor::IObject*> > children;
    const qor::ISortedMapOfObjects<int>* nodes = node.getNodes();
    if (nodes == nullptr) return children;
    for (auto position = nodes->beginConst(); position != nodes->endConst(); ++position)
        children.emplace_back(position->m_first, position->m_second);
    return children;
}

// Copies the library's list into a vector so that results can be compared with ==. The recursive
// flag decides whether the children's GUIDs are gathered too.
std::vector<guid_t> collectedGUIDs(const qor::IObject& object, bool_t recursive)
{
    qor::List<guid_t> guids;
    object.collectGUIDsWhereAvailable(recursive, guids);
    std::vector<guid_t> collected;
    for (auto it = guids.begin(); it != guids.end(); ++it) collected.push_back(*it);
    return collected;
}

// Builds the GUID that the counter replacement is expected to write: the number in native byte
// order in the leading bytes, the rest zero. On a little-endian machine counterGUID(2) starts with
// the byte 2.
guid_t counterGUID(unsigned long number)
{
    guid_t guid = guid_t();
    memcpy(guid.m_bytes, &number, sizeof(number));
    return guid;
}

// ---- children and parents

TEST(TreeNodeSortedMapOfObjects, ANewNodeHasNoMapNoChildrenNoParent)
{
    // The map is created on demand, so a fresh node reports null rather than an empty map, and
    // clearNodes on such a node must not create one.
    Node node;
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(node.findNode(1), nullptr);
    for (unsigned int level : {0u, 1u, 5u}) EXPECT_EQ(node.getParent(level), nullptr);
    node.clearNodes();
    EXPECT_EQ(node.getNodes(), nullptr);
}

TEST(TreeNodeSortedMapOfObjects, InsertStoresTheChildThenLinksIt)
{
    // The chain is root, middle under key 1, leaf under key 4. Seen from the leaf, level 1 is
    // middle and level 2 is root, while level 0 and the level past the root give null.
    Node root;
    Node* middle = adopt(root, 1);
    ProbeNode* leaf = new ProbeNode(nullptr, nullptr, 4);
    EXPECT_TRUE(middle->insert(4, leaf));
    leaf->release();
    EXPECT_TRUE(leaf->m_storedWhenLinked);
    EXPECT_EQ(middle->findNode(4), leaf);
    EXPECT_NE(middle->getNodes(), nullptr);
    EXPECT_EQ(leaf->getRefCount(), 0u);
    INode* up = leaf->getParent(2);
    EXPECT_EQ(up, &root);
    // Balances the reference taken by getParent(2); otherwise the stack-allocated root would keep
    // a stray count.
    up->release();
    EXPECT_EQ(parentOf(leaf), middle);
    EXPECT_EQ(leaf->getParent(0), nullptr);
    EXPECT_EQ(leaf->getParent(3), nullptr);

    // The companion's insert level is the node's.
    Node* other = new Node();
    // Inserting through the companion must set the parent link as well as store the child, so both
    // are checked.
    EXPECT_TRUE(root.getTreeNodeSortedMapOfObjectsReserved()->insert_This(2, other));
    other->release();
    EXPECT_EQ(root.findNode(2), other);
    EXPECT_EQ(parentOf(other), &root);
}

// The displaced child loses the map's reference and, while it still names this node, its link.
TEST(TreeNodeSortedMapOfObjects, ReplacingAChildUnderAPresentKey)
{
    // Both children keep their creator's reference throughout, so they can be examined after the
    // map has let them go. Child a goes from 0 to 1 on insert and back to 0 when b displaces it.
    Node node, elsewhere;
    Node* a = new Node();
    Node* b = new Node();
    EXPECT_TRUE(node.insert(3, a));
    EXPECT_TRUE(node.insert(3, b));
    EXPECT_EQ(node.findNode(3), b);
    EXPECT_EQ(a->getRefCount(), 0u);
    EXPECT_EQ(parentOf(a), nullptr);
    EXPECT_EQ(parentOf(b), &node);

    // A displaced child that another node took over keeps that link.
    elsewhere.insert(1, b);
    EXPECT_TRUE(node.insert(3, a));
    EXPECT_EQ(parentOf(b), &elsewhere);
    EXPECT_EQ(b->getRefCount(), 1u);

    // A null child displaces too, and is stored with no link to set.
    EXPECT_TRUE(node.insert(3, nullptr));
    // findNode gives null for an absent key and for a stored null alike, so the size of 1 is what
    // shows that the entry exists.
    EXPECT_EQ(node.findNode(3), nullptr);
    EXPECT_EQ(node.getNodes()->getSize(), 1u);
    EXPECT_EQ(parentOf(a), nullptr);
    a->release();
    b->release();
}

TEST(TreeNodeSortedMapOfObjects, ReinsertingTheSoleHeldChildKeepsItAsItWas)
{
    int destroyed = 0;
    Node node;
    ProbeNode* child = new ProbeNode(&destroyed, nullptr, 6);
    node.insert(6, child);
    child->release();
    // The map owns the only reference here. A replacement that released the old child before
    // taking the new one would destroy the very node it is about to store.
    EXPECT_TRUE(node.insert(6, node.findNode(6)));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(node.findNode(6), child);
    EXPECT_EQ(child->getRefCount(), 0u);
    EXPECT_EQ(parentOf(child), &node);
}

TEST(TreeNodeSortedMapOfObjects, ANaNKeyIsRefusedWithNothingLinked)
{
    // A NaN is neither less than, greater than nor equal to any key, so it has no place in a
    // sorted map. The child already belongs to formerParent, which lets the test see that a
    // refused insert neither takes a reference nor moves the link.
    qor::TreeNodeSortedMapOfObjects<double> node, formerParent;
    qor::TreeNodeSortedMapOfObjects<double>* child = new qor::TreeNodeSortedMapOfObjects<double>();
    formerParent.insert(1.0, child);
    child->release();
    // Gives node a map with one entry, so the refusal can be checked against a size that must stay
    // 1.
    node.insert(2.0, nullptr);
    EXPECT_FALSE(node.insert(std::numeric_limits<double>::quiet_NaN(), child));
    EXPECT_EQ(node.getNodes()->getSize(), 1u);
    EXPECT_EQ(child->getRefCount(), 0u);
    qor::ITreeNodeSortedMapOfObjects<double>* up = child->getParent(1);
    EXPECT_EQ(up, &formerParent);
    up->release();
}

TEST(TreeNodeSortedMapOfObjects, ClearNodesDetachesInKeyOrderAndDropsTheMap)
{
    int destroyed = 0;
    std::vector<int> journal;
    Node node;
    // This child keeps its creator's reference and outlives the clearing, so its removed link can
    // still be inspected. It is a plain node, so key 5 does not appear in the journal.
    Node* kept = new Node();
    node.insert(5, kept);
    // The keys go in as 3, 1, 2 so that a journal of 1, 2, 3 can only come from key order, not
    // from insertion order.
    for (int key : {3, 1, 2}) {
        ProbeNode* child = new ProbeNode(&destroyed, &journal, key);
        node.insert(key, child);
        child->release();
    }
    node.clearNodes();
    EXPECT_EQ(journal, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(parentOf(kept), nullptr);
    EXPECT_EQ(kept->getRefCount(), 0u);
    kept->release();
}

// ---- copies

class TreeNodeSortedMapCopies : public ContainerRegistry {};

// root: 3 -> a (with a leaf under 1), 1 -> b, 2 -> c
Node* makeTree()
{
    // The getGUID calls give every node a GUID before any copy is made, so that the clones' GUIDs
    // have something to be compared with. The caller owns the returned root and must release it.
    Node* root = new Node();
    Node* a = adopt(*root, 3);
    adopt(*root, 1);
    adopt(*root, 2);
    adopt(*a, 1)->getGUID();
    for (const auto& child : childrenOf(*root)) child.second->getGUID();
    root->getGUID();
    return root;
}

// Compares two trees level by level: same keys and GUIDs, but different objects, each owned by its
// copy alone and linked to it. The recursion ends at the leaves, where both child lists are empty.
// The source must hold no null children, since they are dereferenced.
void expectClonedTree(const INode& source, const INode& copy)
{
    const auto expected = childrenOf(source), actual = childrenOf(copy);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, actual[i].first);
        INode* child = dynamic_cast<INode*>(actual[i].second);
        ASSERT_NE(child, nullptr);
        EXPECT_NE(actual[i].second, expected[i].second);
        EXPECT_EQ(child->getGUID(), expected[i].second->getGUID());
        EXPECT_EQ(child->getRefCount(), 0u);
        EXPECT_EQ(parentOf(child), &copy);
        expectClonedTree(*dynamic_cast<INode*>(expected[i].second), *child);
    }
}

TEST_F(TreeNodeSortedMapCopies, DeepCopiesAndClonesCloneDownToTheLeaves)
{
    Node* tree = makeTree();
    Node parent;
    Node copied;
    // The copy target starts as a child of parent, so the test can see that copyUnsafe leaves it
    // without a parent link even though parent's map still holds it.
    parent.insert(1, &copied);
    copied.copyUnsafe(tree);
    EXPECT_EQ(parentOf(&copied), nullptr);
    EXPECT_EQ(copied.getGUID(), tree->getGUID());
    expectClonedTree(*tree, copied);

    Node viaCopy;
    viaCopy.copy(tree);
    expectClonedTree(*tree, viaCopy);

    qor::IObject* cloned = tree->clone();
    ASSERT_NE(dynamic_cast<Node*>(cloned), nullptr);
    expectClonedTree(*tree, *dynamic_cast<Node*>(cloned));
    cloned->release();
    // Cloning must not relink the originals: each of them still names the source tree as its
    // parent.
    for (const auto& child : childrenOf(*tree)) EXPECT_EQ(parentOf(dynamic_cast<INode*>(child.second)), tree);
    tree->release();
    // parent was declared before copied and so is destroyed after it. Clearing the map here drops
    // its reference while the stack-allocated child still exists.
    parent.clearNodes();
}

TEST_F(TreeNodeSortedMapCopies, ShallowSetItemsSharesTheChildren)
{
    int destroyed = 0;
    Node* tree = makeTree();
    Node node;
    ProbeNode* old = new ProbeNode(&destroyed);
    node.insert(9, old);
    old->release();
    // With the flag at 0 the children are shared instead of cloned. setItems also discards what
    // the node held before, hence the one destruction.
    node.setItems(tree, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(childrenOf(node), childrenOf(*tree));
    for (const auto& child : childrenOf(node)) {
        // A count of 1 means two owners, tree and node. A child has a single parent link, and the
        // latest insert wins, so it names node although tree still holds the child.
        EXPECT_EQ(child.second->getRefCount(), 1u);
        EXPECT_EQ(parentOf(dynamic_cast<INode*>(child.second)), &node);
    }
    tree->release();
}

// Through the companion a key present in both ends up with the source's child; the displaced one
// is released and unlinked.
TEST_F(TreeNodeSortedMapCopies, CompanionCopyReplacesPerKey)
{
    Node source, node;
    Node* incoming = adopt(source, 2);
    Node* kept = adopt(node, 1);
    Node* displaced = new Node();
    node.insert(2, displaced);
    // Unlike setItems, the companion's copy merges: key 1, absent from the source, keeps its
    // child, and only key 2 is replaced.
    node.getTreeNodeSortedMapOfObjectsReserved()->copy_Backwards(&source, 0);
    EXPECT_EQ(childrenOf(node), (std::vector<std::pair<int, qor::IObject*> >{{1, kept}, {2, incoming}}));
    EXPECT_EQ(parentOf(incoming), &node);
    EXPECT_EQ(incoming->getRefCount(), 1u);
    EXPECT_EQ(displaced->getRefCount(), 0u);
    EXPECT_EQ(parentOf(displaced), nullptr);
    displaced->release();
}

TEST_F(TreeNodeSortedMapCopies, SelfCopiesAndChildlessSourcesChangeNoChildren)
{
    int destroyed = 0;
    Node node;
    ProbeNode* child = new ProbeNode(&destroyed, nullptr, 1);
    node.insert(1, child);
    child->release();
    // Each call names the node as its own source. Clearing the children before noticing that would
    // destroy the only child, and the counter would show it.
    node.setItems(&node, 1);
    node.copyUnsafe(&node);
    node.copy(&node);
    node.getTreeNodeSortedMapOfObjectsReserved()->copy_Backwards(&node, 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(node.findNode(1), child);

    Node childless;
    // A source without a map is not skipped like a self copy: the target loses its children and
    // its map.
    node.setItems(&childless, 0);
    EXPECT_EQ(node.getNodes(), nullptr);
    EXPECT_EQ(destroyed, 1);
}

// Copies insert through the top-level object in ascending key order; children record it.
TEST_F(TreeNodeSortedMapCopies, CopiesInsertThroughTheHolderInKeyOrder)
{
    Node* tree = makeTree();
    RecordingHolder holder;
    holder.initObjectInterface();
    holder.copy(tree);
    // The tree was filled as 3, 1, 2, so this order comes from the walk over the source. The leaf
    // under node 3 adds no entry, because it goes into the cloned child and not into the holder.
    EXPECT_EQ(holder.m_keys, (std::vector<int>{1, 2, 3}));
    for (const auto& child : childrenOf(holder))
        EXPECT_EQ(parentOf(dynamic_cast<INode*>(child.second)), static_cast<INode*>(&holder));
    // Three children name the holder as parent and its count is still 0: a parent link owns no
    // reference, which avoids ownership cycles.
    EXPECT_EQ(holder.getRefCount(), 0u);
    tree->release();
}

// ---- GUID walks: ascending keys, children only with the flag

TEST(TreeNodeSortedMapOfObjects, CounterGUIDsFollowTheKeyOrder)
{
    for (bool_t recursive : {0, 1}) {
        Node node;
        // Key 2 is added first, yet the recursive run must number key 1 before it: the node gets
        // 1, key 1 gets 2 and key 2 gets 3.
        Node* two = adopt(node, 2);
        Node* one = adopt(node, 1);
        node.getGUID();
        const guid_t twoGUID = two->getGUID();
        one->getGUID();
        const guid_t containerGUID = node.getNodes()->getGUID();
        node.replaceGUIDsWithFakeCounterGUIDs(recursive);
        EXPECT_EQ(node.getGUID(), counterGUID(1));
        if (recursive) {
            EXPECT_EQ(one->getGUID(), counterGUID(2));
            EXPECT_EQ(two->getGUID(), counterGUID(3));
        } else {
            EXPECT_EQ(two->getGUID(), twoGUID);
        }
        // The inner map has a GUID of its own, which neither the replacement nor the clearing may
        // touch, whatever the flag.
        EXPECT_EQ(node.getNodes()->getGUID(), containerGUID);
        node.clearGUID(recursive);
        EXPECT_EQ(collectedGUIDs(node, 0), std::vector<guid_t>());
        // A child's GUID is cleared only in the recursive run; otherwise the child must still
        // report one.
        EXPECT_EQ(collectedGUIDs(*two, 0).empty(), static_cast<bool>(recursive));
        EXPECT_EQ(node.getNodes()->getGUID(), containerGUID);
    }
}

// ---- every key type

template <typename K>
class TreeNodeSortedMapKeys : public testing::Test {};
TYPED_TEST_SUITE(TreeNodeSortedMapKeys, hashMapTest::ElevenKeyTypes);

TYPED_TEST(TreeNodeSortedMapKeys, IdentityAndFatalChecks)
{
    typedef TypeParam K;
    qor::TreeNodeSortedMapOfObjects<K> node;
    EXPECT_EQ(std::string(node.getClassName().m_data), hashMapTest::registeredName<K>("TreeNodeSortedMapOfObjects"));
    EXPECT_EQ(node.getClassVersion(), 100u);
    EXPECT_EQ(node.getClassGUID(), QOR_TREE_NODE_SORTED_MAP_OF_OBJECTS_CLASS_GUID);
    EXPECT_TRUE(node.findClassGUID(QOR_OBJECT_CLASS_GUID));
    // The node owns a sorted map but is not one, so neither lookup may answer for the map's class.
    EXPECT_FALSE(node.findClassGUID(QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID));
    EXPECT_EQ(node.findInterfaceObjectByClassGUID(QOR_SORTED_MAP_OF_OBJECTS_CLASS_GUID), nullptr);
    EXPECT_EQ(node.getTreeNodeSortedMapOfObjectsReserved()->m_object, &node);

    const std::string keyName = hashMapTest::signatureNameOf<K>();
    // The statement runs in a child process, so the node here is unaffected. The log is sent to
    // standard error because that is where EXPECT_EXIT looks for the message, which includes the
    // key type's name.
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            node.setItems(nullptr, 0);
        },
        objectTest::exitedWithFailure,
        qorTest::regexQuoted("void qor::TreeNodeSortedMapOfObjects<K>::copy_Backwards(const "
                                    "qor::ITreeNodeSortedMapOfObjects<K>*, bool_t) [with K = " +
                                    keyName + "; bool_t = unsigned char]: assert(p_src != NULL)"));

    qor::Object* foreign = new qor::Object();
    // This insert makes the node create its map, so getNodes can be used on the next line.
    node.insert(TestKeys<K>::key(1), nullptr);
    // Going straight to the map bypasses the node's typed insert, which accepts tree nodes only.
    // That is how a plain Object gets in for the class check to catch.
    node.getNodes()->insert(TestKeys<K>::key(2), foreign, nullptr);
    foreign->release();
    EXPECT_EXIT(
        {
            containerTest::logToStandardError();
            node.clearNodes();
        },
        objectTest::exitedWithFailure,
        qorTest::regexQuoted("void qor::TreeNodeSortedMapOfObjects<K>::clearNodes() [with K = " + keyName +
                                    "]: assert(it->m_second->findClassGUID("
                                    "ITreeNodeSortedMapOfObjects<K>::getClassGUIDStatic()))"));
    // The fatal clearNodes ran in the child process, so the foreign object is still in this map
    // and has to go before the node itself is destroyed.
    node.getNodes()->remove(TestKeys<K>::key(2));
}

// ---- files: the keyed tree nodes write their Object level only

template <class ConcreteNode, class AddChild>
void expectObjectLevelRoundTrip(AddChild addChild)
{
    // The node is saved with children attached, yet the loaded one has no map at all: only its
    // class and GUID survive the trip. The last check confirms that saving left the original's
    // children in place.
    ConcreteNode* node = new ConcreteNode();
    addChild(*node);
    const guid_t guid = node->getGUID();
    for (const char* format : {"qbf", "xml"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(node, data, format, 0, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        ASSERT_NE(loaded, nullptr);
        ConcreteNode* read = dynamic_cast<ConcreteNode*>(loaded);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getClassName(), node->getClassName());
        EXPECT_EQ(read->getGUID(), guid);
        EXPECT_EQ(read->getNodes(), nullptr);
        loaded->release();
    }
    EXPECT_NE(node->getNodes(), nullptr);
    node->release();
}

TEST_F(ContainerRegistry, KeyedTreeNodesRoundTripTheirObjectLevelThroughQbfAndXml)
{
    typedef qor::TreeNodeHashMultiMapOfObjects<qor::String> MultiNode;
    // Two entries share the key "first", one of them null, and a grandchild adds depth, so the
    // writer meets duplicates, a null and nesting without any of them reaching the file.
    expectObjectLevelRoundTrip<MultiNode>([](MultiNode& node) {
        MultiNode* child = new MultiNode();
        node.pushBack(qor::String("first"), child);
        node.pushBack(qor::String("first"), nullptr);
        MultiNode* grandChild = new MultiNode();
        child->pushFront(qor::String("inner"), grandChild);
        grandChild->release();
        child->release();
    });
    expectObjectLevelRoundTrip<Node>([](Node& node) {
        adopt(*adopt(node, 2), 1);
        adopt(node, 1);
    });
}

} // namespace

} // namespace containerOfObjectsTreeSortedMapTests
