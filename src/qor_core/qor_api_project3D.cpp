#include "qor_projectWrappers.h"

// The 3D and animation wrappers for float and double.
QOR_PROJECT_3D_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER)
