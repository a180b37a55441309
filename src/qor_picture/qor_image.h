// qor::Image: the framework's picture in memory (pixel bytes of one format, width, height and row
// pitch, a colour space tag, a palette for the indexed formats, and the data-format informations
// that say how it is stored when serialized). Registered under "Image".
#ifndef QOR_PICTURE_IMAGE_H
#define QOR_PICTURE_IMAGE_H

#include "qor_api_picture.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_log.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(ImageBackwardsReserved, Image, IImage, ImageReserved)

// The module's warnings: level WARNING under the operation's signature as the system prints it.
#define QOR_PICTURE_WARNING(signature, ...) \
    qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", signature, __VA_ARGS__)

// Largest pixel buffer an image, palette or map takes (bytes); larger shapes are refused before
// anything is allocated.
constexpr uint64_t PICTURE_MAX_BYTE_SIZE = 1ull << 30;

class Image : public WObject, public virtual IImage {
public:
    Image();
    ~Image() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IIMAGE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const Image* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // The image as the interface its callers see (a wrapper extending it, or itself).
    IImage* getTopLevelImage() const;
    // Owned pixel memory sized to size bytes, its block asked at that size; false over bound memory
    // or when the array refuses.
    bool_t resizePixelMemory(uint64_t size);

    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_pitch;
    PixelFormatEnum m_format;
    ColorSpaceEnum m_colorSpace;
    Array<unsigned char> m_data;
    IPalette* m_palette;
    IDataFormatInfo* m_colorDataFormatInfo;
    IDataFormatInfo* m_alphaDataFormatInfo;
    ImageBackwardsReserved* m_imageReserved;

private:
    // The palette that the format needs, made or re-initialised as init and bindFixedSizeData do.
    void settlePalette(const PixelFormatDescriptor& descriptor, PixelFormatEnum paletteFormat, uint32_t paletteSize);
    void resetPixelMemory();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
};

// The default pitch of a row of width pixels: width x bytes per pixel rounded up to 16 bytes.
uint64_t qor_getImageDefaultPitch(uint32_t width, const PixelFormatDescriptor& descriptor);
// Bytes of the plane layout of a height rows of pitch bytes (every plane, subsampled); 64-bit.
uint64_t qor_getImagePlaneLayoutSize(uint32_t height, uint64_t pitch, const PixelFormatDescriptor& descriptor);
// True when an image of size bytes holds rows rows of rowBytes bytes, pitch apart, from offset.
bool qor_imageCoversRows(uint64_t size, uint64_t offset, uint32_t rows, uint64_t pitch, uint64_t rowBytes);
// Sets every byte of the image's pixel memory to zero. An image made here and filled only in part
// (the destination of a conversion, which leaves rows' padding and, for the 4:2:0 layouts, an odd
// last row and column unwritten) is cleared first, so that it holds nothing of the heap's bytes.
void qor_clearImagePixels(IImage* image);
// Sets to zero what rows of rowBytes bytes, one at each of the image's rows, leave of its pixel
// memory: the rows' padding and whatever follows the last row; everything when the rows do not fit.
// A destination that is about to be written whole row by row is cleared no further than that.
void qor_clearImageRowPadding(IImage* image, uint64_t rowBytes);

// Name callbacks of the serialized "format" and "colorSpace" (exact names of the enumerators).
bool_t constantMapCallbackPixelFormatEnum(String& name, int32_t& value, bool_t nameToValue);
bool_t constantMapCallbackColorSpaceEnum(String& name, int32_t& value, bool_t nameToValue);

} // namespace qor

#endif
