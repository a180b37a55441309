// Name-keyed tree nodes and the XML / JSON element records built on them, assembled by hand the way
// the text parsers build them: each record is pushed under its parent and then released, so the
// parent is its only owner.
#include "object_test_support.h"
#include "qor_api_core_parser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using qor::WrappedString;
// Holds one child per key, whereas the multimap node below holds an array of children under each
// key.
typedef qor::TreeNodeHashMap<WrappedString> MapNode;
typedef qor::TreeNodeHashMultiMap<WrappedString> MultiMapNode;

// A length of 0 makes the view measure the text itself: view("items") reads back as five
// characters. The view does not own the characters, which is fine for string literals because they
// outlive the nodes.
WrappedString view(const char* text) { return WrappedString(text, 0); }

// Uses the stored length because a view into a larger input has no terminator of its own: the view
// at input + 1 with length 3 reads "xml".
std::string text(const WrappedString& view) { return std::string(view.m_data, view.m_length); }

// Counts the live nodes of both templates so that a leak or a double free shows as a wrong count
// (ASan reports the memory side).
int g_liveNodes = 0;

// Copies made by copy() are plain nodes and are not counted, which several tests use to tell an
// original from its copy.
class CountedMapNode : public MapNode {
public:
    CountedMapNode() { ++g_liveNodes; }
    ~CountedMapNode() override { --g_liveNodes; }
};

class CountedMultiMapNode : public MultiMapNode {
public:
    CountedMultiMapNode() { ++g_liveNodes; }
    ~CountedMultiMapNode() override { --g_liveNodes; }
};

// A new node has count 0 and one owner; the push adds the parent as a second, and the release
// gives up the creator's share. The returned pointer is then valid only while the parent or
// another holder keeps the child. With a map node the key must be new: a refused child would be
// freed by the release and returned dangling. Callers name the base type explicitly so that
// parents and children of different derived types are accepted together.
template <typename Node>
Node* adopt(Node* parent, const char* key, Node* child)
{
    parent->pushBack(view(key), child);
    child->release();
    return child;
}

class TreeNodes : public testing::Test {
protected:
    void SetUp() override { g_liveNodes = 0; }
    // A test must therefore release all its counted nodes before it ends, including those it kept
    // alive with addRef.
    void TearDown() override { EXPECT_EQ(g_liveNodes, 0); }
};

// Keys of a multimap node's entries in chain order, with the number of children under each.
std::string entries(const MultiMapNode& node)
{
    // With three children under "A" and one under "B" the result is "A3 B1 ". A node without a
    // container gives an empty string, the same as one with no entries.
    std::string out;
    if (node.getNodes() == nullptr) return out;
    for (MultiMapNode::Nodes::iterator it = node.getNodes()->begin(); it != node.getNodes()->end(); ++it)
        out += text(it->m_first) + std::to_string(it->m_second.getSize()) + " ";
    return out;
}

std::string keys(const MapNode& node)
{
    // Lists keys in chain order, each followed by a space, so "z a b c " shows both the content
    // and the order.
    std::string out;
    if (node.getNodes() == nullptr) return out;
    for (MapNode::Nodes::iterator it = node.getNodes()->begin(); it != node.getNodes()->end(); ++it)
        out += text(it->m_first) + " ";
    return out;
}

// The container is absent until a child is pushed, so lookups and clearNodes have to cope with a
// null container, and clearing must not create one.
TEST_F(TreeNodes, LeafHasNoChildContainer)
{
    CountedMapNode* map = new CountedMapNode();
    CountedMultiMapNode* multi = new CountedMultiMapNode();
    EXPECT_EQ(map->getNodes(), nullptr);
    EXPECT_EQ(map->findNode(view("a")), nullptr);
    EXPECT_EQ(multi->getNodes(), nullptr);
    EXPECT_EQ(multi->findVectorOfNodes(view("a")), nullptr);
    EXPECT_EQ(multi->findNode(view("a"), 0), nullptr);
    map->clearNodes();
    multi->clearNodes();
    EXPECT_EQ(map->getNodes(), nullptr);
    EXPECT_EQ(multi->getNodes(), nullptr);
    map->release();
    multi->release();
}

TEST_F(TreeNodes, MapNodeKeepsTheFirstChildAndLinksNothingOnRefusal)
{
    CountedMapNode* root = new CountedMapNode();
    MapNode* first = adopt<MapNode>(root, "a", new CountedMapNode());
    CountedMapNode* duplicate = new CountedMapNode();
    // The same key is tried at both ends, since each method has to refuse a duplicate by itself.
    root->pushBack(view("a"), duplicate);
    root->pushFront(view("a"), duplicate);
    EXPECT_EQ(root->findNode(view("a")), first);
    EXPECT_EQ(first->getParent(), root);
    // The refused node is neither parented nor referenced: the caller's release frees it.
    EXPECT_EQ(duplicate->getParent(), nullptr);
    EXPECT_EQ(duplicate->m_refCount, 0u);
    duplicate->release();
    // The two left are the root and its first child.
    EXPECT_EQ(g_liveNodes, 2);

    adopt<MapNode>(root, "b", new CountedMapNode());
    adopt<MapNode>(root, "c", new CountedMapNode());
    root->pushFront(view("z"), new CountedMapNode());
    // The helper only pushes at the back, so the creator's share of this front-pushed node is
    // dropped through a lookup instead.
    root->findNode(view("z"))->release();
    EXPECT_EQ(keys(*root), "z a b c ");
    root->release();
}

TEST_F(TreeNodes, MultiMapNodeKeepsKeysAndArrivalOrder)
{
    CountedMultiMapNode* root = new CountedMultiMapNode();
    MultiMapNode* a1 = adopt<MultiMapNode>(root, "A", new CountedMultiMapNode());
    adopt<MultiMapNode>(root, "B", new CountedMultiMapNode());
    MultiMapNode* a2 = adopt<MultiMapNode>(root, "A", new CountedMultiMapNode());
    MultiMapNode* a3 = new CountedMultiMapNode();
    // The push returns the array kept for the key, the same one findVectorOfNodes gives, so a
    // caller can go on using it without another lookup.
    qor::Array<MultiMapNode*>* underA = root->pushBack(view("A"), a3);
    a3->release();

    // The second and third "A" join the first one's array, so "A" keeps its place before "B"
    // although "B" arrived in between.
    EXPECT_EQ(entries(*root), "A3 B1 ");
    ASSERT_EQ(root->findVectorOfNodes(view("A")), underA);
    ASSERT_EQ(underA->getSize(), 3u);
    EXPECT_EQ(underA->getData()[0], a1);
    EXPECT_EQ(underA->getData()[1], a2);
    EXPECT_EQ(underA->getData()[2], a3);
    EXPECT_EQ(root->findNode(view("A"), 2), a3);
    // The array holds 3 nodes, so index 3 is one past the end; that gives null, as does a key that
    // is not there.
    EXPECT_EQ(root->findNode(view("A"), 3), nullptr);
    EXPECT_EQ(root->findNode(view("C"), 0), nullptr);

    // pushFront: a new key goes first, a present key appends to its array.
    MultiMapNode* c = new CountedMultiMapNode();
    root->pushFront(view("C"), c);
    c->release();
    MultiMapNode* a4 = new CountedMultiMapNode();
    // Getting the same address back also shows that inserting "C" in front did not move the array
    // of "A".
    EXPECT_EQ(root->pushFront(view("A"), a4), underA);
    a4->release();
    EXPECT_EQ(entries(*root), "C1 A4 B1 ");
    EXPECT_EQ(root->findNode(view("A"), 3), a4);
    root->release();
}

TEST_F(TreeNodes, ReleasingTheRootFreesTheTreeButNotAChildHeldElsewhere)
{
    CountedMultiMapNode* root = new CountedMultiMapNode();
    MultiMapNode* kept = adopt<MultiMapNode>(root, "kept", new CountedMultiMapNode());
    adopt<MultiMapNode>(kept, "grandchild", new CountedMultiMapNode());
    MultiMapNode* dropped = adopt<MultiMapNode>(root, "dropped", new CountedMultiMapNode());
    adopt<MultiMapNode>(dropped, "grandchild", new CountedMultiMapNode());
    // Gives this child a second owner, so that the root's release drops one share and leaves the
    // node alive.
    kept->addRef();
    root->release();
    // Of the five nodes, the root, "dropped" and the grandchild under "dropped" are gone; "kept"
    // and its own grandchild remain.
    EXPECT_EQ(g_liveNodes, 2);
    // The survivor has no parent to dangle on, and keeps its own subtree.
    EXPECT_EQ(kept->getParent(), nullptr);
    ASSERT_NE(kept->findNode(view("grandchild"), 0), nullptr);
    EXPECT_EQ(kept->findNode(view("grandchild"), 0)->getParent(), kept);
    kept->release();

    CountedMapNode* mapRoot = new CountedMapNode();
    MapNode* held = adopt<MapNode>(mapRoot, "held", new CountedMapNode());
    held->addRef();
    // Clearing detaches a child held elsewhere just as releasing the parent does, while the parent
    // itself lives on without a container.
    mapRoot->clearNodes();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(mapRoot->getNodes(), nullptr);
    held->release();
    mapRoot->release();
}

TEST_F(TreeNodes, CopyGivesPlainNodesWithTheSameKeysAndOrder)
{
    // The source is built of XmlElement nodes, which the live counter ignores, so the counts below
    // follow only the target, its former parent and the old child.
    qor::XmlElement* document = new qor::XmlElement();
    qor::XmlElement* items = new qor::XmlElement();
    items->setName(view("items"));
    adopt<MultiMapNode>(document, "items", items);
    adopt<MultiMapNode>(document, "other", new qor::XmlElement());
    adopt<MultiMapNode>(items, "item", new qor::XmlElement());
    adopt<MultiMapNode>(items, "item", new qor::XmlElement());

    CountedMultiMapNode* target = new CountedMultiMapNode();
    CountedMultiMapNode* formerParent = new CountedMultiMapNode();
    // The target keeps the test's own share as well as the parent's, so it needs two releases in
    // the end.
    formerParent->pushBack(view("target"), target);
    adopt<MultiMapNode>(target, "old", new CountedMultiMapNode());
    EXPECT_EQ(g_liveNodes, 3);

    target->copy(document);
    EXPECT_EQ(g_liveNodes, 2);  // the old child went; the copies are plain nodes
    // The copy makes the target a root, even though its former parent still lists it and still
    // owns a share.
    EXPECT_EQ(target->getParent(), nullptr);
    EXPECT_EQ(entries(*target), "items1 other1 ");
    MultiMapNode* copiedItems = target->findNode(view("items"), 0);
    ASSERT_NE(copiedItems, nullptr);
    // The copy keeps keys and structure but not the derived type, so code that needs names,
    // attributes or content cannot cast a copied node back to XmlElement.
    EXPECT_EQ(dynamic_cast<qor::XmlElement*>(copiedItems), nullptr);
    EXPECT_EQ(copiedItems->getParent(), target);
    // Both children under the repeated key arrive, which shows that the copy goes below the first
    // level.
    EXPECT_EQ(entries(*copiedItems), "item2 ");

    target->release();  // the former parent still holds it
    formerParent->release();
    document->release();

    CountedMapNode* json = new CountedMapNode();
    adopt<MapNode>(json, "b", new CountedMapNode());
    adopt<MapNode>(json, "a", new CountedMapNode());
    CountedMapNode* mapCopy = new CountedMapNode();
    mapCopy->copy(json);
    // The order is that of insertion, "b" before "a", and not alphabetical.
    EXPECT_EQ(keys(*mapCopy), "b a ");
    mapCopy->release();
    json->release();
}

TEST_F(TreeNodes, CopyFromItselfOrFromItsOwnSubtree)
{
    CountedMultiMapNode* root = new CountedMultiMapNode();
    MultiMapNode* child = adopt<MultiMapNode>(root, "child", new CountedMultiMapNode());
    adopt<MultiMapNode>(child, "leaf", new CountedMultiMapNode());
    // Copying a node onto itself must change nothing. The count of 3 proves it: a rebuilt subtree
    // would consist of plain nodes and leave only the root counted.
    root->copy(root);
    EXPECT_EQ(entries(*root), "child1 ");
    EXPECT_EQ(g_liveNodes, 3);

    // The source hangs under the target: it must outlive the release of the target's children.
    root->copy(child);
    // The child's entries replace the root's, so "leaf" moves up one level. The count falls to 1
    // because the old child and its leaf are freed and the new leaf is a plain node.
    EXPECT_EQ(entries(*root), "leaf1 ");
    EXPECT_EQ(g_liveNodes, 1);
    root->release();

    CountedMapNode* mapRoot = new CountedMapNode();
    MapNode* mapChild = adopt<MapNode>(mapRoot, "child", new CountedMapNode());
    adopt<MapNode>(mapChild, "leaf", new CountedMapNode());
    mapRoot->copy(mapRoot);
    EXPECT_EQ(keys(*mapRoot), "child ");
    mapRoot->copy(mapChild);
    EXPECT_EQ(keys(*mapRoot), "leaf ");
    mapRoot->release();
}

TEST_F(TreeNodes, ClearMakesARootWithoutChildren)
{
    CountedMapNode* parent = new CountedMapNode();
    MapNode* node = adopt<MapNode>(parent, "node", new CountedMapNode());
    MapNode* grandchild = adopt<MapNode>(node, "leaf", new CountedMapNode());
    // Keeps the leaf alive past the clear so that its parent pointer can still be read.
    grandchild->addRef();
    // Unlike clearNodes, this also cuts the link to the parent. The parent still owns the node, so
    // its release at the end is what frees it.
    node->clear();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNodes(), nullptr);
    EXPECT_EQ(grandchild->getParent(), nullptr);
    grandchild->release();
    parent->release();
}

// ---- XML records

TEST_F(TreeNodes, XmlItemsAreFoundOnceAddedAndTheCacheFollowsTheChildContainer)
{
    qor::XmlElement* element = new qor::XmlElement();
    EXPECT_EQ(element->getItems(), nullptr);
    // Asked again on purpose: a failed lookup must not be remembered as final, because the array
    // can appear later, as it does once a child is pushed under the key "item".
    EXPECT_EQ(element->getItems(), nullptr);
    adopt<MultiMapNode>(element, "name", new qor::XmlElement());
    EXPECT_EQ(element->getItems(), nullptr);

    adopt<MultiMapNode>(element, "item", new qor::XmlElement());
    qor::Array<MultiMapNode*>* items = element->getItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getSize(), 1u);
    adopt<MultiMapNode>(element, "item", new qor::XmlElement());
    // The cached array is the live one held by the container, so a later push shows up in it
    // without a new lookup.
    EXPECT_EQ(element->getItems(), items);
    EXPECT_EQ(items->getSize(), 2u);

    // Each way of dropping the child container forgets the cached array (ASan would catch a read
    // of the freed one).
    element->clearNodes();
    EXPECT_EQ(element->getItems(), nullptr);
    adopt<MultiMapNode>(element, "item", new qor::XmlElement());
    ASSERT_NE(element->getItems(), nullptr);
    EXPECT_EQ(element->getItems()->getSize(), 1u);

    // Clearing the whole element is a separate path from clearNodes and has to drop the cache too.
    element->clear();
    EXPECT_EQ(element->getItems(), nullptr);
    adopt<MultiMapNode>(element, "item", new qor::XmlElement());
    ASSERT_NE(element->getItems(), nullptr);

    qor::XmlElement* source = new qor::XmlElement();
    adopt<MultiMapNode>(source, "item", new qor::XmlElement());
    adopt<MultiMapNode>(source, "item", new qor::XmlElement());
    adopt<MultiMapNode>(source, "item", new qor::XmlElement());
    // The element had one item and the source has three, so a size of 3 can only come from the new
    // container, not from a stale cache.
    element->copy(source);
    ASSERT_NE(element->getItems(), nullptr);
    EXPECT_EQ(element->getItems()->getSize(), 3u);
    source->release();
    element->release();
}

TEST_F(TreeNodes, XmlAttributesKeepTheirFirstValueAndMergeInOrder)
{
    // The offsets below count from the opening bracket at 0: "xml" is at 1, "version" at 5, its
    // value at 14, "encoding" at 19 and its value at 29. Changing this text means recounting them.
    const char* input = "<xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"1\" x=\"2\"/>";
    qor::XmlElement* root = new qor::XmlElement();
    qor::XmlElement* declaration = new qor::XmlElement();
    declaration->setName(WrappedString(input + 1, 3));
    declaration->setProcessingInstruction(1);
    declaration->getMutableAttributes().pushBack(WrappedString(input + 5, 7), WrappedString(input + 14, 3), nullptr);
    declaration->getMutableAttributes().pushBack(WrappedString(input + 19, 8), WrappedString(input + 29, 5), nullptr);
    // The key is the element's own name, so the name has to be set before the push.
    root->pushBack(declaration->getName(), declaration);
    declaration->release();

    // The cast relies on the node having been pushed as an XmlElement, which the next line
    // confirms by comparing pointers.
    qor::XmlElement* found = static_cast<qor::XmlElement*>(root->findNode(view("xml"), 0));
    ASSERT_EQ(found, declaration);
    EXPECT_EQ(text(found->getName()), "xml");
    EXPECT_TRUE(found->isProcessingInstruction());
    EXPECT_FALSE(found->getEndTag());
    std::string attributes;
    for (qor::ElementAttributes::iterator it = found->getAttributes().beginConst();
         it != found->getAttributes().endConst(); ++it)
        attributes += text(it->m_first) + "=" + text(it->m_second) + " ";
    EXPECT_EQ(attributes, "version=1.0 encoding=UTF-8 ");
    // Records copy no text: the views point into the input.
    EXPECT_EQ(found->getName().m_data, input + 1);
    // Equal addresses, rather than equal text, show that the value still refers to the input, so
    // the input must outlive the records.
    EXPECT_EQ(found->getAttributes().findConst(view("encoding"))->m_second.m_data, input + 29);

    qor::XmlElement* a = new qor::XmlElement();
    a->getMutableAttributes().pushBack(view("x"), view("1"), nullptr);
    a->getMutableAttributes().pushBack(view("x"), view("2"), nullptr);
    qor::ElementAttributes more;
    more.pushBack(view("z"), view("26"), nullptr);
    more.pushBack(view("x"), view("3"), nullptr);
    more.pushBack(view("y"), view("25"), nullptr);
    // Merging adds names the element lacks and leaves present ones alone: x stays 1 although the
    // new list says 3, and z and y follow in the order they were given, not sorted.
    a->setAttributes(more);
    attributes.clear();
    for (qor::ElementAttributes::iterator it = a->getAttributes().beginConst(); it != a->getAttributes().endConst();
         ++it)
        attributes += text(it->m_first) + "=" + text(it->m_second) + " ";
    EXPECT_EQ(attributes, "x=1 z=26 y=25 ");
    a->release();
    root->release();
}

// ---- JSON records

int g_liveJson = 0;
// Tags in the order of destruction. It is global like the live count, so the test clears both
// before it starts.
std::vector<std::string> g_jsonDestroyed;

class TracedJsonElement : public qor::JsonElement {
public:
    explicit TracedJsonElement(const char* tag) : m_tag(tag) { ++g_liveJson; }
    // This body runs before the base destructor releases the children, so a parent's tag is
    // recorded ahead of those of its descendants.
    ~TracedJsonElement() override
    {
        --g_liveJson;
        g_jsonDestroyed.push_back(m_tag);
    }
    std::string m_tag;
};

TEST_F(TreeNodes, JsonItemsAndNamedChildrenStayApart)
{
    g_liveJson = 0;
    g_jsonDestroyed.clear();
    // Here "numbers" starts at offset 2 with length 7, and "1,2,3" at offset 12 with length 5,
    // between the brackets.
    const char* input = "{\"numbers\":[1,2,3],\"list\":[{},{}]}";
    TracedJsonElement* root = new TracedJsonElement("root");

    // An array of numbers only: no items, the numbers are its content.
    TracedJsonElement* numbers = new TracedJsonElement("numbers");
    numbers->setName(WrappedString(input + 2, 7));
    numbers->setContent(WrappedString(input + 12, 5));
    // Pushing and then releasing leaves the root as sole owner, and the pointer can still be used
    // below because the root is alive.
    root->pushBack(numbers->getName(), numbers);
    numbers->release();
    EXPECT_EQ(numbers->getNumOfItems(), 0u);
    EXPECT_EQ(text(numbers->getContent()), "1,2,3");

    // A member array is a named child of the object, never one of its items.
    TracedJsonElement* list = new TracedJsonElement("list");
    list->setName(view("list"));
    root->pushBack(list->getName(), list);
    list->release();
    EXPECT_EQ(root->findNode(view("list")), list);
    EXPECT_EQ(root->getNumOfItems(), 0u);
    EXPECT_EQ(root->getItem(0), nullptr);

    TracedJsonElement* first = new TracedJsonElement("item0");
    TracedJsonElement* second = new TracedJsonElement("item1");
    // Inserting an item works like pushing a child: the array takes its own share and becomes the
    // parent, so the creator's share can be released afterwards.
    list->insertItem(first);
    list->insertItem(second);
    first->release();
    second->release();
    EXPECT_EQ(list->getNumOfItems(), 2u);
    EXPECT_EQ(list->getItem(0), first);
    EXPECT_EQ(list->getItem(1), second);
    EXPECT_EQ(list->getItem(list->getNumOfItems()), nullptr);
    EXPECT_EQ(first->getParent(), list);
    // Items are kept outside the keyed container and do not turn up as children with an empty
    // name.
    EXPECT_EQ(list->findNode(view("")), nullptr);
    adopt<MapNode>(list, "named", new TracedJsonElement("named"));

    // An item someone else holds survives its array, without a parent.
    second->addRef();
    // Frees five of the six records. The second item has two owners, so it only loses its parent
    // here and is destroyed by its own release below.
    root->release();
    EXPECT_EQ(g_liveJson, 1);
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
    EXPECT_EQ(g_liveJson, 0);
    // Each record's own part goes first, then its items, then its named children.
    std::vector<std::string> expected = {"root", "numbers", "list", "item0", "named", "item1"};
    EXPECT_EQ(g_jsonDestroyed, expected);
}

TEST_F(TreeNodes, NamesOfTheRecords)
{
    const qor::String& xml = qor_getNameAssociatedToType<qor::XmlElement>(nullptr);
    const qor::String& json = qor_getNameAssociatedToType<qor::JsonElement>(nullptr);
    EXPECT_STREQ(xml.m_data, "XmlElement");
    EXPECT_STREQ(json.m_data, "JsonElement");
    EXPECT_EQ(&xml, &qor_getNameAssociatedToType<qor::XmlElement>(nullptr));
    // A record on the stack is destroyed at the end of the scope and must not be released. A new
    // one starts with an empty name and no end tag.
    qor::JsonElement record;
    EXPECT_FALSE(record.getEndTag());
    EXPECT_EQ(record.getName().m_length, 0u);
}

// ---- broken invariants: the exact ERROR line, then a failing exit

// The log line's regular expression for "signature: assert(condition)".
std::string assertLine(const std::string& signature, const std::string& condition)
{
    std::string pattern;
    for (char c : signature + ": assert(" + condition + ")") {
        // Signatures and conditions are full of characters such as brackets and stars that a
        // regular expression would interpret, so these get a backslash: "assert(x)" becomes
        // "assert\(x\)" and matches literally.
        if (std::string("()[]{}*+?.^$|\\").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters.
// The base is not TreeNodes, so no live count is checked here.
class TreeNodesDeathTest : public objectTest::CurrentRegistry {};

TEST_F(TreeNodesDeathTest, NullNodesAndItemsAreFatal)
{
    // A plain function pointer accepts only lambdas without captures, so each case builds its own
    // nodes.
    struct Case {
        void (*run)();
        const char* signature;
        const char* condition;
    };
    const Case cases[] = {
        {[] { MapNode().pushBack(view("k"), nullptr); },
         "void qor::TreeNodeHashMap<K>::pushBack(const K&, qor::TreeNodeHashMap<K>*) [with K = qor::WrappedString]",
         "p_node != NULL"},
        {[] { MapNode().pushFront(view("k"), nullptr); },
         "void qor::TreeNodeHashMap<K>::pushFront(const K&, qor::TreeNodeHashMap<K>*) [with K = qor::WrappedString]",
         "p_node != NULL"},
        {[] { MultiMapNode().pushBack(view("k"), nullptr); },
         "qor::Array<qor::TreeNodeHashMultiMap<K>*>* qor::TreeNodeHashMultiMap<K>::pushBack(const K&, "
         "qor::TreeNodeHashMultiMap<K>*) [with K = qor::WrappedString]",
         "p_node != NULL"},
        {[] { MultiMapNode().pushFront(view("k"), nullptr); },
         "qor::Array<qor::TreeNodeHashMultiMap<K>*>* qor::TreeNodeHashMultiMap<K>::pushFront(const K&, "
         "qor::TreeNodeHashMultiMap<K>*) [with K = qor::WrappedString]",
         "p_node != NULL"},
        {[] { qor::JsonElement().insertItem(nullptr); }, "virtual void qor::JsonElement::insertItem(qor::JsonElement*)",
         "p_item != NULL"},
        {[] {
             // The push refuses null, so the broken state is made by overwriting a valid entry
             // afterwards. The multimap cases do the same inside the key's array.
             MapNode node;
             node.pushBack(view("k"), new MapNode());
             node.getNodes()->begin()->m_second = nullptr;
             node.clearNodes();
         },
         "void qor::TreeNodeHashMap<K>::clearNodes() [with K = qor::WrappedString]", "it->m_second != NULL"},
        {[] {
             MultiMapNode node;
             node.pushBack(view("k"), new MultiMapNode());
             node.getNodes()->begin()->m_second.getData()[0] = nullptr;
             node.clearNodes();
         },
         "void qor::TreeNodeHashMultiMap<K>::clearNodes() [with K = qor::WrappedString]", "curNode != NULL"},
        {[] {
             MultiMapNode source;
             source.pushBack(view("k"), new MultiMapNode());
             source.getNodes()->begin()->m_second.getData()[0] = nullptr;
             MultiMapNode().copy_This(source);
         },
         "void qor::TreeNodeHashMultiMap<K>::copy_This(const qor::TreeNodeHashMultiMap<K>&) [with K = "
         "qor::WrappedString]",
         "srcNode != NULL"},
        {[] {
             // The item array is filled directly, since insertItem would already stop at the null
             // and release_This would never meet it.
             qor::JsonElement array;
             array.m_items.pushBack(nullptr);
             array.release_This();
         },
         "void qor::JsonElement::release_This()", "m_items.getData()[n] != NULL"},
    };
    for (const Case& c : cases) {
        // The cases share one loop, so the trace adds the signature to a failure message to tell
        // which case it came from.
        SCOPED_TRACE(c.signature);
        // The statement runs in a child process, so each fatal exit leaves the loop running.
        // GoogleTest matches the pattern against standard error, hence standard output, where the
        // log line may go, is redirected there first; this affects the child alone.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.run();
            },
            objectTest::exitedWithFailure, assertLine(c.signature, c.condition));
    }
}

} // namespace
