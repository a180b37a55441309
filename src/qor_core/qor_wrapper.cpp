#include "qor_wrapper.h"

#include "qor_threading.h"

// The three counting operations are the wrapper's own; every other qor::IObject operation is
// forwarded. A marker macro per own operation lets the forwarders be generated from the operation
// list while skipping exactly those three.
#define QOR_WOBJECT_OWN_OPERATION_MARK ~, 1
#define QOR_WOBJECT_OWN_getRefCount QOR_WOBJECT_OWN_OPERATION_MARK
#define QOR_WOBJECT_OWN_addRef QOR_WOBJECT_OWN_OPERATION_MARK
#define QOR_WOBJECT_OWN_release QOR_WOBJECT_OWN_OPERATION_MARK

#define QOR_WOBJECT_SECOND(first, second, ...) second
#define QOR_WOBJECT_IS_MARKED_(...) QOR_WOBJECT_SECOND(__VA_ARGS__, 0, ~)
#define QOR_WOBJECT_IS_MARKED(probe) QOR_WOBJECT_IS_MARKED_(probe)
#define QOR_WOBJECT_CAT_(a, b) a##b
#define QOR_WOBJECT_CAT(a, b) QOR_WOBJECT_CAT_(a, b)

// Forwarder (selector 0) or nothing (selector 1, an own operation defined below by hand).
#define QOR_WOBJECT_MEMBER_0(result, name, parameters, arguments, qualifiers) \
    result WObject::name parameters qualifiers { return m_interfaceObject->name arguments; }
#define QOR_WOBJECT_MEMBER_1(result, name, parameters, arguments, qualifiers)
#define QOR_WOBJECT_MEMBER(result, name, parameters, arguments, qualifiers) \
    QOR_WOBJECT_CAT(QOR_WOBJECT_MEMBER_, QOR_WOBJECT_IS_MARKED(QOR_WOBJECT_OWN_##name)) \
    (result, name, parameters, arguments, qualifiers)

namespace qor {

WObject::WObject() : m_interfaceObject(nullptr), m_refCount(0) {}

WObject::~WObject()
{
    QOR_ASSERT(m_interfaceObject != NULL);
    // A held object that outlives this wrapper (another owner keeps it) must not keep pointing at
    // it: hand its top level back to itself. Through a chain this reaches the innermost object.
    if (m_interfaceObject->getTLIObject() == static_cast<IObject*>(this))
        m_interfaceObject->setTLIObject(m_interfaceObject);
    m_interfaceObject->release();
}

void WObject::initObjectInterface()
{
    if (m_interfaceObject != NULL) return;
    IObject* object = qor_createObject<IObject>();
    if (object == NULL) qor_assertFailed(__PRETTY_FUNCTION__, "m_interfaceObject != NULL");
    object->setTLIObject(this);
    bindInterface(object);
}

QOR_IOBJECT_OPERATIONS(QOR_WOBJECT_MEMBER)

unsigned int WObject::getRefCount() const { return m_refCount; }

IObject* WObject::addRef()
{
    qor_interlockedIncrementUInt32(&m_refCount);
    return this;
}

void WObject::release()
{
    // The test for the last owner is a separate read: two threads must not drop the last two
    // references of one wrapper at the same time.
    if (m_refCount != 0) {
        qor_interlockedDecrementUInt32(&m_refCount);
        return;
    }
    delete this;
}

void WObject::init_This() { m_interfaceObject->getObjectReserved()->init_This(); }

void WObject::release_This() { m_interfaceObject->getObjectReserved()->release_This(); }

void WObject::copy_This(const WObject* p_src)
{
    QOR_ASSERT(p_src != NULL);
    m_interfaceObject->getObjectReserved()->copy_This(p_src->m_interfaceObject);
}

bool_t WObject::readSerialized_This(IDeserializer* deserializer)
{
    return m_interfaceObject->getObjectReserved()->readSerialized_This(deserializer);
}

bool_t WObject::writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& out)
{
    return m_interfaceObject->getObjectReserved()->writeSerialized_This(serializer, propertyPass, headerPass, out);
}

} // namespace qor
