#include "qor_solids3D.h"

// Every solid, float and double, compiled once here.
QOR_SOLID_3D_CLASSES(QOR_INSTANTIATE_SHAPE_ROW)
