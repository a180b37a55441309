// Content digests of the resources of a pack: XXH3-128 of the raw serialization of a copy of the
// resource whose name, label and GUIDs are normalised away, and whose references to resources of
// the pack carry those resources' digests instead of their GUIDs. Two resources with the same
// content therefore get the same digest whatever they are called and wherever they are stored.
#include "qor_resourcesPack.h"

#include "qor_api_core.h"
#include "qor_guid.h"
#include "qor_raw.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

// Deepest nesting of digest updates (one level per reference followed). Deeper chains only come
// from crafted data; they fail instead of exhausting the stack.
constexpr unsigned int s_maxDigestNestingDepth = 1000;

typedef HashMultiSet<String, guid_t> ResourceReferences;

// Calls visit(categoryName, guid) for every reference in the set's order; a false answer stops
// the walk, which then answers false.
template <class Visitor>
bool_t visitReferences(const ResourceReferences& references, Visitor&& visit)
{
    for (ResourceReferences::iterator name = references.beginConst(); name != references.endConst(); ++name) {
        const HashSet<guid_t>& guids = name->m_second;
        for (HashSet<guid_t>::iterator guid = guids.beginConst(); guid != guids.endConst(); ++guid)
            if (!visit(name->m_first, guid->m_first)) return 0;
    }
    return 1;
}

// Referenced GUID -> that resource's digest, for the references that the pack holds under the
// category they were collected for.
void collectReferencedDigests(const IResourcesPack* topLevel, const ResourceReferences& references,
                              HashMap<guid_t, guid_t>& digests)
{
    visitReferences(references, [&](const String& categoryName, const guid_t& guid) -> bool_t {
        const IResourcesCategory* category = topLevel->getCategory(0, categoryName);
        const IResource* referenced = category != nullptr ? category->getResource(0, guid) : nullptr;
        if (referenced != nullptr) digests.pushBack(guid, referenced->getContentDigest(), nullptr);
        return 1;
    });
}

// A clone of the resource with neither name nor label, its GUIDs replaced by counters and its
// references by the digests of the resources they name; null when the clone is not a resource.
IObject* createNormalisedCopy(const IResource* resource, HashMap<guid_t, guid_t>& referencedDigests)
{
    IObject* copy = resource->clone();
    IResource* copiedResource = dynamic_cast<IResource*>(copy);
    if (copiedResource == nullptr) {
        if (copy != nullptr) copy->release();
        return nullptr;
    }
    copy->replaceGUIDsWithFakeCounterGUIDs(1);
    copiedResource->setName(String::getConstEmpty());
    copiedResource->setLabel(String::getConstEmpty());
    copy->replaceGUIDsWhereAvailable(1, referencedDigests);
    return copy;
}

// The content GUID of what the raw serializer writes for the object as the file object. The output
// is hashed while the serializer still holds it: end would discard it.
bool_t digestRawSerialization(IObject* object, guid_t& digest)
{
    static const String s_fileObject("fileObject");
    IObject* created = qor_createObjectFromName(qor_getNameAssociatedToType<RawSerializer>(nullptr));
    ISerializer* serializer = dynamic_cast<ISerializer*>(created);
    bool_t written = serializer != nullptr && serializer->begin();
    if (written) {
        // A digest must not write the files of deferred objects.
        serializer->setSaveDeferredFiles(0);
        if (serializer->isHeaderDependant()) {
            bool_t headerFlag = 1;
            written = serializer->beginWriteHeader() &&
                      writeHeaderSingleObject<IObject>(serializer, s_fileObject, object, headerFlag);
            serializer->endWriteHeader();
        }
        written = written && writeSingleObject<IObject>(serializer, s_fileObject, object);
    }
    if (written) qor_generateGUIDFromXXHash128(digest, serializer->getOutputData(), serializer->getOutputSize());
    if (created != nullptr) created->release();
    return written;
}

} // namespace

bool_t ResourcesPack::updateResourceContentDigest(const guid_t& guid) const
{
    if (m_categories == nullptr) return 0;
    const IResourcesPack* topLevel = dynamic_cast<const IResourcesPack*>(getTLIObject());
    QOR_ASSERT(topLevel != NULL);
    if (m_digestNestingDepth >= s_maxDigestNestingDepth) {
        QOR_LOG_WARNING("Resource references are nested deeper than %u levels. Unable to update content digest of "
                        "resource {%s}",
                        s_maxDigestNestingDepth, qor_getGUIDString(guid).m_data);
        return 0;
    }

    ++m_digestNestingDepth;
    const bool_t updated = visitResourcesCategories(__PRETTY_FUNCTION__, [&](IResourcesCategory* category) -> bool_t {
        IResource* resource = category->getResource(0, guid);
        if (resource == nullptr || !resource->isContentDirty()) return 1;
        // Reached again through its own references: it counts as done with its current digest.
        if (m_digestsInProgress.findConst(resource) != m_digestsInProgress.endConst()) return 1;
        m_digestsInProgress.pushBack(resource, nullptr);
        const bool_t digested = updateDirtyResourceContentDigest(topLevel, resource);
        m_digestsInProgress.remove(resource);
        return digested;
    });
    if (--m_digestNestingDepth == 0) m_digestsInProgress.clear();
    return updated;
}

bool_t ResourcesPack::updateDirtyResourceContentDigest(const IResourcesPack* topLevel, IResource* resource) const
{
    ResourceReferences references;
    resource->collectResourceGUIDReferences(1, references);
    // The digests of the referenced resources enter this one, so they are brought up to date first.
    const bool_t referencesUpdated = visitReferences(references, [&](const String&, const guid_t& guid) {
        return topLevel->updateResourceContentDigest(guid);
    });
    if (!referencesUpdated) return 0;

    HashMap<guid_t, guid_t> referencedDigests;
    collectReferencedDigests(topLevel, references, referencedDigests);
    IObject* copy = createNormalisedCopy(resource, referencedDigests);
    if (copy == nullptr) return 0;
    guid_t digest;
    const bool_t digested = digestRawSerialization(copy, digest);
    copy->release();
    if (!digested) return 0;
    resource->setContentDigest(digest);
    resource->setDirtyContent(0);
    return 1;
}

} // namespace qor
