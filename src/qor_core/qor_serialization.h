// qor::Serializer / qor::Deserializer: the common bases of every format class.
//
// They hold what does not depend on the format (identity, the settings of a save, the last class
// name and count) and express three families through the object's own operations: the header
// declarations of single, multiple and optional values, optional writes and optional reads. A format
// class implements everything that produces or consumes bytes.
#ifndef QOR_SERIALIZATION_H
#define QOR_SERIALIZATION_H

#include "qor_classGUIDs.h"
#include "qor_object.h"
#include "qor_rawType.h"
#include "qor_serializer.h"
#include "qor_string.h"
#include "qor_types.h"


QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ISerializer, "Serializer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IDeserializer, "Deserializer")

namespace qor {

class Serializer;
class Deserializer;

class SerializerReserved : public Reserved<Serializer> {
public:
    explicit SerializerReserved(Serializer* owner) : Reserved<Serializer>(owner) {}
};

class DeserializerReserved : public Reserved<Deserializer> {
public:
    explicit DeserializerReserved(Deserializer* owner) : Reserved<Deserializer>(owner) {}
};

class Serializer : public Object, public virtual ISerializer {
public:
    Serializer();
    ~Serializer() override;

    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    const String& getLastClassName() const override;
    uint32_t getLastCount() const override;
    bool_t isBinaryFormat() const override;
    bool_t isHeaderDependant() const override;
    const String& getCurrentDirectory() const override;
    void setCurrentDirectory(const String& directory) override;
    bool_t hasSaveDeferredFiles() const override;
    void setSaveDeferredFiles(bool_t saveDeferredFiles) override;

    // Declarations through writeHeaderVariable: single (code, 0), multiple (253, code) and
    // optional ("exist_" + name as Boolean, then the value).
    QOR_KINDS(QOR_ISERIALIZER_HEADER_OPTIONAL, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS(QOR_ISERIALIZER_HEADER_SINGLE, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS(QOR_ISERIALIZER_HEADER_MULTIPLE, QOR_DECLARE_OVERRIDE_OPERATION)
    // A binary format gets the exist flag first; then the value, or writeNullOptional.
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_OPTIONAL, QOR_ISERIALIZER_WRITE_OPTIONAL_HEXADECIMAL,
                                QOR_DECLARE_OVERRIDE_OPERATION)

    SerializerReserved* getSerializerReserved() const override;

    void init_This();
    void release_This();

    String m_lastClassName;
    uint32_t m_lastCount;
    String m_currentDirectory;
    bool_t m_saveDeferredFiles;
    SerializerReserved* m_serializerReserved;

private:
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    template <typename WriteValue>
    bool_t writeOptionalValue(const String& name, bool_t present, WriteValue writeValue);
};

class Deserializer : public Object, public virtual IDeserializer {
public:
    Deserializer();
    ~Deserializer() override;

    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    const String& getLastClassName() const override;
    uint32_t getLastCount() const override;
    bool_t isBinaryFormat() const override;
    bool_t isHeaderDependant() const override;
    const String& getCurrentDirectory() const override;
    void setCurrentDirectory(const String& directory) override;

    // A new value (owned by the caller) when present, else null; absence is never an error.
    QOR_KINDS(QOR_IDESERIALIZER_READ_OPTIONAL, QOR_DECLARE_OVERRIDE_OPERATION)

    DeserializerReserved* getDeserializerReserved() const override;

    void init_This();
    void release_This();

    String m_lastClassName;
    uint32_t m_lastCount;
    String m_currentDirectory;
    DeserializerReserved* m_deserializerReserved;

private:
    Deserializer(const Deserializer&) = delete;
    Deserializer& operator=(const Deserializer&) = delete;

    template <typename T, typename ReadValue>
    bool_t readOptionalValue(const String& name, bool_t& found, T** value, ReadValue readValue);
};

} // namespace qor

#endif
