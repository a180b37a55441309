#include "qor_exporter.h"

#include "qor_api_stream.h"
#include "qor_atomicFileWriter.h"
#include "qor_image.h"
#include "qor_imagePixelCodec.h"
#include "qor_imageJpegFormatInfo.h"
#include "qor_log.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace qor {

const char* const PICTURE_EXPORT_FORMATS = "bmp, jpg, png, tga, hdr";

namespace {

const char* const SAVE_TO_FILE_SIGNATURE =
    "bool_t qor::pictureSaveImageToFile(qor::IObject*, const qor::String&, const qor::String&, const "
    "qor::IDataFormatInfo*)";
const char* const SAVE_TO_DATA_SIGNATURE =
    "bool_t qor::pictureSaveImageToData(qor::IObject*, qor::Array<unsigned char>&, const qor::String&, const "
    "qor::IDataFormatInfo*)";

enum ExportFormat { EXPORT_PNG, EXPORT_BMP, EXPORT_TGA, EXPORT_JPG, EXPORT_HDR, EXPORT_COUNT };

const char* const EXPORT_FORMAT_NAMES[EXPORT_COUNT] = {"png", "bmp", "tga", "jpg", "hdr"};

// Working formats by channel count: 8-bit for the first four formats, float for HDR.
const PixelFormatEnum WORKING_FORMATS[2][4] = {
    {PIXEL_FORMAT_LUMINANCE_8, PIXEL_FORMAT_LUMINANCE_ALPHA_16, PIXEL_FORMAT_RGB_24, PIXEL_FORMAT_RGBA_32},
    {PIXEL_FORMAT_LUMINANCE_32_FLOAT, PIXEL_FORMAT_LUMINANCE_ALPHA_64_FLOAT, PIXEL_FORMAT_RGB_96_FLOAT,
     PIXEL_FORMAT_RGBA_128_FLOAT},
};

bool isDirectPngFormat(PixelFormatEnum format)
{
    return format == PIXEL_FORMAT_LUMINANCE_8 || format == PIXEL_FORMAT_LUMINANCE_ALPHA_16 ||
           format == PIXEL_FORMAT_RGB_24 || format == PIXEL_FORMAT_RGBA_32;
}

void outputStreamMemorWrite(void* context, void* data, int size)
{
    if (size > 0) static_cast<IOutputStreamMemory*>(context)->writeBytes(data, static_cast<size_t>(size));
}

// Where the encoded file goes, and the messages of that destination. Every export is encoded into
// bytes; a file export then writes them as a document save writes its file (whole or not at all
// where it replaces the writer's own plain file).
struct ExportTarget {
    const char* fileName;     // null: the bytes are the result
    IOutputStreamMemory* stream;
    const Array<unsigned char>* bytes;
    const char* signature;
    // The system's reason why the file was not written; 0 while it was not tried or did not fail.
    int32_t errorNumber;

    // Writes the encoded bytes to the file of a file export.
    bool store()
    {
        return fileName == nullptr ||
               AtomicFileWriter::writeWholeFile(String(fileName), bytes->getData(), bytes->getSize(), errorNumber);
    }

    // The destination's message, with the system's reason when the file could not be written.
    void warn(const char* fileMessage, const char* dataMessage) const
    {
        if (fileName == nullptr) {
            QOR_PICTURE_WARNING(signature, "%s", dataMessage);
            return;
        }
        const String message = String::newFormatted(fileMessage, fileName);
        if (errorNumber != 0)
            QOR_PICTURE_WARNING(signature, "%s: %s", message.m_data, AtomicFileWriter::describeError(errorNumber));
        else
            QOR_PICTURE_WARNING(signature, "%s", message.m_data);
    }
};

// One encoder call with the pixels of the image written (width, height and channels are those of
// the exported image).
bool encode(const ExportTarget& target, ExportFormat format, int width, int height, int channels, const void* pixels,
            int stride, int quality)
{
    void* context = target.stream;
    switch (format) {
    case EXPORT_PNG: return stbi_write_png_to_func(&outputStreamMemorWrite, context, width, height, channels, pixels, stride) != 0;
    case EXPORT_BMP: return stbi_write_bmp_to_func(&outputStreamMemorWrite, context, width, height, channels, pixels) != 0;
    case EXPORT_TGA: return stbi_write_tga_to_func(&outputStreamMemorWrite, context, width, height, channels, pixels) != 0;
    case EXPORT_JPG:
        return stbi_write_jpg_to_func(&outputStreamMemorWrite, context, width, height, channels, pixels, quality) != 0;
    default:
        return stbi_write_hdr_to_func(&outputStreamMemorWrite, context, width, height, channels,
                                      static_cast<const float*>(pixels)) != 0;
    }
}

// Steps shared by the file and data exports, after the destination is settled.
bool_t saveImage(IObject* object, ExportFormat format, const IDataFormatInfo* formatInfo, ExportTarget& target)
{
    IImage* image = dynamic_cast<IImage*>(object);
    PixelFormatDescriptor descriptor;
    const PixelFormatEnum pixelFormat = image->getFormat();
    if (!qor_getPixelFormatDescriptor(pixelFormat, descriptor)) {
        if (target.fileName != nullptr)
            QOR_PICTURE_WARNING(target.signature,
                         "Unable to save image to file: %s with unsupported pixel format: %d", target.fileName,
                         static_cast<int>(pixelFormat));
        else
            QOR_PICTURE_WARNING(target.signature,
                         "Unable to save image to data with unsupported pixel format: %d", static_cast<int>(pixelFormat));
        return 0;
    }
    const int width = static_cast<int>(image->getWidth());
    const int height = static_cast<int>(image->getHeight());
    const int channels = descriptor.channelCount;
    if (format == EXPORT_PNG && isDirectPngFormat(pixelFormat)) {
        // The image's own rows must be there to be read.
        const bool covered = qor_imageCoversRows(image->getSize(), 0, image->getHeight(), image->getPitch(),
                                                 PixelCodec::rowBytes(descriptor, image->getWidth()));
        if (covered && encode(target, format, width, height, channels, image->getData(),
                              static_cast<int>(image->getPitch()), 0) && target.store())
            return 1;
        target.warn("Unable to save image  to file: %s in png format", "Unable to save image  to data in png format");
        return 0;
    }
    if (channels < 1 || channels > 4) {
        QOR_PICTURE_WARNING(target.signature,
                     "Unable to save unsupported number of channels: %d", channels);
        return 0;
    }
    const PixelFormatEnum workingFormat = WORKING_FORMATS[format == EXPORT_HDR ? 1 : 0][channels - 1];
    PixelFormatDescriptor workingDescriptor;
    if (!qor_getPixelFormatDescriptor(workingFormat, workingDescriptor))
        qor_assertFailed(target.signature, "qor_getPixelFormatDescriptor(newFormat, newDesc)");
    IImage* working = qor_createObjectFromAssociatedName<IImage>();
    if (working != nullptr) {
        working->init(image->getWidth(), image->getHeight(), image->getWidth() * workingDescriptor.bytesPerPixel,
                      workingFormat, COLOR_SPACE_RGB, PIXEL_FORMAT_NONE, 0);
        // Encoded whole: what the conversion leaves unwritten goes out as zero.
        qor_clearImagePixels(working);
    }
    // A working format that the conversion leaves unwritten (two channels) would encode undefined memory.
    const bool prepared = working != nullptr && qor_isPixelFormatConvertDestination(workingFormat) &&
                          working->getFormat() == workingFormat && image->convert(0, working, 0, 0);
    if (!prepared) {
        target.warn("Unable to prepare image for saving into file: %s", "Unable to prepare image for saving into data");
        if (working != nullptr) working->release();
        return 0;
    }
    int quality = JpegFormatInfo::DEFAULT_QUALITY;
    const IJpegFormatInfo* jpegInfo = dynamic_cast<const IJpegFormatInfo*>(formatInfo);
    if (jpegInfo != nullptr) quality = jpegInfo->getQuality();
    const bool encoded = encode(target, format, width, height, channels, working->getData(),
                                static_cast<int>(working->getPitch()), quality);
    working->release();
    if (encoded && target.store()) return 1;
    String fileMessage;
    String dataMessage;
    String::newFormatted(fileMessage, "Unable to save image: %%s in %s format", EXPORT_FORMAT_NAMES[format]);
    String::newFormatted(dataMessage, "Unable to save image to data in %s format", EXPORT_FORMAT_NAMES[format]);
    target.warn(fileMessage.m_data, dataMessage.m_data);
    return 0;
}

bool findExportFormat(const String& format, ExportFormat& found)
{
    for (int index = 0; index < EXPORT_COUNT; ++index) {
        if (format == EXPORT_FORMAT_NAMES[index]) {
            found = static_cast<ExportFormat>(index);
            return true;
        }
    }
    return false;
}

// Encodes into the bytes through a memory stream over them and, for a file export, writes them to
// the file; errorNumber receives the system's reason when the file was not written.
bool_t exportImage(IObject* image, ExportFormat format, const IDataFormatInfo* formatInfo, const char* fileName,
                   Array<unsigned char>& bytes, const char* signature, int32_t& errorNumber)
{
    errorNumber = 0;
    IOutputStreamMemory* stream = qor_createObject<IOutputStreamMemory>();
    if (stream == nullptr) return 0;
    stream->open(&bytes);
    ExportTarget target = {fileName, stream, &bytes, signature, 0};
    const bool_t saved = saveImage(image, format, formatInfo, target);
    stream->release();
    errorNumber = target.errorNumber;
    return saved;
}

// The file export; errorNumber receives the system's reason when the file was not written.
bool_t saveImageToFile(IObject* image, const String& fileName, const String& format,
                       const IDataFormatInfo* formatInfo, int32_t& errorNumber)
{
    errorNumber = 0;
    if (image == nullptr || dynamic_cast<IImage*>(image) == nullptr) {
        QOR_PICTURE_WARNING(SAVE_TO_FILE_SIGNATURE,
                     "Unable to save NULL image to file: %s", fileName.m_data);
        return 0;
    }
    ExportFormat exportFormat;
    if (!findExportFormat(format, exportFormat)) {
        QOR_PICTURE_WARNING(SAVE_TO_FILE_SIGNATURE,
                     "Unable to save image to file: %s in unsupported %s format", fileName.m_data, format.m_data);
        return 0;
    }
    Array<unsigned char> bytes;
    return exportImage(image, exportFormat, formatInfo, fileName.m_data, bytes, SAVE_TO_FILE_SIGNATURE, errorNumber);
}

} // namespace

bool_t pictureSaveImageToFile(IObject* image, const String& fileName, const String& format,
                              const IDataFormatInfo* formatInfo)
{
    int32_t errorNumber = 0;
    const bool_t saved = saveImageToFile(image, fileName, format, formatInfo, errorNumber);
    // The caller may tell a file that could not be written (the system's reason) from a save that
    // failed otherwise (0).
    if (!saved) errno = errorNumber;
    return saved;
}

bool_t pictureSaveImageToData(IObject* image, Array<unsigned char>& data, const String& format,
                              const IDataFormatInfo* formatInfo)
{
    if (format.getLength() == 0) return 0;
    if (image == nullptr || dynamic_cast<IImage*>(image) == nullptr) {
        QOR_PICTURE_WARNING(SAVE_TO_DATA_SIGNATURE, "%s",
                     "Unable to save NULL image to data");
        return 0;
    }
    ExportFormat exportFormat;
    if (!findExportFormat(format, exportFormat)) {
        QOR_PICTURE_WARNING(SAVE_TO_DATA_SIGNATURE,
                     "Unable to save image to data in unsupported %s format", format.m_data);
        return 0;
    }
    int32_t errorNumber = 0;
    return exportImage(image, exportFormat, formatInfo, nullptr, data, SAVE_TO_DATA_SIGNATURE, errorNumber);
}

} // namespace qor
