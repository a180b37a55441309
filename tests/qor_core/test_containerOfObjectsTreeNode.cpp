// Tree nodes of objects, GUID tree nodes, top-level objects and file round trips of trees.
#include "containerOfObjects_test_support.h"

#include "qor_fileContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace containerTest {
// The class belongs to containerTest, so its destructor has to be defined inside that namespace,
// which is reopened just for this.
QOR_DEFINE_WRAPPER_DESTRUCTOR(NodeHolder)
} // namespace containerTest

using containerTest::ContainerRegistry;
using containerTest::NodeHolder;
using containerTest::logOf;

namespace {

// Gathers the children in list order, nulls included. Leaves pass a null container to
// forEachItemOf and must come back with an empty vector, which ends the recursion in
// expectSameShape. The pointers are borrowed from the node.
std::vector<qor::IObject*> childrenOf(const qor::ITreeNodeListOfObjects& node)
{
    std::vector<qor::IObject*> children;
    qor::forEachItemOf(node.getNodes(), [&](qor::IObject* child) { children.push_back(child); });
    return children;
}

// root <- a <- b, all list nodes owned by root.
struct Chain {
    Chain()
    {
        root = new qor::TreeNodeListOfObjects();
        a = new qor::TreeNodeListOfObjects();
        b = new qor::TreeNodeListOfObjects();
        // Each push adds a reference for the parent, and the releases below give up the creator's.
        // Afterwards root owns a and a owns b, so releasing root in the destructor ends the whole
        // chain.
        root->pushBack(a);
        a->pushBack(b);
        a->release();
        b->release();
    }
    ~Chain() { root->release(); }
    qor::TreeNodeListOfObjects* root;
    // Borrowed from the tree: valid while their parents hold them, and not to be released by a
    // test.
    qor::TreeNodeListOfObjects* a;
    qor::TreeNodeListOfObjects* b;
};

TEST_F(ContainerRegistry, NavigationCountsWhatItReturnsAndStopsAtTheTop)
{
    Chain chain;
    // Levels count from 1 for the direct parent, so 0 gives null and not the node itself.
    EXPECT_EQ(nullptr, chain.b->getParent(0));
    EXPECT_EQ(nullptr, chain.root->getParent(1));
    qor::ITreeNodeListOfObjects* up2 = chain.b->getParent(2);
    EXPECT_EQ(chain.root, up2);
    // The returned parent carries a reference for the caller: root goes from 0 to 1 and back with
    // the release. Without that release root would outlive the chain.
    EXPECT_EQ(1u, chain.root->getRefCount());
    up2->release();
    // b has two ancestors, so level 3 runs past the top and gives null.
    EXPECT_EQ(nullptr, chain.b->getParent(3));

    qor::ITreeNodeListOfObjects* root = chain.b->getRoot();
    EXPECT_EQ(chain.root, root);
    root->release();
    // A node without a parent is its own root, and this result is counted like any other.
    root = chain.root->getRoot();
    EXPECT_EQ(chain.root, root);
    root->release();

    // The search begins at the parent, so a node does not find itself by its own GUID.
    EXPECT_EQ(nullptr, chain.b->findParentByGUID(chain.b->getGUID()));
    qor::ITreeNodeListOfObjects* found = chain.b->findParentByGUID(chain.root->getGUID());
    EXPECT_EQ(chain.root, found);
    found->release();
    EXPECT_EQ(0u, chain.root->getRefCount());
}

TEST_F(ContainerRegistry, ChildrenAreCountedParentsAreNot)
{
    qor::TreeNodeListOfObjects parent;
    EXPECT_EQ(nullptr, parent.getNodes());
    qor::TreeNodeListOfObjects* child = new qor::TreeNodeListOfObjects();
    EXPECT_TRUE(parent.pushBack(child));
    EXPECT_TRUE(parent.pushFront(nullptr));
    EXPECT_EQ((std::vector<qor::IObject*>{nullptr, child}), childrenOf(parent));
    // One reference is the test's and one is the parent's, which reads as 1. The parent stays at 0
    // because the link upwards is not counted, so parent and child do not keep each other alive.
    EXPECT_EQ(1u, child->getRefCount());
    EXPECT_EQ(0u, parent.getRefCount());
    child->release();

    // A second parent takes over the link; the first keeps the child.
    qor::TreeNodeListOfObjects second;
    // The count goes from 0 to 1 because both nodes hold the child, but its single parent link now
    // names second.
    second.pushBack(child);
    qor::ITreeNodeListOfObjects* up = child->getParent(1);
    EXPECT_EQ(&second, up);
    up->release();
    EXPECT_EQ(1u, child->getRefCount());
    // Removing it clears the link and drops one reference. The first parent still holds the child,
    // yet the link does not return to it.
    EXPECT_TRUE(second.remove(child));
    EXPECT_EQ(nullptr, child->getParent(1));
    EXPECT_EQ(0u, child->getRefCount());
    // The child is no longer in second, so nothing changes and the result is false.
    EXPECT_FALSE(second.remove(child));

    qor::TreeNodeListOfObjects* other = new qor::TreeNodeListOfObjects();
    EXPECT_FALSE(parent.remove(other));
    other->release();
    // Null is an ordinary entry that can be looked for and removed; of the two entries the real
    // child remains.
    EXPECT_TRUE(parent.remove(nullptr));
    EXPECT_EQ(1u, parent.getNodes()->getSize());

    // Drops the container along with its entries; the child had no other owner and is destroyed
    // here.
    parent.clearNodes();
    EXPECT_EQ(nullptr, parent.getNodes());
    qor::TreeNodeListOfObjects leaf;
    leaf.clearNodes();
    EXPECT_EQ(nullptr, leaf.getNodes());
}

TEST_F(ContainerRegistry, ClearingANodeDetachesAndReleasesItsChildren)
{
    qor::TreeNodeArrayOfObjects parent;
    qor::TreeNodeArrayOfObjects child;
    EXPECT_TRUE(parent.pushBack(&child));
    EXPECT_TRUE(parent.pushBack(nullptr));
    qor::ITreeNodeArrayOfObjects* up = child.getParent(1);
    EXPECT_EQ(&parent, up);
    up->release();
    EXPECT_EQ(1u, child.getRefCount());
    // Must happen before the test ends: locals are destroyed in reverse order, so child would go
    // first while parent still refers to it. clear also drops the container, as clearNodes does.
    parent.clear();
    EXPECT_EQ(nullptr, child.getParent(1));
    EXPECT_EQ(0u, child.getRefCount());
    EXPECT_EQ(nullptr, parent.getNodes());
}

TEST_F(ContainerRegistry, ChildContainersCannotBeMadeWithoutApplicationData)
{
    qor::TreeNodeListOfObjects node;
    qor::TreeNodeListOfObjects child;
    // The child container is created by its class name, which needs the application data. Both
    // nodes are built beforehand, so only the container is affected.
    qor_setApplicationData(nullptr);
    testing::internal::CaptureStdout();
    // The push fails as a whole: no container is left behind, and the child is neither linked nor
    // counted, as the checks below show.
    EXPECT_FALSE(node.pushBack(&child));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("cannot create object from name ListOfObjects. Return NULL"));
    EXPECT_EQ(nullptr, node.getNodes());
    EXPECT_EQ(nullptr, child.getParent(1));
    EXPECT_EQ(0u, child.getRefCount());
}

// clearNodes finds a child that is not a node of its kind; each kind names its own check.
struct ForeignChildRow {
    const char* m_kind;
    // Run inside the death test's child process, since the function is meant to end the process.
    void (*m_run)();
    // A regular expression matched against the error output, which is why parentheses, brackets
    // and stars are escaped.
    const char* m_expected;
};

void listNodeWithForeignChild()
{
    qor::TreeNodeListOfObjects node;
    // Creates the container that the next line pushes into directly. It also puts a null first,
    // which clearNodes has to pass before it meets the foreign object.
    node.pushBack(nullptr);
    node.getNodes()->pushBack(new qor::Object());
    node.clearNodes();
}

void arrayNodeWithForeignChild()
{
    qor::TreeNodeArrayOfObjects node;
    node.pushBack(nullptr);
    // A container of objects is still not a tree node, so the check on the class GUID refuses it
    // like any other object.
    node.getNodes()->pushBack(new qor::ListOfObjects());
    node.clearNodes();
}

TEST_F(ContainerRegistry, AForeignChildIsFatalInClearNodes)
{
    const ForeignChildRow rows[] = {
        {"list", &listNodeWithForeignChild,
         "virtual void qor::TreeNodeListOfObjects::clearNodes\\(\\): "
         "assert\\(\\(\\*it\\)->findClassGUID\\(ITreeNodeListOfObjects::getClassGUIDStatic\\(\\)\\)\\)"},
        {"array", &arrayNodeWithForeignChild,
         "virtual void qor::TreeNodeArrayOfObjects::clearNodes\\(\\): "
         "assert\\(m_nodes->getData\\(\\)\\[i\\]->findClassGUID\\(ITreeNodeArrayOfObjects::getClassGUIDStatic\\(\\)\\)\\)"},
    };
    for (const ForeignChildRow& row : rows) {
        SCOPED_TRACE(row.m_kind);
        EXPECT_EXIT({ containerTest::logToStandardError(); row.m_run(); }, objectTest::exitedWithFailure, row.m_expected);
    }
    qor::TreeNodeListOfObjects node;
    EXPECT_EXIT({ containerTest::logToStandardError(); node.copy_Backwards(nullptr, 1); }, objectTest::exitedWithFailure,
                "void qor::TreeNodeListOfObjects::copy_Backwards\\(const qor::ITreeNodeListOfObjects\\*, bool_t\\): "
                "assert\\(p_src != NULL\\)");
}

// ---- copies and clones

TEST_F(ContainerRegistry, CloneOfATreeClonesDownToTheLeavesWithParentsAtTheClones)
{
    Chain chain;
    chain.a->pushBack(nullptr);
    // The clone comes with one reference for the caller, so the release further down destroys the
    // complete copied tree.
    qor::ITreeNodeListOfObjects* copy = dynamic_cast<qor::ITreeNodeListOfObjects*>(chain.root->clone());
    ASSERT_NE(nullptr, copy);
    std::vector<qor::IObject*> level1 = childrenOf(*copy);
    ASSERT_EQ(1u, level1.size());
    EXPECT_NE(chain.a, level1[0]);
    qor::ITreeNodeListOfObjects* a = dynamic_cast<qor::ITreeNodeListOfObjects*>(level1[0]);
    std::vector<qor::IObject*> level2 = childrenOf(*a);
    ASSERT_EQ(2u, level2.size());
    EXPECT_NE(chain.b, level2[0]);
    EXPECT_EQ(nullptr, level2[1]);
    qor::ITreeNodeListOfObjects* b = dynamic_cast<qor::ITreeNodeListOfObjects*>(level2[0]);
    // Climbing two levels tests both new links at once: from the cloned b to the cloned a, and
    // from there to copy.
    qor::ITreeNodeListOfObjects* up = b->getParent(2);
    EXPECT_EQ(copy, up);
    up->release();
    // Only the copied root holds the cloned a; an extra count here would mean that cloning leaked
    // a reference.
    EXPECT_EQ(0u, a->getRefCount());
    copy->release();

    // A shallow copy shares the children and re-parents them to the copy.
    qor::TreeNodeListOfObjects shallow;
    shallow.setItems(chain.root, 0);
    EXPECT_EQ((std::vector<qor::IObject*>{chain.a}), childrenOf(shallow));
    // The original root and shallow both own a now, which reads as 1, while its parent link has
    // moved to shallow.
    EXPECT_EQ(1u, chain.a->getRefCount());
    up = chain.a->getParent(1);
    EXPECT_EQ(&shallow, up);
    up->release();
    // Detaches a and gives back the shared reference. The original root still owns it, so the
    // chain stays intact until it is destroyed.
    shallow.clearNodes();
}

TEST_F(ContainerRegistry, ArrayNodeCopiesLeaveTheChildrensParentLinks)
{
    qor::TreeNodeArrayOfObjects source;
    qor::TreeNodeArrayOfObjects* child = new qor::TreeNodeArrayOfObjects();
    source.pushBack(child);
    child->release();
    qor::TreeNodeArrayOfObjects deep;
    // A deep copy into an array node clones the child but does not link it, so the clone has no
    // parent. List nodes do link the children they copy.
    deep.copyUnsafe(&source);
    ASSERT_NE(nullptr, deep.getNodes());
    ASSERT_EQ(1u, deep.getNodes()->getSize());
    qor::ITreeNodeArrayOfObjects* cloned = dynamic_cast<qor::ITreeNodeArrayOfObjects*>(deep.getNodes()->get(0));
    EXPECT_NE(child, cloned);
    EXPECT_EQ(nullptr, cloned->getParent(1));
    qor::TreeNodeArrayOfObjects shallow;
    // The child is shared by both nodes, yet its link keeps naming source.
    shallow.setItems(&source, 0);
    qor::ITreeNodeArrayOfObjects* up = child->getParent(1);
    EXPECT_EQ(&source, up);
    up->release();
    // The shallow copy shares the child: its clearNodes detaches it as well (kept as the Part has it).
    shallow.clear();
    EXPECT_EQ(nullptr, child->getParent(1));
}

// ---- GUID walks

TEST_F(ContainerRegistry, TreeNodesVisitChildrenOnlyWithTheFlagNeverTheChildContainer)
{
    Chain chain;
    const guid_t own = chain.root->getGUID();
    chain.a->getGUID();
    chain.b->getGUID();
    qor::List<guid_t> shallow;
    chain.root->collectGUIDsWhereAvailable(0, shallow);
    // Without the flag the walk stops at the node itself, although a and b have GUIDs by now.
    EXPECT_EQ(1u, shallow.getSize());
    EXPECT_EQ(own, shallow.front());
    // Gives the child container a GUID, so the deep walk would report it if it visited containers.
    chain.root->getNodes()->getGUID();
    qor::List<guid_t> deep;
    chain.root->collectGUIDsWhereAvailable(1, deep);
    std::vector<guid_t> collected;
    for (auto it = deep.begin(); it != deep.end(); ++it) collected.push_back(*it);
    // A node comes before its children: root, then a, then b.
    EXPECT_EQ((std::vector<guid_t>{own, chain.a->getGUID(), chain.b->getGUID()}), collected);

    chain.root->clearGUID(1);
    qor::List<guid_t> none;
    // Collecting creates no GUIDs, so an empty list proves that the clearing reached all three
    // nodes.
    chain.root->collectGUIDsWhereAvailable(1, none);
    EXPECT_TRUE(none.isEmpty());
}

// ---- GUID tree nodes

struct GUIDTree {
    GUIDTree()
    {
        // Same ownership as in Chain: the creator's references to child and grandchild are given
        // up, and releasing root ends the tree.
        root = new qor::TreeNodeGUIDListOfObjects();
        child = new qor::TreeNodeGUIDListOfObjects();
        grandchild = new qor::TreeNodeGUIDListOfObjects();
        root->pushBack(child);
        child->pushBack(grandchild);
        child->release();
        grandchild->release();
    }
    ~GUIDTree() { root->release(); }
    qor::TreeNodeGUIDListOfObjects* root;
    qor::TreeNodeGUIDListOfObjects* child;
    qor::TreeNodeGUIDListOfObjects* grandchild;
};

TEST_F(ContainerRegistry, GUIDNodesFindChildrenDirectlyAndDescendantsWithTheFlag)
{
    GUIDTree tree;
    EXPECT_EQ(tree.child, tree.root->findNodeByGUID(tree.child->getGUID(), 0));
    EXPECT_EQ(nullptr, tree.root->findNodeByGUID(tree.grandchild->getGUID(), 0));
    EXPECT_EQ(tree.grandchild, tree.root->findNodeByGUID(tree.grandchild->getGUID(), 1));
    // The search covers what lies below a node, so a node does not find itself; the next line
    // shows that it does not look upwards either.
    EXPECT_EQ(nullptr, tree.root->findNodeByGUID(tree.root->getGUID(), 1));
    EXPECT_EQ(nullptr, tree.grandchild->findNodeByGUID(tree.child->getGUID(), 1));

    // A plain list node among the children is skipped by the recursive search.
    qor::TreeNodeListOfObjects* plain = new qor::TreeNodeListOfObjects();
    qor::TreeNodeGUIDListOfObjects* deeper = new qor::TreeNodeGUIDListOfObjects();
    plain->pushBack(deeper);
    // Placed ahead of the GUID child, so the recursive search meets the plain node first. It is
    // found by its own GUID as a direct child, but the search does not go on below it.
    tree.root->pushFront(plain);
    tree.root->pushBack(nullptr);
    EXPECT_EQ(plain, tree.root->findNodeByGUID(plain->getGUID(), 1));
    EXPECT_EQ(nullptr, tree.root->findNodeByGUID(deeper->getGUID(), 1));
    deeper->release();
    plain->release();
}

TEST_F(ContainerRegistry, RemovingASecondChildWithTheSameGUIDDropsTheFirstsEntry)
{
    qor::TreeNodeGUIDListOfObjects node;
    qor::TreeNodeGUIDListOfObjects first, second;
    const guid_t shared = first.getGUID();
    qor::HashMap<guid_t, guid_t> toShared;
    // Maps the second node's GUID to the first's, so the replacement on the next line leaves both
    // nodes with the same one.
    toShared.pushBack(second.getGUID(), shared, nullptr);
    second.replaceGUIDsWhereAvailable(0, toShared);
    EXPECT_TRUE(node.pushBack(&first));
    EXPECT_TRUE(node.pushBack(&second));
    EXPECT_EQ(2u, node.getNodes()->getSize());
    EXPECT_EQ(&first, node.findNodeByGUID(shared, 0));
    // first is held twice, by the child list and by the GUID map. second arrived when the map
    // already had an entry for that GUID, so only the list holds it.
    EXPECT_EQ(2u, first.getRefCount());
    EXPECT_EQ(1u, second.getRefCount());
    // The map entry is removed by GUID, and the one stored under it belongs to first. So first can
    // no longer be found and drops from 2 to 1, though it is still in the list.
    EXPECT_TRUE(node.remove(&second));
    EXPECT_EQ(nullptr, node.findNodeByGUID(shared, 1));
    EXPECT_EQ(1u, first.getRefCount());
    // A null entry goes with a true result.
    node.pushBack(nullptr);
    EXPECT_TRUE(node.remove(nullptr));
    // node was declared before first and second and is destroyed after them, so it has to let go
    // of its children here.
    node.clearNodes();
    EXPECT_EQ(0u, first.getRefCount());
}

TEST_F(ContainerRegistry, GUIDMapFollowsReplacementsAndClearingOnlyThroughTheNode)
{
    GUIDTree tree;
    const guid_t old = tree.child->getGUID();
    const guid_t fresh = containerTest::guidOf("11111111-2222-3333-4444-555555555555");
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(old, fresh, nullptr);
    // The qualified call runs only the base class version on the child and skips the parent. The
    // child carries the fresh GUID from now on, but root's map still has it under the old one.
    tree.child->Object::replaceGUIDsWhereAvailable(0, oldToNew);
    EXPECT_EQ(tree.child, tree.root->findNodeByGUID(old, 0));
    EXPECT_EQ(nullptr, tree.root->findNodeByGUID(fresh, 0));
    // Run from root, the replacement also moves the map's key from old to fresh, so the two
    // lookups change places.
    tree.root->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(tree.child, tree.root->findNodeByGUID(fresh, 0));
    EXPECT_EQ(nullptr, tree.root->findNodeByGUID(old, 0));

    tree.root->clearGUID(1);
    // Read from the field because getGUID would create a missing GUID and hide whether clearing
    // had left one.
    const guid_t renewed = tree.grandchild->m_guid;
    EXPECT_NE(guid_t(), renewed);
    // After clearing, children of a GUID node still have a GUID, and the maps above them agree
    // with it; the root itself is left without one.
    EXPECT_EQ(tree.grandchild, tree.root->findNodeByGUID(renewed, 1));
    EXPECT_EQ(tree.child, tree.root->findNodeByGUID(tree.child->m_guid, 0));
    EXPECT_EQ(guid_t(), tree.root->m_guid);
}

TEST_F(ContainerRegistry, GUIDNodeCopiesRebuildTheMap)
{
    GUIDTree tree;
    qor::TreeNodeGUIDListOfObjects copy;
    copy.copy(tree.root);
    ASSERT_EQ(1u, copy.getNodes()->getSize());
    qor::IObject* clonedChild = childrenOf(copy)[0];
    EXPECT_NE(tree.child, clonedChild);
    // Clones keep the GUIDs of their sources, so the source child's GUID leads to the clone in the
    // copied tree.
    EXPECT_EQ(clonedChild, copy.findNodeByGUID(tree.child->getGUID(), 0));
    EXPECT_NE(nullptr, copy.findNodeByGUID(tree.grandchild->getGUID(), 1));

    qor::TreeNodeGUIDArrayOfObjects arrayRoot;
    qor::TreeNodeGUIDArrayOfObjects* arrayChild = new qor::TreeNodeGUIDArrayOfObjects();
    arrayRoot.pushBack(arrayChild);
    arrayChild->release();
    qor::TreeNodeGUIDArrayOfObjects arrayCopy;
    arrayCopy.setItems(&arrayRoot, 0);
    EXPECT_EQ(arrayChild, arrayCopy.findNodeByGUID(arrayChild->getGUID(), 0));
    // The child starts at 0. The list and map of arrayRoot bring it to 2, the release takes it to
    // 1, and the list and map of arrayCopy make it 3.
    EXPECT_EQ(3u, arrayChild->getRefCount());
}

// ---- top-level objects

TEST_F(ContainerRegistry, ChildrenRecordTheHoldingObjectAsParent)
{
    NodeHolder holder;
    // Called before the first push, so that the child records the holder and not the node held
    // inside it.
    holder.initObjectInterface();
    qor::TreeNodeListOfObjects* child = new qor::TreeNodeListOfObjects();
    EXPECT_TRUE(holder.pushBack(child));
    child->release();
    qor::ITreeNodeListOfObjects* up = child->getParent(1);
    EXPECT_EQ(static_cast<qor::ITreeNodeListOfObjects*>(&holder), up);
    up->release();
    qor::ITreeNodeListOfObjects* root = child->getRoot();
    EXPECT_EQ(static_cast<qor::ITreeNodeListOfObjects*>(&holder), root);
    root->release();
    EXPECT_EQ(0u, holder.getRefCount());

    // A copy into the held node re-parents the copied children to the holder as well.
    qor::TreeNodeListOfObjects source;
    qor::TreeNodeListOfObjects* other = new qor::TreeNodeListOfObjects();
    source.pushBack(other);
    other->release();
    holder.copy(&source);
    // The earlier child was replaced and not added to, so a single child remains, and it is linked
    // to the holder.
    ASSERT_EQ(1u, holder.getNodes()->getSize());
    qor::ITreeNodeListOfObjects* copied = dynamic_cast<qor::ITreeNodeListOfObjects*>(holder.getNodes()->front());
    up = copied->getParent(1);
    EXPECT_EQ(static_cast<qor::ITreeNodeListOfObjects*>(&holder), up);
    up->release();
    // The holder is the node itself for a copy: copying it into its node changes nothing.
    holder.m_interfaceTreeNodeListOfObjects->copyUnsafe(&holder);
    EXPECT_EQ(1u, holder.getNodes()->getSize());
}

// ---- files

// root (GUID list node) holding a plain list node with a GUID child, and a null child.
qor::TreeNodeGUIDListOfObjects* makeDocumentTree(guid_t& leafGUID)
{
    // In this function all four nodes are GUID list nodes. first has to be one, because the
    // recursive search for the leaf does not descend into plain nodes.
    qor::TreeNodeGUIDListOfObjects* root = new qor::TreeNodeGUIDListOfObjects();
    qor::TreeNodeGUIDListOfObjects* first = new qor::TreeNodeGUIDListOfObjects();
    qor::TreeNodeGUIDListOfObjects* leaf = new qor::TreeNodeGUIDListOfObjects();
    qor::TreeNodeGUIDListOfObjects* second = new qor::TreeNodeGUIDListOfObjects();
    // Handed out to the caller, who uses it to find the leaf again in a loaded tree, where the
    // original pointers mean nothing.
    leafGUID = leaf->getGUID();
    first->pushBack(leaf);
    root->pushBack(first);
    root->pushBack(nullptr);
    root->pushBack(second);
    // Creates the root's GUID before anything is saved. Otherwise the original and the loaded root
    // would each make up their own when they are compared.
    root->getGUID();
    // Gives up the creator's references so that the tree alone owns its nodes; the caller then has
    // just the root to release.
    for (qor::IObject* node : {static_cast<qor::IObject*>(first), static_cast<qor::IObject*>(leaf),
                               static_cast<qor::IObject*>(second)})
        node->release();
    return root;
}

void expectSameShape(const qor::ITreeNodeListOfObjects& written, const qor::ITreeNodeListOfObjects& read)
{
    // Comparing class names catches a GUID node that was read back as a plain one.
    EXPECT_EQ(written.getClassName(), read.getClassName());
    EXPECT_EQ(written.getGUID(), read.getGUID());
    std::vector<qor::IObject*> expected = childrenOf(written), actual = childrenOf(read);
    // Protects the indexing below. A failed ASSERT ends only this call, and the levels above it
    // continue.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == nullptr) {
            EXPECT_EQ(nullptr, actual[i]);
            continue;
        }
        qor::ITreeNodeListOfObjects* child = dynamic_cast<qor::ITreeNodeListOfObjects*>(actual[i]);
        ASSERT_NE(nullptr, child);
        qor::ITreeNodeListOfObjects* up = child->getParent(1);
        EXPECT_EQ(&read, up);
        // EXPECT does not stop the function, so up may still be null here if the link was not
        // restored.
        if (up != nullptr) up->release();
        expectSameShape(*dynamic_cast<qor::ITreeNodeListOfObjects*>(expected[i]), *child);
    }
}

TEST_F(ContainerRegistry, ATreeRoundTripsThroughEveryFormat)
{
    guid_t leafGUID;
    qor::TreeNodeGUIDListOfObjects* tree = makeDocumentTree(leafGUID);
    // The same tree is saved again for each format, so saving must leave it unchanged for the next
    // round.
    for (const char* format : {"qbf", "xml", "json", "raw"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(tree, data, format, 0, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        ASSERT_NE(nullptr, loaded);
        qor::TreeNodeGUIDListOfObjects* read = dynamic_cast<qor::TreeNodeGUIDListOfObjects*>(loaded);
        ASSERT_NE(nullptr, read);
        expectSameShape(*tree, *read);
        // Shows that the GUID maps were rebuilt on loading, since the search goes through them;
        // the result is borrowed and not released.
        qor::ITreeNodeListOfObjects* leaf = read->findNodeByGUID(leafGUID, 1);
        ASSERT_NE(nullptr, leaf);
        EXPECT_EQ(leafGUID, leaf->getGUID());
        loaded->release();
    }
    tree->release();
}

TEST_F(ContainerRegistry, ACraftedNodesContainerIsRefusedWithoutPushingAnything)
{
    qor::TreeNodeListOfObjects crafted;
    // Creates the container, so a foreign object can be put into it directly, past the node's own
    // push.
    crafted.pushBack(nullptr);
    qor::Object* foreign = new qor::Object();
    crafted.getNodes()->pushBack(foreign);
    foreign->release();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&crafted, data, "xml", 0, ""));
    // Leave a node the process can destroy.
    crafted.getNodes()->release();
    crafted.m_nodes = nullptr;

    qor::TreeNodeListOfObjects reader;
    const std::string log = logOf([&] {
        qor::IObject* loaded = qor_loadFromData(data, "xml", "");
        // A bad child makes the whole load fail with null and a logged message; the process goes
        // on, unlike in clearNodes.
        EXPECT_EQ(nullptr, loaded);
        if (loaded != nullptr) loaded->release();
    });
    EXPECT_NE(std::string::npos,
              log.find("The \"nodes\" container holds objects that are not TreeNodeListOfObjects nodes"));
}

} // namespace
