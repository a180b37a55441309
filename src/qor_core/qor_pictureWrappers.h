// Wrappers of the picture module's interfaces, created by registered name ("Image", "Palette", ...).
// The picture classes themselves derive from WObject, WNativeFormatInfo and WObjectDescriptor, not
// from these.
#ifndef QOR_CORE_PICTURE_WRAPPERS_H
#define QOR_CORE_PICTURE_WRAPPERS_H

#include "qor_api_picture.h"
#include "qor_coreWrappers.h"
#include "qor_pluginWrappers.h"
#include "qor_wrapperLevels.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members). The format-info
// and descriptor wrappers create the picture class by its own name, never through their base
// wrapper's creation.
#define QOR_PICTURE_WRAPPERS(X) \
    X(Image, WObject, QOR_IIMAGE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Diffmap, WObject, QOR_IDIFFMAP_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(Palette, WObject, QOR_IPALETTE_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(JpegFormatInfo, WNativeFormatInfo, QOR_IJPEG_FORMAT_INFO_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(UnpackedFrameData, WObject, QOR_IUNPACKED_FRAME_DATA_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(PackedFrameData, WObject, QOR_IPACKED_FRAME_DATA_OPERATIONS, QOR_WRAPPER_SERIALIZABLE) \
    X(FrameDecoder, WObject, QOR_IFRAME_DECODER_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(FrameEncoder, WObject, QOR_IFRAME_ENCODER_OPERATIONS, QOR_WRAPPER_INIT_RELEASE) \
    X(FrameDecoderDescriptor, WObjectDescriptor, QOR_IFRAME_DECODER_DESCRIPTOR_OPERATIONS, \
      QOR_WRAPPER_INIT_RELEASE) \
    X(FrameEncoderDescriptor, WObjectDescriptor, QOR_IFRAME_ENCODER_DESCRIPTOR_OPERATIONS, \
      QOR_WRAPPER_INIT_RELEASE)

namespace qor {

QOR_PICTURE_WRAPPERS(QOR_DECLARE_WRAPPER_CREATED_BY_NAME)

} // namespace qor

#endif
