/*
 * Holds video frames as reference-counted records, packed (a byte array) or unpacked (image
 * objects), and supplies a copyable, serializable codec description. A frame offers getters, while
 * changes go through the companion object that its constructor creates and its destructor
 * releases; both work on the same fields. Images, GPU objects and diffmaps are counted members:
 * setting one takes a reference and release_This gives it back. Packed frames also copy, write and
 * read themselves, base level first and with the same keys in both directions. The decoder,
 * encoder and descriptor classes have a lifecycle, but their codec operations return 0.
 */
#include "qor_frame.h"

#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(widthKey, "width")
QOR_SERIALIZED_KEY(heightKey, "height")
QOR_SERIALIZED_KEY(packedDataKey, "packedData")
QOR_SERIALIZED_KEY(diffmapKey, "diffmap")

// Holds one reference on object: the new one first, so that setting the held object again keeps it.
template <class T>
void replaceCountedMember(T*& member, T* object)
{
    // With a single reference held and the same object passed again, the count runs 1, 2, 1; in
    // the other order it would pass through 0. A null object just empties the member.
    if (object != nullptr) object->addRef();
    if (member != nullptr) member->release();
    member = object;
}

// With addRef set, the caller receives a reference of its own and must release it; without it, the
// pointer is borrowed and lasts only as long as something else holds the object.
template <class T>
T* heldObject(T* member, bool_t addRef)
{
    if (addRef && member != nullptr) member->addRef();
    return member;
}

// Nulling the member makes a second call harmless, so release_This may run before the destructor
// runs it again.
template <class T>
void releaseMember(T*& member)
{
    if (member != nullptr) member->release();
    member = nullptr;
}

} // namespace

// ---- FrameCodecInfo

// (field, written as a property of the record)
#define QOR_FRAME_CODEC_INFO_STRINGS(X) \
    X(codecName, 1) \
    X(codecLongName, 1) \
    X(codecDescription, 0)
// The second column is the default value here, not the property mark it is in the string list.
// List order is also the order of reading and writing, so moving an entry changes the serialized
// sequence. A new entry needs a field of that name and a constructor parameter named after it with
// Value appended.
#define QOR_FRAME_CODEC_INFO_FLAGS(X) \
    X(planesModelSingle, 0) \
    X(planesModel420, 1) \
    X(planesModel410, 0) \
    X(planesModel411, 0) \
    X(planesModel422, 0) \
    X(planesModel444, 0) \
    X(colorSpaceRGB, 0) \
    X(colorSpaceBT601, 1) \
    X(colorSpaceBT601FullRange, 0) \
    X(colorSpaceBT709, 0) \
    X(colorSpaceBT709FullRange, 0) \
    X(codecProfileBaseline, 1) \
    X(codecProfileMain, 1) \
    X(codecProfileHigh, 1) \
    X(variableQuality, 1) \
    X(lossless, 0)

// The flags take the second column of their list: planesModel420, colorSpaceBT601, the three
// codecProfile flags and variableQuality start at 1, the rest at 0. The strings keep what their
// own constructor gives them.
FrameCodecInfo::FrameCodecInfo()
{
#define QOR_FRAME_CODEC_INFO_DEFAULT(field, value) field = value;
    QOR_FRAME_CODEC_INFO_FLAGS(QOR_FRAME_CODEC_INFO_DEFAULT)
#undef QOR_FRAME_CODEC_INFO_DEFAULT
}

FrameCodecInfo::FrameCodecInfo(const String& codecNameValue, const String& codecLongNameValue,
                               const String& codecDescriptionValue, bool_t planesModelSingleValue,
                               bool_t planesModel420Value, bool_t planesModel410Value, bool_t planesModel411Value,
                               bool_t planesModel422Value, bool_t planesModel444Value, bool_t colorSpaceRGBValue,
                               bool_t colorSpaceBT601Value, bool_t colorSpaceBT601FullRangeValue,
                               bool_t colorSpaceBT709Value, bool_t colorSpaceBT709FullRangeValue,
                               bool_t codecProfileBaselineValue, bool_t codecProfileMainValue,
                               bool_t codecProfileHighValue, bool_t variableQualityValue, bool_t losslessValue)
    : codecName(codecNameValue), codecLongName(codecLongNameValue), codecDescription(codecDescriptionValue)
{
// Pairs field and parameter by name rather than by position: lossless becomes lossless =
// losslessValue. The default in the second column is ignored.
#define QOR_FRAME_CODEC_INFO_ARGUMENT(field, value) field = field##Value;
    QOR_FRAME_CODEC_INFO_FLAGS(QOR_FRAME_CODEC_INFO_ARGUMENT)
#undef QOR_FRAME_CODEC_INFO_ARGUMENT
}

// Delegating first gives the flags defined values before the copy overwrites them.
FrameCodecInfo::FrameCodecInfo(const FrameCodecInfo& other) : FrameCodecInfo() { copy_Backwards(other); }

FrameCodecInfo& FrameCodecInfo::operator=(const FrameCodecInfo& other)
{
    copy_Backwards(other);
    return *this;
}

FrameCodecInfo::~FrameCodecInfo() {}

void FrameCodecInfo::copy_Backwards(const FrameCodecInfo& other)
{
// One macro serves both lists because it ignores the second column, whatever that means in each.
#define QOR_FRAME_CODEC_INFO_COPY(field, property) field = other.field;
    QOR_FRAME_CODEC_INFO_STRINGS(QOR_FRAME_CODEC_INFO_COPY)
    QOR_FRAME_CODEC_INFO_FLAGS(QOR_FRAME_CODEC_INFO_COPY)
#undef QOR_FRAME_CODEC_INFO_COPY
}

bool_t FrameCodecInfo::readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }

// Stops at the first call that fails, leaving the fields read so far already changed. The found
// result is overwritten by each call and not tested, so only the return values decide success.
bool_t FrameCodecInfo::readSerialized_This(IDeserializer* deserializer)
{
    bool_t found = 0;
#define QOR_FRAME_CODEC_INFO_READ_STRING(field, property) \
    if (!deserializer->readSingleStringVariable(#field, found, field, nullptr)) return 0;
#define QOR_FRAME_CODEC_INFO_READ_FLAG(field, value) \
    if (!deserializer->readSingleBooleanVariable(#field, found, field, nullptr)) return 0;
    QOR_FRAME_CODEC_INFO_STRINGS(QOR_FRAME_CODEC_INFO_READ_STRING)
    QOR_FRAME_CODEC_INFO_FLAGS(QOR_FRAME_CODEC_INFO_READ_FLAG)
#undef QOR_FRAME_CODEC_INFO_READ_STRING
#undef QOR_FRAME_CODEC_INFO_READ_FLAG
    return 1;
}

bool_t FrameCodecInfo::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The lambda receives the pass from runWritePasses, while headerPass and headerFlag stay those
    // of the caller throughout.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
    });
}

// The two names are properties of the record; the description and the flags are its children.
bool_t FrameCodecInfo::writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                            bool_t& headerFlag)
{
    // Binary output ignores the pass and takes the fields in list order. Otherwise a string is
    // written when propertyPass equals its mark: codecName in pass 1, codecDescription in pass 0.
    // The comparison is by equality, so propertyPass has to be exactly 0 or 1.
    const bool_t binary = serializer->isBinaryFormat();
#define QOR_FRAME_CODEC_INFO_WRITE_STRING(field, property) \
    if (headerPass) { \
        if (!serializer->writeHeaderSingleStringVariable(#field, field, headerFlag)) return 0; \
    } else if (binary || propertyPass == (property)) { \
        if (!serializer->writeSingleStringVariable(#field, field, property, nullptr)) return 0; \
    }
// The second column must not be used as a property mark here: planesModel420 has 1 there as its
// default, yet is written as a child like the other flags.
#define QOR_FRAME_CODEC_INFO_WRITE_FLAG(field, value) \
    if (headerPass) { \
        if (!serializer->writeHeaderSingleBooleanVariable(#field, field, headerFlag)) return 0; \
    } else if (binary || !propertyPass) { \
        if (!serializer->writeSingleBooleanVariable(#field, field, 0, nullptr)) return 0; \
    }
    QOR_FRAME_CODEC_INFO_STRINGS(QOR_FRAME_CODEC_INFO_WRITE_STRING)
    QOR_FRAME_CODEC_INFO_FLAGS(QOR_FRAME_CODEC_INFO_WRITE_FLAG)
#undef QOR_FRAME_CODEC_INFO_WRITE_STRING
#undef QOR_FRAME_CODEC_INFO_WRITE_FLAG
    return 1;
}

// ---- the frame records


class UnpackedFrameDataCompanion : public InitReleaseReserved<UnpackedFrameData, UnpackedFrameDataReserved> {
public:
    using InitReleaseReserved::InitReleaseReserved;
    void setWidth(uint32_t width) override { m_object->m_width = width; }
    void setHeight(uint32_t height) override { m_object->m_height = height; }
    // The frame takes its own reference, so the caller keeps, and must still release, the one it
    // had. Passing null drops the held image.
    void setSystemMemory(IImage* image) override { replaceCountedMember(m_object->m_systemMemory, image); }
    void setGPUMemory(IObject* object) override { replaceCountedMember(m_object->m_gpuMemory, object); }
    void setDiffmap(IDiffmap* diffmap) override { replaceCountedMember(m_object->m_diffmap, diffmap); }
};

UnpackedFrameData::UnpackedFrameData()
    : m_width(0), m_height(0), m_systemMemory(nullptr), m_gpuMemory(nullptr), m_diffmap(nullptr),
      m_unpackedFrameDataReserved(nullptr)
{
    WObject::initObjectInterface();
    // The companion keeps a pointer back to this frame and is reached through
    // getUnpackedFrameDataReserved.
    m_unpackedFrameDataReserved = new UnpackedFrameDataCompanion(this);
    UnpackedFrameData::init_This();
}

UnpackedFrameData::~UnpackedFrameData()
{
    UnpackedFrameData::release_This();
    m_unpackedFrameDataReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(UnpackedFrameData, WObject, IUnpackedFrameData, QOR_UNPACKED_FRAME_DATA_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(UnpackedFrameData, WObject)

void UnpackedFrameData::init_This()
{
    // Pointers are overwritten without a release, so this suits only a new frame or one that
    // release_This has just emptied; otherwise the held references would leak.
    m_width = 0;
    m_height = 0;
    m_systemMemory = nullptr;
    m_gpuMemory = nullptr;
    m_diffmap = nullptr;
}

void UnpackedFrameData::release_This()
{
    // Only the held objects are given up; width and height keep their values until init_This
    // resets them.
    releaseMember(m_systemMemory);
    releaseMember(m_gpuMemory);
    releaseMember(m_diffmap);
}

uint32_t UnpackedFrameData::getWidth() const { return m_width; }
uint32_t UnpackedFrameData::getHeight() const { return m_height; }
IImage* UnpackedFrameData::getSystemMemory(bool_t addRef) const { return heldObject(m_systemMemory, addRef); }
IObject* UnpackedFrameData::getGPUMemory(bool_t addRef) const { return heldObject(m_gpuMemory, addRef); }
IDiffmap* UnpackedFrameData::getDiffmap(bool_t addRef) const { return heldObject(m_diffmap, addRef); }
UnpackedFrameDataReserved* UnpackedFrameData::getUnpackedFrameDataReserved() const
{
    return m_unpackedFrameDataReserved;
}

class PackedFrameDataCompanion : public BackwardsReserved<PackedFrameData, IPackedFrameData, PackedFrameDataReserved> {
public:
    // The setters reach the frame through m_object without testing it, so an owner is required.
    explicit PackedFrameDataCompanion(PackedFrameData* owner) : BackwardsReserved(owner) { QOR_ASSERT(m_object != NULL); }
    void setWidth(uint32_t width) override { m_object->m_width = width; }
    void setHeight(uint32_t height) override { m_object->m_height = height; }
    // Hands out the frame's own array, so edits through the reference change the frame directly
    // and the reference must not outlive it.
    Array<unsigned char>& getMutablePackedData() override { return m_object->m_packedData; }
    void setPackedData(const Array<unsigned char>& packedData) override { m_object->m_packedData.copy(&packedData); }
    void setDiffmap(IDiffmap* diffmap) override { replaceCountedMember(m_object->m_diffmap, diffmap); }
    // __PRETTY_FUNCTION__ is expanded here, so the signature passed on is that of this override.
    void copy_Backwards(const IPackedFrameData* source) override { copyLevel_Backwards(source, __PRETTY_FUNCTION__); }
};

PackedFrameData::PackedFrameData() : m_width(0), m_height(0), m_diffmap(nullptr), m_packedFrameDataReserved(nullptr)
{
    WObject::initObjectInterface();
    m_packedFrameDataReserved = new PackedFrameDataCompanion(this);
    PackedFrameData::init_This();
}

PackedFrameData::~PackedFrameData()
{
    PackedFrameData::release_This();
    m_packedFrameDataReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(PackedFrameData, WObject, IPackedFrameData, QOR_PACKED_FRAME_DATA_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(PackedFrameData)

void PackedFrameData::init_This()
{
    // The packed bytes are not touched here; release_This is what empties them.
    m_width = 0;
    m_height = 0;
    m_diffmap = nullptr;
}

void PackedFrameData::release_This()
{
    m_packedData.clear();
    releaseMember(m_diffmap);
}

// The copy shares the source's diffmap.
void PackedFrameData::copy_Backwards(const PackedFrameData* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_width = p_src->m_width;
    m_height = p_src->m_height;
    m_packedData.copy(&p_src->m_packedData);
    // Both frames then hold a reference to one diffmap, so either may go first, but a change to
    // that diffmap shows in both. The diffmap held before is released.
    replaceCountedMember(m_diffmap, p_src->m_diffmap);
}

// The sequence is base level, width, height, packedData, diffmap, and readSerialized_Backwards
// follows the same one; change both together. The first failing step ends the write with 0.
bool_t PackedFrameData::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                  bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleUInt32Field(serializer, widthKey(), m_width, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleUInt32Field(serializer, heightKey(), m_height, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeBytesField(serializer, packedDataKey(), m_packedData, propertyPass, headerPass, headerFlag)) return 0;
    // A header pass ends here, so it never reaches the writing of the diffmap itself.
    if (headerPass) {
        headerFlag = 1;
        return writeHeaderSingleObject(serializer, diffmapKey(), m_diffmap, headerFlag);
    }
    // The diffmap is a nested object and is written in the element pass alone; in the other pass,
    // having nothing to add counts as success.
    if (!isElementPass(propertyPass)) return 1;
    return writeSingleObject(serializer, diffmapKey(), m_diffmap);
}

// A failure part way returns 0 and leaves the earlier fields with their new values. As in the
// codec record, found is not examined.
bool_t PackedFrameData::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleUInt32Variable(widthKey(), found, m_width, nullptr)) return 0;
    if (!deserializer->readSingleUInt32Variable(heightKey(), found, m_height, nullptr)) return 0;
    if (!deserializer->readMultipleUInt8Variables(packedDataKey(), found, m_packedData, nullptr)) return 0;
    return readSingleObject(deserializer, diffmapKey(), found, &m_diffmap, String::getConstEmpty());
}

uint32_t PackedFrameData::getWidth() const { return m_width; }
uint32_t PackedFrameData::getHeight() const { return m_height; }
// A view of the frame's own bytes, not a copy: setPackedData, a read or release_This changes what
// the caller sees.
const Array<unsigned char>& PackedFrameData::getPackedData() const { return m_packedData; }
IDiffmap* PackedFrameData::getDiffmap(bool_t addRef) const { return heldObject(m_diffmap, addRef); }
PackedFrameDataReserved* PackedFrameData::getPackedFrameDataReserved() const { return m_packedFrameDataReserved; }

// ---- the codec classes: they code nothing and describe no codec

#define QOR_DEFINE_FRAME_CODEC_LIFECYCLE(Name, Base, OPERATIONS) \
    Name::Name() : m_##Name##Reserved(nullptr) \
    { \
        Base::initObjectInterface(); \
        m_##Name##Reserved = new InitReleaseReserved<Name, Name##Reserved>(this); \
        Name::init_This(); \
    } \
    Name::~Name() \
    { \
        Name::release_This(); \
        m_##Name##Reserved->release(); \
    } \
    Name##Reserved* Name::get##Name##Reserved() const { return m_##Name##Reserved; }
// Expands the constructor, destructor and reserved getter for the listed classes. The member name
// is pasted from the class name, so FrameDecoder needs a member m_FrameDecoderReserved. The
// OPERATIONS argument is accepted to fit the list and not used.
QOR_FRAME_CODEC_CLASSES(QOR_DEFINE_FRAME_CODEC_LIFECYCLE)
#undef QOR_DEFINE_FRAME_CODEC_LIFECYCLE

QOR_DEFINE_OBJECT_NAMES(FrameDecoder, WObject, IFrameDecoder, QOR_FRAME_DECODER_CLASS_GUID)
QOR_DEFINE_OBJECT_NAMES(FrameEncoder, WObject, IFrameEncoder, QOR_FRAME_ENCODER_CLASS_GUID)
QOR_DEFINE_OBJECT_NAMES(FrameDecoderDescriptor, WObjectDescriptor, IFrameDecoderDescriptor,
                        QOR_FRAME_DECODER_DESCRIPTOR_CLASS_GUID)
QOR_DEFINE_OBJECT_NAMES(FrameEncoderDescriptor, WObjectDescriptor, IFrameEncoderDescriptor,
                        QOR_FRAME_ENCODER_DESCRIPTOR_CLASS_GUID)

bool_t FrameDecoder::initialize(const FrameCodecInfo&) { return 0; }
// Zero is also what failed operations return elsewhere here, so a caller has to treat initialize,
// deinitialize and decode alike as not done.
bool_t FrameDecoder::deinitialize() { return 0; }
bool_t FrameDecoder::decode(IPackedFrameData*) { return 0; }

// The parameters are unnamed because none is looked at; the result is 0 for any codec, sizes or
// mode.
bool_t FrameEncoder::initialize(const FrameCodecInfo&, unsigned int, unsigned int, VideoEncodingModeEnum, unsigned int)
{
    return 0;
}
bool_t FrameEncoder::deinitialize() { return 0; }
bool_t FrameEncoder::encode(IUnpackedFrameData*) { return 0; }

// The name is a function-local static because it is returned by reference and must outlive the
// call; each class gets its own, built on first use. matchCodec reports no match and leaves its
// second argument as it was, so callers must not take a result from it.
#define QOR_DEFINE_FRAME_DESCRIPTOR_OPERATIONS(Name) \
    const String& Name::getLibName() const \
    { \
        static const String libName(""); \
        return libName; \
    } \
    bool_t Name::matchCodec(const FrameCodecInfo&, FrameCodecInfo&) { return 0; }
QOR_DEFINE_FRAME_DESCRIPTOR_OPERATIONS(FrameDecoderDescriptor)
QOR_DEFINE_FRAME_DESCRIPTOR_OPERATIONS(FrameEncoderDescriptor)
#undef QOR_DEFINE_FRAME_DESCRIPTOR_OPERATIONS

} // namespace qor
