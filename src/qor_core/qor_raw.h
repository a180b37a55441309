// raw: positional binary serialization. A value is its bytes alone (little-endian, natural width),
// with no name, type code or end marker, so a reader must ask for exactly what the writer wrote, in
// the same order. Counts use the UInt32Ext form; strings and class names travel as Base64 text.
// Equal objects give equal bytes, which is what content digests rely on.
//
// Payloads may come from outside: every count and length taken from the data is checked against
// the bytes left before anything is allocated or resized.
#ifndef QOR_RAW_H
#define QOR_RAW_H

#include "qor_parser.h"
#include "qor_serialization.h"
#include "qor_writer.h"

namespace qor {

class RawSerializer : public Serializer {
public:
    RawSerializer();
    ~RawSerializer() override;

    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    bool_t begin() override;
    bool_t end() override;
    bool_t beginWriteHeader() override;
    void endWriteHeader() override;
    bool_t beginWriteHeaderStructure(const String& className) override;
    void endWriteHeaderStructure() override;
    bool_t writeHeaderVariable(const String& name, uint8_t rawType, uint8_t subType, const String& className) override;
    bool_t beginWriteVariable(const String& name, bool_t declaration) override;
    void endWriteVariable() override;
    bool_t beginWriteObject(const String& name, const String& className) override;
    void endWriteObject() override;
    bool_t beginWriteMultipleVariables(const String& name, uint32_t count, RawTypeEnum itemType) override;
    void endWriteMultipleVariables() override;
    bool_t beginWriteVariableItem(uint32_t index) override;
    void endWriteVariableItem() override;
    bool_t beginWriteObjectItem(uint32_t index, const String& className) override;
    void endWriteObjectItem() override;
    bool_t writeCount(const uint32_t& count, RawTypeEnum itemType) override;
    const void* getOutputData() const override;
    size_t getOutputSize() const override;
    bool_t isBinaryFormat() const override;
    bool_t isHeaderDependant() const override;

    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_SINGLE, QOR_ISERIALIZER_WRITE_SINGLE_HEXADECIMAL,
                                QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_MULTIPLE, QOR_ISERIALIZER_WRITE_MULTIPLE_HEXADECIMAL,
                                QOR_DECLARE_OVERRIDE_OPERATION)
    bool_t writeNullReference() override;
    bool_t writeNullOptional() override;

    void init_This();
    void release_This();

    // Owns the writer, and through it the output array, between begin and end; null while idle.
    BinaryWriter* m_writer;

private:
    RawSerializer(const RawSerializer&) = delete;
    RawSerializer& operator=(const RawSerializer&) = delete;

    // Base64 text behind a UInt32Ext length.
    bool_t writeText(const String& text);
    // Base64 text behind a 16-bit length; refused (WARNING, false) when the text does not fit.
    bool_t writeClassName(const String& className);
};

class RawDeserializer : public Deserializer {
public:
    RawDeserializer();
    ~RawDeserializer() override;

    void clear() override;
    const String& getClassName() const override;
    unsigned int getClassVersion() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

    // The bytes are read in place: the caller keeps them alive and unchanged until end.
    bool_t begin(const void* data, size_t size) override;
    bool_t end() override;
    bool_t beginReadSingleVariable(const String& name, bool_t& found) override;
    void endReadSingleVariable() override;
    bool_t beginReadSingleObject(const String& name, bool_t& found) override;
    void endReadSingleObject() override;
    // Never reports the item type: the payload has none.
    bool_t beginReadMultipleVariables(const String& name, bool_t& found, uint8_t* itemType) override;
    void endReadMultipleVariables(uint8_t itemType) override;
    bool_t beginReadSingleVariableItem(uint32_t index, bool_t& found) override;
    void endReadSingleVariableItem() override;
    bool_t beginReadSingleObjectItem(uint32_t index, bool_t& found) override;
    void endReadSingleObjectItem() override;
    bool_t readCount() override;
    bool_t isBinaryFormat() const override;
    bool_t isHeaderDependant() const override;

    QOR_KINDS(QOR_IDESERIALIZER_READ_SINGLE, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS(QOR_IDESERIALIZER_READ_FIXED_MULTIPLE, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS(QOR_IDESERIALIZER_READ_MULTIPLE, QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // Present while an input is open.
    BinaryParser* m_parser;

private:
    RawDeserializer(const RawDeserializer&) = delete;
    RawDeserializer& operator=(const RawDeserializer&) = delete;

    // `length` bytes of Base64 text decoded into `text` (kept as read when it does not decode).
    bool_t readBase64Text(uint32_t length, String& text);
    bool_t readText(String& text);
    // The class name record into the last class name; an empty record gives `nullName`.
    bool_t readClassName(bool_t& found, bool_t isItem);
    // A count from the data whose entries, `minimumWidth` bytes each at least, fit in the bytes left.
    bool_t readBoundedCount(uint32_t& count, uint64_t minimumWidth);

    template <RawTypeEnum Code>
    bool_t readFixedValues(bool_t& found, uint32_t count, typename RawKind<Code>::ValueType* values);
    template <RawTypeEnum Code>
    bool_t readGrowableValues(bool_t& found, Array<typename RawKind<Code>::ValueType>& values);
    bool_t readStrings(uint32_t count, String* values);
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::RawSerializer, "RawSerializer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::RawDeserializer, "RawDeserializer")

#endif
