#include "qor_serialization.h"

namespace qor {

namespace {

const String& getEmptyClassName()
{
    static const String empty("");
    return empty;
}

// The Boolean that tells whether an optional value is present.
String getExistName(const String& name)
{
    return "exist_" + name;
}

} // namespace

// ---- Serializer

Serializer::Serializer() : m_lastCount(0), m_saveDeferredFiles(1), m_serializerReserved(nullptr)
{
    m_serializerReserved = new SerializerReserved(this);
    Serializer::init_This();
}

Serializer::~Serializer()
{
    Serializer::release_This();
    m_serializerReserved->release();
}

void Serializer::init_This()
{
    m_saveDeferredFiles = 1;
    m_lastClassName.clear();
    m_currentDirectory.clear();
}

void Serializer::release_This()
{
    m_lastClassName.clear();
    m_currentDirectory.clear();
}

void Serializer::clear()
{
    Serializer::release_This();
    Object::clear();
    Serializer::init_This();
}

const String& Serializer::getClassName() const
{
    return qor_getNameAssociatedToType<ISerializer>(nullptr);
}

unsigned int Serializer::getClassVersion() const
{
    return 100;
}

const guid_t& Serializer::getClassGUID() const
{
    return QOR_SERIALIZER_CLASS_GUID;
}

bool_t Serializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_SERIALIZER_CLASS_GUID ? 1 : Object::findClassGUID(classGUID);
}

IObject* Serializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_SERIALIZER_CLASS_GUID)
        return const_cast<Serializer*>(this);
    return Object::findInterfaceObjectByClassGUID(classGUID);
}

const String& Serializer::getLastClassName() const
{
    return m_lastClassName;
}

uint32_t Serializer::getLastCount() const
{
    return m_lastCount;
}

bool_t Serializer::isBinaryFormat() const
{
    return 1;
}

bool_t Serializer::isHeaderDependant() const
{
    return 0;
}

const String& Serializer::getCurrentDirectory() const
{
    return m_currentDirectory;
}

void Serializer::setCurrentDirectory(const String& directory)
{
    m_currentDirectory = directory;
}

bool_t Serializer::hasSaveDeferredFiles() const
{
    return m_saveDeferredFiles;
}

void Serializer::setSaveDeferredFiles(bool_t saveDeferredFiles)
{
    m_saveDeferredFiles = saveDeferredFiles;
}

SerializerReserved* Serializer::getSerializerReserved() const
{
    return m_serializerReserved;
}

#define QOR_DEFINE_HEADER_SINGLE(X, word, type, code, width) \
    bool_t Serializer::writeHeaderSingle##word##Variable(const String& name, const type&, bool_t&) \
    { \
        return writeHeaderVariable(name, code, 0, getEmptyClassName()); \
    }
QOR_KINDS(QOR_DEFINE_HEADER_SINGLE, )
#undef QOR_DEFINE_HEADER_SINGLE

#define QOR_DEFINE_HEADER_MULTIPLE(X, word, type, code, width) \
    bool_t Serializer::writeHeaderMultiple##word##Variables(const String& name, uint32_t, const type*, bool_t&) \
    { \
        return writeHeaderVariable(name, RAW_TYPE_MULTIPLE, code, getEmptyClassName()); \
    }
QOR_KINDS(QOR_DEFINE_HEADER_MULTIPLE, )
#undef QOR_DEFINE_HEADER_MULTIPLE

// Declared whether or not the value is present: all objects of a class share one structure.
#define QOR_DEFINE_HEADER_OPTIONAL(X, word, type, code, width) \
    bool_t Serializer::writeHeaderOptionalSingle##word##Variable(const String& name, const type*, bool_t&) \
    { \
        if (!writeHeaderVariable(getExistName(name), RAW_TYPE_BOOLEAN, 0, getEmptyClassName())) \
            return 0; \
        return writeHeaderVariable(name, code, 0, getEmptyClassName()); \
    }
QOR_KINDS(QOR_DEFINE_HEADER_OPTIONAL, )
#undef QOR_DEFINE_HEADER_OPTIONAL

template <typename WriteValue>
bool_t Serializer::writeOptionalValue(const String& name, bool_t present, WriteValue writeValue)
{
    // Asked through the object's own operation: the format class decides.
    if (isBinaryFormat()) {
        const bool_t exist = present ? 1 : 0;
        if (!writeSingleBooleanVariable(getExistName(name), exist, 0, nullptr))
            return 0;
    }
    if (present)
        return writeValue();
    return writeNullOptional();
}

#define QOR_DEFINE_WRITE_OPTIONAL(X, word, type, code, width) \
    bool_t Serializer::writeOptionalSingle##word##Variable(const String& name, const type* value, bool_t isAttribute, \
                                                           NameMappingCallback<type> callback) \
    { \
        return writeOptionalValue(name, value != nullptr, [&]() { \
            return writeSingle##word##Variable(name, *value, isAttribute, callback); \
        }); \
    }
#define QOR_DEFINE_WRITE_OPTIONAL_HEXADECIMAL(X, word, type, code, width) \
    bool_t Serializer::writeOptionalSingle##word##Variable(const String& name, const type* value, \
                                                           bool_t isHexadecimal, bool_t isAttribute, \
                                                           NameMappingCallback<type> callback) \
    { \
        return writeOptionalValue(name, value != nullptr, [&]() { \
            return writeSingle##word##Variable(name, *value, isHexadecimal, isAttribute, callback); \
        }); \
    }
QOR_KINDS_SPLIT_HEXADECIMAL(QOR_DEFINE_WRITE_OPTIONAL, QOR_DEFINE_WRITE_OPTIONAL_HEXADECIMAL, )
#undef QOR_DEFINE_WRITE_OPTIONAL
#undef QOR_DEFINE_WRITE_OPTIONAL_HEXADECIMAL

// ---- Deserializer

Deserializer::Deserializer() : m_lastCount(0), m_documentSize(0), m_deserializerReserved(nullptr)
{
    m_deserializerReserved = new DeserializerReserved(this);
    Deserializer::init_This();
}

Deserializer::~Deserializer()
{
    Deserializer::release_This();
    m_deserializerReserved->release();
}

void Deserializer::init_This()
{
    m_lastClassName.clear();
    m_currentDirectory.clear();
    m_documentSize = 0;
}

void Deserializer::release_This()
{
    m_lastClassName.clear();
    m_currentDirectory.clear();
}

void Deserializer::clear()
{
    Deserializer::release_This();
    Object::clear();
    Deserializer::init_This();
}

const String& Deserializer::getClassName() const
{
    return qor_getNameAssociatedToType<IDeserializer>(nullptr);
}

unsigned int Deserializer::getClassVersion() const
{
    return 100;
}

const guid_t& Deserializer::getClassGUID() const
{
    return QOR_DESERIALIZER_CLASS_GUID;
}

bool_t Deserializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DESERIALIZER_CLASS_GUID ? 1 : Object::findClassGUID(classGUID);
}

IObject* Deserializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_DESERIALIZER_CLASS_GUID)
        return const_cast<Deserializer*>(this);
    return Object::findInterfaceObjectByClassGUID(classGUID);
}

const String& Deserializer::getLastClassName() const
{
    return m_lastClassName;
}

uint32_t Deserializer::getLastCount() const
{
    return m_lastCount;
}

bool_t Deserializer::isBinaryFormat() const
{
    return 1;
}

bool_t Deserializer::isHeaderDependant() const
{
    return 0;
}

const String& Deserializer::getCurrentDirectory() const
{
    return m_currentDirectory;
}

void Deserializer::setCurrentDirectory(const String& directory)
{
    m_currentDirectory = directory;
}

DeserializerReserved* Deserializer::getDeserializerReserved() const
{
    return m_deserializerReserved;
}

template <typename T, typename ReadValue>
bool_t Deserializer::readOptionalValue(const String& name, bool_t& found, T** value, ReadValue readValue)
{
    if (isBinaryFormat()) {
        bool_t existFound = 0;
        bool_t exist = 0;
        if (!readSingleBooleanVariable(getExistName(name), existFound, exist, nullptr))
            return 0;
        // An absent flag reads as 0: the value is absent, which is not the caller's "not found".
        if (!exist) {
            *value = nullptr;
            return 1;
        }
    }
    // Value-initialised, so nothing undefined is left when the read does not fill it.
    *value = new T();
    found = 0;
    const bool_t result = readValue(**value);
    if (!result && !isBinaryFormat()) {
        delete *value;
        *value = nullptr;
        return 0;
    }
    if (result && !found) {
        delete *value;
        *value = nullptr;
    }
    return result;
}

#define QOR_DEFINE_READ_OPTIONAL(X, word, type, code, width) \
    bool_t Deserializer::readOptionalSingle##word##Variable(const String& name, bool_t& found, type** value, \
                                                            NameMappingCallback<type> callback) \
    { \
        return readOptionalValue(name, found, value, \
                                 [&](type& target) { return readSingle##word##Variable(name, found, target, callback); }); \
    }
QOR_KINDS(QOR_DEFINE_READ_OPTIONAL, )
#undef QOR_DEFINE_READ_OPTIONAL

} // namespace qor
