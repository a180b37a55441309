/*
 * Describes compressed data as objects that can be copied and serialized, and converts between raw
 * bytes and such objects. A compression info carries the decompressed size, with one more setting
 * in its LZ4 and ZIP variants; a compressed object pairs an info with the compressed bytes.
 * Copying, reading and writing run through a chain in which a level calls its base first and then
 * handles its own fields. Compressing fills the object's bytes, records the raw size in the info
 * and attaches the info. Decompressing needs that info for the format name and the exact output
 * size, and both reading and decompressing apply the same size limit first.
 */
#include "qor_compression.h"

#include "qor_applicationData.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

// The read and the write of a field share one key function, so the two sides cannot drift apart;
// changing a string here means data written under the former one is no longer found by that name.
QOR_SERIALIZED_KEY(decompressSizeKey, "decompressSize")
QOR_SERIALIZED_KEY(accelerationKey, "acceleration")
QOR_SERIALIZED_KEY(levelKey, "level")
QOR_SERIALIZED_KEY(compressionInfoKey, "compressionInfo")
QOR_SERIALIZED_KEY(compressedDataKey, "compressedData")

} // namespace

// ---- CompressionInfo

CompressionInfo::CompressionInfo() : m_decompressSize(0), m_compressionInfoReserved(nullptr)
{
    m_compressionInfoReserved = new CompressionInfoReserved(this);
    // The qualified name selects this level's version; the base constructor has already run by
    // now, so a level only has to set up its own fields.
    CompressionInfo::init_This();
}

CompressionInfo::~CompressionInfo()
{
    CompressionInfo::release_This();
    // The constructor's new gave this level one reference, and this release gives it back. Derived
    // destructors run earlier, so their own reserved objects are already released at this point.
    m_compressionInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(CompressionInfo, DataFormatInfo, ICompressionInfo, QOR_COMPRESSION_INFO_CLASS_GUID)

void CompressionInfo::init_This() { m_decompressSize = 0; }

void CompressionInfo::release_This() {}

// Copies the base part, then this level's field. The reserved object is not copied: it was built
// for this instance and stays with it.
void CompressionInfo::copy_Backwards(const CompressionInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    DataFormatInfo::copy_Backwards(p_src);
    m_decompressSize = p_src->m_decompressSize;
}

// Clears before reading, so the stream is not laid over earlier settings;
// CompressedObject::readSerialized differs in that it keeps the current state.
bool_t CompressionInfo::readSerialized(IDeserializer* deserializer)
{
    clear();
    return CompressionInfo::readSerialized_Backwards(deserializer);
}

bool_t CompressionInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!DataFormatInfo::readSerialized_Backwards(deserializer)) return 0;
    // The flag is required by the call but not looked at afterwards: the returned result alone
    // decides whether the read succeeded.
    bool_t found = 0;
    return deserializer->readSingleUInt64Variable(decompressSizeKey(), found, m_decompressSize, nullptr);
}

// Run once per pass, with the pass flags handed on unchanged. The base level writes first, which
// puts its fields ahead of this one, and a failure there stops the chain.
bool_t CompressionInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                  bool_t& headerFlag)
{
    if (!DataFormatInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleUInt64Field(serializer, decompressSizeKey(), m_decompressSize, propertyPass, headerPass,
                                  headerFlag);
}

uint64_t CompressionInfo::getDecompressSize() const { return m_decompressSize; }

// Stores any value without checking it; qor_isDecompressSizeAllowed applies the limit when a
// compressed object is read or decompressed.
void CompressionInfo::setDecompressSize(uint64_t size) { m_decompressSize = size; }

CompressionInfoReserved* CompressionInfo::getCompressionInfoReserved() const { return m_compressionInfoReserved; }

// ---- Lz4CompressionInfo

Lz4CompressionInfo::Lz4CompressionInfo() : m_acceleration(0), m_lz4CompressionInfoReserved(nullptr)
{
    m_lz4CompressionInfoReserved = new Lz4CompressionInfoReserved(this);
    Lz4CompressionInfo::init_This();
}

Lz4CompressionInfo::~Lz4CompressionInfo()
{
    Lz4CompressionInfo::release_This();
    m_lz4CompressionInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Lz4CompressionInfo, CompressionInfo, ILz4CompressionInfo,
                                 QOR_LZ4_COMPRESSION_INFO_CLASS_GUID)

void Lz4CompressionInfo::init_This() { m_acceleration = 0; }

void Lz4CompressionInfo::release_This() {}

void Lz4CompressionInfo::copy_Backwards(const Lz4CompressionInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    CompressionInfo::copy_Backwards(p_src);
    m_acceleration = p_src->m_acceleration;
}

bool_t Lz4CompressionInfo::readSerialized(IDeserializer* deserializer)
{
    clear();
    return Lz4CompressionInfo::readSerialized_Backwards(deserializer);
}

// Reads the decompress size through the base level, then the acceleration. If the base level
// fails, the acceleration is left as it was.
bool_t Lz4CompressionInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!CompressionInfo::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    return deserializer->readSingleUInt32Variable(accelerationKey(), found, m_acceleration, nullptr);
}

bool_t Lz4CompressionInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    if (!CompressionInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleUInt32Field(serializer, accelerationKey(), m_acceleration, propertyPass, headerPass, headerFlag);
}

uint32_t Lz4CompressionInfo::getAcceleration() const { return m_acceleration; }

void Lz4CompressionInfo::setAcceleration(uint32_t acceleration) { m_acceleration = acceleration; }

Lz4CompressionInfoReserved* Lz4CompressionInfo::getLz4CompressionInfoReserved() const
{
    return m_lz4CompressionInfoReserved;
}

// ---- ZipCompressionInfo

ZipCompressionInfo::ZipCompressionInfo() : m_level(0), m_zipCompressionInfoReserved(nullptr)
{
    m_zipCompressionInfoReserved = new ZipCompressionInfoReserved(this);
    ZipCompressionInfo::init_This();
}

ZipCompressionInfo::~ZipCompressionInfo()
{
    ZipCompressionInfo::release_This();
    m_zipCompressionInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(ZipCompressionInfo, CompressionInfo, IZipCompressionInfo,
                                 QOR_ZIP_COMPRESSION_INFO_CLASS_GUID)

void ZipCompressionInfo::init_This() { m_level = 0; }

void ZipCompressionInfo::release_This() {}

void ZipCompressionInfo::copy_Backwards(const ZipCompressionInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    CompressionInfo::copy_Backwards(p_src);
    m_level = p_src->m_level;
}

bool_t ZipCompressionInfo::readSerialized(IDeserializer* deserializer)
{
    clear();
    return ZipCompressionInfo::readSerialized_Backwards(deserializer);
}

// Same chain as the LZ4 variant: the decompress size comes from the base level, and the level is
// read only once that has succeeded.
bool_t ZipCompressionInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!CompressionInfo::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    return deserializer->readSingleUInt32Variable(levelKey(), found, m_level, nullptr);
}

bool_t ZipCompressionInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    if (!CompressionInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleUInt32Field(serializer, levelKey(), m_level, propertyPass, headerPass, headerFlag);
}

uint32_t ZipCompressionInfo::getLevel() const { return m_level; }

void ZipCompressionInfo::setLevel(uint32_t level) { m_level = level; }

ZipCompressionInfoReserved* ZipCompressionInfo::getZipCompressionInfoReserved() const
{
    return m_zipCompressionInfoReserved;
}

// ---- CompressedObject

CompressedObject::CompressedObject() : m_compressedObjectReserved(nullptr)
{
    m_compressedObjectReserved = new CompressedObjectReserved(this);
    CompressedObject::init_This();
}

CompressedObject::~CompressedObject()
{
    CompressedObject::release_This();
    m_compressedObjectReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(CompressedObject, Object, ICompressedObject, QOR_COMPRESSED_OBJECT_CLASS_GUID)

void CompressedObject::init_This() {}

// Only the bytes belong to this level; the compression info is held by the object base, so it is
// not touched here.
void CompressedObject::release_This() { m_compressedData.clear(); }

void CompressedObject::copy_Backwards(const CompressedObject* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // The Object level clones the source's compression info.
    Object::copy_This(p_src);
    m_compressedData = p_src->m_compressedData;
}

// Read onto the current state; a compression info read from the stream replaces the one held.
bool_t CompressedObject::readSerialized(IDeserializer* deserializer)
{
    return CompressedObject::readSerialized_Backwards(deserializer);
}

// Reads the info before the bytes, then checks the two against each other, which is possible only
// once both are in place. A failure at a later step leaves what was already read in the object, so
// a caller must not use its contents after a 0.
bool_t CompressedObject::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    ICompressionInfo* info = nullptr;
    bool_t infoFound = 0;
    const bool_t infoRead = readSingleObject<ICompressionInfo>(deserializer, compressionInfoKey(), infoFound, &info,
                                                               String::getConstEmpty());
    if (info != nullptr) {
        // The object base takes over the reference the read created.
        setCompressionInfo(info);
        // Gives up the reference made by the read. This happens before infoRead is tested, so an
        // object created by a read that then failed is not leaked.
        info->release();
    }
    if (!infoRead) return 0;
    bool_t found = 0;
    if (!deserializer->readMultipleUInt8Variables(compressedDataKey(), found, m_compressedData, nullptr)) return 0;
    // A damaged or crafted size must fail here, before a reader sizes a buffer by it.
    if (m_compressionInfo != nullptr &&
        !qor_isDecompressSizeAllowed(m_compressionInfo->getFormatName(), m_compressionInfo->getDecompressSize(),
                                     m_compressedData.getSize()))
        return 0;
    return 1;
}

// The header pass announces the info and the bytes, and the element pass writes them, in the same
// order both times. A pass that is neither leaves after the base level's part.
bool_t CompressedObject::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (headerPass) {
        // Set before the call because the info and the bytes are elements of this object, so its
        // header is needed whatever the base level reported.
        headerFlag = 1;
        if (!writeHeaderSingleObject<ICompressionInfo>(serializer, compressionInfoKey(), m_compressionInfo, headerFlag))
            return 0;
    } else if (!isElementPass(propertyPass)) {
        return 1;
    } else if (!writeSingleObject<ICompressionInfo>(serializer, compressionInfoKey(), m_compressionInfo)) {
        return 0;
    }
    return writeBytesField(serializer, compressedDataKey(), m_compressedData, propertyPass, headerPass, headerFlag);
}

const Array<unsigned char>& CompressedObject::getCompressedData() const { return m_compressedData; }

// Gives direct access to the stored bytes, which lets qor_compressIntoObject fill them without an
// intermediate array. Changing them does not update the decompress size in the info.
Array<unsigned char>& CompressedObject::getMutableCompressedData() { return m_compressedData; }

void CompressedObject::setCompressedData(const Array<unsigned char>& bytes) { m_compressedData = bytes; }

CompressedObjectReserved* CompressedObject::getCompressedObjectReserved() const { return m_compressedObjectReserved; }

} // namespace qor

// Accepts a size up to the fixed maximum and up to the ratio times the compressed size. Were the
// ratio 10, 3 compressed bytes would allow 30 (29 / 10 = 2, below 3) but not 31 (30 / 10 = 3).
// Size 0 passes even with no compressed bytes, and its separate test keeps the subtraction from
// wrapping; any other size with no compressed bytes is refused.
bool_t qor_isDecompressSizeAllowed(const qor::String& format, uint64_t decompressSize, uint64_t compressedSize)
{
    // The ratio test divides instead of multiplying, so no product can overflow.
    if (decompressSize > QOR_MAX_DECOMPRESS_SIZE ||
        (decompressSize != 0 && (decompressSize - 1) / QOR_MAX_DECOMPRESS_RATIO >= compressedSize)) {
        QOR_LOG_WARNING("The object cannot be deserialized from data in %s: decompress size %llu is out of bounds "
                        "for %llu compressed bytes",
                        format.m_data, static_cast<unsigned long long>(decompressSize),
                        static_cast<unsigned long long>(compressedSize));
        return 0;
    }
    return 1;
}

// Compresses straight into the object's own array, which is emptied first, so data must not point
// into it. On failure the former bytes are gone, while the object's info and the size in the given
// info stay as they were.
bool_t qor_compressIntoObject(qor::ICompressedObject* object, qor::ICompressionInfo* info, const void* data,
                              size_t size)
{
    qor::Array<unsigned char>& compressed = object->getMutableCompressedData();
    compressed.clear();
    if (qor_compressData(info->getFormatName(), data, size, compressed, 1) == 0) {
        QOR_LOG_WARNING("Unable to compress data with format: %s", info->getFormatName().m_data);
        compressed.clear();
        return 0;
    }
    // Changes the caller's info, so use a separate one for each object: after compressing 100
    // bytes and then 40 with the same info, it says 40.
    info->setDecompressSize(size);
    object->setCompressionInfo(info);
    return 1;
}

// Returns 1 with exactly the recorded number of bytes in out. The former contents of out are
// dropped at the start, even when the call then fails.
bool_t qor_decompressFromObject(const qor::ICompressedObject* object, qor::Array<unsigned char>& out)
{
    out.clear();
    const qor::ICompressionInfo* info = object->getCompressionInfo(0);
    if (info == nullptr) {
        QOR_LOG_WARNING("The object cannot be deserialized: the compressed object has no compression info");
        return 0;
    }
    const qor::String& format = info->getFormatName();
    const qor::Array<unsigned char>& compressed = object->getCompressedData();
    const uint64_t size = info->getDecompressSize();
    // Checked again although reading already does so, because an object can also be filled through
    // its setters, which check nothing. It must come before the resize, which allocates by this
    // size.
    if (!qor_isDecompressSizeAllowed(format, size, compressed.getSize())) return 0;
    // An empty original needs no buffer, so size 0 skips the resize; the decompressor is still
    // called and must then report 0 bytes.
    if (size != 0 && !out.resize(size, 0, 0)) {
        QOR_LOG_WARNING("The object cannot be deserialized from data in %s: unable to decompress data", format.m_data);
        return 0;
    }
    if (qor_decompressData(format, compressed.getData(), compressed.getSize(), out.getData(), size) != size) {
        QOR_LOG_WARNING("The object cannot be deserialized from data in %s: unable to decompress data", format.m_data);
        // Any count other than the recorded size is a failure, so partly filled output is
        // discarded rather than handed to the caller.
        out.clear();
        return 0;
    }
    return 1;
}
