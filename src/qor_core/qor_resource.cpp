/*
 * Holds the descriptive part of a resource: five strings, a map of named thumbnails, a content
 * digest and a dirty flag. The strings and thumbnails are read and written through the serializer
 * interfaces after the fields of Object, and can also be handed to or taken from another
 * IResource. Thumbnails live in a map but travel as an array of records, converted on the way in
 * and out. Adding to the map keeps an entry that is already there, and copying, setting and
 * reading all follow that rule.
 */
#include "qor_resource.h"

#include "qor_serializerObjects.h"

namespace qor {

namespace {

// Keys are called as functions and their addresses are put in tables below, so each call has to
// return a reference to a string that outlives the call.
QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(labelKey, "label")
QOR_SERIALIZED_KEY(groupNameKey, "groupName")
QOR_SERIALIZED_KEY(groupLabelKey, "groupLabel")
QOR_SERIALIZED_KEY(readmeKey, "readme")
QOR_SERIALIZED_KEY(thumbnailResourceIDsKey, "thumbnailResourceIDs")
// Thumbnails always refer to textures.
QOR_SERIALIZED_KEY(texturesCategoryName, "Textures")

// The thumbnails as the records they are written as, in map order.
void listThumbnails(const HashMap<String, ResourceID>& thumbnails, Array<NamedResourceID>& items)
{
    // Appends to items, so callers pass an empty array.
    for (auto it = thumbnails.beginConst(); it != thumbnails.endConst(); ++it)
        items.pushBack(NamedResourceID(it->m_first, it->m_second.m_guid, it->m_second.m_subDataID));
}

// Adds every thumbnail of source that target lacks, in source order.
void addThumbnails(HashMap<String, ResourceID>& target, const HashMap<String, ResourceID>& source)
{
    // Adding a map to itself would insert into it while iterating. Otherwise an existing name
    // wins: a target with icon=A given icon=B and large=C ends up with icon=A and large=C.
    if (&target == &source) return;
    for (auto it = source.beginConst(); it != source.endConst(); ++it) target.pushBack(it->m_first, it->m_second, nullptr);
}

} // namespace

// ---- Resource

Resource::Resource() : m_contentDigest(), m_contentDirty(1), m_resourceReserved(nullptr)
{
    // The reserved object is given a pointer back to this resource.
    m_resourceReserved = new ResourceReserved(this);
    Resource::init_This();
}

Resource::~Resource()
{
    // release_This leaves the reserved object alone, so the destructor has to drop that reference
    // itself.
    Resource::release_This();
    m_resourceReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(Resource, Object, IResource, QOR_RESOURCE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Resource)
QOR_DEFINE_OBJECT_WRITE_FRAME(Resource)

void Resource::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    Object::collectResourceGUIDReferences(recursive, references);
    // Thumbnails are reported whether or not the call is recursive; the flag matters to the base
    // class alone. Null GUIDs refer to nothing and are skipped.
    for (auto it = m_thumbnailResourceIDs.beginConst(); it != m_thumbnailResourceIDs.endConst(); ++it)
        if (!isNullGUID(it->m_second.m_guid)) references.pushBack(texturesCategoryName(), it->m_second.m_guid, nullptr);
}

void Resource::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    // Thumbnail GUIDs are not added here: they refer to other resources and are listed by
    // collectResourceGUIDReferences.
    Object::collectGUIDsWhereAvailable(recursive, guids);
}

void Resource::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
    for (auto it = m_thumbnailResourceIDs.begin(); it != m_thumbnailResourceIDs.end(); ++it) {
        // A reference into the map, so the assignment below changes the entry in place and keeps
        // its sub-data ID. Each GUID is looked up once: with A to B and B to C in oldToNew, a
        // thumbnail on A ends at B, not C. GUIDs without an entry stay.
        guid_t& guid = it->m_second.m_guid;
        if (isNullGUID(guid)) continue;
        auto found = oldToNew.findConst(guid);
        if (found != oldToNew.endConst()) guid = found->m_second;
    }
}

// A new resource counts as dirty until setDirtyContent clears the flag.
void Resource::init_This() { m_contentDirty = 1; }

// The digest survives: it describes content the pack may still compare against.
void Resource::release_This()
{
    m_name.clear();
    m_label.clear();
    m_groupName.clear();
    m_groupLabel.clear();
    m_readme.clear();
    m_thumbnailResourceIDs.clear();
}

// Strings are overwritten but thumbnails are merged, with those already present winning. The
// digest and the dirty flag are not copied here, whereas takeResourceBlockFrom does take the
// digest.
void Resource::copy_Backwards(const qor::Resource* p_src)
{
    QOR_ASSERT(p_src != NULL);
    if (p_src == this) return;
    Object::copy_This(p_src);
    m_name = p_src->m_name;
    m_label = p_src->m_label;
    m_groupName = p_src->m_groupName;
    m_groupLabel = p_src->m_groupLabel;
    m_readme = p_src->m_readme;
    addThumbnails(m_thumbnailResourceIDs, p_src->m_thumbnailResourceIDs);
}

void Resource::takeResourceBlockFrom(const IResource* source)
{
    m_name = source->getName();
    m_label = source->getLabel();
    m_groupName = source->getGroupName();
    m_groupLabel = source->getGroupLabel();
    m_readme = source->getReadme();
    m_contentDigest = source->getContentDigest();
    addThumbnails(m_thumbnailResourceIDs, source->getThumbnailResourceIDs());
}

// Works through the interface setters, so the target decides how it stores the values; a Resource
// merges the thumbnails into its own.
void Resource::giveResourceBlockTo(IResource* target) const
{
    target->setName(m_name);
    target->setLabel(m_label);
    target->setGroupName(m_groupName);
    target->setGroupLabel(m_groupLabel);
    target->setReadme(m_readme);
    target->setContentDigest(m_contentDigest);
    target->setThumbnailResourceIDs(m_thumbnailResourceIDs);
}

// The order of reads must match writeSerialized_Backwards: base fields, four short strings,
// readme, thumbnails. A positional format such as raw has no names to recover by.
bool_t Resource::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    String* const fields[] = {&m_name, &m_label, &m_groupName, &m_groupLabel, &m_readme};
    const String* const keys[] = {&nameKey(), &labelKey(), &groupNameKey(), &groupLabelKey(), &readmeKey()};
    for (unsigned int index = 0; index < 5; ++index) {
        // Not looked at afterwards: a missing string is accepted, and only a failed read stops the
        // loop.
        bool_t found = 0;
        if (!deserializer->readSingleStringVariable(*keys[index], found, *fields[index], nullptr)) return 0;
    }

    // The map takes the items only once the whole variable was read; the first of a name stays.
    bool_t found = 0;
    Array<NamedResourceID> items;
    if (!readMultipleStructureTypeVariables(deserializer, thumbnailResourceIDsKey(), found, items)) return 0;
    for (unsigned long index = 0; index < items.getSize(); ++index)
        m_thumbnailResourceIDs.pushBack(items[index].m_name, ResourceID(items[index].m_guid, items[index].m_subDataID),
                                        nullptr);
    return 1;
}

// Runs in one of three modes: the header pass declares the variables, the property pass writes
// short values, and the remaining pass writes elements. The thumbnails are not written on the
// property pass.
bool_t Resource::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t header, bool_t& found)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, header, found)) return 0;
    // The readme is kept out of this table because it follows a different pass rule further down.
    const String* const shortFields[] = {&m_name, &m_label, &m_groupName, &m_groupLabel};
    const String* const shortKeys[] = {&nameKey(), &labelKey(), &groupNameKey(), &groupLabelKey()};
    Array<NamedResourceID> items;

    if (header) {
        for (unsigned int index = 0; index < 4; ++index)
            if (!serializer->writeHeaderSingleStringVariable(*shortKeys[index], *shortFields[index], found)) return 0;
        if (!serializer->writeHeaderSingleStringVariable(readmeKey(), m_readme, found)) return 0;
        listThumbnails(m_thumbnailResourceIDs, items);
        const String& structureName = qor_getNameAssociatedToType<NamedResourceID>(nullptr);
        // Items declare the structure while they keep reporting fields; a named resource ID does
        // not, so the first item alone declares it, and an empty map none.
        for (unsigned long index = 0; index < items.getSize(); ++index) {
            // Stays 0 when the serializer refuses the structure, as RawSerializer does, and the
            // loop then ends at the first item.
            bool_t itemFound = 0;
            if (serializer->beginWriteHeaderStructure(structureName)) {
                items[index].writeSerialized(serializer, 1, itemFound);
                serializer->endWriteHeaderStructure();
            }
            if (!itemFound) break;
            found = 1;
        }
        // Declared even when the map is empty, so the variable is known although no item structure
        // was described.
        return serializer->writeHeaderVariable(thumbnailResourceIDsKey(), RAW_TYPE_MULTIPLE, RAW_TYPE_STRUCTURE,
                                               structureName);
    }

    if (isSingleValuePass(serializer, propertyPass))
        for (unsigned int index = 0; index < 4; ++index)
            if (!serializer->writeSingleStringVariable(*shortKeys[index], *shortFields[index], 1, nullptr)) return 0;
    // A binary format gets the readme whichever pass is running; other formats wait for the
    // element pass.
    if (isElementPass(propertyPass) || serializer->isBinaryFormat())
        if (!serializer->writeSingleStringVariable(readmeKey(), m_readme, 0, nullptr)) return 0;
    if (propertyPass) return 1;
    listThumbnails(m_thumbnailResourceIDs, items);
    return writeMultipleStructureTypeVariables(serializer, thumbnailResourceIDsKey(),
                                               static_cast<uint32_t>(items.getSize()), items.getData());
}

const String& Resource::getName() const { return m_name; }
// Like the other setters here, it leaves m_contentDirty alone; marking the change is up to the
// caller through setDirtyContent.
void Resource::setName(const String& name) { m_name = name; }
const String& Resource::getLabel() const { return m_label; }
void Resource::setLabel(const String& label) { m_label = label; }
const String& Resource::getGroupName() const { return m_groupName; }
void Resource::setGroupName(const String& groupName) { m_groupName = groupName; }
const String& Resource::getGroupLabel() const { return m_groupLabel; }
void Resource::setGroupLabel(const String& groupLabel) { m_groupLabel = groupLabel; }
const String& Resource::getReadme() const { return m_readme; }
void Resource::setReadme(const String& readme) { m_readme = readme; }

const guid_t& Resource::getContentDigest() const { return m_contentDigest; }
// Gives direct access, so the digest can change without any setter running.
guid_t& Resource::getMutableContentDigest() { return m_contentDigest; }
void Resource::setContentDigest(const guid_t& digest) { m_contentDigest = digest; }

const ThumbnailResourceIDs& Resource::getThumbnailResourceIDs() const { return m_thumbnailResourceIDs; }
ThumbnailResourceIDs& Resource::getMutableThumbnailResourceIDs() { return m_thumbnailResourceIDs; }

// Merges rather than replaces: an empty map changes nothing, and a name already present keeps its
// old ID. To change such an entry, use getMutableThumbnailResourceIDs.
void Resource::setThumbnailResourceIDs(const HashMap<String, ResourceID>& thumbnails)
{
    addThumbnails(m_thumbnailResourceIDs, thumbnails);
}

bool_t Resource::isContentDirty() const { return m_contentDirty; }
void Resource::setDirtyContent(bool_t dirty) { m_contentDirty = dirty; }

// No reference is added; the resource gives up its own in the destructor.
ResourceReserved* Resource::getResourceReserved() const { return m_resourceReserved; }

} // namespace qor
