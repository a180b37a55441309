/*
 * Carries the 3D level of an element: its transform, the animation it holds, and the matrices and
 * index that serve skinning. Two recursive walks, one numbering the elements and one collecting
 * their matrices, take the children through the same filter in the same order, so an element's
 * number matches its place in the collected array. Copying an animation clones the source's
 * actions onto the element behind getTLIObject and binds each clone's nodes by name below it.
 */
#include "qor_element3D.h"

#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"
#include "qor_nodePath.h"
#include "qor_projectMembers.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(transform, "transform")
QOR_SERIALIZED_KEY(parentTransform, "parentTransform")
QOR_SERIALIZED_KEY(animation, "animation")
} // namespace keys

// The signature that the messages of copyAnimationFromElement3D name, per scalar type.
template <typename T>
struct Element3DSignatures;
// The primary template has no definition, so a scalar type without a specialization fails to
// compile. The text is a plain literal: a change to the method's signature has to be repeated
// here.
template <>
struct Element3DSignatures<float> {
    static constexpr const char* copyAnimation = "bool_t qor::Element3D<T>::copyAnimationFromElement3D(const "
                                                 "qor::IElement3D<T>*) [with T = float; bool_t = unsigned char]";
};
template <>
struct Element3DSignatures<double> {
    static constexpr const char* copyAnimation = "bool_t qor::Element3D<T>::copyAnimationFromElement3D(const "
                                                 "qor::IElement3D<T>*) [with T = double; bool_t = unsigned char]";
};

// The 3D level's keys in file order, after the element level's.
template <typename T, class Visit>
bool_t visitElement3DKeys(Element3D<T>& e, Visit& visit)
{
    using namespace element_fields;
    return visit(keys::transform(), structure(e.m_transform)) &&
           visit(keys::parentTransform(), flag(e.m_parentTransform)) &&
           visit(keys::animation(), heldObject(e.m_animation));
}

// Binds each node of a copied action to the 3D descendant of root that bears its name, or unbinds it.
template <typename T>
void bindAnimationNodes(IAnimationAction<T>* action, const IElement* root)
{
    if (action->getNodes() == nullptr) return;
    forEachItemOf(action->getMutableNodes(0), [root](IObject* item) {
        IAnimationNode<T>* node = dynamic_cast<IAnimationNode<T>*>(item);
        if (node == nullptr) return;
        IElement* found = root->findByNameAndIndex(node->getNodeName(), ANY_NODE_INDEX, 1);
        // A name that finds nothing, or finds an element without the 3D class GUID, clears the
        // reference, so the clone keeps no target from before the copy.
        if (found != nullptr && found->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID))
            node->getMutableNodeReference().refObject(found, found->getGUID());
        else
            node->getMutableNodeReference().clear();
    });
}

} // namespace

// ---- qor::Element3DCompanion

template <typename T>
Element3DCompanion<T>::Element3DCompanion(Element3D<T>* owner)
    : TreeNodeBackwardsReserved<Element3D<T>, IElement3D<T>, Element3DReserved<T> >(owner)
{
}

template <typename T>
void Element3DCompanion<T>::copy_Backwards(const IElement3D<T>* source)
{
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

#define QOR_ELEMENT3D_COMPANION_MATRIX(Name, member) \
    template <typename T> \
    const Matrix4x4<T>& Element3DCompanion<T>::get##Name() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    Matrix4x4<T>& Element3DCompanion<T>::getMutable##Name() \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void Element3DCompanion<T>::set##Name(const Matrix4x4<T>& value) \
    { \
        this->m_object->member = value; \
    }
QOR_ELEMENT3D_COMPANION_MATRIX(TempMatrix, m_tempMatrix)
QOR_ELEMENT3D_COMPANION_MATRIX(TempOffsetMatrix, m_tempOffsetMatrix)
#undef QOR_ELEMENT3D_COMPANION_MATRIX

template <typename T>
uint32_t Element3DCompanion<T>::getTempMatrixIndex() const
{
    return this->m_object->m_tempMatrixIndex;
}

template <typename T>
void Element3DCompanion<T>::setTempMatrixIndex(uint32_t index)
{
    this->m_object->m_tempMatrixIndex = index;
}

// ---- qor::Element3D: construction and identity

template <typename T>
Element3D<T>::Element3D()
    : m_parentTransform(1), m_animation(nullptr), m_transformDirty(1), m_tempMatrixIndex(0),
      m_element3DReserved(nullptr)
{
    m_element3DReserved = new Element3DCompanion<T>(this);
    Element3D<T>::init_This();
}

template <typename T>
Element3D<T>::~Element3D()
{
    // The companion reaches the element through m_object, so it is let go last, after this level
    // has given up its own members.
    Element3D<T>::release_This();
    m_element3DReserved->release();
}

QOR_DEFINE_ELEMENT_LEVEL_OVER_T(Element3D, IElement3D, QOR_ELEMENT_3D_CLASS_GUID, visitElement3DKeys)
QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, Element3D<T>, Element)

// The transform keeps its value: release_This resets it.
template <typename T>
void Element3D<T>::init_This()
{
    m_parentTransform = 1;
    // Overwrites the pointer without releasing it, so this may run only on a new element or after
    // release_This; otherwise a held reference would leak.
    m_animation = nullptr;
    m_transformDirty = 1;
    m_tempMatrixIndex = 0;
}

// One half of a reset: the flags and the index return to their start values in init_This, which
// has to follow, not precede, this call.
template <typename T>
void Element3D<T>::release_This()
{
    m_transform = Transform3D<T>();
    m_tempMatrix.setIdentity();
    m_tempOffsetMatrix.setIdentity();
    clearMember(m_animation);
}

// ---- copying and serialization

template <typename T>
void Element3D<T>::copy_Backwards(const Element3D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element::copy_Backwards(p_src);
    m_transform = p_src->m_transform;
    m_parentTransform = p_src->m_parentTransform;
}

// ---- skeleton walks

template <typename T>
template <class Visit>
void Element3D<T>::forEach3DChild(Visit visit) const
{
    // A child that fails either test is skipped with its whole subtree, because deeper levels are
    // reached only through visit. A 3D element below a 2D child thus gets neither an index nor a
    // bone matrix.
    forEachItemOf(getTopLevelElement()->getNodes(), [&visit](IObject* child) {
        if (child == nullptr || !child->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID)) return;
        // A 3D element of the other scalar type has no place in this skeleton.
        IElement3D<T>* element = dynamic_cast<IElement3D<T>*>(child);
        if (element != nullptr) visit(element);
    });
}

template <typename T>
void Element3D<T>::calculateTempMatrixIndices(uint32_t& counter)
{
    // Numbers the parent before its children, with one counter shared by the whole recursion. From
    // 0, a root with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3, and
    // leaves the counter at 4.
    m_tempMatrixIndex = counter++;
    forEach3DChild([&counter](IElement3D<T>* child) { child->calculateTempMatrixIndices(counter); });
}

template <typename T>
void Element3D<T>::getBonesMatrices(const Matrix4x4<T>& parentMatrix, Array<Matrix4x4<T> >& matrices)
{
    // Pushes in the order calculateTempMatrixIndices counts, so matrices[m_tempMatrixIndex] is
    // this element's entry if the array began empty, the counter began at 0 and the tree has not
    // changed since. parentMatrix goes down unchanged because m_tempMatrix is already absolute;
    // multiplying it in per level would apply the ancestors twice.
    matrices.pushBack(parentMatrix * (m_tempMatrix * m_tempOffsetMatrix));
    forEach3DChild([&](IElement3D<T>* child) { child->getBonesMatrices(parentMatrix, matrices); });
}

// ---- animation

template <typename T>
IAnimation<T>* Element3D<T>::getAnimation() const
{
    return m_animation;
}

// The new animation's reference is taken first, so passing the held one keeps it alive.
template <typename T>
void Element3D<T>::setAnimation(IAnimation<T>* animation)
{
    if (animation != nullptr) animation->addRef();
    releaseMember(m_animation);
    m_animation = animation;
}

// Entries of the source's action map that are null or no actions (a map read from a file may hold
// anything) are skipped with a WARNING. The duration grows before the push, which fails when an
// action of that name is already there.
template <typename T>
bool_t Element3D<T>::copyAnimationFromElement3D(const IElement3D<T>* source)
{
    const char* signature = Element3DSignatures<T>::copyAnimation;
    if (source == nullptr) return 0;
    const IAnimation<T>* sourceAnimation = source->getAnimation();
    // Nothing to copy counts as success, and the target is not given an empty animation for it.
    if (sourceAnimation == nullptr || sourceAnimation->getActions() == nullptr) return 1;
    // The actions land on this outer element, not on the one called, unless it is no 3D element of
    // this scalar type.
    IElement3D<T>* top = dynamic_cast<IElement3D<T>*>(getTLIObject());
    if (top == nullptr) top = this;
    IAnimation<T>* animation = top->getAnimation();
    if (animation == nullptr) {
        animation = qor_createObject<IAnimation<T> >();
        if (animation == nullptr) return 0;
        top->setAnimation(animation);
        // setAnimation took a reference of its own, so the one from creation is given back here;
        // the pointer stays usable because top now holds the animation.
        animation->release();
    }
    const IHashMapOfObjects<String>* actions = sourceAnimation->getActions();
    for (auto it = actions->beginConst(); it != actions->endConst(); ++it) {
        IObject* entry = it->m_second;
        if (entry == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "The animation action %s is NULL, it is skipped", it->m_first.m_data);
            continue;
        }
        IAnimationAction<T>* action = entry->findClassGUID(IAnimationAction<T>::getClassGUIDStatic())
                                          ? dynamic_cast<IAnimationAction<T>*>(entry)
                                          : nullptr;
        // A failed clone also gives null and ends in the warning below, like an entry of the wrong
        // type.
        IAnimationAction<T>* copy = action != nullptr ? cloneMember(action) : nullptr;
        if (copy == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "The animation action %s is not an animation action of this scalar type, it is skipped",
                         it->m_first.m_data);
            continue;
        }
        bindAnimationNodes(copy, top);
        // Durations add up: an animation of 2 that receives actions of 1.5 and 3 ends at 6.5.
        animation->setDuration(animation->getDuration() + copy->getDuration());
        // The key is the action's own name, not the key it had in the source map, so the two may
        // differ after the copy.
        animation->getMutableActions(0)->pushBack(copy->getName(), copy, nullptr);
        // Gives back the clone's first reference whether or not the push accepted it, so a
        // rejected clone does not leak.
        copy->release();
    }
    // Skipped entries do not change the result; only the log tells of them.
    return 1;
}

// ---- accessors

template <typename T>
const Transform3D<T>& Element3D<T>::getTransform() const
{
    return m_transform;
}

// Neither a write through this reference nor setTransform raises m_transformDirty; a caller that
// relies on the flag sets it separately.
template <typename T>
Transform3D<T>& Element3D<T>::getMutableTransform()
{
    return m_transform;
}

template <typename T>
void Element3D<T>::setTransform(const Transform3D<T>& value)
{
    m_transform = value;
}

#define QOR_ELEMENT3D_FLAG(test, Name, member) \
    template <typename T> \
    bool_t Element3D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void Element3D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_ELEMENT3D_FLAG(hasParentTransform, ParentTransform, m_parentTransform)
QOR_ELEMENT3D_FLAG(isTransformDirty, TransformDirty, m_transformDirty)
#undef QOR_ELEMENT3D_FLAG

template <typename T>
Element3DReserved<T>* Element3D<T>::getElement3DReserved() const
{
    return m_element3DReserved;
}

// The template bodies are in this source file and the header declares these instantiations extern,
// so another scalar type would need its own lines in both places.
template class Element3DCompanion<float>;
template class Element3DCompanion<double>;
template class Element3D<float>;
template class Element3D<double>;

} // namespace qor
