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

    QOR_FORMAT_SERIALIZER_OVERRIDES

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

    // The bytes are read in place: the caller keeps them alive and unchanged until end.
    // Never reports the item type: the payload has none.
    QOR_FORMAT_DESERIALIZER_OVERRIDES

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
