// Compression infos (qor::CompressionInfo and its "lz4" and "zip" forms) and qor::CompressedObject,
// the record a stream holds in place of an object that carries a compression info, with the
// helpers that fill it from bytes and restore them.
#ifndef QOR_CORE_COMPRESSION_H
#define QOR_CORE_COMPRESSION_H

#include "qor_deferredFile.h"

#include <cstdint>

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED(CompressionInfoReserved, CompressionInfo, ICompressionInfo)
QOR_DECLARE_BACKWARDS_RESERVED(Lz4CompressionInfoReserved, Lz4CompressionInfo, ILz4CompressionInfo)
QOR_DECLARE_BACKWARDS_RESERVED(ZipCompressionInfoReserved, ZipCompressionInfo, IZipCompressionInfo)
QOR_DECLARE_BACKWARDS_RESERVED(CompressedObjectReserved, CompressedObject, ICompressedObject)

// A format name that names a compressor, and the byte count of the data before compression.
class CompressionInfo : public DataFormatInfo, public virtual ICompressionInfo {
public:
    CompressionInfo();
    ~CompressionInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_ICOMPRESSION_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const CompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint64_t m_decompressSize;
    CompressionInfoReserved* m_compressionInfoReserved;

private:
    CompressionInfo(const CompressionInfo&) = delete;
    CompressionInfo& operator=(const CompressionInfo&) = delete;
};

class Lz4CompressionInfo : public CompressionInfo, public virtual ILz4CompressionInfo {
public:
    Lz4CompressionInfo();
    ~Lz4CompressionInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_ILZ4_COMPRESSION_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Lz4CompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_acceleration;
    Lz4CompressionInfoReserved* m_lz4CompressionInfoReserved;

private:
    Lz4CompressionInfo(const Lz4CompressionInfo&) = delete;
    Lz4CompressionInfo& operator=(const Lz4CompressionInfo&) = delete;
};

class ZipCompressionInfo : public CompressionInfo, public virtual IZipCompressionInfo {
public:
    ZipCompressionInfo();
    ~ZipCompressionInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IZIP_COMPRESSION_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const ZipCompressionInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    uint32_t m_level;
    ZipCompressionInfoReserved* m_zipCompressionInfoReserved;

private:
    ZipCompressionInfo(const ZipCompressionInfo&) = delete;
    ZipCompressionInfo& operator=(const ZipCompressionInfo&) = delete;
};

// The compressed bytes of a nested document; its compression info is the one of its Object base.
// It neither compresses nor decompresses by itself (see qor_compressIntoObject and
// qor_decompressFromObject).
class CompressedObject : public Object, public virtual ICompressedObject {
public:
    CompressedObject();
    ~CompressedObject() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_ICOMPRESSED_OBJECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const CompressedObject* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Owns its bytes, unless assigned from an array bound to bytes it does not own.
    Array<unsigned char> m_compressedData;
    CompressedObjectReserved* m_compressedObjectReserved;

private:
    CompressedObject(const CompressedObject&) = delete;
    CompressedObject& operator=(const CompressedObject&) = delete;
};

} // namespace qor

// Bounds on a decompress size that comes from a file, checked before anything is allocated for it:
// an absolute cap, and a ratio to the compressed size well above what deflate (about 1032:1) and LZ4
// (about 255:1) can reach.
constexpr uint64_t QOR_MAX_DECOMPRESS_SIZE = uint64_t(1) << 30;
constexpr uint64_t QOR_MAX_DECOMPRESS_RATIO = 4096;

// True when decompressSize is within both bounds for compressedSize bytes; otherwise a WARNING
// naming the compression format, and false.
bool_t qor_isDecompressSizeAllowed(const qor::String& format, uint64_t decompressSize, uint64_t compressedSize);

// Compresses size bytes under the info's format name into the object's compressed data (shrunk to
// the compressed size), sets the info's decompress size to size and attaches the info to the
// object. False, with the object's data empty, when the compression fails.
bool_t qor_compressIntoObject(qor::ICompressedObject* object, qor::ICompressionInfo* info, const void* data,
                              size_t size);

// Restores the bytes of a compressed object into out: exactly the decompress size of its
// compression info, within the bounds above. False, with a WARNING and out empty, otherwise.
bool_t qor_decompressFromObject(const qor::ICompressedObject* object, qor::Array<unsigned char>& out);

#endif
