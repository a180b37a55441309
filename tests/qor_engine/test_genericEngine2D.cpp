/*
 * Drives qor::GenericEngine2D frame by frame over small pages and checks what a pass leaves
 * behind: solved rects, the flattened scene list, sibling links, template aspects, reference
 * counts and log text. A Page supplies the scene, the resources handler and the engine; a test
 * adds elements, templates or instances and runs frames. State that lasts only between
 * beginIteration and endIteration is checked by calling the two separately. The list itself
 * belongs to the scene and stays readable until that scene's next pass.
 */
#include "engine_test_support.h"
#include "qor_engineWrappers.h"

#include <string>

namespace {

using engineTest::addCanvasElement;
using engineTest::addElement;
using engineTest::canvasRect;
using engineTest::logOf;
using engineTest::Page;
using engineTest::rectText;
using engineTest::solvedRect;

// Log lines begin with the signature of the function that wrote them, so the expected texts are
// built from these prefixes and must follow any change to the signatures.
const char* const BEGIN = "virtual bool_t qor::GenericEngine2D::beginIteration(): ";
const char* const END = "virtual void qor::GenericEngine2D::endIteration(): ";
const char* const RELOCATE =
    "virtual qor::IResource* qor::GenericEngine2D::relocateTemplateReference(qor::ObjectGUIDReference*): ";

class GenericEngine2DTest : public engineTest::StartedEngine {};

typedef qor::Element2D<float> Element;
typedef qor::InstanceElement2D<float> Instance;

std::string guidText(const guid_t& guid) { return qor_getGUIDString(guid).m_data; }

// A 2D template with a plain element as its content, in the page's "Templates" category.
qor::Template2D<float>* addTemplate(Page<float>& page, const char* contentName)
{
    qor::Template2D<float>* made = new qor::Template2D<float>();
    Element* content = new Element();
    content->setName(qor::String(contentName));
    made->setContent(content);
    content->release();
    // The category keeps the template alive once the local reference is released, so the returned
    // pointer is borrowed and is good only while the resource stays in the category.
    page.m_templates->pushBackResource(made);
    made->release();
    return made;
}

Instance* addInstance(Page<float>& page, const char* name, const guid_t& templateGUID)
{
    Instance* instance = addElement<Instance>(page.m_root, name);
    // Setting only the GUID leaves the reference dirty and without an object, so the next frame
    // has to find the template through the resources handler.
    instance->getMutableReference().setGUID(templateGUID);
    return instance;
}

std::string aspectName(Instance* instance)
{
    // A dash stands for an instance with no unfolded aspect, the same mark the table of template
    // states uses.
    return instance->getUnfoldedAspect() != nullptr ? instance->getUnfoldedAspect()->getName().m_data : "-";
}

} // namespace

// Walks through the preconditions of a frame in the order the engine tests them: handler, then
// scene, then the scene's scalar type. At each stage both halves of the frame must log the same
// reason, and beginIteration must return false.
TEST_F(GenericEngine2DTest, FrameNeedsAHandlerAndASupportedScene)
{
    qor::GenericEngine2D* engine = new qor::GenericEngine2D();
    bool_t begun = 1;
    EXPECT_EQ(std::string(BEGIN) + "Generic engine doesn't have a resources handler. Cannot do anything.\n" + END +
                  "Generic engine doesn't have a resources handler. Cannot do anything.\n",
              logOf([&] {
                  begun = engine->beginIteration();
                  engine->endIteration();
              }));
    EXPECT_FALSE(begun);
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    EXPECT_TRUE(engine->setResourcesHandler(handler));
    // Reference counts here start at 0 for a new object, so 1 means the test's own reference plus
    // the engine's.
    EXPECT_EQ(1u, handler->getRefCount());
    EXPECT_EQ(std::string(BEGIN) + "Current scene is NULL. Cannot do anything.\n" + END +
                  "Current scene is NULL. Cannot do anything.\n",
              logOf([&] {
                  begun = engine->beginIteration();
                  engine->endIteration();
              }));
    EXPECT_FALSE(begun);

    // A scene of no scalar type: refused once it has elements.
    qor::Scene* scene = new qor::Scene();
    addElement<Element>(scene->getMutableRoot(0), "child");
    engine->setCurrentScene(scene);
    char pointer[32];
    // The message prints the address of the IScene part, which can differ from that of the Scene
    // object, hence the cast before the conversion. The address is in lower-case hex, the type
    // below in upper-case.
    std::snprintf(pointer, sizeof(pointer), "%" PRIxPTR, reinterpret_cast<uintptr_t>(static_cast<qor::IScene*>(scene)));
    char type[16];
    std::snprintf(type, sizeof(type), "%X", static_cast<unsigned int>(scene->getClassVariableTypeEnum()));
    const std::string unsupported =
        std::string("Current scene:0x") + pointer + " class variable type:0x" + type + " is not supported\n";
    EXPECT_EQ(std::string(BEGIN) + unsupported + END + unsupported, logOf([&] {
                  begun = engine->beginIteration();
                  engine->endIteration();
              }));
    EXPECT_FALSE(begun);
    // Setting the scene again keeps it; the engine holds one reference on each.
    engine->setCurrentScene(scene);
    // The scene must survive being replaced by itself: dropping the old reference must not destroy
    // it before the new one is taken.
    EXPECT_EQ(scene, engine->getCurrentScene(0));
    engine->release();
    scene->release();
    handler->release();
}

TEST_F(GenericEngine2DTest, FloatViewportIsDividedByTheDisplayScalingDoubleIsNot)
{
    Page<float> floatPage;
    Element* floatChild = addElement<Element>(floatPage.m_root, "child");
    floatPage.m_engine->setDisplayScaling(2);
    ASSERT_TRUE(floatPage.frame());
    // The child has no canvas rect and fills the viewport, so 800 by 600 at a scaling of 2 gives
    // 400 by 300.
    EXPECT_EQ("(0, 0, 400, 300)", rectText(solvedRect<float>(floatChild)));

    Page<double> doublePage;
    qor::Element2D<double>* doubleChild = addElement<qor::Element2D<double> >(doublePage.m_root, "child");
    doublePage.m_engine->setDisplayScaling(2);
    ASSERT_TRUE(doublePage.frame());
    // With the same scaling of 2, the double page keeps the full 800 by 600.
    EXPECT_EQ("(0, 0, 800, 600)", rectText(solvedRect<double>(doubleChild)));
}

TEST_F(GenericEngine2DTest, SiblingLinksSkipHiddenElementsAndLastOneFrame)
{
    Page<float> page;
    Element* first = addElement<Element>(page.m_root, "first");
    Element* hidden = addElement<Element>(page.m_root, "hidden");
    Element* last = addElement<Element>(page.m_root, "last");
    hidden->setHidden(1);
    // The frame is left open here because the sibling links and the transform-updated flags are
    // gone after endIteration.
    ASSERT_TRUE(page.m_engine->beginIteration());
    EXPECT_EQ(nullptr, first->getElement2DReserved()->getTempPrevElement2D());
    // The link leads straight from last to first, as the hidden element between them takes no part
    // in the chain. The cast is needed to compare pointers of the same interface type.
    EXPECT_EQ(static_cast<qor::IElement2D<float>*>(first), last->getElement2DReserved()->getTempPrevElement2D());
    EXPECT_EQ("ITERATE:first ITERATE:last", page.listing());
    EXPECT_TRUE(last->isTransformUpdated());
    EXPECT_FALSE(hidden->isTransformUpdated());
    page.m_engine->endIteration();
    EXPECT_EQ(nullptr, last->getElement2DReserved()->getTempPrevElement2D());
    EXPECT_FALSE(last->isTransformUpdated());
    // endIteration leaves the list for the readers of the frame.
    EXPECT_EQ("ITERATE:first ITERATE:last", page.listing());
}

TEST_F(GenericEngine2DTest, ListBracketsClipsAndReleasesExactlyTheReferencesTaken)
{
    Page<float> page;
    Element* clipping = addElement<Element>(page.m_root, "clip");
    clipping->setClipContent(1);
    Element* inner = addElement<Element>(clipping, "inner");
    addElement<Element>(inner, "leaf");
    Element* invisible = addElement<Element>(clipping, "invisible");
    invisible->setVisible(0);
    // Hidden and invisible differ: the hidden element gets no entry in the list, while the
    // invisible one above keeps its entry and is only marked as not temporarily visible.
    addElement<Element>(clipping, "hidden")->setHidden(1);
    addElement<Element>(page.m_root, "after");

    // The root's draw order holds one more once made.
    ASSERT_TRUE(page.frame());
    // The first frame creates the draw order with its lasting reference. Emptying the list
    // afterwards gives a baseline without list entries, so the later difference comes from the
    // list alone.
    page.m_scene->getSceneReserved()->clearUnfoldedScene();
    const unsigned int before = clipping->getRefCount();
    ASSERT_TRUE(page.frame());
    // COLOR and RESTORE enclose the clipping element and all its descendants, while "after"
    // follows outside the bracket. The parent after "<" is the direct one, so leaf names inner and
    // not clip.
    EXPECT_EQ("COLOR:clip ITERATE:clip ITERATE:inner<clip ITERATE:leaf<inner ITERATE:invisible<clip RESTORE:clip "
              "ITERATE:after",
              page.listing());
    // clip is the element of COLOR, ITERATE and RESTORE and the parent of two entries.
    EXPECT_EQ(before + 5, clipping->getRefCount());
    EXPECT_FALSE(invisible->getElementReserved()->isTempVisible());
    page.m_scene->getSceneReserved()->clearUnfoldedScene();
    // Clearing the list must give back all five references: three from clip's own entries and two
    // from inner and invisible naming it as parent.
    EXPECT_EQ(before, clipping->getRefCount());
}

TEST_F(GenericEngine2DTest, ClearedRootEmptiesTheList)
{
    Page<float> page;
    addElement<Element>(page.m_root, "child");
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("ITERATE:child", page.listing());
    // A page whose nodes were cleared draws and hit-tests nothing.
    page.m_root->clearNodes();
    // An empty root is no failure: beginIteration still returns true and merely produces an empty
    // list, with the old child entry gone.
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("", page.listing());

    // A root whose children are all hidden or not 2D gives an empty list too.
    addElement<Element>(page.m_root, "hidden")->setHidden(1);
    // A plain qor::Element is not a 2D element, so the layout passes over it although it is
    // neither hidden nor removed.
    addElement<qor::Element>(page.m_root, "plain");
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("", page.listing());
}

// Each pass refills the list over the nodes of the last one: a shorter pass leaves no entry of the
// last behind, a longer one adds its own, the references of the last pass go when the next begins,
// and a second scene laid out by the same engine keeps its own list.
TEST_F(GenericEngine2DTest, EachPassRefillsTheListWithItsOwnEntriesOnly)
{
    Page<float> page;
    Element* clipping = addElement<Element>(page.m_root, "clip");
    clipping->setClipContent(1);
    Element* inner = addElement<Element>(clipping, "inner");
    Element* after = addElement<Element>(page.m_root, "after");
    ASSERT_TRUE(page.frame());
    // Five entries are the starting point; the next passes make three and then six, so the list
    // both shrinks below and grows beyond its earlier size.
    EXPECT_EQ("COLOR:clip ITERATE:clip ITERATE:inner<clip RESTORE:clip ITERATE:after", page.listing());

    inner->setHidden(1);
    after->setHidden(1);
    ASSERT_TRUE(page.frame());
    // The brackets stay although nothing inside them is listed any more.
    EXPECT_EQ("COLOR:clip ITERATE:clip RESTORE:clip", page.listing());

    inner->setHidden(0);
    after->setHidden(0);
    addElement<Element>(page.m_root, "last");
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("COLOR:clip ITERATE:clip ITERATE:inner<clip RESTORE:clip ITERATE:after ITERATE:last", page.listing());

    // A removed element is held by the list until the next pass begins.
    after->addRef();
    page.m_root->remove(after);
    // A count of 0 would be the test's reference alone, so anything above it shows that the list
    // still holds the removed element.
    EXPECT_LT(0u, after->getRefCount());
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("COLOR:clip ITERATE:clip ITERATE:inner<clip RESTORE:clip ITERATE:last", page.listing());
    // The test's own reference is the last.
    EXPECT_EQ(0u, after->getRefCount());
    after->release();

    Page<float> other;
    addElement<Element>(other.m_root, "alone");
    // The list is stored with the scene, not the engine, so switching scenes must leave the
    // entries of the first page untouched.
    page.m_engine->setCurrentScene(other.m_scene);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("ITERATE:alone", other.listing());
    EXPECT_EQ("COLOR:clip ITERATE:clip ITERATE:inner<clip RESTORE:clip ITERATE:last", page.listing());
    page.m_engine->setCurrentScene(page.m_scene);
    clipping->setHidden(1);
    ASSERT_TRUE(page.frame());
    // Hiding the clipping element removes its whole bracket, COLOR, RESTORE and the inner entry
    // included.
    EXPECT_EQ("ITERATE:last", page.listing());
    EXPECT_EQ("ITERATE:alone", other.listing());
}

// The template states, frame by frame: each row builds one instance and checks it after each of
// three frames ("aspect name|log" per frame).
TEST_F(GenericEngine2DTest, TemplateReferenceStates)
{
    // One row of the table. Either function may be null, which means nothing is done at that
    // point; m_prepare runs before the first frame, after the instance has been given the
    // template's GUID.
    struct Case {
        const char* m_name;
        void (*m_prepare)(Page<float>&, qor::Template2D<float>*, Instance*);
        // Between frames 1 and 2.
        void (*m_change)(Page<float>&, qor::Template2D<float>*, Instance*);
        // Each text has the aspect's name before the bar and the log after it: "-|missing" means
        // no aspect and the template warning, "content|" means the content is unfolded and nothing
        // is logged.
        const char* m_frames[3];
    };
    // The pending deletion row shows the delay: the template is marked after the first frame, the
    // second still shows the content in silence, and only the third finds no template, clears the
    // aspect and warns.
    const Case cases[] = {
        {"clean and bound", nullptr, nullptr, {"content|", "content|", "content|"}},
        {"all-zero GUID",
         [](Page<float>&, qor::Template2D<float>*, Instance* instance) {
             instance->getMutableReference().setGUID(guid_t());
         },
         nullptr,
         {"-|", "-|", "-|"}},
        // Only the first pass, while the reference is dirty, clears the aspect.
        {"missing GUID",
         [](Page<float>& page, qor::Template2D<float>* made, Instance*) {
             page.m_templates->removeResource(made->getGUID());
         },
         [](Page<float>&, qor::Template2D<float>*, Instance* instance) {
             Element* manual = new Element();
             manual->setName(qor::String("manual"));
             instance->setUnfoldedAspect(manual);
             manual->release();
         },
         {"-|missing", "manual|missing", "manual|missing"}},
        {"pending deletion", nullptr,
         [](Page<float>&, qor::Template2D<float>* made, Instance*) { made->setDeletePending(); },
         {"content|", "content|", "-|missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Each row gets a page of its own, so a template removed or marked in one row cannot
        // affect the next.
        Page<float> page;
        qor::Template2D<float>* made = addTemplate(page, "content");
        // Taken before m_prepare runs, because the missing GUID row removes the template from its
        // category and the pointer must not be read after that.
        const std::string guid = guidText(made->getGUID());
        Instance* instance = addInstance(page, "instance", made->getGUID());
        if (c.m_prepare != nullptr) c.m_prepare(page, made, instance);
        const std::string missing =
            std::string(RELOCATE) + "Template with guid:" + guid + " is NULL. Set object reference to NULL.\n";
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 1 && c.m_change != nullptr) c.m_change(page, made, instance);
            // A failed ASSERT_TRUE leaves only the lambda, so the checks below still run for that
            // frame.
            const std::string log = logOf([&] { ASSERT_TRUE(page.frame()); });
            const std::string expected = c.m_frames[frame];
            // For "-|missing" the bar is at 1: the first character is the aspect name, and the
            // text from position 2 selects the warning.
            const size_t bar = expected.find('|');
            EXPECT_EQ(expected.substr(0, bar), aspectName(instance)) << "frame " << frame;
            EXPECT_EQ(expected.substr(bar + 1) == "missing" ? missing : "", log) << "frame " << frame;
            // A dirty reference is accepted only after the second frame, where the pending
            // deletion row has just dropped its object; after the first and third frames it must
            // be clean in all rows.
            EXPECT_FALSE(instance->getReference().isDirty() && frame != 1) << "frame " << frame;
        }
    }
}

TEST_F(GenericEngine2DTest, PendingDeletionDropsTheObjectKeepsTheGUIDAndRemovesTheResource)
{
    Page<float> page;
    qor::Template2D<float>* made = addTemplate(page, "content");
    // A copy, since the template goes away during the frame and its GUID is still needed for the
    // last lookup.
    const guid_t guid = made->getGUID();
    Instance* instance = addInstance(page, "instance", guid);
    ASSERT_TRUE(page.frame());
    made->setDeletePending();
    ASSERT_TRUE(page.m_engine->beginIteration());
    // Only the object pointer is dropped in this pass. The kept GUID and the dirty mark make the
    // next frame look the template up again, and until then the old aspect stays on screen.
    EXPECT_EQ(nullptr, instance->getReference().getObject());
    EXPECT_EQ(guid, instance->getReference().getGUID());
    EXPECT_TRUE(instance->getReference().isDirty());
    EXPECT_EQ("content", aspectName(instance));
    page.m_engine->endIteration();
    // The lookup by GUID comes after endIteration, when the pending resource must be out of its
    // category.
    EXPECT_EQ(nullptr, page.m_templates->getResource(0, guid));
}

// Aspects are compared by pointer: an equal pointer means the earlier unfolding was kept, a
// different one that the template was unfolded anew.
TEST_F(GenericEngine2DTest, DirtyTemplateIsUnfoldedAgainOnceAndCleanedAtTheEnd)
{
    Page<float> page;
    qor::Template2D<float>* made = addTemplate(page, "content");
    Instance* instance = addInstance(page, "instance", made->getGUID());
    ASSERT_TRUE(page.frame());
    qor::IElement2D<float>* first = instance->getUnfoldedAspect();
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(first, instance->getUnfoldedAspect());

    // The instance's own reference is clean by now, so the dirty template alone has to cause the
    // new unfolding.
    made->setDirty(1);
    ASSERT_TRUE(page.m_engine->beginIteration());
    qor::IElement2D<float>* again = instance->getUnfoldedAspect();
    EXPECT_NE(first, again);
    EXPECT_EQ("ITERATE:instance ITERATE:content<instance", page.listing());
    page.m_engine->endIteration();
    // If the template stayed dirty past endIteration, every later frame would unfold it again; the
    // last check of this test confirms that the next one does not.
    EXPECT_FALSE(made->isDirty());
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(again, instance->getUnfoldedAspect());
}

// The template is found but has nothing to unfold. Unlike a template pending deletion, which keeps
// its GUID in the reference, this case clears GUID and object and leaves the reference clean.
TEST_F(GenericEngine2DTest, TemplateWithoutContentClearsTheReference)
{
    Page<float> page;
    qor::Template2D<float>* made = addTemplate(page, "content");
    made->setContent(nullptr);
    Instance* instance = addInstance(page, "instance", made->getGUID());
    EXPECT_EQ(std::string("void qor::GenericEngine2D::updateInstanceElementReference(qor::IElement2D<T>*, "
                          "qor::IElement2D<T>*) [with T = float]: Template with guid:") +
                  guidText(made->getGUID()) +
                  " found in resources doesn't have valid content. Cleanup object reference to null.\n",
              logOf([&] { ASSERT_TRUE(page.frame()); }));
    EXPECT_TRUE(qor::isNullGUID(instance->getReference().getGUID()));
    EXPECT_EQ(nullptr, instance->getReference().getObject());
    EXPECT_FALSE(instance->getReference().isDirty());
}

TEST_F(GenericEngine2DTest, UnusedDynamicTemplateLosesItsUnpackedContent)
{
    Page<float> page;
    // Both resources are set up alike, each with unpacked content, so that being referenced is the
    // only difference between them.
    qor::DynamicResource* unused = new qor::DynamicResource();
    qor::DynamicResource* used = new qor::DynamicResource();
    for (qor::DynamicResource* dynamic : {unused, used}) {
        qor::Template2D<float>* unpacked = new qor::Template2D<float>();
        Element* content = new Element();
        content->setName(qor::String("content"));
        unpacked->setContent(content);
        content->release();
        dynamic->setUnpackedResource(unpacked);
        unpacked->release();
        page.m_templates->pushBackResource(dynamic);
        dynamic->release();
    }
    // A reference bound to the dynamic resource itself records it as used.
    Instance* instance = addElement<Instance>(page.m_root, "instance");
    // Binds the dynamic resource itself and then clears the dirty mark, so the frame uses this
    // binding instead of looking the GUID up.
    instance->getMutableReference().refObject(used, used->getGUID());
    instance->getMutableReference().setDirty(0);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(nullptr, unused->getUnpackedResource(0));
    EXPECT_NE(nullptr, used->getUnpackedResource(0));
    // The reference keeps pointing at the dynamic resource, not at the template unpacked from it,
    // while the aspect comes from that template's content.
    EXPECT_EQ(static_cast<qor::IObject*>(used), instance->getReference().getObject());
    EXPECT_EQ("content", aspectName(instance));
    // The next frame without the binding drops it too.
    instance->getMutableReference().refObject(nullptr, guid_t());
    instance->getMutableReference().setDirty(0);
    ASSERT_TRUE(page.frame());
    // Use is counted anew for each frame: content kept by the last one is dropped as soon as a
    // frame passes without a reference to it.
    EXPECT_EQ(nullptr, used->getUnpackedResource(0));
}

// The template exists and would unfold for an instance directly under the root, so a missing
// aspect here shows that the walk did not enter the multi-aspect element's children.
TEST_F(GenericEngine2DTest, MultiAspectChildrenAreNotTemplateWalked)
{
    Page<float> page;
    qor::Template2D<float>* made = addTemplate(page, "content");
    qor::MultiAspectElement2D<float>* multiAspect = addElement<qor::MultiAspectElement2D<float> >(page.m_root, "multi");
    Instance* nested = addElement<Instance>(multiAspect, "nested");
    nested->getMutableReference().setGUID(made->getGUID());
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(nullptr, nested->getUnfoldedAspect());
    // Still dirty from setGUID, which confirms that the reference was not processed at all.
    EXPECT_TRUE(nested->getReference().isDirty());
}

// The shortcut closes a cycle: outer holds loop, and loop leads back to outer. The frame must
// still finish and return true.
TEST_F(GenericEngine2DTest, ShortcutBackToAnAncestorEndsWithAWarning)
{
    Page<float> page;
    page.m_root->setShortcutArrivalKeyword(qor::String("page"));
    Element* outer = addElement<Element>(page.m_root, "outer");
    Element* loop = addElement<Element>(outer, "loop");
    loop->setShortcutDeparture(qor::String("page"), qor::String("outer"), 0);
    // Confirms that the shortcut really resolves to the ancestor; otherwise the frame would end
    // normally and prove nothing about cycles.
    ASSERT_EQ(static_cast<qor::IElement*>(outer), loop->findByShortcut());
    const char* const skipped = ": Shortcut target outer of element loop is already on the walk. Skip it.\n";
    // Two warnings are expected, in this order: the reference walk and the transform walk each
    // meet the cycle and each stop at it once.
    EXPECT_EQ(std::string("void qor::GenericEngine2D::updateInstanceElementReference(qor::IElement2D<T>*, "
                          "qor::IElement2D<T>*) [with T = float]") +
                  skipped +
                  "void qor::GenericEngine2D::updateElementTransform(qor::ISceneReserved*, qor::IElement2D<T>*, "
                  "qor::IElement2D<T>*, const qor::Rect<T>&, bool_t, bool_t) [with T = float; bool_t = unsigned "
                  "char]" +
                  skipped,
              logOf([&] { ASSERT_TRUE(page.frame()); }));
    // Outer appears once, with no second entry below loop.
    EXPECT_EQ("ITERATE:outer ITERATE:loop<outer", page.listing());
    // The shortcut's cached target would keep the pair alive: renaming the target drops it.
    outer->setName(qor::String("renamed"));
    EXPECT_EQ(nullptr, loop->findByShortcut());
}

// An engine extended through its wrapper: the engine's own calls reach the extension.
class DoubledEngine : public qor::WGenericEngine2D {
public:
    DoubledEngine() { initObjectInterface(); }
    // Reports 2 without any call to setDisplayScaling, so a scaled layout can only come from the
    // engine asking through this override.
    double getDisplayScaling() const override { return 2; }
};

TEST_F(GenericEngine2DTest, SelfCallsReachTheClassThatExtendsTheEngine)
{
    Page<float> page;
    Element* child = addElement<Element>(page.m_root, "child");
    DoubledEngine* engine = new DoubledEngine();
    // The page's own engine keeps its binding to the same scene and handler but runs no frame in
    // this test, so the results come from the extended engine.
    engine->setResourcesHandler(page.m_handler);
    engine->setCurrentScene(page.m_scene);
    ASSERT_TRUE(engine->beginIteration());
    engine->endIteration();
    // 800 by 600 divided by the override's 2; had the engine read its own stored scaling, the
    // override would have no effect.
    EXPECT_EQ("(0, 0, 400, 300)", rectText(solvedRect<float>(child)));
    EXPECT_EQ(2.0f, child->getElement2DReserved()->getDisplayScaling());
    engine->release();
}

TEST_F(GenericEngine2DTest, MultiAspectElementLaysOutItsRunningLayersOnly)
{
    Page<float> page;
    qor::MultiAspectElement2D<float>* skin = addElement<qor::MultiAspectElement2D<float> >(page.m_root, "skin");
    skin->setClipContent(1);
    Element* look = addElement<Element>(skin, "look");
    Element* shade = addElement<Element>(skin, "shade");
    addElement<Element>(skin, "unused");
    // Without aspects: no layers, and the content rect stays as it was.
    skin->getElement2DReserved()->setContentRect(qor::Rect<float>(1, 2, 3, 4));
    ASSERT_TRUE(page.frame());
    // Without a running aspect none of the three children is listed, but the element's own clip
    // bracket still is.
    EXPECT_EQ("COLOR:skin ITERATE:skin RESTORE:skin", page.listing());
    // The rect 1, 2, 3, 4 is a marker that no layout of this page would produce, so finding it
    // again shows that the pass did not write it.
    EXPECT_EQ("(1, 2, 3, 4)", rectText(skin->getElement2DReserved()->getContentRect()));

    qor::IElementAspect* normal = qor_createObject<qor::IElementAspect>();
    normal->setFeature(qor::String("Normal"));
    normal->setState(qor::String("Normal"));
    normal->setAction(qor::String("Normal"));
    // Layers are named by the GUID of a child. Only look and shade are added, so the third child
    // must stay out of the list.
    normal->pushBackElementLayer(look->getGUID());
    normal->pushBackElementLayer(shade->getGUID());
    ASSERT_TRUE(skin->pushBackAspect(normal));
    normal->release();
    ASSERT_TRUE(skin->selectAspectAction(qor::String("Normal")));
    // Selecting the action has to give running layers first; without them the frame would repeat
    // the empty case above.
    ASSERT_NE(nullptr, skin->getRunningAspectLayers());
    ASSERT_TRUE(page.m_engine->beginIteration());
    EXPECT_EQ("COLOR:skin ITERATE:skin ITERATE:look<skin ITERATE:shade<skin RESTORE:skin", page.listing());
    // The previous-sibling link follows the order of the layers, and it is checked before
    // endIteration because that call drops it.
    EXPECT_EQ(static_cast<qor::IElement2D<float>*>(look), shade->getElement2DReserved()->getTempPrevElement2D());
    page.m_engine->endIteration();
}
