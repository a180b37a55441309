// qbf: the framework's self-describing binary format. A payload is a schema (named structures of
// named, typed elements) followed by the data, in which values carry no names: fixed-width values
// stand bare, everything else is size-prefixed so that a reader can skip what it does not know.
//
// QbfSerializer collects the schema in the header pass and writes it when that pass ends; the data
// pass then writes bytes at once. QbfDeserializer reads the schema in begin and turns every named
// read into one lookup and one jump, converting numbers stored as another kind.
//
// Payloads may come from outside: the reader bounds every count and length by the bytes present,
// checks every structure number and type code, and reports bad data as a WARNING and false.
#ifndef QOR_QBF_H
#define QOR_QBF_H

#include "qor_array.h"
#include "qor_base64.h"
#include "qor_bytesStream.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_parser.h"
#include "qor_serialization.h"
#include "qor_string.h"

namespace qor {

// One variable of a schema structure.
struct QbfHeaderElement {
    String m_name;
    uint8_t m_type = 0;     // RawTypeEnum code
    uint8_t m_subtype = 0;  // the items' code of a multiple variable, else 0
    uint32_t m_structureNumber = 0;
    // Writer only: the record type a structure-typed element refers to (empty for plain values and objects).
    String m_structureName;
    // Reader only: the bytes of a fixed-width value (0: a size-prefixed block), and whether a lookup
    // of the name lands here (the first element of its name).
    size_t m_width = 0;
    bool_t m_firstOfName = 0;
};

// One structure of a schema; owns its elements (the writer keeps them by name, the reader by position).
struct QbfHeaderStructure {
    QbfHeaderStructure() = default;
    QbfHeaderStructure(const String& name, uint32_t number) : m_name(name), m_number(number) {}
    ~QbfHeaderStructure();

    Array<QbfHeaderElement*> m_elements;
    HashMap<String, QbfHeaderElement*> m_elementsByName;
    HashMap<String, unsigned int> m_elementPositions;
    String m_name;
    uint32_t m_number = 0;

private:
    QbfHeaderStructure(const QbfHeaderStructure&) = delete;
    QbfHeaderStructure& operator=(const QbfHeaderStructure&) = delete;
};

class QbfSerializer : public Serializer {
public:
    QbfSerializer();
    ~QbfSerializer() override;

    QOR_FORMAT_SERIALIZER_OVERRIDES

    // Fixed-width kinds only: an absent value keeps its kind's width (zero bytes), because readers
    // step over it by that width.
    QOR_KINDS_BOOLEAN(QOR_ISERIALIZER_WRITE_OPTIONAL, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS_INTEGER(QOR_ISERIALIZER_WRITE_OPTIONAL_HEXADECIMAL, QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_KINDS_REAL(QOR_ISERIALIZER_WRITE_OPTIONAL, QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // Owns the output while begun; null while idle.
    BytesStreamWriter* m_writer;
    List<QbfHeaderStructure*> m_structureStack;
    HashMap<String, QbfHeaderStructure*> m_structuresByName;
    // Entry k - 1 holds structure number k; owns the structures once the header is written.
    Array<QbfHeaderStructure*> m_structures;
    // Set by endWriteHeader: one schema per payload.
    bool_t m_headerWritten;

private:
    QbfSerializer(const QbfSerializer&) = delete;
    QbfSerializer& operator=(const QbfSerializer&) = delete;

    // The outermost array of items being written (m_itemsCount 0: none). Once its first items are
    // written the output is made room for all of them at their average size, so that a large
    // payload is not copied through every doubling of its block.
    uint64_t m_itemsStart;          // the output size where the items begin
    unsigned long m_itemsDepth;     // the open blocks inside the array's own block: an item's end
                                    // comes back to this depth, the array's end goes below it
    uint32_t m_itemsCount;
    uint32_t m_itemsEnded;

    // Every data-pass bracket ends here: the block's size is filled in and the array being
    // sized counts its items.
    void endBlockBracket();
    void sizeOutputForItems();

    // uint16 count of Base64 characters, then the characters.
    bool_t writeShortText(const String& text);
    static size_t getEncodedTextLength(const String& text)
    {
        // A text the coder refuses (beyond what an int counts) has always been written empty.
        size_t length = 0;
        return qor_getBase64EncodedLength(text.getLength(), length) ? length : 0;
    }
    // The `encodedLength` Base64 characters of `text` (getEncodedTextLength of it).
    bool_t writeEncodedText(const String& text, size_t encodedLength);
    void writeSchema();
};

class QbfDeserializer : public Deserializer {
public:
    QbfDeserializer();
    ~QbfDeserializer() override;

    // The bytes are read in place: the caller keeps them alive and unchanged until end.
    QOR_FORMAT_DESERIALIZER_OVERRIDES

    void init_This();
    void release_This();

    // Present while an input is open.
    BinaryParser* m_parser;
    List<QbfHeaderStructure*> m_structureStack;
    // The first structure of each name.
    HashMap<String, QbfHeaderStructure*> m_structuresByName;
    // Every structure in schema order (structure number k is entry k - 1); owns them.
    Array<QbfHeaderStructure*> m_structures;
    QbfHeaderStructure* m_currentStructure;

private:
    QbfDeserializer(const QbfDeserializer&) = delete;
    QbfDeserializer& operator=(const QbfDeserializer&) = delete;

    // The reader under the parser, which the deserializer creates itself: reads call it directly.
    BytesStreamReader& stream() const { return m_parser->m_stream; }

    // The position after the last one located: fields read in schema order are found there
    // without a lookup.
    unsigned int m_expectedPosition;

    enum LookupResult { LOOKUP_FAILED, LOOKUP_ABSENT, LOOKUP_FOUND };
    // Finds the name in the current structure and moves the read position to its value.
    LookupResult locateVariable(const String& name, const QbfHeaderElement** element);
    bool_t readSchema();
    bool_t readSchemaStructure(QbfHeaderStructure* structure);
    // Opens a group recording the value position of each element of the structure at the read
    // position. False when the data ends inside it: the positions read so far stay recorded, or the
    // group is dropped again when `dropIncomplete`.
    bool_t indexStructureBlocks(const QbfHeaderStructure* structure, bool_t dropIncomplete);
    // Pushes the current structure and enters `structure` at the read position; false (nothing
    // pushed, no group left open) when its values do not fit in the data.
    bool_t enterStructure(QbfHeaderStructure* structure);
    QbfHeaderStructure* findStructureByNumber(uint32_t number) const;
    // `length` bytes of Base64 text decoded into `text` (a text that does not decode stays as read
    // when `keepUndecodable`, else `text` is left empty).
    bool_t readBase64Text(uint64_t length, String& text, bool_t keepUndecodable);
    bool_t readShortText(String& text, bool_t keepUndecodable);
    bool_t readClassName(bool_t& isNull);
    bool_t remainingBytesHold(uint64_t count, uint64_t width, const char* what);

    template <RawTypeEnum Code>
    bool_t readSingleNumber(const String& name, bool_t& found, typename RawKind<Code>::ValueType& value);
    template <RawTypeEnum Code>
    bool_t readMultipleNumbers(const String& name, bool_t& found, uint32_t capacity,
                               typename RawKind<Code>::ValueType* fixedValues,
                               Array<typename RawKind<Code>::ValueType>* growableValues);
    bool_t readMultipleStrings(const String& name, bool_t& found, uint32_t capacity, String* fixedValues,
                               Array<String>* growableValues);
};

// Reads one value stored with the kind `storedType` and converts it into the kind Code: integers
// keep their low bits or extend by sign, reals truncate toward zero and saturate (NaN gives 0),
// anything becomes a Boolean by being non-zero. False, value untouched, for a code that has no
// conversion or a value that cannot be read.
template <RawTypeEnum Code>
bool_t parseCorrectIntVariableType(BinaryParser* parser, uint8_t storedType,
                                   typename RawKind<Code>::ValueType& value);
// The same for `count` values into the first `count` elements of `values`, through one bulk read
// and one conversion loop. A code without a conversion reads nothing and returns true.
template <RawTypeEnum Code>
bool_t parseCorrectMultipleIntVariablesType(BinaryParser* parser, uint8_t storedType, uint32_t count,
                                            typename RawKind<Code>::ValueType* values);

// True for the codes that convert to the numeric kinds: 1 to 9, 11 and 12.
bool_t isQbfConvertibleType(uint8_t storedType);

// Reads of one fixed-width kind through the parser, keyed by kind (Boolean and UInt8 share a type).
template <RawTypeEnum Code>
struct QbfKindReader;

// The reader is a BinaryParser or the BytesStreamReader under it (the same operations).
template <>
struct QbfKindReader<RAW_TYPE_BOOLEAN> {
    template <typename Reader>
    static bool_t readOne(Reader* parser, bool_t& value)
    {
        return parser->readSingleBoolean(value);
    }
    template <typename Reader>
    static bool_t readMany(Reader* parser, uint32_t count, bool_t* values)
    {
        return parser->readMultipleBooleans(count, values);
    }
};

#define QOR_DEFINE_QBF_KIND_READER(X, word, type, code, width) \
    template <> \
    struct QbfKindReader<code> { \
        template <typename Reader> \
        static bool_t readOne(Reader* parser, type& value) \
        { \
            return parser->readSingle##word(value); \
        } \
        template <typename Reader> \
        static bool_t readMany(Reader* parser, uint32_t count, type* values) \
        { \
            return parser->readMultiple##word(count, values); \
        } \
    };
QOR_KINDS_NUMBER(QOR_DEFINE_QBF_KIND_READER, )
#undef QOR_DEFINE_QBF_KIND_READER

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::QbfSerializer, "QbfSerializer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::QbfDeserializer, "QbfDeserializer")

#endif
