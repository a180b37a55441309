/*
 * Keeps a named collection of resources in a reference-holding map keyed by GUID, and finds them
 * by name through a second index that yields a GUID for that map. Adding, removing, reading,
 * copying and GUID replacement each touch both structures, so a change to one must be weighed
 * against the other. The map is created on the first insertion and dropped again once removals
 * empty it, which is why the methods test it for null before use. Copying and reading fill a fresh
 * map before or while installing it, and derive the keys from the resources themselves.
 */
#include "qor_resourcesCategory.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(resourcesKey, "resources")

IHashMapOfObjects<guid_t>* createResourcesMap()
{
    // The caller owns the reference that comes with the new map and must handle null, which each
    // caller here treats as a reason to leave the present map alone.
    return qor_createObject<IHashMapOfObjects<guid_t> >();
}

// A dynamic resource is also keyed by the GUID of the resource packed inside it.
IDynamicResource* asDynamicResource(IObject* object)
{
    // Null is accepted, so callers can pass the result of a failed lookup or cast unchecked.
    if (object == nullptr || !object->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID)) return nullptr;
    return dynamic_cast<IDynamicResource*>(object);
}

// Removes the entry under key when it holds object; true when it went.
bool_t removeEntryHolding(IHashMapOfObjects<guid_t>* map, const guid_t& key, const IObject* object)
{
    HashMapOfObjectsIterator<guid_t> it = map->find(key);
    // Comparing the pointer as well as the key protects an entry that another object holds under
    // the same GUID.
    if (it == map->end() || it->m_second != object) return 0;
    return map->remove(key);
}

} // namespace

// ---- construction and class identity

ResourcesCategory::ResourcesCategory() : m_resources(nullptr), m_resourcesCategoryReserved(nullptr)
{
    m_resourcesCategoryReserved = new ResourcesCategoryReserved(this);
    ResourcesCategory::init_This();
}

ResourcesCategory::~ResourcesCategory()
{
    // The level's contents go before the companion, the reverse of the constructor's order.
    ResourcesCategory::release_This();
    m_resourcesCategoryReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ResourcesCategory, Object, IResourcesCategory, QOR_RESOURCES_CATEGORY_CLASS_GUID)

// ---- levels

void ResourcesCategory::init_This() { m_resources = nullptr; }

void ResourcesCategory::release_This()
{
    if (m_resources != nullptr) m_resources->release();
    m_nameToGUIDMap.clear();
    m_name.clear();
}

void ResourcesCategory::copy_Backwards(const qor::ResourcesCategory* p_src)
{
    QOR_ASSERT(p_src != NULL);
    if (p_src == this) return;
    Object::copy_This(p_src);
    if (p_src->m_resources != nullptr) {
        // Filled on the side and installed only after the loop, so a failed creation leaves the
        // current resources in place.
        IHashMapOfObjects<guid_t>* resources = createResourcesMap();
        if (resources != nullptr) {
            IHashMapOfObjects<guid_t>* source = p_src->m_resources;
            for (HashMapOfObjectsIterator<guid_t> it = source->beginConst(); it != source->endConst(); ++it) {
                QOR_ASSERT(it->m_second != NULL);
                IObject* copied = it->m_second->clone();
                if (copied == nullptr) continue;
                // The key is the clone's own GUID, not the source key. A dynamic resource held
                // under two keys is cloned twice; if both clones report the same GUID, the first
                // stays and the second is refused.
                const guid_t guid = copied->getGUID();
                IResource* resource = dynamic_cast<IResource*>(copied);
                // Indexed before the map's verdict: a refused clone dies with the release below.
                if (resource != nullptr) m_nameToGUIDMap.pushBack(resource->getName(), guid, nullptr);
                resources->pushBack(guid, copied, nullptr);
                // Drops the reference that clone gave; an accepted clone lives on through the
                // map's own reference.
                copied->release();
            }
            if (m_resources != nullptr) m_resources->release();
            m_resources = resources;
        }
    }
    m_name = p_src->m_name;
}

QOR_DEFINE_OBJECT_CLEARING_READ(ResourcesCategory)

bool_t ResourcesCategory::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    // The found flag is not examined here: only a false return ends the read.
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
    return readObjectListVariable<IResource>(
        deserializer, resourcesKey(), __PRETTY_FUNCTION__,
        [&]() -> bool_t {
            // Runs only after every listed item has proved to be a resource, so a list with a
            // foreign item leaves the old map untouched. The old map is released only once its
            // replacement exists.
            IHashMapOfObjects<guid_t>* resources = createResourcesMap();
            if (resources == nullptr) return 0;
            if (m_resources != nullptr) m_resources->release();
            m_resources = resources;
            return 1;
        },
        [&](IResource* resource) {
            const guid_t guid = resource->getGUID();
            m_resources->pushBack(guid, resource, nullptr);
            m_nameToGUIDMap.pushBack(resource->getName(), guid, nullptr);
        });
}

QOR_DEFINE_OBJECT_WRITE_FRAME(ResourcesCategory)

bool_t ResourcesCategory::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header,
                                                    bool_t& found)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, header, found)) return 0;
    if (!writeSingleStringField(serializer, nameKey(), m_name, propertyPass, header, found)) return 0;
    // Only the values travel, not their keys; reading derives each key again from the resource's
    // GUID.
    return writeObjectMapAsListVariable<guid_t>(serializer, resourcesKey(), m_resources, propertyPass, header, found,
                                                __PRETTY_FUNCTION__);
}

// ---- walks

void ResourcesCategory::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    Object::collectResourceGUIDReferences(recursive, references);
    if (m_resources != nullptr) m_resources->collectResourceGUIDReferences(recursive, references);
}

void ResourcesCategory::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Object::collectGUIDsWhereAvailable(recursive, guids);
    if (m_resources != nullptr) m_resources->collectGUIDsWhereAvailable(recursive, guids);
}

// The resources may now carry other GUIDs than their keys: they are keyed anew by their current GUID
// (the first of a GUID stays), and the name index follows the map.
void ResourcesCategory::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
    if (m_resources != nullptr) {
        m_resources->replaceGUIDsWhereAvailable(recursive, oldToNew);
        // Built before it is installed: without a new map the old keys stay.
        IHashMapOfObjects<guid_t>* rekeyed = createResourcesMap();
        if (rekeyed != nullptr) {
            IHashMapOfObjects<guid_t>* old = m_resources;
            m_resources = rekeyed;
            for (HashMapOfObjectsIterator<guid_t> it = old->begin(); it != old->end(); ++it) {
                QOR_ASSERT(it->m_second != NULL);
                // A dynamic resource held under its own GUID A and its packed GUID R comes up
                // twice with the same current GUID, so it ends with one entry and the key R is
                // gone.
                rekeyed->pushBack(it->m_second->getGUID(), it->m_second, nullptr);
            }
            // Released last, because its references keep the resources alive until the new map has
            // taken its own.
            old->release();
        }
    }
    // Only the GUIDs in the index are translated, the names stay: with A mapped to B, an entry
    // "wood" to A becomes "wood" to B. Null GUIDs and those without a mapping are left as they
    // are.
    for (HashMap<String, guid_t>::iterator it = m_nameToGUIDMap.begin(); it != m_nameToGUIDMap.end(); ++it) {
        if (isNullGUID(it->m_second)) continue;
        HashMap<guid_t, guid_t>::iterator mapped = oldToNew.find(it->m_second);
        if (mapped != oldToNew.end()) it->m_second = mapped->m_second;
    }
}

// ---- category operations

const String& ResourcesCategory::getName() const { return m_name; }

void ResourcesCategory::setName(const String& name) { m_name = name; }

// With addReference set the caller must release the result; otherwise the pointer is borrowed and
// lasts only as long as something else holds the resource.
IResource* ResourcesCategory::getResource(bool_t addReference, const guid_t& guid) const
{
    if (m_resources == nullptr) return nullptr;
    HashMapOfObjectsIterator<guid_t> it = m_resources->findConst(guid);
    if (it == m_resources->endConst()) return nullptr;
    IResource* resource = dynamic_cast<IResource*>(it->m_second);
    if (resource != nullptr && addReference) resource->addRef();
    return resource;
}

// A name whose GUID is no longer a key (a renamed or re-keyed resource) finds nothing.
IResource* ResourcesCategory::getResourceByName(bool_t addReference, const String& name) const
{
    if (m_resources == nullptr || m_nameToGUIDMap.getSize() == 0) return nullptr;
    HashMap<String, guid_t>::iterator indexed = m_nameToGUIDMap.findConst(name);
    if (indexed == m_nameToGUIDMap.endConst()) return nullptr;
    return getResource(addReference, indexed->m_second);
}

// Borrowed, and null while the category is empty.
IHashMapOfObjects<guid_t>* ResourcesCategory::getResources() const { return m_resources; }

// A plain resource takes one entry, a dynamic one two: with own GUID A and packed GUID R, both A
// and R lead to the same object. The name index records only A.
bool_t ResourcesCategory::pushBackResource(IResource* p_resource)
{
    QOR_ASSERT(p_resource != NULL);
    if (m_resources == nullptr) {
        m_resources = createResourcesMap();
        if (m_resources == nullptr) return 0;
    }
    IDynamicResource* dynamicResource = asDynamicResource(p_resource);
    guid_t resourceGUID;
    if (dynamicResource != nullptr) {
        resourceGUID = dynamicResource->getResourceGUID();
        if (!m_resources->pushBack(resourceGUID, p_resource, nullptr)) return 0;
    }
    const guid_t guid = p_resource->getGUID();
    if (!m_resources->pushBack(guid, p_resource, nullptr)) {
        // Refused half-way: the resource-GUID entry goes again, so nothing changed.
        if (dynamicResource != nullptr) removeEntryHolding(m_resources, resourceGUID, p_resource);
        // The map may have been created just for this call, so an empty one is dropped to restore
        // the null state.
        releaseResourcesWhenEmpty();
        return 0;
    }
    m_nameToGUIDMap.pushBack(p_resource->getName(), guid, nullptr);
    return 1;
}

// Either key of a dynamic resource will do: with entries A and R, removing by R also takes out A,
// and the reverse.
bool_t ResourcesCategory::removeResource(const guid_t& guid)
{
    if (m_resources == nullptr) return 0;
    HashMapOfObjectsIterator<guid_t> it = m_resources->find(guid);
    if (it == m_resources->end()) return 0;
    QOR_ASSERT(it->m_second != NULL);
    IObject* object = it->m_second;
    // Every removal releases the object once: keep it alive while it is still asked for its names.
    object->addRef();
    IResource* resource = dynamic_cast<IResource*>(object);
    const guid_t ownGUID = object->getGUID();
    IDynamicResource* dynamicResource = asDynamicResource(object);
    if (dynamicResource != nullptr) {
        // Read and copied dynamic resources are keyed by their own GUID only.
        const guid_t resourceGUID = dynamicResource->getResourceGUID();
        // When both GUIDs are equal there is a single entry, which the removal by own GUID below
        // takes out.
        if (!(resourceGUID == ownGUID)) removeEntryHolding(m_resources, resourceGUID, object);
    }
    if (resource != nullptr) m_nameToGUIDMap.remove(resource->getName());
    removeEntryHolding(m_resources, ownGUID, object);
    // A key that no longer matches the resource's GUID goes as well.
    removeEntryHolding(m_resources, guid, object);
    object->release();
    releaseResourcesWhenEmpty();
    return 1;
}

void ResourcesCategory::clearResources()
{
    if (m_resources == nullptr) return;
    IHashMapOfObjects<guid_t>* resources = m_resources;
    // Detached before the release, so anything that runs while the resources die sees an empty
    // category. The category's own name stays.
    m_resources = nullptr;
    resources->release();
    m_nameToGUIDMap.clear();
}

ResourcesCategoryReserved* ResourcesCategory::getResourcesCategoryReserved() const
{
    return m_resourcesCategoryReserved;
}

void ResourcesCategory::releaseResourcesWhenEmpty()
{
    // Entries are counted, not resources, so a dynamic resource with one key left still keeps the
    // map.
    if (m_resources == nullptr || m_resources->getSize() != 0) return;
    m_resources->release();
    m_resources = nullptr;
}

} // namespace qor
