/*
 * Keeps a colour table as a byte array, a pixel format and an entry count, and converts, copies
 * and serializes it. The format gives the bytes per entry, so init sets count and format and sizes
 * the array from them; resize and changeFormat go through it. Conversion and format changes count
 * entries from the bytes really held, not from the stored count, because the two can differ after
 * a read or with fixed-size data. A format change moves the old entries to a temporary palette and
 * converts them back from there.
 */
#include "qor_palette.h"

#include "qor_image.h"
#include "qor_imagePixelCodec.h"
#include "qor_serializedField.h"

#include <cstring>

namespace qor {

namespace {

const char* const PALETTE_CONVERT_SIGNATURE = "virtual bool_t qor::Palette::convert(qor::IPalette*) const";
const char* const PALETTE_CHANGE_FORMAT_SIGNATURE = "virtual bool_t qor::Palette::changeFormat(qor::PixelFormatEnum)";

// These keys are shared by the write and the read below, so changing one stops stored palettes
// from being read under it.
QOR_SERIALIZED_KEY(numOfIndicesKey, "numOfIndices")
QOR_SERIALIZED_KEY(formatKey, "format")
QOR_SERIALIZED_KEY(dataKey, "data")

bool isPlanarFormat(int32_t value) { return value >= PIXEL_FORMAT_YUV_I420 && value <= PIXEL_FORMAT_YUV_I444; }

// Entry bytes of count entries of the format, or false beyond the memory cap.
bool entryBytes(uint32_t count, const PixelFormatDescriptor& descriptor, uint64_t& bytes)
{
    // Widened before multiplying: 4294967295 entries of 4 bytes give 17179869180, which would wrap
    // in 32 bits and slip under the cap.
    bytes = static_cast<uint64_t>(count) * descriptor.bytesPerPixel;
    return bytes <= PICTURE_MAX_BYTE_SIZE;
}

} // namespace

bool_t constantMapCallbackPalettePixelFormatEnum(String& name, int32_t& value, bool_t nameToValue)
{
    // From number to name, a planar value is refused before the lookup, so name stays untouched.
    // From name to number, the value is known only after the lookup and is tested there.
    if (!nameToValue && isPlanarFormat(value)) return 0;
    // The lookup works on a copy, so a refused name leaves the caller's value as it was.
    int32_t found = value;
    if (!constantMapCallbackPixelFormatEnum(name, found, nameToValue)) return 0;
    if (nameToValue && isPlanarFormat(found)) return 0;
    value = found;
    return 1;
}

Palette::Palette() : m_numOfIndices(0), m_format(PIXEL_FORMAT_RGBA_32), m_paletteReserved(nullptr)
{
    WObject::initObjectInterface();
    m_paletteReserved = new PaletteBackwardsReserved(this);
    Palette::init_This();
}

Palette::~Palette()
{
    // The entries go first, then the reserved object that the constructor created around this
    // palette.
    Palette::release_This();
    m_paletteReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Palette, WObject, IPalette, QOR_PALETTE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Palette)

void Palette::init_This()
{
    // Resets count and format but not the entries; release_This is the half that clears those.
    m_numOfIndices = 0;
    m_format = PIXEL_FORMAT_RGBA_32;
}

void Palette::release_This() { m_data.clear(); }

// Copies the base part, count, format and entries from p_src, which must not be null.
// m_paletteReserved is left out: it belongs to this object and the destructor releases it.
void Palette::copy_Backwards(const Palette* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_numOfIndices = p_src->m_numOfIndices;
    m_format = p_src->m_format;
    m_data.copy(&p_src->m_data);
}

// An unknown format or a size beyond the cap returns with count, format and entries unchanged.
void Palette::init(unsigned int numOfIndices, PixelFormatEnum format)
{
    PixelFormatDescriptor descriptor;
    if (!qor_getPixelFormatDescriptor(format, descriptor)) return;
    uint64_t bytes = 0;
    if (!entryBytes(numOfIndices, descriptor, bytes)) {
        QOR_LOG_WARNING("Palette of %u entries is too large", numOfIndices);
        return;
    }
    m_numOfIndices = numOfIndices;
    m_format = format;
    // Data bound to a fixed size keeps its bytes while count and format still change, so the count
    // may then disagree with the array.
    if (!m_data.isFixedSizeDataBound()) m_data.resize(bytes, 0, 0);
}

void Palette::resize(unsigned int numOfIndices) { init(numOfIndices, m_format); }

bool_t Palette::convert(IPalette* dstPalette) const
{
    if (dstPalette == nullptr) {
        QOR_PICTURE_WARNING(PALETTE_CONVERT_SIGNATURE, "%s", "dstPalette is NULL");
        return 0;
    }
    PixelCodec codec;
    if (!codec.prepare(m_format, dstPalette->getFormat(), false, PixelCodec::PALETTE_SOURCES)) return 0;
    const uint64_t sourceEntryBytes = codec.sourceDescriptor().bytesPerPixel;
    const uint64_t destinationEntryBytes = codec.destinationDescriptor().bytesPerPixel;
    // With 1024 source bytes at 4 per entry and 48 destination bytes at 3, the counts are 256 and
    // 16, so 16 entries are converted. The zero tests guard the division.
    const uint64_t sourceCount = sourceEntryBytes != 0 ? m_data.getSize() / sourceEntryBytes : 0;
    const uint64_t destinationCount = destinationEntryBytes != 0 ? dstPalette->getSize() / destinationEntryBytes : 0;
    const uint64_t count = sourceCount < destinationCount ? sourceCount : destinationCount;
    // Nothing to convert counts as success.
    if (count == 0) return 1;
    codec.convertRow(m_data.getData(), static_cast<unsigned char*>(dstPalette->getData()), static_cast<uint32_t>(count));
    return 1;
}

bool_t Palette::changeFormat(PixelFormatEnum format)
{
    // Refused before the entries move: they would be lost or left unwritten, also where the new
    // entries would pass the memory cap, which init refuses.
    PixelFormatDescriptor descriptor;
    PixelFormatDescriptor newDescriptor;
    uint64_t newBytes = 0;
    const bool known = qor_getPixelFormatDescriptor(m_format, descriptor) && descriptor.bytesPerPixel != 0;
    // 1024 bytes at 4 per entry give 256, even if m_numOfIndices says 300; init then stores 256 as
    // the new count.
    const uint32_t count = known ? static_cast<uint32_t>(m_data.getSize() / descriptor.bytesPerPixel) : 0;
    if (!known || !qor_isPixelFormatConvertDestination(format) || m_data.isFixedSizeDataBound() ||
        !qor_getPixelFormatDescriptor(format, newDescriptor) || !entryBytes(count, newDescriptor, newBytes)) {
        QOR_PICTURE_WARNING(PALETTE_CHANGE_FORMAT_SIGNATURE,
                     "Unable to convert palette entries from format %d to %d", static_cast<int>(m_format),
                     static_cast<int>(format));
        return 0;
    }
    Palette* temporary = new Palette();
    // The old entries must leave m_data before init resizes it for the new format. The temporary
    // also takes the old format, which convert needs to interpret them.
    temporary->m_data.swap(m_data);
    temporary->m_format = m_format;
    temporary->m_numOfIndices = m_numOfIndices;
    // Calling through this interface lets an object that overrides the palette operations handle
    // its own init and data; without one, the palette uses itself.
    IPalette* self = dynamic_cast<IPalette*>(getTLIObject());
    if (self == nullptr) self = this;
    self->init(count, format);
    // The new entries are zero where the conversion writes nothing (the X channel of the 64- and
    // 128-bit X formats), as an image's new pixels are, rather than the new block's bytes.
    if (self->getData() != nullptr && self->getSize() != 0) std::memset(self->getData(), 0, self->getSize());
    const bool_t converted = temporary->convert(self);
    temporary->release();
    return converted;
}

unsigned int Palette::getNumOfIndices() const { return m_numOfIndices; }
void* Palette::getData() const { return m_data.getData(); }
// Size in bytes, not entries.
unsigned long Palette::getSize() const { return m_data.getSize(); }
PixelFormatEnum Palette::getFormat() const { return m_format; }
PaletteReserved* Palette::getPaletteReserved() const { return m_paletteReserved; }

bool_t Palette::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    const int32_t format = m_format;
    if (!writeSingleUInt32Field(serializer, numOfIndicesKey(), m_numOfIndices, propertyPass, headerPass, headerFlag))
        return 0;
    // The callback has no name for planar formats.
    if (!writeSingleInt32Field(serializer, formatKey(), format, propertyPass, headerPass, headerFlag,
                               &constantMapCallbackPalettePixelFormatEnum))
        return 0;
    return writeBytesField(serializer, dataKey(), m_data, propertyPass, headerPass, headerFlag);
}

bool_t Palette::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleUInt32Variable(numOfIndicesKey(), found, m_numOfIndices, nullptr)) return 0;
    // A missing "format" reads as 0.
    int32_t format = 0;
    if (!deserializer->readSingleInt32Variable(formatKey(), found, format, &constantMapCallbackPalettePixelFormatEnum))
        return 0;
    // Assigned only after the format was read successfully, whereas the count is read straight
    // into its field.
    m_format = static_cast<PixelFormatEnum>(format);
    // Taken as stored: lookups are bounded by the real size of the entries.
    return deserializer->readMultipleUInt8Variables(dataKey(), found, m_data, nullptr);
}

} // namespace qor
