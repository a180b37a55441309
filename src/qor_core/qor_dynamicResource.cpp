#include "qor_dynamicResource.h"

#include "qor_fileContainer.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(resourceGUIDKey, "resourceGUID")
QOR_SERIALIZED_KEY(readOnlyKey, "readOnly")
QOR_SERIALIZED_KEY(packedDataKey, "packedData")
QOR_SERIALIZED_KEY(packedFormat, "qbf")
// The current working directory.
QOR_SERIALIZED_KEY(workingDirectory, "")

const DynamicResource* resolveDynamicResource(const IObject* source)
{
    if (source == nullptr) return nullptr;
    return dynamic_cast<const DynamicResource*>(
        source->findInterfaceObjectByClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID));
}

} // namespace

// ---- DynamicResourceReserved

DynamicResourceReserved::DynamicResourceReserved(DynamicResource* owner)
    : BackwardsReserved<DynamicResource, IDynamicResource>(owner)
{
    QOR_ASSERT(m_object != NULL);
}

void DynamicResourceReserved::copy_Backwards(const IDynamicResource* source)
{
    // A null source reaches the level's own check.
    const DynamicResource* resolved = source != nullptr ? resolveDynamicResource(source) : nullptr;
    if (source != nullptr && resolved == nullptr) {
        QOR_LOG_WARNING("The object to copy from is not a %s object, nothing is copied",
                        m_object->DynamicResource::getClassName().m_data);
        return;
    }
    m_object->DynamicResource::copy_Backwards(resolved);
}

// ---- DynamicResource

DynamicResource::DynamicResource()
    : m_resourceGUID(), m_readOnly(0), m_unpackedResource(nullptr), m_dynamicResourceReserved(nullptr)
{
    m_dynamicResourceReserved = new DynamicResourceReserved(this);
    DynamicResource::init_This();
}

DynamicResource::~DynamicResource()
{
    DynamicResource::release_This();
    m_dynamicResourceReserved->release();
}

// A dynamic source copies whole; a plain resource gives the resource level only, the dynamic
// fields staying cleared.
void DynamicResource::copyUnsafe(const IObject* source)
{
    if (source == nullptr) {
        // Broken invariant: reported by the level.
        DynamicResource::copy_Backwards(nullptr);
        return;
    }
    const DynamicResource* dynamicSource = resolveDynamicResource(source);
    const Resource* resourceSource = dynamicSource != nullptr ? dynamicSource : resolveResource(source);
    if (resourceSource == nullptr) {
        QOR_LOG_WARNING("The object to copy from is not a %s object, nothing is copied",
                        Resource::getClassName().m_data);
        return;
    }
    // Clearing first would lose everything a copy onto itself should keep.
    if (resourceSource == this) return;
    clear();
    if (dynamicSource != nullptr)
        DynamicResource::copy_Backwards(dynamicSource);
    else
        Resource::copy_Backwards(resourceSource);
}

IObject* DynamicResource::clone() const
{
    DynamicResource* copied = new DynamicResource();
    copied->copyUnsafe(this);
    return copied;
}

void DynamicResource::clear()
{
    DynamicResource::release_This();
    Resource::clear();
    DynamicResource::init_This();
}

const String& DynamicResource::getClassName() const { return qor_getNameAssociatedToType<IDynamicResource>(nullptr); }

const guid_t& DynamicResource::getClassGUID() const { return QOR_DYNAMIC_RESOURCE_CLASS_GUID; }

bool_t DynamicResource::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DYNAMIC_RESOURCE_CLASS_GUID ? 1 : Resource::findClassGUID(classGUID);
}

IObject* DynamicResource::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_DYNAMIC_RESOURCE_CLASS_GUID) return const_cast<DynamicResource*>(this);
    return Resource::findInterfaceObjectByClassGUID(classGUID);
}

// The packed resource's GUID, bytes and live object are not walked.
void DynamicResource::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    Resource::collectResourceGUIDReferences(recursive, references);
}

void DynamicResource::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Resource::collectGUIDsWhereAvailable(recursive, guids);
}

void DynamicResource::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Resource::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

bool_t DynamicResource::readSerialized(IDeserializer* deserializer)
{
    clear();
    return DynamicResource::readSerialized_Backwards(deserializer);
}

bool_t DynamicResource::writeSerialized(ISerializer* serializer, bool_t header, bool_t& found)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return DynamicResource::writeSerialized_Backwards(serializer, propertyPass, header, found);
    });
}

void DynamicResource::init_This()
{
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
    if (p_src == this) return;
    Resource::copy_Backwards(p_src);
    m_resourceGUID = p_src->m_resourceGUID;
    m_readOnly = p_src->m_readOnly;
    m_packedData.copy(&p_src->m_packedData);
}

bool_t DynamicResource::readSerialized_Backwards(IDeserializer* deserializer)
{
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
void DynamicResource::setReadOnly(bool_t readOnly) { m_readOnly = readOnly; }
const Array<unsigned char>& DynamicResource::getPackedData() const { return m_packedData; }
Array<unsigned char>& DynamicResource::getMutablePackedData() { return m_packedData; }
void DynamicResource::setPackedData(const Array<unsigned char>& data) { m_packedData.copy(&data); }

IResource* DynamicResource::getUnpackedResource(bool_t addReference) const
{
    if (addReference && m_unpackedResource != nullptr) m_unpackedResource->addRef();
    return m_unpackedResource;
}

void DynamicResource::setUnpackedResource(IResource* resource)
{
    // Setting the resource already held keeps its reference and takes its block again.
    if (resource != nullptr && resource == m_unpackedResource) {
        adoptUnpackedResource(resource);
        return;
    }
    dropUnpackedResource();
    if (resource == nullptr) return;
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
    if (loaded != nullptr && loaded->findClassGUID(QOR_RESOURCE_CLASS_GUID)) resource = dynamic_cast<IResource*>(loaded);
    if (resource == nullptr) {
        QOR_LOG_WARNING("Unable to deserialize resource from packed data with qbf format");
        if (loaded != nullptr) loaded->release();
        return 0;
    }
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
    giveResourceBlockTo(m_unpackedResource);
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
    m_unpackedResource = nullptr;
    dropped->setDeletePending();
    dropped->release();
}

void DynamicResource::adoptUnpackedResource(IResource* resource)
{
    m_unpackedResource = resource;
    takeResourceBlockFrom(resource);
    m_resourceGUID = resource->getGUID();
}

bool_t DynamicResource::savePackedData(bool_t saveDeferredFiles)
{
    m_packedData.clear();
    if (qor_saveToData(m_unpackedResource, m_packedData, packedFormat(), saveDeferredFiles, workingDirectory()))
        return 1;
    // A failed save may leave part of a file behind.
    m_packedData.clear();
    return 0;
}

} // namespace qor
