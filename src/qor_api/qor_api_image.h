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

namespace qor {

class IDataFormatInfo;
class IDiffmap;
class IPalette;
class ImageReserved;

// Declared with their underlying type only; the picture module gives their values.
enum ColorSpaceEnum : int;
enum InterpolationEnum : int;
enum SubsamplingEnum : int;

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
    X(bool_t, convert, (unsigned long flags, qor::IImage* destination, unsigned long options, bool_t dither), \
      (flags, destination, options, dither), const) \
    X(bool_t, changeFormat, (qor::PixelFormatEnum format, qor::PixelFormatEnum paletteFormat), \
      (format, paletteFormat), ) \
    X(bool_t, changeVerse, (bool_t horizontal, bool_t vertical), (horizontal, vertical), ) \
    X(bool_t, changeSize, \
      (unsigned int width, unsigned int height, bool_t keepRatio, qor::InterpolationEnum interpolation, \
       qor::SubsamplingEnum subsampling), \
      (width, height, keepRatio, interpolation, subsampling), ) \
    X(bool_t, mirror, (qor::IImage* destination, bool_t horizontal, bool_t vertical), \
      (destination, horizontal, vertical), const) \
    X(bool_t, stretch, \
      (qor::IImage* destination, qor::InterpolationEnum interpolation, qor::SubsamplingEnum subsampling), \
      (destination, interpolation, subsampling), const) \
    X(qor::IDiffmap*, extractDiffmap, \
      (qor::IDiffmap* diffmap, const qor::IImage* previous, unsigned int blockWidth, unsigned int blockHeight), \
      (diffmap, previous, blockWidth, blockHeight), ) \
    X(void, setAllocationModel, (unsigned int granularity, unsigned int reserve), (granularity, reserve), ) \
    X(bool_t, getChannel, (qor::IImage* destination, unsigned int channel), (destination, channel), const) \
    X(bool_t, setChannel, (const qor::IImage* source, unsigned int channel), (source, channel), ) \
    X(bool_t, setChannelValue, (float value, unsigned int channel), (value, channel), ) \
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
