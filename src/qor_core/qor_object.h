// qor::Object: the base implementation of every framework class, and the companion template that
// gives each class's wrapper access to that class's own level operations.
#ifndef QOR_CORE_OBJECT_H
#define QOR_CORE_OBJECT_H

#include "qor_api_core.h"
#include "qor_classGUIDs.h"
#include "qor_copySource.h"
#include "qor_log.h"
#include "qor_api_object.h"
#include "qor_serializer.h"

#define QOR_DECLARE_OVERRIDE_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override;

namespace qor {

// Companion of a class: forwards to the level operations of exactly the class Owner (never a
// derived level), so a wrapper that extends an object can chain the levels like a base class.
template <class Owner>
class Reserved {
public:
    explicit Reserved(Owner* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    virtual ~Reserved() {}

    virtual void init_This()
    {
        QOR_ASSERT(m_object != NULL);
        m_object->Owner::init_This();
    }
    virtual void release_This()
    {
        QOR_ASSERT(m_object != NULL);
        m_object->Owner::release_This();
    }
    virtual void copy_This(const IObject* source)
    {
        QOR_ASSERT(m_object != NULL);
        copyFromResolvedSource(static_cast<const Owner*>(m_object), source, __PRETTY_FUNCTION__,
                               [this](const Owner* resolved) { m_object->Owner::copy_This(resolved); });
    }
    virtual bool_t readSerialized_This(IDeserializer* deserializer)
    {
        QOR_ASSERT(m_object != NULL);
        return m_object->Owner::readSerialized_This(deserializer);
    }
    virtual bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& out)
    {
        QOR_ASSERT(m_object != NULL);
        return m_object->Owner::writeSerialized_This(serializer, propertyPass, headerPass, out);
    }
    virtual void release() { delete this; }

    Owner* m_object;

private:
    Reserved(const Reserved&) = delete;
    Reserved& operator=(const Reserved&) = delete;
};

class Object;

class ObjectReserved : public Reserved<Object> {
public:
    explicit ObjectReserved(Object* owner) : Reserved<Object>(owner) {}
};

class Object : public virtual IObject {
public:
    Object();
    ~Object() override;

    QOR_IOBJECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Level operations of the Object level; derived classes call them for their base level.
    void init_This();
    void release_This();
    void copy_This(const Object* p_src);
    bool_t readSerialized_This(IDeserializer* deserializer);
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& out);

    // The version read with the object's data (the writer writes the class version).
    unsigned int m_version;
    ICompressionInfo* m_compressionInfo;
    ObjectReserved* m_objectReserved;
    // Created lazily by getGUID, hence mutable.
    mutable guid_t m_guid;
    String* m_deferredFile;
    bool_t m_deferredFileReadOnly;
    // Owners beyond the first.
    volatile unsigned int m_refCount;
    bool_t m_dirty;
    bool_t m_deletePending;
    // Outermost object representing this one; not counted, never null.
    IObject* m_tli;

private:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
};

// The GUID text written under "guid": empty for no GUID, else the 8-4-4-4-12 lower-case form.
String getSerializedGUIDText(const guid_t& guid);

} // namespace qor

#endif
