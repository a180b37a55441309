// Interfaces of the resources: the descriptive block every named asset carries (name, label, group,
// read-me text, content digest, thumbnails), the dynamic resource that keeps another resource packed
// as qbf bytes, the category that keys resources by GUID with a name index, and the pack that keys
// categories by name and merges other packs into itself. Operation lists follow the convention of
// qor_api_object.h. The getters that take a flag add a reference to the object they return when it is set.
#ifndef QOR_API_RESOURCES_H
#define QOR_API_RESOURCES_H

#include "qor_api_hashMapContainers.h"
#include "qor_array.h"
#include "qor_classGUIDs.h"
#include "qor_hashmap.h"
#include "qor_hashset.h"
#include "qor_api_object.h"
#include "qor_objectReference.h"
#include "qor_types.h"

namespace qor {

class IResource;
class IDynamicResource;
class IResourcesCategory;
class IResourcesPack;

// Companions of the implementations, defined with them.
class ResourceReserved;
class DynamicResourceReserved;
class ResourcesCategoryReserved;
class ResourcesPackReserved;

// Result types of the list entries (a result type must not hold a top-level comma); parameters
// spell the maps out.
// Thumbnails by name, in insertion order.
typedef HashMap<String, ResourceID> ThumbnailResourceIDs;
// Content digests of resources by their GUID ("guidRef").
typedef HashMap<guid_t, GUIDDigestPair> GUIDToDigestMap;

} // namespace qor

#define QOR_IRESOURCE_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(const qor::String&, getLabel, (), (), const) \
    X(void, setLabel, (const qor::String& label), (label), ) \
    X(const qor::String&, getGroupName, (), (), const) \
    X(void, setGroupName, (const qor::String& groupName), (groupName), ) \
    X(const qor::String&, getGroupLabel, (), (), const) \
    X(void, setGroupLabel, (const qor::String& groupLabel), (groupLabel), ) \
    X(const qor::String&, getReadme, (), (), const) \
    X(void, setReadme, (const qor::String& readme), (readme), ) \
    X(const guid_t&, getContentDigest, (), (), const) \
    X(guid_t&, getMutableContentDigest, (), (), ) \
    X(void, setContentDigest, (const guid_t& digest), (digest), ) \
    X(const qor::ThumbnailResourceIDs&, getThumbnailResourceIDs, (), (), const) \
    X(qor::ThumbnailResourceIDs&, getMutableThumbnailResourceIDs, (), (), ) \
    X(void, setThumbnailResourceIDs, (const qor::HashMap<qor::String, qor::ResourceID>& thumbnails), (thumbnails), ) \
    X(bool_t, isContentDirty, (), (), const) \
    X(void, setDirtyContent, (bool_t dirty), (dirty), ) \
    X(qor::ResourceReserved*, getResourceReserved, (), (), const)

#define QOR_IDYNAMIC_RESOURCE_OPERATIONS(X) \
    X(const guid_t&, getResourceGUID, (), (), const) \
    X(void, setResourceGUID, (const guid_t& guid), (guid), ) \
    X(bool_t, isReadOnly, (), (), const) \
    X(void, setReadOnly, (bool_t readOnly), (readOnly), ) \
    X(const qor::Array<unsigned char>&, getPackedData, (), (), const) \
    X(qor::Array<unsigned char>&, getMutablePackedData, (), (), ) \
    X(void, setPackedData, (const qor::Array<unsigned char>& data), (data), ) \
    X(qor::IResource*, getUnpackedResource, (bool_t addReference), (addReference), const) \
    X(void, setUnpackedResource, (qor::IResource* resource), (resource), ) \
    X(bool_t, unpackResourceFromPackedData, (), (), ) \
    X(bool_t, packResourceToPackedData, (), (), ) \
    X(qor::DynamicResourceReserved*, getDynamicResourceReserved, (), (), const)

#define QOR_IRESOURCES_CATEGORY_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(qor::IResource*, getResource, (bool_t addReference, const guid_t& guid), (addReference, guid), const) \
    X(qor::IResource*, getResourceByName, (bool_t addReference, const qor::String& name), (addReference, name), \
      const) \
    X(qor::IHashMapOfObjects<guid_t>*, getResources, (), (), const) \
    X(bool_t, pushBackResource, (qor::IResource* resource), (resource), ) \
    X(bool_t, removeResource, (const guid_t& guid), (guid), ) \
    X(void, clearResources, (), (), ) \
    X(qor::ResourcesCategoryReserved*, getResourcesCategoryReserved, (), (), const)

#define QOR_IRESOURCES_PACK_OPERATIONS(X) \
    X(bool_t, insertCategory, (qor::IResourcesCategory* category), (category), ) \
    X(bool_t, removeCategory, (const qor::String& name), (name), ) \
    X(qor::IResourcesCategory*, getCategory, (bool_t addReference, const qor::String& name), (addReference, name), \
      const) \
    X(qor::IHashMapOfObjects<qor::String>*, getCategories, (), (), const) \
    X(qor::IHashMapOfObjects<qor::String>*, getMutableCategories, (bool_t addReference), (addReference), ) \
    X(void, clearCategories, (), (), ) \
    X(const qor::GUIDToDigestMap&, getGUIDToDigestMap, (), (), const) \
    X(qor::GUIDToDigestMap&, getMutableGUIDToDigestMap, (), (), ) \
    X(void, setGUIDToDigestMap, (const qor::HashMap<guid_t, qor::GUIDDigestPair>& pairs), (pairs), ) \
    X(void, unfoldCollectedGUIDReferences, \
      (const qor::HashMultiSet<qor::String, guid_t>& collected, qor::HashMultiSet<qor::String, guid_t>& unfolded), \
      (collected, unfolded), const) \
    X(bool_t, updateResourceContentDigest, (const guid_t& guid), (guid), const) \
    X(bool_t, mergeResourcesPack, (const qor::IResourcesPack* source, qor::HashMap<guid_t, guid_t>& oldToNew), \
      (source, oldToNew), ) \
    X(qor::ResourcesPackReserved*, getResourcesPackReserved, (), (), const)

namespace qor {

class IResource : public virtual IObject {
public:
    virtual ~IResource() {}
    static const guid_t& getClassGUIDStatic() { return QOR_RESOURCE_CLASS_GUID; }
    QOR_IRESOURCE_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IDynamicResource : public virtual IResource {
public:
    virtual ~IDynamicResource() {}
    static const guid_t& getClassGUIDStatic() { return QOR_DYNAMIC_RESOURCE_CLASS_GUID; }
    QOR_IDYNAMIC_RESOURCE_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IResourcesCategory : public virtual IObject {
public:
    virtual ~IResourcesCategory() {}
    static const guid_t& getClassGUIDStatic() { return QOR_RESOURCES_CATEGORY_CLASS_GUID; }
    QOR_IRESOURCES_CATEGORY_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IResourcesPack : public virtual IObject {
public:
    virtual ~IResourcesPack() {}
    static const guid_t& getClassGUIDStatic() { return QOR_RESOURCES_PACK_CLASS_GUID; }
    QOR_IRESOURCES_PACK_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
