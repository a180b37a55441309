// qor::IObject: the root interface of every framework object.
//
// Operation lists. Each interface keeps its operations in ONE X-macro list, in contract order, so that
// the pure declarations here and the forwarders of the interface wrappers are generated from the same
// text. Every entry has the form
//
//     X(result type, name, (parameter declarations), (argument names), trailing qualifiers)
//
// e.g. X(void, copy, (const qor::IObject* source), (source), ). The qualifier slot holds `const` or
// stays empty. Types are spelled fully qualified so that the list expands in any namespace, and a
// result type must not contain a top-level comma. QOR_DECLARE_PURE_OPERATION turns an entry into a
// pure virtual declaration; a wrapper defines its own X that forwards `name args` to its object.
#ifndef QOR_API_OBJECT_H
#define QOR_API_OBJECT_H

#include "qor_types.h"
#include "qor_main.h"
#include "qor_string.h"
#include "qor_list.h"
#include "qor_hashmap.h"
#include "qor_hashset.h"

namespace qor {

class IObject;
class ISerializer;
class IDeserializer;
class ICompressionInfo;
class VariableReferenceAbstract;
class IVariableValueAbstract;
// The companion of qor::Object (defined with the implementation in the core module).
class ObjectReserved;

} // namespace qor

#define QOR_DECLARE_PURE_OPERATION(result, name, parameters, arguments, qualifiers) \
    virtual result name parameters qualifiers = 0;
// The same for an entry that declares again, with a narrower result, an operation of a base
// interface.
#define QOR_DECLARE_PURE_OVERRIDE_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override = 0;

#define QOR_IOBJECT_OPERATIONS(X) \
    X(void, copy, (const qor::IObject* source), (source), ) \
    X(void, copyUnsafe, (const qor::IObject* source), (source), ) \
    X(qor::IObject*, clone, (), (), const) \
    X(void, clear, (), (), ) \
    X(const qor::String&, getClassName, (), (), const) \
    X(unsigned int, getClassVersion, (), (), const) \
    X(qor::VariableTypeEnum, getClassVariableTypeEnum, (), (), const) \
    X(unsigned long, getClassVariableTypeSize, (), (), const) \
    X(const guid_t&, getClassGUID, (), (), const) \
    X(bool_t, findClassGUID, (const guid_t& classGUID), (classGUID), const) \
    X(qor::IObject*, findInterfaceObjectByClassGUID, (const guid_t& classGUID), (classGUID), const) \
    X(void, collectResourceGUIDReferences, \
      (bool_t recursive, qor::HashMultiSet<qor::String, guid_t>& references), (recursive, references), const) \
    X(void, collectGUIDsWhereAvailable, (bool_t recursive, qor::List<guid_t>& guids), (recursive, guids), const) \
    X(void, replaceGUIDsWhereAvailable, (bool_t recursive, qor::HashMap<guid_t, guid_t>& oldToNew), \
      (recursive, oldToNew), ) \
    X(qor::VariableReferenceAbstract*, getVariableReference, (const qor::String& name), (name), ) \
    X(qor::VariableReferenceAbstract*, getVariableReferenceByPath, (const qor::String& path), (path), ) \
    X(bool_t, setVariableValue, (const qor::String& name, qor::IVariableValueAbstract* value), (name, value), ) \
    X(bool_t, setVariableValueByPath, (const qor::String& path, qor::IVariableValueAbstract* value), \
      (path, value), ) \
    X(bool_t, readSerialized, (qor::IDeserializer* deserializer), (deserializer), ) \
    X(bool_t, writeSerialized, (qor::ISerializer* serializer, bool_t headerPass, bool_t& out), \
      (serializer, headerPass, out), ) \
    X(void, clearGUID, (bool_t recursive), (recursive), ) \
    X(const guid_t&, getGUID, (), (), const) \
    X(void, regenerateGUIDsWhereAvailable, (bool_t recursive), (recursive), ) \
    X(void, replaceGUIDsWithFakeCounterGUIDs, (bool_t recursive), (recursive), ) \
    X(unsigned int, getRefCount, (), (), const) \
    X(qor::IObject*, addRef, (), (), ) \
    X(void, release, (), (), ) \
    X(bool_t, isDirty, (), (), const) \
    X(void, setDirty, (bool_t dirty), (dirty), ) \
    X(bool_t, isDeletePending, (), (), const) \
    X(void, setDeletePending, (), (), ) \
    X(const qor::String*, getDeferredFile, (), (), const) \
    X(void, setDeferredFile, (const qor::String& path), (path), ) \
    X(bool_t, isDeferredFileReadOnly, (), (), const) \
    X(void, setDeferredFileReadOnly, (bool_t readOnly), (readOnly), ) \
    X(qor::ICompressionInfo*, getCompressionInfo, (bool_t addReference), (addReference), const) \
    X(void, setCompressionInfo, (qor::ICompressionInfo* info), (info), ) \
    X(qor::IObject*, getTLIObject, (), (), const) \
    X(void, setTLIObject, (qor::IObject* tli), (tli), ) \
    X(qor::IObject*, queryInterfaceObject, (const guid_t& classGUID, qor::IObject** tliOut), (classGUID, tliOut), \
      const) \
    X(qor::ObjectReserved*, getObjectReserved, (), (), const)

namespace qor {

// Pure root interface. Reference counting: a new object belongs to its creator with the count 0;
// addRef adds an owner, release drops one and deletes the object when no extra owner is left.
class IObject {
public:
    virtual ~IObject() {}

    QOR_IOBJECT_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
