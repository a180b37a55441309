// qor::ResourcesPack: the categories of resources keyed by name, with the content digests of the
// resources by GUID, and its companion.
#ifndef QOR_CORE_RESOURCES_PACK_H
#define QOR_CORE_RESOURCES_PACK_H

#include <type_traits>

#include "qor_api_resources.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_containerOfObjectsHashMap.h"
#include "qor_log.h"
#include "qor_object.h"
#include "qor_resourcesCategory.h"

// Deepest chain of resource references that a pack follows (the unfold of references, the content
// digests): a crafted file must not exhaust the stack.
constexpr unsigned int QOR_MAX_RESOURCE_REFERENCE_DEPTH = 1000;

namespace qor {

class ResourcesPack;

// Companion of the pack level.
QOR_DECLARE_BACKWARDS_RESERVED(ResourcesPackReserved, ResourcesPack, IResourcesPack)

class ResourcesPack : public Object, public virtual IResourcesPack {
public:
    ResourcesPack();
    ~ResourcesPack() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IRESOURCES_PACK_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const qor::ResourcesPack* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header, bool_t& found);

    // Calls visit(IResourcesCategory* category) for every category of the pack, in insertion order.
    // A visitor returning bool_t stops the walk with false, and the walk then returns false; a
    // visitor returning nothing sees every category. A null entry or one that is not a category
    // breaks the pack's invariant: "assert(...)" is logged under function (the caller passes its
    // __PRETTY_FUNCTION__) and the program ends.
    template <class Visitor>
    bool_t visitResourcesCategories(const char* function, Visitor&& visit) const;

    // Categories by name; the map holds one reference to each.
    IHashMapOfObjects<String>* m_categories;
    GUIDToDigestMap m_guidToDigestMap;
    ResourcesPackReserved* m_resourcesPackReserved;

private:
    // The unfold of references in progress: the (category, GUID) pairs already expanded since the
    // outermost call began, and the depth of nested calls. Emptied when the outermost call returns.
    mutable HashMultiSet<String, guid_t> m_unfoldExpandedPairs;
    mutable unsigned int m_unfoldDepth = 0;

    // BEGIN digest and merge state
    // Guards of updateResourceContentDigest. Nested updates re-enter through the top-level
    // interface object, so the guards are state of the pack rather than of one call.
    // Resources whose digest is being computed: a reference back to one of them (a cycle) takes
    // its current digest instead of recursing.
    mutable HashSet<const IResource*> m_digestsInProgress;
    // Nesting of the update calls; references deeper than the cap fail instead of exhausting the
    // stack, and the outermost call empties m_digestsInProgress.
    mutable unsigned int m_digestNestingDepth = 0;

    // The digest of one content-dirty resource of the pack, after those of the resources it
    // refers to; false leaves the resource dirty with its old digest.
    bool_t updateDirtyResourceContentDigest(const IResourcesPack* topLevel, IResource* resource) const;
    // END digest and merge state

    ResourcesPack(const ResourcesPack&) = delete;
    ResourcesPack& operator=(const ResourcesPack&) = delete;
};

template <class Visitor>
bool_t ResourcesPack::visitResourcesCategories(const char* function, Visitor&& visit) const
{
    if (m_categories == nullptr) return 1;
    for (HashMapOfObjectsIterator<String> it = m_categories->beginConst(); it != m_categories->endConst(); ++it) {
        if (it->m_second == NULL) qor_assertFailed(function, "it->m_second != NULL");
        if (!it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic()))
            qor_assertFailed(function, "it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic())");
        IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(it->m_second);
        if (category == NULL)
            qor_assertFailed(function, "it->m_second->findClassGUID(IResourcesCategory::getClassGUIDStatic())");
        if constexpr (std::is_void<decltype(visit(category))>::value) {
            visit(category);
        } else {
            if (!visit(category)) return 0;
        }
    }
    return 1;
}

} // namespace qor

#endif
