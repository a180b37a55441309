// Storage of an image in the framework's files: its description, palette and data-format
// informations, the colour pixels (packed rows, compressed, or an image file) and a separate alpha
// channel.
#include "qor_image.h"

#include "qor_api_core.h"
#include "qor_deferredFile.h"
#include "qor_imageFileCheck.h"
#include "qor_imagePixelCodec.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

#include <cstring>

namespace qor {

namespace {

const char* const IMAGE_WRITE_SIGNATURE =
    "bool_t qor::Image::writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&)";
const char* const IMAGE_READ_SIGNATURE = "bool_t qor::Image::readSerialized_Backwards(qor::IDeserializer*)";

QOR_SERIALIZED_KEY(widthKey, "width")
QOR_SERIALIZED_KEY(heightKey, "height")
QOR_SERIALIZED_KEY(formatKey, "format")
QOR_SERIALIZED_KEY(colorSpaceKey, "colorSpace")
QOR_SERIALIZED_KEY(paletteKey, "palette")
QOR_SERIALIZED_KEY(colorDataFormatInfoKey, "colorDataFormatInfo")
QOR_SERIALIZED_KEY(alphaDataFormatInfoKey, "alphaDataFormatInfo")
QOR_SERIALIZED_KEY(dataKey, "data")
QOR_SERIALIZED_KEY(alphaDataKey, "alphaData")

// The value type handed to the importers: any.
const VariableTypeEnum ANY_VALUE_TYPE = static_cast<VariableTypeEnum>(78);

enum InfoKind { INFO_NONE, INFO_COMPRESSION, INFO_NATIVE, INFO_OTHER };

// Compression is tested first: a class answering both is a compression information.
InfoKind kindOf(const IDataFormatInfo* info)
{
    if (info == nullptr) return INFO_NONE;
    if (info->findClassGUID(QOR_COMPRESSION_INFO_CLASS_GUID)) return INFO_COMPRESSION;
    if (info->findClassGUID(QOR_NATIVE_FORMAT_INFO_CLASS_GUID)) return INFO_NATIVE;
    return INFO_OTHER;
}

ICompressionInfo* asCompression(IDataFormatInfo* info)
{
    return dynamic_cast<ICompressionInfo*>(info->findInterfaceObjectByClassGUID(QOR_COMPRESSION_INFO_CLASS_GUID));
}

INativeFormatInfo* asNative(IDataFormatInfo* info)
{
    return dynamic_cast<INativeFormatInfo*>(info->findInterfaceObjectByClassGUID(QOR_NATIVE_FORMAT_INFO_CLASS_GUID));
}

// One plane of the layout: its rows, the bytes of a packed row, and where its rows lie in the image.
struct PlaneRows {
    uint64_t rows;
    uint64_t rowBytes;
    uint64_t start;
    uint64_t pitch;
};

// The planes of the image's layout; false when a size passes the cap.
bool planesOf(uint32_t width, uint32_t height, uint64_t pitch, const PixelFormatDescriptor& descriptor,
              PlaneRows (&planes)[4], unsigned int& count, uint64_t& packedSize)
{
    count = descriptor.planeCount < 4 ? descriptor.planeCount : 4;
    packedSize = 0;
    uint64_t start = 0;
    for (unsigned int plane = 0; plane < count; ++plane) {
        const uint64_t heightDivisor = descriptor.planeHeightDivisor[plane] != 0 ? descriptor.planeHeightDivisor[plane] : 1;
        const uint64_t pitchDivisor = descriptor.planePitchDivisor[plane] != 0 ? descriptor.planePitchDivisor[plane] : 1;
        planes[plane].rows = height / heightDivisor;
        planes[plane].rowBytes = (width / pitchDivisor) * descriptor.bytesPerPixel;
        planes[plane].pitch = pitch / pitchDivisor;
        planes[plane].start = start;
        start += planes[plane].rows * planes[plane].pitch;
        packedSize += planes[plane].rows * planes[plane].rowBytes;
    }
    return packedSize <= PICTURE_MAX_BYTE_SIZE && start <= PICTURE_MAX_BYTE_SIZE;
}

// rows rows of rowBytes bytes from source to destination, each side at its own pitch. Rows that
// follow one another without padding on both sides are one block; rows of a few bytes are copied
// byte by byte, as a call a row would cost more than its bytes (a document of 16 KB may state 16
// million one-byte rows, which an unoptimised build must still read within a second or so).
void copyRows(unsigned char* destination, uint64_t destinationPitch, const unsigned char* source, uint64_t sourcePitch,
              uint64_t rows, uint64_t rowBytes)
{
    if (rows == 0 || rowBytes == 0) return;
    if (destinationPitch == rowBytes && sourcePitch == rowBytes) {
        std::memcpy(destination, source, rows * rowBytes);
        return;
    }
    const uint64_t SHORT_ROW_BYTES = 8;
    if (rowBytes == 1) {
        for (uint64_t row = 0; row < rows; ++row) destination[row * destinationPitch] = source[row * sourcePitch];
    } else if (rowBytes < SHORT_ROW_BYTES) {
        for (uint64_t row = 0; row < rows; ++row, destination += destinationPitch, source += sourcePitch)
            for (uint64_t at = 0; at < rowBytes; ++at) destination[at] = source[at];
    } else {
        for (uint64_t row = 0; row < rows; ++row, destination += destinationPitch, source += sourcePitch)
            std::memcpy(destination, source, rowBytes);
    }
}

// The packed rows of every plane; false when the image's bytes do not hold them.
bool packRows(const Image& image, const PixelFormatDescriptor& descriptor, Array<unsigned char>& rows)
{
    PlaneRows planes[4];
    unsigned int count = 0;
    uint64_t packedSize = 0;
    if (!planesOf(image.m_width, image.m_height, image.m_pitch, descriptor, planes, count, packedSize)) return false;
    for (unsigned int plane = 0; plane < count; ++plane)
        if (!qor_imageCoversRows(image.m_data.getSize(), planes[plane].start, static_cast<uint32_t>(planes[plane].rows),
                                 planes[plane].pitch, planes[plane].rowBytes))
            return false;
    rows.resize(packedSize, 0, 0);
    unsigned char* out = rows.getData();
    // A plane narrower than its pitch divisor has rows of no bytes: nothing to copy, however many.
    for (unsigned int plane = 0; plane < count; ++plane) {
        copyRows(out, planes[plane].rowBytes, image.m_data.getData() + planes[plane].start, planes[plane].pitch,
                 planes[plane].rows, planes[plane].rowBytes);
        out += planes[plane].rows * planes[plane].rowBytes;
    }
    return true;
}

void clearBytes(void* bytes, uint64_t size)
{
    if (bytes != nullptr && size != 0) std::memset(bytes, 0, size);
}

// The image's buffer sized to its layout and filled from packed rows; false, without reading past
// them, when they are short.
bool unpackRows(Image& image, const PixelFormatDescriptor& descriptor, const unsigned char* rows, uint64_t size)
{
    PlaneRows planes[4];
    unsigned int count = 0;
    uint64_t packedSize = 0;
    if (!planesOf(image.m_width, image.m_height, image.m_pitch, descriptor, planes, count, packedSize) || size < packedSize)
        return false;
    const uint64_t layoutSize = qor_getImagePlaneLayoutSize(image.m_height, image.m_pitch, descriptor);
    image.resizePixelMemory(layoutSize);
    if (image.m_data.getSize() < layoutSize) return false;
    // The rows' padding is no stored byte: cleared, so that the image holds nothing of the heap's.
    clearBytes(image.m_data.getData(), layoutSize);
    // Rows of no bytes copy nothing: a declared height alone must not make work.
    for (unsigned int plane = 0; plane < count; ++plane) {
        copyRows(image.m_data.getData() + planes[plane].start, planes[plane].pitch, rows, planes[plane].rowBytes,
                 planes[plane].rows, planes[plane].rowBytes);
        rows += planes[plane].rows * planes[plane].rowBytes;
    }
    return true;
}

bool_t writeEmptyBytes(ISerializer* serializer, const String& key)
{
    return serializer->writeMultipleUInt8Variables(key, 0, nullptr, 0, 0, nullptr);
}

bool_t writeEncodedBytes(ISerializer* serializer, const String& key, const unsigned char* bytes, uint64_t count)
{
    const uint32_t count32 = static_cast<uint32_t>(count);
    return serializer->writeMultipleUInt8Variables(key, count32, bytes, getValuesPerLine(count32), 0, nullptr);
}

// Compressed bytes of size bytes; 0 when the compressor is missing or gives nothing for input.
uint64_t compressBytes(const String& format, const unsigned char* bytes, uint64_t size, Array<unsigned char>& output)
{
    if (size == 0) return 0;
    return qor_compressData(format, bytes, size, output, 0);
}

// The messages of the colour pixels and of the alpha channel.
struct ChannelMessages {
    const char* unsupportedInfo;
    const char* unsupportedAccess;
    const char* exportToData;
    const char* originalFileNull;
    const char* exportToFile;
    const char* importFromData;
    const char* importFromOriginal;
    const char* importFromFile;
    const char* compressFailed;
};

const ChannelMessages COLOR_MESSAGES = {
    "Unsupported data format info: %s for color image",
    "Unsupported native format access type: %d for color image",
    "Unable to serialize color image to native file data with file format: %s",
    "Unable to serialize color image with file format: %s. Original file data is null",
    "Unable to serialize color image data to physical file %s with format: %s",
    "Unable to deserialize color image from native file data with format: %s",
    "Unable to deserialize color image from original file data with format: %s",
    "Unable to deserialize color image from physical file %s with format: %s",
    "Unable to compress image data with %s",
};

const ChannelMessages ALPHA_MESSAGES = {
    "Unsupported data format info: %s for alpha image",
    "Unsupported native format access type: %d for alpha image",
    "Unable to serialize alpha image to native file data with file format: %s",
    "Unable to serialize alpha image with file format: %s. Original file data is null",
    "Unable to serialize alpha image data to physical file %s with format: %s",
    "Unable to deserialize alpha image from native file data with format: %s",
    "Unable to deserialize alpha image from original file data with format: %s",
    "Unable to deserialize alpha image from physical file %s with format: %s",
    "Unable to compress alpha image data with %s",
};

// The element pass of a native-format information: the image encoded by access type.
bool_t writeNative(ISerializer* serializer, const String& key, INativeFormatInfo* info, IImage* image,
                   const ChannelMessages& messages)
{
    const String& format = info->getFormatName();
    switch (info->getAccessType()) {
    case NativeFormatAccessTypeEnum::DATA: {
        Array<unsigned char> bytes;
        if (!qor_exportToData(QOR_IMAGE_CLASS_GUID, image, bytes, format, info)) {
            QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, messages.exportToData, format.m_data);
            return 0;
        }
        return writeEncodedBytes(serializer, key, bytes.getData(), bytes.getSize());
    }
    case NativeFormatAccessTypeEnum::ORIGINAL_FILE:
        if (info->getOriginalFile().getSize() == 0) QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, messages.originalFileNull, format.m_data);
        return writeEmptyBytes(serializer, key);
    case NativeFormatAccessTypeEnum::FILE_PATH:
        if (serializer->hasSaveDeferredFiles() && !info->isReadOnly()) {
            // The file stays inside the document's folder.
            String path;
            if (!qor_resolveDocumentPath(info->getFilePath(), serializer->getCurrentDirectory(), path)) return 0;
            if (!qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, path, format, info)) {
                QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, messages.exportToFile, path.m_data, format.m_data);
                return 0;
            }
        }
        return writeEmptyBytes(serializer, key);
    default:
        QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, messages.unsupportedAccess, static_cast<int>(info->getAccessType()));
        return writeEmptyBytes(serializer, key);
    }
}

// True when the bytes made for the stated image (every plane's rows at their pitch, as init makes
// them) can be made of the bytes behind them. Counted in bytes, not pixels: a pixel of 16 bytes, or
// a row padded to 16 bytes past one pixel, makes 16 bytes of each. Otherwise the WARNING naming both.
bool_t isSizeBacked(uint64_t imageBytes, uint64_t bytes, const char* what)
{
    if (isImageBacked(imageBytes, bytes)) return 1;
    QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Image of %lu bytes cannot be made of the %lu bytes of its %s",
                        static_cast<unsigned long>(imageBytes), static_cast<unsigned long>(bytes), what);
    return 0;
}

// True when the palette's stored entries hold the entries it states, as every palette the writer
// stores does: the image is made with a palette of that many entries, so a count beyond them would
// make a buffer of bytes the document never held (a few bytes stating a billion entries). Otherwise
// the WARNING naming both. A format without a descriptor makes no entries.
bool_t isPaletteBacked(const IPalette* palette)
{
    PixelFormatDescriptor descriptor;
    if (palette == nullptr || !qor_getPixelFormatDescriptor(palette->getFormat(), descriptor)) return 1;
    const uint64_t entryBytes = static_cast<uint64_t>(palette->getNumOfIndices()) * descriptor.bytesPerPixel;
    if (entryBytes <= palette->getSize()) return 1;
    QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Palette of %u entries cannot be made of the %lu bytes of its entries",
                        palette->getNumOfIndices(), static_cast<unsigned long>(palette->getSize()));
    return 0;
}

// The image a native-format information holds, read by access type from bytes (the variable read),
// the original file or the file; null and failed with its WARNING when the import fails. imageBytes
// are the bytes the pixels are then made in (0 for the alpha channel, which takes the file's own
// size): bytes that what lies behind them cannot back (the file the document holds, the file read,
// or for an access type that imports nothing the document itself) fail as the import would, before
// any buffer of that size is made. An unsupported access type gives null, not failed.
IImage* readNative(IDeserializer* deserializer, INativeFormatInfo* info, const Array<unsigned char>& bytes,
                   uint64_t imageBytes, const ChannelMessages& messages, bool& failed)
{
    failed = true;
    const String& format = info->getFormatName();
    IObject* imported = nullptr;
    String path;
    switch (info->getAccessType()) {
    case NativeFormatAccessTypeEnum::DATA:
        if (isSizeBacked(imageBytes, bytes.getSize(), "native file data"))
            imported = qor_importFromData(QOR_IMAGE_CLASS_GUID, ANY_VALUE_TYPE, bytes, format, info);
        if (imported == nullptr) QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, messages.importFromData, format.m_data);
        break;
    case NativeFormatAccessTypeEnum::ORIGINAL_FILE:
        if (isSizeBacked(imageBytes, info->getOriginalFile().getSize(), "original file data"))
            imported = qor_importFromData(QOR_IMAGE_CLASS_GUID, ANY_VALUE_TYPE, info->getOriginalFile(), format, info);
        if (imported == nullptr) QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, messages.importFromOriginal, format.m_data);
        break;
    case NativeFormatAccessTypeEnum::FILE_PATH: {
        if (!qor_resolveDocumentPath(info->getFilePath(), deserializer->getCurrentDirectory(), path)) return nullptr;
        imported = qor_importFromFile(QOR_IMAGE_CLASS_GUID, ANY_VALUE_TYPE, path, format, info);
        // The file's bytes are known through what it decoded to, itself held to those bytes.
        IImage* image = dynamic_cast<IImage*>(imported);
        if (image != nullptr && !isSizeBacked(imageBytes, image->getSize(), "file's pixels")) {
            image->release();
            imported = nullptr;
        }
        if (imported == nullptr) QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, messages.importFromFile, path.m_data, format.m_data);
        break;
    }
    default: {
        QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, messages.unsupportedAccess, static_cast<int>(info->getAccessType()));
        // Nothing comes in, yet the pixels are made at the stated size: only the document backs them
        // (a deserializer that cannot tell its document's size leaves them to the size cap).
        const uint64_t documentSize = getDocumentSize(deserializer);
        failed = documentSize != 0 && !isSizeBacked(imageBytes, documentSize, "document");
        return nullptr;
    }
    }
    IImage* image = dynamic_cast<IImage*>(imported);
    if (image == nullptr) {
        if (imported != nullptr) imported->release();
        return nullptr;
    }
    failed = false;
    return image;
}

bool_t declareObject(ISerializer* serializer, const String& key, IObject* object, bool_t& headerFlag)
{
    headerFlag = 1;
    return writeHeaderSingleObject(serializer, key, object, headerFlag);
}

// The held objects: declared in the header pass, written in the element pass.
bool_t writeObjectField(ISerializer* serializer, const String& key, IObject* object, bool_t propertyPass,
                        bool_t headerPass, bool_t& headerFlag)
{
    if (headerPass) return declareObject(serializer, key, object, headerFlag);
    if (!isElementPass(propertyPass)) return 1;
    return writeSingleObject(serializer, key, object);
}

// A new image of the alpha channel, zero, or null. The writer compresses its whole buffer: what the
// channel's pixels do not fill (the rows' padding) goes into the document as zero, never as the
// bytes the heap held.
IImage* makeAlphaImage(uint32_t width, uint32_t height)
{
    IImage* alpha = qor_createObjectFromAssociatedName<IImage>();
    if (alpha == nullptr) return nullptr;
    alpha->init(width, height, 0, PIXEL_FORMAT_ALPHA_8, COLOR_SPACE_RGB, PIXEL_FORMAT_NONE, 0);
    if (alpha->getFormat() != PIXEL_FORMAT_ALPHA_8 || (width != 0 && height != 0 && alpha->getData() == nullptr)) {
        alpha->release();
        return nullptr;
    }
    qor_clearImagePixels(alpha);
    return alpha;
}

// The bytes of the alpha channel's image of width x height, as makeAlphaImage makes it.
uint64_t alphaImageBytes(uint32_t width, uint32_t height)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(PIXEL_FORMAT_ALPHA_8, descriptor)) return 0;
    return qor_getImagePlaneLayoutSize(height, qor_getImageDefaultPitch(width, descriptor), descriptor);
}

} // namespace

bool_t Image::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                        bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    const int32_t format = m_format;
    const int32_t colorSpace = m_colorSpace;
    if (!writeSingleUInt32Field(serializer, widthKey(), m_width, propertyPass, headerPass, headerFlag) ||
        !writeSingleUInt32Field(serializer, heightKey(), m_height, propertyPass, headerPass, headerFlag) ||
        !writeSingleInt32Field(serializer, formatKey(), format, propertyPass, headerPass, headerFlag,
                               &constantMapCallbackPixelFormatEnum) ||
        !writeSingleInt32Field(serializer, colorSpaceKey(), colorSpace, propertyPass, headerPass, headerFlag,
                               &constantMapCallbackColorSpaceEnum) ||
        !writeObjectField(serializer, paletteKey(), m_palette, propertyPass, headerPass, headerFlag))
        return 0;

    PixelFormatDescriptor descriptor;
    const bool described = qor_getPixelFormatDescriptor(m_format, descriptor);
    PlaneRows planes[4];
    unsigned int planeCount = 0;
    uint64_t packedSize = 0;
    const bool sized = described && planesOf(m_width, m_height, m_pitch, descriptor, planes, planeCount, packedSize);
    const InfoKind colorKind = kindOf(m_colorDataFormatInfo);
    const InfoKind alphaKind = kindOf(m_alphaDataFormatInfo);
    if (colorKind == INFO_COMPRESSION) asCompression(m_colorDataFormatInfo)->setDecompressSize(sized ? packedSize : 0);
    IImage* alpha = nullptr;
    if (alphaKind != INFO_NONE) {
        alpha = makeAlphaImage(m_width, m_height);
        if (alpha == nullptr) {
            QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, "Unable to create the alpha image of %u x %u pixels", m_width, m_height);
            return 0;
        }
        getChannel(alpha, 3);
        if (alphaKind == INFO_COMPRESSION) asCompression(m_alphaDataFormatInfo)->setDecompressSize(alpha->getSize());
    }
    // The alpha image goes on every path from here.
    struct AlphaRelease {
        IImage* image;
        ~AlphaRelease()
        {
            if (image != nullptr) image->release();
        }
    } alphaRelease = {alpha};

    if (!writeObjectField(serializer, colorDataFormatInfoKey(), m_colorDataFormatInfo, propertyPass, headerPass,
                          headerFlag) ||
        !writeObjectField(serializer, alphaDataFormatInfoKey(), m_alphaDataFormatInfo, propertyPass, headerPass,
                          headerFlag))
        return 0;

    const bool elementPass = !headerPass && isElementPass(propertyPass);
    // "data"
    switch (colorKind) {
    case INFO_NONE: {
        if (!sized) return 0;
        if (headerPass) {
            if (!serializer->writeHeaderMultipleUInt8Variables(dataKey(), static_cast<uint32_t>(packedSize), nullptr,
                                                               headerFlag))
                return 0;
        } else if (elementPass) {
            Array<unsigned char> rows;
            if (!packRows(*this, descriptor, rows)) {
                QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, "Image data of %lu bytes does not hold its %u rows",
                     static_cast<unsigned long>(m_data.getSize()), m_height);
                return 0;
            }
            if (!serializer->writeMultipleUInt8Variables(dataKey(), static_cast<uint32_t>(packedSize), rows.getData(),
                                                         m_width * descriptor.bytesPerPixel, 0, nullptr))
                return 0;
        }
        break;
    }
    case INFO_COMPRESSION:
    case INFO_NATIVE:
        if (headerPass) {
            if (!serializer->writeHeaderMultipleUInt8Variables(dataKey(), 0, nullptr, headerFlag)) return 0;
        } else if (elementPass) {
            if (colorKind == INFO_NATIVE) {
                if (!writeNative(serializer, dataKey(), asNative(m_colorDataFormatInfo), getTopLevelImage(), COLOR_MESSAGES))
                    return 0;
                break;
            }
            Array<unsigned char> rows;
            if (!sized || !packRows(*this, descriptor, rows)) return 0;
            const String& compressor = m_colorDataFormatInfo->getFormatName();
            Array<unsigned char> compressed;
            const uint64_t count = compressBytes(compressor, rows.getData(), rows.getSize(), compressed);
            if (count == 0 && rows.getSize() != 0) {
                QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, COLOR_MESSAGES.compressFailed, compressor.m_data);
                return 0;
            }
            if (!writeEncodedBytes(serializer, dataKey(), compressed.getData(), count)) return 0;
        }
        break;
    default:
        QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, COLOR_MESSAGES.unsupportedInfo, m_colorDataFormatInfo->getClassName().m_data);
        break;
    }

    // "alphaData"
    if (headerPass) return serializer->writeHeaderMultipleUInt8Variables(alphaDataKey(), 0, nullptr, headerFlag);
    if (alphaKind == INFO_OTHER)
        QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, ALPHA_MESSAGES.unsupportedInfo, m_alphaDataFormatInfo->getClassName().m_data);
    if (!elementPass) return 1;
    if (alphaKind == INFO_NATIVE)
        return writeNative(serializer, alphaDataKey(), asNative(m_alphaDataFormatInfo), alpha, ALPHA_MESSAGES);
    if (alphaKind == INFO_COMPRESSION) {
        const String& compressor = m_alphaDataFormatInfo->getFormatName();
        Array<unsigned char> compressed;
        const unsigned char* alphaBytes = static_cast<const unsigned char*>(alpha->getData());
        const uint64_t count = compressBytes(compressor, alphaBytes, alpha->getSize(), compressed);
        if (count == 0 && alpha->getSize() != 0) {
            QOR_PICTURE_WARNING(IMAGE_WRITE_SIGNATURE, ALPHA_MESSAGES.compressFailed, compressor.m_data);
            return 0;
        }
        return writeEncodedBytes(serializer, alphaDataKey(), compressed.getData(), count);
    }
    // No alpha information, or one that is not supported: an empty "alphaData" keeps the raw format in step.
    return writeEmptyBytes(serializer, alphaDataKey());
}

bool_t Image::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    int32_t format = 0;
    int32_t colorSpace = 0;
    if (!deserializer->readSingleUInt32Variable(widthKey(), found, m_width, nullptr) ||
        !deserializer->readSingleUInt32Variable(heightKey(), found, m_height, nullptr) ||
        !deserializer->readSingleInt32Variable(formatKey(), found, format, &constantMapCallbackPixelFormatEnum) ||
        !deserializer->readSingleInt32Variable(colorSpaceKey(), found, colorSpace, &constantMapCallbackColorSpaceEnum))
        return 0;
    m_format = static_cast<PixelFormatEnum>(format);
    m_colorSpace = static_cast<ColorSpaceEnum>(colorSpace);
    if (!readSingleObject(deserializer, paletteKey(), found, &m_palette, String::getConstEmpty()) ||
        !readSingleObject(deserializer, colorDataFormatInfoKey(), found, &m_colorDataFormatInfo, String::getConstEmpty()) ||
        !readSingleObject(deserializer, alphaDataFormatInfoKey(), found, &m_alphaDataFormatInfo, String::getConstEmpty()))
        return 0;

    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(m_format, descriptor)) return 0;
    const uint64_t pitch = qor_getImageDefaultPitch(m_width, descriptor);
    PlaneRows planes[4];
    unsigned int planeCount = 0;
    uint64_t packedSize = 0;
    if (pitch > 0xFFFFFFFFull || !planesOf(m_width, m_height, pitch, descriptor, planes, planeCount, packedSize)) {
        QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Image of %u x %u pixels is too large", m_width, m_height);
        return 0;
    }
    m_pitch = static_cast<uint32_t>(pitch);
    // The image is made with the palette it states, whatever its pixels are kept as (and later work
    // sizes its buffers by the count): held to its stored entries before anything is made.
    if (descriptor.paletted && !isPaletteBacked(m_palette)) return 0;

    // Colour pixels.
    const InfoKind colorKind = kindOf(m_colorDataFormatInfo);
    if (colorKind == INFO_NONE || colorKind == INFO_COMPRESSION) {
        Array<unsigned char> bytes;
        if (!deserializer->readMultipleUInt8Variables(dataKey(), found, bytes, nullptr)) return 0;
        Array<unsigned char> decompressed;
        const Array<unsigned char>* rows = &bytes;
        if (colorKind == INFO_COMPRESSION) {
            const String& compressor = m_colorDataFormatInfo->getFormatName();
            const uint64_t size = asCompression(m_colorDataFormatInfo)->getDecompressSize();
            // A size from the file is checked before any buffer is made, against what the stored
            // bytes can give back too: a few bytes stating 1 GiB would otherwise make and clear it.
            if (size > PICTURE_MAX_BYTE_SIZE || size < packedSize || !isWithinExpansionLimit(size, bytes.getSize())) {
                QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Unable to decompress image data with %s", compressor.m_data);
                return 0;
            }
            decompressed.resize(size, 0, 0);
            if (size != 0 &&
                qor_decompressData(compressor, bytes.getData(), bytes.getSize(), decompressed.getData(), size) != size) {
                QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Unable to decompress image data with %s", compressor.m_data);
                return 0;
            }
            rows = &decompressed;
        }
        if (!unpackRows(*this, descriptor, rows->getData(), rows->getSize())) {
            QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Image data holds %lu bytes of the %lu its rows need",
                 static_cast<unsigned long>(rows->getSize()), static_cast<unsigned long>(packedSize));
            return 0;
        }
    } else if (colorKind == INFO_NATIVE) {
        // Every access type reads "data", empty but for DATA, as the writer wrote it.
        Array<unsigned char> bytes;
        if (!deserializer->readMultipleUInt8Variables(dataKey(), found, bytes, nullptr)) return 0;
        bool failed = false;
        IImage* imported = readNative(deserializer, asNative(m_colorDataFormatInfo), bytes,
                                      qor_getImagePlaneLayoutSize(m_height, m_pitch, descriptor), COLOR_MESSAGES, failed);
        if (failed) return 0;
        // The image takes the stated size whatever came in (nothing, or a file of another size, is
        // converted into it as far as it reaches). What no file fills is zero, as are the palette's
        // entries beyond the stored ones (a count of 0 makes one of every index): the new bytes of
        // init are left as they were, the heap's.
        const PixelFormatEnum paletteFormat = m_palette != nullptr ? m_palette->getFormat() : PIXEL_FORMAT_NONE;
        const uint32_t paletteSize = m_palette != nullptr ? m_palette->getNumOfIndices() : 0;
        const uint64_t storedEntryBytes = m_palette != nullptr ? m_palette->getSize() : 0;
        IImage* self = getTopLevelImage();
        self->init(m_width, m_height, m_pitch, m_format, m_colorSpace, paletteFormat, paletteSize);
        qor_clearImagePixels(self);
        IPalette* palette = self->getPalette();
        if (palette != nullptr && palette->getSize() > storedEntryBytes)
            clearBytes(static_cast<unsigned char*>(palette->getData()) + storedEntryBytes, palette->getSize() - storedEntryBytes);
        if (imported != nullptr) {
            imported->convert(0, self, 0, 0);
            imported->release();
        }
    } else {
        QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, COLOR_MESSAGES.unsupportedInfo, m_colorDataFormatInfo->getClassName().m_data);
    }

    // Alpha channel.
    Array<unsigned char> alphaBytes;
    if (!deserializer->readMultipleUInt8Variables(alphaDataKey(), found, alphaBytes, nullptr)) return 0;
    const InfoKind alphaKind = kindOf(m_alphaDataFormatInfo);
    if (alphaKind == INFO_NONE) return 1;
    if (alphaKind == INFO_OTHER) {
        QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, ALPHA_MESSAGES.unsupportedInfo, m_alphaDataFormatInfo->getClassName().m_data);
        return 1;
    }
    IImage* alpha = nullptr;
    if (alphaKind == INFO_COMPRESSION) {
        const String& compressor = m_alphaDataFormatInfo->getFormatName();
        // The channel's image, padding and all, is what the stored bytes decompress to: bytes they
        // cannot give back are refused before the image is made.
        if (!isWithinExpansionLimit(alphaImageBytes(m_width, m_height), alphaBytes.getSize())) {
            QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Unable to decompress alpha image data with %s", compressor.m_data);
            return 0;
        }
        alpha = makeAlphaImage(m_width, m_height);
        if (alpha == nullptr) {
            QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Unable to create the alpha image of %u x %u pixels", m_width, m_height);
            return 0;
        }
        const uint64_t size = alpha->getSize();
        if (asCompression(m_alphaDataFormatInfo)->getDecompressSize() != size ||
            (size != 0 && qor_decompressData(compressor, alphaBytes.getData(), alphaBytes.getSize(), alpha->getData(),
                                             size) != size)) {
            QOR_PICTURE_WARNING(IMAGE_READ_SIGNATURE, "Unable to decompress alpha image data with %s", compressor.m_data);
            alpha->release();
            return 0;
        }
    } else {
        bool failed = false;
        alpha = readNative(deserializer, asNative(m_alphaDataFormatInfo), alphaBytes, 0, ALPHA_MESSAGES, failed);
        if (failed) return 0;
        if (alpha == nullptr) return 1;
    }
    getTopLevelImage()->setChannel(alpha, 3);
    alpha->release();
    return 1;
}

} // namespace qor
