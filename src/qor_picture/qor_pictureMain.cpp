#include "qor_pictureMain.h"

#include "qor_coreMain.h"
#include "qor_diffmap.h"
#include "qor_exporter.h"
#include "qor_frame.h"
#include "qor_image.h"
#include "qor_imageJpegFormatInfo.h"
#include "qor_importer.h"
#include "qor_log.h"
#include "qor_palette.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const PICTURE_INITIALIZE_SIGNATURE = "bool_t qor::pictureInitialize(ApplicationData*)";
const char* const PICTURE_DEINITIALIZE_SIGNATURE = "void qor::pictureDeinitialize()";

// The module's classes in registration order.
#define QOR_PICTURE_CLASSES(X) \
    X(Diffmap) \
    X(Palette) \
    X(JpegFormatInfo) \
    X(Image) \
    X(UnpackedFrameData) \
    X(PackedFrameData) \
    X(FrameDecoder) \
    X(FrameDecoderDescriptor) \
    X(FrameEncoder) \
    X(FrameEncoderDescriptor)

// Serialized images: file format to serializer family.
const char* const g_pictureFileFormats[][2] = {{"rmg", "raw"}, {"qmg", "qbf"}};

} // namespace

bool_t pictureInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, PICTURE_INITIALIZE_SIGNATURE, "picture")) return 0;
#define QOR_REGISTER_PICTURE_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_PICTURE_CLASSES(QOR_REGISTER_PICTURE_CLASS)
#undef QOR_REGISTER_PICTURE_CLASS
    for (const auto& format : g_pictureFileFormats) qor_addSerializerFileFormat(format[0], format[1]);
    qor_addImportFromDataCallback(QOR_IMAGE_CLASS_GUID, PICTURE_IMPORT_FORMATS, &pictureLoadImageFromData);
    qor_addExportToDataCallback(QOR_IMAGE_CLASS_GUID, PICTURE_EXPORT_FORMATS, &pictureSaveImageToData);
    qor_addImportFromFileCallback(QOR_IMAGE_CLASS_GUID, PICTURE_IMPORT_FORMATS, &pictureLoadImageFromFile);
    qor_addExportToFileCallback(QOR_IMAGE_CLASS_GUID, PICTURE_EXPORT_FORMATS, &pictureSaveImageToFile);
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&pictureDeinitialize);
    return 1;
}

void pictureDeinitialize() { checkDeinitializeRegistry(PICTURE_DEINITIALIZE_SIGNATURE, "picture"); }

} // namespace qor
