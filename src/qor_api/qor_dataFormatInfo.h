// Format descriptions that travel with data: the format name of qor::IDataFormatInfo, the foreign
// ("native") file format of qor::INativeFormatInfo and the compression infos that an object carries
// when it asks to be stored compressed. Operation lists follow the convention documented in
// qor_api_object.h.
#ifndef QOR_API_DATA_FORMAT_INFO_H
#define QOR_API_DATA_FORMAT_INFO_H

#include "qor_array.h"
#include "qor_api_object.h"

#include <cstdint>

namespace qor {

class DataFormatInfoReserved;
class NativeFormatInfoReserved;
class CompressionInfoReserved;
class Lz4CompressionInfoReserved;
class ZipCompressionInfoReserved;

// How the reader of data described by a native format info reaches it. Held as a 32-bit value,
// serialized as one byte through its name map ("DATA", "ORIGINAL_FILE", "FILE_PATH"). Scoped, so
// that the short names stay free in the namespace.
enum class NativeFormatAccessTypeEnum : uint32_t {
    DATA = 0,           // the data is stored in the object itself
    ORIGINAL_FILE = 1,  // decoded from the bytes of the original file held in the info
    FILE_PATH = 2,      // imported from the file at the info's file path
};

} // namespace qor

#define QOR_IDATA_FORMAT_INFO_OPERATIONS(X) \
    X(const qor::String&, getFormatName, (), (), const) \
    X(void, setFormatName, (const qor::String& formatName), (formatName), ) \
    X(qor::DataFormatInfoReserved*, getDataFormatInfoReserved, (), (), const)

#define QOR_INATIVE_FORMAT_INFO_OPERATIONS(X) \
    X(qor::NativeFormatAccessTypeEnum, getAccessType, (), (), const) \
    X(void, setAccessType, (qor::NativeFormatAccessTypeEnum accessType), (accessType), ) \
    X(const qor::String&, getFilePath, (), (), const) \
    X(void, setFilePath, (const qor::String& path), (path), ) \
    X(bool_t, isReadOnly, (), (), const) \
    X(void, setReadOnly, (bool_t readOnly), (readOnly), ) \
    X(const qor::Array<unsigned char>&, getOriginalFile, (), (), const) \
    X(qor::Array<unsigned char>&, getMutableOriginalFile, (), (), ) \
    X(void, setOriginalFile, (const qor::Array<unsigned char>& bytes), (bytes), ) \
    X(qor::NativeFormatInfoReserved*, getNativeFormatInfoReserved, (), (), const)

#define QOR_ICOMPRESSION_INFO_OPERATIONS(X) \
    X(uint64_t, getDecompressSize, (), (), const) \
    X(void, setDecompressSize, (uint64_t size), (size), ) \
    X(qor::CompressionInfoReserved*, getCompressionInfoReserved, (), (), const)

#define QOR_ILZ4_COMPRESSION_INFO_OPERATIONS(X) \
    X(uint32_t, getAcceleration, (), (), const) \
    X(void, setAcceleration, (uint32_t acceleration), (acceleration), ) \
    X(qor::Lz4CompressionInfoReserved*, getLz4CompressionInfoReserved, (), (), const)

#define QOR_IZIP_COMPRESSION_INFO_OPERATIONS(X) \
    X(uint32_t, getLevel, (), (), const) \
    X(void, setLevel, (uint32_t level), (level), ) \
    X(qor::ZipCompressionInfoReserved*, getZipCompressionInfoReserved, (), (), const)

namespace qor {

class IDataFormatInfo : public virtual IObject {
public:
    QOR_IDATA_FORMAT_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class INativeFormatInfo : public virtual IDataFormatInfo {
public:
    QOR_INATIVE_FORMAT_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// The format name names a compressor of the compression registry; the decompress size is the
// byte count of the data before compression.
class ICompressionInfo : public virtual IDataFormatInfo {
public:
    QOR_ICOMPRESSION_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// The acceleration and the level are kept and serialized; the built-in compressors ignore them.
class ILz4CompressionInfo : public virtual ICompressionInfo {
public:
    QOR_ILZ4_COMPRESSION_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IZipCompressionInfo : public virtual ICompressionInfo {
public:
    QOR_IZIP_COMPRESSION_INFO_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
