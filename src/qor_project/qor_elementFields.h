// The key table of an element level. A level lists its keys once, in file order, as a sequence of
// visits visit(key, field); the writer declares (header pass) or writes them and the reader reads
// them back, so that the two always agree on keys, kinds and order. A visit that fails ends the
// sequence (the visits are joined with &&).
//
// Field kinds, by the wrapper the level hands over:
// - Property<T>: a string, uint32 or bool_t (as Boolean) written as a property (an XML attribute)
//   in the property pass;
// - a plain String, uint32_t or int32_t, and Flag (a bool_t that travels as Boolean): written as
//   child values in the element pass;
// - Scalar<T>: a number of any record field kind (float or double in a class over T), written as a
//   child value in the element pass;
// - Structure<Record, Named>: a value record written as a structure of Named's registered name;
// - HeldObject<I>: an object held by one counted reference, null when absent, read with a forced
//   class name (empty: none);
// - Array<Record>: a list of value records (a multiple variable of structures);
// - Enumeration<E>: a 32-bit enumeration that travels as its low byte through a name map, written
//   as a child value; the byte read starts at 0, so a missing key gives the value 0;
// - OptionalRecord<Record>: a record held by one count (a shape descriptor: addRef/release, a
//   reference count of 0 is one owner) that may be absent; see its writer;
// - KeptString: a string written as a child value whose field keeps its value when the key is
//   absent (a plain string reads an absent key as empty in the text formats);
// - ScalarArray<E>: an array of numbers (uint32, float or double) as one multiple variable, in
//   lines of a given number of values in the text formats;
// - OptionalText: a text held by one counted reference that may be absent: written is the text
//   stored (null: absent, also for a text the holder does not own); the text read replaces the
//   one held, null when the data has none.
// In a binary format every kind is written in the one pass.
#ifndef QOR_PROJECT_ELEMENT_FIELDS_H
#define QOR_PROJECT_ELEMENT_FIELDS_H

#include "qor_api_core.h"
#include "qor_array.h"
#include "qor_countedReference.h"
#include "qor_projectMembers.h"
#include "qor_recordSerialization.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

#include <cstdint>

namespace qor {
namespace element_fields {

template <class T>
struct Property {
    T& m_value;
};

struct Flag {
    bool_t& m_value;
};

template <class T>
struct Scalar {
    T& m_value;
};

template <class Record, class Named = Record>
struct Structure {
    Record& m_value;
};

template <class I>
struct HeldObject {
    I*& m_object;
    const String& m_forceType;
};

template <class E>
struct Enumeration {
    E& m_value;
    NameMappingCallback<uint8_t> m_names;
};

template <class Record>
struct OptionalRecord {
    Record*& m_record;
};

struct OptionalText {
    CountedReference<String>& m_text;
    const String* m_written;
};

inline OptionalText optionalText(CountedReference<String>& text, const String* written)
{
    return OptionalText{text, written};
}

struct KeptString {
    String& m_value;
};

template <class E>
struct ScalarArray {
    Array<E>& m_values;
    uint32_t m_valuesPerLine;
};

template <class E>
ScalarArray<E> scalarArray(Array<E>& values, uint32_t valuesPerLine)
{
    return ScalarArray<E>{values, valuesPerLine};
}

// The multiple-variable read of each number kind a scalar array holds.
inline bool_t readScalarArray(IDeserializer* deserializer, const String& key, bool_t& found, Array<uint32_t>& values)
{
    return deserializer->readMultipleUInt32Variables(key, found, values, nullptr);
}
inline bool_t readScalarArray(IDeserializer* deserializer, const String& key, bool_t& found, Array<float>& values)
{
    return deserializer->readMultipleFloatVariables(key, found, values, nullptr);
}
inline bool_t readScalarArray(IDeserializer* deserializer, const String& key, bool_t& found, Array<double>& values)
{
    return deserializer->readMultipleDoubleVariables(key, found, values, nullptr);
}

inline KeptString keptString(String& value) { return KeptString{value}; }

template <class E>
Enumeration<E> enumeration(E& value, NameMappingCallback<uint8_t> names)
{
    return Enumeration<E>{value, names};
}

template <class Record>
OptionalRecord<Record> optionalRecord(Record*& record)
{
    return OptionalRecord<Record>{record};
}

// "exist_" + key: the Boolean that precedes an optional value in the binary formats.
inline String existKeyOf(const String& key) { return "exist_" + key; }

template <class T>
Property<T> property(T& value)
{
    return Property<T>{value};
}

inline Flag flag(bool_t& value) { return Flag{value}; }

template <class T>
Scalar<T> scalar(T& value)
{
    return Scalar<T>{value};
}

template <class Named = void, class Record>
auto structure(Record& value)
{
    typedef typename std::conditional<std::is_void<Named>::value, Record, Named>::type Name;
    return Structure<Record, Name>{value};
}

template <class I>
HeldObject<I> heldObject(I*& object, const String& forceType = String::getConstEmpty())
{
    return HeldObject<I>{object, forceType};
}

// Declares the keys (header pass) or writes those of the current pass.
class Writer {
public:
    Writer(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
        : m_serializer(serializer), m_propertyPass(propertyPass), m_headerPass(headerPass), m_headerFlag(headerFlag)
    {
    }

    bool_t operator()(const String& key, Property<String> field)
    {
        return writeSingleStringField(m_serializer, key, field.m_value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, Property<uint32_t> field)
    {
        return writeSingleUInt32Field(m_serializer, key, field.m_value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, Property<bool_t> field)
    {
        return writeSingleBooleanField(m_serializer, key, field.m_value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    // A scalar property of any other type (a width of T).
    template <class V>
    bool_t operator()(const String& key, Property<V> field)
    {
        return RecordFieldKind<V>::writeSingle(m_serializer, key, field.m_value, m_propertyPass, m_headerPass,
                                               m_headerFlag);
    }
    template <class E>
    bool_t operator()(const String& key, Enumeration<E> field)
    {
        const uint8_t lowByte = static_cast<uint8_t>(static_cast<uint32_t>(field.m_value) & 0xFF);
        return writeContentUInt8Field(m_serializer, key, lowByte, m_propertyPass, m_headerPass, m_headerFlag,
                                      field.m_names);
    }
    // The header declares "exist_" + key as a Boolean, the record's structure when there is a record,
    // and the key under the record's type name. The binary formats write the Boolean first; then the
    // record as a nested variable, or the absent-optional marker.
    template <class Record>
    bool_t operator()(const String& key, OptionalRecord<Record> field)
    {
        if (m_headerPass) {
            if (!m_serializer->writeHeaderVariable(existKeyOf(key), RAW_TYPE_BOOLEAN, 0, String::getConstEmpty()))
                return 0;
            const String& typeName = qor_getNameAssociatedToType<Record>(nullptr);
            if (field.m_record != nullptr && m_serializer->beginWriteHeaderStructure(typeName)) {
                field.m_record->writeSerialized(m_serializer, 1, m_headerFlag);
                m_serializer->endWriteHeaderStructure();
            }
            return m_serializer->writeHeaderVariable(key, RAW_TYPE_STRUCTURE, 0, typeName);
        }
        if (!isElementPass(m_propertyPass)) return 1;
        const bool_t present = field.m_record != nullptr ? 1 : 0;
        if (m_serializer->isBinaryFormat() &&
            !m_serializer->writeSingleBooleanVariable(existKeyOf(key), present, 0, nullptr))
            return 0;
        if (!present) return m_serializer->writeNullOptional();
        return writeSingleStructureTypeVariable(m_serializer, key, *field.m_record, 0);
    }
    bool_t operator()(const String& key, OptionalText field)
    {
        if (m_headerPass) return m_serializer->writeHeaderOptionalSingleStringVariable(key, field.m_written, m_headerFlag);
        if (!isElementPass(m_propertyPass)) return 1;
        return m_serializer->writeOptionalSingleStringVariable(key, field.m_written, 0, nullptr);
    }
    bool_t operator()(const String& key, const String& value)
    {
        return writeContentStringField(m_serializer, key, value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, KeptString field)
    {
        return (*this)(key, static_cast<const String&>(field.m_value));
    }
    bool_t operator()(const String& key, const uint32_t& value)
    {
        return writeContentUInt32Field(m_serializer, key, value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, const int32_t& value)
    {
        return writeContentInt32Field(m_serializer, key, value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, const float& value)
    {
        return writeContentFloatField(m_serializer, key, value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    bool_t operator()(const String& key, Flag field)
    {
        return writeContentBooleanField(m_serializer, key, field.m_value, m_propertyPass, m_headerPass, m_headerFlag);
    }
    template <class T>
    bool_t operator()(const String& key, Scalar<T> field)
    {
        return RecordFieldKind<T>::writeContent(m_serializer, key, field.m_value, m_propertyPass, m_headerPass,
                                                m_headerFlag);
    }
    template <class Record, class Named>
    bool_t operator()(const String& key, Structure<Record, Named> field)
    {
        const Named& value = field.m_value;
        if (m_headerPass) return writeHeaderSingleStructureTypeVariable(m_serializer, key, value, m_headerFlag);
        if (!isElementPass(m_propertyPass)) return 1;
        return writeSingleStructureTypeVariable(m_serializer, key, value, 0);
    }
    template <class I>
    bool_t operator()(const String& key, HeldObject<I> field)
    {
        return writeMemberObject(m_serializer, key, field.m_object, m_propertyPass, m_headerPass, m_headerFlag);
    }
    template <class Record>
    bool_t operator()(const String& key, const Array<Record>& records)
    {
        const uint32_t count = static_cast<uint32_t>(records.getSize());
        if (m_headerPass)
            return writeHeaderMultipleStructureTypeVariables(m_serializer, key, count, records.getData(),
                                                             m_headerFlag);
        if (!isElementPass(m_propertyPass)) return 1;
        return writeMultipleStructureTypeVariables(m_serializer, key, count, records.getData());
    }

    template <class E>
    bool_t operator()(const String& key, ScalarArray<E> field)
    {
        const uint32_t count = static_cast<uint32_t>(field.m_values.getSize());
        if (m_headerPass)
            return RecordFieldKind<E>::declareArray(m_serializer, key, count, field.m_values.getData(), m_headerFlag);
        if (!isElementPass(m_propertyPass)) return 1;
        return RecordFieldKind<E>::writeArray(m_serializer, key, count, field.m_values.getData(),
                                              field.m_valuesPerLine);
    }

private:
    ISerializer* m_serializer;
    bool_t m_propertyPass;
    bool_t m_headerPass;
    bool_t& m_headerFlag;
};

// Reads the keys; a key the data lacks leaves its field as it was.
class Reader {
public:
    explicit Reader(IDeserializer* deserializer) : m_deserializer(deserializer) {}

    bool_t operator()(const String& key, Property<String> field) { return (*this)(key, field.m_value); }
    bool_t operator()(const String& key, Property<uint32_t> field) { return (*this)(key, field.m_value); }
    bool_t operator()(const String& key, Property<bool_t> field) { return (*this)(key, Flag{field.m_value}); }
    template <class V>
    bool_t operator()(const String& key, Property<V> field)
    {
        bool_t found = 0;
        return RecordFieldKind<V>::readSingle(m_deserializer, key, found, field.m_value);
    }
    template <class E>
    bool_t operator()(const String& key, Enumeration<E> field)
    {
        bool_t found = 0;
        uint8_t value = 0;
        if (!m_deserializer->readSingleUInt8Variable(key, found, value, field.m_names)) return 0;
        field.m_value = static_cast<E>(value);
        return 1;
    }
    // A binary format names the record's presence; a present record whose nested variable is missing
    // stays a default one. A text format holds the record when the nested variable is there. A
    // failed read leaves a text format's field as it was. A record read replaces the one held.
    template <class Record>
    bool_t operator()(const String& key, OptionalRecord<Record> field)
    {
        const bool_t binary = m_deserializer->isBinaryFormat();
        if (binary) {
            bool_t existFound = 0;
            bool_t exist = 0;
            if (!m_deserializer->readSingleBooleanVariable(existKeyOf(key), existFound, exist, nullptr)) return 0;
            if (!exist) return 1;
        }
        Record* record = new Record();
        if (binary) replaceRecord(field.m_record, record);
        bool_t found = 0;
        const bool_t read = readSingleStructureTypeVariable(m_deserializer, key, found, *record);
        if (binary) return read;
        if (read && found) {
            replaceRecord(field.m_record, record);
            return 1;
        }
        record->release();
        return read;
    }
    bool_t operator()(const String& key, OptionalText field)
    {
        bool_t found = 0;
        String* read = nullptr;
        const bool_t result = m_deserializer->readOptionalSingleStringVariable(key, found, &read, nullptr);
        field.m_text.adopt(read);
        return result;
    }
    bool_t operator()(const String& key, String& value)
    {
        bool_t found = 0;
        return m_deserializer->readSingleStringVariable(key, found, value, nullptr);
    }
    bool_t operator()(const String& key, KeptString field)
    {
        bool_t found = 0;
        String value;
        if (!m_deserializer->readSingleStringVariable(key, found, value, nullptr)) return 0;
        if (found) field.m_value = value;
        return 1;
    }
    bool_t operator()(const String& key, uint32_t& value)
    {
        bool_t found = 0;
        return m_deserializer->readSingleUInt32Variable(key, found, value, nullptr);
    }
    bool_t operator()(const String& key, int32_t& value)
    {
        bool_t found = 0;
        return m_deserializer->readSingleInt32Variable(key, found, value, nullptr);
    }
    bool_t operator()(const String& key, float& value)
    {
        bool_t found = 0;
        return m_deserializer->readSingleFloatVariable(key, found, value, nullptr);
    }
    bool_t operator()(const String& key, Flag field)
    {
        bool_t found = 0;
        return m_deserializer->readSingleBooleanVariable(key, found, field.m_value, nullptr);
    }
    template <class T>
    bool_t operator()(const String& key, Scalar<T> field)
    {
        bool_t found = 0;
        return RecordFieldKind<T>::readSingle(m_deserializer, key, found, field.m_value);
    }
    template <class Record, class Named>
    bool_t operator()(const String& key, Structure<Record, Named> field)
    {
        bool_t found = 0;
        Named& value = field.m_value;
        return readSingleStructureTypeVariable(m_deserializer, key, found, value);
    }
    template <class I>
    bool_t operator()(const String& key, HeldObject<I> field)
    {
        return readMemberObject(m_deserializer, key, field.m_object, field.m_forceType);
    }
    template <class Record>
    bool_t operator()(const String& key, Array<Record>& records)
    {
        bool_t found = 0;
        return readMultipleStructureTypeVariables(m_deserializer, key, found, records);
    }

    template <class E>
    bool_t operator()(const String& key, ScalarArray<E> field)
    {
        bool_t found = 0;
        return readScalarArray(m_deserializer, key, found, field.m_values);
    }

private:
    template <class Record>
    static void replaceRecord(Record*& held, Record* record)
    {
        if (held != nullptr) held->release();
        held = record;
    }

    IDeserializer* m_deserializer;
};

} // namespace element_fields
} // namespace qor


// The shared frame of an element level over T (Class<T> on Element, its keys listed by
// visitKeys(element, visitor)): the object identity with the clearing read, class version 100,
// the scalar type, the element level read and written before this level's keys, and the write
// passes.
#define QOR_DEFINE_ELEMENT_LEVEL_OVER_T(Class, Interface, classGUID, visitKeys) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, Class<T>, Element, Interface<T>, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Class<T>) \
    QOR_DEFINE_SCALAR_CLASS_VERSION(Class) \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!Element::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return visitKeys(*this, reader); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag, bool_t withoutChildren) \
    { \
        if (!Element::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, withoutChildren)) \
            return 0; \
        element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag); \
        return visitKeys(*this, writer); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0); \
        }); \
    }

#endif
