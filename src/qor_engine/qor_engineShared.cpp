/*
 * Resolves template references against the handler's "Templates" categories and tidies those
 * categories at the end of a frame. A reference that is clean and bound is used directly;
 * otherwise its GUID is looked up, unpacking a dynamic resource if needed, and the result is bound
 * to it. Dynamic resources reached through a bound reference are noted in a set owned by the
 * caller, which the end-of-frame pass reads to decide whose unpacked content to drop, and then
 * empties. A separate check stops shortcut walks from re-entering an element they are already
 * inside.
 */
#include "qor_engineShared.h"

#include "qor_guid.h"

namespace qor {

namespace {

// "%s" of the GUID text in the messages below.
struct GUIDText {
    // Holds the String so that the pointer from get() stays valid for as long as the messages need
    // it.
    explicit GUIDText(const guid_t& guid) : m_text(qor_getGUIDString(guid)) {}
    const char* get() const { return m_text.m_data; }
    String m_text;
};

// What a lookup of the GUID in the "Templates" categories gives: the template, or null with the
// WARNING that says why.
IObject* lookUpTemplate(IResourcesHandler* handler, const guid_t& guid, const TemplateFamily& family)
{
    // A null GUID means no template is referenced, so it gives null without a warning.
    if (isNullGUID(guid)) return nullptr;
    const GUIDText text(guid);
    IObject* found = nullptr;
    // Tells "no category knows this GUID" from "found but unusable"; the second case has its own
    // handling in the visitor, so the closing warning must not follow it.
    bool_t decided = 0;
    const bool_t hasCategories = forEachTemplatesCategory(handler, family.m_signature, [&](IResourcesCategory* category) {
        IResource* resource = category->getResource(0, guid);
        if (resource == nullptr) return true;
        decided = 1;
        // A resource pending deletion counts as an answer: the search ends with null and no
        // warning.
        if (resource->isDeletePending()) return false;
        if (resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID)) {
            IDynamicResource* dynamic = interfaceCast<IDynamicResource*>(resource);
            // Unpacked content that is already there is reused; packed data is opened only when
            // there is none.
            IResource* unpacked = dynamic->getUnpackedResource(0);
            if (unpacked == nullptr) {
                if (!dynamic->unpackResourceFromPackedData()) {
                    logEngineWarning(family.m_signature,
                                     "Unable to unpack content from dynamic resource with guid:%s. Set object "
                                     "reference to NULL.",
                                     text.get());
                    return false;
                }
                unpacked = dynamic->getUnpackedResource(0);
            }
            if (unpacked == nullptr)
                logEngineWarning(family.m_signature,
                                 "Unpacked content from dynamic resource with guid:%s is NULL. Set object reference "
                                 "to NULL.",
                                 text.get());
            else if (!unpacked->findClassGUID(family.m_templateClassGUID))
                logEngineWarning(family.m_signature,
                                 "Unpacked content from dynamic resource with guid:%s is not valid template %s. Set "
                                 "object reference to NULL.",
                                 text.get(), family.m_dimension);
            else
                found = unpacked;
        } else if (resource->findClassGUID(family.m_templateClassGUID)) {
            // For a dynamic resource the unpacked content is returned, for a plain one the
            // resource itself.
            found = resource;
        } else {
            logEngineWarning(family.m_signature,
                             "Template with guid:%s is not valid template %s. Set object reference to NULL.",
                             text.get(), family.m_dimension);
        }
        // The first category that has the GUID settles the lookup, even when its resource turns
        // out unusable; later categories are not tried.
        return false;
    });
    if (!hasCategories)
        logEngineWarning(family.m_signature, "No resources associated to resource handler. Set object reference to NULL.");
    else if (!decided)
        logEngineWarning(family.m_signature, "Template with guid:%s is NULL. Set object reference to NULL.", text.get());
    return found;
}

} // namespace

IResource* relocateTemplateReferenceIn(IResourcesHandler* handler, HashSet<guid_t>& usedDynamicResources,
                                       ObjectGUIDReference* reference, const TemplateFamily& family)
{
    IObject* object = reference->getObject();
    // A null object forces a lookup even on a clean reference, so a GUID that was not found is
    // tried again on each call.
    if (reference->isDirty() || object == nullptr) {
        const guid_t guid = reference->getGUID();
        object = lookUpTemplate(handler, guid, family);
        // Binds a failed lookup too, with its GUID, so the reference still knows what to look for
        // next time.
        reference->refObject(object, guid);
        reference->setDirty(0);
        if (object == nullptr) return nullptr;
    }
    if (!object->findClassGUID(IResource::getClassGUIDStatic()))
        qor_assertFailed(family.m_signature, "object->findClassGUID(IResource::getClassGUIDStatic())");
    IResource* resource = interfaceCast<IResource*>(object);
    if (resource->isDeletePending()) {
        // Left dirty: the next call looks the GUID up again.
        const guid_t guid = reference->getGUID();
        reference->refObject(nullptr, guid);
        return nullptr;
    }
    // lookUpTemplate binds unpacked content, so the steps below serve references bound to the
    // dynamic resource itself.
    if (!resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID)) return resource;
    IResource* unpackedResource = interfaceCast<IDynamicResource*>(resource)->getUnpackedResource(0);
    if (unpackedResource == NULL) qor_assertFailed(family.m_signature, "unpackedResource != NULL");
    if (!unpackedResource->findClassGUID(family.m_templateClassGUID))
        qor_assertFailed(family.m_signature, family.m_unpackedTemplateCondition);
    // One entry per resource, however many references use it in the frame.
    if (usedDynamicResources.count(resource->getGUID()) == 0) usedDynamicResources.pushBack(resource->getGUID(), nullptr);
    return unpackedResource;
}

void reclaimTemplateResources(IResourcesHandler* handler, HashSet<guid_t>& usedDynamicResources, const char* signature)
{
    forEachTemplatesCategory(handler, signature, [&](IResourcesCategory* category) {
        IHashMapOfObjects<guid_t>* resources = category->getResources();
        if (resources == nullptr) return true;
        // Removal waits until the loop is done, because taking entries out would change the map
        // being iterated.
        std::vector<IResource*> pendingDeletion;
        for (HashMapOfObjectsIterator<guid_t> it2 = resources->beginConst(); it2 != resources->endConst(); ++it2) {
            if (it2->m_second == NULL) qor_assertFailed(signature, "it2->m_second != NULL");
            if (!it2->m_second->findClassGUID(IResource::getClassGUIDStatic()))
                qor_assertFailed(signature, "it2->m_second->findClassGUID(IResource::getClassGUIDStatic())");
            IResource* resource = interfaceCast<IResource*>(it2->m_second);
            if (resource->isDeletePending()) {
                pendingDeletion.push_back(resource);
                // Skips the steps below: a resource about to be removed needs neither unloading
                // nor a clean flag.
                continue;
            }
            if (resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID) &&
                usedDynamicResources.count(resource->getGUID()) == 0)
                interfaceCast<IDynamicResource*>(resource)->setUnpackedResource(nullptr);
            // refreshUnfoldedAspect reads this flag to see that a template changed, so this pass
            // must come after the frame's instances were refreshed, or they would keep their old
            // content.
            resource->setDirty(0);
        }
        for (IResource* resource : pendingDeletion) {
            // The category may hold the last reference: the GUID is read before the removal.
            const guid_t guid = resource->getGUID();
            category->removeResource(guid);
        }
        // Goes on to the next category, unlike the lookup, which stops at the first match.
        return true;
    });
    // Emptied only after the last category, since each of them tests its dynamic resources against
    // the set. This happens without a handler as well.
    usedDynamicResources.clear();
}

void clearTemplateReference(ObjectGUIDReference& reference)
{
    reference.refObject(nullptr, guid_t());
    // Set last, so that the reference ends clean whatever refObject does to the flag.
    reference.setDirty(0);
}

bool_t WalkPath::enterShortcut(const IElement* from, const IElement* target, const char* signature)
{
    // Compares element pointers along the current path only, so a target may be entered again once
    // its earlier walk has ended. With A, B, C on the path, a shortcut from C to A is refused and
    // one to D is allowed.
    for (const IElement* element : m_elements) {
        if (element != target) continue;
        logEngineWarning(signature, "Shortcut target %s of element %s is already on the walk. Skip it.",
                         target->getName().m_data, from->getName().m_data);
        return 0;
    }
    // The target is not pushed here; WalkStep does that when its walk begins.
    return 1;
}

} // namespace qor
