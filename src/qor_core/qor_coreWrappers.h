// Wrappers of the core object-info and compression interfaces: the deferred-file record, the
// data-format infos with their native-file and compression variants, and the compressed object.
// Each creates its implementation through the core creation table and forwards every operation
// (qor_wrapper.h). The JPEG format info of the picture module derives from WNativeFormatInfo.
#ifndef QOR_CORE_CORE_WRAPPERS_H
#define QOR_CORE_CORE_WRAPPERS_H

#include "qor_compression.h"
#include "qor_dataFormatInfo.h"
#include "qor_deferredFile.h"
#include "qor_substituteObjects.h"
#include "qor_wrapper.h"

// The wrapper classes: (name without W/I, base wrapper, operation list of the interface's own level).
// Every one of them has the serializable lifecycle set.
#define QOR_CORE_WRAPPERS(X) \
    X(DeferredFileObject, WObject, QOR_IDEFERRED_FILE_OBJECT_OPERATIONS) \
    X(DataFormatInfo, WObject, QOR_IDATA_FORMAT_INFO_OPERATIONS) \
    X(NativeFormatInfo, WDataFormatInfo, QOR_INATIVE_FORMAT_INFO_OPERATIONS) \
    X(CompressionInfo, WDataFormatInfo, QOR_ICOMPRESSION_INFO_OPERATIONS) \
    X(Lz4CompressionInfo, WCompressionInfo, QOR_ILZ4_COMPRESSION_INFO_OPERATIONS) \
    X(ZipCompressionInfo, WCompressionInfo, QOR_IZIP_COMPRESSION_INFO_OPERATIONS) \
    X(CompressedObject, WObject, QOR_ICOMPRESSED_OBJECT_OPERATIONS)

namespace qor {

#define QOR_DECLARE_CORE_WRAPPER(Name, Base, OPERATIONS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        QOR_WRAPPER_SERIALIZABLE(W##Name, Name) \
    };
QOR_CORE_WRAPPERS(QOR_DECLARE_CORE_WRAPPER)
#undef QOR_DECLARE_CORE_WRAPPER

} // namespace qor

#endif
