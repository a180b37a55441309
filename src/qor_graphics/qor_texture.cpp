/*
 * Implements the system-side textures and expands the list of device texture handles. The plain
 * levels are generated from one table, with a set of field macros that say how a dimension is
 * initialised, copied, read and written. ImageTexture2D is written out by hand because it owns an
 * image and an atlas of rects, both of which may be absent. Its size, format and pixel operations
 * are passed on to the image, and without one they answer with zero, null or failure. The atlas is
 * created by the first call that needs to change it.
 */
#include "qor_texture.h"

#include "qor_graphicsFields.h"
#include "qor_wrapper.h"

namespace qor {

// These field macros share the prefix QOR_TEXTURE_FIELD that is handed to the class level macro
// below. The dimensions are plain numbers that own nothing, so the release and replace steps are
// empty.
#define QOR_TEXTURE_FIELD_INIT(member, Name, key) member = 0;
#define QOR_TEXTURE_FIELD_RELEASE(member, Name, key)
#define QOR_TEXTURE_FIELD_REPLACE(member, Name, key)
#define QOR_TEXTURE_FIELD_COPY(member, Name, key) member = p_src->member;
// The return leaves the function the macro is expanded in, so one failed field ends the whole
// read. The found flag is not looked at: a missing key is no failure. Braces keep the key and the
// flag local, so several fields can follow each other in one function.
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
// Used once per dimension below, because the class level macro is only given the field list and
// not these accessors.
#define QOR_TEXTURE_FIELD_GET_SET(Class, member, Name) \
    uint32_t Class::get##Name() const { return member; } \
    void Class::set##Name(uint32_t value) { member = value; }

#define QOR_DEFINE_TEXTURE_LEVEL(Class, Base, OPERATIONS, classGUID, FIELDS) \
    QOR_DEFINE_GRAPHICS_CLASS_LEVEL(Class, Base, classGUID, m_textureLevelReserved, FIELDS, QOR_TEXTURE_FIELD)

// The root is expanded on its own as it is not in QOR_TEXTURE_LEVELS, whose entries name it
// directly or indirectly as their base.
QOR_DEFINE_TEXTURE_LEVEL(Texture, WResource, QOR_ITEXTURE_OPERATIONS, QOR_TEXTURE_CLASS_GUID, QOR_NO_TEXTURE_FIELDS)
QOR_TEXTURE_LEVELS(QOR_DEFINE_TEXTURE_LEVEL)

QOR_TEXTURE_FIELD_GET_SET(ImageTexture1D, m_width, Width)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_width, Width)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_height, Height)
QOR_TEXTURE_FIELD_GET_SET(ImageTexture3D, m_depth, Depth)

} // namespace qor

// ---- qor::ImageTexture2D

namespace qor {

namespace {
QOR_SERIALIZED_KEY(imageKey, "image")
QOR_SERIALIZED_KEY(textureAtlasRectsKey, "textureAtlasRects")

// Without an image: no pixel format.
constexpr PixelFormatEnum NO_PIXEL_FORMAT = static_cast<PixelFormatEnum>(-1);
} // namespace

ImageTexture2D::ImageTexture2D() : m_image(nullptr), m_textureAtlas(nullptr), m_imageTexture2DReserved(nullptr)
{
    // The companion is given this object and is made before init_This, which leaves its pointer
    // alone.
    m_imageTexture2DReserved = new ImageTexture2DBackwardsReserved(this);
    ImageTexture2D::init_This();
}

ImageTexture2D::~ImageTexture2D()
{
    ImageTexture2D::release_This();
    // Released rather than deleted, as the companion is reference counted, and last, after this
    // level has let go of its image and atlas.
    m_imageTexture2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(ImageTexture2D, Texture2D, IImageTexture2D, QOR_IMAGE_TEXTURE_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(ImageTexture2D)

void ImageTexture2D::init_This()
{
    // Overwrites the pointers without releasing them, so it may only run while the level holds
    // nothing, as in the constructor or after release_This.
    m_image = nullptr;
    m_textureAtlas = nullptr;
}

void ImageTexture2D::release_This()
{
    clearImageData();
    clearTextureAtlas();
}

void ImageTexture2D::copy_Backwards(const ImageTexture2D* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // The base levels are copied first, then the image and the atlas of this level.
    Texture2D::copy_Backwards(p_src);
    // Drops the old image before the pointer is replaced; otherwise its reference would be lost.
    // If the source has no image, the copy ends up without one too.
    clearImageData();
    // A deep copy: the copy owns its own pixels.
    if (p_src->m_image != nullptr) m_image = dynamic_cast<IImage*>(p_src->m_image->clone());
    if (p_src->m_textureAtlas != nullptr) mutableTextureAtlas().copy(p_src->m_textureAtlas);
}

Array<Rect<int> >& ImageTexture2D::mutableTextureAtlas()
{
    // Writers go through here so that a texture without atlas costs no array. Calling it is enough
    // to create an empty one, so a non-null atlas does not imply that it has rects.
    if (m_textureAtlas == nullptr) m_textureAtlas = new Array<Rect<int> >();
    return *m_textureAtlas;
}

uint32_t ImageTexture2D::getWidth() const { return m_image != nullptr ? m_image->getWidth() : 0; }
uint32_t ImageTexture2D::getHeight() const { return m_image != nullptr ? m_image->getHeight() : 0; }
// No image is told apart from a real format by the value -1, while width and height simply become
// 0.
PixelFormatEnum ImageTexture2D::getFormat() const { return m_image != nullptr ? m_image->getFormat() : NO_PIXEL_FORMAT; }
// Borrowed: no reference is added, and the pointer can go stale once clearImageData or the
// destructor drops the texture's own.
IImage* ImageTexture2D::getImageData() const { return m_image; }
IPalette* ImageTexture2D::getPalette() const { return m_image != nullptr ? m_image->getPalette() : nullptr; }

void ImageTexture2D::initImageData(uint32_t width, uint32_t height, PixelFormatEnum format, PixelFormatEnum paletteFormat,
                                   uint32_t paletteColors)
{
    // An existing image is initialised in place: holders of getImageData keep seeing it.
    if (m_image == nullptr) m_image = qor_createObjectFromAssociatedName<IImage>();
    // Without a class registered for IImage the texture stays without image and the caller gets no
    // result; getImageData tells whether it worked.
    if (m_image == nullptr) return;
    m_image->init(width, height, 0, format, COLOR_SPACE_RGB, paletteFormat, paletteColors);
}

void ImageTexture2D::clearImageData()
{
    // Gives up only the texture's own reference. The pointer is nulled so that a later clear, or
    // the destructor, does not release it twice.
    if (m_image != nullptr) m_image->release();
    m_image = nullptr;
}

void ImageTexture2D::clearColor(const ColorRGBA<float>& color)
{
    if (m_image != nullptr) m_image->clearColor(color);
}

bool_t ImageTexture2D::changeFormat(PixelFormatEnum format, PixelFormatEnum paletteFormat)
{
    // The test and the call are joined, so a texture without image reports failure in the same way
    // as an image that refuses the change.
    return m_image != nullptr && m_image->changeFormat(format, paletteFormat);
}

bool_t ImageTexture2D::changeVerse(bool_t horizontal, bool_t vertical)
{
    return m_image != nullptr && m_image->changeVerse(horizontal, vertical);
}

bool_t ImageTexture2D::changeSize(uint32_t width, uint32_t height, bool_t flag, InterpolationEnum interpolation,
                                  SubsamplingEnum subsampling)
{
    return m_image != nullptr && m_image->changeSize(width, height, flag, interpolation, subsampling);
}

bool_t ImageTexture2D::getColorChannel(IImage* destination) const
{
    // The texture's image is the source of the conversion and the caller's image its destination;
    // setColorChannel runs the same call the other way round.
    return m_image != nullptr && m_image->convert(0, destination, 0, 0);
}

bool_t ImageTexture2D::setColorChannel(const IImage* source)
{
    // The cast is needed because convert is called on the source, which arrives const. The
    // texture's image is the destination and must already exist; none is created here.
    return m_image != nullptr && const_cast<IImage*>(source)->convert(0, m_image, 0, 0);
}

bool_t ImageTexture2D::getAlphaChannel(IImage* destination) const
{
    // Channel 3 is the alpha channel, counted from 0; setAlphaChannel uses the same index.
    return m_image != nullptr && m_image->getChannel(destination, 3);
}

bool_t ImageTexture2D::setAlphaChannel(const IImage* source)
{
    return m_image != nullptr && m_image->setChannel(source, 3);
}

IDataFormatInfo* ImageTexture2D::getColorDataFormatInfo(bool_t addRef) const
{
    return m_image != nullptr ? m_image->getColorDataFormatInfo(addRef) : nullptr;
}

bool_t ImageTexture2D::setColorDataFormatInfo(IDataFormatInfo* info)
{
    if (m_image == nullptr) return 0;
    m_image->setColorDataFormatInfo(info);
    // Success only means that there was an image to hand the info to.
    return 1;
}

IDataFormatInfo* ImageTexture2D::getAlphaDataFormatInfo(bool_t addRef) const
{
    return m_image != nullptr ? m_image->getAlphaDataFormatInfo(addRef) : nullptr;
}

bool_t ImageTexture2D::setAlphaDataFormatInfo(IDataFormatInfo* info)
{
    if (m_image == nullptr) return 0;
    m_image->setAlphaDataFormatInfo(info);
    return 1;
}

const Array<Rect<int> >* ImageTexture2D::getTextureAtlas() const { return m_textureAtlas; }

// Cells row by row; positions accumulate by float addition and every value is truncated, so the
// cells may leave the image's last pixels uncovered.
void ImageTexture2D::pushBackTextureAtlasGrid(uint32_t columns, uint32_t rows)
{
    if (m_image == nullptr) return;
    Array<Rect<int> >& atlas = mutableTextureAtlas();
    // For an image 100 wide and 3 columns the cell width is 33.33: the cells start at 0, 33 and
    // 66, each 33 wide, so the last pixel column stays outside.
    const float cellWidth = static_cast<float>(m_image->getWidth()) / static_cast<float>(columns);
    const float cellHeight = static_cast<float>(m_image->getHeight()) / static_cast<float>(rows);
    // Float division by a zero count does not trap, so the check can follow it; the quotients are
    // dropped unused. The atlas may have been created by then, but stays without new rects.
    if (rows == 0 || columns == 0) return;
    float y = 0.0f;
    for (uint32_t row = 0; row < rows; ++row) {
        float x = 0.0f;
        for (uint32_t column = 0; column < columns; ++column) {
            // Rects are appended, so a second grid follows the first and cell indices continue
            // after it.
            atlas.pushBack(Rect<int>(static_cast<int>(x), static_cast<int>(y), static_cast<int>(cellWidth),
                                     static_cast<int>(cellHeight)));
            x = x + cellWidth;
        }
        y = y + cellHeight;
    }
}

void ImageTexture2D::pushBackTextureAtlasRect(const Rect<int>& rect) { mutableTextureAtlas().pushBack(rect); }

void ImageTexture2D::clearTextureAtlas()
{
    // Deleting null does nothing, so no test is needed; nulling the pointer lets
    // mutableTextureAtlas create a new array later.
    delete m_textureAtlas;
    m_textureAtlas = nullptr;
}

ImageTexture2DReserved* ImageTexture2D::getImageTexture2DReserved() const { return m_imageTexture2DReserved; }

// Everything in the element pass of a text format. An empty atlas declares no rect structure.
bool_t ImageTexture2D::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!Texture2D::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // A missing atlas and an empty one both count as 0 and are written alike, with a null record
    // pointer.
    const uint32_t count = m_textureAtlas != nullptr ? static_cast<uint32_t>(m_textureAtlas->getSize()) : 0;
    const Rect<int>* rects = count != 0 ? m_textureAtlas->getData() : nullptr;
    // Raised in the header pass even when there is neither image nor atlas.
    if (headerPass) headerFlag = 1;
    return writeObjectField(serializer, imageKey(), m_image, propertyPass, headerPass, headerFlag) &&
           writeRecordListField(serializer, textureAtlasRectsKey(), count, rects, propertyPass, headerPass, headerFlag);
}

// An empty stored list leaves no atlas; a failed list leaves none either.
bool_t ImageTexture2D::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Texture2D::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    // Reads straight into the member. The found flag is not checked, so stored data without an
    // image still reads successfully.
    if (!readSingleObject(deserializer, imageKey(), found, &m_image, String::getConstEmpty())) return 0;
    // Read into a local array first, so that the member is only created once the whole list has
    // arrived and holds something.
    Array<Rect<int> > rects;
    if (!readMultipleStructureTypeVariables(deserializer, textureAtlasRectsKey(), found, rects)) return 0;
    if (rects.getSize() != 0) mutableTextureAtlas().copy(&rects);
    return 1;
}

} // namespace qor

namespace qor {

// Expanded in list order, where each handle comes after its base.
QOR_DEVICE_TEXTURE_HANDLES(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
