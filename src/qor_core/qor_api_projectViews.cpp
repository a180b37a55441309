#include "qor_projectWrappers.h"

// The view, scene and template wrappers for float and double.
QOR_PROJECT_VIEW_SCENE_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER)
