#include "qor_resourcesPack.h"

#include "qor_objectReference.h"
#include "qor_rawType.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(categoriesKey, "categories")
QOR_SERIALIZED_KEY(guidToDigestMapKey, "guidToDigestMap")

IHashMapOfObjects<String>* createCategoriesMap()
{
    return qor_createObject<IHashMapOfObjects<String> >();
}

bool_t holdsPair(const HashMultiSet<String, guid_t>& pairs, const String& key, const guid_t& guid)
{
    HashMultiSet<String, guid_t>::iterator position = pairs.findConst(key);
    return position != pairs.endConst() && position->m_second.count(guid) != 0;
}

// Header pass of the digest pairs: each pair's structure in turn until one declares nothing (none
// for an empty map), then the variable itself.
bool_t declareGUIDDigestPairs(ISerializer* serializer, const String& name, const Array<GUIDDigestPair>& pairs,
                              bool_t& found)
{
    const String& typeName = qor_getNameAssociatedToType<GUIDDigestPair>(nullptr);
    for (unsigned long index = 0; index < pairs.getSize(); ++index) {
        if (!serializer->beginWriteHeaderStructure(typeName)) return 0;
        bool_t declared = 0;
        const bool_t written = const_cast<GUIDDigestPair&>(pairs[index]).writeSerialized(serializer, 1, declared);
        serializer->endWriteHeaderStructure();
        if (!written) return 0;
        if (!declared) break;
        found = 1;
    }
    return serializer->writeHeaderVariable(name, RAW_TYPE_MULTIPLE, RAW_TYPE_STRUCTURE, typeName);
}

} // namespace

// ---- construction and class identity

ResourcesPack::ResourcesPack() : m_categories(nullptr), m_resourcesPackReserved(nullptr)
{
    m_resourcesPackReserved = new ResourcesPackReserved(this);
    ResourcesPack::init_This();
}

ResourcesPack::~ResourcesPack()
{
    ResourcesPack::release_This();
    m_resourcesPackReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ResourcesPack, Object, IResourcesPack, QOR_RESOURCES_PACK_CLASS_GUID)

// ---- levels

void ResourcesPack::init_This() { m_categories = nullptr; }

void ResourcesPack::release_This()
{
    if (m_categories != nullptr) m_categories->release();
    m_guidToDigestMap.clear();
}

void ResourcesPack::copy_Backwards(const qor::ResourcesPack* p_src)
{
    QOR_ASSERT(p_src != NULL);
    if (p_src == this) return;
    Object::copy_This(p_src);
    if (p_src->m_categories != nullptr) {
        IObject* copied = p_src->m_categories->clone();
        IHashMapOfObjects<String>* categories = dynamic_cast<IHashMapOfObjects<String>*>(copied);
        if (categories == nullptr && copied != nullptr) copied->release();
        if (categories != nullptr) {
            if (m_categories != nullptr) m_categories->release();
            m_categories = categories;
        }
    }
    for (GUIDToDigestMap::iterator it = p_src->m_guidToDigestMap.beginConst(); it != p_src->m_guidToDigestMap.endConst();
         ++it)
        m_guidToDigestMap.pushBack(it->m_first, it->m_second, nullptr);
}

QOR_DEFINE_OBJECT_CLEARING_READ(ResourcesPack)

bool_t ResourcesPack::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    const bool_t categoriesRead = readObjectListVariable<IResourcesCategory>(
        deserializer, categoriesKey(), __PRETTY_FUNCTION__,
        [&]() -> bool_t {
            IHashMapOfObjects<String>* categories = createCategoriesMap();
            if (categories == nullptr) return 0;
            if (m_categories != nullptr) m_categories->release();
            m_categories = categories;
            return 1;
        },
        // A stored category keeps the name it was read with, even an empty one.
        [&](IResourcesCategory* category) { m_categories->pushBack(category->getName(), category, nullptr); });
    if (!categoriesRead) return 0;
    // The map takes the pairs only once the whole variable was read; the first of a GUID stays.
    bool_t found = 0;
    Array<GUIDDigestPair> pairs;
    if (!readMultipleStructureTypeVariables(deserializer, guidToDigestMapKey(), found, pairs)) return 0;
    for (unsigned long index = 0; index < pairs.getSize(); ++index)
        m_guidToDigestMap.pushBack(pairs[index].m_guid, pairs[index], nullptr);
    return 1;
}

QOR_DEFINE_OBJECT_WRITE_FRAME(ResourcesPack)

bool_t ResourcesPack::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header,
                                                bool_t& found)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, header, found)) return 0;
    if (!writeObjectMapAsListVariable<String>(serializer, categoriesKey(), m_categories, propertyPass, header, found,
                                              __PRETTY_FUNCTION__))
        return 0;
    if (!header && !isElementPass(propertyPass)) return 1;
    Array<GUIDDigestPair> pairs;
    for (GUIDToDigestMap::iterator it = m_guidToDigestMap.beginConst(); it != m_guidToDigestMap.endConst(); ++it)
        pairs.pushBack(it->m_second);
    if (header) return declareGUIDDigestPairs(serializer, guidToDigestMapKey(), pairs, found);
    return writeMultipleStructureTypeVariables<GUIDDigestPair>(
        serializer, guidToDigestMapKey(), static_cast<uint32_t>(pairs.getSize()), pairs.getData());
}

// ---- walks: the object level, then every category; neither the categories map's own GUID nor
// the digest map is walked.

void ResourcesPack::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    Object::collectResourceGUIDReferences(recursive, references);
    visitResourcesCategories(__PRETTY_FUNCTION__, [&](IResourcesCategory* category) {
        category->collectResourceGUIDReferences(recursive, references);
    });
}

void ResourcesPack::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Object::collectGUIDsWhereAvailable(recursive, guids);
    visitResourcesCategories(__PRETTY_FUNCTION__, [&](IResourcesCategory* category) {
        category->collectGUIDsWhereAvailable(recursive, guids);
    });
}

void ResourcesPack::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
    visitResourcesCategories(__PRETTY_FUNCTION__, [&](IResourcesCategory* category) {
        category->replaceGUIDsWhereAvailable(recursive, oldToNew);
    });
}

// Depth first through the top-level object, a resource's own pair before those it refers to. Each
// pair is expanded once per outermost call, so reference cycles end; a pair met again is still
// added (for a pair the caller put in unfolded beforehand, that is where its expansion happens).
void ResourcesPack::unfoldCollectedGUIDReferences(const HashMultiSet<String, guid_t>& collected,
                                                  HashMultiSet<String, guid_t>& unfolded) const
{
    if (m_unfoldDepth >= QOR_MAX_RESOURCE_REFERENCE_DEPTH) {
        QOR_LOG_WARNING("Resource references nested deeper than %u levels. Stop unfolding",
                        QOR_MAX_RESOURCE_REFERENCE_DEPTH);
        return;
    }
    const IResourcesPack* topLevel = dynamic_cast<const IResourcesPack*>(getTLIObject());
    if (topLevel == nullptr) topLevel = this;
    ++m_unfoldDepth;
    for (HashMultiSet<String, guid_t>::iterator key = collected.beginConst(); key != collected.endConst(); ++key) {
        const HashSet<guid_t>& guids = key->m_second;
        for (HashSet<guid_t>::iterator guid = guids.beginConst(); guid != guids.endConst(); ++guid) {
            IResourcesCategory* category = topLevel->getCategory(0, key->m_first);
            if (category == nullptr) continue;
            IResource* resource = category->getResource(0, guid->m_first);
            if (resource == nullptr) continue;
            unfolded.pushBack(key->m_first, guid->m_first, nullptr);
            if (holdsPair(m_unfoldExpandedPairs, key->m_first, guid->m_first)) continue;
            m_unfoldExpandedPairs.pushBack(key->m_first, guid->m_first, nullptr);
            HashMultiSet<String, guid_t> references;
            resource->collectResourceGUIDReferences(1, references);
            const_cast<IResourcesPack*>(topLevel)->unfoldCollectedGUIDReferences(references, unfolded);
        }
    }
    if (--m_unfoldDepth == 0) m_unfoldExpandedPairs.clear();
}

// ---- pack operations

bool_t ResourcesPack::insertCategory(IResourcesCategory* category)
{
    if (category == nullptr) return 0;
    const String& name = category->getName();
    if (name.m_size <= 1) return 0;
    if (m_categories == nullptr) {
        m_categories = createCategoriesMap();
        if (m_categories == nullptr) return 0;
    }
    return m_categories->pushBack(name, category, nullptr);
}

bool_t ResourcesPack::removeCategory(const String& name)
{
    if (m_categories == nullptr) return 0;
    if (!m_categories->remove(name)) return 0;
    if (m_categories->getSize() == 0) {
        m_categories->release();
        m_categories = nullptr;
    }
    return 1;
}

IResourcesCategory* ResourcesPack::getCategory(bool_t addReference, const String& name) const
{
    if (m_categories == nullptr) return nullptr;
    HashMapOfObjectsIterator<String> it = m_categories->findConst(name);
    if (it == m_categories->endConst()) return nullptr;
    IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(it->m_second);
    if (category != nullptr && addReference) category->addRef();
    return category;
}

IHashMapOfObjects<String>* ResourcesPack::getCategories() const { return m_categories; }

// Never null while the core table can make the map.
IHashMapOfObjects<String>* ResourcesPack::getMutableCategories(bool_t addReference)
{
    if (m_categories == nullptr) m_categories = createCategoriesMap();
    if (m_categories != nullptr && addReference) m_categories->addRef();
    return m_categories;
}

void ResourcesPack::clearCategories()
{
    if (m_categories == nullptr) return;
    IHashMapOfObjects<String>* categories = m_categories;
    m_categories = nullptr;
    categories->release();
}

const GUIDToDigestMap& ResourcesPack::getGUIDToDigestMap() const { return m_guidToDigestMap; }

GUIDToDigestMap& ResourcesPack::getMutableGUIDToDigestMap() { return m_guidToDigestMap; }

void ResourcesPack::setGUIDToDigestMap(const HashMap<guid_t, GUIDDigestPair>& pairs)
{
    if (&pairs == &m_guidToDigestMap) return;
    for (GUIDToDigestMap::iterator it = pairs.beginConst(); it != pairs.endConst(); ++it)
        m_guidToDigestMap.pushBack(it->m_first, it->m_second, nullptr);
}

ResourcesPackReserved* ResourcesPack::getResourcesPackReserved() const { return m_resourcesPackReserved; }

} // namespace qor
