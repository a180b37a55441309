/*
 * Adds two values, an event parent level and an event string, to a physics attribute and carries
 * them through its lifecycle. Copying, reading and writing run the WPhysicsAttribute level first
 * and then handle these two. Reading and writing go through one visitor function, so both
 * directions use the same keys in the same order.
 */
#include "qor_collisionAttribute.h"

#include "qor_elementFields.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(eventParent, "eventParent")
QOR_SERIALIZED_KEY(eventString, "eventString")
} // namespace keys

// The level's keys in file order, after the physics attribute's: both written as content values,
// so a text format's property pass writes nothing of this level.
template <class Visit>
bool_t visitCollisionKeys(CollisionAttribute& attribute, Visit& visit)
{
    // The && stops at the first failure, so eventString is not visited once eventParent has
    // failed. A field added here is both read and written.
    return visit(keys::eventParent(), attribute.m_eventParent) && visit(keys::eventString(), attribute.m_eventString);
}

} // namespace

CollisionAttribute::CollisionAttribute() : m_eventParent(1), m_collisionAttributeReserved(nullptr)
{
    WPhysicsAttribute::initObjectInterface();
    m_collisionAttributeReserved = new Companion(this);
    // The qualified call binds to this class's own level, without virtual dispatch.
    CollisionAttribute::init_This();
}

CollisionAttribute::~CollisionAttribute()
{
    // This level is released while the companion, which was given this object's pointer, still
    // exists; the companion goes last.
    CollisionAttribute::release_This();
    m_collisionAttributeReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(CollisionAttribute, WPhysicsAttribute, ICollisionAttribute,
                                 QOR_COLLISION_ATTRIBUTE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(CollisionAttribute)

unsigned int CollisionAttribute::getClassVersion() const { return 100; }

// The string is left as it is: only release_This empties it.
void CollisionAttribute::init_This() { m_eventParent = 1; }

void CollisionAttribute::release_This() { m_eventString.clear(); }

void CollisionAttribute::copy_Backwards(const CollisionAttribute* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WPhysicsAttribute::copy_Backwards(p_src);
    m_eventParent = p_src->m_eventParent;
    m_eventString = p_src->m_eventString;
}

bool_t CollisionAttribute::readSerialized_Backwards(IDeserializer* deserializer)
{
    // A failed base level ends the read before either value here is touched.
    if (!WPhysicsAttribute::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitCollisionKeys(*this, reader);
}

bool_t CollisionAttribute::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    if (!WPhysicsAttribute::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitCollisionKeys(*this, writer);
}

uint32_t CollisionAttribute::getEventParent() const { return m_eventParent; }
void CollisionAttribute::setEventParent(uint32_t levels) { m_eventParent = levels; }
const String& CollisionAttribute::getEventString() const { return m_eventString; }
void CollisionAttribute::setEventString(const String& eventString) { m_eventString = eventString; }
// The companion stays owned by the attribute, whose destructor releases it.
CollisionAttributeReserved* CollisionAttribute::getCollisionAttributeReserved() { return m_collisionAttributeReserved; }

} // namespace qor
