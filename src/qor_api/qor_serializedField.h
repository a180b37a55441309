// Helpers of the write and read levels of objects and value records.
//
// A level writes its single values (numbers, texts, flags) in the binary pass of raw and qbf or in
// the property pass of the text formats, as attributes; held objects and arrays in the binary pass
// or the element pass; and in the header pass (the qbf schema) it declares each variable instead.
#ifndef QOR_API_SERIALIZED_FIELD_H
#define QOR_API_SERIALIZED_FIELD_H

#include "qor_guid.h"
#include "qor_serializer.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

// Runs level(propertyPass) over the passes of the serializer's format: one pass with the flag clear
// for a binary format, else the property pass (flag set) then the element pass. Stops at a failure.
template <typename Level>
bool_t runWritePasses(ISerializer* serializer, Level level)
{
    if (serializer->isBinaryFormat()) return level(static_cast<bool_t>(0));
    if (!level(static_cast<bool_t>(1))) return 0;
    return level(static_cast<bool_t>(0));
}

// Single values go in the binary pass and the property pass.
inline bool_t isSingleValuePass(const ISerializer* serializer, bool_t propertyPass)
{
    return propertyPass || serializer->isBinaryFormat();
}

// Objects and arrays go in the binary pass and the element pass.
inline bool_t isElementPass(bool_t propertyPass)
{
    return !propertyPass;
}

// writeSingle<Kind>Field: one single-value field of a level, declared in the header pass, written as
// an attribute (numbers in decimal) in its pass, skipped in the other.
#define QOR_DEFINE_SINGLE_FIELD_WRITER(X, word, type, code, width) \
    inline bool_t writeSingle##word##Field(ISerializer* serializer, const String& name, const type& value, \
                                           bool_t propertyPass, bool_t headerPass, bool_t& headerFlag, \
                                           NameMappingCallback<type> callback = nullptr) \
    { \
        if (headerPass) return serializer->writeHeaderSingle##word##Variable(name, value, headerFlag); \
        if (!isSingleValuePass(serializer, propertyPass)) return 1; \
        return serializer->writeSingle##word##Variable(name, value, 1, callback); \
    }
#define QOR_DEFINE_SINGLE_FIELD_WRITER_HEXADECIMAL(X, word, type, code, width) \
    inline bool_t writeSingle##word##Field(ISerializer* serializer, const String& name, const type& value, \
                                           bool_t propertyPass, bool_t headerPass, bool_t& headerFlag, \
                                           NameMappingCallback<type> callback = nullptr) \
    { \
        if (headerPass) return serializer->writeHeaderSingle##word##Variable(name, value, headerFlag); \
        if (!isSingleValuePass(serializer, propertyPass)) return 1; \
        return serializer->writeSingle##word##Variable(name, value, 0, 1, callback); \
    }
QOR_KINDS_SPLIT_HEXADECIMAL(QOR_DEFINE_SINGLE_FIELD_WRITER, QOR_DEFINE_SINGLE_FIELD_WRITER_HEXADECIMAL, )
#undef QOR_DEFINE_SINGLE_FIELD_WRITER
#undef QOR_DEFINE_SINGLE_FIELD_WRITER_HEXADECIMAL

// Values per line of a byte array in the text formats: the integer part of the square root of the
// count (16 -> 4, 17 -> 4, 25 -> 5, 0 -> 0).
inline uint32_t getValuesPerLine(uint32_t count)
{
    uint64_t root = 0;
    // Binary search: exact for every 32-bit count, no floating-point rounding involved.
    uint64_t low = 0, high = 65536;
    while (low <= high) {
        const uint64_t middle = (low + high) / 2;
        if (middle * middle <= count) {
            root = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<uint32_t>(root);
}

// One byte-array field written in the binary or element pass (declared in the header pass).
inline bool_t writeBytesField(ISerializer* serializer, const String& name, const Array<unsigned char>& bytes,
                              bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
{
    const uint32_t count = static_cast<uint32_t>(bytes.getSize());
    if (headerPass) return serializer->writeHeaderMultipleUInt8Variables(name, count, bytes.getData(), headerFlag);
    if (!isElementPass(propertyPass)) return 1;
    return serializer->writeMultipleUInt8Variables(name, count, bytes.getData(), getValuesPerLine(count), 0, nullptr);
}

inline bool_t isNullGUID(const guid_t& guid)
{
    for (unsigned char byte : guid.m_bytes)
        if (byte != 0) return 0;
    return 1;
}

// A GUID travels as text in every format: 8-4-4-4-12 lower-case digits, or "" for the zero GUID.
inline String guidToSerializedText(const guid_t& guid)
{
    if (isNullGUID(guid)) return String("");
    return qor_getGUIDString(guid);
}

// A non-empty text is parsed into guid (a text that breaks off sets the bytes parsed so far); an
// empty one leaves guid as it is.
inline void guidFromSerializedText(const String& text, guid_t& guid)
{
    if (text.m_size > 1) guid.fromString(text.m_data);
}

// A GUID field: declared and written as its text.
inline bool_t writeGUIDField(ISerializer* serializer, const String& name, const guid_t& guid, bool_t propertyPass,
                             bool_t headerPass, bool_t& headerFlag)
{
    return writeSingleStringField(serializer, name, guidToSerializedText(guid), propertyPass, headerPass, headerFlag);
}

// Reads a GUID field; a missing or empty text leaves guid unchanged.
inline bool_t readGUIDField(IDeserializer* deserializer, const String& name, guid_t& guid)
{
    bool_t found = 0;
    String text;
    if (!deserializer->readSingleStringVariable(name, found, text, nullptr)) return 0;
    guidFromSerializedText(text, guid);
    return 1;
}

} // namespace qor

// The constant key of a serialized variable, created on first use.
#define QOR_SERIALIZED_KEY(functionName, text) \
    inline const qor::String& functionName() \
    { \
        static const qor::String key(text); \
        return key; \
    }

#endif
