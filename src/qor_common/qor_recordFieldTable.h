// One field table per value record: the record lists its fields once, in declaration order, each
// with its key and the way it travels, and the table gives the record its copy, equality, path
// lookup, schema declaration, write and read, in that one order.
//
// Kinds of fields (the member pointer names the field, the text its key):
// - member<&R::m_x>("x"): a member record, declared as a structure and written as a nested value
//   in the element pass (writeMemberField); its own lookup answers a non-empty rest;
// - flag<&R::m_x>("x"): a bool_t written through the Boolean kind as a single value;
// - enumByte<&R::m_x>("x", nameMap): an enumeration held in a byte, written as a single value
//   through its name map; read through a zeroed byte, so a missing key stores 0;
// - scalar<&R::m_x>("x"): a number of its own kind (float as Float, double as Double, ...) written
//   as a single value.
// Every kind but member answers a path only when nothing follows its key.
#ifndef QOR_RECORDFIELDTABLE_H
#define QOR_RECORDFIELDTABLE_H

#include "qor_fieldLookup.h"
#include "qor_recordSerialization.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace qor {
namespace record_fields {

// The key of a field as a String, made once per field.
template <auto MEMBER>
const String& keyOf(const char* name)
{
    static const String key(name);
    return key;
}

// What every kind shares: the field, its key, its copy and comparison.
template <auto MEMBER>
struct FieldBase {
    using Record = field_lookup::RecordOf<MEMBER>;
    const char* m_name;

    const String& key() const { return keyOf<MEMBER>(m_name); }
    void assign(Record& target, const Record& source) const { target.*MEMBER = source.*MEMBER; }
    // IEEE comparison for numbers: a NaN never matches.
    bool equal(const Record& left, const Record& right) const { return left.*MEMBER == right.*MEMBER; }
    field_lookup::FieldCase<Record> lookupCase() const { return field_lookup::exact<MEMBER>(m_name); }
};

template <auto MEMBER>
struct MemberField : FieldBase<MEMBER> {
    using typename FieldBase<MEMBER>::Record;
    field_lookup::FieldCase<Record> lookupCase() const { return field_lookup::nested<MEMBER>(this->m_name); }
    bool_t write(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                 bool_t& headerFlag) const
    {
        return writeMemberField(serializer, this->key(), record.*MEMBER, propertyPass, headerPass, headerFlag);
    }
    bool_t read(Record& record, IDeserializer* deserializer) const
    {
        return readMemberField(deserializer, this->key(), record.*MEMBER);
    }
};

template <auto MEMBER>
struct FlagField : FieldBase<MEMBER> {
    using typename FieldBase<MEMBER>::Record;
    bool_t write(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                 bool_t& headerFlag) const
    {
        return writeSingleBooleanField(serializer, this->key(), record.*MEMBER, propertyPass, headerPass, headerFlag);
    }
    bool_t read(Record& record, IDeserializer* deserializer) const
    {
        bool_t found = 0;
        return deserializer->readSingleBooleanVariable(this->key(), found, record.*MEMBER, nullptr);
    }
};

template <auto MEMBER>
struct EnumByteField : FieldBase<MEMBER> {
    using typename FieldBase<MEMBER>::Record;
    NameMappingCallback<uint8_t> m_nameMap;
    bool_t write(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                 bool_t& headerFlag) const
    {
        const uint8_t value = record.*MEMBER;
        return writeSingleUInt8Field(serializer, this->key(), value, propertyPass, headerPass, headerFlag, m_nameMap);
    }
    bool_t read(Record& record, IDeserializer* deserializer) const
    {
        bool_t found = 0;
        uint8_t value = 0;
        if (!deserializer->readSingleUInt8Variable(this->key(), found, value, m_nameMap)) return 0;
        record.*MEMBER = value;
        return 1;
    }
};

template <auto MEMBER>
struct ScalarField : FieldBase<MEMBER> {
    using typename FieldBase<MEMBER>::Record;
    using Kind = RecordFieldKind<field_lookup::FieldOf<MEMBER>>;
    bool_t write(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                 bool_t& headerFlag) const
    {
        return Kind::writeSingle(serializer, this->key(), record.*MEMBER, propertyPass, headerPass, headerFlag);
    }
    bool_t read(Record& record, IDeserializer* deserializer) const
    {
        bool_t found = 0;
        return Kind::readSingle(deserializer, this->key(), found, record.*MEMBER);
    }
};

template <auto MEMBER> constexpr MemberField<MEMBER> member(const char* name) { return {{name}}; }
template <auto MEMBER> constexpr FlagField<MEMBER> flag(const char* name) { return {{name}}; }
template <auto MEMBER> constexpr EnumByteField<MEMBER> enumByte(const char* name, NameMappingCallback<uint8_t> names)
{
    return {{name}, names};
}
template <auto MEMBER> constexpr ScalarField<MEMBER> scalar(const char* name) { return {{name}}; }

// The lookup cases of a table, held in a plain array as the lookup wants them.
template <class Record, std::size_t COUNT>
struct CaseArray {
    field_lookup::FieldCase<Record> m_cases[COUNT];
};

// The operations of a record over its field table (a std::tuple of the kinds above).
template <class Record, class... Fields>
class FieldTable {
public:
    constexpr explicit FieldTable(Fields... fields) : m_fields(fields...) {}

    void copy(Record& target, const Record& source) const
    {
        std::apply([&](const auto&... field) { (field.assign(target, source), ...); }, m_fields);
    }
    bool equal(const Record& left, const Record& right) const
    {
        return std::apply([&](const auto&... field) { return (field.equal(left, right) && ...); }, m_fields);
    }
    // Declares (header pass) or writes the fields in order; stops at the first refusal.
    bool_t write(const Record& record, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                 bool_t& headerFlag) const
    {
        return std::apply(
            [&](const auto&... field) {
                return (field.write(record, serializer, propertyPass, headerPass, headerFlag) && ...);
            },
            m_fields);
    }
    // Reads the fields in order; stops at the first refusal, keeping what was read.
    bool_t read(Record& record, IDeserializer* deserializer) const
    {
        return std::apply([&](const auto&... field) { return (field.read(record, deserializer) && ...); },
                          m_fields);
    }
    // The field that the path names, through the one path lookup; built once per record type.
    VariableReferenceAbstract* lookup(Record& record, const String& path) const
    {
        static const CaseArray<Record, sizeof...(Fields)> cases = std::apply(
            [](const auto&... field) { return CaseArray<Record, sizeof...(Fields)>{{field.lookupCase()...}}; },
            m_fields);
        return field_lookup::lookup(record, path, cases.m_cases);
    }

private:
    std::tuple<Fields...> m_fields;
};

template <class Record, class... Fields>
constexpr FieldTable<Record, Fields...> makeFieldTable(Fields... fields)
{
    return FieldTable<Record, Fields...>(fields...);
}

} // namespace record_fields
} // namespace qor

#endif
