#include "qor_geometryWrappers.h"

// The lifecycle members reach companion classes of the geometry module, so they are compiled where
// those are complete; the class instances here hold the constructors, forwarders and creation.
#define QOR_INSTANTIATE_GEOMETRY_WRAPPER_MEMBERS_FOR(T, scalarText, Name, b, c, d) \
    template qor::W##Name<T>::W##Name(); \
    template qor::W##Name<T>::~W##Name(); \
    template void qor::W##Name<T>::initObjectInterface();
#define QOR_INSTANTIATE_GEOMETRY_WRAPPER_MEMBERS(Name, Base, OPERATIONS, LEVELS) \
    QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_GEOMETRY_WRAPPER_MEMBERS_FOR, Name, , , )
QOR_GEOMETRY_WRAPPERS(QOR_INSTANTIATE_GEOMETRY_WRAPPER_MEMBERS)
