// The parametric 3D solids, plain values on qor::Shape3D: each holds the parameters of one solid
// and nothing else (no value is clamped or cross-checked, and nothing generates geometry from it).
// Each class is one row of QOR_SOLID_3D_CLASSES over its field table.
#ifndef QOR_GEOMETRY_SOLIDS_3D_H
#define QOR_GEOMETRY_SOLIDS_3D_H

#include "qor_shapeDescriptors3D.h"

namespace qor {

// The fields of each solid: F(field kind, field name, default), in order. The rounded box and the
// sphere write their own fields as properties (XML attributes) and "origin" as a child.
#define QOR_ROUNDED_BOX_FIELDS(F) \
    F(REAL, width, 0) F(REAL, height, 0) F(REAL, depth, 0) F(FLAG, fillet, 0) F(REAL, filletRadius, 0)
#define QOR_SPHERE_FIELDS(F) \
    F(REAL, radius, 100) F(FLAG, slice, 0) F(REAL, sliceFrom, 0) F(REAL, sliceTo, 180) F(FLAG, sliceStartCap, 1) \
    F(FLAG, sliceEndCap, 1)

// (class, shape id, fields, whether equality compares the origin).
#define QOR_SOLID_3D_CLASSES(X) \
    X(RoundedBox, 2, QOR_ROUNDED_BOX_FIELDS, true) \
    X(Sphere, 3, QOR_SPHERE_FIELDS, true)

#define QOR_DECLARE_SOLID_3D(Name, shapeID, FIELDS, comparesOrigin) \
    QOR_DECLARE_SHAPE_OVER(Shape3D, Name, shapeID, FIELDS, comparesOrigin)
QOR_SOLID_3D_CLASSES(QOR_DECLARE_SOLID_3D)
#undef QOR_DECLARE_SOLID_3D

} // namespace qor

#endif
