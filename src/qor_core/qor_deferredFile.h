// qor::DeferredFileObject (an object kept in a file of its own, as a stream holds it),
// qor::DataFormatInfo (a format name travelling with data) and qor::NativeFormatInfo (data kept in
// a foreign file format), with their companions and registration.
#ifndef QOR_CORE_DEFERRED_FILE_H
#define QOR_CORE_DEFERRED_FILE_H

#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_dataFormatInfo.h"
#include "qor_object.h"
#include "qor_serializedField.h"
#include "qor_substituteObjects.h"

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED(DeferredFileObjectReserved, DeferredFileObject, IDeferredFileObject)
QOR_DECLARE_BACKWARDS_RESERVED(DataFormatInfoReserved, DataFormatInfo, IDataFormatInfo)
QOR_DECLARE_BACKWARDS_RESERVED(NativeFormatInfoReserved, NativeFormatInfo, INativeFormatInfo)

// Stands in a stream for an object that lives in a file of its own: the file path as stored
// (relative to the document, or absolute) and whether the file is saved with the document.
class DeferredFileObject : public Object, public virtual IDeferredFileObject {
public:
    DeferredFileObject();
    ~DeferredFileObject() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IDEFERRED_FILE_OBJECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const DeferredFileObject* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_filePath;
    bool_t m_readOnly;
    DeferredFileObjectReserved* m_deferredFileObjectReserved;

private:
    DeferredFileObject(const DeferredFileObject&) = delete;
    DeferredFileObject& operator=(const DeferredFileObject&) = delete;
};

// The base of every format description: a format name (for a compression info, the compressor's).
class DataFormatInfo : public Object, public virtual IDataFormatInfo {
public:
    DataFormatInfo();
    ~DataFormatInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IDATA_FORMAT_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const DataFormatInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_formatName;
    DataFormatInfoReserved* m_dataFormatInfoReserved;

private:
    DataFormatInfo(const DataFormatInfo&) = delete;
    DataFormatInfo& operator=(const DataFormatInfo&) = delete;
};

// Data kept in a foreign file format: how the reader reaches it, the file path, a read-only flag
// and the bytes of the original file.
class NativeFormatInfo : public DataFormatInfo, public virtual INativeFormatInfo {
public:
    NativeFormatInfo();
    ~NativeFormatInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_INATIVE_FORMAT_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const NativeFormatInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    NativeFormatAccessTypeEnum m_accessType;
    String m_filePath;
    bool_t m_readOnly;
    // Owns its bytes, unless assigned from an array bound to bytes it does not own.
    Array<unsigned char> m_originalFile;
    NativeFormatInfoReserved* m_nativeFormatInfoReserved;

private:
    NativeFormatInfo(const NativeFormatInfo&) = delete;
    NativeFormatInfo& operator=(const NativeFormatInfo&) = delete;
};

// Name callback of "accessType": "DATA" 0, "ORIGINAL_FILE" 1, "FILE_PATH" 2 (exact text).
bool_t constantMapCallbackNativeFormatAccessTypeEnum(String& name, unsigned char& value, bool_t nameToValue);

} // namespace qor

// A file path read from a document (a deferred file, a native format's FILE_PATH), joined to the
// document's folder into resolved. A path that could leave that folder is refused with a WARNING
// and false: an empty path, an absolute path, and any ".." component. Backslashes count as "/".
bool_t qor_resolveDocumentPath(const qor::String& path, const qor::String& documentDirectory,
                               qor::String& resolved);

#endif
