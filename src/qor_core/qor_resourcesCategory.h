// qor::ResourcesCategory: a named set of resources keyed by GUID, with an index from resource name to
// GUID, and its companion. Also the two list-variable helpers that the category and the pack share:
// their object maps travel as temporary lists of objects.
#ifndef QOR_CORE_RESOURCES_CATEGORY_H
#define QOR_CORE_RESOURCES_CATEGORY_H

#include "qor_api_resources.h"
#include "qor_api_sequenceContainers.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

class ResourcesCategory;

// Companion of the category level.
QOR_DECLARE_BACKWARDS_RESERVED(ResourcesCategoryReserved, ResourcesCategory, IResourcesCategory)

class ResourcesCategory : public Object, public virtual IResourcesCategory {
public:
    ResourcesCategory();
    ~ResourcesCategory() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IRESOURCES_CATEGORY_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const qor::ResourcesCategory* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header, bool_t& found);

    String m_name;
    // Resources by GUID; null while the category holds none. One reference per entry.
    IHashMapOfObjects<guid_t>* m_resources;
    // Resource name to the GUID of the first resource of that name.
    HashMap<String, guid_t> m_nameToGUIDMap;
    ResourcesCategoryReserved* m_resourcesCategoryReserved;

private:
    // Drops the map once its last entry went.
    void releaseResourcesWhenEmpty();

    ResourcesCategory(const ResourcesCategory&) = delete;
    ResourcesCategory& operator=(const ResourcesCategory&) = delete;
};

// ---- object maps as list variables

// Writes the values of map, in chain order, as the object variable name holding a temporary list of
// objects (declared in the header pass, which also sets headerFlag; written in the binary or element
// pass). A null map writes a null object. The list is made through the core table and released on
// every path; when it cannot be made the write fails. A null value breaks the owner's invariant:
// "assert(it->m_second != NULL)" is logged under function and the program ends.
template <typename K>
bool_t writeObjectMapAsListVariable(ISerializer* serializer, const String& name, const IHashMapOfObjects<K>* map,
                                    bool_t propertyPass, bool_t headerPass, bool_t& headerFlag, const char* function)
{
    if (!headerPass && !isElementPass(propertyPass)) return 1;
    IListOfObjects* list = nullptr;
    if (map != nullptr) {
        list = qor_createObject<IListOfObjects>();
        if (list == nullptr) return 0;
        for (HashMapOfObjectsIterator<K> it = map->beginConst(); it != map->endConst(); ++it) {
            if (it->m_second == NULL) qor_assertFailed(function, "it->m_second != NULL");
            list->pushBack(it->m_second);
        }
    }
    bool_t result = 0;
    if (headerPass) {
        headerFlag = 1;
        result = writeHeaderSingleObject<IListOfObjects>(serializer, name, list, headerFlag);
    } else {
        result = writeSingleObject<IListOfObjects>(serializer, name, list);
    }
    if (list != nullptr) list->release();
    return result;
}

// Reads the object variable name as a list of objects (created as a "ListOfObjects" whatever class
// the data names) and checks every non-null item before anything is stored: an item that is not an
// Item gives a WARNING under function and false. Then install() prepares the receiver (false fails
// the read) and store(Item*) takes each non-null item in list order; the list is released after,
// the receiver holding its own references. An absent or null list: true, neither is called.
template <class Item, class Install, class Store>
bool_t readObjectListVariable(IDeserializer* deserializer, const String& name, const char* function, Install install,
                              Store store)
{
    bool_t found = 0;
    IListOfObjects* list = nullptr;
    if (!readSingleObject<IListOfObjects>(deserializer, name, found, &list,
                                          qor_getNameAssociatedToType<IListOfObjects>(nullptr)))
        return 0;
    if (!found || list == nullptr) return 1;
    bool_t result = 1;
    for (ListOfObjectsIterator it = list->beginConst(); it != list->endConst() && result; ++it) {
        if (*it != nullptr && dynamic_cast<Item*>(*it) == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                         "Item of class %s in list %s is not a %s. Return FALSE", qor_getClassName(*it).m_data,
                         name.m_data, qor_getNameAssociatedToType<Item>(nullptr).m_data);
            result = 0;
        }
    }
    if (result) result = install();
    if (result)
        for (ListOfObjectsIterator it = list->beginConst(); it != list->endConst(); ++it)
            if (*it != nullptr) store(dynamic_cast<Item*>(*it));
    list->release();
    return result;
}

} // namespace qor

#endif
