// Object and record variables: how a level writes, declares and reads a held object, an array of
// objects or a value record (a "structure type") through any serializer.
//
// The object forms substitute two stand-ins on the way: an object kept in a file of its own reaches
// the stream as a qor::IDeferredFileObject (and may be saved to that file), an object carrying a
// compression info as a qor::ICompressedObject holding a complete nested document of the
// serializer's own family. Reading turns both back into the object they stand for. These steps
// re-enter the file container, so they live in the core module (the non-template functions below);
// the templates only type the objects.
//
// Reading is bounded: object nesting, nested documents included, stops at
// QOR_MAX_OBJECT_NESTING_DEPTH per thread with a WARNING and a failed read, so that a deep or
// self-referring document fails cleanly. The class named by the data must implement the interface
// the caller expects; otherwise it is released and the caller's forced type (if any) is used. An
// object that is then not created is stepped over where the format can (the text formats and
// qbf); the raw format has no lengths to step over it, so there the read fails with a WARNING.
//
// Arrays (of objects or records) are all or nothing: a failed read hands out nothing and leaves
// the caller's array as it was. Items are appended to a growable array and written in place over
// an array bound to fixed-size data, which must have room for them all.
//
// Records (T) provide writeSerialized(ISerializer*, bool_t headerPass, bool_t& headerFlag) and
// readSerialized(IDeserializer*), and have a name from qor_getNameAssociatedToType<T>.
#ifndef QOR_API_SERIALIZER_OBJECTS_H
#define QOR_API_SERIALIZER_OBJECTS_H

#include "qor_api_core.h"
#include "qor_log.h"
#include "qor_memory.h"
#include "qor_rawType.h"
#include "qor_serializer.h"

#include <cstdint>

// Deepest object nesting that is written or read; chosen so that the deepest allowed document
// reads within a default thread stack under AddressSanitizer.
constexpr unsigned int QOR_MAX_OBJECT_NESTING_DEPTH = 256;

namespace qor {

// Whether an object implements the interface a reader expects.
typedef bool_t (*ObjectInterfaceTest_FUNC)(IObject* object);

template <class T>
bool_t isObjectOfInterface(IObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// ---- non-template part (core module)

// One more level of object nesting on this thread; beyond the cap a WARNING and false (the level
// is then not entered). Every successful enter is paired with a leave.
bool_t enterObjectNesting();
void leaveObjectNesting();
unsigned int getObjectNestingDepth();

// The serializer and deserializer that object variables go through: the top-level object of the
// given one when that is a serializer (a wrapper extending it), else the given one.
ISerializer* getTopLevelSerializer(ISerializer* serializer);
IDeserializer* getTopLevelDeserializer(IDeserializer* deserializer);
// The size in bytes of the document the deserializer reads, which bounds what a size the document
// states may make; 0 when it is not known (a deserializer of another kind, or one not begun).
uint64_t getDocumentSize(const IDeserializer* deserializer);

// Header pass: declares the structure of what a non-null object is written as (its own class or
// its stand-in). Null declares nothing.
bool_t declareObjectStructure(ISerializer* serializer, IObject* object, bool_t& headerFlag);
// Data pass: one non-null object as the variable name, or as item index of an open array.
bool_t writeObjectAsVariable(ISerializer* serializer, const String& name, IObject* object);
bool_t writeObjectAsItem(ISerializer* serializer, uint32_t index, IObject* object);
// A null item of an open array: the null reference alone in a binary format, an item of class
// "NULL" holding it in a text format.
bool_t writeNullObjectItem(ISerializer* serializer, uint32_t index);

// The object variable name: on success with found set, object is a new object (owned by the
// caller) that implements the interface; a null reference, an absent variable or an unknown class
// without forced type (in a format that can step over it) give found = 0 and leave object
// untouched. On failure nothing is handed out.
bool_t readObjectVariable(IDeserializer* deserializer, const String& name, bool_t& found, IObject*& object,
                          const String& forceType, ObjectInterfaceTest_FUNC isExpected);
// The array of objects name: the items in order (null entries for null items), stored into
// objects once all were read (see storeReadItems); on failure objects is left as it was.
bool_t readObjectArray(IDeserializer* deserializer, const String& name, bool_t& found, Array<IObject*>& objects,
                       const String& forceType, ObjectInterfaceTest_FUNC isExpected);

// Stores the items of a completed array read into values: appended to a growable array, written
// in place from the start of an array bound to fixed-size data. More items than fixed-size data
// holds is a WARNING and false, with values as it was.
template <class T>
bool_t storeReadItems(const String& name, Array<T>& values, const Array<T>& items)
{
    if (!values.isFixedSizeDataBound()) {
        values.pushBackRange(items.getData(), items.getSize());
        return 1;
    }
    if (items.getSize() > values.getSize()) {
        QOR_LOG_WARNING("The array %s holds %lu items, more than the %lu of its fixed storage", name.m_data,
                        items.getSize(), values.getSize());
        return 0;
    }
    for (unsigned long index = 0; index < items.getSize(); ++index) values[index] = items[index];
    return 1;
}

// ---- objects

// Header pass of a single object: its structure (when not null), then the variable.
template <class T>
bool_t writeHeaderSingleObject(ISerializer* serializer, const String& name, T* object, bool_t& headerFlag)
{
    ISerializer* target = getTopLevelSerializer(serializer);
    const bool_t declared = declareObjectStructure(target, object, headerFlag);
    const bool_t variable = target->writeHeaderVariable(name, RAW_TYPE_OBJECT, 0, String::getConstEmpty());
    return declared && variable;
}

// Data pass of a single object; a null object is written as a null reference.
template <class T>
bool_t writeSingleObject(ISerializer* serializer, const String& name, T* object)
{
    ISerializer* target = getTopLevelSerializer(serializer);
    if (object == nullptr) return target->writeNullReference();
    return writeObjectAsVariable(target, name, object);
}

// Header pass of an array of objects: the structure of each non-null item, then the variable.
template <class T>
bool_t writeHeaderMultipleObjects(ISerializer* serializer, const String& name, uint32_t count, T** objects,
                                  bool_t& headerFlag)
{
    ISerializer* target = getTopLevelSerializer(serializer);
    bool_t declared = 1;
    if (objects != nullptr)
        for (uint32_t index = 0; index < count; ++index)
            if (objects[index] != nullptr && !declareObjectStructure(target, objects[index], headerFlag)) declared = 0;
    const bool_t variable = target->writeHeaderVariable(name, RAW_TYPE_MULTIPLE, RAW_TYPE_OBJECT,
                                                        String::getConstEmpty());
    return declared && variable;
}

// Data pass of an array of objects; a null array is written with count 0, null items keep their
// index. The array is closed also after a failed item.
template <class T>
bool_t writeMultipleObjects(ISerializer* serializer, const String& name, uint32_t count, T** objects)
{
    ISerializer* target = getTopLevelSerializer(serializer);
    if (objects == nullptr) count = 0;
    if (!target->beginWriteMultipleVariables(name, count, RAW_TYPE_OBJECT)) return 0;
    for (uint32_t index = 0; index < count; ++index) {
        const bool_t written = objects[index] == nullptr ? writeNullObjectItem(target, index)
                                                         : writeObjectAsItem(target, index, objects[index]);
        if (!written) {
            target->endWriteMultipleVariables();
            return 0;
        }
    }
    target->endWriteMultipleVariables();
    return 1;
}

// Reads a single object into *object (see readObjectVariable). forceType: the class created when
// the data's class is unknown or unfit; it must name a registered class (fatal otherwise).
template <class T>
bool_t readSingleObject(IDeserializer* deserializer, const String& name, bool_t& found, T** object,
                        const String& forceType)
{
    IObject* read = nullptr;
    if (!readObjectVariable(deserializer, name, found, read, forceType, &isObjectOfInterface<T>)) return 0;
    if (found) *object = dynamic_cast<T*>(read);
    return 1;
}

// Reads an array of objects: *count entries in a new block (qor_malloc; the caller frees it with
// qor_free, and releases the objects), null when there are none. The block is sized by the items
// that really arrived, never by a count read from the data. Absent: found = 0, outputs untouched.
// On failure nothing is handed out and the outputs are untouched.
template <class T>
bool_t readMultipleObjects(IDeserializer* deserializer, const String& name, bool_t& found, uint32_t* count,
                           T*** objects, const String& forceType)
{
    Array<IObject*> items;
    if (!readObjectArray(deserializer, name, found, items, forceType, &isObjectOfInterface<T>)) return 0;
    if (!found) return 1;
    const uint32_t itemCount = static_cast<uint32_t>(items.getSize());
    T** block = nullptr;
    if (itemCount != 0) {
        block = static_cast<T**>(qor_malloc(sizeof(T*) * itemCount));
        for (uint32_t index = 0; index < itemCount; ++index)
            block[index] = items[index] != nullptr ? dynamic_cast<T*>(items[index]) : nullptr;
    }
    *count = itemCount;
    *objects = block;
    return 1;
}

// ---- value records (structure types)

// Header pass of one record: its structure under the record's type name, then the variable.
template <class T>
bool_t writeHeaderSingleStructureTypeVariable(ISerializer* serializer, const String& name, const T& value,
                                              bool_t& headerFlag)
{
    const String& typeName = qor_getNameAssociatedToType<T>(nullptr);
    bool_t declared = 0;
    if (serializer->beginWriteHeaderStructure(typeName)) {
        // Records do not change when they write; their operations are not const.
        declared = const_cast<T&>(value).writeSerialized(serializer, 1, headerFlag);
        serializer->endWriteHeaderStructure();
    }
    const bool_t variable = serializer->writeHeaderVariable(name, RAW_TYPE_STRUCTURE, 0, typeName);
    return declared && variable;
}

// Data pass of one record; declaration is 1 only for the XML declaration of a document.
template <class T>
bool_t writeSingleStructureTypeVariable(ISerializer* serializer, const String& name, const T& value,
                                        bool_t declaration)
{
    if (!serializer->beginWriteVariable(name, declaration)) return 0;
    bool_t headerFlag = 0;
    const bool_t written = const_cast<T&>(value).writeSerialized(serializer, 0, headerFlag);
    serializer->endWriteVariable();
    return written;
}

// Reads one record; absent leaves it untouched with found = 0.
template <class T>
bool_t readSingleStructureTypeVariable(IDeserializer* deserializer, const String& name, bool_t& found, T& value)
{
    if (!deserializer->beginReadSingleVariable(name, found)) return 0;
    if (!found) return 1;
    const bool_t read = value.readSerialized(deserializer);
    deserializer->endReadSingleVariable();
    return read;
}

// Header pass of an array of records: the record's structure from the first item (from further
// items only while the header flag is set), then the variable. An empty array declares the
// structure of a default record, so that a later object of the same class with items still finds
// it in the schema.
template <class T>
bool_t writeHeaderMultipleStructureTypeVariables(ISerializer* serializer, const String& name, uint32_t count,
                                                 const T* values, bool_t& headerFlag)
{
    const String& typeName = qor_getNameAssociatedToType<T>(nullptr);
    bool_t declared = 0;
    if (serializer->beginWriteHeaderStructure(typeName)) {
        if (values == nullptr || count == 0) {
            T defaultValue;
            declared = defaultValue.writeSerialized(serializer, 1, headerFlag);
        } else {
            declared = const_cast<T&>(values[0]).writeSerialized(serializer, 1, headerFlag);
            for (uint32_t index = 1; declared && headerFlag && index < count; ++index)
                declared = const_cast<T&>(values[index]).writeSerialized(serializer, 1, headerFlag);
        }
        serializer->endWriteHeaderStructure();
    }
    const bool_t variable = serializer->writeHeaderVariable(name, RAW_TYPE_MULTIPLE, RAW_TYPE_STRUCTURE, typeName);
    return declared && variable;
}

// Data pass of an array of records; a null array is written with count 0. The array is closed
// also after a failed item.
template <class T>
bool_t writeMultipleStructureTypeVariables(ISerializer* serializer, const String& name, uint32_t count,
                                           const T* values)
{
    if (values == nullptr) count = 0;
    if (!serializer->beginWriteMultipleVariables(name, count, RAW_TYPE_STRUCTURE)) return 0;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t written = serializer->beginWriteVariableItem(index);
        if (written) {
            bool_t headerFlag = 0;
            written = const_cast<T&>(values[index]).writeSerialized(serializer, 0, headerFlag);
            serializer->endWriteVariableItem();
        }
        if (!written) {
            serializer->endWriteMultipleVariables();
            return 0;
        }
    }
    serializer->endWriteMultipleVariables();
    return 1;
}

// Reads an array of records and stores them into values, in order, once every item was read (see
// storeReadItems): a failed read changes nothing. Items the data lacks are left out; the count
// read never sizes anything. The array is closed also after a failed item.
template <class T>
bool_t readMultipleStructureTypeVariables(IDeserializer* deserializer, const String& name, bool_t& found,
                                          Array<T>& values)
{
    if (!deserializer->beginReadMultipleVariables(name, found, nullptr)) return 0;
    if (!found) return 1;
    const uint32_t count = deserializer->getLastCount();
    Array<T> items;
    bool_t result = 1;
    for (uint32_t index = 0; index < count && result; ++index) {
        bool_t itemFound = 0;
        result = deserializer->beginReadSingleVariableItem(index, itemFound);
        // An item not found was not entered: it has no end step.
        if (!result || !itemFound) continue;
        T item;
        result = item.readSerialized(deserializer);
        deserializer->endReadSingleVariableItem();
        if (result) items.pushBack(item);
    }
    deserializer->endReadMultipleVariables(RAW_TYPE_STRUCTURE);
    return result && storeReadItems(name, values, items);
}

} // namespace qor

#endif
