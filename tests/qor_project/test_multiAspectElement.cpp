/*
 * Drives elements that carry several looks. An aspect is filed under its feature, state and action
 * texts joined into one key; selecting those texts makes the matching aspect current, and its
 * layer GUIDs are then resolved to children of the element. Aspects therefore have to be pushed
 * before a selection can succeed, and a layer has to name a direct child before it can run. The
 * fixture's helpers build aspects, children and a two-look skin, and the tests take these through
 * selection, removal, path lookup, files, clones and wrappers, releasing what they created at the
 * end.
 */
#include "project_test_support.h"
#include "qor_multiAspect.h"
#include "qor_projectWrappers.h"

#include <string>
#include <vector>

namespace {

using Skin = qor::IMultiAspectElement2D<float>;

// Gives each test a started project and the builders it shares. The two caption members point into
// the skin made last by makeSkin, so they are usable only until that skin is released.
class MultiAspectElements : public projectTest::StartedProject {
protected:
    // A new aspect of the three texts with the given layers; one owner, the caller.
    static qor::IElementAspect* aspect(const char* feature, const char* state, const char* action,
                                       std::initializer_list<const qor::IObject*> layers = {})
    {
        qor::IElementAspect* made = qor_createObject<qor::IElementAspect>();
        made->setFeature(qor::String(feature));
        made->setState(qor::String(state));
        made->setAction(qor::String(action));
        // An aspect is given GUIDs, not pointers, so it owns none of its layers. They are looked
        // up again in the skin that holds the aspect, which is why a layer can turn out not to be
        // a child.
        for (const qor::IObject* layer : layers) made->pushBackElementLayer(layer->getGUID());
        return made;
    }

    // Hands the caller's ownership over to the skin. The raw pointer may still be used afterwards,
    // as long as the skin keeps the aspect; a refused aspect would be gone after the release, so
    // tests of refusals call pushBackAspect themselves.
    static void push(Skin* skin, qor::IElementAspect* made)
    {
        EXPECT_TRUE(skin->pushBackAspect(made));
        made->release();
    }

    // A child element named name appended to parent; the parent holds the only owner.
    template <class Element = qor::IElement2D<float> >
    static Element* child(qor::IElement* parent, const char* name)
    {
        Element* made = qor_createObject<Element>();
        made->setName(qor::String(name));
        EXPECT_TRUE(parent->pushBack(made));
        made->release();
        // Valid after the release because the parent took its own reference; it dangles once the
        // parent lets the child go.
        return made;
    }

    // A button-like skin: looks "Normal" and "MouseOn", each a child with a "Caption" below it.
    Skin* makeSkin()
    {
        // Both captions have the same name on purpose: a lookup by name can reach either, so only
        // the selected look decides which one is found. Feature and state are "Normal" in both
        // aspects, so choosing an action is enough to switch looks. The skin comes back
        // unselected, owned by the caller.
        Skin* skin = qor_createObject<Skin>();
        qor::IElement* normalLook = child(skin, "NormalLook");
        qor::IElement* mouseOnLook = child(skin, "MouseOnLook");
        m_normalCaption = child(normalLook, "RegularButtonAspect_Caption");
        m_mouseOnCaption = child(mouseOnLook, "RegularButtonAspect_Caption");
        push(skin, aspect("Normal", "Normal", "Normal", {normalLook}));
        push(skin, aspect("Normal", "Normal", "MouseOn", {mouseOnLook}));
        return skin;
    }

    qor::IElement* m_normalCaption = nullptr;
    qor::IElement* m_mouseOnCaption = nullptr;
};

std::vector<std::string> selectionOf(const Skin* skin)
{
    // The order is that of the key: feature "ab", state "c" and action "d" are found under "abcd".
    return {skin->getSelectedAspectFeature().m_data, skin->getSelectedAspectState().m_data,
            skin->getSelectedAspectAction().m_data};
}

TEST_F(MultiAspectElements, SelectionDefaultsEmptyPartsToNormalAndKeysJoinWithoutSeparator)
{
    // Starts with three empty texts, unlike the plain class further down.
    Skin* skin = qor_createObject<Skin>();
    EXPECT_STREQ("MultiAspectElement2D{float}", skin->getClassName().m_data);
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), selectionOf(skin));
    // Without a map nothing changes, not even the defaults.
    EXPECT_FALSE(skin->selectAspectFeature(qor::String("Normal")));
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), selectionOf(skin));

    qor::IElementAspect* normal = aspect("Normal", "Normal", "Normal");
    push(skin, normal);
    // The call is refused because no aspect has the state "Check", and the state keeps its old
    // empty text. The other two empty parts are filled with "Normal" all the same, so a failed
    // selection can still change the element once it has an aspect.
    EXPECT_FALSE(skin->selectAspectState(qor::String("Check")));
    EXPECT_EQ((std::vector<std::string>{"Normal", "", "Normal"}), selectionOf(skin));
    EXPECT_EQ(nullptr, skin->getCurrentAspect());
    // Now the empty state is filled too, the key becomes "NormalNormalNormal" and the pushed
    // aspect is found.
    EXPECT_TRUE(skin->selectAspectFeature(qor::String("Normal")));
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(skin));
    EXPECT_EQ(normal, skin->getCurrentAspect());

    push(skin, aspect("ab", "c", "d"));
    // "a" + "bc" + "d" gives "abcd", the same key as "ab" + "c" + "d" above. Different texts can
    // thus collide, and the later aspect is refused.
    qor::IElementAspect* collides = aspect("a", "bc", "d");
    EXPECT_FALSE(skin->pushBackAspect(collides));
    // A count of 0 stands for a single owner: the refused push took no reference, so the caller's
    // release is the last one.
    EXPECT_EQ(0u, collides->getRefCount());
    collides->release();
    qor::IElementAspect* twin = aspect("Normal", "Normal", "Normal");
    EXPECT_FALSE(skin->pushBackAspect(twin));
    twin->release();

    // The plain class starts selected "Normal".
    qor::IMultiAspectElement* plain = qor_createObject<qor::IMultiAspectElement>();
    EXPECT_STREQ("Normal", plain->getSelectedAspectAction().m_data);
    plain->release();

    // Removing the current aspect, or all of them, leaves no current aspect and no running layers.
    EXPECT_FALSE(skin->removeAspect(qor::String("NormalNormal")));
    // Removal wants the whole joined key; "NormalNormal" lacks the action and matches nothing. The
    // selected texts outlive the aspect they led to, so the selection can name a look that no
    // longer exists.
    EXPECT_TRUE(skin->removeAspect(qor::String("NormalNormalNormal")));
    EXPECT_EQ(nullptr, skin->getCurrentAspect());
    EXPECT_EQ(nullptr, skin->getRunningAspectLayers());
    EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "Normal"}), selectionOf(skin));
    // Feature and state are still "Normal", so this asks for "NormalNormald". The one aspect left
    // is under "abcd" and cannot be reached by changing the action alone.
    EXPECT_FALSE(skin->selectAspectAction(qor::String("d")));
    skin->clearAllAspects();
    EXPECT_FALSE(skin->removeAspect(qor::String("abcd")));
    skin->release();
}

TEST_F(MultiAspectElements, RunningLayersResolveDirectChildrenOnly)
{
    Skin* skin = makeSkin();
    // Feature and state are still empty here and are filled with "Normal", which completes the key
    // "NormalNormalMouseOn".
    ASSERT_TRUE(skin->selectAspectAction(qor::String("MouseOn")));
    qor::Array<qor::ObjectGUIDReference>* layers = skin->getRunningAspectLayers();
    ASSERT_NE(nullptr, layers);
    ASSERT_EQ(1u, layers->getSize());
    qor::IObject* look = (*layers)[0].getObject();
    ASSERT_NE(nullptr, look);
    EXPECT_STREQ("MouseOnLook", dynamic_cast<qor::IElement*>(look)->getName().m_data);

    // A look without layers runs an empty list.
    push(skin, aspect("Normal", "Normal", "Gray"));
    ASSERT_TRUE(skin->selectAspectAction(qor::String("Gray")));
    // An empty list and a null pointer mean different things: a look with no layers is running,
    // whereas null says that there is no look to run.
    ASSERT_NE(nullptr, skin->getRunningAspectLayers());
    EXPECT_EQ(0u, skin->getRunningAspectLayers()->getSize());

    // A grandchild is no layer: the layer is reset and the look runs nothing from then on.
    push(skin, aspect("Normal", "Normal", "Click", {m_normalCaption}));
    // Selecting succeeds although the caption lies below "NormalLook" and not directly below the
    // skin. The failure shows only as a null result when the running layers are requested.
    ASSERT_TRUE(skin->selectAspectAction(qor::String("Click")));
    EXPECT_EQ(nullptr, skin->getRunningAspectLayers());
    EXPECT_EQ(guid_t(), skin->getCurrentAspect()->getElementLayers()[0].getGUID());
    // Asked a second time, to show that the result stays null after the layer's GUID was reset.
    EXPECT_EQ(nullptr, skin->getRunningAspectLayers());
    skin->release();
}

TEST_F(MultiAspectElements, ExclusiveActionGivesSiblingsTheOtherAction)
{
    qor::IElement2D<float>* parent = qor_createObject<qor::IElement2D<float> >();
    Skin* skins[3];
    for (Skin*& skin : skins) {
        // The three share one name, so what tells them apart is their position under the parent.
        skin = child<Skin>(parent, "Tab");
        push(skin, aspect("Normal", "Normal", "Normal"));
        push(skin, aspect("Normal", "Normal", "Click"));
    }
    // A sibling without aspects, placed among the skins to check that the exclusive selection
    // passes over it.
    qor::IElement2D<float>* text = child(parent, "Text");
    // The middle skin is chosen so that siblings on both sides of it have to be reached.
    EXPECT_TRUE(skins[1]->selectAspectActionExclusive(qor::String("Click"), qor::String("Normal")));
    EXPECT_STREQ("Normal", skins[0]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Click", skins[1]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Normal", skins[2]->getSelectedAspectAction().m_data);
    // A sibling that refuses the other action falls back to "Normal".
    EXPECT_TRUE(skins[0]->selectAspectActionExclusive(qor::String("Click"), qor::String("MouseOn")));
    EXPECT_STREQ("Click", skins[0]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Normal", skins[1]->getSelectedAspectAction().m_data);
    EXPECT_STREQ("Text", text->getName().m_data);

    Skin* orphan = qor_createObject<Skin>();
    // Without a parent, and here without aspects either, there is nothing to select and the call
    // returns false.
    EXPECT_FALSE(orphan->selectAspectActionExclusive(qor::String("Click"), qor::String("Normal")));
    orphan->release();
    parent->release();
}

TEST_F(MultiAspectElements, VariableReferencesLookIntoTheRunningLookFirst)
{
    Skin* skin = makeSkin();
    const qor::String path("nodes[RegularButtonAspect_Caption*].name");
    for (const char* action : {"MouseOn", "Normal"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(skin->selectAspectAction(qor::String(action)));
        // The path is the same in both rounds, so the expected caption depends on the selected
        // action alone.
        qor::IElement* expected = std::string(action) == "MouseOn" ? m_mouseOnCaption : m_normalCaption;
        qor::VariableReferenceAbstract* reference = skin->getVariableReference(path);
        auto* name = dynamic_cast<qor::VariableReference<qor::String>*>(reference);
        ASSERT_NE(nullptr, name);
        // Compares addresses, because both captions hold the same text. The reference has to point
        // at the very name member of the caption in the running look, not at an equal string.
        EXPECT_EQ(&expected->getName(), name->m_variable);
        reference->release();
    }
    // Paths that are not node paths are the element's own.
    qor::VariableReferenceAbstract* own = skin->getVariableReference(qor::String("name"));
    ASSERT_NE(nullptr, own);
    own->release();
    EXPECT_EQ(nullptr, skin->getVariableReference(qor::String("")));
    skin->release();
}

TEST_F(MultiAspectElements, RoundTripRebuildsTheMapAndFindsTheCurrentAspect)
{
    Skin* skin = makeSkin();
    ASSERT_TRUE(skin->selectAspectAction(qor::String("MouseOn")));
    // Kept from the source to show below that layer GUIDs are the same after a read; a layer could
    // not find its child again otherwise.
    const guid_t mouseOnLook = skin->getCurrentAspect()->getElementLayers()[0].getGUID();
    // In XML this level follows the element's children: the aspects, then the selection as elements.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(skin, data, qor::String("xml"), 0, qor::String("")));
    const std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    // Each key has to lie behind the one before it, beginning with the children. This fixes the
    // order of the levels in the XML and not just their presence.
    size_t previous = xml.find("<nodes");
    ASSERT_NE(std::string::npos, previous) << xml;
    for (const char* key : {"<aspects class=\"ListOfObjects\"", "<selectedAspectFeature> \"Normal\"",
                            "<selectedAspectState> \"Normal\"", "<selectedAspectAction> \"MouseOn\""}) {
        const size_t at = xml.find(key);
        EXPECT_NE(std::string::npos, at) << key << "\n" << xml;
        EXPECT_LT(previous, at) << key;
        previous = at;
    }
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Skin* read = projectTest::roundTrip<Skin>(skin, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ((std::vector<std::string>{"Normal", "Normal", "MouseOn"}), selectionOf(read));
        // Nothing was selected on the object that was read, so the current aspect follows from the
        // three texts in the file and the rebuilt map.
        ASSERT_NE(nullptr, read->getCurrentAspect());
        EXPECT_STREQ("MouseOn", read->getCurrentAspect()->getAction().m_data);
        EXPECT_EQ(mouseOnLook, read->getCurrentAspect()->getElementLayers()[0].getGUID());
        qor::Array<qor::ObjectGUIDReference>* layers = read->getRunningAspectLayers();
        ASSERT_NE(nullptr, layers);
        // The layer resolves to a child of the object read, which proves that children and aspects
        // still fit together.
        EXPECT_STREQ("MouseOnLook", dynamic_cast<qor::IElement*>((*layers)[0].getObject())->getName().m_data);
        // Selecting the other look needs its key in the map as well, so the map holds more than
        // the current aspect.
        EXPECT_TRUE(read->selectAspectAction(qor::String("Normal")));
        read->release();
    }

    // No aspects: a null list, and the selection reads back empty, also where it started "Normal".
    qor::IMultiAspectElement* plain = qor_createObject<qor::IMultiAspectElement>();
    for (const char* format : projectTest::g_formats) {
        qor::IMultiAspectElement* read = projectTest::roundTrip<qor::IMultiAspectElement>(plain, format);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_STREQ("", read->getSelectedAspectFeature().m_data) << format;
        EXPECT_EQ(nullptr, read->getCurrentAspect());
        EXPECT_FALSE(read->selectAspectAction(qor::String("Normal")));
        read->release();
    }
    plain->release();
    skin->release();
}

TEST_F(MultiAspectElements, AFileWithTwoAspectsOfOneKeyKeepsTheFirst)
{
    Skin* skin = qor_createObject<Skin>();
    qor::IElementAspect* first = aspect("Normal", "Normal", "Normal");
    // pushBackAspect refuses a second aspect with a known key, so this one goes in under
    // "NormalNormalOther" and is renamed once it is inside. That is how two aspects with one key
    // get into the file.
    qor::IElementAspect* second = aspect("Normal", "Normal", "Other");
    // The empty GUID serves as a marker: the first aspect has one layer and the second has none,
    // so the layer count tells which of them was kept.
    first->pushBackElementLayer(guid_t());
    skin->pushBackAspect(first);
    skin->pushBackAspect(second);
    second->setAction(qor::String("Normal"));
    for (const char* format : projectTest::g_formats) {
        Skin* read = projectTest::roundTrip<Skin>(skin, format);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_TRUE(read->selectAspectAction(qor::String("Normal")));
        EXPECT_EQ(1u, read->getCurrentAspect()->getElementLayers().getSize()) << format;
        // The map is rebuilt from the action as saved, so the key used for the push is unknown to
        // the object read.
        EXPECT_FALSE(read->removeAspect(qor::String("NormalNormalOther")));
        EXPECT_TRUE(read->removeAspect(qor::String("NormalNormalNormal")));
        // Removing the kept aspect does not bring its duplicate forward; the key stays unknown.
        EXPECT_FALSE(read->selectAspectAction(qor::String("Normal")));
        read->release();
    }
    first->release();
    second->release();
    skin->release();
}

TEST_F(MultiAspectElements, ClonesCopyTheLooksButNotTheSelection)
{
    Skin* skin = makeSkin();
    ASSERT_TRUE(skin->selectAspectAction(qor::String("MouseOn")));
    // The source has a current look with resolved layers before it is cloned, so the copy's empty
    // selection is a result of cloning and not of an idle source.
    ASSERT_NE(nullptr, skin->getRunningAspectLayers());
    Skin* copy = dynamic_cast<Skin*>(skin->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), selectionOf(copy));
    EXPECT_EQ(nullptr, copy->getCurrentAspect());
    ASSERT_TRUE(copy->selectAspectAction(qor::String("MouseOn")));
    // The aspects are cloned too: changing a look of the copy leaves the source's look alone.
    EXPECT_NE(skin->getCurrentAspect(), copy->getCurrentAspect());
    // The copy's layers resolve against the copy's own children.
    qor::Array<qor::ObjectGUIDReference>* layers = copy->getRunningAspectLayers();
    ASSERT_NE(nullptr, layers);
    qor::IObject* look = (*layers)[0].getObject();
    EXPECT_NE(skin->getRunningAspectLayers()->getData()[0].getObject(), look);
    // Looks the GUID up below the copy and expects the same object, so the layer leads to the
    // copy's own child and not to the source's.
    EXPECT_EQ(copy->findNodeByGUID(look->getGUID(), 0), look);

    // Sources of a base class or of the other scalar type are refused.
    qor::IElement2D<float>* base = qor_createObject<qor::IElement2D<float> >();
    // The float and double variants are separate instantiations with no inheritance between them,
    // so neither can serve as a copy source for the other.
    qor::IMultiAspectElement2D<double>* other = qor_createObject<qor::IMultiAspectElement2D<double> >();
    for (qor::IObject* source : {static_cast<qor::IObject*>(base), static_cast<qor::IObject*>(other)}) {
        // The expected text contains the method's signature with its scalar type, so a renamed
        // method or changed parameter alters this message.
        EXPECT_EQ("void qor::MultiAspectElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object "
                  "to copy from is not a MultiAspectElement2D{float} object, nothing is copied\n",
                  objectTest::logOf([&] { copy->copyUnsafe(source); }));
        // The copy still has the look selected before, so the refusal came before anything was
        // reset.
        EXPECT_NE(nullptr, copy->getCurrentAspect());
    }
    other->release();
    base->release();
    copy->release();
    skin->release();
}

TEST_F(MultiAspectElements, ReplacedGUIDsReachTheLayersOfEveryLook)
{
    Skin* skin = qor_createObject<Skin>();
    qor::IElement2D<float>* shared = child(skin, "Shared");
    // One child is a layer of two looks. A replacement that stopped at the first match, or at the
    // current aspect, would leave the other look with a GUID that no child has.
    push(skin, aspect("Normal", "Normal", "Normal", {shared}));
    push(skin, aspect("Normal", "Normal", "MouseOn", {shared}));
    const guid_t before = shared->getGUID();
    skin->regenerateGUIDsWhereAvailable(1);
    const guid_t after = shared->getGUID();
    ASSERT_NE(before, after);
    for (const char* action : {"Normal", "MouseOn"}) {
        ASSERT_TRUE(skin->selectAspectAction(qor::String(action)));
        EXPECT_EQ(after, skin->getCurrentAspect()->getElementLayers()[0].getGUID()) << action;
    }
    skin->release();
}

// A skin extended through its wrapper, as a widget extends an element: it reports a look of its own
// choice as the current aspect.
class ForcedLookSkin : public qor::WMultiAspectElement2D<float> {
public:
    qor::IElementAspect* getCurrentAspect() const override
    {
        // Falls back to the wrapper's own answer while nothing is forced, so selection works as
        // usual until a test sets the member.
        return m_forced != nullptr ? m_forced : qor::WMultiAspectElement2D<float>::getCurrentAspect();
    }
    // Borrowed: the skin owns the aspect, and this pointer must not outlive it there.
    qor::IElementAspect* m_forced = nullptr;
};

TEST_F(MultiAspectElements, TheWrappedElementAsksItsTopLevelObjectForTheCurrentAspect)
{
    ForcedLookSkin* skin = new ForcedLookSkin();
    // Follows the constructor directly, before children or aspects are added; the copy below is
    // set up in the same way.
    skin->initObjectInterface();
    qor::IElement2D<float>* normalLook = child(skin, "NormalLook");
    qor::IElement2D<float>* forcedLook = child(skin, "ForcedLook");
    push(skin, aspect("Normal", "Normal", "Normal", {normalLook}));
    qor::IElementAspect* forced = aspect("Normal", "Normal", "Forced", {forcedLook});
    push(skin, forced);
    ASSERT_TRUE(skin->selectAspectAction(qor::String("Normal")));
    // The selection still says "Normal". If the held element used its own current aspect, the
    // layer would be "NormalLook"; "ForcedLook" appears only when the override is asked.
    skin->m_forced = forced;
    qor::Array<qor::ObjectGUIDReference>* layers = skin->getRunningAspectLayers();
    ASSERT_NE(nullptr, layers);
    EXPECT_EQ(forcedLook, (*layers)[0].getObject());

    // The wrapper's copy level runs the held element's level through its companion.
    ForcedLookSkin* copy = new ForcedLookSkin();
    copy->initObjectInterface();
    copy->copy_Backwards(skin);
    // The copied aspects include "Forced", but m_forced is null in the copy, so the answer checked
    // next comes from an ordinary selection.
    EXPECT_TRUE(copy->selectAspectAction(qor::String("Forced")));
    EXPECT_STREQ("Forced", copy->getCurrentAspect()->getAction().m_data);
    copy->release();
    skin->release();
}

// One scenario for every multi-aspect class: looks resolved to children, a selection kept through
// the files, a clone without selection.
template <class MultiAspect, class Child>
void checkLooksOf(const char* defaultSelection)
{
    MultiAspect* element = qor_createObject<MultiAspect>();
    EXPECT_STREQ(defaultSelection, element->getSelectedAspectState().m_data);
    Child* look = qor_createObject<Child>();
    look->setName(qor::String("Look"));
    // A failed ASSERT leaves only this function, so the caller goes on with the next class.
    ASSERT_TRUE(element->pushBack(look));
    qor::IElementAspect* aspect = qor_createObject<qor::IElementAspect>();
    // Feature and state keep the defaults of a new aspect. Selecting just "Click" finds it, so
    // these defaults have to agree with the "Normal" that the element uses for the other two
    // parts.
    aspect->setAction(qor::String("Click"));
    aspect->pushBackElementLayer(look->getGUID());
    ASSERT_TRUE(element->pushBackAspect(aspect));
    aspect->release();
    ASSERT_TRUE(element->selectAspectAction(qor::String("Click")));
    ASSERT_NE(nullptr, element->getRunningAspectLayers());
    EXPECT_EQ(look, (*element->getRunningAspectLayers())[0].getObject());
    // Released only after the comparison above; from here on the element alone keeps the child
    // alive.
    look->release();

    for (const char* format : projectTest::g_formats) {
        MultiAspect* read = projectTest::roundTrip<MultiAspect>(element, format);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_STREQ("Click", read->getSelectedAspectAction().m_data) << format;
        ASSERT_NE(nullptr, read->getRunningAspectLayers()) << format;
        read->release();
    }
    MultiAspect* copy = dynamic_cast<MultiAspect*>(element->clone());
    ASSERT_NE(nullptr, copy);
    // The clone is back at the starting selection of its class, "Normal" or empty, and not at the
    // source's "Click".
    EXPECT_STREQ(defaultSelection, copy->getSelectedAspectAction().m_data);
    EXPECT_EQ(nullptr, copy->getCurrentAspect());
    EXPECT_TRUE(copy->selectAspectAction(qor::String("Click")));
    copy->release();
    element->release();
}

TEST_F(MultiAspectElements, EveryDimensionSharesTheDesign)
{
    // The argument is the starting selection: "Normal" for the plain class, empty for the variants
    // with a dimension and scalar type.
    checkLooksOf<qor::IMultiAspectElement, qor::IElement>("Normal");
    checkLooksOf<qor::IMultiAspectElement2D<double>, qor::IElement2D<double> >("");
    checkLooksOf<qor::IMultiAspectElement3D<float>, qor::IElement3D<float> >("");
    checkLooksOf<qor::IMultiAspectElement3D<double>, qor::IElement3D<double> >("");

    qor::IMultiAspectElement3D<float>* target = qor_createObject<qor::IMultiAspectElement3D<float> >();
    qor::IMultiAspectElement3D<double>* other = qor_createObject<qor::IMultiAspectElement3D<double> >();
    EXPECT_EQ("void qor::MultiAspectElement3D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to "
              "copy from is not a MultiAspectElement3D{float} object, nothing is copied\n",
              objectTest::logOf([&] { target->copyUnsafe(other); }));
    EXPECT_TRUE(target->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID));
    // The 3D variant answers to the 3D element's class GUID but not to that of the plain
    // multi-aspect class, so a check for the latter does not cover it.
    EXPECT_FALSE(target->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_CLASS_GUID));
    other->release();
    target->release();
}

} // namespace
