#include "qor_shapeDescriptors3D.h"

namespace qor {

// Every 3D class and face record of the header, float and double, compiled once here.
#define QOR_INSTANTIATE_SHAPE_3D_FOR(T, scalarText, Name, b, c, d) template class Name<T>;
#define QOR_INSTANTIATE_SHAPE_3D(Name, shapeID, FIELDS, comparesOrigin) \
    QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_SHAPE_3D_FOR, Name, , , )
QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_SHAPE_3D_FOR, Shape3D, , , )
QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_SHAPE_3D_FOR, PolyTriangle3D, , , )
QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_SHAPE_3D_FOR, PolyQuad3D, , , )
QOR_SHAPE_3D_CLASSES(QOR_INSTANTIATE_SHAPE_3D)
#undef QOR_INSTANTIATE_SHAPE_3D
#undef QOR_INSTANTIATE_SHAPE_3D_FOR

} // namespace qor
