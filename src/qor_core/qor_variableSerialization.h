// How the held value of a variable value ("value") and the default of a variable descriptor
// ("default") travel, by value kind. Both families share these helpers; only the string reference
// differs (a descriptor does not write its uncounted pointer).
#ifndef QOR_CORE_VARIABLE_SERIALIZATION_H
#define QOR_CORE_VARIABLE_SERIALIZATION_H

#include "qor_api_core.h"
#include "qor_objectReference.h"
#include "qor_rawType.h"
#include "qor_serializedField.h"
#include "qor_serializer.h"
#include "qor_valueTypes.h"

#include <type_traits>
#include <utility>

namespace qor {
namespace variable_serialization {

// The single-value operations of each scalar and text type.
template <typename T>
struct SingleValueOperations;

#define QOR_VARIABLE_SINGLE_VALUE_OPERATIONS(X, word, type, code, width) \
    template <> \
    struct SingleValueOperations<type> { \
        static bool_t write(ISerializer* serializer, const String& name, const type& value, bool_t propertyPass, \
                            bool_t headerPass, bool_t& headerFlag) \
        { \
            return writeSingle##word##Field(serializer, name, value, propertyPass, headerPass, headerFlag); \
        } \
        static bool_t read(IDeserializer* deserializer, const String& name, type& value) \
        { \
            bool_t found = 0; \
            return deserializer->readSingle##word##Variable(name, found, value, nullptr); \
        } \
    };
QOR_KINDS_NUMBER(QOR_VARIABLE_SINGLE_VALUE_OPERATIONS, )
QOR_KINDS_STRING(QOR_VARIABLE_SINGLE_VALUE_OPERATIONS, )
#undef QOR_VARIABLE_SINGLE_VALUE_OPERATIONS

// Whether a structure type serializes itself (writeSerialized(serializer, header, flag) and
// readSerialized(deserializer)).
template <typename T, typename = void>
struct HasOwnSerialization : std::false_type {};
template <typename T>
struct HasOwnSerialization<
    T, std::void_t<decltype(std::declval<T&>().writeSerialized(static_cast<ISerializer*>(nullptr), bool_t(),
                                                               std::declval<bool_t&>())),
                   decltype(std::declval<T&>().readSerialized(static_cast<IDeserializer*>(nullptr)))>>
    : std::true_type {};

// The structure's own levels. A value type that has no serialization of its own yet writes an empty
// nested variable and reads nothing, so that the enclosing object still round-trips.
template <typename T>
bool_t writeStructureContent(ISerializer* serializer, const T& value, bool_t headerPass, bool_t& headerFlag)
{
    if constexpr (HasOwnSerialization<T>::value)
        return const_cast<T&>(value).writeSerialized(serializer, headerPass, headerFlag);
    else
        return 1;
}

template <typename T>
bool_t readStructureContent(IDeserializer* deserializer, T& value)
{
    if constexpr (HasOwnSerialization<T>::value)
        return value.readSerialized(deserializer);
    else
        return 1;
}

// Whether the run writes the held value of kind K ("written in" column): single values in the
// attribute sweep or the binary run, nested variables in the element sweep or the binary run.
constexpr bool isWrittenInAttributeSweep(ValueKindEnum kind)
{
    return kind == ValueKindEnum::SCALAR || kind == ValueKindEnum::TEXT || kind == ValueKindEnum::STRING_REFERENCE;
}

// Declares (header pass) or writes (data pass) the held value under `name`. A descriptor passes
// withStringReference 0: its string-reference default is an uncounted pointer and is not written.
template <typename T>
bool_t writeHeldValue(ISerializer* serializer, const String& name, const T& value, bool_t propertyPass,
                      bool_t headerPass, bool_t& headerFlag, bool_t withStringReference)
{
    constexpr ValueKindEnum kind = ValueTypeTraits<T>::KIND;
    if constexpr (kind == ValueKindEnum::SCALAR || kind == ValueKindEnum::TEXT) {
        return SingleValueOperations<T>::write(serializer, name, value, propertyPass, headerPass, headerFlag);
    } else if constexpr (kind == ValueKindEnum::STRUCTURE || kind == ValueKindEnum::GUID_REFERENCE) {
        const String& typeName = qor_getNameAssociatedToType<T>(nullptr);
        if (headerPass) {
            if (serializer->beginWriteHeaderStructure(typeName)) {
                writeStructureContent(serializer, value, 1, headerFlag);
                serializer->endWriteHeaderStructure();
            }
            return serializer->writeHeaderVariable(name, RAW_TYPE_STRUCTURE, 0, typeName);
        }
        if (!isElementPass(propertyPass)) return 1;
        if (!serializer->beginWriteVariable(name, 0)) return 0;
        bool_t nestedFlag = 0;
        const bool_t result = writeStructureContent(serializer, value, 0, nestedFlag);
        serializer->endWriteVariable();
        return result;
    } else if constexpr (kind == ValueKindEnum::GUID) {
        const String text = guidToSerializedText(value);
        if (headerPass) return serializer->writeHeaderSingleStringVariable(name, text, headerFlag);
        if (!isElementPass(propertyPass)) return 1;
        return serializer->writeSingleStringVariable(name, text, 0, nullptr);
    } else if constexpr (kind == ValueKindEnum::STRING_REFERENCE) {
        if (!withStringReference) return 1;
        if (headerPass) return serializer->writeHeaderOptionalSingleStringVariable(name, value, headerFlag);
        if (!isSingleValuePass(serializer, propertyPass)) return 1;
        return serializer->writeOptionalSingleStringVariable(name, value, 1, nullptr);
    } else {
        static_assert(kind == ValueKindEnum::OBJECT_REFERENCE, "every kind is handled");
        return 1; // the held object is never written
    }
}

// Reads the held value of a scalar, text, structure, GUID or GUID-reference kind (the reference
// kinds are the callers' own). A structure that is absent keeps its content.
template <typename T>
bool_t readHeldValue(IDeserializer* deserializer, const String& name, T& value)
{
    constexpr ValueKindEnum kind = ValueTypeTraits<T>::KIND;
    if constexpr (kind == ValueKindEnum::SCALAR || kind == ValueKindEnum::TEXT) {
        return SingleValueOperations<T>::read(deserializer, name, value);
    } else if constexpr (kind == ValueKindEnum::STRUCTURE || kind == ValueKindEnum::GUID_REFERENCE) {
        bool_t found = 0;
        if (!deserializer->beginReadSingleVariable(name, found)) return 0;
        if (!found) return 1;
        if (!readStructureContent(deserializer, value)) return 0;
        deserializer->endReadSingleVariable();
        return 1;
    } else if constexpr (kind == ValueKindEnum::GUID) {
        return readGUIDField(deserializer, name, value);
    } else {
        static_assert(kind == ValueKindEnum::STRING_REFERENCE || kind == ValueKindEnum::OBJECT_REFERENCE,
                      "every kind is handled");
        return 1;
    }
}

} // namespace variable_serialization
} // namespace qor

#endif
