// The field tables of value records (the geometry shapes and path commands, the element records of
// the project layer): one row per field, from which a record gets its defaults, copy, comparison,
// reading, writing, header declarations and reflection. The rows are built on the record tools:
// single values through the field writers of qor_serializedField.h / qor_recordSerialization.h,
// structures and arrays of structures through the templates of qor_serializerObjects.h, reflection
// through qor_fieldLookup.h. Nothing here assumes a dimension: a 3D record's table uses the same
// kinds with its own structure types.
#ifndef QOR_RECORD_FIELDS_H
#define QOR_RECORD_FIELDS_H

#include "qor_fieldLookup.h"
#include "qor_recordSerialization.h"
#include "qor_serializerObjects.h"

#include <cstring>
#include <type_traits>

namespace qor {
namespace record_fields {

// When a text format receives the field: single values in the property pass, as attributes;
// structures and arrays in the element pass.
enum FieldPassEnum : unsigned char { FIELD_PASS_PROPERTY = 0, FIELD_PASS_ELEMENT = 1 };

template <typename Record>
struct FieldRow {
    const char* name;  // serialized name and reflection case
    field_lookup::Resolver<Record> resolve;
    FieldPassEnum pass;
    double defaultValue;
    // Null for a reflection-only row (such as "points[i]" beside "points").
    void (*reset)(Record& record, double defaultValue);
    void (*copy)(Record& record, const Record& source);
    bool (*equal)(const Record& record, const Record& other);
    bool_t (*read)(Record& record, IDeserializer* deserializer, const String& name);
    // Declares the field in the header pass, else writes it.
    bool_t (*write)(const Record& record, ISerializer* serializer, const String& name, bool_t headerPass,
                    bool_t& headerFlag);
    // Reset by the release level alone, never by the init level (see resetLevelFields).
    bool releasedOnly = false;
};

using field_lookup::FieldOf;
using field_lookup::RecordOf;

// ---- per-kind operations

template <typename Record>
VariableReferenceAbstract* resolveNothing(Record&, const String&, unsigned int)
{
    return nullptr;
}
template <auto MEMBER>
void resetRun(RecordOf<MEMBER>& record, double)
{
    std::memset(record.*MEMBER, 0, sizeof(FieldOf<MEMBER>));
}

template <auto MEMBER>
void resetNumber(RecordOf<MEMBER>& record, double defaultValue)
{
    using Field = FieldOf<MEMBER>;
    if constexpr (std::is_enum<Field>::value)
        record.*MEMBER = static_cast<Field>(static_cast<std::underlying_type_t<Field>>(defaultValue));
    else
        record.*MEMBER = static_cast<Field>(defaultValue);
}
template <auto MEMBER>
void resetValue(RecordOf<MEMBER>& record, double)
{
    record.*MEMBER = FieldOf<MEMBER>();
}
template <auto MEMBER>
void resetArray(RecordOf<MEMBER>& record, double)
{
    (record.*MEMBER).clear();
}
template <auto MEMBER>
void copyValue(RecordOf<MEMBER>& record, const RecordOf<MEMBER>& source)
{
    record.*MEMBER = source.*MEMBER;
}
// Fixed runs are copied item by item.
template <auto MEMBER>
void copyRun(RecordOf<MEMBER>& record, const RecordOf<MEMBER>& source)
{
    std::memcpy(record.*MEMBER, source.*MEMBER, sizeof(FieldOf<MEMBER>));
}
// Numbers compare as numbers: NaN equals nothing, 0.0 equals -0.0.
template <auto MEMBER>
bool equalValue(const RecordOf<MEMBER>& record, const RecordOf<MEMBER>& other)
{
    return record.*MEMBER == other.*MEMBER;
}
template <typename Field, typename = void>
struct HasEquality : std::false_type {};
template <typename Field>
struct HasEquality<Field, std::void_t<decltype(std::declval<const Field&>() == std::declval<const Field&>())>>
    : std::true_type {};
// A member record without equality (such as a resource ID) leaves its row out of the comparison;
// the records that hold one are not compared as a whole.
template <auto MEMBER>
constexpr auto equalityOf() -> bool (*)(const RecordOf<MEMBER>&, const RecordOf<MEMBER>&)
{
    if constexpr (HasEquality<FieldOf<MEMBER>>::value)
        return &equalValue<MEMBER>;
    else
        return nullptr;
}
// Point and face arrays compare as raw bits: 0.0 and -0.0 differ, a NaN equals the same NaN.
template <auto MEMBER>
bool equalArrayBits(const RecordOf<MEMBER>& record, const RecordOf<MEMBER>& other)
{
    const auto& items = record.*MEMBER;
    const auto& otherItems = other.*MEMBER;
    if (items.getSize() != otherItems.getSize()) return false;
    return items.getSize() == 0 || std::memcmp(items.m_data, otherItems.m_data, items.getSize() * sizeof(items[0])) == 0;
}
template <auto MEMBER>
bool equalRunBits(const RecordOf<MEMBER>& record, const RecordOf<MEMBER>& other)
{
    return std::memcmp(record.*MEMBER, other.*MEMBER, sizeof(FieldOf<MEMBER>)) == 0;
}

template <auto MEMBER>
bool_t readNumber(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    bool_t found = 0;
    return RecordFieldKind<FieldOf<MEMBER>>::readSingle(deserializer, name, found, record.*MEMBER);
}
template <auto MEMBER>
bool_t writeNumber(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name, bool_t headerPass,
                 bool_t& headerFlag)
{
    return RecordFieldKind<FieldOf<MEMBER>>::writeSingle(serializer, name, record.*MEMBER, 1, headerPass, headerFlag);
}
template <auto MEMBER>
bool_t readFlag(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    bool_t found = 0;
    return deserializer->readSingleBooleanVariable(name, found, record.*MEMBER, nullptr);
}
template <auto MEMBER>
bool_t writeFlag(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name, bool_t headerPass,
                 bool_t& headerFlag)
{
    return writeSingleBooleanField(serializer, name, record.*MEMBER, 1, headerPass, headerFlag);
}
// The same written as elements (attribute setting 0) in the element pass of a text format.
template <auto MEMBER>
bool_t writeContentNumber(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name,
                          bool_t headerPass, bool_t& headerFlag)
{
    return RecordFieldKind<FieldOf<MEMBER>>::writeContent(serializer, name, record.*MEMBER, 0, headerPass, headerFlag);
}
template <auto MEMBER>
bool_t writeContentFlag(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name,
                        bool_t headerPass, bool_t& headerFlag)
{
    return writeContentBooleanField(serializer, name, record.*MEMBER, 0, headerPass, headerFlag);
}
// An enumeration travels as its low byte through its name map. The byte read starts at 0 and is
// stored whether the input held the variable or not.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
bool_t readEnumeration(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    bool_t found = 0;
    uint8_t value = 0;
    if (!deserializer->readSingleUInt8Variable(name, found, value, NAME_MAP)) return 0;
    record.*MEMBER = static_cast<FieldOf<MEMBER>>(value);
    return 1;
}
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
bool_t writeEnumeration(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name,
                        bool_t headerPass, bool_t& headerFlag)
{
    const uint8_t lowByte = static_cast<uint8_t>(static_cast<uint32_t>(record.*MEMBER) & 0xFF);
    return writeSingleUInt8Field(serializer, name, lowByte, 1, headerPass, headerFlag, NAME_MAP);
}
// The same written as an element (attribute flag clear) instead of as an attribute.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
bool_t writeContentEnumeration(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name,
                               bool_t headerPass, bool_t& headerFlag)
{
    const uint8_t lowByte = static_cast<uint8_t>(static_cast<uint32_t>(record.*MEMBER) & 0xFF);
    return writeContentUInt8Field(serializer, name, lowByte, 0, headerPass, headerFlag, NAME_MAP);
}
// A member record (any record with getClassName and the public write level) as a nested variable
// that the member fills; the element pass of a text format, the one pass of a binary format.
template <auto MEMBER>
bool_t readMember(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    return readMemberField(deserializer, name, record.*MEMBER);
}
template <auto MEMBER>
bool_t writeMember(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name, bool_t headerPass,
                   bool_t& headerFlag)
{
    return writeMemberField(serializer, name, record.*MEMBER, 0, headerPass, headerFlag);
}
// An enumeration field answers as its underlying integer; a field that holds the value in a plain
// integer (wider than the enumeration) answers as that integer.
template <auto MEMBER>
constexpr field_lookup::Resolver<RecordOf<MEMBER>> enumerationResolver()
{
    if constexpr (std::is_enum<FieldOf<MEMBER>>::value)
        return &field_lookup::resolveEnumeration<MEMBER>;
    else
        return &field_lookup::resolveComponent<MEMBER>;
}
template <auto MEMBER>
bool_t readStructure(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    bool_t found = 0;
    return readSingleStructureTypeVariable(deserializer, name, found, record.*MEMBER);
}
template <auto MEMBER>
bool_t writeStructure(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name, bool_t headerPass,
                      bool_t& headerFlag)
{
    if (headerPass) return writeHeaderSingleStructureTypeVariable(serializer, name, record.*MEMBER, headerFlag);
    return writeSingleStructureTypeVariable(serializer, name, record.*MEMBER, 0);
}
// The items are read into a temporary that replaces the field once the whole array was read, so a
// failed read leaves the field as it was. An array bound to fixed storage is read in place.
template <auto MEMBER>
bool_t readStructureArray(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    FieldOf<MEMBER>& items = record.*MEMBER;
    bool_t found = 0;
    if (items.isFixedSizeDataBound()) return readMultipleStructureTypeVariables(deserializer, name, found, items);
    FieldOf<MEMBER> read;
    if (!readMultipleStructureTypeVariables(deserializer, name, found, read)) return 0;
    if (found) items.swap(read);
    return 1;
}
template <auto MEMBER>
bool_t writeStructureArray(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name,
                           bool_t headerPass, bool_t& headerFlag)
{
    const FieldOf<MEMBER>& items = record.*MEMBER;
    const uint32_t count = static_cast<uint32_t>(items.getSize());
    if (headerPass) return writeHeaderMultipleStructureTypeVariables(serializer, name, count, items.m_data, headerFlag);
    return writeMultipleStructureTypeVariables(serializer, name, count, items.m_data);
}
template <auto MEMBER>
bool_t readRun(RecordOf<MEMBER>& record, IDeserializer* deserializer, const String& name)
{
    return readArrayField(deserializer, name, record.*MEMBER);
}
// A fixed run of numbers, all on one text line.
template <auto MEMBER>
bool_t writeRun(const RecordOf<MEMBER>& record, ISerializer* serializer, const String& name, bool_t headerPass,
                bool_t& headerFlag)
{
    constexpr uint32_t count = static_cast<uint32_t>(std::extent<FieldOf<MEMBER>>::value);
    return writeArrayField(serializer, name, record.*MEMBER, count, 0, headerPass, headerFlag);
}

// ---- rows

// A number field (float, double or an integer kind, integers in decimal); reflection: a reference,
// null behind a rest.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> number(const char* name, double defaultValue = 0)
{
    return {name, &field_lookup::resolveExact<MEMBER>, FIELD_PASS_PROPERTY, defaultValue, &resetNumber<MEMBER>,
            &copyValue<MEMBER>, &equalValue<MEMBER>, &readNumber<MEMBER>, &writeNumber<MEMBER>};
}
// A bool_t flag, stored as given.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> flag(const char* name, double defaultValue = 0)
{
    return {name, &field_lookup::resolveExact<MEMBER>, FIELD_PASS_PROPERTY, defaultValue, &resetNumber<MEMBER>,
            &copyValue<MEMBER>, &equalValue<MEMBER>, &readFlag<MEMBER>, &writeFlag<MEMBER>};
}
// The same two written as elements in the element pass of a text format.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> contentNumber(const char* name, double defaultValue = 0)
{
    return {name, &field_lookup::resolveExact<MEMBER>, FIELD_PASS_ELEMENT, defaultValue, &resetNumber<MEMBER>,
            &copyValue<MEMBER>, &equalValue<MEMBER>, &readNumber<MEMBER>, &writeContentNumber<MEMBER>};
}
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> contentFlag(const char* name, double defaultValue = 0)
{
    return {name, &field_lookup::resolveExact<MEMBER>, FIELD_PASS_ELEMENT, defaultValue, &resetNumber<MEMBER>,
            &copyValue<MEMBER>, &equalValue<MEMBER>, &readFlag<MEMBER>, &writeContentFlag<MEMBER>};
}
// An enumeration written by name, reflected by resolve.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
constexpr FieldRow<RecordOf<MEMBER>> enumerationReflectedBy(const char* name, double defaultValue,
                                                            field_lookup::Resolver<RecordOf<MEMBER>> resolve)
{
    return {name, resolve, FIELD_PASS_PROPERTY, defaultValue, &resetNumber<MEMBER>, &copyValue<MEMBER>,
            &equalValue<MEMBER>, &readEnumeration<MEMBER, NAME_MAP>, &writeEnumeration<MEMBER, NAME_MAP>};
}
// A 32-bit enumeration written by name; reflection ignores the rest.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
constexpr FieldRow<RecordOf<MEMBER>> enumeration(const char* name, double defaultValue)
{
    return enumerationReflectedBy<MEMBER, NAME_MAP>(name, defaultValue, enumerationResolver<MEMBER>());
}
// An enumeration held in a plain integer, written by name; reflection answers only when nothing
// follows the name.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
constexpr FieldRow<RecordOf<MEMBER>> exactEnumeration(const char* name, double defaultValue = 0)
{
    return enumerationReflectedBy<MEMBER, NAME_MAP>(name, defaultValue, &field_lookup::resolveExact<MEMBER>);
}
// The same written as an element in the element pass of a text format.
template <auto MEMBER, NameMappingCallback<uint8_t> NAME_MAP>
constexpr FieldRow<RecordOf<MEMBER>> contentEnumeration(const char* name, double defaultValue)
{
    return {name, enumerationResolver<MEMBER>(), FIELD_PASS_ELEMENT, defaultValue, &resetNumber<MEMBER>,
            &copyValue<MEMBER>, &equalValue<MEMBER>, &readEnumeration<MEMBER, NAME_MAP>,
            &writeContentEnumeration<MEMBER, NAME_MAP>};
}
// A value record (vector, anchored vector, colour) as a structure-typed variable.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> structure(const char* name)
{
    return {name, &field_lookup::resolveNested<MEMBER>, FIELD_PASS_ELEMENT, 0, &resetValue<MEMBER>,
            &copyValue<MEMBER>, equalityOf<MEMBER>(), &readStructure<MEMBER>, &writeStructure<MEMBER>};
}
// A structure that only the release level resets (the init level leaves it as it is).
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> releasedStructure(const char* name)
{
    FieldRow<RecordOf<MEMBER>> row = structure<MEMBER>(name);
    row.releasedOnly = true;
    return row;
}
// The same for a record reached only through its own fields: the bare name reflects nothing.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> structureContents(const char* name)
{
    return {name, &field_lookup::resolveNestedContents<MEMBER>, FIELD_PASS_ELEMENT, 0, &resetValue<MEMBER>,
            &copyValue<MEMBER>, equalityOf<MEMBER>(), &readStructure<MEMBER>, &writeStructure<MEMBER>};
}
// A member record written through its own write level (writeMemberField): its structure declared
// under its registered name in the header pass, a nested variable in the element pass. It has a
// lifecycle of its own: the owner's release_This clears it, resetting the fields leaves it alone.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> member(const char* name)
{
    return {name, &field_lookup::resolveNested<MEMBER>, FIELD_PASS_ELEMENT, 0, nullptr,
            &copyValue<MEMBER>, equalityOf<MEMBER>(), &readMember<MEMBER>, &writeMember<MEMBER>};
}
// A qor::Array of value records, reflected by resolve under the bare name.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> structureArrayReflectedBy(const char* name,
                                                               field_lookup::Resolver<RecordOf<MEMBER>> resolve)
{
    return {name, resolve, FIELD_PASS_ELEMENT, 0, &resetArray<MEMBER>, &copyValue<MEMBER>, &equalArrayBits<MEMBER>,
            &readStructureArray<MEMBER>, &writeStructureArray<MEMBER>};
}
// A qor::Array of value records; the bare name reflects the first item, or null.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> structureArray(const char* name)
{
    return structureArrayReflectedBy<MEMBER>(name, &field_lookup::resolveFirstItem<MEMBER>);
}
// A qor::Array of value records whose bare name reflects nothing.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> structureArrayWithoutBareName(const char* name)
{
    return structureArrayReflectedBy<MEMBER>(name, &resolveNothing<RecordOf<MEMBER>>);
}
// A fixed run of uint32 values (face indices), compared as raw bits; the bare name is the first.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> uint32Run(const char* name)
{
    return {name, &field_lookup::resolveElement<MEMBER>, FIELD_PASS_ELEMENT, 0, &resetRun<MEMBER>, &copyRun<MEMBER>,
            &equalRunBits<MEMBER>, &readRun<MEMBER>, &writeRun<MEMBER>};
}
// Reflection only: "name[i]" of an array field; the rest goes to the item.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> item(const char* name)
{
    return {name, &field_lookup::resolveItem<MEMBER>, FIELD_PASS_ELEMENT, 0, nullptr, nullptr, nullptr, nullptr,
            nullptr};
}
// Reflection only: "name[i]" of an array field whose items answer only for a rest.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> itemContents(const char* name)
{
    return {name, &field_lookup::resolveItemContents<MEMBER>, FIELD_PASS_ELEMENT, 0, nullptr, nullptr, nullptr,
            nullptr, nullptr};
}
// Reflection only: "name[i]" of a fixed run, a leaf: anything after it answers null.
template <auto MEMBER>
constexpr FieldRow<RecordOf<MEMBER>> element(const char* name)
{
    return {name, &field_lookup::resolveExactElement<MEMBER>, FIELD_PASS_ELEMENT, 0, nullptr, nullptr, nullptr, nullptr,
            nullptr};
}

// The row of a table without fields (a C array has at least one row): it answers no name.
template <typename Record>
constexpr FieldRow<Record> noField()
{
    return {"", &resolveNothing<Record>, FIELD_PASS_ELEMENT, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
}

// ---- levels over a table

// The serialized names of a table, built once per record type.
template <typename Record, std::size_t COUNT>
const String* namesOf(const FieldRow<Record> (&rows)[COUNT])
{
    static const String* const names = [&rows]() {
        String* built = new String[COUNT];
        for (std::size_t i = 0; i < COUNT; ++i) built[i] = rows[i].name;
        return built;
    }();
    return names;
}

template <typename Record, std::size_t COUNT>
void resetFields(Record& record, const FieldRow<Record> (&rows)[COUNT])
{
    for (const FieldRow<Record>& row : rows)
        if (row.reset != nullptr) row.reset(record, row.defaultValue);
}

// One lifecycle level's share of the defaults. In a table without released-only rows both levels
// reset every field; otherwise the init level resets the other rows and the release level only those.
template <typename Record, std::size_t COUNT>
void resetLevelFields(Record& record, const FieldRow<Record> (&rows)[COUNT], bool releaseLevel)
{
    bool split = false;
    for (const FieldRow<Record>& row : rows) split = split || row.releasedOnly;
    for (const FieldRow<Record>& row : rows)
        if (row.reset != nullptr && (!split || row.releasedOnly == releaseLevel)) row.reset(record, row.defaultValue);
}

template <typename Record, std::size_t COUNT>
void copyFields(Record& record, const Record& source, const FieldRow<Record> (&rows)[COUNT])
{
    for (const FieldRow<Record>& row : rows)
        if (row.copy != nullptr) row.copy(record, source);
}

template <typename Record, std::size_t COUNT>
bool equalFields(const Record& record, const Record& other, const FieldRow<Record> (&rows)[COUNT])
{
    for (const FieldRow<Record>& row : rows)
        if (row.equal != nullptr && !row.equal(record, other)) return false;
    return true;
}

// Reads the fields in order; the first failure ends the read, an absent variable keeps its field.
template <typename Record, std::size_t COUNT>
bool_t readFields(Record& record, IDeserializer* deserializer, const FieldRow<Record> (&rows)[COUNT])
{
    const String* names = namesOf(rows);
    for (std::size_t i = 0; i < COUNT; ++i)
        if (rows[i].read != nullptr && !rows[i].read(record, deserializer, names[i])) return 0;
    return 1;
}

// Declares (header pass) or writes the fields of this pass in order; the first failure ends it.
template <typename Record, std::size_t COUNT>
bool_t writeFields(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                   bool_t& headerFlag, const FieldRow<Record> (&rows)[COUNT])
{
    const String* names = namesOf(rows);
    for (std::size_t i = 0; i < COUNT; ++i) {
        const FieldRow<Record>& row = rows[i];
        if (row.write == nullptr) continue;
        if (!headerPass) {
            const bool_t inThisPass = row.pass == FIELD_PASS_PROPERTY ? isSingleValuePass(serializer, propertyPass)
                                                                      : isElementPass(propertyPass);
            if (!inThisPass) continue;
        }
        if (!row.write(record, serializer, names[i], headerPass, headerFlag)) return 0;
    }
    return 1;
}

} // namespace record_fields
} // namespace qor

// The table-driven operations of a value record Name whose static fieldRows() returns its table:
// copy, comparison, reflection, reading (without clearing first) and writing in one or two passes.
#define QOR_RECORD_FIELD_TABLE_OPERATIONS(Name) \
    void copy_This(const Name& other) { qor::record_fields::copyFields(*this, other, fieldRows()); } \
    bool operator==(const Name& other) const { return qor::record_fields::equalFields(*this, other, fieldRows()); } \
    bool operator!=(const Name& other) const { return !(*this == other); } \
    qor::VariableReferenceAbstract* getVariableReferenceByPath(const qor::String& path) \
    { \
        return qor::field_lookup::lookup(*this, path, fieldRows()); \
    } \
    bool_t readSerialized(qor::IDeserializer* deserializer) { return Name::readSerialized_This(deserializer); } \
    bool_t readSerialized_This(qor::IDeserializer* deserializer) \
    { \
        return qor::record_fields::readFields(*this, deserializer, fieldRows()); \
    } \
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const \
    { \
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Name::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    } \
    bool_t writeSerialized_This(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                bool_t& headerFlag) const \
    { \
        return qor::record_fields::writeFields(*this, serializer, propertyPass, headerPass, headerFlag, fieldRows()); \
    }

// A face record (a class template over the scalar type T of its owner): the positions of its corners
// in the owner's points, every one 0 when new or cleared. The bare "indices" reflects the first
// corner whatever follows it, "indices[i]" corner i. MEMBERS(Name) adds public members after the
// corners and ROWS(Name) their table rows, each after a comma.
#define QOR_NO_FACE_ROWS(Name)
#define QOR_DECLARE_FACE_RECORD(Name, cornerCount, MEMBERS, ROWS) \
    template <typename T> \
    class Name { \
    public: \
        /* Padding zeroed too: face arrays compare as raw bits, and assignment keeps it. */ \
        Name() \
        { \
            std::memset(static_cast<void*>(this), 0, sizeof(Name)); \
            Name::init_This(); \
        } \
        Name(const Name& other) \
        { \
            std::memset(static_cast<void*>(this), 0, sizeof(Name)); \
            Name::copy_This(other); \
        } \
        Name& operator=(const Name& other) \
        { \
            Name::copy_This(other); \
            return *this; \
        } \
        \
        void init_This() { qor::record_fields::resetFields(*this, fieldRows()); } \
        void release_This() {} \
        void clear() { Name::init_This(); } \
        QOR_RECORD_FIELD_TABLE_OPERATIONS(Name) \
        \
        uint32_t m_indices[cornerCount]; \
        MEMBERS(Name) \
        \
    private: \
        typedef qor::record_fields::FieldRow<Name> Row; \
        static const auto& fieldRows() \
        { \
            static const Row rows[] = {qor::record_fields::uint32Run<&Name::m_indices>("indices"), \
                                       qor::record_fields::element<&Name::m_indices>("indices[i]") ROWS(Name)}; \
            return rows; \
        } \
    };

#endif
