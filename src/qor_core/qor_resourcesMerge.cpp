// Merging another pack into this one: resources this pack holds already (same GUID) are left alone,
// resources with the content of one of ours (same digest, same category) are recycled through the
// GUID map, the others are copied in and then re-targeted at the recycled resources. A source that
// carries only a GUID-to-digest map is matched by digest, then by name, and nothing is copied.
#include "qor_resourcesPack.h"

#include "qor_api_core.h"
#include "qor_guid.h"

namespace qor {

namespace {

// The assertion texts of a loop over the resources of a category, named after its loop variable.
struct ResourceLoopConditions {
    const char* m_notNull;
    const char* m_isResource;
};
const ResourceLoopConditions s_it2Loop = {"it2->m_second != NULL",
                                          "it2->m_second->findClassGUID(IResource::getClassGUIDStatic())"};
const ResourceLoopConditions s_it3Loop = {"it3->m_second != NULL",
                                          "it3->m_second->findClassGUID(IResource::getClassGUIDStatic())"};

// Calls visit(IResource*) for every resource of the map in its order; a false answer stops the
// walk. Anything that is not a resource breaks the category's invariant: "assert(...)" under the
// caller's function and the program ends.
template <class Visitor>
void visitResources(const IHashMapOfObjects<guid_t>* resources, const char* function,
                    const ResourceLoopConditions& conditions, Visitor&& visit)
{
    for (HashMapOfObjectsIterator<guid_t> it = resources->beginConst(); it != resources->endConst(); ++it) {
        if (it->m_second == nullptr) qor_assertFailed(function, conditions.m_notNull);
        IResource* resource = dynamic_cast<IResource*>(it->m_second);
        if (resource == nullptr || !it->m_second->findClassGUID(QOR_RESOURCE_CLASS_GUID))
            qor_assertFailed(function, conditions.m_isResource);
        if (!visit(resource)) return;
    }
}

// A digest is computed only when its resource could be serialized; a real one always has the
// version bits set, so zero means "never computed" and must not make two resources equal.
bool_t isSameContent(const guid_t& digest, const guid_t& otherDigest)
{
    static const guid_t s_notComputed = {};
    return digest != s_notComputed && digest == otherDigest;
}

// The GUID text of the log lines.
struct GUIDText {
    explicit GUIDText(const guid_t& guid) { qor_formatGUID(guid, m_text); }
    char m_text[QOR_GUID_TEXT_SIZE];
};

// One merge of a source that has categories, logged under the receiver's mergeResourcesPack.
class CategoriesMerge {
public:
    CategoriesMerge(IResourcesPack* receiver, const IResourcesPack* source, HashMap<guid_t, guid_t>& oldToNew,
                    const char* function)
        : m_receiver(receiver), m_source(source), m_oldToNew(oldToNew), m_function(function)
    {
    }

    void mergeCategory(const IResourcesCategory* sourceCategory)
    {
        const String& name = sourceCategory->getName();
        IResourcesCategory* receiverCategory = takeReceiverCategory(name);
        qor_printLog("unknown", 0, LOG_LEVEL_INFO, "INFO", m_function, "Imported resources category:%s", name.m_data);
        if (receiverCategory == nullptr) return;
        const IHashMapOfObjects<guid_t>* resources = sourceCategory->getResources();
        if (resources != nullptr)
            visitResources(resources, m_function, s_it2Loop, [&](IResource* resource) -> bool_t {
                mergeResource(receiverCategory, resource);
                return 1;
            });
        receiverCategory->release();
    }

    // Points the copies at the recycled resources, then lets the receiver's categories own them.
    void retargetCopies()
    {
        for (List<IResource*>::iterator it2 = m_copies.begin(); it2 != m_copies.end(); ++it2) {
            if (*it2 == nullptr) qor_assertFailed(m_function, "*it2 != NULL");
            if (!(*it2)->findClassGUID(QOR_RESOURCE_CLASS_GUID))
                qor_assertFailed(m_function, "(*it2)->findClassGUID(IResource::getClassGUIDStatic())");
            (*it2)->replaceGUIDsWhereAvailable(1, m_oldToNew);
            (*it2)->release();
        }
        m_copies.clear();
    }

private:
    // The receiver's category of that name with one reference for the merge; created and
    // inserted when missing (the merge then holds the creation reference).
    IResourcesCategory* takeReceiverCategory(const String& name)
    {
        IResourcesCategory* category = m_receiver->getCategory(1, name);
        if (category != nullptr) return category;
        category = qor_createObject<IResourcesCategory>();
        if (category == nullptr) return nullptr;
        category->setName(name);
        m_receiver->insertCategory(category);
        return category;
    }

    void mergeResource(IResourcesCategory* receiverCategory, const IResource* resource)
    {
        const guid_t& guid = resource->getGUID();
        const GUIDText guidText(guid);
        if (receiverCategory->getResource(0, guid) != nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_INFO, "INFO", m_function,
                         "    Imported resource:%s {%s} already exist in resources pack. Nothing to do",
                         resource->getName().m_data, guidText.m_text);
            return;
        }
        m_source->updateResourceContentDigest(guid);
        const IResource* existing = findSameContent(receiverCategory, resource->getContentDigest());
        if (existing != nullptr) {
            const guid_t& existingGUID = existing->getGUID();
            qor_printLog("unknown", 0, LOG_LEVEL_INFO, "INFO", m_function,
                         "    Imported resource:%s {%s} has the same content of existing resource:%s {%s}. Recycle "
                         "the existing resource",
                         resource->getName().m_data, guidText.m_text, existing->getName().m_data,
                         GUIDText(existingGUID).m_text);
            m_oldToNew.pushBack(guid, existingGUID, nullptr);
            return;
        }
        qor_printLog("unknown", 0, LOG_LEVEL_INFO, "INFO", m_function,
                     "    Imported resource:%s {%s} doesn't exist in resources pack. Add it to resources pack",
                     resource->getName().m_data, guidText.m_text);
        IObject* copied = resource->clone();
        IResource* copy = dynamic_cast<IResource*>(copied);
        if (copy == nullptr) {
            if (copied != nullptr) copied->release();
            return;
        }
        // A refused copy is still re-targeted, then dies with the merge's reference.
        receiverCategory->pushBackResource(copy);
        m_copies.pushBack(copy);
    }

    // The first resource of the category, in its order, with that digest; the copies made by this
    // merge take part.
    const IResource* findSameContent(const IResourcesCategory* receiverCategory, const guid_t& digest)
    {
        const IHashMapOfObjects<guid_t>* resources = receiverCategory->getResources();
        if (resources == nullptr) return nullptr;
        const IResource* found = nullptr;
        visitResources(resources, m_function, s_it3Loop, [&](IResource* existing) -> bool_t {
            m_receiver->updateResourceContentDigest(existing->getGUID());
            if (!isSameContent(existing->getContentDigest(), digest)) return 1;
            found = existing;
            return 0;
        });
        return found;
    }

    IResourcesPack* m_receiver;
    const IResourcesPack* m_source;
    HashMap<guid_t, guid_t>& m_oldToNew;
    const char* m_function;
    // The copies made, each with the reference clone gave the merge.
    List<IResource*> m_copies;
};

// Key of the first listed pair that matches, null when none does.
template <class Predicate>
const guid_t* findListedGUID(const GUIDToDigestMap& pairs, Predicate&& matches)
{
    for (GUIDToDigestMap::iterator it = pairs.beginConst(); it != pairs.endConst(); ++it)
        if (matches(it->m_second)) return &it->m_first;
    return nullptr;
}

} // namespace

bool_t ResourcesPack::mergeResourcesPack(const IResourcesPack* source, HashMap<guid_t, guid_t>& oldToNew)
{
    if (source == nullptr) return 0;
    IResourcesPack* receiver = dynamic_cast<IResourcesPack*>(getTLIObject());
    QOR_ASSERT(receiver != NULL);

    if (source->getCategories() == nullptr) {
        // Digest-only source: match every resource of ours against the listed pairs.
        const char* const function = __PRETTY_FUNCTION__;
        visitResourcesCategories(function, [&](IResourcesCategory* category) {
            const IHashMapOfObjects<guid_t>* resources = category->getResources();
            if (resources == nullptr) return;
            visitResources(resources, function, s_it2Loop, [&](IResource* existing) -> bool_t {
                receiver->updateResourceContentDigest(existing->getGUID());
                const GUIDToDigestMap& pairs = source->getGUIDToDigestMap();
                const guid_t* listed = findListedGUID(pairs, [&](const GUIDDigestPair& pair) {
                    return isSameContent(pair.m_digest, existing->getContentDigest());
                });
                if (listed == nullptr)
                    listed = findListedGUID(pairs, [&](const GUIDDigestPair& pair) {
                        return EqualTo<String>()(pair.m_name, existing->getName());
                    });
                if (listed != nullptr) oldToNew.pushBack(*listed, existing->getGUID(), nullptr);
                return 1;
            });
        });
        return 1;
    }

    // The source's categories are walked by its implementation (a wrapper hands it out).
    const ResourcesPack* sourcePack = resolveCopySource(this, source);
    if (sourcePack == nullptr) {
        QOR_LOG_WARNING("Resources pack to merge has no resources pack implementation. Unable to merge it");
        return 0;
    }
    CategoriesMerge merge(receiver, source, oldToNew, __PRETTY_FUNCTION__);
    sourcePack->visitResourcesCategories(__PRETTY_FUNCTION__,
                                         [&](IResourcesCategory* category) { merge.mergeCategory(category); });
    merge.retargetCopies();
    return 1;
}

} // namespace qor
