#include "qor_projectWrappers.h"

// The 2D shape, rect and text element wrappers for float and double.
QOR_PROJECT_SHAPE2D_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER)
