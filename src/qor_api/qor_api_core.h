// Object creation: the class registry (by registered name), creation by interface through the
// module function tables, the names associated with interfaces and value records, and the
// serializer file-format registry. The non-template functions live in the core module.
#ifndef QOR_API_CORE_H
#define QOR_API_CORE_H

#include "qor_applicationData.h"
#include "qor_log.h"
#include "qor_api_object.h"

namespace qor {

// Interfaces created through the core function table, with their associated (registered) names
// and their positions in m_core.
#define QOR_CORE_CREATABLE_INTERFACES(X) \
    X(IObject, "Object", 0) \
    X(IDeferredFileObject, "DeferredFileObject", 1) \
    X(IDataFormatInfo, "DataFormatInfo", 2) \
    X(INativeFormatInfo, "NativeFormatInfo", 3) \
    X(ICompressionInfo, "CompressionInfo", 4) \
    X(ILz4CompressionInfo, "Lz4CompressionInfo", 5) \
    X(IZipCompressionInfo, "ZipCompressionInfo", 6) \
    X(ICompressedObject, "CompressedObject", 7) \
    X(IInputStream, "InputStream", 104) \
    X(IOutputStream, "OutputStream", 105) \
    X(IIOStream, "IOStream", 106) \
    X(IIOStreamJoin, "IOStreamJoin", 107) \
    X(IFileStream, "FileStream", 108) \
    X(IInputStreamFile, "InputStreamFile", 109) \
    X(IOutputStreamFile, "OutputStreamFile", 110) \
    X(IIOStreamFile, "IOStreamFile", 111) \
    X(IMemoryStream, "MemoryStream", 112) \
    X(IInputStreamMemory, "InputStreamMemory", 113) \
    X(IOutputStreamMemory, "OutputStreamMemory", 114) \
    X(IIOStreamMemory, "IOStreamMemory", 115) \
    X(IResource, "Resource", 127) \
    X(IDynamicResource, "DynamicResource", 128) \
    X(IResourcesCategory, "ResourcesCategory", 129) \
    X(IResourcesPack, "ResourcesPack", 130) \
    X(IObjectDescriptor, "ObjectDescriptor", 131) \
    X(IPluginModule, "PluginModule", 132) \
    X(IPluginModulesManager, "PluginModulesManager", 133)

// Positions of the two consecutive runs of creators in m_core: lexer, parsers and writers from
// 116 (between the memory streams and the resources), programs, compilers and executors from 134
// (before the variable values at 146).
enum CoreParserWriterPositionEnum : unsigned int {
    CORE_POSITION_LEXER = 116,
    CORE_POSITION_PARSER,
    CORE_POSITION_BINARY_PARSER,
    CORE_POSITION_TEXT_PARSER,
    CORE_POSITION_WRITER,
    CORE_POSITION_BINARY_WRITER,
    CORE_POSITION_TEXT_WRITER,
    CORE_POSITION_JSON_PARSER,
    CORE_POSITION_JSON_WRITER,
    CORE_POSITION_XML_PARSER,
    CORE_POSITION_XML_WRITER,
};

enum CoreProgramPositionEnum : unsigned int {
    CORE_POSITION_PROGRAM = 134,
    CORE_POSITION_BINARY_PROGRAM,
    CORE_POSITION_TEXT_PROGRAM,
    CORE_POSITION_PROGRAM_COMPILER,
    CORE_POSITION_PROGRAM_BINARY_PARSER,
    CORE_POSITION_PROGRAM_TEXT_PARSER,
    CORE_POSITION_PROGRAM_BINARY_WRITER,
    CORE_POSITION_PROGRAM_TEXT_WRITER,
    CORE_POSITION_EXECUTOR,
    CORE_POSITION_AST_EXECUTOR,
    CORE_POSITION_RUNTIME_AST_EXECUTOR,
    CORE_POSITION_PROGRAM_EXECUTOR,
};

// Value records of the object model: the type names serializers write for them.
#define QOR_CORE_VALUE_RECORDS(X) \
    X(FileFormatHeader, "FileFormatHeader") \
    X(ObjectGUIDReference, "ObjectGUIDReference") \
    X(ObjectInputGUIDReference, "ObjectInputGUIDReference") \
    X(ObjectNameReference, "ObjectNameReference") \
    X(RankGUIDPair, "RankGUIDPair") \
    X(GUIDDigestPair, "GUIDDigestPair") \
    X(ResourceID, "ResourceID") \
    X(NamedResourceID, "NamedResourceID")

#define QOR_FORWARD_DECLARE_CREATABLE_INTERFACE(Interface, name, position) class Interface;
QOR_CORE_CREATABLE_INTERFACES(QOR_FORWARD_DECLARE_CREATABLE_INTERFACE)
#undef QOR_FORWARD_DECLARE_CREATABLE_INTERFACE
#define QOR_FORWARD_DECLARE_VALUE_RECORD(Record, name) struct Record;
QOR_CORE_VALUE_RECORDS(QOR_FORWARD_DECLARE_VALUE_RECORD)
#undef QOR_FORWARD_DECLARE_VALUE_RECORD

// Where qor_createObject<I> finds the creator of I: a module function table of the registry and a
// fixed position in it. Specialised per interface with QOR_DECLARE_OBJECT_CREATION_SLOT.
template <typename I>
struct ObjectCreationSlot;

} // namespace qor

// Name under which the implementation class of an interface registers (and which its getClassName
// returns), or the type name serializers write for a value record. Built once, returned by
// reference; the pointer only selects the instance (callers pass null). Specialised per type with
// QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE.
template <typename T>
const qor::String& qor_getNameAssociatedToType(const T*);

#define QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(Type, text) \
    template <> \
    inline const qor::String& qor_getNameAssociatedToType<Type>(const Type*) \
    { \
        static const qor::String outString(text); \
        return outString; \
    }

// tableMember: m_core, m_graphics, m_project, ... of qor::ApplicationData.
#define QOR_DECLARE_OBJECT_CREATION_SLOT(Interface, tableMember, slotPosition) \
    template <> \
    struct qor::ObjectCreationSlot<Interface> { \
        static constexpr unsigned int position = slotPosition; \
        static constexpr const char* tableCondition = "appData->" #tableMember " != NULL"; \
        static qor::ModuleFunctionTable* getTable(qor::ApplicationData* appData) { return appData->tableMember; } \
    };

#define QOR_DECLARE_CORE_CREATABLE_INTERFACE(Interface, name, position) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Interface, name) \
    QOR_DECLARE_OBJECT_CREATION_SLOT(qor::Interface, m_core, position)
QOR_CORE_CREATABLE_INTERFACES(QOR_DECLARE_CORE_CREATABLE_INTERFACE)
#undef QOR_DECLARE_CORE_CREATABLE_INTERFACE

#define QOR_DECLARE_CORE_VALUE_RECORD_NAME(Record, name) QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Record, name)
QOR_CORE_VALUE_RECORDS(QOR_DECLARE_CORE_VALUE_RECORD_NAME)
#undef QOR_DECLARE_CORE_VALUE_RECORD_NAME

// What the object's getClassName returns.
const qor::String& qor_getClassName(const qor::IObject* object);
// The object's release: deletes it when it has no extra owner.
void qor_releaseObject(qor::IObject* object);

// A new object of the class registered under the exact name (case-sensitive), or null. The
// allocator runs under the registry's read lock.
qor::IObject* qor_createObjectFromName(const qor::String& name);

// The allocator registered for T: a new T owned by the caller.
template <typename T>
qor::IObject* qor_objectAllocator()
{
    return new T();
}

// Registers T under the class name its instances report; the first registration of a name stays.
// A temporary instance supplies the name, so T's default constructor must work at this point.
template <typename T>
void qor_addObjectAllocator()
{
    qor::IObject* temporary = new T();
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData != nullptr) {
        appData->m_objectAllocatorsLock.writeLock();
        appData->m_objectAllocators.pushBack(qor_getClassName(temporary), &qor_objectAllocator<T>, nullptr);
        appData->m_objectAllocatorsLock.unlock();
    } else {
        QOR_LOG_WARNING("Application data is NULL, cannot create object from name %s",
                        qor_getClassName(temporary).m_data);
    }
    qor_releaseObject(temporary);
}

// The identifier form of T's registered name that creation messages show: "{" and "}" become "_"
// and " *" becomes "Ptr" ("HashMapOfObjects{uint8 *}" gives "HashMapOfObjects_uint8Ptr_"). Built once.
template <typename T>
const qor::String& qor_getCreationTokenOfType()
{
    static const qor::String token = [] {
        const qor::String& name = qor_getNameAssociatedToType<T>(nullptr);
        qor::String text("");
        for (size_t position = 0; position < name.getLength(); ++position) {
            char character = name.m_data[position];
            if (character == '{' || character == '}') {
                text.pushBackAsciiCharacter('_');
            } else if (character == ' ' && name.m_data[position + 1] == '*') {
                text.pushBackUTF8String("Ptr");
                ++position;
            } else {
                text.pushBackAsciiCharacter(character);
            }
        }
        return text;
    }();
    return token;
}

// A new implementation of the interface T from its module's function table, or null when no
// registry is current or the module has not filled the position yet. Both cases give the same
// warning: to the caller the owning module is simply not there. A creator whose object lacks T is
// refused and its object released.
template <typename T>
T* qor_createObject()
{
    typedef qor::ObjectCreationSlot<T> Slot;
    qor::ApplicationData* appData = qor_getApplicationData();
    qor::objectAllocator_FUNC creator = nullptr;
    if (appData != nullptr) {
        qor::ModuleFunctionTable* table = Slot::getTable(appData);
        if (table == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, Slot::tableCondition);
        QOR_ASSERT(Slot::position < table->m_entryCount);
        table->m_lock.readLock();
        creator = table->m_entries[Slot::position];
        table->m_lock.unlock();
    }
    if (creator == nullptr) {
        // An empty position is never called.
        QOR_LOG_WARNING("Application data is NULL, cannot create object from name %s. Return NULL",
                        qor_getCreationTokenOfType<T>().m_data);
        return nullptr;
    }
    qor::IObject* object = creator();
    if (object == nullptr) return nullptr;
    T* result = dynamic_cast<T*>(object);
    if (result == nullptr) {
        QOR_LOG_WARNING("The creator for %s made a %s. Return NULL", qor_getNameAssociatedToType<T>(nullptr).m_data,
                        qor_getClassName(object).m_data);
        qor_releaseObject(object);
    }
    return result;
}

// Serializer file-format registry: file format names (extensions) map to the serializer families
// "raw", "qbf", "xml" and "json". The first family registered for a format stays.
void qor_addSerializerFileFormat(const qor::String& format, const qor::String& family);
// A new serializer or deserializer of the format's family, owned by the caller, or null.
qor::ISerializer* qor_getSerializerFromFileFormat(const qor::String& format);
qor::IDeserializer* qor_getDeserializerFromFileFormat(const qor::String& format);

#endif
