/*
 * Carries one resource inside another in two forms: the packed bytes of a qbf file and a live
 * object. Unpacking loads the bytes into a live object, packing saves it back, and writing to a
 * stream refreshes the bytes first unless the read-only flag is set. A live object comes in
 * through adoptUnpackedResource and goes out through dropUnpackedResource, which together keep the
 * single held reference. Copying and reading transfer the GUID, flag and bytes but no live object,
 * so the receiver has to unpack for itself.
 */
#include "qor_dynamicResource.h"

#include "qor_fileContainer.h"

namespace qor {

namespace {

// The first three are field names in the stream. packedFormat is the format name given to both
// load and save; the two must agree, or saved bytes could not be unpacked.
QOR_SERIALIZED_KEY(resourceGUIDKey, "resourceGUID")
QOR_SERIALIZED_KEY(readOnlyKey, "readOnly")
QOR_SERIALIZED_KEY(packedDataKey, "packedData")
QOR_SERIALIZED_KEY(packedFormat, "qbf")
// The current working directory.
QOR_SERIALIZED_KEY(workingDirectory, "")

} // namespace

// ---- DynamicResource

DynamicResource::DynamicResource()
    : m_resourceGUID(), m_readOnly(0), m_unpackedResource(nullptr), m_dynamicResourceReserved(nullptr)
{
    m_dynamicResourceReserved = new DynamicResourceReserved(this);
    DynamicResource::init_This();
}

DynamicResource::~DynamicResource()
{
    // Also drops the live resource, so an object that still holds one can simply be destroyed.
    DynamicResource::release_This();
    m_dynamicResourceReserved->release();
}

// A dynamic source copies whole; a plain resource gives the resource level only, the dynamic
// fields staying cleared. Anything else is refused as no resource.
void DynamicResource::copyUnsafe(const IObject* source)
{
    const DynamicResource* dynamicSource = resolveCopySource(this, source);
    // A null source takes the dynamic path too, so only a non-null object of another class reaches
    // the plain Resource attempt below.
    if (dynamicSource != nullptr || source == nullptr) {
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const DynamicResource* resolved) {
            clear();
            DynamicResource::copy_Backwards(resolved);
        });
        return;
    }
    copyFromResolvedSource<Resource>(this, source, __PRETTY_FUNCTION__, [this](const Resource* resolved) {
        clear();
        Resource::copy_Backwards(resolved);
    });
}

QOR_DEFINE_OBJECT_LIFECYCLE(DynamicResource, Resource)
QOR_DEFINE_OBJECT_NAMES(DynamicResource, Resource, IDynamicResource, QOR_DYNAMIC_RESOURCE_CLASS_GUID)
// The packed resource's GUID, bytes and live object are not walked.
QOR_DEFINE_OBJECT_WALKS(DynamicResource, Resource)
QOR_DEFINE_OBJECT_CLEARING_READ(DynamicResource)
QOR_DEFINE_OBJECT_WRITE_FRAME(DynamicResource)

void DynamicResource::init_This()
{
    // The pointer is overwritten without a release, so this may run only on a new object or after
    // release_This; otherwise the held reference would be lost.
    m_readOnly = 0;
    m_unpackedResource = nullptr;
}

void DynamicResource::release_This()
{
    m_resourceGUID = guid_t();
    m_packedData.clear();
    dropUnpackedResource();
}

void DynamicResource::copy_Backwards(const qor::DynamicResource* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // Keeps the packed bytes from being copied onto themselves.
    if (p_src == this) return;
    Resource::copy_Backwards(p_src);
    m_resourceGUID = p_src->m_resourceGUID;
    m_readOnly = p_src->m_readOnly;
    // Only the bytes are copied, not the source's live object. Changes made to that object since
    // it was last packed are therefore absent from the copy.
    m_packedData.copy(&p_src->m_packedData);
}

bool_t DynamicResource::readSerialized_Backwards(IDeserializer* deserializer)
{
    // Reading only fills in the fields; the live object appears when unpackResourceFromPackedData
    // is called.
    if (!Resource::readSerialized_Backwards(deserializer)) return 0;
    if (!readGUIDField(deserializer, resourceGUIDKey(), m_resourceGUID)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleBooleanVariable(readOnlyKey(), found, m_readOnly, nullptr)) return 0;
    return deserializer->readMultipleUInt8Variables(packedDataKey(), found, m_packedData, nullptr);
}

bool_t DynamicResource::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header,
                                                  bool_t& found)
{
    if (!Resource::writeSerialized_Backwards(serializer, propertyPass, header, found)) return 0;
    if (!writeGUIDField(serializer, resourceGUIDKey(), m_resourceGUID, propertyPass, header, found)) return 0;
    if (!writeSingleBooleanField(serializer, readOnlyKey(), m_readOnly, propertyPass, header, found)) return 0;
    // The header pass skips the refresh and the property pass ends before it, so the live object
    // is saved only in the pass that writes the bytes.
    if (!header) {
        if (propertyPass) return 1;
        // The bytes follow the live object unless they are frozen.
        if (m_unpackedResource != nullptr && !m_readOnly && !savePackedData(serializer->hasSaveDeferredFiles())) {
            QOR_LOG_WARNING("Unable to serialize resource to packed data with qbf format");
            return 0;
        }
    }
    return writeBytesField(serializer, packedDataKey(), m_packedData, propertyPass, header, found);
}

const guid_t& DynamicResource::getResourceGUID() const { return m_resourceGUID; }
void DynamicResource::setResourceGUID(const guid_t& guid) { m_resourceGUID = guid; }
bool_t DynamicResource::isReadOnly() const { return m_readOnly; }
// The flag holds back only the refresh during a stream write; packResourceToPackedData does not
// consult it.
void DynamicResource::setReadOnly(bool_t readOnly) { m_readOnly = readOnly; }
const Array<unsigned char>& DynamicResource::getPackedData() const { return m_packedData; }
Array<unsigned char>& DynamicResource::getMutablePackedData() { return m_packedData; }
// Leaves the live object and the GUID as they are. If a live object is held and the read-only flag
// is off, the next stream write replaces these bytes with that object's.
void DynamicResource::setPackedData(const Array<unsigned char>& data) { m_packedData.copy(&data); }

IResource* DynamicResource::getUnpackedResource(bool_t addReference) const
{
    // With addReference the caller owes a release(); without it the pointer is good only while
    // this object keeps the resource.
    if (addReference && m_unpackedResource != nullptr) m_unpackedResource->addRef();
    return m_unpackedResource;
}

void DynamicResource::setUnpackedResource(IResource* resource)
{
    // Setting the resource already held keeps its reference and takes its block again.
    if (resource != nullptr && resource == m_unpackedResource) {
        // Going through dropUnpackedResource instead would mark the very resource being set as
        // delete-pending.
        adoptUnpackedResource(resource);
        return;
    }
    dropUnpackedResource();
    // Setting null removes only the live object; the packed bytes and the GUID stay, so it can be
    // unpacked again.
    if (resource == nullptr) return;
    // adoptUnpackedResource does not count a reference itself, so it is added here and the caller
    // keeps its own.
    resource->addRef();
    adoptUnpackedResource(resource);
}

bool_t DynamicResource::unpackResourceFromPackedData()
{
    if (m_packedData.getSize() == 0) {
        QOR_LOG_DEBUG("Unable to deserialize resource from empty packed data");
        return 0;
    }
    IObject* loaded = qor_loadFromData(m_packedData, packedFormat(), workingDirectory());
    IResource* resource = nullptr;
    // The loaded object must both report the resource class and convert to IResource. Anything
    // else is released below, because the load handed over a reference.
    if (loaded != nullptr && loaded->findClassGUID(QOR_RESOURCE_CLASS_GUID)) resource = dynamic_cast<IResource*>(loaded);
    if (resource == nullptr) {
        QOR_LOG_WARNING("Unable to deserialize resource from packed data with qbf format");
        if (loaded != nullptr) loaded->release();
        return 0;
    }
    // The old live object goes only once the new one is known to be good, so a failed unpack
    // leaves it and the GUID untouched.
    dropUnpackedResource();
    // The load's reference becomes ours.
    adoptUnpackedResource(resource);
    return 1;
}

bool_t DynamicResource::packResourceToPackedData()
{
    if (m_unpackedResource == nullptr) {
        QOR_LOG_DEBUG("Unable to serialize null resource to packed data");
        return 0;
    }
    m_packedData.clear();
    // The reverse of takeResourceBlockFrom in adoptUnpackedResource: the block goes back to the
    // live resource before the save, so the packed bytes include it.
    giveResourceBlockTo(m_unpackedResource);
    // Deferred files are always saved here, whereas a stream write follows the serializer's
    // setting.
    if (!savePackedData(1)) {
        QOR_LOG_WARNING("Unable to serialize resource to packed data with qbf format");
        return 0;
    }
    return 1;
}

DynamicResourceReserved* DynamicResource::getDynamicResourceReserved() const { return m_dynamicResourceReserved; }

void DynamicResource::dropUnpackedResource()
{
    if (m_unpackedResource == nullptr) return;
    IResource* dropped = m_unpackedResource;
    // The member is emptied before the release, so code run by that release finds no resource held
    // here. Delete-pending is set first because the object may be gone after release().
    m_unpackedResource = nullptr;
    dropped->setDeletePending();
    dropped->release();
}

void DynamicResource::adoptUnpackedResource(IResource* resource)
{
    // Overwrites the pointer without releasing it, so a different resource held before must
    // already have been dropped.
    m_unpackedResource = resource;
    takeResourceBlockFrom(resource);
    m_resourceGUID = resource->getGUID();
}

bool_t DynamicResource::savePackedData(bool_t saveDeferredFiles)
{
    // The old bytes go before the save starts, so after a failure the array is empty and does not
    // fall back to the earlier version.
    m_packedData.clear();
    if (qor_saveToData(m_unpackedResource, m_packedData, packedFormat(), saveDeferredFiles, workingDirectory()))
        return 1;
    // A failed save may leave part of a file behind.
    m_packedData.clear();
    return 0;
}

} // namespace qor
