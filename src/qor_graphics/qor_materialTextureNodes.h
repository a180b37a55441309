// The material nodes that paint with a texture: the image texture node names a 2D image texture by
// GUID (or a texture slot of the element), with atlas cell, source rect, placement and sampling; the
// shader-program node carries the program text that paints its virtual texture.
#ifndef QOR_GRAPHICS_MATERIAL_TEXTURE_NODES_H
#define QOR_GRAPHICS_MATERIAL_TEXTURE_NODES_H

#include "qor_geometry.h"
#include "qor_materialEnumerations.h"
#include "qor_materialNodeLevel.h"
#include "qor_materialNodes.h"

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(ImageTexture2DMaterialNodeBackwardsReserved, ImageTexture2DMaterialNode,
                                  IImageTexture2DMaterialNode, ImageTexture2DMaterialNodeReserved)

class ImageTexture2DMaterialNode : public MaterialNode, public virtual IImageTexture2DMaterialNode {
public:
    ImageTexture2DMaterialNode();
    ~ImageTexture2DMaterialNode() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IIMAGE_TEXTURE2D_MATERIAL_NODE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const ImageTexture2DMaterialNode* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    AttributeControl<ObjectGUIDReference> m_texture;
    uint32_t m_texCoordIndex;
    bool_t m_texCoordInPixels;
    AttributeControl<unsigned int> m_subImageID;
    AttributeControl<Rect<float> > m_srcRect;
    bool_t m_useSrcRect;
    UniformControl<Matrix3x3<float> > m_transform;
    bool_t m_absoluteCoords;
    ExtendEnum m_extend;
    FilteringEnum m_filtering;
    SamplingEnum m_sampling;
    ImageTexture2DMaterialNodeBackwardsReserved* m_imageTextureNodeReserved;

private:
    ImageTexture2DMaterialNode(const ImageTexture2DMaterialNode&) = delete;
    ImageTexture2DMaterialNode& operator=(const ImageTexture2DMaterialNode&) = delete;
};

// The program text is kept verbatim; the GPU device pastes it ahead of a function calling mainFunction
// with the fragment's pixel coordinate and the texture size. Its inputs are stored, not relocated.
#define QOR_SHADER_PROGRAM_NODE_FIELDS(X) \
    X(VALUE, RectSize<float>, m_textureSize, TextureSize, "textureSize", RectSize<float>(128.0f, 128.0f)) \
    QOR_TEXTURE_PLACEMENT_FIELDS(X) \
    X(INPUTS, Array<ObjectInputGUIDReference>, m_inputs, Inputs, "inputs", ) \
    X(STRING, String, m_shaderCode, ShaderCode, "shaderCode", ) \
    X(STRING, String, m_mainFunction, MainFunction, "mainFunction", )
#define QOR_SHADER_PROGRAM_NODE_LEVEL(X) \
    X(ShaderProgramTexture2DMaterialNode, MaterialNode, QOR_ISHADER_PROGRAM_TEXTURE2D_MATERIAL_NODE_OPERATIONS, \
      QOR_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, QOR_SHADER_PROGRAM_NODE_FIELDS)
QOR_SHADER_PROGRAM_NODE_LEVEL(QOR_DECLARE_MATERIAL_NODE_LEVEL)

} // namespace qor

#endif
