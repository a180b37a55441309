// qor::ISerializer / qor::IDeserializer: the interfaces through which every object writes its named
// variables and reads them back, whatever the format (raw, qbf, XML, JSON).
//
// The operation lists follow the convention of qor_api_object.h. The per-kind families are generated
// from the kind table of qor_rawType.h, one operation per kind in kind order.
//
// Protocol, as a format receives it: a header-dependent format (isHeaderDependant) first gets a
// header pass in which each object declares exactly the variables it later writes, in the same
// order; every data-pass begin that returned true is matched by its end, innermost first. A read
// returns false only for broken data or a wrong state; an absent variable gives found = 0, a true
// result and an untouched destination.
#ifndef QOR_API_SERIALIZER_H
#define QOR_API_SERIALIZER_H

#include "qor_array.h"
#include "qor_api_object.h"
#include "qor_rawType.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

// Only pointers to these two classes are used here, as results of getSerializerReserved and
// getDeserializerReserved, so incomplete types are enough; code that looks inside one needs its
// full definition.
class SerializerReserved;
class DeserializerReserved;

} // namespace qor

// ---- serializer families, one entry per kind

#define QOR_ISERIALIZER_HEADER_OPTIONAL(X, word, type, code, width) \
    X(bool_t, writeHeaderOptionalSingle##word##Variable, \
      (const qor::String& name, const type* value, bool_t& headerFlag), (name, value, headerFlag), )

// The kind word is pasted into the operation name: the Int32 row gives
// writeHeaderSingleInt32Variable(name, const int32_t& value, headerFlag). The flag is passed by
// reference because a level hands the same one to each of its declarations in turn.
#define QOR_ISERIALIZER_HEADER_SINGLE(X, word, type, code, width) \
    X(bool_t, writeHeaderSingle##word##Variable, (const qor::String& name, const type& value, bool_t& headerFlag), \
      (name, value, headerFlag), )

// An array is declared with its count and data pointer but without line layout or number base,
// which matter only when the data is written.
#define QOR_ISERIALIZER_HEADER_MULTIPLE(X, word, type, code, width) \
    X(bool_t, writeHeaderMultiple##word##Variables, \
      (const qor::String& name, uint32_t count, const type* values, bool_t& headerFlag), \
      (name, count, values, headerFlag), )

// The value comes by pointer, where the single form takes a reference, so that a caller can also
// hand over null. Kinds without a number base use this form: Boolean, Float, Double and String.
#define QOR_ISERIALIZER_WRITE_OPTIONAL(X, word, type, code, width) \
    X(bool_t, writeOptionalSingle##word##Variable, \
      (const qor::String& name, const type* value, bool_t isAttribute, qor::NameMappingCallback<type> callback), \
      (name, value, isAttribute, callback), )

// The integer form has isHexadecimal before isAttribute. Both are bool_t, so a call with the two
// swapped still compiles.
#define QOR_ISERIALIZER_WRITE_OPTIONAL_HEXADECIMAL(X, word, type, code, width) \
    X(bool_t, writeOptionalSingle##word##Variable, \
      (const qor::String& name, const type* value, bool_t isHexadecimal, bool_t isAttribute, \
       qor::NameMappingCallback<type> callback), \
      (name, value, isHexadecimal, isAttribute, callback), )

// The argument order must match the writeSingle<Kind>Field helpers, which pass (name, value, 1,
// callback): written as an attribute, with a callback that may be null.
#define QOR_ISERIALIZER_WRITE_SINGLE(X, word, type, code, width) \
    X(bool_t, writeSingle##word##Variable, \
      (const qor::String& name, const type& value, bool_t isAttribute, qor::NameMappingCallback<type> callback), \
      (name, value, isAttribute, callback), )

// The integer field helpers pass (name, value, 0, 1, callback), meaning decimal and attribute. If
// the two flags changed places here, those calls would still compile but ask for a hexadecimal
// value that is not an attribute.
#define QOR_ISERIALIZER_WRITE_SINGLE_HEXADECIMAL(X, word, type, code, width) \
    X(bool_t, writeSingle##word##Variable, \
      (const qor::String& name, const type& value, bool_t isHexadecimal, bool_t isAttribute, \
       qor::NameMappingCallback<type> callback), \
      (name, value, isHexadecimal, isAttribute, callback), )

// There is no isAttribute flag, since arrays belong to the binary or element pass and not to the
// property pass.
#define QOR_ISERIALIZER_WRITE_MULTIPLE(X, word, type, code, width) \
    X(bool_t, writeMultiple##word##Variables, \
      (const qor::String& name, uint32_t count, const type* values, uint32_t valuesPerLine, \
       qor::NameMappingCallback<type> callback), \
      (name, count, values, valuesPerLine, callback), )

// Here isHexadecimal follows valuesPerLine, and integers convert silently between the two. For 16
// bytes writeBytesField passes 4, 0, nullptr: four values per line, decimal, no callback. Swapped,
// the 4 would land in the flag and the 0 in the line length.
#define QOR_ISERIALIZER_WRITE_MULTIPLE_HEXADECIMAL(X, word, type, code, width) \
    X(bool_t, writeMultiple##word##Variables, \
      (const qor::String& name, uint32_t count, const type* values, uint32_t valuesPerLine, bool_t isHexadecimal, \
       qor::NameMappingCallback<type> callback), \
      (name, count, values, valuesPerLine, isHexadecimal, callback), )

// Columns are result, name, typed parameters, bare argument names for forwarding a call, and
// qualifier (const or empty). Most begin steps return a result while their end steps return void,
// so a caller must keep its own result before closing. A begin that failed gets no end, but the
// levels already open around it do: when beginWriteVariableItem fails, the array is still closed.
// Row order becomes the order of the virtual functions, so after a change, everything built
// against the interface must be rebuilt. The list is one spliced line; a // comment inside would
// swallow the rows after it.
#define QOR_ISERIALIZER_OPERATIONS(X) \
    X(bool_t, begin, (), (), ) \
    X(bool_t, end, (), (), ) \
    X(bool_t, beginWriteHeader, (), (), ) \
    X(void, endWriteHeader, (), (), ) \
    X(bool_t, beginWriteHeaderStructure, (const qor::String& className), (className), ) \
    X(void, endWriteHeaderStructure, (), (), ) \
    X(bool_t, writeHeaderVariable, \
      (const qor::String& name, uint8_t rawType, uint8_t subType, const qor::String& className), \
      (name, rawType, subType, className), ) \
    X(bool_t, beginWriteVariable, (const qor::String& name, bool_t declaration), (name, declaration), ) \
    X(void, endWriteVariable, (), (), ) \
    X(bool_t, beginWriteObject, (const qor::String& name, const qor::String& className), (name, className), ) \
    X(void, endWriteObject, (), (), ) \
    X(bool_t, beginWriteMultipleVariables, (const qor::String& name, uint32_t count, qor::RawTypeEnum itemType), \
      (name, count, itemType), ) \
    X(void, endWriteMultipleVariables, (), (), ) \
    X(bool_t, beginWriteVariableItem, (uint32_t index), (index), ) \
    X(void, endWriteVariableItem, (), (), ) \
    X(bool_t, beginWriteObjectItem, (uint32_t index, const qor::String& className), (index, className), ) \
    X(void, endWriteObjectItem, (), (), ) \
    X(bool_t, writeCount, (const uint32_t& count, qor::RawTypeEnum itemType), (count, itemType), ) \
    X(const qor::String&, getLastClassName, (), (), const) \
    X(uint32_t, getLastCount, (), (), const) \
    X(const void*, getOutputData, (), (), const) \
    X(size_t, getOutputSize, (), (), const) \
    X(bool_t, isBinaryFormat, (), (), const) \
    X(bool_t, isHeaderDependant, (), (), const) \
    X(const qor::String&, getCurrentDirectory, (), (), const) \
    X(void, setCurrentDirectory, (const qor::String& directory), (directory), ) \
    X(bool_t, hasSaveDeferredFiles, (), (), const) \
    X(void, setSaveDeferredFiles, (bool_t saveDeferredFiles), (saveDeferredFiles), ) \
    QOR_KINDS(QOR_ISERIALIZER_HEADER_OPTIONAL, X) \
    QOR_KINDS(QOR_ISERIALIZER_HEADER_SINGLE, X) \
    QOR_KINDS(QOR_ISERIALIZER_HEADER_MULTIPLE, X) \
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_OPTIONAL, QOR_ISERIALIZER_WRITE_OPTIONAL_HEXADECIMAL, X) \
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_SINGLE, QOR_ISERIALIZER_WRITE_SINGLE_HEXADECIMAL, X) \
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_MULTIPLE, QOR_ISERIALIZER_WRITE_MULTIPLE_HEXADECIMAL, X) \
    X(bool_t, writeNullReference, (), (), ) \
    X(bool_t, writeNullOptional, (), (), ) \
    X(qor::SerializerReserved*, getSerializerReserved, (), (), const)

// ---- deserializer families, one entry per kind

#define QOR_IDESERIALIZER_READ_OPTIONAL(X, word, type, code, width) \
    X(bool_t, readOptionalSingle##word##Variable, \
      (const qor::String& name, bool_t& found, type** value, qor::NameMappingCallback<type> callback), \
      (name, found, value, callback), )

// The result and found are separate answers. readGUIDField fails only on a false result; with
// found = 0 its text stays empty and the GUID keeps its value. Reading takes no hexadecimal or
// attribute flag, so one form serves all twelve kinds.
#define QOR_IDESERIALIZER_READ_SINGLE(X, word, type, code, width) \
    X(bool_t, readSingle##word##Variable, \
      (const qor::String& name, bool_t& found, type& value, qor::NameMappingCallback<type> callback), \
      (name, found, value, callback), )

// The caller states the count and supplies the storage. A bare pointer carries no size, so values
// must have room for count items.
#define QOR_IDESERIALIZER_READ_FIXED_MULTIPLE(X, word, type, code, width) \
    X(bool_t, readFixedMultiple##word##Variables, \
      (const qor::String& name, bool_t& found, uint32_t count, type* values, qor::NameMappingCallback<type> callback), \
      (name, found, count, values, callback), )

// The length comes from the data instead of the caller, hence the Array in place of a count and
// pointer.
#define QOR_IDESERIALIZER_READ_MULTIPLE(X, word, type, code, width) \
    X(bool_t, readMultiple##word##Variables, \
      (const qor::String& name, bool_t& found, qor::Array<type>& values, qor::NameMappingCallback<type> callback), \
      (name, found, values, callback), )

// A begin has three outcomes: false is a failure, true with found = 0 means nothing was entered
// and no end may follow, and true with found set needs its end. The itemType pointer may be null,
// as in readMultipleStructureTypeVariables, which then passes RAW_TYPE_STRUCTURE to the end step
// itself. Copy getLastCount right after opening an array, before reading items that may open
// arrays of their own.
#define QOR_IDESERIALIZER_OPERATIONS(X) \
    X(bool_t, begin, (const void* data, size_t size), (data, size), ) \
    X(bool_t, end, (), (), ) \
    X(bool_t, beginReadSingleVariable, (const qor::String& name, bool_t& found), (name, found), ) \
    X(void, endReadSingleVariable, (), (), ) \
    X(bool_t, beginReadSingleObject, (const qor::String& name, bool_t& found), (name, found), ) \
    X(void, endReadSingleObject, (), (), ) \
    X(bool_t, beginReadMultipleVariables, (const qor::String& name, bool_t& found, uint8_t* itemType), \
      (name, found, itemType), ) \
    X(void, endReadMultipleVariables, (uint8_t itemType), (itemType), ) \
    X(bool_t, beginReadSingleVariableItem, (uint32_t index, bool_t& found), (index, found), ) \
    X(void, endReadSingleVariableItem, (), (), ) \
    X(bool_t, beginReadSingleObjectItem, (uint32_t index, bool_t& found), (index, found), ) \
    X(void, endReadSingleObjectItem, (), (), ) \
    X(bool_t, readCount, (), (), ) \
    X(const qor::String&, getLastClassName, (), (), const) \
    X(uint32_t, getLastCount, (), (), const) \
    X(bool_t, isBinaryFormat, (), (), const) \
    X(bool_t, isHeaderDependant, (), (), const) \
    X(const qor::String&, getCurrentDirectory, (), (), const) \
    X(void, setCurrentDirectory, (const qor::String& directory), (directory), ) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_OPTIONAL, X) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_SINGLE, X) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_FIXED_MULTIPLE, X) \
    QOR_KINDS(QOR_IDESERIALIZER_READ_MULTIPLE, X) \
    X(qor::DeserializerReserved*, getDeserializerReserved, (), (), const)

namespace qor {

// Virtual inheritance gives an object that implements several interfaces a single IObject part. It
// also rules out static_cast from IObject down to this type; dynamic_cast is needed, as in
// isObjectOfInterface.
class ISerializer : public virtual IObject {
public:
    virtual ~ISerializer() {}

    // A new row in the list becomes a further operation that each concrete format has to
    // implement.
    QOR_ISERIALIZER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// Some operations, such as isBinaryFormat and getLastClassName, have the same signature in
// ISerializer, so in a class deriving from both one override would serve both interfaces.
class IDeserializer : public virtual IObject {
public:
    virtual ~IDeserializer() {}

    QOR_IDESERIALIZER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
