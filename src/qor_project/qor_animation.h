// The keyframe animation records of a 3D element: qor::AnimationNode<T>, the track of one element
// (a GUID reference, a name and position, rotation and scale keys); qor::AnimationAction<T>, a
// named action with a duration and an array of nodes; and qor::Animation<T>, a duration and the
// actions keyed by name. Data only: nothing here sorts, interpolates or plays keys. Compiled for
// float and double in qor_animation.cpp.
#ifndef QOR_PROJECT_ANIMATION_H
#define QOR_PROJECT_ANIMATION_H

#include "qor_api_project3DRecords.h"
#include "qor_backwardsReserved.h"
#include "qor_countedReference.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

// A container member held by one counted reference: made on first use through the core creator of
// its interface, filled from another container of the same kind, cloned for a deep copy.
template <class Container>
class CountedContainer {
public:
    const Container* get() const { return m_held.peek(); }
    Container* getMutable(bool_t addRef)
    {
        if (m_held.peek() == nullptr) m_held.adopt(qor_createObject<Container>());
        return m_held.get(addRef);
    }
    // The items of source, cloned (deep) or shared; the container's own items stay as they are.
    void setItems(const Container* source, bool_t deep)
    {
        if (source != nullptr && source == m_held.peek()) return;
        Container* held = getMutable(0);
        if (held != nullptr) held->setItems(source, deep);
    }
    void clear() { m_held.clear(); }
    // Holds a clone of source (with clones of its items), or nothing.
    void cloneFrom(const Container* source) { m_held.adopt(cloneMember(source)); }
    // Holds read, with the reference the reader gave.
    void adopt(Container* read) { m_held.adopt(read); }

private:
    CountedReference<Container> m_held;
};

template <typename T>
class AnimationNode : public WObject, public virtual IAnimationNode<T> {
public:
    typedef BackwardsReserved<AnimationNode<T>, IAnimationNode<T>, AnimationNodeReserved<T> > Companion;

    AnimationNode();
    ~AnimationNode() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IANIMATION_NODE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(AnimationNode)

    GUIDReference<IElement> m_nodeRef;
    String m_nodeName;
    Array<AnimationPositionKey<T> > m_positionKeys;
    Array<AnimationRotationKey<T> > m_rotationKeys;
    Array<AnimationScaleKey<T> > m_scaleKeys;
    Companion* m_animationNodeReserved;
};

template <typename T>
class AnimationAction : public WObject, public virtual IAnimationAction<T> {
public:
    typedef BackwardsReserved<AnimationAction<T>, IAnimationAction<T>, AnimationActionReserved<T> > Companion;

    AnimationAction();
    ~AnimationAction() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IANIMATION_ACTION_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(AnimationAction)

    String m_name;
    double m_duration;
    CountedContainer<IArrayOfObjects> m_nodes;
    Companion* m_animationActionReserved;
};

template <typename T>
class Animation : public WObject, public virtual IAnimation<T> {
public:
    typedef BackwardsReserved<Animation<T>, IAnimation<T>, AnimationReserved<T> > Companion;

    Animation();
    ~Animation() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;

    QOR_IANIMATION_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(Animation)

    double m_duration;
    CountedContainer<IHashMapOfObjects<String> > m_actions;
    Companion* m_animationReserved;
};

extern template class AnimationNode<float>;
extern template class AnimationNode<double>;
extern template class AnimationAction<float>;
extern template class AnimationAction<double>;
extern template class Animation<float>;
extern template class Animation<double>;

} // namespace qor

#endif
