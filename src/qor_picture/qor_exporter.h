// The image export callbacks: images encoded as PNG, BMP, TGA, JPEG or HDR files, into a file or
// into bytes.
#ifndef QOR_PICTURE_EXPORTER_H
#define QOR_PICTURE_EXPORTER_H

#include "qor_api_picture.h"

namespace qor {

// The file formats registered for export.
extern const char* const PICTURE_EXPORT_FORMATS;

// Encodes the image (an IImage) into the file; false with a WARNING.
bool_t pictureSaveImageToFile(IObject* image, const String& fileName, const String& format,
                              const IDataFormatInfo* formatInfo);
// The same into data, from its first byte; an empty format gives false silently.
bool_t pictureSaveImageToData(IObject* image, Array<unsigned char>& data, const String& format,
                              const IDataFormatInfo* formatInfo);

} // namespace qor

#endif
