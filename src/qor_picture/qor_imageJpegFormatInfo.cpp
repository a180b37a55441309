/*
 * Holds the JPEG export settings, a quality byte and a progressive flag, on top of the
 * native-format base class. Copying, reading and writing each run the base class's step first and
 * then handle the two fields, in the order quality, progressive. Construction also creates a
 * reserved companion object that the destructor releases.
 */
#include "qor_imageJpegFormatInfo.h"

#include "qor_serializedField.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(qualityKey, "quality")
QOR_SERIALIZED_KEY(progressiveKey, "progressive")

} // namespace

JpegFormatInfo::JpegFormatInfo() : m_quality(DEFAULT_QUALITY), m_progressive(0), m_jpegFormatInfoReserved(nullptr)
{
    WNativeFormatInfo::initObjectInterface();
    // The companion is given this object, so each instance needs its own.
    m_jpegFormatInfoReserved = new JpegFormatInfoBackwardsReserved(this);
    JpegFormatInfo::init_This();
}

JpegFormatInfo::~JpegFormatInfo()
{
    // The companion is still present while release_This runs and is let go afterwards.
    JpegFormatInfo::release_This();
    m_jpegFormatInfoReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(JpegFormatInfo, WNativeFormatInfo, IJpegFormatInfo, QOR_JPEG_FORMAT_INFO_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(JpegFormatInfo)

void JpegFormatInfo::init_This()
{
    m_quality = DEFAULT_QUALITY;
    m_progressive = 0;
}

void JpegFormatInfo::release_This() {}

void JpegFormatInfo::copy_Backwards(const JpegFormatInfo* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WNativeFormatInfo::copy_Backwards(p_src);
    // The reserved pointer is left out of the copy, because the destination's companion was built
    // for the destination.
    m_quality = p_src->m_quality;
    m_progressive = p_src->m_progressive;
}

bool_t JpegFormatInfo::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WNativeFormatInfo::readSerialized_Backwards(deserializer)) return 0;
    bool_t found = 0;
    // The return value alone decides failure; found is filled by both reads but not consulted.
    if (!deserializer->readSingleUInt8Variable(qualityKey(), found, m_quality, nullptr)) return 0;
    return deserializer->readSingleBooleanVariable(progressiveKey(), found, m_progressive, nullptr);
}

bool_t JpegFormatInfo::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    // The flags pass through unchanged to the base and both fields, and the first failure stops
    // the writing.
    if (!WNativeFormatInfo::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleUInt8Field(serializer, qualityKey(), m_quality, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleBooleanField(serializer, progressiveKey(), m_progressive, propertyPass, headerPass, headerFlag);
}

unsigned char JpegFormatInfo::getQuality() const { return m_quality; }
void JpegFormatInfo::setQuality(unsigned char quality) { m_quality = quality; }
bool_t JpegFormatInfo::isProgressive() const { return m_progressive; }
void JpegFormatInfo::setProgressive(bool_t progressive) { m_progressive = progressive; }
JpegFormatInfoReserved* JpegFormatInfo::getJpegFormatInfoReserved() const { return m_jpegFormatInfoReserved; }

} // namespace qor
