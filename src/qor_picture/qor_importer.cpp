#include "qor_importer.h"

#include "qor_image.h"
#include "qor_file.h"
#include "qor_imageFileCheck.h"
#include "qor_log.h"

#include <stb/stb_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace qor {

const char* const PICTURE_IMPORT_FORMATS = "bmp, jpg, jpeg, png, tga, psd, pnm, ppm, pgm, pic, hdr";

namespace {

const char* const LOAD_FROM_FILE_SIGNATURE =
    "qor::IObject* qor::pictureLoadImageFromFile(qor::VariableTypeEnum, const qor::String&, const qor::String&, "
    "qor::IDataFormatInfo*)";
const char* const LOAD_FROM_DATA_SIGNATURE =
    "qor::IObject* qor::pictureLoadImageFromData(qor::VariableTypeEnum, const qor::Array<unsigned char>&, const "
    "qor::String&, qor::IDataFormatInfo*)";

const PixelFormatEnum FORMAT_OF_CHANNELS[] = {PIXEL_FORMAT_LUMINANCE_8, PIXEL_FORMAT_LUMINANCE_ALPHA_16,
                                              PIXEL_FORMAT_RGB_24, PIXEL_FORMAT_RGBA_32};

// The decoded rows copied into a new image, or null.
IObject* imageOfPixels(const unsigned char* pixels, int width, int height, int channels)
{
    IImage* image = qor_createObjectFromAssociatedName<IImage>();
    if (image == nullptr) return nullptr;
    image->init(static_cast<unsigned int>(width), static_cast<unsigned int>(height), 0, FORMAT_OF_CHANNELS[channels - 1],
                COLOR_SPACE_RGB, PIXEL_FORMAT_NONE, 0);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    unsigned char* rows = static_cast<unsigned char*>(image->getData());
    if (rows == nullptr || image->getHeight() != static_cast<unsigned int>(height)) {
        image->release();
        return nullptr;
    }
    // The rows' padding is no decoded byte: zero, not the new block's.
    const size_t pitch = image->getPitch();
    for (int row = 0; row < height; ++row) {
        std::memcpy(rows + static_cast<size_t>(row) * pitch, pixels + row * rowBytes, rowBytes);
        std::memset(rows + static_cast<size_t>(row) * pitch + rowBytes, 0, pitch - rowBytes);
    }
    return image;
}

// The decoded pixels as an image; the pixels are freed. Messages name source (a file or the data).
IObject* finishLoad(unsigned char* pixels, int width, int height, int channels, const char* signature,
                    const char* failure, const char* unsupportedChannels, const char* source)
{
    if (pixels == nullptr) {
        QOR_PICTURE_WARNING(signature, failure, source);
        return nullptr;
    }
    if (channels < 1 || channels > 4) {
        QOR_PICTURE_WARNING(signature, unsupportedChannels, channels, source);
        stbi_image_free(pixels);
        return nullptr;
    }
    IObject* image = imageOfPixels(pixels, width, height, channels);
    stbi_image_free(pixels);
    if (image == nullptr) QOR_PICTURE_WARNING(signature, failure, source);
    return image;
}

// The bytes of an image file decoded into a new image, once the checks of qor_imageFileCheck found
// that the file holds what it declares and that the declared picture fits the image size cap.
IObject* loadImageFileBytes(const unsigned char* bytes, size_t size, const char* signature, const char* failure,
                            const char* unsupportedChannels, const char* source)
{
    ImageFileDeclaration declared;
    if (!checkImageFileBeforeDecoding(bytes, size, declared)) {
        QOR_PICTURE_WARNING(signature, failure, source);
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    const int requested = static_cast<int>(declared.decoderChannels);
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, requested);
    if (pixels != nullptr && (static_cast<uint32_t>(width) != declared.width ||
                              static_cast<uint32_t>(height) != declared.height)) {
        stbi_image_free(pixels);
        pixels = nullptr;
    }
    // Pixels asked for as RGBA from a file of three channels keep the file's own three, the first
    // of each four, as the decoder's own conversion keeps them.
    if (pixels != nullptr && requested != 0 && channels != requested) {
        if (requested == 4 && channels == 3) {
            const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
            for (size_t pixel = 0; pixel < count; ++pixel) std::memmove(pixels + pixel * 3, pixels + pixel * 4, 3);
        } else {
            channels = requested;
        }
    }
    return finishLoad(pixels, width, height, channels, signature, failure, unsupportedChannels, source);
}

// The whole file, or false when it is no regular file, cannot be read or is too large for the
// decoder. The file is opened once and judged on that descriptor.
bool_t readFileBytes(const char* fileName, std::vector<unsigned char>& bytes)
{
    const int file = qor_openRegularFile(fileName, O_RDONLY);
    if (file < 0) return 0;
    struct stat status;
    bool_t read = fstat(file, &status) == 0 && status.st_size > 0 && status.st_size <= INT_MAX;
    if (read) {
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (read && done < bytes.size()) {
            const ssize_t count = ::read(file, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR) continue;
            read = count > 0;
            if (read) done += static_cast<size_t>(count);
        }
    }
    close(file);
    return read;
}

} // namespace

IObject* pictureLoadImageFromFile(VariableTypeEnum, const String& fileName, const String&, IDataFormatInfo*)
{
    const char* const failure = "Unable to load image from file: %s";
    // Read once: the bytes checked are the bytes decoded.
    std::vector<unsigned char> bytes;
    if (!readFileBytes(fileName.m_data, bytes)) {
        QOR_PICTURE_WARNING(LOAD_FROM_FILE_SIGNATURE, failure, fileName.m_data);
        return nullptr;
    }
    return loadImageFileBytes(bytes.data(), bytes.size(), LOAD_FROM_FILE_SIGNATURE, failure,
                              "Unable to load unsupported number of channels: %d from file: %s", fileName.m_data);
}

IObject* pictureLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& data, const String& format,
                                  IDataFormatInfo*)
{
    if (format.getLength() == 0) return nullptr;
    const char* const failure = "Unable to load image from data";
    return loadImageFileBytes(data.getData(), data.getSize(), LOAD_FROM_DATA_SIGNATURE, "%s",
                              "Unable to load unsupported number of channels: %d from data", failure);
}

} // namespace qor
