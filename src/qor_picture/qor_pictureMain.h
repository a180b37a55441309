// Start-up and shut-down of the picture module: registers its classes by name, the file formats of
// serialized images, the image import and export callbacks, and its deinitialiser.
#ifndef QOR_PICTURE_PICTURE_MAIN_H
#define QOR_PICTURE_PICTURE_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the picture module on p_appData (made the process-wide registry first), starting the common
// and core modules it needs; false for a null registry or a dependency that cannot start. Run it
// through the memoised start: store it as the picture entry point, then call
// p_appData->pictureInitialize().
bool_t pictureInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the picture module keeps no state of its own.
void pictureDeinitialize();

} // namespace qor

#endif
