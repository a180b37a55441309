#include "qor_projectWrappers.h"

// The view, scene and template wrappers for both scalar types; the other template wrappers are compiled in their own
// files so that no one unit dominates the build.
#define QOR_INSTANTIATE_PROJECT_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    template class qor::W##Name<float>; \
    template class qor::W##Name<double>;
QOR_PROJECT_VIEW_SCENE_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_WRAPPER)
