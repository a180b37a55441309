/*
 * Creates objects from their class names and finds the serializer or deserializer for a file
 * format. A format goes through three lookups: its family in the application data, the family's
 * class names in a constant table, then the allocator registered for the chosen class name. The
 * format map is used under m_callbacksLock and the allocator map under m_objectAllocatorsLock,
 * taken in that order when both are needed. A format must be added with
 * qor_addSerializerFileFormat before it can be found, and a failed lookup gives null.
 */
#include "qor_api_core.h"

#include "qor_serializer.h"

const qor::String& qor_getClassName(const qor::IObject* object) { return object->getClassName(); }

void qor_releaseObject(qor::IObject* object) { object->release(); }

// An unregistered name gives null without a log entry; only missing application data is logged
// here. A non-null result is the caller's to release.
qor::IObject* qor_createObjectFromName(const qor::String& name)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot create object from name %s. Return NULL", name.m_data);
        return nullptr;
    }
    qor::IObject* object = nullptr;
    appData->m_objectAllocatorsLock.readLock();
    if (!appData->m_objectAllocators.isEmpty()) {
        auto it = appData->m_objectAllocators.find(name);
        // The allocator runs under the read lock: constructors may create further objects by name.
        if (it != appData->m_objectAllocators.end()) object = it->m_second();
    }
    appData->m_objectAllocatorsLock.unlock();
    return object;
}

void qor_addSerializerFileFormat(const qor::String& format, const qor::String& family)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add serializer %s for file format: %s", family.m_data,
                        format.m_data);
        return;
    }
    appData->m_callbacksLock.writeLock();
    // The family is stored unchecked, so one that g_serializerFamilies lacks shows up only as a
    // warning when a serializer or deserializer is requested.
    appData->m_serializerFileFormats.pushBack(format, family, nullptr);
    appData->m_callbacksLock.unlock();
}

namespace {

// Class names of a serializer family, in the order the families are matched.
struct SerializerFamily {
    const char* m_family;
    const char* m_serializerClassName;
    const char* m_deserializerClassName;
};

// A new family needs a row here and allocators registered under both class names. A format
// registered with family "json", for example, leads to "JsonSerializer" or "JsonDeserializer".
const SerializerFamily g_serializerFamilies[] = {
    {"raw", "RawSerializer", "RawDeserializer"},
    {"qbf", "QbfSerializer", "QbfDeserializer"},
    {"xml", "XmlSerializer", "XmlDeserializer"},
    {"json", "JsonSerializer", "JsonDeserializer"},
};

// Under the read lock of m_callbacksLock: the family of the format, or null when it is not
// registered.
const qor::String* findFamilyOfFormat(qor::ApplicationData* appData, const qor::String& format)
{
    auto it = appData->m_serializerFileFormats.find(format);
    // The pointer refers to the string inside the map, so callers must finish with it, warnings
    // included, before they unlock.
    return it != appData->m_serializerFileFormats.end() ? &it->m_second : nullptr;
}

const SerializerFamily* findSerializerFamily(const qor::String& family)
{
    for (const SerializerFamily& candidate : g_serializerFamilies)
        if (family == candidate.m_family) return &candidate;
    return nullptr;
}

} // namespace

qor::ISerializer* qor_getSerializerFromFileFormat(const qor::String& format)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot get serializer from file format: %s", format.m_data);
        return nullptr;
    }
    qor::ISerializer* serializer = nullptr;
    appData->m_callbacksLock.readLock();
    const qor::String* family = findFamilyOfFormat(appData, format);
    if (family == nullptr) {
        QOR_LOG_WARNING("Serializer not found for file format: %s", format.m_data);
    } else if (const SerializerFamily* classes = findSerializerFamily(*family)) {
        // Created while the read lock is held: lock order m_callbacksLock, then the class registry.
        qor::IObject* object = qor_createObjectFromName(classes->m_serializerClassName);
        serializer = dynamic_cast<qor::ISerializer*>(object);
        // The cast gives null both when nothing was created and when the object is of another
        // class. Only the second case leaves an object to release, and neither logs a warning
        // here.
        if (serializer == nullptr && object != nullptr) object->release();
    } else {
        QOR_LOG_WARNING("Unable to find serializer (%s) for format: %s", family->m_data, format.m_data);
    }
    appData->m_callbacksLock.unlock();
    return serializer;
}

qor::IDeserializer* qor_getDeserializerFromFileFormat(const qor::String& format)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot get deserializer from file format: %s", format.m_data);
        return nullptr;
    }
    qor::IDeserializer* deserializer = nullptr;
    appData->m_callbacksLock.readLock();
    const qor::String* family = findFamilyOfFormat(appData, format);
    if (family == nullptr) {
        QOR_LOG_WARNING("Deserializer not found for file format: %s", format.m_data);
    } else if (const SerializerFamily* classes = findSerializerFamily(*family)) {
        // The constructor runs with m_callbacksLock held for reading, so it must not call
        // qor_addSerializerFileFormat, which requests the same lock for writing.
        qor::IObject* object = qor_createObjectFromName(classes->m_deserializerClassName);
        deserializer = dynamic_cast<qor::IDeserializer*>(object);
        if (deserializer == nullptr && object != nullptr) object->release();
    } else {
        QOR_LOG_WARNING("Unable to find deserializer (%s) for format: %s", family->m_data, format.m_data);
    }
    appData->m_callbacksLock.unlock();
    return deserializer;
}
