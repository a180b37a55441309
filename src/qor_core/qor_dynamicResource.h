// qor::DynamicResource: a resource that carries another resource packed as the bytes of a qbf file,
// unpacks it on demand and keeps the packed resource's GUID.
#ifndef QOR_CORE_DYNAMIC_RESOURCE_H
#define QOR_CORE_DYNAMIC_RESOURCE_H

#include "qor_resource.h"

namespace qor {

// Companion of the dynamic level.
QOR_DECLARE_BACKWARDS_RESERVED(DynamicResourceReserved, DynamicResource, IDynamicResource)

class DynamicResource : public Resource, public virtual IDynamicResource {
public:
    DynamicResource();
    ~DynamicResource() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IDYNAMIC_RESOURCE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const qor::DynamicResource* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header, bool_t& found);

    guid_t m_resourceGUID;
    bool_t m_readOnly;
    // Owns its bytes, unless taken from an array that only refers to bytes it does not own.
    Array<unsigned char> m_packedData;
    // One reference held, or null.
    IResource* m_unpackedResource;
    DynamicResourceReserved* m_dynamicResourceReserved;

private:
    DynamicResource(const DynamicResource&) = delete;
    DynamicResource& operator=(const DynamicResource&) = delete;

    // Drops the unpacked resource: delete-pending, then the held reference.
    void dropUnpackedResource();
    // Takes resource (its reference already counted for this object) as the unpacked resource and
    // copies its block and GUID.
    void adoptUnpackedResource(IResource* resource);
    // Empties the packed bytes, then saves the unpacked resource into them as a qbf file.
    bool_t savePackedData(bool_t saveDeferredFiles);
};

} // namespace qor

#endif
