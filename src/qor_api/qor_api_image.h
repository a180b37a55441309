// qor::IImage: a picture of the picture module (pixels of one format, optional palette, colour and
// alpha format infos), reached by the rest of the system only through this interface. The picture
// module registers its implementation under "Image".
//
// The operation list follows the convention of qor_api_object.h.
#ifndef QOR_API_IMAGE_H
#define QOR_API_IMAGE_H

#include "qor_api_core.h"
#include "qor_color.h"
#include "qor_api_object.h"

#include <cstddef>
#include <cstdint>

namespace qor {

class IDataFormatInfo;
class IDiffmap;
class IPalette;
class IImage;
class ISerializer;
class IDeserializer;

// The colour space an image is tagged with; no pixel operation reads it.
enum ColorSpaceEnum : int {
    COLOR_SPACE_RGB = 0,
    COLOR_SPACE_BT_601 = 1,
    COLOR_SPACE_BT_601_FR = 2,
    COLOR_SPACE_BT_709 = 3,
    COLOR_SPACE_BT_709_FR = 4,
};
// Declared with their underlying type only: they have no named values.
enum InterpolationEnum : int;
enum SubsamplingEnum : int;

// The image's companion: the lifecycle levels of the implementation, run by the wrappers. The
// picture module implements it.
class ImageReserved {
public:
    virtual ~ImageReserved() {}
    virtual void init_This() = 0;
    virtual void release_This() = 0;
    virtual void copy_Backwards(const IImage* source) = 0;
    virtual bool_t readSerialized_Backwards(IDeserializer* deserializer) = 0;
    virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag) = 0;
    virtual void release() = 0;
};

} // namespace qor

#define QOR_IIMAGE_OPERATIONS(X) \
    X(void, init, \
      (unsigned int width, unsigned int height, unsigned int pitch, qor::PixelFormatEnum format, \
       qor::ColorSpaceEnum colorSpace, qor::PixelFormatEnum paletteFormat, unsigned int paletteSize), \
      (width, height, pitch, format, colorSpace, paletteFormat, paletteSize), ) \
    X(void, bindFixedSizeData, \
      (void* data, unsigned int width, unsigned int height, unsigned int pitch, qor::PixelFormatEnum format, \
       qor::ColorSpaceEnum colorSpace, qor::PixelFormatEnum paletteFormat, unsigned int paletteSize), \
      (data, width, height, pitch, format, colorSpace, paletteFormat, paletteSize), ) \
    X(void, clearColor, (const qor::ColorRGBA<float>& color), (color), ) \
    X(bool_t, convert, (size_t srcOffset, qor::IImage* dstImage, size_t dstOffset, bool_t premultiplyAlpha), \
      (srcOffset, dstImage, dstOffset, premultiplyAlpha), const) \
    X(bool_t, changeFormat, (qor::PixelFormatEnum format, qor::PixelFormatEnum paletteFormat), \
      (format, paletteFormat), ) \
    X(bool_t, changeVerse, (bool_t horizontal, bool_t vertical), (horizontal, vertical), ) \
    X(bool_t, changeSize, \
      (unsigned int width, unsigned int height, bool_t unscaled, qor::InterpolationEnum interpolation, \
       qor::SubsamplingEnum subsampling), \
      (width, height, unscaled, interpolation, subsampling), ) \
    X(bool_t, mirror, (qor::IImage* destination, bool_t horizontal, bool_t vertical), \
      (destination, horizontal, vertical), const) \
    X(bool_t, stretch, \
      (qor::IImage* destination, qor::InterpolationEnum interpolation, qor::SubsamplingEnum subsampling), \
      (destination, interpolation, subsampling), const) \
    X(qor::IDiffmap*, extractDiffmap, \
      (qor::IDiffmap* diffmap, const qor::IImage* previous, uint32_t blockWidth, uint32_t blockHeight), \
      (diffmap, previous, blockWidth, blockHeight), ) \
    X(void, setAllocationModel, (unsigned int allocCondition, unsigned int allocStep), (allocCondition, allocStep), ) \
    X(bool_t, getChannel, (qor::IImage* dstImage, uint32_t channel), (dstImage, channel), const) \
    X(bool_t, setChannel, (const qor::IImage* srcImage, uint32_t channel), (srcImage, channel), ) \
    X(bool_t, setChannelValue, (float value, uint32_t channel), (value, channel), ) \
    X(unsigned int, getWidth, (), (), const) \
    X(unsigned int, getHeight, (), (), const) \
    X(unsigned int, getPitch, (), (), const) \
    X(qor::PixelFormatEnum, getFormat, (), (), const) \
    X(qor::ColorSpaceEnum, getColorSpace, (), (), const) \
    X(unsigned int, getBitsPerPixel, (), (), const) \
    X(void*, getData, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::IPalette*, getPalette, (), (), const) \
    X(qor::IDataFormatInfo*, getColorDataFormatInfo, (bool_t addReference), (addReference), const) \
    X(void, setColorDataFormatInfo, (qor::IDataFormatInfo* info), (info), ) \
    X(qor::IDataFormatInfo*, getAlphaDataFormatInfo, (bool_t addReference), (addReference), const) \
    X(void, setAlphaDataFormatInfo, (qor::IDataFormatInfo* info), (info), ) \
    X(qor::ImageReserved*, getImageReserved, (), (), const)

namespace qor {

class IImage : public virtual IObject {
public:
    virtual ~IImage() {}

    QOR_IIMAGE_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IImage, "Image")

#endif
