// Field helpers shared by the graphics resource classes (textures, vertex layouts, attributes).
#ifndef QOR_GRAPHICS_GRAPHICS_FIELDS_H
#define QOR_GRAPHICS_GRAPHICS_FIELDS_H

#include "qor_rawType.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

// A list of records in the element pass of a text format. An empty list declares only its variable
// in the header pass, no structure of a default record.
template <class T>
bool_t writeRecordListField(ISerializer* serializer, const String& key, uint32_t count, const T* values,
                            bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
{
    if (values == nullptr) count = 0;
    if (headerPass) {
        if (count == 0)
            return serializer->writeHeaderVariable(key, RAW_TYPE_MULTIPLE, RAW_TYPE_STRUCTURE,
                                                   qor_getNameAssociatedToType<T>(nullptr));
        return writeHeaderMultipleStructureTypeVariables(serializer, key, count, values, headerFlag);
    }
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    return writeMultipleStructureTypeVariables(serializer, key, count, values);
}

// One record as a structure variable in the element pass of a text format.
template <class T>
bool_t writeRecordField(ISerializer* serializer, const String& key, const T& record, bool_t propertyPass,
                        bool_t headerPass, bool_t& headerFlag)
{
    if (headerPass) return writeHeaderSingleStructureTypeVariable(serializer, key, record, headerFlag);
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    return writeSingleStructureTypeVariable(serializer, key, record, 0);
}

// The record back; an absent one keeps its value.
template <class T>
bool_t readRecordField(IDeserializer* deserializer, const String& key, T& record)
{
    bool_t found = 0;
    return readSingleStructureTypeVariable(deserializer, key, found, record);
}

// A held object in the element pass of a text format.
template <class T>
bool_t writeObjectField(ISerializer* serializer, const String& key, T* object, bool_t propertyPass, bool_t headerPass,
                        bool_t& headerFlag)
{
    if (headerPass) return writeHeaderSingleObject(serializer, key, object, headerFlag);
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    return writeSingleObject(serializer, key, object);
}

} // namespace qor

#endif
