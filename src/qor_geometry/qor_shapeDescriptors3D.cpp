#include "qor_shapeDescriptors3D.h"

// Every 3D class and face record of the header, float and double, compiled once here.
QOR_INSTANTIATE_SHAPE(Shape3D)
QOR_INSTANTIATE_SHAPE(PolyTriangle3D)
QOR_INSTANTIATE_SHAPE(PolyQuad3D)
QOR_SHAPE_3D_CLASSES(QOR_INSTANTIATE_SHAPE_ROW)
