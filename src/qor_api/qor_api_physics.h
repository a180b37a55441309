// The physics module's public interfaces: the 2D physics engine, which answers which element of the
// current scene lies under a point with a qor::CollisionEvent, and the collision attribute that makes
// an element hit-testable. Both are created by their registered names. Operation lists follow
// qor_api_object.h.
#ifndef QOR_API_PHYSICS_H
#define QOR_API_PHYSICS_H

#include "qor_api_project.h"

#define QOR_IPHYSICS_ENGINE2D_OPERATIONS(X) \
    X(bool_t, setResourcesHandler, (qor::IResourcesHandler* handler), (handler), ) \
    X(qor::CollisionEvent*, collisionBetweenOnePointAndSceneFloat, (const qor::Vector2<float>& point), (point), ) \
    X(qor::CollisionEvent*, collisionBetweenOnePointAndSceneDouble, (const qor::Vector2<double>& point), (point), ) \
    X(qor::IScene*, getCurrentScene, (bool_t addRef), (addRef), ) \
    X(void, setCurrentScene, (qor::IScene* scene), (scene), ) \
    X(qor::PhysicsEngine2DReserved*, getPhysicsEngine2DReserved, (), (), )

// The event parent: how many levels above the element hit the event is signalled.
#define QOR_ICOLLISION_ATTRIBUTE_OPERATIONS(X) \
    X(uint32_t, getEventParent, (), (), const) \
    X(void, setEventParent, (uint32_t levels), (levels), ) \
    X(const qor::String&, getEventString, (), (), const) \
    X(void, setEventString, (const qor::String& eventString), (eventString), ) \
    X(qor::CollisionAttributeReserved*, getCollisionAttributeReserved, (), (), )

#define QOR_PHYSICS_INTERFACES(X) \
    X(PhysicsEngine2D, IObject, QOR_IPHYSICS_ENGINE2D_OPERATIONS, QOR_PHYSICS_ENGINE_2D_CLASS_GUID) \
    X(CollisionAttribute, IPhysicsAttribute, QOR_ICOLLISION_ATTRIBUTE_OPERATIONS, QOR_COLLISION_ATTRIBUTE_CLASS_GUID)

namespace qor {

QOR_PHYSICS_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)

// The record of a point hit test: the element hit, the name of the collision region ("WidgetMove",
// "DockingLayoutHSeparator", ...), the index that goes with the region, the element to which the
// event is signalled, and whether the event is to be discarded. No framework object: not counted,
// released once by its owner. It checks nothing; either element may be null.
class CollisionEvent {
public:
    // Takes over one reference on object and one on parent, which the caller added; copies string.
    CollisionEvent(IElement* object, const String& string, uint32_t index, IElement* parent, bool_t deletePending)
        : m_object(object), m_string(string), m_index(index), m_parent(parent), m_deletePending(deletePending)
    {
    }
    // Releases the element hit, then the parent.
    virtual ~CollisionEvent()
    {
        if (m_object != nullptr) m_object->release();
        if (m_parent != nullptr) m_parent->release();
    }

    // The elements without an added reference.
    virtual IElement* getObject() const { return m_object; }
    virtual const String& getString() const { return m_string; }
    virtual uint32_t getIndex() const { return m_index; }
    virtual IElement* getParent() const { return m_parent; }
    virtual bool_t isDeletePending() const { return m_deletePending; }
    virtual void release() { delete this; }

    IElement* m_object;
    String m_string;
    uint32_t m_index;
    IElement* m_parent;
    bool_t m_deletePending;

private:
    // It owns two references: a copy would release them twice.
    CollisionEvent(const CollisionEvent&) = delete;
    CollisionEvent& operator=(const CollisionEvent&) = delete;
};

} // namespace qor

#define QOR_DECLARE_PHYSICS_INTERFACE_NAME(Name, Base, OPERATIONS, classGUID) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name, #Name)
QOR_PHYSICS_INTERFACES(QOR_DECLARE_PHYSICS_INTERFACE_NAME)
#undef QOR_DECLARE_PHYSICS_INTERFACE_NAME

#endif
