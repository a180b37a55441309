// Operation lists of the texture and buffer interfaces: system-side textures (after
// qor::IResource's), uniform buffers and their descriptors, vertex layouts, and the device-side
// textures and buffers that a graphics device makes from them. Declared by the table of
// qor_api_graphics.h.
#ifndef QOR_API_GRAPHICS_TEXTURES_H
#define QOR_API_GRAPHICS_TEXTURES_H

#include "qor_api_graphicsTypes.h"

// ---- system-side textures

#define QOR_ITEXTURE_OPERATIONS(X) X(qor::TextureReserved*, getTextureReserved, (), (), const)
// An entry reads result, name, parameter list, argument list, qualifier. The two lists stay in
// parentheses so that their commas do not split the entry into more macro arguments. This list
// adds nothing but the companion getter.
#define QOR_ITEXTURE1D_OPERATIONS(X) X(qor::Texture1DReserved*, getTexture1DReserved, (), (), const)
// The result type differs for each dimension, so the 1D, 2D and 3D lists cannot share one entry.
#define QOR_ITEXTURE2D_OPERATIONS(X) X(qor::Texture2DReserved*, getTexture2DReserved, (), (), const)
// The sizes of a volume are not here but in QOR_IIMAGE_TEXTURE3D_OPERATIONS; this level carries
// the companion getter alone.
#define QOR_ITEXTURE3D_OPERATIONS(X) X(qor::Texture3DReserved*, getTexture3DReserved, (), (), const)

// The pair helper expands to getWidth() const and setWidth(uint32_t value), so the list yields
// three entries. The 2D image differs: its width has no plain setter and changes through
// initImageData or changeSize.
#define QOR_IIMAGE_TEXTURE1D_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    X(qor::ImageTexture1DReserved*, getImageTexture1DReserved, (), (), const)

// The image and its atlas of sub-image rects; the channel operations convert whole images.
#define QOR_IIMAGE_TEXTURE2D_OPERATIONS(X) \
    X(uint32_t, getWidth, (), (), const) \
    X(uint32_t, getHeight, (), (), const) \
    X(qor::PixelFormatEnum, getFormat, (), (), const) \
    X(qor::IImage*, getImageData, (), (), const) \
    X(qor::IPalette*, getPalette, (), (), const) \
    X(void, initImageData, \
      (uint32_t width, uint32_t height, qor::PixelFormatEnum format, qor::PixelFormatEnum paletteFormat, \
       uint32_t paletteColors), \
      (width, height, format, paletteFormat, paletteColors), ) \
    X(void, clearImageData, (), (), ) \
    X(void, clearColor, (const qor::ColorRGBA<float>& color), (color), ) \
    X(bool_t, changeFormat, (qor::PixelFormatEnum format, qor::PixelFormatEnum paletteFormat), \
      (format, paletteFormat), ) \
    X(bool_t, changeVerse, (bool_t horizontal, bool_t vertical), (horizontal, vertical), ) \
    X(bool_t, changeSize, \
      (uint32_t width, uint32_t height, bool_t flag, qor::InterpolationEnum interpolation, \
       qor::SubsamplingEnum subsampling), \
      (width, height, flag, interpolation, subsampling), ) \
    X(bool_t, getColorChannel, (qor::IImage * destination), (destination), const) \
    X(bool_t, setColorChannel, (const qor::IImage* source), (source), ) \
    X(bool_t, getAlphaChannel, (qor::IImage * destination), (destination), const) \
    X(bool_t, setAlphaChannel, (const qor::IImage* source), (source), ) \
    X(qor::IDataFormatInfo*, getColorDataFormatInfo, (bool_t addRef), (addRef), const) \
    X(bool_t, setColorDataFormatInfo, (qor::IDataFormatInfo * info), (info), ) \
    X(qor::IDataFormatInfo*, getAlphaDataFormatInfo, (bool_t addRef), (addRef), const) \
    X(bool_t, setAlphaDataFormatInfo, (qor::IDataFormatInfo * info), (info), ) \
    X(const qor::Array<qor::Rect<int> >*, getTextureAtlas, (), (), const) \
    X(void, pushBackTextureAtlasGrid, (uint32_t columns, uint32_t rows), (columns, rows), ) \
    X(void, pushBackTextureAtlasRect, (const qor::Rect<int>& rect), (rect), ) \
    X(void, clearTextureAtlas, (), (), ) \
    X(qor::ImageTexture2DReserved*, getImageTexture2DReserved, (), (), const)

// Three pairs and the companion getter make seven entries. Each size has its own setter, so a new
// size of 64 x 32 x 16 takes three calls, and between them the object reports a mix of old and new
// sizes.
#define QOR_IIMAGE_TEXTURE3D_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Height) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Depth) \
    X(qor::ImageTexture3DReserved*, getImageTexture3DReserved, (), (), const)

// ---- uniform buffers, their descriptors and vertex layouts

// Values and descriptors by uniform ID; the buffer and the descriptor take over the caller's
// reference of what is inserted.
#define QOR_IUNIFORM_BUFFER_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, Name) \
    X(bool_t, insertUniformValue, (uint32_t uniformID, qor::IVariableValueAbstract * value), (uniformID, value), ) \
    X(qor::IVariableValueAbstract*, getUniformValue, (uint32_t uniformID), (uniformID), ) \
    X(void, clearUniformValues, (), (), ) \
    X(qor::IArrayOfObjects*, getUniformValues, (), (), const) \
    X(qor::UniformBufferReserved*, getUniformBufferReserved, (), (), const)

// pushUniformDescriptor takes no ID and reports nothing, while replaceUniformDescriptor addresses
// an entry by uniform ID and returns a bool_t. Since the reference of an inserted descriptor
// passes to this object, a caller that goes on using the descriptor needs a reference of its own.
// getBufferSize has no setter beside it, unlike the name, type name and binding point.
#define QOR_IUNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, Name) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, const qor::String&, TypeName) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, BindingPoint) \
    X(void, pushUniformDescriptor, (qor::IVariableDescriptorAbstract * descriptor), (descriptor), ) \
    X(bool_t, replaceUniformDescriptor, (uint32_t uniformID, qor::IVariableDescriptorAbstract * descriptor), \
      (uniformID, descriptor), ) \
    X(qor::IVariableDescriptorAbstract*, getUniformDescriptor, (uint32_t uniformID), (uniformID), const) \
    X(void, clearUniformDescriptors, (), (), ) \
    X(qor::IArrayOfObjects*, getUniformDescriptors, (), (), const) \
    X(uint32_t, getBufferSize, (), (), const) \
    X(qor::UniformBufferDescriptorReserved*, getUniformBufferDescriptorReserved, (), (), const)

// Shared by the vertex layout and the device vertex buffer, so both offer the same access to the
// map. The typedef is required here: written out as SortedMap<unsigned int, VertexAttributeInfo>,
// the type would be cut at its comma and reach the helper as two arguments, because angle brackets
// do not protect commas in a macro call.
#define QOR_VERTEX_ATTRIBUTES_DESCRIPTORS_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::VertexAttributeInfoMap, VertexAttributesDescriptors)

// For a role other than CUSTOM the format value is also the slot in the layout: POSITION is 0 and
// TEXCOORD1 is 7. CUSTOM is -1 and names no slot, so code that indexes by format must treat it
// apart. The location is passed separately from the format, and the stride has its own setter
// beside insertVertexAttribute.
#define QOR_IVERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(X) \
    X(void, insertVertexAttribute, \
      (qor::VertexAttributeFormatEnum format, qor::VariableTypeEnum type, uint32_t location, uint32_t items), \
      (format, type, location, items), ) \
    QOR_VERTEX_ATTRIBUTES_DESCRIPTORS_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Stride) \
    X(qor::VertexAttributesLayoutReserved*, getVertexAttributesLayoutReserved, (), (), const)

// ---- device-side textures and buffers

#define QOR_IDEVICE_TEXTURE_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    QOR_GRAPHICS_SYSTEM_RESOURCE_OPERATIONS(X, qor::ITexture) \
    X(qor::DeviceTextureReserved*, getDeviceTextureReserved, (), (), const)
// The device link and the system resource are listed once, in QOR_IDEVICE_TEXTURE_OPERATIONS, and
// are not repeated for each dimension.
#define QOR_IDEVICE_TEXTURE1D_OPERATIONS(X) \
    X(qor::DeviceTexture1DReserved*, getDeviceTexture1DReserved, (), (), const)
// Width, height, internal format and atlas belong to the image list,
// QOR_IDEVICE_IMAGE_TEXTURE2D_OPERATIONS, not to this level.
#define QOR_IDEVICE_TEXTURE2D_OPERATIONS(X) \
    X(qor::DeviceTexture2DReserved*, getDeviceTexture2DReserved, (), (), const)
// As in the 1D and 2D lists, the companion type is what sets this entry apart.
#define QOR_IDEVICE_TEXTURE3D_OPERATIONS(X) \
    X(qor::DeviceTexture3DReserved*, getDeviceTexture3DReserved, (), (), const)

// The device side has a settable internal format next to the width, whereas the system-side 1D
// image lists a width alone. The two pairs and the companion getter make five entries.
#define QOR_IDEVICE_IMAGE_TEXTURE1D_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::PixelFormatEnum, InternalFormat) \
    X(qor::DeviceImageTexture1DReserved*, getDeviceImageTexture1DReserved, (), (), const)

// The atlas holds one device sub-texture per cell, made on first use.
#define QOR_IDEVICE_IMAGE_TEXTURE2D_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Height) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::PixelFormatEnum, InternalFormat) \
    X(qor::IArrayOfObjects*, getTextureAtlas, (), (), const) \
    X(qor::IArrayOfObjects*, getMutableTextureAtlas, (bool_t addRef), (addRef), ) \
    X(void, clearTextureAtlas, (), (), ) \
    X(qor::DeviceImageTexture2DReserved*, getDeviceImageTexture2DReserved, (), (), const)

// Four pairs and the companion getter make nine entries. The atlas operations are found in the 2D
// image list alone, so code written against the atlas cannot be carried over to volumes.
#define QOR_IDEVICE_IMAGE_TEXTURE3D_OPERATIONS(X) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Width) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Height) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, uint32_t, Depth) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::PixelFormatEnum, InternalFormat) \
    X(qor::DeviceImageTexture3DReserved*, getDeviceImageTexture3DReserved, (), (), const)

// The buffers list their own operations before the device link, except the uniform buffer.
#define QOR_IDEVICE_VERTEX_BUFFER_OPERATIONS(X) \
    QOR_VERTEX_ATTRIBUTES_DESCRIPTORS_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceVertexBufferReserved*, getDeviceVertexBufferReserved, (), (), const)

// The last argument of getNumOfIndices is empty, which makes it a non-const operation: it cannot
// be called through a const pointer or reference, unlike getType. The count has no setter here,
// while the type of the indices has one.
#define QOR_IDEVICE_INDEX_BUFFER_OPERATIONS(X) \
    X(uint32_t, getNumOfIndices, (), (), ) \
    QOR_GRAPHICS_PAIR_OPERATIONS(X, qor::VariableTypeEnum, Type) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceIndexBufferReserved*, getDeviceIndexBufferReserved, (), (), const)

// The system resource helper is the one the device textures use, here with IUniformBuffer as its
// type, so getSystemResource returns a qor::IUniformBuffer* and needs no cast from a common base.
// Its addRef flag decides whether the caller receives a counted reference that it must release.
#define QOR_IDEVICE_UNIFORM_BUFFER_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    QOR_GRAPHICS_SYSTEM_RESOURCE_OPERATIONS(X, qor::IUniformBuffer) \
    X(qor::DeviceUniformBufferReserved*, getDeviceUniformBufferReserved, (), (), const)

// This list has no system resource pair, unlike the uniform buffer's, so the device link and the
// companion getter are all it adds: three entries.
#define QOR_IDEVICE_PATH_BUFFER_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DevicePathBufferReserved*, getDevicePathBufferReserved, (), (), const)

// The shape is the path buffer's; the list stays separate because the companion getter carries its
// own name and result type.
#define QOR_IDEVICE_STORAGE_BUFFER_OPERATIONS(X) \
    QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::DeviceStorageBufferReserved*, getDeviceStorageBufferReserved, (), (), const)

#endif
