// qor::CollisionAttribute, the physics attribute that makes a scene element a named hit region: the
// hit-test hands out its event string as the region's name and addresses the event to the ancestor
// eventParent levels above the element hit (1, the direct parent, by default; 0, none). It extends
// the project module's physics attribute through its wrapper, which keeps the object level.
#ifndef QOR_PHYSICS_COLLISION_ATTRIBUTE_H
#define QOR_PHYSICS_COLLISION_ATTRIBUTE_H

#include "qor_api_physics.h"
#include "qor_backwardsReserved.h"
#include "qor_projectWrappers.h"

namespace qor {

class CollisionAttribute : public WPhysicsAttribute, public virtual ICollisionAttribute {
public:
    typedef BackwardsReserved<CollisionAttribute, ICollisionAttribute, CollisionAttributeReserved> Companion;

    CollisionAttribute();
    ~CollisionAttribute() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_ICOLLISION_ATTRIBUTE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same); each runs the wrapper's
    // level, the held physics attribute's, first.
    void init_This();
    void release_This();
    void copy_Backwards(const CollisionAttribute* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_eventParent;
    String m_eventString;
    Companion* m_collisionAttributeReserved;

private:
    CollisionAttribute(const CollisionAttribute&) = delete;
    CollisionAttribute& operator=(const CollisionAttribute&) = delete;
};

} // namespace qor

#endif
