// The picture module's interfaces besides the image (qor_api_image.h): diffmaps of changed blocks,
// palettes, the JPEG format info, packed and unpacked frame data, the frame decoder and encoder, and
// the descriptors that name a codec library and tell whether it handles a codec.
// The module registers its classes under the names of the hooks below; objects are created by name.
// Operation lists follow qor_api_object.h.
#ifndef QOR_API_PICTURE_H
#define QOR_API_PICTURE_H

#include "qor_api_image.h"
#include "qor_api_plugins.h"
#include "qor_array.h"
#include "qor_dataFormatInfo.h"
#include "qor_geometry.h"

#include <cstdint>

namespace qor {

class FrameCodecInfo;
class IUnpackedFrameData;
class IPackedFrameData;
// Completed by the picture module.
enum VideoEncodingModeEnum : int32_t;

class IDiffmap;
class IPalette;

// The companions of the serialized picture classes: the lifecycle levels of the implementation, run
// by the wrappers; the picture module implements them.
#define QOR_DECLARE_PICTURE_SERIALIZED_COMPANION(Name) \
    class Name##Reserved { \
    public: \
        virtual ~Name##Reserved() {} \
        virtual void init_This() = 0; \
        virtual void release_This() = 0; \
        virtual void copy_Backwards(const I##Name* source) = 0; \
        virtual bool_t readSerialized_Backwards(IDeserializer* deserializer) = 0; \
        virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                                 bool_t& headerFlag) = 0; \
        virtual void release() = 0; \
    };
class IJpegFormatInfo;
QOR_DECLARE_PICTURE_SERIALIZED_COMPANION(Diffmap)
QOR_DECLARE_PICTURE_SERIALIZED_COMPANION(Palette)
QOR_DECLARE_PICTURE_SERIALIZED_COMPANION(JpegFormatInfo)
class IObject;

// The companions of the frame records, with the setters through which a codec fills a record.
class UnpackedFrameDataReserved {
public:
    virtual ~UnpackedFrameDataReserved() {}
    virtual void setWidth(uint32_t width) = 0;
    virtual void setHeight(uint32_t height) = 0;
    virtual void setSystemMemory(IImage* image) = 0;
    virtual void setGPUMemory(IObject* object) = 0;
    virtual void setDiffmap(IDiffmap* diffmap) = 0;
    virtual void init_This() = 0;
    virtual void release_This() = 0;
    virtual void release() = 0;
};

class PackedFrameDataReserved {
public:
    virtual ~PackedFrameDataReserved() {}
    virtual void setWidth(uint32_t width) = 0;
    virtual void setHeight(uint32_t height) = 0;
    virtual Array<unsigned char>& getMutablePackedData() = 0;
    virtual void setPackedData(const Array<unsigned char>& packedData) = 0;
    virtual void setDiffmap(IDiffmap* diffmap) = 0;
    virtual void init_This() = 0;
    virtual void release_This() = 0;
    virtual void copy_Backwards(const IPackedFrameData* source) = 0;
    virtual bool_t readSerialized_Backwards(IDeserializer* deserializer) = 0;
    virtual bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag) = 0;
    virtual void release() = 0;
};

// The companions of the frame codecs and their descriptors: their init and release levels.
#define QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(Name) \
    class Name##Reserved { \
    public: \
        virtual ~Name##Reserved() {} \
        virtual void init_This() = 0; \
        virtual void release_This() = 0; \
        virtual void release() = 0; \
    };
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(FrameDecoder)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(FrameEncoder)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(FrameDecoderDescriptor)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(FrameEncoderDescriptor)

} // namespace qor

// isEmpty is not const: the diffmap may settle its blocks while testing.
#define QOR_IDIFFMAP_OPERATIONS(X) \
    X(bool_t, init, \
      (uint32_t imageWidth, uint32_t imageHeight, uint32_t blockWidth, uint32_t blockHeight, uint8_t value), \
      (imageWidth, imageHeight, blockWidth, blockHeight, value), ) \
    X(void, clearValue, (uint8_t value), (value), ) \
    X(bool_t, changeSize, (uint32_t imageWidth, uint32_t imageHeight), (imageWidth, imageHeight), ) \
    X(void, setAllocationModel, (uint32_t allocCondition, uint32_t allocStep), (allocCondition, allocStep), ) \
    X(bool_t, isEmpty, (), (), ) \
    X(void, convertIntoRects, (qor::Array<qor::Rect<int> >& rects), (rects), ) \
    X(void, drawSingleRect, (const qor::Rect<int>& rect), (rect), ) \
    X(void, drawMultipleRects, (const qor::Array<qor::Rect<int> >& rects), (rects), ) \
    X(void, printToLog, (qor::LogLevelEnum level, bool_t console), (level, console), ) \
    X(unsigned int, getImageWidth, (), (), const) \
    X(unsigned int, getImageHeight, (), (), const) \
    X(unsigned int, getHBlocks, (), (), const) \
    X(unsigned int, getVBlocks, (), (), const) \
    X(unsigned int, getBlockWidth, (), (), const) \
    X(unsigned int, getBlockHeight, (), (), const) \
    X(unsigned char*, getData, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::DiffmapReserved*, getDiffmapReserved, (), (), const)

#define QOR_IPALETTE_OPERATIONS(X) \
    X(void, init, (unsigned int numOfIndices, qor::PixelFormatEnum format), (numOfIndices, format), ) \
    X(void, resize, (unsigned int numOfIndices), (numOfIndices), ) \
    X(bool_t, convert, (qor::IPalette* dstPalette), (dstPalette), const) \
    X(bool_t, changeFormat, (qor::PixelFormatEnum format), (format), ) \
    X(unsigned int, getNumOfIndices, (), (), const) \
    X(void*, getData, (), (), const) \
    X(unsigned long, getSize, (), (), const) \
    X(qor::PixelFormatEnum, getFormat, (), (), const) \
    X(qor::PaletteReserved*, getPaletteReserved, (), (), const)

#define QOR_IJPEG_FORMAT_INFO_OPERATIONS(X) \
    X(unsigned char, getQuality, (), (), const) \
    X(void, setQuality, (unsigned char quality), (quality), ) \
    X(bool_t, isProgressive, (), (), const) \
    X(void, setProgressive, (bool_t progressive), (progressive), ) \
    X(qor::JpegFormatInfoReserved*, getJpegFormatInfoReserved, (), (), const)

// The getters of held objects add a reference only with the flag set and the object present.
#define QOR_IUNPACKED_FRAME_DATA_OPERATIONS(X) \
    X(unsigned int, getWidth, (), (), const) \
    X(unsigned int, getHeight, (), (), const) \
    X(qor::IImage*, getSystemMemory, (bool_t addRef), (addRef), const) \
    X(qor::IObject*, getGPUMemory, (bool_t addRef), (addRef), const) \
    X(qor::IDiffmap*, getDiffmap, (bool_t addRef), (addRef), const) \
    X(qor::UnpackedFrameDataReserved*, getUnpackedFrameDataReserved, (), (), const)

#define QOR_IPACKED_FRAME_DATA_OPERATIONS(X) \
    X(unsigned int, getWidth, (), (), const) \
    X(unsigned int, getHeight, (), (), const) \
    X(const qor::Array<unsigned char>&, getPackedData, (), (), const) \
    X(qor::IDiffmap*, getDiffmap, (bool_t addRef), (addRef), const) \
    X(qor::PackedFrameDataReserved*, getPackedFrameDataReserved, (), (), const)

#define QOR_IFRAME_DECODER_OPERATIONS(X) \
    X(bool_t, initialize, (const qor::FrameCodecInfo& codec), (codec), ) \
    X(bool_t, deinitialize, (), (), ) \
    X(bool_t, decode, (qor::IPackedFrameData* packed), (packed), ) \
    X(qor::FrameDecoderReserved*, getFrameDecoderReserved, (), (), const)

#define QOR_IFRAME_ENCODER_OPERATIONS(X) \
    X(bool_t, initialize, \
      (const qor::FrameCodecInfo& codec, unsigned int width, unsigned int height, qor::VideoEncodingModeEnum mode, \
       unsigned int bitRate), \
      (codec, width, height, mode, bitRate), ) \
    X(bool_t, deinitialize, (), (), ) \
    X(bool_t, encode, (qor::IUnpackedFrameData* unpacked), (unpacked), ) \
    X(qor::FrameEncoderReserved*, getFrameEncoderReserved, (), (), const)

// The descriptors follow IObjectDescriptor's operations (name, priority). matchCodec fills the
// second record with what the library makes of the requested codec.
#define QOR_IFRAME_DECODER_DESCRIPTOR_OPERATIONS(X) \
    X(const qor::String&, getLibName, (), (), const) \
    X(bool_t, matchCodec, (const qor::FrameCodecInfo& requested, qor::FrameCodecInfo& matched), \
      (requested, matched), ) \
    X(qor::FrameDecoderDescriptorReserved*, getFrameDecoderDescriptorReserved, (), (), const)

#define QOR_IFRAME_ENCODER_DESCRIPTOR_OPERATIONS(X) \
    X(const qor::String&, getLibName, (), (), const) \
    X(bool_t, matchCodec, (const qor::FrameCodecInfo& requested, qor::FrameCodecInfo& matched), \
      (requested, matched), ) \
    X(qor::FrameEncoderDescriptorReserved*, getFrameEncoderDescriptorReserved, (), (), const)

// (interface name without I, base interface, operations, registered name); the image is declared
// in qor_api_image.h.
#define QOR_PICTURE_INTERFACES(X) \
    X(Diffmap, IObject, QOR_IDIFFMAP_OPERATIONS, "Diffmap") \
    X(Palette, IObject, QOR_IPALETTE_OPERATIONS, "Palette") \
    X(JpegFormatInfo, INativeFormatInfo, QOR_IJPEG_FORMAT_INFO_OPERATIONS, "JpegFormatInfo") \
    X(UnpackedFrameData, IObject, QOR_IUNPACKED_FRAME_DATA_OPERATIONS, "UnpackedFrameData") \
    X(PackedFrameData, IObject, QOR_IPACKED_FRAME_DATA_OPERATIONS, "PackedFrameData") \
    X(FrameDecoder, IObject, QOR_IFRAME_DECODER_OPERATIONS, "FrameDecoder") \
    X(FrameEncoder, IObject, QOR_IFRAME_ENCODER_OPERATIONS, "FrameEncoder") \
    X(FrameDecoderDescriptor, IObjectDescriptor, QOR_IFRAME_DECODER_DESCRIPTOR_OPERATIONS, "FrameDecoderDescriptor") \
    X(FrameEncoderDescriptor, IObjectDescriptor, QOR_IFRAME_ENCODER_DESCRIPTOR_OPERATIONS, "FrameEncoderDescriptor")

namespace qor {

#define QOR_DECLARE_PICTURE_INTERFACE(Name, Base, OPERATIONS, registeredName) \
    class I##Name : public virtual Base { \
    public: \
        ~I##Name() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };
QOR_PICTURE_INTERFACES(QOR_DECLARE_PICTURE_INTERFACE)
#undef QOR_DECLARE_PICTURE_INTERFACE

} // namespace qor

#define QOR_DECLARE_PICTURE_INTERFACE_NAME(Name, Base, OPERATIONS, registeredName) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name, registeredName)
QOR_PICTURE_INTERFACES(QOR_DECLARE_PICTURE_INTERFACE_NAME)
#undef QOR_DECLARE_PICTURE_INTERFACE_NAME

#endif
