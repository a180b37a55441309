/*
 * Exercises qor::Element through its interface: default state, flags, lookups, variable paths,
 * draw order, reading and writing, copying and GUID walks. The tests build small trees with
 * addChild and turn a tree, a list or a draw order into one comma-separated string, so a single
 * comparison covers both membership and sequence. The file tests and the clone test share one
 * tree, made by buildFileTree and checked by expectFileTree. Objects are reference counted and
 * most raw pointers here are borrowed from a parent, so the order of addRef, remove and release
 * matters. Several tests compare log text exactly, including function signatures.
 */
#include "../qor_core/wrapper_test_support.h"
#include "project_test_support.h"
#include "qor_element2D.h"
#include "qor_nodePath.h"
#include "qor_projectWrappers.h"
#include "qor_variableValue.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace elementTests {

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own on top of the
// setup StartedProject provides.
class Elements : public projectTest::StartedProject {};

using objectTest::logOf;

// Index wildcard for the lookups. As a single index it accepts the first match whatever its index;
// as both ends of a range it accepts all indexes.
const uint32_t ANY = 0xFFFFFFFE;

// A new element appended to parent (which then holds the only reference).
qor::Element* addChild(qor::IElement& parent, const char* name, uint32_t index = 0, int32_t rank = 0)
{
    qor::Element* child = new qor::Element();
    child->setName(name);
    child->setIndex(index);
    // The rank has to be set before the append, because pushBack files the child in the layer of
    // the rank it has then. A later change of this field alone leaves the child in its old layer.
    child->setDrawOrderRank(rank);
    EXPECT_TRUE(parent.pushBack(child));
    // Drops the reference that came with new. The returned pointer is borrowed: it is valid only
    // while the parent, or someone else, still holds the child.
    child->release();
    return child;
}

// Gives the name, with the index added only when it is not zero: Button with index 2 reads
// "Button:2", with index 0 just "Button". Null and objects that are not elements give "?", so a
// failed lookup shows up as a failed comparison and not as a crash.
std::string nameOf(qor::IObject* object)
{
    auto* element = dynamic_cast<qor::IElement*>(object);
    if (element == nullptr) return "?";
    std::string name = element->getName().m_data;
    if (element->getIndex() != 0) name += ":" + std::to_string(element->getIndex());
    return name;
}

// The flat draw order as "A,B,C"; "null" without a draw order.
std::string drawOrderOf(const qor::IElement& element)
{
    const qor::IArrayOfObjects* flat = element.getUnfoldedDrawOrder();
    // Kept apart from an order that exists but is empty, which gives "". The reading tests below
    // rely on the difference.
    if (flat == nullptr) return "null";
    std::string names;
    for (unsigned long i = 0; i < flat->getSize(); ++i) names += (i ? "," : "") + nameOf(flat->getData()[i]);
    return names;
}

// Lists the children in node list order, which ranks do not influence. A missing list and an empty
// one both give "".
std::string childrenOf(const qor::IElement& element)
{
    std::string names;
    qor::IListOfObjects* nodes = element.getNodes();
    if (nodes == nullptr) return names;
    for (auto it = nodes->beginConst(); it != nodes->endConst(); ++it)
        names += (names.empty() ? "" : ",") + nameOf(*it);
    return names;
}

// The names in a list, which is released.
std::string takeNames(qor::IListOfObjects* list)
{
    // A search that made no list reads "null", one that found nothing in an existing list reads
    // "".
    if (list == nullptr) return "null";
    std::string names;
    for (auto it = list->beginConst(); it != list->endConst(); ++it) names += (names.empty() ? "" : ",") + nameOf(*it);
    // Has to follow the loop, since this may be the last reference to the list. Callers must not
    // use the list after this function.
    list->release();
    return names;
}

// Finds the first element of that name whatever its index, and with the last argument 1 also looks
// below the direct children. The result is borrowed; callers do not release it.
qor::IElement* childNamed(const qor::IElement& parent, const char* name)
{
    return parent.findByNameAndIndex(name, ANY, 1);
}

// Passes the size explicitly because the data carries no terminator to stop at; zero bytes inside
// it survive.
std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// Inverse of textOf: one array item for each character and no terminator added, so edited XML can
// be read again.
qor::Array<unsigned char> dataOf(const std::string& text)
{
    qor::Array<unsigned char> data;
    for (char c : text) data.pushBack(static_cast<unsigned char>(c));
    return data;
}

// Loads an object and returns it as T, with its reference passed to the caller. Null means either
// that nothing was read or that the object has another type; in the second case it is released
// here so that it does not leak.
template <class T>
T* readAs(const qor::Array<unsigned char>& data, const char* format)
{
    qor::IObject* read = qor_loadFromData(data, format, "");
    T* typed = dynamic_cast<T*>(read);
    if (typed == nullptr && read != nullptr) read->release();
    return typed;
}

} // namespace

// ---- identity, flags and lifecycle

TEST_F(Elements, NewElementHasTheDefaultsAndClearRestoresThem)
{
    qor::IElement* element = qor_createObject<qor::IElement>();
    ASSERT_NE(nullptr, element);
    EXPECT_STREQ("Element", element->getClassName().m_data);
    EXPECT_EQ(100u, element->getClassVersion());
    EXPECT_EQ(qor::VARIABLE_TYPE_NONE, element->getClassVariableTypeEnum());
    // findClassGUID accepts the object's own class and its bases, such as the tree node, but not a
    // class derived from it, such as the 2D element.
    EXPECT_TRUE(element->findClassGUID(QOR_ELEMENT_CLASS_GUID));
    EXPECT_TRUE(element->findClassGUID(QOR_TREE_NODE_GUID_LIST_OF_OBJECTS_CLASS_GUID));
    EXPECT_FALSE(element->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));

    // Runs on the new element and again after clear(), so both states are held to one list. A new
    // field belongs here and among the setters below; otherwise a forgotten reset goes unnoticed.
    auto expectDefaults = [](qor::IElement* e) {
        EXPECT_STREQ("Unnamed", e->getName().m_data);
        EXPECT_EQ(0u, e->getIndex());
        EXPECT_TRUE(e->isEnabled() && e->isVisible(1) && e->isAudible() && e->hasCollision() && e->isDynamic());
        EXPECT_FALSE(e->isClientPage() || e->isHidden(1) || e->isOverlayed() || e->isUnfoldedAspect());
        EXPECT_EQ(0, e->getDrawOrderRank());
        EXPECT_EQ(nullptr, e->getDrawOrder());
        EXPECT_EQ(nullptr, e->getNodes());
        EXPECT_EQ(nullptr, e->getEmbeddedResourcesPack());
        // With 0 the getter returns a borrowed pointer; with 1 it adds a reference that the caller
        // must release.
        EXPECT_EQ(nullptr, e->getLastCheckedElement(0));
        EXPECT_STREQ("", e->getShortcutDepartureTargetName().m_data);
        EXPECT_STREQ("", e->getGraphicsFeedbackPath().m_data);
        EXPECT_EQ(0u, e->getParentToResize() + e->getSignalEventToParent() + e->getGraphicsFeedbackParentCount());
        EXPECT_FALSE(e->hasPendingResizeSignal() || e->isRelevantForContentRect());
        qor::ElementReserved* companion = e->getElementReserved();
        EXPECT_FALSE(companion->hasEditorMode() || companion->isTempEnabled() || companion->isTempVisible() ||
                     companion->isTempAudible() || companion->hasTempCollision() || companion->isTempDynamic() ||
                     companion->hasTempEditorMode());
        EXPECT_EQ(nullptr, companion->getMinimizedChain());
    };
    expectDefaults(element);

    // From here on the fields are moved off their defaults, so that the second check proves
    // clear() resets them.
    element->setName("changed");
    element->setIndex(4);
    element->setEnabled(0);
    element->setHidden(1);
    element->setClientPage(1);
    element->setDrawOrderRank(3);
    element->setShortcutDeparture("Page", "Target", 2);
    element->setShortcutArrivalKeyword("Arrival");
    element->setGraphicsFeedbackPath("Temp.Rect");
    element->setParentToResize(2);
    element->setPendingResizeSignal(1);
    element->setAsUnfoldedAspect(1);
    // Called for its side effect: asking for the mutable pack creates it, which gives clear()
    // something to drop. The minimized chain below works the same way.
    element->getMutableEmbeddedResourcesPack(0);
    element->getElementReserved()->setEditorMode(1);
    element->getElementReserved()->setTempEditorMode(1);
    element->getElementReserved()->getMutableMinimizedChain(0);
    addChild(*element, "child");
    element->clear();
    expectDefaults(element);
    // Reads the field directly, because getShortcutArrivalKeyword() would fill an empty keyword
    // with the class name and hide the reset.
    EXPECT_STREQ("", dynamic_cast<qor::Element*>(element)->m_shortcutArrivalKeyword.m_data);
    element->release();
}

TEST_F(Elements, EditorModeShowsHiddenElementsOutsideUnfoldedAspects)
{
    // In editor mode outside an unfolded aspect nothing reads as hidden, and a stored hidden flag
    // makes the element invisible instead: the second row stores hidden 1 and visible 1 and reads
    // 0 and 0. In the other modes both flags read as stored, as in the fourth row, where the
    // aspect is unfolded.
    struct {
        bool_t m_unfolded, m_editor, m_hidden, m_visible;
        bool_t m_hiddenNow, m_visibleNow;
    } const cases[] = {
        {0, 0, 1, 1, 1, 1}, {0, 1, 1, 1, 0, 0}, {0, 1, 0, 1, 0, 1},
        {1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The unary plus promotes each flag to int, so the trace shows digits, such as 0111 for
        // the second row, and not raw characters.
        SCOPED_TRACE(testing::Message() << +c.m_unfolded << +c.m_editor << +c.m_hidden << +c.m_visible);
        qor::Element element;
        element.setAsUnfoldedAspect(c.m_unfolded);
        element.getElementReserved()->setTempEditorMode(c.m_editor);
        element.setHidden(c.m_hidden);
        element.setVisible(c.m_visible);
        EXPECT_EQ(c.m_hiddenNow, element.isHidden(0));
        EXPECT_EQ(c.m_visibleNow, element.isVisible(0));
        // The stored flags whatever the mode.
        EXPECT_EQ(c.m_hidden, element.isHidden(1));
        EXPECT_EQ(c.m_visible, element.isVisible(1));
    }
}

TEST_F(Elements, UnfoldedAspectMarksTheWholeSubtreeAndTheMinimizedChainIsMadeOnce)
{
    qor::Element root;
    qor::Element* a = addChild(root, "A");
    qor::Element* b = addChild(*a, "B");
    qor::Element* c = addChild(*b, "C");
    root.setAsUnfoldedAspect(1);
    EXPECT_TRUE(a->isUnfoldedAspect() && b->isUnfoldedAspect() && c->isUnfoldedAspect());
    // The mark travels down, not up: clearing it at A reaches C two levels below and leaves the
    // root marked.
    a->setAsUnfoldedAspect(0);
    EXPECT_TRUE(root.isUnfoldedAspect());
    EXPECT_FALSE(c->isUnfoldedAspect());

    qor::ElementReserved* companion = root.getElementReserved();
    qor::IListOfObjects* chain = companion->getMutableMinimizedChain(0);
    ASSERT_NE(nullptr, chain);
    EXPECT_EQ(chain, companion->getMutableMinimizedChain(0));
    EXPECT_EQ(chain, companion->getMinimizedChain());
    // Same chain as before, but the argument 1 adds a reference for the caller, which the release
    // at the end gives back.
    EXPECT_EQ(chain, companion->getMutableMinimizedChain(1));
    // getRefCount counts the references beyond the first, so 1 stands for two holders: the
    // companion and this test.
    EXPECT_EQ(1u, chain->getRefCount());
    chain->release();
}

// ---- lookups

namespace {

// root: Button, Button:1, Button:2, Page (a client page holding Button:3 and Caption), Text.HScrollBar
struct LookupTree {
    LookupTree()
    {
        addChild(root, "Button");
        addChild(root, "Button", 1);
        addChild(root, "Button", 2);
        page = addChild(root, "Page");
        // This flag separates the two kinds of lookup. A recursive findByNameAndIndex from the
        // root goes into the page, while a range search from the root lists the page but stops
        // there.
        page->setClientPage(1);
        addChild(*page, "Button", 3);
        addChild(*page, "Caption");
        addChild(root, "TextHScrollBar");
    }
    qor::Element root;
    // Borrowed from root, which owns the page as its child.
    qor::Element* page;
};

} // namespace

TEST_F(Elements, FindByNameAndIndexMatchesExactlyAndDescendsIntoClientPages)
{
    LookupTree tree;
    EXPECT_EQ("Button:1", nameOf(tree.root.findByNameAndIndex("Button", 1, 0)));
    // Three buttons fit the wildcard; the first in the list, with index 0, is the answer.
    EXPECT_EQ("Button", nameOf(tree.root.findByNameAndIndex("Button", ANY, 0)));
    // The last argument decides about recursion: Button:3 sits in the page, so it is missed with 0
    // and found with 1 on the next line.
    EXPECT_EQ(nullptr, tree.root.findByNameAndIndex("Button", 3, 0));
    EXPECT_EQ("Button:3", nameOf(tree.root.findByNameAndIndex("Button", 3, 1)));
    // The name is taken literally here; the asterisk is a wildcard only in the range searches.
    EXPECT_EQ(nullptr, tree.root.findByNameAndIndex("Butt*", ANY, 1));
    // The search looks down from the page and does not see the page's siblings.
    EXPECT_EQ(nullptr, tree.page->findByNameAndIndex("TextHScrollBar", ANY, 1));
}

TEST_F(Elements, RangeSearchesFollowThePatternAndRangeAndStopBelowClientPages)
{
    LookupTree tree;
    // Without an index part, or with nothing after the comma, all indexes fit. A single number
    // fits only itself, and a range open at one end includes the given bound, so "..1" takes 0 and
    // 1. The asterisk may stand at the start, in the middle or at the end of the name.
    const char* const cases[][2] = {
        {"nodes[Button]", "Button,Button:1,Button:2"},  // the page's Button:3 is below a client page
        {"nodes[Button,2]", "Button:2"},
        {"nodes[Button,1..]", "Button:1,Button:2"},
        {"nodes[Button,..1]", "Button,Button:1"},
        {"nodes[Button,]", "Button,Button:1,Button:2"},
        {"nodes[Text*]", "TextHScrollBar"},
        {"nodes[*Bar]", "TextHScrollBar"},
        {"nodes[Te*Bar,0]", "TextHScrollBar"},
        {"nodes[P*]", "Page"},
        {"nodes[Caption]", ""},
        {"nodes[*]", "Button,Button:1,Button:2,Page,TextHScrollBar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        qor::NodePath node;
        // Each row goes through the parser first, so it tests the path syntax together with the
        // search. The assertion stops the test before an unparsed pattern is used.
        ASSERT_TRUE(qor::parseNodePath(c[0], node));
        EXPECT_EQ(c[1], takeNames(tree.root.findElementsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high,
                                                                             1, nullptr)));
    }
    // Below the page itself the search runs; without recursion only the direct children.
    EXPECT_EQ("Caption", takeNames(tree.page->findElementsByNameAndIndexRange("Caption", ANY, ANY, 1, nullptr)));
    EXPECT_EQ("", takeNames(tree.root.findElementsByNameAndIndexRange("Caption", ANY, ANY, 0, nullptr)));
    // A given list is filled and returned; a leaf gives back what it was given.
    qor::Element leaf;
    // A leaf makes no list of its own and returns null, unlike an element with children and no
    // match, which returned an empty list above.
    EXPECT_EQ(nullptr, leaf.findElementsByNameAndIndexRange("*", ANY, ANY, 1, nullptr));
    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    EXPECT_EQ(list, leaf.findElementsByNameAndIndexRange("*", ANY, ANY, 1, list));
    EXPECT_EQ(list, tree.root.findElementsByNameAndIndexRange("Button", 2, 2, 1, list));
    EXPECT_EQ("Button:2", takeNames(list));
}

TEST_F(Elements, ShortcutsGoUpToTheArrivalKeywordAndDownToTheNamedChild)
{
    qor::Element root;
    root.setShortcutArrivalKeyword("Window");
    qor::Element* panel = addChild(root, "Panel");
    // Index 2 is added before index 1, so the later search for index 1 has to pass over an element
    // of the right name and the wrong index.
    qor::Element* target = addChild(root, "Target", 2);
    addChild(root, "Target", 1);
    qor::Element* deep = addChild(*addChild(*panel, "Inner"), "Deep");

    // No departure is set yet, so there is nothing to look for.
    EXPECT_EQ(nullptr, deep->findByShortcut());
    deep->setShortcutDeparture("Window", "Target", 2);
    // The way goes up from Deep over Inner and Panel to the root, whose arrival keyword is
    // "Window", and from there down to the child with name "Target" and index 2.
    EXPECT_EQ(target, deep->findByShortcut());
    qor::IElement* ancestor = deep->findParentByShortcutArrivalKeyword("Window");
    EXPECT_EQ(&root, ancestor);
    // This lookup returns a counted reference that must be given back, while the results of
    // findByShortcut are used without a release.
    ancestor->release();
    EXPECT_EQ(nullptr, deep->findParentByShortcutArrivalKeyword("Nowhere"));

    // The cache answers while name and index fit, even after the target moved away.
    target->addRef();
    root.remove(target);
    panel->pushBack(target);
    target->release();
    EXPECT_EQ(target, deep->findByShortcut());
    // The cached element has index 2 and no longer fits the wanted index 1, so the search runs
    // again from the arrival element.
    deep->setShortcutDeparture("Window", "Target", 1);
    EXPECT_EQ("Target:1", nameOf(deep->findByShortcut()));
    deep->setShortcutDeparture("Window", "Missing", 0);
    EXPECT_EQ(nullptr, deep->findByShortcut());
}

TEST_F(Elements, TheDefaultArrivalKeywordIsTheClassNameUpToItsScalarAndIsStored)
{
    qor::Element element;
    // The getter fills the empty field as a side effect, so it has to run before the field is read
    // on the next line.
    EXPECT_STREQ("Element", element.getShortcutArrivalKeyword().m_data);
    EXPECT_STREQ("Element", element.m_shortcutArrivalKeyword.m_data);
    qor::Element2D<float> element2D;
    // The class name is "Element2D{float}"; the keyword ends before the brace.
    EXPECT_STREQ("Element2D", element2D.getShortcutArrivalKeyword().m_data);
    // Stored, so it is written from then on.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&element2D, data, "xml", 0, ""));
    EXPECT_NE(std::string::npos, textOf(data).find("<shortcutArrivalKeyword> \"Element2D\" </shortcutArrivalKeyword>"));
}

// ---- variable paths

TEST_F(Elements, OwnPropertyPathsAreExactNames)
{
    qor::Element element;
    // Paths are matched whole and by case, so "Name" and "name.length" fail. They are also not the
    // same as the keys of the written record: clientPage and drawOrderRank are keys there but no
    // paths here, and the client page flag is reached as "clientArea".
    struct {
        const char* m_path;
        bool m_found;
    } const cases[] = {
        {"name", true},         {"index", true},  {"enabled", true},    {"visible", true},
        {"audible", true},      {"collision", true}, {"dynamic", true}, {"clientArea", true},
        {"hidden", true},       {"overlayed", true}, {"shortcutDepartureTargetName", true},
        {"shortcutDepartureTargetIndex", true},   {"clientPage", false}, {"name.length", false},
        {"Name", false},        {"drawOrderRank", false},  {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_path);
        qor::VariableReferenceAbstract* reference = element.getVariableReferenceByPath(c.m_path);
        EXPECT_EQ(c.m_found, reference != nullptr);
        // The returned reference object belongs to the caller, even when only its existence
        // matters.
        if (reference != nullptr) reference->release();
    }
    qor::VariableReferenceAbstract* clientArea = element.getVariableReferenceByPath("clientArea");
    EXPECT_EQ(qor::VariableTypeEnum(2), clientArea->getClassVariableTypeEnum());
    clientArea->release();
}

TEST_F(Elements, NodePathsSetEveryMatchingDescendantAndFallBackToOwnProperties)
{
    qor::Element root;
    qor::Element* first = addChild(root, "Caption_A");
    // Caption_B lies below Box, and Caption_C below Label, so a search that stopped at the direct
    // children would miss both.
    qor::Element* second = addChild(*addChild(root, "Box"), "Caption_B", 3);
    qor::Element* other = addChild(root, "Label");
    qor::Element* nested = addChild(*other, "Caption_C");
    qor::VariableValue<unsigned char> hide;
    hide.setValue(1);

    // The pattern sets all matches at any depth. Label does not match and stays as it is, but the
    // search still goes through it to Caption_C.
    EXPECT_TRUE(root.setVariableValue("nodes[Caption*].hidden", &hide));
    EXPECT_TRUE(first->isHidden(1) && second->isHidden(1) && nested->isHidden(1));
    EXPECT_FALSE(other->isHidden(1) || root.isHidden(1));

    hide.setValue(0);
    // In a chained path the second part is searched below the matches of the first, so only the
    // caption under Label changes.
    EXPECT_TRUE(root.setVariableValue("nodes[Label].nodes[Caption_C].hidden", &hide));
    EXPECT_FALSE(nested->isHidden(1));
    // Only Caption_B has index 3; Caption_A has index 0 and stays hidden.
    EXPECT_TRUE(root.setVariableValue("nodes[Caption*,3].hidden", &hide));
    EXPECT_FALSE(second->isHidden(1));
    EXPECT_TRUE(first->isHidden(1));

    // No match: false, nothing changed, and no fallback to the element's own properties.
    EXPECT_FALSE(root.setVariableValue("nodes[Missing].hidden", &hide));
    EXPECT_FALSE(root.setVariableValue("nodes[Caption*].unknown", &hide));
    // The value is still 0 here, so a stray write by one of the failed calls would have cleared
    // this flag.
    EXPECT_TRUE(first->isHidden(1));
    EXPECT_FALSE(root.setVariableValue("", &hide));
    EXPECT_FALSE(root.setVariableValue("hidden", nullptr));

    // Own properties through the reference route; a mismatched type is refused.
    hide.setValue(1);
    EXPECT_TRUE(root.setVariableValue("overlayed", &hide));
    EXPECT_TRUE(root.isOverlayed());
    qor::VariableValue<qor::String> name;
    name.setValue("renamed");
    EXPECT_TRUE(root.setVariableValue("nodes[Label].name", &name));
    EXPECT_STREQ("renamed", other->getName().m_data);
    // A string cannot be written to a flag: the call returns false and also logs the reason.
    std::string log = logOf([&] { EXPECT_FALSE(root.setVariableValue("hidden", &name)); });
    EXPECT_NE(std::string::npos, log.find("cannot be copied or cannot be converted")) << log;

    // References through node paths: the first matching descendant that answers.
    qor::VariableReferenceAbstract* reference = root.getVariableReference("nodes[Caption*,3].name");
    ASSERT_NE(nullptr, reference);
    // Writes through to the element itself, as the name check below shows. From then on Caption_B
    // no longer fits the pattern "Caption*".
    EXPECT_TRUE(reference->changeValueString("changed"));
    reference->release();
    EXPECT_STREQ("changed", second->getName().m_data);
    EXPECT_EQ(nullptr, root.getVariableReference("nodes[Missing].name"));
}

// ---- draw order

TEST_F(Elements, PushBackAndPushFrontOrderChildrenWithinTheirRank)
{
    qor::Element back;
    addChild(back, "A");
    addChild(back, "B");
    addChild(back, "C");
    EXPECT_EQ("A,B,C", drawOrderOf(back));

    qor::Element front;
    for (const char* name : {"A", "B", "C"}) {
        // Built by hand because addChild appends, while this part needs pushFront.
        qor::Element* child = new qor::Element();
        child->setName(name);
        EXPECT_TRUE(front.pushFront(child));
        child->release();
    }
    EXPECT_EQ("C,B,A", drawOrderOf(front));
    EXPECT_EQ("C,B,A", childrenOf(front));

    qor::Element ranked;
    addChild(ranked, "one", 0, 1);
    addChild(ranked, "zero");
    addChild(ranked, "minus", 0, -1);
    addChild(ranked, "zero2");
    // Layers are drawn by ascending rank, so -1 comes first. Within rank 0 the insertion order
    // holds, which puts "zero" before "zero2".
    EXPECT_EQ("minus,zero,zero2,one", drawOrderOf(ranked));
    EXPECT_EQ("one,zero,minus,zero2", childrenOf(ranked));
}

TEST_F(Elements, PlacementsAndMovesChangeTheOrderAndTheCacheOnlyWhenNeeded)
{
    qor::Element root;
    qor::Element* a = addChild(root, "A");
    qor::Element* b = addChild(root, "B");
    qor::Element* c = addChild(root, "C", 0, 2);
    EXPECT_EQ("A,B,C", drawOrderOf(root));
    const qor::IArrayOfObjects* flat = root.getUnfoldedDrawOrder();
    // The flat array is cached: a second request without a change in between returns the same
    // object.
    EXPECT_EQ(flat, root.getUnfoldedDrawOrder());
    EXPECT_FALSE(root.getDrawOrder()->isDirty());
    // The size counts the layers, not the children: A and B share rank 0, and C is alone in rank
    // 2.
    EXPECT_EQ(2u, root.getDrawOrder()->getSize());

    // The only member of rank 2 moves to the front of rank 0; its empty layer goes.
    root.setChildDrawOrderFront(0, c->getGUID(), nullptr);
    EXPECT_EQ(1u, root.getDrawOrder()->getSize());
    EXPECT_EQ(0, c->getDrawOrderRank());
    EXPECT_EQ("A,B,C", drawOrderOf(root));
    root.setChildDrawOrderBack(0, c->getGUID(), c);
    EXPECT_EQ("C,A,B", drawOrderOf(root));

    // Moves at either end change nothing, not even the dirty flag.
    root.getUnfoldedDrawOrder();
    root.moveChildDrawOrderForward(b->getGUID(), nullptr);
    root.moveChildDrawOrderBackward(c->getGUID(), nullptr);
    EXPECT_FALSE(root.getDrawOrder()->isDirty());
    root.moveChildDrawOrderForward(c->getGUID(), nullptr);
    EXPECT_EQ("A,C,B", drawOrderOf(root));
    root.moveChildDrawOrderBackward(b->getGUID(), b);
    EXPECT_EQ("A,B,C", drawOrderOf(root));

    // The child's own operations act on its parent's order.
    a->moveDrawOrderForward();
    EXPECT_EQ("B,A,C", drawOrderOf(root));
    a->setDrawOrderFront(5);
    EXPECT_EQ("B,C,A", drawOrderOf(root));
    EXPECT_EQ(5, a->getDrawOrderRank());
    b->setDrawOrderBack(-3);
    // The string is unchanged but the layers are not: B is now alone in rank -3, C in rank 0 and A
    // in rank 5.
    EXPECT_EQ("B,C,A", drawOrderOf(root));
    // A rank field that does not match the layer holding the child: not moved.
    c->setDrawOrderRank(5);
    c->moveDrawOrderBackward();
    EXPECT_EQ("B,C,A", drawOrderOf(root));

    // Unknown GUIDs change nothing.
    root.setChildDrawOrderFront(7, qor::Element().getGUID(), nullptr);
    EXPECT_EQ("B,C,A", drawOrderOf(root));
    qor::Element orphan;
    // Without a parent there is no order to act on; the line passes if the call returns.
    orphan.setDrawOrderFront(1);

    // Removal takes the child out of the order, with its layer of one.
    a->addRef();
    EXPECT_TRUE(root.remove(a));
    EXPECT_EQ("B,C", drawOrderOf(root));
    // The layers left are -3 with B and 0 with C.
    EXPECT_EQ(2u, root.getDrawOrder()->getSize());
    EXPECT_EQ(0u, a->getRefCount());
    EXPECT_FALSE(root.remove(a));
    a->release();

    root.clearDrawOrder();
    // Clearing the order drops it completely, hence "null" and not "", while the children stay in
    // the node list.
    EXPECT_EQ("null", drawOrderOf(root));
    EXPECT_EQ("B,C", childrenOf(root));
    root.clearNodes();
    EXPECT_EQ(nullptr, root.getNodes());
}

TEST_F(Elements, OnlyElementsJoinAnElement)
{
    qor::Element root;
    // A plain tree node has the type that pushBack accepts but is no element, so the refusal has
    // to happen at run time.
    qor::IObject* node = qor_createObject<qor::ITreeNodeGUIDListOfObjects>();
    auto* treeNode = dynamic_cast<qor::ITreeNodeListOfObjects*>(node);
    ASSERT_NE(nullptr, treeNode);
    std::string log = logOf([&] {
        EXPECT_FALSE(root.pushBack(treeNode));
        EXPECT_FALSE(root.pushFront(nullptr));
    });
    // The log begins with the full function signature, so a change to the signature of pushBack or
    // pushFront also changes this text.
    EXPECT_EQ("virtual bool_t qor::Element::pushBack(qor::ITreeNodeListOfObjects*): The child "
              "TreeNodeGUIDListOfObjects is not an element\n"
              "virtual bool_t qor::Element::pushFront(qor::ITreeNodeListOfObjects*): The child NULL is not an "
              "element\n",
              log);
    // The refused calls must not leave an empty node list behind.
    EXPECT_EQ(nullptr, root.getNodes());
    // The element took no reference to the refused node, so the one from its creation is dropped
    // here.
    node->release();
}

// ---- attributes, signals and the embedded pack

TEST_F(Elements, SignalsLastCheckedElementAndPackKeepTheirOwners)
{
    qor::Element element;
    element.setPendingResizeSignal(1);
    // Reading the signal clears it, which is why the second call returns false.
    EXPECT_TRUE(element.consumePendingResizeSignal());
    EXPECT_FALSE(element.consumePendingResizeSignal());

    qor::Element* checked = new qor::Element();
    element.setLastCheckedElement(checked);
    element.setLastCheckedElement(checked);
    // The count is 1 for two holders, the test and the field. Setting the same element twice must
    // not add a third.
    EXPECT_EQ(1u, checked->getRefCount());
    EXPECT_EQ(checked, element.getLastCheckedElement(1));
    EXPECT_EQ(2u, checked->getRefCount());
    checked->release();
    // The field is the last owner: setting the same element again must not free it.
    checked->release();
    EXPECT_EQ(0u, checked->getRefCount());
    element.setLastCheckedElement(checked);
    EXPECT_EQ(checked, element.getLastCheckedElement(0));
    // Reads from the object to show that it is still alive after being set again by its only
    // holder.
    EXPECT_STREQ("Unnamed", checked->getName().m_data);
    element.setLastCheckedElement(nullptr);
    EXPECT_EQ(nullptr, element.getLastCheckedElement(1));

    EXPECT_EQ(nullptr, element.getEmbeddedResourcesPack());
    qor::IResourcesPack* pack = element.getMutableEmbeddedResourcesPack(0);
    ASSERT_NE(nullptr, pack);
    // The pack is made by the first request and then kept until it is cleared.
    EXPECT_EQ(pack, element.getMutableEmbeddedResourcesPack(0));
    EXPECT_EQ(pack, element.getEmbeddedResourcesPack());
    element.clearEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, element.getEmbeddedResourcesPack());

    // The base keeps the arrays but gives the indexes no meaning.
    element.m_graphicsAttributes = qor_createObject<qor::IArrayOfObjects>();
    EXPECT_EQ(nullptr, element.getGraphicsAttribute(0));
    element.setGraphicsAttribute(0, nullptr);
    element.clearGraphicsAttributes();
    EXPECT_EQ(nullptr, element.m_graphicsAttributes);
}

// ---- files

namespace {

// root "Root" holding A (rank 0), B (rank 1, with a child D) and C (rank -1, index 2), with a
// shortcut, feedback data and an attribute array; GUIDs by the fake counter.
void buildFileTree(qor::Element& root)
{
    root.setName("Root");
    root.setShortcutArrivalKeyword("Window");
    addChild(root, "A");
    qor::Element* b = addChild(root, "B", 0, 1);
    addChild(*b, "D");
    qor::Element* c = addChild(root, "C", 2, -1);
    c->setHidden(1);
    c->setShortcutDeparture("Window", "A", 0);
    c->setGraphicsFeedbackPath("Temp.Rect");
    c->setGraphicsFeedbackParentCount(1);
    c->setRelevantForContentRect(1);
    root.m_physicsAttributes = qor_createObject<qor::IArrayOfObjects>();
    root.m_physicsAttributes->pushBack(qor_createObject<qor::IListOfObjects>());
    // The array took its own reference in pushBack, so the one from the creation is dropped. The
    // array itself keeps the reference it was created with, now owned by the field.
    root.m_physicsAttributes->getData()[0]->release();
    // Comes last so that it reaches all the children added above. GUIDs from a counter make the
    // written record the same on each run, which the comparison with the golden file needs.
    root.replaceGUIDsWithFakeCounterGUIDs(1);
}

// An element that writes its record without its children.
class ChildlessWriter : public qor::Element {
public:
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            // The last argument 1 leaves the children out. The draw order's pairs are still
            // written, so a reader meets GUIDs that name no child.
            return Element::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 1);
        });
    }
};

// Serves both the round trips and the clone, so it may check only what survives writing as well as
// copying.
void expectFileTree(const qor::IElement& root)
{
    EXPECT_STREQ("Root", root.getName().m_data);
    EXPECT_EQ("A,B,C:2", childrenOf(root));
    EXPECT_EQ("C:2,A,B", drawOrderOf(root));
    qor::IElement* c = root.findByNameAndIndex("C", 2, 0);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(-1, c->getDrawOrderRank());
    EXPECT_TRUE(c->isHidden(1));
    EXPECT_STREQ("Window", c->getShortcutDepartureTargetParentKeyword().m_data);
    EXPECT_STREQ("Temp.Rect", c->getGraphicsFeedbackPath().m_data);
    EXPECT_EQ(1u, c->getGraphicsFeedbackParentCount());
    EXPECT_TRUE(c->isRelevantForContentRect());
    // Works only if the parent links are in place: C has to climb to the root by its keyword and
    // come down to A.
    EXPECT_EQ("A", nameOf(c->findByShortcut()));
    EXPECT_EQ("D", drawOrderOf(*childNamed(root, "B")));
    // The attribute arrays are fields of the class and not part of the interface, hence the cast.
    const auto* element = dynamic_cast<const qor::Element*>(&root);
    ASSERT_NE(nullptr, element);
    ASSERT_NE(nullptr, element->m_physicsAttributes);
    EXPECT_EQ(1u, element->m_physicsAttributes->getSize());
}

} // namespace

TEST_F(Elements, TheXmlRecordMatchesTheGoldenFile)
{
    qor::Element root;
    buildFileTree(root);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&root, data, "xml", 0, ""));
    const std::string golden = projectTest::readProjectDataFile("element_tree.xml");
    // Stops here when there is no golden text to compare with, so the whole record is not printed
    // as one difference.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, textOf(data));
}

TEST_F(Elements, TreesRoundTripInEveryFormat)
{
    qor::Element root;
    buildFileTree(root);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IElement* read = projectTest::roundTrip<qor::IElement>(&root, format);
        ASSERT_NE(nullptr, read);
        expectFileTree(*read);
        read->release();
    }
}

TEST_F(Elements, TheBinaryRecordDeclaresTheKeysInTableOrder)
{
    qor::Element root;
    // Records the calls made to it as text lines, from which the declared keys are taken below.
    objectTest::RecordingSerializer recorder(1);
    bool_t flag = 0;
    ASSERT_TRUE(root.writeSerialized(&recorder, 1, flag));
    std::string keys;
    for (const std::string& call : recorder.m_calls) {
        // rfind with position 0 tests only the start of the string. Lines that do not declare a
        // field, and those that open or close a structure, are skipped.
        if (call.rfind("header ", 0) != 0 || call.rfind("header structure", 0) == 0 || call == "header end structure")
            continue;
        // "header " has 7 characters, so the search skips the word after it and finds the space
        // before the key. When the key ends the line, the second find returns npos and substr
        // simply takes the rest.
        const size_t name = call.find(' ', 7);
        keys += call.substr(name + 1, call.find(' ', name + 1) - name - 1) + " ";
    }
    // The keys are searched as one run, so a key added, dropped or moved within it fails the test,
    // while keys before "nodes" are left open. The fields of the pairs, rank and guidRef, come
    // ahead of drawOrder itself.
    EXPECT_NE(std::string::npos,
              keys.find("nodes name index enabled visible audible collision dynamic clientPage hidden overlayed "
                        "graphicsAttributes physicsAttributes audioAttributes graphicsFeedbackPath "
                        "graphicsFeedbackParentCount drawOrderRank rank guidRef drawOrder shortcutArrivalKeyword "
                        "shortcutDepartureTargetParentKeyword shortcutDepartureTargetName "
                        "shortcutDepartureTargetIndex parentToResize signalEventToParent relevantForContentRect "
                        "embeddedResourcesPack "))
        << keys;
}

TEST_F(Elements, RecordsWithoutChildrenOrWithStrayPairsReadCleanly)
{
    qor::Element root;
    buildFileTree(root);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&root, data, "xml", 0, ""));
    std::string xml = textOf(data);

    // Without "drawOrder" the read children are outside the order, never laid out.
    const size_t begin = xml.rfind("<drawOrder>");
    const size_t end = xml.find("</drawOrder>", begin) + std::string("</drawOrder>").size();
    std::string withoutOrder = xml;
    withoutOrder.erase(begin, end - begin);
    qor::IElement* read = readAs<qor::IElement>(dataOf(withoutOrder), "xml");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("A,B,C:2", childrenOf(*read));
    EXPECT_EQ("null", drawOrderOf(*read));
    read->release();

    // A pair naming no child is skipped.
    std::string stray = xml;
    // The last guidRef belongs to the root's order, and 9 is the length of guidRef=" up to the
    // first digit. Overwriting 8 digits gives a GUID that none of the children has.
    const size_t pair = stray.rfind("guidRef=\"") + 9;
    stray.replace(pair, 8, "7fffffff");
    read = readAs<qor::IElement>(dataOf(stray), "xml");
    ASSERT_NE(nullptr, read);
    // Of the three pairs one was spoilt, so two children are laid out.
    EXPECT_EQ(2u, read->getUnfoldedDrawOrder()->getSize());
    read->release();

    // Written without its children: read back childless, the pairs naming nothing.
    ChildlessWriter childless;
    // Copies the whole tree, children included; they go missing only in writing.
    childless.copyUnsafe(&root);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        read = projectTest::roundTrip<qor::IElement>(&childless, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Root", read->getName().m_data);
        EXPECT_EQ(nullptr, read->getNodes());
        // Empty and not "null": the order was read, but none of its pairs found a child.
        EXPECT_EQ("", drawOrderOf(*read));
        read->release();
    }
}

TEST_F(Elements, ChildrenThatAreNotElementsAreDroppedOnReading)
{
    qor::Element root;
    addChild(root, "A");
    addChild(root, "B");
    addChild(root, "C");
    root.replaceGUIDsWithFakeCounterGUIDs(1);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&root, data, "xml", 0, ""));
    std::string xml = textOf(data);
    // B becomes a plain tree node, C a null item.
    const size_t bAt = xml.find("class=\"Element\"", xml.find("name=\"A\""));
    // 15 is the length of class="Element". The position of C is looked up only after this
    // replacement, because the longer class name shifts the text behind it.
    xml.replace(bAt, 15, "class=\"TreeNodeGUIDListOfObjects\"");
    const size_t cItem = xml.rfind("<item class=\"Element\"");
    // C has no children, so the next closing tag is its own; 7 is the length of that tag.
    const size_t cEnd = xml.find("</item>", cItem) + 7;
    xml.replace(cItem, cEnd - cItem, "<item class=\"NULL\" />");
    qor::IElement* read = nullptr;
    const std::string log = logOf([&] { read = readAs<qor::IElement>(dataOf(xml), "xml"); });
    ASSERT_NE(nullptr, read) << xml;
    EXPECT_EQ("A", childrenOf(*read));
    // The pairs of B and C are still in the record but name no child any more, so they are
    // skipped.
    EXPECT_EQ("A", drawOrderOf(*read));
    EXPECT_NE(std::string::npos, log.find("The child TreeNodeGUIDListOfObjects is not an element, it is dropped"))
        << log;
    EXPECT_NE(std::string::npos, log.find("The child NULL is not an element, it is dropped")) << log;
    read->release();
}

TEST_F(Elements, EveryPrefixOfABinaryRecordReadsAsFailureOrAPartialTree)
{
    // Small, but with every kind of key: children, a held array, the draw order's pairs.
    qor::Element root;
    addChild(root, "A", 0, 1);
    root.m_graphicsAttributes = qor_createObject<qor::IArrayOfObjects>();
    // Whatever arrived is a consistent tree.
    projectTest::readEveryPrefix(&root, [](qor::IObject* read) {
        // The string is not used. Building it walks the layers and reads each child's name, which
        // would fail on an order pointing to a missing child.
        if (auto* element = dynamic_cast<qor::IElement*>(read)) drawOrderOf(*element);
    });
}

// ---- copies and GUID walks

TEST_F(Elements, ClonesCarryTheTreeOrderAndDataButNotTheTransientState)
{
    qor::Element root;
    buildFileTree(root);
    root.setPendingResizeSignal(1);
    qor::Element* checked = new qor::Element();
    root.setLastCheckedElement(checked);
    checked->release();
    root.getElementReserved()->setEditorMode(1);
    root.getElementReserved()->setTempVisible(1);
    root.getElementReserved()->getMutableMinimizedChain(0);
    root.setAsUnfoldedAspect(1);
    root.getMutableEmbeddedResourcesPack(0);

    qor::IObject* copy = root.clone();
    auto* clone = dynamic_cast<qor::Element*>(copy);
    ASSERT_NE(nullptr, clone);
    expectFileTree(*clone);
    // A clone keeps the GUIDs of the children, though the child objects are new, as the next line
    // shows.
    EXPECT_EQ(childNamed(root, "A")->getGUID(), childNamed(*clone, "A")->getGUID());
    EXPECT_NE(childNamed(root, "A"), childNamed(*clone, "A"));
    // The attribute arrays and the embedded pack are copied too and not shared with the source.
    EXPECT_NE(root.m_physicsAttributes, clone->m_physicsAttributes);
    ASSERT_NE(nullptr, clone->getEmbeddedResourcesPack());
    EXPECT_NE(root.getEmbeddedResourcesPack(), clone->getEmbeddedResourcesPack());
    // The permanent editor mode is carried over, while the temporary flags in the same companion
    // are not.
    EXPECT_TRUE(clone->getElementReserved()->hasEditorMode());
    EXPECT_FALSE(clone->hasPendingResizeSignal() || clone->getElementReserved()->isTempVisible() ||
                 clone->isUnfoldedAspect());
    EXPECT_EQ(nullptr, clone->getLastCheckedElement(0));
    EXPECT_EQ(nullptr, clone->getElementReserved()->getMinimizedChain());
    copy->release();
}

TEST_F(Elements, CopiesTakeWholeSourcesOfTheirOwnClassOnly)
{
    qor::Element element;
    element.setName("element");
    qor::Element2D<float> floatElement;
    floatElement.setName("float");
    qor::Element2D<double> doubleElement;
    doubleElement.setName("double");

    struct {
        qor::IObject* m_target;
        const qor::IObject* m_source;
        const char* m_name;
        const char* m_log;
    } const cases[] = {
        {&floatElement, &element, "float",
         "void qor::Element2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy from is not a "
         "Element2D{float} object, nothing is copied\n"},
        {&floatElement, &doubleElement, "float",
         "void qor::Element2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy from is not a "
         "Element2D{float} object, nothing is copied\n"},
        {&element, &element, "element", ""},
        // A derived source has the element level: it is copied.
        {&element, &floatElement, "float", ""},
    };
    // The rows share their objects and run in order: the last one renames element to "float", so
    // the row copying element to itself has to come before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_log);
        EXPECT_EQ(c.m_log, logOf([&] { c.m_target->copyUnsafe(c.m_source); }));
        EXPECT_STREQ(c.m_name, dynamic_cast<qor::IElement*>(c.m_target)->getName().m_data);
    }

    // copy goes by the source's class: an Element2D source reaches the 2D level of a 2D target.
    qor::Element2D<float> other;
    other.copy(&floatElement);
    EXPECT_STREQ("float", other.getName().m_data);

    // A wrapper stands for the element it holds.
    qor::WElement wrapper;
    // Has to come first: it gives the wrapper the element that the calls below work on.
    wrapper.initObjectInterface();
    wrapper.setName("wrapped");
    addChild(wrapper, "inner");
    element.copyUnsafe(&wrapper);
    EXPECT_STREQ("wrapped", element.getName().m_data);
    EXPECT_EQ("inner", drawOrderOf(element));
}

namespace {

// An attribute stand-in that counts the GUID walks reaching it.
class WalkedObject : public qor::Object {
public:
    void collectResourceGUIDReferences(bool_t, qor::HashMultiSet<qor::String, guid_t>&) const override
    {
        ++m_resourceWalks;
    }
    void collectGUIDsWhereAvailable(bool_t, qor::List<guid_t>&) const override { ++m_guidWalks; }
    void replaceGUIDsWhereAvailable(bool_t, qor::HashMap<guid_t, guid_t>&) override { ++m_replaceWalks; }
    // Mutable because the two collecting walks are const; the replacing walk is not, so its
    // counter needs no such mark.
    mutable int m_resourceWalks = 0;
    mutable int m_guidWalks = 0;
    int m_replaceWalks = 0;
};

} // namespace

TEST_F(Elements, AttributeArraysTakePartInTheResourceAndReplacementWalksOnly)
{
    qor::Element element;
    WalkedObject* attribute = new WalkedObject();
    element.m_audioAttributes = qor_createObject<qor::IArrayOfObjects>();
    element.m_audioAttributes->pushBack(attribute);
    // The array holds the attribute from here on, which keeps the pointer usable for reading the
    // counters.
    attribute->release();
    qor::HashMultiSet<qor::String, guid_t> references;
    element.collectResourceGUIDReferences(0, references);
    qor::List<guid_t> guids;
    // Asks for recursion and still does not reach the attribute arrays, while the other two walks
    // reach them even with 0.
    element.collectGUIDsWhereAvailable(1, guids);
    qor::HashMap<guid_t, guid_t> renames;
    element.replaceGUIDsWhereAvailable(0, renames);
    EXPECT_EQ(1, attribute->m_resourceWalks);
    EXPECT_EQ(0, attribute->m_guidWalks);
    EXPECT_EQ(1, attribute->m_replaceWalks);
}

TEST_F(Elements, GUIDWalksRenameTheTreeAndKeepItsDrawOrder)
{
    qor::Element root;
    buildFileTree(root);
    qor::List<guid_t> guids;
    root.collectGUIDsWhereAvailable(1, guids);
    // A, B, D and C: the root's zero GUID names nothing, and the attribute arrays are not visited.
    EXPECT_EQ(4u, guids.getSize());

    qor::HashMap<guid_t, guid_t> renames;
    // D is left out of the map on purpose of scope: only the root's direct children are renamed.
    for (const char* name : {"A", "B", "C"}) {
        guid_t renamed;
        qor_generateGUID(renamed);
        renames.pushBack(childNamed(root, name)->getGUID(), renamed, nullptr);
    }
    // Both GUIDs are held as copies, because the one stored in the child is replaced by the walk
    // below.
    const guid_t oldA = childNamed(root, "A")->getGUID();
    const guid_t newA = renames.findConst(oldA)->m_second;
    // Looks up the layer of a rank and then the GUID within it. A rank without a layer gives
    // false, since the cast of a null result is null.
    auto layerHolds = [](const qor::IElement& element, int32_t rank, const guid_t& guid) {
        auto* layer = dynamic_cast<qor::IHashMapOfObjects<guid_t>*>(element.getDrawOrder()->find(rank));
        return layer != nullptr && layer->count(guid) == 1;
    };
    // Without recursion neither the children nor the order are renamed.
    qor::Element flat;
    // Works on a copy, so that the root still has its old GUIDs for the recursive walk.
    flat.copyUnsafe(&root);
    flat.replaceGUIDsWhereAvailable(0, renames);
    EXPECT_TRUE(layerHolds(flat, 0, oldA));
    EXPECT_EQ("C:2,A,B", drawOrderOf(flat));

    root.replaceGUIDsWhereAvailable(1, renames);
    EXPECT_EQ(newA, childNamed(root, "A")->getGUID());
    // The layers are keyed by GUID, so the renaming changes them and the flat order has to be
    // rebuilt; the sequence must come out the same.
    EXPECT_TRUE(root.getDrawOrder()->isDirty());
    EXPECT_TRUE(layerHolds(root, 0, newA));
    EXPECT_FALSE(layerHolds(root, 0, oldA));
    EXPECT_EQ("C:2,A,B", drawOrderOf(root));
    // The lookup by GUID has to know the new value as well, not just the child itself.
    EXPECT_EQ(childNamed(root, "A"), root.findNodeByGUID(newA, 0));
}

// ---- broken invariants

TEST_F(Elements, ANullCopySourceEndsTheProcess)
{
    qor::Element element;
    // The text is a regular expression, so brackets and asterisks are escaped. It matches the
    // message of an assert, which exists only in builds with asserts enabled.
    const char* const pattern =
        "void qor::Element::copy_Backwards\\(const qor::Element\\*\\).*assert\\(p_src != NULL\\)";
    WRAPPER_EXPECT_FATAL(element.copy_Backwards(nullptr), pattern);
    // The companion's copy ends in the same assertion as the element's own, so one pattern serves
    // both.
    WRAPPER_EXPECT_FATAL(element.getElementReserved()->copy_Backwards(nullptr), pattern);
    // A companion cannot exist without its element; the constructor ends the process on null.
    WRAPPER_EXPECT_FATAL(qor::ElementCompanion companion(nullptr),
                         "qor::ElementReserved::ElementReserved\\(qor::Element\\*\\).*assert\\(m_object != NULL\\)");
}

} // namespace elementTests
