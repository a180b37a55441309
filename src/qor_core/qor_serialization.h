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

// What every text or positional serializer family overrides: identity, document steps, one write per kind.
#define QOR_FORMAT_SERIALIZER_OVERRIDES \
    void clear() override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    bool_t begin() override; \
    bool_t end() override; \
    bool_t beginWriteHeader() override; \
    void endWriteHeader() override; \
    bool_t beginWriteHeaderStructure(const String& className) override; \
    void endWriteHeaderStructure() override; \
    bool_t writeHeaderVariable(const String& name, uint8_t rawType, uint8_t subType, const String& className) override; \
    bool_t beginWriteVariable(const String& name, bool_t declaration) override; \
    void endWriteVariable() override; \
    bool_t beginWriteObject(const String& name, const String& className) override; \
    void endWriteObject() override; \
    bool_t beginWriteMultipleVariables(const String& name, uint32_t count, RawTypeEnum itemType) override; \
    void endWriteMultipleVariables() override; \
    bool_t beginWriteVariableItem(uint32_t index) override; \
    void endWriteVariableItem() override; \
    bool_t beginWriteObjectItem(uint32_t index, const String& className) override; \
    void endWriteObjectItem() override; \
    bool_t writeCount(const uint32_t& count, RawTypeEnum itemType) override; \
    const void* getOutputData() const override; \
    size_t getOutputSize() const override; \
    bool_t isBinaryFormat() const override; \
    bool_t isHeaderDependant() const override; \
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_SINGLE, QOR_ISERIALIZER_WRITE_SINGLE_HEXADECIMAL, \
                                QOR_DECLARE_OVERRIDE_OPERATION) \
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_MULTIPLE, QOR_ISERIALIZER_WRITE_MULTIPLE_HEXADECIMAL, \
                                QOR_DECLARE_OVERRIDE_OPERATION) \
    bool_t writeNullReference() override; \
    bool_t writeNullOptional() override;

// What every text or positional deserializer family overrides: identity, document steps, one read per kind.
#define QOR_FORMAT_DESERIALIZER_OVERRIDES \
    void clear() override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    bool_t begin(const void* data, size_t size) override; \
    bool_t end() override; \
    bool_t beginReadSingleVariable(const String& name, bool_t& found) override; \
    void endReadSingleVariable() override; \
    bool_t beginReadSingleObject(const String& name, bool_t& found) override; \
    void endReadSingleObject() override; \
    bool_t beginReadMultipleVariables(const String& name, bool_t& found, uint8_t* itemType) override; \
    void endReadMultipleVariables(uint8_t itemType) override; \
    bool_t beginReadSingleVariableItem(uint32_t index, bool_t& found) override; \
    void endReadSingleVariableItem() override; \
    bool_t beginReadSingleObjectItem(uint32_t index, bool_t& found) override; \
    void endReadSingleObjectItem() override; \
    bool_t readCount() override; \
    bool_t isBinaryFormat() const override; \
    bool_t isHeaderDependant() const override; \
    QOR_KINDS(QOR_IDESERIALIZER_READ_SINGLE, QOR_DECLARE_OVERRIDE_OPERATION) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_FIXED_MULTIPLE, QOR_DECLARE_OVERRIDE_OPERATION) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_MULTIPLE, QOR_DECLARE_OVERRIDE_OPERATION)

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
    // The bytes begin was given: what every size a document states must be backed by.
    uint64_t m_documentSize;
    DeserializerReserved* m_deserializerReserved;

private:
    Deserializer(const Deserializer&) = delete;
    Deserializer& operator=(const Deserializer&) = delete;

    template <typename T, typename ReadValue>
    bool_t readOptionalValue(const String& name, bool_t& found, T** value, ReadValue readValue);
};

} // namespace qor

#endif
