// Format descriptions that travel with data: qor::IDataFormatInfo and the compression info that
// an object carries when it asks to be stored compressed. Operation lists follow the convention
// documented in qor_object.h.
#ifndef QOR_API_DATA_FORMAT_INFO_H
#define QOR_API_DATA_FORMAT_INFO_H

#include "qor_object.h"

namespace qor {

class DataFormatInfoReserved;
class CompressionInfoReserved;

} // namespace qor

#define QOR_IDATA_FORMAT_INFO_OPERATIONS(X) \
    X(const qor::String&, getFormatName, (), (), const) \
    X(void, setFormatName, (const qor::String& formatName), (formatName), ) \
    X(qor::DataFormatInfoReserved*, getDataFormatInfoReserved, (), (), const)

#define QOR_ICOMPRESSION_INFO_OPERATIONS(X) \
    X(uint64_t, getDecompressSize, (), (), const) \
    X(void, setDecompressSize, (uint64_t size), (size), ) \
    X(qor::CompressionInfoReserved*, getCompressionInfoReserved, (), (), const)

namespace qor {

class IDataFormatInfo : public virtual IObject {
public:
    QOR_IDATA_FORMAT_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// The format name names a compressor of the compression registry; the decompress size is the
// byte count of the data before compression.
class ICompressionInfo : public virtual IDataFormatInfo {
public:
    QOR_ICOMPRESSION_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
