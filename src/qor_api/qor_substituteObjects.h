// The two objects that a stream holds in place of another object: qor::IDeferredFileObject for an
// object kept in a file of its own, qor::ICompressedObject for an object stored compressed. The
// single-object writer and reader of the serializers put them in and turn them back. Operation
// lists follow the convention documented in qor_api_object.h.
#ifndef QOR_API_SUBSTITUTE_OBJECTS_H
#define QOR_API_SUBSTITUTE_OBJECTS_H

#include "qor_array.h"
#include "qor_api_object.h"

namespace qor {

class DeferredFileObjectReserved;
class CompressedObjectReserved;

} // namespace qor

#define QOR_IDEFERRED_FILE_OBJECT_OPERATIONS(X) \
    X(const qor::String&, getFilePath, (), (), const) \
    X(void, setFilePath, (const qor::String& path), (path), ) \
    X(bool_t, isReadOnly, (), (), const) \
    X(void, setReadOnly, (bool_t readOnly), (readOnly), ) \
    X(qor::DeferredFileObjectReserved*, getDeferredFileObjectReserved, (), (), const)

#define QOR_ICOMPRESSED_OBJECT_OPERATIONS(X) \
    X(const qor::Array<unsigned char>&, getCompressedData, (), (), const) \
    X(qor::Array<unsigned char>&, getMutableCompressedData, (), (), ) \
    X(void, setCompressedData, (const qor::Array<unsigned char>& bytes), (bytes), ) \
    X(qor::CompressedObjectReserved*, getCompressedObjectReserved, (), (), const)

namespace qor {

// The path is stored as written (relative to the document that holds the object, or absolute).
class IDeferredFileObject : public virtual IObject {
public:
    QOR_IDEFERRED_FILE_OBJECT_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// The compressed bytes of a complete nested document; the compression info (format name and
// decompress size) is the one of the object base (getCompressionInfo / setCompressionInfo).
class ICompressedObject : public virtual IObject {
public:
    QOR_ICOMPRESSED_OBJECT_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
