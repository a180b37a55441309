// Write and read levels of value records (vectors, matrices, colours, rects, anchored types, font
// and text-page descriptions), on top of the field writers of qor_serializedField.h.
//
// Every helper stops at the first call the serializer or deserializer refuses and returns false;
// nothing is logged and nothing rolled back. A variable that the input lacks is no failure: the
// deserializer leaves the destination alone (anchors excepted, see readAnchorFields).
//
// Kinds of fields:
// - single values (scalars, anchors): declared in the header pass, written as attributes in the
//   property pass of a text format, in the one pass of a binary format (writeSingle<Kind>Field);
// - content values: the same, but written as elements in the element pass (writeContent<Kind>Field);
// - arrays (matrix elements): written in the element pass, so many values per text line;
// - member records: declared as a structure-typed variable (code 254 with the member's registered
//   name) after the member's own declarations, written as a nested variable in the element pass.
#ifndef QOR_RECORDSERIALIZATION_H
#define QOR_RECORDSERIALIZATION_H

#include "qor_serializedField.h"
#include "qor_serializer.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace qor {

// writeContent<Kind>Field: a single value written as an element (attribute flag clear, numbers in
// decimal) in the element pass of a text format or the one pass of a binary format; declared in
// the header pass.
#define QOR_DEFINE_CONTENT_FIELD_WRITER(X, word, type, code, width) \
    inline bool_t writeContent##word##Field(ISerializer* serializer, const String& name, const type& value, \
                                            bool_t propertyPass, bool_t headerPass, bool_t& headerFlag, \
                                            NameMappingCallback<type> callback = nullptr) \
    { \
        if (headerPass) return serializer->writeHeaderSingle##word##Variable(name, value, headerFlag); \
        if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1; \
        return serializer->writeSingle##word##Variable(name, value, 0, callback); \
    }
#define QOR_DEFINE_CONTENT_FIELD_WRITER_HEXADECIMAL(X, word, type, code, width) \
    inline bool_t writeContent##word##Field(ISerializer* serializer, const String& name, const type& value, \
                                            bool_t propertyPass, bool_t headerPass, bool_t& headerFlag, \
                                            NameMappingCallback<type> callback = nullptr) \
    { \
        if (headerPass) return serializer->writeHeaderSingle##word##Variable(name, value, headerFlag); \
        if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1; \
        return serializer->writeSingle##word##Variable(name, value, 0, 0, callback); \
    }
QOR_KINDS_SPLIT_HEXADECIMAL(QOR_DEFINE_CONTENT_FIELD_WRITER, QOR_DEFINE_CONTENT_FIELD_WRITER_HEXADECIMAL, )
#undef QOR_DEFINE_CONTENT_FIELD_WRITER
#undef QOR_DEFINE_CONTENT_FIELD_WRITER_HEXADECIMAL

// The serializer operations of the kind that a C++ field type travels as, so that one template
// serves every scalar instance of a record (int: Int32, long: Int64, float: Float, ...). Keyed by
// type, so Boolean (the same type as UInt8) is left out: flags use the Boolean writers by name.
template <typename T>
struct RecordFieldKind;

#define QOR_DEFINE_RECORD_FIELD_KIND_BODY(word, type, ...) \
    template <> \
    struct RecordFieldKind<type> { \
        static bool_t writeSingle(ISerializer* serializer, const String& name, const type& value, \
                                  bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) \
        { \
            return writeSingle##word##Field(serializer, name, value, propertyPass, headerPass, headerFlag); \
        } \
        static bool_t writeContent(ISerializer* serializer, const String& name, const type& value, \
                                   bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) \
        { \
            return writeContent##word##Field(serializer, name, value, propertyPass, headerPass, headerFlag); \
        } \
        static bool_t readSingle(IDeserializer* deserializer, const String& name, bool_t& found, type& value) \
        { \
            return deserializer->readSingle##word##Variable(name, found, value, nullptr); \
        } \
        static bool_t declareArray(ISerializer* serializer, const String& name, uint32_t count, const type* values, \
                                   bool_t& headerFlag) \
        { \
            return serializer->writeHeaderMultiple##word##Variables(name, count, values, headerFlag); \
        } \
        static bool_t writeArray(ISerializer* serializer, const String& name, uint32_t count, const type* values, \
                                 uint32_t valuesPerLine) \
        { \
            return serializer->writeMultiple##word##Variables(name, count, values, valuesPerLine, __VA_ARGS__ nullptr); \
        } \
        static bool_t readFixedArray(IDeserializer* deserializer, const String& name, bool_t& found, uint32_t count, \
                                     type* values) \
        { \
            return deserializer->readFixedMultiple##word##Variables(name, found, count, values, nullptr); \
        } \
    };
#define QOR_DEFINE_RECORD_FIELD_KIND(X, word, type, code, width) QOR_DEFINE_RECORD_FIELD_KIND_BODY(word, type, )
#define QOR_DEFINE_RECORD_FIELD_KIND_HEXADECIMAL(X, word, type, code, width) \
    QOR_DEFINE_RECORD_FIELD_KIND_BODY(word, type, 0, )
QOR_KINDS_INTEGER(QOR_DEFINE_RECORD_FIELD_KIND_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_DEFINE_RECORD_FIELD_KIND, )
QOR_KINDS_STRING(QOR_DEFINE_RECORD_FIELD_KIND, )
#undef QOR_DEFINE_RECORD_FIELD_KIND
#undef QOR_DEFINE_RECORD_FIELD_KIND_HEXADECIMAL
#undef QOR_DEFINE_RECORD_FIELD_KIND_BODY

// One field of a record level: its serialized name and the field itself.
template <typename T>
struct RecordField {
    const String& m_name;
    T& m_value;
};

// Reads the fields in order; an absent one keeps its value.
template <typename T>
bool_t readSingleFields(IDeserializer* deserializer, std::initializer_list<RecordField<T>> fields)
{
    for (const RecordField<T>& field : fields) {
        bool_t found = 0;
        if (!RecordFieldKind<T>::readSingle(deserializer, field.m_name, found, field.m_value)) return 0;
    }
    return 1;
}

// Declares or writes the fields in order as single values (attributes of a text format).
template <typename T>
bool_t writeSingleFields(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag,
                         std::initializer_list<RecordField<const T>> fields)
{
    for (const RecordField<const T>& field : fields)
        if (!RecordFieldKind<T>::writeSingle(serializer, field.m_name, field.m_value, propertyPass, headerPass,
                                             headerFlag))
            return 0;
    return 1;
}

// An anchor byte with the name map through which text formats carry it by name.
struct AnchorField {
    const String& m_name;
    unsigned char& m_anchor;
    NameMappingCallback<uint8_t> m_nameMap;
};
struct ConstAnchorField {
    const String& m_name;
    const unsigned char& m_anchor;
    NameMappingCallback<uint8_t> m_nameMap;
};

// Each anchor is read into a byte that starts at 0 and stored whether the input held it or not:
// an anchor missing from the input becomes 0.
inline bool_t readAnchorFields(IDeserializer* deserializer, std::initializer_list<AnchorField> anchors)
{
    for (const AnchorField& field : anchors) {
        bool_t found = 0;
        uint8_t anchor = 0;
        if (!deserializer->readSingleUInt8Variable(field.m_name, found, anchor, field.m_nameMap)) return 0;
        field.m_anchor = anchor;
    }
    return 1;
}

// Anchors are single values, declared without their name map and written in decimal with it.
inline bool_t writeAnchorFields(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag,
                                std::initializer_list<ConstAnchorField> anchors)
{
    for (const ConstAnchorField& field : anchors) {
        const uint8_t anchor = field.m_anchor;
        if (!writeSingleUInt8Field(serializer, field.m_name, anchor, propertyPass, headerPass, headerFlag,
                                   field.m_nameMap))
            return 0;
    }
    return 1;
}

// An array field of fixed length N: declared in the header pass, written in the element pass with
// valuesPerLine values per text line.
template <typename T, size_t N>
bool_t writeArrayField(ISerializer* serializer, const String& name, const T (&values)[N], uint32_t valuesPerLine,
                       bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
{
    if (headerPass) return RecordFieldKind<T>::declareArray(serializer, name, static_cast<uint32_t>(N), values, headerFlag);
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    return RecordFieldKind<T>::writeArray(serializer, name, static_cast<uint32_t>(N), values, valuesPerLine);
}

// Reads at most N values; an absent array leaves the field as it was.
template <typename T, size_t N>
bool_t readArrayField(IDeserializer* deserializer, const String& name, T (&values)[N])
{
    bool_t found = 0;
    return RecordFieldKind<T>::readFixedArray(deserializer, name, found, static_cast<uint32_t>(N), values);
}

// A member record (any record with getClassName and the public write level).
// Header pass: the member's structure is declared under its registered name when the serializer
// asks for it, then the variable itself as structure-typed (254). Data: nothing in the property
// pass of a text format; otherwise a nested variable that the member fills, ended also when the
// member fails. The member is taken as given: records write through const operations, shapes
// through their own (non-const) entry points.
template <typename Member>
bool_t writeMemberField(ISerializer* serializer, const String& name, Member&& member, bool_t propertyPass,
                        bool_t headerPass, bool_t& headerFlag)
{
    const String& className = member.getClassName();
    if (headerPass) {
        if (serializer->beginWriteHeaderStructure(className)) {
            member.writeSerialized(serializer, 1, headerFlag);
            serializer->endWriteHeaderStructure();
        }
        return serializer->writeHeaderVariable(name, RAW_TYPE_STRUCTURE, 0, className);
    }
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    if (!serializer->beginWriteVariable(name, 0)) return 0;
    bool_t memberFlag = 0;
    const bool_t written = member.writeSerialized(serializer, 0, memberFlag);
    serializer->endWriteVariable();
    return written;
}

// Reads a member record written by writeMemberField; an absent one keeps its value. The read is
// closed whenever it was opened and found, also after the member failed, so the deserializer's
// structure stack stays balanced.
template <typename Member>
bool_t readMemberField(IDeserializer* deserializer, const String& name, Member& member)
{
    bool_t found = 0;
    if (!deserializer->beginReadSingleVariable(name, found)) return 0;
    if (!found) return 1;
    const bool_t read = member.readSerialized(deserializer);
    deserializer->endReadSingleVariable();
    return read;
}

} // namespace qor

#endif
