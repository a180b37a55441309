#include "qor_importer.h"

#include "qor_image.h"
#include "qor_log.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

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

// A decoded picture whose pixels fit the image size cap (checked before decoding).
bool isAcceptedSize(int width, int height)
{
    return width > 0 && height > 0 &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 + 16ull * height <= PICTURE_MAX_BYTE_SIZE;
}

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
    for (int row = 0; row < height; ++row)
        std::memcpy(rows + static_cast<size_t>(row) * image->getPitch(), pixels + row * rowBytes, rowBytes);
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

} // namespace

IObject* pictureLoadImageFromFile(VariableTypeEnum, const String& fileName, const String&, IDataFormatInfo*)
{
    const char* const failure = "Unable to load image from file: %s";
    int width = 0, height = 0, channels = 0;
    // Sizes are checked before any pixel is decoded.
    if (!stbi_info(fileName.m_data, &width, &height, &channels) || !isAcceptedSize(width, height)) {
        QOR_PICTURE_WARNING(LOAD_FROM_FILE_SIGNATURE, failure, fileName.m_data);
        return nullptr;
    }
    unsigned char* pixels = stbi_load(fileName.m_data, &width, &height, &channels, 0);
    return finishLoad(pixels, width, height, channels, LOAD_FROM_FILE_SIGNATURE, failure,
                      "Unable to load unsupported number of channels: %d from file: %s", fileName.m_data);
}

IObject* pictureLoadImageFromData(VariableTypeEnum, const Array<unsigned char>& data, const String& format,
                                  IDataFormatInfo*)
{
    if (format.getLength() == 0) return nullptr;
    const char* const failure = "Unable to load image from data";
    int width = 0, height = 0, channels = 0;
    const bool fits = data.getSize() <= static_cast<unsigned long>(INT_MAX);
    const int length = fits ? static_cast<int>(data.getSize()) : 0;
    if (!fits || !stbi_info_from_memory(data.getData(), length, &width, &height, &channels) ||
        !isAcceptedSize(width, height)) {
        QOR_PICTURE_WARNING(LOAD_FROM_DATA_SIGNATURE, "%s", failure);
        return nullptr;
    }
    unsigned char* pixels = stbi_load_from_memory(data.getData(), length, &width, &height, &channels, 0);
    return finishLoad(pixels, width, height, channels, LOAD_FROM_DATA_SIGNATURE, "%s", 
                      "Unable to load unsupported number of channels: %d from data", failure);
}

} // namespace qor
