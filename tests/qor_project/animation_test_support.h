// Building animations for tests: an action of a given name and duration added to an animation's
// action map, and a node of a given name added to an action's node array, both the project
// module's own classes.
#ifndef QOR_TEST_ANIMATION_TEST_SUPPORT_H
#define QOR_TEST_ANIMATION_TEST_SUPPORT_H

#include "project_test_support.h"
#include "qor_animation.h"

namespace animationTest {

// The action, held by the animation's map under its name.
template <typename T>
qor::AnimationAction<T>* addAction(qor::IAnimation<T>* animation, const char* name, double duration)
{
    qor::AnimationAction<T>* action = new qor::AnimationAction<T>();
    action->setName(name);
    action->setDuration(duration);
    animation->getMutableActions(0)->pushBack(action->getName(), action, nullptr);
    action->release();
    return action;
}

// The node, held by the action's node array.
template <typename T>
qor::AnimationNode<T>* addNode(qor::IAnimationAction<T>* action, const char* name)
{
    qor::AnimationNode<T>* node = new qor::AnimationNode<T>();
    node->setNodeName(name);
    action->getMutableNodes(0)->pushBack(node);
    node->release();
    return node;
}

} // namespace animationTest

#endif
