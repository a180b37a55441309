// The system-side textures: qor::Texture, a resource, and the levels that mark its dimensionality;
// the 1D and 3D image textures record their dimensions and hold no pixels. qor::ImageTexture2D
// holds an image and an atlas of sub-image rects.
#ifndef QOR_GRAPHICS_TEXTURE_H
#define QOR_GRAPHICS_TEXTURE_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_graphicsClassLevel.h"
#include "qor_classGUIDs.h"
#include "qor_deviceHandle.h"
#include "qor_geometry.h"
#include "qor_resourceWrappers.h"

#include <cstdint>

namespace qor {

// The dimension fields of the image textures: (member, accessor name, key), unsigned, 0 by default,
// stored as attributes.
#define QOR_NO_TEXTURE_FIELDS(X)
#define QOR_IMAGE_TEXTURE_1D_FIELDS(X) X(m_width, Width, "width")
#define QOR_IMAGE_TEXTURE_3D_FIELDS(X) X(m_width, Width, "width") X(m_height, Height, "height") X(m_depth, Depth, "depth")

// (class, base class, operation list, class GUID, fields)
#define QOR_TEXTURE_LEVELS(X) \
    X(Texture1D, Texture, QOR_ITEXTURE1D_OPERATIONS, QOR_TEXTURE_1D_CLASS_GUID, QOR_NO_TEXTURE_FIELDS) \
    X(ImageTexture1D, Texture1D, QOR_IIMAGE_TEXTURE1D_OPERATIONS, QOR_IMAGE_TEXTURE_1D_CLASS_GUID, \
      QOR_IMAGE_TEXTURE_1D_FIELDS) \
    X(Texture2D, Texture, QOR_ITEXTURE2D_OPERATIONS, QOR_TEXTURE_2D_CLASS_GUID, QOR_NO_TEXTURE_FIELDS) \
    X(Texture3D, Texture, QOR_ITEXTURE3D_OPERATIONS, QOR_TEXTURE_3D_CLASS_GUID, QOR_NO_TEXTURE_FIELDS) \
    X(ImageTexture3D, Texture3D, QOR_IIMAGE_TEXTURE3D_OPERATIONS, QOR_IMAGE_TEXTURE_3D_CLASS_GUID, \
      QOR_IMAGE_TEXTURE_3D_FIELDS)

// One texture level: its companion, lifecycle levels and own fields.
#define QOR_TEXTURE_FIELD_MEMBER(member, Name, key) uint32_t member;
#define QOR_DECLARE_TEXTURE_LEVEL(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Class, Base, OPERATIONS, FIELDS(QOR_TEXTURE_FIELD_MEMBER), m_textureLevelReserved)

// The root: the resource part through qor::WResource, nothing of its own.
QOR_DECLARE_TEXTURE_LEVEL(Texture, WResource, QOR_ITEXTURE_OPERATIONS, QOR_TEXTURE_CLASS_GUID, QOR_NO_TEXTURE_FIELDS)
QOR_TEXTURE_LEVELS(QOR_DECLARE_TEXTURE_LEVEL)

// A 2D texture that owns one image (one reference) and, once a rect is added, an atlas of rects in
// image pixels. Width, height and format are the image's; without image there are none. Every pixel
// operation is the image's.
QOR_DECLARE_BACKWARDS_RESERVED_OF(ImageTexture2DBackwardsReserved, ImageTexture2D, IImageTexture2D,
                                  ImageTexture2DReserved)

class ImageTexture2D : public Texture2D, public virtual IImageTexture2D {
public:
    ImageTexture2D();
    ~ImageTexture2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IIMAGE_TEXTURE2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const ImageTexture2D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    IImage* m_image;
    Array<Rect<int> >* m_textureAtlas;
    ImageTexture2DBackwardsReserved* m_imageTexture2DReserved;

private:
    Array<Rect<int> >& mutableTextureAtlas();

    ImageTexture2D(const ImageTexture2D&) = delete;
    ImageTexture2D& operator=(const ImageTexture2D&) = delete;
};

// ---- device textures: the handles in which a device keeps what it made of a texture

#define QOR_DEVICE_TEXTURE_FIELDS(X, C) \
    QOR_HANDLE_DEVICE_FIELD(X, C) \
    X(C, COUNTED, m_systemResource, SystemResource, ITexture, )
#define QOR_DEVICE_IMAGE_TEXTURE_1D_FIELDS(X, C) \
    X(C, VALUE, m_width, Width, uint32_t, 0) \
    X(C, VALUE, m_internalFormat, InternalFormat, PixelFormatEnum, PIXEL_FORMAT_LUMINANCE_8)
// The atlas holds one device sub-texture per atlas cell of the system texture, in cell order.
#define QOR_DEVICE_IMAGE_TEXTURE_2D_FIELDS(X, C) \
    X(C, VALUE, m_width, Width, uint32_t, 0) \
    X(C, VALUE, m_height, Height, uint32_t, 0) \
    X(C, VALUE, m_internalFormat, InternalFormat, PixelFormatEnum, PIXEL_FORMAT_LUMINANCE_8) \
    X(C, PART, m_textureAtlas, TextureAtlas, IArrayOfObjects, )
#define QOR_DEVICE_IMAGE_TEXTURE_3D_FIELDS(X, C) \
    X(C, VALUE, m_width, Width, uint32_t, 0) \
    X(C, VALUE, m_height, Height, uint32_t, 0) \
    X(C, VALUE, m_depth, Depth, uint32_t, 0) \
    X(C, VALUE, m_internalFormat, InternalFormat, PixelFormatEnum, PIXEL_FORMAT_LUMINANCE_8)

// (class, base, operation list, class GUID, fields), each after its base.
#define QOR_DEVICE_TEXTURE_HANDLES(X) \
    X(DeviceTexture, WObject, QOR_IDEVICE_TEXTURE_OPERATIONS, QOR_DEVICE_TEXTURE_CLASS_GUID, QOR_DEVICE_TEXTURE_FIELDS) \
    X(DeviceTexture1D, DeviceTexture, QOR_IDEVICE_TEXTURE1D_OPERATIONS, QOR_DEVICE_TEXTURE_1D_CLASS_GUID, \
      QOR_NO_HANDLE_FIELDS) \
    X(DeviceImageTexture1D, DeviceTexture1D, QOR_IDEVICE_IMAGE_TEXTURE1D_OPERATIONS, \
      QOR_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID, QOR_DEVICE_IMAGE_TEXTURE_1D_FIELDS) \
    X(DeviceTexture2D, DeviceTexture, QOR_IDEVICE_TEXTURE2D_OPERATIONS, QOR_DEVICE_TEXTURE_2D_CLASS_GUID, \
      QOR_NO_HANDLE_FIELDS) \
    X(DeviceImageTexture2D, DeviceTexture2D, QOR_IDEVICE_IMAGE_TEXTURE2D_OPERATIONS, \
      QOR_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, QOR_DEVICE_IMAGE_TEXTURE_2D_FIELDS) \
    X(DeviceTexture3D, DeviceTexture, QOR_IDEVICE_TEXTURE3D_OPERATIONS, QOR_DEVICE_TEXTURE_3D_CLASS_GUID, \
      QOR_NO_HANDLE_FIELDS) \
    X(DeviceImageTexture3D, DeviceTexture3D, QOR_IDEVICE_IMAGE_TEXTURE3D_OPERATIONS, \
      QOR_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID, QOR_DEVICE_IMAGE_TEXTURE_3D_FIELDS)
QOR_DEVICE_TEXTURE_HANDLES(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
