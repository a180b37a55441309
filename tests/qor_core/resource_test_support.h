// Fixtures of the resource tests: a started core, numbered GUIDs, resources, categories and packs
// built in one call, a recording serializer that also keeps the frames of lists and named resource
// IDs, and a resource that no serializer can write.
#ifndef QOR_TEST_RESOURCE_TEST_SUPPORT_H
#define QOR_TEST_RESOURCE_TEST_SUPPORT_H

#include "fileContainer_test_support.h"
#include "hashMapOfObjects_test_support.h"
#include "object_test_support.h"
#include "qor_dynamicResource.h"
#include "qor_resource.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesPack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace resourceTest {

using containerTest::guidOf;
using containerTest::logOf;
using containerTest::logToStandardError;
using objectTest::exitedWithFailure;

typedef fileContainerTest::StartedCore ResourceRegistry;

// Distinct GUIDs by number: "0000002a-0000-4000-8000-000000000000" for 42.
inline guid_t numberedGUID(unsigned int number)
{
    char text[QOR_GUID_TEXT_SIZE];
    std::snprintf(text, sizeof(text), "%08x-0000-4000-8000-000000000000", number);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

inline void addThumbnail(qor::IResource* resource, const char* name, const guid_t& target, uint32_t subData = 0)
{
    resource->getMutableThumbnailResourceIDs().pushBack(name, qor::ResourceID(target, subData), nullptr);
}

inline void addThumbnail(qor::IResource* resource, const char* name, unsigned int target, uint32_t subData = 0)
{
    addThumbnail(resource, name, numberedGUID(target), subData);
}

// A thumbnail map holding the entries in order.
inline qor::ThumbnailResourceIDs thumbnailMap(std::initializer_list<std::pair<const char*, qor::ResourceID> > entries)
{
    qor::ThumbnailResourceIDs map;
    for (const auto& entry : entries) map.pushBack(entry.first, entry.second, nullptr);
    return map;
}

// A resource (one owner: the caller) whose thumbnails "thumb0", "thumb1"... refer to the textures.
inline qor::Resource* makeResource(const char* name, const guid_t& guid, std::initializer_list<guid_t> textures = {})
{
    qor::Resource* resource = new qor::Resource();
    resource->setName(name);
    resource->m_guid = guid;
    unsigned int index = 0;
    for (const guid_t& texture : textures) addThumbnail(resource, ("thumb" + std::to_string(index++)).c_str(), texture);
    return resource;
}

inline qor::DynamicResource* makeDynamicResource(const char* name, const guid_t& guid, const guid_t& resourceGUID)
{
    qor::DynamicResource* resource = new qor::DynamicResource();
    resource->setName(name);
    resource->m_guid = guid;
    resource->setResourceGUID(resourceGUID);
    return resource;
}

// A category owning what it was given: the caller's references are dropped at once.
inline qor::ResourcesCategory* categoryOf(const char* name, std::initializer_list<qor::IResource*> resources)
{
    qor::ResourcesCategory* category = new qor::ResourcesCategory();
    category->setName(name);
    for (qor::IResource* resource : resources) {
        EXPECT_TRUE(category->pushBackResource(resource));
        resource->release();
    }
    return category;
}

// Inserts the category into the pack and drops the caller's reference.
inline void give(qor::IResourcesPack* pack, qor::ResourcesCategory* category)
{
    EXPECT_TRUE(pack->insertCategory(category));
    category->release();
}

// The pack's category of that name, created when missing.
inline qor::IResourcesCategory* categoryIn(qor::IResourcesPack* pack, const char* name)
{
    qor::IResourcesCategory* category = pack->getCategory(0, name);
    if (category != nullptr) return category;
    qor::ResourcesCategory* created = categoryOf(name, {});
    give(pack, created);
    return created;
}

// The keys of the category's resources in map order (none without a category or a map).
inline std::vector<guid_t> resourceKeysOf(const qor::IResourcesCategory* category)
{
    std::vector<guid_t> keys;
    if (category == nullptr || category->getResources() == nullptr) return keys;
    for (auto it = category->getResources()->beginConst(); it != category->getResources()->endConst(); ++it)
        keys.push_back(it->m_first);
    return keys;
}

// Writes and reads back through a format; the loaded object belongs to the caller (null when it
// is no T).
template <class T = qor::IObject>
T* roundTrip(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 0, ""));
    qor::IObject* loaded = qor_loadFromData(data, format, "");
    T* read = dynamic_cast<T*>(loaded);
    EXPECT_NE(nullptr, read) << format;
    if (read == nullptr && loaded != nullptr) loaded->release();
    return read;
}

// Also records the frames of lists of values and of objects, and the full declaration of a
// variable: "multiple name count=N type=T", "item I" / "item I:Class", "end item", "end multiple",
// "header variable name rawType subType className".
class ResourceRecordingSerializer : public objectTest::RecordingSerializer {
public:
    explicit ResourceRecordingSerializer(bool_t binary) : RecordingSerializer(binary) {}

    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t subType,
                               const qor::String& className) override
    {
        m_calls.push_back(std::string("header variable ") + name.m_data + " " + std::to_string(rawType) + " " +
                          std::to_string(subType) + " " + className.m_data);
        return 1;
    }
    bool_t beginWriteMultipleVariables(const qor::String& name, uint32_t count, qor::RawTypeEnum itemType) override
    {
        m_calls.push_back(std::string("multiple ") + name.m_data + " count=" + std::to_string(count) + " type=" +
                          std::to_string(static_cast<int>(itemType)));
        return 1;
    }
    bool_t beginWriteVariableItem(uint32_t index) override
    {
        m_calls.push_back("item " + std::to_string(index));
        return 1;
    }
    void endWriteVariableItem() override { m_calls.push_back("end item"); }
    bool_t beginWriteObjectItem(uint32_t index, const qor::String& className) override
    {
        m_calls.push_back("item " + std::to_string(index) + ":" + className.m_data);
        return 1;
    }
    void endWriteObjectItem() override { m_calls.push_back("end item"); }
    void endWriteMultipleVariables() override { m_calls.push_back("end multiple"); }

    static bool isObjectLevelCall(const std::string& call)
    {
        return call.find(" guid=") != std::string::npos || call == "header string guid" ||
               call.find(" version") != std::string::npos;
    }

    // The calls after the object level ("guid", "version" and their declarations).
    std::vector<std::string> levelCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_calls)
            if (!isObjectLevelCall(call)) calls.push_back(call);
        return calls;
    }

    // The calls that name one of the variables.
    std::vector<std::string> callsNaming(std::initializer_list<const char*> names) const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_calls)
            for (const char* name : names)
                if (call.find(name) != std::string::npos) {
                    calls.push_back(call);
                    break;
                }
        return calls;
    }
};

// A resource that no serializer can write: packing it, and digesting it, fail.
class UnwritableResource : public qor::Resource {
public:
    qor::IObject* clone() const override
    {
        UnwritableResource* copied = new UnwritableResource();
        copied->copyUnsafe(this);
        return copied;
    }
    bool_t writeSerialized(qor::ISerializer*, bool_t, bool_t&) override { return 0; }
};

} // namespace resourceTest

#endif
