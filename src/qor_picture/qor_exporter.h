// The image export callbacks: images encoded as PNG, BMP, TGA, JPEG or HDR files, into a file or
// into bytes.
#ifndef QOR_PICTURE_EXPORTER_H
#define QOR_PICTURE_EXPORTER_H

#include "qor_api_picture.h"

namespace qor {

// The file formats registered for export.
extern const char* const PICTURE_EXPORT_FORMATS;

// Encodes the image (an IImage) into bytes and writes them to the file whole or not at all (an
// existing file stays as it was); false with a WARNING. A failed save leaves in errno the system's
// reason when the file could not be written (also at the end of the WARNING), and 0 otherwise.
bool_t pictureSaveImageToFile(IObject* image, const String& fileName, const String& format,
                              const IDataFormatInfo* formatInfo);
// The same into data, from its first byte; an empty format gives false silently.
bool_t pictureSaveImageToData(IObject* image, Array<unsigned char>& data, const String& format,
                              const IDataFormatInfo* formatInfo);

} // namespace qor

#endif
