// qor::Resource: the descriptive block every named asset carries (name, label, group, read-me text,
// content digest, thumbnails by name, content-dirty flag), with its companion.
#ifndef QOR_CORE_RESOURCE_H
#define QOR_CORE_RESOURCE_H

#include "qor_api_resources.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_object.h"

namespace qor {

// Companion of the resource level.
QOR_DECLARE_BACKWARDS_RESERVED(ResourceReserved, Resource, IResource)

class Resource : public Object, public virtual IResource {
public:
    Resource();
    ~Resource() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IRESOURCE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const qor::Resource* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header, bool_t& found);

    // Takes the descriptive block (strings, digest, thumbnails added by name) from a resource of any
    // implementation; the GUID, the dirty flag and the existing thumbnails stay.
    void takeResourceBlockFrom(const IResource* source);
    // Hands the descriptive block to a resource of any implementation (thumbnails added by name).
    void giveResourceBlockTo(IResource* target) const;

    String m_name;
    String m_label;
    String m_groupName;
    String m_groupLabel;
    String m_readme;
    guid_t m_contentDigest;
    HashMap<String, ResourceID> m_thumbnailResourceIDs;
    bool_t m_contentDirty;
    ResourceReserved* m_resourceReserved;

private:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
};

} // namespace qor

#endif
