/*
 * Implements the image texture node by hand and the shader-program node from its field list. The
 * image node's constructor and init_This set the same defaults; copy, read and write then treat
 * the MaterialNode part first and the node's own fields after it. The texture is held as a GUID,
 * which one walk reports as a resource and another swaps for a new one. A field added to the image
 * node has to be entered by hand in each of these methods.
 */
#include "qor_materialTextureNodes.h"

#include "qor_materialFields.h"

namespace qor {

namespace {

namespace imageTextureNodeKeys {
// A namespace of their own keeps short names such as texture and extend out of the rest of the
// file; the read and write methods bring them in with a using directive. The key subsampling
// belongs to m_sampling, the one field whose key differs from its member name.
QOR_SERIALIZED_KEY(texture, "texture")
QOR_SERIALIZED_KEY(texCoordIndex, "texCoordIndex")
QOR_SERIALIZED_KEY(texCoordInPixels, "texCoordInPixels")
QOR_SERIALIZED_KEY(subImageID, "subImageID")
QOR_SERIALIZED_KEY(srcRect, "srcRect")
QOR_SERIALIZED_KEY(useSrcRect, "useSrcRect")
QOR_SERIALIZED_KEY(transform, "transform")
QOR_SERIALIZED_KEY(absoluteCoords, "absoluteCoords")
QOR_SERIALIZED_KEY(extend, "extend")
QOR_SERIALIZED_KEY(filtering, "filtering")
QOR_SERIALIZED_KEY(subsampling, "subsampling")
} // namespace imageTextureNodeKeys

// Kept apart from the keys because it is no field of the node: it is the category under which the
// texture's GUID is reported.
QOR_SERIALIZED_KEY(texturesCategory, "Textures")

} // namespace

// The initialiser list gives the plain fields values from the start; the four control members are
// default-constructed and get theirs from init_This.
ImageTexture2DMaterialNode::ImageTexture2DMaterialNode()
    : m_texCoordIndex(VALUE_CONTROL_UNBOUND), m_texCoordInPixels(1), m_useSrcRect(0), m_absoluteCoords(0),
      m_extend(EXTEND_NONE), m_filtering(FILTERING_LINEAR), m_sampling(SAMPLING_NONE),
      m_imageTextureNodeReserved(nullptr)
{
    // Receives this while the constructor is still running, before init_This has set the control
    // members.
    m_imageTextureNodeReserved = new ImageTexture2DMaterialNodeBackwardsReserved(this);
    ImageTexture2DMaterialNode::init_This();
}

// Clears the fields while the reserved object still exists, then gives that object up through
// release().
ImageTexture2DMaterialNode::~ImageTexture2DMaterialNode()
{
    ImageTexture2DMaterialNode::release_This();
    m_imageTextureNodeReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ImageTexture2DMaterialNode, MaterialNode, IImageTexture2DMaterialNode,
                                QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID)
QOR_DEFINE_OBJECT_WRITE_FRAME(ImageTexture2DMaterialNode)
QOR_DEFINE_OBJECT_CLEARING_READ(ImageTexture2DMaterialNode)

void ImageTexture2DMaterialNode::init_This()
{
    // The first argument is the static value, the second the slot. With an empty reference and an
    // unbound slot, a new node names no texture at all.
    m_texture = AttributeControl<ObjectGUIDReference>(ObjectGUIDReference(), VALUE_CONTROL_UNBOUND);
    // A plain index rather than a control, but it uses the same marker for having no value.
    m_texCoordIndex = VALUE_CONTROL_UNBOUND;
    m_texCoordInPixels = 1;
    // The marker appears twice with different roles: first as the static sub-image ID, meaning
    // that none is chosen, then as the slot.
    m_subImageID = AttributeControl<unsigned int>(VALUE_CONTROL_UNBOUND, VALUE_CONTROL_UNBOUND);
    m_srcRect = AttributeControl<Rect<float> >(Rect<float>(), VALUE_CONTROL_UNBOUND);
    // The source rect counts only as stored data until this flag is set, so m_srcRect can hold a
    // value while the flag is 0.
    m_useSrcRect = 0;
    m_transform = UniformControl<Matrix3x3<float> >(Matrix3x3<float>(), VALUE_CONTROL_UNBOUND);
    m_absoluteCoords = 0;
    m_extend = EXTEND_NONE;
    m_filtering = FILTERING_LINEAR;
    m_sampling = SAMPLING_NONE;
}

// Clears the four control members only. The flags, enumerations and m_texCoordIndex keep their
// last values until init_This sets them again.
void ImageTexture2DMaterialNode::release_This()
{
    m_texture.clear();
    m_subImageID.clear();
    m_srcRect.clear();
    m_transform.clear();
}

// The texture reference takes the GUID and slot only: the copy is resolved again.
void ImageTexture2DMaterialNode::copy_Backwards(const ImageTexture2DMaterialNode* p_src)
{
    // The source must exist, since every step below reads from it.
    QOR_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    // m_imageTextureNodeReserved is missing from these assignments on purpose: it was created for
    // this node, and sharing it would have two destructors release it.
    m_texture = p_src->m_texture;
    m_texCoordIndex = p_src->m_texCoordIndex;
    m_texCoordInPixels = p_src->m_texCoordInPixels;
    m_subImageID = p_src->m_subImageID;
    m_srcRect = p_src->m_srcRect;
    m_useSrcRect = p_src->m_useSrcRect;
    m_transform = p_src->m_transform;
    m_absoluteCoords = p_src->m_absoluteCoords;
    m_extend = p_src->m_extend;
    m_filtering = p_src->m_filtering;
    m_sampling = p_src->m_sampling;
}

// The static texture is a resource of the textures category whenever it is named, bound slot or not.
void ImageTexture2DMaterialNode::collectResourceGUIDReferences(bool_t recursive,
                                                               HashMultiSet<String, guid_t>& references) const
{
    // Adds the base class's references to the same set before this node's own.
    MaterialNode::collectResourceGUIDReferences(recursive, references);
    const guid_t& guid = m_texture.staticValue.getGUID();
    // A node with no static texture adds nothing, so the set holds no null GUIDs from here.
    // Several nodes naming one texture each make their own call, which the multiset type allows
    // for.
    if (!isNullGUID(guid)) references.pushBack(texturesCategory(), guid, nullptr);
}

void ImageTexture2DMaterialNode::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    // The texture GUID is not added to this list; this class reports it through
    // collectResourceGUIDReferences.
    MaterialNode::collectGUIDsWhereAvailable(recursive, guids);
}

// Changes the static texture's GUID only, leaving the slot alone. With A mapped to B, a node
// naming A names B afterwards, and a node whose GUID is not in the map stays as it was.
void ImageTexture2DMaterialNode::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    MaterialNode::replaceGUIDsWhereAvailable(recursive, oldToNew);
    const guid_t& guid = m_texture.staticValue.getGUID();
    // Leaves a node without a static texture as it is, whatever the map holds.
    if (isNullGUID(guid)) return;
    auto found = oldToNew.find(guid);
    if (found != oldToNew.end()) m_texture.staticValue.setGUID(found->m_second);
}

// Every key in the element pass of a text format.
bool_t ImageTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                             bool_t headerPass, bool_t& headerFlag)
{
    using namespace imageTextureNodeKeys;
    // The first failing writer ends the chain and its 0 is the result. Plain values go through the
    // Content writers, unlike the stage flags, which use writeSingleBooleanField and so become
    // attributes; replacing one here would move its key to another pass.
    return MaterialNode::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           writeMemberField(serializer, texture(), m_texture, propertyPass, headerPass, headerFlag) &&
           writeContentUInt32Field(serializer, texCoordIndex(), m_texCoordIndex, propertyPass, headerPass,
                                   headerFlag) &&
           writeContentBooleanField(serializer, texCoordInPixels(), m_texCoordInPixels, propertyPass, headerPass,
                                    headerFlag) &&
           writeMemberField(serializer, subImageID(), m_subImageID, propertyPass, headerPass, headerFlag) &&
           writeMemberField(serializer, srcRect(), m_srcRect, propertyPass, headerPass, headerFlag) &&
           writeContentBooleanField(serializer, useSrcRect(), m_useSrcRect, propertyPass, headerPass, headerFlag) &&
           writeMemberField(serializer, transform(), m_transform, propertyPass, headerPass, headerFlag) &&
           writeContentBooleanField(serializer, absoluteCoords(), m_absoluteCoords, propertyPass, headerPass,
                                    headerFlag) &&
           writeContentEnumerationField(serializer, extend(), m_extend, propertyPass, headerPass, headerFlag,
                                        &constantMapCallbackExtendEnum) &&
           writeContentEnumerationField(serializer, filtering(), m_filtering, propertyPass, headerPass, headerFlag,
                                        &constantMapCallbackFilteringEnum) &&
           writeContentEnumerationField(serializer, subsampling(), m_sampling, propertyPass, headerPass, headerFlag,
                                        &constantMapCallbackSamplingEnum);
}

// Absent keys keep their defaults, but an absent enumeration reads as 0.
bool_t ImageTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* deserializer)
{
    using namespace imageTextureNodeKeys;
    // One variable serves all the plain reads, each overwriting the last. It is not examined, so a
    // key reported as absent is not treated as an error here.
    bool_t found = 0;
    // Fields are read in the order they are written. A failure part way leaves the earlier fields
    // with new values and the later ones untouched, so after a 0 the node may hold a mixture.
    return MaterialNode::readSerialized_Backwards(deserializer) &&
           readMemberField(deserializer, texture(), m_texture) &&
           deserializer->readSingleUInt32Variable(texCoordIndex(), found, m_texCoordIndex, nullptr) &&
           deserializer->readSingleBooleanVariable(texCoordInPixels(), found, m_texCoordInPixels, nullptr) &&
           readMemberField(deserializer, subImageID(), m_subImageID) &&
           readMemberField(deserializer, srcRect(), m_srcRect) &&
           deserializer->readSingleBooleanVariable(useSrcRect(), found, m_useSrcRect, nullptr) &&
           readMemberField(deserializer, transform(), m_transform) &&
           deserializer->readSingleBooleanVariable(absoluteCoords(), found, m_absoluteCoords, nullptr) &&
           readEnumerationField(deserializer, extend(), &constantMapCallbackExtendEnum, m_extend) &&
           readEnumerationField(deserializer, filtering(), &constantMapCallbackFilteringEnum, m_filtering) &&
           readEnumerationField(deserializer, subsampling(), &constantMapCallbackSamplingEnum, m_sampling);
}

// For the control types: access by reference, with a mutable getter so that a caller can change a
// static value or slot in place. Type must have no comma of its own, as angle brackets do not stop
// the preprocessor from splitting arguments.
#define QOR_IMAGE_TEXTURE_NODE_VALUE(Type, Name, member) \
    const Type& ImageTexture2DMaterialNode::get##Name() const { return member; } \
    Type& ImageTexture2DMaterialNode::getMutable##Name() { return member; } \
    void ImageTexture2DMaterialNode::set##Name(const Type& value) { member = value; }
// For small values, passed and returned by value. The getter's name is a separate argument because
// flags use has: hasUseSrcRect with UseSrcRect gives hasUseSrcRect() and setUseSrcRect(bool_t).
#define QOR_IMAGE_TEXTURE_NODE_PAIR(Type, getter, Name, member) \
    Type ImageTexture2DMaterialNode::getter() const { return member; } \
    void ImageTexture2DMaterialNode::set##Name(Type value) { member = value; }
// These setters and mutable getters only touch the member; setting a source rect, for example,
// does not also set m_useSrcRect.
QOR_IMAGE_TEXTURE_NODE_VALUE(AttributeControl<ObjectGUIDReference>, Texture, m_texture)
QOR_IMAGE_TEXTURE_NODE_VALUE(AttributeControl<unsigned int>, SubImageID, m_subImageID)
QOR_IMAGE_TEXTURE_NODE_VALUE(AttributeControl<Rect<float> >, SrcRect, m_srcRect)
QOR_IMAGE_TEXTURE_NODE_VALUE(UniformControl<Matrix3x3<float> >, Transform, m_transform)
QOR_IMAGE_TEXTURE_NODE_PAIR(uint32_t, getTexCoordIndex, TexCoordIndex, m_texCoordIndex)
QOR_IMAGE_TEXTURE_NODE_PAIR(bool_t, hasTexCoordInPixels, TexCoordInPixels, m_texCoordInPixels)
QOR_IMAGE_TEXTURE_NODE_PAIR(bool_t, hasUseSrcRect, UseSrcRect, m_useSrcRect)
QOR_IMAGE_TEXTURE_NODE_PAIR(bool_t, hasAbsoluteCoords, AbsoluteCoords, m_absoluteCoords)
QOR_IMAGE_TEXTURE_NODE_PAIR(ExtendEnum, getExtend, Extend, m_extend)
QOR_IMAGE_TEXTURE_NODE_PAIR(FilteringEnum, getFiltering, Filtering, m_filtering)
QOR_IMAGE_TEXTURE_NODE_PAIR(SamplingEnum, getSampling, Sampling, m_sampling)
#undef QOR_IMAGE_TEXTURE_NODE_VALUE
#undef QOR_IMAGE_TEXTURE_NODE_PAIR

ImageTexture2DMaterialNodeReserved* ImageTexture2DMaterialNode::getImageTexture2DMaterialNodeReserved() const
{
    // The object still belongs to the node, so the pointer must not be used after the node is
    // destroyed unless the caller holds its own reference.
    return m_imageTextureNodeReserved;
}

// ---- qor::ShaderProgramTexture2DMaterialNode

QOR_SHADER_PROGRAM_NODE_LEVEL(QOR_DEFINE_MATERIAL_NODE_LEVEL)
#define QOR_SHADER_PROGRAM_NODE_ACCESSORS(kind, Type, member, Name, key, defaultValue) \
    QOR_NODE_FIELD_ACCESSORS_OF(ShaderProgramTexture2DMaterialNode, kind, Type, member, Name)
QOR_SHADER_PROGRAM_NODE_FIELDS(QOR_SHADER_PROGRAM_NODE_ACCESSORS)
#undef QOR_SHADER_PROGRAM_NODE_ACCESSORS

} // namespace qor
