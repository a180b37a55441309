// The image import callbacks: image files (BMP, JPEG, PNG, TGA, PSD, PNM, PIC, HDR) decoded into new
// images of 1 to 4 channels of 8 bits.
#ifndef QOR_PICTURE_IMPORTER_H
#define QOR_PICTURE_IMPORTER_H

#include "qor_api_picture.h"

namespace qor {

// The file formats registered for import.
extern const char* const PICTURE_IMPORT_FORMATS;

// A new image decoded from the file (owned by the caller), or null with a WARNING.
IObject* pictureLoadImageFromFile(VariableTypeEnum type, const String& fileName, const String& format,
                                  IDataFormatInfo* formatInfo);
// The same from the bytes of a file; an empty format gives null silently.
IObject* pictureLoadImageFromData(VariableTypeEnum type, const Array<unsigned char>& data, const String& format,
                                  IDataFormatInfo* formatInfo);

} // namespace qor

#endif
