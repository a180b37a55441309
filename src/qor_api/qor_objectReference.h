// Value records that name another object or resource: by name (qor::ObjectNameReference), by GUID
// (qor::ObjectGUIDReference), by GUID and input index (qor::ObjectInputGUIDReference), by GUID with
// a rank (qor::RankGUIDPair) or a content digest (qor::GUIDDigestPair), and by GUID with a sub-data
// index (qor::ResourceID, qor::NamedResourceID). The name and GUID references keep their held object
// in qor::HeldObjectReference.
//
// They are no framework objects (no class GUID, no reference count) and are embedded by value. The
// three references may hold the object their name or GUID stands for, with one counted reference on
// it; they never look it up themselves: the holder resolves the reference, binds the result with
// refObject and clears the dirty flag. The held object is neither serialized nor copied.
#ifndef QOR_API_OBJECT_REFERENCE_H
#define QOR_API_OBJECT_REFERENCE_H

#include "qor_api_core.h"
#include "qor_constantNameMap.h"
#include "qor_api_object.h"
#include "qor_serializedField.h"
#include "qor_serializer.h"
#include "qor_string.h"
#include "qor_valueRecord.h"
#include "qor_variableReference.h"

#include <cstdint>

namespace qor {

namespace objectReferenceKeys {
QOR_SERIALIZED_KEY(nameRef, "nameRef")
QOR_SERIALIZED_KEY(guidRef, "guidRef")
QOR_SERIALIZED_KEY(inputIndex, "inputIndex")
QOR_SERIALIZED_KEY(rank, "rank")
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(digestRef, "digestRef")
QOR_SERIALIZED_KEY(subDataID, "subDataID")
} // namespace objectReferenceKeys

// Sub-data indices with a name: no sub-data selected, and the largest index.
constexpr uint32_t RESOURCE_SUB_DATA_ID_NONE = 0xFFFFFFFEu;
constexpr uint32_t RESOURCE_SUB_DATA_ID_MAX = 0xFFFFFFFFu;

// Name callback of "subDataID": "NONE" <-> 0xFFFFFFFE, "MAX" <-> 0xFFFFFFFF; false for anything else,
// so that the text formats fall back to the number.
inline bool_t constantMapCallbackUInt32(String& name, uint32_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint32_t>::Entry entries[] = {
        {"NONE", RESOURCE_SUB_DATA_ID_NONE},
        {"MAX", RESOURCE_SUB_DATA_ID_MAX},
    };
    static const ConstantNameMap<uint32_t> map(entries);
    return map.convert(name, value, nameToValue);
}

// ---- the held object of the name and GUID references

// One counted reference on the object that the holder bound, and the dirty flag that tells the
// holder to resolve the reference again. Neither is serialized, and a copy starts unbound and dirty.
struct HeldObjectReference : public ValueRecord {
    QOR_VALUE_RECORD_FRAME(HeldObjectReference, ValueRecord)

    virtual IObject* getObject() const { return m_object; }
    virtual void setDirty(bool_t dirty) { m_dirty = dirty; }
    virtual bool_t isDirty() const { return m_dirty; }

    void init_This()
    {
        m_object = nullptr;
        m_dirty = 1;
    }
    void release_This()
    {
        if (m_object != nullptr) m_object->release();
        m_object = nullptr;
    }
    void copy_This(const HeldObjectReference&) {}
    bool_t readSerialized_This(IDeserializer*) { return 1; }
    bool_t writeSerialized_This(ISerializer*, bool_t, bool_t, bool_t&) { return 1; }

    IObject* m_object = nullptr;
    bool_t m_dirty = 1;

protected:
    // Holds object (a new counted reference) in place of the held one, and marks the reference dirty.
    void holdObject(IObject* object)
    {
        // The new reference first: binding the held object again keeps it alive.
        if (object != nullptr) object->addRef();
        if (m_object != nullptr) m_object->release();
        m_object = object;
        m_dirty = 1;
    }
};

// ---- qor::ObjectNameReference

struct ObjectNameReference : public HeldObjectReference {
    QOR_VALUE_RECORD_FRAME(ObjectNameReference, HeldObjectReference)

    // Binds object (a new counted reference) in place of the held one. With an object, an empty
    // name keeps the stored name; without one, the name replaces it, empty included.
    virtual void refObject(IObject* object, const String& name)
    {
        if ((object == nullptr || name.m_size > 1) && &name != &m_name) m_name = name;
        holdObject(object);
    }
    virtual const String& getName() const { return m_name; }

    void init_This() {}
    void release_This() { m_name.clear(); }
    // The copy is unbound and dirty, with the source's name; the source is not changed.
    void copy_This(const ObjectNameReference& source)
    {
        refObject(nullptr, source.m_name);
        m_dirty = 1;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return deserializer->readSingleStringVariable(objectReferenceKeys::nameRef(), found, m_name, nullptr);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        return writeSingleStringField(serializer, objectReferenceKeys::nameRef(), m_name, propertyPass, headerPass,
                                      headerFlag);
    }

    String m_name;
};

// ---- qor::ObjectGUIDReference

struct ObjectGUIDReference : public HeldObjectReference {
    QOR_VALUE_RECORD_FRAME(ObjectGUIDReference, HeldObjectReference)
    ObjectGUIDReference(IObject* object, const guid_t& guid) : ObjectGUIDReference() { refObject(object, guid); }

    // Binds object in place of the held one. With an object, a zero GUID keeps the stored GUID;
    // without one, the GUID replaces it, zero included.
    virtual void refObject(IObject* object, const guid_t& guid)
    {
        if (object == nullptr || !isNullGUID(guid)) m_guid = guid;
        holdObject(object);
    }
    virtual const guid_t& getGUID() const { return m_guid; }
    // The held object is kept: the holder finds out from the dirty flag that it must look again.
    virtual void setGUID(const guid_t& guid)
    {
        m_guid = guid;
        m_dirty = 1;
    }

    void init_This() {}
    void release_This() { m_guid = guid_t(); }
    void copy_This(const ObjectGUIDReference& source)
    {
        refObject(nullptr, source.m_guid);
        m_dirty = 1;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        return readGUIDField(deserializer, objectReferenceKeys::guidRef(), m_guid);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        return writeGUIDField(serializer, objectReferenceKeys::guidRef(), m_guid, propertyPass, headerPass, headerFlag);
    }

    guid_t m_guid{};
};

// ---- qor::ObjectInputGUIDReference

// A GUID reference that carries an input index, whose meaning belongs to the holder.
struct ObjectInputGUIDReference : public ObjectGUIDReference {
    QOR_VALUE_RECORD_FRAME(ObjectInputGUIDReference, ObjectGUIDReference)
    ObjectInputGUIDReference(IObject* object, const guid_t& guid, uint32_t inputIndex) : ObjectInputGUIDReference()
    {
        refObject(object, guid);
        m_inputIndex = inputIndex;
    }

    virtual void refObjectInputIndex(IObject* object, const guid_t& guid, uint32_t inputIndex)
    {
        refObject(object, guid);
        m_inputIndex = inputIndex;
    }
    virtual uint32_t getInputIndex() const { return m_inputIndex; }

    void init_This() { m_inputIndex = 0; }
    void release_This() {}
    void copy_This(const ObjectInputGUIDReference& source) { m_inputIndex = source.m_inputIndex; }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return deserializer->readSingleUInt32Variable(objectReferenceKeys::inputIndex(), found, m_inputIndex, nullptr);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        return writeSingleUInt32Field(serializer, objectReferenceKeys::inputIndex(), m_inputIndex, propertyPass,
                                      headerPass, headerFlag);
    }

    uint32_t m_inputIndex = 0;
};

// ---- qor::RankGUIDPair

struct RankGUIDPair : public ValueRecord {
    QOR_VALUE_RECORD_FRAME(RankGUIDPair, ValueRecord)
    RankGUIDPair(int32_t rank, const guid_t& guid) : RankGUIDPair()
    {
        m_rank = rank;
        m_guid = guid;
    }

    void init_This() { m_rank = 0; }
    void release_This() { m_guid = guid_t(); }
    void copy_This(const RankGUIDPair& source)
    {
        m_rank = source.m_rank;
        m_guid = source.m_guid;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        if (!deserializer->readSingleInt32Variable(objectReferenceKeys::rank(), found, m_rank, nullptr)) return 0;
        return readGUIDField(deserializer, objectReferenceKeys::guidRef(), m_guid);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        if (!writeSingleInt32Field(serializer, objectReferenceKeys::rank(), m_rank, propertyPass, headerPass,
                                   headerFlag))
            return 0;
        return writeGUIDField(serializer, objectReferenceKeys::guidRef(), m_guid, propertyPass, headerPass, headerFlag);
    }

    int32_t m_rank = 0;
    guid_t m_guid{};
};

// ---- qor::GUIDDigestPair

struct GUIDDigestPair : public ValueRecord {
    QOR_VALUE_RECORD_FRAME(GUIDDigestPair, ValueRecord)
    GUIDDigestPair(const String& name, const guid_t& guid, const guid_t& digest) : GUIDDigestPair()
    {
        m_name = name;
        m_guid = guid;
        m_digest = digest;
    }

    void init_This() {}
    void release_This()
    {
        m_name.clear();
        m_guid = guid_t();
        m_digest = guid_t();
    }
    void copy_This(const GUIDDigestPair& source)
    {
        if (&source == this) return;
        m_name = source.m_name;
        m_guid = source.m_guid;
        m_digest = source.m_digest;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        if (!deserializer->readSingleStringVariable(objectReferenceKeys::name(), found, m_name, nullptr)) return 0;
        if (!readGUIDField(deserializer, objectReferenceKeys::guidRef(), m_guid)) return 0;
        return readGUIDField(deserializer, objectReferenceKeys::digestRef(), m_digest);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        if (!writeSingleStringField(serializer, objectReferenceKeys::name(), m_name, propertyPass, headerPass,
                                    headerFlag))
            return 0;
        if (!writeGUIDField(serializer, objectReferenceKeys::guidRef(), m_guid, propertyPass, headerPass, headerFlag))
            return 0;
        return writeGUIDField(serializer, objectReferenceKeys::digestRef(), m_digest, propertyPass, headerPass,
                              headerFlag);
    }

    String m_name;
    guid_t m_guid{};
    guid_t m_digest{};
};

// ---- qor::ResourceID

// The field of a resource ID that a reflection path names.
enum class ResourceIDField : unsigned int { NONE, GUID, SUB_DATA_ID, NAME };

// A resource by GUID, with the index of one item of its data (a sub-image of an image resource).
struct ResourceID : public ValueRecord {
    QOR_VALUE_RECORD_FRAME(ResourceID, ValueRecord)
    ResourceID(const guid_t& guid, uint32_t subDataID) : ResourceID()
    {
        m_guid = guid;
        m_subDataID = subDataID;
    }

    // A new reference on the field that path names (findFieldByPath), owned by the caller, or null.
    virtual VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    // The field that a reflection path names: a key of the record, with nothing after it.
    virtual ResourceIDField findFieldByPath(const String& path) const;

    void init_This() { m_subDataID = RESOURCE_SUB_DATA_ID_NONE; }
    void release_This() { m_guid = guid_t(); }
    void copy_This(const ResourceID& source)
    {
        m_guid = source.m_guid;
        m_subDataID = source.m_subDataID;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        if (!readGUIDField(deserializer, objectReferenceKeys::guidRef(), m_guid)) return 0;
        bool_t found = 0;
        return deserializer->readSingleUInt32Variable(objectReferenceKeys::subDataID(), found, m_subDataID,
                                                      constantMapCallbackUInt32);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        if (!writeGUIDField(serializer, objectReferenceKeys::guidRef(), m_guid, propertyPass, headerPass, headerFlag))
            return 0;
        // The header declaration is a plain UInt32; values pass the "NONE"/"MAX" names.
        return writeSingleUInt32Field(serializer, objectReferenceKeys::subDataID(), m_subDataID, propertyPass,
                                      headerPass, headerFlag, headerPass ? nullptr : constantMapCallbackUInt32);
    }

    guid_t m_guid{};
    uint32_t m_subDataID = RESOURCE_SUB_DATA_ID_NONE;
};

// ---- qor::NamedResourceID

// A resource ID with an entry name (a resource's thumbnails are kept as named resource IDs).
struct NamedResourceID : public ResourceID {
    QOR_VALUE_RECORD_FRAME(NamedResourceID, ResourceID)
    NamedResourceID(const String& name, const guid_t& guid, uint32_t subDataID) : NamedResourceID()
    {
        m_name = name;
        m_guid = guid;
        m_subDataID = subDataID;
    }
    // "name" itself; any other root is resolved by the resource ID with the whole path.
    ResourceIDField findFieldByPath(const String& path) const override;

    void init_This() {}
    void release_This() { m_name.clear(); }
    void copy_This(const NamedResourceID& source)
    {
        if (&source != this) m_name = source.m_name;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return deserializer->readSingleStringVariable(objectReferenceKeys::name(), found, m_name, nullptr);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        return writeSingleStringField(serializer, objectReferenceKeys::name(), m_name, propertyPass, headerPass,
                                      headerFlag);
    }

    String m_name;
};

// ---- typed forms: qor::GUIDReference<I>, qor::NameReference<I>, qor::ExpressionNodeReference<I>

// A GUID reference whose holder expects an object of interface I: the type gives the holder's setters
// a typed parameter. No field of its own; everything else is the untyped reference's.
template <class I>
struct GUIDReference : public ObjectGUIDReference {
    using ObjectGUIDReference::ObjectGUIDReference;
    ~GUIDReference() override {}
};

// A name reference whose holder expects an object of interface I.
template <class I>
struct NameReference : public ObjectNameReference {
    using ObjectNameReference::ObjectNameReference;
    ~NameReference() override {}
};

// An input reference (GUID and input index) whose holder expects a node of interface I: the inputs
// of expression graphs such as the material stages. No field of its own.
template <class I>
struct ExpressionNodeReference : public ObjectInputGUIDReference {
    using ObjectInputGUIDReference::ObjectInputGUIDReference;
    ~ExpressionNodeReference() override {}
};

} // namespace qor

#endif
