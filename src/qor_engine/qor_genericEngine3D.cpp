/*
 * Walks the element tree of a 3D scene twice per frame, in float or double as the scene's type
 * demands. The first walk ties instance elements to the content of their templates. The second
 * plays animations and stores a matrix, a visible flag and a dynamic flag on the elements it
 * reaches, building on the values just stored on the parent. It descends into aspects that the
 * first walk unfolded, so the two can't be swapped. beginIteration runs both; endIteration comes
 * after it and passes on the GUID set that template relocation works with.
 */
#include "qor_genericEngine3D.h"

#include "qor_api_project3DRecords.h"
#include "qor_genericEngine2DTexts.h"
#include "qor_guid.h"

#include <cmath>

namespace qor {

namespace {

const char* const BEGIN_ITERATION_SIGNATURE = "virtual bool_t qor::GenericEngine3D::beginIteration()";
const char* const END_ITERATION_SIGNATURE = "virtual void qor::GenericEngine3D::endIteration()";
const char* const RELOCATE_TEMPLATE_REFERENCE_SIGNATURE =
    "virtual qor::IResource* qor::GenericEngine3D::relocateTemplateReference(qor::ObjectGUIDReference*)";

// Declared without a body, so that a use with a scalar other than the two defined below fails to
// compile.
template <typename T>
struct GenericEngine3DTexts;
// #Scalar turns the macro argument into text, which joins the neighbouring literals: for float the
// signature ends in "[with T = float]".
#define QOR_DEFINE_GENERIC_ENGINE_3D_TEXTS(Scalar) \
    template <> \
    struct GenericEngine3DTexts<Scalar> { \
        static constexpr const char* updateInstanceElementReference = \
            "void qor::GenericEngine3D::updateInstanceElementReference(qor::IElement3D<T>*, qor::IElement3D<T>*) " \
            "[with T = " #Scalar "]"; \
        static constexpr const char* updateElementTransform = \
            "void qor::GenericEngine3D::updateElementTransform(qor::IElement3D<T>*, qor::IElement3D<T>*) [with T = " \
            #Scalar "]"; \
    };
QOR_DEFINE_GENERIC_ENGINE_3D_TEXTS(float)
QOR_DEFINE_GENERIC_ENGINE_3D_TEXTS(double)
#undef QOR_DEFINE_GENERIC_ENGINE_3D_TEXTS

template <typename T>
IElement3D<T>* asElement3D(IObject* object)
{
    return asClass<IElement3D<T> >(object, QOR_ELEMENT_3D_CLASS_GUID);
}

// Gives null both for an object of another class and for a hidden element, so the walks need a
// single check to leave out a whole subtree.
template <typename T>
IElement3D<T>* asShownElement3D(IObject* object)
{
    IElement3D<T>* element = asElement3D<T>(object);
    return element != nullptr && !element->isHidden(0) ? element : nullptr;
}

// The key pair around t: the first index j from 1 whose key time is after t, and the fraction of t
// between keys j - 1 and j; false without such a key.
template <class Key, typename T>
bool_t findKeyPair(const Array<Key>& keys, double t, unsigned long& j, T& fraction)
{
    // Starts at 1 because a pair needs a predecessor; with no key or one key the loop body doesn't
    // run and the result is false. Keys at 0, 100 and 200 with t = 150 give j = 2 and fraction
    // 0.5. A key exactly at t counts as passed, so t = 100 gives j = 2 and fraction 0.
    for (j = 1; j < keys.getSize(); ++j) {
        const Key* key = keys.getData();
        if (key[j].m_time <= t) continue;
        fraction = static_cast<T>((t - key[j - 1].m_time) / (key[j].m_time - key[j - 1].m_time));
        return 1;
    }
    return 0;
}

// Leaves value untouched when there is no key pair, that is with fewer than two keys or once t has
// reached the last key; the target then keeps the vector it already had. The fraction weighs the
// later key: values 10 and 20 with f = 0.25 give 20 * 0.25 + 10 * 0.75 = 12.5.
template <class Key, typename T>
void interpolateVector(const Array<Key>& keys, double t, Vector3<T>& value)
{
    unsigned long j = 0;
    T f = 0;
    if (!findKeyPair(keys, t, j, f)) return;
    value = keys.getData()[j].m_value * f + keys.getData()[j - 1].m_value * (T(1) - f);
}

// Keys hold quaternions while a transform holds Euler angles, so the rotation is converted by way
// of a matrix.
template <typename T>
void eulerAngles(const Vector4<T>& quaternion, Vector3<T>& rotation)
{
    Matrix4x4<T> matrix;
    matrix.rotateQuaternion(quaternion);
    matrix.toEuler(rotation);
}

// Writes straight into the target's own transform, not into a copy. The result shows in the
// target's matrix only when updateElementTransform next computes it.
template <typename T>
void applyAnimationNode(IAnimationNode<T>* node, double t)
{
    IElement3D<T>* target = asElement3D<T>(node->getMutableNodeReference().getObject());
    if (target == nullptr) return;
    Transform3D<T>& transform = target->getMutableTransform();
    interpolateVector(node->getPositionKeys(), t, transform.position);
    const Array<AnimationRotationKey<T> >& rotations = node->getRotationKeys();
    unsigned long j = 0;
    T f = 0;
    // A lone rotation key has no pair to blend, so it is applied as it stands at whatever time.
    // Position and scale have no such case: a lone key there changes nothing.
    if (rotations.getSize() == 1) {
        eulerAngles(rotations.getData()[0].m_value, transform.rotation);
    } else if (findKeyPair(rotations, t, j, f)) {
        Vector4<T> quaternion;
        // Blends from the earlier key to the later one; swapping the two arguments would play the
        // turn backwards between keys.
        quaternion.slerp(rotations.getData()[j - 1].m_value, rotations.getData()[j].m_value, f);
        eulerAngles(quaternion, transform.rotation);
    }
    interpolateVector(node->getScaleKeys(), t, transform.scale);
}

} // namespace

// Maps t into one cycle of the animation. With duration 1000, t = 2500 gives 2500 - 2 * 1000 =
// 500, and t = 1000 gives 0.
double wrapAnimationTime(double t, double duration)
{
    if (t >= duration) return duration == 0 ? 0 : t - std::trunc(t / duration) * duration;
    if (t < 0) {
        if (duration == 0) return -1;
        // Negative times count back from the end of the cycle in whole milliseconds. With duration
        // 1000, t = -1 gives a = 0 and the result 999, t = -1000 gives a = 999 and 0, and t =
        // -1001 wraps round to 999 again.
        const double a = -t - 1;
        return a < duration ? (duration - 1) - a : (duration - 1) - (a - std::trunc(a / duration) * duration);
    }
    return t;
}

// The companion is created with a pointer to this engine, after the object interface is set up and
// before the links are initialised. The clock is a plain function pointer, so another time source
// can be put in its place.
GenericEngine3D::GenericEngine3D() : m_clock(&qor_getCurrentTime), m_genericEngine3DReserved(nullptr)
{
    WObject::initObjectInterface();
    m_genericEngine3DReserved = new GenericEngine3DCompanion(this);
    GenericEngine3D::init_This();
}

GenericEngine3D::~GenericEngine3D()
{
    // The links go first, while the companion still exists. The companion is given up through
    // release(), not delete.
    GenericEngine3D::release_This();
    m_genericEngine3DReserved->release();
}

QOR_DEFINE_ENGINE_CLASS_IDENTITY(GenericEngine3D, IGenericEngine3D, QOR_GENERIC_ENGINE_3D_CLASS_GUID)

void GenericEngine3D::init_This() { initLinks(); }
void GenericEngine3D::release_This() { releaseLinks(); }
GenericEngine3DReserved* GenericEngine3D::getGenericEngine3DReserved() const { return m_genericEngine3DReserved; }

// Picks the object on which overridable calls are made. If getTLIObject() yields an
// IGenericEngine3D, that one is used, so its relocateTemplateReference runs in place of the one
// here; otherwise the engine uses itself.
IGenericEngine3D* GenericEngine3D::self() const
{
    IGenericEngine3D* outer = dynamic_cast<IGenericEngine3D*>(getTLIObject());
    return outer != nullptr ? outer : const_cast<GenericEngine3D*>(this);
}

bool_t GenericEngine3D::beginIteration()
{
    if (m_resourcesHandler == nullptr) {
        logEngineWarning(BEGIN_ITERATION_SIGNATURE,
                         "Generic engine doesn't have a resources handler. Cannot do anything.");
        return 0;
    }
    IScene* scene = getCurrentScene(0);
    if (scene == nullptr) {
        logEngineWarning(BEGIN_ITERATION_SIGNATURE, "Scene is NULL. Cannot do anything.");
        return 0;
    }
    IElement* root = scene->getMutableRoot(0);
    // A scene without a root or without nodes counts as a finished iteration, not a failure.
    // iterateScene relies on this check, as it follows both pointers without testing them.
    if (root == nullptr || root->getNodes() == nullptr) return 1;
    switch (sceneVariableType(scene)) {
    case SCENE_TYPE_FLOAT:
        return iterateScene<float>(scene);
    case SCENE_TYPE_DOUBLE:
        return iterateScene<double>(scene);
    default:
        logUnsupportedScene(BEGIN_ITERATION_SIGNATURE, scene);
        return 0;
    }
}

// Needs a scene with a root and a node list. Top-level elements are walked with a null parent, so
// their flags and matrices start from their own values alone.
template <typename T>
bool_t GenericEngine3D::iterateScene(IScene* scene)
{
    const IListOfObjects* nodes = scene->getMutableRoot(0)->getNodes();
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(BEGIN_ITERATION_SIGNATURE, "*it != NULL");
        IElement3D<T>* child = asShownElement3D<T>(*it);
        if (child != nullptr) updateInstanceElementReference<T>(child, nullptr);
    }
    // The type is read again after the template walk, which calls out to the resource code, and
    // before matrices of type T are computed.
    if (sceneVariableType(scene) != sceneTypeOf<T>()) {
        logUnsupportedScene(BEGIN_ITERATION_SIGNATURE, scene);
        return 0;
    }
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(BEGIN_ITERATION_SIGNATURE, "*it != NULL");
        IElement3D<T>* child = asShownElement3D<T>(*it);
        if (child != nullptr) updateElementTransform<T>(child, nullptr);
    }
    return 1;
}

void GenericEngine3D::endIteration()
{
    if (m_resourcesHandler == nullptr) {
        logEngineWarning(END_ITERATION_SIGNATURE, "Generic engine doesn't have a resources handler. Cannot do anything.");
        return;
    }
    // Takes the same GUID set that relocateTemplateReference is given, so it belongs after the
    // frame's template walk.
    reclaimTemplateResources(m_resourcesHandler, m_usedDynamicResourceGUIDs, END_ITERATION_SIGNATURE);
}

IResource* GenericEngine3D::relocateTemplateReference(ObjectGUIDReference* reference)
{
    static const TemplateFamily family = {QOR_TEMPLATE_3D_CLASS_GUID, "3D",
                                          "unpackedResource->findClassGUID(ITemplate3D<float>::getClassGUIDStatic())",
                                          RELOCATE_TEMPLATE_REFERENCE_SIGNATURE};
    return relocateTemplateReferenceIn(m_resourcesHandler, m_usedDynamicResourceGUIDs, reference, family);
}

template <typename T>
void GenericEngine3D::updateInstanceElementReference(IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement)
{
    (void)p_parentElement;
    const char* signature = GenericEngine3DTexts<T>::updateInstanceElementReference;
    // Lives until the function returns, by whichever exit, so the walk object covers the element
    // for as long as anything below it is being visited.
    const WalkStep step(m_templateWalk, p_sceneElement);
    if (IInstanceElement3D<T>* instance =
            asClass<IInstanceElement3D<T> >(p_sceneElement, QOR_INSTANCE_ELEMENT_3D_CLASS_GUID)) {
        GUIDReference<ITemplate3D<T> >& reference = instance->getMutableReference();
        // Read before the relocation, which receives the reference in mutable form and may change
        // the flag.
        const bool_t wasDirty = reference.isDirty();
        IResource* found = self()->relocateTemplateReference(&reference);
        if (found == nullptr) {
            // A failed lookup drops the old aspect only if the reference had changed; with an
            // unchanged reference the content unfolded earlier stays in place.
            if (wasDirty) instance->setUnfoldedAspect(nullptr);
        } else if (found->isDeletePending()) {
            // A resource about to be deleted must not stay in use, so both the reference and the
            // aspect unfolded from it are let go.
            clearTemplateReference(reference);
            instance->setUnfoldedAspect(nullptr);
        } else if (instance->getUnfoldedAspect() == nullptr || found->isDirty()) {
            ITemplate* templateObject = dynamic_cast<ITemplate*>(found);
            IElement* content = templateObject != nullptr ? templateObject->getContent(0) : nullptr;
            if (content == nullptr) {
                logEngineWarning(signature,
                                 "Template with guid: %s found in resources doesn't have valid content. Cleanup "
                                 "object reference to null.",
                                 qor_getGUIDString(found->getGUID()).m_data);
                clearTemplateReference(reference);
                instance->setUnfoldedAspect(nullptr);
            } else if (IElement3D<T>* content3D = asElement3D<T>(content)) {
                instance->setUnfoldedAspect(content3D);
                instance->updateUnfoldedAspect();
            }
        }
        // Fetched anew because the branches above may have set or removed it. The content can hold
        // instance elements of its own, and the recursion resolves them in the same pass.
        IElement3D<T>* aspect = instance->getUnfoldedAspect();
        if (aspect != nullptr) updateInstanceElementReference<T>(aspect, p_sceneElement);
    } else if (IMultiAspectElement3D<T>* multiAspect = asClass<IMultiAspectElement3D<T> >(
                   p_sceneElement, QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID)) {
        const Array<ObjectGUIDReference>* layers = multiAspect->getRunningAspectLayers();
        if (layers == nullptr) return;
        for (unsigned long i = 0; i < layers->getSize(); ++i) {
            IElement3D<T>* layer = asShownElement3D<T>(layers->getData()[i].getObject());
            if (layer != nullptr) updateInstanceElementReference<T>(layer, p_sceneElement);
        }
        // A multi-aspect element ends here: only its running layers are walked, not its shortcut
        // or child nodes. An instance element does go on to both.
        return;
    }
    // A shortcut may lead back to an element above this one, where plain recursion would not end,
    // so the target is entered only if the walk object agrees.
    IElement3D<T>* target = asElement3D<T>(p_sceneElement->findByShortcut());
    if (target != nullptr && m_templateWalk.enterShortcut(p_sceneElement, target, signature))
        updateInstanceElementReference<T>(target, p_sceneElement);
    const IListOfObjects* nodes = p_sceneElement->getNodes();
    if (nodes == nullptr) return;
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(signature, "*it != NULL");
        IElement3D<T>* child = asShownElement3D<T>(*it);
        if (child != nullptr) updateInstanceElementReference<T>(child, p_sceneElement);
    }
}

// The running action of the animation at the current time moves its nodes' targets.
template <typename T>
void GenericEngine3D::animate(IAnimation<T>* animation)
{
    // The clock counts nanoseconds, and dividing by 1000000 gives milliseconds: 2500000000 becomes
    // 2500.
    double t = wrapAnimationTime(static_cast<double>(m_clock()) / 1000000.0, animation->getDuration());
    if (animation->getActions() == nullptr) return;
    IHashMapOfObjects<String>* actions = animation->getMutableActions(0);
    IAnimationAction<T>* playing = nullptr;
    for (HashMapOfObjectsIterator<String> it = actions->beginConst(); it != actions->endConst(); ++it) {
        IAnimationAction<T>* action = dynamic_cast<IAnimationAction<T>*>(it->m_second);
        if (action == nullptr) continue;
        // Actions play one after another in the map's iteration order, and t becomes the time
        // within the action found. With actions of 300 and 500, t = 450 selects the second at 150,
        // while t = 300 is still the first, at its end. If t outlasts them all, nothing moves.
        if (t > action->getDuration()) {
            t -= action->getDuration();
            continue;
        }
        playing = action;
        break;
    }
    if (playing == nullptr) return;
    const IArrayOfObjects* nodes = playing->getNodes();
    if (nodes == nullptr) return;
    for (unsigned long i = 0; i < nodes->getSize(); ++i) {
        IAnimationNode<T>* node = dynamic_cast<IAnimationNode<T>*>(nodes->getData()[i]);
        if (node != nullptr) applyAnimationNode(node, t);
    }
}

template <typename T>
void GenericEngine3D::updateElementTransform(IElement3D<T>* p_sceneElement, IElement3D<T>* p_parentElement)
{
    const char* signature = GenericEngine3DTexts<T>::updateElementTransform;
    if (p_sceneElement == NULL) qor_assertFailed(signature, "p_sceneElement != NULL");
    const WalkStep step(m_transformWalk, p_sceneElement);
    ElementReserved* flags = p_sceneElement->getElementReserved();
    if (p_parentElement != nullptr) {
        const ElementReserved* parentFlags = p_parentElement->getElementReserved();
        // Visibility needs the whole chain: under an invisible parent the flag is 0 whatever the
        // element says. Dynamic works the other way round, as one dynamic ancestor makes
        // everything below it dynamic. Both read flags the parent's own visit has just stored.
        flags->setTempVisible(parentFlags->isTempVisible() ? p_sceneElement->isVisible(0) : 0);
        flags->setTempDynamic(parentFlags->isTempDynamic() ? 1 : p_sceneElement->isDynamic());
    } else {
        flags->setTempVisible(p_sceneElement->isVisible(0));
        flags->setTempDynamic(p_sceneElement->isDynamic());
    }
    IAnimation<T>* animation = p_sceneElement->getAnimation();
    // Must come before the transform is read, so that an animation aimed at this element or at one
    // visited later counts in this pass.
    if (animation != nullptr) animate(animation);

    const Transform3D<T>& transform = p_sceneElement->getTransform();
    Matrix4x4<T> matrix(transform.baseMatrix);
    // The order of these calls is part of the result, since matrix products don't commute:
    // translation, then rotation about z, y and x, then scale, all on top of the base matrix.
    matrix.translate(transform.position);
    matrix.rotateZ(transform.rotation.z);
    matrix.rotateY(transform.rotation.y);
    matrix.rotateX(transform.rotation.x);
    matrix.scale(transform.scale);
    // The parent's matrix goes on the left. An element without parent transform keeps its own
    // matrix, yet still inherits the flags above.
    if (p_parentElement != nullptr && p_sceneElement->hasParentTransform())
        matrix = p_parentElement->getElement3DReserved()->getTempMatrix() * matrix;
    // Stored before any descent, because the elements below multiply by it.
    p_sceneElement->getElement3DReserved()->setTempMatrix(matrix);

    if (IInstanceElement3D<T>* instance =
            asClass<IInstanceElement3D<T> >(p_sceneElement, QOR_INSTANCE_ELEMENT_3D_CLASS_GUID)) {
        IElement3D<T>* aspect = instance->getUnfoldedAspect();
        if (aspect != nullptr && !aspect->isHidden(0)) updateElementTransform<T>(aspect, p_sceneElement);
    } else if (IMultiAspectElement3D<T>* multiAspect = asClass<IMultiAspectElement3D<T> >(
                   p_sceneElement, QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID)) {
        const Array<ObjectGUIDReference>* layers = multiAspect->getRunningAspectLayers();
        if (layers == nullptr) return;
        for (unsigned long i = 0; i < layers->getSize(); ++i) {
            IElement3D<T>* layer = asShownElement3D<T>(layers->getData()[i].getObject());
            if (layer != nullptr) updateElementTransform<T>(layer, p_sceneElement);
        }
        return;
    }
    IElement3D<T>* target = asElement3D<T>(p_sceneElement->findByShortcut());
    if (target != nullptr && m_transformWalk.enterShortcut(p_sceneElement, target, signature))
        updateElementTransform<T>(target, p_sceneElement);
    const IListOfObjects* nodes = p_sceneElement->getNodes();
    if (nodes == nullptr) return;
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(signature, "*it != NULL");
        IElement3D<T>* child = asShownElement3D<T>(*it);
        if (child != nullptr) updateElementTransform<T>(child, p_sceneElement);
    }
}

// The header only declares these member templates, so both scalar versions are instantiated here
// for callers in other source files to link against.
#define QOR_INSTANTIATE_GENERIC_ENGINE_3D(T) \
    template void GenericEngine3D::updateInstanceElementReference<T>(IElement3D<T>*, IElement3D<T>*); \
    template void GenericEngine3D::updateElementTransform<T>(IElement3D<T>*, IElement3D<T>*);
QOR_INSTANTIATE_GENERIC_ENGINE_3D(float)
QOR_INSTANTIATE_GENERIC_ENGINE_3D(double)
#undef QOR_INSTANTIATE_GENERIC_ENGINE_3D

} // namespace qor
