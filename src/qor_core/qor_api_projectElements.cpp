#include "qor_projectWrappers.h"

// The 2D and 3D element, instance and multi-aspect wrappers for float and double.
QOR_PROJECT_ELEMENT_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER)
