/*
 * Runs both ends of a 2D frame. beginIteration finds the current scene, picks float or double from
 * the scene's variable type and hands over to layOutScene, which first walks the templates of the
 * whole page and then lays out the root's draw order. Both ends meet in the scene's flattened
 * list: the pass refills it through UnfoldedSceneRefill, and endIteration reads it back to find
 * the elements whose per-frame state has to be reset. endIteration therefore belongs after the
 * pass and before the next refill, with the same scene still current. Calls that a wrapping or
 * derived object may answer go through self().
 */
#include "qor_genericEngine2D.h"

#include "qor_genericEngine2DTexts.h"
#include "qor_guid.h"

namespace qor {

namespace {

// Written out by hand because they are passed as text to the warnings and assertions; a renamed
// method needs its string changed here too.
const char* const BEGIN_ITERATION_SIGNATURE = "virtual bool_t qor::GenericEngine2D::beginIteration()";
const char* const END_ITERATION_SIGNATURE = "virtual void qor::GenericEngine2D::endIteration()";
const char* const RELOCATE_TEMPLATE_REFERENCE_SIGNATURE =
    "virtual qor::IResource* qor::GenericEngine2D::relocateTemplateReference(qor::ObjectGUIDReference*)";

const char* const NO_RESOURCES_HANDLER = "Generic engine doesn't have a resources handler. Cannot do anything.";
const char* const NO_CURRENT_SCENE = "Current scene is NULL. Cannot do anything.";

} // namespace

GenericEngine2D::GenericEngine2D() : m_displayScaling(1.0), m_genericEngine2DReserved(nullptr)
{
    WObject::initObjectInterface();
    m_genericEngine2DReserved = new GenericEngine2DCompanion(this);
    // The qualified name runs exactly this class's init_This, which also sets the scaling to 1.0
    // again.
    GenericEngine2D::init_This();
}

GenericEngine2D::~GenericEngine2D()
{
    // The reverse of the constructor's order: the links made by init_This go first, then the
    // companion.
    GenericEngine2D::release_This();
    m_genericEngine2DReserved->release();
}

QOR_DEFINE_ENGINE_CLASS_IDENTITY(GenericEngine2D, IGenericEngine2D, QOR_GENERIC_ENGINE_2D_CLASS_GUID)

void GenericEngine2D::init_This()
{
    initLinks();
    m_displayScaling = 1.0;
}

void GenericEngine2D::release_This() { releaseLinks(); }

IGenericEngine2D* GenericEngine2D::self() const
{
    IGenericEngine2D* outer = interfaceCast<IGenericEngine2D*>(getTLIObject());
    // The cast is needed because this method is const while its callers need a mutable interface.
    return outer != nullptr ? outer : const_cast<GenericEngine2D*>(this);
}

double GenericEngine2D::getDisplayScaling() const { return m_displayScaling; }
// Must not be zero, since layOutScene divides by it. With 2.0 a float viewport 1920 wide becomes
// 960 layout units, and the matrix build multiplies lengths by 2.0 again.
void GenericEngine2D::setDisplayScaling(double scaling) { m_displayScaling = scaling; }
GenericEngine2DReserved* GenericEngine2D::getGenericEngine2DReserved() const { return m_genericEngine2DReserved; }

// ---- the frame

bool_t GenericEngine2D::beginIteration()
{
    if (m_resourcesHandler == nullptr) {
        logEngineWarning(BEGIN_ITERATION_SIGNATURE, NO_RESOURCES_HANDLER);
        return 0;
    }
    IScene* scene = self()->getCurrentScene(0);
    if (scene == nullptr) {
        logEngineWarning(BEGIN_ITERATION_SIGNATURE, NO_CURRENT_SCENE);
        return 0;
    }
    IElement* root = scene->getMutableRoot(0);
    if (root == nullptr || root->getNodes() == nullptr) {
        // A page whose nodes were cleared must not go on drawing and hit-testing what it held.
        ISceneReserved* sceneReserved = scene->getSceneReserved();
        // Without entries endIteration has no element to reset. The 1 below reports an empty page
        // as a begun frame, unlike the 0 for a missing handler or scene.
        if (sceneReserved != nullptr) sceneReserved->clearUnfoldedScene();
        return 1;
    }
    // The type is chosen once here; the whole pass below then runs in that one scalar type.
    switch (sceneVariableType(scene)) {
    case SCENE_TYPE_FLOAT:
        return layOutScene<float>(scene);
    case SCENE_TYPE_DOUBLE:
        return layOutScene<double>(scene);
    default:
        logUnsupportedScene(BEGIN_ITERATION_SIGNATURE, scene);
        return 0;
    }
}

template <typename T>
void linkImplicitPreviousElements(const IListOfObjects* nodes, const char* signature)
{
    // For nodes A, a hidden B and C, A gets null, C gets A, and B's link is not touched. Links of
    // an earlier pass on shown elements are overwritten, so no separate clearing is needed before
    // a pass.
    IElement2D<T>* previous = nullptr;
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(signature, "*it != NULL");
        IElement2D<T>* child = asShownElement2D<T>(*it);
        if (child == nullptr) continue;
        child->getElement2DReserved()->setTempPrevElement2D(previous);
        previous = child;
    }
}

void UnfoldedSceneRefill::begin(ISceneReserved* scene)
{
    // Closes a refill that is still open, so that m_spare is 0 before the loop below counts the
    // nodes.
    finish();
    List<UnfoldedSceneElement>& entries = scene->getMutableUnfoldedScene();
    for (List<UnfoldedSceneElement>::iterator it = entries.begin(); it != entries.end(); ++it) {
        // Element first, then parent. Both pointers are nulled after the release because append
        // overwrites a node by plain assignment and must find no reference there that would still
        // have to be given up.
        for (IElement** held : {&it->m_element, &it->m_parent}) {
            if (*held != nullptr) (*held)->release();
            *held = nullptr;
        }
        ++m_spare;
    }
    m_scene = scene;
    m_next = entries.begin();
}

void UnfoldedSceneRefill::append(ISceneReserved* scene, const UnfoldedSceneElement& entry)
{
    // With 3 spare nodes and 5 entries, the first 3 overwrite nodes and bring m_spare to 0, and
    // the last 2 are pushed at the back. The references that come with the entry now belong to the
    // list, and the next begin releases them.
    if (scene != m_scene || m_spare == 0) {
        scene->getMutableUnfoldedScene().pushBack(entry);
        return;
    }
    *m_next = entry;
    ++m_next;
    --m_spare;
}

void UnfoldedSceneRefill::finish()
{
    // With 5 nodes and 3 entries appended, m_spare is 2 and two pops leave the three entries. A
    // second call finds m_scene null and does nothing.
    if (m_scene != nullptr) {
        List<UnfoldedSceneElement>& entries = m_scene->getMutableUnfoldedScene();
        for (; m_spare > 0; --m_spare) entries.popBack();
    }
    m_scene = nullptr;
    m_spare = 0;
}

template <typename T>
bool_t GenericEngine2D::layOutScene(IScene* scene)
{
    // Comes before the first canvas solve of the pass, as solveCanvasRect takes one slot for each
    // solve and compares it with what was kept there.
    m_canvasLayoutMemos.of<T>().restart();
    // The whole page is walked before anything is laid out, because the layout reads the unfolded
    // aspects that this walk refreshes.
    forEachShownChild<IElement2D<T> >(scene->getMutableRoot(0), QOR_ELEMENT_2D_CLASS_GUID, BEGIN_ITERATION_SIGNATURE,
                                      [&](IElement2D<T>* child) { updateInstanceElementReference<T>(child, nullptr); });
    ISceneReserved* sceneReserved = scene->getSceneReserved();
    // Every way out of the pass leaves the list with the pass's entries only.
    struct RefillScope {
        UnfoldedSceneRefill& m_refill;
        ~RefillScope() { m_refill.finish(); }
    } refill{m_unfoldedScene};
    // The list's nodes are empty from here until append fills them. If an early return below left
    // them in place, endIteration would meet entries without an element.
    m_unfoldedScene.begin(sceneReserved);

    const IElement* root = scene->getRoot();
    if (root == nullptr) return 1;
    const IArrayOfObjects* drawOrder = root->getUnfoldedDrawOrder();
    if (drawOrder == nullptr) return 1;
    IScene2D<T>* scene2D = interfaceCast<IScene2D<T>*>(scene);
    if (sceneVariableType(scene) != sceneTypeOf<T>() || scene2D == nullptr) {
        logUnsupportedScene(BEGIN_ITERATION_SIGNATURE, scene);
        return 0;
    }
    const IListOfObjects* nodes = scene->getRoot()->getNodes();
    if (nodes == NULL) qor_assertFailed(BEGIN_ITERATION_SIGNATURE, "nodes != NULL");
    // Linked before the loop, since solving a canvas rect may read the previous element's link.
    linkImplicitPreviousElements<T>(nodes, BEGIN_ITERATION_SIGNATURE);

    for (unsigned long i = 0; i < drawOrder->getSize(); ++i) {
        IObject* elementObject = drawOrder->getData()[i];
        if (elementObject == NULL) qor_assertFailed(BEGIN_ITERATION_SIGNATURE, "elementObject != NULL");
        IElement2D<T>* element = asShownElement2D<T>(elementObject);
        if (element == nullptr) continue;
        // Taken afresh for each element: the divisions below change the copy, and a shared one
        // would be divided again for the second element.
        Rect<T> parentRect = scene2D->getViewport();
        // With a scaling of 2, a viewport of (0, 0, 1920, 1080) becomes (0, 0, 960, 540). A double
        // scene's viewport is passed on undivided.
        if (sceneTypeOf<T>() == SCENE_TYPE_FLOAT) {
            // Layout units: a float scene's viewport is in device pixels.
            const T scaling = static_cast<T>(static_cast<float>(self()->getDisplayScaling()));
            parentRect.x /= scaling;
            parentRect.y /= scaling;
            parentRect.width /= scaling;
            parentRect.height /= scaling;
        }
        // The null parent makes this a top-level element: its effective flags and absolute matrix
        // come from itself alone. The two zeros ask for list entries and for the transform-updated
        // flag to be set.
        updateElementTransform<T>(sceneReserved, element, nullptr, parentRect, 0, 0);
    }
    return 1;
}

void GenericEngine2D::endIteration()
{
    if (m_resourcesHandler == nullptr) {
        logEngineWarning(END_ITERATION_SIGNATURE, NO_RESOURCES_HANDLER);
        return;
    }
    // The scene is asked for again and its own list decides what is reset, so the current scene
    // must not change between beginIteration and this call.
    IScene* scene = self()->getCurrentScene(0);
    if (scene == nullptr) {
        logEngineWarning(END_ITERATION_SIGNATURE, NO_CURRENT_SCENE);
        return;
    }
    switch (sceneVariableType(scene)) {
    case SCENE_TYPE_FLOAT:
        resetDrawnElements<float>(scene);
        break;
    case SCENE_TYPE_DOUBLE:
        resetDrawnElements<double>(scene);
        break;
    default:
        logUnsupportedScene(END_ITERATION_SIGNATURE, scene);
        return;
    }
    // Reached only after the reset; the early returns above leave the template resources as they
    // are.
    reclaimTemplateResources(m_resourcesHandler, m_usedDynamicResourceGUIDs, END_ITERATION_SIGNATURE);
}

template <typename T>
void GenericEngine2D::resetDrawnElements(IScene* scene)
{
    const List<UnfoldedSceneElement>& entries = scene->getSceneReserved()->getUnfoldedScene();
    for (List<UnfoldedSceneElement>::const_iterator it = entries.beginConst(); it != entries.endConst(); ++it) {
        // An element that clips also has COLOR and RESTORE entries; its ITERATE entry is enough to
        // reset it.
        if (it->m_type != UnfoldedSceneElementTypeEnum::ITERATE) continue;
        if (it->m_element == NULL) qor_assertFailed(END_ITERATION_SIGNATURE, "it->m_element != NULL");
        IElement2D<T>* element = asElement2D<T>(it->m_element);
        if (element == nullptr)
            qor_assertFailed(END_ITERATION_SIGNATURE, GenericEngine2DTexts<T>::entryElementIsElement2D);
        if (it->m_parent != nullptr && asElement2D<T>(it->m_parent) == nullptr)
            qor_assertFailed(END_ITERATION_SIGNATURE, GenericEngine2DTexts<T>::entryParentIsElement2D);
        // The link is good for one frame only and is set again by the next pass.
        element->getElement2DReserved()->setTempPrevElement2D(nullptr);
        // If the flag stayed set, the next pass would skip the element's solve and keep its old
        // rect and matrix.
        element->setTransformUpdated(0);
    }
}

IResource* GenericEngine2D::relocateTemplateReference(ObjectGUIDReference* reference)
{
    // Built once, on the first call. The used-GUID list passed along is the one endIteration hands
    // to reclaimTemplateResources.
    static const TemplateFamily family = {QOR_TEMPLATE_2D_CLASS_GUID, "2D",
                                          "unpackedResource->findClassGUID(ITemplate2D<float>::getClassGUIDStatic())",
                                          RELOCATE_TEMPLATE_REFERENCE_SIGNATURE};
    return relocateTemplateReferenceIn(m_resourcesHandler, m_usedDynamicResourceGUIDs, reference, family);
}

// ---- the template walk

template <typename T>
void GenericEngine2D::updateInstanceElementReference(IElement2D<T>* p_sceneElement, IElement2D<T>* p_parentElement)
{
    (void)p_parentElement;
    const char* signature = GenericEngine2DTexts<T>::updateInstanceElementReference;
    // Keeps the element on the walk path until this call returns, its whole subtree included, so
    // that enterShortcut can judge a shortcut target against the elements being walked.
    const WalkStep step(m_templateWalk, p_sceneElement);
    // A plain rect, framed rect or text is none of the kinds below.
    const bool_t plain = isPlainDrawnClass(p_sceneElement);
    if (IInstanceElement2D<T>* instance =
            asCompositeClass<IInstanceElement2D<T> >(p_sceneElement, plain, QOR_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        // One table per scalar type, as the signature in it differs between float and double.
        static const InstanceUnfolding unfolding = {
            &QOR_TEMPLATE_2D_CLASS_GUID, QOR_ELEMENT_2D_CLASS_GUID,
            "Template with guid:%s found in resources doesn't have valid content. Cleanup object reference to null.",
            signature};
        refreshUnfoldedAspect(instance, self(), unfolding);
        // Read after the refresh, which may have replaced it. A hidden instance still has its
        // template refreshed, but its aspect is not walked.
        IElement2D<T>* aspect = instance->getUnfoldedAspect();
        if (aspect != nullptr && !instance->isHidden(0)) updateInstanceElementReference<T>(aspect, p_sceneElement);
    } else if (IMultiAspectElement2D<T>* multiAspect =
                   asCompositeClass<IMultiAspectElement2D<T> >(p_sceneElement, plain,
                                                               QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) {
        // Only the running layers take part: the element's own children and shortcut do not.
        forEachShownLayer<IElement2D<T> >(multiAspect->getRunningAspectLayers(), QOR_ELEMENT_2D_CLASS_GUID,
                                         [&](IElement2D<T>* layer) {
                                             updateInstanceElementReference<T>(layer, p_sceneElement);
                                         });
        return;
    } else if (IContainerViewElement2D<T>* view =
                   asCompositeClass<IContainerViewElement2D<T> >(p_sceneElement, plain,
                                                                 QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)) {
        uint32_t treeShift = 0;
        view->unfoldViewItems(nullptr, treeShift);
        IArrayOfObjects* items = view->getUnfoldedViewItems(0);
        // Templates are relocated only while the item array is dirty. Clearing the flag afterwards
        // spares the following frames this loop until the array is marked again.
        if (items != nullptr && items->isDirty()) {
            for (unsigned long i = 0; i < items->getSize(); ++i) {
                IViewItem* item = asClass<IViewItem>(items->getData()[i], QOR_VIEW_ITEM_2D_CLASS_GUID);
                if (item != nullptr) self()->relocateTemplateReference(&item->getMutableAspectTemplate());
            }
            items->setDirty(0);
        }
    }
    // Instances and container views come through here as well, so besides their aspect or items
    // they also have their shortcut target and children walked.
    IElement2D<T>* target = asElement2D<T>(p_sceneElement->findByShortcut());
    if (target != nullptr && m_templateWalk.enterShortcut(p_sceneElement, target, signature))
        updateInstanceElementReference<T>(target, p_sceneElement);
    forEachShownChild<IElement2D<T> >(p_sceneElement, QOR_ELEMENT_2D_CLASS_GUID, signature, [&](IElement2D<T>* child) {
        updateInstanceElementReference<T>(child, p_sceneElement);
    });
}

template <typename T>
void GenericEngine2D::updateReferenceFunction(IObject* p_engine, IElement2D<T>* p_sceneElement,
                                              IElement2D<T>* p_parentElement)
{
    // The engine arrives as a plain IObject because the callback's type names no engine class; an
    // object of another kind makes the call do nothing.
    GenericEngine2D* engine = interfaceCast<GenericEngine2D*>(p_engine);
    if (engine != nullptr) engine->updateInstanceElementReference<T>(p_sceneElement, p_parentElement);
}

// The templates are defined in this source file, so other sources can link only to the types
// instantiated here. layOutScene and resetDrawnElements are missing from the list because their
// calls in this file instantiate them.
#define QOR_INSTANTIATE_GENERIC_ENGINE_2D_WALK(T) \
    template void linkImplicitPreviousElements<T>(const IListOfObjects*, const char*); \
    template void GenericEngine2D::updateInstanceElementReference<T>(IElement2D<T>*, IElement2D<T>*); \
    template void GenericEngine2D::updateReferenceFunction<T>(IObject*, IElement2D<T>*, IElement2D<T>*);
QOR_INSTANTIATE_GENERIC_ENGINE_2D_WALK(float)
QOR_INSTANTIATE_GENERIC_ENGINE_2D_WALK(double)
#undef QOR_INSTANTIATE_GENERIC_ENGINE_2D_WALK

} // namespace qor
