/*
 * Holds the data of keyframe animations in three nested objects: an animation maps names to
 * actions, an action owns a container of nodes, and a node ties an element reference and name to
 * its position, rotation and scale tracks. All three share one life cycle, in which the
 * constructor sets up the object interface, a companion and the defaults, and the destructor
 * empties the members before it releases the companion. Copying, reading and writing run the
 * WObject part first and stop at the first failure. Plain values pass through visitors shared by
 * reader and writer, while containers are handled separately.
 */
#include "qor_animation.h"

#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"

namespace qor {

namespace {

namespace keys {
// These strings are the names under which values are stored. Reading and writing take them from
// the same place, so changing one makes files written earlier lose that value.
QOR_SERIALIZED_KEY(nodeRef, "nodeRef")
QOR_SERIALIZED_KEY(nodeName, "nodeName")
QOR_SERIALIZED_KEY(positionKeys, "positionKeys")
QOR_SERIALIZED_KEY(rotationKeys, "rotationKeys")
QOR_SERIALIZED_KEY(scaleKeys, "scaleKeys")
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(duration, "duration")
QOR_SERIALIZED_KEY(nodes, "nodes")
QOR_SERIALIZED_KEY(actions, "actions")
QOR_SERIALIZED_KEY(arrayOfObjects, "ArrayOfObjects")
QOR_SERIALIZED_KEY(listOfObjects, "ListOfObjects")
} // namespace keys

// The node's keys in file order, after the object's: the name a child value (never a property),
// everything in the element pass.
template <typename T, class Visit>
bool_t visitNodeKeys(AnimationNode<T>& node, Visit& visit)
{
    using namespace element_fields;
    // The && chain sets the order of the fields and ends at the first one that fails, leaving the
    // later ones untouched. Since reading and writing both come through here, their order cannot
    // drift apart.
    return visit(keys::nodeRef(), structure<ObjectGUIDReference>(node.m_nodeRef)) &&
           visit(keys::nodeName(), node.m_nodeName) && visit(keys::positionKeys(), node.m_positionKeys) &&
           visit(keys::rotationKeys(), node.m_rotationKeys) && visit(keys::scaleKeys(), node.m_scaleKeys);
}

// The name and duration of an action or the duration of an animation: properties of the first pass.
template <class Visit>
bool_t visitDuration(double& duration, Visit& visit)
{
    return visit(keys::duration(), element_fields::property(duration));
}

} // namespace

// ---- qor::AnimationNode

template <typename T>
AnimationNode<T>::AnimationNode() : m_animationNodeReserved(nullptr)
{
    // The order matters: the object interface is ready before the companion receives this, and the
    // defaults are set last. The companion pointer is null until then.
    WObject::initObjectInterface();
    m_animationNodeReserved = new Companion(this);
    // The qualified name binds the call to this class's own version, whatever a derived class may
    // define.
    AnimationNode::init_This();
}

template <typename T>
AnimationNode<T>::~AnimationNode()
{
    AnimationNode::release_This();
    // The companion is given back through release(), not deleted, and only after the members have
    // been emptied.
    m_animationNodeReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, AnimationNode<T>, WObject, IAnimationNode<T>,
                                   QOR_ANIMATION_NODE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, AnimationNode<T>)
QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, AnimationNode<T>)

template <typename T>
unsigned int AnimationNode<T>::getClassVersion() const
{
    return 100;
}

// Reports just what WObject reports; the GUID held in m_nodeRef is not added.
template <typename T>
void AnimationNode<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WObject::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void AnimationNode<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WObject::collectGUIDsWhereAvailable(recursive, guids);
}

template <typename T>
void AnimationNode<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WObject::replaceGUIDsWhereAvailable(recursive, oldToNew);
    // The node refers to its element by GUID. Without this step it would go on naming the old GUID
    // after the elements have been given new ones.
    retargetGUIDReference(m_nodeRef, oldToNew);
}

template <typename T>
void AnimationNode<T>::init_This()
{
}

// Empties the five data members but leaves the companion alone, which the destructor releases
// itself, so the node can be filled again afterwards.
template <typename T>
void AnimationNode<T>::release_This()
{
    m_nodeRef.clear();
    m_nodeName.clear();
    m_positionKeys.clear();
    m_rotationKeys.clear();
    m_scaleKeys.clear();
}

template <typename T>
void AnimationNode<T>::copy_Backwards(const AnimationNode<T>* p_src)
{
    // The source must not be null; nothing beyond this assertion guards against it.
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // The setters are used so that their rules hold for copies too: the reference arrives
    // unresolved, and each track follows the Array's own rule for owned and bound keys. The
    // companion is not copied.
    setNodeReference(p_src->m_nodeRef);
    m_nodeName = p_src->m_nodeName;
    setPositionKeys(p_src->m_positionKeys);
    setRotationKeys(p_src->m_rotationKeys);
    setScaleKeys(p_src->m_scaleKeys);
}

template <typename T>
bool_t AnimationNode<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The base values precede the node's own in the file, so they have to be consumed first. On a
    // failure the fields read so far keep their new values.
    if (!WObject::readSerialized_This(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitNodeKeys(*this, reader);
}

template <typename T>
bool_t AnimationNode<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The writer gets the same pass flags as the base call above and shares headerFlag with it by
    // reference, so both parts take part in the same pass.
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitNodeKeys(*this, writer);
}

template <typename T>
const GUIDReference<IElement>& AnimationNode<T>::getNodeReference() const
{
    return m_nodeRef;
}
template <typename T>
GUIDReference<IElement>& AnimationNode<T>::getMutableNodeReference()
{
    return m_nodeRef;
}
// The GUID only: the reference is dirty and holds no object until it is resolved again.
template <typename T>
void AnimationNode<T>::setNodeReference(const GUIDReference<IElement>& reference)
{
    // Handing the node its own reference must change nothing: the assignment below would drop an
    // object that is already resolved.
    if (&reference == &m_nodeRef) return;
    m_nodeRef = reference;
}

template <typename T>
const String& AnimationNode<T>::getNodeName() const
{
    return m_nodeName;
}
template <typename T>
void AnimationNode<T>::setNodeName(const String& name)
{
    m_nodeName = name;
}

// The Array's copy alone: owned keys are copied, bound ones shared, and the node's own track handed
// back to it is kept rather than freed first.
#define QOR_DEFINE_ANIMATION_KEY_TRACK(Name, Key, member) \
    template <typename T> \
    const Array<Key<T> >& AnimationNode<T>::get##Name() const \
    { \
        return member; \
    } \
    template <typename T> \
    Array<Key<T> >& AnimationNode<T>::getMutable##Name() \
    { \
        return member; \
    } \
    template <typename T> \
    void AnimationNode<T>::set##Name(const Array<Key<T> >& keys) \
    { \
        member.copy(&keys); \
    }
// Each line defines three methods for one track; this one yields getPositionKeys,
// getMutablePositionKeys and setPositionKeys.
QOR_DEFINE_ANIMATION_KEY_TRACK(PositionKeys, AnimationPositionKey, m_positionKeys)
QOR_DEFINE_ANIMATION_KEY_TRACK(RotationKeys, AnimationRotationKey, m_rotationKeys)
QOR_DEFINE_ANIMATION_KEY_TRACK(ScaleKeys, AnimationScaleKey, m_scaleKeys)
#undef QOR_DEFINE_ANIMATION_KEY_TRACK

template <typename T>
AnimationNodeReserved<T>* AnimationNode<T>::getAnimationNodeReserved() const
{
    return m_animationNodeReserved;
}

// ---- qor::AnimationAction

template <typename T>
AnimationAction<T>::AnimationAction() : m_duration(0), m_animationActionReserved(nullptr)
{
    WObject::initObjectInterface();
    m_animationActionReserved = new Companion(this);
    // Puts the duration at 0 again, the value the initializer list has already given it.
    AnimationAction::init_This();
}

template <typename T>
AnimationAction<T>::~AnimationAction()
{
    AnimationAction::release_This();
    m_animationActionReserved->release();
}

// The GUID walks stay on the object: they never descend into the nodes.
QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, AnimationAction<T>, WObject, IAnimationAction<T>,
                                    QOR_ANIMATION_ACTION_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, AnimationAction<T>)

template <typename T>
unsigned int AnimationAction<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void AnimationAction<T>::init_This()
{
    m_duration = 0;
}

// Clears the name and the nodes only; the duration keeps its value until init_This or an
// assignment changes it.
template <typename T>
void AnimationAction<T>::release_This()
{
    m_name.clear();
    m_nodes.clear();
}

// A deep copy: the nodes are cloned with their container.
template <typename T>
void AnimationAction<T>::copy_Backwards(const AnimationAction<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_duration = p_src->m_duration;
    // Because the nodes are cloned, later edits to the nodes of the source do not reach this
    // action, nor the other way round.
    m_nodes.cloneFrom(p_src->m_nodes.get());
}

template <typename T>
bool_t AnimationAction<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    // The name and the duration are properties, so they are read ahead of the nodes, which are a
    // child object.
    if (!reader(keys::name(), element_fields::property(m_name)) || !visitDuration(m_duration, reader)) return 0;
    IArrayOfObjects* nodes = nullptr;
    bool_t found = 0;
    if (!readSingleObject(deserializer, keys::nodes(), found, &nodes, keys::arrayOfObjects())) return 0;
    // A file without nodes is no error: the read still succeeds and m_nodes stays as it was. When
    // they are found, the holder takes over the reference that came from the read, so there is no
    // release here.
    if (found) m_nodes.adopt(nodes);
    return 1;
}

template <typename T>
bool_t AnimationAction<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    // The order mirrors the read. The cast only drops const for the call, since the getter hands
    // out a const container.
    return writer(keys::name(), element_fields::property(m_name)) && visitDuration(m_duration, writer) &&
           writeMemberObject(serializer, keys::nodes(), const_cast<IArrayOfObjects*>(m_nodes.get()), propertyPass,
                             headerPass, headerFlag);
}

template <typename T>
const String& AnimationAction<T>::getName() const
{
    return m_name;
}
template <typename T>
void AnimationAction<T>::setName(const String& name)
{
    m_name = name;
}
template <typename T>
double AnimationAction<T>::getDuration() const
{
    return m_duration;
}
template <typename T>
void AnimationAction<T>::setDuration(double duration)
{
    m_duration = duration;
}
template <typename T>
const IArrayOfObjects* AnimationAction<T>::getNodes() const
{
    return m_nodes.get();
}
template <typename T>
IArrayOfObjects* AnimationAction<T>::getMutableNodes(bool_t addRef)
{
    return m_nodes.getMutable(addRef);
}
template <typename T>
void AnimationAction<T>::setNodesItems(const IArrayOfObjects* nodes, bool_t deep)
{
    m_nodes.setItems(nodes, deep);
}
template <typename T>
void AnimationAction<T>::clearNodes()
{
    m_nodes.clear();
}
template <typename T>
AnimationActionReserved<T>* AnimationAction<T>::getAnimationActionReserved() const
{
    return m_animationActionReserved;
}

// ---- qor::Animation

template <typename T>
Animation<T>::Animation() : m_duration(0), m_animationReserved(nullptr)
{
    WObject::initObjectInterface();
    m_animationReserved = new Companion(this);
    Animation::init_This();
}

template <typename T>
Animation<T>::~Animation()
{
    Animation::release_This();
    m_animationReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Animation<T>, WObject, IAnimation<T>,
                                    QOR_ANIMATION_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Animation<T>)

template <typename T>
unsigned int Animation<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void Animation<T>::init_This()
{
    m_duration = 0;
}

template <typename T>
void Animation<T>::release_This()
{
    // Only the map is dropped here; as with the action, the duration is left as it is.
    m_actions.clear();
}

// A deep copy: every action cloned with its nodes.
template <typename T>
void Animation<T>::copy_Backwards(const Animation<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_duration = p_src->m_duration;
    m_actions.cloneFrom(p_src->m_actions.get());
}

// "actions" is read as a list and keyed by each action's own name; the first action of a name
// wins, and an item that is no action of this scalar type is left out with a WARNING.
template <typename T>
bool_t Animation<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    if (!visitDuration(m_duration, reader)) return 0;
    IListOfObjects* list = nullptr;
    bool_t found = 0;
    if (!readSingleObject(deserializer, keys::actions(), found, &list, keys::listOfObjects())) return 0;
    // A missing or null list counts as success and leaves the current actions alone.
    if (!found || list == nullptr) return 1;
    // Passing 0 asks for no extra reference, so the map is only borrowed and must not be released
    // here.
    IHashMapOfObjects<String>* actions = getMutableActions(0);
    uint32_t position = 0;
    forEachItemOf(list, [&](IObject* item) {
        // The cast also fails for an action of the other scalar type: a double action inside a
        // float animation is skipped.
        IAnimationAction<T>* action = dynamic_cast<IAnimationAction<T>*>(item);
        if (item != nullptr && action == nullptr)
            QOR_LOG_WARNING("Item %u of the actions is no animation action of this scalar type, it is skipped",
                            position);
        // The map key is taken from the name at this moment. A later setName on the action does
        // not move it: an action read as "a" and renamed to "b" is still found under "a", and
        // under "b" only after the animation has been written and read again.
        if (action != nullptr && actions != nullptr) actions->pushBack(action->getName(), action, nullptr);
        // Null and skipped items are counted as well, so the number in the warning is the
        // zero-based place in the list: for an action, a null and a foreign object, it names item
        // 2.
        ++position;
    });
    // The list only carried the actions into the map, and the reference received from the read
    // ends here.
    list->release();
    return 1;
}

// The map goes out as a temporary list of its actions in map order (the keys are not carried).
template <typename T>
bool_t Animation<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                               bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    if (!visitDuration(m_duration, writer)) return 0;
    // The holder releases the temporary list when the function returns. The list is built anew on
    // each call, so every pass over the animation makes its own.
    CountedReference<IListOfObjects> list;
    if (const IHashMapOfObjects<String>* actions = m_actions.get()) {
        // adopt takes over the reference that came with the new object. If creation yields null,
        // the loop is skipped and a null pointer goes to writeMemberObject, just as when there is
        // no map at all.
        list.adopt(qor_createObject<IListOfObjects>());
        if (list.peek() != nullptr)
            for (auto it = actions->beginConst(); it != actions->endConst(); ++it) list.peek()->pushBack(it->m_second);
    }
    return writeMemberObject(serializer, keys::actions(), list.peek(), propertyPass, headerPass, headerFlag);
}

template <typename T>
double Animation<T>::getDuration() const
{
    return m_duration;
}
template <typename T>
void Animation<T>::setDuration(double duration)
{
    m_duration = duration;
}
template <typename T>
const IHashMapOfObjects<String>* Animation<T>::getActions() const
{
    return m_actions.get();
}
// With addRef 0 the caller borrows the map, as the read above does, and must not release it.
template <typename T>
IHashMapOfObjects<String>* Animation<T>::getMutableActions(bool_t addRef)
{
    return m_actions.getMutable(addRef);
}
template <typename T>
void Animation<T>::setActionsItems(const IHashMapOfObjects<String>* actions, bool_t deep)
{
    m_actions.setItems(actions, deep);
}
template <typename T>
void Animation<T>::clearActions()
{
    m_actions.clear();
}
template <typename T>
AnimationReserved<T>* Animation<T>::getAnimationReserved() const
{
    return m_animationReserved;
}

// The member definitions live in this source file, so other units can link only against the types
// instantiated here. A further scalar type needs a line for each of the three classes.
template class AnimationNode<float>;
template class AnimationNode<double>;
template class AnimationAction<float>;
template class AnimationAction<double>;
template class Animation<float>;
template class Animation<double>;

} // namespace qor
