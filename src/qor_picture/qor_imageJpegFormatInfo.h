// qor::JpegFormatInfo: the native-format information of JPEG files, with the encoder's quality and a
// progressive flag. Registered under "JpegFormatInfo".
#ifndef QOR_PICTURE_IMAGE_JPEG_FORMAT_INFO_H
#define QOR_PICTURE_IMAGE_JPEG_FORMAT_INFO_H

#include "qor_api_picture.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_coreWrappers.h"

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED_OF(JpegFormatInfoBackwardsReserved, JpegFormatInfo, IJpegFormatInfo,
                                  JpegFormatInfoReserved)

class JpegFormatInfo : public WNativeFormatInfo, public virtual IJpegFormatInfo {
public:
    // The quality of a JPEG export without settings.
    static constexpr unsigned char DEFAULT_QUALITY = 80;

    JpegFormatInfo();
    ~JpegFormatInfo() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IJPEG_FORMAT_INFO_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const JpegFormatInfo* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    unsigned char m_quality;
    bool_t m_progressive;
    JpegFormatInfoBackwardsReserved* m_jpegFormatInfoReserved;

private:
    JpegFormatInfo(const JpegFormatInfo&) = delete;
    JpegFormatInfo& operator=(const JpegFormatInfo&) = delete;
};

} // namespace qor

#endif
