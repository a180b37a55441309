// Operations of the image that are still being built: each refuses with a WARNING.
#include "qor_image.h"

namespace qor {

bool_t Image::changeVerse(bool_t, bool_t) { QOR_LOG_WARNING("Not available yet"); return 0; }
bool_t Image::changeSize(unsigned int, unsigned int, bool_t, InterpolationEnum, SubsamplingEnum) { QOR_LOG_WARNING("Not available yet"); return 0; }
bool_t Image::mirror(IImage*, bool_t, bool_t) const { QOR_LOG_WARNING("Not available yet"); return 0; }
bool_t Image::stretch(IImage*, InterpolationEnum, SubsamplingEnum) const { QOR_LOG_WARNING("Not available yet"); return 0; }

} // namespace qor
