// Field helpers of the material classes that the landed record helpers lack: enumeration fields
// written as 16-bit values by name, and the input arrays of operator, function and shader-program
// nodes.
#ifndef QOR_GRAPHICS_MATERIAL_FIELDS_H
#define QOR_GRAPHICS_MATERIAL_FIELDS_H

#include "qor_array.h"
#include "qor_graphicsFields.h"
#include "qor_objectReference.h"
#include "qor_recordSerialization.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

typedef bool_t (*EnumerationNameCallback)(String& name, short& value, bool_t nameToValue);

// A 32-bit enumeration field stored as its low 16 bits, as an attribute of the first text pass.
inline bool_t writeEnumerationField(ISerializer* serializer, const String& key, int field, bool_t propertyPass,
                                    bool_t headerPass, bool_t& headerFlag, EnumerationNameCallback callback)
{
    const short value = static_cast<short>(field);
    return writeSingleInt16Field(serializer, key, value, propertyPass, headerPass, headerFlag, callback);
}

// The same field as an element of the second text pass.
inline bool_t writeContentEnumerationField(ISerializer* serializer, const String& key, int field, bool_t propertyPass,
                                           bool_t headerPass, bool_t& headerFlag, EnumerationNameCallback callback)
{
    const short value = static_cast<short>(field);
    return writeContentInt16Field(serializer, key, value, propertyPass, headerPass, headerFlag, callback);
}

// The same field read back: it starts from 0, so a missing key gives 0, and the 16-bit value is
// sign-extended.
template <typename Enumeration>
bool_t readEnumerationField(IDeserializer* deserializer, const String& key, EnumerationNameCallback callback,
                            Enumeration& field)
{
    short value = 0;
    bool_t found = 0;
    if (!deserializer->readSingleInt16Variable(key, found, value, callback)) return 0;
    field = static_cast<Enumeration>(value);
    return 1;
}

// A node reference of a stage: a structure variable declared as "ObjectInputGUIDReference", written
// in the element pass of a text format; an absent one keeps its value.
inline bool_t writeNodeReferenceField(ISerializer* serializer, const String& key,
                                      const ObjectInputGUIDReference& reference, bool_t propertyPass,
                                      bool_t headerPass, bool_t& headerFlag)
{
    return writeRecordField(serializer, key, reference, propertyPass, headerPass, headerFlag);
}

inline bool_t readNodeReferenceField(IDeserializer* deserializer, const String& key,
                                     ObjectInputGUIDReference& reference)
{
    return readRecordField(deserializer, key, reference);
}

// The inputs of a node, for every class that holds them.
namespace material_inputs {

// Replaces the inputs: the old ones are released; the new ones name the given nodes by GUID and
// input index only (no object, dirty). An array bound to outside data is shared, not copied.
inline void assign(Array<ObjectInputGUIDReference>& inputs, const Array<ObjectInputGUIDReference>& source)
{
    if (&inputs == &source) return;
    inputs.copy(&source);
}

// Inputs whose GUID is a key of the map are re-targeted (dirty; object and input index kept).
inline void replaceGUIDs(Array<ObjectInputGUIDReference>& inputs, HashMap<guid_t, guid_t>& oldToNew)
{
    for (unsigned long index = 0; index < inputs.getSize(); ++index) {
        ObjectInputGUIDReference& input = inputs.getData()[index];
        if (isNullGUID(input.getGUID())) continue;
        auto found = oldToNew.find(input.getGUID());
        if (found != oldToNew.end()) input.setGUID(found->m_second);
    }
}

// "inputs": a list of "ObjectInputGUIDReference" records, in the element pass of a text format.
inline bool_t write(ISerializer* serializer, const String& key, const Array<ObjectInputGUIDReference>& inputs,
                    bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
{
    const uint32_t count = static_cast<uint32_t>(inputs.getSize());
    if (headerPass)
        return writeHeaderMultipleStructureTypeVariables(serializer, key, count, inputs.getData(), headerFlag);
    if (!isElementPass(propertyPass) && !serializer->isBinaryFormat()) return 1;
    return writeMultipleStructureTypeVariables(serializer, key, count, inputs.getData());
}

inline bool_t read(IDeserializer* deserializer, const String& key, Array<ObjectInputGUIDReference>& inputs)
{
    bool_t found = 0;
    return readMultipleStructureTypeVariables(deserializer, key, found, inputs);
}

} // namespace material_inputs

} // namespace qor

#endif
