#include "qor_texture.h"

namespace qor {

// The root makes the resource implementation it wraps before its own level is set up.
#define QOR_TEXTURE_BINDS_Texture() WResource::initObjectInterface();
#define QOR_TEXTURE_BINDS_Texture1D()
#define QOR_TEXTURE_BINDS_ImageTexture1D()
#define QOR_TEXTURE_BINDS_Texture2D()
#define QOR_TEXTURE_BINDS_Texture3D()
#define QOR_TEXTURE_BINDS_ImageTexture3D()

#define QOR_TEXTURE_FIELD_INIT(member, Name, key) member = 0;
#define QOR_TEXTURE_FIELD_COPY(member, Name, key) member = p_src->member;
#define QOR_TEXTURE_FIELD_READ(member, Name, key) \
    { \
        static const String fieldKey(key); \
        bool_t found = 0; \
        if (!deserializer->readSingleUInt32Variable(fieldKey, found, member, nullptr)) return 0; \
    }
#define QOR_TEXTURE_FIELD_WRITE(member, Name, key) \
    { \
        static const String fieldKey(key); \
        if (!writeSingleUInt32Field(serializer, fieldKey, member, propertyPass, headerPass, headerFlag)) return 0; \
    }
#define QOR_TEXTURE_FIELD_GET_SET(Class, member, Name) \
    uint32_t Class::get##Name() const { return member; } \
    void Class::set##Name(uint32_t value) { member = value; }

#define QOR_DEFINE_TEXTURE_LEVEL(Class, Base, OPERATIONS, classGUID, FIELDS) \
    Class::Class() : m_textureLevelReserved(nullptr) \
    { \
        QOR_TEXTURE_BINDS_##Class() \
        m_textureLevelReserved = new Class##BackwardsReserved(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        m_textureLevelReserved->release(); \
    } \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY(Class, Base, I##Class, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ(Class) \
    void Class::init_This() { FIELDS(QOR_TEXTURE_FIELD_INIT) } \
    void Class::release_This() {} \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        Base::copy_Backwards(p_src); \
        FIELDS(QOR_TEXTURE_FIELD_COPY) \
    } \
    bool_t Class::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!Base::readSerialized_Backwards(deserializer)) return 0; \
        FIELDS(QOR_TEXTURE_FIELD_READ) \
        return 1; \
    } \
    bool_t Class::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                            bool_t& headerFlag) \
    { \
        if (!Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0; \
        FIELDS(QOR_TEXTURE_FIELD_WRITE) \
        return 1; \
    } \
    Class##Reserved* Class::get##Class##Reserved() const { return m_textureLevelReserved; }

QOR_DEFINE_TEXTURE_LEVEL(Texture, WResource, QOR_ITEXTURE_OPERATIONS, QOR_TEXTURE_CLASS_GUID, QOR_NO_TEXTURE_FIELDS)
QOR_TEXTURE_LEVELS(QOR_DEFINE_TEXTURE_LEVEL)

QOR_TEXTURE_FIELD_GET_SET(ImageTexture1D, m_width, Width)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_width, Width)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_height, Height)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_depth, Depth)

} // namespace qor
